#pragma once

#include "bddEdge.h"

namespace zel::riveve {

// The transitive closure of a relation over r and s: a state is related to itself only on a cycle. It does
// not clean.
Bdd_Edge RiveveTrCl(Bdd_Edge f);

}  // namespace zel::riveve
