// The five equivalences on explicit transition systems, straight from their definitions.
#pragma once

#include "lts.h"

namespace zel::test {

// The values are the types of Riveve_Equivalence.
enum class Equivalence { strong = 0, weak = 1, testing = 2, trace = 3, strongTrace = 4 };

inline constexpr Equivalence kEquivalences[] = {Equivalence::strong, Equivalence::weak, Equivalence::testing,
                                                Equivalence::trace, Equivalence::strongTrace};

// Whether the initial states are equivalent. Final states play no role.
bool equivalent(Equivalence equivalence, const Lts& first, const Lts& second);

// The number of classes of strong or weak bisimilarity; for the two trace equivalences, the number of states
// of the smallest deterministic system with the same traces.
int minimalStates(Equivalence equivalence, const Lts& lts);

}  // namespace zel::test
