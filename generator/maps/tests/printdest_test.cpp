// The print destination writers of the mapping services program: the print
// control blocks, the line-count table and its sections, the message-format
// print sections and the close of every destination.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "appl.h"
#include "cobc.h"
#include "codegen.h"
#include "condition.h"
#include "module.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "taskset.h"

// Drives the writers of Task_GenMapGroup one at a time on a bare map group and compares the COBOL
// lines they put out. A test picks target, variant and options with set(), sets the group's flags
// if it needs to, then runs a writer inside lines(), which captures the text for the search
// helpers. set() writes into global task settings and leaves the flags and print files alone, so
// the order of these steps matters within a table of cases. Other tests wrap the captured text in
// a small program for cobc, and the module slot declared here serves the trace test.
extern ModuleSlot modYRBMPFCB;

namespace {

using Lines = std::vector<std::string>;
using testkit::atColumn;

// A data entry as written: the entry from `column`, its clause at column 40,
// or one blank after an entry that reaches it.
std::string item(size_t column, const std::string& entry, const std::string& clause) {
  // Entry and clause are joined by position. "02  QYWFMQ-ID" at column 12 ends at column 24, so
  // the line is filled to 39 and the clause starts at column 40. "10  QYWFILE-QYWPRINT-LRECL" at
  // column 16 already ends at column 41, so one blank follows and the clause starts at column 43.
  std::string l = atColumn(column, entry);
  // The limit is 39 and not 40: an entry of exactly 39 characters takes the other branch and
  // pushes its clause to column 41, because without that blank the two would run together.
  if (l.size() < 39) l.resize(39, ' ');
  else l += ' ';
  return l + clause;
}

// Holds one task and one map group for the writers to work on. A new group with its print flag on
// is made in every SetUp, so a test starts from a group that has print maps and must clear the
// flag to see the opposite.
class PrintDest : public RunFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first; the settings below are then put on top of it and would be at
    // its mercy in the other order.
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    taskSet.commentLvl = 1;
    taskSet.strComp = "COMP";
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkADR = "UQKASADR";
    taskSet.fileFlagPrefix = "QYWFILEX";
    gen.initialize();
    group_ = new Tvl_MapGroup(AString("GRP"));
    // With this flag at 0 the block writers and the close writer put out no code, so most tests
    // depend on it being set here.
    group_->flags[kPrint] = 1;
    task_.mapGroup = group_;
    task_.programName = "GRPP1";
    task_.mspVariant = 2;
  }
  // Indexes into the group's flags. kLong turns the expected record length from +133 into +650,
  // and kPrint tells the writers that the group has print maps.
  static constexpr int kLong = 1, kPrint = 2;

  // Brace lists fill these in order: target, variant, seq, plud. {5, 3} therefore means target 5,
  // variant 3 and both options off, while {11, 3, false, true} turns on PLUD alone. In the tables,
  // variant 1 is the message-format one, 2 the print-file one and 3 the online one.
  struct Options {
    int target = 4, variant = 2;
    bool seq = false, plud = false;
  };
  // Must run before a writer is called, since the writers read these values while they write. The
  // binary usage, the flag prefix and the service program's name are derived from the target here,
  // so a case needs to give only the target: 11 yields COMP-4, QYWFILE and WPXRSVCS, 5 yields
  // COMP-5 with the common prefix and service name. The group's flags are not touched and carry
  // over from the previous case.
  void set(const Options& o) {
    control_.targSys = o.target;
    control_.genMspSeq = o.seq;
    control_.genMspPlud = o.plud;
    task_.mspVariant = static_cast<uint8_t>(o.variant);
    taskSet.strComp = o.target == 5 ? "COMP-5" : o.target == 11 ? "COMP-4" : "COMP";
    taskSet.fileFlagPrefix = o.target == 11 ? "QYWFILE" : "QYWFILEX";
    taskSet.uqkSVC = o.target == 11 ? "WPXRSVCS" : "UQKRSVCS";
  }
  // The new file is handed neither to task_ nor to group_. The value cases rely on the writers
  // finding it once it has been constructed, and they drop the returned pointer.
  Tvl_File* printFile(const std::string& systemName) {
    auto* f = new Tvl_File(AString("QYWPRINT"));
    f->systemName = systemName;
    return f;
  }

  // The physical lines a writer puts out (sequence option off: columns 1 to
  // 72 and nothing after them).
  Lines lines(const std::function<void()>& write) {
    // The sink has to exist before write() runs and is read while it is still alive, so the result
    // holds just what this one call wrote.
    testkit::GenSink sink;
    write();
    return sink.lines();
  }
  // Target 11 has a block writer of its own. The choice is made here so that the tables can mix
  // targets without naming a writer.
  Lines blocks() {
    return lines([&] {
      if (control_.targSys == 11) task_.genMspFileControlBlocks700();
      else task_.genMspFileControlBlocks();
    });
  }
  // The names of the 01 groups, in order.
  static Lines groups(const Lines& l) {
    // Matches only a level 01 entry that starts in column 8. A comment line has its asterisk in
    // column 7 and so fails the test for seven blanks. The name begins at offset 11 and ends at
    // the first blank or period, which handles both "01  QYWPCB-PLUD." and an 01 entry with a
    // picture behind its name.
    Lines out;
    for (const std::string& s : l)
      if (s.rfind(std::string(7, ' ') + "01  ", 0) == 0) {
        std::string name = s.substr(11);
        out.push_back(name.substr(0, name.find_first_of(" .")));
      }
    return out;
  }
  // The line that follows the first line equal to `line`.
  static std::string after(const Lines& l, const std::string& line) {
    size_t i = testkit::findLine(l, line);
    return i + 1 < l.size() ? l[i + 1] : "<none>";
  }
  // The bar marks column 1, which keeps leading blanks visible in a failure message; columns carry
  // meaning in this COBOL format.
  static std::string listing(const Lines& lines) {
    std::string out = "\n";
    for (const std::string& l : lines) out += "|" + l + "\n";
    return out;
  }
  // Every line ends by column 72 and every logical line balances its quotes.
  static void expectWellFormed(const Lines& l) {
    // Collects the physical lines of one logical line, and counts its quotation marks only when
    // the next logical line begins. A doubled mark inside a literal adds two and keeps the count
    // even.
    std::string logical;
    auto check = [&] {
      size_t quotes = 0;
      for (char c : logical) quotes += c == '"';
      EXPECT_EQ(quotes % 2, 0u) << logical;
    };
    for (const std::string& s : l) {
      // Tested before comments are skipped, so comment lines have to fit into 72 columns too.
      EXPECT_LE(s.size(), 72u) << s;
      // A comment between a line and its continuation does not end the logical line, so the text
      // gathered so far is kept.
      if (s.size() > 6 && s[6] == '*') continue;
      if (s.size() > 6 && s[6] == '-') {
        const size_t q = s.find('"', 7);  // the literal goes on after its opening quote
        // The mark that reopens a continued literal is left out of the count. A first line with
        // "ABC still open and a continuation holding "DEF" join to "ABCDEF", which has two marks;
        // counting the reopening one would give three and report a sound literal as unbalanced.
        if (q != std::string::npos) logical += s.substr(q + 1);
        continue;
      }
      if (!logical.empty()) check();
      logical = s.size() > 7 ? s.substr(7) : std::string();
    }
    // No new line follows the last logical line to trigger its check, so it is made here.
    if (!logical.empty()) check();
  }

  // Constructed with the fixture, before SetUp runs. SetUp therefore only fills in its fields and
  // gives it the group.
  Task_GenMapGroup task_{"GRP"};
  Tvl_MapGroup* group_ = nullptr;
};

// ---- print control blocks -------------------------------------------------------------

TEST_F(PrintDest, BlocksByTargetVariantAndOptions) {
  // The groups are compared as a whole list, so a block too many, one missing or a changed order
  // all fail. The cases fix which condition wins: without print maps no option yields a block, the
  // message-format variant on target 1 ignores both options, and the PC target writes its file
  // block even without SEQ.
  struct Case {
    const char* what;
    Options o;
    bool print;
    Lines groups;
  } cases[] = {
      {"no print map", {4, 2, true, true}, false, {}},
      {"no print map, midrange", {11, 2, true, true}, false, {}},
      {"message-format variant", {1, 1, true, true}, true, {"QYWMSGQ-QYWPRINT-CONTROL"}},
      {"PC target without SEQ", {5, 3}, true, {"QYWFILE-QYWPRINT-CONTROL"}},
      {"PC target with both", {5, 3, true, true}, true,
       {"QYWFILE-QYWPRINT-CONTROL", "QYWPLUDX-QYWPRINT-CONTROL", "QYWPLUD-QYWPRINT-CONTROL"}},
      {"batch with both", {4, 2, true, true}, true,
       {"QYWFILE-QYWPRINT-CONTROL", "QYWFILEX-QYWPRINT-CONTROL", "QYWSEQRS-QYWPRINT-CONTROL",
        "QYWPLUDX-QYWPRINT-CONTROL", "QYWPLUD-QYWPRINT-CONTROL"}},
      {"batch, no options", {4, 2}, true, {}},
      {"online host target", {3, 3}, true, {"QYWTSQ-QYWPRINT-CONTROL", "QYWSPOOL-QYWPRINT-CONTROL"}},
      {"second online host target with SEQ", {8, 3, true}, true,
       {"QYWFILE-QYWPRINT-CONTROL", "QYWFILEX-QYWPRINT-CONTROL", "QYWSEQRS-QYWPRINT-CONTROL",
        "QYWTSQ-QYWPRINT-CONTROL", "QYWSPOOL-QYWPRINT-CONTROL"}},
      // The PLUD print sections name the PLUD blocks on the midrange target too.
      {"midrange with both", {11, 3, true, true}, true,
       {"CL-CMD-PRTF", "QYWFILE-QYWPRINT-CONTROL", "QYWPLUDX-QYWPRINT-CONTROL", "QYWPLUD-QYWPRINT-CONTROL"}},
      {"midrange with SEQ", {11, 3, true}, true, {"CL-CMD-PRTF", "QYWFILE-QYWPRINT-CONTROL"}},
      {"midrange with PLUD", {11, 3, false, true}, true, {"QYWPLUDX-QYWPRINT-CONTROL", "QYWPLUD-QYWPRINT-CONTROL"}},
      {"midrange, no options", {11, 3}, true, {}},
      {"midrange, message-format variant", {11, 1, true}, true, {}},
  };
  for (const auto& c : cases) {
    set(c.o);
    // Set for every case because set() leaves the flags alone; otherwise the first two cases would
    // switch off printing for all that follow.
    group_->flags[kPrint] = c.print;
    const Lines l = blocks();
    EXPECT_EQ(groups(l), c.groups) << c.what << listing(l);
    expectWellFormed(l);
  }
}

// Many expected values stand on a line of their own below the entry, since the clause and its
// VALUE do not share a line. Such pairs are checked through after(), which ties the value to its
// entry and not merely to the block.
TEST_F(PrintDest, MessageQueueBlock) {
  set({1, 1, true, true});
  const Lines l = blocks();
  EXPECT_EQ(after(l, item(12, "02  QYWFMQ-ID", "PIC X(8)")), atColumn(40, "VALUE \"UQKAHFMQ\"."))
      << listing(l);
  EXPECT_EQ(after(l, item(14, "05  QYWMSGQ-QYWPRINT-PROGRAM", "PIC X(8)")), atColumn(40, "VALUE \"GRPP1\"."));
  const size_t rc = testkit::findLine(l, item(12, "05  QYWMSGQ-QYWPRINT-RC", "PIC S9(2)."));
  // The seven lines behind the return code are copied next. This guard makes sure that the last of
  // them, rc + 7, exists before the iterators are formed.
  ASSERT_LT(rc + 7, l.size()) << listing(l);
  const Lines conditions(l.begin() + rc + 1, l.begin() + rc + 8);
  // The conditions overlap on purpose and are compared with their order. ERR covers -99 to -01 and
  // 01 to 99, so it is the union of HRD and SFT and leaves out only 00, which is OK. DED is the
  // single value 01 within the soft range, and FUL is -01 within the hard one. ERR takes two
  // lines, so its first line ends without a period.
  EXPECT_EQ(conditions, (Lines{item(14, "88  QYWMSGQ-QYWPRINT-OK", "VALUE 00."),
                               item(14, "88  QYWMSGQ-QYWPRINT-ERR", "VALUES ARE -99 THRU -01"),
                               atColumn(47, "01 THRU 99."),
                               item(14, "88  QYWMSGQ-QYWPRINT-SFT", "VALUES ARE 01 THRU 99."),
                               item(14, "88  QYWMSGQ-QYWPRINT-DED", "VALUE 01."),
                               item(14, "88  QYWMSGQ-QYWPRINT-HRD", "VALUES ARE -99 THRU -01."),
                               item(14, "88  QYWMSGQ-QYWPRINT-FUL", "VALUE -01.")}))
      << listing(l);
  EXPECT_TRUE(testkit::hasLine(l, item(16, "88  QYWMSGQ-QYWPRINT-SMSGQ", "VALUE \"S\".")));
}

// Each case lists only the lines that its choice decides, found anywhere in the output. A system
// name goes into a COBOL literal, so its bytes matter: A, tab, B, newline, C and one more control
// byte become "A B C " with the length of six kept, and A"B is written as "A""B". Target 11 puts
// QWPXPRNT in place of the default name QYWPRINT, but keeps a name such as PRTA.
TEST_F(PrintDest, ValuesChosenByTargetAndFile) {
  struct Case {
    const char* what;
    Options o;
    bool longLines;
    const char* systemName;  // null: no print file
    Lines expected;          // lines that must be present
  } cases[] = {
      {"batch, short lines, no file", {4, 2, true}, false, nullptr,
       {item(16, "10  QYWFILE-QYWPRINT-LRECL", "PIC S9(8) COMP"), atColumn(40, "VALUE +133."),
        atColumn(49, "VALUE \"QYWPRINT\"."), atColumn(40, "VALUE \"Q\".")}},
      {"batch, long lines, file", {4, 2, true, true}, true, "PRTA",
       {atColumn(40, "VALUE +650."), atColumn(49, "VALUE \"PRTA\"."), item(14, "88  QYWPLUD-QYWPRINT-FUL", "VALUE -06.")}},
      {"second batch target: dynamic access method O, its condition still Q", {7, 2, true}, false, nullptr,
       {item(16, "10  QYWSEQRS-QYWPRINT-ACC-METH", "PIC X(1)"), atColumn(40, "VALUE \"O\"."),
        item(18, "88  QYWSEQRS-QYWPRINT-TRUV", "VALUE \"Q\".")}},
      {"PC target, no file", {5, 3}, false, nullptr,
       {item(14, "05  QYWFILE-QYWPRINT-FIB-PTR", "USAGE POINTER"), atColumn(43, "VALUE NULL."),
        atColumn(40, "VALUE \"QYWP\"."), item(16, "10  QYWFILE-QYWPRINT-SOFT-OPEN", "PIC S9(4) COMP-5")}},
      {"PC target, file", {5, 3}, false, "OUT1", {atColumn(40, "VALUE \"OUT1\".")}},
      {"online host, no file", {3, 3}, true, nullptr,
       {atColumn(41, "VALUE +650."), atColumn(47, "VALUE \"QYWP\"."), atColumn(49, "VALUE \"QYWP\"."),
        atColumn(40, "VALUE \"3\"."), item(18, "88  QYWTSQ-QYWPRINT-TEMPAUX", "VALUE \"3\"."),
        item(18, "88  QYWSPOOL-QYWPRINT-SPOOL", "VALUE \"O\".")}},
      {"second online host, a file without a system name", {8, 3}, false, "", {atColumn(47, "VALUE \"QYWPRINT\".")}},
      {"midrange, no file", {11, 3, true}, false, nullptr,
       {atColumn(12, "05  CL-CMD-PRTF-LEN PIC 9(10)V9(5) COMP-3 VALUE 69."),
        atColumn(16, "10  CL-CMD-OVRPRTF PIC X(8) VALUE \"OVRPRTF \"."), atColumn(8, "01  QYWFILE-QYWPRINT-CONTROL."),
        atColumn(40, "VALUE \"QWPXPRNT\"."), atColumn(47, "\"QWPXPRNT\"."), atColumn(47, "PIC X(65)"),
        item(16, "10  QYWFILE-QYWPRINT-LRECL", "PIC S9(8) COMP-4"), item(18, "88 QYWFILE-QYWPRINT-COBOL", "VALUE SPACE.")}},
      {"midrange, the print file's default name", {11, 3, true}, false, "QYWPRINT", {atColumn(47, "\"QWPXPRNT\".")}},
      {"midrange, a printer file of its own", {11, 2, true}, true, "PRTA",
       {atColumn(40, "VALUE \"PRTA\"."), atColumn(47, "\"PRTA\"."), atColumn(40, "VALUE +650.")}},
      {"control bytes in the system name are written as blanks", {4, 2, true}, false, "A\tB\nC\x0e",
       {atColumn(49, "VALUE \"A B C \".")}},
      {"a bar in the system name stays in its literal", {3, 3}, false, "A|B", {atColumn(47, "VALUE \"A|B\".")}},
      {"a quotation mark in the system name is doubled", {4, 2, true}, false, "A\"B",
       {atColumn(49, "VALUE \"A\"\"B\".")}},
  };
  for (const auto& c : cases) {
    // Every case needs a fresh run, because a print file made for one case could still be found by
    // the next. The framework has already called SetUp once and will call TearDown at the end, so
    // this order keeps the calls paired. Options and flags must come after it, as SetUp puts back
    // the defaults and replaces the group.
    TearDown();
    SetUp();
    set(c.o);
    group_->flags[kLong] = c.longLines;
    // Null and empty differ. Null makes no file, and the online host blocks then show "QYWP"; an
    // empty string makes a file without a system name, and the value becomes "QYWPRINT".
    if (c.systemName) printFile(c.systemName);
    const Lines l = blocks();
    for (const std::string& e : c.expected) EXPECT_TRUE(testkit::hasLine(l, e)) << c.what << ": " << e << listing(l);
    expectWellFormed(l);
  }
}


// ---- line-count table ------------------------------------------------------------------

TEST_F(PrintDest, LinkageItemsByVariantAndOptions) {
  // The form of a destination follows the variant: the message-format variant keeps an
  // eight-character name, the print-file variant with PLUD a pointer. The PC target writes its
  // range table even when the group has no print maps, so an empty result is not to be expected
  // there.
  struct Case {
    const char* what;
    Options o;
    bool print;
    Lines groups;
    const char* dest;  // the picture of a table entry's destination, when there is a table
  } cases[] = {
      {"no print map", {4, 2, true, true}, false, {}, nullptr},
      {"online variant without PLUD", {4, 3}, true, {"QYWPRINT-LAST-LINE-PRINTED", "QYWLINE-BUFFER"}, nullptr},
      {"message-format variant", {1, 1, false, true}, true,
       {"QYWPRINT-LAST-LINE-PRINTED", "QYWLINECNT-TABLE", "QYWLCTSAVE-TABLE"}, "PIC X(8)."},
      {"print-file variant with PLUD", {4, 2, false, true}, true,
       {"QYWPRINT-LAST-LINE-PRINTED", "QYWLINECNT-TABLE", "QYWLCTSAVE-TABLE", "QYWPCB-PLUD", "QYWLINE-BUFFER"},
       "USAGE IS POINTER."},
      {"PC target without print maps", {5, 3}, false, {"QYWDBCS-RANGE-TABLE"}, nullptr},
      {"PC target", {5, 3, true}, true, {"QYWPRINT-LAST-LINE-PRINTED", "QYWLINE-BUFFER", "QYWDBCS-RANGE-TABLE"},
       nullptr},
  };
  for (const auto& c : cases) {
    set(c.o);
    group_->flags[kPrint] = c.print;
    const Lines l = lines([&] { task_.genMspLineCountTables(); });
    EXPECT_EQ(groups(l), c.groups) << c.what << listing(l);
    if (c.dest) {
      // Both tables are held to the same form of destination. Changing the picture in one of them
      // alone fails here.
      EXPECT_TRUE(testkit::hasLine(l, item(16, "15  QYWLINECNT-DEST", c.dest))) << c.what << listing(l);
      EXPECT_TRUE(testkit::hasLine(l, item(14, "15  QYWLCTSAVE-DEST", c.dest))) << c.what;
    }
    // The comparison works in both directions: the condition must be present for the PC target
    // with print maps and absent in every other case.
    EXPECT_EQ(testkit::hasLine(l, item(20, "88  QYWLINE-OUTLINE-YES", "VALUE X\"1B7E16\".")), c.o.target == 5 && c.print)
        << c.what;
    expectWellFormed(l);
  }
}

// Pins declarations that span several lines, where the position of a clause is as much a part of
// the result as its text.
TEST_F(PrintDest, LineCounterAndTableLayout) {
  set({4, 2, false, true});
  const Lines l = lines([&] { task_.genMspLineCountTables(); });
  EXPECT_TRUE(testkit::hasLine(l, atColumn(8, "01  QYWPRINT-LAST-LINE-PRINTED   PIC S9(4) COMP.")));
  EXPECT_TRUE(testkit::hasLine(l, atColumn(12, "88  QYWPRINT-TOP-OF-PAGE     VALUE ZERO.")));
  EXPECT_TRUE(testkit::hasLine(l, atColumn(12, "88  QYWPRINT-DEV-FULL        VALUE +4095.")));
  const size_t entry = testkit::findLine(l, item(14, "10  QYWLINECNT-ENTRY", "OCCURS 1 TO 99999 TIMES"));
  // Protects the copy of the three lines behind the table entry; entry + 3 is the last one read.
  ASSERT_LT(entry + 3, l.size()) << listing(l);
  EXPECT_EQ(Lines(l.begin() + entry + 1, l.begin() + entry + 4),
            (Lines{atColumn(44, "DEPENDING ON"), atColumn(44, "QYWLINECNT-MAX-ENTRIES"),
                   atColumn(44, "INDEXED BY QYWLINECNT-INDEX.")}));
  EXPECT_EQ(after(l, item(14, "10  QYWLCTSAVE-ENTRY", "OCCURS 1 TO 99999 TIMES")), atColumn(40, "DEPENDING ON"));
  EXPECT_TRUE(testkit::hasLine(l, item(18, "88  QYWLINECNT-CLOSED", "VALUE \"C\".")));
  // A result equal to the size means that the line was not found. The closed condition belongs to
  // the entries of QYWLINECNT alone, and its counterpart in the second table must not appear.
  EXPECT_EQ(testkit::findLine(l, item(18, "88  QYWLCTSAVE-CLOSED", "VALUE \"C\".")), l.size());
  // The declared sizes the table's arithmetic relies on: a 24-byte header and
  // the line buffer's two views of 605 bytes.
  EXPECT_EQ(testkit::declaredBytes(testkit::dataGroupLines(l, "QYWLINE-BUFFER")), 2u + 4 + 1 + 600);
  EXPECT_EQ(after(l, atColumn(8, "01  QYWPCB-PLUD.")), item(12, "05  QYWPCB-DBD-PLUD", "PIC X(8)."));
  EXPECT_TRUE(testkit::hasLine(l, item(12, "05  QYWPCB-URL-PLUD", "PIC S9(9) COMP.")));
}

// A COBOL pointer cannot be the target of a MOVE, so the variant decides the statement that stores
// a destination: MOVE for the name, SET for the pointer. The rest of the checks are the same for
// both variants.
TEST_F(PrintDest, DestinationSections) {
  struct Case {
    int variant;
    Lines storeDest;
  } cases[] = {
      {1, {atColumn(12, "MOVE QYWCURRENT-DEST"), atColumn(14, "TO QYWLINECNT-DEST(QYWLINECNT-CURRENT-INDEX)")}},
      {2, {atColumn(12, "SET QYWLINECNT-DEST(QYWLINECNT-CURRENT-INDEX)"), atColumn(14, "TO QYWCURRENT-DEST")}},
  };
  for (const auto& c : cases) {
    set({4, c.variant, false, true});
    const Lines l = lines([&] { task_.genMspPrintDestination(); });
    Lines names;
    for (const std::string& s : l)
      if (s.size() > 16 && s.compare(s.size() - 9, 9, " SECTION.") == 0) names.push_back(testkit::programText(s));
    EXPECT_EQ(names, (Lines{"QYWINIT-QYWLINECNT SECTION.", "QYWSET-LINECNT-DEST SECTION.",
                            "QYWADD-LINECNT-DEST SECTION.", "QYWALLOC-LINECNT SECTION.", "QYWFREE-LINECNT SECTION."}));
    const Lines add = testkit::sectionLines(l, "QYWADD-LINECNT-DEST");
    // The statement is two lines long. Finding the first and then looking at the line right behind
    // it proves that they belong together, which two separate searches would not.
    const size_t at = testkit::findLine(add, c.storeDest[0]);
    ASSERT_LT(at + 1, add.size()) << listing(add);
    EXPECT_EQ(add[at + 1], c.storeDest[1]);
    // From here to the end of the loop body this list hides the fixture's set(). Options have to
    // be chosen above it, as they are at the top of the loop.
    const Lines set = testkit::sectionLines(l, "QYWSET-LINECNT-DEST");
    EXPECT_TRUE(testkit::hasLine(set, atColumn(14, "WHEN  QYWLINECNT-INDEX > QYWLINECNT-CURRENT-SIZE")));
    const Lines alloc = testkit::sectionLines(l, "QYWALLOC-LINECNT");
    EXPECT_EQ(after(alloc, atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")),
              atColumn(44, "QYWRTS-MEM-REQUEST-BLOCK"));
    const Lines free = testkit::sectionLines(l, "QYWFREE-LINECNT");
    EXPECT_EQ(free.front(), atColumn(8, "QYWFREE-LINECNT SECTION."));
    EXPECT_TRUE(testkit::hasLine(free, atColumn(12, "MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM")));
    // A section ends with its exit paragraph and the EXIT statement, so the third line from the
    // end is the last one that does any work. The pointer is cleared there, after the request to
    // free the memory has been prepared, and not before.
    EXPECT_EQ(free[free.size() - 3], atColumn(12, "SET QYWRTS-MEM-LOCATION TO NULL."));
    expectWellFormed(l);
  }
}


// ---- message-format print ----------------------------------------------------------------

// The section headers of `l`, in order.
Lines sectionNames(const Lines& l) {
  // A header line holds seven blanks, the name and the nine characters of " SECTION.". The name is
  // therefore the line's length less 16: QYWPRINT-ONLINE makes a line of 31 characters and 15 are
  // kept. Lines of 16 characters or fewer cannot hold a name and are passed over.
  Lines names;
  for (const std::string& s : l)
    if (s.size() > 16 && s.compare(s.size() - 9, 9, " SECTION.") == 0)
      names.push_back(testkit::programText(s).substr(0, s.size() - 16));
  return names;
}

// Checks the list of sections first, then the statements within them whose order carries the
// logic. The excerpts are taken by section, so an equal line in another section cannot satisfy a
// check.
TEST_F(PrintDest, MessageFormatPrintSections) {
  set({1, 1});
  const Lines l = lines([&] { task_.genMspWypPrintLogic(); });
  EXPECT_EQ(sectionNames(l), (Lines{"QYWPRINT-ONLINE", "QYWPRINT-PREP-MSGQ", "QYWPOSITION-WYP-FLOAT-MAP",
                                    "QYWPOSITION-WYP-FIXED-MAP", "QYWPRINT-WYP-FORM-FEED", "QYWPRINT-WYP-SKIP-LINES",
                                    "QYWCLOSE-MSGQ-QYWPRINT", "QYWPURGE-MSGQ-QYWPRINT"}));
  expectWellFormed(l);

  const Lines online = testkit::sectionLines(l, "QYWPRINT-ONLINE");
  const size_t call = testkit::findLine(online, atColumn(12, "CALL \"CBLTHQU\" USING QYWHQU-ISRT"));
  // Thirteen lines after the call are compared, the last at call + 13. Further arguments stand
  // under the first one: after CALL "CBLTHQU" USING at column 12 that is column 33, and one column
  // more for "UQKRSVCS", whose name is longer by one character. A change of either name or of the
  // nesting moves these columns.
  ASSERT_LT(call + 13, online.size()) << listing(online);
  EXPECT_EQ(Lines(online.begin() + call + 1, online.begin() + call + 14),
            (Lines{atColumn(33, "QYWPCB-TP-ALT"), atColumn(33, "QYWPRTMAP-IO-AREA"), atColumn(33, "QYWMAP-MODNAME"),
                   atColumn(12, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM"),
                   atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), atColumn(34, "QYWRTS-REQUEST-BLOCK"),
                   atColumn(34, "QYWMSGQ-QYWPRINT-CONTROL"), atColumn(34, "QYWHQU-ISRT"), atColumn(34, "QYWPCB-TP-ALT"),
                   atColumn(34, "QYWPRTMAP-IO-AREA"), atColumn(12, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"),
                   atColumn(14, "GO TO QYWTERMINATE"), atColumn(12, "END-IF")}));
  EXPECT_EQ(after(online, atColumn(12, "MOVE QYWMSR-DEST-NAME TO QYWMSGQ-QYWPRINT-QYWDESTP")),
            atColumn(37, "QYWCURRENT-DEST"));

  // A failed change of destination drops the entry just added, then terminates.
  const Lines prep = testkit::sectionLines(l, "QYWPRINT-PREP-MSGQ");
  EXPECT_EQ(after(prep, atColumn(14, "CALL \"CBLTHQU\" USING QYWHQU-CHNG")), atColumn(35, "QYWPCB-TP-ALT"));
  const size_t branch = testkit::findLine(prep, atColumn(14, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"));
  ASSERT_LT(branch + 4, prep.size()) << listing(prep);
  // The order is the point of this check: GO TO leaves the section, so a SUBTRACT behind it would
  // not be reached and the count would still include the dropped entry.
  EXPECT_EQ(Lines(prep.begin() + branch + 1, prep.begin() + branch + 5),
            (Lines{atColumn(16, "SUBTRACT 1 FROM QYWLINECNT-CURRENT-SIZE"), atColumn(16, "GO TO QYWTERMINATE"),
                   atColumn(14, "END-IF"), atColumn(12, "END-IF.")}));
  EXPECT_EQ(after(prep, atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")),
            atColumn(34, "QYWRTS-MSGQ-REQUEST-BLOCK"));

  const Lines feed = testkit::sectionLines(l, "QYWPRINT-WYP-FORM-FEED");
  EXPECT_TRUE(testkit::hasLine(feed, atColumn(12, "MOVE +5 TO QYWWYP-BYPASS-LL")));
  // Reads the whole sentence from that line on, which shows that the SET stands as a sentence of
  // its own and is not the tail of a longer one.
  EXPECT_EQ(testkit::sentenceFrom(feed, testkit::findLine(feed, atColumn(12, "SET QYWPRINT-TOP-OF-PAGE TO TRUE."))),
            "SET QYWPRINT-TOP-OF-PAGE TO TRUE.");

  // A skip count of 0 writes no bypass record: the insert is inside the test.
  const Lines skip = testkit::sectionLines(l, "QYWPRINT-WYP-SKIP-LINES");
  // Makes the fixed positions below valid, the second line and the third from the end.
  ASSERT_GT(skip.size(), 4u);
  EXPECT_EQ(skip[1], atColumn(12, "IF QYWPRINT-SKIP-COUNT > ZERO"));
  EXPECT_EQ(skip[skip.size() - 3], atColumn(12, "END-IF."));
  EXPECT_EQ(after(skip, atColumn(14, "CALL \"CBLTHQU\" USING QYWHQU-ISRT")), atColumn(35, "QYWPCB-TP-ALT"));
  // Walks the lines between the IF and its END-IF. Offset 13 is column 14, one level deeper than
  // the IF at column 12, so a statement that slipped out of the test would be caught by its
  // indentation.
  for (size_t i = 2; i + 3 < skip.size(); ++i) EXPECT_GE(skip[i].find_first_not_of(' '), 13u) << skip[i];

  const Lines purge = testkit::sectionLines(l, "QYWPURGE-MSGQ-QYWPRINT");
  // Compares the entire section apart from its header, so this writer cannot gain or lose a line
  // unnoticed. The error service gets the same function and control block as the purge call before
  // it.
  EXPECT_EQ(Lines(purge.begin() + 1, purge.end()),
            (Lines{atColumn(12, "CALL \"CBLTHQU\" USING QYWHQU-PURG"), atColumn(33, "QYWPCB-TP-ALT"),
                   atColumn(12, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM"),
                   atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), atColumn(34, "QYWRTS-REQUEST-BLOCK"),
                   atColumn(34, "QYWMSGQ-QYWPRINT-CONTROL"), atColumn(34, "QYWHQU-PURG"), atColumn(34, "QYWPCB-TP-ALT"),
                   atColumn(12, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"), atColumn(14, "GO TO QYWTERMINATE"),
                   atColumn(12, "END-IF."), atColumn(8, "QYWPURGE-MSGQ-QYWPRINT-X."), atColumn(12, "EXIT.")}));
}


// ---- close of every destination ------------------------------------------------------------

TEST_F(PrintDest, CloseAllByTargetVariantAndOptions) {
  // Column and text together make up each marker. When the nesting in the writer changes, these
  // must change with it: a marker with an outdated column matches nothing, and the checks for
  // absent lines would then pass without testing anything.
  const std::string plud = atColumn(18, "SET ADDRESS OF QYWPCB-PLUD"), msgq = atColumn(18, "PERFORM QYWPRINT-PREP-MSGQ"),
                    dynamic = atColumn(14, "PERFORM QYWCLOSE-DYN-SEQ-QYWPRINT-SF"),
                    spool = atColumn(14, "PERFORM QYWCLOSE-SPOOL-QYWPRINT-SOFT"),
                    queue = atColumn(14, "PERFORM QYWCLOSE-TSQ-QYWPRINT-SOFT"),
                    hard = atColumn(14, "PERFORM QYWCLOSE-SEQ-QYWPRINT-HARD");
  struct Case {
    const char* what;
    Options o;
    Lines present, absent;  // present lines in that order
  } cases[] = {
      {"online host target, no options", {3, 3}, {spool, queue}, {plud, msgq, dynamic, hard}},
      {"second online host target, every option", {8, 3, true, true},
       {spool, queue, atColumn(12, "IF NOT QYWFILEX-QYWPRINT-CLOSED"), hard, dynamic, plud}, {msgq}},
      {"batch with SEQ and PLUD", {4, 2, true, true},
       {atColumn(12, "IF NOT QYWFILEX-QYWPRINT-CLOSED"), hard, atColumn(12, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE"),
        dynamic, atColumn(16, "MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM"),
        atColumn(16, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), atColumn(38, "QYWRTS-REQUEST-BLOCK"),
        atColumn(38, "QYWSEQRS-QYWPRINT-CONTROL"), plud, atColumn(20, "CALL \"UQKASADR\" USING QYWPRINT-ASAONLY-LINE"),
        atColumn(52, "QYWLINE-PTR")},
       {spool, msgq}},
      {"PC target: fetch without basing, then the nested test", {5, 3, true},
       {atColumn(12, "IF QYWFILE-QYWPRINT-FIB-PTR = NULLS"), atColumn(14, "MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM"),
        atColumn(36, "QYWFILE-QYWPRINT-CONTROL"), atColumn(14, "END-IF"), atColumn(12, "END-IF"),
        atColumn(12, "IF QYWFILE-QYWPRINT-FIB-PTR NOT = NULL"), atColumn(14, "SET ADDRESS OF QYWFILEI-QYWPRINT-CONTROL"),
        atColumn(16, "TO QYWFILE-QYWPRINT-FIB-PTR"), atColumn(14, "IF NOT QYWFILEX-QYWPRINT-CLOSED"),
        atColumn(16, "PERFORM QYWCLOSE-SEQ-QYWPRINT-HARD"), atColumn(14, "END-IF"), atColumn(12, "END-IF"),
        atColumn(12, "CONTINUE.")},
       {dynamic, spool, atColumn(14, "SET ADDRESS OF QYWFILEX-QYWPRINT-CONTROL TO QYWFILE-QYWPRINT-FIB-PTR")}},
      {"midrange with SEQ and PLUD", {11, 3, true, true},
       {atColumn(12, "IF NOT QYWFILE-QYWPRINT-CLOSED"), hard, plud,
        atColumn(20, "SET QYWLINE-PTR TO ADDRESS OF QYWPRINT-ASAONLY-LINE")},
       {dynamic, atColumn(20, "CALL \"UQKASADR\" USING QYWPRINT-ASAONLY-LINE")}},
      {"message-format variant without PLUD", {1, 1, true},
       {atColumn(12, "IF QYWRTS-PRT-DEST-PTR NOT = NULL"), atColumn(18, "SET ADDRESS OF QYWPCB-TP-ALT TO QYWMSR-DEST-PCB"),
        msgq, atColumn(18, "PERFORM QYWPRINT-WYP-FORM-FEED"),
        atColumn(18, "SET QYWLINECNT-CLOSED(QYWLINECNT-INDEX) TO TRUE"),
        atColumn(14, "MOVE ZERO TO QYWLINECNT-CURRENT-SIZE")},
       {hard, plud}},
      {"online variant without PLUD", {4, 3}, {atColumn(12, "CONTINUE.")},
       {atColumn(12, "IF QYWRTS-PRT-DEST-PTR NOT = NULL"), hard}},
  };
  for (const auto& c : cases) {
    set(c.o);
    const Lines l = lines([&] { task_.genMspCloseAllPrintMaps(); });
    const Lines body = testkit::sectionLines(l, "QYWCLOSE-ALL-PRT-MAPS");
    ASSERT_FALSE(body.empty()) << c.what;
    // Each search starts behind the previous match, which enforces the order and lets a repeated
    // line count twice. The PC case needs this: its list holds the END-IF at column 12 two times,
    // and each must be found at a place of its own.
    size_t from = 0;
    for (const std::string& p : c.present) {
      const size_t at = testkit::findLine(body, p, from);
      EXPECT_LT(at, body.size()) << c.what << ": " << p << listing(body);
      // After a miss the position stays where it was, so one missing line does not make the ones
      // after it fail as well.
      if (at < body.size()) from = at + 1;
    }
    for (const std::string& a : c.absent) EXPECT_FALSE(testkit::hasLine(body, a)) << c.what << ": " << a;
    expectWellFormed(l);
  }
  // With no print maps not even the section header is written. That differs from the last case
  // above, where print maps exist but nothing needs closing and the section holds just CONTINUE.
  group_->flags[kPrint] = 0;
  EXPECT_TRUE(lines([&] { task_.genMspCloseAllPrintMaps(); }).empty());
}

// The loop closes the current destination, asks the runtime for the next open one and ends when
// the pointer comes back null. The instance block must be based first, since the pointer to the
// extended block lies inside it, and both are based only under the test for a pointer that is not
// null.
TEST_F(PrintDest, FetchAndBaseOfTheSpoolKind) {
  set({3, 3});
  const Lines body = testkit::sectionLines(lines([&] { task_.genMspCloseAllPrintMaps(); }), "QYWCLOSE-ALL-PRT-MAPS");
  const size_t loop = testkit::findLine(body, atColumn(12, "PERFORM UNTIL QYWSPOOL-QYWPRINT-FIB-PTR = NULL"));
  // Seventeen lines are compared, up to the test that opens the part for the TSQ kind. Including
  // that line shows that nothing stands between the two parts.
  ASSERT_LT(loop + 18, body.size()) << listing(body);
  EXPECT_EQ(Lines(body.begin() + loop + 1, body.begin() + loop + 18),
            (Lines{atColumn(14, "MOVE QYWSPOOLX-QYWPRINT-QYWDEST TO QYWMSR-QYWDESTP-NAME"),
                   atColumn(14, "PERFORM QYWCLOSE-SPOOL-QYWPRINT-SOFT"),
                   atColumn(14, "MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM"),
                   atColumn(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), atColumn(36, "QYWRTS-REQUEST-BLOCK"),
                   atColumn(36, "QYWSPOOL-QYWPRINT-CONTROL"),
                   atColumn(14, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"), atColumn(16, "GO TO QYWTERMINATE"),
                   atColumn(14, "END-IF"), atColumn(14, "IF QYWSPOOL-QYWPRINT-FIB-PTR NOT = NULL"),
                   atColumn(16, "SET ADDRESS OF QYWSPOOLI-QYWPRINT-CONTROL"),
                   atColumn(18, "TO QYWSPOOL-QYWPRINT-FIB-PTR"),
                   atColumn(16, "SET ADDRESS OF QYWSPOOLX-QYWPRINT-CONTROL"),
                   atColumn(18, "TO QYWSPOOLI-QYWPRINT-XCB-PTR"), atColumn(14, "END-IF"), atColumn(12, "END-PERFORM"),
                   atColumn(12, "IF QYWTSQ-QYWPRINT-FIB-PTR = NULLS")}));
}

}  // namespace


namespace {

// The blocks and the based items as cobc reads them: the working storage and
// linkage section of a program that holds nothing else.
TEST_F(PrintDest, DataCompilesWithCobc) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  struct Case {
    const char* what;
    Options o;
    bool longLines;
  } cases[] = {
      {"batch, both options", {4, 2, true, true}, false},
      {"second batch target, long lines", {7, 3, true, true}, true},
      {"online host", {3, 3, true}, false},
      {"PC target", {5, 3, true, true}, false},
      {"message-format variant", {1, 1, true, true}, false},
      {"midrange", {11, 3, true, true}, true},
  };
  for (const auto& c : cases) {
    set(c.o);
    group_->flags[kLong] = c.longLines;
    // The newline is part of the text given to atColumn, so each call yields one complete source
    // line. Divisions and sections must come in the order COBOL requires: working storage,
    // linkage, then procedure.
    std::string program = atColumn(8, "IDENTIFICATION DIVISION.\n") + atColumn(8, "PROGRAM-ID. GRPP1.\n") +
                          atColumn(8, "DATA DIVISION.\n") + atColumn(8, "WORKING-STORAGE SECTION.\n");
    for (const std::string& s : blocks()) program += s + "\n";
    program += atColumn(8, "LINKAGE SECTION.\n");
    // These go under LINKAGE because they are based items, while the blocks written above need
    // storage and initial values of their own. The procedure part is a lone GOBACK, so any message
    // from cobc concerns the data.
    for (const std::string& s : lines([&] { task_.genMspLineCountTables(); })) program += s + "\n";
    program += atColumn(8, "PROCEDURE DIVISION.\n") + atColumn(12, "GOBACK.\n");
    const testkit::CobcResult r = testkit::cobcCheck(program, c.o.target, dir_);
    EXPECT_TRUE(r.passed) << c.what << "\n" << r.output << listing(testkit::splitLines(r.source));
  }
}


// Every comment the writers put out has its text: an empty one would be
// reported as a condition of the code writer.
TEST_F(PrintDest, EveryCommentHasItsText) {
  // All six writers run for every set of options, including the block writer that does not belong
  // to the target, so that comments on less usual paths are reached as well.
  for (Options o : {Options{4, 2, true, true}, Options{3, 3, true, true}, Options{1, 1, true, true},
                    Options{11, 3, true, true}, Options{5, 3, true, true}}) {
    set(o);
    const Lines l = lines([&] {
      task_.genMspFileControlBlocks();
      task_.genMspFileControlBlocks700();
      task_.genMspLineCountTables();
      task_.genMspPrintDestination();
      task_.genMspWypPrintLogic();
      task_.genMspCloseAllPrintMaps();
    });
    EXPECT_EQ(messages(), "") << o.target;
    for (const std::string& s : l) {
      if (s.size() > 6 && s[6] == '*') {
        // The search starts behind the asterisk in column 7. A line with nothing but blanks there,
        // or nothing at all, gives npos and fails.
        EXPECT_NE(s.find_first_not_of(' ', 7), std::string::npos) << o.target;
      }
    }
  }
}


// The blocks every program of the run unit shares carry no initial values:
// only their condition names have values, the closed status on a
// continuation line of its own.
TEST_F(PrintDest, SharedBlocksHaveNoInitialValues) {
  set({4, 2, true, true});
  const Lines l = blocks();
  for (const char* name : {"QYWFILEX-QYWPRINT-CONTROL", "QYWPLUDX-QYWPRINT-CONTROL"}) {
    const Lines group = testkit::dataGroupLines(l, name);
    ASSERT_FALSE(group.empty()) << name;
    // Holds the level number of the entry being read. It outlives the physical line because a
    // clause may continue on the next one.
    std::string entry;
    for (const std::string& s : group) {
      if (s.size() > 6 && s[6] == '*') continue;
      const std::string text = testkit::programText(s);
      const size_t at = text.find_first_not_of(' ');
      if (at == std::string::npos) continue;
      const std::string t = text.substr(at);
      // Only a line that starts with a level number changes the current entry. The continuation "C
      // " LOW-VALUES. starts with a quotation mark, so it still belongs to the 88 above it.
      if (t.size() > 2 && std::isdigit(static_cast<unsigned char>(t[0])) && t[2] == ' ') entry = t.substr(0, 2);
      // The plain text search also hits VALUES and LOW-VALUES, which is why continuation lines
      // have to be credited to the right entry.
      if (s.find("VALUE") != std::string::npos) {
        EXPECT_EQ(entry, "88") << name << ": " << s;
      }
    }
    // Both names have eight characters before the first hyphen, so the prefix can be cut at a
    // fixed length: QYWFILEX gives QYWFILEX-QYWPRINT-CLOSED. LOW-VALUES in the condition makes a
    // block of binary zeros read as closed, although no value has been set in it.
    const std::string closed = std::string(name).substr(0, 8) + "-QYWPRINT-CLOSED";
    EXPECT_EQ(after(group, item(16, "88  " + closed, "VALUES ARE")), atColumn(48, "\"C \" LOW-VALUES.")) << listing(group);
  }
}


// The sections with the blocks and based items they use, as cobc reads them:
// what the program's other writers declare (runtime blocks, instance blocks,
// the sections performed here) stands in, typed by its uses.
TEST_F(PrintDest, SectionsCompileWithCobc) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  struct Case {
    const char* what;
    Options o;
  } cases[] = {
      {"message-format variant", {1, 1, true, true}}, {"batch, both options", {4, 2, true, true}},
      {"online host", {3, 3, true, true}},            {"PC target", {5, 3, true, true}},
      {"midrange", {11, 3, true, true}},              {"online variant, no options", {6, 3}},
  };
  for (const auto& c : cases) {
    set(c.o);
    auto text = [&](const std::function<void()>& write) {
      std::string out;
      for (const std::string& s : lines(write)) out += s + "\n";
      return out;
    };
    const std::string data = text([&] { blocks(); });
    const std::string linkage = text([&] { task_.genMspLineCountTables(); });
    const std::string procedure = text([&] {
      // The destination sections are added only for the message-format variant or with PLUD, the
      // cases in which the sections compiled here work with the line-count table.
      if (c.o.variant == 1 || c.o.plud) task_.genMspPrintDestination();
      if (c.o.variant == 1) task_.genMspWypPrintLogic();
      task_.genMspCloseAllPrintMaps();
    });
    // The work data the sections share with the program's other writers, typed
    // as those declare it.
    std::string ownData = atColumn(8, "01  QYWPRINT-ASAONLY-LINE PIC X(7).\n") +
                          atColumn(8, "01  QYWPRINT-WORK.\n") +
                          atColumn(12, c.o.variant == 1 ? "05  QYWCURRENT-DEST PIC X(65).\n"
                                                        : "05  QYWCURRENT-DEST USAGE IS POINTER.\n") +
                          atColumn(12, "05  QYWLINE-PTR USAGE IS POINTER.\n") +
                          atColumn(12, "05  QYWPRINT-SKIP-COUNT PIC S9(4) COMP.\n") +
                          atColumn(12, "05  QYWFLOAT-AREA-REMAINING PIC S9(4) COMP.\n") +
                          atColumn(12, "05  QYWLINECNT-INITIAL-SIZE PIC S9(4) COMP.\n") +
                          atColumn(12, "05  QYWMPC-ROWS PIC S9(4) COMP.\n");
    // The instance and extended blocks the runtime hands out, based by pointer.
    std::string ownLinkage, ownSections;
    std::vector<std::string> kinds = {"QYWSPOOL", "QYWTSQ", "QYWSEQRS"};
    if (c.o.target == 5) kinds.push_back("QYWFILE");
    for (const std::string& k : kinds)
      ownLinkage += atColumn(8, "01  " + k + "I-QYWPRINT-CONTROL.\n") +
                    atColumn(12, "05  " + k + "I-QYWPRINT-XCB-PTR USAGE POINTER.\n") +
                    atColumn(8, "01  " + k + "X-QYWPRINT-CONTROL.\n") +
                    atColumn(12, "05  " + k + "X-QYWPRINT-QYWDEST PIC X(65).\n");
    testkit::CobcResult r;
    for (int round = 0; round < 4; ++round) {
      const std::string program = atColumn(8, "IDENTIFICATION DIVISION.\n") + atColumn(8, "PROGRAM-ID. GRPP1.\n") +
                                  atColumn(8, "DATA DIVISION.\n") + atColumn(8, "WORKING-STORAGE SECTION.\n") + data +
                                  ownData + atColumn(8, "LINKAGE SECTION.\n") + linkage + ownLinkage +
                                  atColumn(8, "PROCEDURE DIVISION.\n") + procedure + ownSections;
      r = testkit::cobcCheck(program, c.o.target, dir_);
      if (r.passed) break;
      for (const std::string& name : testkit::undefinedNames(r.output)) {
        if (program.find("PERFORM " + name) != std::string::npos || program.find("GO TO " + name) != std::string::npos) {
          ownSections += atColumn(8, name + " SECTION.\n") + atColumn(12, "EXIT.\n");
        } else if (program.find("SET ADDRESS OF " + name) != std::string::npos) {
          ownLinkage += atColumn(8, "01  " + name + " PIC X.\n");
        } else {
          for (const std::string& s : testkit::standInDeclaration(program, name)) ownData += s + "\n";
        }
      }
    }
    EXPECT_TRUE(r.passed) << c.what << "\n" << r.output << listing(testkit::splitLines(r.source));
  }
}


// The block writers trace their entry (and the general one its exit) even
// when they write nothing; the destination writer its entry.
TEST_F(PrintDest, TraceLines) {
  const std::string path = dir_ + "/print.trc";
  // Tracing has to be on before the writers run, and the print flag is cleared so that they have
  // nothing to write. Only the trace matters here; the lines themselves are dropped.
  modYRBMPFCB.get().start(AString(path), 1);
  group_->flags[kPrint] = 0;
  lines([&] {
    task_.genMspFileControlBlocks();
    task_.genMspFileControlBlocks700();
    task_.genMspPrintDestination();
  });
  // A static switch of Module, so it would stay on for later tests in the same process if it were
  // not put back.
  Module::bShowTrace = 0;
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  const std::string trace = all.str();
  size_t at = 0;
  for (const char* line :
       {"Entering Task_GenMapGroup::genMspFileControlBlocks()", "Leaving Task_GenMapGroup::genMspFileControlBlocks()",
        "Entering Task_GenMapGroup::genMspFileControlBlocks700()",
        "Entering Task_GenMapGroup::genMspPrintDestination()"}) {
    // Searching from the previous match checks the order of the lines. After a miss the position
    // is npos and the later searches fail too, so the first failure reported is the one to look
    // at.
    at = trace.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << trace;
  }
  // Pins the difference between the two block writers: the one for target 11 leaves no exit line
  // in the trace when it has nothing to write.
  EXPECT_EQ(trace.find("Leaving Task_GenMapGroup::genMspFileControlBlocks700()"), std::string::npos);
}

}  // namespace
