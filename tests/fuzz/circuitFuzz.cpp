// The engine's reader of netlists.
#include "diagrams.h"
#include "harness.h"

void zel::fuzz::tryInput(const std::string& input) {
  runInEachType([&](int) {
    Kuldo_Managed_ReadVerilogFile(nullptr, inputFile.holding(input));
    for (unsigned i = 2; i < 4; ++i) {
      Kuldo_Edge output = nullptr;
      const char* name = Kuldo_Managed_GetIthFormulaName(nullptr, i);
      if (name && Kuldo_Managed_FindFormula(nullptr, name, nullptr, &output)) examineDiagram(output);
    }
  });
}
