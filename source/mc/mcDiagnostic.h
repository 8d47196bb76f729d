// Explaining a verdict: which items of the formula's tree matter, in which states, and along which paths.
#pragma once

#include "mcItem.h"
#include "mcPath.h"

namespace zel::mc {

// Explains dgn.item in the initial state: gives it its result and, where one path proves that result, the
// path; then does the same for the operands that explain it, each in the state where it matters. These items
// are numbered in preorder and marked ready. The others stay in the tree, untouched. Cleans.
void McPrepareDiagnostic(const McDiagnosticType& dgn);

// Walks the prepared tree and gives the texts of the run that its paths form. With `explain` it prints why
// each item holds or fails, and with `tracepath` as well every step.
PathTexts McPrintDiagnostic(const McDiagnosticType& dgn, bool explain, bool tracepath);

}  // namespace zel::mc
