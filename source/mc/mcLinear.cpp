/*
 * Finds how a single run can go on showing that a formula has a wanted outcome in a state. A goal
 * pairs an item with that outcome; a connective passes it to an operand in the same state, while a
 * temporal operator is brought to a basic form and unfolded by one move. No value means that a run
 * cannot show the goal, whereas an empty list means that no continuation was found. The basic form
 * and its step sets are computed once for each item and then reused.
 */
#include "mcLinear.h"

#include "mcSearch.h"

namespace zel::mc {
namespace {

constexpr Rule kApproach{"WAbuild", "delta1", "1"};
constexpr Rule kArrival{"WAbuild", "delta2", "2"};
// A counterexample may put off the failure through delta1 or meet it through delta2. The letter
// tells why a delta2 move fails: by its action, or by the first or second operand in its target.
constexpr Rule kDelay{"CAbuild", "delta1", "1"};
constexpr Rule kWrongAction{"CAbuild", "delta2", "2A"};
constexpr Rule kWrongFirstTarget{"CAbuild", "delta2", "2B"};
constexpr Rule kWrongSecondTarget{"CAbuild", "delta2", "2C"};

// A goal without an item: nothing is left to show, and the run may end.
constexpr Goal kShown{nullptr, true};

// 'A[f U g]' without a second action set.
bool isReflexiveUntil(const BasicForm& form) { return form.basic == Basic::kAAU && form.reflexive; }

// A run cannot branch off to show an operand in a state that it only passes, nor show two operands at once.
bool isLinear(const BasicForm& form) {
  // No step can then satisfy the first operand, so a run cannot continue by such steps.
  const bool noFirstSteps = isFalse(form.act1) || isFalse(form.form1);
  if (isExistential(form.basic)) {
    return isTrue(form.form1) || (noFirstSteps && form.strict && form.basic != Basic::kEEG);
  }
  if (isReflexiveUntil(form)) return isFalse(form.form1) || isFalse(form.form2);
  return noFirstSteps || isFalse(form.act2) || isFalse(form.form2) || isTrue(form.form2);
}

// AX is listed by itself, in addition to the operators whose path may end in a cycle or deadlock.
bool isShownByDeadlock(Operator op) { return op == Operator::kAX || mayEndInCycleOrDeadlock(op); }

// When two operands fail in one state, the run is left to the one whose failure depends on that state.
bool failsTrivially(const McDiagnosticItem& operand, const McDiagnosticItem& other) {
  // A constant false fails whatever the state. Another operand that holds nowhere counts as
  // trivial only if its rival holds somewhere, so two such operands do not rule each other out.
  return isFalse(operand.global) && (operand.type == Operator::kConstant || !isFalse(other.global));
}

}  // namespace

std::optional<Continuations> LinearEvidence::continuations(Goal goal, int state) {
  if (goal.item->type == Operator::kConstant) return Continuations{{kShown}};
  if (isConnective(goal.item->type)) return ofConnective(goal, state);
  // Diagrams that are not held may go here, so a caller must hold the edges it needs after the
  // call.
  Bdd_Clean();
  return ofTemporal(goal, state);
}

std::optional<Continuations> LinearEvidence::ofConnective(Goal goal, int state) const {
  const McDiagnosticItem& item = *goal.item;
  if (item.type == Operator::kNot) return Continuations{{{item.nextFormula.get(), !goal.WCAtype}}};
  // A true AND, a false OR and either outcome of EQV depend on both operands at once, which one
  // run cannot show.
  if (item.type == Operator::kEqv || goal.WCAtype == (item.type == Operator::kAnd)) return std::nullopt;
  Continuations found;
  // A true OR looks for a true operand and a false AND for a false one. Any connective left over
  // wants its first operand false and its second true, as an implication does.
  descend(found, {item.nextPrefix.get(), item.type == Operator::kOr}, state);
  descend(found, {item.nextFormula.get(), goal.WCAtype}, state);
  return found;
}

std::optional<Continuations> LinearEvidence::ofTemporal(Goal goal, int state) {
  const McDiagnosticItem& item = *goal.item;
  if (goal.WCAtype != resultShownByPath(item.type)) return std::nullopt;
  const Temporal& op = temporal(goal);
  if (!isLinear(op.form)) return std::nullopt;
  // In a state without moves the evidence is complete, so no operand has to be followed.
  if (isShownByDeadlock(item.type) && intersects(code(state), graph_.deadlocks())) {
    return Continuations{{kShown}};
  }

  Continuations found;
  if (isExistential(op.form.basic)) {
    if (op.form.reflexive) descend(found, {item.nextFormula.get(), goal.WCAtype}, state);
    McWAbuild(found, goal, op, state);
  } else if (isReflexiveUntil(op.form)) {
    // This form got past isLinear only because one operand is false everywhere. The until then
    // holds exactly where its second operand does, so that operand's failure here is the whole
    // evidence.
    descend(found, {item.nextFormula.get(), false}, state);
  } else {
    // When the present state counts too, a first operand that fails in it is already a
    // counterexample.
    if (!op.form.strict) descend(found, {item.nextPrefix.get(), false}, state);
    McCAbuild(found, goal, op, state);
  }
  return found;
}

// The item alone is the key although delta1 depends on the wanted outcome. That works because
// ofTemporal has by then turned away every outcome but the one that the operator's path shows.
const LinearEvidence::Temporal& LinearEvidence::temporal(Goal goal) {
  const auto [entry, isNew] = temporals_.try_emplace(goal.item);
  Temporal& op = entry->second;
  if (!isNew) return op;
  op.form = basicForm(goal.item->type, *goal.item, graph_);
  const Bdd_Edge global = goal.item->global;
  // The goal stays the same after such a step, so its target must give the formula the same
  // outcome.
  op.delta1 = firstSteps(op.form) & (goal.WCAtype ? global : ~global);
  op.delta2 = secondSteps(op.form);
  if (!isExistential(op.form.basic)) {
    // A step that fulfils the formula belongs to no counterexample, wherever it leads.
    op.delta1 &= ~secondSteps(op.form);
    // These steps satisfy neither operand together with its action set, so the formula fails as
    // soon as one is taken.
    op.delta2 = ~firstSteps(op.form) & ~secondSteps(op.form);
  }
  return op;
}

void LinearEvidence::descend(Continuations& found, Goal operand, int state) const {
  // An operand is followed only if it really has the wanted outcome in this state; otherwise the
  // run would try to show something untrue.
  if (intersects(code(state), operand.item->global) == operand.WCAtype) found.push_back({operand});
}

void LinearEvidence::McWAbuild(Continuations& found, Goal goal, const Temporal& op, int state) const {
  const Goal operand{goal.item->nextFormula.get(), goal.WCAtype};
  for (const Pa_Transition& move : moves(state, op.delta1)) found.push_back({goal, &kApproach, move});
  for (const Pa_Transition& move : moves(state, op.delta2)) found.push_back({operand, &kArrival, move});
}

void LinearEvidence::McCAbuild(Continuations& found, Goal goal, const Temporal& op, int state) const {
  const Goal first{goal.item->nextPrefix.get(), false};
  const Goal second{goal.item->nextFormula.get(), false};
  for (const Pa_Transition& move : moves(state, op.delta1)) found.push_back({goal, &kDelay, move});
  for (const Pa_Transition& move : moves(state, op.delta2)) {
    const Bdd_Edge action = pa::directedAction(pa::sortAt(process().sort), move.action, move.type);
    bool byFirst = intersects(action, op.form.act1);
    bool bySecond = intersects(action, op.form.act2);
    if (byFirst && bySecond) {
      // At least one of the two survives. If the first operand is constant false and the second is
      // a temporal formula that fails here, only the second is kept; if both are constant false,
      // only the first is.
      bySecond = !failsTrivially(*second.item, *first.item);
      byFirst = !bySecond || !failsTrivially(*first.item, *second.item);
    }
    if (!byFirst && !bySecond) found.push_back({kShown, &kWrongAction, move});
    if (byFirst) found.push_back({first, &kWrongFirstTarget, move});
    // The last value is true when the same move has just been added for the first operand, so the
    // two entries can be known as alternatives for one move.
    if (bySecond) found.push_back({second, &kWrongSecondTarget, move, byFirst});
  }
}

// In the order of extraction, which fixes the numbering of the automaton's states.
std::vector<Pa_Transition> LinearEvidence::moves(int state, Bdd_Edge steps) const {
  std::vector<Pa_Transition> found;
  if (isFalse(steps)) return found;
  for (Bdd_Edge rest = Moves(graph_, steps).leaving(code(state)); !isFalse(rest);) {
    const Bdd_Edge transition = Pa_ExtractProcTransition(&process(), rest);
    // The label holds the action's index and its type in one number: 7 gives action 3 and type 1.
    const auto label = Pa_EnumerateSortAction(&pa::sortAt(process().sort), actionsOf(transition));
    const auto target = Pa_EnumerateProcState(&process(), targets(transition));
    found.push_back(
        {state, static_cast<int>(label / 2), static_cast<int>(label % 2), static_cast<int>(target)});
    // Taking out the extracted transition makes the next round find another one and lets the loop
    // end.
    rest &= ~transition;
  }
  return found;
}

}  // namespace zel::mc
