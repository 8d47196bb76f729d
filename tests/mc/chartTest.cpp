// Trails and charts: who is named for each step, and the two files.
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zel/mc.h>
#include <zel/riveve.h>

#include <csignal>
#include <filesystem>

#include "capture.h"
#include "file.h"
#include "library.h"
#include "lts.h"
#include "mcMessage.h"
#include "riveveRules.h"
#include "text.h"

namespace zel::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// The library writes to these two fixed paths itself, as the expected reports below spell them
// out, so the fixture deletes both files around each test.
constexpr const char* kTrail = "/tmp/wc.out";
constexpr const char* kChart = "/tmp/wc.msc";

// Composes processes named P#1, P#2, ... into "Net".
pa::Model compose(const std::vector<Lts>& components, int type, const char* listed) {
  defineSort("Sort", "a b c");
  std::string names;
  // Names count from 1 but components from 0, so P#1 is component 0 in a message. Adding the name
  // to the list in the same pass keeps both orders alike.
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string name = formatted("P#%zu", i + 1);
    defineProcess(name, "Sort", components[i]);
    names += name + " ";
  }
  outputOf([&] { Riveve_Compose("Net", type, names.c_str(), listed, FALSE); });
  return pa::Model::ofComposition(Pa_FindComposition("Net"));
}

// Turns a move of the explicit model back into decision diagrams: the code of the source state,
// and the directed action conjoined with the code of the target. isOutput picks the direction from
// the label, and mc::messagesOf then names the components behind that pair.
std::vector<mc::Message> messagesOf(const pa::Model& net, const ExplicitModel& model, const Move& move) {
  const int action = Pa_FindSortAction(&net.sort(), actionOf(move.label).c_str());
  const Bdd_Edge label = pa::directedAction(net.sort(), action, isOutput(move.label));
  return mc::messagesOf(net.composition(),
                        {model.codeOf(net, move.source), label & model.codeOf(net, move.target)});
}

// Runs through the composition types by seed, with three random components each time, and judges
// the messages by the components' own move tables. The listed action is "a" throughout, which the
// check on synchronised actions below relies on.
TEST(Messages, NameComponentsThatCanMakeTheStep) {
  for (unsigned seed = 0; seed < 180; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const Library library;
    const int type = seed % riveve::kCompositionTypes;
    const LtsShape shape{.maxStates = 3, .movesPerState = 2.5};
    const pa::Model net =
        compose({randomLts(random, shape), randomLts(random, shape), randomLts(random, shape)}, type, "a");
    std::vector<Lts> parts;
    for (const int process : net.components()) parts.push_back(readTable(process));
    const ExplicitModel model = readModel(net);

    for (const Move& move : model.lts.moves) {
      SCOPED_TRACE(testing::PrintToString(move));
      const std::vector<int>& before = model.tuples[move.source];
      const std::vector<int>& after = model.tuples[move.target];
      // True if the component has its own move with this label between its states before and after
      // the step. A component that stays put therefore passes only with a matching loop, such as
      // {1, "a?", 1}.
      const auto can = [&](int part, const std::string& label) {
        return parts[part].moves.contains({before[part], label, after[part]});
      };
      const std::vector<mc::Message> messages = messagesOf(net, model, move);
      // No message is accepted only for a silent step in which each component either kept its
      // state or made a TAU move of its own.
      if (messages.empty()) {
        ASSERT_EQ(move.label, kTauLabel);
        for (int part = 0; part < 3; ++part) ASSERT_TRUE(before[part] == after[part] || can(part, kTauLabel));
        continue;
      }

      const auto& [step, sender, receiver, action] = messages.front();
      // For the label "a!" the mark "!" matches, so the sender must be a component, while "?" does
      // not, so the receiver must be the environment. For "a?" it is the other way round, and for
      // TAU both ends must be components.
      for (const auto& [who, mark] : {std::pair{sender, "!"}, std::pair{receiver, "?"}}) {
        const bool inside = move.label == kTauLabel || move.label == action + mark;
        ASSERT_EQ(who.number != mc::kEnvironment, inside);
        // The state reported with a component is the one it reaches, not the one it leaves.
        ASSERT_TRUE(!inside || (can(who.number, action + mark) && who.state == after[who.number]));
      }
      if (move.label != kTauLabel) {
        ASSERT_EQ(action, actionOf(move.label));
      } else if (riveve::modeOf(type) != riveve::Mode::kRestrictListed) {
        // With kSynchroniseListed a silent message must carry "a", the listed action. In the
        // remaining mode it must carry another one. kRestrictListed is exempt from this check.
        ASSERT_EQ(action == "a", riveve::modeOf(type) == riveve::Mode::kSynchroniseListed);
      }
      // Looks at components that changed state without being named. Pairwise types allow none, and
      // in the other types such a component must be able to make the same action in one of its two
      // directions.
      for (int part = 0; part < 3; ++part) {
        if (part == sender.number || part == receiver.number || before[part] == after[part]) continue;
        ASSERT_NE(riveve::groupOf(type), riveve::Group::kPairwise) << "a bystander moved";
        ASSERT_TRUE(can(part, action + "!") || can(part, action + "?"));
      }
    }
  }
}

// Each expected text is "sender action receiver" by component number. In the third case component
// 3 could take a? by its loop, yet component 2, which changed state, is named. In the fourth,
// component 0 is named at both ends. Where two loops meet and no state changes, there is no
// message.
TEST(Messages, PreferTheComponentsThatMoved) {
  const auto step = [](const char* label) { return Lts{2, 0, {{0, label, 1}}}; };
  const auto loop = [](const char* label) { return Lts{1, 0, {{0, label, 0}}}; };
  const struct {
    std::vector<Lts> components;
    int type;
    const char* message;
  } cases[] = {
      {{step("a?"), loop("a!")}, 0, "1 a 0"},
      {{step("a?"), step("a!"), step("a?")}, 3, "1 a 0"},
      {{step("a!"), step("a?"), step("a?"), loop("a?")}, 3, "0 a 2"},
      {{{2, 0, {{0, "a?", 1}, {0, "a!", 1}}}, loop("b!")}, 0, "0 a 0"},
      {{{2, 0, {{0, "a!", 1}, {0, "b!", 1}}}, {2, 0, {{0, "a!", 1}, {0, "b?", 1}}}}, 0, "0 b 1"},
      {{loop("a?"), loop("a!")}, 0, ""},
  };
  for (const auto& [components, type, expected] : cases) {
    const Library library;
    const pa::Model net = compose(components, type, "a b");
    const ExplicitModel model = readModel(net);
    // With exactly one move in the composition, begin() below is the step that the case is about.
    ASSERT_EQ(model.lts.moves.size(), 1U) << expected;
    std::string found;
    for (const mc::Message& message : messagesOf(net, model, *model.lts.moves.begin())) {
      found += formatted("%d %s %d", message.sender.number, message.action.c_str(), message.receiver.number);
    }
    EXPECT_EQ(found, expected);
  }
}

class ChartFixedFiles : public ::testing::Test {
 protected:
  // With b listed, the two processes meet on b, so Net runs round a?, TAU, a silent b and c!. Old
  // files are removed first, so that a leftover cannot satisfy a test.
  ChartFixedFiles() {
    removeFiles();
    compose({{3, 0, {{0, "a?", 1}, {1, "TAU", 2}, {2, "b!", 0}}}, {2, 0, {{0, "b?", 1}, {1, "c!", 0}}}}, 0,
            "b");
  }
  ~ChartFixedFiles() override { removeFiles(); }

  static void removeFiles() {
    std::filesystem::remove(kTrail);
    std::filesystem::remove(kChart);
  }

  static std::string check(const char* formula, int options = 0) {
    return outputOf([&] { Mc_CheckACTLString(1, "Net", formula, MC_DIAGNOSTIC | options); });
  }

  // Has mscgen draw the chart, which also shows that the chart parses. The program must be on the
  // path, or the exit status fails the expectation.
  static std::string rendered() {
    const ScratchFile drawing;
    EXPECT_EQ(std::system(formatted("mscgen -T svg -o %s -i %s", drawing.path(), kChart).c_str()), 0);
    return drawing.content();
  }

  // As a member, the library exists before the constructor body composes Net and lasts until the
  // destructor body has run.
  Library library_;
};

TEST_F(ChartFixedFiles, ShowEveryPathBehindOneHeader) {
  // The second formula yields no witness, and the files checked below still hold the run of the
  // first.
  EXPECT_EQ(check("EEX{a?} EEF{c!}; true;"),
            "EEX {a?} EEF {c!} ==> TRUE\n"
            "Witness: (a?)(TAU)(TAU)(c!)\n"
            "Spin trail generated and saved into file /tmp/wc.out\n"
            "MSC generated and saved into file /tmp/wc.msc\n"
            "true ==> TRUE\n"
            "Witness not generated.\n");
  // Four steps give three numbered messages, because the first TAU is P#1's own move and has no
  // partner. Each message takes two lines under one number, the sender's first.
  EXPECT_EQ(readFile(kTrail).value(), R"(0: proc -2 (:init:) creates proc -1 (ENVIRONMENT)
0: proc -2 (:init:) creates proc 0 (P#1)
0: proc -2 (:init:) creates proc 1 (P#2)
1: proc -1 (ENVIRONMENT) line 1 'pan_in' (state -) [values: a!null]
1: proc 0 (P#1) line 1 'pan_in' (state -) [values: a?null]
2: proc 0 (P#1) line 2 'pan_in' (state -) [values: b!null]
2: proc 1 (P#2) line 2 'pan_in' (state -) [values: b?null]
3: proc 1 (P#2) line 3 'pan_in' (state -) [values: c!null]
3: proc -1 (ENVIRONMENT) line 3 'pan_in' (state -) [values: c?null]

)");
  // Boxes appear only for components that a message leaves in a new state. P#1 passes s2 on its
  // own TAU, so its box goes from s1 straight to s0 when b is exchanged.
  EXPECT_THAT(readFile(kChart).value(), EndsWith(R"(
msc {
  hscale = "2";

  ENVIRONMENT [textcolour="red"],
  "P#1",
  "P#2";

  #,
  "P#1" rbox "P#1" [label="s0<P>", textbgcolour="#7f7fff"],
  "P#2" rbox "P#2" [label="s0<P>", textbgcolour="#7f7fff"];

  |||;ENVIRONMENT->"P#1" [ label = "a", textcolour="red", linecolour="red"];
  "P#1" rbox "P#1" [label="s1<P>", textbgcolour="#7fff7f"];
  |||;"P#1"->"P#2" [ label = "b" ];
  "P#1" rbox "P#1" [label="s0<P>", textbgcolour="#7f7fff"],
  "P#2" rbox "P#2" [label="s1<P>", textbgcolour="#7fff7f"];
  |||;"P#2"->ENVIRONMENT [ label = "c", textcolour="red", linecolour="red"];
  "P#2" rbox "P#2" [label="s0<P>", textbgcolour="#7f7fff"];
}
)"));
  EXPECT_THAT(rendered(), HasSubstr("ENVIRONMENT"));
}

TEST_F(ChartFixedFiles, TakeAnyName) {
  // Quotes and backslashes have a meaning of their own inside the quoted strings of a chart, so
  // both occur here in process names and in actions.
  defineProcess("Say\"A\"", "Odd", {2, 0, {{0, "x\"y!", 1}}});
  defineProcess("B\\", "Odd", {2, 0, {{0, "z\\?", 1}}});
  outputOf([] {
    Riveve_Compose("Odd", 0, "Say\"A\" B\\", "", FALSE);
    Mc_CheckACTLString(1, "Odd", "EEX EEX true;", MC_DIAGNOSTIC);
  });
  EXPECT_THAT(rendered(), HasSubstr("x&quot;y"));
}

TEST_F(ChartFixedFiles, HoldOnlyTheRunOfTheLastDiagnostic) {
  // Fills both files with a run that contains c. The next run is (a?)(TAU), with a single message,
  // so any rest of the first would show up as a label "c" or as further trail lines.
  check("EEF{c!};");
  EXPECT_THAT(check("AA[{a?} AAX{false} W {a?} AAG{NOT c!}];", MC_EXPLAIN),
              EndsWith("@@ Counterexample: (a?)(TAU)\n"
                       "@@ Spin trail generated and saved into file /tmp/wc.out\n"
                       "@@ MSC generated and saved into file /tmp/wc.msc\n"
                       "@@ End Of Diagnostic\n"));
  EXPECT_THAT(readFile(kTrail).value(), EndsWith("[values: a?null]\n\n"));
  EXPECT_THAT(readFile(kChart).value(), Not(HasSubstr("label = \"c\"")));
}

// Only the trail path is occupied, by a symbolic link, a hard link or a fifo in turn. The report
// must then leave out the trail line but still announce the chart, and the linked file must keep
// its content. A plain open of a fifo for writing would block without a reader.
TEST_F(ChartFixedFiles, AreNotWrittenThroughWhatSomeonePlanted) {
  const ScratchFile victim("precious");
  const std::function<void(const char*)> plants[] = {
      [&](const char* path) { std::filesystem::create_symlink(victim.path(), path); },
      [&](const char* path) { std::filesystem::create_hard_link(victim.path(), path); },
      [&](const char* path) { mkfifo(path, DEFFILEMODE); },
  };
  for (const auto& plant : plants) {
    // Creating a link fails if the path exists, so the previous plant has to go first. Removing a
    // link leaves the file it refers to in place.
    removeFiles();
    plant(kTrail);
    EXPECT_THAT(check("EEX{a?};"),
                EndsWith("Witness: (a?)\nMSC generated and saved into file /tmp/wc.msc\n"));
    EXPECT_EQ(victim.content(), "precious");
  }
}

TEST_F(ChartFixedFiles, AreNotAnnouncedWhenTheWriteFails) {
  // Room for the report and the trail, but not for the chart.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  // Lowers the soft limit alone. Keeping the hard limit is what lets an ordinary process raise the
  // soft one again afterwards.
  const rlimit small{400, previous.rlim_max};
  // SIGXFSZ would end the process by default. When it is ignored, a write beyond the limit returns
  // an error that the library can react to.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  // Output still buffered from earlier would otherwise be written under the small limit.
  std::fflush(stdout);
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string report = check("EEX{a?};");
  // The limit is lifted before the expectation, so that a failure message can be written in full.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, handler);
  EXPECT_THAT(report, EndsWith("saved into file /tmp/wc.out\n"));
}

}  // namespace
}  // namespace zel::test
