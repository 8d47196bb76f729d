// Reports for debugging: on a manager's consistency, on one function, and on one node or edge.
#include <cstdio>

#include "fatal.h"
#include "kuldoCensus.h"

namespace zel::kuldo {
namespace {

// The names of whatever a damaged node may hold.
class Names {
 public:
  explicit Names(const Manager& manager) : manager_(manager) {}

  std::string of(Variable v) const {
    // A number outside the table is printed, for instance as ERROR-7, instead of being used as an
    // index.
    return manager_.variableTable.contains(v) ? manager_.variableTable[v].name : formatted("ERROR-%u", v);
  }
  std::string ofTop(Edge f) const { return f ? of(f->v) : "NULL"; }

  // In the tagged type the tag's name comes first in angle brackets and a comma ends the text; the
  // closing character matters to the other types only.
  std::string ofEdge(Edge f, char closing = ',') const {
    if (manager_.type != Type::Tzbdd) return '"' + ofTop(f) + '"' + closing;
    return "<\"" + of(f.tag()) + "\">\"" + ofTop(f) + "\",";
  }

  // A complemented edge gets an asterisk before its address.
  std::string ofSuccessor(Edge f, char closing = ',') const {
    return f ? formatted("%s%p:", f.marked() ? "*" : "", f.handle()) + ofEdge(f, closing) : "NULL,";
  }

  std::string ofSuccessors(const KuldoNode& node) const {
    // The temporary strings behind c_str() live until the full expression ends, by which time
    // formatted has built its own string.
    return formatted("variable \"%s\", else=\"%s\", then=\"%s\"", of(node.v).c_str(), ofTop(node.f).c_str(),
                     ofTop(node.t).c_str());
  }

  std::string ofTaggedSuccessors(const KuldoNode& node) const {
    return formatted("variable \"%s\", elsetag=\"%s\", else=\"%s\", thentag=\"%s\", then=\"%s\"",
                     of(node.v).c_str(), of(node.f.tag()).c_str(), ofTop(node.f).c_str(),
                     of(node.t.tag()).c_str(), ofTop(node.t).c_str());
  }

 private:
  // Held by reference, so the manager must outlive this object.
  const Manager& manager_;
};

// Prints one line: address, variable, else successor, then successor and, after the @, the expiry.
// Null successors are allowed, which lets checkNode use this on a node it has just rejected.
void debugNode(const Manager& manager, const KuldoNode& node) {
  const Names names(manager);
  std::printf("%p:\"%s\",%s%s@%u\n", static_cast<const void*>(&node), names.of(node.v).c_str(),
              names.ofSuccessor(node.f).c_str(), names.ofSuccessor(node.t, '>').c_str(), node.expiry);
}

// Each check gives false once it has reported an inconsistency.
class ConsistencyCheck {
 public:
  explicit ConsistencyCheck(Manager& manager)
      : manager_(manager), variables_(manager.variableTable), table_(manager.nodeTable), names_(manager) {}

  // Goes from the formulas to the variables' own nodes, then to the single nodes and at last to
  // the totals. It ends with the first inconsistency, since later checks rely on what earlier ones
  // established.
  bool run() const {
    for (unsigned i = 1; i < manager_.formulaTable.size(); ++i) {
      if (!checkFormula(manager_.formulaTable[i])) return false;
    }
    // Number 0 belongs to the terminal and has no own node to check.
    for (Variable v = 1; v < variables_.num(); ++v) {
      if (!checkOwnNode(v)) return false;
    }
    bool sound = true;
    // Starts at 1 to count the terminal.
    unsigned inUse = 1;
    table_.forEachNode([&](const KuldoNode* node) {
      // The walk cannot be broken off from inside, so after a failure the remaining nodes are only
      // counted and no second report appears.
      sound = sound && checkNode(*node) && checkChain(*node);
      ++inUse;
    });
    // The hash chains hold neither the terminal nor the own nodes, and variables_.num() stands for
    // both: with three proper variables it is 4, three own nodes and one terminal.
    return sound && checkTotal(inUse, "lists") && checkTotal(variables_.num() + chainedNodes(), "table");
  }

 private:
  // Returns false so that a check can report and fail in a single return statement.
  static bool report(const std::string& problem, const std::string& details = "") {
    std::fprintf(stderr, "ERROR (KuldoSystemReport): %s\n%s", problem.c_str(), details.c_str());
    return false;
  }

  static std::string nodeLines(const KuldoNode& node, const std::string& fields) {
    return formatted("NODE: pointer = %p\nNODE: %s\n", static_cast<const void*>(&node), fields.c_str());
  }
  std::string nodeLines(const KuldoNode& node) const { return nodeLines(node, names_.ofSuccessors(node)); }
  std::string quotedName(Variable v) const { return '"' + names_.of(v) + '"'; }

  // A tag must be a known variable and may not lie below the edge's node; the same level is
  // allowed. The edge must not be null, and the range is tested first because the comparison needs
  // a known variable.
  bool hasBadTag(Edge f) const {
    return manager_.type == Type::Tzbdd &&
           (!variables_.contains(f.tag()) || variables_.isAbove(f->v, f.tag()));
  }

  bool checkFormula(const KuldoFormula& formula) const {
    // An unused slot passes, and so does any formula of an untagged type.
    if (!formula.f || !hasBadTag(formula.f)) return true;
    return report(
        formatted("Formula %s has bad tag for its top edge", formula.name ? formula.name.get() : "(null)"),
        "TOP EDGE: tag=" + quotedName(formula.f.tag()) + ", " + names_.ofTaggedSuccessors(*formula.f.node()) +
            "\n");
  }

  // Own nodes get a check of their own because checkChain accepts them without a lookup. The null
  // test has to come first, as the rest reads the node.
  bool checkOwnNode(Variable v) const {
    const KuldoNode* node = variables_[v].ownNode;
    const std::string list = "list for variable " + quotedName(v);
    if (!node) return report("Empty " + list);
    if (!manager_.isOwnShape(node->f, node->t)) {
      return report("Bad first element in the " + list, nodeLines(*node));
    }
    if (node->v != v) return report("Node with bad variable in " + list, nodeLines(*node));
    return manager_.isAlive(*node) ||
           report(formatted("First element in the %s is not fresh (expiry = %u, kuldoSystemAge = %u)",
                            list.c_str(), node->expiry, manager_.kuldoSystemAge),
                  nodeLines(*node));
  }

  // The order of the tests matters: null successors are ruled out before anything follows them,
  // and the node's variable is known to be in range before levels are compared.
  bool checkNode(const KuldoNode& node) const {
    if (!node.f || !node.t) {
      report("Node with NULL successor " + quotedName(node.v));
      debugNode(manager_, node);
      return false;
    }
    if (!variables_.contains(node.v)) {
      return report("Node with bad variable in list for variable " + quotedName(node.v), nodeLines(node));
    }
    // A record that was released reads as a second terminal.
    const auto liesBelow = [&](Edge f) {
      // A successor must lie strictly below the node, so equal levels fail as well.
      return f.isTerminal() ? f.node() == table_.terminal()
                            : variables_.contains(f->v) && variables_.isAbove(node.v, f->v);
    };
    if (!liesBelow(node.f) || !liesBelow(node.t)) {
      return report("Node with bad ordering in list for variable " + quotedName(node.v),
                    nodeLines(node, names_.ofSuccessors(node) + formatted(", @%u", node.expiry)));
    }
    return (!hasBadTag(node.f) && !hasBadTag(node.t)) ||
           report("Node " + quotedName(node.v) + " has bad tag for its successor",
                  nodeLines(node, names_.ofTaggedSuccessors(node)));
  }

  // Looks the node up by its contents, which must lead back to this very node. No match means that
  // it cannot be found under its hash; another node with the same contents breaks the uniqueness
  // that lets functions be compared by their edges.
  bool checkChain(const KuldoNode& node) const {
    if (&node == variables_[node.v].ownNode) return true;
    const KuldoNode* first = table_.find(KuldoNodeTable::hash(node), node.v, node.f, node.t);
    if (!first) return report("Node not correctly inserted into Node table", nodeLines(node));
    if (first == &node) return true;
    // Both nodes have the same contents, so one text describes them both.
    const std::string fields = formatted("variable \"%s\", else=\"%s\" (%p), then=\"%s\" (%p)",
                                         names_.of(node.v).c_str(), names_.ofTop(node.f).c_str(),
                                         node.f.handle(), names_.ofTop(node.t).c_str(), node.t.handle());
    return report("The same node multiple times in Node table",
                  nodeLines(*first, fields) + nodeLines(node, fields));
  }

  // Walks the buckets directly, which gives a total independent of the one that run() gets from
  // forEachNode.
  unsigned chainedNodes() const {
    unsigned count = 0;
    for (const Bucket& bucket : table_.buckets()) {
      for (const KuldoNode* node = bucket.first(); node; node = node->next) ++count;
    }
    return count;
  }

  bool checkTotal(unsigned counted, const char* by) const {
    return counted == table_.num || report(formatted("total number of nodes (%u by %s) differs from num = %u",
                                                     counted, by, table_.num));
  }

  Manager& manager_;
  const KuldoVariableTable& variables_;
  const KuldoNodeTable& table_;
  const Names names_;
};

// Works through the public functions and therefore takes handles instead of a Manager and an Edge.
void printMeasures(Kuldo_Manager manager, Kuldo_Edge f) {
  const char* type = Kuldo_Managed_GetManagerName(manager);
  std::printf("Function represented by %s depends on %u variables.\n", type,
              Kuldo_Managed_DependentVariableNumber(manager, f, FALSE));
  std::printf("%s for function has %u nodes (including terminals).\n", type,
              Kuldo_Managed_CountNodes(manager, f));
  std::printf("%s for function has %u plain nodes (including terminals).\n", type,
              Kuldo_Managed_CountNodesPlain(manager, f));
  std::printf("%s for function has %llu one-paths.\n", type, Kuldo_Managed_CountPaths(manager, f));
  std::printf("%s for function has %.0f minterms/combinations.\n", type,
              Kuldo_Managed_CountMinterms(manager, f, 0));
  std::printf("%s for function has density = %.2e.\n", type, Kuldo_Managed_DensityOfFunction(manager, f, 0));
  std::printf("%s for function has max level = %u.\n", type, Kuldo_MaxLevel(f));
}

void reportFunction(Manager& manager, Edge f) {
  const Census census(manager, f);
  // A wrong order is announced, but the measures are still printed after it.
  if (!census.ordered) std::puts("FUNCTION: wrong ordering!");
  printMeasures(&manager, f.handle());
  // The two numbers are the top node's expiry and the manager's present age, to be read against
  // each other.
  std::printf("FUNCTION: counted number of nodes: %u, expiry value of top node: %d/%d\n", census.nodes,
              static_cast<int>(f->expiry), static_cast<int>(manager.kuldoSystemAge));
  const auto describe = [&variables = manager.variableTable](Variable v) {
    // Levels count from 0 and the printed order from 1, so the topmost variable shows order=1.
    return formatted("%s (id=%u, order=%u)", variables[v].name.c_str(), v, variables.level(v) + 1U);
  };
  std::printf("FUNCTION: minvar: %s, maxvar: %s\n", describe(census.top).c_str(),
              describe(census.bottom).c_str());
}

// Completes the line that KuldoDebugEdge began with the address. It reads the node, so the edge
// must not be null.
void debugEdge(const Manager& manager, Edge f) {
  const Names names(manager);
  std::printf("%s%s%s%s@%u\n", f.marked() ? "*" : "", names.ofEdge(f).c_str(),
              names.ofSuccessor(f->f).c_str(), names.ofSuccessor(f->t).c_str(), f->expiry);
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

void KuldoSystemReport(Kuldo_Manager handle) {
  // The result of run() is dropped; findings show only in the printed messages.
  guarded(__func__, [&] { ConsistencyCheck(resolve(handle)).run(); });
}

void KuldoFunctionReport(Kuldo_Manager handle, Kuldo_Edge f) {
  std::puts("REPORT ON FUNCTION");
  if (!f) {
    std::puts("FUNCTION IS NULL");
    return;
  }
  orFatal(stderr, "KuldoFunctionReport: Out of memoy!\n", [&] { reportFunction(resolve(handle), f); });
}

void KuldoDebugNode(Kuldo_Manager handle, Kuldo_Edge node) {
  // Only the node is shown, so a mark or tag on the given edge makes no difference.
  if (node) guarded(__func__, [&] { debugNode(resolve(handle), *Edge(node).node()); });
}

void KuldoDebugEdge(Kuldo_Manager handle, Kuldo_Edge f) {
  std::printf("%p:%s", f, f ? "" : "NULL,");
  if (f) guarded(__func__, [&] { debugEdge(resolve(handle), f); });
}
