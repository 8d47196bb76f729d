// Deadlock, divergence and transitive closure. None of them cleans, so the caller decides what survives.
#include <zel/riveve.h>

#include "bddRelation.h"

using namespace zel;

// Appending one move at a time is cheapest while paths are short, as in most concurrent systems. Squaring
// costs more in each round but doubles the length covered, so it takes over on long chains.
Bdd_Edge RiveveTrCl(Bdd_Edge f) {
  constexpr int kSingleMoveRounds = 64;
  if (isNull(f)) return bdd_termNull;
  Bdd_Edge closure = f;
  for (int round = 0;; ++round) {
    const Bdd_Edge suffix = round < kSingleMoveRounds ? f : closure;
    const Bdd_Edge longer = closure | relOp(relOp(closure, "S2P"), relOp(suffix, "R2P"), "#AND Ex xP");
    if (longer == closure) return closure;
    closure = longer;
  }
}

Bdd_Edge Riveve_CheckDeadlock(Bdd_Edge D) { return isNull(D) ? bdd_termNull : deadlocked(D); }

Bdd_Edge Riveve_CheckDivergence(Bdd_Edge D, Bdd_Edge tau) {
  if (isNull(D) || isNull(tau)) return bdd_termNull;
  const Bdd_Edge silentSteps = stepsOn(D, tau);
  Bdd_Edge divergent = bdd_termTrue;
  for (Bdd_Edge last = bdd_termNull; divergent != last;) {
    last = divergent;
    divergent = predecessors(silentSteps, last);
  }
  return divergent;
}
