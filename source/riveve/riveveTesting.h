#pragma once

#include "riveveSystem.h"

namespace zel::riveve {

// Whether two systems on one sort have the same traces, can diverge along the same ones, and can refuse the
// same sets of actions after the others. It cleans.
bool RiveveTestEquivalence(const System& first, const System& second);

}  // namespace zel::riveve
