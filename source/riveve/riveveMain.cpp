// The package's lifecycle.
#include <zel/riveve.h>

#include "package.h"

int riveve_status = 0;

namespace {

// Init, exit and about all go through this one object, which is tied to riveve_status.
const zel::Package kPackage{riveve_status, "Riveve package", "\nRiveve package is already initialized. ",
                            "\nRiveve package is not initialized. "};

}  // namespace

// Does nothing; Riveve_InitPkg does the setup.
void Riveve_Init() {}
void Riveve_InitPkg() { kPackage.init(); }
void Riveve_ExitPkg() { kPackage.exit(); }
void Riveve_AboutPkg() { kPackage.about(); }
