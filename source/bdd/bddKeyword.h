// The language of relational keywords, such as "#AND Ex xA xR S2R".
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace zel::bdd {

enum class Operator { None, And, Or, Impl };

// The filtered dialect has fewer tokens, and some of them act only on the processes named behind them.
enum class Dialect { Plain, Filtered };

// What is done to the variables of one group.
struct Rule {
  char group;
  int distance;  // from a variable's index to its new one; 0 quantifies it
  std::string filter;

  bool quantifies() const { return distance == 0; }
  bool appliesTo(std::string_view variableName) const;

  bool operator<(const Rule& other) const {
    return std::tie(group, distance, filter) < std::tie(other.group, other.distance, other.filter);
  }
};

struct Keyword {
  Operator op = Operator::None;
  bool universal = false;
  std::vector<Rule> rules;  // of those that apply to a variable, the last wins
};

Keyword parseKeyword(std::string_view text, Dialect dialect);

}  // namespace zel::bdd
