// The engine's operations on functions and nodes, for the default manager.
#include <utility>

#include "bddInt.h"
#include "kuldoBoolean.h"

using namespace zel;
using namespace zel::bdd;

// The null first argument selects the default manager here and below, and wrap reads the
// complement mark out of the result's pointer into the second field of the edge.
Bdd_Edge Bdd_NOT(Bdd_Edge f) { return wrap(Kuldo_Managed_Not(nullptr, f.p)); }
Bdd_Edge Bdd_AND(Bdd_Edge f, Bdd_Edge g) { return wrap(Kuldo_Managed_And(nullptr, f.p, g.p)); }
Bdd_Edge Bdd_OR(Bdd_Edge f, Bdd_Edge g) { return wrap(Kuldo_Managed_Or(nullptr, f.p, g.p)); }
Bdd_Edge Bdd_XOR(Bdd_Edge f, Bdd_Edge g) { return wrap(Kuldo_Managed_Xor(nullptr, f.p, g.p)); }

Bdd_Edge Bdd_ITE(Bdd_Edge f, Bdd_Edge g, Bdd_Edge h) {
  return wrap(Kuldo_Managed_ITE(nullptr, f.p, g.p, h.p));
}

// Builds the function that equals g where v is true and h where v is false. An improper variable
// gives null before the operands are looked at; a null g or h gives null through operate.
Bdd_Edge Bdd_VarITE(Bdd_Variable v, Bdd_Edge g, Bdd_Edge h) {
  if (!manager().variableTable.isProper(narrow(v))) return bdd_termNull;
  // The core receives its operands in the order g, h, so the high cofactor comes first here, while
  // choose takes the low one first.
  const auto core = [v](kuldo::Edge high, kuldo::Edge low) {
    return kuldo::choose<kType>(manager(), narrow(v), low, high);
  };
  return operate(__func__, core, g, h);
}

double Bdd_CountMinterm(Bdd_Edge f, unsigned nvars) { return BddMintermCount(f, static_cast<int>(nvars)); }

Bdd_Edge Bdd_Restrict(Bdd_Edge f, Bdd_Variable v, Zel_Boolean value) {
  return wrap(Kuldo_Managed_Restrict(nullptr, f.p, narrow(v), value));
}

Bdd_Edge Bdd_Compose(Bdd_Edge f, Bdd_Variable v, Bdd_Edge g) {
  return wrap(Kuldo_Managed_Compose(nullptr, f.p, g.p, narrow(v)));
}

Bdd_Edge Bdd_E(Bdd_Edge f, Bdd_Variable v) { return wrap(Kuldo_Managed_E(nullptr, f.p, narrow(v))); }
Bdd_Edge Bdd_A(Bdd_Edge f, Bdd_Variable v) { return wrap(Kuldo_Managed_A(nullptr, f.p, narrow(v))); }

Bdd_Edge Bdd_Support(Bdd_Edge f) { return wrap(Kuldo_Managed_Support(nullptr, f.p)); }

// Works on a cube of plain variables: for a & b with a on top it gives the name of a and leaves b,
// and the last variable leaves true. The exchange yields the old edge, so the name is that of the
// variable just removed.
const char* Bdd_PopFromSupport(Bdd_Edge* spp) {
  return BddGetTopVariableName(std::exchange(*spp, BddGetThen(*spp)));
}

Bdd_Edge Bdd_Replace(Bdd_Edge f, const char* keyword) {
  return wrap(Kuldo_Managed_ReplaceByKeyword(nullptr, f.p, keyword));
}

// The name is ignored and the function comes back as it is.
Bdd_Edge Bdd_Expand(const char* /*fname*/, Bdd_Edge f) { return wrap(f.p); }

Bdd_Edge Bdd_Eval1(const char* s) { return wrap(Kuldo_Managed_Eval1x(nullptr, s, nullptr)); }
Bdd_Edge Bdd_Eval2(const char* s) { return wrap(Kuldo_Managed_Eval2(nullptr, s)); }

Bdd_Edge BddGetThen(Bdd_Edge f) { return wrap(Kuldo_GetThen(f.p)); }
Bdd_Edge BddGetElse(Bdd_Edge f) { return wrap(Kuldo_GetElse(f.p)); }

// Lets a caller pass a function and a separate negation flag; the decoders and extractors resolve
// their own flag through it.
Bdd_Edge BddTransferMark(Bdd_Edge f, Zel_Boolean mark) { return mark ? Bdd_NOT(f) : wrap(f.p); }

Bdd_Variable BddGetTopVariable(Bdd_Edge f) { return Kuldo_GetTopVariable(f.p); }
const char* BddGetTopVariableName(Bdd_Edge f) { return Kuldo_Managed_GetTopVariableName(nullptr, f.p); }
char BddGetTopVariableChar(Bdd_Edge f) { return *BddGetTopVariableName(f); }

Zel_Boolean BddIsOK(Bdd_Edge f) { return Kuldo_Managed_IsOK(nullptr, f.p); }

void BddSelectNode(Bdd_Edge f) { Kuldo_Managed_SelectNode(nullptr, f.p); }
void BddDeselectNode(Bdd_Edge f) { Kuldo_Managed_DeselectNode(nullptr, f.p); }
Zel_Boolean BddIsSelected(Bdd_Edge f) { return Kuldo_Managed_IsSelected(nullptr, f.p); }

void BddNodeSelect(Bdd_Edge f) {
  BddSelectNode(bdd_termTrue);
  Kuldo_Managed_SelectFunction(nullptr, f.p);
}

// Ignores its operand and deselects for the whole manager, so selections made for other functions
// go as well.
void BddNodeRepair(Bdd_Edge /*f*/) { Kuldo_Managed_DeselectAll(nullptr); }

// Takes the else branch before the then branch, the reverse of Bdd_VarITE.
Bdd_Edge BddFoaNode(Bdd_Variable v, Bdd_Edge pf, Bdd_Edge pt) { return Bdd_VarITE(v, pt, pf); }

void BddExchange(Bdd_Edge* f, Bdd_Edge* g) { std::swap(*f, *g); }
