// The procedure division header and the cursor declarations before the
// procedure text.
#include <gtest/gtest.h>

#include "links.h"
#include "parts.h"
#include "records.h"
#include "sqlmodel.h"
#include "unitwriter.h"

namespace {

using Lines = std::vector<std::string>;
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;

class ProcedureHeader : public UnitWriter {
 protected:
  void TearDown() override {
    delete link_;
    link_ = nullptr;
    UnitWriter::TearDown();
  }
  Lines run(int system, uint8_t type, uint8_t form = 0) {
    target(system);
    appl_->appType = type;
    delete link_;
    link_ = new CallLink(0, form);
    appl_->callLink = link_;
    return write(&Task_GenAppl::yrbapprc);
  }
  void parameter(const char* name, uint8_t kind, Tvl_Symbol* symbol) {
    auto* ref = new Tvl_NameRef(AString(name), kind);
    ref->symbol = symbol;
    seqAppend<Tvl_NameRef*>(appl_->callParms, ref);
  }
  // The four parameters of a called program: record R, map M, the PSB
  // parameter and item I.
  void fourParameters() {
    auto* record = new Tvl_Record(AString("R"));
    record->setGenName("QYWR1");
    auto* map = new Tvl_Map(AString("M"));
    map->setGenName("QYWM1");
    parameter("R", 1, record);
    parameter("M", 2, map);
    parameter("QYWDLPSB", 3, new Tvl_SpecialItem(AString("QYWDLPSB"), 1, 4, 0));
    parameter("I", 3, new Tvl_SpecialItem(AString("I"), 1, 4, 0));
  }
  CallLink* link_ = nullptr;
};

TEST_F(ProcedureHeader, UsingListOfACalledProgram) {
  fourParameters();
  EXPECT_EQ(run(4, kCalled), (Lines{at(8, "PROCEDURE DIVISION USING"), at(20, "QYWRCD-QYWR1-GP,"),
                                     at(20, "QYWAE-QYWM1,"), at(20, "QYWPSB-CONTROL,"), at(20, "I.")}));
}

TEST_F(ProcedureHeader, PlainHeaders) {
  struct Case {
    int target;
    uint8_t type, form;
    bool parameters;
    const char* header;
  } cases[] = {
      {4, kCalled, 2, true, "PROCEDURE DIVISION."},
      {4, kCalledBatch, 3, true, "PROCEDURE DIVISION."},
      {4, kCalled, 0, false, "PROCEDURE DIVISION."},
      {4, kMainBatch, 0, true, "PROCEDURE DIVISION."},
      {11, kMain, 0, false, "PROCEDURE DIVISION USING QYWMAIN-RTS-PARM."},
      {11, kMainBatch, 0, false, "PROCEDURE DIVISION USING QYWMAIN-RTS-PARM."},
      {11, kWebTrans, 0, false, "PROCEDURE DIVISION USING QYWMAIN-RTS-PARM."},
      {11, kCalled, 0, false, "PROCEDURE DIVISION."},
      {11, kCalled, 2, true, "PROCEDURE DIVISION."},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    if (c.parameters) fourParameters();
    EXPECT_EQ(run(c.target, c.type, c.form), Lines{at(8, c.header)})
        << "target " << c.target << " type " << int(c.type) << " form " << int(c.form);
  }
}

TEST_F(ProcedureHeader, PcbMaskAndPsbNames) {
  auto* pcb = new Tvl_SpecialItem(AString("QYWPCB-3"), 1, 4, 0);
  parameter("QYWPCB-3", 3, pcb);
  // The PSB parameter is known by its first eight characters.
  parameter("QYWDLPSBX", 3, new Tvl_SpecialItem(AString("QYWDLPSBX"), 1, 4, 0));
  EXPECT_EQ(run(2, kCalledBatch),
            (Lines{at(8, "PROCEDURE DIVISION USING"), at(20, pcb->genName().str() + ","), at(20, "QYWPSB-CONTROL.")}));
}

TEST_F(ProcedureHeader, UnresolvedParameterStopsTheRun) {
  parameter("LOST", 3, nullptr);
  EXPECT_THROW(run(4, kCalled), CndSevereError);
  std::string m = messages();
  EXPECT_NE(m.find("YRBAPPRC"), std::string::npos) << m;
  EXPECT_NE(m.find("LOST"), std::string::npos) << m;
}

class CursorDeclarations : public ProcedureHeader {
 protected:
  Tvl_Process* cursorProcess(const char* record, const char* process) {
    auto* r = Tvl_Record::find(AString(record));
    if (!r) {
      r = new Tvl_Record(AString(record));
      r->setGenName(record);
      r->recordType = 6;
    }
    auto* p = new Tvl_Process(AString(process));
    p->setGenName(process);
    p->objectRecord = r;
    new SqlCursor(p, r);
    return p;
  }
};

TEST_F(CursorDeclarations, DynamicAndStaticForms) {
  Tvl_Process* dynamic = cursorProcess("ROWS", "PDYN");
  dynamic->buildDynSql = 1;
  dynamic->hasSqlWithHold = 1;
  Tvl_Process* update = cursorProcess("ROWS", "PUPD");
  update->procOption = 14;
  Lines l = run(7, kMain);
  const std::string name1 = "QYW001001APP1", name2 = "QYW001002APP1";
  EXPECT_EQ(l, (Lines{at(8, "PROCEDURE DIVISION."), at(12, "EXEC SQL"), at(14, "DECLARE " + name1 + " CURSOR"),
                      at(15, "WITH HOLD"), at(12, "FOR " + dynamic->SqlStatementName(*appl_).str()),
                      at(12, "END-EXEC."), "", at(12, "EXEC SQL"), at(14, "DECLARE " + name2 + " CURSOR"),
                      at(16, "FOR"), at(16, "SELECT"), at(16, "FROM"), at(16, "FOR UPDATE OF"), at(12, "END-EXEC."),
                      ""}));
  // With ANSI SQL an update cursor ends after its FROM clauses.
  control_.useAnsiSql = 1;
  l = run(7, kMain);
  EXPECT_EQ(holding(l, "FOR UPDATE OF"), Lines{});
  EXPECT_EQ(l[l.size() - 3], at(16, "FROM"));
}

TEST_F(CursorDeclarations, OnlyOnTargetsWhosePrecompilerWantsThem) {
  cursorProcess("ROWS", "PSCAN");
  struct Case {
    int target;
    bool declares;
  } cases[] = {{7, true}, {8, true}, {16, true}, {17, true}, {3, false}, {4, false}, {5, false}, {11, false}};
  for (const auto& c : cases) {
    Lines l = run(c.target, kMain);
    EXPECT_EQ(contains(l, at(12, "EXEC SQL")), c.declares) << c.target;
  }
}

TEST_F(CursorDeclarations, RecordOrderThenProcessOrder) {
  cursorProcess("RB", "P1");
  cursorProcess("RA", "P2");
  cursorProcess("RB", "P0");
  // Records are listed by source name, processes by their own order.
  Lines declares = holding(run(17, kMain), "DECLARE");
  EXPECT_EQ(declares, (Lines{at(14, "DECLARE QYW002001APP1 CURSOR"), at(14, "DECLARE QYW001002APP1 CURSOR"),
                             at(14, "DECLARE QYW001001APP1 CURSOR")}));
}

}  // namespace
