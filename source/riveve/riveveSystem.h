// What the equivalences and minimizations work on: the behaviour of a model, apart from its record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bddHold.h"
#include "paModel.h"

namespace zel::riveve {

// Checking and minimizing refuse the same models, each in its own words.
struct Wording {
  const char* lead;     // begins every message
  const char* process;  // the word for a process

  // Prints that the model, of the kind `par`, has the flaw. Always false, so that a check can return it.
  bool refuse(int par, const char* name, const char* flaw) const;
  bool refuse(const pa::Model& model, const char* flaw) const;
};

// Nothing, after a message, when `par` is no kind of model or there is no such model.
std::optional<pa::Model> findModel(int par, const char* name, const Wording& wording);

// Whether a System can be made of the model; prints what it lacks.
bool hasBehaviour(const pa::Model& model, const Wording& wording);

// Whether an equivalence overlooks the TAU moves or counts them like any other.
enum class Tau { kInvisible, kVisible };

// Where the moves of some states on one action, in one direction, lead.
struct Successors {
  int action;
  int type;
  Held states;
};

// A transition system over the variables r, a and s.
struct System {
  explicit System(const pa::Model& model);

  // The conjunction of the r variables.
  Bdd_Edge stateBits() const { return Bdd_Support(initial); }

  // These read action codes, so they encode the sort if no process with moves has done so.
  const Pa_Sort& encodedSort() const;
  Bdd_Edge tau() const { return encodedSort().table[pa::kTau].p; }

  // In the order of the sort, outputs before inputs; only where there is a move.
  std::vector<Successors> successorsOf(Bdd_Edge set) const;

  std::string name;
  int sort;
  bool hasTable;  // the model lists its moves one by one
  Held moves;
  Held initial;
  Held states;  // the initial one and the ends of all moves, reachable or not
  Held finals;
};

// Adds a process without states, whose first state will be the initial one. The name must be free.
int addProcess(const std::string& name, int sort);

// Frees the name by deleting the process that bears it. A composition must not lose a component, so in that
// case the result is another name, which is free.
std::string vacateName(const std::string& name);

// A process that one operation makes for its own use, deleted with this object. The index may be -1.
class ScratchProcess {
 public:
  explicit ScratchProcess(int index) : index_(index) {}
  ScratchProcess(const ScratchProcess&) = delete;
  ScratchProcess& operator=(const ScratchProcess&) = delete;
  ~ScratchProcess() { Pa_DeleteProcess(index_); }

  int index() const { return index_; }
  pa::Model model() const { return pa::Model::ofProcess(index_); }

 private:
  int index_;
};

}  // namespace zel::riveve
