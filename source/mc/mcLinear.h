// How a single finite run can show that a formula holds in a state of a process, or that it does not.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "mcBasicForm.h"
#include "mcItem.h"
#include "paModel.h"

namespace zel::mc {

// What remains to be shown of a run. Nothing does when the item is null.
struct Goal {
  McDiagnosticItem* item;
  bool WCAtype;  // true for a witness, false for a counterexample
};

// The rule that lets a run take a transition, in the words of the trace.
struct Rule {
  const char* builder;
  const char* delta;
  const char* part;
};

struct Continuation {
  Goal goal;
  const Rule* rule = nullptr;  // null when the run stays where it is
  Pa_Transition move{};
  bool repeated = false;  // the previous continuation makes the same move
};

using Continuations = std::vector<Continuation>;

class LinearEvidence {
 public:
  explicit LinearEvidence(const McDiagnosticType& dgn) : graph_(*dgn.graph), LTS_(dgn.proc) {}

  // The ways in which a run can go on from a state in which the goal is true. Nothing when one run is not
  // enough to show it. Cleans.
  std::optional<Continuations> continuations(Goal goal, int state);

 private:
  // An operator with the steps that keep its goal open and those that decide it.
  struct Temporal {
    BasicForm form;
    Held delta1;
    Held delta2;
  };

  const Temporal& temporal(Goal goal);
  std::optional<Continuations> ofConnective(Goal goal, int state) const;
  std::optional<Continuations> ofTemporal(Goal goal, int state);
  void descend(Continuations& found, Goal operand, int state) const;
  void McWAbuild(Continuations& found, Goal goal, const Temporal& op, int state) const;
  void McCAbuild(Continuations& found, Goal goal, const Temporal& op, int state) const;
  std::vector<Pa_Transition> moves(int state, Bdd_Edge steps) const;
  const Pa_Process& process() const { return pa::processAt(LTS_); }
  Bdd_Edge code(int state) const { return process().tableS[state].bddR; }

  const Graph& graph_;
  const int LTS_;
  std::unordered_map<const McDiagnosticItem*, Temporal> temporals_;
};

}  // namespace zel::mc
