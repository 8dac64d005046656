// Character routines and converters: same-CCSID copies by string type, pad
// fill, windows of CHAR targets, suffixed targets, and bit-exact ASIS moves.
#include "lcf_fixture.h"
#include "testkit/counting_cdra.h"
#include "testkit/iconv_cdra.h"

namespace {

using namespace lcftest;
using namespace lcf;

List charList(int32_t ccsid, int32_t high, int32_t low, int32_t maxlen, bool right = false,
              int32_t unitlen = 8, bool maxalc = false) {
  List l;
  l.set(ch::CCSID, ccsid).set(ch::JUSTIFY, right).set(ch::HIGH, high).set(ch::LOW, low);
  l.set(ch::MAXALC, maxalc).set(ch::MAXLEN, maxlen).set(ch::UNITLEN, unitlen);
  return l;
}
List sfxList(int32_t ccsid, int32_t maxlen, int32_t unitlen = 8) {
  List l;
  l.set(sfx::CCSID, ccsid).set(sfx::MAXLEN, maxlen).set(sfx::UNITLEN, unitlen);
  return l;
}
List asisList(int32_t bitoff, int32_t length, int32_t maxlen, int32_t unitlen, bool maxalc = false) {
  List l;
  l.set(as::BITOFF, bitoff).set(as::LENGTH, length).set(as::MAXLEN, maxlen);
  l.set(as::UNITLEN, unitlen).set(as::MAXALC, maxalc);
  return l;
}
Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

TEST(CharacterCopy, StringTypesOfSourceAndTarget) {
  struct Case { uint32_t srcType, tgtType; Bytes source; int32_t capacity; Bytes expect; int32_t copied; };
  for (const Case& c : {Case{1, 2, {'A', 'B', 0, 'x'}, 5, text("AB   "), 5},
                        Case{0, 1, text("ABCDE"), 3, {'A', 'B', 0}, 3},
                        Case{0, 0, text("ABCDE"), 3, text("ABC"), 3},
                        Case{0, 2, text("AB"), 2, text("AB"), 2}}) {
    uint32_t pair[4] = {850, c.srcType, 850, c.tgtType};
    int32_t length = static_cast<int32_t>(c.source.size()), copied = -1;
    Bytes t(static_cast<size_t>(c.capacity), 0xEE);
    uint8_t token[FMT_CTOK_SIZE];
    LcfCharCopy(pair, c.source.data(), &length, &c.capacity, t.data(), &copied, token);
    EXPECT_EQ(outcome(token), kOk);
    EXPECT_EQ(t, c.expect);
    EXPECT_EQ(copied, c.copied);
  }
  uint32_t pair[4] = {850, 1, 850, 0};
  Bytes noEnd = text("ABC");
  int32_t length = 3, capacity = 3, copied;
  uint8_t token[FMT_CTOK_SIZE], out[3];
  LcfCharCopy(pair, noEnd.data(), &length, &capacity, out, &copied, token);
  EXPECT_EQ(outcome(token), (Outcome{3, 103, 30}));
  // Double-byte data of odd length: the even length below is copied and noted.
  uint32_t wide[4] = {1200, 0, 1200, 0};
  Bytes odd = {0, 'a', 0};
  int32_t oddLength = 3, room = 4;
  uint8_t w[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  LcfCharCopy(wide, odd.data(), &oddLength, &room, w, &copied, token);
  EXPECT_EQ(outcome(token), (Outcome{3, 103, 32}));
  EXPECT_EQ(copied, 2);
  EXPECT_EQ(w[2], 0xEE);
  uint32_t wideTerm[4] = {1200, 0, 1200, 1};
  int32_t two = 2, oddRoom = 5;
  LcfCharCopy(wideTerm, odd.data(), &two, &oddRoom, w, &copied, token);
  EXPECT_EQ(outcome(token), (Outcome{3, 103, 33}));
  EXPECT_EQ(copied, 4);  // two bytes and the two-byte terminator
  uint32_t badType[4] = {850, 0, 850, 7};
  LcfCharCopy(badType, noEnd.data(), &length, &capacity, out, &copied, token);
  EXPECT_EQ(outcome(token), (Outcome{2, 2, 0}));
}

TEST(CharacterTargets, WindowsAndComputedEnds) {
  Bytes t;
  // Right justified fixed window: pads in front.
  List win = charList(850, 10, 1, 10, true);
  EXPECT_EQ(convert(LcfCHToCH, charList(850, 4, 1, 4), text("WXYZ"), win, &t, 10), kOk);
  EXPECT_EQ(t, text("      WXYZ"));
  // Left justified fixed window: pads behind, converted from EBCDIC.
  List left = charList(850, 5, 1, 5);
  EXPECT_EQ(convert(LcfCHToCH, charList(37, 2, 1, 2), {0xC1, 0xC2}, left, &t, 5), kOk);
  EXPECT_EQ(t, text("AB   "));
  // HIGH 0, LOW 0: LOW becomes 1 and HIGH the produced length.
  List open = charList(850, 0, 0, 10);
  EXPECT_EQ(convert(LcfCHToCH, charList(850, 3, 1, 3), text("abc"), open, &t, 10, 0), kOk);
  EXPECT_EQ(open.at(ch::LOW), 1);
  EXPECT_EQ(open.at(ch::HIGH), 3);
  // Double-byte units: 5 produced bytes count as 6. The built conversion data
  // has no UTF-8, so the iconv double converts.
  {
    ddckit::IconvCdraScope iconv;
    List wide = charList(1208, 0, 0, 10, false, 16);
    Bytes e = {'A', 'B', 'C', 0xE9};  // the last is two bytes in UTF-8
    EXPECT_EQ(convert(LcfCHToCH, charList(819, 4, 1, 4), e, wide, &t, 20, 0), kOk);
    EXPECT_EQ(wide.at(ch::HIGH), wide.at(ch::LOW) + 2);
    EXPECT_EQ(t[5], 0x20);
  }
  // Field that ends at HIGH: LOW follows from the length.
  List ends = charList(850, 8, 0, 8);
  EXPECT_EQ(convert(LcfCHToCH, charList(850, 3, 1, 3), text("abc"), ends, &t, 8), kOk);
  EXPECT_EQ(ends.at(ch::LOW), 6);
  // MAXALC fills the rest of MAXLEN.
  List full = charList(850, 0, 0, 6, false, 8, true);
  EXPECT_EQ(convert(LcfCHToCH, charList(850, 2, 1, 2), text("ab"), full, &t, 6, 0), kOk);
  EXPECT_EQ(t, text("ab    "));
  // A field that ends at HIGH, right justified: the data starts the field and
  // LOW follows; MAXALC pads the rest of the room.
  List endsRight = charList(850, 8, 0, 10, true, 8, true);
  EXPECT_EQ(convert(LcfCHToCH, charList(850, 3, 1, 3), text("abc"), endsRight, &t, 10, 0), kOk);
  EXPECT_EQ(endsRight.at(ch::LOW), 6);
  EXPECT_EQ(Bytes(t.begin(), t.begin() + 8), text("abc     "));
  // Right justified, longer than the room: the last bytes are kept.
  List small = charList(850, 0, 0, 3, true);
  EXPECT_EQ(convert(LcfCHToCH, charList(850, 5, 1, 5), text("abcde"), small, &t, 3), kOk);
  EXPECT_EQ(t, text("cde"));
  EXPECT_EQ(small.at(ch::HIGH), 3);
}

TEST(CharacterTargets, InvalidRangesWriteNothing) {
  Bytes t;
  List out = charList(850, 0, 0, 10);
  for (List in : {charList(850, 2, 3, 5), charList(850, 6, 1, 5), charList(850, 0, 0, 5)}) {
    EXPECT_EQ(convert(LcfCHToCH, in, text("abcdef"), out, &t, 10, 0xEE), (Outcome{3, 103, 28}));
    EXPECT_EQ(t, Bytes(10, 0xEE));
    EXPECT_EQ(convert(LcfCHToCHSFX, in, text("abcdef"), out, &t, 10, 0xEE), (Outcome{3, 103, 28}));
  }
  List bad = charList(850, 3, 4, 10);
  EXPECT_EQ(convert(LcfCHToCH, charList(850, 2, 1, 2), text("ab"), bad, &t, 10), (Outcome{3, 103, 29}));
}

TEST(SuffixedTargets, ConversionAndTerminator) {
  Bytes t;
  List out = sfxList(37, 4);
  EXPECT_EQ(convert(LcfCHToCHSFX, charList(850, 2, 1, 2), text("AB"), out, &t, 4, 0xEE), kOk);
  EXPECT_EQ(t, (Bytes{0xC1, 0xC2, 0x00, 0xEE}));
  List same = sfxList(850, 4);
  EXPECT_EQ(convert(LcfCHSFXToCHSFX, sfxList(850, 6), {'a', 'b', 0, 'z', 'z', 'z'}, same, &t, 4, 0xEE), kOk);
  EXPECT_EQ(t, (Bytes{'a', 'b', 0, 0xEE}));
  EXPECT_EQ(convert(LcfCHSFXToCHSFX, sfxList(850, 4), text("abcd"), same, &t, 4), (Outcome{3, 103, 30}));
  EXPECT_EQ(convert(LcfCHSFXToCH, sfxList(850, 4), text("abcd"), out, &t, 4), (Outcome{3, 103, 30}));
  List tgt = charList(850, 0, 0, 8);
  EXPECT_EQ(convert(LcfCHSFXToCH, sfxList(37, 4), {0xC1, 0, 0xC3, 0xC4}, tgt, &t, 8), kOk);
  EXPECT_EQ(tgt.at(ch::HIGH), 1);
  EXPECT_EQ(t[0], 'A');
}

TEST(SuffixedTargets, EqualCcsidsOpenNoConversion) {
  ddckit::CountingCdraScope scope;
  Bytes t;
  List out = sfxList(850, 4);
  EXPECT_EQ(convert(LcfCHToCHSFX, charList(850, 2, 1, 2), text("AB"), out, &t, 4), kOk);
  EXPECT_EQ(scope.counts().openCount(), 0);
}

TEST(AsisFields, BitExactMoves) {
  Bytes t;
  // 10110 at bit 3 into a single-byte suffixed field.
  List in = asisList(3, 5, 5, 1);
  List out = sfxList(850, 4);
  EXPECT_EQ(convert(LcfASISToCHSFX, in, {0x16}, out, &t, 4, 0xEE), kOk);
  EXPECT_EQ(t[0], 0xB0);
  EXPECT_EQ(t[1], 0x00);
  EXPECT_EQ(convert(LcfASISToCHSFX, asisList(0, 6, 5, 1), {0}, out, &t, 4), (Outcome{3, 103, 27}));
  // Double-byte source: the first zero pair ends the data.
  List wide = asisList(0, 0, 4, 8);
  EXPECT_EQ(convert(LcfCHSFXToASIS, sfxList(1200, 3, 16), {0x41, 0, 0, 0x42, 0, 0}, wide, &t, 4, 0xEE), kOk);
  EXPECT_EQ(wide.at(as::LENGTH), 1);
  EXPECT_EQ(t, (Bytes{0x41, 0xEE, 0xEE, 0xEE}));
  // LENGTH 0 of UNITLEN 16, MAXLEN 4, three characters: LENGTH 2, 32 bits.
  List len0 = asisList(0, 0, 4, 16);
  EXPECT_EQ(convert(LcfCHSFXToASIS, sfxList(850, 4), {'a', 'b', 'c', 0}, len0, &t, 8, 0xEE), kOk);
  EXPECT_EQ(len0.at(as::LENGTH), 2);
  EXPECT_EQ(t, (Bytes{'a', 'b', 'c', 0, 0xEE, 0xEE, 0xEE, 0xEE}));
  // 13 bits at bit offset 7: the bits around the field keep their values.
  List odd = asisList(7, 13, 13, 1);
  EXPECT_EQ(convert(LcfCHSFXToASIS, sfxList(850, 3), {0xFF, 0xFF, 0}, odd, &t, 3, 0x00), kOk);
  EXPECT_EQ(t, (Bytes{0x01, 0xFF, 0xF0}));
  // A field inside its first byte leaves the next byte alone.
  List inner = asisList(2, 3, 3, 1);
  EXPECT_EQ(convert(LcfCHSFXToASIS, sfxList(850, 2), {0xFF, 0}, inner, &t, 2, 0x00), kOk);
  EXPECT_EQ(t, (Bytes{0x38, 0x00}));
  EXPECT_EQ(convert(LcfCHSFXToASIS, sfxList(850, 4), text("abcd"), inner, &t, 2), (Outcome{3, 103, 30}));
}

TEST(SuffixedTargets, NegativeListFieldsGiveNoLength) {
  // MAXLEN x UNITLEN of two negative numbers is no length: nothing is read.
  Bytes t;
  List out = sfxList(850, 4);
  EXPECT_EQ(convert(LcfCHSFXToCHSFX, sfxList(850, -8, -8), Bytes(1, 'a'), out, &t, 4), (Outcome{3, 103, 30}));
  List neg = sfxList(850, -8, -8);
  EXPECT_EQ(convert(LcfCHToCHSFX, charList(850, 2, 1, 2), text("ab"), neg, &t, 1), (Outcome{3, 103, 29}));
  List negChar = charList(850, 2, 1, 2, false, -8);
  EXPECT_EQ(convert(LcfCHToCH, negChar, Bytes(1, 'a'), out, &t, 4), (Outcome{3, 103, 29}));
}

TEST(PadFill, SingleAndDoubleByte) {
  uint8_t b[6];
  EXPECT_EQ(LcfSpacePad(b, 37, 3), 0u);
  EXPECT_EQ(b[0], 0x40);
  EXPECT_EQ(b[2], 0x40);
  EXPECT_EQ(LcfSpacePad(b, 1200, 4), 0u);
  EXPECT_EQ(b[0], 0x00);
  EXPECT_EQ(b[1], 0x20);
  EXPECT_EQ(LcfSpacePad(b, 0xFFFF, 3), 9u);  // a CCSID of 65280 or more
}

}  // namespace
