/*
 * Stand-in of the hexadecimal service (request block UQKSHHEX) that a
 * generated program calls to move between a hexadecimal item and another
 * item of a different length or kind, and to compare them:
 *
 * - a move of a hexadecimal item into a longer one puts the bytes at the
 *   left and fills the rest with X"00";
 * - an expansion writes each byte of the hexadecimal item as two capital
 *   hexadecimal digits into the characters, high half first, as many as the
 *   characters hold, and blanks after the digits;
 * - a compression reads the characters as hexadecimal digits, two to a byte
 *   (capitals or small letters), up to the first blank or the end; the bytes
 *   after the digits become X"00". A character that is no hexadecimal digit,
 *   or an odd number of digits, ends the run at the statement;
 * - a comparison of two hexadecimal items compares their bytes, the shorter
 *   one extended with X"00"; a hexadecimal item and characters compare as
 *   the item's digits (its expansion) and the characters, the shorter one
 *   extended with blanks.
 *
 * The lengths come from the request block and are kept within the items
 * the program passed.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <libcob.h>

#include "uqkrts_shared.h"

enum {
  HEX_SVCS_NUM = 8, HEX_SRC_STR_LEN = 12, HEX_TGT_STR_LEN = 16, HEX_RESULTS = 20,
  HEX_MOVE = 1, HEX_COMPRESS_STR, HEX_EXPAND_STR, HEX_HEX_COMPARE, HEX_CHA_COMPARE
};

static uint32_t get32(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

/* A length of the request block within parameter `parameter`. */
static size_t within(int parameter, uint32_t length) {
  cob_field* given = cob_get_param_field(parameter, "UQKRSVCS");
  if ((int32_t)length < 0) return 0;
  return given && given->size < length ? given->size : length;
}

static int digitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

static void expand(unsigned char* out, size_t outLength, const unsigned char* bytes, size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < outLength; ++i)
    out[i] = i / 2 < n ? (unsigned char)kDigits[i % 2 == 0 ? bytes[i / 2] >> 4 : bytes[i / 2] & 0xF] : ' ';
}

static int compress(unsigned char* out, size_t outLength, const unsigned char* text, size_t n) {
  size_t digits = 0;
  while (digits < n && text[digits] != ' ') ++digits;
  for (size_t i = digits; i < n; ++i)
    if (text[i] != ' ') digits = n;  /* a blank inside the digits */
  char shown[4 * 40 + 8], why[256];
  for (size_t i = 0; i < digits; ++i)
    if (digitValue(text[i]) < 0 || digits % 2 != 0) {
      uqkrtsQuoted(shown, sizeof shown, text, n);
      snprintf(why, sizeof why, "the characters %s moved to a hexadecimal item are no pairs of hexadecimal digits",
               shown);
      uqkrtsStatementError(why);
      return 0;
    }
  memset(out, 0, outLength);
  for (size_t i = 0; i + 1 < digits && i / 2 < outLength; i += 2)
    out[i / 2] = (unsigned char)(digitValue(text[i]) << 4 | digitValue(text[i + 1]));
  return 1;
}

/* The order of a and b, the shorter extended with `fill`. */
static int order(const unsigned char* a, size_t an, const unsigned char* b, size_t bn, unsigned char fill) {
  for (size_t i = 0; i < an || i < bn; ++i) {
    const unsigned char x = i < an ? a[i] : fill, y = i < bn ? b[i] : fill;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

void uqkrtsHexService(unsigned char* request, unsigned char* source, unsigned char* target) {
  const uint32_t service = get32(request + HEX_SVCS_NUM);
  const size_t sourceLength = within(3, get32(request + HEX_SRC_STR_LEN));
  const size_t targetLength = within(4, get32(request + HEX_TGT_STR_LEN));
  int relation;
  switch (service) {
    case HEX_MOVE:
      memmove(target, source, sourceLength < targetLength ? sourceLength : targetLength);
      if (sourceLength < targetLength) memset(target + sourceLength, 0, targetLength - sourceLength);
      return;
    case HEX_EXPAND_STR:
      expand(target, targetLength, source, sourceLength);
      return;
    case HEX_COMPRESS_STR:
      compress(target, targetLength, source, sourceLength);
      return;
    case HEX_HEX_COMPARE:
      relation = order(source, sourceLength, target, targetLength, 0);
      break;
    case HEX_CHA_COMPARE: {
      unsigned char digits[2 * 32767];
      const size_t n = 2 * sourceLength < sizeof digits ? 2 * sourceLength : sizeof digits;
      expand(digits, n, source, sourceLength);
      relation = order(digits, n, target, targetLength, ' ');
      break;
    }
    default: {
      char why[64];
      snprintf(why, sizeof why, "hexadecimal service %u is not stood in", (unsigned)service);
      uqkrtsStatementError(why);
      return;
    }
  }
  /* EQ NE GT LT GE LE of the relation as asked, then mirrored (the
     characters on the left); a comparison of two hexadecimal items reads
     the first six. */
  const int holds[6] = {relation == 0, relation != 0, relation > 0, relation < 0, relation >= 0, relation <= 0};
  const int mirror[6] = {relation == 0, relation != 0, relation < 0, relation > 0, relation <= 0, relation >= 0};
  unsigned char* results = request + HEX_RESULTS + (service == HEX_CHA_COMPARE ? 6 : 0);
  for (int i = 0; i < 6; ++i) {
    results[i] = holds[i] ? 'Y' : 'N';
    if (service == HEX_CHA_COMPARE) results[6 + i] = mirror[i] ? 'Y' : 'N';
  }
}
