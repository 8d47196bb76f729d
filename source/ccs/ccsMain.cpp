// The package's lifecycle.
#include <zel/ccs.h>

#include "package.h"

int ccs_status = 0;

namespace {

const zel::Package kPackage{ccs_status, "CCS package", "\nCCS package is already initialized. ",
                            "\nCCS package is not initialized. "};

}  // namespace

// Has no effect; starting the package is left to Ccs_InitPkg, which works on the same kPackage as
// exit and about.
void Ccs_Init() {}
void Ccs_InitPkg() { kPackage.init(); }
void Ccs_ExitPkg() { kPackage.exit(); }
void Ccs_AboutPkg() { kPackage.about(); }
