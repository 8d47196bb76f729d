// What a keyword does to each variable, worked out once so that the recursion only reads a table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "bddKeyword.h"
#include "kuldoVariableTable.h"
#include "text.h"

namespace zel::bdd {

struct Plan {
  static constexpr kuldo::Variable kQuantified = 0;

  std::vector<kuldo::Variable> targets;  // by variable: the one that takes its place, or kQuantified
  bool quantifies = false;
  bool renames = false;
  kuldo::Level untouchedFrom = 0;  // from this level down every variable stays

  // Names the plan in the caches. It is kept for as long as the results stored under it hold.
  kuldo::Word key = 0;
};

// A keyword that is ready to run.
struct Step {
  Operator op;
  bool universal;
  const Plan& plan;
};

// Remembers every keyword, and keeps its plan in line with the variables and their order.
class Planner {
 public:
  Step stepFor(std::string_view text, Dialect dialect, const kuldo::KuldoVariableTable& variables);

 private:
  struct DatedPlan : Plan {
    std::uint64_t revision = 0;
  };
  // Keywords with the same rules share a plan, and with it their cached results.
  using Plans = std::map<std::vector<Rule>, DatedPlan>;

  struct Known {
    Operator op;
    bool universal;
    Plans::iterator entry;
  };

  const Known& lookUp(std::string_view text, Dialect dialect);

  std::array<NameMap<Known>, 2> keywords_;  // by dialect
  Plans plans_;
  kuldo::Word lastKey_ = 0;
};

}  // namespace zel::bdd
