// Our reordering and shaping against GNU FriBidi on a corpus of Arabic words,
// Latin words and numbers separated by blanks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fribidi_peer.h"
#include "layout_test_util.h"
#include "qnlayout.h"

#ifdef HAVE_FRIBIDI

using layout_test::convert;
using layout_test::cp1256;

namespace {

const char* const kArabicWords[] = {"سلام", "عليكم", "بيت",  "كبير", "مدرسة", "كتاب",
                                    "في",   "من",    "شمس", "لا",   "غير",   "عين",
                                    "الله", "قلم",   "ظل",  "حب",   "نور",   "صبر"};
const char* const kLatinWords[] = {"abc", "Hello", "world", "x", "text", "data"};
const char* const kNumbers[] = {"12", "2024", "7", "305"};

// A fixed pseudo-random corpus: lines of 1-7 words, one blank between words.
std::vector<std::string> corpus() {
  std::vector<std::string> lines;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int line = 0; line < 400; ++line) {
    std::string text;
    const uint32_t words = 1 + next(7);
    for (uint32_t w = 0; w < words; ++w) {
      if (w) text += ' ';
      switch (next(5)) {
        case 0: case 1: case 2: text += kArabicWords[next(18)]; break;
        case 3: text += kLatinWords[next(6)]; break;
        default: text += kNumbers[next(4)]; break;
      }
    }
    lines.push_back(text);
  }
  return lines;
}

class PeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    o = m_create_layout("Ar_AA.1256", nullptr);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(layout_test::setPair(o, LayoutSwapping, SWAPPING_NO, SWAPPING_NO), 0);
    ASSERT_EQ(layout_test::setPair(o, LayoutNumerals, NUMERALS_NOMINAL, NUMERALS_NOMINAL), 0);
  }
  void TearDown() override { m_destroy_layout(o); }

  // Our visual order, as UTF-8, for a logical UTF-8 line.
  std::string ours(const std::string& utf8, bool rtl, const char* outCharset) {
    EXPECT_EQ(layout_test::setCharsets(o, "1256", outCharset), 0);
    EXPECT_EQ(layout_test::setPair(o, LayoutOrientation, rtl ? ORIENTATION_RTL : ORIENTATION_LTR,
                                   ORIENTATION_LTR),
              0);
    auto r = layout_test::transform(o, cp1256(utf8));
    EXPECT_TRUE(r.rc == 0 || r.rc == 100) << utf8;
    return convert(r.text, std::string(outCharset) == "864" ? "CP864" : "CP1256", "UTF-8");
  }

  std::string theirs(const std::string& utf8, bool rtl, bool shape) {
    return fribidi_peer::toUtf8(fribidi_peer::visual(fribidi_peer::fromUtf8(utf8), rtl, shape));
  }

  LayoutObject o = nullptr;
};

// A presentation form as code page 864 shows it: 864 keeps one glyph for a
// letter's final and isolated forms and one for its medial and initial forms
// (except ain, ghain and heh; tah and zah have one glyph), so a form it lacks
// falls back to the nearest form before it in Unicode order; blanks are dropped, because our tails and
// freed ligature places are blanks that FriBidi does not write.
std::string as864Letters(const std::string& utf8) {
  std::u32string u = fribidi_peer::fromUtf8(utf8), out;
  for (char32_t c : u) {
    if (c == U' ') continue;
    auto shown = [](char32_t x) {
      return convert(fribidi_peer::toUtf8(std::u32string(1, x)), "UTF-8", "CP864").size() == 1;
    };
    for (int step = 0; step < 3 && c >= 0xFE80 && c <= 0xFEFC && !shown(c); ++step) --c;
    out.push_back(c);
  }
  return convert(convert(fribidi_peer::toUtf8(out), "UTF-8", "CP864"), "CP864", "UTF-8");
}

}  // namespace

TEST_F(PeerTest, VisualOrderEqualsFriBidiOnCorpus) {
  ASSERT_EQ(layout_test::setPair(o, LayoutShaping, TEXT_NOMINAL, TEXT_NOMINAL), 0);
  int compared = 0;
  for (bool rtl : {false, true}) {
    for (const std::string& line : corpus()) {
      EXPECT_EQ(ours(line, rtl, "1256"), theirs(line, rtl, false))
          << (rtl ? "rtl: " : "ltr: ") << line;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 800);
}

TEST_F(PeerTest, ShapedFormsEqualFriBidiJoiningIn864) {
  for (bool rtl : {false, true}) {
    for (const std::string& line : corpus()) {
      const std::string mine = ours(line, rtl, "864");
      std::string mineLetters;
      for (char32_t c : fribidi_peer::fromUtf8(mine))
        if (c != U' ') mineLetters += fribidi_peer::toUtf8(std::u32string(1, c));
      EXPECT_EQ(mineLetters, as864Letters(theirs(line, rtl, true)))
          << (rtl ? "rtl: " : "ltr: ") << line;
    }
  }
}

// Where our reordering rules differ from the bidirectional algorithm by
// design: each case gives our visual result, which must differ from FriBidi's.
TEST_F(PeerTest, ExpectedDifferences) {
  ASSERT_EQ(layout_test::setPair(o, LayoutShaping, TEXT_NOMINAL, TEXT_NOMINAL), 0);
  struct Case {
    const char* why;
    const char* logical;
    const char* ours;
  } cases[] = {
      {"';' is a left-to-right letter, so it splits the Arabic run", "بت;جد", "تب;دج"},
      {"a neutral right after an Arabic letter joins the Arabic run", "بت!", "!تب"},
      {"brackets have no pairing: a closing one joins the run before it", "ab (بت) 12",
       "ab (12 )تب"},
      {"a number directly followed by a Latin letter cuts the text (rtl)", "ب 12x",
       "x12 ب"},
      {"a neutral at the start of an ltr paragraph joins the Arabic run after it", "!بت",
       "تب!"},
  };
  for (const Case& c : cases) {
    const bool rtl = std::string(c.why).find("(rtl)") != std::string::npos;
    const std::string mine = ours(c.logical, rtl, "1256");
    EXPECT_EQ(mine, c.ours) << c.why;
    EXPECT_NE(mine, theirs(c.logical, rtl, false)) << c.why;
  }
}

#else

TEST(PeerTest, FriBidiIsInstalled) {
  FAIL() << "GNU FriBidi (Debian libfribidi-dev) is missing: nothing to compare with";
}

#endif
