// The public operations on single nodes and edges, and those that only walk a diagram.
#include <unordered_set>

#include "kuldoDiagram.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// Hands out the edge as the node stores it: a mark or tag on f is not applied to it. Null and the
// terminal come back as they are.
Kuldo_Edge successor(Edge f, Edge KuldoNode::*side) {
  if (!f || f.isTerminal()) return f.handle();
  const Edge result = f.node()->*side;
  result->prolong(f->expiry);
  result->handedOut = true;
  return result.handle();
}

// Loops along the then-side and recurses only into the else-side. It stops at a node that has the
// value already and does not look below it, so a shared part is walked once.
void selectBelow(KuldoNode* node, std::uint16_t selectValue) {
  for (; node->select != selectValue; node = node->t.node()) {
    node->select = selectValue;
    // The terminal is marked too, but has no successors to follow.
    if (node->v == 0) return;
    selectBelow(node->f.node(), selectValue);
  }
}

// Compares structure, matching variables by name because their numbers may differ between the
// managers. Equal functions may still count as different when the two orders differ.
class DiagramComparison {
 public:
  DiagramComparison(const Manager& first, const Manager& second)
      : first_(first.variableTable), second_(second.variableTable) {}

  bool same(Edge f, Edge g) {
    if (f.marked() != g.marked() || f.isTerminal() != g.isTerminal() || !sameName(f.tag(), g.tag())) {
      return false;
    }
    // A difference ends the whole comparison, so a pair that is met again was found equal.
    if (f.isTerminal() || !compared_.emplace(f.node(), g.node()).second) return true;
    return sameName(f->v, g->v) && same(f->f, g->f) && same(f->t, g->t);
  }

 private:
  bool sameName(Variable v, Variable w) const { return first_[v].name == second_[w].name; }

  const KuldoVariableTable& first_;
  const KuldoVariableTable& second_;
  // Without it, a shared node would be compared once for each path that leads to it.
  std::unordered_set<std::pair<Edge, Edge>, EdgeHash> compared_;
};

template <Type type>
bool evaluate(const Manager& manager, Edge f) {
  const KuldoVariableTable& variables = manager.variableTable;
  // A ZBDD says something about the variables it skips too.
  const auto next = [&](Variable v) { return isZbdd(type) ? v : top<type>(f); };
  // Except for a ZBDD, the argument of next is ignored and the walk jumps to the top of the f just
  // chosen.
  for (Variable v = next(variables.topmost()); v != 0; v = next(variables.below(v))) {
    const auto [low, high] = split<type>(manager, f, v);
    // Any value but zero chooses the high side.
    f = variables[v].value == manager.zero ? low : high;
  }
  return f != manager.zero;
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_GetTerminal(Kuldo_Manager handle) { return resolve(handle).terminal.handle(); }
Kuldo_Edge Kuldo_Managed_GetConstantZero(Kuldo_Manager handle) { return resolve(handle).zero.handle(); }
Kuldo_Edge Kuldo_Managed_GetConstantOne(Kuldo_Manager handle) { return resolve(handle).one.handle(); }

Kuldo_Edge Kuldo_Managed_GetBaseSet(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_GetBaseSet", {}, [&]<Type type> { return baseSet<type>(manager); });
}

Kuldo_Edge Kuldo_GetThen(Kuldo_Edge f) { return successor(f, &KuldoNode::t); }
Kuldo_Edge Kuldo_GetElse(Kuldo_Edge f) { return successor(f, &KuldoNode::f); }
Kuldo_Variable Kuldo_GetTopVariable(Kuldo_Edge f) { return f ? Edge(f)->v : 0; }

Kuldo_Edge Kuldo_Managed_TransferMark(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Boolean mark,
                                      Kuldo_Boolean leftright) {
  const Type type = resolve(handle).type;
  // Type ObddCe passes the mark on for either side, ZbddCe only when leftright is set; the others
  // return f unchanged.
  const bool passes = type == Type::ObddCe || (type == Type::ZbddCe && leftright);
  return Edge(f).flippedIf(f && mark && passes).handle();
}

Kuldo_Edge Kuldo_Managed_IncTag(Kuldo_Manager handle, Kuldo_Edge f) {
  const Manager& manager = resolve(handle);
  return f && manager.type == Type::Tzbdd ? incTag(manager, f).handle() : f;
}

Kuldo_Edge Kuldo_Managed_TaggedFoaNode(Kuldo_Manager handle, Kuldo_Variable v, Kuldo_Edge pf, Kuldo_Edge pt,
                                       Kuldo_Variable ptag, Kuldo_Boolean garbageAllowed) {
  Manager& manager = resolve(handle);
  // A variable or tag that the table turns down gives null before any node is made.
  if (!manager.variableTable.isProper(v) || !manager.variableTable.contains(ptag)) return nullptr;
  // A null else-successor asks for the variable's own node.
  const Edge low = pf ? pf : manager.zero;
  // Tests pf and not pt, so that pt is ignored when pf is null.
  const Edge high = pf ? pt : manager.terminal;
  return operate(manager, "Kuldo_TaggedFoaNode", {low, high}, [&]<Type type> {
    if (ptag == 0) return Edge(uniqueNode(manager, v, low, high, garbageAllowed));
    return KuldoManagedTaggedFoaNode<type>(manager, v, low, high, ptag, garbageAllowed);
  });
}

void Kuldo_Managed_SelectNode(Kuldo_Manager handle, Kuldo_Edge f) {
  // The value sits in the node, so all edges to it are selected together, whatever their mark or
  // tag.
  if (f) Edge(f)->select = resolve(handle).selectValue;
}

void Kuldo_Managed_DeselectNode(Kuldo_Manager /*handle*/, Kuldo_Edge f) {
  if (f) Edge(f)->select = 0;
}

Kuldo_Boolean Kuldo_Managed_IsSelected(Kuldo_Manager handle, Kuldo_Edge f) {
  return f && Edge(f)->select == resolve(handle).selectValue;
}

void Kuldo_Managed_SelectFunction(Kuldo_Manager handle, Kuldo_Edge f) {
  if (f) selectBelow(Edge(f).node(), resolve(handle).selectValue);
}

void Kuldo_Managed_DeselectAll(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  // Raising the value makes every old mark stale at once, without a visit to any node.
  if (++manager.selectValue <= kLastSelectValue) return;
  // The values start again, and old marks must not come back to life.
  manager.terminal->select = 0;
  // forEachNode leaves out the terminal, hence the separate line above.
  manager.nodeTable.forEachNode([](KuldoNode* node) { node->select = 0; });
  // 0 is the mark of a node that is not selected, so counting starts at 1.
  manager.selectValue = 1;
}

Kuldo_Boolean Kuldo_Managed_IsEqv(Kuldo_Manager handle1, Kuldo_Edge f1, Kuldo_Manager handle2,
                                  Kuldo_Edge f2) {
  const Manager& first = resolve(handle1);
  const Manager& second = resolve(handle2);
  // Nodes are unique within one manager, so there the edges themselves decide. A null edge equals
  // only null.
  if (&first == &second || !f1 || !f2) return f1 == f2;
  return guarded(__func__, [&] { return DiagramComparison(first, second).same(f1, f2); });
}

Kuldo_Boolean Kuldo_Managed_Eval(Kuldo_Manager handle, Kuldo_Edge f) {
  const Manager& manager = resolve(handle);
  return f && dispatch(manager, "Kuldo_Eval", [&]<Type type> { return evaluate<type>(manager, f); });
}
