/* The translator of gate-level Verilog netlists into circuits of the CCS-like language. */
#ifndef ZEL_VERILOG_H
#define ZEL_VERILOG_H

#include <zel/zel.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 while the package is initialised. No operation consults it. */
ZEL_API extern int verilog_status;

/* Set by the host: when TRUE, every statement becomes a circuit of its own. FALSE at first. */
ZEL_API extern Zel_Boolean VERILOGcomp;

/* Does nothing. */
ZEL_API void Verilog_Init(void);

/* Set and clear the status; each prints a message when the status is so already. */
ZEL_API void Verilog_InitPkg(void);
ZEL_API void Verilog_ExitPkg(void);

/* Prints the package's banner. */
ZEL_API void Verilog_AboutPkg(void);

/* Writes one circuit for each module of the netlist `in` to the file `out`, which is replaced. A gate becomes
 * an instance of a cell named after its kind and the initial values of its inputs, such as "AND-0X"; the host
 * defines the cells, with the actions a, b, c, ..., before it reads the circuit. Inputs start at 0, and
 * declared wires read as X, each with a warning of the engine.
 *
 * Needs the Bdd package. The initial values stay as named formulae and the wires as variables, under the
 * names of their nets, or behind "net:" where the library uses such a name itself. Errors are printed and
 * leave `out` unfinished; the result is always 0. */
ZEL_API int Verilog_ConvertToCCS(const char* in, const char* out);

#ifdef __cplusplus
}
#endif

#endif
