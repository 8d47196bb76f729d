/*
 * Moves a status between 0 and 1 and prints a banner. Asking for the value already set prints the
 * refusal and leaves the status alone.
 */
#include "package.h"

#include <cstdio>

namespace zel {
namespace {

bool changeStatus(int& status, int wanted, const char* refusal) {
  if (status == wanted) {
    std::fputs(refusal, stdout);
    return false;
  }
  status = wanted;
  return true;
}

}  // namespace

bool Package::init() const { return changeStatus(status, 1, initRefusal); }

bool Package::exit() const { return changeStatus(status, 0, exitRefusal); }

void Package::about() const { std::printf("Zel 2nd Edition, version 6.3, %s\n", title); }

}  // namespace zel
