/*
 * Checks the translator from Verilog netlists to CCS circuits, from the exact text it writes to
 * the behaviour of that text once read back. Most tests create a Library, pass a small netlist
 * through translate and compare the circuit, the messages or both with literal strings. The
 * translator also leaves a value for each driven or declared net among the Library's saved
 * formulas, which savedValue reads; these outlast a single translate call, so tests either start a
 * fresh Library or rely on what an earlier call left. The later tests feed circuits to readCcs and
 * compare transition systems or model-check formulas.
 */
#include <gmock/gmock.h>
#include <zel/mc.h>
#include <zel/riveve.h>
#include <zel/verilog.h>

#include <algorithm>

#include "capture.h"
#include "library.h"
#include "lts.h"
#include "reading.h"

namespace zel::test {
namespace {

using testing::HasSubstr;
using testing::Not;

struct Translation {
  std::string circuit;
  std::string messages;  // after the opening newline
};

// Runs one conversion through scratch files. The output file starts with other text, so a
// conversion that did not rewrite it would show up in circuit. VERILOGcomp is a global switch, so
// it is put back to FALSE before returning and later calls start in the plain mode.
Translation translate(const std::string& netlist, bool compositional = false) {
  const ScratchFile in(netlist);
  const ScratchFile out("to be replaced");
  VERILOGcomp = compositional;
  const std::string output = outputOf([&] { EXPECT_EQ(Verilog_ConvertToCCS(in.path(), out.path()), 0); });
  VERILOGcomp = FALSE;
  EXPECT_TRUE(output.starts_with('\n'));
  return {out.content(), output.substr(1)};
}

// The header lists x whatever the body declares, and a net gets its value from the body alone: a
// body that uses a net it neither declares nor drives makes the translator complain.
std::string moduleOf(const std::string& body) { return "module top (x); " + body + " endmodule\n"; }

const std::string kHead = "circuit top = /// (\n";

std::string refused(const std::string& name) {
  return "WARNING (Kuldo_Managed_AddFormula): formula " + name +
         " not added because it has the same name as the existing constant!\n";
}

// Reads the formula saved under the net's name: '-' if there is none, '0' or '1' for a constant,
// and 'X' for any formula that is neither constant, such as that of an undriven wire.
char savedValue(const char* net) {
  Bdd_Edge value{};
  if (!Bdd_FindFormula(net, &value)) return '-';
  return isFalse(value) ? '0' : isTrue(value) ? '1' : 'X';
}

TEST(Netlist, BecomesACircuit) {
  const Library library;
  const std::string inverter = "module top (a, y); input a; output y; not g1 (y, a); endmodule";
  EXPECT_EQ(translate(inverter).circuit, "circuit top = /// (\n  INV [a/a][y/b]\n)\n");
  EXPECT_EQ(translate(inverter, true).circuit,
            "/* COMPOSITIONAL MODE */\n\ncircuit y = /// (\n  INV [a/a][y/b],\n  a\n)\n\n");

  // Covers ports declared in an order unlike the header's, both comment styles, an empty module
  // and a comment left open at the end of the input. The digits after a cell's name are the values
  // of its inputs in order: or g2 takes w1, still X, and a, an input and so 0, which gives OR-X0.
  // Declared wires end up restricted after the closing parenthesis.
  const Translation three = translate(
      "module top (a, b, y); // ports\n output y; input a, b; wire w1; /* and */ wire w2;\n"
      "and g1 (w1, a, b); or g2 (w2, w1, a); nand g3 (y, w2, b); endmodule module none (); endmodule /* "
      "open");
  EXPECT_EQ(three.circuit,
            "circuit top = /// (\n  AND-00 [a/a][b/b][w1/c],\n  OR-X0 [w1/a][a/b][w2/c],\n"
            "  NAND-X0 [w2/a][b/b][y/c]\n)\\w1\\w2\ncircuit none = /// (\n\n)\n");
  EXPECT_EQ(three.messages, repeated(refused("w1") + refused("w2"), 2));

  EXPECT_EQ(
      translate(moduleOf("input i, r1, r2, x; fork f (o1, o2, i); me m (o1, o2, r1, r2); dff d (k, q, x);"))
          .circuit,
      kHead + "  FORK [i/a][o1/b][o2/c],\n  ME-00 [r1/a][r2/b][o1/c][o2/d],\n  D-00 [x/a][q/b]\n)\n");
}

// A cell's suffix holds input values after any inversion, while its relabelling names the plain
// nets: andinv on lo and hi gives AND-11, as lo's 0 is inverted. X is a formula, not a third truth
// value, so orinv on w and w computes NOT w OR w and saves 1. An and gate without inputs is an
// empty conjunction, also 1. For flip-flops the first net, k, is saved as X but does not appear in
// the cell's relabelling.
TEST(Netlist, EveryGateHasItsCellAndItsValues) {
  // The nets lo, hi and w start as 0, 1 and X; the values are those of k, y and z.
  const struct {
    const char *statement, *cell, *values;
  } cases[] = {
      {"assign y = hi", "WIRE [hi/a][y/b]", "-1-"},
      {"assign y = 1", "WIRE [1/a][y/b]", "-1-"},
      {"fork g (y, z, hi)", "FORK [hi/a][y/b][z/c]", "-11"},
      {"IV g (y, w)", "INV [w/a][y/b]", "-X-"},
      {"AN3 g (y, hi, w, lo)", "AND-1X0 [hi/a][w/b][lo/c][y/d]", "-0-"},
      {"and g (y)", "AND- [y/a]", "-1-"},
      {"andinv g (y, lo, hi)", "AND-11 [lo/a][hi/b][y/c]", "-1-"},
      {"OR2 g (y, lo, w)", "OR-0X [lo/a][w/b][y/c]", "-X-"},
      {"orinv g (y, w, w)", "OR-XX [w/a][w/b][y/c]", "-1-"},
      {"orinv g (y, hi, lo)", "OR-00 [hi/a][lo/b][y/c]", "-0-"},
      {"ND2 g (y, hi, lo)", "NAND-10 [hi/a][lo/b][y/c]", "-1-"},
      {"NR2 g (y, lo, hi)", "NOR-01 [lo/a][hi/b][y/c]", "-0-"},
      {"xor g (y, hi, lo, hi)", "XOR-101 [hi/a][lo/b][hi/c][y/d]", "-1-"},
      {"xor g (y, hi, hi)", "XOR-11 [hi/a][hi/b][y/c]", "-0-"},
      {"c g (y, hi, lo)", "C-10 [hi/a][lo/b][y/c]", "-0-"},
      {"cinv g (y, lo, hi)", "C-11 [lo/a][hi/b][y/c]", "-1-"},
      {"me g (y, z, hi, hi)", "ME-11 [hi/a][hi/b][y/c][z/d]", "-10"},
      {"me g (y, z, lo, hi)", "ME-01 [lo/a][hi/b][y/c][z/d]", "-01"},
      {"mez g (y, z, lo, hi, lo)", "MEZ-010 [lo/a][hi/b][lo/c][y/d][z/e]", "-01"},
      {"mez g (y, z, hi, hi, hi)", "MEZ-111 [hi/a][hi/b][hi/c][y/d][z/e]", "-00"},
      {"FD1 g (k, y, hi)", "D-10 [hi/a][y/b]", "X0-"},
      {"dff-wi g (k, y, z, w)", "DQB-X0 [w/a][z/b][y/c]", "X10"},
      {"rsff g (k, y, hi, w)", "RS-X10 [w/a][hi/b][y/c]", "X0-"},
      {"rsff-wi g (k, y, z, hi, w)", "RSQB-X10 [w/a][hi/b][z/c][y/d]", "X10"},
      {"dff f (k, q, hi); and g (y, k, lo); xor h (z, k, hi)",
       "D-10 [hi/a][q/b],\n  AND-X0 [k/a][lo/b][y/c],\n  XOR-X1 [k/a][hi/b][z/c]", "X0X"},
  };
  // A Library per case keeps the values of one statement out of the next; otherwise a '-' could
  // not show that a net was left unsaved.
  for (const auto& [statement, cell, values] : cases) {
    SCOPED_TRACE(statement);
    const Library library;
    EXPECT_EQ(
        translate(moduleOf("input lo; wire w; not n (hi, lo); " + std::string(statement) + ";")).circuit,
        kHead + "  INV [lo/a][hi/b],\n  " + cell + "\n)\\w\n");
    EXPECT_EQ((std::string{savedValue("k"), savedValue("y"), savedValue("z")}), values);
  }
}

// In this mode each gate becomes a circuit of its own, named after its output and followed by a
// list of the nets it touches. A fork or a dff-wi has two outputs and so no single name, and a
// notice takes the place of the circuit line. The dff is named after k, though its cell binds only
// q.
TEST(Netlist, CompositionalModeMarksCellsWithTwoOutputs) {
  const Library library;
  EXPECT_EQ(translate(moduleOf("input i; fork f (o1, o2, i); dff d (k, q, i); dff-wi e (k, n, p, i);"), true)
                .circuit,
            "/* COMPOSITIONAL MODE */\n\n"
            "FORK HAS TWO OUTPUTS - NOT SUPORTED!\n  FORK [i/a][o1/b][o2/c],\n  o2,\n  i\n)\n"
            "circuit k = /// (\n  D-00 [i/a][q/b],\n  q,\n  i\n)\n"
            "DQBFF HAS TWO OUTPUTS - NOT SUPORTED!\n  DQB-00 [i/a][p/b][n/c],\n  n,\n  p,\n  i\n)\n\n");
}

// The netlist is parsed twice, first for values and then for text, so the text column shows how
// far the second pass got. In the first case it writes AND-0 for x and stops at q, which has no
// value; the later '$' is not reported because neither pass reaches it. An inverter's cell has no
// value suffix, so for "not g (y, q)" only the first pass complains and the circuit is still
// completed.
TEST(Netlist, BothPassesReportWhatEndsThem) {
  const auto twice = [](const std::string& message) { return repeated("\n  ERROR: " + message + "\n", 2); };
  // The parser prints these messages without a newline, so those of the two passes run together.
  // For gates the second pass marks its own with "-2".
  const auto lacking = [](const std::string& word) { return "Error in Verilog parser (" + word + ")!"; };
  // The last two cases bracket the parser's stack limit: 3400 repeated names exhaust it and 3300
  // do not. A change to the grammar or to the stack size would move that limit.
  const struct {
    std::string body, messages, text;
  } cases[] = {
      {"and g (y, x, q); $", lacking("AND") + lacking("AND-2"), "  AND-0"},
      {"not g (y, q);", lacking("NOT"), "  INV [q/a][y/b]\n)\n"},
      {"not g (y);", lacking("NOT") + lacking("NOT-2"), ""},
      {"and g ();", lacking("AND") + lacking("AND-2"), ""},
      {"andinv g (y);", lacking("ANDINV") + lacking("ANDINV-2"), ""},
      {"rsff-wi g (k, y, z, x);", lacking("RSQBFF") + lacking("RSQBFF-2"), ""},
      {"c g (y, x, x, x);", "WARNING: Verilog parser consider only the first three arguments for C\n",
       "  C-000 [x/a][x/b][x/c][y/d]\n)\n"},
      {"me g (y, z, q, x, x);",
       "WARNING: Verilog parser consider only the first 4 arguments for ME\n" + lacking("ME") +
           lacking("ME-2"),
       "  ME-"},
      {"or g (y" + repeated(", x", 10) + ");", repeated("Verilog parser error: to many arguments\n", 2), ""},
      {"wire [3:0] bus;", twice("syntax error, unexpected $undefined, expecting ';'"), ""},
      {"tff t (q, x);", twice("syntax error, unexpected TFF, expecting ENDMODULE"), ""},
      {"not g (y, x) not", twice("syntax error, unexpected NOT, expecting ';'"), "  INV"},
      {"or g (y, x, c);", twice("syntax error, unexpected C, expecting ')'"), "  OR-0"},
      {"not g (y, x); .", twice("unknown or badly placed symbol '.'"), "  INV [x/a][y/b]"},
      {"input x" + repeated(", x", 3400) + ";", twice("memory exhausted"), ""},
      {"input x" + repeated(", x", 3300) + ";", "", "\n)\n"},
  };
  for (const auto& [body, messages, text] : cases) {
    // Only the start of the body is traced, since the longest ones hold thousands of names.
    SCOPED_TRACE(body.substr(0, 40));
    const Library library;
    const Translation translation = translate(moduleOf("input x; " + body));
    EXPECT_EQ(translation.messages, messages);
    EXPECT_EQ(translation.circuit, kHead + text);
  }
}

// A missing input is reported by both passes, an output that cannot be created only once, since
// only the second pass needs it.
TEST(Netlist, FilesThatFail) {
  const Library library;
  const ScratchFile netlist(moduleOf("input x;"));
  const auto convert = [](const char* in, const char* out) {
    return outputOf([&] { Verilog_ConvertToCCS(in, out); });
  };
  // The netlist serves as output here and must survive, because the later calls read it as their
  // input.
  EXPECT_EQ(convert("/no/file", netlist.path()),
            "\n" + repeated("\n  ERROR: Cannot open file /no/file\n", 2));
  EXPECT_EQ(convert(nullptr, nullptr), "\n" + repeated("\n  ERROR: Cannot open file \n", 2));
  EXPECT_EQ(convert(netlist.path(), nullptr), "\n\n  ERROR: Cannot create file \n");
  // x is 0 because the first pass had already saved its value when creating the output failed.
  EXPECT_EQ(savedValue("x"), '0');
  // /dev/full can be opened but refuses every write, so this checks that a failure while writing
  // is reported as well.
  EXPECT_EQ(convert(netlist.path(), "/dev/full"), "\n\n  ERROR: Cannot create file /dev/full\n");
}

// Values carry over from module to module. Module two drives u with NOT v, which is 1 as v is 0,
// and module three, which neither declares nor drives u, finds that 1 and gets OR-01. Its y is 0
// because it is an input there, whatever modules one and two made of their y.
TEST(Netlist, AModulesOwnNetsOweNothingToOthers) {
  const Library library;
  encodeProcess("P", "S", {2, 0, {{0, "a?", 1}}});
  EXPECT_EQ(translate("module one (); input u, a0; and g (y, u, a0); endmodule\n"
                      "module two (); input v; wire y; not g (u, v); endmodule\n"
                      "module three (); input y; or g (z, y, u); endmodule\n")
                .circuit,
            "circuit one = /// (\n  AND-00 [u/a][a0/b][y/c]\n)\n"
            "circuit two = /// (\n  INV [v/a][u/b]\n)\\y\n"
            "circuit three = /// (\n  OR-01 [y/a][u/b][z/c]\n)\n");
  // The u that was saved above is not the one that these declare, or drive too late.
  for (const char* body : {"output u; and g (t, u);", "and g (t, u); assign u = 0;"}) {
    EXPECT_THAT(translate(moduleOf(body)).messages, HasSubstr("Error in Verilog parser (AND)!")) << body;
  }
}

// The nets bear names that the library uses itself, such as D_P for the relation of process P and
// a1 for a variable of action a. Translating before and after the processes are encoded must give
// the same circuit and messages, and must not disturb the encodings. A declared wire named 1
// counts as a net with value X, not as the constant, hence AND-0XX.
TEST(Netlist, NetsLeaveTheLibrarysNamesAlone) {
  const Library library(Lifetime::stressed);
  const std::string netlist = moduleOf("input D_P; wire a1, S_P, 1, ack, req; and g (a1, D_P, S_P, 1);");
  const std::string circuit = kHead + "  AND-0XX [D_P/a][S_P/b][1/c][a1/d]\n)\\a1\\S_P\\1\\ack\\req\n";
  // Messages name the nets as the netlist does.
  const std::string messages =
      refused("a1") + refused("S_P") + refused("1") + refused("ack") + refused("req") + refused("a1");
  const Translation first = translate(netlist);
  EXPECT_EQ(first.circuit, circuit);
  EXPECT_EQ(first.messages, messages);

  // P and Q share this transition system but have sorts in different order, so the equivalence at
  // the end would suffer if a net had taken over one of their variables or relations.
  const Lts lts{2, 0, {{0, "a?", 1}, {1, "b!", 0}}};
  defineSort("T", "x b y a");
  EXPECT_EQ(outputOf([&] { encodeProcess("P", "S", lts); }), "");
  encodeProcess("Q", "T", lts);
  EXPECT_EQ(Bdd_FoaVariable("b1"), Bdd_FoaVariable("a1") + 1);
  const Translation again = translate(netlist);
  EXPECT_EQ(again.circuit, circuit);
  EXPECT_EQ(again.messages, messages);
  // D_P must still give the relation of process P, not the 0 that the input net of that name has
  // in the netlist.
  Bdd_Edge relation{};
  Bdd_FindFormula("D_P", &relation);
  EXPECT_EQ(relation, pa::processAt(0).d);
  EXPECT_TRUE(Riveve_Equivalence(0, 0, "P", 0, "Q"));
}

// Relabellings apply one after another, so [b/a][y/b] would turn the inverter's input into y too.
// The detour through _a avoids this: a?.b! becomes _a?.b!, then _a?.y!, then b?.y!. When b is only
// relabelled to itself, as in the and gate, no detour is needed.
TEST(Netlist, NetsNamedLikeCellActionsAreWiredRight) {
  const Library library;
  EXPECT_EQ(translate(moduleOf("input b; not g (y, b);")).circuit, kHead + "  INV [_a/a][y/b][b/_a]\n)\n");
  EXPECT_EQ(translate(moduleOf("input b; and g (y, b, b);")).circuit,
            kHead + "  AND-00 [b/a][b/b][y/c]\n)\n");

  readCcs("AND-000 = a?.b?.c?.d!.AND-000");
  // Sorted, as next_permutation needs in order to visit all 24 arrangements; '_' comes before the
  // letters. The names include _a, so the temporary name itself can clash with a net.
  std::vector<std::string> nets{"_a", "a", "b", "d"};
  int number = 0;
  do {
    // A new name for each module lets the lookup below find the composition just read and not an
    // earlier one.
    const std::string name = "m" + std::to_string(number++);
    const std::string inputs = nets[0] + ", " + nets[1] + ", " + nets[2];
    const std::string circuit = translate("module " + name + " (); input " + inputs + "; and g (" + nets[3] +
                                          ", " + inputs + "); endmodule")
                                    .circuit;
    readCcs("raw " + circuit);
    EXPECT_EQ(
        reachablePart(readRelation(pa::Model::ofComposition(Pa_FindComposition(name.c_str())))),
        (Lts{4,
             0,
             {{0, nets[0] + "?", 1}, {1, nets[1] + "?", 2}, {2, nets[2] + "?", 3}, {3, nets[3] + "!", 0}}}))
        << circuit;
  } while (std::ranges::next_permutation(nets).found);
}

// CCS would take a net called tau for the silent action and hide it. The spellings tau, Tau and
// TAU get a leading underscore, while tAu stays as it is. If the new name is taken, another
// underscore follows: Tau becomes _Tau_ because the netlist already has a _Tau.
TEST(Netlist, NetsNamedLikeTheSilentActionStayVisible) {
  const Library library;
  const std::string inverter = "module T (x, tau); input x; output tau; not g (tau, x); endmodule";
  const struct {
    std::string netlist;
    bool compositional;
    std::string circuit;
  } cases[] = {
      {inverter, false, "circuit T = /// (\n  INV [x/a][_tau/b]\n)\n"},
      {moduleOf("input Tau, _Tau, tAu; wire TAU; and g (TAU, Tau, _Tau, tAu);"), false,
       kHead + "  AND-000 [_Tau_/a][_Tau/b][tAu/c][_TAU/d]\n)\\_TAU\n"},
      {moduleOf("input x; not g (tau, x); not h (y, tau);"), true,
       "/* COMPOSITIONAL MODE */\n\ncircuit _tau = /// (\n  INV [x/a][_tau/b],\n  x\n)\n"
       "circuit y = /// (\n  INV [_tau/a][y/b],\n  _tau\n)\n\n"},
  };
  for (const auto& [netlist, compositional, circuit] : cases) {
    EXPECT_EQ(translate(netlist, compositional).circuit, circuit) << netlist;
  }

  // Reading the circuit back shows the output as a visible _tau! step, where a silent one would
  // have vanished from the actions.
  readCcs("INV = a?.b!.INV");
  EXPECT_THAT(readCcs(translate(inverter).circuit), HasSubstr("(COMPOSITION: 2s, 2t, 2v)"));
  EXPECT_EQ(reachablePart(readRelation(pa::Model::ofComposition(Pa_FindComposition("T")))),
            (Lts{2, 0, {{0, "x?", 1}, {1, "_tau!", 0}}}));
}

// Takes a netlist the whole way: translated, read as CCS, composed and model-checked. The cells
// are defined under the names the translation will use; sel is an undriven wire when declared and
// q an input, hence C-X0.
TEST(Netlist, IsReadBackComposedAndChecked) {
  const Library library(Lifetime::stressed);
  readCcs("INV = a?.b!.INV  C-X0 = (a?.b? + b?.a?).c!.C-X0");
  const Translation join =
      translate(moduleOf("input p, q; output y; wire sel; not n (sel, p); c g (y, sel, q);"));
  ASSERT_THAT(readCcs(join.circuit), Not(HasSubstr("ERROR")));
  // The verdict is left in the global McResult; the printed report is captured only to keep it out
  // of the test output.
  const auto holds = [](const char* formula) {
    outputOf([&] { Mc_CheckACTLString(0, "top", formula, MC_SIMPLE); });
    return McResult;
  };
  // The join may not give y before both p and q have arrived. The wire sel is restricted, so it
  // never shows as an action, and the last formula passes over its silent step between p? and y!.
  EXPECT_TRUE(holds("AA[{NOT y!} W {p?}] AND AA[{NOT y!} W {q?}];"));
  EXPECT_FALSE(holds("EEF {sel! OR sel?};"));
  EXPECT_TRUE(holds("EEX {q?} EEX {p?} EEX {y!};"));
}

}  // namespace
}  // namespace zel::test
