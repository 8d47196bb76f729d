#include "riveveQuotient.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "bddRelation.h"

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

  // The numbers of the classes that meet a set, ascending.
  std::vector<int> meeting(Held set) {
    std::vector<int> numbers;
    while (!isFalse(set)) numbers.push_back(takeFirst(set));
    std::ranges::sort(numbers);
    return numbers;
  }

 private:
  Held equivalence_;
  Held stateBits_;
  std::deque<Held> members_;
  std::unordered_map<Bdd_Edge, int> numbers_;
};

}  // namespace

int Minimization(const std::string& name, const System& source, Bdd_Edge equivalence, TauLoops tauLoops) {
  Classes classes(equivalence, source.stateBits());
  Held initial = source.initial;
  classes.takeFirst(initial);
  for (Held rest = source.states; !isFalse(rest); Bdd_Clean()) classes.takeFirst(rest);

  const int index = addProcess(name, source.sort);
  Pa_Process& quotient = pa::processAt(index);
  for (int state = 0; state < classes.count(); ++state) {
    Pa_AddNextStateProcess(&quotient, "s");
    quotient.tableS[state].final = intersects(classes.members(state), source.finals);
    for (const Successors& move : source.successorsOf(classes.members(state))) {
      for (const int target : classes.meeting(move.states)) {
        if (tauLoops == TauLoops::kDrop && move.action == pa::kTau && target == state) continue;
        Pa_FOATransition(&quotient, state, move.action, move.type, target);
      }
    }
    Bdd_Clean();
  }
  Pa_EncodeProcess(name.c_str());
  return index;
}

}  // namespace zel::riveve
