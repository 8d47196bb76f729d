// Witness and counterexample automata: their languages against the explicit model, and what they print.
#include <map>

#include "bddRelation.h"
#include "checking.h"
#include "formula.h"
#include "text.h"

namespace zel::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsSubsetOf;
using enum mc::Operator;

// Each word is its labels, with a blank behind each.
using Words = std::set<std::string>;
// A loop gives runs of any length, so both the automata and the expected runs are cut off after
// four moves and can be compared as finite sets.
constexpr int kLongest = 4;

void addBehind(Words& words, const std::string& label, const Words& tails) {
  // Without tails nothing is added, so a move from which no evidence can be completed leaves no
  // word. The set {""} is different: it adds the label alone.
  for (const std::string& tail : tails) words.insert(label + " " + tail);
}

Words accepted(const Lts& automaton, int state, int length = kLongest) {
  Words words;
  // Checked before the length, so that a word of exactly `length` labels still counts.
  if (automaton.finals.contains(state)) words.insert("");
  if (length == 0) return words;
  for (const Move& m : automaton.movesFrom(state))
    addBehind(words, m.label, accepted(automaton, m.target, length - 1));
  return words;
}

Words acceptedBy(const std::string& name) {
  const int process = Pa_FindProcess(name.c_str());
  // No process gives no words at all, whereas an automaton whose initial state is final accepts
  // the empty word.
  if (process == pa::kNone) return {};
  const Lts automaton = readTable(process);
  return accepted(automaton, automaton.initial);
}

// The runs of a model that by themselves show a formula to hold, or not to hold.
class Evidence {
 public:
  // Where two operands fail in every state, the run that shows either will do: `generous` takes both.
  Evidence(const Lts& lts, bool generous) : lts_(lts), generous_(generous) {}

  // The verdict in the initial state decides what is collected: witnesses if the formula holds
  // there, counterexamples if not.
  Words of(const Formula& f) { return of(f, holds(lts_, f), lts_.initial, kLongest); }

 private:
  bool among(const Formula& f, const std::set<mc::Operator>& operators) { return operators.contains(f.type); }

  const std::set<int>& statesOf(const Formula& f) {
    // Each subformula is evaluated once and found again by its address, so the formula has to live
    // as long as this object uses it. Later insertions into the map leave returned references
    // valid.
    if (!sets_.contains(&f)) sets_[&f] = satisfying(lts_, f);
    return sets_[&f];
  }

  // What a move is to a temporal operator, going by its action alone.
  bool passes(const Formula& f, const Move& m) {
    // These operators take one deciding move, so no move can be passed over before it.
    if (among(f, {kEX, kAX, kEEX, kAAX}) || (among(f, {kHME, kHMA}) && f.act2 && !f.prefix)) return false;
    // These operators step over TAU even where their action does not name it. On TAU followed by
    // a?, `true <a?> true` is therefore shown by "TAU a? ".
    if (m.label == kTauLabel && among(f, {kEU, kAU, kHME, kHMA})) return true;
    // Without an action each move passes, except for kHME and kHMA, which then let only the TAU
    // above through.
    return f.act1 ? f.act1->contains(m.label) : !among(f, {kHME, kHMA});
  }
  bool closes(const Formula& f, const Move& m) {
    // Without an action of its own for the end, any passing move may be the last. The test for
    // `formula` also covers operators that have only a prefix, so callers may dereference
    // `formula` once this returns true.
    if (!f.act2) return f.formula && passes(f, m);
    // Below kEEU a TAU closes only if the action is written as TAU itself; merely containing it is
    // not enough. The comparison relies on the order of the enumerators.
    return f.act2->contains(m.label) && (m.label != kTauLabel || f.type >= kEEU || f.act2->text == kTauLabel);
  }

  Words of(const Formula& f, bool value, int state, int length) {
    // Cuts off each branch where the formula does not have the wanted value, so the callers can
    // try all operands and moves without checking this first.
    if (statesOf(f).contains(state) != value) return {};
    if (f.type == kConstant) return {""};
    if (f.type == kNot) return of(*f.formula, !value, state, length);
    if (mc::isConnective(f.type)) {
      // Either operand may supply the run, and one with the wrong value supplies none. On kChoice,
      // `EEX{c?} OR EEX{b?}` gets only "b? ", as the first operand fails. An implication is shown
      // by its left side being false, hence the flipped value.
      Words words = of(*f.prefix, f.type == kImpl ? !value : value, state, length);
      words.merge(of(*f.formula, value, state, length));
      return words;
    }
    // For these operators a path that stops is evidence by itself. On kChoice, `AAF{a?}` fails
    // through b?, which ends in state 1 without an a?; the tail there is the empty word and the
    // run is "b? ".
    const bool endsWithItsPath =
        among(f, {kAX, kAU, kAF, kEG, kAAU, kEEW, kAAF, kEEG, kNonStrictAAU, kNonStrictEEW, kNonStrictEEG});
    if (endsWithItsPath && lts_.movesFrom(state).empty()) return {""};
    // A false kHMA is shown like a true kHME, by a run that reaches a state where the operand has
    // the wanted value. Other operators that fail need a search for the move that breaks them.
    return value || f.type == kHMA ? arriving(f, value, state, length) : violating(f, state, length);
  }

  // Follows passing moves until one closes, then continues with the evidence for the second
  // operand. On kLoop, `EE[{a?} U {c?}]` goes round on a? and leaves on c?, which gives "c? ", "a?
  // c? " and so on up to "a? a? a? c? ".
  Words arriving(const Formula& f, bool value, int state, int length) {
    // Where no closing action is required, the operand may already have the wanted value in this
    // state, with no move at all.
    Words words = f.formula && !f.act2 ? of(*f.formula, value, state, length) : Words{};
    if (length == 0) return words;
    for (const Move& m : lts_.movesFrom(state)) {
      if (passes(f, m) && (!f.prefix || statesOf(*f.prefix).contains(m.target))) {
        addBehind(words, m.label, of(f, value, m.target, length - 1));
      }
      // Not an alternative to the branch above: one move can both pass and close, and then both
      // continuations count.
      if (closes(f, m)) addBehind(words, m.label, of(*f.formula, value, m.target, length - 1));
    }
    return words;
  }

  // Follows the moves that leave the obligation open until one breaks it, or until the path ends
  // in a state without moves, which the caller handles.
  Words violating(const Formula& f, int state, int length) {
    // Here the failure of the second operand in this very state is taken as the whole evidence,
    // without following any move.
    if (f.type == kAU && !f.act2) return of(*f.formula, false, state, length);
    // For these operators the first operand matters in the starting state already, so its failure
    // here counts before any move. If it holds here, this adds nothing.
    Words words =
        among(f, {kAU, kAG}) || mc::isNonStrict(f.type) ? of(*f.prefix, false, state, length) : Words{};
    if (length == 0) return words;
    for (const Move& m : lts_.movesFrom(state)) {
      // A move that closes into a state where the second operand holds fulfils the formula, so no
      // violation runs along it.
      if (closes(f, m) && statesOf(*f.formula).contains(m.target)) continue;
      const bool kept = passes(f, m) && (!f.prefix || statesOf(*f.prefix).contains(m.target));
      // A kept move hands the same formula on to its target, which yields nothing if the formula
      // holds there. Otherwise this move is the violation, and only the failure of an operand may
      // remain to be shown.
      addBehind(words, m.label, kept ? of(f, false, m.target, length - 1) : afterViolation(f, m, length - 1));
    }
    return words;
  }

  // Every operand that admits the action must fail. A run can show one, so the other has to hold nowhere.
  Words afterViolation(const Formula& f, const Move& m, int length) {
    // The caller has ruled out a closing move whose second operand holds and a passing one whose
    // first operand holds or is absent, so each operand used below exists and fails in the target.
    // If the move neither passes nor closes, it is the violation itself: on kLoop, `AAG{NOT c?}`
    // ends with c?, as in "a? c? ".
    if (!passes(f, m)) return closes(f, m) ? of(*f.formula, false, m.target, length) : Words{""};
    if (!closes(f, m)) return of(*f.prefix, false, m.target, length);
    const bool noFirst = statesOf(*f.prefix).empty();
    const bool noSecond = statesOf(*f.formula).empty();
    // Either operand would do here, so the strict set demands neither choice, while the generous
    // one goes on to accept both.
    if (noFirst && noSecond && !generous_) return {};
    Words words = noSecond ? of(*f.prefix, false, m.target, length) : Words{};
    if (noFirst) words.merge(of(*f.formula, false, m.target, length));
    return words;
  }

  // Refers to the caller's system, which must outlive this object.
  const Lts& lts_;
  const bool generous_;
  std::map<const Formula*, std::set<int>> sets_;
};

TEST(ExplicitAutomaton, AcceptsExactlyTheRunsThatShowTheVerdict) {
  int built = 0;
  // Each seed gives one system and a new checker, and each fourth seed runs with stressed edge
  // lifetimes. With 30 formulas per seed this makes 4500 checks.
  for (unsigned seed = 0; seed < 150; ++seed) {
    std::mt19937 random(seed);
    const Checker checker(seed % 4 == 0 ? Lifetime::stressed : Lifetime::normal);
    const Lts lts = randomLts(random);
    defineProcess("P", "S", lts);
    for (int round = 0; round < 30; ++round) {
      const FormulaPtr formula = randomFormula(random, {.depth = 1 + round % 3});
      const int options = MC_AUTOMATON | MC_MINIMIZE | (round % 2 ? MC_DIAGNOSTIC : 0);
      const std::string report = checked(kProcess, "P", formula->text + ";", options);
      SCOPED_TRACE(formatted("seed %u: ", seed) + testing::PrintToString(lts) + "\n" + report);
      ASSERT_THAT(report, HasSubstr(verdictLine(lts, *formula)));
      // The verdict has been checked by now; without an automaton there is no language to compare.
      if (report.find("cannot be constructed") != std::string::npos) continue;

      const int automaton = Pa_FindProcess("WC1P");
      Words words = acceptedBy("WC1P");
      ASSERT_EQ(acceptedBy("MIN_WC1P"), words);
      Words required = Evidence(lts, false).of(*formula);
      // This message comes where the empty run is evidence enough and no automaton is made, so the
      // empty word may be missing, but no other.
      if (report.find("not constructed") != std::string::npos) required.erase("");
      // The language has to lie between the strict and the generous set, since the choice between
      // two operands that fail everywhere is left open.
      ASSERT_THAT(words, IsSubsetOf(Evidence(lts, true).of(*formula)));
      ASSERT_THAT(required, IsSubsetOf(words));
      built += automaton != pa::kNone;
      // Both are deleted so that the next round gets the name WC1P again. The minimised one is
      // looked up after the first deletion, not by an index from before it.
      Pa_DeleteProcess(automaton);
      Pa_DeleteProcess(Pa_FindProcess("MIN_WC1P"));
    }
  }
  // Keeps the test from passing merely because most rounds were skipped or needed no automaton.
  EXPECT_GT(built, 500);
}

const Lts kChoice{2, 0, {{0, "a?", 1}, {0, "b?", 1}}};
// Only state 0 has moves: a? stays there, while b? and c? lead to state 1, where a run ends.
const Lts kLoop{2, 0, {{0, "a?", 0}, {0, "b?", 1}, {0, "c?", 1}}};

TEST(ExplicitAutomaton, KeepsOperandsApart) {
  const Lts silentFirst{3, 0, {{0, "TAU", 1}, {1, "a?", 2}}};
  const Lts twice{3, 0, {{0, "b?", 1}, {1, "b?", 2}}};
  const struct {
    Lts lts;
    const char* formula;
    Words words;
  } cases[] = {
      {kChoice, "EEX{c?} OR EEX{b?};", {"b? "}},
      {kChoice, "AAF{a?};", {"b? "}},
      {kLoop, "EE[{a?} U {c?}] OR EEX{b?};", {"b? ", "c? ", "a? c? ", "a? a? c? ", "a? a? a? c? "}},
      {kLoop, "AAX{a? OR c?} AND AAG{NOT c?};", {"b? ", "c? ", "a? c? ", "a? a? c? ", "a? a? a? c? "}},
      {{2, 0, {{0, "a?", 0}, {0, "b?", 1}, {1, "c?", 1}, {0, "c?", 1}}},
       "E[true {b?}U EE[{a?} U {c?}]];",
       {"c? ", "a? c? ", "a? a? c? ", "a? a? a? c? ", "b? c? "}},
      {twice, "AA[AAX{a?} W false];", {"b? b? "}},
      {twice, "AA[false W AAX{a?}];", {"b? b? "}},
      {silentFirst, "true <a?> true;", {"TAU a? "}},
      {silentFirst, "<EPSILON> <a?> true;", {"TAU a? "}},
      {silentFirst, "[EPSILON] [a?] false;", {"TAU a? "}},
  };
  // Here the language must match exactly, within the four moves that are looked at. The new
  // checker for each case makes the automaton's name WC1P every time.
  for (const auto& [lts, formula, words] : cases) {
    const Checker checker;
    defineProcess("P", "S", lts);
    checked(kProcess, "P", formula, MC_AUTOMATON | MC_DIAGNOSTIC);
    EXPECT_EQ(acceptedBy("WC1P"), words) << formula;
  }
}

// What follows the verdict line.
std::string reportOf(const char* formula, int options) {
  const std::string report = checked(kProcess, "P", formula, options);
  // Without a line break npos + 1 wraps round to 0, and the whole report is returned.
  return report.substr(report.find('\n') + 1);
}

TEST(ExplicitAutomaton, SaysWhyThereIsNoneAndLeavesNothingBehind) {
  const Checker checker;
  // Both states have a move, so no run ends by itself and `EG true` has only infinite witnesses.
  defineProcess("P", "S", {2, 0, {{0, "a?", 0}, {0, "b?", 1}, {1, "c?", 0}}});
  const char* const noWitness = "Witness automaton cannot be constructed.\n";
  const char* const noCounterexample = "Counterexample automaton cannot be constructed.\n";
  const std::pair<const char*, const char*> cases[] = {
      {"true;", "Witness automaton not constructed.\n"},
      {"A[true U false];", "Counterexample not constructed.\n"},
      {"EG true;", "@@ There are no finite linear witnesses.\n\n\n"},
      {"AF false;", "@@ There are no finite linear counterexamples.\n\n\n"},
      {"true EQV true;", noWitness},
      {"EEX{a?} AND EEX{b?};", noWitness},
      {"EEX{b?} AAX{c?};", noWitness},
      {"EE[{a?} EEX{a?} U {b?}];", noWitness},
      {"EE[false {a?} U {b?}] OR (EEX{a?}) <b?> true;", noWitness},
      {"EEG{a?} EEX{a?};", noWitness},
      {"EEX{c?};", noCounterexample},
      {"AAX{a?} OR false;", noCounterexample},
      {"AF AAX{c?};", noCounterexample},
      {"A[AAX{c?} U NOT EEX{a?}];", noCounterexample},
      {"AA[{a?} EEX{a?} W {c?} EEX{c?}];", noCounterexample},
  };
  // All cases share one checker, so an automaton left by one of them would be found in the lookup
  // after it.
  for (const auto& [formula, message] : cases) {
    EXPECT_EQ(reportOf(formula, MC_AUTOMATON | MC_MINIMIZE), message) << formula;
    EXPECT_EQ(Pa_FindProcess("WC1P"), pa::kNone) << formula;
  }
}

TEST(ExplicitAutomaton, TracesItsWalk) {
  const Checker checker;
  defineProcess("P", "S", kLoop);
  // The a? transition returns to wc1 because the pair (wc1,s0) is already in R for this formula;
  // c? reaches s1 with a new formula and so needs the new state wc2.
  EXPECT_THAT(reportOf("EE[{a?} U {c?}];", MC_AUTOMATON | MC_EXPLAIN | MC_MINIMIZE),
              testing::AllOf(testing::StartsWith(R"(@@ Creating witness automaton
@@ WCAgenerator: created empty witness automaton
@@ WCAgenerator: created initial state wc1
@@ generate: starting formula `EE[{a?} U {c?}]' for (s=s0, t=wc1)
@@   generate: added pair (wc1,s0) to R for the current formula
@@   WAbuild: chosen transition s0-a?->s0 from delta1
@@   conbuild: created transition wc1-a?->wc1
@@   WAbuild: chosen transition s0-c?->s1 from delta2
@@   conbuild: created state wc2, created transition wc1-c?->wc2
@@   generate: starting formula `true' for (s=s1, t=wc2)
@@     generate: added pair (wc2,s1) to R for the current formula
@@     generate: state wc2 marked as final
@@ Witness automaton WC1P has been constructed.)"),
                             HasSubstr("PROCESS WC1P\n"), HasSubstr("@@ \nMinimization of automaton WC1P\n"),
                             HasSubstr("PROCESS MIN_WC1P\n")));
  EXPECT_THAT(
      reportOf("AAG{a? OR b?} AAX{a?} EEX{a!};", MC_AUTOMATON | MC_EXPLAIN),
      testing::EndsWith("@@     CAbuild: conbuild for part 2C return FALSE\n"
                        "@@   CAbuild: conbuild for part 2B return FALSE\n"
                        "@@ Counterexample automaton cannot be constructed.\n@@ End Of Diagnostic\n"));
  // The number is 2 although this is the third check: the first automaton still exists, and the
  // failed construction before this one used up no number.
  EXPECT_EQ(reportOf("EEX{b?};", MC_AUTOMATON | MC_MINIMIZE | MC_DIAGNOSTIC | MC_TREE),
            "Witness: (b?)\nWitness automaton WC2P has been constructed.\n"
            "Minimization of automaton WC2P... OK@@ Diagnostic tree not generated.\n");
}

// The product as an explicit system, read with Boolean operations. Its final states are those without moves.
Lts readProduct(const pa::Model& model, const Pa_Process& entry) {
  const ExplicitModel read = readModel(model);
  // The initial set is worked out from the relation: the entry's states that no move of it enters,
  // limited to the model's initial state.
  const Bdd_Edge initial = entry.stateBDD & ~targets(entry.d) & model.initial();
  // The automaton may be in several states after one run of the model.
  std::vector<std::pair<int, Bdd_Edge>> states{{read.lts.initial, initial}};
  Lts product;
  Bdd_Edge reached = bdd_termFalse;
  // The list grows while it is walked, so the size is read again each time and states are reached
  // by index. Number 0 is the initial pair, from which callers read the language.
  for (int next = 0; next < std::ssize(states); ++next) {
    // Copies, because push_back below may move the list's elements.
    const auto [state, set] = states[next];
    reached |= set;
    // One automaton state without a move is enough, since the run may end there even if others in
    // the set go on.
    if (intersects(set, ~sources(entry.d))) product.finals.insert(next);
    for (const Move& m : read.lts.movesFrom(state)) {
      const int action = Pa_FindSortAction(&model.sort(), actionOf(m.label).c_str());
      const Bdd_Edge label = pa::directedAction(model.sort(), action, isOutput(m.label));
      // A product state pairs the model's target state with all automaton states reachable under
      // this label, which makes runs with the same moves meet.
      const std::pair target(m.target, successors(entry.d & label, set) & read.codeOf(model, m.target));
      // The model can make this move, but the automaton does not follow it.
      if (isFalse(target.second)) continue;
      const int number = static_cast<int>(std::ranges::find(states, target) - states.begin());
      // An index equal to the size means that the pair was not found. Known pairs keep their
      // number, so loops close and the walk ends.
      if (number == std::ssize(states)) states.push_back(target);
      product.moves.insert({next, m.label, number});
    }
  }
  // The entry must hold no state beyond those reached, and no transition that the model lacks or
  // that starts outside them.
  EXPECT_TRUE(reached == entry.stateBDD);
  EXPECT_TRUE(isSubset(entry.d, model.relation() & reached));
  return product;
}

TEST(SymbolicAutomaton, HoldsOnlyWitnessesAndOutlivesCollections) {
  int built = 0;
  for (unsigned seed = 0; seed < 60; ++seed) {
    std::mt19937 random(seed);
    const Checker checker(Lifetime::stressed);
    encodeProcess("P", "S", randomLts(random));
    encodeProcess("Q", "S", randomLts(random, {.maxStates = 2}));
    outputOf([] { Riveve_Compose("C", 0, "P Q", "", FALSE); });
    // Odd seeds check the composition, even ones the process P alone.
    const int par = seed % 2 ? kComposition : kProcess;
    const pa::Model model = *pa::Model::find(pa::ModelKind(par), par == kProcess ? "P" : "C");
    const Lts lts = readRelation(model);
    // `number` follows the numbering in the automata's names and advances only when an entry was
    // made.
    for (int round = 0, number = 1; round < 15; ++round) {
      const FormulaPtr formula =
          randomFormula(random, {.depth = 1 + round % 3, .operators = {kOr, kEEX, kEEF, kEEU}});
      const std::string report = checked(par, model.name(), formula->text + ";", MC_WAUTOMATON);
      SCOPED_TRACE(formatted("seed %u: ", seed) + testing::PrintToString(lts) + "\n" + report);
      // Collects before the entry is read, so its edges must have been kept alive by the entry
      // itself.
      Bdd_Clean();
      Bdd_Garbage();
      const int index = Pa_FindProcess(formatted("WA%d%s", number, model.name()).c_str());
      // An entry exists exactly when the formula holds, but it may lack a relation, and then there
      // is no product to read.
      ASSERT_EQ(index != pa::kNone, holds(lts, *formula));
      if (index != pa::kNone && !isNull(pa::processAt(index).d)) {
        const Lts product = readProduct(model, pa::processAt(index));
        ASSERT_FALSE(product.finals.empty());
        // Only this direction is checked: the product need not contain all witnesses.
        ASSERT_THAT(accepted(product, 0), IsSubsetOf(Evidence(lts, true).of(*formula)));
        built += !product.moves.empty();
      }
      number += index != pa::kNone;
    }
  }
  EXPECT_GT(built, 100);
}

TEST(SymbolicAutomaton, ReportsHowItIsBuilt) {
  const std::string two = "build_2Var_automaton STARTED\n";
  const std::string three = "build_3Var_automaton STARTED\nbuild_3Var_automaton FINISHED\n";
  const std::string eventually = "build_EEF STARTED\nbuild_EEF after WAClaimAutomaton\n";
  const auto product = [](int states) {
    return formatted("SyncProduct FINISHED\nNumer of states: %d \n", states);
  };
  const std::string none = "Numer of states: 0 \n";
  const struct {
    const char* formula;
    std::string report;
    // Empty where there is no entry or an entry without a relation. This differs from Words{""},
    // where the product exists and the empty run is its witness.
    std::optional<Words> words;
  } cases[] = {
      {"EEX{a!} OR true;", none, std::nullopt},
      {"EEX{a?} OR true;", none, Words{""}},
      {"EEX{b?} OR false;", none, std::nullopt},
      {"EEX{a!} OR EEX{b?} OR EEX{b!};", two + product(2), Words{"b? "}},
      {"(EEX{a?} EEX{c?}) OR EEX{b?};", two + two + two + product(4), Words{"a? c? ", "b? "}},
      {"EEF{true};", eventually + two + "build_EEF FINISHED\n" + product(2), Words{"a? ", "b? ", "c? "}},
      {"EEF{a?} EEX{b?};",
       "build_EEF STARTED\n" + two + "build_EEF after WAClaimAutomaton\n" + three + "build_EEF FINISHED\n" +
           product(4),
       Words{"a? b? ", "a? a? b? ", "a? a? a? b? "}},
      {"EE[{a?} U {c?}];", three + product(3), Words{"c? ", "a? c? ", "a? a? c? ", "a? a? a? c? "}},
      {"EE[{a?} EEX{b?} U {c?}];", none, std::nullopt},
      {"EE[{a?} U {c?} NOT false];", "Syntax Error \nSyntax Error of right subformula \n" + none,
       std::nullopt},
      {"EF true;", "Syntax Error \n" + none, std::nullopt},
      {"false;", "Witness automaton -1 cannot be constructed.", std::nullopt},
  };
  for (const auto& [formula, report, words] : cases) {
    SCOPED_TRACE(formula);
    // A new checker for each case, so that the automaton is named WA1P each time.
    const Checker checker;
    const auto model = pa::Model::ofProcess(defineProcess("P", "S", kLoop));
    EXPECT_EQ(reportOf(formula, MC_WAUTOMATON), report + "\n");
    const int index = Pa_FindProcess("WA1P");
    ASSERT_EQ(index != pa::kNone && !isNull(pa::processAt(index).d), words.has_value());
    if (words) {
      EXPECT_EQ(accepted(readProduct(model, pa::processAt(index)), 0), *words);
    }
  }
}

TEST(SymbolicAutomaton, StillDecodesAfterACollection) {
  const Checker checker(Lifetime::stressed);
  const int process = defineProcess("P", "S", kLoop);
  Mc_AddNewFormula("F", "EEX{a?} EEX{b?};");
  outputOf([] { Mc_GenerateWitnessAutomaton(kProcess, "P", "F", "A"); });
  // An unrelated check and a collection come between building and decoding, so that edges nobody
  // holds would be gone by then.
  checked(kProcess, "P", "AG EF EEX{c?};");
  Bdd_Garbage();
  const Pa_Process& entry = pa::processAt(Pa_FindProcess("A"));
  // Both edges must also be found as saved formulas under the automaton's name, and be the same
  // edges as in the entry.
  for (const auto& [name, edge] : {std::pair("D_A", entry.d), std::pair("S_A", entry.stateBDD)}) {
    Bdd_Edge saved;
    EXPECT_TRUE(Bdd_FindFormula(name, &saved) && saved == edge) << name;
  }
  const Pa_Process* model = &pa::processAt(process);
  // Decoded with the model's process, the relation shows only the moves that witnesses use: a? and
  // then b?, while c? of kLoop is missing.
  EXPECT_EQ(outputOf([&] { Pa_DecodeProcessTR(model, entry.d, TRUE); }),
            "(s0) --- a? ---> (s0)\n(s0) --- b? ---> (s1)\n");
  EXPECT_EQ(outputOf([&] { Pa_DecodeProcessStates(model, entry.stateBDD, TRUE); }), "(s0)(s1)");
}

TEST(SymbolicAutomaton, LeavesItsNameFitForAProcess) {
  const Checker checker;
  defineProcess("P", "S", kLoop);
  Mc_AddNewFormula("F", "EEX{a?} EEX{a?} EEX{b?};");
  outputOf([] { Mc_GenerateWitnessAutomaton(kProcess, "P", "F", "A"); });
  // Frees the name, so that the explicit automaton can be built under the one the symbolic
  // automaton had.
  Pa_DeleteProcess(Pa_FindProcess("A"));
  outputOf([] { Mc_GenerateWCA("P", "F", "A"); });
  // Comparing states goes by the index distance between a state variable and its twins.
  ASSERT_EQ(Bdd_FoaVariable("p0<A>"), Bdd_FoaVariable("r0<A>") + 2);
  Riveve_Minimization(0, kProcess, "A");
  // The formula asks for a chain of three moves, so merging states that are not equivalent would
  // change this language.
  EXPECT_EQ(acceptedBy("STRONG_A"), Words{"a? a? b? "});
}

TEST(AutomatonEntryPoints, BuildUnderTheGivenNameOrRefuse) {
  const Checker checker;
  encodeProcess("P", "S", kChoice);
  encodeProcess("Q", "S", kTwoSteps);
  outputOf([] {
    Riveve_Compose("C", 0, "P Q", "", FALSE);
    Riveve_Compose("Lazy", 0, "P Q", "", TRUE);
  });
  Mc_AddNewFormula("F", "EEX{a?};");
  const std::string verdict = "    EEX {a?} ==> TRUE\n";
  const std::string taken = verdict + "(ignored and using the existing instance)... @@ ERROR: Problem with ";
  // The calls run in this order and share their state: the first one creates A, and later ones
  // rely on that name being taken.
  const std::pair<void (*)(), std::string> calls[] = {
      {[] { Mc_GenerateWCA("P", "F", "A"); }, verdict + "    Witness automaton A has been constructed.\n"},
      {[] { Mc_GenerateWCA("P", "F", "A"); },
       taken + "WCA name!    Witness automaton cannot be constructed.\n"},
      {[] { Mc_GenerateWCA("C", "F", "B"); }, "\nProces C does not exist.\n"},
      {[] { Mc_GenerateWCA("P", "G", "B"); }, "  Formula G does not exist.\n"},
      {[] { Mc_GenerateWCA("P", "F", nullptr); }, "\nError: Mc_GenerateWCA got null string!"},
      {[] { Mc_GenerateWitnessAutomaton(kProcess, "P", "F", "A"); }, taken + "witness automaton name!\n"},
      {[] { Mc_GenerateWitnessAutomaton(kComposition, "Lazy", "F", "B"); },
       "\nComposition Lazy is not composed.\n"},
      {[] { Mc_GenerateWitnessAutomaton(kComposition, "C", "F", "B"); },
       verdict + "build_2Var_automaton STARTED\nSyncProduct FINISHED\nNumer of states: 2 \n\n"},
      {[] { Mc_CheckACTL(kComposition, "C", "F", MC_AUTOMATON); },
       "EEX {a?} ==> TRUE\n\nWARNING: WCA generation on compositions is not implemented\n\n"},
  };
  // B is asked for by several calls that are refused and then by one that succeeds, which shows
  // that a refusal does not occupy the name.
  for (const auto& [call, output] : calls) EXPECT_EQ(outputOf(call), output);
  // The refused attempts to build another A must have left the first one as it was.
  EXPECT_EQ(acceptedBy("A"), Words{"a? "});
  EXPECT_TRUE(pa::processAt(Pa_FindProcess("A")).encoded);
}

}  // namespace
}  // namespace zel::test
