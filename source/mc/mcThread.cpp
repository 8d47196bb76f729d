// The library has no threads. These names stay in the interface for the hosts that link against them.
#include <zel/mc.h>

void Mc_CheckACTL_Thr(int, const char*, const char*, int) {}
void Mc_CheckACTLString_Thr(int, const char*, const char*, int) {}
void Mc_CheckACTLFile_Thr(int, const char*, const char*, int) {}
