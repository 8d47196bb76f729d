/* The model checker: formulae of an action-based branching-time logic, checked on processes and compositions.
 *
 * What may surprise a host:
 * - '<a> f' is exactly one step, while 'g <a> f' allows silent steps through g first.
 * - In a deadlocked state AX is false and AAX is true.
 * - An action that the model's sort lacks is the empty set of actions, without a message.
 * - A character that starts no token is echoed to standard output and otherwise ignored.
 * - A check that fails (no such model, a syntax error) leaves the previous McResult in place.
 * - With a diagnostic option, a check on the fly of a composition that is flagged for minimization judges
 *   the minimized process.
 * - An undefined macro, or macros nested more than 255 deep, end the process with status 1.
 */
#ifndef ZEL_MC_H
#define ZEL_MC_H

#include <zel/bdd.h>
#include <zel/zel.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 while the package is initialised. */
ZEL_API extern int mc_status;

/* Does nothing. */
ZEL_API void Mc_Init(void);
/* Starts with an empty formula table. A second call prints a message and changes nothing. */
ZEL_API void Mc_InitPkg(void);
/* Frees the formula table; macros stay defined. Without Mc_InitPkg it prints a message and changes nothing.
 */
ZEL_API void Mc_ExitPkg(void);
/* Prints the package's banner. */
ZEL_API void Mc_AboutPkg(void);

/* A stored formula: its printed form, followed by ";". The table owns both texts. */
typedef struct Mc_Formula {
  Zel_String name;
  Zel_String formula;
} Mc_Formula;

/* The stored formulae, in the order of their first storing. The table moves when it grows. */
ZEL_API extern Mc_Formula* mc_formulaTable;
ZEL_API extern int mc_formulae;

/* Stores a copy of the text under the name, replacing the text of that name, and gives its index. A null
 * argument prints a message and gives -1. */
ZEL_API int Mc_AddNewFormula(const char* name, const char* formula);
/* The index of the text f among the names that begin with the prefix. When it is not there, it is stored
 * under the prefix and a number, a name that is free. A null argument prints a message and gives -1. */
ZEL_API int Mc_FOANextFormula(const char* f, const char* prefix);
/* The index of the formula of that name, or -1. A null name prints a message. */
ZEL_API int Mc_FindFormula(const char* name);
/* Lists the formula table. */
ZEL_API void Mc_WriteKnownFormulae(void);
/* Prints one stored formula, behind its name when type is above 0, or says that there is none. */
ZEL_API void Mc_WriteFormula(const char* ime, char type);

/* A macro of the formula language: a line "#define name body" makes it, and "$name" reads its body. */
typedef struct McMacro {
  Zel_String name;
  Zel_String body;
} McMacro;

/* The macros, in the order of their first definition. They stay for as long as the library is loaded. */
ZEL_API extern McMacro* mcMacroTable;
ZEL_API extern int mcMacros;

/* Defines a macro or replaces its body; both texts are copied. A null argument prints a message. */
ZEL_API void McAddMacro(const char* name, const char* body);
/* The index of the macro of that name, or -1. A null name prints a message. */
ZEL_API int McFindMacro(const char* name);

/* The options, to be joined with | into parserSettings. MC_DIAGNOSTIC, MC_AUTOMATON, MC_TREE and
 * MC_WAUTOMATON are the diagnostic options. */
ZEL_API extern const int MC_SIMPLE;     /*   0: verdicts only */
ZEL_API extern const int MC_TRACE;      /*   1: print every subformula as it is recognised */
ZEL_API extern const int MC_XTRACE;     /*   2: show formulae with every action set and operand spelt out */
ZEL_API extern const int MC_EXPLAIN;    /*   4: explain the diagnostics, in lines that begin with "@@" */
ZEL_API extern const int MC_TRACEPATH;  /*   8: show the paths inside the explanation */
ZEL_API extern const int MC_DIAGNOSTIC; /*  16: a witness or counterexample after each verdict */
ZEL_API extern const int MC_AUTOMATON;  /*  32: an explicit witness or counterexample automaton */
ZEL_API extern const int MC_MINIMIZE;   /*  64: minimize that automaton */
ZEL_API extern const int MC_TREE;       /* 128: report on the diagnostic tree */
ZEL_API extern const int MC_WAUTOMATON; /* 256: a symbolic witness automaton */
ZEL_API extern const int MC_PROGRESS;   /* 512: count the states at each step of a check on the fly */

/* The verdict of the last formula evaluated, and the states that satisfy it. The set is valid until the next
 * check, which makes it null once the model has been found. */
ZEL_API extern Zel_Boolean McResult;
ZEL_API extern Bdd_Edge McResultSet;
/* Written only by a check on the fly: whether its last formula was surely false when composing stopped, and
 * the states in which it was. The set is valid until the next check on the fly. */
ZEL_API extern Zel_Boolean McResultX;
ZEL_API extern Bdd_Edge McResultSetX;
/* The printed form of the last formula read. The library owns it and frees it when it reads the next. */
ZEL_API extern Zel_String McRecognizedstring;

/* In the operations below, par is 0 for the process called name and 1 for the composition. A process is
 * encoded when it is not yet. A missing or unusable model, or a null argument, is refused with a message. A
 * syntax error is reported, and reading goes on behind the next ";". */

/* Checks every formula of the text f and prints its verdict; stores nothing. A composition made on the fly is
 * composed only until all verdicts are certain, and further when a diagnostic would depend on the rest. */
ZEL_API void Mc_CheckACTLString(int par, const char* name, const char* f, int parserSettings);
/* The same for the stored formula named f. */
ZEL_API void Mc_CheckACTL(int par, const char* name, const char* f, int parserSettings);
/* Checks and stores every formula of the file f. Refuses a composition made on the fly. */
ZEL_API void Mc_CheckACTLFile(int par, const char* name, const char* f, int parserSettings);

/* Stores the formulae of the text f without checking them, the first under `name` unless it has a name of its
 * own. Needs no decision diagrams. The options of the previous check stay in force. */
ZEL_API void Mc_ReadACTL(const char* name, const char* f);
/* The same for the file f. Formulae without a name are named after the file. */
ZEL_API void Mc_ReadACTLFile(const char* f);

/* Checks the stored formula f on a process and adds the process aname, an automaton that accepts its finite
 * linear witnesses or counterexamples. Says so when there is none. */
ZEL_API void Mc_GenerateWCA(const char* name, const char* f, const char* aname);
/* Checks the stored formula f on a process or a composed composition and, if it holds, adds the symbolic
 * witness automaton aname. That entry of the process table has only `d` and `stateBDD`, saved as "D_" and
 * "S_" + aname. They range over the model's variables and the automaton's own, "r0<aname>", "s0<aname>" and
 * so on, which have no weights. A process's decoders print the model's part, some of it more than once; for
 * a composition's decoders quantify them away first. Both edges are null for a formula that needs more than
 * true, OR, EEX, EEF and EE[ U ], or a condition on the states on the way. */
ZEL_API void Mc_GenerateWitnessAutomaton(int par, const char* name, const char* f, const char* aname);

/* These three do nothing. */
ZEL_API void Mc_CheckACTL_Thr(int par, const char* name, const char* f, int parserSettings);
ZEL_API void Mc_CheckACTLString_Thr(int par, const char* name, const char* f, int parserSettings);
ZEL_API void Mc_CheckACTLFile_Thr(int par, const char* name, const char* f, int parserSettings);

/* The checkers give the states of the transition relation D that satisfy one operator. An (a, s)-step is a
 * move on an action of the set a into a state of the set s. The state space is the sources and targets of D;
 * when D is false, every state counts as deadlocked. The checkers may call Bdd_Clean, and their results are
 * valid until the next one. */

/* Some path of (a1, s1)-steps ends with an (a2, s2)-step. */
ZEL_API Bdd_Edge Mc_CheckEEU(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2);
/* EEU, or EEG of (a1, s1). The two parts are written to EEUfun and EEGfun. */
ZEL_API Bdd_Edge Mc_CheckEEW(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge* EEUfun,
                             Bdd_Edge* EEGfun);
/* Every path makes only (a1, s1)-steps until its first (a2, s2)-step, if it has one. */
ZEL_API Bdd_Edge Mc_CheckAAW(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2);
/* AAW, and AAF of (a2, s2). The two parts are written to AAWfun and AAFfun. */
ZEL_API Bdd_Edge Mc_CheckAAU(Bdd_Edge D, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge* AAWfun,
                             Bdd_Edge* AAFfun);
/* Some step is an (a, s)-step; every step is one. */
ZEL_API Bdd_Edge Mc_CheckEEX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);
ZEL_API Bdd_Edge Mc_CheckAAX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);
/* Some path has an (a, s)-step; every path, endless or up to a deadlock, has one. */
ZEL_API Bdd_Edge Mc_CheckEEF(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);
ZEL_API Bdd_Edge Mc_CheckAAF(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);
/* Some path, endless or up to a deadlock, has only (a, s)-steps; every path has only such steps. */
ZEL_API Bdd_Edge Mc_CheckEEG(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);
ZEL_API Bdd_Edge Mc_CheckAAG(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);

/* EF, AF, EG and AG: as above over all actions, and the state itself counts too. */
ZEL_API Bdd_Edge Mc_CheckEF(Bdd_Edge D, Bdd_Edge s);
ZEL_API Bdd_Edge Mc_CheckAF(Bdd_Edge D, Bdd_Edge s);
ZEL_API Bdd_Edge Mc_CheckEG(Bdd_Edge D, Bdd_Edge s);
ZEL_API Bdd_Edge Mc_CheckAG(Bdd_Edge D, Bdd_Edge s);

/* The next six take "TAU" from the sort of the model checked last. Before any check they print a message and
 * give bdd_termNull, unless D is false. */

/* E[s1 {a1}U{a2} s2] and A[s1 {a1}U{a2} s2]: a1 always admits "TAU" and a2 never. a2 may be null. */
ZEL_API Bdd_Edge Mc_CheckEU(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2);
ZEL_API Bdd_Edge Mc_CheckAU(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2);
/* EX{a} s and AX{a} s: a loses "TAU" unless it is exactly "TAU". AX needs at least one step. */
ZEL_API Bdd_Edge Mc_CheckEX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);
ZEL_API Bdd_Edge Mc_CheckAX(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);
/* s1 <a> s2 and [a] s. A null a is EPSILON, and a null s1 is absent. */
ZEL_API Bdd_Edge Mc_CheckHME(Bdd_Edge D, Bdd_Edge s1, Bdd_Edge a, Bdd_Edge s2);
ZEL_API Bdd_Edge Mc_CheckHMA(Bdd_Edge D, Bdd_Edge a, Bdd_Edge s);

/* The three-valued twins of the checkers, for the composition of index cn while it is composed step by step.
 * They give the states that surely satisfy the operator (f) and those that surely violate it (fx), however
 * the composition goes on; a state operand is such a pair as well. On entry f, fx and the auxiliary pairs
 * f1, f1x, f2, f2x hold the values of the previous step, or false at the first. The twins never call
 * Bdd_Clean. They keep the auxiliary pairs as temporary formulae of count 0; the caller keeps f and fx. An
 * index that names no composition prints a message and changes nothing. */
ZEL_API void Mc_InevitableCheckEEU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                                   Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x);
ZEL_API void Mc_InevitableCheckAAW(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                                   Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x);
ZEL_API void Mc_InevitableCheckEEW(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x,
                                   Bdd_Edge* f2, Bdd_Edge* f2x, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                                   Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x);
ZEL_API void Mc_InevitableCheckAAU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x,
                                   Bdd_Edge* f2, Bdd_Edge* f2x, Bdd_Edge a1, Bdd_Edge s1, Bdd_Edge s1x,
                                   Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x);
ZEL_API void Mc_InevitableCheckEEX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckAAX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckEEF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckAAF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckEEG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckAAG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckEU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s1,
                                  Bdd_Edge s1x, Bdd_Edge a1, Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x);
ZEL_API void Mc_InevitableCheckAU(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x,
                                  Bdd_Edge* f2, Bdd_Edge* f2x, Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a1,
                                  Bdd_Edge a2, Bdd_Edge s2, Bdd_Edge s2x);
ZEL_API void Mc_InevitableCheckEX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
/* Leaves a deadlocked state undecided. */
ZEL_API void Mc_InevitableCheckAX(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge a, Bdd_Edge s, Bdd_Edge sx);
/* s1 and s1x are null together; otherwise it writes to standard error and changes nothing. */
ZEL_API void Mc_InevitableCheckHME(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x,
                                   Bdd_Edge s1, Bdd_Edge s1x, Bdd_Edge a, Bdd_Edge s2, Bdd_Edge s2x);
ZEL_API void Mc_InevitableCheckHMA(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge a,
                                   Bdd_Edge s, Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckEF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                                  Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckAF(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                                  Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckEG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                                  Bdd_Edge sx);
ZEL_API void Mc_InevitableCheckAG(int cn, Bdd_Edge* f, Bdd_Edge* fx, Bdd_Edge* f1, Bdd_Edge* f1x, Bdd_Edge s,
                                  Bdd_Edge sx);

#ifdef __cplusplus
}
#endif

#endif
