/*
 * Takes functions from 64-bit truth tables to edges of a manager and back. build makes the diagram
 * node by node from cofactors of the table, and tableOf evaluates an edge under all 64
 * assignments.
 */
#include "truthTable.h"

#include <string>
#include <utility>

#include "kuldoSizes.h"

namespace zel::test {
namespace {

// Splits the table by v, in the manager's order. Once every table variable is fixed the table is
// constant, and 0 is handled first, so at v = 0 the terminal stands for all ones. The manager must
// therefore have all six variables.
Kuldo_Edge buildFrom(const TestManager& manager, TruthTable table, Kuldo_Variable v) {
  if (table == 0) return manager.zero();
  if (v == 0) return Kuldo_Managed_GetTerminal(manager);
  const Kuldo_Variable next = Kuldo_Managed_GetNextVariable(manager, v);
  const auto half = [&](bool value) {
    return buildFrom(manager, v <= kTableVariables ? cofactor(table, v, value) : table, next);
  };
  Kuldo_Edge low = half(false);
  return Kuldo_Managed_TaggedFoaNode(manager, v, low, half(true), v, TRUE);
}

}  // namespace

TruthTable tableOfVariable(int variable) {
  return tabulate([&](unsigned a) { return a & bitOf(variable); });
}

TruthTable cofactor(TruthTable table, int variable, bool value) {
  return tabulate(
      [&](unsigned a) { return holds(table, value ? a | bitOf(variable) : a & ~bitOf(variable)); });
}

unsigned supportOf(TruthTable table) {
  unsigned bits = 0;
  for (int v = 1; v <= kTableVariables; ++v) {
    // Fixing v changes nothing exactly when the function does not depend on it.
    if (cofactor(table, v, false) != table) bits |= bitOf(v);
  }
  return bits;
}

TruthTable randomTable(std::mt19937_64& random) {
  TruthTable table = random();
  // Up to two more masks leave about 1/2, 1/4 or 1/8 of the bits set; the complement turns these
  // into 1/2, 3/4 or 7/8.
  for (auto thinning = random() % 3; thinning > 0; --thinning) table &= random();
  if (random() % 3 == 0) table = ~table;
  for (int v = 1; v <= kTableVariables; ++v) {
    const auto shape = random() % 8;
    if (shape < 2) table = cofactor(table, v, false);
    if (shape == 2) table &= ~tableOfVariable(v);
  }
  return table;
}

TestManager::TestManager(int type, bool stress, int variables)
    : TestManager(type, stress ? kuldo::kStressSizes : kuldo::Sizes{}, variables) {}

TestManager::TestManager(int type, const kuldo::Sizes& sizes, int variables) {
  // The sizes are a shared setting, swapped in for this one initialisation and then put back.
  const kuldo::Sizes usual = std::exchange(kuldo::sizesOfNewManagers, sizes);
  Kuldo_InitMNG(&handle_, type);
  kuldo::sizesOfNewManagers = usual;
  for (int v = 0; v < variables; ++v) {
    const std::string name =
        v < 26 ? std::string(1, static_cast<char>('a' + v)) : "v" + std::to_string(v + 1);
    Kuldo_Managed_AddVariableByName(handle_, name.c_str());
  }
}

Kuldo_Edge TestManager::build(TruthTable table) const {
  return buildFrom(*this, table, Kuldo_Managed_GetLowestVariable(handle_));
}

Kuldo_Edge TestManager::cube(unsigned variableBits) const {
  const int type = Kuldo_Managed_GetManagerType(handle_);
  // For the bits 101, types 3 and 4 get only the combination 5, the others all 16 assignments with
  // both bits set.
  const bool oneCombination = type == 3 || type == 4;
  return build(tabulate([&](unsigned a) { return (oneCombination ? a : a & variableBits) == variableBits; }));
}

TruthTable TestManager::tableOf(Kuldo_Edge f) const {
  const TruthTable table = tabulate([&](unsigned a) {
    for (Kuldo_Variable v = 1; v <= kTableVariables; ++v) {
      Kuldo_Managed_SetVariableValue(handle_, v, a & bitOf(v) ? one() : zero());
    }
    return Kuldo_Managed_Eval(handle_, f);
  });
  Kuldo_Managed_ResetVariablesValue(handle_);
  return table;
}

}  // namespace zel::test
