// The program assembly driver's rendered lines per target and program type,
// read from the string sink and cut with the section extractor.
#include <gtest/gtest.h>

#include <regex>

#include "parts.h"
#include "programrun.h"
#include "taskset.h"

using namespace testkit;

namespace {
// Programs are generated for many pairs of target and program type, and the tests look for exact
// lines at exact columns in the result. Tests on this fixture set control_ and traceBack_, call
// run, and then read messages_, text_ and lines_; fresh() has to come before those settings when
// one test makes several runs. Tests on DriverOnModel build the application object directly and
// pass it to generate, with trace bits in the shared taskSet. In both, the expected text is COBOL
// source, so a shift of one column counts as a difference.
class DriverRows : public ProgramRunFixture {
 protected:
  // Starts a fresh run directory, so a table of runs shares one test.
  void fresh() {
    // The framework calls SetUp and TearDown once for a whole test, so a loop over cases has to
    // repeat them itself, old directory first. The framework's final TearDown then ends the last
    // round.
    TearDown();
    SetUp();
  }
  // Messages and program text together, for the failure output: a missing line is often explained
  // by a message of the run.
  std::string context() const { return messages_ + "\n" + text_; }
};
}  // namespace

TEST_F(DriverRows, CopyForms) {
  struct Case {
    const char* step;
    Target target;
    ApplType type;
    int traceBits;  // traceBit1 = 1, traceBit4 = 4
    std::string line;
  } cases[] = {
      {"W2", kTarget4, kMainBatch, 0, "COPY UQKRHRTS."},
      {"W4", kTarget5, kMainBatch, 0, "COPY UQKEHERR REPLACING ==COMP== BY ==COMP-5==."},
      {"W4", kTarget11, kMainBatch, 0, "COPY WPXEHERR."},
      {"W4", kTarget4, kMainBatch, 0, "COPY UQKEHERR."},
      {"W14", kTarget2, kMain, 0, "COPY UQK1HMRB."},
      {"W16", kTarget5, kMainBatch, 0, "COPY UQKRHRRB REPLACING ==COMP== BY ==COMP-5==."},
      {"W16", kTarget11, kMainBatch, 0, "COPY WPXRHRRB."},
      // Without SQL the SQL-trace bits are cleared before anything is written.
      {"W16", kTarget4, kMainBatch, 1, "COPY UQKRHRRB."},
      {"W16", kTarget5, kMainBatch, 1, "COPY UQKRHRRB REPLACING ==COMP== BY ==COMP-5==."},
      {"W18", kTarget4, kMainBatch, 4, "COPY UQKZHTRB."},
      {"W18", kTarget11, kMainBatch, 4, "COPY UQKZHTRB."},
      {"W18", kTarget5, kMainBatch, 4, "COPY UQKZHTRB REPLACING ==COMP== BY ==COMP-5==."},
      {"W29", kTarget5, kMainBatch, 0, "COPY UQKMHMSG REPLACING ==COMP== BY ==COMP-5==."},
      {"L4", kTarget11, kMainBatch, 0, "COPY WPXRHIOE."},
      {"L2", kTarget11, kMainBatch, 0, "  COPY WPXRHRTS."},  // indent 10: column 11
  };
  for (const auto& c : cases) {
    fresh();
    // The trace bits must be in the control data before run, which generates from it. The value 4
    // is turned into 1, since traceBit4 is a switch of its own and not a mask.
    control_.traceBit1 = c.traceBits & 1;
    control_.traceBit4 = (c.traceBits & 4) != 0;
    run(c.target, applOfType(c.type));
    // Two leading blanks in the table mark the deeper layout: placed at column 9 they bring COPY
    // to column 11. The other lines start at column 12.
    std::string expected = c.line.starts_with("  ") ? atColumn(9, c.line) : atColumn(12, c.line);
    EXPECT_TRUE(has(expected)) << c.step << " on " << c.target.number << ": " << expected << "\n" << context();
    if (c.traceBits & 1) {
      // No SQL-trace suffix, copy or trace step anywhere.
      EXPECT_EQ(text_.find("SYNCHRONIZED GLOBAL"), std::string::npos) << context();
    }
    // The counterpart of the W18 cases: UQKZHTRB may appear only when bit 4 was asked for.
    if (!(c.traceBits & 4)) {
      EXPECT_EQ(text_.find("UQKZHTRB"), std::string::npos) << c.step << context();
    }
  }
}

TEST_F(DriverRows, Target5ProgramsAreInitialWithBinaryComp5AndAbendSections) {
  traceBack_ = 1;  // brings the traceback tables and counters
  for (ApplType type : {kMainBatch, kCalledBatch, kWebTrans}) {
    fresh();
    // Set after fresh(), which has just run SetUp again, and before the run that depends on it.
    traceBack_ = 1;
    // (The run ends with code 12 for want of the target's preparation
    // templates, after the program is written.)
    run(kTarget5, applOfType(type));
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/APP1.TVX"));
    EXPECT_NE(messages_.find("Program APP1 was generated."), std::string::npos) << messages_;
    EXPECT_TRUE(has(atColumn(8, "PROGRAM-ID.    APP1 IS INITIAL PROGRAM."))) << context();
    // Every binary item of the driver's blocks uses COMP-5, except the fixed
    // TOVA work item and the target's own work fields, written with COMP.
    std::regex comp(R"(\bCOMP(-[0-9])?\b)");
    // Counts the COMP-5 items seen, so that the loop cannot pass merely because the program holds
    // no binary item.
    size_t checked = 0;
    auto work = dataGroupLines(lines_, "QYWQL5-WORK-FIELDS");
    EXPECT_EQ(work.size(), 8u) << context();
    for (const auto& l : lines_) {
      // To the expression a hyphen is a word boundary, so the COMP at the end of the name
      // QYWTOVA-TMP-2BYTE-COMP would match like a usage clause. Lines equal to one of the eight
      // work-field lines are passed over as well.
      if (l.find("QYWTOVA-TMP-2BYTE-COMP") != std::string::npos || hasLine(work, l)) continue;
      for (std::sregex_iterator it(l.begin(), l.end(), comp), e; it != e; ++it) {
        // A COPY with REPLACING carries ==COMP== and ==COMP-5== as replacement text, not as the
        // usage of an item. Such a line neither adds to the count nor fails the check.
        if (it->str() == "COMP-5" && l.find("==COMP-5==") == std::string::npos) ++checked;
        if (it->str() != "COMP-5" && l.find("==COMP==") == std::string::npos)
          ADD_FAILURE() << "type " << int(type) << ": " << l;
      }
    }
    for (const char* group : {"QYWQL5-WORK-FIELDS", "QYWCTL-FUNCTION-RETURN-CODE", "QYWTRACEBACK-TABLE"})
      EXPECT_FALSE(dataGroupLines(lines_, group).empty()) << group << "\n" << context();
    EXPECT_GT(checked, 5u);
    // find gives lines_.size() when the line is absent, so the one comparison below covers both a
    // missing item and an item with no line after it.
    size_t minimum = find(atColumn(8, "01  QYWTBK-MIN-ENTRIES          PIC S9(9) COMP-5"));
    ASSERT_LT(minimum + 1, lines_.size()) << context();
    // No process and no statement group: the minimum is 28 entries.
    EXPECT_EQ(lines_[minimum + 1], atColumn(40, "VALUE +28.")) << context();

    auto appl = sectionLines(lines_, "QYWHANDLE-APPL-ABEND");
    ASSERT_FALSE(appl.empty()) << context();
    EXPECT_TRUE(hasLine(appl, atColumn(14, "ABCODE(QYWQL5-ABEND-CODE)")));
    EXPECT_EQ(appl.back(), atColumn(12, "EXIT."));
    auto cleanup = sectionLines(lines_, "QYWHANDLE-CLEANUP-ABEND");
    // The whole section is compared, from its header to the EXIT of its last paragraph, so an
    // added, lost or reordered statement shows up too.
    EXPECT_EQ(cleanup, (std::vector<std::string>{
                           atColumn(8, "QYWHANDLE-CLEANUP-ABEND SECTION."), atColumn(12, "EXEC TOVA HANDLE ABEND"),
                           atColumn(14, "CANCEL"), atColumn(12, "END-EXEC"), atColumn(12, "EXEC TOVA ABEND"),
                           atColumn(14, "ABCODE(\"UQKZ\")"), atColumn(12, "END-EXEC."),
                           atColumn(8, "QYWHANDLE-CLEANUP-ABEND-X."), atColumn(12, "EXIT.")}))
        << context();
  }
  // No other target has them.
  fresh();
  // The same search on target 4 must come back empty, which shows that the section depends on the
  // target.
  run(kTarget4, applOfType(kMainBatch));
  EXPECT_TRUE(sectionLines(lines_, "QYWHANDLE-APPL-ABEND").empty());
}

TEST_F(DriverRows, Target11CompilerOptionsAndSpecialNames) {
  const std::string linkageFirst = atColumn(12, "LINKAGE TYPE IS PROCEDURE FOR \"WPXRSVCS\"");
  const std::string linkageLast = atColumn(12, "LINKAGE TYPE IS PROCEDURE FOR \"WPXRCLAG\".");
  struct Case {
    bool opm;
    bool comma;
    // The period moves with what follows: DECIMAL-POINT IS COMMA ends the paragraph in the OPM
    // case, but stays open, with a trailing blank, where LINKAGE clauses come after it.
    std::vector<std::string> specialNames;  // the paragraph from SPECIAL-NAMES on
    std::string process;
  } cases[] = {
      {true, true, {atColumn(8, "SPECIAL-NAMES."), atColumn(12, "DECIMAL-POINT IS COMMA.")}, "PROCESS COPY WPXOPMOP."},
      {true, false, {atColumn(8, "SPECIAL-NAMES.")}, "PROCESS COPY WPXOPMOP."},
      {false, true, {atColumn(8, "SPECIAL-NAMES."), atColumn(12, "DECIMAL-POINT IS COMMA "), linkageFirst},
       "PROCESS COPY WPXCBLOP."},
  };
  for (const auto& c : cases) {
    fresh();
    if (c.comma) control_.decimalPoint = ',';
    std::vector<std::pair<std::string, std::string>> extra;
    // The pair COBOL700 and OPM selects the OPM form; with no such pair the run writes the
    // WPXCBLOP form with the LINKAGE clauses.
    if (c.opm) extra.emplace_back("COBOL700", "OPM");
    ASSERT_EQ(run(kTarget11, applOfType(kMainBatch), extra), 0) << context();
    ASSERT_FALSE(lines_.empty()) << context();
    EXPECT_EQ(lines_[0], atColumn(8, c.process)) << context();
    EXPECT_EQ(lines_[1], atColumn(16, c.opm ? "NOTRUNC NOTRUNCMOVE" : "NOSTDTRUNC"));
    size_t special = find(atColumn(8, "SPECIAL-NAMES."));
    // Checked before the iterators below are formed: if SPECIAL-NAMES were missing, special would
    // equal lines_.size() and the range would run past the end.
    ASSERT_LT(special + c.specialNames.size(), lines_.size()) << context();
    std::vector<std::string> paragraph(lines_.begin() + static_cast<long>(special),
                                       lines_.begin() + static_cast<long>(special + c.specialNames.size()));
    EXPECT_EQ(paragraph, c.specialNames) << context();
    size_t last = find(linkageLast);
    if (c.opm) {
      EXPECT_EQ(last, lines_.size());
      EXPECT_EQ(text_.find("LINKAGE TYPE"), std::string::npos);
    } else {
      ASSERT_LT(last + 1, lines_.size()) << context();
      // Counting from SPECIAL-NAMES, the next line is DECIMAL-POINT and the one after it the first
      // LINKAGE clause, so the twelfth clause stands 13 lines down. This holds because the case
      // without OPM also sets the comma.
      EXPECT_EQ(last, special + 2 + 11);  // the twelve runtime clauses, the period on the last
      // The prologue's comment lines may follow; the next code line opens the next section.
      size_t next = last + 1;
      while (next < lines_.size() && lines_[next].size() > 6 && lines_[next][6] == '*') ++next;
      ASSERT_LT(next, lines_.size());
      EXPECT_EQ(lines_[next], atColumn(8, "INPUT-OUTPUT SECTION."));
    }
  }
}

TEST_F(DriverRows, SpaFieldsOnTarget2) {
  struct Case {
    ApplType type;
    int spaSize;
    bool written;
  } cases[] = {{kMain, 20, true}, {kWebTrans, 20, false}, {kMain, 0, false}, {kMainBatch, 20, false}};
  // The fields need both a program of type kMain and a size above 0; either one missing leaves out
  // both groups.
  for (const auto& c : cases) {
    fresh();
    control_.spaSize = c.spaSize;
    run(kTarget2, applOfType(c.type));
    auto area = dataGroupLines(lines_, "QYWCTL-SPA-IO-AREA");
    EXPECT_EQ(area.empty(), !c.written) << int(c.type) << " " << c.spaSize << "\n" << context();
    EXPECT_EQ(dataGroupLines(lines_, "QYWCTL-SPA-FIELDS").empty(), !c.written);
    // An area that is empty against expectation has already been reported above, so the details
    // are skipped for it.
    if (!c.written || area.empty()) continue;
    // 20 bytes less the 14 of the header: up to 6 data bytes.
    size_t occurs = findLine(area, atColumn(40, "OCCURS 1 TO 6"));
    ASSERT_LT(occurs + 1, area.size()) << context();
    EXPECT_EQ(area[occurs + 1], atColumn(40, "DEPENDING ON QYWCTL-SPA-IO-LEN."));
  }
}

TEST_F(DriverRows, MainLinePerTypeAndTarget) {
  struct Case {
    Target target;
    ApplType type;
    bool master;          // a QYWMASTER section
    bool messageLoop;     // QYWMASTER serves messages until none is left
    const char* section;  // the section that tells which one
  } cases[] = {
      {kTarget2, kCalled, false, false, "QYWCONTROL"},
      {kTarget2, kMainBatch, true, false, "QYWMASTER"},
      {kTarget2, kMain, true, true, "QYWDISPATCH-OUTPUT"},
      {kTarget2, kWebTrans, true, true, "QYWINSERT-MESSAGE"},
      {kTarget5, kWebTrans, false, false, "QYWTRANSFER-OF-CONTROL"},
      {kTarget5, kMainBatch, false, false, "QYWTRANSFER-OF-CONTROL"},
      {kTarget4, kMainBatch, true, false, "QYWMASTER"},
      {kTarget7, kCalledBatch, false, false, "QYWCONTROL"},
  };
  for (const auto& c : cases) {
    fresh();
    run(c.target, applOfType(c.type));
    // The message is checked and not the return code, because a target 5 run ends with code 12
    // even though its program was written.
    ASSERT_NE(messages_.find("Program APP1 was generated."), std::string::npos) << context();
    // Presence is compared with the flag, so a section that appears where it should not fails just
    // like one that is missing.
    EXPECT_EQ(has(atColumn(8, "QYWMASTER SECTION.")), c.master) << c.target.number << " " << int(c.type);
    EXPECT_EQ(has(atColumn(16, "UNTIL QYWRTS-IN-NO-MORE-MSG")), c.messageLoop) << c.target.number << " " << int(c.type);
    EXPECT_TRUE(has(atColumn(8, std::string(c.section) + " SECTION."))) << c.target.number << " " << int(c.type);
  }
}

TEST_F(DriverRows, EndMessageNamesTheApplication) {
  ASSERT_EQ(run(kTarget4, applOfType(kMainBatch)), 0);
  EXPECT_NE(messages_.find(".005.i Program APP1 was generated."), std::string::npos) << messages_;
}

// Adds nothing to its base but a suite name; appl, generate and the checks on the returned lines
// come from ModelDriverFixture.
class DriverOnModel : public ModelDriverFixture {};

TEST_F(DriverOnModel, MapIoAreaIsNeverZeroLength) {
  struct Case {
    const char* what;
    bool group, printMap, displayMap;
    std::string picture;
  } cases[] = {
      {"only print maps", true, true, false, "PIC X(1)."},
      {"no map group", false, false, false, "PIC X(1)."},
      {"a display map without fields", true, true, true, "PIC X(112)."},
  };
  // Numbers the groups GRP0, GRP1 and GRP2, so a map made for one case does not belong to the
  // group of the next.
  int n = 0;
  for (const auto& c : cases) {
    Tvl_Appl* a = appl(kMainBatch, 4);
    a->hasTerminalMapIO = 1;
    std::string group = "GRP" + std::to_string(n++);
    if (c.group) a->mapGroup = new Tvl_MapGroup(AString(group));
    // A map is tied to its group by the group name given to the constructor; the test keeps no
    // pointer to it.
    if (c.printMap) (new Tvl_Map(AString("PM" + group), AString(group)))->isPrintMap = 1;
    if (c.displayMap) new Tvl_Map(AString("DM" + group), AString(group));
    auto lines = generate(a);
    // From column 8 the level number and name take 18 characters, and 14 blanks bring PIC to
    // column 40. Where no display map gives a size, the area is still one byte long.
    EXPECT_TRUE(hasLine(lines, atColumn(8, "01  QYWMAP-IO-AREA") + std::string(14, ' ') + c.picture))
        << c.what << "\n" << testing::PrintToString(dataGroupLines(lines, "QYWMAP-IO-AREA"));
  }
}

TEST_F(DriverOnModel, CopyFormsOfStepsThatStatementsAskFor) {
  struct Case {
    const char* step;
    int target;
    // A pointer to member lets each row name the application flag that it switches on.
    ABoolean Tvl_Appl::*flag;
    uint32_t trace;
    std::string line;
  } cases[] = {
      {"W32", 5, &Tvl_Appl::callsQYWDAY, 0, "COPY UQKRDTWK."},
      {"W32", 11, &Tvl_Appl::callsQYWTIM, 0, "COPY WPXRDTWK."},
      {"W32", 4, &Tvl_Appl::callsQYWDTELC, 0, "COPY UQKRDTWK."},
      {"W14", 11, &Tvl_Appl::hasScanAddMsgQ, 0, "COPY UQK1HMRB."},
      {"W14", 5, &Tvl_Appl::hasScanAddMsgQ, 0, "COPY UQK1HMRB REPLACING ==COMP== BY ==COMP-5==."},
      {"W16", 4, &Tvl_Appl::hasSQLProcess, 1,
       "COPY UQKRHRRB REPLACING ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==."},
      {"W11", 4, &Tvl_Appl::hasSQLProcess, 2,
       "COPY UQK2HERR REPLACING ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==."},
      {"W11", 5, &Tvl_Appl::callsQYWCONCT, 1,
       "COPY UQK2HERR REPLACING ==COMP== BY ==COMP-5== ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==."},
      {"W11", 11, &Tvl_Appl::hasSQLProcess, 0, "COPY WPX2HERR."},
  };
  for (const auto& c : cases) {
    Tvl_Appl* a = appl(kMainBatch, c.target);
    a->*c.flag = 1;
    // Assigned for every case, zero included, because taskSet is shared and would otherwise carry
    // the bits of the case before.
    taskSet.qywTrace = c.trace;
    auto lines = generate(a);
    // The copy line starts at column 12; a long one is split by the formatter.
    std::string head = c.line.substr(0, c.line.find(' ', 5));
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind(atColumn(12, head), 0) != 0) ++at;
    ASSERT_LT(at, lines.size()) << c.step << " on " << c.target << "\n" << testing::PrintToString(lines);
    // sentenceFrom puts the split statement back together, so the expected text can be written on
    // one line.
    EXPECT_EQ(sentenceFrom(lines, at), c.line) << c.step << " on " << c.target;
  }
}

TEST_F(DriverOnModel, SqlTraceBitsNeedSql) {
  struct Case {
    bool sql;
    uint32_t asked, kept;
  } cases[] = {{false, 7, 4}, {false, 3, 0}, {true, 7, 7}, {true, 1, 1}};
  for (const auto& c : cases) {
    Tvl_Appl* a = appl(kMainBatch, 4);
    a->hasSQLProcess = c.sql;
    taskSet.qywTrace = c.asked;
    auto lines = generate(a);
    // The generator clears the bits in taskSet itself. Bits 1 and 2 need SQL and bit 4 does not: 7
    // without SQL leaves 4, and 3 leaves 0.
    EXPECT_EQ(taskSet.qywTrace, c.kept) << c.sql << " " << c.asked;
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    EXPECT_EQ(text.find("SYNCHRONIZED GLOBAL") != std::string::npos, (c.kept & 3) != 0) << text;
    EXPECT_EQ(text.find("UQKZHTRB") != std::string::npos, (c.kept & 4) != 0) << text;
  }
}

TEST_F(DriverOnModel, SqlSectionsWithoutAMainProcess) {
  for (int target : {7, 17, 2, 4}) {
    Tvl_Appl* a = appl(kMainBatch, target);
    a->hasSQLProcess = 1;
    auto lines = generate(a);
    auto section = sectionLines(lines, "QYWSQL-CONNECT");
    // Without a main process there is nothing to bypass to.
    EXPECT_TRUE(sectionLines(lines, "QYWSQL-PROCESS-BYPASS").empty()) << target;
    // Only targets 7 and 17 get a connect section here, although all four applications have the
    // SQL flag set.
    if (target != 7 && target != 17) {
      EXPECT_TRUE(section.empty()) << target;
      continue;
    }
    // The empty string stands for a blank line after the section header. Column 34 puts the second
    // CALL argument directly under the first.
    EXPECT_EQ(section, (std::vector<std::string>{
                           atColumn(8, "QYWSQL-CONNECT SECTION."), "",
                           atColumn(12, "MOVE QYWRTS-CONNECT TO QYWRTS-SVCS-NUM"),
                           atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                           atColumn(34, "QYWRTS-REQUEST-BLOCK"), atColumn(12, "IF QYWRTS-TERMINATE"),
                           atColumn(15, "GO TO QYWTERMINATE"), atColumn(12, "END-IF."),
                           atColumn(8, "QYWSQL-CONNECT-X."), atColumn(12, "EXIT.")}))
        << target;
  }
}

// A status byte inside the scratch-pad header ends the run of a message-driven
// main program before its first line; other types and positions go on.
TEST_F(DriverRows, StatusByteInsideTheScratchPadHeader) {
  struct Case {
    ApplType type;
    int position;
    bool ends;
  } cases[] = {{kMain, 1, true}, {kMain, 14, true}, {kMain, 0, false}, {kMain, 15, false}, {kWebTrans, 5, false}};
  // The header has 14 bytes, so 1 and 14 are the outermost positions inside it, and 0 and 15 lie
  // just outside. The web transaction shows that position 5 is accepted for another type.
  for (const auto& c : cases) {
    fresh();
    control_.spaSize = 100;
    control_.spaPosition = c.position;
    const int rc = run(kTarget2, applOfType(c.type));
    const bool reported = messages_.find("Scratch-pad status byte position inside the header") != std::string::npos;
    EXPECT_EQ(reported, c.ends) << c.position << "\n" << messages_;
    EXPECT_EQ(rc != 0, c.ends) << c.position;
    if (c.ends) {
      EXPECT_TRUE(lines_.empty()) << c.position;
    }
  }
}
