// The exported twins: each lays out its seeds and operands and checks the operator of its name.
#include <zel/mc.h>
#include <zel/pa.h>

#include <cstdio>

#include "mcTwins.h"

using namespace zel;
using namespace zel::mc;
using enum Operator;

namespace {

// Where the host keeps one three-valued pair; nowhere for a pair that the twin does not use.
struct Slot {
  // A null f marks the whole pair as unused. Only f is tested, so whoever sets it must set fx as
  // well.
  Bdd_Edge* f = nullptr;
  Bdd_Edge* fx = nullptr;

  Truth read() const { return f ? Truth{*f, *fx} : Truth{}; }

  // This does not test for null, so it suits only a pair that is surely there: the whole
  // formula's, or one that writeAndKeep has tested.
  void write(const Truth& value) const {
    *f = value.f;
    *fx = value.fx;
  }

  // An auxiliary pair has to outlast the cleanings of the next composition step.
  void writeAndKeep(const Truth& value) const {
    if (!f) return;
    write(value);
    // Both halves are saved separately, since either may be null while the other is not.
    for (const Bdd_Edge edge : {*f, *fx}) {
      if (!isNull(edge)) Bdd_SaveTmpFormula(edge, 0);
    }
  }
};

// The host's pairs serve as input and output: their present values seed the check and the new
// values replace them. The host therefore has to pass the same variables again at the next
// composition step.
void run(Operator op, int composition, const TwinOperands& operands, Slot whole, Slot first = {},
         Slot second = {}) {
  // Valid indices run from 0 to pa_compositions - 1; with three compositions, 2 is accepted while
  // 3 and -1 are refused. A refused call leaves the host's variables as they were.
  if (composition < 0 || composition >= pa_compositions) {
    std::printf("\nError: Mc_InevitableCheck got no composition (%d)!\n", composition);
    return;
  }
  // The check works on copies and updates them in place, so the host's variables change only once
  // it has returned.
  TwinValues values{whole.read(), first.read(), second.read()};
  checkInevitable(op, PartialGraph(composition), values, operands);
  // Only the auxiliary pairs are saved as temporary formulae. The whole value is merely written
  // back, and keeping it is left to the host.
  whole.write(values.whole);
  first.writeAndKeep(values.first);
  second.writeAndKeep(values.second);
}

}  // namespace

// Each state operand is a pair of edges and becomes one nested value, while an action set stays a
// single edge. EEU needs no auxiliary pair, so the other two slots stay unused.
void Mc_InevitableCheckEEU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                           Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x) {
  run(kEEU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx});
}

void Mc_InevitableCheckAAW(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                           Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x) {
  run(kAAW, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx});
}

// Besides its own value this operator carries two auxiliary pairs from step to step. All six
// pointers must be valid, and the auxiliary values must come back unchanged at the next step.
void Mc_InevitableCheckEEW(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge* f2,
                           Bdd_Edge* f2x, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a2, Bdd_Edge s2,
                           Bdd_Edge s2x) {
  run(kEEW, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x}, {f2, f2x});
}

void Mc_InevitableCheckAAU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge* f2,
                           Bdd_Edge* f2x, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a2, Bdd_Edge s2,
                           Bdd_Edge s2x) {
  run(kAAU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x}, {f2, f2x});
}

// As in the plain checkers, the single operand of the X and F operators takes the second place,
// and that of the G operators the first.
void Mc_InevitableCheckEEX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kEEX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckAAX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kAAX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckEEF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kEEF, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckAAF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kAAF, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckEEG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kEEG, cn, {a, {s, sx}, {}, {}}, {f, fx});
}

void Mc_InevitableCheckAAG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kAAG, cn, {a, {s, sx}, {}, {}}, {f, fx});
}

// EU gets by with one auxiliary pair, where AU below needs two. The state pair s1 comes before a1
// in the parameters but after it in the layout.
void Mc_InevitableCheckEU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s1,
                          Bdd_Edge s1x, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x) {
  run(kEU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckAU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge* f2,
                          Bdd_Edge* f2x, Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2,
                          Bdd_Edge s2x) {
  run(kAU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x}, {f2, f2x});
}

void Mc_InevitableCheckEX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kEX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckAX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(kAX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckHME(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s1,
                           Bdd_Edge s1x, Bdd_Edge a, Bdd_Edge s2, Bdd_Edge s2x) {
  // The first state operand may be left out, but only as a whole: s1 and s1x are both null or both
  // set. A lone half is refused before the host's variables are touched.
  if (isNull(s1) != isNull(s1x)) {
    std::fputs("Mc_InevitableCheckHME error!\n", stderr);
    return;
  }
  run(kHME, cn, {{}, {s1, s1x}, a, {s2, s2x}}, {f, fx}, {f1, f1x});
}

// HMA has no first state operand, so that place stays empty, but it still carries one auxiliary
// pair.
void Mc_InevitableCheckHMA(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge a,
                           Bdd_Edge s, Bdd_Edge sx) {
  run(kHMA, cn, {{}, {}, a, {s, sx}}, {f, fx}, {f1, f1x});
}

// The operators from here on take no action sets. Each carries one auxiliary pair, and EG and AG
// put their operand in the first place instead of the second.
void Mc_InevitableCheckEF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(kEF, cn, {{}, {}, {}, {s, sx}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckAF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(kAF, cn, {{}, {}, {}, {s, sx}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckEG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(kEG, cn, {{}, {s, sx}, {}, {}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckAG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(kAG, cn, {{}, {s, sx}, {}, {}}, {f, fx}, {f1, f1x});
}
