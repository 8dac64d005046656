// The SQL trace: descriptor areas, trace sections and the nested trace program.
#include <gtest/gtest.h>

#include "modelstate.h"
#include "parts.h"
#include "records.h"
#include "sections.h"
#include "unitwriter.h"

namespace {

using testkit::hasLine;
using Lines = std::vector<std::string>;

// A test sets the trace level in taskSet.qywTrace, adds processes with traced() and generates one
// unit with run(). The units read the same model, so a test can generate several of them, or one
// for two targets, without rebuilding it.
class SqlTrace : public UnitWriter {
 protected:
  void SetUp() override {
    UnitWriter::SetUp();
    control_.targSys = 4;
  }
  // A process on an SQL row record with items of the given lengths.
  void traced(const char* process, const char* record, const std::vector<int>& lengths) {
    // Items are named after the record with a running number, so two lengths on R1 give R1-I1 and
    // R1-I2.
    auto* r = new Tvl_Record(AString(record));
    r->setGenName(record);
    r->recordType = 6;
    r->items = new sequence;
    int k = 0;
    for (int bytes : lengths) {
      const std::string name = std::string(record) + "-I" + std::to_string(++k);
      auto* i = new Tvl_RecordItem(AString(name));
      i->ref.attach(AString(name), dt_CHA, static_cast<uint32_t>(bytes), 0, 0, AString(), 0, itemRef_Named);
      // The qualified name, such as "R1-I1 OF R1", is what the generated address statements use.
      i->setQualName(AString(name + " OF " + record));
      modelState().runNodes.append(*r->items, i);
    }
    auto* p = new Tvl_Process(AString(process));
    p->setGenName(process);
    // This ties the record to the process; the generated areas then carry the process name as
    // their prefix.
    p->objectRecord = r;
  }
  Lines run(void (Task_GenAppl::*unit)()) {
    Lines out;
    // Columns 73 onwards are the identification field of a COBOL line and are cut off before
    // comparing.
    for (const std::string& l : sunk(unit)) out.push_back(l.size() > 72 ? l.substr(0, 72) : l);
    // For a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the line
    // becomes empty.
    for (std::string& l : out) l.erase(l.find_last_not_of(' ') + 1);
    return out;
  }
};

// Level 1 traces errors alone: even with a traced process there are no descriptor areas and no
// initialization.
TEST_F(SqlTrace, ErrorTraceOnly) {
  taskSet.qywTrace = 1;
  traced("P1", "R1", {4});
  EXPECT_TRUE(run(&Task_GenAppl::yrbaptrcWorkStor).empty());
  const Lines l = run(&Task_GenAppl::yrbaptrcProgram);
  EXPECT_TRUE(hasLine(l, at(14, "WHEN \"SQLE\"")));
  EXPECT_TRUE(hasLine(l, at(14, "WHEN OTHER")));
  EXPECT_FALSE(hasLine(l, at(14, "WHEN \"INIT\"")));
  EXPECT_FALSE(hasLine(l, at(8, "SQLTRACE-INITIALIZE SECTION.")));
  EXPECT_TRUE(hasLine(l, at(8, "SQLTRACE-SQLERR SECTION.")));
  const size_t ws = testkit::findLine(l, at(8, "WORKING-STORAGE SECTION."));
  ASSERT_LT(ws + 2, l.size());
  EXPECT_EQ(l[ws + 2], at(8, "LINKAGE SECTION."));  // an empty working storage
}

TEST_F(SqlTrace, IoTraceWithoutTracedProcess) {
  taskSet.qywTrace = 2;
  const Lines ws = run(&Task_GenAppl::yrbaptrcWorkStor);
  // The pointer is declared even when no process is traced, and the sections checked below still
  // get a statement each: CONTINUE, or a PERFORM of the error trace.
  EXPECT_EQ(ws, (Lines{at(8, "01  APP1-SQLDA-PTR USAGE IS POINTER.")}));
  const Lines l = run(&Task_GenAppl::yrbaptrcProcedure);
  const size_t init = testkit::findLine(l, at(8, "SQLTRACE-INITIALIZE SECTION."));
  ASSERT_LT(init + 1, l.size());
  EXPECT_EQ(l[init + 1], at(12, "CONTINUE."));
  const size_t io = testkit::findLine(l, at(8, "SQLTRACE-SQLIO SECTION."));
  ASSERT_LT(io + 1, l.size());
  EXPECT_EQ(l[io + 1], at(12, "PERFORM SQLTRACE-SQLERR."));
}

// Lengths are written as four hexadecimal digits: 18 becomes X"0012" and 256 becomes X"0100".
// HOSTVARNUM counts the items, here 2.
TEST_F(SqlTrace, DescriptorAreas) {
  taskSet.qywTrace = 2;
  traced("P1", "R1", {18, 256});
  const Lines l = run(&Task_GenAppl::yrbaptrcWorkStor);
  for (const std::string& s :
       {at(8, "01  P1-SQLDA-PTR  USAGE IS POINTER."), at(8, "01  P1-SQLDA."),
        at(12, "05  P1-HOSTVARNUM PIC S9(9) COMP VALUE 2."), at(12, "05  P1-HVN1 PIC X(32)"),
        at(17, "VALUE \"R1-I1\"."), at(12, "05  P1-HVT1 PIC X(2) VALUE \"C\"."),
        at(12, "05  P1-HVL1 PIC X(2) VALUE X\"0012\"."), at(12, "05  P1-HVL2 PIC X(2) VALUE X\"0100\"."),
        at(12, "05  P1-HVP2 USAGE IS POINTER.")})
    EXPECT_TRUE(hasLine(l, s)) << s;
}

TEST_F(SqlTrace, AddressesByTarget) {
  taskSet.qywTrace = 2;
  traced("P1", "R1", {4});
  Lines l = run(&Task_GenAppl::yrbaptrcProcedure);
  EXPECT_TRUE(hasLine(l, at(12, "CALL \"UQKASADR\" USING R1-I1 OF R1")));
  EXPECT_TRUE(hasLine(l, at(34, "P1-HVP1.")));
  EXPECT_TRUE(hasLine(l, at(14, "WHEN \"P1\"")));
  EXPECT_TRUE(hasLine(l, at(16, "SET APP1-SQLDA-PTR TO P1-SQLDA-PTR")));
  // The same model is generated again for target 11, which takes addresses with SET ... TO ADDRESS
  // OF where target 4 calls a service.
  control_.targSys = 11;
  l = run(&Task_GenAppl::yrbaptrcProcedure);
  EXPECT_TRUE(hasLine(l, at(12, "SET P1-HVP1 TO ADDRESS OF R1-I1 OF R1.")));
  EXPECT_TRUE(hasLine(l, at(12, "SET P1-SQLDA-PTR TO ADDRESS OF P1-SQLDA.")));
}

TEST_F(SqlTrace, NestedProgramEndsTheMainProgram) {
  taskSet.qywTrace = 3;
  const Lines l = run(&Task_GenAppl::yrbaptrcProgram);
  ASSERT_GE(l.size(), 2u);
  // The trace program is nested in APP1, so its END PROGRAM has to come before the one of the
  // containing program.
  EXPECT_EQ(l[l.size() - 2], at(8, "END PROGRAM QYWSQLTR."));
  EXPECT_EQ(l.back(), at(8, "END PROGRAM APP1."));
  EXPECT_TRUE(hasLine(l, at(12, "COPY UQKRHRTS REPLACING ==SYNCHRONIZED EXTERNAL== BY")));
}

}  // namespace

namespace {

using SqlTraceDeathTest = SqlTrace;

// Item lengths are 16-bit in every part: a wider one is a fault of the
// model, and the writer stops rather than cut the length.
TEST_F(SqlTraceDeathTest, LengthBeyondFourHexDigitsStops) {
  taskSet.qywTrace = 2;
  traced("P1", "R1", {0x10000});
  // 0x10000 is 65536, one more than four hexadecimal digits can hold. EXPECT_DEATH runs the
  // statement in a child process, so the stop does not end the test run.
  EXPECT_DEATH(run(&Task_GenAppl::yrbaptrcWorkStor), "does not fit the trace descriptor");
}

}  // namespace
