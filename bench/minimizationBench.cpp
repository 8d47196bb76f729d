// Minimization, timed as a whole process: defining and composing the model are included.
#include <zel/bdd.h>

#include "bench.h"
#include "models.h"

namespace {

bench::Outcome minimizeScheduler(int type, int cyclers, bool hideFinish, int expectedClasses) {
  Bdd_InitPkg();
  Pa_InitPkg();
  bench::scheduler(cyclers, hideFinish).compose("Net");
  const int quotient = Riveve_Minimization(type, 1, "Net");
  const int classes = quotient < 0 ? 0 : pa_processTable[quotient].numStates;
  return {classes == expectedClasses, std::to_string(classes) + " classes"};
}

}  // namespace

int main() {
  constexpr int kStrong = 0, kWeak = 1, kTrace = 3;
  bool correct = bench::run("weak minimization, 10 cyclers, finish hidden", {5, 1024},
                            [] { return minimizeScheduler(kWeak, 10, true, 10); });
  correct &= bench::run("trace minimization, 20 cyclers, finish hidden", {},
                        [] { return minimizeScheduler(kTrace, 20, true, 20); });
  // No two states are bisimilar, so the time goes into listing the classes and their moves.
  correct &= bench::run("strong minimization, 10 cyclers", {}, [] {
    return minimizeScheduler(kStrong, 10, false, static_cast<int>(bench::schedulerStates(10)));
  });
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
