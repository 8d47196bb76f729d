// Restriction, quantification and the support.
#include "kuldoCofactor.h"
#include "kuldoCount.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// Conjoins f and g and quantifies the cube's variables out in the same recursion, so the full
// conjunction need not be built first. In an OBDD with f = x, g = y and the cube x, the low half
// is zero and the high half is y, and their disjunction y is the result.
template <Type type>
Edge KuldoManagedAndAbstract(Manager& manager, Edge f, Edge g, Edge cube) {
  // A conjunction that one operand decides goes on as that operand with itself.
  if (const Edge conjunction = shortcut<type, Operation::And>(manager, f, g)) f = g = conjunction;
  // Quantification adds nothing to an empty conjunction, whatever the cube still holds.
  if (f == manager.zero) return f;
  // Conjunction is symmetric, so a fixed operand order lets (f, g) and (g, f) share one cache
  // entry.
  if (g < f) std::swap(f, g);

  // Quantifying a variable that both operands skip makes it free in a ZBDD, and changes nothing elsewhere.
  Variable v = top<type>(manager, f, g);
  if constexpr (isZbdd(type)) v = manager.variableTable.higher(cube->v, v);
  // From here on the cube holds nothing above v. Once it is used up, a plain conjunction finishes
  // the work.
  cube = cubeFrom(manager, cube, v);
  if (cube.isTerminal()) return KuldoManagedAnd<type>(manager, f, g);

  return manager.cached(manager.eaCache, keyOf(Operation::AndAbstract, f, g, cube), [&] {
    const auto [f0, f1] = split<type>(manager, f, v);
    const auto [g0, g1] = split<type>(manager, g, v);
    // A cube variable is spent at its own level, so the halves get only what follows it on the
    // then side.
    const Edge rest = cube->v == v ? cube->t : cube;
    const Edge low = KuldoManagedAndAbstract<type>(manager, f0, g0, rest);
    if (cube->v != v) {
      return join<type>(manager, v, low, KuldoManagedAndAbstract<type>(manager, f1, g1, rest));
    }

    // `low` has none of the cube's variables, so an operand equal to it bounds the other half.
    const bool decided = low == manager.one || low == f1 || low == g1;
    // If low equals f1, the high half can hold only where f1 does, so the disjunction is low
    // itself and the second recursion is saved.
    const Edge either =
        decided ? low
                : KuldoManagedOr<type>(manager, low, KuldoManagedAndAbstract<type>(manager, f1, g1, rest));
    // The result no longer depends on v. A ZBDD still needs v joined in, because a variable
    // skipped there counts as absent, not as free.
    return join<type>(manager, v, either, either);
  });
}

template <Type type>
Edge KuldoManagedExistAbstract(Manager& manager, Edge f, Edge cube) {
  // f conjoined with itself is f, so this uses the recursion and cache entries of the combined
  // operation.
  return KuldoManagedAndAbstract<type>(manager, f, f, cube);
}

template <Type type>
Edge KuldoManagedUnivAbstract(Manager& manager, Edge f, Edge cube) {
  // A function holds for both values of a variable exactly when its complement holds for neither,
  // hence the two complements around the existential form.
  return KuldoManagedNot<type>(
      manager, KuldoManagedExistAbstract<type>(manager, KuldoManagedNot<type>(manager, f), cube));
}

template <Type type>
Edge KuldoManagedSupport(Manager& manager, Edge f) {
  const std::vector<Variable> dependent = dependentVariables(manager, f);
  // A function that depends on nothing gives zero here, not the empty cube.
  if (dependent.empty()) return manager.zero;
  Edge cube = manager.terminal;
  // The list is walked backwards so that each variable is put on top of the cube built so far. For
  // a above b, the first step gives b and the second gives a and b.
  for (auto v = dependent.rbegin(); v != dependent.rend(); ++v) {
    cube = join<type>(manager, *v, manager.zero, cube);
  }
  return cube;
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_Restrict(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Variable v, Kuldo_Boolean value) {
  Manager& manager = resolve(handle);
  return operateAt(manager, "Kuldo_Restrict", v, {f},
                   [&]<Type type> { return KuldoManagedRestrict<type>(manager, f, v, value); });
}

Kuldo_Edge Kuldo_Managed_E(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  return operateAt(manager, "Kuldo_E", v, {f}, [&]<Type type> { return KuldoManagedE<type>(manager, f, v); });
}

Kuldo_Edge Kuldo_Managed_A(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  return operateAt(manager, "Kuldo_A", v, {f}, [&]<Type type> { return KuldoManagedA<type>(manager, f, v); });
}

// The cube is a conjunction of the variables to quantify, in the form that Kuldo_Managed_Support
// builds; the recursion follows its then edges.
Kuldo_Edge Kuldo_Managed_ExistAbstract(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge cube) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_ExistAbstract", {f, cube},
                 [&]<Type type> { return KuldoManagedExistAbstract<type>(manager, f, cube); });
}

Kuldo_Edge Kuldo_Managed_UnivAbstract(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge cube) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_UnivAbstract", {f, cube},
                 [&]<Type type> { return KuldoManagedUnivAbstract<type>(manager, f, cube); });
}

Kuldo_Edge Kuldo_Managed_AndAbstract(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g, Kuldo_Edge cube) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_AndAbstract", {f, g, cube},
                 [&]<Type type> { return KuldoManagedAndAbstract<type>(manager, f, g, cube); });
}

Kuldo_Edge Kuldo_Managed_Support(Kuldo_Manager handle, Kuldo_Edge f) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Support", {f},
                 [&]<Type type> { return KuldoManagedSupport<type>(manager, f); });
}

Kuldo_Boolean Kuldo_Managed_IsVariableDependent(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Variable v) {
  const Manager& manager = resolve(handle);
  return manager.zero == (isObdd(manager.type) ? Kuldo_Managed_A(handle, f, v)
                                               : notSupportedYet("Kuldo_IsVariableDependent"));
}
