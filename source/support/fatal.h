// The failures that end the process.
#pragma once

#include <cstdio>
#include <new>

namespace zel {

// Prints the message and exits with status 1.
[[noreturn, gnu::format(printf, 2, 3)]] void fatal(std::FILE* stream, const char* format, ...);

[[noreturn]] void outOfMemory(const char* operation);

// Runs the body of a public operation that allocates, so that no exception reaches the host.
template <class Body>
decltype(auto) guarded(const char* operation, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    outOfMemory(operation);
  }
}

// The same for an allocation that has a message of its own.
template <class Body>
decltype(auto) orFatal(std::FILE* stream, const char* message, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    fatal(stream, "%s", message);
  }
}

}  // namespace zel
