#include "mcGraph.h"

namespace zel::mc {

Bdd_Edge Graph::stateSpace() const {
  if (isNull(stateSpace_)) {
    stateSpace_ = empty() ? bdd_termTrue : sources(relation_) | targets(relation_) | initial_;
  }
  return stateSpace_;
}

Bdd_Edge Graph::deadlocks() const {
  if (isNull(deadlocks_)) deadlocks_ = stateSpace() & ~sources(relation_);
  return deadlocks_;
}

Bdd_Edge canReach(const Graph& graph, Bdd_Edge steps, Bdd_Edge goal) {
  if (graph.empty() || isFalse(steps) || isFalse(goal)) return goal;
  const Held pairs = graph.pairsJoinedBy(steps);
  return fixedPoint(goal, [&](Bdd_Edge reached) { return reached | predecessors(pairs, reached); });
}

Bdd_Edge canStay(const Graph& graph, Bdd_Edge steps) {
  if (graph.empty()) return bdd_termTrue;
  const Held pairs = graph.pairsJoinedBy(steps);
  return fixedPoint(bdd_termTrue,
                    [&](Bdd_Edge staying) { return predecessors(pairs, staying) | graph.deadlocks(); });
}

}  // namespace zel::mc
