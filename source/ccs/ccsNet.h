// One net, composition or circuit: copies of processes on a sort of their own, composed in parallel.
#pragma once

#include <string>

#include "ccsRenaming.h"
#include "paModel.h"

namespace zel::ccs {

enum class Keyword { composition, net, circuit };

// What becomes of a composition: nothing, a process, or a minimized process. An instance may ask for one of
// the minimizations.
enum class Prefix { none, raw, full, trace, weak, strong };

enum class Operator { compose, multiway, partial, interleave, synchronous };

class Net {
 public:
  Net() = default;

  // Says so when the keyword does not go with the prefix.
  Net(Keyword keyword, Prefix prefix, bool onTheFly);

  void begin(const char* name);
  const std::string& name() const { return name_; }

  // When a composition of this name exists, the body is ignored and the prefix applies to that composition.
  bool skipped() const { return skipped_; }
  void setSort(int sort) { sort_ = sort; }

  void addInstance(Prefix prefix, const char* process, const Renaming& renaming);
  void finish(Operator op, const std::string& actions) const;

 private:
  int addEmptyProcess(const char* process, const std::string& copy) const;
  int copyProcess(const char* process, const std::string& copy, const Renaming& renaming) const;
  void compose(Operator op, const std::string& actions) const;
  void minimize(int type) const;
  void makeProcess() const;

  Prefix result_ = Prefix::raw;
  bool circuit_ = false;
  bool onTheFly_ = false;
  bool skipped_ = false;
  bool lacksInstance_ = false;  // a copy failed
  int sort_ = pa::kNone;
  std::string name_;
  std::string instances_;
};

}  // namespace zel::ccs
