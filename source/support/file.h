#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace zel {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Null when the file cannot be opened or the path is null.
File openFile(const char* path, const char* mode);

// The whole content; nothing when the file cannot be read or the path is null.
std::optional<std::string> readFile(const char* path);

}  // namespace zel
