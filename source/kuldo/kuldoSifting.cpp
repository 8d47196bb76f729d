// Sifting: each variable in turn is moved through the order and left where the size was smallest.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "fatal.h"
#include "kuldoCensus.h"
#include "kuldoCopy.h"
#include "kuldoOrdering.h"

namespace zel::kuldo {
namespace {

// Where one variable is tried: first one way from its place, then the other.
struct Route {
  bool downFirst;
  bool skipFirst = false;
  Variable top = 0;  // a way ends once one of these two is passed
  Variable bottom = 0;
};

unsigned getGlobalOrdering(const KuldoVariableTable& variables, Variable v) {
  return variables.level(v) + 1U;
}

// A goal measures the size; it then knows how many of those nodes a variable has, and its route.
class WholeManager {
 public:
  explicit WholeManager(const Swapper& swapper) : swapper_(swapper) {}

  unsigned measure() const { return swapper_.manager().nodeTable.num; }
  std::size_t nodesOf(Variable v) const { return swapper_.nodesOf(v); }

  Route routeOf(Variable v) const {
    const KuldoVariableTable& variables = swapper_.manager().variableTable;
    return {.downFirst = getGlobalOrdering(variables, v) > (variables.num() + 1U) / 2};
  }

 private:
  const Swapper& swapper_;
};

class OneFunction {
 public:
  explicit OneFunction(const Swapper& swapper)
      : swapper_(swapper), census_(swapper.manager(), swapper.subject()) {}

  unsigned measure() {
    census_ = Census(swapper_.manager(), swapper_.subject());
    return census_.nodes;
  }
  std::size_t nodesOf(Variable v) const { return census_.count[v]; }

  Route routeOf(Variable v) const {
    const auto position = [&](Variable w) { return getGlobalOrdering(swapper_.manager().variableTable, w); };
    const Variable top = census_.top;
    const Variable bottom = census_.bottom;
    if (v == top || v == bottom) return {v != top, true, top, bottom};
    return {position(v) > (position(top) + position(bottom)) / 2, false, top, bottom};
  }

 private:
  const Swapper& swapper_;
  Census census_;
};

template <class Goal>
class Sifter {
 public:
  Sifter(Swapper& swapper, bool converge)
      : swapper_(swapper),
        variables_(swapper.manager().variableTable),
        parameters_(swapper.manager().nodeTable),
        goal_(swapper),
        converge_(converge),
        threshold_(converge ? parameters_.cst : parameters_.st),
        best_(goal_.measure()) {}

  void run() {
    for (;;) {
      const unsigned total = best_;
      pass();
      if (!converge_ || best_ >= total) return;
      threshold_ *= parameters_.cst;
    }
  }

 private:
  // The variable with the most nodes goes first. Without convergence the later ones may travel further.
  void pass() {
    std::vector<Variable> waiting;
    for (Variable v = 1; v < variables_.num(); ++v) {
      if (goal_.nodesOf(v) != 0) waiting.push_back(v);
    }
    while (!waiting.empty()) {
      const auto next = std::ranges::max_element(waiting, {}, [&](Variable v) { return goal_.nodesOf(v); });
      sift(*next);
      waiting.erase(next);
      if (!converge_ && threshold_ < 1.25 * parameters_.st) {
        threshold_ += 1 / (static_cast<float>(variables_.num()) * 3.14f);
      }
    }
  }

  // A tie goes to the farthest place on the second way.
  void sift(Variable v) {
    const Route route = goal_.routeOf(v);
    const Level start = variables_.level(v);
    Level firstPlace = start;
    if (!route.skipFirst) {
      travel(v, route, route.downFirst, [&](unsigned size) {
        if (size < best_) std::tie(best_, firstPlace) = std::pair(size, variables_.level(v));
      });
      moveTo(v, start);
    }
    unsigned secondBest = goal_.measure();
    Level secondPlace = start;
    travel(v, route, !route.downFirst, [&](unsigned size) {
      if (size <= secondBest) std::tie(secondBest, secondPlace) = std::pair(size, variables_.level(v));
    });
    moveTo(v, secondBest <= best_ && secondPlace != start ? secondPlace : firstPlace);
    best_ = goal_.measure();
  }

  // Only the swaps that change a node are measured.
  template <class Note>
  void travel(Variable v, const Route& route, bool down, Note note) {
    while (const Variable passed = down ? variables_.below(v) : variables_.above(v)) {
      if (swapper_.swapVariables(down ? v : passed)) {
        const unsigned size = goal_.measure();
        const bool tooLarge = static_cast<float>(size) > static_cast<float>(best_) * threshold_;
        note(size);
        if (tooLarge) return;
      }
      if (passed == (down ? route.bottom : route.top)) return;
    }
  }

  void moveTo(Variable v, Level level) {
    while (variables_.level(v) < level) swapper_.swapVariables(v);
    while (variables_.level(v) > level) swapper_.swapVariables(variables_.above(v));
  }

  Swapper& swapper_;
  const KuldoVariableTable& variables_;
  const KuldoNodeTable& parameters_;
  Goal goal_;
  const bool converge_;
  float threshold_;
  unsigned best_;
};

// The order of the originals that sifting the copy arrives at.
std::vector<Variable> siftedOrder(const PrivateCopy& copy, bool converge) {
  Swapper swapper(copy.manager());
  Sifter<WholeManager>(swapper, converge).run();
  return copy.order();
}

// Parts of a function that were handed out themselves would hold the size up whatever the order, so with any
// of those the order is sought on a copy of the rest.
void siftManager(Manager& manager, bool converge) {
  Swapper swapper(manager);
  if (!swapper.keepsParts()) return Sifter<WholeManager>(swapper, converge).run();
  const PrivateCopy copy(manager, manager.variableTable.order(), swapper.wholes());
  copy.manager().nodeTable.st = manager.nodeTable.st;
  copy.manager().nodeTable.cst = manager.nodeTable.cst;
  arrange(swapper, siftedOrder(copy, converge));
}

class OneEdgeHold final : public Hold {
 public:
  explicit OneEdgeHold(Kuldo_Edge f) : f_(f) {}
  void forEachEdge(const Visitor& visit) const override { visit(f_); }

 private:
  Kuldo_Edge f_;
};

void purgeAllBut(Manager& manager, Kuldo_Edge f) {
  OneEdgeHold hold(f);
  manager.holds.attach(hold);
  Kuldo_Managed_Purge(&manager);
}

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_Boolean KuldoGlobalSifting(Kuldo_Manager handle, Kuldo_Boolean converge) {
  guarded(__func__, [&] { siftManager(resolve(handle), converge); });
  return TRUE;
}

Kuldo_Boolean KuldoSiftingOnFunction(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Boolean converge) {
  if (!f) return FALSE;
  Manager& manager = resolve(handle);
  guarded(__func__, [&] {
    const Edge subject = f;
    Swapper swapper(manager, subject);
    arrange(swapper,
            siftedOrder(PrivateCopy(manager, manager.variableTable.order(), {&subject, 1}), converge));
  });
  return TRUE;
}

Kuldo_Boolean KuldoSiftingOnFunctionDirect(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Boolean converge) {
  if (!f) return FALSE;
  Manager& manager = resolve(handle);
  if (Edge(f)->expiry == manager.kuldoSystemAge) {
    std::puts("ERROR (KuldoSiftingOnFunction): Sifting on fresh function is wrong!");
    return FALSE;
  }
  orFatal(stderr, "ERROR (KuldoSiftingOnFunction): Out of memoy!\n", [&] {
    Swapper swapper(manager, f);
    Sifter<OneFunction>(swapper, converge).run();
  });
  return TRUE;
}

Kuldo_Boolean Kuldo_Managed_Sifting(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Boolean converge) {
  KuldoNodeTable& table = resolve(handle).nodeTable;
  ++table.sifting;
  const std::clock_t start = std::clock();
  const Kuldo_Boolean done =
      f ? KuldoSiftingOnFunction(handle, f, converge) : KuldoGlobalSifting(handle, converge);
  table.drtime += std::clock() - start;
  return done;
}

Kuldo_Boolean Kuldo_Managed_PurgeAndReorder(Kuldo_Manager handle, Kuldo_Edge f, Kuldo_Boolean converge) {
  purgeAllBut(resolve(handle), f);
  return Kuldo_Managed_Sifting(handle, f, converge);
}
