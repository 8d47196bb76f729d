// A diagram in the dot language of Graphviz.
#include <cstdio>

#include "fatal.h"
#include "kuldoDrawing.h"
#include "kuldoOutput.h"
#include "product.h"

namespace zel::kuldo {
namespace {

// Makes a quoted dot string. A backslash goes before every quote and backslash in the text, so a"b
// becomes "a\"b" and no name can end its string early.
std::string quoted(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + '"';
}

// Draws one diagram in either of two forms. The shapes are numbered once, on construction, and
// both forms walk them in that order, so the numbers do not depend on the form.
class DotWriter {
 public:
  DotWriter(const Manager& manager, std::FILE* out, Edge f, const char* label)
      : manager_(manager),
        out_(out),
        f_(f),
        label_(quoted(withoutHashes(std::string(view(label))))),
        drawing_(manager, f) {}

  unsigned lastNumber() const { return drawing_.lastNumber(); }

  void writeNumbered(int id) const {
    std::fprintf(out_, "digraph %s {\n", shortTypeName(static_cast<int>(manager_.type)));
    // With ordering=out dot places the successors of a node from left to right as their edges are
    // written. The low one stands on the left because it is written first.
    std::fputs("  ordering=out;\n  edge [arrowhead=\"none\"]\n", out_);
    std::fprintf(out_, "  node [shape=none, label=%s] 0;\n", label_.c_str());
    for (const Drawing::Shape& shape : drawing_.shapes) {
      const std::string name =
          shape.node ? withoutHashes(getname(nameOf(shape.node->v), id)) : shape.constant();
      std::fprintf(out_, "  node [shape = %s, label = %s] %u;\n", shape.node ? "circle" : "none",
                   quoted(name).c_str(), shape.number);
    }
    // Shape 1 is the root in either case: the first inner node in preorder, or the lone terminal.
    writeEdge("  0", "1", f_, rootStyle());
    for (const Drawing::Shape& shape : drawing_.shapes) {
      if (!shape.node) continue;
      const Drawing::Arrow& low = shape.low;
      const Drawing::Arrow& high = shape.high;
      const std::string source = "  " + std::to_string(shape.number);
      // A then-edge that is marked without being complemented leads to the constant false and gets
      // no style. A plain one with a tag gets none either and shows only its label.
      const char* plainThen = high.edge.tag() == 0 && !high.edge.marked() ? "solid" : nullptr;
      writeEdge(source, std::to_string(low.target), low.edge, isComplemented(low.edge) ? "dotted" : "dashed");
      writeEdge(source, std::to_string(high.target), high.edge,
                isComplemented(high.edge) ? "bold" : plainThen);
    }
    std::fputs("}\n", out_);
  }

  void writeLayered() const {
    std::fputs("digraph \"DD\" {\ncenter=true;\nedge [dir=none];\n", out_);
    writeRanks();
    writeTerminals();
    writeEdge(label_, identifier(1), f_, rootStyle());
    for (const Drawing::Shape& shape : drawing_.shapes) {
      if (!shape.node) continue;
      const Drawing::Arrow& low = shape.low;
      const Drawing::Arrow& high = shape.high;
      const std::string source = identifier(shape.number);
      // The mark alone decides here, so in a type without complemented edges the edges to the
      // constant false are dotted or bold as well.
      writeEdge(source, identifier(low.target), low.edge, low.edge.marked() ? "dotted" : "dashed");
      writeEdge(source, identifier(high.target), high.edge, high.edge.marked() ? "bold" : nullptr);
    }
    std::fputs("}\n", out_);
  }

 private:
  const std::string& nameOf(Variable v) const { return manager_.variableTable[v].name; }
  // Without the test of the type, an edge to the constant false would pass for a complemented one
  // in the types where the mark means only that.
  bool isComplemented(Edge f) const { return f.marked() && hasComplementedEdges(manager_.type); }

  const char* rootStyle() const {
    if (!isComplemented(f_)) return "solid";
    return manager_.type == Type::ObddCe ? "dotted" : "bold";
  }

  // `style` may be null.
  void writeEdge(const std::string& source, const std::string& target, Edge edge, const char* style) const {
    // A dashed edge whose tag is a variable named b gets [style=dashed label="b"]. One with
    // neither style nor tag gets no brackets at all.
    std::string attributes = style ? std::string("style=") + style : "";
    if (edge.tag() != 0) attributes += (style ? " label=" : "label=") + quoted(nameOf(edge.tag()));
    if (!attributes.empty()) attributes = " [" + attributes + "]";
    std::fprintf(out_, "%s -> %s%s;\n", source.c_str(), target.c_str(), attributes.c_str());
  }

  // In the layered form an inner node goes by its address.
  std::string identifier(unsigned number) const {
    const void* node = drawing_.shapes[number - 1].node;
    return node ? formatted("\"%p\"", node) : formatted("\"%u\"", number);
  }

  // An invisible chain of the variables' names, and beside each name the nodes of that variable.
  void writeRanks() const {
    std::vector<Variable> appearing;
    std::vector<std::vector<unsigned>> numbersOf(manager_.variableTable.num());
    for (const Drawing::Shape& shape : drawing_.shapes) {
      if (!shape.node) continue;
      // A variable joins the chain at the first of its nodes in preorder, while its list is still
      // empty, and so appears there once.
      if (numbersOf[shape.node->v].empty()) appearing.push_back(shape.node->v);
      numbersOf[shape.node->v].push_back(shape.number);
    }
    const auto heading = [&](Variable v) { return quoted(" " + withoutHashes(nameOf(v)) + " "); };

    std::fputs("{ node [shape=plaintext];\n  edge [style=invis];\n  \"CONST NODES\" [style = invis];\n",
               out_);
    for (const Variable v : appearing) std::fprintf(out_, "%s -> ", heading(v).c_str());
    std::fputs("\"CONST NODES\"; \n}\n", out_);
    std::fprintf(out_, "{ rank=same; node [shape=box]; edge [style=invis];\n%s; }\n", label_.c_str());
    for (const Variable v : appearing) {
      std::fprintf(out_, "{ rank = same; %s;\n", heading(v).c_str());
      for (const unsigned number : numbersOf[v]) std::fprintf(out_, "%s;\n", identifier(number).c_str());
      std::fputs("}\n", out_);
    }
  }

  void writeTerminals() const {
    std::fputs("{ \"CONST NODES\";\n", out_);
    // First the copies of 1, then those of 0. With complemented edges isFalse is never set, and
    // the second group is left out.
    for (const bool isFalse : {false, true}) {
      std::string copies;
      for (const Drawing::Shape& shape : drawing_.shapes) {
        if (!shape.node && shape.isFalse == isFalse) copies += identifier(shape.number) + ";\n";
      }
      if (!copies.empty()) {
        std::fprintf(out_, "{ node [shape = none label = \"%d\"];\n%s}\n", !isFalse, copies.c_str());
      }
    }
    std::fputs("}\n", out_);
  }

  const Manager& manager_;
  std::FILE* out_;
  const Edge f_;
  // Kept quoted, because the numbered form prints it as an attribute and the layered form as the
  // identifier of the box above the root.
  const std::string label_;
  const Drawing drawing_;
};

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

// Gives the highest number in the drawing, which counts inner nodes and terminal copies but not
// the label, or 0 when the edge is null or the output does not open. A non-zero style picks the
// layered form, which does not use id.
unsigned int Kuldo_Managed_WriteDot(Kuldo_Manager handle, const char* filename, Kuldo_Edge f,
                                    const char* label, int id, Kuldo_Boolean style) {
  if (!f) {
    std::puts("WARNING (Kuldo_Managed_WriteDot): Function is null!");
    return 0;
  }
  const Output out(filename);
  if (!out) return 0;
  std::fprintf(out, "//GENERATED WITH KULDO - %s\n", kWebAddress);
  if (filename) {
    std::fprintf(out, "//USE 'dot -y -Tpng -O %s' TO VISUALIZE %s\n", filename,
                 Kuldo_Managed_GetManagerName(handle));
  }
  if (style && !Edge(f).isTerminal()) Kuldo_Managed_ResetVariablesValue(handle);
  return guarded(__func__, [&] {
    const DotWriter writer(resolve(handle), out, f, label);
    style ? writer.writeLayered() : writer.writeNumbered(id);
    return writer.lastNumber();
  });
}
