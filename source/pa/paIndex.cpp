/*
 * Finds rows of the sort, process, state and transition tables by key and returns the lowest match
 * or kNone. Short tables are scanned; for longer ones search asks a hash index that first catches
 * up with the rows appended since its last use. The indexes are global and kept beside the tables,
 * matched to each sort or process by its row. A row changed in place must be announced through a
 * setter here or tablesChanged, because an index notices by itself only that its table has moved,
 * grown or shrunk.
 */
#include "paIndex.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "text.h"

namespace zel::pa {
namespace {

// A shorter table is scanned: that is as fast, and right whatever was written into it.
constexpr std::size_t kIndexedLength = 128;

// The key is hashed as raw bytes, so it must have no padding; equal keys could otherwise hash
// differently.
struct TransitionKey {
  int source, action, type, dest;

  bool operator==(const TransitionKey&) const = default;
};

TransitionKey transitionKey(const Pa_Transition& t) { return {t.source, t.action, t.type, t.dest}; }
constexpr auto nameKey = [](const auto& record) { return view(record.name); };
Bdd_Edge composedKey(const Pa_State& state) { return state.bddComp; }

std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
std::size_t hashOf(Bdd_Edge edge) { return std::hash<Bdd_Edge>{}(edge); }
std::size_t hashOf(const TransitionKey& key) {
  return hashOf({reinterpret_cast<const char*>(&key), sizeof key});
}

// Lists the rows that may hold a key. Each is compared before it is believed, so an outdated entry does no
// harm.
class RowIndex {
 public:
  template <class Row, class Key, class KeyOf>
  int find(std::span<Row> rows, const Key& key, KeyOf keyOf) {
    if (rows.data() != table_ || rows.size() < indexed_) clear();
    table_ = rows.data();
    // A table that has just moved doubles before it moves again.
    if (indexed_ == 0) rows_.reserve(2 * rows.size());
    // With 200 rows indexed and 203 present, only the last 3 are hashed.
    for (; indexed_ < rows.size(); ++indexed_) rows_.emplace(hashOf(keyOf(rows[indexed_])), indexed_);
    int first = kNone;
    const auto [begin, end] = rows_.equal_range(hashOf(key));
    for (auto candidate = begin; candidate != end; ++candidate) {
      const int row = candidate->second;
      // Candidates come in no fixed order, so the lowest row is sought, the same answer that a
      // scan gives.
      if ((first == kNone || row < first) && keyOf(rows[row]) == key) first = row;
    }
    return first;
  }

  template <class Key>
  void rewritten(int row, const Key& key) {
    // A row not yet indexed is left to the next find, which will hash its new content. For an
    // indexed row the entry of the old key stays and fails the comparison there.
    if (static_cast<std::size_t>(row) < indexed_) rows_.emplace(hashOf(key), row);
  }

  void clear() {
    if (indexed_ > 0) *this = {};
  }

 private:
  const void* table_ = nullptr;
  std::size_t indexed_ = 0;
  std::unordered_multimap<std::size_t, int> rows_;
};

struct ProcessIndexes {
  RowIndex states;
  RowIndex composedStates;
  RowIndex transitions;
};

struct Indexes {
  RowIndex processNames;
  std::vector<RowIndex> ofSorts;
  std::vector<ProcessIndexes> ofProcesses;
} indexes;

// Null for a record that the host keeps outside the table.
template <class Entry, class Record>
Entry* entryOf(std::vector<Entry>& perRecord, std::span<Record> table, const Record& record) {
  // In unsigned arithmetic a record before the table wraps round to a huge offset, so one
  // comparison catches both sides.
  const std::uintptr_t offset =
      reinterpret_cast<std::uintptr_t>(&record) - reinterpret_cast<std::uintptr_t>(table.data());
  if (offset >= table.size_bytes()) return nullptr;
  // Resizing can move the entries, so a returned pointer is good only until the next call for the
  // same vector.
  if (perRecord.size() < table.size()) perRecord.resize(table.size());
  return &perRecord[offset / sizeof(Record)];
}

ProcessIndexes* indexesOf(const Pa_Process& p) {
  return entryOf(indexes.ofProcesses, entries(pa_processTable, pa_processes), p);
}

RowIndex* indexOf(const Pa_Process& p, RowIndex ProcessIndexes::*which) {
  ProcessIndexes* all = indexesOf(p);
  return all ? &(all->*which) : nullptr;
}

template <class Row, class Key, class KeyOf>
int search(RowIndex* index, std::span<Row> rows, const Key& key, KeyOf keyOf) {
  if (index && rows.size() >= kIndexedLength) return index->find(rows, key, keyOf);
  // Without this, a table searched at 200 rows, then at 100, then refilled in place to 200 would
  // still count as fully indexed, and its new rows would be missed.
  if (index) index->clear();
  const auto found = std::ranges::find_if(rows, [&](const Row& row) { return keyOf(row) == key; });
  return found == rows.end() ? kNone : static_cast<int>(found - rows.begin());
}

}  // namespace

int findAction(const Pa_Sort& sort, std::string_view name) {
  return search(entryOf(indexes.ofSorts, entries(pa_sortTable, pa_sorts), sort), actionTable(sort), name,
                nameKey);
}

int findProcess(std::string_view name) {
  return search(&indexes.processNames, entries(pa_processTable, pa_processes), name, nameKey);
}

int findState(const Pa_Process& p, std::string_view name) {
  return search(indexOf(p, &ProcessIndexes::states), stateTable(p), name, nameKey);
}

// No setter here covers bddComp, so a change to it in an existing row calls for tablesChanged.
int findComposedState(const Pa_Process& p, Bdd_Edge composed) {
  return search(indexOf(p, &ProcessIndexes::composedStates), stateTable(p), composed, composedKey);
}

int findTransition(const Pa_Process& p, Pa_Transition transition) {
  return search(indexOf(p, &ProcessIndexes::transitions), transitionTable(p), transitionKey(transition),
                transitionKey);
}

void setProcessName(int process, std::string_view name) {
  indexes.processNames.rewritten(process, name);
  replaceText(processAt(process).name, name);
}

void setStateName(Pa_Process& p, int state, std::string_view name) {
  if (ProcessIndexes* all = indexesOf(p)) all->states.rewritten(state, name);
  replaceText(p.tableS[state].name, name);
}

void rewriteTransition(Pa_Process& p, int index, Pa_Transition transition) {
  if (ProcessIndexes* all = indexesOf(p)) all->transitions.rewritten(index, transitionKey(transition));
  p.tableT[index] = transition;
}

void tablesChanged(const Pa_Process& p) {
  // Drops all three indexes of the process. renumberStates needs this because it writes
  // transitions in place, leaving the address and length of their table unchanged.
  if (ProcessIndexes* all = indexesOf(p)) *all = {};
}

void forgetIndexes() { indexes = {}; }

}  // namespace zel::pa
