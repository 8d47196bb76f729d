// Minimizing components before they are composed.
#include <zel/riveve.h>

#include <cstdio>
#include <string>

#include "paModel.h"
#include "riveveComponents.h"

namespace zel::riveve {
namespace {

using namespace pa;

struct Request {
  Zel_Boolean Pa_Process::*flag;
  int minimizationType;
};

// Each one runs on the original process, and the last one asked for decides.
constexpr Request kRequests[] = {{&Pa_Process::strong, 0}, {&Pa_Process::weak, 1}, {&Pa_Process::trace, 3}};

bool isFlagged(const Pa_Process& p) { return p.strong || p.weak || p.trace; }

// The name without the number of the instance.
std::string shortname(const std::string& name) { return name.substr(0, name.find('#')); }

int quotientOf(int process) {
  // Each round finds the original by this copy of its name, also after earlier rounds have added
  // processes.
  const std::string name = processAt(process).name;
  int quotient = kNone;
  // With strong and trace both set, types 0 and 3 run in turn and the result of type 3 is
  // returned, even if it is kNone.
  for (const auto& [flag, type] : kRequests) {
    if (processAt(process).*flag) {
      quotient = Riveve_Minimization(type, static_cast<int>(ModelKind::process), name.c_str());
    }
  }
  return quotient;
}

void printSize(int process, const char* ending) {
  Pa_Process* p = &processAt(process);
  // Leaves out the TAU moves, so the line shows the states, all moves and then the visible moves.
  const Bdd_Edge visible = p->d & ~sortAt(p->sort).table[kTau].p;
  std::printf("(%ds, %llut, %lluv) %s", Pa_NumberStateProcess(p), Pa_DecodeProcessTR(p, p->d, FALSE),
              Pa_DecodeProcessTR(p, visible, FALSE), ending);
}

bool minimize(const Pa_Composition& c, int& component) {
  std::printf("      minimization of process %s ... ", shortname(processAt(component).name).c_str());
  if (const int quotient = quotientOf(component); quotient != kNone) {
    printSize(component, "-> ");
    // This reference points into the component table of the composition, so the size of the
    // original has to be printed before the switch.
    component = quotient;
    // The components are composed over the sort of c, so a quotient on another sort ends the work.
    if (const int sort = processAt(quotient).sort; sort != c.sort) {
      std::printf("COMPOSITION ERROR: Minimized process has wrong sort (%s != %s)!\n", sortAt(sort).name,
                  sortAt(c.sort).name);
      return false;
    }
    printSize(quotient, "");
  }
  std::puts("OK");
  return true;
}

}  // namespace

// Puts quotients in place of the flagged components, and stops with false at the first one whose
// sort does not fit.
bool minimizeFlagged(Pa_Composition& c) {
  bool announced = false;
  for (int& component : componentTable(c)) {
    if (!isFlagged(processAt(component))) continue;
    // Only the first flagged component breaks the line; the flag later tells whether the
    // interrupted progress text must be printed again.
    if (!std::exchange(announced, true)) std::putchar('\n');
    if (!minimize(c, component)) return false;
  }
  if (announced) std::printf("      calculating composition ... ");
  return true;
}

}  // namespace zel::riveve
