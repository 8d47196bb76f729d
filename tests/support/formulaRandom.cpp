/*
 * Draws a random formula as a tree and writes its text in the same pass, so that the two stand for
 * the same thing. formula picks an operator, build lays out its syntax and goes back to formula
 * with a smaller depth for the operands, and actions nests sets of actions in a similar way. Where
 * the text leaves a part out, the slot gets the meaning of the shorter form. The draws all come
 * from the caller's engine, so their order decides what a seed gives.
 */
#include <array>

#include "formula.h"

namespace zel::test {
namespace {

using enum mc::Operator;

// The word carries its own blanks and can be set between two operands as it stands. For action
// sets apply decides membership; for formulae build uses only the word.
struct Connective {
  const char* word;
  bool (*apply)(bool, bool);
};

// In the order of the operators from kAnd on.
constexpr std::array<Connective, 4> kConnectives{{{" AND ", [](bool f, bool g) { return f && g; }},
                                                  {" OR ", [](bool f, bool g) { return f || g; }},
                                                  {" EQV ", [](bool f, bool g) { return f == g; }},
                                                  {" IMPL ", [](bool f, bool g) { return !f || g; }}}};

// The word that each operator from kEU to kNonStrictAAG begins with.
constexpr const char* kWords[] = {"E",   "A",   "EX", "AX", "",   "",    "EF",  "AF",  "EG",
                                  "AG",  "EE",  "AA", "EE", "AA", "EEX", "AAX", "EEF", "AAF",
                                  "EEG", "AAG", "EE", "AA", "EE", "AA",  "EEG", "AAG"};

Actions constantActions(bool all) {
  return {all ? "true" : "false", [all](const std::string&) { return all; }};
}

Actions only(const std::string& label) {
  return {label, [label](const std::string& other) { return other == label; }};
}

class Generator {
 public:
  Generator(std::mt19937& random, const FormulaShape& shape) : random_(random), shape_(shape) {}

  FormulaPtr formula(int depth) {
    auto result = std::make_shared<Formula>();
    // The outermost node draws an operator whenever the depth allows one, a deeper node in five
    // cases of six; otherwise the type stays kConstant. With depth 3 at most three operators are
    // nested, since formula(0) is a constant.
    if (depth > 0 && (depth == shape_.depth || below(6) > 0)) {
      const auto& choice = shape_.operators;
      result->type =
          choice.empty() ? mc::Operator(1 + below(mc::kOperatorCount - 1)) : choice[below(choice.size())];
    }
    result->text = build(*result, depth - 1);
    return result;
  }

 private:
  // The remainder is the same with every standard library, which std::uniform_int_distribution
  // does not promise. The bound must not be 0, so shape_.labels must not be empty.
  int below(std::size_t bound) { return static_cast<int>(random_() % bound); }

  // Kinds 8 to 11 nest and are out of reach at depth 0, which ends the recursion. Without withTau,
  // kind 2 falls through to a label from the shape, but a complement such as "NOT a?" still
  // contains TAU.
  Actions actions(bool withTau, int depth = 2) {
    const int kind = below(depth > 0 ? 12 : 8);
    if (kind < 2) return constantActions(kind == 0 || below(2));
    if (kind == 2 && withTau) return only(kTauLabel);
    if (kind < 8) return only(shape_.labels[below(shape_.labels.size())]);
    const Actions a = actions(withTau, depth - 1);
    if (kind < 10) return {"NOT " + a.text, [a](const std::string& label) { return !a.contains(label); }};
    const Actions b = actions(withTau, depth - 1);
    const Connective connective = kConnectives[below(2) ? 1 : below(kConnectives.size())];
    return {"(" + a.text + connective.word + b.text + ")",
            [=](const std::string& label) { return connective.apply(a.contains(label), b.contains(label)); }};
  }

  // Each of these fills a slot and gives its text.
  std::string subformula(FormulaPtr& slot, int depth) {
    slot = formula(depth);
    return slot->type == kConstant ? slot->text : "(" + slot->text + ")";
  }

  std::string braced(std::optional<Actions>& slot, bool withTau) {
    slot = actions(withTau);
    return "{" + slot->text + "}";
  }

  std::string modality(std::optional<Actions>& slot) {
    // EPSILON leaves the slot empty, which satisfying tells apart from a set that contains
    // everything.
    if (below(3) == 0) return "EPSILON";
    slot = actions(false);
    return slot->text;
  }

  // Both parts are drawn before the choice, so a part that the text omits still uses up random
  // numbers. Its slot is then overwritten with true: a set alone asks nothing of the target, and a
  // formula alone nothing of the action. Non-strict operators always show both, formula first.
  std::string operand(std::optional<Actions>& act, FormulaPtr& slot, bool nonStrict, int depth) {
    const std::string set = braced(act, true);
    const std::string text = subformula(slot, depth);
    if (nonStrict) return text + " " + set;
    switch (below(4)) {
      case 0: act = constantActions(true); return text;
      case 1: slot = std::make_shared<Formula>(Formula{kConstant, true, {}, {}, {}, {}, "true"}); return set;
      default: return set + " " + text;
    }
  }

  std::string until(Formula& f, int depth) {
    std::string text = "[" + subformula(f.prefix, depth) + " ";
    const int sets = below(3);
    // An omitted first set means true. An omitted second set leaves act2 empty, and the formula
    // after U may then hold at once, without a step.
    f.act1 = constantActions(true);
    if (sets > 0) text += braced(f.act1, false);
    text += "U";
    if (sets > 1) text += braced(f.act2, false);
    return text + " " + subformula(f.formula, depth) + "]";
  }

  // The pieces are drawn one statement at a time, so that a seed gives the same formula with every compiler.
  std::string build(Formula& f, int depth) {
    if (f.type == kConstant) return (f.value = below(3) > 0) ? "true" : "false";
    if (f.type == kNot) return "NOT " + subformula(f.formula, depth);
    if (mc::isConnective(f.type)) {
      const std::string left = subformula(f.prefix, depth);
      return left + kConnectives[static_cast<int>(f.type) - static_cast<int>(kAnd)].word +
             subformula(f.formula, depth);
    }
    const bool nonStrict = mc::isNonStrict(f.type);
    std::string text = kWords[static_cast<int>(f.type) - 1];
    switch (f.type) {
      case kEU:
      case kAU: return text + until(f, depth);
      case kEX:
      case kAX:
        // TAU is drawn only by itself, since satisfying accepts a silent step here only if the
        // whole text is "TAU".
        f.act2 = below(4) == 0 ? only(kTauLabel) : actions(false);
        text += "{" + f.act2->text + "}";
        break;
      case kHME:
        if (below(2)) text += subformula(f.prefix, depth) + " ";
        text += "<" + modality(f.act2) + ">";
        break;
      case kHMA: text += "[" + modality(f.act2) + "]"; break;
      case kEF:
      case kAF: break;
      case kEG:
      case kAG: return text + " " + subformula(f.prefix, depth);
      case kEEX:
      case kAAX:
      case kEEF:
      case kAAF: return text + " " + operand(f.act2, f.formula, false, depth);
      case kEEG:
      case kAAG:
      case kNonStrictEEG:
      case kNonStrictAAG: return text + " " + operand(f.act1, f.prefix, nonStrict, depth);
      default:
        text += "[" + operand(f.act1, f.prefix, nonStrict, depth);
        text += f.type == kEEU || f.type == kAAU || f.type == kNonStrictEEU || f.type == kNonStrictAAU
                    ? " U "
                    : " W ";
        return text + operand(f.act2, f.formula, false, depth) + "]";
    }
    return text + " " + subformula(f.formula, depth);
  }

  std::mt19937& random_;
  const FormulaShape& shape_;
};

}  // namespace

FormulaPtr randomFormula(std::mt19937& random, const FormulaShape& shape) {
  return Generator(random, shape).formula(shape.depth);
}

}  // namespace zel::test
