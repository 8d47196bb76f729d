// The reader of the CCS-like language.
#include <zel/ccs.h>

#include "harness.h"
#include "models.h"

void zel::fuzz::tryInput(const std::string& input) {
  run([&] {
    Ccs_ParseCCS(inputFile.holding(input), FALSE);
    examineModels(input.size());
  });
}
