// The exported twins: each lays out its seeds and operands and calls the twin of the same name.
#include <zel/mc.h>

#include <cstdio>

#include "mcTwins.h"

using namespace zel;
using namespace zel::mc;

namespace {

// Where the host keeps one three-valued pair; nowhere for a pair that the twin does not use.
struct Slot {
  Bdd_Edge* f = nullptr;
  Bdd_Edge* fx = nullptr;

  Truth read() const { return f ? Truth{*f, *fx} : Truth{}; }

  void write(const Truth& value) const {
    *f = value.f;
    *fx = value.fx;
  }

  // An auxiliary pair has to outlast the cleanings of the next composition step.
  void writeAndKeep(const Truth& value) const {
    if (!f) return;
    write(value);
    for (const Bdd_Edge edge : {*f, *fx}) {
      if (!isNull(edge)) Bdd_SaveTmpFormula(edge, 0);
    }
  }
};

void run(Twin twin, int composition, const TwinOperands& operands, Slot whole, Slot first = {},
         Slot second = {}) {
  TwinValues values{whole.read(), first.read(), second.read()};
  twin(PartialGraph(composition), values, operands);
  whole.write(values.whole);
  first.writeAndKeep(values.first);
  second.writeAndKeep(values.second);
}

}  // namespace

void Mc_InevitableCheckEEU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                           Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x) {
  run(twinEEU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx});
}

void Mc_InevitableCheckAAW(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                           Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x) {
  run(twinAAW, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx});
}

void Mc_InevitableCheckEEW(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge* f2,
                           Bdd_Edge* f2x, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a2, Bdd_Edge s2,
                           Bdd_Edge s2x) {
  run(twinEEW, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x}, {f2, f2x});
}

void Mc_InevitableCheckAAU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge* f2,
                           Bdd_Edge* f2x, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a2, Bdd_Edge s2,
                           Bdd_Edge s2x) {
  run(twinAAU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x}, {f2, f2x});
}

void Mc_InevitableCheckEEX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinEEX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckAAX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinAAX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckEEF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinEEF, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckAAF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinAAF, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckEEG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinEEG, cn, {a, {s, sx}, {}, {}}, {f, fx});
}

void Mc_InevitableCheckAAG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinAAG, cn, {a, {s, sx}, {}, {}}, {f, fx});
}

void Mc_InevitableCheckEU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s1,
                          Bdd_Edge s1x, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x) {
  run(twinEU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckAU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge* f2,
                          Bdd_Edge* f2x, Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2,
                          Bdd_Edge s2x) {
  run(twinAU, cn, {a1, {s1, s1x}, a2, {s2, s2x}}, {f, fx}, {f1, f1x}, {f2, f2x});
}

void Mc_InevitableCheckEX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinEX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckAX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx) {
  run(twinAX, cn, {{}, {}, a, {s, sx}}, {f, fx});
}

void Mc_InevitableCheckHME(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s1,
                           Bdd_Edge s1x, Bdd_Edge a, Bdd_Edge s2, Bdd_Edge s2x) {
  if (isNull(s1) != isNull(s1x)) {
    std::fputs("Mc_InevitableCheckHME error!\n", stderr);
    return;
  }
  run(twinHME, cn, {{}, {s1, s1x}, a, {s2, s2x}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckHMA(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge a,
                           Bdd_Edge s, Bdd_Edge sx) {
  run(twinHMA, cn, {{}, {}, a, {s, sx}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckEF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(twinEF, cn, {{}, {}, {}, {s, sx}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckAF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(twinAF, cn, {{}, {}, {}, {s, sx}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckEG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(twinEG, cn, {{}, {s, sx}, {}, {}}, {f, fx}, {f1, f1x});
}

void Mc_InevitableCheckAG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                          Bdd_Edge sx) {
  run(twinAG, cn, {{}, {s, sx}, {}, {}}, {f, fx}, {f1, f1x});
}
