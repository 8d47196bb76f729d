#include <cstdio>

#include "bddInt.h"

using namespace zel::bdd;

void Bdd_FunctionStat(FILE* s, Bdd_Edge f) {
  std::fprintf(s ? s : stdout, "%u/%u/%f\n", BddNodeNumber(f), BddNodeMaxLevel(f), BddNodeAvgLevel(f));
}

unsigned long long BddRelopCacheNum() { return layer().bddRelOpCache.num; }
unsigned long long BddRelopCacheSearch() { return layer().bddRelOpCache.search; }
unsigned long long BddRelopCacheFind() { return layer().bddRelOpCache.find; }
unsigned long long BddRelopCacheOverwrite() { return layer().bddRelOpCache.overwrite; }

unsigned long long BddRelopSimpleCacheNum() { return layer().bddRelOpSimpleCache.num; }
unsigned long long BddRelopSimpleCacheSearch() { return layer().bddRelOpSimpleCache.search; }
unsigned long long BddRelopSimpleCacheFind() { return layer().bddRelOpSimpleCache.find; }
unsigned long long BddRelopSimpleCacheOverwrite() { return layer().bddRelOpSimpleCache.overwrite; }

unsigned long long BddRelopComplexCacheNum() { return layer().bddRelOpComplexCache.num; }
unsigned long long BddRelopComplexCacheSearch() { return layer().bddRelOpComplexCache.search; }
unsigned long long BddRelopComplexCacheFind() { return layer().bddRelOpComplexCache.find; }
unsigned long long BddRelopComplexCacheOverwrite() { return layer().bddRelOpComplexCache.overwrite; }

unsigned long long BddStabRSCacheSearch() { return layer().bddStabRSCache.search; }
unsigned long long BddStabRSCacheFind() { return layer().bddStabRSCache.find; }
unsigned long long BddStabRSCacheOverwrite() { return layer().bddStabRSCache.overwrite; }

unsigned BddNodeNumber(Bdd_Edge f) { return Kuldo_Managed_CountNodes(nullptr, f.p); }
unsigned BddNodeNumberPlain(Bdd_Edge f) { return Kuldo_Managed_CountNodesPlain(nullptr, f.p); }
unsigned BddNodeMaxLevel(Bdd_Edge f) { return Kuldo_MaxLevel(f.p); }
float BddNodeAvgLevel(Bdd_Edge f) { return Kuldo_AvgLevel(f.p); }
unsigned BddVariableNumber(Bdd_Edge f) { return Kuldo_Managed_DependentVariableNumber(nullptr, f.p, FALSE); }
double BddMintermCount(Bdd_Edge f, int nvars) { return Kuldo_Managed_CountMinterms(nullptr, f.p, nvars); }
