// Copying functions between managers of any types and orders.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "kuldoManager.h"

namespace zel::kuldo {

// Calls `add` for a list of variables, topmost first, in the sequence that puts new ones in that order.
template <class List, class Add>
void inOrderOfAdding(const Manager& manager, const List& topDown, Add add) {
  const std::size_t size = topDown.size();
  for (std::size_t i = 0; i < size; ++i) add(topDown[isObdd(manager.type) ? i : size - 1 - i]);
}

// A manager of the source's type that holds nothing but copies of some functions, as formulae.
class PrivateCopy {
 public:
  // `variables` are in the source's order, and include all that the functions depend on.
  PrivateCopy(const Manager& source, std::span<const Variable> variables, std::span<const Edge> functions);

  Manager& manager() const { return *manager_; }

  // The copies as they were made.
  std::span<const Edge> edges() const { return edges_; }

  // The source's variables in the order that their copies have now.
  std::vector<Variable> order() const;

 private:
  std::unique_ptr<Manager> manager_;
  std::vector<Variable> originals_;  // by the copy's variable
  std::vector<Edge> edges_;
};

}  // namespace zel::kuldo
