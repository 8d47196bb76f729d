// The reader of diagram text.
#include <cstdlib>

#include "diagrams.h"
#include "harness.h"

// Each diagram type starts from an empty manager, so x, y and z are made known before the input is
// read.
void zel::fuzz::tryInput(const std::string& input) {
  runInEachType([&](int) {
    Kuldo_Managed_Eval2(nullptr, "x & y & z");
    char* name = Kuldo_Managed_Eval0(nullptr, input.c_str());
    if (!name || !*name) return;
    Kuldo_Edge f = nullptr;
    require(Kuldo_Managed_FindFormula(nullptr, name, nullptr, &f), "the name that was read is known");
    // Freed before the examination, since an exit in there would jump over a later free.
    std::free(name);
    examineDiagram(f);
  });
}
