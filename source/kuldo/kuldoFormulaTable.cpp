/*
 * Searches and edits the named formulae through an index sorted by name, so that a new entry
 * itself can go to the end of the storage. The two constants come first in both and lie outside
 * the sorting. A place found earlier may be out of date after an insertion or a removal.
 */
#include "kuldoFormulaTable.h"

#include <algorithm>
#include <numeric>

namespace zel::kuldo {

KuldoFormulaTable::KuldoFormulaTable(Edge zero, Edge one) {
  insert(0, "0", zero, kPermanent);
  insert(1, "1", one, kFirstAge);
}

KuldoFormulaTable::Place KuldoFormulaTable::find(std::string_view name) const {
  if (name == "0") return {0, true};
  if (name == "1") return {1, true};
  const auto nameOf = [&](unsigned entry) { return std::string_view(named_[entry].name.get()); };
  // Lands behind all entries of the name, deleted ones included, so only the last of them has to
  // be checked.
  const auto after = std::ranges::upper_bound(byName_.begin() + kConstants, byName_.end(), name, {}, nameOf);
  const auto index = static_cast<unsigned>(after - byName_.begin());
  const unsigned last = byName_[index - 1];
  if (nameOf(last) == name && !named_[last].deleted) return {index - 1, true};
  return {index, false};
}

void KuldoFormulaTable::insert(unsigned index, std::string_view name, Edge f, Expiry expiry) {
  byName_.insert(byName_.begin() + index, static_cast<unsigned>(named_.size()));
  named_.push_back({f, OwnedText(copyText(name)), expiry});
}

void KuldoFormulaTable::removeIf(const std::function<bool(const KuldoFormula&)>& doomed) {
  std::erase_if(unnamed_, doomed);
  if (std::none_of(named_.begin() + kConstants, named_.end(), doomed)) return;

  std::vector<KuldoFormula> kept;
  for (const unsigned entry : byName_) {
    if (entry < kConstants || !doomed(named_[entry])) kept.push_back(std::move(named_[entry]));
  }
  // The kept entries are in name order now, so the index becomes 0, 1, 2 and so on.
  named_ = std::move(kept);
  byName_.resize(named_.size());
  std::iota(byName_.begin(), byName_.end(), 0U);
}

}  // namespace zel::kuldo
