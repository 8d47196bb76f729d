// Images through the relational operator, beside the same images in two passes of the engine.
#include <zel/bdd.h>
#include <zel/kuldo.h>

#include <string>

#include "bench.h"

namespace {

// Explores every arrangement of the cells by repeated images, once with Bdd_RelOp and once with
// AndAbstract followed by a replacement. Row lays out the variables and builds the initial state
// and the relation; reach adds images until nothing new appears and checks the count. The r
// variables hold the current state and their s twins the next one.
constexpr int kCells = 9;
// Enough for the contents 0 to 8 and the moves 0 to 7.
constexpr int kBits = 4;
// This is 9!, as exchanges of neighbours lead to every order of nine different contents.
constexpr double kPermutations = 362880;

// A row of cells with different contents, in which move i exchanges cell i with the next.
class Row {
 public:
  Row() {
    for (int bit = 0; bit < kBits; ++bit) action_[bit] = addTwins("ab", bit, "");
    for (int cell = 0; cell < kCells; ++cell) {
      for (int bit = 0; bit < kBits; ++bit)
        state_[cell][bit] = addTwins("rspq", bit, "<" + std::to_string(cell) + ">");
    }
  }

  Bdd_Edge initial() const {
    Bdd_Edge state = bdd_termTrue;
    for (int cell = 0; cell < kCells; ++cell)
      state = Bdd_AND(state, Bdd_EncodeMinterm(state_[cell], cell, kBits - 1, 0));
    return state;
  }

  Bdd_Edge relation() const {
    Bdd_Edge moves = bdd_termFalse;
    for (int i = 0; i + 1 < kCells; ++i) {
      Bdd_Edge move = Bdd_EncodeMinterm(action_, i, kBits - 1, 0);
      for (int cell = kCells - 1; cell >= 0; --cell) {
        // In move 2, cell 2 takes over from cell 3, cell 3 from cell 2, and the others from
        // themselves. Without that last part, the untouched cells could change freely.
        move = Bdd_AND(move, takesOver(cell, cell == i ? i + 1 : cell == i + 1 ? i : cell));
      }
      moves = Bdd_OR(moves, move);
    }
    return moves;
  }

  // Gives the cube of the a and r variables, and makes each r variable the value of its s twin.
  Bdd_Edge prepareTwoPasses() const {
    Bdd_Edge cube = bdd_termTrue;
    Bdd_ResetVariablesValue();
    // Each step adds one variable to the cube: if a then the cube so far, else false.
    for (const Bdd_Variable a : action_) cube = Bdd_VarITE(a, cube, bdd_termFalse);
    for (const auto& cell : state_) {
      for (const Bdd_Variable r : cell) {
        cube = Bdd_VarITE(r, cube, bdd_termFalse);
        // The twin s is r + 1. Its value r lets the replacement turn the next state back into a
        // current one.
        Bdd_SetVariableValue(r + 1, Bdd_GetVariableEdge(r));
      }
    }
    return cube;
  }

 private:
  // Takes the variable count as the number of the first new variable, so the names must not exist
  // yet. The twins get consecutive numbers in the order of groups. For bit 2 of cell 3 they are
  // r2<3>, s2<3>, p2<3> and q2<3>, each of weight 4.
  static Bdd_Variable addTwins(const std::string& groups, int bit, const std::string& process) {
    const Bdd_Variable first = Bdd_VariableNum();
    for (const char group : groups) {
      Bdd_SetVariableWeight(Bdd_FoaVariable((group + std::to_string(bit) + process).c_str()), 1U << bit);
    }
    return first;
  }

  Bdd_Edge takesOver(int cell, int from) const {
    Bdd_Edge equal = bdd_termTrue;
    for (int bit = 0; bit < kBits; ++bit) {
      const Bdd_Edge next = Bdd_GetVariableEdge(state_[cell][bit] + 1);
      // True where the s bit of cell equals the r bit of from.
      equal = Bdd_AND(equal, Bdd_VarITE(state_[from][bit], next, Bdd_NOT(next)));
    }
    return equal;
  }

  Bdd_Variable action_[kBits];
  Bdd_Variable state_[kCells][kBits];
};

using Image = Bdd_Edge (*)(Bdd_Edge relation, Bdd_Edge states, Bdd_Edge cube);

Bdd_Edge inOnePass(Bdd_Edge relation, Bdd_Edge states, Bdd_Edge /*cube*/) {
  return Bdd_RelOp(relation, states, "#AND Ex xA xR S2R", TRUE);
}

// Needs the variable values that prepareTwoPasses sets. The first pass works on the engine's own
// edges, so they are unwrapped and the result is wrapped again.
Bdd_Edge inTwoPasses(Bdd_Edge relation, Bdd_Edge states, Bdd_Edge cube) {
  const auto edge = [](Bdd_Edge f) { return static_cast<Kuldo_Edge>(f.p); };
  return Bdd_Replace({Kuldo_Managed_AndAbstract(nullptr, edge(relation), edge(states), edge(cube)), FALSE},
                     "S2R");
}

bench::Outcome reach(Image image) {
  Bdd_InitPkg();
  const Row row;
  const Bdd_Edge relation = row.relation();
  // Done for both kinds of image, so that the two rows carry the same preparation.
  const Bdd_Edge cube = row.prepareTwoPasses();
  // The relation and the cube serve in every round, so they are saved before the first Bdd_Clean.
  Bdd_SaveTmpFormula(relation, 0);
  Bdd_SaveTmpFormula(cube, 0);
  Bdd_Edge reached = row.initial();
  // Equal sets share one node, so comparing p is enough to see that the last image added nothing.
  for (Bdd_Edge before = bdd_termFalse; before.p != reached.p;) {
    Bdd_SaveTmpFormula(reached, 1);
    Bdd_Clean();
    before = reached;
    reached = Bdd_OR(reached, image(relation, reached, cube));
  }
  // Only the r variables are left in reached, 9 * 4 = 36 of them.
  const double states = Bdd_CountMinterm(reached, kCells * kBits);
  return {states == kPermutations, std::to_string(static_cast<long>(states)) + " states"};
}

bench::Outcome startAndEnd() {
  Bdd_InitPkg();
  const bool started = bdd_status == 1;
  Bdd_ExitPkg();
  return {started && bdd_status == 0, ""};
}

}  // namespace

int main() {
  bool correct = bench::run("Bdd_InitPkg and Bdd_ExitPkg", {.seconds = 0.02}, startAndEnd);
  correct &= bench::run("permutations: AndAbstract, then replacement", {}, [] { return reach(inTwoPasses); });
  correct &= bench::run("permutations: Bdd_RelOp", {}, [] { return reach(inOnePass); });
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
