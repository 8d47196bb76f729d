#include "riveveSubsets.h"

#include <array>
#include <unordered_map>

#include "bddRelation.h"

namespace zel::riveve {
namespace {

// Searches depth-first on a stack of its own, since a path can be as long as there are subsets.
class SubsetBuilder {
 public:
  SubsetBuilder(int process, const System& source, Tau tau, Bdd_Edge divergent)
      : process_(process),
        source_(source),
        tau_(tau),
        silentSteps_(tau == Tau::kInvisible ? stepsOn(source.moves, source.tau()) : bdd_termFalse),
        divergent_(divergent) {}

  std::deque<Subset> build() && {
    stateFor(source_.initial, true);
    while (!path_.empty()) advance(path_.back());
    return std::move(subsets_);
  }

 private:
  struct Visit {
    int state;
    std::vector<Successors> successors;
    std::size_t next = 0;
    int target = pa::kNone;  // of the move `next`, which is added when the search returns from there
  };

  void advance(Visit& visit) {
    if (visit.next == visit.successors.size()) {
      path_.pop_back();
      Bdd_Clean();
      return;
    }
    const Successors& move = visit.successors[visit.next];
    if (move.action == pa::kTau && tau_ == Tau::kInvisible) {
      ++visit.next;
    } else if (visit.target == pa::kNone) {
      visit.target = stateFor(move.states, subsets_[visit.state].convergent);
    } else {
      Pa_FOATransition(&pa::processAt(process_), visit.state, move.action, move.type, visit.target);
      visit.target = pa::kNone;
      ++visit.next;
    }
  }

  // The state for what a move has reached. A new one is visited next.
  int stateFor(Bdd_Edge reached, bool convergentSoFar) {
    // Closing each set costs far less than the closure of the whole relation.
    const Bdd_Edge states = spread(reached, silentSteps_, successors);
    const bool convergent = convergentSoFar && !intersects(states, divergent_);
    const auto [entry, isNew] = known_[convergent].try_emplace(states);
    if (isNew) {
      entry->second = Pa_AddNextStateProcess(&pa::processAt(process_), convergent ? "s" : "e");
      subsets_.push_back({states, convergent});
      path_.push_back({entry->second, source_.successorsOf(states)});
    }
    return entry->second;
  }

  int process_;
  const System& source_;
  Tau tau_;
  Held silentSteps_;
  Held divergent_;
  std::deque<Subset> subsets_;
  std::array<std::unordered_map<Bdd_Edge, int>, 2> known_;  // by convergence; subsets_ holds the keys
  std::deque<Visit> path_;                                  // a visit stays in place while others are added
};

}  // namespace

std::deque<Subset> buildSubsets(int process, const System& source, Tau tau, Bdd_Edge divergent) {
  return SubsetBuilder(process, source, tau, divergent).build();
}

int RiveveBuildDet(const std::string& name, const System& source, Tau tau) {
  const int process = addProcess(name, source.sort);
  const std::deque<Subset> subsets = buildSubsets(process, source, tau, bdd_termFalse);
  for (std::size_t state = 0; state < subsets.size(); ++state) {
    pa::processAt(process).tableS[state].final = intersects(subsets[state].states, source.finals);
  }
  Pa_EncodeProcess(name.c_str());
  return process;
}

}  // namespace zel::riveve
