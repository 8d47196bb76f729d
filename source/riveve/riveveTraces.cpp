// Each system becomes a graph: a deterministic process over its subsets. For testing it is an acceptance
// graph, whose states also record what the stable members of their subset offer. The graphs are walked side
// by side in their tables, so they are never encoded.
#include "riveveTraces.h"

#include <zel/riveve.h>

#include <numeric>
#include <utility>

#include "bddRelation.h"

namespace zel::riveve {
namespace {

int traceGraph(const System& source, Tau tau) {
  const int graph = addProcess(pa::freeProcessName("DET_" + source.name), source.sort);
  buildSubsets(graph, source, tau, bdd_termFalse);
  return graph;
}

// The `acc` of a graph state: null when it is divergent, false when a member of its subset has no move at
// all, and otherwise the pairs of a member without TAU moves and an action that it offers.
Bdd_Edge MakeAcc(const System& source, const Subset& subset) {
  if (!subset.convergent) return bdd_termNull;
  const Bdd_Edge offers = relOp(subset.states, source.moves, "#AND Ex xS");
  if (relOp(offers, "Ex xA") != subset.states.get()) return bdd_termFalse;
  return offers & ~relOp(offers, source.tau(), "#AND Ex xA");
}

int BuildAcc(const System& source) {
  const int graph = addProcess(pa::freeProcessName("ACC_" + source.name), source.sort);
  const Bdd_Edge divergent = Riveve_CheckDivergence(source.moves, source.tau());
  const std::deque<Subset> subsets = buildSubsets(graph, source, Tau::kInvisible, divergent);
  for (std::size_t state = 0; state < subsets.size(); ++state) {
    pa::processAt(graph).tableS[state].acc = MakeAcc(source, subsets[state]);
  }
  return graph;
}

// Whether each member in the first `acc` offers all that some member in the second does.
bool covers(Bdd_Edge first, Bdd_Edge second) {
  const Bdd_Edge others = relOp(second, "R2P");
  const Bdd_Edge offeringMore = relOp(others, first, "#IMPL Ax xA");
  return isSubset(relOp(first, "Ex xA"), relOp(offeringMore, relOp(others, "Ex xA"), "#AND Ex xP"));
}

// Divergent states and those that can stop list no members, and match only their own kind.
bool compatible(Bdd_Edge first, Bdd_Edge second) {
  if (first == second) return true;
  if (isNull(first) || isNull(second) || isFalse(first) || isFalse(second)) return false;
  return covers(first, second) && covers(second, first);
}

// The rows of each state, which the subset construction adds in the order of their labels.
std::vector<std::vector<Pa_Transition>> movesByState(const Pa_Process& graph) {
  std::vector<std::vector<Pa_Transition>> moves(graph.numStates);
  for (const Pa_Transition& move : pa::transitionTable(graph)) moves[move.source].push_back(move);
  return moves;
}

class DisjointSets {
 public:
  explicit DisjointSets(int size) : parent_(size) { std::iota(parent_.begin(), parent_.end(), 0); }

  // False when the two were in one set already.
  bool unite(int first, int second) {
    first = root(first);
    second = root(second);
    parent_[first] = second;
    return first != second;
  }

 private:
  int root(int element) {
    while (parent_[element] != element) {
      parent_[element] = parent_[parent_[element]];
      element = parent_[element];
    }
    return element;
  }

  std::vector<int> parent_;
};

// Whether every trace of one graph is a trace of the other and ends in compatible states. Matching is
// transitive, so a pair that follows from earlier ones is skipped, and there are fewer pairs than states.
bool graphsMatch(const Pa_Process& first, const Pa_Process& second) {
  const auto moves1 = movesByState(first);
  const auto moves2 = movesByState(second);
  DisjointSets matched(first.numStates + second.numStates);
  std::vector<std::pair<int, int>> pending = {{first.initial, second.initial}};
  while (!pending.empty()) {
    const auto [state1, state2] = pending.back();
    pending.pop_back();
    if (!matched.unite(state1, first.numStates + state2)) continue;
    if (moves1[state1].size() != moves2[state2].size()) return false;
    if (!compatible(first.tableS[state1].acc, second.tableS[state2].acc)) return false;
    for (std::size_t i = 0; i < moves1[state1].size(); ++i) {
      const Pa_Transition& move1 = moves1[state1][i];
      const Pa_Transition& move2 = moves2[state2][i];
      if (move1.action != move2.action || move1.type != move2.type) return false;
      pending.emplace_back(move1.dest, move2.dest);
    }
    Bdd_Clean();
  }
  return true;
}

template <class BuildGraph>
bool compareGraphs(const System& first, const System& second, BuildGraph buildGraph) {
  const ScratchProcess graph1(buildGraph(first));
  // A system that is compared with itself needs only one graph.
  const ScratchProcess graph2(&first == &second ? pa::kNone : buildGraph(second));
  return graphsMatch(graph1.model().process(), (&first == &second ? graph1 : graph2).model().process());
}

}  // namespace

bool RiveveTraceEquivalence(Tau tau, const System& first, const System& second) {
  return compareGraphs(first, second, [tau](const System& source) { return traceGraph(source, tau); });
}

bool RiveveTestEquivalence(const System& first, const System& second) {
  return compareGraphs(first, second, BuildAcc);
}

}  // namespace zel::riveve
