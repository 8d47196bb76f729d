// Each operator is given as the rule that one state must satisfy. Unlike the library, the universal operators
// are stated directly and not as complements.
#include <algorithm>

#include "formula.h"

namespace zel::test {
namespace {

using enum mc::Operator;
using States = std::set<int>;

// The condition on a state, given the states at which the same operator is taken to hold.
using Rule = std::function<bool(int state, const States& self)>;

// From no state this gives the least set that obeys the rule, and from all the greatest.
States solve(const Lts& lts, States current, const Rule& rule) {
  for (;;) {
    States next;
    for (int state = 0; state < lts.states; ++state) {
      if (rule(state, current)) next.insert(state);
    }
    if (next == current) return next;
    current = std::move(next);
  }
}

// The operators that a path may satisfy by going on for ever.
const std::set<mc::Operator> kGreatest{kHMA, kEG,           kAG,           kEEW,          kAAW,         kEEG,
                                       kAAG, kNonStrictEEW, kNonStrictAAW, kNonStrictEEG, kNonStrictAAG};

}  // namespace

States satisfying(const Lts& lts, const Formula& f) {
  const States first = f.prefix ? satisfying(lts, *f.prefix) : States{};
  const States second = f.formula ? satisfying(lts, *f.formula) : States{};

  const Rule rule = [&](int state, const States& self) {
    const std::vector<Move> moves = lts.movesFrom(state);
    const bool stuck = moves.empty();
    const bool here1 = first.contains(state);
    const bool here2 = second.contains(state);
    const auto some = [&](auto test) { return std::ranges::any_of(moves, test); };
    const auto all = [&](auto test) { return std::ranges::all_of(moves, test); };

    const auto silent = [](const Move& m) { return m.label == kTauLabel; };
    const auto goesOn = [&](const Move& m) { return self.contains(m.target); };
    const auto keeps = [&](const Move& m) {
      return f.act1->contains(m.label) && first.contains(m.target) && goesOn(m);
    };
    const auto ends = [&](const Move& m) { return f.act2->contains(m.label) && second.contains(m.target); };
    const auto endsOrKeeps = [&](const Move& m) { return ends(m) || keeps(m); };
    const auto endsOrGoesOn = [&](const Move& m) { return ends(m) || goesOn(m); };
    const auto isNext = [&](const Move& m) {
      return f.act2->contains(m.label) && (!silent(m) || f.act2->text == kTauLabel);
    };
    const auto endsNext = [&](const Move& m) { return isNext(m) && second.contains(m.target); };
    // A step of E[ U ], A[ U ] or a diamond with a silent prefix.
    const auto advances = [&](const Move& m) {
      return (f.act2 && endsNext(m)) || ((silent(m) || (f.act1 && f.act1->contains(m.label))) && goesOn(m));
    };

    if (mc::isNonStrict(f.type) && !here1) return false;
    switch (f.type) {
      case kConstant: return f.value;
      case kNot: return !here2;
      case kAnd: return here1 && here2;
      case kOr: return here1 || here2;
      case kEqv: return here1 == here2;
      case kImpl: return !here1 || here2;
      case kEU: return (!f.act2 && here2) || (here1 && some(advances));
      case kAU: return (!f.act2 && here2) || (here1 && !stuck && all(advances));
      case kEX: return some(endsNext);
      case kAX: return !stuck && all(endsNext);
      case kHME:
        if (!f.prefix && f.act2) return some(endsNext);
        return (!f.act2 && here2) || ((!f.prefix || here1) && some(advances));
      case kHMA:
        if (f.act2) return all([&](const Move& m) { return !isNext(m) || second.contains(m.target); });
        return here2 && all([&](const Move& m) { return !silent(m) || goesOn(m); });
      case kEF: return here2 || some(goesOn);
      case kAF: return here2 || (!stuck && all(goesOn));
      case kEG: return here1 && (stuck || some(goesOn));
      case kAG: return here1 && all(goesOn);
      case kEEX: return some(ends);
      case kAAX: return all(ends);
      case kEEF: return some(endsOrGoesOn);
      case kAAF: return !stuck && all(endsOrGoesOn);
      case kEEU:
      case kNonStrictEEU: return some(endsOrKeeps);
      case kAAU:
      case kNonStrictAAU: return !stuck && all(endsOrKeeps);
      case kEEW:
      case kNonStrictEEW: return stuck || some(endsOrKeeps);
      case kAAW:
      case kNonStrictAAW: return all(endsOrKeeps);
      case kEEG:
      case kNonStrictEEG: return stuck || some(keeps);
      case kAAG:
      case kNonStrictAAG: return all(keeps);
    }
    return false;
  };

  const Rule everywhere = [](int, const States&) { return true; };
  return solve(lts, kGreatest.contains(f.type) ? solve(lts, {}, everywhere) : States{}, rule);
}

}  // namespace zel::test
