// The reader of process descriptions.
#include <zel/pa.h>

#include "harness.h"
#include "models.h"

void zel::fuzz::tryInput(const std::string& input) {
  run([&] {
    Pa_ParseSortProcess(inputFile.holding(input));
    examineModels(input.size());
  });
}
