// The arrays of the public records: a pointer from malloc beside a count.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <utility>

#include "fatal.h"

namespace zel {

// An array of `count` copies of `value`; null when the count is 0.
template <class T>
T* newTable(std::size_t count, const T& value = {}) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (count == 0) return nullptr;
  T* table = static_cast<T*>(std::calloc(count, sizeof(T)));
  if (!table) outOfMemory("Zel");
  std::fill_n(table, count, value);
  return table;
}

// Adds an entry and gives its index. The table may move. It grows geometrically, and the allocator is the one
// that knows its capacity, so the records need no field for it.
template <class T, class Count>
Count appendEntry(T*& table, Count& count, std::type_identity_t<T> entry) {
  static_assert(std::is_trivially_copyable_v<T>);
  const std::size_t needed = (static_cast<std::size_t>(count) + 1) * sizeof(T);
  if (!table || malloc_usable_size(table) < needed) {
    table = static_cast<T*>(std::realloc(table, 2 * needed));
    if (!table) outOfMemory("Zel");
  }
  table[count] = entry;
  return count++;
}

// Frees the array and leaves the pointer null.
template <class T>
void releaseTable(T*& table) {
  std::free(std::exchange(table, nullptr));
}

// The entries as a range, valid until the table grows.
template <class T, class Count>
std::span<T> entries(T* table, Count count) {
  return {table, table && count > 0 ? static_cast<std::size_t>(count) : 0};
}

}  // namespace zel
