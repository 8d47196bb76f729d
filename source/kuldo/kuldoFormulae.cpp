// The public operations on formulae.
#include <cstdio>
#include <optional>

#include "fatal.h"
#include "kuldoAge.h"

namespace zel::kuldo {
namespace {

// A variable hides a formula of its name, but not the constant "0".
Variable hidingVariable(const Manager& manager, std::string_view name) {
  // Variable 0 means that there is none, so the name of the constant and an unknown name both give
  // a result that tests as false.
  return name == "0" ? 0 : manager.variableTable.find(name);
}

// An expired formula can be found until a collection drops it, and must not be handed out obsolete.
Kuldo_Edge handOut(Manager& manager, const KuldoFormula& formula) {
  // Refreshing writes into the node, so an entry that holds a null edge has to be passed on as
  // null before that.
  return formula.f ? manager.handOut(formula.f).handle() : nullptr;
}

// Turns a count of ages into the age at which the formula ends. At system age 10, a count of 3
// gives 13, -1 gives 10 itself, and 0 gives an end that never comes.
Expiry expiryAfter(Manager& manager, int count) {
  if (count == -1) return manager.kuldoSystemAge;
  if (count == 0) return kPermanent;
  const auto ages = static_cast<Expiry>(count);
  // A sum below its own summand has wrapped around. The return reads the system age again instead
  // of reusing the sum tested here, so that an age changed by the compaction counts.
  if (manager.kuldoSystemAge + ages < ages) KuldoCompactSystemAge(manager);
  return manager.kuldoSystemAge + ages;
}

// Tells which edges need no expiry of their own: null has no node, and a collection visits the
// constants and the variables' own nodes as roots. Null is tested first because the last test
// follows the edge.
bool livesAnyway(const Manager& manager, Edge f) {
  return !f || f == manager.zero || f == manager.one || manager.isOwnShape(f->f, f->t);
}

// The index of the entry; nothing when the name is that of a constant or a variable.
std::optional<unsigned> addNamed(Manager& manager, const char* name, Edge f, Expiry expiry) {
  KuldoFormulaTable& table = manager.formulaTable;
  auto [index, found] = table.find(name);
  // A formula named like a variable could never be found by name, since the lookup tries the
  // variables first.
  if (index < KuldoFormulaTable::kConstants || hidingVariable(manager, name)) return std::nullopt;
  if (found) {
    KuldoFormula& old = table[index];
    // An entry that ends with the current age is overwritten and keeps its index. At age 7, one
    // with expiry 7 is reused, while one with expiry 8 is marked as deleted and gets a successor.
    if (!endsBefore(manager.kuldoSystemAge, old.expiry)) {
      old.f = f;
      old.expiry = expiry;
      return index;
    }
    // Whoever stored the old edge was promised a lifetime, so its entry stays.
    old.deleted = true;
    // The new entry goes right behind the old one, whose index therefore stays valid.
    ++index;
  }
  table.insert(index, name, f, expiry);
  return index;
}

// The result is the index of a named formula. It is 0 for a nameless one and for a refused name,
// except that the refused name "1" gives 1.
unsigned addFormula(Manager& manager, const char* name, Edge f, int count) {
  const Expiry expiry = expiryAfter(manager, count);
  // Starts as 0, not as nothing, so that a nameless formula does not run into the warning below.
  std::optional<unsigned> index = 0;
  if (name) {
    index = addNamed(manager, name, f, expiry);
  } else if (!livesAnyway(manager, f)) {
    manager.formulaTable.append(f, expiry);
  }
  if (!index) {
    std::printf(
        "WARNING (Kuldo_Managed_AddFormula): formula %s not added because it has the same name as the "
        "existing constant!\n",
        name);
    return std::string_view(name) == "1" ? 1 : 0;
  }
  // The entry's expiry does not keep the node beyond this age, so the node gets the same one. This
  // waits until the name is accepted, as a refused formula must not prolong anything.
  if (!livesAnyway(manager, f)) f->prolong(expiry);
  return *index;
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

// Looks among the variables before the formulae. A variable reports index 0, as a null name does,
// so only the returned value tells them apart. For an unknown name the index is the place where it
// would be inserted.
Kuldo_Boolean Kuldo_Managed_FindFormula(Kuldo_Manager handle, const char* name, unsigned int* idx,
                                        Kuldo_Edge* f) {
  Manager& manager = resolve(handle);
  const auto answer = [&](unsigned index, Kuldo_Edge edge, bool found) {
    if (idx) *idx = index;
    if (f) *f = edge;
    return found;
  };
  if (!name) return answer(0, nullptr, false);
  if (const Variable v = hidingVariable(manager, name)) {
    return answer(0, manager.variableTable[v].variable.handle(), true);
  }
  const auto [index, found] = manager.formulaTable.find(name);
  return answer(index, found ? handOut(manager, manager.formulaTable[index]) : nullptr, found);
}

unsigned int Kuldo_Managed_AddFormula(Kuldo_Manager handle, const char* name, Kuldo_Edge f, int count) {
  return orFatal(stderr, "Kuldo_Managed_AddFormula: Out of memoy!\n",
                 [&] { return addFormula(resolve(handle), name, f, count); });
}

Kuldo_Boolean Kuldo_Managed_DeleteFormula(Kuldo_Manager handle, const char* name) {
  if (!name) {
    std::puts("WARNING (Kuldo_Managed_DeleteFormula): empty name!");
    return FALSE;
  }
  const auto [index, found] = resolve(handle).formulaTable.find(name);
  // Going by index brings in the checks made there, which protect the constants.
  return found && Kuldo_Managed_DeleteIthFormula(handle, index);
}

// Only marks the entry, so that the indices of the others do not shift. Its edge can still be
// fetched by index, while its name then reads as kDeletedName.
Kuldo_Boolean Kuldo_Managed_DeleteIthFormula(Kuldo_Manager handle, unsigned int i) {
  Manager& manager = resolve(handle);
  if (i < KuldoFormulaTable::kConstants || i >= manager.formulaTable.size()) return FALSE;
  KuldoFormula& formula = manager.formulaTable[i];
  // An entry named after the top variable of its own edge is kept. Both null tests must come
  // first, because the edge is followed and a std::string must not be compared with a null
  // pointer.
  if (formula.f && formula.name && manager.variableTable[formula.f->v].name == formula.name.get()) {
    return FALSE;
  }
  formula.deleted = true;
  return TRUE;
}

Kuldo_Edge Kuldo_Managed_GetIthFormula(Kuldo_Manager handle, unsigned int i) {
  Manager& manager = resolve(handle);
  return i < manager.formulaTable.size() ? handOut(manager, manager.formulaTable[i]) : nullptr;
}

// Null stands for an index out of range as well as for an entry without a name. The text belongs
// to the entry, so the caller must not free it.
const char* Kuldo_Managed_GetIthFormulaName(Kuldo_Manager handle, unsigned int i) {
  KuldoFormulaTable& table = resolve(handle).formulaTable;
  if (i >= table.size()) return nullptr;
  return table[i].deleted ? KuldoFormulaTable::kDeletedName : table[i].name.get();
}
