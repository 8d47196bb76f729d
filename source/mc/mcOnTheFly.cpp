/*
 * Alternates between composing one step further and evaluating the whole text again on the part
 * composed so far. Each reading fills log_ with three-valued results, from which run() tells
 * whether the starting state already settles every formula. Once the loop stops, the decision is
 * printed, the composition is finished if explanations need it, and the exploration is saved. With
 * diagnostics, the context then moves to a reduced process if the composition is flagged for one.
 */
#include "mcOnTheFly.h"

#include <zel/riveve.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "mcMacros.h"
#include "mcReader.h"
#include "paFormulae.h"
#include "paModel.h"

namespace zel::mc {
namespace {

constexpr int kAllSteps = -1;

struct Reduction {
  Zel_Boolean Pa_Composition::*flag;
  int type;  // of Riveve_Minimization
  const char* announcement;
};

// The order matters: a composition flagged for both trace and strong gets both processes, each
// made from the composition itself, and the later row, strong, gives the one that is selected for
// checking.
constexpr Reduction kReductions[] = {
    {&Pa_Composition::trace, 3, "Generating deterministic trace-equivalent process ..."},
    {&Pa_Composition::weak, 1, "Generating weak-equivalent process ..."},
    {&Pa_Composition::strong, 0, "Generating strong-equivalent process ..."},
};

class OnTheFlyCheck {
 public:
  OnTheFlyCheck(Context& context, std::string_view text) : context_(context), text_(text) {}

  void run() {
    read(Pass::kInevitablePrepare);
    Riveve_ComposeInit(context_.McComp);
    int depth = 0;
    for (bool grown = true; grown && !allDecided();) {
      grown = compose(1);
      printProgress(++depth);
      // Follows the step that finds nothing too, so the last results are for the final relation.
      read(Pass::kInevitable);
    }
    printDecision(depth);

    const bool diagnosing = context_.options.anyDiagnostic();
    // The decision is already printed; the remaining steps serve the explanations, which could
    // otherwise take a state not yet expanded for a deadlock.
    if (diagnosing && !complete() && diagnosticsRelyOnFrontier(context_, log_)) compose(kAllSteps);
    pa::saveExploration(composition());
    if (diagnosing) switchToReducedProcess();
  }

 private:
  Pa_Composition& composition() const { return pa::compositionAt(context_.McComp); }
  bool complete() const { return isFalse(composition().snew); }

  // Says whether new states were found.
  bool compose(int steps) {
    const int made = Riveve_ComposeStep(context_.McComp, steps);
    Riveve_ComposeFinish(context_.McComp);
    // Without this the next reading would evaluate on the relation of the step before.
    context_.setRelation(composition().transitionBDD);
    return made > 0;
  }

  // Every pass must meet the same subformulae, so none leaves its macro definitions to the next.
  void read(Pass pass) {
    log_.formulae.clear();
    Reader(context_, pass, std::nullopt, &log_).read(text_);
    // Otherwise a definition halfway through the text would already hold at its start in the next
    // pass.
    macrosAtStart_.restore();
  }

  const Truth& valueOf(std::size_t item) const { return log_.items[item].values.whole; }
  bool surelyTrue(std::size_t item) const { return intersects(context_.McInit, valueOf(item).f); }
  bool surelyFalse(std::size_t item) const { return intersects(context_.McInit, valueOf(item).fx); }

  bool allDecided() const {
    const auto decided = [&](std::size_t item) { return surelyTrue(item) || surelyFalse(item); };
    // An empty list does not count as decided, so a text without formulae is composed until a step
    // finds nothing new.
    return !log_.formulae.empty() && std::ranges::all_of(log_.formulae, decided);
  }

  void printProgress(int depth) const {
    if (context_.options.progress) {
      const auto model = pa::Model::ofComposition(context_.McComp);
      std::printf("[STEP %d STATES: %sall/%snew]", depth,
                  model.stateCountText(composition().stateBDD).c_str(),
                  model.stateCountText(composition().snew).c_str());
    } else {
      std::printf("[%d]", depth);
    }
    std::fflush(stdout);
  }

  const char* decision() const {
    if (!log_.formulae.empty()) {
      // The last formula of the text gives the decision, though the loop waits for all of them.
      if (surelyFalse(log_.formulae.back())) return "INEVITABLY FALSE";
      if (surelyTrue(log_.formulae.back())) return "INEVITABLY TRUE";
    }
    return "UNDECIDABLE";
  }

  void printDecision(int depth) const {
    std::printf(
        complete() ? "[System fully composed, DEPTH = %d]" : "[System partially composed, FINAL DEPTH = %d]",
        depth);
    std::printf(" ==> %s\n", decision());
  }

  // Every reduction that the composition is flagged for is made; the last one takes over its name.
  void switchToReducedProcess() {
    const std::string name = composition().name;
    int process = pa::kNone;
    for (const Reduction& reduction : kReductions) {
      if (!(composition().*reduction.flag)) continue;
      std::puts(reduction.announcement);
      process = Riveve_Minimization(reduction.type, kComposition, name.c_str());
    }
    if (process == pa::kNone) return;
    // A copy, since the renaming replaces the name held by the process.
    const std::string reducedName = pa::processAt(process).name;
    Pa_RenameProcess(reducedName.c_str(), name.c_str());
    if (context_.selectModel(kProcess, name.c_str(), "mc init")) std::puts(" OK");
  }

  Context& context_;
  const std::string_view text_;
  const MacroSnapshot macrosAtStart_;
  InevitableLog log_;
};

}  // namespace

void composeForChecking(Context& context, std::string_view text) { OnTheFlyCheck(context, text).run(); }

}  // namespace zel::mc
