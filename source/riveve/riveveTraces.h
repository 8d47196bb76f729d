// The equivalences that compare what two systems on one sort can do after each trace. Both clean.
#pragma once

#include "riveveSubsets.h"

namespace zel::riveve {

bool RiveveTraceEquivalence(Tau tau, const System& first, const System& second);

// Whether the systems have the same traces, can diverge along the same ones, and can refuse the same sets of
// actions after the others.
bool RiveveTestEquivalence(const System& first, const System& second);

}  // namespace zel::riveve
