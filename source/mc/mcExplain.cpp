// The explanation in words: a table of sentences by operator and result, and the walk that prints them.
#include <cstdio>
#include <vector>

#include "mcBasicForm.h"
#include "mcDiagnostic.h"
#include "mcSearch.h"

namespace zel::mc {
namespace {

using Item = McDiagnosticItem;

// An operand that the preparation passed over takes no part in the explanation.
const Item* ifReady(const ItemPtr& child) { return child && child->ready ? child.get() : nullptr; }

const char* validity(const Item& item) { return item.r ? "valid" : "not valid"; }
const char* satisfying(const Item& item) { return item.r ? "satisfying" : "not satisfying"; }

// The sentences. Each speaks for or against the formula by the item's result, and ends no line.
class Sentences {
 public:
  Sentences(const McDiagnosticType& dgn, const Item& item, bool tracepath)
      : model_(modelOf(dgn)), item_(item), tracepath_(tracepath) {}

  void header() const {
    // The length is passed because the text is a part of a longer one and need not end in a null
    // character.
    std::printf("@@ #%d:%.*s:%s", item_.num, static_cast<int>(item_.s.size()), item_.s.data(),
                item_.r ? "T:" : "F:");
    model_.printStates(item_.state1);
    std::printf("\n");
  }

  void constant() const {
    std::printf("@@ Formula #%d is always %s.", item_.num, item_.r ? "TRUE" : "FALSE");
  }

  void path() const {
    // With path tracing the steps are printed after the sentence, so it names only the start;
    // otherwise it must give the end as well.
    if (tracepath_) return exists("path");
    std::printf("@@ Path from ");
    model_.printStates(item_.state1);
    std::printf(" to ");
    model_.printStates(item_.state2);
    std::printf(" %s formula #%d.", item_.r ? "satisfies" : "does not satisfy", item_.num);
  }

  void transition() const { exists("transition"); }

  void pathNone() const { std::printf("@@ There is no path satisfying formula #%d.", item_.num); }
  void pathAll() const { std::printf("@@ All paths satisfy formula #%d.", item_.num); }
  void transitionNone() const { std::printf("@@ There is no transition satisfying formula #%d.", item_.num); }
  void transitionAll() const { std::printf("@@ All transitions satisfy formula #%d.", item_.num); }

  void deadlocked() const {
    verdictIn("deadlocked state");
    because();
  }

  void state() const {
    verdictIn("state");
    because();
  }

  void stateAlone() const {
    verdictIn("state");
    std::printf(".");
  }

  void bothOperands() const {
    // Both operands must exist and be prepared, or their numbers and results mean nothing.
    // McPrepareDiagnostic schedules both for a binary connective.
    const Item& first = *item_.nextPrefix;
    const Item& second = *item_.nextFormula;
    verdictIn("state");
    std::printf(" because:\n");
    std::printf("@@ 1. formula #%d (%.*s) is %s in it,\n", first.num, static_cast<int>(first.sx.size()),
                first.sx.data(), validity(first));
    std::printf("@@ 2. formula #%d (%.*s) is %s in it.", second.num, static_cast<int>(second.sx.size()),
                second.sx.data(), validity(second));
  }

 private:
  void exists(const char* what) const {
    // Stops at the first state, so that traced steps can follow.
    std::printf("@@ There exist a %s %s formula #%d: ", what, satisfying(item_), item_.num);
    model_.printStates(item_.state1);
  }

  void verdictIn(const char* kind) const {
    std::printf("@@ Formula #%d is %s in %s ", item_.num, validity(item_), kind);
    model_.printStates(item_.state1);
  }

  void because() const {
    const Item* prefix = ifReady(item_.nextPrefix);
    const Item* formula = ifReady(item_.nextFormula);
    if (prefix && formula) {
      // Outside the binary connectives, two ready operands occur only in a universal item that
      // fails, where both are to blame. So "not valid" needs no look at their results.
      std::printf(" because formulae #%d and #%d are not valid in it.", prefix->num, formula->num);
    } else if (const Item* child = prefix ? prefix : formula) {
      std::printf(" because formula #%d is %s in it.", child->num, validity(*child));
    } else {
      // No operand was scheduled, as when the lack of any step decides the result.
      std::printf(".");
    }
  }

  pa::Model model_;
  const Item& item_;
  bool tracepath_;
};

using Sentence = void (Sentences::*)() const;

// Pointers to members let wordingOf choose a sentence as data; `describe` then calls it for the
// item.
constexpr Sentence kConstant = &Sentences::constant;
constexpr Sentence kPath = &Sentences::path;
constexpr Sentence kTransition = &Sentences::transition;
constexpr Sentence kNoPath = &Sentences::pathNone;
constexpr Sentence kAllPaths = &Sentences::pathAll;
constexpr Sentence kNoTransition = &Sentences::transitionNone;
constexpr Sentence kAllTransitions = &Sentences::transitionAll;
constexpr Sentence kDeadlock = &Sentences::deadlocked;
constexpr Sentence kState = &Sentences::state;
constexpr Sentence kStateAlone = &Sentences::stateAlone;
constexpr Sentence kBothOperands = &Sentences::bothOperands;

// How one result of one operator is put. Where a special case is null, the next that applies is taken.
struct Phrasing {
  // Must be set, as `choose` falls back on it without a test.
  Sentence usual;
  Sentence withoutTransitions = nullptr;  // the model has none at all
  Sentence withoutSteps = nullptr;        // the item is decided in its starting state
};

enum class PathStyle {
  kPlain,
  kCycle,   // marked as possibly cyclic in the path text
  kTraced,  // its steps are printed even without path tracing
};

struct Wording {
  Phrasing holds;
  Phrasing fails;
  PathStyle style = PathStyle::kPlain;
};

// A row gives the phrasing for a true result, the one for a false result and the path style. EU,
// for example, holds with kPath as a rule, with kDeadlock in a model without transitions and with
// kState if its starting state settles it. A failing EU has no third sentence, because its failure
// speaks of all paths and is not settled at the start.
Wording wordingOf(const Item& item) {
  using enum PathStyle;
  using Op = Operator;
  // Comes first because the switch words HME and HMA as paths, which does not suit a single step.
  if (isOneStepModality(item.type, item)) {
    if (item.type == Op::kHME) return {{kTransition}, {kNoTransition, kDeadlock}};
    return {{kAllTransitions, kDeadlock}, {kTransition}, kTraced};
  }
  switch (item.type) {
    case Op::kConstant: return {{kConstant}, {kConstant}};
    case Op::kEU:
    case Op::kHME:
    case Op::kEEU:
    case Op::kNonStrictEEU: return {{kPath, kDeadlock, kState}, {kNoPath, kDeadlock}};
    case Op::kAU: return {{kAllPaths, kDeadlock, kState}, {kPath, kDeadlock, kState}};
    case Op::kEX:
    case Op::kEEX: return {{kTransition}, {kNoTransition, kDeadlock}, kTraced};
    case Op::kAX:
    // ProofSearch decides an AX that fails in a deadlock at the start, so the third sentence names
    // the deadlock instead of a transition that does not exist.
    case Op::kAAX: return {{kAllTransitions, kDeadlock}, {kTransition, kDeadlock, kDeadlock}, kTraced};
    // The null sends a failing HMA in a model without transitions on to the test for kStateAlone.
    case Op::kHMA: return {{kAllPaths, kDeadlock}, {kPath, nullptr, kStateAlone}, kTraced};
    case Op::kEF:
    case Op::kEEF: return {{kPath, kDeadlock}, {kNoPath, kDeadlock}};
    case Op::kAF:
    case Op::kAAF: return {{kAllPaths, nullptr, kState}, {kPath, kDeadlock}, kCycle};
    case Op::kEG:
    case Op::kEEG:
    case Op::kNonStrictEEG: return {{kPath, kDeadlock}, {kNoPath, kDeadlock}, kCycle};
    case Op::kAG:
    case Op::kAAG:
    case Op::kNonStrictAAG:
    case Op::kAAW:
    case Op::kNonStrictAAW: return {{kAllPaths, kDeadlock}, {kPath, kDeadlock, kState}};
    case Op::kAAU:
    case Op::kNonStrictAAU: return {{kAllPaths}, {kPath, kDeadlock, kState}, kCycle};
    case Op::kEEW:
    case Op::kNonStrictEEW: return {{kPath, kDeadlock}, {kNoPath}, kCycle};
    case Op::kNot: return {{kState}, {kState}};
    case Op::kAnd:
    case Op::kOr:
    case Op::kEqv:
    case Op::kImpl: break;
  }
  // Only binary connectives may get here, since bothOperands reads two operands.
  return {{kBothOperands}, {kBothOperands}};
}

Sentence choose(const Phrasing& phrasing, const Item& item, const Graph& graph) {
  // Tested first, so in a model without transitions this sentence wins over the one for the
  // starting state.
  if (phrasing.withoutTransitions && graph.empty()) return phrasing.withoutTransitions;
  // ProofSearch leaves `lastaction` false for an item decided at the start, the step's action for
  // a last step, true for a lasso and null where no path proves the result.
  if (phrasing.withoutSteps && isFalse(item.lastaction)) return phrasing.withoutSteps;
  return phrasing.usual;
}

// One path can follow only one operand of a connective.
struct Choice {
  const char* connective;
  // Null if no single operand explains the result; the walk then goes no deeper here.
  const Item* operand;
  const char* warning = nullptr;
};

// Compares the results of both operands, so both must exist and be prepared.
Choice chooseOperand(const Item& item) {
  const char* const kNeedsBoth = "Cannot explain both part at once.";
  const Item* first = item.nextPrefix.get();
  const Item* second = item.nextFormula.get();
  // An equivalence depends on both sides, whether it holds or fails.
  if (item.type == Operator::kEqv) return {"EQV", nullptr, kNeedsBoth};
  if (item.type == Operator::kImpl) {
    // A false premise makes the implication true by itself. After a true premise, a true
    // conclusion is the reason; a false one makes it fail, and that takes both operands to show.
    if (!first->r) return {"IMPL", first, "Explaining first part, only."};
    if (second->r) return {"IMPL", second, "Explaining second part, only."};
    return {"IMPL", nullptr, kNeedsBoth};
  }
  // The operand result that settles the connective alone: true for OR, false for AND.
  const bool decisive = item.type == Operator::kOr;
  const char* connective = decisive ? "OR" : "AND";
  // For AND over true and false, `decisive` is false, so the second operand is taken, the false
  // one.
  if (first->r != second->r) return {connective, first->r == decisive ? first : second};
  // Either operand settles it, as with two true ones under OR.
  if (first->r == decisive) return {connective, first, "Explaining first part only is enough."};
  // Left are two true operands under AND and two false ones under OR, where neither is enough
  // alone.
  return {connective, nullptr, kNeedsBoth};
}

// Walks the prepared items with a stack of its own. `texts_` collects one run through the model,
// and a pending item remembers how long that run was when it reached the item's state.
class Explainer {
 public:
  Explainer(const McDiagnosticType& dgn, bool explain, bool tracepath)
      : dgn_(dgn), explain_(explain), tracepath_(tracepath) {}

  PathTexts run() {
    schedule(dgn_.item, 0);
    while (!pending_.empty()) {
      // Copied, because pop_back destroys the entry.
      const auto [item, stepsBefore] = pending_.back();
      pending_.pop_back();

      // Two operands that are explained in the same state cannot both continue the run.
      const bool continuesRun = stepsBefore == texts_.steps;
      // Say two operands wait at length 3 and the first extends the run to 5. The second then
      // compares 3 with 5, so its path goes into `unused`, though its explanation is still
      // printed, and its own operands inherit the 3. Had the first added no steps, the second
      // would continue the run.
      PathTexts unused;
      describe(*item, continuesRun ? texts_ : unused);
      scheduleOperands(*item, continuesRun ? texts_.steps : stepsBefore);
    }
    // Moves the collected texts out, so an Explainer is good for one run.
    return std::move(texts_);
  }

 private:
  struct Pending {
    const Item* item;
    std::size_t stepsBefore;  // the length of the run that leads to the item's state
  };

  void schedule(const Item* item, std::size_t stepsBefore) {
    if (item) pending_.push_back({item, stepsBefore});
  }

  void describe(const Item& item, PathTexts& texts) const {
    const Wording wording = wordingOf(item);
    if (explain_) {
      const Sentences sentences(dgn_, item, tracepath_);
      sentences.header();
      (sentences.*choose(item.r ? wording.holds : wording.fails, item, *dgn_.graph))();
    }
    if (!item.path.empty()) {
      // Governs only the printing: createPath is called without `explain` too, because the caller
      // wants the texts in any case.
      const bool trace = explain_ && (tracepath_ || wording.style == PathStyle::kTraced);
      createPath(dgn_, item.path, wording.style == PathStyle::kCycle, trace, texts);
    }
    // Ends the line that the sentence left open, after any traced steps.
    if (explain_) std::printf("\n");
  }

  void scheduleOperands(const Item& item, std::size_t steps) {
    if (isConnective(item.type) && item.type != Operator::kNot) {
      const Choice choice = chooseOperand(item);
      if (explain_ && choice.warning) warn(choice.connective, choice.warning);
      // Printed even without `explain`, because the run itself stays incomplete: no operand of an
      // equivalence is followed.
      if (item.type == Operator::kEqv) {
        warn(choice.connective, "Generated witness/counterexample is not complete!");
      }
      return schedule(choice.operand, steps);
    }
    // That there is no path is all that is said of an unless that fails.
    if (item.type == Operator::kNonStrictEEW && !item.r) return;
    // The prefix is pushed last and so comes off first, the order in which McPrepareDiagnostic
    // numbered the items. Printed numbers therefore rise, with gaps where an operand of a
    // connective is passed over.
    schedule(ifReady(item.nextFormula), steps);
    schedule(ifReady(item.nextPrefix), steps);
  }

  static void warn(const char* connective, const char* warning) {
    std::printf("WARNING (operator %s): %s\n", connective, warning);
  }

  const McDiagnosticType& dgn_;
  bool explain_;
  bool tracepath_;
  PathTexts texts_;
  std::vector<Pending> pending_;
};

}  // namespace

PathTexts McPrintDiagnostic(const McDiagnosticType& dgn, bool explain, bool tracepath) {
  // The tree must have been through McPrepareDiagnostic first, since the walk reads its numbers,
  // results and paths.
  return Explainer(dgn, explain, tracepath).run();
}

}  // namespace zel::mc
