// The reader of infix expressions.
#include "diagrams.h"
#include "harness.h"

void zel::fuzz::tryInput(const std::string& input) {
  runInEachType([&](int) {
    Kuldo_Managed_AddFormula(nullptr, "known", Kuldo_Managed_Eval2(nullptr, "x ^ y"), 0);
    Kuldo_Edge f = Kuldo_Managed_Eval2(nullptr, input.c_str());
    // The first evaluation may add variables that the input names; the second finds them there and
    // must return the same edge.
    require(Kuldo_Managed_Eval2(nullptr, input.c_str()) == f, "known variables change no result");
    examineDiagram(f);
  });
}
