// The edges that a manager keeps for its host: "0", "1", the named ones by name, then the unnamed ones.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "kuldoEdge.h"
#include "text.h"

namespace zel::kuldo {

struct KuldoFormula {
  Edge f;
  OwnedText name;  // null for an unnamed formula
  Expiry expiry;
  bool deleted = false;
};

class KuldoFormulaTable {
 public:
  static constexpr const char* kDeletedName = "KULDO_DELETED_FORMULA";
  static constexpr unsigned kConstants = 2;

  KuldoFormulaTable(Edge zero, Edge one);

  unsigned size() const { return static_cast<unsigned>(named_.size() + unnamed_.size()); }
  KuldoFormula& operator[](unsigned index) {
    return index < named_.size() ? named_[byName_[index]] : unnamed_[index - named_.size()];
  }

  struct Place {
    unsigned index;  // of the entry, or where one would be inserted
    bool found;
  };

  // Deleted entries are not found. They stand before the live entry of their name.
  Place find(std::string_view name) const;

  void insert(unsigned index, std::string_view name, Edge f, Expiry expiry);
  void append(Edge f, Expiry expiry) { unnamed_.push_back({f, nullptr, expiry}); }

  // The constants stay.
  void removeIf(const std::function<bool(const KuldoFormula&)>& doomed);

  // Visits all entries, deleted and expired ones too, in no particular order. An entry's edge may be null.
  template <class Visitor>
  void forEach(Visitor visit) {
    for (KuldoFormula& formula : named_) visit(formula);
    for (KuldoFormula& formula : unnamed_) visit(formula);
  }

 private:
  std::vector<KuldoFormula> named_;
  std::vector<unsigned> byName_;  // indices into named_, so that an insertion moves little
  std::vector<KuldoFormula> unnamed_;
};

}  // namespace zel::kuldo
