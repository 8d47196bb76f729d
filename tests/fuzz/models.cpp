/*
 * Drives the process, composition and model checking packages over whatever a reader has left in
 * their global tables. The tables are listed first, then one process is encoded, checked and
 * compared with its quotient, and finally one composition is checked and decoded, made on the spot
 * if there was none. The variant makes every choice, so equal tables and an equal variant lead to
 * the same calls. Two wrappers at the end keep the number of states small and abandon the run when
 * it would grow beyond that.
 */
#include "models.h"

#include <zel/mc.h>
#include <zel/pa.h>
#include <zel/riveve.h>

#include <array>
#include <string>

#include "harness.h"
#include "text.h"

namespace zel::fuzz {
namespace {

constexpr int kProcess = 0;
constexpr int kComposition = 1;
constexpr int kCompositionTypes = 9;
// Eight bits encode at most 2^8 = 256 states, whether they belong to one process or are summed
// over the parts of a composition.
constexpr int kMostStateBits = 8;
constexpr int kMostSubsets = 32;

void checkFormulae(int kind, const std::string& model, std::size_t variant) {
  Mc_CheckACTLString(kind, model.c_str(), "AG EEX true; EEF {a!} AAG {TAU};", checkOptions(variant));
  if (mc_formulae == 0) return;
  const std::string formula = mc_formulaTable[variant % mc_formulae].name;
  Mc_CheckACTL(kind, model.c_str(), formula.c_str(), checkOptions(variant));
}

// A negative index means that there is no quotient to compare with. Otherwise the same type serves
// for minimising and for comparing, because a quotient need only be equivalent in the sense in
// which it was made.
void compareWithQuotient(const std::string& process, std::size_t variant) {
  constexpr std::array kTypes{0, 1, 3, 4};
  const int type = kTypes[variant % kTypes.size()];
  const int index = Riveve_Minimization(type, kProcess, process.c_str());
  if (index < 0) return;
  const std::string quotient = pa_processTable[index].name;
  require(Riveve_Equivalence(type, kProcess, process.c_str(), kProcess, quotient.c_str()),
          "a process is equivalent to its quotient");
}

void examineProcess(const std::string& name, std::size_t variant) {
  Pa_WriteProcess(name.c_str(), 3);
  Pa_WriteProcessFSP(name.c_str(), 0);
  Pa_WriteProcessCCS(name.c_str(), 2);
  Pa_EncodeProcess(name.c_str());
  const int index = Pa_FindProcess(name.c_str());
  if (index < 0 || pa_processTable[index].numVar > kMostStateBits) return;
  Pa_DecodeProcess(name.c_str(), TRUE);
  checkFormulae(kProcess, name, variant);
  compareWithQuotient(name, variant);
}

void examineComposition(const std::string& name, std::size_t variant) {
  checkFormulae(kComposition, name, variant);
  Pa_DecodeComposition(name.c_str(), TRUE);
}

}  // namespace

void examineModels(std::size_t variant) {
  Pa_WriteKnownSorts();
  Pa_WriteKnownProcesses();
  Pa_WriteKnownCompositions();
  Mc_WriteKnownFormulae();
  if (pa_processes == 0) return;
  const std::string chosen = pa_processTable[variant % pa_processes].name;
  // With three processes and variant 5 the chosen one has index 2 and the next wraps round to 0.
  // With a single process both are the same.
  const std::string next = pa_processTable[(variant + 1) % pa_processes].name;
  examineProcess(chosen, variant);
  if (pa_compositions == 0) {
    const int type = static_cast<int>(variant % kCompositionTypes);
    Riveve_Compose("Both", type, (chosen + " " + next).c_str(), "a", variant % 2 == 0);
  }
  // This asks again instead of using an else, so that a composition made just above is examined
  // too.
  if (pa_compositions > 0) examineComposition(pa_compositionTable[variant % pa_compositions].name, variant);
}

int checkOptions(std::size_t variant) {
  const std::array options{MC_SIMPLE,
                           MC_DIAGNOSTIC,
                           MC_DIAGNOSTIC | MC_EXPLAIN | MC_TRACEPATH,
                           MC_TRACE | MC_XTRACE | MC_PROGRESS | MC_TREE,
                           MC_AUTOMATON | MC_MINIMIZE,
                           MC_AUTOMATON | MC_EXPLAIN | MC_DIAGNOSTIC,
                           MC_WAUTOMATON | MC_EXPLAIN};
  return options[variant % options.size()];
}

}  // namespace zel::fuzz

// A few words of input can ask for more states than any run has time for, by composing or by determinising.
// The linker sends both through here, also when a reader starts them.

extern "C" decltype(Riveve_Compose) __real_Riveve_Compose;
extern "C" void __wrap_Riveve_Compose(const char* name, int type, const char* processes, const char* actions,
                                      Zel_Boolean onthefly) {
  // Names that are not in the table add no bits. Parts of 5 and 4 bits make 9, which is over the
  // limit, so the run ends before the real call.
  int bits = 0;
  for (const std::string& process : zel::splitWords(processes)) {
    if (const int index = Pa_FindProcess(process.c_str()); index >= 0) bits += pa_processTable[index].numVar;
  }
  if (bits > zel::fuzz::kMostStateBits) zel::fuzz::giveUp();
  __real_Riveve_Compose(name, type, processes, actions, onthefly);
}

extern "C" decltype(Pa_AddNextStateProcess) __real_Pa_AddNextStateProcess;
extern "C" int __wrap_Pa_AddNextStateProcess(Pa_Process* process, const char* prefix) {
  if (process->numStates >= zel::fuzz::kMostSubsets && zel::view(process->name).starts_with("DET_")) {
    zel::fuzz::giveUp();
  }
  return __real_Pa_AddNextStateProcess(process, prefix);
}
