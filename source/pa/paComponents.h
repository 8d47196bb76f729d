// Processes as the components of compositions.
#pragma once

#include <algorithm>

#include "paModel.h"

namespace zel::pa {

// Deleting or replacing such a process would break a composition.
inline bool isComponent(int process) {
  return std::ranges::any_of(entries(pa_compositionTable, pa_compositions), [&](const Pa_Composition& c) {
    return std::ranges::count(componentTable(c), process) > 0;
  });
}

inline bool hasDeletedComponent(const Pa_Composition& c) {
  return !std::ranges::all_of(componentTable(c), isProcess);
}

// Encodes a process and its sort, which a process without moves would leave unencoded. The encoders print why
// they fail.
inline bool encodeWithSort(int process) {
  const Pa_Process& p = processAt(process);
  Pa_EncodeProcess(p.name);
  if (!p.encoded || !isSort(p.sort)) return false;
  Pa_EncodeSort(sortAt(p.sort).name);
  return sortAt(p.sort).encoded;
}

// The actions listed for a composition, in both directions.
inline Bdd_Edge listedActions(const Pa_Composition& c) {
  Bdd_Edge listed = bdd_termFalse;
  for (const int action : entries(c.tableA, c.numActions)) listed |= sortAt(c.sort).table[action].p;
  return listed;
}

// Every component in its initial state, which each must have.
inline Bdd_Edge initialState(const Pa_Composition& c) {
  Bdd_Edge initial = bdd_termTrue;
  for (int k = c.numProcesses - 1; k >= 0; --k) {
    const Pa_Process& p = processAt(c.tableP[k]);
    initial &= p.tableS[p.initial].bddR;
  }
  return initial;
}

}  // namespace zel::pa
