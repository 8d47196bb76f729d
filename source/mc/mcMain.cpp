// The package's lifecycle and its table of formulae.
#include <zel/mc.h>

#include <cstdio>
#include <string>

#include "fatal.h"
#include "mcContext.h"
#include "package.h"
#include "table.h"
#include "text.h"

using namespace zel;
using namespace zel::mc;

int mc_status = 0;
Mc_Formula* mc_formulaTable = nullptr;
int mc_formulae = 0;

namespace {

const Package kPackage{mc_status, "Model checking package",
                       "\nModel checking package is already initialized. ",
                       "\nModel checking package is not initialized. "};

void clearFormulae() {
  for (Mc_Formula& entry : entries(mc_formulaTable, mc_formulae)) {
    releaseText(entry.name);
    releaseText(entry.formula);
  }
  releaseTable(mc_formulaTable);
  mc_formulae = 0;
}

}  // namespace

void Mc_Init() {}

void Mc_InitPkg() {
  if (kPackage.init()) clearFormulae();
}

void Mc_ExitPkg() {
  if (kPackage.exit()) clearFormulae();
}

void Mc_AboutPkg() { kPackage.about(); }

int Mc_FindFormula(const char* name) {
  if (!acceptTexts(__func__, {name})) return -1;
  const std::string_view wanted = name;
  for (int i = 0; i < mc_formulae; ++i) {
    if (wanted == mc_formulaTable[i].name) return i;
  }
  return -1;
}

int Mc_AddNewFormula(const char* name, const char* formula) {
  if (!acceptTexts(__func__, {name, formula})) return -1;
  const int index = Mc_FindFormula(name);
  if (index < 0) return appendEntry(mc_formulaTable, mc_formulae, {copyText(name), copyText(formula)});
  replaceText(mc_formulaTable[index].formula, formula);
  return index;
}

int Mc_FOANextFormula(const char* f, const char* prefix) {
  if (!acceptTexts(__func__, {f, prefix})) return -1;
  const std::string_view text = f;
  int counter = 1;
  for (int i = 0; i < mc_formulae; ++i) {
    if (!view(mc_formulaTable[i].name).starts_with(prefix)) continue;
    if (text == mc_formulaTable[i].formula) return i;
    ++counter;
  }
  return guarded(__func__, [&] {
    for (;; ++counter) {
      const std::string name = prefix + std::to_string(counter);
      if (Mc_FindFormula(name.c_str()) < 0) return Mc_AddNewFormula(name.c_str(), f);
    }
  });
}

void Mc_WriteKnownFormulae() {
  std::puts("The list of formulae:");
  for (int i = 0; i < mc_formulae; ++i) {
    std::printf("%4d. %s == %s\n", i + 1, mc_formulaTable[i].name, mc_formulaTable[i].formula);
  }
  std::putchar('\n');
}

void Mc_WriteFormula(const char* ime, char type) {
  const int index = Mc_FindFormula(ime);
  if (index < 0) {
    std::puts("Formula does not exist!");
  } else {
    if (static_cast<signed char>(type) > 0) std::printf("%s == ", mc_formulaTable[index].name);
    std::puts(mc_formulaTable[index].formula);
  }
  std::putchar('\n');
}
