// The texts that show a witness or a counterexample.
#pragma once

#include <string>

#include "mcItem.h"

namespace zel::mc {

// They grow by one path after another, each starting where the last one ended.
struct PathTexts {
  std::string path;    // the actions
  std::string spntrl;  // the Spin trail; for a composition only
  std::string msc;     // the body of the message sequence chart; for a composition only
  std::size_t steps = 0;
};

// Appends the path to the texts, marked as possibly cyclic if `cycle`. With `trace` it also prints each step.
void createPath(const McDiagnosticType& dgn, const McFunctionSequence& fseq, bool cycle, bool trace,
                PathTexts& texts);

}  // namespace zel::mc
