// Adding, finding and deleting processes.
#include <array>

#include "paIndex.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// Pairs the prefix of a stored formula with the field of a state that holds its code.
struct StateFormula {
  const char* prefix;
  Bdd_Edge Pa_State::*code;
};

// Deleting and saving both walk this table, so a formula added here is covered by both.
constexpr std::array<StateFormula, 3> kStateFormulae{
    {{"State_", &Pa_State::bddR}, {"NextState_", &Pa_State::bddS}, {"CompState_", &Pa_State::bddComp}}};

// State s1 of process P gives P_s1. The prefix is passed on separately.
std::string formulaName(const Pa_Process& p, const Pa_State& state) {
  return formatted("%s_%s", p.name, state.name);
}

void deleteFormulae(const Pa_Process& p) {
  for (const char* prefix :
       {kRelationFormula, kInitialFormula, kStatesFormula, kStabFormula, kStabListFormula}) {
    deleteFormula(prefix, p.name);
  }
  for (const Pa_State& state : stateTable(p)) {
    const std::string name = formulaName(p, state);
    for (const StateFormula& formula : kStateFormulae) deleteFormula(formula.prefix, name.c_str());
  }
}

// Zero is a valid position, so sort and initial state start as kNone instead.
Pa_Process emptyProcess() {
  Pa_Process p{};
  p.sort = kNone;
  p.initial = kNone;
  return p;
}

}  // namespace

void dropTransitions(Pa_Process& process) {
  releaseTable(process.tableT);
  process.numTransitions = 0;
}

// The states own texts, so they are released before the table that holds them.
void release(Pa_Process& process) {
  for (Pa_State& state : stateTable(process)) release(state);
  releaseTable(process.tableS);
  dropTransitions(process);
  releaseText(process.compname);
  releaseText(process.name);
}

// Needs at least one process, because it addresses the record at pa_processes - 1.
void removeNewestProcess() {
  Pa_Process& p = processAt(pa_processes - 1);
  // The index of the slot must not outlive it, since a table made later may take its address.
  tablesChanged(p);
  release(p);
  removeRecord(pa_processTable, pa_processes, pa_processes - 1);
}

}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

// Gives kNone for a taken name, unlike Pa_AddNewSort, which gives the position of the existing
// sort.
int Pa_AddNewProcess(const char* name) {
  if (refuseNull(__func__, name)) return kNone;
  if (Pa_FindProcess(name) != kNone) {
    reportNameTaken();
    return kNone;
  }
  holdTables();
  Pa_Process process = emptyProcess();
  process.name = copyText(name);
  return appendEntry(pa_processTable, pa_processes, process);
}

int Pa_FindProcess(const char* name) {
  if (refuseNull(__func__, name)) return kNone;
  return guarded(__func__, [&] { return findProcess(name); });
}

// Empties the record but keeps its slot, so the positions of the other processes stay valid until
// Pa_RemoveDeletedProcesses runs.
void Pa_DeleteProcess(int num) {
  if (!isProcess(num)) return;
  guarded(__func__, [&] {
    Pa_Process& p = processAt(num);
    // Must come before the release, since the formula names are built from the names of the
    // process and its states.
    deleteFormulae(p);
    Pa_Process old = std::exchange(p, emptyProcess());
    // The three flags outlive the deletion, while the rest of the record starts empty.
    p.trace = old.trace;
    p.weak = old.weak;
    p.strong = old.strong;
    p.deleted = TRUE;
    release(old);
    setProcessName(num, kDeletedName);
    tablesChanged(p);
  });
}

void Pa_RemoveDeletedProcesses() {
  removeDeletedRecords(pa_processTable, pa_processes);
  // Comes after the removal, because an index built over the old table could refer to records that
  // are gone.
  forgetIndexes();
}

void Pa_SaveProcStates(const Pa_Process* p, Zel_Boolean full) {
  guarded(__func__, [&] {
    for (const Pa_State& state : stateTable(*p)) {
      const std::string name = formulaName(*p, state);
      for (const StateFormula& formula : kStateFormulae) {
        saveCode(full, formula.prefix, name, state.*formula.code);
      }
    }
  });
}

void Pa_AddStab(Bdd_Edge, const char*) {
  fatal(stderr, "FUNCTION Pa_AddStab IS NOT IMPLEMENTED - DO NOT USE IT!\n");
}
