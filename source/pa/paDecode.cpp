// Counting and printing sets of actions, states, transitions and pairs of states.
#include <limits>

#include "paInt.h"
#include "paPaths.h"

namespace zel::pa {
namespace {

template <class Count>
Count saturated(double count) {
  constexpr Count kLargest = std::numeric_limits<Count>::max();
  // Converting a double that is too large for the integer type is undefined, so it is capped
  // first. The test is >= because the largest 64-bit value rounds up to 2^64 as a double, and >
  // would let exactly that number through. A count of 5e9 becomes 4294967295 as a 32-bit unsigned.
  return count >= static_cast<double>(kLargest) ? kLargest : static_cast<Count>(count);
}

// Each says whether it refuses, and prints why.
bool refuseNullSet(const char* operation, Bdd_Edge f) {
  if (isNull(f)) std::printf("%s got bdd_termNull\n", operation);
  return isNull(f);
}

bool refuseUnencoded(const Pa_Sort& sort) {
  if (!sort.encoded) std::printf("Sort %s is not encoded.\n", sort.name);
  return !sort.encoded;
}

bool refuseUnencoded(const Pa_Process& p) {
  if (!p.encoded) std::printf("Process %s is not encoded.\n", p.name);
  return !p.encoded;
}

Range soundRange(const Paths& paths, unsigned path, std::size_t index) {
  const Column& column = paths.columns()[index];
  const Range range = paths.range(path, index);
  // A range that the column does not admit ends in fatal, so callers can use the result without
  // further tests. Both writing and counting pass through here.
  if (column.admits(range)) return range;
  fatal(column.process ? stderr : stdout, "%s ERROR!\nname = %s, min = %d, max = %d\n",
        column.process ? "DecodeState" : "DecodeAction",
        column.process ? column.process->name : column.sort->name, static_cast<int>(range.min),
        static_cast<int>(range.max));
}

void appendActions(std::string& text, const Column& column, Range range) {
  range.forEachCode([&](unsigned code) {
    // The lowest bit of a code is the direction and the rest is the action: 5 is table entry 2
    // with "!", 4 is the same entry with "?". Code 0 is TAU and gets no mark.
    const char mark = code % 2 == kOutput ? '!' : '?';
    // Each code but the largest brings a comma, so n codes get n - 1 separators.
    if (code != range.max) text += ',';
    if (!column.names(code)) {
      text.append(2, mark);
    } else {
      text += column.sort->table[code / 2].name;
      if (code != 0) text += mark;
    }
  });
}

enum class Names { own, full };

void appendStates(std::string& text, const Column& column, Range range, Names names) {
  range.forEachCode([&](unsigned code) {
    if (!column.names(code)) {
      text += "??";
      return;
    }
    // The outer brackets come from the layout's "(%)", so only the inner ones are added here: a
    // range of two states x and y prints as two bracketed names side by side.
    if (code != range.max) text += ")(";
    const std::string_view name = column.process->tableS[code].name;
    text += names == Names::full ? name : ownName(name);
  });
}

// How a path is written: each "%" of the pattern stands for the codes of the next column.
struct Layout {
  std::string pattern;
  Names names = Names::full;
};

std::string pathText(const Paths& paths, unsigned path, const Layout& layout) {
  std::string text;
  std::size_t next = 0;
  // The pattern must not hold more "%" than there are columns, because each one moves on to the
  // next column without a test. A transition of a single process, "(%) --- % ---> (%)", uses
  // three: source, label and target.
  for (const char symbol : layout.pattern) {
    if (symbol != '%') {
      text += symbol;
      continue;
    }
    const Column& column = paths.columns()[next];
    const Range range = soundRange(paths, path, next++);
    if (column.process) {
      appendStates(text, column, range, layout.names);
    } else {
      appendActions(text, column, range);
    }
  }
  return text;
}

// The number of tuples on all paths.
double enumerate(const Paths& paths, const Layout& layout, bool write) {
  double total = 0;
  for (unsigned path = 0; path < paths.size(); ++path) {
    if (write) std::fputs(pathText(paths, path, layout).c_str(), stdout);
    // A path stands for every combination of the codes in its ranges, so the sizes multiply, and
    // the paths add up because they share no tuple. Ranges of 2, 1 and 3 codes give 6 tuples, and
    // a second path with one tuple makes 7. A set without paths prints nothing and counts 0.
    double tuples = 1;
    for (std::size_t column = 0; column < paths.columns().size(); ++column) {
      tuples *= soundRange(paths, path, column).size();
    }
    total += tuples;
  }
  return total;
}

// In a pair every component is followed by a comma, the last one too.
std::string componentsPattern(const Pa_Composition& c) {
  std::string pattern;
  for (int position = 0; position < c.numProcesses; ++position) pattern += "(%),";
  return pattern;
}

std::string composedStatePattern(const Pa_Composition& c) {
  std::string pattern = componentsPattern(c);
  // Two components give "(%),(%)," and so "((%),(%))" here. The test is needed because pop_back on
  // an empty string is undefined.
  if (!pattern.empty()) pattern.pop_back();
  return "(" + pattern + ")";
}

std::string transitionPattern(const std::string& state) { return state + " --- % ---> " + state + "\n"; }

void printActionCode(const Pa_Sort& sort, int action, int type, const char* mark) {
  const Paths paths = Paths::ofActions(sort, directedAction(sort, action, type));
  // One action in one direction should have exactly one code, so the first path must give equal
  // bounds. If the formula has no path, the full range of codes stands in, which makes the test
  // below report the error.
  const Range range = paths.size() > 0 ? paths.range(0, 0) : Range{0, sort.maxWeight - 1};
  if (range.min != range.max) {
    std::printf("ERROR (Pa_DecodeSort): Internal error (i = %d, rmin == %u, rmax == %u)!\n", action,
                range.min, range.max);
  }
  std::printf("%u %s%s\n", range.min, sort.table[action].name, mark);
}

void printActionCodes(const Pa_Sort& sort) {
  // TAU has a single code, whereas every other action has one for each direction.
  printActionCode(sort, kTau, kInput, "");
  for (int action = kTau + 1; action < sort.numActions; ++action) {
    printActionCode(sort, action, kInput, "?");
    printActionCode(sort, action, kOutput, "!");
  }
}

void reportTransitionCount(unsigned long long count) {
  std::printf("Number of transitions = %llu.\n", count);
}

}  // namespace
}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

unsigned int Pa_DecodeSortActions(const Pa_Sort* s, Bdd_Edge F, Zel_Boolean write) {
  if (refuseNullSet(__func__, F) || refuseUnencoded(*s)) return 0;
  return saturated<unsigned>(
      guarded(__func__, [&] { return enumerate(Paths::ofActions(*s, F), {"%"}, write); }));
}

Zel_String Pa_DecodeSortActions1(const Pa_Sort* s, Bdd_Edge F, Zel_Boolean write) {
  // The empty result is also made by copyText, so a caller can treat what it gets in the same way
  // whether or not the set was refused.
  if (refuseNullSet(__func__, F) || refuseUnencoded(*s)) return copyText("");
  return guarded(__func__, [&] {
    const Paths paths = Paths::ofActions(*s, F);
    std::string text;
    // The text is always built and returned in full; write only decides whether it is printed as
    // well.
    for (unsigned path = 0; path < paths.size(); ++path) text += pathText(paths, path, {"%"});
    if (write) std::fputs(text.c_str(), stdout);
    return copyText(text);
  });
}

void Pa_DecodeSort(const char* name) {
  const int sort = Pa_FindSort(name);
  if (sort == kNone) {
    std::puts("ERROR (Pa_DecodeSort): Sort does not exists.");
  } else if (!sortAt(sort).encoded) {
    std::puts("ERROR (Pa_DecodeSort): Sort is not encoded.");
  } else {
    guarded(__func__, [&] { printActionCodes(sortAt(sort)); });
  }
}

unsigned int Pa_DecodeProcessStates(const Pa_Process* p, Bdd_Edge F, Zel_Boolean write) {
  if (refuseNullSet(__func__, F) || (write && refuseUnencoded(*p))) return 0;
  return saturated<unsigned>(guarded(__func__, [&] {
    // Counting needs only the number of state variables, not the names, which is why an unencoded
    // process is refused only for writing. With 3 variables, a set that fixes one bit counts 4.
    return write ? enumerate(Paths::ofStates(*p, F), {"(%)", Names::own}, true)
                 : Bdd_CountMinterm(F, p->numVar);
  }));
}

unsigned int Pa_DecodeCompStates(const Pa_Composition* c, Bdd_Edge F, Zel_Boolean write) {
  if (refuseNullSet(__func__, F) || !hasComponents(*c)) return 0;
  return saturated<unsigned>(guarded(__func__, [&] {
    if (!write) return Bdd_CountMinterm(F, stateBitCount(*c));
    return enumerate(Paths::ofStates(*c, F), {composedStatePattern(*c)}, true);
  }));
}

unsigned long long Pa_DecodeProcessTR(const Pa_Process* p, Bdd_Edge F, Zel_Boolean write) {
  if (refuseNullSet(__func__, F) || (write && refuseUnencoded(*p)) || !isSort(p->sort)) return 0;
  return saturated<unsigned long long>(guarded(__func__, [&] {
    // A transition has the label's bits once and the state's bits twice, for source and target. A
    // sort of 3 bits and a process of 2 give 7 variables. One too many would double the count.
    if (!write) return Bdd_CountMinterm(F, sortAt(p->sort).numVar + 2 * p->numVar);
    return enumerate(Paths::ofTransitions(*p, F), {transitionPattern("(%)"), Names::own}, true);
  }));
}

unsigned long long Pa_DecodeCompTR(const Pa_Composition* c, Bdd_Edge F, Zel_Boolean write) {
  if (refuseNullSet(__func__, F) || !hasComponents(*c) || !isSort(c->sort)) return 0;
  return saturated<unsigned long long>(guarded(__func__, [&] {
    if (!write) return Bdd_CountMinterm(F, sortAt(c->sort).numVar + 2 * stateBitCount(*c));
    // The same state pattern is used on both sides, so the columns run through all source
    // components, then the label, then all target components.
    return enumerate(Paths::ofTransitions(*c, F), {transitionPattern(composedStatePattern(*c))}, true);
  }));
}

void Pa_DecodeProcess(const char* name, Zel_Boolean write) {
  const int index = Pa_FindProcess(name);
  if (index == kNone || refuseUnencoded(processAt(index))) return;
  const Pa_Process& p = processAt(index);
  std::printf("\nPROCESS %s\n", p.name);
  if (isSort(p.sort)) std::printf("SORT %s\n", sortAt(p.sort).name);
  const std::string_view initial = ownName(stateName(p, p.initial));
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::printf("Initial state: %.*s\n", static_cast<int>(initial.size()), initial.data());
  if (!isSort(p.sort)) return;
  if (write) std::puts("Transitions:");
  const unsigned long long count = Pa_DecodeProcessTR(&p, p.d, write);
  if (!write) reportTransitionCount(count);
}

void Pa_DecodeComposition(const char* name, Zel_Boolean write) {
  const int index = Pa_FindComposition(name);
  if (index == kNone) return;
  const Pa_Composition& c = compositionAt(index);
  // A missing relation is let through, because Pa_DecodeCompTR reports it. A relation without a
  // valid sort cannot be decoded and ends the call without a message.
  if (!isNull(c.transitionBDD) && !isSort(c.sort)) return;
  const unsigned long long count = Pa_DecodeCompTR(&c, c.transitionBDD, write);
  if (!write) reportTransitionCount(count);
}

unsigned int Pa_DecodeProcProcPair(const Pa_Process* p1, const Pa_Process* p2, Bdd_Edge F,
                                   Zel_Boolean write) {
  // Unlike the other counts, a null set gives the largest unsigned value here, so it differs from
  // the 0 of an empty set. A count too large for the type is capped to the same value.
  if (refuseNullSet(__func__, F)) return std::numeric_limits<unsigned>::max();
  if (!p1->encoded || !p2->encoded) {
    std::puts("Processes are not encoded.");
    return 0;
  }
  return saturated<unsigned>(
      guarded(__func__, [&] { return enumerate(Paths::ofPairs(*p1, *p2, F), {"<(%),(%)>\n"}, write); }));
}

unsigned int Pa_DecodeCompProcPair(const Pa_Composition* c, const Pa_Process* p, Bdd_Edge F,
                                   Zel_Boolean write) {
  if (refuseNullSet(__func__, F) || !hasComponents(*c)) return 0;
  if (!p->encoded) {
    std::puts("Process is not encoded.");
    return 0;
  }
  return saturated<unsigned>(guarded(__func__, [&] {
    // For two components the pattern is "<<(%),(%),>,(%)>": the columns of the composition come
    // first and that of the process last.
    return enumerate(Paths::ofPairs(*c, *p, F), {"<<" + componentsPattern(*c) + ">,(%)>\n"}, write);
  }));
}

unsigned int Pa_DecodeCompCompPair(const Pa_Composition* c1, const Pa_Composition* c2, Bdd_Edge F,
                                   Zel_Boolean write) {
  if (refuseNullSet(__func__, F) || !hasComponents(*c1) || !hasComponents(*c2)) return 0;
  return saturated<unsigned>(guarded(__func__, [&] {
    // The patterns stand in the order in which Paths::ofPairs is given the compositions, so each
    // "%" meets the column of its own component.
    const Layout layout{"<<" + componentsPattern(*c1) + ">,<" + componentsPattern(*c2) + ">>\n"};
    return enumerate(Paths::ofPairs(*c1, *c2, F), layout, write);
  }));
}
