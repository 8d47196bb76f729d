// The lifecycle that all packages share.
#pragma once

namespace zel {

struct Package {
  int& status;              // 1 while initialised
  const char* title;        // ends the banner
  const char* initRefusal;  // printed by a second initialisation
  const char* exitRefusal;  // printed by an exit without initialisation

  // Each changes the status and gives true, or prints its refusal and gives false.
  bool init() const;
  bool exit() const;

  void about() const;
};

}  // namespace zel
