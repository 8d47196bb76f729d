// Cubes: the code of a number, and one path of a function.
#include "bddInt.h"

using namespace zel;
using namespace zel::bdd;

// Chooses bits greedily from index i down to min, so weights must rise with the index. With
// weights 1, 2, 4 and n = 5, 4 fits, 2 exceeds the remaining 1, and 1 fits: 101.
Bdd_Edge Bdd_EncodeMinterm(const Bdd_Variable* tabVar, int n, int i, int min) {
  if (i < min) return bdd_termTrue;
  const auto weight = static_cast<int>(Bdd_GetVariableWeight(tabVar[i]));
  if (weight > n) return Bdd_VarITE(tabVar[i], bdd_termFalse, Bdd_EncodeMinterm(tabVar, n, i - 1, min));
  return Bdd_VarITE(tabVar[i], Bdd_EncodeMinterm(tabVar, n - weight, i - 1, min), bdd_termFalse);
}

Bdd_Edge Bdd_ExtractBranch(Bdd_Edge f) {
  if (isNull(f) || isConstant(f)) return f;
  const Bdd_Variable v = BddGetTopVariable(f);
  // Takes the then branch only when the else branch is false, so the path ends at true.
  if (isFalse(elseOf(f))) return Bdd_VarITE(v, Bdd_ExtractBranch(thenOf(f)), bdd_termFalse);
  return Bdd_VarITE(v, bdd_termFalse, Bdd_ExtractBranch(elseOf(f)));
}
