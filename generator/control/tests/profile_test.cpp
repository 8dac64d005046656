// The application profile block in its standard, midrange and table forms.
#include <gtest/gtest.h>

#include "condition.h"
#include "links.h"
#include "profile.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::dataGroupLines;
using testkit::findLine;
using testkit::GenSink;
using testkit::hasLine;

namespace {

// These are values of appType, the program type that several fields of the block depend on.
constexpr uint8_t kMain = 0, kCalled = 2, kWebTrans = 4;

// Renders the profile block from the model and the control settings and looks at single fields of
// it. A test changes appl_, control_ or taskSet, calls profile() for a target, and reads the
// result by position or with valueOf(). Declarations and their VALUE clauses mostly stand on
// separate lines, and the helpers are built on that. The same settings can be written for several
// targets in a row, because each call opens a new member on a new sink.
class Profile : public UnitWriter {
 protected:
  // The rendered lines of the block on `system`.
  std::vector<std::string> profile(int system) {
    target(system);
    taskSet.appl = appl_;
    GenSink sink;
    gen.openGen("MEMBER", part_Cobol11);
    task_.yrbapapp();
    gen.closeGen();
    return sink.lines();
  }
  // The value line that follows the declaration of `field` (first line holding it).
  static std::string valueOf(const std::vector<std::string>& lines, const std::string& field) {
    // The blank after the name keeps QYWAPP-LINK-TYPE from matching QYWAPP-LINK-TYPE-REMOTE, and
    // the test on the line end catches names with nothing after them. The loop stops one short
    // because the value is on the next line. It is returned from column 40 on, or whole if the
    // line is too short. A missing field returns a text that names it in the failure.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].find(field + " ") != std::string::npos || lines[i].ends_with(field))
        return lines[i + 1].size() > 39 ? lines[i + 1].substr(39) : lines[i + 1];
    return "<missing " + field + ">";
  }
  static std::string value(const std::string& text) { return atColumn(40, text); }
};

using Lines = std::vector<std::string>;
// What a case may change before the block is written.
struct Env {
  // The references are bound for each case after SetUp has run, so the table of cases does not
  // hold on to objects of an earlier fixture.
  Tvl_Appl& a;
  YrbControlData& c;
};

// Most items take two lines, the declaration and then its value. QYWAPP-PGM-VERSION is a group
// without a value, so from there on the values sit at odd positions: 7 for the date and 9 for the
// time.
TEST_F(Profile, StandardHeadOnTheBatchTarget) {
  taskSet.runDate = "20260301";
  taskSet.runTime = "09050704";
  const Lines l = profile(4);
  const Lines group = dataGroupLines(l, "QYWAPP-PROFILE");
  // Guards the fixed positions read below, the highest of which is 10.
  ASSERT_GE(group.size(), 12u);
  EXPECT_EQ(group[0], atColumn(8, "01  QYWAPP-PROFILE SYNCHRONIZED."));
  EXPECT_EQ(group[1], atColumn(12, "05  FILLER                  PIC X(8)"));
  EXPECT_EQ(group[2], value("VALUE \"UQKRHAPP\"."));
  EXPECT_EQ(group[3], atColumn(12, "05  QYWAPP-APPL-NAME        PIC X(8)"));
  EXPECT_EQ(group[4], value("VALUE \"APP1\"."));
  EXPECT_EQ(group[5], atColumn(12, "05  QYWAPP-PGM-VERSION."));
  EXPECT_EQ(group[6], atColumn(14, "10  QYWAPP-GEN-DATE       PIC X(8)"));
  EXPECT_EQ(group[7], value("VALUE \"20260301\"."));
  EXPECT_EQ(group[9], value("VALUE \"09050704\"."));
  EXPECT_EQ(group[10], atColumn(12, "05  QYWAPP-RTS-PTR          USAGE IS POINTER"));
  EXPECT_EQ(valueOf(l, "QYWAPP-COB-SYS"), "VALUE \"KROBATCH\".");
  EXPECT_EQ(l.back(), value("VALUE LOW-VALUES."));
  EXPECT_EQ(l[l.size() - 2], atColumn(12, "05  FILLER                  PIC X(16)"));
  EXPECT_TRUE(hasLine(l, atColumn(12, "05  QYWAPP-SPA-LEN          PIC S9(9) COMP")));
  // Every line fits the program-text area.
  for (const auto& line : l) EXPECT_LE(line.size(), 72u) << line;
}

// An audit size gives the length on targets 4 and 11, but on 3 and 5 it is ignored. A message
// queue or a CREATX call raises the length to 32767, though on target 4 the CREATX call has no
// effect. Target 3 with both an audit size of 500 and a queue yields 32767.
TEST_F(Profile, MaximumMessageLength) {
  struct Case {
    int target;
    uint8_t type;
    uint32_t audit;
    bool msgq, creatx;
    const char* expected;
  } cases[] = {
      {4, kMain, 500, false, false, "VALUE 500."},
      {3, kMain, 500, false, false, "VALUE +0."},
      {5, kMain, 500, false, false, "VALUE +0."},
      {4, kMain, 0, false, false, "VALUE +0."},
      {3, kMain, 500, true, false, "VALUE +32767."},
      {2, kCalled, 0, false, true, "VALUE +32767."},
      {4, kCalled, 0, false, true, "VALUE +0."},
      {11, kMain, 500, false, false, "VALUE 500."},
      {11, kMain, 0, true, false, "VALUE +32767."},
  };
  for (const Case& c : cases) {
    // Each case sets all four inputs, so nothing is left over from the one before.
    appl_->appType = c.type;
    appl_->maxAuditRecdSize = c.audit;
    appl_->usesMSGQ = c.msgq;
    appl_->callsCREATX = c.creatx;
    EXPECT_EQ(valueOf(profile(c.target), "QYWAPP-MAX-MSG-LEN"), c.expected) << c.target << " " << c.audit;
  }
}

// Both types run with a scratch pad of 400 bytes configured, so the zero length and the "N" for
// type 4 come from the program type and not from the settings.
TEST_F(Profile, WebTransactionsHaveNoScratchPad) {
  control_.spaSize = 400;
  control_.useSpaAdf = 1;
  for (uint8_t type : {kMain, kWebTrans}) {
    appl_->appType = type;
    const Lines l = profile(2);
    const bool web = type == kWebTrans;
    EXPECT_EQ(valueOf(l, "QYWAPP-SPA-LEN"), web ? "VALUE +0." : "VALUE +400.") << int(type);
    EXPECT_EQ(valueOf(l, "QYWAPP-ADF-SPA"), web ? "VALUE \"N\"." : "VALUE \"Y\".") << int(type);
  }
}

// The area holds five keys of two digits, ten bytes in all. Keys 3 and 12 use four bytes and leave
// a filler of six. With six keys the sixth is dropped, and no filler follows because the area is
// full. The total must stay at ten for the REDEFINES that comes after it.
TEST_F(Profile, BypassKeys) {
  struct Case {
    std::vector<uint8_t> keys;
    Lines expected;
  } cases[] = {
      {{}, {atColumn(14, "10  FILLER                PIC X(10)"), value("VALUE SPACES.")}},
      {{3, 12},
       {atColumn(14, "10  FILLER                PIC X(2)"), value("VALUE \"03\"."),
        atColumn(14, "10  FILLER                PIC X(2)"), value("VALUE \"12\"."),
        atColumn(14, "10  FILLER                PIC X(6)"), value("VALUE SPACES.")}},
      {{1, 2, 3, 4, 5, 6},
       {atColumn(14, "10  FILLER                PIC X(2)"), value("VALUE \"01\"."),
        atColumn(14, "10  FILLER                PIC X(2)"), value("VALUE \"02\"."),
        atColumn(14, "10  FILLER                PIC X(2)"), value("VALUE \"03\"."),
        atColumn(14, "10  FILLER                PIC X(2)"), value("VALUE \"04\"."),
        atColumn(14, "10  FILLER                PIC X(2)"), value("VALUE \"05\".")}},
  };
  for (const Case& c : cases) {
    // The list belongs to the shared application, so it is emptied before the keys of the next
    // case are added.
    seqFreeAll<uint8_t>(appl_->bypassKeys);
    for (uint8_t k : c.keys) seqAppend<uint8_t>(appl_->bypassKeys, k);
    for (int system : {4, 11}) {
      const Lines l = profile(system);
      const size_t head = findLine(l, atColumn(12, "05  QYWAPP-BYPASS-PF-KEYS."));
      const size_t redefines = findLine(l, atColumn(12, "05  FILLER REDEFINES QYWAPP-BYPASS-PF-KEYS."));
      ASSERT_LT(redefines, l.size());
      EXPECT_EQ(Lines(l.begin() + static_cast<long>(head) + 1, l.begin() + static_cast<long>(redefines)), c.expected)
          << c.keys.size() << " keys on " << system;
    }
  }
}

// Every case runs on target 4 and changes as little as its field needs. Codes are mapped and not
// copied, so type 3 is written as "4", and values without a mapping fall back to "0", a blank or
// "UNKNOWN". Quotes are doubled inside literals: a decimal point set to a quote becomes four
// quotes, two as delimiters and two for the character.
TEST_F(Profile, SwitchesAndCodes) {
  struct Case {
    const char* field;
    std::function<void(Env)> set;
    const char* expected;
  } cases[] = {
      {"QYWAPP-NLSENABLED-SW", [](Env) { taskSet.isNLSEnabled = 1; }, "VALUE \"Y\"."},
      {"QYWAPP-APPL-TYPE", [](Env e) { e.a.appType = 3; }, "VALUE \"4\"."},
      {"QYWAPP-APPL-TYPE", [](Env e) { e.a.appType = 9; }, "VALUE \"0\"."},
      {"QYWAPP-EXECMODE", [](Env e) { e.a.execMode = 2; }, "VALUE \"0\"."},
      {"QYWAPP-EXECMODE", [](Env e) { e.a.execMode = 3; }, "VALUE \"4\"."},
      {"QYWAPP-WK-DB-TYPE", [](Env e) { e.c.workDB = 4; }, "VALUE \"2\"."},
      {"QYWAPP-WK-DB-TYPE", [](Env e) { e.c.workDB = 7; }, "VALUE \" \"."},
      {"QYWAPP-MATH", [](Env e) { e.c.math = 2; }, "VALUE \"TVL\"."},
      {"QYWAPP-MATH", [](Env e) { e.c.math = 9; }, "VALUE \"UNKNOWN\"."},
      {"QYWAPP-NLS-CODE", [](Env e) { e.c.targetNLS = 5; }, "VALUE \"JPN\"."},
      {"QYWAPP-NLS-CODE", [](Env e) { e.c.targetNLS = 12; }, "VALUE \"UNKNOWN\"."},
      // Without an entry of its own the application takes the target's default link.
      {"QYWAPP-LINK-TYPE", [](Env) {}, "VALUE \"2\"."},
      {"QYWAPP-PARM-FORM", [](Env) {}, "VALUE \"3\"."},
      {"QYWAPP-HELP-PF-KEY", [](Env e) { e.a.helpKey = 7; }, "VALUE \"07\"."},
      {"QYWAPP-INEDIT-UNP-SW", [](Env e) { e.c.inputEdit = 1; }, "VALUE \"N\"."},
      {"QYWAPP-INEDIT-UNP-SW", [](Env) {}, "VALUE \"Y\"."},
      {"QYWAPP-USES-SQL", [](Env e) { e.a.callsQYWCONCT = 1; }, "VALUE \"Y\"."},
      {"QYWAPP-MAP-GROUP", [](Env) {}, "VALUE SPACES."},
      {"QYWAPP-MSG-FILE-ID", [](Env e) { e.a.msgTablePrefix = "MS\"G"; }, "VALUE \"MS\"\"G\"."},
      {"QYWAPP-ERRDEST", [](Env) { taskSet.zorErrDest = "ERR\"1"; }, "VALUE \"ERR\"\"1\"."},
      {"QYWAPP-DECIMAL-SYMBOL", [](Env e) { e.c.decimalPoint = '"'; }, "VALUE \"\"\"\"."},
      {"QYWAPP-NUM-SEP-SYMBOL", [](Env e) { e.c.thousandMark = ','; }, "VALUE \",\"."},
      {"QYWAPP-TWA-USER-LENGTH", [](Env e) { e.c.twaOffset = 24; }, "VALUE 24."},
      {"QYWAPP-LOG-ID", [](Env) {}, "VALUE LOW-VALUES."},
      {"QYWAPP-LOG-ID", [](Env e) { e.c.zorLogID = "a7"; taskSet.zorLogID = "a7"; }, "VALUE X\"a7\"."},
      {"QYWAPP-CURS-BLK-CNT", [](Env e) { e.a.requiresSQLPREPARE = 1; }, "VALUE +1."},
  };
  for (const Case& c : cases) {
    // The framework runs SetUp only once per test, so the fixture is restarted by hand to keep one
    // case's settings from reaching the next. The pairs stay balanced, because the framework's own
    // TearDown matches the last SetUp made here.
    TearDown();
    SetUp();
    c.set(Env{*appl_, control_});
    EXPECT_EQ(valueOf(profile(4), c.field), c.expected) << c.field;
  }
}

// The switch takes the place of a one-byte filler, so the fields after it do not move. The
// position found in the first output is used again in the second, which would fail if the line
// count before it had changed.
TEST_F(Profile, NationalLanguageSwitchOrFiller) {
  const Lines off = profile(4);
  const size_t at = findLine(off, atColumn(12, "05  QYWAPP-BAD-RESP         PIC X(1)"));
  ASSERT_LT(at, off.size());
  // Counting back from QYWAPP-BAD-RESP, the item sits four lines up and its value three, with one
  // more item of two lines in between.
  EXPECT_EQ(off[at - 4], atColumn(12, "05  FILLER                  PIC X(1)"));
  EXPECT_EQ(off[at - 3], value("VALUE SPACES."));
  taskSet.isNLSEnabled = 1;
  const Lines on = profile(4);
  EXPECT_EQ(on[at - 4], atColumn(12, "05  QYWAPP-NLSENABLED-SW    PIC X(1)"));
  EXPECT_EQ(on[at - 3], value("VALUE \"Y\"."));
}

// The name is the map group's own on targets 3 and 11, and has P1 added on 4, 7, 17 and 1. On
// target 1 the addition goes away when printing uses a message queue.
TEST_F(Profile, MapServicesProgramAndWorkPcb) {
  struct Case {
    int target;
    bool printMsgq;
    const char* expected;
  } cases[] = {
      {4, false, "VALUE \"MAPGP1\"."}, {7, false, "VALUE \"MAPGP1\"."}, {17, false, "VALUE \"MAPGP1\"."},
      {1, false, "VALUE \"MAPGP1\"."}, {1, true, "VALUE \"MAPG\"."},     {3, false, "VALUE \"MAPG\"."},
      {11, false, "VALUE \"MAPG\"."},
  };
  Tvl_MapGroup* group = new Tvl_MapGroup(AString("MAPG"));
  group->setGenName("MAPG");
  appl_->mapGroup = group;
  // A map group alone is not enough: until the application does terminal map I/O the field stays
  // blank.
  EXPECT_EQ(valueOf(profile(4), "QYWAPP-MSP-PROGRAM"), "VALUE SPACES.");
  appl_->hasTerminalMapIO = 1;
  for (const Case& c : cases) {
    appl_->qywprintIsMSGQ = c.printMsgq;
    EXPECT_EQ(valueOf(profile(c.target), "QYWAPP-MSP-PROGRAM"), c.expected) << c.target;
  }
}

// In this form the record is not synchronized, and the pointer follows the application name
// directly at position 5, without the version group of the standard form.
TEST_F(Profile, MidrangeBlock) {
  const Lines l = profile(11);
  const Lines group = dataGroupLines(l, "QYWAPP-PROFILE");
  ASSERT_GE(group.size(), 8u);
  EXPECT_EQ(group[0], atColumn(8, "01  QYWAPP-PROFILE."));
  EXPECT_EQ(group[5], atColumn(12, "05  QYWAPP-RTS-PTR          USAGE IS POINTER"));
  EXPECT_EQ(valueOf(l, "QYWAPP-COB-SYS"), "VALUE \"KS700\".");
  EXPECT_EQ(valueOf(l, "QYWAPP-PCB-CNT"), "VALUE +1.");
  EXPECT_EQ(valueOf(l, "QYWAPP-MS-RTB-ADDRESS"), "VALUE +0.");
  EXPECT_TRUE(hasLine(l, atColumn(16, "88 QYWAPP-LINK-TYPE-REMOTE VALUE \"3\".")));
  EXPECT_TRUE(hasLine(l, atColumn(12, "05  FILLER                  PIC X(1) VALUE SPACES.")));
  // The group includes the empty line that closes it, so the last filler and its value are counted
  // from one line further up.
  EXPECT_EQ(group.back(), "");
  EXPECT_EQ(group[group.size() - 2], value("VALUE LOW-VALUES."));
  EXPECT_EQ(group[group.size() - 3], atColumn(12, "05  FILLER                  PIC X(19)"));
  const Lines cmd = dataGroupLines(l, "CL-CMD");
  ASSERT_EQ(cmd.size(), 7u);
  EXPECT_EQ(cmd[6], atColumn(12, "05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63."));
  EXPECT_FALSE(hasLine(l, atColumn(12, "05  QYWAPP-USE-CURRENCY     PIC X(1)")));
}

// Without a print file the destination is blank. A file without a system name gets the default
// QWPXPRNT, and so does one named QYWPRINTX, while LIB/OUTQ is taken over as it stands. Both
// destination fields must agree.
TEST_F(Profile, MidrangePrintDestination) {
  struct Case {
    const char* systemName;  // null: no QYWPRINT file
    bool printFile;
    const char* expected;
  } cases[] = {
      {nullptr, false, "VALUE SPACES."},
      {nullptr, true, "VALUE \"QWPXPRNT\"."},
      {"QYWPRINTX", true, "VALUE \"QWPXPRNT\"."},
      {"LIB/OUTQ", true, "VALUE \"LIB/OUTQ\"."},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Tvl_File* f = nullptr;
    if (c.systemName) {
      f = new Tvl_File(AString("QYWPRINT"));
      f->systemName = c.systemName;
    }
    // Three outcomes are possible: no file, the QYWPRINT file with its system name, or a plain
    // file that was given none.
    appl_->printFile = c.printFile ? (f ? f : new Tvl_File(AString("PRT"))) : nullptr;
    const Lines l = profile(11);
    EXPECT_EQ(valueOf(l, "QYWDESTP"), c.expected) << (c.systemName ? c.systemName : "none");
    EXPECT_EQ(valueOf(l, "QYWAPP-QYWDESTP-FLD"), c.expected);
  }
}

// A table program has its own task, so the member is opened here and not through profile(), which
// writes for the application task. The block carries a different identifier and the table's name,
// and it ends at QYWAPP-COB-SYS.
TEST_F(Profile, TableProgramHead) {
  target(4);
  Task_GenTable task("TBL1");
  Tvl_Table* table = new Tvl_Table(AString("TBL1"), 0);
  task.table = table;
  GenSink sink;
  gen.openGen("MEMBER", part_Cobol11);
  task.yrbapapp();
  gen.closeGen();
  const Lines l = sink.lines();
  EXPECT_EQ(l[2], value("VALUE \"UQKRMTPP\"."));
  EXPECT_EQ(l[4], value("VALUE \"TBL1\"."));
  EXPECT_EQ(l[l.size() - 2], atColumn(12, "05  QYWAPP-COB-SYS          PIC X(8)"));
  EXPECT_EQ(l.back(), value("VALUE \"KROBATCH\"."));
}

// An id that is too short, too long or not hexadecimal must stop the generation, since the value
// is written as the hexadecimal literal of a single byte.
TEST_F(Profile, LogIdMustBeTwoHexDigits) {
  for (const char* id : {"7", "G1", "123", ""}) {
    // The exception leaves profile() early, so each id starts on a restarted fixture.
    TearDown();
    SetUp();
    control_.zorLogID = id;
    taskSet.zorLogID = id;
    EXPECT_THROW(profile(2), CndSevereError) << id;
    EXPECT_NE(messages().find("Invalid value for zorLogID"), std::string::npos) << messages();
  }
}

// Empty text becomes SPACES, and every quote is doubled before the outer quotes are added, so two
// quotes between A and B turn into four. The hex check accepts both letter cases but demands
// exactly two digits, so a trailing blank or a quote is refused.
TEST(ProfileLiterals, ValueClauseAndHexCheck) {
  EXPECT_EQ(valueClauseOf(""), AString("VALUE SPACES"));
  EXPECT_EQ(valueClauseOf("AB"), AString("VALUE \"AB\""));
  EXPECT_EQ(valueClauseOf("\""), AString("VALUE \"\"\"\""));
  EXPECT_EQ(valueClauseOf("A\"\"B"), AString("VALUE \"A\"\"\"\"B\""));
  EXPECT_TRUE(isTwoHexDigits("0f"));
  EXPECT_TRUE(isTwoHexDigits("A9"));
  for (const char* bad : {"", "0", "0g", "1 ", "123", "\"1"}) EXPECT_FALSE(isTwoHexDigits(bad)) << bad;
}

}  // namespace
