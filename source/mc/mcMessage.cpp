#include "mcMessage.h"

#include <algorithm>
#include <optional>

#include "mcSearch.h"
#include "riveveRules.h"
#include "text.h"

namespace zel::mc {
namespace {

using riveve::componentOf;
using riveve::Mode;

// The composed relation no longer tells who made a step, so this is worked out from the components' own
// relations.
class StepAnalysis {
 public:
  StepAnalysis(const Pa_Composition& composition, int number, Bdd_Edge source, Bdd_Edge step)
      : composition_(composition), sort_(pa::sortAt(composition.sort)), number_(number), step_(step) {
    const Bdd_Edge change = source & asTargets(targetOf(step));
    for (int i = 0; i < composition.numProcesses; ++i) {
      const Pa_Process& process = componentOf(composition, i);
      parts_.push_back({i, !intersects(change, process.stab), relOp(process.d, change, "#AND Ex xR xS")});
    }
  }

  std::optional<Message> message() const {
    const Bdd_Edge action = actionOf(step_);
    return intersects(action, tau()) ? synchronisation() : visible(action);
  }

 private:
  struct Part {
    int number;
    bool moved;
    Bdd_Edge actions;  // those that lead the component from its state before the step to its state after it
  };

  bool multiWay() const { return riveve::groupOf(composition_.type) != riveve::Group::kPairwise; }
  Bdd_Edge tau() const { return sort_.table[pa::kTau].p; }
  Bdd_Edge sent(const Part& part) const { return Bdd_Restrict(part.actions, sort_.a0, TRUE); }
  Bdd_Edge received(const Part& part) const { return Bdd_Restrict(part.actions, sort_.a0, FALSE); }

  // In a multi-way step all components that can make it take part, and the last stands for them. Otherwise
  // one makes it alone: the one that moved or, if none did, one that has it as a loop.
  std::optional<Message> visible(Bdd_Edge action) const {
    const bool mustMove = !multiWay() && std::ranges::any_of(parts_, &Part::moved);
    const auto actor = std::find_if(parts_.rbegin(), parts_.rend(), [&](const Part& part) {
      return (part.moved || !mustMove) && intersects(part.actions, action);
    });
    if (actor == parts_.rend()) return std::nullopt;
    const bool output = intersects(action, Bdd_GetVariableEdge(sort_.a0));
    return output ? between(&*actor, nullptr, action) : between(nullptr, &*actor, action);
  }

  std::optional<Message> synchronisation() const {
    const auto first = std::ranges::find_if(parts_, &Part::moved);
    if (first == parts_.end()) return std::nullopt;
    const std::vector<const Part*> partners = partnersOf(*first);

    Bdd_Edge exchanged = bdd_termFalse;
    for (const Part* partner : partners) exchanged |= handed(*partner, *first) | handed(*first, *partner);
    exchanged &= synchronisable();
    if (isFalse(exchanged)) return std::nullopt;

    const Bdd_Edge action = Pa_ExtractSortAction(&sort_, exchanged);
    for (const Part* partner : partners) {
      if (intersects(handed(*partner, *first), action)) return between(partner, &*first, action);
      if (intersects(handed(*first, *partner), action)) return between(&*first, partner, action);
    }
    return std::nullopt;
  }

  Bdd_Edge handed(const Part& sender, const Part& receiver) const {
    return sent(sender) & received(receiver);
  }

  // With whom the first component that moved may have synchronised, in the order of preference: the others
  // that moved, then those that stayed, each from the last one down, and then itself.
  std::vector<const Part*> partnersOf(const Part& first) const {
    std::vector<const Part*> partners;
    for (const bool moved : {true, false}) {
      for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
        if (part->moved == moved && part->number != first.number) partners.push_back(&*part);
      }
      if (!multiWay() && !partners.empty() && moved) return partners;
    }
    partners.push_back(&first);
    return partners;
  }

  // The actions, without direction, on which the composition's rules allow this step as a synchronisation.
  Bdd_Edge synchronisable() const {
    Bdd_Edge actions = ~tau();
    const Mode mode = riveve::modeOf(composition_.type);
    if (mode == Mode::kExposeListed) actions &= ~composition_.actionsBDD;
    if (mode == Mode::kSynchroniseListed) actions &= composition_.actionsBDD;
    actions = Bdd_Restrict(actions, sort_.a0, FALSE);
    for (const Part& part : parts_) {
      const Bdd_Edge joined = sent(part) | received(part);
      if (part.moved) {
        actions &= joined;
      } else if (multiWay()) {
        actions &= joined | ~Bdd_E(composition_.alphabet[part.number], sort_.a0);
      }
    }
    return actions;
  }

  // A null part is the environment.
  Message between(const Part* sender, const Part* receiver, Bdd_Edge action) const {
    const unsigned index = Pa_EnumerateSortAction(&sort_, action) / 2;
    return {number_, participant(sender), participant(receiver), sort_.table[index].name};
  }

  Participant participant(const Part* part) const {
    if (!part) return {};
    const Pa_Process& process = componentOf(composition_, part->number);
    const Bdd_Edge state = Bdd_RelOpComplex(step_, formatted("Ex xA xR^<%s>", process.name).c_str(), TRUE);
    return {part->number, static_cast<int>(Pa_EnumerateProcState(&process, state))};
  }

  const Pa_Composition& composition_;
  const Pa_Sort& sort_;
  int number_;
  Bdd_Edge step_;
  std::vector<Part> parts_;
};

}  // namespace

std::vector<Message> messagesOf(const Pa_Composition& composition, const McFunctionSequence& path) {
  std::vector<Message> messages;
  for (int number = 1; number < std::ssize(path); ++number) {
    const StepAnalysis step(composition, number, targetOf(path[number - 1]), path[number]);
    if (std::optional<Message> message = step.message()) messages.push_back(std::move(*message));
  }
  return messages;
}

}  // namespace zel::mc
