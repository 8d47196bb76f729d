// Listings of the tables, and a process as equations in the CCS and FSP styles.
#include <cctype>

#include "paInt.h"

namespace zel::pa {
namespace {

// Above this number, a listing is cut short, the names of final states are left out, and the CCS
// writer prints no equations at the detailed levels.
constexpr int kTransitionLimit = 1000;

// How much a listing tells. Levels outside 0 to 3 fall between the cases as these tests have them.
struct Level {
  // The number itself counts, not a digit: the character '1' is 49 in ASCII, which shows counts,
  // names and transitions but is not level 3. Being signed, it treats negative levels alike
  // whether or not plain char is signed.
  signed char value;

  // Level 0 gives counts alone, 1 names and transitions without counts, 2 both with more detail,
  // and 3 also the full state names.
  bool showsCounts() const { return value != 1; }
  bool showsNames() const { return value >= 1; }
  bool showsTransitions() const { return value != 0; }
  bool isDetailed() const { return value >= 2; }
  bool showsEverything() const { return value == 3; }
};

Level levelOf(char type) { return {static_cast<signed char>(type)}; }

// Drops the process and the instance: "s1<P#2>" becomes "s1", and "P#2" becomes "P".
std::string shortName(std::string_view name) { return std::string(cutAt(name, "<#")); }

std::string shortStateName(const Pa_Process& p, int state) { return shortName(stateName(p, state)); }

// The process must have a sort.
std::string actionName(const Pa_Process& p, const Pa_Transition& t) {
  const Pa_Sort& sort = sortAt(p.sort);
  // An action index outside the sort gives an empty name instead of a read past the table.
  return hasAction(sort, t.action) ? sort.table[t.action].name : "";
}

// TAU has no direction and stands bare; an action "a" becomes "a?" as input and "a!" otherwise.
std::string label(const Pa_Process& p, const Pa_Transition& t) {
  if (t.action == kTau) return actionName(p, t);
  return actionName(p, t) + (t.type == kInput ? '?' : '!');
}

template <class Record, class Describe>
void listTable(const char* title, std::span<Record> table, Describe describe) {
  std::puts(title);
  int number = 0;
  for (const Record& record : table) std::printf("%4d. %s\n", ++number, describe(record).c_str());
  std::puts("");
}

template <class Record>
void listEncodable(const char* title, const char* kind, std::span<Record> table) {
  listTable(title, table, [&](const Record& record) {
    return formatted("%s  %s %s", kind, record.name, record.encoded ? "(encoded)" : "(not encoded)");
  });
}

void listActions(const Pa_Sort& sort) {
  // The formatted title is a temporary, which lives until listTable returns, so passing its
  // characters is sound.
  listTable(formatted("Number of actions: %d", sort.numActions).c_str(), actionTable(sort),
            [](const Pa_Action& action) { return formatted("action  %s", action.name); });
}

void listSortOf(const Pa_Process& p, Level level) {
  // A sort that was deleted counts as none, so its record is not read.
  if (!isSort(p.sort) || !level.showsNames()) return;
  const Pa_Sort& sort = sortAt(p.sort);
  std::printf("SORT %s\nNumber of actions: %d\nNumber of action variables: %d\n", sort.name, sort.numActions,
              sort.numVar);
  if (level.isDetailed()) Pa_WriteSort(sort.name);
}

void summarizeStates(const Pa_Process& p, Level level) {
  if (level.showsNames()) std::printf("INITIAL STATE %s\n", shortStateName(p, p.initial).c_str());
  if (level.showsCounts()) std::printf("Number of states: %d\n", Pa_NumberStateProcess(&p));
  int finals = 0;
  std::string names;
  for (const Pa_State& state : stateTable(p)) {
    if (!state.final) continue;
    ++finals;
    names += " " + shortName(state.name);
  }
  if (finals == 0) return;
  if (level.showsCounts()) std::printf("Number of final states: %d\n", finals);
  // The count of final states is printed at any size, but their names only up to the limit on
  // transitions.
  if (level.showsNames() && p.numTransitions <= kTransitionLimit) {
    std::printf("FINAL STATES %s\n", names.c_str());
  }
}

void listEveryState(const Pa_Process& p, Level level) {
  // The process keeps only the name of the composition, so it is looked up here; kNone means that
  // there is no name or that no such composition is found.
  const int origin = p.compname ? Pa_FindComposition(p.compname) : kNone;
  int listed = 0;
  for (const Pa_State& state : stateTable(p)) {
    // An empty name marks a deleted state. It gets no number, and the difference at the end
    // reveals it: 5 rows with 2 empty names list 3 states and warn of 2.
    if (!*state.name) continue;
    std::printf("%4d. %s: %s\n", ++listed, isGate(state.name) ? "gate" : "state", state.name);
    // The composed code can be decoded only through the composition it belongs to, so without that
    // only the name is shown.
    if (origin == kNone || isNull(state.bddComp)) continue;
    std::printf("   ");
    Pa_DecodeCompStates(&compositionAt(origin), state.bddComp, TRUE);
    std::puts("");
  }
  summarizeStates(p, level);
  if (listed < p.numStates) std::printf("WARNING: There are %d deleted states.\n", p.numStates - listed);
  if (origin != kNone) std::printf("WARNING: The states are composed as in composition %s.\n", p.compname);
}

void listStates(const Pa_Process& p, Level level) {
  if (!p.tableS) {
    std::puts("WARNING: State table is empty.");
  } else if (level.showsEverything()) {
    listEveryState(p, level);
  } else {
    summarizeStates(p, level);
  }
}

void listTransitions(const Pa_Process& p, Level level) {
  if (level.showsCounts()) {
    std::printf("Number of transitions: %d\nNumber of state variables: %d\n", p.numTransitions, p.numVar);
  }
  // The sort is required because label() reads the action names from it without a check.
  if (!level.showsTransitions() || transitionTable(p).empty() || !isSort(p.sort)) return;
  if (p.numTransitions > kTransitionLimit) {
    std::printf("To many transitions (only %d transitions will be printed)!\n", kTransitionLimit);
  }
  std::puts("TRANSITIONS");
  const auto name = [&](int state) {
    // Only level 3 keeps the "<process>" part, which tells apart states that share a short name.
    return level.showsEverything() ? stateName(p, state) : shortStateName(p, state);
  };
  // The minimum is needed because first() must not be asked for more elements than the span has.
  for (const Pa_Transition& t : transitionTable(p).first(std::min(p.numTransitions, kTransitionLimit))) {
    std::printf("%s = %s . %s\n", name(t.source).c_str(), label(p, t).c_str(), name(t.dest).c_str());
  }
}

// One text for each state that has moves, in the order of the state table.
template <class Head, class Summand>
std::vector<std::string> equations(const Pa_Process& p, Head head, const char* choice, Summand summand) {
  if (!isSort(p.sort)) return {};
  // One slot for each state lets the transitions come in any order and still be gathered by
  // source.
  std::vector<std::string> texts(stateTable(p).size());
  for (const Pa_Transition& t : transitionTable(p)) {
    if (!hasState(p, t.source)) continue;
    std::string& text = texts[t.source];
    // An empty text means that this is the state's first move, so the head must never be empty.
    // Two moves of s0 give "s0 = a? . s1 + b! . s0" in CCS.
    text += (text.empty() ? head(t.source) : choice) + summand(t);
  }
  // States without moves leave their slots empty; removing them keeps the order of the others.
  std::erase(texts, "");
  return texts;
}

void writeCcs(Pa_Process& p, Level level) {
  // This comes first, since it may change the process, and the summary, the count and the
  // equations should all describe the same transitions.
  Pa_ExpandGates(&p);
  summarizeStates(p, level);
  if (level.showsCounts()) std::printf("Number of transitions: %d\n", p.numTransitions);
  if (!level.showsTransitions()) return;
  // The limit applies from level 2 up; level 1 prints every equation, however many there are.
  if (level.isDetailed() && p.numTransitions > kTransitionLimit) {
    std::printf("Transitions will not be printed (limit = %d transitions)!\n", kTransitionLimit);
    return;
  }
  const auto head = [&](int state) { return shortStateName(p, state) + " = "; };
  const auto summand = [&](const Pa_Transition& t) {
    return label(p, t) + " . " + shortStateName(p, t.dest);
  };
  for (const std::string& equation : equations(p, head, " + ", summand)) std::puts(equation.c_str());
}

std::string capitalized(std::string text) {
  // The cast is needed because toupper is undefined for negative values, which a plain char can
  // have.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void writeFsp(const Pa_Process& p) {
  const std::string process = shortName(p.name);
  const auto local = [&](int state) {
    // The initial state carries the process name in front: in process "P" with initial state "s0",
    // it becomes "PS0", while "s1" becomes "S1". Heads and targets both go through here, so they
    // agree.
    return (state == p.initial ? process : "") + capitalized(shortStateName(p, state));
  };
  const auto head = [&](int state) { return local(state) + " = ("; };
  const auto summand = [&](const Pa_Transition& t) {
    // The direction is not written: input and output on "a" both appear as "a".
    return (t.action == kTau ? "tAU" : lowerCase(actionName(p, t))) + " -> " + local(t.dest);
  };
  const std::vector<std::string> texts = equations(p, head, " | ", summand);
  for (const std::string& text : texts) {
    // Comparing addresses finds the last equation even if another has the same text; it ends with
    // a full stop, the others with a comma.
    std::printf("%s)%s\n", text.c_str(), &text == &texts.back() ? "." : ",");
  }
  // Closes with a composite that starts at the initial state and hides tAU, such as "||P =
  // PS0\{tAU}." Without equations there is nothing to refer to, so it is left out.
  if (!texts.empty()) std::printf("||%s = %s\\{tAU}.\n", process.c_str(), local(p.initial).c_str());
}

// Runs a writer on the process, if there is one.
template <class Write>
void writeProcess(const char* operation, int index, Write write) {
  if (index == kNone) {
    std::puts("Process does not exist!");
  } else {
    guarded(operation, [&] { write(processAt(index)); });
  }
}

}  // namespace
}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

void Pa_WriteKnownSorts() {
  guarded(__func__, [] { listEncodable("The list of sorts:", "sort", entries(pa_sortTable, pa_sorts)); });
}

void Pa_WriteKnownProcesses() {
  guarded(__func__,
          [] { listEncodable("The list of processes:", "proces", entries(pa_processTable, pa_processes)); });
}

void Pa_WriteKnownCompositions() {
  guarded(__func__, [] {
    listTable("The list of compositions:", entries(pa_compositionTable, pa_compositions),
              [](const Pa_Composition& c) { return formatted("composition  %s", c.name); });
  });
}

void Pa_WriteSort(const char* name) {
  std::printf("Sort: %s\n", view(name).data());
  if (const int sort = Pa_FindSort(name); sort == kNone) {
    std::puts("Sort does not exist!");
  } else {
    guarded(__func__, [&] { listActions(sortAt(sort)); });
  }
  std::puts("");
}

void Pa_WriteProcess(const char* name, char type) {
  const int index = Pa_FindProcess(name);
  // The index is printed before the check, so an unknown process shows as -1.
  std::printf("PROCESS %s (%d)\n", view(name).data(), index);
  writeProcess(__func__, index, [&](const Pa_Process& p) {
    listSortOf(p, levelOf(type));
    listStates(p, levelOf(type));
    listTransitions(p, levelOf(type));
  });
}

void Pa_WriteProcessCCS(const char* name, char type) {
  std::printf("PROCESS %s\n", view(name).data());
  // The process is passed as mutable because the CCS writer expands its gates in place.
  writeProcess(__func__, Pa_FindProcess(name), [&](Pa_Process& p) { writeCcs(p, levelOf(type)); });
}

// The level is accepted but has no effect on this format.
void Pa_WriteProcessFSP(const char* name, char) { writeProcess(__func__, Pa_FindProcess(name), writeFsp); }
