// The second pass: a module as text of the CCS-like language.
#pragma once

#include <cstdio>

#include "verilogNetlist.h"
#include "verilogValues.h"

namespace zel::verilog {

// Writes one circuit, or with `compositional` one for each statement. False, after a message, at a statement
// that lacks a net or the value of one; the text then ends there.
bool writeCircuit(std::FILE* out, const Module& module, const InitialValues& values, bool compositional);

}  // namespace zel::verilog
