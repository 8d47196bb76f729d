#include "mcReport.h"

namespace zel::mc {

void reportDiagnostics(const Context&, const McDiagnosticType&, bool) {}

}  // namespace zel::mc
