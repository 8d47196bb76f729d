#include "mcBasicForm.h"

namespace zel::mc {
namespace {

BasicForm nonStrict(BasicForm form) {
  form.strict = false;
  return form;
}

BasicForm reflexive(BasicForm form) {
  form.reflexive = true;
  return form;
}

BasicForm next(Basic basic, Bdd_Edge actions, Bdd_Edge states) {
  return {{bdd_termFalse, bdd_termFalse, actions, states}, basic};
}

BasicForm eventually(Basic basic, Bdd_Edge actions, Bdd_Edge states) {
  return {{bdd_termTrue, bdd_termTrue, actions, states}, basic};
}

BasicForm always(Basic basic, Bdd_Edge actions, Bdd_Edge states) {
  return {{actions, states, bdd_termFalse, bdd_termFalse}, basic};
}

// E[ U ] and A[ U ]: silent steps are allowed along the way, and never count as a step of act2.
BasicForm until(Basic basic, const Operands& written, Bdd_Edge tau) {
  const Bdd_Edge along = written.act1 | tau;
  if (isNull(written.act2))
    return reflexive(nonStrict({{along, written.form1, along, written.form2}, basic}));
  return nonStrict({{along, written.form1, written.act2 & ~tau, written.form2}, basic});
}

BasicForm diamond(const McDiagnosticItem& item, Bdd_Edge states, const Graph& graph) {
  if (isOneStepModality(item)) return next(Basic::kEEU, graph.nextActions(item.act2), states);
  const Bdd_Edge along = isNull(item.form1) ? bdd_termTrue : item.form1.get();
  return until(Basic::kEEU, {bdd_termFalse, along, item.act2, states}, graph.tau());
}

}  // namespace

BasicForm basicForm(const McDiagnosticItem& item, const Graph& graph) {
  using enum Operator;
  const Operands& written = item;
  switch (item.type) {
    case kEU: return until(Basic::kEEU, written, graph.tau());
    case kAU: return until(Basic::kAAU, written, graph.tau());
    case kEX: return next(Basic::kEEU, graph.nextActions(item.act2), item.form2);
    case kAX: return next(Basic::kAAW, graph.nextActions(item.act2), item.form2);
    case kHME: return diamond(item, item.form2, graph);
    case kHMA: return diamond(item, graph.stateSpace() & ~item.form2, graph);
    case kEF: return reflexive(eventually(Basic::kEEU, bdd_termTrue, item.form2));
    case kAF: return reflexive(eventually(Basic::kAAF, bdd_termTrue, item.form2));
    case kEG: return nonStrict(always(Basic::kEEG, bdd_termTrue, item.form1));
    case kAG: return nonStrict(always(Basic::kAAW, bdd_termTrue, item.form1));
    case kEEU: return {written, Basic::kEEU};
    case kAAU: return {written, Basic::kAAU};
    case kEEW: return {written, Basic::kEEW};
    case kAAW: return {written, Basic::kAAW};
    case kEEX: return next(Basic::kEEU, item.act2, item.form2);
    case kAAX: return next(Basic::kAAW, item.act2, item.form2);
    case kEEF: return eventually(Basic::kEEU, item.act2, item.form2);
    case kAAF: return eventually(Basic::kAAF, item.act2, item.form2);
    case kEEG: return always(Basic::kEEG, item.act1, item.form1);
    case kAAG: return always(Basic::kAAW, item.act1, item.form1);
    case kNonStrictEEU: return nonStrict({written, Basic::kEEU});
    case kNonStrictAAU: return nonStrict({written, Basic::kAAU});
    case kNonStrictEEW: return nonStrict({written, Basic::kEEW});
    case kNonStrictAAW: return nonStrict({written, Basic::kAAW});
    case kNonStrictEEG: return nonStrict(always(Basic::kEEG, item.act1, item.form1));
    case kNonStrictAAG: return nonStrict(always(Basic::kAAW, item.act1, item.form1));
    default: return {};
  }
}

}  // namespace zel::mc
