// The WHERE / ORDER BY re-split and the keyword-line test on arbitrary
// statement text; every clause list stays well formed and is freed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  static bool initialised = false;
  if (!initialised) {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    initialised = true;
  }
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  text = std::string(text.c_str());
  // Every line through the keyword test and the line reader.
  char line[kSqlLineBytes + 1];
  for (const char* p = text.c_str(); *p != 0;) {
    uint32_t n = SQLGetLine(line, p);
    SQLCheckProtectedLine(line);
    p += n;
    if (*p == '\r') ++p;
    else if (n == 0) ++p;
  }
  // The text as WHERE and/or ORDERBY clause, split at the first byte's choice.
  size_t cut = text.empty() ? 0 : data[0] % (text.size() + 1);
  SqlClause* head = nullptr;
  auto add = [&](uint8_t type, const std::string& t) {
    SqlClause* c = SQLGetStubClause(type);
    if (!t.empty()) {
      auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(t.size() + 1)));
      std::memcpy(block, t.c_str(), t.size() + 1);
      c->text = block;
      c->textSize = static_cast<uint32_t>(t.size() + 1);
    }
    if (head == nullptr) head = c;
    else SQLAddClause(c, head);
  };
  if (data[0] & 1) add(kSqlOrderBy, text.substr(cut));
  add(kSqlWhere, text.substr(0, cut));
  if (data[0] & 2) add(kSqlForUpdateOf, "A");
  if (SQLConvertWhereOrderby(&head, data[0] & 4 ? 10 : 0) != 1) std::abort();
  int whereCount = 0;
  for (SqlClause* c = head; c != nullptr; c = c->next.get()) whereCount += c->type == kSqlWhere;
  if (whereCount > 1) std::abort();
  while (head != nullptr) SQLRemClause(head, &head);
  return 0;
}
