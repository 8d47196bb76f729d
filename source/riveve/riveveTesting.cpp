// Testing equivalence is a bisimulation between acceptance graphs: deterministic processes whose states also
// record what the stable states of their subset offer.
#include "riveveTesting.h"

#include <zel/riveve.h>

#include "bddRelation.h"
#include "riveveBisimulation.h"
#include "riveveSubsets.h"

namespace zel::riveve {
namespace {

// The `acc` of a graph state: null when it is divergent, false when a member of its subset has no move at
// all, and otherwise the pairs of a member without TAU moves and an action that it offers.
Bdd_Edge MakeAcc(const System& source, const Subset& subset) {
  if (!subset.convergent) return bdd_termNull;
  const Bdd_Edge offers = relOp(subset.states, source.moves, "#AND Ex xS");
  if (relOp(offers, "Ex xA") != subset.states.get()) return bdd_termFalse;
  return offers & ~relOp(offers, source.tau(), "#AND Ex xA");
}

// Adds and encodes the acceptance graph, and gives its index.
int BuildAcc(const System& source) {
  const std::string name = pa::freeProcessName("ACC_" + source.name);
  const int process = addProcess(name, source.sort);
  const Bdd_Edge divergent = Riveve_CheckDivergence(source.moves, source.tau());
  const std::deque<Subset> subsets = buildSubsets(process, source, Tau::kInvisible, divergent);
  for (std::size_t state = 0; state < subsets.size(); ++state) {
    pa::processAt(process).tableS[state].acc = MakeAcc(source, subsets[state]);
  }
  Pa_EncodeProcess(name.c_str());
  return process;
}

// The `acc` of all states of a graph.
struct Acceptance {
  explicit Acceptance(const Pa_Process& graph) {
    for (const Pa_State& state : pa::stateTable(graph)) {
      if (isNull(state.acc)) {
        divergent |= state.bddR;
      } else if (isFalse(state.acc)) {
        stopping |= state.bddR;
      } else {
        offers |= state.bddS & state.acc;
      }
    }
  }

  Bdd_Edge divergent = bdd_termFalse;
  Bdd_Edge stopping = bdd_termFalse;
  Bdd_Edge offers = bdd_termFalse;  // over a member r, an action a and a graph state s
};

// The pairs of graph states in which each stable member of one offers all that some stable member of the
// other does. The offers range over (r, a, s) and (p, a, q), the result over s and q.
Bdd_Edge matchingOffers(Bdd_Edge first, Bdd_Edge second) {
  const Bdd_Edge members1 = relOp(first, "Ex xA");
  const Bdd_Edge members2 = relOp(second, "Ex xA");
  const Bdd_Edge covering1 = relOp(relOp(second, first, "#IMPL Ax xA"), members2, "#AND Ex xP");
  const Bdd_Edge covering2 = relOp(relOp(first, second, "#IMPL Ax xA"), members1, "#AND Ex xR");
  // Divergent and stopping states list no members, and must not match each other for that reason.
  const Bdd_Edge bothOffer = relOp(members1, "Ex xR") & relOp(members2, "Ex xP");
  return bothOffer & relOp(members1, covering1, "#IMPL Ax xR") & relOp(members2, covering2, "#IMPL Ax xP");
}

// The pairs of graph states, over r and p, that no test tells apart without a further move.
Bdd_Edge compatibleStates(const Acceptance& first, const Acceptance& second) {
  return (first.divergent & relOp(second.divergent, "R2P")) |
         (first.stopping & relOp(second.stopping, "R2P")) |
         relOp(matchingOffers(first.offers, relOp(second.offers, "R2P S2Q")), "S2R Q2P");
}

}  // namespace

bool RiveveTestEquivalence(const System& first, const System& second) {
  const ScratchProcess acc1(BuildAcc(first));
  if (&first == &second) return true;
  const ScratchProcess acc2(BuildAcc(second));
  const Bdd_Edge compatible =
      compatibleStates(Acceptance(acc1.model().process()), Acceptance(acc2.model().process()));
  return Bisimulation(System(acc1.model()), System(acc2.model()), compatible);
}

}  // namespace zel::riveve
