// Moving processes onto one sort, so that equal actions have equal codes.
#include <optional>

#include "bddRelation.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// For each action of the old sort its index in the new one; kNone for those that the process does not use.
using ActionMap = std::vector<int>;

bool hasMoves(const Pa_Process& p) { return p.encoded && !isNull(p.d) && !isFalse(p.d); }

// In the order of the table or, when there is none, of the sort.
std::vector<int> usedActions(const Pa_Process& p) {
  const Pa_Sort& sort = sortAt(p.sort);
  std::vector<int> used;
  for (const Pa_Transition& t : transitionTable(p)) {
    if (hasAction(sort, t.action)) used.push_back(t.action);
  }
  if (!hasMoves(p)) return used;
  const Bdd_Edge alphabet = actionsOf(p.d);
  for (int action = 0; action < sort.numActions; ++action) {
    if (intersects(alphabet, sort.table[action].p)) used.push_back(action);
  }
  return used;
}

std::optional<ActionMap> mapActions(const Pa_Process& p, const Pa_Sort& target) {
  const Pa_Sort& source = sortAt(p.sort);
  ActionMap map(source.numActions, kNone);
  for (const int action : usedActions(p)) {
    if (map[action] == kNone) map[action] = Pa_FindSortAction(&target, source.table[action].name);
    if (map[action] == kNone) {
      std::printf("\n    ERROR (Pa_EncodeMultiProcesses): sort %s does not include action %s", target.name,
                  source.table[action].name);
      return std::nullopt;
    }
  }
  return map;
}

bool translateActions(Pa_Process& p, const Pa_Sort& target) {
  if (!isSort(p.sort)) {
    std::printf("\n    ERROR (Pa_EncodeMultiProcesses): Sort for process %s is not valid!\n", p.name);
    return false;
  }
  const std::optional<ActionMap> map = mapActions(p, target);
  if (!map) return false;
  const Pa_Sort& source = sortAt(p.sort);
  for (Pa_Transition& t : transitionTable(p)) {
    t.action = hasAction(source, t.action) ? (*map)[t.action] : kNone;
  }
  tablesChanged(p);
  if (hasMoves(p)) {
    Pa_EncodeSort(target.name);
    p.d = recoded(p.d, source, target);
    Bdd_SaveFormula(kRelationFormula, p.name, p.d);
  }
  return true;
}

// A refusal leaves the process as it was.
bool moveToSort(Pa_Process& p, int sort) {
  if (p.sort == sort) return true;
  const auto isVisible = [](const Pa_Transition& t) { return t.action != kTau; };
  const bool dependsOnSort = hasMoves(p) || std::ranges::any_of(transitionTable(p), isVisible);
  if (dependsOnSort && !translateActions(p, sortAt(sort))) return false;
  p.sort = sort;
  return true;
}

void encodeOnSort(const std::vector<std::string>& names, int sort) {
  // Encoding freezes a sort, so the actions behind all gates must have reached it before.
  for (const std::string& name : names) {
    if (const int process = Pa_FindProcess(name.c_str()); isProcess(process)) {
      Pa_ExpandGates(&processAt(process));
    }
  }
  for (const std::string& name : names) {
    const int process = Pa_FindProcess(name.c_str());
    if (sort != kNone && isProcess(process) && !moveToSort(processAt(process), sort)) return;
    Pa_EncodeProcess(name.c_str());
  }
  if (sort != kNone) Pa_EncodeSort(sortAt(sort).name);
}

}  // namespace

Bdd_Edge recoded(Bdd_Edge relation, const Pa_Sort& source, const Pa_Sort& target) {
  // Relates each new code, over the a variables, to the old one over the b variables, in the same direction.
  Bdd_Edge pairs = bdd_termFalse;
  for (const Pa_Action& action : actionTable(source)) {
    const int namesake = Pa_FindSortAction(&target, action.name);
    if (namesake != kNone) pairs |= target.table[namesake].p & relOp(action.p, "A2B");
  }
  pairs &= ~(Bdd_GetVariableEdge(target.a0) ^ Bdd_GetVariableEdge(target.b0));
  return relOp(pairs, relOp(relation, "A2B"), "#AND Ex xB");
}

}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

void Pa_EncodeMultiProcesses(const char* plist, const char* sort) {
  if (!plist) {
    std::printf("\n    ERROR: Pa_EncodeMultiProcesses got empty list!");
    return;
  }
  const int target = sort ? Pa_FindSort(sort) : kNone;
  if (sort && !isSort(target)) {
    std::puts("\nError: Pa_EncodeMultiProcesses got unknown sort - this is not supported, yet!");
    return;
  }
  guarded(__func__, [&] { encodeOnSort(namesIn(plist), target); });
}
