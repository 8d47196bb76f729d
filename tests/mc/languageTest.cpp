// The formula language: tokens, macros, grouping, syntax errors and the formula table.
#include "checking.h"
#include "formula.h"
#include "mcReader.h"

namespace zel::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// checker_ is a member, so it is built before the constructor body defines process P and is still
// alive while a test runs. run() checks its text against this P, and later expectations rely on P
// starting with a! and not with b!.
class Language : public testing::Test {
 protected:
  Language() { defineProcess("P", "S", kTwoSteps); }

  static std::string run(const std::string& text, int options = MC_SIMPLE) {
    return checked(kProcess, "P", text, options);
  }

  // Lists the formula table in its stored order as name=text pairs, with a blank after each pair.
  // Expected listings therefore end in a blank, and an empty table gives an empty string.
  static std::string table() {
    std::string listing;
    for (const Mc_Formula& entry : entries(mc_formulaTable, mc_formulae)) {
      listing += std::string(entry.name) + "=" + entry.formula + " ";
    }
    return listing;
  }

 private:
  Checker checker_;
};
using LanguageDeathTest = Language;

// times is a copy that counts down, so zero or less gives an empty string.
std::string repeated(const std::string& text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

TEST_F(Language, ScansEverySpelling) {
  // Left is the input, right the exact output, where operators appear in one spelling: * and &
  // both come out as AND, + and | as OR. The macro cases fix how expansion works. $no has no body
  // and leaves nothing behind. In the last case $d expands to a #define, which makes e known
  // before $e is read, so the formula is just false. A carriage return before the newline belongs
  // neither to a macro body nor to an echoed # line.
  const std::pair<const char*, const char*> cases[] = {
      {"~True*FALSE&not true+false|Not True;",
       "NOT true AND false AND NOT true OR false OR NOT true ==> FALSE\n"},
      {"(true<->false) -> (true Eqv true);", "(true EQV false) IMPL (true EQV true) ==> TRUE\n"},
      {"'EE'[{!a} UU\"{tAu}\"];", "EE[{!a} W {TAU}] ==> FALSE\n"},
      {"<eps>[Epsilon]<a!->b!>true;", "<EPSILON> [EPSILON] <a! IMPL b!> true ==> FALSE\n"},
      {"EEX{E? or x-1_!}; EEX{!a};", "EEX {E? OR x-1_!} ==> FALSE\nEEX {!a} ==> TRUE\n"},
      {"property p == /* a ** b **/ true @=;", "@=true ==> TRUE\n"},
      {"#one\r\ntrue; #define x\n#", "one\ntrue ==> TRUE\ndefine x\n\n"},
      {"true; /* false;", "true ==> TRUE\nWARNING: Comment is not closed.\n"},
      {"#define  in a!\r\n#definef EEX{$in}\n#define no\n#define\n$f $no OR $f;",
       "EEX {a!} OR EEX {a!} ==> TRUE\n"},
      {"#define d #define e false\n$d $e;", "false ==> FALSE\n"},
  };
  for (const auto& [text, output] : cases) EXPECT_EQ(run(text), output);
  // The expansion is not glued to the letters before it: EE$x gives EE followed by the name X, not
  // the operator EEX.
  EXPECT_THAT(run("#define x X\nEE$x true;"), HasSubstr("unexpected NAME, expecting '['"));
}

// EXPECT_EXIT runs its statement in a child process, so the exit with status 1 does not end the
// test program. The second text defines m by itself, which would expand without end if the nesting
// were not limited.
TEST_F(LanguageDeathTest, MacroErrorsEndTheProcess) {
  EXPECT_EXIT(Mc_ReadACTL("p", "$missing;"), testing::ExitedWithCode(1), "^Macro not defined!$");
  EXPECT_EXIT(Mc_ReadACTL("p", "#define m $m\n$m;"), testing::ExitedWithCode(1),
              "^Macros nested too deeply!$");
}

// Each text has one proper subformula that its grouping makes, and one that the wrong grouping would.
TEST_F(Language, GroupsOperators) {
  // For example, "true OR false AND true" must trace "false AND true", because AND binds tighter
  // than OR. Equal operators show the direction: AND groups from the left, <a?> from the right. In
  // "EEX {a?} AND true" the operator takes only the braces, as its state operand may be left out.
  const struct {
    const char *text, *made, *notMade;
  } cases[] = {
      {"NOT true AND false", "NOT true", "true AND false"},
      {"EF true OR false", "EF true", "true OR false"},
      {"true OR false AND true", "false AND true", "true OR false"},
      {"true IMPL false EQV true", "false EQV true", "true IMPL false"},
      {"true OR false EQV true", "true OR false", "false EQV true"},
      {"true AND false AND true", "true AND false", "false AND true"},
      {"NOT EX{a?} true IMPL false", "true IMPL false", "EX{a?} true"},
      {"[a?] true OR false", "true OR false", "[a?] true"},
      {"EEX true AND false", "true AND false", "EEX true"},
      {"NOT true <a?> false", "true <a?> false", "NOT true"},
      {"false AND true <a?> false", "true <a?> false", "false AND true"},
      {"true <a?> false <b?> true", "false <b?> true", "true <a?> false"},
      {"EEG NOT true AND false {a?}", "NOT true AND false {a?}", "false {a?}"},
      {"EEX {a?} <b?> true", "{a?} <b?> true", "EEX {a?}"},
      {"EEX {a?} AND true", "EEX {a?}", "{a?} AND true"},
  };
  for (const auto& c : cases) {
    const std::string trace = run(std::string(c.text) + ";", MC_TRACE);
    // The leading ">> " and the newline make the match cover a whole trace line. Without the
    // newline, the unwanted "true OR false" would also be found at the start of the line for the
    // full "true OR false AND true".
    EXPECT_THAT(trace, HasSubstr(std::string(">> ") + c.made + "\n"));
    EXPECT_THAT(trace, testing::Not(HasSubstr(std::string(">> ") + c.notMade + "\n")));
  }
  // Inside braces too AND binds tighter than OR: a! OR (b! AND false) still allows a!, while the
  // other grouping would allow nothing and give FALSE.
  EXPECT_THAT(run("EEX {a! OR b! AND false};"), EndsWith("TRUE\n"));
  // NOT binds tightest, so the action set is empty. NOT (a! AND false) would allow every action
  // and give TRUE.
  EXPECT_THAT(run("EX{NOT a! AND false} true;"), EndsWith("FALSE\n"));
}

TEST_F(Language, TracesAndShowsTheExplicitForm) {
  // Operands are traced before the formula that contains them. The verdict line shows the explicit
  // form, where the omitted parts are filled in: true before U and {true} at the end.
  EXPECT_EQ(run("EE[{a!} U (true)];", MC_TRACE | MC_XTRACE),
            ">> {a!}\n>> true\n>> (true)\n>> (true)\n>> EE[{a!} U (true)]\n"
            "EE[{a!} true U (true) {true}] ==> TRUE\n");
  EXPECT_STREQ(McRecognizedstring, "EE[{a!} true U (true) {true}]");
  // Mc_ReadACTL takes no options, yet it still traces here, after a check with MC_TRACE. The #
  // line is not echoed when a text is only read.
  EXPECT_EQ(outputOf([] { Mc_ReadACTL("p", "#silent\nEX{a?} true;"); }), ">> true\n>> EX{a?} true\n");
}

TEST_F(Language, ReportsSyntaxErrorsAndGoesOn) {
  // recognised is what stands before the question marks, which can be less than what was read:
  // "true EQV false EQV true" leaves only "false ". message begins with the unexpected token.
  const struct {
    const char *text, *recognised, *message;
  } cases[] = {
      {"PROPERTY true", "", "VALTRUE, expecting NAME"},
      {"p", "", "';', expecting ASSIGN"},
      {"E true", "", "VALTRUE, expecting '['"},
      {"AX true", "", "VALTRUE, expecting '{'"},
      {"[EPSILON true", "", "VALTRUE, expecting ']'"},
      {"true <EPSILON true", "true ", "VALTRUE, expecting '>'"},
      {"EX{TAU OR a?} true", "", "OR, expecting '}'"},
      {"E[true {a?} true]", "true ", "VALTRUE, expecting UNTIL"},
      {"AA[{a?} ]", "{a?} ", "']', expecting UNTIL or UNLESS"},
      {"EE[true {a?} U false {b!}]", "false ", "'{', expecting ']'"},
      {"true EQV false EQV true", "false ", "EQV, expecting AND or OR or '<'"},
      {"true IMPL false IMPL true", "false ", "IMPL, expecting AND or OR or EQV or '<'"},
      {"EEX{a? EQV b! EQV c?}", "", "EQV, expecting AND or OR"},
      {"EX{a? IMPL b! IMPL c?} true", "", "IMPL, expecting AND or OR or EQV"},
      {"<TAU> true", "", "TAU"},
      {"EEX true {a?}", "EEX true ", "'{'"},
      {"NOT true)", "NOT true ", "')'"},
      {"NOT #note\n true", "", "OUTLINE"},
  };
  for (const auto& c : cases) {
    // The faulty text comes twice, followed by a good formula. Both reports must be the same and
    // the last formula must get its verdict, so reading resumes after the semicolon with nothing
    // left over from the error. The brackets in the sum give each + a std::string operand.
    const std::string report =
        std::string(c.recognised) + "??\nERROR in ACTL formula: syntax error, unexpected " + c.message + "\n";
    EXPECT_EQ(run(c.text + (";" + (c.text + std::string("; false;")))),
              report + report + "false ==> FALSE\n");
  }
  EXPECT_EQ(run(""), "??\nERROR in ACTL formula: syntax error, unexpected $end\n");
  // A last formula without its semicolon is an error and gets no verdict, so McResult still holds
  // the TRUE of the formula before it.
  EXPECT_EQ(run("true; false", MC_EXPLAIN),
            "true ==> TRUE\nfalse ??\n@@ ERROR in ACTL formula: syntax error, unexpected $end\n");
  EXPECT_TRUE(McResult);
}

TEST_F(Language, LimitsNestingButNotLength) {
  EXPECT_EQ(run(repeated("true;", 12'000)), repeated("true ==> TRUE\n", 12'000));
  // AND groups from the left, so this long chain does not nest in the parser, whereas each NOT in
  // the next text does. An odd number of NOTs makes that one FALSE.
  EXPECT_THAT(run(repeated("true AND ", 30'000) + "false;"), EndsWith(" ==> FALSE\n"));
  EXPECT_THAT(run(repeated("NOT ", 2'001) + "true;"), EndsWith(" ==> FALSE\n"));
  // Reading stops inside a macro, which must not count against later texts.
  const std::string tooDeep = "#define deep " + repeated("(", 10'000) + "\n$deep true; true;";
  // The parser gives up for good here: the formulae after the macro get no output. A nesting level
  // left behind by each round would add up over the 260 rounds.
  for (int i = 0; i < 260; ++i) ASSERT_EQ(run(tooDeep), "??\nERROR in ACTL formula: memory exhausted\n");
}

// Without parentheses the grouping is the grammar's own, and the stored text must give the same one.
TEST_F(Language, AStoredTextReadsBackAsTheSameFormula) {
  std::mt19937 random(1);
  int stored = 0;
  for (int i = 0; i < 400; ++i) {
    std::string text = randomFormula(random)->text + ";";
    // Odd rounds lose their parentheses but keep braces and brackets. Some of these texts no
    // longer parse, for instance a chain of two EQV, and are skipped below.
    if (i % 2) std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
    const std::string trace = run(text, MC_TRACE);
    if (trace.find("ERROR") != trace.npos) continue;
    outputOf([&] { Mc_ReadACTL("p", text.c_str()); });
    // The traces are compared and not just the verdicts, because two different groupings can agree
    // on the verdict.
    ASSERT_EQ(outputOf([] { Mc_CheckACTL(kProcess, "P", "p", MC_TRACE); }), trace);
    ++stored;
  }
  // Guards against a test that skips nearly everything: over 300 of the 400 rounds must reach the
  // comparison.
  EXPECT_GT(stored, 300);
}

TEST_F(Language, NamesStoredFormulae) {
  // The name p goes to the first formula only, and is not passed on if that one fails, as "EX;
  // false;" shows. Later unnamed ones become F1, F2 and so on, going past a number in use: after
  // F2 comes F3. A text that is already stored is not stored again, so the second false adds
  // nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"true; false; false; NOT true;", "p=true; F1=false; F2=NOT true; "},
      {"q == r == true; PROPERTY r == false;", "r=false; "},
      {"F2 == true; false;", "F2=true; F3=false; "},
      {"true; p == EX; false;", "p=true; F1=false; "},
      {"EX; false;", "F1=false; "},
  };
  for (const auto& c : cases) {
    // Leaving and entering the package empties the table, so each case numbers its formulae from
    // the start.
    Mc_ExitPkg();
    Mc_InitPkg();
    outputOf([&] { Mc_ReadACTL("p", c.first); });
    EXPECT_EQ(table(), c.second);
  }
  // The prefix is the last path component, after either kind of slash, cut at its first dot; dots
  // in directory names do not count.
  EXPECT_EQ(mc::storingFromFile("a.b/c\\d.e.f").prefix, "d_F");
  EXPECT_EQ(mc::storingFromFile(".actl").prefix, "_F");
}

TEST_F(Language, OnlyFilesAreBothCheckedAndStored) {
  const ScratchFile file("#note\np == EEX{a!};\nfalse;\n");
  const std::string stored = "p=EEX {a!}; " + mc::storingFromFile(file.path()).prefix + "1=false; ";
  const std::string verdicts = "note\nEEX {a!} ==> TRUE\nfalse ==> FALSE\n";
  EXPECT_EQ(run(file.content()), verdicts);
  EXPECT_EQ(table(), "");
  EXPECT_EQ(outputOf([&] { Mc_ReadACTLFile(file.path()); }), "");
  EXPECT_EQ(table(), stored);
  // Changes p first, so that the final comparison shows the file check storing its own text over
  // an existing entry.
  Mc_AddNewFormula("p", "true;");
  EXPECT_EQ(outputOf([&] { Mc_CheckACTLFile(kProcess, "P", file.path(), MC_SIMPLE); }), verdicts);
  EXPECT_EQ(table(), stored);
}

TEST(FormulaTable, WorksWithoutDiagramsAndOnItsOwnTexts) {
  Mc_InitPkg();
  Mc_ReadACTL("p", "#define kept EEX {TAU OR a?}\n$kept;");
  // Both arguments point into the very entry that is being replaced, so its old strings must not
  // be released before they have been used. Index 0 shows that the entry was reused.
  EXPECT_EQ(Mc_AddNewFormula(mc_formulaTable[0].name, mc_formulaTable[0].formula), 0);
  Mc_ReadACTL(mc_formulaTable[0].name, mc_formulaTable[0].formula);
  // The name p is taken, so the text is stored as p2 at index 1.
  EXPECT_EQ(Mc_FOANextFormula("true;", "p"), 1);
  EXPECT_EQ(outputOf([] {
              Mc_WriteKnownFormulae();
              Mc_WriteFormula("p2", 1);
              Mc_WriteFormula("p2", 0);
              Mc_WriteFormula("q", 0);
              EXPECT_EQ(Mc_FOANextFormula("true;", nullptr), -1);
            }),
            "The list of formulae:\n   1. p == EEX {TAU OR a?};\n   2. p2 == true;\n\n"
            "p2 == true;\n\ntrue;\n\nFormula does not exist!\n\n\nError: Mc_FOANextFormula got null string!");
  Mc_ExitPkg();
  Mc_InitPkg();
  // Macros outlive the package restart that emptied the formula table: kept still has its body.
  // denied refers to it, and the stored text below contains both fully expanded.
  McAddMacro("denied", "NOT $kept");
  EXPECT_STREQ(mcMacroTable[McFindMacro("kept")].body, "EEX {TAU OR a?}");
  Mc_ReadACTL("q", "$denied;");
  EXPECT_EQ(Mc_FindFormula("q"), 0);
  EXPECT_STREQ(mc_formulaTable[0].formula, "NOT EEX {TAU OR a?};");
  Mc_ExitPkg();
}

}  // namespace
}  // namespace zel::test
