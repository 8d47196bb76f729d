// What keeps an edge alive: ages and formulae.
#include <string>

#include "bddInt.h"
#include "text.h"

namespace zel::bdd {
namespace {

// The count given to the engine for a formula that no number of cleanings may remove.
constexpr int kThroughAllCleanings = 0;

std::string formulaName(const char* prefix, std::string_view name) {
  return std::string(view(prefix)).append(name);
}

// A variable's function, saved under the name of that variable, is not listed.
bool isListed(std::string_view name, Kuldo_Edge f) {
  // Deleted formulae keep their slot in the table under a reserved name, so they have to be
  // skipped here.
  if (!f || name == kuldo::KuldoFormulaTable::kDeletedName) return false;
  // The constant is let through first, as it has no top variable whose name could be compared.
  return name == "1" || name != Kuldo_Managed_GetTopVariableName(nullptr, f);
}

std::string formulaNames() {
  std::string names;
  // The table is read by index until the engine gives no name; unlisted slots do not end the loop.
  for (unsigned i = 0; const char* name = Kuldo_Managed_GetIthFormulaName(nullptr, i); ++i) {
    if (isListed(name, Kuldo_Managed_GetIthFormula(nullptr, i))) names.append(i > 0 ? " " : "").append(name);
  }
  return names;
}

}  // namespace
}  // namespace zel::bdd

using namespace zel;
using namespace zel::bdd;

void Bdd_Clean() { Kuldo_Managed_Clean(nullptr); }

void Bdd_Garbage() { Kuldo_Managed_GC(nullptr, 0, 0, FALSE, TRUE); }

void Bdd_Refresh(Bdd_Edge f) { Kuldo_Managed_Refresh(nullptr, f.p); }

// On failure *f becomes null, so an old value never survives the call. The index that the engine
// reports is dropped.
Zel_Boolean Bdd_FindFormula(const char* x, Bdd_Edge* f) {
  unsigned index = 0;
  Kuldo_Edge edge{};
  const bool found = Kuldo_Managed_FindFormula(nullptr, x, &index, &edge);
  *f = found ? wrap(edge) : bdd_termNull;
  return found;
}

void Bdd_SaveFormula(const char* prefix, const char* name, Bdd_Edge f) {
  guarded(__func__, [&] {
    // Without a name the edge's address serves as one, so that different edges get different
    // entries.
    const std::string fullName = name ? formulaName(prefix, name) : formulaName(prefix, formatted("%p", f.p));
    Kuldo_Managed_AddFormula(nullptr, fullName.c_str(), f.p, kThroughAllCleanings);
  });
}

// Saves without a name, with the caller's count in place of the permanent one.
void Bdd_SaveTmpFormula(Bdd_Edge f, int count) { Kuldo_Managed_AddFormula(nullptr, nullptr, f.p, count); }

void Bdd_DeleteFormula(const char* prefix, const char* name) {
  // A formula saved without a name stands under its address, so a null name identifies nothing to
  // delete.
  if (!name) return;
  guarded(__func__, [&] { Kuldo_Managed_DeleteFormula(nullptr, formulaName(prefix, name).c_str()); });
}

void BddListFormulaByName(Zel_String* list) {
  if (list) guarded(__func__, [&] { replaceText(*list, formulaNames()); });
}

void Bdd_Reorder(Bdd_Edge f) { Kuldo_Managed_PurgeAndReorder(nullptr, f.p, FALSE); }
