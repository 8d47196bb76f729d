#include "file.h"

#include <array>

namespace zel {

File openFile(const char* path, const char* mode) { return File(path ? std::fopen(path, mode) : nullptr); }

std::optional<std::string> readFile(const char* path) {
  const File file = openFile(path, "r");
  if (!file) return std::nullopt;
  std::string content;
  std::array<char, BUFSIZ> chunk;
  while (const std::size_t length = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
    content.append(chunk.data(), length);
  }
  if (std::ferror(file.get())) return std::nullopt;
  return content;
}

}  // namespace zel
