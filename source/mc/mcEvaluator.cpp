/*
 * Builds the terms of a formula while the parser recognises it: printed texts, values and, for
 * diagnostics, the items of the tree. Operators on formulas go through `step`, which empties the
 * operand terms, fills the operator's format with their texts and then does what the pass asks
 * for. Brackets and action sets around a formula are added in place, and the places of its item
 * are shifted to match. A check on the fly reads the text with kInevitablePrepare and then with
 * kInevitable, and both readings must recognise the same operators in the same order.
 */
#include "mcEvaluator.h"

#include <zel/pa.h>

#include <array>
#include <cstdio>
#include <utility>

#include "mcCheckers.h"

namespace zel::mc {
namespace {

// The texts for the placeholders of a format, in the order of kPlaceholders, and where they begin in the
// filled text.
constexpr std::string_view kPlaceholders = "fgab";
using Fillings = std::array<std::string, kPlaceholders.size()>;
using Starts = std::array<std::size_t, kPlaceholders.size()>;

// A part of the format in round brackets is optional: it is skipped if its first placeholder has
// an empty filling, and the brackets themselves are never copied. `starts` takes the length of the
// text just before a filling is added. A format "%f AND %g" with p and q would give "p AND q" and
// the starts 0 and 6.
std::string fill(std::string_view format, Fillings fillings, Starts* starts = nullptr) {
  const auto placeholder = [&](std::size_t percent) { return kPlaceholders.find(format[percent + 1]); };
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '(') {
      if (fillings[placeholder(format.find('%', i))].empty()) i = format.find(')', i);
    } else if (format[i] == '%') {
      // Steps over the percent sign; the loop then steps over the letter.
      const std::size_t index = placeholder(i++);
      if (starts) (*starts)[index] = text.size();
      // Taking over a leading text keeps a long chain of connectives linear.
      text = text.empty() ? std::move(fillings[index]) : std::move(text) + fillings[index];
    } else if (format[i] != ')') {
      text += format[i];
    }
  }
  return text;
}

// The operand's item finds its texts in those of the operator, where the operand's begin at the given places.
void place(const Term& operand, std::size_t at, std::size_t atX) {
  McDiagnosticItem* item = operand.item.get();
  if (!item || item->sPart.at == TextPart::kOwn) return;
  item->sPart.at = at + operand.itemAt;
  item->sxPart.at = atX + operand.itemAtX;
}

// The code of an action written with its mark in front or behind; false when the sort lacks it.
Bdd_Edge findAction(Pa_Sort& sort, std::string_view act) {
  // Both "!send" and "send!" give the name "send" and the mark '!'. The text must not be empty,
  // since its first character is read.
  const bool markInFront = act.front() == '?' || act.front() == '!';
  const char mark = markInFront ? act.front() : act.back();
  const std::string name(act.substr(markInFront ? 1 : 0, act.size() - 1));
  const int index = Pa_FindSortAction(&sort, name.c_str());
  if (index < 0) return bdd_termFalse;
  // "TAU?" is the silent action, whose direction bit is false, and "TAU!" is no action at all.
  const Bdd_Edge output = Bdd_GetVariableEdge(sort.a0);
  return sort.table[index].p & (mark == '!' ? output : ~output);
}

// Moves a term out of its place; an absent one is empty.
Term take(Term* term) { return term ? std::exchange(*term, Term{}) : Term{}; }

}  // namespace

Evaluator::Evaluator(const Context& context, Pass pass, InevitableLog* log)
    : context_(context), pass_(pass), log_(log) {
  // In this pass McComp must be the index of a composition.
  if (pass == Pass::kInevitable) partial_.emplace(context.McComp);
}

Term* Evaluator::step(Operator op, Term* first, Term* second, Term* actions1, Term* actions2) {
  Term f = take(first);
  Term g = take(second);
  const Term a = take(actions1);
  const Term b = take(actions2);

  // A deque keeps its elements in place when it grows at the end, so the pointers that the parser
  // holds stay valid.
  Term& result = terms_.emplace_back();
  Starts at{};
  Starts atX{};
  // The action texts are copied, not moved, because the explicit form needs them again.
  result.s = fill(rowOf(op).format, {std::move(f.s), std::move(g.s), a.s, b.s}, &at);
  result.sx = fill(rowOf(op).format, {std::move(f.sx), std::move(g.sx), a.s, b.s}, &atX);
  place(f, at[0], atX[0]);
  place(g, at[1], atX[1]);

  // Actions given separately take precedence; otherwise the operand brought its own in `act`. The
  // formula texts have been moved out by now, but the sets are still intact.
  const Operands operands{actions1 ? a.set.f : f.act, f.set.f, actions2 ? b.set.f : g.act, g.set.f};
  switch (pass_) {
    case Pass::kNotEvaluate: break;
    // Makes one entry for each step; the evaluating pass finds it again by counting steps.
    case Pass::kInevitablePrepare: log_->items.emplace_back(); break;
    case Pass::kInevitable: evaluateInevitable(result, op, operands, f, g); break;
    case Pass::kNormal: evaluateNormal(result, op, operands, f, g); break;
  }
  return &result;
}

void Evaluator::evaluateNormal(Term& result, Operator op, const Operands& operands, Term& first,
                               Term& second) const {
  result.set.f = check(op, context_.McD, operands);
  if (!context_.options.anyDiagnostic()) return;
  // Negation has its only operand in first place, but its item is handed over as the second one.
  if (op == Operator::kNot) std::swap(first.item, second.item);
  result.item = McAddDiagnostic(result.set.f, operands, op, result.s.size(), result.sx.size(),
                                std::move(first.item), std::move(second.item));
}

void Evaluator::evaluateInevitable(Term& result, Operator op, const Operands& operands, Term& first,
                                   Term& second) {
  // Constants take an entry as well, because truthValue also goes through `step`.
  result.logItem = nextLogItem_++;
  McInevitableItem& item = log_->items[*result.logItem];
  // Works on the values in the log entry, which do not go away with the terms.
  checkInevitable(op, *partial_, item.values, {operands.act1, first.set, operands.act2, second.set});
  result.set = item.values.whole;
  item.type = op;
  item.operands = operands;
  item.first = first.logItem;
  item.second = second.logItem;
}

Term* Evaluator::recognised(Term* formula) {
  // Points into the term, so the text is good only until the term is used up or released.
  McInputstring = &formula->s;
  if (context_.options.trace) std::printf(">> %s\n", formula->s.c_str());
  return formula;
}

Term* Evaluator::truthValue(bool value) {
  Term* literal = token(value ? "true" : "false");
  // `step` fills the explicit form from `sx`, which a token lacks.
  literal->sx = literal->s;
  if (evaluating()) literal->set = value ? always() : never();
  return step(Operator::kConstant, literal, nullptr, nullptr, nullptr);
}

Term* Evaluator::constant(bool value) { return recognised(truthValue(value)); }

Term* Evaluator::apply(Operator op, Term* first, Term* second, Term* actions1, Term* actions2) {
  return recognised(step(op, first, second, actions1, actions2));
}

Term* Evaluator::parenthesised(Term* formula) {
  formula->s = '(' + formula->s + ')';
  formula->sx = '(' + formula->sx + ')';
  // The item's own text leaves out the bracket and so starts one place further on.
  ++formula->itemAt;
  ++formula->itemAtX;
  return recognised(formula);
}

Term* Evaluator::operand(Term* actions, Term* formula) {
  const std::string set = '{' + actions->s + "} ";
  formula->s = set + formula->s;
  formula->sx = set + formula->sx;
  // For the actions "a!" the text in front is "{a!} ", so both places move on by 5.
  formula->itemAt += set.size();
  formula->itemAtX += set.size();
  formula->act = actions->set.f;
  return recognised(formula);
}

Term* Evaluator::actionsAlone(Term* actions) {
  static constexpr std::string_view kTrue = "true";
  Term* formula = truthValue(true);
  formula->s = '{' + actions->s + '}';
  formula->sx = formula->s + " true";
  formula->act = actions->set.f;
  // The item stands for the constant, which the printed form does not show.
  if (McDiagnosticItem* item = formula->item.get()) {
    // The literal outlives the terms, and kOwn makes `place` leave the item alone.
    item->s = item->sx = kTrue;
    item->sPart.at = item->sxPart.at = TextPart::kOwn;
  }
  return recognised(formula);
}

Term* Evaluator::formulaAlone(Term* formula) {
  // Added behind the formula, so the places of its item stay as they are.
  formula->sx += " {true}";
  if (evaluating()) formula->act = bdd_termTrue;
  return recognised(formula);
}

Term* Evaluator::nonStrictOperand(Term* formula, Term* actions) {
  formula->s += " {" + actions->s + '}';
  formula->sx += " {" + actions->s + '}';
  formula->act = actions->set.f;
  return recognised(formula);
}

Term* Evaluator::token(std::string_view text) {
  Term& term = terms_.emplace_back();
  term.s = text;
  return &term;
}

Term* Evaluator::actionSet(std::string_view text, Bdd_Edge actions) {
  Term* term = token(text);
  if (evaluating()) term->set.f = actions;
  return term;
}

Term* Evaluator::action(Term* token) {
  if (evaluating()) token->set.f = findAction(pa_sortTable[context_.McSort], token->s);
  return token;
}

Term* Evaluator::constantActions(bool all) {
  return all ? actionSet("true", bdd_termTrue) : actionSet("false", bdd_termFalse);
}

Term* Evaluator::unwrittenActions() { return actionSet("", bdd_termTrue); }

Term* Evaluator::tau() { return actionSet("TAU", context_.McD.tau()); }

Term* Evaluator::epsilon() { return token("EPSILON"); }

Term* Evaluator::connectActions(Operator op, Term* first, Term* second) {
  Term b = take(second);
  // Reuses the first term and makes no log entry, as only operators on formulas are logged.
  first->s = fill(rowOf(op).format, {std::move(first->s), std::move(b.s)});
  if (evaluating()) first->set.f = connect(op, first->set.f.get(), b.set.f.get());
  return first;
}

Term* Evaluator::parenthesisedActions(Term* actions) {
  actions->s = '(' + actions->s + ')';
  return actions;
}

McDiagnosticItem* Evaluator::tree(Term& formula) {
  McDiagnosticItem* root = formula.item.get();
  if (!root) return nullptr;
  // The outermost item has no operator above it to place it. In "(p)" it starts at 1, as
  // `parenthesised` has noted. Texts move while terms are combined, so this must wait for the
  // complete formula.
  place(formula, 0, 0);
  McPlaceTexts(*root, formula.s, formula.sx);
  return root;
}

const std::string* Evaluator::takeRecognised() { return std::exchange(McInputstring, nullptr); }

void Evaluator::release() {
  // Must not outlast the terms it points into. The count of log entries is not reset.
  McInputstring = nullptr;
  terms_.clear();
}

}  // namespace zel::mc
