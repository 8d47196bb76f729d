// System ages and garbage collection. Nodes are not counted by reference: one is alive while its expiry has
// not passed, or while it can be reached from a root or from a node that is alive.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>

#include "fatal.h"
#include "kuldoAge.h"

namespace zel::kuldo {
namespace {

// Revives an obsolete node, and the obsolete ones below it, until the given age. No caller has a claim
// to them any more.
void KuldoProlongRecursively(const Manager& manager, KuldoNode* node, Expiry until) {
  for (; !manager.isAlive(*node); node = node->t.node()) {
    assert(node->v != 0 && "a reclaimed edge was kept");
    node->expiry = until;
    node->handedOut = false;
    if (node->v == 0) return;
    KuldoProlongRecursively(manager, node->f.node(), until);
  }
}

// Makes every reachable node alive, and gives the number of those that are left obsolete.
std::uint32_t markReachable(Manager& manager) {
  manager.forEachRoot([](Edge root, Expiry until) {
    assert((!root.isTerminal() || root->expiry == kPermanent) && "a reclaimed edge was kept");
    if (!root.isTerminal()) root->prolong(until);
  });
  // The successors of an alive node are loaded some nodes ahead of their turn. Delaying a node changes
  // nothing, since prolonging never touches a node that is alive.
  std::array<const KuldoNode*, 16> delayed{};
  std::size_t count = 0;
  const auto prolongSuccessors = [&](const KuldoNode* node) {
    KuldoProlongRecursively(manager, node->f.node(), node->expiry);
    KuldoProlongRecursively(manager, node->t.node(), node->expiry);
  };
  manager.nodeTable.forEachNode([&](const KuldoNode* node) {
    if (!manager.isAlive(*node)) return;
    __builtin_prefetch(node->f.node());
    __builtin_prefetch(node->t.node());
    const KuldoNode* due = std::exchange(delayed[count++ % delayed.size()], node);
    if (due) prolongSuccessors(due);
  });
  for (const KuldoNode* node : delayed) {
    if (node) prolongSuccessors(node);
  }
  std::uint32_t obsolete = 0;
  manager.nodeTable.forEachNode([&](const KuldoNode* node) { obsolete += !manager.isAlive(*node); });
  return obsolete;
}

bool isCrowded(const KuldoNodeTable& table, std::uint32_t mask, std::uint32_t alive) {
  const bool canGrow = mask < table.sizes.limitsize;
  return canGrow && static_cast<float>(alive) > static_cast<float>(mask) * table.rr;
}

// The larger the table grows, the fuller it may get and the sooner it is collected.
std::uint32_t enlargedMask(KuldoNodeTable& table, std::uint32_t alive) {
  ++table.nodetableresize;
  std::uint32_t mask = table.size;
  do {
    table.gcr = static_cast<float>(std::max(0.0, table.gcr / table.gcrF + 1.0 - table.gcrX));
    table.rr = static_cast<float>(std::max(0.0, table.rr * table.rrF + 1.0 - table.rrX));
    mask = 2 * mask + 1;
  } while (isCrowded(table, mask, alive));
  return mask;
}

// One pass over the records is cheaper than unlinking the obsolete nodes one by one.
void deleteAndRehash(Manager& manager, std::uint32_t mask) {
  KuldoNodeTable& table = manager.nodeTable;
  table.resetBuckets(mask);
  table.forEachNode([&](KuldoNode* node) {
    if (!manager.isAlive(*node)) {
      table.release(node);
    } else if (!manager.isOwnShape(node->f, node->t)) {
      table.link(node);
    }
  });
}

bool isWorthDeleting(const KuldoNodeTable& table, std::uint32_t obsolete) {
  return static_cast<float>(obsolete) > static_cast<float>(table.blocksize()) * table.gcr;
}

void forgetAllButRoots(Manager& manager) {
  manager.formulaTable.removeIf([](const KuldoFormula& formula) { return formula.deleted || !formula.name; });
  manager.nodeTable.forEachNode([](KuldoNode* node) { node->expiry = kObsolete; });
}

// Obsolete nodes that lead into the range go too, because no node may be left with a deleted successor.
void collectRange(Manager& manager, Variable targetLT, Variable targetGEQ, bool total) {
  KuldoNodeTable& table = manager.nodeTable;
  const KuldoVariableTable& variables = manager.variableTable;
  const std::uint32_t obsolete = markReachable(manager);
  if (!total && !isWorthDeleting(table, obsolete)) return;

  std::vector<KuldoNode*> candidates;
  table.forEachNode([&](KuldoNode* node) {
    if (!manager.isAlive(*node) && variables.isAbove(node->v, targetLT)) candidates.push_back(node);
  });
  std::ranges::sort(candidates, std::greater(), [&](KuldoNode* node) { return variables.level(node->v); });
  const auto isDeleted = [&](Edge f) { return f.isTerminal() && f.node() != table.terminal(); };
  const std::uint32_t before = table.num;
  for (KuldoNode* node : candidates) {
    if (variables.isAbove(node->v, targetGEQ) && !isDeleted(node->f) && !isDeleted(node->t)) continue;
    table.unlink(node);
    table.release(node);
  }
  if (table.num != before) notifyCaches(manager);
}

void refreshVariables(Manager& manager) {
  manager.refresh(manager.one);
  for (const KuldoVariable& entry : manager.variableTable.proper()) {
    manager.refresh(entry.variable);
    manager.refresh(entry.element);
  }
}

void KuldoIncSystemAge(Manager& manager) {
  if (manager.kuldoSystemAge == std::numeric_limits<Expiry>::max()) KuldoCompactSystemAge(manager);
  ++manager.kuldoSystemAge;
}

void KuldoDecSystemAge(Manager& manager) {
  if (--manager.kuldoSystemAge == 0) fatal(stdout, "ERROR (KuldoDecSystemAge): kuldoSystemAge is wrong");
}

}  // namespace

void KuldoCompactSystemAge(Manager& manager) {
  std::puts("NOTE FROM KULDO: KuldoCompactSystemAge");
  const Expiry age = std::exchange(manager.kuldoSystemAge, kFirstAge);
  const auto renumber = [age](Expiry& expiry) {
    if (expiry != kPermanent) expiry = expiry < age ? kObsolete : expiry - age + kFirstAge;
  };
  manager.nodeTable.forEachNode([&](KuldoNode* node) { renumber(node->expiry); });
  manager.formulaTable.forEach([&](KuldoFormula& formula) { renumber(formula.expiry); });
}

void Manager::forEachRoot(const std::function<void(Edge, Expiry)>& visit) {
  for (const KuldoVariable& entry : variableTable.proper()) {
    visit(entry.variable, kuldoSystemAge);
    visit(entry.element, kuldoSystemAge);
    visit(entry.ownNode, kuldoSystemAge);
  }
  formulaTable.forEach([&](const KuldoFormula& formula) {
    if (formula.f) visit(formula.f, std::max(formula.expiry, kuldoSystemAge, endsBefore));
  });
  holds.forEachEdge([&](Kuldo_Edge f) {
    if (f) visit(f, kuldoSystemAge);
  });
}

void enlargeWithoutCollecting(KuldoNodeTable& table) {
  if (isCrowded(table, table.size, table.num)) table.rehash(enlargedMask(table, table.num));
}

void collect(Manager& manager, bool total) {
  KuldoNodeTable& table = manager.nodeTable;
  const std::clock_t start = std::clock();
  ++table.garbage;
  orFatal(stderr, "Kuldo_Managed_GC: Out of memoy!\n", [&] {
    manager.formulaTable.removeIf(
        [&](const KuldoFormula& formula) { return endsBefore(formula.expiry, manager.kuldoSystemAge); });
  });

  const std::uint32_t obsolete = markReachable(manager);
  const std::uint32_t alive = table.num - obsolete;
  const bool many = isWorthDeleting(table, obsolete);
  const bool enlarge = !many && isCrowded(table, table.size, alive);
  if (many || enlarge || (total && obsolete > 0)) {
    deleteAndRehash(manager, enlarge ? enlargedMask(table, alive) : table.size);
    if (obsolete > 0) notifyCaches(manager);
  }
  table.gctime += std::clock() - start;
}

}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_Boolean Kuldo_Managed_IsOK(Kuldo_Manager handle, Kuldo_Edge f) {
  return f && resolve(handle).isAlive(*Edge(f).node());
}

void Kuldo_Managed_Refresh(Kuldo_Manager handle, Kuldo_Edge f) {
  if (f && !Edge(f).isTerminal()) resolve(handle).handOut(f);
}

void Kuldo_Managed_Clean(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  KuldoIncSystemAge(manager);
  refreshVariables(manager);
  if (manager.nodeTable.sizes.collectAtEveryCleaning) collect(manager, true);
}

void Kuldo_Managed_GC(Kuldo_Manager handle, Kuldo_Variable targetLT, Kuldo_Variable targetGEQ,
                      Kuldo_Boolean purge, Kuldo_Boolean total) {
  Manager& manager = resolve(handle);
  orFatal(stderr, "Kuldo_Managed_GC: Out of memoy!\n", [&] {
    if (targetLT == 0) {
      if (purge) forgetAllButRoots(manager);
      collect(manager, total);
    } else if (manager.variableTable.contains(targetLT) && manager.variableTable.contains(targetGEQ)) {
      collectRange(manager, targetLT, targetGEQ, total);
    }
  });
}

void Kuldo_Managed_Purge(Kuldo_Manager handle) {
  Manager& manager = resolve(handle);
  // Collecting one age ahead also drops the formulae that end with this one.
  KuldoIncSystemAge(manager);
  Kuldo_Managed_GC(handle, 0, 0, TRUE, TRUE);
  KuldoDecSystemAge(manager);

  // What stays for the variables' sake alone belongs to this age again.
  const auto lower = [age = manager.kuldoSystemAge](Edge f) {
    if (f->expiry == age + 1) f->expiry = age;
  };
  lower(manager.one);
  for (const KuldoVariable& entry : manager.variableTable.proper()) {
    lower(entry.variable);
    lower(entry.element);
  }
}
