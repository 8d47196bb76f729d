// Adding, finding and removing compositions.
#include "paInt.h"

namespace zel::pa {

void release(Pa_Composition& c) {
  for (Bdd_Edge** array : {&c.di, &c.dij, &c.alphabet, &c.dinew, &c.dijnew, &c.dicube, &c.dijcube}) {
    releaseTable(*array);
  }
  releaseTable(c.tableP);
  releaseTable(c.tableA);
  releaseText(c.name);
}

}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

int Pa_AddNewComposition(const char* name, int type, int numP, int numA) {
  if (refuseNull(__func__, name)) return kNone;
  // The name is checked before anything is allocated, so a refusal leaves neither a record nor
  // memory behind.
  if (Pa_FindComposition(name) != kNone) {
    reportNameTaken();
    return kNone;
  }
  holdTables();
  Pa_Composition c{};
  c.name = copyText(name);
  c.type = type;
  c.numProcesses = numP;
  // A negative count gives an empty table here, but numProcesses keeps the value that was passed
  // in.
  c.tableP = newTable<int>(std::max(numP, 0));
  c.numActions = numA;
  c.tableA = newTable<int>(std::max(numA, 0));
  c.sort = kNone;
  return appendEntry(pa_compositionTable, pa_compositions, c);
}

int Pa_FindComposition(const char* name) {
  return refuseNull(__func__, name) ? kNone : findByName(entries(pa_compositionTable, pa_compositions), name);
}

int Pa_FindProcessComp(const Pa_Composition* c, const char* name) {
  if (refuseNull(__func__, name) || !c || !hasComponents(*c)) return kNone;
  // The result is a position in c->tableP, not an index into the process table. A process that
  // occurs twice is found at its first position.
  for (int position = 0; position < c->numProcesses; ++position) {
    if (view(processAt(c->tableP[position]).name) == name) return position;
  }
  return kNone;
}

void Pa_RemoveComposition(int num) {
  if (num < 0 || num >= pa_compositions) return;
  Pa_Composition& c = compositionAt(num);
  // The saved formulas are found by prefix and composition name, so they must be deleted while
  // c.name still exists; release frees it.
  for (const char* prefix :
       {kCompInitialFormula, kCompStatesFormula, kCompDeadlocksFormula, kCompRelationFormula}) {
    deleteFormula(prefix, c.name);
  }
  release(c);
  removeRecord(pa_compositionTable, pa_compositions, num);
}
