// Bringing the variables into a wished order, and trying all orders.
#include "kuldoOrdering.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "fatal.h"
#include "kuldoCopy.h"
#include "kuldoCount.h"

namespace zel::kuldo {
namespace {

// There are 362880 orders of 9 variables, each with a count of its own; a tenth variable would
// make it ten times as many.
constexpr std::size_t kMostVariablesToPermute = 9;

// No pair may be wished both ways; then none is swapped twice, and the passes end.
template <class WishedAbove>
void bubble(Swapper& swapper, WishedAbove wishedAbove) {
  const KuldoVariableTable& variables = swapper.manager().variableTable;
  // exchange clears the flag before each pass, so the loop ends after the first pass without a
  // swap.
  for (bool swapped = true; std::exchange(swapped, false);) {
    // Runs from the bottom up: with 4 variables it looks at levels 2 and 3, then 1 and 2, then 0
    // and 1. A variable wished above all others gets to the top in one pass.
    for (auto level = static_cast<Level>(variables.order().size()); level > 1; --level) {
      const Variable upper = variables.atLevel(level - 2);
      // Variables with no wish between them keep their order.
      if (!wishedAbove(variables.below(upper), upper)) continue;
      swapper.swapVariables(upper);
      swapped = true;
    }
  }
}

template <class WishedAbove>
void setOrdering(Manager& manager, const char* operation, WishedAbove wishedAbove) {
  guarded(operation, [&] {
    Swapper swapper(manager);
    bubble(swapper, wishedAbove);
  });
}

// By variable.
using Ranks = std::vector<std::optional<unsigned>>;

// A variable without a rank takes that of the nearest ranked one above it, or else of the first.
void orderByRanks(Manager& manager, const char* operation, Ranks ranks) {
  const std::span<const Variable> order = manager.variableTable.order();
  const auto first = std::ranges::find_if(order, [&](Variable v) { return ranks[v].has_value(); });
  if (first == order.end()) return;
  std::optional<unsigned> inherited = ranks[*first];
  // For a, b, c, d with ranks none, 5, none, 2 this gives 5, 5, 5, 2, and the order becomes d, a,
  // b, c: unranked variables travel with their neighbour.
  for (const Variable v : order) inherited = ranks[v] = ranks[v] ? ranks[v] : inherited;
  setOrdering(manager, operation, [&](Variable v, Variable w) { return ranks[v] < ranks[w]; });
}

enum class Extreme { Fewest, Most };

struct BestOrder {
  unsigned nodes;
  std::vector<Variable> order;
};

// The first of all orders in which the swapper's subject has the extreme number of nodes.
BestOrder tryAllOrders(Swapper& swapper, Extreme extreme) {
  Manager& manager = swapper.manager();
  const KuldoVariableTable& variables = manager.variableTable;
  OrderWalk walk(variables);
  BestOrder best{};
  for (;;) {
    const unsigned nodes = Kuldo_Managed_CountNodes(&manager, swapper.subject().handle());
    // 0 nodes means that no order was taken yet. Strict comparisons keep the earliest of equal
    // orders.
    if (best.nodes == 0 || (extreme == Extreme::Fewest ? nodes < best.nodes : nodes > best.nodes)) {
      best = {nodes, {variables.order().begin(), variables.order().end()}};
    }
    const Variable upper = walk.nextSwap(variables);
    // The diagram is left in the last order tried, not in the best; whoever needs that must call
    // arrange.
    if (upper == 0) return best;
    swapper.swapVariables(upper);
  }
}

void takeExtremeOrder(Manager& manager, const char* operation, const char* name, Extreme extreme) {
  Kuldo_Edge f = nullptr;
  if (!Kuldo_Managed_FindFormula(&manager, name, nullptr, &f) || !f) return;
  guarded(operation, [&] {
    Swapper swapper(manager, f);
    // Walks the orders of all variables of the manager, not only those of f, so the work grows
    // with the factorial of their number.
    arrange(swapper, tryAllOrders(swapper, extreme).order);
  });
}

unsigned extremeNodes(const Manager& manager, const char* operation, Edge f, Extreme extreme) {
  if (!f) return 0;
  return guarded(operation, [&] {
    const std::vector<Variable> dependent = dependentVariables(manager, f);
    if (dependent.size() > kMostVariablesToPermute) {
      std::printf("%s: Function has to many variables (%zu)!\n", operation, dependent.size());
      // Null and too many variables both give 0. The suffix makes both returns of the lambda
      // unsigned.
      return 0U;
    }
    // Swapping happens in a copy made for the variables f depends on, so the caller's order stays
    // and no needless orders are tried.
    const PrivateCopy copy(manager, dependent, {&f, 1});
    Swapper swapper(copy.manager(), copy.edges().front());
    return tryAllOrders(swapper, extreme).nodes;
  });
}

}  // namespace

void arrange(Swapper& swapper, std::span<const Variable> order) {
  // Indexed by variable, so no number in the order may exceed its length. The order 3, 1, 2 gives
  // variable 3 the place 0, and it rises to the top.
  std::vector<std::size_t> place(order.size() + 1);
  for (std::size_t i = 0; i < order.size(); ++i) place[order[i]] = i;
  bubble(swapper, [&](Variable v, Variable w) { return place[v] < place[w]; });
}

}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_String Kuldo_Managed_GetOrdering(Kuldo_Manager handle) {
  const KuldoVariableTable& variables = resolve(handle).variableTable;
  return guarded(__func__, [&] {
    std::string text;
    for (const Variable v : variables.order()) text += '"' + variables[v].name + "\",";
    return copyText(text + '"' + variables[0].name + '"');
  });
}

void Kuldo_Managed_SetOrdering(Kuldo_Manager handle, const char* ordering) {
  Manager& manager = resolve(handle);
  if (!view(ordering).starts_with('"')) {
    std::puts("WARNING: Kuldo_Managed_SetOrdering got wrong ordering string!");
  }
  guarded(__func__, [&] {
    // Every second piece is a separator.
    const std::vector<std::string> pieces = splitWords(ordering, "\"");
    Ranks ranks(manager.variableTable.num());
    // Names stand at 0, 2, 4, ... and their index is the rank. A name that occurs twice keeps the
    // later one.
    for (unsigned i = 0; i < pieces.size(); i += 2) ranks[manager.variableTable.find(pieces[i])] = i;
    orderByRanks(manager, "Kuldo_Managed_SetOrdering", std::move(ranks));
  });
}

void KuldoSetOrderingByData(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  guarded(__func__, [&] {
    Ranks ranks(manager.variableTable.num());
    for (const Variable v : manager.variableTable.order()) {
      if (const void* data = manager.variableTable[v].data) {
        // The data must point to an unsigned short, whose value is the rank.
        ranks[v] = *static_cast<const unsigned short*>(data);
      }
    }
    orderByRanks(manager, "KuldoSetOrderingByData", std::move(ranks));
  });
}

void KuldoSetOrdering(Kuldo_Manager handle, KuldoOrderingTable ordering) {
  if (!ordering) return;
  // Row v has one bit for each w: for w = 70 it is bit 6 of word 1.
  const auto bit = [&](Variable v, Variable w) { return (ordering[v][w / 64] >> w % 64 & 1) != 0; };
  // A pair set both ways counts as no wish; otherwise bubble would swap it for ever.
  setOrdering(resolve(handle), __func__, [&](Variable v, Variable w) { return bit(v, w) && !bit(w, v); });
}

void Kuldo_Managed_SetAlphabeticOrdering(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  const KuldoVariableTable& variables = manager.variableTable;
  // Compares character by character: x10 goes above x2.
  setOrdering(manager, __func__,
              [&](Variable v, Variable w) { return variables[v].name < variables[w].name; });
}

void Kuldo_Managed_MinimizeBDD(Kuldo_Manager handle, const char* name) {
  takeExtremeOrder(resolve(handle), __func__, name, Extreme::Fewest);
}

void Kuldo_Managed_MaximizeBDD(Kuldo_Manager handle, const char* name) {
  takeExtremeOrder(resolve(handle), __func__, name, Extreme::Most);
}

unsigned int Kuldo_Managed_MinNodes(Kuldo_Manager handle, Kuldo_Edge f) {
  return extremeNodes(resolve(handle), __func__, f, Extreme::Fewest);
}

unsigned int Kuldo_Managed_MaxNodes(Kuldo_Manager handle, Kuldo_Edge f) {
  return extremeNodes(resolve(handle), __func__, f, Extreme::Most);
}

void KuldoSjtInit(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  guarded(__func__, [&] { manager.orderWalk = OrderWalk(manager.variableTable); });
}

Kuldo_Boolean KuldoSjtStep(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  // The swap must follow before the next call, since the walk reads the neighbours from the table.
  // Three variables give 5 true steps, then false.
  const Variable upper = manager.orderWalk.nextSwap(manager.variableTable);
  if (upper != 0) swapWithBelow(manager, upper);
  return upper != 0;
}

// An empty walk makes KuldoSjtStep return false until the next KuldoSjtInit.
void KuldoSjtExit(Kuldo_Manager handle) { resolve(handle).orderWalk = {}; }
