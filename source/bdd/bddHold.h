// Edges that live as long as their owner, through any number of cleanings and through Bdd_Reorder.
#pragma once

#include <functional>

#include "bddEdge.h"
#include "hold.h"

namespace zel {

// A variable whose edge stays valid. The edge it gives up, when it is assigned or destroyed, is as good as a
// fresh result: valid until the next Bdd_Clean. Null needs no manager, and a Held may outlive the manager;
// a copy made after that is null.
class Held final : private Hold {
 public:
  Held() = default;
  Held(Bdd_Edge edge) { *this = edge; }
  Held(const Held& other) : Hold() { *this = other; }
  ~Held() { *this = Bdd_Edge{}; }

  Held& operator=(Bdd_Edge edge);
  Held& operator=(const Held& other) { return *this = other.attached() ? other.edge_ : Bdd_Edge{}; }
  Held& operator&=(Bdd_Edge other) { return *this = edge_ & other; }
  Held& operator|=(Bdd_Edge other) { return *this = edge_ | other; }

  operator Bdd_Edge() const { return edge_; }
  Bdd_Edge get() const { return edge_; }

  // False for null, and once the manager of the edge has gone.
  bool alive() const { return attached(); }

 private:
  void forEachEdge(const Visitor& visit) const override { visit(edge_.p); }

  Bdd_Edge edge_{};
};

// Holds the edges that stand in public records, whoever wrote them there: every collection asks `list` for
// them. An edge that is overwritten or removed is no longer held from that moment.
class TableHold final : private Hold {
 public:
  using Keep = std::function<void(Bdd_Edge)>;
  using List = void (*)(const Keep& keep);

  explicit TableHold(List list) : list_(list) {}

  // Joins the present manager, until release() or Bdd_ExitPkg. Cheap when it has joined already.
  void engage();
  void release() { detach(); }

 private:
  void forEachEdge(const Visitor& visit) const override {
    list_([&](Bdd_Edge edge) { visit(edge.p); });
  }

  List list_;
};

}  // namespace zel
