// Explicit labelled transition systems: what the reference models compute on, and the way between them and
// the library's tables and relations.
#pragma once

#include <compare>
#include <iosfwd>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "paModel.h"

namespace zel::test {

// A label is "TAU", or the name of an action followed by "?" or "!".
inline const std::string kTauLabel = "TAU";

// "a" for "a?" and "a!"; "TAU" for "TAU".
std::string actionOf(const std::string& label);
inline bool isOutput(const std::string& label) { return label.ends_with('!'); }

struct Move {
  int source;
  std::string label;
  int target;

  auto operator<=>(const Move&) const = default;
};

// The states are 0 to states - 1.
struct Lts {
  int states = 1;
  int initial = 0;
  std::set<Move> moves = {};
  std::set<int> finals = {};

  bool operator==(const Lts&) const = default;

  std::vector<Move> movesFrom(int state) const;
};

std::ostream& operator<<(std::ostream& out, const Move& move);
std::ostream& operator<<(std::ostream& out, const Lts& lts);

// What the initial state reaches, numbered breadth-first from 0.
Lts reachablePart(const Lts& lts);

struct LtsShape {
  int maxStates = 5;
  std::vector<std::string> labels = {"TAU", "a?", "a!", "b?", "b!"};  // repeat one to make it likelier
  double movesPerState = 1.5;                                         // on average
};

// 1 to maxStates states, all reachable from the initial state 0. There may be no move at all.
Lts randomLts(std::mt19937& random, const LtsShape& shape = {});

// Finds or adds a sort and adds the actions, separated by blanks. Gives its index.
int defineSort(const std::string& name, const std::string& actions = "");

// Adds an unencoded process and gives its index. State i is named "s<i>". The sort, and the actions it lacks,
// are added as needed: define all processes of a sort, or the whole sort, before encoding any.
int defineProcess(const std::string& name, const std::string& sort, const Lts& lts);

// The same, then encodes the process and its sort.
int encodeProcess(const std::string& name, const std::string& sort, const Lts& lts);

// Encoding renumbers: this gives the i of the state "s<i>" that now stands at an index of the table.
int definedState(int process, int state);

// The tables of a process, by state index.
Lts readTable(int process);

// A model as its relation has it. The states are those of its state set and the ends of its moves, in the
// order of their tuples; so those of a process are numbered as in its table.
struct ExplicitModel {
  Lts lts;
  std::vector<std::vector<int>> tuples;  // for each state, the state index in each component

  // The states that lie in a set over the model's r variables.
  std::set<int> statesIn(const pa::Model& model, Bdd_Edge set) const;

  // One state as a set over the r variables.
  Bdd_Edge codeOf(const pa::Model& model, int state) const;
};

// Reads with Boolean operations alone, not through the library's decoders. A code that names no state or
// action fails the test.
ExplicitModel readModel(const pa::Model& model);

// The moves of another relation over the same model's variables, such as one extracted transition.
std::set<Move> readMoves(const pa::Model& model, const ExplicitModel& states, Bdd_Edge relation);

inline Lts readRelation(const pa::Model& model) { return readModel(model).lts; }

}  // namespace zel::test
