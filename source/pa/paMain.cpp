// The three tables, their lifetime and that of the edges in them.
#include "bddHold.h"
#include "paIndex.h"
#include "paInt.h"
#include "package.h"

int pa_status = 0;
int pa_sorts = 0;
int pa_processes = 0;
int pa_compositions = 0;
Pa_Sort* pa_sortTable = nullptr;
Pa_Process* pa_processTable = nullptr;
Pa_Composition* pa_compositionTable = nullptr;

namespace zel::pa {
namespace {

const Package kPackage{pa_status, "Process algebra package",
                       "\nProcess algebra package is already initialized. ",
                       "\nPA package is not initialized. "};

// Null edges are skipped, so a record that has no codes yet can be listed like an encoded one.
void keepAll(std::initializer_list<Bdd_Edge> edges, const TableHold::Keep& keep) {
  for (const Bdd_Edge edge : edges) {
    if (!isNull(edge)) keep(edge);
  }
}

void listEdges(const Pa_Process& p, const TableHold::Keep& keep) {
  keepAll({p.stateBDD, p.d, p.stab, p.stablist}, keep);
  for (const Pa_State& s : stateTable(p)) keepAll({s.bddR, s.bddS, s.bddComp, s.acc, s.minacc}, keep);
}

void listEdges(const Pa_Composition& c, const TableHold::Keep& keep) {
  keepAll({c.initialBDD, c.stateBDD, c.deadlockedBDD, c.transitionBDD, c.actionsBDD, c.snew}, keep);
  // These arrays have one entry for each component, and those in the next loop one for each
  // ordered pair: three components make 3 and 9 entries.
  for (Bdd_Edge* perComponent : {c.di, c.alphabet, c.dinew, c.dicube}) {
    for (const Bdd_Edge edge : entries(perComponent, c.numProcesses)) keep(edge);
  }
  for (Bdd_Edge* perPair : {c.dij, c.dijnew, c.dijcube}) {
    for (const Bdd_Edge edge : entries(perPair, c.numProcesses * c.numProcesses)) keep(edge);
  }
}

// Walks the tables as they stand at the time of the call, so an edge that was overwritten since
// the last walk is no longer reported.
void listTables(const TableHold::Keep& keep) {
  for (const Pa_Sort& sort : entries(pa_sortTable, pa_sorts)) {
    for (const Pa_Action& action : actionTable(sort)) keep(action.p);
  }
  for (const Pa_Process& process : entries(pa_processTable, pa_processes)) listEdges(process, keep);
  for (const Pa_Composition& c : entries(pa_compositionTable, pa_compositions)) listEdges(c, keep);
}

TableHold tableHold(listTables);

template <class Record>
void releaseAll(Record*& table, int& count) {
  // What the records own goes first, because the only pointers to it used here lie in the table
  // that is freed next.
  for (Record& record : entries(table, count)) release(record);
  releaseTable(table);
  count = 0;
}

// The hold and the indexes let go while the records still exist; only then are the tables freed
// and their counts set to 0.
void emptyTables() {
  tableHold.release();
  forgetIndexes();
  releaseAll(pa_sortTable, pa_sorts);
  releaseAll(pa_processTable, pa_processes);
  releaseAll(pa_compositionTable, pa_compositions);
}

}  // namespace

void holdTables() {
  if (bdd_status) tableHold.engage();
}

}  // namespace zel::pa

using namespace zel::pa;

void Pa_Init() {}

void Pa_InitPkg() {
  // The tables are emptied only when init() returns true, so a call that it turns down leaves the
  // records alone.
  if (kPackage.init()) emptyTables();
}

void Pa_ExitPkg() {
  if (kPackage.exit()) emptyTables();
}

void Pa_AboutPkg() { kPackage.about(); }
