// The two generators of automata. Each reads the whole tree of a formula, prepared or not, and adds a process
// under the given name, or else under a numbered one. Both clean.
#pragma once

#include <optional>
#include <string>

#include "mcItem.h"
#include "paModel.h"

namespace zel::mc {

using AutomatonName = std::optional<std::string>;

// What a generator gives in place of the index of a process.
inline constexpr int kNoAutomaton = -1;
inline constexpr int kNoTransitions = -2;

// An unencoded process that accepts the finite linear witnesses of a formula that holds in a process, or the
// counterexamples to one that does not. A tree serves one generation.
int McWCAgenerator(const McDiagnosticType& dgn, const AutomatonName& WCAname, bool verdict, bool explain);

// An entry of the process table that has only `d` and `stateBDD`: the runs of the model that witness a
// formula which holds, in step with an automaton that reads them. Both are null for a formula that is not
// made of constants, OR, EEX, EEF and EEU.
int McWAgenerator(const McDiagnosticType& dgn, const AutomatonName& WAname, bool explain);

// The index of a new process, or kNoAutomaton when the given name is taken.
inline int addAutomaton(const AutomatonName& name, const std::string& prefix, const pa::Model& model) {
  if (name) return Pa_AddNewProcess(name->c_str());
  for (int number = 1;; ++number) {
    const std::string numbered = prefix + std::to_string(number) + model.name();
    if (Pa_FindProcess(numbered.c_str()) == pa::kNone) return Pa_AddNewProcess(numbered.c_str());
  }
}

}  // namespace zel::mc
