#include "riveveBisimulation.h"

#include <zel/riveve.h>

#include "bddRelation.h"
#include "rivevePartition.h"

namespace zel::riveve {
namespace {

// The pairs in which the second state answers every move of the first, and the other way round, with a move
// on the same action. The targets must form a pair of `related`, which ranges over s and q.
Bdd_Edge secondAnswers(Bdd_Edge firstMoves, Bdd_Edge secondMoves, Bdd_Edge related) {
  return Bdd_NewEq(firstMoves, relOp(secondMoves, related, "#AND Ex xQ"));
}

Bdd_Edge firstAnswers(Bdd_Edge firstMoves, Bdd_Edge secondMoves, Bdd_Edge related) {
  return Bdd_NewEq(secondMoves, relOp(firstMoves, related, "#AND Ex xS"));
}

// Stops as soon as the pair of the initial states drops out.
bool Bisimulation(const System& first, const System& second) {
  const Held secondMoves = relOp(second.moves, "R2P S2Q");
  const Held initialPair = first.initial & relOp(second.initial, "R2P");
  Held pairs = first.states & relOp(second.states, "R2P");
  while (intersects(pairs, initialPair)) {
    const Held previous = pairs;
    const Held related = relOp(pairs, "R2S P2Q");
    pairs &= secondAnswers(first.moves, secondMoves, related);
    Bdd_Clean();
    pairs &= firstAnswers(first.moves, secondMoves, related);
    Bdd_Clean();
    if (pairs.get() == previous.get()) return true;
  }
  return false;
}

// The greatest strong bisimulation of a system with itself.
Bdd_Edge Bisimulation1(const System& system) {
  const Held secondMoves = relOp(system.moves, "R2P S2Q");
  Held pairs = system.states & relOp(system.states, "R2P");
  for (Held previous; pairs.get() != previous.get(); Bdd_Clean()) {
    previous = pairs;
    // The relation is symmetric, so the answers of the first state are the mirror image of the second's.
    pairs &= secondAnswers(system.moves, secondMoves, relOp(pairs, "R2S P2Q"));
    pairs &= relOp(pairs, "R2P P2R");
  }
  return pairs;
}

// The system whose strong bisimulations are the weak ones of the given system: its moves absorb the TAU moves
// before and after them, and every state has a TAU move to itself.
System saturated(const System& system) {
  const Bdd_Edge idle = Bdd_StabRS(system.states, system.stateBits());
  const Bdd_Edge silent = RiveveTrCl(stepsOn(system.moves, system.tau())) | idle;
  const Bdd_Edge delayed = relOp(relOp(system.moves, "R2P S2Q"), relOp(silent, "S2P"), "#AND Ex xP");
  System result = system;
  result.moves = relOp(delayed, relOp(silent, "R2Q"), "#AND Ex xQ") | (idle & system.tau());
  Bdd_Clean();
  return result;
}

bool bisimilar(const System& first, const System& second, Tau tau) {
  if (&first == &second) return true;
  if (isWorthListing(first) && isWorthListing(second)) return bisimilar(graphOf(first), graphOf(second), tau);
  return tau == Tau::kVisible ? Bisimulation(first, second)
                              : Bisimulation(saturated(first), saturated(second));
}

}  // namespace

Bdd_Edge bisimilarity(const System& system, Tau tau) {
  return Bisimulation1(tau == Tau::kVisible ? system : saturated(system));
}

bool RiveveStrongEquivalence(const System& first, const System& second) {
  return bisimilar(first, second, Tau::kVisible);
}

bool RiveveWeakEquivalence(const System& first, const System& second) {
  return bisimilar(first, second, Tau::kInvisible);
}

}  // namespace zel::riveve
