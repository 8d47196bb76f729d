/*
 * Gives each BDD test its own manager, started before the test body and ended after it, with
 * edge-lifetime stress switched on around both.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "bddHold.h"
#include "bddStress.h"

// Shares the global namespace with Bdd_Edge, so that argument-dependent lookup finds it when
// GoogleTest prints a failed comparison.
inline std::ostream& operator<<(std::ostream& stream, Bdd_Edge f) { return stream << f.p; }

namespace zel::test {

// A fresh manager that reclaims at every cleaning whatever nothing keeps.
class BddFixture : public testing::Test {
 protected:
  BddFixture() {
    stressEdgeLifetime(true);
    Bdd_InitPkg();
  }
  ~BddFixture() override {
    Bdd_ExitPkg();
    stressEdgeLifetime(false);
  }

  static Bdd_Edge var(const char* name) { return Bdd_GetVariableEdge(Bdd_FoaVariable(name)); }

  static void addVariables(std::initializer_list<const char*> names) {
    for (const char* name : names) Bdd_FoaVariable(name);
  }
};

inline Bdd_Edge equivalent(Bdd_Edge f, Bdd_Edge g) { return ~(f ^ g); }

}  // namespace zel::test
