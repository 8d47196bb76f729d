// The subset construction. Everything here cleans.
#pragma once

#include <deque>
#include <string>

#include "riveveSystem.h"

namespace zel::riveve {

// The states in which a system can be after some trace.
struct Subset {
  Held states;
  bool convergent;  // no prefix of the trace leads to a divergent state
};

// Gives an empty process one state for each subset, and at most one move from it for each action and
// direction, in the order of System::successorsOf. The result lists the subsets by state index, which holds
// until the process is encoded.
std::deque<Subset> buildSubsets(int process, const System& source, Tau tau, Bdd_Edge divergent);

// Adds and encodes a deterministic process with the traces of the source, and gives its index. A state is
// final when its subset holds a final state. The name must be free.
int RiveveBuildDet(const std::string& name, const System& source, Tau tau);

}  // namespace zel::riveve
