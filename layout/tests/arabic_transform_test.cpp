// The Arabic layout object: its values and its transform through the API.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "layout_test_util.h"
#include "qnlayout.h"

using layout_test::cp1256;
using layout_test::errnoOf;
using layout_test::setCharsets;
using layout_test::setPair;
using layout_test::transform;
using layout_test::word;

namespace {

class ArabicObject : public ::testing::Test {
 protected:
  void SetUp() override {
    o = m_create_layout("Ar_AA.1256", nullptr);
    ASSERT_NE(o, nullptr);
  }
  void TearDown() override { m_destroy_layout(o); }

  LayoutDescriptorPair pair(int32_t name) {
    LayoutDescriptorPair p{-1, -1};
    LayoutValueItem items[] = {{name, &p}, {0, nullptr}};
    int index = 0;
    EXPECT_EQ(m_getvalues_layout(o, items, &index), 0);
    return p;
  }
  // Visual to visual copy in one code page: the transform only converts.
  void plainCopy(const char* in, const char* out) {
    ASSERT_EQ(setPair(o, LayoutTypeOfText, TEXT_VISUAL, TEXT_VISUAL), 0);
    ASSERT_EQ(setPair(o, LayoutShaping, TEXT_NOMINAL, TEXT_NOMINAL), 0);
    ASSERT_EQ(setPair(o, LayoutSwapping, SWAPPING_NO, SWAPPING_NO), 0);
    ASSERT_EQ(setPair(o, LayoutNumerals, NUMERALS_NOMINAL, NUMERALS_NOMINAL), 0);
    ASSERT_EQ(setCharsets(o, in, out), 0);
  }

  LayoutObject o = nullptr;
};

}  // namespace

TEST_F(ArabicObject, Defaults) {
  LayoutDescriptorPair all = pair(LayoutDescriptorBits);
  EXPECT_EQ(all.in, 0x2111111);
  EXPECT_EQ(all.out, 0x1321311);
  EXPECT_STREQ(o->in_shape_charset, "864");
  EXPECT_STREQ(o->out_shape_charset, "864");
  EXPECT_EQ(o->check_mode, CHECKMODE_EDIT);
  EXPECT_EQ(o->shape_context_size->in, 2);
  EXPECT_EQ(o->shape_context_size->out, 3);
  EXPECT_EQ(o->direction_active, 1);
  EXPECT_EQ(o->shaping_active, 1);
}

TEST_F(ArabicObject, RefusedValues) {
  LayoutDescriptorPair stray{ORIENTATION_RTL | NUMERALS_NATIONAL, ORIENTATION_RTL};
  struct Case {
    const char* what;
    std::vector<LayoutValueItem> items;
    int badIndex;
  } cases[] = {
      {"explicit text", {}, 0},
      {"orientation ttblr", {}, 0},
      {"numerals out of range", {}, 0},
      {"shaping out of range", {}, 0},
      {"context 0x30", {}, 0},
      {"stray field", {{LayoutOrientation, &stray}, {0, nullptr}}, 0},
      {"masked word field",
       {{LayoutDescriptorMask, word(0x1)}, {LayoutInOnlyDescriptors, word(0x3)}, {0, nullptr}},
       1},
      {"word too large", {{LayoutOutOnlyDescriptors, word(0x10000000)}, {0, nullptr}}, 0},
      {"read-only attribute", {{LayoutOutputSizeFactor, word(1)}, {0, nullptr}}, 0},
  };
  LayoutDescriptorPair pairs[] = {{TEXT_EXPLICIT, TEXT_VISUAL},
                                  {ORIENTATION_LTR, ORIENTATION_TTBLR},
                                  {0x400000, NUMERALS_NOMINAL},
                                  {TEXT_SHAPED, 0x7000000},
                                  {0x30, CONTEXT_LTR}};
  const int32_t names[] = {LayoutTypeOfText, LayoutOrientation, LayoutNumerals, LayoutShaping,
                           LayoutContext};
  for (int i = 0; i < 5; ++i) cases[i].items = {{names[i], &pairs[i]}, {0, nullptr}};
  for (Case& c : cases) {
    int index = -5;
    errno = 0;
    EXPECT_EQ(m_setvalues_layout(o, c.items.data(), &index), -1) << c.what;
    EXPECT_EQ(index, c.badIndex) << c.what;
    EXPECT_EQ(errno, errnoOf(LayoutErrInvalid)) << c.what;
  }
  EXPECT_EQ(pair(LayoutDescriptorBits).in, 0x2111111);
}

TEST_F(ArabicObject, AcceptedValues) {
  EXPECT_EQ(setPair(o, LayoutOrientation, ORIENTATION_LTR, ORIENTATION_CONTEXTUAL), 0);
  EXPECT_EQ(pair(LayoutOrientation).out, ORIENTATION_CONTEXTUAL);
  LayoutValueItem items[] = {{LayoutDescriptorMask, word(0x21)},
                             {LayoutInOnlyDescriptors, word(0x200002)},
                             {0, nullptr}};
  int index = 0;
  ASSERT_EQ(m_setvalues_layout(o, items, &index), 0);
  EXPECT_EQ(pair(LayoutOrientation).in, ORIENTATION_RTL);
  EXPECT_EQ(pair(LayoutNumerals).in, NUMERALS_NATIONAL);
  EXPECT_EQ(pair(LayoutNumerals).out, NUMERALS_CONTEXTUAL);
}

TEST(ArabicCreate, ModifierCharsetIsCopiedAndTheListFreed) {
  LayoutObject o = m_create_layout("Ar_AA.1256", "@ls InShapcharset=1256 checkmode=stream");
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->in_shape_charset, "1256");
  EXPECT_EQ(o->check_mode, CHECKMODE_STREAM);
  m_destroy_layout(o);  // the leak checker reports any copy left behind
}

TEST_F(ArabicObject, NullInputResetsResolvedOrientation) {
  plainCopy("1256", "1256");
  ASSERT_EQ(setPair(o, LayoutOrientation, ORIENTATION_CONTEXTUAL, ORIENTATION_CONTEXTUAL), 0);
  EXPECT_EQ(transform(o, "abc").text, "abc");
  EXPECT_EQ(pair(LayoutOrientation).in, ORIENTATION_LTR);  // resolved and stored
  // Setting another value keeps the caller's orientation for the reset.
  ASSERT_EQ(setPair(o, LayoutNumerals, NUMERALS_NOMINAL, NUMERALS_NOMINAL), 0);
  char scratch[2];
  size_t size = 2;
  EXPECT_EQ(m_transform_layout(o, nullptr, 2, scratch, &size, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(pair(LayoutOrientation).in, ORIENTATION_CONTEXTUAL);
  EXPECT_EQ(pair(LayoutOrientation).out, ORIENTATION_CONTEXTUAL);
  // Arabic text first: resolved to rtl, so the visual text is not reversed
  // (both sides rtl).
  const std::string arabic = cp1256("بت");
  EXPECT_EQ(transform(o, arabic).text, arabic);
  EXPECT_EQ(pair(LayoutOrientation).out, ORIENTATION_RTL);
}

TEST_F(ArabicObject, SizesAndBounds) {
  plainCopy("1256", "1256");
  // An input size above 10000 means a NUL-terminated input.
  char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
  size_t size = 8;
  EXPECT_EQ(m_transform_layout(o, "abc", 20000, out, &size, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::string(out, 4), "abc#");
  // Size query.
  size = 0;
  EXPECT_EQ(m_transform_layout(o, "abcde", 5, out, &size, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(out[4], '#');
  // Half the room: the first half, slot 0, -1; the input index follows.
  size = 2;
  size_t index = 0;
  errno = 0;
  EXPECT_EQ(m_transform_layout(o, "abcd", 4, out, &size, nullptr, nullptr, nullptr, &index), -1);
  EXPECT_EQ(errno, errnoOf(LayoutErrTruncated));
  EXPECT_EQ(std::string(out, 3), "abc");  // "c" was left from before
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(index, 2u);
  // No output size; an input index beyond the text.
  errno = 0;
  EXPECT_EQ(m_transform_layout(o, "ab", 2, out, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(errno, errnoOf(LayoutErrInvalid));
  index = 3;
  size = 8;
  errno = 0;
  EXPECT_EQ(m_transform_layout(o, "ab", 2, out, &size, nullptr, nullptr, nullptr, &index), -1);
  EXPECT_EQ(errno, errnoOf(LayoutErrInvalid));
  // From an input index: the rest of the text.
  index = 1;
  size = 8;
  EXPECT_EQ(m_transform_layout(o, "xyz", 3, out, &size, nullptr, nullptr, nullptr, &index), 0);
  EXPECT_EQ(std::string(out, size), "yz");
  EXPECT_EQ(index, 3u);
}

TEST_F(ArabicObject, InputLigaturesOf864) {
  plainCopy("864", "1256");
  struct Case {
    const char* what;
    std::string in, out;
    int rc;
  } cases[] = {
      {"lam-alef with a trailing blank: alef then lam (ltr)", "\x9D ", "\xC7\xE1", 0},
      {"lam-alef with hamza, final form", "a\x9A ", "a\xC3\xE1", 0},
      {"no trailing blank: 127 and -100", "\x9Dx", "\x7Fx", -100},
      {"byte 159 is dropped", "\x9F" "ab", "ab ", 0},
  };
  for (const Case& c : cases) {
    auto r = transform(o, c.in);
    EXPECT_EQ(r.rc, c.rc) << c.what;
    EXPECT_EQ(r.text, c.out) << c.what;
  }
  ASSERT_EQ(setPair(o, LayoutOrientation, ORIENTATION_RTL, ORIENTATION_RTL), 0);
  EXPECT_EQ(transform(o, "\xF9 ").text, "\xE1\xC2");  // rtl: lam then alef madda
}

TEST_F(ArabicObject, VisualRtlToLtrReversesTextAndMaps) {
  plainCopy("1256", "1256");
  ASSERT_EQ(setPair(o, LayoutOrientation, ORIENTATION_RTL, ORIENTATION_LTR), 0);
  auto r = transform(o, "abc(");
  EXPECT_EQ(r.text, "(cba");
  EXPECT_EQ(r.outToIn, (std::vector<size_t>{3, 2, 1, 0}));
  EXPECT_EQ(r.inToOut, (std::vector<size_t>{3, 2, 1, 0}));
  EXPECT_EQ(r.properties, (std::vector<unsigned char>{0, 0, 0, 0}));
  // With swapping the mirror image is taken as well; numerals change shape.
  ASSERT_EQ(setPair(o, LayoutSwapping, SWAPPING_NO, SWAPPING_YES), 0);
  ASSERT_EQ(setPair(o, LayoutNumerals, NUMERALS_NOMINAL, NUMERALS_NATIONAL), 0);
  ASSERT_EQ(setCharsets(o, "1256", "864"), 0);
  EXPECT_EQ(transform(o, "(1)").text, "(\xB1)");
}

TEST_F(ArabicObject, ShapingTargets) {
  ASSERT_EQ(setCharsets(o, "1256", "1256"), 0);
  errno = 0;
  EXPECT_EQ(transform(o, cp1256("لا")).rc, -1);
  EXPECT_EQ(errno, errnoOf(LayoutErrCannotShape));
  // Into 864: one ligature byte and a trailing blank.
  ASSERT_EQ(setCharsets(o, "1256", "864"), 0);
  auto r = transform(o, cp1256("لا"));
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "\x9D ");
  // A seen-family letter without a trailing blank: 100, form kept.
  r = transform(o, cp1256("س"));
  EXPECT_EQ(r.rc, 100);
  EXPECT_EQ(r.text, "\xBC");
  // 1127 takes shaped forms with nominal digits.
  ASSERT_EQ(setCharsets(o, "1256", "1127"), 0);
  EXPECT_EQ(transform(o, cp1256("بب 12")).text, "12 \xA9\xC8");
}

TEST_F(ArabicObject, LogicalTextInto864) {
  // The new object: logical 864 text into visual, shaped 864 with contextual
  // numerals and symmetric swapping.
  const std::string logical = "ab (\xA9\xA9) 12";  // beh beh in parentheses
  auto r = transform(o, logical);
  EXPECT_EQ(r.rc, 0);
  // The closing parenthesis and the number after the Arabic letters join
  // their run: the run is shown right to left, its parenthesis mirrored and
  // its digits national.
  EXPECT_EQ(r.text, "ab (\xB1\xB2 (\xA9\xC8");
  const std::string arabicFirst = "\xA9\xA9 (12)";
  r = transform(o, arabicFirst);
  EXPECT_EQ(r.text, "(\xB1\xB2) \xA9\xC8");
}

TEST_F(ArabicObject, OutputIn8859_6MatchesIconv) {
  plainCopy("1256", "ISO8859-6");
  const std::string text = cp1256("abc بيت 12 كتاب");
  EXPECT_EQ(transform(o, text).text, layout_test::convert(text, "CP1256", "ISO-8859-6"));
}

TEST_F(ArabicObject, CopyTransformInTheSixthSlot) {
  plainCopy("1256", "1256");
  ASSERT_EQ(setPair(o, LayoutOrientation, ORIENTATION_RTL, ORIENTATION_LTR), 0);
  const char input[] = "abcd";
  char output[4] = {};
  size_t size = 4;
  EXPECT_EQ(o->methods->wtransform(o, reinterpret_cast<const uint16_t*>(input), 4,
                                   reinterpret_cast<uint16_t*>(output), &size, nullptr, nullptr,
                                   nullptr, nullptr),
            0);
  EXPECT_EQ(std::string(output, size), "dcba");
  EXPECT_STREQ(input, "abcd");
}

TEST_F(ArabicObject, LongNulTerminatedInput) {
  ASSERT_EQ(setCharsets(o, "1256", "864"), 0);
  std::string text;
  for (int i = 0; i < 40000; ++i) text += cp1256("لا سبب ");
  std::vector<char> out(text.size());
  size_t size = out.size();
  EXPECT_EQ(m_transform_layout(o, text.c_str(), static_cast<size_t>(-1), out.data(), &size,
                               nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(size, text.size());
}

// The call runtime's use: one seven-item list, a transform of a field into a
// buffer of the field's length, then a reset call.
TEST(ArabicCallRuntimeUse, SevenItemListTransformAndReset) {
  LayoutObject o = m_create_layout("Ar_AA.1256", nullptr);
  ASSERT_NE(o, nullptr);
  LayoutDescriptorPair text{TEXT_IMPLICIT, TEXT_VISUAL}, orient{ORIENTATION_RTL, ORIENTATION_LTR},
      numerals{NUMERALS_NOMINAL, NUMERALS_NOMINAL}, swap{SWAPPING_NO, SWAPPING_YES},
      shaping{TEXT_NOMINAL, TEXT_SHAPED};
  LayoutValueItem items[] = {{LayoutTypeOfText, &text},
                             {LayoutOrientation, &orient},
                             {LayoutNumerals, &numerals},
                             {LayoutSwapping, &swap},
                             {LayoutShaping, &shaping},
                             {LayoutInShapeCharset, const_cast<char*>("1256")},
                             {LayoutOutShapeCharset, const_cast<char*>("864")},
                             {0, nullptr}};
  int index = -1;
  ASSERT_EQ(m_setvalues_layout(o, items, &index), 0);
  const std::string field = cp1256("بيت (abc) 12  ");
  std::vector<char> out(field.size());
  size_t size = field.size();
  const int rc = m_transform_layout(o, field.data(), field.size(), out.data(), &size, nullptr,
                                    nullptr, nullptr, nullptr);
  EXPECT_TRUE(rc == 0 || rc == 100);
  EXPECT_EQ(size, field.size());
  // Visual, left to right: the trailing blanks first, then the Latin word,
  // the closing parenthesis and the number as one left-to-right run (no
  // bracket pairing), the opening parenthesis mirrored as it stands in the
  // right-to-left text, and the Arabic word with its letters shaped.
  EXPECT_EQ(std::string(out.data(), size), "  abc) 12) \xAA\xEA\xC8");
  char scratch[2];
  size = 2;
  EXPECT_EQ(m_transform_layout(o, nullptr, 2, scratch, &size, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(m_destroy_layout(o), 0);
}
