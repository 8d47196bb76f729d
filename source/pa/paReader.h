// One run of the reader of process descriptions: its state, and the actions of its grammar.
#pragma once

#include <string_view>

#include "paModel.h"
#include "reader.h"

namespace zel::pa {

class Reader {
 public:
  const char* keep(std::string_view token) { return texts_.keep(token); }

  void reportError(const char* message) const;
  void endDefinition() const;

  void beginSort(const char* name);
  void addAction(const char* name) const;

  void beginProcess(const char* name);
  void setSort(const char* name) const;
  void deprecateActions() const;
  void setInitial(const char* name) const;
  void markFinal(const char* name) const;
  void beginEquation(const char* state) { source_ = state; }

  // False, after a message, when the sort lacks the action.
  bool addTransition(const char* label, const char* target) const;

 private:
  // Null when the name was taken: such a definition is read and ignored.
  Pa_Process* process() const { return process_ == kNone ? nullptr : &processAt(process_); }

  TokenTexts texts_;
  int sort_ = kNone;
  int process_ = kNone;
  const char* source_ = nullptr;
};

}  // namespace zel::pa
