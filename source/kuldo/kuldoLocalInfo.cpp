/*
 * Numbers a function's nodes in a depth-first walk, parking each number in the node's chain link,
 * and puts the saved links back at the end.
 */
#include "kuldoLocalInfo.h"

#include "fatal.h"

namespace zel::kuldo {

void LocalInfo::KuldoCreateLocalInfo(KuldoNode* node) {
  if (node->v == 0 || isNumbered(*node)) return;
  __builtin_prefetch(node->t.node());
  orFatal(stderr, "KuldoCreateLocalInfo: Out of memoy!\n", [&] {
    // Number 3 is stored as 7: shifted left, with the low bit set as the sign of a visited node.
    savedLinks_.push_back(std::exchange(node->next, reinterpret_cast<KuldoNode*>(Word{size()} << 1 | 1)));
    preorder_.push_back(node);
    KuldoCreateLocalInfo(node->f.node());
    KuldoCreateLocalInfo(node->t.node());
    bottomUp_.push_back(node);
  });
}

void LocalInfo::KuldoDeleteLocalInfo() {
  for (unsigned number = 0; number < size(); ++number) preorder_[number]->next = savedLinks_[number];
}

}  // namespace zel::kuldo
