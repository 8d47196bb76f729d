#include "verilogValues.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "bddVariable.h"

namespace zel::verilog {
namespace {

// The beginnings of the formula names of the other packages.
constexpr std::array kFormulaPrefixes{"D_",         "S_",        "SD_COMP_",      "Initial_",
                                      "STAB_",      "STABLIST_", "State_",        "NextState_",
                                      "CompState_", "Action_",   "Actions_COMP_", "Alphabet_COMP_"};

bool isConstant(std::string_view name) { return name == "0" || name == "1"; }

// State variables need no such test: their names hold a "<", which no net's does.
bool isActionVariable(std::string_view name) {
  return name.size() > 1 && (name[0] == 'a' || name[0] == 'b') &&
         name.find_first_not_of("0123456789", 1) == name.npos;
}

// The name under which the library knows a net. No net's own name holds a ":".
std::string storedName(const std::string& net) {
  const bool reserved =
      isConstant(net) || isActionVariable(net) ||
      std::ranges::any_of(kFormulaPrefixes, [&](const char* prefix) { return net.starts_with(prefix); });
  return reserved ? "net:" + net : net;
}

// The engine refuses a formula that a variable of its name hides, and its warning names what it was given:
// a private name would stand in the message in place of the net.
void save(const std::string& net, Value value) {
  const std::string name = storedName(net);
  if (name != net && hasVariable(name)) {
    std::printf(
        "WARNING (Kuldo_Managed_AddFormula): formula %s not added because it has the same name as the "
        "existing constant!\n",
        net.c_str());
  } else {
    Bdd_SaveFormula(nullptr, name.c_str(), value);
  }
}

}  // namespace

InitialValues::InitialValues(const Module& module) : module_(module) {
  for (const auto* declared : {&module.inputs, &module.outputs, &module.wires}) {
    for (const std::string& net : *declared) ownNets_.try_emplace(net);
  }
  for (const auto& [gate, nets, closed] : module.statements) {
    for (std::size_t place = 0; place < std::min(gate->driven, nets.size()); ++place) {
      ownNets_.try_emplace(nets[place]);
    }
  }
}

bool InitialValues::compute() {
  for (const std::string& net : module_.inputs) assign(net, bdd_termFalse);
  for (const std::string& net : module_.wires) declareWire(net);
  for (const Statement& statement : module_.statements) {
    if (evaluate(statement)) continue;
    std::printf("Error in Verilog parser (%s)!", statement.gate->word);
    return false;
  }
  return true;
}

std::optional<Value> InitialValues::find(const std::string& net) const {
  if (const auto own = ownNets_.find(net); own != ownNets_.end()) return own->second.value;
  Value value{};
  if (!Bdd_FindFormula((isConstant(net) ? net : storedName(net)).c_str(), &value)) return std::nullopt;
  return value;
}

// A wire is a variable, and stays one whatever drives it: the engine refuses, with a warning, every formula
// of that name.
void InitialValues::declareWire(const std::string& net) {
  assign(net, Bdd_GetVariableEdge(Bdd_FoaVariable(storedName(net).c_str())));
  ownNets_[net].isWire = true;
}

void InitialValues::assign(const std::string& net, Value value) {
  save(net, value);
  if (Net& own = ownNets_[net]; !own.isWire) own.value = value;
}

bool InitialValues::evaluate(const Statement& statement) {
  const Gate& gate = *statement.gate;
  const std::vector<std::string>& nets = statement.nets;
  if (nets.size() < gate.places) return false;
  if (nets.size() > gate.places && gate.placesInWarning) {
    std::printf("WARNING: Verilog parser consider only the first %s arguments for %s\n", gate.placesInWarning,
                gate.word);
  }
  std::vector<Value> inputs;
  for (std::size_t place = gate.driven; place < (gate.has(kVariadic) ? nets.size() : gate.places); ++place) {
    const std::optional<Value> value = find(nets[place]);
    if (!value) return false;
    inputs.push_back(*value);
  }
  if (gate.has(kInverting)) inputs.front() = negation(inputs.front());
  for (const auto& [place, value] : gate.evaluate(inputs)) assign(nets[place], value);
  return true;
}

}  // namespace zel::verilog
