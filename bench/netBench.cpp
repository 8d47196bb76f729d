// From a file in the CCS-like language to a process, timed as a whole process.
#include <zel/bdd.h>
#include <zel/ccs.h>

#include <fstream>

#include "bench.h"
#include "models.h"

namespace {

// Writes the scheduler as text, has Ccs_ParseCCS turn it into a process, and compares its number
// of states with the formula in models.h. All cyclers share two equations and differ by
// relabelling: of 12, cycler 11 gets token11 for take and token0 for pass, which closes the ring.
// Only cycler 0 starts as Ready.
std::string schedulerText(int cyclers) {
  using bench::numbered;
  std::string instances;
  std::string restricted;
  for (int i = 0; i < cyclers; ++i) {
    instances += i == 0 ? "Ready" : ", Idle";
    instances += "[" + numbered("start", i) + "/start][" + numbered("finish", i) + "/finish]";
    instances += "[" + numbered("token", i) + "/take][" + numbered("token", (i + 1) % cyclers) + "/pass]";
    restricted += "\\" + numbered("token", i);
  }
  return "Idle = take?.Ready\n"
         "Ready = start!.(finish!.pass! + pass!.finish!).Idle\n"
         "NET Scheduler = |(" +
         instances + ")" + restricted + "\n";
}

bench::Outcome readScheduler(int cyclers) {
  // mkstemp writes the real name over the X's, so this must be a writable array.
  char path[] = "/tmp/schedulerXXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor == -1) return {false, "no temporary file"};
  close(descriptor);
  // The unnamed stream is destroyed at the end of this statement, so the text is in the file
  // before the parser opens it.
  std::ofstream(path) << schedulerText(cyclers);

  Bdd_InitPkg();
  Pa_InitPkg();
  Ccs_ParseCCS(path, TRUE);
  std::remove(path);
  const int process = Pa_FindProcess("Scheduler");
  const int states = process < 0 ? 0 : Pa_NumberStateProcess(&pa_processTable[process]);
  return {states == bench::schedulerStates(cyclers), std::to_string(states) + " states"};
}

}  // namespace

int main() {
  const bool correct = bench::run("net to process, 12 cyclers", {10, 1024}, [] { return readScheduler(12); });
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
