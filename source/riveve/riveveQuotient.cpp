#include "riveveQuotient.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <unordered_map>

#include "bddRelation.h"
#include "paCodes.h"
#include "riveveBisimulation.h"
#include "rivevePartition.h"

namespace zel::riveve {
namespace {

// The first state of a set that is not empty, trying false before true for each of the bits. It asks no
// table, so it also serves a composition whose components have been encoded again since.
Bdd_Edge firstState(Bdd_Edge set, Bdd_Edge bits) {
  if (isTrue(bits)) return bdd_termTrue;
  const Bdd_Variable bit = BddGetTopVariable(bits);
  const Bdd_Edge low = Bdd_Restrict(set, bit, FALSE);
  if (!isFalse(low)) return Bdd_VarITE(bit, bdd_termFalse, firstState(low, BddGetThen(bits)));
  return Bdd_VarITE(bit, firstState(Bdd_Restrict(set, bit, TRUE), BddGetThen(bits)), bdd_termFalse);
}

// The classes of an equivalence, numbered as they are met.
class Classes {
 public:
  Classes(Bdd_Edge equivalence, Bdd_Edge stateBits) : equivalence_(equivalence), stateBits_(stateBits) {}

  int count() const { return static_cast<int>(members_.size()); }
  Bdd_Edge members(int number) const { return members_[number]; }

  // Takes the class of its first state out of a set, and gives that class's number.
  int takeFirst(Held& set) {
    const Bdd_Edge members = relOp(equivalence_, relOp(firstState(set, stateBits_), "R2P"), "#AND Ex xP");
    const auto [entry, isNew] = numbers_.try_emplace(members, count());
    if (isNew) members_.emplace_back(members);
    set &= ~members;
    return entry->second;
  }

 private:
  Held equivalence_;
  Held stateBits_;
  std::deque<Held> members_;
  std::unordered_map<Bdd_Edge, int> numbers_;
};

// Both ways to a quotient number the class of the initial state 0, and the others in the order of their first
// members. They give every move between two classes, in any order and any number of times.

Graph symbolicQuotient(const System& source, Tau tau) {
  const Held equivalence = bisimilarity(source, tau);
  Classes classes(equivalence, source.stateBits());
  Held initial = source.initial;
  classes.takeFirst(initial);
  for (Held rest = source.states; !isFalse(rest); Bdd_Clean()) classes.takeFirst(rest);

  Graph quotient;
  quotient.states = classes.count();
  for (int state = 0; state < classes.count(); ++state) {
    if (intersects(classes.members(state), source.finals)) quotient.finals.push_back(state);
    for (const Successors& move : source.successorsOf(classes.members(state))) {
      const auto label = static_cast<int>(pa::actionCode(move.action, move.type));
      for (Held rest = move.states; !isFalse(rest);) {
        quotient.moves.push_back({state, label, classes.takeFirst(rest)});
      }
    }
    Bdd_Clean();
  }
  return quotient;
}

Graph listedQuotient(const Graph& source, Tau tau) {
  const std::vector<int> blocks = bisimilarityBlocks(source, tau);
  Graph quotient;
  std::vector<int> classOfBlock(source.states, pa::kNone);
  const auto classOf = [&](int state) {
    int& number = classOfBlock[blocks[state]];
    if (number == pa::kNone) number = quotient.states++;
    return number;
  };
  classOf(source.initial);
  for (int state = 0; state < source.states; ++state) classOf(state);

  for (const int state : source.finals) quotient.finals.push_back(classOf(state));
  for (const auto& [from, label, to] : source.moves) {
    quotient.moves.push_back({classOf(from), label, classOf(to)});
  }
  return quotient;
}

// By source, then in the order of the sort with outputs before inputs, then by target.
auto tableOrder(const Graph::Move& move) { return std::tuple(move.source, move.label ^ 1, move.target); }

}  // namespace

int Minimization(const std::string& name, const System& source, Tau tau) {
  Graph quotient =
      isWorthListing(source) ? listedQuotient(graphOf(source), tau) : symbolicQuotient(source, tau);
  std::ranges::sort(quotient.moves, {}, tableOrder);

  const int index = addProcess(name, source.sort);
  Pa_Process& process = pa::processAt(index);
  for (int state = 0; state < quotient.states; ++state) Pa_AddNextStateProcess(&process, "s");
  for (const int state : quotient.finals) process.tableS[state].final = TRUE;
  for (const auto& [from, label, to] : quotient.moves) {
    if (tau == Tau::kInvisible && label == Graph::kTauLabel && from == to) continue;
    Pa_FOATransition(&process, from, label / 2, label % 2, to);
  }
  Pa_EncodeProcess(name.c_str());
  return index;
}

}  // namespace zel::riveve
