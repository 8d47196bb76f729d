// One process definition, built while its body is parsed: from the innermost part outwards, so from the end
// of the body towards its beginning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "paModel.h"

namespace zel::ccs {

// Each operation stands for one rule of the grammar: it takes the values of the rule's parts from the two
// stacks below and leaves its own there.
class Definition {
 public:
  Definition() = default;
  Definition(const char* name, bool quiet);

  // When the name is taken the body is read and ignored.
  bool skipped() const { return process_ == pa::kNone; }
  void setSort(int sort) const { process().sort = sort; }

  void reference(const char* name);          // Q
  void prefix(std::string_view actionText);  // a? . body
  void prefixTraces();                       // (traces) . body
  void sum();                                // body + body
  void group();                              // (body)
  void finish();

  void beginTrace(std::string_view actionText);    // a?
  void extendTraces(std::string_view actionText);  // a? . traces
  void joinTraces();                               // traces + traces
  void concatTraces();                             // (traces) . traces
  void concatAndJoinTraces();                      // (traces) . traces + traces

 private:
  struct TypedAction {
    int act;
    int type;
  };
  using ActionTrace = std::vector<TypedAction>;  // from the last action to the first
  using SetOfTraces = std::vector<ActionTrace>;
  using SetOfStates = std::vector<int>;  // alternatives that are not merged yet

  struct Links {
    std::vector<int> outgoing;  // rows of the transition table
    bool entered = false;
  };

  Pa_Process& process() const { return pa::processAt(process_); }
  Links& linksOf(int state);

  TypedAction readAction(std::string_view text);
  int stateBefore(TypedAction action, int target);
  int merge(const SetOfStates& states);
  int mergeAlternatives(const SetOfStates& states);

  int process_ = pa::kNone;
  bool quiet_ = false;
  bool lacksAction_ = false;  // the sort is encoded, and refused a new action
  std::string statePrefix_;
  std::vector<Links> links_;  // by state
  std::vector<SetOfStates> bodies_;
  std::vector<SetOfTraces> traceLists_;
};

}  // namespace zel::ccs
