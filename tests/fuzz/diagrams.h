#pragma once

#include <zel/kuldo.h>

namespace zel::fuzz {

// Measures and lists a function that a reader has built in the default manager, and requires that it is a
// proper diagram. Null is ignored.
void examineDiagram(Kuldo_Edge f);

}  // namespace zel::fuzz
