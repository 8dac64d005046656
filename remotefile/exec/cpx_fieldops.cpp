// The field operations of the plan interpreter: COPY moves a bit string, CNV
// converts a field through the converter table, LSFX measures a zero-terminated
// field. Every field is bounded before it is touched: a field in the plan's own
// areas must fit its area at the size its attribute list gives.
#include <cstring>

#include "cdra_seam.h"
#include "lcf_internal.h"
#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using bytes::rd16;
using bytes::rd32;
using bytes::rdi32;

void lcfCopyBits(const uint8_t* src, uint32_t srcBit, uint8_t* dst, uint32_t dstBit, uint64_t n);
void lcfZeroBits(uint8_t* dst, uint64_t dstBit, uint64_t n);

extern "C" {

// Marks a type pair that has no converter. Cpx_CNV compares against its address and returns 2
// without calling it; a direct call puts the same code in the token.
void Cpx_CnvRM(const void*, const void*, void*, void*, void* token, void*) {
  SvcFillCtok(2, pusCPXErrorTable, token);
}

}  // extern "C"

namespace {

using namespace lcf;

// The table is 15 by 15, with the source type choosing the row and the target type the column:
// from 2 to 3 is entry 33.
constexpr int idx(int from, int to) { return from * 15 + to; }

struct Table {
  LcfCnvFcn f[225];
};

// Every entry starts as Cpx_CnvRM, so a pair not assigned below is refused. A new converter needs
// only its line here.
Table makeTable() {
  Table t;
  for (auto& e : t.f) e = Cpx_CnvRM;
  t.f[idx(kASIS, kCHARSFX)] = LcfASISToCHSFX;
  t.f[idx(kBINARY, kBINARY)] = FMTBNBN;
  t.f[idx(kBINARY, kFLOAT)] = FMTBNFL;
  t.f[idx(kBINARY, kPACKED)] = FMTBNPK;
  t.f[idx(kBINARY, kZONED)] = FMTBNZN;
  t.f[idx(kCHAR, kCHAR)] = LcfCHToCH;
  t.f[idx(kCHAR, kCHARSFX)] = LcfCHToCHSFX;
  t.f[idx(kCHARSFX, kASIS)] = LcfCHSFXToASIS;
  t.f[idx(kCHARSFX, kCHAR)] = LcfCHSFXToCH;
  t.f[idx(kCHARSFX, kCHARSFX)] = LcfCHSFXToCHSFX;
  t.f[idx(kFLOAT, kBINARY)] = FMTFLBN;
  t.f[idx(kFLOAT, kFLOAT)] = FMTFLFL;
  t.f[idx(kFLOAT, kPACKED)] = FMTFLPK;
  t.f[idx(kFLOAT, kZONED)] = FMTFLZN;
  t.f[idx(kPACKED, kBINARY)] = FMTPKBN;
  t.f[idx(kPACKED, kFLOAT)] = FMTPKFL;
  t.f[idx(kPACKED, kPACKED)] = FMTPKPK;
  t.f[idx(kPACKED, kZONED)] = FMTPKZN;
  t.f[idx(kZONED, kBINARY)] = FMTZNBN;
  t.f[idx(kZONED, kFLOAT)] = FMTZNFL;
  t.f[idx(kZONED, kPACKED)] = FMTZNPK;
  t.f[idx(kZONED, kZONED)] = FMTZNZN;
  return t;
}

// Must stay above pLcfCnvFcnPtr, which copies its entries during static initialization; within one
// source file that runs in order of definition.
const Table kTable = makeTable();

inline const uint8_t* operandAt(const uint8_t* op, uint32_t i) {
  return op + cnvplnspc::operandOffset(i);
}

// Clears the current position and passes the code on. A handler that lets the plan continue moves
// the position past its own operation instead.
inline uint32_t endRun(const uint8_t** cur, uint32_t code) {
  *cur = nullptr;
  return code;
}

}  // namespace

extern "C" {

LcfCnvFcn const pLcfCnvFcnPtr[225] = {
#define E4(i) kTable.f[i], kTable.f[i + 1], kTable.f[i + 2], kTable.f[i + 3], kTable.f[i + 4]
#define E25(i) E4(i), E4(i + 5), E4(i + 10), E4(i + 15), E4(i + 20)
    E25(0), E25(25), E25(50), E25(75), E25(100), E25(125), E25(150), E25(175), E25(200),
#undef E25
#undef E4
};

}  // extern "C"

// Operands 0 and 1 are the source and target fields, 2 and 3 their lengths in bits. With lengths
// 12 and 20, 12 bits are copied and the last 8 target bits are zeroed; with 20 and 12, only the
// first 12 source bits are used.
uint32_t Cpx_COPY(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  const uint8_t* op = *cur;
  const uint8_t* ps = CpxDecodeInline(ip, operandAt(op, 2), 4, false);
  const uint8_t* pt = CpxDecodeInline(ip, operandAt(op, 3), 4, false);
  if (!ps || !pt) return endRun(cur, 3);
  int32_t s = rdi32(ps), t = rdi32(pt);
  // A negative source length is an error, while a negative target length counts as 0 and copies
  // nothing.
  if (s < 0) return endRun(cur, 2);
  uint64_t targetBits = t > 0 ? static_cast<uint64_t>(t) : 0;
  uint64_t n = static_cast<uint64_t>(s) < targetBits ? static_cast<uint64_t>(s) : targetBits;
  uint8_t sb = 0, tb = 0;
  // The source is bounded only for the bits that will be read, the target for its full length
  // because the rest of it is zeroed.
  const uint8_t* src = CpxDecodeField(ip, operandAt(op, 0), n, false, &sb);
  uint8_t* dst = CpxDecodeField(ip, operandAt(op, 1), targetBits, true, &tb);
  if (!src || !dst) return endRun(cur, 3);
  if (n) lcfCopyBits(src, sb, dst, tb, n);
  if (targetBits > n) lcfZeroBits(dst, tb + n, targetBits - n);
  *cur += cnvplnspc::kSizeOf<cnvplnspc::kCOPY>;
  return 0;
}

namespace {

// Bytes of the source reported as input error data of a CNV exception.
uint32_t errorDataLength(int32_t e, int32_t type, const uint8_t* list, const uint8_t* source) {
  int64_t l = 0;
  if (e >= 0) {
    l = e / 8;
    if (l > 254) l = 254;
  } else if (e != -3) {
    switch (type) {
      case kASIS: {
        // Unit counts become bytes through UNITLEN, which is in bits: 10 units of 16 bits are 20
        // bytes. The smaller of current and maximum length wins.
        int64_t u = get(list, as::UNITLEN);
        int64_t a = get(list, as::LENGTH) * u / 8, b = get(list, as::MAXLEN) * u / 8;
        l = a < b ? a : b;
        break;
      }
      case kCHAR: {
        int64_t u = get(list, ch::UNITLEN);
        // HIGH and LOW are inclusive bounds, hence the added 1: 1 to 10 with 8-bit units is 10
        // bytes.
        int64_t a = (int64_t{get(list, ch::HIGH)} - get(list, ch::LOW) + 1) * u / 8;
        int64_t b = get(list, ch::MAXLEN) * u / 8;
        l = a < b ? a : b;
        break;
      }
      case kCHARSFX: {
        int64_t maxlen = get(list, sfx::MAXLEN);
        int64_t extent = fieldExtent(kCHARSFX, list, true);
        // The search stays within the extent that Cpx_CNV has already checked, and within the 255
        // bytes that can be reported. If no zero byte is found, a maximum above 255 reports 255
        // bytes and a smaller one reports none.
        int64_t within = extent < 255 ? extent : 255;
        const void* z = within > 0 ? std::memchr(source, 0, static_cast<size_t>(within)) : nullptr;
        if (z)
          l = static_cast<const uint8_t*>(z) - source < maxlen ? static_cast<const uint8_t*>(z) - source
                                                               : maxlen;
        else
          l = maxlen > 255 ? 255 : 0;
        break;
      }
      default: l = 0;
    }
  }
  if (l < 0) l = 0;
  if (l > 255) l = 255;
  return static_cast<uint32_t>(l);
}

}  // namespace

// Operands 0 and 1 give the types, 2 and 3 the fields, 4 and 5 their attribute lists, and 6 the
// error data length for errorDataLength. The types pick the converter and the list sizes, and the
// lists give the field extents, so the decoding has to follow that order.
uint32_t Cpx_CNV(const uint8_t** cur, CpxInstPlan* ip, uint8_t* token) {
  const uint8_t* op = *cur;
  const uint8_t* pin = CpxDecodeInline(ip, operandAt(op, 0), 4, false);
  const uint8_t* pout = CpxDecodeInline(ip, operandAt(op, 1), 4, false);
  const uint8_t* pe = CpxDecodeInline(ip, operandAt(op, 6), 4, false);
  if (!pin || !pout || !pe) return endRun(cur, 3);
  int32_t inType = rdi32(pin), outType = rdi32(pout), e = rdi32(pe);
  LcfCnvFcn fn = Cpx_CnvRM;
  // The types come from plan data, so they are checked before they index the table. One outside 0
  // to 14 is treated like a pair without a converter.
  if (inType >= 0 && inType < 15 && outType >= 0 && outType < 15)
    fn = pLcfCnvFcnPtr[inType * 15 + outType];
  if (fn == Cpx_CnvRM) return endRun(cur, 2);

  // Only the CHAR and ASIS converters complete their target list (HIGH/LOW,
  // LENGTH); they work on a copy that is written back where the plan may
  // change it. The other converters only read the lists.
  uint32_t inSize = listSize(inType), outSize = listSize(outType);
  const uint8_t* inList = CpxDecodeInline(ip, operandAt(op, 4), inSize, false);
  const uint8_t* outList = CpxDecodeInline(ip, operandAt(op, 5), outSize, false);
  if (!inList || !outList) return endRun(cur, 3);
  const bool completesList = outType == kCHAR || outType == kASIS;
  // Both buffers must be at least as large as the CHAR and ASIS lists. The second keeps the state
  // before the call, so that a write-back is tried only when the converter changed something.
  uint8_t outCopy[48], outBefore[48];
  uint8_t* outArg = const_cast<uint8_t*>(outList);
  if (completesList) {
    std::memcpy(outCopy, outList, outSize);
    std::memcpy(outBefore, outList, outSize);
    outArg = outCopy;
  }
  const uint8_t* inCopy = inList;
  int64_t srcExtent = fieldExtent(inType, inCopy, true);
  int64_t tgtExtent = fieldExtent(outType, outArg, false);
  // The decoder takes a 32-bit width, so a larger extent would be cut: 0x100000010 would be
  // checked as only 16 bytes. Negative extents are decoded as width 0.
  if (srcExtent > 0xFFFFFFFFll || tgtExtent > 0xFFFFFFFFll) return endRun(cur, 3);
  const uint8_t* src =
      CpxDecodeInline(ip, operandAt(op, 2), static_cast<uint32_t>(srcExtent > 0 ? srcExtent : 0), false);
  uint8_t* tgt =
      CpxDecodeInline(ip, operandAt(op, 3), static_cast<uint32_t>(tgtExtent > 0 ? tgtExtent : 0), true);
  if (!src || !tgt) return endRun(cur, 3);

  // On entry this word holds the cookie from which FMTCPXC finds the communication area. A
  // converter may leave its exception id there, so the id is read after the call and the cookie is
  // put back.
  uint32_t info = rd32(token + 11);
  fn(inCopy, src, outArg, tgt, token, ip);
  if (completesList && std::memcmp(outCopy, outBefore, outSize) != 0)
    if (uint8_t* back = CpxDecode(ip, operandAt(op, 5), outSize, true))
      std::memcpy(back, outCopy, outSize);
  uint16_t severity = rd16(token), message = rd16(token + 2);
  uint32_t exceptionId = rd32(token + 11);
  bytes::wr32(token + 11, info);
  if (severity == 0) {
    *cur += cnvplnspc::kSizeOf<cnvplnspc::kCNV>;
    return 0;
  }
  // Messages 50 to 100 end the plan with 3, without posting an exception.
  if (message >= 50 && message <= 100) return endRun(cur, 3);
  uint32_t l = errorDataLength(e, inType, inCopy, src);
  // Never more than the field its list describes.
  if (l > srcExtent) l = static_cast<uint32_t>(srcExtent > 0 ? srcExtent : 0);
  CpxPostException(ip, severity, exceptionId, src, l);
  // Severity 1 is a warning: the exception is posted, but the plan goes on after this operation.
  // Anything higher ends the run with 1002.
  if (severity == 1) {
    *cur += cnvplnspc::kSizeOf<cnvplnspc::kCNV>;
    return 1001;
  }
  return endRun(cur, 1002);
}

// Operand 0 is the field, 1 its maximum length in bytes, 2 its CCSID and 3 receives the result.
// The result includes the terminator: ABC and a zero byte in a single-byte CCSID give 4.
uint32_t Cpx_LSFX(const uint8_t** cur, CpxInstPlan* ip, uint8_t* token) {
  const uint8_t* op = *cur;
  const uint8_t* pm = CpxDecode(ip, operandAt(op, 1), 4, false);
  const uint8_t* pc = CpxDecode(ip, operandAt(op, 2), 4, false);
  uint8_t* r = CpxDecode(ip, operandAt(op, 3), 4, true);
  if (!pm || !pc || !r) return endRun(cur, 3);
  int32_t m = rdi32(pm);
  uint32_t bytes = m > 0 ? static_cast<uint32_t>(m) : 0;
  const uint8_t* field = CpxDecode(ip, operandAt(op, 0), bytes, false);
  if (!field) return endRun(cur, 3);
  uint32_t rc = 0;
  uint32_t length = 0, terminator = 0;
  // The search is limited to the bytes just checked. A maximum of 0 or less leaves nothing to
  // search and ends in 103, like a field without a zero byte.
  const void* z = bytes ? std::memchr(field, 0, bytes) : nullptr;
  if (!z) {
    rc = 103;
  } else {
    length = static_cast<uint32_t>(static_cast<const uint8_t*>(z) - field);
    uint32_t ccsid = rd32(pc);
    // CCSID 0 stands for a default, which SvcGetCCSID supplies.
    if (ccsid == 0 && SvcGetCCSID(&ccsid, token) != 0) {
      rc = 2;
    } else {
      uint32_t values[4] = {};
      uint8_t fb[12];
      if (encodingScheme(ccsid, values, fb) != 0) rc = SvcCDRAtoCTOK(fb, token);
      terminator = values[2] == 2 ? 2 : 1;
    }
  }
  if (rc == 0) {
    bytes::wr32(r, length + terminator);
    *cur += cnvplnspc::kSizeOf<cnvplnspc::kLSFX>;
    return 0;
  }
  // Each failure past the operand checks posts exception 30 with the field as error data and
  // leaves the result operand unwritten.
  CpxPostException(ip, usExceptionTable[30], 30, field, bytes);
  return endRun(cur, rc);
}
