// A function as text: node by node, as a truth table, as a sum of products and as a list of combinations.
#include <cstdio>

#include "fatal.h"
#include "kuldoCount.h"
#include "kuldoOutput.h"

namespace zel::kuldo {
namespace {

// The limit is tested only before a bracket is written, so a line can run past it.
constexpr std::size_t kLastColumn = 79;
// Six variables already make a table of 64 rows.
constexpr std::size_t kMostTableColumns = 6;
// Bounds the loop over all assignments to 65536 rounds.
constexpr std::size_t kMostMintermVariables = 16;
// Once this many products are written, the rest of the sum is left out without a notice.
constexpr unsigned kMostProducts = 100;

// Points into the variable's own string, so it holds only while that name stays unchanged.
const char* nameOf(const Manager& manager, Variable v) { return manager.variableTable[v].name.c_str(); }

// Writes a mark as "*", a tag other than 0 in angle brackets, the variable, and then the else and
// the then successor in brackets, as in "*<a>b(...)(...)". A shared node is written again each
// time it is reached, so the text can be far longer than the diagram is large.
void WriteBDD(const Manager& manager, Edge f) {
  if (f.marked()) std::putchar('*');
  if (f.tag() != 0) std::printf("<%s>", nameOf(manager, f.tag()));
  std::fputs(nameOf(manager, f->v), stdout);
  if (f.isTerminal()) return;
  for (const Edge successor : {f->f, f->t}) {
    std::putchar('(');
    WriteBDD(manager, successor);
    std::putchar(')');
  }
}

// The column is carried through the whole recursion, so one object serves one diagram.
class WrappedDiagram {
 public:
  WrappedDiagram(const Manager& manager, std::FILE* out) : manager_(manager), out_(out) {}

  void WriteBDDx(Edge f) {
    const std::string& name = manager_.variableTable[f->v].name;
    std::fprintf(out_, "%s%s", f.marked() ? "* " : "", name.c_str());
    // The two places of a mark are counted even when there is none, so a line may break a little
    // early.
    column_ += 2 + name.size();
    if (f.isTerminal()) return;
    bracket(" (");
    WriteBDDx(f->f);
    bracket(") (");
    WriteBDDx(f->t);
    bracket(")");
  }

 private:
  // Breaking only here keeps names in one piece. At column 79 the line still goes on; at 80 a new
  // one starts first.
  void bracket(const char* text) {
    if (column_ > kLastColumn) {
      std::fputc('\n', out_);
      column_ = 0;
    }
    std::fputs(text, out_);
    column_ += view(text).size();
  }

  const Manager& manager_;
  std::FILE* out_;
  std::size_t column_ = 0;
};

bool isSet(const Manager& manager, Variable v) { return manager.variableTable[v].value != manager.zero; }

// Counts through the values of the variables, the first being the most significant, and hands on f's value.
template <class Visitor>
void forEachAssignment(Manager& manager, std::span<const Variable> variables, Edge f, Visitor visit) {
  // The shift needs fewer variables than an unsigned has bits, which the callers ensure with their
  // limits of 6 and 16. No variables still give one row. The values stay in the variable table
  // afterwards, all of them one after the last row.
  for (unsigned row = 0; row < 1U << variables.size(); ++row) {
    std::size_t bit = variables.size();
    for (const Variable v : variables) {
      // The shift binds before the mask. With three variables, bit runs 2, 1, 0, so row 4 sets the
      // first variable and clears the others.
      manager.variableTable[v].value = row >> --bit & 1 ? manager.one : manager.zero;
    }
    // The evaluation is given no assignment, so the values must be in the table before this call,
    // and the visitor can read them there.
    visit(Kuldo_Managed_Eval(&manager, f.handle()) != FALSE);
  }
}

void writeTable(Manager& manager, std::FILE* out, Edge f) {
  // Only variables that f depends on get a column, so the limit is on those and not on the whole
  // order.
  const std::vector<Variable> columns = dependentVariables(manager, f);
  if (columns.size() > kMostTableColumns) {
    std::fprintf(out, "Table for %zu variables is to large for output.\n", columns.size());
    return;
  }
  for (const Variable v : columns) std::fprintf(out, "|%s", nameOf(manager, v));
  std::fputs("|:value\n", out);
  forEachAssignment(manager, columns, f, [&](bool value) {
    for (const Variable v : columns) {
      // The extra place is for the "|" of the heading, so the digit stands under the last letter:
      // "x10" gets a width of 4.
      std::fprintf(out, "%*d", static_cast<int>(manager.variableTable[v].name.size()) + 1, isSet(manager, v));
    }
    std::fprintf(out, " :%d\n", value);
  });
}

// Goes through all variables in the order, so one that f does not depend on doubles the output.
// For f = a over a and b this prints {a}{a,b}, or {a,*b}{a,b} with negative.
void printAssignments(Manager& manager, Edge f, bool negative) {
  const std::span<const Variable> order = manager.variableTable.order();
  if (order.size() > kMostMintermVariables) {
    std::printf("Kuldo_PrintfMinterms: to many variables, variableNumber = %zu, max = 16", order.size());
    return;
  }
  forEachAssignment(manager, order, f, [&](bool value) {
    if (!value) return;
    const char* separator = "";
    std::putchar('{');
    for (const Variable v : order) {
      if (!negative && !isSet(manager, v)) continue;
      // The exchange yields an empty separator the first time and a comma from then on.
      std::printf("%s%s%s", std::exchange(separator, ","), isSet(manager, v) ? "" : "*", nameOf(manager, v));
    }
    std::putchar('}');
  });
}

// Writes the paths to true, as products or as the combinations they stand for.
class PathWriter {
 public:
  enum class Mode { Products, Combinations };

  PathWriter(const Manager& manager, std::FILE* out, Mode mode)
      : manager_(manager), variables_(manager.variableTable), out_(out), products_(mode == Mode::Products) {}

  void write(Edge f) {
    // In a ZBDD, variables above the top node are absent, and combinations list only what is
    // present, so the walk may start at the node. Products must name those variables as negative
    // and start at the topmost.
    const bool fromTopNode = !products_ && isZbdd(manager_.type);
    WriteSOP(f, fromTopNode ? f->v : firstLiteral(f, variables_.topmost()));
  }

 private:
  struct Literal {
    Variable v;
    bool negative;
  };

  // A product leaves out the free variables between `next` and f.
  Variable firstLiteral(Edge f, Variable next) const {
    // A variable that an OBDD skips is free, so the walk jumps straight to the node. In the tagged
    // type the free ones end at the tag, and those from there to the node are negative.
    if (isObdd(manager_.type)) return f->v;
    return manager_.type == Type::Tzbdd && products_ ? f.tag() : next;
  }

  // Here v is the next variable to decide and never lies below f's node; 0 means that the path is
  // complete. The test for zero comes first, so paths to false write nothing.
  void WriteSOP(Edge f, Variable v) {
    if (f == manager_.zero || budget_ == 0) return;
    if (v == 0) return products_ ? WriteProduct() : writeCombination();
    const Variable next = variables_.below(v);
    if (v != f->v) {
      follow({v, true}, f, next);
      // Above the tag a variable is free, so combinations take it both ways. Products start at the
      // tag and never get here with a free one.
      if (manager_.type == Type::Tzbdd && variables_.isAbove(v, f.tag())) follow({v, false}, f, next);
      return;
    }
    const Edge low = f->f.flippedIf(f.marked());
    // A mark reaches the then side only in the OBDD with complement edges; in the other types it
    // changes the else side alone.
    const Edge high = f->t.flippedIf(f.marked() && manager_.type == Type::ObddCe);
    // Products take the negative branch first, combinations the positive one.
    for (const bool negative : {products_, !products_}) {
      const Edge successor = negative ? low : high;
      follow({v, negative}, successor, firstLiteral(successor, next));
    }
  }

  // The push and the pop must stay paired, so that the path is the same again for the next branch.
  void follow(Literal literal, Edge f, Variable next) {
    path_.push_back(literal);
    WriteSOP(f, next);
    path_.pop_back();
  }

  void WriteProduct() {
    std::fputs("  + ", out_);
    for (const auto [v, negative] : path_) {
      std::fprintf(out_, " %s%s", negative ? "*" : "", nameOf(manager_, v));
    }
    std::fputc('\n', out_);
    // WriteSOP stops at 0 before it can get here again, so the count cannot wrap. Combinations do
    // not draw on it.
    --budget_;
  }

  // Negative literals are left out: a, not b, c gives "a c ; ". An empty path, where no variable
  // had to be decided, gives a comma.
  void writeCombination() {
    const char* separator = "";
    for (const auto [v, negative] : path_) {
      if (!negative) std::fprintf(out_, "%s%s", std::exchange(separator, " "), nameOf(manager_, v));
    }
    std::fputs(path_.empty() ? "," : " ; ", out_);
  }

  const Manager& manager_;
  const KuldoVariableTable& variables_;
  std::FILE* out_;
  const bool products_;
  unsigned budget_ = kMostProducts;
  std::vector<Literal> path_;
};

// The one line that stands for a function without products; null for any other.
const char* trivialSum(const Manager& manager, Edge f) {
  // Tested before the constants, since a null edge stands for no function at all.
  if (!f) return "  NULL\n";
  if (f == manager.zero) return "  + 0\n";
  return f == manager.one ? "  + 1\n" : nullptr;
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

void Kuldo_Managed_PrintfBDD(Kuldo_Manager handle, Kuldo_Edge f) {
  if (f) WriteBDD(resolve(handle), f);
  // The empty string still ends the line that WriteBDD left open.
  std::puts(f ? "" : "NULL");
}

void Kuldo_Managed_WriteBDD(Kuldo_Manager handle, const char* filename, Kuldo_Edge f, const char* label) {
  const Output out(filename);
  if (!out) return;
  std::fprintf(out, "%s ", view(label).data());
  if (f) WrappedDiagram(resolve(handle), out).WriteBDDx(f);
  std::fputs(f ? "\n" : "NULL\n", out);
}

void Kuldo_Managed_PrintfTable(Kuldo_Manager handle, Kuldo_Edge f) {
  Kuldo_Managed_WriteTable(handle, nullptr, f);
}

void Kuldo_Managed_WriteTable(Kuldo_Manager handle, const char* filename, Kuldo_Edge f) {
  const Output out(filename);
  if (!out) return;
  if (f) return guarded(__func__, [&] { writeTable(resolve(handle), out, f); });
  std::fputs("NULL\n", out);
}

void Kuldo_Managed_PrintfSOP(Kuldo_Manager handle, Kuldo_Edge f) {
  Kuldo_Managed_WriteSOP(handle, nullptr, f);
  // Puts a blank line after a list of products; the one-line answers get none.
  if (!trivialSum(resolve(handle), f)) std::putchar('\n');
}

void Kuldo_Managed_WriteSOP(Kuldo_Manager handle, const char* filename, Kuldo_Edge f) {
  const Manager& manager = resolve(handle);
  const Output out(filename);
  if (!out) return;
  if (const char* line = trivialSum(manager, f)) {
    std::fputs(line, out);
  } else {
    guarded(__func__, [&] { PathWriter(manager, out, PathWriter::Mode::Products).write(f); });
  }
}

// The flag `negative` matters only for the OBDD types; the others list combinations and ignore it.
void Kuldo_Managed_PrintfMinterms(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Boolean negative) {
  Manager& manager = resolve(handle);
  if (!f || Edge(f) == manager.zero) {
    std::fputs(f ? "EMPTY" : "NULL", stdout);
  } else if (isObdd(manager.type)) {
    printAssignments(manager, f, negative);
  } else {
    guarded(__func__, [&] { PathWriter(manager, stdout, PathWriter::Mode::Combinations).write(f); });
  }
  // Ends the line for every case above, the message about too many variables included.
  std::putchar('\n');
}
