#pragma once

#include <vector>

#include "kuldoManager.h"

namespace zel::kuldo {

// The variables that f depends on, from the top of the order down.
std::vector<Variable> dependentVariables(const Manager& manager, Edge f);

}  // namespace zel::kuldo
