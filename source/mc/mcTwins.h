// The three-valued twins of the checkers, for a composition that is known only in part.
#pragma once

#include "mcGraph.h"
#include "mcOperators.h"
#include "mcTruth.h"

namespace zel::mc {

// A composition as far as it has been composed. Every state with a known move has all its moves known.
struct PartialGraph : Graph {
  explicit PartialGraph(int composition);

  Held reached;
  Held open;  // the reached states without a known move: the frontier, and the true deadlocks
};

using TwinOperands = OperandsOf<Truth>;

// What a twin computes: the operator's value, and those of the one or two fixed points that a composite
// operator is built from. What was sure stays sure as the composition grows, so the values of one step are
// the seeds of the next.
struct TwinValues {
  Truth whole{bdd_termFalse, bdd_termFalse};
  Truth first = whole;
  Truth second = whole;
};

// Takes the values of the previous step to those of this one. Never cleans.
void checkInevitable(Operator op, const PartialGraph& graph, TwinValues& values,
                     const TwinOperands& operands);

}  // namespace zel::mc
