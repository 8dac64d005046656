// Code-set conversion for the host: one process-wide iconv converter (with the
// byte swap that turns the library's little-endian "ucs-2" into high-order byte
// first), and the data conversion through the call library's CMCONV.
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "wnq40api.h"
#include "zvqcmn40.h"

namespace {

// Negative, so that CmnIconvConvert can return either an error or a byte count in one value.
constexpr int32_t kIconvNoConverter = -103, kIconvCloseFailed = -104, kIconvConvertFailed = -105;
constexpr uint8_t kParmTotal = 243, kParmEnd = 255;
constexpr uint32_t kToHost = 1, kToLocal = 2;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// A name can be null when an environment variable is not set; it is turned into the no-converter
// value before iconv_open would read it.
iconv_t open(const char* to, const char* from) {
  if (to == nullptr || from == nullptr) return kNoConverter;
  return iconv_open(to, from);
}

}  // namespace

extern "C" {

void* iconvHandle = nullptr;
uint16_t bTargetCodeSetIsUCS2 = 0;
void* iconvBuffer = nullptr;
uint32_t szIconvBuffer = 0;

// Swaps each pair of bytes, 41 00 becoming 00 41; the last byte of an odd length stays as it is.
void SwapBytes(void* buffer, uint32_t length) {
  auto* b = static_cast<unsigned char*>(buffer);
  for (uint32_t i = 0; i + 1 < length; i += 2) std::swap(b[i], b[i + 1]);
}

int32_t CmnIconvClose(void) {
  if (iconvHandle == nullptr) return 0;
  // When closing fails the handle is kept, and CmnIconvInit then returns the error without opening
  // another converter.
  if (iconv_close(static_cast<iconv_t>(iconvHandle)) != 0) return kIconvCloseFailed;
  iconvHandle = nullptr;
  return 0;
}

int32_t CmnIconvInit(const char* targetCodeSet, const char* sourceCodeSet) {
  if (iconvHandle != nullptr) {
    int32_t rc = CmnIconvClose();
    if (rc != 0) return rc;
  }
  bTargetCodeSetIsUCS2 = 0;
  const char* target = targetCodeSet;
  iconv_t handle = open(targetCodeSet, sourceCodeSet);
  if (handle == kNoConverter) {
    // The fallback replaces both names, not just the one that failed.
    const char* from = std::getenv("QYWFRMCS");
    target = std::getenv("QYWTOCS");
    handle = open(target, from);
    if (handle == kNoConverter) return kIconvNoConverter;
  }
  iconvHandle = handle;
  // Judged by the target actually opened, which may come from the environment. The comparison is
  // exact, so "UCS-2" in capitals does not turn on the swap.
  bTargetCodeSetIsUCS2 = target != nullptr && std::strcmp(target, "ucs-2") == 0 ? 1 : 0;
  return 0;
}

int32_t CmnIconvConvert(const char* input, uint32_t inputLength, char* output, uint32_t outputLength) {
  if (iconvHandle == nullptr || input == nullptr || output == nullptr) return kIconvConvertFailed;
  char* in = const_cast<char*>(input);
  size_t inLeft = inputLength;
  char* out = output;
  size_t outLeft = outputLength;
  if (iconv(static_cast<iconv_t>(iconvHandle), &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
    return kIconvConvertFailed;
  // Only the bytes produced are swapped: with 100 offered and 90 left over, 10 bytes or five
  // pairs.
  uint32_t written = outputLength - static_cast<uint32_t>(outLeft);
  if (bTargetCodeSetIsUCS2 != 0) SwapBytes(output, written);
  return static_cast<int32_t>(written);
}

// The outcome is read from the caller's completion area, so without one nothing is converted and
// the result is 0.
uint32_t CmnConvert(ConvertRequest* request) {
  if (request == nullptr || request->completion == nullptr) return 0;
  CmConvDesc desc{};
  std::memcpy(desc.eyeCatcher, "CVOD", 4);
  desc.version = 1;
  desc.direction = request->toLocal != 0 ? kToLocal : kToHost;
  if (request->tableName != nullptr)
    std::strncpy(desc.tableName, request->tableName, sizeof desc.tableName - 1);
  unsigned char parm[10];
  uint32_t total = request->length;
  parm[0] = kParmTotal;
  // Copied bytewise because offset 1 is not aligned for a 4-byte integer.
  std::memcpy(parm + 1, &total, 4);
  parm[5] = request->itemType;
  std::memcpy(parm + 6, &request->length, 2);
  parm[8] = kParmEnd;
  parm[9] = 0;
  auto* comp = static_cast<Cmcomp*>(request->completion);
  CMCONV(nullptr, &desc, request->data, parm, comp);
  return comp->reasonCode;
}

}  // extern "C"
