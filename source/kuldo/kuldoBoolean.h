// The cores of the Boolean operations. Like every core they refresh what they compute or find in a cache, and
// return an operand, or a part of one, as it is.
#pragma once

#include "kuldoDiagram.h"

namespace zel::kuldo {

// The result of a connective where it needs no recursion; null otherwise.
template <Type type, Operation operation>
Edge shortcut(const Manager& manager, Edge f, Edge g) {
  const Edge zero = manager.zero;
  const Edge one = manager.one;
  if constexpr (operation == Operation::And) {
    if (f == zero || g == zero || (type == Type::ObddCe && f == g.flipped())) return zero;
    if (f == one || f == g) return g;
    if (g == one) return f;
  } else if constexpr (operation == Operation::Or) {
    if (f == one || g == one) return one;
    if (f == zero || f == g) return g;
    if (g == zero) return f;
  } else if constexpr (operation == Operation::Xor) {
    if (f == g) return zero;
    if (f == zero) return g;
    if (g == zero) return f;
    if (type == Type::ObddCe && (f == one || g == one)) return (f == one ? g : f).flipped();
  } else {
    static_assert(operation == Operation::Gt);
    if (f == zero || g == one || f == g) return zero;
    if (g == zero) return f;
  }
  return {};
}

// One use of a connective, in the form in which the cache knows it. Making it starts to load what computing
// it will read, so a recursion makes both of its halves before it computes the first.
template <Type type, Operation operation>
class Application {
 public:
  Application(const Manager& manager, Edge f, Edge g) {
    if constexpr (type == Type::ObddCe && operation == Operation::Xor) {
      flip_ = f.marked() != g.marked();
      f = f.regular();
      g = g.regular();
    }
    f_ = shortcut<type, operation>(manager, f, g);
    if (f_) return;
    const bool exchange = operation != Operation::Gt && g < f;
    f_ = exchange ? g : f;
    g_ = exchange ? f : g;
    manager.opCache.prefetch(keyOf(operation, f_, g_));
    __builtin_prefetch(f.node());
    __builtin_prefetch(g.node());
  }

  Edge result(Manager& manager) const { return (g_ ? compute(manager, f_, g_) : f_).flippedIf(flip_); }

 private:
  static std::pair<Application, Application> halves(const Manager& manager, Edge f, Edge g, Variable v) {
    const auto [f0, f1] = split<type>(manager, f, v);
    const auto [g0, g1] = split<type>(manager, g, v);
    return {{manager, f0, g0}, {manager, f1, g1}};
  }

  // Loads one step further than the constructor did, while the other half is being computed.
  void lookAhead(const Manager& manager) const {
    if (!g_) return;
    if (const Edge known = manager.opCache.peek(keyOf(operation, f_, g_))) {
      __builtin_prefetch(known.node());
    } else {
      halves(manager, f_, g_, top<type>(manager, f_, g_));
    }
  }

  static Edge compute(Manager& manager, Edge f, Edge g) {
    return manager.cached(manager.opCache, keyOf(operation, f, g), [&] {
      const Variable v = top<type>(manager, f, g);
      const auto [low, high] = halves(manager, f, g, v);
      high.lookAhead(manager);
      const Edge lowResult = low.result(manager);
      return join<type>(manager, v, lowResult, high.result(manager));
    });
  }

  Edge f_;  // the result itself when g_ is null
  Edge g_;
  bool flip_ = false;
};

// The four connectives that make false of false and false, which lets them skip what a ZBDD skips.
template <Type type, Operation operation>
Edge apply(Manager& manager, Edge f, Edge g) {
  return Application<type, operation>(manager, f, g).result(manager);
}

template <Type type>
Edge KuldoManagedAnd(Manager& manager, Edge f, Edge g) {
  return apply<type, Operation::And>(manager, f, g);
}

template <Type type>
Edge KuldoManagedOr(Manager& manager, Edge f, Edge g) {
  if constexpr (type == Type::ObddCe) {
    return KuldoManagedAnd<type>(manager, f.flipped(), g.flipped()).flipped();
  } else {
    return apply<type, Operation::Or>(manager, f, g);
  }
}

template <Type type>
Edge KuldoManagedXor(Manager& manager, Edge f, Edge g) {
  return apply<type, Operation::Xor>(manager, f, g);
}

template <Type type>
Edge KuldoManagedGt(Manager& manager, Edge f, Edge g) {
  if constexpr (type == Type::ObddCe) {
    return KuldoManagedAnd<type>(manager, f, g.flipped());
  } else {
    return apply<type, Operation::Gt>(manager, f, g);
  }
}

template <Type type>
Edge KuldoManagedNot(Manager& manager, Edge f) {
  return type == Type::ObddCe ? f.flipped() : KuldoManagedGt<type>(manager, manager.one, f);
}

template <Type type>
Edge KuldoManagedNand(Manager& manager, Edge f, Edge g) {
  return KuldoManagedNot<type>(manager, KuldoManagedAnd<type>(manager, f, g));
}

template <Type type>
Edge KuldoManagedNor(Manager& manager, Edge f, Edge g) {
  return KuldoManagedNot<type>(manager, KuldoManagedOr<type>(manager, f, g));
}

template <Type type>
Edge KuldoManagedXnor(Manager& manager, Edge f, Edge g) {
  return KuldoManagedNot<type>(manager, KuldoManagedXor<type>(manager, f, g));
}

template <Type type>
Edge KuldoManagedLeq(Manager& manager, Edge f, Edge g) {
  return KuldoManagedNot<type>(manager, KuldoManagedGt<type>(manager, f, g));
}

template <Type type>
Edge KuldoManagedITE(Manager& manager, Edge f, Edge g, Edge h) {
  if (f == manager.one || g == h) return g;
  if (f == manager.zero) return h;
  if (g == manager.one || g == f) return KuldoManagedOr<type>(manager, f, h);
  if (h == manager.zero || h == f) return KuldoManagedAnd<type>(manager, f, g);
  if (g == manager.zero) return KuldoManagedGt<type>(manager, h, f);

  bool flip = false;
  if constexpr (type == Type::ObddCe) {
    if (h == manager.one || h == f.flipped()) return KuldoManagedLeq<type>(manager, f, g);
    if (g == f.flipped()) return KuldoManagedAnd<type>(manager, g, h);
    if (g == h.flipped()) return KuldoManagedXor<type>(manager, f, h);
    // Of the four ways to write one choice, the cache holds that with f and g unmarked.
    if (f.marked()) std::swap(g, h);
    f = f.regular();
    flip = g.marked();
    g = g.regular();
    h = h.flippedIf(flip);
  }
  const Edge result = manager.cached(manager.opCache, keyOf(Operation::Ite, f, g, h), [&] {
    const Variable v = top<type>(manager, f, g, h);
    const auto [f0, f1] = split<type>(manager, f, v);
    const auto [g0, g1] = split<type>(manager, g, v);
    const auto [h0, h1] = split<type>(manager, h, v);
    const Edge low = KuldoManagedITE<type>(manager, f0, g0, h0);
    return join<type>(manager, v, low, KuldoManagedITE<type>(manager, f1, g1, h1));
  });
  return result.flippedIf(flip);
}

// `high` where v is 1 and `low` where it is 0, wherever v stands in the order. Both are whole functions.
template <Type type>
Edge choose(Manager& manager, Variable v, Edge low, Edge high) {
  if (!isZbdd(type) && manager.variableTable.isAbove(v, top<type>(manager, low, high))) {
    return join<type>(manager, v, low, high);
  }
  return KuldoManagedITE<type>(manager, manager.variableTable[v].variable, high, low);
}

}  // namespace zel::kuldo
