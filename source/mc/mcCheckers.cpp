/*
 * Computes the states that satisfy an operator from the sets of its operands. Temporal operators
 * are first reduced to a basic form, and two fixed points serve these forms: canReach grows a set
 * backwards from a goal, and canStay shrinks the set of all states. Most universal forms are the
 * complement of the states with a violating path. A fixed point cleans, so a set needed after it
 * must be held.
 */
#include "mcCheckers.h"

#include "mcBasicForm.h"

namespace zel::mc {
namespace {

// Applies `step` until the set no longer changes, cleaning before each application. Whatever else `step` uses
// must be held.
template <class Step>
Bdd_Edge fixedPoint(Bdd_Edge start, Step step) {
  // Lets go of the last set on return, so the caller must hold the result before anything cleans
  // again.
  Held current = start;
  for (;;) {
    Bdd_Clean();
    const Bdd_Edge next = step(current.get());
    if (next == current) return next;
    current = next;
  }
}

// The states from which some path of `steps`, possibly empty, leads into `goal`.
Bdd_Edge canReach(const Graph& graph, Bdd_Edge steps, Bdd_Edge goal) {
  // No predecessor could be added, so the goal is already the answer.
  if (isFalse(steps) || isFalse(goal)) return goal;
  const Held pairs = graph.pairsJoinedBy(steps);
  return fixedPoint(goal, [&](Bdd_Edge reached) { return reached | predecessors(pairs, reached); });
}

// The states with a path of `steps` that is endless or ends in a deadlock.
Bdd_Edge canStay(const Graph& graph, Bdd_Edge steps) {
  if (graph.empty()) return bdd_termTrue;
  const Held pairs = graph.pairsJoinedBy(steps);
  // Drops states with neither a successor left in the set nor a deadlock. Starting from the empty
  // set would lose the endless paths.
  return fixedPoint(bdd_termTrue,
                    [&](Bdd_Edge staying) { return predecessors(pairs, staying) | graph.deadlocks(); });
}

Bdd_Edge allBut(const Graph& graph, Bdd_Edge violating) { return graph.stateSpace() & ~violating; }

Bdd_Edge checkEEU(const Graph& graph, const BasicForm& form) {
  return canReach(graph, firstSteps(form), graph.statesWith(secondSteps(form)));
}

Bdd_Edge checkAAW(const Graph& graph, const BasicForm& form) {
  const Bdd_Edge allowed = firstSteps(form);
  const Bdd_Edge unfulfilled = ~secondSteps(form);
  const Bdd_Edge violating = graph.statesWith(unfulfilled & ~allowed);
  // Without allowed steps every unfulfilled step violates at once, so `violating` is already
  // complete.
  return allBut(graph, isFalse(allowed) ? violating : canReach(graph, unfulfilled, violating));
}

Bdd_Edge checkEEG(const Graph& graph, const BasicForm& form) { return canStay(graph, firstSteps(form)); }

Bdd_Edge checkAAF(const Graph& graph, const BasicForm& form) {
  return allBut(graph, canStay(graph, ~secondSteps(form)));
}

Bdd_Edge checkEEW(const Graph& graph, const BasicForm& form) {
  const Held until = checkEEU(graph, form);
  return checkEEG(graph, form) | until;
}

Bdd_Edge checkAAU(const Graph& graph, const BasicForm& form) {
  const Held unless = checkAAW(graph, form);
  return checkAAF(graph, form) & unless;
}

Bdd_Edge checkBasic(const Graph& graph, const BasicForm& form) {
  switch (form.basic) {
    case Basic::kEEU: return checkEEU(graph, form);
    case Basic::kEEW: return checkEEW(graph, form);
    case Basic::kEEG: return checkEEG(graph, form);
    case Basic::kAAU: return checkAAU(graph, form);
    case Basic::kAAW: return checkAAW(graph, form);
    case Basic::kAAF: break;
  }
  return checkAAF(graph, form);
}

}  // namespace

Bdd_Edge check(Operator op, const Graph& graph, const Operands& operands) {
  if (!isTemporal(op)) return connect(op, operands.form1.get(), operands.form2.get());
  const BasicForm form = basicForm(op, operands, graph);
  const Bdd_Edge states = form.withStart(checkBasic(graph, form));
  // The basic form of HMA describes its violation.
  if (op == Operator::kHMA) return allBut(graph, states);
  // A deadlock has no next step, so AX is refused there whatever the basic form gives.
  return op == Operator::kAX ? states & ~graph.deadlocks() : states;
}

}  // namespace zel::mc
