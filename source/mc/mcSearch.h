// Finding single paths in a model. The searches work on sets of states, and make one transition concrete for
// each step of the path. All of them clean.
#pragma once

#include <vector>

#include "mcItem.h"
#include "paModel.h"

namespace zel::mc {

inline pa::Model modelOf(const McDiagnosticType& dgn) {
  return dgn.proc != pa::kNone ? pa::Model::ofProcess(dgn.proc) : pa::Model::ofComposition(dgn.comp);
}

// A step is an action together with its target, which is written in the r variables.
inline Bdd_Edge stepOf(Bdd_Edge transition) { return relOp(transition, "Ex xR S2R"); }
inline Bdd_Edge actionOf(Bdd_Edge step) { return relOp(step, "Ex xR"); }
inline Bdd_Edge targetOf(Bdd_Edge step) { return relOp(step, "Ex xA"); }

// The transitions of a graph that make one of the given steps.
class Moves {
 public:
  Moves(const Graph& graph, Bdd_Edge steps) : graph_(graph), steps_(steps) {}

  Bdd_Edge before(Bdd_Edge states) const { return graph_.statesWith(steps_ & states); }
  Bdd_Edge after(Bdd_Edge states) const;

  // Both restrict the relation to the single state first, which keeps the intermediate results small.
  Bdd_Edge leaving(Bdd_Edge state, Bdd_Edge into = bdd_termTrue) const;
  Bdd_Edge entering(Bdd_Edge state, Bdd_Edge from) const;

 private:
  const Graph& graph_;
  Held steps_;
};

// Disjoint sets of states, each one move further from the first.
using Layers = std::vector<Held>;

enum class Heading { kForward, kBackward };

// Searches breadth-first from `first` and gives the layers up to the one that meets `wanted`, or none if it
// is out of reach. Passes over the states in `seen`, and adds to them those it visits.
Layers searchLayers(const Moves& moves, Heading heading, Bdd_Edge first, Bdd_Edge wanted, Held& seen);

// A shortest path from `start` that makes any number of `via` steps and then one of the `last` steps. Empty
// if there is none.
McFunctionSequence shortestPath(const McDiagnosticType& dgn, Bdd_Edge start, Bdd_Edge via, Bdd_Edge last);

// A path of `steps` from `start` that ends where it can go no further, or with a shortest cycle through the
// first of its states that lies on one.
McFunctionSequence lasso(const McDiagnosticType& dgn, Bdd_Edge start, Bdd_Edge steps);

}  // namespace zel::mc
