#include "reader.h"

#include <cstdio>
#include <cstdlib>

namespace zel {

void scannerFailure(const char* message) {
  constexpr int kScannerFailureStatus = 2;
  std::fprintf(stderr, "%s\n", message);
  std::exit(kScannerFailureStatus);
}

}  // namespace zel
