// Who told what to whom along a path of a composition.
#pragma once

#include <string>
#include <vector>

#include "mcItem.h"
#include "paModel.h"

namespace zel::mc {

inline constexpr int kEnvironment = -1;

struct Participant {
  int number = kEnvironment;  // the component's place in the composition
  int state = pa::kNone;      // the index of its state after the step
};

struct Message {
  int step;  // of the path, from 1
  Participant sender;
  Participant receiver;
  std::string action;  // without a direction
};

// A visible step is a message between a component and the environment, a synchronisation one between two
// components. An internal move, and a silent step that changes no state, give none.
std::vector<Message> messagesOf(const Pa_Composition& composition, const McFunctionSequence& path);

}  // namespace zel::mc
