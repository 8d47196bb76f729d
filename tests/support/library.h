#pragma once

#include <zel/bdd.h>
#include <zel/pa.h>

#include "bddStress.h"

namespace zel::test {

// With `stressed`, node blocks are tiny and every cleaning collects, so an edge that nothing keeps dies at
// once.
enum class Lifetime { normal, stressed };

// The Bdd and Pa packages, initialised for as long as this object lives. One at a time.
class Library {
 public:
  explicit Library(Lifetime lifetime = Lifetime::normal) {
    stressEdgeLifetime(lifetime == Lifetime::stressed);
    Bdd_InitPkg();
    Pa_InitPkg();
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  ~Library() {
    Pa_ExitPkg();
    Bdd_ExitPkg();
    stressEdgeLifetime(false);
  }
};

}  // namespace zel::test
