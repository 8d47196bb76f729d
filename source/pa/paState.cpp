// The states, gates and transitions of a process.
#include "paIndex.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// Does not look for a state of the same name; callers that want one state per name search first.
int appendState(Pa_Process& p, std::string_view name) {
  // An index must not outlive a table that was emptied in place.
  if (p.numStates == 0) tablesChanged(p);
  Pa_State state{};
  state.name = copyText(name);
  return appendEntry(p.tableS, p.numStates, state);
}

// A null process is left for Pa_AddStateProcess to refuse.
std::string stateNameIn(const Pa_Process* p, std::string_view own) {
  return fullStateName(own, withoutInstance(p ? p->name : ""));
}

// Gives kNone, so a caller can report and leave in one statement.
int refuse(const char* line) {
  std::puts(line);
  return kNone;
}

// True means refused: the pointer to the word converts to bool. A false function, for instance, is
// reported as bdd_termFalse.
bool refuseConstant(const char* operation, Bdd_Edge f) {
  const char* constant = isNull(f) ? "Null" : isFalse(f) ? "False" : isTrue(f) ? "True" : nullptr;
  if (constant) std::fprintf(stderr, "\nError: %s got bdd_term%s!\n", operation, constant);
  return constant;
}

}  // namespace

void release(Pa_State& state) {
  releaseText(state.name);
  releaseText(state.ccs);
}

}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

Zel_Boolean Pa_IsGate(const char* name) { return !refuseNull(__func__, name) && isGate(name); }

int Pa_FindStateProcess(const Pa_Process* proc, const char* name) {
  if (refuseNull(__func__, name) || !proc) return kNone;
  return guarded(__func__, [&] { return findState(*proc, name); });
}

// Adds without searching, and refuses an encoded process even when it has no states.
int Pa_AddStateProcess(Pa_Process* proc, const char* name) {
  if (refuseNull(__func__, proc, "proc") || refuseNull(__func__, name, "name")) return kNone;
  if (proc->encoded) return refuse("\nError: Pa_AddStateProcess got encoded process!");
  return guarded(__func__, [&] { return appendState(*proc, name); });
}

int Pa_FOAStateProcess(Pa_Process* proc, const char* name) {
  if (refuseNull(__func__, proc, "proc") || refuseNull(__func__, name, "name")) return kNone;
  return guarded(__func__, [&] {
    // A name that isGate accepts is completed with the name of the process; any other name is
    // taken as it stands.
    const std::string fullName = isGate(name) ? stateNameIn(proc, name) : name;
    // Found states are returned before the test for encoding, so an encoded process can still be
    // asked for its states.
    if (const int existing = findState(*proc, fullName); existing != kNone) return existing;
    if (proc->encoded) return refuse("\nError: Pa_FOAStateProcess cannot add states to an encoded process!");
    return appendState(*proc, fullName);
  });
}

// Stores the name bare, where Pa_FOAStateProcess would complete it.
int Pa_FOAGateProcess(Pa_Process* proc, const char* name) {
  if (refuseNull(__func__, proc, "proc") || refuseNull(__func__, name)) return kNone;
  // The name must equal its own part, that is, have nothing for ownName to strip.
  if (ownName(name) != name) return refuse("\nError: The name of GATE must not contain '<>'!");
  return guarded(__func__, [&] {
    if (const int existing = findState(*proc, name); existing != kNone) return existing;
    // An encoded process whose state table is empty may still take a state, but only the first,
    // since numStates is 1 after that.
    if (proc->encoded && proc->numStates > 0) {
      return refuse("\nError: You cannot add gates to an encoded process!");
    }
    return appendState(*proc, name);
  });
}

int Pa_AddAdaptedStateProcess(Pa_Process* proc, const char* name) {
  if (refuseNull(__func__, name)) return kNone;
  return guarded(__func__, [&] {
    std::string own(ownName(name));
    // Adds one apostrophe in each round: if s and s' are taken, the third try is s''. With a null
    // process the search gives kNone at once, and Pa_AddStateProcess then refuses.
    while (Pa_FindStateProcess(proc, stateNameIn(proc, own).c_str()) != kNone) {
      std::fputs("Pa_AddAdaptedStateProcess: name realloc\n", stderr);
      own += '\'';
    }
    return Pa_AddStateProcess(proc, stateNameIn(proc, own).c_str());
  });
}

int Pa_AddNextStateProcess(Pa_Process* proc, const char* prefix) {
  if (refuseNull(__func__, prefix)) return kNone;
  return guarded(__func__, [&] {
    // Prefix S in a process with 4 slots gives S5. Deleted states count too, since they keep their
    // slots. For a null process the 0 is only a filler, as the call below refuses it.
    const std::string own = prefix + std::to_string(proc ? proc->numStates + 1 : 0);
    return Pa_AddStateProcess(proc, stateNameIn(proc, own).c_str());
  });
}

// Finds a state by its code instead of its name. Constant functions are refused before the search.
int Pa_FindComposedStateProcess(const Pa_Process* proc, Bdd_Edge F) {
  if (refuseConstant(__func__, F) || !proc) return kNone;
  return guarded(__func__, [&] { return findComposedState(*proc, F); });
}

int Pa_AddComposedStateProcess(Pa_Process* proc, Bdd_Edge F, const char* prefix) {
  if (refuseConstant(__func__, F)) return kNone;
  if (!prefix) {
    std::fputs("\nError: Pa_AddComposedStateProcess got prefix == NULL!\n", stderr);
    return kNone;
  }
  holdTables();
  const int state = Pa_AddNextStateProcess(proc, prefix);
  // The state is created without this code, so it is set here for Pa_FindComposedStateProcess to
  // compare later.
  if (state != kNone) proc->tableS[state].bddComp = F;
  return state;
}

// Counts neither deleted states, whose names are empty, nor gates. A table with one ordinary
// state, one gate and one deleted state gives 1, although numStates is 3.
int Pa_NumberStateProcess(const Pa_Process* proc) {
  const auto isOrdinary = [](const Pa_State& state) { return *state.name && !isGate(state.name); };
  return proc ? static_cast<int>(std::ranges::count_if(stateTable(*proc), isOrdinary)) : 0;
}

// Keeps the slot, because transitions refer to states by position. Transitions that use this state
// are left alone, so the caller has to deal with them.
void Pa_DeleteStateProcess(Pa_Process* proc, int num) {
  if (!proc || !hasState(*proc, num)) return;
  release(proc->tableS[num]);
  proc->tableS[num] = {};
  // Clearing the record left the name null. Pa_NumberStateProcess reads the first character of
  // each name, so the slot needs an empty text.
  guarded(__func__, [&] { setStateName(*proc, num, ""); });
}

int Pa_FOATransition(Pa_Process* proc, int state1, int action, int type, int state2) {
  if (!proc) return kNone;
  return guarded(__func__, [&] {
    const Pa_Transition transition{state1, action, type, state2};
    // A transition that exists is returned and not stored twice, even in an encoded process.
    if (const int existing = findTransition(*proc, transition); existing != kNone) return existing;
    // An encoded process with an empty table gets past this test for one transition; the second is
    // refused.
    if (proc->encoded && proc->numTransitions > 0) {
      return refuse("\nError: You cannot add transitions to an encoded process!");
    }
    return appendEntry(proc->tableT, proc->numTransitions, transition);
  });
}
