#include "mcDiagnostic.h"

#include <vector>

#include "mcBasicForm.h"
#include "mcSearch.h"

namespace zel::mc {
namespace {

// What shows that an item has its result.
enum class Proof {
  kNone,      // the result speaks of all paths
  kStart,     // the state in which the item is explained
  kLastStep,  // a path whose last step fulfils or violates the operator
  kLasso,     // a path that ends in a cycle or a deadlock
};

// Looks for the proof of a temporal item. The result itself is read from the checker's set, so a search
// runs only where a path exists, and an explanation cannot contradict the verdict.
class ProofSearch {
 public:
  ProofSearch(const McDiagnosticType& dgn, McDiagnosticItem& item, const BasicForm& form)
      : dgn_(dgn), item_(item), form_(form) {}

  Proof run() {
    const bool provable = item_.r == resultShownByPath(item_.type);
    if (form_.reflexive && startsIn(form_.form2)) return atStart(provable);
    if (!provable) return none();
    if (item_.type == Operator::kAX && startsIn(dgn_.graph->deadlocks())) return atStart(false);

    switch (form_.basic) {
      case Basic::kEEU: return DiagnosticEEU();
      case Basic::kEEG: return DiagnosticEEG();
      case Basic::kAAW: return DiagnosticAAW();
      case Basic::kAAF: return DiagnosticAAF();
      case Basic::kEEW: return firstOf(&ProofSearch::DiagnosticEEU, &ProofSearch::DiagnosticEEG);
      case Basic::kAAU: return firstOf(&ProofSearch::DiagnosticAAW, &ProofSearch::DiagnosticAAF);
    }
    return none();
  }

 private:
  using Engine = Proof (ProofSearch::*)();

  Proof DiagnosticEEU() { return toLastStep(firstSteps(form_), secondSteps(form_)); }

  Proof DiagnosticAAW() {
    if (!form_.strict && !startsIn(form_.form1)) return atStart(true);
    const Bdd_Edge unfulfilled = ~secondSteps(form_);
    return toLastStep(unfulfilled, unfulfilled & ~firstSteps(form_));
  }

  // A lasso keeps to the states in which the item has the same result. This serves EEW and AAU too: once
  // their first engine has found nothing, their result depends on the lasso alone in every state it can
  // reach.
  Proof DiagnosticEEG() { return toLasso(firstSteps(form_) & item_.global); }
  Proof DiagnosticAAF() { return toLasso(~secondSteps(form_) & ~item_.global); }

  Proof firstOf(Engine first, Engine second) {
    const Proof found = (this->*first)();
    return found != Proof::kNone ? found : (this->*second)();
  }

  bool startsIn(Bdd_Edge states) const { return intersects(item_.state1, states); }

  Proof none() {
    item_.lastaction = bdd_termNull;
    return Proof::kNone;
  }

  Proof atStart(bool asPath) {
    if (asPath) item_.path = {item_.state1};
    item_.state2 = item_.state1;
    item_.lastaction = bdd_termFalse;
    return Proof::kStart;
  }

  Proof toLastStep(Bdd_Edge via, Bdd_Edge last) {
    item_.path = shortestPath(dgn_, item_.state1, via, last);
    if (item_.path.empty()) return none();
    item_.state2 = targetOf(item_.path.back());
    item_.lastaction = actionOf(item_.path.back());
    return Proof::kLastStep;
  }

  Proof toLasso(Bdd_Edge steps) {
    item_.path = lasso(dgn_, item_.state1, steps);
    item_.state2 = targetOf(item_.path.back());
    item_.lastaction = bdd_termTrue;
    return Proof::kLasso;
  }

  const McDiagnosticType& dgn_;
  McDiagnosticItem& item_;
  const BasicForm& form_;
};

// The operands that explain an item.
struct Reasons {
  bool prefix = false;
  bool formula = false;
};

// In a model without transitions an operator comes down to an operand in the starting state, or to nothing.
Reasons reasonsWithoutTransitions(const McDiagnosticItem& item, const BasicForm& form, Bdd_Edge tau) {
  if (item.type == Operator::kAX) {
    return {.formula = item.act2 == tau && !intersects(item.state1, item.form2)};
  }
  if (item.type == Operator::kEF || item.type == Operator::kAF) return {.formula = true};
  if (form.reflexive && intersects(item.state1, form.form2)) return {.formula = true};
  return {.prefix = !form.strict && form.basic != Basic::kEEU && form.basic != Basic::kAAU};
}

Reasons reasonsFor(const McDiagnosticItem& item, const BasicForm& form, Proof proof) {
  if (proof == Proof::kNone || proof == Proof::kLasso) return {};
  if (isExistential(form.basic) || item.r) return {.formula = true};
  if (proof == Proof::kStart) return {.prefix = !form.strict, .formula = form.reflexive};

  // An operand is to blame for the violating step only if the action was one that it allows.
  return {intersects(item.lastaction, form.act1), intersects(item.lastaction, form.act2)};
}

// Fills in the item for its state1.
Reasons diagnose(const McDiagnosticType& dgn, McDiagnosticItem& item) {
  item.r = intersects(item.state1, item.global);
  if (item.type == Operator::kConstant) return {};
  if (isConnective(item.type)) {
    item.state2 = item.state1;
    return {.prefix = true, .formula = true};
  }
  const BasicForm form = basicForm(item.type, item, *dgn.graph);
  const Proof proof = ProofSearch(dgn, item, form).run();
  return dgn.graph->empty() ? reasonsWithoutTransitions(item, form, dgn.graph->tau())
                            : reasonsFor(item, form, proof);
}

}  // namespace

// No recursion, here or in the printing: a chain of connectives may be as deep as the text is long.
void McPrepareDiagnostic(const McDiagnosticType& dgn) {
  std::vector<McDiagnosticItem*> pending;
  const auto schedule = [&](McDiagnosticItem* item, Bdd_Edge state) {
    if (!item) return;
    item->state1 = state;
    pending.push_back(item);
  };

  schedule(dgn.item, dgn.init);
  for (int count = 0; !pending.empty(); ++count) {
    McDiagnosticItem& item = *pending.back();
    pending.pop_back();
    item.ready = true;
    item.num = count;
    const Reasons reasons = diagnose(dgn, item);
    const Bdd_Edge end = isNull(item.state2) ? item.state1 : item.state2;
    if (reasons.formula) schedule(item.nextFormula.get(), end);
    if (reasons.prefix) schedule(item.nextPrefix.get(), end);
  }
}

}  // namespace zel::mc
