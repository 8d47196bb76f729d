// The operators of the logic as one table: how each is written and what it comes down to.
#pragma once

#include "bddHold.h"

namespace zel::mc {

// By their diagnostic type codes. In the non-strict forms the first operand is written 'f {a}', and f must
// hold in the starting state too.
enum class Operator {
  kConstant = 0,
  kEU,
  kAU,
  kEX,
  kAX,
  kHME,
  kHMA,
  kEF,
  kAF,
  kEG,
  kAG,
  kEEU = 11,
  kAAU,
  kEEW,
  kAAW,
  kEEX,
  kAAX,
  kEEF,
  kAAF,
  kEEG,
  kAAG,
  kNonStrictEEU = 21,
  kNonStrictAAU,
  kNonStrictEEW,
  kNonStrictAAW,
  kNonStrictEEG,
  kNonStrictAAG,
  kNot = 27,
  kAnd,
  kOr,
  kEqv,
  kImpl,
};
inline constexpr int kOperatorCount = 32;

inline bool isConnective(Operator op) { return op >= Operator::kNot; }
inline bool isTemporal(Operator op) { return op != Operator::kConstant && !isConnective(op); }
inline bool isDoubleLetter(Operator op) { return op >= Operator::kEEU && !isConnective(op); }
inline bool isNonStrict(Operator op) { return op >= Operator::kNonStrictEEU && !isConnective(op); }

// Action sets and state sets; null where an operator has none. An operand that must hold along the way (that
// of EG, AG, EEG and AAG too) is the first, one to be arrived at is the second. The constant and the operand
// of NOT are form1. EPSILON is a null act2.
template <class States>
struct OperandsOf {
  Held act1;
  States form1;
  Held act2;
  States form2;
};
using Operands = OperandsOf<Held>;

// The value of a constant or a connective, for sets and for three-valued pairs alike.
template <class Value>
Value connect(Operator op, const Value& f, const Value& g) {
  switch (op) {
    case Operator::kNot: return ~f;
    case Operator::kAnd: return f & g;
    case Operator::kOr: return f | g;
    case Operator::kEqv: return (f & g) | (~f & ~g);
    case Operator::kImpl: return ~f | g;
    default: return f;
  }
}

// Every temporal operator is one of these six with particular operands.
enum class Basic { kEEU, kEEW, kEEG, kAAU, kAAW, kAAF };

inline bool isExistential(Basic basic) {
  return basic == Basic::kEEU || basic == Basic::kEEW || basic == Basic::kEEG;
}

// How the written operands become those of the basic operator.
enum class Shape { kAsWritten, kNext, kEventually, kAlways, kUntil, kModality };

struct OperatorRow {
  // %f and %g stand for the first and second operand, %a and %b for the first and second action set. What is
  // in parentheses is left out when its placeholder has no text.
  const char* format;
  // For a temporal operator. A box is given as the diamond that refutes it.
  Basic basic = {};
  Shape shape = {};
};

const OperatorRow& rowOf(Operator op);

// The result of a temporal operator that one path of the model shows: true for a witness, false for a
// counterexample.
inline bool resultShownByPath(Operator op) { return isExistential(rowOf(op).basic) && op != Operator::kHMA; }

// Whether that path may be one that goes on as long as it can, rather than end with a telling step.
inline bool mayEndInCycleOrDeadlock(Operator op) {
  return rowOf(op).basic != Basic::kEEU && rowOf(op).basic != Basic::kAAW;
}

}  // namespace zel::mc
