/*
 * Maps zero-filled anonymous pages, rounding lengths from 2 MiB upwards to whole huge pages.
 * Unmapping derives the length again from the requested bytes, so both directions must go through
 * mappedLength.
 */
#include "zeroedArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace zel {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundedToHugePage(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

std::size_t mappedLength(std::size_t bytes) { return bytes < kHugePage ? bytes : roundedToHugePage(bytes); }

char* map(std::size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return static_cast<char*>(pages);
}

}  // namespace

void* mapZeroedPages(std::size_t bytes) {
  const std::size_t length = mappedLength(bytes);
  if (length < kHugePage) return map(length);

  // Huge pages need an aligned range, which is cut out of a larger one.
  char* larger = map(length + kHugePage);
  const auto address = reinterpret_cast<std::uintptr_t>(larger);
  // For a length of 2 MiB mapped at 5 MiB, lead is 1 MiB: 6 to 8 MiB stays, and 1 MiB is cut from
  // each end.
  const std::size_t lead = roundedToHugePage(address) - address;
  if (lead > 0) munmap(larger, lead);
  munmap(larger + lead + length, kHugePage - lead);
  // Only a hint: if it fails, ordinary pages serve as well.
  madvise(larger + lead, length, MADV_HUGEPAGE);
  return larger + lead;
}

void UnmapPages::operator()(void* pages) const { munmap(pages, mappedLength(bytes)); }

}  // namespace zel
