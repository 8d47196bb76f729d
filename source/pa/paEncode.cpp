// From the tables of a sort or a process to codes and relations.
#include <bit>
#include <climits>

#include "paCodes.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// Shifting 1U by this many bits or more is undefined in C++, so numVar must stay below it.
constexpr int kWeightBits = sizeof(unsigned) * CHAR_BIT;

// Gives each action twice its row as code, which leaves bit 0 for the direction of the move. The
// early return comes before encoded is set, so a sort that is too large stays unencoded and a
// later call tries again.
void encodeSort(Pa_Sort& sort) {
  holdTables();
  // With 5 actions std::bit_width gives 3, so numVar is 4 and maxWeight 16, enough for the highest
  // code, 2 * 4 + 1 = 9.
  sort.numVar = static_cast<int>(std::bit_width(static_cast<unsigned>(sort.numActions))) + 1;
  if (sort.numVar >= kWeightBits) {
    std::printf("\nERROR!\n\nERROR (Pa_EncodeSort): weight LIMIT REACHED!\n");
    return;
  }
  const Bits bits = actionBits(sort);
  sort.maxWeight = 1U << sort.numVar;
  sort.a0 = bits.front();
  sort.b0 = Bdd_FoaVariable("b0");
  for (int action = 0; action < sort.numActions; ++action) {
    // kTau has bit 0 fixed as part of its edge. The other actions start at bit 1, so both
    // directions of an action share one edge.
    const int lowestBit = action == kTau ? 0 : 1;
    sort.table[action].p = Bdd_EncodeMinterm(bits.data(), 2 * action, sort.numVar - 1, lowestBit);
  }
  sort.encoded = 1;
}

// New numbers for the states of a process, given out in the order of asking.
class Numbering {
 public:
  explicit Numbering(const Pa_Process& p) : numbers_(p.numStates, kNone) {}

  // Says whether the state got its number only now.
  bool add(int state) {
    if (!isState(state) || numbers_[state] != kNone) return false;
    numbers_[state] = static_cast<int>(order_.size());
    order_.push_back(state);
    return true;
  }

  int of(int state) const { return isState(state) ? numbers_[state] : kNone; }
  const std::vector<int>& order() const { return order_; }

 private:
  bool isState(int state) const { return state >= 0 && state < std::ssize(numbers_); }

  std::vector<int> numbers_;
  std::vector<int> order_;
};

Numbering numberBreadthFirst(const Pa_Process& p) {
  std::vector<std::vector<int>> targetsOf(p.numStates);
  for (const Pa_Transition& t : transitionTable(p)) {
    if (hasState(p, t.source)) targetsOf[t.source].push_back(t.dest);
  }
  Numbering numbering(p);
  numbering.add(p.initial);
  // The order doubles as the queue: add appends to it while the loop reads on, hence the index and
  // the fresh size in each round. With initial state 2 and moves 2 to 0 and 0 to 1, the states 2,
  // 0, 1 get the numbers 0, 1, 2.
  for (std::size_t next = 0; next < numbering.order().size(); ++next) {
    for (const int target : targetsOf[numbering.order()[next]]) numbering.add(target);
  }
  return numbering;
}

void numberUnreached(const Pa_Process& p, Numbering& numbering) {
  // The copies made for an equivalence check would only repeat the warnings of their originals.
  const bool warn = !view(p.name).starts_with("COPY_");
  for (const auto end : {&Pa_Transition::source, &Pa_Transition::dest}) {
    for (const Pa_Transition& t : transitionTable(p)) {
      // add stands first in the condition, since the state needs its number even when no warning
      // is wanted. It succeeds once per state, so no state is reported twice.
      if (numbering.add(t.*end) && warn) std::printf("WARNING: unreachable state %s\n", stateName(p, t.*end));
    }
  }
}

// States that are neither initial nor an end of a transition are dropped.
void renumberStates(Pa_Process& p) {
  Numbering numbering = numberBreadthFirst(p);
  numberUnreached(p, numbering);
  Pa_State* table = newTable<Pa_State>(numbering.order().size());
  for (int state = 0; state < p.numStates; ++state) {
    if (const int number = numbering.of(state); number != kNone) {
      // The record goes to its new row as it is, so whatever it points to now belongs to the new
      // table; only dropped records are released.
      table[number] = p.tableS[state];
    } else {
      release(p.tableS[state]);
    }
  }
  releaseTable(p.tableS);
  p.tableS = table;
  p.numStates = static_cast<int>(numbering.order().size());
  p.initial = numbering.of(p.initial);
  // An end outside the old table becomes kNone here, which is what requireSoundTransition looks
  // for later.
  for (Pa_Transition& t : transitionTable(p)) {
    t.source = numbering.of(t.source);
    t.dest = numbering.of(t.dest);
  }
  tablesChanged(p);
}

void requireSoundTransition(const Pa_Process& p, int index) {
  const Pa_Transition& t = p.tableT[index];
  const auto describe = [&](const char* field, int state) {
    return formatted("p->tableT[i].%s = %d (%s)\n", field, state, stateName(p, state));
  };
  if (!hasAction(sortAt(p.sort), t.action)) {
    fatal(stderr, "ERROR Pa_EncodeProcess (name = %s, i=%d): transition table wrong (action = -1).\n%s%s",
          p.name, index, describe("source", t.source).c_str(), describe("dest", t.dest).c_str());
  }
  if (t.source == kNone || t.dest == kNone) {
    const bool lacksSource = t.source == kNone;
    const std::string otherEnd = lacksSource ? describe("dest", t.dest) : describe("source", t.source);
    fatal(stderr, "ERROR Pa_EncodeProcess (name = %s, i=%d/%d): transition table wrong (%s = -1).\n%s",
          p.name, index, p.numTransitions - 1, lacksSource ? "source" : "dest", otherEnd.c_str());
  }
}

Bdd_Edge relationOfTable(const Pa_Process& p) {
  std::vector<unsigned> moves;
  for (int index = 0; index < p.numTransitions; ++index) {
    requireSoundTransition(p, index);
    const Pa_Transition& t = p.tableT[index];
    // Three numbers per transition, in the order of the bit groups handed to CodeSpace below: 4
    // transitions make 12 numbers.
    moves.insert(moves.end(), {static_cast<unsigned>(t.source), actionCode(t.action, t.type),
                               static_cast<unsigned>(t.dest)});
  }
  return CodeSpace({stateBits(p, 'r'), actionBits(sortAt(p.sort)), stateBits(p, 's')}).set(moves);
}

void encodeProcess(Pa_Process& p) {
  if (!isSort(p.sort)) {
    std::printf("\n    ERROR (Pa_EncodeProcess): Sort for process %s is not valid!\n", p.name);
  } else if (p.numStates <= 0) {
    std::printf("ERROR (Pa_EncodeProcess): State table for process %s is empty.\n", p.name);
  } else if (Pa_ExpandGates(&p) != 0) {
    std::printf("ERROR (Pa_EncodeProcess): Process %s cannot be expanded!\n", p.name);
  } else {
    if (p.numTransitions > 0) Pa_EncodeSort(sortAt(p.sort).name);
    // The code of a state is its row, so the rows must be final before PaEncodeProcessStates makes
    // the edges and relationOfTable reads the ends of the transitions. Gates are expanded earlier
    // still, because that can add states and transitions.
    renumberStates(p);
    PaEncodeProcessStates(p);
    setRelation(p, relationOfTable(p));
  }
}

// Even a single state gets a bit, so that no code is constant.
int bitsFor(int states) {
  // 1 state takes 1 bit, 2 take 1, 4 take 2, and 5 take 3, as std::bit_width of 4 is 3.
  return states <= 1 ? std::max(states, 0)
                     : static_cast<int>(std::bit_width(static_cast<unsigned>(states - 1)));
}

}  // namespace

void PaEncodeProcessStates(Pa_Process& p) {
  holdTables();
  p.numVar = bitsFor(p.numStates);
  p.maxWeight = 1U << p.numVar;
  const Bits r = stateBits(p, 'r');
  const Bits s = stateBits(p, 's');
  const CodeSpace current({r});
  const CodeSpace next({s});
  std::vector<unsigned> present;
  for (unsigned code = 0; code < stateTable(p).size(); ++code) {
    Pa_State& state = p.tableS[code];
    state.bddR = current.cube({&code, 1});
    state.bddS = next.cube({&code, 1});
    // A removed state has an empty name. It keeps its row and gets its edges, but stays out of
    // stateBDD.
    if (*state.name) present.push_back(code);
  }
  p.stateBDD = current.set(present);
  p.stab = p.stablist = bdd_termTrue;
  for (int bit = p.numVar; bit-- > 0;) {
    // Each step demands that one bit be equal in r and s, so stab ends as the relation of every
    // code to itself, while stablist ends as the product of the r variables.
    p.stab &= ~(Bdd_GetVariableEdge(r[bit]) ^ Bdd_GetVariableEdge(s[bit]));
    p.stablist &= Bdd_GetVariableEdge(r[bit]);
  }
  Bdd_SaveFormula(kStatesFormula, p.name, p.stateBDD);
  Bdd_SaveFormula(kStabFormula, p.name, p.stab);
  Bdd_SaveFormula(kStabListFormula, p.name, p.stablist);
}

void setRelation(Pa_Process& p, Bdd_Edge relation) {
  p.d = relation;
  p.encoded = 1;
  Bdd_SaveFormula(kRelationFormula, p.name, p.d);
  // Reads the bddR that PaEncodeProcessStates stored, so the states must be encoded first.
  Bdd_SaveFormula(kInitialFormula, p.name, hasState(p, p.initial) ? p.tableS[p.initial].bddR : bdd_termNull);
}

}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

void Pa_EncodeSort(const char* name) {
  const int sort = Pa_FindSort(name);
  if (!isSort(sort)) {
    std::puts("ERROR (Pa_EncodeSort): Sort does not exists.");
  } else if (!sortAt(sort).encoded) {
    guarded(__func__, [&] { encodeSort(sortAt(sort)); });
  }
}

void Pa_EncodeProcess(const char* name) {
  const int process = Pa_FindProcess(name);
  if (process == kNone) {
    std::printf("\n    WARNING: Process %s does not exists.\n", view(name).data());
  } else if (!processAt(process).encoded) {
    guarded(__func__, [&] { encodeProcess(processAt(process)); });
  }
}
