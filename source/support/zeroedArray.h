// Large tables that start as zero bytes and cost memory only where they are touched.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace zel {

// Page-aligned, and backed by huge pages where it is large enough. Throws std::bad_alloc.
void* mapZeroedPages(std::size_t bytes);

struct UnmapPages {
  std::size_t bytes;
  void operator()(void* pages) const;
};

template <class T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  explicit ZeroedArray(std::size_t size)
      : items_(static_cast<T*>(mapZeroedPages(size * sizeof(T))), UnmapPages{size * sizeof(T)}) {}

  std::size_t size() const { return items_.get_deleter().bytes / sizeof(T); }
  T* begin() const { return items_.get(); }
  T* end() const { return begin() + size(); }
  T& operator[](std::size_t index) const { return begin()[index]; }

 private:
  std::unique_ptr<T, UnmapPages> items_;
};

}  // namespace zel
