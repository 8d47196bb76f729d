/*
 * Turns the text of a keyword into an operator, a kind of quantifier and a list of rules, and
 * decides which variables a rule concerns. parseKeyword searches a copy of the text in which
 * process names are blotted out, but cuts filters from the original. The rules keep the order of
 * the token table, and Rule::appliesTo later matches their filters against variable names.
 */
#include "bddKeyword.h"

#include <algorithm>
#include <utility>

namespace zel::bdd {
namespace {

constexpr std::string_view kEveryProcess = "*";

// What a token means in the filtered dialect: the same for every process, limited by the filter
// written right behind it, or nothing at all.
enum class InFilteredDialect { Same, TakesFilter, Unknown };

struct RuleToken {
  std::string_view text;
  char group;
  // 0 marks a token that names variables to quantify; other values are the shift from one group to
  // another.
  int distance;
  InFilteredDialect filtered;
};

using enum InFilteredDialect;

// Each table is in rising order of precedence.
constexpr RuleToken kRuleTokens[] = {
    {"xA", 'a', 0, Same},        {"xB", 'b', 0, Unknown},       {"xR", 'r', 0, TakesFilter},
    {"xS", 's', 0, TakesFilter}, {"xP", 'p', 0, TakesFilter},   {"xQ", 'q', 0, TakesFilter},
    {"A2B", 'a', 1, Unknown},    {"R2S", 'r', 1, TakesFilter},  {"R2P", 'r', 2, Same},
    {"R2Q", 'r', 3, Same},       {"S2R", 's', -1, TakesFilter}, {"S2P", 's', 1, Same},
    {"S2Q", 's', 2, Same},       {"P2Q", 'p', 1, Same},         {"P2R", 'p', -2, Unknown},
    {"Q2P", 'q', -1, Same},
};

constexpr std::pair<std::string_view, Operator> kOperatorTokens[] = {
    {"#AND", Operator::And}, {"#OR", Operator::Or}, {"#IMPL", Operator::Impl}};

// The text with the process names blotted out, so that a name such as <Axle> holds no token and no blank.
std::string withoutNames(std::string_view text) {
  std::string bare(text);
  for (std::size_t open = bare.find('<'); open != bare.npos;) {
    const std::size_t close = bare.find('>', open);
    if (close == bare.npos) break;
    // The replacement has the same length, so positions found in the copy also hold in the
    // original text.
    bare.replace(open, close - open, close - open, '_');
    open = bare.find('<', close);
  }
  return bare;
}

// "<P>" for "r12<P>".
std::string_view processPart(std::string_view variableName) {
  // The search starts behind the group letter; a name without a process part gives an empty text.
  return variableName.substr(std::min(variableName.find_first_not_of("0123456789", 1), variableName.size()));
}

}  // namespace

bool Rule::appliesTo(std::string_view variableName) const {
  if (!variableName.starts_with(group)) return false;
  if (filter.starts_with(kEveryProcess)) return true;
  const bool named = filter.find(processPart(variableName)) != filter.npos;
  // A leading ^ inverts the choice: "<P>" accepts r12<P>, and "^<P>" rejects it. An empty filter
  // accepts only variables without a process part.
  return named != filter.starts_with('^');
}

Keyword parseKeyword(std::string_view text, Dialect dialect) {
  const std::string bare = withoutNames(text);
  const auto has = [&](std::string_view token) { return bare.find(token) != bare.npos; };
  const auto filterBehind = [&](std::string_view token) {
    const std::size_t start = bare.find(token) + token.size();
    return text.substr(start, bare.find(' ', start) - start);
  };

  Keyword keyword;
  for (const auto& [token, op] : kOperatorTokens) {
    if (has(token)) keyword.op = op;
  }
  keyword.universal = has("Ax");
  const bool hasQuantifier = keyword.universal || has("Ex");
  for (const RuleToken& token : kRuleTokens) {
    const InFilteredDialect role = dialect == Dialect::Filtered ? token.filtered : Same;
    // Tokens with distance 0 count only beside Ax or Ex.
    if (role == Unknown || !has(token.text) || (token.distance == 0 && !hasQuantifier)) continue;
    const std::string_view filter = role == TakesFilter ? filterBehind(token.text) : kEveryProcess;
    keyword.rules.push_back({token.group, token.distance, std::string(filter)});
  }
  return keyword;
}

}  // namespace zel::bdd
