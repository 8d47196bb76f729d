// Everything that one family of diagrams needs.
#pragma once

#include <cassert>
#include <vector>

#include "hold.h"
#include "kuldoCache.h"
#include "kuldoEdge.h"
#include "kuldoFormulaTable.h"
#include "kuldoNodeTable.h"
#include "kuldoOrderWalk.h"
#include "kuldoVariableTable.h"

// What a Kuldo_Manager points to.
struct KuldoManager {};

namespace zel::kuldo {

// Keyed by a function and the number of a renaming's keyword.
struct KuldoKeywordCache : ResultCache<2, 1> {
  using ResultCache::ResultCache;
  NameMap<Word> keywords;
  Word keyNum = 0;
};

struct Manager : KuldoManager {
  explicit Manager(Type diagramType);

  bool isAlive(const KuldoNode& node) const { return !endsBefore(node.expiry, kuldoSystemAge); }

  // Lets f live through this age. A collection may run whenever a node is made, so a recursion refreshes
  // whatever it finds or makes before it goes on.
  Edge refresh(Edge f) const {
    f->prolong(kuldoSystemAge);
    return f;
  }

  // Refreshes an edge that a caller has or gets, and lets it come through a reordering too.
  Edge handOut(Edge f) const {
    f->handedOut = true;
    return refresh(f);
  }

  // The cached result under the key, or else the computed one, which must come refreshed.
  template <class Cache, class Compute>
  Edge cached(Cache& cache, const typename Cache::Key& key, Compute compute) {
    if (const Edge known = cache.lookup(key)) return refresh(known);
    const Edge result = compute();
    cache.store(key, result);
    return result;
  }

  // Whether a node with these successors is the own node of its variable.
  bool isOwnShape(Edge f, Edge t) const {
    return t == terminal && f == (type == Type::ZbddCe ? terminal : zero);
  }

  // Visits each edge that is alive for a reason other than its own expiry, with the age until which it is:
  // the constants, the variables, the formulae (expired ones for this age) and what the holds list.
  void forEachRoot(const std::function<void(Edge, Expiry)>& visit);

  void clearCaches();

  const Type type;
  Expiry kuldoSystemAge = kFirstAge;
  std::uint16_t selectValue = 1;
  KuldoNodeTable nodeTable;
  const Edge terminal;
  const Edge zero;
  Edge one;  // in the ZBDD types a chain of free variables, which grows with each new one
  KuldoOp3Cache opCache;
  KuldoOp3Cache eaCache;
  KuldoOp3Cache rcCache;
  KuldoKeywordCache replaceCache;
  KuldoVariableTable variableTable;
  KuldoFormulaTable formulaTable;
  std::vector<Kuldo_GCFunction> cacheList;
  HoldRing holds;
  OrderWalk orderWalk;  // between KuldoSjtInit and KuldoSjtExit
};

inline Manager& resolve(Kuldo_Manager handle) {
  return static_cast<Manager&>(*(handle ? handle : kuldoAnonymousManager));
}

// The word for the type in dot and Grafko files; null for a code outside 1 to 12.
const char* shortTypeName(int code);

// A full collection. It deletes the obsolete nodes when they are many or the table is enlarged, and with
// `total` however few they are. Afterwards every node that can be reached from a root is alive.
void collect(Manager& manager, bool total);

// Enlarges the unique table when its chains are crowded, counting every node in them as alive, and frees
// nothing. For a new block that no collection may spare.
void enlargeWithoutCollecting(KuldoNodeTable& table);

// Calls the collection callbacks. Whoever releases nodes does so before a record is used again.
void notifyCaches(Manager& manager);

}  // namespace zel::kuldo
