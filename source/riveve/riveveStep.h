#pragma once

#include <zel/pa.h>

namespace zel::riveve {

// Leaves a prepared composition as Riveve_ComposeInit, Riveve_ComposeStep without a limit and
// Riveve_ComposeFinish would, but may find its states in a cheaper order.
void composeCompletely(Pa_Composition& c);

}  // namespace zel::riveve
