// The SQL clause rename on arbitrary text and names: the new text is sized
// from what it holds, lines stay within the limit where references allow, and
// a refused rename keeps the old text.
//
// Input: byte 0 the kind (bit 0: data item) and double-byte switch (bit 1),
// then the name, a NUL, the new name, a NUL and the clause text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  useSettings((data[0] & 2) != 0);
  std::string in(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t a = in.find('\0');
  if (a == std::string::npos) return 0;
  size_t b = in.find('\0', a + 1);
  if (b == std::string::npos) return 0;
  std::string name = in.substr(0, a).substr(0, 32);
  std::string newName = in.substr(a + 1, b - a - 1).substr(0, 32);
  std::string text(in.c_str() + b + 1);
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(text.size() + 1)));
  std::memcpy(block, text.c_str(), text.size() + 1);
  SqlTextBuffer clause{static_cast<uint32_t>(text.size() + 1), block};
  uint32_t kind = (data[0] & 1) != 0 ? kMemberDte : kMemberRcd;
  SrcVarNameInSqlClause(&clause, name.c_str(), kind);
  uint32_t found = 0;
  uint32_t rc = ChgVarNameInSqlClause(&clause, name.c_str(), newName.c_str(), kind, &found);
  if (std::strlen(clause.text) + 1 != clause.size) std::abort();
  if (rc != 0 && std::strcmp(clause.text, text.c_str()) != 0) std::abort();
  CmnFree(clause.text);
  return 0;
}
