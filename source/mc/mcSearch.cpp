#include "mcSearch.h"

#include <algorithm>

namespace zel::mc {
namespace {

// Appends one of the transitions to the path and gives its target.
Bdd_Edge advance(const McDiagnosticType& dgn, McFunctionSequence& path, Bdd_Edge transitions) {
  return targetOf(path.emplace_back(stepOf(modelOf(dgn).oneTransition(transitions))));
}

// The steps of a shortest cycle through `entry`, which must lie on one.
McFunctionSequence shortestCycle(const McDiagnosticType& dgn, const Moves& moves, const Held& entry) {
  Held seen = bdd_termFalse;
  const Layers layers = searchLayers(moves, Heading::kForward, moves.after(entry), entry, seen);
  McFunctionSequence cycle;
  Bdd_Edge state = entry;
  for (std::size_t depth = layers.size(); depth-- > 0;) {
    const Held& from = depth > 0 ? layers[depth - 1] : entry;
    const Bdd_Edge transition = modelOf(dgn).oneTransition(moves.entering(state, from));
    cycle.emplace_back(stepOf(transition));
    state = sources(transition);
  }
  std::ranges::reverse(cycle);
  return cycle;
}

}  // namespace

Bdd_Edge Moves::after(Bdd_Edge states) const {
  return relOp(relOp(graph_.relation(), states, "#AND Ex xR S2R"), steps_, "#AND Ex xA");
}

Bdd_Edge Moves::leaving(Bdd_Edge state, Bdd_Edge into) const {
  const Bdd_Edge all = graph_.relation() & state;
  return all & asTargets(stepOf(all) & steps_ & into);
}

Bdd_Edge Moves::entering(Bdd_Edge state, Bdd_Edge from) const {
  return graph_.relation() & asTargets(steps_ & state) & from;
}

Layers searchLayers(const Moves& moves, Heading heading, Bdd_Edge first, Bdd_Edge wanted, Held& seen) {
  const Held goal = wanted;
  Layers layers;
  for (Bdd_Edge found = first & ~seen; !isFalse(found);) {
    const Held& layer = layers.emplace_back(found);
    seen |= layer;
    if (intersects(layer, goal)) return layers;
    Bdd_Clean();
    found = (heading == Heading::kForward ? moves.after(layer) : moves.before(layer)) & ~seen;
  }
  return {};
}

McFunctionSequence shortestPath(const McDiagnosticType& dgn, Bdd_Edge start, Bdd_Edge via, Bdd_Edge last) {
  const Moves onward(*dgn.graph, via);
  const Moves closing(*dgn.graph, last);
  Held seen = bdd_termFalse;
  McFunctionSequence path{start};
  Layers layers = searchLayers(onward, Heading::kBackward, closing.before(bdd_termTrue), start, seen);
  if (layers.empty()) return {};

  Bdd_Edge state = start;
  for (layers.pop_back(); !layers.empty(); layers.pop_back()) {
    state = advance(dgn, path, onward.leaving(state, layers.back()));
  }
  advance(dgn, path, closing.leaving(state));
  return path;
}

McFunctionSequence lasso(const McDiagnosticType& dgn, Bdd_Edge start, Bdd_Edge steps) {
  const Moves moves(*dgn.graph, steps);
  McFunctionSequence path{start};

  // A state lies on a cycle when it is among its own ancestors. No cycle through a later state of the path
  // touches an ancestor of an earlier one, for that one would lie on a cycle too. So the searches share what
  // they have seen, and together they visit each state at most once.
  Held ancestors = bdd_termFalse;
  Held state = start;
  while (searchLayers(moves, Heading::kBackward, moves.before(state), state, ancestors).empty()) {
    const Bdd_Edge onward = moves.leaving(state);
    if (isFalse(onward)) return path;
    state = advance(dgn, path, onward);
  }
  const McFunctionSequence cycle = shortestCycle(dgn, moves, state);
  path.insert(path.end(), cycle.begin(), cycle.end());
  return path;
}

}  // namespace zel::mc
