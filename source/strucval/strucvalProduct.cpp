// The product of a process with an automaton. Nothing here cleans.
#include <zel/strucval.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bddRelation.h"
#include "paComponents.h"
#include "paFormulae.h"
#include "text.h"

namespace zel::strucval {
namespace {

using namespace pa;

// The positions of the two components.
constexpr int kLts = 0;
constexpr int kWca = 1;

// Only blanks separate. A list that is empty or begins with a blank has an empty first word, which names no
// action.
std::vector<std::string> actionWords(std::string_view list) {
  // The body runs once before any blank is skipped, so an empty list gives one empty word. "a  b "
  // gives "a" and "b": a run of blanks counts as one, and a trailing blank adds nothing.
  std::vector<std::string> words;
  for (std::size_t start = 0; start != std::string_view::npos;) {
    const std::size_t end = list.find(' ', start);
    words.emplace_back(list.substr(start, end - start));
    start = list.find_first_not_of(' ', end);
  }
  return words;
}

// Fills the slot in tableP only after the lookup, the encoding and the initial state have all
// succeeded.
bool findComponent(Pa_Composition& c, int position, const char* role, const char* name) {
  const int index = Pa_FindProcess(name);
  if (index == kNone) {
    std::printf("\n%s %s does not exist.\n", role, name ? name : "");
    return false;
  }
  if (!encodeWithSort(index)) return false;
  if (isNull(Model::ofProcess(index).initial())) {
    std::printf("\n%s %s has no initial state.\n", role, name);
    return false;
  }
  c.tableP[position] = index;
  return true;
}

bool findComponents(Pa_Composition& c, const char* lts, const char* wca) {
  if (!findComponent(c, kLts, "LTS", lts) || !findComponent(c, kWca, "WCA", wca)) return false;
  // findActions and productMoves read the sort from here, so it has to be set before either of
  // them runs.
  c.sort = processAt(c.tableP[kLts]).sort;
  if (processAt(c.tableP[kWca]).sort != c.sort) {
    std::puts("\nLTS and WCA have different sorts!");
    return false;
  }
  // They would share their state variables.
  if (c.tableP[kLts] == c.tableP[kWca]) {
    std::puts("\nLTS and WCA are the same process!");
    return false;
  }
  return true;
}

bool findActions(Pa_Composition& c, const std::vector<std::string>& words) {
  for (int k = 0; k < c.numActions; ++k) {
    // The words are indexed up to c.numActions, which syncProduct sets from the size of the same
    // list. The message counts from one: if the second word is unknown, k is 1 and it names %2.
    c.tableA[k] = Pa_FindSortAction(&sortAt(c.sort), words[k].c_str());
    if (c.tableA[k] == kNone) {
      std::printf(" Action %%%d does not exist.\n", k + 1);
      return false;
    }
  }
  return true;
}

// The moves of the product from any state. Once the automaton is final, the process no longer moves alone.
Bdd_Edge productMoves(const Pa_Composition& c, Bdd_Edge finals) {
  const Pa_Process& lts = processAt(c.tableP[kLts]);
  const Pa_Process& wca = processAt(c.tableP[kWca]);
  const Pa_Sort& sort = sortAt(c.sort);
  const auto handshakes = [&](const Pa_Process& sender, const Pa_Process& receiver) {
    // The variable a0 tells the two halves of a handshake apart: the sender contributes its moves
    // with a0 true, the receiver those with a0 false.
    return stepsOn(Bdd_Restrict(sender.d, sort.a0, TRUE), Bdd_Restrict(receiver.d, sort.a0, FALSE));
  };
  // A component moves alone while stab keeps the other in place. Only the first term excludes the
  // final states, so the automaton can still move alone from them.
  const Bdd_Edge alone = (lts.d & ~finals & wca.stab) | (wca.d & lts.stab);
  const Bdd_Edge together = handshakes(lts, wca) | handshakes(wca, lts);
  // Listed actions are barred from lone moves only. Handshakes pass whether or not their action is
  // listed, and appear as tau.
  return (alone & ~listedActions(c)) | (together & sort.table[kTau].p);
}

// Keeps the states from which a final state of the automaton can be reached.
void StrucvalReduceStates(Pa_Composition* c, Bdd_Edge finalBddWCA) {
  // At this point stateBDD holds the states reachable from the initial one, so the backward search
  // starts only from final states that the product can reach.
  const Bdd_Edge kept = spread(finalBddWCA & c->stateBDD, relOp(c->transitionBDD, "Ex xA"), predecessors);
  c->stateBDD = kept;
  // A move survives only when both its source and its target are kept.
  c->transitionBDD &= kept & asTargets(kept);
  Bdd_SaveFormula(kCompStatesFormula, c->name, c->stateBDD);
  Bdd_SaveFormula(kCompRelationFormula, c->name, c->transitionBDD);
}

// The steps build on each other: the initial state seeds the forward search, the search bounds the
// relation, and the reduction needs both results.
void multiply(Pa_Composition& c) {
  const Bdd_Edge finals = finalStates(processAt(c.tableP[kWca]));
  const Bdd_Edge moves = productMoves(c, finals);
  c.initialBDD = initialState(c);
  Bdd_SaveFormula(kCompInitialFormula, c.name, c.initialBDD);
  c.stateBDD = spread(c.initialBDD, relOp(moves, "Ex xA"), successors);
  // Limiting the sources is enough, because a successor of a reachable state is itself reachable.
  c.transitionBDD = moves & c.stateBDD;
  StrucvalReduceStates(&c, finals);

  const int product = Pa_Composition2Process(c.name, TRUE);
  if (product == kNone) return;
  for (Pa_State& state : stateTable(processAt(product))) {
    // The automaton's component alone decides whether a product state is final.
    if (intersects(state.bddComp, finals)) state.final = TRUE;
  }
}

void syncProduct(const char* name, const char* lts, const char* wca, const char* actions) {
  const std::vector<std::string> words = actionWords(view(actions));
  const int index = Pa_AddNewComposition(name, -1, 2, static_cast<int>(words.size()));
  if (index == kNone) return;
  Pa_Composition& c = compositionAt(index);
  if (findComponents(c, lts, wca) && findActions(c, words)) {
    multiply(c);
  } else {
    // When a component or an action is refused, the half-filled composition is removed again.
    Pa_RemoveComposition(index);
  }
}

}  // namespace
}  // namespace zel::strucval

void Strucval_SyncProduct(const char* name, const char* lts, const char* wca, const char* actions) {
  zel::guarded(__func__, [&] { zel::strucval::syncProduct(name, lts, wca, actions); });
}
