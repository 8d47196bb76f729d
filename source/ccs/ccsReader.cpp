/*
 * Carries out the grammar's actions while a file is parsed and holds the item being read.
 * Ccs_ParseCCS opens the file and runs the scanner and parser on one Reader, which passes the
 * parts on to a definition, a net or the packages for formulas, automata and products. The member
 * sort_ links the steps: it is set anew for an item, and while it is none, listed actions and
 * renaming pairs enter no sort.
 */
#include "ccsReader.h"

#include <zel/ccs.h>
#include <zel/mc.h>
#include <zel/strucval.h>

#include <cstdio>

#include "ccsScanner.h"
#include "fatal.h"
#include "file.h"
#include "text.h"

namespace zel::ccs {
namespace {

int findOrAddSort(const std::string& name) {
  const int sort = Pa_FindSort(name.c_str());
  // Definitions that name no sort thus share the one named after the file.
  return sort == pa::kNone ? Pa_AddNewSort(name.c_str()) : sort;
}

// The parser names the backslash token as a character literal of C would, with the backslash doubled.
std::string withTokensAsWritten(std::string_view message) {
  constexpr std::string_view kEscaped = R"('\\')";
  constexpr std::string_view kWritten = R"('\')";
  std::string text(message);
  // The search goes on behind the replacement, which is one character shorter than what it
  // replaced.
  for (auto at = text.find(kEscaped); at != text.npos; at = text.find(kEscaped, at + kWritten.size())) {
    text.replace(at, kEscaped.size(), kWritten);
  }
  return text;
}

}  // namespace

void reportError(std::string_view message, const char* token) {
  std::string hint;
  if (blamesUnknownToken(message)) {
    hint = unknownSymbolText(token) + "\n";
  } else if (message.ends_with("unexpected ACTION, expecting NAME")) {
    hint = formatted("incorrect process name '%s'\n", token);
  }
  std::printf("\n  ERROR: %s\n", hint.append(withTokensAsWritten(message)).c_str());
}

void reportStrayOperator() { std::puts("\n  ERROR in CCS parser: composition without NET!"); }

void reportStrayPartial() {
  reportStrayOperator();
  std::puts("  (morevoer, partial synchronisation is limited to two processes, yet)");
}

void storeProperty(const char* name, std::string_view definition) {
  std::printf("  Property %s\n", name);
  std::string text(definition.substr(std::string_view("==").size()));
  // "==  AG p" is stored as "AG p". If nothing but blanks follows, the text becomes empty.
  text.erase(0, text.find_first_not_of(' '));
  Mc_ReadACTL(name, text.c_str());
  // Echoes the formula as the table holds it; if none is found under the name, nothing is printed.
  if (const int stored = Mc_FindFormula(name); stored != pa::kNone) {
    std::printf("    %s = %s\n", name, mc_formulaTable[stored].formula);
  }
}

void buildAutomaton(const char* name, const char* formula, const char* process) {
  std::printf("  Automaton %s\n    Creating automaton %s @ %s ... ", name, formula, process);
  Mc_GenerateWCA(process, formula, name);
}

void Reader::setDefinitionSort(const char* name) {
  // Reset first, so that a skipped definition doesn't put its actions into the sort of the item
  // before.
  sort_ = pa::kNone;
  if (definition_.skipped()) return;
  sort_ = findOrAddSort(name ? name : fileName_);
  definition_.setSort(sort_);
}

void Reader::addReference(const char* process) {
  // The pairs are reported and dropped; the reference itself is still added.
  if (!renaming_.empty()) {
    std::printf("\n  ERROR in CCS parser: renaming list is supported only for nets, yet!");
  }
  definition_.reference(process);
}

void Reader::beginNet(const char* name) {
  net_.begin(name);
  actions_.clear();
}

void Reader::setNetSort(const char* name) {
  sort_ = pa::kNone;
  if (net_.skipped()) return;
  // A net gets a sort of its own: net N in file a.ccs uses "a.ccs-N". The name is known because
  // beginNet ran before.
  sort_ = findOrAddSort(name ? name : fileName_ + "-" + net_.name());
  net_.setSort(sort_);
}

void Reader::beginProduct(const char* name) {
  std::printf("  Product %s\n", name);
  sort_ = pa::kNone;
  actions_.clear();
}

void Reader::endProduct(const char* name, const char* process, const char* automaton) const {
  Strucval_SyncProduct(name, process, automaton, actions_.c_str());
}

void Reader::listAction(const char* name) {
  // A product has no sort, so its actions are merely collected for endProduct.
  if (sort_ != pa::kNone) Pa_FOASortAction(&pa::sortAt(sort_), name);
  appendWord(actions_, name);
}

}  // namespace zel::ccs

using namespace zel;

int Ccs_ParseCCS(const char* f, Zel_Boolean q) {
  guarded(__func__, [&] {
    const File file = openInput(f);
    if (!file) {
      std::printf("\n  ERROR: I can not open file %s.\n", view(f).data());
      return;
    }
    // Declared after the texts and the file, so it is destroyed before them.
    TokenTexts texts;
    ccs::Reader reader(f, q);
    const Scanner<ccslex_init_extra, ccslex_destroy> scanner(&texts);
    ccsset_in(file.get(), scanner.handle());
    ccsparse(scanner.handle(), reader);
  });
  // The result is 0 even if the file could not be opened.
  return 0;
}
