// What the tests of formulae and verdicts share.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zel/mc.h>
#include <zel/riveve.h>

#include <string>

#include "capture.h"
#include "library.h"
#include "lts.h"

namespace zel::test {

inline constexpr int kProcess = 0;
inline constexpr int kComposition = 1;

// The library with an empty formula table, and the sort S of the actions a, b and c.
class Checker : Library {
 public:
  explicit Checker(Lifetime lifetime = Lifetime::normal) : Library(lifetime) {
    Mc_InitPkg();
    defineSort("S", "a b c");
  }
  ~Checker() { Mc_ExitPkg(); }
};

// What checking the text prints.
inline std::string checked(int par, const char* name, const std::string& text, int options = MC_SIMPLE) {
  return outputOf([&] { Mc_CheckACTLString(par, name, text.c_str(), options); });
}

// The process a!.b!, which then stops.
inline const Lts kTwoSteps{3, 0, {{0, "a!", 1}, {1, "b!", 2}}};

}  // namespace zel::test
