#pragma once

#include <string>

#include "riveveSystem.h"

namespace zel::riveve {

// Adds and encodes the quotient of a system by its greatest bisimulation, and gives its index. When TAU is
// invisible, that is the weak one and the TAU moves inside a class are dropped. The name must be free.
// Unreachable classes stay, and a class is final when a member is. It may clean.
int Minimization(const std::string& name, const System& source, Tau tau);

}  // namespace zel::riveve
