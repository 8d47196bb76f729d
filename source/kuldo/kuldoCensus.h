#pragma once

#include <vector>

#include "kuldoManager.h"

namespace zel::kuldo {

// How the nodes of one function spread over the variables.
struct Census {
  Census(const Manager& manager, Edge f);

  unsigned nodes;               // with one terminal
  std::vector<unsigned> count;  // by variable
  Variable top;
  Variable bottom;      // where one ends by always going on to the successor variable of the lowest index
  bool ordered = true;  // whether every node stands above its successors
};

}  // namespace zel::kuldo
