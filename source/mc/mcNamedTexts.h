// What the tables of formulae and of macros share: entries of a name and a text, both owned.
#pragma once

#include <string_view>

#include "table.h"
#include "text.h"

namespace zel::mc {

template <class Entry, char* Entry::*kText>
struct NamedTexts {
  Entry*& table;
  int& count;

  // The index, or -1.
  int find(std::string_view name) const {
    for (int i = 0; i < count; ++i) {
      if (name == table[i].name) return i;
    }
    return -1;
  }

  // Adds the name or replaces its text, and gives its index. Both may lie in the table itself.
  int store(std::string_view name, std::string_view text) const {
    const int index = find(name);
    if (index < 0) return appendEntry(table, count, {copyText(name), copyText(text)});
    replaceText(table[index].*kText, text);
    return index;
  }

  // Frees all entries but the first `kept`.
  void truncate(int kept) const {
    for (; count > kept; --count) {
      releaseText(table[count - 1].name);
      releaseText(table[count - 1].*kText);
    }
    if (count == 0) releaseTable(table);
  }
};

}  // namespace zel::mc
