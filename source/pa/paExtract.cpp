// Picking one action, state or transition out of a set.
#include "paCodes.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// The checks of one public operation. A set from which it cannot pick ends the program.
class Extraction {
 public:
  Extraction(const char* operation, Bdd_Edge set) : operation_(operation), set_(set) {}

  void requireSet() const {
    if (isNull(set_)) fatal(stderr, "%s got bdd_termNull\n", operation_);
  }

  void requireElement() const {
    requireSet();
    if (isFalse(set_)) fatal(stderr, "%s got bdd_termFalse\n", operation_);
  }

  // The extractors of transitions alone survive a null set.
  bool hasTransition() const {
    if (isNull(set_)) std::printf("%s got bdd_termNull\n", operation_);
    // An empty set is an ordinary answer here and passes without a message; both callers then
    // return bdd_termFalse.
    return !isNull(set_) && !isFalse(set_);
  }

  void requireFound(bool found, const char* extractor) const {
    if (!found) fatal(stderr, "%s got FALSE from %s!\n", operation_, extractor);
  }

  unsigned actionCode() const {
    requireElement();
    unsigned code = 0;
    requireFound(Bdd_ExtractA(set_, FALSE, &code), "Bdd_ExtractA");
    return code;
  }

  unsigned stateCode() const {
    requireElement();
    unsigned code = 0;
    requireFound(Bdd_ExtractR(set_, FALSE, &code), "Bdd_ExtractR");
    return code;
  }

  // Bit 0 of the code holds the direction, so codes 6 and 7 both lead to row 3.
  Bdd_Edge action(const Pa_Sort& sort, unsigned code) const { return entry(actionTable(sort), code / 2).p; }

  Bdd_Edge label(const Pa_Sort& sort, unsigned code) const {
    const Bdd_Edge output = Bdd_GetVariableEdge(sort.a0);
    // Except for kTau, the edges in the table leave a0 open, so the direction is added here: a0
    // itself when bit 0 of the code equals kOutput, its complement otherwise.
    return action(sort, code) & (code % 2 == kOutput ? output : ~output);
  }

  const Pa_State& state(const Pa_Process& p, unsigned code) const { return entry(stateTable(p), code); }

  // The table holds the code of component i at 2i. The last component usually lies lowest in the variable
  // order.
  Bdd_Edge composedState(const Pa_Composition& c, const std::vector<unsigned>& table,
                         Bdd_Edge Pa_State::*code) const {
    Bdd_Edge conjunction = bdd_termTrue;
    for (int position = c.numProcesses; position-- > 0;) {
      // With 3 components this reads the table entries 4, 2 and 0. The member pointer picks bddR
      // for a source and bddS for a target.
      conjunction &= state(processAt(c.tableP[position]), table[2 * position]).*code;
    }
    return conjunction;
  }

 private:
  template <class Entry>
  const Entry& entry(std::span<Entry> table, unsigned index) const {
    // The bits can form more codes than there are rows: 5 states take 3 bits, which leaves codes 5
    // to 7 without an entry.
    if (index >= table.size()) fatal(stderr, "%s got a code that names nothing!\n", operation_);
    return table[index];
  }

  const char* operation_;
  Bdd_Edge set_;
};

std::vector<unsigned> zeroTable(const Pa_Composition& c) {
  return std::vector<unsigned>(2 * componentTable(c).size());
}

bool isEncodedSort(int sort) { return isSort(sort) && sortAt(sort).encoded; }

}  // namespace
}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

Bdd_Edge Pa_ExtractSortAction(const Pa_Sort* s, Bdd_Edge f) {
  const Extraction extraction(__func__, f);
  // The direction that comes with the code is dropped, for action divides it by 2.
  return extraction.action(*s, extraction.actionCode());
}

Bdd_Edge Pa_ExtractProcState(const Pa_Process* p, Bdd_Edge f) {
  const Extraction extraction(__func__, f);
  extraction.requireSet();
  // An empty set is handed back before stateCode is reached, which would end the program on it.
  return isFalse(f) ? f : extraction.state(*p, extraction.stateCode()).bddR;
}

Bdd_Edge Pa_ExtractCompState(const Pa_Composition* c, Bdd_Edge f) {
  const Extraction extraction(__func__, f);
  // Unlike Pa_ExtractProcState, this ends the program on an empty set, even for a composition
  // without components.
  extraction.requireElement();
  if (!hasComponents(*c)) return bdd_termFalse;
  return guarded(__func__, [&] {
    std::vector<unsigned> states = zeroTable(*c);
    setProcComp(*c);
    extraction.requireFound(Bdd_ExtractRRR(f, FALSE, states.data()), "Bdd_ExtractRRR");
    return extraction.composedState(*c, states, &Pa_State::bddR);
  });
}

Bdd_Edge Pa_ExtractProcTransition(const Pa_Process* p, Bdd_Edge f) {
  const Extraction extraction(__func__, f);
  // hasTransition comes first so that a null set is reported even if the sort is not encoded.
  if (!extraction.hasTransition() || !isEncodedSort(p->sort)) return bdd_termFalse;
  unsigned source = 0;
  unsigned action = 0;
  unsigned target = 0;
  extraction.requireFound(Bdd_ExtractRAS(f, FALSE, &source, &action, &target), "Bdd_ExtractRAS");
  // One transition as a conjunction: the source over the r bits, the target over the s bits and
  // the label over the action bits.
  return extraction.state(*p, source).bddR & extraction.state(*p, target).bddS &
         extraction.label(sortAt(p->sort), action);
}

Bdd_Edge Pa_ExtractCompTransition(const Pa_Composition* c, Bdd_Edge f) {
  const Extraction extraction(__func__, f);
  if (!extraction.hasTransition() || !isEncodedSort(c->sort) || !hasComponents(*c)) return bdd_termFalse;
  return guarded(__func__, [&] {
    std::vector<unsigned> source = zeroTable(*c);
    std::vector<unsigned> target = zeroTable(*c);
    unsigned action = 0;
    setProcComp(*c);
    // The action comes first in this argument list, whereas Bdd_ExtractRAS takes it between source
    // and target.
    extraction.requireFound(Bdd_ExtractRRRASSS(f, FALSE, &action, source.data(), target.data()),
                            "Bdd_ExtractRRRASSS");
    return extraction.composedState(*c, source, &Pa_State::bddR) &
           extraction.composedState(*c, target, &Pa_State::bddS) & extraction.label(sortAt(c->sort), action);
  });
}

unsigned int Pa_EnumerateSortAction(const Pa_Sort*, Bdd_Edge f) {
  // The raw code keeps the direction: the action in row 3 comes back as 6 or 7.
  return Extraction(__func__, f).actionCode();
}

unsigned int Pa_EnumerateProcState(const Pa_Process*, Bdd_Edge f) {
  // The code is the row of the state in the process table, the numbering that
  // PaEncodeProcessStates uses.
  return Extraction(__func__, f).stateCode();
}
