// Internal interfaces of the conversion plan executor: loaded spaces, instance
// plans, the process-wide stores and the interpreter.
//
// Address model: the stored bytes of a space stay as they are; operands are never
// rewritten. An operand is turned into an address only when it is used, by adding
// its offset to the base of its area (code copy, constant data, plan variables,
// work space, or the run's parameter record) after checking the offset against
// the area's size. An indirect operand names an 8-byte operand image held in data,
// which is decoded the same way.
#pragma once

#include <cstdint>

#include "plan/cnvplnspc.h"
#include "qhvddc.h"

extern "C" {

// One plan of a loaded space, made ready to run for one handle (native record).
struct CpxInstPlan {
  uint32_t nameLength;
  uint8_t* block;             // private block: name, variables, code copy
  uint32_t inputCount;
  uint32_t outputCount;
  void* const* inputs;        // the current run's parameter arrays
  void* const* outputs;
  uint32_t exceptionOffset;   // Vds offset of the 8-byte exception area
  uint32_t hasExceptionArea;  // 0 when the area does not fit the variables
  uint8_t* base[4];           // areas of base classes 0-3: code, Cd, Vds, work space
  uint32_t size[4];
  uint8_t* pairs;             // conversion-pair list (Ci layout) or null
  uint8_t* exits;             // user-exit block or null
  uint32_t exitsSize;
  uint8_t* commArea;          // the current run's ADL communication area
};

const uint8_t* CpxPlanName(const CpxInstPlan* ip);

// ---- Load validation (everything is checked before any store is touched) ----
// 0, 5 (length word 0), 7 (not a sound space: headers and sections), 3 (plan
// code: operations, opcodes, operands) for `size` bytes at `space`.
uint32_t CpxValidateSpace(const uint8_t* space, uint32_t size);
// Loads a space of at most `size` bytes; the code of FMTCPXI.
uint32_t CpxLoadSpace(const uint8_t* space, uint32_t size, uint32_t* handle, uint8_t* token);

// Upper bound on the variables and work space one plan or space may ask for.
constexpr uint32_t kCpxMaxDataArea = 64u << 20;

// ---- Loaded plan spaces ----
struct CpxLoadedSpace {
  uint32_t handle;
  uint32_t segmentKey;
  linsrch_list* plans;
  uint32_t zero;
  uint8_t* workSpace;
  uint32_t workSize;
  uint32_t segmentId;  // the constant segment this handle holds a reference to
};
uint32_t CpxOpenPlanSpc();
void CpxClosePlanSpc();
uint32_t CpxAddPlanSpc(const uint8_t* space, linsrch_list* plans, uint8_t** workSpace,
                       uint32_t* handle);
uint32_t CpxDelPlanSpc(uint32_t handle, uint32_t* segmentId, linsrch_list** plans);
uint32_t CpxLockPlnSpcSem(uint32_t handle, CpxLoadedSpace** entry);
void CpxFreePlnSpcSem(uint32_t handle);
uint32_t CpxOpenChains();
void CpxCleanUpResources();

// ---- Constant segments ----
uint32_t CpxOpenConstSeg();
void CpxCloseConstSeg();
uint32_t CpxAddConstSeg(const uint8_t* space, uint32_t* segmentId);
uint32_t CpxGetConstSegAddr(uint32_t segmentId, const uint8_t* name, uint32_t nameLength,
                            uint8_t** data, uint32_t* size);
uint32_t CpxDelConstSeg(uint32_t segmentId);

// ---- Conversion tables per CCSID pair ----
// A pair: {source CCSID, source string type, target CCSID, target string type}.
uint32_t CpxOpenCnvTbl();
void CpxCloseCnvTbl();
uint32_t CpxGetSysCCSIDPair(const uint32_t* pair, uint32_t* out, uint8_t* token);
uint32_t CpxLoadCnvTbl(const uint32_t* pair, uint8_t* cdraToken, uint8_t* token);
// ci: a Ci object (u16 length, u16 class, u32 count, 16-byte pairs), already checked.
uint32_t CpxAddCTLst(const uint8_t* ci, uint8_t** pairList, uint8_t* token);
uint32_t CpxAddCnvTbl(const uint32_t* pair, CpxInstPlan* ip, uint8_t* cdraToken, uint8_t* token);
void CpxDelCnvTbl(const uint8_t* pairList);
void CpxChkIPCTLst(const CpxInstPlan* ip, uint32_t* found, const uint32_t* pair);
uint32_t CpxUpdIPCTLst(CpxInstPlan* ip, const uint32_t* pair);

// ---- User exits ----
uint32_t CpxOpenUserExit();
void CpxCloseUserExit();
// plan: the plan header; firstModule: offset of the first module record from it.
uint32_t CpxAddUserExit(const uint8_t* plan, uint32_t firstModule, uint8_t** block,
                        uint32_t* blockSize, uint8_t* token);
uint32_t CpxGetProcAddr(const uint8_t* moduleRecord, const uint8_t* entryRecord, void** address);
void CpxDelUserExit(const uint8_t* block, uint32_t blockSize);

// ---- Instance plans ----
uint32_t CpxCreateInstPlan(linsrch_list** list);
uint32_t CpxAddInstPlan(const uint8_t* plan, uint8_t* constantData, uint32_t constantSize,
                        uint8_t* exits, uint32_t exitsSize, uint8_t* pairs, linsrch_list* list,
                        uint8_t* workSpace, uint32_t workSize);
uint32_t CpxGetInstPlan(linsrch_list* list, uint32_t nameLength, const uint8_t* name,
                        uint32_t inputCount, void* const* inputs, uint32_t outputCount,
                        void* const* outputs, CpxInstPlan** plan);
uint32_t CpxDelInstPlan(linsrch_list* list);
void CpxDestrInstPlan(linsrch_list* list);
uint32_t CpxPrepareCode(const uint8_t* source, uint8_t* destination, uint32_t codeSize);

// ---- Interpreter ----
uint32_t CpxInterpretPlan(CpxInstPlan* ip, uint8_t* token);
// Decodes the operand at `operand` into the address of `width` bytes of data
// (`write`: the data will be written). Null when the operand cannot be used:
// out of its area, a refused class, a parameter number beyond the run's count,
// a chain of images deeper than 8, or a write into shared constant data.
uint8_t* CpxDecode(const CpxInstPlan* ip, const uint8_t* operand, uint32_t width, bool write);

}  // extern "C"

// CpxDecode with its common cases inline, for the interpreter's hot paths: a
// direct operand of the constant data, the variables or the work space, and
// one image held there that names a run parameter (an element address) or
// another such direct operand. Everything else, refusals included, is left to
// CpxDecode, so the answers are the same.
[[gnu::always_inline]] inline uint8_t* CpxDecodeInline(const CpxInstPlan* ip, const uint8_t* p,
                                                       uint32_t width, bool write) {
  using namespace cnvplnspc;
  constexpr uint8_t kKind = kFlagResolved | kFlagIndirect;
  const uint8_t* o = p;
  uint8_t flags = o[4], c = flags >> 5;
  if ((flags & kKind) == kFlagIndirect && c >= kCd && c <= kWork) {
    const uint32_t at = bytes::rd32(o);
    if (!bytes::fits(at, 8, ip->size[c]) || !ip->base[c]) return CpxDecode(ip, p, width, write);
    o = ip->base[c] + at;  // the image
    flags = o[4];
    c = flags >> 5;
    if ((flags & kKind) == 0 && (c == kInput || c == kOutput)) {
      const uint32_t count = c == kInput ? ip->inputCount : ip->outputCount;
      void* const* array = c == kInput ? ip->inputs : ip->outputs;
      const uint8_t param = o[5];
      if (param >= count || !array || !array[param]) return nullptr;
      return static_cast<uint8_t*>(array[param]) + bytes::rd32(o);
    }
  }
  if ((flags & kKind) == 0 && c >= kCd && c <= kWork) {
    const uint32_t offset = bytes::rd32(o);
    if ((write && c == kCd) || !bytes::fits(offset, width, ip->size[c]) || !ip->base[c])
      return nullptr;
    return ip->base[c] + offset;
  }
  return CpxDecode(ip, p, width, write);
}

extern "C" {

typedef uint32_t (*CpxHandler)(const uint8_t** current, CpxInstPlan* ip, uint8_t* token);
// Replaces the handlers of the field operations (COPY, CNV, LSFX); null keeps
// the built-in one. For tests.
void CpxSetFieldHandlers(CpxHandler copy, CpxHandler cnv, CpxHandler lsfx);

// Decodes a field operand for `bitLength` bits from its bit offset (stored in
// *bitOffset); null as CpxDecode.
uint8_t* CpxDecodeField(const CpxInstPlan* ip, const uint8_t* operand, uint64_t bitLength,
                        bool write, uint8_t* bitOffset);
// Posts a plan exception into the run's communication area (when there is one)
// with the plan's name, up to 255 bytes of input error data and the current
// statement's context.
void CpxPostException(const CpxInstPlan* ip, uint16_t severity, uint32_t exceptionId,
                      const uint8_t* errorData, uint32_t errorLength);

uint32_t Cpx_COPY(const uint8_t** current, CpxInstPlan* ip, uint8_t* token);
uint32_t Cpx_CNV(const uint8_t** current, CpxInstPlan* ip, uint8_t* token);
uint32_t Cpx_LSFX(const uint8_t** current, CpxInstPlan* ip, uint8_t* token);

uint32_t Cpx_CALL(const uint8_t** current, CpxInstPlan* ip, uint8_t* token);

}  // extern "C"

// ---- Comm-area cookies ----
uint8_t* FmtCommAreaLookup(uint32_t cookie);

// ---- Introspection for tests ----
struct CpxStoreCounts {
  uint32_t planSpaceOpens, segmentOpens, tableOpens, exitOpens;  // open counts
  uint32_t handles, segments, tables, modules;                   // entries held
  uint32_t moduleLoads, moduleUnloads;                           // since start
};
CpxStoreCounts CpxGetStoreCounts();
uint32_t CpxSegmentUseCount(uint32_t segmentKey);  // sum over segments with this key
