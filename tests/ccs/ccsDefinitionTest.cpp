// The language's tokens, errors and limits, and process definitions.
#include <gmock/gmock.h>
#include <zel/ccs.h>
#include <zel/mc.h>

#include <array>

#include "capture.h"
#include "equivalence.h"
#include "library.h"
#include "lts.h"
#include "reading.h"

namespace zel::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The states in table order, the initial one starred and a removed one as "-", then the transitions.
std::string tablesOf(const char* name) {
  // The process must exist, as the lookup gives -1 for an unknown name.
  const Pa_Process& p = pa::processAt(Pa_FindProcess(name));
  std::string text;
  // Removed states are listed too, since the transitions name states by their index in this table.
  for (int state = 0; state < p.numStates; ++state) {
    text += std::string(state == p.initial ? "*" : "") +
            (*p.tableS[state].name ? p.tableS[state].name : "-") + " ";
  }
  text += "|";
  for (const Pa_Transition& t : pa::transitionTable(p)) {
    // Type 0 prints as ? and type 1 as !, so "1a?0" is a step from state 1 to state 0 on input a.
    text += " " + std::to_string(t.source) + pa::sortAt(p.sort).table[t.action].name + "?!"[t.type] +
            std::to_string(t.dest);
  }
  return text;
}

// The last state of the body gets index 0 and the initial one the highest. In "P = ?a ; !b . Q", Q
// is 0, b! leads from 1 to 0 and a? from 2 to 1. A sum joins the starts of its branches in a new
// state and removes the old ones: "a?.Q + b!.R" leaves gaps at 1 and 3, and both moves start in 4.
TEST(Definition, BuildsItsTablesFromTheEndOfTheBody) {
  const char* sumRefused = "\n  ERROR in CCS parser: the given usage of operator '+' is not supported, yet!";
  const struct {
    const char* text;
    const char* tables;
    // Rows that leave this out expect the text to be read without any message.
    const char* output = "";
  } cases[] = {
      {"P = Q", "*Q |"},
      {"PROCESS P = a? . P", "P *p2<P> | 1a?0"},
      {"P = ?a ; !b . Q", "Q p2<P> *p3<P> | 1b!0 2a?1"},
      {"P = a?.Q + b!.R", "Q - R - *p5<P> | 4a?0 4b!2"},
      {"P = (a? + b?).Q", "Q - - *p4<P> | 3b?0 3a?0"},
      {"P = (a?.b!).Q", "Q p2<P> - *p4<P> | 1b!0 3a?1"},
      {"P = (a?.(b! + c!)).Q", "Q p2<P> - p4<P> - *p6<P> | 1c!0 5a?1 3b!0 5a?3"},
      {"P = ((a? + b?).c! + d!).Q", "Q p2<P> - p4<P> - - *p7<P> | 1c!0 6b?1 3c!0 6a?3 6d!0"},
      {"P = !tau.?tau.TAU!?.Taux!.Q", "Q p2<P> p3<P> p4<P> *p5<P> | 1Taux!0 2TAU?1 3TAU?2 4TAU!3"},
      {"'P' /* * / **/ = -- note\n \"a--b?\".--Q\n", "--Q *p2<P> | 1a--b?0"},
      {"P = ProCess /* open", "*ProCess |"},
      {"P = Q + a?.R", "- R - *p4<P> | 3a?1", sumRefused},
      {"P = a?.Q + Q", "Q - *p3<P> | 2a?0", sumRefused},
      {"P = ((a? + b?) + c?).Q", "Q - - - *p5<P> | 4c?0 4b?0 4a?0",
       "ERROR in CCS parser: problem with operator '+'"},
      {"P = a?.Q[x/a]", "Q *p2<P> | 1a?0",
       "\n  ERROR in CCS parser: renaming list is supported only for nets, yet!"},
      {"P = a?.Q[x/a?]", "Q *p2<P> | 1a?0", "ERROR in CCS parser: do not use !? in renaming pairs\n"},
  };
  for (const auto& [text, tables, output] : cases) {
    SCOPED_TRACE(text);
    // The rows all define P and the first definition of a name wins, so each row needs a library
    // of its own.
    const Library library;
    EXPECT_EQ(readCcs(text), output);
    EXPECT_EQ(tablesOf("P"), tables);
  }
}

// Without a name in parentheses a process takes the path of its file as sort, and a net takes the
// path followed by "-" and its own name. The instances that a net makes belong to the sort of the
// net.
TEST(Definition, TakesItsSortFromTheFileUnlessItNamesOne) {
  const Library library;
  const ScratchFile file("P = a?.P  Q (S) = b?.Q  NET N = |(P, Q)  NET M (T) = |(P, Q)");
  outputOf([&] { EXPECT_EQ(Ccs_ParseCCS(file.path(), TRUE), 0); });
  const auto sortOf = [](const char* name) -> std::string {
    return pa::Model::ofProcess(Pa_FindProcess(name)).sort().name;
  };
  EXPECT_EQ(sortOf("P"), file.path());
  EXPECT_EQ(sortOf("Q"), "S");
  // Instances of Q are numbered across the nets: Q#1 was made for N and Q#2 for M.
  EXPECT_EQ(sortOf("Q#1"), file.path() + std::string("-N"));
  EXPECT_EQ(sortOf("Q#2"), "T");
}

// The second P is read to its end but leaves nothing behind: no states, no sort T and no actions b
// or c.
TEST(Definition, TheFirstOfANameWins) {
  const Library library;
  EXPECT_EQ(readCcs("P (S) = a?.P  P (T) = (b! + c!).Q[x/y] + R  Q (S) = a!.P", false),
            "  Process P ... OK\n"
            "  Process P ...(ignored and using the existing instance)... \n"
            "  Process Q ... OK\n");
  EXPECT_EQ(tablesOf("P"), "P *p2<P> | 1a?0");
  EXPECT_EQ(pa_sorts, 1);
  // An action taken from the ignored body would raise this count.
  EXPECT_EQ(pa::sortAt(0).numActions, 3);
}

// Encoding P closes sort S with a as its only named action. Q needs b, so all of Q goes, even its
// valid branch a!.Q, while R gets by with a and is read normally.
TEST(Definition, IsDeletedWhenAnEncodedSortLacksAnAction) {
  const Library library;
  readCcs("P (S) = a?.P");
  Pa_EncodeProcess("P");
  EXPECT_EQ(readCcs("Q (S) = a?.b!.Q + a!.Q  R (S) = a!.R", false),
            "  Process Q ...\nERROR (Pa_FOASortAction): You cannot add action b to an encoded sort S\n\n"
            "  Process R ... OK\n");
  EXPECT_EQ(Pa_FindProcess("Q"), -1);
  EXPECT_EQ(tablesOf("R"), "R *r2<R> | 1a!0");
}

// Writes random definitions of P0, P1, ... and, beside them, the system that they mean. State i is Pi.
class RandomTerms {
 public:
  static constexpr int kProcesses = 3;

  explicit RandomTerms(unsigned seed) : random_(seed) {
    // States 0 to 2 are the processes and 3 is the undefined P3, which has no moves. States inside
    // a term get numbers from 4 on.
    meaning.states = kProcesses + 1;  // the last is a name that nothing defines
    for (int i = 0; i < kProcesses; ++i) text += "P" + std::to_string(i) + " = " + choice(i, 2) + "\n";
  }

  std::string text;
  Lts meaning;

 private:
  using Traces = std::vector<std::vector<std::string>>;

  int below(int bound) { return static_cast<int>(random_() % bound); }

  // Each of these gives its text. The alternatives of a choice start in `state`.
  std::string choice(int state, int depth) {
    // Adds a further alternative with a chance of two in five each time.
    std::string result = alternative(state, depth);
    while (below(5) < 2) result += " + " + alternative(state, depth);
    return result;
  }

  // Writes a head of one action or a list of traces, then a continuation, and records the matching
  // moves. "(a?.b!).P2" in state 0 adds a? from 0 to a new state 4 and b! from 4 to 2.
  std::string alternative(int state, int depth) {
    if (depth > 0 && below(6) == 0) return "(" + choice(state, depth - 1) + ")";
    Traces traces;
    const std::string head = below(3) == 0 ? "(" + traceList(traces, 2) + ")" : action(traces);
    // At depth 0 the target is always a named process, which ends the recursion and keeps depth -
    // 1 below from going negative.
    const int target = depth == 0 || below(2) == 0 ? below(kProcesses + 1) : meaning.states++;
    for (const auto& trace : traces) {
      int source = state;
      for (const std::string& step : trace) {
        // The last step is recognised by its address, because an equal label may occur earlier in
        // the same trace.
        const int next = &step == &trace.back() ? target : meaning.states++;
        meaning.moves.insert({std::exchange(source, next), step, next});
      }
    }
    // Fresh states are numbered above kProcesses, so a target up to that number is one that the
    // text can name.
    if (target <= kProcesses) return head + ".P" + std::to_string(target);
    return head + "." +
           (below(2) == 0 ? alternative(target, depth - 1) : "(" + choice(target, depth - 1) + ")");
  }

  // Returns the text of one action and adds it to traces as a trace of one step.
  std::string action(Traces& traces) {
    return traces.emplace_back(1, std::array{"a?", "a!", "b?", "c!", "TAU"}[below(5)]).front();
  }

  // Writes a sum of sequences and collects the traces that it stands for. Depth 0 gives a single
  // action, which ends the recursion.
  std::string traceList(Traces& traces, int depth) {
    if (depth == 0 || below(4) == 0) return action(traces);
    Traces firsts;
    Traces seconds;
    std::string result = below(2) == 0 ? action(firsts) : "(" + traceList(firsts, depth - 1) + ")";
    result += "." + (below(2) == 0 ? action(seconds) : "(" + traceList(seconds, depth - 1) + ")");
    // A sequence means each first part followed by each second part. "a?.(b! + c!)" gives a? b!
    // and a? c!, so the choice already falls with a?, as in the table of "(a?.(b! + c!)).Q" above.
    for (const auto& first : firsts) {
      for (const auto& second : seconds) {
        std::ranges::copy(second, std::back_inserter(traces.emplace_back(first)));
      }
    }
    return below(2) == 0 ? result : result + " + " + traceList(traces, depth - 1);
  }

  std::mt19937 random_;
};

// The moves are taken out and inserted again, since their labels are part of what the container is
// keyed by. Only the small letter is replaced, so TAU stays as it is.
Lts withBForA(Lts lts) {
  for (Move move : std::exchange(lts.moves, {})) {
    std::ranges::replace(move.label, 'a', 'b');
    lts.moves.insert(move);
  }
  return lts;
}

TEST(Definition, RandomTermsMeanWhatAnInterpreterSays) {
  const Library library;
  for (unsigned seed = 0; seed < 100; ++seed) {
    RandomTerms terms(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + terms.text);
    // Messages that begin with "ERROR in CCS parser" do not contain this text and get through; the
    // comparison below decides whether the tables are right.
    ASSERT_THAT(readCcs(terms.text), Not(HasSubstr("ERROR:")));
    for (int i = 0; i < RandomTerms::kProcesses; ++i) {
      terms.meaning.initial = i;
      // The renaming must reach the moves behind the references, whether those are expanded yet or not.
      const std::string name = "P" + std::to_string(i);
      // The multi-way net accepts a single process and makes the renamed instance, here P0#1 for
      // P0. The result of the net itself is not looked at.
      readCcs("RAW NET N" + name + " = ///(" + name + "[b/a])");
      const Lts instance = readRelation(pa::Model::ofProcess(Pa_FindProcess((name + "#1").c_str())));
      EXPECT_TRUE(equivalent(Equivalence::strong, instance, reachablePart(withBForA(terms.meaning))));

      // Expanding brings the moves behind references into the process's own table, which is then
      // compared without renaming. The index i is right because P0 to P2 are the first processes
      // read.
      ASSERT_EQ(Pa_ExpandGates(&pa::processAt(i)), 0);
      EXPECT_TRUE(equivalent(Equivalence::strong, reachablePart(readTable(i)), reachablePart(terms.meaning)));
    }
    // Empties the package so that the next seed again starts at process 0 and instance 1.
    Pa_ExitPkg();
    Pa_InitPkg();
  }
}

TEST(Language, Messages) {
  const std::string error = "\n  ERROR: ";
  const std::string stray = "\n  ERROR in CCS parser: composition without NET!\n";
  // The output is compared as a whole, so reading must print nothing beyond the message. A line
  // with # is echoed without the sign, and its line end comes out as a single \n.
  const std::pair<const char*, std::string> cases[] = {
      {"", ""},
      {"/* nothing */ -- at all", ""},
      {"# Buffers\r\n#\n", " Buffers\n\n"},
      {"P = a?.$", error + "unknown or badly placed symbol '$'\nsyntax error, unexpected UNKNOWN, expecting "
                           "NAME or ACTION or '('\n"},
      {"PROCESS a? = b!.P",
       error + "incorrect process name 'a?'\nsyntax error, unexpected ACTION, expecting NAME\n"},
      {"P = a? b?", error + "syntax error, unexpected ACTION, expecting SEP\n"},
      {"P = (a?", error + "syntax error, unexpected $end, expecting ')'\n"},
      {"P = (Q ]", error + "syntax error, unexpected ']', expecting '+' or ')'\n"},
      {"P = (Q \\a", error + "syntax error, unexpected '\\', expecting '+' or ')'\n"},
      {"PRODUCT \\", error + "syntax error, unexpected '\\', expecting NAME\n"},
      {"PROPERTY p == EF true", error + "syntax error, unexpected '=', expecting FORMULA\n"},
      {"WEAK P", error + "syntax error, unexpected NAME, expecting NET or CIRCUIT or COMPOSITION\n"},
      {"P = a?.Q | R = Q ||| || /// #on", repeated(stray, 4) + "on\n"},
      {"|[", stray + "  (morevoer, partial synchronisation is limited to two processes, yet)\n"},
  };
  for (const auto& [text, expected] : cases) {
    const Library library;
    EXPECT_EQ(readCcs(text), expected) << text;
  }
}

TEST(Language, WhatCannotBeOpened) {
  // The cast gives the list one element type. A null path must be reported like an empty one, and
  // the expected text replaces it because a std::string cannot be built from null.
  for (const char* path : {"/no/such/file", "/", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(outputOf([&] { EXPECT_EQ(Ccs_ParseCCS(path, FALSE), 0); }),
              "\n  ERROR: I can not open file " + std::string(path ? path : "") + ".\n");
  }
}

// The error is the missing operand in M. N and p stand before it and remain, while M and the
// definition of Q after it do not appear.
TEST(Language, AnErrorEndsTheReadingAndKeepsTheItemsBefore) {
  const Library library;
  Mc_InitPkg();
  const std::string name(40000, 'L');
  readCcs(name + " = a?.P  NET N = |(" + name + ", " + name + ")  PROPERTY p == EEF {a?};  NET M = |(" +
          name + ", ) Q = a?.Q");
  EXPECT_NE(Pa_FindProcess("N"), -1);
  // N used the instances 1 and 2. The third was made for M before the error came, and it stays.
  EXPECT_NE(Pa_FindProcess((name + "#3").c_str()), -1);
  EXPECT_NE(Mc_FindFormula("p"), -1);
  EXPECT_EQ(Pa_FindComposition("M"), -1);
  EXPECT_EQ(Pa_FindProcess("Q"), -1);
  Mc_ExitPkg();
}

TEST(Language, NestingEndsAtTheDepthOfTheParserStack) {
  const struct {
    const char *head, *element, *tail;
    int most;
  } cases[] = {
      {"P = ", "a?.", "P", 94}, {"P = (", "a?.", "a?).P", 95}, {"ONTHEFLY NET N = (", "P|", "P)", 91}};
  for (const auto& [head, element, tail, most] : cases) {
    // Checks both sides of the limit: the largest count must still be read, and one more must end
    // in the error.
    for (const int count : {most, most + 1}) {
      const Library library;
      const std::string output = readCcs(head + repeated(element, count) + tail);
      EXPECT_EQ(output.ends_with("\n  ERROR: memory exhausted\n"), count > most) << head << count;
    }
  }
}

}  // namespace
}  // namespace zel::test
