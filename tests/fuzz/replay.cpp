// Stands in for libFuzzer: runs a target once on each file of the command line.
#include <cstdint>
#include <cstdio>

#include "file.h"
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  zel::fuzz::require(argc > 1, "there is an input");
  for (int i = 1; i < argc; ++i) {
    std::printf("\n=== %s\n", argv[i]);
    const std::optional<std::string> input = zel::readFile(argv[i]);
    zel::fuzz::require(input.has_value(), "the input can be read");
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input->data()), input->size());
  }
}
