// The message catalogue: every number the import can file has a text of its
// own, an unknown number gets the fallback, and the formatter puts the inserts
// in place.
//
// The numbers come from the sources of everything that files messages during an
// import (the import, the statement parsers, the SQL clause check and the
// database-call and reference checks). Comments, string literals and
// static_asserts are dropped first; then a number counts when it is
//   - a named constant whose name marks a message (Msg, Message, or the import's
//     kEsf codes) with a value from 100 to 999, the run-level messages;
//   - any literal from 1001 to 1399 (the import's messages) or 2001 to 2099 (the
//     statement messages), constants included;
//   - the number argument of the parser's filing calls.
// Sizes and codes that fall in these ranges are named in kNotMessages.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "import_messages.h"
#include "zvqcmn40.h"

namespace {

namespace fs = std::filesystem;

// Constants that look like message numbers and are not.
const std::set<std::string> kNotMessages = {
    "kEsfStop",           "kEsfNestCapacity",  "kEsfTokDecimal",     "kEsfTokEnd",       "kEsfMemberBlockBytes",
    "kEsfOutputNameMax",  "kEsfWorkBufferBytes", "kEsfTokenTextBytes", "kEsfFirstA2Code", "kEsfLastActionCode",
    "kMessageLimit",      "kMessageStoreBlockBytes", "kFirstMessageKey", "kMsgStop",      "kSlots",
    "kLongReadRoom",
};

// The folders and files whose code files messages during an import, below parts/.
const char* const kSources[] = {"exchange",          "exchange/import",           "parser",
                                "treeservices/sql_check.cpp", "treeservices/sql_check.h",
                                "treeservices/sql_check_internal.h", "treeservices/sql_clause_list.cpp",
                                "treeservices/sql_clauses.cpp", "treeservices/sql_clauses.h", "treeservices/sql_refs.cpp",
                                "treeservices/lib_list.cpp", "model/hq1_checks.cpp", "model/item_reference.cpp",
                                "model/host_relays.cpp"};
// Programs and listings beside the import: they print messages, they file none.
const std::set<std::string> kNotImport = {"esfimport.cpp", "esftokens.cpp",     "esfdrive.cpp",   "esf_drive.cpp",
                                          "esf_drive.h",   "esf_token_dump.cpp", "esf_token_dump.h", "listing.cpp",
                                          "listing.h",     "import_messages.cpp", "import_messages.h"};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The code without comments, string and character literals, and static_asserts
// (their sizes and offsets are no messages). Line ends stay.
std::string codeOnly(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 2;
    } else if (text[i] == '"' || text[i] == '\'') {
      const char quote = text[i++];
      while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
      ++i;
      out += "\"\"";
    } else if (text.compare(i, 13, "static_assert") == 0) {
      const size_t end = text.find(';', i);
      i = end == std::string::npos ? text.size() : end + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Number -> where it was found ("file: rule").
using Found = std::map<uint32_t, std::set<std::string>>;

void scan(const std::string& name, const std::string& text, Found& found) {
  std::string code = codeOnly(text);
  static const std::regex constant(R"(\b(k[A-Z]\w*)\s*=\s*(\d+))");
  std::string literals = code;
  for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) {
    const std::string id = (*it)[1];
    const size_t after = static_cast<size_t>(it->position(0) + it->length(0));
    if (after < code.size() && (code[after] == 'u' || code[after] == 'U' || code[after] == '.')) continue;
    if (kNotMessages.count(id) != 0) {
      // Blank the value, so the literal rule does not take it either.
      literals.replace(static_cast<size_t>(it->position(2)), static_cast<size_t>(it->length(2)),
                       static_cast<size_t>(it->length(2)), ' ');
      continue;
    }
    const uint32_t n = static_cast<uint32_t>(std::stoul((*it)[2]));
    const bool marked = id.find("Msg") != std::string::npos || id.find("Message") != std::string::npos ||
                        id.rfind("kEsf", 0) == 0;
    if (marked && n >= 100 && n <= 999) found[n].insert(name + ": " + id);
  }
  for (size_t i = 0; i < literals.size();) {
    if (!std::isdigit(static_cast<unsigned char>(literals[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < literals.size() && identifierChar(literals[j])) ++j;
    const bool bare = (i == 0 || (!identifierChar(literals[i - 1]) && literals[i - 1] != '.')) &&
                      (j == literals.size() || literals[j] != '.');
    const std::string word = literals.substr(i, j - i);
    if (bare && word.size() == 4 && std::all_of(word.begin(), word.end(), ::isdigit)) {
      const uint32_t n = static_cast<uint32_t>(std::stoul(word));
      if ((n >= 1001 && n <= 1399) || (n >= 2001 && n <= 2099)) found[n].insert(name + ": literal");
    }
    i = j;
  }
  static const std::regex parserMessage(R"((?:parserFileError|fileWithColumn)\(\s*\w+\s*,\s*(\d+))");
  for (std::sregex_iterator it(code.begin(), code.end(), parserMessage), end; it != end; ++it)
    found[static_cast<uint32_t>(std::stoul((*it)[1]))].insert(name + ": filing call");
}

Found issuedNumbers() {
  Found found;
  const fs::path parts = PARTS_SOURCE_DIR;
  for (const char* source : kSources) {
    const fs::path path = parts / source;
    std::vector<fs::path> files;
    if (fs::is_directory(path)) {
      for (const fs::directory_entry& e : fs::directory_iterator(path))
        if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h")) files.push_back(e);
    } else {
      files.push_back(path);
    }
    for (const fs::path& file : files)
      if (kNotImport.count(file.filename().string()) == 0)
        scan(fs::relative(file, parts).string(), readAll(file), found);
  }
  return found;
}

TEST(ImportMessages, EveryNumberTheImportFilesHasAText) {
  const Found found = issuedNumbers();
  // The scan must see the sources at all: numbers from each kind of place.
  for (uint32_t known : {102u, 110u, 905u, 1060u, 1289u, 1298u, 2003u, 2060u})
    EXPECT_EQ(found.count(known), 1u) << "the scan did not find message " << known;
  for (const auto& [number, where] : found) {
    if (CmnEsfMessageHasText(number) != 0) continue;
    std::string places;
    for (const std::string& w : where) places += "\n  " + w;
    ADD_FAILURE() << "message " << number << " has no text; filed from:" << places;
  }
}

// The name check answers a message number for its caller to file; each one
// it can answer has a text, and the texts of a name too long or of a form its
// kind refuses put the name and what its kind takes in place.
TEST(ImportMessages, EveryNameCheckAnswerHasAText) {
  NlsSettings settings{};
  std::memcpy(settings.nationalChars, "#@$^~.", 6);
  ASSERT_EQ(CmnInitialize(&settings), 0u);
  const struct {
    const char* name;
    uint8_t kind;
    uint8_t options;
  } cases[] = {
      {"TAXBANDS", 8, 0},                          // a table name longer than 7
      {"TAX0", 8, 0},                              // a table name ending in 0
      {"1MAP", 1, 0},                              // a map name with a digit first
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG", 3, 0},  // longer than any field
      {"QYWNOSUCH", 3, 0x20},                      // the reserved prefix
  };
  std::set<uint16_t> answered;
  for (const auto& c : cases) {
    std::string name = c.name;
    char out[33] = {};
    uint8_t options = c.options, flags = 0, kind = 0;
    uint16_t length = 0, number = 0;
    VALVNAME(nullptr, name.data(), static_cast<uint16_t>(name.size()), c.kind, &options, out, &flags, &length, &kind,
             &number);
    ASSERT_NE(number, 0u) << c.name;
    answered.insert(number);
    EXPECT_EQ(CmnEsfMessageHasText(number), 1u) << c.name << ": message " << number;
  }
  EXPECT_EQ(answered, (std::set<uint16_t>{113, 114, 115}));
  EXPECT_EQ(CmnEsfMessageLine(115, {"NAME", "TAXBANDS", "7 characters"}),
            "NAME TAXBANDS is too long: a name of its kind takes at most 7 characters");
  EXPECT_EQ(CmnEsfMessageLine(114, {"NAME", "TAX0", "letters and digits, at most 7 characters"}),
            "NAME TAX0 is not a valid name: a name of its kind takes letters and digits, at most 7 characters");
  CmnTerminate();
}

TEST(ImportMessages, UnknownNumberGetsTheFallback) {
  const std::string fallback = CmnEsfMessageText(9999);
  EXPECT_EQ(CmnEsfMessageHasText(9999), 0u);
  EXPECT_EQ(CmnEsfMessageHasText(0), 0u);
  EXPECT_NE(fallback.find("no text"), std::string::npos) << fallback;
  EXPECT_EQ(std::string(CmnEsfMessageText(0)), fallback);
  // The fallback names no insert: the inserts are printed beside it anyway.
  EXPECT_EQ(CmnEsfMessageLine(9999, {"A", "B"}), fallback);
  EXPECT_NE(std::string(CmnEsfMessageText(1289)), fallback);
}

TEST(ImportMessages, EveryTextIsOneLineWithKnownMarks) {
  for (uint32_t n = 0; n < 10000; ++n) {
    if (CmnEsfMessageHasText(n) == 0) continue;
    const std::string text = CmnEsfMessageText(n);
    EXPECT_FALSE(text.empty()) << n;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << n;
    for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
      EXPECT_TRUE(at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '3') << n << ": " << text;
  }
}

// A number filed for more than one fault names each of them, so that a
// user meets the fault made in the text: DECIMALS on a CHA item and a sign
// rule on one both give 1228.
TEST(ImportMessages, ANumberOfSeveralFaultsNamesEach) {
  const struct {
    uint32_t number;
    std::vector<std::string> words;
  } cases[] = {
      {1228, {"decimals", "numeric edits", "not numeric", "filler"}},
  };
  for (const auto& c : cases) {
    const std::string text = CmnEsfMessageText(c.number);
    for (const std::string& w : c.words) EXPECT_NE(text.find(w), std::string::npos) << c.number << ": " << text;
  }
}

TEST(ImportMessages, InsertsArePutInPlace) {
  struct Case {
    uint32_t number;
    std::vector<std::string> inserts;
    const char* want;
  } cases[] = {
      {1289, {"BYTES", ":RECDITEM"}, "keyword BYTES is missing from :RECDITEM"},
      {1283, {"1.0", "441"}, "the member's level 441 is newer than this import reads"},  // second insert only
      {1289, {"BYTES"}, "keyword BYTES is missing from ?"},                                  // one insert short
      {1289, {}, "keyword ? is missing from ?"},
      {1289, {"", ":TAG"}, "keyword  is missing from :TAG"},                                 // an empty insert stays empty
      {1298, {"PARTNAME", ""}, "the import stopped; the last part it finished was PARTNAME"},  // no blank at the end
      {1297, {"EXTRA"}, "the exchange file ends in the middle of a part"},                   // inserts without marks
      {1289, {"&2", "X"}, "keyword &2 is missing from X"},                                   // an insert is not read again
  };
  for (const Case& c : cases) EXPECT_EQ(CmnEsfMessageLine(c.number, c.inserts), c.want) << c.number;
}

TEST(ImportMessages, AnInsertIsShownAsTextOrAsADecimalNumber) {
  const struct {
    char type;
    std::string bytes;
    const char* want;
  } cases[] = {
      {'C', std::string("NAME  \0\0", 8), "NAME"},
      {'C', std::string(" A B ", 5), " A B"},
      {'C', "", ""},
      {'X', std::string("\x15\x00", 2), "21"},  // a column: no raw byte, no hexadecimal
      {'X', std::string("\x00\x00", 2), "0"},
      {'X', std::string("\xFF\xFF", 2), "65535"},
      {'X', std::string("\x62\x00\x01\x00", 4), "65634"},
      {'X', std::string("\xFF\xFF\xFF\xFF", 4), "4294967295"},
      {'X', std::string("\x07", 1), "7"},
      {'X', std::string(9, '\x01'), "0x010101010101010101"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CmnEsfInsertText(c.type, reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
              c.want)
        << c.type << " " << c.bytes.size();
  EXPECT_EQ(CmnEsfInsertText('X', nullptr, 2), "");
  // The column of message 2006 reads in its text as a number.
  EXPECT_EQ(CmnEsfMessageLine(2006, {CmnEsfInsertText('X', reinterpret_cast<const unsigned char*>("\x15\x00"), 2)}),
            "statements are skipped from column 21 on to get past a syntax error");
  // The insert of a sign apart from its number is a pair of columns (the
  // sign's end, the number's start), not one number of four bytes; a
  // four-byte number of any other message stays one number.
  const auto* pair = reinterpret_cast<const unsigned char*>("\x0b\x00\x0d\x00");
  EXPECT_EQ(CmnEsfInsertText(2015, 'X', pair, 4), "11 and 13");
  EXPECT_EQ(CmnEsfMessageLine(2015, {CmnEsfInsertText(2015, 'X', pair, 4)}),
            "a sign must stand right before its number (the sign ends and the number begins in columns 11 and 13)");
  EXPECT_EQ(CmnEsfInsertText(2006, 'X', pair, 4), "851979");
  EXPECT_EQ(CmnEsfInsertText(2015, 'C', reinterpret_cast<const unsigned char*>("AB  "), 4), "AB");
}

TEST(ImportMessages, FormatCutsToTheBufferAndAnswersTheWholeLength) {
  const char* inserts[] = {"BYTES", ":RECDITEM"};
  const std::string whole = "keyword BYTES is missing from :RECDITEM";
  EXPECT_EQ(CmnEsfFormatMessage(1289, inserts, 2, nullptr, 0), whole.size());
  char small[12];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(CmnEsfFormatMessage(1289, inserts, 2, small, sizeof small), whole.size());
  EXPECT_STREQ(small, whole.substr(0, sizeof small - 1).c_str());
  char one[1] = {'x'};
  EXPECT_EQ(CmnEsfFormatMessage(1289, inserts, 2, one, 1), whole.size());
  EXPECT_EQ(one[0], '\0');
  const char* withNull[] = {nullptr, ":TAG"};
  char line[64];
  CmnEsfFormatMessage(1289, withNull, 2, line, sizeof line);
  EXPECT_STREQ(line, "keyword ? is missing from :TAG");
}

}  // namespace
