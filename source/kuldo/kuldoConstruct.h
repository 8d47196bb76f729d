// Builds a diagram that is given node by node, as a table whose rows name their successors by number.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kuldoManager.h"

namespace zel::kuldo {

struct NodeRow {
  enum class Kind { False, Terminal, Label, MarkedLabel, Node, MarkedNode };

  struct Link {
    int number = -1;  // none
    std::string tag;  // in the tagged type
  };

  int number;
  std::string name;
  Kind kind;
  Link left;  // the else-successor, or the root of a label
  Link right;

  bool isLabel() const { return kind == Kind::Label || kind == Kind::MarkedLabel; }
  bool isNode() const { return kind == Kind::Node || kind == Kind::MarkedNode; }
};

struct NodeRows {
  std::vector<NodeRow> rows;
  // The variables that the table's author had, topmost first: a run makes those 0 and leaves the others
  // free. With an empty list a run makes every variable of this manager between its ends 0.
  std::vector<Variable> variables;

  // The variable that a row or a tag names: 0 for an unknown name, nothing for an ambiguous one.
  std::function<std::optional<Variable>(const std::string&)> variableOf;
};

// The whole word as a decimal number.
std::optional<int> numberOf(std::string_view word);

// What a number that names no row and a node that names no variable do: end the process after their
// message, or make the whole build fail after it.
enum class OnFault { Exit, Fail };

// The edge of the last label; null when there is none, or when it leads to no diagram in this manager's
// order.
Edge KuldoConstructBDD(Manager& manager, const NodeRows& table, OnFault onFault);

}  // namespace zel::kuldo
