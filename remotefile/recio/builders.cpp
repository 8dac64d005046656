// DDM parameter objects: u32 length (head included), u16 code point, value; all
// in host order, one transient block of the process pool each.
#include <cstdarg>

#include "recio_internal.h"

namespace recio {

namespace {

unsigned char* newObject(uint16_t codePoint, uint32_t valueLength) {
  if (valueLength > 0xFFFF0000u || !processBlock()) {
    LogOutofMemory();
    return nullptr;
  }
  State& s = state();
  uint32_t length = RECIO_OBJECT_HEAD + valueLength;
  auto* object = static_cast<unsigned char*>(GetMemory(&s.poolId, length, RECIO_TRANSIENT));
  if (object == nullptr) {
    LogOutofMemory();
    return nullptr;
  }
  putHostU32(object, length);
  putHostU16(object + 4, codePoint);
  return object;
}

void* byteObject(uint16_t cp, uint8_t value) {
  unsigned char* o = newObject(cp, 1);
  if (o != nullptr) o[RECIO_OBJECT_HEAD] = value;
  return o;
}

void* wordObject(uint16_t cp, uint16_t value) {
  unsigned char* o = newObject(cp, 2);
  if (o != nullptr) putHostU16(o + RECIO_OBJECT_HEAD, value);
  return o;
}

void* numberObject(uint16_t cp, uint32_t value) {
  unsigned char* o = newObject(cp, 4);
  if (o != nullptr) putHostU32(o + RECIO_OBJECT_HEAD, value);
  return o;
}

void* stringObject(uint16_t cp, const char* text) {
  std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length > 0xFFFF0000u) {
    LogOutofMemory();
    return nullptr;
  }
  unsigned char* o = newObject(cp, static_cast<uint32_t>(length + 1));
  if (o != nullptr && length > 0) std::memcpy(o + RECIO_OBJECT_HEAD, text, length);
  return o;  // the NUL is already there: blocks come zeroed
}

}  // namespace

}  // namespace recio

using namespace recio;

// One line per parameter: name, kind, code point.
#define RECIO_BUILDERS(X)                   \
  X(accmthcl, uint16_t, wordObject, 0x114E) \
  X(basfilnm, const char*, stringObject, 0x1103) \
  X(basmgmnm, const char*, stringObject, 0x11D3) \
  X(basstgnm, const char*, stringObject, 0x11D4) \
  X(codpnt, uint16_t, wordObject, 0x000C)   \
  X(csrposst, uint8_t, byteObject, 0x115B)  \
  X(dclnam, const char*, stringObject, 0x1136) \
  X(dtaclsnm, const char*, stringObject, 0x1121) \
  X(dtalckst, uint8_t, byteObject, 0x115C)  \
  X(errfilnm, const char*, stringObject, 0x1126) \
  X(filnam, const char*, stringObject, 0x110E) \
  X(filopnlo, uint16_t, wordObject, 0x1106) \
  X(keydefcd, uint8_t, byteObject, 0x1164)  \
  X(keyval, const char*, stringObject, 0x1115) \
  X(maxopn, uint16_t, wordObject, 0x1157)   \
  X(mgmclsnm, const char*, stringObject, 0x1140) \
  X(newfilnm, const char*, stringObject, 0x114F) \
  X(prccnvcd, uint8_t, byteObject, 0x113F)  \
  X(reccnt, uint32_t, numberObject, 0x111A) \
  X(recnbr, uint32_t, numberObject, 0x111D) \
  X(stgclsnm, const char*, stringObject, 0x1141) \
  X(svrcod, uint16_t, wordObject, 0x1149)   \
  X(synerrcd, uint8_t, byteObject, 0x114A)

#define RECIO_DEFINE_BUILDER(name, type, maker, cp) \
  extern "C" void* Build_##name(type value) { return maker(cp, value); }
RECIO_BUILDERS(RECIO_DEFINE_BUILDER)
#undef RECIO_DEFINE_BUILDER

namespace {
constexpr uint16_t kCpAccintls = 0x1134;
constexpr uint16_t kCpSrvdgn = 0x1153;
}  // namespace

extern "C" void* Build_accintls(uint16_t count, const uint16_t* values) {
  uint32_t nonZero = 0;
  for (uint16_t i = 0; values != nullptr && i < count; ++i)
    if (values[i] != 0) ++nonZero;
  unsigned char* o = newObject(kCpAccintls, nonZero * 2);
  if (o == nullptr) return nullptr;
  unsigned char* at = o + RECIO_OBJECT_HEAD;
  for (uint16_t i = 0; values != nullptr && i < count; ++i) {
    if (values[i] == 0) continue;
    putHostU16(at, values[i]);
    at += 2;
  }
  return o;
}

extern "C" void* Build_srvdgn(uint16_t count, ...) {
  unsigned char* o = newObject(kCpSrvdgn, 4u * count);
  if (o == nullptr) return nullptr;
  va_list args;
  va_start(args, count);
  for (uint16_t i = 0; i < count; ++i)
    putHostU32(o + RECIO_OBJECT_HEAD + 4u * i, va_arg(args, uint32_t));
  va_end(args);
  return o;
}

extern "C" void* Build_srvdgn2(uint16_t count, const void* bytes) {
  unsigned char* o = newObject(kCpSrvdgn, count);
  if (o != nullptr && bytes != nullptr && count > 0)
    std::memcpy(o + RECIO_OBJECT_HEAD, bytes, count);
  return o;
}
