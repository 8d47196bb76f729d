// Sifting, copying between diagram types, and reading a netlist.
#include <zel/kuldo.h>

#include <string>

#include "bench.h"

namespace {

std::string numbered(const char* stem, int number) { return stem + std::to_string(number); }

// Looks the name up in the default manager; an unknown name gives a null edge.
Kuldo_Edge formula(const char* name) {
  Kuldo_Edge f = nullptr;
  Kuldo_Managed_FindFormula(nullptr, name, nullptr, &f);
  return f;
}

// x1 y1 + ... + x16 y16, from the order with every x above every y.
bench::Outcome sifting(int type, decltype(Kuldo_Managed_Sifting) sift, bool converge) {
  Kuldo_InitMNG(nullptr, type);
  std::string variables = "0";
  std::string sum = "0";
  // The leading 0 lets every term carry its own operator. The text runs 0*x0 to *x15, then *y0 to
  // *y15; i = 17 gives *y1.
  for (int i = 0; i < 32; ++i) variables += numbered(i < 16 ? "*x" : "*y", i % 16);
  for (int i = 0; i < 16; ++i) sum += numbered("+x", i) + numbered("*y", i);
  // The product itself is false and is dropped; the call matters because unknown names become
  // variables, which fixes the starting order before the sum is read.
  Kuldo_Managed_Eval2(nullptr, variables.c_str());
  // The name and the count 0 keep the sum through the purge that PurgeAndReorder makes before
  // sifting.
  Kuldo_Managed_AddFormula(nullptr, "sum", Kuldo_Managed_Eval2(nullptr, sum.c_str()), 0);
  const unsigned before = Kuldo_Managed_CountNodes(nullptr, formula("sum"));
  sift(nullptr, nullptr, converge);
  const unsigned after = Kuldo_Managed_CountNodes(nullptr, formula("sum"));
  // Equal edges mean equal functions, so reading the sum again checks the meaning. The formula is
  // looked up afresh because reordering in type 5 gives it a new edge.
  return {after < before && formula("sum") == Kuldo_Managed_Eval2(nullptr, sum.c_str()),
          std::to_string(before) + " nodes to " + std::to_string(after)};
}

// The slowest of the 25 pairs of types, into an empty manager or into one with the reverse order.
bench::Outcome copying(bool reversed) {
  std::string parity = "0";
  std::string backwards = "0";
  for (int i = 0; i < 100; ++i) {
    parity += numbered("^x", i);
    backwards += numbered("^x", 99 - i);
  }
  bench::Outcome outcome{true, "the slowest of 25 pairs"};
  // Quotient and remainder run through both types: pair 13 copies from type 3 to type 4.
  for (int pair = 0; pair < 25; ++pair) {
    Kuldo_Manager source = nullptr;
    Kuldo_Manager target = nullptr;
    Kuldo_InitMNG(&source, 1 + pair / 5);
    Kuldo_InitMNG(&target, 1 + pair % 5);
    // Creates the target's variables from x99 down to x0. Without them the copy would hand over
    // the source's order too.
    if (reversed) Kuldo_Managed_Eval2(target, backwards.c_str());
    Kuldo_Edge f = Kuldo_Managed_Eval2(source, parity.c_str());
    outcome.seconds =
        std::max(outcome.seconds, bench::secondsOf([&] { f = Kuldo_Managed_Copy(source, target, f); }));
    // Evaluated only after the copy, since reading parity earlier would add variables to a target
    // meant to be empty.
    outcome.correct &= f == Kuldo_Managed_Eval2(target, parity.c_str());
    Kuldo_ExitMNG(&source);
    Kuldo_ExitMNG(&target);
  }
  return outcome;
}

// A chain of gates that leads each of three inputs in as often as the others, an even number of times.
bench::Outcome netlist(int gates) {
  // w0 starts as a0. With 6 gates each input is XORed in twice and cancels, which leaves a0, so
  // gates must be a multiple of 6.
  std::string text =
      "module chain; input a0, a1, a2; output " + numbered("w", gates) + "; wire w0; buf (w0, a0);\n";
  for (int i = 1; i <= gates; ++i) {
    // For i = 4 this gives: wire w4; xor g4 (w4, w3, a1);
    text += numbered("wire w", i) + numbered("; xor g", i) + numbered(" (w", i) + numbered(", w", i - 1) +
            numbered(", a", i % 3) + ");\n";
  }
  std::FILE* file = std::tmpfile();
  if (!file) return {false, "no temporary file"};
  std::fprintf(file, "%sendmodule\n", text.c_str());
  // The reader opens the descriptor by path and cannot see text still in this stream's buffer.
  std::fflush(file);
  Kuldo_InitMNG(nullptr, 2);
  const double seconds = bench::secondsOf(
      [&] { Kuldo_Managed_ReadVerilogFile(nullptr, numbered("/dev/fd/", fileno(file)).c_str()); });
  std::fclose(file);
  return {formula(numbered("w", gates).c_str()) == formula("a0"), "", seconds};
}

}  // namespace

int main() {
  bool correct = bench::run("sift 16 products once, type 2", {5},
                            [] { return sifting(2, Kuldo_Managed_PurgeAndReorder, false); });
  // Unlike &&, &= still runs the benchmark after an earlier failure.
  correct &=
      bench::run("the same without a purge", {5}, [] { return sifting(2, Kuldo_Managed_Sifting, false); });
  for (int type = 1; type <= 5; ++type) {
    const std::string name = numbered("sift 16 products until no gain, type ", type);
    correct &=
        bench::run(name.c_str(), {5}, [=] { return sifting(type, Kuldo_Managed_PurgeAndReorder, true); });
  }
  correct &= bench::run("copy the XOR of 100, empty target", {0.05}, [] { return copying(false); });
  correct &= bench::run("copy the XOR of 100, reverse order", {0.05}, [] { return copying(true); });
  for (const int gates : {900, 9000, 90000}) {
    correct &= bench::run((numbered("read a netlist of ", gates) + " gates").c_str(), {},
                          [=] { return netlist(gates); });
  }
  return correct ? EXIT_SUCCESS : EXIT_FAILURE;
}
