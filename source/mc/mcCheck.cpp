// The entry points that check and store formulae.
#include <zel/mc.h>

#include <cstdio>
#include <string>

#include "fatal.h"
#include "file.h"
#include "mcOnTheFly.h"
#include "mcReader.h"

using namespace zel;
using namespace zel::mc;

namespace {

bool init(Context& context, int par, const char* name) {
  if (!context.selectModel(par, name, "mc init")) return false;
  if (context.onTheFly()) std::printf(" (On-the-fly) ");
  // Reached only once a model is selected, so a failed selection leaves the earlier result set in
  // place.
  forgetResultSet();
  return true;
}

// The pass decides whether the formulae are evaluated or merely stored. A file that cannot be
// opened is reported here and not passed on, so checkFile still returns true and its caller
// cleans.
void readAndStoreFile(const Context& context, Pass pass, const char* fileName) {
  if (const auto text = readFile(fileName)) {
    Reader(context, pass, storingFromFile(fileName)).read(*text);
  } else {
    std::printf("ERROR: Cannot open file %s.\n", fileName);
  }
}

// These two give false after a refusal. Their caller cleans, once the context has let go of its edges.
bool checkString(int par, const char* name, const std::string& text, int parserSettings) {
  Context context(parserSettings);
  if (!init(context, par, name)) return false;
  if (context.onTheFly()) composeForChecking(context, text);
  checkText(context, text);
  return true;
}

bool checkFile(int par, const char* name, const char* fileName, int parserSettings) {
  Context context(parserSettings);
  if (!init(context, par, name)) return false;
  // Refused before the file is opened, so none of its formulae are stored.
  if (context.onTheFly()) {
    std::puts("ERROR: Mc_CheckACTLFile cannot perform on-the-fly model checking.");
    std::puts("Please, use Mc_ReadACTLFile + Mc_CheckACTL or Mc_CheckACTLString");
    return false;
  }
  readAndStoreFile(context, Pass::kNormal, fileName);
  return true;
}

}  // namespace

void Mc_CheckACTLString(int par, const char* name, const char* f, int parserSettings) {
  if (!acceptTexts(__func__, {name, f})) return;
  if (guarded(__func__, [&] { return checkString(par, name, f, parserSettings); })) Bdd_Clean();
}

// Here f names a stored formula. Its text is looked up and handed to Mc_CheckACTLString, which
// sets up the context and does the cleaning.
void Mc_CheckACTL(int par, const char* name, const char* f, int parserSettings) {
  if (!acceptTexts(__func__, {name, f})) return;
  const int index = Mc_FindFormula(f);
  if (index < 0) {
    std::printf("\nERROR: Formula %s does not exist.\n", f);
    return;
  }
  Mc_CheckACTLString(par, name, mc_formulaTable[index].formula, parserSettings);
}

void Mc_CheckACTLFile(int par, const char* name, const char* f, int parserSettings) {
  if (!acceptTexts(__func__, {name, f})) return;
  if (guarded(__func__, [&] { return checkFile(par, name, f, parserSettings); })) Bdd_Clean();
}

// Stores the text f under the given name without evaluating it. No model is needed, so init is not
// called.
void Mc_ReadACTL(const char* name, const char* f) {
  if (!acceptTexts(__func__, {name, f})) return;
  guarded(__func__, [&] {
    const Context context;
    Reader(context, Pass::kNotEvaluate, Storing{name}).read(f);
  });
}

void Mc_ReadACTLFile(const char* f) {
  if (!acceptTexts(__func__, {f})) return;
  // The temporary Context lives until the whole call has ended, so the reference taken by
  // readAndStoreFile stays valid throughout.
  guarded(__func__, [&] { readAndStoreFile(Context(), Pass::kNotEvaluate, f); });
}
