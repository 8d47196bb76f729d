// Every operation against truth tables, in long mixed sequences in one manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "capture.h"
#include "kuldoSizes.h"
#include "truthTable.h"

namespace zel::test {
namespace {

// Runs random sequences of diagram operations beside 64-bit truth tables and demands that a result
// is the very edge its table builds. The helpers up to `constrain` compute expected tables by
// brute force over the 64 assignments, and kOperations pairs them with the calls and with the
// types that take them. EveryType draws operands from a pool, runs an entry, compares, and at
// intervals checks measures and cleans the manager. The later tests cover node counts, creation
// from numbers, probabilities, 200 variables and refused calls. A table doubles as a set of
// combinations, in which bit a stands for combination a.
constexpr TruthTable kTrue = ~TruthTable{0};

// Type 5 is not included, although other places group it with these two by `type >= 3`, so the two
// conditions are not interchangeable.
bool isZbdd(int type) { return type == 3 || type == 4; }

template <class Predicate>
bool someCombination(TruthTable set, Predicate predicate) {
  return (set & tabulate(predicate)) != 0;
}

// Assignment a is in the result when some b in f differs from it at most in `bits`. Universal
// abstraction comes from the same helper, as ~exists(~f, bits).
TruthTable exists(TruthTable f, unsigned bits) {
  return tabulate(
      [&](unsigned a) { return someCombination(f, [&](unsigned b) { return ((a ^ b) & ~bits) == 0; }); });
}

// The unions of the pairs in which g's combination brings none of `selected` by itself.
TruthTable product(TruthTable f, TruthTable g, unsigned selected) {
  TruthTable result = 0;
  for (unsigned a = 0; a < kAssignments; ++a) {
    for (unsigned b = 0; b < kAssignments; ++b) {
      // With a = 0b01 and b = 0b11, b brings 0b10 by itself: the pair is skipped if `selected`
      // contains 0b10 and otherwise adds 0b11. With `selected` 0 no pair is skipped, which is the
      // plain product.
      if (holds(f, a) && holds(g, b) && (b & ~a & selected) == 0) result |= TruthTable{1} << (a | b);
    }
  }
  return result;
}

// The closure under subsets. A combination counts as contained in itself, so the result includes
// the whole set; an empty set stays empty.
TruthTable containedInSome(TruthTable set) {
  return tabulate(
      [&](unsigned a) { return someCombination(set, [&](unsigned b) { return (a & ~b) == 0; }); });
}

// A combination drops out when a different one of the set contains it: of 0b001, 0b011 and 0b100
// the last two remain.
TruthTable maximal(TruthTable set) {
  return set & ~tabulate([&](unsigned a) {
           return someCombination(set, [&](unsigned b) { return a != b && (a & ~b) == 0; });
         });
}

// Where g holds, f is read with v = 1, elsewhere with v = 0. g may itself depend on v, as it is
// only evaluated and not substituted into.
TruthTable compose(TruthTable f, TruthTable g, int v) {
  return (g & cofactor(f, v, true)) | (~g & cofactor(f, v, false));
}

// `edge` and `table` must describe the same function. An operation gets them by separate ways, the
// edge from the library and the table from the helpers above.
struct Function {
  Kuldo_Edge edge;
  TruthTable table;
};

// One draw of operands, from which each operation takes what it needs. `cube` has to be the cube
// of `bits`, because the call gets the one and the expected table uses the other. The functions
// are copies, so the result may overwrite the pool slot they came from.
struct Arguments {
  const TestManager& m;
  int type;
  Function f, g, h;
  Kuldo_Variable v;
  bool value;
  unsigned bits;
  Kuldo_Edge cube;
};

// Renames by a rotation of the variables, or merges them pairwise; a keyword stands for each renaming. Where
// an element differs from its variable, either names the target.
Function replace(const Arguments& x) {
  std::array<int, kTableVariables + 1> target{};
  const auto nameOf =
      x.type >= 3 && x.bits & 2 ? Kuldo_Managed_GetElementEdge : Kuldo_Managed_GetVariableEdge;
  // Only variables that move are set below, so a value left by an earlier renaming would still
  // apply to one that now keeps its place.
  Kuldo_Managed_ResetVariablesValue(x.m);
  for (int v = 1; v <= kTableVariables; ++v) {
    // With x.v = 1 a rotation sends 1 to 3 and 5 to 1; with x.v = 5 it is the identity and sets
    // nothing. A merge sends 1 and 2 to 1, 3 and 4 to 2, 5 and 6 to 3.
    target[v] = x.value ? (v + x.v) % kTableVariables + 1 : (v + 1) / 2;
    if (target[v] != v)
      Kuldo_Managed_SetVariableValue(x.m, v, nameOf(x.m, static_cast<Kuldo_Variable>(target[v])));
  }
  TruthTable table = x.f.table;
  if (isZbdd(x.type)) {
    // The set types substitute one variable after the other, so a target may be renamed again.
    // Under the rotation by one place (x.v = 6) the function "variable 1" passes through 2, 3, 4,
    // 5 and 6 and ends at 1, not at 2.
    for (int v = 1; v <= kTableVariables; ++v) table = compose(table, tableOfVariable(target[v]), v);
  } else {
    table = tabulate([&](unsigned a) {
      unsigned before = 0;
      // Here all variables are renamed at once: each old variable reads the value that its target
      // has in a, so the order of the loop does not matter.
      for (int v = 1; v <= kTableVariables; ++v) before |= a & bitOf(target[v]) ? bitOf(v) : 0;
      return holds(x.f.table, before);
    });
  }
  // Each renaming needs its own keyword, hence the amount of the rotation in it. Bit 0 of `bits`
  // decides whether the call gets the keyword or nullptr.
  const std::string keyword = x.value ? "rotate" + std::to_string(x.v) : "merge";
  return {Kuldo_Managed_ReplaceByKeyword(x.m, x.f.edge, x.bits & 1 ? keyword.c_str() : nullptr), table};
}

// The value of f at the nearest assignment in the care set, where an upper variable outweighs all below it.
TruthTable constrain(TruthTable f, TruthTable care) {
  return tabulate([&](unsigned a) {
    for (unsigned distance = 0; distance < kAssignments; ++distance) {
      unsigned near = a;
      // The highest bit of `distance` flips variable 1 and the lowest flips variable 6. So
      // distance 3 flips 5 and 6 and is still nearer than distance 4, which flips 4 alone; the
      // first hit in the care set is the nearest.
      for (int v = 1; v <= kTableVariables; ++v) near ^= distance >> (kTableVariables - v) & 1 ? bitOf(v) : 0;
      if (holds(care, near)) return holds(f, near);
    }
    // Reached only with an empty care set, for which the expected function is constantly false.
    return false;
  });
}

// `types` lists, as digits, the types in which the operation is run. `run` is a plain function
// pointer, so an entry cannot capture anything and gets its operands through Arguments.
struct Operation {
  const char* name;
  const char* types;
  Function (*run)(const Arguments& x);
};

// `expected` is evaluated with the tables f, g and h and with x in scope. The edge of f is always
// the first operand and at least one more argument must follow it, which is why operations on f
// alone are written out in the table.
#define OPERATION(name, types, expected, ...)                                                     \
  Operation {                                                                                     \
#name, types, [](const Arguments& x) -> Function {                                              \
      [[maybe_unused]] const TruthTable f = x.f.table, g = x.g.table, h = x.h.table;                \
      return {Kuldo_Managed_##name(x.m, x.f.edge, __VA_ARGS__), (expected)};             \
    } \
  }

// An operation that refuses a type must not list it here; those refusals belong to
// BadCallsAreRefused. Permitsym stands twice because type 5 takes it only with the bound 0, where
// just the empty combination can remain, hence `f & 1`.
const Operation kOperations[] = {
    {"Not", "12345",
     [](const Arguments& x) {
       return Function{Kuldo_Managed_Not(x.m, x.f.edge), ~x.f.table};
     }},
    OPERATION(And, "12345", (f & g), x.g.edge),
    OPERATION(Or, "12345", f | g, x.g.edge),
    OPERATION(Xor, "12345", f ^ g, x.g.edge),
    OPERATION(Nand, "12345", ~(f& g), x.g.edge),
    OPERATION(Nor, "12345", ~(f | g), x.g.edge),
    OPERATION(Xnor, "12345", ~(f ^ g), x.g.edge),
    OPERATION(Gt, "12345", f & ~g, x.g.edge),
    OPERATION(Leq, "12345", ~f | g, x.g.edge),
    OPERATION(ITE, "12345", (f & g) | (~f & h), x.g.edge, x.h.edge),
    OPERATION(Restrict, "12345", cofactor(f, x.v, x.value), x.v, x.value),
    OPERATION(E, "12345", exists(f, bitOf(x.v)), x.v),
    OPERATION(A, "12345", ~exists(~f, bitOf(x.v)), x.v),
    OPERATION(ExistAbstract, "12345", exists(f, x.bits), x.cube),
    OPERATION(UnivAbstract, "12345", ~exists(~f, x.bits), x.cube),
    OPERATION(AndAbstract, "12345", exists((f & g), x.bits), x.g.edge, x.cube),
    OPERATION(Constrain, "12", constrain(f, g), x.g.edge),
    OPERATION(Compose, "12345", compose(f, g, x.v), x.g.edge, x.v),
    {"ReplaceByKeyword", "12345", replace},
    OPERATION(Change, "12345", tabulate([&](unsigned a) { return holds(f, a ^ bitOf(x.v)); }), x.v),
    OPERATION(VarSubset, "12345", (x.value ? tableOfVariable(x.v) : ~tableOfVariable(x.v)) & f, x.v, x.value),
    OPERATION(ElementAbstract, "34", exists(f, bitOf(x.v)) & ~tableOfVariable(x.v), x.v),
    OPERATION(Product, "12345", product(f, g, 0), x.g.edge),
    OPERATION(SelectiveProduct, "34", product(f, g, x.bits), x.g.edge, x.cube),
    OPERATION(Supset, "1234", product(kTrue, g, 0) & f, x.g.edge),
    OPERATION(Subset, "34", containedInSome(g) & f, x.g.edge),
    OPERATION(Permitsym, "1234", tabulate([&](unsigned a) { return std::popcount(a) <= x.v; }) & f, x.v),
    OPERATION(Permitsym, "12345", f & 1, 0),
    {"Stretch", "34",
     [](const Arguments& x) {
       return Function{Kuldo_Managed_Stretch(x.m, x.f.edge), maximal(x.f.table)};
     }},
};

// The inner nodes of the reduced diagram without complemented edges, in the order in which a manager starts.
unsigned plainInnerNodes(int type, TruthTable table) {
  // Each level holds the distinct subfunctions left after the variables above it are fixed. Being
  // a set, it counts a shared node once.
  std::set<TruthTable> level{table};
  unsigned nodes = 0;
  for (int depth = 0; depth < kTableVariables; ++depth) {
    const int v = isZbdd(type) ? kTableVariables - depth : depth + 1;
    std::set<TruthTable> below;
    for (const TruthTable f : level) {
      const TruthTable low = cofactor(f, v, false);
      const TruthTable high = cofactor(f, v, true);
      // A set diagram leaves out a node whose then-branch is empty, the others a node whose
      // branches are equal. For "1 and 2" in type 1, variable 1 adds a node, then variable 2 adds
      // one for the subfunction "2" and none for 0: two in all.
      nodes += isZbdd(type) ? high != 0 : low != high;
      below.insert({low, high});
    }
    level = below;
  }
  return nodes;
}

// Measures of the diagram as if it were a tree, gathered over one call of `unfold` on the root.
struct Unfolded {
  unsigned long long pathsToOne = 0;
  unsigned occurrences = 0, depthSum = 0, maxDepth = 0;
};

// Visits a shared node once for each way to it, which is affordable only with few variables.
// `repeated` marks a second copy of a subtree: it still adds paths and depth, but no occurrences.
void unfold(const TestManager& m, Kuldo_Edge f, unsigned depth, bool repeated, Unfolded& tree) {
  tree.occurrences += !repeated;
  tree.depthSum += repeated ? 0 : depth;
  tree.maxDepth = std::max(tree.maxDepth, depth);
  if (Kuldo_GetTopVariable(f) == 0) {
    tree.pathsToOne += f != m.zero();
    return;
  }
  // The lowest bit of an edge is its mark. It has to be passed on to the successors, or the
  // comparison with zero at the terminal would be wrong.
  const Kuldo_Boolean mark = reinterpret_cast<std::uintptr_t>(f) & 1;
  const bool twins = Kuldo_GetElse(f) == Kuldo_GetThen(f);
  // If both successors are the same edge, the average counts their subtree once, through the
  // then-branch. The paths through either branch still count.
  unfold(m, Kuldo_Managed_TransferMark(m, Kuldo_GetElse(f), mark, TRUE), depth + 1, repeated || twins, tree);
  unfold(m, Kuldo_Managed_TransferMark(m, Kuldo_GetThen(f), mark, FALSE), depth + 1, repeated, tree);
}

void checkMeasures(const TestManager& m, int type, Function f) {
  const unsigned support = supportOf(f.table);
  const int dependent = std::popcount(support);
  const int ones = std::popcount(f.table);
  EXPECT_EQ(m.tableOf(f.edge), f.table);
  EXPECT_EQ(Kuldo_Managed_Support(m, f.edge), support ? m.cube(support) : m.zero());
  EXPECT_EQ(Kuldo_Managed_DependentVariableNumber(m, f.edge, FALSE), static_cast<unsigned>(dependent));
  // Without a given number of variables, functions are counted over their support only: "1 and 2"
  // holds in 16 of 64 assignments, and 16 >> 4 = 1. A set has the same number of combinations
  // whatever the support.
  EXPECT_EQ(Kuldo_Managed_CountMinterms(m, f.edge, 0),
            isZbdd(type) ? ones : ones >> (kTableVariables - dependent));
  // Two variables more than the table has double the count of a function twice.
  EXPECT_EQ(Kuldo_Managed_CountMinterms(m, f.edge, 8), isZbdd(type) ? ones : 4 * ones);
  EXPECT_EQ(Kuldo_Managed_DensityOfFunction(m, f.edge, 0), ones / 64.0);
  EXPECT_EQ(Kuldo_Managed_DensityOfFunction(m, f.edge, 9), ones / 64.0);

  Unfolded tree;
  // The root has depth 1, so a constant has maximal level 1.
  unfold(m, f.edge, 1, false, tree);
  EXPECT_EQ(Kuldo_Managed_CountPaths(m, f.edge), tree.pathsToOne);
  EXPECT_EQ(Kuldo_MaxLevel(f.edge), tree.maxDepth);
  EXPECT_FLOAT_EQ(Kuldo_AvgLevel(f.edge),
                  static_cast<float>(tree.depthSum) / static_cast<float>(tree.occurrences));
}

void checkRelations(const Arguments& x) {
  EXPECT_EQ(Kuldo_Managed_IsLeq(x.m, x.f.edge, x.g.edge), (x.f.table & ~x.g.table) == 0);
  if (isZbdd(x.type)) {
    const TruthTable one = x.m.tableOf(Kuldo_Managed_ExtractMinterm(x.m, nullptr, x.f.edge));
    // In two's complement x & -x isolates the lowest set bit, and it is 0 for the empty set.
    EXPECT_EQ(one, x.f.table & -x.f.table) << "the combination with the least number leaves out the most";
  } else if (x.type <= 2 && x.g.table != 0) {
    // The result is free outside the care set, so only its values inside and its support are
    // fixed. An empty care set is excluded, as the call refuses it.
    const TruthTable simple = x.m.tableOf(Kuldo_Managed_Simplify(x.m, x.f.edge, x.g.edge));
    EXPECT_EQ(simple & x.g.table, x.f.table & x.g.table);
    EXPECT_EQ(supportOf(simple) & ~supportOf(x.f.table), 0U);
    // The variable is determined by the others when no assignment of those leaves f true for both
    // of its values.
    EXPECT_EQ(Kuldo_Managed_IsVariableDependent(x.m, x.f.edge, x.v), exists(~x.f.table, bitOf(x.v)) == kTrue);
  }
}

class EveryType : public testing::TestWithParam<int> {
 protected:
  void runMixedSequence(const kuldo::Sizes& sizes) {
    const int type = GetParam();
    const TestManager m(type, sizes);
    std::mt19937_64 random(type);
    // These three are never overwritten, so the constants and the set of the empty combination
    // remain among the possible operands throughout.
    std::vector<Function> pool{{m.zero(), 0}, {m.one(), kTrue}, {Kuldo_Managed_GetBaseSet(m), 1}};
    const std::size_t fixed = pool.size();
    pool.resize(14, pool.back());
    const auto any = [&] { return pool[random() % pool.size()]; };
    const auto slot = [&]() -> Function& { return pool[fixed + random() % (pool.size() - fixed)]; };

    // The measures are checked with EXPECT, which does not leave the function; HasFailure ends the
    // sequence at the first fault instead.
    for (int step = 0; step < 12000 && !HasFailure(); ++step) {
      if (step % 4 == 0) {
        const TruthTable table = random() % 4 ? randomTable(random) : ~any().table;
        slot() = {m.build(table), table};
      }
      const Operation& operation = kOperations[random() % std::size(kOperations)];
      // Ends the whole step, so the measures and the cleaning of that step are left out too.
      if (!std::strchr(operation.types, '0' + type)) continue;
      // The conjunction of two draws sets each bit in one case of four, which keeps the cubes
      // small.
      const unsigned bits = random() & random() % kAssignments;
      const Arguments x{m,
                        type,
                        any(),
                        any(),
                        any(),
                        static_cast<Kuldo_Variable>(1 + random() % kTableVariables),
                        random() % 2 == 0,
                        bits,
                        m.cube(bits)};
      SCOPED_TRACE(testing::Message() << "seed " << type << ", step " << step << ": " << operation.name);
      const Function result = slot() = operation.run(x);
      // Diagrams are canonical, so equal functions must have equal edges. This checks the function
      // and the reduced, shared form together.
      ASSERT_EQ(result.edge, m.build(result.table));
      if (step % 10 == 0) {
        checkMeasures(m, type, result);
        checkRelations(x);
      }
      if (step % 25 == 0) {
        // The pool holds bare edges. Stored with the count 1 they outlast the cleaning that
        // follows, while results already pushed out of the pool may go.
        for (const Function& kept : pool) Kuldo_Managed_AddFormula(m, nullptr, kept.edge, 1);
        Kuldo_Managed_Clean(m);
      }
    }
  }
};

TEST_P(EveryType, MixedOperationsAgreeWithTruthTables) { runMixedSequence(kuldo::Sizes{}); }

TEST_P(EveryType, MixedOperationsSurviveCollections) { runMixedSequence(kuldo::kStressSizes); }

// What a cleaning leaves obsolete is deleted in the middle of later operations.
TEST_P(EveryType, MixedOperationsSurviveCollectionsInside) { runMixedSequence(kuldo::kTinyBlockSizes); }

TEST_P(EveryType, NodeCountsAreThoseOfTheReducedDiagram) {
  const int type = GetParam();
  const TestManager m(type);
  // Types 2 and 4 are compared with the type below them, whose ordinary node count must equal
  // their plain one.
  const TestManager plain(type == 2 || type == 4 ? type - 1 : type);
  std::mt19937_64 random(type);
  for (int round = 0; round < 300; ++round) {
    const TruthTable table = randomTable(random);
    Kuldo_Edge f = m.build(table);
    const unsigned nodes = Kuldo_Managed_CountNodesPlain(m, f);
    ASSERT_EQ(nodes, Kuldo_Managed_CountNodes(plain, plain.build(table))) << table;
    ASSERT_LE(Kuldo_Managed_CountNodes(m, f), nodes);
    if (type == 5) continue;
    // The subtraction is unsigned, so too many expected inner nodes wrap to a huge number and fail
    // the check as well.
    const unsigned terminals = nodes - plainInnerNodes(type, table);
    ASSERT_TRUE(terminals == 1 || terminals == 2) << table;
  }
}

TEST_P(EveryType, FunctionsAreMadeFromNumbers) {
  const int type = GetParam();
  const TestManager m(type);
  // Types 1 and 2 have a on top, the others f.
  const auto [x, y, z] = type <= 2 ? std::array{1, 3, 4} : std::array{4, 3, 1};
  const TruthTable tx = tableOfVariable(x), ty = tableOfVariable(y), tz = tableOfVariable(z);
  Kuldo_Edge support = m.cube(bitOf(x) | bitOf(y) | bitOf(z));
  EXPECT_EQ(Kuldo_Managed_CreateMinterm(m, support, 4), m.build(tx & ~ty & ~tz));
  // The three variables make minterms 0 to 7. A larger number gives the last one, not the
  // remainder 9 % 8 = 1; x is the highest digit, so 4 is x alone.
  EXPECT_EQ(Kuldo_Managed_CreateMinterm(m, support, 9), m.build(tx & ty & tz));
  EXPECT_EQ(Kuldo_Managed_CreateMinterm(m, m.zero(), 0), m.one());
  // The digits are read from the left: the first, seventh and eighth are set, so minterms 0, 6 and
  // 7 are in. Minterms 6 and 7 together make tx & ty.
  EXPECT_EQ(Kuldo_Managed_CreateFunction(m, support, 0b1000'0011), m.build((~tx & ~ty & ~tz) | (tx & ty)));
  EXPECT_EQ(Kuldo_Managed_CreateFunction(m, m.cube(kAssignments - 1), 1), nullptr);

  const unsigned others = bitOf(2) | bitOf(5) | bitOf(6);
  for (int eighths = 0; eighths <= 8; ++eighths) {
    const TruthTable function = m.tableOf(Kuldo_Managed_RandomFunction(m, support, eighths / 8.0));
    // Each of the eight minterms over the support covers 8 of the 64 assignments, as three
    // variables are free. In a set the others are absent, so each counts once.
    EXPECT_EQ(std::popcount(function), 8 * eighths);
    EXPECT_EQ(supportOf(function) & others, 0U);
    const TruthTable set = m.tableOf(Kuldo_Managed_RandomSet(m, support, eighths / 8.0));
    EXPECT_EQ(std::popcount(set), eighths);
    EXPECT_FALSE(someCombination(set, [&](unsigned a) { return a & others; }));
  }
  for (const double ratio : {-0.1, 1.5, std::nan("")}) {
    EXPECT_EQ(Kuldo_Managed_RandomFunction(m, support, ratio), nullptr);
  }
}

// In the set types every variable of the manager that a combination lacks is absent from it, also above the
// root and in the run of the root's tag.
TEST_P(EveryType, ProbabilityIsTheWeightOfTheSatisfyingAssignments) {
  constexpr int kVariables = 4;
  const int type = GetParam();
  const TestManager m(type, false, kVariables);
  std::mt19937_64 random(type);
  std::uniform_real_distribution<double> chance(0, 1);
  std::array<double, kVariables + 1> chances{};
  for (int round = 0; round < 300; ++round) {
    for (Kuldo_Variable v = 1; v <= kVariables; ++v) {
      // A variable without data is 0.
      const bool hasData = random() % 4 != 0;
      chances[v] = hasData ? chance(random) : 0;
      Kuldo_Managed_SetVariableData(m, v, hasData ? &chances[v] : nullptr);
    }
    // The constants first: none, all, and the one combination without any variable.
    const TruthTable whole = round == 0 ? 0 : round == 1 ? kTrue : round == 2 ? 1 : randomTable(random);
    // Tables have six variables but the manager four. Dropping assignments with variable 5 or 6
    // leaves the 16 that the sum below visits.
    const TruthTable table = whole & ~tableOfVariable(5) & ~tableOfVariable(6);
    double expected = 0;
    for (unsigned a = 0; a < 1U << kVariables; ++a) {
      double weight = holds(table, a);
      // The variables are independent, so a weight is a product. One without data contributes 0
      // where it is set and 1 where it is not.
      for (int v = 1; v <= kVariables; ++v) weight *= a & bitOf(v) ? chances[v] : 1 - chances[v];
      expected += weight;
    }
    ASSERT_NEAR(Kuldo_Managed_EvalProbability(m, m.build(table)), expected, 1e-12)
        << "seed " << type << ", round " << round << ", table " << table;
  }
}

// Parity has 2^n paths, so anything that walks paths would not end.
TEST_P(EveryType, LargeSharedDiagramsTakeNoExponentialTime) {
  constexpr int kVariables = 200;
  const int type = GetParam();
  const TestManager m(type, false, kVariables);
  const TestManager twin(type, false, kVariables);
  const auto parityIn = [](const TestManager& manager) {
    Kuldo_Edge f = manager.zero();
    for (Kuldo_Variable v = 1; v <= kVariables; ++v) f = Kuldo_Managed_Xor(manager, f, manager.variable(v));
    return f;
  };
  Kuldo_Edge parity = parityIn(m);
  // No truth table can hold 200 variables, so results are compared with a twin manager or with
  // known counts. Variables are matched by name, which is why renaming one breaks the equivalence.
  EXPECT_TRUE(Kuldo_Managed_IsEqv(m, parity, twin, parityIn(twin)));
  Kuldo_Managed_ChangeVariableName(twin, 77, "other");
  EXPECT_FALSE(Kuldo_Managed_IsEqv(m, parity, twin, parityIn(twin)));
  EXPECT_EQ(Kuldo_Managed_CountMinterms(m, parity, 0), std::ldexp(1, kVariables - 1));
  EXPECT_EQ(Kuldo_Managed_CountMinterms(m, Kuldo_Managed_GetBaseSet(m), 0), 1);
  EXPECT_EQ(Kuldo_MaxLevel(parity), kVariables + 1U);
  EXPECT_GT(Kuldo_AvgLevel(parity), kVariables - 3);
  // Parity holds in half of the assignments, and variable 1 is set in half of those.
  EXPECT_EQ(Kuldo_Managed_DensityOfFunction(m, Kuldo_Managed_VarSubset(m, parity, 1, TRUE), 0), 0.25);
  if (type != 5) {
    // Odd parity with at most two variables set means exactly one, so there are as many
    // combinations as variables.
    EXPECT_EQ(Kuldo_Managed_CountMinterms(m, Kuldo_Managed_Permitsym(m, parity, 2), 0), kVariables);
  }
  if (type <= 2) {
    Kuldo_Edge care = Kuldo_Managed_Or(m, parity, m.variable(kVariables));
    for (const auto generalised : {Kuldo_Managed_Constrain, Kuldo_Managed_Simplify}) {
      // The care set contains parity, so cutting any valid generalisation back to it must give
      // parity again.
      EXPECT_EQ(Kuldo_Managed_And(m, generalised(m, parity, care), care), parity);
    }
  }
}

TEST_P(EveryType, BadCallsAreRefused) {
  const int type = GetParam();
  const TestManager m(type);
  Kuldo_Edge f = m.variable(1);
  Kuldo_Edge g = m.variable(2);
  const std::string notYet = ": this BDD type is not supported, yet!\n";
  const std::string never = ": Unsupported BDD type!\n";
  // `types` are those in which the call is refused, and an empty message means that it is refused
  // silently. Variable 0 is silent even in types without ElementAbstract, so the variable is
  // looked at before the type.
  const struct {
    const char* types;
    std::string message;
    Kuldo_Edge result;
    std::function<Kuldo_Edge()> call;
  } cases[] = {
      {"12345", "", nullptr, [&] { return Kuldo_Managed_ITE(m, f, nullptr, g); }},
      {"12345", "", nullptr, [&] { return Kuldo_Managed_Not(m, nullptr); }},
      {"12345", "", nullptr, [&] { return Kuldo_Managed_Restrict(m, f, 0, TRUE); }},
      {"12345", "", nullptr, [&] { return Kuldo_Managed_ElementAbstract(m, f, 0); }},
      {"12345", "", nullptr, [&] { return Kuldo_Managed_Compose(m, f, g, 99); }},
      {"12", "", nullptr, [&] { return Kuldo_Managed_Simplify(m, f, m.zero()); }},
      {"12", "", nullptr, [&] { return Kuldo_Managed_Subset(m, f, g); }},
      {"345", "Kuldo_Constrain" + notYet, f, [&] { return Kuldo_Managed_Constrain(m, f, g); }},
      {"345", "Kuldo_AddVariableBelow:" + notYet, nullptr,
       [&] { return Kuldo_Managed_AddVariableBelow(m, 1); }},
      {"125", "Kuldo_Stretch" + notYet, nullptr, [&] { return Kuldo_Managed_Stretch(m, f); }},
      {"125", "Kuldo_ExtractMinterm" + notYet, m.zero(),
       [&] { return Kuldo_Managed_ExtractMinterm(m, f, m.zero()); }},
      {"5", "Kuldo_Permitsym" + never, nullptr, [&] { return Kuldo_Managed_Permitsym(m, f, 1); }},
      {"5", "Kuldo_Supset" + never, nullptr, [&] { return Kuldo_Managed_Supset(m, f, g); }},
      {"345", "Kuldo_Simplify" + notYet, f, [&] { return Kuldo_Managed_Simplify(m, f, g); }},
      {"125", "Kuldo_ElementAbstract" + notYet, nullptr,
       [&] { return Kuldo_Managed_ElementAbstract(m, f, 1); }},
      {"125", "Kuldo_SelectiveProduct" + notYet, nullptr,
       [&] { return Kuldo_Managed_SelectiveProduct(m, f, g, m.cube(1)); }},
      {"12345", "WARNING: variable cannot be added above the non-existing node\n", nullptr,
       [&] { return Kuldo_Managed_AddVariableAbove(m, 99); }},
  };
  for (const auto& refusal : cases) {
    if (!std::strchr(refusal.types, '0' + type)) continue;
    EXPECT_EQ(errorsOf([&] { EXPECT_EQ(refusal.call(), refusal.result) << &refusal - cases; }),
              refusal.message);
  }
  // Unlike the refusals above, a number of variables below the support only warns, and the density
  // is still that of the two variables, 3 / 4.
  EXPECT_EQ(errorsOf([&] {
              EXPECT_EQ(
                  Kuldo_Managed_DensityOfFunction(m, Kuldo_Managed_Or(m, m.variable(1), m.variable(2)), 1),
                  0.75);
            }),
            "WARNING (Kuldo_CountMinterms): nvars < depvar\n");
}

// The upper end of the range is exclusive: types 1 to 5.
INSTANTIATE_TEST_SUITE_P(Operations, EveryType, testing::Range(1, 6));

}  // namespace
}  // namespace zel::test
