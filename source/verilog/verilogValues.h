// The first pass: the initial values of the nets of one module.
#pragma once

#include <optional>
#include <string>

#include "text.h"
#include "verilogNetlist.h"

namespace zel::verilog {

// The nets that a module declares or drives take their values from it alone. Each value is also saved under
// the net's name, where the host finds it, and so does a module that only reads such a net. Nothing is
// cleaned during a translation, so the edges need no hold.
class InitialValues {
 public:
  explicit InitialValues(const Module& module);

  // False, after a message, at a statement that lacks a net or the value of one.
  bool compute();

  std::optional<Value> find(const std::string& net) const;

 private:
  struct Net {
    std::optional<Value> value;
    bool isWire = false;
  };

  void declareWire(const std::string& net);
  void assign(const std::string& net, Value value);
  bool evaluate(const Statement& statement);

  const Module& module_;
  NameMap<Net> ownNets_;
};

}  // namespace zel::verilog
