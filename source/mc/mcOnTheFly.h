// Checking a composition while it is being composed.
#pragma once

#include <string_view>

#include "mcContext.h"
#include "mcInevitableLog.h"

namespace zel::mc {

// Composes step by step until every formula of the text is decided or nothing new is found, and prints the
// progress and the decision. Leaves the context on the model that the verdicts are to be given for.
void composeForChecking(Context& context, std::string_view text);

// Whether explaining the formulae of the log on the part composed so far could show something that is true
// only because the frontier looks deadlocked. Cleans.
bool diagnosticsRelyOnFrontier(const Context& context, const InevitableLog& log);

}  // namespace zel::mc
