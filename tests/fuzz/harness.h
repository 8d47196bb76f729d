// What all fuzz targets share. A signal, a sanitizer report, a leak, a hang or a failed `require` is a fault.
// An exit with status 1 or 2 is none: the library documents those, so here they end only the present run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zel::fuzz {

// Each target defines this, in terms of `run`.
void tryInput(const std::string& input);

// Calls `work` with all packages initialised, with tiny node blocks and a collection at every cleaning.
void run(const std::function<void()>& work);

// The same with the engine alone, once for each diagram type, which the default manager then has.
void runInEachType(const std::function<void(int type)>& work);

// Ends the present run, because what would follow is large by its nature.
[[noreturn]] void giveUp();

void require(bool holds, const char* what);

// A file in memory that lasts as long as the process.
class MemoryFile {
 public:
  MemoryFile();

  const char* path() const { return path_.c_str(); }
  // Replaces the content and gives the path.
  const char* holding(std::string_view content) const;

 private:
  int descriptor_;
  std::string path_;
};

extern const MemoryFile inputFile;
extern const MemoryFile outputFile;

}  // namespace zel::fuzz
