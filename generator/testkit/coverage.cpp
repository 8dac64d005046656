#include "coverage.h"

#include <algorithm>

#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <sstream>

#include "mistakes.h"
#include "coverage_grammar.h"
#include "meaning.h"
#include "values.h"
#include "modelruns.h"
#include "randomrun.h"
#include "zvqcmn40.h"

namespace testkit::randomapps {

namespace {

// The forms counted beside the exchange words. Each list is the set the
// languages give; the entries are their products.
// The options that take a record as their object, and the organisations of
// such a record.
const char* const kRecordOptions[] = {"ADD",  "CLOSE",    "DELETE", "INQUIRY", "REPLACE", "SCAN",
                                      "SCANBACK", "SETINQ", "SETUPD", "SQLEXEC", "UPDATE"};
const char* const kFileOrgs[] = {"INDEXED", "RELATIVE", "SERIAL", "SQLROW"};
// The ways a request on a file fails, by option and organisation: the
// status word it leaves, or "without a read for update" (a REPLACE or
// DELETE that follows no UPDATE of its record ends the run on every target
// but 4).
struct FileFailure {
  const char* option;
  const char* org;
  const char* word;
};
const FileFailure kFileFailures[] = {
    {"ADD", "INDEXED", "DUP"},       {"ADD", "RELATIVE", "DUP"},      {"INQUIRY", "INDEXED", "NRF"},
    {"INQUIRY", "RELATIVE", "NRF"},  {"UPDATE", "INDEXED", "NRF"},    {"UPDATE", "RELATIVE", "NRF"},
    {"SCAN", "SERIAL", "EOF"},       {"SCAN", "SERIAL", "HRD"},       {"SCAN", "INDEXED", "EOF"},
    {"SCAN", "INDEXED", "HRD"},      {"SCAN", "RELATIVE", "EOF"},     {"SCAN", "RELATIVE", "HRD"},
    {"SCANBACK", "INDEXED", "EOF"},  {"REPLACE", "INDEXED", nullptr}, {"REPLACE", "RELATIVE", nullptr},
    {"DELETE", "INDEXED", nullptr},  {"DELETE", "RELATIVE", nullptr}};
std::string failureEntry(const std::string& option, const std::string& org, const char* word) {
  return "option " + option + " on " + org + (word ? std::string(" failing with ") + word : " without a read for update");
}
// A request on a file reached through the run-time services, done or
// failing with the word that names it (ServiceFiles' own block).
const char* const kServiceRequests[][2] = {
    {"ADD", "INDEXED"},  {"INQUIRY", "INDEXED"},  {"UPDATE", "INDEXED"}, {"REPLACE", "INDEXED"},
    {"DELETE", "INDEXED"}, {"SCAN", "INDEXED"},   {"SCANBACK", "INDEXED"},
    {"CLOSE", "INDEXED"}, {"ADD", "RELATIVE"},    {"INQUIRY", "RELATIVE"}, {"UPDATE", "RELATIVE"},
    {"REPLACE", "RELATIVE"}, {"DELETE", "RELATIVE"}, {"SCAN", "RELATIVE"}, {"CLOSE", "RELATIVE"},
    {"ADD", "SERIAL"},   {"SCAN", "SERIAL"}};
const FileFailure kServiceFailures[] = {
    {"ADD", "INDEXED", "DUP"},   {"ADD", "RELATIVE", "DUP"},   {"INQUIRY", "INDEXED", "NRF"},
    {"INQUIRY", "RELATIVE", "NRF"}, {"UPDATE", "INDEXED", "NRF"}, {"UPDATE", "RELATIVE", "NRF"},
    {"SCAN", "SERIAL", "EOF"},  {"SCAN", "SERIAL", "HRD"},
    {"SCAN", "INDEXED", "EOF"},  {"SCAN", "INDEXED", "HRD"},   {"SCAN", "RELATIVE", "EOF"},
    {"SCAN", "RELATIVE", "HRD"}, {"SCANBACK", "INDEXED", "EOF"}};
const char kThroughServices[] = " through the run-time services";
std::string doneAfterFailureEntry(const std::string& org) { return "a request on " + org + " done right after a failed one"; }
const char* const kMapEdits[] = {"SIGN=LEA", "SIGN=TRA", "SIGN=N",      "ZEROEDIT=Y", "ZEROEDIT=N", "NUMSEP=Y",
                                 "NUMSEP=N", "CURRSYMB=Y", "CURRSYMB=N", "JUSTIFY=LEF", "JUSTIFY=RIG",
                                 "JUSTIFY=N",  "FILLCHAR"};
const char* const kValueKinds[] = {"negative", "zero", "positive", "field-filling"};
// What a print field shows on a compared page: its width and decimals in
// bands (the least, between, the most a number shows), the limits of what it
// shows, and each edit, alone and by pairs of kinds.
const char* const kWidthBands[] = {"1", "2 to 17", "18 or more"};
const char* const kDecimalBands[] = {"0", "1 to 3", "4 or more"};
const char* const kShownLimits[] = {"0", "the largest it shows", "one more than that", "minus the largest it shows",
                                    "minus one more than that"};
// The kinds of edit and the values each takes; "no X" where the field has
// none (or gives N).
const std::vector<std::vector<std::string>>& printEditKinds() {
  static const std::vector<std::vector<std::string>> kinds = {
      {"SIGN=LEA", "SIGN=TRA", "no SIGN"},          {"CURRSYMB=Y", "no CURRSYMB"},
      {"NUMSEP=Y", "no NUMSEP"},                    {"ZEROEDIT=Y", "no ZEROEDIT"},
      {"FILLCHAR", "no FILLCHAR"},                  {"JUSTIFY=LEF", "JUSTIFY=RIG", "no JUSTIFY"}};
  return kinds;
}
const char* const kParmKinds[] = {"RECORD", "ITEM SHARED", "ITEM NONSHARED"};
const char* const kArgumentForms[] = {"a name", "a literal", "nothing"};
const char* const kReturnTypes[] = {"BIN", "CHA", "DBCS", "HEX", "MIX", "NUM", "NUMC", "PACF", "PACK", "UNICODE"};
const int kTargets[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17};
// The file kinds of the control data that the generator tells apart.
const int kFileKinds[] = {1, 3, 8, 9, 10, 12, 13, 14, 15, 16, 17};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '#' || c == '@' || c == '$'; }

// A tag of the exchange text with its keywords (continuation lines joined).
struct Tag {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> keywords;  // keyword, value ("" for a bare word)
  std::string value(const std::string& keyword) const {
    for (const auto& k : keywords)
      if (k.first == keyword) return k.second;
    return "";
  }
};

// The exchange text read back: its tags in order, the logic lines of each
// process and group, and the words outside text blocks.
struct ReadBack {
  std::vector<Tag> tags;
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::string>> logic;  // function, line
};

// The end tag of each block whose lines are text, not tags.
std::string blockEnd(const std::string& tag) {
  if (tag == ":BEFORE") return ":EBEFORE";
  if (tag == ":AFTER") return ":EAFTER";
  if (tag == ":STMTS") return ":ESTMTS";
  if (tag == ":SQL") return ":ESQL";
  if (tag == ":JOINCON") return ":EJOINCON";
  if (tag == ":TEXT") return ":ETEXT";
  if (tag == ":TRACBAG") return ":ETRACBAG";
  // A main-function entry's statements follow its tag's line.
  if (tag == ":MAINFUN") return ":EMAINFUN";
  if (tag == ":MAINPRC") return ":EMAINPRC";
  if (tag == ":SCRIPT") return ":ESCRIPT";
  return "";
}

void splitWords(const std::string& text, std::vector<std::string>& out) {
  std::string w;
  bool quoted = false, value = false;
  auto operatorText = [](const std::string& t) { return t.find_first_not_of("=<>^&|\xAA") == std::string::npos; };
  for (char c : text) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && c == ' ') {
      if (!w.empty()) {
        out.push_back(w);
        w.clear();
        value = false;
      }
      continue;
    }
    // After a keyword's "=" an operator value ("RELOP = <=", "RELOP = =")
    // holds "=" itself.
    if (!quoted && c == '=' && !(value && operatorText(w))) {
      if (!w.empty()) out.push_back(w);
      w.clear();
      out.push_back("=");
      value = true;
      continue;
    }
    w += c;
  }
  if (!w.empty()) out.push_back(w);
}

ReadBack readBack(const std::string& parts) {
  ReadBack r;
  std::istringstream in(parts);
  std::string line, textEnd, func;
  bool constantText = false;
  while (std::getline(in, line)) {
    if (!textEnd.empty()) {
      if (upper(trim(line)).rfind(textEnd, 0) == 0) {
        r.words.push_back(textEnd);
        r.tags.push_back({textEnd, {}});
        textEnd.clear();
      } else if (textEnd == ":EBEFORE" || textEnd == ":EAFTER" || textEnd == ":ESTMTS") {
        r.logic.push_back({func, line});
      }
      continue;
    }
    if (constantText && !line.empty() && line[0] == '.') {
      constantText = false;
      continue;
    }
    const std::string t = trim(line);
    if (upper(t).rfind(":ROW.", 0) == 0) {  // a table row: its values are data
      r.words.push_back(":ROW");
      if (!r.tags.empty()) r.tags.push_back({":ROW", {}});
      continue;
    }
    std::vector<std::string> words;
    splitWords(t, words);
    if (words.empty()) continue;
    const bool newTag = words[0][0] == ':';
    if (newTag) {
      Tag tag;
      tag.tag = upper(words[0]);
      if (!tag.tag.empty() && tag.tag.back() == '.') tag.tag.pop_back();
      // An encoded block's characters follow its tag's period at once.
      if (tag.tag.rfind(":BENCODE.", 0) == 0) {
        tag.tag.resize(8);
        words.assign(1, words[0]);
      }
      r.tags.push_back(tag);
      constantText = tag.tag == ":CFIELD";
      if (tag.tag == ":FUNC" || tag.tag == ":GROUP") func.clear();
      textEnd = blockEnd(tag.tag);
      words.erase(words.begin());
      r.words.push_back(tag.tag);
    }
    if (r.tags.empty()) continue;
    Tag& tag = r.tags.back();
    for (size_t i = 0; i < words.size(); ++i) {
      std::string w = words[i];
      if (w == "=") continue;
      if (!w.empty() && w.back() == '.') w.pop_back();
      if (w.empty()) continue;
      if (i + 2 < words.size() + 1 && i + 1 < words.size() && words[i + 1] == "=") {
        std::string v = i + 2 < words.size() ? words[i + 2] : "";
        if (!v.empty() && v.back() == '.') v.pop_back();
        tag.keywords.push_back({upper(w), v});
        r.words.push_back(upper(w));
        if (!v.empty() && v[0] != '\'') r.words.push_back(upper(v));
        i += 2;
        continue;
      }
      // A second value of the keyword before it (MAPSIZE=10 80), or a bare word.
      if (w[0] != '\'') r.words.push_back(upper(w));
    }
    if ((tag.tag == ":FUNC" || tag.tag == ":GROUP") && func.empty()) func = tag.value("NAME");
  }
  return r;
}

bool isLiteral(const std::string& a) {
  return !a.empty() && (a[0] == '\'' || a[0] == '-' || a[0] == '+' || a[0] == '.' ||
                        std::isdigit(static_cast<unsigned char>(a[0])));
}

// The kind of a number shown in a field of `bytes` with `decimals`.
std::vector<std::string> valueKinds(const std::string& value, int bytes, int decimals) {
  std::vector<std::string> kinds;
  std::string v = value;
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
    if (v[0] == '-') kinds.push_back("negative");
    v.erase(0, 1);
  }
  const size_t point = v.find('.');
  const std::string whole = v.substr(0, point);
  bool zero = true;
  for (char c : v)
    if (c != '0' && c != '.') zero = false;
  if (zero) {
    kinds.push_back("zero");
  } else if (kinds.empty()) {
    kinds.push_back("positive");
  }
  if (static_cast<int>(whole.size()) >= bytes - decimals) kinds.push_back("field-filling");
  return kinds;
}

}  // namespace

Coverage::Coverage() {
  for (const std::string& e : exchangeShape().entries) entry(e);
  for (const std::string& p : statementProductions())
    if (!p.empty()) entry(p);
  for (const std::string& w : specialWordEntries()) entry(w);
  entry("option EXECUTE");
  entry("option DISPLAY of a print map");
  entry("option DISPLAY of a terminal map");
  entry("option CONVERSE of a terminal map");
  entry("option with an object that is no record");
  for (const char* o : kRecordOptions)
    for (const char* org : kFileOrgs) entry(std::string("option ") + o + " on " + org);
  // A segment of the hierarchical database takes the six options that call
  // the database; a process of another option on it makes no call.
  for (const char* o : {"ADD", "DELETE", "INQUIRY", "REPLACE", "SCAN", "UPDATE"})
    entry(std::string("option ") + o + " on HQUSEG");
  for (const FileFailure& f : kFileFailures) entry(failureEntry(f.option, f.org, f.word));
  for (const char* org : {"INDEXED", "RELATIVE", "SERIAL"}) entry(doneAfterFailureEntry(org));
  for (const auto& q : kServiceRequests) entry(std::string("option ") + q[0] + " on " + q[1] + kThroughServices);
  for (const FileFailure& f : kServiceFailures) entry(failureEntry(f.option, f.org, f.word) + kThroughServices);
  for (int k : kFileKinds)
    for (const char* org : {"INDEXED", "RELATIVE", "SERIAL"})
      entry("file kind " + std::to_string(k) + " holding " + org);
  for (const char* e : kMapEdits) {
    entry(std::string("map edit ") + e);
    for (const char* v : kValueKinds) entry(std::string("map edit ") + e + " showing " + v);
  }
  entry("map field without edits showing negative");
  for (const char* w : kWidthBands)
    for (const char* d : kDecimalBands)
      for (const char* v : kShownLimits)
        entry(std::string("print field of width ") + w + ", decimals " + d + " showing " + v);
  const auto& kinds = printEditKinds();
  for (size_t k = 0; k < kinds.size(); ++k)
    for (const std::string& e : kinds[k]) {
      for (const char* v : kShownLimits) entry("print edit " + e + " showing " + v);
      for (size_t l = k + 1; l < kinds.size(); ++l)
        for (const std::string& f : kinds[l]) entry("print edits " + e + " with " + f + " shown");
    }
  for (const char* p : kParmKinds)
    for (const char* a : kArgumentForms) entry(std::string("parameter ") + p + " given " + a);
  entry("function without parameters invoked");
  for (const char* t : kReturnTypes) entry(std::string("return ") + t);
  for (int t : kTargets) entry("target " + std::to_string(t));
  for (const SlipForm& f : slipForms()) entry(slipEntry(f));
  // The ways the options of an SQL row fail, and each option succeeding
  // right after a failure of its row, as the model's runs meet them.
  for (const char* e : {"INQUIRY finding no row", "INQUIRY finding several rows", "ADD of a key taken",
                        "UPDATE finding no row", "SCAN past the last row", "REPLACE without a current row",
                        "DELETE without a current row", "SQLEXEC finding no row", "SETINQ finding no row",
                        "SETUPD finding no row", "INQUIRY fetching a null into an item without indicator",
                        "CLOSE with no cursor open"})
    entry(std::string("SQL ") + e);
  for (const char* o : {"ADD", "CLOSE", "DELETE", "INQUIRY", "REPLACE", "SCAN", "SETINQ", "SETUPD", "SQLEXEC", "UPDATE"})
    entry(std::string("SQL ") + o + " succeeding after a failure");
  // The user-fault messages, each reached by the mistake that declares it.
  for (int n : importMessages()) entry(messageEntry(MessageSource::Import, n));
  for (int n : generatorUserFaultMessages()) entry(messageEntry(MessageSource::Generator, n));
  for (int n : generatorUserFaultWarnings()) entry(messageEntry(MessageSource::Generator, n));
}

namespace {

namespace mn = meaning;

// The edit of each kind a print field has ("no X" for none).
std::vector<std::string> printEditsOf(const mn::MapField& f) {
  auto value = [&](const char* keyword) {
    const auto e = f.edits.find(keyword);
    return e == f.edits.end() ? std::string() : upper(e->second);
  };
  std::vector<std::string> out;
  const std::string sign = value("SIGN").substr(0, 3);
  out.push_back(sign == "LEA" || sign == "TRA" ? "SIGN=" + sign : "no SIGN");
  for (const char* k : {"CURRSYMB", "NUMSEP", "ZEROEDIT"})
    out.push_back(value(k).substr(0, 1) == "Y" ? std::string(k) + "=Y" : std::string("no ") + k);
  out.push_back(f.edits.count("FILLCHAR") ? "FILLCHAR" : "no FILLCHAR");
  const std::string justify = value("JUSTIFY").substr(0, 1);
  out.push_back(justify == "L" ? "JUSTIFY=LEF" : justify == "R" ? "JUSTIFY=RIG" : "no JUSTIFY");
  return out;
}

// The largest number the field shows whole, at its decimals: the largest of
// 9, 99, ... (as many digits as it holds at most) whose every digit its text
// holds. Zero when it shows none.
mn::Decimal largestShown(const mn::MapField& f) {
  for (int digits = std::min(f.bytes, 18); digits > 0; --digits) {
    mn::FieldValue v;
    v.numeric = true;
    v.number.scale = f.decimals;
    v.number.units = 1;
    for (int i = 0; i < digits; ++i) v.number.units *= 10;
    v.number.units -= 1;
    const std::string text = mn::PrintFile::fieldText(f, v);
    if (std::count(text.begin(), text.end(), '9') == digits) return v.number;
  }
  return mn::Decimal{0, f.decimals};
}

// The limit of kShownLimits that `n` is for a field showing up to `largest`,
// "" when it is none.
std::string shownLimit(mn::Decimal n, mn::Decimal largest) {
  const mn::Decimal zero{0, largest.scale}, one{1, largest.scale};
  const mn::Decimal more = mn::add(largest, one);
  if (mn::compare(n, zero) == 0) return "0";
  if (mn::compare(n, largest) == 0) return "the largest it shows";
  if (mn::compare(n, more) == 0) return "one more than that";
  if (mn::compare(n, mn::negate(largest)) == 0) return "minus the largest it shows";
  if (mn::compare(n, mn::negate(more)) == 0) return "minus one more than that";
  return "";
}

const char* widthBand(int bytes) { return bytes <= 1 ? kWidthBands[0] : bytes < 18 ? kWidthBands[1] : kWidthBands[2]; }
const char* decimalBand(int decimals) {
  return decimals == 0 ? kDecimalBands[0] : decimals <= 3 ? kDecimalBands[1] : kDecimalBands[2];
}

}  // namespace

// Each failure of a request on a file the run met, by the word that names
// it (a relative SCAN at the end of its file is also NRF: EOF names it),
// and each request done right after a failed one on its file.
void Coverage::countFileRequests(const mn::RunResult& r) {
  std::map<std::string, bool> failedLast;  // by file
  for (const mn::FileRequestSeen& q : r.fileRequests) {
    auto has = [&](const char* w) { return q.states.count(w) != 0; };
    const bool scan = q.option == "SCAN" || q.option == "SCANBACK";
    const char* word = has("HRD")            ? "HRD"
                       : has("DUP")          ? "DUP"
                       : scan && has("EOF")  ? "EOF"
                       : has("NRF")          ? "NRF"
                       : has("EOF")          ? "EOF"
                                             : nullptr;
    std::string e;
    if (q.endsRun && q.why.find("without a read for update") != std::string::npos)
      e = failureEntry(q.option, q.org, nullptr);
    else if (word)
      e = failureEntry(q.option, q.org, word);
    if (!e.empty() && index_.count(e)) add(e);
    if (q.service) {
      const std::string through = (e.empty() ? "option " + q.option + " on " + q.org : e) + kThroughServices;
      if (index_.count(through)) add(through);
    }
    bool& failed = failedLast[q.file];
    if (failed && has("OK")) add(doneAfterFailureEntry(q.org));
    failed = has("ERR");
  }
}

void Coverage::countShown(const Application& app, uint64_t seed) {
  mn::Parts parts;
  std::string error;
  if (!mn::readParts(app.parts, app.control, parts, error)) return;
  const std::string main = mainBatchApplication(app, parts);
  if (main.empty()) return;
  for (int set = 0; set < kInputSets; ++set) {
    mn::RunInput input = runInput(parts, seed, set);
    input.application = main;
    for (const int target : {4, 7}) {
      input.target = target;
      const mn::RunResult r = mn::run(parts, input);
      // A run the model does not understand is not compared: its pages show
      // nothing.
      if (!r.understood) continue;
      countFileRequests(r);
      for (const std::string& o : r.sqlOutcomes) add(o);
      for (const mn::ShownNumber& s : r.shown) {
        const auto m = parts.maps.find(s.map);
        if (m == parts.maps.end()) continue;
        for (const mn::MapField& f : m->second.fields) {
          if (f.name != s.field) continue;
          const std::string limit = shownLimit(mn::rescale(s.number, f.decimals), largestShown(f));
          const std::vector<std::string> edits = printEditsOf(f);
          if (!limit.empty()) {
            add(std::string("print field of width ") + widthBand(f.bytes) + ", decimals " + decimalBand(f.decimals) +
                " showing " + limit);
            for (const std::string& e : edits) add("print edit " + e + " showing " + limit);
          }
          for (size_t k = 0; k < edits.size(); ++k)
            for (size_t l = k + 1; l < edits.size(); ++l) add("print edits " + edits[k] + " with " + edits[l] + " shown");
        }
      }
    }
  }
}

// ----- exchange words by part kind, statement productions -----

template <class Tags>
void Coverage::countExchange(const Tags& tags) {
  const ExchangeShape& shape = exchangeShape();
  std::string kind;
  for (const Tag& t : tags) {
    const std::string tag = t.tag;
    if (shape.kinds.count(tag)) kind = tag;
    if (kind.empty()) continue;
    const std::string tagEntry = shape.tagEntry(kind, tag);
    add(tagEntry.empty() ? "part " + kind.substr(1) + " " + tag : tagEntry);
    for (const auto& [keyword, raw] : t.keywords) {
      std::string value = upper(raw);
      // The NOT sign of the input's code page, as the grammar writes it.
      for (char& c : value)
        if (c == '\xAA') c = '^';
      const std::string e = shape.entryOf(kind, tag, keyword, value);
      add(e.empty() ? "part " + kind.substr(1) + " " + tag + " " + keyword : e);
    }
  }
}

namespace {

// The productions and special words of one process's logic. The folders a
// count reads share most of their processes (a mistake changes a part or
// two of a valid draw, the message table makes its mistakes on one seed),
// and the parse is the dearest step of a count: each text is parsed once in
// a process, while the cache stays small.
struct ParsedLogic {
  std::vector<uint16_t> productions;
  std::vector<std::string> words;
};

ParsedLogic parsedLogic(const std::string& before, const std::string* after, uint8_t callerKind) {
  static std::mutex guard;
  static std::map<std::string, ParsedLogic> parsed;
  constexpr size_t kKept = 20000;
  std::string key = std::to_string(callerKind) +
                    (after ? std::to_string(before.size()) + ":" + before + *after : "-" + before);
  {
    const std::lock_guard<std::mutex> lock(guard);
    const auto at = parsed.find(key);
    if (at != parsed.end()) return at->second;
  }
  ParsedLogic p;
  p.productions = productionsOf(before, after, &p.words, callerKind);
  const std::lock_guard<std::mutex> lock(guard);
  if (parsed.size() >= kKept) parsed.clear();
  parsed.emplace(std::move(key), p);
  return p;
}

}  // namespace

void Coverage::countProductions(const std::string& parts) {
  const std::vector<std::string>& names = statementProductions();
  std::istringstream in(parts);
  std::string before, after, option;
  std::string* into = nullptr;
  bool process = false, entry = false;
  auto parse = [&] {
    const bool withOption = process && !option.empty() && option != "EXECUTE";
    // A main-function entry's statements are parsed as the import parses
    // them, with their own caller kind.
    const ParsedLogic logic = parsedLogic(before, withOption ? &after : nullptr, entry ? 2 : 0);
    for (uint16_t p : logic.productions)
      add(p < names.size() && !names[p].empty() ? names[p] : "production " + std::to_string(p));
    for (const std::string& w : logic.words) add(w);
    before.clear();
    after.clear();
  };
  for (std::string line; std::getline(in, line);) {
    const std::string t = upper(trim(line));
    if (entry) {
      // The entry's text runs up to the next tag, its end tag.
      if (t.empty() || t[0] != ':') {
        before += line + "\n";
        continue;
      }
      process = false;
      parse();
      entry = false;
    }
    if (into) {
      if (t.rfind(":EBEFORE", 0) == 0 || t.rfind(":EAFTER", 0) == 0 || t.rfind(":ESTMTS", 0) == 0)
        into = nullptr;
      else
        *into += line + "\n";
      continue;
    }
    if (t.rfind(":MAINFUN", 0) == 0 || t.rfind(":MAINPRC", 0) == 0) {
      before.clear();
      after.clear();
      entry = true;
      continue;
    }
    if (t.rfind(":FUNC", 0) == 0 || t.rfind(":GROUP", 0) == 0) {
      process = t.rfind(":FUNC", 0) == 0;
      option = "EXECUTE";
    }
    const size_t at = t.find("OPTION=");
    if (process && at != std::string::npos) {
      option = t.substr(at + 7);
      option = option.substr(0, option.find_first_of(" ."));
    }
    if (t.rfind(":BEFORE", 0) == 0 || t.rfind(":STMTS", 0) == 0) into = &before;
    if (t.rfind(":AFTER", 0) == 0) into = &after;
    if (t.rfind(":EFUNC", 0) == 0 || t.rfind(":EGROUP", 0) == 0) parse();
  }
}

// ----- end of exchange words by part kind, statement productions -----

const std::vector<SlipForm>& slipForms() {
  static const std::vector<SlipForm> forms = {
#include "coverage_slips.inc"
  };
  return forms;
}

std::string slipEntry(const SlipForm& f) { return "slip " + f.slip + ": " + f.form; }

void Coverage::countSlipForms(const Application& app) {
  for (const SlipForm& f : slipForms()) {
    bool holds = f.control.empty() || ("\n" + app.control).find("\n" + f.control + "\n") != std::string::npos;
    for (const std::string& text : f.parts) holds = holds && app.parts.find(text) != std::string::npos;
    if (holds) add(slipEntry(f));
  }
}

void Coverage::entry(const std::string& name) {
  if (index_.count(name)) return;
  index_[name] = entries_.size();
  entries_.push_back({name, 0});
}

void Coverage::add(const std::string& name, long times) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    if (!mistaken_) unlisted_[name] += times;
    return;
  }
  entries_[it->second].drawn += times;
}

long Coverage::drawn(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : entries_[it->second].drawn;
}

void Coverage::count(const Application& app, const std::vector<int>& targets) {
  mistaken_ = app.mistake != 0;
  for (int t : targets) add("target " + std::to_string(t));
  // The message a mistake folder declares (its expected.txt); the runs prove
  // that each is raised.
  if (Expectation e; parseExpectation(app.expected, e) && e.source != MessageSource::Esfgen)
    add(messageEntry(e.source, e.number));
  const ReadBack r = readBack(app.parts);
  countExchange(r.tags);
  countProductions(app.parts);

  // The file kind of each file the control data describes.
  std::map<std::string, std::string> kindOf;
  {
    std::istringstream in(app.control);
    std::string file;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> w;
      std::istringstream words(line);
      for (std::string x; words >> x;) w.push_back(x);
      if (w.size() >= 4 && w[0] == "-" && w[1] == "fileName" && w[2] == "=") file = w[3];
      if (w.size() >= 3 && w[0] == "kind" && w[1] == "=" && !file.empty()) kindOf[file] = w[2];
    }
  }

  // Records, maps and functions as the exchange text gives them.
  std::map<std::string, std::string> orgOf;             // record, ORG
  std::map<std::string, bool> printMap;                  // map, on a printer
  struct Field {
    int bytes = 0, decimals = 0;
    std::vector<std::string> edits;
  };
  std::map<std::string, Field> fields;                    // MAP.FIELD
  struct Function {
    std::vector<std::string> parms;                       // their kinds
  };
  std::map<std::string, Function> functions;
  std::string map, func, lastField;
  for (const Tag& t : r.tags) {
    if (t.tag == ":RECORD") {
      const std::string org = upper(t.value("ORG"));
      orgOf[t.value("NAME")] = org;
      auto k = kindOf.find(t.value("FILENAME"));
      if (k != kindOf.end()) add("file kind " + k->second + " holding " + org);
    }
    if (t.tag == ":MAP") {
      map = t.value("MAPNAME");
      const std::string device = upper(t.value("DEVICES"));
      printMap[map] = device == "PRINTER" || device == "PRINT-B" || device == "7001" || device == "DBPRT";
    }
    if (t.tag == ":VFIELD") {
      lastField = map + "." + t.value("NAME");
      Field& f = fields[lastField];
      f.bytes = std::atoi(t.value("BYTES").c_str());
      f.decimals = std::atoi(t.value("DECIMALS").c_str());
    }
    // The map edits of a data item are no field's.
    if (t.tag == ":EVFIELD" || t.tag == ":EMAP" || t.tag == ":ITEM") lastField.clear();
    if (t.tag == ":MAPEDITS" && !lastField.empty()) {
      for (const auto& k : t.keywords) {
        const std::string e = k.first == "FILLCHAR" ? "FILLCHAR" : k.first + "=" + upper(k.second);
        // The edits of how a value shows; the input edits (FLDFOLD, MININPUT,
        // DATEFORM, ...) count as the map's keywords alone.
        if (std::none_of(std::begin(kMapEdits), std::end(kMapEdits), [&](const char* m) { return e == m; })) continue;
        add("map edit " + e);
        fields[lastField].edits.push_back(e);
      }
    }
    if (t.tag == ":FUNC" || t.tag == ":GROUP") {
      func = t.value("NAME");
      functions[func];
    }
    if (t.tag == ":FUNC") {
      const std::string option = upper(t.value("OPTION")), object = t.value("OBJECT");
      if (option == "EXECUTE" || option.empty()) {
        add("option EXECUTE");
      } else if (option == "DISPLAY" || option == "CONVERSE") {
        auto m = printMap.find(object);
        add("option " + option + (m != printMap.end() && m->second ? " of a print map" : " of a terminal map"));
      } else {
        auto o = orgOf.find(object);
        add(o == orgOf.end() ? "option with an object that is no record" : "option " + option + " on " + o->second);
      }
    }
    if (t.tag == ":PARM") {
      const std::string type = upper(t.value("PARMTYPE"));
      functions[func].parms.push_back(type == "RECORD" ? "RECORD" : "ITEM " + upper(t.value("USAGE")));
    }
    if (t.tag == ":RETURN") add("return " + upper(t.value("TYPE")));
  }

  for (const auto& [owner, raw] : r.logic) {
    (void)owner;
    std::string line = trim(raw);
    if (line.empty()) continue;
    // Logic words split at blanks only: "=" is an operator of its own and a
    // part of others (">=", "^=").
    std::vector<std::string> w;
    std::istringstream words(line);
    for (std::string x; words >> x;) w.push_back(x);
    // The statements themselves are counted by the productions the parser
    // performs on them; here a number shown in a map field, by the field's
    // edits.
    if (w.size() > 2 && w[1] == "=") {
      auto f = fields.find(w[0]);
      if (f != fields.end()) {
        std::string v = w[2];
        if (!v.empty() && v.back() == ';') v.pop_back();
        if (isLiteral(v) && v[0] != '\'') {
          for (const std::string& k : valueKinds(v, f->second.bytes, f->second.decimals)) {
            for (const std::string& e : f->second.edits) add("map edit " + e + " showing " + k);
            if (f->second.edits.empty() && k == "negative") add("map field without edits showing negative");
          }
        }
      }
    }
    // The calls the line makes: each argument by the kind of its parameter.
    for (const auto& [name, fn] : functions) {
      for (size_t at = line.find(name + "("); at != std::string::npos; at = line.find(name + "(", at + 1)) {
        if (at > 0 && nameChar(line[at - 1])) continue;
        const size_t open = at + name.size(), close = line.find(')', open);
        if (close == std::string::npos) continue;
        const std::string inner = trim(line.substr(open + 1, close - open - 1));
        if (fn.parms.empty()) {
          add("function without parameters invoked");
          continue;
        }
        std::vector<std::string> args;
        std::string a;
        bool quoted = false;
        for (char c : inner) {
          if (c == '\'') quoted = !quoted;
          if (c == ',' && !quoted) {
            args.push_back(trim(a));
            a.clear();
            continue;
          }
          a += c;
        }
        args.push_back(trim(a));
        for (size_t p = 0; p < fn.parms.size(); ++p) {
          const std::string arg = p < args.size() ? args[p] : "";
          const char* form = arg.empty() ? "nothing" : isLiteral(arg) ? "a literal" : "a name";
          add("parameter " + fn.parms[p] + " given " + form);
        }
      }
    }
  }
}

namespace {

struct Exclusion {
  const char* entry;
  const char* reason;
};

// Why an entry stays undrawn. "not drawn yet" marks what the draw still
// misses; the other reasons say why the form cannot be drawn as valid, or
// which mistake draws it.
const Exclusion kExclusions[] = {
#include "coverage_exclusions.inc"
};

}  // namespace

// An exclusion whose entry holds "*" names every entry it matches, each "*"
// standing for any text.
bool excludes(const std::string& exclusion, const std::string& name) {
  if (exclusion.find('*') == std::string::npos) return name == exclusion;
  // Matched piece by piece: the text before the first "*" begins the name,
  // the text after the last ends it, and each piece between is found in order.
  size_t at = 0, from = 0;
  bool first = true;
  while (true) {
    const size_t star = exclusion.find('*', from);
    const std::string piece = exclusion.substr(from, star == std::string::npos ? std::string::npos : star - from);
    if (star == std::string::npos)
      return name.size() >= at + piece.size() && name.compare(name.size() - piece.size(), piece.size(), piece) == 0;
    if (first) {
      if (name.compare(0, piece.size(), piece) != 0) return false;
      at = piece.size();
      first = false;
    } else {
      const size_t found = name.find(piece, at);
      if (found == std::string::npos) return false;
      at = found + piece.size();
    }
    from = star + 1;
  }
}

std::string exclusionReason(const std::string& name) {
  for (const Exclusion& e : kExclusions)
    if (name == e.entry) return e.reason;
  for (const Exclusion& e : kExclusions)
    if (excludes(e.entry, name)) return e.reason;
  return messageExclusion(name);
}

std::vector<std::string> excludedEntries() {
  std::vector<std::string> out;
  for (const Exclusion& e : kExclusions) out.push_back(e.entry);
  for (const std::string& e : messageExclusions()) out.push_back(e);
  return out;
}

Coverage coverageOf(uint64_t first, uint64_t valid, uint64_t mistakes, uint64_t features, uint64_t mistakeMask) {
  Coverage c;
  for (uint64_t s = first; s < first + valid; ++s) c.count(drawValid(s, features), targetsOf(s, features));
  for (uint64_t s = first; s < first + mistakes; ++s)
    c.count(drawMistake(s, features, mistakeMask), targetsOf(s, features));
  return c;
}

bool printCoverage(const Coverage& c, FILE* to) {
  bool whole = true;
  std::fprintf(to, "%-60s %s\n", "entry", "times drawn");
  for (const CoverageEntry& e : c.entries())
    if (e.drawn > 0) std::fprintf(to, "%-60s %ld\n", e.name.c_str(), e.drawn);
  std::fprintf(to, "\nnever drawn:\n");
  for (const CoverageEntry& e : c.entries()) {
    if (e.drawn > 0) continue;
    std::string reason = exclusionReason(e.name);
    if (reason.empty()) {
      reason = "not drawn";
      whole = false;
    }
    std::fprintf(to, "%-60s %s\n", e.name.c_str(), reason.c_str());
  }
  if (!c.unlisted().empty()) {
    std::fprintf(to, "\ndrawn, and no entry:\n");
    for (const auto& [name, times] : c.unlisted()) std::fprintf(to, "%-60s %ld\n", name.c_str(), times);
  }
  return whole && std::fflush(to) == 0 && !std::ferror(to);
}

const std::vector<uint64_t>& ciValidSeeds() {
  // As `randomapps --coverage --choose` chose them.
  static const std::vector<uint64_t> seeds = {1, 3, 8, 9, 11, 17, 21, 23, 26, 27, 28, 29, 30, 31, 32};
  return seeds;
}

const std::vector<uint64_t>& ciMistakeSeeds() {
  static const std::vector<uint64_t> seeds = {2, 5, 6, 10, 12, 13, 14, 16, 19, 20, 22, 24};
  return seeds;
}

std::vector<std::pair<uint64_t, uint64_t>> mistakesNotMade(const std::vector<uint64_t>& mistakeSeeds) {
  uint64_t made = 0;
  for (uint64_t s : mistakeSeeds) made |= drawMistake(s, defaultFeatures(), defaultMistakes()).mistake;
  std::vector<std::pair<uint64_t, uint64_t>> out;
  for (uint64_t bit = 1; bit; bit <<= 1) {
    if (!(defaultMistakes() & bit) || (made & bit)) continue;
    int found = 0;
    for (uint64_t s = 1; s <= 200 && found < 2; ++s)
      if (drawMistake(s, defaultFeatures(), bit).mistake) {
        out.push_back({bit, s});
        ++found;
      }
  }
  return out;
}

const std::vector<MistakeSeed>& messageMistakeSeeds() {
  static const std::vector<MistakeSeed> seeds = {
#include "coverage_mistake_seeds.inc"
  };
  return seeds;
}

uint64_t messageMistakeSeed(size_t index) {
  if (index >= messageMistakes().size()) return 1;
  const std::string name = messageMistakes()[index].name;
  for (const MistakeSeed& m : messageMistakeSeeds())
    if (name == m.name) return m.seed;
  return 1;
}

Application drawCiMessageMistake(size_t index, uint64_t* seed, ValidDraws* draws) {
  return drawMessageMistake(messageMistakeSeed(index), defaultFeatures(), index, 64, seed, draws);
}

namespace {

// The draws every CI coverage holds whichever seeds are chosen: each mistake
// of the message table on the first seed that holds it, and the runs' seeds.
void countFixedDraws(Coverage& c) {
  ValidDraws draws;
  for (size_t i = 0; i < messageMistakes().size(); ++i) {
    uint64_t seed = 1;
    const Application a = drawCiMessageMistake(i, &seed, &draws);
    if (a.mistake) c.count(a, targetsOf(seed, defaultFeatures()));
  }
  for (uint64_t s : kCiRunSeeds) {
    const Application a = drawValid(s, runFeatures());
    c.count(a, {4, 7});
    c.countShown(a, s);
    c.countSlipForms(a);
  }
}

}  // namespace

Coverage ciCoverage() {
  Coverage c;
  for (uint64_t s : ciValidSeeds()) c.count(drawValid(s, defaultFeatures()), targetsOf(s, defaultFeatures()));
  for (uint64_t s : ciMistakeSeeds())
    c.count(drawMistake(s, defaultFeatures(), defaultMistakes()), targetsOf(s, defaultFeatures()));
  for (const auto& [bit, s] : mistakesNotMade(ciMistakeSeeds()))
    c.count(drawMistake(s, defaultFeatures(), bit), targetsOf(s, defaultFeatures()));
  countFixedDraws(c);
  return c;
}

void chooseCiSeeds(uint64_t valid, uint64_t mistakes, FILE* to) {
  Coverage fixed;
  countFixedDraws(fixed);
  struct Candidate {
    std::string name;
    uint64_t seed;
    bool mistake;
    std::set<std::string> draws;  // entries beyond the fixed draws, and the mistake it makes
  };
  std::vector<Candidate> candidates;
  auto add = [&](const Application& a, uint64_t seed, bool mistake) {
    Coverage one;
    one.count(a, targetsOf(seed, defaultFeatures()));
    Candidate c{(mistake ? "mistake seed " : "valid seed ") + std::to_string(seed), seed, mistake, {}};
    for (const CoverageEntry& e : one.entries())
      if (e.drawn > 0 && fixed.drawn(e.name) == 0) c.draws.insert(e.name);
    if (a.mistake) c.draws.insert("the mistake " + mistakeName(a.mistake));
    candidates.push_back(c);
  };
  for (uint64_t s = 1; s <= valid; ++s) add(drawValid(s, defaultFeatures()), s, false);
  for (uint64_t s = 1; s <= mistakes; ++s) add(drawMistake(s, defaultFeatures(), defaultMistakes()), s, true);
  std::map<std::string, std::vector<std::string>> drawnBy;
  for (const Candidate& c : candidates)
    for (const std::string& e : c.draws) drawnBy[e].push_back(c.name);
  for (const Candidate& c : candidates) {
    std::string alone;
    for (const std::string& e : c.draws)
      if (drawnBy[e].size() == 1) alone += "\n    " + e;
    std::fprintf(to, "%s: %zu entries beyond the fixed draws%s%s\n", c.name.c_str(), c.draws.size(),
                 alone.empty() ? "" : ", drawn by no other seed:", alone.c_str());
  }
  std::set<std::string> left;
  for (const auto& [e, by] : drawnBy) left.insert(e);
  std::vector<uint64_t> chosenValid, chosenMistakes;
  while (!left.empty()) {
    const Candidate* best = nullptr;
    size_t most = 0;
    for (const Candidate& c : candidates) {
      size_t n = 0;
      for (const std::string& e : c.draws) n += left.count(e);
      if (n > most) most = n, best = &c;
    }
    if (!best) break;
    for (const std::string& e : best->draws) left.erase(e);
    (best->mistake ? chosenMistakes : chosenValid).push_back(best->seed);
  }
  std::sort(chosenValid.begin(), chosenValid.end());
  std::sort(chosenMistakes.begin(), chosenMistakes.end());
  auto list = [](const std::vector<uint64_t>& v) {
    std::string out;
    for (uint64_t s : v) out += (out.empty() ? "" : ", ") + std::to_string(s);
    return out;
  };
  std::fprintf(to, "\nchosen valid seeds (ciValidSeeds): %s\nchosen mistake seeds (ciMistakeSeeds): %s\n",
               list(chosenValid).c_str(), list(chosenMistakes).c_str());
  // The first seed of each message mistake that seed 1 cannot hold, as
  // coverage_mistake_seeds.inc holds them.
  std::fprintf(to, "\nthe message mistakes seed 1 cannot hold, with their first seed (coverage_mistake_seeds.inc):\n");
  ValidDraws draws;
  for (size_t i = 0; i < messageMistakes().size(); ++i) {
    uint64_t seed = 0;
    const Application a = drawMessageMistake(1, defaultFeatures(), i, 64, &seed, &draws);
    if (a.mistake && seed != 1)
      std::fprintf(to, "{\"%s\", %llu},\n", messageMistakes()[i].name, static_cast<unsigned long long>(seed));
    else std::fprintf(to, "// %s: no seed of 1 to 64 holds it\n", messageMistakes()[i].name);
  }
}

}  // namespace testkit::randomapps
