// Diagrams from tables of nodes. The lines of an input are the two counts, the variables and the rows.
#include <sstream>

#include "diagrams.h"
#include "harness.h"

void zel::fuzz::tryInput(const std::string& input) {
  int variableCount = 0;
  int rowCount = 0;
  std::string variables;
  std::string rows;
  std::istringstream lines(input);
  lines >> variableCount >> rowCount >> std::ws;
  std::getline(lines, variables);
  std::getline(lines, rows);
  runInEachType([&](int) {
    if (input.size() % 2 == 0) Kuldo_Managed_Eval2(nullptr, "y & x");
    examineDiagram(
        Kuldo_Managed_ConstructBDD(nullptr, variableCount, variables.c_str(), rowCount, rows.c_str()));
  });
}
