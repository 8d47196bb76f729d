// The reader of formulae, checking them on one system in each of its three forms.
#include <zel/ccs.h>
#include <zel/mc.h>

#include "harness.h"
#include "models.h"

namespace {

// It has silent steps, a silent loop, a choice on one action and a deadlock.
constexpr const char* kSystem = R"(
  P = a! . (b? . P + TAU . c! . Stop) + a! . Loop
  Loop = TAU . Loop + d? . P
  Q = b! . a? . Q
  NET Whole = |(P, Q) \b
  ONTHEFLY COMPOSITION Lazy = |(P, Q) \b
)";

bool verdictOf(int kind, const char* model, const char* formula, int options) {
  Mc_CheckACTL(kind, model, formula, options);
  return McResult;
}

}  // namespace

void zel::fuzz::tryInput(const std::string& input) {
  run([&] {
    Ccs_ParseCCS(inputFile.holding(kSystem), TRUE);
    const int options = checkOptions(input.size());
    if (input.size() % 3 == 0) {
      Mc_CheckACTLString(1, "Lazy", input.c_str(), options);
      Mc_ReadACTL("first", input.c_str());
    } else {
      Mc_CheckACTLFile(input.size() % 3 == 1, "Whole", inputFile.holding(input), options);
    }
    if (mc_formulae == 0) return;
    const std::string last = mc_formulaTable[mc_formulae - 1].name;
    const bool verdict = verdictOf(0, "Whole", last.c_str(), MC_SIMPLE);
    require(verdictOf(1, "Lazy", last.c_str(), MC_SIMPLE) == verdict,
            "a check on the fly gives the same verdict");
  });
}
