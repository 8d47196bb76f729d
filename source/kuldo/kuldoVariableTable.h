// The variables of a manager and their order.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kuldoEdge.h"
#include "text.h"

namespace zel::kuldo {

struct KuldoVariable {
  std::string name;
  KuldoNode* ownNode = nullptr;  // made with the variable, and in no chain of the node table
  Edge variable;
  Edge element;
  Edge value;
  void* data = nullptr;
};

// A place in the order, from 0 at the top. The constant variable has the last one.
using Level = std::uint16_t;

class KuldoVariableTable {
 public:
  static constexpr Variable kCapacity = 4096;

  KuldoVariableTable();

  // The constant variable is counted.
  Variable num() const { return static_cast<Variable>(entries_.size()); }
  bool contains(Variable v) const { return v < num(); }
  bool isProper(Variable v) const { return v != 0 && contains(v); }

  // Entries never move.
  KuldoVariable& operator[](Variable v) { return entries_[v]; }
  const KuldoVariable& operator[](Variable v) const { return entries_[v]; }
  std::span<KuldoVariable> all() { return entries_; }
  std::span<KuldoVariable> proper() { return all().subspan(1); }

  bool hasName(std::string_view name) const { return indexOfName_.contains(name); }
  // The first variable of that name; 0 when there is none.
  Variable find(std::string_view name) const;
  std::string generateName();
  void rename(Variable v, std::string_view name);

  // Adds an entry without edges at that level; the variables from there on move down.
  Variable add(std::string_view name, Level level);

  Level level(Variable v) const { return levels_[v]; }
  Variable atLevel(Level level) const { return order_[level]; }
  bool isAbove(Variable v, Variable w) const { return level(v) < level(w); }
  Variable higher(Variable v, Variable w) const { return isAbove(v, w) ? v : w; }
  Variable below(Variable v) const { return v == 0 ? 0 : order_[level(v) + 1]; }
  Variable above(Variable v) const { return level(v) == 0 ? 0 : order_[level(v) - 1]; }
  Variable topmost() const { return order_.front(); }

  // The proper variables from the top down, and those from `from` down to just above `to`.
  std::span<const Variable> order() const { return run(topmost(), 0); }
  std::span<const Variable> run(Variable from, Variable to) const {
    return std::span(order_).subspan(level(from), isAbove(from, to) ? level(to) - level(from) : 0);
  }

  // Exchanges v and the proper variable below it in the order alone; the nodes are the caller's affair.
  void swapWithBelow(Variable v);

  // Changes whenever a variable is added, renamed or moved.
  std::uint64_t revision() const { return revision_; }

 private:
  void renumberLevels(Level from, Level to);

  std::array<Level, kCapacity> levels_{};
  std::vector<Variable> order_;
  std::vector<KuldoVariable> entries_;
  NameMap<Variable> indexOfName_;
  unsigned numnum_ = 1;
  std::uint64_t revision_ = 0;
};

}  // namespace zel::kuldo
