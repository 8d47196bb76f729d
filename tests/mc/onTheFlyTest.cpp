// Checking while composing, and the three-valued twins.
#include <array>
#include <cstring>
#include <map>

#include "bddHold.h"
#include "checking.h"
#include "formula.h"
#include "mcInevitableLog.h"
#include "mcReader.h"
#include "mcTwins.h"

namespace zel::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Composes the process with one that never moves.
Pa_Composition& composeAlone(const Lts& lts) {
  // Idle has no moves, so N can do only what P does, and tests can count steps and states from P
  // alone. The last argument, TRUE, makes N an on-the-fly composition.
  defineProcess("P", "S", lts);
  defineProcess("Idle", "S", {});
  outputOf([] { Riveve_Compose("N", 0, "P Idle", "", TRUE); });
  return pa::compositionAt(Pa_FindComposition("N"));
}

// The same random net twice: "Full" is composed and "N" is made on the fly.
void composeRandomNet(std::mt19937& random) {
  // type and listed are drawn once and used for both nets, as Full serves as the reference for N.
  // The draws come from the caller's generator, so a seed always gives the same pair.
  for (const char* name : {"P", "Q"}) defineProcess(name, "S", randomLts(random));
  const int type = static_cast<int>(random() % 6);
  const char* listed = random() % 2 ? "a" : "";
  outputOf([&] {
    Riveve_Compose("Full", type, "P Q", listed, FALSE);
    Riveve_Compose("N", type, "P Q", listed, TRUE);
  });
}

// Without a newline find() gives npos, and adding one wraps to zero, so the whole text is
// returned.
std::string afterFirstLine(const std::string& text) { return text.substr(text.find('\n') + 1); }

// What a check on the fly prints after its decision: the output of the normal pass.
std::string afterDecision(const std::string& text) {
  // The newline is part of the search text, so what is returned starts at the first verdict line.
  // If no decision is found, the result is a message that cannot equal the expected verdicts and
  // shows the output in the failure.
  for (const char* decision : {"INEVITABLY TRUE\n", "INEVITABLY FALSE\n", "UNDECIDABLE\n"}) {
    const std::size_t at = text.find(decision);
    if (at != text.npos) return text.substr(at + std::strlen(decision));
  }
  return "no decision in " + text;
}

// Gives length + 1 states in a row, joined by a! moves; the last one has no move.
Lts chain(int length) {
  Lts lts{length + 1};
  for (int i = 0; i < length; ++i) lts.moves.insert({i, "a!", i + 1});
  return lts;
}

TEST(OnTheFly, GivesTheVerdictsOfTheFullComposition) {
  // Expected verdicts come from the explicit evaluator, applied to the relation read back from
  // Full. Both nets must then match them, which separates a fault in the ordinary check from one
  // in the on-the-fly check.
  int earlyStops = 0;
  for (unsigned seed = 0; seed < 120; ++seed) {
    std::mt19937 random(seed);
    const Checker checker(seed % 3 == 0 ? Lifetime::stressed : Lifetime::normal);
    composeRandomNet(random);
    const Lts lts = readRelation(pa::Model::ofComposition(Pa_FindComposition("Full")));
    SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << lts);
    // round % 3 sets the number of formulae and round / 3 the depth: round 5 has three formulae of
    // depth up to 2. A third formula does not go into the text directly but through macro m.
    for (int round = 0; round < 9; ++round) {
      std::string text, verdicts, macro = "true";
      for (int i = 0; i <= round % 3; ++i) {
        const FormulaPtr formula = randomFormula(random, {.depth = 1 + round / 3});
        verdicts += verdictLine(lts, *formula);
        if (i < 2) {
          text += formula->text + ";";
          continue;
        }
        // Every pass must read the same formulae, also after a syntax error and a macro redefined.
        macro = formula->text;
        // m is redefined after its use, so a later pass that kept the new meaning would read false
        // instead of the formula. EX; adds a syntax error between the two.
        text += "$m; EX;\n#define m false\n";
        verdicts += "??\nERROR in ACTL formula: syntax error, unexpected ';', expecting '{'\n";
      }
      McAddMacro("m", macro.c_str());
      ASSERT_EQ(checked(kComposition, "Full", text), verdicts);
      // The check of Full may have just redefined m as false, so m has to be set again before N
      // reads the same text.
      McAddMacro("m", macro.c_str());
      const std::string output = checked(kComposition, "N", text);
      ASSERT_EQ(afterDecision(output), verdicts);
      // The decision is about the last formula with a verdict, which is also what McResult holds.
      // UNDECIDABLE is accepted, but the opposite answer is not.
      ASSERT_THAT(output, Not(HasSubstr(McResult ? "INEVITABLY FALSE" : "INEVITABLY TRUE")));
      earlyStops += output.find("partially") != output.npos;
    }
  }
  // There are 1080 checks on the fly. Unless more than 200 stop early, the agreement above says
  // little about early decisions.
  EXPECT_GT(earlyStops, 200);
}

// Steps the composition to the end and, after every step, holds what the reader's three-valued pass found
// sure in each reached state against the fully composed answer. A verdict shows this for the initial state
// only.
TEST(OnTheFly, WhatIsSureHoldsInEveryReachedStateAtEveryStep) {
  int sure = 0;
  for (unsigned seed = 0; seed < 60; ++seed) {
    std::mt19937 random(seed);
    const Checker checker(seed % 4 == 0 ? Lifetime::stressed : Lifetime::normal);
    composeRandomNet(random);
    const int n = Pa_FindComposition("N");
    for (int round = 0; round < 6; ++round) {
      const std::string text = randomFormula(random, {.depth = 1 + round % 4})->text + ";";
      SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << text);
      checked(kComposition, "Full", text);
      // The answer from Full is kept in a Held, as it is still needed after the Bdd_Clean that
      // ends each step.
      const Held truth = McResultSet;
      mc::Context context(MC_SIMPLE);
      mc::InevitableLog log;
      outputOf([&] {
        ASSERT_TRUE(context.selectModel(kComposition, "N", "test"));
        // The preparing pass reads the text once, before composing starts, and fills the log that
        // the later passes go on using.
        mc::Reader(context, mc::Pass::kInevitablePrepare, std::nullopt, &log).read(text);
        Riveve_ComposeInit(n);
      });
      // grown is tested only after the body has run, so the step that adds nothing is judged as
      // well. By then the composition is complete.
      for (bool grown = true; grown;) {
        outputOf([&] {
          grown = Riveve_ComposeStep(n, 1) > 0;
          Riveve_ComposeFinish(n);
          // The relation changes with each step, so the context has to get the new one before the
          // next pass reads the formula.
          context.setRelation(pa::compositionAt(n).transitionBDD);
          // Only the list of formulae is emptied. The items stay in the log and carry over to the
          // next pass.
          log.formulae.clear();
          mc::Reader(context, mc::Pass::kInevitable, std::nullopt, &log).read(text);
        });
        ASSERT_EQ(log.formulae.size(), 1U);
        const mc::Truth& value = log.items[log.formulae[0]].values.whole;
        const Held reached = pa::compositionAt(n).stateBDD;
        // f holds the states where the formula is surely true, fx those where it is surely false.
        // Both are cut down to the states reached so far before they are compared with the truth.
        ASSERT_TRUE(isSubset(value.f & reached, truth));
        ASSERT_FALSE(intersects(value.fx & reached, truth));
        sure += intersects(reached, value.f | value.fx);
        Bdd_Clean();
      }
    }
  }
  EXPECT_GT(sure, 500);
}

TEST(OnTheFly, StopsWhenEveryFormulaIsDecided) {
  const Checker checker;
  composeAlone(kTwoSteps);
  // The bracketed numbers count steps. EEX {a!} is sure after the first one, while b! appears only
  // in the second. With two formulae, composing goes on until both are decided, and the word
  // printed is for the last: false gives INEVITABLY FALSE although EEF {b!} is true. EG true is
  // not settled before the end.
  const std::pair<const char*, const char*> cases[] = {
      {"EEX {a!};",
       "[1][System partially composed, FINAL DEPTH = 1] ==> INEVITABLY TRUE\nEEX {a!} ==> TRUE\n"},
      {"EEF {b!}; false;",
       "[1][2][System partially composed, FINAL DEPTH = 2] ==> INEVITABLY FALSE\n"
       "EEF {b!} ==> TRUE\nfalse ==> FALSE\n"},
      {"EG true;", "[1][2][3][System fully composed, DEPTH = 3] ==> UNDECIDABLE\nEG true ==> TRUE\n"},
  };
  for (const auto& [text, output] : cases) {
    EXPECT_EQ(checked(kComposition, "N", text), std::string(" (On-the-fly) ") + output);
  }
  // The counts start from the one initial state: one new state makes 2, another makes 3.
  EXPECT_THAT(checked(kComposition, "N", "EEF {b!};", MC_PROGRESS),
              StartsWith(" (On-the-fly) [STEP 1 STATES: 2all/1new][STEP 2 STATES: 3all/1new][System"));
  // A text with nothing but a syntax error has no formula to decide.
  EXPECT_THAT(checked(kComposition, "N", "EX;"), HasSubstr("==> UNDECIDABLE"));

  Bdd_Edge saved;
  ASSERT_TRUE(Bdd_FindFormula("D_COMP_N", &saved));
  // N is the only composition here and so has index 0. Its relation must also be found under the
  // registered name.
  EXPECT_TRUE(saved == pa::compositionAt(0).transitionBDD);
  EXPECT_THAT(
      outputOf([] { Mc_CheckACTLFile(kComposition, "N", "/dev/null", MC_SIMPLE); }),
      StartsWith(" (On-the-fly) ERROR: Mc_CheckACTLFile cannot perform on-the-fly model checking.\n"));
}

TEST(OnTheFly, AnInitialStateWithoutMovesIsNotDecidedWrongly) {
  const Checker checker;
  composeAlone({});
  // With no moves at all, the initial state could look like one that has not been explored yet.
  // The decision is therefore left open, and the normal pass gives the answer.
  EXPECT_THAT(checked(kComposition, "N", "AF false;"), EndsWith("==> UNDECIDABLE\nAF false ==> FALSE\n"));
}

TEST(OnTheFly, EveryPassStartsWithTheSameMacros) {
  const Checker checker;
  composeAlone(kTwoSteps);
  checked(kComposition, "N", "#define m EEF {b!}\ntrue;");
  // m still means EEF {b!} from the check before. A check on the fly reads its text more than
  // once, so the first $m gives TRUE only if each pass starts from that meaning. The redefinition
  // takes effect within a pass and, as the next check shows, remains after the last one.
  EXPECT_EQ(afterFirstLine(checked(kComposition, "N", "$m;\n#define m NOT NOT NOT true\n$m;")),
            "EEF {b!} ==> TRUE\nNOT NOT NOT true ==> FALSE\n");
  EXPECT_EQ(afterFirstLine(checked(kComposition, "N", "$m;")), "NOT NOT NOT true ==> FALSE\n");
}

TEST(OnTheFly, ComposesFurtherOnlyForADiagnosticThatNeedsIt) {
  const Checker checker;
  Lts lts = chain(6);
  // The two loops put b! at the initial state and c! two moves further on, well before the end of
  // the chain, so these formulae can be decided with several states still unexplored.
  lts.moves.insert({{0, "b!", 0}, {2, "c!", 0}});
  const Pa_Composition& net = composeAlone(lts);
  // The flag tells whether the diagnostic has to compose to the end. A witness for EEF {c!} lies
  // wholly within the explored part: a!, a!, c!. The true cases need to know what lies beyond it.
  const std::pair<const char*, bool> cases[] = {
      {"EEF {c!};", false},
      {"AG AAX {NOT c!};", false},
      {"AAX {true};", false},
      {"AAF {c!};", true},                        // a path might end at the frontier
      {"EF ((EEX {c!}) OR AAX {false});", true},  // the frontier would satisfy the operand
      {"(EEX {b!}) OR EF AAX {false};", true},  // an operand that the verdict does not need is explained too
  };
  for (const auto& [text, further] : cases) {
    const std::string plain = checked(kComposition, "N", text);
    EXPECT_THAT(plain, HasSubstr("partially"));
    // The output with MC_TREE must begin with the whole plain output, so any further composing
    // comes after the verdict and leaves it unchanged.
    EXPECT_THAT(checked(kComposition, "N", text, MC_TREE), StartsWith(plain));
    // An empty snew means that no unexplored states are left, so the composition was carried to
    // its end.
    EXPECT_EQ(isFalse(net.snew), further) << text;
  }
}

TEST(OnTheFly, DiagnosticsJudgeTheMinimizedProcess) {
  const Checker checker;
  Pa_Composition& net = composeAlone({3, 0, {{0, "TAU", 1}, {1, "b!", 2}}});
  // Asks for both reductions. The plain check below must not carry them out; the diagnostic one
  // must, after its decision and before the verdict.
  net.weak = net.strong = TRUE;
  EXPECT_THAT(checked(kComposition, "N", "EEF {b!};"), Not(HasSubstr("Generating")));
  EXPECT_THAT(checked(kComposition, "N", "EEF {b!};", MC_DIAGNOSTIC),
              HasSubstr("INEVITABLY TRUE\nGenerating weak-equivalent process ...\n"
                        "Generating strong-equivalent process ...\n OK\nEEF {b!} ==> TRUE\nWitness: "));
  EXPECT_GE(Pa_FindProcess("N"), 0);
  EXPECT_GE(Pa_FindProcess("WEAK_N"), 0);
}

TEST(ExportedTwins, RefuseHalfAnOperand) {
  const Checker checker;
  composeAlone(kTwoSteps);
  Bdd_Edge f = bdd_termFalse;
  const Bdd_Edge all = bdd_termTrue;
  // The first operand has its true half but a null for its false half. All four result pointers
  // refer to f, so the single check below shows that none of them was written.
  EXPECT_EQ(errorsOf([&] { Mc_InevitableCheckHME(0, &f, &f, &f, &f, all, bdd_termNull, all, all, ~all); }),
            "Mc_InevitableCheckHME error!\n");
  EXPECT_TRUE(isFalse(f));
}

TEST(ExportedTwins, DecideNothingWithoutStates) {
  const Checker checker;
  // Both start as true, so finding them false at the end proves that a call has set them. The
  // first call has no composition to work on, the second one has a composition without states.
  Bdd_Edge f = bdd_termTrue;
  Bdd_Edge fx = bdd_termTrue;
  const auto call = [&] { Mc_InevitableCheckEX(0, &f, &fx, bdd_termTrue, bdd_termTrue, bdd_termFalse); };
  EXPECT_THAT(outputOf(call), testing::HasSubstr("no composition"));
  Pa_AddNewComposition("Bare", 0, 0, 0);
  call();
  EXPECT_TRUE(isFalse(f) && isFalse(fx));
}

// Steps the composition as a host would, and holds each exported twin against the formula that it stands for.
TEST(ExportedTwins, AreSoundAndDecideWhatTheReaderDecides) {
  using Slots = std::array<Bdd_Edge, 6>;
  for (unsigned seed = 0; seed < 12; ++seed) {
    std::mt19937 random(seed);
    const Checker checker;
    composeRandomNet(random);
    const int n = Pa_FindComposition("N");
    const Pa_Sort& sort = pa::sortAt(0);
    // These sets must match the macros below: a is everything but b!, and b is the action in both
    // directions. Entry 3 of the sort's table is therefore taken to be b.
    const Held a = ~pa::directedAction(sort, 3, pa::kOutput);
    const Held b = sort.table[3].p;
    const Bdd_Edge none = bdd_termNull;
    // Declared before the map because its functions capture them by reference, and so see the
    // operands that are recomputed at each step.
    mc::Truth f, g;
    const std::string macros =
        "#define a NOT b!\n#define b (b! OR b?)\n#define f (EEX {$a})\n#define g (AAX {$b})\n";
// The first two slots receive the sure-true and sure-false sets. Operators that need more get
// further pairs, which the test only hands back at the next step.
#define V2 &v[0], &v[1]
#define V4 V2, &v[2], &v[3]
#define V6 V4, &v[4], &v[5]
    const std::map<std::string, std::function<void(Slots&)>> twins{
        {"EE[{$a} $f U {$b} $g]", [&](auto& v) { Mc_InevitableCheckEEU(n, V2, a, f.f, f.fx, b, g.f, g.fx); }},
        {"AA[{$a} $f W {$b} $g]", [&](auto& v) { Mc_InevitableCheckAAW(n, V2, a, f.f, f.fx, b, g.f, g.fx); }},
        {"EE[{$a} $f W {$b} $g]", [&](auto& v) { Mc_InevitableCheckEEW(n, V6, a, f.f, f.fx, b, g.f, g.fx); }},
        {"AA[{$a} $f U {$b} $g]", [&](auto& v) { Mc_InevitableCheckAAU(n, V6, a, f.f, f.fx, b, g.f, g.fx); }},
        {"EEX {$a} $f", [&](auto& v) { Mc_InevitableCheckEEX(n, V2, a, f.f, f.fx); }},
        {"AAX {$a} $f", [&](auto& v) { Mc_InevitableCheckAAX(n, V2, a, f.f, f.fx); }},
        {"EEF {$a} $g", [&](auto& v) { Mc_InevitableCheckEEF(n, V2, a, g.f, g.fx); }},
        {"AAF {$a} $f", [&](auto& v) { Mc_InevitableCheckAAF(n, V2, a, f.f, f.fx); }},
        {"EEG {$a} $f", [&](auto& v) { Mc_InevitableCheckEEG(n, V2, a, f.f, f.fx); }},
        {"AAG {$a} $f", [&](auto& v) { Mc_InevitableCheckAAG(n, V2, a, f.f, f.fx); }},
        {"E[$f {$a}U{$b} $g]", [&](auto& v) { Mc_InevitableCheckEU(n, V4, f.f, f.fx, a, b, g.f, g.fx); }},
        {"A[$f {$a}U $g]", [&](auto& v) { Mc_InevitableCheckAU(n, V6, f.f, f.fx, a, none, g.f, g.fx); }},
        {"EX{$a} $f", [&](auto& v) { Mc_InevitableCheckEX(n, V2, a, f.f, f.fx); }},
        {"AX{$a} $f", [&](auto& v) { Mc_InevitableCheckAX(n, V2, a, f.f, f.fx); }},
        {"$f <$b> $g", [&](auto& v) { Mc_InevitableCheckHME(n, V4, f.f, f.fx, b, g.f, g.fx); }},
        {"[EPSILON] $f", [&](auto& v) { Mc_InevitableCheckHMA(n, V4, none, f.f, f.fx); }},
        {"EF $g", [&](auto& v) { Mc_InevitableCheckEF(n, V4, g.f, g.fx); }},
        {"AF $g", [&](auto& v) { Mc_InevitableCheckAF(n, V4, g.f, g.fx); }},
        {"EG $f", [&](auto& v) { Mc_InevitableCheckEG(n, V4, f.f, f.fx); }},
        {"AG $f", [&](auto& v) { Mc_InevitableCheckAG(n, V4, f.f, f.fx); }},
    };
    for (const auto& [text, twin] : twins) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << text);
      checked(kComposition, "Full", macros + text + ";");
      const Held truth = McResultSet;
      Slots v;
      // Filled once per operator and not once per step, since the twins are given their earlier
      // results again as the composition grows.
      v.fill(bdd_termFalse);
      mc::Truth kept;
      Riveve_ComposeInit(n);
      for (bool grown = true; grown;) {
        grown = Riveve_ComposeStep(n, 1) > 0;
        Riveve_ComposeFinish(n);
        Slots operands;
        operands.fill(bdd_termFalse);
        // Builds the operands with the exported twins too: EEX {$a} and AAX {$b}, as in macros f
        // and g. They are redone at each step because more becomes sure about them as states are
        // added.
        Mc_InevitableCheckEEX(n, &operands[0], &operands[1], a, bdd_termTrue, bdd_termFalse);
        Mc_InevitableCheckAAX(n, &operands[2], &operands[3], b, bdd_termTrue, bdd_termFalse);
        f = {operands[0], operands[1]};
        g = {operands[2], operands[3]};
        twin(v);
        kept = {v[0], v[1]};
        // Checks soundness at each step: what is called sure must already agree with the full
        // answer.
        ASSERT_TRUE(isSubset(kept.f, truth) && !intersects(kept.fx, truth));
      }
      // The first formula cannot be decided early, so the reader too composes to the end.
      checked(kComposition, "N", "EF AAX {false};" + text + ";");
      // Checks completeness at the end: the twin must have ruled out exactly the states that the
      // reader rules out.
      EXPECT_TRUE(kept.fx == McResultSetX);
    }
  }
}

}  // namespace
}  // namespace zel::test
