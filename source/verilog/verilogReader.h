// One run of the reader of netlists: the actions of its grammar, which only record what they meet.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "verilogNetlist.h"

namespace zel::verilog {

Netlist readNetlist(std::FILE* file);

// What the names of a list are.
enum class Role { port, input, output, wire, connection };

class Reader {
 public:
  explicit Reader(Netlist& netlist) : netlist_(netlist) {}

  // `token` is the text at which the parser stopped.
  void recordError(const char* message, const char* token) const;

  void beginModule(const char* name);
  void endModule() const { module().closed = true; }

  void beginList(Role role) { role_ = role; }

  // False, with the error recorded, when a statement gets too many.
  bool addName(const char* name);

  void addGate(const Gate* gate) { module().statements.push_back({gate, std::exchange(connections_, {})}); }
  void addAssignment(const char* left, const char* right) const {
    module().statements.push_back({&kAssign, {left, right}});
  }
  void endStatement() const { module().statements.back().closed = true; }

 private:
  Module& module() const { return netlist_.modules.back(); }

  Netlist& netlist_;
  Role role_ = Role::port;
  std::vector<std::string> connections_;
};

}  // namespace zel::verilog
