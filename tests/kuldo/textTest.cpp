// The readers and writers: exact texts, round trips, the real dot, and input that is malformed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "capture.h"
#include "text.h"
#include "truthTable.h"

namespace zel::test {
namespace {

using testing::ExitedWithCode;
using testing::HasSubstr;

// The edge starts as null, and tests below compare the result with nullptr to show that a name was
// not stored.
Kuldo_Edge formula(Kuldo_Manager manager, const std::string& name) {
  Kuldo_Edge f = nullptr;
  Kuldo_Managed_FindFormula(manager, name.c_str(), nullptr, &f);
  return f;
}

// A count of zero or less gives the empty string.
std::string repeated(const std::string& text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

// A death test only sees standard error.
void sendOutputToErrors() { dup2(STDERR_FILENO, STDOUT_FILENO); }

// A table holds one bit per assignment, so the bitwise operators on these constants compute the
// expected functions without using the library.
const TruthTable a = tableOfVariable(1), b = tableOfVariable(2), c = tableOfVariable(3),
                 d = tableOfVariable(4);

// The parameter is the manager type. The range below excludes its upper end, so the types are 1 to
// 5.
class Text : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Types, Text, testing::Range(1, 6), testing::PrintToStringParamName());

// Evaluates infix texts and compares the edges with diagrams built from tables. Comparing edges is
// enough because a reduced, ordered diagram is canonical within one manager: equal functions share
// one edge.
TEST_P(Text, InfixExpressions) {
  const TestManager manager(GetParam(), true);
  // The rows fix grouping as well as operators. & binds tighter than |, while a > b > c groups
  // from the left: (!a | b) > c is (a & !b) | c. A closing bracket need not match its opening one,
  // and it may be missing at the end.
  const std::pair<const char*, TruthTable> cases[] = {
      {"a | b & c", a | (b & c)},
      {"!a & b", ~a & b},
      {"~(a | b]", ~(a | b)},
      {"a > b > c", (a & ~b) | c},
      {"a < b", a | ~b},
      {"a / b", b & ~a},
      {"a \\ b", a & ~b},
      {"a - b @ c", ~(~(a ^ b) & c)},
      {"a * b + c % d", ((a & b) | c) ^ d},
      {"c & {a | b", c & (a | b)},
      {"!!a & 1 | 0\t& b", a},
  };
  for (const auto& [text, table] : cases)
    EXPECT_EQ(Kuldo_Managed_Eval2(manager, text), manager.build(table)) << text;
  // A leading tab is refused here, although a tab between operands is accepted above. Both
  // negation signs are refused as binary operators.
  for (const char* text : {"a | b)", "a # b", "a ~ b", "a ! b", "a b", "new &", "", "\ta", "()", "a & \r"}) {
    EXPECT_EQ(Kuldo_Managed_Eval2(manager, text), nullptr) << text;
  }
  // This is the largest text that fits: 512 operands and 511 operators make 1023 items. The added
  // ! below makes 1024, which returns null and reports on standard error.
  const std::string longest = "a" + repeated(" & a", 511);
  EXPECT_EQ(Kuldo_Managed_Eval2(manager, longest.c_str()), manager.variable(1));
  EXPECT_EQ(errorsOf([&] { EXPECT_EQ(Kuldo_Managed_Eval2(manager, ("!" + longest).c_str()), nullptr); }),
            "ERROR: SOMETHING WRONG WITH tree->availableNode\n");

  const TestManager empty(GetParam(), true, 0);
  // Called for its side effect: in a manager without variables, evaluation creates them in order
  // of appearance, so y comes before x in the ordering below.
  Kuldo_Managed_Eval2(empty, "y & x");
  EXPECT_STREQ(OwnedText(Kuldo_Managed_GetOrdering(empty)).get(), R"("y","x","1")");
}

TEST_P(Text, PrefixExpressions) {
  const TestManager manager(GetParam(), true);
  // Surplus input is tolerated: NOT uses its first operand, text after a complete expression is
  // ignored, and closing brackets may be missing. The last row nests 50001 unclosed NOTs; the
  // count is odd, so one negation remains.
  const std::pair<std::string, TruthTable> cases[] = {
      {"(and a b c)", a & b & c},
      {"((OR a (EXOR b c)))", a | (b ^ c)},
      {"(NOT a b)", ~a},
      {"(AND a\n\tb", a & b},
      {"a rest", a},
      {repeated("(NOT ", 50001) + "a", ~a},
  };
  for (const auto& [text, table] : cases) {
    // The failure message is cut to 30 characters because one of the texts is about 250000
    // characters long.
    EXPECT_EQ(Kuldo_Managed_Eval1x(manager, text.c_str(), nullptr), manager.build(table))
        << text.substr(0, 30);
  }
  // An operator without operands fails even when nested beside valid ones. A lone "a" fails too,
  // although "a rest" is accepted above.
  for (const char* text :
       {"a", "", "(AND)", "(AND a b,c)", "(NOT)", "(OR a (NOT) b)", "(OR a (AND) b)", "(OR a ;"}) {
    // The inner check covers the returned edge and the outer one the printed text, which must be
    // exactly this one line.
    EXPECT_EQ(outputOf([&] { EXPECT_EQ(Kuldo_Managed_Eval1x(manager, text, nullptr), nullptr) << text; }),
              "(Kuldo_Managed_Eval1x) ERROR: return NULL\n");
  }

  // The variables c and d come after the operands before them.
  const TestManager growing(GetParam(), true, 2);
  // Static because the lookup below becomes a plain function pointer. Such a lambda cannot
  // capture, but it may use static variables.
  static Kuldo_Edge known;
  known = Kuldo_Managed_Eval2(growing, "a & !b");
  const Kuldo_LookupFunction lookup = [](const char* name, Kuldo_Edge* f) -> Kuldo_Boolean {
    // Stores the edge and returns true when the name matches. For other names it leaves the output
    // alone and returns false, so they are read as variables.
    return view(name) == "known" && (*f = known);
  };
  // The name occurs three times under EXOR. Two of them cancel, so the expected table contains a &
  // ~b once. The edge was made before c and d existed and must still be valid after they are
  // added.
  Kuldo_Edge f = Kuldo_Managed_Eval1x(growing, "(EXOR (OR a b) known c known d known)", lookup);
  EXPECT_EQ(growing.tableOf(f), (a | b) ^ c ^ d ^ (a & ~b));
}

// Writes random functions in two layouts and reads both back to the same edge. The fixed seed
// makes a failing round repeatable.
TEST(DiagramText, RoundTrip) {
  std::mt19937_64 random(1);
  for (int round = 0; round < 40; ++round) {
    // Rounds alternate between types 1 and 2. The next test shows that the reader refuses type 3.
    const TestManager manager(1 + round % 2, true);
    Kuldo_Edge f = manager.build(randomTable(random));
    const ScratchFile file;
    Kuldo_Managed_WriteBDD(manager, file.path(), f, "wrapped");
    for (const std::string& line : splitWords(file.content().c_str(), "\n")) EXPECT_LT(line.size(), 95U);
    // The printed form has no name, but the reader expects one before the diagram, so it is put in
    // front here.
    const std::string compact = "compact " + outputOf([&] { Kuldo_Managed_PrintfBDD(manager, f); });
    for (const std::string& text : {file.content(), compact}) {
      EXPECT_EQ(formula(manager, OwnedText(Kuldo_Managed_Eval0(manager, text.c_str())).get()), f) << text;
    }
  }
}

TEST(DiagramText, Refusals) {
  const TestManager manager(2, true, 2);
  // The position counts characters from 0. In "f a(0) 1 " the second branch lacks its bracket, and
  // the error is at 8, the last space. The long row has 2 + 2 * 100000 characters, so 200002 is
  // the end of the text.
  const std::pair<std::string, std::string> cases[] = {
      {"f y(0)(1)", "(Kuldo_Managed_Eval0) ERROR: char 3\n"},
      {"f a(0) 1 ", "ERROR: <1>\n(Kuldo_Managed_Eval0) ERROR: char 8\n"},
      {"f " + repeated("a(", 100000), "(Kuldo_Managed_Eval0) ERROR: char 200002\n"},
      {"g a(0)(1) more", "(Kuldo_Managed_Eval0) ERROR: extra characters\n"},
  };
  // The lambda captures the whole pair, since before C++20 a lambda cannot capture a structured
  // binding.
  for (const auto& refusal : cases) {
    EXPECT_EQ(outputOf([&] { EXPECT_STREQ(Kuldo_Managed_Eval0(manager, refusal.first.c_str()), ""); }),
              refusal.second);
  }
  EXPECT_EQ(formula(manager, "f"), nullptr);
  // Trailing characters give an error and an empty result, yet the diagram before them was
  // complete and has been stored as g.
  EXPECT_EQ(formula(manager, "g"), manager.variable(1));
  const std::string longName(1000, 'n');
  EXPECT_EQ(OwnedText(Kuldo_Managed_Eval0(manager, (longName + " 1").c_str())).get(), longName);
  // An unsupported type is reported differently from malformed text: the result is null instead of
  // an empty string, and the message goes to standard error.
  EXPECT_EQ(errorsOf([] { EXPECT_EQ(Kuldo_Managed_Eval0(TestManager(3), "f 1"), nullptr); }),
            "Kuldo_Eval0: this BDD type is not supported, yet!\n");
}

TEST(Writers, TablesSumsAndCombinations) {
  using Writer = void (*)(Kuldo_Manager, Kuldo_Edge);
  // These two lambdas fix the last argument so that the writer fits the table's function type.
  // FALSE lists just the variables that are 1; TRUE also lists those that are 0, marked with a
  // star.
  const Writer sets = [](Kuldo_Manager m, Kuldo_Edge f) { Kuldo_Managed_PrintfMinterms(m, f, FALSE); };
  const Writer minterms = [](Kuldo_Manager m, Kuldo_Edge f) { Kuldo_Managed_PrintfMinterms(m, f, TRUE); };
  // Terms such as (y | 1) change no value but create the variable. So "x & (y | 1)" is simply x,
  // yet its sets are {x} and {x,y}. In the first row a star is a complement: *x(*1)(y(*1)(1))
  // negates "if x then y else 0", with 0 written as *1.
  const struct {
    int type;
    const char* expression;
    Writer writer;
    const char* text;
  } cases[] = {
      {2, "!(x & y)", Kuldo_Managed_PrintfBDD, "*x(*1)(y(*1)(1))\n"},
      {5, "!x & y", Kuldo_Managed_PrintfBDD, "<x>y(*1)(1)\n"},
      {2, "", Kuldo_Managed_PrintfBDD, "NULL\n"},
      {3, "abc & !y & (z | 1)", Kuldo_Managed_PrintfTable,
       "|abc|y|:value\n   0 0 :0\n   0 1 :0\n   1 0 :1\n   1 1 :0\n"},
      {2, "1", Kuldo_Managed_PrintfTable, "|:value\n :1\n"},
      {2, "a^b^c^d^e^f^g", Kuldo_Managed_PrintfTable, "Table for 7 variables is to large for output.\n"},
      {2, "x | y", Kuldo_Managed_PrintfSOP, "  +  *x y\n  +  x\n\n"},
      {4, "x | y", Kuldo_Managed_PrintfSOP, "  +  *x y\n  +  x *y\n  +  x y\n\n"},
      {5, "(w | 1) & !x & y", Kuldo_Managed_PrintfSOP, "  +  *x y\n\n"},
      {3, "x | 1", Kuldo_Managed_PrintfSOP, "  + 1\n"},
      {1, "0", Kuldo_Managed_PrintfSOP, "  + 0\n"},
      {1, "", Kuldo_Managed_PrintfSOP, "  NULL\n"},
      {2, "x & (y | 1)", sets, "{x}{x,y}\n"},
      {1, "x & (y | 1)", minterms, "{x,*y}{x,y}\n"},
      {4, "x > y", sets, "x y ; y ;  ; \n"},
      {3, "!x", sets, ",\n"},
      {5, "(w | 1) & !x & y", sets, "y ; w y ; \n"},
      {5, "0", sets, "EMPTY\n"},
      {2, "a^b^c^d^e^f^g^h^i^j^k^l^m^n^o^p^q", sets,
       "Kuldo_PrintfMinterms: to many variables, variableNumber = 17, max = 16\n"},
  };
  for (const auto& entry : cases) {
    // A new manager without variables for each row makes the order depend on that row's expression
    // alone.
    const TestManager manager(entry.type, true, 0);
    // The evaluation runs inside the capture too, so unexpected output from the parser would also
    // fail the comparison.
    EXPECT_EQ(outputOf([&] { entry.writer(manager, Kuldo_Managed_Eval2(manager, entry.expression)); }),
              entry.text);
  }

  const TestManager manager(2, true, 0);
  const ScratchFile file;
  // The exclusive or of eight variables has 2^7 = 128 paths to 1, but the writer stops at 100
  // lines.
  Kuldo_Managed_WriteSOP(manager, file.path(), Kuldo_Managed_Eval2(manager, "a^b^c^d^e^f^g^h"));
  EXPECT_EQ(splitWords(file.content().c_str(), "\n").size(), 100U);
}

// The combinations that the minterm writer lists, as a table; names are single letters.
TruthTable readCombinations(int type, std::string text) {
  // No combination at all is the constant 0. The lone comma on the next line is the single empty
  // combination: true when all variables are 0, which is bit 0 of the table.
  if (text == "EMPTY\n") return 0;
  if (text == ",\n") return 1;
  // "{a}{a,b}" for the OBDD types, "a ; a b ; " for the others.
  const std::string separator = type <= 2 ? "}" : " ; ";
  // Drops the newline and the last separator. Otherwise the loop would see an extra empty piece
  // and wrongly add the assignment with all variables 0. "a ; a b ; " becomes "a ; a b", while a
  // real empty combination still leaves an empty piece.
  text.resize(text.size() - 1 - separator.size());
  TruthTable table = 0;
  for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + separator.size()) {
    // The last piece has no separator, so end becomes npos. The length passed to substr is then
    // huge and is clamped to the rest of the text, and the loop stops after this pass.
    end = text.find(separator, start);
    unsigned assignment = 0;
    for (const std::string& name : splitWords(text.substr(start, end - start).c_str(), "{, ")) {
      assignment |= bitOf(name[0] - 'a' + 1);
    }
    table |= TruthTable{1} << assignment;
  }
  return table;
}

TEST_P(Text, SumsAndCombinationsReadBackAsTheFunction) {
  std::mt19937_64 random(GetParam());
  for (int round = 0; round < 100; ++round) {
    const TestManager manager(GetParam(), true);
    // Round 0 converts -1 to a table of all ones and round 1 gives 0, so both constants are
    // covered before the random functions.
    const TruthTable table = round < 2 ? TruthTable(round - 1) : randomTable(random);
    Kuldo_Edge f = manager.build(table);
    const std::string combinations = outputOf([&] { Kuldo_Managed_PrintfMinterms(manager, f, FALSE); });
    EXPECT_EQ(readCombinations(GetParam(), combinations), table) << combinations;
    // The sum writer stops at 100 lines, so a function with more paths could not be read back
    // completely.
    if (Kuldo_Managed_CountPaths(manager, f) > 100) continue;

    const std::string sum = outputOf([&] { Kuldo_Managed_PrintfSOP(manager, f); });
    // The sum is rebuilt from 0 by adding one product per line, so a function without products
    // stays 0.
    Kuldo_Edge read = manager.zero();
    for (const std::string& line : splitWords(sum.c_str(), "\n")) {
      // Starting from 1 lets the constant lines work as well: "+ 1" becomes "1 & 1" and "+ 0"
      // becomes "1 & 0".
      std::string product = "1";
      for (const std::string& word : splitWords(line.c_str(), " +")) {
        product += " & " + (word[0] == '*' ? "!" + word.substr(1) : word);
      }
      read = Kuldo_Managed_Or(manager, read, Kuldo_Managed_Eval2(manager, product.c_str()));
    }
    EXPECT_EQ(read, f) << sum;
  }
}

TEST(Writers, NumberedDotAndGrafko) {
  const TestManager manager(1, true, 0);
  Kuldo_Edge f = Kuldo_Managed_Eval2(manager, "x & y");
  Kuldo_Managed_ChangeVariableName(manager, 1, "r#1<P>");
  // The result is the highest number used, with the label as number 0. Terminals are repeated for
  // each edge that reaches them, so 0 appears as both node 2 and node 4.
  EXPECT_EQ(outputOf([&] { EXPECT_EQ(Kuldo_Managed_WriteDot(manager, nullptr, f, "F#1", 0, FALSE), 5U); }),
            R"(//GENERATED WITH KULDO - https://example.org/zel
digraph ROBDD {
  ordering=out;
  edge [arrowhead="none"]
  node [shape=none, label="F_1"] 0;
  node [shape = circle, label = "r_1"] 1;
  node [shape = none, label = "0"] 2;
  node [shape = circle, label = "y"] 3;
  node [shape = none, label = "0"] 4;
  node [shape = none, label = "1"] 5;
  0 -> 1 [style=solid];
  1 -> 2 [style=dashed];
  1 -> 3 [style=solid];
  3 -> 4 [style=dashed];
  3 -> 5 [style=solid];
}
)");
  const TestManager marked(2, true, 0);
  f = Kuldo_Managed_Copy(manager, marked, f);
  // With complement marks there is no 0 terminal. The low edge of node 1 is written "li", an
  // inverted edge to a 1. Node 3 needs one "d" line: both edges go to terminal 4, the low one
  // inverted. The name also differs between the var line and the node line.
  EXPECT_EQ(outputOf([&] { EXPECT_EQ(Kuldo_Managed_WriteGrafko(marked, nullptr, f, "F", nullptr), 4U); }),
            "#GENERATED WITH KULDO - https://example.org/zel\ntype ROBDDCE\nvar \"r_1_P\" \"y\"\nlabel 0 F\n"
            "node 1 r#1_P\nterminal 2 1\nnode 3 y\nterminal 4 1\n"
            "connect 0 1 s\nconnect 1 2 li\nconnect 1 3 r\nconnect 3 4 d\n");
  char label[] = "F", one[] = "1";
  // The position in a row is added to the line with the same number. Zero is an inverted edge to
  // terminal 1, hence "si".
  const KuldoXY table[] = {{0, label, 5, 6, FALSE}, {1, one, 7, 8, TRUE}};
  EXPECT_THAT(outputOf([&] { Kuldo_Managed_WriteGrafko(marked, nullptr, marked.zero(), "F", table); }),
              HasSubstr("label 0 F 5 6\nterminal 1 1 7 8\nconnect 0 1 si\n"));
  EXPECT_EQ(outputOf([&] { EXPECT_EQ(Kuldo_Managed_WriteGrafko(marked, "/none/x", f, "F", nullptr), 0U); }),
            "ERROR: s = 0\n");
}

TEST_P(Text, DotAcceptsBothForms) {
  const TestManager manager(GetParam(), true);
  // A quote and a backslash would end or alter a dot string if written unescaped. The label passed
  // below has both as well.
  Kuldo_Managed_ChangeVariableName(manager, 2, "q\"uote\\");
  for (const TruthTable table : {TruthTable{0}, (a & ~b) | (c ^ d)}) {
    for (const bool layered : {false, true}) {
      const ScratchFile drawing, layout;
      const unsigned last =
          Kuldo_Managed_WriteDot(manager, drawing.path(), manager.build(table), "\"F\\", -1, layered);
      // Needs the dot program on the path. The assertion ends the test on failure because there
      // would be no layout to examine.
      ASSERT_EQ(std::system(formatted("dot -Tplain -o %s %s", layout.path(), drawing.path()).c_str()), 0);
      // A terminal that is not declared would be drawn with its number, as an ellipse.
      unsigned terminals = 0, nodes = 0;
      for (const std::string& line : splitWords(layout.content().c_str(), "\n")) {
        const std::vector<std::string> words = splitWords(line.c_str());
        if (words[0] != "node") continue;
        // In dot's plain format a node line holds its label in word 6 and its shape in word 8,
        // counting from 0.
        terminals += words[6] == "0" || words[6] == "1";
        nodes += words[8] == (layered ? "ellipse" : "circle");
      }
      // Numbering starts with the label at 0, so the last number equals the count of all other
      // drawn nodes.
      EXPECT_EQ(terminals + nodes, last) << drawing.content();
      // The library's count includes terminals. Odd types have two of them unless the function is
      // constant, and this table is either 0 or not constant, so one is taken off when it is not
      // 0. What remains is the inner nodes plus one.
      EXPECT_EQ(nodes + 1,
                Kuldo_Managed_CountNodes(manager, manager.build(table)) - (table != 0 && GetParam() % 2));
      if (GetParam() % 2 == 1) {
        EXPECT_THAT(drawing.content(), HasSubstr("label = \"0\""));
      }
    }
  }
}

// Reads a written file back twice: into the manager that wrote it, and into an empty one that must
// create the variables from the file.
TEST_P(Text, GrafkoRoundTrip) {
  std::mt19937_64 random(GetParam());
  for (int round = 0; round < 40; ++round) {
    const TestManager manager(GetParam(), true);
    const TestManager twin(GetParam(), true);
    // The file lists these names in altered form, so an empty manager creates b_1 rather than b#1.
    // The twin gets the listed names and can therefore be compared with that manager.
    for (const auto& [v, name, listed] : {std::tuple(2, "b#1", "b_1"), std::tuple(4, "d<P#2>", "d_P_2")}) {
      Kuldo_Managed_ChangeVariableName(manager, v, name);
      Kuldo_Managed_ChangeVariableName(twin, v, listed);
    }
    // The first three tables are all ones, 0, and 1, the last being true just when every variable
    // is 0.
    const TruthTable table = round < 3 ? TruthTable(round - 1) : randomTable(random);
    const ScratchFile file;
    Kuldo_Managed_WriteGrafko(manager, file.path(), manager.build(table), "F", nullptr);
    SCOPED_TRACE(file.content());

    ASSERT_STREQ(Kuldo_Managed_ReadGrafko(manager, file.path(), "again"), "again");
    EXPECT_EQ(formula(manager, "again"), manager.build(table));
    const TestManager empty(GetParam(), true, 0);
    // Without a given name, the formula is stored under the label in the file.
    ASSERT_STREQ(OwnedText(Kuldo_Managed_ReadGrafko(empty, file.path(), nullptr)).get(), "F");
    EXPECT_TRUE(Kuldo_Managed_IsEqv(empty, formula(empty, "F"), twin, twin.build(table)));
  }
}

// Both names are listed as x_1. The manager that wrote the file can still tell them apart, but an
// empty one cannot create two variables from one name, so that read returns null.
TEST_P(Text, GrafkoNamesThatAreListedAlikeNeedTheirOwnManager) {
  const TestManager manager(GetParam(), true, 3);
  Kuldo_Managed_ChangeVariableName(manager, 1, "x#1");
  Kuldo_Managed_ChangeVariableName(manager, 2, "x_1");
  for (const TruthTable table : {a & ~b, ~a & ~b & c, (a ^ c) | b}) {
    const ScratchFile file;
    Kuldo_Managed_WriteGrafko(manager, file.path(), manager.build(table), "F", nullptr);
    Kuldo_Managed_ReadGrafko(manager, file.path(), "f");
    EXPECT_EQ(formula(manager, "f"), manager.build(table)) << file.content();
  }
  const ScratchFile file;
  Kuldo_Managed_WriteGrafko(manager, file.path(), manager.build(~a & b), "F", nullptr);
  EXPECT_EQ(Kuldo_Managed_ReadGrafko(TestManager(GetParam(), true, 0), file.path(), "f"), nullptr);
}

TEST(Grafko, TaggedRunsLeaveTheOtherVariablesFree) {
  for (const char* expression : {"!x & !y", "!x & y", "x | !y"}) {
    const TestManager source(5, true, 0);
    const ScratchFile file;
    Kuldo_Managed_WriteGrafko(source, file.path(), Kuldo_Managed_Eval2(source, expression), "F", nullptr);
    const TestManager target(5, true, 0);
    // Creates five variables in this order, so that x and y have others above, between and below
    // them. The function read must not depend on those, although runs in the file were written
    // without them.
    Kuldo_Managed_Eval2(target, "above & x & between & y & below");
    Kuldo_Managed_ReadGrafko(target, file.path(), "f");
    EXPECT_EQ(formula(target, "f"), Kuldo_Managed_Eval2(target, expression)) << expression;
  }
}

TEST(Grafko, MalformedFilesStoreNothing) {
  // Shared declarations: a is node 1, b is node 2, and the terminals 1 and 0 are nodes 3 and 4.
  // Cases add connections to these.
  const std::string rows = "label 0 F\nnode 1 a\nnode 2 b\nterminal 3 1\nterminal 4 0\n";
  const std::string tagged = rows + "connect 2 4 l 0\nconnect 2 3 r 1\n";
  // An empty message means that the read fails silently. Such rows include a loop between nodes 1
  // and 2, an edge from b up to a against the variable order, a node with one successor, and a
  // number too large for an integer. With id=-1 the label has no connection.
  const struct {
    int type;
    std::string content;
    const char* message;
  } cases[] = {
      {1, "node 1 a\n", ""},
      {1, "type ZBDD\n" + rows, "Kuldo_ReadGrafko: Wrong BDD type!\n"},
      {1, "terminal 2 2\n", "Kuldo_ReadGrafko: Problem with terminal\n"},
      {4, rows + "connect 1 2 li\n", "Kuldo_ReadGrafko: Problem with connection - wrong code\n"},
      {1, rows + "connect 0 1 si\n", "Kuldo_ReadGrafko: Problem with connection - wrong code\n"},
      {2, rows + "connect 1 2 x\n", "Kuldo_ReadGrafko: Problem with connection - unknown code\n"},
      {2, rows + "connect 1 2\n", "Kuldo_ReadGrafko: Problem with connection - unknown code\n"},
      {2, rows + "connect 9 1 l\n", ""},
      {2, rows + "connect 0 3 s\nnode 99999999999999999999 a\n", ""},
      {2, rows + "connect 0 3 s\nterminal 3 0\n", ""},
      {2, rows + "connect 0 1 s\nconnect 1 3 l\n", ""},
      {2, rows + "connect 0 1 s\nconnect 1 2 e\nconnect 2 1 e\n", ""},
      {2, rows + "connect 0 2 s\nconnect 2 1 e\nconnect 1 3 d\n", ""},
      {2, "var \"x_1\" \"x_1\"\nlabel 0 F\nnode 1 x#1\nterminal 2 1\nconnect 0 1 s\nconnect 1 2 d\n", ""},
      {5, tagged + "connect 0 2 s unknown\n", ""},
      {5, tagged + "connect 0 2 s a\n", ""},
      {5, tagged + "connect 0 2 s\n", ""},
      {5, "var c a b\n" + tagged + "connect 0 2 s c\n", ""},
      {2, "label 0 F\nnode 1 a\n", "constructBDD: wrong index, numN=2, id=-1\n"},
      {2, rows + "connect 0 9 s\n", "constructBDD: wrong index, numN=5, id=9\n"},
      {2, rows + "connect 0 1 s\nconnect 1 7 l\nconnect 1 3 r\n",
       "constructBDD: wrong left successor index\n"},
      {2, "label 0 F\nnode 1 z\nterminal 2 1\nconnect 0 1 s\nconnect 1 2 d\n",
       "constructBDD ERROR: variable <z> not found!\n"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.content);
    const TestManager manager(entry.type, true, 3);
    const ScratchFile file(entry.content);
    std::string output;
    const std::string errors = errorsOf([&] {
      output = outputOf([&] { EXPECT_EQ(Kuldo_Managed_ReadGrafko(manager, file.path(), "f"), nullptr); });
    });
    // The streams are captured separately and joined, so a message may come from either, and
    // unexpected text on either one fails the check.
    EXPECT_EQ(output + errors, entry.message);
    EXPECT_EQ(Kuldo_Managed_FormulaTableNum(manager), 2U);
  }

  const TestManager manager(2, true, 3);
  // Numbers may have gaps, lines may end in CR LF, positions may follow names, and the last
  // newline may be missing. The "d" connection to 1 makes the node b, and "si" inverts it to !b.
  const ScratchFile gaps(
      "label 7 F\r\nnode 2000000000 b 1 2\nterminal 3 1\nconnect 7 2000000000 si\nconnect 2000000000 3 d");
  Kuldo_Managed_ReadGrafko(manager, gaps.path(), "f");
  EXPECT_EQ(formula(manager, "f"), manager.build(~b));
  EXPECT_EQ(outputOf([&] { Kuldo_Managed_ReadGrafko(manager, "/none", "f"); }),
            "Kuldo_ReadGrafko: File error (/none)!\n");
}

// Each line that a file loses makes the read fail, and the host reads the next file.
TEST_P(Text, TruncatedGrafkoFilesFailAndReadingGoesOn) {
  const TestManager manager(GetParam(), true, 3);
  for (const TruthTable table : {TruthTable{0}, ~TruthTable{0}, (a & ~b) | c}) {
    const ScratchFile whole;
    Kuldo_Managed_WriteGrafko(manager, whole.path(), manager.build(table), "F", nullptr);
    const std::string content = whole.content();
    // Taken anew for each table, because the successful read at the end of a pass stores a
    // formula.
    const unsigned formulae = Kuldo_Managed_FormulaTableNum(manager);
    // Cuts after each newline except the last, since a cut there would leave the whole file.
    for (auto end = content.find('\n'); end != std::string::npos && end + 1 < content.size();
         end = content.find('\n', end + 1)) {
      const ScratchFile cut(content.substr(0, end + 1));
      SCOPED_TRACE(cut.content());
      outputOf([&] { EXPECT_EQ(Kuldo_Managed_ReadGrafko(manager, cut.path(), "f"), nullptr); });
      EXPECT_EQ(Kuldo_Managed_FormulaTableNum(manager), formulae);
    }
    // The whole file must still load after all the failed reads, which shows that they left the
    // manager usable.
    ASSERT_STREQ(Kuldo_Managed_ReadGrafko(manager, whole.path(), "f"), "f");
    EXPECT_EQ(formula(manager, "f"), manager.build(table));
  }
}

// A run makes every variable between its ends 0, whichever names the table lists, and in whatever order.
TEST(NodeRows, TaggedRunsCoverTheManagersOrder) {
  for (const std::string order : {"abc", "cba"}) {
    const std::string top(1, order[0]), middle(1, order[1]), bottom(1, order[2]);
    // The count and names passed to the constructor vary from an empty list to reversed ones, but
    // the result must follow the manager's own order.
    const std::pair<int, std::string> lists[] = {
        {0, ""}, {2, top + " " + bottom}, {2, bottom + " " + top}, {3, "a b c"}, {3, "c b a"}};
    for (const auto& [count, names] : lists) {
      SCOPED_TRACE(order + ": " + names);
      const TestManager manager(5, true, 0);
      // A new variable goes on top.
      for (const std::string& name : {bottom, middle, top}) {
        Kuldo_Managed_AddVariableByName(manager, name.c_str());
      }
      // The label's run starts at the top variable and leads to a node of the bottom one.
      const std::string rows =
          "skip 0 F 2 1 " + top + " -1 - 1 " + bottom + " 4 2 0 3 1 2 0 0 -1 - -1 - 3 1 1 -1 - -1 -";
      // The edge from row 0 to row 1 is tagged with the top variable, so top and middle must be 0.
      // Row 1 then leads to 0 or 1 by the bottom variable.
      EXPECT_EQ(Kuldo_Managed_ConstructBDD(manager, count, names.c_str(), 4, rows.c_str()),
                Kuldo_Managed_Eval2(manager, (bottom + " & !" + top + " & !" + middle).c_str()));
    }
  }
}

TEST(NodeRows, BuildADiagramOrFail) {
  // Supplies rows 2 to 4: the terminal 0, a y node leading to rows 2 and 4, and the terminal 1.
  // The caller gives the label and the x node, which can use row 3 as the function y.
  const auto construct = [](Kuldo_Manager manager, const std::string& firstRows) {
    return Kuldo_Managed_ConstructBDD(manager, 2, "x y", 5,
                                      ("skip " + firstRows + " 2 0 0 -1 -1 3 y 4 2 4 4 1 1 -1 -1").c_str());
  };
  for (int type = 1; type <= 4; ++type) {
    const TestManager manager(type, true, 0);
    Kuldo_Edge f = construct(manager, "0 F 2 1 -1 1 x 4 2 3");
    EXPECT_EQ(f, Kuldo_Managed_Eval2(manager, "x & y"));
    const bool hasMarks = type % 2 == 0;
    EXPECT_EQ(outputOf([&] {
                // The label's code is 3 instead of 2, which requests an inverted edge. Even types
                // return the complement of f; odd types have no marks and refuse.
                EXPECT_EQ(construct(manager, "0 F 3 1 -1 1 x 4 2 3"),
                          hasMarks ? Kuldo_Managed_TransferMark(manager, f, TRUE, TRUE) : nullptr);
              }),
              hasMarks ? "" : "constructBDD: wrong complemented edge\n");
    // In turn: a missing row, an unknown code, the label used as a successor, and a word where a
    // number is needed.
    for (const char* rows :
         {"0 F 2 1 -1", "0 F 2 1 -1 1 x 9 2 3", "0 F 2 1 -1 1 x 4 0 3", "0 F 2 1 -1 1 x 4 two 3"}) {
      EXPECT_EQ(construct(manager, rows), nullptr) << rows;
    }
  }
  const TestManager tagged(5, true, 0);
  Kuldo_Edge f = Kuldo_Managed_ConstructBDD(
      tagged, 2, "x y", 4, "skip 0 F 2 1 x -1 - 1 y 4 2 0 3 1 2 0 0 -1 - -1 - 3 1 1 -1 - -1 -");
  EXPECT_EQ(f, Kuldo_Managed_Eval2(tagged, "!x & y"));

  const TestManager manager(2, true, 0);
  // When read from a Grafko file, these same errors return null. Here they end the process with
  // status 1, so each runs in a death test.
  for (const auto& [rows, message] : {std::pair("0 F 2 9 -1 1 x 4 2 3", "wrong index, numN=5, id=9"),
                                      std::pair("0 F 2 1 -1 1 x 4 7 3", "wrong left successor index"),
                                      std::pair("0 F 2 1 -1 1 z 4 2 3", "variable <z> not found!")}) {
    EXPECT_EXIT((sendOutputToErrors(), construct(manager, rows)), ExitedWithCode(1), message);
  }
}

std::string readNetlist(Kuldo_Manager manager, const std::string& text) {
  const ScratchFile file(text);
  const std::string output = outputOf([&] { Kuldo_Managed_ReadVerilogFile(manager, file.path()); });
  // Drops the first line of output. If there is no newline, find returns npos, adding 1 wraps to
  // 0, and the whole text is kept.
  return output.substr(output.find('\n') + 1);
}

TEST_P(Text, AdderNetlistAdds) {
  const TestManager manager(GetParam(), true);
  // The sums are right only if the reader skips the comments, the assign statement and the module
  // after endmodule, since each would otherwise redefine s[0]. Instance names may repeat or be
  // missing, and statements may span lines.
  readNetlist(manager, R"(//an adder of the numbers cba and fed
    module adder(a, b, c, d, e, f, s); input a, b, c,
      d, e, f; output [3:0] s; wire[2 : 1] carry, half, both, through; wire na, nd; /* ; and g(s[0], a);
    */ xor	g0(s[0], a, /* inside */ d); not(na,a);inv(nd,d);nor(carry[1],na,nd); assign s[0] = 1;
    xor g(half[1], b, e); xor g(s[1], half[1], // the carry
      carry[1]); nand g(both[1], b, e); nand g(through[1], half[1], carry[1]);
    nand g(carry[2], both[1], through[1]);
    xor half[2] (half[2], c, f); xor (s[2], half[2], carry[2]);
    and (both[2], c, f); and (through[2], half[2], carry[2]); or (s[3], both[2], through[2]);
    endmodule module later(a); and (s[0], a, a); endmodule)");
  for (int bit = 0; bit < 4; ++bit) {
    // The low three bits of x are one number and the high three the other. For x = 59 they are 3
    // and 7; the sum 10 is binary 1010, so s[1] and s[3] are 1.
    EXPECT_EQ(formula(manager, formatted("s[%d]", bit)),
              manager.build(tabulate([&](unsigned x) { return (x % 8 + x / 8) >> bit & 1; })));
  }
}

TEST(Netlist, MessagesAndOutputs) {
  // In the second row each gate lists its output last, and y is still a - b. With no gate at all,
  // y is 0.
  const struct {
    const char* body;
    const char* output;
    const char* function;  // of y; empty for no formula
  } cases[] = {
      {"and g1 (y, a, b);", "#0#1#2#3\nThe sum of BDD sizes for all outputs: 3\n", "a & b"},
      {"xnor g1 (a, b, w); buf g2 (w, y);", "#0#1#2#3#4#5\n", "a - b"},
      {"", "The sum of BDD sizes for all outputs: 1\n", "0"},
      {"xor g1 (y, a, b, a);",
       "#2ERROR (xor gate not having exactly 2 inputs is not supported)\n#3\nERROR (gate ordering is "
       "wrong)\n",
       ""},
      {"buf (y, a); buf (y, b);", "#2ERROR (gate ordering is wrong)\n", ""},
      {"or g1 (y);", "ERROR (wire must be a primary input or it must have some inputs)\n", ""},
      {"buf (w, y); buf (y, a);", "wire y treated as primary input!\n#0ERROR (primary input cannot have", ""},
      {"endmodule and g1 (y, a, b);", "ERROR (parseVerilogFile): statement <and> is outside of module\n",
       "0"},
      {"and g1 (y, a", "ERROR (parseVerilogFile): statement <and> is not terminated\n", ""},
      {"reg [2000000000:0] r;", "ERROR (parseVerilogFile): REGNUM TO SMALL\n", "0"},
      {"wire [69999:0] u, v;", "ERROR (parseVerilogFile): WIRENUM TO SMALL\nTARGET", "0"},
  };
  const auto netlist = [](const char* body) {
    return formatted("module top (a, b, y);\ninput a, b;\noutput y;\nwire w;\n%s\nendmodule\n", body);
  };
  for (const auto& entry : cases) {
    const TestManager manager(2, true, 0);
    EXPECT_THAT(readNetlist(manager, netlist(entry.body)), HasSubstr(entry.output));
    // An empty function text evaluates to null, so those rows require that y was not stored.
    EXPECT_EQ(formula(manager, "y"), Kuldo_Managed_Eval2(manager, entry.function)) << entry.body;
  }

  const TestManager manager(2, true, 0);
  // The first net is declared but never driven, and the second is not declared. Both end the
  // process instead of returning.
  for (const auto& [body, message] : {std::pair("buf (y, w);", "wire w used before defined!"),
                                      std::pair("buf (y, z);", "node z does not exists!")}) {
    const ScratchFile file(netlist(body));
    EXPECT_EXIT((sendOutputToErrors(), Kuldo_Managed_ReadVerilogFile(manager, file.path())),
                ExitedWithCode(1), message);
  }
}

// Every net that nothing reads, named or not, is gone after a few cleanings.
TEST(Netlist, ResultsExpireWithTheCleanings) {
  // The second netlist adds a gate whose output w is neither read nor an output of the module.
  for (const char* dangling : {"", "xor g2 (w, a, b);"}) {
    SCOPED_TRACE(dangling);
    const TestManager manager(2, true, 0);
    readNetlist(manager,
                formatted("module top (a, b, y);\ninput a, b;\noutput y;\nwire w;\nand g1 (y, a, b);\n"
                          "%s\nendmodule\n",
                          dangling));
    // Shows that y was stored at first; without this, the final count could pass for a read that
    // had failed.
    EXPECT_EQ(formula(manager, "y"), Kuldo_Managed_Eval2(manager, "a & b"));
    for (int cleaning = 0; cleaning < 5; ++cleaning) {
      Kuldo_Managed_Clean(manager);
      Kuldo_Managed_GC(manager, 0, 0, FALSE, TRUE);
    }
    // Two entries remain when no formula from the netlist is left, the same count as after the
    // failed reads above.
    EXPECT_EQ(Kuldo_Managed_FormulaTableNum(manager), 2U);
  }
}

}  // namespace
}  // namespace zel::test
