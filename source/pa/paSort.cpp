// Sorts and their actions.
#include "paIndex.h"
#include "paInt.h"

namespace zel::pa {
namespace {

constexpr const char* kActionFormula = "Action_";

// Copies the name, so the caller keeps its own text. The code stays at its default here.
int appendAction(Pa_Sort& sort, const char* name) {
  return appendEntry(sort.table, sort.numActions, {copyText(name), Bdd_Edge{}});
}

// Sort S with action a gives S_a.
std::string formulaName(const Pa_Sort& sort, const Pa_Action& action) {
  return formatted("%s_%s", sort.name, action.name);
}

}  // namespace

void release(Pa_Sort& sort) {
  for (Pa_Action& action : actionTable(sort)) releaseText(action.name);
  releaseTable(sort.table);
  releaseText(sort.name);
}

}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

int Pa_AddNewSort(const char* name) {
  if (refuseNull(__func__, name)) return kNone;
  // A taken name is reported, but the caller still gets a usable position.
  if (const int existing = Pa_FindSort(name); existing != kNone) {
    reportNameTaken();
    return existing;
  }
  holdTables();
  Pa_Sort sort{};
  sort.name = copyText(name);
  // TAU has to be the first entry, since other code reads it at position kTau. FINAL follows it in
  // each new sort.
  appendAction(sort, "TAU");
  appendAction(sort, "FINAL");
  return appendEntry(pa_sortTable, pa_sorts, sort);
}

int Pa_FindSort(const char* name) {
  return refuseNull(__func__, name) ? kNone : findByName(entries(pa_sortTable, pa_sorts), name);
}

int Pa_FOASortAction(Pa_Sort* sort, const char* name) {
  if (!sort) return kNone;
  if (!name) {
    std::puts("\nERROR (Pa_FOASortAction): Null string!");
    return kNone;
  }
  // Tested before TAU, because a deleted sort has an empty table in which kTau would point at
  // nothing.
  if (sort->deleted) return kNone;
  if (isTauName(name)) return kTau;
  // The lookup precedes the test for encoding, so an encoded sort still answers for the actions it
  // has and refuses only new ones.
  if (const int existing = Pa_FindSortAction(sort, name); existing != kNone) return existing;
  if (sort->encoded) {
    std::printf("\nERROR (Pa_FOASortAction): You cannot add action %s to an encoded sort %s\n", name,
                sort->name);
    return kNone;
  }
  return appendAction(*sort, name);
}

int Pa_FindSortAction(const Pa_Sort* sort, const char* name) {
  if (refuseNull(__func__, name) || !sort) return kNone;
  return guarded(__func__, [&] { return findAction(*sort, name); });
}

void Pa_DeleteSort(int num) {
  if (!isSort(num)) return;
  Pa_Sort& sort = sortAt(num);
  // The formula names need the names of the sort and its actions, so this precedes the release.
  guarded(__func__, [&] {
    for (const Pa_Action& action : actionTable(sort)) {
      deleteFormula(kActionFormula, formulaName(sort, action).c_str());
    }
  });
  release(sort);
  // The slot stays, with no actions and a placeholder name, so the positions of later sorts hold
  // until Pa_RemoveDeletedSorts.
  sort = {};
  sort.name = copyText(kDeletedName);
  sort.deleted = TRUE;
}

void Pa_RemoveDeletedSorts() {
  removeDeletedRecords(pa_sortTable, pa_sorts);
  forgetIndexes();
}

void Pa_SaveSortActions(const Pa_Sort* s, Zel_Boolean full) {
  guarded(__func__, [&] {
    // Reads the sort through the pointer at once, so s must not be null.
    for (const Pa_Action& action : actionTable(*s)) {
      saveCode(full, kActionFormula, formulaName(*s, action), action.p);
    }
  });
}
