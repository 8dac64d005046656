// Shared services of qhvddc: the condition token and its severity tables, the
// ADL communication area, translation of character conversion feedback, the
// system CCSID, module loading for user exits, and the trace entries.
#include "qhvddc.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bytes.h"
#include "module_loader.h"
#include "oem_codepage.h"

using bytes::rd16;
using bytes::rd32;
using bytes::wr16;
using bytes::wr32;

// Severity (0 success, 1 warning, 2 error, 3 severe) by result code or exception id.
extern "C" {
const uint16_t pusCPXErrorTable[104] = {
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 1, 2, 3,
};
const uint16_t pusCPBErrorTable[21] = {
    0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3,
};
const uint16_t pusUTLErrorTable[11] = {
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};
const uint16_t pusErrQTbl[4] = {
    0, 3, 3, 3,
};
const uint16_t pusErrTable[10] = {
    0, 3, 3, 3, 3, 3, 3, 3, 3, 0,
};
const uint16_t usExceptionTable[40] = {
    0, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3, 2, 1, 2, 2, 2, 3, 3, 2, 2,
    3, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2,
};
}  // extern "C"

extern "C" {
uint32_t TrcAct = 0;
uint32_t hsemTrace = 0;
}

extern "C" uint32_t SvcCheckPointer(const void* address, uint32_t length, uint32_t /*access*/) {
  return (address == nullptr || length == 0) ? 5 : 0;
}

extern "C" uint32_t SvcFillCtok(uint32_t code, const uint16_t* table, void* token) {
  auto* t = static_cast<uint8_t*>(token);
  uint16_t severity = table[code];
  wr16(t, severity);
  wr16(t + 2, static_cast<uint16_t>(code));
  t[4] = static_cast<uint8_t>(0x01 | ((severity & 7) << 2) | (1 << 5));
  std::memcpy(t + 8, "FMT", 3);
  return 0;
}

namespace {

// Stores a u16 length and up to 255 bytes of text into a text field of the area.
void putText(uint8_t* field, const uint8_t* text, uint32_t length) {
  uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(length, 255));
  wr16(field, n);
  if (n) std::memcpy(field + 2, text, n);
}

}  // namespace

extern "C" uint32_t SvcFillADLCA(uint16_t severity, uint32_t exceptionId, const void* planIdent,
                                 const void* inputErrorData, const void* context,
                                 uint32_t contextSize, void* area) {
  auto* a = static_cast<uint8_t*>(area);
  wr32(a, FMT_ADLCA_SIZE);
  wr32(a + 4, exceptionId);
  wr16(a + 8, severity);
  if (planIdent) {
    auto* p = static_cast<const uint8_t*>(planIdent);
    putText(a + 10, p + 2, rd16(p));
  }
  if (inputErrorData) {
    auto* p = static_cast<const uint8_t*>(inputErrorData);
    if (rd16(p)) putText(a + 271, p + 2, rd16(p));
  }
  // The context record is read only as far as it reaches inside its area.
  auto* c = static_cast<const uint8_t*>(context);
  if (c && contextSize >= 6) {
    wr32(a + 267, rd32(c) & 0xFFFF);
    uint32_t srcLen = rd16(c + 4);
    if (bytes::fits(6, srcLen, contextSize)) {
      putText(a + 528, c + 6, srcLen);
      uint32_t tgtAt = 6 + srcLen;
      if (bytes::fits(tgtAt, 2, contextSize)) {
        uint32_t tgtLen = rd16(c + tgtAt);
        if (bytes::fits(tgtAt + 2, tgtLen, contextSize)) putText(a + 785, c + tgtAt + 2, tgtLen);
      }
    }
  }
  return 0;
}

extern "C" uint32_t SvcCDRAtoCTOK(const void* feedback, void* token) {
  auto* fb = static_cast<const uint8_t*>(feedback);
  int status = static_cast<int16_t>(rd16(fb));
  int reason = static_cast<int16_t>(rd16(fb + 2));
  auto* t = static_cast<uint8_t*>(token);
  if (status == 0) {
    wr32(t + 11, 0);
    SvcFillCtok(0, pusCPXErrorTable, token);
    return 0;
  }
  if (status == 1 && reason == 3) return 0;
  struct Row {
    int status, reasonLow, reasonHigh;
    uint32_t result;
    int info;  // -1: unchanged
  };
  static const Row rows[] = {
      {1, 1, 1, 103, 3},    {1, 6, 6, 103, 3},    {3, 1, 2, 103, 2},    {5, 1, 1, 103, 32},
      {5, 4, 4, 103, 34},   {5, 5, 5, 103, 30},   {5, 6, 6, 103, 31},   {5, 7, 7, 103, 3},
      {5, 8, 9, 103, 33},   {5, 12, 13, 103, 34}, {6, 1, 1, 15, -1},    {6, 4, 4, 15, -1},
      {6, 2, 3, 12, -1},    {6, 7, 7, 9, -1},     {7, 1, 4, 15, -1},    {8, 1, 2, 103, 4},
      {256, 1, 2, 103, 34}, {2048, 1, 3, 12, -1},
  };
  uint32_t result = 2;
  for (const Row& r : rows) {
    if (r.status == status && reason >= r.reasonLow && reason <= r.reasonHigh) {
      result = r.result;
      if (r.info >= 0) wr32(t + 11, static_cast<uint32_t>(r.info));
      break;
    }
  }
  SvcFillCtok(result, pusCPXErrorTable, token);
  return result;
}

extern "C" uint32_t SvcGetCCSID(uint32_t* ccsid, void* /*token*/) {
  unsigned cp = platform::oemCodePage();
  if (cp == 0) return 2;
  *ccsid = cp;
  return 0;
}

extern "C" uint32_t SvcLoadModule(const char* moduleName, void** handle) {
  // A module name from a plan is a name, never a path: it may not lead the
  // loader outside its folders.
  if (!moduleName || !*moduleName || std::strchr(moduleName, '/') ||
      std::strchr(moduleName, '\\') || std::strstr(moduleName, ".."))
    return 16;
  platform::LoadError err;
  void* h = platform::loadModule(moduleName, &err, reinterpret_cast<const void*>(&SvcLoadModule));
  if (!h) return 16;
  *handle = h;
  return 0;
}

extern "C" uint32_t SvcFreeModule(void* handle) {
  if (!handle) return 4;
  platform::unloadModule(handle);
  return 0;
}

extern "C" uint32_t SvcQueryProcAddr(void* handle, const char* entryName, void** address) {
  if (!handle || !entryName) return 16;
  void* p = platform::findEntry(handle, entryName);
  if (!p) return 16;
  *address = p;
  return 0;
}

// The library serves one call at a time; the mutex services are kept as entry
// points only.
extern "C" uint32_t SvcCreateMutexSem(const char*, uint32_t*, uint32_t, uint32_t) { return 0; }
extern "C" uint32_t SvcOpenMutexSem(const char*, uint32_t*) { return 0; }
extern "C" uint32_t SvcRequestMutexSem(uint32_t, uint32_t) { return 0; }
extern "C" uint32_t SvcReleaseMutexSem(uint32_t) { return 0; }
extern "C" uint32_t SvcCloseMutexSem(uint32_t) { return 0; }

extern "C" int FMTDebugTrace(const char*, uint32_t, uint32_t, const char*, ...) { return 0; }

// ---------------------------------------------------------------------------
// Wrap-around trace buffer

namespace {

constexpr uint32_t kTraceArea = 26;   // first entry byte
constexpr uint32_t kEntryHead = 99;   // entry head size
constexpr uint32_t kOffEnd = 8, kOffOldest = 14, kOffNewest = 18, kOffFree = 22;
constexpr uint32_t kOffNext = 8, kOffPrev = 12, kOffData = 91, kOffLen = 95;

struct TraceBuffer {
  uint8_t* b;
  uint32_t end;

  uint32_t get(uint32_t at) const { return rd32(b + at); }
  void set(uint32_t at, uint32_t v) { wr32(b + at, v); }

  void empty() {
    set(kOffOldest, 0);
    set(kOffNewest, 0);
    set(kOffFree, kTraceArea);
  }
  // An entry that lies inside the buffer and carries the eye-catcher.
  bool valid(uint32_t e) const {
    if (e < kTraceArea || !bytes::fits(e, kEntryHead, end)) return false;
    if (std::memcmp(b + e, "TECB", 5) != 0) return false;
    return bytes::fits(e + kEntryHead, get(e + kOffLen), end);
  }
  uint32_t extentEnd(uint32_t e) const { return e + kEntryHead + get(e + kOffLen); }

  // Drops the oldest entry; false when that emptied the buffer (or met a bad link).
  bool dropOldest() {
    uint32_t next = get(get(kOffOldest) + kOffNext);
    if (next == 0 || !valid(next)) {
      empty();
      return false;
    }
    set(kOffOldest, next);
    set(next + kOffPrev, 0);
    return true;
  }

  // Whether a live entry overlaps [from, to); a damaged chain empties the buffer.
  bool overlaps(uint32_t from, uint32_t to) {
    uint32_t limit = end / kEntryHead + 1;
    for (uint32_t e = get(kOffOldest); e != 0; e = get(e + kOffNext)) {
      if (!valid(e) || limit-- == 0) {
        empty();
        return false;
      }
      if (e < to && extentEnd(e) > from) return true;
    }
    return false;
  }
};

}  // namespace

extern "C" void* InsTrcEnt(void* traceBuffer, const void* entry) {
  if (!traceBuffer || !entry) return nullptr;
  TraceBuffer tb{static_cast<uint8_t*>(traceBuffer), 0};
  tb.end = tb.get(kOffEnd);
  if (tb.end < kTraceArea + kEntryHead + 1) return nullptr;  // not even one entry fits
  auto* src = static_cast<const uint8_t*>(entry);
  uint32_t dataLength = rd32(src + kOffLen);
  const uint8_t* data = src + rd32(src + kOffData);

  uint64_t need = uint64_t{kEntryHead} + dataLength;
  if (need > tb.end - kTraceArea) {
    dataLength = tb.end - 126;
    need = kEntryHead + dataLength;
    tb.empty();
  }
  uint32_t oldest = tb.get(kOffOldest), newest = tb.get(kOffNewest), free = tb.get(kOffFree);
  bool sound = free >= kTraceArea && free <= tb.end &&
               ((oldest == 0 && newest == 0) || (tb.valid(oldest) && tb.valid(newest)));
  if (!sound) tb.empty();

  // Where the entry goes: at the free byte when it fits before the end, else at
  // the start of the area; the oldest entries in its way are dropped.
  uint32_t at = tb.get(kOffFree);
  if (!bytes::fits(at, need, tb.end)) at = kTraceArea;
  while (tb.get(kOffOldest) != 0 && tb.overlaps(at, at + static_cast<uint32_t>(need)))
    if (!tb.dropOldest()) break;

  uint8_t* dst = tb.b + at;
  std::memmove(dst, src, kEntryHead);
  std::memcpy(dst, "TECB", 5);
  if (dataLength) std::memmove(dst + kEntryHead, data, dataLength);
  uint32_t previous = tb.get(kOffNewest);
  wr32(dst + kOffNext, 0);
  wr32(dst + kOffPrev, previous);
  wr32(dst + kOffData, kEntryHead);
  wr32(dst + kOffLen, dataLength);
  if (previous)
    tb.set(previous + kOffNext, at);
  else
    tb.set(kOffOldest, at);
  tb.set(kOffNewest, at);
  tb.set(kOffFree, at + static_cast<uint32_t>(need));
  return traceBuffer;
}
