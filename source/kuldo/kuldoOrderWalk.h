// Visits every order of the variables, each one swap from the last (Steinhaus, Johnson and Trotter).
#pragma once

#include <vector>

#include "kuldoVariableTable.h"

namespace zel::kuldo {

class OrderWalk {
 public:
  OrderWalk() = default;
  explicit OrderWalk(const KuldoVariableTable& variables) {
    for (const Variable v : variables.order()) walkers_.push_back({v, false});
  }

  // The variable that the caller must now exchange with the one below it; 0 after the last order.
  Variable nextSwap(const KuldoVariableTable& variables);

 private:
  struct Walker {
    Variable v;
    bool downward;
  };

  std::vector<Walker> walkers_;  // in the first order
};

}  // namespace zel::kuldo
