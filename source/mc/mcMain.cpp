// The package's lifecycle and its table of formulae.
#include <zel/mc.h>

#include <cstdio>
#include <string>

#include "fatal.h"
#include "mcContext.h"
#include "mcNamedTexts.h"
#include "package.h"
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

// Refers to the two globals themselves, so storing and truncating through it updates what other
// code reads from them.
const NamedTexts<Mc_Formula, &Mc_Formula::formula> kFormulae{mc_formulaTable, mc_formulae};

}  // namespace

void Mc_Init() {}

void Mc_InitPkg() {
  if (kPackage.init()) kFormulae.truncate(0);
}

void Mc_ExitPkg() {
  if (kPackage.exit()) kFormulae.truncate(0);
}

void Mc_AboutPkg() { kPackage.about(); }

int Mc_FindFormula(const char* name) { return acceptTexts(__func__, {name}) ? kFormulae.find(name) : -1; }

int Mc_AddNewFormula(const char* name, const char* formula) {
  return acceptTexts(__func__, {name, formula}) ? kFormulae.store(name, formula) : -1;
}

// Gives the formula with this text among those whose names start with the prefix, or stores it
// under a fresh name made of the prefix and a number. With F1 and F3 in the table and a new text,
// the counter comes to 3, finds F3 taken and yields F4.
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
      // store() would overwrite the text of a name already in use, so the name has to be a free
      // one.
      if (kFormulae.find(name) < 0) return kFormulae.store(name, text);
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
    // The cast makes the test the same whether plain char is signed or not: a type of 200 counts
    // as negative and leaves out the name.
    if (static_cast<signed char>(type) > 0) std::printf("%s == ", mc_formulaTable[index].name);
    std::puts(mc_formulaTable[index].formula);
  }
  std::putchar('\n');
}
