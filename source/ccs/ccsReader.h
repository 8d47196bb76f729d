// One run of the reader of the CCS-like language: the item being read, and the actions of the grammar.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ccsDefinition.h"
#include "ccsNet.h"
#include "ccsRenaming.h"
#include "reader.h"

namespace zel::ccs {

// `token` is the text at which the parser stopped.
void reportError(std::string_view message, const char* token);
void reportStrayOperator();
void reportStrayPartial();

// `definition` runs from the "==" to the ";".
void storeProperty(const char* name, std::string_view definition);
void buildAutomaton(const char* name, const char* formula, const char* process);

class Reader {
 public:
  Reader(std::string fileName, bool quiet) : fileName_(std::move(fileName)), quiet_(quiet) {}

  // An item that names no sort passes null, and gets one named after the file.
  void beginDefinition(const char* name) { definition_ = Definition(name, quiet_); }
  void setDefinitionSort(const char* name);
  Definition& definition() { return definition_; }
  void addReference(const char* process);

  void chooseNet(Keyword keyword, Prefix prefix, bool onTheFly) { net_ = Net(keyword, prefix, onTheFly); }
  void beginNet(const char* name);
  void setNetSort(const char* name);
  void addInstance(Prefix prefix, const char* process) { net_.addInstance(prefix, process, renaming_); }
  void endNet(Operator op) const { net_.finish(op, actions_); }

  void beginProduct(const char* name);
  void endProduct(const char* name, const char* process, const char* automaton) const;

  void beginRenaming() { renaming_ = Renaming(sort_); }
  Renaming& renaming() { return renaming_; }

  // An action that a net or a product restricts or synchronises on.
  void listAction(const char* name);

 private:
  std::string fileName_;
  bool quiet_;
  int sort_ = pa::kNone;  // takes the actions of the present item; none for a product or a skipped item
  Definition definition_;
  Net net_;
  Renaming renaming_;
  std::string actions_;
};

}  // namespace zel::ccs
