// Keeping the four operation caches in step with the node table.
#include "kuldoManager.h"

namespace zel::kuldo {
namespace {

// An entry goes when its result or an edge of its key expired before the current system age; kept,
// it could return a node that was reclaimed.
template <auto cache>
void dropObsolete(Manager& manager) {
  (manager.*cache).dropObsolete(manager.kuldoSystemAge);
}

// Goes by place in the order, not by index: with the order 3, 1, 2 and v = 1, an entry that
// mentions a node of 3 is dropped, while one with nodes at 1 and 2 stays.
template <auto cache>
void dropAbove(Manager& manager, Variable v) {
  if (!manager.variableTable.contains(v)) return;
  (manager.*cache).dropIf([&](const KuldoNode& node) { return manager.variableTable.isAbove(node.v, v); });
}

}  // namespace

// Empties the slots only: the tables keep the size they have grown to, and the counters run on.
void Manager::clearCaches() {
  opCache.clear();
  eaCache.clear();
  rcCache.clear();
  replaceCache.clear();
}

// The collector calls this after it has released nodes, so that the callbacks can drop entries
// that still mention them.
void notifyCaches(Manager& manager) {
  // By index, because a callback may register another.
  for (std::size_t i = 0; i < manager.cacheList.size(); ++i) manager.cacheList[i](&manager);
}

}  // namespace zel::kuldo

using namespace zel::kuldo;

void KuldoOPGarbage(Kuldo_Manager handle) { dropObsolete<&Manager::opCache>(resolve(handle)); }
void KuldoEAGarbage(Kuldo_Manager handle) { dropObsolete<&Manager::eaCache>(resolve(handle)); }
void KuldoRCGarbage(Kuldo_Manager handle) { dropObsolete<&Manager::rcCache>(resolve(handle)); }
void KuldoReplaceGarbage(Kuldo_Manager handle) { dropObsolete<&Manager::replaceCache>(resolve(handle)); }

void KuldoOPGarbageDeleteAll(Kuldo_Manager handle) { resolve(handle).opCache.clear(); }
void KuldoEAGarbageDeleteAll(Kuldo_Manager handle) { resolve(handle).eaCache.clear(); }
void KuldoRCGarbageDeleteAll(Kuldo_Manager handle) { resolve(handle).rcCache.clear(); }
void KuldoReplaceGarbageDeleteAll(Kuldo_Manager handle) { resolve(handle).replaceCache.clear(); }

void KuldoOPGarbageNewVariable(Kuldo_Manager handle, Kuldo_Variable v) {
  dropAbove<&Manager::opCache>(resolve(handle), v);
}

void KuldoEAGarbageNewVariable(Kuldo_Manager handle, Kuldo_Variable v) {
  dropAbove<&Manager::eaCache>(resolve(handle), v);
}

void KuldoRCGarbageNewVariable(Kuldo_Manager handle, Kuldo_Variable v) {
  dropAbove<&Manager::rcCache>(resolve(handle), v);
}

void KuldoReplaceGarbageNewVariable(Kuldo_Manager handle, Kuldo_Variable v) {
  dropAbove<&Manager::replaceCache>(resolve(handle), v);
}
