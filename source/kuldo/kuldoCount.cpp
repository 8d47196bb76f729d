// Measures of one function. Each visits a node once, however many paths lead to it.
#include "kuldoCount.h"

#include <gmp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "fatal.h"
#include "kuldoLocalInfo.h"

namespace zel::kuldo {
namespace {

// Visits the nodes that f would have without complemented edges, with their variable and true successors.
template <class Visitor>
void forEachPlainNode(Type type, const LocalInfo& info, Edge f, Visitor visit) {
  // Bit 0 records that a node is reached by an unmarked edge, bit 1 by a marked one; the extra
  // entry is for the terminal.
  std::vector<std::uint8_t> polarities(info.size() + 1);
  const auto reach = [&](Edge edge) { polarities[info.KuldoGetSeqByNode(edge)] |= 1 << edge.marked(); };
  reach(f);
  // Parents come before their successors, so both bits of a node are final when its turn comes. A
  // node with both bits is visited twice, once as itself and once as its complement.
  for (auto node = info.bottomUp().rbegin(); node != info.bottomUp().rend(); ++node) {
    for (const bool marked : {false, true}) {
      if (!(polarities[info.KuldoGetSeqByNode(*node)] & 1 << marked)) continue;
      const Edge low = (*node)->f.flippedIf(marked);
      // The complement passes to both successors in an OBDD. In a ZBDD a mark only toggles the
      // empty combination, which lies along the else-edges, so the then-edge stays as it is.
      const Edge high = (*node)->t.flippedIf(marked && type == Type::ObddCe);
      reach(low);
      reach(high);
      visit((*node)->v, low, high);
    }
  }
}

unsigned KuldoComplementedEdgeNumber(const LocalInfo& info, Edge f) {
  unsigned count = f.marked();
  for (const KuldoNode* node : info.preorder()) count += node->f.marked() + node->t.marked();
  return count;
}

// Without complemented edges, a marked edge ends in a terminal of its own.
unsigned plainTerminals(const LocalInfo& info, Edge f) {
  // A constant has one terminal even if its own edge is marked.
  return !f.isTerminal() && KuldoComplementedEdgeNumber(info, f) > 0 ? 2 : 1;
}

std::vector<Variable> dependentVariables(const Manager& manager, const LocalInfo& info, Edge f) {
  const KuldoVariableTable& variables = manager.variableTable;
  // For each level, the end of the longest range of dependent levels that starts there.
  std::vector<Level> rangeEnd(variables.num());
  // A range includes `from` and excludes `to`. Several ranges can start at one level, and the
  // longest covers the rest.
  const auto addRange = [&](Level from, Level to) { rangeEnd[from] = std::max(rangeEnd[from], to); };
  const auto addSkipped = [&](Level from, Edge edge) {
    // The constant false stays false whatever the skipped variables are, so it adds no dependence.
    if (edge == manager.zero) return;
    addRange(isZbdd(manager.type) ? from : variables.level(edge.tag()), variables.level(edge->v));
  };
  if (isObdd(manager.type)) {
    // An OBDD has no node with two equal successors, so exactly the variables of its nodes matter.
    for (const KuldoNode* node : info.preorder()) {
      addRange(variables.level(node->v), variables.level(node->v) + 1);
    }
  } else {
    // The root edge can skip variables too. In a ZBDD these count from the top of the order, in
    // the tagged type from the start of the run.
    addSkipped(0, f);
    forEachPlainNode(manager.type, info, f, [&](Variable v, Edge low, Edge high) {
      const Level next = variables.level(v) + 1;
      // Equal halves make the variable of the node free, at least on this path.
      if (low != high) addRange(next - 1, next);
      addSkipped(next, low);
      addSkipped(next, high);
    });
  }

  std::vector<Variable> dependent;
  // `end` is the furthest end of the ranges that started so far. With the ranges 0 to 2 and 1 to 4
  // it becomes 2 and then 4, so levels 0 to 3 are dependent and level 4 is not.
  for (Level level = 0, end = 0; level < variables.num(); ++level) {
    end = std::max(end, rangeEnd[level]);
    if (level < end) dependent.push_back(variables.atLevel(level));
  }
  return dependent;
}

// A number too large for a double, until it is scaled.
struct Scaled {
  double mantissa;
  long exponent;

  // std::ldexp takes an int, so the sum is clamped before the cast; at such extremes the result is
  // infinite or zero anyway. A count of 4 is held as 0.5 with exponent 3, and times 2^-3 it gives
  // 0.5.
  double timesTwoTo(long power) const {
    return std::ldexp(mantissa, static_cast<int>(std::clamp<long>(exponent + power, INT_MIN, INT_MAX)));
  }
};

// Counts exactly: the combinations in a ZBDD, otherwise the satisfying assignments over `bits` variables,
// which include all that the function depends on. The numbers have one width and lie side by side in one
// array.
class MintermCounter {
 public:
  // A count reaches at most 2^bits, but the sum of two halves can reach 2^(bits + 1) before it is
  // shifted, so bit number bits + 1 must fit. With 64-bit limbs, 63 variables already take two
  // limbs. Besides one slot per node there is one for the terminal and one for scratch.
  MintermCounter(const Manager& manager, const LocalInfo& info, std::size_t bits)
      : manager_(manager),
        info_(info),
        width_(static_cast<mp_size_t>((bits + 1) / GMP_NUMB_BITS + 1)),
        limbs_((info.size() + 2) * width_) {
    const std::size_t power = isZbdd(manager.type) ? 0 : bits;
    // The terminal of a ZBDD holds one combination, the empty one; otherwise it is true for all
    // 2^bits assignments. With 64-bit limbs and 70 variables this sets bit 6 of limb 1.
    terminal()[power / GMP_NUMB_BITS] = mp_limb_t{1} << power % GMP_NUMB_BITS;
  }

  // Successors must be finished before their parents, hence the bottom-up order. The last
  // countEdge applies the root's own mark and run, reusing the scratch slot.
  Scaled mintermCount(Edge f) {
    for (KuldoNode* node : info_.bottomUp()) {
      mp_limb_t* sum = slot(info_.KuldoGetSeqByNode(node));
      countEdge(sum, node->f);
      countEdge(scratch(), node->t);
      mpn_add_n(sum, sum, scratch(), width_);
      // Each half was counted over all variables, including both values of this one, so the sum is
      // twice too large. For a single variable with bits = 2, (0 + 4) / 2 gives 2 of the 4
      // assignments.
      if (!isZbdd(manager_.type)) mpn_rshift(sum, sum, width_, 1);
    }
    countEdge(scratch(), f);
    mpz_t view;
    Scaled count{};
    // The view reads the limbs in place and owns no memory, so it needs no mpz_clear.
    count.mantissa = mpz_get_d_2exp(&count.exponent, mpz_roinit_n(view, scratch(), width_));
    return count;
  }

 private:
  mp_limb_t* slot(unsigned number) { return &limbs_[number * width_]; }
  mp_limb_t* terminal() { return slot(info_.size()); }
  mp_limb_t* scratch() { return slot(info_.size() + 1); }

  void countEdge(mp_limb_t* count, Edge f) {
    const mp_limb_t* ofNode = slot(info_.KuldoGetSeqByNode(f));
    if (!f.marked()) {
      std::copy_n(ofNode, width_, count);
    } else if (isZbdd(manager_.type)) {
      // An unmarked edge holds the empty combination wherever the type has marks.
      mpn_sub_1(count, ofNode, width_, 1);
    } else {
      // The complement holds for the remaining assignments out of 2^bits.
      mpn_sub_n(count, terminal(), ofNode, width_);
    }
    // Each variable of a run halves the count.
    for (std::size_t run = manager_.variableTable.run(f.tag(), f->v).size(); run > 0;) {
      // mpn_rshift accepts shifts from 1 to one less than the limb's width, so a long run takes
      // several steps: with 64-bit limbs, 100 is shifted as 63 and 37.
      const auto step = static_cast<unsigned>(std::min<std::size_t>(run, GMP_NUMB_BITS - 1));
      mpn_rshift(count, count, width_, step);
      run -= step;
    }
  }

  const Manager& manager_;
  const LocalInfo& info_;
  const mp_size_t width_;
  std::vector<mp_limb_t> limbs_;
};

struct Minterms {
  double count;
  double density;
};

Minterms countMinterms(const Manager& manager, Edge f, int nvars) {
  if (!f || f == manager.zero) return {0, 0};
  const LocalInfo info(f);
  const long dependent = std::ssize(dependentVariables(manager, info, f));
  // A value that is too small only brings this warning; the count is then taken over the dependent
  // variables, as it is for 0.
  if (nvars != 0 && nvars < dependent) std::fputs("WARNING (Kuldo_CountMinterms): nvars < depvar\n", stderr);

  const bool combinations = isZbdd(manager.type);
  // In a ZBDD the density refers to all variables of the manager, elsewhere to those that the
  // function depends on.
  const long bits = combinations ? std::ssize(manager.variableTable.order()) : dependent;
  const Scaled count = MintermCounter(manager, info, bits).mintermCount(f);
  // Every further free variable doubles the count but leaves the density alone. For x and y with
  // nvars = 5 the count is 1 * 2^3 = 8 and the density 1/4.
  return {count.timesTwoTo(combinations ? 0 : std::max(nvars - dependent, 0L)), count.timesTwoTo(-bits)};
}

// Each node keeps the paths to both constants, so that a mark can be applied without a second
// visit. The sums are unsigned and wrap around beyond 64 bits.
unsigned long long pathCount(const Manager& manager, const LocalInfo& info, Edge f) {
  struct Paths {
    unsigned long long toOne, toZero;
  };
  const auto along = [&](Edge edge, Paths paths) -> Paths {
    if (!edge.marked()) return paths;
    // In a ZBDD a mark takes away just the empty combination, so one path changes sides. The
    // unmarked edge holds that combination, so toOne is at least 1 here.
    if (isZbdd(manager.type)) return {paths.toOne - 1, paths.toZero + 1};
    return {paths.toZero, paths.toOne};
  };
  const Paths ofRoot = info.fold(Paths{1, 0}, [&](const KuldoNode& node, Paths low, Paths high) {
    low = along(node.f, low);
    high = along(node.t, high);
    return Paths{low.toOne + high.toOne, low.toZero + high.toZero};
  });
  return along(f, ofRoot).toOne;
}

float averageLevel(const LocalInfo& info) {
  // 2^4095 occurrences are too many for a double.
  struct Tree {
    long double occurrences, depthSum;
  };
  // Treats the diagram as a tree in which a shared node occurs once per path. Adding `occurrences`
  // moves everything below one level deeper, with the root at depth 1. One node with two different
  // terminal edges gives 3 occurrences and a depth sum of 3 + 1 + 1 = 5, on average 5/3.
  const Tree unfolded = info.fold(Tree{1, 1}, [](const KuldoNode& node, Tree low, Tree high) {
    // Two identical edges count as one branch.
    if (node.f == node.t) low = {0, 0};
    const long double occurrences = 1 + low.occurrences + high.occurrences;
    return Tree{occurrences, occurrences + low.depthSum + high.depthSum};
  });
  return static_cast<float>(unfolded.depthSum / unfolded.occurrences);
}

// A null edge measures 0.
template <class Measure>
auto measure(const char* operation, Edge f, Measure of) -> decltype(of(LocalInfo(f))) {
  if (!f) return 0;
  // The LocalInfo is built inside the guarded call; the one in the return type is never evaluated.
  return guarded(operation, [&] { return of(LocalInfo(f)); });
}

}  // namespace

std::vector<Variable> dependentVariables(const Manager& manager, Edge f) {
  return dependentVariables(manager, LocalInfo(f), f);
}

}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

unsigned int Kuldo_Managed_CountNodes(Kuldo_Manager handle, Kuldo_Edge f) {
  return measure(__func__, f, [&](const LocalInfo& info) {
    return info.size() + (hasComplementedEdges(resolve(handle).type) ? 1 : plainTerminals(info, f));
  });
}

// A node that is reached both marked and unmarked counts twice here, but once in
// Kuldo_Managed_CountNodes.
unsigned int Kuldo_Managed_CountNodesPlain(Kuldo_Manager handle, Kuldo_Edge f) {
  return measure(__func__, f, [&](const LocalInfo& info) {
    unsigned count = plainTerminals(info, f);
    forEachPlainNode(resolve(handle).type, info, f, [&](Variable, Edge, Edge) { ++count; });
    return count;
  });
}

unsigned int Kuldo_Managed_CountComplementedEdges(Kuldo_Manager handle, Kuldo_Edge f) {
  if (!hasComplementedEdges(resolve(handle).type)) return 0;
  return measure(__func__, f, [&](const LocalInfo& info) { return KuldoComplementedEdgeNumber(info, f); });
}

unsigned int Kuldo_Managed_DependentVariableNumber(Kuldo_Manager handle, Kuldo_Edge f,
                                                   Kuldo_Boolean /*select*/) {
  return measure(__func__, f, [&](const LocalInfo& info) {
    return static_cast<unsigned>(dependentVariables(resolve(handle), info, f).size());
  });
}

unsigned long long Kuldo_Managed_CountPaths(Kuldo_Manager handle, Kuldo_Edge f) {
  return measure(__func__, f, [&](const LocalInfo& info) { return pathCount(resolve(handle), info, f); });
}

double Kuldo_Managed_CountMinterms(Kuldo_Manager handle, Kuldo_Edge f, int nvars) {
  return guarded(__func__, [&] { return countMinterms(resolve(handle), f, nvars).count; });
}

// nvars affects only the warning here, not the result.
double Kuldo_Managed_DensityOfFunction(Kuldo_Manager handle, Kuldo_Edge f, int nvars) {
  return guarded(__func__, [&] { return countMinterms(resolve(handle), f, nvars).density; });
}

double Kuldo_Managed_DensityOfBDD(Kuldo_Manager handle, Kuldo_Edge f, int nvars) {
  if (!f) return 0;
  // Over the function's own variables, one terminal is counted in every type.
  const unsigned nodes = nvars != 0 ? Kuldo_Managed_CountNodes(handle, f) : LocalInfo(f).size() + 1;
  return Kuldo_Managed_CountMinterms(handle, f, nvars) / nodes;
}

unsigned int Kuldo_MaxLevel(Kuldo_Edge f) {
  return measure(__func__, f, [](const LocalInfo& info) {
    // The terminal counts as a level, so a constant gives 1. The run of a tagged edge adds
    // nothing, because only nodes are counted.
    return info.fold(1U,
                     [](const KuldoNode&, unsigned low, unsigned high) { return 1 + std::max(low, high); });
  });
}

float Kuldo_AvgLevel(Kuldo_Edge f) { return measure(__func__, f, averageLevel); }
