// From a public operation to the core for the manager's diagram type.
#pragma once

#include <initializer_list>

#include "fatal.h"
#include "kuldoManager.h"

namespace zel::kuldo {

// The two lines with which an operation refuses a type. Each gives the null edge.
Edge notSupportedYet(const char* operation);
Edge unsupportedType(const char* operation);

// Calls `core`, a lambda template over Type, for the manager's type. No manager has any other.
template <class Core>
auto dispatch(const Manager& manager, const char* operation, Core core) {
  return guarded(operation, [&] {
    switch (manager.type) {
      case Type::Obdd: return core.template operator()<Type::Obdd>();
      case Type::ObddCe: return core.template operator()<Type::ObddCe>();
      case Type::Zbdd: return core.template operator()<Type::Zbdd>();
      case Type::ZbddCe: return core.template operator()<Type::ZbddCe>();
      case Type::Tzbdd: break;
    }
    return core.template operator()<Type::Tzbdd>();
  });
}

// Dispatches an operation from edges to an edge. A null operand gives null; a result comes refreshed.
template <class Core>
Kuldo_Edge operate(Manager& manager, const char* operation, std::initializer_list<Edge> operands, Core core) {
  for (const Edge operand : operands) {
    if (!operand) return nullptr;
    assert((operand.node() == manager.terminal.node() || !operand.isTerminal()) && "a reclaimed edge");
    manager.handOut(operand);
  }
  const Edge result = dispatch(manager, operation, core);
  return result ? manager.handOut(result).handle() : nullptr;
}

// The same for an operation at one variable, which must be a proper one.
template <class Core>
Kuldo_Edge operateAt(Manager& manager, const char* operation, Variable v,
                     std::initializer_list<Edge> operands, Core core) {
  return manager.variableTable.isProper(v) ? operate(manager, operation, operands, core) : nullptr;
}

}  // namespace zel::kuldo
