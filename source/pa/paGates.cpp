// Replacing the gates of a process by the processes that they name.
#include <array>
#include <numeric>
#include <optional>
#include <set>

#include "paIdentity.h"
#include "paIndex.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// A transition table that knows which rows it holds. Redirecting a row may make it equal to another.
class Transitions {
 public:
  explicit Transitions(const Pa_Process& p) {
    for (const Pa_Transition& t : transitionTable(p)) append(t);
  }

  const std::vector<Pa_Transition>& rows() const { return rows_; }

  void addIfAbsent(const Pa_Transition& t) {
    if (!keys_.contains(keyOf(t))) append(t);
  }

  void redirect(std::size_t row, int target) {
    keys_.erase(keys_.find(keyOf(rows_[row])));
    rows_[row].dest = target;
    keys_.insert(keyOf(rows_[row]));
  }

 private:
  static std::array<int, 4> keyOf(const Pa_Transition& t) { return {t.source, t.action, t.type, t.dest}; }

  void append(const Pa_Transition& t) {
    rows_.push_back(t);
    keys_.insert(keyOf(t));
  }

  std::vector<Pa_Transition> rows_;
  std::multiset<std::array<int, 4>> keys_;
};

// Works on its own copy of the tables, so that a failure leaves the process as it was.
class Expansion {
 public:
  explicit Expansion(Pa_Process& p) : process_(p), identity_(p), transitions_(p), initial_(p.initial) {
    for (int state = 0; state < p.numStates; ++state) add(p, state);
    entries_.emplace(&p, p.initial);
  }

  bool run() { return expandInitial() && expandTargets(); }

  void commit() const {
    for (int state = 0; state < std::ssize(names_); ++state) {
      if (state == process_.numStates) {
        const int added = Pa_AddStateProcess(&process_, names_[state].c_str());
        process_.tableS[added].final = finals_[state];
      } else if (names_[state] != process_.tableS[state].name) {
        setStateName(process_, state, names_[state]);
      }
    }
    for (const int gate : initialGates_) Pa_DeleteStateProcess(&process_, gate);
    process_.initial = initial_;
    dropTransitions(process_);
    for (const Pa_Transition& t : transitions_.rows()) {
      appendEntry(process_.tableT, process_.numTransitions, t);
    }
    tablesChanged(process_);
  }

 private:
  bool expandInitial() {
    const std::optional<int> state = follow(initial_, [&](int gate) {
      gates_.erase(names_[gate]);
      initialGates_.push_back(gate);
    });
    if (!state) return false;
    initial_ = *state;
    if (isGate(names_[initial_])) makeStop(initial_);
    return true;
  }

  // The table grows while it is walked, so the transitions of inlined processes get their turn too.
  bool expandTargets() {
    for (std::size_t index = 0; index < transitions_.rows().size(); ++index) {
      const int target = transitions_.rows()[index].dest;
      if (target < 0 || target >= std::ssize(names_) || !isGate(names_[target])) continue;
      const std::optional<int> state = follow(target, [](int) {});
      if (!state) return false;
      transitions_.redirect(index, *state);
      if (isGate(names_[*state])) makeStop(*state);
    }
    return true;
  }

  // A gate that names no process is the way to write a state without moves.
  void makeStop(int gate) {
    gates_.erase(names_[gate]);
    names_[gate] = fullStateName(names_[gate], process_.name);
  }

  // Goes from gate to gate until it reaches a state. More gates than processes make a cycle.
  template <class Pass>
  std::optional<int> follow(int state, Pass pass) {
    for (int passed = 0; passed <= pa_processes; ++passed) {
      const Pa_Process* next = processBehind(names_[state]);
      if (!next) return state;
      pass(state);
      const std::optional<int> entry = entryOf(*next);
      if (!entry) return std::nullopt;
      state = *entry;
    }
    return std::nullopt;
  }

  // Where the initial state of another process stands, after inlining that process if need be.
  std::optional<int> entryOf(const Pa_Process& other) {
    if (const auto known = entries_.find(&other); known != entries_.end()) return known->second;
    if (!canBeInlined(other)) return std::nullopt;
    std::optional<int> entry = find(other, other.initial);
    if (!entry) entry = inlineProcess(other);
    if (entry) entries_.emplace(&other, *entry);
    return entry;
  }

  std::optional<int> inlineProcess(const Pa_Process& other) {
    const std::optional<std::vector<int>> actions = adoptActions(other);
    if (!actions) return std::nullopt;
    const std::vector<int> states = adoptStates(other);
    const auto translate = [](const std::vector<int>& map, int index) {
      return index >= 0 && index < std::ssize(map) ? map[index] : kNone;
    };
    for (const Pa_Transition& t : transitionTable(other)) {
      transitions_.addIfAbsent(
          {translate(states, t.source), translate(*actions, t.action), t.type, translate(states, t.dest)});
    }
    return states[other.initial];
  }

  // For each action of the other process's sort, its index in ours.
  std::optional<std::vector<int>> adoptActions(const Pa_Process& other) const {
    if (!isSort(other.sort)) return std::vector<int>();
    if (!isSort(process_.sort)) return std::nullopt;
    std::vector<int> actions(sortAt(other.sort).numActions);
    std::iota(actions.begin(), actions.end(), 0);
    if (other.sort == process_.sort) return actions;
    for (int& action : actions) {
      action = Pa_FOASortAction(&sortAt(process_.sort), sortAt(other.sort).table[action].name);
      if (action == kNone) return std::nullopt;
    }
    return actions;
  }

  // For each state of the other process, its index here. A removed state comes along only when it is still in
  // use.
  std::vector<int> adoptStates(const Pa_Process& other) {
    std::vector<bool> used(other.numStates);
    used[other.initial] = true;
    for (const Pa_Transition& t : transitionTable(other)) {
      for (const int end : {t.source, t.dest}) {
        if (hasState(other, end)) used[end] = true;
      }
    }
    std::vector<int> states(other.numStates, kNone);
    for (int state = 0; state < other.numStates; ++state) {
      if (!*other.tableS[state].name && !used[state]) continue;
      const std::optional<int> known = find(other, state);
      states[state] = known ? *known : add(other, state);
    }
    return states;
  }

  std::optional<int> find(const Pa_Process& owner, int state) const {
    const auto lookUp = [](const auto& map, const auto& key) {
      const auto found = map.find(key);
      return found == map.end() ? std::nullopt : std::optional(found->second);
    };
    const std::string_view name = owner.tableS[state].name;
    return isGate(name) ? lookUp(gates_, name) : lookUp(states_, identity_.of(owner, state));
  }

  int add(const Pa_Process& owner, int state) {
    const int index = static_cast<int>(names_.size());
    const std::string& name = names_.emplace_back(owner.tableS[state].name);
    finals_.push_back(owner.tableS[state].final);
    if (isGate(name)) {
      gates_.emplace(name, index);
    } else {
      states_.emplace(identity_.of(owner, state), index);
    }
    return index;
  }

  Pa_Process& process_;
  const StateIdentity identity_;
  std::vector<std::string> names_;
  std::vector<Zel_Boolean> finals_;  // an inlined state stays final
  Transitions transitions_;
  int initial_;
  std::vector<int> initialGates_;  // removed at the end: until then a transition may lead through one
  NameMap<int> gates_;
  std::unordered_map<int, int> states_;  // by identity
  std::unordered_map<const Pa_Process*, int> entries_;
};

bool usesGates(const Pa_Process& p) {
  const auto leadsToGate = [&](const Pa_Transition& t) { return isGate(stateName(p, t.dest)); };
  return isGate(stateName(p, p.initial)) || std::ranges::any_of(transitionTable(p), leadsToGate);
}

}  // namespace
}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

int Pa_ExpandGates(Pa_Process* p) {
  if (!p) return kNone;
  if (p->encoded || !hasState(*p, p->initial) || !usesGates(*p)) return 0;
  return guarded(__func__, [&] {
    Expansion expansion(*p);
    if (!expansion.run()) return kNone;
    expansion.commit();
    return 0;
  });
}
