#pragma once

#include <string>

#include "riveveSystem.h"

namespace zel::riveve {

enum class TauLoops { kKeep, kDrop };

// Adds and encodes the quotient of a system by an equivalence over r and p, and gives its index. The name
// must be free. Unreachable classes stay, and a class is final when a member is. It cleans.
int Minimization(const std::string& name, const System& source, Bdd_Edge equivalence, TauLoops tauLoops);

}  // namespace zel::riveve
