// The three-valued twins of the checkers, for a composition that is known only in part. None of them cleans.
#pragma once

#include "mcGraph.h"

namespace zel::mc {

// A composition as far as it has been composed. Every state with a known move has all its moves known.
struct PartialGraph : Graph {
  explicit PartialGraph(int composition);

  Held reached;
  Held open;  // the reached states without a known move: the frontier, and the true deadlocks
};

// The states in which a formula is surely true and surely false, however the composition goes on.
struct Truth {
  Held f;
  Held fx;

  friend Truth operator~(const Truth& g) { return {g.fx, g.f}; }
  friend Truth operator&(const Truth& g, const Truth& h) { return {g.f & h.f, g.fx | h.fx}; }
  friend Truth operator|(const Truth& g, const Truth& h) { return {g.f | h.f, g.fx & h.fx}; }
};

inline Truth always() { return {bdd_termTrue, bdd_termFalse}; }
inline Truth never() { return {bdd_termFalse, bdd_termTrue}; }

// As Operands (mcItem.h).
struct TwinOperands {
  Held act1;
  Truth form1;
  Held act2;
  Truth form2;
};

// What a twin computes: the operator's value, and those of the one or two fixed points that a composite
// operator is built from. What was sure stays sure as the composition grows, so the values of one step are
// the seeds of the next.
struct TwinValues {
  Truth whole{bdd_termFalse, bdd_termFalse};
  Truth first = whole;
  Truth second = whole;
};

using Twin = void (*)(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);

void twinEEU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAAU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinEEW(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAAW(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinEEX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAAX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinEEF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAAF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinEEG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAAG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);

void twinEU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAU(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinEX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAX(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinHME(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinHMA(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinEF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAF(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinEG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);
void twinAG(const PartialGraph& graph, TwinValues& values, const TwinOperands& x);

}  // namespace zel::mc
