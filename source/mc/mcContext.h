// What one call of an entry point works on: the options and the model. An entry point makes a Context on its
// stack, selects the model and hands both to checkText (mcReader.h).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "mcGraph.h"

namespace zel::mc {

// The values of the argument `par`.
inline constexpr int kProcess = 0;
inline constexpr int kComposition = 1;

struct Options {
  Options() = default;
  explicit Options(int parserSettings);

  bool anyDiagnostic() const { return diagnostic || tree || automaton || wautomaton; }

  // What begins a line of an error message or a diagnostic.
  const char* marker() const { return explain ? "@@ " : ""; }

  bool trace = false;
  bool xtrace = false;
  bool explain = false;
  bool tracepath = false;
  bool diagnostic = false;
  bool automaton = false;
  bool minimize = false;
  bool tree = false;
  bool wautomaton = false;
  bool progress = false;
};

struct Context {
  // With the options of the previous call.
  Context();
  // With new options, which later calls that bring none inherit.
  explicit Context(int parserSettings);

  // Finds the process or composition and encodes what is not yet. A composition made on the
  // fly gets a null relation. Prints why it fails; `caller` names the operation in that message.
  bool selectModel(int par, const char* name, const char* caller);

  bool onTheFly() const;
  void setRelation(Bdd_Edge relation);

  Options options;
  int McProc = -1;  // the index of the process, or -1
  int McComp = -1;  // the index of the composition, or -1
  int McSort = -1;
  Held McInit;
  Graph McD;

  std::optional<std::string> McWCAname;  // of the automaton to build
  int McIdent = 0;                       // blanks in front of verdicts and automaton messages
};

// The code of "TAU" in the model selected last. It outlives the context for the exported checkers, which are
// given a relation alone.
extern Held McTau;

// Whether none of the texts is null; otherwise prints the refusal of the operation.
bool acceptTexts(const char* operation, std::initializer_list<const char*> texts);

}  // namespace zel::mc
