// The cores that change a function at one variable only.
#pragma once

#include "kuldoBoolean.h"

namespace zel::kuldo {

// Rebuilds f down to v, and there replaces the two cofactors by what `change` makes of them, which must keep
// a false pair false. `variant` tells apart the forms of one operation in the cache.
template <Type type, class Change>
Edge changeAt(Manager& manager, KuldoOp3Cache& cache, Operation operation, bool variant, Edge f, Variable v,
              const Change& change) {
  // A false pair stays false, so zero needs no walk. The terminal one does: KuldoManagedVarSubset
  // with value true turns it into the pair zero, one at v.
  if (f == manager.zero) return f;
  const KuldoVariableTable& variables = manager.variableTable;
  // The variable enters the key as its node, because dropping entries follows all three words of
  // this cache as edges, and a plain number would be read as an address. The flip keeps
  // restricting to 0 and to 1 apart.
  return manager.cached(cache, keyOf(operation, f, Edge(variables[v].ownNode).flippedIf(variant)), [&] {
    // If f starts below v, x is v and f is split there all the same, so the recursion never goes
    // past v.
    const Variable x = variables.higher(top<type>(f), v);
    Cofactors halves = split<type>(manager, f, x);
    if (x == v) {
      halves = change(halves);
    } else {
      halves.low = changeAt<type>(manager, cache, operation, variant, halves.low, v, change);
      halves.high = changeAt<type>(manager, cache, operation, variant, halves.high, v, change);
    }
    return join<type>(manager, x, halves.low, halves.high);
  });
}

// Equal halves make the result independent of v. They must still be joined, since a ZBDD may need
// a node at v to say so.
inline Cofactors bothHalves(Edge f) { return {f, f}; }

template <Type type>
Edge KuldoManagedRestrict(Manager& manager, Edge f, Variable v, bool value) {
  return changeAt<type>(manager, manager.rcCache, Operation::Restrict, value, f, v,
                        [&](Cofactors halves) { return bothHalves(value ? halves.high : halves.low); });
}

template <Type type>
Edge KuldoManagedE(Manager& manager, Edge f, Variable v) {
  return changeAt<type>(manager, manager.eaCache, Operation::Exists, false, f, v, [&](Cofactors halves) {
    return bothHalves(KuldoManagedOr<type>(manager, halves.low, halves.high));
  });
}

template <Type type>
Edge KuldoManagedA(Manager& manager, Edge f, Variable v) {
  return changeAt<type>(manager, manager.eaCache, Operation::ForAll, false, f, v, [&](Cofactors halves) {
    return bothHalves(KuldoManagedAnd<type>(manager, halves.low, halves.high));
  });
}

template <Type type>
Edge KuldoManagedChange(Manager& manager, Edge f, Variable v) {
  return changeAt<type>(manager, manager.rcCache, Operation::Change, false, f, v, [](Cofactors halves) {
    return Cofactors{halves.high, halves.low};
  });
}

// The other half becomes false instead of a copy, so the result is f and v, or f and not v.
template <Type type>
Edge KuldoManagedVarSubset(Manager& manager, Edge f, Variable v, bool value) {
  return changeAt<type>(manager, manager.opCache, Operation::VarSubset, value, f, v, [&](Cofactors halves) {
    return value ? Cofactors{manager.zero, halves.high} : Cofactors{halves.low, manager.zero};
  });
}

// In terms of sets, v is taken out of each: {v, a} and {b} become {a} and {b}, all in the low
// half.
template <Type type>
Edge KuldoManagedElementAbstract(Manager& manager, Edge f, Variable v) {
  return changeAt<type>(
      manager, manager.eaCache, Operation::ElementAbstract, false, f, v, [&](Cofactors halves) {
        return Cofactors{KuldoManagedOr<type>(manager, halves.low, halves.high), manager.zero};
      });
}

// Both restrictions are free of v, so g may itself depend on v. It may also start above v, which
// is why this takes an ITE and not a join.
template <Type type>
Edge KuldoManagedCompose(Manager& manager, Edge f, Edge g, Variable v) {
  const Edge low = KuldoManagedRestrict<type>(manager, f, v, false);
  return KuldoManagedITE<type>(manager, g, KuldoManagedRestrict<type>(manager, f, v, true), low);
}

// A cube is read along its then-successors. This drops its variables above v.
inline Edge cubeFrom(const Manager& manager, Edge cube, Variable v) {
  while (manager.variableTable.isAbove(cube->v, v)) cube = cube->t;
  // This is a tail of the cube itself, and it starts at v only if the cube contains v.
  return cube;
}

}  // namespace zel::kuldo
