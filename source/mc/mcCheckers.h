// The states that satisfy each temporal operator, given the sets of its operands. All may clean.
#pragma once

#include "mcItem.h"

namespace zel::mc {

Bdd_Edge checkEEU(const Graph& graph, const Operands& x);
Bdd_Edge checkAAU(const Graph& graph, const Operands& x);
Bdd_Edge checkEEW(const Graph& graph, const Operands& x);
Bdd_Edge checkAAW(const Graph& graph, const Operands& x);
Bdd_Edge checkEEX(const Graph& graph, const Operands& x);
Bdd_Edge checkAAX(const Graph& graph, const Operands& x);
Bdd_Edge checkEEF(const Graph& graph, const Operands& x);
Bdd_Edge checkAAF(const Graph& graph, const Operands& x);
Bdd_Edge checkEEG(const Graph& graph, const Operands& x);
Bdd_Edge checkAAG(const Graph& graph, const Operands& x);

Bdd_Edge checkEU(const Graph& graph, const Operands& x);
Bdd_Edge checkAU(const Graph& graph, const Operands& x);
Bdd_Edge checkEX(const Graph& graph, const Operands& x);
Bdd_Edge checkAX(const Graph& graph, const Operands& x);
Bdd_Edge checkHME(const Graph& graph, const Operands& x);
Bdd_Edge checkHMA(const Graph& graph, const Operands& x);
Bdd_Edge checkEF(const Graph& graph, const Operands& x);
Bdd_Edge checkAF(const Graph& graph, const Operands& x);
Bdd_Edge checkEG(const Graph& graph, const Operands& x);
Bdd_Edge checkAG(const Graph& graph, const Operands& x);

using Checker = Bdd_Edge (*)(const Graph& graph, const Operands& x);

// The action sets of the double-letter until that E[ U ] and A[ U ] stand for. The way may always be silent.
// The last step is visible, or without a set of its own it is one more step of the way.
struct UntilActions {
  UntilActions(Bdd_Edge tau, Bdd_Edge act1, Bdd_Edge act2)
      : way(act1 | tau), last(isNull(act2) ? way : act2 & ~tau) {}

  Bdd_Edge way;
  Bdd_Edge last;
};

}  // namespace zel::mc
