// The pairs [new/old] behind the name of a process.
#pragma once

#include <string>
#include <string_view>

#include "paModel.h"

namespace zel::ccs {

// Adds a word to a list in the form that the packages below take.
inline void appendWord(std::string& list, std::string_view word) {
  list.append(list.empty() ? "" : " ").append(word);
}

class Renaming {
 public:
  // The names of the pairs are entered into the sort. Without one the item is skipped, and so are its pairs.
  explicit Renaming(int sort = pa::kNone) : sort_(sort) {}

  void add(const char* newName, const char* oldName);

  // A pair takes names without a direction; the one action token that it allows is TAU as the new name.
  void addHiding(std::string_view newAction, const char* oldName);
  void refuseOldAction(std::string_view oldAction) const;
  static void refuseTwoActions();

  bool empty() const { return oldNames_.empty(); }
  const char* oldNames() const { return oldNames_.c_str(); }
  const char* newNames() const { return newNames_.c_str(); }

 private:
  void refuse(const char* reason) const;

  int sort_;
  std::string oldNames_;
  std::string newNames_;
};

}  // namespace zel::ccs
