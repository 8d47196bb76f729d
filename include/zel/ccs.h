/* The reader of the CCS-like language, which defines processes, nets, circuits, properties, automata and
 * products in one file. */
#ifndef ZEL_CCS_H
#define ZEL_CCS_H

#include <zel/zel.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 while the package is initialised. No operation consults it. */
ZEL_API extern int ccs_status;

/* Does nothing. */
ZEL_API void Ccs_Init(void);

/* Set and clear the status; each prints a message when the status is so already. */
ZEL_API void Ccs_InitPkg(void);
ZEL_API void Ccs_ExitPkg(void);

/* Prints the package's banner. */
ZEL_API void Ccs_AboutPkg(void);

/* Carries out the items of the file f in order; what they make stays in the tables of the process algebra and
 * the model checker. Progress and errors are printed, and with q the progress of process definitions is not.
 * A syntax error ends the reading and keeps the items before it. The result is always 0. Nets, automata and
 * products need the Bdd package, and may call Bdd_Clean.
 *
 * A net is not composed when one of its instances cannot be copied: its sort is encoded and lacks an action,
 * or it renames actions of an alias ("A = B") or of the process of a net that was not minimized. */
ZEL_API int Ccs_ParseCCS(const char* f, Zel_Boolean q);

#ifdef __cplusplus
}
#endif

#endif
