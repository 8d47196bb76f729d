/* The process algebra: the tables of sorts, processes and compositions, their encoding as relations, and the
 * way back from relations to names.
 *
 * Records refer to each other by index. A table may move when it grows, so keep indices, not pointers, across
 * any call that adds to it. The tables own their texts and arrays, and keep alive every edge that stands in
 * them. Messages go to standard output unless a declaration says otherwise; a null name is always refused. */
#ifndef ZEL_PA_H
#define ZEL_PA_H

#include <zel/bdd.h>
#include <zel/zel.h>

#ifdef __cplusplus
extern "C" {
#endif

/* In a sort of 128 actions or more, Pa_FindSortAction and Pa_FOASortAction go through an index that does not
 * see a name written in place: a lookup of the new name misses its row, and Pa_FOASortAction adds a second
 * action of that name. Actions are added by Pa_FOASortAction, which keeps the index right, and are not
 * renamed. */
typedef struct Pa_Action {
  Zel_String name; /* without direction mark */
  Bdd_Edge p;      /* its code, with the direction left free except for TAU; null until the sort is encoded */
} Pa_Action;

/* A named set of actions. Inside a relation an action is the number 2 * index + direction. */
typedef struct Pa_Sort {
  Zel_String name;
  int encoded;            /* 1 once encoded: no further action can be added */
  int numVar;             /* action variables, the direction included */
  unsigned int maxWeight; /* 2 to the power numVar */
  int numActions;
  Pa_Action* table; /* TAU is action 0 and FINAL action 1 */
  Bdd_Variable a0;  /* the direction: true for an output */
  Bdd_Variable b0;  /* its twin */
  Zel_Boolean deleted;
} Pa_Sort;

/* In a process of 128 states or more, Pa_FindStateProcess and the operations that find or add a state go
 * through an index that does not see a name written in place: a lookup of the new name misses its row, and a
 * find-or-add makes a second state of that name. Pa_FindComposedStateProcess reads bddComp the same way. The
 * operations that add states, Pa_DeleteStateProcess, Pa_ExpandGates (also within Pa_EncodeProcess) and
 * Pa_RenameProcess write names and keep the index right, and Pa_AddComposedStateProcess does the same for
 * bddComp. */
typedef struct Pa_State {
  Zel_String name;  /* "own<process>"; a gate bears the bare name of a process, a removed state "" */
  Bdd_Edge bddR;    /* its index over the r variables; null until the process is encoded */
  Bdd_Edge bddS;    /* the same over the s variables */
  Bdd_Edge bddComp; /* the state of a composition that it stands for, or null */
  Bdd_Edge acc;     /* acceptance sets of testing equivalence, or null */
  Bdd_Edge minacc;
  Zel_String ccs; /* scratch text, or null; freed with the state */
  Zel_Boolean final;
} Pa_State;

/* In a table of 128 transitions or more, Pa_FOATransition searches through an index that does not see a row
 * rewritten in place; the rows that it adds itself are found. */
typedef struct Pa_Transition {
  int source; /* index in tableS */
  int action; /* index in the sort */
  int type;   /* 0 for an input (?), 1 for an output (!) */
  int dest;   /* index in tableS */
} Pa_Transition;

/* A labelled transition system. It is "partially composed" when it is encoded and has a relation that is not
 * false, but no transition table.
 * In a table of 128 processes or more, Pa_FindProcess, and every operation that finds a process by name, go
 * through an index that does not see a name written in place: a lookup of the new name misses its row, and
 * Pa_AddNewProcess makes a second process of that name. Pa_AddNewProcess, Pa_RenameProcess, Pa_DeleteProcess
 * and Pa_RemoveDeletedProcesses write names and keep the index right. */
typedef struct Pa_Process {
  Zel_String name;
  Zel_String compname;    /* the composition it was made from, or null */
  int sort;               /* -1 when there is none */
  int encoded;            /* 1 once encoded */
  int numVar;             /* state bits */
  unsigned int maxWeight; /* 2 to the power numVar */
  int numStates;          /* gates and removed states included */
  Pa_State* tableS;
  int initial;       /* -1 when there is none */
  Bdd_Edge stateBDD; /* all states, over the r variables */
  int numTransitions;
  Pa_Transition* tableT;
  Bdd_Edge d;        /* the transition relation, over the r, a and s variables */
  Bdd_Edge stab;     /* r = s */
  Bdd_Edge stablist; /* the conjunction of the r variables */
  Zel_Boolean trace; /* these three ask for a minimization before the process is composed */
  Zel_Boolean weak;
  Zel_Boolean strong;
  Zel_Boolean deleted;
} Pa_Process;

/* A parallel composition. Its states range over the variables of its components. */
typedef struct Pa_Composition {
  Zel_String name;
  int type; /* 3 * group + mode; -1 for a wrapped process and for a synchronous product */
  int numProcesses;
  int* tableP; /* the components, as indices in pa_processTable */
  int numActions;
  int* tableA; /* the actions listed for restriction or synchronisation, as indices in the sort */
  int sort;    /* -1 when there is none */
  Bdd_Edge initialBDD;
  Bdd_Edge stateBDD; /* the states found so far */
  Bdd_Edge deadlockedBDD;
  Bdd_Edge transitionBDD;
  Bdd_Edge actionsBDD;
  /* The working arrays of composing, each null or from malloc: di, alphabet, dinew and dicube have one entry
   * for each component; dij, dijnew and dijcube one for each ordered pair. */
  Bdd_Edge* di;
  Bdd_Edge* dij;
  Bdd_Edge* alphabet;
  Bdd_Edge* dinew;
  Bdd_Edge* dijnew;
  Bdd_Edge* dicube;
  Bdd_Edge* dijcube;
  Bdd_Edge snew;        /* found, but not yet expanded */
  Zel_Boolean onthefly; /* explored by the model checker as far as it needs */
  Zel_Boolean full;
  Zel_Boolean trace; /* these three ask for a minimization of the result */
  Zel_Boolean weak;
  Zel_Boolean strong;
} Pa_Composition;

/* 1 while the package is initialised. */
ZEL_API extern int pa_status;

/* The tables and their lengths. A deleted sort or process stays, named "__DELETED__", until compaction. */
ZEL_API extern int pa_sorts;
ZEL_API extern int pa_processes;
ZEL_API extern int pa_compositions;
ZEL_API extern Pa_Sort* pa_sortTable;
ZEL_API extern Pa_Process* pa_processTable;
ZEL_API extern Pa_Composition* pa_compositionTable;

/* The package */

/* Does nothing. */
ZEL_API void Pa_Init(void);
/* Starts with empty tables. A second call only prints a message. */
ZEL_API void Pa_InitPkg(void);
/* Frees the tables and leaves named formulae alone. A host that restarts the Bdd package must restart this
 * one too. */
ZEL_API void Pa_ExitPkg(void);
/* Prints the banner. */
ZEL_API void Pa_AboutPkg(void);

/* Sorts */

/* The index of a new sort that holds TAU and FINAL; for a name in use, a notice and that sort's index. */
ZEL_API int Pa_AddNewSort(const char* name);
/* The index of the sort, or -1. */
ZEL_API int Pa_FindSort(const char* name);
/* Finds or adds an action; TAU in any letter case is 0. A new action for an encoded sort gives -1. */
ZEL_API int Pa_FOASortAction(Pa_Sort* sort, const char* name);
/* The index of the action of exactly this name, or -1. */
ZEL_API int Pa_FindSortAction(const Pa_Sort* sort, const char* name);
/* Empties the sort, marks it deleted and deletes its formulae. -1 is ignored. */
ZEL_API void Pa_DeleteSort(int num);
/* Moves the last sort into the place of each deleted one. No index held elsewhere is rewritten. */
ZEL_API void Pa_RemoveDeletedSorts(void);
/* With `full`, saves each code as "Action_<sort>_<action>"; otherwise as an unnamed formula. */
ZEL_API void Pa_SaveSortActions(const Pa_Sort* s, Zel_Boolean full);

/* Processes */

/* The index of a new, empty process; for a name in use, a notice and -1. */
ZEL_API int Pa_AddNewProcess(const char* name);
/* The index of the process, or -1. */
ZEL_API int Pa_FindProcess(const char* name);
/* Empties the process, marks it deleted and deletes its formulae. -1 is ignored. */
ZEL_API void Pa_DeleteProcess(int num);
/* Moves the last process into the place of each deleted one. No index held elsewhere is rewritten. */
ZEL_API void Pa_RemoveDeletedProcesses(void);
/* Renames a process and its states, in place of any process that bears the new name, and encodes it again if
 * it was encoded. A process without states, or partially composed, gets a message and nothing changes. */
ZEL_API void Pa_RenameProcess(const char* oldName, const char* newName);
/* Adds an unencoded copy on the sort `copysort` (null: the same sort) and gives its index. The lists of
 * actions, separated by blanks, are paired into renamings that act one after another. The copy of a partially
 * composed process is encoded and keeps its sort. Failure gives -1, and may leave the copy without
 * transitions. */
ZEL_API int Pa_CopyProcess(const char* name, const char* copy, const char* copysort, const char* oldActions,
                           const char* newActions);
/* With `full`, saves the codes of each state as "State_", "NextState_" and "CompState_<process>_<state>";
 * otherwise as unnamed formulae. */
ZEL_API void Pa_SaveProcStates(const Pa_Process* p, Zel_Boolean full);
/* Not implemented: says so on standard error and exits with status 1. */
ZEL_API void Pa_AddStab(Bdd_Edge d, const char* name);

/* States, gates and transitions. Each operation that adds one gives its index, or a message and -1 when the
 * process is encoded; only an empty table still takes a gate or a transition then. In a state's full name the
 * process's name is cut before its first "#". */

/* TRUE for a name that is not empty and holds no "<". */
ZEL_API Zel_Boolean Pa_IsGate(const char* name);
/* The first state of exactly this name, or -1. */
ZEL_API int Pa_FindStateProcess(const Pa_Process* proc, const char* name);
/* Adds a state of exactly this name, even when there is one already. */
ZEL_API int Pa_AddStateProcess(Pa_Process* proc, const char* name);
/* Finds or adds a state; a name without "<" is first completed to a full name. */
ZEL_API int Pa_FOAStateProcess(Pa_Process* proc, const char* name);
/* Finds or adds a gate: a reference to the initial state of the process of that name. */
ZEL_API int Pa_FOAGateProcess(Pa_Process* proc, const char* name);
/* Adds a state whose own name gets as many primes as make it new. */
ZEL_API int Pa_AddAdaptedStateProcess(Pa_Process* proc, const char* name);
/* Adds a state named by the prefix and the new number of states. */
ZEL_API int Pa_AddNextStateProcess(Pa_Process* proc, const char* prefix);
/* The first state whose bddComp is F, or -1. A null or constant F is reported on standard error. */
ZEL_API int Pa_FindComposedStateProcess(const Pa_Process* proc, Bdd_Edge F);
/* Adds a numbered state whose bddComp is F. A null or constant F is reported on standard error. */
ZEL_API int Pa_AddComposedStateProcess(Pa_Process* proc, Bdd_Edge F, const char* prefix);
/* The number of states that are neither gates nor removed. */
ZEL_API int Pa_NumberStateProcess(const Pa_Process* proc);
/* Blanks a state in place; no index and no transition changes. */
ZEL_API void Pa_DeleteStateProcess(Pa_Process* proc, int num);
/* Finds or adds a transition; its values are not checked. Large tables are searched through an index, so a
 * row that the host has rewritten in place may be added a second time, which changes no relation. */
ZEL_API int Pa_FOATransition(Pa_Process* proc, int state1, int action, int type, int state2);

/* Compositions */

/* The index of a new composition with lists of numP and numA zeros; for a name in use, a notice and -1. */
ZEL_API int Pa_AddNewComposition(const char* name, int type, int numP, int numA);
/* The index of the composition, or -1. */
ZEL_API int Pa_FindComposition(const char* name);
/* The position of a process among the components, or -1. */
ZEL_API int Pa_FindProcessComp(const Pa_Composition* c, const char* name);
/* Frees the composition, deletes its formulae and moves the last one into its place. -1 is ignored. */
ZEL_API void Pa_RemoveComposition(int num);
/* Wraps an encoded process as a composition of the same name. Gives its index, or -1. */
ZEL_API int Pa_Process2Composition(const char* name);
/* Makes an encoded process of the same name: with `full` one with a transition table, otherwise a partially
 * composed one. Either holds the initial state, with or without moves. Gives its index, or -1 with nothing
 * added. */
ZEL_API int Pa_Composition2Process(const char* name, Zel_Boolean full);

/* Encoding. A failure prints a message and leaves `encoded` at 0. */

/* Gives every action of the sort its code, unless that was done before. */
ZEL_API void Pa_EncodeSort(const char* name);
/* Replaces the gates of an unencoded process by the processes they name; a gate that names none becomes a
 * state without moves. Gives 0, or -1 with the process unchanged when an action does not fit its sort, or a
 * gate leads only to gates, to a process without initial state or to a partially composed one. */
ZEL_API int Pa_ExpandGates(Pa_Process* p);
/* Expands the gates, renumbers the states breadth-first and builds the codes and the relation, unless that
 * was done before. A transition that names a missing state or action ends the program with status 1. */
ZEL_API void Pa_EncodeProcess(const char* name);
/* Moves the processes of a list, separated by blanks, onto the sort (null: each keeps its own) and encodes
 * them. It stops at the first process that uses an action which the sort lacks, and leaves it on its own
 * sort. */
ZEL_API void Pa_EncodeMultiProcesses(const char* plist, const char* sort);

/* Decoding. Each operation counts the elements of F, and prints them too when `write` is set. A count that
 * does not fit gives the largest value of the result type. A null F gives a message and 0. */

/* A set of actions; each direction counts. */
ZEL_API unsigned int Pa_DecodeSortActions(const Pa_Sort* s, Bdd_Edge F, Zel_Boolean write);
/* The same set as a text, empty on failure. The caller frees it. */
ZEL_API Zel_String Pa_DecodeSortActions1(const Pa_Sort* s, Bdd_Edge F, Zel_Boolean write);
/* Prints the code of every action of an encoded sort. */
ZEL_API void Pa_DecodeSort(const char* name);
/* A set of states, over the r variables. */
ZEL_API unsigned int Pa_DecodeProcessStates(const Pa_Process* p, Bdd_Edge F, Zel_Boolean write);
ZEL_API unsigned int Pa_DecodeCompStates(const Pa_Composition* c, Bdd_Edge F, Zel_Boolean write);
/* A set of transitions, over the r, a and s variables. */
ZEL_API unsigned long long Pa_DecodeProcessTR(const Pa_Process* p, Bdd_Edge F, Zel_Boolean write);
ZEL_API unsigned long long Pa_DecodeCompTR(const Pa_Composition* c, Bdd_Edge F, Zel_Boolean write);
/* Print all transitions, or without `write` their number. An unknown name prints nothing. */
ZEL_API void Pa_DecodeProcess(const char* name, Zel_Boolean write);
ZEL_API void Pa_DecodeComposition(const char* name, Zel_Boolean write);
/* Pairs of states, the first over the r and the second over the p variables. For a null F the form for two
 * processes gives the largest value in place of 0. */
ZEL_API unsigned int Pa_DecodeProcProcPair(const Pa_Process* p1, const Pa_Process* p2, Bdd_Edge F,
                                           Zel_Boolean write);
ZEL_API unsigned int Pa_DecodeCompProcPair(const Pa_Composition* c, const Pa_Process* p, Bdd_Edge F,
                                           Zel_Boolean write);
ZEL_API unsigned int Pa_DecodeCompCompPair(const Pa_Composition* c1, const Pa_Composition* c2, Bdd_Edge F,
                                           Zel_Boolean write);

/* Extraction. Each operation picks the first element of f, trying false before true for every variable. A set
 * that is null, empty or not of the expected kind ends the program with status 1, except where stated. */

/* The code of one action, with its direction left free. */
ZEL_API Bdd_Edge Pa_ExtractSortAction(const Pa_Sort* s, Bdd_Edge f);
/* One state; false for the empty set. */
ZEL_API Bdd_Edge Pa_ExtractProcState(const Pa_Process* p, Bdd_Edge f);
/* One state of a composition. */
ZEL_API Bdd_Edge Pa_ExtractCompState(const Pa_Composition* c, Bdd_Edge f);
/* One transition; false for the empty set and, after a message, for null. */
ZEL_API Bdd_Edge Pa_ExtractProcTransition(const Pa_Process* p, Bdd_Edge f);
ZEL_API Bdd_Edge Pa_ExtractCompTransition(const Pa_Composition* c, Bdd_Edge f);
/* One action as the number 2 * index + direction. */
ZEL_API unsigned int Pa_EnumerateSortAction(const Pa_Sort* s, Bdd_Edge f);
/* The index of one state. */
ZEL_API unsigned int Pa_EnumerateProcState(const Pa_Process* p, Bdd_Edge f);

/* Listings. An unknown name gets a message. */

/* The numbered entries of a table. */
ZEL_API void Pa_WriteKnownSorts(void);
ZEL_API void Pa_WriteKnownProcesses(void);
ZEL_API void Pa_WriteKnownCompositions(void);
/* The numbered actions of a sort. */
ZEL_API void Pa_WriteSort(const char* name);
/* A process at a level of detail: 0 counts, 1 names, 2 both, 3 also every state. At most 1000 transitions. */
ZEL_API void Pa_WriteProcess(const char* name, char type);
/* A process as CCS equations, after expanding its gates: 0 counts, 1 equations, 2 both. */
ZEL_API void Pa_WriteProcessCCS(const char* name, char type);
/* A process in FSP notation; `type` is not used. */
ZEL_API void Pa_WriteProcessFSP(const char* name, char type);

/* Adds the sorts and processes of a file in the process description language. Errors are printed, reading
 * goes on at the next definition, and the result is always 0. */
ZEL_API int Pa_ParseSortProcess(const char* fileName);

#ifdef __cplusplus
}
#endif

#endif
