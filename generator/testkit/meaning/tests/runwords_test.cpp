#include <gtest/gtest.h>

#include "meaning.h"
#include "runwords.h"
#include "sqltables.h"
#include "values.h"

namespace testkit::meaning {
namespace {

std::string imageOf(const std::vector<ClockWord>& words, const std::string& name) {
  for (const ClockWord& w : words)
    if (w.item.name == name) return w.image;
  return "(none)";
}

// Each date and time word for clocks at the limits of a year, of a day and
// of the window that widens a two-digit year.
TEST(RunWords, TheDateAndTimeWordsOfAClock) {
  struct Case {
    const char* clock;
    const char *day, *dayl, *daylc, *dte, *dtel, *dtelc, *tim;
  };
  const Case kCases[] = {
      {"20240229235959", "24060", "2024060", "2024.060", "240229", "20240229", "02/29/2024", "23:59:59"},
      {"19991231000000", "99365", "1999365", "1999.365", "991231", "19991231", "12/31/1999", "00:00:00"},
      {"20241231120000", "24366", "2024366", "2024.366", "241231", "20241231", "12/31/2024", "12:00:00"},
      {"20000101000001", "00001", "2000001", "2000.001", "000101", "20000101", "01/01/2000", "00:00:01"},
      // Outside 1980 to 2079 the window gives the other century.
      {"19790615123456", "79166", "2079166", "2079.166", "790615", "20790615", "06/15/2079", "12:34:56"},
      {"20800301070809", "80061", "1980061", "1980.061", "800301", "19800301", "03/01/1980", "07:08:09"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.clock);
    const std::vector<ClockWord> w = clockWords(c.clock);
    EXPECT_EQ(imageOf(w, "QYWDAY"), c.day);
    EXPECT_EQ(imageOf(w, "QYWDAYL"), c.dayl);
    EXPECT_EQ(imageOf(w, "QYWDAYLC"), c.daylc);
    EXPECT_EQ(imageOf(w, "QYWDTE"), c.dte);
    EXPECT_EQ(imageOf(w, "QYWDTEL"), c.dtel);
    EXPECT_EQ(imageOf(w, "QYWDTELC"), c.dtelc);
    EXPECT_EQ(imageOf(w, "QYWTIM"), c.tim);
  }
  for (const char* bad : {"", "2024022923595", "20230229120000", "20241301000000", "20240100000000", "20240101240000",
                          "20240101006000", "2024010100000x"}) {
    EXPECT_FALSE(validClock(bad)) << bad;
    EXPECT_TRUE(clockWords(bad).empty()) << bad;
  }
}

// The words of the SQL communication area as the start leaves them: the
// area's name and length, every number zero, the rest low values.
TEST(RunWords, TheAreaAsTheStartLeavesIt) {
  const std::string area = startingSqlArea();
  ASSERT_EQ(area.size(), kSqlAreaBytes);
  EXPECT_EQ(area.substr(0, 8), "SQLCA   ");
  auto numberAt = [&](const char* word) {
    for (const AreaWord& w : sqlAreaWords())
      if (w.item.name == word) return numberOf(w.item, area.substr(w.offset, static_cast<size_t>(w.item.bytes)));
    return std::optional<Decimal>();
  };
  Item length;
  length.type = Type::Bin;
  length.bytes = 4;
  EXPECT_EQ(static_cast<long>(numberOf(length, area.substr(8, 4))->units), 136);
  EXPECT_EQ(static_cast<long>(numberAt("QYWSQCOD")->units), 0);
  EXPECT_EQ(static_cast<long>(numberAt("QYWSQRD3")->units), 0);
  EXPECT_EQ(area.substr(18, 70), std::string(70, '\0'));
  EXPECT_EQ(area.substr(120), std::string(16, '\0'));
}

const char* const kParts = R"(:QYWE 440
:APPL NAME=SQLW TYPE=MAINBATCH EXECMODE=NONSEGMENTED
:MAINFUN NAME=MAIN.
:EMAINFUN.
:EAPPL.
:RECORD NAME=AROW ORG=SQLROW
:SQLTABLE TABLEID='TA'
:RECDITEM NAME=A-ID USAGE=NONSHARED TYPE=BIN BYTES=4
           COLNAME='A_ID' KEY=Y
:RECDITEM NAME=A-NAME USAGE=NONSHARED TYPE=CHA BYTES=4
           COLNAME='A_NAME' DATACODE=453
:ERECORD.
:RECORD NAME=OUT ORG=SERIAL FILENAME=OUTF
:RECDITEM NAME=O-TAG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2
:RECDITEM NAME=O-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1
:RECDITEM NAME=O-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3
:RECDITEM NAME=O-W LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1
:RECDITEM NAME=O-I LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=1
:RECDITEM NAME=O-T LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8
:ERECORD.
:FUNC NAME=O-ADD OPTION=ADD OBJECT=OUT
:EFUNC.
:FUNC NAME=A-ADD OPTION=ADD OBJECT=AROW ERRRTN=QYWRTN
:EFUNC.
:FUNC NAME=A-INQ OPTION=INQUIRY OBJECT=AROW ERRRTN=QYWRTN
           SINGROW=Y
:SQL CLAUSE=WHERE.
WHERE A_ID = :A-ID
:ESQL.
:EFUNC.
:FUNC NAME=A-DEL OPTION=SQLEXEC OBJECT=AROW ERRRTN=QYWRTN
:SQL CLAUSE=SQLEXEC.
DELETE FROM TA WHERE A_ID >= :A-ID
:ESQL.
:EFUNC.
:FUNC NAME=MAIN OPTION=EXECUTE
:BEFORE.
)";

// After each statement: its code's sign, the rows it changed and the
// first warning flag.
std::string state(const std::string& tag) {
  return "SET OUT EMPTY;\nO-TAG = '" + tag +
         "';\nO-C = 'Z';\nIF QYWSQCOD < 0;\n  O-C = 'N';\nEND;\nIF QYWSQCOD > 0;\n  O-C = 'P';\nEND;\n"
         "MOVE QYWSQRD3 TO O-N;\nMOVE QYWSQWN1 TO O-W;\nO-I = QYWSQISL;\nMOVE QYWTIM TO O-T;\nO-ADD();\n";
}

RunResult runWords(const std::string& clock) {
  std::string text = kParts;
  text += state("B1") + "QYWSQISL = 1;\nA-ID = 50;\nA-NAME = 'NEW';\nA-ADD();\n" + state("A1") + "A-ADD();\n" +
          state("A2") + "A-INQ();\n" + state("Q1") + "A-ID = 99;\nA-INQ();\n" + state("Q2") +
          "A-ID = 2;\nA-DEL();\n" + state("X1") + "A-ID = 1;\nA-DEL();\nQYWCOMIT();\nA-ID = 60;\nA-ADD();\n" +
          state("C1") + "QYWROLLB();\nA-INQ();\n" + state("C2") + ":EBEFORE.\n:EFUNC.\n";
  Parts parts;
  std::string error;
  EXPECT_TRUE(readParts(text, "targSys = 4\n", parts, error)) << error;
  RunInput input;
  input.application = "SQLW";
  input.tables = {{"TA", "A_ID|A_NAME\n1|ONE\n2|TWO\n3|\\N\n"}};
  input.clock = clock;
  return run(parts, input);
}

// The area follows each statement: a row added changes one, a duplicate is
// an error, a row not found is a code above zero, a DELETE counts the rows
// it deleted; a rollback undoes what follows the commit only.
TEST(RunWords, TheSqlWordsFollowEachStatementAndTheRollbackUndoesTheWorkSinceTheCommit) {
  const RunResult r = runWords("20240229235958");
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  const std::string time = "23:59:58";
  const std::string expected = std::string("B1Z000") + '\0' + "0" + time +  // the start: the flags low values
                               "A1Z001 1" + time +                          // one row added
                               "A2N000 1" + time +                          // the duplicate
                               "Q1Z000 1" + time +                          // found
                               "Q2P000 1" + time +                          // not found
                               "X1Z003 1" + time +                          // 2, 3 and 50 deleted
                               "C1Z001 1" + time +                          // added after the commit
                               "C2P000 1" + time;                           // rolled back: not found
  EXPECT_EQ(r.files.at("OUTF"), expected);
  // The commit kept the deletions; the row added after it is gone.
  EXPECT_EQ(sqlDump(r.tables.at("TA")), "A_ID|A_NAME\n");
}

// A searched UPDATE whose value for one row passes the column's digits
// before the point fails whole: an error's code, no row changed, and the
// same statement on rows where it fits changes them.
TEST(RunWords, AnUpdatePastAColumnsDigitsFailsAndChangesNoRow) {
  const char* const kUpdate = R"(:QYWE 440
:APPL NAME=SQLU TYPE=MAINBATCH EXECMODE=NONSEGMENTED
:MAINFUN NAME=MAIN.
:EMAINFUN.
:EAPPL.
:RECORD NAME=BROW ORG=SQLROW
:SQLTABLE TABLEID='TB'
:RECDITEM NAME=B-ID USAGE=NONSHARED TYPE=BIN BYTES=4
           COLNAME='B_ID' KEY=Y
:RECDITEM NAME=B-AMT USAGE=NONSHARED TYPE=PACK BYTES=3 DECIMALS=1
           COLNAME='B_AMT'
:ERECORD.
:RECORD NAME=OUT ORG=SERIAL FILENAME=OUTF
:RECDITEM NAME=O-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1
:RECDITEM NAME=O-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=1
:ERECORD.
:FUNC NAME=O-ADD OPTION=ADD OBJECT=OUT
:EFUNC.
:FUNC NAME=B-UPD OPTION=SQLEXEC OBJECT=BROW ERRRTN=QYWRTN
:SQL CLAUSE=SQLEXEC.
UPDATE TB SET B_AMT = B_AMT + 2 WHERE B_ID >= :B-ID
:ESQL.
:EFUNC.
:FUNC NAME=MAIN OPTION=EXECUTE
:BEFORE.
B-ID = 1;
B-UPD();
O-C = 'Z';
IF QYWSQCOD < 0;
  O-C = 'N';
END;
MOVE QYWSQRD3 TO O-N;
O-ADD();
B-ID = 2;
B-UPD();
O-C = 'Z';
IF QYWSQCOD < 0;
  O-C = 'N';
END;
MOVE QYWSQRD3 TO O-N;
O-ADD();
:EBEFORE.
:EFUNC.
)";
  Parts parts;
  std::string error;
  ASSERT_TRUE(readParts(kUpdate, "targSys = 4\n", parts, error)) << error;
  RunInput input;
  input.application = "SQLU";
  input.tables = {{"TB", "B_ID|B_AMT\n1|9998.0\n2|-9999.9\n3|9997.9\n"}};
  const RunResult r = run(parts, input);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  // Row 1 would hold 10000.0: the first UPDATE fails; the second changes
  // rows 2 and 3, the largest the column holds among them.
  EXPECT_EQ(r.files.at("OUTF"), "N0Z2");
  EXPECT_EQ(sqlDump(r.tables.at("TB")), "B_ID|B_AMT\n1|9998.0\n2|-9997.9\n3|9999.9\n");
}

// Without a clock fixed the date and time words hold no value the model
// knows: the run is not compared.
TEST(RunWords, WithoutAClockTheRunIsNotCompared) {
  const RunResult r = runWords("");
  EXPECT_FALSE(r.understood);
}

// A lookup compares a row as a relation of the two does: a binary number
// meets the code characters by all its digits, a zoned one as a number.
TEST(RunWords, ALookupComparesAsARelationDoes) {
  const char* const kLookup = R"(:QYWE 440
:APPL NAME=LOOK TYPE=MAINBATCH EXECMODE=NONSEGMENTED
:MAINFUN NAME=MAIN.
:EMAINFUN.
:TABREC NAME=CODES TYPE=TABLE
:EAPPL.
:TBLE NAME=CODES TABTYPE=MATCHVALID
:DEFITEM NAME=C-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=9
:DEFITEM NAME=C-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4
:CONTITEM NAME=C-CODE TYPE=CHA BYTES=9
:CONTITEM NAME=C-TEXT TYPE=CHA BYTES=4
:row.'0' 'ONE'
:row.'000000000' 'NINE'
:ETBLE.
:RECORD NAME=OUT ORG=SERIAL FILENAME=OUTF
:RECDITEM NAME=O-BIN LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4
:RECDITEM NAME=O-NUM LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4
:ERECORD.
:RECORD NAME=WS ORG=WORKSTOR
:RECDITEM NAME=W-BIN LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4
:RECDITEM NAME=W-NUM LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=1
:ERECORD.
:FUNC NAME=O-ADD OPTION=ADD OBJECT=OUT
:EFUNC.
:FUNC NAME=MAIN OPTION=EXECUTE
:BEFORE.
W-BIN = 0;
W-NUM = 0;
RETR W-BIN CODES O-BIN;
RETR W-NUM CODES O-NUM;
O-ADD();
:EBEFORE.
:EFUNC.
)";
  Parts parts;
  std::string error;
  ASSERT_TRUE(readParts(kLookup, "targSys = 4\n", parts, error)) << error;
  RunInput input;
  input.application = "LOOK";
  const RunResult r = run(parts, input);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("OUTF"), "NINEONE ");
}

}  // namespace
}  // namespace testkit::meaning
