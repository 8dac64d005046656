// Segmentation control: which sections each target and program gets, the
// areas a working-storage save covers, and the traceback table kept across
// a segment boundary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "parts.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "support.h"

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;

// Builds small applications in memory, runs the generator's segmentation step on them and compares
// the COBOL lines it writes with those expected for the target and program type. A test takes its
// application from appl(), adds maps, files or records, and hands it to run(), which returns the
// written lines; sections() or the testkit helpers then pick out the part to check. The control
// data, the task settings and the generator are state shared by a whole test, so a test that goes
// through several settings calls TearDown and SetUp between them.
enum : uint8_t { kMain = 0, kCalled = 2, kWebTrans = 4 };

class Segmentation : public RunFixture {
 protected:
  // The banners' comment texts come from the run's library.
  void SetUp() override {
    RunFixture::SetUp();
    // The library name is set after the base SetUp and before initialize(), so the generator
    // starts up with it already in place.
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
  }
  // Sets the run's target and module names as well as the program type, so it has to be called
  // before run(). Converse, execution mode and traceback stay as constructed; a test sets the ones
  // it needs on the result.
  Tvl_Appl* appl(uint8_t type, int target) {
    control_.targSys = target;
    taskSet.commentLvl = 0;
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkADR = "UQKASADR";
    auto* a = new Tvl_Appl("APP1");
    a->appType = type;
    return a;
  }
  // Puts the map on the application's list of used maps. That does not make it the first map: a
  // test that needs one also stores the result in firstMap.
  static Tvl_Map* map(Tvl_Appl* a, const char* name) {
    auto* m = new Tvl_Map(name, "GRP");
    m->setGenName(name);
    seqAppend<Tvl_Map*>(a->usedMaps, m);
    return m;
  }
  static Strings run(Tvl_Appl* a) {
    Task_GenAppl task("APP1");
    task.appl = a;
    testkit::GenSink sink;
    task.genSegmentationControl();
    return sink.lines();
  }
  // The sections written, in order.
  static Strings sections(const Strings& lines) {
    Strings out;
    const std::string tail = " SECTION.";
    // A heading has seven blanks, a name starting with Q in column 8 and the closing " SECTION.".
    // For "       QYWSAVE-WS SECTION." that is 26 characters, and 26 - 7 - 9 leaves the ten of
    // QYWSAVE-WS.
    for (const std::string& l : lines)
      if (l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0 && l.rfind("       Q", 0) == 0)
        out.push_back(l.substr(7, l.size() - 7 - tail.size()));
    return out;
  }
};

TEST_F(Segmentation, SectionsByTargetAndProgram) {
  const Strings all = {"QYWSAVE-WS", "QYWRESTORE-WS", "QYWHANDLE-MSRREAD-REQUEST", "QYWSAVE-STORAGE",
                       "QYWRESTORE-STORAGE", "QYWHANDLE-RESEND-DATA-MAP", "QYWHANDLE-HELP-REQUEST",
                       "QYWSET-OUTBOUND-SSM", "QYWSAVE-MSG-AREA"};
  const Strings message = {"QYWHANDLE-MSRREAD-REQUEST", "QYWHANDLE-RESEND-DATA-MAP", "QYWHANDLE-HELP-REQUEST",
                           "QYWSET-OUTBOUND-SSM"};
  struct Case {
    const char* what;
    int target;
    uint8_t type;
    bool firstMap, firstUir;
    Strings sections;
  } cases[] = {
      {"batch target 4", 4, kMain, true, false, {}},
      {"batch target 7", 7, kMain, true, false, {}},
      {"batch target 17", 17, kMain, true, false, {}},
      {"target 2, main with a first map", 2, kMain, true, false, {"QYWSAVE-WS", "QYWRESTORE-WS"}},
      {"monitor target, main with a first map", 3, kMain, true, false, all},
      {"monitor target 8, called", 8, kCalled, false, false,
       {"QYWSAVE-WS", "QYWRESTORE-WS", "QYWHANDLE-MSRREAD-REQUEST", "QYWHANDLE-RESEND-DATA-MAP",
        "QYWHANDLE-HELP-REQUEST", "QYWSET-OUTBOUND-SSM"}},
      {"dialog target 6", 6, kMain, true, false, message},
      {"dialog target 11", 11, kMain, false, false, message},
      {"dialog target 16", 16, kCalled, false, false, message},
      {"web transaction with a first UI record", 5, kWebTrans, false, true, {"QYWSAVE-WS", "QYWRESTORE-WS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already called SetUp for the test and calls TearDown after it, so tearing down
    // first keeps the calls paired and gives the case fresh settings.
    RunFixture::TearDown();
    SetUp();
    Tvl_Appl* a = appl(c.type, c.target);
    // Converse and execution mode are the same in all cases, so a difference in the sections comes
    // from the target, the program type or the first map or UI record.
    a->hasConverse = 1;
    a->execMode = 1;
    if (c.firstMap) a->firstMap = map(a, "FIRST");
    if (c.firstUir) a->firstUIRecord = new Tvl_Record("UIR");
    EXPECT_EQ(sections(run(a)), c.sections);
  }
}

TEST_F(Segmentation, AreaListInOrder) {
  Tvl_Appl* a = appl(kMain, 3);
  a->hasConverse = 1;
  a->execMode = 1;
  a->requiresTraceBack = 1;
  a->workStorName = "AWS";
  auto* file = new Tvl_File("F1");
  file->setGenName("F1");
  file->usage[8] = 1;
  auto* queue = new Tvl_File("Q1");
  queue->setGenName("Q1");
  queue->fileKind = 8;
  map(a, "M1");
  map(a, "M2");
  // The records are not attached to the application, yet the save is expected to name them:
  // creating one is enough for the generator to find it.
  auto record = [](const char* name, uint8_t type, bool process) {
    auto* r = new Tvl_Record(name);
    r->setGenName(name);
    r->recordType = type;
    r->isProcessObject = process;
    return r;
  };
  record("AWS", 3, false);
  record("BROW", 6, true);
  record("CSEG", 5, false)->usedInPathCall = 1;
  record("DUI", 7, false);
  record("EMSG", 1, true)->file = queue;
  record("FREC", 1, true);
  // GNOT is no process object, and HRED is one but redefines ABASE. Neither they nor ABASE may
  // turn up in the list, while FREC, of the same type 1, does.
  record("GNOT", 1, false);
  record("HRED", 1, true)->redefinedRecord = record("ABASE", 1, false);
  const Strings save = testkit::sectionLines(run(a), "QYWSAVE-WS");
  // The operands follow the CALL line directly, so its index is the base for the comparisons
  // below; the assertion stops the test when the line was not found.
  const size_t call = testkit::findLine(save, atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"));
  ASSERT_LT(call, save.size());
  const Strings expected = {"QYWRTS-SSM-REQUEST-BLOCK", "QYWWORDS", "QYWSEG-DEST-VALS", "QYWTRACEBACK-TABLE",
                            "QYWMP-M1", "QYWMP-M2", "QYWWS-AWS-GP", "QYWSTA-BROW-GP", "QYWSEG-CSEG-GP",
                            "QYWUI-DUI-GP", "QYWMSQ-EMSG-GP", "QYWFILE-Q1-CONTROL", "QYWRCD-FREC-GP"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(save[call + 1 + i], atColumn(34, expected[i])) << i;
  // The line right after the 13th operand must already be the SET. This is what proves that the
  // list holds no further area, such as GNOT or HRED.
  EXPECT_EQ(save[call + 1 + expected.size()], atColumn(12, "SET QYWRTS-CONTEXT-SAVED TO TRUE."));
  // The file's status code is kept beside the saved areas.
  EXPECT_TRUE(testkit::hasLine(save, atColumn(12, "MOVE QYWSTA-F1-RC TO")));
  // The MOVE is written on two lines, the sending field from column 12 and the receiving one from
  // column 17, so each half is looked up separately.
  EXPECT_TRUE(testkit::hasLine(save, atColumn(17, "QYWSEG-F1-RC")));
}

TEST_F(Segmentation, TracebackTableAcrossTheBoundary) {
  Tvl_Appl* a = appl(kMain, 3);
  a->hasConverse = 1;
  a->execMode = 1;
  a->requiresTraceBack = 1;
  const Strings lines = run(a);
  const Strings save = testkit::sectionLines(lines, "QYWSAVE-WS");
  EXPECT_TRUE(testkit::hasLine(save, atColumn(12, "IF QYWTBK-MIN-ENTRIES <  QYWTRACEBACK-MAX-ENTRIES")));
  // The save records the table's length in QYWRTS-SS-TRACEBACK-SIZE; the restore below works out
  // the storage to allocate from that same field.
  EXPECT_TRUE(testkit::hasLine(save, atColumn(12, "MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE")));
  const Strings restore = testkit::sectionLines(lines, "QYWRESTORE-WS");
  ASSERT_GE(restore.size(), 5u);
  // The order matters: byte count and handle must be set before the allocation is performed. Index
  // 0 is the section heading, so the four lines are 1 to 4, hence the check for at least five.
  EXPECT_EQ(Strings(restore.begin() + 1, restore.begin() + 5),
            (Strings{atColumn(12, "COMPUTE QYWRTS-MEM-BYTES"), atColumn(18, "= QYWRTS-SS-TRACEBACK-SIZE + 8"),
                     atColumn(12, "MOVE \"TRACEBK1\" TO QYWRTS-MEM-HANDLE"), atColumn(12, "PERFORM QYWALLOC-TRACEBACK")}));
  EXPECT_TRUE(testkit::hasLine(restore, atColumn(12, "MOVE \"TRACEBK1\" TO QYWTRACEBACK-HANDLE")));

  RunFixture::TearDown();
  SetUp();
  Tvl_Appl* b = appl(kMain, 3);
  b->hasConverse = 1;
  b->execMode = 1;
  const Strings plain = run(b);
  // Looks at the whole output, not just the two sections above, so no line of any section may
  // mention the table when the program does not ask for it.
  for (const std::string& l : plain) EXPECT_EQ(l.find("TRACEBACK"), std::string::npos) << l;
}

TEST_F(Segmentation, SqlRowStatusOnTarget8Only) {
  for (int target : {3, 5, 8}) {
    SCOPED_TRACE(target);
    RunFixture::TearDown();
    SetUp();
    Tvl_Appl* a = appl(kMain, target);
    a->hasConverse = 1;
    a->execMode = 1;
    auto* row = new Tvl_Record("ROW");
    row->setGenName("ROW");
    row->recordType = 6;
    row->isProcessObject = 1;
    const Strings lines = run(a);
    // Comparing with target == 8 tests both ways: the line has to be there for 8 and has to be
    // absent for 3 and 5.
    EXPECT_EQ(testkit::hasLine(testkit::sectionLines(lines, "QYWSAVE-WS"), atColumn(12, "MOVE QYWSQL-ROW-H TO")),
              target == 8);
    EXPECT_EQ(testkit::hasLine(testkit::sectionLines(lines, "QYWRESTORE-WS"), atColumn(12, "MOVE QYWSTA-ROW-SEG TO")),
              target == 8);
  }
}

TEST_F(Segmentation, EverySectionEndsItsSentence) {
  // A single-segment program without a first map has neither the tested nor
  // the fixed form: its resend and help sections still end their sentence.
  for (int target : {3, 6}) {
    for (uint8_t mode : {0, 1, 3}) {
      SCOPED_TRACE(std::to_string(target) + " mode " + std::to_string(mode));
      RunFixture::TearDown();
      SetUp();
      Tvl_Appl* a = appl(kMain, target);
      a->hasConverse = 1;
      a->execMode = mode;
      const Strings lines = run(a);
      for (const char* name : {"QYWHANDLE-RESEND-DATA-MAP", "QYWHANDLE-HELP-REQUEST"}) {
        const Strings s = testkit::sectionLines(lines, name);
        ASSERT_GE(s.size(), 3u) << name;
        // The last two lines of a section are its exit paragraph and EXIT, so the third from the
        // end is the last statement. It needs the period because a paragraph name follows it.
        const std::string last = testkit::programText(s[s.size() - 3]);
        EXPECT_EQ(last.back(), '.') << name << ": " << last;
      }
    }
  }
}

}  // namespace
