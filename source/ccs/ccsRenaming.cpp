/*
 * Collects renaming pairs as two parallel word lists and enters both names into the item's sort;
 * for a skipped item it stays empty and silent.
 */
#include "ccsRenaming.h"

#include <cstdio>

namespace zel::ccs {
namespace {

constexpr const char* kTauName = "TAU";
constexpr const char* kDirectionGiven = "do not use !? in renaming pairs";

}  // namespace

void Renaming::add(const char* newName, const char* oldName) {
  if (sort_ == pa::kNone) return;
  Pa_FOASortAction(&pa::sortAt(sort_), newName);
  Pa_FOASortAction(&pa::sortAt(sort_), oldName);
  // The lists grow together, so positions match: [a/b] and [c/d] give "a c" and "b d".
  appendWord(newNames_, newName);
  appendWord(oldNames_, oldName);
}

void Renaming::addHiding(std::string_view newAction, const char* oldName) {
  if (newAction == kTauName) {
    add(kTauName, oldName);
  } else {
    refuse(kDirectionGiven);
  }
}

void Renaming::refuseOldAction(std::string_view oldAction) const {
  refuse(oldAction == kTauName ? "cannot rename action TAU" : kDirectionGiven);
}

void Renaming::refuseTwoActions() { std::puts("ERROR in CCS parser: do not use !? within renaming pairs"); }

void Renaming::refuse(const char* reason) const {
  // Pairs of a skipped item are not complained about.
  if (sort_ != pa::kNone) std::printf("ERROR in CCS parser: %s\n", reason);
}

}  // namespace zel::ccs
