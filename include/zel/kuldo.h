/* Kuldo, the decision-diagram engine.
 *
 * Every Kuldo_Managed_ operation takes a manager first; a null manager is the default one. A returned edge is
 * valid until the manager's next Kuldo_Managed_Clean, unless a formula keeps it longer. A null edge stands
 * for failure: a null operand, variable 0 or an unknown variable give it silently, and a diagram type that
 * the operation does not handle gives it after a line on standard error. Running out of memory ends the
 * process with status 1. The engine is not thread-safe. */
#ifndef ZEL_KULDO_H
#define ZEL_KULDO_H

#include <stdio.h>
#include <zel/zel.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef char Kuldo_Boolean;
typedef char* Kuldo_String;

/* An index into the variables of a manager, in order of creation. 0 is the constant variable, named "1",
 * which stands below all others. */
typedef unsigned short Kuldo_Variable;

/* A function of one manager: a node's address, with the complement mark in bit 0 and, in type 5, a variable
 * tag in bits 48 to 63. Two edges denote the same function exactly when they are equal. */
typedef void* Kuldo_Edge;

typedef struct KuldoManager* Kuldo_Manager;

/* Called after every collection that deleted nodes, to drop what Kuldo_Managed_IsOK no longer accepts. */
typedef void (*Kuldo_GCFunction)(Kuldo_Manager MNG);

/* Managers */

/* The default manager; null while there is none. */
ZEL_API extern Kuldo_Manager kuldoAnonymousManager;

/* Makes a manager in *mng, or the default one when mng is null. The types are 1 ROBDD, 2 ROBDD with
 * complemented edges, 3 ZBDD, 4 ZBDD with complemented edges and 5 tagged ZBDD; any other ends the process.
 * Also lifts the stack limit of the process and seeds rand(). */
ZEL_API void Kuldo_InitMNG(Kuldo_Manager* mng, int type);

/* Frees the manager with all its edges and clears the handle. A cleared handle is ignored. */
ZEL_API void Kuldo_ExitMNG(Kuldo_Manager* mng);

/* The engine's version; the caller frees it. */
ZEL_API Kuldo_String Kuldo_About(void);

/* The type code, and the type's name, which the engine owns. */
ZEL_API int Kuldo_Managed_GetManagerType(Kuldo_Manager MNG);
ZEL_API const char* Kuldo_Managed_GetManagerName(Kuldo_Manager MNG);

/* Stores each value that is above 0. A collection deletes nodes once gcr blocks of them are obsolete, and
 * enlarges the node table while more than rr nodes per bucket are alive; the F and X values adapt the two at
 * each enlargement. st and cst bound the growth that plain and converging sifting accept. */
ZEL_API void Kuldo_Managed_SetManagerParameters(Kuldo_Manager MNG, float gcr, float gcrF, float gcrX,
                                                float rr, float rrF, float rrX, float st, float cst);

/* Registers the collection callback of a host's cache, behind those registered before. */
ZEL_API void Kuldo_Managed_AddCache(Kuldo_Manager MNG, Kuldo_GCFunction gc);

/* Variables */

/* The variable of that name, added when there is none; a null name asks for a generated one. Types 1 and 2
 * add at the bottom of the order, the others at the top. In types 3 and 4 a new variable (varelem TRUE) is
 * free in every formula, while a new element (FALSE) is absent from it, as either is from any edge that is no
 * formula. More than 4095 variables end the process. */
ZEL_API Kuldo_Variable Kuldo_Managed_FoaVariable(Kuldo_Manager MNG, const char* name, Kuldo_Boolean varelem);
ZEL_API Kuldo_Variable Kuldo_Managed_AddVariableByName(Kuldo_Manager MNG, const char* name);
ZEL_API Kuldo_Variable Kuldo_Managed_AddElementByName(Kuldo_Manager MNG, const char* name);

/* The edge of a new variable placed directly below or above v; null, with a message, when there is no such
 * place. Types 1 and 2; the others add the variable at the top, and then give a message and null. */
ZEL_API Kuldo_Edge Kuldo_Managed_AddVariableBelow(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API Kuldo_Edge Kuldo_Managed_AddVariableAbove(Kuldo_Manager MNG, Kuldo_Variable v);

/* The number of variables, the constant one included. */
ZEL_API Kuldo_Variable Kuldo_Managed_VariableTableNum(Kuldo_Manager MNG);

/* The variable of that name, the topmost one, and the i-th from the top (from 1); 0 when there is none. */
ZEL_API Kuldo_Variable Kuldo_Managed_GetVariable(Kuldo_Manager MNG, const char* name);
ZEL_API Kuldo_Variable Kuldo_Managed_GetLowestVariable(Kuldo_Manager MNG);
ZEL_API Kuldo_Variable Kuldo_Managed_GetIthVariable(Kuldo_Manager MNG, unsigned int i);

/* The variable directly above v (for the topmost one, an index that is not in use) and directly below it. */
ZEL_API Kuldo_Variable Kuldo_Managed_GetPrevVariable(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API Kuldo_Variable Kuldo_Managed_GetNextVariable(Kuldo_Manager MNG, Kuldo_Variable v);

/* Whether fv stands above gv, whether v is the topmost variable, and whether it is the bottom-most. */
ZEL_API Kuldo_Boolean Kuldo_Managed_IsSmaller(Kuldo_Manager MNG, Kuldo_Variable fv, Kuldo_Variable gv);
ZEL_API Kuldo_Boolean Kuldo_Managed_IsLowest(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API Kuldo_Boolean Kuldo_Managed_IsHighest(Kuldo_Manager MNG, Kuldo_Variable v);

/* The function that is true when v is, and the set {{v}} (false in types 1 and 2). */
ZEL_API Kuldo_Edge Kuldo_Managed_GetVariableEdge(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API Kuldo_Edge Kuldo_Managed_GetElementEdge(Kuldo_Manager MNG, Kuldo_Variable v);

/* The name, which the manager owns; null for an unknown variable. */
ZEL_API const char* Kuldo_Managed_GetVariableName(Kuldo_Manager MNG, Kuldo_Variable v);

/* The edge, the name and the name's first character of the variable of f's node. */
ZEL_API Kuldo_Edge Kuldo_Managed_GetTopVariableEdge(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API const char* Kuldo_Managed_GetTopVariableName(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API char Kuldo_Managed_GetTopVariableChar(Kuldo_Manager MNG, Kuldo_Edge f);

/* Renames v, without asking whether the name is free. */
ZEL_API void Kuldo_Managed_ChangeVariableName(Kuldo_Manager MNG, Kuldo_Variable v, const char* name);

/* A variable's value is what Kuldo_Managed_Eval assigns to it (false is 0, any other edge 1) and what
 * Kuldo_Managed_ReplaceByKeyword renames it to. Resetting makes all values false. In types 3 and 4 a new
 * variable changes the edges of all others, so set the values of a renaming after adding its variables. */
ZEL_API void Kuldo_Managed_ResetVariablesValue(Kuldo_Manager MNG);
ZEL_API void Kuldo_Managed_SetVariableValue(Kuldo_Manager MNG, Kuldo_Variable v, Kuldo_Edge f);
ZEL_API Kuldo_Edge Kuldo_Managed_GetVariableValue(Kuldo_Manager MNG, Kuldo_Variable v);

/* A pointer that the host attaches to a variable. Clearing passes every such pointer to free(). */
ZEL_API void Kuldo_Managed_SetVariableData(Kuldo_Manager MNG, Kuldo_Variable v, void* data);
ZEL_API void* Kuldo_Managed_GetVariableData(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API void Kuldo_Managed_ClearVariablesData(Kuldo_Manager MNG);

/* Nodes and edges */

/* The plain edge to the terminal, false, true, and the function that holds only when all variables are 0. */
ZEL_API Kuldo_Edge Kuldo_Managed_GetTerminal(Kuldo_Manager MNG);
ZEL_API Kuldo_Edge Kuldo_Managed_GetConstantZero(Kuldo_Manager MNG);
ZEL_API Kuldo_Edge Kuldo_Managed_GetConstantOne(Kuldo_Manager MNG);
ZEL_API Kuldo_Edge Kuldo_Managed_GetBaseSet(Kuldo_Manager MNG);

/* A successor as it is stored, without f's own mark; f itself at the terminal. The successor then lives at
 * least as long as f's node. */
ZEL_API Kuldo_Edge Kuldo_GetThen(Kuldo_Edge f);
ZEL_API Kuldo_Edge Kuldo_GetElse(Kuldo_Edge f);

/* The variable of f's node; 0 for the terminal. */
ZEL_API Kuldo_Variable Kuldo_GetTopVariable(Kuldo_Edge f);

/* The successor f with its parent's mark passed on as the type requires; leftright is TRUE for an
 * else-successor. */
ZEL_API Kuldo_Edge Kuldo_Managed_TransferMark(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Boolean mark,
                                              Kuldo_Boolean leftright);

/* In type 5, f with its tag moved one variable down; f itself in the other types. */
ZEL_API Kuldo_Edge Kuldo_Managed_IncTag(Kuldo_Manager MNG, Kuldo_Edge f);

/* Finds or adds the node of v with else-successor pf and then-successor pt, which must lie below v. ptag is
 * v, or in type 5 the new edge's tag; 0 asks for the node as given, without the reduction rules. */
ZEL_API Kuldo_Edge Kuldo_Managed_TaggedFoaNode(Kuldo_Manager MNG, Kuldo_Variable v, Kuldo_Edge pf,
                                               Kuldo_Edge pt, Kuldo_Variable ptag,
                                               Kuldo_Boolean garbageAllowed);

/* A mark on each node, for a host's own traversals. SelectFunction marks the nodes of f down to the terminal,
 * stopping at those marked already. */
ZEL_API void Kuldo_Managed_SelectNode(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void Kuldo_Managed_DeselectNode(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API Kuldo_Boolean Kuldo_Managed_IsSelected(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void Kuldo_Managed_SelectFunction(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void Kuldo_Managed_DeselectAll(Kuldo_Manager MNG);

/* Whether two functions have the same diagram, variables being compared by name. */
ZEL_API Kuldo_Boolean Kuldo_Managed_IsEqv(Kuldo_Manager MNG1, Kuldo_Edge f1, Kuldo_Manager MNG2,
                                          Kuldo_Edge f2);

/* The value of f under the variables' values. */
ZEL_API Kuldo_Boolean Kuldo_Managed_Eval(Kuldo_Manager MNG, Kuldo_Edge f);

/* The probability of f when each variable is 1 with the probability (a double) that its data points to. A
 * variable without data is 0. In the set types it is the weight of f's combinations, each variable of the
 * manager counted in every combination, present or absent. */
ZEL_API double Kuldo_Managed_EvalProbability(Kuldo_Manager MNG, Kuldo_Edge f);

/* Formulae */

/* Looks up "0", "1", the variables and then the named formulae. *idx becomes the entry's index: 0 for a
 * variable, and the place where it would be inserted when there is none, in which case *f becomes null. */
ZEL_API Kuldo_Boolean Kuldo_Managed_FindFormula(Kuldo_Manager MNG, const char* name, unsigned int* idx,
                                                Kuldo_Edge* f);

/* Keeps f through `count` cleanings: -1 for none, 0 for any number. A name replaces the formula that bore it;
 * the names of constants and variables are refused with a warning. An unnamed formula (a null name) also ends
 * with the next purge. Gives the index of a named entry, otherwise 0. */
ZEL_API unsigned int Kuldo_Managed_AddFormula(Kuldo_Manager MNG, const char* name, Kuldo_Edge f, int count);

/* Marks an entry as deleted; its nodes go with the next purge. FALSE for no entry and for a constant. */
ZEL_API Kuldo_Boolean Kuldo_Managed_DeleteFormula(Kuldo_Manager MNG, const char* name);
ZEL_API Kuldo_Boolean Kuldo_Managed_DeleteIthFormula(Kuldo_Manager MNG, unsigned int i);

/* Entry i: "0", "1", the named entries in byte order, then the unnamed ones; null beyond the table. The
 * manager owns the name, which is null for an unnamed entry and "KULDO_DELETED_FORMULA" for a deleted one. */
ZEL_API Kuldo_Edge Kuldo_Managed_GetIthFormula(Kuldo_Manager MNG, unsigned int i);
ZEL_API const char* Kuldo_Managed_GetIthFormulaName(Kuldo_Manager MNG, unsigned int i);

/* Ages and collection */

/* Starts a new age: from now on a collection may reclaim every edge that no formula keeps. */
ZEL_API void Kuldo_Managed_Clean(Kuldo_Manager MNG);

/* Whether f's node is known to be alive in this age, and making it so while it has not been reclaimed. */
ZEL_API Kuldo_Boolean Kuldo_Managed_IsOK(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void Kuldo_Managed_Refresh(Kuldo_Manager MNG, Kuldo_Edge f);

/* Collects obsolete nodes: when they are many, or with `total` however few. `purge` also drops unnamed and
 * deleted formulae and every edge that no formula keeps. A targetLT other than 0 restricts the collection to
 * the variables from targetGEQ down to just above targetLT, and to the obsolete nodes that lead there. */
ZEL_API void Kuldo_Managed_GC(Kuldo_Manager MNG, Kuldo_Variable targetLT, Kuldo_Variable targetGEQ,
                              Kuldo_Boolean purge, Kuldo_Boolean total);

/* Frees everything but the constants, the variables and the named formulae that outlive this age. */
ZEL_API void Kuldo_Managed_Purge(Kuldo_Manager MNG);

/* For each of the four operation caches: its collection callback, emptying it, and dropping the entries that
 * mention a node above v. The manager must not be null. */
ZEL_API void KuldoOPGarbage(Kuldo_Manager MNG);
ZEL_API void KuldoEAGarbage(Kuldo_Manager MNG);
ZEL_API void KuldoRCGarbage(Kuldo_Manager MNG);
ZEL_API void KuldoReplaceGarbage(Kuldo_Manager MNG);
ZEL_API void KuldoOPGarbageDeleteAll(Kuldo_Manager MNG);
ZEL_API void KuldoEAGarbageDeleteAll(Kuldo_Manager MNG);
ZEL_API void KuldoRCGarbageDeleteAll(Kuldo_Manager MNG);
ZEL_API void KuldoReplaceGarbageDeleteAll(Kuldo_Manager MNG);
ZEL_API void KuldoOPGarbageNewVariable(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API void KuldoEAGarbageNewVariable(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API void KuldoRCGarbageNewVariable(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API void KuldoReplaceGarbageNewVariable(Kuldo_Manager MNG, Kuldo_Variable v);

/* Boolean operations */

/* The usual connectives. Gt is f AND NOT g, Leq is NOT f OR g, and ITE is g where f holds and h elsewhere. In
 * type 2, Not only flips the mark, so its result lives exactly as long as f. */
ZEL_API Kuldo_Edge Kuldo_Managed_Not(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API Kuldo_Edge Kuldo_Managed_And(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Or(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Xor(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Nand(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Nor(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Xnor(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Gt(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Leq(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_ITE(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g, Kuldo_Edge h);

/* Whether f implies g. */
ZEL_API Kuldo_Boolean Kuldo_Managed_IsLeq(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);

/* Removing and replacing variables */

/* f with v fixed to a value, and with v quantified existentially and universally. */
ZEL_API Kuldo_Edge Kuldo_Managed_Restrict(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Variable v,
                                          Kuldo_Boolean value);
ZEL_API Kuldo_Edge Kuldo_Managed_E(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Variable v);
ZEL_API Kuldo_Edge Kuldo_Managed_A(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Variable v);

/* The cube of the variables that f depends on: their conjunction, or in types 3 and 4 the set that holds
 * their one combination. False for a constant; as a cube, false names no variable. */
ZEL_API Kuldo_Edge Kuldo_Managed_Support(Kuldo_Manager MNG, Kuldo_Edge f);

/* Quantify the variables of a cube. AndAbstract does so existentially in f AND g, without building that. */
ZEL_API Kuldo_Edge Kuldo_Managed_ExistAbstract(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge cube);
ZEL_API Kuldo_Edge Kuldo_Managed_UnivAbstract(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge cube);
ZEL_API Kuldo_Edge Kuldo_Managed_AndAbstract(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g, Kuldo_Edge cube);

/* Two functions that agree with f wherever d holds; that of Simplify has no variable which f lacks. For a
 * false d they are false and null. Types 1 and 2; the others give f after a message. */
ZEL_API Kuldo_Edge Kuldo_Managed_Constrain(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge d);
ZEL_API Kuldo_Edge Kuldo_Managed_Simplify(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge d);

/* Whether f determines v: no two assignments that differ only in v both satisfy f. Types 1 and 2. */
ZEL_API Kuldo_Boolean Kuldo_Managed_IsVariableDependent(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Variable v);

/* f with g in the place of v. */
ZEL_API Kuldo_Edge Kuldo_Managed_Compose(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g, Kuldo_Variable v);

/* Renames each variable to the one that its value names: all at once, but in types 3 and 4 one after another
 * by index. Results are cached under the keyword, which must always mean the same renaming, or be null. */
ZEL_API Kuldo_Edge Kuldo_Managed_ReplaceByKeyword(Kuldo_Manager MNG, Kuldo_Edge f, const char* keyword);

/* Functions as sets of combinations, each combination the variables that are 1 in a satisfying assignment */

/* v flipped in every combination, and the combinations in which v has the value. */
ZEL_API Kuldo_Edge Kuldo_Managed_Change(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Variable v);
ZEL_API Kuldo_Edge Kuldo_Managed_VarSubset(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Variable v,
                                           Kuldo_Boolean value);

/* v removed from every combination. Types 3 and 4. */
ZEL_API Kuldo_Edge Kuldo_Managed_ElementAbstract(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Variable v);

/* Every union of a combination of f with one of g. */
ZEL_API Kuldo_Edge Kuldo_Managed_Product(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);

/* The product without the pairs in which only g's combination has a variable of the cube. Types 3 and 4. */
ZEL_API Kuldo_Edge Kuldo_Managed_SelectiveProduct(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g,
                                                  Kuldo_Edge cube);

/* The combinations of f that contain one of g (types 1 to 4), and those contained in one of g (types 3 and 4;
 * types 1 and 2 give null unless an operand is false or the two are equal). */
ZEL_API Kuldo_Edge Kuldo_Managed_Supset(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);
ZEL_API Kuldo_Edge Kuldo_Managed_Subset(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Edge g);

/* The combinations of at most n elements. Types 1 to 4, and type 5 for n = 0. */
ZEL_API Kuldo_Edge Kuldo_Managed_Permitsym(Kuldo_Manager MNG, Kuldo_Edge f, int n);

/* The maximal combinations. Types 3 and 4. */
ZEL_API Kuldo_Edge Kuldo_Managed_Stretch(Kuldo_Manager MNG, Kuldo_Edge f);

/* One combination of f, leaving variables out where it can; `support` is not read. Types 3 and 4. */
ZEL_API Kuldo_Edge Kuldo_Managed_ExtractMinterm(Kuldo_Manager MNG, Kuldo_Edge support, Kuldo_Edge f);

/* Functions from numbers */

/* Minterm n over the cube `support`, whose topmost variable is the most significant bit. Null for more than
 * 63 variables. */
ZEL_API Kuldo_Edge Kuldo_Managed_CreateMinterm(Kuldo_Manager MNG, Kuldo_Edge support, unsigned long long n);

/* The function with the truth table x, whose most significant bit is minterm 0. Null for more than 5
 * variables. */
ZEL_API Kuldo_Edge Kuldo_Managed_CreateFunction(Kuldo_Manager MNG, Kuldo_Edge support, unsigned long long x);

/* That share of the minterms, or of the combinations, of the support, drawn with rand(). Null for a ratio
 * outside 0 to 1 or more than 63 variables. */
ZEL_API Kuldo_Edge Kuldo_Managed_RandomFunction(Kuldo_Manager MNG, Kuldo_Edge support, double ratio);
ZEL_API Kuldo_Edge Kuldo_Managed_RandomSet(Kuldo_Manager MNG, Kuldo_Edge support, double ratio);

/* Measures of one function; all are 0 for a null edge */

/* Nodes, terminals included; the nodes it would have without complemented edges; and those edges. */
ZEL_API unsigned int Kuldo_Managed_CountNodes(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API unsigned int Kuldo_Managed_CountNodesPlain(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API unsigned int Kuldo_Managed_CountComplementedEdges(Kuldo_Manager MNG, Kuldo_Edge f);

/* The number of variables that f depends on. `select` makes no difference to a host. */
ZEL_API unsigned int Kuldo_Managed_DependentVariableNumber(Kuldo_Manager MNG, Kuldo_Edge f,
                                                           Kuldo_Boolean select);

/* The paths to true, modulo 2^64. */
ZEL_API unsigned long long Kuldo_Managed_CountPaths(Kuldo_Manager MNG, Kuldo_Edge f);

/* The satisfying assignments over nvars variables; over those that f depends on when nvars is 0 or, with a
 * warning, too small. Types 3 and 4 count combinations, whatever nvars is. */
ZEL_API double Kuldo_Managed_CountMinterms(Kuldo_Manager MNG, Kuldo_Edge f, int nvars);

/* The fraction of all assignments that satisfy f, and the minterms per node. */
ZEL_API double Kuldo_Managed_DensityOfFunction(Kuldo_Manager MNG, Kuldo_Edge f, int nvars);
ZEL_API double Kuldo_Managed_DensityOfBDD(Kuldo_Manager MNG, Kuldo_Edge f, int nvars);

/* The greatest and the average depth of a node in the unfolded diagram, the root being at depth 1. */
ZEL_API unsigned int Kuldo_MaxLevel(Kuldo_Edge f);
ZEL_API float Kuldo_AvgLevel(Kuldo_Edge f);

/* The smallest and the largest node count of f over all orders of the variables it depends on. 0, with a
 * message, for 10 variables or more. */
ZEL_API unsigned int Kuldo_Managed_MinNodes(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API unsigned int Kuldo_Managed_MaxNodes(Kuldo_Manager MNG, Kuldo_Edge f);

/* Reordering
 *
 * In types 1 to 4 the formulae and the results of this age keep their edges and their meaning, so it pays to
 * clean first. That includes what Kuldo_GetThen and Kuldo_GetElse gave, but from then on only for this age.
 * An older edge into the middle of a formula must be refreshed to come through. In type 5 only the formulae
 * and the variable and element edges come through, with new values: look them up again. No operation here
 * writes to the variables' data. */

/* Bit y % 64 of word [x][y / 64] says that variable x is wished above variable y. */
typedef unsigned long long KuldoOrderingTable[4096][64];

/* Exchange v with the variable directly below it, and directly above it. They give that variable, or 0 when
 * there is none. */
ZEL_API Kuldo_Variable Kuldo_Managed_SwapWithHigher(Kuldo_Manager MNG, Kuldo_Variable v);
ZEL_API Kuldo_Variable Kuldo_Managed_SwapWithLower(Kuldo_Manager MNG, Kuldo_Variable v);

/* The names from the top down, each in double quotes, separated by commas and ending with "1". The caller
 * frees the text. */
ZEL_API Kuldo_String Kuldo_Managed_GetOrdering(Kuldo_Manager MNG);

/* Takes the order of such a text. Unknown names are ignored, and a variable that is not listed stays with the
 * nearest listed one above it. */
ZEL_API void Kuldo_Managed_SetOrdering(Kuldo_Manager MNG, const char* ordering);

/* Orders by the bytes of the names; by the unsigned short that each variable's data points to, the smallest
 * on top and a variable without data as if it were not listed; and by a matrix. A matrix that contradicts
 * itself gives some order. */
ZEL_API void Kuldo_Managed_SetAlphabeticOrdering(Kuldo_Manager MNG);
ZEL_API void KuldoSetOrderingByData(Kuldo_Manager MNG);
ZEL_API void KuldoSetOrdering(Kuldo_Manager MNG, KuldoOrderingTable ordering);

/* Seeks an order in which f has fewer nodes, or the whole manager when f is null; with `converge`, again and
 * again until a pass gains nothing. PurgeAndReorder first purges everything but f. Both give TRUE. */
ZEL_API Kuldo_Boolean Kuldo_Managed_Sifting(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Boolean converge);
ZEL_API Kuldo_Boolean Kuldo_Managed_PurgeAndReorder(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Boolean converge);

/* The same without the statistics: for the whole manager, for f on a private copy, and for f in place. A null
 * f gives FALSE, and so, after a message, does one for the last form that lives only for this age. */
ZEL_API Kuldo_Boolean KuldoGlobalSifting(Kuldo_Manager MNG, Kuldo_Boolean converge);
ZEL_API Kuldo_Boolean KuldoSiftingOnFunction(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Boolean converge);
ZEL_API Kuldo_Boolean KuldoSiftingOnFunctionDirect(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Boolean converge);

/* Try all n! orders of the manager's variables, and end in the first that gives the named formula the fewest
 * nodes, or the most. */
ZEL_API void Kuldo_Managed_MinimizeBDD(Kuldo_Manager MNG, const char* name);
ZEL_API void Kuldo_Managed_MaximizeBDD(Kuldo_Manager MNG, const char* name);

/* Between Init and Exit each Step makes one swap that leads to an order not yet visited (the method of
 * Steinhaus, Johnson and Trotter). FALSE when there is none left, or a variable was added meanwhile. */
ZEL_API void KuldoSjtInit(Kuldo_Manager MNG);
ZEL_API Kuldo_Boolean KuldoSjtStep(Kuldo_Manager MNG);
ZEL_API void KuldoSjtExit(Kuldo_Manager MNG);

/* Copying */

/* The same function in MNG2, whatever the two types and orders are. MNG2 gets every variable of MNG1 by name,
 * with its data pointer, and when it had none also their order. */
ZEL_API Kuldo_Edge Kuldo_Managed_Copy(Kuldo_Manager MNG1, Kuldo_Manager MNG2, Kuldo_Edge f);

/* Copies a formula, if MNG1 has it, to one that lasts for MNG2's current age. Warns when it replaces one. */
ZEL_API void Kuldo_Managed_CopyFormula(Kuldo_Manager MNG1, Kuldo_Manager MNG2, const char* name);

/* Statistics */

/* The node table: its buckets, its blocks, the records in them, the most nodes ever in use, the nodes in use
 * (the terminal included) and those of one variable. */
ZEL_API unsigned int Kuldo_Managed_NodeTableSize(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableBlockNumber(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableGenerated(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableMax(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableNum(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableNumVar(Kuldo_Manager MNG, Kuldo_Variable v);

/* The enlargements, collections, swaps and siftings so far, and the calls of ITE, of And and Or, and of Xor.
 */
ZEL_API unsigned int Kuldo_Managed_NodeTableResizeNumber(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableGCNumber(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableSwapNumber(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableSiftingNumber(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableITENumber(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableANDORNumber(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableXORNumber(Kuldo_Manager MNG);

/* The milliseconds of processor time spent in collecting and in sifting. */
ZEL_API unsigned int Kuldo_Managed_NodeTableGCTime(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_NodeTableDRTime(Kuldo_Manager MNG);

/* The entries of the formula table, "0" and "1" included. */
ZEL_API unsigned int Kuldo_Managed_FormulaTableNum(Kuldo_Manager MNG);

/* The buckets that are not empty, and the greatest and the average length of their chains (NaN for none). */
ZEL_API unsigned int Kuldo_Managed_ListUsed(Kuldo_Manager MNG);
ZEL_API unsigned int Kuldo_Managed_ListMaxLength(Kuldo_Manager MNG);
ZEL_API float Kuldo_Managed_ListAvgLength(Kuldo_Manager MNG);

/* The look-ups and the hits of the cache of the Boolean operations. */
ZEL_API unsigned long long Kuldo_Managed_OPCacheSearch(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_OPCacheFind(Kuldo_Manager MNG);

/* These events are too frequent to be counted: the result is always 0. */
ZEL_API unsigned long long Kuldo_Managed_NodeTableFoaNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_NodeTableFindNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_NodeTableCompareNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_NodeTableAddNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_NodeTableGCObsoleteNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_NodeTableITERecursiveNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_NodeTableANDORRecursiveNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_NodeTableXORRecursiveNumber(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_OPCacheInsert(Kuldo_Manager MNG);
ZEL_API unsigned long long Kuldo_Managed_OPCacheOverwrite(Kuldo_Manager MNG);

/* An estimate of the bytes that the manager's tables take once they are fully used, with the order counted as
 * a KuldoOrderingTable. */
ZEL_API unsigned long long Kuldo_Managed_ReadMemoryInUse(Kuldo_Manager MNG);

/* Writes the parameters and the statistics to f, or to standard output when f is null. */
ZEL_API void Kuldo_Managed_PrintInfo(Kuldo_Manager MNG, FILE* f);

/* Checks the manager's tables, and describes the first inconsistency, if any, on standard error. */
ZEL_API void KuldoSystemReport(Kuldo_Manager MNG);

/* Print the measures of a function, one line about the node of an edge, and one about the edge itself. */
ZEL_API void KuldoFunctionReport(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void KuldoDebugNode(Kuldo_Manager MNG, Kuldo_Edge node);
ZEL_API void KuldoDebugEdge(Kuldo_Manager MNG, Kuldo_Edge f);

/* Readers; their messages go to standard output */

/* Gives TRUE and sets *result when it knows the name. */
typedef Kuldo_Boolean (*Kuldo_LookupFunction)(const char* name, Kuldo_Edge* result);

/* Reads a name and a diagram over existing variables, as in "f x(0)(*y(0)(1))", into a permanent formula.
 * Gives the name, which the caller frees; on failure an empty text, which it must not free. Types 1 and 2;
 * the others give null. */
ZEL_API Kuldo_String Kuldo_Managed_Eval0(Kuldo_Manager MNG, const char* s);

/* Reads a prefix expression such as "(AND a (NOT b) (EXOR c d) (OR e f))". A name is sought through `lookup`,
 * which may be null, then among the variables and formulae, and else becomes a variable. A name that stands
 * alone needs a blank behind it. Null, with a message, on failure. */
ZEL_API Kuldo_Edge Kuldo_Managed_Eval1x(Kuldo_Manager MNG, const char* s, Kuldo_LookupFunction lookup);

/* Reads an infix expression of up to 1023 tokens, in which unknown names become variables; null on failure.
 * From the tightest binding: ! ~ (not), & * (and), \ (and not), / (not and); ^ % (xor), | + (or); - (xnor),
 * < (is implied by), > (implies), @ (nand). */
ZEL_API Kuldo_Edge Kuldo_Managed_Eval2(Kuldo_Manager MNG, const char* s);

/* Builds a diagram from numV variable names, topmost first, and from a word that is skipped followed by numN
 * rows "number name kind else then" (in type 5 with a tag name after each successor; -1 is no successor). The
 * kinds are 0 false, 1 the terminal, 2 the label, 3 the label with a marked edge, 4 a node and 5 a node with
 * a marked edge. A run from a tag down to a node makes every variable between them in this manager's order 0;
 * the names only add variables. Gives the edge of the last label; null for a table that is no diagram in
 * this manager's order. A number without a row or an unknown node name ends the process. */
ZEL_API Kuldo_Edge Kuldo_Managed_ConstructBDD(Kuldo_Manager MNG, int numV, const char* varlist, int numN,
                                              const char* nodelist);

/* Reads a Grafko file of the manager's type, under the same rules, into a formula for this age; but in type 5
 * a run makes only the variables of the file's var line 0, and a number without a row or an unknown node name
 * fails the read after its message. Gives `name` itself; when that is null the file's label, which the caller
 * frees. Null on failure, with nothing stored. */
ZEL_API Kuldo_String Kuldo_Managed_ReadGrafko(Kuldo_Manager MNG, const char* filename, const char* name);

/* Reads the gates of the first module of a Verilog netlist. Each output becomes a formula that lasts until
 * the next cleaning; the reader itself cleans the manager after every gate. A file that cannot be read is
 * ignored. An undeclared net, or a wire that is read before it is driven, ends the process. */
ZEL_API void Kuldo_Managed_ReadVerilogFile(Kuldo_Manager MNG, const char* filename);

/* Writers; a null file name is standard output, and a file that cannot be opened is skipped */

/* The diagram node by node: on one line, and behind a label in the form that Kuldo_Managed_Eval0 reads. */
ZEL_API void Kuldo_Managed_PrintfBDD(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void Kuldo_Managed_WriteBDD(Kuldo_Manager MNG, const char* filename, Kuldo_Edge f, const char* label);

/* The truth table over at most 6 dependent variables, whose values are left true. */
ZEL_API void Kuldo_Managed_PrintfTable(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void Kuldo_Managed_WriteTable(Kuldo_Manager MNG, const char* filename, Kuldo_Edge f);

/* One product for each of the first 100 paths to true. */
ZEL_API void Kuldo_Managed_PrintfSOP(Kuldo_Manager MNG, Kuldo_Edge f);
ZEL_API void Kuldo_Managed_WriteSOP(Kuldo_Manager MNG, const char* filename, Kuldo_Edge f);

/* The combinations of f. Types 1 and 2 do so in a manager of at most 16 variables, whose values are left
 * true, and with `negative` also list those that are 0. */
ZEL_API void Kuldo_Managed_PrintfMinterms(Kuldo_Manager MNG, Kuldo_Edge f, Kuldo_Boolean negative);

/* Draws f for Graphviz, with numbered nodes or, when `style` is TRUE, in layers. An id other than -1 cuts the
 * names of the nodes before "<". Gives the highest node number; 0 on failure. */
ZEL_API unsigned int Kuldo_Managed_WriteDot(Kuldo_Manager MNG, const char* filename, Kuldo_Edge f,
                                            const char* label, int id, Kuldo_Boolean style);

/* The place of one node of the numbered drawing. */
typedef struct KuldoXY {
  int id;
  Kuldo_String label;
  int x;
  int y;
  Kuldo_Boolean isConstant;
} KuldoXY;

/* Writes f for the Grafko viewer. `table` is null, or has a row for each node of the numbered drawing from
 * the label, node 0, on. Gives the highest node number; 0 on failure. */
ZEL_API unsigned int Kuldo_Managed_WriteGrafko(Kuldo_Manager MNG, const char* filename, Kuldo_Edge f,
                                               const char* label, const KuldoXY* table);

#ifdef __cplusplus
}
#endif

#endif
