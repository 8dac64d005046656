// Table attribute items, rows and column items, as the code writer renders
// them; every row keeps the table's row length.
#include "cobc.h"
#include "tablefixture.h"

using namespace tabletest;

namespace {

TEST_F(TableRows, NumericCells) {
  // Characters other than digits, sign and decimal point are dropped, so "1x2;DISPLAY" gives 12,
  // and of two signs the first counts. Surplus digits are cut on the left: 1234 in 2 digits gives
  // 34. Missing decimals are filled with zeros, a cell without digits gives 0, and an unsigned
  // number has a blank in the sign's place.
  struct Case {
    const char* cell;
    uint16_t bytes;
    uint8_t decimals;
    const char* literal;
  } cases[] = {
      {"-12.5", 5, 2, "VALUE -12.50."}, {"1234", 2, 0, "VALUE  34."}, {".5", 4, 1, "VALUE  .5."},
      {"", 3, 0, "VALUE  0."},          {"abc", 3, 0, "VALUE  0."},   {"1x2;DISPLAY", 3, 0, "VALUE  12."},
      {"+-7", 3, 0, "VALUE +7."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    newRun();
    control_.decimalPoint = '.';
    Tvl_Table* t = table({column("N", 5, kNum, c.bytes, c.decimals)}, {c.cell});
    Lines out = rows(*t);
    EXPECT_TRUE(hasText(out, c.literal)) << testing::PrintToString(out);
  }
  newRun();
  // The comma now counts as the decimal point both in the cell and in the literal.
  control_.decimalPoint = ',';
  EXPECT_TRUE(hasText(rows(*table({column("N", 5, kNum, 5, 2)}, {"-12,5"})), "VALUE -12,50."));
}

TEST_F(TableRows, CharacterCellsKeepTheColumnWidth) {
  // A filler holds up to 56 bytes of a cell, so 120 bytes split into 56 + 56 + 8.
  const std::string long120(120, 'A');
  Lines out = rows(*table({column("C", 5, kCha, 120)}, {long120}));
  EXPECT_TRUE(inOrder(out, {filler("PIC X(56) VALUE"), filler("PIC X(56) VALUE"),
                            filler("PIC X(8) VALUE")}));
  newRun();
  out = rows(*table({column("C", 5, kCha, 10)}, {"ABCD"}));
  EXPECT_EQ(out.back(), filler("PIC X(6) VALUE SPACES."));
  newRun();
  out = rows(*table({column("C", 5, kCha, 4)}, {"ABCDEFG"}));
  EXPECT_TRUE(hasText(out, "PIC X(4) VALUE"));
  EXPECT_TRUE(hasText(out, " \"ABCD\"."));
  newRun();
  out = rows(*table({column("C", 5, kCha, 3)}, {""}));
  EXPECT_EQ(out.back(), filler("PIC X(3) VALUE SPACES."));
  newRun();
  // A quote is written doubled but counts as one byte: the first filler holds the 55 letters and
  // the quote, and Z goes into the second.
  std::string quoted(55, 'Q');
  quoted += "\"Z";
  out = rows(*table({column("C", 5, kCha, 57)}, {quoted}));
  EXPECT_TRUE(inOrder(out, {filler("PIC X(56) VALUE"), at(11, " \"" + std::string(55, 'Q') + "\"\"\"."),
                            filler("PIC X(1) VALUE")}));
}

TEST_F(TableRows, MixedCells) {
  // The cell takes 2 + 1 + 4 + 1 + 1 = 9 bytes with its shift-out and shift-in, exactly the column
  // width, so no blanks follow.
  const std::string mixed = std::string("AB") + "\x0E" + "\x82\xC1\x82\xC2" + "\x0F" + "C";
  Lines out = rows(*table({column("M", 5, kMixType, 9)}, {mixed}));
  EXPECT_TRUE(inOrder(out, {filler("PIC X(2) VALUE"), filler("PIC X(1) VALUE X\"0E\"."),
                            filler("PIC G(2) VALUE"), at(39, "USAGE DISPLAY-1."),
                            filler("PIC X(1) VALUE X\"0F\"."), filler("PIC X(1) VALUE")}));
  EXPECT_FALSE(hasText(out, "SPACES"));
  newRun();
  // Without the shift bytes the cell takes 7 bytes, and two blanks keep the column at 9.
  target(5);
  out = rows(*table({column("M", 5, kMixType, 9)}, {mixed}));
  EXPECT_FALSE(hasText(out, "X\"0E\""));
  EXPECT_TRUE(hasText(out, "PIC X(2)"));
  EXPECT_TRUE(hasText(out, "VALUE SPACES."));
  // Cut inside the double-byte run: the run is closed with its shift-in.
  newRun();
  // Six bytes hold AB, the shift-out, one double-byte character and the shift-in (2 + 1 + 2 + 1);
  // the second character no longer fits.
  out = rows(*table({column("M", 5, kMixType, 6)}, {mixed}));
  EXPECT_TRUE(inOrder(out, {filler("PIC X(2) VALUE"), filler("PIC X(1) VALUE X\"0E\"."),
                            filler("PIC G(1) VALUE"), filler("PIC X(1) VALUE X\"0F\".")}));
  newRun();
  out = rows(*table({column("D", 5, kDbcsType, 4)}, {"\x82\xC1\x82\xC2\x82\xC3"}));
  EXPECT_TRUE(hasText(out, "PIC G(2) VALUE"));
}

TEST_F(TableRows, AttributesAndMessageTable) {
  // Expected from this table: 2 rows, a row length of 4 + 40 = 44 and a text length of 40, taken
  // from the second column.
  Tvl_Table* t = table({column("K", 5, kCha, 4), column("TEXT", 5, kCha, 40)}, {"A\tB", "C\tD"}, 4);
  Lines out = texts(lines([&] { yrbtbatr(*t); }));
  EXPECT_TRUE(inOrder(out, {at(39, "VALUE \"N\"."),
                            at(39, "VALUE \"M\"."), at(39, "VALUE +2."), at(39, "VALUE 44."),
                            at(39, "VALUE 40.")}));
  newRun();
  // SUB is nested in K, so there is no second first-level item to take the text length from.
  Tvl_Table* bad = table({column("K", 5, kCha, 4), column("SUB", 10, kCha, 2)}, {}, 4);
  EXPECT_THROW(lines([&] { yrbtbatr(*bad); }), CndSevereError);
}

}  // namespace
