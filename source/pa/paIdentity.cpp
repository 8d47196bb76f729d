/*
 * Decides which states of a process and of those reached through its gates count as one, and gives
 * equal states equal numbers. The constructor first turns each state into a node, filed by name
 * into groups; then it compares the moves within each group and spreads the mark of being mixed
 * backwards along them. Comparing needs every node in place, since destination looks up the group
 * of a target. Nodes point into the process tables, so these must stay put during construction.
 */
#include "paIdentity.h"

#include "paIndex.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// In place of a group: all states without moves behave alike, whatever their names, as long as they agree on
// being final.
constexpr int kStop = -1;
// Stands for a target that leads to no state. All three values are negative, so none can be taken
// for the index of a group.
constexpr int kNowhere = -2;
constexpr int kFinalStop = -3;

}  // namespace

const Pa_Process* processBehind(std::string_view stateName) {
  const int process = isGate(stateName) ? findProcess(stateName) : kNone;
  return isProcess(process) ? &processAt(process) : nullptr;
}

StateIdentity::StateIdentity(const Pa_Process& root) {
  collect(root);
  findMixedGroups();
}

int StateIdentity::of(const Pa_Process& p, int state) const {
  const int node = firstNode_.at(&p) + state;
  const Group& group = groups_[nodes_[node].group];
  // If a group holds nodes 2 and 7, both get the number 2; if it is mixed, they get 2 and 7.
  return group.mixed ? node : group.nodes.front();
}

void StateIdentity::collect(const Pa_Process& root) {
  for (std::vector<const Pa_Process*> pending = {&root}; !pending.empty();) {
    const Pa_Process& p = *pending.back();
    pending.pop_back();
    // The node count before addNodes is the index of the first state. A process already seen is
    // skipped, which ends cycles of gates.
    if (!firstNode_.emplace(&p, nodes_.size()).second) continue;
    addNodes(p);
    for (const Pa_State& state : stateTable(p)) {
      const Pa_Process* next = processBehind(state.name);
      if (next && canBeInlined(*next)) pending.push_back(next);
    }
  }
}

void StateIdentity::addNodes(const Pa_Process& p) {
  const std::size_t first = nodes_.size();
  std::unordered_map<std::string_view, std::size_t> occurrences;
  for (const Pa_State& state : stateTable(p)) {
    std::vector<int>& namesakes = groupsByName_[state.name];
    // A second state of the same name in one process goes to the second group of that name, so two
    // states of one process never share a group.
    const std::size_t occurrence = occurrences[state.name]++;
    if (occurrence == namesakes.size()) {
      namesakes.push_back(static_cast<int>(groups_.size()));
      groups_.emplace_back();
    }
    groups_[namesakes[occurrence]].nodes.push_back(static_cast<int>(nodes_.size()));
    nodes_.push_back({&p, namesakes[occurrence], state.final != FALSE, {}});
  }
  for (const Pa_Transition& t : transitionTable(p)) {
    if (hasState(p, t.source)) nodes_[first + t.source].moves.push_back(&t);
  }
}

// The group of the state that a target stands for, through any number of gates.
int StateIdentity::destination(const Pa_Process* p, int state) const {
  // Passing more gates than there are processes means a cycle, which ends in kNowhere.
  for (std::size_t gates = 0; gates <= firstNode_.size() && firstNode_.contains(p) && hasState(*p, state);
       ++gates) {
    const Pa_Process* next = processBehind(p->tableS[state].name);
    if (!next) {
      const Node& node = nodes_[firstNode_.at(p) + state];
      if (!node.moves.empty()) return node.group;
      return node.final ? kFinalStop : kStop;
    }
    p = next;
    state = next->initial;
  }
  return kNowhere;
}

std::vector<StateIdentity::Move> StateIdentity::movesOf(const Node& node) const {
  const int sort = node.process->sort;
  std::vector<Move> moves;
  for (const Pa_Transition* t : node.moves) {
    const bool named = isSort(sort) && hasAction(sortAt(sort), t->action);
    moves.push_back(
        {named ? sortAt(sort).table[t->action].name : "", t->type, destination(node.process, t->dest)});
  }
  // Sorting and removing duplicates lets two states compare equal whatever the order or repetition
  // of their transitions.
  std::sort(moves.begin(), moves.end());
  moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
  return moves;
}

// A group is mixed when its nodes differ in being final or in their moves, or when they move into a mixed
// group.
void StateIdentity::findMixedGroups() {
  std::vector<std::vector<int>> predecessors(groups_.size());
  std::vector<int> pending;
  for (int index = 0; index < std::ssize(groups_); ++index) {
    const std::vector<int>& nodes = groups_[index].nodes;
    if (nodes.size() == 1) continue;
    const Node& first = nodes_[nodes.front()];
    const std::vector<Move> moves = movesOf(first);
    const auto differs = [&](int node) {
      return nodes_[node].final != first.final || movesOf(nodes_[node]) != moves;
    };
    if (std::any_of(nodes.begin() + 1, nodes.end(), differs)) pending.push_back(index);
    // The moves of the first node suffice: if another node moves elsewhere, the group is pending
    // already.
    for (const auto& [action, type, target] : moves) {
      if (target >= 0) predecessors[target].push_back(index);
    }
  }
  while (!pending.empty()) {
    const int index = pending.back();
    pending.pop_back();
    // A group passes the mark on only once, so cycles of moves come to an end.
    if (std::exchange(groups_[index].mixed, true)) continue;
    pending.insert(pending.end(), predecessors[index].begin(), predecessors[index].end());
  }
}

}  // namespace zel::pa
