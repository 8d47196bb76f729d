/*
 * Gives the Boolean operations their public form, taking a manager handle and edges. A call
 * resolves the handle, counts the operation where a counter exists, and lets operate run the core
 * for the manager's diagram type. IsLeq builds on Gt instead of having a core.
 */
#include "kuldoBoolean.h"

#include "kuldoDispatch.h"

using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_Not(Kuldo_Manager handle, Kuldo_Edge f) {
  Manager& manager = resolve(handle);
  // With complemented edges, negation just flips the mark, so no node is built and operate is
  // bypassed. A null operand still goes through operate.
  if (f && manager.type == Type::ObddCe) return Edge(f).flipped().handle();
  return operate(manager, "Kuldo_Not", {f}, [&]<Type type> { return KuldoManagedNot<type>(manager, f); });
}

Kuldo_Edge Kuldo_Managed_And(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  // And and Or share this counter. It is raised before operate runs, so calls that end in a
  // shortcut count too.
  ++manager.nodeTable.andor;
  return operate(manager, "Kuldo_And", {f, g},
                 [&]<Type type> { return KuldoManagedAnd<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_Or(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  ++manager.nodeTable.andor;
  return operate(manager, "Kuldo_Or", {f, g}, [&]<Type type> { return KuldoManagedOr<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_Xor(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  ++manager.nodeTable.xorCalls;
  return operate(manager, "Kuldo_Xor", {f, g},
                 [&]<Type type> { return KuldoManagedXor<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_Nand(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Nand", {f, g},
                 [&]<Type type> { return KuldoManagedNand<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_Nor(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Nor", {f, g},
                 [&]<Type type> { return KuldoManagedNor<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_Xnor(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Xnor", {f, g},
                 [&]<Type type> { return KuldoManagedXnor<type>(manager, f, g); });
}

// True where f is 1 and g is 0, that is, f and not g.
Kuldo_Edge Kuldo_Managed_Gt(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Gt", {f, g}, [&]<Type type> { return KuldoManagedGt<type>(manager, f, g); });
}

// Yields a function, the negation of Gt, whereas IsLeq below answers yes or no.
Kuldo_Edge Kuldo_Managed_Leq(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  Manager& manager = resolve(handle);
  return operate(manager, "Kuldo_Leq", {f, g},
                 [&]<Type type> { return KuldoManagedLeq<type>(manager, f, g); });
}

Kuldo_Edge Kuldo_Managed_ITE(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g, Kuldo_Edge h) {
  Manager& manager = resolve(handle);
  // Counts calls from outside; the recursion inside the core doesn't come through here.
  ++manager.nodeTable.ite;
  return operate(manager, "Kuldo_ITE", {f, g, h},
                 [&]<Type type> { return KuldoManagedITE<type>(manager, f, g, h); });
}

Kuldo_Boolean Kuldo_Managed_IsLeq(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Edge g) {
  // f implies g exactly if f and not g is false everywhere. For f = x and y, g = x, Gt gives zero,
  // so the answer is true; swapped, it gives x and not y.
  return Kuldo_Managed_Gt(handle, f, g) == resolve(handle).zero;
}
