// Two classic jobs for a decision-diagram engine, in type 2 with the default parameters.
#include <zel/kuldo.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench.h"

namespace {

// Solves the 11 queens problem, builds the output bits of a 12 x 12 multiplier, and makes and
// frees an empty manager, each in a process of its own. The calls pass a null manager, which
// stands for the anonymous one that Kuldo_InitMNG sets up, so that call comes first. Both large
// jobs register the edges they still need and then clean, over and over, to keep the peak memory
// down.
constexpr int kType = 2;

Kuldo_Edge zero() { return Kuldo_Managed_GetConstantZero(nullptr); }
Kuldo_Edge both(Kuldo_Edge f, Kuldo_Edge g) { return Kuldo_Managed_And(nullptr, f, g); }
Kuldo_Edge either(Kuldo_Edge f, Kuldo_Edge g) { return Kuldo_Managed_Or(nullptr, f, g); }
Kuldo_Edge differ(Kuldo_Edge f, Kuldo_Edge g) { return Kuldo_Managed_Xor(nullptr, f, g); }
// Call this on each result still needed before Kuldo_Managed_Clean, or the cleaning may take its
// nodes.
void keepThroughCleaning(Kuldo_Edge f) { Kuldo_Managed_AddFormula(nullptr, nullptr, f, 1); }

std::vector<Kuldo_Edge> startWithVariables(int count) {
  Kuldo_InitMNG(nullptr, kType);
  std::vector<Kuldo_Edge> variables(count);
  for (Kuldo_Edge& variable : variables) variable = Kuldo_Managed_AddVariableAbove(nullptr, 0);
  return variables;
}

// A queen on the square, and none on those it attacks.
Kuldo_Edge queenAt(const std::vector<Kuldo_Edge>& squares, int n, int row, int column) {
  Kuldo_Edge result = squares[n * row + column];
  for (int square = n * n - 1; square >= 0; --square) {
    const int down = std::abs(square / n - row);
    const int across = std::abs(square % n - column);
    // The queen's own square has down and across 0 and is left out. For a queen on square 0 of the
    // 11 x 11 board, square 12 has down 1 and across 1, a diagonal, and is attacked; square 13 has
    // across 2 and is not.
    const bool attacked = down == 0 ? across != 0 : across == 0 || across == down;
    // Gt is true where result holds and the square is empty.
    if (attacked) result = Kuldo_Managed_Gt(nullptr, result, squares[square]);
  }
  return result;
}

bench::Outcome queens() {
  constexpr int n = 11;
  const std::vector<Kuldo_Edge> squares = startWithVariables(n * n);
  Kuldo_Edge board = Kuldo_Managed_GetConstantOne(nullptr);
  for (int row = 0; row < n; ++row) {
    Kuldo_Edge somewhere = zero();
    for (int column = 0; column < n; ++column)
      somewhere = either(somewhere, queenAt(squares, n, row, column));
    board = both(board, somewhere);
    keepThroughCleaning(board);
    Kuldo_Managed_Clean(nullptr);
  }
  // The queen of a row settles every square in it, so each solution is exactly one minterm over
  // the n * n variables.
  const auto solutions = static_cast<long>(Kuldo_Managed_CountMinterms(nullptr, board, n * n));
  // The constant node is not an inner node, hence the 1 taken off.
  const unsigned innerNodes = Kuldo_Managed_CountNodes(nullptr, board) - 1;
  return {solutions == 2680 && innerNodes == 94821,
          std::to_string(solutions) + " solutions, " + std::to_string(innerNodes) + " inner nodes"};
}

// Adds the partial products row by row with a chain of full adders, where product[k] holds bit k
// of the sum so far.
bench::Outcome multiplier() {
  constexpr int n = 12;
  const std::vector<Kuldo_Edge> inputs = startWithVariables(2 * n);
  std::vector<Kuldo_Edge> product(2 * n, zero());
  for (int row = 0; row < n; ++row) {
    Kuldo_Edge carry = zero();
    for (int column = 0; column < n; ++column) {
      Kuldo_Edge& sum = product[row + column];
      // The bits of the factors alternate in the variable order: even inputs belong to one, odd
      // inputs to the other.
      Kuldo_Edge bit = both(inputs[2 * column], inputs[2 * row + 1]);
      Kuldo_Edge half = differ(sum, bit);
      // The carry has to be computed before the next line, since sum refers into product and is
      // overwritten there.
      Kuldo_Edge carryOut = either(both(sum, bit), both(half, carry));
      sum = differ(half, carry);
      carry = carryOut;
      keepThroughCleaning(carry);
      for (Kuldo_Edge output : product) keepThroughCleaning(output);
      Kuldo_Managed_Clean(nullptr);
    }
    // No earlier row has written this position. Row 0 fills product[12], which row 1 then reads at
    // column 11.
    product[row + n] = carry;
  }
  long minterms = 0;
  for (Kuldo_Edge output : product)
    minterms += static_cast<long>(Kuldo_Managed_CountMinterms(nullptr, output, 2 * n));
  return {minterms == 178422424, std::to_string(minterms) + " minterms"};
}

bench::Outcome emptyManager() {
  Kuldo_InitMNG(nullptr, kType);
  const bool made = Kuldo_Managed_GetManagerType(nullptr) == kType;
  Kuldo_ExitMNG(nullptr);
  return {made && !kuldoAnonymousManager, ""};
}

}  // namespace

int main() {
  bool correct = bench::run("11 queens", {1.7, 400}, queens);
  correct &= bench::run("12 x 12 array multiplier", {3.7, 600}, multiplier);
  correct &= bench::run("make and free a manager", {0.02, 16}, emptyManager);
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
