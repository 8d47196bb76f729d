/*
 * Decodes a BDD into ranges of codes, with one column for each process or sort that takes part.
 * Each factory lays out the columns in the order its decoder expects, then lets the decoder fill
 * the size and the arrays of lower and upper bounds. For a composition, setProcComp must come
 * before the decoder. The object owns the arrays and frees them in its destructor.
 */
#include "paPaths.h"

#include "paCodes.h"

namespace zel::pa {
namespace {

std::vector<Column> columnsOf(const Pa_Sort& sort) { return {{.sort = &sort}}; }
std::vector<Column> columnsOf(const Pa_Process& p) { return {{.process = &p}}; }

std::vector<Column> columnsOf(const Pa_Composition& c) {
  std::vector<Column> columns;
  // The column points into the process table, so it is valid only until that table grows.
  for (const int component : componentTable(c)) columns.push_back({.process = &processAt(component)});
  return columns;
}

unsigned widthOf(const Pa_Composition& c) { return static_cast<unsigned>(componentTable(c).size()); }

}  // namespace

unsigned Column::highestCode() const {
  // Codes run from 0 to maxWeight - 1. Raising the weight to at least 1 keeps a weight of 0 from
  // wrapping round to a huge unsigned number.
  return std::max(process ? process->maxWeight : sort->maxWeight, 1U) - 1;
}

bool Column::names(unsigned code) const {
  // A state's code is its index, but an action has two codes: with 3 actions, 0 to 5 name one and
  // 6 does not.
  return process ? code < stateTable(*process).size() : code / 2 < actionTable(*sort).size();
}

Paths::Paths(std::initializer_list<std::vector<Column>> groups) {
  for (const std::vector<Column>& group : groups) columns_.insert(columns_.end(), group.begin(), group.end());
  for (const Column& column : columns_) {
    // Bounds lie in pairs, so column i starts at entry 2i: highest codes 7 and 3 give 0, 7, 0, 3.
    startingRanges_.insert(startingRanges_.end(), {0, column.highestCode()});
  }
  // Each column gets a null pointer here, which the decoder replaces.
  mins_.resize(columns_.size());
  maxs_.resize(columns_.size());
}

Paths::~Paths() {
  for (unsigned*& array : mins_) releaseTable(array);
  for (unsigned*& array : maxs_) releaseTable(array);
}

Paths Paths::ofActions(const Pa_Sort& sort, Bdd_Edge f) {
  Paths paths({columnsOf(sort)});
  Bdd_DecodeA(f, FALSE, 0, paths.highest(0), &paths.size_, paths.mins(0), paths.maxs(0));
  return paths;
}

Paths Paths::ofStates(const Pa_Process& p, Bdd_Edge f) {
  Paths paths({columnsOf(p)});
  Bdd_DecodeR(f, FALSE, 0, paths.highest(0), &paths.size_, paths.mins(0), paths.maxs(0));
  return paths;
}

Paths Paths::ofStates(const Pa_Composition& c, Bdd_Edge f) {
  Paths paths({columnsOf(c)});
  setProcComp(c);
  Bdd_DecodeRRR(widthOf(c), f, FALSE, paths.table(0), &paths.size_, paths.mins(0), paths.maxs(0));
  return paths;
}

Paths Paths::ofTransitions(const Pa_Process& p, Bdd_Edge f) {
  // The process appears twice, once for each end of the transition, with the action between. It
  // must have a sort, as its index is not checked.
  Paths paths({columnsOf(p), columnsOf(sortAt(p.sort)), columnsOf(p)});
  Bdd_DecodeRAS(f, FALSE, 0, paths.highest(0), 0, paths.highest(1), 0, paths.highest(2), &paths.size_,
                paths.mins(0), paths.maxs(0), paths.mins(1), paths.maxs(1), paths.mins(2), paths.maxs(2));
  return paths;
}

Paths Paths::ofTransitions(const Pa_Composition& c, Bdd_Edge f) {
  // With n components, the action is column n and the second state starts at n + 1: for n = 3, the
  // columns are 0 to 2, 3, and 4 to 6.
  Paths paths({columnsOf(c), columnsOf(sortAt(c.sort)), columnsOf(c)});
  const unsigned n = widthOf(c);
  setProcComp(c);
  Bdd_DecodeRRRASSS(n, f, FALSE, 0, paths.highest(n), paths.table(0), paths.table(n + 1), &paths.size_,
                    paths.mins(0), paths.maxs(0), paths.mins(n), paths.maxs(n), paths.mins(n + 1),
                    paths.maxs(n + 1));
  return paths;
}

Paths Paths::ofPairs(const Pa_Process& first, const Pa_Process& second, Bdd_Edge f) {
  Paths paths({columnsOf(first), columnsOf(second)});
  Bdd_DecodeRP(f, FALSE, 0, paths.highest(0), 0, paths.highest(1), &paths.size_, paths.mins(0), paths.maxs(0),
               paths.mins(1), paths.maxs(1));
  return paths;
}

Paths Paths::ofPairs(const Pa_Composition& first, const Pa_Process& second, Bdd_Edge f) {
  Paths paths({columnsOf(first), columnsOf(second)});
  const unsigned n = widthOf(first);
  setProcComp(first);
  Bdd_DecodeRRRP(n, f, FALSE, paths.table(0), 0, paths.highest(n), &paths.size_, paths.mins(0), paths.maxs(0),
                 paths.mins(n), paths.maxs(n));
  return paths;
}

Paths Paths::ofPairs(const Pa_Composition& first, const Pa_Composition& second, Bdd_Edge f) {
  Paths paths({columnsOf(first), columnsOf(second)});
  const unsigned n = widthOf(first);
  setProcComp(first);
  // The second composition is set up under 'p', apart from the first, and its columns start at n.
  setProcComp(second, 'p');
  Bdd_DecodeRRRPPP(n, widthOf(second), f, FALSE, paths.table(0), paths.table(n), &paths.size_, paths.mins(0),
                   paths.maxs(0), paths.mins(n), paths.maxs(n));
  return paths;
}

}  // namespace zel::pa
