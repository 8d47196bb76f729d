// A state of a circuit component is a hazard when an input may come while an output is pending. Its twin
// keeps only the inputs, and can be entered wherever the state can, so the circuit may lose that output.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "bddRelation.h"
#include "paComponents.h"
#include "riveveComponents.h"

namespace zel::riveve {
namespace {

using namespace pa;

struct Twin {
  int hazard;
  int twin;
};

Bdd_Edge hazardsOf(const Pa_Process& p) {
  const Bdd_Edge isOutput = Bdd_GetVariableEdge(sortAt(p.sort).a0);
  return sources(p.d & ~isOutput) & sources(p.d & isOutput);
}

// States of different inlined processes may share an own name; primes keep their twins apart.
int addTwin(Pa_Process& copy, std::string_view hazardName) {
  const int next = copy.numStates;
  std::string name = std::string(hazardName.substr(0, hazardName.find('<'))) + "#H";
  while (Pa_FOAStateProcess(&copy, name.c_str()) != next) name += '\'';
  return next;
}

void addMove(Pa_Process& copy, int source, Pa_Transition like, int dest) {
  Pa_FOATransition(&copy, source, like.action, like.type, dest);
}

// For each state, the moves that start or end in it, in the order of the table.
std::vector<std::vector<Pa_Transition>> movesTouching(std::span<const Pa_Transition> moves, int states) {
  std::vector<std::vector<Pa_Transition>> touching(states);
  for (const Pa_Transition& move : moves) {
    touching[move.source].push_back(move);
    if (move.dest != move.source) touching[move.dest].push_back(move);
  }
  return touching;
}

void addTwins(const Pa_Process& original, Bdd_Edge hazards, Pa_Process& copy) {
  const auto originalMoves = movesTouching(transitionTable(original), original.numStates);
  std::vector<Twin> twins;
  for (int state = 0; state < original.numStates; ++state) {
    const Bdd_Edge code = original.tableS[state].bddR;
    if (isNull(code) || !intersects(code, hazards)) continue;
    const int twin = addTwin(copy, original.tableS[state].name);
    twins.push_back({state, twin});
    for (const Pa_Transition& move : originalMoves[state]) {
      if (move.source == state && (move.type == kInput || move.action == kTau)) {
        addMove(copy, twin, move, move.dest);
        if (move.dest == state) addMove(copy, twin, move, twin);
      }
      if (move.dest == state) addMove(copy, move.source, move, twin);
    }
  }
  // The moves of the twins may enter hazards too.
  const auto addedMoves =
      movesTouching(transitionTable(copy).subspan(original.numTransitions), copy.numStates);
  for (const auto [hazard, twin] : twins) {
    for (const Pa_Transition& move : addedMoves[hazard]) {
      if (move.dest == hazard) addMove(copy, move.source, move, twin);
    }
  }
}

void reportHazards(const Pa_Process& p, Bdd_Edge hazards) {
  std::printf("\n    WARNING: Circuit %s has hazards!", p.name);
  if (intersects(p.tableS[p.initial].bddR, hazards)) {
    std::printf("\n    ERROR: Hazards in initial state are not supported!");
  }
  if (isPartiallyComposed(p)) std::printf("\n    ERROR: Partially composed processes are not supported!");
}

bool replaceHazardsOf(int& component) {
  const Bdd_Edge hazards = hazardsOf(processAt(component));
  if (isFalse(hazards)) return true;
  reportHazards(processAt(component), hazards);

  const std::string name = processAt(component).name;
  const std::string copyName = freeProcessName(name + "H");
  const int copy = Pa_CopyProcess(name.c_str(), copyName.c_str(), nullptr, nullptr, nullptr);
  if (copy == kNone) return false;
  // The copy of a partially composed process is encoded, and has no table to add to.
  if (!processAt(copy).encoded) addTwins(processAt(component), hazards, processAt(copy));
  component = copy;
  if (!encodeWithSort(copy)) return false;
  std::printf("\n    WARNING: Replaced with process %s ...", copyName.c_str());
  return true;
}

}  // namespace

bool replaceHazards(Pa_Composition& c) { return std::ranges::all_of(componentTable(c), replaceHazardsOf); }

}  // namespace zel::riveve
