// The reader of prefix expressions.
#include "diagrams.h"
#include "harness.h"

namespace {

// Resolves a single name, building x ^ y in the default manager at each call. For another name it
// returns FALSE and leaves the result as it was.
Kuldo_Boolean lookUp(const char* name, Kuldo_Edge* result) {
  if (std::string_view(name) != "known") return FALSE;
  *result = Kuldo_Managed_Eval2(nullptr, "x ^ y");
  return TRUE;
}

}  // namespace

void zel::fuzz::tryInput(const std::string& input) {
  runInEachType([&](int) {
    Kuldo_Edge f = Kuldo_Managed_Eval1x(nullptr, input.c_str(), lookUp);
    require(Kuldo_Managed_Eval1x(nullptr, input.c_str(), lookUp) == f, "known variables change no result");
    examineDiagram(f);
  });
}
