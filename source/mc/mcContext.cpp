/*
 * Selects the model that a call works on and keeps the options that calls share. A Context made
 * with parser settings stores them for later ones made without. selectModel finds the model,
 * encodes a process or checks that a composition still fits its components, and only then fills
 * the context, so a refusal leaves the fields as they were. setRelation can later replace the
 * relation alone, with the same TAU and initial state.
 */
#include "mcContext.h"

#include <zel/mc.h>

#include <algorithm>
#include <cstdio>

#include "paModel.h"

// Each value but MC_SIMPLE is a bit of its own, so settings add up: 5 is MC_TRACE with MC_EXPLAIN
// and sets just `trace` and `explain`.
const int MC_SIMPLE = 0;
const int MC_TRACE = 1;
const int MC_XTRACE = 2;
const int MC_EXPLAIN = 4;
const int MC_TRACEPATH = 8;
const int MC_DIAGNOSTIC = 16;
const int MC_AUTOMATON = 32;
const int MC_MINIMIZE = 64;
const int MC_TREE = 128;
const int MC_WAUTOMATON = 256;
const int MC_PROGRESS = 512;

namespace zel::mc {

Held McTau;

namespace {

using pa::Model;
using pa::ModelKind;

Options latestOptions;

// Returns false in every case, so that a check can print and fail in one return statement.
bool refuse(const char* caller, const char* problem, const char* name) {
  std::printf("  ERROR (%s): %s %s\n", caller, problem, name);
  return false;
}

std::optional<Model> findModel(int par, const char* name, const char* caller) {
  // Tested before the cast below, as only these two values may become a ModelKind.
  if (par != kProcess && par != kComposition) {
    std::printf("  ERROR (%s): Unknown kind of model %d\n", caller, par);
    return std::nullopt;
  }
  const std::optional<Model> model = Model::find(static_cast<ModelKind>(par), name);
  if (!model) std::printf("\n%s %s does not exist.\n", par == kProcess ? "Proces" : "Composition", name);
  return model;
}

bool prepareProcess(const Model& model, const char* caller) {
  if (!pa::hasState(model.process(), model.process().initial)) {
    return refuse(caller, "No initial state in process", model.name());
  }
  Pa_EncodeProcess(std::string(model.name()).c_str());
  // The flag tells whether the encoding succeeded. Unlike the other failures, this one prints
  // nothing here.
  if (!model.process().encoded) return false;
  if (!model.hasSort()) return refuse(caller, "No sort in process", model.name());
  Pa_EncodeSort(model.sort().name);
  return true;
}

// Renaming a process gives it new variables, of which the composition's edges say nothing.
bool isStillEncodedIn(Bdd_Edge composedState, const Pa_Process& component) {
  // With nothing to compare, the component passes; selectModel itself refuses a null initial
  // state.
  if (isNull(composedState) || !pa::hasState(component, component.initial)) return true;
  // The composed initial state must lie within the code of some state of the component. After a
  // change of variables it lies within none.
  return std::ranges::any_of(pa::stateTable(component), [&](const Pa_State& state) {
    return !isNull(state.bddR) && isSubset(composedState, state.bddR);
  });
}

bool acceptComposition(const Model& model, const Options& options, const char* caller) {
  if (!model.hasSort()) return refuse(caller, "No sort in composition", model.name());
  // A verdict needs the relation alone; composing and naming states need the components too.
  if (!model.onTheFly() && !options.anyDiagnostic()) return true;
  for (const int component : model.components()) {
    // Must come before processAt looks the component up by its index.
    if (!pa::isProcess(component)) return refuse(caller, "Deleted process in composition", model.name());
    if (!isStillEncodedIn(model.initial(), pa::processAt(component))) {
      return refuse(caller, "Renamed process in composition", model.name());
    }
  }
  return true;
}

}  // namespace

Options::Options(int parserSettings)
    : trace(parserSettings & MC_TRACE),
      xtrace(parserSettings & MC_XTRACE),
      explain(parserSettings & MC_EXPLAIN),
      tracepath(parserSettings & MC_TRACEPATH),
      diagnostic(parserSettings & MC_DIAGNOSTIC),
      automaton(parserSettings & MC_AUTOMATON),
      minimize(parserSettings & MC_MINIMIZE),
      tree(parserSettings & MC_TREE),
      wautomaton(parserSettings & MC_WAUTOMATON),
      progress(parserSettings & MC_PROGRESS) {}

Context::Context() : options(latestOptions) {}

Context::Context(int parserSettings) : options(parserSettings) { latestOptions = options; }

bool Context::selectModel(int par, const char* name, const char* caller) {
  const std::optional<Model> found = findModel(par, name, caller);
  if (!found) return false;
  const Model& model = *found;
  if (!(model.isComposition() ? acceptComposition(model, options, caller) : prepareProcess(model, caller))) {
    return false;
  }
  // These values are read only now because prepareProcess has to encode the process and its sort
  // first.
  if (isNull(model.tau())) return refuse(caller, "Problem with sort", model.sort().name);
  if (isNull(model.initial()) || isNull(model.relation())) {
    return refuse(caller, "No initial state or relation in", model.name());
  }
  McProc = model.isComposition() ? pa::kNone : model.index();
  McComp = model.isComposition() ? model.index() : pa::kNone;
  McSort = model.sortIndex();
  McInit = model.initial();
  McTau = model.tau();
  // Comes last, because the graph is built from McTau and McInit.
  setRelation(model.onTheFly() ? bdd_termNull : model.relation());
  return true;
}

// For a process McComp is pa::kNone, which must not reach compositionAt.
bool Context::onTheFly() const { return McComp != pa::kNone && pa::compositionAt(McComp).onthefly; }

void Context::setRelation(Bdd_Edge relation) { McD = Graph(relation, McTau, McInit); }

bool acceptTexts(const char* operation, std::initializer_list<const char*> texts) {
  // Compares pointers, so an empty text is accepted, as is an empty list.
  if (std::ranges::find(texts, nullptr) == texts.end()) return true;
  std::printf("\nError: %s got null string!", operation);
  return false;
}

}  // namespace zel::mc
