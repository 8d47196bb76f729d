#include "mcTwins.h"

#include "mcBasicForm.h"
#include "paModel.h"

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

Truth twinEEU(const PartialGraph& graph, const Truth& seed, const TwinOperands& x) {
  return someWay(graph, seed, stepsOf(graph, x.act1, x.form1), stepsOf(graph, x.act2, x.form2));
}

Truth twinAAW(const PartialGraph& graph, const Truth& seed, const TwinOperands& x) {
  const Truth unfulfilled = ~stepsOf(graph, x.act2, x.form2);
  return ~someWay(graph, ~seed, unfulfilled, unfulfilled & ~stepsOf(graph, x.act1, x.form1));
}

Truth twinEEG(const PartialGraph& graph, const Truth& seed, const TwinOperands& x) {
  return endlessWay(graph, seed, stepsOf(graph, x.act1, x.form1));
}

Truth twinAAF(const PartialGraph& graph, const Truth& seed, const TwinOperands& x) {
  return ~endlessWay(graph, ~seed, ~stepsOf(graph, x.act2, x.form2));
}

Truth twinOfBasic(const PartialGraph& graph, TwinValues& values, const BasicFormOf<Truth>& form) {
  // A single fixed point needs a pair of its own only when the operator's value differs from it.
  Truth& single = form.strict && !form.reflexive ? values.whole : values.first;
  switch (form.basic) {
    case Basic::kEEU: return single = twinEEU(graph, single, form);
    case Basic::kEEG: return single = twinEEG(graph, single, form);
    case Basic::kAAW: return single = twinAAW(graph, single, form);
    case Basic::kAAF: return single = twinAAF(graph, single, form);
    case Basic::kEEW:
      values.first = twinEEU(graph, values.first, form);
      values.second = twinEEG(graph, values.second, form);
      return values.first | values.second;
    case Basic::kAAU: break;
  }
  values.first = twinAAW(graph, values.first, form);
  values.second = twinAAF(graph, values.second, form);
  return values.first & values.second;
}

TwinValues negated(const TwinValues& values) { return {~values.whole, ~values.first, ~values.second}; }

// A composition that has not been started lacks its edges.
Bdd_Edge orEmpty(Bdd_Edge set) { return isNull(set) ? bdd_termFalse : set; }

Graph graphOf(const pa::Model& model) {
  return {orEmpty(model.relation()), orEmpty(model.tau()), orEmpty(model.initial())};
}

}  // namespace

PartialGraph::PartialGraph(int composition)
    : Graph(graphOf(pa::Model::ofComposition(composition))),
      reached(orEmpty(pa::compositionAt(composition).stateBDD)),
      open(reached & ~sources(relation())) {}

// AX needs no care of its own here: it differs from AAX only in a deadlock, which is open and so undecided.
void checkInevitable(Operator op, const PartialGraph& graph, TwinValues& values,
                     const TwinOperands& operands) {
  if (!isTemporal(op)) {
    values.whole = connect(op, operands.form1, operands.form2);
    return;
  }
  const BasicFormOf<Truth> form = basicForm(op, operands, graph);
  if (op == Operator::kHMA) values = negated(values);
  values.whole = form.withStart(twinOfBasic(graph, values, form));
  if (op == Operator::kHMA) values = negated(values);
}

}  // namespace zel::mc
