/*
 * Describes each kind of statement as a constant that joins a cell name, place counts and traits
 * with an evaluator. An evaluator takes the initial input values and returns pairs of place and
 * value. Values are true, false or null for unknown; negation and both define this logic, and most
 * of the other functions are built on them.
 */
#include "verilogGate.h"

#include <numeric>

#include "bddEdge.h"

namespace zel::verilog {

Value negation(Value x) { return isNull(x) ? x : ~x; }

namespace {

using Inputs = const std::vector<Value>&;
using Results = std::vector<Assignment>;

Value both(Value x, Value y) {
  // A false input settles the result even if the other is unknown, so this test must precede the
  // one for null: false with null gives false, true with null gives null.
  if (isFalse(x) || isFalse(y)) return bdd_termFalse;
  return isNull(x) || isNull(y) ? bdd_termNull : x & y;
}

// By De Morgan, true with null becomes false with null, which is false, and so the result is true.
Value either(Value x, Value y) { return negation(both(negation(x), negation(y))); }

// Without inputs the start value remains: true here, false for any.
Value all(Inputs in) { return std::accumulate(in.begin(), in.end(), bdd_termTrue, both); }
Value any(Inputs in) { return std::accumulate(in.begin(), in.end(), bdd_termFalse, either); }

Results conjunction(Inputs in) { return {{0, all(in)}}; }
Results disjunction(Inputs in) { return {{0, any(in)}}; }
Results negatedConjunction(Inputs in) { return {{0, negation(all(in))}}; }
Results negatedDisjunction(Inputs in) { return {{0, negation(any(in))}}; }
// Unlike a conjunction, a difference is unknown as soon as either input is.
Results difference(Inputs in) { return {{0, isNull(in[0]) || isNull(in[1]) ? bdd_termNull : in[0] ^ in[1]}}; }
Results twoCopies(Inputs in) { return {{0, in[0]}, {1, in[0]}}; }

// Of two requests at once the first is granted.
Results grants(Inputs in) { return {{0, in[0]}, {1, both(negation(in[0]), in[1])}}; }

// The third input withholds both grants.
Results gatedGrants(Inputs in) {
  // With inputs 1, 1, 0, enabled is true, so place 0 gets true and place 1 false. A true third
  // input makes both false, even if the requests are unknown.
  const Value enabled = negation(in[2]);
  return {{1, all({enabled, negation(in[0]), in[1]})}, {0, both(enabled, in[0])}};
}

// A flip-flop starts cleared, whatever its inputs are.
Results cleared(Inputs) { return {{1, bdd_termFalse}, {0, bdd_termNull}}; }
// The two outputs start as opposites.
Results clearedWithInverse(Inputs) { return {{1, bdd_termTrue}, {2, bdd_termFalse}, {0, bdd_termNull}}; }

}  // namespace

const Gate kAssign{"ASSIGN", "WIRE", 1, 2, 0, conjunction};
const Gate kFork{"FORK", "FORK", 2, 3, 0, twoCopies};
// With a single input the conjunction is that input, so this is plain negation.
const Gate kNot{"NOT", "INV", 1, 2, 0, negatedConjunction};
const Gate kAnd{"AND", "AND-", 1, 1, kLettered | kVariadic, conjunction};
// The evaluator is the one kAnd uses and inverts nothing itself; kInverting carries that fact.
const Gate kAndInv{"ANDINV", "AND-", 1, 2, kLettered | kVariadic | kInverting, conjunction};
const Gate kOr{"OR", "OR-", 1, 1, kLettered | kVariadic, disjunction};
const Gate kOrInv{"ORINV", "OR-", 1, 2, kLettered | kVariadic | kInverting, disjunction};
const Gate kNand{"NAND", "NAND-", 1, 1, kLettered | kVariadic, negatedConjunction};
const Gate kNor{"NOR", "NOR-", 1, 1, kLettered | kVariadic, negatedDisjunction};
const Gate kXor{"XOR", "XOR-", 1, 3, kLettered, difference, "three"};
// Inputs that start out different give an initial false.
const Gate kC{"C", "C-", 1, 3, kLettered, conjunction, "three"};
const Gate kCInv{"CINV", "C-", 1, 3, kLettered | kInverting, conjunction, "three"};
const Gate kMe{"ME", "ME-", 2, 4, kLettered, grants, "4"};
const Gate kMez{"MEZ", "MEZ-", 2, 5, kLettered, gatedGrants, "5"};
const Gate kDff{"DFF", "D-", 2, 3, kFlipFlop, cleared};
// Three driven places less the first leave two, so hasTwoOutputs holds here but not for kDff.
const Gate kDqbff{"DQBFF", "DQB-", 3, 4, kFlipFlop, clearedWithInverse};
const Gate kRsff{"RSFF", "RS-", 2, 4, kFlipFlop, cleared};
const Gate kRsqbff{"RSQBFF", "RSQB-", 3, 5, kFlipFlop, clearedWithInverse};

}  // namespace zel::verilog
