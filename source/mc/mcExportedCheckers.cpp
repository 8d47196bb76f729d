// The exported checkers: each lays out its operands and calls the checker of the same name.
#include <zel/mc.h>

#include <cstdio>

#include "mcCheckers.h"
#include "mcContext.h"

using namespace zel;
using namespace zel::mc;

namespace {

Graph graphOf(Bdd_Edge relation, Bdd_Edge tau = bdd_termNull) { return {relation, tau, bdd_termFalse}; }

// For the operators that tell "TAU" from the other actions, which a relation alone does not.
Bdd_Edge checkWithTau(const char* operation, Checker checker, Bdd_Edge relation, const Operands& operands) {
  if (McTau.alive()) return checker(graphOf(relation, McTau), operands);
  std::printf("\nError: %s needs a model to have been checked first!\n", operation);
  return bdd_termNull;
}

// Evaluates the two parts of EEW or AAU for the host.
void checkParts(Checker first, Checker second, Bdd_Edge relation, const Operands& operands,
                Bdd_Edge* firstPart, Bdd_Edge* secondPart) {
  const Graph graph = graphOf(relation);
  const Held kept = first(graph, operands);
  *secondPart = second(graph, operands);
  *firstPart = kept;
}

}  // namespace

Bdd_Edge Mc_CheckEEU(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2) {
  return checkEEU(graphOf(D), {a1, s1, a2, s2});
}

Bdd_Edge Mc_CheckAAW(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2) {
  return checkAAW(graphOf(D), {a1, s1, a2, s2});
}

Bdd_Edge Mc_CheckEEW(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge* EEUfun,
                     Bdd_Edge* EEGfun) {
  checkParts(checkEEU, checkEEG, D, {a1, s1, a2, s2}, EEUfun, EEGfun);
  return *EEUfun | *EEGfun;
}

Bdd_Edge Mc_CheckAAU(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge* AAWfun,
                     Bdd_Edge* AAFfun) {
  checkParts(checkAAW, checkAAF, D, {a1, s1, a2, s2}, AAWfun, AAFfun);
  return *AAWfun & *AAFfun;
}

Bdd_Edge Mc_CheckEEX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return checkEEX(graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckAAX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return checkAAX(graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckEEF(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return checkEEF(graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckAAF(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return checkAAF(graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckEEG(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return checkEEG(graphOf(D), {a, s, {}, {}}); }
Bdd_Edge Mc_CheckAAG(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return checkAAG(graphOf(D), {a, s, {}, {}}); }

Bdd_Edge Mc_CheckEF(Bdd_Edge D, Bdd_Edge s) { return checkEF(graphOf(D), {{}, {}, {}, s}); }
Bdd_Edge Mc_CheckAF(Bdd_Edge D, Bdd_Edge s) { return checkAF(graphOf(D), {{}, {}, {}, s}); }
Bdd_Edge Mc_CheckEG(Bdd_Edge D, Bdd_Edge s) { return checkEG(graphOf(D), {{}, s, {}, {}}); }
Bdd_Edge Mc_CheckAG(Bdd_Edge D, Bdd_Edge s) { return checkAG(graphOf(D), {{}, s, {}, {}}); }

Bdd_Edge Mc_CheckEU(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2) {
  return checkWithTau(__func__, checkEU, D, {a1, s1, a2, s2});
}

Bdd_Edge Mc_CheckAU(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2) {
  return checkWithTau(__func__, checkAU, D, {a1, s1, a2, s2});
}

Bdd_Edge Mc_CheckEX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) {
  return checkWithTau(__func__, checkEX, D, {{}, {}, a, s});
}

Bdd_Edge Mc_CheckAX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) {
  return checkWithTau(__func__, checkAX, D, {{}, {}, a, s});
}

Bdd_Edge Mc_CheckHME(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a, Bdd_Edge s2) {
  return checkWithTau(__func__, checkHME, D, {{}, s1, a, s2});
}

Bdd_Edge Mc_CheckHMA(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) {
  return checkWithTau(__func__, checkHMA, D, {{}, {}, a, s});
}
