// Variables, and the attributes that this layer adds to them.
#include "bddVariable.h"

#include "bddInt.h"

namespace zel::bdd {
namespace {

// The engine's readers add variables behind this layer's back, so the table catches up whenever it is used.
BddVariable& attributesOf(Bdd_Variable v) {
  // The reference that is returned points into this vector, so a later call that grows the table
  // can leave it dangling. The accessors below use it at once and don't keep it.
  std::vector<BddVariable>& table = layer().bddVariableTable;
  const std::size_t index = narrow(v);
  // Variables count from the table's start, so v = 3 with three entries is still missing and makes
  // the table grow to four.
  if (index >= table.size()) {
    orFatal(stderr, "\nBdd_FoaVariable: Out of memory error!\n", [&] { table.resize(index + 1); });
  }
  return table[index];
}

}  // namespace
}  // namespace zel::bdd

bool zel::hasVariable(const std::string& name) {
  return Kuldo_Managed_GetVariable(nullptr, name.c_str()) != 0;
}

void zel::retireVariable(const std::string& name) {
  // Primes are added until the name is unused: with x and x' both taken, x becomes x''.
  std::string vacant = name;
  while (hasVariable(vacant)) vacant += '\'';
  // An unchanged name means that the loop found no variable bearing it, so there is nothing to
  // rename.
  if (vacant == name) return;
  Kuldo_Managed_ChangeVariableName(nullptr, Kuldo_Managed_GetVariable(nullptr, name.c_str()), vacant.c_str());
}

using namespace zel::bdd;

unsigned Bdd_VariableNum() { return Kuldo_Managed_VariableTableNum(nullptr); }

Bdd_Variable Bdd_FoaVariable(const char* x) { return Kuldo_Managed_FoaVariable(nullptr, x, TRUE); }

const char* Bdd_GetVariableName(Bdd_Variable v) { return Kuldo_Managed_GetVariableName(nullptr, narrow(v)); }

Bdd_Edge Bdd_GetVariableEdge(Bdd_Variable v) {
  return wrap(Kuldo_Managed_GetVariableEdge(nullptr, narrow(v)));
}

void Bdd_SetVariableWeight(Bdd_Variable v, unsigned w) { attributesOf(v).weight = w; }
// Reading can grow the table too, so a variable that was never given a weight yields the default
// of a fresh entry.
unsigned Bdd_GetVariableWeight(Bdd_Variable v) { return attributesOf(v).weight; }

void Bdd_SetVariableProcComp(Bdd_Variable v, int n) { attributesOf(v).proccomp = n; }
int Bdd_GetVariableProcComp(Bdd_Variable v) { return attributesOf(v).proccomp; }

// Compares the top variables alone; the rest of both functions plays no part.
Zel_Boolean Bdd_IsSmaller(Bdd_Edge f, Bdd_Edge g) {
  return Bdd_IsVariableSmaller(BddGetTopVariable(f), BddGetTopVariable(g));
}

Zel_Boolean Bdd_IsVariableSmaller(Bdd_Variable fv, Bdd_Variable gv) {
  return Kuldo_Managed_IsSmaller(nullptr, narrow(fv), narrow(gv));
}

void Bdd_ResetVariablesValue() { Kuldo_Managed_ResetVariablesValue(nullptr); }

void Bdd_SetVariableValue(Bdd_Variable v, Bdd_Edge f) {
  Kuldo_Managed_SetVariableValue(nullptr, narrow(v), f.p);
}
