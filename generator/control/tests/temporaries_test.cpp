// Working-storage items of temporaries, literals and operand descriptors.
#include <gtest/gtest.h>

#include "items.h"
#include "links.h"
#include "unitwriter.h"

namespace {

using Lines = std::vector<std::string>;

class Temporaries : public UnitWriter {
 protected:
  Lines run(int system = 4) {
    target(system);
    return write(&Task_GenAppl::yrbpstmp);
  }
  // A data line: `text` at column 12 and `clause` at column 40.
  static std::string item(size_t column, const std::string& text, const std::string& clause) {
    std::string l = at(column, text);
    l.resize(39, ' ');
    return l + clause;
  }
  static Lines eyeCatcher() {
    return {item(12, "05  FILLER", "PIC X(8)"), item(1, "", "VALUE \"UQKASGWM\".")};
  }
  static Lines group(const char* name, Lines entries) {
    Lines out{at(8, std::string("01  ") + name + ".")};
    for (auto& l : eyeCatcher()) out.push_back(l);
    out.insert(out.end(), entries.begin(), entries.end());
    return out;
  }
  Tvl_LitStringSBCS* sbcs(const std::string& text) {
    auto* l = Tvl_LitStringSBCS::create(AString(text));
    l->needsDataItem = 1;
    return l;
  }
};

TEST_F(Temporaries, NothingToDeclareWritesNothing) {
  Tvl_LitStringSBCS::create("NOT NEEDED");
  Tvl_LitNumeric::create("12");
  EXPECT_EQ(run(), Lines{});
}

TEST_F(Temporaries, TemporaryPictures) {
  new Tvl_TempVars(1, 5, 2);
  new Tvl_TempVars(1, 5, 0);
  new Tvl_TempResultVars(20, 3);  // limited to 18 integer digits and none after
  new Tvl_TempNumVars(1, 5, 2);
  new Tvl_TempNumVars(1, 0, 4);
  EXPECT_EQ(run(), (Lines{
                       at(8, "01  QYWTMP-ITEMS."),
                       eyeCatcher()[0],
                       eyeCatcher()[1],
                       item(12, "05  QYWTMP-1-S5-D2 ", "PIC S9(5)V9(2) COMP."),
                       item(12, "05  QYWTMP-1-S5-D0 ", "PIC S9(5) COMP."),
                       item(12, "05  QYWRES-S20-D3 ", "PIC S9(18) COMP."),
                       at(8, "01  QYWTMP-NUM-ITEMS."),
                       eyeCatcher()[0],
                       eyeCatcher()[1],
                       item(12, "05  QYWTNUM-1-S5-D2 ", "PIC S9(5)V9(2)."),
                       item(12, "05  QYWTNUM-1-S0-D4 ", "PIC SV9(4)."),
                   }));
}

TEST_F(Temporaries, OnlyResultTemporariesStillGetTheHeaderOnce) {
  new Tvl_TempResultVars(3, 1);
  new Tvl_TempResultVars(4, 0);
  EXPECT_EQ(run(), group("QYWTMP-ITEMS", {item(12, "05  QYWRES-S3-D1 ", "PIC S9(3)V9(1) COMP."),
                                          item(12, "05  QYWRES-S4-D0 ", "PIC S9(4) COMP.")}));
}

TEST_F(Temporaries, ShapeWithoutDigitsStillHasAPicture) {
  new Tvl_TempNumVars(1, 0, 0);
  EXPECT_EQ(run(), group("QYWTMP-NUM-ITEMS", {item(12, "05  QYWTNUM-1-S0-D0 ", "PIC S9(1).")}));
}

TEST_F(Temporaries, SingleByteLiteralChunks) {
  struct Case {
    std::string text;
    Lines values;
  } cases[] = {
      {std::string(120, 'A'),
       {item(14, "10  FILLER ", "PIC X(56) VALUE"), at(14, "\"" + std::string(56, 'A') + "\"."),
        item(14, "10  FILLER ", "PIC X(56) VALUE"), at(14, "\"" + std::string(56, 'A') + "\"."),
        item(14, "10  FILLER ", "PIC X(8) VALUE"), at(14, "\"" + std::string(8, 'A') + "\".")}},
      {"AB\"\"C", {item(14, "10  FILLER ", "PIC X(4) VALUE"), at(14, "\"AB\"\"C\".")}},
      // A doubled quote at bytes 56 and 57 goes whole into the second chunk.
      {std::string(55, 'A') + "\"\"BC",
       {item(14, "10  FILLER ", "PIC X(55) VALUE"), at(14, "\"" + std::string(55, 'A') + "\"."),
        item(14, "10  FILLER ", "PIC X(3) VALUE"), at(14, "\"\"\"BC\".")}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    sbcs(c.text);
    Lines expected{at(12, "05  QYWLIT-1.")};
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(run(), group("QYWSBCS-ITEMS", expected)) << c.text;
  }
}

TEST_F(Temporaries, DoubleByteRunsAndShiftFillers) {
  const std::string dbcs = "\x42\xC1\x42\xC2\x42\xC3";  // three double-byte characters
  const std::string shifted = "\x0E" + dbcs + "\x0F";
  auto valueLine = [](const std::string& g) {
    std::string l = at(14, "G\"" + g + "\" ");
    l.resize(39, ' ');
    return l + "USAGE DISPLAY-1.";
  };
  auto withoutShifts = [](std::string l) {
    std::erase_if(l, [](char c) { return c == '\x0E' || c == '\x0F'; });
    return l;
  };
  struct Case {
    int target;
    bool mixed;
    Lines values;
  } cases[] = {
      {3, true, {item(14, "10  FILLER ", "PIC X(2) VALUE"), at(14, "\"AB\"."),
                 item(14, "10  FILLER ", "PIC G(3) VALUE"), valueLine(shifted)}},
      {3, false, {item(14, "10  FILLER ", "PIC X(1) VALUE X\"0E\"."), item(14, "10  FILLER ", "PIC G(3) VALUE"),
                  valueLine(shifted), item(14, "10  FILLER ", "PIC X(1) VALUE X\"0F\".")}},
      // The member of this target holds no shift bytes at all.
      {5, false, {item(14, "10  FILLER ", "PIC G(3) VALUE"), withoutShifts(valueLine(shifted))}},
      {11, false, {item(14, "10  FILLER ", "PIC X(1) VALUE X\"0E\"."), item(14, "10  FILLER ", "PIC G(3) VALUE"),
                   valueLine(dbcs), item(14, "10  FILLER ", "PIC X(1) VALUE X\"0F\".")}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Lines l;
    if (c.mixed) {
      auto* lit = Tvl_LitStringMixed::create(AString("AB"), 1);
      lit->text = AString("AB" + shifted);
      lit->byteCount = 10;
      l = run(c.target);
      Lines expected{at(12, "05  QYWMIX-1.")};
      expected.insert(expected.end(), c.values.begin(), c.values.end());
      expected.push_back(at(12, "05  QYWMIX-1-HOST REDEFINES QYWMIX-1"));
      expected.push_back(item(28, "", "PIC X(10)."));
      EXPECT_EQ(l, group("QYWMIX-ITEMS", expected)) << c.target;
    } else {
      auto* lit = Tvl_LitStringDBCS::create(AString(dbcs));
      lit->byteCount = 6;
      l = run(c.target);
      Lines expected{at(12, "05  QYWDBC-1.")};
      expected.insert(expected.end(), c.values.begin(), c.values.end());
      expected.push_back(at(12, "05  QYWDBC-1-HOST REDEFINES QYWDBC-1"));
      expected.push_back(item(28, "", "PIC G(3)"));
      expected.push_back(item(28, "", "USAGE DISPLAY-1."));
      EXPECT_EQ(l, group("QYWDBCS-ITEMS", expected)) << c.target;
    }
  }
}

TEST_F(Temporaries, LongDoubleByteRunIsCutInChunksOfCharacters) {
  std::string dbcs;
  for (int i = 0; i < 30; ++i) dbcs += "\x42\xC1";
  Tvl_LitStringDBCS::create(AString(dbcs));
  Lines l = run(3);
  EXPECT_EQ(holding(l, "PIC G("), (Lines{item(14, "10  FILLER ", "PIC G(26) VALUE"),
                                         item(14, "10  FILLER ", "PIC G(4) VALUE"), item(28, "", "PIC G(30)")}));
  // One pair of shift fillers around the whole run.
  EXPECT_EQ(holding(l, "X\"0E\"").size(), 1u);
  EXPECT_EQ(holding(l, "X\"0F\"").size(), 1u);
}

TEST_F(Temporaries, UnclosedDoubleByteRunEndsWithTheText) {
  auto* lit = sbcs("A");
  lit->text = AString("A\x0E\x42\xC1");
  Lines l = run(3);
  EXPECT_EQ(holding(l, "PIC G(").size(), 1u);
  EXPECT_EQ(holding(l, "X\"0F\"").size(), 1u);
}

TEST_F(Temporaries, NumericLiteralItems) {
  Tvl_LitNumeric::create("12")->needsDataItem = 1;
  Tvl_LitNumeric::create("-3")->needsDataItem = 1;
  Tvl_LitNumeric::create("7");
  EXPECT_EQ(run(), group("QYWNUMERIC-LITERAL-ITEMS",
                         {item(12, "05  QYWNUM-1 ", "PIC S9(9) COMP"), item(30, "", "VALUE 12."),
                          item(12, "05  QYWNUM-2 ", "PIC S9(9) COMP"), item(30, "", "VALUE -3.")}));
}

TEST_F(Temporaries, OperandDescriptorsByteOrder) {
  auto* operand = new Tvl_SpecialItem(AString("OPERAND"), 1, 10, 0);  // CHA, 10 bytes
  new Operand_Description(nullptr, operand, nullptr);
  auto* other = new Tvl_SpecialItem(AString("OTHER"), 20, 300, 2);  // a type without a code
  new Operand_Description(nullptr, other, nullptr);
  struct Case {
    int target;
    const char *length, *type, *decimals, *marker, *length2, *decimals2;
  } cases[] = {
      {3, "0000000A", "0002", "0000", "0001", "0000012C", "0002"},
      {5, "0A000000", "0200", "0000", "0100", "2C010000", "0200"},
  };
  for (const auto& c : cases) {
    auto field = [](const char* pic, const std::string& hex) {
      return item(14, "10  FILLER    ", std::string("PIC ") + pic + " VALUE X\"" + hex + "\".");
    };
    EXPECT_EQ(run(c.target),
              group("QYWPARAM-DESCRIPTOR-ITEMS",
                    {at(12, "05  QYWPARAM-DESCRIPTOR-1."), field("X(4)", c.length), field("X(2)", c.type),
                     field("X(2)", c.decimals), field("X(2)", c.marker), at(12, "05  QYWPARAM-DESCRIPTOR-2."),
                     field("X(4)", c.length2), field("X(2)", "0000"), field("X(2)", c.decimals2),
                     field("X(2)", c.marker)}))
        << c.target;
  }
}

TEST_F(Temporaries, GroupsInTheirOrder) {
  Tvl_LitNumeric::create("5")->needsDataItem = 1;
  Tvl_LitStringDBCS::create(AString("\x42\xC1"));
  sbcs("X");
  new Tvl_TempNumVars(1, 2, 0);
  new Tvl_TempVars(1, 2, 0);
  Lines l = run();
  EXPECT_EQ(holding(l, "       01  "),
            (Lines{at(8, "01  QYWTMP-ITEMS."), at(8, "01  QYWTMP-NUM-ITEMS."), at(8, "01  QYWSBCS-ITEMS."),
                   at(8, "01  QYWDBCS-ITEMS."), at(8, "01  QYWNUMERIC-LITERAL-ITEMS.")}));
}

}  // namespace
