// From a process to a composition and back.
#include <map>

#include "bddRelation.h"
#include "paCodes.h"
#include "paComponents.h"
#include "paInt.h"
#include "paPaths.h"

namespace zel::pa {
namespace {

using Tuple = std::vector<unsigned>;

// Completes the tuple in every way that the path allows. Codes that name nothing are left out.
template <class Visit>
void forEachTuple(const Paths& paths, unsigned path, Tuple& tuple, const Visit& visit) {
  // The length of the tuple tells which column comes next, so the recursion needs no separate
  // counter. With ranges 0..1 and 2..2 the visits get (0, 2) and (1, 2).
  const std::size_t index = tuple.size();
  if (index == paths.columns().size()) return visit(std::span<const unsigned>(tuple));
  const Column& column = paths.columns()[index];
  const Range range = paths.range(path, index);
  if (!column.admits(range)) return;
  range.forEachCode([&](unsigned code) {
    if (!column.names(code)) return;
    // One tuple serves the whole recursion, so each code must be taken off again before the next
    // is tried. The span given to visit looks into this storage, and a visitor that keeps the
    // numbers has to copy them.
    tuple.push_back(code);
    forEachTuple(paths, path, tuple, visit);
    tuple.pop_back();
  });
}

template <class Visit>
void forEachTuple(const Paths& paths, const Visit& visit) {
  Tuple tuple;
  for (unsigned path = 0; path < paths.size(); ++path) forEachTuple(paths, path, tuple, visit);
}

std::vector<Bits> componentBits(const Pa_Composition& c, char group) {
  std::vector<Bits> columns;
  for (const int component : componentTable(c)) columns.push_back(stateBits(processAt(component), group));
  return columns;
}

// Fills a new process, which has one state for each tuple of component states.
class Conversion {
 public:
  Conversion(const Pa_Composition& c, Pa_Process& p)
      : composition_(c), process_(p), space_(componentBits(c, 'r')) {
    p.compname = copyText(c.name);
    p.sort = c.sort;
  }

  // States are numbered in the order in which the moves first mention them. The initial state is
  // added after the moves and gets a new number only if no move has touched it. It must be found
  // before the process is encoded.
  bool withTable() {
    if (canDecode(composition_.transitionBDD)) addTransitions();
    // An initial state without moves is still a state, as in the other form.
    if (canDecode(composition_.stateBDD) && !isNull(composition_.initialBDD)) {
      addStates(composition_.initialBDD & composition_.stateBDD);
    }
    if (!findInitial()) return false;
    Pa_EncodeProcess(process_.name);
    return true;
  }

  bool withRelationOnly() {
    if (canDecode(composition_.stateBDD)) addStates(composition_.stateBDD);
    if (!findInitial()) return false;
    // The states must all be in states_ and have their variables before translatedRelation runs,
    // because it pairs each tuple with the code of its state in those variables.
    PaEncodeProcessStates(process_);
    setRelation(process_, translatedRelation());
    return true;
  }

 private:
  bool canDecode(Bdd_Edge f) const { return !isNull(f) && composition_.numProcesses > 0; }

  int stateOf(std::span<const unsigned> tuple) {
    // One lookup both finds and reserves the entry. A tuple met before returns its old index, so
    // each combination of component states becomes a single state of the process.
    const auto [entry, isNew] = states_.try_emplace(Tuple(tuple.begin(), tuple.end()));
    if (isNew) entry->second = Pa_AddComposedStateProcess(&process_, space_.cube(tuple), process_.name);
    return entry->second;
  }

  void addStates(Bdd_Edge set) {
    forEachTuple(Paths::ofStates(composition_, set), [&](auto tuple) { stateOf(tuple); });
  }

  void addTransitions() {
    const std::size_t width = componentTable(composition_).size();
    forEachTuple(Paths::ofTransitions(composition_, composition_.transitionBDD), [&](auto move) {
      // A move holds the source components, one label and the target components, 2 * width + 1
      // numbers in all. With width 2, (1, 0, 5, 1, 2) leads from (1, 0) to (1, 2), and label 5
      // splits into action 2 and direction 1, the reverse of actionCode.
      const int source = stateOf(move.first(width));
      const int target = stateOf(move.last(width));
      const int label = static_cast<int>(move[width]);
      // No two paths share a tuple, so there is no need to search for the row.
      appendEntry(process_.tableT, process_.numTransitions, {source, label / 2, label % 2, target});
    });
  }

  bool findInitial() {
    // The initial state is recognised by its formula over the components' r variables, the same
    // form in which stateOf stored each state. This works only after the states have been added.
    process_.initial = Pa_FindComposedStateProcess(&process_, composition_.initialBDD);
    tablesChanged(process_);
    if (process_.initial != kNone) return true;
    std::printf("\nERROR!\n\nERROR (Pa_Composition2Process): Problem with initial state");
    return false;
  }

  // Relates each tuple, over the components' p variables, to the code of its state over our own r variables.
  Bdd_Edge substitution() const {
    std::vector<Bits> columns = componentBits(composition_, 'p');
    columns.push_back(stateBits(process_, 'r'));
    std::vector<unsigned> rows;
    for (const auto& [tuple, state] : states_) {
      // Each row is a tuple followed by its state index, matching the columns above. The states
      // (0, 1) -> 0 and (1, 1) -> 1 give the rows 0 1 0 and 1 1 1.
      rows.insert(rows.end(), tuple.begin(), tuple.end());
      rows.push_back(state);
    }
    return CodeSpace(columns).set(rows);
  }

  Bdd_Edge translatedRelation() const {
    if (isNull(composition_.transitionBDD)) return bdd_termFalse;
    const Bdd_Edge forSources = substitution();
    const Bdd_Edge forTargets = relOp(forSources, "P2Q R2S");
    // The composition's moves go to the p and q variables first, which leaves r and s free for the
    // codes of the new process. Joining with forSources then trades the p variables for our r, and
    // joining with forTargets trades the q variables for our s.
    const Bdd_Edge moves = relOp(composition_.transitionBDD, "R2P S2Q");
    return relOp(forTargets, relOp(forSources, moves, "#AND Ex xP"), "#AND Ex xQ");
  }

  const Pa_Composition& composition_;
  Pa_Process& process_;
  const CodeSpace space_;
  std::map<Tuple, int> states_;
};

void wrap(Pa_Composition& c, int process) {
  const Model model = Model::ofProcess(process);
  c.tableP[0] = process;
  c.sort = model.sortIndex();
  c.initialBDD = model.initial();
  c.stateBDD = model.states();
  c.transitionBDD = model.relation();
  c.deadlockedBDD = deadlocked(model.relation());
  Bdd_SaveFormula(kCompInitialFormula, c.name, c.initialBDD);
  saveExploration(c);
}

}  // namespace
}  // namespace zel::pa

using namespace zel;
using namespace zel::pa;

int Pa_Process2Composition(const char* name) {
  constexpr int kWrappedProcess = -1;
  const int process = Pa_FindProcess(name);
  if (process == kNone) return kNone;
  const Pa_Process& p = processAt(process);
  // All conditions are tested before the composition is added, so a refusal leaves no empty
  // record.
  if (!p.encoded || !isSort(p.sort) || !hasState(p, p.initial)) return kNone;
  const int index = Pa_AddNewComposition(name, kWrappedProcess, 1, 0);
  if (index != kNone) wrap(compositionAt(index), process);
  return index;
}

int Pa_Composition2Process(const char* name, Zel_Boolean full) {
  const int composition = Pa_FindComposition(name);
  if (composition == kNone) return kNone;
  const Pa_Composition& c = compositionAt(composition);
  if (c.onthefly) {
    std::printf("\nERROR!\n\nERROR: Cannot transform on-the-fly composition\n");
    return kNone;
  }
  // The conversion reads the state variables and state tables of every component, so none of them
  // may have been deleted.
  if (!isSort(c.sort) || hasDeletedComponent(c)) return kNone;
  const int index = Pa_AddNewProcess(name);
  if (index == kNone) return kNone;
  const bool converted = guarded(__func__, [&] {
    Conversion conversion(c, processAt(index));
    return full ? conversion.withTable() : conversion.withRelationOnly();
  });
  if (converted) return index;
  // A failed conversion may already have filled in states or rows, so the whole new process is
  // taken away again.
  removeNewestProcess();
  return kNone;
}
