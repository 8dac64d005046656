#include <gtest/gtest.h>

#include "meaning.h"
#include "sqltables.h"

namespace testkit::meaning {
namespace {

// A row of one table, a row of two joined by their condition, and a
// REPLACE without SET under two update cursors that change other columns.
const char* const kParts = R"(:QYWE 440
:APPL NAME=SQLT TYPE=MAINBATCH EXECMODE=NONSEGMENTED
:MAINFUN NAME=MAIN.
:EMAINFUN.
:EAPPL.
:RECORD NAME=AROW ORG=SQLROW
:SQLTABLE TABLEID='TA'
:RECDITEM NAME=A-ID USAGE=NONSHARED TYPE=BIN BYTES=4
           COLNAME='A_ID' KEY=Y
:RECDITEM NAME=A-NAME USAGE=NONSHARED TYPE=CHA BYTES=4
           COLNAME='A_NAME' DATACODE=453
:RECDITEM NAME=A-AMT USAGE=NONSHARED TYPE=PACK BYTES=4 DECIMALS=2
           COLNAME='A_AMT'
:ERECORD.
:RECORD NAME=BROW ORG=SQLROW
:SQLTABLE TABLEID='TB'
:RECDITEM NAME=B-ID USAGE=NONSHARED TYPE=BIN BYTES=4
           COLNAME='B_ID' KEY=Y
:RECDITEM NAME=B-REF USAGE=NONSHARED TYPE=BIN BYTES=4
           COLNAME='B_REF'
:ERECORD.
:RECORD NAME=JROW ORG=SQLROW
:SQLTABLE TABLEID='TA' LABEL='QA'
:SQLTABLE TABLEID='TB' LABEL='QB'
:JOINCON.
QA.A_ID = QB.B_REF
:EJOINCON.
:RECDITEM NAME=J-ID USAGE=NONSHARED TYPE=BIN BYTES=4
           COLNAME='QA.A_ID' READONLY=Y
:RECDITEM NAME=J-B USAGE=NONSHARED TYPE=BIN BYTES=4
           COLNAME='QB.B_ID' READONLY=Y
:ERECORD.
:RECORD NAME=WS ORG=WORKSTOR
:RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3
:ERECORD.
:FUNC NAME=J-SET OPTION=SETINQ OBJECT=JROW ERRRTN=QYWRTN
:SQL CLAUSE=ORDERBY.
ORDER BY QA.A_ID, QB.B_ID
:ESQL.
:EFUNC.
:FUNC NAME=J-SCAN OPTION=SCAN OBJECT=JROW ERRRTN=QYWRTN
:EFUNC.
:FUNC NAME=A-UPD OPTION=UPDATE OBJECT=AROW ERRRTN=QYWRTN
:SQL CLAUSE=WHERE.
WHERE A_ID = :A-ID
:ESQL.
:SQL CLAUSE=FORUPDATEOF.
A_NAME
:ESQL.
:EFUNC.
:FUNC NAME=A-SETU OPTION=SETUPD OBJECT=AROW ERRRTN=QYWRTN
:SQL CLAUSE=WHERE.
WHERE A_ID > :A-ID
:ESQL.
:SQL CLAUSE=FORUPDATEOF.
A_AMT
:ESQL.
:EFUNC.
:FUNC NAME=A-SCAN OPTION=SCAN OBJECT=AROW ERRRTN=QYWRTN
:EFUNC.
:FUNC NAME=A-REP OPTION=REPLACE OBJECT=AROW ERRRTN=QYWRTN
:EFUNC.
:FUNC NAME=MAIN OPTION=EXECUTE
:BEFORE.
J-SET();
J-SCAN();
WHILE JROW NOT ERR;
  WS-N = WS-N + 1;
  J-SCAN();
END;
QYWRCODE = WS-N;
A-ID = 1;
A-UPD();
A-NAME = 'NEW';
A-REP();
A-ID = 1;
A-SETU();
A-SCAN();
WHILE AROW NOT ERR;
  A-AMT = A-AMT + 1;
  A-REP();
  A-SCAN();
END;
:EBEFORE.
:EFUNC.
)";

TEST(SqlTables, AJoinReadsThePairsItsConditionNamesAndEachCursorChangesItsOwnColumns) {
  Parts parts;
  std::string error;
  ASSERT_TRUE(readParts(kParts, "targSys = 4\n", parts, error)) << error;
  RunInput input;
  input.application = "SQLT";
  // Two rows of TA, three of TB: two pairings by the condition, six without it.
  input.tables = {{"TA", "A_ID|A_NAME|A_AMT\n1|ONE|0.5\n2|\\N|-99.99\n"},
                  {"TB", "B_ID|B_REF|B_AMT\n7|1\n8|1\n9|\\N\n"}};
  input.tables["TB"] = "B_ID|B_REF\n7|1\n8|1\n9|\\N\n";
  const RunResult r = run(parts, input);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.returnCode, 2);
  // The UPDATE's cursor changes the name, the SETUPD's the amount: the
  // REPLACE writes what the open cursor lists.
  EXPECT_EQ(sqlDump(r.tables.at("TA")), "A_ID|A_NAME|A_AMT\n1|NEW|0.50\n2|\\N|-98.99\n");
  // A run that left another value is named by table, key, column and the
  // statement that wrote the row.
  const std::vector<std::string> d =
      compareTables("seed 1", {{"TA", "A_ID|A_NAME|A_AMT\n1|ONE|0.5\n2|\\N|-98.99\n"}, {"TB", sqlDump(r.tables.at("TB"))}},
                    r.tables);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NE(d[0].find("table TA, row A_ID 1, column A_NAME: the run's ONE, the model's NEW"), std::string::npos) << d[0];
  EXPECT_NE(d[0].find("A-REP()"), std::string::npos) << d[0];
  // And the statement that stored the value the REPLACE wrote there.
  EXPECT_NE(d[0].find("; the model stored A-NAME last in MAIN at line "), std::string::npos) << d[0];
  EXPECT_NE(d[0].find(": \"A-NAME = 'NEW'\""), std::string::npos) << d[0];
  // A value the program computed otherwise: the statement that computed it,
  // after the SCAN that read the row.
  const std::vector<std::string> amount =
      compareTables("seed 1", {{"TA", "A_ID|A_NAME|A_AMT\n1|NEW|0.5\n2|\\N|-99.99\n"}, {"TB", sqlDump(r.tables.at("TB"))}},
                    r.tables);
  ASSERT_EQ(amount.size(), 1u);
  EXPECT_NE(amount[0].find("column A_AMT: the run's -99.99, the model's -98.99"), std::string::npos) << amount[0];
  EXPECT_NE(amount[0].find("the model stored A-AMT last in MAIN at line "), std::string::npos) << amount[0];
  EXPECT_NE(amount[0].find(": \"A-AMT = A-AMT + 1\""), std::string::npos) << amount[0];
}

// A row the run kept where the model deleted it is named with the
// statement that deleted it; a row the model never had is named alone.
TEST(SqlTables, ARowTheModelDeletedIsNamedWithTheStatementThatDeletedIt) {
  std::string text = kParts;
  const size_t from = text.find(":FUNC NAME=MAIN");
  ASSERT_NE(from, std::string::npos);
  text = text.substr(0, from) +
         ":FUNC NAME=A-DEL OPTION=DELETE OBJECT=AROW ERRRTN=QYWRTN\n:EFUNC.\n"
         ":FUNC NAME=MAIN OPTION=EXECUTE\n:BEFORE.\nA-ID = 2;\nA-UPD();\nA-DEL();\n:EBEFORE.\n:EFUNC.\n";
  Parts parts;
  std::string error;
  ASSERT_TRUE(readParts(text, "targSys = 4\n", parts, error)) << error;
  RunInput input;
  input.application = "SQLT";
  input.tables = {{"TA", "A_ID|A_NAME|A_AMT\n1|ONE|0.5\n2|TWO|1\n"}, {"TB", "B_ID|B_REF\n"}};
  const RunResult r = run(parts, input);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  ASSERT_EQ(sqlDump(r.tables.at("TA")), "A_ID|A_NAME|A_AMT\n1|ONE|0.50\n");
  const std::vector<std::string> d = compareTables(
      "seed 1", {{"TA", "A_ID|A_NAME|A_AMT\n1|ONE|0.5\n2|TWO|1\n3|NEW|0\n"}, {"TB", "B_ID|B_REF\n"}}, r.tables);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NE(d[0].find("table TA, row A_ID 2: the run left the row, the model has none (the model deleted it: line "),
            std::string::npos)
      << d[0];
  EXPECT_NE(d[0].find("A-DEL()"), std::string::npos) << d[0];
  EXPECT_EQ(d[1], "seed 1, table TA, row A_ID 3: the run left the row, the model has none");
}

// A positioned statement without its current row fails and the program
// goes on; a fetch that finds no row closes its cursor; the status of the
// next statement that succeeds is its own. The return code counts, digit
// by digit, what each status test saw.
TEST(SqlTables, AStatementWithoutItsCurrentRowFailsAndTheProgramGoesOn) {
  std::string text = kParts;
  const size_t from = text.find(":FUNC NAME=MAIN");
  ASSERT_NE(from, std::string::npos);
  text = text.substr(0, from) +
         ":FUNC NAME=A-DEL OPTION=DELETE OBJECT=AROW ERRRTN=QYWRTN\n:EFUNC.\n"
         ":FUNC NAME=A-CLO OPTION=CLOSE OBJECT=AROW ERRRTN=QYWRTN\n:EFUNC.\n"
         ":FUNC NAME=MAIN OPTION=EXECUTE\n:BEFORE.\n"
         // The cursor of row 2 open, not yet fetched: the REPLACE has no row.
         "A-ID = 1;\nA-SETU();\nA-REP();\n"
         "IF AROW IS HRD;\n  WS-N = WS-N + 100;\nEND;\n"
         "A-SCAN();\n"
         "IF AROW IS OK;\n  WS-N = WS-N + 10;\nEND;\n"
         // The row deleted, a second DELETE has none.
         "A-DEL();\nA-DEL();\n"
         "IF AROW IS HRD;\n  WS-N = WS-N + 1;\nEND;\n"
         // An UPDATE of no row: EOF and NRF both.
         "A-ID = 5;\nA-UPD();\n"
         "IF AROW IS EOF AND AROW IS NRF;\n  WS-N = WS-N + 200;\nEND;\n"
         // Its cursor closed: a CLOSE closes nothing, and its status is reset.
         "A-CLO();\n"
         "IF AROW IS OK;\n  WS-N = WS-N + 400;\nEND;\n"
         "QYWRCODE = WS-N;\n:EBEFORE.\n:EFUNC.\n";
  Parts parts;
  std::string error;
  ASSERT_TRUE(readParts(text, "targSys = 4\n", parts, error)) << error;
  RunInput input;
  input.application = "SQLT";
  input.tables = {{"TA", "A_ID|A_NAME|A_AMT\n1|ONE|0.5\n2|TWO|1\n"}, {"TB", "B_ID|B_REF\n"}};
  const RunResult r = run(parts, input);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.returnCode, 711);
  EXPECT_EQ(sqlDump(r.tables.at("TA")), "A_ID|A_NAME|A_AMT\n1|ONE|0.50\n");
  for (const char* o : {"SQL REPLACE without a current row", "SQL SCAN succeeding after a failure",
                        "SQL DELETE without a current row", "SQL UPDATE finding no row", "SQL CLOSE with no cursor open"})
    EXPECT_TRUE(r.sqlOutcomes.count(o)) << o;
}

}  // namespace
}  // namespace testkit::meaning
