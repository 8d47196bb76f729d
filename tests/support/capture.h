#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zel::test {

// What the action writes to standard output, or to standard error.
std::string outputOf(const std::function<void()>& action);
std::string errorsOf(const std::function<void()>& action);

// A file of its own in the temporary folder, removed with this object.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view content = "");
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  const char* path() const { return path_.c_str(); }
  std::string content() const;

 private:
  std::string path_;
};

}  // namespace zel::test
