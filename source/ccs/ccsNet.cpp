/*
 * Copies the named processes onto the net's own sort, composes the copies in parallel, and then
 * minimizes the composition or turns it into a process, as keyword and prefix demand. The calls
 * must come in order: begin settles whether the item is skipped, setSort supplies the sort that
 * copying needs, addInstance collects the names of the copies, and finish composes them. A failed
 * copy is remembered and stops the composition, while an existing composition of the same name
 * makes the body ignored. After composing, finish looks the name up again, so success is judged by
 * what the tables hold.
 */
#include "ccsNet.h"

#include <zel/riveve.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <optional>

#include "paInt.h"
#include "text.h"

namespace zel::ccs {
namespace {

using namespace pa;

// A copy that takes longer is reported.
constexpr double kSlowCopySeconds = 0.1;

// Measures processor time. What announces the work is shown before it starts.
class Stopwatch {
 public:
  // The announcements end without a newline, so they could stay in the buffer during the work if
  // they weren't flushed.
  Stopwatch() { std::fflush(stdout); }
  double seconds() const { return static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC; }

 private:
  // Member initializers run before the constructor's body, so the time of the flush is counted as
  // well.
  std::clock_t start_ = std::clock();
};

// A net always becomes a process and a circuit a trace-minimal one, unless they are raw.
Prefix resultOf(Keyword keyword, Prefix prefix) {
  if (prefix == Prefix::raw) return prefix;
  // A composition keeps its prefix and is raw without one. The other keywords override theirs: a
  // net with trace gives full, a circuit with weak gives trace.
  if (keyword == Keyword::composition) return prefix == Prefix::none ? Prefix::raw : prefix;
  return keyword == Keyword::net ? Prefix::full : Prefix::trace;
}

const char* wordOf(Prefix prefix) {
  // The words must stand in the order of Prefix, whose value is the index.
  constexpr std::array kWords{"", "raw", "full", "trace", "weak", "strong"};
  return kWords[static_cast<std::size_t>(prefix)];
}

// The `type` of Riveve_Minimization.
std::optional<int> minimizationType(Prefix prefix) {
  switch (prefix) {
    case Prefix::strong: return 0;
    case Prefix::weak: return 1;
    case Prefix::trace: return 3;
    // None, raw and full ask for no minimization.
    default: return std::nullopt;
  }
}

// The `type` of Riveve_Compose. Interleaving is a partial synchronisation on no action.
int compositionType(Operator op, bool circuit) {
  switch (op) {
    case Operator::compose: return 0;
    case Operator::synchronous: return 1;
    case Operator::multiway: return circuit ? 6 : 3;
    default: return 2;
  }
}

template <class Record>
void requestMinimization(Record& record, Prefix prefix) {
  // All three flags are written, so an earlier request is replaced, and raw, full or none clears
  // them.
  record.trace = prefix == Prefix::trace;
  record.weak = prefix == Prefix::weak;
  record.strong = prefix == Prefix::strong;
}

std::string freeInstanceName(const char* process) {
  // Two instances of P in one net need separate copies. With P#1 and P#2 in use, the next is P#3.
  for (int number = 1;; ++number) {
    std::string name = formatted("%s#%d", process, number);
    if (Pa_FindProcess(name.c_str()) == kNone) return name;
  }
}

// The numbers of states, transitions and visible transitions.
std::string sizeOf(const Model& model) {
  const std::string states = model.isComposition() ? model.stateCountText(model.states())
                                                   : std::to_string(Pa_NumberStateProcess(&model.process()));
  // Visible transitions are those left when tau is taken out: 12 transitions with 5 of them tau
  // end in "12t, 7v".
  const Bdd_Edge visible = model.relation() & ~model.tau();
  return states + "s, " + model.transitionCountText(model.relation()) + "t, " +
         model.transitionCountText(visible) + "v";
}

void endStep(double seconds, bool succeeded) { std::printf(" [%.2fs]%s\n", seconds, succeeded ? " OK" : ""); }

}  // namespace

Net::Net(Keyword keyword, Prefix prefix, bool onTheFly)
    : result_(resultOf(keyword, prefix)), circuit_(keyword == Keyword::circuit), onTheFly_(onTheFly) {
  // A net with trace reports 'trace' as ignored, since its result is full. A missing prefix is not
  // reported.
  if (prefix != Prefix::none && prefix != result_) std::printf("('%s' ignored)\n", wordOf(prefix));
}

void Net::begin(const char* name) {
  if (circuit_) {
    std::printf("  Circuit %s\n    Multi-way composition ...", name);
  } else if (result_ == Prefix::raw) {
    std::printf("  Parallel composition %s ...", name);
  } else {
    std::printf("  Net %s\n    Composition ...", name);
  }
  name_ = name;
  // Decided here, before any copies exist, because addInstance and finish both depend on it.
  skipped_ = Pa_FindComposition(name) != kNone;
}

void Net::addInstance(Prefix prefix, const char* process, const Renaming& renaming) {
  if (skipped_) return;
  const std::string copy = freeInstanceName(process);
  // The copy is listed before it is made. If making it fails, the list names a process that isn't
  // there, which is why compose checks lacksInstance_ first.
  appendWord(instances_, copy);
  const int index = Pa_FindProcess(process) == kNone ? addEmptyProcess(process, copy)
                                                     : copyProcess(process, copy, renaming);
  if (index == kNone) {
    std::printf("\n    ERROR in CCS parser: unsupported format, probably problem with sort");
    // One failure is enough to prevent the composition; later instances are still copied, so their
    // errors show up too.
    lacksInstance_ = true;
  } else {
    requestMinimization(processAt(index), prefix);
  }
}

int Net::addEmptyProcess(const char* process, const std::string& copy) const {
  std::printf("\n    WARNING: Added empty process %s ...", process);
  const int index = Pa_AddNewProcess(copy.c_str());
  Pa_Process& empty = processAt(index);
  // The process gets an initial state, named after the missing process, and no transitions.
  empty.initial = Pa_FOAStateProcess(&empty, process);
  empty.sort = sort_;
  return index;
}

int Net::copyProcess(const char* process, const std::string& copy, const Renaming& renaming) const {
  const Stopwatch watch;
  const int index =
      Pa_CopyProcess(process, copy.c_str(), sortAt(sort_).name, renaming.oldNames(), renaming.newNames());
  if (const double seconds = watch.seconds(); seconds > kSlowCopySeconds) {
    std::printf(" [COPY %s -> %s / %.2fs]", process, copy.c_str(), seconds);
  }
  return index;
}

void Net::finish(Operator op, const std::string& actions) const {
  if (skipped_) {
    // This is refused, with the notice that every name in use gets.
    Pa_AddNewComposition(name_.c_str(), kNone, kNone, kNone);
    // Ends the line that begin left open.
    std::putchar('\n');
  } else {
    compose(op, actions);
  }
  // A skipped net finds the older composition here, so its prefix is applied to that one.
  const int index = Pa_FindComposition(name_.c_str());
  if (index == kNone) return;
  requestMinimization(compositionAt(index), result_);
  // Without a transition relation there is nothing to measure or minimize. Such a composition is
  // kept when working on the fly and removed otherwise.
  if (isNull(compositionAt(index).transitionBDD)) {
    if (!onTheFly_) Pa_RemoveComposition(index);
    return;
  }
  std::printf("    (COMPOSITION: %s)\n", sizeOf(Model::ofComposition(index)).c_str());
  if (onTheFly_) return;
  // Trace, weak and strong are minimized, full becomes a process, and raw stays as it is.
  if (const std::optional<int> type = minimizationType(result_)) minimize(*type);
  if (result_ == Prefix::full) makeProcess();
}

// A failed copy has no moves. Composing with it would give verdicts on another system than the file
// describes.
void Net::compose(Operator op, const std::string& actions) const {
  const Stopwatch watch;
  // With a copy missing nothing is composed, so the lookup below fails and the step ends without
  // OK.
  if (!lacksInstance_) {
    Pa_EncodeMultiProcesses(instances_.c_str(), sortAt(sort_).name);
    Riveve_Compose(name_.c_str(), compositionType(op, circuit_), instances_.c_str(), actions.c_str(),
                   onTheFly_);
  }
  endStep(watch.seconds(), Pa_FindComposition(name_.c_str()) != kNone);
}

void Net::minimize(int type) const {
  std::printf("\n    Minimization ...");
  std::fflush(stdout);
  const int quotient = Riveve_Minimization(type, static_cast<int>(ModelKind::composition), name_.c_str());
  if (quotient == kNone) return;
  // A process that already bears the net's name stays, as when a net becomes a process; the quotient then
  // keeps the name that the minimization gave it.
  if (Pa_FindProcess(name_.c_str()) == kNone) {
    // The quotient takes over the net's name, so later items can refer to it as a process.
    Pa_RenameProcess(processAt(quotient).name, name_.c_str());
  } else {
    reportNameTaken();
  }
  std::printf("(MINIMAL: %s)", sizeOf(Model::ofProcess(quotient)).c_str());
}

void Net::makeProcess() const {
  std::printf("    Creating process %s ...", name_.c_str());
  const Stopwatch watch;
  const int process = Pa_Composition2Process(name_.c_str(), FALSE);
  endStep(watch.seconds(), process != kNone);
  // Comes after endStep, so the cleaning isn't part of the time shown.
  Bdd_Clean();
  if (process != kNone) std::printf("    (PROCESS: %s)\n", sizeOf(Model::ofProcess(process)).c_str());
}

}  // namespace zel::ccs
