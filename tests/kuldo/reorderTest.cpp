// Swaps, orderings, sifting and copying against truth tables, and the reports that watch over them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "capture.h"
#include "kuldoManager.h"
#include "truthTable.h"

namespace zel::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Reorders the variables of live managers and checks that functions, lifetimes, variable data and
// node counts come through as they should. The helpers read the order, look up formulae by name
// and gather the edges below a function; `reorderSomehow` picks one of the ways to reorder. The
// tests of Reordering run in each of the five types, comparing stored edges with ones rebuilt from
// their truth tables and asking the system report for inconsistencies. The others pin down exact
// orders, counts and messages, copying between managers, and the report itself, which is fed
// deliberately damaged tables.
std::string orderOf(Kuldo_Manager manager) { return OwnedText(Kuldo_Managed_GetOrdering(manager)).get(); }

// An empty text means that the report found nothing to complain about.
std::string inconsistencyOf(Kuldo_Manager manager) {
  return errorsOf([&] { KuldoSystemReport(manager); });
}

// f starts as nullptr and stays so when the name is unknown, which callers use to see that a
// formula is gone.
Kuldo_Edge formula(Kuldo_Manager manager, const std::string& name) {
  Kuldo_Edge f = nullptr;
  Kuldo_Managed_FindFormula(manager, name.c_str(), nullptr, &f);
  return f;
}

// The text has the very form that `orderOf` returns, with the terminal "1" at the end, so the two
// can be compared directly.
std::string randomOrder(std::mt19937_64& random) {
  std::string names = "abcdef";
  std::ranges::shuffle(names, random);
  std::string text;
  for (const char name : names) text += std::string{'"', name, '"', ','};
  return text + "\"1\"";
}

// The sum of products in its worst order, as the permanent formula "sum".
Kuldo_Edge storeSumOfPairs(Kuldo_Manager manager) {
  Kuldo_Managed_SetAlphabeticOrdering(manager);
  Kuldo_Edge f = Kuldo_Managed_Eval2(manager, "a*d + b*e + c*f");
  Kuldo_Managed_AddFormula(manager, "sum", f, 0);
  return f;
}

// The edges below f, one for each way to them.
std::vector<Kuldo_Edge> partsOf(Kuldo_Edge f) {
  std::vector<Kuldo_Edge> parts{f};
  // The vector grows while it is walked, so it is indexed: iterators would not outlive a
  // push_back. The walk ends because terminals, whose variable is 0, add nothing.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (Kuldo_GetTopVariable(parts[i]) == 0) continue;
    parts.push_back(Kuldo_GetElse(parts[i]));
    parts.push_back(Kuldo_GetThen(parts[i]));
  }
  return parts;
}

// f is nullptr when the caller's formula no longer exists; case 1 is then the same call as case 0.
// Swaps take half of the eight cases, as a single one changes little. A variable at the end of the
// order makes its swap a refused call, which must do no harm either.
void reorderSomehow(const TestManager& manager, std::mt19937_64& random, Kuldo_Edge f) {
  const auto v = static_cast<Kuldo_Variable>(1 + random() % kTableVariables);
  const Kuldo_Boolean converge = random() % 2 == 0;
  switch (random() % 8) {
    case 0: Kuldo_Managed_Sifting(manager, nullptr, converge); break;
    case 1: Kuldo_Managed_Sifting(manager, f, converge); break;
    case 2: KuldoSiftingOnFunctionDirect(manager, f, converge); break;
    case 3: {
      const std::string order = randomOrder(random);
      Kuldo_Managed_SetOrdering(manager, order.c_str());
      EXPECT_EQ(orderOf(manager), order);
      break;
    }
    case 4:
    case 5: Kuldo_Managed_SwapWithHigher(manager, v); break;
    default: Kuldo_Managed_SwapWithLower(manager, v);
  }
}

class Reordering : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Types, Reordering, testing::Range(1, 6), testing::PrintToStringParamName());

TEST_P(Reordering, KeepsEveryFunctionCanonical) {
  for (unsigned seed = 0; seed < 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    // Seed 0 uses another setting of the manager than the rest, and far fewer steps.
    const TestManager manager(GetParam(), seed != 0);
    std::vector<TruthTable> tables(4);
    const auto stored = [&](std::size_t i) { return formula(manager, "f" + std::to_string(i)); };
    const auto store = [&](std::size_t i) {
      tables[i] = randomTable(random);
      Kuldo_Managed_AddFormula(manager, ("f" + std::to_string(i)).c_str(), manager.build(tables[i]), 0);
    };
    for (std::size_t i = 0; i < tables.size(); ++i) store(i);

    for (int step = 0; step < (seed == 0 ? 20 : 120); ++step) {
      // Overwriting a formula leaves its old nodes without a name, so the reordering meets live
      // and abandoned nodes side by side.
      store(random() % tables.size());
      if (random() % 2 == 0) Kuldo_Managed_Clean(manager);
      if (random() % 8 == 0) Kuldo_Managed_PurgeAndReorder(manager, nullptr, TRUE);
      const TruthTable looseTable = randomTable(random);
      // Built after the cleaning and never stored: only the caller has this edge, and reordering
      // and collection must respect that.
      Kuldo_Edge loose = manager.build(looseTable);
      outputOf([&] { reorderSomehow(manager, random, stored(0)); });
      // Collecting at once brings a wrongly released node to light in this step and not in a later
      // one.
      Kuldo_Managed_GC(manager, 0, 0, FALSE, TRUE);

      ASSERT_EQ(inconsistencyOf(manager), "") << "step " << step;
      // In type 5 the loose edge is not looked at again; the stored functions are checked in every
      // type.
      if (GetParam() != 5) {
        ASSERT_EQ(manager.tableOf(loose), looseTable) << "step " << step;
      }
      // Edges are looked up and rebuilt after the reordering, so equality shows that node sharing
      // is still canonical in the new order.
      for (std::size_t i = 0; i < tables.size(); ++i) ASSERT_EQ(stored(i), manager.build(tables[i])) << step;
      // The caches are warm from the previous order.
      ASSERT_EQ(Kuldo_Managed_Xor(manager, stored(0), stored(1)), manager.build(tables[0] ^ tables[1]));
      for (Kuldo_Variable v = 1; v <= kTableVariables; ++v) {
        ASSERT_EQ(manager.variable(v), manager.build(tableOfVariable(v)));
        if (GetParam() > 2) {
          // The table has a single bit, the one of the combination that holds v and nothing else.
          ASSERT_EQ(Kuldo_Managed_GetElementEdge(manager, v), manager.build(TruthTable{1} << bitOf(v)));
        }
      }
    }
  }
}

// Formulae that are kept for a few cleanings, and reordered meanwhile, last exactly as long as promised.
TEST_P(Reordering, KeepsTheLifetimesOfFormulae) {
  std::mt19937_64 random(GetParam());
  const TestManager manager(GetParam(), true);
  // The model of one stored formula: its function and the number of cleanings that it still
  // outlasts.
  struct Promise {
    TruthTable table;
    int cleaningsLeft;
  };
  std::map<std::string, Promise> promised;
  for (int step = 0; step < 400; ++step) {
    const std::string name = "k" + std::to_string(random() % 8);
    const auto action = random() % 4;
    if (action == 0) {
      const int count = static_cast<int>(random() % 4) - 1;
      // The count runs from -1 to 2. Zero means permanent, modelled as 2^30 cleanings, and -1 as
      // none, so the next cleaning removes the formula.
      promised[name] = {randomTable(random), count == 0 ? 1 << 30 : std::max(count, 0)};
      Kuldo_Managed_AddFormula(manager, name.c_str(), manager.build(promised[name].table), count);
    } else if (action == 1) {
      Kuldo_Managed_Clean(manager);
      // Those with nothing left go before the rest are counted down. A formula stored with 1 thus
      // survives the first cleaning with 0 left and vanishes at the second.
      std::erase_if(promised, [](const auto& entry) { return entry.second.cleaningsLeft == 0; });
      for (auto& entry : promised) --entry.second.cleaningsLeft;
    } else {
      outputOf([&] { reorderSomehow(manager, random, formula(manager, name)); });
    }
    Kuldo_Managed_GC(manager, 0, 0, FALSE, TRUE);
    ASSERT_EQ(inconsistencyOf(manager), "") << "step " << step;
    for (int i = 0; i < 8; ++i) {
      const std::string other = "k" + std::to_string(i);
      // All eight names are checked in every step, so a formula that lives too long is found as
      // surely as one that dies early.
      ASSERT_EQ(formula(manager, other),
                promised.contains(other) ? manager.build(promised[other].table) : nullptr)
          << "step " << step << ", " << other;
    }
  }
}

TEST_P(Reordering, SiftingShrinksTheFunctionAndFreesItsLeftovers) {
  const std::function<void(Kuldo_Manager, Kuldo_Edge)> siftings[] = {
      [](Kuldo_Manager manager, Kuldo_Edge f) {
        // The parts of f must stay, but do not count.
        Kuldo_Managed_Purge(manager);
        // The result is dropped on purpose: asking for the successors is what hands these edges to
        // the caller.
        partsOf(f);
        Kuldo_Managed_Sifting(manager, nullptr, TRUE);
      },
      [](Kuldo_Manager manager, Kuldo_Edge) { Kuldo_Managed_PurgeAndReorder(manager, nullptr, TRUE); },
      [](Kuldo_Manager manager, Kuldo_Edge f) { Kuldo_Managed_PurgeAndReorder(manager, f, TRUE); },
      [](Kuldo_Manager manager, Kuldo_Edge f) { KuldoSiftingOnFunctionDirect(manager, f, TRUE); },
  };
  for (const auto& sift : siftings) {
    // Each way of sifting needs its own manager, since the one before would leave a good order
    // behind.
    const TestManager manager(GetParam());
    Kuldo_Edge f = storeSumOfPairs(manager);
    const unsigned before = Kuldo_Managed_CountNodes(manager, f);
    sift(manager, f);
    // The formula is fetched by name again and not taken from f.
    EXPECT_LT(Kuldo_Managed_CountNodes(manager, formula(manager, "sum")), before) << &sift - siftings;
  }

  const TestManager manager(GetParam());
  storeSumOfPairs(manager);
  Kuldo_Managed_Purge(manager);
  const unsigned before = Kuldo_Managed_NodeTableNum(manager);
  Kuldo_Managed_Sifting(manager, nullptr, TRUE);
  const unsigned after = Kuldo_Managed_NodeTableNum(manager);
  EXPECT_LT(after, before);
  // A purge right after the sifting must find nothing more to free, or the sifting left dead nodes
  // behind.
  Kuldo_Managed_Purge(manager);
  EXPECT_EQ(Kuldo_Managed_NodeTableNum(manager), after);
}

TEST_P(Reordering, ExtremesAgreeWithBuildingInEveryOrder) {
  std::mt19937_64 random(GetParam());
  for (int round = 0; round < 4; ++round) {
    const TestManager manager(GetParam(), true, 4);
    // Fixing variables 5 and 6 gives a table that depends on no others than the four of this
    // manager.
    const TruthTable table = cofactor(cofactor(random(), 5, false), 6, false);
    std::set<unsigned> sizes;
    std::set<std::string> orders;
    KuldoSjtInit(manager);
    // The order present after KuldoSjtInit counts too, so the body runs before the first step.
    // Four variables have 4! = 24 orders, and the set of texts proves that all of them were met.
    do {
      orders.insert(orderOf(manager));
      sizes.insert(Kuldo_Managed_CountNodes(manager, manager.build(table)));
    } while (KuldoSjtStep(manager));
    KuldoSjtExit(manager);
    ASSERT_EQ(orders.size(), 24U);
    // A condition on the random table, not on the library: with fewer variables in the support
    // this would be a weaker test.
    ASSERT_EQ(supportOf(table), 0b1111U);

    Kuldo_Managed_AddFormula(manager, "g", manager.build(table), 0);
    Kuldo_Managed_MinimizeBDD(manager, "g");
    // Minimising reorders the manager itself, so the formula is measured in place. The sizes are
    // sorted, hence the first is the least and the last the greatest.
    EXPECT_EQ(Kuldo_Managed_CountNodes(manager, formula(manager, "g")), *sizes.begin());
    Kuldo_Managed_MaximizeBDD(manager, "g");
    EXPECT_EQ(Kuldo_Managed_CountNodes(manager, formula(manager, "g")), *sizes.rbegin());

    // Neither a free variable nor one named "F" disturbs the private copy.
    Kuldo_Managed_ChangeVariableName(manager, 1, "F");
    Kuldo_Managed_AddVariableByName(manager, "free");
    // Puts the manager into an order unrelated to the search, so MinNodes and MaxNodes cannot just
    // report the present size.
    Kuldo_Managed_SetAlphabeticOrdering(manager);
    EXPECT_EQ(Kuldo_Managed_MinNodes(manager, formula(manager, "g")), *sizes.begin());
    EXPECT_EQ(Kuldo_Managed_MaxNodes(manager, formula(manager, "g")), *sizes.rbegin());
    EXPECT_EQ(Kuldo_Managed_MinNodes(manager, manager.one()), 1U);
  }
}

TEST(Reorder, SumOfThreeProductsHasSixToFourteenInnerNodes) {
  const TestManager manager(2);
  Kuldo_Edge f = storeSumOfPairs(manager);
  // With n pairs side by side each variable needs one node, 2n = 6. With the pairs torn apart it
  // takes 2^(n+1) - 2 = 14. The one added is the terminal.
  EXPECT_EQ(Kuldo_Managed_MinNodes(manager, f), 6U + 1);
  EXPECT_EQ(Kuldo_Managed_MaxNodes(manager, f), 14U + 1);
  f = Kuldo_Managed_Eval2(manager, "sum ^ g ^ h ^ i ^ j");
  // Six variables of the sum and four more make ten, which is refused with the result 0 instead of
  // a search through 10! orders.
  EXPECT_EQ(outputOf([&] { EXPECT_EQ(Kuldo_Managed_MinNodes(manager, f), 0U); }),
            "Kuldo_Managed_MinNodes: Function has to many variables (10)!\n");
}

// Swapping a and b turns a & (b & c) into b & (a & c), so f no longer contains g. The caller still
// has g, either from building it or from asking for a successor, and must be able to use it until
// the next cleaning.
TEST(Reorder, SwapKeepsASuccessorThatTheCallerHas) {
  for (const bool partOfFormula : {false, true}) {
    const TestManager manager(2, false, 3);
    Kuldo_Edge g = Kuldo_Managed_Eval2(manager, "b & c");
    Kuldo_Edge f = Kuldo_Managed_And(manager, manager.variable(1), g);
    if (partOfFormula) {
      Kuldo_Managed_AddFormula(manager, "kept", f, 0);
      Kuldo_Managed_Purge(manager);
      // After the purge this call is what hands g to the caller again, as part of the formula.
      ASSERT_EQ(Kuldo_GetThen(f), g);
    }
    // The result is the variable that changed places with the given one.
    EXPECT_EQ(Kuldo_Managed_SwapWithHigher(manager, 1), 2);
    Kuldo_Managed_GC(manager, 0, 0, FALSE, TRUE);
    EXPECT_TRUE(Kuldo_Managed_IsOK(manager, g));
    EXPECT_EQ(manager.tableOf(g), tableOfVariable(2) & tableOfVariable(3));
    Kuldo_Managed_Clean(manager);
    Kuldo_Managed_GC(manager, 0, 0, FALSE, TRUE);
    // Once cleaned and collected, g is gone even where f is a formula, because f was rebuilt
    // without it.
    EXPECT_FALSE(Kuldo_Managed_IsOK(manager, g));

    // The order is now b, a, c: variable 2 has nothing on one side, variable 3 nothing on the
    // other, and variable 0 is no operand at all. Each returns 0 and leaves the number of swaps at
    // 1.
    EXPECT_EQ(Kuldo_Managed_SwapWithLower(manager, 2), 0);
    EXPECT_EQ(Kuldo_Managed_SwapWithHigher(manager, 3), 0);
    EXPECT_EQ(Kuldo_Managed_SwapWithHigher(manager, 0), 0);
    EXPECT_EQ(Kuldo_Managed_NodeTableSwapNumber(manager), 1U);
  }
}

TEST(Reorder, SiftingKeepsThePartsThatTheCallerHasAndNoOthers) {
  for (int type = 1; type <= 4; ++type) {
    const TestManager manager(type);
    Kuldo_Edge f = storeSumOfPairs(manager);
    Kuldo_Managed_Purge(manager);
    std::vector<std::pair<Kuldo_Edge, TruthTable>> held;
    // The table is taken before the sifting, as it is the only independent record of what the edge
    // meant.
    for (Kuldo_Edge part : partsOf(f)) held.emplace_back(part, manager.tableOf(part));
    Kuldo_Managed_Sifting(manager, nullptr, TRUE);
    for (const auto& [edge, table] : held) ASSERT_EQ(edge, manager.build(table)) << "type " << type;
  }

  // Neither an operation nor the want of a cleaning keeps the nodes that nobody was given.
  const TestManager manager(2, false, 12);
  // Six pairs torn apart take 2^7 - 2 = 126 inner nodes, side by side only 12. The number can
  // halve only if intermediate results are not kept alive.
  Kuldo_Managed_Eval2(manager, "a*g + b*h + c*i + d*j + e*k + f*l");
  const unsigned before = Kuldo_Managed_NodeTableNum(manager);
  Kuldo_Managed_Sifting(manager, nullptr, TRUE);
  EXPECT_LT(Kuldo_Managed_NodeTableNum(manager), before / 2);
}

TEST(Reorder, HostCacheDropsWhatSiftingFreesAndKeepsFormulae) {
  // Static, so that the callback can reach it without a capture. It outlives the test, which is
  // why it is cleared before use.
  static std::vector<std::pair<Kuldo_Edge, TruthTable>> cache;
  const TestManager manager(2);
  Kuldo_Managed_AddCache(manager, [](Kuldo_Manager owner) {
    // Called back with the owning manager, the host must drop each edge that is no longer valid
    // before anyone uses it again.
    std::erase_if(cache, [&](const auto& entry) { return !Kuldo_Managed_IsOK(owner, entry.first); });
  });
  Kuldo_Edge f = storeSumOfPairs(manager);
  cache.clear();
  for (Kuldo_Edge part : partsOf(f)) cache.emplace_back(part, manager.tableOf(part));
  const std::size_t before = cache.size();
  Kuldo_Managed_PurgeAndReorder(manager, nullptr, TRUE);
  EXPECT_LT(cache.size(), before);
  // Erasing keeps the order, so f, the first part and a stored formula, must still be in front.
  EXPECT_EQ(cache.at(0).first, f);
  for (const auto& [edge, table] : cache) EXPECT_EQ(edge, manager.build(table));
}

// f is never stored as a formula here. Sifting it directly is refused with a message, while the
// purging variant keeps it and its edge stays valid.
TEST(Reorder, FreshFunctionSurvivesThePurgeButIsNotSiftedDirectly) {
  const TestManager manager(2);
  Kuldo_Edge f = Kuldo_Managed_Eval2(manager, "a*d + b*e + c*f");
  const TruthTable table = manager.tableOf(f);
  EXPECT_EQ(outputOf([&] { EXPECT_FALSE(KuldoSiftingOnFunctionDirect(manager, f, TRUE)); }),
            "ERROR (KuldoSiftingOnFunction): Sifting on fresh function is wrong!\n");
  EXPECT_TRUE(Kuldo_Managed_PurgeAndReorder(manager, f, TRUE));
  EXPECT_EQ(f, manager.build(table));
  // The starting order tears the pairs apart and needs 14 inner nodes and the terminal.
  EXPECT_LT(Kuldo_Managed_CountNodes(manager, f), 15U);
  // The refused attempt does not count as a sifting.
  EXPECT_EQ(Kuldo_Managed_NodeTableSiftingNumber(manager), 1U);
}

TEST(Reorder, WishedOrdersLeaveTheDataAlone) {
  const TestManager manager(2, false, 4);
  // The data is read as ranks, the smaller first: c has 1 and a has 2. b and d have none and stay
  // behind a and c, which gives c, d, a, b.
  unsigned short ranks[] = {2, 1};
  Kuldo_Managed_SetVariableData(manager, 1, &ranks[0]);
  Kuldo_Managed_SetVariableData(manager, 3, &ranks[1]);
  KuldoSetOrderingByData(manager);
  EXPECT_EQ(orderOf(manager), R"("c","d","a","b","1")");
  // An unknown name is passed over. b moves to the front, and d already lies below it, so c, which
  // is not named, keeps its place between them.
  Kuldo_Managed_SetOrdering(manager, R"("b","unknown","d")");
  EXPECT_EQ(orderOf(manager), R"("b","c","d","a","1")");
  // The outer quotes are missing. The call warns, and the order afterwards is the alphabetical
  // one.
  EXPECT_EQ(outputOf([&] { Kuldo_Managed_SetOrdering(manager, R"(a","b)"); }),
            "WARNING: Kuldo_Managed_SetOrdering got wrong ordering string!\n");
  EXPECT_EQ(orderOf(manager), R"("a","b","c","d","1")");

  // Variables 1 and 2 are wished both ways.
  const auto wishes = std::make_unique<unsigned long long[][64]>(4096);
  wishes[1][0] = 1 << 2;
  wishes[2][0] = 1 << 1;
  wishes[4][0] = 1 << 3 | 1 << 2;
  KuldoSetOrdering(manager, wishes.get());
  // d is wished above b and c and moves there. The contradictory wishes for a and b must neither
  // hang the call nor part them: a stays above b.
  EXPECT_EQ(orderOf(manager), R"("a","d","b","c","1")");

  Kuldo_Managed_Sifting(manager, Kuldo_Managed_Eval2(manager, "a*c + b*d"), FALSE);
  Kuldo_Managed_MinimizeBDD(manager, "a");
  // The data is compared by address: sifting and minimising must neither replace the pointers nor
  // move them to other variables.
  EXPECT_EQ(Kuldo_Managed_GetVariableData(manager, 1), &ranks[0]);
  EXPECT_EQ(Kuldo_Managed_GetVariableData(manager, 2), nullptr);

  // Without any variable there is nothing to reorder, but the calls must still succeed.
  const TestManager empty(5, false, 0);
  EXPECT_TRUE(Kuldo_Managed_Sifting(empty, nullptr, TRUE));
  Kuldo_Managed_MaximizeBDD(empty, "1");
  EXPECT_EQ(orderOf(empty), R"("1")");
}

TEST_P(Reordering, CopyIsTheSameFunctionInEveryType) {
  std::mt19937_64 random(GetParam());
  for (int targetType = 1; targetType <= 5; ++targetType) {
    for (int round = 0; round < 25; ++round) {
      SCOPED_TRACE(testing::Message() << "to type " << targetType << ", round " << round);
      const TruthTable corners[] = {0, ~TruthTable{0}, 1, ~tableOfVariable(1), ~TruthTable{1}};
      // The first five rounds take the corner cases: nothing, everything, only the empty
      // combination, all without variable 1, and all but the empty combination.
      const TruthTable table = round < std::ssize(corners) ? corners[round] : randomTable(random);
      const TestManager source(GetParam(), true);
      Kuldo_Managed_SetOrdering(source, randomOrder(random).c_str());

      // It has one more variable, which the copy leaves free.
      const TestManager reordered(targetType, true, kTableVariables + 1);
      Kuldo_Managed_SetOrdering(reordered, randomOrder(random).c_str());
      Kuldo_Edge copy = Kuldo_Managed_Copy(source, reordered, source.build(table));
      // Source and target have independent orders here, so the copy has to rebuild the function
      // and cannot take over the structure.
      ASSERT_EQ(copy, reordered.build(table));

      const TestManager empty(targetType, true, 0);
      const TestManager twin(targetType, true);
      Kuldo_Managed_SetOrdering(twin, orderOf(source).c_str());
      copy = Kuldo_Managed_Copy(source, empty, source.build(table));
      // A target without variables receives those of the source in the same order, even when the
      // copied function is a constant.
      ASSERT_EQ(orderOf(empty), orderOf(source));
      // The edges belong to different managers and cannot be compared directly.
      ASSERT_TRUE(Kuldo_Managed_IsEqv(empty, copy, twin, twin.build(table)));
    }
  }
}

TEST(Copy, FormulaLastsForOneAge) {
  const TestManager source(2);
  const TestManager target(3, true);
  const TruthTable table = source.tableOf(storeSumOfPairs(source));
  const auto copy = [&] { Kuldo_Managed_CopyFormula(source, target, "sum"); };
  EXPECT_EQ(outputOf(copy), "");
  EXPECT_EQ(outputOf(copy), "WARNING (Kuldo_Managed_CopyFormula): formula overwritten!\n");
  EXPECT_EQ(target.tableOf(formula(target, "sum")), table);
  // A single cleaning already removes the copy, although the formula is permanent in the source.
  Kuldo_Managed_Clean(target);
  EXPECT_EQ(formula(target, "sum"), nullptr);
}

TEST(Report, FindsEachKindOfDamage) {
  using kuldo::Edge;
  using kuldo::Manager;
  // Each entry breaks one rule of the internal tables by hand and names a part of the complaint
  // that it must cause. In type 5 variable c is on top, so f is a node of c, as the messages show.
  const std::pair<void (*)(Manager&, Edge), const char*> damages[] = {
      {[](Manager& m, Edge f) { m.formulaTable.append(f.tagged(1), 0); }, "Formula (null) has bad tag"},
      {[](Manager& m, Edge) { m.variableTable[1].ownNode->f = m.terminal; }, "Bad first element"},
      {[](Manager& m, Edge) { m.variableTable[1].ownNode->expiry = 1; }, "\"a\" is not fresh (expiry = 1"},
      {[](Manager&, Edge f) { f->t = {}; }, "Node with NULL successor \"c\""},
      {[](Manager&, Edge f) { f->t = f; }, "Node with bad ordering in list for variable \"c\""},
      {[](Manager&, Edge f) { f->t = f->t.tagged(0); }, "Node \"c\" has bad tag for its successor"},
      {[](Manager& m, Edge f) { m.nodeTable.unlink(f.node()); }, "Node not correctly inserted"},
      {[](Manager& m, Edge f) { m.nodeTable.link(m.nodeTable.allocate(f->v, f->f, f->t)); },
       "multiple times"},
      {[](Manager& m, Edge) { ++m.nodeTable.num; }, "by lists) differs from num"},
  };
  for (const auto& [damage, message] : damages) {
    // Every damage gets a fresh manager, or an earlier one could cause the complaint.
    const TestManager manager(5, true, 3);
    Kuldo_Edge f = Kuldo_Managed_Eval2(manager, "a & b & c");
    damage(kuldo::resolve(manager), f);
    // The outer capture takes up what the report writes as ordinary output; only the complaints
    // are compared.
    outputOf([&, wanted = message] { EXPECT_THAT(inconsistencyOf(manager), HasSubstr(wanted)); });
  }
}

// For a & c the four nodes are those of a and c and two terminals. The level is 3 because the
// terminal counts, and the density is 1 / 4.
TEST(Report, DescribesAFunctionAndTheManager) {
  const TestManager manager(1, false, 3);
  Kuldo_Edge f = Kuldo_Managed_Eval2(manager, "a & c");
  EXPECT_EQ(outputOf([&] { KuldoFunctionReport(manager, f); }),
            "REPORT ON FUNCTION\n"
            "Function represented by ROBDD depends on 2 variables.\n"
            "ROBDD for function has 4 nodes (including terminals).\n"
            "ROBDD for function has 4 plain nodes (including terminals).\n"
            "ROBDD for function has 1 one-paths.\n"
            "ROBDD for function has 1 minterms/combinations.\n"
            "ROBDD for function has density = 2.50e-01.\n"
            "ROBDD for function has max level = 3.\n"
            "FUNCTION: counted number of nodes: 3, expiry value of top node: 2/2\n"
            "FUNCTION: minvar: a (id=1, order=1), maxvar: c (id=3, order=3)\n");
  EXPECT_EQ(outputOf([&] { KuldoFunctionReport(manager, nullptr); }),
            "REPORT ON FUNCTION\nFUNCTION IS NULL\n");
  // Addresses differ from run to run, so the expected line is made from the edges themselves.
  const std::string line = formatted(R"(%p:"a",*%p:"1",%p:"c")", f, manager.zero(), manager.variable(3));
  EXPECT_EQ(outputOf([&] { KuldoDebugNode(manager, f); }), line + ">@2\n");
  EXPECT_EQ(outputOf([&] { KuldoDebugEdge(manager, f); }), line + ",@2\n");

  // Variable a has its own node and the one on top of f. With the nodes of b and c and the
  // terminal that makes the five live nodes expected below.
  EXPECT_EQ(Kuldo_Managed_NodeTableNumVar(manager, 1), 2U);
  const std::string info = outputOf([&] { Kuldo_Managed_PrintInfo(manager, nullptr); });
  EXPECT_THAT(info, StartsWith("**** System parameters ****\nBDD TYPE: ROBDD\nUINTPTRSIZE = 64 bits\n"));
  EXPECT_THAT(info, HasSubstr("Number of live BDD nodes: 5\n"));
  EXPECT_THAT(info, HasSubstr("Used buckets in Node table: 1 (0.00%)\nMax bucket's size in Node table: 1\n"));
  EXPECT_THAT(info, HasSubstr("Replace cache hits: 0 (0.00% of all calls)\n**** END OF STATS ****\n"));
}

}  // namespace
}  // namespace zel::test
