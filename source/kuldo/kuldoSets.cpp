// Functions as sets of combinations.
#include <map>
#include <tuple>

#include "kuldoCofactor.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// With a cube that names no variable this is the plain product, in every type.
template <Type type>
Edge KuldoManagedSelectiveProduct(Manager& manager, Edge f, Edge g, Edge cube) {
  // A product needs one combination from each side, so an empty side leaves nothing.
  if (f == manager.zero || g == manager.zero) return manager.zero;
  // In a ZBDD the terminal holds just the empty combination, which adds nothing to f. In the other
  // types it is not neutral, so only the terminal with itself is settled here.
  if (g == manager.terminal && (isZbdd(type) || f == g)) return f;
  const Variable v = top<type>(manager, f, g);
  cube = cubeFrom(manager, cube, v);
  // Only without a cube are the operands interchangeable. While a selected variable is left,
  // combinations that take it from g alone are dropped, so neither returning g nor swapping would
  // be right.
  if (cube.isTerminal()) {
    if (isZbdd(type) && f == manager.terminal) return g;
    if (g < f) std::swap(f, g);
  }

  return manager.cached(manager.rcCache, keyOf(Operation::Product, f, g, cube), [&] {
    const auto [f0, f1] = split<type>(manager, f, v);
    const auto [g0, g1] = split<type>(manager, g, v);
    const bool inCube = cube->v == v;
    // Being in the cube is not enough to be selected: the cube's else side at v must also be
    // empty.
    const bool selected = inCube && split<type>(manager, cube, v).low == manager.zero;
    const auto product = [&](Edge left, Edge right) {
      return KuldoManagedSelectiveProduct<type>(manager, left, right, inCube ? cube->t : cube);
    };
    // A selected variable may not come from g alone, and any other of the cube not from both.
    const Edge low = product(f0, g0);
    // Taking v from f alone is allowed in every case. If f and g both hold just {v}, this part and
    // the next are empty and only the product of f1 and g1 yields {v}, which is left out when v is
    // in the cube unselected.
    Edge high = product(f1, g0);
    if (!selected) high = KuldoManagedOr<type>(manager, high, product(f0, g1));
    if (selected || !inCube) high = KuldoManagedOr<type>(manager, high, product(f1, g1));
    return join<type>(manager, v, low, high);
  });
}

template <Type type>
Edge KuldoManagedProduct(Manager& manager, Edge f, Edge g) {
  // The terminal serves as the cube that names no variable.
  return KuldoManagedSelectiveProduct<type>(manager, f, g, manager.terminal);
}

// The combinations of f that contain one of g (Supset), or are contained in one (Subset).
template <Type type, Operation relation>
Edge related(Manager& manager, Edge f, Edge g) {
  // These two tests also end the recursion, since of two constants either one is zero or both are
  // equal.
  if (f == manager.zero || g == manager.zero) return manager.zero;
  if (f == g) return f;
  // The null edge means that there is no answer for this type. Callers inside this file that rely
  // on Subset must be ZBDD only.
  if (relation == Operation::Subset && !isZbdd(type)) return {};
  // The relation is not symmetric, so the operands keep their order in the key.
  return manager.cached(manager.rcCache, keyOf(relation, f, g), [&] {
    const Variable v = top<type>(manager, f, g);
    const auto [f0, f1] = split<type>(manager, f, v);
    const auto [g0, g1] = split<type>(manager, g, v);
    Edge low = related<type, relation>(manager, f0, g0);
    Edge high = related<type, relation>(manager, f1, g1);
    // A combination with v may contain one without it, but not the reverse, so Supset adds f1
    // against g0 and Subset adds f0 against g1. For Supset with f = {{a, b}} and g = {{b}}, f1
    // against g1 gives nothing at a, f1 against g0 gives {b}, and the join restores {a, b}.
    if constexpr (relation == Operation::Supset) {
      high = KuldoManagedOr<type>(manager, high, related<type, relation>(manager, f1, g0));
    } else {
      low = KuldoManagedOr<type>(manager, low, related<type, relation>(manager, f0, g1));
    }
    return join<type>(manager, v, low, high);
  });
}

template <Type type>
Edge KuldoManagedSupset(Manager& manager, Edge f, Edge g) {
  return related<type, Operation::Supset>(manager, f, g);
}

template <Type type>
Edge KuldoManagedSubset(Manager& manager, Edge f, Edge g) {
  return related<type, Operation::Subset>(manager, f, g);
}

// Keeps the combinations that are contained in no other one of f. For {{a}, {b}, {a, b}} with a on
// top, the then side shrinks from {{}, {b}} to {{b}}, which covers the {b} on the else side, so
// {{a, b}} remains.
template <Type type>
Edge KuldoManagedStretch(Manager& manager, Edge f) {
  if (f.isTerminal()) return f;
  return manager.cached(manager.rcCache, keyOf(Operation::Stretch, f), [&] {
    const auto [f0, f1] = split<type>(manager, f, f->v);
    const Edge low = KuldoManagedStretch<type>(manager, f0);
    const Edge high = KuldoManagedStretch<type>(manager, f1);
    // Only the else side can lose combinations here: one that contains v is never part of one that
    // lacks it.
    const Edge covered = KuldoManagedSubset<type>(manager, low, high);
    return join<type>(manager, f->v, KuldoManagedGt<type>(manager, low, covered), high);
  });
}

using PermitsymResults = std::map<std::tuple<Edge, Variable, unsigned>, Edge>;

// The combinations of f with at most n of the variables from v down.
template <Type type>
Edge KuldoManagedPermitsym(Manager& manager, Edge f, Variable v, unsigned n, PermitsymResults& results) {
  const KuldoVariableTable& variables = manager.variableTable;
  // Variables skipped in a ZBDD are absent and use up none of the bound, so the walk jumps to the
  // node. In the other types they are free and must be stepped through one by one.
  if (isZbdd(type)) v = f->v;
  // With no more than n variables left the bound cannot be exceeded, and this also stops the walk
  // at the terminal.
  if (f == manager.zero || variables.run(v, 0).size() <= n) return f;
  // The reference is held while the recursion adds entries. This relies on std::map, which leaves
  // references to its elements valid on insertion. A null edge marks a result not yet known.
  Edge& known = results[{f, v, n}];
  if (known) return known;
  const auto [f0, f1] = split<type>(manager, f, v);
  const Edge low = KuldoManagedPermitsym<type>(manager, f0, variables.below(v), n, results);
  // With the bound used up, v may not be taken at all; the test also keeps n - 1 from wrapping
  // round.
  const Edge high =
      n == 0 ? manager.zero : KuldoManagedPermitsym<type>(manager, f1, variables.below(v), n - 1, results);
  return known = join<type>(manager, v, low, high);
}

// Picks one combination, leaving out a variable whenever something remains without it. For {{a},
// {b}} with a on top, the else side holds {b}, so a is left out and {b} is the result.
template <Type type>
Edge KuldoManagedExtractMinterm(Manager& manager, Edge f) {
  if (f.isTerminal()) return f;
  const auto [f0, f1] = split<type>(manager, f, f->v);
  if (f0 != manager.zero) return KuldoManagedExtractMinterm<type>(manager, f0);
  return join<type>(manager, f->v, f0, KuldoManagedExtractMinterm<type>(manager, f1));
}

template <class Core>
Kuldo_Edge operateOnZbdds(Manager& manager, const char* operation, std::initializer_list<Edge> operands,
                          Core core) {
  return operate(manager, operation, operands, [&]<Type type> {
    if constexpr (isZbdd(type)) {
      // Being in a constexpr branch, the core is instantiated for the ZBDD types only.
      return core.template operator()<type>();
    } else {
      return notSupportedYet(operation);
    }
  });
}

template <class Core>
Kuldo_Edge operateOnUntagged(Manager& manager, const char* operation, std::initializer_list<Edge> operands,
                             Core core) {
  // Tested at run time, so the core must still compile for the tagged type although it does not
  // run there.
  if (manager.type == Type::Tzbdd) return unsupportedType(operation).handle();
  return operate(manager, operation, operands, core);
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_Change(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  return operateAt(manager, "Kuldo_Change", v, {f},
                   [&]<Type type> { return KuldoManagedChange<type>(manager, f, v); });
}

Kuldo_Edge Kuldo_Managed_VarSubset(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Variable v,
                                   Kuldo_Boolean value) {
  Manager& manager = resolve(handle);
  return operateAt(manager, "Kuldo_VarSubset", v, {f},
                   [&]<Type type> { return KuldoManagedVarSubset<type>(manager, f, v, value); });
}

Kuldo_Edge Kuldo_Managed_ElementAbstract(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  // operateOnZbdds receives no variable, so v is checked here, and an improper one gives null
  // before the type is looked at.
  if (!manager.variableTable.isProper(v)) return nullptr;
  return operateOnZbdds(manager, "Kuldo_ElementAbstract", {f},
                        [&]<Type type> { return KuldoManagedElementAbstract<type>(manager, f, v); });
}

Kuldo_Edge Kuldo_Managed_Product(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Product", {f, g},
                 [&]<Type type> { return KuldoManagedProduct<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_SelectiveProduct(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g, Kuldo_Edge cube) {
  Manager& manager = resolve(handle);
  return operateOnZbdds(manager, "Kuldo_SelectiveProduct", {f, g, cube},
                        [&]<Type type> { return KuldoManagedSelectiveProduct<type>(manager, f, g, cube); });
}

Kuldo_Edge Kuldo_Managed_Supset(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operateOnUntagged(manager, "Kuldo_Supset", {f, g},
                           [&]<Type type> { return KuldoManagedSupset<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_Subset(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operateOnUntagged(manager, "Kuldo_Subset", {f, g},
                           [&]<Type type> { return KuldoManagedSubset<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_Permitsym(Kuldo_Manager handle, Kuldo_Edge f, int n) {
  Manager& manager = resolve(handle);
  const auto core = [&]<Type type> {
    // A negative bound is never reached.
    PermitsymResults results;
    return KuldoManagedPermitsym<type>(manager, f, manager.variableTable.topmost(), static_cast<unsigned>(n),
                                       results);
  };
  // The tagged type is admitted for the bound 0 only. A bound of -1 turns into the largest
  // unsigned value, so the first size test returns f unchanged.
  return n == 0 ? operate(manager, "Kuldo_Permitsym", {f}, core)
                : operateOnUntagged(manager, "Kuldo_Permitsym", {f}, core);
}

Kuldo_Edge Kuldo_Managed_Stretch(Kuldo_Manager handle, Kuldo_Edge f) {
  Manager& manager = resolve(handle);
  return operateOnZbdds(manager, "Kuldo_Stretch", {f},
                        [&]<Type type> { return KuldoManagedStretch<type>(manager, f); });
}

Kuldo_Edge Kuldo_Managed_ExtractMinterm(Kuldo_Manager handle, Kuldo_Edge /*support*/, Kuldo_Edge f) {
  Manager& manager = resolve(handle);
  // The operation runs before the test for zero, so a type that is refused goes through
  // notSupportedYet even when f is zero.
  Kuldo_Edge result = operateOnZbdds(manager, "Kuldo_ExtractMinterm", {f},
                                     [&]<Type type> { return KuldoManagedExtractMinterm<type>(manager, f); });
  // Even the types that refuse know this answer.
  return f == manager.zero ? f : result;
}
