#include "bddLayout.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace zel::bdd {
namespace {

constexpr std::string_view kSeparators = " \t\r\n,;";
constexpr std::string_view kWordEnds = " \t\r\n,;[]{}=\"";

using Attributes = std::map<std::string, std::string>;

// A string keeps its quotes, so it never equals a keyword or a bracket, and loses its escapes.
class DotScanner {
 public:
  explicit DotScanner(std::string_view text) : rest_(text) {}

  // Empty at the end of the text, also when that falls inside a string.
  std::string next() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(kSeparators), rest_.size()));
    if (rest_.starts_with('"')) return quoted();
    std::string token(rest_.substr(0, std::max<std::size_t>(rest_.find_first_of(kWordEnds), 1)));
    rest_.remove_prefix(token.size());
    return token;
  }

  // The list whose "[" has just been read.
  Attributes attributes() {
    Attributes list;
    for (std::string name = next(); !name.empty() && name != "]"; name = next()) {
      if (next() == "=") list[name] = next();
    }
    return list;
  }

 private:
  char take() {
    const char taken = rest_.front();
    rest_.remove_prefix(1);
    return taken;
  }

  std::string quoted() {
    std::string token(1, take());
    while (!rest_.empty()) {
      const char character = take();
      if (character == '"') return token + '"';
      if (character != '\\' || rest_.empty()) {
        token += character;
      } else if (const char escaped = take(); escaped != '\n') {
        token += escaped;
      }
    }
    return {};
  }

  std::string_view rest_;
};

template <class Number>
std::optional<Number> leadingNumber(std::string_view text) {
  Number number{};
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc{}) return std::nullopt;
  return number;
}

// The number right behind the first `opener` in a position such as "27.5,18".
std::optional<int> coordinate(std::string_view position, char opener) {
  const std::size_t start = position.find(opener);
  if (start == position.npos) return std::nullopt;
  const std::optional<double> value = leadingNumber<double>(position.substr(start + 1));
  if (!value || !(std::abs(*value) < std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<PlacedNode> placedNode(Attributes attributes) {
  const std::optional<int> x = coordinate(attributes["pos"], '"');
  const std::optional<int> y = coordinate(attributes["pos"], ',');
  if (!x || !y || attributes["label"].empty()) return std::nullopt;
  return PlacedNode{attributes["label"], *x, *y};
}

std::optional<std::vector<PlacedNode>> allPlaced(const std::vector<Attributes>& nodes) {
  std::vector<PlacedNode> placed;
  for (const Attributes& attributes : nodes) {
    const std::optional<PlacedNode> node = placedNode(attributes);
    if (!node) return std::nullopt;
    placed.push_back(*node);
  }
  return placed;
}

// The attributes of `older` that `newer` does not set again stay.
Attributes overlaid(Attributes newer, Attributes older) {
  newer.merge(older);
  return newer;
}

}  // namespace

bool runDot(const char* drawingPath, const char* layoutPath) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    execlp("dot", "dot", "-y", "-o", layoutPath, drawingPath, nullptr);
    _exit(EXIT_FAILURE);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // A host that reaps its children itself leaves no status to read; the layout then speaks for itself.
    if (errno != EINTR) return true;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

std::optional<std::vector<PlacedNode>> ParseDot(std::string_view layout, std::size_t count) {
  DotScanner scanner(layout);
  std::vector<Attributes> nodes(count);
  Attributes defaults;
  std::string subject;  // what a following attribute list belongs to; empty for an edge
  for (std::string token = scanner.next(); !token.empty(); token = scanner.next()) {
    if (token == "}") return allPlaced(nodes);
    if (token == "->") {
      scanner.next();
      subject.clear();
    } else if (token != "[") {
      subject = token;
    } else if (const Attributes list = scanner.attributes(); subject == "node") {
      defaults = overlaid(list, defaults);
    } else if (const auto number = leadingNumber<std::size_t>(subject); number && *number < count) {
      nodes[*number] = overlaid(list, defaults);
    }
  }
  return std::nullopt;
}

}  // namespace zel::bdd
