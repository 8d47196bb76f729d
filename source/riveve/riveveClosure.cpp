// Deadlock, divergence and transitive closure. None of them cleans, so the caller decides what survives.
#include "riveveClosure.h"

#include <zel/riveve.h>

#include "bddRelation.h"

using namespace zel;

// Squaring doubles the length of the paths covered, so a chain of n moves takes log n rounds.
Bdd_Edge riveve::RiveveTrCl(Bdd_Edge f) {
  if (isNull(f)) return bdd_termNull;
  Bdd_Edge closure = f;
  for (Bdd_Edge last = bdd_termNull; closure != last;) {
    last = closure;
    closure |= relOp(relOp(last, "S2P"), relOp(last, "R2P"), "#AND Ex xP");
  }
  return closure;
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
