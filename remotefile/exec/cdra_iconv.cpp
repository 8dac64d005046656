// A small stand-in for the character conversion service over glibc iconv: enough
// of its multi-step conversion and query operations for the executor and the
// converters to run until the service library itself is linked.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cdra_seam.h"

namespace ddc {
namespace {

// Implements the six service operations on top of iconv and publishes them as the table kIconv.
// openConversion stores an iconv handle in the caller's 32-byte token, and convert and
// closeConversion get it back through tokenOf. The query operations answer from kCcsids alone.
// Each operation reports its outcome as a status and reason in the feedback. Callers reach the
// table through cdra(), which follows g_services.
constexpr char kMagic[4] = {'I', 'C', 'N', 'V'};

struct CcsidInfo {
  uint32_t ccsid;
  const char* iconvName;
  uint32_t encodingScheme;
};

// Searched from the front, so the order is free but a CCSID should appear once. A new row needs a
// name that iconv_open knows, and an encoding scheme, which the query operations take apart.
const CcsidInfo kCcsids[] = {
    {37, "IBM037", 0x1100},    {273, "IBM273", 0x1100},   {277, "IBM277", 0x1100},
    {278, "IBM278", 0x1100},   {280, "IBM280", 0x1100},   {284, "IBM284", 0x1100},
    {285, "IBM285", 0x1100},   {297, "IBM297", 0x1100},   {500, "IBM500", 0x1100},
    {1047, "IBM1047", 0x1100}, {437, "IBM437", 0x2100},   {819, "ISO-8859-1", 0x4100},
    {850, "IBM850", 0x2100},   {852, "IBM852", 0x2100},   {1252, "CP1252", 0x4105},
    {1208, "UTF-8", 0x7807},   {1200, "UTF-16BE", 0x7200}, {13488, "UCS-2BE", 0x7200},
};

const CcsidInfo* find(uint32_t ccsid) {
  for (const auto& c : kCcsids)
    if (c.ccsid == ccsid) return &c;
  return nullptr;
}

// Status and reason for a CCSID that cannot take part in a conversion.
bool badCcsid(uint32_t ccsid, uint8_t* fb) {
  // True means the feedback is already filled and the caller just returns. The special numbers are
  // tested before the table so that they get their own status: 0 gives 2/1, 65535 gives 3/1, and
  // an unlisted number such as 999 gives 5/8.
  if (ccsid == 0) {
    setFeedback(fb, 2, 1);
    return true;
  }
  if (ccsid >= 65280) {
    setFeedback(fb, 3, 1);
    return true;
  }
  if (!find(ccsid)) {
    setFeedback(fb, 5, 8);
    return true;
  }
  return false;
}

void openConversion(const uint32_t* sCcsid, const uint32_t*, const uint32_t* tCcsid,
                    const uint32_t*, const uint32_t*, uint8_t* token, uint8_t* fb) {
  // The source is checked first, so its status is the one reported when both CCSIDs are bad.
  if (badCcsid(*sCcsid, fb) || badCcsid(*tCcsid, fb)) return;
  // iconv_open takes the target name first.
  iconv_t cd = iconv_open(find(*tCcsid)->iconvName, find(*sCcsid)->iconvName);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    setFeedback(fb, 5, 8);
    return;
  }
  std::memset(token, 0, 32);
  std::memcpy(token, kMagic, 4);
  // The handle itself sits in bytes 8 to 15, copied bytewise because the token need not be
  // aligned. A copy of the token shares the same handle, so only one of them may be closed.
  std::memcpy(token + 8, &cd, sizeof cd);
  std::memcpy(token + 16, sCcsid, 4);
  std::memcpy(token + 20, tCcsid, 4);
  setFeedback(fb, 0, 0);
}

// Refuses a token without the mark at its start. That includes a closed one, since closeConversion
// clears it.
bool tokenOf(const uint8_t* token, iconv_t* cd) {
  if (std::memcmp(token, kMagic, 4) != 0) return false;
  std::memcpy(cd, token + 8, sizeof *cd);
  return true;
}

void convert(const uint8_t* token, const uint8_t* source, const uint32_t* sourceLength,
             const uint32_t* room, uint8_t* target, uint32_t* written, uint32_t* firstErrorByte,
             uint8_t* fb) {
  iconv_t cd;
  *written = 0;
  *firstErrorByte = 0;
  if (!tokenOf(token, &cd)) {
    setFeedback(fb, 6, 6);
    return;
  }
  // Resets the conversion state, so an earlier call that stopped midway does not affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(source));
  size_t inLeft = *sourceLength;
  char* out = reinterpret_cast<char*>(target);
  size_t outLeft = *room;
  size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
  *written = static_cast<uint32_t>(*room - outLeft);
  // The written count is already set here, so a failed call still reports how much output it
  // produced. The error position counts from 1: with 10 source bytes and 6 left, it is 5. On
  // success it stays 0.
  if (r == static_cast<size_t>(-1)) {
    *firstErrorByte = static_cast<uint32_t>(*sourceLength - inLeft + 1);
    // A full target gives status 4; an invalid or cut-off source sequence gives status 1.
    setFeedback(fb, errno == E2BIG ? 4 : 1, 1);
    return;
  }
  setFeedback(fb, 0, 0);
}

void closeConversion(uint8_t* token, uint8_t* fb) {
  iconv_t cd;
  if (!tokenOf(token, &cd)) {
    setFeedback(fb, 6, 6);
    return;
  }
  iconv_close(cd);
  // With the mark gone, a second close or a late convert gets 6/6 and does not reach the freed
  // handle.
  std::memset(token, 0, 32);
  setFeedback(fb, 0, 0);
}

void encodingScheme(const uint32_t* ccsid, uint32_t* values, uint8_t* fb) {
  if (badCcsid(*ccsid, fb)) return;
  uint32_t es = find(*ccsid)->encodingScheme;
  // The whole scheme comes first, then its parts: 0x4105 gives 4, 1 and 5. The caller's array
  // needs room for four values.
  values[0] = es;
  values[1] = es >> 12;
  values[2] = (es >> 8) & 15;
  values[3] = es & 0xFF;
  setFeedback(fb, 0, 0);
}

void controlFunctions(const uint32_t* ccsid, const uint32_t*, const uint32_t*, const uint32_t*,
                      uint32_t* definitions, uint8_t* fb) {
  if (badCcsid(*ccsid, fb)) return;
  uint32_t es = find(*ccsid)->encodingScheme;
  bool ebcdic = (es >> 12) == 1;
  bool wide = es == 0x7200;
  // Schemes whose top digit is 1 get the EBCDIC space 0x40, the others 0x20. The width is 2 only
  // for scheme 0x7200, so UTF-8 reports 1.
  definitions[0] = ebcdic ? 0x40 : 0x20;
  definitions[1] = wide ? 2 : 1;
  setFeedback(fb, 0, 0);
}

void ccsidOfCodePage(const uint32_t* codePage, const uint32_t* scheme, uint32_t* ccsid,
                     uint32_t* ccsidScheme, uint8_t* fb) {
  // The code page number is looked up as if it were a CCSID, so only numbers listed in kCcsids are
  // found.
  const CcsidInfo* c = find(*codePage);
  if (!c) {
    setFeedback(fb, 5, 8);
    return;
  }
  *ccsid = c->ccsid;
  *ccsidScheme = c->encodingScheme;
  if (*scheme == 0)
    setFeedback(fb, 1, 3);
  else
    setFeedback(fb, 0, 0);
}

const CdraServices kIconv = {openConversion, convert, closeConversion, encodingScheme,
                             controlFunctions, ccsidOfCodePage};
const CdraServices* g_services = &kIconv;

}  // namespace

const CdraServices& iconvCdraServices() { return kIconv; }
const CdraServices& cdra() { return *g_services; }
// Null brings back kIconv. The table is kept by pointer and must outlive its use. Swap it while no
// conversion is open, because a token must be closed by the table that opened it.
const CdraServices* setCdraServices(const CdraServices* services) {
  const CdraServices* previous = g_services;
  g_services = services ? services : &kIconv;
  return previous;
}

}  // namespace ddc
