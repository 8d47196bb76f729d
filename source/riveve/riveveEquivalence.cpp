/*
 * Tells whether two models behave alike under one of five equivalences. Each model is looked up
 * and checked, then turned into a System. If the two sorts differ, both systems are first moved
 * onto one common encoded sort, since equal actions must have equal codes before the relations can
 * be compared. Only then does the type choose the algorithm.
 */
#include <zel/riveve.h>

#include <algorithm>
#include <cstdio>

#include "riveveBisimulation.h"
#include "riveveTraces.h"
#include "text.h"

namespace zel::riveve {
namespace {

enum EquivalenceType { kStrong, kWeak, kTesting, kTrace, kStrongTrace };

constexpr Wording kWording = {"\nERROR: ", "Process"};

std::optional<pa::Model> comparableModel(int par, const char* name) {
  const std::optional<pa::Model> model = findModel(par, name, kWording);
  if (model && model->onTheFly()) {
    std::printf("\nERROR: Cannot check equivalence with on-the-fly composition %s.\n", name);
    return std::nullopt;
  }
  return model && hasBehaviour(*model, kWording) ? model : std::nullopt;
}

bool canTakeActions(const Pa_Sort& sort, int from) {
  // A sort that is not encoded can still be given the missing actions, so it always serves; an
  // encoded one must have every name already.
  return !sort.encoded ||
         std::ranges::all_of(pa::actionTable(pa::sortAt(from)), [&](const Pa_Action& action) {
           return Pa_FindSortAction(&sort, action.name) != pa::kNone;
         });
}

// An encoded sort with the actions of both. That of an earlier check serves again unless it lacks one.
int commonSort(int first, int second) {
  const auto serves = [&](const Pa_Sort& s) { return canTakeActions(s, first) && canTakeActions(s, second); };
  std::string name = formatted("COPY-%s-%s", pa::sortAt(first).name, pa::sortAt(second).name);
  int common = Pa_FindSort(name.c_str());
  // For sorts A and B the names tried are COPY-A-B, COPY-A-B', COPY-A-B'' and so on, until one
  // serves or is free.
  while (common != pa::kNone && !serves(pa::sortAt(common))) {
    name += '\'';
    common = Pa_FindSort(name.c_str());
  }
  if (common == pa::kNone) common = Pa_AddNewSort(name.c_str());
  // If an encoded sort is reused, serves has already found each of these names in it.
  for (const int sort : {first, second}) {
    for (const Pa_Action& action : pa::actionTable(pa::sortAt(sort))) {
      Pa_FOASortAction(&pa::sortAt(common), action.name);
    }
  }
  Pa_EncodeSort(name.c_str());
  return common;
}

// Only the action codes change, so no process is copied and the states of a composition are never listed.
void moveOntoSort(System& system, int sort) {
  if (!isFalse(system.moves)) {
    system.moves = pa::recoded(system.moves, system.encodedSort(), pa::sortAt(sort));
  }
  // Set last, because the recoding above needs the old sort to read the codes of the moves.
  system.sort = sort;
}

bool equivalent(int type, const System& first, const System& second) {
  switch (type) {
    case kStrong: return RiveveStrongEquivalence(first, second);
    case kWeak: return RiveveWeakEquivalence(first, second);
    case kTesting: return RiveveTestEquivalence(first, second);
    case kTrace: return RiveveTraceEquivalence(Tau::kInvisible, first, second);
    case kStrongTrace: return RiveveTraceEquivalence(Tau::kVisible, first, second);
    default: return false;
  }
}

bool equivalent(int type, const pa::Model& model1, const pa::Model& model2) {
  System first(model1);
  // One System stands for both sides, so there are no sorts to bring together.
  if (model1 == model2) return equivalent(type, first, first);
  System second(model2);
  if (first.sort != second.sort) {
    const int common = commonSort(first.sort, second.sort);
    moveOntoSort(first, common);
    moveOntoSort(second, common);
  }
  return equivalent(type, first, second);
}

}  // namespace
}  // namespace zel::riveve

using namespace zel::riveve;

Zel_Boolean Riveve_Equivalence(int type, int par1, const char* name1, int par2, const char* name2) {
  return zel::guarded(__func__, [&] {
    const auto first = comparableModel(par1, name1);
    // False can also mean that no comparison took place; the second model is then not even looked
    // up.
    if (!first) return false;
    const auto second = comparableModel(par2, name2);
    return second && equivalent(type, *first, *second);
  });
}
