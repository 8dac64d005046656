// The two grammars the coverage table is keyed by, read from their files so
// that a tag, a keyword, a value word or a statement production added there
// is an entry at once:
// - the exchange grammar the import parses with: for each part kind (the
//   opening tag of a member: APPL, RECORD, ITEM, TBLE, MAP, MAPG, FUNC,
//   GROUP, PSB, ...) the tags it holds, the keywords each tag takes and, for a
//   keyword of enumerated values, those values;
// - the current statement grammar: its productions, and the ones the
//   statement parser performs on a text.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct ExchangeKeyword {
  std::set<std::string> values;  // the value words it takes
  bool free = false;             // it takes a name, a number or a quoted text
};

// The entries of the exchange words by part kind. Names:
//   "part RECORD"                         the part kind
//   "part RECORD :RECDITEM"               a tag of the kind
//   "part RECORD ORG=INDEXED"             a value word of a keyword of the kind's own tag
//   "part RECORD NAME"                    a keyword of free value
//   "part RECORD :RECDITEM TYPE=PACK"     the same for a tag inside the kind
struct ExchangeShape {
  std::vector<std::string> entries;
  std::set<std::string> kinds;  // the opening tags of the members (":RECORD")
  // kind, tag (the kind's own tag for its keywords), keyword
  std::map<std::string, std::map<std::string, std::map<std::string, ExchangeKeyword>>> tags;
  // The entry that `keyword` = `value` of `tag` in `kind` counts for: the
  // value's entry, else the keyword's; "" when the grammar gives the tag no
  // such keyword.
  std::string entryOf(const std::string& kind, const std::string& tag, const std::string& keyword,
                      const std::string& value) const;
  std::string tagEntry(const std::string& kind, const std::string& tag) const;
};

// Read once from the exchange grammar file; an unreadable grammar stops the
// program with a message (the table cannot be made without it).
const ExchangeShape& exchangeShape();
ExchangeShape exchangeShapeOf(const std::string& grammarText);

// The productions of the current statement grammar: index the production's
// number, the text "production N <lhs> : rhs" ("" for a number no production has).
const std::vector<std::string>& statementProductions();

// The productions the statement parser performs on a process's logic: the
// text before the process option, the option, and the text after it (`after`
// null: a text without an option, as a statement group holds).
// `words`, when given, receives each special word the usage check lets
// stand on the text, as "special word QYWTST in context 24". `callerKind`
// is the parser's: 0 for a process or group, 2 for the statements of a
// main-function entry.
std::vector<uint16_t> productionsOf(const std::string& before, const std::string* after,
                                    std::vector<std::string>* words = nullptr, uint8_t callerKind = 0);

// The entries of the special words: each word in each usage context the
// parser's usage matrix allows it, "special word QYWTST in context 24".
std::vector<std::string> specialWordEntries();

}  // namespace testkit::randomapps
