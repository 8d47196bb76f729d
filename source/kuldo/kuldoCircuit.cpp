// Computes the outputs of a netlist, keeping each net's function only until its last reader.
#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "fatal.h"
#include "file.h"
#include "kuldoManager.h"
#include "kuldoNetlist.h"

namespace zel::kuldo {
namespace {

// A primary input, a gate, or the wire that a gate drives.
struct Net {
  std::string name;
  bool isPrimary;
  const GateKind* gate;  // null for the other two
  std::vector<std::size_t> inputs;
  std::size_t lastUse = 0;
  Kuldo_Edge f = nullptr;
};

class Circuit {
 public:
  Circuit(Manager& manager, const Netlist& netlist) : manager_(manager), netlist_(netlist) {
    for (const std::string& name : netlist.inputs) roles_.emplace(name, Role::Input);
    for (const std::string& name : netlist.outputs) roles_.emplace(name, Role::Other);
    for (const std::string& name : netlist.wires) roles_.emplace(name, Role::Wire);
    for (const Netlist::Gate& gate : netlist.gates) {
      if (roles_.emplace(gate.instance, Role::Other).second) instances_.insert(gate.instance);
    }
    for (const Netlist::Gate& gate : netlist.gates) addGate(gate);
    noteLastUses();
  }

  void evaluate() {
    addVariables();
    for (std::size_t position = 0; position < nets_.size(); ++position) {
      std::printf("#%zu%s", position, position + 1 == nets_.size() ? "\n" : "");
      Net& net = nets_[position];
      net.f = functionOf(net);
      // A net that nothing reads lasts through one cleaning, as any result, and never for good.
      Kuldo_Managed_AddFormula(&manager_, nullptr, net.f,
                               static_cast<int>(std::max(net.lastUse, position + 1) - position));
      Kuldo_Managed_Clean(&manager_);
    }
    const unsigned size = storeOutputs();
    Kuldo_Managed_Clean(&manager_);
    std::printf("The sum of BDD sizes for all outputs: %u\n", size);
  }

 private:
  enum class Role { Input, Wire, Other };

  void addGate(const Netlist::Gate& gate) {
    std::vector<std::size_t> inputs;
    for (std::size_t i = 1; i < gate.connections.size(); ++i) inputs.push_back(readNet(gate.connections[i]));
    const std::size_t position = nets_.size();
    nets_.push_back({gate.instance, false, gate.kind, std::move(inputs)});
    // An instance that is named like a net must not stand in for it.
    if (instances_.contains(gate.instance)) positions_.emplace(gate.instance, position);
    if (gate.connections.empty()) return;
    const std::string& output = gate.connections.front();
    const auto known = positions_.find(output);
    const std::size_t driven = known != positions_.end() ? known->second : buildWire(output, false);
    nets_[driven].inputs = {position};
  }

  std::size_t readNet(const std::string& name) {
    if (const auto known = positions_.find(name); known != positions_.end()) return known->second;
    const Role role = roles_.contains(name) ? roles_.at(name) : Role::Other;
    if (role == Role::Wire) {
      fatal(stdout, "ERROR (createVerilogCircuit): wire %s used before defined!\n", name.c_str());
    }
    if (role != Role::Input) {
      std::printf("WARNING (createVerilogCircuit): wire %s treated as primary input!\n", name.c_str());
    }
    return buildWire(name, true);
  }

  std::size_t buildWire(const std::string& name, bool isPrimary) {
    if (!roles_.contains(name)) fatal(stdout, "ERROR (buildWire): node %s does not exists!\n", name.c_str());
    nets_.push_back({name, isPrimary, nullptr, {}});
    return positions_[name] = nets_.size() - 1;
  }

  // The outputs are read after the last net.
  void noteLastUses() {
    for (std::size_t position = 0; position < nets_.size(); ++position) {
      for (const std::size_t input : nets_[position].inputs) nets_[input].lastUse = position;
    }
    for (const std::string& name : netlist_.outputs) {
      if (positions_.contains(name)) nets_[positions_.at(name)].lastUse = nets_.size();
    }
  }

  // All at the start, because in a ZBDD a new variable would change what the functions so far mean.
  void addVariables() {
    for (const std::string& name : netlist_.inputs) Kuldo_Managed_AddVariableByName(&manager_, name.c_str());
    for (const Net& net : nets_) {
      if (net.isPrimary && net.inputs.empty()) Kuldo_Managed_AddVariableByName(&manager_, net.name.c_str());
    }
  }

  static Kuldo_Edge fail(const char* message) {
    std::puts(message);
    return nullptr;
  }

  Kuldo_Edge functionOf(const Net& net) const {
    if (net.isPrimary) {
      if (!net.inputs.empty()) return fail("ERROR (primary input cannot have additional inputs)");
      return manager_.variableTable[manager_.variableTable.find(net.name)].variable.handle();
    }
    if (net.inputs.empty()) return fail("ERROR (wire must be a primary input or it must have some inputs)");
    for (const std::size_t input : net.inputs) {
      if (!nets_[input].f) std::puts("ERROR (gate ordering is wrong)");
    }
    Kuldo_Edge f = nets_[net.inputs.front()].f;
    const GateKind* gate = net.gate;
    if (!gate) return f;
    if (gate->inputs != 0 && gate->inputs != net.inputs.size()) return fail(gate->arityError);
    // A missing input makes the result null.
    for (const std::size_t input : std::span(net.inputs).subspan(1)) {
      f = gate->connective(&manager_, f, nets_[input].f);
    }
    return gate->inverts ? Kuldo_Managed_Not(&manager_, f) : f;
  }

  // Gives the sum of their sizes.
  unsigned storeOutputs() const {
    unsigned size = 0;
    for (const std::string& name : netlist_.outputs) {
      Kuldo_Edge f = positions_.contains(name) ? nets_[positions_.at(name)].f : manager_.zero.handle();
      if (f) Kuldo_Managed_AddFormula(&manager_, name.c_str(), f, 1);
      size += Kuldo_Managed_CountNodes(&manager_, f);
    }
    return size;
  }

  Manager& manager_;
  const Netlist& netlist_;
  NameMap<Role> roles_;
  std::unordered_set<std::string> instances_;  // the names that only gates have
  NameMap<std::size_t> positions_;
  std::vector<Net> nets_;  // in the order in which they are computed
};

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

void Kuldo_Managed_ReadVerilogFile(Kuldo_Manager handle, const char* filename) {
  guarded(__func__, [&] {
    const std::optional<std::string> text = readFile(filename);
    if (!text) return;
    std::printf("PARSING FILE %s\n", filename);
    const std::optional<Netlist> netlist = parseVerilogFile(*text);
    if (!netlist) return;
    std::printf("TARGET MODULE: %s\n", netlist->name.c_str());
    Circuit(resolve(handle), *netlist).evaluate();
  });
}
