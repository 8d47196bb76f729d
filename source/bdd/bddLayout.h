// Node positions from the program dot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::bdd {

struct PlacedNode {
  std::string label;  // in double quotes where dot put it in quotes
  int x = 0;
  int y = 0;
};

// Lays the drawing out, with the y axis pointing down. False when dot is missing or reports a failure.
bool runDot(const char* drawingPath, const char* layoutPath);

// The nodes 0 to count - 1 of a layout in dot's own language; nothing when it is cut short or leaves one out.
std::optional<std::vector<PlacedNode>> ParseDot(std::string_view layout, std::size_t count);

}  // namespace zel::bdd
