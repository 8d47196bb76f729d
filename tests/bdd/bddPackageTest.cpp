/*
 * Exercises the BDD package through its calls: starting and ending, naming formulae, keeping edges
 * alive, reordering, and writing functions as text or as Grafko files. The tests build small
 * functions, often with pairs, and compare edges directly, which works because equal functions
 * share one edge within a manager. The Grafko tests depend on the external program dot, which
 * StandInForDot replaces through PATH to provoke failures.
 */
#include <sys/stat.h>
#include <zel/kuldo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bddFixture.h"
#include "capture.h"
#include "file.h"
#include "text.h"

namespace zel::test {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::MatchesRegex;

class Package : public BddFixture {
 protected:
  // Large while every x stands above every y, small when they alternate.
  static Bdd_Edge pairs(int count) {
    // Makes the x variables first, so that in a fresh manager they stand above each y that the
    // next loop creates.
    for (int i = 0; i < count; ++i) var(formatted("x%d", i).c_str());
    Bdd_Edge f = bdd_termFalse;
    for (int i = 0; i < count; ++i) f |= var(formatted("x%d", i).c_str()) & var(formatted("y%d", i).c_str());
    return f;
  }

  static std::string formulaNames() {
    // An old text in the list shows that the call replaces it instead of appending.
    Zel_String list = copyText("replaced");
    BddListFormulaByName(&list);
    return OwnedText(list).get();
  }
};

TEST_F(Package, StartsAndEndsOnceAndCanStartAgain) {
  addVariables({"r0", "s0"});
  // Stays held past the end of its manager; a copy taken after the restart is null, and the last
  // cleaning runs with both still there.
  const Held outlivesTheManager = var("r0") & var("s0");
  Bdd_SetVariableWeight(1, 4);
  Bdd_RelOpSimple(outlivesTheManager, "R2S", TRUE);
  EXPECT_EQ(outputOf(Bdd_InitPkg), "\nBDD package is already initialized. ");
  EXPECT_EQ(Bdd_GetVariableWeight(Bdd_FoaVariable("r0")), 4);
  Bdd_ExitPkg();
  EXPECT_EQ(outputOf(Bdd_ExitPkg), "\nBDD package is not initialized. ");
  EXPECT_EQ(outputOf(Bdd_AboutPkg), "Zel 2nd Edition, version 6.3, Bdd package\n");

  Bdd_InitPkg();
  EXPECT_EQ(Bdd_VariableNum(), 1);
  EXPECT_EQ(BddRelopSimpleCacheSearch(), 0);
  EXPECT_EQ(Bdd_GetVariableWeight(Bdd_FoaVariable("x")), 0xFFFFFFFF);
  EXPECT_EQ(Bdd_GetVariableProcComp(BddGetTopVariable(Bdd_Eval1("(AND y z)"))), -1);
  EXPECT_EQ(Bdd_RelOpSimple(var("x"), "R2S", TRUE), var("x"));
  EXPECT_TRUE(bdd_termFalse.mark && !bdd_termTrue.mark && isNull(bdd_termNull));
  const Held copy = outlivesTheManager;
  EXPECT_TRUE(isNull(copy));
  Bdd_Clean();
}

TEST_F(Package, WrappersPassTheirArgumentsInTheRightOrder) {
  const Bdd_Edge x = var("x"), y = var("y"), z = var("z");
  EXPECT_EQ(Bdd_VarITE(1, y, z), (x & y) | (~x & z));
  EXPECT_EQ(Bdd_VarITE(2, x, z), Bdd_ITE(y, x, z));
  EXPECT_EQ(Bdd_VarITE(1, z, z), z);
  // The else branch comes before the then branch here, unlike in Bdd_VarITE.
  EXPECT_EQ(BddFoaNode(1, y, ~z), Bdd_ITE(x, ~z, y));
  EXPECT_EQ(Bdd_Restrict(x ^ y, 2, TRUE), ~x);
  EXPECT_EQ(Bdd_Compose(x & y, 2, ~z), x & ~z);
  // A name finds its variable before any formula, so nothing is ever expanded.
  EXPECT_EQ(Bdd_Expand("E", x & ~y), x & ~y);
  Bdd_Edge expanded;
  EXPECT_FALSE(Bdd_FindFormula("E", &expanded));
  EXPECT_TRUE(isNull(Bdd_E(x, 0)));
  EXPECT_TRUE(isNull(BddTransferMark(bdd_termNull, TRUE)) && isNull(Bdd_ExtractBranch(bdd_termNull)));
  // Over three variables x | z fails only where both are false, for 2 of 8 assignments, which
  // leaves 6.
  EXPECT_EQ(Bdd_CountMinterm(x | z, 3), 6);
  EXPECT_TRUE(Bdd_IsSmaller(z, bdd_termTrue) && !Bdd_IsSmaller(y, x & z));

  Bdd_ResetVariablesValue();
  Bdd_SetVariableValue(1, z);
  EXPECT_EQ(Bdd_Replace(x & ~y, "x to z"), z & ~y);

  std::string names;
  for (Bdd_Edge cube = Bdd_Support(x ^ z); !isTrue(cube);) names += Bdd_PopFromSupport(&cube);
  EXPECT_EQ(names, "xz");
}

TEST_F(Package, FormulaeAreNamedByPrefixAndNameOrAddress) {
  const Bdd_Edge f = pairs(2);
  Bdd_SaveFormula("D_", "P", f);
  Bdd_SaveFormula(nullptr, "A", ~f);
  Bdd_SaveFormula("S_", nullptr, f);
  Bdd_SaveFormula("S_", nullptr, f);
  Bdd_SaveFormula(nullptr, "Null", bdd_termNull);
  // The null edge is not listed, and saving the same unnamed edge twice gives one entry.
  EXPECT_EQ(formulaNames(), formatted("0 1 A D_P S_%p", f.p));

  // The first argument is a prefix, so this does not delete the formula whose whole name is A, and
  // the lookup below still finds it.
  Bdd_DeleteFormula("A", nullptr);
  Bdd_DeleteFormula("D_", "P");
  Bdd_Clean();
  Bdd_Edge found = f;
  EXPECT_FALSE(Bdd_FindFormula("D_P", &found));
  EXPECT_TRUE(isNull(found));
  EXPECT_TRUE(Bdd_FindFormula("A", &found));
  EXPECT_EQ(found, ~pairs(2));
}

TEST_F(Package, AnEdgeLivesAsLongAsItsKeeper) {
  static Bdd_Edge inTable;
  TableHold hold([](const TableHold::Keep& keep) { keep(inTable); });
  hold.engage();
  inTable = pairs(2);
  const Bdd_Edge counted = pairs(3);
  // The 1 lets the edge survive one cleaning: it is alive after the first and gone after the
  // second.
  Bdd_SaveTmpFormula(counted, 1);
  const Bdd_Edge givenUp = pairs(4);
  std::optional<Held> held = givenUp;
  const auto alive = [&] {
    // Collects first, so that nodes free for reclaiming are gone before the edges are examined.
    Bdd_Garbage();
    return std::tuple<bool, bool, bool>(BddIsOK(inTable), BddIsOK(counted), BddIsOK(givenUp));
  };

  Bdd_Clean();
  EXPECT_EQ(alive(), std::tuple(true, true, true));
  Bdd_Clean();
  // Given up after the second cleaning, the edge survives the collection that follows and goes
  // only after the third cleaning.
  held.reset();
  EXPECT_EQ(alive(), std::tuple(true, false, true));
  hold.release();
  Bdd_Clean();
  EXPECT_EQ(alive(), std::tuple(false, false, false));
}

TEST_F(Package, ReorderingKeepsItsArgumentAndHeldEdgesButNoUnnamedFormula) {
  const Bdd_Edge f = pairs(5);
  const Held held = ~pairs(4) & var("z");
  Bdd_SaveTmpFormula(var("x0") ^ var("x4"), 0);
  Bdd_Reorder(f);
  // With the pairs interleaved each needs one x node and one y node: 5 times 2, plus the terminal,
  // is 11.
  EXPECT_EQ(BddNodeNumber(f), 11);
  // Indices 0 and 1 are the constants, so an empty index 2 shows that the unnamed formula is gone.
  EXPECT_EQ(Kuldo_Managed_GetIthFormula(nullptr, 2), nullptr);
  EXPECT_EQ(f, pairs(5));
  EXPECT_EQ(held.get(), ~pairs(4) & var("z"));
}

TEST_F(Package, SiftingKeepsAResultThatIsPartOfAFormula) {
  const Bdd_Edge f = pairs(4);
  Bdd_SaveFormula(nullptr, "F", f);
  Kuldo_Managed_Purge(nullptr);
  // Equals y2 | y3, which F already contains as its part for x0 and x1 false and x2 and x3 true.
  // Sifting may reshape F so that it no longer uses this node, yet the edge must stay valid.
  const Bdd_Edge part = Bdd_VarITE(BddGetTopVariable(var("y2")), bdd_termTrue, var("y3"));
  Kuldo_Managed_Sifting(nullptr, nullptr, TRUE);
  ASSERT_TRUE(BddIsOK(part));
  EXPECT_EQ(part, var("y2") | var("y3"));
}

TEST_F(Package, SiftingKeepsAnEdgeThatAHoldHasJustGivenUp) {
  // Without stress no collection renews the edge before the first sifting.
  Bdd_ExitPkg();
  stressEdgeLifetime(false);
  Bdd_InitPkg();
  std::optional<Held> held = pairs(4);
  const Bdd_Edge f = *held;
  Bdd_Clean();
  Kuldo_Managed_Sifting(nullptr, nullptr, TRUE);
  held.reset();
  // No name or hold keeps f now, but no cleaning has come since the release, so the edge must
  // survive this sifting.
  Kuldo_Managed_Sifting(nullptr, nullptr, TRUE);
  ASSERT_TRUE(BddIsOK(f));
  EXPECT_EQ(f, pairs(4));
}

TEST_F(Package, WritesFunctionsByName) {
  addVariables({"a", "b"});
  Bdd_SaveFormula(nullptr, "Or", var("a") | var("b"));
  Bdd_SaveFormula(nullptr, "Nand", ~(var("a") & var("b")));
  Bdd_SaveFormula(nullptr, "Null", bdd_termNull);
  // The else branch is written first and a star marks a negated variable, so a | b becomes not a
  // with b, then a alone.
  const std::pair<const char*, const char*> cases[] = {{"Or", "  +  *a b\n  +  a\n"},
                                                       {"Nand", "  +  *a\n  +  a *b\n"},
                                                       {"1", "  +  1"},
                                                       {"0", "  +  0"},
                                                       {"Null", "NULL\n"},
                                                       {"F", "Function F does not exists!\n"}};
  for (const auto& each : cases) EXPECT_EQ(outputOf([&] { Bdd_WriteFunction(each.first); }), each.second);

  Bdd_SaveFormula(nullptr, "Large", pairs(7));
  const std::string large = outputOf([] { Bdd_WriteFunction("Large"); });
  EXPECT_EQ(std::ranges::count(large, '\n'), 100);
  EXPECT_THAT(large, EndsWith("\nFunction to large."));

  const std::string refusals = outputOf([] {
    Bdd_WriteBDD("F");
    Bdd_WriteTable("G");
    EXPECT_EQ(Bdd_WriteDot(nullptr, "H", -1), 0);
    EXPECT_EQ(Bdd_WriteGrafko(nullptr, "I", -1), -1);
  });
  EXPECT_THAT(refusals, MatchesRegex("(Function [FGHI] does not exists!\n){4}"));
}

TEST_F(Package, ReportsTheSizeOfAFunction) {
  const std::string report = outputOf([] {
    for (const Bdd_Edge f : {var("x"), bdd_termTrue, bdd_termNull}) Bdd_FunctionStat(nullptr, f);
  });
  EXPECT_EQ(report, "2/2/1.666667\n1/1/1.000000\n0/0/0.000000\n");
}

using Grafko = Package;

TEST_F(Grafko, IsLaidOutByDotAndReadsBackAsTheSameFunction) {
  const std::string longName = "x-" + std::string(300, 'y');
  addVariables({"r0<P#1>", "node", longName.c_str()});
  // One name holds punctuation, one equals a keyword of the file format and one exceeds 300
  // characters; all must survive the round trip.
  const Bdd_Edge awkwardNames = (var("r0<P#1>") ^ var("node")) | var(longName.c_str());
  for (const Bdd_Edge f : {awkwardNames, ~pairs(4), bdd_termTrue, bdd_termFalse}) {
    const ScratchFile file;
    Bdd_SaveFormula(nullptr, "F", f);
    ASSERT_EQ(Bdd_WriteGrafko(file.path(), "F", -1), 0);
    EXPECT_THAT(file.content(),
                ContainsRegex("\nlabel 0 F [0-9]+ 18\n(node|terminal) 1 [^ ]+ [0-9]+ [0-9]{2,}\n"));
    ASSERT_TRUE(Kuldo_Managed_ReadGrafko(nullptr, file.path(), "Copy"));
    Bdd_Edge copy;
    Bdd_FindFormula("Copy", &copy);
    EXPECT_EQ(copy, f);
  }
}

// Puts a script in front of the search path, as the program dot; without a script there is no dot at all.
class StandInForDot {
 public:
  explicit StandInForDot(const char* script) {
    std::filesystem::create_directory(folder_);
    if (script) {
      // The script restores the real PATH for itself, so that it can call the true dot, and logs
      // its third and fourth arguments, the layout file and the input file.
      std::ofstream(folder_ + "/dot")
          << "#!/bin/sh\nPATH='" << path_ << "'\necho \"$3 $4\" >" << log_.path() << "\n"
          << script;
      chmod((folder_ + "/dot").c_str(), S_IRWXU);
    }
    // Replaces the whole path, so with no script the folder is empty and no dot can be found.
    setenv("PATH", folder_.c_str(), 1);
  }
  ~StandInForDot() {
    setenv("PATH", path_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }

  bool leftFilesBehind() const {
    std::ifstream log(log_.path());
    for (std::string file; log >> file;) {
      if (std::filesystem::exists(file)) return true;
    }
    return false;
  }

 private:
  // Declared first because folder_ is built from its path; path_ is read before the constructor's
  // body changes the variable.
  ScratchFile log_;
  std::string folder_ = std::string(log_.path()) + ".bin";
  std::string path_ = std::getenv("PATH");
};

TEST_F(Grafko, FailsBeforeTouchingTheFileWhenDotGivesNoWholeLayout) {
  Bdd_SaveFormula(nullptr, "F", pairs(2));
  // In order: no dot, success without output, a layout with a failing exit code, one cut by lines,
  // one cut by bytes, and one whose entry 2 is renumbered 99.
  const char* const scripts[] = {nullptr,
                                 "exit 0",
                                 "dot \"$@\"; exit 1",
                                 "dot -y $4 | head -n 20 >$3",
                                 "dot -y $4 | head -c -9 >$3",
                                 "dot -y $4 | sed 's/^\t2\t/\t99\t/' >$3"};
  for (const char* script : scripts) {
    SCOPED_TRACE(view(script));
    const StandInForDot dot(script);
    const ScratchFile file("earlier content");
    EXPECT_THAT(outputOf([&] { EXPECT_EQ(Bdd_WriteGrafko(file.path(), "F", -1), -1); }),
                MatchesRegex("File error \\(/tmp/.{6}\\) - dot.exe does not work correctly\n"));
    EXPECT_EQ(file.content(), "earlier content");
    EXPECT_FALSE(dot.leftFilesBehind());
  }
}

TEST_F(Grafko, ReportsAFileThatCannotBeWritten) {
  // The true dot does the layout here, so the failure comes from the target path alone.
  const StandInForDot dot("dot \"$@\"");
  const auto write = [] { EXPECT_EQ(Bdd_WriteGrafko("/no/such/folder", "1", -1), -1); };
  EXPECT_EQ(errorsOf([&] { outputOf(write); }),
            "Bdd_WriteGrafko: Problem with Kuldo_WriteGrafko for function 1!\n");
  EXPECT_FALSE(dot.leftFilesBehind());
}

}  // namespace
}  // namespace zel::test
