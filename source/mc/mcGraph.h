// A transition relation with the sets that checkers and searches derive from it.
#pragma once

#include "bddHold.h"
#include "bddRelation.h"

namespace zel::mc {

// Holds its edges. The derived sets are computed when first asked for, and once.
class Graph {
 public:
  Graph() = default;
  // The initial state belongs to the state space even when no transition touches it.
  Graph(Bdd_Edge relation, Bdd_Edge tau, Bdd_Edge initial)
      : relation_(relation), tau_(tau), initial_(initial) {}

  Bdd_Edge relation() const { return relation_; }
  Bdd_Edge tau() const { return tau_; }
  bool empty() const { return isFalse(relation_); }

  // Sources, targets and the initial state; every state when the graph is empty.
  Bdd_Edge stateSpace() const;
  // The states of the state space without a move.
  Bdd_Edge deadlocks() const;

  // A set of steps ranges over the action and, written in the r variables, the target: `actions & states`
  // or any combination of such sets. Gives the states that can make one of the steps.
  Bdd_Edge statesWith(Bdd_Edge steps) const { return predecessors(relation_, steps); }

  // The sources and targets of those steps, as a relation without actions. A loop that goes by it does not
  // repeat its work for every action.
  Bdd_Edge pairsJoinedBy(Bdd_Edge steps) const { return stepsOn(relation_, asTargets(steps)); }

 private:
  Held relation_;
  Held tau_;
  Held initial_;
  mutable Held stateSpace_;
  mutable Held deadlocks_;
};

}  // namespace zel::mc
