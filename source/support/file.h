#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Null when the file cannot be opened or the path is null.
File openFile(const char* path, const char* mode);

// For a scanner, which ends the process when reading fails: null also for a folder.
File openInput(const char* path);

// The whole content; nothing when the file cannot be read or the path is null.
std::optional<std::string> readFile(const char* path);

// Creates or replaces a file in a folder that others can write to. Refuses whatever is not a regular file of
// the user's own, and a link of either kind, by which someone else could choose what is overwritten. Says
// whether the whole content was written.
bool writeOwnFile(const char* path, std::string_view content);

}  // namespace zel
