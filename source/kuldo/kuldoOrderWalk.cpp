#include "kuldoOrderWalk.h"

#include <algorithm>

namespace zel::kuldo {

// The last walker that faces an earlier one moves, and all later ones turn round.
Variable OrderWalk::nextSwap(const KuldoVariableTable& variables) {
  if (walkers_.size() != variables.order().size()) return 0;
  for (auto walker = walkers_.end(); walker != walkers_.begin();) {
    --walker;
    const Variable faced = walker->downward ? variables.below(walker->v) : variables.above(walker->v);
    if (std::ranges::find(walkers_.begin(), walker, faced, &Walker::v) == walker) continue;
    for (auto later = walker + 1; later != walkers_.end(); ++later) later->downward = !later->downward;
    return walker->downward ? walker->v : faced;
  }
  return 0;
}

}  // namespace zel::kuldo
