// Declaration query: the number of DECLAREs of a stored declare space and the
// byte length of one field, read in place. Reads stay inside the space's own
// length and walks stop after as many steps as the space can hold nodes, so a
// chain that loops is reported as an invalid space.
#include "bytes.h"
#include "qhvddc.h"

using bytes::fits;
using bytes::rd16;
using bytes::rd32;

namespace {

constexpr uint16_t kDclSpc = 0x3035, kDeclare = 0x3002, kFldSiz = 0x303F, kSkipStmt = 0x3054;

struct Space {
  const uint8_t* s;
  uint32_t total;
  // The node at reference r when its header and body lie inside the space.
  const uint8_t* node(uint32_t r) const {
    uint64_t at = 6 + uint64_t{r};
    if (!fits(at, 4, total)) return nullptr;
    uint16_t length = rd16(s + at);
    if (length < 4 || !fits(at, length, total)) return nullptr;
    return s + at;
  }
  static uint32_t field(const uint8_t* n, uint32_t i) {
    uint32_t off = 4 + 4 * i;
    return off + 4 <= rd16(n) ? rd32(n + off) : 0;
  }
};

uint32_t query(const uint8_t* s, const uint32_t* selector, uint8_t* answer) {
  if (rd16(s + 4) != kDclSpc) return 1;
  uint32_t dclNo = selector ? selector[0] : 1, fieldNo = selector ? selector[1] : 1;
  if (dclNo == 0 || fieldNo == 0) return 1;
  Space sp{s, rd32(s)};
  uint64_t budget = sp.total / 4 + 1;  // no node is shorter than 5 bytes
  const uint8_t* anchor = sp.node(0);
  if (!anchor) return 2;
  uint32_t count = 0;
  const uint8_t* selected = nullptr;
  for (uint32_t r = Space::field(anchor, 0); r != 0;) {
    const uint8_t* n = sp.node(r);
    if (!n || budget-- == 0) return 2;
    uint32_t next = Space::field(n, 0);
    if (next != 0 && rd16(n + 2) != kDeclare) return 2;
    ++count;
    if (count == dclNo) selected = n;
    r = next;
  }
  bytes::wr32(answer + 5, count);
  if (!selected || rd16(selected + 2) != kDeclare) return 3;
  uint32_t f = Space::field(selected, 6);
  for (uint32_t i = 1; i < fieldNo && f != 0; ++i) {
    const uint8_t* n = sp.node(f);
    if (!n || budget-- == 0) return 2;
    f = Space::field(n, 0);
  }
  if (f == 0) return 3;
  const uint8_t* fieldNode = sp.node(f);
  if (!fieldNode) return 2;
  uint32_t sizeRef = Space::field(fieldNode, rd16(fieldNode + 2) == kSkipStmt ? 3 : 4);
  const uint8_t* size = sizeRef ? sp.node(sizeRef) : nullptr;
  if (!size || rd16(size + 2) != kFldSiz || rd16(size) < 8) return 2;
  int64_t value = bytes::rdi32(size + 4);
  if (value > 0) {
    bytes::wr32(answer, static_cast<uint32_t>((value + 7) / 8));
    answer[4] = 0;
  } else {
    int64_t maxlen = rd16(size) >= 12 ? bytes::rdi32(size + 8) : 0;
    bytes::wr32(answer, static_cast<uint32_t>(maxlen > 0 ? (maxlen + 7) / 8 : 0));
    answer[4] = 1;
  }
  return 0;
}

}  // namespace

extern "C" uint32_t UtlQDclCheckParameters(const void* space, const void*, const void* answer,
                                           const void* token) {
  return (!space || !answer || !token) ? 1 : 0;
}

extern "C" void FMTQDCL(const void* space, const uint32_t* selector, void* answer, void* token) {
  if (!token) return;
  uint32_t rc = UtlQDclCheckParameters(space, selector, answer, token);
  if (rc == 0)
    rc = query(static_cast<const uint8_t*>(space), selector, static_cast<uint8_t*>(answer));
  SvcFillCtok(rc, pusErrQTbl, token);
}
