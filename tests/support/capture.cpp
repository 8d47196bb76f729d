/*
 * Captures what an action prints and provides temporary files, so that tests can compare both as
 * strings.
 */
#include "capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "file.h"

namespace zel::test {

std::string outputOf(const std::function<void()>& action) {
  // GoogleTest allows one capture per stream at a time, so the action must not call this function
  // itself.
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

std::string errorsOf(const std::function<void()>& action) {
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

ScratchFile::ScratchFile(std::string_view content) : path_(testing::TempDir() + "zel-XXXXXX") {
  // mkstemp writes the unique name into `path_` itself.
  close(mkstemp(path_.data()));
  std::ofstream(path_, std::ios::binary) << content;
}

ScratchFile::~ScratchFile() { std::remove(path()); }

std::string ScratchFile::content() const { return readFile(path()).value_or(""); }

}  // namespace zel::test
