// The entry points that check a stored formula for the sake of its automaton.
#include <zel/mc.h>

#include <cstdio>

#include "fatal.h"
#include "mcReader.h"

using namespace zel;
using namespace zel::mc;

namespace {

constexpr int kIndent = 4;

// Says whether it came to build decision diagrams, which are let go when it returns.
bool generate(const char* caller, int option, int par, const char* name, const char* f, const char* aname) {
  if (!acceptTexts(caller, {name, f, aname})) return false;
  Context context(option);
  context.McWCAname = aname;
  context.McIdent = kIndent;
  if (!context.selectModel(par, name, caller)) return false;
  if (context.onTheFly()) {
    std::printf("\nComposition %s is not composed.\n", name);
    return false;
  }
  const int formula = Mc_FindFormula(f);
  if (formula < 0) {
    std::printf("  Formula %s does not exist.\n", f);
    return false;
  }
  checkText(context, mc_formulaTable[formula].formula);
  return true;
}

}  // namespace

void Mc_GenerateWCA(const char* name, const char* f, const char* aname) {
  const char* caller = __func__;
  if (guarded(caller, [&] { return generate(caller, MC_AUTOMATON, kProcess, name, f, aname); })) Bdd_Clean();
}

void Mc_GenerateWitnessAutomaton(int par, const char* name, const char* f, const char* aname) {
  const char* caller = __func__;
  if (guarded(caller, [&] { return generate(caller, MC_WAUTOMATON, par, name, f, aname); })) Bdd_Clean();
}
