// Which states, of a process and of those behind its gates, are one and the same.
//
// An instance "P#1" names its states as P does, and an expanded process carries states of others, so a state
// may be met in several processes and should be inlined once. Its name alone does not tell: a copy gives
// states of different origin one name, and may have renamed their actions. Namesakes therefore count as the
// same only when they stand in different processes, agree on being final and have the same moves to the same
// states.
#pragma once

#include <tuple>
#include <unordered_map>
#include <vector>

#include "paModel.h"

namespace zel::pa {

// The process that a gate of this name leads to; null for an ordinary state and for a gate that names none.
const Pa_Process* processBehind(std::string_view stateName);

// Whether the tables of a process tell all that it can do.
inline bool canBeInlined(const Pa_Process& p) {
  return hasState(p, p.initial) && !isPartiallyComposed(p) && (p.numTransitions == 0 || isSort(p.sort));
}

class StateIdentity {
 public:
  explicit StateIdentity(const Pa_Process& root);

  // Equal numbers for the same state. The process is the root, or one that its gates lead to and that can be
  // inlined.
  int of(const Pa_Process& p, int state) const;

 private:
  // A state of one process. Nodes are grouped by name; the n-th state of one name in a process joins the n-th
  // group of that name.
  struct Node {
    const Pa_Process* process;
    int group;
    bool final;
    std::vector<const Pa_Transition*> moves;
  };
  struct Group {
    std::vector<int> nodes;
    bool mixed = false;  // its nodes are not all the same
  };
  using Move = std::tuple<std::string_view, int, int>;  // action, type and the group of the target

  void collect(const Pa_Process& root);
  void addNodes(const Pa_Process& p);
  int destination(const Pa_Process* p, int state) const;
  std::vector<Move> movesOf(const Node& node) const;
  void findMixedGroups();

  std::unordered_map<const Pa_Process*, int> firstNode_;
  std::unordered_map<std::string_view, std::vector<int>> groupsByName_;
  std::vector<Node> nodes_;
  std::vector<Group> groups_;
};

}  // namespace zel::pa
