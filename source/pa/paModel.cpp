/*
 * Gives one view of a process or a composition by choosing the matching record or public operation
 * at each call, and adds a few helpers on codes and names. Sets are counted by walking their BDD
 * with big integers, over as many variables as the model has for a state or a transition.
 */
#include "paModel.h"

#include <gmpxx.h>

#include <unordered_map>

#include "paInt.h"

namespace zel::pa {
namespace {

// Counts minterms with integers of any size.
class ExactCount {
 public:
  explicit ExactCount(int variables) : all_(mpz_class(1) << variables) {}

  // Each branch of a node holds for half of the assignments.
  mpz_class of(Bdd_Edge f) {
    // A marked edge is counted through its complement, so the map holds unmarked edges only, and
    // false comes out as 0.
    if (f.mark) return all_ - of(~f);
    if (isTrue(f)) return all_;
    if (const auto known = counts_.find(f); known != counts_.end()) return known->second;
    // The halving is exact, as neither branch depends on the node's own variable. Over 3
    // variables, a single variable gives (8 + 0) / 2 = 4.
    const mpz_class count = (of(BddGetThen(f)) + of(BddGetElse(f))) / 2;
    // Without this, a node shared by many paths would be counted again for each of them.
    counts_.emplace(f, count);
    return count;
  }

 private:
  mpz_class all_;
  std::unordered_map<Bdd_Edge, mpz_class> counts_;
};

std::string countText(Bdd_Edge set, int variables) {
  return isNull(set) ? "0" : ExactCount(variables).of(set).get_str();
}

int stateBitsOf(const Model& model) {
  return model.isComposition() ? stateBitCount(model.composition()) : model.process().numVar;
}

int transitionBitsOf(const Model& model) {
  // A transition has a state at both ends: 3 action variables and 4 state variables make 11.
  return (model.hasSort() ? model.sort().numVar : 0) + 2 * stateBitsOf(model);
}

}  // namespace

Bdd_Edge finalStates(const Pa_Process& p) {
  Bdd_Edge finals = bdd_termFalse;
  for (const Pa_State& state : stateTable(p)) {
    if (state.final) finals |= state.bddR;
  }
  return finals;
}

std::string freeProcessName(std::string name) {
  while (Pa_FindProcess(name.c_str()) != kNone) name += '\'';
  return name;
}

Bdd_Edge directedAction(const Pa_Sort& sort, int action, int type) {
  const Bdd_Edge output = Bdd_GetVariableEdge(sort.a0);
  // For TAU the type is ignored and a0 is always negated; for other actions, any type but kInput
  // counts as output.
  return sort.table[action].p & (action != kTau && type != kInput ? output : ~output);
}

std::optional<Model> Model::find(ModelKind kind, const char* name) {
  const int index = kind == ModelKind::composition ? Pa_FindComposition(name) : Pa_FindProcess(name);
  return index == kNone ? std::nullopt : std::optional(Model(kind, index));
}

std::vector<int> Model::components() const {
  if (!isComposition()) return {index_};
  const std::span<int> table = componentTable(composition());
  return {table.begin(), table.end()};
}

Bdd_Edge Model::initial() const {
  if (isComposition()) return composition().initialBDD;
  const Pa_Process& p = process();
  // Null also when the initial index names no state.
  return hasState(p, p.initial) ? p.tableS[p.initial].bddR : bdd_termNull;
}

Bdd_Edge Model::oneTransition(Bdd_Edge set) const {
  return isComposition() ? Pa_ExtractCompTransition(&composition(), set)
                         : Pa_ExtractProcTransition(&process(), set);
}

std::string Model::stateCountText(Bdd_Edge set) const { return countText(set, stateBitsOf(*this)); }

std::string Model::transitionCountText(Bdd_Edge set) const { return countText(set, transitionBitsOf(*this)); }

void Model::printStates(Bdd_Edge set) const {
  if (isComposition()) {
    Pa_DecodeCompStates(&composition(), set, TRUE);
  } else {
    Pa_DecodeProcessStates(&process(), set, TRUE);
  }
}

}  // namespace zel::pa
