/*
 * Turns a model, given by kind and name, into a System that the equivalences and minimizations can
 * work on. The checks come first: findModel finds the model, hasBehaviour makes sure that it has
 * what the System constructor reads, and each failure is printed through Wording. Afterwards
 * successorsOf supplies the moves from which the subset construction builds its graphs, in
 * processes made by addProcess.
 */
#include "riveveSystem.h"

#include <cstdio>

#include "bddRelation.h"
#include "paComponents.h"

namespace zel::riveve {
namespace {

constexpr int kProcess = static_cast<int>(pa::ModelKind::process);
constexpr int kComposition = static_cast<int>(pa::ModelKind::composition);

}  // namespace

bool Wording::refuse(int par, const char* name, const char* flaw) const {
  std::printf("%s%s %s %s.\n", lead, par == kProcess ? process : "Composition", name ? name : "", flaw);
  return false;
}

bool Wording::refuse(const pa::Model& model, const char* flaw) const {
  return refuse(static_cast<int>(model.kind()), model.name(), flaw);
}

std::optional<pa::Model> findModel(int par, const char* name, const Wording& wording) {
  if (par != kProcess && par != kComposition) {
    std::printf("%sModel kind %d does not exist.\n", wording.lead, par);
    return std::nullopt;
  }
  const std::optional<pa::Model> model = pa::Model::find(static_cast<pa::ModelKind>(par), name);
  if (!model) wording.refuse(par, name, "does not exist");
  return model;
}

// The flaws are tested in turn and only the first is printed. A composition has no encoding flag
// of its own, so its components are checked instead.
bool hasBehaviour(const pa::Model& model, const Wording& wording) {
  if (!model.isComposition() && !model.process().encoded) return wording.refuse(model, "is not encoded");
  if (isNull(model.relation())) return wording.refuse(model, "has no transition relation");
  if (model.isComposition() && pa::hasDeletedComponent(model.composition())) {
    return wording.refuse(model, "has a deleted component");
  }
  if (isNull(model.initial())) return wording.refuse(model, "has no initial state");
  return model.hasSort() || wording.refuse(model, "has no sort");
}

// Members are initialised in the order of their declaration, so moves and initial must stay
// declared before states, which is computed from them.
System::System(const pa::Model& model)
    : name(model.name()),
      sort(model.sortIndex()),
      hasTable(!model.isComposition() && model.process().numTransitions > 0),
      moves(model.relation()),
      initial(model.initial()),
      states(initial | sources(moves) | targets(moves)),
      finals(model.isComposition() ? bdd_termFalse : pa::finalStates(model.process())) {}

const Pa_Sort& System::encodedSort() const {
  const Pa_Sort& record = pa::sortAt(sort);
  if (!record.encoded) Pa_EncodeSort(record.name);
  return record;
}

std::vector<Successors> System::successorsOf(Bdd_Edge set) const {
  const Pa_Sort& record = encodedSort();
  const Bdd_Edge outgoing = relOp(moves, set, "#AND Ex xR");
  Bdd_Edge offered = relOp(outgoing, "Ex xS");
  std::vector<Successors> found;
  // Removing each action once it is handled ends the loop as soon as nothing offered is left,
  // without a pass over the rest of the sort.
  for (int action = 0; action < record.numActions && !isFalse(offered); ++action) {
    if (!intersects(offered, record.table[action].p)) continue;
    offered &= ~record.table[action].p;
    for (const int type : {pa::kOutput, pa::kInput}) {
      // TAU counts as an input, so it is looked up once.
      if (action == pa::kTau && type == pa::kOutput) continue;
      // S2R renames the targets to r variables, so the result can serve as the next set.
      const Bdd_Edge reached = relOp(outgoing, pa::directedAction(record, action, type), "#AND Ex xA S2R");
      if (!isFalse(reached)) found.push_back({action, type, reached});
    }
  }
  return found;
}

int addProcess(const std::string& name, int sort) {
  const int index = Pa_AddNewProcess(name.c_str());
  pa::processAt(index).sort = sort;
  pa::processAt(index).initial = 0;
  return index;
}

std::string vacateName(const std::string& name) {
  const int bearer = Pa_FindProcess(name.c_str());
  if (bearer != pa::kNone && !pa::isComponent(bearer)) Pa_DeleteProcess(bearer);
  return pa::freeProcessName(name);
}

}  // namespace zel::riveve
