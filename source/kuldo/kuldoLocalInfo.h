// Numbers the inner nodes of one function, so that a traversal can keep a record for each in a plain vector.
#pragma once

#include <span>
#include <vector>

#include "kuldoEdge.h"

namespace zel::kuldo {

// The numbers stand in the nodes' chain links, which are given back on destruction. Until then the function's
// manager must not find, make or collect nodes, nor have another LocalInfo.
class LocalInfo {
 public:
  explicit LocalInfo(Edge f) {
    if (f) KuldoCreateLocalInfo(f.node());
  }
  LocalInfo(const LocalInfo&) = delete;
  LocalInfo& operator=(const LocalInfo&) = delete;
  ~LocalInfo() { KuldoDeleteLocalInfo(); }

  unsigned size() const { return static_cast<unsigned>(preorder_.size()); }

  // Numbers run from 0 in preorder, the else-successor first. The terminal has the number size().
  unsigned KuldoGetSeqByNode(Edge f) const { return f.isTerminal() ? size() : numberOf(*f.node()); }
  std::span<KuldoNode* const> preorder() const { return preorder_; }

  // Every node after both its successors.
  std::span<KuldoNode* const> bottomUp() const { return bottomUp_; }

  // Gives each node the value that `combine` makes of the node and of the values of its two successors'
  // nodes, and returns that of the root.
  template <class Value, class Combine>
  Value fold(Value atTerminal, Combine combine) const {
    std::vector<Value> values(size() + 1, atTerminal);
    for (KuldoNode* node : bottomUp_) {
      values[numberOf(*node)] =
          combine(*node, values[KuldoGetSeqByNode(node->f)], values[KuldoGetSeqByNode(node->t)]);
    }
    return values.front();
  }

 private:
  // A real link is even.
  static bool isNumbered(const KuldoNode& node) { return reinterpret_cast<Word>(node.next) & 1; }
  static unsigned numberOf(const KuldoNode& node) {
    return static_cast<unsigned>(reinterpret_cast<Word>(node.next) >> 1);
  }

  void KuldoCreateLocalInfo(KuldoNode* node);
  void KuldoDeleteLocalInfo();

  std::vector<KuldoNode*> preorder_;
  std::vector<KuldoNode*> savedLinks_;
  std::vector<KuldoNode*> bottomUp_;
};

}  // namespace zel::kuldo
