// The kinds of statement: what each connects, what it computes and which cell stands for it.
#pragma once

#include <zel/bdd.h>

#include <cstddef>
#include <vector>

namespace zel::verilog {

// The initial value of a net. Null is unknown, like every function that is not constant.
using Value = Bdd_Edge;

struct Assignment {
  std::size_t place;
  Value value;
};

enum GateTrait : unsigned {
  kLettered = 1U << 0,   // the cell's name ends with the initial values of the inputs
  kVariadic = 1U << 1,   // takes any number of further inputs
  kInverting = 1U << 2,  // the first input is inverted
  kFlipFlop = 1U << 3,   // the cell takes the nets backwards, without the first, and its name shows its state
};

struct Gate {
  const char* word;    // in messages
  const char* cell;    // the beginning of the cell's name
  std::size_t driven;  // how many of the first places get a value
  std::size_t places;  // how many it needs
  unsigned traits;
  std::vector<Assignment> (*evaluate)(const std::vector<Value>& inputs);
  const char* placesInWarning = nullptr;  // set when further names draw a warning

  bool has(GateTrait trait) const { return (traits & trait) != 0; }

  // The first place of a flip-flop is no output, although it gets a value.
  bool hasTwoOutputs() const { return driven - (has(kFlipFlop) ? 1 : 0) == 2; }
};

extern const Gate kAssign, kFork, kNot, kAnd, kAndInv, kOr, kOrInv, kNand, kNor, kXor, kC, kCInv, kMe, kMez,
    kDff, kDqbff, kRsff, kRsqbff;

Value negation(Value x);

}  // namespace zel::verilog
