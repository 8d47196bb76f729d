// The translator of netlists, and the reading of the circuits that it writes.
#include <zel/ccs.h>
#include <zel/verilog.h>

#include "harness.h"
#include "models.h"

namespace {

constexpr const char* kCells = R"(
  FORK = a? . (b! . c! + c! . b!) . FORK
  INV = a? . b! . INV
  C-00 = (a? . b? + b? . a?) . c! . C-00
)";

}  // namespace

void zel::fuzz::tryInput(const std::string& input) {
  run([&] {
    VERILOGcomp = input.size() % 2 == 0;
    Verilog_ConvertToCCS(inputFile.holding(input), outputFile.holding(""));
    Ccs_ParseCCS(inputFile.holding(kCells), TRUE);
    Ccs_ParseCCS(outputFile.path(), TRUE);
    examineModels(input.size());
  });
}
