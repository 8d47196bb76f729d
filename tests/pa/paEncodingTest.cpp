// Relations against the explicit systems they were made from, on random inputs.
#include <algorithm>
#include <climits>
#include <map>

#include "equivalence.h"
#include "paFixture.h"

namespace zel::test {
namespace {

using testing::ElementsAre;

// Manager m takes the seeds 8m to 8m + 7, so a seed in a failure trace also tells which manager it
// ran on: seed 13 belongs to manager 1, which is stressed.
constexpr unsigned kSeedsPerManager = 8;

// Several cases share a manager, so that its caches are warm. Every other manager is stressed.
void forSeeds(unsigned managers, const std::function<void(std::mt19937&)>& check) {
  // A failure stops the run between managers, not between seeds, so the remaining seeds of the
  // failing manager still run and may report follow-up failures.
  for (unsigned manager = 0; manager < managers && !testing::Test::HasFailure(); ++manager) {
    const Library library(manager % 2 ? Lifetime::stressed : Lifetime::normal);
    for (unsigned seed = manager * kSeedsPerManager; seed < (manager + 1) * kSeedsPerManager; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      // The generator depends on the seed alone, so the input of a case does not change with the
      // cases before it. What those cases leave in the manager does carry over.
      std::mt19937 random(seed);
      check(random);
      while (pa_compositions > 0) Pa_RemoveComposition(0);
      // Cleaning up runs against the order of building: compositions, then processes, then sorts.
      // Both loops delete by index up to the full count, which relies on a deletion leaving the
      // other entries in place; the tables are closed up afterwards, so that the next seed can use
      // the same names again.
      for (int process = 0; process < pa_processes; ++process) Pa_DeleteProcess(process);
      for (int sort = 0; sort < pa_sorts; ++sort) Pa_DeleteSort(sort);
      Pa_RemoveDeletedProcesses();
      Pa_RemoveDeletedSorts();
    }
  }
}

// Guarantees a move from the first state to the last, which is a loop if there is one state. The
// relation is therefore not empty, and a copy with renaming, which may be refused for a process
// without moves of its own, has to succeed.
Lts movingLts(std::mt19937& random, const LtsShape& shape = {}) {
  Lts lts = randomLts(random, shape);
  lts.moves.insert({0, "a!", lts.states - 1});
  return lts;
}

// The moves in the relation, between the states as they were numbered when the process was defined.
std::set<Move> definedMoves(const char* name) {
  // Encoding numbers the states anew, so moves read from the relation cannot be compared with the
  // input directly. Both ends of a move are taken back through the index of the model.
  const Model model = modelOf(name);
  std::set<Move> moves;
  for (const Move& move : readRelation(model).moves) {
    moves.insert(
        {definedState(model.index(), move.source), move.label, definedState(model.index(), move.target)});
  }
  return moves;
}

// The moves in printed lines such as "(s1)(s0) --- a!,a? ---> (s2)", once for each time they are printed.
std::multiset<Move> printedMoves(const std::string& printed) {
  // The words of a line are the sources, an arrow, the labels, an arrow and the targets, and the
  // line stands for their full product: the line above gives 2 * 2 * 1 = 4 moves. Splitting at
  // "(", "s" and ")" leaves the bare numbers. A multiset is needed so that a move printed twice is
  // noticed.
  std::multiset<Move> moves;
  for (const std::string& line : splitWords(printed.c_str(), "\n")) {
    const std::vector<std::string> words = splitWords(line.c_str());
    for (const std::string& source : splitWords(words.at(0).c_str(), "(s)")) {
      for (const std::string& label : splitWords(words.at(2).c_str(), ",")) {
        for (const std::string& target : splitWords(words.at(4).c_str(), "(s)")) {
          moves.insert({std::stoi(source), label, std::stoi(target)});
        }
      }
    }
  }
  return moves;
}

// Checks the symbolic counts against the table read from the model, then takes the relation and
// the state set apart one element at a time. It serves processes and compositions alike.
void expectCountsAndExtractionAgree(const Model& model) {
  const ExplicitModel expected = readModel(model);
  EXPECT_EQ(model.stateCountText(model.states()), std::to_string(expected.lts.states));
  EXPECT_EQ(model.transitionCountText(model.relation()), std::to_string(expected.lts.moves.size()));

  std::set<Move> moves;
  for (Bdd_Edge rest = model.relation(); !isFalse(rest);) {
    const Bdd_Edge one = model.oneTransition(rest);
    // This also guards the loop: an extracted move that did not overlap the rest would leave it
    // unchanged, and the loop would not end.
    ASSERT_EQ(model.transitionCountText(one & rest), "1");
    moves.merge(readMoves(model, expected, one));
    rest &= ~one;
  }
  EXPECT_EQ(moves, expected.lts.moves);

  for (Bdd_Edge rest = model.states(); !isFalse(rest);) {
    // Processes and compositions encode their states differently, so each kind has its own
    // extraction function.
    const Bdd_Edge one = model.isComposition() ? Pa_ExtractCompState(&model.composition(), rest)
                                               : Pa_ExtractProcState(&model.process(), rest);
    ASSERT_TRUE(isSubset(one, rest));
    // Being a subset is not enough, since the empty set is one too and would keep the loop
    // running. Exactly one state must lie in the extracted edge.
    ASSERT_EQ(expected.statesIn(model, one).size(), 1U);
    rest &= ~one;
  }
}

// The moves are collected in a new set, so two moves that become equal through their new labels
// count once. Expected sizes must therefore be taken after relabeling.
Lts relabeled(Lts lts, const std::function<std::string(const std::string&)>& label) {
  std::set<Move> moves;
  for (const Move& move : lts.moves) moves.insert({move.source, label(move.label), move.target});
  lts.moves = moves;
  return lts;
}

// A silent move written as an output, "TAU!", is the same move as "TAU".
Lts withSilentOutputsAsTau(const Lts& lts) {
  return relabeled(lts,
                   [](const std::string& label) { return actionOf(label) == kTauLabel ? kTauLabel : label; });
}

TEST(Encoding, RelationPrintingCountingAndExtractionAgreeWithTheTable) {
  forSeeds(6, [](std::mt19937& random) {
    // Both "TAU" and "TAU!" are offered, so the table may hold two moves that the relation
    // represents as one. Comparisons below use the form with the two merged.
    const Lts defined = randomLts(
        random, {.maxStates = 11, .labels = {"TAU", "TAU!", "a?", "a!", "b?", "b!"}, .movesPerState = 3});
    const int process = encodeProcess("P", "S", defined);
    const Lts lts = withSilentOutputsAsTau(defined);
    churn();
    const Pa_Process& p = pa::processAt(process);
    EXPECT_EQ(readRelation(modelOf("P")), readTable(process));
    EXPECT_EQ(definedMoves("P"), lts.moves);

    // With TRUE the moves are printed as well as counted; with FALSE, further down, the same count
    // must come back without the printing.
    const std::string printed =
        outputOf([&] { EXPECT_EQ(Pa_DecodeProcessTR(&p, p.d, TRUE), lts.moves.size()); });
    EXPECT_EQ(printedMoves(printed), std::multiset(lts.moves.begin(), lts.moves.end()));
    EXPECT_EQ(Pa_DecodeProcessTR(&p, p.d, FALSE), lts.moves.size());
    expectCountsAndExtractionAgree(modelOf("P"));
    // Decoding a state's own edge must give back its position in the table, which ties the
    // numbering of the table to that of the relation.
    for (int state = 0; state < p.numStates; ++state) {
      EXPECT_EQ(Pa_EnumerateProcState(&p, p.tableS[state].bddR), static_cast<unsigned>(state));
    }
  });
}

TEST(Encoding, CopyingRenamingAndMovingKeepTheMovesByName) {
  forSeeds(4, [](std::mt19937& random) {
    const Lts defined =
        movingLts(random, {.maxStates = 7, .labels = {"TAU", "TAU!", "a?", "a!", "b?", "b!", "c?", "c!"}});
    // The sort is defined first, with an extra action in front, so that the actions in use do not
    // start at the first position.
    defineSort("S", "unused a b c");
    encodeProcess("P", "S", defined);
    const Lts lts = withSilentOutputsAsTau(defined);
    churn();

    // The copy applies its pairs of names one after the other: "a" becomes "b" by the first pair
    // and then "x" by the second, so "a?" and "b?" both end as "x?". Replacing one character keeps
    // the "?" or "!". Moves of "c" become silent and may merge with silent moves that were there
    // before.
    std::set<Move> renamed;
    for (Move move : lts.moves) {
      if (actionOf(move.label) == "c") move.label = kTauLabel;
      if (actionOf(move.label) == "a" || actionOf(move.label) == "b") move.label[0] = 'x';
      renamed.insert(move);
    }
    // This sort starts without the actions that the copy needs, so the copy has to bring them
    // along.
    defineSort("Other", "z");
    ASSERT_NE(Pa_CopyProcess("P", "P#1", "Other", " a  b c", "b x tau"), -1);
    Pa_EncodeProcess("P#1");
    churn();
    Pa_RenameProcess("P#1", "Q");
    churn();
    EXPECT_EQ(definedMoves("Q"), renamed);

    // An encoded process moves to a wider sort and on to a narrower one; an unencoded one goes along.
    defineSort("Wide", "d e f g h i j k l m n o c b a");
    // The three actions stand in another order here than in either earlier sort, so an edge that
    // was carried over without translation would name the wrong action.
    defineSort("Narrow", "b c a");
    Pa_CopyProcess("P", "P#2", nullptr, nullptr, nullptr);
    for (const char* sort : {"Wide", "Narrow"}) {
      Pa_EncodeMultiProcesses("P  P#2", sort);
      churn();
      for (const char* name : {"P", "P#2"}) {
        // Both the sort recorded in the process and the edges must have moved, and the table must
        // still agree with the relation. The check is repeated after each of the two moves.
        EXPECT_EQ(processNamed(name).sort, Pa_FindSort(sort));
        EXPECT_EQ(definedMoves(name), lts.moves);
        EXPECT_EQ(readRelation(modelOf(name)), readTable(Pa_FindProcess(name)));
      }
    }
  });
}

// The moves of a process made from a composition, between the composition's states.
Lts inComposedStates(const char* name, const Model& composition, const ExplicitModel& composed) {
  // The table entry of a converted state keeps the edge of the composition's state it came from,
  // and this looks up that state's number. The edge must match at least one state, as the first
  // match is read without a test.
  const auto origin = [&](int state) {
    return *composed.statesIn(composition, processNamed(name).tableS[state].bddComp).begin();
  };
  const Lts own = readRelation(modelOf(name));
  // The state count is taken from the process itself. Two process states with the same origin
  // would merge in the moves but still show up as a count that is too high.
  Lts lts{.states = own.states, .initial = origin(own.initial)};
  for (const Move& move : own.moves) lts.moves.insert({origin(move.source), move.label, origin(move.target)});
  return lts;
}

TEST(Conversion, BothFormsGiveTheGraphOfTheComposition) {
  forSeeds(4, [](std::mt19937& random) {
    defineSort("S", "a b");
    std::vector<int> components;
    // One to three components of at most three states each keep the product to 27 states, small
    // enough to be listed explicitly.
    for (unsigned count = 1 + random() % 3; count > 0; --count) {
      components.push_back(encodeProcess(formatted("P#%u", count), "S", movingLts(random, {.maxStates = 3})));
    }
    interleave("C", components);
    // The composition is taken by its index because the processes made from it below are also
    // called "C". The explicit form is read before any conversion and is the reference for both of
    // them.
    const Model composition = Model::ofComposition(0);
    churn();
    const ExplicitModel composed = readModel(composition);
    expectCountsAndExtractionAgree(composition);

    const int full = Pa_Composition2Process("C", TRUE);
    churn();
    EXPECT_EQ(inComposedStates("C", composition, composed), composed.lts);
    EXPECT_EQ(readTable(full), readRelation(modelOf("C")));
    // The first result has to go before the second conversion, which gives its process the same
    // name.
    Pa_DeleteProcess(full);

    // The partial form is compared through its relation, not through its table as the full form
    // was.
    EXPECT_TRUE(pa::isPartiallyComposed(pa::processAt(Pa_Composition2Process("C", FALSE))));
    churn();
    EXPECT_EQ(inComposedStates("C", composition, composed), composed.lts);

    // Values that a table writer left behind must not take part in the renaming of the copy.
    Bdd_SetVariableValue(sortNamed("S").a0, Bdd_GetVariableEdge(sortNamed("S").b0));
    // The new sort holds "a" and "b" at other positions and in reverse order, so copying has to
    // translate the labels.
    defineSort("T", "x y z b a");
    ASSERT_NE(Pa_CopyProcess("C", "C#1", "T", "", ""), -1);
    churn();
    Pa_EncodeMultiProcesses("C#1", "T");
    churn();
    EXPECT_EQ(inComposedStates("C#1", composition, composed), composed.lts);
    // The initial state must also be saved as a formula under the name of the copy, and must be
    // the edge that the copy itself holds.
    Bdd_Edge saved;
    EXPECT_TRUE(Bdd_FindFormula("Initial_C#1", &saved) && saved == modelOf("C#1").initial());
  });
}

// A composition whose only state has no moves is a process of one state in either form. A failed conversion
// leaves no process behind, in a table long enough to be searched through an index.
TEST(Conversion, AStateWithoutMovesIsAProcessAndAFailureLeavesNothing) {
  const Library library;
  // An empty description gives one state without moves, so the product of the two has one state
  // and an empty relation as well.
  const std::vector<int> components = {encodeProcess("P#1", "S", {}), encodeProcess("P#2", "S", {})};
  interleave("C", components);
  for (const Zel_Boolean full : {TRUE, FALSE}) {
    SCOPED_TRACE(full ? "full" : "partial");
    int process = -1;
    EXPECT_EQ(outputOf([&] { process = Pa_Composition2Process("C", full); }), "");
    ASSERT_NE(process, -1);
    EXPECT_EQ(readRelation(modelOf("C")), Lts{});
    // The single state must still point back to the composition's initial state, although there is
    // no move from which it could have been found.
    EXPECT_EQ(processNamed("C").tableS[0].bddComp, pa::compositionAt(0).initialBDD);
    Pa_DeleteProcess(process);
  }

  for (int filler = 0; filler < 130; ++filler) defineProcess(formatted("F%d", filler), "S", {});
  Pa_Composition& empty = interleave("Empty", components);
  // With both edges false the initial state lies outside the state set, which is the failure
  // wanted here.
  empty.stateBDD = empty.transitionBDD = bdd_termFalse;
  const int processes = pa_processes;
  // The full form is tried again at the end, to show that neither kind of failure affects a later
  // attempt.
  for (const Zel_Boolean full : {TRUE, FALSE, TRUE}) {
    EXPECT_EQ(outputOf([&] { EXPECT_EQ(Pa_Composition2Process("Empty", full), -1); }),
              "\nERROR!\n\nERROR (Pa_Composition2Process): Problem with initial state");
    EXPECT_EQ(Pa_FindProcess("Empty"), -1);
    EXPECT_EQ(pa_processes, processes);
  }
  // The name must be free and the new entry must take the position right behind the old ones. A
  // leftover in the index or in the table would give another number.
  EXPECT_EQ(Pa_AddNewProcess("Empty"), processes);
}

TEST(Conversion, AWrappedProcessKeepsItsEdgesUnderTheUsualNames) {
  const Library library(Lifetime::stressed);
  // State 2 has no moves and is therefore the one deadlocked state expected below. The states are
  // already in breadth-first order, so encoding keeps their numbers.
  const Lts lts{.states = 3, .moves = {{0, "a!", 1}, {1, "TAU", 0}, {1, "b?", 2}}};
  encodeProcess("P", "S", lts);
  const Pa_Composition& c = pa::compositionAt(Pa_Process2Composition("P"));
  churn();
  EXPECT_EQ(readRelation(Model::ofComposition(0)), lts);
  EXPECT_EQ(c.deadlockedBDD, processNamed("P").tableS[2].bddR);
  // The map holds its own copies of the edges and names, because the record behind c is gone once
  // the composition is removed.
  const std::map<std::string, Bdd_Edge> formulae = {{"Initial_COMP_P", c.initialBDD},
                                                    {"S_COMP_P", c.stateBDD},
                                                    {"SD_COMP_P", c.deadlockedBDD},
                                                    {"D_COMP_P", c.transitionBDD}};
  Bdd_Edge saved;
  for (const auto& [name, edge] : formulae)
    EXPECT_TRUE(Bdd_FindFormula(name.c_str(), &saved) && saved == edge);
  Pa_RemoveComposition(0);
  for (const auto& [name, edge] : formulae) EXPECT_FALSE(Bdd_FindFormula(name.c_str(), &saved)) << name;
}

TEST(Encoding, NumbersBreadthFirstThenTheUnreachedAndDropsTheRest) {
  const Library library;
  read(
      "SORT S a, b PROCESS P SORT S INITIAL STATE i FINAL STATES alone y TRANSITIONS "
      "u = a?.v  y = a?.z  i = a?.x + b?.y  x = TAU!.w");
  EXPECT_EQ(outputOf([] { Pa_EncodeProcess("P"); }),
            "WARNING: unreachable state u<P>\nWARNING: unreachable state v<P>\n");
  // From i the moves lead to x and y, then x leads to w and y to z, which gives the numbers 0 to
  // 4. The states u and v are not reached but have a move between them, so they follow with a
  // warning. The final state "alone" has no move at all and is dropped without one.
  EXPECT_THAT(stateNames("P"), ElementsAre("i<P>", "x<P>", "y<P>", "w<P>", "z<P>", "u<P>", "v<P>"));
  const Lts lts = readRelation(modelOf("P"));
  EXPECT_EQ(lts.finals, std::set{2});
  EXPECT_TRUE(lts.moves.contains({1, "TAU", 3}));
  EXPECT_EQ(processNamed("P").tableT[4].type, 1);
}

TEST(Encoding, UsesAsFewBitsAsItCan) {
  const Library library;
  // One state still takes a bit. From there on the width grows just past a power of two: 256
  // states fit in 8 bits and 257 need 9.
  for (const auto& [states, bits] :
       std::map<int, int>{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {256, 8}, {257, 9}}) {
    Lts chain{.states = states};
    for (int state = 1; state < states; ++state) chain.moves.insert({state - 1, "TAU", state});
    EXPECT_EQ(pa::processAt(encodeProcess(formatted("P%d", states), "S", chain)).numVar, bits) << states;
  }
  // Actions need more room than states do, and the width already grows at the power of two: 3
  // actions take 3 bits but 4 take 4, and 7 take 4 but 8 take 5.
  for (const auto& [actions, bits] : std::map<int, int>{{2, 3}, {3, 3}, {4, 4}, {7, 4}, {8, 5}, {16, 6}}) {
    Pa_Sort& sort = pa::sortAt(defineSort(formatted("S%d", actions)));
    while (sort.numActions < actions) Pa_FOASortAction(&sort, formatted("a%d", sort.numActions).c_str());
    Pa_EncodeSort(sort.name);
    EXPECT_EQ(sort.numVar, bits) << actions;
  }
}

// Each component has two states, so n of them interleaved have 2^n states. This reaches the limits
// of the integer types with small diagrams and without listing any states.
TEST(Encoding, CountsThatDoNotFitAreTheLargestValue) {
  const Library library;
  std::vector<int> components;
  while (components.size() < 65) {
    const Lts toggle{.states = 2, .moves = {{0, "a!", 1}, {1, "a!", 0}}};
    components.push_back(encodeProcess(formatted("P#%zu", components.size()), "S", toggle));
  }
  const auto states = [&](const char* name, int count) {
    const Pa_Composition& c = interleave(name, {components.begin(), components.begin() + count});
    return Pa_DecodeCompStates(&c, c.stateBDD, FALSE);
  };
  // 2^31 is still an unsigned value, while 2^32 is one more than UINT_MAX, so the second count is
  // cut off at the largest value.
  EXPECT_EQ(states("Fits", 31), 1U << 31);
  EXPECT_EQ(states("TooMany", 32), UINT_MAX);
  const Pa_Composition& all = interleave("All", components);
  // Each of the 2^65 states has 65 moves, one for each component, which is far beyond 64 bits.
  EXPECT_EQ(Pa_DecodeCompTR(&all, all.transitionBDD, FALSE), ULLONG_MAX);
  // The count as text has no such limit: leaving out the initial state gives 2^65 - 1. Index 2 is
  // right because two compositions were made before this one.
  EXPECT_EQ(Model::ofComposition(2).stateCountText(all.stateBDD & ~all.initialBDD), "36893488147419103231");
}

TEST(Lifetime, EdgesWrittenIntoTheTablesLiveAsLongAsTheirRecords) {
  const Library library(Lifetime::stressed);
  const int process = defineProcess("P", "S", {});
  Pa_Process& p = pa::processAt(process);
  Pa_Composition& c = pa::compositionAt(Pa_AddNewComposition("C", 0, 2, 0));
  // Collects the addresses of edges in both records, to be written through directly as code that
  // fills the tables would do. They are valid until the records are removed.
  std::vector<Bdd_Edge*> fields = {&p.d,    &p.stateBDD,  &p.tableS->acc, &p.tableS->minacc,
                                   &c.snew, &c.actionsBDD};
  // Tables for two components have 2 entries, or 2 * 2 for pairs. The last entry is the one used,
  // so a release that stops short of the end would leave nodes behind.
  for (Bdd_Edge** array : {&c.di, &c.alphabet, &c.dinew, &c.dicube})
    fields.push_back(&(*array = newTable<Bdd_Edge>(2))[1]);
  for (Bdd_Edge** array : {&c.dij, &c.dijnew, &c.dijcube})
    fields.push_back(&(*array = newTable<Bdd_Edge>(4))[3]);

  // Builds the conjunction of three variables that belong to this number alone, so no two fields
  // share nodes and each field's share can be counted.
  const auto function = [](std::size_t number) {
    const auto variable = [&](char letter) {
      return Bdd_GetVariableEdge(Bdd_FoaVariable(formatted("%c%zu", letter, number).c_str()));
    };
    return variable('x') & variable('y') & variable('z');
  };
  // A first pass creates the variables and drops the results. Their own nodes are then part of the
  // count taken below, and what is added later comes from the fields.
  for (std::size_t field = 0; field < fields.size(); ++field) function(field);
  churn();
  const unsigned nodesBefore = BddNodeTableNum();
  for (std::size_t field = 0; field < fields.size(); ++field) *fields[field] = function(field);
  churn();
  // A conjunction of three variables has three nodes, but the lowest is the node of that variable
  // itself and exists already. Each field thus adds two, which makes 26 for the 13 fields.
  EXPECT_EQ(BddNodeTableNum(), nodesBefore + 2 * fields.size());
  // Equal functions have equal edges, so building the function again shows that the stored edge
  // still means the same after the collection.
  for (std::size_t field = 0; field < fields.size(); ++field) EXPECT_EQ(*fields[field], function(field));
  Pa_RemoveComposition(0);
  Pa_DeleteProcess(process);
  churn();
  // Removing the two records must release what was written into them, down to the count from
  // before.
  EXPECT_EQ(BddNodeTableNum(), nodesBefore);
}

// Bisimilarity does not look at final states; a move of their own makes it.
Lts withFinalsMarked(Lts lts) {
  for (const int state : lts.finals) lts.moves.insert({state, "FINAL!", state});
  return lts;
}

// Processes "E0", "E1", ... whose moves may lead to each other, and what their equations mean.
class Equations {
 public:
  // Builds the processes in the library and records the same equations in plain form, with a state
  // numbered process * 3 + state. Of the 2 to 5 processes, about a quarter are aliases: their
  // initial state is a gate, and they have no moves.
  explicit Equations(std::mt19937& random) : count_(2 + static_cast<int>(random() % 4)) {
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    for (int process = 0; process < count_; ++process) {
      Pa_Process& p = pa::processAt(defineProcess(name(process), "S", {.states = kStates}));
      // One more than there are: a gate that names no process.
      const auto gate = [&] { return below(count_ + 1); };
      aliases_.push_back(below(4) == 0 ? gate() : -1);
      if (aliases_.back() != -1) {
        p.initial = Pa_FOAGateProcess(&p, name(aliases_.back()).c_str());
        continue;
      }
      for (int move = 0; move < 4; ++move) {
        // The first move leaves state 0, so a process that is not an alias has a move of its own
        // from its initial state. The test relies on this when it decides which renamings may
        // fail.
        const int source = move == 0 ? 0 : below(kStates);
        const std::string action(1, static_cast<char>('a' + below(3)));
        const int other = below(2) ? gate() : -1;
        const int target = other == -1 ? below(kStates) : Pa_FOAGateProcess(&p, name(other).c_str());
        Pa_FOATransition(&p, source, Pa_FOASortAction(&sortNamed("S"), action.c_str()), pa::kInput, target);
        // A gate is stored as the complement of the process number, since a plain minus sign could
        // not mark process 0: ~0 is -1 and ~2 is -3.
        moves_.push_back(
            {process * kStates + source, action + "?", other == -1 ? process * kStates + target : ~other});
      }
      for (int state = 0; state < kStates; ++state) {
        if (below(4) != 0) continue;
        p.tableS[state].final = TRUE;
        finals_.insert(process * kStates + state);
      }
    }
  }

  static std::string name(int process) { return "E" + std::to_string(process); }
  int count() const { return count_; }
  bool isAlias(int process) const { return aliases_[process] != -1; }

  // A cycle of aliases leads to a state with a move of its own, which no expansion has.
  Lts meaning(int process) const {
    // Two states follow those of the processes: one without moves for the gate that names no
    // process, and the one for cycles. With two processes these are 6 and 7, behind 0 to 5, so
    // there are 8 states.
    Lts lts{.states = cycle() + 1, .initial = entry(process), .moves = {{cycle(), "cycle!", cycle()}}};
    for (const Move& move : moves_) {
      lts.moves.insert({move.source, move.label, move.target < 0 ? entry(~move.target) : move.target});
    }
    lts.finals = finals_;
    return reachablePart(withFinalsMarked(lts));
  }

  // Looks at all the processes, not just those that a given one can reach, so it permits a failure
  // rather than predicting one.
  bool hasCycle() const {
    for (int process = 0; process < count_; ++process) {
      if (entry(process) == cycle()) return true;
    }
    return false;
  }

 private:
  static constexpr int kStates = 3;

  int cycle() const { return count_ * kStates + 1; }

  int entry(int process) const {
    // A chain without a cycle passes at most count_ aliases, so one more round is enough to see
    // its end: with E0 to E1 to the missing process 2, the third round returns state 6. A chain
    // that is still going after that has a cycle.
    for (int steps = 0; steps <= count_; ++steps) {
      // The number of the missing process has to be tested first, as it lies one past the end of
      // aliases_.
      if (process == count_ || !isAlias(process)) return process * kStates;
      process = aliases_[process];
    }
    return cycle();
  }

  int count_;
  // For each process the one that its initial gate names, or -1 if it has moves of its own. The
  // value count_ stands for a name without a process.
  std::vector<int> aliases_;
  std::vector<Move> moves_;  // a negative target is the complement of a process's number
  std::set<int> finals_;
};

// Expanding and copying in any order must not change what a process means.
TEST(Gates, ExpansionMeansWhatTheEquationsSay) {
  for (unsigned seed = 0; seed < 1500 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Each seed gets a fresh package, but its eight steps share it. A process expanded in one step
    // may thus be copied or entered through a gate in a later one.
    Pa_InitPkg();
    const Equations equations(random);
    for (int step = 0; step < 8; ++step) {
      const int process = static_cast<int>(random() % equations.count());
      const std::string original = Equations::name(process);
      // The step number keeps the names of the copies apart, while the original may be chosen and
      // expanded repeatedly.
      const std::vector<std::string> names = {original, formatted("%s#%d", original.c_str(), step),
                                              formatted("Copy%d", step), formatted("Renamed%d", step)};
      std::string name = names[random() % names.size()];
      // A renaming expands the gates of the copy, so that it reaches the moves behind them.
      const bool renamed = name.starts_with("Renamed");
      const char* from = renamed ? "a" : nullptr;
      const char* to = renamed ? "b" : nullptr;
      if (name != original) {
        int copy = -1;
        outputOf([&] { copy = Pa_CopyProcess(original.c_str(), name.c_str(), nullptr, from, to); });
        // Without moves of its own an unencoded process may stand for a composition, which cannot be renamed.
        if (copy == -1) {
          // A refusal is accepted for a renaming alone, and then just if the source is an alias or
          // some aliases form a cycle.
          EXPECT_TRUE(renamed && (equations.isAlias(process) || equations.hasCycle())) << name;
          continue;
        }
      }
      // Half of the time the process is entered through a new one that has nothing but an initial
      // gate, which must not change the meaning.
      if (random() % 2) {
        Pa_Process& user = pa::processAt(defineProcess(formatted("User%d", step), "S", {}));
        user.initial = Pa_FOAGateProcess(&user, name.c_str());
        name = user.name;
      }
      if (Pa_ExpandGates(&processNamed(name.c_str())) != 0) {
        EXPECT_TRUE(equations.hasCycle());
        continue;
      }
      const Lts expanded = reachablePart(withFinalsMarked(readTable(Pa_FindProcess(name.c_str()))));
      Lts meaning = equations.meaning(process);
      if (renamed)
        meaning = relabeled(meaning, [](const std::string& label) { return label == "a?" ? "b?" : label; });
      // Expansion may keep several copies of a state, so the graphs are compared up to strong
      // bisimilarity and not for equality.
      EXPECT_TRUE(equivalent(Equivalence::strong, expanded, meaning)) << name << ": " << expanded;
    }
    Pa_ExitPkg();
  }
}

TEST(Gates, StatesAreSharedExactlyWhenTheyAreTheSame) {
  const Library library;
  read(
      "SORT S a, b, c, x "
      "PROCESS P SORT S INITIAL STATE s TRANSITIONS s = a?.@Q + a!.@Q + x!.@STOP "
      "PROCESS Q SORT S INITIAL STATE s TRANSITIONS s = b?.t  t = c?.@P "
      "PROCESS Both SORT S INITIAL STATE s TRANSITIONS s = TAU.@Left + TAU.@Right");
  Pa_CopyProcess("P", "P#1", nullptr, nullptr, nullptr);
  Pa_EncodeProcess("P#1");
  // Both moves to Q share one state, and the gate back to P in t leads to the initial state of the
  // copy, since it is the same as that of P. STOP names no process and becomes a state of the
  // process being expanded.
  EXPECT_THAT(stateNames("P#1"), ElementsAre("s<P>", "s<Q>", "STOP<P#1>", "t<Q>"));

  // Two instances whose states have the same names, and which differ only at some depth.
  Pa_CopyProcess("P", "P#2", nullptr, "c", "x");
  // The renamings differ in the move of t, two steps from the start. The states before it look
  // alike until their targets are compared, and must still be kept apart.
  Pa_CopyProcess("P", "P#3", nullptr, "c", "b");
  for (const auto& [alias, instance] : {std::pair("Left", "P#2"), std::pair("Right", "P#3")}) {
    Pa_Process& p = pa::processAt(defineProcess(alias, "S", {}));
    p.initial = Pa_FOAGateProcess(&p, instance);
  }
  EXPECT_EQ(outputOf([] { Pa_EncodeProcess("Both"); }), "");
  // The start has two silent moves, and each instance adds four states and five moves: a?, a! and
  // x! from s<P>, b? from s<Q>, and the renamed c? from t<Q>.
  EXPECT_EQ(processNamed("Both").numStates, 1 + 2 * 4);
  EXPECT_EQ(processNamed("Both").numTransitions, 2 + 2 * 5);

  // Two instances that differ only in a final state.
  Pa_CopyProcess("P", "P#4", nullptr, nullptr, nullptr);
  Pa_CopyProcess("P", "P#5", nullptr, nullptr, nullptr);
  processNamed("P#5").tableS[0].final = TRUE;
  Pa_Process& pair = pa::processAt(defineProcess("Pair", "S", {}));
  for (const char* instance : {"P#4", "P#5"}) {
    Pa_FOATransition(&pair, 0, pa::kTau, pa::kInput, Pa_FOAGateProcess(&pair, instance));
  }
  Pa_ExpandGates(&pair);
  const Lts expanded = readTable(Pa_FindProcess("Pair"));
  std::set<int> entries;
  for (const Move& move : expanded.movesFrom(expanded.initial)) entries.insert(move.target);
  ASSERT_EQ(entries.size(), 2U);
  // The two entries must differ in being final, so exactly one of them carries the mark set on
  // P#5.
  EXPECT_NE(expanded.finals.contains(*entries.begin()), expanded.finals.contains(*entries.rbegin()));
}

TEST(Gates, AStateMetAgainGainsTheMovesThatItLacks) {
  const Library library;
  read(
      "SORT S a, b, c "
      "PROCESS P SORT S INITIAL STATE p TRANSITIONS p = a?.@Q "
      "PROCESS Q SORT S INITIAL STATE q TRANSITIONS q = b?.q + c?.@STOP + b!.@P");
  // P is expanded first and takes in the states of Q, so its copy of q no longer has gates when Q
  // meets it again below.
  Pa_EncodeProcess("P");

  // P carries q along, with a stop of its own; the move to p is new while Q's still leads to the gate.
  EXPECT_EQ(outputOf([] { Pa_WriteProcessCCS("Q", 1); }),
            "PROCESS Q\nINITIAL STATE q\nq = b? . q + c? . STOP + b! . p + c? . STOP + b! . p\np = a? . q\n");
  Pa_EncodeProcess("Q");
  EXPECT_THAT(stateNames("Q"), ElementsAre("q<Q>", "STOP<Q>", "p<P>", "STOP<P>"));
}

// An initial gate that names no process is a state without moves, as a target gate is, so a copy made after a
// process of that name appears means the same.
TEST(Gates, AnInitialGateThatNamesNoProcessBecomesAState) {
  const Library library;
  Pa_Process& p = pa::processAt(defineProcess("P", "S", {}));
  p.initial = Pa_FOAGateProcess(&p, "Nothing");
  Pa_EncodeProcess("P");
  EXPECT_THAT(stateNames("P"), ElementsAre("Nothing<P>"));
  EXPECT_EQ(Pa_NumberStateProcess(&processNamed("P")), 1);

  // Now the name exists, with a move that would show up in the copy if the gate had been kept as a
  // gate.
  read("PROCESS Nothing SORT S INITIAL STATE n TRANSITIONS n = a!.n");
  outputOf([] { Pa_CopyProcess("P", "Copy", nullptr, nullptr, nullptr); });
  Pa_EncodeProcess("Copy");
  EXPECT_THAT(stateNames("Copy"), ElementsAre("Nothing<Copy>"));
  EXPECT_EQ(readRelation(modelOf("Copy")), Lts{});

  // Reached through another process, it is named after the process that expands it.
  Pa_Process& alias = pa::processAt(defineProcess("Alias", "S", {}));
  alias.initial = Pa_FOAGateProcess(&alias, "Gone");
  Pa_Process& user = pa::processAt(defineProcess("User", "S", {}));
  user.initial = Pa_FOAGateProcess(&user, "Alias");
  Pa_EncodeProcess("User");
  EXPECT_THAT(stateNames("User"), ElementsAre("Gone<User>"));
}

TEST(Gates, AFailedExpansionChangesNothingAndFailsAgain) {
  const Library library;
  read(
      "SORT Frozen a  SORT S a, b "
      "PROCESS Q SORT S INITIAL STATE q TRANSITIONS q = b!.q "
      "PROCESS LacksAction SORT Frozen INITIAL STATE s TRANSITIONS s = a!.@Q "
      "PROCESS ToCycle SORT S INITIAL STATE s TRANSITIONS s = a!.@Q + b!.@Cycle "
      "PROCESS ToPartial SORT S INITIAL STATE s TRANSITIONS s = a!.@Partial");
  for (const auto& [alias, target] : {std::pair("Cycle", "Cycle"), std::pair("Alias", "Q")}) {
    Pa_Process& p = pa::processAt(defineProcess(alias, "Frozen", {}));
    p.initial = Pa_FOAGateProcess(&p, target);
  }
  // Encoding fixes the actions of this sort, so the action b of Q can no longer be added to it.
  // LacksAction and Alias fail for this reason.
  Pa_EncodeSort("Frozen");
  interleave("Partial", {encodeProcess("Component", "S", {.moves = {{0, "a!", 0}}})});
  Pa_Composition2Process("Partial", FALSE);

  // ToCycle can expand its first gate before the second one fails, so it shows whether work
  // already done is taken back.
  for (const char* name : {"LacksAction", "ToCycle", "ToPartial", "Cycle", "Alias"}) {
    const auto listing = [&] { return outputOf([&] { Pa_WriteProcess(name, 3); }); };
    // The listing is compared after three attempts by different routes: expanding, encoding and
    // copying with a renaming. Each must fail, even though the others came before it.
    const std::string before = listing();
    outputOf([&] { EXPECT_EQ(Pa_ExpandGates(&processNamed(name)), -1) << name; });
    EXPECT_THAT(
        outputOf([&] { Pa_EncodeProcess(name); }),
        testing::EndsWith(formatted("ERROR (Pa_EncodeProcess): Process %s cannot be expanded!\n", name)));
    outputOf(
        [&] { EXPECT_EQ(Pa_CopyProcess(name, formatted("%s#1", name).c_str(), nullptr, "a", "TAU"), -1); });
    EXPECT_EQ(listing(), before);
  }
}

}  // namespace
}  // namespace zel::test
