// The input-gathering sections of a message-driven program: the gateway block
// of a web transaction, the map test, the two bodies of the message read and
// the read through the I/O PCB.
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
// Program types handed to the unit. A web transaction takes its input from the gateway block, a
// main program from the map area.
constexpr uint8_t kMain = 0, kWebTrans = 4;

class Gather : public UnitWriter {
 protected:
  // Sets all four conditions on every call, so the cases of a table cannot influence one another.
  // A null firstUIRecord means that the application has none; the tests look at its presence, not
  // its content.
  Lines gather(uint8_t type, int32_t spaSize, int32_t spaPosition, bool converse = false, bool firstUIR = false) {
    control_.spaSize = spaSize;
    control_.spaPosition = spaPosition;
    appl_->hasConverse = converse;
    appl_->firstUIRecord = firstUIR ? new Tvl_Record(AString("UIR")) : nullptr;
    return sunkFor(&Task_GenAppl::yrbapiip, 2, type);
  }
};

TEST_F(Gather, ThreeSectionsInOrder) {
  for (uint8_t type : {kMain, kWebTrans}) {
    const Lines l = gather(type, 100, 20);
    const size_t gatherAt = findLine(l, atColumn(8, "QYWGATHER-INPUT SECTION."));
    const size_t getAt = findLine(l, atColumn(8, "QYWGET-INPUT-MESSAGE SECTION."));
    const size_t pcbAt = findLine(l, atColumn(8, "QYWGET-FROM-IO-PCB SECTION."));
    EXPECT_LT(gatherAt, getAt) << int(type);
    EXPECT_LT(getAt, pcbAt) << int(type);
    // findLine gives the number of lines when the text is absent. This last check therefore
    // proves, with the two before it, that all three headers exist as well as that they are in
    // order.
    EXPECT_LT(pcbAt, l.size()) << int(type);
  }
}

TEST_F(Gather, InputSourceByTypeAndOptions) {
  // The same statement at two columns. A web transaction performs it unconditionally at column 12,
  // a main program inside its map test at column 14, and whole-line matching tells the two apart.
  const std::string locate = atColumn(12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD");
  const std::string locateInMap = atColumn(14, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD");
  const std::string hasSsm = atColumn(14, "SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE");
  const std::string gateway = atColumn(12, "SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK TO");
  const std::string mapArea = atColumn(12, "SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR");
  const std::string spaRead = atColumn(12, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-SPA-PTR");
  // The first group of fields sets up the run, the second names the lines expected. For a web
  // transaction, converse or a first UI record is enough to locate the control record. For a main
  // program, the scratch pad's size decides on the longer read, and its status byte position on
  // the SSM flag.
  struct Case {
    const char* what;
    uint8_t type;
    int32_t spaSize, spaPosition;
    bool converse, firstUIR;
    bool gateway, locateWeb, locateMap, hasSsm, spaBody;
  } cases[] = {
      {"main, scratch pad with status byte", kMain, 100, 20, false, false, false, false, true, true, true},
      {"main, scratch pad without status byte", kMain, 100, 0, false, false, false, false, true, false, true},
      {"main without scratch pad", kMain, 0, 0, true, false, false, false, true, false, false},
      {"web, converse", kWebTrans, 100, 20, true, false, true, true, false, false, false},
      {"web, first UI record", kWebTrans, 0, 0, false, true, true, true, false, false, false},
      {"web, neither converse nor first UI record", kWebTrans, 100, 20, false, false, true, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines l = gather(c.type, c.spaSize, c.spaPosition, c.converse, c.firstUIR);
    const Lines g = sectionLines(l, "QYWGATHER-INPUT");
    const Lines m = sectionLines(l, "QYWGET-INPUT-MESSAGE");
    EXPECT_EQ(hasLine(g, gateway), c.gateway);
    // The two input sources exclude each other, so one flag serves for both checks.
    EXPECT_EQ(hasLine(g, mapArea), !c.gateway);
    EXPECT_EQ(hasLine(g, atColumn(12, "PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER")), c.gateway);
    EXPECT_EQ(hasLine(g, locate), c.locateWeb);
    EXPECT_EQ(hasLine(g, locateInMap), c.locateMap);
    EXPECT_EQ(hasLine(g, hasSsm), c.hasSsm);
    EXPECT_EQ(hasLine(m, spaRead), c.spaBody);
    EXPECT_EQ(hasLine(m, atColumn(12, "MOVE QYWHQU-GN TO QYWCTL-GET-FUNC")), c.spaBody);
    // With a scratch pad, the message is fetched by a second read with GN and this plain move at
    // column 14 is absent; without one, a single read with GU is followed by it.
    EXPECT_EQ(hasLine(m, atColumn(14, "MOVE QYWCTL-MSG-IO-TRANCODE TO QYWSEGTR QYWRTS-TRANSACTION")), !c.spaBody);
  }
}

TEST_F(Gather, WebTransactionTakesTheGatewayBlock) {
  // Both scratch-pad values are 0, so converse alone accounts for the PERFORM that locates the
  // control record.
  const Lines g = sectionLines(gather(kWebTrans, 0, 0, true), "QYWGATHER-INPUT");
  const size_t from = findLine(g, atColumn(12, "SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK TO"));
  // Keeps the iterator arithmetic below inside the section if the line is missing.
  ASSERT_LT(from, g.size());
  // Compares everything from this line to the end of the section, so an extra or reordered
  // statement fails as well.
  EXPECT_EQ(Lines(g.begin() + static_cast<long>(from), g.end()),
            (Lines{atColumn(12, "SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK TO"),
                   atColumn(14, "ADDRESS OF QYWWNQ-GWS-INPUT-IO-MSG"),
                   atColumn(12, "MOVE QYWWNQ-GWS-IN-HEADER TO QYWWNQ-GWS-OUT-HEADER"),
                   atColumn(12, "MOVE QYWWNQ-GWS-IN-PROG-NAME TO QYWRTS-SSM-APPL-NAME"),
                   atColumn(12, "MOVE QYWWNQ-GWS-IN-SESSION-ID TO QYWLTERM"),
                   atColumn(12, "MOVE QYWWNQ-GWS-IN-USER-KEY   TO QYWUSR"),
                   atColumn(12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD"),
                   atColumn(12, "PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER"), atColumn(12, "CONTINUE."),
                   atColumn(8, "QYWGATHER-INPUT-X."), atColumn(12, "EXIT.")}));
  EXPECT_FALSE(hasLine(g, atColumn(12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME")));
  EXPECT_FALSE(hasLine(g, atColumn(12, "IF QYWMAP-IS-A-MAP AND")));
}

TEST_F(Gather, MainTellsAMapFromAMessage) {
  // Size and position are both non-zero here, which is what brings the SSM flag into the ELSE
  // branch. A position of 0 would leave that line out.
  const Lines g = sectionLines(gather(kMain, 100, 20), "QYWGATHER-INPUT");
  const size_t from = findLine(g, atColumn(12, "IF QYWMAP-IS-A-MAP AND"));
  ASSERT_LT(from, g.size());
  EXPECT_EQ(Lines(g.begin() + static_cast<long>(from), g.end()),
            (Lines{atColumn(12, "IF QYWMAP-IS-A-MAP AND"), atColumn(15, "QYWMAP-Z2 NOT = X\"00\""),
                   atColumn(14, "SET QYWRTS-IN-MAP TO TRUE"), atColumn(14, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD"),
                   atColumn(12, "ELSE"), atColumn(14, "SET QYWRTS-IN-MSG TO TRUE"),
                   atColumn(14, "SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE"), atColumn(12, "END-IF."),
                   atColumn(8, "QYWGATHER-INPUT-X."), atColumn(12, "EXIT.")}));
  // The input state is reset in the first statement after the header, ahead of the message read
  // whose outcome the next check tests.
  EXPECT_EQ(g[1], atColumn(12, "SET QYWRTS-IN-NO-INPUT-YET TO TRUE"));
  EXPECT_TRUE(hasLine(g, atColumn(12, "IF QYWRTS-IN-NO-MORE-MSG OR QYWRTS-TERMINATE-ON-ERROR")));
}

// After the scratch-pad read any status leaves the section; after the
// message read only "QD" (an empty queue) is told apart.
TEST_F(Gather, ScratchPadBodyStatusChecks) {
  const Lines m = sectionLines(gather(kMain, 100, 20), "QYWGET-INPUT-MESSAGE");
  const size_t first = findLine(m, atColumn(12, "IF QYWPCB-STC-0 NOT = SPACES"));
  const size_t second = findLine(m, atColumn(12, "MOVE QYWHQU-GN TO QYWCTL-GET-FUNC"));
  const size_t qd = findLine(m, atColumn(12, "IF QYWPCB-STC-0 = \"QD\""));
  // A line that is missing gets the index m.size(), so this chain of comparisons fails for an
  // absent line too, before any index is used.
  ASSERT_LT(first, second);
  ASSERT_LT(second, qd);
  ASSERT_LT(qd, m.size());
  EXPECT_EQ(m[first + 1], atColumn(14, "GO TO QYWGET-INPUT-MESSAGE-X"));
  // From the second read on, no line may test for "not blank" again: that would leave the section
  // on "QD" before the branch for an empty queue is reached.
  for (size_t i = second; i < m.size(); ++i)
    EXPECT_EQ(m[i].find("IF QYWPCB-STC-0 NOT"), std::string::npos) << m[i];
  // On an empty queue the program builds the message header itself, with the transaction code
  // taken from the scratch pad.
  EXPECT_EQ(Lines(m.begin() + static_cast<long>(qd), m.begin() + static_cast<long>(qd) + 6),
            (Lines{atColumn(12, "IF QYWPCB-STC-0 = \"QD\""),
                   atColumn(14, "MOVE LENGTH OF QYWNOMAP-HEADER TO QYWNOMAP-LL"),
                   atColumn(14, "MOVE ZERO TO QYWNOMAP-ZZ-BIN"),
                   atColumn(14, "MOVE QYWCTL-SPA-IO-TRANCODE TO QYWNOMAP-TRANCODE"), atColumn(12, "ELSE"),
                   atColumn(14, "IF QYWCTL-SPA-1ST-TIME")}));
}

// The count of blanks starts from zero for every message: INSPECT TALLYING
// adds to what the item holds.
TEST_F(Gather, TransactionCodeInsertionCountsFromZero) {
  const Lines m = sectionLines(gather(kMain, 100, 0), "QYWGET-INPUT-MESSAGE");
  const size_t inspect = findLine(m, atColumn(16, "INSPECT QYWCTL-TRAN-TST-FIELD"));
  ASSERT_LT(inspect, m.size());
  // The window starts two lines before the INSPECT to take in the reset. With a tally of 4, the
  // COMPUTE gives 9 - 4 = 5; had a 4 from the last message been left in, the tally would reach 8
  // and the result would be 1.
  EXPECT_EQ(Lines(m.begin() + static_cast<long>(inspect) - 2, m.begin() + static_cast<long>(inspect) + 4),
            (Lines{atColumn(16, "MOVE QYWCTL-SPA-IO-TRANCODE TO QYWCTL-TRAN-TST-FIELD"),
                   atColumn(16, "MOVE ZERO TO QYWCTL-ADJUST-LEN"), atColumn(16, "INSPECT QYWCTL-TRAN-TST-FIELD"),
                   atColumn(20, "TALLYING QYWCTL-ADJUST-LEN"), atColumn(20, "FOR ALL SPACE AFTER SPACE"),
                   atColumn(16, "COMPUTE QYWCTL-ADJUST-LEN = 9 - QYWCTL-ADJUST-LEN")}));
  // The last two lines are the exit paragraph and its EXIT, so these are the closing lines of the
  // nested IFs. The inner END-IF has no period, since a period there would end the outer IF as
  // well.
  EXPECT_EQ(m[m.size() - 3], atColumn(12, "END-IF."));
  EXPECT_EQ(m[m.size() - 4], atColumn(14, "END-IF"));
}

TEST_F(Gather, BodyWithoutScratchPad) {
  for (uint8_t type : {kMain, kWebTrans}) {
    // A web transaction never reads a scratch-pad area, whatever its size.
    EXPECT_EQ(sectionLines(gather(type, type == kWebTrans ? 100 : 0, 0), "QYWGET-INPUT-MESSAGE"),
              (Lines{atColumn(8, "QYWGET-INPUT-MESSAGE SECTION."),
                     atColumn(12, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-MS-IO-PTR"),
                     atColumn(12, "MOVE QYWHQU-GU TO QYWCTL-GET-FUNC"), atColumn(12, "PERFORM QYWGET-FROM-IO-PCB"),
                     atColumn(12, "IF QYWRTS-TERMINATE-ON-ERROR"), atColumn(14, "GO TO QYWGET-INPUT-MESSAGE-X"),
                     atColumn(12, "END-IF"), atColumn(12, "IF QYWPCB-STC-0 = SPACES"),
                     atColumn(14, "MOVE QYWCTL-MSG-IO-TRANCODE TO QYWSEGTR QYWRTS-TRANSACTION"),
                     atColumn(12, "END-IF."), atColumn(8, "QYWGET-INPUT-MESSAGE-X."), atColumn(12, "EXIT.")}))
        << int(type);
  }
}

// Blank, "QC" and "QD" are the statuses let through; with another one the section reports error
// 9003 through the services program and leaves. "QC" then sets the no-more-messages flag, while
// "QD" is left for the caller to handle.
TEST_F(Gather, ReadThroughTheIoPcbNamesTheServicesProgram) {
  // The services program's name comes from this setting, whereas CBLTHQU is fixed text.
  // Continuation arguments align under the first one, so their column follows from the length of
  // the program name: 33 for the seven letters of CBLTHQU, 36 for the eight of XYZSVC01 in a CALL
  // that starts two columns further right.
  taskSet.uqkSVC = "XYZSVC01";
  EXPECT_EQ(sectionLines(gather(kMain, 0, 0), "QYWGET-FROM-IO-PCB"),
            (Lines{atColumn(8, "QYWGET-FROM-IO-PCB SECTION."),
                   atColumn(12, "CALL \"CBLTHQU\" USING QYWCTL-GET-FUNC"), atColumn(33, "QYWPCB-IO-0"),
                   atColumn(33, "QYWCTL-IO-AREA"), atColumn(12, "IF QYWPCB-STC-0 NOT = SPACES AND"),
                   atColumn(15, "QYWPCB-STC-0 NOT = \"QC\" AND"), atColumn(15, "QYWPCB-STC-0 NOT = \"QD\""),
                   atColumn(14, "MOVE 0 TO QYWCTL-WORK-PCB-NUM"), atColumn(14, "MOVE 9003 TO QYWRTS-ERROR-NUM"),
                   atColumn(14, "CALL \"XYZSVC01\" USING QYWRTS-CONTROL-BLOCK"),
                   atColumn(36, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(36, "QYWCTL-GET-FUNC"),
                   atColumn(36, "BY CONTENT QYWPCB-IO-0"), atColumn(36, "BY REFERENCE QYWCTL-WORK-PCB-NUM"),
                   atColumn(14, "GO TO QYWGET-FROM-IO-PCB-X"), atColumn(12, "END-IF"),
                   atColumn(12, "IF QYWPCB-STC-0 = \"QC\""), atColumn(14, "SET QYWRTS-IN-NO-MORE-MSG TO TRUE"),
                   atColumn(12, "END-IF"), atColumn(12, "IF QYWPCB-STC-0 = SPACES AND"),
                   atColumn(15, "QYWCTL-GET-FUNC = QYWHQU-GU"), atColumn(14, "MOVE QYWPCB-MSGNO-0 TO QYWRTS-TASKID"),
                   atColumn(14, "MOVE QYWPCB-LTERM-0 TO QYWLTERM"), atColumn(14, "MOVE QYWPCB-USER-0  TO QYWUSR"),
                   atColumn(37, "QYWUSRID"), atColumn(12, "END-IF."), atColumn(8, "QYWGET-FROM-IO-PCB-X."),
                   atColumn(12, "EXIT.")}));
}

}  // namespace

namespace {

// Each section opens with its banner: the comment text between two separators.
TEST_F(Gather, SectionBanners) {
  // Banners need a comment level. The tests above compare complete sections and set none
  // themselves.
  taskSet.commentLvl = 1;
  const Lines l = gather(kMain, 0, 0);
  const std::pair<const char*, const char*> banners[] = {
      {"QYWGATHER-INPUT", "Gather the next input message"},
      {"QYWGET-INPUT-MESSAGE", "Read the scratch-pad area and the input message"},
      {"QYWGET-FROM-IO-PCB", "Read from the I/O PCB"}};
  for (const auto& [section, text] : banners) {
    const size_t at = findLine(l, atColumn(8, std::string(section) + " SECTION."));
    ASSERT_LT(at, l.size());
    // A separator, the comment text and a second separator precede the header, so three lines must
    // exist before l[at - 2] is read.
    ASSERT_GE(at, 3u);
    EXPECT_NE(l[at - 2].find(text), std::string::npos) << l[at - 2];
    // Index 6 is column 7, where an asterisk makes a COBOL line a comment.
    EXPECT_EQ(l[at - 2][6], '*') << l[at - 2];
  }
}

}  // namespace
