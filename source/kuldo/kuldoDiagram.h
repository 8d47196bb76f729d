// The three steps in which the diagram types differ: finding the top variable of a function, splitting the
// function there, and joining two halves. The recursive operations are written once on top of them.
#pragma once

#include "kuldoManager.h"

namespace zel::kuldo {

struct Cofactors {
  Edge low;   // the variable is 0
  Edge high;  // the variable is 1
};

// In the tagged type: f with the first variable of its run made free.
inline Edge incTag(const Manager& manager, Edge f) {
  const Variable next = manager.variableTable.below(f.tag());
  return next != 0 && next == f->v && f->f == f->t ? f->f : f.tagged(next);
}

// The first variable that f tests. A tagged diagram is read as an OBDD whose runs are chains of such tests.
template <Type type>
Variable top(Edge f) {
  return type == Type::Tzbdd && f.tag() != 0 ? f.tag() : f->v;
}

template <Type type, class... Edges>
Variable top(const Manager& manager, Edge f, Edges... others) {
  Variable v = top<type>(f);
  ((v = manager.variableTable.higher(top<type>(others), v)), ...);
  return v;
}

// v is a proper variable that does not stand below f's top variable.
template <Type type>
Cofactors split(const Manager& manager, Edge f, Variable v) {
  if (top<type>(f) != v) return {f, isZbdd(type) ? manager.zero : f};
  if (type == Type::Tzbdd && f->v != v) return {incTag(manager, f), manager.zero};
  return {f->f.flippedIf(hasComplementedEdges(type) && f.marked()),
          f->t.flippedIf(type == Type::ObddCe && f.marked())};
}

// The unique node with exactly these fields. A new one is obsolete until it is refreshed.
inline KuldoNode* uniqueNode(Manager& manager, Variable v, Edge f, Edge t, bool garbageAllowed) {
  if (manager.isOwnShape(f, t)) return manager.variableTable[v].ownNode;
  KuldoNodeTable& table = manager.nodeTable;
  const Word hash = KuldoNodeTable::hash(v, f, t);
  if (KuldoNode* known = table.find(hash, v, f, t)) return known;
  if (!table.hasFreeRecord()) [[unlikely]] {
    if (garbageAllowed) {
      collect(manager, false);
    } else {
      enlargeWithoutCollecting(table);
    }
  }
  KuldoNode* node = table.allocate(v, f, t);
  table.link(node, hash);
  return node;
}

// Finds or adds a node under the reduction rules of the type, and does not refresh it. ptag is v, or in the
// tagged type the start of the run that leads to the node.
template <Type type>
Edge KuldoManagedTaggedFoaNode(Manager& manager, Variable v, Edge pf, Edge pt, Variable ptag,
                               bool garbageAllowed) {
  if constexpr (type == Type::Tzbdd) {
    if (pt.tagged(0) == manager.zero) {
      if (pf.tagged(0) == manager.zero) return manager.zero;
      // The run goes on through v, and needs a node to end in unless pf's own run continues it.
      v = manager.variableTable.below(v);
      if (pf.tag() == v || v == 0) return pf.tagged(ptag);
      pt = pf;
    } else if (ptag == v && pf == pt) {
      return pf;
    }
    return Edge(uniqueNode(manager, v, pf, pt, garbageAllowed)).tagged(ptag);
  } else {
    if (isZbdd(type) ? pt == manager.zero : pf == pt) return pf;
    // ObddCe stores no marked then-edge, ZbddCe no marked else-edge.
    const bool mark = (type == Type::ObddCe && pt.marked()) || (type == Type::ZbddCe && pf.marked());
    pt = pt.flippedIf(mark && type == Type::ObddCe);
    return Edge(uniqueNode(manager, v, pf.flippedIf(mark), pt, garbageAllowed)).flippedIf(mark);
  }
}

// The inverse of split, refreshed. Both halves are alive and lie below v.
template <Type type>
Edge join(Manager& manager, Variable v, Edge low, Edge high) {
  assert(manager.variableTable.isAbove(v, top<type>(manager, low, high)));
  return manager.refresh(KuldoManagedTaggedFoaNode<type>(manager, v, low, high, v, true));
}

// The function that holds only when every variable is 0.
template <Type type>
Edge baseSet(Manager& manager) {
  const std::span<const Variable> order = manager.variableTable.order();
  Edge result = manager.terminal;
  for (auto v = order.rbegin(); v != order.rend(); ++v) {
    result = join<type>(manager, *v, result, manager.zero);
  }
  return result;
}

}  // namespace zel::kuldo
