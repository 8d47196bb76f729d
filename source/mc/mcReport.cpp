/*
 * Turns the diagnostic options into printed output in a fixed order: first the path, then the
 * automaton, then the symbolic automaton. Finding paths and building automata is left to the
 * functions called; the code here picks the message for each outcome, and the verdict settles
 * whether it speaks of a witness or a counterexample. For a composition, the trail and the chart
 * also go to files.
 */
#include "mcReport.h"

#include <zel/riveve.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "file.h"
#include "mcAutomata.h"
#include "mcChart.h"
#include "mcDiagnostic.h"

namespace zel::mc {
namespace {

constexpr const char* kTrailFile = "/tmp/wc.out";
constexpr const char* kChartFile = "/tmp/wc.msc";

constexpr int kAutomatonMinimization = 5;
constexpr char kFullListing = 2;

// Names the file only if the write succeeded. The message begins with a line break because the
// path before it leaves its line open.
void save(const Options& options, const char* what, const char* file, const std::string& content) {
  if (writeOwnFile(file, content)) {
    std::printf("\n%s%s generated and saved into file %s", options.marker(), what, file);
  }
}

// The witness or the counterexample. Leaves its last line open.
void reportPath(const Options& options, const McDiagnosticType& dgn, bool verdict) {
  // Has to come before the printing, since the root arrives unprepared.
  McPrepareDiagnostic(dgn);
  if (options.explain) std::printf("@@ Diagnostics\n");
  const PathTexts texts = McPrintDiagnostic(dgn, options.explain, options.tracepath);

  std::printf("%s%s", options.marker(), verdict ? "Witness" : "Counterexample");
  if (texts.path.empty()) {
    std::printf(" not generated.");
    return;
  }
  std::printf(": %s", texts.path.c_str());
  if (dgn.comp != pa::kNone) {
    save(options, "Spin trail", kTrailFile, texts.spntrl + "\n");
    save(options, "MSC", kChartFile, chartDocument(texts.msc));
  }
}

void minimizeAutomaton(const Options& options, const std::string& name) {
  std::printf("%s\nMinimization of automaton %s%s", options.marker(), name.c_str(),
              options.explain ? "\n" : "... ");
  const int minimal = Riveve_Minimization(kAutomatonMinimization, kProcess, name.c_str());
  // Without a minimal process nothing more is printed, so "... " stays without its OK.
  if (minimal == pa::kNone) return;
  if (options.explain) {
    Pa_WriteProcessCCS(pa::processAt(minimal).name, kFullListing);
  } else {
    std::printf("OK");
  }
}

void reportAutomaton(const Context& context, const McDiagnosticType& dgn, bool verdict) {
  const Options& options = context.options;
  if (dgn.proc == pa::kNone) {
    std::printf("\n%*sWARNING: WCA generation on compositions is not implemented\n", context.McIdent, "");
    return;
  }
  if (options.diagnostic) std::printf("\n");
  const int index = McWCAgenerator(dgn, context.McWCAname, verdict, options.explain);
  const auto announce = [&](const std::string& outcome) {
    // The width applies to an empty string, so a McIdent of 4 prints four blanks.
    std::printf("%s%*s%s %s", options.marker(), context.McIdent, "", verdict ? "Witness" : "Counterexample",
                outcome.c_str());
  };
  // Both codes must be sorted out before index is used to look up a process.
  if (index == kNoAutomaton) return announce("automaton cannot be constructed.");
  if (index == kNoTransitions) return announce(verdict ? "automaton not constructed." : "not constructed.");
  // Without a final state the automaton accepts no finite path, so it is deleted again and neither
  // encoded nor minimized.
  if (std::ranges::none_of(pa::stateTable(pa::processAt(index)), &Pa_State::final)) {
    std::printf("%*s@@ There are no finite linear %s.\n\n", context.McIdent, "",
                verdict ? "witnesses" : "counterexamples");
    Pa_DeleteProcess(index);
    return;
  }

  const std::string name = pa::processAt(index).name;
  Pa_EncodeProcess(name.c_str());
  announce("automaton " + name + " has been constructed.");
  if (options.explain) Pa_WriteProcessCCS(name.c_str(), kFullListing);
  if (options.minimize) minimizeAutomaton(options, name);
}

// Only a true formula gets this automaton. The index that the generator returns is not used here.
void reportSymbolicAutomaton(const Context& context, const McDiagnosticType& dgn, bool verdict) {
  if (context.options.diagnostic) std::printf("\n");
  if (verdict) {
    McWAgenerator(dgn, context.McWCAname, context.options.explain);
  } else {
    std::printf("Witness automaton %d cannot be constructed.", kNoAutomaton);
  }
}

}  // namespace

void reportDiagnostics(const Context& context, const McDiagnosticType& dgn, bool verdict) {
  const Options& options = context.options;
  if (dgn.item) {
    if (options.diagnostic) reportPath(options, dgn, verdict);
    if (options.automaton) reportAutomaton(context, dgn, verdict);
    if (options.tree) std::printf("@@ Diagnostic tree not generated.");
    if (options.wautomaton) reportSymbolicAutomaton(context, dgn, verdict);
  }
  // Runs for a null root too, so a syntax error also gets its line ended.
  std::printf("\n");
  if (options.explain) std::printf("@@ End Of Diagnostic\n");
}

}  // namespace zel::mc
