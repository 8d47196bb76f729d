/*
 * Computes parallel compositions by brute force on explicit state tuples, and reads the library's
 * compositions into the same form for comparison. The breadth-first search asks the composer for
 * the moves of one tuple at a time. Each of these is either initiated by one component or a TAU
 * that starts from an output and finds its inputs. Both ways build their targets by branching,
 * where an empty list means that the move is impossible.
 */
#include "composer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zel::test {
namespace {

using Tuple = Composed::Tuple;

// Holds references to the components and the listed actions, so both must outlive it. The type
// splits into a group and a mode: type 7 gives group 2 and mode 1. The mode decides which actions
// move alone or synchronise, the group how far other components must join in or can block.
class Composer {
 public:
  Composer(const std::vector<Lts>& components, int type, const std::set<std::string>& listed)
      : components_(components), group_(type / 3), mode_(type % 3), listed_(listed) {
    for (const Lts& component : components) {
      std::set<std::string>& alphabet = alphabets_.emplace_back();
      for (const Move& move : component.moves) alphabet.insert(actionOf(move.label));
      // TAU belongs to no alphabet, so it neither counts as a shared action nor blocks a component
      // that has no TAU move.
      alphabet.erase(kTauLabel);
    }
  }

  std::set<Composed::Move> movesFrom(const Tuple& source) const {
    std::set<Composed::Move> moves;
    for (int i = 0; i < size(); ++i) {
      for (const Move& move : components_[i].movesFrom(source[i])) {
        for (const Tuple& target : initiate(source, i, move)) moves.emplace(source, move.label, target);
        // Pairs are searched from the output side only; the set absorbs targets that are found
        // twice.
        for (const Tuple& target : synchronise(source, i, move)) moves.emplace(source, kTauLabel, target);
      }
    }
    return moves;
  }

 private:
  int size() const { return static_cast<int>(components_.size()); }

  // Mode 1 lets only listed actions and TAU move alone; modes 0 and 2 let everything but the
  // listed ones.
  bool movesAlone(const std::string& action) const {
    return mode_ == 1 ? listed_.contains(action) || action == kTauLabel : !listed_.contains(action);
  }

  // Mode 0 synchronises every action, mode 1 the unlisted ones and mode 2 the listed ones.
  bool synchronises(const std::string& action) const {
    return mode_ == 0 || listed_.contains(action) == (mode_ == 2);
  }

  bool shareAction(int i, int j) const {
    return std::ranges::any_of(alphabets_[i],
                               [&](const auto& action) { return alphabets_[j].contains(action); });
  }

  bool hasOutput(int k, int state) const {
    return std::ranges::any_of(components_[k].movesFrom(state), isOutput, &Move::label);
  }

  std::vector<int> targetsOn(int k, int state, const std::string& label) const {
    std::vector<int> targets;
    for (const Move& move : components_[k].movesFrom(state)) {
      if (move.label == label) targets.push_back(move.target);
    }
    return targets;
  }

  // Every tuple with component k in each of the states.
  static std::vector<Tuple> branch(const std::vector<Tuple>& tuples, int k, const std::vector<int>& states) {
    // Two tuples and three states give six branches. No states give none, which is how a component
    // that cannot follow cancels a move.
    std::vector<Tuple> branches;
    for (const Tuple& tuple : tuples) {
      for (const int state : states) branches.emplace_back(tuple)[k] = state;
    }
    return branches;
  }

  std::vector<Tuple> initiate(const Tuple& source, int i, const Move& move) const {
    const std::string action = actionOf(move.label);
    if (!movesAlone(action)) return {};
    std::vector<Tuple> targets = branch({source}, i, {move.target});
    // In group 0 nobody else takes part. Otherwise a component that shares some action with i and
    // has the same label here must move along, with one branch for each of its targets.
    for (int j = 0; j < size() && group_ > 0; ++j) {
      if (j == i) continue;
      const std::vector<int> joining = targetsOn(j, source[j], move.label);
      if (shareAction(i, j) && !joining.empty()) {
        // A component that knows the action but cannot join blocks the move: "a?" fails if another
        // one offers only "a!" here. In group 2, a ready output elsewhere also blocks whatever is
        // not an output.
        targets = branch(targets, j, joining);
      } else if (alphabets_[j].contains(action) ||
                 (group_ == 2 && !isOutput(move.label) && hasOutput(j, source[j]))) {
        return {};
      }
    }
    return targets;
  }

  std::vector<Tuple> synchronise(const Tuple& source, int i, const Move& output) const {
    const std::string action = actionOf(output.label);
    if (!isOutput(output.label) || !synchronises(action)) return {};
    std::vector<Tuple> all;
    for (int j = 0; j < size(); ++j) {
      std::vector<int> inputs = targetsOn(j, source[j], action + "?");
      // A component can answer its own output only if its input leads to the same state, as it can
      // have just one successor.
      if (j == i) std::erase_if(inputs, [&](int target) { return target != output.target; });
      // The remaining components that know the action must all follow as receivers or all as
      // senders. In group 0 both rounds give the same targets.
      for (const char* direction : {"?", "!"}) {
        std::vector<Tuple> targets = branch(branch({source}, i, {output.target}), j, inputs);
        for (int k = 0; k < size() && group_ > 0; ++k) {
          if (k == i || k == j || !alphabets_[k].contains(action)) continue;
          targets = branch(targets, k, targetsOn(k, source[k], action + direction));
        }
        all.insert(all.end(), targets.begin(), targets.end());
      }
    }
    return all;
  }

  const std::vector<Lts>& components_;
  int group_;
  int mode_;
  const std::set<std::string>& listed_;
  std::vector<std::set<std::string>> alphabets_;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Composed& composed) {
  return out << testing::PrintToString(composed.states) << " with " << testing::PrintToString(composed.moves);
}

Composed composeExplicitly(const std::vector<Lts>& components, int type, const std::set<std::string>& listed,
                           int steps) {
  const Composer composer(components, type, listed);
  Tuple initial;
  for (const Lts& component : components) initial.push_back(component.initial);
  Composed composed{{initial}, {}};
  // A negative `steps` counts away from zero, so only an empty frontier ends the search. With one
  // step the initial tuple is expanded, and its targets appear as states without their own moves.
  for (std::vector<Tuple> frontier = {initial}; !frontier.empty() && steps != 0; --steps) {
    for (const Tuple& source : std::exchange(frontier, {})) {
      for (const Composed::Move& move : composer.movesFrom(source)) {
        composed.moves.insert(move);
        // Only a tuple that is new enters the next frontier, so none is expanded twice.
        if (composed.states.insert(std::get<2>(move)).second) frontier.push_back(std::get<2>(move));
      }
    }
  }
  return composed;
}

Composed readComposed(int composition) {
  const pa::Model model = pa::Model::ofComposition(composition);
  const ExplicitModel read = readModel(model);
  Composed composed;
  // States are read separately from the moves, so that one without any move is not lost.
  for (const int state : read.statesIn(model, model.states())) composed.states.insert(read.tuples[state]);
  for (const Move& move : read.lts.moves) {
    composed.moves.emplace(read.tuples[move.source], move.label, read.tuples[move.target]);
  }
  return composed;
}

}  // namespace zel::test
