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

  // The actions that EX, AX and <a> go by: without "TAU", unless the set is exactly "TAU".
  Bdd_Edge nextActions(Bdd_Edge actions) const { return actions == tau_ ? actions : actions & ~tau_; }

 private:
  Held relation_;
  Held tau_;
  Held initial_;
  mutable Held stateSpace_;
  mutable Held deadlocks_;
};

// Applies `step` until the set no longer changes, cleaning before each application. Whatever else `step` uses
// must be held.
template <class Step>
Bdd_Edge fixedPoint(Bdd_Edge start, Step step) {
  Held current = start;
  for (;;) {
    Bdd_Clean();
    const Bdd_Edge next = step(current.get());
    if (next == current) return next;
    current = next;
  }
}

// The states from which some path of `steps`, possibly empty, leads into `goal`. Cleans.
Bdd_Edge canReach(const Graph& graph, Bdd_Edge steps, Bdd_Edge goal);

// The states with a path of `steps` that is endless or ends in a deadlock. Cleans.
Bdd_Edge canStay(const Graph& graph, Bdd_Edge steps);

}  // namespace zel::mc
