/*
 * Numbers the parts of a diagram for its drawn forms and adapts names to them. The constructor
 * works in two passes, since an edge may lead to a node not yet numbered. The first numbers inner
 * nodes and terminal copies, and the second fills in the targets that are inner nodes.
 */
#include "kuldoDrawing.h"

#include <algorithm>

#include "kuldoLocalInfo.h"

namespace zel::kuldo {

Drawing::Drawing(const Manager& manager, Edge f) {
  const auto isFalse = [&](Edge edge) { return !hasComplementedEdges(manager.type) && edge.marked(); };
  const auto addTerminal = [&](Edge edge) {
    shapes.push_back({lastNumber() + 1, nullptr, isFalse(edge), {}, {}});
    return lastNumber();
  };
  if (f.isTerminal()) addTerminal(f);

  const LocalInfo info(f);
  std::vector<unsigned> numbers;
  for (const KuldoNode* node : info.preorder()) {
    numbers.push_back(lastNumber() + 1);
    shapes.emplace_back();
    const unsigned low = node->f.isTerminal() ? addTerminal(node->f) : 0;
    const bool sharesCopy = low != 0 && isFalse(node->f) == isFalse(node->t);
    // A node with the successors 0 and 1 gets two copies, or a shared one if the type has
    // complemented edges. An inner then-successor gets its target below.
    const unsigned high = node->t.isTerminal() && !sharesCopy ? addTerminal(node->t) : low;
    shapes[numbers.back() - 1] = {numbers.back(), node, false, {node->f, low}, {node->t, high}};
  }
  for (const unsigned number : numbers) {
    for (Arrow* arrow : {&shapes[number - 1].low, &shapes[number - 1].high}) {
      if (!arrow->edge.isTerminal()) arrow->target = numbers[info.KuldoGetSeqByNode(arrow->edge)];
    }
  }
}

std::string getname(std::string_view name, int id) {
  std::string drawn(name.substr(0, name.find(id == -1 ? '>' : '<')));
  std::ranges::replace(drawn, '<', '_');
  return drawn;
}

std::string withoutHashes(std::string name) {
  std::ranges::replace(name, '#', '_');
  return name;
}

}  // namespace zel::kuldo
