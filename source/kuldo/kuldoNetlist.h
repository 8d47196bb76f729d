// The first module of a gate-level Verilog netlist, as it is written.
#pragma once

#include <zel/kuldo.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::kuldo {

struct GateKind {
  std::string_view keyword;
  Kuldo_Edge (*connective)(Kuldo_Manager, Kuldo_Edge, Kuldo_Edge);  // null for one input
  bool inverts;
  std::size_t inputs;      // 0 for any number
  const char* arityError;  // printed for another number
};

struct Netlist {
  struct Gate {
    const GateKind* kind;
    std::string instance;
    std::vector<std::string> connections;  // the output first
  };

  std::string name;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::vector<std::string> wires;
  std::vector<Gate> gates;
};

// Nothing when the text has no module, or ends inside a statement of the first.
std::optional<Netlist> parseVerilogFile(std::string_view text);

}  // namespace zel::kuldo
