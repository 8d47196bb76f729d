#include "mcItem.h"

#include <utility>

namespace zel::mc {
namespace {

// Rotates first operands up until the root has none, so that every item is freed without children.
void McDeleteDiagnostic(ItemPtr root) {
  while (root) {
    if (ItemPtr prefix = std::move(root->nextPrefix)) {
      root->nextPrefix = std::move(prefix->nextFormula);
      prefix->nextFormula = std::move(root);
      root = std::move(prefix);
    } else {
      root = ItemPtr(std::move(root->nextFormula));
    }
  }
}

}  // namespace

McDiagnosticItem::~McDiagnosticItem() {
  McDeleteDiagnostic(std::move(nextPrefix));
  McDeleteDiagnostic(std::move(nextFormula));
}

ItemPtr McAddDiagnostic(Bdd_Edge result, const Operands& operands, Operator type, std::string s,
                        std::string sx, ItemPtr itemPrefix, ItemPtr itemFormula) {
  auto item = std::make_unique<McDiagnosticItem>();
  static_cast<Operands&>(*item) = operands;
  item->type = type;
  item->global = result;
  item->s = std::move(s);
  item->sx = std::move(sx);
  item->nextPrefix = std::move(itemPrefix);
  item->nextFormula = std::move(itemFormula);
  return item;
}

}  // namespace zel::mc
