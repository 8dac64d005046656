// Parameter packing, the test-facility call buffer and the ZOR parameter block.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bytes.h"
#include "runtime.h"

namespace wnq {

namespace {

// Moves call parameters between the caller's separate areas and one contiguous block, in three
// forms: a plain packed block, a test-facility buffer and a ZOR block. Sizes come from the
// parameter descriptions, not from the data, so packing and unpacking must be given the same
// descriptions in the same order. callingKMX builds on buildSizeArray, packData and unPackData and
// keeps the size array and packed block alive between its sending and receiving calls. The ZOR
// pair works on a block the caller supplies. Both unpackers look at a 12-byte error area before
// they hand data back.
constexpr uint32_t kTestFacilityBuffer = 32593;
// The 13 bytes in front of the data are a 4-byte length and a 9-byte application name, which
// leaves 32580 for parameters.
constexpr uint32_t kTestFacilityData = kTestFacilityBuffer - 13;
constexpr int32_t kMaxZorParms = 255;

// An error field of a server's error area shown as digits.
std::string errorDigits(const unsigned char* f) {
  // Takes six half bytes, skipping the high half of the first byte and the low half of the fourth.
  // Hex 00 01 23 4C gives "001234"; a half above 9 adds no digit.
  int halves[6] = {f[0] & 0xF, f[1] >> 4, f[1] & 0xF, f[2] >> 4, f[2] & 0xF, f[3] >> 4};
  std::string out;
  for (int h : halves)
    if (h <= 9) out += static_cast<char>('0' + h);
  return out;
}

bool allZero(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

// Blank-padded without a NUL: "ABC" becomes "ABC" and five blanks. The width keeps the read inside
// a source field that has no NUL.
void padded8(unsigned char* out, const char* text, size_t width) {
  std::memset(out, ' ', 8);
  for (size_t i = 0; i < 8 && i < width && text[i] != '\0'; ++i) out[i] = static_cast<unsigned char>(text[i]);
}

int32_t convertParameters(CmSession* session, CmLinkDesc* link, int32_t count, void** data,
                          unsigned char** descriptions, uint32_t direction, Cmcomp* comp) {
  for (int32_t i = 0; i < count; ++i) {
    CmConvDesc cd{};
    std::memcpy(cd.eyeCatcher, "CVOD", 4);
    cd.version = 1;
    cd.direction = direction;
    // Eight bytes are copied into a zeroed descriptor, so the byte after the name stays NUL.
    std::memcpy(cd.tableName, link->ConversionTable, 8);
    trace(5, "callingKMX: calling conversion...");
    int32_t rc = CMCONV(session, &cd, data[i], descriptions[i], comp);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace

}  // namespace wnq

using namespace wnq;

extern "C" {

// The length is the 4-byte number behind the first byte: 243, 13, 0, 0, 0 gives 13. A null
// description counts as size 0.
uint32_t getSize(const unsigned char* description) {
  return description == nullptr ? 0 : bytes::rd32(description + 1);
}

// Steps over leading entries by their fixed widths until an item code is met, and moves the
// caller's pointer only on success. For 243, 13, 0, 0, 0, 242, 1, 4, 0 it goes 5 bytes, then 1,
// and stops at offset 6 on item 1. An end code of 255 is accepted as well, so a description
// without items passes.
int32_t skipHeader(unsigned char** description, Cmcomp* comp) {
  if (comp == nullptr) return 8;
  if (description == nullptr || *description == nullptr) return fail(comp, kNoItem);
  unsigned char* p = *description;
  for (;;) {
    // No description is longer than its 16-bit positions reach.
    if (p - *description > 65535) return fail(comp, kNoItem);
    unsigned char b = *p;
    switch (b) {
      case 0: return fail(comp, kNoItem);
      case 242: case 246: case 247: p += 1; continue;
      case 243: p += 5; continue;
      case 244: case 248: case 250: p += 3; continue;
      case 245: case 249: case 251: p += 6; continue;
      case 254: p += 19; continue;
      default: break;
    }
    bool item = (b >= 1 && b <= 10) || b == 17 || (b >= 22 && b <= 25) || b == 33 ||
                (b >= 38 && b <= 41) || b == 49 || (b >= 54 && b <= 57) || b == 252 ||
                b == 253 || b == 255;
    if (!item) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%x", b);
      return fail(comp, kBadItem, {hex});
    }
    *description = p;
    comp->returnCode = 0;
    return 0;
  }
}

// On success the caller owns *sizes and releases it with std::free; for a count of 0 or less it is
// null and the call still succeeds.
int32_t buildSizeArray(int32_t count, unsigned char** descriptions, uint32_t** sizes, Cmcomp* comp) {
  if (comp == nullptr || sizes == nullptr) return 8;
  *sizes = nullptr;
  if (count > 0) {
    if (descriptions == nullptr) return fail(comp, kBadArgument, {"buildSizeArray"});
    auto* array = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(count), sizeof(uint32_t)));
    if (array == nullptr) return fail(comp, kNoMemory);
    for (int32_t i = 0; i < count; ++i) {
      array[i] = getSize(descriptions[i]);
      // skipHeader moves the pointer it is given, so it gets a copy. It serves here as a check of
      // the description and has already filled comp when it fails.
      unsigned char* d = descriptions[i];
      if (skipHeader(&d, comp) != 0) {
        std::free(array);
        return 8;
      }
    }
    *sizes = array;
  }
  comp->returnCode = 0;
  return 0;
}

int32_t packData(unsigned char** block, int32_t count, void** data, uint32_t* sizes,
                 CmLinkDesc* link, Cmcomp* comp) {
  if (comp == nullptr || block == nullptr || link == nullptr) return 8;
  *block = nullptr;
  uint64_t total = 0;
  for (int32_t i = 0; i < count; ++i) total += sizes[i];
  // Application type 0 gets 12 extra bytes behind the data for the server's error area. Sizes 10
  // and 20 make a block of 42 with that area at offset 30; calloc leaves it zero, which unPackData
  // reads as no error.
  if (link->AppType == 0) total += 12;
  // One block must stay addressable by the 32-bit lengths a peer is sent.
  if (total > 0x7FFFFFFF) return fail(comp, kTooManyParms, {std::to_string(total), "2147483647"});
  if (total > 0) {
    auto* p = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(total), 1));
    if (p == nullptr) return fail(comp, kNoMemory);
    size_t at = 0;
    for (int32_t i = 0; i < count; ++i) {
      if (sizes[i] != 0) std::memcpy(p + at, data[i], sizes[i]);
      at += sizes[i];
    }
    *block = p;
  }
  comp->returnCode = 0;
  return 0;
}

// Takes over the block and frees it on every path, so the caller must drop its pointer afterwards.
// Answers 0 when the data was handed back and 12 when it was held back.
int32_t unPackData(unsigned char* block, int32_t count, void** data, uint32_t* sizes,
                   CmLinkDesc* link, const char* application, Cmcomp* comp) {
  if (comp == nullptr || link == nullptr) {
    std::free(block);
    return 8;
  }
  size_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += sizes[i];
  if (link->AppType == 0 && block != nullptr && !allZero(block + sum, 12)) {
    fail(comp, kServerError,
         {application ? application : "", errorDigits(block + sum + 4), errorDigits(block + sum + 8)});
  }
  int32_t result = 12;
  // For application type 0 the test covers the error just reported and also a return code already
  // in comp on entry; in either case the caller's data stays untouched.
  if (link->AppType != 0 || comp->returnCode == 0) {
    size_t at = 0;
    for (int32_t i = 0; i < count; ++i) {
      if (sizes[i] != 0 && block != nullptr) std::memcpy(data[i], block + at, sizes[i]);
      at += sizes[i];
    }
    result = 0;
  }
  std::free(block);
  return result;
}

int32_t errorInErrInfo(const unsigned char* field) {
  // A pointer with all bits set is treated like null: there is no field to check.
  if (reinterpret_cast<uintptr_t>(field) == UINTPTR_MAX || field == nullptr) return 0;
  // The first byte is not looked at. 12 is hex 0C, whose high half is the digit 0, so it counts as
  // no error just like 0.
  if (field[1] == 0 && field[2] == 0 && (field[3] == 0 || field[3] == 12)) return 0;
  return 1;
}

// *direction is 1 to send and is then overwritten with the data length; another value means
// receive. Between the two calls *sizes and *packed must be kept, since receiving reads and frees
// them.
int32_t callingKMX(uint32_t* direction, unsigned char* buffer, uint32_t** sizes,
                   unsigned char** packed, uint32_t driverContext, const char* application,
                   int32_t count, void** data, unsigned char** descriptions, CmLinkDesc* link,
                   Cmcomp* comp, CmSession* session) {
  if (comp == nullptr || direction == nullptr || buffer == nullptr || sizes == nullptr ||
      packed == nullptr || link == nullptr || application == nullptr)
    return comp != nullptr ? fail(comp, kBadArgument, {"callingKMX"}) : 8;
  bool convert = link->ConversionTable[0] != '\0';
  if (*direction == 1) {
    if (driverContext == 0) {
      std::free(*sizes);
      *sizes = nullptr;
      return fail(comp, kNoSession);
    }
    if (convert) {
      // Conversion comes before packing because packData copies from the same data areas.
      if (int32_t rc = convertParameters(session, link, count, data, descriptions, 1, comp)) return rc;
    }
    if (buildSizeArray(count, descriptions, sizes, comp) != 0) return 8;
    uint64_t total = 0;
    for (int32_t i = 0; i < count; ++i) total += (*sizes)[i];
    // The call travels in one buffer of fixed size.
    if (total > kTestFacilityData) {
      std::free(*sizes);
      *sizes = nullptr;
      return fail(comp, kTooManyParms, {std::to_string(total), std::to_string(kTestFacilityData)});
    }
    if (packData(packed, count, data, *sizes, link, comp) != 0) return 8;
    uint32_t length = static_cast<uint32_t>(total);
    bytes::wr32(buffer, length);
    *direction = length;
    // Nine bytes are cleared and at most eight copied, so the name always ends in a NUL.
    std::memset(buffer + 4, 0, 9);
    std::strncpy(reinterpret_cast<char*>(buffer + 4), application, 8);
    if (length != 0) std::memcpy(buffer + 13, *packed, length);
    if (convert) {
      // Describes just the 13 bytes in front of the data, a 4-byte item and a 9-byte one. The
      // parameters behind them were converted before packing and must not be converted twice.
      unsigned char header[] = {243, 13, 0, 0, 0, 242, 1, 4, 0, 2, 9, 0, 255};
      CmConvDesc cd{};
      std::memcpy(cd.eyeCatcher, "CVOD", 4);
      cd.version = 1;
      cd.direction = 1;
      std::memcpy(cd.tableName, link->ConversionTable, 9);
      trace(0, "callingKMX:ConvertHdr");
      int32_t rc = CMCONV(session, &cd, buffer, header, comp);
      trace(1, "callingKMX:ConvertHdr");
      if (rc != 0) return rc;
    }
    return static_cast<int32_t>(comp->returnCode);
  }
  uint32_t length = bytes::rd32(buffer);
  uint64_t expected = 0;
  for (int32_t i = 0; i < count && *sizes != nullptr; ++i) expected += (*sizes)[i];
  // The length from the buffer must equal the sum of the sizes kept from sending before it may
  // steer the copy below; otherwise the copy could run past the packed block.
  if (length != expected || length > kTestFacilityData || (*packed == nullptr && length != 0)) {
    std::free(*packed);
    *packed = nullptr;
    std::free(*sizes);
    *sizes = nullptr;
    return fail(comp, kTooManyParms, {std::to_string(length), std::to_string(expected)});
  }
  if (length != 0) std::memcpy(*packed, buffer + 13, length);
  int32_t rc = unPackData(*packed, count, data, *sizes, link, application, comp);
  *packed = nullptr;
  if (rc == 0) {
    comp->returnCode = 0;
    if (convert) convertParameters(session, link, count, data, descriptions, 2, comp);
  }
  std::free(*sizes);
  *sizes = nullptr;
  // A server error makes unPackData answer 12, but the caller sees comp's return code, which fail
  // set to 8.
  return static_cast<int32_t>(comp->returnCode);
}

int32_t PackZORParmBlock(void*, const char* application, int32_t count, void** data,
                         unsigned char** descriptions, CmLinkDesc* link, Cmcomp* comp,
                         unsigned char* block, uint32_t* blockSize, CmSession* session) {
  if (comp == nullptr || blockSize == nullptr || link == nullptr || application == nullptr)
    return comp != nullptr ? fail(comp, kBadArgument, {"PackZORParmBlock"}) : 8;
  if (count < 0 || count > kMaxZorParms)
    return fail(comp, kTooManyParms, {std::to_string(count), std::to_string(kMaxZorParms)});
  // Layout: a 56-byte header, one 4-byte length per parameter, then the data. Sizes 10 and 20 need
  // 56 + 8 + 30 = 94 bytes, with data from offset 64.
  uint64_t needed = 56 + 4 * static_cast<uint64_t>(count);
  for (int32_t i = 0; i < count; ++i) needed += getSize(descriptions[i]);
  if (needed > 0xFFFFFFFFu) return fail(comp, kTooManyParms, {std::to_string(needed), "4294967295"});
  // A null or too small block is a size query: *blockSize receives the bytes needed and comp is
  // left alone, so this 8 carries no reason.
  if (block == nullptr || *blockSize < needed) {
    *blockSize = static_cast<uint32_t>(needed);
    return 8;
  }
  std::memset(block, 0, 56);
  block[0] = ' ';
  padded8(block + 1, link->Location, sizeof link->Location);
  padded8(block + 9, application, 8);
  // One-based position of the last parameter whose first item is a text/binary pair; 0 means there
  // is none.
  uint32_t lastPair = 0;
  for (int32_t i = 0; i < count; ++i)
    if (descriptions[i][5] == kItemTextBinPair) lastPair = static_cast<uint32_t>(i + 1);
  bytes::wr16(block + 17, lastPair);
  bytes::wr16(block + 19, link->AppType);
  bytes::wr16(block + 54, static_cast<uint32_t>(count));
  size_t at = 56 + 4 * static_cast<size_t>(count);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t size = getSize(descriptions[i]);
    bytes::wr32(block + 56 + 4 * i, size);
    if (size != 0) std::memcpy(block + at, data[i], size);
    at += size;
  }
  uint32_t headerLength = 56 + 4 * static_cast<uint32_t>(count);
  unsigned char header[32];
  size_t n = 0;
  header[n++] = 243;
  bytes::wr32(header + n, headerLength);
  n += 4;
  // The item lengths 17, 2, 2, 33 and 2 add up to the 56 header bytes and must change together
  // with the offsets written above.
  const unsigned char items[] = {242, 2, 17, 0, 1, 2, 0, 1, 2, 0, 4, 33, 0, 1, 2, 0};
  std::memcpy(header + n, items, sizeof items);
  n += sizeof items;
  // Extends the description over the length table. With this part the description takes 30 of the
  // 32 bytes in header.
  if (count > 0) {
    header[n++] = 253;
    bytes::wr16(header + n, 1);
    bytes::wr16(header + n + 2, static_cast<uint32_t>(count));
    n += 4;
    header[n++] = 1;
    bytes::wr16(header + n, 4);
    n += 2;
  }
  header[n++] = 255;
  CmConvDesc cd{};
  std::memcpy(cd.eyeCatcher, "CVOD", 4);
  cd.version = 1;
  cd.direction = 1;
  if (link->ConversionTable[0] != '\0') std::memcpy(cd.tableName, link->ConversionTable, 9);
  else cd.tableName[0] = '*';
  trace(0, "TOVACOMMPTR/ZOR:Convert");
  int32_t rc = CMCONV(session, &cd, block, header, comp);
  if (rc != 0) return rc;
  trace(1, "TOVACOMMPTR/ZOR:Convert");
  *blockSize = static_cast<uint32_t>(needed);
  return 0;
}

int32_t unPackZORParmBlock(int32_t count, void** data, unsigned char** descriptions,
                           const char* application, Cmcomp* comp, unsigned char* block) {
  if (block == nullptr || count < 0) return comp != nullptr ? fail(comp, kBadArgument, {"unPackZORParmBlock"}) : 8;
  // A block never carries more parameters than its header can count.
  if (count > kMaxZorParms)
    return fail(comp, kTooManyParms, {std::to_string(count), std::to_string(kMaxZorParms)});
  // These 12 bytes were zeroed when the block was packed, so a nonzero byte here is the server's
  // error. The data areas are then left as they were.
  if (allZero(block + 21, 12)) {
    size_t at = 56 + 4 * static_cast<size_t>(count);
    for (int32_t i = 0; i < count; ++i) {
      uint32_t size = getSize(descriptions[i]);
      if (size != 0) std::memcpy(data[i], block + at, size);
      at += size;
    }
    return 0;
  }
  fail(comp, kServerError,
       {application ? application : "", errorDigits(block + 25), errorDigits(block + 29)});
  return 12;
}

}  // extern "C"
