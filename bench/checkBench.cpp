// Model checking on large compositions, and the memory that many checks in a row take.
#include <sys/resource.h>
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

long peakKibibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The formulae differ, so that each leaves diagrams of its own behind. All of them hold.
bool checkTenThousand() {
  bool correct = true;
  for (int i = 0; i < 10'000; ++i) {
    const auto action = [&](const char* name, int place) {
      return bench::numbered(name, i / place % 10) + "!";
    };
    const std::string formula = "EF ((EEX {" + action("finish", 1) + "}) AND (EEX {" + action("finish", 10) +
                                "}) AND EE[{NOT " + action("finish", 100) + "} U {" + action("start", 1000) +
                                "}]) OR EEX {start0!};";
    Mc_CheckACTLString(1, "Net", formula.c_str(), MC_SIMPLE);
    correct = correct && McResult;
  }
  return correct;
}

// The engine collects only when some millions of nodes are dead, so the first rounds grow to that level.
bench::Outcome manyChecks() {
  constexpr long kAllowedGrowth = 2048;
  start();
  bench::scheduler(10).compose("Net");
  bool correct = checkTenThousand() && checkTenThousand();
  const long before = peakKibibytes();
  const double seconds = bench::secondsOf([&] { correct = checkTenThousand() && correct; });
  const long growth = peakKibibytes() - before;
  return {correct && growth < kAllowedGrowth, "grew by " + std::to_string(growth) + " KiB", seconds};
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
  correct &= bench::run("10,000 checks in a row", {}, manyChecks, 1);
  return correct ? 0 : 1;
}
