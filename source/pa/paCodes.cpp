/*
 * Gives actions and states their BDD variables, one for each bit of a code, and turns tuples of
 * codes into BDDs. The bit functions find or create the variables, and a CodeSpace takes such
 * lists as its columns. In the other direction, setProcComp reads a variable's name to find the
 * place of its process in a composition.
 */
#include "paCodes.h"

#include <unordered_map>

#include "bddVariable.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// Element i of the result has weight 2^i. All groups of one bit are made before the next bit, so
// new variables follow each other as r0, s0, p0, q0, r1.
Bits findOrAddBits(int count, std::string_view groups, char wanted, const std::string& suffix) {
  Bits bits;
  for (int bit = 0; bit < count; ++bit) {
    const auto name = [&](char group) { return group + std::to_string(bit) + suffix; };
    // An earlier symbolic automaton of the same name leaves r and s without room for p and q behind them.
    if (groups.ends_with('q') && !hasVariable(name('p'))) {
      for (const char group : groups) retireVariable(name(group));
    }
    for (const char group : groups) {
      const Bdd_Variable variable = Bdd_FoaVariable(name(group).c_str());
      Bdd_SetVariableWeight(variable, 1U << bit);
      if (group == wanted) bits.push_back(variable);
    }
  }
  return bits;
}

}  // namespace

Bits actionBits(const Pa_Sort& sort) { return findOrAddBits(sort.numVar, "ab", 'a', ""); }

Bits stateBits(const Pa_Process& p, char group) {
  return findOrAddBits(p.numVar, "rspq", group, fullStateName("", p.name));
}

CodeSpace::CodeSpace(const std::vector<Bits>& columns) : columns_(columns.size()) {
  for (std::size_t column = 0; column < columns_; ++column) {
    for (std::size_t bit = 0; bit < columns[column].size(); ++bit) {
      bits_.push_back({columns[column][bit], column, 1U << bit});
    }
  }
  // setBelow decides the bits in this order, which must be the BDD's own, even where it
  // interleaves the columns.
  std::ranges::sort(bits_, Bdd_IsVariableSmaller, &Bit::variable);
}

Bdd_Edge CodeSpace::cube(std::span<const unsigned> tuple) const {
  const unsigned* only = tuple.data();
  return setBelow(0, {&only, 1});
}

// The tuples lie end to end: with two columns, 3 1 2 0 means (3, 1) and (2, 0). The length must be
// a multiple of the column count.
Bdd_Edge CodeSpace::set(std::span<const unsigned> tuples) const {
  std::vector<const unsigned*> starts;
  for (std::size_t start = 0; start < tuples.size(); start += columns_) starts.push_back(&tuples[start]);
  return setBelow(0, starts);
}

Bdd_Edge CodeSpace::setBelow(std::size_t level, std::span<const unsigned*> tuples) const {
  // Emptiness is tested first, because a branch without tuples must give false even at the last
  // level.
  if (tuples.empty()) return bdd_termFalse;
  if (level == bits_.size()) return bdd_termTrue;
  const Bit& bit = bits_[level];
  // Reorders the pointers in place, not the tuples. Duplicates stay together and do no harm.
  const auto firstClear =
      std::partition(tuples.begin(), tuples.end(), [&](const unsigned* tuple) { return bit.isSetIn(tuple); });
  const Bdd_Edge whenSet = setBelow(level + 1, {tuples.begin(), firstClear});
  const Bdd_Edge whenClear = setBelow(level + 1, {firstClear, tuples.end()});
  return Bdd_VarITE(bit.variable, whenSet, whenClear);
}

void setProcComp(const Pa_Composition& c, char group) {
  std::unordered_map<std::string_view, int> positions;
  for (int position = 0; position < c.numProcesses; ++position) {
    positions.emplace(processAt(c.tableP[position]).name, position);
  }
  for (Bdd_Variable variable = 0, count = Bdd_VariableNum(); variable < count; ++variable) {
    const std::string_view name = Bdd_GetVariableName(variable);
    // For "r12<P>" the bracket is at 3, and the substring below gives "P". Names without a bracket
    // are skipped, and a group of 0 admits every group.
    const std::size_t bracket = name.find_first_not_of("0123456789", 1);
    if (bracket == name.npos || (group && name.front() != group)) continue;
    const auto found = positions.find(name.substr(bracket + 1, name.size() - bracket - 2));
    Bdd_SetVariableProcComp(variable, found == positions.end() ? kNone : found->second);
  }
}

}  // namespace zel::pa
