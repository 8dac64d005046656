// The runs of the random applications against the model of their meaning:
// the comparison names what differs and where, the run features leave out
// what cannot run here and reach the forms the runs must meet, and seeds
// run end to end, with a model injected where the test needs one that
// answers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "fixtures.h"
#include "modelruns.h"
#include "randomapps.h"
#include "randomrun.h"
#include "values.h"

namespace ra = testkit::randomapps;
namespace mn = testkit::meaning;
namespace fs = std::filesystem;

namespace {

// The run seed of seeds 1 to 24 whose parts are the shortest (it has a main
// batch application), for a check that needs a seed's run and not what it
// computes.
constexpr uint64_t kSmallRunSeed = 22;

// The record AB12 twice over, the first written by P-ADD, the second by
// P-ADD2. Each holds OUT-A (two characters) and OUT-N (two digits): in the
// first record P-ADD moved OUT-A from what P-READ read and left OUT-N as
// the run began it; in the second P-CALC computed OUT-N.
mn::RunResult modelOf(const std::string& file, const std::string& bytes) {
  mn::RunResult r;
  r.files[file] = bytes;
  const mn::LastStore moved{{"P-ADD", "OUT-A = IN-A", 38}, {"P-READ (SCAN of INF)", "P-READ()", 30}};
  const mn::LastStore computed{{"P-CALC", "OUT-N = IN-N + 1", 44}, {}};
  r.written.push_back({file, 0, 4, "P-ADD", "P-ADD();", 40, {{"OUT-A", 0, 2, moved}, {"OUT-N", 2, 2, {}}}});
  r.written.push_back({file, 4, 4, "P-ADD2", "P-ADD2();", 52, {{"OUT-A", 0, 2, moved}, {"OUT-N", 2, 2, computed}}});
  r.pages = {{"TITLE", "", "  1"}};
  return r;
}

ra::ProgramRun programOf(const std::string& file, const std::string& bytes) {
  ra::ProgramRun p;
  p.files[file] = bytes;
  p.pages = {{"TITLE", "", "  1"}};
  return p;
}

TEST(ModelRunsCompare, TheSameRunHasNoDifference) {
  EXPECT_TRUE(ra::compareRun("seed 1", programOf("OUTF", "AB12AB12"), modelOf("OUTF", "AB12AB12"), {}).empty());
}

// Each difference names the seed's place, the file, the offset, the record,
// the item there with both its values and the statement that stored it last
// in the model (and the one its value was moved from), else both bytes and
// the record's writer; pages by page and line, and the field there with its
// last store; the return code with the model's end and the statement it
// ended at. One line each.
TEST(ModelRunsCompare, ADifferenceNamesWhereAndWhatWroteIt) {
  struct Case {
    const char* what;
    ra::ProgramRun program;
    mn::RunResult model;
    std::vector<std::string> said;  // each must stand in the one line expected
  };
  std::vector<Case> cases;
  cases.push_back({"an item computed", programOf("OUTF", "AB12AB13"), modelOf("OUTF", "AB12AB12"),
                   {"seed 7, target 4, inputs 2: file OUTF: the first difference at offset 7, record 2 (byte 4 of it), "
                    "item OUT-N (bytes 3-4 of the record): the program's \"13\", the model's \"12\"; the model stored it "
                    "last in P-CALC at line 44: \"OUT-N = IN-N + 1\""}});
  cases.push_back({"an item moved from what a read stored", programOf("OUTF", "AB12XB12"), modelOf("OUTF", "AB12AB12"),
                   {"offset 4, record 2 (byte 1 of it), item OUT-A (bytes 1-2 of the record): the program's \"XB\", "
                    "the model's \"AB\"; the model stored it last in P-ADD at line 38: \"OUT-A = IN-A\", the value from "
                    "P-READ (SCAN of INF) at line 30: \"P-READ()\""}});
  cases.push_back({"an item nothing stored into, in bytes that do not print", programOf("OUTF", std::string("AB\x01\x02" "AB12", 8)),
                   modelOf("OUTF", "AB12AB12"),
                   {"record 1 (byte 3 of it), item OUT-N (bytes 3-4 of the record): the program's 0x0102, the model's "
                    "\"12\"; the model stored nothing into it since the run began; the model's record written by P-ADD "
                    "from \"P-ADD();\" at line 40"}});
  cases.push_back({"a record missing", programOf("OUTF", "AB12"), modelOf("OUTF", "AB12AB12"),
                   {"offset 4, record 2 (byte 1 of it), item OUT-A (bytes 1-2 of the record): the program's the end of "
                    "the file, the model's \"AB\" (program 4 bytes, model 8); the model stored it last in P-ADD"}});
  cases.push_back({"a record cut short", programOf("OUTF", "AB12AB1"), modelOf("OUTF", "AB12AB12"),
                   {"item OUT-N (bytes 3-4 of the record): the program's \"1\" (then the end of the file), the model's "
                    "\"12\" (program 7 bytes, model 8)"}});
  {
    // A record the model names no items of: its bytes and its writer.
    mn::RunResult m = modelOf("OUTF", "AB12AB12");
    m.written[1].items.clear();
    cases.push_back({"a record without items", programOf("OUTF", "AB12AB13"), m,
                     {"record 2 (byte 4 of it): the program's 0x33, the model's 0x32; the model's record written by "
                      "P-ADD2 from \"P-ADD2();\" at line 52"}});
    // A long statement is cut to a line's worth.
    m = modelOf("OUTF", "AB12AB12");
    m.written[1].items[1].store.by.statement = "OUT-N = " + std::string(70, 'X');
    cases.push_back({"a long statement", programOf("OUTF", "AB12AB13"), m,
                     {"at line 44: \"OUT-N = " + std::string(49, 'X') + "...\""}});
  }
  {
    ra::ProgramRun p = programOf("OUTF", "AB12AB12");
    p.files["MOREF"] = std::string("\x01\x02", 2);
    cases.push_back({"a file the model leaves empty, by the record length", p, modelOf("OUTF", "AB12AB12"),
                     {"file MOREF: the first difference at offset 0, record 1 (byte 1 of it): the program's 0x01, "
                      "the model's the end of the file"}});
  }
  {
    ra::ProgramRun p = programOf("OUTF", "AB12AB12");
    p.pages = {{"TITLE", "", "  2"}};
    cases.push_back({"a page line", p, modelOf("OUTF", "AB12AB12"),
                     {"the print file, page 1 line 3: the program's \"  2\", the model's \"  1\""}});
    // The same line where the model printed a field there: the field, its
    // text on both sides and its last store.
    mn::RunResult m = modelOf("OUTF", "AB12AB12");
    m.printed.push_back({{0, 2, 0, 3, "MAP1", "TOTAL"}, {{"P-SUM", "TOTAL = TOTAL + IN-N", 61}, {}}});
    m.printed.push_back({{0, 2, 3, 5, "MAP1", "AFTER"}, {{"P-SUM", "AFTER = 1", 62}, {}}});
    cases.push_back({"a field of a page line", p, m,
                     {"the print file, page 1 line 3, field TOTAL of map MAP1 (columns 1-3): the program's \"  2\", "
                      "the model's \"  1\"; the model stored it last in P-SUM at line 61: \"TOTAL = TOTAL + IN-N\""}});
  }
  {
    ra::ProgramRun p = programOf("OUTF", "AB12AB12");
    p.pages.push_back({"SECOND"});
    cases.push_back({"a page more", p, modelOf("OUTF", "AB12AB12"),
                     {"page 2 line 1: the program's \"SECOND\", the model's no page (program 2 pages, model 1)"}});
  }
  {
    ra::ProgramRun p = programOf("OUTF", "AB12AB12");
    p.returnCode = 181;
    mn::RunResult m = modelOf("OUTF", "AB12AB12");
    m.returnCode = 0;
    cases.push_back({"the return code", p, m, {"exit status 181, the model's 0 (return code 0)"}});
    m.ended = "data exception in P-MAIN";
    p.returnCode = 0;
    m.returnCode = 693;
    cases.push_back({"the return code of a run the model ends", p, m,
                     {"exit status 0, the model's 181 (return code 693) (the model's run: data exception in P-MAIN)"}});
    m.endedAt = {"P-MAIN", "X = Y + 1", 33};
    cases.push_back({"the statement the model's run ended at", p, m,
                     {"(the model's run: data exception in P-MAIN); the model's run ended in P-MAIN at line 33: "
                      "\"X = Y + 1\""}});
  }
  {
    ra::ProgramRun p;
    p.fault = "the program ran past its time limit of 60 s";
    cases.push_back({"a run that did not happen", p, modelOf("OUTF", "AB12AB12"),
                     {"seed 7, target 4, inputs 2: the program ran past its time limit"}});
  }
  {
    // A record past the model's last: the model's last record and its
    // writer, the first item the program's record holds otherwise and who
    // stored it last, and the statement the model's run ended after.
    mn::RunResult m = modelOf("OUTF", "AB12AB12");
    m.trace = {"40: P-ADD()", "52: P-ADD2()", "53: QYWFLO"};
    const std::string past =
        "record 3 (byte 1 of it): the program's 0x41, the model's the end of the file (program 12 bytes, model 8); "
        "past the model's last record (record 2, written by P-ADD2 from \"P-ADD2();\" at line 52), the program's "
        "record holds another OUT-N: \"13\", the model's last \"12\"; the model stored it last in P-CALC at line 44: "
        "\"OUT-N = IN-N + 1\"; after it the model ran line 53: QYWFLO, the last of its run";
    cases.push_back({"a record past the model's end", programOf("OUTF", "AB12AB12AB13"), m, {past}});
    // The same record written again unchanged names no item.
    cases.push_back({"the model's last record written again", programOf("OUTF", "AB12AB12AB12"), m,
                     {"(record 2, written by P-ADD2 from \"P-ADD2();\" at line 52), which the program's record "
                      "repeats; after it the model ran line 53: QYWFLO, the last of its run"}});
    // Where the model's loop ended: the two statements it ran after the
    // last record's.
    mn::RunResult loop = m;
    loop.trace = {"52: P-ADD2()", "53: P-NEXT()", "55: IF INF IS EOF", "60: P-END()"};
    cases.push_back({"the statements the model ran after its last record", programOf("OUTF", "AB12AB12AB12"), loop,
                     {"repeats; after it the model ran line 53: P-NEXT(), then line 55: IF INF IS EOF"}});
    loop.trace.resize(1);
    cases.push_back({"the model's run ended with its last record", programOf("OUTF", "AB12AB12AB12"), loop,
                     {"repeats; the model's run ended there"}});
    // A file written up to the limit: its first bytes against the model's.
    ra::ProgramRun p = programOf("OUTF", "");
    p.files.clear();
    p.fault = "the program wrote OUTF.dat up to the limit of 64 bytes for a file of a run (emptied in t4-in2)";
    p.cutFile = "OUTF";
    p.cutBytes = "AB12AB12AB13AB14";
    cases.push_back({"a file at the limit, past the model's end", p, m,
                     {"seed 7, target 4, inputs 2: the program wrote OUTF.dat up to the limit of 64 bytes for a file "
                      "of a run (emptied in t4-in2); file OUTF: the first difference at offset 8, record 3 (byte 1 of "
                      "it): the program's 0x41, the model's the end of the file (the program's first 16 bytes, model "
                      "8); past the model's last record (record 2, written by P-ADD2",
                      "another OUT-N: \"13\", the model's last \"12\"; the model stored it last in P-CALC"}});
    p.cutBytes = "AB12XB12AB13AB14";
    cases.push_back({"a file at the limit, parting inside the model's file", p, m,
                     {"(emptied in t4-in2); file OUTF: the first difference at offset 4, record 2 (byte 1 of it), item "
                      "OUT-A (bytes 1-2 of the record): the program's \"XB\", the model's \"AB\" (the program's "
                      "first 16 bytes, model 8); the model stored it last in P-ADD at line 38"}});
  }
  {
    // A column of a row the model wrote: where the value written into it
    // came from, besides the row's writer. A column the model knows no
    // store of names the writer alone.
    mn::RunResult m = modelOf("OUTF", "AB12AB12");
    mn::SqlTable& t = m.tables["QSATAB"];
    t.name = "QSATAB";
    t.columns = {{"QSA_ID", true, 0, false, true, {}}, {"QSA_AMT", true, 2, true, false, {}}, {"QSA_NAME", false, 0, true, false, {}}};
    mn::SqlTable::Row row;
    row.id = 1;
    auto number = [](const char* n) {
      mn::SqlValue v;
      v.null = false;
      v.number = true;
      v.n = *mn::parseNumber(n);
      return v;
    };
    mn::SqlValue name;
    name.null = false;
    name.text = "ONE";
    row.values = {number("51"), number("-99999.99"), name};
    row.writer = "line 2060: QS-REP()";
    row.stored = {"", "the model stored QSA-AMT last in P-CALC at line 44: \"QSA-AMT = 0 - IN-N\", the value from "
                      "P-READ (SCAN of INF) at line 30: \"P-READ()\""};
    t.rows.push_back(row);
    ra::ProgramRun p = programOf("OUTF", "AB12AB12");
    p.tables["QSATAB"] = "QSA_ID|QSA_AMT|QSA_NAME\n51|99999.99|ONE\n";
    cases.push_back({"a column the model stored", p, m,
                     {"seed 7, target 4, inputs 2, table QSATAB, row QSA_ID 51, column QSA_AMT: the run's 99999.99, the "
                      "model's -99999.99 (the model's last writer: line 2060: QS-REP()); the model stored QSA-AMT last "
                      "in P-CALC at line 44: \"QSA-AMT = 0 - IN-N\", the value from P-READ (SCAN of INF) at line 30: "
                      "\"P-READ()\""}});
    p.tables["QSATAB"] = "QSA_ID|QSA_AMT|QSA_NAME\n51|-99999.99|TWO\n";
    cases.push_back({"a column without a store", p, m,
                     {"column QSA_NAME: the run's TWO, the model's ONE (the model's last writer: line 2060: QS-REP())"}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> d = ra::compareRun("seed 7, target 4, inputs 2", c.program, c.model, {{"MOREF", 2}});
    ASSERT_EQ(d.size(), 1u) << (d.empty() ? "" : d[0] + (d.size() > 1 ? " | " + d[1] : ""));
    for (const std::string& s : c.said) EXPECT_NE(d[0].find(s), std::string::npos) << d[0] << "\n  lacks: " << s;
  }
}

// A statement of the model named in a difference is followed by the
// innermost IF or WHILE of its unit that holds it, and whether in its ELSE: a
// slipped condition shows as a store its branch made or skipped, one or a
// few lines below the statement that slipped. A statement at the top level
// of its block, or one no block holds, gets nothing added. The line is found
// in whichever unit holds it: a read's store names the statement that
// invoked the read, in the invoking unit.
TEST(ModelRunsCompare, AStatementNamedIsFollowedByTheIfOrWhileThatHoldsIt) {
  mn::Parts parts;
  mn::Function& calc = parts.functions["P-CALC"];
  calc.name = "P-CALC";
  calc.before = {"IF IN-A = IN-B;",            // 100
                 "  OUT-N = 1;",               // 101
                 "ELSE;",                      // 102
                 "  OUT-N = 2;",               // 103
                 "  IF IN-N > 1;",             // 104
                 "    WHILE OUT-N < IN-N;",    // 105
                 "      OUT-N = OUT-N + 1;",   // 106
                 "    END;",                   // 107
                 "    OUT-N = OUT-N",          // 108
                 "      + 2;",                 // 109
                 "  ELSE;",                    // 110
                 "    OUT-N = 3;",             // 111
                 "  END;",                     // 112
                 "END;",                       // 113
                 "OUT-N = 0;"};                // 114
  calc.beforeLine = 100;
  // P-MAIN's after block reads in a loop.
  mn::Function& main = parts.functions["P-MAIN"];
  main.name = "P-MAIN";
  main.before = {"OUT-N = 0;"};  // 10
  main.beforeLine = 10;
  main.after = {"WHILE OUT-N < 3;", "  P-READ();", "END;"};  // 19-21
  main.afterLine = 19;
  struct Case {
    const char* what;
    mn::LastStore store;
    std::string said;  // how the line ends
  };
  const mn::StatementRef read{"P-READ (SCAN of INF)", "P-READ()", 20};
  const Case cases[] = {
      {"under an IF", {{"P-CALC", "OUT-N = 1", 101}, {}},
       "the model stored it last in P-CALC at line 101: \"OUT-N = 1\" (under line 100: \"IF IN-A = IN-B\")"},
      {"in an ELSE", {{"P-CALC", "OUT-N = 2", 103}, {}},
       "the model stored it last in P-CALC at line 103: \"OUT-N = 2\" (in the ELSE of line 100: \"IF IN-A = IN-B\")"},
      {"in a WHILE two deep, the innermost named", {{"P-CALC", "OUT-N = OUT-N + 1", 106}, {}},
       "the model stored it last in P-CALC at line 106: \"OUT-N = OUT-N + 1\" (under line 105: "
       "\"WHILE OUT-N < IN-N\")"},
      {"a statement on two lines under a nested IF", {{"P-CALC", "OUT-N = OUT-N + 2", 108}, {}},
       "the model stored it last in P-CALC at line 108: \"OUT-N = OUT-N + 2\" (under line 104: \"IF IN-N > 1\")"},
      {"in the ELSE of a nested IF", {{"P-CALC", "OUT-N = 3", 111}, {}},
       "the model stored it last in P-CALC at line 111: \"OUT-N = 3\" (in the ELSE of line 104: \"IF IN-N > 1\")"},
      {"at the top level after the blocks", {{"P-CALC", "OUT-N = 0", 114}, {}},
       "the model stored it last in P-CALC at line 114: \"OUT-N = 0\""},
      {"the value's source, in another unit's WHILE", {{"P-CALC", "OUT-N = 0", 114}, read},
       "the model stored it last in P-CALC at line 114: \"OUT-N = 0\", the value from P-READ (SCAN of INF) at line "
       "20: \"P-READ()\" (under line 19: \"WHILE OUT-N < 3\")"},
      {"a line no block holds", {{"P-CALC", "OUT-N = 9", 60}, {}},
       "the model stored it last in P-CALC at line 60: \"OUT-N = 9\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mn::RunResult m = modelOf("OUTF", "AB12AB12");
    m.written[1].items[1].store = c.store;
    const std::vector<std::string> d = ra::compareRun("seed 7", programOf("OUTF", "AB12AB13"), m, {}, &parts);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].ends_with("; " + c.said)) << d[0] << "\n  does not end with: " << c.said;
    // Without the parts nothing is added.
    const std::vector<std::string> bare = ra::compareRun("seed 7", programOf("OUTF", "AB12AB13"), m, {});
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].find(" (under line"), std::string::npos) << bare[0];
    EXPECT_EQ(bare[0].find(" (in the ELSE"), std::string::npos) << bare[0];
  }
  // The statement the model's run ended at, and a field's last store on a
  // page, say the same.
  ra::ProgramRun p = programOf("OUTF", "AB12AB12");
  p.pages = {{"TITLE", "", "  2"}};
  mn::RunResult m = modelOf("OUTF", "AB12AB12");
  m.printed.push_back({{0, 2, 0, 3, "MAP1", "TOTAL"}, {{"P-CALC", "OUT-N = 3", 111}, {}}});
  m.returnCode = 693;
  m.ended = "data exception in P-CALC";
  m.endedAt = {"P-CALC", "OUT-N = OUT-N + 1", 106};
  const std::vector<std::string> d = ra::compareRun("seed 7", p, m, {}, &parts);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NE(d[0].find("the model's run ended in P-CALC at line 106: \"OUT-N = OUT-N + 1\" (under line 105: "
                      "\"WHILE OUT-N < IN-N\")"),
            std::string::npos)
      << d[0];
  EXPECT_NE(d[1].find("field TOTAL of map MAP1 (columns 1-3): the program's \"  2\", the model's \"  1\"; the model "
                      "stored it last in P-CALC at line 111: \"OUT-N = 3\" (in the ELSE of line 104: \"IF IN-N > 1\")"),
            std::string::npos)
      << d[1];
}

// A run that ended on an error explains the files and rows it left: its
// exit status comes first, with where the program stopped, and a row the
// run did not leave after it.
TEST(ModelRunsCompare, TheExitStatusComesBeforeWhatItExplains) {
  ra::ProgramRun p = programOf("OUTF", "AB12AB13");
  p.returnCode = 181;
  p.stopped = "a subscript is outside its array (subscript check) at AAPP.CBL line 12, written for P-CALC at line "
              "46: \"OUT-A[OUT-N] = 'X';\"";
  mn::RunResult m = modelOf("OUTF", "AB12AB12");
  m.tables["QSATAB"].name = "QSATAB";
  const std::vector<std::string> d = ra::compareRun("seed 7", p, m, {});
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], "seed 7: exit status 181, the model's 0 (return code 0); the program's run ended: " + p.stopped);
  EXPECT_NE(d[1].find("file OUTF: the first difference at offset 7"), std::string::npos) << d[1];
  EXPECT_EQ(d[2], "seed 7, table QSATAB: the run left no rows to read");
}

// A fault or an end that names a line of a generated program names the
// statement of the parts that line was written for, found in the same
// program generated with its statements' source lines as comments.
TEST(ModelRunsCompare, AStopNamesTheStatementItsLineWasWrittenFor) {
  // P-CALC's statements: the first on two lines (44 and 45), the second on
  // 46; their source lines stand as 21, 22 and 23 before their code.
  mn::Parts parts;
  mn::Function& calc = parts.functions["P-CALC"];
  calc.name = "P-CALC";
  calc.before = {"OUT-N = IN-N", "  + 1;", "OUT-A[OUT-N] = 'X';"};
  calc.beforeLine = 44;
  const std::vector<std::string> code = {
      "       IDENTIFICATION DIVISION.",                //  1
      "       PROGRAM-ID. AAPP.",                       //  2
      "       PROCEDURE DIVISION.",                     //  3
      "       QYWP-1 SECTION.",                         //  4
      "           MOVE \"P-MAIN\" TO QYWRTS-PRC-NAME",  //  5
      "           PERFORM QYWP-2.",                     //  6
      "       QYWP-2 SECTION.",                         //  7
      "           MOVE \"P-CALC\" TO QYWRTS-PRC-NAME",  //  8
      "           COMPUTE QYWI-2 = QYWI-1 + 1",         //  9
      "           END-COMPUTE",                         // 10
      "           MOVE \"X\" TO QYWI-3 (QYWI-2).",      // 11
      "       QYWREAD-QYWP-2 SECTION.",                 // 12
      "           READ QYWFILE-INF.",                   // 13
      "       QYWP-3 SECTION.",                         // 14
      "           MOVE \"P-CALC\" TO QYWRTS-PRC-NAME",  // 15
      "           MOVE 32 TO QYWRTS-PRC-NUM",           // 16
      "       QYWP-4 SECTION.",                         // 17
      "           MOVE \"P-TOK\" TO QYWRTS-PRC-NAME",   // 18
      "           MOVE 1 TO QYWI-7",                    // 19
      "           MOVE \"P-TOK\" TO QYWRTS-PRC-NAME",   // 20
      "           MOVE 32 TO QYWRTS-PRC-NUM",           // 21
      "           CALL \"QYWSTOKN\" USING QYWI-8",      // 22
  };
  // P-TOK's statements stand at 80 and 81, their source lines as 31 and 32;
  // the stand-ins' end names the second by its number (32), which section
  // QYWP-3 stores too, for another process.
  mn::Function& tok = parts.functions["P-TOK"];
  tok.name = "P-TOK";
  tok.before = {"TOK-P = 1;", "TOK-N = QYWSTOKN(TOK-K, TOK-S, TOK-P, TOK-L, ' ,');"};
  tok.beforeLine = 80;
  std::string plain, commented;
  for (size_t i = 0; i < code.size(); ++i) {
    plain += code[i] + "\n";
    if (i == 6) commented += "      * Process P-CALC is named QYWP-2 in the program\n";
    if (i == 8) commented += "000021* OUT-N = IN-N\n000022*   + 1;\n";
    if (i == 10) commented += "000023* OUT-A[OUT-N] = 'X';\n";
    if (i == 16) commented += "      * Process P-TOK is named QYWP-4 in the program\n";
    if (i == 18) commented += "000031* TOK-P = 1;\n";
    if (i == 19) commented += "000032* TOK-N = QYWSTOKN(TOK-K, TOK-S, TOK-P, TOK-L, ' ,');\n";
    commented += code[i] + "\n";
  }
  ra::GeneratedPrograms programs;
  programs["AAPP.CBL"] = {plain, commented, "p0.cbl", {}};
  // The copy cobc compiled holds a line more after line 3.
  for (size_t line = 1; line <= code.size(); ++line) {
    programs["AAPP.CBL"].fromCopy.push_back(line);
    if (line == 3) programs["AAPP.CBL"].fromCopy.push_back(3);
  }
  const std::string second = ", written for P-CALC at line 46: \"OUT-A[OUT-N] = 'X';\"";
  struct Case {
    const char* what;
    std::string said;
    std::string stopped;
  };
  const Case cases[] = {
      {"cobc's first error, after a warning",
       "cobrun: cobc refuses /w/out4/AAPP.CBL:\nAAPP.CBL: in section 'QYWP-2':\n"
       "AAPP.CBL:9: warning: something [-Wothers]\nAAPP.CBL:11: error: invalid MOVE statement\n"
       "AAPP.CBL:9: error: another\n",
       "cobc refuses AAPP.CBL line 11 (invalid MOVE statement)" + second},
      {"a statement on two lines",
       "cobrun: cobc refuses /w/out4/AAPP.CBL:\nAAPP.CBL:10: error: invalid COMPUTE\n",
       "cobc refuses AAPP.CBL line 10 (invalid COMPUTE), written for P-CALC at line 44: \"OUT-N = IN-N + 1;\""},
      {"a crash on a line of the copy cobc compiled",
       "\n\np0.cbl:12: attempt to reference unallocated memory (signal SIGSEGV)\n\n Last statement of AAPP was at line "
       "12 of p0.cbl\n",
       "attempt to reference unallocated memory (signal SIGSEGV) at AAPP.CBL line 11" + second},
      {"the stand-ins' end of the run",
       "libcob: p0.cbl:12: error: subscript of 'QYWI-3' out of bounds: 0\nuqkrts: a subscript is outside its array "
       "(subscript check): the run ends, in P-CALC of AAPP, at line 11 of AAPP.CBL\n",
       "a subscript is outside its array (subscript check) at AAPP.CBL line 11" + second},
      {"the stand-ins' end of the run without a line",
       "uqkrts: service 0 is not stood in: the run ends, in P-CALC of AAPP\n",
       "service 0 is not stood in, in P-CALC of AAPP"},
      {"an error of the run-time library alone",
       "libcob: p0.cbl:12: error: subscript of 'QYWI-3' out of bounds: 0\n",
       "subscript of 'QYWI-3' out of bounds: 0 at AAPP.CBL line 11" + second},
      {"a line of a section made for a process, without statements",
       "cobrun: cobc refuses /w/out4/AAPP.CBL:\nAAPP.CBL:13: error: invalid READ\n",
       "cobc refuses AAPP.CBL line 13 (invalid READ) (section QYWREAD-QYWP-2 of P-CALC): \"READ QYWFILE-INF.\""},
      {"a line outside every section",
       "cobrun: cobc refuses /w/out4/AAPP.CBL:\nAAPP.CBL:2: error: bad name\n",
       "cobc refuses AAPP.CBL line 2 (bad name): \"PROGRAM-ID. AAPP.\""},
      {"a program not known", "cobrun: cobc refuses /w/out4/XOPT1.CBL:\nXOPT1.CBL:5: error: bad\n",
       "cobc refuses XOPT1.CBL line 5 (bad)"},
      {"nothing that names a line", "cobrun: MAIN ran past its time limit of 60 s\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ra::stoppedAt(c.said, programs, parts), c.stopped);
  }
  // The stand-ins' end names the process running: the model's trace tells
  // the statement after which the model left it last (a program that went
  // on past a QYWRTN stops further on), with or without the program's line.
  {
    const std::vector<std::string> trace = {"44: OUT-N = IN-N + 1;", "46: QYWRTN;", "30: P-READ()"};
    const std::string left = "; the model left P-CALC last after line 46: QYWRTN;";
    const Case withTrace[] = {
        {"the program's line and where the model left",
         "uqkrts: service 0 is not stood in: the run ends, in P-CALC of AAPP, at line 11 of AAPP.CBL\n",
         "service 0 is not stood in at AAPP.CBL line 11" + second + left},
        {"where the model left alone", "uqkrts: service 0 is not stood in: the run ends, in P-CALC of AAPP\n",
         "service 0 is not stood in, in P-CALC of AAPP" + left},
        {"a statement's end, by its line in the process",
         "uqkrts: error 9: the run ends, in P-CALC (line 2) of AAPP\n", "error 9, in P-CALC (line 2) of AAPP" + left},
        {"a process not known", "uqkrts: file status 35 on OPENI: the run ends, in P-OTHER (SCAN INREC) of AAPP\n",
         "file status 35 on OPENI, in P-OTHER (SCAN INREC) of AAPP"},
    };
    for (const Case& c : withTrace) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(ra::stoppedAt(c.said, programs, parts, trace), c.stopped);
    }
    EXPECT_EQ(ra::stoppedAt(withTrace[1].said, programs, parts, {"30: P-READ()"}),
              "service 0 is not stood in, in P-CALC of AAPP; the model ran no statement of P-CALC");
    // A process of no statements (an I/O option): the statement that
    // invoked it last in the model's run, or that none did.
    parts.functions["P-READ"].name = "P-READ";
    const std::string io = "uqkrts: service 0 is not stood in: the run ends, in P-READ of AAPP\n";
    EXPECT_EQ(ra::stoppedAt(io, programs, parts, trace),
              "service 0 is not stood in, in P-READ of AAPP; the model invoked P-READ last at line 30: P-READ()");
    EXPECT_EQ(ra::stoppedAt(io, programs, parts, {"44: OUT-N = IN-N + 1;"}),
              "service 0 is not stood in, in P-READ of AAPP; the model's run did not invoke P-READ");
    // A process the model never invoked: each process that invokes it at a
    // line past the model's last statement there (the model left it before,
    // the program went on) names where the model left; one the model left
    // after that line, or never ran, does not. A longer name that begins
    // with the process's is another process.
    mn::Function& scan = parts.functions["P-SCAN"];
    scan.before = {"FIND T-KEY TTAB.TTAB-CODE, QYWRTN;", "P-READ2();", "P-READ();"};
    scan.beforeLine = 60;
    mn::Function& passed = parts.functions["P-PASSED"];
    passed.before = {"IF OUT-N > 1;", "  P-READ();", "END;", "OUT-N = 0;"};
    passed.beforeLine = 70;
    parts.functions["P-IDLE"].before = {"P-READ();"};
    parts.functions["P-IDLE"].beforeLine = 90;
    mn::Function& second = parts.functions["P-SECOND"];
    second.after = {"OUT-N = 1;", "IF OUT-N = 1; P-READ(); END;"};
    second.afterLine = 100;
    const std::vector<std::string> wentOn = {"70: IF OUT-N > 1", "73: OUT-N = 0", "100: OUT-N = 1",
                                             "60: FIND T-KEY TTAB.TTAB-CODE, QYWRTN"};
    EXPECT_EQ(ra::stoppedAt(io, programs, parts, wentOn),
              "service 0 is not stood in, in P-READ of AAPP; the model's run did not invoke P-READ, which P-SCAN "
              "invokes at line 62: \"P-READ();\"; the model left P-SCAN last after line 60: FIND T-KEY "
              "TTAB.TTAB-CODE, QYWRTN; P-SECOND invokes it at line 101: \"IF OUT-N = 1; P-READ(); END;\"; the model "
              "left P-SECOND last after line 100: OUT-N = 1");
    EXPECT_EQ(ra::stoppedAt(io, programs, parts, {"70: IF OUT-N > 1", "73: OUT-N = 0"}),
              "service 0 is not stood in, in P-READ of AAPP; the model's run did not invoke P-READ");
  }
  // An end that names a statement by its number in its process: the
  // generated line that stores that number for the process names the
  // statement; for a special function, what the model handed it at the
  // statement's first run, for each argument the message names (else each
  // the model computed from), with the store behind its value.
  {
    mn::CallSeen tokn;
    tokn.function = "QYWSTOKN";
    const mn::LastStore setP{{"P-TOK", "TOK-P = 1", 80}, {}};
    const mn::LastStore setS{{"P-MAIN", "TOK-S = IN-S", 20}, {"P-READ (SCAN of INF)", "P-READ()", 30}};
    tokn.arguments = {{"TOK-K", "\"    \"", false, false, {}},     {"TOK-S", "\"A,B\"", false, false, setS},
                      {"TOK-P", "1", false, false, setP},          {"TOK-L", "12", false, false, {}},
                      {"' ,'", "\" ,\"", true, false, {}},          {"TOK-N", "0", false, true, {}}};
    const std::map<size_t, mn::CallSeen> calls = {{81, tokn}};
    const std::vector<std::string> trace = {"80: TOK-P = 1"};
    const std::string statement =
        " at AAPP.CBL line 21, written for P-TOK at line 81: \"TOK-N = QYWSTOKN(TOK-K, TOK-S, TOK-P, TOK-L, ' ,');\"";
    const std::string outside =
        "QYWSTOKN: the 12 characters from position 0 (arguments 3 and 4) lie outside the 12 characters of argument 2";
    const std::string ended = "uqkrts: " + outside + ": the run ends, in P-TOK (line 32) of AAPP\n";
    EXPECT_EQ(ra::stoppedAt(ended, programs, parts, trace, calls),
              outside + statement +
                  "; the model's argument 3 (TOK-P) held 1, stored last in P-TOK at line 80: \"TOK-P = 1\"; its "
                  "argument 4 (TOK-L) held 12, stored into by nothing since the run began; its argument 2 (TOK-S) held "
                  "\"A,B\", stored last in P-MAIN at line 20: \"TOK-S = IN-S\", the value from P-READ (SCAN of INF) at "
                  "line 30: \"P-READ()\"");
    // A message that names no argument: each the model handed over that is
    // neither a literal nor the receiving item.
    const std::string noValue = ra::stoppedAt("uqkrts: QYWSTOKN: no value: the run ends, in P-TOK (line 32) of AAPP\n",
                                              programs, parts, trace, calls);
    EXPECT_EQ(noValue.substr(0, noValue.find("; the model's")), "QYWSTOKN: no value" + statement);
    for (const char* named : {"argument 1 (TOK-K) held \"    \"", "argument 2 (TOK-S)", "argument 3 (TOK-P)",
                              "argument 4 (TOK-L)"})
      EXPECT_NE(noValue.find(named), std::string::npos) << named << " in " << noValue;
    EXPECT_EQ(noValue.find("argument 5"), std::string::npos) << noValue;
    EXPECT_EQ(noValue.find("argument 6"), std::string::npos) << noValue;
    // A statement the model never ran as a call says where the model left
    // the process; a number no line of the process stores, or a program
    // not known, keeps the end as the stand-ins said it.
    EXPECT_EQ(ra::stoppedAt(ended, programs, parts, trace),
              outside + statement + "; the model left P-TOK last after line 80: TOK-P = 1");
    EXPECT_EQ(ra::stoppedAt("uqkrts: error 9: the run ends, in P-TOK (line 31) of AAPP\n", programs, parts, trace),
              "error 9, in P-TOK (line 31) of AAPP; the model left P-TOK last after line 80: TOK-P = 1");
    EXPECT_EQ(ra::stoppedAt("uqkrts: error 9: the run ends, in P-TOK (line 32) of XOPT1\n", programs, parts, trace),
              "error 9, in P-TOK (line 32) of XOPT1; the model left P-TOK last after line 80: TOK-P = 1");
  }
  // Without the commented program (its generation failed), a line of code
  // names its section and the process the section stores as running.
  ra::GeneratedPrograms bare = programs;
  bare["AAPP.CBL"].commented.clear();
  EXPECT_EQ(ra::stoppedAt(cases[0].said, bare, parts),
            "cobc refuses AAPP.CBL line 11 (invalid MOVE statement) (section QYWP-2 of P-CALC): \"MOVE \"X\" TO "
            "QYWI-3 (QYWI-2).\"");
  // A commented program whose code differs from the program's is not used.
  ra::GeneratedPrograms other = programs;
  other["AAPP.CBL"].commented = "000023* OUT-A[OUT-N] = 'X';\n" + plain.substr(0, plain.find("           COMPUTE"));
  EXPECT_EQ(ra::stoppedAt(cases[0].said, other, parts),
            "cobc refuses AAPP.CBL line 11 (invalid MOVE statement) (section QYWP-2 of P-CALC): \"MOVE \"X\" TO "
            "QYWI-3 (QYWI-2).\"");
  // The fault line of the run names the statement.
  ra::ProgramRun p;
  p.fault = "the runner did not run the program (t4-in1/run.txt)";
  p.stopped = ra::stoppedAt(cases[0].said, programs, parts);
  const std::vector<std::string> d = ra::compareRun("seed 7", p, modelOf("OUTF", "AB12"), {});
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0], "seed 7: the runner did not run the program (t4-in1/run.txt): cobc refuses AAPP.CBL line 11 "
                  "(invalid MOVE statement)" + second);
}

// The positions the model leaves uncompared are blanks on both sides: a
// difference inside them is none, one beside them still is, whatever the
// lengths of the two lines.
TEST(ModelRunsCompare, PlacesTheModelLeavesOutAreNotCompared) {
  struct Case {
    const char* what;
    std::string programLine;
    bool differs;
  };
  const Case cases[] = {
      {"the same line", "AB $12+ CD", false},
      {"another text in the place", "AB $1$2 CD", false},
      {"the place blank in the program", "AB      CD", false},
      {"a difference before the place", "AX $12+ CD", true},
      {"a difference after the place", "AB $12+ CE", true},
      {"the line ending in the place", "AB $1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mn::RunResult m = modelOf("OUTF", "AB12AB12");
    m.pages = {{"TITLE"}, {"", "AB $12+ CD"}};
    m.uncompared.push_back({1, 1, 3, 4, "a currency symbol with a sign"});
    ra::ProgramRun p = programOf("OUTF", "AB12AB12");
    p.pages = {{"TITLE"}, {"", c.programLine}};
    const std::vector<std::string> d = ra::compareRun("seed 1", p, m, {});
    EXPECT_EQ(!d.empty(), c.differs) << (d.empty() ? "" : d[0]);
    if (c.differs && !d.empty()) {
      EXPECT_NE(d[0].find("page 2 line 2"), std::string::npos) << d[0];
    }
  }
  // A line that ends inside the place on both sides.
  mn::RunResult m = modelOf("OUTF", "AB12AB12");
  m.pages = {{"AB $12+"}};
  m.uncompared.push_back({0, 0, 3, 4, "a currency symbol with a sign"});
  ra::ProgramRun p = programOf("OUTF", "AB12AB12");
  p.pages = {{"AB $1"}};
  EXPECT_TRUE(ra::compareRun("seed 1", p, m, {}).empty());
  p.pages = {{"AB"}};
  EXPECT_TRUE(ra::compareRun("seed 1", p, m, {}).empty());
  // Places on pages or lines neither side has change nothing.
  m.uncompared.push_back({3, 9, 0, 80, "a currency symbol with a sign"});
  p.pages = {{"AX"}};
  EXPECT_EQ(ra::compareRun("seed 1", p, m, {}).size(), 1u);
}

TEST(ModelRunsInputs, EachSetHasItsShapes) {
  for (uint64_t draw = 0; draw < 12; ++draw) {
    EXPECT_EQ(ra::inputShape(0, true, draw), mn::InputShape::One);
    EXPECT_EQ(ra::inputShape(1, false, draw), mn::InputShape::Many);
    EXPECT_NE(ra::inputShape(2, false, draw), mn::InputShape::ShortLast) << "a short record only in a serial file";
  }
  std::set<mn::InputShape> third, thirdKeyed;
  for (uint64_t draw = 0; draw < 12; ++draw) {
    third.insert(ra::inputShape(2, true, draw));
    thirdKeyed.insert(ra::inputShape(2, false, draw));
  }
  EXPECT_EQ(third, (std::set<mn::InputShape>{mn::InputShape::None, mn::InputShape::ShortLast}));
  EXPECT_EQ(thirdKeyed, (std::set<mn::InputShape>{mn::InputShape::None, mn::InputShape::Many}));
}

// The main process of the application the runs run: the first main batch
// application's.
const mn::Function* runMain(const mn::Parts& parts, const ra::Application& a) {
  for (const std::string& name : a.batchApplications)
    if (const mn::Application* pa = parts.application(name); pa && (pa->type == "MAINBATCH" || pa->type == "MAIN")) {
      const auto f = parts.functions.find(pa->mainFunction);
      return f == parts.functions.end() ? nullptr : &f->second;
    }
  return nullptr;
}

// The serial record that holds `item` and that an ADD process writes; ""
// when there is none.
std::string writtenSerialRecordOf(const mn::Parts& parts, const std::string& item) {
  for (const auto& [rn, r] : parts.records) {
    if (r.org != "SERIAL") continue;
    const bool holds = std::any_of(r.items.begin(), r.items.end(), [&](const mn::Item& i) { return i.name == item; });
    if (!holds) continue;
    for (const auto& [fn, f] : parts.functions)
      if (f.option == "ADD" && f.object == rn) return rn;
  }
  return "";
}

std::string trimmed(const std::string& line) {
  const size_t from = line.find_first_not_of(' ');
  return from == std::string::npos ? "" : line.substr(from);
}

// The stale literal bytes show when the main process assigns what one
// function returns (characters, from one character parameter) given a
// string literal, then a shorter one, to an item of a serial record it
// writes out.
bool observesLiteralLengths(const mn::Parts& parts, const mn::Function& main) {
  const std::regex call(R"(([A-Z0-9#@$-]+) = ([A-Z0-9#@$-]+)\('([^']*)'\);)");
  std::map<std::string, size_t> longest;  // by function, the longest literal given so far
  for (const std::string& line : main.before) {
    std::smatch m;
    const std::string l = trimmed(line);
    if (!std::regex_match(l, m, call)) continue;
    const std::string target = m[1].str(), name = m[2].str();
    const size_t length = static_cast<size_t>(m[3].length());
    const auto f = parts.functions.find(name);
    if (f == parts.functions.end() || !f->second.returns || f->second.returned.type != mn::Type::Cha ||
        f->second.parameters.size() != 1 || f->second.parameters[0].item.type != mn::Type::Cha ||
        writtenSerialRecordOf(parts, target).empty())
      continue;
    if (longest.count(name) && longest[name] > length) return true;
    longest[name] = std::max(longest[name], length);
  }
  return false;
}

// The short record shows when the main process reads a serial file with an
// error routine, the last item of its record characters, and writes that
// item out after the read of the short record; the file whose records it
// reads, "" when it reads none so.
std::string observedShortRecordFile(const mn::Parts& parts, const mn::Function& main) {
  for (const auto& [fn, f] : parts.functions) {
    if (f.option != "SCAN" || f.errorRoutine.empty() || !parts.records.count(f.object)) continue;
    const mn::Record& r = parts.records.at(f.object);
    if (r.org != "SERIAL" || r.items.empty()) continue;
    const mn::Item& last = r.items.back();
    if (last.type != mn::Type::Cha || last.offset + last.length != r.length) continue;
    bool afterShortRead = false;
    for (const std::string& line : main.before) {
      const std::string l = trimmed(line);
      if (l == "IF " + r.name + " IS FMT;") afterShortRead = true;
      const std::string move = "MOVE " + last.name + " TO ";
      if (afterShortRead && l.rfind(move, 0) == 0 &&
          !writtenSerialRecordOf(parts, l.substr(move.size(), l.size() - move.size() - 1)).empty())
        return r.fileName;
    }
  }
  return "";
}

// The run features draw nothing that cannot run here, and the runs' seeds
// meet the forms the faults put back need: an item parameter without a
// definition of its own; a serial file the application reads to its end and
// whose records' last item it writes out, which the third input set ends
// with a short record; literals of differing lengths, the longer first,
// passed to one function whose value is written out. The observers are in
// the main process of the application the runs run, on every seed.
// The runner binds each file by the DD name a program assigns it; a file no
// program assigns is reached through the run-time services by its own name.
TEST(ModelRunsInputs, EachFileIsBoundByItsOwnDdName) {
  const std::set<std::string> files = {"AXRF", "RF", "OPEN", "AF1"};
  const struct {
    const char* file;
    std::set<std::string> assigned;
    const char* dd;
  } cases[] = {
      {"AF1", {"AF1", "AXRF"}, "AF1"},
      {"AXRF", {"AF1", "AXRF"}, "AXRF"},
      // A file named by a reserved word: its name behind the prefix.
      {"OPEN", {"AF1", "QYWOPEN"}, "QYWOPEN"},
      // Reached through the services: the COBOL file whose name ends with
      // its name is another file.
      {"RF", {"AF1", "AXRF"}, ""},
      {"RF", {}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ra::ddNameOf(c.file, c.assigned, files), c.dd) << c.file << " among " << c.assigned.size() << " names";
}

TEST(ModelRunsFeatures, TheRunFeaturesRunHereAndReachTheFormsTheRunsMustMeet) {
  const std::set<uint64_t> ciSeeds(std::begin(ra::kCiRunSeeds), std::end(ra::kCiRunSeeds));
  bool sharedParameter = false, moreStatements = false;
  int shortThird = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const ra::Application a = ra::drawValid(seed, ra::runFeatures());
    // The SQL rows are those of SqlRuns alone, on every seed: a row of two
    // tables joined by its condition, and two update cursors of one row;
    // and the row of the SQL words' block.
    EXPECT_EQ(a.parts.find("PARMTYPE=SQLITEM"), std::string::npos);
    for (size_t at = a.parts.find("ORG=SQLROW"); at != std::string::npos; at = a.parts.find("ORG=SQLROW", at + 1)) {
      const std::string named = a.parts.substr(a.parts.rfind("NAME=", at), 11);
      EXPECT_TRUE(named.rfind("NAME=QS", 0) == 0 || named == "NAME=OBQROW") << named;
    }
    EXPECT_NE(a.parts.find(":JOINCON"), std::string::npos);
    EXPECT_NE(a.parts.find("OPTION=SETUPD"), std::string::npos);
    EXPECT_NE(a.parts.find("OPTION=UPDATE"), std::string::npos);
    EXPECT_TRUE(a.onlineApplications.empty());
    EXPECT_EQ(a.control.find("kind = 12"), std::string::npos);
    // The statement forms beyond the first set run, but none that only a
    // compile can take: no call of a program outside the parts, no file of
    // the monitor's queue kinds.
    moreStatements = moreStatements || a.parts.find("MOVEA ") != std::string::npos;
    EXPECT_EQ(a.parts.find("CALL XEXT"), std::string::npos);
    for (const char* kind : {"kind = 1\n", "kind = 14\n", "kind = 15\n", "kind = 16\n"})
      EXPECT_EQ(a.control.find(kind), std::string::npos) << kind;
    mn::Parts parts;
    std::string error;
    ASSERT_TRUE(mn::readParts(a.parts, a.control, parts, error)) << error;
    const mn::Function* main = runMain(parts, a);
    ASSERT_NE(main, nullptr);
    const bool literals = observesLiteralLengths(parts, *main);
    const std::string serial = observedShortRecordFile(parts, *main);
    EXPECT_TRUE(literals) << "no function given literals of two lengths writes out what it returns";
    ASSERT_FALSE(serial.empty()) << "no serial file read to its end writes out the last item of its records";
    const auto shapes = ra::inputShapes(parts, seed, 2);
    ASSERT_TRUE(shapes.count(serial)) << serial << " is given no input";
    const bool endsShort = shapes.at(serial) == mn::InputShape::ShortLast;
    shortThird += endsShort;
    if (!ciSeeds.count(seed)) continue;
    for (const auto& [name, f] : parts.functions)
      for (const mn::Parameter& p : f.parameters)
        if (p.kind == "ITEM" && p.keywords.count("USAGE") && p.keywords.at("USAGE") == "SHARED") sharedParameter = true;
    // Each of CI's seeds meets the two faults that only the observers show.
    EXPECT_TRUE(endsShort) << "CI's seed's third input set leaves the observed serial file " << serial << " whole";
  }
  EXPECT_TRUE(sharedParameter) << "no CI seed draws an item parameter without a definition of its own";
  EXPECT_TRUE(moreStatements) << "no seed draws the statement forms beyond the first set";
  EXPECT_GE(shortThird, 34) << "the third input set ends the observed serial file short on too few seeds";
}

// The WHILE counters each unit's loops count with, the records it empties,
// and the units each unit invokes (its error routine among them, when it
// has one) and the records it empties, each with the counters of the loops
// open around it.
struct LoopUse {
  std::set<std::string> counts, empties;
  std::vector<std::pair<std::string, std::set<std::string>>> calls, emptiesInLoops;
};

std::map<std::string, LoopUse> loopUses(const mn::Parts& parts) {
  std::map<std::string, LoopUse> uses;
  for (const auto& [name, f] : parts.functions) {
    LoopUse& u = uses[name];
    std::vector<std::string> open;  // per open block: its counter, "" for an IF
    for (const std::vector<std::string>* text : {&f.before, &f.after})
      for (const std::string& raw : *text) {
        const size_t first = raw.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::string line = raw.substr(first);
        if (line == "END;") {
          if (!open.empty()) open.pop_back();
          continue;
        }
        static const std::regex loop("^WHILE ([A-Z0-9-]+) <"), word("[A-Z0-9][A-Z0-9-]*");
        std::smatch m;
        if (std::regex_search(line, m, loop)) {
          u.counts.insert(m[1]);
          open.push_back(m[1]);
          continue;
        }
        if (line.rfind("WHILE ", 0) == 0 || line.rfind("IF ", 0) == 0) open.push_back("");
        std::set<std::string> held;
        for (const std::string& c : open)
          if (!c.empty()) held.insert(c);
        static const std::regex empty("^SET ([A-Z0-9-]+) EMPTY;");
        if (std::regex_search(line, m, empty)) {
          u.empties.insert(m[1]);
          u.emptiesInLoops.push_back({m[1], held});
        }
        for (auto w = std::sregex_iterator(line.begin(), line.end(), word); w != std::sregex_iterator(); ++w)
          if (w->str() != name && parts.functions.count(w->str())) u.calls.push_back({w->str(), held});
      }
    if (!f.errorRoutine.empty() && f.errorRoutine != "QYWRTN") u.calls.push_back({f.errorRoutine, {}});
  }
  return uses;
}

// The record that holds each item of the parts' records.
std::map<std::string, std::string> recordsOfItems(const mn::Parts& parts) {
  std::map<std::string, std::string> of;
  for (const auto& [name, r] : parts.records)
    for (const mn::Item& i : r.items) of[i.name] = name;
  return of;
}

// A unit invoked inside a WHILE, directly or through the units it invokes,
// never counts with that loop's counter, and nothing inside the loop, nor a
// unit invoked there, empties the record that holds the counter: either
// would reset the loop, which then never ends, and a run that never ends
// compares nothing. Seeds 24 and 42 once emptied the working storage inside
// a loop on one of its items.
TEST(ModelRunsFeatures, NoUnitInvokedInALoopCountsWithItsCounter) {
  std::vector<uint64_t> seeds = {40109, 42};
  for (uint64_t s = 1; s <= 40; ++s) seeds.push_back(s);
  for (const uint64_t s : seeds) {
    SCOPED_TRACE(s);
    const ra::Application a = ra::drawValid(s, ra::runFeatures());
    mn::Parts parts;
    std::string error;
    ASSERT_TRUE(mn::readParts(a.parts, a.control, parts, error)) << error;
    const std::map<std::string, LoopUse> uses = loopUses(parts);
    const std::map<std::string, std::string> recordOf = recordsOfItems(parts);
    auto holds = [&](const std::string& record, const std::set<std::string>& counters) {
      for (const std::string& c : counters)
        if (recordOf.count(c) && recordOf.at(c) == record) return c;
      return std::string();
    };
    for (const auto& [unit, use] : uses)
      for (const auto& [record, held] : use.emptiesInLoops)
        EXPECT_EQ(holds(record, held), "") << unit << " empties " << record << " inside its loop on a counter of it";
    for (const auto& [caller, use] : uses)
      for (const auto& [callee, held] : use.calls) {
        if (held.empty()) continue;
        std::vector<std::string> todo = {callee};
        std::set<std::string> seen;
        while (!todo.empty()) {
          const std::string u = todo.back();
          todo.pop_back();
          if (!seen.insert(u).second || !uses.count(u)) continue;
          for (const std::string& c : uses.at(u).counts)
            EXPECT_FALSE(held.count(c)) << caller << " invokes " << callee << " inside its loop on " << c << ", and "
                                        << u << " counts with " << c;
          for (const std::string& r : uses.at(u).empties)
            EXPECT_EQ(holds(r, held), "") << caller << " invokes " << callee << " inside a loop, and " << u
                                          << " empties " << r << ", which holds the loop's counter";
          for (const auto& [next, h] : uses.at(u).calls) todo.push_back(next);
        }
      }
  }
}

// Seeds run end to end in a folder of the build.
class ModelRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "modelruns-work-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = fs::absolute(pattern).string();
    o_.esfgen = ESFGEN_PROGRAM;
    o_.outDir = TESTKIT_RUN_OUTPUT_DIR;
    o_.toolsDir = TESTKIT_TOOLS_DIR;
    o_.workDir = work_;
    o_.features = ra::runFeatures();
    o_.programSeconds = 60;
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(work_);
  }
  bool canRun() const { return fs::exists(o_.outDir + "/libuqkrts.so"); }
  std::string work_;
  ra::ModelRunOptions o_;
};

// A model that answers is compared with: one that expects another return
// code finds a difference on every run it answers, naming seed, target and
// inputs, and the seed is kept with its inputs, both outputs and FAILED.txt;
// a model that fails on a run is a fault, and that run is not compared. One
// run of seed 3 holds both, the model asked once per input set and target:
// it answers the first set and fails on the second. A model that
// understands nothing leaves every run not compared, and the seed passes
// and leaves nothing; one input set of the run seed with the fewest
// statements shows that.
TEST_F(ModelRuns, AModelThatAnswersIsComparedWithAndOneThatDoesNotIsCountedApart) {
  if (!canRun()) GTEST_SKIP() << "the run-time stand-ins were not built (no libcob)";
  o_.inputSets = 2;
  o_.keepDir = work_ + "/kept";
  std::vector<std::string> asked;
  const ra::Model wrongThenFailing = [&](const mn::Parts&, const mn::RunInput& in) {
    asked.push_back(in.application + " on target " + std::to_string(in.target));
    if (asked.size() > 2) throw std::runtime_error("no such statement form");
    mn::RunResult r;
    r.returnCode = 77;
    r.ended = "a model that is wrong on purpose";
    return r;
  };
  const uint64_t seed = 3;
  const ra::ModelVerdict v = ra::runModelSeed(seed, o_, wrongThenFailing);
  ASSERT_EQ(asked.size(), 4u) << "the model runs once per input set and target";
  EXPECT_EQ(asked[0].substr(asked[0].size() - 11), "on target 4");
  EXPECT_EQ(asked[1].substr(asked[1].size() - 11), "on target 7");
  EXPECT_EQ(asked[0].substr(0, asked[0].size() - 11), asked[3].substr(0, asked[3].size() - 11))
      << "every run is of the main batch application";
  EXPECT_EQ(v.compared, 2);
  EXPECT_EQ(v.differences, 2);
  EXPECT_EQ(v.notCompared, 2);
  ASSERT_FALSE(v.passed());
  bool named = false, failed = false;
  for (const std::string& f : v.faults) {
    named = named || (f.rfind("seed 3, target 7, inputs 1", 0) == 0 && f.find(", the model's 77") != std::string::npos);
    failed = failed || f == "seed 3, inputs 2: the model failed: no such statement form";
  }
  EXPECT_TRUE(named) << v.faults.front();
  EXPECT_TRUE(failed) << "a model that fails is a fault";
  EXPECT_EQ(v.notComparedWhy, (std::map<std::string, int>{{"the model failed", 2}}));
  EXPECT_EQ(v.kept, o_.keepDir + "/run-3");
  EXPECT_TRUE(fs::exists(v.kept + "/FAILED.txt"));
  EXPECT_TRUE(fs::exists(v.kept + "/parts.esf"));
  EXPECT_TRUE(fs::exists(v.kept + "/t4-in1/run.txt"));
  EXPECT_TRUE(fs::exists(v.kept + "/t7-in1/model-trace.txt"));
  EXPECT_NE(testkit::readText(v.kept + "/FAILED.txt").find("2 runs compared, 2 with differences, 2 not compared"),
            std::string::npos);

  o_.keepDir.clear();
  o_.inputSets = 1;
  const ra::Model blind = [](const mn::Parts&, const mn::RunInput&) {
    mn::RunResult r;
    r.understood = false;
    r.notUnderstood = "SCANBACK";
    return r;
  };
  const uint64_t small = kSmallRunSeed;
  const ra::ModelVerdict b = ra::runModelSeed(small, o_, blind);
  EXPECT_TRUE(b.passed()) << (b.faults.empty() ? "" : b.faults.front());
  EXPECT_EQ(b.compared, 0);
  EXPECT_EQ(b.notCompared, 2);
  ASSERT_EQ(b.notUnderstood.size(), 2u);
  EXPECT_NE(b.notUnderstood[0].find(": SCANBACK"), std::string::npos);
  EXPECT_EQ(b.notComparedWhy, (std::map<std::string, int>{{"SCANBACK", 2}}));
  EXPECT_EQ(b.unlisted.size(), 2u) << "a form the model does not read is no reason of the list";
  EXPECT_FALSE(fs::exists(work_ + "/run-" + std::to_string(small))) << "a passing seed leaves nothing";
}

// A program that writes without end is stopped at the limit of a file and
// reported, and what it wrote is not kept.
TEST_F(ModelRuns, AFileWrittenToTheLimitIsAFault) {
  const std::string tools = work_ + "/tools";
  fs::create_directories(tools);
  ra::writeBytes(tools + "/cobrun.sh", "head -c 3000000 /dev/zero > RUNAWAY.dat\nexit 0\n");
  ra::writeBytes(tools + "/cobload.sh", "exit 0\n");
  ra::writeBytes(tools + "/sqlload.sh", "exit 0\n");
  o_.toolsDir = tools;
  o_.inputSets = 1;
  o_.fileLimitBytes = 1 << 20;
  o_.keepDir = work_ + "/kept";
  const ra::Model quiet = [](const mn::Parts&, const mn::RunInput&) { return mn::RunResult{}; };
  const ra::ModelVerdict v = ra::runModelSeed(3, o_, quiet);
  ASSERT_FALSE(v.passed());
  bool named = false;
  for (const std::string& f : v.faults)
    named = named || f.find("the program wrote RUNAWAY.dat up to the limit of 1048576 bytes") != std::string::npos;
  EXPECT_TRUE(named) << v.faults.front();
  EXPECT_EQ(fs::file_size(v.kept + "/t4-in1/RUNAWAY.dat"), 0u);
}

// CI's seeds of the runs, against the model of the build. Each meets the
// forms of two faults tools/putback.sh puts back: the observers' function
// given literals of two lengths, and their serial file ended short in the
// third input set; 1 and 4 also draw an item parameter without a definition
// of its own. Each seed compares runs, and leaves a run not compared only for
// a reason of the README's list. About 16 s a seed in the sanitizer build.
void runSeeds(const ra::ModelRunOptions& o, std::initializer_list<uint64_t> seeds) {
  for (const uint64_t seed : seeds) {
    const ra::ModelVerdict v = ra::runModelSeed(seed, o, mn::run);
    std::string text;
    for (const std::string& f : v.faults) text += "\n  " + f;
    EXPECT_TRUE(v.passed()) << "seed " << seed << " kept in " << v.kept << text;
    EXPECT_EQ(v.compared + v.notCompared, 2 * o.inputSets) << "seed " << seed;
    EXPECT_GT(v.compared, 0) << "seed " << seed << " compares no run";
    for (const std::string& u : v.unlisted) ADD_FAILURE() << "not compared for a reason off the list: " << u;
  }
}

// CI's run seeds (ra::kCiRunSeeds, modelruns.h), one test each, so that
// they run side by side.
void runCiSeed(const ra::ModelRunOptions& o, size_t index) {
  ASSERT_LT(index, std::size(ra::kCiRunSeeds));
  runSeeds(o, {ra::kCiRunSeeds[index]});
}

TEST_F(ModelRuns, CiSeeds1Of4) {
  if (!canRun()) GTEST_SKIP() << "the run-time stand-ins were not built (no libcob)";
  runCiSeed(o_, 0);
}

TEST_F(ModelRuns, CiSeeds2Of4) {
  if (!canRun()) GTEST_SKIP() << "the run-time stand-ins were not built (no libcob)";
  runCiSeed(o_, 1);
}

TEST_F(ModelRuns, CiSeeds3Of4) {
  if (!canRun()) GTEST_SKIP() << "the run-time stand-ins were not built (no libcob)";
  runCiSeed(o_, 2);
}

TEST_F(ModelRuns, CiSeeds4Of4) {
  if (!canRun()) GTEST_SKIP() << "the run-time stand-ins were not built (no libcob)";
  runCiSeed(o_, 3);
}

// The reasons a run may be left not compared are the README's: the list in
// the code and the one docs/run-modes.md gives hold the same texts, and the
// model's words of each are read as that reason, any others as none.
TEST(ModelRunsVerdict, TheReasonsARunIsLeftNotComparedForAreTheReadmesList) {
  const std::string doc = testkit::readText(std::string(TESTKIT_TOOLS_DIR) + "/../docs/run-modes.md");
  const std::string opening = "holds the same): ";
  const size_t from = doc.find(opening);
  ASSERT_NE(from, std::string::npos) << "docs/run-modes.md lists no reasons";
  std::string listed = doc.substr(from + opening.size(), doc.find(". ", from) - from - opening.size());
  std::replace(listed.begin(), listed.end(), '\n', ' ');
  std::set<std::string> documented, coded;
  for (size_t at = 0; at <= listed.size();) {
    const size_t end = std::min(listed.find("; ", at), listed.size());
    documented.insert(listed.substr(at, end - at));
    at = end + 2;
  }
  for (const ra::NotComparedReason& r : ra::notComparedReasons()) {
    coded.insert(r.text);
    EXPECT_EQ(ra::listedReason(std::string("seed 1: ") + r.modelSays + " (and the rest)"), r.text);
  }
  EXPECT_EQ(documented, coded);
  for (const char* off : {"a statement the model does not read: SET X SCAN;", "a loop that does not end",
                          "the model failed", "no main batch application", ""})
    EXPECT_EQ(ra::listedReason(off), "") << off;
}

}  // namespace
