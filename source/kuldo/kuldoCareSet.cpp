// The two generalised cofactors of a function by a care set.
#include <unordered_map>

#include "kuldoCofactor.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// With a above b, f = b and d = a or b, Constrain gives "not a, or b", which has gained the
// variable a. Simplify first merges the halves of d into one, and so gives b.
enum class Cofactor { Constrain, Simplify };

// The results depend on the order of the variables, so they are remembered for one call only.
template <Type type, Cofactor kind>
class CareSetCofactor {
 public:
  explicit CareSetCofactor(Manager& manager) : manager_(manager) {}

  Edge of(Edge f, Edge d) {
    // Only the outermost call can get here: compute never passes on a care set that is zero.
    if (d == manager_.zero) return kind == Cofactor::Constrain ? d : Edge();
    if (d == manager_.one || f.isTerminal()) return f;
    if (f == d) return manager_.one;
    // The reference outlives the recursion, because an unordered_map does not move its elements
    // when it grows. Null marks a pair that is not computed yet.
    Edge& known = results_[{f, d}];
    if (!known) known = compute(f, d);
    return known;
  }

 private:
  Edge compute(Edge f, Edge d) {
    const Variable v = top<type>(manager_, f, d);
    const auto [f0, f1] = split<type>(manager_, f, v);
    const auto [d0, d1] = split<type>(manager_, d, v);
    if (kind == Cofactor::Simplify && f->v != v) return of(f, KuldoManagedOr<type>(manager_, d0, d1));
    // A half outside the care set is free, so it takes the result of the other half and no node at
    // v is needed.
    if (d0 == manager_.zero) return of(f1, d1);
    if (d1 == manager_.zero) return of(f0, d0);
    const Edge low = of(f0, d0);
    return join<type>(manager_, v, low, of(f1, d1));
  }

  Manager& manager_;
  std::unordered_map<std::pair<Edge, Edge>, Edge, EdgeHash> results_;
};

// Under a manager that is not of an OBDD type, f comes back unchanged.
template <Cofactor kind>
Kuldo_Edge cofactor(Manager& manager, const char* operation, Kuldo_Edge f, Kuldo_Edge d) {
  if (!isObdd(manager.type)) {
    notSupportedYet(operation);
    return f;
  }
  return operate(manager, operation, {f, d},
                 [&]<Type type> { return CareSetCofactor<type, kind>(manager).of(f, d); });
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_Constrain(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge d) {
  return cofactor<Cofactor::Constrain>(resolve(handle), "Kuldo_Constrain", f, d);
}

Kuldo_Edge Kuldo_Managed_Simplify(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge d) {
  return cofactor<Cofactor::Simplify>(resolve(handle), "Kuldo_Simplify", f, d);
}
