/*
 * Turns a Verilog file into a Netlist by running the parser over it once, while Reader collects
 * what the grammar's actions report. The actions write straight into the netlist that is returned,
 * so the modules read before an error come back beside its text.
 */
#include "verilogReader.h"

#include "reader.h"
#include "verilogScanner.h"

namespace zel::verilog {
namespace {

// A cell has the actions a to j at most.
constexpr std::size_t kMostConnections = 10;

}  // namespace

Netlist readNetlist(std::FILE* file) {
  Netlist netlist;
  TokenTexts texts;
  Reader reader(netlist);
  const Scanner<veriloglex_init_extra, veriloglex_destroy> scanner(&texts);
  verilogset_in(file, scanner.handle());
  verilogparse(scanner.handle(), reader);
  return netlist;
}

void Reader::recordError(const char* message, const char* token) const {
  netlist_.error = "\n  ERROR: " + (blamesUnknownToken(message) ? unknownSymbolText(token) : message) + "\n";
}

void Reader::beginModule(const char* name) {
  netlist_.modules.push_back({name});
  beginList(Role::port);
}

bool Reader::addName(const char* name) {
  switch (role_) {
    case Role::port: break;
    case Role::input: module().inputs.emplace_back(name); break;
    case Role::output: module().outputs.emplace_back(name); break;
    case Role::wire: module().wires.emplace_back(name); break;
    case Role::connection: connections_.emplace_back(name); break;
  }
  // Names of the other roles leave this size as it was. The eleventh connection is stored first,
  // then makes the size 11 and fails.
  if (connections_.size() <= kMostConnections) return true;
  netlist_.error = "Verilog parser error: to many arguments\n";
  return false;
}

}  // namespace zel::verilog
