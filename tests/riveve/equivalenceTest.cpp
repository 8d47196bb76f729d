/*
 * Checks Riveve_Equivalence and Riveve_Minimization against a reference that works on explicit
 * graphs, through equivalent and minimalStates. Random graphs and rewritten variants of them are
 * encoded as processes or compositions, and verdicts turns the answers for types 0 to 4 into a
 * string that is compared with expectedVerdicts. RandomModels runs its tests on graphs, on
 * diagrams, and on diagrams under frequent collections. Snapshots from liveProcesses show that a
 * call leaves nothing behind but its result. The remaining tests fix known pairs, name clashes,
 * refusals and exact quotient tables.
 */
#include "equivalence.h"

#include <gtest/gtest.h>
#include <zel/riveve.h>

#include <map>

#include "capture.h"
#include "library.h"
#include "riveveGraph.h"
#include "text.h"

namespace zel::test {
namespace {

// Passed as the model kind beside each name. A process and a composition may bear the same name,
// so the name alone does not tell them apart.
constexpr int kProcess = 0;
constexpr int kComposition = 1;

// The states are as many as the moves name.
Lts ltsOf(std::set<Move> moves, std::set<int> finals = {}) {
  // Starting from 1 gives an empty set of moves the single state 0. The move 0 a! 1 gives the
  // maximum of 1, 0 + 1 and 1 + 1, so 2 states.
  int states = 1;
  for (const Move& move : moves) states = std::max({states, move.source + 1, move.target + 1});
  return {states, 0, std::move(moves), std::move(finals)};
}

// Reads the encoded relation, whereas readTable reads the transition table. A test that compares
// the two checks that they agree.
Lts relationOf(int process) { return readRelation(pa::Model::ofProcess(process)); }

// Everything that tells the live processes apart, by index.
auto liveProcesses() {
  // Deleted processes are left out, so scratch processes that a call makes and deletes again do
  // not count as a change. The pointer of the relation is included, so replacing a relation shows
  // even if the table stays the same. Without a sort the table is not read.
  std::map<int, std::tuple<std::string, int, int, Lts, void*>> live;
  for (int i = 0; i < pa_processes; ++i) {
    const Pa_Process& p = pa::processAt(i);
    if (!p.deleted) live[i] = {p.name, p.sort, p.encoded, p.sort < 0 ? Lts() : readTable(i), p.d.p};
  }
  return live;
}

// One rewriting of a move. All but the last keep some of the equivalences and may break the others.
void rewrite(Lts& lts, std::mt19937& random) {
  // There must be a move to pick, so a graph without moves first gets a TAU loop.
  if (lts.moves.empty()) lts.moves.insert({0, kTauLabel, 0});
  // A copy, because redirect erases the element from the set and goes on using its fields.
  const Move move = *std::next(lts.moves.begin(), random() % lts.moves.size());
  // The new state is added before the kind of rewriting is known. Where it stays unused, the final
  // reduction to the reachable part drops it.
  const int fresh = lts.states++;
  const auto redirect = [&] {
    lts.moves.erase(move);
    lts.moves.insert({move.source, move.label, fresh});
  };
  // Taken before any redirection, which matters for loops: 0 a! 0 turns into 0 a! 1 and 1 a! 0,
  // and the second move comes from this list.
  const std::vector<Move> next = lts.movesFrom(move.target);
  switch (random() % 7) {
    case 0:
    case 1:  // a twin of the target
      // The twin behaves exactly like the target, so even strong equivalence is kept. Two of the
      // seven cases lead here.
      redirect();
      for (const Move& m : next) lts.moves.insert({fresh, m.label, m.target});
      break;
    case 2:  // a TAU move before the target
      // Weak equivalence survives the extra TAU, while strong equivalence may not, since it counts
      // TAU as a move.
      redirect();
      lts.moves.insert({fresh, kTauLabel, move.target});
      break;
    case 3:  // a further target with only some of the moves
      // The new branch can do nothing that the old target could not, so the traces stay. Choices
      // may be lost: a!.(b! + c!) can gain a branch a!.b!, or a dead end if no move is taken over.
      lts.moves.insert({move.source, move.label, fresh});
      for (const Move& m : next) {
        if (random() % 2) lts.moves.insert({fresh, m.label, m.target});
      }
      break;
    case 4:  // a further target with the moves of all the alternatives
      // Joining the moves of all targets under one label adds no trace: a!.b! + a!.c! gains a!.(b!
      // + c!). Bisimilarity may break, as no single old target need offer both.
      for (const Move& alternative : lts.movesFrom(move.source)) {
        if (alternative.label != move.label) continue;
        for (const Move& m : lts.movesFrom(alternative.target)) lts.moves.insert({fresh, m.label, m.target});
      }
      lts.moves.insert({move.source, move.label, fresh});
      break;
    // Adds a divergence, which weak and trace equivalence do not see but strong equivalence does.
    case 5: lts.moves.insert({move.target, kTauLabel, move.target}); break;
    default: lts.moves.erase(move);
  }
  lts = reachablePart(lts);
}

// The graph comes by value, so the caller keeps the original to compare with. One or two
// rewritings keep the pair close enough for some equivalences to hold.
Lts variantOf(Lts lts, std::mt19937& random) {
  for (int n = 1 + random() % 2; n > 0; --n) rewrite(lts, random);
  return lts;
}

struct Named {
  int par;
  const char* name;
};

// The five verdicts as T and F. They must come silently, leave the processes alone, and be the same both
// ways.
std::string verdicts(Named first, Named second) {
  const auto before = liveProcesses();
  // The letter at position i is the answer for type i. "FTTTF" thus says no for types 0 and 4 and
  // yes for those between.
  std::string forth, back;
  const std::string output = outputOf([&] {
    for (int type = 0; type < 5; ++type) {
      forth += Riveve_Equivalence(type, first.par, first.name, second.par, second.name) ? 'T' : 'F';
      back += Riveve_Equivalence(type, second.par, second.name, first.par, first.name) ? 'T' : 'F';
    }
  });
  EXPECT_EQ(output, "");
  EXPECT_EQ(forth, back);
  EXPECT_EQ(liveProcesses(), before);
  return forth;
}

std::string expectedVerdicts(const Lts& first, const Lts& second) {
  std::string text;
  // The order of kEquivalences has to match the type numbers 0 to 4, or the strings could not be
  // compared letter by letter.
  for (const Equivalence e : kEquivalences) text += equivalent(e, first, second) ? 'T' : 'F';
  return text;
}

// Two random processes and their composition "N", which is returned.
Lts randomComposition(std::mt19937& random) {
  // The old composition goes before the processes that are its components. With at most 3 states
  // on each side, the new one has at most 9.
  Pa_RemoveComposition(Pa_FindComposition("N"));
  for (const char* name : {"Left", "Right"}) {
    Pa_DeleteProcess(Pa_FindProcess(name));
    encodeProcess(name, "S", randomLts(random, {.maxStates = 3}));
  }
  Riveve_Compose("N", 0, "Left Right", "b", FALSE);
  return readRelation(pa::Model::ofComposition(Pa_FindComposition("N")));
}

// Removes the old bearer of the name first, so that a lookup by name finds the new process.
void redefine(const char* name, const char* sort, const Lts& lts) {
  Pa_DeleteProcess(Pa_FindProcess(name));
  encodeProcess(name, sort, lts);
}

struct Setting {
  const char* name;
  Lifetime lifetime;
  bool symbolic;  // small models would otherwise be refined as graphs
};

// A collection at every cleaning leaves time for fewer rounds.
class RandomModels : public testing::TestWithParam<Setting> {
 protected:
  RandomModels() {
    riveve::forceSymbolic(GetParam().symbolic);
    defineSort("S", "a b");
    // Holds a and b among seven actions and in the other order, so that the same moves get
    // different codes than under "S" and models on unlike sorts have to be brought together.
    defineSort("Wide", "c d e f b g a");
  }

  // The switch is global and would otherwise carry over into later tests.
  ~RandomModels() override { riveve::forceSymbolic(false); }

  static bool stressed() { return GetParam().lifetime == Lifetime::stressed; }
  // Under stress 400 rounds become 40, and 60 become 6.
  static int rounds(int normal) { return stressed() ? normal / 10 : normal; }

  // A member, so it exists before the constructor body defines the sorts and outlives the
  // destructor body.
  Library library_{GetParam().lifetime};
};

INSTANTIATE_TEST_SUITE_P(Equivalence, RandomModels,
                         testing::Values(Setting{"listed", Lifetime::normal, false},
                                         Setting{"symbolic", Lifetime::normal, true},
                                         Setting{"stressed", Lifetime::stressed, true}),
                         [](const auto& test) { return test.param.name; });

TEST_P(RandomModels, VerdictsFollowTheDefinitions) {
  std::set<std::string> patterns;
  for (int seed = 0; seed < rounds(400); ++seed) {
    std::mt19937 random(seed);
    const Lts first = randomLts(random, {.maxStates = 6, .movesPerState = 1.7});
    const Lts second = variantOf(first, random);
    redefine("P", "S", first);
    // Every other pair has unlike sorts, which must not affect the verdict.
    redefine("Q", seed % 2 ? "S" : "Wide", second);
    const std::string found = verdicts({kProcess, "P"}, {kProcess, "Q"});
    ASSERT_EQ(found, expectedVerdicts(first, second)) << "seed " << seed << "\n" << first << "\n" << second;
    patterns.insert(found);
    // Each round leaves two deleted processes behind, which would pile up over hundreds of rounds.
    Pa_RemoveDeletedProcesses();
  }
  if (stressed()) return;
  // Guards the generator: agreement with the reference would say little if the random pairs never
  // reached these mixtures. The shortened stressed run is too small to promise them all, so it
  // returns before this.
  for (const char* pattern : {"TTTTT", "FTTTF", "FTFTF", "FFTTT", "FFFTT", "FFFFF"}) {
    EXPECT_TRUE(patterns.contains(pattern)) << "no pair gave " << pattern;
  }
}

TEST_P(RandomModels, VerdictsDoNotDependOnTheForm) {
  for (int seed = 0; seed < rounds(60); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const Lts composed = randomComposition(random);
    const Lts variant = variantOf(composed, random);
    const std::string expected = expectedVerdicts(composed, variant);

    // From here a process and a composition are both called "N", and only the kind selects between
    // them.
    redefine("N", seed % 2 ? "S" : "Wide", variant);
    ASSERT_EQ(verdicts({kComposition, "N"}, {kProcess, "N"}), expected);

    // The same pair is now compared as two compositions. Renaming the process also frees the name
    // "N", which turning the composition into a process needs below.
    Pa_RemoveComposition(Pa_FindComposition("V"));
    Pa_RenameProcess("N", "V");
    Pa_Process2Composition("V");
    ASSERT_EQ(verdicts({kComposition, "N"}, {kComposition, "V"}), expected);

    ASSERT_NE(Pa_Composition2Process("N", FALSE), -1);
    ASSERT_EQ(verdicts({kProcess, "N"}, {kProcess, "V"}), expected);

    // These two share state variables.
    ASSERT_EQ(verdicts({kComposition, "N"}, {kProcess, "Left"}),
              expectedVerdicts(composed, relationOf(Pa_FindProcess("Left"))));
  }
}

void expectQuotients(Named model, const Lts& lts) {
  // Type 2 is missing because it has no quotient; Riveve_Minimization returns -1 for it.
  const std::map<Equivalence, std::string> prefixes = {{Equivalence::strong, "STRONG_"},
                                                       {Equivalence::weak, "WEAK_"},
                                                       {Equivalence::trace, "TRACE_"},
                                                       {Equivalence::strongTrace, "TRACE_STRONG_"}};
  for (const auto& [equivalence, prefix] : prefixes) {
    SCOPED_TRACE(testing::Message() << prefix << model.name << " of " << lts);
    // An earlier quotient of this name has to go before the snapshot, or its replacement would
    // look like a change to the other processes.
    Pa_DeleteProcess(Pa_FindProcess((prefix + model.name).c_str()));
    const auto before = liveProcesses();
    const int type = static_cast<int>(equivalence);
    int index = -1;
    EXPECT_EQ(outputOf([&] { index = Riveve_Minimization(type, model.par, model.name); }), "");
    ASSERT_NE(index, -1);
    EXPECT_EQ(pa::processAt(index).name, prefix + model.name);
    const Lts quotient = relationOf(index);
    // Equivalence alone would accept an unreduced copy, and the state count alone a wrong graph of
    // the right size. The last check puts the library's own verdict beside the reference.
    EXPECT_TRUE(equivalent(equivalence, lts, quotient)) << quotient;
    EXPECT_EQ(quotient.states, minimalStates(equivalence, lts)) << quotient;
    EXPECT_TRUE(Riveve_Equivalence(type, model.par, model.name, kProcess, (prefix + model.name).c_str()));
    auto after = liveProcesses();
    after.erase(index);
    EXPECT_EQ(after, before);
  }
}

TEST_P(RandomModels, QuotientsAreEquivalentAndMinimal) {
  for (int seed = 0; seed < rounds(100) && !HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // With only three labels, states often share their moves and there is something to merge.
    const Lts lts = variantOf(randomLts(random, {.maxStates = 8, .labels = {"TAU", "a?", "a!"}}), random);
    redefine("P", "S", lts);
    expectQuotients({kProcess, "P"}, lts);
    const Lts composed = randomComposition(random);
    // A composition without moves is refused as empty, so there is no quotient to check.
    if (!composed.moves.empty()) expectQuotients({kComposition, "N"}, composed);
  }
}

// The reference sees which states are final by a loop on each of them.
Lts withFinalLoops(Lts lts) {
  // No other move has this label, so strong equivalence can only match final states with final
  // ones.
  for (const int state : lts.finals) lts.moves.insert({state, "accept!", state});
  return lts;
}

TEST_P(RandomModels, AutomataKeepFinalStatesApart) {
  // Its name is taken before the minimizations start, and the snapshots check that it stays
  // untouched.
  encodeProcess("_TMP", "S", ltsOf({{0, "b!", 0}}));
  for (int seed = 0; seed < rounds(100); ++seed) {
    std::mt19937 random(seed);
    Lts lts = variantOf(randomLts(random, {.maxStates = 8, .labels = {"TAU", "a!", "a!"}}), random);
    // An automaton without moves is returned as its own result instead of a MIN_A; another test
    // covers that.
    if (lts.moves.empty()) continue;
    // Chosen after the rewriting, which changes the number of states and their numbering.
    for (int state = 0; state < lts.states; ++state) {
      if (random() % 3 == 0) lts.finals.insert(state);
    }
    SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << lts);
    for (const char* name : {"A", "MIN_A"}) Pa_DeleteProcess(Pa_FindProcess(name));
    (seed % 2 ? defineProcess : encodeProcess)("A", "S", lts);
    const auto before = liveProcesses();

    const int index = Riveve_Minimization(5, kProcess, "A");
    ASSERT_EQ(index, Pa_FindProcess("MIN_A"));
    const Lts quotient = withFinalLoops(readTable(index));
    ASSERT_TRUE(equivalent(Equivalence::strong, withFinalLoops(lts), quotient)) << quotient;
    ASSERT_EQ(quotient.states, minimalStates(Equivalence::strong, withFinalLoops(lts)));
    // The result has to carry the same moves in its table and in its encoded relation.
    ASSERT_EQ(relationOf(index).moves, readTable(index).moves);
    auto after = liveProcesses();
    after.erase(index);
    ASSERT_EQ(after, before);
  }
}

// The order of the variables decides the order of the classes, and so the names of the quotient's states.
TEST(Minimization, GraphsAndDiagramsGiveOneTableInAnyVariableOrder) {
  // Lists the rows in table order with state names, so that two quotients are equal only if their
  // states are named and ordered alike. Each call replaces the previous quotient of the same name.
  const auto quotientTable = [](bool symbolic, int type, Named model) {
    riveve::forceSymbolic(symbolic);
    const Pa_Process& p = pa::processAt(Riveve_Minimization(type, model.par, model.name));
    std::string rows;
    for (const auto& [source, action, direction, dest] : pa::transitionTable(p)) {
      rows += formatted("%s %d %d %s %d\n", p.tableS[source].name, action, direction, p.tableS[dest].name,
                        p.tableS[dest].final);
    }
    return rows;
  };
  for (int seed = 0; seed < 10; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // A library for each seed, so that the reorderings of one round do not carry over into the
    // next.
    const Library library;
    defineSort("S", "a b");
    Lts lts = variantOf(randomLts(random, {.maxStates = 40}), random);
    lts.finals = {lts.states / 2};
    const Lts variant = variantOf(lts, random);
    encodeProcess("P", "S", lts);
    encodeProcess("Q", "S", variant);
    encodeProcess("R", "S", ltsOf({{0, "a?", 1}, {1, "b?", 2}, {2, "TAU", 0}}));
    Riveve_Compose("N", 0, "P R", "b", FALSE);
    for (const int type : {0, 1, 3}) {
      for (const Named model : {Named{kProcess, "P"}, Named{kComposition, "N"}}) {
        const std::string symbolic = quotientTable(true, type, model);
        EXPECT_EQ(quotientTable(false, type, model), symbolic) << model.name << ", type " << type;
      }
      // The next type then meets the same models under another variable order. Both ways of
      // refining are compared within one order, as the names may differ between orders.
      Bdd_Reorder(bdd_termNull);
    }
    for (const bool symbolic : {true, false}) {
      // Both ways must also agree on verdicts after the reorderings. WEAK_N is the quotient that
      // type 1 left in the loop above.
      riveve::forceSymbolic(symbolic);
      EXPECT_EQ(verdicts({kProcess, "P"}, {kProcess, "Q"}), expectedVerdicts(lts, variant));
      EXPECT_TRUE(Riveve_Equivalence(1, kComposition, "N", kProcess, "WEAK_N"));
    }
  }
}

// These also pin down the reference.
TEST(Equivalence, ClassicPairs) {
  // The letters stand for types 0 to 4. With a! against TAU and then a!, the strong kinds at both
  // ends count the TAU as a move and say F, while the three between say T. A lone TAU loop against
  // nothing is also told apart by type 2.
  const struct {
    std::set<Move> first, second;
    const char* verdicts;
  } cases[] = {
      {{}, {}, "TTTTT"},
      {{}, {{0, "TAU", 0}}, "FTFTF"},
      {{{0, "a!", 1}}, {{0, "a?", 1}}, "FFFFF"},
      {{{0, "a!", 1}}, {{0, "TAU", 1}, {1, "a!", 2}}, "FTTTF"},
      {{{0, "a!", 1}, {0, "b!", 1}}, {{0, "TAU", 1}, {1, "a!", 2}, {0, "b!", 2}}, "FFFTF"},
      {{{0, "a!", 1}, {1, "b!", 2}, {1, "c!", 2}},
       {{0, "a!", 1}, {0, "a!", 2}, {1, "b!", 3}, {2, "c!", 3}},
       "FFFTT"},
      {{{0, "a!", 1}, {1, "a!", 2}, {1, "a!", 3}, {2, "b!", 4}, {3, "c!", 4}},
       {{0, "a!", 1}, {0, "a!", 2}, {1, "a!", 3}, {2, "a!", 4}, {3, "b!", 5}, {4, "c!", 5}},
       "FFTTT"},
      // After a divergence only the traces count.
      {{{0, "TAU", 0}, {0, "a!", 1}, {1, "b!", 2}},
       {{0, "TAU", 0}, {0, "a!", 1}, {0, "a!", 2}, {1, "b!", 2}},
       "FFTTT"},
  };
  const Library library;
  defineSort("S", "a b c");
  for (const auto& [first, second, expected] : cases) {
    SCOPED_TRACE(testing::Message() << ltsOf(first) << " against " << ltsOf(second));
    redefine("P", "S", ltsOf(first));
    redefine("Q", "S", ltsOf(second));
    // The reference is held against the literal first, so that a mistake in it cannot pass as
    // agreement with the library.
    EXPECT_EQ(expectedVerdicts(ltsOf(first), ltsOf(second)), expected);
    EXPECT_EQ(verdicts({kProcess, "P"}, {kProcess, "Q"}), expected);
    EXPECT_EQ(verdicts({kProcess, "Q"}, {kProcess, "Q"}), "TTTTT");
  }
}

TEST(Equivalence, ScratchNamesMayBeTaken) {
  const Library library;
  encodeProcess("P", "A", ltsOf({{0, "a!", 1}}));
  encodeProcess("Q", "B", ltsOf({{0, "TAU", 1}, {1, "a!", 2}}));
  // These names are taken by processes on a sort that is itself called COPY-A-B, with moves unlike
  // those of P and Q. Using one of them by mistake would spoil the verdict, and replacing one
  // would show in the snapshots.
  for (const char* name : {"COPY_P", "COPY_Q", "DET_P", "DET_P'", "ACC_Q"}) {
    encodeProcess(name, "COPY-A-B", ltsOf({{0, "b?", 0}}));
  }
  EXPECT_EQ(verdicts({kProcess, "P"}, {kProcess, "Q"}), "FTTTF");
  // The first run may add sorts that join A and B, but a second run has to use them again instead
  // of adding more.
  const int sorts = pa_sorts;
  EXPECT_EQ(verdicts({kProcess, "P"}, {kProcess, "Q"}), "FTTTF");
  EXPECT_EQ(pa_sorts, sorts);
  // Comes from the reverse direction, in which verdicts puts Q on sort B first.
  EXPECT_NE(Pa_FindSort("COPY-B-A"), -1);
}

// A process without moves leaves its sort unencoded.
TEST(Equivalence, SortsAreEncodedWhenNeeded) {
  for (int type = 0; type < 5; ++type) {
    // A new library for each type, since one check may encode the sorts and hide the case from the
    // next.
    const Library library;
    for (const auto& [name, sort] : {std::pair{"P", "A"}, {"Q", "A"}, {"R", "B"}}) {
      defineProcess(name, sort, {});
      Pa_EncodeProcess(name);
    }
    // R and P have different sorts and Q shares that of P, so both the joined and the common sort
    // are met unencoded.
    EXPECT_TRUE(Riveve_Equivalence(type, kProcess, "R", kProcess, "P")) << type;
    EXPECT_TRUE(Riveve_Equivalence(type, kProcess, "P", kProcess, "Q")) << type;
    if (type != 2) {
      EXPECT_EQ(relationOf(Riveve_Minimization(type, kProcess, "R")), Lts()) << type;
    }
  }
}

TEST(Equivalence, CompositionsOutliveTheEncodingOfTheirComponents) {
  const Library library;
  const Lts lts = ltsOf({{0, "TAU", 1}, {1, "a!", 2}, {2, "b!", 3}, {3, "a!", 0}});
  encodeProcess("P", "S", lts);
  encodeProcess("Q", "S", lts);
  Pa_Process2Composition("P");
  // The composition keeps the name P while its component is now called Renamed, so looking up the
  // component by the old name would fail.
  Pa_RenameProcess("P", "Renamed");
  EXPECT_EQ(verdicts({kComposition, "P"}, {kProcess, "Q"}), "TTTTT");
  expectQuotients({kComposition, "P"}, lts);
}

// The state set of a process leaves a removed state out, but its relation still has the moves.
TEST(Equivalence, RemovedStatesCountWhileMovesUseThem) {
  const Library library;
  const Lts lts = ltsOf({{0, "a!", 1}, {1, "b!", 0}});
  const int process = defineProcess("P", "S", lts);
  // State 1 is deleted before the encoding, yet the moves a! into it and b! out of it remain. The
  // verdicts and quotients must therefore be those of the full loop of two states.
  Pa_DeleteStateProcess(&pa::processAt(process), 1);
  Pa_EncodeProcess("P");
  encodeProcess("Q", "S", lts);
  EXPECT_EQ(verdicts({kProcess, "P"}, {kProcess, "Q"}), "TTTTT");
  expectQuotients({kProcess, "P"}, lts);
}

TEST(Equivalence, RefusalsChangeNothing) {
  const Library library;
  const Lts loop = ltsOf({{0, "a!", 0}});
  for (const char* name : {"P", "Q", "Gone"}) encodeProcess(name, "S", loop);
  encodeProcess("Stop", "S", {});
  defineProcess("Raw", "S", loop);
  // Without an initial state from the start, so encoding it prints messages, which are discarded
  // here.
  pa::processAt(defineProcess("Headless", "S", loop)).initial = -1;
  outputOf([] { Pa_EncodeProcess("Headless"); });
  // "Gone" loses its only component right after this, and "Stop" is a composition without moves.
  // "Fly" and "Blank" below cover two more ways to lack a finished relation.
  for (const char* name : {"P", "Stop", "Gone"}) Pa_Process2Composition(name);
  Pa_DeleteProcess(Pa_FindProcess("Gone"));
  Riveve_Compose("Fly", 0, "P Q", "", TRUE);
  Pa_AddNewComposition("Blank", 0, 1, 0);
  const auto before = liveProcesses();

  // A null in the last column means that minimizing gives the same reason as checking.
  const struct {
    Named model;
    const char* checking;
    const char* minimizing;
  } cases[] = {
      {{kProcess, "X"}, "Process X does not exist", "Proces X does not exist"},
      {{kProcess, "Raw"}, "Process Raw is not encoded", "Proces Raw is not encoded"},
      {{kProcess, "Headless"},
       "Process Headless has no initial state",
       "Proces Headless has no initial state"},
      {{kComposition, "X"}, "Composition X does not exist", nullptr},
      {{kComposition, "Fly"},
       "Cannot check equivalence with on-the-fly composition Fly",
       "Composition Fly is empty"},
      {{kComposition, "Blank"}, "Composition Blank has no transition relation", nullptr},
      {{kComposition, "Gone"}, "Composition Gone has a deleted component", nullptr},
      {{2, "P"}, "Model kind 2 does not exist", nullptr},
  };
  const auto expectNoQuotient = [](int type, Named model, const std::string& message) {
    EXPECT_EQ(outputOf([&] { EXPECT_EQ(Riveve_Minimization(type, model.par, model.name), -1); }), message);
  };
  for (const auto& [model, checking, minimizing] : cases) {
    const std::string message = std::string("\nERROR: ") + checking + ".\n";
    // "Y" does not exist either, so the message also shows that the first model is checked first.
    // The next line puts the bad model second, behind a good one.
    EXPECT_EQ(outputOf([&] { EXPECT_FALSE(Riveve_Equivalence(1, model.par, model.name, 0, "Y")); }), message);
    EXPECT_EQ(outputOf([&] { EXPECT_FALSE(Riveve_Equivalence(3, 0, "P", model.par, model.name)); }), message);
    expectNoQuotient(1, model, std::string(" ") + (minimizing ? minimizing : checking) + ".\n");
  }
  expectNoQuotient(0, {kComposition, "Stop"}, " Composition Stop is empty.\n");
  expectNoQuotient(5, {kComposition, "P"}, " Composition P is not an automaton.\n");
  expectNoQuotient(5, {kProcess, "Headless"}, " Proces Headless has no initial state.\n");
  // Type 2 has no quotient and type 5 no equivalence check. Both are turned down without a
  // message.
  expectNoQuotient(2, {kProcess, "P"}, "");
  EXPECT_EQ(outputOf([] { EXPECT_FALSE(Riveve_Equivalence(5, kProcess, "P", kProcess, "P")); }), "");
  // Neither the refusals nor the attempts before them may leave a process behind.
  EXPECT_EQ(liveProcesses(), before);
}

TEST(Minimization, QuotientTables) {
  const Library library;
  const int source = defineProcess("P", "S",
                                   ltsOf({{0, "TAU", 0},
                                          {0, "a?", 1},
                                          {0, "a?", 2},
                                          {0, "b!", 3},
                                          {3, "TAU", 4},
                                          {4, "a!", 1},
                                          {5, "b?", 0}},
                                         {2}));
  outputOf([&] { Pa_EncodeProcess(pa::processAt(source).name); });
  // Reads the table rather than the relation and returns the final states with it. Class 1 is
  // final although only state 2 of its members 1 and 2 is.
  const auto quotient = [](int type, const std::string& warning) {
    int index = -1;
    EXPECT_EQ(outputOf([&] { index = Riveve_Minimization(type, kProcess, "P"); }), warning);
    return readTable(index);
  };
  // The class of the unreachable state 5 stays.
  EXPECT_EQ(
      quotient(0, "WARNING: unreachable state s4<STRONG_P>\n"),
      ltsOf({{0, "TAU", 0}, {0, "a?", 1}, {0, "b!", 2}, {2, "TAU", 3}, {3, "a!", 1}, {4, "b?", 0}}, {1}));
  // Weakly, 3 and 4 are one class, because the TAU between them does not count, and the TAU loop
  // on 0 disappears. Five strong classes thus become four.
  EXPECT_EQ(quotient(1, "WARNING: unreachable state s4<WEAK_P>\n"),
            ltsOf({{0, "a?", 1}, {0, "b!", 2}, {2, "a!", 1}, {3, "b?", 0}}, {1}));
  // The trace quotient covers only what the initial state reaches, so state 5 is gone, and with it
  // the warning.
  EXPECT_EQ(quotient(3, ""), ltsOf({{0, "a?", 1}, {0, "b!", 2}, {2, "a!", 1}}, {1}));
}

TEST(Minimization, ReplacesAnEarlierResultUnlessItIsAComponent) {
  const Library library;
  encodeProcess("P", "S", ltsOf({{0, "a!", 1}, {1, "a!", 0}}));
  const int first = Riveve_Minimization(3, kProcess, "P");
  const int second = Riveve_Minimization(3, kProcess, "P");
  // No composition uses the first result, so the second takes over its name.
  EXPECT_TRUE(pa::processAt(first).deleted);
  EXPECT_EQ(Pa_FindProcess("TRACE_P"), second);

  encodeProcess("DET_P", "S", ltsOf({{0, "a?", 0}}));
  // With TRACE_P now a component, the next result must get another name. DET_P is a component too
  // and has to survive.
  Riveve_Compose("N", 0, "TRACE_P DET_P", "", FALSE);
  const auto before = liveProcesses();
  const int third = Riveve_Minimization(3, kProcess, "P");
  EXPECT_STREQ(pa::processAt(third).name, "TRACE_P'");
  // Once the new result is deleted, the processes must be just those from before, both components
  // included.
  Pa_DeleteProcess(third);
  EXPECT_EQ(liveProcesses(), before);
}

TEST(Minimization, AutomatonWithoutTransitionTableIsItsOwnResult) {
  const Library library;
  const int empty = defineProcess("Empty", "S", {});
  EXPECT_EQ(outputOf([&] { EXPECT_EQ(Riveve_Minimization(5, kProcess, "Empty"), empty); }), "");

  encodeProcess("P", "S", ltsOf({{0, "a!", 1}}));
  // Composing P alone and converting the result gives a partially composed process. Minimizing it
  // prints an error but still returns the index of the process itself.
  Riveve_Compose("N", 3, "P", "", FALSE);
  const int partial = Pa_Composition2Process("N", FALSE);
  EXPECT_EQ(outputOf([&] { EXPECT_EQ(Riveve_Minimization(5, kProcess, "N"), partial); }),
            "\nERROR: WCA minimization of partially composed processes is not allowed!\n");
  // Empty, P and N, and no leftover from either call.
  EXPECT_EQ(liveProcesses().size(), 3);
}

}  // namespace
}  // namespace zel::test
