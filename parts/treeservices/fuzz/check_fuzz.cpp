// The SQL clause checker, kinds 7 and 10, on arbitrary clause chains: clause
// types, texts, host marks, level "322", single-row and re-split switches.
// Every text stays NUL-terminated with its size word in step, and everything
// is freed, and the run skipping of the checker gives the same results and
// texts as one state routine call per character.
//
// Input: byte 0 the switches (bit 0 kind 10, bit 1 single row, bit 2 no
// re-split, bit 3 level "322", bit 4 double-byte), byte 1 the clauses' host
// mark, then clauses separated by 0xFF, each a type byte and its text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sql_check_internal.h"
#include "zvqcmn40.h"

namespace {

void useSettings(bool dbcs) {
  static int current = -1;
  if (current == static_cast<int>(dbcs)) return;
  NlsSettings s{};
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  s.sqlHostMark1 = ':';
  s.sqlHostMark2 = '?';
  if (dbcs) {
    s.dbcs = 1;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof lead);
  }
  if (CmnInitialize(&s) != 0) std::abort();
  current = dbcs;
}

ExpandedRcd* record() {
  auto* r = static_cast<ExpandedRcd*>(CmnMalloc(sizeof(ExpandedRcd)));
  auto* item = static_cast<RecordItem*>(CmnMalloc(sizeof(RecordItem)));
  std::strcpy(item->name, "COL");
  r->items = item;
  return r;
}

// One check of the chain; answers its result and the clause texts afterwards.
std::pair<uint32_t, std::vector<std::string>> checkOnce(const uint8_t* data, size_t size) {
  const uint8_t switches = data[0];
  useSettings((switches & 0x10) != 0);
  const char mark = static_cast<char>(data[1]);
  SqlClause* head = nullptr;
  std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  for (size_t at = 0; at <= rest.size();) {
    size_t end = rest.find('\xFF', at);
    if (end == std::string::npos) end = rest.size();
    std::string segment = rest.substr(at, end - at);
    at = end + 1;
    if (segment.empty()) continue;
    SqlClause* c = SQLGetStubClause(static_cast<uint8_t>(static_cast<uint8_t>(segment[0]) % 9));
    if (c == nullptr) break;
    std::string text(segment.c_str() + 1);  // up to an inner NUL
    if (!text.empty()) {
      auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(text.size() + 1)));
      std::memcpy(block, text.c_str(), text.size() + 1);
      c->text = block;
      c->textSize = static_cast<uint32_t>(text.size() + 1);
    }
    c->hostMark = mark;
    c->firstLine = 1;
    if (head == nullptr)
      head = c;
    else
      SQLAddClause(c, head);
  }
  ProcedureContext* context = nullptr;
  if (QYWPLBES(1, &context, 0, nullptr, nullptr) != 0) std::abort();
  ExpandedRcd* rcd = record();
  uint32_t kind = (switches & 1) != 0 ? kSqlCheckImport : kSqlCheckEditor;
  std::pair<uint32_t, std::vector<std::string>> out;
  out.first = SQLValidateStatement(kind, &head, rcd, (switches & 8) != 0 ? "322" : "400", context,
                                   (switches >> 1) & 1, (switches >> 2) & 1);
  for (const SqlClause* c = head; c != nullptr; c = c->next.get()) {
    if (c->textSize != 0 && std::strlen(c->text.get()) + 1 != c->textSize) std::abort();
    out.second.push_back(c->textSize != 0 ? c->text.get() : "");
  }
  while (head != nullptr) SQLRemClause(head, &head);
  CmnFreeExpandedRcd(rcd);
  uint32_t code = 0;
  QYWPLFRM(&context->importArena, &code);
  contextState(context)->messageListHead = nullptr;
  QYWPLBES(2, &context, 0, nullptr, nullptr);
  return out;
}

}  // namespace

// The run skipping of the checker must not change a result or a text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  auto skipping = checkOnce(data, size);
  sqlcheck::setQuietRunSkipping(false);
  auto plain = checkOnce(data, size);
  sqlcheck::setQuietRunSkipping(true);
  if (skipping != plain) std::abort();
  return 0;
}
