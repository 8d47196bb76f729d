// For tests: with the default sizes no small model ever meets a collection.
#pragma once

namespace zel {

// While it is on, the manager that Bdd_InitPkg makes has tiny node blocks and collects at every Bdd_Clean, so
// that an edge which nothing keeps is reclaimed at once. Set it before Bdd_InitPkg.
void stressEdgeLifetime(bool on);

}  // namespace zel
