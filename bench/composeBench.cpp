// Pairwise composition of schedulers and dining philosophers, with the shared actions restricted.
#include <zel/bdd.h>

#include "bench.h"
#include "models.h"

namespace {

// Composes a scheduler or a table of philosophers, counts the states and deadlocked states on the
// resulting diagrams, and compares them with the formulas in models.h. The wrappers turn a size
// into a builder and its expected counts. The builder is passed on uncalled because it adds sorts
// and processes, so compose must initialise the packages first.
struct Expected {
  double states;
  double deadlocks;
};

// The set ranges over the state variables of every component, so their numbers are added up. One
// variable too many would double the count.
double countStates(const Pa_Composition& c, Bdd_Edge set) {
  unsigned variables = 0;
  for (int k = 0; k < c.numProcesses; ++k) variables += pa_processTable[c.tableP[k]].numVar;
  return Bdd_CountMinterm(set, variables);
}

bench::Outcome compose(const std::function<bench::Net()>& build, Expected expected) {
  Bdd_InitPkg();
  Pa_InitPkg();
  const int index = build().compose("Net");
  if (index < 0) return {false, "refused"};
  const Pa_Composition& c = pa_compositionTable[index];
  const double states = countStates(c, c.stateBDD);
  const double deadlocks = countStates(c, c.deadlockedBDD);
  char result[80];
  std::snprintf(result, sizeof result, "%.6g states, %g deadlocked", states, deadlocks);
  // Exact comparison of doubles works at these sizes: 300 * 2^99 has few significant bits, and
  // 3^30 - 1 is below 2^53.
  return {states == expected.states && deadlocks == expected.deadlocks, result};
}

bool scheduler(const char* name, int cyclers, double seconds) {
  return bench::run(name, {seconds, 1024}, [=] {
    return compose([=] { return bench::scheduler(cyclers); }, {bench::schedulerStates(cyclers), 0});
  });
}

bool philosophers(const char* name, int seats, double seconds) {
  return bench::run(name, {seconds, 1024}, [=] {
    return compose([=] { return bench::philosophers(seats); }, {bench::philosopherStates(seats), 1});
  });
}

}  // namespace

int main() {
  bool correct = scheduler("compose the scheduler, 50 cyclers", 50, 1.3);
  correct &= scheduler("compose the scheduler, 100 cyclers", 100, 5);
  correct &= philosophers("compose 30 dining philosophers", 30, 1.6);
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
