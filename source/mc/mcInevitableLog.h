// What a check on the fly remembers of its text from one composition step to the next.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "mcTwins.h"

namespace zel::mc {

// One subformula.
struct McInevitableItem {
  TwinValues values;

  Operator type = Operator::kConstant;
  Operands operands;                 // the state sets in it are the surely true ones
  std::optional<std::size_t> first;  // the items of form1 and form2
  std::optional<std::size_t> second;
};

struct InevitableLog {
  // In the order in which the reader recognises them, so every operand comes before its operator.
  std::deque<McInevitableItem> items;
  // The items of the formulae that the latest pass completed.
  std::vector<std::size_t> formulae;
};

}  // namespace zel::mc
