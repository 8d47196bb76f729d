// Model checking on large compositions, and the memory that many checks in a row take.
#include <zel/mc.h>

#include <string>

#include "bench.h"
#include "models.h"

namespace {

void start() {
  Bdd_InitPkg();
  Pa_InitPkg();
  Mc_InitPkg();
}

// Times the check alone. On the fly, composing is a part of it.
bench::Outcome check(const bench::Net& net, const char* formula, bool expected, bool onTheFly = false) {
  net.compose("Net", onTheFly);
  McResult = !expected;
  const double seconds = bench::secondsOf([&] { Mc_CheckACTLString(1, "Net", formula, MC_SIMPLE); });
  return {static_cast<bool>(McResult) == expected, McResult ? "TRUE" : "FALSE", seconds};
}

bool onScheduler(int cyclers, const char* formula, bool expected, bench::Budget budget = {},
                 bool onTheFly = false) {
  const std::string name =
      "scheduler " + std::to_string(cyclers) + (onTheFly ? " on the fly: " : ": ") + formula;
  return bench::run(name.c_str(), budget, [=] {
    start();
    return check(bench::scheduler(cyclers), formula, expected, onTheFly);
  });
}

constexpr int kCyclers = 6;

// The digits of the number choose the actions, so that the checks make different diagrams. Each one holds.
bool checkVariant(int digits) {
  std::string formula =
      "EF ((EEX {finish#!}) AND (EEX {finish#!}) AND EE[{NOT finish#!} U {start#!}]) OR EEX {start0!};";
  for (char& letter : formula) {
    if (letter != '#') continue;
    letter = static_cast<char>('0' + digits % kCyclers);
    digits /= kCyclers;
  }
  Mc_CheckACTLString(1, "Net", formula.c_str(), MC_SIMPLE);
  return McResult;
}

// Checking a constant lets go of the previous result.
long liveNodes() {
  Mc_CheckACTLString(1, "Net", "true;", MC_SIMPLE);
  Bdd_Garbage();
  return BddNodeTableNum();
}

// The peak memory is that of the dead nodes which the engine lets gather. The live ones show what is kept.
bench::Outcome manyChecks() {
  start();
  bench::scheduler(kCyclers).compose("Net");
  const long before = liveNodes();
  bool correct = true;
  for (int number = 0; number < 10'000; ++number) correct &= checkVariant(number);
  return {correct, std::to_string(liveNodes() - before) + " more live nodes"};
}

}  // namespace

int main() {
  bool correct = onScheduler(50, "AG EEX {true};", true, {5});
  correct &= bench::run("philosophers 20: EF AAX {false};", {5}, [] {
    start();
    return check(bench::philosophers(20), "EF AAX {false};", true);
  });
  correct &= onScheduler(50, "AG AAF {start0!};", true);
  correct &= onScheduler(50, "AG EEF {start0!};", true);
  correct &= onScheduler(20, "EEF {start19!};", true, {}, true);
  correct &= bench::run("10,000 checks in a row", {0, 256}, manyChecks, 1);
  return correct ? 0 : 1;
}
