// The explicit automaton: a depth-first walk over pairs of a subformula and a state of the process. The walk
// has a stack of its own, because it goes as deep as the longest run.
#include "mcAutomata.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "mcLinear.h"

namespace zel::mc {
namespace {

// The blanks behind "@@" on a line of the trace; 0 when there is no trace.
using Indent = int;

std::string shortName(int process, int state) {
  const std::string_view name = pa::processAt(process).tableS[state].name;
  return std::string(name.substr(0, name.find('<')));
}

class Generator {
 public:
  Generator(const McDiagnosticType& dgn, int WCA) : evidence_(dgn), LTS_(dgn.proc), WCA_(WCA) {}

  // Says whether every subformula on the way has linear evidence.
  bool run(Goal root, Indent explain) {
    automaton().sort = pa::processAt(LTS_).sort;
    automaton().initial = newstate();
    if (explain) {
      std::printf("@@%*sWCAgenerator: created initial state %s\n", explain, "",
                  shortName(WCA_, automaton().initial).c_str());
    }
    bool ok = McWCAgen(root, {pa::processAt(LTS_).initial, automaton().initial, explain});
    while (ok && !stack_.empty()) ok = resume();
    traceFailure();
    return ok;
  }

 private:
  struct Place {
    int s;  // the state of the model
    int t;  // the state of the automaton
    Indent explain;
    // Whether t has moves, or is final, for a goal other than the one at hand. A run that came back to such a
    // state could go on with that other goal, so it is not recorded as a place to come back to.
    bool shared = false;
  };

  struct Frame {
    Place place;
    Continuations ways;
    std::size_t begun = 0;
  };

  bool McWCAgen(Goal goal, Place place) {
    if (!goal.item) {
      markFinal(place);
      return true;
    }
    if (place.explain) place.explain = traceStart(*goal.item, place);
    if (!place.shared) goal.item->R[place.s] = place.t;
    std::optional<Continuations> ways = evidence_.continuations(goal, place.s);
    if (!ways) return false;
    place.shared |= ways->size() > 1;
    stack_.push_back({place, std::move(*ways)});
    return true;
  }

  bool resume() {
    Frame& frame = stack_.back();
    if (frame.begun == frame.ways.size()) {
      stack_.pop_back();
      return true;
    }
    const Continuation way = frame.ways[frame.begun++];
    return way.rule ? McConbuild(way, frame.place) : McWCAgen(way.goal, frame.place);
  }

  bool McConbuild(const Continuation& way, Place from) {
    if (from.explain) traceChoice(way, from.explain);
    const int known = findR(way.goal.item, way.move.dest);
    const int tprime = known != pa::kNone ? known : newstate();
    if (from.explain && known == pa::kNone) {
      std::printf("created state %s, ", shortName(WCA_, tprime).c_str());
    }
    build({from.t, way.move.action, way.move.type, tprime}, from.explain);
    return known != pa::kNone || McWCAgen(way.goal, {way.move.dest, tprime, from.explain});
  }

  static int findR(const McDiagnosticItem* item, int s) {
    if (!item) return pa::kNone;
    const auto pair = item->R.find(s);
    return pair == item->R.end() ? pa::kNone : pair->second;
  }

  int newstate() const { return Pa_AddNextStateProcess(&automaton(), "wc"); }

  void build(const Pa_Transition& move, Indent explain) const {
    const int before = automaton().numTransitions;
    Pa_FOATransition(&automaton(), move.source, move.action, move.type, move.dest);
    if (!explain) return;
    const bool created = automaton().numTransitions != before;
    std::printf(created ? "created transition %s\n" : "transition %s exists\n", arrow(WCA_, move).c_str());
  }

  void markFinal(const Place& place) const {
    automaton().tableS[place.t].final = TRUE;
    if (!place.explain) return;
    std::printf("@@%*sgenerate: state %s marked as final\n", place.explain, "",
                shortName(WCA_, place.t).c_str());
  }

  // Gives the indent of the lines below.
  Indent traceStart(const McDiagnosticItem& item, const Place& place) const {
    const std::string s = shortName(LTS_, place.s);
    const std::string t = shortName(WCA_, place.t);
    const Indent deeper = place.explain + 2;
    std::printf("@@%*sgenerate: starting formula `%.*s' for (s=%s, t=%s)\n", place.explain, "",
                static_cast<int>(item.s.size()), item.s.data(), s.c_str(), t.c_str());
    std::printf("@@%*sgenerate: added pair (%s,%s) to R for the current formula\n", deeper, "", t.c_str(),
                s.c_str());
    return deeper;
  }

  // Leaves its last line open.
  void traceChoice(const Continuation& way, Indent explain) const {
    if (!way.repeated) {
      std::printf("@@%*s%s: chosen transition %s from %s\n", explain, "", way.rule->builder,
                  arrow(LTS_, way.move).c_str(), way.rule->delta);
    }
    std::printf("@@%*sconbuild: ", explain, "");
  }

  // A walk that has failed leaves its way on the stack.
  void traceFailure() {
    for (; !stack_.empty(); stack_.pop_back()) {
      const Frame& frame = stack_.back();
      const Rule* rule = frame.ways[frame.begun - 1].rule;
      if (!rule || !frame.place.explain) continue;
      std::printf("@@%*s%s: conbuild for part %s return FALSE\n", frame.place.explain, "", rule->builder,
                  rule->part);
    }
  }

  std::string arrow(int process, const Pa_Transition& move) const {
    return shortName(process, move.source) + '-' + pa::sortAt(automaton().sort).table[move.action].name +
           (move.type == pa::kInput ? "?->" : "!->") + shortName(process, move.dest);
  }

  Pa_Process& automaton() const { return pa::processAt(WCA_); }

  LinearEvidence evidence_;
  const int LTS_;
  const int WCA_;
  std::vector<Frame> stack_;
};

}  // namespace

int McWCAgenerator(const McDiagnosticType& dgn, const AutomatonName& WCAname, bool verdict, bool explain) {
  const int WCA = addAutomaton(WCAname, "WC", pa::Model::ofProcess(dgn.proc));
  if (WCA == kNoAutomaton) {
    std::printf("@@ ERROR: Problem with WCA name!");
    return kNoAutomaton;
  }
  if (explain) {
    const char* kind = verdict ? "witness" : "counterexample";
    std::printf("@@ Creating %s automaton\n@@ WCAgenerator: created empty %s automaton\n", kind, kind);
  }
  const bool ok = Generator(dgn, WCA).run({dgn.item, verdict}, explain ? 1 : 0);
  if (ok && pa::processAt(WCA).numTransitions > 0) return WCA;
  Pa_DeleteProcess(WCA);
  return ok ? kNoTransitions : kNoAutomaton;
}

}  // namespace zel::mc
