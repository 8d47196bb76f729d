// The grammar's actions inside one formula. Each operator is evaluated the moment it is recognised.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "mcContext.h"
#include "mcInevitableLog.h"
#include "mcItem.h"

namespace zel::mc {

// What one reading of a text does besides building the printed forms.
enum class Pass {
  kNotEvaluate,        // nothing
  kInevitablePrepare,  // makes the log of a check on the fly
  kInevitable,         // evaluates three-valued, on the part composed so far
  kNormal,             // evaluates
};

// The value of a subformula, of an operand of a double-letter operator, or of an action set.
struct Term {
  std::string s;   // the printed form
  std::string sx;  // the explicit form; an action set has none
  Truth set;       // of states or of actions; fx only in a three-valued pass
  Held act;        // the action set of an operand
  ItemPtr item;
  // Where the item's texts begin in s and sx.
  std::size_t itemAt = 0;
  std::size_t itemAtX = 0;
  std::optional<std::size_t> logItem;
};

// Owns the terms, since the parser's stack can hold only plain values. Every action uses up the terms it is
// given.
class Evaluator {
 public:
  // The two passes of a check on the fly need the log.
  Evaluator(const Context& context, Pass pass, InevitableLog* log);

  bool evaluating() const { return pass_ == Pass::kNormal || pass_ == Pass::kInevitable; }

  Term* constant(bool value);
  // Null stands for what the operator does not have, or has as a part of its operands.
  Term* apply(Operator op, Term* first, Term* second, Term* actions1 = nullptr, Term* actions2 = nullptr);
  Term* parenthesised(Term* formula);

  // The operands '{a} f', '{a}', 'f' and 'f {a}' of the double-letter operators.
  Term* operand(Term* actions, Term* formula);
  Term* actionsAlone(Term* actions);
  Term* formulaAlone(Term* formula);
  Term* nonStrictOperand(Term* formula, Term* actions);

  Term* action(Term* token);
  Term* constantActions(bool all);
  Term* unwrittenActions();
  Term* tau();
  Term* epsilon();
  Term* connectActions(Operator op, Term* first, Term* second);
  Term* parenthesisedActions(Term* actions);

  // A term that has a text only.
  Term* token(std::string_view text);

  // The diagnostic tree of a complete formula, if it has one, with texts that live until release.
  McDiagnosticItem* tree(Term& formula);

  // The printed form of the subformula recognised last, if there was one since the previous call.
  const std::string* takeRecognised();

  // Frees every term.
  void release();

 private:
  Term* step(Operator op, Term* first, Term* second, Term* actions1, Term* actions2);
  void evaluateNormal(Term& result, Operator op, const Operands& operands, Term& first, Term& second) const;
  void evaluateInevitable(Term& result, Operator op, const Operands& operands, Term& first, Term& second);
  Term* actionSet(std::string_view text, Bdd_Edge actions);
  Term* truthValue(bool value);
  Term* recognised(Term* formula);

  const Context& context_;
  const Pass pass_;
  InevitableLog* const log_;
  std::size_t nextLogItem_ = 0;
  std::optional<PartialGraph> partial_;
  std::deque<Term> terms_;
  const std::string* McInputstring = nullptr;
};

}  // namespace zel::mc
