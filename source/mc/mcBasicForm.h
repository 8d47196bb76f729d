// What a temporal operator means, said once for the checkers, their twins, the searches and the automata.
#pragma once

#include "mcGraph.h"
#include "mcOperators.h"

namespace zel::mc {

// A basic operator with its operands, none of which is null. EEG goes by the first pair only, AAF by the
// second.
template <class States>
struct BasicFormOf : OperandsOf<States> {
  // The operator's value, given that of the basic operator, which asks nothing of the starting state.
  States withStart(States byPath) const {
    if (!strict) byPath = byPath & this->form1;
    if (reflexive) byPath = byPath | this->form2;
    return byPath;
  }

  Basic basic = Basic::kEEU;
  bool strict = true;      // otherwise form1 must hold in the starting state too
  bool reflexive = false;  // form2 in the starting state is enough
};
using BasicForm = BasicFormOf<Held>;

// For Held and for Truth. A box is given as the diamond that refutes it, and AX as if it held in a deadlock.
template <class States>
BasicFormOf<States> basicForm(Operator op, const OperandsOf<States>& written, const Graph& graph);

inline Bdd_Edge firstSteps(const BasicForm& form) { return form.act1 & form.form1; }
inline Bdd_Edge secondSteps(const BasicForm& form) { return form.act2 & form.form2; }

// Whether it is '<a> f' or '[a] f', the modalities that allow no silent step first.
template <class States>
bool isOneStepModality(Operator op, const OperandsOf<States>& written) {
  return rowOf(op).shape == Shape::kModality && isNull(written.form1) && !isNull(written.act2);
}

}  // namespace zel::mc
