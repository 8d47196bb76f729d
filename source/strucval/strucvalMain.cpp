// The package's lifecycle.
#include <zel/strucval.h>

#include "package.h"

int strucval_status = 0;

namespace {

// The package holds a reference to strucval_status, not a copy, so init and exit write the same
// global that code outside can read.
const zel::Package kPackage{strucval_status, "Strucval package",
                            "\nStrucval package is already initialized. ",
                            "\nStrucval package is not initialized. "};

}  // namespace

void Strucval_Init() {}
void Strucval_InitPkg() { kPackage.init(); }
void Strucval_ExitPkg() { kPackage.exit(); }
void Strucval_AboutPkg() { kPackage.about(); }
