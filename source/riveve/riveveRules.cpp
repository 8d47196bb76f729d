#include "riveveRules.h"

#include "bddRelation.h"

namespace zel::riveve {
namespace {

Bdd_Variable directionOf(const Pa_Composition& c) { return pa::sortAt(c.sort).a0; }

// These three leave the direction out. TAU counts as an input.
Bdd_Edge outputsIn(const Pa_Composition& c, Bdd_Edge f) { return Bdd_Restrict(f, directionOf(c), TRUE); }
Bdd_Edge inputsIn(const Pa_Composition& c, Bdd_Edge f) { return Bdd_Restrict(f, directionOf(c), FALSE); }
Bdd_Edge knownActions(const Pa_Composition& c, int position) {
  return Bdd_E(c.alphabet[position], directionOf(c));
}

Bdd_Edge actionsMovingAlone(const Pa_Composition& c) {
  return modeOf(c.type) == Mode::kExposeListed ? c.actionsBDD : ~c.actionsBDD;
}

Bdd_Edge actionsSynchronising(const Pa_Composition& c) {
  if (modeOf(c.type) == Mode::kRestrictListed) return bdd_termTrue;
  return modeOf(c.type) == Mode::kExposeListed ? ~c.actionsBDD : c.actionsBDD;
}

// What a component of a multi-way composition does while others move.
struct Response {
  Held toNeighbour;  // a move initiated by a component with which it shares an action
  Held toStranger;   // a move initiated by any other
  Held toSynchronisation;
};

Response responseOf(const Pa_Composition& c, int position) {
  const Pa_Process& process = componentOf(c, position);
  const Bdd_Edge unknown = ~knownActions(c, position);
  Bdd_Edge staying = process.stab;
  if (groupOf(c.type) == Group::kCircuit) {
    // Inputs and TAU wait for a pending output.
    const Bdd_Edge isOutput = Bdd_GetVariableEdge(directionOf(c));
    staying &= isOutput | ~sources(process.d & isOutput);
  }
  // TAU is in no alphabet, yet a neighbour that can make a TAU move has to.
  const Bdd_Edge disabled = ~relOp(process.d, "Ex xS");
  return {process.d | (unknown & disabled & staying), staying, process.d | (unknown & process.stab)};
}

class RuleBuilder {
 public:
  explicit RuleBuilder(const Pa_Composition& c) : c_(c) {
    if (groupOf(c.type) == Group::kPairwise) return;
    for (int k = 0; k < c.numProcesses; ++k) responses_.push_back(responseOf(c, k));
  }

  bool meet(int sender, int receiver) const { return !isNull(c_.dij[pairIndex(c_, sender, receiver)]); }

  Bdd_Edge initiatedBy(int initiator) const {
    Bdd_Edge moves = componentOf(c_, initiator).d & actionsMovingAlone(c_);
    for (int k = lastResponder(); k >= 0; --k) {
      if (k != initiator) moves &= meet(initiator, k) ? responses_[k].toNeighbour : responses_[k].toStranger;
    }
    return moves;
  }

  // The pair leaves the direction free, so the first component that joins fixes it for the others.
  Bdd_Edge synchronisations(int sender, int receiver) const {
    Bdd_Edge moves = outputsIn(c_, componentOf(c_, sender).d) & actionsSynchronising(c_) &
                     inputsIn(c_, componentOf(c_, receiver).d);
    for (int k = lastResponder(); k >= 0 && !isFalse(moves); --k) {
      if (k != sender && k != receiver) moves &= responses_[k].toSynchronisation;
    }
    return relOp(moves, "Ex xA");
  }

 private:
  // Later components usually lie deeper in the variable order, and a conjunction is cheapest from below.
  int lastResponder() const { return static_cast<int>(responses_.size()) - 1; }

  const Pa_Composition& c_;
  std::vector<Response> responses_;
};

}  // namespace

bool canMeet(const Pa_Composition& c, int sender, int receiver) {
  if (groupOf(c.type) != Group::kPairwise) {
    return intersects(knownActions(c, sender), knownActions(c, receiver));
  }
  return intersects(outputsIn(c, c.alphabet[sender]), inputsIn(c, c.alphabet[receiver]));
}

std::vector<Rule> rulesOf(const Pa_Composition& c) {
  const RuleBuilder builder(c);
  std::vector<Rule> rules;
  const auto add = [&](int initiator, int receiver, Bdd_Edge moves) {
    if (!isFalse(moves)) rules.push_back({initiator, receiver, moves});
  };
  for (int i = 0; i < c.numProcesses; ++i) {
    add(i, Rule::kAlone, builder.initiatedBy(i));
    for (int j = 0; j < c.numProcesses; ++j) {
      if (builder.meet(i, j)) add(i, j, builder.synchronisations(i, j));
    }
    Bdd_Clean();
  }
  return rules;
}

}  // namespace zel::riveve
