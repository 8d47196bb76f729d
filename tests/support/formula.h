// Random formulae, and what they mean on an explicit transition system.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lts.h"
#include "mcOperators.h"

namespace zel::test {

struct Actions {
  std::string text;
  std::function<bool(const std::string& label)> contains;
};

struct Formula;
using FormulaPtr = std::shared_ptr<const Formula>;

// Laid out like the diagnostic items, so the two trees can be walked side by side.
struct Formula {
  mc::Operator type = mc::Operator::kConstant;
  bool value = true;  // of a constant
  std::optional<Actions> act1;
  FormulaPtr prefix;
  std::optional<Actions> act2;
  FormulaPtr formula;  // the operand of NOT too
  std::string text;    // without the ";", and as the library prints it
};

struct FormulaShape {
  int depth = 3;
  std::vector<std::string> labels = {"a?", "a!", "b?", "b!"};  // the visible ones
  std::vector<mc::Operator> operators = {};                    // to choose from; all when empty
};

// Uses every way of writing the operators.
FormulaPtr randomFormula(std::mt19937& random, const FormulaShape& shape = {});

// The states that satisfy the formula.
std::set<int> satisfying(const Lts& lts, const Formula& formula);

inline bool holds(const Lts& lts, const Formula& formula) {
  return satisfying(lts, formula).contains(lts.initial);
}

// The line that a check prints for the formula.
inline std::string verdictLine(const Lts& lts, const Formula& formula) {
  return formula.text + (holds(lts, formula) ? " ==> TRUE\n" : " ==> FALSE\n");
}

}  // namespace zel::test
