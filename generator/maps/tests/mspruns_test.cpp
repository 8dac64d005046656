// What the generated format logic of print-map fields does at run time: the
// blocks of a table of fields run under GnuCOBOL in a harness that gives them
// their data, and the output items they fill are compared byte for byte.
#include <sys/wait.h>

#include <cstdlib>

#include "cobcrun.h"
#include "mspfixture.h"

namespace {

using namespace mspfixture;
using testkit::atColumn;

// True when a shell can run cobc and it ends with status 0. Its output is thrown away, so a
// machine without GnuCOBOL just skips the test.
bool haveCobc() { return std::system("cobc --version > /dev/null 2>&1") == 0; }

struct RunCase {
  const char* name;
  uint8_t type;       // 1 CHA, 5 NUM
  // As the expected results show, a justify of 1 sets the value to the left, 2 to the right, and 3
  // leaves it in place. A character field with 1 also needs leftJustify: C6 gives "AB C****", but
  // C8 keeps its leading blanks and gives "  AB C**".
  uint8_t justify, sign;
  // Fills the places that the edited value leaves free, with 0 for no fill. In C7 the two trailing
  // blanks move to the front and become asterisks, while the two blanks before AB remain data.
  char fill;
  bool leftJustify;
  const char* dateFormat;
  const char* input;  // statements that set the value, %s the value's name
  const char* expected;
};

// Inputs: the value "  AB C  " of a character field, numbers, date parts.
const RunCase kCases[] = {
    {"C1", 1, 3, 3, 0, false, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "  AB C  "},
    {"C2", 1, 1, 3, 0, true, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "AB C    "},
    {"C3", 1, 2, 3, 0, false, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "    AB C"},
    {"C4", 1, 2, 3, 0, true, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "    AB C"},
    {"C5", 1, 3, 3, '*', false, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "  AB C**"},
    {"C6", 1, 1, 3, '*', true, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "AB C****"},
    {"C7", 1, 2, 3, '*', false, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "**  AB C"},
    {"C8", 1, 1, 3, '*', false, "", "MOVE \"  AB C  \" TO QYWINP-DATA OF %s", "  AB C**"},
    {"N1", 5, 1, 1, '*', false, "", "MOVE -123 TO %s", "-123****"},
    {"N2", 5, 2, 1, '*', false, "", "MOVE -123 TO %s", "****-123"},
    {"N3", 5, 2, 1, ' ', false, "", "MOVE -123 TO %s", "    -123"},
    {"N4", 5, 2, 3, ' ', false, "", "MOVE 45 TO %s", "      45"},
    {"N5", 5, 1, 1, ' ', false, "", "MOVE 7 TO %s", "7       "},
    {"N6", 5, 1, 1, '*', false, "", "MOVE 123 TO %s", "123*****"},
    {"D1", 5, 3, 3, '*', false, "MM/DD/YY", "MOVE 1 TO QYWDATE-FORMAT-MM OF %s", "*1/02/03"},
    {"D2", 5, 1, 3, '*', false, "MM/DD/YY", "MOVE 12 TO QYWDATE-FORMAT-MM OF %s", "12/02/03"},
    {"D3", 5, 1, 3, '*', false, "MM/DD/YY", "MOVE 1 TO QYWDATE-FORMAT-MM OF %s", "1/02/03*"},
    {"D4", 5, 3, 3, '*', false, "YYMMDD", "MOVE 1 TO QYWDATE-FORMAT-MM OF %s", "030102  "},
    {"D5", 1, 3, 3, '*', false, "MM/DD/YY", "MOVE \"02.01.03\" TO %s", "*1/02/03"},
    {"D6", 5, 3, 3, '*', false, "SYSGREGRN", "MOVE 1 TO QYWDATE-FORMAT-MM OF %s", "*2.01.03"},
};

class MspRunTest : public MspLogicTest {};

TEST_F(MspRunTest, FieldEditsAtRunTime) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  target(4);
  std::vector<MapFieldSpec> fields;
  uint16_t row = 2;
  for (const RunCase& c : kCases) fields.push_back(field(c.name, row++, 2, 8, c.type == 5 ? kAttrNumericType : 0));
  Tvl_Map* m = printMap("M1", fields);

  std::vector<std::string> ws, proc;
  auto data = [&](size_t column, const std::string& text) { ws.push_back(atColumn(column, text)); };
  for (const char* counter : {"QYWZERO-COUNT", "QYWMOVE-COUNT", "QYWFROM-COUNT"})
    data(8, std::string("01  ") + counter + " PIC S9(4) COMP.");
  data(8, "01  QYWWORK-FORMAT-FIELD PIC X(30).");
  data(8, "01  QYWDTW-WORK-MASK PIC X(30).");
  // A stand-in system date layout: day, month and year as DD.MM.YY.
  for (const auto& [item, value] : std::vector<std::pair<std::string, int>>{
           {"DD", 1}, {"S1", 3}, {"MM", 4}, {"S2", 6}, {"YY", 7}})
    data(8, "01  QYWIOE-SYSGREGRS-" + item + "-OFF PIC 99 VALUE " + std::to_string(value) + ".");
  // Mask and offsets have to describe the same layout. D5 depends on them: "02.01.03" is day 2,
  // month 1 and year 3, and its MM/DD/YY mask turns that into "*1/02/03".
  data(8, "01  QYWIOE-SYSGREGRN-SHORT PIC X(8) VALUE \"DD.MM.YY\".");
  // Each field is selected for output here and its asterisk switch is off, so the asterisks in the
  // results come from the fill character.
  data(8, "01  QYWIMAP-M1.");
  for (const RunCase& c : kCases) {
    data(12, std::string("05  ") + c.name + ".");
    data(14, "10  FILLER PIC X VALUE \"Y\".");
    data(16, "88  QYWHAST-OUTPUT-SELECTED VALUE \"Y\".");
    data(14, "10  FILLER PIC X VALUE \"N\".");
    data(16, "88  QYWHAST-ASTERISK-FILL VALUE \"Y\".");
  }
  data(8, "01  QYWMAP-DATA-M1-1.");
  for (const RunCase& c : kCases) {
    const std::string n = c.name;
    // A numeric date's input sets only the month, while day 2 and year 3 come from these values. A
    // month of 1 gives "*1/02/03" in D1, and 12 leaves nothing to fill in D2.
    if (c.type == 5 && *c.dateFormat) {
      data(12, "05  " + n + ".");
      data(14, "10  QYWDATE-FORMAT-MM PIC 99 VALUE 0.");
      data(14, "10  QYWDATE-FORMAT-DD PIC 99 VALUE 2.");
      data(14, "10  QYWDATE-FORMAT-YY PIC 99 VALUE 3.");
    } else if (c.type == 5) {
      data(12, "05  " + n + " PIC S9(8).");  // as the map definition declares an 8-byte number
    } else {
      data(12, "05  " + n + ".");
      data(14, "10  QYWINP-DATA PIC X(8).");
      data(14, "10  FILLER REDEFINES QYWINP-DATA.");
      data(16, "15  QYWINP-BYTE PIC X OCCURS 8.");
    }
  }
  data(8, "01  QYWLAYOUT-M1.");
  for (const RunCase& c : kCases) {
    data(12, std::string("05  ") + c.name + ".");
    data(14, "10  QYWDATA PIC X(8).");
    // The numeric edit view of an 8-byte field without decimals.
    if (c.type == 5 && !*c.dateFormat) data(14, "10  QYWDATA-R REDEFINES QYWDATA PIC ZZZZZZZZ.");
  }

  proc.push_back(atColumn(8, "QYWDRIVER SECTION."));
  for (const RunCase& c : kCases) {
    char statement[160];
    // The name is qualified because it also occurs in QYWIMAP-M1 and QYWLAYOUT-M1. N5 becomes MOVE
    // 7 TO N5 OF QYWMAP-DATA-M1-1.
    std::snprintf(statement, sizeof statement, c.input, (std::string(c.name) + " OF QYWMAP-DATA-M1-1").c_str());
    proc.push_back(atColumn(12, statement));
  }
  proc.push_back(atColumn(12, "PERFORM QYWBLOCKS"));
  for (const RunCase& c : kCases)
    proc.push_back(atColumn(12, std::string("DISPLAY \"") + c.name + ":\" QYWDATA OF " + c.name +
                                     " OF QYWLAYOUT-M1 \":\""));
  // Ends the run before control can fall through into QYWBLOCKS, which has already been performed.
  proc.push_back(atColumn(12, "STOP RUN."));
  proc.push_back(atColumn(8, "QYWBLOCKS SECTION."));
  for (const RunCase& c : kCases) {
    Tvl_MapVarOcc* o = occ(m, c.name);
    Tvl_MapVariable* v = o->variable;
    v->justify = c.justify;
    v->sign = c.sign;
    v->fillChar = c.fill;
    v->dateFormat = AString(c.dateFormat);
    v->useZeroEdit = *c.dateFormat != 0;
    // This setting belongs to the control data that all fields share, so it is set anew right
    // before each field's block is generated.
    control_.leftJustify = c.leftJustify;
    // Undated numbers go to the edited view, which the layout declares just for them. Its picture
    // has no place for a sign, so the minus in "-123****" has to come from the generated block.
    const std::string target = c.type == 5 && !*c.dateFormat ? "QYWDATA-R" : "QYWDATA";
    const Lines block = raw([&] {
      o->genFormatLogic(AString("M1"), 2, AString("QYWMAP-DATA-M1-1"), AString(target),
                        AString(std::string("OF ") + c.name), AString("OF QYWLAYOUT-M1"));
    });
    proc.insert(proc.end(), block.begin(), block.end());
  }
  // The period closes the last sentence of the section.
  proc.push_back(atColumn(12, "CONTINUE."));

  const testkit::CobcRunResult r = testkit::cobcRun(ws, proc, dir_);
  ASSERT_TRUE(r.compiled) << r.output << r.source;
  ASSERT_TRUE(r.ran) << r.source;
  // The loop compares by position, so there must be one displayed line per field first. The colons
  // around a value keep its outer blanks in the comparison.
  ASSERT_EQ(r.displayed.size(), std::size(kCases)) << r.source;
  for (size_t i = 0; i < std::size(kCases); ++i)
    EXPECT_EQ(r.displayed[i], std::string(kCases[i].name) + ":" + kCases[i].expected + ":");
}

}  // namespace
