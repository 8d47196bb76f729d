// From a list of names to a prepared composition.
#include <zel/riveve.h>

#include <cstdio>
#include <set>

#include "bddRelation.h"
#include "paComponents.h"
#include "paFormulae.h"
#include "riveveComponents.h"
#include "riveveRules.h"
#include "riveveStep.h"
#include "text.h"

namespace zel::riveve {
namespace {

using namespace pa;
using Words = std::vector<std::string>;

// What is wrong with the arguments; empty when nothing is.
std::string objection(int type, const Words& processes, bool onTheFly) {
  if (processes.empty()) return "there are no processes to compose";
  if (processes.size() == 1 && onTheFly) return "on-the-fly composition of single process";
  // Types below kModes need at least two processes.
  if (processes.size() == 1 && type < kModes) return "only multi-way composition (///) allows single process";
  if (type < 0 || type >= kCompositionTypes) return formatted("composition type %d does not exist", type);
  // Two instances would share their state variables.
  std::set<std::string_view> seen;
  for (const std::string& name : processes) {
    // The set holds views into the list, which outlives it, so no name is copied.
    if (!seen.insert(name).second) return "process " + name + " is listed twice";
  }
  return "";
}

// Stands in for a missing component: a process with one state, named after the composition and
// initial, and no moves. It takes the sort of the composition, so it passes the comparison in
// findComponent.
int addIdleProcess(const Pa_Composition& c, const char* name) {
  std::printf("\n     WARNING: Process %s does not exist ...", name);
  const int index = Pa_AddNewProcess(name);
  Pa_Process& p = processAt(index);
  p.initial = Pa_FOAStateProcess(&p, c.name);
  p.sort = c.sort;
  return index;
}

// Position 0 fixes the sort that the later components are compared with, so the positions have to
// be filled in ascending order.
bool findComponent(Pa_Composition& c, int position, const char* name) {
  int index = Pa_FindProcess(name);
  if (position == 0) {
    if (index == kNone) {
      std::printf(" ERROR: First process must exist.");
      return false;
    }
    c.sort = processAt(index).sort;
  }
  if (index == kNone) index = addIdleProcess(c, name);
  if (processAt(index).sort != c.sort) {
    std::printf("\n    COMPOSITION ERROR: Processes have different sorts!");
    return false;
  }
  // Encoding comes first, since the initial state is read from the encoded model below.
  if (!encodeWithSort(index)) return false;
  if (isNull(Model::ofProcess(index).initial())) {
    std::printf("\n    COMPOSITION ERROR: Process %s has no initial state!", name);
    return false;
  }
  c.tableP[position] = index;
  return true;
}

// Needs the sort that the first component has set.
bool findActions(Pa_Composition& c, const Words& actions) {
  for (int k = 0; k < c.numActions; ++k) {
    c.tableA[k] = Pa_FindSortAction(&sortAt(c.sort), actions[k].c_str());
    if (c.tableA[k] == kNone) {
      // Messages count from 1, so the entry at k = 0 is reported as %1.
      std::printf("    ERROR (composition): Action %%%d does not exist.\n", k + 1);
      return false;
    }
  }
  return true;
}

bool fillTables(Pa_Composition& c, const Words& processes, const Words& actions) {
  for (int k = 0; k < c.numProcesses; ++k) {
    if (!findComponent(c, k, processes[k].c_str())) return false;
  }
  // Quotients take their places before hazards are looked for, so replaceHazards works on the
  // components that will really be composed.
  if (!minimizeFlagged(c) || !findActions(c, actions)) return false;
  // Only a circuit of two or more processes goes on to replaceHazards; the others are complete
  // here.
  return groupOf(c.type) != Group::kCircuit || c.numProcesses == 1 || replaceHazards(c);
}

// Expects the final components in tableP, since alphabets and initial state are computed from
// them.
void prepare(Pa_Composition& c) {
  const std::size_t n = c.numProcesses;
  for (Bdd_Edge** array : {&c.alphabet, &c.di, &c.dinew, &c.dicube}) *array = newTable(n, bdd_termNull);
  // One entry for each ordered pair of components: 3 processes give 9.
  for (Bdd_Edge** array : {&c.dij, &c.dijnew, &c.dijcube}) *array = newTable(n * n, bdd_termNull);

  const Bdd_Edge tau = sortAt(c.sort).table[kTau].p;
  for (int k = 0; k < c.numProcesses; ++k) {
    // TAU is taken out before the actions are collected, so no alphabet contains it.
    c.alphabet[k] = actionsOf(componentOf(c, k).d & ~tau);
    Bdd_SaveFormula("Alphabet_COMP_", nullptr, c.alphabet[k]);
  }
  c.actionsBDD = listedActions(c);
  // In this mode TAU counts as listed even when the caller did not name it.
  if (modeOf(c.type) == Mode::kExposeListed) c.actionsBDD |= tau;
  // The composition starts with its initial state as the only state and with no transitions.
  c.stateBDD = c.initialBDD = initialState(c);
  c.transitionBDD = bdd_termFalse;
  Bdd_SaveFormula("Actions_COMP_", c.name, c.actionsBDD);
  Bdd_SaveFormula(kCompInitialFormula, c.name, c.initialBDD);
  Bdd_Clean();
}

// Checks the arguments before a record exists, then fills, prepares and, unless it is on the fly,
// composes completely.
void compose(const char* name, int type, const Words& processes, const Words& actions, bool onTheFly) {
  if (const std::string reason = objection(type, processes, onTheFly); !reason.empty()) {
    std::printf(" ERROR: %s.", reason.c_str());
    return;
  }
  const int index =
      Pa_AddNewComposition(name, type, static_cast<int>(processes.size()), static_cast<int>(actions.size()));
  if (index == kNone) return;
  // Nothing below adds a composition, so the record stays where it is.
  Pa_Composition& c = compositionAt(index);
  if (!fillTables(c, processes, actions)) {
    // Takes back the record only; processes made on the way, such as idle ones, stay in their
    // table.
    Pa_RemoveComposition(index);
    return;
  }
  prepare(c);
  c.onthefly = onTheFly;
  // On the fly, the composition is left as prepare made it, with just the initial state.
  if (!onTheFly) composeCompletely(c);
}

}  // namespace
}  // namespace zel::riveve

void Riveve_Compose(const char* name, int type, const char* process, const char* actions,
                    Zel_Boolean onthefly) {
  using namespace zel;
  guarded(__func__, [&] { riveve::compose(name, type, splitWords(process), splitWords(actions), onthefly); });
}
