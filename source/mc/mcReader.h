// The reader of the formula language: one pass over one text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mcEvaluator.h"

namespace zel::mc {

// Asks a reader to store each formula.
struct Storing {
  std::optional<std::string> McFormulaName;  // for the next formula
  std::string prefix = "F";                  // of the names made for the others
};

// Storing for the formulae of a file, which are named after it.
Storing storingFromFile(std::string_view fileName);

class Reader {
 public:
  Reader(const Context& context, Pass pass, std::optional<Storing> storing = {},
         InevitableLog* log = nullptr);

  // The text is copied before anything else happens.
  void read(std::string_view text);

  // For the scanner.
  Evaluator& terms() { return terms_; }
  // Takes a line that begins with "#". Gives null for a macro definition, which is no token.
  Term* commentLine(std::string_view line, bool atLineStart);
  // The body to read in place of a macro use. Ends the process when there is none or too many are open.
  const char* enterMacro(const char* name);
  // Whether the input that has ended was a macro's body.
  bool leaveMacro();

  // For the grammar.
  void lineout(const Term* line);
  void nameFormula(const Term* name);
  void completeFormula(Term* formula);
  void abandonFormula();
  void error(const char* message);

 private:
  void store(const Term& formula);
  bool judge(const Term& formula, const std::string& shown);
  void finishFormula(McDiagnosticItem* root, bool verdict);

  const Context& context_;
  const Pass pass_;
  std::optional<Storing> storing_;
  InevitableLog* const log_;
  Evaluator terms_;
  int macro_depth = 0;
};

// Evaluates each formula of the text on the selected model, prints its verdict, publishes its results and
// calls reportDiagnostics. Stores nothing.
inline void checkText(const Context& context, std::string_view text) {
  Reader(context, Pass::kNormal).read(text);
}

// Makes McResultSet null.
void forgetResultSet();

}  // namespace zel::mc
