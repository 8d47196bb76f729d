#include "mcOperators.h"

#include <iterator>

namespace zel::mc {
namespace {

// A connective is written once, for sets and for three-valued pairs alike.
template <auto connect>
constexpr OperatorRow connective(const char* format) {
  return {format, [](const Graph&, const Operands& x) { return connect(x.form1.get(), x.form2.get()); },
          [](const PartialGraph&, TwinValues& values, const TwinOperands& x) {
            values.whole = connect(x.form1, x.form2);
          }};
}

constexpr auto kItself = [](const auto& f, const auto&) { return f; };
constexpr auto kNegation = [](const auto& f, const auto&) { return ~f; };
constexpr auto kConjunction = [](const auto& f, const auto& g) { return f & g; };
constexpr auto kDisjunction = [](const auto& f, const auto& g) { return f | g; };
constexpr auto kEquivalence = [](const auto& f, const auto& g) { return (f & g) | (~f & ~g); };
constexpr auto kImplication = [](const auto& f, const auto& g) { return ~f | g; };

using enum Evidence;
using enum PathEnd;

// In the order of enum Operator.
constexpr OperatorRow kOperators[] = {
    connective<kItself>("%f"),
    {"E[%f ({%a})U({%b}) %g]", checkEU, twinEU, kWitness},
    {"A[%f ({%a})U({%b}) %g]", checkAU, twinAU, kCounterexample, kCycleOrDeadlock},
    {"EX{%b} %g", checkEX, twinEX, kWitness},
    {"AX{%b} %g", checkAX, twinAX, kCounterexample},
    {"(%f )<%b> %g", checkHME, twinHME, kWitness},
    {"[%b] %g", checkHMA, twinHMA, kCounterexample},
    {"EF %g", checkEF, twinEF, kWitness},
    {"AF %g", checkAF, twinAF, kCounterexample, kCycleOrDeadlock},
    {"EG %f", checkEG, twinEG, kWitness, kCycleOrDeadlock},
    {"AG %f", checkAG, twinAG, kCounterexample},
    {"EE[%f U %g]", checkEEU, twinEEU, kWitness},
    {"AA[%f U %g]", checkAAU, twinAAU, kCounterexample, kCycleOrDeadlock},
    {"EE[%f W %g]", checkEEW, twinEEW, kWitness, kCycleOrDeadlock},
    {"AA[%f W %g]", checkAAW, twinAAW, kCounterexample},
    {"EEX %g", checkEEX, twinEEX, kWitness},
    {"AAX %g", checkAAX, twinAAX, kCounterexample},
    {"EEF %g", checkEEF, twinEEF, kWitness},
    {"AAF %g", checkAAF, twinAAF, kCounterexample, kCycleOrDeadlock},
    {"EEG %f", checkEEG, twinEEG, kWitness, kCycleOrDeadlock},
    {"AAG %f", checkAAG, twinAAG, kCounterexample},
    {"EE[%f U %g]", checkEEU, twinEEU, kWitness},
    {"AA[%f U %g]", checkAAU, twinAAU, kCounterexample, kCycleOrDeadlock},
    {"EE[%f W %g]", checkEEW, twinEEW, kWitness, kCycleOrDeadlock},
    {"AA[%f W %g]", checkAAW, twinAAW, kCounterexample},
    {"EEG %f", checkEEG, twinEEG, kWitness, kCycleOrDeadlock},
    {"AAG %f", checkAAG, twinAAG, kCounterexample},
    connective<kNegation>("NOT %f"),
    connective<kConjunction>("%f AND %g"),
    connective<kDisjunction>("%f OR %g"),
    connective<kEquivalence>("%f EQV %g"),
    connective<kImplication>("%f IMPL %g"),
};
static_assert(std::size(kOperators) == kOperatorCount);

}  // namespace

const OperatorRow& rowOf(Operator op) { return kOperators[static_cast<int>(op)]; }

Bdd_Edge evaluate(Operator op, const Graph& graph, const Operands& operands) {
  const Bdd_Edge states = rowOf(op).checker(graph, operands);
  return isNonStrict(op) ? states & operands.form1 : states;
}

Truth evaluate(Operator op, const PartialGraph& graph, TwinValues& seeds, const TwinOperands& operands) {
  rowOf(op).twin(graph, seeds, operands);
  return isNonStrict(op) ? seeds.whole & operands.form1 : seeds.whole;
}

}  // namespace zel::mc
