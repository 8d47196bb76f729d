// Functions made from numbers, given or drawn.
#include <cstdlib>

#include "kuldoCofactor.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

using Number = unsigned long long;

// The variables of a cube, the topmost first; it carries the most significant bit of a minterm's number.
class Support {
 public:
  explicit Support(Edge cube) {
    for (; !cube.isTerminal(); cube = cube->t) variables_.push_back(cube->v);
  }

  std::size_t size() const { return variables_.size(); }
  bool isCountable() const { return size() < 64; }
  Number minterms() const { return Number{1} << size(); }

  // Visits each variable with its bit of n, from the bottom up. A number out of range has every bit set.
  template <class Visitor>
  void forEachBit(Number n, Visitor visit) const {
    n = std::min(n, minterms() - 1);
    for (auto v = variables_.rbegin(); v != variables_.rend(); ++v, n >>= 1) visit(*v, (n & 1) != 0);
  }

  Number drawMinterm() const {
    constexpr std::size_t kDrawnBits = 31;
    if (size() <= kDrawnBits) return static_cast<Number>(std::rand()) * minterms() / 2147483647;
    Number n = 0;
    for (std::size_t bits = 0; bits < size(); bits += kDrawnBits) {
      n = n << kDrawnBits | static_cast<Number>(std::rand());
    }
    return n % minterms();
  }

 private:
  std::vector<Variable> variables_;
};

// The part of `universe`, in which the support's variables are free, where they spell n.
template <Type type>
Edge createMinterm(Manager& manager, const Support& support, Edge universe, Number n) {
  support.forEachBit(
      n, [&](Variable v, bool bit) { universe = KuldoManagedVarSubset<type>(manager, universe, v, bit); });
  return universe;
}

template <Type type>
Edge createFunction(Manager& manager, const Support& support, Number table) {
  constexpr std::size_t kMostVariables = 5;
  if (support.size() > kMostVariables) return {};
  const Number minterms = support.minterms();
  table = std::min(table, (Number{1} << minterms) - 1);
  Edge result = manager.zero;
  for (Number n = 0; n < minterms; ++n) {
    if (!(table >> (minterms - 1 - n) & 1)) continue;
    result = KuldoManagedOr<type>(manager, result, createMinterm<type>(manager, support, manager.one, n));
  }
  return result;
}

// Every combination of the support's variables, and of no other.
template <Type type>
Edge allCombinations(Manager& manager, Edge cube) {
  Edge result = baseSet<type>(manager);
  for (; !cube.isTerminal(); cube = cube->t) result = KuldoManagedE<type>(manager, result, cube->v);
  return result;
}

// Above one half it is quicker to draw what is left out.
template <Type type>
Edge drawShare(Manager& manager, const Support& support, Edge universe, double ratio) {
  if (!(ratio >= 0 && ratio <= 1) || !support.isCountable()) return {};
  const bool drawMissing = ratio > 0.5;
  const double share = drawMissing ? 1 - ratio : ratio;
  Edge drawn = manager.zero;
  for (auto wanted = static_cast<Number>(share * static_cast<double>(support.minterms()) + 0.5);
       wanted > 0;) {
    const Edge minterm = createMinterm<type>(manager, support, universe, support.drawMinterm());
    const Edge more = KuldoManagedOr<type>(manager, drawn, minterm);
    if (std::exchange(drawn, more) != more) --wanted;
  }
  return drawMissing ? KuldoManagedGt<type>(manager, universe, drawn) : drawn;
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_CreateMinterm(Kuldo_Manager handle, Kuldo_Edge cube, unsigned long long n) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_CreateMinterm", {cube}, [&]<Type type> {
    const Support support(cube);
    return support.isCountable() ? createMinterm<type>(manager, support, manager.one, n) : Edge();
  });
}

Kuldo_Edge Kuldo_Managed_CreateFunction(Kuldo_Manager handle, Kuldo_Edge cube, unsigned long long x) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_CreateFunction", {cube},
                 [&]<Type type> { return createFunction<type>(manager, Support(cube), x); });
}

Kuldo_Edge Kuldo_Managed_RandomFunction(Kuldo_Manager handle, Kuldo_Edge cube, double ratio) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Random", {cube},
                 [&]<Type type> { return drawShare<type>(manager, Support(cube), manager.one, ratio); });
}

Kuldo_Edge Kuldo_Managed_RandomSet(Kuldo_Manager handle, Kuldo_Edge cube, double ratio) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_RandomSet", {cube}, [&]<Type type> {
    return drawShare<type>(manager, Support(cube), allCombinations<type>(manager, cube), ratio);
  });
}
