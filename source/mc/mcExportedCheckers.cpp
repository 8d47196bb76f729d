// The exported checkers: each lays out its operands and checks the operator of its name.
#include <zel/mc.h>

#include <cstdio>

#include "mcCheckers.h"
#include "mcContext.h"

using namespace zel;
using namespace zel::mc;
using enum Operator;

namespace {

// The initial state is given as false, so the state space is just the sources and targets of the
// relation, or every state when the relation is false. A null tau suits the operators that do not
// tell "TAU" apart.
Graph graphOf(Bdd_Edge relation, Bdd_Edge tau = bdd_termNull) { return {relation, tau, bdd_termFalse}; }

// For the operators that tell "TAU" from the other actions, which a relation with moves does not say.
Bdd_Edge checkWithTau(const char* operation, Operator op, Bdd_Edge relation, const Operands& operands) {
  // A relation without moves has no action to tell apart, so false serves as tau and the check
  // works even before a model has been checked.
  if (isFalse(relation)) return check(op, graphOf(relation, bdd_termFalse), operands);
  if (McTau.alive()) return check(op, graphOf(relation, McTau), operands);
  std::printf("\nError: %s needs a model to have been checked first!\n", operation);
  // The caller gets null here, not false: false would be a valid verdict, namely that the formula
  // holds in no state.
  return bdd_termNull;
}

// Evaluates the two parts of EEW or AAU for the host.
void checkParts(Operator first, Operator second, Bdd_Edge relation, const Operands& operands,
                Bdd_Edge* firstPart, Bdd_Edge* secondPart) {
  // Both parts are checked on one graph, so the sets it derives for the first are at hand for the
  // second.
  const Graph graph = graphOf(relation);
  // The first result has to be held while the second check builds its own diagrams. The host's
  // variables are written only after both checks are done.
  const Held kept = check(first, graph, operands);
  *secondPart = check(second, graph, operands);
  *firstPart = kept;
}

}  // namespace

Bdd_Edge Mc_CheckEEU(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2) {
  return check(kEEU, graphOf(D), {a1, s1, a2, s2});
}

Bdd_Edge Mc_CheckAAW(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2) {
  return check(kAAW, graphOf(D), {a1, s1, a2, s2});
}

// The result is the union of the EEU and EEG parts, which the host also gets separately. Both
// pointers are written and read back, so neither may be null.
Bdd_Edge Mc_CheckEEW(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge* EEUfun,
                     Bdd_Edge* EEGfun) {
  checkParts(kEEU, kEEG, D, {a1, s1, a2, s2}, EEUfun, EEGfun);
  return *EEUfun | *EEGfun;
}

// Dual to EEW: a state must satisfy both parts, so the results are intersected. Again neither
// pointer may be null.
Bdd_Edge Mc_CheckAAU(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge* AAWfun,
                     Bdd_Edge* AAFfun) {
  checkParts(kAAW, kAAF, D, {a1, s1, a2, s2}, AAWfun, AAFfun);
  return *AAWfun & *AAFfun;
}

// The operands are laid out as first action set, first state set, second action set, second state
// set. The X and F operators use the second pair and leave the first empty, while the G operators
// below do the reverse.
Bdd_Edge Mc_CheckEEX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return check(kEEX, graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckAAX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return check(kAAX, graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckEEF(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return check(kEEF, graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckAAF(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return check(kAAF, graphOf(D), {{}, {}, a, s}); }
Bdd_Edge Mc_CheckEEG(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return check(kEEG, graphOf(D), {a, s, {}, {}}); }
Bdd_Edge Mc_CheckAAG(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) { return check(kAAG, graphOf(D), {a, s, {}, {}}); }

Bdd_Edge Mc_CheckEF(Bdd_Edge D, Bdd_Edge s) { return check(kEF, graphOf(D), {{}, {}, {}, s}); }
Bdd_Edge Mc_CheckAF(Bdd_Edge D, Bdd_Edge s) { return check(kAF, graphOf(D), {{}, {}, {}, s}); }
Bdd_Edge Mc_CheckEG(Bdd_Edge D, Bdd_Edge s) { return check(kEG, graphOf(D), {{}, s, {}, {}}); }
Bdd_Edge Mc_CheckAG(Bdd_Edge D, Bdd_Edge s) { return check(kAG, graphOf(D), {{}, s, {}, {}}); }

// The host passes s1 before a1, but the layout wants the action set first, so the two change
// places here.
Bdd_Edge Mc_CheckEU(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2) {
  return checkWithTau(__func__, kEU, D, {a1, s1, a2, s2});
}

Bdd_Edge Mc_CheckAU(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2) {
  return checkWithTau(__func__, kAU, D, {a1, s1, a2, s2});
}

Bdd_Edge Mc_CheckEX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) {
  return checkWithTau(__func__, kEX, D, {{}, {}, a, s});
}

Bdd_Edge Mc_CheckAX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) {
  return checkWithTau(__func__, kAX, D, {{}, {}, a, s});
}

Bdd_Edge Mc_CheckHME(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a, Bdd_Edge s2) {
  return checkWithTau(__func__, kHME, D, {{}, s1, a, s2});
}

Bdd_Edge Mc_CheckHMA(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s) {
  return checkWithTau(__func__, kHMA, D, {{}, {}, a, s});
}
