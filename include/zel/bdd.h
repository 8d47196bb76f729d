/* The relational layer: Boolean functions, sets of states and transition relations on one shared manager.
 *
 * Call Bdd_InitPkg before anything else. A result is valid until the next Bdd_Clean; a formula keeps it
 * longer. Operands are functions, never bdd_termNull, unless a declaration says otherwise. Running out of
 * memory ends the process with status 1.
 *
 * The group of a variable is the first letter of its name:
 *   a           an action bit "a0", "a1", ...; its twin b is created right after it
 *   r, s, p, q  a state bit "r0<P>" of process P, its next-state bit and two copies, created in this order
 */
#ifndef ZEL_BDD_H
#define ZEL_BDD_H

#include <stdio.h>

#include "zel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A Boolean function. Two edges denote the same function exactly when their p are equal. */
typedef struct Bdd_Edge {
  void* p;          /* the engine's edge; null for no function */
  Zel_Boolean mark; /* bit 0 of p: the edge is complemented */
} Bdd_Edge;

/* Variables are numbered in the order of their creation. 0 is the constant variable "1", below all others. */
typedef unsigned int Bdd_Variable;

/* Lifecycle */

/* 1 while the package is initialised. */
ZEL_API extern int bdd_status;

/* True, false and the absence of a function, set by Bdd_InitPkg. */
ZEL_API extern Bdd_Edge bdd_termTrue;
ZEL_API extern Bdd_Edge bdd_termFalse;
ZEL_API extern Bdd_Edge bdd_termNull;

/* Does nothing; every package has this hook. */
ZEL_API void Bdd_Init(void);

/* Makes the default manager. A second call only prints a message. */
ZEL_API void Bdd_InitPkg(void);

/* Frees the manager: every edge is invalid afterwards. Without Bdd_InitPkg it only prints a message. */
ZEL_API void Bdd_ExitPkg(void);

/* Prints the banner. */
ZEL_API void Bdd_AboutPkg(void);

/* Tunes collection, resizing and sifting, as Kuldo_Managed_SetManagerParameters does. A value that is not
 * above 0 keeps the present one. */
ZEL_API void Bdd_SetManagerParameters(float gcr, float gcrF, float gcrX, float rr, float rrF, float rrX,
                                      float st, float cst);

/* Variables */

/* The number of variables, the constant one included. */
ZEL_API unsigned int Bdd_VariableNum(void);

/* The variable named x; when there is none it is added, at the next index. */
ZEL_API Bdd_Variable Bdd_FoaVariable(const char* x);

/* The name belongs to the manager. */
ZEL_API const char* Bdd_GetVariableName(Bdd_Variable v);

/* The function that is true exactly when v is; bdd_termNull for variable 0. */
ZEL_API Bdd_Edge Bdd_GetVariableEdge(Bdd_Variable v);

/* The weight is what the variable adds to a binary code when it is true; 0xFFFFFFFF until it is set,
 * and until then it adds nothing. */
ZEL_API void Bdd_SetVariableWeight(Bdd_Variable v, unsigned int w);
ZEL_API unsigned int Bdd_GetVariableWeight(Bdd_Variable v);

/* The position of the variable's process in the composition being decoded; -1 until it is set. */
ZEL_API void Bdd_SetVariableProcComp(Bdd_Variable v, int n);
ZEL_API int Bdd_GetVariableProcComp(Bdd_Variable v);

/* Whether the top variable of f is nearer the root than that of g; the same for two variables. */
ZEL_API Zel_Boolean Bdd_IsSmaller(Bdd_Edge f, Bdd_Edge g);
ZEL_API Zel_Boolean Bdd_IsVariableSmaller(Bdd_Variable fv, Bdd_Variable gv);

/* The values that Bdd_Replace renames by: false, as after the reset, leaves a variable alone. */
ZEL_API void Bdd_ResetVariablesValue(void);
ZEL_API void Bdd_SetVariableValue(Bdd_Variable v, Bdd_Edge f);

/* Boolean operations */

/* The usual connectives. */
ZEL_API Bdd_Edge Bdd_NOT(Bdd_Edge f);
ZEL_API Bdd_Edge Bdd_AND(Bdd_Edge f, Bdd_Edge g);
ZEL_API Bdd_Edge Bdd_OR(Bdd_Edge f, Bdd_Edge g);
ZEL_API Bdd_Edge Bdd_XOR(Bdd_Edge f, Bdd_Edge g);

/* g where f, or the variable v, is true; h elsewhere. */
ZEL_API Bdd_Edge Bdd_ITE(Bdd_Edge f, Bdd_Edge g, Bdd_Edge h);
ZEL_API Bdd_Edge Bdd_VarITE(Bdd_Variable v, Bdd_Edge g, Bdd_Edge h);

/* The satisfying assignments over nvars variables (0: over those that f depends on); 0 for bdd_termNull. */
ZEL_API double Bdd_CountMinterm(Bdd_Edge f, unsigned int nvars);

/* f with v fixed to a value, replaced by g, or quantified. Variable 0 gives bdd_termNull. */
ZEL_API Bdd_Edge Bdd_Restrict(Bdd_Edge f, Bdd_Variable v, Zel_Boolean value);
ZEL_API Bdd_Edge Bdd_Compose(Bdd_Edge f, Bdd_Variable v, Bdd_Edge g);
ZEL_API Bdd_Edge Bdd_E(Bdd_Edge f, Bdd_Variable v);
ZEL_API Bdd_Edge Bdd_A(Bdd_Edge f, Bdd_Variable v);

/* The conjunction of the variables that f depends on; false for a constant. */
ZEL_API Bdd_Edge Bdd_Support(Bdd_Edge f);

/* Takes the top variable off such a conjunction and gives its name, which belongs to the manager. */
ZEL_API const char* Bdd_PopFromSupport(Bdd_Edge* spp);

/* Renames every variable to the top variable of its value. The keyword names the renaming in the cache, so it
 * must always stand for the same one; a null keyword is not cached. */
ZEL_API Bdd_Edge Bdd_Replace(Bdd_Edge f, const char* keyword);

/* Gives f: the name of a variable always stands for that variable, so there is no formula to put in its
 * place. */
ZEL_API Bdd_Edge Bdd_Expand(const char* fname, Bdd_Edge f);

/* Read a prefix or an infix expression; an unknown name becomes a variable. A text that does not parse gives
 * the engine's message and bdd_termNull. */
ZEL_API Bdd_Edge Bdd_Eval1(const char* s);
ZEL_API Bdd_Edge Bdd_Eval2(const char* s);

/* Walking a diagram */

/* The successors of f's top node, without f's own mark; a constant gives itself. */
ZEL_API Bdd_Edge BddGetThen(Bdd_Edge f);
ZEL_API Bdd_Edge BddGetElse(Bdd_Edge f);

/* f, complemented when mark is TRUE. */
ZEL_API Bdd_Edge BddTransferMark(Bdd_Edge f, Zel_Boolean mark);

/* The top variable (0 for a constant), its name, which belongs to the manager, and its group. */
ZEL_API Bdd_Variable BddGetTopVariable(Bdd_Edge f);
ZEL_API const char* BddGetTopVariableName(Bdd_Edge f);
ZEL_API char BddGetTopVariableChar(Bdd_Edge f);

/* Whether f's top node is known to be alive in this age. */
ZEL_API Zel_Boolean BddIsOK(Bdd_Edge f);

/* Set, clear and test the visiting mark of f's top node. */
ZEL_API void BddSelectNode(Bdd_Edge f);
ZEL_API void BddDeselectNode(Bdd_Edge f);
ZEL_API Zel_Boolean BddIsSelected(Bdd_Edge f);

/* Marks all nodes of f and the terminal; the repair clears the mark of every node of the manager. */
ZEL_API void BddNodeSelect(Bdd_Edge f);
ZEL_API void BddNodeRepair(Bdd_Edge f);

/* The node on v with the else-successor pf and the then-successor pt, both of which must lie below v. */
ZEL_API Bdd_Edge BddFoaNode(Bdd_Variable v, Bdd_Edge pf, Bdd_Edge pt);

/* Swaps two edges. */
ZEL_API void BddExchange(Bdd_Edge* f, Bdd_Edge* g);

/* Formulae and memory */

/* Ends the age: from now on an edge that no formula keeps may be reclaimed. */
ZEL_API void Bdd_Clean(void);

/* Reclaims now what may be reclaimed. */
ZEL_API void Bdd_Garbage(void);

/* Lets f live until the next Bdd_Clean. */
ZEL_API void Bdd_Refresh(Bdd_Edge f);

/* Purges, then sifts the variable order: for the size of f, or of everything when f is bdd_termNull. Named
 * formulae, f and the edges in the library's tables survive; unnamed formulae do not. */
ZEL_API void Bdd_Reorder(Bdd_Edge f);

/* Looks up "0", "1", a variable, then a formula. Gives FALSE and bdd_termNull when x is none of them. */
ZEL_API Zel_Boolean Bdd_FindFormula(const char* x, Bdd_Edge* f);

/* Keeps f under prefix and name, in place of an earlier formula of that name. Either may be null; for a null
 * name the address of f is taken. The name of a constant or a variable is refused with a warning. */
ZEL_API void Bdd_SaveFormula(const char* prefix, const char* name, Bdd_Edge f);

/* Keeps f without a name: through count cleanings, or all of them for 0, or none for -1. Bdd_Reorder ends
 * it in any case. */
ZEL_API void Bdd_SaveTmpFormula(Bdd_Edge f, int count);

/* Deletes a named formula. A null or unknown name does nothing. */
ZEL_API void Bdd_DeleteFormula(const char* prefix, const char* name);

/* Frees *list and puts there the names of the formulae, separated by blanks. The caller frees it. */
ZEL_API void BddListFormulaByName(Zel_String* list);

/* Relational operators
 *
 * A keyword such as "#AND Ex xA xR S2R" names a whole step. Its tokens may stand anywhere, in any order:
 *   #AND #OR #IMPL       the operator; of several, the last in this list
 *   Ex Ax                quantify the named groups; with both, universally
 *   xA xB xR xS xP xQ    the groups
 *   A2B R2S R2P R2Q S2R S2P S2Q P2Q P2R Q2P
 *                        rename a group, all at once; of several for one group, the last in this list, and
 *                        any of them goes before quantifying it. A variable without such a twin stays.
 * Other text is ignored, and so is whatever stands between "<" and ">". firsttime has no effect: pass TRUE.
 */

/* The operator on f and g, then the quantifications and renamings. Without an operator g is ignored. */
ZEL_API Bdd_Edge Bdd_RelOp(Bdd_Edge f, Bdd_Edge g, const char* format, Zel_Boolean firsttime);

/* The quantifications and renamings on f alone. */
ZEL_API Bdd_Edge Bdd_RelOpSimple(Bdd_Edge f, const char* format, Zel_Boolean firsttime);

/* As Bdd_RelOpSimple, without xB, A2B and P2R; but xR, xS, xP, xQ, R2S and S2R act only on the processes of
 * the filter right behind them: "<P><Q>" those named, "^<P>" all others, "*" all, and no filter none. */
ZEL_API Bdd_Edge Bdd_RelOpComplex(Bdd_Edge f, const char* format, Zel_Boolean firsttime);

/* The targets of the moves in f, written over r. */
ZEL_API Bdd_Edge Bdd_NewState(Bdd_Edge f);

/* The same when only one or two processes move: the r variables of the others stay. */
ZEL_API Bdd_Edge Bdd_NewState1(Bdd_Edge f, const char* name);
ZEL_API Bdd_Edge Bdd_NewState2(Bdd_Edge f, const char* name1, const char* name2);

/* Where f implies g for all values of the a, s and q variables. */
ZEL_API Bdd_Edge Bdd_NewEq(Bdd_Edge f, Bdd_Edge g);

/* f, with every variable of stablist, a conjunction of r variables, equal to its s twin. */
ZEL_API Bdd_Edge Bdd_StabRS(Bdd_Edge f, Bdd_Edge stablist);

/* The highest slot index of each result cache. */
ZEL_API extern const unsigned int bddRelOpCacheSize;
ZEL_API extern const unsigned int bddRelOpSimpleCacheSize;
ZEL_API extern const unsigned int bddRelOpComplexCacheSize;
ZEL_API extern const unsigned int bddStabRSCacheSize;

/* Empty one result cache each. */
ZEL_API void BddRelOpGarbageDeleteAll(void);
ZEL_API void BddRelOpSimpleGarbageDeleteAll(void);
ZEL_API void BddRelOpComplexGarbageDeleteAll(void);
ZEL_API void BddStabRSGarbageDeleteAll(void);

/* Encoding */

/* The cube that writes n over tabVar[min] to tabVar[i], whose weights increase. A remainder is dropped. */
ZEL_API Bdd_Edge Bdd_EncodeMinterm(const Bdd_Variable* tabVar, int n, int i, int min);

/* The first path of f to true, else before then, as a cube; false for false. */
ZEL_API Bdd_Edge Bdd_ExtractBranch(Bdd_Edge f);

/* Decoding
 *
 * A decoder appends one record for each path of f to true (to false when mark is TRUE), else before then, and
 * counts them in *rnum, which the caller sets to 0. A record has a range for each group in the decoder's
 * name: it stands for the codes that agree with min on the bits where min and max agree. Start a range of k
 * bits at 0 and 2^k - 1. A path through a variable of another group gives no record.
 *
 * A letter written three times is a composition of n processes. Its decodingTable holds the starting min and
 * max of process i at 2i and 2i + 1 and is left as it was; its results are n arrays each, one for a process.
 * A variable belongs to the process of its Bdd_SetVariableProcComp; outside 0 to n - 1, to another group.
 *
 * The caller frees the result arrays. Without a record their pointers are not touched.
 */

/* A set of actions; a set of states; a transition relation; pairs of states. */
ZEL_API void Bdd_DecodeA(Bdd_Edge f, Zel_Boolean mark, unsigned minA, unsigned maxA, unsigned* rnum,
                         unsigned** rmin, unsigned** rmax);
ZEL_API void Bdd_DecodeR(Bdd_Edge f, Zel_Boolean mark, unsigned minR, unsigned maxR, unsigned* rnum,
                         unsigned** rmin, unsigned** rmax);
ZEL_API void Bdd_DecodeRAS(Bdd_Edge f, Zel_Boolean mark, unsigned minR, unsigned maxR, unsigned minA,
                           unsigned maxA, unsigned minS, unsigned maxS, unsigned* rnum, unsigned** rminr,
                           unsigned** rmaxr, unsigned** rmina, unsigned** rmaxa, unsigned** rmins,
                           unsigned** rmaxs);
ZEL_API void Bdd_DecodeRP(Bdd_Edge f, Zel_Boolean mark, unsigned minR, unsigned maxR, unsigned minP,
                          unsigned maxP, unsigned* rnum, unsigned** rminr, unsigned** rmaxr, unsigned** rminp,
                          unsigned** rmaxp);

/* A composition's states; its transitions; its states paired with a process's, or with a composition's. */
ZEL_API void Bdd_DecodeRRR(unsigned n, Bdd_Edge f, Zel_Boolean mark, const unsigned* decodingTableR,
                           unsigned* rnum, unsigned** rmin, unsigned** rmax);
ZEL_API void Bdd_DecodeRRRASSS(unsigned n, Bdd_Edge f, Zel_Boolean mark, unsigned minA, unsigned maxA,
                               const unsigned* decodingTableR, const unsigned* decodingTableS, unsigned* rnum,
                               unsigned** rminr, unsigned** rmaxr, unsigned** rmina, unsigned** rmaxa,
                               unsigned** rmins, unsigned** rmaxs);
ZEL_API void Bdd_DecodeRRRP(unsigned n, Bdd_Edge f, Zel_Boolean mark, const unsigned* decodingTableR,
                            unsigned minP, unsigned maxP, unsigned* rnum, unsigned** rminr, unsigned** rmaxr,
                            unsigned** rminp, unsigned** rmaxp);
ZEL_API void Bdd_DecodeRRRPPP(unsigned n1, unsigned n2, Bdd_Edge f, Zel_Boolean mark,
                              const unsigned* decodingTableR, const unsigned* decodingTableP, unsigned* rnum,
                              unsigned** rminr, unsigned** rmaxr, unsigned** rminp, unsigned** rmaxp);

/* Extraction
 *
 * An extractor adds to its outputs the codes of the first path that the decoder of the same name would
 * report, free bits as 0. It gives FALSE, and changes nothing, when there is no such path.
 */

/* One action; one state; one transition. */
ZEL_API Zel_Boolean Bdd_ExtractA(Bdd_Edge f, Zel_Boolean mark, unsigned* minA);
ZEL_API Zel_Boolean Bdd_ExtractR(Bdd_Edge f, Zel_Boolean mark, unsigned* minR);
ZEL_API Zel_Boolean Bdd_ExtractRAS(Bdd_Edge f, Zel_Boolean mark, unsigned* minR, unsigned* minA,
                                   unsigned* minS);

/* One state or transition of a composition: the code of process i goes to entry 2i. A variable without a
 * position counts as one of another group; the tables must reach every position that is set in f. */
ZEL_API Zel_Boolean Bdd_ExtractRRR(Bdd_Edge f, Zel_Boolean mark, unsigned* decodingTableR);
ZEL_API Zel_Boolean Bdd_ExtractRRRASSS(Bdd_Edge f, Zel_Boolean mark, unsigned* minA, unsigned* decodingTableR,
                                       unsigned* decodingTableS);

/* Output. Each finds a function by name, as Bdd_FindFormula does, or prints that there is none. */

/* Print the diagram, the truth table, or a sum of at most 100 products. */
ZEL_API void Bdd_WriteBDD(const char* name);
ZEL_API void Bdd_WriteTable(const char* name);
ZEL_API void Bdd_WriteFunction(const char* name);

/* Writes a drawing for dot and gives its number of nodes, 0 on failure. A null filename is standard output;
 * id -1 asks for full variable names. */
ZEL_API int Bdd_WriteDot(const char* filename, const char* name, int id);

/* Writes a Grafko file, laid out by the program dot on the search path. Gives 0, or a message and -1. */
ZEL_API int Bdd_WriteGrafko(const char* filename, const char* name, int id);

/* Statistics */

/* Write the manager's report, or "nodes/deepest level/average level" of f. A null s is standard output. */
ZEL_API void Bdd_SystemStat(FILE* s);
ZEL_API void Bdd_FunctionStat(FILE* s, Bdd_Edge f);

/* Bytes in use; buckets of the node table; the most nodes at one time; node records made; collections. */
ZEL_API unsigned long long Bdd_Stat_ReadMemoryInUse(void);
ZEL_API unsigned int Bdd_Stat_NodeTableSize(void);
ZEL_API unsigned int Bdd_Stat_NodeTableMax(void);
ZEL_API unsigned int Bdd_Stat_NodeTableGenerated(void);
ZEL_API unsigned int Bdd_Stat_NodeTableGCNumber(void);

/* The node table in more detail; Garbage is the number of collections. */
ZEL_API unsigned int BddNodeTableSize(void);
ZEL_API unsigned int BddNodeTableBlockNumber(void);
ZEL_API unsigned int BddNodeTableGenerated(void);
ZEL_API unsigned int BddNodeTableMax(void);
ZEL_API unsigned int BddNodeTableNum(void);
ZEL_API unsigned int BddNodeTableGarbage(void);
ZEL_API unsigned int BddNodeTableSwapNumber(void);
ZEL_API unsigned int BddNodeTableSiftingNumber(void);

/* The buckets in use, and the longest and the average chain. */
ZEL_API unsigned int BddListUsed(void);
ZEL_API unsigned int BddListMaxLength(void);
ZEL_API float BddListAvgLength(void);

/* Lookups and hits of the engine's cache of Boolean operations. Insert and Overwrite are always 0. */
ZEL_API unsigned long long BddIteCacheSearch(void);
ZEL_API unsigned long long BddIteCacheFind(void);
ZEL_API unsigned long long BddIteCacheInsert(void);
ZEL_API unsigned long long BddIteCacheOverwrite(void);

/* For each relational cache: calls of its operator, lookups, hits, and stores into an occupied slot. */
ZEL_API unsigned long long BddRelopCacheNum(void);
ZEL_API unsigned long long BddRelopCacheSearch(void);
ZEL_API unsigned long long BddRelopCacheFind(void);
ZEL_API unsigned long long BddRelopCacheOverwrite(void);
ZEL_API unsigned long long BddRelopSimpleCacheNum(void);
ZEL_API unsigned long long BddRelopSimpleCacheSearch(void);
ZEL_API unsigned long long BddRelopSimpleCacheFind(void);
ZEL_API unsigned long long BddRelopSimpleCacheOverwrite(void);
ZEL_API unsigned long long BddRelopComplexCacheNum(void);
ZEL_API unsigned long long BddRelopComplexCacheSearch(void);
ZEL_API unsigned long long BddRelopComplexCacheFind(void);
ZEL_API unsigned long long BddRelopComplexCacheOverwrite(void);
ZEL_API unsigned long long BddStabRSCacheSearch(void);
ZEL_API unsigned long long BddStabRSCacheFind(void);
ZEL_API unsigned long long BddStabRSCacheOverwrite(void);

/* The nodes of f, with and without complemented edges, and its deepest and average level. All are 0 for
 * bdd_termNull. */
ZEL_API unsigned int BddNodeNumber(Bdd_Edge f);
ZEL_API unsigned int BddNodeNumberPlain(Bdd_Edge f);
ZEL_API unsigned int BddNodeMaxLevel(Bdd_Edge f);
ZEL_API float BddNodeAvgLevel(Bdd_Edge f);

/* The number of variables that f depends on, and of its satisfying assignments over nvars variables. */
ZEL_API unsigned int BddVariableNumber(Bdd_Edge f);
ZEL_API double BddMintermCount(Bdd_Edge f, int nvars);

#ifdef __cplusplus
}
#endif

#endif
