// What the sources of this package share among themselves.
#pragma once

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "fatal.h"
#include "paFormulae.h"
#include "paModel.h"
#include "text.h"

namespace zel::pa {

inline constexpr const char* kDeletedName = "__DELETED__";

// Makes the edges in the tables roots of the present manager, if there is one.
void holdTables();

// The tables can be used without a manager; there is no formula to delete then.
inline void deleteFormula(const char* prefix, const char* name) {
  if (bdd_status) Bdd_DeleteFormula(prefix, name);
}

// Under the name when `named`, else until the next purge.
inline void saveCode(bool named, const char* prefix, const std::string& name, Bdd_Edge code) {
  if (named) {
    Bdd_SaveFormula(prefix, name.c_str(), code);
  } else if (!isNull(code)) {
    Bdd_SaveTmpFormula(code, 0);
  }
}

// Says whether the argument is null, and reports it if so.
inline bool refuseNull(const char* operation, const void* argument, const char* what = "string") {
  if (!argument) std::printf("\nError: %s got null %s!\n", operation, what);
  return !argument;
}

inline void reportNameTaken() { std::printf("(ignored and using the existing instance)... "); }

// The index of the first record of that name, or kNone.
template <class Record>
int findByName(std::span<Record> table, std::string_view name) {
  const auto found = std::ranges::find(table, name, [](const Record& record) { return view(record.name); });
  return found == table.end() ? kNone : static_cast<int>(found - table.begin());
}

// Moves the last record into the slot, whose contents have been released.
template <class Record>
void removeRecord(Record*& table, int& count, int slot) {
  table[slot] = table[--count];
  if (count == 0) releaseTable(table);
}

template <class Record>
void removeDeletedRecords(Record*& table, int& count) {
  for (int slot = 0; slot < count;) {
    if (table[slot].deleted) {
      releaseText(table[slot].name);
      removeRecord(table, count, slot);
    } else {
      ++slot;
    }
  }
}

// Each frees what the record owns, its name included.
void release(Pa_Sort& sort);
void release(Pa_State& state);
void release(Pa_Process& process);
void release(Pa_Composition& composition);

void dropTransitions(Pa_Process& process);

// Takes back the last process added, as though it had never been.
void removeNewestProcess();

// Compaction may have left a composition with the index of a process that is no longer there.
inline bool hasComponents(const Pa_Composition& c) {
  return std::ranges::all_of(componentTable(c), [](int index) { return index >= 0 && index < pa_processes; });
}

inline int stateBitCount(const Pa_Composition& c) {
  int bits = 0;
  for (const int component : componentTable(c)) {
    bits += isProcess(component) ? processAt(component).numVar : 0;
  }
  return bits;
}

inline std::string_view cutAt(std::string_view name, std::string_view marks) {
  return name.substr(0, name.find_first_of(marks));
}

inline bool isGate(std::string_view name) { return !name.empty() && name.find('<') == name.npos; }
inline std::string_view ownName(std::string_view state) { return cutAt(state, "<"); }

// All instances of a process, "P#1" and "P#2", name their states as P does.
inline std::string_view withoutInstance(std::string_view process) { return cutAt(process, "#"); }

inline std::string fullStateName(std::string_view own, std::string_view process) {
  return std::string(own).append("<").append(process).append(">");
}

// Empty for an index that names no state.
inline const char* stateName(const Pa_Process& p, int state) {
  return hasState(p, state) ? p.tableS[state].name : "";
}

inline bool isTauName(const char* name) { return strcasecmp(name, "TAU") == 0; }

// Only the blank separates the names in a list of actions or processes.
inline std::vector<std::string> namesIn(const char* list) { return splitWords(list, " "); }

// Gives the process its state variables and codes, its state set, stab and stablist, and saves their
// formulae.
void PaEncodeProcessStates(Pa_Process& p);

// Completes the encoding of a process whose states have their codes.
void setRelation(Pa_Process& p, Bdd_Edge relation);

}  // namespace zel::pa
