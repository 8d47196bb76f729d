// The engine's reference model: a function of up to six variables as the 64 bits of its truth table.
#pragma once

#include <zel/kuldo.h>

#include <cstdint>
#include <random>

namespace zel::kuldo {
struct Sizes;
}

namespace zel::test {

// Bit a is the value under the assignment a, whose bit v - 1 is the value of variable v. Read as a set, the
// table holds the combination a.
using TruthTable = std::uint64_t;
inline constexpr int kTableVariables = 6;
inline constexpr unsigned kAssignments = 64;

constexpr unsigned bitOf(int variable) { return 1U << (variable - 1); }
constexpr bool holds(TruthTable table, unsigned assignment) { return table >> assignment & 1; }

template <class Predicate>
TruthTable tabulate(Predicate predicate) {
  TruthTable table = 0;
  for (unsigned a = 0; a < kAssignments; ++a) table |= TruthTable{predicate(a) ? 1U : 0U} << a;
  return table;
}

TruthTable tableOfVariable(int variable);
TruthTable cofactor(TruthTable table, int variable, bool value);

// The bits of the variables that the function depends on.
unsigned supportOf(TruthTable table);

// Sparse, even or dense, and often independent of some variables or false wherever they are 1.
TruthTable randomTable(std::mt19937_64& random);

// A manager of its own with the variables "a", "b", ..., whose indices are 1, 2, ... Under stress it has tiny
// node blocks and collects at every cleaning.
class TestManager {
 public:
  explicit TestManager(int type, bool stress = false, int variables = kTableVariables);
  // With node table and block sizes of its own.
  TestManager(int type, const kuldo::Sizes& sizes, int variables = kTableVariables);
  TestManager(const TestManager&) = delete;
  TestManager& operator=(const TestManager&) = delete;
  ~TestManager() { Kuldo_ExitMNG(&handle_); }

  operator Kuldo_Manager() const { return handle_; }
  Kuldo_Edge zero() const { return Kuldo_Managed_GetConstantZero(handle_); }
  Kuldo_Edge one() const { return Kuldo_Managed_GetConstantOne(handle_); }
  Kuldo_Edge variable(Kuldo_Variable v) const { return Kuldo_Managed_GetVariableEdge(handle_, v); }

  // Made node by node in the present order, so no operation and no cache takes part.
  Kuldo_Edge build(TruthTable table) const;
  Kuldo_Edge cube(unsigned variableBits) const;

  // Evaluates f under every assignment, and leaves the variables' values false.
  TruthTable tableOf(Kuldo_Edge f) const;

 private:
  Kuldo_Manager handle_ = nullptr;
};

}  // namespace zel::test
