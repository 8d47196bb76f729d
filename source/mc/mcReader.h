// The reader of the formula language, as the entry points see it.
#pragma once

#include <string_view>

#include "mcContext.h"

namespace zel::mc {

// Evaluates each formula of the text on the selected model, prints its verdict, publishes its results and
// calls reportDiagnostics. Stores nothing. The text is copied before anything else happens.
void checkText(const Context& context, std::string_view text);

}  // namespace zel::mc
