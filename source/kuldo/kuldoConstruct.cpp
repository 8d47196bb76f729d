/*
 * Turns a table of numbered rows into an edge of the manager. Text input first adds its variables
 * and is then parsed into rows, while ready-made rows go straight to KuldoConstructBDD. A Builder
 * starts at each label row, follows the links downwards and joins nodes on the way back up,
 * keeping one result per row for shared rows and further labels. A null edge passes upwards where
 * a part does not fit this manager's order, whereas a fault stops the whole build or ends the
 * process.
 */
#include "kuldoConstruct.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>

#include "kuldoCopy.h"
#include "kuldoDiagram.h"
#include "kuldoDispatch.h"
#include "text.h"

namespace zel::kuldo {
namespace {

// Unlike a fault this does not set failed_, so only what depends on the null edge is lost and a
// later label can still succeed.
Edge wrongComplementedEdge() {
  std::puts("constructBDD: wrong complemented edge");
  return {};
}

// It only ever goes down the order, which rules out cycles and bounds the depth of the recursion.
template <Type type>
class Builder {
 public:
  // The maps hold pointers into table.rows, so the table must outlive the builder and stay
  // unchanged. An empty variable list counts as sorted.
  Builder(Manager& manager, const NodeRows& table, OnFault onFault)
      : manager_(manager),
        variables_(manager.variableTable),
        table_(table),
        onFault_(onFault),
        listed_(variables_.num()),
        runsAgree_(
            std::ranges::is_sorted(table.variables, {}, [&](Variable v) { return variables_.level(v); })) {
    for (const NodeRow& row : table.rows) {
      const auto [entry, isFirst] = byNumber_.emplace(row.number, &row);
      // Among rows with the same number the first one wins, unless a later one stands at the index
      // equal to its number. With number 2 at indexes 0 and 2, the row at index 2 is taken.
      if (!isFirst && row.number == &row - table.rows.data()) entry->second = &row;
    }
    // A link uses -1 for "none", so a row with that number must not be found.
    byNumber_.erase(-1);
    for (const Variable v : table.variables) listed_[v] = true;
  }

  // A label needs a root: -1 is never in the map, so it ends in the fault here, while a node's
  // link to -1 quietly gives null.
  Edge edgeOfLabel(const NodeRow& label) {
    if (!byNumber_.contains(label.left.number)) {
      return fault(
          formatted("constructBDD: wrong index, numN=%zu, id=%d\n", table_.rows.size(), label.left.number));
    }
    const Edge root = follow(label.left, 0);
    if (label.kind == NodeRow::Kind::Label || !root) return root;
    return hasComplementedEdges(type) ? root.flipped() : wrongComplementedEdge();
  }

  bool failed() const { return failed_; }

 private:
  // Prints the message, and then ends the process or lets the whole build fail.
  Edge fault(const std::string& message) {
    // The message can contain names from the table, so it is passed as an argument and not as the
    // format.
    if (onFault_ == OnFault::Exit) fatal(stdout, "%s", message.c_str());
    // After the first fault the later ones stay silent.
    if (!std::exchange(failed_, true)) std::fputs(message.c_str(), stdout);
    return {};
  }

  // The edge of a link, which must start at the level `from` or below.
  Edge follow(const NodeRow::Link& link, Level from) {
    // The lookup with at() relies on edgeOfLabel and hasRow having checked the number beforehand.
    if (link.number == -1 || failed_) return {};
    const NodeRow& row = *byNumber_.at(link.number);
    const std::optional<Variable> v = variableOf(row);
    // For a successor `from` is one level below its parent, so a row that leads back up to an
    // ancestor gives null here instead of endless recursion.
    if (!v || variables_.level(*v) < from) return {};
    const Edge f = constructBDD(row, *v);
    return type == Type::Tzbdd && f ? withRun(f, *v, link.tag, from) : f;
  }

  std::optional<Variable> variableOf(const NodeRow& row) {
    if (row.kind == NodeRow::Kind::False || row.kind == NodeRow::Kind::Terminal) return 0;
    if (!row.isNode()) return std::nullopt;
    const std::optional<Variable> v = table_.variableOf(row.name);
    // An empty optional also differs from 0, so an ambiguous name leaves here without a message
    // and only an unknown one reaches the fault.
    if (v != 0) return v;
    fault(formatted("constructBDD ERROR: variable <%s> not found!\n", row.name.c_str()));
    return std::nullopt;
  }

  // The stored edge excludes the run in front of the node, because that belongs to the link and
  // may differ between two links to one row.
  Edge constructBDD(const NodeRow& row, Variable v) {
    if (v == 0) return row.kind == NodeRow::Kind::False ? manager_.zero : manager_.terminal;
    if (const auto known = built_.find(&row); known != built_.end()) return known->second;
    if (!hasRow(row.left, "left") || !hasRow(row.right, "right")) return {};
    const Edge low = follow(row.left, variables_.level(v) + 1);
    const Edge high = follow(row.right, variables_.level(v) + 1);
    return built_[&row] = low && high ? node(v, low, high, row.kind == NodeRow::Kind::MarkedNode) : Edge();
  }

  bool hasRow(const NodeRow::Link& link, const char* side) {
    if (link.number == -1 || byNumber_.contains(link.number)) return true;
    fault(formatted("constructBDD: wrong %s successor index\n", side));
    return false;
  }

  Edge node(Variable v, Edge low, Edge high, bool marked) {
    if (marked && !hasComplementedEdges(type)) return wrongComplementedEdge();
    return join<type>(manager_, v, low.flippedIf(marked && type == Type::ObddCe),
                      high.flippedIf(marked && type == Type::ZbddCe));
  }

  // The function f of a node of v, behind the run that starts at the named tag. A run means other variables
  // in another order, and one that starts at a listed variable says nothing about those that are not listed.
  Edge withRun(Edge f, Variable v, const std::string& tagName, Level from) {
    const std::optional<Variable> tag = table_.variableOf(tagName);
    // An unknown tag name gives 0, which is accepted only for the names that stand for no
    // variable: empty, "0" and "1".
    if (!tag || (tag == 0 && !tagName.empty() && tagName != "0" && tagName != "1")) return {};
    if (f == manager_.zero || tag == v) return f;
    // The run must start below the parent and above v, and the listed variables must have the same
    // relative order here as in the table.
    if (!runsAgree_ || variables_.level(*tag) < from || !variables_.isAbove(*tag, v)) return {};
    const std::span<const Variable> run = variables_.run(*tag, v);
    for (auto w = run.rbegin(); w != run.rend(); ++w) {
      // Goes bottom-up, since join wants both halves below its variable; the zero half forces *w
      // to 0. Take the order a, b, c, d with b unlisted and a run from a to a node of d: c extends
      // the run, b is passed over, and a then gets a node of b with two equal halves, which leaves
      // b free.
      if (listed_[*w] || !listed_[*tag]) f = join<type>(manager_, *w, f, manager_.zero);
    }
    return f;
  }

  Manager& manager_;
  const KuldoVariableTable& variables_;
  const NodeRows& table_;
  const OnFault onFault_;
  bool failed_ = false;
  std::vector<bool> listed_;  // by variable
  const bool runsAgree_;
  std::unordered_map<int, const NodeRow*> byNumber_;
  std::unordered_map<const NodeRow*, Edge> built_;  // null where it failed
};

// Nothing when a word is missing or no number.
std::optional<std::vector<NodeRow>> parseRows(const char* text, int count, bool tagged) {
  const std::vector<std::string> words = splitWords(text, " ");
  const std::size_t width = tagged ? 7 : 5;
  // The first word is skipped and surplus words at the end are ignored. Two tagged rows need 1 + 2
  // * 7 = 15 words.
  if (words.size() < 1 + count * width) return std::nullopt;
  std::vector<NodeRow> rows;
  for (auto word = words.begin() + 1; std::ssize(rows) < count; word += std::ptrdiff_t(width)) {
    const auto number = numberOf(word[0]);
    const auto kind = numberOf(word[2]);
    const auto left = numberOf(word[3]);
    const auto right = numberOf(word[tagged ? 5 : 4]);
    if (!number || !kind || !left || !right) return std::nullopt;
    // The kind is not checked against the enumerators. A row with another value is neither label,
    // node nor terminal, so a link to it gives null.
    rows.push_back({*number,
                    word[1],
                    NodeRow::Kind{*kind},
                    {*left, tagged ? word[4] : ""},
                    {*right, tagged ? word[6] : ""}});
  }
  return rows;
}

Edge constructFromTexts(Manager& manager, int numV, const char* variableText, int numN,
                        const char* nodeText) {
  std::vector<std::string> names = splitWords(variableText, " ");
  // Checked before anything is added, so a list that is too short leaves the manager as it was.
  // Surplus names are dropped.
  if (numV < 0 || std::ssize(names) < numV) return {};
  names.resize(numV);
  // The variables must exist before the build looks up names, and they are added even if the node
  // text then fails to parse.
  inOrderOfAdding(manager, names,
                  [&](const std::string& name) { Kuldo_Managed_AddVariableByName(&manager, name.c_str()); });

  auto rows = numN > 0 ? parseRows(nodeText, numN, manager.type == Type::Tzbdd) : std::nullopt;
  if (!rows) return {};
  // The list only adds variables: a run covers all that this manager has between its ends.
  const NodeRows table{
      std::move(*rows), {}, [&](const std::string& name) { return manager.variableTable.find(name); }};
  return KuldoConstructBDD(manager, table, OnFault::Exit);
}

}  // namespace

// The number must fill the word: "-1" is accepted, while "+1", "12a", an empty word and a value
// beyond the range of int give nothing.
std::optional<int> numberOf(std::string_view word) {
  int number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return number;
}

Edge KuldoConstructBDD(Manager& manager, const NodeRows& table, OnFault onFault) {
  return operate(manager, "Kuldo_ConstructBDD", {}, [&]<Type type> {
    Builder<type> builder(manager, table, onFault);
    Edge result;
    for (const NodeRow& row : table.rows) {
      // Every label is built, and the last one decides even if it gives null after an earlier
      // success.
      if (row.isLabel()) result = builder.edgeOfLabel(row);
    }
    return builder.failed() ? Edge() : result;
  });
}

}  // namespace zel::kuldo

using namespace zel;
using namespace zel::kuldo;

Kuldo_Edge Kuldo_Managed_ConstructBDD(Kuldo_Manager handle, int numV, const char* varlist, int numN,
                                      const char* nodelist) {
  return guarded(__func__,
                 [&] { return constructFromTexts(resolve(handle), numV, varlist, numN, nodelist).handle(); });
}
