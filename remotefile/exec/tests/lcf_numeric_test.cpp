// Numeric converters: rounding, truncation and exactness, range limits,
// signs, float forms and special values, complex parts and the decimal digit
// paths, each as (severity, message, information) and the bytes written.
#include "lcf_fixture.h"
#include "testkit/iconv_cdra.h"

namespace {

using namespace lcftest;

TEST(NumericConverters, PackedIntoFloatRoundsAndTruncates) {
  List src = packed(1, 1, false);  // 0.1
  struct Case { int form, fit; Bytes expect; };
  // The binary fraction of 0.1 repeats without end. Fit 0 rounds its last byte up to CD and fit 1
  // cuts it at CC. Form 3 is hexadecimal: characteristic 0x40 is 16^0, and the fraction starts
  // with the digit 1.
  for (const Case& c : {Case{0, 0, {0x3D, 0xCC, 0xCC, 0xCD}}, Case{0, 1, {0x3D, 0xCC, 0xCC, 0xCC}},
                        Case{3, 0, {0x40, 0x19, 0x99, 0x9A}}}) {
    List out = floating(c.form, c.fit);
    Bytes t;
    EXPECT_EQ(convert(FMTPKFL, src, {0x01}, out, &t, 4), kOk) << c.form << "/" << c.fit;
    EXPECT_EQ(t, c.expect) << c.form << "/" << c.fit;
  }
}

TEST(NumericConverters, PackedScaleChangesRoundTruncateExact) {
  struct Case { Bytes source; int fit; Bytes expect; Outcome result; };
  List src = packed(5, 3, true);  // 12.345
  // Going from scale 3 to 2 drops the digit 5, exactly half. Fit 0 rounds the magnitude, giving
  // 12.35 and -12.35, fit 1 cuts to 12.34, and fit 2 reports information 22 because a nonzero
  // digit was lost.
  for (const Case& c : {Case{{0x12, 0x34, 0x5C}, 0, {0x01, 0x23, 0x5C}, kOk},
                        Case{{0x12, 0x34, 0x5D}, 0, {0x01, 0x23, 0x5D}, kOk},
                        Case{{0x12, 0x34, 0x5C}, 1, {0x01, 0x23, 0x4C}, kOk},
                        Case{{0x12, 0x34, 0x5C}, 2, {0x01, 0x23, 0x4C}, Outcome{2, 102, 22}}}) {
    List out = packed(5, 2, true, c.fit);
    Bytes t;
    // Through the internal number (BINARY source of the same value) and directly.
    EXPECT_EQ(convert(FMTPKPK, src, c.source, out, &t, 3), c.result);
    // The digit path stops before the sign when EXACT fails.
    Bytes direct = c.expect;
    // Clearing the low nibble turns the expected 0x4C into 0x40: the last digit is there, the sign
    // is not.
    if (c.fit == 2) direct[2] &= 0xF0;
    EXPECT_EQ(t, direct);
    List bin = binary(32, true, 0, 3, 10, 9);
    int32_t v = (c.source[2] & 0xF) == 0xD ? -12345 : 12345;
    Bytes b = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    // This route writes the sign even when EXACT fails, so the full expected bytes are compared
    // here.
    EXPECT_EQ(convert(FMTBNPK, bin, b, out, &t, 3), c.result);
    EXPECT_EQ(t, c.expect);
  }
}

TEST(NumericConverters, BinaryTargetsRangesAndSignConversion) {
  struct Case { int32_t value; int size; bool isSigned; int sgncnv; Bytes expect; Outcome result; };
  // The range is checked against the target width: -32768 is the last value that fits signed 16
  // bits, 32768 the first that does not. For -5 into an unsigned field, SGNCNV 0 stores the
  // magnitude 5 with a warning, while SGNCNV 1 stores the two's complement bits FFFB without one.
  for (const Case& c : {Case{-32768, 16, true, 0, {0x80, 0x00}, kOk},
                        Case{32768, 16, true, 0, {}, Outcome{2, 102, 11}},
                        Case{65536, 16, false, 0, {}, Outcome{2, 102, 11}},
                        Case{-5, 16, false, 0, {0x00, 0x05}, Outcome{1, 101, 12}},
                        Case{-5, 16, false, 1, {0xFF, 0xFB}, kOk},
                        Case{-2, 16, true, 0, {0xFF, 0xFE}, kOk}}) {
    List in = binary(32, true);
    List out = binary(c.size, c.isSigned);
    out.set(lcf::bn::SGNCNV, c.sgncnv);
    Bytes t;
    uint32_t u = static_cast<uint32_t>(c.value);
    EXPECT_EQ(convert(FMTBNBN, in, {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)},
                      out, &t, 2), c.result) << c.value;
    // Rows that fail leave expect empty, so the target bytes of a failed conversion are not pinned
    // down here.
    if (!c.expect.empty()) {
      EXPECT_EQ(t, c.expect) << c.value;
    }
  }
}

TEST(NumericConverters, BinaryPartialBytesAndReversedOrder) {
  List in = binary(12, false);
  List out = binary(32, false);
  Bytes t;
  // A 12-bit source is left-aligned in its two bytes: AB CD yields 0xABC, and the trailing D is
  // ignored.
  EXPECT_EQ(convert(FMTBNBN, in, {0xAB, 0xCD}, out, &t, 4), kOk);
  EXPECT_EQ(t, (Bytes{0, 0, 0x0A, 0xBC}));
  // A 12-bit target keeps the low 4 bits of its second byte.
  List narrow = binary(12, false);
  // The last argument prefills the target, so the F in the expected 0xCF is the old content
  // showing through.
  EXPECT_EQ(convert(FMTBNBN, out, {0, 0, 0x0A, 0xBC}, narrow, &t, 2, 0x0F), kOk);
  EXPECT_EQ(t, (Bytes{0xAB, 0xCF}));
  List rev = binary(16, true);
  rev.set(lcf::bn::BYTRVS, 1);
  // The value 0x0ABC is first right-aligned in 16 bits and then reversed, which puts BC before 0A.
  EXPECT_EQ(convert(FMTBNBN, in, {0xAB, 0xCD}, rev, &t, 2), kOk);
  EXPECT_EQ(t, (Bytes{0xBC, 0x0A}));
  // COMP-5 style: -2 least significant byte first.
  List s16 = binary(16, true);
  EXPECT_EQ(convert(FMTBNBN, s16, {0xFF, 0xFE}, rev, &t, 2), kOk);
  EXPECT_EQ(t, (Bytes{0xFE, 0xFF}));
}

TEST(NumericConverters, BinarySizeZeroIsDerivedInACopy) {
  // Size 0 asks for a width derived from the precision: four decimal digits give 16 bits, so 27 0F
  // is read as 9999.
  List in = binary(0, false, 0, 0, 10, 4);
  List out = binary(32, false);
  Bytes t;
  EXPECT_EQ(convert(FMTBNBN, in, {0x27, 0x0F}, out, &t, 4), kOk);
  EXPECT_EQ(t, (Bytes{0, 0, 0x27, 0x0F}));
  // The caller's list must still hold 0, or a later use of the same list would see a size it never
  // set.
  EXPECT_EQ(in.at(lcf::bn::SIZE), 0);
  // CNSTR limits the value by precision and not by width. 10000 fits 16 bits easily but has five
  // digits, so it is refused with information 21 while 9999 passes.
  List cnstr = binary(16, false, 0, 0, 10, 4);
  cnstr.set(lcf::bn::CNSTR, 1);
  EXPECT_EQ(convert(FMTBNBN, out, {0, 0, 0x27, 0x0F}, cnstr, &t, 2), kOk);
  EXPECT_EQ(convert(FMTBNBN, out, {0, 0, 0x27, 0x10}, cnstr, &t, 2), (Outcome{2, 102, 21}));
  // No width can be derived for ten digits. The message tells which side is at fault: 52 for the
  // source list, 61 for the target list.
  List bad = binary(0, false, 0, 0, 10, 10);
  EXPECT_EQ(convert(FMTBNBN, bad, {0, 0, 0, 0}, out, &t, 4), (Outcome{3, 52, 0}));
  EXPECT_EQ(convert(FMTBNBN, out, {0, 0, 0, 0}, bad, &t, 4), (Outcome{3, 61, 0}));
}

TEST(NumericConverters, FloatSpecialValuesAndOverflow) {
  Bytes t;
  List fb32 = floating(0);
  List pk5 = packed(5, 0, true);
  // An all-ones exponent with a zero fraction is infinity, information 15; with a nonzero fraction
  // it is not a number, information 14.
  EXPECT_EQ(convert(FMTFLPK, fb32, {0x7F, 0x80, 0, 0}, pk5, &t, 3), (Outcome{2, 102, 15}));
  EXPECT_EQ(convert(FMTFLPK, fb32, {0x7F, 0xC0, 0, 0}, pk5, &t, 3), (Outcome{2, 102, 14}));
  List fb80 = floating(2);
  EXPECT_EQ(convert(FMTFLPK, fb80, {0x7F, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0}, pk5, &t, 3),
            (Outcome{2, 102, 14}));
  // 1.5 x 2^200 as an FB64 into FB32.
  List fb64 = floating(1);
  // Exponent field 0x4C7 is 1223, less the bias 1023 gives 200, beyond the FB32 limit near 2^128.
  // The target is still filled, with the pattern checked next.
  EXPECT_EQ(convert(FMTFLFL, fb64, {0x4C, 0x78, 0, 0, 0, 0, 0, 0}, fb32, &t, 4), (Outcome{2, 102, 5}));
  EXPECT_EQ(t, (Bytes{0x7F, 0xFF, 0xFF, 0xFF}));
  // Negative infinity is carried into a binary form; a hexadecimal form refuses it.
  EXPECT_EQ(convert(FMTFLFL, fb64, {0xFF, 0xF0, 0, 0, 0, 0, 0, 0}, fb32, &t, 4), kOk);
  EXPECT_EQ(t, (Bytes{0xFF, 0x80, 0x00, 0x00}));
  List fh64 = floating(4);
  EXPECT_EQ(convert(FMTFLFL, fb64, {0xFF, 0xF0, 0, 0, 0, 0, 0, 0}, fh64, &t, 8), (Outcome{2, 102, 15}));
  List badForm = floating(7);
  EXPECT_EQ(convert(FMTFLFL, fb64, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, badForm, &t, 8), (Outcome{3, 59, 0}));
}

TEST(NumericConverters, FloatRoundTripsThroughDecimal) {
  // 0.1 as FB64 into PACKED(17, SCALE 16) rounds to the nearest 16 digits.
  List fb64 = floating(1);
  List out = packed(17, 16, true);
  Bytes t;
  // The nearest FB64 to 0.1 exceeds it by about 5.5 x 10^-18, below half of the sixteenth decimal,
  // so the digits come out as 1 followed by fifteen zeros.
  EXPECT_EQ(convert(FMTFLPK, fb64, {0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}, out, &t, 9), kOk);
  EXPECT_EQ(t, (Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C}));
  // -2.5 as FB32 into a signed BINARY: ROUND goes half away from zero.
  List fb32 = floating(0);
  List b = binary(16, true);
  // The result is -3, FFFD; rounding half to even would give -2, FFFE.
  EXPECT_EQ(convert(FMTFLBN, fb32, {0xC0, 0x20, 0, 0}, b, &t, 2), kOk);
  EXPECT_EQ(t, (Bytes{0xFF, 0xFD}));
  // Zero of either sign is all zero bytes.
  List pkIn = packed(3, 0, true);
  // The source is minus zero, yet the target gets no sign bit. The 0xEE prefill proves that the
  // zeros were really written.
  EXPECT_EQ(convert(FMTPKFL, pkIn, {0x00, 0x0D}, fb32, &t, 4, 0xEE), kOk);
  EXPECT_EQ(t, (Bytes{0, 0, 0, 0}));
}

TEST(NumericConverters, ComplexParts) {
  List cb = binary(16, true);
  cb.set(lcf::bn::COMPLEX, 1);
  List pk5 = packed(5, 0, true);
  Bytes t;
  // A complex source cannot go into a real target, whatever its imaginary part. The refusal comes
  // before any byte is stored, so the prefill survives.
  EXPECT_EQ(convert(FMTBNPK, cb, {0, 1, 0, 2}, pk5, &t, 3, 0xEE), (Outcome{2, 102, 18}));
  EXPECT_EQ(t, (Bytes{0xEE, 0xEE, 0xEE}));
  // Real source, complex FLOAT target: the imaginary part is zero.
  List cf = floating(0);
  cf.set(lcf::fl::COMPLEX, 1);
  List b16 = binary(16, true);
  EXPECT_EQ(convert(FMTBNFL, b16, {0, 1}, cf, &t, 8, 0xEE), kOk);
  EXPECT_EQ(t, (Bytes{0x3F, 0x80, 0, 0, 0, 0, 0, 0}));
  // Complex into complex converts both parts.
  List cp = packed(3, 0, true);
  cp.set(lcf::pk::COMPLEX, 1);
  // The parts lie one after the other and keep their own signs: 1 becomes 00 1C and -2 becomes 00
  // 2D.
  EXPECT_EQ(convert(FMTBNPK, cb, {0, 1, 0xFF, 0xFE}, cp, &t, 4), kOk);
  EXPECT_EQ(t, (Bytes{0x00, 0x1C, 0x00, 0x2D}));
  // Real PACKED into complex PACKED: imaginary part zero with the plus nibble.
  List p3 = packed(3, 0, true);
  // The minus of the real part must not spread to the zero imaginary part, which ends in C.
  EXPECT_EQ(convert(FMTPKPK, p3, {0x12, 0x3D}, cp, &t, 4, 0xEE), kOk);
  EXPECT_EQ(t, (Bytes{0x12, 0x3D, 0x00, 0x0C}));
}

TEST(NumericConverters, PackedSourceSignsAndDigits) {
  List in = packed(3, 0, true);
  // The lists decide how a sign nibble is read: C makes 123 positive, 0x7B, and B makes it
  // negative, 0xFF85. A digit nibble above 9, as in 1A, is a different error, information 35.
  in.set(lcf::pk::SGNPLS, signList("CAEF")).set(lcf::pk::SGNMNS, signList("DB"));
  List out = binary(16, true);
  struct Case { Bytes source; Outcome result; Bytes expect; };
  for (const Case& c : {Case{{0x12, 0x3C}, kOk, {0x00, 0x7B}}, Case{{0x12, 0x3B}, kOk, {0xFF, 0x85}},
                        Case{{0x1A, 0x3C}, Outcome{3, 103, 35}, {}}}) {
    Bytes t;
    EXPECT_EQ(convert(FMTPKBN, in, c.source, out, &t, 2), c.result);
    if (!c.expect.empty()) {
      EXPECT_EQ(t, c.expect);
    }
  }
  List uns = packed(3, 0, true);
  // With just the unsigned list left, E matches no accepted sign and information 36 is reported.
  uns.set(lcf::pk::SGNPLS, 0).set(lcf::pk::SGNMNS, 0).set(lcf::pk::SGNUNS, signList("F"));
  Bytes t;
  EXPECT_EQ(convert(FMTPKBN, uns, {0x12, 0x3E}, out, &t, 2), (Outcome{3, 103, 36}));
}

TEST(NumericConverters, PackedTargetPadNibble) {
  List in = binary(32, true);
  List out = packed(4, 0, true);
  Bytes t;
  // Four digits and a sign leave one spare nibble in three bytes. Without CNSTR it takes a fifth
  // digit, so 12345 (0x3039) fits a four-digit field; with CNSTR the same value is refused.
  EXPECT_EQ(convert(FMTBNPK, in, {0, 0, 0x30, 0x39}, out, &t, 3), kOk);
  EXPECT_EQ(t, (Bytes{0x12, 0x34, 0x5C}));
  out.set(lcf::pk::CNSTR, 1);
  EXPECT_EQ(convert(FMTBNPK, in, {0, 0, 0x30, 0x39}, out, &t, 3), (Outcome{2, 102, 21}));
  out.set(lcf::pk::CNSTR, 0);
  // 123456 needs six digits and there are five nibbles. The error is reported, but the low five
  // digits are stored all the same.
  EXPECT_EQ(convert(FMTBNPK, in, {0, 0x01, 0xE2, 0x40}, out, &t, 3), (Outcome{2, 102, 11}));
  EXPECT_EQ(t, (Bytes{0x23, 0x45, 0x6C}));
}

TEST(NumericConverters, DecimalDigitPaths) {
  List src = packed(5, 2, true);
  Bytes s = {0x12, 0x34, 0x5C};
  struct Case { List out; size_t size; Outcome result; Bytes expect; };
  List p3r = packed(3, 0, true, 0), p3e = packed(3, 0, true, 2), p1 = packed(1, 0, true),
       p2 = packed(2, 0, true), p2c = packed(2, 0, true);
  p2c.set(lcf::pk::CNSTR, 1);
  // The source is 123.45. Rounding drops .45 to give 123, and EXACT fails with the sign nibble
  // still 0. One digit cannot hold 123; two digits can through the pad nibble, unless CNSTR
  // forbids it.
  for (Case c : {Case{p3r, 2, kOk, {0x12, 0x3C}}, Case{p3e, 2, Outcome{2, 102, 22}, {0x12, 0x30}},
                 Case{p1, 1, Outcome{2, 102, 11}, {}}, Case{p2, 2, kOk, {0x12, 0x3C}},
                 Case{p2c, 2, Outcome{2, 102, 21}, {}}}) {
    Bytes t;
    EXPECT_EQ(convert(FMTPKPK, src, s, c.out, &t, c.size), c.result);
    if (!c.expect.empty()) {
      EXPECT_EQ(t, c.expect);
    }
  }
  Bytes t;
  List z = zoned(3, 0, true, 2);
  List p = packed(3, 0, true);
  EXPECT_EQ(convert(FMTZNPK, z, {0xF1, 0xF2, 0xD3}, p, &t, 2), kOk);
  EXPECT_EQ(t, (Bytes{0x12, 0x3D}));
  List zu = zoned(3, 0, false);
  // An unsigned target keeps the digits of -123 and drops the sign, which is a warning and not an
  // error.
  EXPECT_EQ(convert(FMTPKZN, p, {0x12, 0x3D}, zu, &t, 3), (Outcome{1, 101, 12}));
  EXPECT_EQ(t, (Bytes{0xF1, 0xF2, 0xF3}));
  // A zone other than ZONENC in a middle byte.
  EXPECT_EQ(convert(FMTZNPK, z, {0xF1, 0xC5, 0xD3}, p, &t, 2), (Outcome{3, 103, 39}));
  // Rounding carries out of the first position.
  List z2 = zoned(2, 0, false, 2, 0xF, "C", "D", 37);
  z2.set(lcf::zn::SIGNED, 0);
  List src3 = zoned(3, 1, false);
  // 99.5 rounds to 100, which needs a third digit, so overflow must be tested after rounding. 19.5
  // carries just one place, to 20, and fits.
  EXPECT_EQ(convert(FMTZNZN, src3, {0xF9, 0xF9, 0xF5}, z2, &t, 2), (Outcome{2, 102, 11}));
  EXPECT_EQ(convert(FMTZNZN, src3, {0xF1, 0xF9, 0xF5}, z2, &t, 2), kOk);
  EXPECT_EQ(t, (Bytes{0xF2, 0xF0}));
}

TEST(NumericConverters, ZonedSignLocations) {
  ddckit::IconvCdraScope iconv;  // code page 437 is not in the built conversion data
  List in = binary(16, true);
  Bytes m12 = {0xFF, 0xF4};
  struct Case { List out; size_t size; Bytes expect; Outcome result; };
  // Location 4 puts the sign in a byte of its own after the digits, so two digits need three
  // bytes. Its value depends on the code page: minus is 0x60 in 37, and 0x2D in 437 for the
  // leading sign below.
  List lst = zoned(2, 0, true, 4, 0xF, "C", "D", 37);
  // Location 2 folds the sign into the zone of the last digit: the minus zone 7 turns the final 2
  // into 0x72.
  List ascii = zoned(3, 0, true, 2, 3, "3", "7");
  List lead = zoned(3, 0, true, 3, 3, "C", "D", 437);
  List latin = zoned(2, 0, true, 4, 0xF, "C", "D", 819);
  List badLoc = zoned(2, 0, true, 0);
  for (Case c : {Case{lst, 3, {0xF1, 0xF2, 0x60}, kOk}, Case{ascii, 3, {0x30, 0x31, 0x72}, kOk},
                 Case{lead, 4, {0x2D, 0x30, 0x31, 0x32}, kOk},
                 Case{latin, 3, {}, Outcome{3, 103, 2}}, Case{badLoc, 2, {}, Outcome{3, 65, 0}}}) {
    Bytes t;
    EXPECT_EQ(convert(FMTBNZN, in, m12, c.out, &t, c.size), c.result);
    if (!c.expect.empty()) {
      EXPECT_EQ(t, c.expect);
    }
  }
  // Back again, with the sign read from each place.
  List out = binary(16, true);
  Bytes t;
  EXPECT_EQ(convert(FMTZNBN, lead, {0x2D, 0x30, 0x31, 0x32}, out, &t, 2), kOk);
  EXPECT_EQ(t, (Bytes{0xFF, 0xF4}));
  List first = zoned(2, 0, true, 1);
  // Location 1 carries the sign in the zone of the first digit, so D1 F2 is -12.
  EXPECT_EQ(convert(FMTZNBN, first, {0xD1, 0xF2}, out, &t, 2), kOk);
  EXPECT_EQ(t, (Bytes{0xFF, 0xF4}));
  EXPECT_EQ(convert(FMTZNBN, latin, {0xF1, 0xF2, 0x2D}, out, &t, 2), (Outcome{3, 103, 2}));
  // 0x61 is not the minus 0x60 of code page 37. A separate sign byte that matches neither sign is
  // refused instead of being taken as plus.
  EXPECT_EQ(convert(FMTZNBN, lst, {0xF1, 0xF2, 0x61}, out, &t, 2), (Outcome{3, 103, 38}));
}

TEST(NumericConverters, DispatchTable) {
  // The table is a 15 by 15 grid in one array, indexed by source type x 15 + target type. Pairs
  // with no converter point to Cpx_CnvRM.
  EXPECT_EQ(pLcfCnvFcnPtr[12 * 15 + 12], &FMTPKPK);
  EXPECT_EQ(pLcfCnvFcnPtr[9 * 15 + 1], &LcfCHSFXToASIS);
  EXPECT_EQ(pLcfCnvFcnPtr[1 * 15 + 9], &LcfASISToCHSFX);
  EXPECT_EQ(pLcfCnvFcnPtr[7 * 15 + 7], &LcfCHToCH);
  EXPECT_EQ(pLcfCnvFcnPtr[3 * 15 + 7], &Cpx_CnvRM);
  EXPECT_EQ(pLcfCnvFcnPtr[0], &Cpx_CnvRM);
  // Counting the entries that differ from Cpx_CnvRM catches a slot filled or emptied by accident.
  // Adding a converter means raising this number.
  int converters = 0;
  for (LcfCnvFcn f : pLcfCnvFcnPtr) converters += f != &Cpx_CnvRM;
  EXPECT_EQ(converters, 22);
  // Token tables: flags and facility.
  EXPECT_EQ(aLcfFMTCTOK[3][4], 0x25);
  EXPECT_EQ(aLcfFMTCTOK[35][4], 0x2D);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(aLcfFMTCTOK[0] + 8), 3), "FMT");
  // The index is not the message number: entry 30 holds message 67.
  EXPECT_EQ(outcome(aLcfFMTCTOK[30]), (Outcome{3, 67, 0}));
  EXPECT_EQ(outcome(aCharFMTCTOK[16]), (Outcome{2, 17, 0}));
}

}  // namespace
