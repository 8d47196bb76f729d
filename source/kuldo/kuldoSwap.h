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
  // Roots and living nodes without an ancestor are always kept. Of the other living nodes, all are kept, or
  // only those that an operation may have given to a caller in this age.
  enum class Keep { All, HandedOut };

  // `subject`, unless null, is one more root.
  Swapper(Manager& manager, Keep keep, Edge subject = {});
  Swapper(const Swapper&) = delete;
  Swapper& operator=(const Swapper&) = delete;
  ~Swapper();

  Manager& manager() const { return manager_; }
  std::size_t nodesOf(Variable v) const { return nodes_[v].size(); }

  // The subject's edge in the present order; only the tagged type changes it.
  Edge subject() const { return subject_; }

  // Whether some node is kept in case a caller has it, and the kept functions without those.
  bool keepsParts() const { return !parts_.empty(); }
  std::vector<Edge> wholes() const;

  // Exchanges `upper` with the proper variable below it, and says whether any node changed.
  bool swapVariables(Variable upper);

 private:
  struct Living {
    KuldoNode* node;
    bool kept;
  };

  std::vector<Living> forgetExpiries(Keep keep);
  void countReferences(std::vector<Living> living);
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
  std::vector<Edge> orphans_;                   // kept nodes that had no ancestor
  std::vector<Edge> parts_;                     // kept nodes that had one
  std::uint64_t made_ = 0;
};

// One swap after which every edge that was alive still is.
void swapWithBelow(Manager& manager, Variable upper);

}  // namespace zel::kuldo
