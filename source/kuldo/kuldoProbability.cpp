#include "fatal.h"
#include "kuldoLocalInfo.h"
#include "kuldoManager.h"

namespace zel::kuldo {
namespace {

class Probability {
 public:
  explicit Probability(const Manager& manager) : type_(manager.type), variables_(manager.variableTable) {}

  double evalProbability(Edge f) const {
    const Chances ofRoot =
        LocalInfo(f).fold(Chances{1, 0}, [&](const KuldoNode& node, Chances low, Chances high) {
          const double p = ofVariable(node.v);
          low = along(node.f, low);
          high = along(node.t, high);
          return Chances{(1 - p) * (ofSkipped(node.v, node.f) * low.ofOne) +
                             p * (ofSkipped(node.v, node.t) * high.ofOne),
                         (1 - p) * low.ofZero + p * high.ofZero};
        });
    return ofContext(f) * along(f, ofRoot).ofOne;
  }

 private:
  // The second is kept so that a complement loses no precision. It is right in the OBDD types only.
  struct Chances {
    double ofOne, ofZero;
  };

  double ofVariable(Variable v) const {
    const auto* data = static_cast<const double*>(variables_[v].data);
    return data ? *data : 0;
  }

  double allAbsent(Variable from, Variable to) const {
    double product = 1;
    for (const Variable v : variables_.run(from, to)) product *= 1 - ofVariable(v);
    return product;
  }

  // The chance that the variables which an edge out of a node of v skips are as the edge needs them.
  double ofSkipped(Variable v, Edge edge) const {
    return allAbsent(isZbdd(type_) ? variables_.below(v) : edge.tag(), edge->v);
  }

  // The same for the variables above the root's node, which a ZBDD leaves absent from the top.
  double ofContext(Edge f) const { return allAbsent(isZbdd(type_) ? variables_.topmost() : f.tag(), f->v); }

  Chances along(Edge edge, Chances chances) const {
    if (!edge.marked()) return chances;
    if (isZbdd(type_)) return {chances.ofOne - allAbsent(edge->v, 0), 0};
    return {chances.ofZero, chances.ofOne};
  }

  const Type type_;
  const KuldoVariableTable& variables_;
};

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

double Kuldo_Managed_EvalProbability(Kuldo_Manager handle, Kuldo_Edge f) {
  return f ? guarded(__func__, [&] { return Probability(resolve(handle)).evalProbability(f); }) : 0;
}
