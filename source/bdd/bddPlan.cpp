/*
 * Turns the text of a keyword into a Step whose table gives each variable its replacement.
 * Planner::stepFor finds the keyword, which is parsed only on first use, and from there the plan
 * shared by all keywords with the same rules. When the variable table has a new revision, it
 * rebuilds the plan and decides whether results cached under the old key still hold.
 */
#include "bddPlan.h"

#include <algorithm>
#include <utility>

namespace zel::bdd {
namespace {

using kuldo::KuldoVariableTable;
using kuldo::Variable;

// Walking backwards lets the last applicable rule win. A variable whose twin is not proper stays
// where it is.
Variable targetOf(Variable v, const std::vector<Rule>& rules, const KuldoVariableTable& variables) {
  for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
    if (!rule->appliesTo(variables[v].name)) continue;
    if (rule->quantifies()) return Plan::kQuantified;
    const auto twin = static_cast<Variable>(v + rule->distance);
    return variables.isProper(twin) ? twin : v;
  }
  return v;
}

Plan makePlan(const std::vector<Rule>& rules, const KuldoVariableTable& variables) {
  Plan plan{.targets = std::vector<Variable>(variables.num())};
  for (const Variable v : variables.order()) {
    plan.targets[v] = targetOf(v, rules, variables);
    if (plan.targets[v] == v) continue;
    (plan.targets[v] == Plan::kQuantified ? plan.quantifies : plan.renames) = true;
    // Each moved variable overwrites the level, so this relies on order() running from the top
    // down. Moves at levels 2 and 5 leave 6; without a move it stays 0 and the whole function
    // counts as untouched.
    plan.untouchedFrom = variables.level(v) + 1;
  }
  return plan;
}

// The results of the older plan mention only the variables that it knew, and do not depend on their order.
bool continues(const Plan& newer, const Plan& older) {
  // The newer table must be at least as long as the older. Going from {0, 1, 2} to {0, 1, 3, 3},
  // as when variable 2 gains its twin, differs at index 2 and calls for a new key.
  return !older.targets.empty() &&
         std::equal(older.targets.begin(), older.targets.end(), newer.targets.begin());
}

}  // namespace

const Planner::Known& Planner::lookUp(std::string_view text, Dialect dialect) {
  NameMap<Known>& keywords = keywords_[static_cast<std::size_t>(dialect)];
  if (const auto known = keywords.find(text); known != keywords.end()) return known->second;
  Keyword keyword = parseKeyword(text, dialect);
  // try_emplace returns the existing entry when the rules are known already. Map iterators survive
  // later insertions, so Known may keep one.
  const Plans::iterator entry = plans_.try_emplace(std::move(keyword.rules)).first;
  return keywords.emplace(text, Known{keyword.op, keyword.universal, entry}).first->second;
}

Step Planner::stepFor(std::string_view text, Dialect dialect, const KuldoVariableTable& variables) {
  const Known& known = lookUp(text, dialect);
  auto& [rules, plan] = *known.entry;
  if (plan.targets.empty() || plan.revision != variables.revision()) {
    Plan newer = makePlan(rules, variables);
    // The comparison needs the old targets, so the key is settled before the plan is replaced.
    newer.key = continues(newer, plan) ? plan.key : ++lastKey_;
    plan = {std::move(newer), variables.revision()};
  }
  // The Step refers to the stored plan, which a later stepFor may overwrite once the variables
  // have changed.
  return {known.op, known.universal, plan};
}

}  // namespace zel::bdd
