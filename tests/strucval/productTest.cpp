/*
 * Checks the library's synchronous product of a process and an automaton against a plain
 * enumeration over pairs of state indices. The reference explores forwards from the initial pair,
 * then keeps only the pairs that can still reach a final automaton state. Random systems go
 * through both, and the outcome is compared first as a composition and then as a process. A second
 * test passes unusable arguments and checks the message and that the tables stay as they were.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zel/strucval.h>

#include "capture.h"
#include "composer.h"
#include "library.h"
#include "text.h"

namespace zel::test {
namespace {

using namespace pa;
using Tuple = Composed::Tuple;

// Gives the moves that leave the pair (l, w). A synchronisation needs one action under two
// different labels, so "a!" meets "a?" and becomes TAU, while equal labels never pair up. Neither
// the listed action nor finality restricts it.
std::set<Composed::Move> productMoves(const Lts& lts, const Lts& wca, const std::string& listed, int l,
                                      int w) {
  std::set<Composed::Move> moves;
  const auto add = [&](const std::string& label, Tuple target) { moves.emplace(Tuple{l, w}, label, target); };
  for (const Move& own : lts.movesFrom(l)) {
    // In a final automaton state the LTS no longer moves alone, though it can still synchronise.
    // The automaton's own moves below have no such limit.
    if (actionOf(own.label) != listed && !wca.finals.contains(w)) add(own.label, {own.target, w});
    for (const Move& other : wca.movesFrom(w)) {
      if (actionOf(own.label) == actionOf(other.label) && own.label != other.label) {
        add(kTauLabel, {own.target, other.target});
      }
    }
  }
  for (const Move& own : wca.movesFrom(w)) {
    if (actionOf(own.label) != listed) add(own.label, {l, own.target});
  }
  return moves;
}

Composed explicitProduct(const Lts& lts, const Lts& wca, const std::string& listed) {
  Composed all{{{lts.initial, wca.initial}}, {}};
  // The body runs at least once, because `last` starts empty while `all` holds the initial pair.
  // It ends when a round adds neither a state nor a move.
  for (Composed last; all != last;) {
    last = all;
    for (const Tuple& state : last.states)
      all.moves.merge(productMoves(lts, wca, listed, state[0], state[1]));
    for (const auto& [source, label, target] : all.moves) all.states.insert(target);
  }
  Composed kept;
  for (const Tuple& state : all.states) {
    if (wca.finals.contains(state[1])) kept.states.insert(state);
  }
  // Works backwards: a move whose target is kept brings in its source. With (0,0) to (1,0) to
  // (1,1) and only automaton state 1 final, (1,1) is there first, then (1,0) and (0,0) follow.
  // Without a final pair, `kept` equals the empty `last` and stays empty.
  for (Composed last; kept != last;) {
    last = kept;
    for (const auto& [source, label, target] : all.moves) {
      if (!kept.states.contains(target)) continue;
      kept.states.insert(source);
      kept.moves.emplace(source, label, target);
    }
  }
  return kept;
}

// The process is the composition under other state codes, and final where the automaton is.
void expectProcessOf(int composition, int process, const Composed& expected, const Lts& wca) {
  const Model model = Model::ofComposition(composition);
  const ExplicitModel read = readModel(model);
  std::vector<Tuple> tuples;
  for (const Pa_State& state : stateTable(processAt(process))) {
    // The position in `tuples` must remain the state's index in the process, since the moves below
    // look up their ends by it.
    tuples.push_back(read.tuples[*read.statesIn(model, state.bddComp).begin()]);
    EXPECT_EQ(state.final, wca.finals.contains(tuples.back()[1]));
  }
  Composed actual{{tuples.begin(), tuples.end()}, {}};
  for (const Move& move : readRelation(Model::ofProcess(process)).moves) {
    actual.moves.emplace(tuples[move.source], move.label, tuples[move.target]);
  }
  EXPECT_EQ(actual, expected);
}

TEST(Product, AgreesWithTheExplicitProduct) {
  const Library library(Lifetime::stressed);
  defineSort("S", "a b");
  for (unsigned seed = 0; seed < 100 && !HasFailure(); ++seed) {
    SCOPED_TRACE(formatted("seed %u", seed));
    std::mt19937 random(seed);
    const std::string name = formatted("X%u", seed);
    const int lts = defineProcess("L" + name, "S", randomLts(random));
    Lts automaton = randomLts(random, {.maxStates = 4});
    automaton.finals = {static_cast<int>(random() % automaton.states)};
    const int wca = defineProcess("W" + name, "S", automaton);

    // The repeated action and the surplus blanks must make no difference: the reference below gets
    // a plain "a".
    const std::string output = outputOf(
        [&] { Strucval_SyncProduct(name.c_str(), processAt(lts).name, processAt(wca).name, "a  a "); });
    // All checks follow these cleanings, so what the product leaves behind has to survive them.
    Bdd_Clean();
    Bdd_Clean();
    const int index = Pa_FindComposition(name.c_str());
    ASSERT_NE(index, kNone);
    const Composed expected = explicitProduct(readTable(lts), readTable(wca), "a");
    EXPECT_EQ(readComposed(index), expected);
    Bdd_Edge initial;
    EXPECT_TRUE(Bdd_FindFormula(("Initial_COMP_" + name).c_str(), &initial));
    EXPECT_TRUE(initial == (processAt(lts).tableS[0].bddR & processAt(wca).tableS[0].bddR));
    // An initial state that is kept is a process even without moves.
    if (expected.states.empty()) {
      // Every pair the reference keeps is reachable, so an empty result means that the initial
      // pair leads to no final one.
      EXPECT_THAT(output, testing::HasSubstr("Problem with initial state"));
      EXPECT_EQ(Pa_FindProcess(name.c_str()), kNone);
    } else {
      EXPECT_EQ(output, "");
      expectProcessOf(index, Pa_FindProcess(name.c_str()), expected, readTable(wca));
    }
  }
}

TEST(Product, ARefusalLeavesNothing) {
  const Library library;
  const Lts loop{1, 0, {{0, "a!", 0}, {0, "b?", 0}}, {0}};
  for (const char* name : {"L", "W"}) defineProcess(name, "S", loop);
  defineProcess("Foreign", "T", loop);
  processAt(defineProcess("Headless", "S", loop)).initial = kNone;
  processAt(Pa_AddNewProcess("Stateless")).sort = 0;
  // This is the one composition that the count in the loop below expects.
  Pa_Process2Composition(processAt(encodeProcess("Taken", "S", loop)).name);

  // An unknown action is reported by its position, so "x" in "a  b x" is number 3 despite the
  // double blank. A null list, a leading blank and a tab between names all fail at number 1.
  const struct {
    const char *name, *lts, *wca, *actions, *message;
  } cases[] = {
      {"Taken", "L", "W", "a", "(ignored and using the existing instance)... "},
      {"X", "Missing", "W", "a", "\nLTS Missing does not exist.\n"},
      {"X", "L", "Missing", "a", "\nWCA Missing does not exist.\n"},
      {"X", "L", "Stateless", "a", "State table for process Stateless is empty.\n"},
      {"X", "Headless", "W", "a", "\nLTS Headless has no initial state.\n"},
      {"X", "L", "Foreign", "a", "\nLTS and WCA have different sorts!\n"},
      {"X", "L", "L", "a", "\nLTS and WCA are the same process!\n"},
      {"X", "L", "W", nullptr, " Action %1 does not exist.\n"},
      {"X", "L", "W", " a", " Action %1 does not exist.\n"},
      {"X", "L", "W", "a\tb", " Action %1 does not exist.\n"},
      {"X", "L", "W", "a  b x", " Action %3 does not exist.\n"},
  };
  const int processes = pa_processes;
  for (const auto& c : cases) {
    EXPECT_THAT(outputOf([&] { Strucval_SyncProduct(c.name, c.lts, c.wca, c.actions); }),
                testing::EndsWith(c.message));
    EXPECT_EQ(pa_compositions, 1) << c.message;
    EXPECT_EQ(pa_processes, processes) << c.message;
    EXPECT_EQ(readTable(0), loop) << c.message;
  }
}

}  // namespace
}  // namespace zel::test
