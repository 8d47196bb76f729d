// Reads a file in the format of the Grafko viewer back into a formula.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_map>

#include "fatal.h"
#include "file.h"
#include "kuldoConstruct.h"
#include "kuldoCopy.h"
#include "kuldoDrawing.h"

namespace zel::kuldo {
namespace {

using Words = std::vector<std::string>;

// A lone quote is too short to be a pair and stays as it is; "x1" in quotes becomes x1.
std::string unquoted(const std::string& word) {
  return word.size() >= 2 && word.front() == '"' ? word.substr(1, word.size() - 2) : word;
}

// Returns false so that a caller can report the problem and fail in one statement.
bool refuse(const char* problem) {
  std::printf("Kuldo_ReadGrafko: Problem with %s\n", problem);
  return false;
}

// Gathers the lines into rows by number and has KuldoConstructBDD make the diagram from them at
// the end. A connection is entered in the row of its source, so that row's line must come first,
// while the target's may follow later. The state is never reset, so a reader serves for one file.
class GrafkoReader {
 public:
  explicit GrafkoReader(Manager& manager) : manager_(manager) {
    // The callback keeps the address of this reader, which therefore must not be copied or moved.
    table_.variableOf = [this](const std::string& name) { return variableOf(name); };
    // Must happen before the file is read, because the var line may add variables and only those
    // the manager had before belong here.
    for (const Variable v : manager.variableTable.order()) byListedName_[listedName(nameOf(v))].push_back(v);
  }

  // Null on failure.
  Edge read(const std::string& content) {
    for (const std::string& line : splitWords(content.c_str(), "\n")) {
      Words words = splitWords(line.c_str(), " \t\r");
      if (!words.empty() && !readLine(words)) return {};
    }
    return KuldoConstructBDD(manager_, table_, OnFault::Fail);
  }

  // Requires that a label line has been read, since the optional is empty until then.
  const std::string& label() const { return *label_; }

 private:
  bool readLine(Words& words) {
    const std::string keyword = words.front();
    // The exchange gives the old flag, so the first var line is read and later ones are accepted
    // unread. It comes before the resizing below, which would cut a list of more than five names.
    if (keyword == "var") return std::exchange(hasVariables_, true) || readVariables(words);
    // Missing words read as empty, and coordinates are left out.
    words.resize(6);
    if (keyword == "type") return std::exchange(hasType_, true) || readType(words[1]);
    if (keyword == "connect") return readConnection(words);
    if (keyword == "node") return addRow(words[1], unquoted(words[2]), NodeRow::Kind::Node);
    if (keyword == "terminal") {
      if (words[2] != "0" && words[2] != "1") return refuse("terminal");
      return addRow(words[1], words[2], words[2] == "0" ? NodeRow::Kind::False : NodeRow::Kind::Terminal);
    }
    // Anything else is skipped: the writer's "#GENERATED" line, unknown keywords and labels after
    // the first.
    if (keyword != "label" || label_) return true;
    label_ = words[2];
    return addRow(words[1], words[2], NodeRow::Kind::Label);
  }

  // The word may be spelt as the writer does or wholly in lower case, so "ROBDD" and "robdd" pass
  // for that type, but "Robdd" does not.
  bool readType(const std::string& word) const {
    std::string name = shortTypeName(static_cast<int>(manager_.type));
    if (word == name) return true;
    for (char& c : name) c = static_cast<char>(std::tolower(c));
    if (word != name) std::fputs("Kuldo_ReadGrafko: Wrong BDD type!\n", stderr);
    return word == name;
  }

  const std::string& nameOf(Variable v) const { return manager_.variableTable[v].name; }

  // The span looks into the map, which stays unchanged after the constructor.
  std::span<const Variable> olderListedAs(const std::string& listed) const {
    const auto found = byListedName_.find(listed);
    return found == byListedName_.end() ? std::span<const Variable>() : found->second;
  }

  bool readVariables(const Words& words) {
    Words names;
    std::ranges::transform(words.begin() + 1, words.end(), std::back_inserter(names), unquoted);
    // The counting has to be complete before the first variable is added, because isLeftOut asks
    // whether a name occurs anywhere on the line.
    for (const std::string& name : names) ++timesListed_[name];
    // A name may be the listed form of a variable that the line does not give as it stands.
    const auto isLeftOut = [&](Variable v) { return !timesListed_.contains(nameOf(v)); };
    inOrderOfAdding(manager_, names, [&](const std::string& name) {
      // If an older variable is listed under this name and its real name is not on the line, the
      // name is taken to mean that variable, and adding it would make a second one.
      if (std::ranges::none_of(olderListedAs(name), isLeftOut)) {
        Kuldo_Managed_AddVariableByName(&manager_, name.c_str());
      }
    });
    return manager_.type != Type::Tzbdd || noteOrder(names);
  }

  // A run does not name the variables it covers, so each one on the line must be known.
  bool noteOrder(const Words& names) {
    NameMap<std::size_t> met;
    for (const std::string& name : names) {
      const std::span<const Variable> older = olderListedAs(name);
      const std::size_t times = timesListed_.at(name);
      // Names listed alike can be matched by position only if the line has as many of them as the
      // manager had before. This also keeps the index into `older` in range.
      if (times > 1 && times != older.size()) return false;
      // The first occurrence of a repeated name stands for the topmost of the older variables
      // listed so, the second for the next one down.
      const std::optional<Variable> v = times > 1 ? older[met[name]++] : variableOf(name);
      if (!v) return false;
      table_.variables.push_back(*v);
    }
    return true;
  }

  // The writer changes "#", "<" and ">" in some places and not in others. Variables that are listed alike can
  // be told apart only by a manager that had them before.
  std::optional<Variable> variableOf(const std::string& name) const {
    const std::string listed = listedName(name);
    const std::span<const Variable> older = olderListedAs(listed);
    // A name that the line gives at most once is tried as it stands, then in its listed form, and
    // then as the only older variable listed that way.
    if (const auto times = timesListed_.find(listed); times == timesListed_.end() || times->second == 1) {
      for (const std::string& form : {name, listed}) {
        if (const Variable v = manager_.variableTable.find(form)) return v;
      }
      // Here 0 says that no variable fits, whereas an empty optional says that the choice cannot
      // be decided.
      if (older.size() <= 1) return older.empty() ? 0 : older.front();
    }
    // The writer puts plain names into tags but passes those on node lines through getname, so
    // either form may be the one in the file.
    const auto isMeant = [&](Variable v) { return nameOf(v) == name || getname(nameOf(v), -1) == name; };
    if (older.size() <= 1 || std::ranges::count_if(older, isMeant) != 1) return std::nullopt;
    return *std::ranges::find_if(older, isMeant);
  }

  // A line may be repeated, but a number stands for one thing.
  bool addRow(const std::string& numberWord, const std::string& name, NodeRow::Kind kind) {
    const std::optional<int> number = numberOf(numberWord);
    // Negative numbers must stay out of the rows, because readConnection uses -1 for a number it
    // cannot read.
    if (!number || *number < 0) return false;
    // The row count is the position that a new row is about to take. A position stays valid while
    // the rows grow, as a pointer might not.
    const auto [entry, isNew] = positions_.emplace(*number, table_.rows.size());
    if (isNew) table_.rows.push_back({*number, name, kind, {}, {}});
    const NodeRow& row = table_.rows[entry->second];
    return row.name == name && row.kind == kind;
  }

  // Type::ObddCe has its marks on else-edges and Type::ZbddCe on then-edges, so a code fits one of
  // them at most: "li" and "d" the former, "ri" and "di" the latter. "ei" would mark both edges
  // and fits neither.
  bool allowsMark(char letter, bool inverted) const {
    if (letter == 's') return hasComplementedEdges(manager_.type);
    const bool marksElse = letter == 'l' || (letter == 'd' && !inverted);
    return letter != 'e' && manager_.type == (marksElse ? Type::ObddCe : Type::ZbddCe);
  }

  bool readConnection(const Words& words) {
    // For a missing code this reads the terminating null character of an empty string, which the
    // next test refuses.
    const char letter = words[3][0];
    if (view("slred").find(letter) == std::string::npos) return refuse("connection - unknown code");
    const bool inverted = words[3].size() > 1;
    // A "d" without "i" is marked too, as it says that just one of two edges to the same target
    // has the mark.
    const bool marked = inverted || letter == 'd';
    if (marked && !allowsMark(letter, inverted)) return refuse("connection - wrong code");

    const auto source = positions_.find(numberOf(words[1]).value_or(-1));
    const int target = numberOf(words[2]).value_or(-1);
    if (source == positions_.end() || target < 0) return false;
    NodeRow& row = table_.rows[source->second];
    // Only the label may have the "s" connection, and only inner nodes may have the others.
    if (letter == 's' ? !row.isLabel() : !row.isNode()) return false;
    // The codes "e" and "d" set both successors from one line, "l" and "r" one each.
    if (letter != 'r') row.left = {target, unquoted(words[4])};
    // With two tags the second belongs to the then-edge, otherwise the single one does: "e a b"
    // puts b on the right, and so does "r b".
    if (letter != 's' && letter != 'l') row.right = {target, unquoted(words[words[5].empty() ? 4 : 5])};
    // The row need not record which edge is marked, since the type settles that.
    if (marked) row.kind = row.isLabel() ? NodeRow::Kind::MarkedLabel : NodeRow::Kind::MarkedNode;
    return true;
  }

  Manager& manager_;
  NodeRows table_;
  std::unordered_map<int, std::size_t> positions_;  // of the rows, by number
  NameMap<std::vector<Variable>> byListedName_;     // the older variables, topmost first
  // How often the var line gives each name; empty if there is no such line.
  NameMap<std::size_t> timesListed_;
  std::optional<std::string> label_;
  bool hasType_ = false;
  bool hasVariables_ = false;
};

}  // namespace
}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_String Kuldo_Managed_ReadGrafko(Kuldo_Manager handle, const char* filename, const char* name) {
  return guarded(__func__, [&]() -> Kuldo_String {
    const std::optional<std::string> content = readFile(filename);
    if (!content) {
      std::printf("Kuldo_ReadGrafko: File error (%s)!\n", view(filename).data());
      return nullptr;
    }
    GrafkoReader reader(resolve(handle));
    const Edge f = reader.read(*content);
    if (!f) return nullptr;
    // With a name the caller gets its own pointer back, without one a copy of the file's label.
    Kuldo_String result = name ? const_cast<Kuldo_String>(name) : copyText(reader.label());
    // The count -1 makes the formula last for the current age.
    Kuldo_Managed_AddFormula(handle, result, f.handle(), -1);
    return result;
  });
}
