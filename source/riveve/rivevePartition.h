// Bisimulation on graphs, by partition refinement.
#pragma once

#include <vector>

#include "riveveGraph.h"

namespace zel::riveve {

// A number for each state, below the count of states. Two states get the same one exactly if they are
// bisimilar: strongly when TAU is visible, and weakly otherwise.
std::vector<int> bisimilarityBlocks(const Graph& graph, Tau tau);

// Whether the initial states are bisimilar. The labels of both graphs belong to one sort.
bool bisimilar(Graph first, const Graph& second, Tau tau);

}  // namespace zel::riveve
