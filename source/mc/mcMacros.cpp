#include "mcMacros.h"

namespace zel::mc {

NameMap<std::string> mcMacroTable;

void McAddMacro(std::string_view name, std::string_view body) { mcMacroTable[std::string(name)] = body; }

const std::string* McFindMacro(std::string_view name) {
  const auto macro = mcMacroTable.find(name);
  return macro == mcMacroTable.end() ? nullptr : &macro->second;
}

void defineMacro(std::string_view definition) {
  const std::size_t start = definition.find_first_not_of(' ');
  if (start == definition.npos) return;
  definition.remove_prefix(start);
  const std::size_t blank = definition.find(' ');
  McAddMacro(definition.substr(0, blank), blank == definition.npos ? "" : definition.substr(blank + 1));
}

}  // namespace zel::mc
