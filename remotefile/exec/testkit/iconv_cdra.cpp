// A small double of the character conversion service over glibc iconv: enough of
// its multi-step conversion and query operations for the executor and the
// converters to run without the service's files. Unlike the service it stops at
// the first character iconv refuses instead of substituting it.
#include "testkit/iconv_cdra.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "codepage_names.h"

namespace ddckit {
namespace {

// Marks an open token: openConversion writes it first in the token, and tokenOf refuses a token
// without it.
constexpr char kMagic[4] = {'I', 'C', 'N', 'V'};

// The top four bits of encodingScheme matter to controlFunctions, which takes 1 there as EBCDIC.
struct CcsidInfo {
  int32_t ccsid;
  uint32_t encodingScheme;
};

// The CCSIDs the double converts; each one's code page has the same number.
const CcsidInfo kCcsids[] = {
    {37, 0x1100},   {273, 0x1100},  {277, 0x1100},  {278, 0x1100},   {280, 0x1100},
    {284, 0x1100},  {285, 0x1100},  {297, 0x1100},  {500, 0x1100},   {1047, 0x1100},
    {437, 0x2100},  {819, 0x4100},  {850, 0x2100},  {852, 0x2100},   {1252, 0x4105},
    {1208, 0x7807}, {1200, 0x7200}, {13488, 0x7200},
};

// Linear search of the short table; null for a number it does not list, so callers either test the
// result or run badCcsid first.
const CcsidInfo* find(int32_t ccsid) {
  for (const auto& c : kCcsids)
    if (c.ccsid == ccsid) return &c;
  return nullptr;
}

// Status and reason for a CCSID that cannot take part in a conversion.
bool badCcsid(int32_t ccsid, FeedBack* fb) {
  // The order of the tests picks the code: 0 gives 2/1, 65280 and up give 3/1, and what is left
  // but unknown, negative numbers included, gives 5/8. Feedback is written only when the result is
  // true, so the caller must set it on success.
  if (ccsid == 0) {
    setFeedback(fb, 2, 1);
    return true;
  }
  if (ccsid >= 65280) {
    setFeedback(fb, 3, 1);
    return true;
  }
  if (!find(ccsid) || cdra::iconvName(ccsid) == nullptr) {
    setFeedback(fb, 5, 8);
    return true;
  }
  return false;
}

// The source is checked before the target, so when both are bad the feedback describes the source.
// On failure the token is left as it was.
void openConversion(const int32_t* sCcsid, const int32_t*, const int32_t* tCcsid, const int32_t*,
                    const int32_t*, Token* token, FeedBack* fb) {
  if (badCcsid(*sCcsid, fb) || badCcsid(*tCcsid, fb)) return;
  // iconv_open takes the target name first, the reverse of this function's parameter order.
  iconv_t cd = iconv_open(cdra::iconvName(*tCcsid), cdra::iconvName(*sCcsid));
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    setFeedback(fb, 5, 8);
    return;
  }
  // Token layout: magic at 0, the iconv_t at 8, source CCSID at 16, target CCSID at 20. The handle
  // is copied as bytes because the token is a plain byte array.
  std::memset(token->bytes, 0, sizeof token->bytes);
  std::memcpy(token->bytes, kMagic, 4);
  std::memcpy(token->bytes + 8, &cd, sizeof cd);
  std::memcpy(token->bytes + 16, sCcsid, 4);
  std::memcpy(token->bytes + 20, tCcsid, 4);
  setFeedback(fb, 0, 0);
}

// Recovers the handle, or returns false when the magic is absent, as in a token that
// closeConversion has zeroed.
bool tokenOf(const Token* token, iconv_t* cd) {
  if (std::memcmp(token->bytes, kMagic, 4) != 0) return false;
  std::memcpy(cd, token->bytes + 8, sizeof *cd);
  return true;
}

void convert(const Token* token, const uint8_t* source, const int32_t* sourceLength,
             const int32_t* room, uint8_t* target, int32_t* written, int32_t* firstErrorByte,
             FeedBack* fb) {
  iconv_t cd;
  *written = 0;
  *firstErrorByte = 0;
  if (!tokenOf(token, &cd)) {
    setFeedback(fb, 6, 6);
    return;
  }
  // Must come before the casts to size_t below, where -1 would become a huge length.
  if (*sourceLength < 0 || *room < 0) {
    setFeedback(fb, 8, 1);
    return;
  }
  // Puts the descriptor back in its initial shift state, so a call does not depend on what an
  // earlier one left behind.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(source));
  size_t inLeft = static_cast<size_t>(*sourceLength);
  char* out = reinterpret_cast<char*>(target);
  size_t outLeft = static_cast<size_t>(*room);
  size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
  *written = static_cast<int32_t>(static_cast<size_t>(*room) - outLeft);
  // The written count is already set, so output produced before the stop is still reported. The
  // error position counts from 1: with 10 source bytes and 7 left over, 3 were converted and it
  // becomes 4.
  if (r == static_cast<size_t>(-1)) {
    *firstErrorByte = static_cast<int32_t>(static_cast<size_t>(*sourceLength) - inLeft + 1);
    // A full target gives status 4; a refused or incomplete character gives 1.
    setFeedback(fb, errno == E2BIG ? 4 : 1, 1);
    return;
  }
  setFeedback(fb, 0, 0);
}

void closeConversion(Token* token, FeedBack* fb) {
  iconv_t cd;
  if (!tokenOf(token, &cd)) {
    setFeedback(fb, 6, 6);
    return;
  }
  iconv_close(cd);
  // Wiping the magic makes a second close of this token end in 6/6 instead of passing a closed
  // handle to iconv_close.
  std::memset(token->bytes, 0, sizeof token->bytes);
  setFeedback(fb, 0, 0);
}

// Returns the scheme whole and then in parts: 0x4105 gives 0x4105, 4, 1 and 5. A bad CCSID leaves
// the values untouched.
void encodingScheme(const int32_t* ccsid, int32_t* values, FeedBack* fb) {
  if (badCcsid(*ccsid, fb)) return;
  uint32_t es = find(*ccsid)->encodingScheme;
  values[0] = static_cast<int32_t>(es);
  values[1] = static_cast<int32_t>(es >> 12);
  values[2] = static_cast<int32_t>((es >> 8) & 15);
  values[3] = static_cast<int32_t>(es & 0xFF);
  setFeedback(fb, 0, 0);
}

void controlFunctions(const int32_t* ccsid, const int32_t*, const int32_t*, int32_t*,
                      int32_t* definitions, FeedBack* fb) {
  if (badCcsid(*ccsid, fb)) return;
  uint32_t es = find(*ccsid)->encodingScheme;
  // For CCSID 37 the scheme 0x1100 shifts down to 1, giving 0x40 with width 1. CCSID 1200 gives
  // 0x20 with width 2, while 1208, scheme 0x7807, keeps width 1.
  bool ebcdic = (es >> 12) == 1;
  bool wide = es == 0x7200;
  definitions[0] = ebcdic ? 0x40 : 0x20;
  definitions[1] = wide ? 2 : 1;
  setFeedback(fb, 0, 0);
}

void ccsidOfCodePage(const int32_t* codePage, const int32_t* scheme, int32_t* ccsid,
                     int32_t* ccsidScheme, FeedBack* fb) {
  // The code page can be looked up as a CCSID because the table gives both the same number.
  const CcsidInfo* c = find(*codePage);
  if (!c) {
    setFeedback(fb, 5, 8);
    return;
  }
  *ccsid = c->ccsid;
  *ccsidScheme = static_cast<int32_t>(c->encodingScheme);
  // The requested scheme is not compared with the one found. A request of 0 still fills both
  // results but reports 1/3 rather than 0/0.
  if (*scheme == 0)
    setFeedback(fb, 1, 3);
  else
    setFeedback(fb, 0, 0);
}

// Positional initialisation: the order here has to follow the member order of CdraServices.
const ddc::CdraServices kIconv = {openConversion,   convert,         closeConversion,
                                  encodingScheme, controlFunctions, ccsidOfCodePage};

}  // namespace

// Clears the whole record first, so nothing from an earlier call remains beside the two codes.
void setFeedback(FeedBack* feedback, uint16_t status, uint16_t reason) {
  std::memset(feedback, 0, sizeof *feedback);
  feedback->status = status;
  feedback->reason = reason;
}

const ddc::CdraServices& iconvCdraServices() { return kIconv; }

// setCdraServices hands back the former binding, which the destructor restores. Nested scopes
// therefore have to end in reverse order of their creation.
IconvCdraScope::IconvCdraScope() : previous_(ddc::setCdraServices(&kIconv)) {}
IconvCdraScope::~IconvCdraScope() { ddc::setCdraServices(previous_); }

}  // namespace ddckit
