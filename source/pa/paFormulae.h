// The names under which the edges of a process and of a composition are saved: a prefix and the owner's name.
#pragma once

#include <zel/pa.h>

namespace zel::pa {

inline constexpr const char* kRelationFormula = "D_";
inline constexpr const char* kInitialFormula = "Initial_";
inline constexpr const char* kStatesFormula = "S_";
inline constexpr const char* kStabFormula = "STAB_";
inline constexpr const char* kStabListFormula = "STABLIST_";
inline constexpr const char* kCompRelationFormula = "D_COMP_";
inline constexpr const char* kCompInitialFormula = "Initial_COMP_";
inline constexpr const char* kCompStatesFormula = "S_COMP_";
inline constexpr const char* kCompDeadlocksFormula = "SD_COMP_";

// What exploring a composition has found.
inline void saveExploration(const Pa_Composition& c) {
  Bdd_SaveFormula(kCompStatesFormula, c.name, c.stateBDD);
  Bdd_SaveFormula(kCompDeadlocksFormula, c.name, c.deadlockedBDD);
  Bdd_SaveFormula(kCompRelationFormula, c.name, c.transitionBDD);
}

}  // namespace zel::pa
