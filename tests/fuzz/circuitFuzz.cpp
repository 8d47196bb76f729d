// The engine's reader of netlists.
#include <algorithm>
#include <cctype>

#include "diagrams.h"
#include "harness.h"

void zel::fuzz::tryInput(const std::string& input) {
  // A range declares many names in a few bytes, and so may a long number.
  const auto isDigit = [](unsigned char c, bool) { return std::isdigit(c) != 0; };
  const bool mayBeWide = input.find(':') != std::string::npos ||
                         std::search_n(input.begin(), input.end(), 3, true, isDigit) != input.end();
  runInEachType([&](int type) {
    // The variables of a ZBDD alone take a number of nodes that is quadratic in theirs.
    if (mayBeWide && type > 2) return;
    Kuldo_Managed_ReadVerilogFile(nullptr, inputFile.holding(input));
    for (unsigned i = 2; i < 4; ++i) {
      Kuldo_Edge output = nullptr;
      const char* name = Kuldo_Managed_GetIthFormulaName(nullptr, i);
      if (name && Kuldo_Managed_FindFormula(nullptr, name, nullptr, &output)) examineDiagram(output);
    }
  });
}
