// The variables in which actions and states are written, and sets of numbers over them.
#pragma once

#include <span>
#include <vector>

#include "paModel.h"

namespace zel::pa {

// The variables of one number, lowest bit first.
using Bits = std::vector<Bdd_Variable>;

// Each finds or adds the variables of one group for the record's numVar bits. The twins of a bit are added
// together, because the relational operators rename by the distance between indices.
Bits actionBits(const Pa_Sort& sort);
Bits stateBits(const Pa_Process& p, char group);

// The number that stands for a move's label inside a relation. TAU has no direction.
inline unsigned actionCode(int action, int type) {
  return action == kTau ? 0 : 2 * static_cast<unsigned>(action) + (type != kInput);
}

// Tuples of numbers, each column over its own variables. A set is built from the bottom up in the variable
// order of the moment of construction, so that no node is made but those of the result.
class CodeSpace {
 public:
  explicit CodeSpace(const std::vector<Bits>& columns);

  Bdd_Edge cube(std::span<const unsigned> tuple) const;

  // The tuples stand one after another; the same one may occur twice.
  Bdd_Edge set(std::span<const unsigned> tuples) const;

 private:
  struct Bit {
    Bdd_Variable variable;
    std::size_t column;
    unsigned weight;

    bool isSetIn(const unsigned* tuple) const { return tuple[column] & weight; }
  };

  Bdd_Edge setBelow(std::size_t level, std::span<const unsigned*> tuples) const;

  std::size_t columns_;
  std::vector<Bit> bits_;  // from the root down
};

// Tells every state variable the position of its process in the composition, or -1. With a `group`, only the
// variables of that letter.
void setProcComp(const Pa_Composition& c, char group = 0);

}  // namespace zel::pa
