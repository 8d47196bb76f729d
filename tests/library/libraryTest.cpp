// All packages together: their lifecycle, and the examples under collections and reordering.
#include <gmock/gmock.h>
#include <zel/bdd.h>
#include <zel/ccs.h>
#include <zel/mc.h>
#include <zel/pa.h>
#include <zel/riveve.h>
#include <zel/strucval.h>
#include <zel/verilog.h>

#include <array>
#include <sstream>

#include "bddStress.h"
#include "capture.h"
#include "file.h"
#include "library.h"
#include "reading.h"

// Null unless AddressSanitizer is linked in.
// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace zel::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

using Step = void (*)();

struct Package {
  // A reference, so that a test reads the package's current status after each step; a copy would
  // keep the value it had when the table was built.
  const int& status;
  Step load, init, exit, about;
  // One package can print different names: the second row has "Process algebra" in its banner and
  // its refused initialisation, but "PA" in its refused exit.
  std::string inBanner, inInitRefusal, inExitRefusal;
};

// In the order of initialisation.
const std::array<Package, 7> kPackages{{
    {bdd_status, Bdd_Init, Bdd_InitPkg, Bdd_ExitPkg, Bdd_AboutPkg, "Bdd", "BDD", "BDD"},
    {pa_status, Pa_Init, Pa_InitPkg, Pa_ExitPkg, Pa_AboutPkg, "Process algebra", "Process algebra", "PA"},
    {riveve_status, Riveve_Init, Riveve_InitPkg, Riveve_ExitPkg, Riveve_AboutPkg, "Riveve", "Riveve",
     "Riveve"},
    {mc_status, Mc_Init, Mc_InitPkg, Mc_ExitPkg, Mc_AboutPkg, "Model checking", "Model checking",
     "Model checking"},
    {strucval_status, Strucval_Init, Strucval_InitPkg, Strucval_ExitPkg, Strucval_AboutPkg, "Strucval",
     "Strucval", "Strucval"},
    {ccs_status, Ccs_Init, Ccs_InitPkg, Ccs_ExitPkg, Ccs_AboutPkg, "CCS", "CCS", "CCS"},
    {verilog_status, Verilog_Init, Verilog_InitPkg, Verilog_ExitPkg, Verilog_AboutPkg, "Verilog", "Verilog",
     "Verilog"},
}};

// Packages exit in the reverse of the table's order, so a later one is gone before those that were
// initialised ahead of it.
void withAllPackages(const std::function<void()>& use) {
  for (const Package& package : kPackages) package.init();
  use();
  std::for_each(kPackages.rbegin(), kPackages.rend(), [](const Package& package) { package.exit(); });
}

TEST(Packages, HaveTheirBannersAndRefuseARepeatedInitialisationOrExit) {
  for (const Package& package : kPackages) {
    // The steps change one package's state in sequence, so their order is part of the test. A
    // refused initialisation leaves the status at 1, a refused exit leaves it at 0, and the
    // package is out again before the next one starts.
    const struct {
      Step step;
      std::string output;
      int status;
    } steps[] = {
        {package.load, "", 0},
        {package.about, "Zel 2nd Edition, version 6.3, " + package.inBanner + " package\n", 0},
        {package.init, "", 1},
        {package.init, "\n" + package.inInitRefusal + " package is already initialized. ", 1},
        {package.exit, "", 0},
        {package.exit, "\n" + package.inExitRefusal + " package is not initialized. ", 0},
    };
    for (const auto& [step, output, status] : steps) {
      EXPECT_EQ(outputOf(step), output) << package.inBanner;
      EXPECT_EQ(package.status, status) << package.inBanner;
    }
  }
}

constexpr int kProcess = 0;
constexpr int kComposition = 1;
// Has the same value as kComposition but goes into another parameter of Riveve_Equivalence, the
// type of equivalence.
constexpr int kWeakEquivalence = 1;

struct Example {
  const char* model;
  // Read in this order, so a file can build on what the files before it define.
  std::vector<std::string> files;
  // The process that the model is compared with; null leaves the comparison out.
  const char* like = nullptr;
};

const std::array<Example, 3> kExamples{{{"Table", {"philosophers.ccs"}},
                                        {"Protocol", {"protocol.ccs"}, "Buffer"},
                                        {"Pipeline", {"cells.ccs", "pipeline.v", "pipeline.ccs"}}}};

void nothing() {}
void reorder() { Bdd_Reorder(bdd_termNull); }

// Empty lines stand between the items of the examples, and within none.
void readItems(std::string_view text, Step between) {
  while (!text.empty()) {
    // The search starts at 1 because the rest of the text begins with the separator itself, and a
    // match at 0 would cut off nothing and loop for ever. "A\n\nB" gives "A" and then "\n\nB",
    // where nothing more is found and the minimum turns npos into the length 3.
    const std::size_t end = std::min(text.find("\n\n", 1), text.size());
    // The temporary file lives until the end of this statement, so it exists for the whole parse
    // and is released before `between` runs.
    Ccs_ParseCCS(ScratchFile(text.substr(0, end)).path(), FALSE);
    between();
    text.remove_prefix(end);
  }
}

// Does what the example host does, with one more step after every item and every check.
void verify(const Example& example, Step between) {
  for (const std::string& file : example.files) {
    const std::string path = ZEL_EXAMPLES "/" + file;
    if (file.ends_with(".v")) {
      // Receives the converted circuit. Its content is read only after the conversion, and then
      // goes through the same reader as a .ccs file.
      const ScratchFile circuit;
      Verilog_ConvertToCCS(path.c_str(), circuit.path());
      between();
      readItems(circuit.content(), between);
    } else {
      // An unreadable file becomes a text for the parser, so that the failure can show in the
      // compared output instead of ending the run with an exception.
      readItems(readFile(path.c_str()).value_or("missing!"), between);
    }
  }
  // Takes whatever formulas the files have put into the table, so the files must be read first.
  for (int i = 0; i < mc_formulae; ++i) {
    Mc_CheckACTL(kComposition, example.model, mc_formulaTable[i].name, MC_DIAGNOSTIC);
    between();
  }
  if (!example.like) return;
  Pa_EncodeProcess(example.like);
  between();
  // The result is printed rather than returned, which makes it part of the output that the tests
  // compare.
  std::printf("equivalent: %d\n",
              Riveve_Equivalence(kWeakEquivalence, kComposition, example.model, kProcess, example.like));
}

// Each call initialises and exits all packages, so two outputs can be compared without the first
// run affecting the second. Times are removed because they differ between runs.
std::string outputOfExample(const Example& example, Step between = nothing) {
  return withoutTimes(outputOf([&] { withAllPackages([&] { verify(example, between); }); }));
}

// Which of several paths is shown depends on the order of the variables.
std::string withoutPaths(const std::string& output) {
  std::istringstream lines(output);
  std::string rest;
  for (std::string line; std::getline(lines, line);) {
    const bool isPath = line.starts_with("Witness: ") || line.starts_with("Counterexample: ");
    // Keeps the word before the colon, so a path that appears in one run and is absent in the
    // other still counts as a difference. For other lines npos as the length keeps the whole line.
    rest += line.substr(0, isPath ? line.find(':') : line.npos) + "\n";
  }
  return rest;
}

TEST(ExamplesFixedFiles, DependNeitherOnCollectionsNorOnTheOrderOfVariables) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.model);
    const std::string expected = outputOfExample(example);
    ASSERT_THAT(expected, ContainsRegex("==> TRUE.*==> FALSE"));
    ASSERT_THAT(expected, Not(HasSubstr("ERROR")));
    EXPECT_EQ(withoutPaths(outputOfExample(example, reorder)), withoutPaths(expected));

    // With the order of variables unchanged even the paths must be the same; after reorderings
    // they are left out. Only EXPECTs stand between switching the stress on and off, since a
    // failed ASSERT would return and leave it on for later tests.
    stressEdgeLifetime(true);
    EXPECT_EQ(outputOfExample(example), expected);
    EXPECT_EQ(withoutPaths(outputOfExample(example, reorder)), withoutPaths(expected));
    stressEdgeLifetime(false);
  }
}

// A netlist, and then what no example has: the other kinds of item, of check and of equivalence, and errors.
void useEveryPackage() {
  // The last example is the one with a Verilog file, so this also runs the conversion. It names no
  // process to compare with; the loop below covers equivalence.
  verify(kExamples.back(), nothing);
  // The text has no empty line, so it is read as a single item with one reordering behind it. The
  // unfinished net comes last, after all the definitions that the calls below use.
  readItems(
      "P = a?.m!.P  Q = m?.b!.Q  User = a?.(b!.User + c!.Stop)  Tester = a!.(b?.Tester + c?.Stop)\n"
      "NET Two = |(WEAK P, Q)\\m  ONTHEFLY NET Lazy = |(P, Q)\\m\n"
      "Hazard = m?.(m?.Hazard + b!.Hazard)  CIRCUIT Risky = ///(P, Hazard)\n"
      "PROPERTY served == $request EEX {b!};\n"
      "AUTOMATON Witness = served @ User\n"
      "PRODUCT Run = (Tester * Witness) \\a \\b \\c\n"
      "NET Unfinished = |(P, ",
      reorder);
  Mc_GenerateWitnessAutomaton(kProcess, "User", "served", "Symbolic");
  Mc_CheckACTLString(kComposition, "Lazy", "EEF {b!}; EEX {;", MC_DIAGNOSTIC | MC_EXPLAIN);
  Mc_CheckACTL(kProcess, "User", "served", MC_AUTOMATON | MC_MINIMIZE | MC_TREE);
  for (int type = 0; type <= 4; ++type) {
    std::printf("equivalent: %d\n", Riveve_Equivalence(type, kComposition, "Two", kProcess, "User"));
  }
}

// Only the sanitizer's count is exact. Unlike its leak check, it also sees what a static still points to.
long bytesInUse() {
  // With 0 for every reading the differences are 0 too, and the limits on kept memory hold without
  // the sanitizer.
  if (!__sanitizer_get_current_allocated_bytes) return 0;
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
}

struct Round {
  std::string output;
  long bytesKept = 0;
};

Round useAndExit() {
  Round round;
  round.output = withoutTimes(outputOf([&] {
    std::putchar('\n');  // the first output allocates the stream's buffer
    const long before = bytesInUse();
    withAllPackages(useEveryPackage);
    // Taken inside the captured step, before the returned text is stored in `round`, so that this
    // string is not counted.
    round.bytesKept = bytesInUse() - before;
  }));
  return round;
}

TEST(PackagesFixedFiles, StartAfreshAfterAnExitAndKeepTheMacrosButNoOtherTable) {
  // Added once, before both rounds. The equal outputs below show that it outlives each
  // initialisation and exit.
  McAddMacro("request", "EEX {a?}");
  const Round first = useAndExit();
  const Round second = useAndExit();
  EXPECT_THAT(first.output, HasSubstr("served = EEX {a?} EEX {b!};"));
  EXPECT_EQ(second.output, first.output);
  // The last formula's text stays, and the C library may need a new block for its exit handlers.
  EXPECT_LT(first.bytesKept, 1200);
  // What stays after the first round is allocated once; a block kept anew by each cycle would show
  // here.
  EXPECT_EQ(second.bytesKept, 0);
}

// A scanner that matches the comment as one token takes many minutes for this.
TEST(Readers, SkipAHugeCommentOfNullBytes) {
  const Library library;
  // Built by count, because a literal's text would end at its first null byte. This gives
  // 1,048,576 null bytes between the delimiters.
  const std::string comment = "/*" + std::string(1 << 20, '\0') + "*/";
  const ScratchFile circuit;
  outputOf([&] {
    Pa_ParseSortProcess(ScratchFile(comment + "SORT S a").path());
    Ccs_ParseCCS(ScratchFile(comment + "P = a! . P").path(), TRUE);
    Verilog_ConvertToCCS(ScratchFile(comment + "module M (); endmodule").path(), circuit.path());
  });
  // The item behind each comment must have arrived, which shows that the reader went past the
  // comment and did not stop inside it.
  EXPECT_NE(Pa_FindSort("S"), -1);
  EXPECT_NE(Pa_FindProcess("P"), -1);
  EXPECT_THAT(circuit.content(), testing::HasSubstr("circuit M"));
}

}  // namespace
}  // namespace zel::test
