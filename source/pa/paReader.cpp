/*
 * Turns a text of sorts and processes into records of the global tables. Pa_ParseSortProcess opens
 * the file and runs the parser with a scanner and one Reader, whose methods carry out the
 * definitions. The Reader remembers the current sort, process and source state, so each begin call
 * has to precede the calls that fill in its definition. While no process is current, the calls
 * that would change one do nothing.
 */
#include "paReader.h"

#include <cstdio>
#include <string>

#include "fatal.h"
#include "file.h"
#include "paScanner.h"
#include "text.h"

namespace zel::pa {

void Reader::reportError(const char* message) const { std::printf("    ERROR: %s\n", message); }

void Reader::endDefinition() const { std::puts("OK"); }

void Reader::beginSort(const char* name) {
  std::printf("  Sort %s ... ", name);
  // For a taken name this is the existing sort, so the actions that follow are looked up in it or
  // added to it.
  sort_ = Pa_AddNewSort(name);
}

void Reader::addAction(const char* name) const { Pa_FOASortAction(&sortAt(sort_), name); }

void Reader::beginProcess(const char* name) {
  std::printf("  Process %s ... ", name);
  process_ = Pa_AddNewProcess(name);
}

void Reader::setSort(const char* name) const {
  Pa_Process* p = process();
  if (!p) return;
  // An unknown sort leaves the field as it was. While that is kNone, addTransition skips the
  // equations.
  if (const int sort = Pa_FindSort(name); isSort(sort)) {
    p->sort = sort;
  } else {
    reportError(formatted("Unknown sort '%s'", name).c_str());
  }
}

void Reader::deprecateActions() const {
  std::printf("\n  Option ACTIONS is depreciated. Please, remove it! ");
}

void Reader::setInitial(const char* name) const {
  // Adds the state if needed, so the initial state may be named before its equation.
  if (Pa_Process* p = process()) p->initial = Pa_FOAStateProcess(p, name);
}

void Reader::markFinal(const char* name) const {
  Pa_Process* p = process();
  if (!p) return;
  const int state = Pa_FOAStateProcess(p, name);
  p->tableS[state].final = TRUE;
}

bool Reader::addTransition(const char* label, const char* target) const {
  Pa_Process* p = process();
  // Skipping is no error here, hence true.
  if (!p || p->sort == kNone) return true;
  std::string name = label;
  // Label send! gives an output on send, while send? and plain send both give an input.
  const int type = name.ends_with('!') ? kOutput : kInput;
  if (name.ends_with('!') || name.ends_with('?')) name.pop_back();
  const int action = Pa_FindSortAction(&sortAt(p->sort), name.c_str());
  if (action == kNone) {
    reportError(formatted("Unknown action '%s'", label).c_str());
    return false;
  }
  const int source = Pa_FOAStateProcess(p, source_);
  // Target @Q becomes the gate Q, without the sign; any other target is a state.
  const int dest = target[0] == '@' ? Pa_FOAGateProcess(p, target + 1) : Pa_FOAStateProcess(p, target);
  Pa_FOATransition(p, source, action, type, dest);
  return true;
}

}  // namespace zel::pa

using namespace zel;

int Pa_ParseSortProcess(const char* fileName) {
  const File file = openInput(fileName);
  if (!file) {
    std::printf("ERROR: Cannot open file %s.\n", view(fileName).data());
    return 0;
  }
  guarded(__func__, [&] {
    pa::Reader reader;
    // Declared after the reader it points to, so it is destroyed first.
    const Scanner<palex_init_extra, palex_destroy> scanner(&reader);
    paset_in(file.get(), scanner.handle());
    paparse(scanner.handle(), reader);
  });
  return 0;
}
