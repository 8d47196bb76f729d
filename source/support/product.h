#pragma once

namespace zel {

// The web address that generated drawings and charts carry.
inline constexpr const char* kWebAddress = "https://example.org/zel";

}  // namespace zel
