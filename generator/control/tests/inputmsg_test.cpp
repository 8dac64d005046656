// The input-message sections of a message-driven program: which sections an
// application gets, the non-map path with and without a record or first map,
// the map path's status-byte block and the restore of the saved record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parts.h"
#include "records.h"
#include "sections.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
// The application types used here. The web type gets a single section that does all the work; the
// main type gets the message-driven set.
constexpr uint8_t kMain = 0, kWebTrans = 4;

// The switches of one test application. The tables fill this struct by position, so {true, false,
// false, false, false, 100, 0, true} means a record, a scratch-pad size of 100, status byte
// position 0 and ADF. A field inserted or moved would change the meaning of those rows without a
// compile error.
struct App {
  bool record = false, firstMap = false, converse = false, dxfr = false, mapIO = false;
  int32_t spaSize = 0, spaPosition = 0;
  bool adf = false;
};

// The order matters as well as the names: `present` walks this list and expects the headers to
// appear in the output in the same sequence.
const char* const kSections[] = {"QYWPROCESS-INPUT-MESSAGE", "QYWHANDLE-NON-MAP-MSG",      "QYWHANDLE-MAP-MSG",
                                 "QYWHANDLE-QYWAID",         "QYWHANDLE-RTN-FROM-ERROR-MAP", "QYWHANDLE-HELP-REQUEST",
                                 "QYWHANDLE-RETURN-FROM-HELP", "QYWHANDLE-FIRST-MAP",      "QYWRESTORE-STORAGE"};

// Tests describe an application with App, let `input` generate the unit, and compare either the
// list of sections or the exact lines of one section. Settings made directly on taskSet, such as
// the services program name, are not touched by `input` and hold for the rest of the test.
class InputMessage : public UnitWriter {
 protected:
  // Copies each field of `f` into the model before generating, so that a row leaves nothing behind
  // for the next one. The target is fixed at 2 and only the type varies.
  Lines input(uint8_t type, const App& f) {
    control_.spaSize = f.spaSize;
    control_.spaPosition = f.spaPosition;
    control_.useSpaAdf = f.adf ? 1 : 0;
    // Both pointers are cleared first, because the unit is chosen by whether they are set. A row
    // without a record or map would otherwise see the one made for the row before.
    appl_->workStorRecord = nullptr;
    appl_->firstMap = nullptr;
    if (f.record) {
      appl_->workStorRecord = new Tvl_Record(AString("WSR"));
      // The generated name differs from the source name, so the expected lines, which hold WSREC
      // and not WSR, prove which of the two is written.
      appl_->workStorRecord->setGenName("WSREC");
    }
    if (f.firstMap) {
      appl_->firstMap = new Tvl_Map(AString("MAP1"));
      appl_->firstMap->setGenName("MAPONE");
    }
    appl_->hasConverse = f.converse;
    appl_->hasDXFRWithNoParms = f.dxfr;
    appl_->hasTerminalMapIO = f.mapIO;
    return sunkFor(&Task_GenAppl::yrbapicl, 2, type);
  }
  // Which of the unit's sections the lines hold, in the unit's order.
  static std::string present(const Lines& l) {
    // Builds a blank-separated list of the sections found, so that one string comparison reports
    // missing and surplus sections together.
    std::string out;
    size_t last = 0;
    for (const char* s : kSections) {
      const size_t at = findLine(l, atColumn(8, std::string(s) + " SECTION."));
      // An index equal to the line count means that the header is not there. That is allowed here;
      // the caller compares the resulting list.
      if (at == l.size()) continue;
      // A header found before the previous one breaks the unit's order. The check reports it and
      // the walk goes on, so the list is still completed.
      EXPECT_GE(at, last) << s;
      last = at;
      out += std::string(out.empty() ? "" : " ") + s;
    }
    return out;
  }
  // Returns `count` lines starting at `first`, or none when the output ends too soon. A missing
  // `first` gives the line count as index and so also yields none, which makes the comparison fail
  // instead of reading past the end.
  static Lines from(const Lines& l, const std::string& first, size_t count) {
    const size_t at = findLine(l, first);
    if (at + count > l.size()) return Lines();
    return Lines(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(at + count));
  }
};

TEST_F(InputMessage, SectionsByApplication) {
  // The five sections of a program that can receive a map. A converse, a transfer without
  // parameters or a first map is each enough to bring them in; otherwise QYWHANDLE-MAP-MSG stands
  // without the other four.
  const std::string common =
      "QYWHANDLE-MAP-MSG QYWHANDLE-QYWAID QYWHANDLE-RTN-FROM-ERROR-MAP QYWHANDLE-HELP-REQUEST "
      "QYWHANDLE-RETURN-FROM-HELP";
  // The first row sets every switch but ADF to show that the web type overrides them. In the main
  // rows a record or a first map adds the non-map section, and a first map also adds its check and
  // the restore.
  struct Case {
    const char* what;
    uint8_t type;
    App app;
    std::string sections;
  } cases[] = {
      {"web transaction with everything", kWebTrans, {true, true, true, true, true, 100, 20}, "QYWPROCESS-INPUT-MESSAGE"},
      {"main taking no map", kMain, {}, "QYWPROCESS-INPUT-MESSAGE QYWHANDLE-MAP-MSG"},
      {"main with a record only", kMain, {true}, "QYWPROCESS-INPUT-MESSAGE QYWHANDLE-NON-MAP-MSG QYWHANDLE-MAP-MSG"},
      {"main with converse", kMain, {false, false, true}, "QYWPROCESS-INPUT-MESSAGE " + common},
      {"main with a transfer without parameters", kMain, {false, false, false, true},
       "QYWPROCESS-INPUT-MESSAGE " + common},
      {"main with a record and converse", kMain, {true, false, true},
       "QYWPROCESS-INPUT-MESSAGE QYWHANDLE-NON-MAP-MSG " + common},
      {"main with a first map", kMain, {false, true},
       "QYWPROCESS-INPUT-MESSAGE QYWHANDLE-NON-MAP-MSG " + common + " QYWHANDLE-FIRST-MAP QYWRESTORE-STORAGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(present(input(c.type, c.app)), c.sections);
  }
}

TEST_F(InputMessage, WebTransactionProcessesInline) {
  for (bool mapIO : {false, true}) {
    SCOPED_TRACE(mapIO);
    App app;
    app.mapIO = mapIO;
    // A first map is set although the web type has no section for it, so the exact sizes below
    // also show that it adds no lines.
    app.firstMap = true;
    const Lines p = sectionLines(input(kWebTrans, app), "QYWPROCESS-INPUT-MESSAGE");
    // Map I/O accounts for the four extra lines: the PERFORM of QYWINITIALIZE-MAPS and the IF
    // block that leaves the section after an error.
    ASSERT_EQ(p.size(), mapIO ? 20u : 16u);
    EXPECT_EQ(p[9], atColumn(12, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP"));
    // The last four lines are common to both variants. The two before them are the end of the IF
    // block with map I/O, and without it the two storage PERFORMs, which then come directly before
    // the processing.
    EXPECT_EQ(Lines(p.end() - 6, p.end()),
              (Lines{mapIO ? atColumn(14, "GO TO QYWPROCESS-INPUT-MESSAGE-X") : atColumn(12, "PERFORM QYWINITIALIZE-STORAGE"),
                     mapIO ? atColumn(12, "END-IF") : atColumn(12, "PERFORM QYWREFRESH-STORAGE"),
                     atColumn(12, "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS"), atColumn(12, "CONTINUE."),
                     atColumn(8, "QYWPROCESS-INPUT-MESSAGE-X."), atColumn(12, "EXIT.")}));
    EXPECT_EQ(hasLine(p, atColumn(12, "PERFORM QYWINITIALIZE-MAPS")), mapIO);
    // A main program asks whether the message came without a map. The web section has no such
    // branch.
    EXPECT_FALSE(hasLine(p, atColumn(12, "IF QYWRTS-IN-MSG")));
  }
}

// Neither record nor first map: the non-map branch initialises storage itself.
TEST_F(InputMessage, InlineInitialisationWithoutRecordOrFirstMap) {
  // The two switches act separately. The transfer replaces QYWPERFORM-APPLICATION by
  // QYWPROCESS-TIL-CONV-XFER-CLS, while map I/O adds the map initialisation and an early exit, so
  // that the application is not entered after a failed initialisation.
  struct Case {
    bool dxfr, mapIO;
    Lines branch;
  } cases[] = {
      {false, false,
       {atColumn(12, "IF QYWRTS-IN-MSG"), atColumn(14, "PERFORM QYWINITIALIZE-STORAGE"),
        atColumn(14, "PERFORM QYWREFRESH-STORAGE"), atColumn(14, "PERFORM QYWPERFORM-APPLICATION"), atColumn(12, "ELSE"),
        atColumn(14, "PERFORM QYWHANDLE-MAP-MSG"), atColumn(12, "END-IF.")}},
      {true, true,
       {atColumn(12, "IF QYWRTS-IN-MSG"), atColumn(14, "PERFORM QYWINITIALIZE-STORAGE"),
        atColumn(14, "PERFORM QYWREFRESH-STORAGE"), atColumn(14, "PERFORM QYWINITIALIZE-MAPS"),
        atColumn(14, "IF QYWRTS-TERMINATE-ON-ERROR"), atColumn(16, "GO TO QYWPROCESS-INPUT-MESSAGE-X"),
        atColumn(14, "END-IF"), atColumn(14, "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS"), atColumn(12, "ELSE"),
        atColumn(14, "PERFORM QYWHANDLE-MAP-MSG"), atColumn(12, "END-IF.")}},
  };
  for (const Case& c : cases) {
    App app;
    app.dxfr = c.dxfr;
    app.mapIO = c.mapIO;
    const Lines p = sectionLines(input(kMain, app), "QYWPROCESS-INPUT-MESSAGE");
    // Compares as many consecutive lines as the row lists, so a line added inside the branch fails
    // the test as well as a missing one.
    EXPECT_EQ(from(p, atColumn(12, "IF QYWRTS-IN-MSG"), c.branch.size()), c.branch) << c.dxfr;
  }
}

TEST_F(InputMessage, MapMessageRefusedWhenNoMapIsTaken) {
  // A made-up program name, so that finding it in the CALL proves that it was taken from taskSet
  // and not written as a literal.
  taskSet.uqkSVC = "XYZSVC01";
  App app;
  app.record = true;
  const Lines l = input(kMain, app);
  // Further arguments line up under the first one. The text from CALL up to the blank after USING
  // takes 22 characters, so from column 12 the arguments start in column 34.
  EXPECT_EQ(sectionLines(l, "QYWHANDLE-MAP-MSG"),
            (Lines{atColumn(8, "QYWHANDLE-MAP-MSG SECTION."),
                   atColumn(12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"),
                   atColumn(12, "MOVE 9135 TO QYWRTS-ERROR-NUM"),
                   atColumn(12, "CALL \"XYZSVC01\" USING QYWRTS-CONTROL-BLOCK"),
                   atColumn(34, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(34, "QYWMAP-MID-MAP."),
                   atColumn(8, "QYWHANDLE-MAP-MSG-X."), atColumn(12, "EXIT.")}));
  // After the exit label come EXIT and one closing line, then the unit ends. With a record as the
  // only input there are no further sections behind this one.
  EXPECT_EQ(findLine(l, atColumn(8, "QYWHANDLE-MAP-MSG-X.")) + 3, l.size());
}

// The status-byte block: only with a status byte position; its two runtime
// calls name the services program literally.
TEST_F(InputMessage, ScratchPadStatusByteBlock) {
  // The configured name differs from the literal UQKRSVCS, so the calls of the status-byte block
  // can be counted apart from the call that uses the configured program.
  taskSet.uqkSVC = "XYZSVC01";
  // Position 0 stands for no status byte, even though the scratch pad itself has a size of 100 in
  // both runs.
  for (int32_t position : {0, 20}) {
    SCOPED_TRACE(position);
    App app;
    // With a converse the section is the full map path. An application that takes no map would get
    // the short refusal instead, which has no status-byte block.
    app.converse = true;
    app.spaSize = 100;
    app.spaPosition = position;
    const Lines m = sectionLines(input(kMain, app), "QYWHANDLE-MAP-MSG");
    EXPECT_EQ(hasLine(m, atColumn(12, "IF QYWCTL-SPABYTE-MAP-LOST-SSM AND")), position != 0);
    EXPECT_EQ(hasLine(m, atColumn(16, "MOVE +147 TO QYWRTS-MSG-NUM")), position != 0);
    EXPECT_EQ(hasLine(m, atColumn(16, "MOVE 146 TO QYWRTS-ERROR-NUM")), position != 0);
    EXPECT_EQ(holding(m, "CALL \"UQKRSVCS\"").size(), position != 0 ? 2u : 0u);
    EXPECT_EQ(hasLine(m, atColumn(14, "SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE")), position != 0);
    // This call is expected with and without the status byte, so it must not depend on the block.
    EXPECT_TRUE(hasLine(m, atColumn(14, "CALL \"XYZSVC01\" USING QYWRTS-CONTROL-BLOCK")));
  }
}

// The tail of the map path: with a first map the application runs through
// the first-map check unless the context was saved; without one the map path
// refuses a map message that starts a conversation.
TEST_F(InputMessage, MapPathByFirstMapAndTransfer) {
  // The first map decides whether the saved-context test stands around the call, and the transfer
  // decides which section runs the application. `refuses` is the reverse of `firstMap`, because a
  // program with a first map can check a starting map message instead of rejecting it.
  struct Case {
    bool firstMap, dxfr;
    Lines tail;
    bool refuses;
  } cases[] = {
      {true, false,
       {atColumn(14, "ELSE"), atColumn(16, "IF QYWRTS-IN-CONTEXT-SAVED"), atColumn(18, "PERFORM QYWPERFORM-APPLICATION"),
        atColumn(16, "ELSE"), atColumn(18, "PERFORM QYWHANDLE-FIRST-MAP"), atColumn(16, "END-IF"),
        atColumn(14, "END-IF"), atColumn(12, "END-IF.")},
       false},
      {true, true,
       {atColumn(14, "ELSE"), atColumn(16, "IF QYWRTS-IN-CONTEXT-SAVED"),
        atColumn(18, "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS"), atColumn(16, "ELSE"),
        atColumn(18, "PERFORM QYWHANDLE-FIRST-MAP"), atColumn(16, "END-IF"), atColumn(14, "END-IF"),
        atColumn(12, "END-IF.")},
       false},
      {false, true,
       {atColumn(14, "ELSE"), atColumn(16, "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS"), atColumn(14, "END-IF"),
        atColumn(12, "END-IF.")},
       true},
  };
  for (const Case& c : cases) {
    App app;
    app.firstMap = c.firstMap;
    app.dxfr = c.dxfr;
    app.converse = true;
    const Lines m = sectionLines(input(kMain, app), "QYWHANDLE-MAP-MSG");
    // Room is needed for the tail and the two exit lines behind it, or the iterators below would
    // start before the section.
    ASSERT_GT(m.size(), c.tail.size() + 2);
    EXPECT_EQ(Lines(m.end() - static_cast<long>(c.tail.size()) - 2, m.end() - 2), c.tail) << c.firstMap << c.dxfr;
    EXPECT_EQ(hasLine(m, atColumn(15, "QYWRTS-IN-CONTEXT-NOT-SAVED")), c.refuses);
  }
}

// The record a message without a map carries: from the scratch-pad area when
// it is copied there, else from the message text; the address program only
// with a first map.
TEST_F(InputMessage, NonMapMessageTakesTheRecord) {
  const std::string spaCheck = atColumn(12, "IF QYWCTL-SPA-IO-LEN NOT = ZERO AND");
  const std::string textLength = atColumn(12, "COMPUTE QYWRTS-IN-WSR-REC-LEN =");
  const std::string fromSpa = atColumn(14, "MOVE QYWCTL-SPA-IO-DATA(1:QYWRTS-IN-WSR-REC-LEN)");
  const std::string fromText = atColumn(14, "MOVE QYWNOMAP-DATA(1:QYWRTS-IN-WSR-REC-LEN)");
  const std::string address = atColumn(14, "CALL \"UQKASADR\" USING");
  // The scratch pad is the source when it has a size and ADF is off; in the ADF row the size is
  // still 100, yet the text is used. With a first map and no record there is nothing to fill, so
  // both sources and the address call are absent.
  struct Case {
    const char* what;
    App app;
    bool spa, text, address, firstMapCalls;
  } cases[] = {
      {"record, scratch pad", {true, false, false, false, false, 100}, true, false, false, false},
      {"record, scratch pad with ADF", {true, false, false, false, false, 100, 0, true}, false, true, false, false},
      {"record and first map, no scratch pad", {true, true}, false, true, true, true},
      {"first map only", {false, true}, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines n = sectionLines(input(kMain, c.app), "QYWHANDLE-NON-MAP-MSG");
    EXPECT_EQ(hasLine(n, spaCheck), c.spa);
    EXPECT_EQ(hasLine(n, fromSpa), c.spa);
    EXPECT_EQ(hasLine(n, textLength), c.text);
    EXPECT_EQ(hasLine(n, fromText), c.text);
    EXPECT_EQ(hasLine(n, address), c.address);
    EXPECT_EQ(hasLine(n, atColumn(42, "QYWMP-MAPONE.")), c.firstMapCalls);
    // Without a first map the section ends by running the application itself. With one, the map's
    // calls take that place.
    EXPECT_EQ(hasLine(n, atColumn(12, "PERFORM QYWPERFORM-APPLICATION.")), !c.firstMapCalls);
  }
  App app;
  app.record = true;
  app.firstMap = true;
  const Lines n = sectionLines(input(kMain, app), "QYWHANDLE-NON-MAP-MSG");
  // The received length is cut to the record's length before it is used in the move: 300 bytes for
  // a record of 200 move 200. The move therefore stays inside the record. The transfer fields then
  // get the record's address and its full length, not the received length, so shorter input still
  // passes on the whole record.
  EXPECT_EQ(from(n, atColumn(14, "IF QYWRTS-IN-WSR-REC-LEN > LENGTH OF"), 13),
            (Lines{atColumn(14, "IF QYWRTS-IN-WSR-REC-LEN > LENGTH OF"),
                   atColumn(18, "WSREC OF QYWWS-WSREC-GP"), atColumn(16, "MOVE LENGTH OF WSREC OF QYWWS-WSREC-GP"),
                   atColumn(18, "TO QYWRTS-IN-WSR-REC-LEN"), atColumn(14, "END-IF"), fromText,
                   atColumn(16, "TO WSREC OF QYWWS-WSREC-GP"), atColumn(18, "(1:QYWRTS-IN-WSR-REC-LEN)"), address,
                   atColumn(36, "WSREC OF QYWWS-WSREC-GP"), atColumn(36, "QYWRTS-DXFR-XFER-REC-PTR"),
                   atColumn(14, "MOVE LENGTH OF WSREC OF QYWWS-WSREC-GP"),
                   atColumn(16, "TO QYWRTS-DXFR-XFER-REC-LEN")}));
}

TEST_F(InputMessage, FirstMapCheckReportsTheReceivedMap) {
  App app;
  app.firstMap = true;
  app.dxfr = true;
  const Lines f = sectionLines(input(kMain, app), "QYWHANDLE-FIRST-MAP");
  // Guards both the first eight lines and the third line from the end, which are read without
  // further checks.
  ASSERT_GT(f.size(), 8u);
  // A map other than the expected one is reported with both names, the expected one first, and the
  // GO TO then skips the application. From column 14 the aligned arguments start in column 36.
  EXPECT_EQ(Lines(f.begin(), f.begin() + 8),
            (Lines{atColumn(8, "QYWHANDLE-FIRST-MAP SECTION."),
                   atColumn(12, "IF QYWMAP-NAME OF QYWMP-MAPONE NOT = QYWMAP-MID-MAP"),
                   atColumn(14, "MOVE 109 TO QYWRTS-ERROR-NUM"),
                   atColumn(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                   atColumn(36, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(36, "QYWMAP-NAME OF QYWMP-MAPONE"),
                   atColumn(36, "QYWMAP-MID-MAP"), atColumn(14, "GO TO QYWHANDLE-FIRST-MAP-X")}));
  // The transfer setting shows here too: the last statement before the exit label is the
  // conversation loop and not a single run of the application.
  EXPECT_EQ(f[f.size() - 3], atColumn(12, "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS."));
}

// The restore of the saved record: the scratch-pad copy takes the record
// afterwards, one byte shorter when a status byte is kept there, from the
// second data byte when that byte is the first of the data.
TEST_F(InputMessage, RestoreStorageByScratchPadPosition) {
  // Positions 15 and 20 differ in where the record starts. With 50 bytes of scratch-pad data,
  // position 15 moves 49 bytes from byte 2 and position 20 moves 49 from byte 1, while position 0
  // moves all 50. The lines in `absent` belong to the neighbouring variants, so a row fails if two
  // variants are mixed.
  struct Case {
    const char* what;
    App app;
    Lines present, absent;
  } cases[] = {
      {"no record",
       {false, true, false, false, false, 100, 20},
       {atColumn(16, "MOVE ZERO TO QYWCTL-DUMMY-LEN"), atColumn(29, "BY CONTENT QYWCTL-DUMMY-LEN"),
        atColumn(12, "END-IF.")},
       {atColumn(12, "IF QYWCTL-SPA-IO-LEN > 1 AND")}},
      {"record without scratch pad",
       {true, true},
       {atColumn(29, "BY CONTENT LENGTH OF WSREC"), atColumn(31, "OF QYWWS-WSREC-GP"), atColumn(12, "END-IF.")},
       {atColumn(12, "IF QYWRTS-IN-WSR-REC-LEN > 0"), atColumn(16, "MOVE ZERO TO QYWCTL-DUMMY-LEN")}},
      {"record, scratch pad, position 0",
       {true, true, false, false, false, 100, 0},
       {atColumn(12, "IF QYWCTL-SPA-IO-LEN NOT = ZERO AND"),
        atColumn(14, "MOVE QYWCTL-SPA-IO-LEN TO QYWRTS-IN-WSR-REC-LEN"),
        atColumn(14, "MOVE QYWCTL-SPA-IO-DATA(1:QYWRTS-IN-WSR-REC-LEN)")},
       {atColumn(12, "IF QYWCTL-SPA-IO-LEN > 1 AND")}},
      {"record, scratch pad, position 15",
       {true, true, false, false, false, 100, 15},
       {atColumn(15, "QYWCTL-SPA-IO-DATA (2:QYWCTL-SPA-IO-LEN - 1)"),
        atColumn(14, "COMPUTE QYWRTS-IN-WSR-REC-LEN = QYWCTL-SPA-IO-LEN - 1"),
        atColumn(14, "MOVE QYWCTL-SPA-IO-DATA(2:QYWRTS-IN-WSR-REC-LEN)")},
       {atColumn(14, "MOVE QYWCTL-SPA-IO-DATA(1:QYWRTS-IN-WSR-REC-LEN)")}},
      {"record, scratch pad, position 20",
       {true, true, false, false, false, 100, 20},
       {atColumn(15, "QYWCTL-SPA-IO-DATA (1:QYWCTL-SPA-IO-LEN - 1)"), atColumn(17, "NOT = SPACES AND"),
        atColumn(14, "MOVE QYWCTL-SPA-IO-DATA(1:QYWRTS-IN-WSR-REC-LEN)"), atColumn(26, "(1:QYWRTS-IN-WSR-REC-LEN)")},
       {atColumn(14, "MOVE QYWCTL-SPA-IO-DATA(2:QYWRTS-IN-WSR-REC-LEN)")}},
      {"record, scratch pad with ADF",
       {true, true, false, false, false, 100, 20, true},
       {atColumn(12, "END-IF.")},
       {atColumn(12, "IF QYWCTL-SPA-IO-LEN > 1 AND")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines r = sectionLines(input(kMain, c.app), "QYWRESTORE-STORAGE");
    // Without this check an empty section would satisfy all the `absent` lines.
    ASSERT_FALSE(r.empty());
    for (const std::string& line : c.present) EXPECT_TRUE(hasLine(r, line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(hasLine(r, line)) << line;
    // In COBOL a period closes every open IF. Exactly one END-IF may carry it, as a period on an
    // inner one would end the outer block too early.
    EXPECT_EQ(holding(r, "END-IF.").size(), 1u);
  }
}

TEST_F(InputMessage, ReturnFromHelpWithoutFirstMapReentersTheApplication) {
  App app;
  app.converse = true;
  const Lines h = sectionLines(input(kMain, app), "QYWHANDLE-RETURN-FROM-HELP");
  // The order is part of the check: the restore flag is set before the application runs, and the
  // redisplay flag after the error test, so a run that ends in an error leaves without asking for
  // a redisplay.
  EXPECT_EQ(from(h, atColumn(12, "SET QYWRTS-RESTORE-AFTER-HELP TO TRUE"), 6),
            (Lines{atColumn(12, "SET QYWRTS-RESTORE-AFTER-HELP TO TRUE"), atColumn(12, "PERFORM QYWPERFORM-APPLICATION"),
                   atColumn(12, "IF QYWRTS-TERMINATE-ON-ERROR"), atColumn(14, "GO TO QYWHANDLE-RETURN-FROM-HELP-X"),
                   atColumn(12, "END-IF"), atColumn(12, "SET QYWRTS-HELP-REDISPLAY TO TRUE")}));
  EXPECT_FALSE(hasLine(h, atColumn(14, "PERFORM QYWRESTORE-STORAGE")));
  // The same application with a first map now restores the saved storage in this section, which
  // the variant above must not do.
  app.firstMap = true;
  const Lines m = sectionLines(input(kMain, app), "QYWHANDLE-RETURN-FROM-HELP");
  EXPECT_TRUE(hasLine(m, atColumn(14, "PERFORM QYWRESTORE-STORAGE")));
  // Compares the full list of lines naming the map, so there must be exactly two, both as
  // arguments in column 44 and neither ending the sentence with a period.
  EXPECT_EQ(holding(m, "QYWMP-MAPONE"), (Lines{atColumn(44, "QYWMP-MAPONE"), atColumn(44, "QYWMP-MAPONE")}));
}

}  // namespace

namespace {

TEST_F(InputMessage, SectionBanners) {
  // Banners depend on the comment level. The other tests leave it alone and compare code lines.
  taskSet.commentLvl = 1;
  App app;
  // A first map is the smallest setting that brings in all nine sections, so each banner in the
  // list has a header to stand above.
  app.firstMap = true;
  const Lines l = input(kMain, app);
  const std::pair<const char*, const char*> banners[] = {
      {"QYWPROCESS-INPUT-MESSAGE", "Process the input message"},
      {"QYWHANDLE-NON-MAP-MSG", "Handle an input message without a map"},
      {"QYWHANDLE-MAP-MSG", "Handle an input message with a map"},
      {"QYWHANDLE-QYWAID", "Handle the attention identifier and the help key"},
      {"QYWHANDLE-RTN-FROM-ERROR-MAP", "Show again the output kept for an error"},
      {"QYWHANDLE-HELP-REQUEST", "Answer a help request"},
      {"QYWHANDLE-RETURN-FROM-HELP", "Return from help"},
      {"QYWHANDLE-FIRST-MAP", "Check the first map of a conversation"},
      {"QYWRESTORE-STORAGE", "Restore the saved record and map"}};
  for (const auto& [section, text] : banners) {
    const size_t at = findLine(l, atColumn(8, std::string(section) + " SECTION."));
    ASSERT_LT(at, l.size()) << section;
    // Keeps the index arithmetic from wrapping below zero. The banner text is expected two lines
    // above the section header, with one line between them.
    ASSERT_GE(at, 3u);
    EXPECT_NE(l[at - 2].find(text), std::string::npos) << l[at - 2];
  }
}

}  // namespace
