// The value of a formula on a composition that is known only in part.
#pragma once

#include "bddHold.h"

namespace zel::mc {

// The states in which a formula is surely true and surely false, however the composition goes on.
struct Truth {
  Held f;
  Held fx;

  friend bool isNull(const Truth& g) { return zel::isNull(g.f); }
  friend Truth operator~(const Truth& g) { return {g.fx, g.f}; }
  friend Truth operator&(const Truth& g, const Truth& h) { return {g.f & h.f, g.fx | h.fx}; }
  friend Truth operator|(const Truth& g, const Truth& h) { return {g.f | h.f, g.fx & h.fx}; }
};

inline Truth always() { return {bdd_termTrue, bdd_termFalse}; }
inline Truth never() { return {bdd_termFalse, bdd_termTrue}; }

}  // namespace zel::mc
