/*
 * Carries transition systems between the explicit Lts, the tables of a process and the BDD
 * relation of a model. One way, defineProcess fills the tables and encodeProcess encodes them as
 * well. The other way, readTable reads the tables, and readModel splits the relation by action
 * codes and by the state codes of each component. readModel lists the states first, sorted by
 * tuple, because numberOf looks up the ends of the moves in that list by binary search. A code
 * that matches nothing is reported as a GoogleTest failure.
 */
#include "lts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

#include "bddRelation.h"
#include "text.h"

namespace zel::test {
namespace {

using Tuple = std::vector<int>;

std::string labelOf(const Pa_Sort& sort, int action, int type) {
  if (action == pa::kTau) return kTauLabel;
  return sort.table[action].name + std::string(type == pa::kInput ? "?" : "!");
}

// Visits each tuple of component states whose code meets f, together with that part of f.
void forEachTuple(const std::vector<int>& components, Bdd_Edge Pa_State::*code, Bdd_Edge f, Tuple& tuple,
                  const std::function<void(Bdd_Edge)>& visit) {
  if (isFalse(f)) return;
  if (tuple.size() == components.size()) return visit(f);
  // The length of the tuple tells which component comes next. It must be empty at the outer call,
  // and pop_back leaves it as it was.
  const Pa_Process& process = pa::processAt(components[tuple.size()]);
  Bdd_Edge named = bdd_termFalse;
  for (int state = 0; state < process.numStates; ++state) {
    named |= process.tableS[state].*code;
    tuple.push_back(state);
    forEachTuple(components, code, f & process.tableS[state].*code, tuple, visit);
    tuple.pop_back();
  }
  EXPECT_TRUE(isSubset(f, named)) << "a code names no state of " << process.name;
}

// States are tried in ascending order, so the tuples come out in lexicographic order, as numberOf
// needs.
std::vector<Tuple> tuplesIn(const pa::Model& model, Bdd_Edge set) {
  std::vector<Tuple> tuples;
  Tuple tuple;
  forEachTuple(model.components(), &Pa_State::bddR, set, tuple, [&](Bdd_Edge) { tuples.push_back(tuple); });
  return tuples;
}

int numberOf(const ExplicitModel& model, const Tuple& tuple) {
  const auto found = std::ranges::lower_bound(model.tuples, tuple);
  return found != model.tuples.end() && *found == tuple ? static_cast<int>(found - model.tuples.begin()) : -1;
}

}  // namespace

std::string actionOf(const std::string& label) { return label.substr(0, label.find_first_of("?!")); }

// Moves sort by source, then label, then target, and no label sorts before the empty one, so the
// two bounds enclose the moves of this state.
std::vector<Move> Lts::movesFrom(int state) const {
  return {moves.lower_bound({state, "", 0}), moves.lower_bound({state + 1, "", 0})};
}

std::ostream& operator<<(std::ostream& out, const Move& move) {
  return out << move.source << " -" << move.label << "-> " << move.target;
}

std::ostream& operator<<(std::ostream& out, const Lts& lts) {
  out << lts.states << " states, initial " << lts.initial;
  for (const int state : lts.finals) out << ", final " << state;
  for (const Move& move : lts.moves) out << "; " << move;
  return out;
}

Lts reachablePart(const Lts& lts) {
  Lts part;
  // Queue and numbering at once: the position of a state is its new number. If 2 is initial and
  // moves only to 0, then 2 becomes 0 and 0 becomes 1.
  std::vector<int> order = {lts.initial};
  std::map<int, int> number = {{lts.initial, 0}};
  for (int next = 0; next < std::ssize(order); ++next) {
    if (lts.finals.contains(order[next])) part.finals.insert(next);
    for (const Move& move : lts.movesFrom(order[next])) {
      const auto [entry, isNew] = number.emplace(move.target, order.size());
      if (isNew) order.push_back(move.target);
      part.moves.insert({next, move.label, entry->second});
    }
  }
  part.states = static_cast<int>(order.size());
  return part;
}

Lts randomLts(std::mt19937& random, const LtsShape& shape) {
  const auto below = [&](std::size_t limit) { return static_cast<int>(random() % limit); };
  const auto label = [&] { return shape.labels[below(shape.labels.size())]; };
  Lts lts{.states = 1 + below(shape.maxStates)};
  // A move into each state from a lower-numbered one makes them all reachable from 0. The braces
  // fix the order of the draws.
  for (int state = 1; state < lts.states; ++state) lts.moves.insert({below(state), label(), state});
  // The moves above number states - 1. For 4 states at 1.5 moves each, 6 - 3 = 3 are still due, so
  // extra is drawn from 0 to 6. Repeated moves merge in the set, which can lower the average.
  const double meanExtra = std::max(0.0, shape.movesPerState * lts.states - (lts.states - 1));
  for (int extra = below(static_cast<std::size_t>(2 * meanExtra) + 1); extra > 0; --extra) {
    lts.moves.insert({below(lts.states), label(), below(lts.states)});
  }
  return lts;
}

int defineSort(const std::string& name, const std::string& actions) {
  int sort = Pa_FindSort(name.c_str());
  if (sort == pa::kNone) sort = Pa_AddNewSort(name.c_str());
  for (const std::string& action : splitWords(actions.c_str())) {
    EXPECT_NE(Pa_FOASortAction(&pa::sortAt(sort), action.c_str()), pa::kNone) << action;
  }
  return sort;
}

int defineProcess(const std::string& name, const std::string& sort, const Lts& lts) {
  const int index = Pa_AddNewProcess(name.c_str());
  if (index == pa::kNone) {
    ADD_FAILURE() << name << " exists already";
    return index;
  }
  Pa_Process& process = pa::processAt(index);
  process.sort = defineSort(sort);
  // The states go in by number, before the initial state, the finals and the moves, which refer to
  // them by index.
  for (int state = 0; state < lts.states; ++state)
    Pa_FOAStateProcess(&process, formatted("s%d", state).c_str());
  process.initial = lts.initial;
  for (const int state : lts.finals) process.tableS[state].final = TRUE;
  for (const Move& move : lts.moves) {
    const int action = Pa_FOASortAction(&pa::sortAt(process.sort), actionOf(move.label).c_str());
    // TAU does not count as output and goes in as kInput; labelOf ignores the type of kTau.
    Pa_FOATransition(&process, move.source, action, isOutput(move.label) ? pa::kOutput : pa::kInput,
                     move.target);
  }
  return index;
}

int encodeProcess(const std::string& name, const std::string& sort, const Lts& lts) {
  const int index = defineProcess(name, sort, lts);
  Pa_EncodeSort(sort.c_str());
  Pa_EncodeProcess(name.c_str());
  return index;
}

// Skips the "s" of the name: "s12" gives 12.
int definedState(int process, int state) { return std::stoi(pa::processAt(process).tableS[state].name + 1); }

Lts readTable(int process) {
  const Pa_Process& p = pa::processAt(process);
  Lts lts{.states = p.numStates, .initial = p.initial};
  for (const Pa_Transition& row : pa::transitionTable(p)) {
    lts.moves.insert({row.source, labelOf(pa::sortAt(p.sort), row.action, row.type), row.dest});
  }
  for (int state = 0; state < p.numStates; ++state) {
    if (p.tableS[state].final) lts.finals.insert(state);
  }
  return lts;
}

std::set<int> ExplicitModel::statesIn(const pa::Model& model, Bdd_Edge set) const {
  std::set<int> states;
  for (int state = 0; state < lts.states; ++state) {
    if (intersects(codeOf(model, state), set)) states.insert(state);
  }
  return states;
}

Bdd_Edge ExplicitModel::codeOf(const pa::Model& model, int state) const {
  const std::vector<int> components = model.components();
  Bdd_Edge code = bdd_termTrue;
  for (std::size_t i = components.size(); i-- > 0;) {
    code &= pa::processAt(components[i]).tableS[tuples[state][i]].bddR;
  }
  return code;
}

std::set<Move> readMoves(const pa::Model& model, const ExplicitModel& states, Bdd_Edge relation) {
  std::set<Move> moves;
  if (isFalse(relation)) return moves;
  const Pa_Sort& sort = model.sort();
  const std::vector<int> components = model.components();
  Bdd_Edge named = bdd_termFalse;
  for (int action = 0; action < sort.numActions; ++action) {
    // The variable sort.a0 tells output (true) from input (false). A silent move gets the same
    // label either way, so the set holds it once.
    for (const int type : {pa::kInput, pa::kOutput}) {
      const Bdd_Edge output = Bdd_GetVariableEdge(sort.a0);
      const Bdd_Edge code = sort.table[action].p & (type == pa::kOutput ? output : ~output);
      named |= code;
      Tuple source;
      Tuple target;
      // The outer walk fixes the source and hands on what is left of the relation, so the inner
      // walk finds only the targets of that source.
      forEachTuple(components, &Pa_State::bddR, relation & code, source, [&](Bdd_Edge fromSource) {
        forEachTuple(components, &Pa_State::bddS, fromSource, target, [&](Bdd_Edge) {
          moves.insert({numberOf(states, source), labelOf(sort, action, type), numberOf(states, target)});
        });
      });
    }
  }
  EXPECT_TRUE(isSubset(relation, named)) << "a code names no action of " << sort.name;
  return moves;
}

ExplicitModel readModel(const pa::Model& model) {
  const Bdd_Edge relation = model.relation();
  ExplicitModel result;
  // The ends of the moves join the state set, so that numberOf finds them when the moves are read.
  result.tuples = tuplesIn(model, model.states() | sources(relation) | targets(relation));
  result.lts.states = static_cast<int>(result.tuples.size());
  // -1 marks a model without an initial state.
  result.lts.initial =
      isNull(model.initial()) ? -1 : numberOf(result, tuplesIn(model, model.initial()).at(0));
  result.lts.moves = readMoves(model, result, relation);
  // The tuples of a single process have one entry, its state index. For a composition finals stays
  // empty.
  for (int state = 0; !model.isComposition() && state < result.lts.states; ++state) {
    if (model.process().tableS[result.tuples[state][0]].final) result.lts.finals.insert(state);
  }
  return result;
}

}  // namespace zel::test
