// A netlist, as far as it could be read.
#pragma once

#include <string>
#include <vector>

#include "verilogGate.h"

namespace zel::verilog {

struct Statement {
  const Gate* gate;
  std::vector<std::string> nets;  // by place: what the gate drives, then what it reads
  bool closed = false;            // its ";" was read
};

struct Module {
  std::string name;
  std::vector<std::string> inputs = {};
  std::vector<std::string> outputs = {};
  std::vector<std::string> wires = {};
  std::vector<Statement> statements = {};
  bool closed = false;  // its "endmodule" was read
};

struct Netlist {
  std::vector<Module> modules;
  std::string error;  // the report of what ended the reading early, or empty
};

}  // namespace zel::verilog
