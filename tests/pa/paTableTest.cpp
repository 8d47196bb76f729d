// The tables, the reader, the listings and the refusals.
#include <cstring>
#include <map>

#include "paFixture.h"

namespace zel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::Not;

// An action with the text it should print. expectOutputs wants exactly that text, while the test
// of inputs that end the program looks for it anywhere in the error output.
struct Printing {
  std::function<void()> action;
  std::string expected;
};

// Runs the cases in list order on shared tables, so a case may build on the one before it: the
// second Pa_InitPkg complains because the first succeeded.
void expectOutputs(const std::vector<Printing>& cases) {
  for (const Printing& printing : cases) EXPECT_EQ(outputOf(printing.action), printing.expected);
}

// Creates no Library, so the package is started and ended by hand, and the Pa_ExitPkg that opens
// the list meets a package not yet started.
TEST(Tables, WorkWithoutAManagerAndStartAfreshAfterExit) {
  expectOutputs({{Pa_ExitPkg, "\nPA package is not initialized. "},
                 {Pa_InitPkg, ""},
                 {Pa_InitPkg, "\nProcess algebra package is already initialized. "},
                 {Pa_AboutPkg, "Zel 2nd Edition, version 6.3, Process algebra package\n"}});
  for (const char* name : {"P0", "P1", "P2", "P3", "P4"}) defineProcess(name, name, {});
  EXPECT_EQ(outputOf([] { EXPECT_EQ(Pa_CopyProcess("P1", "P5", nullptr, nullptr, nullptr), 5); }), "");
  // Deleted rows stay in place under the name __DELETED__, so a search for that name gives 1, the
  // first of them. The -1 is what a failed search returns, and deleting it touches no row.
  for (const int index : {1, 3, 5, -1}) Pa_DeleteProcess(index);
  EXPECT_EQ(Pa_FindProcess("P1"), -1);
  EXPECT_EQ(Pa_FindProcess("__DELETED__"), 1);
  // Removal fills holes from the end instead of shifting, so row numbers change: with rows 1, 3
  // and 5 deleted, P4 moves from row 4 to row 1, giving P0, P4, P2.
  Pa_RemoveDeletedProcesses();
  Pa_DeleteSort(0);
  Pa_RemoveDeletedSorts();
  Pa_DeleteSort(1);
  for (const char* name : {"C0", "C1", "C2"}) Pa_AddNewComposition(name, 0, 2, 1);
  Pa_RemoveComposition(0);
  expectOutputs({{Pa_WriteKnownProcesses,
                  "The list of processes:\n   1. proces  P0 (not encoded)\n   2. proces  P4 (not encoded)\n"
                  "   3. proces  P2 (not encoded)\n\n"},
                 {Pa_WriteKnownSorts,
                  "The list of sorts:\n   1. sort  P4 (not encoded)\n   2. sort  __DELETED__ (not encoded)\n"
                  "   3. sort  P2 (not encoded)\n   4. sort  P3 (not encoded)\n\n"},
                 {Pa_WriteKnownCompositions,
                  "The list of compositions:\n   1. composition  C2\n   2. composition  C1\n\n"}});
  Pa_ExitPkg();
  Pa_InitPkg();
  EXPECT_EQ(Pa_AddNewSort("P2"), 0);
  EXPECT_EQ(pa_processes + pa_compositions, 0);
  Pa_ExitPkg();
}

// A bare state name gets the process name in angle brackets, without the instance part #3, so s
// and s<P> are one state. A name that already has brackets, such as x<Q>, is kept, and a gate
// carries no brackets.
TEST(Tables, StatesAreNamedAfterTheirProcessWithoutItsInstance) {
  const Library library;
  Pa_Process* p = &pa::processAt(Pa_AddNewProcess("P#3"));
  const std::string longName(5000, 'n');
  for (const char* name : {"s", "s<P>", "x<Q>", "s'", longName.c_str()}) Pa_FOAStateProcess(p, name);
  EXPECT_EQ(Pa_FOAGateProcess(p, "Q"), Pa_FOAGateProcess(p, "Q"));
  // The bracket part is replaced by the process's own and primes are added until the name is free:
  // s<P> and s'<P> are taken, so s''<P> results, with one message for each prime.
  EXPECT_EQ(errorsOf([&] { Pa_AddAdaptedStateProcess(p, "s<X>"); }),
            "Pa_AddAdaptedStateProcess: name realloc\nPa_AddAdaptedStateProcess: name realloc\n");
  // Deleting blanks the name but keeps the row, so the next generated name counts it: the row with
  // index 7 becomes n8<P>.
  Pa_DeleteStateProcess(p, Pa_AddNextStateProcess(p, "n"));
  Pa_AddNextStateProcess(p, "n");
  EXPECT_THAT(stateNames("P#3"),
              ElementsAre("s<P>", "x<Q>", "s'<P>", longName + "<P>", "Q", "s''<P>", "", "n8<P>"));
  // Eight rows less the gate Q and the blanked one.
  EXPECT_EQ(Pa_NumberStateProcess(p), 6);
}

// The tables grow well past the length from which they are indexed.
TEST(Tables, SearchesFindTheFirstMatchWhileRowsAreAddedRewrittenAndDropped) {
  const Library library;
  Pa_Process& p = pa::processAt(Pa_AddNewProcess("P"));
  std::mt19937 random(1);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  // Each step asks the library for a row and a state and compares the answers with a plain linear
  // search. The changes at the end of a step, made at different intervals, would put an index that
  // does not follow them out of date.
  for (int step = 0; step < 6000; ++step) {
    // At most 20 * 2 * 2 * 20 = 1600 different rows, so many of the 6000 draws ask for one that is
    // already there.
    const Pa_Transition row{below(20), below(2), below(2), below(20)};
    const auto rows = pa::transitionTable(p);
    const auto sameRow = [&](const Pa_Transition& t) { return std::memcmp(&t, &row, sizeof row) == 0; };
    // Must be worked out before the call below can append. Without a match the search stops at the
    // end, and that position is the row count, which is also the index of an appended row, so one
    // comparison covers both outcomes.
    const auto firstRow = std::ranges::find_if(rows, sameRow) - rows.begin();
    ASSERT_EQ(Pa_FOATransition(&p, row.source, row.action, row.type, row.dest), firstRow) << step;

    const std::string name = formatted("s%d<P>", below(600));
    const auto states = pa::stateTable(p);
    const auto firstState = std::ranges::find(states, name, &Pa_State::name) - states.begin();
    ASSERT_EQ(Pa_FOAStateProcess(&p, name.c_str()), firstState) << step;

    // Can turn a row into a copy of another, and the search must then give the first of the two.
    // The table is not empty here, since the call above found or added a row, so below does not
    // divide by 0.
    if (step % 7 == 0) pa::rewriteTransition(p, below(p.numTransitions), {below(20), 0, 0, below(20)});
    if (step % 11 == 0) Pa_DeleteStateProcess(&p, below(p.numStates));
    // Shortens the table by its count alone, with no library call that could note the loss of
    // rows.
    if (step % 1000 == 500) p.numTransitions /= 2;
    if (step % 2500 == 0) p.numTransitions = 0;
  }

  for (int number = 0; number < 300; ++number) defineProcess(formatted("Q%d", number), "S", {});
  // P has row 0, so Q7 has row 8 and keeps it. The earlier holder of the name, in row 201, is
  // deleted, and the removal below moves the last row, Q299 in row 300, into the gap.
  Pa_RenameProcess("Q7", "Q200");
  EXPECT_EQ(Pa_FindProcess("Q200"), 8);
  EXPECT_EQ(Pa_FindProcess("Q7"), -1);
  Pa_RemoveDeletedProcesses();
  Pa_AddNewProcess("Last");
  EXPECT_EQ(Pa_FindProcess("Q299"), 201);
}

// The operations that write names keep long tables searchable under the new names and not under the old.
TEST(Tables, NamesWrittenByTheLibraryAreFoundInLongTables) {
  const Library library;
  constexpr int kStates = 200;
  Pa_Process* p = &pa::processAt(defineProcess("P", "S", {.states = kStates}));
  // No process is called Nowhere, so Pa_ExpandGates has nothing to put behind this gate and turns
  // it into an ordinary state in the same row.
  const int gate = Pa_FOAGateProcess(p, "Nowhere");
  Pa_FOATransition(p, 0, pa::kTau, pa::kInput, gate);
  // A missing state is added once, at the end.
  const auto expectState = [&](const char* name, int index) {
    EXPECT_EQ(Pa_FindStateProcess(p, name), index) << name;
    const int added = index == -1 ? p->numStates : index;
    EXPECT_EQ(Pa_FOAStateProcess(p, name), added) << name;
  };
  expectState("s150<P>", 150);
  Pa_ExpandGates(p);
  expectState("Nowhere<P>", gate);
  Pa_DeleteStateProcess(p, 150);
  expectState("s150<P>", -1);
  Pa_RenameProcess("P", "Renamed");
  p = &processNamed("Renamed");
  expectState("s149<Renamed>", 149);
  expectState("Nowhere<Renamed>", gate);
  EXPECT_EQ(Pa_FindStateProcess(p, "s149<P>"), -1);

  for (int number = 0; number < 200; ++number) defineProcess(formatted("Q%d", number), "S", {});
  // Q150 is in row 151, behind the renamed process. Its row is kept, so adding the name again goes
  // to the end, row 201.
  Pa_DeleteProcess(Pa_FindProcess("Q150"));
  EXPECT_EQ(Pa_FindProcess("__DELETED__"), 151);
  EXPECT_EQ(Pa_FindProcess("Q150"), -1);
  EXPECT_EQ(Pa_AddNewProcess("Q150"), 201);
}

TEST(Reader, FillsTheTablesInOrderOfAppearance) {
  const Library library;
  // Tries the loose forms the reader accepts: keywords in mixed case, quoted names, stars inside a
  // comment, # lines that are echoed, and a comment left open at the end. A second definition of S
  // adds its action to the first, whereas a second definition of P adds nothing.
  EXPECT_EQ(read("#title\r\n#\n/* SORT * X **/ sort 'S' \"a\", b-1\nSort S c\n"
                 "Process P SORT S ACTIONS a?, b! Initial\tstate s0 FINALSTATES s1 TRANSITIONS\n"
                 "s0 = a? . s1 + TAU . @Q + a?.s1\ns1 = b-1! . s0\n"
                 "PROCESS P SORT S INITIAL STATE other TRANSITIONS other = unknown!.other /* open"),
            "title\n\n  Sort S ... OK\n  Sort S ... (ignored and using the existing instance)... OK\n"
            "  Process P ... \n  Option ACTIONS is depreciated. Please, remove it! OK\n"
            "  Process P ... (ignored and using the existing instance)... OK\n");
  // TAU and FINAL, which a sort has from the start, then a, b-1 and c. The b of the ACTIONS option
  // is not added.
  EXPECT_EQ(sortNamed("S").numActions, 5);
  EXPECT_THAT(stateNames("P"), ElementsAre("s0<P>", "s1<P>", "Q"));
  // The repeated a?.s1 counts once, so four written moves give three rows.
  EXPECT_EQ(processNamed("P").numTransitions, 3);
  EXPECT_EQ(readTable(0),
            (Lts{.states = 3, .moves = {{0, "a?", 1}, {0, "TAU", 2}, {1, "b-1!", 0}}, .finals = {1}}));
}

TEST(Reader, ReportsAnErrorOnceAndGoesOnAtTheNextDefinition) {
  const std::string head = "SORT S a PROCESS P SORT S INITIAL STATE s ";
  const std::string equation = head + "TRANSITIONS s = a?.s ";
  const std::string unexpected = "    ERROR: syntax error, unexpected ";
  const std::map<std::string, std::string> cases = {
      {"SORT S a b",
       "  Sort S ... OK\n" + unexpected + "NAME, expecting $end or OUTLINE or PROCESS or SORT\n"},
      {equation + "t = a . s", unexpected + "NAME, expecting ACTION\n"},
      {equation + "t = a? s", unexpected + "NAME, expecting '.'\n"},
      {equation + "t = a?? . s", unexpected + "UNKNOWN, expecting '.'\n"},
      {equation + "t = tau . s  u = a!.s", "  Process P ...     ERROR: Unknown action 'tau'\n"},
      {equation + "SORT T b", "OK\n" + unexpected + "SORT, expecting $end or OUTLINE or PROCESS\n"},
      {equation + "#x\nt = a?.s", "OK\nx\n" + unexpected + "NAME, expecting $end or OUTLINE or PROCESS\n"},
      {head + "FINAL STATES s, t TRANSITIONS", unexpected + "',', expecting TRANSITIONS\n"},
      {"SORT S a PROCESS P SORT S TRANSITIONS", unexpected + "TRANSITIONS, expecting INITIAL_STATE\n"},
      {"SORT S a PROCESS P SORT T INITIAL STATE s TRANSITIONS s = a?.s",
       "    ERROR: Unknown sort 'T'\nOK\n"}};
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    Pa_InitPkg();
    // The definition added at the end shows where reading resumes: it must be read whole whatever
    // went wrong before it.
    const std::string printed = read(text + "\nPROCESS Next SORT S INITIAL STATE n TRANSITIONS n = a!.n");
    EXPECT_THAT(printed, EndsWith(message + "  Process Next ... OK\n"));
    // The first and the last ERROR are the same one, so a single mistake brings no follow-up
    // messages.
    EXPECT_EQ(printed.find("ERROR"), printed.rfind("ERROR"));
    EXPECT_EQ(processNamed("Next").numTransitions, 1);
    // The condition counts as 1 or 0. Row 0 has one move if the error came after the first
    // equation, or if no P was made and Next itself is in row 0; otherwise P is there without
    // moves. In the tau case the equation u = a!.s is skipped as well.
    EXPECT_EQ(pa_processTable[0].numTransitions, text.starts_with(equation) || pa_processes == 1);
    Pa_ExitPkg();
  }
}

TEST(Reader, StopsAtTheEndOfTheFileAndOfItsStack) {
  const Library library;
  EXPECT_EQ(read(""), "");
  EXPECT_EQ(read("SORT S"), "  Sort S ...     ERROR: syntax error, unexpected $end, expecting NAME\n");
  std::string text = "SORT T a PROCESS P SORT T INITIAL STATE s0 TRANSITIONS";
  // The parser's stack grows with each equation and gives out before it has taken all 10000. The
  // moves read up to then stay in the table, which is why their count is checked although reading
  // failed.
  for (int state = 0; state < 10000; ++state) text += formatted(" s%d = a?.s0", state);
  EXPECT_THAT(read(text), EndsWith("    ERROR: memory exhausted\n"));
  EXPECT_GT(processNamed("P").numTransitions, 9900);
  EXPECT_EQ(outputOf([] { Pa_ParseSortProcess("/no/such"); }), "ERROR: Cannot open file /no/such.\n");
  EXPECT_EQ(outputOf([] { Pa_ParseSortProcess("/"); }), "ERROR: Cannot open file /.\n");
}

// A file that fails, in whatever way, adds at most to what earlier files defined.
TEST(Reader, ABadFileKeepsWhatWasReadBefore) {
  const Library library;
  read("SORT S a PROCESS P SORT S INITIAL STATE s FINAL STATES s TRANSITIONS s = a?.t + TAU!.s  t = a!.s");
  Pa_EncodeProcess("P");
  // TAU has no direction, so the TAU! of the text reads back as plain TAU.
  const Lts relation{.states = 2, .moves = {{0, "a?", 1}, {0, "TAU", 0}, {1, "a!", 0}}, .finals = {0}};
  const auto everything = [&] {
    EXPECT_EQ(readRelation(modelOf("P")), relation);
    return outputOf([] {
      Pa_WriteSort("S");
      Pa_WriteProcess("P", 3);
    });
  };
  const std::string before = everything();
  const std::string unexpected = "    ERROR: syntax error, unexpected ";
  // The text with SORT S a, PROCESS P holds two errors: the name missing after the comma, and
  // then, as reading goes on at PROCESS, the missing SORT.
  const std::map<std::string, std::string> cases = {
      {"SORT S z",
       "  Sort S ... (ignored and using the existing instance)... "
       "\nERROR (Pa_FOASortAction): You cannot add action z to an encoded sort S\nOK\n"},
      {"PROCESS P SORT S INITIAL STATE u TRANSITIONS u = a!.u",
       "  Process P ... (ignored and using the existing instance)... OK\n"},
      {"SORT S a, PROCESS P", "  Sort S ... (ignored and using the existing instance)... " + unexpected +
                                  "PROCESS, expecting NAME\n  Process P ... (ignored and using the existing "
                                  "instance)... " +
                                  unexpected + "$end, expecting SORT\n"},
      {"PROCESS Q SORT S INITIAL STATE q TRANSITIONS q = a?.",
       "  Process Q ... " + unexpected + "$end, expecting NAME\n"},
      {"\x80", unexpected + "UNKNOWN, expecting $end or OUTLINE or PROCESS or SORT\n"}};
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read(text), message);
    // If the failed read had released a node that P still uses, this is what makes the loss show
    // in the comparison below.
    churn();
    EXPECT_EQ(everything(), before);
  }
  EXPECT_EQ(outputOf([] { Pa_ParseSortProcess("/no/such"); }), "ERROR: Cannot open file /no/such.\n");
  EXPECT_EQ(everything(), before);
}

// P and Q are encoded on the sort S, C is their composition and has become a partially composed process; the
// process Open and its sort are not encoded.
class Sample : public testing::Test {
 protected:
  // The tests rely on the rows this makes: processes P, Q, Open and C in rows 0 to 3, sorts S and
  // Open in rows 0 and 1, composition C in row 0. P and Q must be encoded before interleave, which
  // reads their diagrams.
  Sample() {
    read(
        "SORT S Get  SORT Open x, y "
        "PROCESS P SORT S INITIAL STATE idle FINAL STATES done TRANSITIONS "
        "idle = Get?.busy + TAU.done  busy = Get!.idle "
        "PROCESS Q SORT S INITIAL STATE q TRANSITIONS q = Get!.q "
        "PROCESS Open SORT Open INITIAL STATE o TRANSITIONS o = x?.@Open + y!.o");
    Pa_EncodeMultiProcesses("P Q", nullptr);
    interleave("C", {0, 1});
    Pa_Composition2Process("C", FALSE);
  }

  static Pa_Process* p() { return &processNamed("P"); }
  static Pa_Process* q() { return &processNamed("Q"); }
  static Pa_Sort* sort() { return &sortNamed("S"); }
  static Pa_Composition* c() { return &pa::compositionAt(0); }

  // Everything there is to see of the sample's processes.
  static std::string snapshot() {
    return outputOf([] {
      for (const char* name : {"P", "Q", "C", "Open"}) {
        Pa_WriteProcess(name, 3);
        Pa_DecodeProcess(name, TRUE);
      }
    });
  }

  const Library library_;
};

TEST_F(Sample, ListingsShowWhatTheirLevelAsksFor) {
  const std::string head = "PROCESS P (0)\n";
  // Three actions in two directions make six codes, which takes three variables.
  const std::string sortHead = "SORT S\nNumber of actions: 3\nNumber of action variables: 3\n";
  const std::string actions =
      "Sort: S\nNumber of actions: 3\n   1. action  TAU\n   2. action  FINAL\n   3. action  Get\n\n\n";
  const std::string initial = "INITIAL STATE idle\n";
  const std::string states = "Number of states: 3\nNumber of final states: 1\n";
  const std::string finals = "FINAL STATES  done\n";
  const std::string counts = "Number of transitions: 3\nNumber of state variables: 2\n";
  const std::string moves = "TRANSITIONS\nidle = Get? . busy\nidle = TAU . done\nbusy = Get! . idle\n";
  const std::string equations = "idle = Get? . busy + TAU . done\nbusy = Get! . idle\n";
  // For Pa_WriteProcess, level 0 gives only the counts, level 1 the sort's head, initial state,
  // finals and moves, and level 2 all of these with the action list. The FSP form prints nothing
  // for C, which is partially composed.
  expectOutputs({
      {[] { Pa_WriteProcess("P", 0); }, head + states + counts},
      {[] { Pa_WriteProcess("P", 1); }, head + sortHead + initial + finals + moves},
      {[] { Pa_WriteProcess("P", 2); },
       head + sortHead + actions + initial + states + finals + counts + moves},
      {[] { Pa_WriteProcess("P", -1); }, head + states + counts + moves},
      {[] { Pa_WriteProcessCCS("P", 0); }, "PROCESS P\n" + states + "Number of transitions: 3\n"},
      {[] { Pa_WriteProcessCCS("P", 1); }, "PROCESS P\n" + initial + finals + equations},
      {[] { Pa_WriteProcessFSP("P", 0); },
       "PIdle = (get -> Busy | tAU -> Done),\nBusy = (get -> PIdle).\n||P = PIdle\\{tAU}.\n"},
      {[] { Pa_WriteProcessFSP("C", 0); }, ""},
  });

  // Leaves a blanked third row in Open. The listing must count one state, as the gate and the
  // blanked row do not count, and mention the deleted one.
  Pa_DeleteStateProcess(&processNamed("Open"), Pa_FOAStateProcess(&processNamed("Open"), "gone"));
  EXPECT_THAT(
      outputOf([] { Pa_WriteProcess("Open", 3); }),
      EndsWith(
          "   1. state: o<Open>\n   2. gate: Open\nINITIAL STATE o\nNumber of states: 1\n"
          "WARNING: There are 1 deleted states.\nNumber of transitions: 2\nNumber of state variables: 0\n"
          "TRANSITIONS\no<Open> = x? . Open\no<Open> = y! . o<Open>\n"));
  EXPECT_THAT(outputOf([] { Pa_WriteProcessCCS("Open", 1); }), EndsWith("o = x? . o + y! . o\n"));
  EXPECT_THAT(outputOf([] { Pa_WriteProcess("C", 3); }),
              testing::AllOf(HasSubstr("   1. state: C1<C>\n   ((done<P>),(q<Q>))\n"),
                             HasSubstr("WARNING: The states are composed as in composition C.\n")));
}

TEST(Listings, StopAfterAThousandTransitions) {
  const Library library;
  // State s0 gets exactly 1000 moves, the most that are listed without a warning; state 1001 is
  // kept for the move that goes beyond.
  Lts star{.states = 1002, .finals = {0}};
  for (int state = 1; state <= 1000; ++state) star.moves.insert({0, "a!", state});
  Pa_Process& p = pa::processAt(defineProcess("P", "S", star));
  const auto listing = [](auto write, char level) { return outputOf([&] { write("P", level); }); };
  EXPECT_THAT(listing(Pa_WriteProcess, 1), HasSubstr("FINAL STATES  s0\nTRANSITIONS\n"));
  // Move 1001 brings the warning, drops the FINAL STATES line and cuts the list after s1000. The
  // CCS form still writes the whole equation at level 1 and no transitions at level 2.
  Pa_FOATransition(&p, 0, pa::kTau, pa::kInput, 1001);
  EXPECT_THAT(listing(Pa_WriteProcess, 1),
              testing::AllOf(HasSubstr("s0\nTo many transitions (only 1000 transitions will be printed)!\n"),
                             Not(HasSubstr("FINAL")), EndsWith("s0 = a! . s1000\n")));
  EXPECT_THAT(listing(Pa_WriteProcessCCS, 1), EndsWith(" + TAU . s1001\n"));
  EXPECT_THAT(listing(Pa_WriteProcessCCS, 2),
              EndsWith("Transitions will not be printed (limit = 1000 transitions)!\n"));
}

TEST_F(Sample, DecodersPrintRangesFromTheHighestCodeDown) {
  const Bdd_Edge idle = p()->tableS[0].bddR;
  const Bdd_Edge busy = p()->tableS[1].bddR;
  const Bdd_Edge copyOfQ = relOp(q()->stateBDD, "R2P");
  // Becomes row 1 of the composition table, which the last case reaches as c() + 1.
  interleave("Reversed", {1, 0});
  expectOutputs({
      {[] { EXPECT_EQ(Pa_DecodeSortActions(sort(), bdd_termTrue, TRUE), 8U); },
       "!!,??,Get!,Get?,FINAL!,FINAL?,TAU!,TAU"},
      {[] {
         EXPECT_STREQ(OwnedText(Pa_DecodeSortActions1(sort(), actionsOf(p()->d), FALSE)).get(),
                      "Get?,TAUGet!");
       },
       ""},
      {[] { Pa_DecodeSort("S"); }, "0 TAU\n2 FINAL?\n3 FINAL!\n4 Get?\n5 Get!\n"},
      {[] { EXPECT_EQ(Pa_DecodeProcessStates(p(), bdd_termTrue, TRUE), 4U); }, "(?\?)(done)(busy)(idle)"},
      {[] { Pa_DecodeProcess("Q", TRUE); },
       "\nPROCESS Q\nSORT S\nInitial state: q\nTransitions:\n(q) --- Get! ---> (q)\n"},
      {[] { Pa_DecodeProcess("P", FALSE); },
       "\nPROCESS P\nSORT S\nInitial state: idle\nNumber of transitions = 3.\n"},
      {[] { Pa_DecodeComposition("C", FALSE); }, "Number of transitions = 6.\n"},
      {[&] { EXPECT_EQ(Pa_DecodeCompStates(c(), (idle | busy) & c()->stateBDD, TRUE), 2U); },
       "((busy<P>)(idle<P>),(q<Q>))"},
      {[] { Pa_DecodeCompTR(c(), c()->transitionBDD & sort()->table[0].p, TRUE); },
       "((idle<P>),(q<Q>)) --- TAU ---> ((done<P>),(q<Q>))\n"},
      {[&] { EXPECT_EQ(Pa_DecodeProcProcPair(p(), q(), (idle | busy) & copyOfQ, TRUE), 2U); },
       "<(busy<P>)(idle<P>),(q<Q>)>\n"},
      {[&] { Pa_DecodeCompProcPair(c(), q(), c()->initialBDD & copyOfQ, TRUE); },
       "<<(idle<P>),(q<Q>),>,(q<Q>)>\n"},
      {[&] { Pa_DecodeCompCompPair(c(), c() + 1, c()->initialBDD & relOp(busy, "R2P") & copyOfQ, TRUE); },
       "<<(idle<P>),(q<Q>),>,<(q<Q>),(busy<P>),>>\n"},
  });
  const Bdd_Edge get = pa::directedAction(*sort(), 2, pa::kOutput);
  // Row 2 in the output direction: 2 * 2 + 1. The extraction after it gives back the action alone,
  // without its direction.
  EXPECT_EQ(Pa_EnumerateSortAction(sort(), get), 5U);
  EXPECT_EQ(Pa_ExtractSortAction(sort(), get), sort()->table[2].p);
}

TEST_F(Sample, RefusalsSayWhyAndLeaveTheProcessesAsTheyWere) {
  defineSort("OnlyX", "x");
  Pa_EncodeSort("OnlyX");
  pa::processAt(Pa_AddNewProcess("Stateless")).sort = 0;
  Pa_AddNewProcess("Sortless");
  // These two compositions exist to be refused by Pa_Composition2Process: one is marked on the
  // fly, the other has no states left to hold an initial one.
  interleave("Lazy", {0}).onthefly = TRUE;
  Pa_Composition& empty = interleave("Empty", {0});
  empty.stateBDD = empty.transitionBDD = bdd_termFalse;
  const std::string before = snapshot();

  // The call is captured by value because it runs later, inside expectOutputs, when the argument
  // is gone.
  const auto refused = [](std::function<int()> call) { return [call] { EXPECT_EQ(call(), -1); }; };
  const auto copy = [&](const char* name, const char* sortName, const char* from, const char* to) {
    return refused([=] {
      const int result = Pa_CopyProcess(name, "New", sortName, from, to);
      const int leftOver = Pa_FindProcess("New");
      // A refused copy may leave a process New behind, but without moves. It is deleted so that
      // the next copy case finds the name free.
      EXPECT_TRUE(leftOver == -1 || pa::processAt(leftOver).numTransitions == 0);
      Pa_DeleteProcess(leftOver);
      return result;
    });
  };
  const std::string taken = "(ignored and using the existing instance)... ";
  const std::string noZ = "\nERROR (Pa_FOASortAction): You cannot add action z to an encoded sort S\n";
  const std::string noGet =
      "\nERROR (Pa_FOASortAction): You cannot add action Get to an encoded sort OnlyX\n";
  const std::string lacks = "\n    ERROR (Pa_EncodeMultiProcesses): sort OnlyX does not include action ";
  // Renaming the action Tau only warns, and the refusal then comes from z. Renaming P to its own
  // name, passed from the table itself, is accepted in silence.
  expectOutputs({
      {refused([] { return Pa_AddNewSort(nullptr); }), "\nError: Pa_AddNewSort got null string!\n"},
      {refused([] { return Pa_AddNewProcess(nullptr); }), "\nError: Pa_AddNewProcess got null string!\n"},
      {refused([] { return Pa_AddNewComposition(nullptr, 0, 1, 0); }),
       "\nError: Pa_AddNewComposition got null string!\n"},
      {refused([] { return Pa_AddNewProcess("P"); }), taken},
      {refused([] { return Pa_FindSortAction(sort(), "tau"); }), ""},
      {refused([] { return Pa_FOASortAction(sort(), "z"); }), noZ},
      {refused([] { return Pa_FOAStateProcess(p(), "z"); }),
       "\nError: Pa_FOAStateProcess cannot add states to an encoded process!\n"},
      {refused([] { return Pa_FOAGateProcess(p(), "Z"); }),
       "\nError: You cannot add gates to an encoded process!\n"},
      {refused([] { return Pa_FOAGateProcess(p(), "Z<P>"); }),
       "\nError: The name of GATE must not contain '<>'!\n"},
      {refused([] { return Pa_FOATransition(p(), 0, 0, 0, 0); }),
       "\nError: You cannot add transitions to an encoded process!\n"},
      {refused([] { return Pa_AddComposedStateProcess(p(), c()->initialBDD, "z"); }),
       "\nError: Pa_AddStateProcess got encoded process!\n"},
      {refused([] { return Pa_AddNextStateProcess(nullptr, "z"); }),
       "\nError: Pa_AddStateProcess got null proc!\n"},
      {[] { Pa_RenameProcess("Stateless", "P"); }, "\n    ERROR (Pa_RenameProcess): Missing state table!"},
      {[] { Pa_RenameProcess(p()->name, "P"); }, ""},
      {[] { Pa_RenameProcess("P", nullptr); }, "\nError: Pa_FindProcess got null string!\n"},
      {copy("P", "Z", nullptr, nullptr), "\n    ERROR (Pa_CopyProcess): Sort Z does not exists!"},
      {copy("Sortless", "S", nullptr, nullptr),
       "\n    ERROR (Pa_CopyProcess): Sort for process Sortless is not valid!"},
      {copy("P", "OnlyX", nullptr, nullptr),
       noGet + "\n    ERROR (copy P -> New): Cannot add action to sort OnlyX (encoded sort?!)"},
      {copy("C", "OnlyX", nullptr, nullptr),
       noGet + "\n    ERROR (copy C -> New): Cannot add actions to the encoded sort OnlyX"},
      {copy("P", nullptr, "a b", "c"), "\n    ERROR: Different number of old and new action names!"},
      {copy("C", nullptr, "Get", "TAU"),
       "\n    ERROR: Changing action names in partially composed process is not supported!"},
      {copy("P", nullptr, "z", "Get"),
       noZ + "\n    ERROR (rename1): Cannot change/add action z (encoded sort?!)"},
      {copy("P", nullptr, "Tau", "z"),
       "\n    WARNING: Action Tau cannot be renamed" + noZ +
           "\n    ERROR (rename2): Cannot change/add action z (encoded sort?!)"},
      {[] { Pa_EncodeSort("Z"); }, "ERROR (Pa_EncodeSort): Sort does not exists.\n"},
      {[] { Pa_EncodeProcess("Z"); }, "\n    WARNING: Process Z does not exists.\n"},
      {[] { Pa_EncodeProcess("Sortless"); },
       "\n    ERROR (Pa_EncodeProcess): Sort for process Sortless is not valid!\n"},
      {[] { Pa_EncodeProcess("Stateless"); },
       "ERROR (Pa_EncodeProcess): State table for process Stateless is empty.\n"},
      {[] { Pa_EncodeMultiProcesses("P", "Z"); },
       "\nError: Pa_EncodeMultiProcesses got unknown sort - this is not supported, yet!\n"},
      {[] { Pa_EncodeMultiProcesses("P Q", "OnlyX"); }, lacks + "Get"},
      {[] { Pa_EncodeMultiProcesses("C", "OnlyX"); }, lacks + "Get"},
      {refused([] { return Pa_Process2Composition("Open"); }), ""},
      {refused([] { return Pa_Composition2Process("C", TRUE); }), taken},
      {refused([] { return Pa_Composition2Process("Lazy", TRUE); }),
       "\nERROR!\n\nERROR: Cannot transform on-the-fly composition\n"},
      {refused([] { return Pa_Composition2Process("Empty", TRUE); }),
       "\nERROR!\n\nERROR (Pa_Composition2Process): Problem with initial state"},
      {[] { Pa_DecodeSortActions(&sortNamed("Open"), bdd_termTrue, FALSE); }, "Sort Open is not encoded.\n"},
      {refused([] { return Pa_DecodeProcProcPair(p(), q(), bdd_termNull, FALSE); }),
       "Pa_DecodeProcProcPair got bdd_termNull\n"},
      {[] { EXPECT_TRUE(isFalse(Pa_ExtractCompTransition(c(), bdd_termNull))); },
       "Pa_ExtractCompTransition got bdd_termNull\n"},
      {[] { Pa_WriteProcess("Z", 1); }, "PROCESS Z (-1)\nProcess does not exist!\n"},
  });
  EXPECT_EQ(errorsOf([] { Pa_RenameProcess("C", "P"); }),
            "RENAMING PARTIALY COMPOSED PROCESSES IS NOT IMPLEMENTED, YET\n");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Sample, AMoveToAnotherSortIsWholeOrNothing) {
  // In Open, x has row 2, behind TAU and FINAL; in OnlyX it has row 3, behind z. Moving only x
  // before failing on y would therefore change what the table says.
  defineSort("OnlyX", "z x");
  Pa_ExpandGates(&processNamed("Open"));
  const Lts before = readTable(2);
  EXPECT_THAT(outputOf([] { Pa_EncodeMultiProcesses("Open", "OnlyX"); }),
              EndsWith("does not include action y"));
  EXPECT_EQ(readTable(2), before);

  // A process without moves is encoded without its sort.
  defineProcess("Stop", "Open", {});
  Pa_EncodeProcess("Stop");
  EXPECT_EQ(outputOf([] { Pa_EncodeMultiProcesses("Stop", "OnlyX"); }), "");
  // With no moves there is no action to look for in OnlyX, so the process changes sort and its
  // relation is empty.
  EXPECT_EQ(processNamed("Stop").sort, Pa_FindSort("OnlyX"));
  EXPECT_TRUE(isFalse(processNamed("Stop").d));
}

TEST_F(Sample, CopiesAndRenamingsCarryTheirOwnGatesAlong) {
  Pa_CopyProcess("Open", "Open#2", nullptr, nullptr, nullptr);
  // The gate Open led back to the process itself and follows the copy as Open#2, while the state
  // keeps <Open>, since the instance part is left out of the brackets.
  EXPECT_THAT(stateNames("Open#2"), ElementsAre("o<Open>", "Open#2"));
  Pa_RenameProcess("Open#2", "R#1");
  EXPECT_THAT(stateNames("R#1"), ElementsAre("o<R#1>", "R#1"));
}

TEST_F(Sample, NamedFormulaeGoWithTheirOwners) {
  Pa_SaveSortActions(sort(), TRUE);
  Pa_SaveProcStates(q(), TRUE);
  Pa_SaveProcStates(p(), FALSE);
  const std::map<std::string, Bdd_Edge> formulae = {{"Action_S_TAU", sort()->table[0].p},
                                                    {"Action_S_Get", sort()->table[2].p},
                                                    {"State_Q_q<Q>", q()->tableS[0].bddR},
                                                    {"NextState_Q_q<Q>", q()->tableS[0].bddS},
                                                    {"Initial_Q", q()->tableS[0].bddR},
                                                    {"D_Q", q()->d},
                                                    {"S_Q", q()->stateBDD},
                                                    {"STAB_Q", q()->stab},
                                                    {"STABLIST_Q", q()->stablist}};
  Bdd_Edge saved;
  for (const auto& [name, edge] : formulae) {
    EXPECT_TRUE(Bdd_FindFormula(name.c_str(), &saved) && saved == edge) << name;
  }
  Pa_DeleteProcess(Pa_FindProcess("Q"));
  Pa_DeleteSort(0);
  for (const auto& [name, edge] : formulae) EXPECT_FALSE(Bdd_FindFormula(name.c_str(), &saved)) << name;
}

TEST_F(Sample, AMissingSortOrInitialStateIsNeverUsedAsAnIndex) {
  // P loses its sort by deletion and its initial state by hand, Q its sort number by hand. C is
  // built on the same sort, so its decoding prints nothing either.
  Pa_DeleteSort(0);
  p()->initial = -1;
  q()->sort = -1;
  expectOutputs({
      {[] { Pa_WriteProcess("P", 1); }, "PROCESS P (0)\nINITIAL STATE \nFINAL STATES  done\n"},
      {[] { Pa_WriteProcessCCS("Q", 1); }, "PROCESS Q\nINITIAL STATE q\n"},
      {[] { Pa_WriteProcessFSP("P", 1); }, ""},
      {[] { Pa_DecodeProcess("P", TRUE); }, "\nPROCESS P\nInitial state: \n"},
      {[] { Pa_DecodeComposition("C", TRUE); }, ""},
      {[] { Pa_EncodeMultiProcesses("Q", "Open"); },
       "\n    ERROR (Pa_EncodeMultiProcesses): Sort for process Q is not valid!\n"},
  });
  EXPECT_EQ(Pa_DecodeProcessTR(q(), q()->d, FALSE), 0U);
  EXPECT_TRUE(isFalse(Pa_ExtractProcTransition(p(), p()->d)));
  EXPECT_EQ(Pa_Process2Composition("P"), -1);

  // Without an initial state no state counts as reachable, so both are warned about, s1 first. The
  // codes follow that order, and the move from 1 to 0 reads back as one from 0 to 1.
  defineProcess("Headless", "Open", {.states = 2, .initial = -1, .moves = {{1, "x!", 0}}});
  EXPECT_EQ(outputOf([] { Pa_EncodeProcess("Headless"); }),
            "WARNING: unreachable state s1<Headless>\nWARNING: unreachable state s0<Headless>\n");
  churn();
  EXPECT_EQ(readRelation(modelOf("Headless")), (Lts{.states = 2, .initial = -1, .moves = {{0, "x!", 1}}}));
  EXPECT_EQ(Pa_Process2Composition("Headless"), -1);
}

TEST_F(Sample, InconsistentInputEndsTheProgram) {
  // Open already has two moves, so the faulty one is added in row 2, the i=2 of the messages.
  const auto encodeWith = [](Pa_Transition t) {
    Pa_FOATransition(&processNamed("Open"), t.source, t.action, t.type, t.dest);
    Pa_EncodeProcess("Open");
  };
  // P's three states leave one of four codes unnamed, so the complement of its state set contains
  // a code that names nothing.
  const std::vector<Printing> cases = {
      {[] { Pa_AddStab(bdd_termTrue, "P"); }, "IS NOT IMPLEMENTED"},
      {[&] {
         encodeWith({0, -1, 0, 0});
       },
       "(name = Open, i=2): transition table wrong (action = -1).\n"},
      {[&] {
         encodeWith({0, 0, 0, 99});
       },
       "i=2/2): transition table wrong (dest = -1).\np->tableT[i].source = 0 (o<Open>)"},
      {[] { Pa_ExtractProcState(p(), bdd_termNull); }, "Pa_ExtractProcState got bdd_termNull"},
      {[] { Pa_ExtractCompState(c(), bdd_termFalse); }, "Pa_ExtractCompState got bdd_termFalse"},
      {[] { Pa_EnumerateProcState(p(), p()->d); }, "Pa_EnumerateProcState got FALSE from Bdd_ExtractR!"},
      {[] { Pa_ExtractProcState(p(), ~p()->stateBDD); },
       "Pa_ExtractProcState got a code that names nothing!"},
      {[] { Pa_DecodeProcessStates(q(), p()->tableS[2].bddR, TRUE); }, "DecodeState ERROR!\nname = Q"},
  };
  // EXPECT_EXIT runs the action in a child process, so each failure meets the sample intact and
  // the next case can still run.
  for (const Printing& failure : cases)
    EXPECT_EXIT(failure.action(), ExitedWithCode(1), HasSubstr(failure.expected));
}

}  // namespace
}  // namespace zel::test
