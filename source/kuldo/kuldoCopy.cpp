/*
 * Rebuilds functions of one manager inside another. The variables are matched first, by name for
 * the public calls or with fresh ones for a PrivateCopy, because a Copier compares the two orders
 * when it is constructed. It then descends from the source's topmost variable, splits each
 * function there and puts the copied halves together in the target, remembering finished parts so
 * that functions copied in one call share them.
 */
#include "kuldoCopy.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "kuldoBoolean.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// For each variable of the source its counterpart in the target; 0 for one that is left out.
using Counterparts = std::vector<Variable>;

// The target must have no further variables: a, b against a, b, c counts as different. Source
// variables that are left out do not matter.
bool haveSameOrder(const Manager& source, const Manager& target, const Counterparts& counterparts) {
  std::vector<Variable> order;
  for (const Variable v : source.variableTable.order()) {
    if (counterparts[v] != 0) order.push_back(counterparts[v]);
  }
  return std::ranges::equal(order, target.variableTable.order());
}

// Where the two orders agree the copy is made node for node. Otherwise each part is a whole function of the
// target, in which the variables that the part does not mention are free. The source is only read.
template <Type targetType>
class Copier {
 public:
  // In a ZBDD a skipped variable is 0, elsewhere it is free, and in a copy by whole functions it
  // is free for any target type. So ZBDD to ZBDD skips alike in the same order, but not in
  // different orders. skipsAlike_ reads nodeForNode_, which therefore has to be declared before
  // it.
  Copier(const Manager& source, Manager& target, const Counterparts& counterparts)
      : source_(source),
        target_(target),
        counterparts_(counterparts),
        nodeForNode_(haveSameOrder(source, target, counterparts)),
        skipsAlike_(isZbdd(source.type) == (nodeForNode_ && isZbdd(targetType))) {}

  Edge copy(Edge f) { return target_.refresh(copyFrom(source_.variableTable.topmost(), f)); }

 private:
  // f as it reads from the variable `first` down.
  Edge copyFrom(Variable first, Edge f) {
    if (f == source_.zero) return target_.zero;
    // In the tagged type this is the start of the run, so the run is split one variable at a time
    // and `skipped` holds just the free variables before it.
    const Variable v = source_.type == Type::Tzbdd ? top<Type::Tzbdd>(f) : f->v;
    Edge result = copyAt(v, f);
    if (skipsAlike_) return result;
    const std::span<const Variable> skipped = source_.variableTable.run(first, v);
    for (auto w = skipped.rbegin(); w != skipped.rend(); ++w) {
      // Works upwards from v. With a ZBDD source, an edge that starts at a and leads to c in the
      // order a, b, c is wrapped in b and then in a, each with zero as its high half.
      result = combine(*w, result, isZbdd(source_.type) ? target_.zero : result);
    }
    return result;
  }

  Edge copyAt(Variable v, Edge f) {
    // The bare terminal of a ZBDD means that all variables are 0, so a copy by whole functions
    // starts from the constant true, where all are free.
    if (v == 0) return nodeForNode_ ? target_.terminal : target_.one;
    // The remembered copy starts at f's own top variable. Variables skipped on the way to f depend
    // on the path and are added by copyFrom.
    if (const auto known = copies_.find(f); known != copies_.end()) return known->second;
    const auto [low, high] =
        dispatch(source_, "Kuldo_Managed_Copy", [&]<Type type> { return split<type>(source_, f, v); });
    const Variable next = source_.variableTable.below(v);
    const Edge lowCopy = copyFrom(next, low);
    const Edge result = combine(v, lowCopy, copyFrom(next, high));
    copies_.emplace(f, result);
    return result;
  }

  Edge combine(Variable v, Edge low, Edge high) {
    const Variable w = counterparts_[v];
    // Without a counterpart the part where v is 0 stands for both, which is right as long as the
    // function does not depend on v.
    if (w == 0) return low;
    // join demands that w stand above both halves. In another order w may belong between or below
    // their variables, so there choose does the work.
    return nodeForNode_ ? join<targetType>(target_, w, low, high)
                        : target_.refresh(choose<targetType>(target_, w, low, high));
  }

  const Manager& source_;
  Manager& target_;
  const Counterparts& counterparts_;
  const bool nodeForNode_;
  const bool skipsAlike_;  // whether a variable that an edge skips means the same on both sides
  std::unordered_map<Edge, Edge, EdgeHash> copies_;
};

std::vector<Edge> KuldoCopy(const Manager& source, Manager& target, const Counterparts& counterparts,
                            std::span<const Edge> functions) {
  // One copier serves all functions. Null entries stay null, so the result matches the input index
  // by index.
  return dispatch(target, "Kuldo_Managed_Copy", [&]<Type type> {
    Copier<type> copier(source, target, counterparts);
    std::vector<Edge> copies;
    for (const Edge f : functions) copies.push_back(f ? copier.copy(f) : f);
    return copies;
  });
}

Counterparts shareVariables(const Manager& source, Manager& target) {
  Counterparts counterparts(source.variableTable.num());
  inOrderOfAdding(target, source.variableTable.order(), [&](Variable v) {
    const KuldoVariable& entry = source.variableTable[v];
    counterparts[v] = Kuldo_Managed_AddVariableByName(&target, entry.name.c_str());
    // The source's data replaces what the target's variable held.
    target.variableTable[counterparts[v]].data = entry.data;
  });
  return counterparts;
}

}  // namespace

PrivateCopy::PrivateCopy(const Manager& source, std::span<const Variable> variables,
                         std::span<const Edge> functions)
    : manager_(std::make_unique<Manager>(source.type)), originals_(1) {
  // Generated names, because the source's may repeat.
  Counterparts counterparts(source.variableTable.num());
  // originals_ starts with an entry for variable 0, and push_back relies on the new manager
  // numbering its variables 1, 2, ... as they are added. For the variables 5, 3 an OBDD gets {0,
  // 5, 3} and the other types {0, 3, 5}.
  inOrderOfAdding(source, variables, [&](Variable v) {
    counterparts[v] = Kuldo_Managed_AddVariableByName(manager_.get(), nullptr);
    originals_.push_back(v);
  });
  edges_ = KuldoCopy(source, *manager_, counterparts, functions);
  for (const Edge f : edges_) manager_->formulaTable.append(f, kPermanent);
}

std::vector<Variable> PrivateCopy::order() const {
  std::vector<Variable> order;
  for (const Variable v : manager_->variableTable.order()) order.push_back(originals_[v]);
  return order;
}

}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_Copy(Kuldo_Manager handle1, Kuldo_Manager handle2, Kuldo_Edge f) {
  const Manager& source = resolve(handle1);
  Manager& target = resolve(handle2);
  if (&source == &target) return f;
  return guarded(__func__, [&] {
    const Edge function = f;
    // The source's variables are added to the target even when f is null or constant.
    const Edge copy = KuldoCopy(source, target, shareVariables(source, target), {&function, 1}).front();
    return copy ? target.handOut(copy).handle() : nullptr;
  });
}

void Kuldo_Managed_CopyFormula(Kuldo_Manager handle1, Kuldo_Manager handle2, const char* name) {
  Kuldo_Edge f = nullptr;
  if (!Kuldo_Managed_FindFormula(handle1, name, nullptr, &f)) return;
  if (Kuldo_Managed_FindFormula(handle2, name, nullptr, nullptr)) {
    std::puts("WARNING (Kuldo_Managed_CopyFormula): formula overwritten!");
  }
  // The constant false is passed on directly, which avoids adding the source's variables to the
  // target.
  const bool isFalse = Edge(f) == resolve(handle1).zero;
  Kuldo_Managed_AddFormula(
      handle2, name, isFalse ? resolve(handle2).zero.handle() : Kuldo_Managed_Copy(handle1, handle2, f), -1);
}
