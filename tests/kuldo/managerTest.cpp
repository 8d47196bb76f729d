// Managers, variables, formulae, ages and collections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "capture.h"
#include "kuldoManager.h"
#include "kuldoSizes.h"
#include "truthTable.h"

namespace zel::test {
namespace {

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;

unsigned nodesIn(const TestManager& m) { return kuldo::resolve(m).nodeTable.num; }

// The order matters: a cleaning makes functions obsolete that nothing holds, and the collection
// then frees their nodes. A collection alone would leave fresh ones in place.
void cleanAndCollect(const TestManager& m) {
  Kuldo_Managed_Clean(m);
  Kuldo_Managed_GC(m, 0, 0, FALSE, TRUE);
}

// Null stands for a name that is not found, so tests can compare the result with an expected edge
// or with null directly.
Kuldo_Edge formula(const TestManager& m, const char* name) {
  unsigned index = 0;
  Kuldo_Edge f = nullptr;
  Kuldo_Managed_FindFormula(m, name, &index, &f);
  return f;
}

// Reads until an index has no formula. An entry that is marked as deleted still has one, so it is
// listed under its replacement name until a purge removes it.
std::vector<std::string> formulaNames(const TestManager& m) {
  std::vector<std::string> names;
  for (unsigned i = 0; Kuldo_Managed_GetIthFormula(m, i); ++i) {
    names.emplace_back(view(Kuldo_Managed_GetIthFormulaName(m, i)));
  }
  return names;
}

// Joins the names from the lowest variable onwards, which is the one at the top of the diagrams.
std::string orderOf(const TestManager& m) {
  std::string names;
  for (auto v = Kuldo_Managed_GetLowestVariable(m); v != 0; v = Kuldo_Managed_GetNextVariable(m, v)) {
    names += Kuldo_Managed_GetVariableName(m, v);
  }
  return names;
}

TEST(Manager, DefaultManagerComesAndGoes) {
  Kuldo_InitMNG(nullptr, 4);
  EXPECT_STREQ(Kuldo_Managed_GetManagerName(nullptr), "ZBDD WITH COMPLEMENTED EDGES");
  Kuldo_Managed_SetManagerParameters(nullptr, 0, -1, 2.5, 0, 0, 0, 0, 0);
  EXPECT_EQ(kuldo::resolve(nullptr).nodeTable.gcrF, 0.99f);
  EXPECT_EQ(kuldo::resolve(nullptr).nodeTable.gcrX, 2.5f);
  Kuldo_ExitMNG(nullptr);
  EXPECT_EQ(kuldoAnonymousManager, nullptr);
  // The manager is gone by now, and a second exit must be harmless.
  Kuldo_ExitMNG(nullptr);
}

TEST(ManagerDeathTest, FatalCallsEndTheProcess) {
  EXPECT_EXIT(TestManager(7), ExitedWithCode(1), "Kuldo_InitMNG: ROFDD is not supported, yet!");
  EXPECT_EXIT(TestManager(13), ExitedWithCode(1), "Kuldo_InitMNG: Unsupported BDD type!");
  const TestManager full(2, false, 4095);
  EXPECT_EXIT(Kuldo_Managed_AddVariableByName(full, "more"), ExitedWithCode(1),
              "Size exceeded!\nCurrently, there exist 4096 variables.");
}

// The lambda runs in the child process of the death test, so the lowered limits and the changed
// user do not reach the other tests. Root could raise the hard limit, hence the setuid. The soft
// limit starts at 4 MiB and must end at the hard limit of 8 MiB; status 2 means that the setting
// up failed, 3 that the soft limit is a different one.
TEST(ManagerDeathTest, AFiniteHardStackLimitIsNoFailure) {
  const auto initWithoutPrivilege = [] {
    rlimit limit{1 << 22, 1 << 23};
    if (setrlimit(RLIMIT_STACK, &limit) != 0 || (geteuid() == 0 && setuid(65534) != 0)) _exit(2);
    const TestManager m(2);
    getrlimit(RLIMIT_STACK, &limit);
    _exit(limit.rlim_cur == 1 << 23 ? 0 : 3);
  };
  EXPECT_EXIT(initWithoutPrivilege(), ExitedWithCode(0), "");
}

TEST(Variables, ArePlacedAndNamed) {
  const TestManager m(2, false, 3);
  Kuldo_Edge before = m.build(tableOfVariable(1) ^ tableOfVariable(3));
  Kuldo_Managed_AddVariableByName(m, "3");
  Kuldo_Managed_AddVariableBelow(m, 1);
  Kuldo_Managed_AddVariableAbove(m, 1);
  // The new variables have the numbers 4, 5 and 6, and the order is 6 1 5 2 3 4. One that is added
  // without a name gets a free number as its name: 1 is a formula and 3 is taken, so variable 5 is
  // called 2 and variable 6 is called 4.
  EXPECT_EQ(orderOf(m), "4a2bc3");
  EXPECT_EQ(Kuldo_Managed_Xor(m, m.variable(1), m.variable(3)), before);
  EXPECT_EQ(Kuldo_Managed_GetIthVariable(m, 3), 5);
  EXPECT_EQ(Kuldo_Managed_GetPrevVariable(m, 6), 4096);
  EXPECT_TRUE(Kuldo_Managed_IsSmaller(m, 5, 2) && Kuldo_Managed_IsSmaller(m, 4, 0) &&
              Kuldo_Managed_IsSmaller(m, 4, 9));
  EXPECT_TRUE(Kuldo_Managed_IsLowest(m, 6) && Kuldo_Managed_IsHighest(m, 4));
  EXPECT_EQ(Kuldo_Managed_AddVariableByName(m, "1"), 0);

  // While two variables are called b, the name leads to variable 2. Once that one is renamed, it
  // leads to variable 3.
  Kuldo_Managed_ChangeVariableName(m, 3, "b");
  EXPECT_EQ(Kuldo_Managed_GetVariable(m, "b"), 2);
  EXPECT_EQ(Kuldo_Managed_GetVariable(m, "c"), 0);
  Kuldo_Managed_ChangeVariableName(m, 2, "x");
  EXPECT_EQ(Kuldo_Managed_GetVariable(m, "b"), 3);
}

TEST(Variables, AreFreeInOlderFormulaeWhileElementsAreAbsent) {
  for (int type = 3; type <= 5; ++type) {
    SCOPED_TRACE(type);
    const TestManager m(type, true, 4);
    const TruthTable table = tableOfVariable(1) ^ (tableOfVariable(2) & tableOfVariable(4));
    Kuldo_Managed_AddFormula(m, "F", m.build(table), 0);
    Kuldo_Managed_AddVariableByName(m, "e");
    Kuldo_Managed_Clean(m);
    Kuldo_Managed_AddElementByName(m, "f");
    Kuldo_Managed_Clean(m);
    EXPECT_EQ(orderOf(m), "fedcba");
    // F does not depend on e, which came as a variable. The element f is different: in types 3 and
    // 4 F keeps just the combinations without it, while type 5 leaves F free in f as well.
    EXPECT_EQ(formula(m, "F"), m.build(type == 5 ? table : table & ~tableOfVariable(6)));
    EXPECT_EQ(formula(m, "1"), m.build(~TruthTable{0}));
    for (Kuldo_Variable v = 1; v <= kTableVariables; ++v) {
      EXPECT_EQ(m.variable(v), m.build(tableOfVariable(v)));
      // The expected table has a single bit, so an element edge stands for one combination, where
      // a variable edge stands for half of the table.
      EXPECT_EQ(Kuldo_Managed_GetElementEdge(m, v), m.build(TruthTable{1} << bitOf(v)));
    }
  }
}

// A new variable's own node takes the last free record, and no collection may run before the rest is made.
TEST(Variables, AreMadeWholeBeforeAnyCollection) {
  for (int type = 3; type <= 5; ++type) {
    SCOPED_TRACE(type);
    const TestManager m(type, kuldo::kTinyBlockSizes, 2);
    const kuldo::KuldoNodeTable& nodes = kuldo::resolve(m).nodeTable;
    // A ZBDD has no combination with a variable that does not exist yet; the tagged type leaves it free.
    const TruthTable existing = type == 5 ? ~TruthTable{0} : 0xF;
    const TruthTable table = (tableOfVariable(1) ^ tableOfVariable(2)) & existing;
    Kuldo_Managed_AddFormula(m, "F", m.build(table), 0);
    std::mt19937_64 random(type);
    // Nothing holds these forty functions, so after the cleaning a collection at the wrong moment
    // would find records to take.
    for (int made = 0; made < 40; ++made) m.build(randomTable(random) & existing);
    Kuldo_Managed_Clean(m);
    // Every turn puts a node on top of the last one, so it cannot be shared and takes a record.
    // The loop ends when exactly one generated record is free.
    for (Kuldo_Edge chain = m.zero(); nodes.generated - nodes.num != 1;) {
      chain = Kuldo_Managed_TaggedFoaNode(m, 2, chain, Kuldo_Managed_GetTerminal(m), 0, TRUE);
    }

    Kuldo_Managed_AddVariableByName(m, "c");
    const TruthTable now = type == 5 ? existing : 0xFF;
    // In types 3 and 4 F is 0x6 over two variables and must become 0x66 over three, the same
    // whether c is true or false.
    EXPECT_EQ(formula(m, "F"), m.build(cofactor(table, 3, false) & now));
    for (Kuldo_Variable v = 1; v <= 3; ++v) {
      EXPECT_EQ(m.variable(v), m.build(tableOfVariable(v) & now));
      EXPECT_EQ(Kuldo_Managed_GetElementEdge(m, v), m.build(TruthTable{1} << bitOf(v)));
    }
  }
}

// Each variable added on top of a ZBDD makes every older variable edge anew, and no collection may run
// meanwhile, so the table has to grow without one. Every node must still be found where it now belongs.
TEST(Variables, ManyAddedWithoutCollectionKeepTheChainsShort) {
  for (int type = 3; type <= 4; ++type) {
    SCOPED_TRACE(type);
    const TestManager m(type, kuldo::kTinyBlockSizes, 0);
    for (int v = 1; v <= 200; ++v) Kuldo_Managed_AddVariableByName(m, ("v" + std::to_string(v)).c_str());
    EXPECT_GT(Kuldo_Managed_NodeTableResizeNumber(m), 0U);
    EXPECT_LE(Kuldo_Managed_ListMaxLength(m), 16U);

    const unsigned nodes = Kuldo_Managed_NodeTableNum(m);
    std::vector<Kuldo_Edge> pending;
    for (Kuldo_Variable v = 1; v <= 200; ++v) pending.push_back(m.variable(v));
    std::set<Kuldo_Edge> seen;
    while (!pending.empty()) {
      // Without the complement mark, both forms of an edge count as one node and the terminal is
      // recognised in either.
      const Kuldo_Edge f = kuldo::Edge(pending.back()).regular().handle();
      pending.pop_back();
      if (f == Kuldo_Managed_GetTerminal(m) || !seen.insert(f).second) continue;
      const Kuldo_Edge low = Kuldo_GetElse(f);
      const Kuldo_Edge high = Kuldo_GetThen(f);
      // Asking for a node with the same variable and halves must find f itself. One that stood in
      // the wrong chain would be made a second time, and the count after the loop would show that
      // too.
      ASSERT_EQ(Kuldo_Managed_TaggedFoaNode(m, Kuldo_GetTopVariable(f), low, high, 0, FALSE), f);
      pending.push_back(low);
      pending.push_back(high);
    }
    EXPECT_EQ(Kuldo_Managed_NodeTableNum(m), nodes);
  }
}

TEST(Formulae, StandInOrderAndShareTheirNamesWithVariables) {
  const TestManager m(2);
  Kuldo_Edge f = m.build(0x1234);
  EXPECT_EQ(Kuldo_Managed_AddFormula(m, nullptr, f, 0), 0U);
  EXPECT_EQ(Kuldo_Managed_AddFormula(m, nullptr, m.variable(1), 0), 0U);
  // The first y expires at once and leaves no trace, so the second also gets index 2. That one is
  // marked as deleted when the third arrives at 3, and $x then goes in before both.
  EXPECT_EQ(Kuldo_Managed_AddFormula(m, "y", f, -1), 2U);
  EXPECT_EQ(Kuldo_Managed_AddFormula(m, "y", f, 0), 2U);
  EXPECT_EQ(Kuldo_Managed_AddFormula(m, "y", f, 0), 3U);
  EXPECT_EQ(Kuldo_Managed_AddFormula(m, "$x", f, 0), 2U);
  EXPECT_THAT(formulaNames(m), ElementsAre("0", "1", "$x", "KULDO_DELETED_FORMULA", "y", ""));
  // The constant 1 cannot be deleted, and the six entries have the indices 0 to 5, so 6 is past
  // the end.
  EXPECT_FALSE(Kuldo_Managed_DeleteFormula(m, "1") || Kuldo_Managed_DeleteIthFormula(m, 6));
  EXPECT_TRUE(Kuldo_Managed_DeleteFormula(m, "$x"));
  Kuldo_Managed_Purge(m);
  EXPECT_THAT(formulaNames(m), ElementsAre("0", "1", "y"));

  EXPECT_THAT(outputOf([&] { EXPECT_EQ(Kuldo_Managed_AddFormula(m, "1", f, 0), 1U); }),
              HasSubstr("formula 1 not added"));
  EXPECT_THAT(outputOf([&] { Kuldo_Managed_AddVariableByName(m, "y"); }),
              HasSubstr("y has the same name as an existing formula"));
  // From here on the name y leads to the edge of the new variable, the seventh, and no longer to
  // the formula.
  EXPECT_EQ(formula(m, "y"), m.variable(7));

  // A name's live entry stands after all its deleted ones, whatever came between.
  Kuldo_Edge g = m.build(0x4321), h = m.build(0x5555);
  Kuldo_Managed_AddFormula(m, "p", f, 0);
  Kuldo_Managed_AddFormula(m, "p", g, 0);
  Kuldo_Managed_DeleteFormula(m, "p");
  Kuldo_Managed_AddFormula(m, "p", h, 0);
  Kuldo_Managed_AddFormula(m, "q", f, 0);
  Kuldo_Managed_AddFormula(m, "q", g, 0);
  EXPECT_EQ(formula(m, "p"), h);
  EXPECT_EQ(formula(m, "q"), g);
}

TEST(Formulae, AnExpiredOneThatIsFoundLivesOn) {
  const TestManager m(2);
  Kuldo_Managed_AddFormula(m, "x", m.build(0x1234'5678), -1);
  Kuldo_Managed_Clean(m);
  // The lookup gives the obsolete function a new life, but not its entry. The collection therefore
  // drops the name and must keep the nodes.
  Kuldo_Edge found = formula(m, "x");
  EXPECT_TRUE(Kuldo_Managed_IsOK(m, found));
  Kuldo_Managed_GC(m, 0, 0, FALSE, TRUE);
  EXPECT_EQ(formula(m, "x"), nullptr);
  EXPECT_EQ(m.tableOf(found), 0x1234'5678U);
}

// Formulae of every lifetime come and go at random, next to a map that says which must be there.
TEST(Formulae, KeepTheirFunctionsAsLongAsPromised) {
  for (int type = 1; type <= 5; ++type) {
    const TestManager m(type, true);
    const unsigned nodesAtStart = nodesIn(m);
    struct Promise {
      TruthTable table;
      // The number of cleanings that the entry still outlives; at 0 the next cleaning or purge
      // removes it.
      int cleaningsLeft;
    };
    std::map<std::string, Promise> promised;
    std::mt19937_64 random(type);
    const std::vector<std::string> names{"$x", "0x7f", "A", "B", "k", "l", "z"};
    for (int step = 0; step < 1500; ++step) {
      const std::string& name = names[random() % names.size()];
      const auto action = random() % 10;
      if (action < 5) {
        // The count runs from -1 to 3. Here 0 means no limit, modelled by a number that 1500 steps
        // cannot use up, and -1 means that the next cleaning ends it. A count of 2 outlives two
        // cleanings and goes at the third.
        const int count = static_cast<int>(random() % 5) - 1;
        promised[name] = {randomTable(random), count == 0 ? 1 << 30 : std::max(count, 0)};
        Kuldo_Managed_AddFormula(m, name.c_str(), m.build(promised[name].table), count);
      } else if (action < 7) {
        ASSERT_EQ(Kuldo_Managed_DeleteFormula(m, name.c_str()),
                  static_cast<Kuldo_Boolean>(promised.erase(name)));
      } else {
        const bool purge = action == 9;
        purge ? Kuldo_Managed_Purge(m) : Kuldo_Managed_Clean(m);
        // Expired entries go before the others are counted down, or a count of 1 would not outlive
        // its first cleaning. A purge removes them as well but takes nothing from the remaining
        // lifetimes.
        std::erase_if(promised, [](const auto& entry) { return entry.second.cleaningsLeft == 0; });
        for (auto& entry : promised) entry.second.cleaningsLeft -= !purge;
      }
      // Building the promised table again gives the same edge if the function is intact, so
      // comparing edges compares functions.
      ASSERT_EQ(formula(m, name.c_str()), promised.contains(name) ? m.build(promised[name].table) : nullptr)
          << "seed " << type << ", step " << step;
    }
    for (const std::string& name : names) Kuldo_Managed_DeleteFormula(m, name.c_str());
    Kuldo_Managed_Purge(m);
    EXPECT_LE(nodesIn(m), nodesAtStart);
  }
}

TEST(Collection, FreesWhatIsObsoleteAndTellsTheCaches) {
  // Static, because a lambda that is passed as a plain function pointer cannot capture; it is
  // therefore reset for each run of the test.
  static int notifications;
  notifications = 0;
  const TestManager m(2);
  Kuldo_Managed_AddCache(m, [](Kuldo_Manager) { ++notifications; });
  const unsigned nodesAtStart = nodesIn(m);
  Kuldo_Edge kept = m.build(0x0123'4567'89AB'CDEF);
  const unsigned nodesWithKept = nodesIn(m);
  Kuldo_Managed_AddFormula(m, "expiring", kept, -1);
  Kuldo_Edge dropped = m.build(0x8421'1248'1111'7777);

  // No cleaning has come before, so nothing is obsolete yet and the caches are not told.
  Kuldo_Managed_GC(m, 0, 0, FALSE, TRUE);
  Kuldo_Managed_Clean(m);
  EXPECT_FALSE(Kuldo_Managed_IsOK(m, dropped));
  // This lookup also renews the kept function, which the collections below rely on.
  EXPECT_TRUE(Kuldo_Managed_IsOK(m, formula(m, "expiring")));
  Kuldo_Managed_GC(m, 0, 0, FALSE, FALSE);
  EXPECT_EQ(notifications, 0);

  // Only the nodes of c, and the obsolete ones above that lead to them.
  const unsigned nodesWithBoth = nodesIn(m);
  Kuldo_Managed_GC(m, 4, 3, FALSE, TRUE);
  EXPECT_TRUE(nodesIn(m) < nodesWithBoth && nodesIn(m) > nodesWithKept);
  Kuldo_Managed_GC(m, 0, 0, FALSE, TRUE);
  EXPECT_EQ(nodesIn(m), nodesWithKept);
  EXPECT_EQ(m.tableOf(kept), 0x0123'4567'89AB'CDEFU);
  // Of the four collections so far, the partial one and the full one after it freed nodes, and
  // those two are what the cache heard of.
  EXPECT_EQ(notifications, 2);
  cleanAndCollect(m);
  EXPECT_EQ(nodesIn(m), nodesAtStart);
}

TEST(Collection, CompactingTheAgeKeepsEveryLifetime) {
  const TestManager m(2);
  // The age starts just below its largest value and the cleaning brings it closer still. One more
  // cleaning fits for the short formula, but three do not for the long one, so adding that
  // compacts the age.
  kuldo::resolve(m).kuldoSystemAge = std::numeric_limits<kuldo::Expiry>::max() - 2;
  Kuldo_Edge old = m.build(0xF00F'1234);
  Kuldo_Managed_Clean(m);
  Kuldo_Edge fresh = m.build(0x7777'0001);
  Kuldo_Managed_AddFormula(m, "short", m.build(0xABCD), 1);
  EXPECT_EQ(outputOf([&] { Kuldo_Managed_AddFormula(m, "long", m.build(0x5551), 3); }),
            "NOTE FROM KULDO: KuldoCompactSystemAge\n");
  EXPECT_TRUE(Kuldo_Managed_IsOK(m, fresh) && !Kuldo_Managed_IsOK(m, old));
  for (int cleanings = 1; cleanings <= 4; ++cleanings) {
    cleanAndCollect(m);
    // A formula that has expired is found as null, for which the table is 0.
    EXPECT_EQ(m.tableOf(formula(m, "short")), cleanings <= 1 ? 0xABCDU : 0);
    EXPECT_EQ(m.tableOf(formula(m, "long")), cleanings <= 3 ? 0x5551U : 0);
  }
}

TEST(Selection, OldMarksStayGoneWhenTheValueWraps) {
  const TestManager m(2);
  Kuldo_Edge f = m.build(0x1234);
  Kuldo_Managed_SelectFunction(m, f);
  EXPECT_TRUE(Kuldo_Managed_IsSelected(m, Kuldo_GetThen(f)));
  EXPECT_FALSE(Kuldo_Managed_IsSelected(m, m.variable(1)));
  // These 65536 rounds bring a 16-bit value back to the one that f was marked with, and the old
  // mark must not count again then.
  for (int round = 0; round < 0x10000; ++round) {
    Kuldo_Managed_DeselectAll(m);
    ASSERT_FALSE(Kuldo_Managed_IsSelected(m, f));
  }
}

TEST(Counting, ComplementedEdgesAndDensities) {
  const TestManager m(2);
  Kuldo_Edge notA = Kuldo_Managed_Not(m, m.variable(1));
  EXPECT_EQ(Kuldo_Managed_CountNodes(m, notA), 2U);
  EXPECT_EQ(Kuldo_Managed_CountNodesPlain(m, notA), 3U);
  // One is the edge to the node itself, the other lies inside, as both halves share one terminal.
  EXPECT_EQ(Kuldo_Managed_CountComplementedEdges(m, notA), 2U);
  EXPECT_EQ(Kuldo_Managed_DensityOfBDD(m, notA, 0), 0.5);
  // Over four variables the function has 8 minterms, and 8 divided by 2 nodes is 4.
  EXPECT_EQ(Kuldo_Managed_DensityOfBDD(m, notA, 4), 4);

  const TestManager sets(3);
  // A ZBDD needs a node even for a variable that is free, so the constant takes six nodes and the
  // terminal. The edge of variable 1 needs the other terminal too, which makes 8.
  EXPECT_EQ(Kuldo_Managed_CountNodes(sets, sets.one()), 7U);
  EXPECT_EQ(Kuldo_Managed_CountNodes(sets, sets.variable(1)), 8U);
}

}  // namespace
}  // namespace zel::test
