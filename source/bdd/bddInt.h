// What the files of the relational layer share: its state, and the bridge to the engine's edges.
#pragma once

#include <zel/kuldo.h>

#include <cstdint>
#include <vector>

#include "bddEdge.h"
#include "bddPlan.h"
#include "fatal.h"
#include "kuldoManager.h"

namespace zel::bdd {

inline constexpr kuldo::Type kType = kuldo::Type::ObddCe;

inline constexpr unsigned kNoWeight = 0xFFFFFFFF;

struct BddVariable {
  unsigned weight = kNoWeight;
  int proccomp = -1;
};

// Keyed by two functions and a number that says what was done to them.
struct RelationCache : kuldo::ResultCache<3, 2> {
  using ResultCache::ResultCache;
  std::uint64_t num = 0;  // calls from outside
};

// Lives from Bdd_InitPkg to Bdd_ExitPkg, like the manager whose edges and variables it mentions.
struct Layer {
  RelationCache bddRelOpCache;
  RelationCache bddRelOpSimpleCache;
  RelationCache bddRelOpComplexCache;
  RelationCache bddStabRSCache;
  std::vector<BddVariable> bddVariableTable{};
  Planner planner{};
};

extern Layer* presentLayer;

inline Layer& layer() { return *presentLayer; }
inline kuldo::Manager& manager() { return kuldo::resolve(nullptr); }

inline Bdd_Edge wrap(kuldo::Edge f) { return {f.handle(), f.marked()}; }
inline Kuldo_Variable narrow(Bdd_Variable v) { return static_cast<Kuldo_Variable>(v); }

inline bool isConstant(Bdd_Edge f) { return kuldo::Edge(f.p).isTerminal(); }

// The cofactors at the top variable of a function that is not constant.
inline Bdd_Edge elseOf(Bdd_Edge f) {
  const kuldo::Edge edge = f.p;
  return wrap(edge->f.flippedIf(edge.marked()));
}

inline Bdd_Edge thenOf(Bdd_Edge f) {
  const kuldo::Edge edge = f.p;
  return wrap(edge->t.flippedIf(edge.marked()));
}

// Runs a core of the engine or of this layer. A null operand gives null; a result comes refreshed.
template <class Core, class... Edges>
Bdd_Edge operate(const char* operation, const Core& core, Edges... operands) {
  if ((isNull(operands) || ...)) return bdd_termNull;
  assert(((isTrue(operands) || isFalse(operands) || !isConstant(operands)) && ...) && "a reclaimed edge");
  return guarded(operation, [&] { return wrap(manager().handOut(core(manager().handOut(operands.p)...))); });
}

}  // namespace zel::bdd
