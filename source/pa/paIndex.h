// Searching the tables. Each search gives the first matching row or kNone, and takes constant time on a large
// table, through an index that is kept beside the public records.
#pragma once

#include <string_view>

#include "paModel.h"

namespace zel::pa {

int findAction(const Pa_Sort& sort, std::string_view name);
int findProcess(std::string_view name);
int findState(const Pa_Process& p, std::string_view name);
int findComposedState(const Pa_Process& p, Bdd_Edge composed);
int findTransition(const Pa_Process& p, Pa_Transition transition);

// These write a name and keep the index right.
void setProcessName(int process, std::string_view name);
void setStateName(Pa_Process& p, int state, std::string_view name);

// For when records move or vanish.
void forgetIndexes();

}  // namespace zel::pa
