#include "mcCheckers.h"

namespace zel::mc {
namespace {

Bdd_Edge firstSteps(const Operands& x) { return x.act1 & x.form1; }
Bdd_Edge lastSteps(const Operands& x) { return x.act2 & x.form2; }

Operands along(Bdd_Edge actions, Bdd_Edge states) { return {actions, states, {}, {}}; }
Operands into(Bdd_Edge actions, Bdd_Edge states) { return {{}, {}, actions, states}; }

Bdd_Edge allBut(const Graph& graph, Bdd_Edge violating) { return graph.stateSpace() & ~violating; }

Bdd_Edge checkUntil(Checker until, const Graph& graph, const Operands& x) {
  const UntilActions actions(graph.tau(), x.act1, x.act2);
  const Bdd_Edge byPath = until(graph, {actions.way, x.form1, actions.last, x.form2}) & x.form1;
  return isNull(x.act2) ? byPath | x.form2 : byPath;
}

}  // namespace

Bdd_Edge checkEEX(const Graph& graph, const Operands& x) { return graph.statesWith(lastSteps(x)); }

Bdd_Edge checkAAX(const Graph& graph, const Operands& x) {
  return allBut(graph, graph.statesWith(~lastSteps(x)));
}

Bdd_Edge checkEEU(const Graph& graph, const Operands& x) {
  return canReach(graph, firstSteps(x), checkEEX(graph, x));
}

Bdd_Edge checkAAW(const Graph& graph, const Operands& x) {
  const Bdd_Edge unfulfilled = ~lastSteps(x);
  return allBut(graph, canReach(graph, unfulfilled, graph.statesWith(unfulfilled & ~firstSteps(x))));
}

Bdd_Edge checkEEG(const Graph& graph, const Operands& x) { return canStay(graph, firstSteps(x)); }

Bdd_Edge checkAAF(const Graph& graph, const Operands& x) {
  return allBut(graph, canStay(graph, ~lastSteps(x)));
}

Bdd_Edge checkEEF(const Graph& graph, const Operands& x) {
  return canReach(graph, bdd_termTrue, checkEEX(graph, x));
}

Bdd_Edge checkAAG(const Graph& graph, const Operands& x) {
  return allBut(graph, canReach(graph, bdd_termTrue, graph.statesWith(~firstSteps(x))));
}

Bdd_Edge checkEEW(const Graph& graph, const Operands& x) {
  const Held until = checkEEU(graph, x);
  return checkEEG(graph, x) | until;
}

Bdd_Edge checkAAU(const Graph& graph, const Operands& x) {
  const Held unless = checkAAW(graph, x);
  return checkAAF(graph, x) & unless;
}

Bdd_Edge checkEU(const Graph& graph, const Operands& x) { return checkUntil(checkEEU, graph, x); }

Bdd_Edge checkAU(const Graph& graph, const Operands& x) { return checkUntil(checkAAU, graph, x); }

Bdd_Edge checkEX(const Graph& graph, const Operands& x) {
  return checkEEX(graph, into(graph.nextActions(x.act2), x.form2));
}

Bdd_Edge checkAX(const Graph& graph, const Operands& x) {
  return checkAAX(graph, into(graph.nextActions(x.act2), x.form2)) & ~graph.deadlocks();
}

Bdd_Edge checkHME(const Graph& graph, const Operands& x) {
  if (isNull(x.form1) && !isNull(x.act2)) return checkEX(graph, x);
  return checkEU(graph, {bdd_termFalse, isNull(x.form1) ? bdd_termTrue : x.form1.get(), x.act2, x.form2});
}

Bdd_Edge checkHMA(const Graph& graph, const Operands& x) {
  return allBut(graph, checkHME(graph, into(x.act2, allBut(graph, x.form2))));
}

Bdd_Edge checkEF(const Graph& graph, const Operands& x) {
  return checkEEF(graph, into(bdd_termTrue, x.form2)) | x.form2;
}

Bdd_Edge checkAF(const Graph& graph, const Operands& x) {
  return checkAAF(graph, into(bdd_termTrue, x.form2)) | x.form2;
}

Bdd_Edge checkEG(const Graph& graph, const Operands& x) {
  return checkEEG(graph, along(bdd_termTrue, x.form1)) & x.form1;
}

Bdd_Edge checkAG(const Graph& graph, const Operands& x) {
  return checkAAG(graph, along(bdd_termTrue, x.form1)) & x.form1;
}

}  // namespace zel::mc
