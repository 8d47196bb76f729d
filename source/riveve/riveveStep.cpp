// Growing a prepared composition. The edges that stand in its record are held by the process algebra.
#include "riveveStep.h"

#include <zel/riveve.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "bddRelation.h"
#include "paComponents.h"
#include "paFormulae.h"
#include "riveveRules.h"

namespace zel::riveve {
namespace {

constexpr int kNoLimit = -1;

bool isPairwise(const Pa_Composition& c) { return groupOf(c.type) == Group::kPairwise; }

// A balanced tree keeps the operands of each disjunction about equally large.
Bdd_Edge unionOf(std::vector<Held> terms) {
  while (terms.size() > 1) {
    const std::size_t half = (terms.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
      terms[i] = 2 * i + 1 < terms.size() ? terms[2 * i] | terms[2 * i + 1] : terms[2 * i].get();
    }
    terms.resize(half);
    Bdd_Clean();
  }
  return terms.empty() ? bdd_termFalse : terms.front().get();
}

// Where a pairwise composition keeps the cube of a rule's bystanders, once it has made a transition by that
// rule.
Bdd_Edge& keptCube(const Pa_Composition& c, int initiator, int receiver) {
  return receiver == Rule::kAlone ? c.dicube[initiator] : c.dijcube[pairIndex(c, initiator, receiver)];
}

// The r variables of the components that keep their state under a pairwise rule.
Bdd_Edge bystanders(const Pa_Composition& c, int initiator, int receiver) {
  if (const Bdd_Edge kept = keptCube(c, initiator, receiver); !isFalse(kept)) return kept;
  Bdd_Edge cube = bdd_termTrue;
  for (int k = c.numProcesses - 1; k >= 0; --k) {
    if (k != initiator && k != receiver) cube &= componentOf(c, k).stablist;
  }
  return cube;
}

// For each rule, the pairs of composed states that it joins.
std::vector<Held> stepsOf(const Pa_Composition& c, const std::vector<Rule>& rules) {
  std::vector<Held> steps;
  for (const Rule& rule : rules) {
    const Bdd_Edge pairs = relOp(rule.moves, "Ex xA");
    steps.emplace_back(isPairwise(c) ? Bdd_StabRS(pairs, bystanders(c, rule.initiator, rule.receiver))
                                     : pairs);
  }
  return steps;
}

// The states that the rules of a pairwise composition reach. Each rule works at once on all that is reached
// so far, and the deepest rule that may still add something goes first: the sets on the way then stay far
// more regular than breadth-first frontiers. Rules without a common component commute, so a rule that has
// nothing to add can only be revived by one that shares a component with it.
Bdd_Edge saturate(const Pa_Composition& c, std::vector<Rule> rules) {
  std::ranges::stable_sort(rules, std::greater(), &Rule::firstComponent);
  const std::vector<Held> steps = stepsOf(c, rules);
  std::set<std::size_t> pending;
  for (std::size_t k = 0; k < rules.size(); ++k) pending.insert(k);

  Held reached = c.initialBDD;
  while (!pending.empty()) {
    const std::size_t next = pending.extract(pending.begin()).value();
    const Bdd_Edge grown = reached | successors(steps[next], reached);
    if (grown == reached) continue;
    reached = grown;
    for (std::size_t k = 0; k < rules.size(); ++k) {
      if (rules[k].sharesComponentWith(rules[next])) pending.insert(k);
    }
    Bdd_Clean();
  }
  return reached;
}

void initialise(Pa_Composition& c) {
  for (int i = 0; i < c.numProcesses; ++i) {
    c.di[i] = c.dicube[i] = bdd_termFalse;
    for (int j = 0; j < c.numProcesses; ++j) {
      const int pair = pairIndex(c, i, j);
      c.dij[pair] = c.dijcube[pair] = canMeet(c, i, j) ? bdd_termFalse : bdd_termNull;
    }
  }
  c.stateBDD = c.snew = c.initialBDD;
  c.transitionBDD = bdd_termFalse;
}

// A pairwise composition keeps only the latest moves, in `dinew` and `dijnew`; the others gather theirs in
// `di` and `dij`.
void recordMoves(Pa_Composition& c, const std::vector<Rule>& rules, const Held& expanded) {
  for (int i = 0; i < c.numProcesses; ++i) c.dinew[i] = bdd_termFalse;
  for (int pair = 0; pair < c.numProcesses * c.numProcesses; ++pair) {
    c.dijnew[pair] = isNull(c.dij[pair]) ? bdd_termNull : bdd_termFalse;
  }
  Bdd_Edge* const singles = isPairwise(c) ? c.dinew : c.di;
  Bdd_Edge* const pairs = isPairwise(c) ? c.dijnew : c.dij;
  for (const Rule& rule : rules) {
    Bdd_Edge& found =
        rule.alone() ? singles[rule.initiator] : pairs[pairIndex(c, rule.initiator, rule.receiver)];
    found |= rule.moves & expanded;
  }
}

int stepBreadthFirst(Pa_Composition& c, int limit) {
  const std::vector<Rule> rules = rulesOf(c);
  const Held anyStep = unionOf(stepsOf(c, rules));
  const Held expandedBefore = c.stateBDD & ~c.snew;
  int steps = 0;
  do {
    c.snew = successors(anyStep, c.snew) & ~c.stateBDD;
    if (isFalse(c.snew)) break;
    c.stateBDD |= c.snew;
    ++steps;
    Bdd_Clean();
  } while (limit == kNoLimit || steps < limit);
  recordMoves(c, rules, c.stateBDD & ~c.snew & ~expandedBefore);
  return steps;
}

// The recorded moves as transitions of the whole composition.
Bdd_Edge recordedTransitions(Pa_Composition& c) {
  const auto collect = [&](std::vector<Held>& terms, int initiator, int receiver, Bdd_Edge moves) {
    if (isNull(moves) || isFalse(moves)) return;
    if (isPairwise(c)) {
      const Bdd_Edge cube = bystanders(c, initiator, receiver);
      keptCube(c, initiator, receiver) = cube;
      moves = Bdd_StabRS(moves, cube);
    }
    terms.emplace_back(moves);
  };
  std::vector<Held> singles;
  std::vector<Held> pairs;
  for (int i = 0; i < c.numProcesses; ++i) {
    collect(singles, i, Rule::kAlone, (isPairwise(c) ? c.dinew : c.di)[i]);
    for (int j = 0; j < c.numProcesses; ++j) {
      collect(pairs, i, j, (isPairwise(c) ? c.dijnew : c.dij)[pairIndex(c, i, j)]);
    }
  }
  singles.emplace_back(unionOf(std::move(pairs)) & pa::sortAt(c.sort).table[pa::kTau].p);
  return unionOf(std::move(singles));
}

void finish(Pa_Composition& c) {
  const Bdd_Edge recorded = recordedTransitions(c);
  c.transitionBDD |= recorded;
  c.deadlockedBDD = deadlocked(c.transitionBDD);
  // On the fly, the model checker names them when it has its verdict.
  if (!c.onthefly) pa::saveExploration(c);
  Bdd_Clean();
}

// Why the composition cannot be grown; null when it can.
const char* obstacle(int index, bool needsStart) {
  if (index < 0 || index >= pa_compositions) return "does not exist";
  const Pa_Composition& c = pa::compositionAt(index);
  if (!c.alphabet) return "was not made by Riveve_Compose";
  if (pa::hasDeletedComponent(c)) return "has a deleted process";
  if (!pa::isSort(c.sort)) return "has a deleted sort";
  if (needsStart && isNull(c.snew)) return "is not initialized";
  return nullptr;
}

bool refuses(const char* operation, int index, bool needsStart) {
  const char* reason = obstacle(index, needsStart);
  if (reason) std::printf("\n    ERROR (%s): Composition %s.\n", operation, reason);
  return reason != nullptr;
}

}  // namespace

void composeCompletely(Pa_Composition& c) {
  initialise(c);
  if (isPairwise(c)) {
    const std::vector<Rule> rules = rulesOf(c);
    c.stateBDD = saturate(c, rules);
    c.snew = bdd_termFalse;
    recordMoves(c, rules, c.stateBDD);
  } else {
    stepBreadthFirst(c, kNoLimit);
  }
  finish(c);
}

}  // namespace zel::riveve

using namespace zel;
using namespace zel::riveve;

void Riveve_ComposeInit(int numcomp) {
  if (refuses(__func__, numcomp, /*needsStart=*/false)) return;
  initialise(pa::compositionAt(numcomp));
}

int Riveve_ComposeStep(int numcomp, int N) {
  if (refuses(__func__, numcomp, /*needsStart=*/true)) return -1;
  return guarded(__func__, [&] { return stepBreadthFirst(pa::compositionAt(numcomp), N); });
}

void Riveve_ComposeFinish(int numcomp) {
  if (refuses(__func__, numcomp, /*needsStart=*/true)) return;
  guarded(__func__, [&] { finish(pa::compositionAt(numcomp)); });
}
