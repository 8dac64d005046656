/*
 * Turns the exchange grammar and the statement grammar into the names coverage is counted by, and
 * finds which of them a logic text uses. exchangeShapeOf walks down from the rules of <member> to
 * tags, keywords and values, asking Symbols what sort each grammar symbol is. exchangeShape and
 * statementProductions build their result on the first call and keep it. productionsOf runs the
 * statement parser with an observer set and returns production numbers, the index into
 * statementProductions. It and specialWordEntries both take their names from specialWordEntry, so
 * a word read from a text is spelled as its entry is.
 */
#include "coverage_grammar.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "grammar.h"
#include "statement_parser.h"

namespace testkit::randomapps {

namespace {

std::string grammarPath(const char* file) { return std::string(TESTKIT_GRAMMAR_DIR) + "/" + file; }

// Ends the program with status 2 on a grammar that cannot be read, so a caller never sees a
// half-built one.
lalr::Grammar readOrStop(const char* file) {
  try {
    return lalr::readGrammarFile(grammarPath(file));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "coverage: cannot read the grammar %s: %s\n", grammarPath(file).c_str(), e.what());
    std::exit(2);
  }
}

// How the exchange grammar writes its symbols: tags are quoted and start
// with ":", punctuation is quoted and has no letter, the lexer's classes
// (string, number, name, decimal) are lower case, every other terminal is a
// word (a keyword or a value word).
class Symbols {
 public:
  // Groups the production numbers by left-hand symbol, so that productions(s) is a plain lookup.
  // Productions are numbered from 1, which is why the loop includes productionCount().
  explicit Symbols(const lalr::Grammar& g) : g_(g), of_(static_cast<size_t>(g.symbolCount()) + 2) {
    for (int p = 1; p <= g.productionCount(); ++p) of_[static_cast<size_t>(g.productions[static_cast<size_t>(p)].lhs)].push_back(p);
  }
  const std::string& name(int s) const { return g_.symbolNames[static_cast<size_t>(s)]; }
  bool terminal(int s) const { return g_.isTerminal(s); }
  // The shortest name that passes is four characters: the two quotes, the colon and one letter.
  bool tag(int s) const {
    const std::string& n = name(s);
    return terminal(s) && n.size() > 3 && n[0] == '"' && n[1] == ':' && std::isalpha(static_cast<unsigned char>(n[2]));
  }
  // Needs a letter somewhere, so quoted punctuation fails. An unquoted lower-case name is a lexer
  // class and fails too, while a quoted word starts with its quote and is not caught by that test.
  bool word(int s) const {
    if (!terminal(s) || tag(s)) return false;
    const std::string& n = name(s);
    if (n.empty() || n[0] == '!' || std::islower(static_cast<unsigned char>(n[0]))) return false;
    for (char c : n)
      if (std::isalpha(static_cast<unsigned char>(c))) return true;
    return false;
  }
  // The relational and boolean operators a qualification takes as its
  // values ("<=", "&"); "^" stands for the NOT sign.
  bool operatorSymbol(int s) const {
    if (!terminal(s) || tag(s) || word(s)) return false;
    const std::string t = text(s);
    // The text must consist of these characters alone: "<=" passes, "." does not. A lone "="
    // passes as well, so it counts as a value where it stands in value position.
    return !t.empty() && t.find_first_not_of("=<>^&|") == std::string::npos;
  }
  bool valueClass(int s) const { return terminal(s) && !tag(s) && !word(s) && std::islower(static_cast<unsigned char>(name(s)[0])); }
  std::string text(int s) const {
    std::string n = name(s);
    if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
    return n;
  }
  const std::vector<int>& productions(int s) const { return of_[static_cast<size_t>(s)]; }
  // Takes a production number, unlike productions(), which takes a symbol; both are plain ints and
  // easy to exchange.
  const std::vector<int>& rhs(int p) const { return g_.productions[static_cast<size_t>(p)].rhs; }
  // The tag a symbol stands for: the tag itself, or a rule of the tag alone.
  int leadTag(int s) const {
    if (tag(s)) return s;
    if (terminal(s)) return 0;
    const std::vector<int>& ps = productions(s);
    if (ps.size() == 1 && rhs(ps[0]).size() == 1 && tag(rhs(ps[0])[0])) return rhs(ps[0])[0];
    // 0 means no tag here and in firstTag, so callers test the result as a condition.
    return 0;
  }
  // The first tag a production opens with, through its first symbols.
  int firstTag(int p, int depth = 0) const {
    const std::vector<int>& r = rhs(p);
    // The depth limit ends the descent on a left-recursive rule, whose first symbol is the rule
    // itself and would recurse without end.
    if (r.empty() || depth > 8) return 0;
    if (int t = leadTag(r[0])) return t;
    if (terminal(r[0])) return 0;
    for (int q : productions(r[0]))
      if (int t = firstTag(q, depth + 1)) return t;
    return 0;
  }
  // "=" alone, as a terminal or a rule of it.
  bool equals(int s) const {
    if (terminal(s)) return name(s) == "\"=\"";
    const std::vector<int>& ps = productions(s);
    return ps.size() == 1 && rhs(ps[0]).size() == 1 && name(rhs(ps[0])[0]) == "\"=\"";
  }
  bool holdsTag(int p) const {
    for (int s : rhs(p))
      if (leadTag(s)) return true;
    return false;
  }

 private:
  const lalr::Grammar& g_;
  std::vector<std::vector<int>> of_;
};

// Adds to k and never clears it, so a keyword written in several rules ends up with the values of
// all of them. `seen` holds the rules already entered and stops recursion on a list rule that
// names itself.
void valuesOf(const Symbols& y, int s, ExchangeKeyword& k, std::set<int>& seen) {
  if (y.terminal(s)) {
    if (y.word(s) || y.operatorSymbol(s))
      k.values.insert(y.text(s));
    else if (y.valueClass(s))
      k.free = true;
    return;
  }
  if (!seen.insert(s).second) return;
  for (int p : y.productions(s))
    for (int x : y.rhs(p)) valuesOf(y, x, k, seen);
}

// The keywords a keyword list takes: the rules that open with a word and "=",
// reached through the list's rules that hold no tag.
void keywordsOf(const Symbols& y, int s, std::map<std::string, ExchangeKeyword>& out, std::set<int>& seen) {
  if (y.terminal(s) || y.leadTag(s) || !seen.insert(s).second) return;
  for (int p : y.productions(s)) {
    const std::vector<int>& r = y.rhs(p);
    if (r.size() >= 3 && y.word(r[0]) && y.equals(r[1])) {
      ExchangeKeyword& k = out[y.text(r[0])];
      // A fresh set for each keyword: two keywords may share one value rule, and with a common set
      // the second would find it already seen and get no values.
      std::set<int> values;
      for (size_t i = 2; i < r.size(); ++i) valuesOf(y, r[i], k, values);
      // The rule is used up here; walking on into its symbols would look for keywords among its
      // values.
      continue;
    }
    // Keywords beyond another tag belong to that tag, which exchangeShapeOf handles when it meets
    // the tag itself.
    if (y.holdsTag(p)) continue;
    for (int x : r) keywordsOf(y, x, out, seen);
  }
}

std::string kindName(const std::string& tag) { return tag.size() > 1 ? tag.substr(1) : tag; }

}  // namespace

// Gives "" for a tag the grammar does not list under the kind. The kind's own tag has no separate
// entry: ":RECORD" in ":RECORD" is just "part RECORD".
std::string ExchangeShape::tagEntry(const std::string& kind, const std::string& tag) const {
  auto k = tags.find(kind);
  if (k == tags.end() || !k->second.count(tag)) return "";
  return tag == kind ? "part " + kindName(kind) : "part " + kindName(kind) + " " + tag;
}

std::string ExchangeShape::entryOf(const std::string& kind, const std::string& tag, const std::string& keyword,
                                   const std::string& value) const {
  auto k = tags.find(kind);
  if (k == tags.end()) return "";
  auto t = k->second.find(tag);
  if (t == k->second.end()) return "";
  auto w = t->second.find(keyword);
  if (w == t->second.end()) return "";
  const std::string head = tag == kind ? "part " + kindName(kind) + " " : "part " + kindName(kind) + " " + tag + " ";
  if (w->second.values.count(value)) return head + keyword + "=" + value;
  // Reached for a free value, but also for a word outside an enumerated list. In the second case
  // the name is not among the shape's entries, since exchangeShapeOf lists the bare keyword only
  // when it is free or has no values.
  return head + keyword;
}

ExchangeShape exchangeShapeOf(const std::string& grammarText) {
  const lalr::Grammar g = lalr::parseGrammar(grammarText);
  const Symbols y(g);
  ExchangeShape shape;
  const int member = g.findSymbol("<member>");
  for (int mp : y.productions(member)) {
    // Only a member rule made of one nonterminal leads to a part kind; other rules of <member> are
    // passed over.
    if (y.rhs(mp).size() != 1 || y.terminal(y.rhs(mp)[0])) continue;
    for (int kp : y.productions(y.rhs(mp)[0])) {
      const int kindTag = y.firstTag(kp);
      if (!kindTag) continue;
      const std::string kind = y.text(kindTag);
      shape.kinds.insert(kind);
      // Productions that open with the same tag share this map, so their tags and keywords are
      // merged under one kind.
      auto& kindTags = shape.tags[kind];
      // Every rule the member reaches, its own first.
      std::vector<int> rules = {kp};
      std::set<int> seenSymbols, seenRules = {kp};
      // Goes by index because `rules` grows inside the loop, and a push_back may move its storage.
      // The two sets keep each symbol and rule from being taken twice, which also ends the walk on
      // recursive rules.
      for (size_t at = 0; at < rules.size(); ++at)
        for (int s : y.rhs(rules[at])) {
          if (y.terminal(s) || !seenSymbols.insert(s).second) continue;
          for (int q : y.productions(s))
            if (seenRules.insert(q).second) rules.push_back(q);
        }
      for (int p : rules) {
        const std::vector<int>& r = y.rhs(p);
        for (size_t i = 0; i < r.size(); ++i) {
          const int t = y.leadTag(r[i]);
          if (!t) continue;
          // Creates the tag's record even when no keyword follows, so a tag without keywords still
          // gets an entry.
          auto& keywords = kindTags[y.text(t)];
          std::set<int> seen;
          // A keyword list after the tag, or keywords written in the rule.
          size_t j = i + 1;
          // Each written keyword takes three symbols. For a tag followed by NAME = string ORG =
          // <org>, with the tag at 0, j goes 1, 4, 7 and stops at the end of the rule.
          while (j + 2 < r.size() && y.word(r[j]) && y.equals(r[j + 1])) {
            ExchangeKeyword& k = keywords[y.text(r[j])];
            std::set<int> values;
            valuesOf(y, r[j + 2], k, values);
            j += 3;
          }
          // j still at i + 1 means no keyword was written out, so the symbol after the tag may be
          // a keyword list; keywordsOf returns at once when it is a terminal or a tag.
          if (j == i + 1 && j < r.size()) keywordsOf(y, r[j], keywords, seen);
        }
      }
    }
  }
  for (const auto& [kind, tagMap] : shape.tags)
    for (const auto& [tag, keywords] : tagMap) {
      const std::string head = tag == kind ? "part " + kindName(kind) : "part " + kindName(kind) + " " + tag;
      shape.entries.push_back(head);
      for (const auto& [keyword, k] : keywords) {
        // A keyword that is free and also has the words A and B gives three entries: the bare
        // keyword, =A and =B.
        if (k.free || k.values.empty()) shape.entries.push_back(head + " " + keyword);
        for (const std::string& v : k.values) shape.entries.push_back(head + " " + keyword + "=" + v);
      }
    }
  return shape;
}

const ExchangeShape& exchangeShape() {
  static const ExchangeShape shape = [] {
    std::string text;
    if (FILE* f = std::fopen(grammarPath("exchange.grammar").c_str(), "rb")) {
      char buf[65536];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
      std::fclose(f);
    }
    // Covers a file that did not open as well as an empty one, before the parser is given the
    // text.
    if (text.empty()) {
      std::fprintf(stderr, "coverage: cannot read the grammar %s\n", grammarPath("exchange.grammar").c_str());
      std::exit(2);
    }
    try {
      return exchangeShapeOf(text);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "coverage: the grammar %s: %s\n", grammarPath("exchange.grammar").c_str(), e.what());
      std::exit(2);
    }
  }();
  return shape;
}

const std::vector<std::string>& statementProductions() {
  static const std::vector<std::string> list = [] {
    const lalr::Grammar g = readOrStop("current.grammar");
    // One slot more than there are productions, so that the number itself is the index; slot 0
    // stays "".
    std::vector<std::string> out(static_cast<size_t>(g.productionCount()) + 1);
    for (int p = 1; p <= g.productionCount(); ++p) {
      const lalr::Production& q = g.productions[static_cast<size_t>(p)];
      // The number is part of the text, so two productions never share a name.
      std::string s = "production " + std::to_string(p) + " " + g.symbolNames[static_cast<size_t>(q.lhs)] + " :";
      for (int x : q.rhs) s += " " + g.symbolNames[static_cast<size_t>(x)];
      out[static_cast<size_t>(p)] = s;
    }
    return out;
  }();
  return list;
}

namespace {

// `word` and `context` are row and column of the usage matrix. The word is used as an index
// unchecked, so it must lie within kSpecialWords.
std::string specialWordEntry(unsigned word, unsigned context) {
  std::string name = kSpecialWords[word];
  name.erase(name.find_last_not_of(' ') + 1);  // the list pads each word to eight characters
  return "special word " + name + " in context " + std::to_string(context);
}

}  // namespace

std::vector<std::string> specialWordEntries() {
  constexpr unsigned kWords = 111, kContexts = 37;  // the matrix's rows and columns
  // Stops the build when the matrix changes size and these two counts do not. The matrix is stored
  // row by row: word 2 in context 24 is at 2 * 37 + 24 = 98.
  static_assert(kWords * kContexts + 1 == sizeof YWPLAWU);
  std::vector<std::string> out;
  for (unsigned w = 0; w < kWords; ++w)
    for (unsigned c = 0; c < kContexts; ++c)
      if (YWPLAWU[w * kContexts + c] != 0) out.push_back(specialWordEntry(w, c));
  return out;
}

std::vector<uint16_t> productionsOf(const std::string& before, const std::string* after,
                                    std::vector<std::string>* words, uint8_t callerKind) {
  // The text as the import hands it to the parser: the option on a line of
  // its own after the text before it, the text after it following.
  std::string text = before;
  // Both positions keep this value when there is no option.
  uint32_t optionStart = 0xFFFFFFFFu, optionEnd = 0xFFFFFFFFu;
  if (after) {
    text += '\n';
    optionStart = static_cast<uint32_t>(text.size());
    text += "OPTION";
    // The end is the option's last character, not one past it. With "A=1;" before it, the option
    // starts at 5 and ends at 10.
    optionEnd = static_cast<uint32_t>(text.size() - 1);
    text += *after;
  }
  std::vector<uint16_t> seen;
  // A blank text uses no production and is not parsed. With an option the text is never blank, so
  // an empty `before` is still parsed then.
  if (text.find_first_not_of(" \r\n\t") == std::string::npos) return seen;
  void* trees = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock *arena = nullptr, *messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  // Numbers are recorded in the order the parser reports them, repeats included, so a caller can
  // count how often each production was used.
  parserObserveReductions([](void* data, uint16_t p) { static_cast<std::vector<uint16_t>*>(data)->push_back(p); },
                          &seen);
  CmnParse(text.data(), optionStart, optionEnd, 2, callerKind, 0, nullptr, &trees, &comments, &arena, &messageArena,
           &messages, &result);
  // Removed before the second parse, which would otherwise record the same productions again, and
  // before `seen` goes out of scope here.
  parserObserveReductions(nullptr, nullptr);
  CmnParseFree(&arena, &messageArena, &result);
  // The usage check runs only in a parse with the semantic checks on (kind
  // 0), so the words are read in one of their own.
  if (words && text.find("QYW") != std::string::npos) {
    // The first parse's arenas have been freed, so every pointer is set back to null to start the
    // second parse as the first one started.
    trees = nullptr;
    comments = nullptr;
    arena = messageArena = nullptr;
    messages = nullptr;
    result = nullptr;
    // Names are appended to `words`, which is not emptied first, so one vector can gather the
    // words of several texts.
    parserObserveSpecialWords(
        [](void* data, uint8_t word, uint8_t context) {
          static_cast<std::vector<std::string>*>(data)->push_back(specialWordEntry(word, context));
        },
        words);
    CmnParse(text.data(), optionStart, optionEnd, 0, callerKind, 0, nullptr, &trees, &comments, &arena,
             &messageArena, &messages, &result);
    parserObserveSpecialWords(nullptr, nullptr);
    CmnParseFree(&arena, &messageArena, &result);
  }
  return seen;
}

}  // namespace testkit::randomapps
