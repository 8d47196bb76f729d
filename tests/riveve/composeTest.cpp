/*
 * Checks the parallel composition of processes by building it twice, symbolically through
 * Riveve_Compose and explicitly with composeExplicitly on the same component tables. RandomNet
 * makes the inputs from a seed, and expectComposed compares states, moves and deadlocks of both
 * results. The later tests pin down single cases: messages, named formulas, the replaced
 * components of circuits and flagged processes, and what a refusal leaves behind. Processes and
 * compositions live in global tables, so a test holds a Library while it runs and addresses
 * compositions by index, in the order in which it made them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zel/riveve.h>

#include <optional>

#include "bddHold.h"
#include "capture.h"
#include "composer.h"
#include "library.h"
#include "text.h"

namespace zel::test {
namespace {

using namespace pa;
using testing::HasSubstr;
using Tuple = Composed::Tuple;

// The receiver has an input wherever the sender has the matching output, so the two can run in
// step around their loops.
const Lts kSender{2, 0, {{0, "a!", 1}, {1, "b!", 0}}};
const Lts kReceiver{2, 0, {{0, "a?", 1}, {1, "b?", 0}}};

// Returns what was printed, not the result. A caller that wants the composition looks it up by
// name afterwards.
std::string compose(const char* name, int type, const char* processes, const char* actions = nullptr,
                    bool onTheFly = false) {
  return outputOf([&] { Riveve_Compose(name, type, processes, actions, onTheFly); });
}

// The name must exist, since the index from the lookup is used unchecked.
const Pa_Composition& composition(const char* name) { return compositionAt(Pa_FindComposition(name)); }
const Pa_Process& component(const char* name, int position) {
  return processAt(composition(name).tableP[position]);
}

// An unknown name comes back as a null edge, which the on-the-fly case of
// NamesItsResultsUnlessOnTheFly tests for.
Bdd_Edge formula(const std::string& name) {
  Bdd_Edge f;
  Bdd_FindFormula(name.c_str(), &f);
  return f;
}

// One to four random processes on a sort of their own, and some of their actions.
struct RandomNet {
  // The same seed gives the same net again. The count runs from fewest to 4: with fewest 2 it is 2
  // + random % 3, so 2, 3 or 4. It also numbers the processes, downwards from the count to 1.
  RandomNet(unsigned seed, int netType, int fewest) : name(formatted("N%u", seed)), type(netType) {
    std::mt19937 random(seed);
    const std::vector<std::string> actions = {"a", "b", "c", "d"};
    defineSort(name, "a b c d");
    for (int count = fewest + static_cast<int>(random() % (5 - fewest)); count > 0; --count) {
      // Small alphabets, so that some components share an action and others do not.
      LtsShape shape{.maxStates = 4, .labels = {kTauLabel}, .movesPerState = 1.8};
      // Two draws of an action, each entered twice with its own random direction, so a component
      // may only send, only receive or do both. Drawing the same action twice leaves it with a
      // single one.
      for (int i = 0; i < 2; ++i) {
        const std::string& action = actions[random() % actions.size()];
        for (int copy = 0; copy < 2; ++copy) shape.labels.push_back(action + (random() % 2 ? "?" : "!"));
      }
      const std::string process = formatted("%s_%d", name.c_str(), count);
      defineProcess(process, name, randomLts(random, shape));
      processes += process + " ";
    }
    // About a third of the actions are listed, and TAU itself in about one net of ten, so that the
    // composer also meets it in the list.
    for (const std::string& action : actions) {
      if (random() % 3 == 0) listed.insert(action);
    }
    if (random() % 10 == 0) listed.insert(kTauLabel);
  }

  // Actions are joined by tabs and processes by blanks, so both separators are exercised. The call
  // needs its test:: prefix because this member hides the free function.
  int compose(bool onTheFly) const {
    std::string actions;
    for (const std::string& action : listed) actions += action + "\t";
    test::compose(name.c_str(), type, processes.c_str(), actions.c_str(), onTheFly);
    return Pa_FindComposition(name.c_str());
  }

  // Reads the components back from the finished composition instead of keeping the generated ones.
  // A circuit with hazards is composed from a replacement process, and the reference must start
  // from that one too.
  Composed expected(int steps = kAllSteps) const {
    std::vector<Lts> components;
    for (const int process : componentTable(composition(name.c_str())))
      components.push_back(readTable(process));
    return composeExplicitly(components, type, listed, steps);
  }

  std::string name;
  int type;
  std::string processes;
  std::set<std::string> listed;
};

// Turns a symbolic state set into tuples of component states, the form in which the explicit
// composer gives its states.
std::set<Tuple> tuplesIn(int index, Bdd_Edge set) {
  const Model model = Model::ofComposition(index);
  const ExplicitModel read = readModel(model);
  std::set<Tuple> tuples;
  for (const int state : read.statesIn(model, set)) tuples.insert(read.tuples[state]);
  return tuples;
}

// A deadlock is a state that some move enters and none leaves, so an initial state without moves
// is not counted. Two passes are needed: for the moves 0 to 1 and 1 to 0, a single loop would
// insert 0 again after erasing it and report it wrongly.
void expectComposed(int index, const Composed& expected) {
  EXPECT_EQ(readComposed(index), expected);
  std::set<Tuple> deadlocks;
  for (const auto& [source, label, target] : expected.moves) deadlocks.insert(target);
  for (const auto& [source, label, target] : expected.moves) deadlocks.erase(source);
  EXPECT_EQ(tuplesIn(index, compositionAt(index).deadlockedBDD), deadlocks);
}

// Run between the steps, so that a BDD which the composition still needs but does not protect gets
// lost and shows up in the next comparison.
void collectEverything() {
  for (int i = 0; i < 3; ++i) Bdd_Clean();
  Bdd_Garbage();
}

class ComposeType : public testing::TestWithParam<int> {};
// Types 0 to 8. Types 6 to 8 are the circuits, and 9 is the first that Riveve_Compose refuses.
INSTANTIATE_TEST_SUITE_P(All, ComposeType, testing::Range(0, 9));

TEST_P(ComposeType, AgreesWithTheExplicitComposer) {
  // Optional so that it can be renewed in the loop: emplace destroys the old library before it
  // builds the next. The first seed is a multiple of 1000 and so of 50, hence a library exists
  // before the first net.
  std::optional<Library> library;
  const int type = GetParam();
  for (unsigned seed = 1000 * type; seed < 1000U * type + 300 && !HasFailure(); ++seed) {
    SCOPED_TRACE(formatted("seed %u", seed));
    if (seed % 50 == 0) library.emplace();  // before the manager runs out of variables
    // Types 0 to 2 refuse a single process, the others accept one.
    const RandomNet net(seed, type, type < 3 ? 2 : 1);
    const int index = net.compose(false);
    ASSERT_NE(index, kNone);
    expectComposed(index, net.expected());
    // Nothing is left to reach after a full composition, so a further step makes 0 steps. A
    // refusal would give -1.
    EXPECT_EQ(Riveve_ComposeStep(index, 1), 0);
  }
}

TEST_P(ComposeType, StepsAreBreadthFirstAndSurviveCollections) {
  const Library library(Lifetime::stressed);
  const int type = GetParam();
  // The offset of 500 keeps these seeds apart from those of the test above. The nets have at least
  // two processes, as on-the-fly composition refuses a single one.
  for (unsigned seed = 1000 * type + 500; seed < 1000U * type + 512 && !HasFailure(); ++seed) {
    SCOPED_TRACE(formatted("seed %u", seed));
    const RandomNet net(seed, type, 2);
    const int index = net.compose(true);
    ASSERT_NE(index, kNone);
    collectEverything();
    Riveve_ComposeInit(index);
    const int stride = 1 + static_cast<int>(seed % 2);
    int depth = 0;
    // Starting made at stride only lets the loop begin. It ends with the first round that makes
    // fewer steps than asked, and depth then holds the sum: rounds of 2 and 1 steps give 3. Inside
    // the body, depth still counts the steps before the current round.
    for (int made = stride; made == stride; depth += made) {
      collectEverything();
      made = Riveve_ComposeStep(index, stride);
      collectEverything();
      Riveve_ComposeFinish(index);
      collectEverything();
      // Twelve seeds in a row contain two multiples of 6, so two nets per type go on under a new
      // variable order after their first round.
      if (seed % 6 == 0 && depth == 0) Bdd_Reorder(bdd_termTrue);
      const Composed expected = net.expected(depth + stride);
      expectComposed(index, expected);
      // The frontier is what the last step added: the states within depth + stride steps less
      // those within one step fewer. It is empty once nothing new can be reached.
      std::set<Tuple> frontier = expected.states;
      for (const Tuple& older : net.expected(depth + stride - 1).states) frontier.erase(older);
      EXPECT_EQ(tuplesIn(index, compositionAt(index).snew), frontier);
    }
    // Held, because the edge is compared after the composition that owns it has been removed.
    const Held stepwise = compositionAt(index).transitionBDD;

    // Initialising again starts from the initial state, and a count of -1 runs to the end. It must
    // need as many steps as the rounds did together.
    Riveve_ComposeInit(index);
    EXPECT_EQ(Riveve_ComposeStep(index, -1), depth);
    Riveve_ComposeFinish(index);
    expectComposed(index, net.expected());

    // BDDs are canonical, so composing the same net anew in one go must give the very same edge,
    // not just an equivalent relation.
    Pa_RemoveComposition(index);
    if (type < 6) {  // a circuit would get new hazard copies, with variables of their own
      EXPECT_TRUE(compositionAt(net.compose(false)).transitionBDD == stepwise.get());
    }
  }
}

// Since a is listed, a! and a? of the same process meet and leave one TAU move from 0 to 1. The
// unlisted b! must still be found from state 1, which only that TAU move reaches.
TEST(Compose, AMultiWayComponentGoesOnAfterSynchronisingWithItself) {
  const Library library;
  defineProcess("P", "S", {3, 0, {{0, "a!", 1}, {0, "a?", 1}, {1, "b!", 2}}});
  compose("C", 3, "P", "a");
  expectComposed(0, {{{0}, {1}, {2}}, {{{0}, "TAU", {1}}, {{1}, "b!", {2}}}});
}

TEST(Compose, NamesItsResultsUnlessOnTheFly) {
  const Library library;
  defineProcess("P", "S", kSender);
  defineProcess("Q", "S", kReceiver);
  EXPECT_EQ(compose("Whole", 0, " P\tQ ", "a"), "");
  const Pa_Composition whole = composition("Whole");
  EXPECT_TRUE(formula("Initial_COMP_Whole") == whole.initialBDD);
  EXPECT_TRUE(formula("Actions_COMP_Whole") == whole.actionsBDD);
  EXPECT_TRUE(formula("S_COMP_Whole") == whole.stateBDD);
  EXPECT_TRUE(formula("SD_COMP_Whole") == whole.deadlockedBDD);
  EXPECT_TRUE(formula("D_COMP_Whole") == whole.transitionBDD);

  compose("Lazy", 1, "P Q", nullptr, true);
  const Pa_Composition& lazy = composition("Lazy");
  // Before the first step only the initial state is known and the relation is empty. Without an
  // action list, TAU alone is in the action set.
  EXPECT_TRUE(lazy.onthefly && lazy.stateBDD == lazy.initialBDD && isFalse(lazy.transitionBDD));
  EXPECT_TRUE(lazy.actionsBDD == sortAt(lazy.sort).table[kTau].p);
  Riveve_ComposeInit(1);
  EXPECT_EQ(Riveve_ComposeStep(1, 0), 1);
  Riveve_ComposeFinish(1);
  // Finishing the steps must not create the formulas either.
  EXPECT_TRUE(isNull(formula("S_COMP_Lazy")) && isNull(formula("D_COMP_Lazy")));
}

TEST(Compose, CreatesAMissingLaterProcessAndEncodesTheSortOfIdleOnes) {
  const Library library;
  defineSort("S", "a");
  defineProcess("Idle", "S", {});
  // Encoding a process without moves leaves its sort unencoded, so the composition has to see to
  // that itself.
  Pa_EncodeProcess("Idle");
  // A missing process is refused only in first place. Here it is created with one state and no
  // moves, and the composition is the single tuple (0, 0).
  EXPECT_EQ(compose("C", 1, "Idle Missing", "a"), "\n     WARNING: Process Missing does not exist ...");
  EXPECT_STREQ(component("C", 1).tableS[0].name, "C<Missing>");
  expectComposed(0, {{{0, 0}}, {}});
}

TEST(Compose, ARefusalLeavesNoEntryAndHarmsNoProcess) {
  const Library library;
  const int sender = defineProcess("P", "S", kSender);
  defineProcess("Q", "S", kReceiver);
  defineProcess("Foreign", "T", kReceiver);
  // Headless loses its initial state before any encoding, Beheaded only after it, so both paths to
  // the same refusal are covered.
  processAt(defineProcess("Headless", "S", {2, 0, {{0, "a!", 1}, {1, "a!", 0}}})).initial = kNone;
  Pa_DeleteStateProcess(&processAt(encodeProcess("Beheaded", "S", kSender)), 0);
  // The sort is set so that the refusal comes from the empty state table and not from a difference
  // in sorts.
  processAt(Pa_AddNewProcess("Stateless")).sort = 0;
  compose("Taken", 0, "P Q");

  // Messages are compared by their ends, as other output may come first. The number in the last
  // one is the position in the list: x is the third of "a b x".
  const struct {
    const char* name;
    int type;
    const char* processes;
    const char* actions;
    bool onTheFly;
    const char* message;
  } cases[] = {
      {"C", 0, nullptr, "", false, " ERROR: there are no processes to compose."},
      {"C", 0, " \t", "", false, " ERROR: there are no processes to compose."},
      {"C", 3, "P", "", true, " ERROR: on-the-fly composition of single process."},
      {"C", 2, "P", "", false, " ERROR: only multi-way composition (///) allows single process."},
      {"C", 9, "P Q", "", false, " ERROR: composition type 9 does not exist."},
      {"C", -1, "P Q", "", false, " ERROR: composition type -1 does not exist."},
      {"C", 0, "P Q P", "", false, " ERROR: process P is listed twice."},
      {"Taken", 0, "P Q", "", false, "(ignored and using the existing instance)... "},
      {"C", 0, "Missing P", "", false, " ERROR: First process must exist."},
      {"C", 0, "P Foreign", "", false, "\n    COMPOSITION ERROR: Processes have different sorts!"},
      {"C", 0, "P Headless", "", false, "\n    COMPOSITION ERROR: Process Headless has no initial state!"},
      {"C", 3, "P Beheaded", "", false, "\n    COMPOSITION ERROR: Process Beheaded has no initial state!"},
      {"C", 0, "P Stateless", "", false, "State table for process Stateless is empty.\n"},
      {"C", 0, "P Q", "a b x", false, "    ERROR (composition): Action %3 does not exist.\n"},
  };
  const int processes = pa_processes;
  for (const auto& c : cases) {
    EXPECT_THAT(compose(c.name, c.type, c.processes, c.actions, c.onTheFly), testing::EndsWith(c.message));
    // Only "Taken" may exist afterwards, including in the case that asks for that name again and
    // gets the existing instance.
    EXPECT_EQ(pa_compositions, 1) << c.message;
    EXPECT_EQ(pa_processes, processes) << c.message;
    EXPECT_EQ(readRelation(Model::ofProcess(sender)), kSender) << c.message;
  }
}

TEST(Compose, StepsRefuseWhatTheyCannotGrow) {
  const Library library;
  defineProcess("P", "S", kSender);
  defineProcess("Q", "S", kReceiver);
  defineProcess("R", "S", kReceiver);
  compose("Unstarted", 0, "P Q", nullptr, true);
  compose("Broken", 0, "P R");
  Pa_Process2Composition("P");
  // The renaming leaves "Broken" with a deleted component. The compositions are now 0 Unstarted, 1
  // Broken and 2 P, so index 3 is just past the end.
  outputOf([] { Riveve_ChangeRename("R", "a", "novel"); });

  const std::pair<int, const char*> cases[] = {{-1, "does not exist"},
                                               {3, "does not exist"},
                                               {0, "is not initialized"},
                                               {1, "has a deleted process"},
                                               {2, "was not made by Riveve_Compose"}};
  for (const auto& [index, reason] : cases) {
    const auto refusal = [&](const char* operation) {
      return formatted("\n    ERROR (Riveve_Compose%s): Composition %s.\n", operation, reason);
    };
    EXPECT_EQ(outputOf([&] { EXPECT_EQ(Riveve_ComposeStep(index, 1), -1); }), refusal("Step"));
    EXPECT_EQ(outputOf([&] { Riveve_ComposeFinish(index); }), refusal("Finish"));
    // Init is legal for index 0 and would lift its refusal, so it has to come after Step and
    // Finish.
    EXPECT_EQ(outputOf([&] { Riveve_ComposeInit(index); }), index == 0 ? "" : refusal("Init"));
  }
}

// Describes moves by the part of the state names before '<', so that "s1#H<G>" becomes "s1#H" and
// the numbering of the states does not matter.
std::set<std::string> namedMoves(const Pa_Process& p) {
  const auto ownName = [&](int state) {
    const std::string name = p.tableS[state].name;
    return name.substr(0, name.find('<'));
  };
  std::set<std::string> moves;
  for (const Move& move : readTable(Pa_FindProcess(p.name)).moves) {
    moves.insert(ownName(move.source) + " " + move.label + " " + ownName(move.target));
  }
  return moves;
}

// States 1 and 2 are hazards, and an input leads from each to the other.
const Lts kHazardous{
    3, 0, {{0, "a?", 1}, {1, "b!", 0}, {1, "a?", 2}, {2, "c!", 0}, {2, "b?", 1}, {2, "TAU", 2}}};

TEST(ComposeCircuit, HazardStatesGetTwinsWithoutOutputs) {
  const Library library(Lifetime::stressed);
  const int original = defineProcess("G", "S", kHazardous);
  defineProcess("Q", "S", kReceiver);
  // A circuit composed alone is not checked for hazards, so nothing is printed or replaced.
  EXPECT_EQ(compose("Alone", 6, "G"), "");
  EXPECT_EQ(compose("C", 6, "G Q"),
            "\n    WARNING: Circuit G has hazards!\n    WARNING: Replaced with process GH ...");
  // The 6 moves become 16. The two outputs into s0 stay single, s0 a? s1 doubles, and the three
  // moves between hazards become four each, as both of their ends may be a twin.
  EXPECT_THAT(namedMoves(component("C", 0)),
              testing::UnorderedElementsAre("s0 a? s1", "s0 a? s1#H", "s1 b! s0", "s2 c! s0",  //
                                            "s1 a? s2", "s1 a? s2#H", "s1#H a? s2", "s1#H a? s2#H",
                                            "s2 b? s1", "s2 b? s1#H", "s2#H b? s1", "s2#H b? s1#H",
                                            "s2 TAU s2", "s2 TAU s2#H", "s2#H TAU s2", "s2#H TAU s2#H"));
  EXPECT_EQ(readTable(original), kHazardous);

  const Composed first = readComposed(1);
  // GH is in use as a component of "C", so the second replacement takes another name and "C" stays
  // as it was.
  EXPECT_THAT(compose("Again", 6, "G Q"), HasSubstr("Replaced with process GH' ..."));
  EXPECT_EQ(readComposed(1), first);
  EXPECT_EQ(readComposed(2), first);
}

// A hazard's twin has its inputs and TAU moves, and every move into a hazard, the twins' moves included, may
// enter its twin instead.
std::set<std::string> withHazardTwins(const Lts& lts) {
  const auto name = [](int state) { return formatted("s%d", state); };
  std::set<int> hazards;
  // A hazard has an output and also a move that is none. In kHazardous, s0 has only a? and is no
  // hazard, while s1 with b! and a? is one. A state without moves is none either.
  for (int state = 0; state < lts.states; ++state) {
    const std::vector<Move> moves = lts.movesFrom(state);
    if (std::ranges::any_of(moves, isOutput, &Move::label) &&
        !std::ranges::all_of(moves, isOutput, &Move::label)) {
      hazards.insert(state);
    }
  }
  std::set<std::tuple<std::string, std::string, int>> intoHazards;
  std::set<std::string> moves;
  for (const auto& [source, label, target] : lts.moves) {
    moves.insert(name(source) + " " + label + " " + name(target));
    if (hazards.contains(target)) intoHazards.emplace(name(source), label, target);
    if (hazards.contains(source) && !isOutput(label)) {
      moves.insert(name(source) + "#H " + label + " " + name(target));
      if (hazards.contains(target)) intoHazards.emplace(name(source) + "#H", label, target);
    }
  }
  for (const auto& [source, label, hazard] : intoHazards)
    moves.insert(source + " " + label + " " + name(hazard) + "#H");
  return moves;
}

TEST(ComposeCircuit, HazardCopiesAgreeWithTheirDefinition) {
  const Library library;
  defineSort("S", "a b");
  defineProcess("Q", "S", kReceiver);
  for (unsigned seed = 0; seed < 200 && !HasFailure(); ++seed) {
    SCOPED_TRACE(formatted("seed %u", seed));
    std::mt19937 random(seed);
    const Lts lts = randomLts(random, {.maxStates = 5, .movesPerState = 2});
    const std::string name = formatted("G%u", seed);
    defineProcess(name, "S", lts);
    const std::string composition = "C" + name;
    // The seed also picks the type, 6, 7 or 8, which must all copy hazards alike.
    outputOf([&] { Riveve_Compose(composition.c_str(), 6 + seed % 3, (name + " Q").c_str(), "a", FALSE); });
    ASSERT_NE(Pa_FindComposition(composition.c_str()), kNone);
    EXPECT_EQ(namedMoves(component(composition.c_str(), 0)), withHazardTwins(lts)) << lts;
  }
}

TEST(ComposeCircuit, HazardsWithOneOwnNameKeepSeparateTwins) {
  const Library library;
  defineProcess("Plain", "S", kHazardous);
  const int clashing = defineProcess("Clashing", "S", kHazardous);
  defineProcess("Q", "S", kReceiver);
  // State 2 now has the same name before '<' as state 1, so both twins would be called s1#H.
  // Comparing the tables by state number with those of "Plain" shows whether they were merged.
  replaceText(processAt(clashing).tableS[2].name, "s1<Inlined>");
  tablesChanged(processAt(clashing));
  compose("A", 6, "Plain Q");
  compose("B", 6, "Clashing Q");
  EXPECT_EQ(readTable(composition("B").tableP[0]), readTable(composition("A").tableP[0]));
}

TEST(ComposeCircuit, GoesOnAfterHazardsThatItCannotHandle) {
  const Library library;
  defineProcess("G", "S", {2, 0, {{0, "a?", 1}, {0, "b!", 1}, {1, "a?", 0}}});
  defineProcess("Q", "S", kReceiver);
  // Composing G alone and turning the result into a process gives a partially composed one. Its
  // initial state has both a? and b!, so both errors are due.
  compose("Part", 3, "G");
  Pa_Composition2Process("Part", FALSE);
  EXPECT_EQ(compose("C", 6, "Part Q"),
            "\n    WARNING: Circuit Part has hazards!\n    ERROR: Hazards in initial state are not supported!"
            "\n    ERROR: Partially composed processes are not supported!"
            "\n    WARNING: Replaced with process PartH ...");
  // The errors are only reported; the relation is still built.
  EXPECT_FALSE(isFalse(composition("C").transitionBDD));
}

TEST(ComposeFlagged, MinimizesFirstAndSparesEarlierCompositions) {
  const Library library(Lifetime::stressed);
  // After a! both branches end in state 3 by TAU, so the traces are just a!. That leaves 2 states,
  // 1 move and 1 state variable out of 4, 4 and 2.
  const int flagged =
      defineProcess("P#1", "S", {4, 0, {{0, "a!", 1}, {0, "a!", 2}, {1, "TAU", 3}, {2, "TAU", 3}}});
  defineProcess("Q", "S", kReceiver);
  processAt(flagged).strong = processAt(flagged).trace = TRUE;
  EXPECT_EQ(compose("First", 0, "P#1 Q", "a"),
            "\n      minimization of process P ... (4s, 4t, 2v) -> (2s, 1t, 1v) OK\n"
            "      calculating composition ... ");
  // With both flags set, the trace quotient becomes the component and the strong one stays as a
  // process.
  EXPECT_STREQ(component("First", 0).name, "TRACE_P#1");
  EXPECT_NE(Pa_FindProcess("STRONG_P#1"), kNone);

  const Composed first = readComposed(0);
  // Minimizing P#1 again must not delete the earlier quotient, which "First" still uses.
  compose("Second", 0, "P#1 Q", "a");
  ASSERT_FALSE(component("First", 0).deleted);
  EXPECT_EQ(readComposed(0), first);
  EXPECT_EQ(readComposed(1), first);
}

}  // namespace
}  // namespace zel::test
