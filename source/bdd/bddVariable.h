// Variables by name, beyond what the public interface offers.
#pragma once

#include <string>

namespace zel {

bool hasVariable(const std::string& name);

// Frees the name, if a variable bears it, by adding primes to it. Functions of that variable stay valid.
void retireVariable(const std::string& name);

}  // namespace zel
