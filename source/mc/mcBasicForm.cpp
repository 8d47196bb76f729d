#include "mcBasicForm.h"

#include <type_traits>

#include "mcTruth.h"

namespace zel::mc {
namespace {

template <class States>
States everywhere() {
  if constexpr (std::is_same_v<States, Truth>) {
    return always();
  } else {
    return bdd_termTrue;
  }
}

// The single-letter forms leave out "TAU", unless the set is exactly "TAU".
template <class States>
void makeNext(BasicFormOf<States>& form, bool singleLetter, Bdd_Edge tau) {
  form.act1 = bdd_termFalse;
  form.form1 = ~everywhere<States>();
  if (singleLetter && form.act2 != tau) form.act2 &= ~tau;
}

// EF and AF go by all actions, and the starting state counts.
template <class States>
void makeEventually(BasicFormOf<States>& form, bool singleLetter) {
  form.act1 = bdd_termTrue;
  form.form1 = everywhere<States>();
  if (!singleLetter) return;
  form.act2 = bdd_termTrue;
  form.reflexive = true;
}

// So it does for EG and AG.
template <class States>
void makeAlways(BasicFormOf<States>& form, bool singleLetter) {
  form.act2 = bdd_termFalse;
  form.form2 = ~everywhere<States>();
  if (!singleLetter) return;
  form.act1 = bdd_termTrue;
  form.strict = false;
}

// The way may always be silent. The last step is visible, or without a set of its own it is one more step of
// the way, which need not be made.
template <class States>
void makeUntil(BasicFormOf<States>& form, Bdd_Edge tau) {
  form.strict = false;
  form.reflexive = isNull(form.act2);
  form.act1 |= tau;
  form.act2 = form.reflexive ? form.act1.get() : form.act2 & ~tau;
}

template <class States>
void makeModality(BasicFormOf<States>& form, Operator op, Bdd_Edge tau) {
  if (op == Operator::kHMA) form.form2 = ~form.form2;
  if (isOneStepModality(op, form)) return makeNext(form, true, tau);
  form.act1 = bdd_termFalse;
  if (isNull(form.form1)) form.form1 = everywhere<States>();
  makeUntil(form, tau);
}

}  // namespace

template <class States>
BasicFormOf<States> basicForm(Operator op, const OperandsOf<States>& written, const Graph& graph) {
  BasicFormOf<States> form{written, rowOf(op).basic, !isNonStrict(op)};
  const bool singleLetter = !isDoubleLetter(op);
  switch (rowOf(op).shape) {
    case Shape::kAsWritten: break;
    case Shape::kNext: makeNext(form, singleLetter, graph.tau()); break;
    case Shape::kEventually: makeEventually(form, singleLetter); break;
    case Shape::kAlways: makeAlways(form, singleLetter); break;
    case Shape::kUntil: makeUntil(form, graph.tau()); break;
    case Shape::kModality: makeModality(form, op, graph.tau()); break;
  }
  return form;
}

template BasicFormOf<Held> basicForm(Operator, const OperandsOf<Held>&, const Graph&);
template BasicFormOf<Truth> basicForm(Operator, const OperandsOf<Truth>&, const Graph&);

}  // namespace zel::mc
