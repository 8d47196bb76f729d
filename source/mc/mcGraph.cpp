/*
 * Fills the two cached sets on demand: null means not yet computed, and deadlocks are drawn from
 * the state space.
 */
#include "mcGraph.h"

namespace zel::mc {

Bdd_Edge Graph::stateSpace() const {
  if (isNull(stateSpace_)) {
    stateSpace_ = empty() ? bdd_termTrue : sources(relation_) | targets(relation_) | initial_;
  }
  return stateSpace_;
}

Bdd_Edge Graph::deadlocks() const {
  if (isNull(deadlocks_)) deadlocks_ = stateSpace() & ~sources(relation_);
  return deadlocks_;
}

}  // namespace zel::mc
