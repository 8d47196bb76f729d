// Every temporal operator is one of six double-letter operators with particular operands.
#pragma once

#include "mcItem.h"

namespace zel::mc {

enum class Basic { kEEU, kEEW, kEEG, kAAU, kAAW, kAAF };

// None of the operands is null. EEG goes by the first pair only, AAF by the second.
struct BasicForm : Operands {
  Bdd_Edge firstSteps() const { return act1 & form1; }
  Bdd_Edge secondSteps() const { return act2 & form2; }

  Basic basic = Basic::kEEU;
  bool strict = true;      // otherwise form1 must hold in the starting state too
  bool reflexive = false;  // form2 in the starting state is enough
};

// The item must be neither a constant nor a connective. A box is given as the diamond that refutes it.
BasicForm basicForm(const McDiagnosticItem& item, const Graph& graph);

// Whether the item is '<a> f' or '[a] f', the modalities that allow no silent step first.
inline bool isOneStepModality(const McDiagnosticItem& item) {
  return (item.type == Operator::kHME || item.type == Operator::kHMA) && isNull(item.form1) &&
         !isNull(item.act2);
}

}  // namespace zel::mc
