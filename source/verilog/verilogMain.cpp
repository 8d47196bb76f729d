// The package's lifecycle and the two passes of a translation.
#include <zel/verilog.h>

#include <cstdio>

#include "fatal.h"
#include "file.h"
#include "package.h"
#include "text.h"
#include "verilogReader.h"
#include "verilogValues.h"
#include "verilogWriter.h"

int verilog_status = 0;
Zel_Boolean VERILOGcomp = FALSE;

namespace zel::verilog {
namespace {

const Package kPackage{verilog_status, "Verilog package", "\nVerilog package is already initialized. ",
                       "\nVerilog package is not initialized. "};

void reportFile(const char* verb, const char* path) {
  std::printf("\n  ERROR: Cannot %s file %s\n", verb, view(path).data());
}

// A pass ends at the first module that it cannot finish, or else at the error that ended the reading.
template <class Visit>
void runPass(const Netlist& netlist, Visit visit) {
  for (std::size_t index = 0; index < netlist.modules.size(); ++index) {
    if (!visit(index)) return;
  }
  std::fputs(netlist.error.c_str(), stdout);
}

void translate(const Netlist& netlist, const char* outPath) {
  std::vector<InitialValues> values(netlist.modules.begin(), netlist.modules.end());
  runPass(netlist, [&](std::size_t index) { return values[index].compute(); });

  const File out = openFile(outPath, "w");
  if (!out) return reportFile("create", outPath);
  runPass(netlist, [&](std::size_t index) {
    return writeCircuit(out.get(), netlist.modules[index], values[index], VERILOGcomp);
  });
  if (std::fflush(out.get()) != 0 || std::ferror(out.get())) reportFile("create", outPath);
}

}  // namespace
}  // namespace zel::verilog

using namespace zel;
using namespace zel::verilog;

void Verilog_Init() {}
void Verilog_InitPkg() { kPackage.init(); }
void Verilog_ExitPkg() { kPackage.exit(); }
void Verilog_AboutPkg() { kPackage.about(); }

int Verilog_ConvertToCCS(const char* in, const char* out) {
  std::putchar('\n');
  if (const File file = openInput(in)) {
    guarded(__func__, [&] { translate(readNetlist(file.get()), out); });
  } else {
    // Like every error of the input, this is reported by both passes.
    reportFile("open", in);
    reportFile("open", in);
  }
  return 0;
}
