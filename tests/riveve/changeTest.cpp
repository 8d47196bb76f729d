// Changes of actions, and the fixed points on single relations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zel/riveve.h>

#include "bddRelation.h"
#include "capture.h"
#include "library.h"
#include "lts.h"
#include "text.h"

namespace zel::test {
namespace {

using namespace pa;

// The moves with their states numbered as they were defined.
std::set<Move> asDefined(int process, const Lts& lts) {
  std::set<Move> moves;
  for (const Move& move : lts.moves) {
    // Encoding can give states other numbers than the definition did, so both ends are mapped back
    // before moves are compared with the original system.
    moves.insert({definedState(process, move.source), move.label, definedState(process, move.target)});
  }
  return moves;
}

// Action "a" becomes `action`, or is removed when that is empty.
std::set<Move> relabelled(const Lts& lts, const std::string& action) {
  std::set<Move> moves;
  for (Move move : lts.moves) {
    if (actionOf(move.label) == "a") {
      if (action.empty()) continue;
      // The last character, ? or !, is the direction and goes over to the new action, so a!
      // becomes b!. TAU has no direction, so a? and a! between the same two states both become TAU
      // and merge into one move in the set.
      move.label = action == kTauLabel ? action : action + move.label.back();
    }
    moves.insert(move);
  }
  return moves;
}

// Each gets the name that the process itself owns, as a host that walks the table would pass it.
const struct {
  // Hiding stands beside renaming to TAU because both must give the same moves. The empty result
  // marks forbidding.
  const char* result;
  void (*apply)(const char* process);
} kChanges[] = {
    {"b", [](const char* p) { Riveve_ChangeRename(p, "a", "b"); }},
    {"a", [](const char* p) { Riveve_ChangeRename(p, "a", "a"); }},
    {"novel", [](const char* p) { Riveve_ChangeRename(p, "a", "novel"); }},
    {"TAU", [](const char* p) { Riveve_ChangeRename(p, "a", "TAU"); }},
    {"TAU", [](const char* p) { Riveve_ChangeHide(p, "a"); }},
    {"", [](const char* p) { Riveve_ChangeForbid(p, "a"); }},
};

TEST(Change, TableAndRelationFollowOnRandomProcesses) {
  const Library library(Lifetime::stressed);
  for (unsigned seed = 0; seed < 180 && !HasFailure(); ++seed) {
    SCOPED_TRACE(formatted("seed %u", seed));
    std::mt19937 random(seed);
    const Lts lts = randomLts(random);
    // The 180 seeds give each of the six changes 30 random processes.
    const auto& change = kChanges[seed % std::size(kChanges)];
    const bool encoded = random() % 2;
    // Only here is the process replaced: its encoded sort cannot take novel, so the process name
    // leads to a new row that is not encoded and whose sort has _CR added to its name. Otherwise
    // the change is made in place.
    const bool moves = encoded && view(change.result) == "novel";
    const std::string name = formatted("P%u", seed);
    defineSort(name, "a b");
    const int before = (encoded ? encodeProcess : defineProcess)(name, name, lts);

    outputOf([&] { change.apply(processAt(before).name); });
    const int index = Pa_FindProcess(name.c_str());
    ASSERT_NE(index, kNone);
    const Pa_Process& p = processAt(index);
    EXPECT_EQ(index != before, moves);
    EXPECT_EQ(p.encoded, encoded && !moves);
    EXPECT_EQ(sortAt(p.sort).name, moves ? name + "_CR" : name);
    EXPECT_EQ(asDefined(index, readTable(index)), relabelled(lts, change.result));

    // A process that was moved is no longer encoded, and one that was only defined never was, so
    // this comes before the relation is read.
    outputOf([&] { Pa_EncodeProcess(name.c_str()); });
    Bdd_Clean();
    EXPECT_EQ(asDefined(index, readRelation(Model::ofProcess(index))), relabelled(lts, change.result));
    Bdd_Edge saved;
    // The saved formula must follow the change as well, or a search by name would find the old
    // relation.
    EXPECT_TRUE(Bdd_FindFormula(("D_" + name).c_str(), &saved) && saved == p.d);
  }
}

TEST(Change, ReachesTheActionBehindGates) {
  for (const auto& change : kChanges) {
    for (const char* gateSort : {"S", "Other"}) {
      const Library library;
      const Lts loop{1, 0, {{0, "a!", 0}}};
      const int q = defineProcess("Q", gateSort, loop);
      const int index = defineProcess("P", "S", {});
      Pa_Process* p = &processAt(index);
      const int b = Pa_FOASortAction(&sortAt(p->sort), "b");
      // P reaches a only through the gate into Q; its own table has just b?. The change has to act
      // on the expanded moves, whether or not Q shares the sort of P, and must leave the table of
      // Q alone.
      Pa_FOATransition(p, 0, b, kInput, Pa_FOAGateProcess(p, "Q"));

      change.apply("P");
      Pa_EncodeProcess("P");
      // State 0 enters Q's single state with b?, and that state loops on a!.
      const Lts expanded{2, 0, {{0, "b?", 1}, {1, "a!", 1}}};
      EXPECT_EQ(readRelation(Model::ofProcess(index)).moves, relabelled(expanded, change.result));
      EXPECT_EQ(readTable(q), loop);
    }
  }
}

TEST(Change, ForbiddingBlanksOnlyStatesThatNoMoveTouches) {
  const Library library;
  const int index = defineProcess("P", "S", {4, 0, {{0, "a?", 1}, {1, "b!", 2}, {2, "TAU", 3}}});
  // Without TAU no move touches s3, so its name is blanked. Without a, s1 still starts the move
  // b!, and s0, the initial state, keeps its name though its only move is gone.
  Riveve_ChangeForbid("P", "TAU");
  Riveve_ChangeForbid("P", "a");
  std::vector<std::string> names;
  for (const Pa_State& state : stateTable(processAt(index))) names.emplace_back(state.name);
  EXPECT_THAT(names, testing::ElementsAre("s0<P>", "s1<P>", "s2<P>", ""));
}

TEST(Change, ARefusalChangesNothing) {
  const Library library;
  const Lts lts{2, 0, {{0, "a!", 1}, {1, "TAU", 0}}};
  for (const char* name : {"P", "Blocked", "Blocked_CR"}) encodeProcess(name, "S", lts);
  defineProcess("Late", "S", lts);
  defineSort("S_CR");
  // Renaming to x in the encoded P needs a sort S_CR that can take x. As S_CR already exists and
  // is encoded, the rename has to give up, and P_CR must not stay behind.
  Pa_EncodeSort("S_CR");
  Riveve_Compose("Part", 3, "P", nullptr, FALSE);
  Pa_Composition2Process("Part", FALSE);

  const auto partial = [](const char* doing) {
    return formatted(
        "\nWARNING: Empty process. \nERROR: %s actions in partially composed processes is not allowed!\n",
        doing);
  };
  const std::pair<void (*)(), std::string> cases[] = {
      {[] { Riveve_ChangeHide("X", "a"); }, "Process does not exists.\n"},
      {[] { Riveve_ChangeRename("Part", "a", "b"); }, partial("Renaming")},
      {[] { Riveve_ChangeHide("Part", "a"); }, partial("Hiding")},
      {[] { Riveve_ChangeForbid("Part", "a"); }, partial("Forbiding")},
      {[] { Riveve_ChangeRename("P", "x", "a"); }, "Action x does not exists in the sort.\n"},
      {[] { Riveve_ChangeHide("P", "x"); }, "Action does not exists.\n"},
      {[] { Riveve_ChangeForbid("P", "tau"); }, "Action does not exists.\n"},
      {[] { Riveve_ChangeRename("P", "TAU", "a"); }, "Cannot rename action TAU.\n"},
      {[] { Riveve_ChangeHide("P", "TAU"); }, "Cannot hide action TAU.\n"},
      {[] { Riveve_ChangeRename("P", "a", nullptr); }, "got null string!\n"},
      {[] { Riveve_ChangeRename("Late", "a", "x"); }, "You cannot add action x to an encoded sort S\n"},
      {[] { Riveve_ChangeRename("P", "a", "x"); }, "\nERROR: Cannot rename action a in process P!\n"},
      {[] { Riveve_ChangeRename("Blocked", "a", "x"); }, "because process Blocked_CR exists!\n"},
  };
  for (const auto& [call, message] : cases) {
    EXPECT_THAT(outputOf(call), testing::EndsWith(message));
    // Rows 0 to 3 hold P, Blocked, Blocked_CR and Late, which were built from the same system.
    for (int index = 0; index < 4; ++index) EXPECT_EQ(readTable(index), lts) << message;
    EXPECT_EQ(readRelation(Model::ofProcess(0)), lts) << message;
    EXPECT_EQ(Pa_FindProcess("P_CR"), kNone) << message;
  }
}

// The pairs of states that one TAU move or more join, written as TAU moves.
std::set<Move> silentPaths(const Lts& lts) {
  std::set<Move> paths;
  for (const Move& move : lts.moves) {
    if (move.label == kTauLabel) paths.insert(move);
  }
  // Joins paths until a round adds none: 0 to 1 and 1 to 2 give 0 to 2. The round reads the copy
  // in last, as paths changes meanwhile.
  for (std::set<Move> last; paths != last;) {
    last = paths;
    for (const Move& first : last) {
      for (const Move& second : last) {
        if (first.target == second.source) paths.insert({first.source, kTauLabel, second.target});
      }
    }
  }
  return paths;
}

TEST(FixedPoints, AgreeWithExplicitSearch) {
  const Library library;
  defineSort("S", "a");
  for (unsigned seed = 0; seed < 100 && !HasFailure(); ++seed) {
    SCOPED_TRACE(formatted("seed %u", seed));
    std::mt19937 random(seed);
    const LtsShape shape{.maxStates = 9, .labels = {"TAU", "TAU", "a!"}, .movesPerState = 1.2};
    const Model model =
        Model::ofProcess(encodeProcess(formatted("P%u", seed), "S", randomLts(random, shape)));
    const ExplicitModel read = readModel(model);
    const std::set<Move> paths = silentPaths(read.lts);

    std::set<int> deadlocks;
    for (const Move& move : read.lts.moves) {
      // Only states that some move enters can count, so an initial state without moves that is not
      // entered stays out of the set.
      if (read.lts.movesFrom(move.target).empty()) deadlocks.insert(move.target);
    }
    std::set<int> divergent;
    for (const Move& path : paths) {
      // A state diverges if a TAU path leads from it to a state on a TAU cycle, that is, one with
      // a path to itself.
      if (paths.contains({path.target, kTauLabel, path.target})) divergent.insert(path.source);
    }
    const Bdd_Edge closure = RiveveTrCl(stepsOn(model.relation(), model.tau()));
    EXPECT_EQ(readMoves(model, read, closure & model.tau()), paths);
    EXPECT_EQ(read.statesIn(model, Riveve_CheckDeadlock(model.relation())), deadlocks);
    EXPECT_EQ(read.statesIn(model, Riveve_CheckDivergence(model.relation(), model.tau())), divergent);
  }
  EXPECT_TRUE(isNull(Riveve_CheckDeadlock(bdd_termNull)));
  EXPECT_TRUE(isNull(Riveve_CheckDivergence(bdd_termTrue, bdd_termNull)));
}

TEST(FixedPoints, TheClosureOfALongChainJoinsEachStateToAllLaterOnes) {
  const Library library;
  Lts chain{.states = 1000};
  for (int state = 1; state < chain.states; ++state) chain.moves.insert({state - 1, kTauLabel, state});
  const Model model = Model::ofProcess(encodeProcess("Chain", "S", chain));
  const Bdd_Edge closure = RiveveTrCl(stepsOn(model.relation(), model.tau()));
  // One pair for each earlier and later state, 1000 * 999 / 2 = 499500; the chain has no cycle, so
  // no state reaches itself.
  EXPECT_EQ(model.transitionCountText(closure & model.tau()), std::to_string(1000 * 999 / 2));
}

}  // namespace
}  // namespace zel::test
