#include "kuldoSwap.h"

#include "kuldoDiagram.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// A node counts from kObsolete, which is what a new one has. The terminal is not counted.
Expiry references(const KuldoNode* node) { return node->expiry - kObsolete; }
void addReference(Edge f) { f->expiry += !f.isTerminal(); }
void dropReference(Edge f) { f->expiry -= !f.isTerminal(); }

// The cofactors of a function for the four values of two neighbours, the upper one first.
struct Quarters {
  Cofactors low;
  Cofactors high;
};

template <Type type>
Quarters quarter(const Manager& manager, Edge f, Variable upper, Variable lower) {
  const auto [low, high] = split<type>(manager, f, upper);
  return {split<type>(manager, low, lower), split<type>(manager, high, lower)};
}

}  // namespace

// An edge of the tagged type that starts above the pair and says something about it.
struct Swapper::Crossing {
  KuldoNode* parent;  // null for a root
  Edge* edge;
  Quarters quarters;
};

template <class Visitor>
void Swapper::forEachRoot(Visitor visit) const {
  manager_.forEachRoot([&](Edge root, Expiry) { visit(root); });
  if (subject_) visit(subject_);
}

Swapper::Swapper(Manager& manager, Edge subject)
    : manager_(manager), subject_(subject), nodes_(manager.variableTable.num()) {
  ++manager.nodeTable.garbage;
  manager.formulaTable.removeIf(
      [&](const KuldoFormula& formula) { return endsBefore(formula.expiry, manager.kuldoSystemAge); });
  std::vector<KuldoNode*> handedOut = forgetExpiries();
  // The caches hear now of every node that a swap might free, so records can be used again at once.
  manager.clearCaches();
  notifyCaches(manager);
  countReferences(std::move(handedOut));
}

// Whatever was kept is fresh again, and the formulae give their nodes the rest of their ages back.
Swapper::~Swapper() {
  for (const auto& list : nodes_) {
    for (KuldoNode* node : list) node->expiry = kObsolete;
  }
  for (const Edge f : orphans_) manager_.refresh(f);
  for (const Edge f : parts_) manager_.refresh(f);
  if (subject_) manager_.handOut(subject_);
  manager_.forEachRoot([](Edge root, Expiry until) { root->prolong(until); });
}

// Leaves only those nodes alive whose edges are sure to keep their meaning, and lists the living ones that
// were handed out.
std::vector<KuldoNode*> Swapper::forgetExpiries() {
  const bool edgesLast = manager_.type != Type::Tzbdd;
  std::vector<KuldoNode*> handedOut;
  manager_.nodeTable.forEachNode([&](KuldoNode* node) {
    if (!manager_.isAlive(*node)) node->handedOut = false;
    if (node->handedOut) handedOut.push_back(node);
    if (!node->handedOut || !edgesLast) node->expiry = kObsolete;
  });
  if (edgesLast) forEachRoot([&](Edge root) { manager_.refresh(root); });
  return handedOut;
}

void Swapper::countReferences(std::vector<KuldoNode*> handedOut) {
  manager_.nodeTable.forEachNode([&](KuldoNode* node) {
    node->expiry = kObsolete;
    nodes_[node->v].push_back(node);
  });
  forEachRoot(addReference);
  std::erase_if(handedOut, [](const KuldoNode* node) { return references(node) > 0; });
  for (KuldoNode* node : handedOut) addReference(node);
  manager_.nodeTable.forEachNode([](const KuldoNode* node) {
    addReference(node->f);
    addReference(node->t);
  });
  for (const Variable v : manager_.variableTable.order()) freeUnreferenced(v);

  for (KuldoNode* node : handedOut) {
    const Edge f = Edge(node).tagged(manager_.type == Type::Tzbdd ? node->v : 0);
    (references(node) == 1 ? orphans_ : parts_).push_back(f);
  }
}

std::vector<Edge> Swapper::wholes() const {
  std::vector<Edge> edges = orphans_;
  forEachRoot([&](Edge root) { edges.push_back(root); });
  return edges;
}

template <Type type>
Edge Swapper::make(Variable v, Edge low, Edge high, Variable tag) {
  const std::uint32_t before = manager_.nodeTable.num;
  const Edge result = KuldoManagedTaggedFoaNode<type>(manager_, v, low, high, tag, false);
  if (manager_.nodeTable.num != before) {
    ++made_;
    nodes_[result->v].push_back(result.node());
    addReference(result->f);
    addReference(result->t);
  }
  return result;
}

void Swapper::rewrite(KuldoNode* node, Variable v, Edge low, Edge high) {
  manager_.nodeTable.unlink(node);
  addReference(low);
  addReference(high);
  dropReference(std::exchange(node->f, low));
  dropReference(std::exchange(node->t, high));
  node->v = v;
  manager_.nodeTable.link(node);
}

bool Swapper::freeUnreferenced(Variable v) {
  return 0 < std::erase_if(nodes_[v], [&](KuldoNode* node) {
           if (references(node) > 0) return false;
           dropReference(node->f);
           dropReference(node->t);
           manager_.nodeTable.unlink(node);
           manager_.nodeTable.release(node);
           return true;
         });
}

// A node of the upper variable that leads to the lower one becomes a node of the lower one in its own record,
// so no edge changes. Its stored successors stay in normal form.
template <Type type>
bool Swapper::swapInPlace(Variable upper, Variable lower) {
  manager_.variableTable.swapWithBelow(upper);
  std::vector<KuldoNode*> entangled;
  std::erase_if(nodes_[upper], [&](KuldoNode* node) {
    if (node->f->v != lower && node->t->v != lower) return false;
    entangled.push_back(node);
    return true;
  });
  for (KuldoNode* node : entangled) {
    const auto [low, high] = quarter<type>(manager_, node, upper, lower);
    const Edge newLow = make<type>(upper, low.low, high.low, upper);
    rewrite(node, lower, newLow, make<type>(upper, low.high, high.high, upper));
  }
  if (entangled.empty()) return false;
  freeUnreferenced(lower);
  nodes_[lower].insert(nodes_[lower].end(), entangled.begin(), entangled.end());
  return true;
}

std::vector<Swapper::Crossing> Swapper::crossings(Variable upper, Variable lower) {
  KuldoVariableTable& variables = manager_.variableTable;
  std::vector<Crossing> found;
  const auto examine = [&](KuldoNode* parent, Edge& edge) {
    if (variables.isAbove(lower, edge.tag())) return;
    Edge fromPair = edge;
    if (variables.isAbove(edge.tag(), upper)) {
      // A run that ends above the pair, or covers both, reads the same in either order.
      if (edge->v != upper && edge->v != lower) return;
      fromPair = incTag(manager_, edge.tagged(variables.above(upper)));
    }
    found.push_back({parent, &edge, quarter<Type::Tzbdd>(manager_, fromPair, upper, lower)});
  };
  for (const Variable v : variables.run(variables.topmost(), upper)) {
    for (KuldoNode* node : nodes_[v]) {
      examine(node, node->f);
      examine(node, node->t);
    }
  }
  manager_.formulaTable.forEach([&](KuldoFormula& formula) { examine(nullptr, formula.f); });
  for (KuldoVariable& entry : variables.proper()) examine(nullptr, entry.element);
  for (Edge& f : orphans_) examine(nullptr, f);
  for (Edge& f : parts_) examine(nullptr, f);
  examine(nullptr, subject_);
  return found;
}

// The edge of the same function, now that `lower` stands above `upper`.
Edge Swapper::oneSwapEdge(const Crossing& crossing, Variable upper, Variable lower) {
  const auto& [low, high] = crossing.quarters;
  const Edge newLow = make<Type::Tzbdd>(upper, low.low, high.low, upper);
  const Edge newHigh = make<Type::Tzbdd>(upper, low.high, high.high, upper);
  const Edge fromPair = make<Type::Tzbdd>(lower, newLow, newHigh, lower);
  const Variable tag = crossing.edge->tag();
  if (tag == upper || tag == lower) return fromPair;
  return make<Type::Tzbdd>(manager_.variableTable.above(lower), fromPair, manager_.zero, tag);
}

// Tags name variables, so it is the edges into the pair that change, and the pair's nodes are made anew.
bool Swapper::swapTagged(Variable upper, Variable lower) {
  const std::vector<Crossing> found = crossings(upper, lower);
  const std::uint64_t madeBefore = made_;
  manager_.variableTable.swapWithBelow(upper);
  for (const Crossing& crossing : found) {
    const Edge moved = oneSwapEdge(crossing, upper, lower);
    if (moved == *crossing.edge) continue;
    if (KuldoNode* parent = crossing.parent) {
      const bool isElse = crossing.edge == &parent->f;
      rewrite(parent, parent->v, isElse ? moved : parent->f, isElse ? parent->t : moved);
    } else {
      addReference(moved);
      dropReference(std::exchange(*crossing.edge, moved));
    }
  }
  // The leftovers go in the old order. Among them may be a node just below the pair that ended a run.
  bool changed = made_ != madeBefore;
  for (const Variable v : {upper, lower, manager_.variableTable.below(upper)}) changed |= freeUnreferenced(v);
  return changed;
}

bool Swapper::swapVariables(Variable upper) {
  const Variable lower = manager_.variableTable.below(upper);
  assert(upper != 0 && lower != 0);
  ++manager_.nodeTable.swap;
  return dispatch(manager_, "swapVariables", [&]<Type type> {
    if constexpr (type == Type::Tzbdd) {
      return swapTagged(upper, lower);
    } else {
      return swapInPlace<type>(upper, lower);
    }
  });
}

void swapWithBelow(Manager& manager, Variable upper) {
  guarded("swapVariables", [&] { Swapper(manager).swapVariables(upper); });
}

}  // namespace zel::kuldo

using namespace zel::kuldo;

Kuldo_Variable Kuldo_Managed_SwapWithHigher(Kuldo_Manager handle, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  const Variable lower = manager.variableTable.isProper(v) ? manager.variableTable.below(v) : 0;
  if (lower != 0) swapWithBelow(manager, v);
  return lower;
}

Kuldo_Variable Kuldo_Managed_SwapWithLower(Kuldo_Manager handle, Kuldo_Variable v) {
  Manager& manager = resolve(handle);
  const Variable upper = manager.variableTable.isProper(v) ? manager.variableTable.above(v) : 0;
  if (upper != 0) swapWithBelow(manager, upper);
  return upper;
}
