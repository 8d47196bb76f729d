// The rules by which the components of a composition move, as relations that hold from any state.
#pragma once

#include <zel/pa.h>

#include <algorithm>
#include <vector>

#include "bddHold.h"
#include "paModel.h"

namespace zel::riveve {

// A composition's type is 3 * group + mode.
enum class Group { kPairwise, kMultiWay, kCircuit };
enum class Mode { kRestrictListed, kExposeListed, kSynchroniseListed };

inline constexpr int kModes = 3;
inline constexpr int kCompositionTypes = 9;

inline Group groupOf(int type) { return static_cast<Group>(type / kModes); }
inline Mode modeOf(int type) { return static_cast<Mode>(type % kModes); }

inline const Pa_Process& componentOf(const Pa_Composition& c, int position) {
  return pa::processAt(c.tableP[position]);
}

// Where the per-pair arrays keep what the outputs of one component and the inputs of another do together.
inline int pairIndex(const Pa_Composition& c, int sender, int receiver) {
  return sender * c.numProcesses + receiver;
}

// The moves that one component initiates, or the synchronisations of an ordered pair.
struct Rule {
  static constexpr int kAlone = -1;

  int initiator;
  int receiver;
  // A synchronisation has no action variables. A pairwise rule speaks only of the components that move; in
  // the other groups it says of every component whether it joins or stays.
  Held moves;

  bool alone() const { return receiver == kAlone; }
  int firstComponent() const { return alone() ? initiator : std::min(initiator, receiver); }
  bool involves(int component) const { return component == initiator || component == receiver; }
  bool sharesComponentWith(const Rule& other) const {
    return other.involves(initiator) || (!alone() && other.involves(receiver));
  }
};

// Whether the alphabets of two components let them synchronise at all.
bool canMeet(const Pa_Composition& c, int sender, int receiver);

// The rules that allow some move, in the order of their initiators. Pairs whose `dij` entry is null are left
// out. It cleans.
std::vector<Rule> rulesOf(const Pa_Composition& c);

}  // namespace zel::riveve
