// Renaming, hiding and forbidding one action of a process, in place.
#include <zel/riveve.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bddRelation.h"
#include "paFormulae.h"
#include "paModel.h"
#include "text.h"

namespace zel::riveve {
namespace {

using namespace pa;

// The words in which an operation refuses.
struct Change {
  const char* doing;
  // Completes the message with which findAction turns TAU away.
  const char* verb;  // null when it accepts TAU
  // Chooses which of two messages reports an unknown action: the one with its name or the one
  // without.
  bool namesMissingAction;
};

constexpr Change kRenaming{"Renaming", "rename", true};
constexpr Change kHiding{"Hiding", "hide", false};
constexpr Change kForbidding{"Forbiding", nullptr, false};

// Positions in the process table and in the table of the sort. The action is valid for the sort
// that the process had when findAction returned.
struct Subject {
  int process;
  int action;
};

// Null when the process has no sort. The lookups of actions answer kNone to that, so callers need
// no test of their own.
Pa_Sort* sortOf(const Pa_Process& p) { return isSort(p.sort) ? &sortAt(p.sort) : nullptr; }

// Otherwise the action would live on in the processes that the gates stand for.
bool expandGates(Pa_Process& p) {
  if (Pa_ExpandGates(&p) == 0) return true;
  std::printf("\nERROR: Process %s cannot be expanded!\n", p.name);
  return false;
}

bool anySortHas(const char* action) {
  return std::ranges::any_of(entries(pa_sortTable, pa_sorts),
                             [&](Pa_Sort& sort) { return Pa_FindSortAction(&sort, action) != kNone; });
}

// Searches the sort of the process first and expands gates only if that fails. Expansion changes
// the process in place, so it is tried only when some sort knows the name.
int findAction(const Change& change, Pa_Process& p, const char* name) {
  int action = Pa_FindSortAction(sortOf(p), name);
  // A gate to a process of another sort brings that sort's actions along.
  if (action == kNone && name && anySortHas(name)) {
    if (!expandGates(p)) return kNone;
    // Searched afresh through sortOf, since the first answer was for the process before its
    // expansion.
    action = Pa_FindSortAction(sortOf(p), name);
  }
  if (action == kNone) {
    if (change.namesMissingAction) {
      std::printf("Action %s does not exists in the sort.\n", name ? name : "");
    } else {
      std::puts("Action does not exists.");
    }
  } else if (action == kTau && change.verb) {
    std::printf("Cannot %s action TAU.\n", change.verb);
    return kNone;
  }
  return action;
}

// Gives nothing once a message has told why. A process without transitions only draws a warning
// and goes on.
std::optional<Subject> findSubject(const Change& change, const char* processName, const char* actionName) {
  const int process = Pa_FindProcess(processName);
  if (process == kNone) {
    std::puts("Process does not exists.");
    return std::nullopt;
  }
  Pa_Process& p = processAt(process);
  if (p.numTransitions == 0) std::printf("\nWARNING: Empty process. ");
  if (isPartiallyComposed(p)) {
    std::printf("\nERROR: %s actions in partially composed processes is not allowed!\n", change.doing);
    return std::nullopt;
  }
  const int action = findAction(change, p, actionName);
  if (action == kNone) return std::nullopt;
  return Subject{process, action};
}

void relabelTable(Pa_Process& p, int from, int to) {
  for (Pa_Transition& move : transitionTable(p)) {
    if (move.action != from) continue;
    move.action = to;
    // TAU has no direction here: hidden a! and a? both end up as TAU of type kInput.
    if (to == kTau) move.type = kInput;
  }
  // The moves were edited in place, so an index built from their old actions no longer matches.
  tablesChanged(p);
}

void relabelRelation(Pa_Process& p, int from, int to) {
  // A process without moves may lie on a sort that has no codes yet.
  if (isFalse(p.d)) return;
  const Pa_Sort& sort = sortAt(p.sort);
  // Starts with the moves on other actions; the loop puts the relabelled ones back.
  Bdd_Edge relation = p.d & ~sort.table[from].p;
  for (const int type : {kInput, kOutput}) {
    // Takes the steps on one direction of the old action and joins them to the same direction of
    // the new one, so a! becomes b! and a? becomes b?. It reads p.d and not the growing relation,
    // so moves added in the first round are not relabelled in the second. Renaming an action to
    // itself therefore gives its moves back.
    relation |= stepsOn(p.d, directedAction(sort, from, type)) & directedAction(sort, to, type);
  }
  p.d = relation;
  // Keeps the stored formula in step with the changed relation.
  Bdd_SaveFormula(kRelationFormula, p.name, p.d);
}

// An encoded sort takes no new action, so a renamed copy on another sort takes the place of the process.
void renameOnNewSort(int process, const char* from, const char* to) {
  // Copies the text, because the calls below add a process and delete the original, and its name
  // goes with it.
  const std::string name = processAt(process).name;
  const std::string copyName = name + "_CR";
  if (Pa_FindProcess(copyName.c_str()) != kNone) {
    std::printf("\nERROR: Cannot rename action %s, because process %s exists!\n", from, copyName.c_str());
    return;
  }
  // Process P on sort S is copied to P_CR on S_CR. If S_CR exists already, Pa_AddNewSort reports
  // it and that sort is used.
  const std::string sortName = std::string(sortAt(processAt(process).sort).name) + "_CR";
  Pa_AddNewSort(sortName.c_str());
  if (Pa_CopyProcess(name.c_str(), copyName.c_str(), sortName.c_str(), from, to) == kNone) {
    // Clears away a copy that was begun. If there is none, the search gives kNone, which
    // Pa_DeleteProcess ignores.
    Pa_DeleteProcess(Pa_FindProcess(copyName.c_str()));
    std::printf("\nERROR: Cannot rename action %s in process %s!\n", from, name.c_str());
    return;
  }
  // This deletes the original.
  Pa_RenameProcess(copyName.c_str(), name.c_str());
}

void rename(const char* processName, const char* from, const char* to) {
  const std::optional<Subject> subject = findSubject(kRenaming, processName, from);
  if (!subject) return;
  Pa_Process& p = processAt(subject->process);
  int action = Pa_FindSortAction(sortOf(p), to);
  // The lookup above has already refused a null name, so nothing more is said.
  if (!to) return;
  // Has to come before Pa_FOASortAction, which would only refuse a new action on an encoded sort.
  if (action == kNone && p.encoded) return renameOnNewSort(subject->process, from, to);
  if (action == kNone) action = Pa_FOASortAction(sortOf(p), to);
  if (action == kNone || !expandGates(p)) return;
  relabelTable(p, subject->action, action);
  // An encoded process has its moves twice, in the table and in the relation, and both must
  // change.
  if (p.encoded) relabelRelation(p, subject->action, action);
}

void hide(Pa_Process& p, int action) { relabelTable(p, action, kTau); }

// Rebuilds the transition table without the action, then deletes the states that neither the
// initial position nor a remaining move uses. With initial state 0 and moves 0 a 1 and 1 b 2,
// forbidding b deletes state 2. Forbidding a deletes nothing, since 1 and 2 still have a move:
// being used does not mean being reachable.
void forbid(Pa_Process& p, int action) {
  releaseText(p.compname);
  p.numVar = 0;
  // These were derived from the old moves and must not outlive them.
  p.d = p.stab = p.stablist = bdd_termNull;

  // A copy, because the table is released before the remaining moves are added again.
  const std::vector<Pa_Transition> moves(transitionTable(p).begin(), transitionTable(p).end());
  releaseTable(p.tableT);
  p.numTransitions = 0;
  tablesChanged(p);

  std::vector<bool> used(p.numStates);
  const auto use = [&](int state) {
    if (hasState(p, state)) used[state] = true;
  };
  use(p.initial);
  for (const Pa_Transition& move : moves) {
    if (move.action == action) continue;
    // Relies on changeTables having cleared the encoded flag; otherwise the second move would be
    // refused.
    Pa_FOATransition(&p, move.source, move.action, move.type, move.dest);
    use(move.source);
    use(move.dest);
  }
  for (int state = 0; state < p.numStates; ++state) {
    // Deletion keeps the slot, so numStates and the positions in the moves stay right during the
    // loop.
    if (!used[state]) Pa_DeleteStateProcess(&p, state);
    releaseText(p.tableS[state].ccs);
  }
}

// Edits the tables, and encodes the process afresh if it was encoded.
void changeTables(const Change& change, const char* processName, const char* actionName,
                  void (*edit)(Pa_Process&, int action)) {
  const std::optional<Subject> subject = findSubject(change, processName, actionName);
  if (!subject) return;
  Pa_Process& p = processAt(subject->process);
  if (!expandGates(p)) return;
  // Cleared before the edit, because an encoded process refuses new transitions. The old value
  // decides whether to encode again.
  const bool wasEncoded = std::exchange(p.encoded, 0);
  edit(p, subject->action);
  if (wasEncoded) Pa_EncodeProcess(p.name);
}

}  // namespace
}  // namespace zel::riveve

using namespace zel;

void Riveve_ChangeRename(const char* process, const char* name1, const char* name2) {
  guarded(__func__, [&] { riveve::rename(process, name1, name2); });
}

void Riveve_ChangeHide(const char* process, const char* name1) {
  guarded(__func__, [&] { riveve::changeTables(riveve::kHiding, process, name1, riveve::hide); });
}

void Riveve_ChangeForbid(const char* process, const char* name1) {
  guarded(__func__, [&] { riveve::changeTables(riveve::kForbidding, process, name1, riveve::forbid); });
}
