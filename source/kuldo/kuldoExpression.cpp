// The readers of diagram text and of prefix and infix expressions. None recurses on the text's nesting.
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "kuldoCopy.h"
#include "kuldoDispatch.h"

namespace zel::kuldo {
namespace {

// The range from '!' to '_' brings in digits, capitals and much punctuation. It includes the star,
// so a*b is a single word, while a leading star is a token of its own in nextCh().
bool charOK(char c) {
  return (c >= 'a' && c <= 'z') ||
         (c >= '!' && c <= '_' && view("\"(),/;<=>@\\^").find(c) == std::string::npos);
}

// The words of diagram text and of prefix expressions.
class Tokenizer {
 public:
  explicit Tokenizer(const char* text) : text_(view(text)) {}

  std::size_t position() const { return position_; }
  bool atEnd() const { return position_ == text_.size(); }

  // Empty at the end, at a character that starts no word, and for a name that is not properly ended.
  std::string_view nextCh(bool endEndsName = true) {
    const std::size_t start = position_ = std::min(text_.find_first_not_of(" \t\n", position_), text_.size());
    if (isAt("()*")) return text_.substr(position_++, 1);
    while (!atEnd() && charOK(text_[position_])) ++position_;
    // In a,b the scan stops at the comma, which does not end a name, so the result is empty
    // although position_ has passed the a. An empty result before the end of the text thus means a
    // bad character.
    const bool ended = atEnd() ? endEndsName : isAt(" \t\n()");
    return text_.substr(start, ended ? position_ - start : 0);
  }

 private:
  bool isAt(std::string_view set) const { return !atEnd() && set.find(text_[position_]) != set.npos; }

  const std::string_view text_;
  std::size_t position_ = 0;
};

bool expect(Tokenizer& tokens, std::string_view bracket) {
  const std::string_view token = tokens.nextCh();
  if (token != bracket) std::printf("ERROR: <%s>\n", std::string(token).c_str());
  return token == bracket;
}

// Reads a name, the else-part and the then-part, as in a (0) (1), with a star before a node or
// constant for its negation. For that text, 0 becomes the low of a, 1 closes the node, and ITE(a,
// 1, 0) is the result. The names must already be variables of the manager, since none is made
// here.
Kuldo_Edge ReadBDD(Manager& manager, Tokenizer& tokens) {
  struct OpenNode {
    Variable v;
    bool marked;
    Kuldo_Edge low;  // null while it is being read
  };
  std::vector<OpenNode> open;
  for (;;) {
    std::string_view token = tokens.nextCh();
    const bool marked = token == "*";
    if (marked) token = tokens.nextCh();
    if (token != "0" && token != "1") {
      const Variable v = manager.variableTable.find(token);
      if (v == 0 || !expect(tokens, "(")) return nullptr;
      open.push_back({v, marked, nullptr});
      continue;
    }
    Kuldo_Edge f = ((token == "1") != marked ? manager.one : manager.zero).handle();
    // A finished diagram is the then-part of the innermost node if that node has its low, and so
    // closes it. The closed node may in turn complete the one around it.
    for (; !open.empty() && open.back().low; open.pop_back()) {
      if (!expect(tokens, ")")) return nullptr;
      const OpenNode& node = open.back();
      f = Kuldo_Managed_ITE(&manager, manager.variableTable[node.v].variable.handle(), f, node.low);
      if (node.marked) f = Kuldo_Managed_Not(&manager, f);
    }
    if (open.empty()) return f;
    if (!expect(tokens, ")") || !expect(tokens, "(")) return nullptr;
    open.back().low = f;
  }
}

char* readNamedDiagram(Manager& manager, const char* text) {
  // Success gives a fresh copy of the name, but failure gives this static text, which must not be
  // freed.
  static char noName[] = "";
  Tokenizer tokens(text);
  const std::string name(tokens.nextCh());
  Kuldo_Edge f = ReadBDD(manager, tokens);
  if (!f) {
    std::printf("(Kuldo_Managed_Eval0) ERROR: char %zu\n", tokens.position());
    return noName;
  }
  Kuldo_Managed_AddFormula(&manager, name.c_str(), f, 0);
  if (tokens.nextCh().empty()) return copyText(name);
  std::puts("(Kuldo_Managed_Eval0) ERROR: extra characters");
  return noName;
}

using Connective = Kuldo_Edge (*)(Kuldo_Manager, Kuldo_Edge, Kuldo_Edge);

template <Connective connective>
Kuldo_Edge reversed(Kuldo_Manager manager, Kuldo_Edge f, Kuldo_Edge g) {
  return connective(manager, g, f);
}

// An expression in postfix form. All its variables are made before anything is computed, because in a ZBDD a
// new variable changes the meaning of the edges that are no formulae.
class Postfix {
 public:
  explicit Postfix(Manager& manager) : manager_(manager) {}

  // A null connective is the negation.
  void addOperator(Connective connective) { steps_.push_back({Step::Kind::Operator, connective, {}, {}, 0}); }

  void addName(std::string name, Kuldo_LookupFunction lookup = nullptr) {
    Kuldo_Edge f = nullptr;
    if (lookup && lookup(name.c_str(), &f)) {
      Kuldo_Managed_Refresh(&manager_, f);
      steps_.push_back({Step::Kind::Edge, nullptr, {}, f, manager_.variableTable.num()});
    } else {
      steps_.push_back({Step::Kind::Name, nullptr, std::move(name), {}, 0});
    }
  }

  void addVariablesAsMet() {
    for (const Step& step : steps_) addVariable(step);
  }

  void addVariablesTopDown() {
    inOrderOfAdding(manager_, steps_, [&](const Step& step) { addVariable(step); });
  }

  // Needs a program from a parse that succeeded, since an empty stack is not checked for. For the
  // steps a b c AND OR it computes b AND c first, and then a OR that result.
  Kuldo_Edge evaluate() const {
    std::vector<Kuldo_Edge> stack;
    for (const Step& step : steps_) {
      if (step.kind != Step::Kind::Operator) {
        stack.push_back(operand(step));
      } else if (step.connective) {
        Kuldo_Edge right = stack.back();
        stack.pop_back();
        stack.back() = step.connective(&manager_, stack.back(), right);
      } else {
        stack.back() = Kuldo_Managed_Not(&manager_, stack.back());
      }
    }
    return stack.back();
  }

 private:
  struct Step {
    enum class Kind { Operator, Name, Edge } kind;
    Connective connective;
    std::string name;
    Kuldo_Edge f;
    Variable variablesKnown;  // when f was looked up
  };

  void addVariable(const Step& step) {
    if (step.kind == Step::Kind::Name &&
        !Kuldo_Managed_FindFormula(&manager_, step.name.c_str(), nullptr, nullptr)) {
      Kuldo_Managed_AddVariableByName(&manager_, step.name.c_str());
    }
  }

  Kuldo_Edge operand(const Step& step) const {
    Kuldo_Edge f = step.f;
    if (step.kind == Step::Kind::Name) {
      Kuldo_Managed_FindFormula(&manager_, step.name.c_str(), nullptr, &f);
    } else if (isZbdd(manager_.type)) {
      // In a ZBDD an edge from the lookup is 0 wherever a later variable is 1. Quantifying over
      // each such variable makes the edge independent of it again. With 3 known at the lookup and
      // a count of 5 now, these are the variables 3 and 4.
      for (Variable v = step.variablesKnown; v < manager_.variableTable.num(); ++v) {
        f = Kuldo_Managed_E(&manager_, f, v);
      }
    }
    return f;
  }

  Manager& manager_;
  std::vector<Step> steps_;
};

// What an opening bracket of a prefix expression stands for.
struct Form {
  const char* keyword;    // null where the brackets only group
  Connective connective;  // null unless it takes a list
};

// Case does not matter. A token that is none of the four words gives an empty form, and
// parsePrefix() then reads the same token as the start of the operand.
Form formOf(std::string_view token) {
  constexpr std::array<Form, 4> kForms{
      {{"NOT", nullptr}, {"AND", Kuldo_Managed_And}, {"OR", Kuldo_Managed_Or}, {"EXOR", Kuldo_Managed_Xor}}};
  const std::string word(token);
  const auto form =
      std::ranges::find_if(kForms, [&](Form f) { return strcasecmp(f.keyword, word.c_str()) == 0; });
  return form == kForms.end() ? Form{} : *form;
}

// A list ends at its bracket or with the text. The other forms leave what is no bracket to the enclosing one.
bool parsePrefix(const char* text, Kuldo_LookupFunction lookup, Postfix& program) {
  struct OpenForm : Form {
    bool hasOperand;
  };
  std::vector<OpenForm> open;
  Tokenizer tokens(text);
  // Here the end of the text does not end a word, so a lone name with no space or bracket behind
  // it is refused.
  std::string_view token = tokens.nextCh(false);
  do {
    while (token == "(") {
      token = tokens.nextCh();
      open.push_back({formOf(token), false});
      if (open.back().keyword) token = tokens.nextCh();
    }
    if (token.empty() || token == ")") return false;
    program.addName(std::string(token), lookup);
    for (token = tokens.nextCh(); !open.empty(); open.pop_back()) {
      OpenForm& form = open.back();
      // A list emits its connective after every operand but the first, so (AND a b c) gives a b
      // AND c AND. A NOT emits after its single operand, and a plain group emits nothing.
      if (form.connective ? std::exchange(form.hasOperand, true) : form.keyword != nullptr) {
        program.addOperator(form.connective);
      }
      if (token == ")") {
        token = tokens.nextCh();
      } else if (form.connective && !(token.empty() && tokens.atEnd())) {
        // The list goes on with its next operand. An empty token before the end of the text also
        // comes here, and the outer loop then refuses it.
        break;
      }
    }
  } while (!open.empty());
  return true;
}

// Turns infix text into postfix steps by operator precedence. Operators wait on a stack until one
// of no higher priority, or the end, arrives. In a+b*c the star with 3 goes on top of the plus
// with 2, which gives a b c AND OR.
class InfixParser {
 public:
  explicit InfixParser(Postfix& program) : program_(program) {}

  bool parse(std::string_view text) {
    const auto endsScan = [](unsigned char c) { return c <= '\n' || c > 127; };
    text = {text.begin(), std::ranges::find_if(text, endsScan)};
    for (unsigned tokens = 1;; ++tokens) {
      text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
      if (text.empty()) break;
      if (tokens > kMostTokens) {
        std::fputs("ERROR: SOMETHING WRONG WITH tree->availableNode\n", stderr);
        return false;
      }
      const std::size_t length = operatorExpected_ ? afterOperand(text.front()) : beforeOperand(text);
      if (length == 0) return false;
      text.remove_prefix(length);
    }
    // Every waiting priority is above 0, so all are emitted, those inside brackets left open
    // included. The text must have ended behind an operand, so an empty one fails.
    finishOperators(0);
    return operatorExpected_;
  }

 private:
  static constexpr unsigned kMostTokens = 1023;
  static constexpr int kNegationLevel = 3;
  // More than the highest priority, so that an operator in brackets binds tighter than those
  // outside: the plus in (a+b)*c has 4 + 2 = 6 against 3 for the star.
  static constexpr int kBracketLevels = 4;

  struct Operator {
    std::string_view characters;
    Connective connective;
    int priority;
  };

  static constexpr std::array<Operator, 9> kOperators{{
      {"&*", Kuldo_Managed_And, 3},
      {"\\", Kuldo_Managed_Gt, 3},
      {"/", reversed<Kuldo_Managed_Gt>, 3},
      {"^%", Kuldo_Managed_Xor, 2},
      {"|+", Kuldo_Managed_Or, 2},
      {"-", Kuldo_Managed_Xnor, 1},
      {"<", reversed<Kuldo_Managed_Leq>, 1},
      {">", Kuldo_Managed_Leq, 1},
      {"@", Kuldo_Managed_Nand, 1},
  }};

  static bool isOneOf(std::string_view set, char c) { return set.find(c) != set.npos; }

  static bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  // These two take one token and give its length; 0 when it does not belong here.
  std::size_t beforeOperand(std::string_view text) {
    if (isOneOf("!~", text.front())) {
      // Nothing is finished here, because the operand of the negation is still to come. In !a*b
      // the star has the same priority 3 and so emits the negation first.
      waiting_.push_back({{}, nullptr, base_ + kNegationLevel});
      return 1;
    }
    if (isOneOf("([{", text.front())) {
      base_ += kBracketLevels;
      return 1;
    }
    const std::string name(text.begin(), std::ranges::find_if_not(text, isNameCharacter));
    program_.addName(name);
    operatorExpected_ = true;
    return name.size();
  }

  std::size_t afterOperand(char c) {
    // The comparison gives the length: 1, or 0 for a bracket that closes nothing. The kinds of
    // brackets are not told apart.
    if (isOneOf(")]}", c)) return (base_ -= kBracketLevels) >= 0;
    const auto found =
        std::ranges::find_if(kOperators, [c](const Operator& o) { return isOneOf(o.characters, c); });
    if (found == kOperators.end()) return 0;
    // Equal priorities are finished too, so a-b-c groups as (a-b)-c.
    finishOperators(base_ + found->priority);
    waiting_.push_back({{}, found->connective, base_ + found->priority});
    operatorExpected_ = false;
    return 1;
  }

  void finishOperators(int priority) {
    for (; !waiting_.empty() && waiting_.back().priority >= priority; waiting_.pop_back()) {
      program_.addOperator(waiting_.back().connective);
    }
  }

  Postfix& program_;
  std::vector<Operator> waiting_;
  int base_ = 0;  // what the open brackets add to a priority
  bool operatorExpected_ = false;
};

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_String Kuldo_Managed_Eval0(Kuldo_Manager handle, const char* s) {
  Manager& manager = resolve(handle);
  if (isObdd(manager.type)) return guarded(__func__, [&] { return readNamedDiagram(manager, s); });
  notSupportedYet("Kuldo_Eval0");
  return nullptr;
}

Kuldo_Edge Kuldo_Managed_Eval1x(Kuldo_Manager handle, const char* s, Kuldo_LookupFunction lookup) {
  return guarded(__func__, [&] {
    Postfix program(resolve(handle));
    const bool wellFormed = parsePrefix(s, lookup, program);
    // Names read before a syntax error become variables as well, whereas Eval2 makes none in that
    // case.
    program.addVariablesAsMet();
    Kuldo_Edge f = wellFormed ? program.evaluate() : nullptr;
    if (!f) std::puts("(Kuldo_Managed_Eval1x) ERROR: return NULL");
    return f;
  });
}

Kuldo_Edge Kuldo_Managed_Eval2(Kuldo_Manager handle, const char* s) {
  return guarded(__func__, [&]() -> Kuldo_Edge {
    Postfix program(resolve(handle));
    if (!InfixParser(program).parse(view(s))) return nullptr;
    program.addVariablesTopDown();
    return program.evaluate();
  });
}
