// Shaping and the tables of the working code.
#include <gtest/gtest.h>

#include <string>

#include "arabic_shape.h"
#include "arabic_tables.h"
#include "layout_test_util.h"
#include "qnlayout.h"

namespace {

// Takes the text by value, so the shaping rewrites a private copy in place and the caller's string
// stays as it was. The length cannot change: a place freed by a ligature shows up as a blank in
// the result.
std::string shaped(std::string text, int direction, int32_t mode, int* rc = nullptr) {
  int r = arabic::shape(reinterpret_cast<uint8_t*>(text.data()), text.size(), direction, mode);
  if (rc) *rc = r;
  return text;
}

// Logical text has a word's first letter at the lowest index, visual text at the highest. That is
// why lam alef is E4 C7 in one row of ShapedMode and C7 E4 in the next, with the same result.
constexpr int kLogical = arabic::kShapeFromStart;
constexpr int kVisual = arabic::kShapeFromEnd;

}  // namespace

TEST(ArabicShape, KnownShapingRecords) {
  struct Case {
    uint8_t byte, iso, ini, med, fin;
  } cases[] = {
      {228, 228, 245, 245, 228}, {199, 199, 199, 222, 222}, {200, 200, 167, 167, 200},
      {131, 131, 175, 175, 131}, {211, 211, 175, 175, 211}, {247, 247, 247, 156, 156},
      {135, 235, 235, 135, 235}, {235, 235, 235, 135, 235},
  };
  for (const Case& c : cases) {
    // The table holds only the upper half of the code, so byte 128 is record 0. A byte that is
    // already a shaped form has a record too: 135 stays 135 between two joining letters and goes
    // back to 235 elsewhere.
    const auto& r = arabic::tables().shape[c.byte - 128];
    EXPECT_EQ(r.isolated, c.iso) << int(c.byte);
    EXPECT_EQ(r.initial, c.ini) << int(c.byte);
    EXPECT_EQ(r.medial, c.med) << int(c.byte);
    EXPECT_EQ(r.final, c.fin) << int(c.byte);
  }
  EXPECT_EQ(arabic::joiningOf(' '), arabic::kJoinBlank);
  EXPECT_EQ(arabic::joiningOf('a'), arabic::kJoinNone);
  EXPECT_EQ(arabic::joiningOf(228), arabic::kJoinLam);
  EXPECT_EQ(arabic::joiningOf(236), arabic::kJoinSpecial);
}

// Each output is as long as its input, so what grows must be paid for by blanks. In D3 . D3 . and
// two blanks, each seen becomes 83 F6 and the two tails use up both blanks. With no blank to take,
// the letter keeps its form and the result is 100.
TEST(ArabicShape, ShapedMode) {
  struct Case {
    const char* what;
    std::string in;
    int direction;
    std::string out;
    int rc;
  } cases[] = {
      {"lam alef gives one ligature and a trailing blank", "\xE4\xC7", kLogical, "\xFA ", 0},
      {"the same in visual order", "\xC7\xE4", kVisual, "\xFA ", 0},
      {"lam alef after a joining letter takes the final ligature", "\xC8\xE4\xC7", kLogical,
       "\xA7\x9F ", 0},
      {"beh beh: initial then final", "\xC8\xC8", kLogical, "\xA7\xC8", 0},
      {"beh dal beh", "\xC8\xCF\xC8", kLogical, "\xA7\xCF\xC8", 0},
      {"seen before a blank takes a separate tail", "\xD3 ", kLogical, "\x83\xF6", 0},
      {"seen at the end without a blank keeps its form", "\xD3", kLogical, "\xD3", 100},
      {"seen at the end with a blank to spare", "\xD3.  ", kLogical, "\x83\xF6. ", 0},
      {"tail between words gets a blank after it", "\xD3 \xC8 ", kLogical, "\x83\xF6 \xC8",
       0},
      {"visual order: the tail takes the blank at the buffer's end", "\xD3 ", kVisual,
       "\xF6\x83", 0},
      {"two tails take two trailing blanks", "\xD3.\xD3.  ", kLogical,
       "\x83\xF6.\x83\xF6.", 0},
      {"two ligatures free two places", "\xE4\xC7\xE4\xC2x", kLogical, "\xFA\xF7x  ", 0},
      {"ain in its four forms", "\xD9 \xD9\xD9\xD9", kLogical, "\xD9 \xAE\xFD\x98", 0},
      {"Latin text is left alone", "ab, 12", kLogical, "ab, 12", 0},
  };
  for (const Case& c : cases) {
    int rc = -1;
    EXPECT_EQ(shaped(c.in, c.direction, TEXT_SHAPED, &rc), c.out) << c.what;
    EXPECT_EQ(rc, c.rc) << c.what;
  }
}

// A forced mode ignores the neighbours: a lone D9 becomes AE, the form that starts a word in the
// ain row above, or 98, the one that ends it. Splitting a ligature needs the blank after it as the
// place for the second letter.
TEST(ArabicShape, ForcedModes) {
  struct Case {
    int32_t mode;
    std::string in, out;
  } cases[] = {
      {TEXT_NOMINAL, "\xFA ", "\xE4\xC7"},           // ligature and blank: lam and alef
      {TEXT_NOMINAL, "\xFAx", "\xFAx"},              // no blank after it: stays
      {TEXT_NOMINAL, "\xA7\x83\xFE", "\xC8\xD3\xE7"},  // forms back to letters
      {TEXT_SHFORM2, "\xC8 a\xE4", "\xA7 a\xF5"},     // medial forms, ASCII unchanged
      {TEXT_SHFORM1, "\xD9", "\xAE"},
      {TEXT_SHFORM3, "\xD9", "\x98"},
      {TEXT_SHFORM4, "\xAE", "\xD9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shaped(c.in, kLogical, c.mode), c.out) << std::hex << c.mode;
}

TEST(ArabicShape, LamAlefJoin864) {
  // Two bytes merge into one and the freed place goes to the front, so the lam's position receives
  // the ligature and the blank after it is untouched.
  std::string v = "\xA5\xF5 ";  // alef half, lam, blank (visual ltr)
  arabic::joinLamAlef864(reinterpret_cast<uint8_t*>(v.data()), v.size(), true);
  EXPECT_EQ(v, " \xFA ");
  std::string j = "\xA1\xF5\xA7";  // joined to a letter after it: final form
  arabic::joinLamAlef864(reinterpret_cast<uint8_t*>(j.data()), j.size(), true);
  EXPECT_EQ(j, " \x9C\xA7");
}

TEST(ArabicTables, FixedRows) {
  const arabic::Tables& t = arabic::tables();
  for (int d = 0; d < 10; ++d) {
    // National digits keep their bytes in 864 but become ASCII digits in the other three code
    // pages. Reading 864 gives ASCII as well, so 177 goes out as 177 and comes back as '1'.
    EXPECT_EQ(t.to864[176 + d], 176 + d);
    EXPECT_EQ(t.to1256[176 + d], '0' + d);
    EXPECT_EQ(t.to1127[176 + d], '0' + d);
    EXPECT_EQ(t.to1089[176 + d], '0' + d);
    EXPECT_EQ(t.from864[176 + d], '0' + d);
  }
  for (int b = 32; b < 127; ++b) {
    EXPECT_EQ(t.from1256[b], b);
    EXPECT_EQ(t.to1256[b], b);
    EXPECT_EQ(t.to864[b], b);
  }
  // The loop above leaves out from864. Code page 864 assigns this byte to the Arabic percent sign,
  // yet the table must keep it as the ASCII one.
  EXPECT_EQ(t.from864['%'], '%');
  EXPECT_EQ(arabic::codePageNumber("864"), 864);
  EXPECT_EQ(arabic::codePageNumber("CP1256"), 1256);
  EXPECT_EQ(arabic::codePageNumber("ISO8859-6"), 1089);
  // Zero is the answer for a name that is not supported.
  EXPECT_EQ(arabic::codePageNumber("850"), 0);
}

TEST(ArabicTables, AgreeWithIconv) {
  const arabic::Tables& t = arabic::tables();
  using layout_test::convert;
  for (int b = 128; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    // Every Arabic letter of 1256 lands on its 8859-6 place.
    const std::string u = convert(byte, "CP1256", "UTF-32LE");
    // Four bytes are exactly one UTF-32 character.
    if (u.size() == 4) {
      // The two low bytes are enough for the range tested next: 28 06 00 00 gives 0x0628. The
      // casts keep bytes above 127 from being sign-extended.
      const uint32_t cp = static_cast<uint8_t>(u[0]) | static_cast<uint8_t>(u[1]) << 8;
      if (cp >= 0x0621 && cp <= 0x0652 && cp != 0x063B) {
        EXPECT_EQ(arabic::workingUnicode(t.from1256[b]), cp) << b;
        EXPECT_EQ(t.to1256[t.from1256[b]], b) << b;
      }
    }
    // A letter keeps its identity through 864: working -> 864 -> working
    // -> 1256 gives the same letter as working -> 1256.
    if (t.to864[b] != arabic::kUnmapped && t.to1256[b] != arabic::kUnmapped) {
      // The comparison is made in 1256 because the trip through 864 may return another working
      // code for the same character: 177 returns as '1', and both give '1' in 1256.
      EXPECT_EQ(t.to1256[t.from864[t.to864[b]]], t.to1256[b]) << b;
    }
    // The 8859-6 output agrees with iconv's 1256 to 8859-6 conversion.
    if (t.to1256[b] != arabic::kUnmapped && t.to1089[b] != arabic::kUnmapped) {
      EXPECT_EQ(convert(std::string(1, static_cast<char>(t.to1256[b])), "CP1256", "ISO-8859-6"),
                std::string(1, static_cast<char>(t.to1089[b])))
          << b;
    }
  }
}
