/*
 * Checks the relational operators of the BDD package, which take a keyword such as "#AND Ex xA xR
 * S2R", against a second calculation on plain truth tables. Model turns a keyword into a result
 * table, edgeOf turns that table into a BDD, and the tests compare this edge with the one that the
 * operator returns. The expected edges are kept beside the calls, so the same cases can run again
 * on warm caches, after collections and after reordering. The variables must be created in the
 * order of kNames first, because tables address them by position. The later tests do without the
 * model and use small operands made by hand.
 */
#include <zel/kuldo.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bddFixture.h"
#include "text.h"

namespace zel::test {
namespace {

// Variable i + 1 of the manager is bit i of an assignment. "a1" has no twin, and "x" is in no group.
constexpr std::array kNames = {"a0", "b0",       "r0<P1>",   "s0<P1>",   "p0<P1>",   "q0<P1>",
                               "x",  "r12<P10>", "s12<P10>", "p12<P10>", "q12<P10>", "a1"};
constexpr int kBits = kNames.size();
// Twelve names make 4096 rows. One more name would double the tables and the work of edgeOf, which
// visits a leaf for each row.
constexpr unsigned kRows = 1U << kBits;
using Table = std::bitset<kRows>;

// Some keywords hold tokens that compete, such as "#IMPL #AND" or "Ex Ax". Model settles these by
// a fixed precedence, so their order in the text has no effect.
constexpr const char* kBinaryKeywords[] = {"#AND Ex xA xS",
                                           "#AND R2S",
                                           "#AND Ex xA",
                                           "#AND Ex xP",
                                           "#AND Ex xQ",
                                           "#AND Ex xA xR S2R",
                                           "#AND Ex xR xS",
                                           "#AND Ex xS",
                                           "#AND Ex xR",
                                           "#AND Ex xA xR",
                                           "#AND Ex xB",
                                           "#IMPL Ax xA",
                                           "#IMPL Ax xA xS xQ",
                                           "#IMPL Ax xP",
                                           "#IMPL Ax xR",
                                           "#OR Ax xA",
                                           "#OR Ax xR",
                                           "#OR Ax xS",
                                           "#AND",
                                           "#OR",
                                           "#IMPL",
                                           "#OR Ex xA xR",
                                           "#IMPL Ex xA xR",
                                           "#AND Ax xA xR",
                                           "#OR Ex xR S2R",
                                           "#IMPL Ex xA xR S2R",
                                           "#AND Ax xR S2R",
                                           "#IMPL Ax xR xS Q2P",
                                           "#OR R2S S2R",
                                           "#AND Ex xS R2Q",
                                           "#IMPL #AND Ex xR",
                                           "#AND Ex Ax xR xP",
                                           "#AND Ex xA xR A2B R2P",
                                           "Ex xA S2Q"};

// "xA xR" without Ex or Ax and the empty keyword leave the operand as it is. In "#AND Ex xA" there
// is no second operand to combine with, so just the quantification counts.
constexpr const char* kUnaryKeywords[] = {"R2S",          "Ex xA xS",     "Ex xA xR S2R",
                                          "R2P",          "Ex xA",        "Ex xR S2R",
                                          "R2P S2Q",      "Ex xR xS",     "S2P",
                                          "R2Q",          "Ex xR",        "Ex xS",
                                          "A2B",          "R2S P2Q",      "R2S S2R",
                                          "Ex xR xA S2R", "Ax xA",        "Ex xQ",
                                          "P2Q R2S",      "R2P P2R",      "S2R Q2P",
                                          "R2P R2S",      "xA xR",        "Ex xR xA xP xQ S2R",
                                          "#AND Ex xA",   "Ax xR xB S2R", ""};

// A filter limits a token to processes: <P1> names one, ^<P10> leaves one out and * takes them
// all. A token that can take a filter but has none does nothing here, so the last keyword returns
// its operand unchanged.
constexpr const char* kFilteredKeywords[] = {"Ex xA xR<P1> xP* xQ* S2R*",
                                             "Ex xA xR<P10> xP* xQ* S2R*",
                                             "Ex xA xR<P1><P10> xP* xQ* S2R*",
                                             "Ex xR<P1>",
                                             "Ex xR<P10>",
                                             "Ex xA xR^<P1>",
                                             "Ax xS^<P10> xQ<P10>",
                                             "Ex xR xS*",
                                             "Ex xR* R2S<P1> S2R<P1>",
                                             "Ex xB A2B P2R R2Q S2P",
                                             "R2S"};

// What a keyword does, worked out row by row from its blank-separated words.
class Model {
 public:
  Model(const char* keyword, bool filtered) : words_(splitWords(keyword)), filtered_(filtered) {}

  // The precedence is #IMPL, #OR, #AND. Without an operator g is ignored, so "Ex xA S2Q" works on
  // f alone.
  Table apply(const Table& f, const Table& g) const {
    return apply(has("#IMPL") ? ~f | g : has("#OR") ? f | g : has("#AND") ? f & g : f);
  }

  // Quantifies first, then renames all variables in one step. A variable that is renamed is not
  // quantified, even if the keyword asks for both. With "Ex xR S2R", r is removed from f, and what
  // depended on s then depends on r.
  Table apply(Table f) const {
    std::array<int, kBits> readFrom;
    for (int bit = 0; bit < kBits; ++bit) {
      const int distance = renaming(bit);
      // A2B would move a1 from bit 11 to bit 12, which does not exist, so a1 stays in place. Its
      // distance is still 1, so xA does not quantify it then either.
      readFrom[bit] = bit + distance < kBits ? bit + distance : bit;
      if (distance == 0 && quantifies(bit)) f = quantified(f, bit);
    }
    Table renamed;
    for (unsigned row = 0; row < kRows; ++row) {
      unsigned source = 0;
      // Builds the row of f to look up. With R2S, readFrom[2] is 3, so bit 2 of source comes from
      // bit 3 of row. Reading all bits from the untouched row lets "R2S S2R" swap the two
      // variables.
      for (int bit = 0; bit < kBits; ++bit) source |= (row >> readFrom[bit] & 1) << bit;
      renamed[row] = f[source];
    }
    return renamed;
  }

 private:
  // Compares whole words, so token letters inside a filter, as in "xR<Ex#xR2S>", do not count as a
  // token.
  bool has(const std::string& word) const { return std::ranges::count(words_, word) > 0; }

  // Tells whether a token applies to the variable at this bit. In filtered mode xB, A2B and P2R
  // never apply, the six tokens in the string need a suffix that covers the variable's process,
  // and the others are matched bare.
  bool acts(const std::string& token, int bit) const {
    if (filtered_ && (token == "xB" || token == "A2B" || token == "P2R")) return false;
    if (!filtered_ || std::string("xR xS xP xQ R2S S2R").find(token) == std::string::npos) return has(token);
    // Bits 2 to 5 belong to <P1> and bits 7 to 10 to <P10>. For bit 2, "xR^<P10>" applies and
    // "xR<P10>" does not.
    const bool first = bit < 6;
    return has(token + "*") || has(token + "<P1><P10>") || has(token + (first ? "<P1>" : "<P10>")) ||
           has(token + (first ? "^<P10>" : "^<P1>"));
  }

  static char group(int bit) { return static_cast<char>(std::toupper(kNames[bit][0])); }

  // A variable token has no effect without Ex or Ax. For x the token would be "xX", which none of
  // the keywords holds, so x is never quantified.
  bool quantifies(int bit) const { return (has("Ex") || has("Ax")) && acts({'x', group(bit)}, bit); }

  // Gives the number of positions to move, or 0 for no renaming. The letters stand in the order of
  // the variables within a group: R2Q gives 5 - 2 = 3, from bit 2 to bit 5, and S2R gives 2 - 3 =
  // -1.
  int renaming(int bit) const {
    const std::string creationOrder = "ABRSPQ";
    int distance = 0;
    for (const std::string& token : splitWords("A2B R2S R2P R2Q S2R S2P S2Q P2Q P2R Q2P")) {
      if (token[0] != group(bit) || !acts(token, bit)) continue;
      // The loop goes on after a match, so the last one in the list wins: R2S and R2P together act
      // as R2P, a distance of 2.
      distance = static_cast<int>(creationOrder.find(token[2]) - creationOrder.find(token[0]));
    }
    return distance;
  }

  // Joins the values for both settings of the bit, so the result no longer depends on it. Ax wins
  // if the keyword also has Ex.
  Table quantified(const Table& f, int bit) const {
    Table flipped;
    // The shift binds tighter than ^, so just this one bit of row is inverted.
    for (unsigned row = 0; row < kRows; ++row) flipped[row] = f[row ^ 1U << bit];
    return has("Ax") ? f & flipped : f | flipped;
  }

  std::vector<std::string> words_;
  bool filtered_;
};

// The function of the rows that agree with `row` from `bit` upward.
Bdd_Edge edgeOf(const Table& table, int bit = 0, unsigned row = 0) {
  if (bit == kBits) return table[row] ? bdd_termTrue : bdd_termFalse;
  const Bdd_Edge whenSet = edgeOf(table, bit + 1, row | 1U << bit);
  // ITE accepts the variables in any order, so the conversion also works after swaps, when the
  // manager's order differs from the bit order.
  return Bdd_ITE(Bdd_GetVariableEdge(bit + 1), whenSet, edgeOf(table, bit + 1, row));
}

// Both members stand for the same function: table is the input of Model, edge the input of the
// operators.
struct Function {
  Table table;
  Held edge;
};

// A few short cubes, or their complement: a dense function would be constant after any quantification.
Function sparseFunction(std::mt19937& random) {
  Table table;
  for (unsigned cubes = 1 + random() % 5; cubes > 0; --cubes) {
    // A bit set in fixed is a variable that the cube tests. Half of the time a second mask thins
    // these out, which gives shorter cubes that cover more rows.
    const unsigned fixed = random() % kRows & (random() % 2 ? random() : ~0U);
    const unsigned values = random() & fixed;
    // The cubes are joined by "or". With fixed 5 and values 4, the rows with bit 2 set and bit 0
    // clear become true. If fixed is 0, the whole table does.
    for (unsigned row = 0; row < kRows; ++row) table[row] = table[row] || (row & fixed) == values;
  }
  if (random() % 3 == 0) table.flip();
  return {table, edgeOf(table)};
}

// Picks variables by number, from 1 to 12. The generator is the caller's, so the swaps can be
// repeated from the seed only with the same draws before them.
void shuffleOrder(std::mt19937& random) {
  for (int swaps = 0; swaps < 60; ++swaps) Kuldo_Managed_SwapWithHigher(nullptr, 1 + random() % kBits);
}

// The expected edge is built once, while compute calls the operator anew each time, so a case can
// be checked again after the caches or the order have changed.
struct Case {
  const char* keyword;
  std::function<Bdd_Edge()> compute;
  Held expected;
};

// The lambdas refer to f and g, so both must outlive the returned cases. The keyword pointer is
// copied, since the loop variable ends with its iteration.
std::vector<Case> casesOn(const Function& f, const Function& g) {
  std::vector<Case> cases;
  for (const char* keyword : kBinaryKeywords) {
    cases.push_back({keyword, [&, keyword] { return Bdd_RelOp(f.edge, g.edge, keyword, TRUE); },
                     edgeOf(Model(keyword, false).apply(f.table, g.table))});
  }
  for (const char* keyword : kUnaryKeywords) {
    cases.push_back({keyword, [&, keyword] { return Bdd_RelOpSimple(f.edge, keyword, TRUE); },
                     edgeOf(Model(keyword, false).apply(f.table))});
  }
  for (const char* keyword : kFilteredKeywords) {
    cases.push_back({keyword, [&, keyword] { return Bdd_RelOpComplex(g.edge, keyword, TRUE); },
                     edgeOf(Model(keyword, true).apply(g.table))});
  }
  // The variable after an r is its s twin: 3 and 4 are r0<P1> and s0<P1>, 8 and 9 are r12<P10> and
  // s12<P10>.
  const auto stays = [](Bdd_Variable r) {
    return equivalent(Bdd_GetVariableEdge(r), Bdd_GetVariableEdge(r + 1));
  };
  // The second operand names the r variables whose value must stay the same, so the result is f
  // limited to the rows where both pairs agree.
  cases.push_back({"StabRS",
                   [&] { return Bdd_StabRS(f.edge, Bdd_GetVariableEdge(3) & Bdd_GetVariableEdge(8)); },
                   f.edge & stays(3) & stays(8)});
  return cases;
}

class Relations : public BddFixture {};

TEST_F(Relations, AgreeWithTruthTablesThroughWarmCachesCollectionsAndReordering) {
  // Creation order decides the variable numbers, and edgeOf and the model rely on number i + 1 for
  // bit i.
  for (const char* name : kNames) Bdd_FoaVariable(name);
  for (unsigned seed = 0; seed < 24; ++seed) {
    std::mt19937 random(seed);
    const Function f = sparseFunction(random);
    const Function g = sparseFunction(random);
    const std::vector<Case> cases = casesOn(f, g);
    // The stages build on each other in this order. The second prepares nothing, so its calls meet
    // the cache entries that the first left behind.
    const std::pair<const char*, std::function<void()>> stages[] = {
        {"at first", [] {}},
        {"with warm caches", [] {}},
        {"after a collection", Bdd_Clean},
        {"after swaps", [&] { shuffleOrder(random); }},
        {"after sifting", [] { Bdd_Reorder(bdd_termNull); }},
    };
    for (const auto& [stage, prepare] : stages) {
      prepare();
      for (const Case& each : cases) {
        // Compares edges, not tables: the operator must arrive at the very edge that was built
        // before the collection and the reordering.
        ASSERT_EQ(each.compute(), each.expected.get()) << each.keyword << ", " << stage << ", seed " << seed;
      }
    }
  }
}

// Each token at most once, in any order; a filtered token carries one of the filters that the model knows, or
// one that names no process.
std::string randomKeyword(std::mt19937& random, bool filtered) {
  static const std::vector<std::string> kTokens =
      splitWords("#AND #OR #IMPL Ex Ax xA xB xR xS xP xQ A2B R2S R2P R2Q S2R S2P S2Q P2Q P2R Q2P");
  // The last two filters contain letters that look like tokens. They match neither process, so a
  // token that carries one has no effect.
  static const std::vector<std::string> kFilters =
      splitWords("* <P1> <P10> <P1><P10> ^<P1> ^<P10> <Axle> <Ex#xR2S>");
  std::vector<std::string> words;
  for (const std::string& token : kTokens) {
    // A token is kept one time in three, so a keyword can be empty or hold several operators, both
    // quantifiers and renamings that compete.
    if (random() % 3 > 0) continue;
    const bool takesFilter = filtered && std::string("xR xS xP xQ R2S S2R").find(token) != std::string::npos;
    // The highest value, equal to the number of filters, leaves the token bare, which in filtered
    // mode makes it idle.
    const unsigned choice = random() % (kFilters.size() + 1);
    words.push_back(takesFilter && choice < kFilters.size() ? token + kFilters[choice] : token);
  }
  std::ranges::shuffle(words, random);
  std::string keyword;
  for (const std::string& word : words) keyword += (keyword.empty() ? "" : " ") + word;
  return keyword;
}

// Earlier cases come back on warm caches, after collections and after reordering.
TEST_F(Relations, AgreeWithTruthTablesOnRandomKeywordsInOneLongSequence) {
  for (const char* name : kNames) Bdd_FoaVariable(name);
  std::mt19937 random(7);
  // The cases keep pointers to these operands and to the characters of the keywords. A deque
  // leaves its elements in place when it grows at the end, which a vector would not.
  std::deque<Function> operands;
  std::deque<std::string> keywords;
  std::vector<Case> cases;
  for (int round = 0; round < 600; ++round) {
    const Function& f = operands.emplace_back(sparseFunction(random));
    const Function& g = operands.emplace_back(sparseFunction(random));
    const char* keyword = keywords.emplace_back(randomKeyword(random, round % 3 == 2)).c_str();
    // The rounds take turns: Bdd_RelOp, Bdd_RelOpSimple, then Bdd_RelOpComplex with a filtered
    // keyword. The second operand is drawn in each round but used in the first kind only.
    if (round % 3 == 0) {
      cases.push_back(
          {keyword,
           [first = &f, second = &g, keyword] { return Bdd_RelOp(first->edge, second->edge, keyword, TRUE); },
           edgeOf(Model(keyword, false).apply(f.table, g.table))});
    } else {
      const bool filtered = round % 3 == 2;
      const auto op = filtered ? Bdd_RelOpComplex : Bdd_RelOpSimple;
      cases.push_back({keyword, [operand = &f, keyword, op] { return op(operand->edge, keyword, TRUE); },
                       edgeOf(Model(keyword, filtered).apply(f.table))});
    }
    // Runs the new case and one picked from all so far, so old results are asked for again after
    // many other calls.
    for (const std::size_t which : {cases.size() - 1, random() % cases.size()}) {
      ASSERT_EQ(cases[which].compute(), cases[which].expected.get())
          << '"' << cases[which].keyword << "\", case " << which << ", round " << round;
    }
    if (round % 50 == 49) shuffleOrder(random);
    if (round % 7 == 6) Bdd_Clean();
  }
}

// Few variables, so that a half result often equals a cofactor of an operand, as the shortcuts look for.
TEST_F(Relations, EveryPairOfSmallOperandsGivesTheOperatorFollowedByTheRest) {
  // Created in this order, they are variables 1, 2 and 3, the numbers used in the expected values
  // below.
  const Bdd_Edge variables[] = {var("a0"), var("r0<P>"), var("s0<P>")};
  std::vector<Bdd_Edge> functions;
  // Bit number row of table is the value in that row, so the 256 numbers give every function of
  // three variables. Number 129 is true in rows 0 and 7 only.
  for (unsigned table = 0; table < 256; ++table) {
    Bdd_Edge& f = functions.emplace_back(bdd_termFalse);
    for (unsigned row = 0; row < 8; ++row) {
      Bdd_Edge cube = table >> row & 1 ? bdd_termTrue : bdd_termFalse;
      for (int bit = 0; bit < 3; ++bit) cube &= BddTransferMark(variables[bit], row >> bit & 1);
      f |= cube;
    }
  }
  for (const Bdd_Edge f : functions) {
    for (const Bdd_Edge g : functions) {
      // Variables 1 and 2 are removed before 3 is replaced by 2. The other way round, the
      // quantifier would also remove the renamed variable.
      ASSERT_EQ(Bdd_RelOp(f, g, "#AND Ex xA xR S2R", TRUE),
                Bdd_Compose(Bdd_E(Bdd_E(f & g, 1), 2), 3, variables[1]));
      ASSERT_EQ(Bdd_RelOp(f, g, "#AND Ex xA R2S", TRUE), Bdd_Compose(Bdd_E(f & g, 1), 2, variables[2]));
      ASSERT_EQ(Bdd_RelOp(f, g, "#AND Ex xA xS", TRUE), Bdd_E(Bdd_E(f & g, 1), 3));
      ASSERT_EQ(Bdd_RelOp(f, g, "#OR Ex xA", TRUE), Bdd_E(f | g, 1));
      ASSERT_EQ(Bdd_RelOp(f, g, "#IMPL Ex xA", TRUE), Bdd_E(~f | g, 1));
      ASSERT_EQ(Bdd_NewEq(f, g), Bdd_A(Bdd_A(~f | g, 1), 3));
    }
  }
}

TEST_F(Relations, ProcessNamesHoldNoTokensAndHaveAnyLength) {
  const Bdd_Edge action = var("a0");
  const Bdd_Edge idle = var("r0<Idle>");
  // The names contain Ax, R2P, S2R and xS, a blank, or 999 letters; none of this may be read as
  // part of a keyword.
  const std::string names[] = {"Axle", "SER2PAR", "BUS2RAM", "MaxS", "two words", std::string(999, 'n')};
  for (const std::string& name : names) {
    const Bdd_Edge r = var(("r0<" + name + ">").c_str());
    const Bdd_Edge s = var(("s0<" + name + ">").c_str());
    addVariables({("p0<" + name + ">").c_str()});
    // One step in which the named process goes from r false to s true while Idle holds its r. Idle
    // has no s variable here.
    const Bdd_Edge move = action & idle & ~r & s;
    // Only the named process moves on to its new state, so idle stays in the result. The next two
    // calls drop it as well.
    EXPECT_EQ(Bdd_NewState1(move, name.c_str()), idle & r) << name;
    EXPECT_EQ(Bdd_NewState2(move, name.c_str(), "Idle"), r) << name;
    EXPECT_EQ(Bdd_NewState(move), r) << name;
  }
}

TEST_F(Relations, CachedResultsFollowNewAndRenamedVariables) {
  const Bdd_Edge x = var("x");
  const Bdd_Edge r = var("r0<P>");
  // No s variable exists yet, so there is nothing to rename r to and no twin to compare it with.
  // The same calls after s is created must not return these results from a cache.
  EXPECT_EQ(Bdd_RelOpSimple(x & r, "R2S", TRUE), x & r);
  EXPECT_EQ(Bdd_StabRS(x, r), x);
  const Bdd_Edge s = var("s0<P>");
  EXPECT_EQ(Bdd_RelOpSimple(x & r, "R2S", TRUE), x & s);
  EXPECT_EQ(Bdd_StabRS(x, r), x & equivalent(r, s));

  EXPECT_EQ(Bdd_RelOpSimple(x & r, "Ex xA", TRUE), x & r);
  EXPECT_EQ(Bdd_RelOpComplex(x & r, "Ex xR<P>", TRUE), x);
  // Edges refer to variables by number, so x and r stay usable under their new names. As a0, x now
  // falls under xA, and as r0<Q>, r no longer matches xR<P>.
  Kuldo_Managed_ChangeVariableName(nullptr, 1, "a0");
  Kuldo_Managed_ChangeVariableName(nullptr, 2, "r0<Q>");
  EXPECT_EQ(Bdd_RelOpSimple(x & r, "Ex xA", TRUE), r);
  EXPECT_EQ(Bdd_RelOpComplex(x & r, "Ex xR<P>", TRUE), x & r);

  // The variable before the first is the constant, which is no twin.
  Kuldo_Managed_ChangeVariableName(nullptr, 1, "s1<Q>");
  EXPECT_EQ(Bdd_RelOpSimple(x & s, "S2R", FALSE), x & r);
}

TEST_F(Relations, CachesAreSharedBetweenOperandOrdersAndSpellingsUntilTheyAreEmptied) {
  addVariables({"a0", "r0<P>", "s0<P>"});
  const Bdd_Edge f = var("a0") ^ var("r0<P>");
  const Bdd_Edge g = var("a0") ^ var("s0<P>");
  // True if the call made a single cache search and that search succeeded, so the answer came from
  // the outermost lookup without recursion.
  const auto hitsAtOnce = [](Bdd_Edge first, Bdd_Edge second, const char* keyword) {
    const auto searches = BddRelopCacheSearch();
    const auto hits = BddRelopCacheFind();
    Bdd_RelOp(first, second, keyword, TRUE);
    return BddRelopCacheSearch() == searches + 1 && BddRelopCacheFind() == hits + 1;
  };
  EXPECT_FALSE(hitsAtOnce(f, g, "#AND Ex xA xR"));
  // Swapped operands and reordered tokens must lead to the entry that the call before has stored.
  EXPECT_TRUE(hitsAtOnce(g, f, "xR xA Ex #AND"));
  var("r1<P>");
  EXPECT_TRUE(hitsAtOnce(f, g, "#AND Ex xA xR"));
  BddRelOpGarbageDeleteAll();
  EXPECT_FALSE(hitsAtOnce(f, g, "#AND Ex xA xR"));
  // The caches were emptied just before, so this counts what the one recomputation left.
  EXPECT_EQ(BddRelopCacheNum(), 4);

  // A constant operand must leave no entry behind, while the call on f must leave exactly one.
  Bdd_RelOpSimple(bdd_termTrue, "R2S", TRUE);
  Bdd_RelOpComplex(f, "R2S*", TRUE);
  EXPECT_EQ(BddRelopSimpleCacheNum(), 0);
  EXPECT_EQ(BddRelopComplexCacheNum(), 1);
}

}  // namespace
}  // namespace zel::test
