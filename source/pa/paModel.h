// What the packages above share when they work on the tables: access to the records, and one view of a
// process or a composition.
//
// Every edge that stands in the three tables is held, whoever wrote it there: the codes of actions, all edges
// of states, processes and compositions, and the seven arrays of a composition (each null, or of full length:
// numProcesses entries, or its square for dij, dijnew and dijcube). The hold joins the manager whenever a
// sort, process or composition is added or encoded, so it is enough to store an edge in a record. An edge
// that is overwritten or deleted is not held from that moment, even within the present age.
#pragma once

#include <zel/pa.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bddEdge.h"
#include "table.h"

namespace zel::pa {

inline constexpr int kNone = -1;

// The actions that every sort begins with.
inline constexpr int kTau = 0;
inline constexpr int kFinal = 1;

// The `type` of a transition.
inline constexpr int kInput = 0;
inline constexpr int kOutput = 1;

// References and ranges are valid until their table grows.
inline Pa_Sort& sortAt(int index) { return pa_sortTable[index]; }
inline Pa_Process& processAt(int index) { return pa_processTable[index]; }
inline Pa_Composition& compositionAt(int index) { return pa_compositionTable[index]; }

inline std::span<Pa_Action> actionTable(const Pa_Sort& sort) { return entries(sort.table, sort.numActions); }
inline std::span<Pa_State> stateTable(const Pa_Process& p) { return entries(p.tableS, p.numStates); }
inline std::span<Pa_Transition> transitionTable(const Pa_Process& p) {
  return entries(p.tableT, p.numTransitions);
}
inline std::span<int> componentTable(const Pa_Composition& c) { return entries(c.tableP, c.numProcesses); }

// Whether the index names an entry that is not deleted.
inline bool isSort(int index) { return index >= 0 && index < pa_sorts && !sortAt(index).deleted; }
inline bool isProcess(int index) { return index >= 0 && index < pa_processes && !processAt(index).deleted; }

inline bool hasState(const Pa_Process& p, int state) { return state >= 0 && state < p.numStates; }
inline bool hasAction(const Pa_Sort& sort, int action) { return action >= 0 && action < sort.numActions; }

inline bool isPartiallyComposed(const Pa_Process& p) {
  return p.encoded && p.numTransitions == 0 && !isFalse(p.d);
}

// The final states of an encoded process.
Bdd_Edge finalStates(const Pa_Process& p);

// The name, followed by as many primes as it takes for no process to bear it.
std::string freeProcessName(std::string name);

// The code of an action of an encoded sort in one direction. TAU has one code for both.
Bdd_Edge directedAction(const Pa_Sort& sort, int action, int type);

// A relation over one encoded sort in the codes of another. Actions are matched by name, and moves on an
// action that the target lacks are lost.
Bdd_Edge recoded(Bdd_Edge relation, const Pa_Sort& source, const Pa_Sort& target);

// Large tables are searched through indexes. These notice rows that were appended and tables that were
// emptied or replaced, but not a row that was rewritten in place: write one through rewriteTransition, or
// call tablesChanged after writing many. The same goes for a state's name, and for a bddComp that is not set
// right after the state is added. All other fields may be written freely.
void rewriteTransition(Pa_Process& p, int index, Pa_Transition transition);
void tablesChanged(const Pa_Process& p);

// The values are those by which the public operations select a model.
enum class ModelKind { process = 0, composition = 1 };

// A process or a composition. It keeps only the index, so it reads the present state of the record and stays
// valid while the tables grow.
class Model {
 public:
  Model(ModelKind kind, int index) : kind_(kind), index_(index) {}
  static Model ofProcess(int index) { return {ModelKind::process, index}; }
  static Model ofComposition(int index) { return {ModelKind::composition, index}; }
  static std::optional<Model> find(ModelKind kind, const char* name);

  bool operator==(const Model&) const = default;

  ModelKind kind() const { return kind_; }
  int index() const { return index_; }
  bool isComposition() const { return kind_ == ModelKind::composition; }
  bool onTheFly() const { return isComposition() && composition().onthefly; }

  // The record; only the one of the model's kind may be asked for.
  const Pa_Process& process() const { return processAt(index_); }
  const Pa_Composition& composition() const { return compositionAt(index_); }

  const char* name() const { return isComposition() ? composition().name : process().name; }
  int sortIndex() const { return isComposition() ? composition().sort : process().sort; }
  bool hasSort() const { return isSort(sortIndex()); }
  const Pa_Sort& sort() const { return sortAt(sortIndex()); }

  // The processes whose variables make up a state, as indices. A process is its own one component.
  std::vector<int> components() const;

  // Each is null while the model lacks it.
  Bdd_Edge relation() const { return isComposition() ? composition().transitionBDD : process().d; }
  Bdd_Edge states() const { return isComposition() ? composition().stateBDD : process().stateBDD; }
  Bdd_Edge initial() const;
  Bdd_Edge tau() const { return hasSort() ? sort().table[kTau].p : bdd_termNull; }

  // The first transition of a set; false for the empty set.
  Bdd_Edge oneTransition(Bdd_Edge set) const;

  // Exact decimal numbers of any size; 0 for null.
  std::string stateCountText(Bdd_Edge set) const;
  std::string transitionCountText(Bdd_Edge set) const;

  // As the public decoders print them.
  void printStates(Bdd_Edge set) const;

 private:
  ModelKind kind_;
  int index_;
};

}  // namespace zel::pa
