// Texts at the border between the C interface and the C++ inside.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zel {

struct FreeMemory {
  void operator()(void* memory) const { std::free(memory); }
};

// Takes over a text or an array that came from malloc.
using OwnedText = std::unique_ptr<char, FreeMemory>;
template <class T>
using OwnedArray = std::unique_ptr<T[], FreeMemory>;

// A copy from malloc, for a public record or for the caller.
char* copyText(std::string_view text);

// Stores a copy in a text field of a public record and frees the old text, of which `text` may be a part.
void replaceText(char*& field, std::string_view text);

// Frees a text field and leaves it null.
void releaseText(char*& field);

// A null text reads as empty.
inline std::string_view view(const char* text) { return text ? text : ""; }

std::string lowerCase(std::string text);

// What printf would print.
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* format, ...);

// The words of a list; none for a null list.
std::vector<std::string> splitWords(const char* list, std::string_view separators = " \t");

// A map from names that can be searched with a string_view.
struct NameHash : std::hash<std::string_view> {
  using is_transparent = void;
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

}  // namespace zel
