#include "mcReport.h"

#include <cstdio>
#include <string>

#include "file.h"
#include "mcChart.h"
#include "mcDiagnostic.h"

namespace zel::mc {
namespace {

constexpr const char* kTrailFile = "/tmp/wc.out";
constexpr const char* kChartFile = "/tmp/wc.msc";

// What begins a line of the report.
const char* marker(const Options& options) { return options.explain ? "@@ " : ""; }

void save(const Options& options, const char* what, const char* file, const std::string& content) {
  if (writeOwnFile(file, content)) {
    std::printf("\n%s%s generated and saved into file %s", marker(options), what, file);
  }
}

// The witness or the counterexample. Leaves its last line open.
void reportPath(const Options& options, const McDiagnosticType& dgn, bool verdict) {
  McPrepareDiagnostic(dgn);
  if (options.explain) std::printf("@@ Diagnostics\n");
  const PathTexts texts = McPrintDiagnostic(dgn, options.explain, options.tracepath);

  std::printf("%s%s", marker(options), verdict ? "Witness" : "Counterexample");
  if (texts.path.empty()) {
    std::printf(" not generated.");
    return;
  }
  std::printf(": %s", texts.path.c_str());
  if (dgn.comp != -1) {
    save(options, "Spin trail", kTrailFile, texts.spntrl + "\n");
    save(options, "MSC", kChartFile, chartDocument(texts.msc));
  }
}

}  // namespace

void reportDiagnostics(const Context& context, const McDiagnosticType& dgn, bool verdict) {
  const Options& options = context.options;
  if (dgn.item) {
    if (options.diagnostic) reportPath(options, dgn, verdict);
    if (options.tree) std::printf("@@ Diagnostic tree not generated.");
  }
  std::printf("\n");
  if (options.explain) std::printf("@@ End Of Diagnostic\n");
}

}  // namespace zel::mc
