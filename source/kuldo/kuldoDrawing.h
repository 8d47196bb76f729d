// The numbers and the names that the dot and the Grafko form of a diagram share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kuldoManager.h"

namespace zel::kuldo {

// Node 0 is the label. The inner nodes follow in preorder, each before its own copies of the terminal.
struct Drawing {
  struct Arrow {
    Edge edge;
    unsigned target;
  };

  struct Shape {
    unsigned number;
    const KuldoNode* node;  // null for a copy of the terminal
    bool isFalse;           // only where the type has no complemented edges
    Arrow low;
    Arrow high;

    const char* constant() const { return isFalse ? "0" : "1"; }
  };

  Drawing(const Manager& manager, Edge f);

  unsigned lastNumber() const { return static_cast<unsigned>(shapes.size()); }

  std::vector<Shape> shapes;  // by number, from 1
};

// "r1<P>" becomes "r1_P" for the id -1, and "r1" for any other.
std::string getname(std::string_view name, int id);

std::string withoutHashes(std::string name);

// How the var line of a Grafko file lists a variable.
inline std::string listedName(std::string_view name) { return withoutHashes(getname(name, -1)); }

}  // namespace zel::kuldo
