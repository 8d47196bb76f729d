// The direct-mapped result cache behind every recursive operation, of the engine and of the relational layer.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <new>

#include "kuldoEdge.h"
#include "zeroedArray.h"

namespace zel::kuldo {

// A key is `Words` words, of which the first `Edges` are edges (or null) and the rest plain numbers. The
// table starts small and grows with its use up to size + 1 slots, so that a small job touches little memory.
template <std::size_t Words, std::size_t Edges = Words>
class ResultCache {
 public:
  using Key = std::array<Word, Words>;

  struct Entry {
    Key key;
    Edge result;  // null in an empty slot
  };

  explicit ResultCache(std::uint32_t mask) : size(mask), table_(kFirstSlots) { adoptTable(); }

  // Null on a miss. The caller refreshes a hit, and stores what it computes on a miss. The store that follows
  // a miss on a taken slot is counted as an overwrite here, while the slot is at hand, so that the store
  // need not read it again long after.
  Edge lookup(const Key& key) {
    const Entry& entry = slot(key);
    const Edge result = holds(entry, key) ? entry.result : Edge();
    ++search;
    find += static_cast<bool>(result);
    overwrite += !result && entry.result;
    return result;
  }

  // The same, without being counted.
  Edge peek(const Key& key) const {
    const Entry& entry = slot(key);
    return holds(entry, key) ? entry.result : Edge();
  }

  // Starts loading the slot of a key that will be looked up soon.
  void prefetch(const Key& key) const { __builtin_prefetch(&slot(key)); }

  void store(const Key& key, Edge result) {
    if (--storesUntilGrowth_ == 0) [[unlikely]]
      grow();
    slot(key) = {key, result};
    notusedyet_ = false;
  }

  // Empties the slots that mention a node for which the predicate holds.
  template <class Predicate>
  void dropIf(Predicate doomed) {
    if (notusedyet_) return;
    notusedyet_ = true;
    // The nodes of a slot some slots ahead are loaded while this one is judged.
    constexpr std::size_t kAhead = 8;
    for (std::size_t slot = 0; slot < table_.size(); ++slot) {
      if (slot + kAhead < table_.size()) prefetchNodes(table_[slot + kAhead]);
      Entry& entry = table_[slot];
      if (!entry.result) continue;
      bool drop = doomed(*entry.result.node());
      for (std::size_t i = 0; i < Edges; ++i) {
        if (const KuldoNode* node = Edge::ofWord(entry.key[i]).node()) drop |= doomed(*node);
      }
      entry.result = drop ? Edge() : entry.result;
      notusedyet_ &= drop;
    }
  }

  void dropObsolete(Expiry age) {
    dropIf([age](const KuldoNode& node) { return endsBefore(node.expiry, age); });
  }

  void clear() {
    if (!std::exchange(notusedyet_, true)) std::fill(table_.begin(), table_.end(), Entry{});
  }

  std::size_t bytes() const { return table_.size() * sizeof(Entry); }

  const std::uint32_t size;  // the index mask of the full-grown table
  std::uint64_t search = 0;
  std::uint64_t find = 0;
  std::uint64_t overwrite = 0;

 private:
  static constexpr std::size_t kFirstSlots = 256;

  static void prefetchNodes(const Entry& entry) {
    if (!entry.result) return;
    __builtin_prefetch(entry.result.node());
    for (std::size_t i = 0; i < Edges; ++i) __builtin_prefetch(Edge::ofWord(entry.key[i]).node());
  }

  static bool holds(const Entry& entry, const Key& key) {
    Word difference = 0;
    for (std::size_t i = 0; i < Words; ++i) difference |= entry.key[i] ^ key[i];
    return difference == 0;
  }

  Entry& slot(const Key& key) const {
    Word hash = 0;
    for (const Word word : key) hash = mix(hash, word);
    return table_[hash >> shift_];
  }

  void adoptTable() {
    shift_ = 64 - std::countr_zero(table_.size());
    storesUntilGrowth_ = table_.size() > size ? ~std::uint64_t{0} : table_.size();
  }

  [[gnu::noinline]] void grow() {
    try {
      const std::size_t slots = std::min<std::size_t>(4 * table_.size(), std::size_t{size} + 1);
      const ZeroedArray<Entry> old = std::exchange(table_, ZeroedArray<Entry>(slots));
      adoptTable();
      for (const Entry& entry : old) {
        if (entry.result) slot(entry.key) = entry;
      }
    } catch (const std::bad_alloc&) {
      // A cache is only a hint, so the small one will do.
      adoptTable();
    }
  }

  ZeroedArray<Entry> table_;
  int shift_ = 0;
  std::uint64_t storesUntilGrowth_ = 0;
  bool notusedyet_ = true;
};

using KuldoOp3Cache = ResultCache<3>;

// What a three-operand entry is the result of. Operations that share a cache can never form each other's
// keys.
enum class Operation : Word {
  And,
  Or,
  Xor,
  Gt,
  Ite,
  Exists,
  ForAll,
  AndAbstract,
  Restrict,
  Change,
  VarSubset,
  ElementAbstract,
  Product,
  Supset,
  Subset,
  Stretch,
};

inline KuldoOp3Cache::Key keyOf(Operation operation, Edge f, Edge g = {}, Edge h = {}) {
  static_assert(static_cast<Word>(Operation::Stretch) << 1 < alignof(KuldoNode));
  return {f.word() | static_cast<Word>(operation) << 1, g.word(), h.word()};
}

}  // namespace zel::kuldo
