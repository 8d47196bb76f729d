// The states that satisfy an operator, given the sets of its operands.
#pragma once

#include "mcGraph.h"
#include "mcOperators.h"

namespace zel::mc {

// Cleans, unless the operator is no temporal one or looks just one step ahead.
Bdd_Edge check(Operator op, const Graph& graph, const Operands& operands);

}  // namespace zel::mc
