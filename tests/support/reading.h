// Texts of the CCS-like language as the input of a test.
#pragma once

#include <string>
#include <string_view>

namespace zel::test {

// An output without the times that were measured: " [0.01s]" reads " [time]".
std::string withoutTimes(std::string output);

// What Ccs_ParseCCS prints for a file with this text, without the times.
std::string readCcs(std::string_view text, bool quiet = true);

std::string repeated(std::string_view text, int times);

}  // namespace zel::test
