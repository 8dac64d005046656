// The screen-text elements of the format module: what the literal builder
// makes of texts, blanks and runs, how lists are sized, written and shared,
// and where a default field reference goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmelements.h"
#include "formatmodule.h"
#include "support.h"

namespace {

// Elements as short words: T(text) S<n> R<n>,<hex> E F G[...].
std::string describe(const FmElementList& list);
std::string describe(const FmElement& e) {
  char hex[3];
  switch (e.code) {
    case fm_Text: return "T(" + static_cast<const FmTextElement&>(e).text + ")";
    case fm_Skip: return "S" + std::to_string(static_cast<const FmSkipElement&>(e).count);
    case fm_Repeat: {
      auto& r = static_cast<const FmRepeatElement&>(e);
      // The cast prevents sign extension: where char is signed, byte C1 would otherwise print as
      // FFFFFFC1 and the three-byte buffer would cut that to FF.
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(r.character));
      return "R" + std::to_string(r.count) + "," + hex;
    }
    case fm_FieldRef: return "F";
    // A group holds a list of its own, so the two overloads call each other; that is why the list
    // overload is declared ahead of this one.
    case fm_Group: return "G[" + describe(static_cast<const FmGroupElement&>(e).nested) + "]";
    default: return "E";
  }
}
std::string describe(const FmElementList& list) {
  std::string out;
  for (const auto& e : list.elements) out += (out.empty() ? "" : " ") + describe(*e);
  return out;
}

class LiteralStream : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // The conversion switch is static state that outlives a test, so it is set here instead of
    // relying on what an earlier test left behind.
    targetConversionOn();
    // Both settings are needed: conversion is skipped for this target just while the table name is
    // empty. With a name set, the expected texts below would no longer match.
    control_.targSys = 5;  // no table named: texts stay readable
    taskSet.convTableName = "";
  }
};

// Columns count from 1. Ten characters from column 75 of 80 fill columns 75 to 80 with ABCDEF,
// then an end of line, then GHIJ. A kept blank run becomes a repeat from 6 trailing or 7 leading
// blanks on; shorter ones stay text. Without keepBlanks the blanks become skips, and a skip of 300
// splits into 255 + 45.
TEST_F(LiteralStream, BuilderBlanksRunsAndLines) {
  struct Case {
    const char* what;
    std::string text;
    int32_t column;
    uint32_t length, cols;
    bool keepBlanks;
    std::string elements;
  } cases[] = {
      {"constant with trailing blanks", "AB", 5, 12, 80, false, "T(AB) S10"},
      {"initial value with trailing blanks", "AB", 5, 12, 80, true, "T(AB) R10,00"},
      {"initial value, 6 trailing blanks", "AB", 5, 8, 80, true, "T(AB) R6,00"},
      {"initial value, 5 trailing blanks kept", "AB", 5, 7, 80, true, "T(AB     )"},
      {"8 equal characters", "--------", 1, 8, 80, false, "R8,2D"},
      {"6 equal characters", "------", 1, 6, 80, false, "T(------)"},
      {"a run inside text", "AB=======CD", 1, 11, 80, false, "T(AB) R7,3D T(CD)"},
      {"wraps to the next line", "ABCDEFGHIJ", 75, 10, 80, false, "T(ABCDEF) E T(GHIJ)"},
      {"ends in the last column", "AB", 79, 2, 80, false, "T(AB) E"},
      {"constant leading blanks", "   AB", 1, 5, 80, false, "S3 T(AB)"},
      {"initial value, 7 leading blanks", "       AB", 1, 9, 80, true, "R7,20 T(AB)"},
      {"initial value, 6 leading blanks", "      AB", 1, 8, 80, true, "T(      AB)"},
      {"all blanks", "", 1, 4, 80, false, "S4"},
      {"length 0", "AB", 1, 0, 80, false, ""},
      {"counts beyond a byte are split", std::string(300, ' ') + "A", 1, 301, 400, false, "S255 S45 T(A)"},
      {"a map of 0 columns", "ABC", 1, 3, 0, false, "T(ABC)"},
      {"a column past the line", "ABC", 90, 3, 80, false, "T(A) E T(BC)"},
  };
  for (const auto& c : cases) {
    FmElementList list;
    buildLiteral(list, {24, c.cols}, AString(c.text), 1, c.column, c.length, dt_CHA, c.keepBlanks);
    EXPECT_EQ(describe(list), c.elements) << c.what;
  }
}

// Same input as the first builder case, now with conversion active: A and B become C1 and C2,
// while the skip carries no characters and stays as it is.
TEST_F(LiteralStream, TextInTheTargetCodePage) {
  control_.targSys = 3;  // the runtime's default table: code page 037
  FmElementList list;
  buildLiteral(list, {24, 80}, AString("AB"), 1, 5, 12, dt_CHA, false);
  EXPECT_EQ(describe(list), "T(\xC1\xC2) S10");
}

// A constant gives up its first position to the attribute byte: at row 2, column 8 of a 2 by 10
// map its text starts in column 9, so two of the eight characters fit. A variable's text starts
// right at its position, and what the text leaves of the length is skipped.
TEST_F(LiteralStream, PlacingFields) {
  struct Case {
    const char* what;
    FmField field;
    FmMapSize map;
    std::string elements;
  } cases[] = {
      {"constant without a position", {0, 0, 2, AString("AB"), dt_CHA, false}, {2, 10}, "T(AB)"},
      {"constant after its attribute byte", {1, 3, 2, AString("AB"), dt_CHA, false}, {2, 10}, "T(AB)"},
      {"constant whose attribute byte ends the line", {1, 10, 2, AString("AB"), dt_CHA, false}, {2, 10}, "E T(AB)"},
      {"variable at its position", {2, 1, 3, AString("XY"), dt_CHA, true}, {2, 10}, "T(XY) S1"},
      {"constant past the map's end is cut", {2, 8, 8, AString("ABCDEFGH"), dt_CHA, false}, {2, 10}, "T(AB) E"},
      {"constant at the very end: nothing inside", {2, 10, 4, AString("ABCD"), dt_CHA, false}, {2, 10}, ""},
      {"a map of 0 rows", {1, 1, 4, AString("ABCD"), dt_CHA, false}, {0, 10}, ""},
  };
  for (const auto& c : cases) {
    FmElementList list;
    placeField(list, c.map, c.field, false);
    EXPECT_EQ(describe(list), c.elements) << c.what;
  }
}

TEST_F(LiteralStream, FieldLists) {
  FmAttributeRecord record;
  FmField at3{3, 1, 2, AString("AB"), dt_CHA, false};
  // With the last argument true the list also covers the way to the field: two rows of 80 for a
  // field in row 3. With false those skips are absent.
  EXPECT_EQ(describe(*newFieldList({24, 80}, at3, &record, true)), "S80 E S80 E F T(AB)");
  EXPECT_EQ(describe(*newFieldList({24, 80}, at3, &record, false)), "E F T(AB)");
  FmField mid{1, 5, 2, AString("AB"), dt_CHA, false};
  EXPECT_EQ(describe(*newFieldList({24, 80}, mid, &record, true)), "S4 F T(AB)");
  // Appending to a list that already has content adds the reference and the text alone, with no
  // skips or line ends for the field's position.
  FmElementList list;
  list.appendText("X");
  appendField(list, {24, 80}, at3, &record);
  EXPECT_EQ(describe(list), "T(X) F T(AB)");
}

// The reference takes over one blank position, so the width stays the same: a skip of 3 becomes a
// skip of 2 plus the reference. Just the first blank found is used, and without one the list is
// left unchanged.
TEST_F(LiteralStream, DefaultReference) {
  FmAttributeRecord record;
  struct Case {
    const char* what;
    std::vector<std::string> build;  // S<n>, R<n> (blank), T<text>
    bool inserted;
    std::string elements;
  } cases[] = {
      {"first skip", {"TA", "S3", "S2"}, true, "T(A) S2 F S2"},
      {"blank repeat", {"TA", "R8"}, true, "T(A) R7,20 F"},
      {"text with a blank", {"TA B C"}, true, "T(A) F T(B C)"},
      {"no blank anywhere", {"TAB"}, false, "T(AB)"},
  };
  for (const auto& c : cases) {
    FmElementList list;
    for (const auto& b : c.build) {
      if (b[0] == 'S') list.appendSkip(std::stoul(b.substr(1)));
      if (b[0] == 'R') list.appendRepeat(std::stoul(b.substr(1)), ' ');
      if (b[0] == 'T') list.appendText(b.substr(1));
    }
    EXPECT_EQ(insertDefaultReference(list, &record), c.inserted) << c.what;
    EXPECT_EQ(describe(list), c.elements) << c.what;
  }
}

TEST_F(LiteralStream, SizesBytesAndSharing) {
  FmAttributeRecord record;
  record.offset = 0x1234;
  FmGroupElement group;
  group.nested.appendText("AB");
  // 3 for the group's code and length field, 4 for the nested text (code, length, A, B) and 1 for
  // the closing zero byte.
  EXPECT_EQ(group.size(), 8u);
  FmElementList list;
  list.appendReference(&record);
  list.appendSkip(3);
  list.appendRepeat(9, '-');
  list.appendEnd();
  list.append(std::make_unique<FmSkipElement>(0));  // left out
  list.append(std::make_unique<FmFieldRefElement>(nullptr));  // left out
  // Reference 3, skip 2, repeat 3, end 1 and the closing zero byte 1. The two left-out elements
  // add nothing.
  EXPECT_EQ(list.size(), 3u + 2 + 3 + 1 + 1);
  for (bool big : {true, false}) {
    FmImage image(16, big);
    EXPECT_EQ(list.write(image, 2), list.size());
    EXPECT_EQ(list.offset, 2u);
    std::vector<uint8_t> want = {0, 0, 1, 0, 0, 3, 3, 7, 9, '-', 4, 0, 0, 0, 0, 0};
    // The record's offset is the one two-byte number in this list, so these two bytes alone depend
    // on the byte order.
    want[3] = big ? 0x12 : 0x34;
    want[4] = big ? 0x34 : 0x12;
    EXPECT_EQ(image.bytes(), want) << big;
  }
  FmElementList empty;
  EXPECT_EQ(empty.size(), 0u);
  FmImage one(1, true);
  // An empty list counts 0 in size() but still writes its closing zero byte, so the two results
  // differ here.
  EXPECT_EQ(empty.write(one, 0), 1u);
  // Equal lists: same elements in order, references to the same record.
  FmElementList a, b;
  for (auto* l : {&a, &b}) {
    l->appendReference(&record);
    l->appendText("AB");
  }
  EXPECT_TRUE(a.equals(b));
  b.appendEnd();
  EXPECT_FALSE(a.equals(b));
  FmAttributeRecord other;
  FmElementList c;
  c.appendReference(&other);
  c.appendText("AB");
  EXPECT_FALSE(a.equals(c));
}

TEST_F(LiteralStream, WritePastTheImageEndsTheRun) {
  FmElementList list;
  list.appendText("ABCDEF");
  FmImage image(8, true);
  clearMessages();
  // The text needs 2 + 6 bytes and the closing zero, so from offset 2 it would end at 11 in an
  // image of 8.
  EXPECT_THROW(list.write(image, 2), CndSevereError);
  EXPECT_NE(messages().find("62, YRBMOFMT"), std::string::npos) << messages();
  FmImage small(4, false);
  EXPECT_THROW(small.put32(1, 7), CndSevereError);
  // Adding 2 to this offset wraps round to 1, so the range check has to hold without trusting that
  // sum.
  EXPECT_THROW(small.put16(SIZE_MAX, 7), CndSevereError);
}

}  // namespace
