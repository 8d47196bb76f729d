// A C++ host of the installed library, built through find_package.
#include <zel/bdd.h>

#include <iostream>

int main() {
  Bdd_InitPkg();
  Bdd_AboutPkg();
  const Bdd_Edge x = Bdd_GetVariableEdge(Bdd_FoaVariable("x"));
  const Bdd_Edge y = Bdd_GetVariableEdge(Bdd_FoaVariable("y"));
  const double minterms = Bdd_CountMinterm(Bdd_OR(x, y), 2);
  const bool excludedMiddle = Bdd_OR(x, Bdd_NOT(x)).p == bdd_termTrue.p;
  std::cout << "x OR y has " << minterms << " minterms\n";
  Bdd_ExitPkg();
  return minterms == 3 && excludedMiddle ? 0 : 1;
}
