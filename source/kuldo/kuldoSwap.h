// Exchanging neighbours in the order, the one step of which all reordering is made.
#pragma once

#include <vector>

#include "kuldoManager.h"

namespace zel::kuldo {

// Takes a manager over for a series of swaps. It lists the nodes by variable and counts the references to
// each, so that a swap frees its leftovers at once and the node table's count is always exact. The counts
// stand in the nodes' expiries: until destruction nothing else may make, refresh or collect a node.
class Swapper {
 public:
  // Keeps the roots, `subject` unless it is null, and the living nodes that were handed out.
  explicit Swapper(Manager& manager, Edge subject = {});
  Swapper(const Swapper&) = delete;
  Swapper& operator=(const Swapper&) = delete;
  ~Swapper();

  Manager& manager() const { return manager_; }
  std::size_t nodesOf(Variable v) const { return nodes_[v].size(); }

  // The subject's edge in the present order; only the tagged type changes it.
  Edge subject() const { return subject_; }

  // Whether an inner node of a kept function is kept for its own sake, and the kept functions without those.
  bool keepsParts() const { return !parts_.empty(); }
  std::vector<Edge> wholes() const;

  // Exchanges `upper` with the proper variable below it, and says whether any node changed.
  bool swapVariables(Variable upper);

 private:
  std::vector<KuldoNode*> forgetExpiries();
  void countReferences(std::vector<KuldoNode*> handedOut);
  template <class Visitor>
  void forEachRoot(Visitor visit) const;

  template <Type type>
  Edge make(Variable v, Edge low, Edge high, Variable tag);
  void rewrite(KuldoNode* node, Variable v, Edge low, Edge high);
  bool freeUnreferenced(Variable v);

  template <Type type>
  bool swapInPlace(Variable upper, Variable lower);

  struct Crossing;
  std::vector<Crossing> crossings(Variable upper, Variable lower);
  Edge oneSwapEdge(const Crossing& crossing, Variable upper, Variable lower);
  bool swapTagged(Variable upper, Variable lower);

  Manager& manager_;
  Edge subject_;
  std::vector<std::vector<KuldoNode*>> nodes_;  // by variable
  std::vector<Edge> orphans_;                   // handed out, and without an ancestor
  std::vector<Edge> parts_;                     // handed out, and with one
  std::uint64_t made_ = 0;
};

// A swap on its own.
void swapWithBelow(Manager& manager, Variable upper);

}  // namespace zel::kuldo
