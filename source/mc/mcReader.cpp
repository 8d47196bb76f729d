/*
 * Acts on what is recognised in a text: it handles macro definitions and calls, and stores, judges
 * and reports each complete formula. A formula ends in completeFormula() or abandonFormula(), and
 * both go through finishFormula(), which reports diagnostics and then drops the name and the terms
 * before the next one. The pass decides what becomes of a verdict: the inevitable pass logs the
 * formula with its three-valued result, while another evaluating pass prints it.
 */
#include "mcReader.h"

#include <zel/mc.h>

#include <cstdio>
#include <utility>

#include "fatal.h"
#include "mcMacros.h"
#include "mcReport.h"
#include "reader.h"
#include "text.h"

Zel_Boolean McResult = FALSE;
Zel_Boolean McResultX = FALSE;
Bdd_Edge McResultSet{};
Bdd_Edge McResultSetX{};
Zel_String McRecognizedstring = nullptr;

namespace zel::mc {
namespace {

constexpr int kMaxMacroDepth = 255;
constexpr std::string_view kDefine = "#define";

// Keeps McResultSet and McResultSetX alive.
Truth published;

}  // namespace

// Both handles must be cleared together, as published holds the reference that keeps the set
// alive.
void forgetResultSet() { McResultSet = published.f = bdd_termNull; }

// 'dir/spec.v2.txt' gives the prefix 'spec_F', since the name is cut at its first dot.
Storing storingFromFile(std::string_view fileName) {
  const std::size_t separator = fileName.find_last_of("/\\");
  if (separator != fileName.npos) fileName.remove_prefix(separator + 1);
  return {std::nullopt, std::string(fileName.substr(0, fileName.find('.'))) + "_F"};
}

Reader::Reader(const Context& context, Pass pass, std::optional<Storing> storing, InevitableLog* log)
    : context_(context), pass_(pass), storing_(std::move(storing)), log_(log), terms_(context, pass, log) {}

Term* Reader::commentLine(std::string_view line, bool atLineStart) {
  if (!atLineStart || !line.starts_with(kDefine)) return terms_.token(line);
  // In a text with CRLF line ends the carriage return would otherwise become part of the body.
  if (line.ends_with('\r')) line.remove_suffix(1);
  defineMacro(line.substr(kDefine.size()));
  return nullptr;
}

const char* Reader::enterMacro(const char* name) {
  // Tests the depth before the increment, so 255 macros may be open at once and the next is fatal,
  // which also ends a macro that calls itself.
  if (macro_depth++ == kMaxMacroDepth) fatal(stderr, "Macros nested too deeply!");
  const int macro = McFindMacro(name);
  if (macro < 0) fatal(stderr, "Macro not defined!");
  return mcMacroTable[macro].body;
}

bool Reader::leaveMacro() {
  if (macro_depth == 0) return false;
  --macro_depth;
  return true;
}

void Reader::lineout(const Term* line) {
  if (terms_.evaluating()) printOutline(line->s);
  terms_.release();
}

void Reader::nameFormula(const Term* name) {
  if (storing_) storing_->McFormulaName = name->s;
}

void Reader::completeFormula(Term* formula) {
  const std::string& shown = context_.options.xtrace ? formula->sx : formula->s;
  if (storing_) store(*formula);
  // When the terms are not being evaluated, judge() is skipped, the verdict is false and McResult
  // keeps its earlier value.
  const bool verdict = terms_.evaluating() && judge(*formula, shown);
  // Has to precede finishFormula(), which releases the terms, since `shown` refers to a string
  // inside one.
  replaceText(McRecognizedstring, shown);
  finishFormula(terms_.tree(*formula), verdict);
}

// Without this the name given to a failed formula would pass to the next one.
void Reader::abandonFormula() { finishFormula(nullptr, false); }

void Reader::error(const char* message) {
  if (const std::string* subformula = terms_.takeRecognised()) std::printf("%s ", subformula->c_str());
  std::printf("??\n%sERROR in ACTL formula: %s\n", context_.options.marker(), message);
}

void Reader::store(const Term& formula) {
  const std::string text = formula.s + ';';
  if (storing_->McFormulaName) {
    Mc_AddNewFormula(storing_->McFormulaName->c_str(), text.c_str());
  } else {
    Mc_FOANextFormula(text.c_str(), storing_->prefix.c_str());
  }
}

bool Reader::judge(const Term& formula, const std::string& shown) {
  McResultSet = published.f = formula.set.f;
  McResult = intersects(context_.McInit, formula.set.f);
  if (pass_ == Pass::kInevitable) {
    McResultSetX = published.fx = formula.set.fx;
    McResultX = intersects(context_.McInit, formula.set.fx);
    log_->formulae.push_back(*formula.logItem);
  } else {
    const int indent = context_.options.xtrace ? 0 : context_.McIdent;
    std::printf("%*s%s ==> %s\n", indent, "", shown.c_str(), McResult ? "TRUE" : "FALSE");
  }
  return McResult;
}

void Reader::finishFormula(McDiagnosticItem* root, bool verdict) {
  if (pass_ == Pass::kNormal && context_.options.anyDiagnostic()) {
    McDiagnosticType McDgn =
        McCreateDiagnostic(context_.McD, context_.McInit, context_.McProc, context_.McComp);
    McDgn.item = root;
    reportDiagnostics(context_, McDgn, verdict);
  }
  if (storing_) storing_->McFormulaName.reset();
  terms_.release();
}

}  // namespace zel::mc
