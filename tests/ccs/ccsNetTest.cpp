// Nets, compositions and circuits, and the items that build on them.
#include <gmock/gmock.h>
#include <zel/mc.h>

#include "capture.h"
#include "equivalence.h"
#include "library.h"
#include "lts.h"
#include "reading.h"

namespace zel::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Two buffers in a row, joined by m.
const std::string kBuffers = "P = a?.m!.P  Q = m?.b!.Q\n";

// The name must exist, as the lookup gives -1 for others.
pa::Model compositionNamed(const char* name) { return pa::Model::ofComposition(Pa_FindComposition(name)); }

Lts processNamed(const char* name) { return readRelation(pa::Model::ofProcess(Pa_FindProcess(name))); }

// The sizes follow from P and Q with two states each. Interleaving alone gives 4 * 2 = 8 moves,
// and | adds the joint step on m, which is silent: 9 moves, 8 visible. Restricting m leaves a? and
// b! in two states each and the joint step, so 5. With m, x and b in the brackets, b! lacks a
// partner and 3 remain. In the circuit, a? must wait for b!, which leaves a cycle of 3 states.
TEST(Net, EveryBodyHasItsTypeActionsAndSize) {
  const struct {
    const char* item;
    int type;
    const char* actions;
    std::string size;
  } cases[] = {
      {"NET N = |(P, Q)", 0, "", "4s, 9t, 8v"},
      {"NET N = //(P, Q) \\m", 0, "m ", "4s, 5t, 4v"},
      {"NET N = (P | Q // Q) \\m \\b", 0, "m b ", "8s, 8t, 4v"},
      {"NET N = ///(P, Q, Q) \\m", 3, "m ", "4s, 5t, 4v"},
      {"NET N = ///(P)", 3, "", "2s, 2t, 2v"},
      {"CIRCUIT N = ///(P, Q) \\m", 6, "m ", "3s, 3t, 2v"},
      {"CIRCUIT N = |(P, Q) \\m", 0, "m ", "4s, 5t, 4v"},
      {"NET N = P |[m, x, b]| Q", 2, "m x b ", "4s, 3t, 2v"},
      {"NET N = P |[]| Q", 2, "", "4s, 8t, 8v"},
      {"NET N = |||(P, Q)", 2, "", "4s, 8t, 8v"},
      {"NET N = (P ||| Q ||| Q)", 2, "", "8s, 24t, 24v"},
      {"NET N = ||(P[TAU/a], Q)", 1, "", "4s, 3t, 0v"},
      {"NET N = (P || Q)", 1, "", "1s, 0t, 0v"},
  };
  for (const auto& [item, type, actions, size] : cases) {
    SCOPED_TRACE(item);
    const Library library;
    // An assertion, because the lines below read the composition and need it to exist.
    ASSERT_THAT(readCcs(kBuffers + "RAW " + item), EndsWith(" OK\n    (COMPOSITION: " + size + ")\n"));
    const pa::Model net = compositionNamed("N");
    EXPECT_EQ(net.composition().type, type);
    std::string listed;
    // The restricted or synchronised actions are expected in the order in which the item lists
    // them.
    for (const int action : entries(net.composition().tableA, net.composition().numActions)) {
      listed += net.sort().table[action].name + std::string(" ");
    }
    EXPECT_EQ(listed, actions);
  }
}

// Z can only do x, which is restricted, so the net behaves like P: 7 states and 8 moves, one of
// them silent. Strong minimization merges the two equal branches to 6 states. Weak also drops TAU,
// which leaves 5. Trace keeps just the cycle a, b, c with 3.
TEST(Net, EveryPrefixHasItsResult) {
  const std::string processes = "P = a?.TAU.b!.c!.P + a?.b!.End + a?.b!.End  Z = x?.Z\n";
  const std::string composed = " [time] OK\n    (COMPOSITION: 7s, 8t, 7v)\n";
  const std::string raw = "  Parallel composition N ..." + composed;
  const std::string net = "  Net N\n    Composition ..." + composed;
  const std::string circuit = "  Circuit N\n    Multi-way composition ..." + composed;
  const std::string full = net + "    Creating process N ... [time] OK\n    (PROCESS: 7s, 8t, 7v)\n";
  const auto minimal = [](const std::string& size) {
    return "\n    Minimization ...(MINIMAL: " + size + ")";
  };
  const std::string traces = minimal("3s, 3t, 3v");
  const struct {
    const char* head;
    std::string output;
    // The relation that must hold between the process N and its composition, or nothing where the
    // item must not create a process.
    std::optional<Equivalence> result;
  } cases[] = {
      {"COMPOSITION", raw, {}},
      {"raw composition", raw, {}},
      {"Full Composition", full, Equivalence::strong},
      {"TRACE COMPOSITION", net + traces, Equivalence::trace},
      {"WEAK COMPOSITION", net + minimal("5s, 5t, 5v"), Equivalence::weak},
      {"STRONG COMPOSITION", net + minimal("6s, 6t, 5v"), Equivalence::strong},
      {"NET", full, Equivalence::strong},
      {"FULL NET", full, Equivalence::strong},
      {"RAW NET", raw, {}},
      {"TRACE NET", "('trace' ignored)\n" + full, Equivalence::strong},
      {"STRONG NET", "('strong' ignored)\n" + full, Equivalence::strong},
      {"CIRCUIT", circuit + traces, Equivalence::trace},
      {"TRACE CIRCUIT", circuit + traces, Equivalence::trace},
      {"RAW CIRCUIT", circuit, {}},
      {"FULL CIRCUIT", "('full' ignored)\n" + circuit + traces, Equivalence::trace},
      {"WEAK CIRCUIT", "('weak' ignored)\n" + circuit + traces, Equivalence::trace},
  };
  for (const auto& [head, output, result] : cases) {
    SCOPED_TRACE(head);
    const Library library(Lifetime::stressed);
    EXPECT_EQ(readCcs(processes + head + " N = |(P, Z)\\x"), output);
    // An assertion, since looking up a missing process below would give index -1.
    ASSERT_EQ(Pa_FindProcess("N") != -1, result.has_value());
    if (result) {
      EXPECT_TRUE(equivalent(*result, processNamed("N"), readRelation(compositionNamed("N"))));
    }
  }
}

TEST(Net, OnTheFlyItIsOnlyPreparedAndKeepsItsPrefixForTheChecker) {
  const Library library;
  // The size of one state without moves shows that nothing has been explored yet.
  EXPECT_EQ(readCcs(kBuffers + "OnTheFly WEAK COMPOSITION N = |(P, Q)\\m"),
            "  Net N\n    Composition ... [time] OK\n    (COMPOSITION: 1s, 0t, 0v)\n");
  const Pa_Composition& c = pa::compositionAt(Pa_FindComposition("N"));
  EXPECT_TRUE(c.onthefly && c.weak && !c.strong && !c.trace);
  EXPECT_EQ(Pa_FindProcess("N"), -1);
}

// The first two instances form a chain over m that holds up to two items, which is what Two
// describes. The last two begin with x, which is restricted, so they never move and serve only to
// check their flags.
TEST(Net, InstancesAreRenamedAndMinimizedCopies) {
  const Library library(Lifetime::stressed);
  EXPECT_THAT(readCcs("P = a?.Q  Q = h!.b!.P\n"
                      "NET N = |(WEAK P[m/b][TAU/h], P[m/a][tau/h], TRACE P[x/a], STRONG P[x/a])\\m\\x\n"
                      "Two = a?.One  One = a?.b!.One + b!.Two"),
              HasSubstr("minimization of process P ... (3s, 3t, 2v) -> (2s, 2t, 2v) OK"));
  // Gives w, t and s for the minimizations marked on an instance. P#2 was written without a
  // prefix, so its entry is empty.
  const auto flagsOf = [](const char* name) {
    const Pa_Process& p = pa::processAt(Pa_FindProcess(name));
    return std::string(p.weak ? "w" : "") + (p.trace ? "t" : "") + (p.strong ? "s" : "");
  };
  EXPECT_EQ(flagsOf("P#1") + "," + flagsOf("P#2") + "," + flagsOf("P#3") + "," + flagsOf("P#4"), "w,,t,s");
  // Two is used in no net that would have encoded it, so this is done here before its relation is
  // read.
  Pa_EncodeProcess("Two");
  EXPECT_TRUE(equivalent(Equivalence::weak, processNamed("N"), processNamed("Two")));
}

// Inner becomes a full process in the first round and a weakly minimized one in the second. Weak
// equivalence to the flat net fits both, because the second has lost silent moves.
TEST(Net, TheProcessOfANetIsAnInstanceInTheNext) {
  for (const std::string kind : {"NET", "WEAK COMPOSITION"}) {
    SCOPED_TRACE(kind);
    const Library library(Lifetime::stressed);
    ASSERT_THAT(readCcs(kBuffers + "R = b?.c!.R\n" + kind + " Inner = |(P, Q)\\m\n" +
                        "NET Nested = |(R, Inner)\\b  NET Flat = |(P, Q, R)\\m\\b"),
                Not(HasSubstr("ERROR")));
    EXPECT_TRUE(equivalent(Equivalence::weak, processNamed("Nested"), processNamed("Flat")));
  }
}

TEST(Net, Messages) {
  const std::string head = "  Parallel composition N ...";
  const std::string composed = " [time] OK\n    (COMPOSITION: 4s, 8t, 8v)\n";
  const std::string taken = "(ignored and using the existing instance)... ";
  const std::string refusal = "ERROR in CCS parser: ";
  const std::string twoActions = refusal + "do not use !? within renaming pairs\n";
  // After a refused renaming pair or an unknown process the composition goes on: Nobody is added
  // as an empty process, and the size is then that of P alone. A single operand outside /// is an
  // error, and a name already taken keeps what it has.
  const std::pair<const char*, std::string> cases[] = {
      {"RAW NET N = |||(P[x/a?][x!/a][x/tau][TAU/a!], Q)",
       head + repeated(refusal + "do not use !? in renaming pairs\n", 2) + refusal +
           "cannot rename action TAU\n" + twoActions + composed},
      {"RAW NET N = |||(P, Nobody)",
       head + "\n    WARNING: Added empty process Nobody ... [time] OK\n    (COMPOSITION: 2s, 2t, 2v)\n"},
      {"RAW NET N = |(P)", head + " ERROR: only multi-way composition (///) allows single process. [time]\n"},
      {"RAW NET N = |||(P, Q)  NET N (S) = |(P[x/a?][x!/a?], Nobody)\\a",
       head + composed + "  Net N\n    Composition ..." + twoActions + taken +
           "\n    (COMPOSITION: 4s, 8t, 8v)\n    Creating process N ... [time] OK\n    (PROCESS: 4s, 8t, "
           "8v)\n"},
      {"NET P = |||(P, Q)",
       "  Net P\n    Composition ..." + composed + "    Creating process P ..." + taken + " [time]\n"},
      {"RAW NET N = |||(P[x/a], Q)  R = a?.P[y/a]  S = a?.P",
       head + composed + "\n  " + refusal + "renaming list is supported only for nets, yet!"},
  };
  for (const auto& [text, output] : cases) {
    const Library library;
    EXPECT_EQ(readCcs(kBuffers + text), output) << text;
  }
}

// The net is called P like one of its operands. Its minimal process must therefore get a name of
// its own, such as WEAK_P, and must not touch the defined P.
TEST(Net, AMinimizedNetLeavesAProcessOfItsNameAlone) {
  const std::string composed = " [time] OK\n    (COMPOSITION: 2s, 2t, 1v)\n";
  // One state with a loop on b!. The joint step on a becomes silent, so weak and trace
  // minimization drop it, while strong keeps both states.
  const Lts silent{1, 0, {{0, "b!", 0}}};
  const struct {
    std::string prefix, size;
    Lts quotient;
  } cases[] = {
      {"TRACE", "1s, 1t, 1v", silent},
      {"WEAK", "1s, 1t, 1v", silent},
      {"STRONG", "2s, 2t, 1v", {2, 0, {{0, kTauLabel, 1}, {1, "b!", 0}}}},
  };
  for (const auto& [prefix, size, quotient] : cases) {
    SCOPED_TRACE(prefix);
    const Library library;
    readCcs("P = a!.b!.P  Q = a?.Q");
    const Lts defined = readTable(Pa_FindProcess("P"));
    EXPECT_EQ(readCcs(prefix + " COMPOSITION P = |(P, Q)\\a  RAW NET Later = |(P, Q)\\a"),
              "  Net P\n    Composition ..." + composed +
                  "\n    Minimization ...(ignored and using the existing instance)... (MINIMAL: " + size +
                  ")  Parallel composition Later ..." + composed);
    // The table must be the same as before, state by state, so equivalence would be too weak a
    // check here.
    EXPECT_EQ(readTable(Pa_FindProcess("P")), defined);
    const int minimal = Pa_FindProcess((prefix + "_P").c_str());
    ASSERT_NE(minimal, -1);
    EXPECT_EQ(reachablePart(readTable(minimal)), quotient);
  }
}

TEST(Net, IsNotComposedWhenACopyFails) {
  for (const char* text : {"RAW NET First (S) = |(P, P)  NET N (S) = |(P, Q)",  // an encoded sort lacks b
                           "NET Inner = |(P, Q)  CIRCUIT N = ///(Inner[x/a], Q)",
                           "Alias = P  ONTHEFLY NET N = |(Alias[x/a], Q)"}) {
    SCOPED_TRACE(text);
    const Library library;
    // The net after the failed one must still be composed, so the failure may not spoil the
    // reading of later items.
    EXPECT_THAT(readCcs(kBuffers + text + "  RAW NET Next = |(P, Q)"),
                HasSubstr("\n    ERROR in CCS parser: unsupported format, probably problem with sort [time]\n"
                          "  Parallel composition Next ... [time] OK\n"));
    EXPECT_EQ(Pa_FindComposition("N"), -1);
    EXPECT_EQ(Pa_FindProcess("N"), -1);
  }
}

TEST(Net, ACompositionWithoutRelationIsRemovedUnlessOnTheFly) {
  const Library library;
  // Puts in an N that has no relation, so that both items below find a composition under their
  // name.
  Pa_AddNewComposition("N", 0, 0, 0);
  readCcs("ONTHEFLY NET N = |(P, Q)");
  EXPECT_EQ(pa_compositions, 1);
  // The same name without ONTHEFLY needs the relation, so the entry is removed and the count falls
  // to 0.
  readCcs("NET N = |(P, Q)");
  EXPECT_EQ(pa_compositions, 0);
}

// P has 2 states with one move each, and 64 copies give 2^64 states, one more than 64 bits can
// hold. Each state has 64 moves, 2^70 in all, and half of them are visible, 2^69.
TEST(Net, SizesAreNotCutToAMachineWord) {
  const Library library;
  EXPECT_THAT(
      readCcs("P = a?.TAU.P  COMPOSITION N = |||(P" + repeated(", P", 63) + ")"),
      EndsWith("(COMPOSITION: 18446744073709551616s, 1180591620717411303424t, 590295810358705651712v)\n"));
}

TEST(Items, OneFileWithEveryKind) {
  const Library library(Lifetime::stressed);
  // Properties and automata need this package besides the library, and it is closed again at the
  // end.
  Mc_InitPkg();
  const std::string output = readCcs(
      "# Buffers\n"
      "PROCESS P = a?.m!.P  Q = m?.b!.Q\n"
      "NET Two = |(P, Q)\\m\n"
      "CIRCUIT Chain = ///(P, Q)\\m\n"
      "User (S) = a?.(b!.User + c!.Stop)\n"
      "PROPERTY served ==   EEX {a?}\n EEX {b!} ;\n"
      "AUTOMATON Witness = served @ User\n"
      "Tester (S) = a!.(b?.Tester + c?.Stop)\n"
      "PRODUCT Run = (Tester * Witness) \\a \\b \\c\n",
      false);
  EXPECT_THAT(output, testing::StartsWith(" Buffers\n  Process P ... OK\n  Process Q ... OK\n  Net Two\n"));
  EXPECT_THAT(output, HasSubstr("  Property served\n    served = EEX {a?} EEX {b!};\n"
                                "  Automaton Witness\n    Creating automaton served @ User ... "));
  EXPECT_THAT(output, EndsWith("  Product Run\n"));

  // The first buffer passes its item on silently and can then take a second one. The verdict
  // arrives in the global McResult, so it is read before the next check replaces it.
  outputOf([] { Mc_CheckACTLString(0, "Two", "EEX {a?} EEX {TAU} EEX {a?};", MC_SIMPLE); });
  EXPECT_TRUE(McResult);
  // In a circuit an input waits for pending outputs.
  outputOf([] { Mc_CheckACTLString(0, "Chain", "EEX {a?} EEX {a?};", MC_SIMPLE); });
  EXPECT_FALSE(McResult);

  ASSERT_NE(Pa_FindProcess("Run"), -1) << output;
  const Lts run = reachablePart(readTable(Pa_FindProcess("Run")));
  // The witness of served is a? followed by b!. Tester answers with a! and b?, and since all three
  // actions are restricted, two silent steps from 0 to 2 remain. The branch on c does not appear.
  EXPECT_EQ(run, (Lts{3, 0, {{0, kTauLabel, 1}, {1, kTauLabel, 2}}, {2}}));
  Mc_ExitPkg();
}

}  // namespace
}  // namespace zel::test
