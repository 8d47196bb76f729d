// The stand-ins that take the place of components before they are composed. Each operation reports on
// standard output and gives false when the composition has to be refused; the processes it made stay either
// way.
#pragma once

#include <zel/pa.h>

namespace zel::riveve {

// Replaces each component whose flag `strong`, `weak` or `trace` is set by its quotient.
bool minimizeFlagged(Pa_Composition& c);

// Replaces each component of a circuit that has hazard states by a copy in which they have twins.
bool replaceHazards(Pa_Composition& c);

}  // namespace zel::riveve
