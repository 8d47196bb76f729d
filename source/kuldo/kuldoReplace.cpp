// Renaming variables, and putting a function in the place of one.
#include "kuldoCofactor.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// The variable that v's value names; v itself when it names none.
Variable targetOf(const Manager& manager, Variable v) {
  const KuldoVariableTable& variables = manager.variableTable;
  const Edge value = variables[v].value;
  // A missing or constant value names no variable, so v keeps its place.
  if (!value || value.isTerminal()) return v;
  if (isZbdd(manager.type)) {
    // Every variable's edge starts at the topmost variable there.
    for (const Variable w : variables.order()) {
      if (variables[w].variable == value) return w;
    }
  }
  // Outside ZBDDs the top node of the value tells the variable. A ZBDD value that is no variable's
  // own edge also ends here.
  return value->v;
}

// A null keyword gets a number that is never used again.
Word keyNumberOf(KuldoKeywordCache& cache, const char* keyword) {
  // Numbers start from an increment, which leaves 0 free to mark a keyword just entered in the map
  // below.
  if (!keyword) return ++cache.keyNum;
  return orFatal(stderr, "Kuldo_Managed_ReplaceByKeyword: Out of memoy!\n", [&] {
    Word& number = cache.keywords[keyword];
    if (number == 0) number = ++cache.keyNum;
    return number;
  });
}

// Replaces in one pass, so variables can trade places: with x and y exchanged, x and not y becomes
// y and not x. The cache key holds the keyword's number but not the variables' values.
template <Type type>
Edge KuldoManagedReplaceByKeyword(Manager& manager, Edge f, Word keyNum) {
  const Variable v = top<type>(f);
  if (v == 0) return f;
  // Renaming commutes with complement, so f and its complement share the entry of the regular
  // edge, and the mark is put back at the end.
  const Edge result = manager.cached(manager.replaceCache, {f.regular().word(), keyNum}, [&] {
    const auto [f0, f1] = split<type>(manager, f.regular(), v);
    const Edge low = KuldoManagedReplaceByKeyword<type>(manager, f0, keyNum);
    const Edge high = KuldoManagedReplaceByKeyword<type>(manager, f1, keyNum);
    // The target may stand above or below the variables in low and high, so the halves are
    // combined by a choice on it instead of a join at v.
    return choose<type>(manager, targetOf(manager, v), low, high);
  });
  return result.flippedIf(f.marked());
}

// Works through the variables by number, so a later step also acts on what an earlier one put in.
template <Type type>
Edge replaceOneByOne(Manager& manager, Edge f) {
  for (Variable v = 1; v < manager.variableTable.num(); ++v) {
    const Variable target = targetOf(manager, v);
    if (target != v) f = KuldoManagedCompose<type>(manager, f, manager.variableTable[target].variable, v);
  }
  return f;
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_ReplaceByKeyword(Kuldo_Manager handle, Kuldo_Edge f, const char* keyword) {
  Manager& manager = resolve(handle);
  // Constants contain no variable, so they are answered before a keyword number is drawn.
  if (f == manager.zero || f == manager.one) return f;
  return operate(manager, "Kuldo_ReplaceByKeyword", {f}, [&]<Type type> {
    if constexpr (isZbdd(type)) {
      // The keyword plays no part for ZBDDs, as this way does not use the replace cache here.
      return replaceOneByOne<type>(manager, f);
    } else {
      return KuldoManagedReplaceByKeyword<type>(manager, f, keyNumberOf(manager.replaceCache, keyword));
    }
  });
}

Kuldo_Edge Kuldo_Managed_Compose(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  return operateAt(manager, "Kuldo_Compose", v, {f, g},
                   [&]<Type type> { return KuldoManagedCompose<type>(manager, f, g, v); });
}
