// The paths of a set or a relation, read as ranges of codes.
#pragma once

#include <bit>
#include <span>
#include <vector>

#include "paModel.h"

namespace zel::pa {

// The codes that agree with min on the bits where min and max agree.
struct Range {
  unsigned min;
  unsigned max;

  double size() const { return static_cast<double>(1ULL << std::popcount(max - min)); }

  // From the highest code down.
  template <class Visit>
  void forEachCode(Visit visit) const {
    const unsigned free = max - min;
    for (unsigned bits = free; bits != 0; bits = (bits - 1) & free) visit(min | bits);
    visit(min);
  }
};

// One number of a path: a state of a process, or else an action of a sort.
struct Column {
  const Pa_Process* process = nullptr;
  const Pa_Sort* sort = nullptr;

  unsigned highestCode() const;
  bool names(unsigned code) const;

  // False when the path tests a bit that the column does not have.
  bool admits(Range range) const { return range.min <= range.max && range.max <= highestCode(); }
};

// Each path to true, else before then, has one range for each column. A transition has the columns source,
// action and target, and a state of a composition takes one column for each component.
class Paths {
 public:
  static Paths ofActions(const Pa_Sort& sort, Bdd_Edge f);
  static Paths ofStates(const Pa_Process& p, Bdd_Edge f);
  static Paths ofStates(const Pa_Composition& c, Bdd_Edge f);
  static Paths ofTransitions(const Pa_Process& p, Bdd_Edge f);
  static Paths ofTransitions(const Pa_Composition& c, Bdd_Edge f);
  static Paths ofPairs(const Pa_Process& first, const Pa_Process& second, Bdd_Edge f);
  static Paths ofPairs(const Pa_Composition& first, const Pa_Process& second, Bdd_Edge f);
  static Paths ofPairs(const Pa_Composition& first, const Pa_Composition& second, Bdd_Edge f);

  Paths(Paths&&) = default;
  ~Paths();

  unsigned size() const { return size_; }
  const std::vector<Column>& columns() const { return columns_; }
  Range range(unsigned path, std::size_t column) const { return {mins_[column][path], maxs_[column][path]}; }

 private:
  explicit Paths(std::initializer_list<std::vector<Column>> groups);

  unsigned highest(std::size_t column) const { return columns_[column].highestCode(); }
  unsigned* table(std::size_t column) { return startingRanges_.data() + 2 * column; }
  unsigned** mins(std::size_t column) { return mins_.data() + column; }
  unsigned** maxs(std::size_t column) { return maxs_.data() + column; }

  std::vector<Column> columns_;
  std::vector<unsigned> startingRanges_;
  std::vector<unsigned*> mins_;
  std::vector<unsigned*> maxs_;
  unsigned size_ = 0;
};

}  // namespace zel::pa
