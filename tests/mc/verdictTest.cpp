// Verdicts and result sets, held against the explicit evaluator.
#include <map>
#include <thread>

#include "bddHold.h"
#include "checking.h"
#include "formula.h"
#include "kuldoManager.h"
#include "mcItem.h"

namespace zel::test {
namespace {

using testing::HasSubstr;

// Any state may be the initial one, which leaves some states unreachable and some initial states without a
// move.
Lts randomSystem(std::mt19937& random) {
  // The changes are made in this order because later ones override earlier ones. The second puts
  // the initial state on a fresh number that no move touches: with 5 states, the initial one
  // becomes 5 and the count 6. The last removes all moves.
  Lts lts = randomLts(random, {.maxStates = 7});
  if (random() % 3 == 0) lts.initial = static_cast<int>(random() % lts.states);
  if (random() % 12 == 0) lts.initial = lts.states++;
  if (random() % 20 == 0) lts.moves.clear();
  return lts;
}

// Nothing is promised for a state that is neither initial nor touched by a move.
std::set<int> withinStateSpace(const Lts& lts, std::set<int> states) {
  // For example, with initial state 0 and the single move 1 to 2, a state 3 is dropped from the
  // set. Both sides of a comparison go through this filter, so differences in such states do not
  // count.
  std::set<int> space{lts.initial};
  for (const Move& move : lts.moves) space.insert({move.source, move.target});
  std::erase_if(states, [&](int state) { return !space.contains(state); });
  return states;
}

void checkRandomFormulae(Lifetime lifetime, unsigned systems) {
  for (unsigned seed = 0; seed < systems; ++seed) {
    std::mt19937 random(seed);
    const Checker checker(lifetime);
    const Lts lts = randomSystem(random);
    SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << lts);
    // Encoding may number the states differently. Verdicts are therefore compared with the
    // original system, but sets of states with the one read back from the encoded model.
    outputOf([&] { encodeProcess("P", "S", lts); });
    const auto model = pa::Model::ofProcess(Pa_FindProcess("P"));
    const ExplicitModel states = readModel(model);
    for (int round = 0; round < 24; ++round) {
      const FormulaPtr formula =
          randomFormula(random, {.depth = 1 + round % 4, .labels = {"a?", "a!", "b?", "b!", "z?"}});
      // The printed line, the flag McResult and the set McResultSet are compared separately, as
      // the first two speak only of the initial state.
      ASSERT_EQ(checked(kProcess, "P", formula->text + ";"), verdictLine(lts, *formula));
      ASSERT_EQ(McResult != 0, holds(lts, *formula));
      // Cleaning comes before McResultSet is read, so the result set has to survive it.
      Bdd_Clean();
      ASSERT_EQ(withinStateSpace(states.lts, states.statesIn(model, McResultSet)),
                withinStateSpace(states.lts, satisfying(states.lts, *formula)))
          << formula->text;
    }
  }
}

TEST(Verdicts, AgreeWithTheExplicitEvaluator) { checkRandomFormulae(Lifetime::normal, 200); }

TEST(Verdicts, SurviveACollectionAtEveryCleaning) { checkRandomFormulae(Lifetime::stressed, 100); }

TEST(Verdicts, LeaveNoDiagramsBehind) {
  std::mt19937 random(3);
  const Checker checker(Lifetime::stressed);
  defineProcess("P", "S", randomLts(random, {.maxStates = 40}));
  // Checking "true;" first replaces the result of the previous formula with a fixed small one.
  // Otherwise the nodes of that result would be counted, and the numbers before and after could
  // not be compared.
  const auto liveNodes = [] {
    checked(kProcess, "P", "true;");
    Bdd_Clean();
    return kuldo::resolve(nullptr).nodeTable.num;
  };
  const unsigned before = liveNodes();
  for (int i = 0; i < 100; ++i) {
    const std::string text = randomFormula(random)->text;
    // The second half breaks off after AND, when its left operand has already been built, so the
    // error path has to release diagrams as well. Every other round also builds a diagnostic.
    checked(kProcess, "P", text + "; " + text + " AND;", i % 2 ? MC_DIAGNOSTIC : MC_SIMPLE);
  }
  EXPECT_EQ(liveNodes(), before);
}

TEST(Verdicts, AnInitialStateWithoutMovesIsADeadlock) {
  const Checker checker;
  // State 0 is initial but the only move leads from 1 to 2. AAX {false} holds as there is no move
  // to break it, while AX{true} true fails because it demands one.
  outputOf([] { encodeProcess("P", "S", {3, 0, {{1, "a!", 2}}}); });
  EXPECT_EQ(checked(kProcess, "P", "AG true; EG true; AAX {false}; AX{true} true;"),
            "AG true ==> TRUE\nEG true ==> TRUE\nAAX {false} ==> TRUE\nAX{true} true ==> FALSE\n");
  const auto model = pa::Model::ofProcess(Pa_FindProcess("P"));
  // The exported function sees only the relation, in which the initial state does not occur, so
  // its set lacks that state although the formula's verdict is TRUE.
  EXPECT_FALSE(intersects(Mc_CheckAG(model.relation(), bdd_termTrue), model.initial()));
}

// The operands of the exported operations, with the texts that they stand for.
struct Sets {
  Held a1, s1, a2, s2;
};
// Describes the same four operands as Sets, under the same names. Defined once, the macros stay
// available to later checks.
constexpr const char* kMacros =
    "#define a1 NOT b!\n#define s1 (EEX {a? OR TAU})\n#define a2 (b! OR b?)\n#define s2 (AAX {NOT a!})\n";

Sets setsOf(const pa::Model& model) {
  const int b = Pa_FindSortAction(&pa::sortAt(model.sortIndex()), "b");
  // The action sets are taken straight from the sort, and the state sets are filled in below by
  // checking their macros.
  Sets x{~pa::directedAction(model.sort(), b, pa::kOutput), {}, model.sort().table[b].p, {}};
  // Has to come first: this text defines the macros that the next check and the caller's texts
  // use. Each result is copied before another check replaces McResultSet.
  checked(kProcess, "P", std::string(kMacros) + "$s1;");
  x.s1 = McResultSet;
  checked(kProcess, "P", "$s2;");
  x.s2 = McResultSet;
  return x;
}

TEST(ExportedCheckers, GiveTheSetsOfTheirOperators) {
  for (unsigned seed = 0; seed < 25; ++seed) {
    std::mt19937 random(seed);
    const Checker checker(Lifetime::stressed);
    const auto model = pa::Model::ofProcess(encodeProcess("P", "S", randomLts(random, {.maxStates = 8})));
    const Sets sets = setsOf(model);
    const Bdd_Edge D = model.relation();
    const Bdd_Edge none = bdd_termNull;
    Bdd_Edge first, second;
    // Each text is checked by the reader and must give the same set as the direct call. EEW and
    // AAU also return two partial results through pointers, and two cases use the comma operator
    // to test one of these: first is the U part of EEW, second the AAF part of AAU. The brackets
    // around the EE text keep its key apart from the one for Mc_CheckEEU, since a map holds a key
    // once.
    const std::map<std::string, std::function<Bdd_Edge(const Sets&)>> cases{
        {"EE[{$a1} $s1 U {$a2} $s2]", [&](auto& x) { return Mc_CheckEEU(D, x.a1, x.s1, x.a2, x.s2); }},
        {"AA[{$a1} $s1 W {$a2} $s2]", [&](auto& x) { return Mc_CheckAAW(D, x.a1, x.s1, x.a2, x.s2); }},
        {"EE[{$a1} $s1 W {$a2} $s2]",
         [&](auto& x) { return Mc_CheckEEW(D, x.a1, x.s1, x.a2, x.s2, &first, &second); }},
        {"AA[{$a1} $s1 U {$a2} $s2]",
         [&](auto& x) { return Mc_CheckAAU(D, x.a1, x.s1, x.a2, x.s2, &first, &second); }},
        {"(EE[{$a1} $s1 U {$a2} $s2])",
         [&](auto& x) { return Mc_CheckEEW(D, x.a1, x.s1, x.a2, x.s2, &first, &second), first; }},
        {"(AAF {$a2} $s2)",
         [&](auto& x) { return Mc_CheckAAU(D, x.a1, x.s1, x.a2, x.s2, &first, &second), second; }},
        {"EEX {$a1} $s1", [&](auto& x) { return Mc_CheckEEX(D, x.a1, x.s1); }},
        {"AAX {$a1} $s1", [&](auto& x) { return Mc_CheckAAX(D, x.a1, x.s1); }},
        {"EEF {$a1} $s1", [&](auto& x) { return Mc_CheckEEF(D, x.a1, x.s1); }},
        {"AAF {$a1} $s1", [&](auto& x) { return Mc_CheckAAF(D, x.a1, x.s1); }},
        {"EEG {$a1} $s1", [&](auto& x) { return Mc_CheckEEG(D, x.a1, x.s1); }},
        {"AAG {$a1} $s1", [&](auto& x) { return Mc_CheckAAG(D, x.a1, x.s1); }},
        {"E[$s1 {$a1}U{$a2} $s2]", [&](auto& x) { return Mc_CheckEU(D, x.s1, x.a1, x.a2, x.s2); }},
        {"A[$s1 {$a1}U $s2]", [&](auto& x) { return Mc_CheckAU(D, x.s1, x.a1, none, x.s2); }},
        {"EX{$a1} $s1", [&](auto& x) { return Mc_CheckEX(D, x.a1, x.s1); }},
        {"AX{$a1} $s1", [&](auto& x) { return Mc_CheckAX(D, x.a1, x.s1); }},
        {"$s1 <$a2> $s2", [&](auto& x) { return Mc_CheckHME(D, x.s1, x.a2, x.s2); }},
        {"[EPSILON] $s1", [&](auto& x) { return Mc_CheckHMA(D, none, x.s1); }},
        {"EF $s1", [&](auto& x) { return Mc_CheckEF(D, x.s1); }},
        {"AF $s1", [&](auto& x) { return Mc_CheckAF(D, x.s1); }},
        {"EG $s1", [&](auto& x) { return Mc_CheckEG(D, x.s1); }},
        {"AG $s1", [&](auto& x) { return Mc_CheckAG(D, x.s1); }},
    };
    for (const auto& [text, call] : cases) {
      checked(kProcess, "P", text + ";");
      // The sets are compared as a whole, so a difference in a state other than the initial one is
      // noticed too.
      EXPECT_TRUE(call(sets) == McResultSet) << "seed " << seed << ": " << text;
    }
  }
}

TEST(ExportedCheckers, NeedACheckInThePresentManagerBeforeTheyKnowTau) {
  {
    // This checker is gone at the end of the block. What its check learned about TAU must not be
    // used with the next one.
    const Checker earlier;
    defineProcess("P", "S", kTwoSteps);
    checked(kProcess, "P", "true;");
  }
  const Checker checker;
  EXPECT_THAT(outputOf([] { EXPECT_TRUE(isNull(Mc_CheckEX(bdd_termTrue, bdd_termTrue, bdd_termTrue))); }),
              HasSubstr("Error: Mc_CheckEX"));
  // With an empty relation the answer does not depend on TAU: AX demands a move, so no state
  // satisfies it, and [..] holds everywhere because there is no move to break it.
  EXPECT_TRUE(isFalse(Mc_CheckAX(bdd_termFalse, bdd_termTrue, bdd_termTrue)));
  EXPECT_TRUE(isTrue(Mc_CheckHMA(bdd_termFalse, bdd_termTrue, bdd_termFalse)));
}

TEST(ModelSelection, RefusalsLeaveThePreviousResult) {
  const Checker checker;
  defineProcess("P", "S", kTwoSteps);
  const int unstarted = defineProcess("Unstarted", "S", kTwoSteps);
  // Prepares the refusals: a process without an initial state, a composition without a sort, and
  // one whose sort is defined but not encoded.
  pa::processAt(unstarted).initial = -1;
  Pa_AddNewComposition("Bare", 0, 1, 0);
  const int raw = Pa_AddNewComposition("Raw", 0, 1, 0);
  pa::compositionAt(raw).sort = defineSort("Unencoded");
  // Sets a known result of TRUE. The texts below are false;, so one that was checked in spite of
  // the refusal would change McResult.
  ASSERT_EQ(checked(kProcess, "P", "true;"), "true ==> TRUE\n");

  const struct {
    int par;
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {kProcess, "Q", "false;", "\nProces Q does not exist.\n"},
      {kComposition, "P", "false;", "\nComposition P does not exist.\n"},
      {2, "P", "false;", "  ERROR (mc init): Unknown kind of model 2\n"},
      {kProcess, "Unstarted", "false;", "  ERROR (mc init): No initial state in process Unstarted\n"},
      {kComposition, "Bare", "false;", "  ERROR (mc init): No sort in composition Bare\n"},
      {kComposition, "Raw", "false;", "  ERROR (mc init): Problem with sort Unencoded\n"},
      {kProcess, nullptr, "false;", "\nError: Mc_CheckACTLString got null string!"},
      {kProcess, "P", nullptr, "\nError: Mc_CheckACTLString got null string!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outputOf([&] { Mc_CheckACTLString(c.par, c.name, c.text, MC_SIMPLE); }), c.message);
    EXPECT_TRUE(McResult && isTrue(McResultSet)) << c.message;
  }
  // These two fail for the formula's sake, not the model's: the name is not in the table, or the
  // file cannot be opened.
  EXPECT_EQ(outputOf([] { Mc_CheckACTL(kProcess, "P", "p", MC_SIMPLE); }),
            "\nERROR: Formula p does not exist.\n");
  EXPECT_EQ(outputOf([] { Mc_CheckACTLFile(kProcess, "P", "/no/file", MC_SIMPLE); }),
            "ERROR: Cannot open file /no/file.\n");
}

TEST(ModelSelection, OnlyAPlainVerdictOutlivesAComponent) {
  // Pairs the word expected in the refusal with the action that makes component P unavailable.
  const std::pair<std::string, void (*)()> losses[] = {
      {"Deleted", [] { Pa_DeleteProcess(Pa_FindProcess("P")); }},
      {"Renamed", [] { Pa_RenameProcess("P", "Other"); }},
  };
  for (const auto& [word, lose] : losses) {
    // A new checker for each loss, as the previous round has deleted or renamed P.
    const Checker checker;
    for (const char* name : {"P", "Q"}) defineProcess(name, "S", kTwoSteps);
    Riveve_Compose("Whole", 0, "P Q", "", FALSE);
    Riveve_Compose("Lazy", 0, "P Q", "", TRUE);
    // P goes after both compositions have been set up. Whole already has its relation, which is
    // enough for a plain verdict. A diagnostic needs the components themselves, and so does Lazy,
    // which has yet to be composed.
    lose();
    const std::string refusal = "  ERROR (mc init): " + word + " process in composition ";
    EXPECT_EQ(checked(kComposition, "Whole", "EEX {b!};"), "EEX {b!} ==> FALSE\n");
    EXPECT_EQ(checked(kComposition, "Whole", "EEX {b!};", MC_TREE), refusal + "Whole\n");
    EXPECT_EQ(checked(kComposition, "Lazy", "EEX {b!};"), refusal + "Lazy\n");
  }
}

TEST(DiagnosticItems, ADeepTreeIsFreedWithoutRecursion) {
  const Checker checker;
  mc::ItemPtr root;
  for (int i = 0; i < 200'000; ++i) {
    mc::ItemPtr other;
    // In every third round the tree so far becomes the other operand, so the long path changes
    // sides. Freeing that avoids recursion along one side only would not be enough.
    if (i % 3 == 0) std::swap(root, other);
    root = mc::McAddDiagnostic(bdd_termTrue, {}, mc::Operator::kAnd, 0, 0, std::move(root), std::move(other));
  }
  // The library may have raised the limit of the main stack; that of a thread stays small.
  std::thread([&] { root.reset(); }).join();
}

}  // namespace
}  // namespace zel::test
