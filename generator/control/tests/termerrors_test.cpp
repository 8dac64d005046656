// The return-transaction, close-message and termination-error sections.
#include <gtest/gtest.h>

#include "sections.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;

class TermErrors : public UnitWriter {
 protected:
  Lines sections(int system, uint8_t type) { return sunkFor(&Task_GenAppl::yrbaperr, system, type); }
  static bool has(const Lines& l, const char* section) { return !sectionLines(l, section).empty(); }
};

TEST_F(TermErrors, WhichSectionsPerTargetAndType) {
  struct Case {
    int target;
    uint8_t type;
    const char* returnTrans;
    bool setup, close, report;
  } cases[] = {
      {2, kMain, "RT01", true, true, true},         {2, kMain, "", false, true, true},
      {3, kMainBatch, "", true, true, true},        {4, kMainBatch, "", false, false, true},
      {4, kMainBatch, "RT01", true, false, true},   {4, kCalled, "RT01", false, false, true},
      {6, kCalled, "", false, true, true},          {6, kCalledBatch, "", false, false, true},
      {16, kMain, "", false, true, true},           {11, kMain, "RT01", true, false, false},
      {11, kWebTrans, "", false, true, false},      {11, kCalled, "", false, false, false},
      {2, kWebTrans, "", false, true, true},        {5, kCalledBatch, "", false, false, true},
  };
  for (const Case& c : cases) {
    taskSet.returnTransID = c.returnTrans;
    const Lines l = sections(c.target, c.type);
    const std::string what = std::to_string(c.target) + " type " + std::to_string(c.type);
    EXPECT_EQ(has(l, "QYWSETUP-RETURN-TRANS"), c.setup) << what;
    EXPECT_EQ(has(l, "QYWSEND-QYWCLOSE-MESSAGE"), c.close) << what;
    EXPECT_EQ(has(l, "QYWREPORT-ERRS-ON-TERMINATN"), c.report) << what;
  }
}

TEST_F(TermErrors, ReturnTransactionSection) {
  taskSet.returnTransID = "RT01";
  EXPECT_EQ(sectionLines(sections(4, kMain), "QYWSETUP-RETURN-TRANS"),
            (Lines{atColumn(8, "QYWSETUP-RETURN-TRANS SECTION."),
                   atColumn(12, "IF QYWRTS-OPTION-RT NOT = LOW-VALUES AND"),
                   atColumn(16, "QYWRTS-OPTION-RT NOT = SPACES"),
                   atColumn(14, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN"),
                   atColumn(14, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL"), atColumn(14, "SET QYWRTS-XFER TO TRUE"),
                   atColumn(14, "MOVE QYWRTS-OPTION-RT TO QYWRTS-TGT-TRANSACTION"),
                   atColumn(14, "MOVE 0 TO QYWRTS-PRC-NUM"), atColumn(12, "END-IF."),
                   atColumn(8, "QYWSETUP-RETURN-TRANS-X."), atColumn(12, "EXIT.")}));
}

// The end of the error section: main programs set the return code, called
// programs leave it to their caller.
TEST_F(TermErrors, ErrorSectionEnd) {
  struct Case {
    uint8_t type;
    const char* last;
  } cases[] = {{kMain, "MOVE 693 TO QYWCTL-RETURN-CODE."},
               {kMainBatch, "MOVE 693 TO QYWCTL-RETURN-CODE."},
               {kWebTrans, "MOVE 693 TO QYWCTL-RETURN-CODE."},
               {kCalled, "CONTINUE."},
               {kCalledBatch, "CONTINUE."}};
  for (const Case& c : cases) {
    const Lines report = sectionLines(sections(4, c.type), "QYWREPORT-ERRS-ON-TERMINATN");
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[report.size() - 3], atColumn(12, c.last)) << int(c.type);
    const bool called = c.type == kCalled || c.type == kCalledBatch;
    if (called) {
      EXPECT_FALSE(hasLine(report, atColumn(12, "MOVE 693 TO QYWCTL-RETURN-CODE.")));
    }
  }
}

TEST_F(TermErrors, RollbackForms) {
  taskSet.uqkSVC = "UQKXSVCS";
  const std::string runtimeRollback = atColumn(14, "MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM");
  const std::string psbTest = atColumn(14, "IF QYWRTS-PSB-PTR NOT = NULL");
  struct Case {
    int target;
    bool scans, recovery, quickway;
    bool runtime, psb;
    const char* marker;  // a line of the form, empty: none
  } cases[] = {
      {1, true, true, false, false, true, "CALL \"CBLTHQU\" USING QYWHQU-ROLB"},
      {1, true, false, false, true, false, ""},
      {1, false, true, false, true, false, ""},
      {2, false, false, false, false, true, "CALL \"CBLTHQU\" USING QYWHQU-ROLL"},
      {2, false, false, true, false, true, "MOVE 5502 TO QYWRTS-ERROR-NUM"},
      {4, true, true, true, true, false, ""},
  };
  for (const Case& c : cases) {
    appl_->scansIOPCB = c.scans;
    control_.useZorRecovery = c.recovery;
    control_.useQuickway = c.quickway;
    const Lines report = sectionLines(sections(c.target, kMainBatch), "QYWREPORT-ERRS-ON-TERMINATN");
    EXPECT_EQ(hasLine(report, runtimeRollback), c.runtime) << c.target;
    EXPECT_EQ(hasLine(report, psbTest), c.psb) << c.target;
    if (*c.marker) {
      EXPECT_TRUE(hasLine(report, atColumn(16, c.marker))) << c.target;
    }
    if (c.quickway && c.target == 2) {
      EXPECT_TRUE(hasLine(report, atColumn(16, "CALL \"UQKXSVCS\" USING QYWRTS-CONTROL-BLOCK")));
      EXPECT_FALSE(hasLine(report, atColumn(16, "CALL \"CBLTHQU\" USING QYWHQU-ROLL")));
    }
  }
}

TEST_F(TermErrors, TerminalAndWebEndings) {
  const std::string errorMap = atColumn(14, "MOVE QYWRTS-DISPLAY-ERROR-MAP TO QYWRTS-SVCS-NUM");
  const std::string endUi = atColumn(12, "MOVE QYWRTS-SEND-END-UI TO QYWRTS-SVCS-NUM");
  const std::string commarea = atColumn(12, "MOVE QYWCTL-IO-DATA(1:QYWWNQ-GWS-OUT-COMMAREA-LN)");
  struct Case {
    int target;
    uint8_t type;
    bool errorMap, endUi, commarea;
  } cases[] = {{4, kMainBatch, false, false, false}, {6, kMainBatch, true, false, false},
               {3, kMain, true, false, false},       {3, kWebTrans, false, true, true},
               {4, kWebTrans, false, true, false},   {16, kCalled, true, false, false}};
  for (const Case& c : cases) {
    const Lines report = sectionLines(sections(c.target, c.type), "QYWREPORT-ERRS-ON-TERMINATN");
    EXPECT_EQ(hasLine(report, errorMap), c.errorMap) << c.target;
    EXPECT_EQ(hasLine(report, endUi), c.endUi) << c.target;
    EXPECT_EQ(hasLine(report, commarea), c.commarea) << c.target;
  }
  // The web form on the message target names the runtime programs as
  // literals and ends the run unit itself.
  taskSet.uqkSVC = "UQKXSVCS";
  const Lines web = sectionLines(sections(2, kWebTrans), "QYWREPORT-ERRS-ON-TERMINATN");
  EXPECT_TRUE(hasLine(web, atColumn(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")));
  EXPECT_TRUE(hasLine(web, atColumn(14, "CALL \"UQKASTRM\" USING QYWRTS-CONTROL-BLOCK")));
  EXPECT_TRUE(hasLine(web, atColumn(14, "GOBACK")));
  const Lines close = sectionLines(sections(2, kWebTrans), "QYWSEND-QYWCLOSE-MESSAGE");
  EXPECT_TRUE(hasLine(close, atColumn(12, "CALL \"UQKXSVCS\" USING QYWRTS-CONTROL-BLOCK")));
  EXPECT_TRUE(hasLine(close, atColumn(12, "PERFORM QYWINSERT-MESSAGE")));
  EXPECT_FALSE(hasLine(sectionLines(sections(4, kWebTrans), "QYWSEND-QYWCLOSE-MESSAGE"),
                       atColumn(12, "PERFORM QYWINSERT-MESSAGE")));
}

}  // namespace
