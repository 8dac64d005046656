// The layout library: registry, module loading, modifiers, errno bridge and
// the built-in "C" object.
#include <gtest/gtest.h>
#include <link.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "layout_common.h"
#include "layout_test_util.h"
#include "qnlayout.h"

using layout_test::errnoOf;
using layout_test::word;

namespace {

// Counts the objects loaded in this process whose path contains the fragment. The callback answers
// 0 because any other value would end dl_iterate_phdr early, and the context travels through the
// void pointer because a lambda with captures could not become a C callback.
int loadedCopies(const char* fragment) {
  struct Ctx {
    const char* fragment;
    int count;
  } ctx{fragment, 0};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* c = static_cast<Ctx*>(data);
        if (info->dlpi_name && std::strstr(info->dlpi_name, c->fragment)) ++c->count;
        return 0;
      },
      &ctx);
  return ctx.count;
}

// The start value -99 is none that the tests here expect, so a call that writes nothing shows in
// the caller's comparison too.
int32_t getWord(LayoutObject o, int32_t name) {
  int32_t value = -99;
  LayoutValueItem items[] = {{name, &value}, {0, nullptr}};
  int index = 0;
  EXPECT_EQ(m_getvalues_layout(o, items, &index), 0);
  return value;
}

LayoutDescriptorPair getPair(LayoutObject o, int32_t name) {
  LayoutDescriptorPair p{-1, -1};
  LayoutValueItem items[] = {{name, &p}, {0, nullptr}};
  int index = 0;
  EXPECT_EQ(m_getvalues_layout(o, items, &index), 0);
  return p;
}

}  // namespace

TEST(LayoutRegistry, CLocaleUsesBuiltInObjectWithoutModule) {
  // Tests that ran earlier in this process may have left a module loaded, so the count is compared
  // with its own earlier value and not with 0.
  const int before = loadedCopies("lx_");
  LayoutObject o = m_create_layout("C", nullptr);
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->locale, "C");
  EXPECT_STREQ(o->in_shape_charset, "iso8859-1");
  EXPECT_EQ(loadedCopies("lx_"), before) << "the C object must not load an engine module";
  EXPECT_EQ(m_destroy_layout(o), 0);
}

TEST(LayoutRegistry, MissingLocaleIsTheCurrentCharacterTypeLocale) {
  LayoutObject o = m_create_layout(nullptr, nullptr);  // the program runs in "C"
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->locale, "C");
  m_destroy_layout(o);
}

TEST(LayoutRegistry, ArabicLocaleLoadsItsModuleOnce) {
  LayoutObject a = m_create_layout("Ar_AA.1256", nullptr);
  ASSERT_NE(a, nullptr);
  LayoutObject b = m_create_layout("Ar_AA.1256", nullptr);
  ASSERT_NE(b, nullptr);
  // Both objects are alive when the copies are counted, so a count of 1 and equal method tables
  // show that they share one module.
  EXPECT_EQ(loadedCopies("liblx_1256.so"), 1);
  EXPECT_EQ(a->methods, b->methods);
  EXPECT_STREQ(a->in_shape_charset, "864");
  EXPECT_EQ(m_destroy_layout(a), 0);
  EXPECT_EQ(m_destroy_layout(b), 0);
}

TEST(LayoutRegistry, LocalesWithoutAModuleFailWithSlot4) {
  // No digits; a code page without a module; and names that would reach
  // outside the module folder.
  for (const char* locale : {"Ar_AA", "Iw_IL.1255", "x.1256/../../tmp/evil", "Ar.12\\56"}) {
    errno = 0;
    EXPECT_EQ(m_create_layout(locale, nullptr), nullptr) << locale;
    EXPECT_EQ(errno, errnoOf(LayoutErrInvalid)) << locale;
  }
}

TEST(LayoutApi, CallsWithoutObjectGiveTheirSlots) {
  int index = 7;
  LayoutValueItem none[] = {{0, nullptr}};
  size_t outSize = 4;
  char out[4];
  struct Case {
    const char* what;
    // One signature fits the four calls so that they can sit in a table; each lambda ignores the
    // arguments it has no use for.
    int (*call)(int* index, LayoutValueItem* none, char* out, size_t* outSize);
    int slot;
  } cases[] = {
      {"transform",
       [](int*, LayoutValueItem*, char* out, size_t* outSize) {
         return m_transform_layout(nullptr, "abc", 3, out, outSize, nullptr, nullptr, nullptr,
                                   nullptr);
       },
       LayoutErrNoTransformObject},
      {"destroy", [](int*, LayoutValueItem*, char*, size_t*) { return m_destroy_layout(nullptr); },
       LayoutErrNoDestroyObject},
      {"setvalues",
       [](int* index, LayoutValueItem* none, char*, size_t*) {
         return m_setvalues_layout(nullptr, none, index);
       },
       LayoutErrInvalid},
      {"getvalues",
       [](int* index, LayoutValueItem* none, char*, size_t*) {
         return m_getvalues_layout(nullptr, none, index);
       },
       LayoutErrInvalid},
  };
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_EQ(c.call(&index, none, out, &outSize), -1) << c.what;
    EXPECT_EQ(errno, errnoOf(c.slot)) << c.what;
  }
  EXPECT_EQ(index, -1);  // getvalues without object
  // The loop compares with whatever errnoOf answers, so these literals pin the numbers themselves.
  EXPECT_EQ(errnoOf(LayoutErrNoTransformObject), 6);
  EXPECT_EQ(errnoOf(LayoutErrInvalid), 4);
}

TEST(LayoutErrno, ModuleReportsThroughTheLibrarysRecord) {
  LayoutObject o = m_create_layout("Ar_AA.1256", nullptr);
  ASSERT_NE(o, nullptr);
  cba_errno_data* record = nullptr;
  ASSERT_EQ(_cba_geterrno_data(&record), 0);
  // The record decides which table errnoOf reads, so this copy is put back at the end; otherwise
  // later tests would see 104 for slot 4 instead of 4.
  const cba_errno_data saved = *record;
  static int cell = 0;
  const int table[7] = {100, 101, 102, 103, 104, 105, 106};
  ASSERT_EQ(cba_seterrno([]() { return &cell; }, table), 0);
  // The refused pair raises slot 4, and table[4] is 104: it lands in cell, the address that the
  // registered function gives.
  EXPECT_EQ(layout_test::setPair(o, LayoutTypeOfText, TEXT_EXPLICIT, TEXT_VISUAL), -1);
  EXPECT_EQ(cell, 104);  // raised inside lx_1256
  EXPECT_EQ(_cba_geterrno_value(), 104);
  EXPECT_EQ(_cba_geterrno_values(3), 103);
  // The table has seven entries, 0 to 6, so slot 9 has no number and gives -1.
  EXPECT_EQ(_cba_geterrno_values(9), -1);
  *record = saved;
  m_destroy_layout(o);
}

// Bit n of the mask goes with the 4-bit group n, counted from the low end, of both words. In the
// first case orientation is bit 0 and numerals bit 5, which makes 0x21; rtl puts 2 in group 0 of
// the in word and national puts 2 in group 5, which makes 0x200002. The out word has ltr, 1, in
// group 0 instead. A value without a colon goes to both words, and so does one with nothing after
// the colon, as in the third case.
TEST(LayoutModifier, ParsesDescriptorKeysIntoMaskAndWords) {
  struct Case {
    const char* modifier;
    int32_t mask, in, out;
  } cases[] = {
      {"@ls orientation=rtl:ltr, numerals=national", 0x21, 0x200002, 0x200001},
      {"  @ls typeoftext=implicit:visual,swapping=yes", 0x14, 0x20100, 0x20300},
      {"@ls shaping=shform2 context=rtl:", 0x42, 0x4000020, 0x4000020},
      {"@ls orientation=sideways", 0x1, 0, 0},  // unknown keyword adds nothing
  };
  // In the last case the key is known and sets its mask bit although its keyword is not, so both
  // words stay 0.
  for (const Case& c : cases) {
    // The list belongs to the caller, who gives it back with freeModifierList; an item with name 0
    // ends it.
    LayoutValueItem* list = layout::parseModifier(c.modifier);
    ASSERT_NE(list, nullptr) << c.modifier;
    EXPECT_EQ(list[0].name, LayoutDescriptorMask);
    EXPECT_EQ(list[0].value, word(c.mask)) << c.modifier;
    EXPECT_EQ(list[1].name, LayoutInOnlyDescriptors);
    EXPECT_EQ(list[1].value, word(c.in)) << c.modifier;
    EXPECT_EQ(list[2].name, LayoutOutOnlyDescriptors);
    EXPECT_EQ(list[2].value, word(c.out)) << c.modifier;
    EXPECT_EQ(list[3].name, 0);
    layout::freeModifierList(list);
  }
}

TEST(LayoutModifier, CheckModeCharsetAndNonModifiers) {
  LayoutValueItem* list = layout::parseModifier("@ls checkmode=stream InShapcharset=1256");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[0].name, LayoutCheckMode);
  EXPECT_EQ(list[0].value, word(1));
  EXPECT_EQ(list[1].name, LayoutInShapeCharset);
  EXPECT_STREQ(static_cast<char*>(list[1].value), "1256");
  EXPECT_EQ(list[2].name, 0);
  layout::freeModifierList(list);

  EXPECT_EQ(layout::parseModifier("orientation=rtl"), nullptr);
  EXPECT_EQ(layout::parseModifier(nullptr), nullptr);
  // A value longer than 200 characters is cut, never overrun.
  std::string longValue = "@ls InShapcharset=" + std::string(500, 'x');
  list = layout::parseModifier(longValue.c_str());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::strlen(static_cast<char*>(list[0].value)), 200u);
  layout::freeModifierList(list);
}

TEST(LayoutModifier, CreateAppliesModifierToArabicObject) {
  LayoutObject o = m_create_layout("Ar_AA.1256", "@ls orientation=rtl:ltr, numerals=national");
  ASSERT_NE(o, nullptr);
  LayoutDescriptorPair orient = getPair(o, LayoutOrientation);
  EXPECT_EQ(orient.in, ORIENTATION_RTL);
  EXPECT_EQ(orient.out, ORIENTATION_LTR);
  LayoutDescriptorPair num = getPair(o, LayoutNumerals);
  EXPECT_EQ(num.in, NUMERALS_NATIONAL);
  EXPECT_EQ(num.out, NUMERALS_NATIONAL);
  EXPECT_EQ(getWord(o, LayoutDescriptorMask), 0x21);
  m_destroy_layout(o);
}

// Text that is not a modifier does not make creation fail; it is passed over, and the full mask of
// seven bits, 127, stays.
TEST(LayoutModifier, NonModifierLeavesDefaults) {
  LayoutObject o = m_create_layout("C", "orientation=rtl");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(getPair(o, LayoutOrientation).in, ORIENTATION_LTR);
  EXPECT_EQ(getWord(o, LayoutDescriptorMask), 127);
  m_destroy_layout(o);
}

// Creates a "C" object for each test, which counts on finding the defaults in it. GoogleTest runs
// TearDown even when the ASSERT in SetUp fails; the destroy call then gets the null pointer and
// answers -1.
class DefaultObject : public ::testing::Test {
 protected:
  void SetUp() override {
    o = m_create_layout("C", nullptr);
    ASSERT_NE(o, nullptr);
  }
  void TearDown() override { m_destroy_layout(o); }
  LayoutObject o = nullptr;
};

TEST_F(DefaultObject, DefaultsAndQuerySize) {
  LayoutDescriptorPair all{};
  int32_t charsetSize = 0, ctxSize = 0, mask = 0, inOnly = 0, outOnly = 0, check = 0, factor = 0;
  char charset[16] = {};
  LayoutDescriptorPair ctx{-1, -1};
  // LayoutQuerySize added to a name asks for the bytes the value needs instead of the value, and
  // both forms can stand in one list. For the charset that is 10: the nine characters of
  // "iso8859-1" and the closing NUL.
  LayoutValueItem items[] = {
      {LayoutDescriptorBits, &all},
      {LayoutInShapeCharset | LayoutQuerySize, &charsetSize},
      {LayoutInShapeCharset, charset},
      {LayoutShapeContextSize | LayoutQuerySize, &ctxSize},
      {LayoutShapeContextSize, &ctx},
      {LayoutDescriptorMask, &mask},
      {LayoutInOnlyDescriptors, &inOnly},
      {LayoutOutOnlyDescriptors, &outOnly},
      {LayoutCheckMode, &check},
      {LayoutOutputSizeFactor, &factor},
      {0, nullptr}};
  int index = -5;
  ASSERT_EQ(m_getvalues_layout(o, items, &index), 0);
  EXPECT_EQ(all.in, 0x1112311);
  EXPECT_EQ(all.out, 0x1112311);
  EXPECT_EQ(charsetSize, 10);
  EXPECT_STREQ(charset, "iso8859-1");
  EXPECT_EQ(ctxSize, 8);
  EXPECT_EQ(ctx.in, 0);
  EXPECT_EQ(mask, 127);
  EXPECT_EQ(inOnly, 0x1112311);
  EXPECT_EQ(outOnly, 0x1112311);
  EXPECT_EQ(check, CHECKMODE_STREAM);
  EXPECT_EQ(factor, 1);

  LayoutObject other = m_create_layout("En_US.850x", nullptr);
  EXPECT_EQ(other, nullptr);  // digits but no module
}

// Each list holds one bad item, and the index must name it. In the first case the swapping pair
// before it is valid, in the third the mask is; the checks after the loop show that neither was
// applied, so a refused list leaves no partial change behind.
TEST_F(DefaultObject, RefusedItemsChangeNothing) {
  LayoutDescriptorPair rtl{ORIENTATION_RTL, ORIENTATION_RTL};
  LayoutDescriptorPair swap{SWAPPING_YES, SWAPPING_YES};
  int32_t unknownTarget = 0;
  struct Case {
    std::vector<LayoutValueItem> items;
    int badIndex;
  } cases[] = {
      {{{LayoutSwapping, &swap}, {LayoutOrientation, &rtl}, {0, nullptr}}, 1},
      {{{LayoutDescriptorMask, word(128)}, {0, nullptr}}, 0},
      {{{LayoutDescriptorMask, word(1)}, {LayoutInOnlyDescriptors, word(2)}, {0, nullptr}}, 1},
      {{{LayoutCheckMode, word(3)}, {0, nullptr}}, 0},
      {{{LayoutInShapeCharset, const_cast<char*>("")}, {0, nullptr}}, 0},
      {{{LayoutOutputSizeFactor, word(2)}, {0, nullptr}}, 0},
      {{{LayoutOrientation, nullptr}, {0, nullptr}}, 0},
      {{{0x40000000, &unknownTarget}, {0, nullptr}}, 0},
  };
  for (Case& c : cases) {
    int index = -5;
    errno = 0;
    EXPECT_EQ(m_setvalues_layout(o, c.items.data(), &index), -1);
    EXPECT_EQ(index, c.badIndex);
    EXPECT_EQ(errno, errnoOf(LayoutErrInvalid));
  }
  EXPECT_EQ(getPair(o, LayoutSwapping).in, SWAPPING_NO);
  EXPECT_EQ(getPair(o, LayoutOrientation).in, ORIENTATION_LTR);
  EXPECT_EQ(getWord(o, LayoutDescriptorMask), 127);
}

// Mask 0x30 selects bits 4 and 5, swapping and numerals. 0x220000 puts 2 in both groups, which
// means yes and national; only the in word is given, so the out side of numerals stays nominal.
TEST_F(DefaultObject, SetsValuesAndMaskedWords) {
  LayoutValueItem items[] = {{LayoutDescriptorMask, word(0x30)},
                             {LayoutInOnlyDescriptors, word(0x220000)},
                             {LayoutOutShapeCharset, const_cast<char*>("850")},
                             {LayoutCheckMode, word(2)},
                             {0, nullptr}};
  int index = 0;
  ASSERT_EQ(m_setvalues_layout(o, items, &index), 0);
  EXPECT_EQ(getPair(o, LayoutSwapping).in, SWAPPING_YES);
  EXPECT_EQ(getPair(o, LayoutNumerals).in, NUMERALS_NATIONAL);
  EXPECT_EQ(getPair(o, LayoutNumerals).out, NUMERALS_NOMINAL);
  EXPECT_EQ(getWord(o, LayoutInOnlyDescriptors), 0x220000);
  EXPECT_EQ(getWord(o, LayoutCheckMode), 2);
  EXPECT_STREQ(o->out_shape_charset, "850");

  int32_t target = 0;
  LayoutValueItem unknown[] = {{LayoutCheckMode, &target}, {0x40000000, &target}, {0, nullptr}};
  index = 0;
  EXPECT_EQ(m_getvalues_layout(o, unknown, &index), -1);
  EXPECT_EQ(index, 1);
}

TEST_F(DefaultObject, TransformCopiesWithMapsAndSizes) {
  // Size query: nothing written.
  char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
  size_t size = 0;
  EXPECT_EQ(m_transform_layout(o, "abc", 3, out, &size, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(out[0], '#');

  // Too small: first two bytes, slot 0, -1.
  size = 2;
  size_t index = 0;
  errno = 0;
  // There is room for two of the four bytes: the call fails, yet those two are written, and the
  // index tells where the input stopped, so a caller could go on from 2.
  EXPECT_EQ(m_transform_layout(o, "abcd", 4, out, &size, nullptr, nullptr, nullptr, &index), -1);
  EXPECT_EQ(errno, errnoOf(LayoutErrTruncated));
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(std::string(out, 2), "ab");
  EXPECT_EQ(out[2], '#');
  EXPECT_EQ(index, 2u);

  // Whole text from an input index, NUL-terminated size.
  size_t i2o[8], o2i[8];
  unsigned char props[8];
  size = 8;
  index = 1;
  // Starting at 1 skips 'w', and a length of -1 means up to the NUL, so three bytes come out and
  // the index ends at 4, counted from the start of the input. The maps count from the starting
  // index instead: 'x' is 0 in both.
  EXPECT_EQ(m_transform_layout(o, "wxyz", static_cast<size_t>(-1), out, &size, i2o, o2i, props,
                               &index),
            0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::string(out, 3), "xyz");
  EXPECT_EQ(index, 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(i2o[i], i);
    EXPECT_EQ(o2i[i], i);
    EXPECT_EQ(props[i], 16);
  }

  // An input index beyond the text.
  index = 9;
  size = 8;
  errno = 0;
  EXPECT_EQ(m_transform_layout(o, "abc", 3, out, &size, nullptr, nullptr, nullptr, &index), -1);
  EXPECT_EQ(errno, errnoOf(LayoutErrInvalid));

  // No input: nothing to do (this also is the reset call of callers).
  size = 2;
  EXPECT_EQ(m_transform_layout(o, nullptr, 2, out, &size, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(DefaultObject, WideTransformThroughMethodTable) {
  const uint16_t in[] = {0x0627, 0x0644, 0x41, 0};
  uint16_t out[3] = {};
  // Sizes here count 16-bit units, not bytes: the text before the closing 0 is three units long
  // and fills the output exactly.
  size_t size = 3;
  unsigned char props[3] = {};
  EXPECT_EQ(o->methods->wtransform(o, in, static_cast<size_t>(-1), out, &size, nullptr, nullptr,
                                   props, nullptr),
            0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(out[1], 0x0644);
  EXPECT_EQ(props[2], 16);
  size = 1;
  EXPECT_EQ(o->methods->wtransform(o, in, 3, out, &size, nullptr, nullptr, nullptr, nullptr), -1);
}
