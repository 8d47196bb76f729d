/*
 * Gives the tests their common ground: look-ups by name that return table rows, a way to run a
 * text through the reader, and compositions built by hand. The reader takes a path, so read writes
 * the text to a scratch file, expects status 0 even for faulty text, and returns what was printed.
 * The look-ups give references into the library's own tables.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bddRelation.h"
#include "capture.h"
#include "library.h"
#include "lts.h"
#include "text.h"

namespace zel::test {

using pa::Model;

inline Pa_Process& processNamed(const char* name) { return pa::processAt(Pa_FindProcess(name)); }
inline Pa_Sort& sortNamed(const char* name) { return pa::sortAt(Pa_FindSort(name)); }
inline Model modelOf(const char* process) { return Model::ofProcess(Pa_FindProcess(process)); }

// Reads a process description and gives what the reader printed.
inline std::string read(std::string_view description) {
  const ScratchFile file(description);
  return outputOf([&] { EXPECT_EQ(Pa_ParseSortProcess(file.path()), 0); });
}

inline std::vector<std::string> stateNames(const char* process) {
  std::vector<std::string> names;
  for (const Pa_State& state : pa::stateTable(processNamed(process))) names.emplace_back(state.name);
  return names;
}

// Reclaims whatever nothing holds, and changes the variable order.
inline void churn() {
  Bdd_Clean();
  Bdd_Garbage();
  Bdd_Reorder(bdd_termNull);
  Bdd_Clean();
}

// A composition of encoded processes of one sort that move independently.
inline Pa_Composition& interleave(const char* name, const std::vector<int>& processes) {
  Pa_Composition& c = pa::compositionAt(Pa_AddNewComposition(name, 0, static_cast<int>(processes.size()), 0));
  std::ranges::copy(processes, c.tableP);
  c.sort = pa::processAt(processes.front()).sort;
  c.initialBDD = c.stateBDD = bdd_termTrue;
  c.transitionBDD = bdd_termFalse;
  Bdd_Edge allStay = bdd_termTrue;
  for (const int index : processes) {
    const Pa_Process& p = pa::processAt(index);
    c.initialBDD &= p.tableS[p.initial].bddR;
    c.stateBDD &= p.stateBDD;
    // One process moves while the others stay. For two processes the loop ends with d0 & stab1 |
    // stab0 & d1; allStay must take in p only after this line.
    c.transitionBDD = (c.transitionBDD & p.stab) | (allStay & p.d);
    allStay &= p.stab;
  }
  c.transitionBDD &= c.stateBDD;
  return c;
}

}  // namespace zel::test
