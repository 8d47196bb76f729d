// Minimization, timed as a whole process: defining and composing the model are included.
#include <zel/bdd.h>

#include <random>

#include "bench.h"
#include "models.h"

namespace {

bench::Outcome hasClasses(int quotient, int expected) {
  const int classes = quotient < 0 ? 0 : pa_processTable[quotient].numStates;
  return {classes == expected, std::to_string(classes) + " classes"};
}

bench::Outcome minimizeScheduler(int type, int cyclers, bool hideFinish, int expectedClasses) {
  Bdd_InitPkg();
  Pa_InitPkg();
  bench::scheduler(cyclers, hideFinish).compose("Net");
  return hasClasses(Riveve_Minimization(type, 1, "Net"), expectedClasses);
}

// A chain of a? moves that ends in the only deadlock, and random b? moves out of it. Its diagram has no
// pattern, and its distance from the end tells each state from all others.
bench::Outcome minimizeIrregular(int type, int states) {
  Bdd_InitPkg();
  Pa_InitPkg();
  const int sort = Pa_AddNewSort("Letters");
  const int a = Pa_FOASortAction(&pa_sortTable[sort], "a");
  const int b = Pa_FOASortAction(&pa_sortTable[sort], "b");
  const int index = Pa_AddNewProcess("Chain");
  Pa_Process* process = &pa_processTable[index];
  process->sort = sort;
  process->initial = Pa_AddNextStateProcess(process, "s");
  std::mt19937 random(1);
  for (int state = 1; state < states; ++state) {
    Pa_AddNextStateProcess(process, "s");
    Pa_FOATransition(process, state - 1, a, bench::kInput, state);
    Pa_FOATransition(process, state - 1, b, bench::kInput, static_cast<int>(random() % states));
  }
  Pa_EncodeProcess("Chain");
  return hasClasses(Riveve_Minimization(type, 0, "Chain"), states);
}

}  // namespace

int main() {
  constexpr int kStrong = 0, kWeak = 1, kTrace = 3;
  bool correct = bench::run("weak minimization, 10 cyclers, finish hidden", {5, 1024},
                            [] { return minimizeScheduler(kWeak, 10, true, 10); });
  // Too large to be listed, so it is refined on its diagrams.
  correct &= bench::run("weak minimization, 20 cyclers, finish hidden", {},
                        [] { return minimizeScheduler(kWeak, 20, true, 20); });
  correct &= bench::run("trace minimization, 20 cyclers, finish hidden", {},
                        [] { return minimizeScheduler(kTrace, 20, true, 20); });
  // No two states are bisimilar, so the time goes into listing the classes and their moves.
  correct &= bench::run("strong minimization, 10 cyclers", {}, [] {
    return minimizeScheduler(kStrong, 10, false, static_cast<int>(bench::schedulerStates(10)));
  });
  correct &= bench::run("strong minimization, 20,000 irregular states", {},
                        [] { return minimizeIrregular(kStrong, 20000); });
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
