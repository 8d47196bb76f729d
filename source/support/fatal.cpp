/*
 * Formats a message onto a stream and leaves through std::exit, which flushes the stdio buffers
 * but does not destroy local objects.
 */
#include "fatal.h"

#include <cstdarg>
#include <cstdlib>

namespace zel {

void fatal(std::FILE* stream, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stream, format, arguments);
  va_end(arguments);
  std::exit(EXIT_FAILURE);
}

void outOfMemory(const char* operation) { fatal(stderr, "%s: Out of memory error!\n", operation); }

}  // namespace zel
