// From diagrams back to numbers: the range decoders and the extractors, on one walk.
#include <array>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "bddInt.h"

namespace zel::bdd {
namespace {

// The variables that spell one number, or one number for each process of a composition.
struct Group {
  char letter;
  // Empty when the letter spells a single number; otherwise the number of processes, each with a
  // number of its own.
  std::optional<unsigned> processes;

  unsigned numbers() const { return processes.value_or(1); }

  // Gives the index of the number that v helps to spell, or nothing when v is foreign to the
  // group. Without processes the letter alone decides. With 3 processes, position 1 gives 1, while
  // the default position -1 turns into the largest unsigned value and fails the comparison.
  std::optional<unsigned> numberOf(Bdd_Variable v) const {
    if (*Bdd_GetVariableName(v) != letter) return std::nullopt;
    if (!processes) return 0;
    const auto position = static_cast<unsigned>(Bdd_GetVariableProcComp(v));
    return position < *processes ? std::optional(position) : std::nullopt;
  }
};

// Walks the paths to true, else before then, on which every variable belongs to one of the groups.
template <class AnyGroup>
class PathWalk {
 public:
  // One decision on the current path: which number of which group the variable belongs to, what it
  // adds to that number, and the branch taken.
  struct Bit {
    const AnyGroup* group;
    std::size_t number;
    unsigned weight;
    bool value;
  };
  using Path = std::vector<Bit>;

  // Only views the groups, and the bits point into them, so the caller's list must outlive the
  // walk. An object serves one walk, since neither stopped_ nor pathless_ is ever reset.
  explicit PathWalk(std::span<const AnyGroup> groups) : groups_(groups) {}

  // Calls `report` with each path, until it gives false. Says whether there was a path.
  template <class Report>
  bool walk(Bdd_Edge f, const Report& report) {
    if (stopped_ || isFalse(f)) return false;
    if (isTrue(f)) {
      // A variable that the diagram skipped has no bit on the path, so a report covers both of its
      // values.
      stopped_ = !report(path_);
      return true;
    }
    // A foreign variable rules out every path through this node, even one on which its value would
    // not matter.
    if (pathless_.contains(f) || !enter(BddGetTopVariable(f))) return false;
    // The else branch goes first, so the first path reported takes 0 wherever that can still lead
    // to true.
    bool found = walk(elseOf(f), report);
    // The bit that enter pushed is reused for the then branch; it is popped only after both
    // branches are done.
    path_.back().value = true;
    found |= walk(thenOf(f), report);
    path_.pop_back();
    // A walk stopped below has found a path, so found is true by then and no node is wrongly
    // remembered as pathless.
    if (!found) pathless_.insert(f);
    return found;
  }

 private:
  // Pushes a bit for v, set to the else branch, under the first group that knows the variable.
  // When it gives false nothing was pushed, so walk must not pop.
  bool enter(Bdd_Variable v) {
    for (const AnyGroup& group : groups_) {
      if (const std::optional<unsigned> number = group.numberOf(v)) {
        // A variable without a weight, such as a bit of a symbolic automaton, is no part of the number.
        const unsigned weight = Bdd_GetVariableWeight(v);
        path_.push_back({&group, *number, weight == kNoWeight ? 0 : weight, false});
        return true;
      }
    }
    return false;
  }

  std::span<const AnyGroup> groups_;
  Path path_;
  std::unordered_set<Bdd_Edge> pathless_;  // exponentially many ways may lead into such a node
  bool stopped_ = false;
};

// A group of a decoder, with the caller's two result arrays for each of its numbers.
struct Decoded : Group {
  // The least and greatest value of a single number before any bit is known; used when processes
  // is empty.
  std::array<unsigned, 2> startingRange;
  // Two entries for each process, least value first; used when processes is set.
  const unsigned* startingTable;
  // Points to one array pointer for each number of the group; those pointers are replaced when the
  // arrays grow.
  unsigned** mins;
  unsigned** maxs;

  // Points to the pair of least and greatest value: for process 2 of a composition, entries 4 and
  // 5 of the table.
  const unsigned* start(std::size_t number) const {
    return processes ? &startingTable[2 * number] : startingRange.data();
  }
};

Decoded range(char letter, unsigned min, unsigned max, unsigned** mins, unsigned** maxs) {
  return {{letter, std::nullopt}, {min, max}, nullptr, mins, maxs};
}

Decoded ranges(char letter, unsigned processes, const unsigned* table, unsigned** mins, unsigned** maxs) {
  return {{letter, processes}, {}, table, mins, maxs};
}

class Records {
 public:
  // The caller's count is also the starting point: records already there are kept and new ones go
  // behind them. Capacity is taken to equal that count, so the first append always reallocates.
  Records(const char* operation, std::span<const Decoded> groups, unsigned& count)
      : operation_(operation), groups_(groups), count_(count), capacity_(count) {}

  // Turns one path into one record: the lowest and highest value of every number on that path.
  // With a start of 0 to 7 and weights 4, 2 and 1, a path with 4 true, 2 false and 1 skipped gives
  // 4 to 5.
  void append(const PathWalk<Decoded>::Path& path) {
    const bool full = count_ == capacity_;
    // The added 1 gets growth going from an empty array: 0, 1, 3, 7, 15.
    if (full) capacity_ = 2 * capacity_ + 1;
    for (const Decoded& group : groups_) {
      // All arrays share one count and one capacity, so they must grow together, and a number
      // without a bit on the path still gets its starting range.
      for (unsigned number = 0; number < group.numbers(); ++number) {
        if (full) {
          grow(group.mins[number]);
          grow(group.maxs[number]);
        }
        group.mins[number][count_] = group.start(number)[0];
        group.maxs[number][count_] = group.start(number)[1];
      }
    }
    for (const auto& bit : path) {
      if (bit.value) {
        // A true bit raises the minimum and a false bit lowers the maximum; a skipped one changes
        // neither and so widens the range.
        bit.group->mins[bit.number][count_] += bit.weight;
      } else {
        bit.group->maxs[bit.number][count_] -= bit.weight;
      }
    }
    ++count_;
  }

 private:
  // Before the first record the caller's pointer may hold anything.
  void grow(unsigned*& array) const {
    // A null pointer makes realloc allocate afresh. With records present, the array must have come
    // from malloc or its relatives.
    array = static_cast<unsigned*>(std::realloc(count_ > 0 ? array : nullptr, capacity_ * sizeof(unsigned)));
    if (!array || capacity_ > UINT_MAX) fatal(stdout, "%s: Out of memory error!\n", operation_);
  }

  const char* operation_;
  std::span<const Decoded> groups_;
  // Refers to the caller's counter, which is thus up to date after each record.
  unsigned& count_;
  std::size_t capacity_;
};

// Resolves the negation flag, then appends a record for each path; the report gives true to keep
// the walk going.
void decode(const char* operation, Bdd_Edge f, Zel_Boolean mark, unsigned* count,
            std::initializer_list<Decoded> groups) {
  guarded(operation, [&] {
    Records records(operation, groups, *count);
    PathWalk<Decoded>(groups).walk(BddTransferMark(f, mark), [&](const auto& path) {
      records.append(path);
      return true;
    });
  });
}

// A group of an extractor, which adds number i to codes[2i].
struct Extracted : Group {
  unsigned* codes;
};

Extracted code(char letter, unsigned* sum) { return {{letter, std::nullopt}, sum}; }

// An extractor is not told how long the table is: only a negative position is known to lie outside it.
Extracted codes(char letter, unsigned* table) { return {{letter, INT_MAX}, table}; }

// Adds the bits of the first path to the caller's numbers, which must therefore hold their
// starting values beforehand. Gives false and changes nothing when no path consists of the groups'
// variables alone.
Zel_Boolean extract(const char* operation, Bdd_Edge f, Zel_Boolean mark,
                    std::initializer_list<Extracted> groups) {
  return guarded(operation, [&] {
    return PathWalk<Extracted>(groups).walk(BddTransferMark(f, mark), [](const auto& path) {
      for (const auto& bit : path) {
        // Only even entries are written, so in a table of ranges the upper bounds stay as they
        // were. A single number has index 0 and lands in the variable itself.
        if (bit.value) bit.group->codes[2 * bit.number] += bit.weight;
      }
      // Giving false ends the walk after one path. Skipped variables count as 0.
      return false;
    });
  });
}

}  // namespace
}  // namespace zel::bdd

using namespace zel::bdd;

void Bdd_DecodeA(Bdd_Edge f, Zel_Boolean mark, unsigned minA, unsigned maxA, unsigned* rnum, unsigned** rmin,
                 unsigned** rmax) {
  decode(__func__, f, mark, rnum, {range('a', minA, maxA, rmin, rmax)});
}

void Bdd_DecodeR(Bdd_Edge f, Zel_Boolean mark, unsigned minR, unsigned maxR, unsigned* rnum, unsigned** rmin,
                 unsigned** rmax) {
  decode(__func__, f, mark, rnum, {range('r', minR, maxR, rmin, rmax)});
}

// The order of the groups in the list does not affect the records, as their letters differ.
void Bdd_DecodeRAS(Bdd_Edge f, Zel_Boolean mark, unsigned minR, unsigned maxR, unsigned minA, unsigned maxA,
                   unsigned minS, unsigned maxS, unsigned* rnum, unsigned** rminr, unsigned** rmaxr,
                   unsigned** rmina, unsigned** rmaxa, unsigned** rmins, unsigned** rmaxs) {
  decode(__func__, f, mark, rnum,
         {range('r', minR, maxR, rminr, rmaxr), range('s', minS, maxS, rmins, rmaxs),
          range('a', minA, maxA, rmina, rmaxa)});
}

void Bdd_DecodeRP(Bdd_Edge f, Zel_Boolean mark, unsigned minR, unsigned maxR, unsigned minP, unsigned maxP,
                  unsigned* rnum, unsigned** rminr, unsigned** rmaxr, unsigned** rminp, unsigned** rmaxp) {
  decode(__func__, f, mark, rnum,
         {range('r', minR, maxR, rminr, rmaxr), range('p', minP, maxP, rminp, rmaxp)});
}

// The table holds 2n entries, and rmin and rmax point to n array pointers each. Paths with a
// variable of a process at position n or above give no record.
void Bdd_DecodeRRR(unsigned n, Bdd_Edge f, Zel_Boolean mark, const unsigned* decodingTableR, unsigned* rnum,
                   unsigned** rmin, unsigned** rmax) {
  decode(__func__, f, mark, rnum, {ranges('r', n, decodingTableR, rmin, rmax)});
}

void Bdd_DecodeRRRASSS(unsigned n, Bdd_Edge f, Zel_Boolean mark, unsigned minA, unsigned maxA,
                       const unsigned* decodingTableR, const unsigned* decodingTableS, unsigned* rnum,
                       unsigned** rminr, unsigned** rmaxr, unsigned** rmina, unsigned** rmaxa,
                       unsigned** rmins, unsigned** rmaxs) {
  decode(__func__, f, mark, rnum,
         {ranges('r', n, decodingTableR, rminr, rmaxr), ranges('s', n, decodingTableS, rmins, rmaxs),
          range('a', minA, maxA, rmina, rmaxa)});
}

void Bdd_DecodeRRRP(unsigned n, Bdd_Edge f, Zel_Boolean mark, const unsigned* decodingTableR, unsigned minP,
                    unsigned maxP, unsigned* rnum, unsigned** rminr, unsigned** rmaxr, unsigned** rminp,
                    unsigned** rmaxp) {
  decode(__func__, f, mark, rnum,
         {ranges('r', n, decodingTableR, rminr, rmaxr), range('p', minP, maxP, rminp, rmaxp)});
}

// The two letters may range over different numbers of processes, n1 for r and n2 for p.
void Bdd_DecodeRRRPPP(unsigned n1, unsigned n2, Bdd_Edge f, Zel_Boolean mark, const unsigned* decodingTableR,
                      const unsigned* decodingTableP, unsigned* rnum, unsigned** rminr, unsigned** rmaxr,
                      unsigned** rminp, unsigned** rmaxp) {
  decode(__func__, f, mark, rnum,
         {ranges('r', n1, decodingTableR, rminr, rmaxr), ranges('p', n2, decodingTableP, rminp, rmaxp)});
}

Zel_Boolean Bdd_ExtractA(Bdd_Edge f, Zel_Boolean mark, unsigned* minA) {
  return extract(__func__, f, mark, {code('a', minA)});
}

Zel_Boolean Bdd_ExtractR(Bdd_Edge f, Zel_Boolean mark, unsigned* minR) {
  return extract(__func__, f, mark, {code('r', minR)});
}

Zel_Boolean Bdd_ExtractRAS(Bdd_Edge f, Zel_Boolean mark, unsigned* minR, unsigned* minA, unsigned* minS) {
  return extract(__func__, f, mark, {code('r', minR), code('s', minS), code('a', minA)});
}

// The table needs an entry 2i for each process position i that occurs in f.
Zel_Boolean Bdd_ExtractRRR(Bdd_Edge f, Zel_Boolean mark, unsigned* decodingTableR) {
  return extract(__func__, f, mark, {codes('r', decodingTableR)});
}

Zel_Boolean Bdd_ExtractRRRASSS(Bdd_Edge f, Zel_Boolean mark, unsigned* minA, unsigned* decodingTableR,
                               unsigned* decodingTableS) {
  return extract(__func__, f, mark,
                 {codes('r', decodingTableR), codes('s', decodingTableS), code('a', minA)});
}
