// A diagram in the format of the Grafko viewer.
#include <cstdio>

#include "fatal.h"
#include "kuldoDrawing.h"
#include "kuldoOutput.h"
#include "product.h"

namespace zel::kuldo {
namespace {

// Writes the head, then the label, nodes and terminals, and the connections last, because the
// reader accepts a connection only after the line of its source. The label has the number 0 and
// the root the number 1.
class GrafkoWriter {
 public:
  GrafkoWriter(const Manager& manager, std::FILE* out) : manager_(manager), out_(out) {}

  // With a table the rows come from it, coordinates included; otherwise they are made from the
  // drawing and `label`. The result is the highest number used.
  unsigned write(Edge f, const char* label, const KuldoXY* table) const {
    const Drawing drawing(manager_, f);
    writeHead();
    table ? writePlaced(drawing, table) : writeUnplaced(drawing, label);
    std::fprintf(out_, "connect 0 1 %s%s\n", isComplemented(f) ? "si" : "s", tagOf(f).c_str());
    for (const Drawing::Shape& shape : drawing.shapes) {
      // Terminals have no node and thus no connections of their own.
      if (shape.node) WriteGrafkoConnections(shape);
    }
    return drawing.lastNumber();
  }

 private:
  const std::string& nameOf(Variable v) const { return manager_.variableTable[v].name; }
  // Outside the types with complemented edges a mark must not become an "i" in the code, so the
  // type is asked as well.
  bool isComplemented(Edge f) const { return f.marked() && hasComplementedEdges(manager_.type); }
  // Begins with a blank so that it can directly follow a code or another tag, and is empty for
  // types without tags.
  std::string tagOf(Edge f) const { return manager_.type == Type::Tzbdd ? " " + nameOf(f.tag()) : ""; }

  void writeHead() const {
    std::fprintf(out_, "#GENERATED WITH KULDO - %s\n", kWebAddress);
    std::fprintf(out_, "type %s\nvar", shortTypeName(static_cast<int>(manager_.type)));
    for (const Variable v : manager_.variableTable.order()) {
      // For Type::Tzbdd the reader takes the order of the variables from this line, so they must
      // be written in the manager's order.
      std::fprintf(out_, " \"%s\"", listedName(nameOf(v)).c_str());
    }
    std::fputc('\n', out_);
  }

  // The table must have a row for each number from 0 to the last: if that is 4, five rows are
  // read. Row 0 is the label, recognised by its address.
  void writePlaced(const Drawing& drawing, const KuldoXY* table) const {
    for (const KuldoXY& row : std::span(table, drawing.lastNumber() + 1)) {
      const char* kind = row.isConstant ? "terminal" : "node";
      std::fprintf(out_, "%s %d %s %d %d\n", &row == table ? "label" : kind, row.id, view(row.label).data(),
                   row.x, row.y);
    }
  }

  void writeUnplaced(const Drawing& drawing, const char* label) const {
    std::fprintf(out_, "label 0 %s\n", view(label).data());
    for (const Drawing::Shape& shape : drawing.shapes) {
      if (shape.node) {
        std::fprintf(out_, "node %u %s\n", shape.number, getname(nameOf(shape.node->v), -1).c_str());
      } else {
        std::fprintf(out_, "terminal %u %s\n", shape.number, shape.constant());
      }
    }
  }

  void WriteGrafkoConnections(const Drawing::Shape& shape) const {
    const Edge low = shape.low.edge;
    const Edge high = shape.high.edge;
    const auto connect = [&](unsigned target, const char* code, const std::string& tags) {
      std::fprintf(out_, "connect %u %u %s%s\n", shape.number, target, code, tags.c_str());
    };
    // Two edges to one target share a line, which then carries the else-tag before the then-tag.
    if (shape.low.target == shape.high.target) {
      // Indexed by the mark of the else-edge, then by that of the then-edge. If only the then-edge
      // is marked, this gives [0][1], "di".
      constexpr const char* kCodes[2][2] = {{"e", "di"}, {"d", "ei"}};
      return connect(shape.low.target, kCodes[low.marked()][high.marked()], tagOf(low) + tagOf(high));
    }
    // In Type::Tzbdd a marked edge gets "0" in place of its tag.
    const auto tagOrFalse = [&](Edge f) {
      return manager_.type == Type::Tzbdd && f.marked() ? " 0" : tagOf(f);
    };
    connect(shape.low.target, isComplemented(low) ? "li" : "l", tagOrFalse(low));
    connect(shape.high.target, isComplemented(high) ? "ri" : "r", tagOrFalse(high));
  }

  const Manager& manager_;
  std::FILE* out_;
};

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

unsigned int Kuldo_Managed_WriteGrafko(Kuldo_Manager handle, const char* filename, Kuldo_Edge f,
                                       const char* label, const KuldoXY* table) {
  // Tested before the output is opened, so a null edge leaves the file alone. The result 0 also
  // stands for a file that cannot be opened.
  if (!f) return 0;
  const Output out(filename);
  if (!out) {
    std::puts("ERROR: s = 0");
    return 0;
  }
  return guarded(__func__, [&] { return GrafkoWriter(resolve(handle), out).write(f, label, table); });
}
