// The data of the mapping services program: the map group control block and
// the runtime members after it, the map I/O areas, the print control blocks of
// the linkage section, the characteristics entries, the clear adjuncts and
// print work areas, the message-format bypass data and the default values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cobc.h"
#include "linepart.h"
#include "mapiofixture.h"
#include "records.h"

namespace {

using testkit::programText;

// `text` standing at column `c` of a program text (which starts at column 8).
std::string col(size_t c, const std::string& text) { return std::string(c - 8, ' ') + text; }
// The program text of a line that starts after `indent` blanks with `head`
// and has `clause` at `column`, or one blank after a head that reaches it.
std::string pt(size_t indent, const std::string& head, size_t column, const std::string& clause) {
  // `used` is the last column the head fills on the physical line, because the head starts one
  // column after `indent` blanks. With indent 11 and a head of 25 characters it fills columns 12
  // to 36, so `used` is 36 and a clause at column 40 needs three blanks.
  const size_t used = indent + head.size();
  // Three outcomes: pad up to the column, no pad when the head's own trailing blank ends right
  // before the column, or one blank when the name has reached the column or run past it. "05
  // FILLER" with 18 blanks after indent 11 ends in column 39, so its clause starts at 40 with
  // nothing added.
  const size_t pad = used + 1 < column ? column - 1 - used : used + 1 == column && head.back() == ' ' ? 0 : 1;
  // The result is a program text, which begins at column 8, so seven of the indent's blanks are
  // dropped. `indent` must be at least 7, since the subtraction is unsigned and would wrap round
  // to a huge length.
  return std::string(indent - 7, ' ') + head + std::string(pad, ' ') + clause;
}
// The same without its leading blanks.
std::string it(size_t indent, const std::string& head, size_t column, const std::string& clause) {
  // Meant for `has` and `indexOf`, which trim the lines they search but not the text they are
  // given; a wanted text with leading blanks would never match.
  const std::string text = pt(indent, head, column, clause);
  return text.substr(text.find_first_not_of(' '));
}

// Each test fills `group_` through `map`, picks a target and a variant, then runs one writer of
// `task_` inside `code` or `comments` and compares the lines that come out. `task_` reads its own
// `mapGroup`, so a test that replaces `group_` has to set both before it adds maps.
class MspData : public MapIoFixture {
 protected:
  static constexpr uint8_t kPrinter = 21, kDbcsPrinter = 23, kDbcsDisplay = 22, kDisplay = 0;

  // The base set-up must run first, because it creates the `group_` used below and sets the
  // comment level to 0, which would undo the level chosen here. The comment settings are then in
  // place before `gen` is initialized again.
  void SetUp() override {
    MapIoFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    taskSet.commentLvl = 1;
    gen.initialize();
    // Date, time, COMP and SYNCHRONIZED texts are fixed so that the expected lines can be written
    // out literally; tests for other targets overwrite the last two.
    taskSet.strSynchronized = "SYNCHRONIZED";
    taskSet.runDate = "20261217";
    taskSet.runTime = "20150000";
    taskSet.genDate = "12/17/26";
    taskSet.genTime = "20:15:00";
    group_->myMod = ModDateTime("2026-12-01", "08:00:00");
    // This is the map group task declared at the end of the class, not the application task of the
    // same name that the base has already filled.
    task_.mapGroup = group_;
    task_.programName = "GRP1";
    // Variant 3, called the online variant in the case tables, is what a test gets unless it sets
    // another one.
    task_.mspVariant = 3;
  }

  // A map of the group from its definition, analysed; the group's flags
  // follow from its maps as the common analysis sets them.
  Tvl_Map* map(const std::string& name, MapSpec spec) {
    // The map is appended to whatever `group_` points at now, and the order of calls is the order
    // in which the writers meet the maps.
    Tvl_Map* m = analysedMap(name, spec);
    // Flags are only ever switched on here. A print map sets flag 2, another map flag 3, and one
    // double-byte device is enough for flag 1, so a test whose cases need different flags starts
    // each case with a new group.
    if (m->isPrintMap) group_->flags[2] = 1;
    else group_->flags[3] = 1;
    for (auto* d = seqFirst<Tvl_Device*>(m->devices); d; d = d->nextNode())
      if (d->element->isDbcsDevice()) group_->flags[1] = 1;
    return m;
  }
  // Rows and columns default to a page of 60 by 80, which the characteristics test expects back as
  // +60 and +80.
  static MapSpec spec(std::vector<uint8_t> devices, std::vector<MapFieldSpec> fields = {}, uint16_t startRow = 1) {
    MapSpec s;
    s.rows = 60;
    s.columns = 80;
    s.startRow = startRow;
    // A start row of 0 describes a floating map and takes column 0 with it; a map with a fixed
    // place starts in column 5.
    s.startColumn = startRow ? 5 : 0;
    s.devices = std::move(devices);
    s.fields = std::move(fields);
    return s;
  }
  static MapFieldSpec field(const std::string& name, uint16_t row, uint16_t column, uint16_t bytes,
                            const std::string& text = "", int16_t index = 0) {
    // `variable` works out a column from the index, 2 + 12 * (index - 1) for later occurrences;
    // the next line replaces it with the column the test asks for. Fields that share a name and
    // have indexes 1, 2, 3 become one array.
    MapFieldSpec f = variable(name, row, bytes, 0, "", index);
    f.column = column;
    f.text = text;
    return f;
  }
  // Areas keep the order of the calls, which matters because the first print area of the group is
  // the one used.
  void area(Enum_Device device, uint32_t row, uint32_t column, uint32_t depth, uint32_t width) {
    seqAppend<Tvl_MapGroup::Area*>(group_->areas, new Tvl_MapGroup::Area{device, row, column, depth, width});
  }

  // The program texts of the code lines a writer puts out.
  Lines code(const std::function<void()>& write) { return texts(write); }
  // The texts of the comment lines it puts out, in order.
  Lines comments(const std::function<void()>& write) {
    // A sink of its own is used instead of `written`, so a severe error is not caught here and
    // fails the test. The writer runs afresh, which is why tests call it once for code and once
    // for comments.
    testkit::GenSink sink;
    write();
    Lines out;
    // Column 7, index 6 of a physical line, holds the asterisk of a comment line. `texts` drops
    // exactly these lines, so the two helpers split the output between them.
    for (const std::string& l : sink.lines())
      if (l.size() > 7 && l[6] == '*') out.push_back(trimmed(l.substr(7)));
    return out;
  }
  // The COPY lines, without their indentation.
  static Lines copies(const Lines& lines) {
    Lines out;
    // `rfind` with position 0 can match only at the start, so this is a test for a prefix.
    for (const auto& l : lines)
      if (trimmed(l).rfind("COPY ", 0) == 0) out.push_back(trimmed(l));
    return out;
  }
  // The level-01 names, in order.
  static Lines records(const Lines& lines) {
    Lines out;
    // Level 01 has to stand at column 8, the first character of a program text; an indented "01"
    // is not counted. What is kept is the rest of that one line, such as "QYWWYP-T1 REDEFINES
    // QYWMAP-IO-AREA.", with its full stop but without continuation lines.
    for (const auto& l : lines)
      if (l.rfind("01 ", 0) == 0) out.push_back(trimmed(l.substr(2)));
    return out;
  }
  // Whether cobc takes the lines as working storage (`linkage` in the
  // linkage section, after `storage` in working storage); COPY lines of
  // runtime members are left out.
  void compiles(const Lines& lines, bool linkage = false, const Lines& storage = {}) {
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
    // Program texts have lost columns 1 to 7, so seven blanks are put back to make physical lines
    // again. COPY lines go because the members they name are not part of the text being compiled.
    auto body = [](const Lines& part) {
      std::string out;
      for (const auto& l : part)
        if (trimmed(l).rfind("COPY ", 0) != 0) out += std::string(7, ' ') + l + "\n";
      return out;
    };
    // The lines are wrapped in the smallest complete program, one that declares data and does
    // nothing, so a rejection comes from the data descriptions.
    std::string text = testkit::atColumn(8, "IDENTIFICATION DIVISION.") + "\n" +
                       testkit::atColumn(8, "PROGRAM-ID. P.") + "\n" + testkit::atColumn(8, "DATA DIVISION.") + "\n";
    // `storage` is used only together with `linkage`; without it the lines themselves are the
    // working storage.
    if (linkage)
      text += testkit::atColumn(8, "WORKING-STORAGE SECTION.") + "\n" + body(storage) +
              testkit::atColumn(8, "LINKAGE SECTION.") + "\n";
    else
      text += testkit::atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
    text += body(lines);
    text += testkit::atColumn(8, "PROCEDURE DIVISION.") + "\n" + testkit::atColumn(12, "CONTINUE.") + "\n";
    // On failure the message carries what cobc reported and the complete source, since the lines
    // alone would lack the wrapper that its line numbers refer to.
    testkit::CobcResult r = testkit::cobcCheck(text, taskSet.targSys(), dir_, "P");
    EXPECT_TRUE(r.passed) << r.output << r.source;
  }

  // Hides the base's `task_` of another type. The base's set-up still works on its own member, so
  // everything this task needs is assigned in `SetUp` above.
  Task_GenMapGroup task_{"GRP1"};
};

// ---- map group control block ----

TEST_F(MspData, ControlBlockIdentifiesTheProgram) {
  // The program name set below differs from the group name GRP1, so the expected GRPP1 shows that
  // the value is taken from `programName`.
  map("P1", spec({kPrinter}));
  target(3);
  task_.programName = "GRPP1";
  const Lines l = code([&] { task_.genMspMapGroupControlBlock(); });
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "01  QYWMGC-PROFILE SYNCHRONIZED.");
  // The 14 lines directly after the level 01, in order and with exact columns: each clause and the
  // VALUE on its continuation line stand at column 40. The rest of the block is looked up by text
  // further down.
  const Lines expected = {
      pt(11, "05  FILLER" + std::string(18, ' '), 40, "PIC X(8)"),
      col(40, "VALUE \"UQKAHMGC\"."),
      pt(11, "05  QYWMGC-PGMNAME" + std::string(10, ' '), 40, "PIC X(8)"),
      col(40, "VALUE \"GRPP1\"."),
      col(12, "05  QYWMGC-GEN-DATE-TIME."),
      pt(13, "10  QYWMGC-GEN-DATE       ", 40, "PIC X(8)"),
      col(40, "VALUE \"20261217\"."),
      pt(13, "10  QYWMGC-GEN-TIME       ", 40, "PIC X(8)"),
      col(40, "VALUE \"20150000\"."),
      pt(11, "05  QYWMGC-GEN-VERSION      ", 40, "PIC X(16)"),
      col(40, "VALUE SPACES."),
      pt(11, "05  QYWMGC-COB-SYS          ", 40, "PIC X(8)"),
      col(40, "VALUE \"KROTOVA\"."),
      col(12, "05  QYWMGS-FLOATING-AREA."),
  };
  EXPECT_EQ(Lines(l.begin() + 1, l.begin() + 1 + expected.size()), expected) << listing(l);
  EXPECT_TRUE(has(l, "05  QYWMGC-TBL-LOADED-SW    PIC X(1) VALUE \"N\".")) << listing(l);
  EXPECT_TRUE(has(l, "88  QYWMGC-TBL-NOT-LOADED VALUE \"N\"."));
  EXPECT_TRUE(has(l, "88  QYWMGC-TBL-LOADED     VALUE \"Y\"."));
  // Every byte the runtime reads: 64 of texts, four halfwords, the switch.
  const Lines lines = testkit::dataGroupLines(
      [&] {
        // `dataGroupLines` is given physical lines, so the seven columns removed by `code` are
        // added again.
        Lines full;
        for (const auto& t : l) full.push_back(std::string(7, ' ') + t);
        return full;
      }(),
      "QYWMGC-PROFILE");
  // The summands are the two 8-byte names, 16 for date and time, 16 for the version, 8 for the
  // system text, 8 for four binary halfwords and 1 for the switch: 65 bytes. A field added to or
  // dropped from the group changes the sum.
  EXPECT_EQ(testkit::declaredBytes(lines), 8u + 8 + 16 + 16 + 8 + 8 + 1);
  const Lines c = comments([&] { task_.genMspMapGroupControlBlock(); });
  // The heading is the second comment line, so two must exist before it is read.
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[1], "Map group control block");
  compiles(l);
}

TEST_F(MspData, ControlBlockOnTheMidrangeTargetHasNoSynchronizedWord) {
  map("P1", spec({kPrinter}));
  target(11);
  taskSet.strSynchronized = "";
  taskSet.strComp = "COMP-4";
  const Lines l = code([&] { task_.genMspMapGroupControlBlock(); });
  // With no SYNCHRONIZED text the blank before it stays, which leaves the full stop standing alone
  // after the name.
  EXPECT_EQ(l[0], "01  QYWMGC-PROFILE .");
  EXPECT_TRUE(has(l, "10  QYWMGC-FLT-AREA-ST-ROW  PIC S9(4) COMP-4")) << listing(l);
}

TEST_F(MspData, FloatingAreaOfTheGroupsPrintDevice) {
  // The expected values are start row, start column, depth and width. Without a print area they
  // fall back to 1, 1, 66 and a width of 132, or 158 when a print map has the double-byte printer;
  // a display area does not count.
  struct Case {
    const char* what;
    bool dbcsMap;
    std::vector<std::array<uint32_t, 5>> areas;  // device, row, column, depth, width
    std::array<int, 4> expected;
  } cases[] = {
      {"no area", false, {}, {1, 1, 66, 132}},
      {"no area, a double-byte device in the group", true, {}, {1, 1, 66, 158}},
      {"a display area only", false, {{kDisplay, 2, 3, 24, 80}}, {1, 1, 66, 132}},
      {"display, then two print areas: the first print area wins", false,
       {{kDisplay, 2, 3, 24, 80}, {kPrinter, 5, 7, 50, 100}, {kDbcsPrinter, 9, 9, 9, 9}},
       {5, 7, 50, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new group for each case, because areas, maps and the double-byte flag of the previous case
    // would otherwise still be there.
    group_ = new Tvl_MapGroup(AString("GRP1"));
    task_.mapGroup = group_;
    map("P1", spec({c.dbcsMap ? kDbcsPrinter : kPrinter}));
    for (const auto& a : c.areas) area(static_cast<Enum_Device>(a[0]), a[1], a[2], a[3], a[4]);
    const Lines l = code([&] { task_.genMspMapGroupControlBlock(); });
    // The names are padded to eight characters so that PIC lands in column 42: the item starts at
    // 14 and has 20 characters before the padded name.
    const char* names[] = {"ST-ROW  ", "ST-COL  ", "DEPTH   ", "WIDTH   "};
    for (int i = 0; i < 4; ++i) {
      // The search ignores indentation; the two checks after it then fix the exact columns of the
      // item and of its VALUE line.
      const size_t at = indexOf(l, std::string("10  QYWMGC-FLT-AREA-") + names[i] + "PIC S9(4) COMP");
      ASSERT_NE(at, std::string::npos) << listing(l);
      EXPECT_EQ(l[at], col(14, std::string("10  QYWMGC-FLT-AREA-") + names[i] + "PIC S9(4) COMP"));
      EXPECT_EQ(l[at + 1], col(42, "VALUE +" + std::to_string(c.expected[i]) + "."));
    }
  }
}

TEST_F(MspData, RuntimeMembersOfWorkingStorage) {
  // Members are listed in the order expected, since whole lists are compared. Variants 1 and 2 add
  // members that variant 3 lacks, a date edit and a mixed message field each add one at the end,
  // and the midrange target uses another prefix and has no counterpart of UQKRHMEM.
  struct Case {
    const char* what;
    int target;
    uint8_t variant;
    bool plud, dateEdit, mixedMessage;
    Lines members;
  } cases[] = {
      {"message-format variant", 1, 1, false, false, false,
       {"UQKRHDLI", "UQKEHERR", "UQKRHMNE", "UQKRHRTS", "UQKRHRRB", "UQKRHWRK", "UQKMHMSG", "UQKRHMEM", "UQK1HMRB",
        "UQKSHHEX", "UQKSHNUM"}},
      {"online variant on a transaction-monitor target", 3, 3, false, false, false,
       {"UQKEHERR", "UQKRHMNE", "UQKRHRRB", "UQKRHWRK", "UQKMHMSG", "UQKRHMEM", "UQKSHHEX", "UQKSHNUM"}},
      {"PC target", 5, 3, false, false, false,
       {"UQKEHERR", "UQKRHMNE", "UQKRHRRB", "UQKRHWRK", "UQKMHMSG", "UQKRHMEM", "UQKSHHEX", "UQKSHNUM"}},
      {"batch print variant with PLUD, date edits and a mixed message field", 4, 2, true, true, true,
       {"UQKRHDLI", "UQKEHERR", "UQKRHMNE", "UQKRHRTS", "UQKRHRRB", "UQKRHWRK", "UQKMHMSG", "UQKRHMEM", "UQKSHHEX",
        "UQKSHNUM", "UQKRDTWK", "UQKSHMIX"}},
      {"midrange target", 11, 3, false, true, true,
       {"WPXEHERR", "WPXRHMNE", "WPXRHRRB", "WPXRHWRK", "WPXMHMSG", "WPXSHHEX", "WPXSHNUM", "WPXRDTWK", "WPXSHMIX"}},
  };
  map("P1", spec({kPrinter}));
  // The text is appended to every COPY statement before its full stop, so the expected lines are
  // built with the same suffix.
  taskSet.strRepl = " SUPPRESS";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target(c.target);
    control_.genMspPlud = c.plud;
    task_.mspVariant = c.variant;
    // Both flags are assigned in every case, not just switched on, so one group can serve the
    // whole table.
    group_->flags[0] = c.dateEdit;
    group_->flags[4] = c.mixedMessage;
    Lines expected;
    for (const auto& m : c.members) expected.push_back("COPY " + m + " SUPPRESS.");
    const Lines l = code([&] { task_.genMspMapGroupControlBlock(); });
    EXPECT_EQ(copies(l), expected) << listing(l);
  }
}

// ---- map I/O areas ----

TEST_F(MspData, MapIoAreaRedefinesTheCommonAreaForEachTerminalMap) {
  // P1 stands between the two terminal maps on purpose: it must leave no record behind. The three
  // LIST fields are occurrences of one array and must come out as a single item with OCCURS 3
  // TIMES.
  target(2);
  map("T1", spec({kDisplay}, {field("NAME", 3, 10, 12), field("LIST", 5, 2, 4, "", 1), field("LIST", 6, 2, 4, "", 2),
                              field("LIST", 7, 2, 4, "", 3)}));
  map("P1", spec({kPrinter}, {field("PRT", 2, 2, 10)}));
  map("T2", spec({kDisplay}));
  const Lines l = code([&] { task_.genMapIOArea(); });
  EXPECT_EQ(records(l), (Lines{"QYWWYP-T1 REDEFINES QYWMAP-IO-AREA.", "QYWWYP-T2 REDEFINES QYWMAP-IO-AREA."}))
      << listing(l);
  // In a terminal map each field is a group of an 8-byte attribute part and its data, and the
  // OCCURS clause stands on the group at column 40, so it repeats both.
  const Lines t1 = {
      "01  QYWWYP-T1 REDEFINES QYWMAP-IO-AREA.",
      pt(11, "05  QYWWYP-T1-HEADER     ", 40, "PIC X(72)."),
      col(12, "05  QYWMAP-DATA."),
      col(14, "10  NAME."),
      pt(15, "15  QYWATTR ", 40, "PIC X(8)."),
      pt(15, "15  QYWDATA ", 40, "PIC X(12)."),
      pt(13, "10  LIST ", 40, "OCCURS 3 TIMES."),
      pt(15, "15  QYWATTR ", 40, "PIC X(8)."),
      pt(15, "15  QYWDATA ", 40, "PIC X(4)."),
  };
  const size_t at = indexOf(l, t1[0]);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(Lines(l.begin() + at, l.begin() + at + t1.size()), t1) << listing(l);
  // A map without variable fields has its header alone.
  EXPECT_EQ(trimmed(l.back()), it(11, "05  QYWWYP-T2-HEADER     ", 40, "PIC X(72)."));
  // `has` compares whole trimmed lines, so each text here must be a comment line by itself.
  const Lines c = comments([&] { task_.genMapIOArea(); });
  EXPECT_TRUE(has(c, "Map T1")) << listing(c);
  EXPECT_TRUE(has(c, "T2"));
  EXPECT_FALSE(has(c, "P1"));
  EXPECT_TRUE(has(c, "Map I/O area of map T1"));
  EXPECT_TRUE(has(c, "Target system ZOR/VS") || has(c, std::string("Target system ") + enumToString(sys_ZORVS)));
}

TEST_F(MspData, PrintMapIoAreaPutsTheOccursPhraseAfterTheName) {
  // A print map differs from a terminal map in three ways: a 14-byte header, no attribute part
  // before the data, and OCCURS one blank after the name instead of at column 40.
  target(1);
  taskSet.strRepl = " SUPPRESS";
  map("T1", spec({kDisplay}, {field("TERM", 3, 10, 12)}));
  map("P1", spec({kPrinter}, {field("LIST", 5, 2, 4, "", 1), field("LIST", 6, 2, 4, "", 2),
                              field("LIST", 7, 2, 4, "", 3)}));
  const Lines l = code([&] { task_.genPrintMapIOArea(); });
  const Lines expected = {
      col(12, "COPY UQKAHMPI SUPPRESS."),
      pt(7, "01  QYWWYP-P1" + std::string(16, ' '), 40, "REDEFINES QYWPRTMAP-IO-AREA."),
      pt(11, "05  QYWWYP-P1-HEADER     ", 40, "PIC X(14)."),
      col(12, "05  QYWMAP-DATA."),
      col(14, "10  LIST OCCURS 3 TIMES."),
      pt(15, "15  QYWDATA ", 40, "PIC X(4)."),
  };
  // The complete output is compared, so the COPY line must come first and the terminal map T1 must
  // add nothing.
  EXPECT_EQ(l, expected) << listing(l);
  const Lines c = comments([&] { task_.genPrintMapIOArea(); });
  EXPECT_TRUE(has(c, "Map P1")) << listing(c);
  EXPECT_FALSE(has(c, "Map T1"));
  EXPECT_TRUE(has(c, "Target system 1"));
}

// ---- print control blocks of the linkage section ----

TEST_F(MspData, LinkageBlockPairsByTargetAndOptions) {
  struct Case {
    const char* what;
    int target;
    bool seq;
    Lines blocks;
  } cases[] = {
      {"PC target", 5, false, {"QYWFILEI", "QYWFILEX"}},
      {"PC target with SEQ", 5, true, {"QYWFILEI", "QYWFILEX", "QYWSEQRSI", "QYWSEQRSX"}},
      {"transaction-monitor host with SEQ", 3, true,
       {"QYWSEQRSI", "QYWSEQRSX", "QYWSPOOLI", "QYWSPOOLX", "QYWTSQI", "QYWTSQX"}},
      {"second host", 8, false, {"QYWSPOOLI", "QYWSPOOLX", "QYWTSQI", "QYWTSQX"}},
      {"batch without SEQ", 4, false, {}},
      {"batch with SEQ", 4, true, {"QYWSEQRSI", "QYWSEQRSX"}},
  };
  map("P1", spec({kPrinter}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target(c.target);
    // The option is set anew in every case, because `control_` keeps the value of the case before.
    control_.genMspSeq = c.seq;
    const Lines l = code([&] { task_.genMspLinkage(); });
    Lines expected;
    for (const auto& b : c.blocks) expected.push_back(b + "-QYWPRINT-CONTROL SYNC.");
    Lines got;
    for (const auto& r : records(l)) got.push_back(trimmed(r));
    EXPECT_EQ(got, expected) << listing(l);
    // Batch without SEQ writes no block at all, so there is nothing to compile.
    if (!l.empty()) compiles(l, true);
  }
}

TEST_F(MspData, LinkageWritesNothingWithoutPrintMaps) {
  map("T1", spec({kDisplay}));
  // With a print map each of these targets does write blocks, as the table above shows; the empty
  // result therefore comes from the group having only a terminal map.
  for (int t : {3, 5, 8}) {
    target(t);
    control_.genMspSeq = 1;
    EXPECT_TRUE(code([&] { task_.genMspLinkage(); }).empty()) << t;
  }
}

TEST_F(MspData, LinkageBlockShapes) {
  map("P1", spec({kPrinter}));
  // The spool block's extended part ends in 72 more bytes on the second host.
  for (int t : {3, 8}) {
    target(t);
    control_.genMspSeq = 0;
    const Lines l = code([&] { task_.genMspLinkage(); });
    ASSERT_FALSE(l.empty());
    // The count over all lines makes sure that no other block has a 72-byte item, and that target
    // 3 has none.
    EXPECT_EQ(countOf(l, "PIC X(72)."), t == 8 ? 1 : 0) << listing(l);
    const size_t filler = indexOf(l, it(14, "05  FILLER", 40, "PIC X(72)."));
    // The two lines before the filler are the name of the last reserved item and its PIC on a line
    // of its own, which pins the filler to the place after that item.
    if (t == 8) {
      ASSERT_NE(filler, std::string::npos);
      EXPECT_EQ(trimmed(l[filler - 1]), "PIC S9(9) COMP.");
      EXPECT_EQ(trimmed(l[filler - 2]), "05  QYWSPOOLX-QYWPRINT-RESERVED3");
    }
  }
  // The length line itself, for both compiler options.
  target(5);
  taskSet.strComp = "COMP-5";
  // Option 2 gives a signed length, option 1 an unsigned one. The unsigned picture has two blanks
  // after PIC, so the digits stay in the same column.
  for (uint8_t option : {1, 2}) {
    control_.cobolType = option;
    const Lines l = code([&] { task_.genMspLinkage(); });
    const size_t at = indexOf(l, it(14, "05  QYWFILEX-QYWPRINT-LL", 40,
                                        option == 2 ? "PIC S9(9) COMP-5." : "PIC  9(9) COMP-5."));
    EXPECT_NE(at, std::string::npos) << int(option) << listing(l);
  }
}

TEST_F(MspData, LinkageContinuationLinesOutsideThePrintFileBlock) {
  map("P1", spec({kPrinter}));
  target(3);
  // Without SEQ, target 3 writes only the spool and queue pairs, the ones looked at here.
  control_.genMspSeq = 0;
  const Lines l = code([&] { task_.genMspLinkage(); });
  // This name ends in column 44, past clause column 40, so its picture moves to the next line at
  // column 50.
  const size_t use = indexOf(l, "05  QYWTSQX-QYWPRINT-USE-COUNT");
  ASSERT_NE(use, std::string::npos) << listing(l);
  EXPECT_EQ(l[use + 1], col(50, "PIC S9(4) COMP."));
  const size_t write = indexOf(l, "88  QYWTSQX-QYWPRINT-REQ-WRITE");
  ASSERT_NE(write, std::string::npos);
  EXPECT_EQ(trimmed(l[write + 1]), "VALUE \"WRITE\".");
  const size_t rc = indexOf(l, it(14, "05  QYWTSQX-QYWPRINT-RC", 40, "PIC  9(2)."));
  ASSERT_NE(rc, std::string::npos) << listing(l);
  // A name that reaches the clause column keeps one blank before it.
  EXPECT_EQ(l[rc + 1], col(17, "88  QYWTSQX-QYWPRINT-ERR VALUE 01 THRU 03"));
  // The value list runs on here: return codes 01 to 03 and 05 to 99 are errors, which leaves 00
  // and 04 out.
  EXPECT_EQ(l[rc + 2], col(46, "05 THRU 99."));
  // The line before the return code belongs to the second request, CLOSE; together with WRITE
  // above, these are the two requests counted below for the queue block.
  EXPECT_EQ(l[rc - 1], col(40, "VALUE \"CLOSE\"."));
  EXPECT_TRUE(has(l, "05  QYWTSQX-QYWPRINT-NAME PIC X(8).")) << listing(l);
  // The queue block names its item; the spool block has a single request.
  EXPECT_TRUE(has(l, it(14, "05  QYWTSQX-QYWPRINT-ITEM", 40, "PIC S9(9) COMP."))) << listing(l);
  EXPECT_EQ(countOf(l, "QYWSPOOLX-QYWPRINT-REQ-"), 1);
  EXPECT_EQ(countOf(l, "QYWTSQX-QYWPRINT-REQ-"), 2);
  const Lines c = comments([&] { task_.genMspLinkage(); });
  EXPECT_TRUE(has(c, "Control block of the spool print destination")) << listing(c);
}

// ---- characteristics ----

TEST_F(MspData, CharacteristicsEntryOfAPrintMap) {
  target(3);
  // Start row 3 and the start column 5 that goes with it must show up as +3 and +5; because the
  // row is not 0, the floating switch is expected to be "N".
  Tvl_Map* m = map("P1", spec({kPrinter}, {}, 3));
  // Set by hand after the analysis, so that the switch is "Y" here.
  m->SOSIhasPos = 1;
  const Lines l = code([&] { task_.genMspMapCharacteristics(); });
  const Lines expected = {
      "01 QYWMPC-P1 SYNCHRONIZED.",
      pt(11, "05  QYWMPC-P1-ST-ROW ", 40, "PIC S9(4) COMP"),
      col(40, "VALUE +3."),
      pt(11, "05  QYWMPC-P1-ST-COL ", 40, "PIC S9(4) COMP"),
      col(40, "VALUE +5."),
      pt(11, "05  QYWMPC-P1-ROWS ", 40, "PIC S9(4) COMP"),
      col(40, "VALUE +60."),
      pt(11, "05  QYWMPC-P1-COLS ", 40, "PIC S9(4) COMP"),
      col(40, "VALUE +80."),
      pt(11, "05  QYWMPC-P1-SOSI-POS-SW ", 40, "PIC X(1)"),
      col(40, "VALUE \"Y\"."),
      pt(13, "88 QYWMPC-P1-SOSI-POS ", 40, "VALUE \"Y\"."),
      pt(11, "05  QYWMPC-P1-FLOATING-SW ", 40, "PIC X(1)"),
      col(40, "VALUE \"N\"."),
      pt(13, "88 QYWMPC-P1-FLOATING ", 40, "VALUE \"Y\"."),
      pt(11, "05  QYWMPC-P1-NAME ", 40, "PIC X(8)"),
      col(40, "VALUE \"PRINTER\"."),
      pt(11, "05  QYWMPC-P1-DEV-ROWS ", 40, "PIC S9(4) COMP"),
      col(40, "VALUE +255."),
      pt(11, "05  QYWMPC-P1-DEV-COLS ", 40, "PIC S9(4) COMP"),
      col(40, "VALUE +132."),
  };
  EXPECT_EQ(l, expected) << listing(l);
  compiles(l);
}

TEST_F(MspData, CharacteristicsByMapKindDeviceAndTarget) {
  // A map can have several devices but has one entry, so one device must be chosen. The cases show
  // the one with fewer columns winning: 132 over 158, and 80 over 132, with name and rows taken
  // from the same device.
  struct Case {
    const char* what;
    int target;
    std::vector<uint8_t> devices;
    uint16_t startRow;
    Lines present;
  } cases[] = {
      {"floating map", 3, {kPrinter}, 0,
       {it(11, "05  QYWMPC-P1-ST-ROW ", 40, "PIC S9(4) COMP"), "VALUE +0.", "VALUE \"Y\".", "VALUE \"PRINTER\"."}},
      {"printers of 132 and 158 columns: the narrower", 3, {kPrinter, kDbcsPrinter}, 1,
       {"VALUE \"PRINTER\".", "VALUE +132."}},
      {"a printer and an 80-column device: the 80-column one", 3, {kPrinter, kDbcsDisplay}, 1,
       {"VALUE \"DBDSP\".", "VALUE +80.", "VALUE +24."}},
      {"midrange target", 11, {kPrinter}, 1, {"01 QYWMPC-P1 .", it(11, "05  QYWMPC-P1-ROWS ", 40, "PIC S9(4) COMP-4")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    group_ = new Tvl_MapGroup(AString("GRP1"));
    task_.mapGroup = group_;
    target(c.target);
    taskSet.strComp = c.target == 11 ? "COMP-4" : "COMP";
    taskSet.strSynchronized = c.target == 11 ? "" : "SYNCHRONIZED";
    map("P1", spec(c.devices, {}, c.startRow));
    const Lines l = code([&] { task_.genMspMapCharacteristics(); });
    for (const auto& p : c.present) EXPECT_TRUE(has(l, p)) << p << listing(l);
    // `has` cannot tell which item a value belongs to, so positions are checked too. After the
    // level 01 each item takes two lines: index 2 is the start row, 4 the start column, and 13 the
    // floating switch, since the SOSI switch has one extra level 88 line.
    if (c.startRow == 0) {
      EXPECT_EQ(trimmed(l[2]), "VALUE +0.");
      EXPECT_EQ(trimmed(l[4]), "VALUE +0.");
      EXPECT_EQ(trimmed(l[13]), "VALUE \"Y\".");
    }
  }
}

TEST_F(MspData, CharacteristicsOnlyForPrintMaps) {
  map("T1", spec({kDisplay}));
  // Checked before any print map exists; the same group then grows to show that terminal maps
  // between print maps are skipped and the order is kept.
  EXPECT_TRUE(code([&] { task_.genMspMapCharacteristics(); }).empty());
  map("P1", spec({kPrinter}));
  map("T2", spec({kDisplay}));
  map("P2", spec({kPrinter}));
  EXPECT_EQ(records(code([&] { task_.genMspMapCharacteristics(); })),
            (Lines{"QYWMPC-P1 SYNCHRONIZED.", "QYWMPC-P2 SYNCHRONIZED."}));
}

// ---- clear adjuncts and print working data ----

TEST_F(MspData, ClearAdjunctsByVariantAndTarget) {
  // The print-file variant gets its whole set of records even with a terminal map only, while the
  // online variant on a host then writes just the first two. The initial size is +112 for the
  // message-format variant and +64 for the others.
  struct Case {
    const char* what;
    int target;
    uint8_t variant;
    bool plud, printMap;
    const char* initialSize;
    Lines records;
    Lines present, absent;
  } cases[] = {
      {"message-format variant", 1, 1, false, true, "+112",
       {"QYWCLEAR-ADJUNCTS.", "QYWPRINT-WORK."},
       {it(11, "05  QYWSAVE-CURSOR-OUT-NAME", 40, "PIC X(32)."), "05  QYWLINE-PTR-NUM REDEFINES QYWLINE-PTR"},
       {"QYWPRINT-MAP"}},
      {"print-file variant with PLUD", 4, 2, true, false, "+64",
       {"QYWCLEAR-ADJUNCTS.", "QYWPRINT-WORK.", "QYWPRINT-MAP.", "QYWMSG-TEXT-BUFFER", "QYWPLUD-OPEN-OUTA",
        "QYWPRINT-SKIP-LINE.", "QYWPRINT-STATUS-SWITCHES.", "QYWPRINT-ASAONLY-LINE."},
       {it(11, "05  QYWCURRENT-DEST", 40, "USAGE IS POINTER.")},
       {"QYWSAVE-CURSOR-OUT-NAME"}},
      {"online variant on the PC", 5, 3, false, true, "+64",
       {"QYWCLEAR-ADJUNCTS.", "QYWPRINT-WORK.", "QYWPRINT-MAP.", "QYWMSG-TEXT-BUFFER", "QYWPRINT-SKIP-LINE.",
        "QYWPRINT-STATUS-SWITCHES.", "QYWHELD-BUFFER-MASK.", "QYWWRIT-BUFFER-MASK.", "QYWPRINT-ASAONLY-LINE."},
       {it(11, "05  QYWPRINT-WORK-IDX4", 40, "PIC S9(4) COMP."), it(11, "05  QYWDBCS-IN-DBCS-SW", 40, "PIC X"),
        it(15, "15  QYWHELD-OUTLINE-LL", 50, "PIC S9(4) COMP.")},
       {"QYWPLUD-OPEN-OUTA"}},
      {"online variant on a host without a print map", 3, 3, false, false, "+64",
       {"QYWCLEAR-ADJUNCTS.", "QYWPRINT-WORK."}, {}, {"QYWCURRENT-DEST", "QYWPRINT-MAP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    group_ = new Tvl_MapGroup(AString("GRP1"));
    task_.mapGroup = group_;
    target(c.target);
    control_.genMspPlud = c.plud;
    task_.mspVariant = c.variant;
    taskSet.strComp = "COMP";
    map(c.printMap ? "P1" : "T1", spec({c.printMap ? kPrinter : kDisplay}));
    const Lines l = code([&] { task_.genMspClearAdjuncts(); });
    // Names are cut at the first blank, so clauses after them do not matter. A full stop directly
    // after the name stays, which separates a bare group name from a record that goes on with a
    // clause.
    Lines got;
    for (const auto& r : records(l)) got.push_back(r.substr(0, r.find(' ')));
    Lines want;
    for (const auto& r : c.records) want.push_back(r.substr(0, r.find(' ')));
    EXPECT_EQ(got, want) << listing(l);
    const size_t size = indexOf(l, it(11, "05  QYWLINECNT-INITIAL-SIZE", 40, "PIC S9(4) COMP"));
    ASSERT_NE(size, std::string::npos) << listing(l);
    EXPECT_EQ(l[size + 1], col(40, std::string("VALUE ") + c.initialSize + "."));
    for (const auto& p : c.present) EXPECT_TRUE(has(l, p)) << p << listing(l);
    // Here a part of a line is enough to fail, so an absent name may not appear in a longer name
    // or a clause either.
    for (const auto& a : c.absent) EXPECT_EQ(countOf(l, a), 0) << a;
    compiles(l);
  }
}

// The sections of a map with a field array loop over its occurrences with
// QYWMAP-INDEX, which the program then declares; a group with no array
// keeps its data as it was.
TEST_F(MspData, AFieldArrayDeclaresItsSubscript) {
  for (const bool array : {false, true}) {
    SCOPED_TRACE(array);
    group_ = new Tvl_MapGroup(AString("GRP1"));
    task_.mapGroup = group_;
    target(4);
    std::vector<MapFieldSpec> fields = {field("V1", 2, 2, 5)};
    // Two occurrences under one name make the array; the plain field V1 is replaced, not kept
    // beside it.
    if (array) fields = {field("A1", 2, 2, 5, "", 1), field("A1", 2, 14, 5, "", 2)};
    map("P1", spec({kPrinter}, fields));
    const Lines l = code([&] { task_.genMspClearAdjuncts(); });
    // An exact count, because a second declaration of the subscript would be as wrong as a missing
    // one.
    EXPECT_EQ(countOf(l, it(11, "05  QYWMAP-INDEX", 40, "PIC S9(4) COMP.")), array ? 1 : 0) << listing(l);
    compiles(l);
  }
}

TEST_F(MspData, PrintLineLengthFollowsTheGroupsDevices) {
  // The maximum length is the data length plus 3: 132 gives 135, and 649 gives 652.
  struct Case {
    uint8_t device;
    const char* data;
    const char* maxLength;
  } cases[] = {{kPrinter, "PIC X(132).", "VALUE +135."}, {kDbcsPrinter, "PIC X(649).", "VALUE +652."}};
  for (const auto& c : cases) {
    group_ = new Tvl_MapGroup(AString("GRP1"));
    task_.mapGroup = group_;
    target(3);
    map("P1", spec({c.device}));
    const Lines l = code([&] { task_.genMspClearAdjuncts(); });
    const size_t data = indexOf(l, it(15, "15  QYWPRINT-LINE-DATA", 44, c.data));
    EXPECT_NE(data, std::string::npos) << listing(l);
    const size_t len = indexOf(l, it(11, "05  QYWPRINT-MAX-LINE-LEN", 44, "PIC S9(4) COMP"));
    ASSERT_NE(len, std::string::npos) << listing(l);
    EXPECT_EQ(l[len + 1], col(44, c.maxLength));
    // The depth of the deepest printer of the run: its whole page, not the
    // 66 rows a print area has by default.
    const size_t lines = indexOf(l, it(11, "05  QYWPRINT-MAX-LINES", 50, "PIC S9(4) COMP"));
    ASSERT_NE(lines, std::string::npos) << listing(l);
    EXPECT_EQ(l[lines + 1], col(50, "VALUE +255."));
    const size_t buf = indexOf(l, it(11, "05  QYWPRINT-LINE-BUF", 44, "OCCURS 1 TO 255 TIMES"));
    ASSERT_NE(buf, std::string::npos) << listing(l);
    // The table takes its current size from the line count and is declared with its own index, so
    // these continuation lines must follow the OCCURS line directly.
    EXPECT_EQ(l[buf + 1], col(40, "DEPENDING ON QYWPRINT-LINE-COUNT"));
    EXPECT_EQ(l[buf + 2], col(40, "INDEXED BY QYWPRINT-INDEX."));
  }
}

TEST_F(MspData, MidrangeLinePointerStandsAfterTheWorkPointer) {
  target(11);
  taskSet.strComp = "COMP-4";
  map("P1", spec({kPrinter}));
  const Lines l = code([&] { task_.genMspClearAdjuncts(); });
  const size_t ptr = indexOf(l, it(11, "05  QYWPRINT-WORK-PTR", 40, "USAGE IS POINTER."));
  ASSERT_NE(ptr, std::string::npos) << listing(l);
  // On this target the pointer follows the work pointer and is set to NULLS, and the numeric
  // redefinition that the message-format variant has is missing.
  EXPECT_EQ(trimmed(l[ptr + 1]), it(11, "05  QYWLINE-PTR", 40, "USAGE IS POINTER"));
  EXPECT_EQ(trimmed(l[ptr + 2]), "VALUE NULLS.");
  EXPECT_EQ(countOf(l, "QYWLINE-PTR-NUM"), 0);
  EXPECT_TRUE(has(l, it(11, "05  QYWPRINT-LINE-BUF", 44, "OCCURS 255 TIMES"))) << listing(l);
  // The table has a fixed 255 entries here instead of 1 to 255 by count.
  EXPECT_EQ(countOf(l, "DEPENDING ON"), 0);
}

// ---- message-format bypass data ----

TEST_F(MspData, BypassDataOfTheMessageFormatVariant) {
  // A six-character group name, so that the module name built from it, the name plus "O", has
  // seven characters and fits PIC X(8).
  group_ = new Tvl_MapGroup(AString("GRPSIX"));
  task_.mapGroup = group_;
  target(1);
  map("T1", spec({kDisplay}));
  // With a terminal map alone, four records are written; the print map added later brings the
  // other two, among them the bypass area.
  const Lines four = code([&] { task_.genMspWypBypassData(); });
  const Lines expected = {
      "01  QYWMAP-MODNAME" + std::string(14, ' ') + "PIC X(8)",
      col(40, "VALUE \"GRPSIXO\"."),
      "01  QYWCURSOR-INDEX" + std::string(13, ' ') + "PIC S9(4) COMP",
      col(40, "VALUE +0."),
      "01  QYWFIELD-LENGTH" + std::string(13, ' ') + "PIC X(1).",
      "01  QYWCURSOR-POS" + std::string(15, ' ') + "PIC S9(9) COMP.",
  };
  EXPECT_EQ(four, expected) << listing(four);
  map("P1", spec({kPrinter}));
  const Lines l = code([&] { task_.genMspWypBypassData(); });
  EXPECT_EQ(records(l).size(), 6u) << listing(l);
  EXPECT_TRUE(has(l, "VALUE \"ZRS.EDT \"."));
  EXPECT_TRUE(has(l, "10  QYWWYP-BYPASS-COMMAND PIC X(1)"));
  EXPECT_TRUE(has(l, "VALUE ALL X\"15\"."));
  compiles(l);
  // Bytes of the bypass area: prefix, command byte and 254 new lines.
  Lines full;
  for (const auto& t : l) full.push_back(std::string(7, ' ') + t);
  // The total is 259 bytes: 4 for the prefix, 1 for the command and 254 for the fill.
  EXPECT_EQ(testkit::declaredBytes(testkit::dataGroupLines(full, "QYWWYP-BYPASS-IO-AREA")), 4u + 1 + 254);
}

// ---- default data ----

TEST_F(MspData, DefaultsOnlyForOccurrencesWithText) {
  // The field's attribute byte stands at column 9, its data from column 10.
  map("P1", spec({kPrinter}, {field("ZLAST", 4, 1, 5, "X"), field("AMOUNT", 2, 9, 6, "  12  "),
                              field("LIST", 7, 1, 4, "", 1), field("LIST", 8, 1, 4, "B", 2),
                              field("LIST", 9, 1, 4, "", 3), field("EMPTY", 10, 1, 4)}));
  // Neither of these maps may produce a record: P2 is a print map whose field has no text, and T1
  // has text but is a terminal map.
  map("P2", spec({kPrinter}, {field("NONE", 2, 2, 4)}));
  map("T1", spec({kDisplay}, {field("TERM", 2, 2, 4, "TEXT")}));
  const Lines l = code([&] { task_.genMspDefaultData(); });
  // Entries come out by row although ZLAST was given before AMOUNT. The names hold the row and the
  // data column, one after the attribute byte: row 2, column 9 becomes R002-C010. Of LIST only the
  // second occurrence has text, so only row 8 appears.
  const Lines expected = {
      "01  QYWMAP-DEFAULT-P1.",
      col(12, "05  QYWVALUE-R002-C010."),
      col(14, "10  AMOUNT."),
      col(12, "05  QYWVALUE-R004-C002."),
      col(14, "10  ZLAST."),
      col(12, "05  QYWVALUE-R008-C002."),
      col(14, "10  LIST."),
  };
  // The value items under each level 10 come from the text parts.
  Lines own;
  // Keeps just the record, position and field lines, leaving out the value items that the text
  // parts add below them.
  for (const auto& s : l)
    if (s.find("QYWVALUE-") != std::string::npos || s.find("10  ") != std::string::npos ||
        s.rfind("01 ", 0) == 0)
      own.push_back(s);
  EXPECT_EQ(own, expected) << listing(l);
  // The text of AMOUNT keeps its leading blanks and its trailing ones become
  // a FILLER of spaces.
  Lines amount;
  // Collects the lines from AMOUNT up to the next level 05. The end is tested before the start, so
  // the line that opens the next position is not taken in.
  bool in = false;
  for (const auto& t : l) {
    if (t.find("05  ") != std::string::npos) in = false;
    if (t.find("10  AMOUNT.") != std::string::npos) in = true;
    if (in) amount.push_back(t);
  }
  EXPECT_EQ(countOf(amount, "\"  12\"."), 1) << listing(l);
  EXPECT_EQ(countOf(amount, "PIC X(2) VALUE SPACES."), 1) << listing(l);
  // Four bytes of literal and two of filler give back the field's full six bytes, so the items
  // after it keep their offsets.
  EXPECT_EQ(testkit::declaredBytes(amount), 6u) << listing(l);
}

TEST_F(MspData, NoDefaultRecordWithoutDefaults) {
  // A text of blanks counts as no default, just like an absent one, and a map left with no
  // defaults gets no level 01 either.
  map("P1", spec({kPrinter}, {field("A", 2, 2, 4), field("B", 3, 2, 4, "    ")}));
  map("T1", spec({kDisplay}, {field("TERM", 2, 2, 4, "TEXT")}));
  EXPECT_TRUE(code([&] { task_.genMspDefaultData(); }).empty());
}

}  // namespace

// ---- texts and sizes from the model ----

TEST_F(MspData, QuotesInNamesAreDoubledInValueLiterals) {
  // A quote inside a COBOL literal has to be written twice or it would end the literal. Both names
  // are tested because different writers put them out: the program name in the control block, the
  // group name in the bypass data.
  group_ = new Tvl_MapGroup(AString("G\"R"));
  task_.mapGroup = group_;
  task_.programName = "P\"Q";
  target(1);
  map("P1", spec({kPrinter}));
  const Lines block = code([&] { task_.genMspMapGroupControlBlock(); });
  EXPECT_TRUE(has(block, "VALUE \"P\"\"Q\".")) << listing(block);
  const Lines bypass = code([&] { task_.genMspWypBypassData(); });
  // The "O" is joined to the name inside the literal, after the doubled quote.
  EXPECT_TRUE(has(bypass, "VALUE \"G\"\"RO\".")) << listing(bypass);
}

TEST_F(MspData, MapOfNoColumnsOrRows) {
  MapSpec s = spec({kPrinter}, {}, 0);
  s.rows = 0;
  s.columns = 0;
  map("P1", s);
  const Lines l = code([&] { task_.genMspMapCharacteristics(); });
  // The four zeros are start row, start column, rows and columns; the size of the device does not
  // come from the map, so it is not among them.
  EXPECT_EQ(countOf(l, "VALUE +0."), 4) << listing(l);
  EXPECT_FALSE(code([&] { task_.genMspClearAdjuncts(); }).empty());
}

// Everything these writers put into one program, in the program's order,
// is one working storage and one linkage section that the compiler takes.
TEST_F(MspData, AllTheDataOfOneProgramCompiles) {
  struct Case {
    int target;
    uint8_t variant;
    bool seq, plud;
    const char* comp;
  } cases[] = {{1, 1, false, false, "COMP"}, {4, 2, true, true, "COMP"}, {3, 3, true, false, "COMP"},
               {5, 3, true, false, "COMP-5"}, {8, 3, false, false, "COMP"}, {11, 3, false, false, "COMP-4"}};
  // One set of maps serves all cases: defaults, an array, a floating double-byte print map and a
  // terminal map, so that every writer has something to put out.
  map("P1", spec({kPrinter}, {field("AMOUNT", 2, 9, 6, "12"), field("LIST", 7, 1, 4, "", 1),
                              field("LIST", 8, 1, 4, "B", 2)}));
  map("P2", spec({kDbcsPrinter}, {}, 0));
  map("T1", spec({kDisplay}, {field("TERM", 2, 2, 4, "TEXT")}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    target(c.target);
    control_.genMspSeq = c.seq;
    control_.genMspPlud = c.plud;
    task_.mspVariant = c.variant;
    taskSet.strComp = c.comp;
    taskSet.strSynchronized = c.target == 11 ? "" : "SYNCHRONIZED";
    // All writers run inside one call, so their output is one text and a name declared twice by
    // different writers would show when it is compiled.
    const Lines storage = code([&] {
      task_.genMspMapGroupControlBlock();
      // The bypass data belongs to variant 1 alone and stands between the control block and the
      // clear adjuncts.
      if (c.variant == 1) task_.genMspWypBypassData();
      task_.genMspClearAdjuncts();
      task_.genMspMapCharacteristics();
      task_.genMspDefaultData();
    });
    const Lines linkage = code([&] {
      // The midrange target and the message-format variant have no linkage blocks, so the list
      // stays empty for them.
      if (c.target != 11 && c.variant != 1) task_.genMspLinkage();
    });
    // An empty linkage list still gives a useful check, because the storage is compiled in the
    // same program.
    compiles(linkage, true, storage);
  }
}
