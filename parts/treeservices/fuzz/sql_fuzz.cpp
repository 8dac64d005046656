// The clause-list build, the WHERE / ORDER BY re-split and the keyword-line test
// on arbitrary statement text with arbitrary protected-line numbers, single- and
// double-byte; every clause list stays well formed and is freed.
//
// Input: byte 0 picks the split point and flags, byte 1 the settings, option and
// mode, byte 2 the count of protected lines (low 3 bits), then one byte per
// protected line (values of 0xF0 and up stand for line numbers past any text),
// then the statement text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zvqcmn40.h"

namespace {

// Single- or double-byte settings, set up again only when the choice changes.
void useSettings(bool dbcs) {
  static int current = -1;
  if (current == static_cast<int>(dbcs)) return;
  NlsSettings s{};
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  if (dbcs) {
    s.dbcs = 1;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof lead);
    s.dbcsBlank[0] = 0x81;
    s.dbcsBlank[1] = 0x40;
  }
  if (CmnInitialize(&s) != 0) std::abort();
  current = dbcs;
}

void freeList(SqlClause* head) {
  while (head != nullptr) SQLRemClause(head, &head);
}

void checkList(const SqlClause* head) {
  int count = 0;
  for (const SqlClause* c = head; c != nullptr; c = c->next.get()) {
    if (++count > 100000) std::abort();  // a cycle
    if (c->textSize != 0 && std::strlen(c->text.get()) + 1 != c->textSize) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 100000) return 0;
  const uint8_t split = data[0];
  const uint8_t choice = data[1];
  useSettings((choice & 1) != 0);
  std::vector<uint32_t> protectedLines;
  size_t at = 3;
  for (uint32_t n = data[2] & 7; n > 0 && at < size; --n, ++at)
    protectedLines.push_back(data[at] >= 0xF0 ? 0xFFFFFFF0u + (data[at] & 0x0F) : data[at]);
  std::string text(reinterpret_cast<const char*>(data) + at, size - at);
  text = std::string(text.c_str());

  // Every line through the keyword test and the line reader.
  char line[kSqlLineBytes + 1];
  for (const char* p = text.c_str(); *p != 0;) {
    uint32_t n = SQLGetLine(line, p);
    if (std::strlen(line) > kSqlLineBytes) std::abort();
    SQLCheckProtectedLine(line);
    p += n;
    if (*p == '\r') ++p;
    else if (n == 0) ++p;
  }

  // The clause list of the text, then the re-split of its WHERE / ORDER BY.
  {
    static const uint8_t options[] = {0, 1, 2, 4, 9, 13};
    static const uint32_t modes[] = {0, 7, 16};
    std::string statementText = text;
    std::vector<uint32_t> lines = protectedLines;
    std::vector<uint32_t> linesOut(lines.size() + 1);
    SqlStatementText statement{1, statementText.data()};
    SqlClause* head = nullptr;
    uint32_t rc = SQLGetClauseList(&head, 0, &statement, static_cast<uint32_t>(lines.size()), lines.data(), nullptr,
                                   linesOut.data(), options[(choice >> 1) % 6], 0, modes[(choice >> 4) % 3], nullptr);
    if (rc != 1) std::abort();
    if (std::strlen(statementText.c_str()) > text.size()) std::abort();
    checkList(head);
    if (SQLConvertWhereOrderby(&head, choice & 0x80 ? 10 : 0) != 1) std::abort();
    checkList(head);
    freeList(head);
  }

  // The text as WHERE and/or ORDERBY clause, split at the first byte's choice.
  size_t cut = text.empty() ? 0 : split % (text.size() + 1);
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
  if (split & 1) add(kSqlOrderBy, text.substr(cut));
  add(kSqlWhere, text.substr(0, cut));
  if (split & 2) add(kSqlForUpdateOf, "A");
  if (SQLConvertWhereOrderby(&head, split & 4 ? 10 : 0) != 1) std::abort();
  int whereCount = 0;
  for (SqlClause* c = head; c != nullptr; c = c->next.get()) whereCount += c->type == kSqlWhere;
  if (whereCount > 1) std::abort();
  checkList(head);
  freeList(head);
  return 0;
}
