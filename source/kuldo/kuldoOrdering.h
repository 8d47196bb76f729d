#pragma once

#include <span>

#include "kuldoSwap.h"

namespace zel::kuldo {

// Swaps until the variables stand in that order, which lists all proper ones from the top down.
void arrange(Swapper& swapper, std::span<const Variable> order);

}  // namespace zel::kuldo
