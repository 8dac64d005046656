// The ADL scanner: turns the source and its INCLUDE files into tokens, lists each
// line before the messages raised while scanning it, tracks line and column, and
// handles INCLUDE itself. Lines are read whole (LF or CR LF ends a line; a last
// line without a line end is discarded) into a bounded buffer; each start
// condition's rules are tried in priority order with the longest match winning.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "adl_tree.h"
#include "paths.h"

extern "C" {

// The entries must stay in strcmp order because searchKeyW does a binary search: "FH128" comes
// before "FH32" since '1' sorts before '3', and "IN" comes before "INCLUDE". The token numbers
// need not follow that order. A new entry also changes the array size and the upper bound in
// searchKeyW.
const AdlKeyword ADL_Keywords[97] = {
    {"ALGEBRAIC", 273}, {"AND", 274}, {"ARRAY", 275}, {"ASIS", 276}, {"BEGIN", 277},
    {"BETWEEN", 278}, {"BINARY", 279}, {"BIT", 280}, {"BITPRE", 281}, {"BLNENC", 282},
    {"BOOLEAN", 283}, {"BYTRVS", 284}, {"CALL", 285}, {"CASE", 286}, {"CCSID", 287},
    {"CHAR", 288}, {"CHARPRE", 289}, {"CHARSFX", 290}, {"COMPLEX", 291}, {"CONSTANT", 292},
    {"CONSTRAINED", 293}, {"DECLARE", 294}, {"DEFAULT", 295}, {"DGTLSTBYT", 296},
    {"DMNHIGH", 297}, {"DMNLOW", 298}, {"DMNLST", 299}, {"DMNMAX", 300}, {"DMNSIZE", 301},
    {"END", 302}, {"ENUMERATION", 303}, {"ESCAPE", 304}, {"EXACT", 305}, {"FALSE", 306},
    {"FB32", 313}, {"FB64", 314}, {"FB80", 315}, {"FH128", 312}, {"FH32", 310}, {"FH64", 311},
    {"FI128", 316}, {"FIT", 307}, {"FLOAT", 308}, {"FORM", 309}, {"FRSBYT", 317},
    {"HELP", 318}, {"HIGH", 319}, {"IN", 321}, {"INCLUDE", 320}, {"INPUT", 322},
    {"JUSTIFY", 323}, {"LEFT", 324}, {"LENGTH", 325}, {"LIKE", 326}, {"LOGICAL", 327},
    {"LOW", 328}, {"LSTBIT", 329}, {"LSTBYT", 330}, {"MAXALC", 331}, {"MAXLEN", 332},
    {"NOT", 333}, {"NOTE", 334}, {"OF", 335}, {"OR", 336}, {"OTHERWISE", 337},
    {"OUTPUT", 338}, {"PACKED", 339}, {"PLAN", 340}, {"PREBYTRVS", 341}, {"PRECISION", 342},
    {"PRELEN", 343}, {"PRESIGNED", 344}, {"RADIX", 345}, {"REJECT", 346}, {"RIGHT", 347},
    {"ROUND", 348}, {"SCALE", 349}, {"SEQUENCE", 350}, {"SGNCNV", 351}, {"SGNLOC", 352},
    {"SGNMNS", 353}, {"SGNPLS", 354}, {"SGNUNS", 355}, {"SIGNED", 356}, {"SKIP", 357},
    {"SUBSTR", 358}, {"SUBTYPE", 359}, {"THEN", 360}, {"TITLE", 361}, {"TRUE", 362},
    {"TRUNCATE", 363}, {"UNITLEN", 364}, {"WHEN", 365}, {"ZONED", 366}, {"ZONENC", 367},
    {"ZONFRSBYT", 368}, {"ZONLSTBYT", 369}};

int32_t lLstOpt = 0;
// Token number of the last keyword recognized in the TOKEN condition.
uint32_t IdValue = 0;
// Nesting depth of the file being read, 0 for the source itself. It indexes both AppInc and
// Scanner::in, so the two must move together.
int32_t indexlex = 0;
// Condition to go on with once the next line has been read. The initial 1 is TOKEN.
int32_t listline_caller = 1;
// Condition that a single quote opens from TOKEN. The initial 6 is CHARSTR; after a bit or hex
// string it holds that string's condition until another token is found.
int32_t separator_caller = 6;
// Current position in the source and in each open include file. The entry above indexlex serves as
// a work area where the name of the next include file is collected before that file is opened.
FmtSrcLoc AppInc[33] = {};

int32_t compareId(const char* a, const char* b) { return std::strcmp(a, b); }

// Returns 1 with the token number, or 0 with a token of 0. The first probe is index 48, so
// "INCLUDE" is found at once. The comparison is case-sensitive, so "include" is not a keyword.
int32_t searchKeyW(const char* text, uint32_t* token) {
  int lo = 0, hi = 96;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = compareId(text, ADL_Keywords[mid].text);
    if (c == 0) {
      *token = ADL_Keywords[mid].token;
      return 1;
    }
    if (c < 0) hi = mid - 1; else lo = mid + 1;
  }
  *token = 0;
  return 0;
}

}  // extern "C"

namespace adl {

namespace {

// These values are also kept in the plain integers listline_caller and separator_caller, whose
// initial values are written as numbers, so reordering the conditions would break them.
enum Cond { LISTLINE = 0, TOKEN, QUALIFY, COMMENT, BITSTR, HEXSTR, CHARSTR, INCSTMT, INCNAME };
constexpr size_t kBufferLimit = 16384;
// Limits nesting, not the total number of includes. The arrays indexed by depth have one entry
// more, for the source.
constexpr int kMaxInclude = 32;
// These numbers start at 370, right after the last keyword token, 369, so they cannot collide with
// the table.
constexpr int tIDENT = 0x172, tQUALIFIER = 0x173, tCHARSTRING = 0x174, tBITSTRING = 0x175,
              tHEXSTRING = 0x176, tINTEGER = 0x177, tPOSITID = 0x178, tPOSITQUALIFIER = 0x179;
constexpr int tINCLUDE = 320;

struct Input {
  FILE* file = nullptr;
  std::string line;   // the current line without its line end
  size_t pos = 0;
  bool haveLine = false;
  bool owned = false;  // include files are closed by the scanner
};

// There is a single instance, reached through sc(), so only one scan can be in progress at a time.
struct Scanner {
  Input in[kMaxInclude + 1];
  int cond = LISTLINE;
  bool stopped = false;   // a buffer failure ended the scan
  bool joinLine = false;  // the next line continues an INCLUDE name: not counted or listed
  std::string tokenText;
  void reset() {
    for (Input& i : in) {
      // Closes include files that an unfinished scan left open. The source file is not owned and
      // stays open for whoever opened it.
      if (i.owned && i.file) std::fclose(i.file);
      i = Input{};
    }
    cond = LISTLINE;
    stopped = false;
    joinLine = false;
    tokenText.clear();
  }
};

Scanner& sc() {
  static Scanner s;
  return s;
}

// Takes an int so that the -1 which the scanners' at() gives past the line end is simply not a
// name character. A name may start with a digit.
bool isName(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '%' ||
         c == '&' || c == '?' || c == '_';
}
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Reads the next line of the current file. 1 a line, 0 the end of the file (a
// last line without a line end is discarded), -1 a failure (reported).
int readLine(Input& input) {
  input.line.clear();
  input.pos = 0;
  for (;;) {
    int c = std::fgetc(input.file);
    if (c == EOF) {
      if (std::ferror(input.file)) {
        // EIO stands in when the stream reports an error but errno is 0, so the message still has
        // a text.
        printMess(pCurrSrcLoc, 1811, std::strerror(errno ? errno : EIO), nullptr);
        return -1;
      }
      return 0;
    }
    if (c == '\n') {
      // Only one CR directly before the LF is dropped; a CR elsewhere stays in the line as data.
      if (!input.line.empty() && input.line.back() == '\r') input.line.pop_back();
      return 1;
    }
    // A line may hold 16384 characters, a CR before the line end included; one more is a failure,
    // which makes scanToken stop the scan.
    if (input.line.size() >= kBufferLimit) {
      printMess(pCurrSrcLoc, 1811, "3", nullptr);
      return -1;
    }
    input.line.push_back(static_cast<char>(c));
  }
}

// Moves only the column. The take() helpers change the read position by the same amount, so the
// two must be updated together.
void advance(size_t n) { pCurrSrcLoc->column += static_cast<uint32_t>(n); }

FmtSrcLoc* tokenLoc() { return mkSRCLOC(pCurrSrcLoc); }

std::string charText(char c) { return std::string(1, c); }

// Ends the current include file; false at the source file's end.
bool popInclude() {
  Scanner& s = sc();
  if (indexlex == 0) return false;
  Input& done = s.in[indexlex];
  if (done.file) std::fclose(done.file);
  // The name is fetched before indexlex changes, because the closing message names the finished
  // file but is raised at the position in the file that included it.
  const char* name = AppInc[indexlex].file;
  done = Input{};
  --indexlex;
  pCurrSrcLoc = &AppInc[indexlex];
  printMess(pCurrSrcLoc, 1011, name, nullptr);
  return true;
}

// Tries the name as written before searching the folders. On success the entry holds the path that
// was really opened; on failure the result is null.
FILE* openIncFile(FmtSrcLoc* entry) {
  const char* list = std::getenv("ADLINC");
  if (!entry->file || !*entry->file) {
    printMess(pCurrSrcLoc, 1412, nullptr, nullptr);
    return nullptr;
  }
  FILE* f = std::fopen(entry->file, "r");
  if (f) return f;
  // Search the ADLINC folders; an unset, empty or over-long list means no search.
  std::string found;
  if (list && *list && std::strlen(list) <= 256) {
    std::string all(list);
    size_t start = 0;
    // Folders are split at ';' or ':', empty ones are skipped and the first regular file ends the
    // search. For "a;b" the starts are 0 and 2; the next would be 4, past the size of 3, which
    // ends the loop.
    while (start <= all.size() && found.empty()) {
      size_t end = all.find_first_of(";:", start);
      if (end == std::string::npos) end = all.size();
      std::string dir = all.substr(start, end - start);
      if (!dir.empty()) {
        std::string path = dir + "/" + entry->file;
        struct stat st;
        if (path.size() <= 256 && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found = path;
      }
      start = end + 1;
    }
  }
  if (found.empty()) {
    printMess(nullptr, 1803, "WinSearchPath", "0");
    printMess(pCurrSrcLoc, 1413, entry->file, nullptr);
    return nullptr;
  }
  // The found path replaces the written name, so later messages and the check for recursion in
  // openInclude use the path that was opened.
  entry->file = copyText(found.c_str(), static_cast<uint32_t>(found.size()));
  if (!entry->file) return nullptr;
  f = std::fopen(entry->file, "r");
  if (!f) printMess(pCurrSrcLoc, 1413, entry->file, nullptr);
  return f;
}

// Runs at the semicolon of an INCLUDE statement. Where the file cannot be used, the condition
// returns to TOKEN and scanning goes on behind the semicolon in the same file.
void openInclude(const FmtSrcLoc& includeLoc) {
  Scanner& s = sc();
  if (indexlex >= kMaxInclude) {
    s.cond = TOKEN;
    return;
  }
  FmtSrcLoc* entry = &AppInc[indexlex + 1];
  FILE* f = openIncFile(entry);
  if (!f) {
    s.cond = TOKEN;
    return;
  }
  // Compares against the files still open, the source included, which stops a file from including
  // itself directly or through others. Including one file twice in succession is allowed, since
  // the first is closed by then. The check must come before indexlex is raised, or the new entry
  // would match itself.
  for (int i = 0; i <= indexlex; ++i) {
    if (AppInc[i].file && std::strcmp(AppInc[i].file, entry->file) == 0) {
      std::fclose(f);
      s.cond = TOKEN;
      printMess(pCurrSrcLoc, 1409, entry->file, nullptr);
      return;
    }
  }
  // The new file starts with reading a line and then scans it in TOKEN.
  listline_caller = TOKEN;
  s.cond = LISTLINE;
  printMess(&includeLoc, 1010, entry->file, nullptr);
  ++indexlex;
  s.in[indexlex] = Input{};
  s.in[indexlex].file = f;
  s.in[indexlex].owned = true;
  pCurrSrcLoc = entry;
  pCurrSrcLoc->line = 0;
  pCurrSrcLoc->column = 1;
}

// A name can arrive in several pieces, so each is joined to what the entry already holds: 'a''b'
// comes as "a'" and then "b", giving a'b.
void appendIncName(const char* text, size_t n) {
  // At the deepest level there is no entry above the current one, so the text is dropped rather
  // than written past AppInc.
  if (indexlex >= kMaxInclude) return;
  FmtSrcLoc& e = AppInc[indexlex + 1];
  size_t have = e.file ? std::strlen(e.file) : 0;
  char* joined = static_cast<char*>(FmtAllocMem(static_cast<uint32_t>(have + n + 1)));
  if (!joined) return;
  if (have) std::memcpy(joined, e.file, have);
  std::memcpy(joined + have, text, n);
  joined[have + n] = 0;
  e.file = joined;
}

}  // namespace

// The pointer refers to the scanner's own string and holds only until the next scanToken call,
// which clears that string.
const char* currentTokenText() { return sc().tokenText.c_str(); }

// Must run before the first scanToken, since it sets the source, the conditions and pCurrSrcLoc.
// The name is kept as a pointer and not copied, so it must outlive the scan.
void resetScanner(FILE* source, const char* name) {
  Scanner& s = sc();
  s.reset();
  s.in[0].file = source;
  indexlex = 0;
  listline_caller = TOKEN;
  separator_caller = CHARSTR;
  for (FmtSrcLoc& e : AppInc) e = FmtSrcLoc{nullptr, 0, 0};
  AppInc[0] = FmtSrcLoc{name, 0, 1};
  pCurrSrcLoc = &AppInc[0];
}

// Closes the include files but not the source. Afterwards entry 0 has no file, so scanToken
// returns 0 until resetScanner is called again.
void closeScanner() {
  Scanner& s = sc();
  for (int i = 1; i <= kMaxInclude; ++i)
    if (s.in[i].file) std::fclose(s.in[i].file);
  for (Input& i : s.in) i = Input{};
  indexlex = 0;
}

namespace {

// A quoted name or position at p (a double quote, N+, a double quote): the
// length of the name, 0 when there is none.
size_t quotedName(const std::string& L, size_t p, bool* digits) {
  if (p >= L.size() || L[p] != '"') return 0;
  size_t k = 0;
  *digits = true;
  while (p + 1 + k < L.size() && isName(static_cast<unsigned char>(L[p + 1 + k]))) {
    *digits = *digits && isDigit(static_cast<unsigned char>(L[p + 1 + k]));
    ++k;
  }
  // An empty name or a missing closing quote on the same line counts as no quoted name. The length
  // leaves out both quotes, so callers consume k + 2 characters.
  if (k == 0 || p + 1 + k >= L.size() || L[p + 1 + k] != '"') return 0;
  return k;
}

// TOKEN and QUALIFY conditions. -1: nothing returned, scan on.
int scanNames(Input& in, void** value) {
  Scanner& s = sc();
  const std::string& L = in.line;
  size_t p = in.pos;
  const size_t n = L.size();
  auto at = [&](size_t i) -> int { return i < n ? static_cast<unsigned char>(L[i]) : -1; };
  const bool token = s.cond == TOKEN;
  int c = at(p);
  auto take = [&](size_t k) {
    in.pos = p + k;
    advance(k);
  };
  if (token) {
    if (c == ' ' || c == '\t') {
      size_t k = 0;
      while (at(p + k) == ' ' || at(p + k) == '\t') ++k;
      take(k);
      return -1;
    }
    // Order matters because the first entry that fits wins: two-character operators stand before
    // their one-character beginnings, so "<=" gives 269 and not 267 followed by 265. The flag
    // tells whether the token carries its location as value, and token 0 marks the comment signs,
    // which return nothing.
    static const struct { const char* text; int token; bool loc; } ops[] = {
        {"<-", 271, true}, {"<>", 266, true}, {"<=", 269, true}, {">=", 270, true},
        {"*/", 0, false},  {"/*", 0, false},  {"=", 265, true},  {">", 268, true},
        {"<", 267, true},  {"*", 272, true},  {";", 259, false}, {":", 257, false},
        {",", 258, false}, {"+", 262, false}, {"-", 263, false}, {"(", 260, false},
        {")", 261, false}};
    for (const auto& op : ops) {
      size_t k = std::strlen(op.text);
      if (L.compare(p, k, op.text) != 0) continue;
      if (op.token == 0) {
        if (op.text[0] == '*') printMess(pCurrSrcLoc, 1400, nullptr, nullptr);
        else s.cond = COMMENT;
        take(k);
        return -1;
      }
      separator_caller = CHARSTR;
      s.tokenText = op.text;
      if (op.loc) *value = tokenLoc();
      take(k);
      return op.token;
    }
    if (c == '\'') {
      take(1);
      // After a bit or hex string the quote reopens the same kind, so in B'01' '10' the second
      // part is read as bits too. Blanks, line ends and comments in between do not change this;
      // any other token sets it back to CHARSTR.
      s.cond = separator_caller;
      return -1;
    }
  }
  if (isName(c)) {
    size_t k = 0;
    bool digits = true;
    while (isName(at(p + k))) {
      digits = digits && isDigit(at(p + k));
      ++k;
    }
    std::string name = L.substr(p, k);
    s.tokenText = name;
    uint32_t kw = 0;
    // A name with a dot directly behind it is a qualifier, and the dot is consumed with it. A.B.C
    // therefore gives two qualifiers and then an identifier. A keyword used this way is reported
    // but still returned as a name.
    if (at(p + k) == '.') {
      separator_caller = CHARSTR;
      if (searchKeyW(name.c_str(), &kw)) printMess(pCurrSrcLoc, token ? 1406 : 1407, name.c_str(), nullptr);
      *value = mkADLID(name.data(), static_cast<uint32_t>(k), pCurrSrcLoc);
      take(k + 1);
      s.cond = QUALIFY;
      return tQUALIFIER;
    }
    // B or X counts as a string prefix only if the quote follows directly; with a blank between
    // them it is an ordinary identifier.
    if (token && k == 1 && at(p + 1) == '\'' && (c == 'B' || c == 'b' || c == 'X' || c == 'x')) {
      take(2);
      s.cond = (c == 'B' || c == 'b') ? BITSTR : HEXSTR;
      return -1;
    }
    separator_caller = CHARSTR;
    if (token && digits) {
      size_t z = 0;
      while (z + 1 < k && name[z] == '0') ++z;
      // Leading zeros do not count toward the size, but the last digit is kept, so "000" is read
      // as "0". With exactly ten digits left, comparing as text gives the same order as comparing
      // as numbers.
      size_t significant = k - z;
      if (significant > 10 || (significant == 10 && name.compare(z, 10, "2147483648") > 0))
        printMess(pCurrSrcLoc, 1498, nullptr, nullptr);
      uint64_t v = 0;
      // At most ten digits are added up, so a reported overlong number cannot overflow the 64-bit
      // sum.
      for (size_t i = z; i < k && i < z + 10; ++i) v = v * 10 + static_cast<uint64_t>(name[i] - '0');
      Node* lit = mkADLLITINT(static_cast<int32_t>(static_cast<uint32_t>(v)), pCurrSrcLoc);
      lit->maxlen = v == 2147483648u ? 1 : 0;  // only a minus sign makes it valid
      *value = lit;
      take(k);
      return tINTEGER;
    }
    if (token) {
      if (searchKeyW(name.c_str(), &kw)) {
        IdValue = kw;
        if (static_cast<int>(kw) == tINCLUDE) {
          take(k);
          s.cond = INCSTMT;
          // INCLUDE is handled here and never returned as a token. The name entry must be cleared
          // first, because appendIncName adds to whatever it finds there.
          if (indexlex < kMaxInclude)
            AppInc[indexlex + 1].file = nullptr;
          else
            printMess(pCurrSrcLoc, 1408, nullptr, nullptr);
          return -1;
        }
        *value = tokenLoc();
        take(k);
        return static_cast<int>(kw);
      }
      *value = mkADLID(name.data(), static_cast<uint32_t>(k), pCurrSrcLoc);
      take(k);
      return tIDENT;
    }
    if (searchKeyW(name.c_str(), &kw)) printMess(pCurrSrcLoc, 1407, name.c_str(), nullptr);
    *value = mkADLID(name.data(), static_cast<uint32_t>(k), pCurrSrcLoc);
    take(k);
    // A name without a dot behind it ends the qualified name, so keywords and operators are
    // recognized again.
    s.cond = TOKEN;
    return tIDENT;
  }
  bool digits = false;
  // Quoted names are not looked up in the keyword table, so "LENGTH" in double quotes is an
  // identifier.
  if (size_t k = quotedName(L, p, &digits)) {
    std::string name = L.substr(p + 1, k);
    s.tokenText = name;
    separator_caller = CHARSTR;
    if (at(p + k + 2) == '.') {
      *value = digits ? mkPositId(name.data(), static_cast<uint32_t>(k), pCurrSrcLoc)
                      : mkADLID(name.data(), static_cast<uint32_t>(k), pCurrSrcLoc);
      take(k + 3);
      s.cond = QUALIFY;
      return digits ? tPOSITQUALIFIER : tQUALIFIER;
    }
    // Quoted digits are a position only as part of a qualified name: A."2" ends with a position,
    // while "2" on its own is an identifier.
    if (!token && digits) {
      *value = mkPositId(name.data(), static_cast<uint32_t>(k), pCurrSrcLoc);
      take(k + 2);
      s.cond = TOKEN;
      return tPOSITID;
    }
    *value = mkADLID(name.data(), static_cast<uint32_t>(k), pCurrSrcLoc);
    take(k + 2);
    s.cond = TOKEN;
    return tIDENT;
  }
  printMess(pCurrSrcLoc, 1411, charText(static_cast<char>(c)).c_str(), nullptr);
  // Consuming the bad character guarantees progress; otherwise the same character would be
  // reported forever.
  take(1);
  return -1;
}

// The string and comment conditions and INCLUDE. -1: nothing returned.
int scanText(Input& in, void** value) {
  Scanner& s = sc();
  const std::string& L = in.line;
  size_t p = in.pos;
  const size_t n = L.size();
  auto at = [&](size_t i) -> int { return i < n ? static_cast<unsigned char>(L[i]) : -1; };
  auto take = [&](size_t k) {
    in.pos = p + k;
    advance(k);
  };
  int c = at(p);
  switch (s.cond) {
    case COMMENT: {
      if (c == '*') {
        size_t k = 0;
        while (at(p + k) == '*') ++k;
        if (at(p + k) == '/') {
          take(k + 1);
          s.cond = TOKEN;
        } else {
          take(k);
        }
        return -1;
      }
      if (c == '/') {
        // Comments do not nest: an inner opening is reported and skipped, and the first closing
        // sign ends the comment.
        if (at(p + 1) == '*') {
          printMess(pCurrSrcLoc, 1482, nullptr, nullptr);
          take(2);
          return -1;
        }
        size_t k = 0;
        while (at(p + k) == '/') ++k;
        take(k);
        return -1;
      }
      size_t k = 0;
      while (p + k < n && at(p + k) != '*' && at(p + k) != '/') ++k;
      take(k);
      return -1;
    }
    case BITSTR:
    case HEXSTR: {
      bool bit = s.cond == BITSTR;
      // Hex digits above 9 must be upper case, so X'1f' reports the f.
      auto digit = [&](int ch) { return bit ? (ch == '0' || ch == '1') : (isDigit(ch) || (ch >= 'A' && ch <= 'F')); };
      if (digit(c)) {
        size_t k = 0;
        while (digit(at(p + k))) ++k;
        s.tokenText = L.substr(p, k);
        *value = mkSTRING(L.data() + p, static_cast<uint32_t>(k), pCurrSrcLoc);
        take(k);
        return bit ? tBITSTRING : tHEXSTRING;
      }
      if (c == '\'') {
        // Remembers the kind of string, so that a following quoted part is read as its
        // continuation.
        separator_caller = s.cond;
        s.cond = TOKEN;
        take(1);
        return -1;
      }
      printMess(pCurrSrcLoc, bit ? 1402 : 1404, charText(static_cast<char>(c)).c_str(), nullptr);
      take(1);
      return -1;
    }
    case CHARSTR: {
      size_t k = 0;
      while (p + k < n && at(p + k) != '\'') ++k;
      // Two quotes stand for one. The piece up to and including the first quote is returned as its
      // own token, so 'it''s' gives "it'" and then "s", and the caller has to join the pieces.
      if (at(p + k) == '\'' && at(p + k + 1) == '\'') {
        s.tokenText = L.substr(p, k + 1);
        *value = mkSTRING(L.data() + p, static_cast<uint32_t>(k + 1), pCurrSrcLoc);
        take(k + 2);
        return tCHARSTRING;
      }
      if (k > 0) {
        s.tokenText = L.substr(p, k);
        *value = mkSTRING(L.data() + p, static_cast<uint32_t>(k), pCurrSrcLoc);
        take(k);
        return tCHARSTRING;
      }
      separator_caller = CHARSTR;
      s.cond = TOKEN;
      take(1);
      return -1;
    }
    case INCSTMT: {
      if (c == ' ' || c == '\t') {
        size_t k = 0;
        while (at(p + k) == ' ' || at(p + k) == '\t') ++k;
        take(k);
        return -1;
      }
      if (c == '\'') {
        s.cond = INCNAME;
        take(1);
        return -1;
      }
      if (c == ';') {
        // The position is copied before the semicolon is consumed, so the message for the opened
        // file points at the semicolon.
        FmtSrcLoc here = *pCurrSrcLoc;
        take(1);
        openInclude(here);
        return -1;
      }
      printMess(pCurrSrcLoc, 1410, charText(static_cast<char>(c)).c_str(), nullptr);
      take(1);
      return -1;
    }
    case INCNAME: {
      size_t k = 0;
      while (p + k < n && at(p + k) != '\'') ++k;
      if (at(p + k) == '\'' && at(p + k + 1) == '\'') {
        appendIncName(L.data() + p, k + 1);
        take(k + 2);
        return -1;
      }
      if (k > 0) {
        appendIncName(L.data() + p, k);
        take(k);
        return -1;
      }
      // Only the semicolon ends the statement. A second quoted part before it is added to the
      // name, so INCLUDE 'a' 'b'; opens ab.
      s.cond = INCSTMT;
      take(1);
      return -1;
    }
    default:
      take(1);
      return -1;
  }
}

}  // namespace

// Returns the next token number, or 0 at the end of the source, after a read failure or when
// fTerminate is set. The rule functions return -1 for text that yields no token, and the loop then
// goes on.
int scanToken(void** value) {
  Scanner& s = sc();
  *value = nullptr;
  for (;;) {
    // A read failure is lasting: stopped stays set until the scanner is reset, so later calls also
    // return 0.
    if (fTerminate || s.stopped || !s.in[indexlex].file) return 0;
    Input& in = s.in[indexlex];
    if (s.cond == LISTLINE || !in.haveLine) {
      int r = readLine(in);
      if (r < 0) {
        s.stopped = true;
        return 0;
      }
      if (r == 0) {
        in.haveLine = false;
        if (!popInclude()) return 0;
        continue;
      }
      in.haveLine = true;
      if (s.joinLine) {
        s.joinLine = false;
      } else {
        ++pCurrSrcLoc->line;
        pCurrSrcLoc->column = 1;
        // The line is listed before any of it is scanned, so its messages follow it in the
        // listing. A failed write clears fpListFile, which ends the listing but not the scan.
        if (lLstOpt && fpListFile &&
            std::fprintf(fpListFile, "<%4.4d> %s\n", static_cast<int>(pCurrSrcLoc->line), in.line.c_str()) <= 0)
          fpListFile = nullptr;
        // Returns to the condition saved at the previous line end, so a comment can run over
        // several lines.
        s.cond = listline_caller;
      }
    }
    s.tokenText.clear();
    // An empty line arrives here at once. An unfinished string or qualified name is reported at
    // each line end, yet its condition is kept and goes on in the next line.
    if (in.pos >= in.line.size()) {
      switch (s.cond) {
        case QUALIFY: printMess(pCurrSrcLoc, 1406, nullptr, nullptr); break;
        case BITSTR: printMess(pCurrSrcLoc, 1401, nullptr, nullptr); break;
        case HEXSTR: printMess(pCurrSrcLoc, 1403, nullptr, nullptr); break;
        case CHARSTR: printMess(pCurrSrcLoc, 1405, nullptr, nullptr); break;
        default: break;
      }
      if (s.cond == INCNAME) {
        // A line end inside the quoted name is dropped; the name goes on.
        in.haveLine = false;
        s.joinLine = true;
      } else {
        listline_caller = s.cond;
        s.cond = LISTLINE;
      }
      continue;
    }
    int t = (s.cond == TOKEN || s.cond == QUALIFY) ? scanNames(in, value) : scanText(in, value);
    // fTerminate is tested again because it may have been set while this token was scanned; the
    // caller then gets the end instead of the token.
    if (t >= 0) return fTerminate ? 0 : t;
  }
}

}  // namespace adl
