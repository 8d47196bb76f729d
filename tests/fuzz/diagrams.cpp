/*
 * Puts a function that a reader has built through the library's counting and printing, then checks
 * its structure. The entry point drops null and large diagrams first, as the printing and
 * rebuilding grow with the nodes. What is left is rebuilt from its halves and sent through a
 * second manager, and both ways must end at the very edge they began with.
 */
#include "diagrams.h"

#include "harness.h"

namespace zel::fuzz {
namespace {

constexpr unsigned kMostVariables = 64;
constexpr unsigned kMostNodes = 200;
// The text of a diagram unfolds it into a tree.
constexpr unsigned kMostNodesAsText = 12;

// Equal functions have equal edges, unless a node breaks the order or the reduction rules.
void requireCanonical(Kuldo_Edge f) {
  const Kuldo_Variable v = Kuldo_Managed_GetLowestVariable(nullptr);
  if (v == 0) return;
  // If f is x & y and v is x, the halves are y and 0, and ITE(x, y, 0) must be f again.
  Kuldo_Edge rebuilt = Kuldo_Managed_ITE(nullptr, Kuldo_Managed_GetVariableEdge(nullptr, v),
                                         Kuldo_Managed_Restrict(nullptr, f, v, TRUE),
                                         Kuldo_Managed_Restrict(nullptr, f, v, FALSE));
  require(rebuilt == f, "a function is the join of its halves");

  Kuldo_Manager plain = nullptr;
  Kuldo_InitMNG(&plain, 1);
  Kuldo_Edge copy = Kuldo_Managed_Copy(nullptr, plain, f);
  require(Kuldo_Managed_Copy(plain, nullptr, copy) == f, "a function comes back from another manager");
  Kuldo_ExitMNG(&plain);
}

}  // namespace

void examineDiagram(Kuldo_Edge f) {
  const unsigned nodes = Kuldo_Managed_CountNodes(nullptr, f);
  if (!f || nodes > kMostNodes || Kuldo_Managed_VariableTableNum(nullptr) > kMostVariables) return;
  Kuldo_Managed_CountMinterms(nullptr, f, 0);
  Kuldo_Managed_PrintfSOP(nullptr, f);
  Kuldo_Managed_WriteDot(nullptr, nullptr, f, "f", 0, nodes % 2 == 0);
  Kuldo_Managed_WriteGrafko(nullptr, nullptr, f, "f", nullptr);
  if (nodes <= kMostNodesAsText) Kuldo_Managed_PrintfBDD(nullptr, f);
  requireCanonical(f);
}

}  // namespace zel::fuzz
