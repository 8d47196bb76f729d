// Bisimulations as greatest fixed points. A relation between states ranges over r, for the first system, and
// over p, for the second. Everything here cleans.
#pragma once

#include "riveveSystem.h"

namespace zel::riveve {

// The greatest strong bisimulation of a system with itself.
Bdd_Edge Bisimulation1(const System& system);

// The system whose strong bisimulations are the weak ones of the given system: its moves absorb the TAU moves
// before and after them, and every state has a TAU move to itself.
System saturated(const System& system);

// Whether the initial states are bisimilar. Both systems have the same sort; they may share state variables.
bool RiveveStrongEquivalence(const System& first, const System& second);
bool RiveveWeakEquivalence(const System& first, const System& second);

}  // namespace zel::riveve
