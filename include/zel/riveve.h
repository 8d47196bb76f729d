/* Process verification: parallel composition, changes of actions, deadlock and divergence, equivalence
 * checking and minimization. Refusals are printed on standard output. Composition, equivalence checking and
 * minimization call Bdd_Clean, so save every edge that you still need before calling them. */
#ifndef ZEL_RIVEVE_H
#define ZEL_RIVEVE_H

#include <zel/bdd.h>
#include <zel/pa.h>
#include <zel/zel.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 while the package is initialised. No operation consults it. */
extern ZEL_API int riveve_status;

/* Does nothing. */
ZEL_API void Riveve_Init(void);

/* Set and clear the status; each prints a message when the status is so already. */
ZEL_API void Riveve_InitPkg(void);
ZEL_API void Riveve_ExitPkg(void);

/* Prints the package's banner. */
ZEL_API void Riveve_AboutPkg(void);

/* Adds the composition `name` of the processes listed in `process` (words separated by blanks and tabs),
 * which share one sort. `actions` lists actions of that sort and may be null. `type` is 3 * group + mode:
 *
 *   group 0  an output and an input on one action become TAU together
 *   group 1  multi-way: every process that knows the action takes part
 *   group 2  multi-way for circuits: inputs wait for pending outputs, and hazard states get twins
 *
 *   mode 0   the listed actions occur only in synchronisations
 *   mode 1   only the listed actions and TAU move alone, and only the others synchronise
 *   mode 2   as mode 0, and only the listed actions synchronise
 *
 * A process whose flag `strong`, `weak` or `trace` is set is minimized first. A missing process other than
 * the first is created without moves. With `onthefly` the composition is only prepared, for the three
 * operations below. A refusal leaves no composition. */
ZEL_API void Riveve_Compose(const char* name, int type, const char* process, const char* actions,
                            Zel_Boolean onthefly);

/* Starts the composition with index `numcomp`, which Riveve_Compose made, again from its initial state. */
ZEL_API void Riveve_ComposeInit(int numcomp);

/* Makes at most N breadth-first steps: all of them for -1, and one for any other N below 1. Gives the number
 * of steps that found new states, so 0 once the composition is complete, and -1 after a refusal. In types 0
 * to 2 the moves found are lost unless Riveve_ComposeFinish comes before the next call. */
ZEL_API int Riveve_ComposeStep(int numcomp, int N);

/* Adds the moves found so far to `transitionBDD` and brings `deadlockedBDD` up to date. */
ZEL_API void Riveve_ComposeFinish(int numcomp);

/* Every move of the process on action name1 becomes a move on name2, in the same direction. When name2 is new
 * and the process is encoded, it moves, unencoded and under a new index, onto the sort named after its own
 * with "_CR" appended. A refusal changes nothing. */
ZEL_API void Riveve_ChangeRename(const char* process, const char* name1, const char* name2);

/* Every move of the process on action name1 becomes a TAU move. A refusal changes nothing. */
ZEL_API void Riveve_ChangeHide(const char* process, const char* name1);

/* Removes the moves on action name1, then every state that is neither initial nor the end of a move. A
 * refusal changes nothing. */
ZEL_API void Riveve_ChangeForbid(const char* process, const char* name1);

/* The states that some move of relation D reaches and that have no move of their own; null for a null D. */
ZEL_API Bdd_Edge Riveve_CheckDeadlock(Bdd_Edge D);

/* The states that can make TAU moves of D for ever, `tau` being the code of TAU; null for a null operand. */
ZEL_API Bdd_Edge Riveve_CheckDivergence(Bdd_Edge D, Bdd_Edge tau);

/* The transitive closure of a relation over the r and s variables, in which a state is related to itself only
 * when it lies on a cycle; null for a null f. */
ZEL_API Bdd_Edge RiveveTrCl(Bdd_Edge f);

/* Whether two models are equivalent; FALSE also after a refusal and, without a message, for an unknown type.
 * A model is an encoded process (par 0) or a composition that is not made on the fly (par 1).
 *
 *   type 0  strong bisimulation          type 3  the same traces, TAU left out
 *   type 1  weak bisimulation            type 4  the same traces, TAU included
 *   type 2  testing equivalence
 *
 * Actions are matched by name. Models of different sorts are compared on the sort "COPY-<sort1>-<sort2>",
 * which stays. No process is changed, but scratch processes may leave deleted slots in the table. */
ZEL_API Zel_Boolean Riveve_Equivalence(int type, int par1, const char* name1, int par2, const char* name2);

/* Adds the quotient of an encoded process (par 0) or of a composition with moves (par 1) as an encoded
 * process, and gives its index; -1 after a refusal and, without a message, for an unknown type. Its name is a
 * prefix followed by `name`:
 *
 *   type 0  "STRONG_"        strong bisimulation
 *   type 1  "WEAK_"          weak bisimulation
 *   type 3  "TRACE_"         deterministic, with the same traces, TAU left out
 *   type 4  "TRACE_STRONG_"  deterministic, with the same traces, TAU included
 *   type 5  "MIN_"           strong bisimulation that keeps final states apart from the others
 *
 * A process of that name is replaced, and types 3 and 4 also use up the name "DET_<name>". A component of a
 * composition is never deleted: the new name gets primes instead. Type 5 takes a process, encoded or not, in
 * which the action FINAL is reserved; one without a transition table is its own result. */
ZEL_API int Riveve_Minimization(int type, int par, const char* name);

#ifdef __cplusplus
}
#endif

#endif
