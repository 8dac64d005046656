// Implicit reordering on working-code text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arabic_reorder.h"
#include "qnlayout.h"

using arabic::ReorderOptions;

namespace {

// Working-code letters used below: A-E stand for five Arabic letters.
constexpr char A = '\xC8', B = '\xCA', C = '\xD3', D = '\xE4', E = '\xE5';

struct Reordered {
  std::string text;
  std::vector<unsigned char> props;
  std::vector<size_t> i2o, o2i;
};

Reordered run(const std::string& text, ReorderOptions o) {
  Reordered r{text, std::vector<unsigned char>(text.size()), std::vector<size_t>(text.size()),
              std::vector<size_t>(text.size())};
  arabic::reorder(reinterpret_cast<uint8_t*>(r.text.data()), r.text.size(), o, r.props.data(),
                  r.i2o.data(), r.o2i.data());
  return r;
}

ReorderOptions ltr() { return ReorderOptions{}; }
ReorderOptions rtl() {
  ReorderOptions o;
  o.orientation = ORIENTATION_RTL;
  return o;
}

std::string s(std::initializer_list<char> bytes) { return std::string(bytes); }

}  // namespace

TEST(ArabicReorder, EdgeCasesOfTheLtrParagraph) {
  struct Case {
    const char* what;
    std::string in, out;
  } cases[] = {
      {"Latin word, blank, two Arabic words, blank",
       "abc " + s({A, B}) + " " + s({C, D}) + " ", "abc " + s({D, C}) + " " + s({B, A}) + " "},
      {"Arabic letters then the digits 12", s({A, B, C}) + "12", "12" + s({C, B, A})},
      {"pending neutral at the end takes the base direction", s({A, B}) + " !", s({B, A}) + " !"},
      {"a neutral right after an Arabic letter joins its run", s({A, B}) + "!", "!" + s({B, A})},
      {"Latin after an Arabic run", s({A, B}) + " xy", s({B, A}) + " xy"},
      {"digits with a separator inside a run", s({A}) + " 1.5 " + s({B}),
       s({B}) + " 1.5 " + s({A})},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.in, ltr()).text, c.out) << c.what;
}

TEST(ArabicReorder, SwappingMirrorsInsideOppositeRunsOnly) {
  ReorderOptions o = ltr();
  o.swapping = true;
  EXPECT_EQ(run(s({A}) + "(" + s({B}), o).text, s({B}) + ")" + s({A}));
  // A parenthesis of the Latin text keeps its shape.
  EXPECT_EQ(run("a(b)", o).text, "a(b)");
  // A neutral first taken as opposite and then resolved to the base direction
  // is mirrored back.
  EXPECT_EQ(run("(ab", o).text, "(ab");
  // In an rtl paragraph the base-direction characters are the mirrored ones.
  ReorderOptions r = rtl();
  r.swapping = true;
  EXPECT_EQ(run(s({A}) + "(" + s({B}), r).text, s({A}) + ")" + s({B}));
}

TEST(ArabicReorder, ContextualNumeralsInRtlParagraph) {
  ReorderOptions o = rtl();
  o.numerals = NUMERALS_CONTEXTUAL;
  // An opposite run with a Latin letter keeps nominal digits; the run is
  // reversed in place (the whole line is reversed later).
  EXPECT_EQ(run(s({A}) + " xy 12", o).text, s({A}) + " 21 yx");
  // Digits alone in an rtl paragraph become national.
  EXPECT_EQ(run(s({A}) + " 12", o).text, s({A}) + " \xB2\xB1");
  // Without a numerals target the digits keep their shape.
  EXPECT_EQ(run(s({A}) + " 12", rtl()).text, s({A}) + " 21");
}

TEST(ArabicReorder, NumeralTargets) {
  struct Case {
    int32_t numerals;
    std::string out;
  } cases[] = {
      {NUMERALS_NOMINAL, "12" + s({B, A})},
      {NUMERALS_NATIONAL, "\xB1\xB2" + s({B, A})},
      {NUMERALS_CONTEXTUAL, "\xB1\xB2" + s({B, A})},  // a number inside an opposite run
  };
  for (const Case& c : cases) {
    ReorderOptions o = ltr();
    o.numerals = c.numerals;
    EXPECT_EQ(run(s({A, B}) + "\xB1\xB2", o).text, c.out) << std::hex << c.numerals;
  }
  ReorderOptions o = ltr();
  o.numerals = NUMERALS_CONTEXTUAL;
  EXPECT_EQ(run("ab 12", o).text, "ab 12");  // base direction in ltr: nominal
}

TEST(ArabicReorder, UnknownCodePageLeavesTextAsIs) {
  ReorderOptions o = ltr();
  o.outCodePage = "850";
  std::string in = "abc " + s({A, B, C});
  Reordered r = run(in, o);
  EXPECT_EQ(r.text, in);
  for (size_t i = 0; i < in.size(); ++i) EXPECT_EQ(r.o2i[i], i);
}

TEST(ArabicReorder, MapsAndPropertiesFollowTheBytes) {
  const std::string in = "ab " + s({A, B, C}) + " 7";
  Reordered r = run(in, ltr());
  // A number after an Arabic run and a blank joins the run.
  ASSERT_EQ(r.text, "ab 7 " + s({C, B, A}));
  for (size_t out = 0; out < in.size(); ++out) {
    EXPECT_EQ(r.text[out], in[r.o2i[out]]);
    EXPECT_EQ(r.i2o[r.o2i[out]], out);
  }
  const std::vector<unsigned char> props = {0, 0, 0, 1, 1, 1, 1, 2};
  EXPECT_EQ(r.props, props);
  // Diacritics carry the bit 0x80 in their property.
  Reordered m = run(s({A, '\xEE', B}), ltr());
  EXPECT_EQ(m.props[1], 0x81);
}

TEST(ArabicReorder, NoReorderingFlagKeepsOrderButResolves) {
  ReorderOptions o = ltr();
  o.reordering = false;
  o.numerals = NUMERALS_NATIONAL;
  Reordered r = run(s({A, B}) + " 12", o);
  EXPECT_EQ(r.text, s({A, B}) + " \xB1\xB2");
}

TEST(ArabicReorder, HebrewFamilies) {
  // Hebrew letters of ISO 8859-8 (224-250) reverse in an ltr paragraph; the
  // digits never change shape.
  ReorderOptions o = ltr();
  o.outCodePage = "ISO8859-8";
  o.numerals = NUMERALS_NATIONAL;
  EXPECT_EQ(run("ab \xE0\xE1\xE2 12", o).text, "ab 12 \xE2\xE1\xE0");
  o.outCodePage = "QBX-862";
  EXPECT_EQ(run("ab \x80\x81", o).text, "ab \x81\x80");
  ReorderOptions r = rtl();
  r.outCodePage = "QBX-862";
  EXPECT_EQ(run("\x80 ab", r).text, "\x80 ba");
}
