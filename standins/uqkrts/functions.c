/*
 * Stand-ins of the string and arithmetic services that a generated program
 * calls for the special functions of its logic (QYWSQRT, QYWSTLEN ...). A
 * function's value comes back through the last argument, which is the item
 * the logic assigns the function to; a string service that is a statement
 * of its own changes its first argument. Every argument arrives by reference
 * (a literal by content), and libcob tells each one's type, digits and
 * decimals, so a service reads and writes any item the logic may pass.
 *
 * A value goes into the receiving item rounded to the item's decimals (half
 * away from zero). A value the receiving item cannot hold, an argument a
 * function is not defined for (the square root of a negative number, a
 * division by zero) and positions outside an item end the run with a line
 * naming the service and the values, at the statement that called it.
 *
 * The arithmetic that a decimal number does exactly (ABS, CEIL, FLOOR, MAX,
 * MIN, MODF, NCMPR, ROUND, FLSET) is done on the decimal digits; the other
 * functions compute in the C library's long double.
 */
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <libcob.h>

#include "uqkrts_shared.h"

typedef unsigned char Wide[WIDE_SIZE];

/* The service running, for its messages. */
static const char* running;

static int fail(const char* format, ...) {
  char why[320];
  int at = snprintf(why, sizeof why, "%s: ", running);
  va_list list;
  va_start(list, format);
  vsnprintf(why + at, sizeof why - (size_t)at, format, list);
  va_end(list);
  uqkrtsStatementError(why);
  return 0;
}

/* Argument k (from 1), or NULL with the run ended when the call passed
   fewer. */
static cob_field* argument(int k) {
  cob_field* f = k <= cob_get_num_params() ? cob_get_param_field(k, running) : NULL;
  if (!f || !f->data) fail("called with %d arguments, the service needs argument %d", cob_get_num_params(), k);
  return f;
}

/* Whether the call passed the arguments the service takes. */
static int arguments(int wanted) {
  if (cob_get_num_params() == wanted) return 1;
  return fail("called with %d arguments, not %d", cob_get_num_params(), wanted);
}

static int isZero(const Wide w) { return uqkrtsDigitsZero(w + 1, WIDE_SIZE - 1); }
static int isWhole(const Wide w) { return uqkrtsDigitsZero(w + 1 + WIDE_INTEGER, WIDE_FRACTION); }
static int isNegative(const Wide w) { return w[0] == '-' && !isZero(w); }

/* The number as text: "-12.5", "0". */
static void text(char* out, size_t n, const Wide w) {
  size_t first = 1;
  while (first < 1 + WIDE_INTEGER - 1 && w[first] == '0') ++first;
  size_t last = WIDE_SIZE;
  while (last > 1 + WIDE_INTEGER && w[last - 1] == '0') --last;
  snprintf(out, n, "%s%.*s%s%.*s", isNegative(w) ? "-" : "", (int)(1 + WIDE_INTEGER - first), (const char*)w + first,
           last > 1 + WIDE_INTEGER ? "." : "", (int)(last - 1 - WIDE_INTEGER), (const char*)w + 1 + WIDE_INTEGER);
}

/* Argument k as a number; 0 with the run ended when it is none. */
static int number(int k, Wide w) {
  cob_field* f = argument(k);
  if (!f) return 0;
  if (!COB_FIELD_IS_NUMERIC(f)) return fail("argument %d is not a number", k);
  cob_field to = {WIDE_SIZE, w, &uqkrtsWideAttr};
  cob_move(f, &to);
  return 1;
}

static long double toLong(const Wide w) {
  char digits[WIDE_SIZE + 2];
  snprintf(digits, sizeof digits, "%c%.*s.%.*s", w[0], WIDE_INTEGER, (const char*)w + 1, WIDE_FRACTION,
           (const char*)w + 1 + WIDE_INTEGER);
  return strtold(digits, NULL);
}

/* Argument k as a whole number within [low, high]. */
static int whole(int k, long low, long high, long* out) {
  Wide w;
  if (!number(k, w)) return 0;
  char shown[48];
  text(shown, sizeof shown, w);
  if (!isWhole(w))
    return fail("argument %d, %s, is not a whole number", k, shown);
  const long double v = toLong(w);
  if (v < (long double)low || v > (long double)high)
    return fail("argument %d, %s, lies outside %ld to %ld", k, shown, low, high);
  *out = (long)v;
  return 1;
}

/* Rounds the magnitude at `scale` decimals (a negative scale rounds to tens,
   hundreds ...), half away from zero; 0 when the carry leaves the digits. */
static int roundAt(Wide w, int scale) {
  if (scale >= WIDE_FRACTION) return 1;
  if (scale < -WIDE_INTEGER) scale = -WIDE_INTEGER;
  const int at = 1 + WIDE_INTEGER + scale;
  int carry = w[at] >= '5';
  memset(w + at, '0', (size_t)(WIDE_SIZE - at));
  for (int i = at - 1; carry && i >= 1; --i)
    if (w[i] == '9') w[i] = '0';
    else ++w[i], carry = 0;
  return !carry;
}

/* Stores the value into argument k, the receiving item, rounded to its
   decimals; a value it cannot hold ends the run. */
static int store(int k, Wide w) {
  cob_field* f = argument(k);
  if (!f) return 0;
  if (!COB_FIELD_IS_NUMERIC(f)) return fail("the receiving item (argument %d) is not a number", k);
  const int scale = COB_FIELD_SCALE(f) > 0 ? COB_FIELD_SCALE(f) : 0;
  const int integers = (int)COB_FIELD_DIGITS(f) - scale;
  char shown[48];
  text(shown, sizeof shown, w);
  if (!roundAt(w, scale)) return fail("the value %s does not fit the receiving item", shown);
  for (int i = 1; i <= WIDE_INTEGER - integers; ++i)
    if (w[i] != '0')
      return fail("the value %s does not fit the receiving item of %d integer digits", shown, integers < 0 ? 0 : integers);
  if (isZero(w)) w[0] = '+';
  if (isNegative(w) && !COB_FIELD_HAVE_SIGN(f)) return fail("the value %s does not fit the receiving item, which has no sign", shown);
  cob_field from = {WIDE_SIZE, w, &uqkrtsWideAttr};
  cob_move(&from, f);
  return 1;
}

/* A value of extended precision: taken to all the decimals a number here
   holds, then stored, so that the store rounds it half away from zero as
   it rounds every other value (printing it at the item's decimals would
   round a value that is exactly a half, 0.125 at two decimals, to even). */
static int storeLong(int k, long double v) {
  if (!isfinite(v)) return fail("the value is too large for any item");
  char digits[96];
  const int n = snprintf(digits, sizeof digits, "%.*Lf", WIDE_FRACTION, v);
  Wide w;
  if (n <= 0 || (size_t)n >= sizeof digits || !uqkrtsReadNumber(w, (const unsigned char*)digits, (size_t)n))
    return fail("the value %.6Lg does not fit the receiving item", v);
  return store(k, w);
}

static int storeWhole(int k, long v) {
  char digits[32];
  Wide w;
  const int n = snprintf(digits, sizeof digits, "%ld", v);
  uqkrtsReadNumber(w, (const unsigned char*)digits, (size_t)n);
  return store(k, w);
}

/* ---- Arithmetic ------------------------------------------------------- */

/* The functions of one argument computed in long double; `defined` says
   where the function has a value, `why` what the run tells otherwise. */
typedef long double (*Unary)(long double);
static int unary(Unary f, int (*defined)(long double), const char* why) {
  Wide x;
  if (!arguments(2) || !number(1, x)) return 0;
  const long double v = toLong(x);
  if (defined && !defined(v)) {
    char shown[48];
    text(shown, sizeof shown, x);
    return fail("%s %s", why, shown);
  }
  return storeLong(2, f(v));
}

static int nonNegative(long double v) { return v >= 0; }
static int positive(long double v) { return v > 0; }
static int unit(long double v) { return v >= -1 && v <= 1; }

int QYWSQRT(void) { running = "QYWSQRT"; unary(sqrtl, nonNegative, "no square root of the negative number"); return 0; }
int QYWLOG(void) { running = "QYWLOG"; unary(logl, positive, "no logarithm of"); return 0; }
int QYWLOG10(void) { running = "QYWLOG10"; unary(log10l, positive, "no logarithm of"); return 0; }
int QYWEXP(void) { running = "QYWEXP"; unary(expl, NULL, NULL); return 0; }
int QYWSIN(void) { running = "QYWSIN"; unary(sinl, NULL, NULL); return 0; }
int QYWCOS(void) { running = "QYWCOS"; unary(cosl, NULL, NULL); return 0; }
int QYWTAN(void) { running = "QYWTAN"; unary(tanl, NULL, NULL); return 0; }
int QYWASIN(void) { running = "QYWASIN"; unary(asinl, unit, "no arc sine of a number outside -1 to 1:"); return 0; }
int QYWACOS(void) { running = "QYWACOS"; unary(acosl, unit, "no arc cosine of a number outside -1 to 1:"); return 0; }
int QYWATAN(void) { running = "QYWATAN"; unary(atanl, NULL, NULL); return 0; }
int QYWSINH(void) { running = "QYWSINH"; unary(sinhl, NULL, NULL); return 0; }
int QYWCOSH(void) { running = "QYWCOSH"; unary(coshl, NULL, NULL); return 0; }
int QYWTANH(void) { running = "QYWTANH"; unary(tanhl, NULL, NULL); return 0; }

/* The functions of one argument done on the digits. */
enum Exact { ABS, CEIL, FLOOR, SET };
static int exact(enum Exact what) {
  Wide x;
  if (!arguments(2) || !number(1, x)) return 0;
  if (what == ABS) x[0] = '+';
  if ((what == CEIL || what == FLOOR) && !isWhole(x)) {
    const int away = what == CEIL ? !isNegative(x) : isNegative(x);
    memset(x + 1 + WIDE_INTEGER, '0', WIDE_FRACTION);
    if (away) {
      int i = WIDE_INTEGER;
      while (i >= 1 && x[i] == '9') x[i--] = '0';
      if (i < 1) return fail("the value does not fit any item");
      ++x[i];
    }
  }
  return store(2, x);
}

int QYWABS(void) { running = "QYWABS"; exact(ABS); return 0; }
int QYWCEIL(void) { running = "QYWCEIL"; exact(CEIL); return 0; }
int QYWFLOOR(void) { running = "QYWFLOOR"; exact(FLOOR); return 0; }
int QYWFLSET(void) { running = "QYWFLSET"; exact(SET); return 0; }

/* QYWBYTES: the bytes the argument's item takes. */
int QYWBYTES(void) {
  running = "QYWBYTES";
  cob_field* f = arguments(2) ? argument(1) : NULL;
  if (f) storeWhole(2, (long)f->size);
  return 0;
}

/* QYWPRCSN: the digits a number item holds (integers and decimals); a
   character item's length. */
int QYWPRCSN(void) {
  running = "QYWPRCSN";
  cob_field* f = arguments(2) ? argument(1) : NULL;
  if (f) storeWhole(2, COB_FIELD_IS_NUMERIC(f) ? (long)COB_FIELD_DIGITS(f) : (long)f->size);
  return 0;
}

/* The functions of two arguments computed in long double. */
enum Binary { ADD, SUB, MUL, DIV, MOD, POW, ATAN2, LDEXP };
static int binary(enum Binary what) {
  Wide a, b;
  if (!arguments(3) || !number(1, a) || !number(2, b)) return 0;
  const long double x = toLong(a), y = toLong(b);
  char shownA[48], shownB[48];
  text(shownA, sizeof shownA, a), text(shownB, sizeof shownB, b);
  long double v = 0;
  switch (what) {
    case ADD: v = x + y; break;
    case SUB: v = x - y; break;
    case MUL: v = x * y; break;
    case DIV:
      if (isZero(b)) return fail("%s divided by zero", shownA);
      v = x / y;
      break;
    case MOD:
      if (isZero(b)) return fail("the remainder of %s divided by zero", shownA);
      v = fmodl(x, y);
      break;
    case POW:
      if (isZero(a) && isNegative(b)) return fail("zero to the negative power %s", shownB);
      if (isNegative(a) && y != floorl(y)) return fail("the negative number %s to the power %s, no whole number", shownA, shownB);
      v = powl(x, y);
      break;
    case ATAN2: v = atan2l(x, y); break;
    case LDEXP: {
      long e;
      if (!whole(2, -16384, 16384, &e)) return 0;
      v = ldexpl(x, (int)e);
      break;
    }
  }
  return storeLong(3, v);
}

int QYWFLADD(void) { running = "QYWFLADD"; binary(ADD); return 0; }
int QYWFLSUB(void) { running = "QYWFLSUB"; binary(SUB); return 0; }
int QYWFLMUL(void) { running = "QYWFLMUL"; binary(MUL); return 0; }
int QYWFLDIV(void) { running = "QYWFLDIV"; binary(DIV); return 0; }
int QYWFLMOD(void) { running = "QYWFLMOD"; binary(MOD); return 0; }
int QYWPOW(void) { running = "QYWPOW"; binary(POW); return 0; }
int QYWATAN2(void) { running = "QYWATAN2"; binary(ATAN2); return 0; }
int QYWLDEXP(void) { running = "QYWLDEXP"; binary(LDEXP); return 0; }

/* QYWMAX, QYWMIN: the larger, the smaller of the two; QYWNCMPR: -1, 0 or
   1 as the first is below, equal to or above the second. */
enum Compare { MAX, MIN, NCMPR };
static int compare(enum Compare what) {
  Wide a, b;
  if (!arguments(3) || !number(1, a) || !number(2, b)) return 0;
  const int order = uqkrtsCompareWide(a, b);
  if (what == NCMPR) return storeWhole(3, order < 0 ? -1 : order > 0);
  return store(3, (what == MAX) == (order >= 0) ? a : b);
}

int QYWMAX(void) { running = "QYWMAX"; compare(MAX); return 0; }
int QYWMIN(void) { running = "QYWMIN"; compare(MIN); return 0; }
int QYWNCMPR(void) { running = "QYWNCMPR"; compare(NCMPR); return 0; }

/* QYWROUND(X, N): X rounded to N decimals (a negative N to tens, hundreds
   ...), half away from zero. */
int QYWROUND(void) {
  running = "QYWROUND";
  Wide x;
  long places;
  if (!arguments(3) || !number(1, x) || !whole(2, -WIDE_INTEGER, WIDE_FRACTION, &places)) return 0;
  char shown[48];
  text(shown, sizeof shown, x);
  if (!roundAt(x, (int)places)) return fail("%s rounded to %ld decimals does not fit any item", shown, places);
  store(3, x);
  return 0;
}

/* QYWMODF(X, I): the fraction of X, with X's sign; I takes the whole part. */
int QYWMODF(void) {
  running = "QYWMODF";
  Wide x, part;
  if (!arguments(3) || !number(1, x)) return 0;
  memcpy(part, x, WIDE_SIZE);
  memset(part + 1 + WIDE_INTEGER, '0', WIDE_FRACTION);
  memset(x + 1, '0', WIDE_INTEGER);
  if (store(2, part)) store(3, x);
  return 0;
}

/* QYWFREXP(X, E): the fraction of X in [0.5, 1) with X's sign (0 for 0); E
   takes the power of two it is multiplied by. */
int QYWFREXP(void) {
  running = "QYWFREXP";
  Wide x;
  if (!arguments(3) || !number(1, x)) return 0;
  int e = 0;
  const long double m = frexpl(toLong(x), &e);
  if (storeWhole(2, e)) storeLong(3, m);
  return 0;
}

/* ---- Strings ---------------------------------------------------------- */

/* The length of an item's string: the characters before its first NUL,
   without the blanks at its end. */
static size_t stringLength(const cob_field* f) {
  const unsigned char* nul = memchr(f->data, '\0', f->size);
  size_t n = nul ? (size_t)(nul - f->data) : f->size;
  while (n > 0 && f->data[n - 1] == ' ') --n;
  return n;
}

/* The characters of argument `item` from the position in argument `at`
   for the count in argument `count` (each from 1): where they start (from
   0) and how many. A position one past the item takes a count of 0. */
static int span(int item, int at, int count, size_t* from, size_t* n) {
  cob_field* f = argument(item);
  long p = 0, c = 0;
  if (!f || !whole(at, -999999999L, 999999999L, &p) || !whole(count, -999999999L, 999999999L, &c)) return 0;
  if (p < 1 || c < 0 || (size_t)p - 1 + (size_t)c > f->size)
    return fail("the %ld characters from position %ld (arguments %d and %d) lie outside the %lu characters of argument %d",
                c, p, at, count, (unsigned long)f->size, item);
  *from = (size_t)p - 1, *n = (size_t)c;
  return 1;
}

/* Puts `n` characters into the item, then blanks to its end. */
static void fill(cob_field* f, const unsigned char* text, size_t n) {
  if (n > f->size) n = f->size;
  memmove(f->data, text, n);
  memset(f->data + n, ' ', f->size - n);
}

/* QYWSTLEN(S): the length of S's string. */
int QYWSTLEN(void) {
  running = "QYWSTLEN";
  cob_field* s = arguments(2) ? argument(1) : NULL;
  if (s) storeWhole(2, (long)stringLength(s));
  return 0;
}

/* QYWSNULT(S): the blanks after S's string become NULs. */
int QYWSNULT(void) {
  running = "QYWSNULT";
  cob_field* s = arguments(1) ? argument(1) : NULL;
  if (!s) return 0;
  const size_t n = stringLength(s);
  memset(s->data + n, '\0', s->size - n);
  return 0;
}

/* QYWSBLKT(S): S's first NUL and all after it become blanks. */
int QYWSBLKT(void) {
  running = "QYWSBLKT";
  cob_field* s = arguments(1) ? argument(1) : NULL;
  if (!s) return 0;
  unsigned char* nul = memchr(s->data, '\0', s->size);
  if (nul) memset(nul, ' ', s->size - (size_t)(nul - s->data));
  return 0;
}

/* QYWSSET(T, P, L, C): the L characters of T from P become C's first
   character (a blank when C is empty). */
int QYWSSET(void) {
  running = "QYWSSET";
  size_t from, n;
  if (!arguments(4) || !span(1, 2, 3, &from, &n)) return 0;
  cob_field *t = argument(1), *c = argument(4);
  if (!c) return 0;
  memset(t->data + from, c->size > 0 ? c->data[0] : ' ', n);
  return 0;
}

/* QYWSCOPY(T, TP, TL, S, SP, SL): S's SL characters from SP go into T's TL
   characters from TP, cut or padded with blanks as a move of characters. */
int QYWSCOPY(void) {
  running = "QYWSCOPY";
  size_t to, toCount, from, fromCount;
  if (!arguments(6) || !span(1, 2, 3, &to, &toCount) || !span(4, 5, 6, &from, &fromCount)) return 0;
  cob_field *t = argument(1), *s = argument(4);
  const size_t n = fromCount < toCount ? fromCount : toCount;
  memmove(t->data + to, s->data + from, n);
  memset(t->data + to + n, ' ', toCount - n);
  return 0;
}

/* QYWSCMPR(A, AP, AL, B, BP, BL): -1, 0 or 1 as A's AL characters from AP
   stand before, equal or after B's BL characters from BP, the shorter
   compared as if padded with blanks. */
int QYWSCMPR(void) {
  running = "QYWSCMPR";
  size_t a, an, b, bn;
  if (!arguments(7) || !span(1, 2, 3, &a, &an) || !span(4, 5, 6, &b, &bn)) return 0;
  const unsigned char *x = argument(1)->data + a, *y = argument(4)->data + b;
  int order = 0;
  for (size_t i = 0; order == 0 && i < (an > bn ? an : bn); ++i) {
    const unsigned char l = i < an ? x[i] : ' ', r = i < bn ? y[i] : ' ';
    order = (l > r) - (l < r);
  }
  storeWhole(7, order);
  return 0;
}

/* QYWSCNCT(T, S): S's string is put after T's string, cut at T's end; the
   rest of T becomes blanks. The value is the length of T's string then. */
static int concatenate(cob_field* t, const cob_field* separator, const cob_field* s, int result) {
  const size_t tn = stringLength(t), sn = stringLength(s);
  size_t gap = 0;
  if (separator && tn > 0 && sn > 0) {
    const unsigned char* nul = memchr(separator->data, '\0', separator->size);
    gap = nul ? (size_t)(nul - separator->data) : separator->size;
  }
  unsigned char* joined = malloc(tn + gap + sn + 1);
  if (!joined) return fail("no room to join the strings");
  memcpy(joined, t->data, tn);
  if (gap) memcpy(joined + tn, separator->data, gap);
  memcpy(joined + tn + gap, s->data, sn);
  fill(t, joined, tn + gap + sn);
  free(joined);
  return storeWhole(result, (long)stringLength(t));
}

int QYWSCNCT(void) {
  running = "QYWSCNCT";
  cob_field *t = arguments(3) ? argument(1) : NULL, *s = t ? argument(2) : NULL;
  if (s) concatenate(t, NULL, s, 3);
  return 0;
}

/* QYWSCCWS(T, S, W): as QYWSCNCT, with W's characters (up to a NUL, blanks
   kept) between the two strings when neither is empty. */
int QYWSCCWS(void) {
  running = "QYWSCCWS";
  cob_field *t = arguments(4) ? argument(1) : NULL, *s = t ? argument(2) : NULL, *w = s ? argument(3) : NULL;
  if (w) concatenate(t, w, s, 4);
  return 0;
}

/* QYWSFIND(S, P, L, F): looks for F's string in S's L characters from P.
   Found: P takes the position where it starts and the value is 0; not
   found, or F's string is empty: P stays and the value is 1. */
int QYWSFIND(void) {
  running = "QYWSFIND";
  size_t from, n;
  if (!arguments(5) || !span(1, 2, 3, &from, &n)) return 0;
  cob_field *s = argument(1), *f = argument(4);
  if (!f) return 0;
  const size_t fn = stringLength(f);
  for (size_t at = from; fn > 0 && at + fn <= from + n; ++at)
    if (memcmp(s->data + at, f->data, fn) == 0) {
      if (storeWhole(2, (long)at + 1)) storeWhole(5, 0);
      return 0;
    }
  storeWhole(5, 1);
  return 0;
}

/* QYWSTOKN(T, S, P, L, D): the next token of S's L characters from P, the
   characters of D up to a NUL (blanks included) separating tokens. T takes
   the token (cut or padded with blanks), P the position after it, L the
   characters left; the value is the token's length, 0 when none is left. */
int QYWSTOKN(void) {
  running = "QYWSTOKN";
  size_t from, n;
  if (!arguments(6) || !span(2, 3, 4, &from, &n)) return 0;
  cob_field *t = argument(1), *s = argument(2), *d = argument(5);
  if (!t || !d) return 0;
  const unsigned char* nul = memchr(d->data, '\0', d->size);
  const size_t dn = nul ? (size_t)(nul - d->data) : d->size;
  const size_t end = from + n;
  size_t at = from;
  while (at < end && memchr(d->data, s->data[at], dn)) ++at;
  size_t last = at;
  while (last < end && !memchr(d->data, s->data[last], dn)) ++last;
  unsigned char* token = malloc(last - at + 1);
  if (!token) return fail("no room for the token");
  memcpy(token, s->data + at, last - at);
  fill(t, token, last - at);
  free(token);
  if (storeWhole(3, (long)last + 1) && storeWhole(4, (long)(end - last))) storeWhole(6, (long)(last - at));
  return 0;
}
