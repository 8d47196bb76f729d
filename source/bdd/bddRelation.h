// The vocabulary of transition relations. A relation ranges over the variable groups r (source), a (action)
// and s (target); a set of states over r.
#pragma once

#include "bddEdge.h"

namespace zel {

inline Bdd_Edge relOp(Bdd_Edge f, const char* keyword) { return Bdd_RelOpSimple(f, keyword, TRUE); }
inline Bdd_Edge relOp(Bdd_Edge f, Bdd_Edge g, const char* keyword) { return Bdd_RelOp(f, g, keyword, TRUE); }

// The same states, written as targets.
inline Bdd_Edge asTargets(Bdd_Edge states) { return relOp(states, "R2S"); }

inline Bdd_Edge sources(Bdd_Edge relation) { return relOp(relation, "Ex xA xS"); }
inline Bdd_Edge targets(Bdd_Edge relation) { return relOp(relation, "Ex xA xR S2R"); }
inline Bdd_Edge actionsOf(Bdd_Edge relation) { return relOp(relation, "Ex xR xS"); }

// A deadlocked state is reached by some move and has none of its own. Merging the actions is most of the
// work, so it is done once for both.
inline Bdd_Edge deadlocked(Bdd_Edge relation) {
  const Bdd_Edge steps = relOp(relation, "Ex xA");
  return targets(steps) & ~sources(steps);
}

inline Bdd_Edge successors(Bdd_Edge relation, Bdd_Edge states) {
  return relOp(relation, states, "#AND Ex xA xR S2R");
}

inline Bdd_Edge predecessors(Bdd_Edge relation, Bdd_Edge states) {
  return relOp(relation, asTargets(states), "#AND Ex xA xS");
}

// All that repeated successors, or predecessors, lead to, the start included. It does not clean.
inline Bdd_Edge spread(Bdd_Edge start, Bdd_Edge relation,
                       Bdd_Edge (*image)(Bdd_Edge relation, Bdd_Edge states)) {
  Bdd_Edge reached = start;
  for (Bdd_Edge frontier = start; !isFalse(frontier); reached |= frontier) {
    frontier = image(relation, frontier) & ~reached;
  }
  return reached;
}

// The pairs of source and target that a move on one of the actions joins.
inline Bdd_Edge stepsOn(Bdd_Edge relation, Bdd_Edge actions) {
  return relOp(relation, actions, "#AND Ex xA");
}

}  // namespace zel
