#pragma once

#include <cstdio>

#include "file.h"

namespace zel::kuldo {

// Where a writer writes: the named file, or standard output for a null name. Null when it cannot be opened.
class Output {
 public:
  explicit Output(const char* filename)
      : file_(openFile(filename, "w")), stream_(filename ? file_.get() : stdout) {}

  operator std::FILE*() const { return stream_; }

 private:
  File file_;
  std::FILE* stream_;
};

}  // namespace zel::kuldo
