// Writing a function that is found by its name.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bddInt.h"
#include "bddLayout.h"
#include "file.h"

namespace zel::bdd {
namespace {

constexpr int kProductLimit = 100;

// Prints the complaint itself, so callers only have to stop on nullopt. A null name is replaced
// before printing, because printf must not get a null pointer for %s.
std::optional<Bdd_Edge> findOrComplain(const char* name) {
  Bdd_Edge f;
  if (Bdd_FindFormula(name, &f)) return f;
  std::printf("Function %s does not exists!\n", name ? name : "(null)");
  return std::nullopt;
}

// Writes a line for each path to true, until the budget is spent.
void writeProducts(Bdd_Edge f, const std::string& literals, int& budget) {
  // The budget is one counter shared by the whole recursion, so once it reaches zero the branches
  // still waiting return here without output.
  if (budget == 0 || isFalse(f)) return;
  if (isTrue(f)) {
    std::printf("  + %s\n", literals.c_str());
    if (--budget == 0) std::fputs("Function to large.", stdout);
    return;
  }
  const char* name = BddGetTopVariableName(f);
  // The else branch is written first, and a star marks a variable that is false on the path. For
  // "x and not y" with x on top, the literals grow from "" to " x" to " x *y", and the line reads
  // "  +  x *y".
  writeProducts(elseOf(f), literals + " *" + name, budget);
  writeProducts(thenOf(f), literals + " " + name, budget);
}

void writeSumOfProducts(Bdd_Edge f) {
  if (isNull(f)) {
    std::puts("NULL");
  } else if (isConstant(f)) {
    std::printf("  +  %d", isTrue(f));
  } else {
    int budget = kProductLimit;
    writeProducts(f, "", budget);
  }
}

// Owns a file under /tmp for the length of a scope. mkstemp creates it and writes the final name
// over the X's in path_; the descriptor is closed at once because the users open the file by its
// path. Copying is ruled out, as two owners would unlink the same path.
class TemporaryFile {
 public:
  TemporaryFile() {
    const int descriptor = mkstemp(path_.data());
    exists_ = descriptor >= 0;
    if (exists_) close(descriptor);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (exists_) unlink(path());
  }

  bool exists() const { return exists_; }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_ = "/tmp/XXXXXX";
  bool exists_;
};

// The label and the numbered nodes of f's drawing, where dot puts them; or a message and nothing.
std::optional<std::vector<PlacedNode>> layOut(Bdd_Edge f, const char* name, int id) {
  // Both files must live until the return, since dot reads one and writes the other, and the
  // message below still uses the layout's path.
  const TemporaryFile drawing;
  const TemporaryFile layout;
  std::optional<std::vector<PlacedNode>> nodes;
  if (drawing.exists() && layout.exists()) {
    // The result serves as the highest node number, with 0 taken as failure. Node 0 carries the
    // label, so a result of 3 makes ParseDot look for the four nodes 0 to 3.
    const unsigned last = Kuldo_Managed_WriteDot(nullptr, drawing.path(), f.p, name, id, FALSE);
    if (last > 0 && runDot(drawing.path(), layout.path())) {
      // An unreadable layout becomes an empty text, for which ParseDot returns nothing, so it ends
      // in the same message.
      nodes = ParseDot(readFile(layout.path()).value_or(""), last + 1);
    }
  }
  if (!nodes) std::printf("File error (%s) - dot.exe does not work correctly\n", layout.path());
  return nodes;
}

// The rows borrow the label buffers of `nodes`, which must stay unchanged until the engine has
// written the file.
bool writeGrafko(const char* filename, Bdd_Edge f, const char* name, std::vector<PlacedNode>& nodes) {
  std::vector<KuldoXY> rows;
  for (PlacedNode& node : nodes) {
    // Labels that dot put in quotes keep them, so only a bare 0 or 1 counts as a terminal.
    const bool terminal = node.label == "0" || node.label == "1";
    rows.push_back({static_cast<int>(rows.size()), node.label.data(), node.x, node.y, terminal});
  }
  // Success means that the engine returns the number of the last row: 3 for four rows.
  if (Kuldo_Managed_WriteGrafko(nullptr, filename, f.p, name, rows.data()) == rows.size() - 1) return true;
  std::fprintf(stderr, "Bdd_WriteGrafko: Problem with Kuldo_WriteGrafko for function %s!\n", name);
  return false;
}

}  // namespace
}  // namespace zel::bdd

using namespace zel;
using namespace zel::bdd;

void Bdd_WriteBDD(const char* name) {
  if (const auto f = findOrComplain(name)) Kuldo_Managed_PrintfBDD(nullptr, f->p);
}

void Bdd_WriteTable(const char* name) {
  if (const auto f = findOrComplain(name)) Kuldo_Managed_PrintfTable(nullptr, f->p);
}

void Bdd_WriteFunction(const char* name) {
  if (const auto f = findOrComplain(name)) guarded(__func__, [&] { writeSumOfProducts(*f); });
}

int Bdd_WriteDot(const char* filename, const char* name, int id) {
  const auto f = findOrComplain(name);
  return f ? static_cast<int>(Kuldo_Managed_WriteDot(nullptr, filename, f->p, name, id, FALSE)) : 0;
}

// Returns 0 on success and -1 for an unknown name or a failed layout or write, whereas
// Bdd_WriteDot returns 0 for an unknown name.
int Bdd_WriteGrafko(const char* filename, const char* name, int id) {
  const auto f = findOrComplain(name);
  if (!f) return -1;
  return guarded(__func__, [&] {
    auto nodes = layOut(*f, name, id);
    return nodes && writeGrafko(filename, *f, name, *nodes) ? 0 : -1;
  });
}
