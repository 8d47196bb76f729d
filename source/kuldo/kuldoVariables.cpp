// The public operations on variables.
#include <cstdio>
#include <cstdlib>

#include "kuldoDiagram.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// No collection may run while a variable is half made.
template <Type type>
Edge joinWithoutCollecting(Manager& manager, Variable v, Edge low, Edge high) {
  return manager.refresh(KuldoManagedTaggedFoaNode<type>(manager, v, low, high, v, false));
}

// In a ZBDD a variable on top is absent from everything that exists, until it is made free there.
template <Type type>
void makeFreeInZbdds(Manager& manager, Variable v, bool inFormulae) {
  // A ZBDD reads a missing variable as absent, so a node with f on both branches is needed to say
  // that v does not matter.
  const auto makeFree = [&](Edge& f) { f = joinWithoutCollecting<type>(manager, v, f, f); };
  // Indices are handed out in sequence, so those below v are exactly the older variables. The edge
  // of v itself was built by makeEdges and needs no second node.
  for (Variable older = 1; older < v; ++older) makeFree(manager.variableTable[older].variable);
  if (inFormulae) {
    manager.formulaTable.forEach([&](KuldoFormula& formula) {
      if (!formula.f || formula.deleted) return;
      makeFree(formula.f);
      // The edge now leads to a node for v, so the formula's expiry has to be passed on to that
      // node.
      formula.f->prolong(formula.expiry);
    });
  }
  makeFree(manager.one);
  // Entry 1 has to follow manager.one even when inFormulae is false and the loop over the formulae
  // was skipped.
  manager.formulaTable[1].f = manager.one;
}

// Fills in the entry that the variable table has just added. The level of v must already be set,
// since variables.below(v) is read here.
template <Type type>
void makeEdges(Manager& manager, Variable v, bool isVariable) {
  KuldoVariableTable& variables = manager.variableTable;
  KuldoVariable& entry = variables[v];
  const Edge ownElse = type == Type::ZbddCe ? manager.terminal : manager.zero;
  entry.ownNode = manager.nodeTable.allocate(v, ownElse, manager.terminal);
  entry.value = manager.zero;
  // This takes manager.one as it was before v. In a ZBDD it must therefore come before
  // makeFreeInZbdds, which puts v on top of manager.one.
  entry.variable = joinWithoutCollecting<type>(manager, v, manager.zero, manager.one);
  if constexpr (isObdd(type)) {
    entry.element = manager.zero;
  } else if constexpr (isZbdd(type)) {
    // High leads to the terminal and not to manager.one, so the older variables are absent: the
    // edge stands for v alone.
    entry.element = joinWithoutCollecting<type>(manager, v, manager.zero, manager.terminal);
    makeFreeInZbdds<type>(manager, v, isVariable);
  } else {
    const Edge othersAbsent = manager.terminal.tagged(variables.below(v));
    entry.element = joinWithoutCollecting<type>(manager, v, manager.zero, othersAbsent);
    // These types add v on top, so each older element is tagged anew from v, to count v among the
    // absent variables too.
    for (Variable older = 1; older < v; ++older) {
      variables[older].element = variables[older].element.tagged(v);
    }
    manager.clearCaches();
  }
}

// Only the OBDD types can take a variable anywhere but on top.
Variable addVariable(Manager& manager, const char* givenName, bool isVariable, Level obddLevel) {
  return orFatal(stderr, "Kuldo_Managed_FoaVariable: Out of memoy!\n", [&] {
    const std::string name = givenName ? givenName : manager.variableTable.generateName();
    // A clash with a formula is only reported; the variable is still added under that name.
    if (manager.formulaTable.find(name).found) {
      std::printf(
          "WARNING (Kuldo_Managed_FoaVariable): new variable/element %s has the same name as an existing "
          "formula!\n",
          name.c_str());
    }
    // The entry must exist before dispatch, because makeEdges looks it up by v. For the other
    // types the requested level is dropped and v goes to level 0.
    const Variable v = manager.variableTable.add(name, isObdd(manager.type) ? obddLevel : 0);
    dispatch(manager, "Kuldo_FoaVariable", [&]<Type type> { makeEdges<type>(manager, v, isVariable); });
    return v;
  });
}

Kuldo_Edge addVariableAt(Manager& manager, Level level, const char* operation) {
  const Variable v = addVariable(manager, nullptr, true, level);
  return (isObdd(manager.type) ? manager.variableTable[v].variable : notSupportedYet(operation)).handle();
}

Kuldo_Edge refuse(const char* warning) {
  std::fputs(warning, stderr);
  return nullptr;
}

// An unknown variable reads as an entry of nulls.
const KuldoVariable& entryOf(Kuldo_Manager handle, Variable v) {
  // Static because the function returns a reference to it, which has to outlive the call.
  static const KuldoVariable kUnknown;
  const KuldoVariableTable& variables = resolve(handle).variableTable;
  return variables.contains(v) ? variables[v] : kUnknown;
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

// A name already in the table gives the existing variable, and varelem then has no effect. A null
// name makes a new variable on each call. With an OBDD the new one goes just above the constant:
// from the order 1, 2, 0, level(0) is 2 and variable 3 gives 1, 2, 3, 0.
Kuldo_Variable Kuldo_Managed_FoaVariable(Kuldo_Manager handle, const char* name, Kuldo_Boolean varelem) {
  Manager& manager = resolve(handle);
  if (name && manager.variableTable.hasName(name)) return manager.variableTable.find(name);
  return addVariable(manager, name, varelem, manager.variableTable.level(0));
}

Kuldo_Variable Kuldo_Managed_AddVariableByName(Kuldo_Manager handle, const char* name) {
  return Kuldo_Managed_FoaVariable(handle, name, TRUE);
}

// Differs from adding by variable only in a ZBDD, where the stored formulae are not made free in
// the new element, which is thus absent from them. The constant one is extended in both cases.
Kuldo_Variable Kuldo_Managed_AddElementByName(Kuldo_Manager handle, const char* name) {
  return Kuldo_Managed_FoaVariable(handle, name, FALSE);
}

Kuldo_Edge Kuldo_Managed_AddVariableBelow(Kuldo_Manager handle, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  // The constant must keep the last level, so nothing may go below it.
  if (v == 0) return refuse("WARNING: variable cannot be added below constant variable\n");
  if (!manager.variableTable.contains(v)) {
    return refuse("WARNING: variable cannot be added below the non-existing node\n");
  }
  // The new variable takes the place after v and pushes the rest down: below 1 in the order 1, 2,
  // 0 gives 1, 3, 2, 0.
  return addVariableAt(manager, manager.variableTable.level(v) + 1, "Kuldo_AddVariableBelow:");
}

// Unlike the call for below, this takes v = 0, which puts the new variable at the bottom of the
// proper ones.
Kuldo_Edge Kuldo_Managed_AddVariableAbove(Kuldo_Manager handle, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  if (!manager.variableTable.contains(v)) {
    return refuse("WARNING: variable cannot be added above the non-existing node\n");
  }
  return addVariableAt(manager, manager.variableTable.level(v), "Kuldo_AddVariableAbove");
}

Kuldo_Variable Kuldo_Managed_VariableTableNum(Kuldo_Manager handle) {
  return resolve(handle).variableTable.num();
}

// 0 is the answer for a null or unknown name, but also the index of the constant variable, so the
// result alone does not tell them apart.
Kuldo_Variable Kuldo_Managed_GetVariable(Kuldo_Manager handle, const char* name) {
  return name ? resolve(handle).variableTable.find(name) : 0;
}

// "Lowest" means nearest the top here, at level 0. With no proper variables this is the constant,
// 0.
Kuldo_Variable Kuldo_Managed_GetLowestVariable(Kuldo_Manager handle) {
  return resolve(handle).variableTable.topmost();
}

// i counts from 1 at the top. In the order 3, 1, 2, 0, i = 2 gives 1, while i = 0 and i = 4 both
// give 0.
Kuldo_Variable Kuldo_Managed_GetIthVariable(Kuldo_Manager handle, unsigned int i) {
  const std::span<const Variable> order = resolve(handle).variableTable.order();
  return i >= 1 && i <= order.size() ? order[i - 1] : 0;
}

Kuldo_Variable Kuldo_Managed_GetPrevVariable(Kuldo_Manager handle, Kuldo_Variable v) {
  const Manager& manager = resolve(handle);
  const KuldoVariableTable& variables = manager.variableTable;
  if (!variables.contains(v)) return 0;
  if (v != variables.topmost()) return variables.atLevel(variables.level(v) - 1);
  // Above the topmost there is no variable, so the answer is an index not in use.
  // Kuldo_Managed_IsSmaller accepts such indices; in the types other than OBDD, num() is also the
  // index the next variable on top will get.
  return isObdd(manager.type) ? KuldoVariableTable::kCapacity : variables.num();
}

// The constant is its own successor, so a walk downwards ends at 0 and stays there.
Kuldo_Variable Kuldo_Managed_GetNextVariable(Kuldo_Manager handle, Kuldo_Variable v) {
  const KuldoVariableTable& variables = resolve(handle).variableTable;
  return variables.contains(v) ? variables.below(v) : 0;
}

Kuldo_Boolean Kuldo_Managed_IsSmaller(Kuldo_Manager handle, Kuldo_Variable fv, Kuldo_Variable gv) {
  const Manager& manager = resolve(handle);
  const KuldoVariableTable& variables = manager.variableTable;
  if (variables.contains(fv) && variables.contains(gv)) return variables.isAbove(fv, gv);
  // A variable that does not exist yet stands where it would be added.
  return fv != 0 && (gv == 0 || (isObdd(manager.type) ? fv < gv : fv > gv));
}

Kuldo_Boolean Kuldo_Managed_IsLowest(Kuldo_Manager handle, Kuldo_Variable v) {
  return v == resolve(handle).variableTable.topmost();
}

// "Highest" is the proper variable at the bottom, just above the constant; 0 counts as highest
// only while there are no proper variables.
Kuldo_Boolean Kuldo_Managed_IsHighest(Kuldo_Manager handle, Kuldo_Variable v) {
  const std::span<const Variable> order = resolve(handle).variableTable.order();
  return v == (order.empty() ? 0 : order.back());
}

Kuldo_Edge Kuldo_Managed_GetVariableEdge(Kuldo_Manager handle, Kuldo_Variable v) {
  return entryOf(handle, v).variable.handle();
}

Kuldo_Edge Kuldo_Managed_GetElementEdge(Kuldo_Manager handle, Kuldo_Variable v) {
  return entryOf(handle, v).element.handle();
}

// The pointer leads into the entry's own string, so renaming the variable makes it invalid.
const char* Kuldo_Managed_GetVariableName(Kuldo_Manager handle, Kuldo_Variable v) {
  const KuldoVariableTable& variables = resolve(handle).variableTable;
  return variables.contains(v) ? variables[v].name.c_str() : nullptr;
}

Kuldo_Edge Kuldo_Managed_GetTopVariableEdge(Kuldo_Manager handle, Kuldo_Edge f) {
  return Kuldo_Managed_GetVariableEdge(handle, Kuldo_GetTopVariable(f));
}

const char* Kuldo_Managed_GetTopVariableName(Kuldo_Manager handle, Kuldo_Edge f) {
  return Kuldo_Managed_GetVariableName(handle, Kuldo_GetTopVariable(f));
}

char Kuldo_Managed_GetTopVariableChar(Kuldo_Manager handle, Kuldo_Edge f) {
  // An unknown variable has an empty name, for which name[0] is the null character.
  return entryOf(handle, Kuldo_GetTopVariable(f)).name[0];
}

void Kuldo_Managed_ChangeVariableName(Kuldo_Manager handle, Kuldo_Variable v, const char* name) {
  KuldoVariableTable& variables = resolve(handle).variableTable;
  // The constant keeps its name "1"; a null name or an unknown index changes nothing either.
  if (name && variables.isProper(v)) guarded(__func__, [&] { variables.rename(v, name); });
}

// Gives every entry, the constant's included, the value that makeEdges starts with.
void Kuldo_Managed_ResetVariablesValue(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  for (KuldoVariable& entry : manager.variableTable.all()) entry.value = manager.zero;
}

void Kuldo_Managed_SetVariableValue(Kuldo_Manager handle, Kuldo_Variable v, Kuldo_Edge f) {
  KuldoVariableTable& variables = resolve(handle).variableTable;
  if (variables.contains(v)) variables[v].value = f;
}

Kuldo_Edge Kuldo_Managed_GetVariableValue(Kuldo_Manager handle, Kuldo_Variable v) {
  return entryOf(handle, v).value.handle();
}

// The pointer is stored as it is, and one already there is replaced without being freed.
void Kuldo_Managed_SetVariableData(Kuldo_Manager handle, Kuldo_Variable v, void* data) {
  KuldoVariableTable& variables = resolve(handle).variableTable;
  if (variables.contains(v)) variables[v].data = data;
}

void* Kuldo_Managed_GetVariableData(Kuldo_Manager handle, Kuldo_Variable v) {
  return entryOf(handle, v).data;
}

void Kuldo_Managed_ClearVariablesData(Kuldo_Manager handle) {
  for (KuldoVariable& entry : resolve(handle).variableTable.all()) {
    // The data goes to free(), so each pointer must come from malloc or its kin, and no two
    // variables may hold the same block. The field is nulled as well, so calling this again does
    // no harm.
    std::free(std::exchange(entry.data, nullptr));
  }
}
