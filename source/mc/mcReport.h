// What follows the verdict of a formula when a diagnostic is wanted.
#pragma once

#include "mcContext.h"
#include "mcItem.h"

namespace zel::mc {

// Prints and builds what the diagnostic options ask for. The reader calls it behind the verdict of each
// formula when one of them is set, and frees the tree afterwards. dgn.item is the formula's root, not yet
// prepared, or null for a formula that ended in a syntax error.
void reportDiagnostics(const Context& context, const McDiagnosticType& dgn, bool verdict);

}  // namespace zel::mc
