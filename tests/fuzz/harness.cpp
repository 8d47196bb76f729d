#include "harness.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <zel/kuldo.h>
#include <zel/mc.h>
#include <zel/pa.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bddStress.h"
#include "mcMacros.h"
#include "text.h"

// Null without AddressSanitizer.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace zel::fuzz {
namespace {

constexpr int kDiagramTypes = 5;

std::jmp_buf endOfRun;
bool running = false;
std::size_t runsCutShort = 0;

void stopLibrary() {
  static const mc::MacroSnapshot noMacros;
  noMacros.restore();
  releaseText(McRecognizedstring);
  if (bdd_status) {
    Mc_ExitPkg();
    Pa_ExitPkg();
    Bdd_ExitPkg();
  }
  Kuldo_ExitMNG(nullptr);
}

void runToItsEnd(const std::function<void()>& work) {
  const int firstFreeDescriptor = dup(STDOUT_FILENO);
  close(firstFreeDescriptor);
  stopLibrary();
  stressEdgeLifetime(true);
  running = true;
  if (setjmp(endOfRun) == 0) {
    work();
    stopLibrary();
  } else {
    close(firstFreeDescriptor);  // the file that a reader was in
  }
  running = false;
}

// Whether the heap is larger after the input than before, although every run came to its end.
bool keepsMemory(const std::string& input) {
  const auto heapSize = [] {
    return __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : 0;
  };
  const std::size_t cutShortBefore = runsCutShort;
  const std::size_t sizeBefore = heapSize();
  tryInput(input);
  return runsCutShort == cutShortBefore && heapSize() > sizeBefore;
}

}  // namespace

const MemoryFile inputFile;
const MemoryFile outputFile;

void run(const std::function<void()>& work) {
  runToItsEnd([&] {
    Bdd_InitPkg();
    Pa_InitPkg();
    Mc_InitPkg();
    work();
  });
}

void runInEachType(const std::function<void(int type)>& work) {
  for (int type = 1; type <= kDiagramTypes; ++type) {
    runToItsEnd([&] {
      Kuldo_InitMNG(nullptr, type);
      work(type);
    });
  }
}

// The library stops before the jump, while the holds on the abandoned stack can still be unlinked.
void giveUp() {
  stopLibrary();
  ++runsCutShort;
  std::longjmp(endOfRun, 1);
}

void require(bool holds, const char* what) {
  if (holds) return;
  std::fflush(stdout);
  std::fprintf(stderr, "Violated: %s\n", what);
  std::abort();
}

MemoryFile::MemoryFile()
    : descriptor_(memfd_create("fuzz", MFD_CLOEXEC)), path_(formatted("/proc/self/fd/%d", descriptor_)) {}

const char* MemoryFile::holding(std::string_view content) const {
  require(ftruncate(descriptor_, 0) == 0 &&
              pwrite(descriptor_, content.data(), content.size(), 0) == std::ssize(content),
          "a file in memory can be written");
  return path();
}

}  // namespace zel::fuzz

using namespace zel::fuzz;

extern "C" {

// A run touches a few entries of each cache, and must not pay for clearing a huge page around each.
int LLVMFuzzerInitialize(int*, char***) { return prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0); }

// What is allocated on first use is there the second time; only a leak grows again and again.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(data, data + size);
  require(!(keepsMemory(input) && keepsMemory(input) && keepsMemory(input)), "no memory is left behind");
  return 0;
}

// A run that is cut short leaves what its stack owned, so from then on only the check above finds leaks.
[[gnu::visibility("default")]] int __lsan_is_turned_off() { return runsCutShort > 0; }

// The linker sends the library's calls to these two.
[[noreturn]] void __real_exit(int status);
[[noreturn]] void __wrap_exit(int status) {
  if (!running) __real_exit(status);
  require(status == 1 || status == 2, "an exit has status 1 or 2");
  giveUp();
}

// The trail and the chart are composed but not saved: their paths are fixed, and shared with other programs.
int __real_open(const char* path, int flags, mode_t mode);
int __wrap_open(const char* path, int flags, mode_t mode) {
  return std::string_view(path).starts_with("/tmp/wc.") ? -1 : __real_open(path, flags, mode);
}
}
