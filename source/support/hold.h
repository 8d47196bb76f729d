// The one way in which an owner keeps edges alive without naming them. Collections, purges and swaps treat
// whatever the holds of a manager list as roots.
#pragma once

#include <functional>

namespace zel {

// A link of the ring that joins a manager's holds. It leaves the ring when it is destroyed.
class HoldLink {
 public:
  HoldLink() = default;
  HoldLink(const HoldLink&) = delete;
  HoldLink& operator=(const HoldLink&) = delete;
  ~HoldLink() { detach(); }

  bool attached() const { return next_ != this; }

  void detach() {
    previous_->next_ = next_;
    next_->previous_ = previous_;
    previous_ = next_ = this;
  }

 private:
  friend class HoldRing;
  HoldLink* previous_ = this;
  HoldLink* next_ = this;
};

class Hold : public HoldLink {
 public:
  using Visitor = std::function<void(void* edge)>;

  // Lists the edges held at this moment. Null edges may be among them.
  virtual void forEachEdge(const Visitor& visit) const = 0;

 protected:
  ~Hold() = default;
};

// The holds of one manager. They may outlive it: the ring lets go of them when it is destroyed.
class HoldRing {
 public:
  ~HoldRing() {
    while (head_.attached()) head_.next_->detach();
  }

  void attach(Hold& hold) {
    hold.detach();
    hold.previous_ = &head_;
    hold.next_ = head_.next_;
    head_.next_->previous_ = &hold;
    head_.next_ = &hold;
  }

  void forEachEdge(const Hold::Visitor& visit) const {
    for (const HoldLink* link = head_.next_; link != &head_; link = link->next_) {
      static_cast<const Hold*>(link)->forEachEdge(visit);
    }
  }

 private:
  HoldLink head_;
};

}  // namespace zel
