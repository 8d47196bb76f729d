/*
 * Copies, replaces, formats and splits texts, using malloc memory for the C records and
 * std::string inside. Running out of memory in the malloc copies ends the process.
 */
#include "text.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "table.h"

namespace zel {

char* copyText(std::string_view text) {
  // newTable fills with zeros, so the extra character is the terminator, and an empty text gives
  // "" rather than null.
  char* copy = newTable<char>(text.size() + 1);
  std::ranges::copy(text, copy);
  return copy;
}

void replaceText(char*& field, std::string_view text) { std::free(std::exchange(field, copyText(text))); }

void releaseText(char*& field) { std::free(std::exchange(field, nullptr)); }

std::string lowerCase(std::string text) {
  // tolower is undefined for negative values other than EOF, which a plain char may hold.
  for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return text;
}

std::string formatted(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  char* printed = nullptr;
  const int length = vasprintf(&printed, format, arguments);
  va_end(arguments);
  if (length < 0) outOfMemory("Zel");
  // Frees the printed buffer even if building the string throws.
  const OwnedText owner(printed);
  return {printed, static_cast<std::size_t>(length)};
}

std::vector<std::string> splitWords(const char* list, std::string_view separators) {
  const std::string_view text = view(list);
  std::vector<std::string> words;
  for (std::size_t start = text.find_first_not_of(separators); start != text.npos;) {
    const std::size_t end = text.find_first_of(separators, start);
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return words;
}

}  // namespace zel
