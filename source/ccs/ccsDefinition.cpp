#include "ccsDefinition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "text.h"

namespace zel::ccs {
namespace {

template <class T>
T pop(std::vector<T>& stack) {
  T top = std::move(stack.back());
  stack.pop_back();
  return top;
}

template <class T>
void append(std::vector<T>& list, const std::vector<T>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

Definition::Definition(const char* name, bool quiet) : quiet_(quiet), statePrefix_(lowerCase(name)) {
  if (!quiet) std::printf("  Process %s ...", name);
  process_ = Pa_AddNewProcess(name);
  if (skipped()) std::putchar('\n');
}

void Definition::reference(const char* name) {
  if (!skipped()) bodies_.push_back({Pa_FOAGateProcess(&process(), name)});
}

// A prefix binds tighter than "+", so the body behind it is always one state.
void Definition::prefix(std::string_view actionText) {
  if (skipped()) return;
  int& state = bodies_.back().front();
  state = stateBefore(readAction(actionText), state);
}

void Definition::prefixTraces() {
  if (skipped()) return;
  int& state = bodies_.back().front();
  SetOfStates entries;
  for (const ActionTrace& trace : pop(traceLists_)) {
    int entry = state;
    for (const TypedAction action : trace) entry = stateBefore(action, entry);
    entries.push_back(entry);
  }
  state = merge(entries);
}

void Definition::sum() {
  if (skipped()) return;
  const SetOfStates right = pop(bodies_);
  append(bodies_.back(), right);
}

void Definition::group() {
  if (!skipped()) bodies_.back() = {mergeAlternatives(bodies_.back())};
}

void Definition::finish() {
  if (skipped()) return;
  process().initial = mergeAlternatives(pop(bodies_));
  if (lacksAction_) Pa_DeleteProcess(process_);
  if (!quiet_) std::puts(lacksAction_ ? "" : " OK");
}

void Definition::beginTrace(std::string_view actionText) {
  if (!skipped()) traceLists_.push_back({ActionTrace{readAction(actionText)}});
}

void Definition::extendTraces(std::string_view actionText) {
  if (skipped()) return;
  const TypedAction action = readAction(actionText);
  for (ActionTrace& trace : traceLists_.back()) trace.push_back(action);
}

void Definition::joinTraces() {
  if (skipped()) return;
  SetOfTraces joined = pop(traceLists_);
  const SetOfTraces left = pop(traceLists_);
  if (left.size() > 1) std::printf("ERROR in CCS parser: problem with operator '+'");
  append(joined, left);
  traceLists_.push_back(std::move(joined));
}

void Definition::concatTraces() {
  if (skipped()) return;
  const SetOfTraces endings = pop(traceLists_);
  SetOfTraces product;
  for (const ActionTrace& beginning : pop(traceLists_)) {
    for (const ActionTrace& ending : endings) append(product.emplace_back(ending), beginning);
  }
  traceLists_.push_back(std::move(product));
}

void Definition::concatAndJoinTraces() {
  if (skipped()) return;
  const SetOfTraces rest = pop(traceLists_);
  concatTraces();
  append(traceLists_.back(), rest);
}

Definition::Links& Definition::linksOf(int state) {
  links_.resize(process().numStates);
  return links_[state];
}

// The mark may stand on either side of the name, and only TAU comes without one.
Definition::TypedAction Definition::readAction(std::string_view text) {
  const int type = text.find('!') == text.npos ? pa::kInput : pa::kOutput;
  std::string name(text);
  std::erase_if(name, [](char letter) { return letter == '?' || letter == '!'; });
  const int action = Pa_FOASortAction(&pa::sortAt(process().sort), name.c_str());
  if (action == pa::kNone) lacksAction_ = true;
  return {action, type};
}

int Definition::stateBefore(TypedAction action, int target) {
  const int state = Pa_AddNextStateProcess(&process(), statePrefix_.c_str());
  if (action.act == pa::kNone) return state;
  linksOf(state).outgoing.push_back(Pa_FOATransition(&process(), state, action.act, action.type, target));
  linksOf(target).entered = true;
  return state;
}

// A new state takes over the moves of the given ones, which are removed. Only a gate can also be the target
// of a move, and then it has to stay.
int Definition::merge(const SetOfStates& states) {
  const int merged = Pa_AddNextStateProcess(&process(), statePrefix_.c_str());
  for (const int state : states) {
    if (!linksOf(state).entered) Pa_DeleteStateProcess(&process(), state);
    for (const int row : std::exchange(linksOf(state).outgoing, {})) {
      Pa_Transition transition = process().tableT[row];
      transition.source = merged;
      pa::rewriteTransition(process(), row, transition);
      linksOf(merged).outgoing.push_back(row);
    }
  }
  return merged;
}

// A gate has no moves before it is expanded, so as an alternative it is lost.
int Definition::mergeAlternatives(const SetOfStates& states) {
  if (states.size() == 1) return states.front();
  // An inner sum may have blanked the gate's name already, which Pa_IsGate would miss.
  const auto isReference = [&](int state) { return !std::strchr(process().tableS[state].name, '<'); };
  if (std::ranges::any_of(states, isReference)) {
    std::printf("\n  ERROR in CCS parser: the given usage of operator '+' is not supported, yet!");
  }
  return merge(states);
}

}  // namespace zel::ccs
