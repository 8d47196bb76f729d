// The symbolic witness automaton: built from the formula over state bits of its own, then run in step with
// the model.
#include <cstdio>
#include <string>
#include <utility>

#include "mcAutomata.h"
#include "mcSearch.h"
#include "paFormulae.h"
#include "text.h"

namespace zel::mc {
namespace {

// The values of numVar that stand for no automaton.
constexpr int kUnsupported = -2;
constexpr int kNoWitness = -1;
constexpr int kHoldsAtOnce = 0;

// No move leads into the initial state, and none out of a final one.
struct WAtype {
  bool hasStates() const { return numVar > 0; }

  int numVar = kUnsupported;  // the number of state bits
  int numState = 0;
  Bdd_Edge initialBDD{};
  Bdd_Edge transitionBDD{};
  Bdd_Edge finalstateBDD{};
};

Bdd_Edge restingIn(Bdd_Edge state) { return state & asTargets(state); }

// Joins two automata on different bits. The left one moves while the right one has not begun, and the right
// one while the left one is in the state `junction`.
WAtype joined(const WAtype& left, const WAtype& right, Bdd_Edge junction, Bdd_Edge finals) {
  return {left.numVar + right.numVar, left.numState + right.numState - 1, left.initialBDD & right.initialBDD,
          (left.transitionBDD & restingIn(right.initialBDD)) | (right.transitionBDD & restingIn(junction)),
          finals};
}

// The left automaton must have a single final state.
WAtype SequentialComp(const WAtype& left, const WAtype& right) {
  return joined(left, right, left.finalstateBDD, left.finalstateBDD & right.finalstateBDD);
}

WAtype AlternativeComp(const WAtype& left, const WAtype& right) {
  return joined(left, right, left.initialBDD,
                (left.finalstateBDD & right.initialBDD) | (right.finalstateBDD & left.initialBDD));
}

// The automata of subformulae. `offset` is the first state bit that is still free. Nothing here cleans.
class Claims {
 public:
  Claims(std::string WAname, Bdd_Edge alphabet) : WAname_(std::move(WAname)), alphabet_(alphabet) {}

  WAtype WAClaimAutomaton(const McDiagnosticItem& item, int offset) const {
    switch (item.type) {
      case Operator::kConstant: return {isTrue(item.form1) ? kHoldsAtOnce : kUnsupported};
      case Operator::kOr: return disjunction(item, offset);
      case Operator::kEEX: return isFalse(item.form2) ? WAtype{} : build_EEX(item, offset);
      case Operator::kEEF: return isFalse(item.form2) ? WAtype{} : build_EEF(item, offset);
      case Operator::kEEU: return isFalse(item.form2) ? WAtype{} : until(item, offset);
      default: std::puts("Syntax Error "); return {};
    }
  }

 private:
  struct Bit {
    Bdd_Edge r;
    Bdd_Edge s;
  };

  // Takes a chain of disjuncts from right to left in a loop, for it may be as long as the text.
  WAtype disjunction(const McDiagnosticItem& whole, int offset) const {
    WAtype all{kNoWitness};
    for (const McDiagnosticItem* rest = &whole; rest;) {
      const bool goesOn = rest->type == Operator::kOr;
      if (goesOn && isFalse(rest->form1) && isTrue(rest->form2)) return {};
      const WAtype next = WAClaimAutomaton(goesOn ? *rest->nextFormula : *rest, offset);
      if (next.hasStates()) {
        all = all.hasStates() ? AlternativeComp(next, all) : next;
        offset += next.numVar;
      } else if (next.numVar != kNoWitness) {
        return next;
      }
      rest = goesOn ? rest->nextPrefix.get() : nullptr;
    }
    return all;
  }

  WAtype until(const McDiagnosticItem& item, int offset) const {
    if (isFalse(item.form1) || isFalse(item.act1)) return build_EEX(item, offset);
    if (!isTrue(item.form1)) return {};
    if (!intersects(item.act1, alphabet_)) return build_EEX(item, offset);
    if (isTrue(item.act1)) return build_EEF(item, offset);
    const WAtype operand = WAClaimAutomaton(*item.nextFormula, offset);
    if (operand.numVar == kUnsupported) std::puts("Syntax Error of right subformula ");
    return leadingTo(operand, item.act1, item.act2, offset);
  }

  WAtype build_EEX(const McDiagnosticItem& item, int offset) const {
    return leadingTo(WAClaimAutomaton(*item.nextFormula, offset), bdd_termFalse, item.act2, offset);
  }

  WAtype build_EEF(const McDiagnosticItem& item, int offset) const {
    std::puts("build_EEF STARTED");
    const WAtype operand = WAClaimAutomaton(*item.nextFormula, offset);
    std::puts("build_EEF after WAClaimAutomaton");
    const WAtype whole = leadingTo(operand, bdd_termTrue, item.act2, offset);
    std::puts("build_EEF FINISHED");
    return whole;
  }

  // Any number of steps by chi1, one by chi2, and then the operand, whose bits begin at `offset`.
  WAtype leadingTo(const WAtype& operand, Bdd_Edge chi1, Bdd_Edge chi2, int offset) const {
    if (operand.numVar < 0) return operand;
    const Bdd_Edge last = chi2 & alphabet_;
    if (isFalse(last)) return {kNoWitness};
    // With nothing to follow, a witness ends at its first step by chi2.
    const Bdd_Edge loop = chi1 & (operand.hasStates() ? alphabet_ : alphabet_ & ~chi2);
    offset += operand.numVar;
    const WAtype head =
        isFalse(loop) ? build_2Var_automaton(last, offset) : build_3Var_automaton(last, loop, offset);
    return operand.hasStates() ? SequentialComp(head, operand) : head;
  }

  WAtype build_2Var_automaton(Bdd_Edge formula, int offset) const {
    std::puts("build_2Var_automaton STARTED");
    const Bit done = bit(offset);
    return {1, 2, ~done.r, ~done.r & formula & done.s, done.r};
  }

  // Any number of steps by `second`, then one by `first`.
  WAtype build_3Var_automaton(Bdd_Edge first, Bdd_Edge second, int offset) const {
    std::puts("build_3Var_automaton STARTED");
    const Bit done = bit(offset);
    const Bit begun = bit(offset + 1);
    const Bdd_Edge moves = ~done.r & begun.s & ((first & done.s) | (second & ~done.s));
    std::puts("build_3Var_automaton FINISHED");
    return {2, 3, ~done.r & ~begun.r, moves, done.r & begun.r};
  }

  // The relational operators need each s variable right behind its r variable.
  Bit bit(int number) const {
    const auto variable = [&](char group) {
      return Bdd_GetVariableEdge(
          Bdd_FoaVariable(formatted("%c%d<%s>", group, number, WAname_.c_str()).c_str()));
    };
    const Bdd_Edge r = variable('r');
    return {r, variable('s')};
  }

  const std::string WAname_;
  const Bdd_Edge alphabet_;
};

struct Product {
  Held stateBDD;
  Held transitionBDD;
};

Bdd_Edge reachable(Bdd_Edge relation, Heading heading, Bdd_Edge start) {
  const Graph graph(relation, bdd_termNull, start);
  Held seen = bdd_termFalse;
  searchLayers(Moves(graph, bdd_termTrue), heading, start, bdd_termFalse, seen);
  return seen;
}

// Keeps what lies on the way to a final state.
void SyncProductReducedStates(Product& product, Bdd_Edge finals) {
  product.stateBDD = reachable(product.transitionBDD, Heading::kBackward, finals & product.stateBDD);
  product.transitionBDD &= asTargets(product.stateBDD);
}

Product SyncProduct(const WAtype& wa, const McDiagnosticType& dgn) {
  const Held finals = wa.finalstateBDD;
  Product product{.stateBDD = {}, .transitionBDD = wa.transitionBDD & dgn.D};
  product.stateBDD = reachable(product.transitionBDD, Heading::kForward, wa.initialBDD & dgn.init);
  product.transitionBDD &= product.stateBDD;
  SyncProductReducedStates(product, finals);
  std::puts("SyncProduct FINISHED");
  return product;
}

Product WA_true(const McDiagnosticType& dgn) { return {dgn.init, bdd_termFalse}; }

void store(Pa_Process& entry, const Product& product) {
  entry.d = product.transitionBDD;
  entry.stateBDD = product.stateBDD;
  Bdd_SaveFormula(pa::kRelationFormula, entry.name, entry.d);
  Bdd_SaveFormula(pa::kStatesFormula, entry.name, entry.stateBDD);
}

}  // namespace

int McWAgenerator(const McDiagnosticType& dgn, const AutomatonName& WAname, bool explain) {
  const int index = addAutomaton(WAname, "WA", modelOf(dgn));
  if (index == kNoAutomaton) {
    std::printf("@@ ERROR: Problem with witness automaton name!");
    return kNoAutomaton;
  }
  if (explain) std::puts("@@ WAGenerator: created empty witness automaton");
  const Claims claims(pa::processAt(index).name, actionsOf(dgn.D));
  if (explain) std::puts("@@ WAGenerator: created alphabet BDD");
  const WAtype wa = claims.WAClaimAutomaton(*dgn.item, 0);
  if (wa.numVar >= 0) store(pa::processAt(index), wa.hasStates() ? SyncProduct(wa, dgn) : WA_true(dgn));
  std::printf("Numer of states: %d \n", wa.numState);
  return index;
}

}  // namespace zel::mc
