/*
 * Keeps the macros of the formula language in a global table, which kMacros searches and changes
 * by name, so defining a known name replaces its body in place.
 */
#include "mcMacros.h"

#include <zel/mc.h>

#include "mcContext.h"
#include "mcNamedTexts.h"

McMacro* mcMacroTable = nullptr;
int mcMacros = 0;

namespace zel::mc {
namespace {

const NamedTexts<McMacro, &McMacro::body> kMacros{mcMacroTable, mcMacros};

}  // namespace

void defineMacro(std::string_view definition) {
  const std::size_t start = definition.find_first_not_of(' ');
  if (start == definition.npos) return;
  definition.remove_prefix(start);
  const std::size_t blank = definition.find(' ');
  // Splits at the first blank: ' p q AND r' defines p as 'q AND r', and a name alone gets an empty
  // body.
  kMacros.store(definition.substr(0, blank), blank == definition.npos ? "" : definition.substr(blank + 1));
}

// A macro keeps its name and place for good, so the bodies say all.
MacroSnapshot::MacroSnapshot() {
  for (const McMacro& macro : entries(mcMacroTable, mcMacros)) bodies_.emplace_back(macro.body);
}

void MacroSnapshot::restore() const {
  // Truncating first leaves no entry beyond the saved bodies, so bodies_[i] exists for each one
  // that remains.
  kMacros.truncate(static_cast<int>(bodies_.size()));
  for (int i = 0; i < mcMacros; ++i) replaceText(mcMacroTable[i].body, bodies_[i]);
}

}  // namespace zel::mc

using namespace zel::mc;

void McAddMacro(const char* name, const char* body) {
  if (acceptTexts(__func__, {name, body})) kMacros.store(name, body);
}

int McFindMacro(const char* name) { return acceptTexts(__func__, {name}) ? kMacros.find(name) : -1; }
