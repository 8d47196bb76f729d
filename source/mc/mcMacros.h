// The macros of the formula language. They stay defined for as long as the library is loaded.
#pragma once

#include <string>
#include <string_view>

#include "text.h"

namespace zel::mc {

// The bodies by name.
extern NameMap<std::string> mcMacroTable;

void McAddMacro(std::string_view name, std::string_view body);

// The body, or null.
const std::string* McFindMacro(std::string_view name);

// Stores the macro that a line defines, given what follows its "#define". Without a name it defines none.
void defineMacro(std::string_view definition);

}  // namespace zel::mc
