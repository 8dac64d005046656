// The table program: its divisions, the field information of its first two
// columns, its prologue and trailer, and the message that reports it.
#include "condition.h"
#include "links.h"
#include "tablefixture.h"

using namespace tabletest;

namespace {

// Fixture that generates the whole program of one table and returns its lines. Table, settings and
// symbols are shared state read during generation, so a case prepares them after fresh and before
// program.
class TableProgram : public TableRows {
 protected:
  void SetUp() override {
    TableRows::SetUp();
    settings();
  }
  // A fresh run with the settings below.
  void fresh() {
    newRun();
    settings();
  }
  // Fixed values that reappear in the expected text: the date and time in the identification
  // division and the prologue, the program name in the CALL, and the usage of the binary items.
  // The decimal point is put back to a period because one case changes it to a comma.
  void settings() {
    Condition::setup(msgFd_);
    taskSet.genDate = "20261217";
    taskSet.genTime = "09050704";
    taskSet.uqkADR = "UQKASADR";
    taskSet.strComp = "COMP";
    control_.decimalPoint = '.';
  }
  // The program of `t`, columns 8 to 72.
  Lines program(Tvl_Table& t) {
    Task_GenTable task("TAB1");
    task.table = &t;
    return texts(lines([&] { task.genProgram(); }));
  }
  // Comments come from the comment-text library from level 1 on.
  void withComments() {
    // The library name and the level are set before gen.initialize; keep that order. fresh has to
    // come first, since it starts a new run.
    taskSet.commentFileName = "YRBCME40";
    taskSet.commentLvl = 1;
    gen.initialize();
  }
  // Counts lines that equal `line` in full, indent included.
  static size_t count(const Lines& out, const std::string& line) {
    return static_cast<size_t>(std::count(out.begin(), out.end(), line));
  }
};

TEST_F(TableProgram, DivisionsAndTheAddressCall) {
  struct Case {
    char decimalPoint;
    const char *author, *installation;
    bool commaClause;
  } cases[] = {{'.', nullptr, nullptr, false}, {',', "J. SMITH", "PAYROLL SHOP", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimalPoint);
    fresh();
    // This comes after fresh, which has just reset the decimal point to a period.
    control_.decimalPoint = c.decimalPoint;
    if (c.author) SymParm::add("QYVAUTH", c.author);
    if (c.installation) SymParm::add("QYVINST", c.installation);
    // A leftover code of 4 shows that generation itself brings the return code to 0, which is
    // checked at the end of the case.
    Condition::returnCode = 4;
    Lines out = program(*table({column("CODE", 5, kCha, 4)}, {"AB"}));
    // A symbol that was not added is expected as NONE in the program text.
    const std::string author = c.author ? c.author : "NONE", installation = c.installation ? c.installation : "NONE";
    EXPECT_TRUE(inOrder(out, {"IDENTIFICATION DIVISION.", "PROGRAM-ID.             TAB1.",
                              "AUTHOR.                 " + author, at(11, "INSTALLATION.       " + installation),
                              at(11, "DATE WRITTEN.       20261217."), at(11, "DATE COMPILED."),
                              "ENVIRONMENT DIVISION.", "CONFIGURATION SECTION.", "DATA DIVISION.",
                              "WORKING-STORAGE SECTION.", "01  QYWTBL-DEFINITION.", "LINKAGE SECTION.",
                              "01  QYWTBL-LINKAGE.", at(11, "05  QYWTBL-NAME             PIC X(8)."),
                              at(11, "05  QYWTBL-ADDRESS          USAGE IS POINTER."),
                              at(11, "05  QYWTBL-TBL-FORMAT       PIC X(1)."),
                              at(13, "88  QYWTBL-TBL-NEW-FORMAT VALUE \"Y\"."),
                              "PROCEDURE DIVISION USING QYWTBL-LINKAGE.",
                              at(11, "CALL \"UQKASADR\" USING QYWTBL-DEFINITION"), at(43, "QYWTBL-ADDRESS."),
                              at(11, "SET QYWTBL-TBL-NEW-FORMAT TO TRUE"), at(11, "GOBACK.")}))
        << testing::PrintToString(out);
    EXPECT_EQ(hasText(out, "SPECIAL-NAMES."), c.commaClause);
    EXPECT_EQ(hasText(out, "DECIMAL-POINT IS COMMA."), c.commaClause);
    // The runtime block comes first in working storage, the definition after it.
    EXPECT_LT(std::find(out.begin(), out.end(), "WORKING-STORAGE SECTION."),
              std::find_if(out.begin(), out.end(), [](const std::string& l) { return l.find("UQKRMTPP") != l.npos; }));
    // The completion is informational: it names the table and leaves code 0.
    EXPECT_NE(messages().find(" 6, TAB1"), std::string::npos) << messages();
    EXPECT_EQ(Condition::returnCode, 0);
  }
}

TEST_F(TableProgram, FieldInformationOfTheFirstTwoColumns) {
  const std::string header = at(11, "02  QYWTBL-FIELD-TAB1-INFO.");
  // A column that does not exist takes one filler of 6 bytes. That equals the entry of a described
  // column: the type letter (1), a low byte (1) and two binary halfwords for length and decimal
  // places (2 + 2), so the group has the same size however many columns there are.
  const std::string missing = item(13, "05  FILLER    ", "PIC X(6) VALUE LOW-VALUES.");
  const std::string lowByte = item(13, "05  FILLER    ", "PIC X(1) VALUE LOW-VALUES.");
  auto letter = [](char l) { return item(27, "", "VALUE \"" + std::string(1, l) + "\"."); };
  struct Case {
    const char* what;
    std::vector<FieldSpec> columns;
    // At most two letters: the third case has three columns, but C gets no entry. This also keeps
    // 2 - letters.size() from wrapping below zero.
    std::vector<char> letters;  // of the columns described
  } cases[] = {
      {"no columns", {}, {}},
      {"one column", {column("AMOUNT", 5, kNum, 7, 2)}, {'N'}},
      {"three columns", {column("A", 5, kPack, 4, 1), column("B", 5, kCha, 3), column("C", 5, kBin, 4)}, {'P', 'C'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    Lines out = program(*table(c.columns, {}));
    // From here to the end of the loop body this iterator hides the helper at(), which is why the
    // expected lines are built before the loop.
    const auto at = std::find(out.begin(), out.end(), header);
    ASSERT_NE(at, out.end()) << testing::PrintToString(out);
    EXPECT_EQ(count(out, header), 1u);
    EXPECT_EQ(count(out, missing), 2 - c.letters.size());
    EXPECT_EQ(count(out, lowByte), c.letters.size());
    // Letters are counted from the header on, so equal VALUE lines earlier in the program do not
    // count. The distance to LINKAGE SECTION is the header, seven lines for each described column,
    // one for each absent one and one more line: 4 for no column, 10 for one and 16 for two.
    const Lines group(at, out.end());
    for (char l : c.letters) EXPECT_EQ(count(group, letter(l)), 1u) << l;
    // The group is the last item of the definition area.
    EXPECT_EQ(std::find(at, out.end(), std::string("LINKAGE SECTION.")) - at,
              1 + 7 * static_cast<long>(c.letters.size()) + 2 - static_cast<long>(c.letters.size()) + 1);
  }
  // A type code outside the known ones.
  fresh();
  Tvl_Table* odd = table({column("ODD", 5, kCha, 3)}, {});
  // The code is changed after the table was analysed, so it is the program writer that meets the
  // unknown type and has to answer with "U".
  seqFirst<Tvl_TableItem*>(odd->columns)->element->ref.core->dataType = 9;
  EXPECT_TRUE(hasText(program(*odd), "VALUE \"U\"."));
  // The length and decimal places of a column.
  fresh();
  Lines out = program(*table({column("AMOUNT", 5, kNum, 7, 2)}, {}));
  EXPECT_TRUE(inOrder(out, {header, item(13, "05  FILLER    ", "PIC X(1)"), letter('N'), lowByte,
                            item(13, "05  FILLER    ", "PIC 9(4) COMP"), item(27, "", "VALUE 7."),
                            item(13, "05  FILLER    ", "PIC 9(4) COMP"), item(27, "", "VALUE 2."), missing}))
      << testing::PrintToString(out);
}

TEST_F(TableProgram, PrologueAndTrailerComments) {
  struct Case {
    uint8_t type;
    ABoolean resident, shared;
    const char *residentText, *useText, *typeText;
  } cases[] = {{3, 1, 0, "Resident: Y", "Type of use: SINGLE", "Table type: RANGEMATCH"},
               {1, 0, 1, "Resident: N", "Type of use: SHARED", "Table type: MATCHVALID"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeText);
    fresh();
    withComments();
    // Residence and sharing are not arguments of table(), so they are set on the finished table
    // before the program is generated.
    Tvl_Table* t = table({column("K", 5, kCha, 2)}, {"AA"}, c.type);
    t->resident = c.resident;
    t->shared = c.shared;
    Lines out = program(*t);
    // The first line serves as the pattern for the other separators, whatever characters it
    // consists of.
    const std::string separator = out.front();
    EXPECT_EQ(out[1], " Table program");
    EXPECT_EQ(out[2], separator);
    EXPECT_TRUE(inOrder(out, {"CONFIGURATION SECTION.", separator, " Table TAB1", std::string(" ") + c.residentText,
                              std::string(" ") + c.useText, std::string(" ") + c.typeText,
                              " Last changed on 2026-12-17", " Last changed at 03:00", " Generated on 20261217",
                              " Generated at 09050704", " Generation options:", " COMMLVL(1)",
                              separator, "DATA DIVISION."}))
        << testing::PrintToString(out);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(Lines(out.end() - 3, out.end()), (Lines{separator, " End of program TAB1", separator}));
  }
}

TEST_F(TableProgram, MessageTableWithoutSecondItemStopsAfterTheAttributes) {
  // SUB has level 10 and so lies inside K, which leaves the table with a single first-level item
  // where a message table needs a second one for its text.
  Tvl_Table* t = table({column("K", 5, kCha, 4), column("SUB", 10, kCha, 2)}, {}, tableType_MESSAGE);
  Task_GenTable task("TAB1");
  task.table = t;
  // The test opens its own sink instead of calling program, because the exception would lose the
  // lines written up to that point.
  testkit::GenSink sink;
  EXPECT_THROW(task.genProgram(), CndSevereError);
  Lines out = texts(sink.lines());
  ASSERT_FALSE(out.empty());
  // The last line written is the row count, +0 for a table without rows. The error comes before
  // the field information and before the completion message.
  EXPECT_EQ(out.back(), item(32, "", "VALUE +0."));
  EXPECT_FALSE(hasText(out, "QYWTBL-FIELD-"));
  EXPECT_EQ(messages().find(" 6, TAB1"), std::string::npos);
}

}  // namespace
