// What the readers made by Flex and Bison share.
//
// A reader is a reentrant scanner, a pure parser and one object on the stack that holds the state of a run
// and carries out the grammar's actions. The grammar declares `%token END 0 "$end"` and `%define parse.error
// verbose`, which word the syntax errors; they list the expected tokens in the order of their declaration.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace zel {

// For YY_FATAL_ERROR: writes the line to standard error and exits with status 2.
[[noreturn]] void scannerFailure(const char* message);

// Prints a line that begins with "#", without that mark and without a carriage return at its end.
void printOutline(std::string_view line);

// Whether a parser's message is about the token UNKNOWN, and what to tell the user then.
bool blamesUnknownToken(std::string_view message);
std::string unknownSymbolText(const char* token);

// The texts of the tokens of one run. They all live until it ends, so a semantic value is a plain pointer and
// error recovery has nothing to free.
class TokenTexts {
 public:
  const char* keep(std::string_view text) { return texts_.emplace_back(text).c_str(); }

 private:
  std::deque<std::string> texts_;
};

// Owns a scanner, given its generated yylex_init_extra and yylex_destroy.
template <auto create, auto destroy>
class Scanner {
 public:
  template <class Extra>
  explicit Scanner(Extra* extra) {
    if (create(extra, &handle_) != 0) scannerFailure("out of dynamic memory in yylex_init()");
  }
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;
  ~Scanner() { destroy(handle_); }

  void* handle() const { return handle_; }

 private:
  void* handle_ = nullptr;
};

}  // namespace zel
