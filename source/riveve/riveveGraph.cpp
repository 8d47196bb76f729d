#include "riveveGraph.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "paCodes.h"

namespace zel::riveve {
namespace {

// Listing this many moves takes some tenths of a second. A regular system with few classes would be done
// sooner on its diagrams, but most others would take minutes there.
constexpr double kFewMoves = 1 << 19;

bool symbolicOnly = false;

using Code = std::uint64_t;
enum Column { kSource, kLabel, kTarget };
using Tuple = std::array<Code, 3>;

struct Bit {
  Bdd_Variable variable;
  Column column;
  Code weight;
};

// From the top down.
std::vector<Bdd_Variable> stateVariables(const System& system) {
  std::vector<Bdd_Variable> variables;
  for (Bdd_Edge cube = system.stateBits(); !isTrue(cube); cube = BddGetThen(cube)) {
    variables.push_back(BddGetTopVariable(cube));
  }
  return variables;
}

// The top variable weighs most, so the states of a set are met in ascending order.
std::vector<Bit> sourceBits(const System& system) {
  const std::vector<Bdd_Variable> variables = stateVariables(system);
  std::vector<Bit> bits;
  for (const Bdd_Variable variable : variables) {
    bits.push_back({variable, kSource, Code{1} << (variables.size() - 1 - bits.size())});
  }
  return bits;
}

std::vector<Bit> moveBits(const System& system) {
  std::vector<Bit> bits;
  for (const Bit& bit : sourceBits(system)) {
    // Each s variable was made right after its r twin.
    bits.insert(bits.end(), {bit, {bit.variable + 1, kTarget, bit.weight}});
  }
  Code weight = 1;
  for (const Bdd_Variable variable : pa::actionBits(system.encodedSort())) {
    bits.push_back({variable, kLabel, weight});
    weight *= 2;
  }
  std::ranges::sort(bits, Bdd_IsVariableSmaller, &Bit::variable);
  return bits;
}

// Visits each assignment to the bits that satisfies f. The bits are in the order of the diagram.
template <class Visit>
void forEachTuple(Bdd_Edge f, std::span<const Bit> bits, const Visit& visit, Tuple tuple = {}) {
  if (isFalse(f)) return;
  if (bits.empty()) return visit(tuple);
  const Bit& bit = bits.front();
  const bool tested = BddGetTopVariable(f) == bit.variable;
  forEachTuple(tested ? BddTransferMark(BddGetElse(f), f.mark) : f, bits.subspan(1), visit, tuple);
  tuple[bit.column] += bit.weight;
  forEachTuple(tested ? BddTransferMark(BddGetThen(f), f.mark) : f, bits.subspan(1), visit, tuple);
}

}  // namespace

bool isWorthListing(const System& system) {
  const auto stateBits = static_cast<int>(stateVariables(system).size());
  if (symbolicOnly || stateBits > std::numeric_limits<Code>::digits) return false;
  if (system.hasTable || isFalse(system.moves)) return true;
  return Bdd_CountMinterm(system.moves, 2 * stateBits + system.encodedSort().numVar) <= kFewMoves;
}

Graph graphOf(const System& system) {
  const std::vector<Bit> bits = sourceBits(system);
  std::vector<Code> codes;
  forEachTuple(system.states, bits, [&](Tuple state) { codes.push_back(state[kSource]); });
  const auto number = [&](Code code) {
    return static_cast<int>(std::ranges::lower_bound(codes, code) - codes.begin());
  };

  Graph graph;
  graph.states = static_cast<int>(codes.size());
  forEachTuple(system.initial, bits, [&](Tuple state) { graph.initial = number(state[kSource]); });
  forEachTuple(system.finals & system.states, bits,
               [&](Tuple state) { graph.finals.push_back(number(state[kSource])); });
  // Without moves there is no reason to encode the sort.
  if (isFalse(system.moves)) return graph;
  forEachTuple(system.moves, moveBits(system), [&](Tuple move) {
    graph.moves.push_back({number(move[kSource]), static_cast<int>(move[kLabel]), number(move[kTarget])});
  });
  return graph;
}

void forceSymbolic(bool on) { symbolicOnly = on; }

}  // namespace zel::riveve
