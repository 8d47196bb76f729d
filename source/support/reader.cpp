/*
 * Serves generated readers: exits on a scanner failure, prints outline lines and words the
 * complaint about an unknown symbol.
 */
#include "reader.h"

#include <cstdio>
#include <cstdlib>

namespace zel {

void scannerFailure(const char* message) {
  constexpr int kScannerFailureStatus = 2;
  std::fprintf(stderr, "%s\n", message);
  std::exit(kScannerFailureStatus);
}

void printOutline(std::string_view line) {
  // The first character goes unchecked, so the line must not be empty. "#abc\r" prints as "abc".
  line.remove_prefix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::puts(std::string(line).c_str());
}

bool blamesUnknownToken(std::string_view message) {
  return message.find("unexpected UNKNOWN") != message.npos;
}

std::string unknownSymbolText(const char* token) {
  return std::string("unknown or badly placed symbol '") + token + "'";
}

}  // namespace zel
