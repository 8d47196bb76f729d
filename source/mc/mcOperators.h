// The operators of the logic as one table: how each is written, checked and shown to hold or fail.
#pragma once

#include "mcCheckers.h"
#include "mcTwins.h"

namespace zel::mc {

// The outcome of an operator that a path of the model shows.
enum class Evidence { kNone, kWitness, kCounterexample };

// Whether that path ends with a telling step, or may be one that goes on as long as it can.
enum class PathEnd { kStep, kCycleOrDeadlock };

struct OperatorRow {
  // %f and %g stand for the first and second operand, %a and %b for the first and second action set. What is
  // in parentheses is left out when its placeholder has no text.
  const char* format;
  Checker checker;
  Twin twin;
  Evidence evidence = Evidence::kNone;
  PathEnd pathEnd = PathEnd::kStep;
};

const OperatorRow& rowOf(Operator op);

// The states that satisfy the operator. Cleans.
Bdd_Edge evaluate(Operator op, const Graph& graph, const Operands& operands);

// Its value on a partial composition. `seeds` holds what the previous step left there.
Truth evaluate(Operator op, const PartialGraph& graph, TwinValues& seeds, const TwinOperands& operands);

}  // namespace zel::mc
