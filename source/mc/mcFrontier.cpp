// On a partial composition the frontier looks deadlocked. A verdict that the twins have decided does not
// depend on that, but its explanation may: a search is free to pick a path that ends there, or to go through
// states in which an operand holds only for that reason.
#include <vector>

#include "mcCheckers.h"
#include "mcOnTheFly.h"

namespace zel::mc {
namespace {

// For each item of the log, the set that the searches would work with.
std::vector<Held> partialResults(const Graph& graph, const InevitableLog& log) {
  std::vector<Held> results;
  results.reserve(log.items.size());
  for (const McInevitableItem& item : log.items) {
    Operands operands = item.operands;
    if (item.first) operands.form1 = results[*item.first];
    if (item.second) operands.form2 = results[*item.second];
    results.emplace_back(check(item.type, graph, operands));
  }
  return results;
}

// The strict double-letter operators ask nothing of their operands in the starting state.
bool looksOnlyAhead(Operator op) { return isDoubleLetter(op) && !isNonStrict(op); }

}  // namespace

// Follows each formula down from the initial state, with the states in which an explanation could say
// something about each subformula. All that is safe when the twins have decided the subformula in those
// states.
bool diagnosticsRelyOnFrontier(const Context& context, const InevitableLog& log) {
  const std::vector<Held> holds = partialResults(context.McD, log);
  std::vector<Bdd_Edge> explainedIn(log.items.size(), bdd_termFalse);
  for (const std::size_t formula : log.formulae) explainedIn[formula] = context.McInit;

  for (std::size_t i = log.items.size(); i-- > 0;) {
    const McInevitableItem& item = log.items[i];
    const Bdd_Edge states = explainedIn[i];
    if (!isSubset(states, item.values.whole.f | item.values.whole.fx)) return true;

    // The states in which a subformula has the outcome that this operator's path shows.
    const auto shown = [&](std::size_t j) {
      return resultShownByPath(item.type) ? holds[j].get() : ~holds[j];
    };
    const bool hasPath = isTemporal(item.type) && intersects(states, shown(i));
    if (hasPath && mayEndInCycleOrDeadlock(item.type)) return true;

    for (const auto& operand : {item.first, item.second}) {
      if (!operand) continue;
      if (!looksOnlyAhead(item.type)) explainedIn[*operand] = states;
      if (hasPath) explainedIn[*operand] |= context.McD.stateSpace() & shown(*operand);
    }
  }
  return false;
}

}  // namespace zel::mc
