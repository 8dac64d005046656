// Stand-in of the search engine's API library. It decodes every request with
// its own item reader, logs each item to the file named by QJBAPI_LOG, and
// searches a small text index: the file QJBAPI.IDX in the QJBINSTSRV folder,
// one document a line, "INDEX|document text|words". Result lists come in
// parts of QJBAPI_PART hits (default 2). QJBAPI_RC scripts return codes:
// "KRVRANK=84;KRVSEARCH=73" makes those calls answer that code.
#include "qjbapi.h"

#include "bytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSyntaxError = 18;
constexpr int kBadHandle = 25;
constexpr int kEmptyList = 3;
constexpr unsigned kHeader = 5;

struct Item {
  unsigned code = 0;
  unsigned kind = 0;
  std::string data;
};

struct Hit {
  std::string index, document;
  float rank = 1.0f;
};

struct Engine {
  KrvHandle next = 100;
  std::map<KrvHandle, std::vector<std::string>> targets;  // index or group: its indexes
  std::map<KrvHandle, std::vector<Hit>> results;
  std::map<KrvHandle, std::pair<std::vector<Hit>, size_t>> lists;
  std::set<KrvHandle> sessions;
  std::vector<unsigned char> part;
};

Engine gEngine;

// The item reader: every length is checked against the request before use.
bool readItems(uint32_t length, const unsigned char* request, std::vector<Item>& items) {
  if (length && !request) return false;
  for (uint32_t at = 0; at < length;) {
    if (!bytes::fits(at, kHeader, length)) return false;
    unsigned itemLength = bytes::rd16be(request + at);
    if (itemLength < kHeader || !bytes::fits(at, itemLength, length)) return false;
    Item item;
    item.code = bytes::rd16be(request + at + 2);
    item.kind = request[at + 4];
    item.data.assign(reinterpret_cast<const char*>(request + at + kHeader), itemLength - kHeader);
    items.push_back(item);
    at += itemLength;
  }
  return true;
}

std::string shown(const std::string& data) {
  bool printable = true;
  for (unsigned char c : data) printable = printable && c >= 32 && c < 127;
  if (printable) return data;
  std::string hex = "x'";
  char two[3];
  for (unsigned char c : data) {
    std::snprintf(two, sizeof two, "%02X", c);
    hex += two;
  }
  return hex + "'";
}

void logLine(const std::string& line) {
  const char* path = std::getenv("QJBAPI_LOG");
  if (!path || !*path) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

void logCall(const char* call, const std::vector<Item>& items) {
  logLine(call);
  for (const Item& item : items) {
    const char* kind = item.kind == KRV_GROUP_OPEN ? "open" : item.kind == KRV_GROUP_CLOSE ? "close" : "value";
    std::string line = "  " + std::to_string(item.code) + " " + kind;
    if (item.kind == KRV_VALUE && !item.data.empty()) line += " " + shown(item.data);
    logLine(line);
  }
}

// A scripted return code for a call, or 0.
int scripted(const char* call) {
  const char* script = std::getenv("QJBAPI_RC");
  if (!script) return 0;
  std::string s = script, key = std::string(call) + "=";
  for (size_t at = 0; at < s.size();) {
    size_t end = s.find(';', at);
    if (end == std::string::npos) end = s.size();
    if (s.compare(at, key.size(), key) == 0) return std::atoi(s.c_str() + at + key.size());
    at = end + 1;
  }
  return 0;
}

int fail(KrvDiagnostics* d, int code) {
  if (d) {
    d->returnCode = code;
    d->reason = 0;
    std::snprintf(d->text, sizeof d->text, "stand-in return code %d", code);
  }
  return code;
}

// Logs the call and its request; the answer when the request is damaged or a
// code is scripted, else -1 (go on).
int enter(const char* call, uint32_t length, const unsigned char* request, std::vector<Item>& items,
          KrvDiagnostics* d) {
  if (!readItems(length, request, items)) {
    logLine(std::string(call) + " (damaged request)");
    return fail(d, kSyntaxError);
  }
  logCall(call, items);
  if (int rc = scripted(call)) return fail(d, rc);
  return -1;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    for (char& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
    out.push_back(w);
  }
  return out;
}

bool wordMatches(const std::string& pattern, const std::string& word) {
  // '*' any run, '?' one character
  size_t p = 0, w = 0, star = std::string::npos, mark = 0;
  while (w < word.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == word[w])) {
      ++p;
      ++w;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = w;
    } else if (star != std::string::npos) {
      p = star + 1;
      w = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool holds(const std::vector<std::string>& docWords, const std::string& term) {
  for (const std::string& t : words(term)) {
    bool found = false;
    for (const std::string& w : docWords) found = found || wordMatches(t, w);
    if (!found) return false;
  }
  return true;
}

std::string stripTopicMarks(std::string text) {
  std::string marks("\xFF\xFF");
  if (text.size() >= 4 && text.compare(0, 2, marks) == 0 && text.compare(text.size() - 2, 2, marks) == 0)
    return text.substr(2, text.size() - 4);
  return text;
}

void putItem(std::vector<unsigned char>& out, unsigned code, const void* data, size_t size) {
  unsigned char header[kHeader];
  bytes::wr16be(header, uint16_t(size + kHeader));
  bytes::wr16be(header + 2, uint16_t(code));
  header[4] = KRV_VALUE;
  out.insert(out.end(), header, header + kHeader);
  const unsigned char* p = static_cast<const unsigned char*>(data);
  out.insert(out.end(), p, p + size);
}

}  // namespace

extern "C" {

int KRVSTARTSESSION(uint32_t length, const unsigned char* request, KrvHandle* session, KrvDiagnostics* d) {
  std::vector<Item> items;
  if (int rc = enter("KRVSTARTSESSION", length, request, items, d); rc >= 0) return rc;
  gEngine = Engine();
  *session = gEngine.next++;
  gEngine.sessions.insert(*session);
  return 0;
}

}  // extern "C"

namespace {
// An index or a group: the indexes its request names.
int openTarget(const char* call, KrvHandle session, uint32_t length, const unsigned char* request,
               KrvHandle* index, KrvDiagnostics* d) {
  std::vector<Item> items;
  if (int rc = enter(call, length, request, items, d); rc >= 0) return rc;
  if (!gEngine.sessions.count(session)) return fail(d, kBadHandle);
  std::vector<std::string> names;
  for (const Item& i : items)
    if (i.code == 60) names.push_back(i.data);
  *index = gEngine.next++;
  gEngine.targets[*index] = names;
  return 0;
}
}  // namespace

extern "C" {

int KRVOPENINDEX(KrvHandle session, uint32_t length, const unsigned char* request, KrvHandle* index,
                 KrvDiagnostics* d) {
  return openTarget("KRVOPENINDEX", session, length, request, index, d);
}

int KRVCREATEINDEXGROUP(KrvHandle session, uint32_t length, const unsigned char* request, KrvHandle* group,
                        KrvDiagnostics* d) {
  return openTarget("KRVCREATEINDEXGROUP", session, length, request, group, d);
}

int KRVADDQUERYSCOPE(KrvHandle session, KrvHandle group, uint32_t length, const unsigned char* request,
                     KrvDiagnostics* d) {
  std::vector<Item> items;
  if (int rc = enter("KRVADDQUERYSCOPE", length, request, items, d); rc >= 0) return rc;
  if (!gEngine.sessions.count(session) || !gEngine.targets.count(group)) return fail(d, kBadHandle);
  return 0;
}

int KRVSEARCH(KrvHandle session, KrvHandle target, uint32_t length, const unsigned char* request,
              KrvHandle* result, uint32_t* hits, KrvDiagnostics* d) {
  std::vector<Item> items;
  *hits = 0;
  if (int rc = enter("KRVSEARCH", length, request, items, d); rc >= 0) return rc;
  if (!gEngine.sessions.count(session) || !gEngine.targets.count(target)) return fail(d, kBadHandle);
  // The condition: terms with their operators, and a free text.
  struct Term {
    std::string text;
    bool exclude, any;
  };
  std::vector<Term> terms;
  std::string freeText;
  unsigned limit = 0xFFFF;
  bool inFree = false, exclude = false, any = false;
  for (const Item& i : items) {
    if (i.code == 380) inFree = i.kind == KRV_GROUP_OPEN;
    if (i.code == 151) exclude = true;
    if (i.code == 140) any = true;
    if (i.code == 102 && i.data.size() == 2) limit = bytes::rd16be(i.data.data());
    if (i.code == 211) {
      if (inFree) {
        freeText = i.data;
      } else {
        terms.push_back({stripTopicMarks(i.data), exclude, any});
        exclude = any = false;
      }
    }
  }
  std::vector<Hit> found;
  const char* folder = std::getenv("QJBINSTSRV");
  FILE* f = folder ? std::fopen((std::string(folder) + "/QJBAPI.IDX").c_str(), "r") : nullptr;
  const std::vector<std::string>& indexes = gEngine.targets[target];
  char line[2048];
  while (f && std::fgets(line, sizeof line, f)) {
    std::string l = line;
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    size_t a = l.find('|'), b = a == std::string::npos ? a : l.find('|', a + 1);
    if (b == std::string::npos) continue;
    Hit hit{l.substr(0, a), l.substr(a + 1, b - a - 1), 1.0f};
    bool inTarget = false;
    for (const std::string& n : indexes) inTarget = inTarget || n == hit.index;
    if (!inTarget) continue;
    std::vector<std::string> docWords = words(l.substr(b + 1));
    bool match = true;
    for (const Term& t : terms) {
      bool has = holds(docWords, t.text);
      if (t.exclude ? has : !has) match = false;
    }
    if (!freeText.empty()) {
      std::vector<std::string> wanted = words(freeText);
      unsigned got = 0;
      for (const std::string& w : wanted) got += holds(docWords, w) ? 1 : 0;
      if (!got) match = false;
      hit.rank = wanted.empty() ? 1.0f : float(got) / float(wanted.size());
      if (!terms.empty() || !wanted.empty()) hit.rank *= 100.0f;  // a percentage with a free text
    }
    if (match && found.size() < limit) found.push_back(hit);
  }
  if (f) std::fclose(f);
  *result = gEngine.next++;
  gEngine.results[*result] = found;
  *hits = uint32_t(found.size());
  return 0;
}

int KRVRANK(KrvHandle session, KrvHandle result, KrvDiagnostics* d) {
  std::vector<Item> items;
  if (int rc = enter("KRVRANK", 0, nullptr, items, d); rc >= 0) return rc;
  if (!gEngine.sessions.count(session) || !gEngine.results.count(result)) return fail(d, kBadHandle);
  return 0;
}

int KRVCREATERESULTLIST(KrvHandle session, KrvHandle result, KrvHandle* list, KrvDiagnostics* d) {
  std::vector<Item> items;
  if (int rc = enter("KRVCREATERESULTLIST", 0, nullptr, items, d); rc >= 0) return rc;
  if (!gEngine.sessions.count(session) || !gEngine.results.count(result)) return fail(d, kBadHandle);
  *list = gEngine.next++;
  gEngine.lists[*list] = {gEngine.results[result], 0};
  return 0;
}

int KRVSORT(KrvHandle session, KrvHandle list, uint32_t length, const unsigned char* request,
            KrvDiagnostics* d) {
  std::vector<Item> items;
  if (int rc = enter("KRVSORT", length, request, items, d); rc >= 0) return rc;
  auto it = gEngine.lists.find(list);
  if (!gEngine.sessions.count(session) || it == gEngine.lists.end()) return fail(d, kBadHandle);
  std::vector<Hit>& hits = it->second.first;
  for (size_t i = 1; i < hits.size(); ++i)
    for (size_t j = i; j > 0 && hits[j - 1].rank < hits[j].rank; --j) std::swap(hits[j - 1], hits[j]);
  return 0;
}

int KRVGETRESULTLIST(KrvHandle session, KrvHandle list, const unsigned char** buffer, uint32_t* length,
                     KrvDiagnostics* d) {
  std::vector<Item> items;
  *buffer = nullptr;
  *length = 0;
  if (int rc = enter("KRVGETRESULTLIST", 0, nullptr, items, d); rc >= 0) return rc;
  auto it = gEngine.lists.find(list);
  if (!gEngine.sessions.count(session) || it == gEngine.lists.end()) return fail(d, kBadHandle);
  const char* partText = std::getenv("QJBAPI_PART");
  size_t part = partText ? size_t(std::strtoul(partText, nullptr, 10)) : 2;
  if (part == 0) part = 2;
  std::vector<Hit>& hits = it->second.first;
  size_t& cursor = it->second.second;
  if (hits.empty()) return kEmptyList;
  gEngine.part.clear();
  for (size_t n = 0; n < part && cursor < hits.size(); ++n, ++cursor) {
    const Hit& h = hits[cursor];
    putItem(gEngine.part, 106, h.document.data(), h.document.size());
    putItem(gEngine.part, 60, h.index.data(), h.index.size());
    putItem(gEngine.part, 536, &h.rank, sizeof h.rank);
  }
  *buffer = gEngine.part.data();
  *length = uint32_t(gEngine.part.size());
  return cursor < hits.size() ? 1 : 0;
}

int KRVDELETERESULTLIST(KrvHandle, KrvHandle list, KrvDiagnostics*) {
  logLine("KRVDELETERESULTLIST");
  gEngine.lists.erase(list);
  return 0;
}

int KRVDELETERESULT(KrvHandle, KrvHandle result, KrvDiagnostics*) {
  logLine("KRVDELETERESULT");
  gEngine.results.erase(result);
  return 0;
}

int KRVDELETEINDEXGROUP(KrvHandle, KrvHandle group, KrvDiagnostics*) {
  logLine("KRVDELETEINDEXGROUP");
  gEngine.targets.erase(group);
  return 0;
}

int KRVCLOSEINDEX(KrvHandle, KrvHandle index, KrvDiagnostics*) {
  logLine("KRVCLOSEINDEX");
  gEngine.targets.erase(index);
  return 0;
}

int KRVENDSESSION(KrvHandle session, KrvDiagnostics*) {
  logLine("KRVENDSESSION");
  gEngine.sessions.erase(session);
  return 0;
}

}  // extern "C"
