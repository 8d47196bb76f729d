#pragma once

#include <cstddef>

namespace zel::fuzz {

// Lists, encodes, composes, checks and compares some of the models and formulae that a reader has left in the
// tables. The variant chooses which, and how.
void examineModels(std::size_t variant);

// A combination of the model checker's options.
int checkOptions(std::size_t variant);

}  // namespace zel::fuzz
