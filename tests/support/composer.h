// Parallel composition, one tuple of states at a time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lts.h"

namespace zel::test {

// A system whose states are tuples, with one state index for each component.
struct Composed {
  using Tuple = std::vector<int>;
  using Move = std::tuple<Tuple, std::string, Tuple>;

  std::set<Tuple> states;
  std::set<Move> moves;

  bool operator==(const Composed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Composed& composed);

inline constexpr int kAllSteps = -1;

// What `steps` breadth-first steps reach under a composition type from 0 to 8, with the moves of the states
// that they expand. `listed` holds actions without direction. Hazard states get no twins here.
Composed composeExplicitly(const std::vector<Lts>& components, int type, const std::set<std::string>& listed,
                           int steps = kAllSteps);

// A composition of the library in the same form.
Composed readComposed(int composition);

}  // namespace zel::test
