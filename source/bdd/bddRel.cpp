// The relational operators. By duality every keyword comes down to one recursion: a conjunction that is
// quantified existentially and renamed on the way.
#include <string>
#include <utility>

#include "bddInt.h"
#include "kuldoBoolean.h"
#include "text.h"

namespace zel::bdd {
namespace {

using kuldo::Edge;
using kuldo::Variable;

class RelationalProduct {
 public:
  RelationalProduct(const Plan& plan, RelationCache& cache) : plan_(plan), cache_(cache) {}

  Edge apply(Operator op, bool universal, Edge f, Edge g) const {
    switch (op) {
      case Operator::And: return conjunction(universal, f, g);
      case Operator::Or: return conjunction(!universal, f.flipped(), g.flipped()).flipped();
      case Operator::Impl: return conjunction(!universal, f, g.flipped()).flipped();
      case Operator::None: break;
    }
    return conjunction(universal, f, one_);
  }

 private:
  // A universal quantifier distributes over the conjunction.
  Edge conjunction(bool universal, Edge f, Edge g) const {
    if (!universal) return exists(f, g);
    const Edge failsF = exists(f.flipped(), one_);
    return kuldo::KuldoManagedOr<kType>(manager_, failsF, exists(g.flipped(), one_)).flipped();
  }

  // Brings the operands into the one form under which the cache knows them.
  Edge exists(Edge f, Edge g) const {
    if (const Edge single = kuldo::shortcut<kType, kuldo::Operation::And>(manager_, f, g)) {
      if (single.regular() == one_) return single;
      // Renaming alone commutes with negation.
      const bool flip = single.marked() && !plan_.quantifies;
      return existsBelowTop(single.flippedIf(flip), one_).flippedIf(flip);
    }
    return f < g ? existsBelowTop(f, g) : existsBelowTop(g, f);
  }

  Edge existsBelowTop(Edge f, Edge g) const {
    const RelationCache::Key key{f.word(), g.word(), plan_.key};
    cache_.prefetch(key);
    const Variable v = kuldo::top<kType>(manager_, f, g);
    if (manager_.variableTable.level(v) >= plan_.untouchedFrom) {
      return kuldo::KuldoManagedAnd<kType>(manager_, f, g);
    }

    return manager_.cached(cache_, key, [&] {
      const auto [f0, f1] = kuldo::split<kType>(manager_, f, v);
      const auto [g0, g1] = kuldo::split<kType>(manager_, g, v);
      const Edge low = exists(f0, g0);
      const Variable target = plan_.targets[v];
      if (target == Plan::kQuantified) return orExists(low, f1, g1);
      const Edge high = exists(f1, g1);
      // A renaming may have lifted a variable of the halves above the target, also when v itself stays.
      return plan_.renames ? kuldo::choose<kType>(manager_, target, low, high)
                           : kuldo::join<kType>(manager_, v, low, high);
    });
  }

  // `low` or the product of f and g. Without a renaming, an operand equal to `low` has no quantified variable
  // and so bounds the product; with one, the two are not written over the same variables.
  Edge orExists(Edge low, Edge f, Edge g) const {
    if (low == one_ || (!plan_.renames && (low == f || low == g))) return low;
    return kuldo::KuldoManagedOr<kType>(manager_, low, exists(f, g));
  }

  kuldo::Manager& manager_ = manager();
  const Edge one_ = manager_.one;
  const Plan& plan_;
  RelationCache& cache_;
};

Step stepFor(const char* format, Dialect dialect) {
  const auto plan = [&] { return layer().planner.stepFor(view(format), dialect, manager().variableTable); };
  return dialect == Dialect::Filtered ? orFatal(stderr, "Bdd_RelOpComplex: Out of memory!\n", plan) : plan();
}

Bdd_Edge applyToOne(const char* operation, Bdd_Edge operand, const char* format, Dialect dialect,
                    RelationCache& cache) {
  const auto core = [&](Edge f) {
    if (f.isTerminal()) return f;
    ++cache.num;
    const Step step = stepFor(format, dialect);
    return RelationalProduct(step.plan, cache).apply(Operator::None, step.universal, f, {});
  };
  return operate(operation, core, operand);
}

Edge stabilise(kuldo::Manager& engine, Edge f, Edge cube) {
  if (cube.isTerminal() || f == engine.zero) return f;
  const kuldo::KuldoVariableTable& variables = engine.variableTable;
  // The last variable has no twin until another is added, so a result holds for one number of variables.
  return engine.cached(layer().bddStabRSCache, {f.word(), cube.word(), variables.num()}, [&] {
    const Variable v = kuldo::top<kType>(engine, f, cube);
    const bool listed = v == cube->v;
    const Edge rest = listed ? cube->t : cube;
    const auto [f0, f1] = kuldo::split<kType>(engine, f, v);
    Edge low = stabilise(engine, f0, rest);
    Edge high = f1 == f0 ? low : stabilise(engine, f1, rest);
    if (const Variable twin = v + 1; listed && variables.contains(twin)) {
      low = kuldo::choose<kType>(engine, twin, low, engine.zero);
      high = kuldo::choose<kType>(engine, twin, engine.zero, high);
    }
    return kuldo::choose<kType>(engine, v, low, high);
  });
}

}  // namespace
}  // namespace zel::bdd

using namespace zel;
using namespace zel::bdd;

Bdd_Edge Bdd_RelOp(Bdd_Edge f, Bdd_Edge g, const char* format, Zel_Boolean /*firsttime*/) {
  const auto core = [&](Edge first, Edge second) {
    RelationCache& cache = layer().bddRelOpCache;
    ++cache.num;
    const Step step = stepFor(format, Dialect::Plain);
    return RelationalProduct(step.plan, cache).apply(step.op, step.universal, first, second);
  };
  return operate(__func__, core, f, g);
}

Bdd_Edge Bdd_RelOpSimple(Bdd_Edge f, const char* format, Zel_Boolean /*firsttime*/) {
  return applyToOne(__func__, f, format, Dialect::Plain, layer().bddRelOpSimpleCache);
}

Bdd_Edge Bdd_RelOpComplex(Bdd_Edge f, const char* format, Zel_Boolean /*firsttime*/) {
  return applyToOne(__func__, f, format, Dialect::Filtered, layer().bddRelOpComplexCache);
}

Bdd_Edge Bdd_NewState(Bdd_Edge f) { return Bdd_RelOpSimple(f, "Ex xR xA xP xQ S2R", TRUE); }

Bdd_Edge Bdd_NewState1(Bdd_Edge f, const char* name) {
  return guarded(__func__, [&] {
    return Bdd_RelOpComplex(f, formatted("Ex xA xR<%s> xP* xQ* S2R*", name).c_str(), TRUE);
  });
}

Bdd_Edge Bdd_NewState2(Bdd_Edge f, const char* name1, const char* name2) {
  return guarded(__func__, [&] {
    return Bdd_RelOpComplex(f, formatted("Ex xA xR<%s><%s> xP* xQ* S2R*", name1, name2).c_str(), TRUE);
  });
}

Bdd_Edge Bdd_NewEq(Bdd_Edge f, Bdd_Edge g) { return Bdd_RelOp(f, g, "#IMPL Ax xA xS xQ", TRUE); }

Bdd_Edge Bdd_StabRS(Bdd_Edge f, Bdd_Edge stablist) {
  const auto core = [](Edge function, Edge cube) { return stabilise(manager(), function, cube); };
  return operate(__func__, core, f, stablist);
}
