// The engine's statistics for the default manager, and the counters of the relational caches.
#include <cstdio>

#include "bddInt.h"

using namespace zel::bdd;

// The stream is passed on as it is; only Bdd_FunctionStat replaces a null stream with stdout.
void Bdd_SystemStat(FILE* s) { Kuldo_Managed_PrintInfo(nullptr, s); }

// Prints node count, deepest level and average level. A function with 12 nodes, deepest level 5
// and average 3.25 gives "12/5/3.250000".
void Bdd_FunctionStat(FILE* s, Bdd_Edge f) {
  std::fprintf(s ? s : stdout, "%u/%u/%f\n", BddNodeNumber(f), BddNodeMaxLevel(f), BddNodeAvgLevel(f));
}

unsigned long long Bdd_Stat_ReadMemoryInUse() { return Kuldo_Managed_ReadMemoryInUse(nullptr); }
unsigned Bdd_Stat_NodeTableSize() { return Kuldo_Managed_NodeTableSize(nullptr); }
unsigned Bdd_Stat_NodeTableMax() { return Kuldo_Managed_NodeTableMax(nullptr); }
unsigned Bdd_Stat_NodeTableGenerated() { return Kuldo_Managed_NodeTableGenerated(nullptr); }
unsigned Bdd_Stat_NodeTableGCNumber() { return Kuldo_Managed_NodeTableGCNumber(nullptr); }

// Size, generated and max read the same engine values as their Bdd_Stat_ counterparts above.
unsigned BddNodeTableSize() { return Kuldo_Managed_NodeTableSize(nullptr); }
unsigned BddNodeTableBlockNumber() { return Kuldo_Managed_NodeTableBlockNumber(nullptr); }
unsigned BddNodeTableGenerated() { return Kuldo_Managed_NodeTableGenerated(nullptr); }
unsigned BddNodeTableMax() { return Kuldo_Managed_NodeTableMax(nullptr); }
unsigned BddNodeTableNum() { return Kuldo_Managed_NodeTableNum(nullptr); }
// This is the collection number that Bdd_Stat_NodeTableGCNumber also returns, not an amount of
// garbage nodes.
unsigned BddNodeTableGarbage() { return Kuldo_Managed_NodeTableGCNumber(nullptr); }
unsigned BddNodeTableSwapNumber() { return Kuldo_Managed_NodeTableSwapNumber(nullptr); }
unsigned BddNodeTableSiftingNumber() { return Kuldo_Managed_NodeTableSiftingNumber(nullptr); }

unsigned BddListUsed() { return Kuldo_Managed_ListUsed(nullptr); }
unsigned BddListMaxLength() { return Kuldo_Managed_ListMaxLength(nullptr); }
float BddListAvgLength() { return Kuldo_Managed_ListAvgLength(nullptr); }

// These four read the engine's own OPCache, which is separate from the relational caches of the
// layer below.
unsigned long long BddIteCacheSearch() { return Kuldo_Managed_OPCacheSearch(nullptr); }
unsigned long long BddIteCacheFind() { return Kuldo_Managed_OPCacheFind(nullptr); }
unsigned long long BddIteCacheInsert() { return Kuldo_Managed_OPCacheInsert(nullptr); }
unsigned long long BddIteCacheOverwrite() { return Kuldo_Managed_OPCacheOverwrite(nullptr); }

// From here to the StabRS counters the values live in the layer, so they can be read only between
// Bdd_InitPkg and Bdd_ExitPkg. The number rises once for each operation that Bdd_RelOp runs, not
// for each step of its recursion, and Bdd_NewEq counts here as well.
unsigned long long BddRelopCacheNum() { return layer().bddRelOpCache.num; }
// Searches need not keep pace with the number of operations: a conjunction that shortens to a
// constant returns before the cache is consulted, while a deep one consults it at many nodes.
unsigned long long BddRelopCacheSearch() { return layer().bddRelOpCache.search; }
unsigned long long BddRelopCacheFind() { return layer().bddRelOpCache.find; }
unsigned long long BddRelopCacheOverwrite() { return layer().bddRelOpCache.overwrite; }

// A constant operand is returned before the count, so it leaves no trace here. Bdd_NewState adds
// to this counter too, and deadlocked() adds up to three: one for merging the actions, one for the
// targets and one for the sources.
unsigned long long BddRelopSimpleCacheNum() { return layer().bddRelOpSimpleCache.num; }
unsigned long long BddRelopSimpleCacheSearch() { return layer().bddRelOpSimpleCache.search; }
unsigned long long BddRelopSimpleCacheFind() { return layer().bddRelOpSimpleCache.find; }
unsigned long long BddRelopSimpleCacheOverwrite() { return layer().bddRelOpSimpleCache.overwrite; }

// Counts like the simple one, constants left out, but for the filtered dialect; Bdd_NewState1 and
// Bdd_NewState2 end up here.
unsigned long long BddRelopComplexCacheNum() { return layer().bddRelOpComplexCache.num; }
unsigned long long BddRelopComplexCacheSearch() { return layer().bddRelOpComplexCache.search; }
unsigned long long BddRelopComplexCacheFind() { return layer().bddRelOpComplexCache.find; }
unsigned long long BddRelopComplexCacheOverwrite() { return layer().bddRelOpComplexCache.overwrite; }

// There is no count of operations for this cache, because Bdd_StabRS does not raise one. A call
// with a constant list or a false function returns before the cache and leaves these counters
// alone.
unsigned long long BddStabRSCacheSearch() { return layer().bddStabRSCache.search; }
unsigned long long BddStabRSCacheFind() { return layer().bddStabRSCache.find; }
unsigned long long BddStabRSCacheOverwrite() { return layer().bddStabRSCache.overwrite; }

unsigned BddNodeNumber(Bdd_Edge f) { return Kuldo_Managed_CountNodes(nullptr, f.p); }
unsigned BddNodeNumberPlain(Bdd_Edge f) { return Kuldo_Managed_CountNodesPlain(nullptr, f.p); }
// The two level functions work from the edge alone and take no manager, unlike the counts around
// them.
unsigned BddNodeMaxLevel(Bdd_Edge f) { return Kuldo_MaxLevel(f.p); }
float BddNodeAvgLevel(Bdd_Edge f) { return Kuldo_AvgLevel(f.p); }
unsigned BddVariableNumber(Bdd_Edge f) { return Kuldo_Managed_DependentVariableNumber(nullptr, f.p, FALSE); }
// A count can reach 2 to the power of nvars, which from 64 variables on no longer fits a 64-bit
// integer; a double still holds it, though large counts may be rounded.
double BddMintermCount(Bdd_Edge f, int nvars) { return Kuldo_Managed_CountMinterms(nullptr, f.p, nvars); }
