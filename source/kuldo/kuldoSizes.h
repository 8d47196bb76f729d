#pragma once

#include <cstdint>

namespace zel::kuldo {

struct Sizes {
  std::uint32_t initsize = 0xFFFFF;  // bucket masks
  std::uint32_t limitsize = 0xFFFFFF;
  std::uint32_t initblocksize = 0xFFFFF;  // nodes in a block
  std::uint32_t limitblocksize = 0x1FFFFF;
  bool collectAtEveryCleaning = false;
};

// For tests: collections and enlargements fall inside small operations, and no stale edge outlives a
// cleaning.
inline constexpr Sizes kStressSizes{.initsize = 0xF, .initblocksize = 0x1F, .collectAtEveryCleaning = true};

// For tests: node blocks that stay tiny, so that collections inside operations delete what earlier ages left.
inline constexpr Sizes kTinyBlockSizes{.initsize = 0xF, .initblocksize = 0x1F, .limitblocksize = 0x1F};

// What Kuldo_InitMNG gives a new manager. Only tests change it.
inline Sizes sizesOfNewManagers;

}  // namespace zel::kuldo
