// The store of node records and the hash table that keeps them unique. It knows no reduction rule.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "kuldoEdge.h"
#include "kuldoSizes.h"
#include "zeroedArray.h"

namespace zel::kuldo {

// The head of a chain. The bits above the address are a filter with one bit set for each node of the chain,
// so that the search for a new node seldom reads any record.
class Bucket {
 public:
  KuldoNode* first() const { return Edge::ofWord(word_).node(); }
  bool mayHold(Word hash) const { return word_ & filterBit(hash); }

  void push(KuldoNode* node, Word hash) {
    node->next = first();
    setFirst(node);
    word_ |= filterBit(hash);
  }
  void setFirst(KuldoNode* node) { word_ = node ? (word_ & kFilterBits) | Edge(node).word() : 0; }

 private:
  static constexpr Word kFilterBits = 0xFFFF'0000'0000'0000;
  static Word filterBit(Word hash) { return Word{1} << (48 + (hash >> 60)); }

  Word word_;
};

class KuldoNodeTable {
 public:
  explicit KuldoNodeTable(const Sizes& initialSizes);

  KuldoNode* terminal() const { return blocks_.front().begin(); }

  static Word hash(Variable v, Edge f, Edge t) { return mix(mix(0, f.word() + (Word{v} << 48)), t.word()); }
  static Word hash(const KuldoNode& node) { return hash(node.v, node.f, node.t); }

  KuldoNode* find(Word hash, Variable v, Edge f, Edge t) const {
    const Bucket& bucket = bucketOf(hash);
    __builtin_prefetch(&bucket);
    if (f.node() == newest_ || t.node() == newest_) return nullptr;
    linkWaitingNodes();
    if (!bucket.mayHold(hash)) return nullptr;
    KuldoNode* node = bucket.first();
    while (node && !(node->f == f && node->t == t && node->v == v)) node = node->next;
    return node;
  }

  bool hasFreeRecord() const { return freeNodes_ || unused_ != blocks_.back().end(); }

  // A new node, obsolete and in no chain. Takes another block when no record is free.
  KuldoNode* allocate(Variable v, Edge f, Edge t) {
    if (!hasFreeRecord()) addBlock();
    KuldoNode* node = freeNodes_ ? std::exchange(freeNodes_, freeNodes_->next) : unused_++;
    *node = {.f = f, .t = t, .next = nullptr, .expiry = kObsolete, .select = 0, .v = v};
    if (++num > max) max = num;
    return newest_ = node;
  }

  // Frees a node that is in no chain. The record stays obsolete until it is used again.
  void release(KuldoNode* node) {
    *node = {.f = {}, .t = {}, .next = freeNodes_, .expiry = kObsolete, .select = 0, .v = 0};
    freeNodes_ = node;
    --num;
  }

  // A node's variable and successors may change only while it is unlinked.
  void link(KuldoNode* node, Word hash) {
    if (node != newest_) newest_ = nullptr;
    if (waitingCount_ == waiting_.size()) linkWaitingNodes();
    __builtin_prefetch(&bucketOf(hash));
    waiting_[waitingCount_++] = {node, hash};
  }
  void link(KuldoNode* node) { link(node, hash(*node)); }
  void unlink(KuldoNode* node);

  // Empties every chain, leaving mask + 1 buckets. The caller links the nodes again.
  void resetBuckets(std::uint32_t mask);
  // Moves every node that a chain holds, or that waits to be linked, into mask + 1 new buckets. Nodes
  // outside the chains stay outside, so this may run while some are unlinked for a change.
  void rehash(std::uint32_t mask);
  std::span<const Bucket> buckets() const {
    linkWaitingNodes();
    return {buckets_.begin(), buckets_.size()};
  }

  // Visits every node in use but the terminal, the latest records first. The visitor may release its node.
  template <class Visitor>
  void forEachNode(Visitor visit) const {
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
      for (KuldoNode* node = block == blocks_.rbegin() ? unused_ : block->end(); node != block->begin();) {
        if ((--node)->v != 0) visit(node);
      }
    }
  }

  std::uint32_t blocknumber() const { return static_cast<std::uint32_t>(blocks_.size()); }
  std::uint32_t blocksize() const { return static_cast<std::uint32_t>(blocks_.back().size()); }

  const Sizes sizes;
  std::uint32_t size;       // the bucket mask
  std::uint32_t generated;  // records in all blocks
  std::uint32_t num = 1;    // nodes in use, the terminal included
  std::uint32_t max = 1;

  // How often things were done, and the processor ticks that collecting and reordering took.
  std::uint32_t garbage = 0, swap = 0, sifting = 0, nodetableresize = 0, ite = 0, andor = 0, xorCalls = 0;
  std::uint64_t gctime = 0, drtime = 0;

  // See Kuldo_Managed_SetManagerParameters.
  float gcr = 1.32f, gcrF = 0.99f, gcrX = 1.10f, rr = 0.01f, rrF = 0.89f, rrX = 0.91f, st = 0.95f,
        cst = 1.01f;

 private:
  Bucket& bucketOf(Word hash) const { return buckets_[(hash >> 32) & size]; }
  void addBlock();

  void linkWaitingNodes() const {
    for (const auto& [node, hash] : std::span(waiting_.data(), waitingCount_)) {
      bucketOf(hash).push(node, hash);
    }
    waitingCount_ = 0;
  }

  // Linked nodes enter their chains only when a chain is read, so that their buckets load side by side.
  std::array<std::pair<KuldoNode*, Word>, 32> waiting_;
  mutable std::size_t waitingCount_ = 0;
  KuldoNode* newest_ = nullptr;  // the last node made, for as long as no node can point to it

  ZeroedArray<Bucket> buckets_;
  std::vector<ZeroedArray<KuldoNode>> blocks_;
  KuldoNode* freeNodes_ = nullptr;
  KuldoNode* unused_;  // the first record of the last block that was never handed out
};

}  // namespace zel::kuldo
