// The macros of the formula language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zel::mc {

// Stores the macro that a line defines, given what follows its "#define". Without a name it defines none.
void defineMacro(std::string_view definition);

// The macro table as it is when this object is made.
class MacroSnapshot {
 public:
  MacroSnapshot();

  // Undoes the definitions made since.
  void restore() const;

 private:
  std::vector<std::string> bodies_;
};

}  // namespace zel::mc
