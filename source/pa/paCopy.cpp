// Renaming and copying processes.
#include <optional>

#include "paCodes.h"
#include "paIndex.h"
#include "paInt.h"

namespace zel::pa {
namespace {

// The name of a state when its process goes by another name. A gate to the process itself follows it.
std::string adaptedName(std::string_view state, std::string_view oldProcess, std::string_view newProcess,
                        std::string_view suffix) {
  if (state.empty()) return "";
  // When P becomes Q, a gate named P turns into Q, while a gate to another process R keeps its
  // name. Other states keep their own part and get the new suffix.
  if (isGate(state)) return std::string(state == oldProcess ? newProcess : state);
  return fullStateName(ownName(state), suffix);
}

// The names are copies, since the caller's may belong to the very records that change.
void renameProcess(int index, const std::string& oldName, const std::string& newName) {
  Pa_Process& p = processAt(index);
  if (oldName == newName) return;
  if (!p.tableS) {
    std::printf("\n    ERROR (Pa_RenameProcess): Missing state table!");
    return;
  }
  if (isPartiallyComposed(p)) {
    std::fputs("RENAMING PARTIALY COMPOSED PROCESSES IS NOT IMPLEMENTED, YET\n", stderr);
    return;
  }
  // Every refusal comes before this deletion, so a renaming that is turned down costs no other
  // process.
  Pa_DeleteProcess(findProcess(newName));
  setProcessName(index, newName);
  for (Pa_State& state : stateTable(p)) {
    replaceText(state.name, adaptedName(state.name, oldName, newName, newName));
  }
  tablesChanged(p);
  // The flag is cleared before encoding so that the process is encoded afresh under its new name.
  // One that was not encoded before stays that way.
  if (std::exchange(p.encoded, 0)) Pa_EncodeProcess(newName.c_str());
}

// Whether it is known to have no move. Without a manager false cannot be told from null.
bool isEmpty(const Pa_Process& p) { return p.numTransitions == 0 && !isNull(p.d) && isFalse(p.d); }

// Fills a new process from another. Each step that can fail prints its reason and gives false.
class Copier {
 public:
  Copier(const Pa_Process& source, Pa_Process& copy, int sort)
      : source_(source), copy_(copy), sort_(sortAt(sort)) {
    copy.sort = sort;
  }

  bool run(const std::vector<std::string>& oldActions, const std::vector<std::string>& newActions) {
    // The states come first and in the order of the source, since the rows are copied with their
    // state indices unchanged. The renaming comes last because it works on the copied rows.
    copyStates();
    if (!(source_.numTransitions == 0 ? copyAlphabet() : copyTransitions())) return false;
    if (oldActions.size() != newActions.size()) {
      std::printf("\n    ERROR: Different number of old and new action names!");
      return false;
    }
    if (!oldActions.empty()) return prepareRenaming() && renameActions(oldActions, newActions);
    // A process with rows has its moves copied already. A partially composed one has them only in
    // its relation, which must be carried over separately.
    if (isPartiallyComposed(source_)) copyRelation();
    return true;
  }

 private:
  const Pa_Sort& sourceSort() const { return sortAt(source_.sort); }

  void copyStates() {
    if (source_.compname) copy_.compname = copyText(source_.compname);
    copy_.initial = source_.initial;
    copy_.trace = source_.trace;
    copy_.weak = source_.weak;
    copy_.strong = source_.strong;
    for (const Pa_State& state : stateTable(source_)) {
      // Two names are passed on purpose: a gate to the source itself gets the full name of the
      // copy, while ordinary states get the name without its instance part as their suffix.
      const std::string name = adaptedName(state.name, source_.name, copy_.name, withoutInstance(copy_.name));
      const int index = Pa_AddStateProcess(&copy_, name.c_str());
      copy_.tableS[index].bddComp = state.bddComp;
      copy_.tableS[index].final = state.final;
    }
  }

  int adopt(int action) {
    // Actions are matched by name, since the same action may have different indices in the two
    // sorts. kNone results both from an index outside the old sort and from a name that the new
    // sort cannot take, and either one ends the copying.
    return hasAction(sourceSort(), action) ? Pa_FOASortAction(&sort_, sourceSort().table[action].name)
                                           : kNone;
  }

  // Without a table any action may be in use.
  bool copyAlphabet() {
    for (int action = 0; action < sourceSort().numActions; ++action) {
      if (adopt(action) != kNone) continue;
      std::printf("\n    ERROR (copy %s -> %s): Cannot add actions to the encoded sort %s", source_.name,
                  copy_.name, sort_.name);
      return false;
    }
    return true;
  }

  bool copyTransitions() {
    // The row is taken by value, so translating its action leaves the source process untouched.
    for (Pa_Transition t : transitionTable(source_)) {
      t.action = adopt(t.action);
      if (t.action == kNone) {
        std::printf("\n    ERROR (copy %s -> %s): Cannot add action to sort %s (encoded sort?!)",
                    source_.name, copy_.name, sort_.name);
        return false;
      }
      appendEntry(copy_.tableT, copy_.numTransitions, t);
    }
    return true;
  }

  // A renaming must also reach the moves behind the gates.
  bool prepareRenaming() {
    // Renaming rewrites rows of the table. Moves that exist only as a relation have no rows to
    // rewrite, so such a process is refused unless it is known to have no moves at all.
    if (source_.numTransitions == 0 && !isEmpty(source_)) {
      std::printf("\n    ERROR: Changing action names in partially composed process is not supported!");
      return false;
    }
    // The rows copied from an unencoded source may still lead to gates. They are expanded before
    // any pair is applied, or actions that arrive later would keep their old names.
    if (!source_.encoded && Pa_ExpandGates(&copy_) != 0) {
      std::printf("\n    ERROR (Pa_CopyProcess): Process %s cannot be expanded!", copy_.name);
      return false;
    }
    return true;
  }

  std::optional<int> renamedAction(const char* step, const std::string& name) {
    const int action = Pa_FOASortAction(&sort_, name.c_str());
    if (action != kNone) return action;
    std::printf("\n    ERROR (%s): Cannot change/add action %s (encoded sort?!)", step, name.c_str());
    return std::nullopt;
  }

  // Each pair acts on the result of those before it.
  bool renameActions(const std::vector<std::string>& oldActions, const std::vector<std::string>& newActions) {
    // With the pairs a -> b and b -> c, a row with a first gets b and then c. For the same reason
    // a -> b followed by b -> a does not swap the two: both end as a.
    for (std::size_t pair = 0; pair < oldActions.size(); ++pair) {
      if (isTauName(oldActions[pair].c_str())) {
        std::printf("\n    WARNING: Action %s cannot be renamed", oldActions[pair].c_str());
      }
      const std::optional<int> from = renamedAction("rename1", oldActions[pair]);
      // The new name is looked up only if the old one was found or added. For a pair whose old
      // name is TAU both lookups still take place, but no row is changed.
      const std::optional<int> to = from ? renamedAction("rename2", newActions[pair]) : std::nullopt;
      if (!to) return false;
      if (*from != kTau) renameAction(*from, *to);
    }
    return true;
  }

  void renameAction(int from, int to) {
    for (Pa_Transition& t : transitionTable(copy_)) {
      if (t.action != from) continue;
      t.action = to;
      // TAU has no direction, so an output that is renamed to TAU must lose its old one; otherwise
      // equal silent moves would differ in their rows.
      if (to == kTau) t.type = kInput;
    }
  }

  // The states keep their indices and the actions their codes, so only the state variables differ.
  void copyRelation() {
    // The relation is written in the action codes of the source's sort, so the copy has to use
    // that sort, even if another was asked for.
    copy_.sort = source_.sort;
    PaEncodeProcessStates(copy_);
    // The substitution is passed through the values of the variables. Clearing them first removes
    // leftovers that would also be replaced, and clearing them afterwards keeps this mapping out
    // of later replacements.
    Bdd_ResetVariablesValue();
    for (const char group : {'r', 's'}) {
      const Bits from = stateBits(source_, group);
      const Bits to = stateBits(copy_, group);
      // Both lists start with the lowest bit, so equal positions have equal weight and each state
      // keeps its code.
      for (std::size_t bit = 0; bit < std::min(from.size(), to.size()); ++bit) {
        Bdd_SetVariableValue(from[bit], Bdd_GetVariableEdge(to[bit]));
      }
    }
    setRelation(copy_, Bdd_Replace(source_.d, formatted("%s_%s", source_.name, copy_.name).c_str()));
    Bdd_ResetVariablesValue();
  }

  const Pa_Process& source_;
  Pa_Process& copy_;
  Pa_Sort& sort_;
};

// The sort of the copy, or kNone after a message.
int sortForCopy(const Pa_Process& source, const char* copysort) {
  if (source.encoded && !source.tableS) {
    std::printf("\n    ERROR (Pa_CopyProcess): Missing state table!");
    return kNone;
  }
  // Without copysort the copy shares the sort of the source. Everything here is tested before
  // Pa_CopyProcess adds a record, so a bad sort leaves no new process.
  const int sort = copysort ? Pa_FindSort(copysort) : source.sort;
  if (copysort && !isSort(sort)) {
    std::printf("\n    ERROR (Pa_CopyProcess): Sort %s does not exists!", copysort);
    return kNone;
  }
  if (!isSort(source.sort)) {
    std::printf("\n    ERROR (Pa_CopyProcess): Sort for process %s is not valid!", source.name);
    return kNone;
  }
  return sort;
}

}  // namespace
}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

void Pa_RenameProcess(const char* oldName, const char* newName) {
  const int process = Pa_FindProcess(oldName);
  if (process == kNone || refuseNull("Pa_FindProcess", newName)) return;
  guarded(__func__, [&] { renameProcess(process, oldName, newName); });
}

int Pa_CopyProcess(const char* name, const char* copy, const char* copysort, const char* oldActions,
                   const char* newActions) {
  const int source = Pa_FindProcess(name);
  if (source == kNone) return kNone;
  if (isEmpty(processAt(source))) std::printf("(empty process)");
  const int sort = sortForCopy(processAt(source), copysort);
  const int index = sort == kNone ? kNone : Pa_AddNewProcess(copy);
  if (index == kNone) return kNone;
  return guarded(__func__, [&] {
    // Both processes are looked up by index only now, after the new record has been appended, so
    // no reference is held across that addition.
    if (Copier(processAt(source), processAt(index), sort).run(namesIn(oldActions), namesIn(newActions))) {
      return index;
    }
    dropTransitions(processAt(index));
    return kNone;
  });
}
