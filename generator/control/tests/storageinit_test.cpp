// The storage, refresh, external, map and working-storage initialisation
// sections.
#include <gtest/gtest.h>

#include <string>

#include "items.h"
#include "modelstate.h"
#include "records.h"
#include "sections.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
// These codes go into the type argument of written(), those on the next line into a record's
// recordType. The value 3 occurs in both, as kCalledBatch and kWorkStor, and both are uint8_t, so
// the compiler does not notice a swap.
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;
constexpr uint8_t kUserInterface = 7, kWorkStor = 3, kSqlRow = 6;

// Each test fills the model through file(), record() and item(), sets control_, appl_ or taskSet,
// runs the writer with written() and then cuts one section out of the lines. The pointers that the
// helpers return serve to alter an object between two runs.
class StorageInit : public UnitWriter {
 protected:
  // Runs the writer member yrbapint for one target system and program type. Each call writes again
  // from the present state of the model, so a test can change a field and compare the next result.
  Lines written(int system, uint8_t type) { return sunkFor(&Task_GenAppl::yrbapint, system, type); }
  Tvl_File* file(const char* name, uint8_t kind, bool used, const char* systemName = "SYSNAME") {
    auto* f = new Tvl_File(AString(name));
    f->setGenName(name);
    f->fileKind = kind;
    // With this flag set, a file of kind 3 gets nine lines in FileDestinationsByKind; with it
    // clear, it gets none.
    f->usage[2] = used;
    f->systemName = systemName;
    return f;
  }
  Tvl_Record* record(const char* name, uint8_t type) {
    auto* r = new Tvl_Record(AString(name));
    r->setGenName(name);
    r->recordType = type;
    return r;
  }
  // An item of `r` with `occurs` elements and the initial values, each ended
  // as the model keeps them.
  void item(Tvl_Record* r, const char* name, uint32_t occurs, const std::vector<std::string>& values) {
    // A record without items keeps a null sequence, so the first item has to create it.
    if (!r->items) r->items = new sequence;
    auto* i = new Tvl_RecordItem(AString(name));
    i->totalOccursCount = occurs;
    // The count is stored apart from the text because values may be empty: {"", "H"} counts 2.
    i->initialValuesCount = static_cast<uint32_t>(values.size());
    std::string joined;
    // The terminator is built with a length because the literal "\0" would append as an empty
    // string. {"C", "D"} becomes four bytes: C, NUL, D, NUL.
    for (const auto& v : values) joined += v + std::string(1, '\0');
    // Built from the std::string itself: a plain C string would end at the first NUL and lose the
    // later values.
    i->values = AString(joined);
    // Appending keeps the order of the calls, which is the order in which the tests expect the
    // MOVE lines.
    modelState().runNodes.append(*r->items, i);
  }
};

TEST_F(StorageInit, ThreeSectionsWithoutAnything) {
  const Lines l = written(4, kMainBatch);
  for (const char* s : {"QYWINITIALIZE-STORAGE", "QYWREFRESH-STORAGE", "QYWEXTERNAL-INITIALIZATION"}) {
    const Lines section = sectionLines(l, s);
    // Must come before the next line: size() is unsigned, so size() - 2 on an empty section would
    // wrap to a huge index.
    ASSERT_GE(section.size(), 3u) << s;
    // A section ends with its exit paragraph and one more line, hence the second line from the
    // end.
    EXPECT_EQ(section[section.size() - 2], atColumn(8, std::string(s) + "-X.")) << s;
  }
  EXPECT_EQ(l.back(), "");
  // These two sections depend on terminal map I/O and on a working-storage record, neither of
  // which is set here.
  EXPECT_TRUE(sectionLines(l, "QYWINITIALIZE-MAPS").empty());
  EXPECT_TRUE(sectionLines(l, "QYWMOVE-TO-PWSR").empty());
  const Lines init = sectionLines(l, "QYWINITIALIZE-STORAGE");
  EXPECT_TRUE(hasLine(init, atColumn(12, "MOVE SPACES TO QYWDLPSB")));
  EXPECT_TRUE(hasLine(init, atColumn(12, "MOVE SPACES TO QYWDESTP")));
  EXPECT_FALSE(hasLine(init, atColumn(12, "IF QYWSEGTR = LOW-VALUES")));
}

TEST_F(StorageInit, PrintDestination) {
  struct Case {
    // The same print file gives different lines by target, program type and printDest. A system
    // name of QYWPRINT turns into QWPXPRNT on target 11 but stays as it is on target 4. With
    // printDest 2, the batch main program on target 3 takes the terminal's value, while the called
    // program on target 8 prefers the value handed over unless that is LOW-VALUES.
    int target;
    uint8_t type;
    uint8_t printDest;
    const char* systemName;
    std::vector<std::pair<size_t, std::string>> lines;
  } cases[] = {
      {11, kMainBatch, 0, "QYWPRINT", {{12, "MOVE \"QWPXPRNT\" TO QYWDESTP"}}},
      {4, kMainBatch, 0, "QYWPRINT", {{12, "MOVE \"QYWPRINT\" TO QYWDESTP"}}},
      {3, kMainBatch, 0, "PRT1", {{12, "MOVE \"PRT1\" TO QYWDESTP"}}},
      {3, kMainBatch, 2, "PRT1", {{14, "MOVE ZUVTRMID TO QYWDESTP"}, {14, "MOVE QYWDESTP TO QYWRTS-INIT-QYWDESTP"}}},
      {5, kMain, 2, "PRT1", {{14, "MOVE \"PRT1\" TO QYWDESTP"}}},
      {8, kCalled, 2, "PRT1",
       {{12, "IF QYWRTS-INIT-QYWDESTP NOT = LOW-VALUES"}, {14, "MOVE QYWRTS-INIT-QYWDESTP TO QYWDESTP"},
        {12, "ELSE"}, {14, "MOVE \"PRT1\" TO QYWDESTP"}, {12, "END-IF"}}},
  };
  // One file object serves every case. It becomes the print file through appl_->printFile, and
  // only its system name changes in the loop.
  Tvl_File* print = file("QYWPRINT", 1, true);
  appl_->printFile = print;
  for (const Case& c : cases) {
    print->systemName = c.systemName;
    control_.printDest = c.printDest;
    const Lines init = sectionLines(written(c.target, c.type), "QYWINITIALIZE-STORAGE");
    for (const auto& [column, text] : c.lines) EXPECT_TRUE(hasLine(init, atColumn(column, text))) << c.target << text;
    // The print file itself gets no destination or status lines.
    EXPECT_FALSE(hasLine(init, atColumn(12, "MOVE 0 TO QYWSTA-QYWPRINT-RC"))) << c.target;
  }
}

TEST_F(StorageInit, FileDestinationsByKind) {
  struct Case {
    uint8_t kind;
    bool used;
    // The number of lines the file adds between the two fixed lines that the loop looks up.
    size_t lines;
    const char* first;
  } cases[] = {{8, true, 3, "MOVE QYWFILE-F-GENDEST"}, {11, true, 1, "MOVE 0 TO QYWSTA-F-RC"},
               {3, true, 9, "MOVE 0 TO QYWSTA-F-RC"},  {17, true, 9, "MOVE 0 TO QYWSTA-F-RC"},
               {3, false, 0, ""},                      {2, true, 0, ""}};
  Tvl_File* f = file("F", 0, false);
  for (const Case& c : cases) {
    f->fileKind = c.kind;
    f->usage[2] = c.used;
    const Lines init = sectionLines(written(4, kMainBatch), "QYWINITIALIZE-STORAGE");
    // These two lines enclose the file's part. With the first at index 10 and the second at 14, 14
    // - 10 - 1 = 3 lines belong to the file, as kind 8 expects.
    const size_t segm = findLine(init, atColumn(12, "SET QYWSEGM-DEFINED TO TRUE"));
    const size_t dest = findLine(init, atColumn(12, "MOVE SPACES TO QYWDESTP"));
    // A line that is not found shows up as an index outside the section, so this has to hold
    // before the difference means anything.
    ASSERT_LT(dest, init.size());
    EXPECT_EQ(dest - segm - 1, c.lines) << int(c.kind);
    // With no lines for the file, the line after the marker is already the closing one, so there
    // is no first text to compare.
    if (c.lines) {
      EXPECT_EQ(init[segm + 1], atColumn(12, c.first)) << int(c.kind);
    }
  }
  // The scan switch of an indexed file used in SET ... SCAN, the print file included.
  Tvl_File* print = file("QYWPRINT", 3, false);
  // After the loop f has kind 2 with usage[2] set, while print has kind 3 with it clear. Both get
  // a scan switch, so neither value decides it.
  for (Tvl_File* scanned : {f, print}) {
    scanned->organisation = 0;
    scanned->usage[5] = 1;
  }
  const Lines init = sectionLines(written(4, kMainBatch), "QYWINITIALIZE-STORAGE");
  EXPECT_TRUE(hasLine(init, atColumn(12, "SET QYWFILE-F-SCAN-SW-OFF TO TRUE")));
  EXPECT_TRUE(hasLine(init, atColumn(12, "SET QYWFILE-QYWPRINT-SCAN-SW-OFF TO TRUE")));
}

TEST_F(StorageInit, InitialValuesOfAUserInterfaceRecord) {
  Tvl_Record* ui = record("UIR", kUserInterface);
  // The items cover the relations between values and elements: one value for one element takes no
  // subscript; one value for three is moved in a loop; two for three fill elements 1 and 2; of
  // three for two the last is dropped; an empty value is skipped but keeps its place, so H goes to
  // element 2; no values give no line.
  item(ui, "ONE", 1, {"A"});
  item(ui, "ALL3", 3, {"B"});
  item(ui, "TWO3", 3, {"C", "D"});
  item(ui, "MANY2", 2, {"E", "F", "G"});
  item(ui, "GAP3", 3, {"", "H"});
  item(ui, "NONE", 1, {});
  const Lines init = sectionLines(written(4, kWebTrans), "QYWINITIALIZE-STORAGE");
  const size_t at = findLine(init, atColumn(12, "PERFORM QYWSETEMP-UIR"));
  // The slice below ends before at + 14, which is a valid position only if at + 13 is inside the
  // section.
  ASSERT_LT(at + 13, init.size());
  // Thirteen lines are compared in order: 1 for ONE, 5 for ALL3, 2 for TWO3, 2 for MANY2, 1 for
  // GAP3, then CONTINUE and the exit paragraph. The loop tests after its body, so UNTIL
  // QYWMAP-INDEX = 3 still fills element 3.
  EXPECT_EQ(Lines(init.begin() + static_cast<long>(at) + 1, init.begin() + static_cast<long>(at) + 14),
            (Lines{atColumn(13, "MOVE \"A\" TO ONE"), atColumn(13, "PERFORM WITH TEST AFTER"),
                   atColumn(15, "VARYING QYWMAP-INDEX FROM 1 BY 1"), atColumn(17, "UNTIL QYWMAP-INDEX = 3"),
                   atColumn(15, "MOVE \"B\" TO ALL3(QYWMAP-INDEX)"), atColumn(13, "END-PERFORM"),
                   atColumn(13, "MOVE \"C\" TO TWO3(1)"), atColumn(13, "MOVE \"D\" TO TWO3(2)"),
                   atColumn(13, "MOVE \"E\" TO MANY2(1)"), atColumn(13, "MOVE \"F\" TO MANY2(2)"),
                   atColumn(13, "MOVE \"H\" TO GAP3(2)"), atColumn(12, "CONTINUE."),
                   atColumn(8, "QYWINITIALIZE-STORAGE-X.")}));
}

TEST_F(StorageInit, RecordsAndLevel77Items) {
  Tvl_Record* ws = record("WSREC", kWorkStor);
  ws->isInProgram = 1;
  ws->recordMaxSize = 20;
  // The application refers to its record by name and by pointer, and both are set to the same
  // record.
  appl_->workStorName = "WSREC";
  appl_->workStorRecord = ws;
  Tvl_Record* other = record("OTHERWS", kWorkStor);
  other->isInProgram = 1;
  other->recordMaxSize = 10;
  Tvl_Record* row = record("ROW", kSqlRow);
  row->isProcessObject = 1;
  Tvl_Record* redef = record("REDEF", kSqlRow);
  redef->isProcessObject = 1;
  // REDEF shares the area of ROW but still has a status line of its own.
  redef->redefinedRecord = row;
  Tvl_Record* marked = record("MARKED", kWorkStor);
  marked->isInProgram = 1;
  marked->recordMaxSize = 5;
  // Apart from its size and this mark, MARKED is set up like OTHERWS, yet it gets no PERFORM.
  marked->parameterMark = 1;
  Lines init = sectionLines(written(4, kMainBatch), "QYWINITIALIZE-STORAGE");
  EXPECT_TRUE(hasLine(init, atColumn(12, "PERFORM QYWSETEMP-WSREC")));
  EXPECT_TRUE(hasLine(init, atColumn(12, "PERFORM QYWSETEMP-OTHERWS")));
  EXPECT_TRUE(hasLine(init, atColumn(12, "MOVE 0 TO QYWSTA-ROW-RC")));
  EXPECT_TRUE(hasLine(init, atColumn(12, "MOVE 0 TO QYWSTA-REDEF-RC")));
  EXPECT_FALSE(hasLine(init, atColumn(12, "PERFORM QYWSETEMP-MARKED")));
  EXPECT_FALSE(hasLine(init, atColumn(12, "INITIALIZE QYW77-ITEMS-GROUP")));
  // Only the application's own working-storage record with the option.
  control_.initAddWs = 1;
  init = sectionLines(written(4, kMainBatch), "QYWINITIALIZE-STORAGE");
  EXPECT_TRUE(hasLine(init, atColumn(12, "PERFORM QYWSETEMP-WSREC")));
  EXPECT_FALSE(hasLine(init, atColumn(12, "PERFORM QYWSETEMP-OTHERWS")));
  // Level-77 items: one INITIALIZE before the first.
  item(ws, "ITEM-A", 1, {});
  item(ws, "ITEM-B", 1, {});
  // The loop needs a sequence that exists; the two item() calls above made it.
  for (auto* n = seqFirst<Tvl_RecordItem*>(*ws->items); n; n = n->nextNode()) n->element->level = 77;
  init = sectionLines(written(4, kMainBatch), "QYWINITIALIZE-STORAGE");
  // Two level-77 items and still one line: the statement names the whole group, so repeating it
  // per item would add nothing.
  EXPECT_EQ(std::count(init.begin(), init.end(), atColumn(12, "INITIALIZE QYW77-ITEMS-GROUP")), 1);
}

TEST_F(StorageInit, RefreshPerTarget) {
  struct Case {
    int target;
    const char* first;
  } cases[] = {{3, "MOVE ZERO TO QYWDLCER QYWDLCON"}, {8, "MOVE ZERO TO QYWDLCER QYWDLCON"},
               {5, "MOVE ZERO TO QYWDLCER QYWDLCON QYWDLRST"}, {4, "MOVE ZERO TO QYWDLCER QYWDLCON QYWDLRST"},
               {11, "MOVE ZERO TO QYWREPLY"}};
  for (const Case& c : cases) {
    const Lines refresh = sectionLines(written(c.target, kMainBatch), "QYWREFRESH-STORAGE");
    // Index 0 is the section's heading, so the first statement is at index 1 and two lines are the
    // least needed.
    ASSERT_GE(refresh.size(), 2u);
    EXPECT_EQ(refresh[1], atColumn(12, c.first)) << c.target;
  }
}

TEST_F(StorageInit, ExternalInitialisation) {
  appl_->parmStackSize = 10;
  appl_->litStackSize = 10;
  taskSet.returnTransID = "RT01";
  taskSet.qywTrace = 2;
  struct Case {
    int target;
    // Feeds the cached answer in taskSet, which decides between the two forms expected for target
    // 11.
    bool opm;
    // Each text stands for a whole line at its column. That is why "SET ADDRESS OF QYWPARMSTACK
    // TO" can be absent while the longer line ending in QYWPARM-CURPTR is present.
    std::vector<std::pair<size_t, std::string>> present, absent;
  } cases[] = {
      {11, false,
       {{12, "SET ADDRESS OF QYWPARMSTACK TO"}, {16, "ADDRESS OF QYWLIT-INITIAL-STACK"},
        {12, "MOVE QYWRTS-INITIALIZE-APPL TO QYWRTS-SVCS-NUM"}, {12, "SET QYWLIT-ROOT TO QYWLIT-CURPTR"}},
       {{12, "SET ADDRESS OF QYWLSSTACK TO"}}},
      {11, true,
       {{12, "CALL \"UQKASADR\" USING QYWPARM-INITIAL-STACK"}, {34, "QYWPARM-CURPTR"},
        {12, "SET ADDRESS OF QYWPARMSTACK TO QYWPARM-CURPTR"}},
       {{12, "SET ADDRESS OF QYWPARMSTACK TO"}}},
      {4, false,
       {{12, "IF NOT QYWRTS-SET OR"}, {14, "CALL \"UQKRSINT\" USING QYWRTS-CONTROL-BLOCK"},
        {14, "MOVE \"RT01\" TO QYWRTS-OPTION-RT"}, {36, "BY CONTENT \"INIT\""}},
       {{12, "EXEC TOVA HANDLE ABEND"}}},
      {5, false,
       {{12, "CALL \"UQKRSINT\" USING QYWRTS-CONTROL-BLOCK"}, {14, "PERFORM SQLTRACE-INITIALIZE"},
        {14, "EXEC TOVA HANDLE ABEND"}},
       {{36, "BY CONTENT \"INIT\""}}},
  };
  for (const Case& c : cases) {
    // Marks the answer as already worked out, so opmValue is used and no COBOL700 parameter has to
    // be defined.
    taskSet.opmComputed = 1;
    taskSet.opmValue = c.opm;
    const Lines ext = sectionLines(written(c.target, kMainBatch), "QYWEXTERNAL-INITIALIZATION");
    for (const auto& [column, text] : c.present) EXPECT_TRUE(hasLine(ext, atColumn(column, text))) << c.target << text;
    for (const auto& [column, text] : c.absent) EXPECT_FALSE(hasLine(ext, atColumn(column, text))) << c.target << text;
  }
  // A called program leaves early only outside its termination.
  const Lines called = sectionLines(written(4, kCalledBatch), "QYWEXTERNAL-INITIALIZATION");
  EXPECT_TRUE(hasLine(called, atColumn(15, "AND QYWCTL-NOT-IN-QYWTERMINATE")));
}

TEST_F(StorageInit, MapsAndPassedWorkingStorage) {
  appl_->hasTerminalMapIO = 1;
  Lines l = written(4, kMainBatch);
  EXPECT_FALSE(sectionLines(l, "QYWINITIALIZE-MAPS").empty());
  EXPECT_TRUE(hasLine(sectionLines(l, "QYWEXTERNAL-INITIALIZATION"), atColumn(40, "QYWMSR-EXT-DATA-PTR")));
  // Switched off again so that the cases below differ only by target, program type and the
  // working-storage record.
  appl_->hasTerminalMapIO = 0;
  Tvl_Record* ws = record("WSREC", kWorkStor);
  appl_->workStorRecord = ws;
  struct Case {
    int target;
    uint8_t type;
    // In COBOL, (1:n) takes n characters from position 1 and (3:n) from position 3, so target 11
    // leaves out the first two characters of the area.
    const char* move;  // null: no section
  } cases[] = {{4, kMainBatch, "MOVE QYWCTL-IO-AREA(1:QYWRTS-IN-WSR-REC-LEN) TO WSREC"},
               {11, kMain, "MOVE QYWCTL-IO-AREA(3:QYWRTS-IN-WSR-REC-LEN) TO WSREC"},
               {4, kCalled, nullptr}};
  for (const Case& c : cases) {
    const Lines pwsr = sectionLines(written(c.target, c.type), "QYWMOVE-TO-PWSR");
    // Compares two truths, so the test fails both for a missing section and for one that should
    // not be there.
    EXPECT_EQ(pwsr.empty(), c.move == nullptr) << c.target;
    if (c.move) {
      EXPECT_TRUE(hasLine(pwsr, atColumn(12, c.move))) << c.target;
    }
  }
}

}  // namespace

namespace {

// Texts of the control data and the model stay one literal each: a double
// quote in them is doubled.
TEST_F(StorageInit, QuotesInTextsAreDoubled) {
  // The C++ escape makes this the three characters R"T. As a COBOL literal it must read "R""T",
  // since a single inner quote would end the literal early.
  taskSet.returnTransID = "R\"T";
  taskSet.segTranID = "S\"G";
  // The writer reaches the file through the model, so the returned pointer is not needed.
  Tvl_File* f = file("F", 3, true, "SYS\"1");
  (void)f;
  Tvl_Record* ui = record("UIR", kUserInterface);
  item(ui, "ONE", 1, {"A\"B"});
  // One run supplies both sections: three of the texts land in the first, the return transaction
  // in the other.
  const Lines l = written(4, kWebTrans);
  const Lines init = sectionLines(l, "QYWINITIALIZE-STORAGE");
  EXPECT_TRUE(hasLine(init, atColumn(14, "MOVE \"S\"\"G\" TO QYWSEGTR")));
  EXPECT_TRUE(hasLine(init, atColumn(12, "MOVE \"SYS\"\"1\" TO")));
  EXPECT_TRUE(hasLine(init, atColumn(13, "MOVE \"A\"\"B\" TO ONE")));
  EXPECT_TRUE(hasLine(sectionLines(l, "QYWEXTERNAL-INITIALIZATION"), atColumn(14, "MOVE \"R\"\"T\" TO QYWRTS-OPTION-RT")));
}

}  // namespace
