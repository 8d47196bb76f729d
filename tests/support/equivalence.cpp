/*
 * Decides equivalences of explicit transition systems directly from their definitions and counts
 * the classes that a minimal system needs. Two systems are first put into one, so that a single
 * walker serves both. Bisimulations start from the full relation and remove pairs until it is
 * stable; the other kinds follow sets of states along common traces. For counting, those kinds are
 * determinised first and then treated as strong bisimulation. Final states play no part.
 */
#include "equivalence.h"

#include <algorithm>
#include <map>
#include <utility>

namespace zel::test {
namespace {

using States = std::set<int>;
using Labels = std::set<std::string>;

// The moves of sets of states. When TAU is invisible, any number of TAU moves may come before and after.
class Walker {
 public:
  Walker(const Lts& lts, bool tauInvisible) : tauInvisible_(tauInvisible) {
    for (int state = 0; state < lts.states; ++state) moves_.push_back(lts.movesFrom(state));
  }

  const std::vector<Move>& movesFrom(int state) const { return moves_[state]; }

  States closed(States states) const {
    // Repeats until a round adds no state. With TAU visible the condition fails at once and the
    // set comes back unchanged.
    for (std::size_t size = 0; tauInvisible_ && size != states.size();) {
      size = states.size();
      states.merge(step(states, kTauLabel));
    }
    return states;
  }

  States after(const States& states, const std::string& label) const {
    // An invisible TAU may also be no move at all, so the starting states remain among the
    // results.
    if (tauInvisible_ && label == kTauLabel) return closed(states);
    return closed(step(closed(states), label));
  }

  // The labels by which a trace can go on.
  Labels offered(const States& states) const {
    Labels labels;
    for (const int state : closed(states)) {
      for (const Move& move : moves_[state]) labels.insert(move.label);
    }
    if (tauInvisible_) labels.erase(kTauLabel);
    return labels;
  }

  // A path of as many TAU moves as there are states runs through a cycle.
  bool diverges(States states) const {
    for (std::size_t i = 0; i < moves_.size() && !states.empty(); ++i) states = step(states, kTauLabel);
    return !states.empty();
  }

  // Whether each of the states is bound to accept one of the labels.
  bool must(const States& states, const Labels& labels) const {
    // An empty set of states passes every test, and a nonempty one fails the test without labels.
    // With TAU invisible, a state also accepts what it offers after TAU moves.
    return std::ranges::all_of(states, [&](int state) {
      return std::ranges::any_of(offered({state}), [&](const auto& label) { return labels.contains(label); });
    });
  }

 private:
  States step(const States& states, const std::string& label) const {
    States targets;
    for (const int state : states) {
      for (const Move& move : moves_[state]) {
        if (move.label == label) targets.insert(move.target);
      }
    }
    return targets;
  }

  bool tauInvisible_;
  std::vector<std::vector<Move>> moves_;
};

// For each state, the states that are bisimilar to it.
std::vector<States> bisimilarity(const Lts& lts, bool weak) {
  const Walker walker(lts, weak);
  States all;
  for (int state = 0; state < lts.states; ++state) all.insert(state);
  // Starting from all pairs and only removing gives the largest bisimulation. Starting small would
  // miss states that are related only through each other, such as two separate loops on one label.
  std::vector<States> related(lts.states, all);
  // Each single move of the attacker needs an answer under the same label whose target is still
  // related to the attacker's target.
  const auto answers = [&](int defender, int attacker) {
    return std::ranges::all_of(walker.movesFrom(attacker), [&](const Move& move) {
      return std::ranges::any_of(walker.after({defender}, move.label),
                                 [&](int answer) { return related[move.target].contains(answer); });
    });
  };
  for (bool changed = true; std::exchange(changed, false);) {
    for (const int p : all) {
      for (const int q : all) {
        // Only q's answers to p are checked here; the opposite direction has its turn when the
        // loops reach the pair the other way round.
        if (!related[p].contains(q) || answers(q, p)) continue;
        related[p].erase(q);
        related[q].erase(p);
        changed = true;
      }
    }
  }
  return related;
}

// The states of the second follow those of the first.
Lts sideBySide(Lts both, const Lts& second) {
  for (const Move& move : second.moves) {
    // The shift uses the old state count, so `both.states` may grow only after the loop. Behind
    // three states, state 0 of the second system becomes 3.
    both.moves.insert({move.source + both.states, move.label, move.target + both.states});
  }
  both.states += second.states;
  return both;
}

bool passSameTests(const Walker& walker, const States& first, const States& second) {
  // Builds every subset of the offered labels: a and b give {}, {a}, {b} and {a, b}. The labels of
  // the first side are enough, because the caller has already found both offers equal.
  std::vector<Labels> tests = {{}};
  for (const std::string& label : walker.offered(first)) {
    // Iterates over a copy, since the body appends to `tests`.
    for (Labels test : std::vector(tests)) {
      test.insert(label);
      tests.push_back(test);
    }
  }
  return std::ranges::all_of(
      tests, [&](const Labels& test) { return walker.must(first, test) == walker.must(second, test); });
}

// Follows every trace in both systems at once.
bool agreeOnTraces(const Walker& walker, int initial1, int initial2, bool testing) {
  struct Position {
    States first;
    States second;
    bool tested;  // what follows a divergence counts only as a trace
    auto operator<=>(const Position&) const = default;
  };
  std::set<Position> seen;
  std::vector<Position> pending = {{walker.closed({initial1}), walker.closed({initial2}), testing}};
  while (!pending.empty()) {
    const Position position = pending.back();
    pending.pop_back();
    // The same sets can be reached by many traces. Skipping known positions makes the search end
    // even when the systems have cycles.
    if (!seen.insert(position).second) continue;
    const auto& [first, second, tested] = position;
    if (walker.offered(first) != walker.offered(second)) return false;
    if (tested && walker.diverges(first) != walker.diverges(second)) return false;
    // Once a position diverges, `tested` is false for everything behind it, and from there only
    // the offered labels are compared.
    const bool convergent = tested && !walker.diverges(first);
    if (convergent && !passSameTests(walker, first, second)) return false;
    for (const std::string& label : walker.offered(first)) {
      pending.push_back({walker.after(first, label), walker.after(second, label), convergent});
    }
  }
  return true;
}

Lts determinised(const Lts& lts, bool tauInvisible) {
  const Walker walker(lts, tauInvisible);
  std::vector<States> subsets = {walker.closed({lts.initial})};
  std::map<States, int> numbers = {{subsets[0], 0}};
  Lts result;
  // The size is read anew in each round, as the body appends the subsets it discovers.
  for (int state = 0; state < std::ssize(subsets); ++state) {
    for (const std::string& label : walker.offered(subsets[state])) {
      // The number offered is the index that push_back will use next, so numbers and positions in
      // `subsets` stay in step. A known subset keeps its old number.
      const auto [entry, isNew] = numbers.try_emplace(walker.after(subsets[state], label), subsets.size());
      if (isNew) subsets.push_back(entry->first);
      result.moves.insert({state, label, entry->second});
    }
  }
  result.states = static_cast<int>(subsets.size());
  return result;
}

bool isBisimulation(Equivalence e) { return e == Equivalence::strong || e == Equivalence::weak; }
bool hidesTau(Equivalence e) { return e != Equivalence::strong && e != Equivalence::strongTrace; }

}  // namespace

bool equivalent(Equivalence equivalence, const Lts& first, const Lts& second) {
  const Lts both = sideBySide(first, second);
  // The second initial state moves by the same shift as the other states of its system.
  const int initial2 = first.states + second.initial;
  if (isBisimulation(equivalence)) {
    return bisimilarity(both, hidesTau(equivalence))[first.initial].contains(initial2);
  }
  return agreeOnTraces(Walker(both, hidesTau(equivalence)), first.initial, initial2,
                       equivalence == Equivalence::testing);
}

int minimalStates(Equivalence equivalence, const Lts& lts) {
  // Related states have equal rows at the end, so the number of distinct rows is the number of
  // classes. If 0 and 1 are bisimilar and 2 is not, the rows {0,1}, {0,1}, {2} count as 2.
  const std::vector<States> related = isBisimulation(equivalence)
                                          ? bisimilarity(lts, hidesTau(equivalence))
                                          : bisimilarity(determinised(lts, hidesTau(equivalence)), false);
  return static_cast<int>(std::set(related.begin(), related.end()).size());
}

}  // namespace zel::test
