// The model's print file against texts worked out by hand: a field, its
// edits and a value, and the text it prints; maps displayed one after
// another, and the lines and pages they fill.
#include "print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mn = testkit::meaning;

namespace {

mn::Decimal dec(long long units, int scale) { return mn::Decimal{units, scale}; }

struct FieldCase {
  mn::Type type;
  int bytes, decimals;
  std::map<std::string, std::string> edits;
  mn::FieldValue value;
  const char* text;
};

mn::FieldValue num(long long units, int scale = 0) {
  mn::FieldValue v;
  v.numeric = true;
  v.number = dec(units, scale);
  return v;
}
mn::FieldValue chars(const char* s) {
  mn::FieldValue v;
  v.chars = s;
  return v;
}

using E = std::map<std::string, std::string>;
const E kRight = {{"JUSTIFY", "RIG"}};

TEST(MeaningPrint, FieldTexts) {
  const mn::Type N = mn::Type::Num, C = mn::Type::Cha;
  const FieldCase cases[] = {
      // Numbers in fields without a sign show their magnitude.
      {N, 7, 2, kRight, num(-1234, 2), "  12.34"},
      // Without zero edit zero shows nothing, and no zero before the point.
      {N, 7, 2, kRight, num(0), "       "},
      {N, 7, 2, kRight, num(5, 2), "    .05"},
      {N, 7, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}}, num(5, 2), "   0.05"},
      {N, 7, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}}, num(0), "   0.00"},
      // No integer position left: the zero integer part shows as nothing.
      {N, 4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "TRA"}}, num(0), ".00+"},
      {N, 3, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(5, 2), ".05"},
      {N, 3, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-5, 2), "***"},
      // A leading sign takes no position of the picture (9.99 in four
      // positions): the zero before the point shows, and a minus takes it.
      {N, 4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(0), "0.00"},
      {N, 4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(1, 2), "0.01"},
      {N, 4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-1, 2), "-.01"},
      {N, 4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-99, 2), "-.99"},
      {N, 4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-1), "****"},
      {N, 4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "0"}}, num(-1, 2), "-.01"},
      {N, 4, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(1, 2), " .01"},
      {N, 4, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-1, 2), "-.01"},
      // Decimals beyond the field's are cut, not rounded.
      {N, 7, 2, kRight, num(1239, 3), "   1.23"},
      {N, 9, 2, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(-123456, 2), " 1,234.56"},
      {N, 9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-1234567, 2), "-12345.67"},
      {N, 9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-15, 1), "    -1.50"},
      {N, 9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(15, 1), "     1.50"},
      {N, 9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "TRA"}}, num(-1234567, 2), "12345.67-"},
      {N, 9, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "TRA"}}, num(0), "    0.00+"},
      {N, 9, 2, {{"CURRSYMB", "Y"}, {"JUSTIFY", "RIG"}}, num(-55, 1), "    $5.50"},
      {N, 13, 2, {{"ZEROEDIT", "Y"}, {"NUMSEP", "Y"}, {"CURRSYMB", "Y"}, {"JUSTIFY", "RIG"}}, num(122727769, 2),
       "$1,227,277.69"},
      {N, 9, 0, {{"NUMSEP", "Y"}, {"CURRSYMB", "Y"}, {"SIGN", "LEA"}, {"JUSTIFY", "RIG"}}, num(-1234), "  -$1,234"},
      {N, 10, 2, {{"NUMSEP", "Y"}, {"CURRSYMB", "Y"}, {"ZEROEDIT", "Y"}, {"SIGN", "TRA"}, {"JUSTIFY", "RIG"}},
       num(-12345, 1), "$1,234.50-"},
      {N, 6, 0, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(99999), "99,999"},
      // Separators stand while one stays after the first position: eight
      // integer positions begin with a group of four, five with one digit.
      {N, 8, 0, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(9999999), "9999,999"},
      {N, 8, 0, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(12345), "  12,345"},
      {N, 18, 1, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(99999999999999LL, 1), "9999,999,999,999.9"},
      {N, 5, 0, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(9999), "9,999"},
      {N, 6, 0, {{"NUMSEP", "Y"}, {"CURRSYMB", "Y"}, {"JUSTIFY", "RIG"}}, num(9999), "$9,999"},
      {N, 6, 0, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(999999), "******"},
      {N, 8, 2, {{"CURRSYMB", "Y"}, {"JUSTIFY", "RIG"}}, num(1234567, 2), "********"},
      {N, 8, 0, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "LEF"}}, num(-42), "42      "},
      // A number with a sign or decimals is right-justified, whatever its
      // JUSTIFY says.
      {N, 8, 0, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "LEF"}, {"SIGN", "LEA"}}, num(-42), "     -42"},
      {N, 7, 2, {{"JUSTIFY", "LEF"}}, num(15, 1), "   1.50"},
      {N, 5, 0, {{"JUSTIFY", "LEF"}}, num(123), "123  "},
      // No edits at all: the number left-justified, zero blank.
      {N, 5, 0, {}, num(123), "123  "},
      {N, 5, 0, {}, num(0), "     "},
      // A fill takes the place of the blanks before the number, and of an
      // empty field; a leading minus stands on the last of them.
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"FILLCHAR", "*"}}, num(42), "****42"},
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"FILLCHAR", "*"}}, num(0), "******"},
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "*"}}, num(-42), "***-42"},
      {N, 6, 0, {{"JUSTIFY", "LEF"}, {"FILLCHAR", "*"}}, num(42), "42****"},
      // A zero fill under a leading sign keeps every digit; the minus takes
      // the first position.
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "0"}}, num(-42), "-00042"},
      {N, 6, 0, {{"JUSTIFY", "LEF"}, {"SIGN", "LEA"}, {"FILLCHAR", "0"}}, num(-42), "-00042"},
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "0"}}, num(42), "000042"},
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"FILLCHAR", "0"}}, num(42), "000042"},
      // Values too wide for their field print as asterisks.
      {N, 7, 2, kRight, num(1234567, 2), "*******"},
      {N, 9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-123456789, 2), "*********"},
      // A leading sign takes no position of the picture: digits that fill
      // the field show; a minus needs a blank before them, and a negative
      // value whose digits fill the field prints as overflowed, never as
      // another number with its first digit hidden.
      {N, 11, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "*"}}, num(99999999999), "99999999999"},
      {N, 11, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "*"}}, num(-9999999999), "-9999999999"},
      {N, 11, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "*"}}, num(-29999999999), "***********"},
      {N, 9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-12345678, 2), "*********"},
      {N, 9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-9999999, 2), "-99999.99"},
      {N, 5, 0, {{"JUSTIFY", "LEF"}, {"SIGN", "LEA"}}, num(-12345), "*****"},
      {N, 5, 0, {{"JUSTIFY", "LEF"}, {"SIGN", "LEA"}}, num(-1234), "-1234"},
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "0"}}, num(-123456), "******"},
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"FILLCHAR", "0"}}, num(-12345), "-12345"},
      {N, 5, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"NUMSEP", "Y"}}, num(-1000), "*****"},
      {N, 5, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "LEA"}, {"NUMSEP", "Y"}}, num(-999), " -999"},
      {N, 6, 0, {{"JUSTIFY", "RIG"}, {"SIGN", "TRA"}, {"NUMSEP", "Y"}}, num(-12345), "******"},
      {N, 1, 0, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}}, num(0), "0"},
      {N, 1, 0, {{"JUSTIFY", "RIG"}}, num(-7), "7"},
      {N, 1, 0, {}, num(12), "*"},
      // A single position holding zero or a blank shows the fill, unless
      // zero edit shows the zero.
      {N, 1, 0, {{"FILLCHAR", "*"}}, num(0), "*"},
      {N, 1, 0, {{"FILLCHAR", "*"}, {"ZEROEDIT", "Y"}}, num(0), "0"},
      {N, 1, 0, {{"FILLCHAR", "*"}}, num(3), "3"},
      {N, 1, 0, {}, num(0), " "},
      {C, 1, 0, {{"FILLCHAR", "*"}}, chars(""), "*"},
      {C, 1, 0, {{"FILLCHAR", "*"}}, chars("A"), "A"},
      {C, 1, 0, {}, chars(""), " "},
      // Characters: as they are, cut to the field; right-justified without
      // their trailing blanks; a fill in the positions they leave.
      {C, 6, 0, {}, chars("AB"), "AB    "},
      {C, 6, 0, {}, chars("ABCDEFGH"), "ABCDEF"},
      {C, 6, 0, {{"JUSTIFY", "RIG"}}, chars("AB  "), "    AB"},
      {C, 6, 0, {{"JUSTIFY", "RIG"}, {"FILLCHAR", "."}}, chars(" AB"), "... AB"},
      {C, 6, 0, {{"JUSTIFY", "LEF"}, {"FILLCHAR", "*"}}, chars("AB"), "AB****"},
      {C, 6, 0, {{"JUSTIFY", "LEF"}, {"FILLCHAR", "*"}}, chars(""), "******"},
      {C, 6, 0, {{"JUSTIFY", "RIG"}, {"FILLCHAR", "'N'"}}, chars("AB"), "    AB"},
  };
  for (const FieldCase& c : cases) {
    mn::MapField f;
    f.type = c.type;
    f.bytes = c.bytes;
    f.decimals = c.decimals;
    f.name = "F";
    f.edits = c.edits;
    std::string edits;
    for (const auto& [k, v] : c.edits) edits += " " + k + "=" + v;
    EXPECT_EQ(mn::PrintFile::fieldText(f, c.value), c.text)
        << (c.type == N ? "NUM " : "CHA ") << c.bytes << "," << c.decimals << edits;
  }
}

const char kControl[] = "targSys = 4\n";

// The currency sign the control data gives is the one the edits float:
// its first character, "M" for a sign that begins with "DM"; none given
// keeps the dollar.
TEST(MeaningPrint, TheControlDataCurrencySign) {
  mn::MapField f;
  f.type = mn::Type::Num;
  f.bytes = 9;
  f.decimals = 2;
  f.name = "F";
  f.edits = {{"CURRSYMB", "Y"}, {"JUSTIFY", "RIG"}};
  const mn::FieldValue v = num(1234, 1);
  const struct {
    const char* control;
    const char* text;
  } cases[] = {
      {"targSys = 4\n", "  $123.40"},
      {"targSys = 4\ncurrencySign = #\n", "  #123.40"},
      {"targSys = 4\ncurrencySign = DM\n", "  M123.40"},
      {"targSys = 4\ncurrencySign = L\n", "  L123.40"},
      {"targSys = 4\ndecimalPoint = ,\n", "  $123,40"},
      {"targSys = 4\ndecimalPoint = ,\ncurrencySign = #\n", "  #123,40"},
  };
  for (const auto& c : cases) {
    mn::Parts p;
    std::string error;
    ASSERT_TRUE(mn::readParts("", c.control, p, error)) << error;
    EXPECT_EQ(mn::PrintFile::fieldText(f, v, mn::Notation::of(p)), c.text) << c.control;
  }
}

// A decimal comma prints before the decimals and a point between the
// thousands, with the currency sign and the signs where they stood.
TEST(MeaningPrint, TheDecimalCommaSwapsThePointAndTheSeparator) {
  mn::Parts p;
  std::string error;
  ASSERT_TRUE(mn::readParts("", "targSys = 4\ndecimalPoint = ,\n", p, error)) << error;
  const mn::Notation n = mn::Notation::of(p);
  const struct {
    int bytes, decimals;
    std::map<std::string, std::string> edits;
    mn::FieldValue value;
    const char* text;
  } cases[] = {
      {13, 2, {{"ZEROEDIT", "Y"}, {"NUMSEP", "Y"}, {"CURRSYMB", "Y"}, {"JUSTIFY", "RIG"}}, num(122727769, 2),
       "$1.227.277,69"},
      {9, 2, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(-123456, 2), " 1.234,56"},
      {9, 2, {{"JUSTIFY", "RIG"}, {"SIGN", "TRA"}}, num(-1234567, 2), "12345,67-"},
      {4, 2, {{"ZEROEDIT", "Y"}, {"JUSTIFY", "RIG"}, {"SIGN", "LEA"}}, num(-1, 2), "-,01"},
      {9, 0, {{"NUMSEP", "Y"}, {"JUSTIFY", "RIG"}}, num(1234), "    1.234"},
  };
  for (const auto& c : cases) {
    mn::MapField f;
    f.type = mn::Type::Num;
    f.bytes = c.bytes;
    f.decimals = c.decimals;
    f.name = "F";
    f.edits = c.edits;
    EXPECT_EQ(mn::PrintFile::fieldText(f, c.value, n), c.text) << c.bytes << "," << c.decimals;
  }
}

// A map group whose printer area starts at row 3 and holds 10 rows; a
// floating map of three rows and a fixed one at row 2.
const char kExchange[] =
    ":QYWE 440\n"
    ":MAPG GRPNAME=PGRP\n"
    ":AREA SIZE=010 080 STARTPOS=0003 0001\n"
    "           DEVICE=PRINTER\n"
    ":EMAPG.\n"
    ":MAP GRPNAME=PGRP MAPNAME=FLT MAPSIZE=03 80 STARTPOS=NEXT SAME\n"
    "           DEVICES=PRINTER\n"
    ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00004\n"
    ".ROW1\n"
    ":ECFIELD.\n"
    ":VFIELD ROW=001 COLUMN=010 TYPE=NUM BYTES=00005 NAME=FLT-N\n"
    ":MAPEDITS JUSTIFY=RIG.\n"
    ":EVFIELD.\n"
    ":CFIELD ROW=003 COLUMN=005 TYPE=CHA BYTES=00001\n"
    ".X\n"
    ":ECFIELD.\n"
    ":EMAP.\n"
    ":MAP GRPNAME=PGRP MAPNAME=FIX MAPSIZE=01 80 STARTPOS=0002 0001\n"
    "           DEVICES=PRINTER\n"
    ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00003\n"
    ".FIX\n"
    ":ECFIELD.\n"
    ":EMAP.\n";

TEST(MeaningPrint, PagesOfFloatingAndFixedMaps) {
  mn::Parts p;
  std::string error;
  ASSERT_TRUE(mn::readParts(kExchange, kControl, p, error)) << error;
  mn::PrintFile print(p);
  const mn::Map& flt = p.maps.at("FLT");
  const mn::Map& fix = p.maps.at("FIX");
  // The floating map at the area's first row, then below each other while
  // they fit in the area's 10 rows (rows 3 to 12): three of them; the fourth
  // starts a new page. A fixed map after it is below its start row: a new
  // page again; a floating map after a fixed one that ended above the area
  // goes to the area's first row.
  for (int n = 1; n <= 4; ++n) print.display(flt, {{"FLT-N", num(n)}});
  print.display(fix, {});
  print.display(flt, {});
  auto rows = [](int n) {
    return std::vector<std::string>{" ROW1" + std::string(9, ' ') + std::to_string(n), "", "     X"};
  };
  mn::PrintPage first = {"", ""};
  for (int n = 1; n <= 3; ++n)
    for (const std::string& l : rows(n)) first.push_back(l);
  mn::PrintPage second = {"", ""};
  for (const std::string& l : rows(4)) second.push_back(l);
  mn::PrintPage third = {"", " FIX", " ROW1", "", "     X"};
  const std::vector<mn::PrintPage> expected = {first, second, third};
  EXPECT_EQ(print.pages(), expected);
}

// The floating area is the group's first area of a printer, whichever
// printer it names (by name, by number, the double-byte one); an area of a
// display before it does not count.
TEST(MeaningPrint, TheFirstAreaOfAnyPrinterPlacesFloatingMaps) {
  const struct {
    const char* device;
    bool printer;
  } cases[] = {{"PRINTER", true}, {"PRINT-B", true}, {"7001", true}, {"DBPRT", true}, {"DSP-M2", false},
               {"ANY-D", false}};
  for (const auto& c : cases) {
    const std::string exchange = std::string(":QYWE 440\n:MAPG GRPNAME=PGRP\n") +
                                 ":AREA SIZE=010 080 STARTPOS=0004 0003 DEVICE=" + c.device + "\n" +
                                 ":AREA SIZE=060 080 STARTPOS=0002 0001 DEVICE=PRINTER\n:EMAPG.\n" +
                                 ":MAP GRPNAME=PGRP MAPNAME=FLT MAPSIZE=01 80 STARTPOS=NEXT SAME\n" +
                                 "           DEVICES=PRINTER\n" +
                                 ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00004\n.ROW1\n:ECFIELD.\n:EMAP.\n";
    mn::Parts p;
    std::string error;
    ASSERT_TRUE(mn::readParts(exchange, kControl, p, error)) << error;
    mn::PrintFile print(p);
    print.display(p.maps.at("FLT"), {});
    // On the first area's row 4 and two columns in; else on the PRINTER
    // area's row 2 at its left edge.
    const std::vector<mn::PrintPage> expected = {c.printer ? mn::PrintPage{"", "", "", "   ROW1"}
                                                           : mn::PrintPage{"", " ROW1"}};
    EXPECT_EQ(print.pages(), expected) << c.device;
  }
}

// A fixed map shown again, below its start row now, starts a new page; a
// map without a start position is fixed at row 1.
TEST(MeaningPrint, AFixedMapBelowItsRowStartsANewPage) {
  mn::Parts p;
  std::string error;
  ASSERT_TRUE(mn::readParts(std::string(kExchange) +
                                ":MAP GRPNAME=PGRP MAPNAME=TOP MAPSIZE=01 80 DEVICES=PRINTER\n"
                                ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00003\n.TOP\n:ECFIELD.\n:EMAP.\n",
                            kControl, p, error))
      << error;
  mn::PrintFile print(p);
  print.display(p.maps.at("FIX"), {});
  print.display(p.maps.at("FIX"), {});
  print.display(p.maps.at("TOP"), {});
  print.display(p.maps.at("TOP"), {});
  const std::vector<mn::PrintPage> expected = {{"", " FIX"}, {"", " FIX"}, {" TOP"}, {" TOP"}};
  EXPECT_EQ(print.pages(), expected);
}

}  // namespace
