#pragma once

#include "kuldoManager.h"

namespace zel::kuldo {

// Restarts the age at kFirstAge before it overflows. Every node and formula keeps the ages it has left.
void KuldoCompactSystemAge(Manager& manager);

}  // namespace zel::kuldo
