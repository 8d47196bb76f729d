/* The synchronous product of a process with a witness or counterexample automaton. */
#ifndef ZEL_STRUCVAL_H
#define ZEL_STRUCVAL_H

#include <zel/zel.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 while the package is initialised. No operation consults it. */
extern ZEL_API int strucval_status;

/* Does nothing. */
ZEL_API void Strucval_Init(void);

/* Set and clear the status; each prints a message when the status is so already. */
ZEL_API void Strucval_InitPkg(void);
ZEL_API void Strucval_ExitPkg(void);

/* Prints the package's banner. */
ZEL_API void Strucval_AboutPkg(void);

/* Adds the product of process `lts` and automaton `wca`, which share one sort, as a composition of type -1
 * and as a process, both called `name`. An output and an input on one action become TAU together; the actions
 * listed in `actions` (at least one, separated by blanks) occur only so. Only the states that can reach a
 * final state of the automaton are kept, and those in which it is final are final. A refusal is printed and
 * leaves nothing; a product without moves is reported too, but its composition stays, and so does its
 * process, unencoded and without states. */
ZEL_API void Strucval_SyncProduct(const char* name, const char* lts, const char* wca, const char* actions);

#ifdef __cplusplus
}
#endif

#endif
