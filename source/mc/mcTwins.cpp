#include "mcTwins.h"

#include <zel/pa.h>

#include "mcCheckers.h"

namespace zel::mc {
namespace {

// The steps that surely are of one kind, and those that surely are not.
Truth stepsOf(const PartialGraph& graph, Bdd_Edge actions, const Truth& states) {
  return {actions & states.f, ~(actions & graph.reached & ~states.fx)};
}

// Iterates Z = (the states with one of `steps` into Z) or `base`. The start decides which fixed point it is.
Bdd_Edge settle(const PartialGraph& graph, Bdd_Edge start, Bdd_Edge steps, Bdd_Edge base) {
  const Bdd_Edge pairs = graph.pairsJoinedBy(steps);
  for (Bdd_Edge current = start;;) {
    const Bdd_Edge next = predecessors(pairs, current) | base;
    if (next == current) return next;
    current = next;
  }
}

// Some path of `way` steps ends with a `last` step. An open state may still get such a path.
Truth someWay(const PartialGraph& graph, const Truth& seed, const Truth& way, const Truth& last) {
  if (isFalse(graph.reached)) return {bdd_termFalse, bdd_termFalse};
  const Bdd_Edge surelyEnds = graph.statesWith(last.f);
  const Bdd_Edge surely = settle(graph, seed.f | surelyEnds, way.f, surelyEnds);
  const Bdd_Edge mayEnd = graph.statesWith(~last.fx) | graph.open;
  const Bdd_Edge possibly = settle(graph, surely | mayEnd, ~way.fx, mayEnd);
  return {surely, graph.reached & ~possibly};
}

// Some path has only `way` steps. An open state may be a deadlock or may go on, so only a cycle is sure.
Truth endlessWay(const PartialGraph& graph, const Truth& seed, const Truth& way) {
  if (isFalse(graph.reached)) return {bdd_termFalse, bdd_termFalse};
  const Bdd_Edge possibly = settle(graph, graph.reached & ~seed.fx, ~way.fx, graph.open);
  return {settle(graph, possibly, way.f, bdd_termFalse), graph.reached & ~possibly};
}

Truth existsUntil(const PartialGraph& graph, const Truth& seed, const TwinOperands& x) {
  return someWay(graph, seed, stepsOf(graph, x.act1, x.form1), stepsOf(graph, x.act2, x.form2));
}

Truth alwaysUnless(const PartialGraph& graph, const Truth& seed, const TwinOperands& x) {
  const Truth unfulfilled = ~stepsOf(graph, x.act2, x.form2);
  return ~someWay(graph, ~seed, unfulfilled, unfulfilled & ~stepsOf(graph, x.act1, x.form1));
}

Truth existsGlobally(const PartialGraph& graph, const Truth& seed, Bdd_Edge actions, const Truth& states) {
  return endlessWay(graph, seed, stepsOf(graph, actions, states));
}

Truth alwaysFinally(const PartialGraph& graph, const Truth& seed, Bdd_Edge actions, const Truth& states) {
  return ~endlessWay(graph, ~seed, ~stepsOf(graph, actions, states));
}

TwinOperands oneStep(Bdd_Edge actions, const Truth& states) {
  return {bdd_termFalse, never(), actions, states};
}
TwinOperands anyWayInto(Bdd_Edge actions, const Truth& states) {
  return {bdd_termTrue, always(), actions, states};
}
TwinOperands onlyAlong(Bdd_Edge actions, const Truth& states) {
  return {actions, states, bdd_termFalse, never()};
}

TwinOperands untilOperands(const PartialGraph& graph, const TwinOperands& x) {
  const UntilActions actions(graph.tau(), x.act1, x.act2);
  return {actions.way, x.form1, actions.last, x.form2};
}

// E[ U ] and A[ U ] ask about the state itself as well.
Truth withStart(const Truth& byPath, const TwinOperands& x) {
  return isNull(x.act2) ? (byPath & x.form1) | x.form2 : byPath & x.form1;
}

Graph graphOf(const Pa_Composition& composition) {
  return {composition.transitionBDD, pa_sortTable[composition.sort].table[0].p, composition.initialBDD};
}

}  // namespace

PartialGraph::PartialGraph(int composition)
    : Graph(graphOf(pa_compositionTable[composition])),
      reached(pa_compositionTable[composition].stateBDD),
      open(reached & ~sources(relation())) {}

void twinEEU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.whole = existsUntil(graph, values.whole, x);
}

void twinAAW(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.whole = alwaysUnless(graph, values.whole, x);
}

void twinEEG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.whole = existsGlobally(graph, values.whole, x.act1, x.form1);
}

void twinAAF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.whole = alwaysFinally(graph, values.whole, x.act2, x.form2);
}

void twinEEX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  twinEEU(graph, values, oneStep(x.act2, x.form2));
}

void twinAAX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  twinAAW(graph, values, oneStep(x.act2, x.form2));
}

void twinEEF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  twinEEU(graph, values, anyWayInto(x.act2, x.form2));
}

void twinAAG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  twinAAW(graph, values, onlyAlong(x.act1, x.form1));
}

void twinEEW(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.first = existsUntil(graph, values.first, x);
  values.second = existsGlobally(graph, values.second, x.act1, x.form1);
  values.whole = values.first | values.second;
}

void twinAAU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.first = alwaysUnless(graph, values.first, x);
  values.second = alwaysFinally(graph, values.second, x.act2, x.form2);
  values.whole = values.first & values.second;
}

void twinEU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.first = existsUntil(graph, values.first, untilOperands(graph, x));
  values.whole = withStart(values.first, x);
}

void twinAU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  twinAAU(graph, values, untilOperands(graph, x));
  values.whole = withStart(values.whole, x);
}

void twinEX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  twinEEU(graph, values, oneStep(graph.nextActions(x.act2), x.form2));
}

// AX and AAX differ only in a deadlock, which is open and so undecided for both.
void twinAX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  twinAAW(graph, values, oneStep(graph.nextActions(x.act2), x.form2));
}

void twinHME(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  const bool guarded = !isNull(x.form1.f);
  if (!guarded && !isNull(x.act2)) return twinEX(graph, values, x);
  twinEU(graph, values, {bdd_termFalse, guarded ? x.form1 : always(), x.act2, x.form2});
}

void twinHMA(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  TwinValues diamond{~values.whole, ~values.first};
  twinHME(graph, diamond, {{}, {}, x.act2, ~x.form2});
  values.whole = ~diamond.whole;
  values.first = ~diamond.first;
}

void twinEF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.first = existsUntil(graph, values.first, anyWayInto(bdd_termTrue, x.form2));
  values.whole = values.first | x.form2;
}

void twinAF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.first = alwaysFinally(graph, values.first, bdd_termTrue, x.form2);
  values.whole = values.first | x.form2;
}

void twinEG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.first = existsGlobally(graph, values.first, bdd_termTrue, x.form1);
  values.whole = values.first & x.form1;
}

void twinAG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x) {
  values.first = alwaysUnless(graph, values.first, onlyAlong(bdd_termTrue, x.form1));
  values.whole = values.first & x.form1;
}

}  // namespace zel::mc
