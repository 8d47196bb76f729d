/*
 * Builds the item tree from the operands up, hands out its texts from the root down, and frees it.
 * The latter two walks use a loop in place of recursion, so the depth of a formula cannot exhaust
 * the call stack.
 */
#include "mcItem.h"

#include <utility>
#include <vector>

namespace zel::mc {
namespace {

// Rotates first operands up until the root has none, so that every item is freed without children.
void McDeleteDiagnostic(ItemPtr root) {
  // If A has the first operand B, and B the second operand C, then B becomes the root, A its
  // second operand and C the first operand of A. Each rotation moves one item onto the chain of
  // second operands, so the loop ends.
  while (root) {
    if (ItemPtr prefix = std::move(root->nextPrefix)) {
      root->nextPrefix = std::move(prefix->nextFormula);
      prefix->nextFormula = std::move(root);
      root = std::move(prefix);
    } else {
      // The old root has no children left when it is deleted, so its destructor finds nothing to
      // descend into.
      root = ItemPtr(std::move(root->nextFormula));
    }
  }
}

}  // namespace

McDiagnosticItem::~McDiagnosticItem() {
  McDeleteDiagnostic(std::move(nextPrefix));
  McDeleteDiagnostic(std::move(nextFormula));
}

ItemPtr McAddDiagnostic(Bdd_Edge result, const Operands& operands, Operator type, std::size_t sSize,
                        std::size_t sxSize, ItemPtr itemPrefix, ItemPtr itemFormula) {
  auto item = std::make_unique<McDiagnosticItem>();
  static_cast<Operands&>(*item) = operands;
  item->type = type;
  item->global = result;
  item->sPart.size = sSize;
  item->sxPart.size = sxSize;
  item->nextPrefix = std::move(itemPrefix);
  item->nextFormula = std::move(itemFormula);
  return item;
}

void McPlaceTexts(McDiagnosticItem& root, std::string_view s, std::string_view sx) {
  const auto part = [](std::string_view& text, TextPart place, std::string_view whole) {
    // With the whole text "a OR b", the place {5, 1} gives "b". An item's own text is left as it
    // is.
    if (place.at != TextPart::kOwn) text = whole.substr(place.at, place.size);
  };
  // A chain of connectives may be as deep as the text is long.
  struct Pending {
    McDiagnosticItem* item;
    std::string_view s;
    std::string_view sx;
  };
  std::vector<Pending> pending{{&root, s, sx}};
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    McDiagnosticItem& item = *next.item;
    part(item.s, item.sPart, next.s);
    part(item.sx, item.sxPart, next.sx);
    for (McDiagnosticItem* child : {item.nextPrefix.get(), item.nextFormula.get()}) {
      if (child) pending.push_back({child, item.s, item.sx});
    }
  }
}

}  // namespace zel::mc
