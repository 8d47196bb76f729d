// Counterexamples, witnesses and their automata: in a large composition, and along long chains. Writes
// /tmp/wc.out and /tmp/wc.msc.
#include <zel/mc.h>

#include <sys/resource.h>

#include <fstream>
#include <iterator>

#include "bench.h"
#include "models.h"

namespace {

constexpr int kProcess = 0;
constexpr int kComposition = 1;
constexpr int kLength = 5000;
constexpr int kTerms = 20000;
constexpr double kSharedTextsMebibytes = 300;

void startPackages() {
  Bdd_InitPkg();
  Pa_InitPkg();
  Riveve_InitPkg();
  Mc_InitPkg();
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string contentOf(const char* path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// What the check prints. Standard output stays redirected, as each run has a process of its own.
std::string diagnose(int par, const char* model, const char* formula, int options = MC_DIAGNOSTIC) {
  dup2(fileno(std::tmpfile()), STDOUT_FILENO);
  Mc_CheckACTLString(par, model, formula, options);
  std::fflush(stdout);
  return contentOf("/proc/self/fd/1");
}

double peakMebibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The shortest way to the deadlock: everybody takes the left fork.
bench::Outcome philosophersDeadlock(int seats) {
  startPackages();
  bench::philosophers(seats).compose("Dinner");
  const std::string report = diagnose(kComposition, "Dinner", "AG EEX {true};");
  const int steps = occurrences(report, "(TAU)");
  const bool correct = !McResult && steps == seats && occurrences(report, "saved into file") == 2 &&
                       occurrences(contentOf("/tmp/wc.out"), "!null]") == seats &&
                       occurrences(contentOf("/tmp/wc.msc"), "->") == seats;
  return {correct, std::to_string(steps) + " steps"};
}

// A chain of a? steps that ends in a loop on z!. A detour leads past each link through a state with a loop of
// its own, so that every state of the chain lies between cycles without being on one.
void addChain(int length, bool detours) {
  const int sort = Pa_AddNewSort("Links");
  const int index = Pa_AddNewProcess("Chain");
  Pa_Process* chain = &pa_processTable[index];
  const auto state = [&](const char* kind, int i) {
    return Pa_FOAStateProcess(chain, bench::numbered(kind, i).c_str());
  };
  const auto move = [&](int source, const char* action, bench::Direction direction, int target) {
    Pa_FOATransition(chain, source, Pa_FOASortAction(&pa_sortTable[sort], action), direction, target);
  };
  chain->sort = sort;
  chain->initial = state("link", 0);
  for (int i = 0; i < length; ++i) {
    const int link = state("link", i);
    const int next = state("link", i + 1);
    move(link, "a", bench::kInput, next);
    if (!detours) continue;
    const int detour = state("detour", i);
    move(link, "a", bench::kOutput, detour);
    move(detour, "a", bench::kOutput, detour);
    move(detour, "a", bench::kOutput, next);
  }
  move(state("link", length), "z", bench::kOutput, state("link", length));
}

bench::Outcome alongChain(const char* formula, bool detours) {
  startPackages();
  addChain(kLength, detours);
  const std::string report = diagnose(kProcess, "Chain", formula);
  const int steps = occurrences(report, "(a?)") + occurrences(report, "(z!)");
  return {steps == kLength + 1, std::to_string(steps) + " steps"};
}

// The automaton has a state for each link, and a final one behind z!.
bench::Outcome automatonOfChain(int options, const char* result) {
  startPackages();
  addChain(kLength, false);
  Mc_CheckACTLString(kProcess, "Chain", "EE[{a?} U {z!}];", options);
  const int index = Pa_FindProcess(result);
  const int states = index < 0 ? 0 : Pa_NumberStateProcess(&pa_processTable[index]);
  return {states == kLength + 2, std::to_string(states) + " states"};
}

const Pa_Process& symbolicAutomaton(int par, const char* model, const char* formula) {
  Mc_AddNewFormula("F", formula);
  Mc_GenerateWitnessAutomaton(par, model, "F", "A");
  return pa_processTable[Pa_FindProcess("A")];
}

bench::Outcome symbolicOfChain() {
  constexpr int kAutomatonBits = 2;
  startPackages();
  addChain(kLength, false);
  const Bdd_Edge relation = symbolicAutomaton(kProcess, "Chain", "EEF {z!};").d;
  const Pa_Process& chain = pa_processTable[Pa_FindProcess("Chain")];
  const int variables = pa_sortTable[chain.sort].numVar + 2 * (chain.numVar + kAutomatonBits);
  const auto moves = static_cast<int>(Bdd_CountMinterm(relation, variables));
  return {moves == kLength + 1, std::to_string(moves) + " transitions"};
}

// The initial state is kept only when a witness starts there.
bench::Outcome symbolicOfScheduler(int cyclers) {
  startPackages();
  const int ring = bench::scheduler(cyclers).compose("Ring");
  const Pa_Process& automaton = symbolicAutomaton(kComposition, "Ring", "EEF {start7!} EEF {finish3!};");
  const Bdd_Edge start = Bdd_AND(automaton.stateBDD, pa_compositionTable[ring].initialBDD);
  return {start.p != bdd_termFalse.p, std::to_string(BddNodeNumber(automaton.d)) + " nodes"};
}

// A formula whose printed form is long, and with it the forms of its subformulae: its diagnostics must take
// little more memory than its verdict alone. They print that verdict, then lines that show the printed form
// of the whole and the explicit form of the first operand, or neither.
bench::Outcome longConjunction(int options) {
  startPackages();
  addChain(1, false);
  std::string first = "true";
  for (int i = 2; i < kTerms; ++i) first += " AND true";
  const std::string whole = first + " AND true";
  const std::string verdict = diagnose(kProcess, "Chain", (whole + ';').c_str(), MC_SIMPLE);
  const double before = peakMebibytes();
  const std::string report = diagnose(kProcess, "Chain", (whole + ';').c_str(), options);
  const double growth = peakMebibytes() - before;

  const bool explained = (options & MC_EXPLAIN) != 0;
  const bool showsWhole = explained && (options & (MC_DIAGNOSTIC | MC_AUTOMATON)) != 0;
  const bool showsFirst = explained && (options & MC_DIAGNOSTIC) != 0;
  const bool correct =
      verdict == whole + " ==> TRUE\n" && report.starts_with(verdict) &&
      report.size() < verdict.size() + 3 * whole.size() + 1000 &&
      (report.find(':' + whole + ':') != std::string::npos ||
       report.find('`' + whole + '\'') != std::string::npos) == showsWhole &&
      (report.find(" (" + first + ") is valid in it,\n") != std::string::npos) == showsFirst &&
      growth <= kSharedTextsMebibytes;
  return {correct, std::to_string(static_cast<int>(growth)) + " MiB more than the verdict alone"};
}

}  // namespace

int main() {
  bool correct = bench::run("20 philosophers: deadlock, trail and chart", {.seconds = 10},
                            [] { return philosophersDeadlock(20); });
  correct &=
      bench::run("chain of 5,000: shortest witness", {}, [] { return alongChain("EEF {z!};", false); });
  correct &= bench::run("chain of 5,000: lasso", {}, [] { return alongChain("EG true;", false); });
  correct &=
      bench::run("chain of 5,000: lasso past side loops", {}, [] { return alongChain("AF false;", true); });
  correct &=
      bench::run("chain of 5,000: automaton", {}, [] { return automatonOfChain(MC_AUTOMATON, "WC1Chain"); });
  correct &= bench::run(
      "chain of 5,000: minimized automaton", {},
      [] { return automatonOfChain(MC_AUTOMATON | MC_MINIMIZE, "MIN_WC1Chain"); }, 1);
  correct &= bench::run("chain of 5,000: symbolic automaton", {}, symbolicOfChain);
  correct &= bench::run("20 cyclers: symbolic automaton", {}, [] { return symbolicOfScheduler(20); });
  for (const auto& [name, options] : {std::pair{"diagnostic", MC_DIAGNOSTIC},
                                      {"explained diagnostic", MC_DIAGNOSTIC | MC_EXPLAIN | MC_TRACEPATH},
                                      {"tree", MC_TREE},
                                      {"automaton", MC_AUTOMATON | MC_EXPLAIN},
                                      {"symbolic automaton", MC_WAUTOMATON | MC_EXPLAIN}}) {
    correct &= bench::run(("20,000 constants: " + std::string(name)).c_str(), {},
                          [options = options] { return longConjunction(options); }, 1);
  }
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
