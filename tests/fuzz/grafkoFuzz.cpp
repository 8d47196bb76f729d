// The reader of Grafko files.
#include "diagrams.h"
#include "harness.h"
#include "text.h"

void zel::fuzz::tryInput(const std::string& input) {
  runInEachType([&](int) {
    // An input of even length meets a manager that has already evaluated y & x, one of odd length
    // a fresh manager.
    if (input.size() % 2 == 0) Kuldo_Managed_Eval2(nullptr, "y & x");
    const OwnedText label(Kuldo_Managed_ReadGrafko(nullptr, inputFile.holding(input), nullptr));
    Kuldo_Edge f = nullptr;
    if (label && Kuldo_Managed_FindFormula(nullptr, label.get(), nullptr, &f)) examineDiagram(f);
  });
}
