/*
 * Walks the nodes of f once to count them by variable, then follows the noted successor variables
 * from the top to find the bottom.
 */
#include "kuldoCensus.h"

#include "kuldoLocalInfo.h"

namespace zel::kuldo {

Census::Census(const Manager& manager, Edge f) : count(manager.variableTable.num()), top(f->v), bottom(top) {
  const LocalInfo info(f);
  nodes = info.size() + 1;
  std::vector<Variable> firstSuccessor(count.size());
  for (const KuldoNode* node : info.preorder()) {
    ++count[node->v];
    Variable& first = firstSuccessor[node->v];
    for (const Variable successor : {node->f->v, node->t->v}) {
      if (!manager.variableTable.isAbove(node->v, successor)) {
        ordered = false;
      } else if (successor != 0 && (first == 0 || successor < first)) {
        // Only variables further down are noted, so the final walk cannot circle.
        first = successor;
      }
    }
  }
  while (firstSuccessor[bottom] != 0) bottom = firstSuccessor[bottom];
}

}  // namespace zel::kuldo
