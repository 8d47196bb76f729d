// The tree that the reader records for one formula when a diagnostic is wanted: one item for each operator.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mcGraph.h"
#include "mcOperators.h"

namespace zel::mc {

// A path: its starting state, then for each step the action and, in the r variables, the target.
using McFunctionSequence = std::vector<Held>;

// The automaton state that stands for an item in each model state.
using McTypeR = std::unordered_map<int, int>;

// Where a text of an item lies in the same text of its parent, or of the whole formula for the root.
struct TextPart {
  // For a text that lies in neither, and that the item holds from the start.
  static constexpr std::size_t kOwn = std::string_view::npos;

  std::size_t at = 0;
  std::size_t size = 0;
};

struct McDiagnosticItem;
using ItemPtr = std::unique_ptr<McDiagnosticItem>;

struct McDiagnosticItem : Operands {
  // Frees the tree without recursion: a chain of connectives may be as deep as the text is long.
  ~McDiagnosticItem();

  // What the reader records.
  Operator type = Operator::kConstant;
  Held global;          // the states in which the formula holds
  ItemPtr nextPrefix;   // the item of form1
  ItemPtr nextFormula;  // the item of form2, and of the operand of NOT
  // The printed and the explicit form. Each is a part of its parent's, so the items only point into the
  // formula's two texts: copies would take memory that grows with the square of the formula's length.
  std::string_view s;
  std::string_view sx;
  TextPart sPart;
  TextPart sxPart;

  // What the preparation finds for one state.
  bool ready = false;
  int num = 0;     // in preorder, among the prepared items
  Held state1;     // the state in which the item is explained
  bool r = false;  // whether the formula holds there
  McFunctionSequence path;
  Held state2;  // where the path ends; null without one
  // The action of the path's last step: false when it has no step, true for a lasso, null without a path.
  Held lastaction = bdd_termTrue;

  McTypeR R;
};

// A new item, which takes over the items of its operands. Its texts have the given sizes; where they lie is
// known only once the formula is complete.
ItemPtr McAddDiagnostic(Bdd_Edge result, const Operands& operands, Operator type, std::size_t sSize,
                        std::size_t sxSize, ItemPtr itemPrefix, ItemPtr itemFormula);

// Gives every item of the tree its texts: those of the root are parts of s and sx, the formula's texts, which
// must outlive the tree, and those of any other item are parts of its parent's.
void McPlaceTexts(McDiagnosticItem& root, std::string_view s, std::string_view sx);

// What a diagnostic knows of the model, and the tree it works on. It owns nothing.
struct McDiagnosticType {
  int proc;  // the index of the process, or -1
  int comp;  // the index of the composition, or -1
  Bdd_Edge D;
  Bdd_Edge init;
  const Graph* graph;  // D with the "TAU", state space and deadlocks that the verdict used
  McDiagnosticItem* item = nullptr;
};

inline McDiagnosticType McCreateDiagnostic(const Graph& graph, Bdd_Edge init, int proc, int comp) {
  return {proc, comp, graph.relation(), init, &graph};
}

}  // namespace zel::mc
