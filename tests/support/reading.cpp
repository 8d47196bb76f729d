/*
 * Runs the CCS parser on a text through a scratch file and takes the measured times out of what it
 * prints, so that outputs can be compared between runs.
 */
#include "reading.h"

#include <zel/ccs.h>

#include "capture.h"

namespace zel::test {

std::string withoutTimes(std::string output) {
  // The replacement contains no "s]", so each pass removes one and the search ends.
  for (std::size_t end = output.find("s]"); end != output.npos; end = output.find("s]")) {
    const std::size_t start = output.rfind(" [", end);
    // A copy is reported only when the machine is slow.
    output.replace(start, end + 2 - start, output.compare(start, 6, " [COPY") == 0 ? "" : " [time]");
  }
  return output;
}

std::string readCcs(std::string_view text, bool quiet) {
  const ScratchFile file(text);
  return withoutTimes(outputOf([&] { Ccs_ParseCCS(file.path(), quiet); }));
}

std::string repeated(std::string_view text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

}  // namespace zel::test
