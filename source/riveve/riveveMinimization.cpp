/*
 * Minimizes a model in one of five ways and gives the index of the resulting process, or pa::kNone
 * if the model is refused. The strong and weak types hand a System straight to Minimization. The
 * trace types first build a deterministic process, and the automaton type a copy with marked final
 * states; both then go through the strong minimization. The intermediate processes are held as
 * ScratchProcess objects while it reads them.
 */
#include <zel/riveve.h>

#include <cstdio>

#include "riveveQuotient.h"
#include "riveveSubsets.h"

namespace zel::riveve {
namespace {

// The value 2 is not a type here, and minimize answers it with pa::kNone. The flag table in
// riveveFlagged.cpp passes 0, 1 and 3 as plain numbers, so both places must change together.
enum MinimizationType { kStrong = 0, kWeak = 1, kTrace = 3, kStrongTrace = 4, kAutomaton = 5 };

constexpr Wording kWording = {" ", "Proces"};

// Each minimization adds its result under `name`, or under a free name when a composition needs the process
// that bears this one, and gives its index.

int RiveveStrongMinimization(const std::string& name, const System& source) {
  return Minimization(vacateName(name), source, Tau::kVisible);
}

int RiveveWeakMinimization(const std::string& name, const System& source) {
  // With TAU invisible, a TAU move within one class says nothing, and Minimization leaves such
  // loops out of the result.
  return Minimization(vacateName(name), source, Tau::kInvisible);
}

int RiveveTraceMinimization(Tau tau, const std::string& name, const System& source) {
  // On a deterministic process trace equivalence and strong bisimilarity coincide, so a strong
  // minimization of det is enough. TAU is dealt with while det is built.
  const ScratchProcess det(RiveveBuildDet(vacateName("DET_" + source.name), source, tau));
  return RiveveStrongMinimization(name, System(det.model()));
}

// A move that only the final states have keeps them apart from the others.
void markFinalStates(Pa_Process& automaton) {
  const int marker = Pa_FOAStateProcess(&automaton, "FINAL");
  for (int state = 0; state < automaton.numStates; ++state) {
    if (automaton.tableS[state].final) Pa_FOATransition(&automaton, state, pa::kFinal, pa::kOutput, marker);
  }
}

bool canBeMarked(const pa::Model& automaton) {
  const Pa_Process& process = automaton.process();
  if (!pa::hasState(process, process.initial)) return kWording.refuse(automaton, "has no initial state");
  return automaton.hasSort() || kWording.refuse(automaton, "has no sort");
}

int RiveveWCAMinimization(const std::string& name, const pa::Model& automaton) {
  if (pa::isPartiallyComposed(automaton.process())) {
    std::puts("\nERROR: WCA minimization of partially composed processes is not allowed!");
  }
  // Without transitions the automaton itself is the result, before its initial state and sort are
  // checked.
  if (automaton.process().numTransitions == 0) return automaton.index();
  if (!canBeMarked(automaton)) return pa::kNone;

  const std::string copyName = pa::freeProcessName("_TMP");
  const int copied = Pa_CopyProcess(automaton.name(), copyName.c_str(), nullptr, nullptr, nullptr);
  // A copy that failed may have left its process behind.
  const ScratchProcess copy(Pa_FindProcess(copyName.c_str()));
  if (copied == pa::kNone) return pa::kNone;
  // Marking has to come before the encoding, or the moves to FINAL would be missing from the
  // relation that System reads.
  markFinalStates(pa::processAt(copied));
  Pa_EncodeProcess(copyName.c_str());
  if (!pa::processAt(copied).encoded) return pa::kNone;

  const int result = RiveveStrongMinimization(name, System(copy.model()));
  Riveve_ChangeForbid(std::string(pa::processAt(result).name).c_str(), "FINAL");
  return result;
}

bool canMinimize(int type, const pa::Model& model) {
  // A single process skips the behaviour check for the automaton type, as RiveveWCAMinimization
  // makes checks of its own. A composition is never accepted as an automaton.
  if (!model.isComposition()) return type == kAutomaton || hasBehaviour(model, kWording);
  if (isFalse(model.relation())) return kWording.refuse(model, "is empty");
  if (type == kAutomaton) return kWording.refuse(model, "is not an automaton");
  return hasBehaviour(model, kWording);
}

int minimize(int type, const pa::Model& model) {
  const std::string name = model.name();
  switch (type) {
    case kStrong: return RiveveStrongMinimization("STRONG_" + name, System(model));
    case kWeak: return RiveveWeakMinimization("WEAK_" + name, System(model));
    case kTrace: return RiveveTraceMinimization(Tau::kInvisible, "TRACE_" + name, System(model));
    case kStrongTrace: return RiveveTraceMinimization(Tau::kVisible, "TRACE_STRONG_" + name, System(model));
    case kAutomaton: return RiveveWCAMinimization("MIN_" + name, model);
    default: return pa::kNone;
  }
}

}  // namespace
}  // namespace zel::riveve

using namespace zel::riveve;

int Riveve_Minimization(int type, int par, const char* name) {
  return zel::guarded(__func__, [&] {
    const auto model = findModel(par, name, kWording);
    if (!model || !canMinimize(type, *model)) return zel::pa::kNone;
    const int result = minimize(type, *model);
    // The result is a plain index, not a diagram, so it can be kept across the cleaning.
    Bdd_Clean();
    return result;
  });
}
