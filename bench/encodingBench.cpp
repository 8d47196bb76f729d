// Adding and encoding large explicit processes: the time should grow about linearly with their size.
#include <zel/pa.h>

#include <random>
#include <string>

#include "bench.h"

namespace {

constexpr int kMovesPerState = 5;

// A ring, so that every state is reached, and random moves across it. Each move of a state has its own
// action.
int addProcess(int states) {
  const int sort = Pa_AddNewSort("S");
  const int index = Pa_AddNewProcess("P");
  Pa_Process* p = &pa_processTable[index];
  const auto state = [&](unsigned number) {
    return Pa_FOAStateProcess(p, ("s" + std::to_string(number % states)).c_str());
  };
  p->sort = sort;
  p->initial = state(0);
  std::mt19937 random(1);
  for (int number = 0; number < states; ++number) {
    for (int move = 0; move < kMovesPerState; ++move) {
      const int action = Pa_FOASortAction(&pa_sortTable[sort], ("a" + std::to_string(move)).c_str());
      const int source = state(number);
      const int target = state(move == 0 ? number + 1 : random());
      Pa_FOATransition(p, source, action, move % 2, target);
    }
  }
  return index;
}

bench::Outcome addAndEncode(int states) {
  Bdd_InitPkg();
  Pa_InitPkg();
  const int index = addProcess(states);
  Pa_EncodeProcess("P");
  const Pa_Process* p = &pa_processTable[index];
  const long long foundStates = Pa_DecodeProcessStates(p, p->stateBDD, FALSE);
  const auto foundMoves = static_cast<long long>(Pa_DecodeProcessTR(p, p->d, FALSE));
  return {foundStates == states && foundMoves == foundStates * kMovesPerState,
          std::to_string(foundStates) + " states, " + std::to_string(foundMoves) + " transitions"};
}

}  // namespace

int main() {
  bool correct = bench::run("add and encode 20,000 states", {3, 500}, [] { return addAndEncode(20'000); });
  correct &= bench::run("add and encode 40,000 states", {}, [] { return addAndEncode(40'000); });
  correct &= bench::run("add and encode 80,000 states", {}, [] { return addAndEncode(80'000); });
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
