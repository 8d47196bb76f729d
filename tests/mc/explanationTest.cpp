// Explanations and their paths: replayed on random models, and word for word on small ones.
#include <gmock/gmock.h>
#include <zel/mc.h>
#include <zel/riveve.h>

#include <map>
#include <regex>
#include <sstream>

#include "capture.h"
#include "file.h"
#include "formula.h"
#include "library.h"
#include "mcMessage.h"
#include "riveveRules.h"

namespace zel::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using enum mc::Operator;
using Path = std::vector<Move>;

bool among(mc::Operator op, std::initializer_list<mc::Operator> operators) {
  return std::ranges::find(operators, op) != operators.end();
}

// Decides which verdicts come with a path: a true existential formula has a witness and a false
// universal one a counterexample. In the other two cases the explanation must show no steps.
bool isExistential(mc::Operator op) {
  return among(op, {kEU, kEX, kHME, kEF, kEG, kEEU, kEEW, kEEX, kEEF, kEEG, kNonStrictEEU, kNonStrictEEW,
                    kNonStrictEEG});
}

// Whether the path is a witness of an existential operator, or a counterexample to a universal one.
bool proves(const Lts& lts, const Formula& f, int start, const Path& path) {
  // The two modalities behave in two ways: with a second action set and no prefix, as in <a?>
  // true, they are about a single step, otherwise about a sequence of steps.
  const bool modality = among(f.type, {kHME, kHMA});
  const bool next = among(f.type, {kEX, kAX, kEEX, kAAX}) || (modality && !f.prefix && f.act2);
  // These operators pass over silent steps without consulting their action sets. For the others,
  // from the EE and AA families, TAU is a label like any other.
  const bool skipsTau = modality || among(f.type, {kEU, kAU, kEX, kAX});
  const auto first = [&](int state) { return !f.prefix || satisfying(lts, *f.prefix).contains(state); };
  // A box modality is refuted by reaching a state where its operand fails, so membership is
  // inverted for kHMA. An operator without this operand has no state that completes it.
  const auto second = [&](int state) {
    return f.formula && satisfying(lts, *f.formula).contains(state) != (f.type == kHMA);
  };
  // Tells whether a step may occur before the last one. Single-step operators allow none, which
  // limits an arriving path to one move. A missing first action set admits all labels, except in a
  // modality, where only silent steps remain.
  const auto allowed = [&](const Move& m) {
    return !next && ((skipsTau && m.label == kTauLabel) || (f.act1 ? f.act1->contains(m.label) : !modality));
  };
  const auto keeps = [&](const Move& m) { return allowed(m) && first(m.target); };
  // Tells whether a step completes the operator. Where silent steps are passed over, TAU does not
  // count for the second action set even if the set contains it, as {NOT b!} does, unless the set
  // is written as plain TAU.
  const auto ends = [&](const Move& m) {
    if (!second(m.target)) return false;
    if (!f.act2) return allowed(m);
    return f.act2->contains(m.label) && !(skipsTau && m.label == kTauLabel && f.act2->text != kTauLabel);
  };

  // Without a second action set the operator can be fulfilled before any step, as EF true is in
  // s0. The witness is then the empty path, and no counterexample exists.
  const bool doneAtStart = !f.act2 && second(start);
  // Strict EE and AA operators do not ask the first operand to hold in the start state. The
  // comparison depends on the order of the values in mc::Operator.
  const bool mayStart = first(start) || (f.type >= kEEU && !mc::isNonStrict(f.type));
  const int end = path.empty() ? start : path.back().target;
  const auto firstBreak = std::ranges::find_if_not(path, keeps);
  // A path stands for a complete run if all its steps are kept and it ends in a deadlock or in a
  // state it has left before. In kCycles a?, b?, c? goes 0, 1, 3, 1, and state 1 is already the
  // source of b?, so the run can go round for ever.
  const bool complete = firstBreak == path.end() &&
                        (lts.movesFrom(end).empty() || std::ranges::count(path, end, &Move::source) > 0);

  // kHMA belongs here because its counterexample, too, is a path that arrives somewhere. The last
  // step need not be a kept one, hence the bound end() - 1, which is valid because the empty path
  // is ruled out first. The weak and global operators also accept a complete run that never
  // arrives.
  if (isExistential(f.type) || f.type == kHMA) {
    if (doneAtStart) return path.empty();
    const bool arrives = !path.empty() && firstBreak >= path.end() - 1 && ends(path.back());
    return mayStart &&
           (arrives || (complete && among(f.type, {kEG, kEEG, kEEW, kNonStrictEEG, kNonStrictEEW})));
  }
  // No step of a counterexample may fulfil the operator. Beyond that, it must start wrongly,
  // contain a step that is not kept, or be a complete run for an operator that demands arrival.
  // kAX is among these because it fails in a deadlock, where the path is empty; kAAX is not.
  if (doneAtStart || std::ranges::any_of(path, ends)) return false;
  return !mayStart || firstBreak != path.end() ||
         (complete && among(f.type, {kAX, kAU, kAF, kAAF, kAAU, kNonStrictAAU}));
}

// Holds a traced explanation against the explicit model.
class Replay {
 public:
  // Prints each state once and keeps the text as a key, so that the states named in a report can
  // be turned back into numbers. This needs a distinct text for each state.
  explicit Replay(const pa::Model& model) : read_(readModel(model)), lts_(read_.lts) {
    for (int state = 0; state < lts_.states; ++state) {
      states_[outputOf([&] { model.printStates(read_.codeOf(model, state)); })] = state;
    }
  }

  const ExplicitModel& model() const { return read_; }
  const Path& run() const { return run_; }

  // Gives what it printed.
  void check(int par, const char* name, const Formula& formula, std::string* printed = nullptr) {
    // MC_TRACEPATH makes the sentences spell out the single steps, which readPath needs. Without
    // it they may give just the two ends of a path.
    const std::string report = outputOf([&] {
      Mc_CheckACTLString(par, name, (formula.text + ";").c_str(), MC_DIAGNOSTIC | MC_EXPLAIN | MC_TRACEPATH);
    });
    if (printed) *printed = report;
    SCOPED_TRACE(testing::PrintToString(lts_) + "\n" + report);
    // The expected verdict comes from the explicit model, so the first line of the report is
    // tested before its explanation is read.
    ASSERT_THAT(report, HasSubstr(verdictLine(lts_, formula) + "@@ Diagnostics\n@@ #0:"));
    collect(formula);
    steps_.clear();
    run_.clear();
    std::istringstream lines(report);
    // A header takes the following line with it as its sentence. The path text stands after the
    // items, so steps_ is already filled when it is compared.
    for (std::string line, sentence; std::getline(lines, line);) {
      if (line.starts_with("@@ #") && std::getline(lines, sentence)) checkItem(line, sentence);
      if (line.starts_with("@@ Witness") || line.starts_with("@@ Counterexample")) checkPathText(line);
    }
  }

 private:
  // Files the formula and its operands under their texts, since a header identifies its formula by
  // text.
  void collect(const Formula& formula) {
    subformulae_[formula.text] = formula;
    if (formula.prefix) collect(*formula.prefix);
    if (formula.formula) collect(*formula.formula);
  }

  // The header is "@@ #number:formula:result:state".
  void checkItem(const std::string& header, const std::string& sentence) {
    // In "@@ #2:AAG {NOT b!}:F:(s1)" the first colon precedes the formula and the last one the
    // state. The verdict letter is two places before the state, and the formula ends at the colon
    // before that letter, which gives the 3 in the length.
    const std::size_t textAt = header.find(':') + 1;
    const std::size_t stateAt = header.rfind(':') + 1;
    const Formula& formula = subformulae_.at(header.substr(textAt, stateAt - 3 - textAt));
    const bool result = header[stateAt - 2] == 'T';
    const int start = states_.at(header.substr(stateAt));
    // The verdict on each explained subformula is recomputed in the state named, not just that of
    // the whole formula.
    ASSERT_EQ(result, satisfying(lts_, formula).contains(start)) << header;
    // Constants and connectives make no steps themselves; their operands have items of their own.
    if (formula.type == kConstant || mc::isConnective(formula.type)) return;

    const Path path = readPath(sentence, start);
    // Every step shown must be a move of the model, whatever the operator. Whether the path proves
    // anything is decided after that.
    for (const Move& move : path) ASSERT_TRUE(lts_.moves.contains(move)) << move;
    ASSERT_TRUE(result == isExistential(formula.type) ? proves(lts_, formula, start, path) : path.empty())
        << header;
    // For a temporal operator, an operand named as the reason must share the formula's verdict.
    // NOT, where the two differ, has already returned above.
    ASSERT_FALSE(sentence.ends_with(result ? "is not valid in it." : "is valid in it.")) << sentence;
    ASSERT_TRUE(sentence.find("deadlocked") == std::string::npos || lts_.movesFrom(start).empty());
    // Items are added in the order of the report, so steps of an operand follow those of the
    // operator that led to its state.
    steps_.insert(steps_.end(), path.begin(), path.end());
  }

  // The steps are "--action->state".
  Path readPath(const std::string& sentence, int state) const {
    Path path;
    // From "(s0)--a?->(s1)--TAU->(s2)" this takes a? with (s1), then TAU with (s2). After the last
    // step the search gives npos, and the huge length that results makes substr run to the end of
    // the sentence. A sentence without "--" gives an empty path.
    for (std::size_t at = sentence.find("--"); at != std::string::npos;) {
      const std::size_t arrow = sentence.find("->", at + 2);
      const std::string label = sentence.substr(at + 2, arrow - at - 2);
      at = sentence.find("--", arrow + 2);
      path.push_back({state, label, states_.at(sentence.substr(arrow + 2, at - arrow - 2))});
      state = path.back().target;
    }
    return path;
  }

  // The text names the first of the explained steps, and these follow one another from the initial state.
  void checkPathText(const std::string& line) {
    // Each step of the text is one label in parentheses, inside or outside the cycle brackets, so
    // counting "(" gives the length. Both "not generated" texts count as zero, which is right only
    // if no item had steps.
    const std::size_t length = std::ranges::count(line, '(');
    ASSERT_LE(length, steps_.size());
    ASSERT_EQ(length == 0, steps_.empty());
    int state = lts_.initial;
    std::size_t at = 0;
    // The text may stop before the explained steps do, since a later item need not continue the
    // run. The first steps, as many as the text has, become the run that the trail and the chart
    // are held against.
    run_.assign(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(length));
    for (const Move& move : run_) {
      at = line.find('(', at) + 1;
      ASSERT_EQ(line.substr(at, line.find(')', at) - at), move.label);
      // Each step must leave from where the one before it arrived, the first from the initial
      // state.
      ASSERT_EQ(move.source, state);
      state = move.target;
    }
  }

  ExplicitModel read_;
  Lts lts_;
  std::map<std::string, int> states_;
  std::map<std::string, Formula> subformulae_;
  // The steps of all items in the current report, in printed order.
  Path steps_;
  Path run_;  // the steps of the path text
};

// A message of the trail: who sent which action to whom, -1 standing for the environment.
struct Message {
  int sender;
  int receiver;
  std::string action;
  bool operator==(const Message&) const = default;
};

// Joins the paired lines of the trail into messages, up to the blank line that ends it. The \1 in
// the pattern demands that the line number equal the step number.
std::vector<Message> trailMessages(const std::vector<std::string>& names) {
  static const std::regex kLine(
      R"re((\d+): proc (-?\d+) \(([^)]*)\) line \1 'pan_in' \(state -\) \[values: (.+)([!?])null\])re");
  std::vector<Message> messages;
  std::istringstream lines(readFile("/tmp/wc.out").value());
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    if (line.starts_with("0: proc -2 (:init:) creates proc ")) continue;
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kLine)) << line;
    const int number = std::stoi(match[2]);
    EXPECT_EQ(match[3], number == mc::kEnvironment ? "ENVIRONMENT" : names.at(number)) << line;
    if (match[5] == "!") {
      // The receiver is not known yet. One below kEnvironment, that is -2, marks it as open, and
      // the "?" line that follows must find this mark before it fills in the number.
      messages.push_back({number, mc::kEnvironment - 1, match[4]});
    } else {
      EXPECT_TRUE(!messages.empty() && messages.back().receiver < mc::kEnvironment) << line;
      EXPECT_EQ(messages.back().action, match[4]) << line;
      messages.back().receiver = number;
    }
  }
  return messages;
}

// Reads the arrows of the chart into the same form as the trail, so that the two can be compared
// directly. The quotes are optional in the pattern because ENVIRONMENT stands without them.
std::vector<Message> chartArrows(const std::vector<std::string>& names) {
  static const std::regex kArrow(R"re(\|\|\|;"?([^"]*)"?->"?([^"]*)"? \[ label = "([^"]*)")re");
  const auto number = [&](const std::string& name) {
    // A name that is not in the list gets the list's size, here 2, which no message of the trail
    // carries, so the comparison fails.
    return name == "ENVIRONMENT" ? mc::kEnvironment
                                 : static_cast<int>(std::ranges::find(names, name) - names.begin());
  };
  std::vector<Message> arrows;
  const std::string chart = readFile("/tmp/wc.msc").value();
  for (auto it = std::sregex_iterator(chart.begin(), chart.end(), kArrow); it != std::sregex_iterator();
       ++it) {
    arrows.push_back({number((*it)[1]), number((*it)[2]), (*it)[3]});
  }
  return arrows;
}

// The trail and the chart show the run of the path text: each visible step as a message between the
// environment and the component that made it, each synchronisation between two components that made it.
void checkTrailAndChart(const ExplicitModel& model, const std::vector<Move>& run, const std::string& report,
                        bool interleaving, bool render) {
  SCOPED_TRACE(report);
  // Without this line in the report nothing was written for this formula, and the files may be
  // those of an earlier one.
  if (report.find("Spin trail generated") == std::string::npos) return;
  const std::vector<std::string> names = {"P", "Q"};
  const std::vector<Lts> parts = {readTable(Pa_FindProcess("P")), readTable(Pa_FindProcess("Q"))};
  const std::vector<Message> messages = trailMessages(names);
  ASSERT_TRUE(chartArrows(names) == messages)
      << readFile("/tmp/wc.out").value() << readFile("/tmp/wc.msc").value();

  auto message = messages.begin();
  for (const Move& step : run) {
    // The environment can take part in anything. Testing for it first also keeps its number, -1,
    // from being used as an index.
    const auto takes = [&](int part, const std::string& label) {
      return part == mc::kEnvironment || parts[part].moves.contains({model.tuples[step.source][part], label,
                                                                     model.tuples[step.target][part]});
    };
    // Where the components interleave, no other one moves with them.
    const auto alone = [&](const Message& m) {
      for (int part = 0; part < std::ssize(parts); ++part) {
        const bool stays = model.tuples[step.source][part] == model.tuples[step.target][part];
        if (interleaving && part != m.sender && part != m.receiver && !stays) return false;
      }
      return true;
    };
    const bool visible = step.label != kTauLabel;
    // A visible step needs a message with the environment at one end and its own action, a silent
    // one a message between two components. Both ends must have the matching move in their own
    // tables.
    const bool fits =
        message != messages.end() &&
        (message->sender == mc::kEnvironment || message->receiver == mc::kEnvironment) == visible &&
        (!visible || message->action == actionOf(step.label)) &&
        takes(message->sender, message->action + "!") && takes(message->receiver, message->action + "?") &&
        alone(*message);
    // A silent step may go without a message, being a component's own TAU. The message at hand
    // then waits for a later step.
    ASSERT_TRUE(fits || !visible) << step;
    if (fits) ++message;
  }
  // Messages left over would show something that the run does not contain.
  ASSERT_TRUE(message == messages.end());
  if (render) {
    EXPECT_EQ(std::system("mscgen -T png -o /dev/null -i /tmp/wc.msc > /dev/null"), 0);
  }
}

Lifetime lifetimeFor(unsigned seed) { return seed % 2 ? Lifetime::stressed : Lifetime::normal; }

TEST(Explanation, IsTrueOfRandomProcesses) {
  // A failed ASSERT in a helper returns from that helper only, so the loops ask HasFailure to stop
  // at the first wrong explanation.
  for (unsigned seed = 0; seed < 120 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const Library library(lifetimeFor(seed));
    Lts lts = randomLts(random, {.maxStates = 1 + static_cast<int>(seed % 9)});
    // Every fifth model gets one more state, whose number is the old count and whose only move is
    // a loop. Nothing leads to it, so it must not disturb the explanations.
    if (seed % 5 == 0) {
      const int unreachable = lts.states++;
      lts.moves.insert({unreachable, "a?", unreachable});
    }
    defineSort("Sort", "a b");
    outputOf([&] { encodeProcess("P", "Sort", lts); });
    Replay replay(pa::Model::ofProcess(Pa_FindProcess("P")));
    for (int i = 0; i < 40 && !HasFailure(); ++i) {
      replay.check(0, "P", *randomFormula(random, {.depth = 1 + i % 3}));
    }
  }
}

TEST(ExplanationFixedFiles, IsTrueOfRandomCompositions) {
  for (unsigned seed = 0; seed < 36 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const Library library(lifetimeFor(seed));
    defineSort("Sort", "a b");
    for (const char* name : {"P", "Q"}) defineProcess(name, "Sort", randomLts(random, {.maxStates = 4}));
    // The parity of the seed already chooses the lifetime, so the type is taken from seed / 2.
    // Seeds 0 and 1 both get type 0, and twelve seeds cover the six types in both lifetimes, which
    // makes three rounds in 36.
    const int type = seed / 2 % 6;
    Riveve_Compose("Whole", type, "P Q", "b", FALSE);
    // The same components composed again with the last argument TRUE. Reports on both compositions
    // are held against the explicit model of "Whole", so the two must agree.
    Riveve_Compose("OnTheFly", type, "P Q", "b", TRUE);
    Replay replay(pa::Model::ofComposition(Pa_FindComposition("Whole")));
    for (int i = 0; i < 20 && !HasFailure(); ++i) {
      std::string report;
      replay.check(1, i % 2 ? "OnTheFly" : "Whole", *randomFormula(random, {.depth = 1 + i % 3}), &report);
      // Drawing starts another program, so it is done for i = 0, 5, 10 and 15 alone, which takes
      // in both compositions twice.
      checkTrailAndChart(replay.model(), replay.run(), report,
                         riveve::groupOf(type) == riveve::Group::kPairwise, i % 5 == 0);
    }
  }
}

// What follows the verdict line.
std::string diagnose(const Lts& lts, const std::string& formula, int options) {
  const Library library;
  defineSort("Sort", "a b c");
  encodeProcess("P", "Sort", lts);
  const std::string report = outputOf([&] { Mc_CheckACTLString(0, "P", formula.c_str(), options); });
  // Drops the verdict line. If there were no line break, npos + 1 would be 0 and the whole report
  // would come back.
  return report.substr(report.find('\n') + 1);
}

const Lts kStill;
// The silent step in the middle tells apart the operators that pass over TAU from those that treat
// it as a step.
const Lts kLine{4, 0, {{0, "a?", 1}, {1, "TAU", 2}, {2, "b!", 3}}};
// Both branches leave from state 1, so two operands can fail there, each by a different move.
const Lts kFork{4, 0, {{0, "a?", 1}, {1, "b?", 2}, {1, "c?", 3}}};
// Always taking the first move leads out of the cycle through state 1 and into the loop of state 2.
const Lts kCycles{4, 0, {{0, "a?", 1}, {1, "a?", 2}, {2, "a?", 2}, {1, "b?", 3}, {3, "c?", 1}}};

// On kCycles EG true goes 0, 1, 3 and back to 1, which gives <<(a?)(b?)(c?)>>CYCLE_POSSIBLE. On
// kStill the run has no steps, and the brackets enclose nothing.
TEST(Explanation, GivesThePathText) {
  const struct {
    const Lts& lts;
    const char* formula;
    const char* text;
  } cases[] = {
      {kLine, "true;", "Witness not generated."},
      {kLine, "EEX{b!};", "Counterexample not generated."},
      {kLine, "EF true;", "Witness not generated."},
      {kLine, "AG EEX{true};", "Counterexample: (a?)(TAU)(b!)"},
      {kLine, "<a?> true <b!> true;", "Witness: (a?)(TAU)(b!)"},
      {kLine, "AF false;", "Counterexample: <<(a?)(TAU)(b!)>>CYCLE_POSSIBLE"},
      {kLine, "A[true U false];", "Counterexample: (a?)(TAU)(b!)"},
      {kStill, "EG true;", "Witness: <<>>CYCLE_POSSIBLE"},
      {kCycles, "EG true;", "Witness: <<(a?)(b?)(c?)>>CYCLE_POSSIBLE"},
      {kCycles, "AAF{c?};", "Counterexample: <<(a?)(a?)(a?)>>CYCLE_POSSIBLE"},
      {kCycles, "EEF{a?} EEX{b?};", "Witness: (a?)(b?)"},
      {kCycles, "EE[{true} W {b?} EEX{c?}];", "Witness: <<(a?)(b?)>>CYCLE_POSSIBLE(c?)"},
      {kLine, "(EEX{a?}) AND (EEF{b!});", "Witness not generated."},
      {kLine, "(EEX{b!}) OR (EEF{TAU});", "Witness: (a?)(TAU)"},
      {kLine, "(EEX{a?}) EQV true;",
       "WARNING (operator EQV): Generated witness/counterexample is not complete!\nWitness not generated."},
      // Of two operands that fail in one state, the first with steps continues the run.
      {kFork, "AA[{a?} AAX{c?} W {a?} AAX{b?}];", "Counterexample: (a?)(b?)"},
      {kFork, "AA[{a?} false W {a?} AAX{b?}];", "Counterexample: (a?)(c?)"},
      // The silent step is one that the first operand had to survive, and none for the second.
      {kLine, "A[(AAX{NOT b!}) {a?}U{c?} true];", "Counterexample: (a?)(TAU)(b!)"},
      {kLine, "A[(EEX{NOT b!}) {a?}U{true} (AAX{c?})];", "Counterexample: (a?)(TAU)"},
  };
  for (const auto& [lts, formula, text] : cases) {
    EXPECT_EQ(diagnose(lts, formula, MC_DIAGNOSTIC), std::string(text) + "\n") << formula;
  }
}

// Each case is an excerpt of the report. Formulae are numbered from the outside in, the first
// operand with all its parts before the second: in the AND case the operand of EX is #2, so AAX is
// #3.
TEST(Explanation, PutsEachCaseIntoWords) {
  const struct {
    const Lts& lts;
    const char* formula;
    const char* lines;
  } cases[] = {
      {kLine, "EF NOT EEX{NOT TAU};",
       "@@ Path from (s0) to (s1) satisfies formula #0.\n"
       "@@ #1:NOT EEX {NOT TAU}:T:(s1)\n"
       "@@ Formula #1 is valid in state (s1) because formula #2 is not valid in it.\n"
       "@@ #2:EEX {NOT TAU}:F:(s1)\n"
       "@@ There is no transition satisfying formula #2.\n"
       "@@ Witness: (a?)\n"},
      {kLine, "[a?] [EPSILON] AAG{NOT b!};",
       "@@ There exist a transition not satisfying formula #0: (s0)--a?->(s1)\n"
       "@@ #1:[EPSILON] AAG {NOT b!}:F:(s1)\n"
       "@@ Formula #1 is not valid in state (s1).\n"
       "@@ #2:AAG {NOT b!}:F:(s1)\n"
       "@@ Path from (s1) to (s3) does not satisfy formula #2.\n"
       "@@ Counterexample: (a?)(TAU)(b!)\n"},
      {kLine, "<a?> AF true;",
       "@@ There exist a transition satisfying formula #0: (s0)\n"
       "@@ #1:AF true:T:(s1)\n"
       "@@ Formula #1 is valid in state (s1) because formula #2 is valid in it.\n"},
      {kLine, "A[false U false];",
       "@@ Formula #0 is not valid in state (s0) because formulae #1 and #2 are not valid in it.\n"},
      {kLine, "A[false {a?}U{a?} true];",
       "@@ Formula #0 is not valid in state (s0) because formula #1 is not valid in it.\n"
       "@@ #1:false:F:(s0)\n"
       "@@ Formula #1 is always FALSE.\n"
       "@@ Counterexample not generated.\n"},
      {kLine, "EEF{b!} NOT AX{a?} true;",
       "@@ #2:AX{a?} true:F:(s3)\n"
       "@@ Formula #2 is not valid in deadlocked state (s3).\n"
       "@@ Witness: (a?)(TAU)(b!)\n"},
      {kFork, "AA[{a?} AAX{c?} W {a?} AAX{b?}];",
       "@@ There exist a transition not satisfying formula #1: (s1)--b?->(s2)\n"
       "@@ #2:AAX {b?}:F:(s1)\n"
       "@@ There exist a transition not satisfying formula #2: (s1)--c?->(s3)\n"},
      {kLine, "(EX{a?} true) AND (AAX{a?});",
       "@@ Formula #0 is valid in state (s0) because:\n"
       "@@ 1. formula #1 (EX{a?} true) is valid in it,\n"
       "@@ 2. formula #3 (AAX {a?} true) is valid in it.\n"
       "WARNING (operator AND): Cannot explain both part at once.\n"
       "@@ Witness not generated.\n"},
      {kLine, "(AG true) OR true;",
       "WARNING (operator OR): Explaining first part only is enough.\n"
       "@@ #1:AG true:T:(s0)\n"
       "@@ All paths satisfy formula #1.\n"},
      {kLine, "(EG false) IMPL false;",
       "WARNING (operator IMPL): Explaining first part, only.\n"
       "@@ #1:EG false:F:(s0)\n"
       "@@ There is no path satisfying formula #1.\n"},
      {kLine, "true IMPL [b!] false;",
       "WARNING (operator IMPL): Explaining second part, only.\n"
       "@@ #2:[b!] false:T:(s0)\n"
       "@@ All transitions satisfy formula #2.\n"},
      {kStill, "AG true;",
       "@@ Formula #0 is valid in deadlocked state (s0) because formula #1 is valid in it.\n"},
      {kStill, "AAG true;", "@@ Formula #0 is valid in deadlocked state (s0).\n"},
      {kStill, "AX{TAU} false;",
       "@@ Formula #0 is not valid in deadlocked state (s0) because formula #1 is not valid in it.\n"},
      {kStill, "AX{TAU} true;",
       "@@ Formula #0 is not valid in deadlocked state (s0).\n@@ Counterexample not"},
      {kStill, "EE[false {a?} W true];", "@@ There is no path satisfying formula #0.\n@@ Counterexample not"},
  };
  for (const auto& [lts, formula, lines] : cases) {
    EXPECT_THAT(diagnose(lts, formula, MC_DIAGNOSTIC | MC_EXPLAIN), HasSubstr(lines)) << formula;
  }
}

TEST(Explanation, ClosesTheReportOfEveryFormula) {
  EXPECT_EQ(diagnose(kLine, "true;", MC_TREE), "@@ Diagnostic tree not generated.\n");
  // The middle formula has a syntax error. Its report is closed like the others, and the formula
  // after it is still checked.
  EXPECT_THAT(diagnose(kLine, "NOT true; EX; true;", MC_DIAGNOSTIC | MC_EXPLAIN | MC_TREE),
              EndsWith("expecting '{'\n"
                       "\n"
                       "@@ End Of Diagnostic\n"
                       "true ==> TRUE\n"
                       "@@ Diagnostics\n"
                       "@@ #0:true:T:(s0)\n"
                       "@@ Formula #0 is always TRUE.\n"
                       "@@ Witness not generated.@@ Diagnostic tree not generated.\n"
                       "@@ End Of Diagnostic\n"));
}

}  // namespace
}  // namespace zel::test
