/*
 * Maps each operator to the format it is written in and, for a temporal one, to a basic operator
 * and the shape that turns its operands into those of the basic one. rowOf() uses the operator's
 * code as the index, so the order of the rows is part of their meaning.
 */
#include "mcOperators.h"

#include <iterator>

namespace zel::mc {
namespace {

using enum Basic;
using enum Shape;

// In the order of enum Operator.
constexpr OperatorRow kOperators[] = {
    {"%f"},
    {"E[%f ({%a})U({%b}) %g]", kEEU, kUntil},
    {"A[%f ({%a})U({%b}) %g]", kAAU, kUntil},
    {"EX{%b} %g", kEEU, kNext},
    {"AX{%b} %g", kAAW, kNext},
    {"(%f )<%b> %g", kEEU, kModality},
    {"[%b] %g", kEEU, kModality},
    {"EF %g", kEEU, kEventually},
    {"AF %g", kAAF, kEventually},
    {"EG %f", kEEG, kAlways},
    {"AG %f", kAAW, kAlways},
    {"EE[%f U %g]", kEEU, kAsWritten},
    {"AA[%f U %g]", kAAU, kAsWritten},
    {"EE[%f W %g]", kEEW, kAsWritten},
    {"AA[%f W %g]", kAAW, kAsWritten},
    {"EEX %g", kEEU, kNext},
    {"AAX %g", kAAW, kNext},
    {"EEF %g", kEEU, kEventually},
    {"AAF %g", kAAF, kEventually},
    {"EEG %f", kEEG, kAlways},
    {"AAG %f", kAAW, kAlways},
    {"EE[%f U %g]", kEEU, kAsWritten},
    {"AA[%f U %g]", kAAU, kAsWritten},
    {"EE[%f W %g]", kEEW, kAsWritten},
    {"AA[%f W %g]", kAAW, kAsWritten},
    {"EEG %f", kEEG, kAlways},
    {"AAG %f", kAAW, kAlways},
    {"NOT %f"},
    {"%f AND %g"},
    {"%f OR %g"},
    {"%f EQV %g"},
    {"%f IMPL %g"},
};
// Catches a missing or surplus row but not a swap: kAG has code 10 and must stay the eleventh row.
static_assert(std::size(kOperators) == kOperatorCount);

}  // namespace

const OperatorRow& rowOf(Operator op) { return kOperators[static_cast<int>(op)]; }

}  // namespace zel::mc
