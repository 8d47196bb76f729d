// The counters of a manager, and the report that lists them.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "kuldoManager.h"

namespace zel::kuldo {
namespace {

// What the memory estimate allows for a keyword of the Replace cache and for a collection callback.
constexpr std::size_t kKeywordBytes = sizeof(void*) + sizeof(std::uint32_t);
// A flat charge for each entry of cacheList, whatever the platform. The keyword figure above
// follows the pointer width instead: 8 + 4 = 12 bytes with 64-bit pointers.
constexpr std::size_t kCallbackBytes = 16;

// A snapshot of how the nodes spread over the buckets, taken by one walk through the whole table
// at construction. Later changes to the table do not reach it. Buckets of lengths 0, 3 and 1 give
// used = 2, longest = 3, nodes = 4 and an average of 2.
struct Chains {
  unsigned used = 0;
  unsigned longest = 0;
  unsigned nodes = 0;

  explicit Chains(const KuldoNodeTable& table) {
    for (const Bucket& bucket : table.buckets()) {
      unsigned length = 0;
      for (const KuldoNode* node = bucket.first(); node; node = node->next) ++length;
      // The comparison adds 1 for a bucket that holds something and 0 for an empty one.
      used += length != 0;
      longest = std::max(longest, length);
      nodes += length;
    }
  }

  // The divisor is the used buckets, not all of them, so this tells how long a chain is once there
  // is one. It does not show how full the table is.
  float average() const { return static_cast<float>(nodes) / static_cast<float>(used); }
};

// Hands out a reference into the manager itself, so the counters read through it are the current
// ones and nothing is copied.
const KuldoNodeTable& nodeTableOf(Kuldo_Manager handle) { return resolve(handle).nodeTable; }

// The division is in whole numbers and drops a part of a millisecond: with CLOCKS_PER_SEC at
// 1000000, a millisecond is 1000 ticks and 2500 ticks give 2.
unsigned milliseconds(std::uint64_t ticks) { return static_cast<unsigned>(ticks / (CLOCKS_PER_SEC / 1000)); }
// Converts before it divides, so the fraction survives for the report's three decimals.
double seconds(std::uint64_t ticks) { return static_cast<double>(ticks) / CLOCKS_PER_SEC; }

// A whole of 0 gives 0, so a cache that was never searched reports 0.00% and not a division by
// zero. The part becomes a double before it is multiplied, so large counters cannot overflow: 1 of
// 8 gives 12.5.
double percentage(std::uint64_t part, std::uint64_t whole) {
  return whole == 0 ? 0 : static_cast<double>(part) * 100 / static_cast<double>(whole);
}

// Charges for every entry the cache has room for, filled or not.
template <class Cache>
std::size_t fullBytes(const Cache& cache) {
  // The size is taken as one less than the number of entries, so 0xF stands for 16. It is widened
  // before the addition, which keeps the sum from wrapping in 32 bits.
  return (std::size_t{cache.size} + 1) * sizeof(typename Cache::Entry);
}

// Adds up the text of the names with one terminating byte each: a variable called "x10" costs 4.
// Spare capacity inside the strings is not counted. The cost grows with the number of variables
// and formulae, as each is visited.
std::size_t nameBytes(Manager& manager) {
  std::size_t bytes = std::strlen(KuldoFormulaTable::kDeletedName) + 1;
  for (const KuldoVariable& entry : manager.variableTable.all()) bytes += entry.name.size() + 1;
  manager.formulaTable.forEach([&](const KuldoFormula& formula) {
    // A formula may have no name, and then it adds nothing.
    if (formula.name) bytes += std::strlen(formula.name.get()) + 1;
  });
  return bytes;
}

void printParameters(std::FILE* out, Manager& manager) {
  const Sizes& sizes = manager.nodeTable.sizes;
  std::fprintf(out, "**** System parameters ****\n");
  std::fprintf(out, "BDD TYPE: %s\n", Kuldo_Managed_GetManagerName(&manager));
  // With 8-byte pointers and 8-bit bytes this prints 64.
  std::fprintf(out, "UINTPTRSIZE = %zu bits\n", sizeof(void*) * CHAR_BIT);
  std::fprintf(out, "sizeof(clock_t): %zu bytes\n", sizeof(std::clock_t));
  std::fprintf(out, "sizeof(KuldoNode *): %zu bytes\n", sizeof(void*));
  std::fprintf(out, "sizeof(KuldoNode): %zu bytes\n", sizeof(KuldoNode));
  std::fprintf(out, "sizeof(KuldoVariable): %zu bytes\n", sizeof(KuldoVariable));
  std::fprintf(out, "sizeof(KuldoFormula): %zu bytes\n", sizeof(KuldoFormula));
  std::fprintf(out, "sizeof(KuldoOp3Cache): %zu bytes\n", sizeof(KuldoOp3Cache::Entry));
  std::fprintf(out, "sizeof(KuldoOrderingTable): %zu bytes\n", sizeof(KuldoOrderingTable));
  std::fprintf(out, "**** Kuldo modifiable parameters ****\n");
  std::fprintf(out, "Limit for number of variables: %u\n", KuldoVariableTable::kCapacity);
  // The initial size is a mask, so one is added to get the buckets: 0xFFFFF means 1048576 of them.
  // The block size on the next line is a plain count and is printed as it stands.
  std::fprintf(out, "Initial number of buckets in Node table: %u\n", sizes.initsize + 1);
  std::fprintf(out, "Number of nodes in the initial memory block: %u\n", sizes.initblocksize);
  std::fprintf(out, "Initial OP cache size: %u\n", manager.opCache.size);
  std::fprintf(out, "Initial EA cache size: %u\n", manager.eaCache.size);
  std::fprintf(out, "Initial RC cache size: %u\n", manager.rcCache.size);
  std::fprintf(out, "Initial Replace cache size: %u\n", manager.replaceCache.size);
}

void printCounters(std::FILE* out, Manager& manager) {
  const KuldoNodeTable& table = manager.nodeTable;
  std::fprintf(out, "**** Kuldo non-modifiable parameters ****\n");
  // The manager's own address serves as its handle here. This line costs more than its neighbours,
  // because the estimate visits every name.
  std::fprintf(out, "Memory in use: %llu bytes\n", Kuldo_Managed_ReadMemoryInUse(&manager));
  std::fprintf(out, "Number of memory blocks: %u\n", table.blocknumber());
  std::fprintf(out, "Number of nodes in the last memory block: %u\n", table.blocksize());
  std::fprintf(out, "Number of variables: %u\n", manager.variableTable.num());
  std::fprintf(out, "Number of formulae: %u\n", manager.formulaTable.size());
  std::fprintf(out, "Peak number of BDD nodes: %u\n", table.generated);
  std::fprintf(out, "Peak number of live BDD nodes: %u\n", table.max);
  std::fprintf(out, "Number of live BDD nodes: %u\n", table.num);
  // Resizings are shown as a share of the collections, so the two counters must be read together.
  std::fprintf(out, "Garbage collections so far: %u (node table resizing was used in %u of them)\n",
               table.garbage, table.nodetableresize);
  std::fprintf(out, "Total time for garbage collections so far: %.3fs\n", seconds(table.gctime));
  std::fprintf(out, "Dynamic reorderings so far: %u\n", table.sifting);
  std::fprintf(out, "Node swaps in dynamic reorderings: %u\n", table.swap);
  std::fprintf(out, "Total time for dynamic reorderings so far: %.3fs\n", seconds(table.drtime));
}

void printChains(std::FILE* out, const KuldoNodeTable& table) {
  // One walk serves all the figures below, so they agree with each other.
  const Chains chains(table);
  std::fprintf(out, "**** Node Table stats ****\n");
  std::fprintf(out, "Number of buckets in Node table: %u\n", table.size + 1);
  // The table's size is a mask here too: 4 used buckets with a size of 15 are 4 of 16, or 25.00%.
  std::fprintf(out, "Used buckets in Node table: %u (%.2f%%)\n", chains.used,
               percentage(chains.used, table.size + 1));
  std::fprintf(out, "Max bucket's size in Node table: %u\n", chains.longest);
  std::fprintf(out, "Avg bucket's size in Node table: %f\n", chains.average());
}

template <class Cache>
void printCache(std::FILE* out, const char* name, const Cache& cache) {
  // The copies give fprintf exactly the type that %llu expects, whatever width the cache uses for
  // its counters.
  const unsigned long long search = cache.search;
  const unsigned long long find = cache.find;
  std::fprintf(out, "**** %s cache stats ****\n", name);
  std::fprintf(out, "Size of %s cache: %u\n", name, cache.size);
  std::fprintf(out, "Number of %s cache look-ups: %llu\n", name, search);
  std::fprintf(out, "Number of %s cache hits: %llu (%.2f%% of all calls)\n", name, find,
               percentage(find, search));
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel::kuldo;

// Turns the mask into the number of buckets.
unsigned Kuldo_Managed_NodeTableSize(Kuldo_Manager handle) { return nodeTableOf(handle).size + 1; }
unsigned Kuldo_Managed_NodeTableBlockNumber(Kuldo_Manager handle) {
  return nodeTableOf(handle).blocknumber();
}
unsigned Kuldo_Managed_NodeTableGenerated(Kuldo_Manager handle) { return nodeTableOf(handle).generated; }
unsigned Kuldo_Managed_NodeTableMax(Kuldo_Manager handle) { return nodeTableOf(handle).max; }
unsigned Kuldo_Managed_NodeTableNum(Kuldo_Manager handle) { return nodeTableOf(handle).num; }
unsigned Kuldo_Managed_NodeTableGCNumber(Kuldo_Manager handle) { return nodeTableOf(handle).garbage; }
unsigned Kuldo_Managed_NodeTableSwapNumber(Kuldo_Manager handle) { return nodeTableOf(handle).swap; }
unsigned Kuldo_Managed_NodeTableSiftingNumber(Kuldo_Manager handle) { return nodeTableOf(handle).sifting; }
unsigned Kuldo_Managed_NodeTableITENumber(Kuldo_Manager handle) { return nodeTableOf(handle).ite; }
unsigned Kuldo_Managed_NodeTableANDORNumber(Kuldo_Manager handle) { return nodeTableOf(handle).andor; }
unsigned Kuldo_Managed_NodeTableXORNumber(Kuldo_Manager handle) { return nodeTableOf(handle).xorCalls; }
unsigned Kuldo_Managed_FormulaTableNum(Kuldo_Manager handle) { return resolve(handle).formulaTable.size(); }

// No counter is kept for each variable, so this scans the whole table on every call. It does not
// ask whether a node is still alive, so an expired one that is still in the table counts too.
unsigned Kuldo_Managed_NodeTableNumVar(Kuldo_Manager handle, Kuldo_Variable v) {
  unsigned count = 0;
  nodeTableOf(handle).forEachNode([&](const KuldoNode* node) { count += node->v == v; });
  return count;
}

unsigned Kuldo_Managed_NodeTableResizeNumber(Kuldo_Manager handle) {
  return nodeTableOf(handle).nodetableresize;
}
// Whole milliseconds, rounded down; the report shows the same counter in seconds with three
// decimals.
unsigned Kuldo_Managed_NodeTableGCTime(Kuldo_Manager handle) {
  return milliseconds(nodeTableOf(handle).gctime);
}
unsigned Kuldo_Managed_NodeTableDRTime(Kuldo_Manager handle) {
  return milliseconds(nodeTableOf(handle).drtime);
}

// This and the two functions below each walk the whole table again, so asking for all three
// figures costs three walks.
unsigned Kuldo_Managed_ListUsed(Kuldo_Manager handle) { return Chains(nodeTableOf(handle)).used; }
unsigned Kuldo_Managed_ListMaxLength(Kuldo_Manager handle) { return Chains(nodeTableOf(handle)).longest; }
float Kuldo_Managed_ListAvgLength(Kuldo_Manager handle) { return Chains(nodeTableOf(handle)).average(); }

unsigned long long Kuldo_Managed_OPCacheSearch(Kuldo_Manager handle) {
  return resolve(handle).opCache.search;
}
unsigned long long Kuldo_Managed_OPCacheFind(Kuldo_Manager handle) { return resolve(handle).opCache.find; }

// No such counter is kept. This function and the nine below it return 0 without looking at the
// handle, so a 0 from them does not mean that no work was done.
unsigned long long Kuldo_Managed_NodeTableFoaNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_NodeTableFindNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_NodeTableCompareNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_NodeTableAddNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_NodeTableGCObsoleteNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_NodeTableITERecursiveNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_NodeTableANDORRecursiveNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_NodeTableXORRecursiveNumber(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_OPCacheInsert(Kuldo_Manager) { return 0; }
unsigned long long Kuldo_Managed_OPCacheOverwrite(Kuldo_Manager) { return 0; }

// An estimate put together from counts and record sizes, not a figure asked of the allocator.
unsigned long long Kuldo_Managed_ReadMemoryInUse(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  const KuldoNodeTable& table = manager.nodeTable;
  // Nodes are charged by how many were generated, not by how many are alive. Each block adds one
  // pointer, so 3 blocks add 24 bytes with 64-bit pointers, and the bucket array is charged for
  // one bucket more than it lists.
  const std::size_t nodes = table.generated * sizeof(KuldoNode) + table.blocknumber() * sizeof(void*) +
                            (table.buckets().size() + 1) * sizeof(Bucket);
  // Variables are charged for the full capacity however few exist, formulae only for the present
  // number.
  const std::size_t entries = KuldoVariableTable::kCapacity * sizeof(KuldoVariable) +
                              manager.formulaTable.size() * sizeof(KuldoFormula) + nameBytes(manager);
  const std::size_t caches = fullBytes(manager.opCache) + fullBytes(manager.eaCache) +
                             fullBytes(manager.rcCache) + fullBytes(manager.replaceCache) +
                             manager.replaceCache.keywords.size() * kKeywordBytes +
                             manager.cacheList.size() * kCallbackBytes;
  return sizeof(Manager) + sizeof(KuldoOrderingTable) + nodes + entries + caches;
}

// A null stream means standard output. The stream stays open, since it belongs to the caller.
void Kuldo_Managed_PrintInfo(Kuldo_Manager handle, FILE* f) {
  Manager& manager = resolve(handle);
  std::FILE* out = f ? f : stdout;
  printParameters(out, manager);
  printCounters(out, manager);
  printChains(out, manager.nodeTable);
  printCache(out, "OP", manager.opCache);
  printCache(out, "EA", manager.eaCache);
  printCache(out, "RC", manager.rcCache);
  printCache(out, "Replace", manager.replaceCache);
  std::fprintf(out, "**** END OF STATS ****\n");
}
