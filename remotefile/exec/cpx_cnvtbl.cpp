// Conversion tables per CCSID pair: one opened conversion of the character
// conversion service per pair, shared by use count among the instance plans
// that need it.
#include <cstdlib>
#include <cstring>

#include "cdra_seam.h"
#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using bytes::rd16;
using bytes::rd32;
using bytes::wr16;
using bytes::wr32;

namespace {

// The pair has to stay the first member: searches pass a bare four-word pair and CTSortFcn
// compares the first 16 bytes of whatever it is given.
struct TableEntry {
  uint32_t pair[4];
  uint32_t useCount;
  Token token;
};

linsrch_list* g_tables = nullptr;
uint32_t g_opens = 0;

// Byte order need not match numeric order here; what counts is that all four words take part, so
// pairs differing in any one word get separate entries.
int CTSortFcn(const void* a, const void* b) { return std::memcmp(a, b, 16); }

constexpr uint32_t kPairListHead = 8;

void readPair(const uint8_t* p, uint32_t* pair) {
  for (int i = 0; i < 4; ++i) pair[i] = rd32(p + 4 * i);
}

// Starts an empty list: total length at 0, class at 2, pair count at 4, pairs from 8. Returns null
// when memory runs out; otherwise the caller frees it.
uint8_t* newPairList(uint32_t capacity) {
  auto* list = static_cast<uint8_t*>(std::malloc(kPairListHead + 16 * uint64_t{capacity}));
  if (!list) return nullptr;
  wr16(list, kPairListHead);
  wr16(list + 2, cnvplnspc::kCiClass);
  wr32(list + 4, 0);
  return list;
}

// The caller must have room for one more pair. Count and length move together: a list of two pairs
// has count 2 and length 8 + 2 * 16 = 40.
void appendPair(uint8_t* list, const uint32_t* pair) {
  uint32_t count = rd32(list + 4);
  uint8_t* at = list + kPairListHead + 16 * count;
  for (int i = 0; i < 4; ++i) wr32(at + 4 * i, pair[i]);
  wr32(list + 4, count + 1);
  wr16(list, static_cast<uint16_t>(rd16(list) + 16));
}

// Takes a reference to the pair's table entry, opening the conversion when the
// table has none; copies its token when asked.
uint32_t reference(const uint32_t* pair, uint8_t* cdraToken, uint8_t* token) {
  if (auto* e = static_cast<TableEntry*>(linsrch_search(g_tables, pair))) {
    ++e->useCount;
    if (cdraToken) std::memcpy(cdraToken, e->token.bytes, sizeof e->token.bytes);
    return 0;
  }
  TableEntry e{};
  std::memcpy(e.pair, pair, 16);
  e.useCount = 1;
  if (uint32_t rc = CpxLoadCnvTbl(pair, e.token.bytes, token)) return rc;
  // Without an entry nobody could find the token again, so the conversion just opened is closed
  // here.
  if (!linsrch_add(g_tables, &e)) {
    FeedBack fb{};
    ddc::cdra().CDRMSCC(&e.token, &fb);
    return 9;
  }
  if (cdraToken) std::memcpy(cdraToken, e.token.bytes, sizeof e.token.bytes);
  return 0;
}

}  // namespace

// Opens nest: the first creates the table and later ones just count. A failed first open leaves
// the count at 0, so the next call tries again.
uint32_t CpxOpenCnvTbl() {
  if (g_opens == 0) {
    g_tables = linsrch_create(sizeof(TableEntry), CTSortFcn);
    if (!g_tables) return 9;
    if (!linsrch_set_option(g_tables, 4)) {
      linsrch_destroy(g_tables);
      g_tables = nullptr;
      return 2;
    }
  }
  ++g_opens;
  return 0;
}

void CpxCloseCnvTbl() {
  if (g_opens == 0) return;
  if (--g_opens == 0) {
    linsrch_destroy(g_tables);
    g_tables = nullptr;
  }
}

// A 0 in word 0 or 2 stands for the system CCSID. Returns 1 when both sides end up equal and no
// conversion is needed, 2 when one is, 1002 when the system CCSID can't be had. With system 37,
// {0, a, 1208, b} becomes {37, a, 1208, b} and gives 2.
uint32_t CpxGetSysCCSIDPair(const uint32_t* pair, uint32_t* out, uint8_t* token) {
  std::memcpy(out, pair, 16);
  if (pair[0] != 0 && pair[2] != 0) return pair[0] == pair[2] ? 1 : 2;
  uint32_t system = 0;
  if (SvcGetCCSID(&system, token) != 0) {
    SvcFillCtok(2, pusCPXErrorTable, token);
    return 1002;
  }
  if (pair[0] == 0 && pair[2] == 0) {
    out[0] = out[2] = system;
    return 1;
  }
  uint32_t given = pair[0] ? pair[0] : pair[2];
  if (given == system) {
    out[0] = out[2] = system;
    return 1;
  }
  if (pair[0] == 0)
    out[0] = system;
  else
    out[2] = system;
  return 2;
}

uint32_t CpxLoadCnvTbl(const uint32_t* pair, uint8_t* cdraToken, uint8_t* token) {
  FeedBack fb{};
  Token opened;
  std::memcpy(opened.bytes, cdraToken, sizeof opened.bytes);
  ddc::openConversion(pair, &opened, &fb);
  std::memcpy(cdraToken, opened.bytes, sizeof opened.bytes);
  if (fb.status == 0) return 0;
  uint32_t rc = SvcCDRAtoCTOK(&fb, token);
  return rc ? rc : 2;  // any non-zero status is a failure to open
}

// Builds the list of references a plan holds, leaving out pairs that need no conversion. A pair
// occurring twice is referenced and listed twice, so the release counts match. A null list with
// return code 0 means nothing needs converting.
uint32_t CpxAddCTLst(const uint8_t* ci, uint8_t** pairList, uint8_t* token) {
  *pairList = nullptr;
  uint32_t count = rd32(ci + 4);
  uint8_t* list = newPairList(count);
  if (!list) return 9;
  uint32_t rc = 0;
  for (uint32_t i = 0; i < count && rc == 0; ++i) {
    uint32_t pair[4], resolved[4];
    readPair(ci + kPairListHead + 16 * i, pair);
    uint32_t need = CpxGetSysCCSIDPair(pair, resolved, token);
    if (need == 1) continue;
    if (need != 2) {
      rc = need;
      break;
    }
    rc = reference(resolved, nullptr, token);
    if (rc == 0) appendPair(list, resolved);
  }
  // On failure the list holds exactly the references taken so far, so deleting it undoes them.
  if (rc || rd32(list + 4) == 0) {
    CpxDelCnvTbl(list);
    std::free(list);
    return rc;
  }
  *pairList = list;
  return 0;
}

// Compares all four words against resolved pairs, so a pair still holding a 0 for the system CCSID
// won't match a resolved entry.
void CpxChkIPCTLst(const CpxInstPlan* ip, uint32_t* found, const uint32_t* pair) {
  *found = 0;
  if (!ip->pairs) return;
  uint32_t count = rd32(ip->pairs + 4);
  for (uint32_t i = 0; i < count && !*found; ++i) {
    uint32_t p[4];
    readPair(ip->pairs + kPairListHead + 16 * i, p);
    *found = std::memcmp(p, pair, 16) == 0;
  }
}

uint32_t CpxUpdIPCTLst(CpxInstPlan* ip, const uint32_t* pair) {
  uint32_t count = ip->pairs ? rd32(ip->pairs + 4) : 0;
  uint8_t* list;
  if (!ip->pairs) {
    list = newPairList(1);
  } else {
    // If realloc fails the old block stays valid and ip->pairs still points to it, so the plan
    // keeps its references.
    list = static_cast<uint8_t*>(std::realloc(ip->pairs, kPairListHead + 16 * (uint64_t{count} + 1)));
  }
  if (!list) return 9;
  ip->pairs = list;
  appendPair(list, pair);
  return 0;
}

uint32_t CpxAddCnvTbl(const uint32_t* pair, CpxInstPlan* ip, uint8_t* cdraToken, uint8_t* token) {
  uint32_t found = 0;
  CpxChkIPCTLst(ip, &found, pair);
  // The plan already holds a reference for this pair; taking another would leave a count that its
  // list never gives back.
  if (found) {
    auto* e = static_cast<TableEntry*>(linsrch_search(g_tables, pair));
    if (!e) return 2;
    std::memcpy(cdraToken, e->token.bytes, sizeof e->token.bytes);
    return 0;
  }
  if (uint32_t rc = reference(pair, cdraToken, token)) return rc;
  if (uint32_t rc = CpxUpdIPCTLst(ip, pair)) {
    // Gives back the reference just taken.
    uint8_t one[kPairListHead + 16];
    // A one-pair list on the stack lets CpxDelCnvTbl do the count-down, including the close if
    // this was the first use.
    wr16(one, kPairListHead);
    wr16(one + 2, cnvplnspc::kCiClass);
    wr32(one + 4, 0);
    appendPair(one, pair);
    CpxDelCnvTbl(one);
    return rc;
  }
  return 0;
}

// Gives back one reference per listed pair but does not free the list itself, which stays with the
// caller.
void CpxDelCnvTbl(const uint8_t* pairList) {
  if (!pairList || !g_tables) return;
  uint32_t count = rd32(pairList + 4);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t pair[4];
    readPair(pairList + kPairListHead + 16 * i, pair);
    auto* e = static_cast<TableEntry*>(linsrch_search(g_tables, pair));
    if (!e || --e->useCount > 0) continue;
    FeedBack fb{};
    // The close comes before the delete because the token lives in the entry.
    ddc::cdra().CDRMSCC(&e->token, &fb);  // its feedback is not acted on
    linsrch_delete(g_tables, pair);
  }
}

uint32_t CpxConversionTableCount(uint32_t* opens) {
  *opens = g_opens;
  return g_tables ? linsrch_length(g_tables) : 0;
}
