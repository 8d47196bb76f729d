// A system written out state by state. Diagrams pay only where a system is both large and regular; on any
// other, a relation between its states can be far larger than this list.
#pragma once

#include <vector>

#include "riveveSystem.h"

namespace zel::riveve {

struct Graph {
  static constexpr int kTauLabel = 0;

  struct Move {
    int source;
    int label;  // 2 * action + type
    int target;
  };

  int states = 0;
  int initial = 0;
  std::vector<Move> moves;
  std::vector<int> finals;
};

// Whether the system has few moves, or has them in a table anyway.
bool isWorthListing(const System& system);

// The states are numbered in the order of their codes: false before true, from the top variable down.
Graph graphOf(const System& system);

// For tests: while it is on, no system is worth listing, so that small ones reach the symbolic algorithms.
void forceSymbolic(bool on);

}  // namespace zel::riveve
