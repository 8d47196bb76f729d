// Diagram types, nodes and edges.
#pragma once

#include <zel/kuldo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace zel::kuldo {

// A variable that a path skips is free in the two OBDD types and 0 in the two ZBDD types. In the tagged type
// it is free above the edge's tag, and 0 in the run from the tag down to the node.
enum class Type { Obdd = 1, ObddCe, Zbdd, ZbddCe, Tzbdd };

constexpr bool isObdd(Type type) { return type == Type::Obdd || type == Type::ObddCe; }
constexpr bool isZbdd(Type type) { return type == Type::Zbdd || type == Type::ZbddCe; }

// The mark negates the function in ObddCe, and toggles the empty combination in ZbddCe. In the other types
// only the constant false is marked.
constexpr bool hasComplementedEdges(Type type) { return type == Type::ObddCe || type == Type::ZbddCe; }

using Variable = Kuldo_Variable;
using Word = std::uint64_t;

// The last system age in which a node or a formula is alive.
using Expiry = std::uint32_t;
inline constexpr Expiry kPermanent = 0;
inline constexpr Expiry kObsolete = 1;
inline constexpr Expiry kFirstAge = 2;

// The wrap-around makes kPermanent the latest of all.
constexpr bool endsBefore(Expiry a, Expiry b) { return a - 1 < b - 1; }

struct KuldoNode;

class Edge {
 public:
  constexpr Edge() = default;
  Edge(Kuldo_Edge handle) : word_(reinterpret_cast<Word>(handle)) {}
  static constexpr Edge ofWord(Word word) {
    Edge edge;
    edge.word_ = word;
    return edge;
  }

  constexpr Word word() const { return word_; }
  Kuldo_Edge handle() const { return reinterpret_cast<Kuldo_Edge>(word_); }
  constexpr explicit operator bool() const { return word_ != 0; }
  friend constexpr bool operator==(Edge, Edge) = default;
  friend constexpr bool operator<(Edge f, Edge g) { return f.word_ < g.word_; }

  KuldoNode* node() const { return reinterpret_cast<KuldoNode*>(word_ & kAddressBits); }
  KuldoNode* operator->() const { return node(); }
  bool isTerminal() const;

  constexpr bool marked() const { return word_ & 1; }
  constexpr Edge flipped() const { return flippedIf(true); }
  constexpr Edge flippedIf(bool flip) const { return ofWord(word_ ^ Word{flip}); }
  constexpr Edge regular() const { return ofWord(word_ & ~Word{1}); }

  constexpr Variable tag() const { return static_cast<Variable>(word_ >> kTagShift); }
  constexpr Edge tagged(Variable tag) const {
    return ofWord((word_ & ((Word{1} << kTagShift) - 1)) | Word{tag} << kTagShift);
  }

 private:
  static constexpr int kTagShift = 48;
  // The alignment of nodes leaves bits 1 to 4 free; cache keys name their operation there.
  static constexpr Word kAddressBits = 0x0000'FFFF'FFFF'FFE0;

  Word word_ = 0;
};

inline constexpr std::uint16_t kLastSelectValue = 0x7FFF;

// The terminal and the free records have variable 0 and no successors.
struct alignas(32) KuldoNode {
  Edge f;           // else-successor
  Edge t;           // then-successor
  KuldoNode* next;  // in the bucket's chain, or in the free list
  Expiry expiry;
  std::uint16_t select : 15;
  // A caller was given an edge to this node, so a reordering must keep it for as long as it is alive.
  bool handedOut : 1 = false;
  Variable v;

  void prolong(Expiry until) {
    if (endsBefore(expiry, until)) expiry = until;
  }
};
static_assert(sizeof(KuldoNode) == 32);

inline bool Edge::isTerminal() const { return node()->v == 0; }

// One step of a multiplicative hash; its high bits are the good ones.
constexpr Word mix(Word hash, Word word) { return ((hash ^ hash >> 32) + word) * 0x9E37'79B9'7F4A'7C15; }

struct EdgeHash {
  std::size_t operator()(Edge f) const { return mix(0, f.word()); }
  std::size_t operator()(const std::pair<Edge, Edge>& pair) const {
    return mix((*this)(pair.first), pair.second.word());
  }
};

}  // namespace zel::kuldo
