// Each block in turn splits the others: into the states that can reach it on some label and those that
// cannot. When TAU is invisible, its moves are silent and may come before and after the labelled one. They
// are followed anew for each block, since their closure can be quadratic in size.
#include "rivevePartition.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <span>
#include <utility>

namespace zel::riveve {
namespace {

// Blocks of states, at first a single one, and the queue of those that have yet to split the others.
class Partition {
 public:
  explicit Partition(int states)
      : members_(states), positions_(states), blockOf_(states), blocks_{{0, states}}, queue_{0} {
    std::iota(members_.begin(), members_.end(), 0);
    positions_ = members_;
  }

  const std::vector<int>& blockOf() const { return blockOf_; }
  bool isStable() const { return queue_.empty(); }

  // Takes a block off the queue and gives its members, which hold until the next split.
  std::span<const int> takeSplitter() {
    Block& block = blocks_[queue_.front()];
    queue_.pop_front();
    block.queued = false;
    return membersOf(block);
  }

  // Parts these states, which are all different, from the others in their blocks.
  void split(std::span<const int> states) {
    std::vector<int> touched;
    for (const int state : states) {
      Block& block = blocks_[blockOf_[state]];
      if (block.marked == 0) touched.push_back(blockOf_[state]);
      exchangePlaces(state, members_[block.begin + block.marked++]);
    }
    for (const int block : touched) cutAfterMarked(block);
  }

 private:
  // A range of members_. During a split, the marked states gather at its start.
  struct Block {
    int begin;
    int end;
    int marked = 0;
    bool queued = true;
  };

  std::span<const int> membersOf(const Block& block) const {
    return std::span(members_).subspan(block.begin, block.end - block.begin);
  }

  void exchangePlaces(int first, int second) {
    std::swap(members_[positions_[first]], members_[positions_[second]]);
    std::swap(positions_[first], positions_[second]);
  }

  // The smaller part becomes the new block and goes first, while the larger waits and may shrink further. So
  // a chain that loses one state at a time costs no more than its length.
  void cutAfterMarked(int index) {
    Block& block = blocks_[index];
    const int cut = block.begin + std::exchange(block.marked, 0);
    if (cut == block.end) return;
    const Block smaller = cut - block.begin <= block.end - cut ? Block{std::exchange(block.begin, cut), cut}
                                                               : Block{cut, std::exchange(block.end, cut)};
    if (!std::exchange(block.queued, true)) queue_.push_back(index);
    const auto added = static_cast<int>(blocks_.size());
    for (const int state : membersOf(smaller)) blockOf_[state] = added;
    blocks_.push_back(smaller);
    queue_.push_front(added);
  }

  std::vector<int> members_;
  std::vector<int> positions_;  // of each state in members_
  std::vector<int> blockOf_;
  std::vector<Block> blocks_;
  std::deque<int> queue_;
};

class Refinement {
 public:
  Refinement(const Graph& graph, Tau tau) : partition_(graph.states), incoming_(graph.states) {
    for (const auto& [source, label, target] : graph.moves) {
      if (tau == Tau::kInvisible && label == Graph::kTauLabel) {
        incoming_[target].silentSources.push_back(source);
      } else {
        incoming_[target].visible.emplace_back(label, source);
        sourcesByLabel_.resize(std::max<std::size_t>(sourcesByLabel_.size(), label + 1));
      }
    }
  }

  const std::vector<int>& blockOf() const { return partition_.blockOf(); }

  // Lets one block split the others. False when none is left to do so: the blocks are then the classes.
  bool step() {
    if (partition_.isStable()) return false;
    const std::vector<int> reaching = silentlyBefore(partition_.takeSplitter());
    partition_.split(reaching);
    std::vector<int> labels;
    for (const int state : reaching) {
      for (const auto& [label, source] : incoming_[state].visible) {
        if (sourcesByLabel_[label].empty()) labels.push_back(label);
        sourcesByLabel_[label].push_back(source);
      }
    }
    for (const int label : labels) {
      partition_.split(silentlyBefore(sourcesByLabel_[label]));
      sourcesByLabel_[label].clear();
    }
    return true;
  }

 private:
  struct Incoming {
    std::vector<int> silentSources;
    std::vector<std::pair<int, int>> visible;  // label and source
    bool found = false;
  };

  // These states and all that reach one of them silently, each once.
  std::vector<int> silentlyBefore(std::span<const int> ends) {
    std::vector<int> found;
    const auto add = [&](std::span<const int> states) {
      for (const int state : states) {
        if (!std::exchange(incoming_[state].found, true)) found.push_back(state);
      }
    };
    add(ends);
    for (std::size_t next = 0; next < found.size(); ++next) add(incoming_[found[next]].silentSources);
    for (const int state : found) incoming_[state].found = false;
    return found;
  }

  Partition partition_;
  std::vector<Incoming> incoming_;
  std::vector<std::vector<int>> sourcesByLabel_;  // empty between steps
};

}  // namespace

std::vector<int> bisimilarityBlocks(const Graph& graph, Tau tau) {
  Refinement refinement(graph, tau);
  while (refinement.step()) {
  }
  return refinement.blockOf();
}

bool bisimilar(Graph first, const Graph& second, Tau tau) {
  const int offset = std::exchange(first.states, first.states + second.states);
  for (const auto& [source, label, target] : second.moves) {
    first.moves.push_back({offset + source, label, offset + target});
  }
  Refinement refinement(first, tau);
  while (refinement.blockOf()[first.initial] == refinement.blockOf()[offset + second.initial]) {
    if (!refinement.step()) return true;
  }
  return false;
}

}  // namespace zel::riveve
