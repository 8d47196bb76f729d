/*
 * Keeps each variable under a fixed index while its place in the order changes. order_ maps levels
 * to variables and levels_ is its inverse, so an insertion or swap in order_ is followed by
 * renumberLevels over the places it touched.
 */
#include "kuldoVariableTable.h"

#include "fatal.h"

namespace zel::kuldo {

KuldoVariableTable::KuldoVariableTable() {
  entries_.reserve(kCapacity);
  add("1", 0);
}

Variable KuldoVariableTable::find(std::string_view name) const {
  const auto found = indexOfName_.find(name);
  return found == indexOfName_.end() ? 0 : found->second;
}

std::string KuldoVariableTable::generateName() {
  std::string name;
  do {
    // Counting goes up before use, so the first name tried is "2"; "1" belongs to the constant
    // variable.
    name = std::to_string(++numnum_);
  } while (hasName(name));
  return name;
}

void KuldoVariableTable::rename(Variable v, std::string_view name) {
  entries_[v].name = std::string(name);
  // Names may now repeat, or have stopped doing so.
  indexOfName_.clear();
  // emplace keeps the earlier entry, so the lowest index wins a repeated name.
  for (Variable w = 0; w < num(); ++w) indexOfName_.emplace(entries_[w].name, w);
  ++revision_;
}

Variable KuldoVariableTable::add(std::string_view name, Level level) {
  const Variable v = num();
  if (v == kCapacity) {
    fatal(stderr, "\nERROR (addVariableElement): Size exceeded!\nCurrently, there exist %d variables.\n", v);
  }
  entries_.emplace_back().name = name;
  indexOfName_.emplace(name, v);
  // Inserting at level(0) or higher up keeps the constant last.
  order_.insert(order_.begin() + level, v);
  renumberLevels(level, num());
  return v;
}

void KuldoVariableTable::swapWithBelow(Variable v) {
  const Level upper = level(v);
  std::swap(order_[upper], order_[upper + 1]);
  renumberLevels(upper, upper + 2);
}

void KuldoVariableTable::renumberLevels(Level from, Level to) {
  for (Level level = from; level < to; ++level) levels_[order_[level]] = level;
  ++revision_;
}

}  // namespace zel::kuldo
