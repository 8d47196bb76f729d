#include "verilogWriter.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bddEdge.h"

namespace zel::verilog {
namespace {

using Names = std::vector<std::string>;

// The nets whose initial values end the cell's name. A flip-flop shows its inputs, backwards, and its state.
Names letteredNets(const Statement& statement) {
  const auto& [gate, nets, closed] = statement;
  Names lettered;
  if (gate->has(kFlipFlop)) {
    for (std::size_t place = gate->places; place >= gate->driven; --place) {
      lettered.push_back(nets[place - 1]);
    }
  } else if (gate->has(kLettered)) {
    for (std::size_t place = gate->driven; place < nets.size(); ++place) lettered.push_back(nets[place]);
  }
  return lettered;
}

char letterOf(Value value) { return isFalse(value) ? '0' : isTrue(value) ? '1' : 'X'; }

// The nets that the cell's actions a, b, c, ... stand for: its inputs, then its outputs.
Names connectedNets(const Statement& statement) {
  Names nets = statement.nets;
  if (statement.gate->has(kFlipFlop)) return {nets.rbegin(), nets.rend() - 1};
  std::rotate(nets.begin(), nets.begin() + static_cast<std::ptrdiff_t>(statement.gate->driven), nets.end());
  return nets;
}

std::string cellAction(std::size_t position) { return {static_cast<char>('a' + position)}; }

// Whether the net bears the name of a cell action that a later pair gives to another net.
bool wouldChain(const Names& nets, std::size_t position) {
  for (std::size_t later = position + 1; later < nets.size(); ++later) {
    if (nets[position] == cellAction(later)) return nets[later] != cellAction(later);
  }
  return false;
}

std::string spareName(const Names& nets, const std::string& action) {
  std::string name = "_" + action;
  while (std::ranges::find(nets, name) != nets.end()) name += '_';
  return name;
}

// The pairs act one after another, so an action whose new name a later pair would catch waits under a spare
// name until all the others are renamed.
std::string renamings(const Names& nets) {
  const auto pair = [](const std::string& to, const std::string& from) {
    return "[" + to + "/" + from + "]";
  };
  std::string pairs;
  std::string postponed;
  for (std::size_t position = 0; position < nets.size(); ++position) {
    const std::string action = cellAction(position);
    if (wouldChain(nets, position)) {
      const std::string spare = spareName(nets, action);
      pairs += pair(spare, action);
      postponed += pair(nets[position], spare);
    } else {
      pairs += pair(nets[position], action);
    }
  }
  return pairs + postponed;
}

// The CCS reader takes these names for the silent action.
bool isSilent(std::string_view net) { return net == "tau" || net == "Tau" || net == "TAU"; }

// A net that bears the name of the silent action is written under a name that no other net of the module
// bears, so that it stays a visible action.
NameMap<std::string> spareNamesOfSilentNets(const Module& module) {
  std::set<std::string> nets;
  const auto take = [&](const Names& names) { nets.insert(names.begin(), names.end()); };
  take(module.inputs);
  take(module.outputs);
  take(module.wires);
  for (const Statement& statement : module.statements) take(statement.nets);
  NameMap<std::string> spares;
  for (const std::string& net : nets) {
    if (!isSilent(net)) continue;
    std::string spare = "_" + net;
    while (nets.contains(spare)) spare += '_';
    spares.emplace(net, spare);
  }
  return spares;
}

class Writer {
 public:
  Writer(std::FILE* out, const Module& module, const InitialValues& values, bool compositional)
      : out_(out),
        module_(module),
        values_(values),
        compositional_(compositional),
        spareNames_(spareNamesOfSilentNets(module)) {}

  bool write() const {
    put(compositional_ ? "/* COMPOSITIONAL MODE */\n\n" : head(module_.name));
    for (const Statement& statement : module_.statements) {
      if (!writeCell(statement, &statement == &module_.statements.front())) {
        std::printf("Error in Verilog parser (%s-2)!", statement.gate->word);
        return false;
      }
      if (statement.closed) writeConnections(statement);
    }
    if (module_.closed) writeEnd();
    return true;
  }

 private:
  static std::string head(const std::string& circuit) { return "circuit " + circuit + " = /// (\n"; }

  void put(const std::string& text) const { std::fputs(text.c_str(), out_); }

  const std::string& written(const std::string& net) const {
    const auto spare = spareNames_.find(net);
    return spare == spareNames_.end() ? net : spare->second;
  }

  bool writeCell(const Statement& statement, bool first) const {
    const Gate& gate = *statement.gate;
    if (statement.nets.size() < gate.places) return false;
    if (!compositional_) {
      put(first ? "" : ",\n");
    } else if (gate.hasTwoOutputs()) {
      put(formatted("%s HAS TWO OUTPUTS - NOT SUPORTED!\n", gate.word));
    } else {
      put(head(written(statement.nets.front())));
    }
    put(formatted("  %s", gate.cell));
    bool inverted = gate.has(kInverting);
    for (const std::string& net : letteredNets(statement)) {
      const std::optional<Value> value = values_.find(net);
      if (!value) return false;
      put({letterOf(inverted ? negation(*value) : *value)});
      inverted = false;
    }
    return true;
  }

  // On its own a cell is composed with the circuits that drive its nets, which bear the names of those nets.
  void writeConnections(const Statement& statement) const {
    Names nets = connectedNets(statement);
    std::ranges::transform(nets, nets.begin(), [this](const std::string& net) { return written(net); });
    put(" " + renamings(nets));
    if (!compositional_) return;
    for (std::size_t place = 1; place < statement.nets.size(); ++place) {
      put(",\n  " + written(statement.nets[place]));
    }
    put("\n)\n");
  }

  void writeEnd() const {
    if (!compositional_) {
      put("\n)");
      for (const std::string& wire : module_.wires) put("\\" + written(wire));
    }
    put("\n");
  }

  std::FILE* out_;
  const Module& module_;
  const InitialValues& values_;
  bool compositional_;
  NameMap<std::string> spareNames_;
};

}  // namespace

bool writeCircuit(std::FILE* out, const Module& module, const InitialValues& values, bool compositional) {
  return Writer(out, module, values, compositional).write();
}

}  // namespace zel::verilog
