// Bisimulations as greatest fixed points. A relation between states ranges over r, for the first system, and
// over p, for the second. Everything here may clean.
#pragma once

#include "riveveSystem.h"

namespace zel::riveve {

// The greatest bisimulation of a system with itself: the strong one when TAU is visible, else the weak one.
Bdd_Edge bisimilarity(const System& system, Tau tau);

// Whether the initial states are bisimilar. Both systems have the same sort; they may share state variables.
bool RiveveStrongEquivalence(const System& first, const System& second);
bool RiveveWeakEquivalence(const System& first, const System& second);

}  // namespace zel::riveve
