// Linkage tables: the scanner of ":calllink" entries, the session caches and
// CMReadFromLinkTbl.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "runtime.h"

// Finds the linkage entry of an application and copies it into the caller's link description.
// CMReadFromLinkTbl looks in the session's caches first, then reads the named table from the
// search path, and last the table WNQLINKTBL names. A read runs through readTableFile to a
// Scanner, which turns ":calllink" entries into a chain of CmLinkEntry objects. The session owns
// the chains until a later read replaces them or freeLinkCaches runs. An entry's initial values
// stand for the keywords its table leaves out.
struct CmLinkEntry {
  char applName[9] = {};
  char library[20] = {};
  uint32_t linkType = 3;
  char externalName[40] = {};
  uint32_t parmForm = 1;
  uint32_t remoteComType = 0;
  uint32_t remoteAppType = 0;
  char conTable[9] = {};
  char location[20] = {};
  char serverId[20] = {};
  uint32_t luwControl = 0;
  char providerURL[80] = {};
  CmLinkEntry* next = nullptr;
};

// One named table in the session's cache; the node owns its entries, and both are freed together.
struct CmLinkTableNode {
  char name[81] = {};
  CmLinkEntry* entries = nullptr;
  CmLinkTableNode* next = nullptr;
};

namespace wnq {

namespace {

// Longest keyword or value the scanner accepts, whatever the width of the field it is meant for.
constexpr size_t kMaxWord = 299;

void freeEntries(CmLinkEntry* e) {
  while (e != nullptr) {
    CmLinkEntry* next = e->next;
    delete e;
    e = next;
  }
}

// A keyword's word and the number stored for it. Several words may share a number, as REMOTE and
// WNQCALL both give 3.
struct Coded {
  const char* text;
  uint32_t value;
};
const Coded kLinkTypes[] = {{"STATIC", 0}, {"DYNAMIC", 1}, {"TOVALINK", 2},
                            {"REMOTE", 3}, {"WNQCALL", 3}, {"SESSIONEJB", 4}};
const Coded kParmForms[] = {{"OSLINK", 0}, {"COMMPTR", 0}, {"COMMDATA", 1}, {"TOVAOSLINK", 3}};
const Coded kComTypes[] = {{"WP", 1},         {"RV700", 9},    {"LU2", 20},     {"APPC", 4},
                           {"NPIPE", 21},     {"TCPIP", 19},   {"TOVACLIENT", 8}, {"RQ5", 10},
                           {"APPCZOR", 11},   {"TOVA", 8},     {"DCE", 13},     {"DCESECURE", 14},
                           {"DCEZOR", 16},    {"DCETOVA", 17}, {"DCEJW", 18},   {"KORRIDE", 15},
                           {"IPC", 22},       {"DIRECT", 23},  {"RUDN", 24}};
const Coded kAppTypes[] = {{"WP", 0}, {"NONWP", 1}, {"KMX", 2}};
const Coded kLuw[] = {{"CLIENT", 0}, {"SERVER", 1}};

// Stores the number of the matching word. A word not in the list leaves the field at its default
// and is not reported.
template <size_t N>
void setCoded(const Coded (&list)[N], const std::string& value, uint32_t* field) {
  for (const Coded& c : list)
    if (equalsNoCase(value, c.text)) {
      *field = c.value;
      return;
    }
}

enum class Applied { kOk, kTooLong };

// Applies one attribute; a text longer than its field is refused.
Applied apply(CmLinkEntry& e, const std::string& keyword, const std::string& value) {
  auto text = [&](char* field, size_t width) {
    // One byte is kept for the terminating null: applName has 9 bytes, so 8 characters fit and 9
    // are refused.
    if (value.size() > width - 1) return Applied::kTooLong;
    setField(field, width, value);
    return Applied::kOk;
  };
  if (equalsNoCase(keyword, "applname")) return text(e.applName, sizeof e.applName);
  if (equalsNoCase(keyword, "library")) return text(e.library, sizeof e.library);
  if (equalsNoCase(keyword, "externalname")) return text(e.externalName, sizeof e.externalName);
  if (equalsNoCase(keyword, "contable")) return text(e.conTable, sizeof e.conTable);
  if (equalsNoCase(keyword, "location")) return text(e.location, sizeof e.location);
  if (equalsNoCase(keyword, "serverid")) return text(e.serverId, sizeof e.serverId);
  if (equalsNoCase(keyword, "providerURL")) return text(e.providerURL, sizeof e.providerURL);
  // A keyword that matches none of these names is ignored and still counts as applied.
  if (equalsNoCase(keyword, "linktype")) setCoded(kLinkTypes, value, &e.linkType);
  else if (equalsNoCase(keyword, "parmform")) setCoded(kParmForms, value, &e.parmForm);
  else if (equalsNoCase(keyword, "remotecomtype")) setCoded(kComTypes, value, &e.remoteComType);
  else if (equalsNoCase(keyword, "remoteapptype")) setCoded(kAppTypes, value, &e.remoteAppType);
  else if (equalsNoCase(keyword, "luwcontrol")) setCoded(kLuw, value, &e.luwControl);
  return Applied::kOk;
}

// One read of one table file: the scanner's state lives here only.
class Scanner {
 public:
  explicit Scanner(std::string text) : t_(std::move(text)) {}

  // Reads every entry; entries with an application name are appended to `out`.
  // Returns 0, kLinkSyntax, kLinkValueTooLong or kNoMemory; `badKeyword` names
  // the keyword of a value that was too long.
  uint32_t read(CmLinkEntry** out, std::string* badKeyword);

 private:
  bool atEnd() const { return p_ >= t_.size(); }
  char cur() const { return t_[p_]; }
  bool comment() const { return p_ + 1 < t_.size() && t_[p_] == '/' && t_[p_ + 1] == '*'; }
  void skipComment() {
    size_t end = t_.find("*/", p_ + 2);
    p_ = end == std::string::npos ? t_.size() : end + 2;
  }
  static bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  // Comments count as white space here, so they may stand between any two parts of an entry.
  void skipWhite() {
    while (!atEnd()) {
      if (comment()) skipComment();
      else if (white(cur())) ++p_;
      else break;
    }
  }
  uint32_t entry(CmLinkEntry* e, std::string* badKeyword);

  std::string t_;
  size_t p_ = 0;
};

uint32_t Scanner::read(CmLinkEntry** out, std::string* badKeyword) {
  // Moves to the end of the chain the caller passed in, so new entries keep table order behind
  // those already there. The caller must therefore initialise the pointer, to null for an empty
  // chain.
  CmLinkEntry** tail = out;
  while (*tail != nullptr) tail = &(*tail)->next;
  for (;;) {
    skipWhite();
    if (atEnd()) return 0;
    // The first character is taken unseen, so a token that starts with ":" is not empty and the
    // loop moves on. A later ":" ends the token: "x:calllink" gives "x" and then ":calllink".
    size_t start = p_;
    // A token runs to white space; a comment start also ends it.
    ++p_;
    while (!atEnd() && !white(cur()) && !comment() && cur() != ':') ++p_;
    std::string token = t_.substr(start, p_ - start);
    if (!equalsNoCase(token, ":calllink")) continue;
    auto* e = new (std::nothrow) CmLinkEntry();
    if (e == nullptr) return kNoMemory;
    uint32_t rc = entry(e, badKeyword);
    // An entry without an application name is dropped without an error. On an error the entry in
    // progress is dropped too, but those before it stay in the caller's chain.
    if (rc == 0 && e->applName[0] != '\0') {
      *tail = e;
      tail = &e->next;
    } else {
      delete e;
    }
    if (rc != 0) return rc;
  }
}

uint32_t Scanner::entry(CmLinkEntry* e, std::string* badKeyword) {
  for (;;) {
    skipWhite();
    if (atEnd()) return 0;
    if (cur() == '.') {
      ++p_;
      return 0;
    }
    // The colon is left unread, because it begins the next tag and read() must see it.
    if (cur() == ':') return 0;
    // Keyword: up to "="; blanks and tabs belong to it.
    std::string keyword;
    bool closed = false;
    while (!atEnd()) {
      if (comment()) {
        skipComment();
        continue;
      }
      char c = cur();
      if (c == '=') break;
      // A word followed by "." or ":" instead of "=" ends the entry without an error, and the word
      // is discarded.
      if (c == '.' || c == ':') {
        closed = true;
        break;
      }
      // A line break may stand between a keyword and its "=", with white space or comments around
      // it. Anything else after the break is a syntax error, which catches a keyword with no
      // value.
      if (c == '\n' || c == '\r') {
        size_t save = p_;
        skipWhite();
        if (!atEnd() && cur() == '=') break;
        p_ = save;
        return kLinkSyntax;
      }
      keyword += c;
      ++p_;
    }
    if (keyword.size() > kMaxWord) {
      *badKeyword = keyword.substr(0, 40);
      return kLinkValueTooLong;
    }
    if (closed) {
      // The period belongs to this entry and is consumed; a colon stays for read().
      if (cur() == '.') ++p_;
      return 0;
    }
    if (atEnd()) return 0;
    ++p_;  // "="
    skipWhite();
    std::string value;
    bool ended = false;
    while (!atEnd() && !ended) {
      if (comment()) {
        skipComment();
        continue;
      }
      char c = cur();
      // A quoted part is taken as it stands, so it may hold blanks, periods, colons and comment
      // marks. It is joined to what surrounds it: a"b.c"d gives ab.cd. A quote that is not closed
      // is a syntax error.
      if (c == '"') {
        size_t close = t_.find('"', p_ + 1);
        if (close == std::string::npos) return kLinkSyntax;
        value.append(t_, p_ + 1, close - p_ - 1);
        p_ = close + 1;
        continue;
      }
      if (white(c) || c == '.' || c == ':') break;
      value += c;
      ++p_;
      // Stops a long unquoted value at 300 characters; the test behind the loop then refuses it,
      // as it does a long quoted one.
      if (value.size() > kMaxWord) break;
    }
    if (value.size() > kMaxWord) {
      *badKeyword = keyword;
      return kLinkValueTooLong;
    }
    // An empty value, such as library="", leaves the field at its default.
    if (!keyword.empty() && !value.empty() && apply(*e, keyword, value) == Applied::kTooLong) {
      *badKeyword = keyword;
      return kLinkValueTooLong;
    }
    if (atEnd()) return 0;
    if (cur() == '.') {
      ++p_;
      return 0;
    }
    if (cur() == ':') return 0;
  }
}

// Reads a table file into a chain; returns 0 or 8 with the completion block set.
int32_t readTableFile(const std::string& fileName, CmLinkEntry** entries, Cmcomp* comp) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return fail(comp, kLinkTableOpen, {fileName});
  std::ostringstream text;
  text << in.rdbuf();
  std::string keyword;
  // The chain may hold entries even when the scan fails, so the caller must take it over whatever
  // this function returns.
  uint32_t rc = scanLinkTable(text.str(), entries, &keyword);
  if (rc == kLinkSyntax) return fail(comp, kLinkSyntax, {fileName});
  if (rc == kLinkValueTooLong) return fail(comp, kLinkValueTooLong, {fileName, keyword});
  if (rc != 0) return fail(comp, rc);
  return 0;
}

// A "*" in the entry's name makes it a prefix. The last character is cut off, so the star belongs
// at the end: "PAY*" matches "PAYROLL" and "PAY", and "*" alone matches every application.
bool matches(const CmLinkEntry& e, const std::string& application) {
  std::string pattern = e.applName;
  if (pattern.find('*') != std::string::npos) {
    std::string prefix = pattern.substr(0, pattern.size() - 1);
    if (application.size() < prefix.size()) return false;
    return equalsNoCase(prefix, application.substr(0, prefix.size()));
  }
  return equalsNoCase(pattern, application);
}

// The first match wins, so order in the table counts: "PAY*" placed ahead of "PAYROLL" hides it.
const CmLinkEntry* search(const CmLinkEntry* e, const std::string& application) {
  for (; e != nullptr; e = e->next)
    if (matches(*e, application)) return e;
  return nullptr;
}

CmLinkTableNode* findNode(CmSession* s, const std::string& name) {
  if (name.empty()) return nullptr;
  for (CmLinkTableNode* n = s->namedCache; n != nullptr; n = n->next)
    if (name == n->name) return n;
  return nullptr;
}

// Copies an entry into the link description. Library and external name fall back to the
// application's name, while an empty server id or provider URL leaves what the caller had there.
void fill(CmLinkDesc* link, const CmLinkEntry& e, const std::string& application) {
  std::memcpy(link->eyeCatcher, "COD", 4);
  link->Protocol = e.remoteComType;
  link->AppType = e.remoteAppType;
  link->LuwType = e.luwControl;
  link->Parmform = e.parmForm;
  if (e.serverId[0] != '\0') setField(link->ServerId, sizeof link->ServerId, e.serverId);
  setField(link->Library, sizeof link->Library, e.library[0] != '\0' ? e.library : application);
  setField(link->ExtName, sizeof link->ExtName,
           e.externalName[0] != '\0' ? e.externalName : application);
  if (e.providerURL[0] != '\0')
    setField(link->providerURL, sizeof link->providerURL, e.providerURL);
  // No conversion table in the entry clears the field; the special name QYWCONVT keeps the
  // caller's own value.
  if (e.conTable[0] == '\0') std::memset(link->ConversionTable, 0, sizeof link->ConversionTable);
  else if (!equalsNoCase(e.conTable, "QYWCONVT"))
    setField(link->ConversionTable, sizeof link->ConversionTable, e.conTable);
  if (e.location[0] == '\0') {
    std::memset(link->Location, 0, sizeof link->Location);
  } else if (equalsNoCase(e.location, "QYWLOC")) {
    if (std::memcmp(link->Location, "        ", 8) == 0)
      std::memset(link->Location, 0, sizeof link->Location);
  } else {
    setField(link->Location, sizeof link->Location, e.location);
  }
}

}  // namespace

uint32_t scanLinkTable(const std::string& text, CmLinkEntry** entries, std::string* badKeyword) {
  Scanner scanner(text);
  return scanner.read(entries, badKeyword);
}

void freeLinkEntries(CmLinkEntry* entries) { freeEntries(entries); }

// Frees both caches but not the session. The pointers are reset, so a second call finds nothing to
// free.
void freeLinkCaches(CmSession* session) {
  freeEntries(session->defaultCache);
  session->defaultCache = nullptr;
  CmLinkTableNode* n = session->namedCache;
  while (n != nullptr) {
    CmLinkTableNode* next = n->next;
    freeEntries(n->entries);
    delete n;
    n = next;
  }
  session->namedCache = nullptr;
}

}  // namespace wnq

using namespace wnq;

extern "C" int32_t CMReadFromLinkTbl(CmSession* session, const char* application,
                                     CmLinkDesc* link, Cmcomp* comp) {
  if (comp == nullptr) return 8;
  if (session == nullptr) return fail(comp, kNoSession);
  if (link == nullptr || application == nullptr) return fail(comp, kBadArgument, {"CMReadFromLinkTbl"});
  std::string appl = application;
  std::string tableName = fieldText(link->LinkageTableName, sizeof link->LinkageTableName);

  // The named table's cache goes before the default one. A hit in either ends the lookup, so no
  // file is read, and later changes to a table file are not seen for that application.
  const CmLinkEntry* found = nullptr;
  if (CmLinkTableNode* node = findNode(session, tableName)) found = search(node->entries, appl);
  if (found == nullptr) found = search(session->defaultCache, appl);
  if (found != nullptr) {
    tracef(5, "Using linkage table '%s' from memory\n", tableName.c_str());
  } else {
    if (!tableName.empty()) {
      std::string path = findOnSearchPath(tableName);
      if (path.empty()) {
        tracef(5, "Generation linkage table '%s' not found.  Using WNQLINKTBL linkage table.\n",
               tableName.c_str());
      } else {
        // A table read again replaces its earlier node.
        CmLinkTableNode** at = &session->namedCache;
        while (*at != nullptr && tableName != (*at)->name) at = &(*at)->next;
        // The old node is unlinked before it is freed, so the list does not keep a pointer to it.
        if (*at != nullptr) {
          CmLinkTableNode* old = *at;
          *at = old->next;
          freeEntries(old->entries);
          delete old;
        }
        auto* node = new (std::nothrow) CmLinkTableNode();
        if (node == nullptr) return fail(comp, kNoMemory);
        setField(node->name, sizeof node->name, tableName);
        // The node joins the cache before the file is read, so the session owns whatever the read
        // puts into it.
        node->next = session->namedCache;
        session->namedCache = node;
        // A failed read does not end the call: the search goes on with the default table, as it
        // does when the named table lacks the application.
        if (readTableFile(path, &node->entries, comp) == 0) {
          found = search(node->entries, appl);
          if (found != nullptr)
            tracef(5, "Generation linkage table '%s' maps to linkage table %s.\n",
                   tableName.c_str(), path.c_str());
        }
      }
    }
    if (found == nullptr) {
      const char* defaultTable = std::getenv("WNQLINKTBL");
      if (defaultTable == nullptr) return fail(comp, kNoDefaultLinkTable);
      CmLinkEntry* entries = nullptr;
      int32_t rc = readTableFile(defaultTable, &entries, comp);
      // The new chain replaces the cached one before the result is tested, so entries read ahead
      // of an error have an owner too.
      freeEntries(session->defaultCache);
      session->defaultCache = entries;
      if (rc != 0) return rc;
      found = search(session->defaultCache, appl);
      if (found == nullptr) return fail(comp, kNoLinkEntry, {appl, tableName});
      tracef(5, "Generation linkage table '%s' maps to linkage table %s.\n", tableName.c_str(),
             defaultTable);
    }
  }
  fill(link, *found, appl);
  // Clears the error a failed read of the named table may have left, since the default table has
  // supplied the entry.
  setOk(comp);
  return 0;
}
