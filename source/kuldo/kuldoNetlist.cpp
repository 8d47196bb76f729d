/*
 * Turns the text of a gate-level Verilog netlist into a Netlist. StatementScanner cuts the text
 * into statements of bare tokens, without comments, parentheses, commas and semicolons.
 * NetlistParser takes them one by one, and its place decides whether a statement is read, reported
 * or passed over. Only the first module is stored. Order counts: a wire is dropped only if a port
 * of its name came before it, and the first gate is judged by the inputs declared above it.
 */
#include "kuldoNetlist.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_set>

#include "kuldoConstruct.h"

namespace zel::kuldo {
namespace {

// Each gate of a netlist points to its row here, so the rows have to outlive every netlist. An
// inverting kind shares the connective of its plain partner: nand is and with inverts set.
constexpr std::array<GateKind, 9> kGateKinds{{
    {"buf", nullptr, false, 1, "ERROR (buf gate must have exactly 1 input)"},
    {"and", Kuldo_Managed_And, false, 0, nullptr},
    {"nand", Kuldo_Managed_And, true, 0, nullptr},
    {"or", Kuldo_Managed_Or, false, 0, nullptr},
    {"nor", Kuldo_Managed_Or, true, 0, nullptr},
    {"xor", Kuldo_Managed_Xor, false, 2, "ERROR (xor gate not having exactly 2 inputs is not supported)"},
    {"xnor", Kuldo_Managed_Xor, true, 2, "ERROR (xnor gate not having exactly 2 inputs is not supported)"},
    {"not", nullptr, true, 1, "ERROR (not gate must have exactly 1 input)"},
    {"inv", nullptr, true, 1, "ERROR (not gate must have exactly 1 input)"},
}};

// Going beyond a limit draws its message, and nothing is lost.
struct Limit {
  std::size_t most;
  const char* name;

  void complain() const { std::printf("ERROR (parseVerilogFile): %s TO SMALL\n", name); }
  void check(std::size_t size) const {
    if (size > most) complain();
  }
};

// Measured in characters from the first token to a line break inside the statement, unlike the
// limits below, which count entries.
constexpr Limit kStatementLimit{99000, "BUFFER"};
constexpr Limit kTokenLimit{9998, "TOKENNUM"};
constexpr Limit kPortLimit{998, "INOUTNUM"};
constexpr Limit kWireLimit{99998, "WIRENUM"};
constexpr Limit kRegisterLimit{9998, "REGNUM"};
constexpr Limit kGateLimit{9998, "GATENUM"};

// What the ranges of one netlist may declare together: more than all the limits allow, yet a few bytes of
// text cannot ask for millions of names.
constexpr std::size_t kMostVectorBits = 120000;

struct Statement {
  std::vector<std::string> tokens;  // the keyword first
  bool bracketAfterKeyword = false;
  bool ended = false;
};

class StatementScanner {
 public:
  explicit StatementScanner(std::string_view text) : rest_(text) {}

  // Without tokens at the end of the text.
  Statement next() {
    Statement statement;
    std::size_t start = 0;
    // Comments go before the test for the end, so that a comment that closes the text leaves
    // nothing behind for front() to read.
    while (skipComments(), !rest_.empty() && !statement.ended) {
      const char c = rest_.front();
      if (isSeparator(c)) {
        rest_.remove_prefix(1);
        if (statement.tokens.empty()) continue;
        if (c == '\n') kStatementLimit.check(start - rest_.size());
        // Tells "and (o, a, b);" from "and g1 (o, a, b);". In the second, two tokens are there
        // when the bracket comes, and the first after the keyword is a name, not a connection.
        statement.bracketAfterKeyword |= c == '(' && statement.tokens.size() == 1;
        statement.ended = c == ';';
      } else {
        if (statement.tokens.empty()) start = rest_.size();
        statement.tokens.emplace_back(takeToken());
        // endmodule has no semicolon after it and so ends its own statement.
        statement.ended = statement.tokens.front() == "endmodule";
      }
    }
    kTokenLimit.check(statement.tokens.size());
    return statement;
  }

 private:
  static bool isSeparator(char c) { return view(" \t\n\v\f\r(),;").find(c) != std::string::npos; }
  static bool isBrace(char c) { return c == '{' || c == '}'; }
  static bool startsComment(std::string_view text) {
    return text.starts_with("//") || text.starts_with("/*");
  }

  // The length of the range such as "[7 : 0]" that starts the text; 0 when none does.
  static std::size_t rangeLength(std::string_view text) {
    if (!text.starts_with('[')) return 0;
    const std::size_t end = text.find_first_not_of("0123456789: \t", 1);
    // A colon is required: "[7:0]" has length 5, while "[3]" gives 0 and stays part of a name such
    // as a[3].
    return end != text.npos && text[end] == ']' && text.substr(0, end).find(':') != text.npos ? end + 1 : 0;
  }

  void skipComments() {
    while (startsComment(rest_)) {
      const std::string_view closing = rest_[1] == '/' ? "\n" : "*/";
      // The search starts behind the two characters of the opening, so its star cannot serve as
      // part of the closing. An unclosed comment takes the rest of the text.
      const std::size_t end = rest_.find(closing, 2);
      rest_.remove_prefix(end == rest_.npos ? rest_.size() : end + closing.size());
    }
  }

  // Splits "a[7:0]" into "a" and "[7:0]" but keeps "a[3]" whole. The caller has removed separators
  // and comments, so at least one character is taken and the scan moves on.
  std::string_view takeToken() {
    std::size_t length = isBrace(rest_.front()) ? 1 : rangeLength(rest_);
    if (length == 0) {
      const auto continues = [](std::string_view text) {
        return !text.empty() && !isSeparator(text[0]) && !isBrace(text[0]) && !startsComment(text) &&
               rangeLength(text) == 0;
      };
      while (continues(rest_.substr(length))) ++length;
    }
    return std::exchange(rest_, rest_.substr(length)).substr(0, length);
  }

  std::string_view rest_;
};

// The indices of a vector's bits, as in "[7:0]".
struct BitRange {
  int first;
  int last;

  std::size_t size() const { return static_cast<std::size_t>(std::abs(first - last)) + 1; }
  // Steps from the first bound towards the last: [7:0] gives 7, 6, ... 0 and [0:3] gives 0, 1, 2,
  // 3.
  std::size_t operator[](std::size_t i) const { return first < last ? first + i : first - i; }
};

// Nothing for a malformed range.
std::optional<BitRange> parseSignalVector(const std::string& range) {
  const std::vector<std::string> bounds = splitWords(range.c_str(), "[:] \t");
  if (bounds.size() != 2) return std::nullopt;
  const BitRange bits{numberOf(bounds[0]).value_or(-1), numberOf(bounds[1]).value_or(-1)};
  if (bits.first < 0 || bits.last < 0) return std::nullopt;
  return bits;
}

// Serves one text: the lists and counters only grow, and parse moves the netlist out at the end.
class NetlistParser {
 public:
  std::optional<Netlist> parse(std::string_view text) {
    StatementScanner scanner(text);
    for (Statement statement; !(statement = scanner.next()).tokens.empty();) {
      // The scanner stops short of an end only when the text runs out, so this can only be the
      // last statement.
      if (!statement.ended && place_ == Place::FirstModule) {
        std::printf("ERROR (parseVerilogFile): statement <%s> is not terminated\n",
                    statement.tokens[0].c_str());
        return std::nullopt;
      }
      stored_ += take(statement);
    }
    return std::move(netlist_);
  }

 private:
  enum class Place { Outside, FirstModule, LaterModule };

  // Says whether the statement counts; unnamed gates are numbered by those that do.
  bool take(const Statement& statement) {
    const std::string& keyword = statement.tokens.front();
    const std::span<const std::string> rest = std::span(statement.tokens).subspan(1);
    if (keyword == "module") {
      place_ = netlist_ ? Place::LaterModule : Place::FirstModule;
      if (!netlist_) netlist_.emplace().name = rest.empty() ? "" : rest.front();
    } else if (keyword == "endmodule") {
      place_ = Place::Outside;
    } else if (place_ == Place::FirstModule) {
      return takeInModule(keyword, rest, statement.bracketAfterKeyword);
    } else {
      if (place_ == Place::Outside) {
        std::printf("ERROR (parseVerilogFile): statement <%s> is outside of module\n", keyword.c_str());
      }
      return false;
    }
    return true;
  }

  bool takeInModule(const std::string& keyword, std::span<const std::string> rest, bool unnamed) {
    if (keyword == "input") return declare(rest, netlist_->inputs, kPortLimit);
    if (keyword == "output") return declare(rest, netlist_->outputs, kPortLimit);
    if (keyword == "wire") return declare(rest, netlist_->wires, kWireLimit);
    if (keyword == "reg") return declare(rest, registers_, kRegisterLimit);
    const auto kind = std::ranges::find(kGateKinds, keyword, &GateKind::keyword);
    if (kind == kGateKinds.end()) return false;
    if (unnamed || rest.empty()) {
      // stored_ does not include this gate yet: after a module, an input and an output statement
      // that counted, the gate is NONAME3.
      addGate({&*kind, formatted("NONAME%zu", stored_), {rest.begin(), rest.end()}});
    } else {
      addGate({&*kind, rest.front(), {rest.begin() + 1, rest.end()}});
    }
    return true;
  }

  bool declare(std::span<const std::string> tokens, std::vector<std::string>& list, const Limit& limit) {
    const std::size_t before = list.size();
    const auto add = [&](const std::string& name) {
      if (&limit == &kPortLimit) ports_.insert(name);
      // A port that is declared again as a wire stays a port only.
      if (&limit == &kWireLimit && ports_.contains(name)) return;
      list.push_back(name);
      limit.check(list.size());
    };
    const std::string* range = nullptr;
    for (const std::string& token : tokens) {
      if (token.find(':') != token.npos) {
        // The range holds for the names after it until another comes: "[1:0] a, b" declares a[1],
        // a[0], b[1] and b[0].
        range = &token;
      } else if (range) {
        for (const std::string& bit : bitsOf(token, *range, limit)) add(bit);
      } else {
        add(token);
      }
    }
    return list.size() > before;
  }

  // The names "a[7]", "a[6]", ... None for a range that is malformed or beyond all limits.
  std::vector<std::string> bitsOf(const std::string& name, const std::string& range, const Limit& limit) {
    const std::optional<BitRange> bits = parseSignalVector(range);
    if (!bits) return {};
    // vectorBits_ never exceeds the most, so the difference cannot wrap. With 119996 bits taken,
    // [7:0] is refused because 8 is more than the 4 left.
    if (bits->size() > kMostVectorBits - vectorBits_) {
      limit.complain();
      return {};
    }
    vectorBits_ += bits->size();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < bits->size(); ++i) names.push_back(name + formatted("[%zu]", (*bits)[i]));
    return names;
  }

  // When the first gate starts with an input, all gates have their output last.
  void addGate(Netlist::Gate gate) {
    std::vector<std::string>& connections = gate.connections;
    if (!connections.empty()) {
      if (netlist_->gates.empty()) {
        // Decided once, by the first gate: if a is an input, "(a, b, o)" sets this to false, and
        // the swap below makes it o, b, a. Later gates are swapped alike.
        outputFirst_ = std::ranges::count(netlist_->inputs, connections.front()) == 0;
      }
      if (!outputFirst_) std::swap(connections.front(), connections.back());
    }
    netlist_->gates.push_back(std::move(gate));
    kGateLimit.check(netlist_->gates.size());
  }

  std::optional<Netlist> netlist_;
  std::vector<std::string> registers_;
  std::unordered_set<std::string> ports_;
  Place place_ = Place::Outside;
  bool outputFirst_ = true;
  std::size_t stored_ = 0;
  std::size_t vectorBits_ = 0;
};

}  // namespace

std::optional<Netlist> parseVerilogFile(std::string_view text) { return NetlistParser().parse(text); }

}  // namespace zel::kuldo
