// The process check, called directly on process parts built by code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using esf::ItemCoreImport;
using esf::ParmImport;
using esf::ProcessImport;
using esf::ReturnImport;
using esf_test::blankPadded;
using esf_test::Messages;

enum : uint8_t {
  NA = 0, CONVERSE = 3, DISPLAY = 5, EXECUTE = 6, INQUIRY = 7, REPLACE = 8, SCAN = 9, SQLEXEC = 13,
};
enum : uint8_t { BIN = 0, CHA = 1 };

struct Entry {
  std::string name;
  uint8_t kind;   // PARMTYPE (1 RECORD, 2 ITEM, 4 SQLITEM) or STORTYPE (1 ITEM, 2 RECORD)
  uint8_t flags;  // 0x01 NONSHARED, 0x04 SQLITEM
  uint8_t type;
  uint16_t bytes;
  uint32_t line;
};

struct Process {
  uint8_t option = INQUIRY;
  std::string object = "REC1";
  std::string errorRoutine;
  std::string updateFunction;
  std::string options = "    ";  // EXECBLD, SINGROW, MODEL, WITHHOLD as the check takes them
  std::vector<Entry> parms;
  bool returnValue = false;
  uint8_t required = 0, refused = 0;
  uint8_t clauseType = 0xFF;  // 0xFF: no SQL clause
  bool ssa = false;
  uint8_t callFlags = 0;  // the :HQUCALL's flags as its keywords set them
};

class ProcessCheck : public esf_test::CheckFixture {
 protected:
  ProcessImport* build(const Process& p) {
    fun = make<ProcessImport>();
    ExpandedFun& head = fun->stored;
    head.option = p.option;
    if (!p.object.empty()) blankPadded(head.object, p.object, 18);
    if (!p.errorRoutine.empty()) blankPadded(head.errorRoutine, p.errorRoutine, 18);
    if (!p.updateFunction.empty()) blankPadded(fun->updateFunction, p.updateFunction, 18);
    ParmImport* last = nullptr;
    for (const Entry& e : p.parms) {
      auto* parm = make<ParmImport>();
      std::memcpy(parm->stored.name, e.name.data(), e.name.size());
      parm->stored.kind = e.kind;
      parm->stored.flags = e.flags;
      parm->line = e.line;
      auto* core = make<ItemCoreImport>();
      core->stored.type = e.type;
      core->stored.bytes = e.bytes;
      parm->stored.definition.set(&core->stored);
      if (last == nullptr) head.parms.set(&parm->stored);
      else last->stored.next.set(&parm->stored);
      last = parm;
    }
    if (p.returnValue) {
      auto* r = make<ReturnImport>();
      r->line = 30;
      auto* core = make<ItemCoreImport>();
      core->stored.type = CHA;
      core->stored.bytes = 4;
      r->stored.definition.set(&core->stored);
      head.returnValue.set(&r->stored);
    }
    if (p.clauseType != 0xFF) {
      // Not a block of exactly a clause's size: the clause service frees only those.
      auto* clause = make<SqlClause>(sizeof(SqlClause) + 8);
      clause->type = p.clauseType;
      clause->firstLine = 9;
      head.sqlClauses.set(reinterpret_cast<FunSqlClause*>(clause));
    }
    if (p.ssa) {
      auto* call = make<esf::DbCallImport>();
      call->stored.flags = p.callFlags;
      head.dbCall.set(&call->stored);
      auto* ssa = make<esf::SsaImport>(sizeof(esf::SsaImport));
      std::memcpy(ssa->stored.segmentName, "SEG1", 4);
      ssa->stored.relOp = ssa->stored.boolOp = 255;
      head.ssas.set(&ssa->stored);
    }
    state()->memberRecords[0] = fun;
    state()->partKind = kEsfMemberKindProcess;
    return fun;
  }
  uint32_t check(const Process& p) {
    build(p);
    auto o = [&](size_t i) { return static_cast<uint8_t>(p.options[i]); };
    return QYWUTY46(env(), o(0), o(1), o(2), o(3), p.required, p.refused);
  }
  const FunIoOptions* io() const { return fun->stored.ioOptions.get(); }

  ProcessImport* fun = nullptr;
};

TEST_F(ProcessCheck, OptionsAndEntries) {
  auto with = [](auto change) {
    Process p;
    change(p);
    return p;
  };
  struct Case {
    const char* what;
    Process process;
    uint32_t result;
    Messages messages;
    std::vector<unsigned> lines;
    int ioFlags;  // -1: no options record
    int model = 0;
  } const cases[] = {
      {"INQUIRY with SINGROW", with([](Process& p) { p.options = " Y  "; }), 0, {}, {}, 0x02},
      {"INQUIRY with EXECBLD and SINGROW", with([](Process& p) { p.options = "YY  "; }), 8, {"1082"}, {0}, 0x06},
      {"SCAN with SINGROW", with([](Process& p) {
         p.option = SCAN;
         p.options = " Y  ";
       }),
       4, {"1081"}, {0}, 0x00},
      {"DISPLAY with ERRRTN", with([](Process& p) {
         p.option = DISPLAY;
         p.object = "MAP1";
         p.errorRoutine = "ERR1";
       }),
       8, {"1053"}, {0}, -1},
      {"DISPLAY without OBJECT", with([](Process& p) {
         p.option = DISPLAY;
         p.object.clear();
       }),
       8, {"1052"}, {0}, -1},
      {"DISPLAY with a bad map name", with([](Process& p) {
         p.option = DISPLAY;
         p.object = "1MAP";
       }),
       8, {"114 OBJECT|1MAP|letters, digits and #@$, not a digit first, at most 8 characters"}, {0}, -1},
      {"SQLEXEC without OBJECT", with([](Process& p) {
         p.option = SQLEXEC;
         p.object.clear();
       }),
       0, {}, {}, -1},
      {"EXECUTE with OBJECT", with([](Process& p) { p.option = EXECUTE; }), 8, {"1051"}, {0}, -1},
      {"MODEL U on SQLEXEC with OBJECT", with([](Process& p) {
         p.option = SQLEXEC;
         p.options = "  U ";
       }),
       0, {}, {}, 0x00, 1},
      {"MODEL D on SQLEXEC without OBJECT and clauses", with([](Process& p) {
         p.option = SQLEXEC;
         p.object.clear();
         p.options = "  D ";
       }),
       4, {"1085"}, {0}, 0x00, 0},
      {"MODEL outside SQLEXEC", with([](Process& p) { p.options = "  D "; }), 4, {"1100"}, {0}, 0x00, 0},
      {"WITHHOLD outside SETINQ and SETUPD", with([](Process& p) { p.options = "   Y"; }), 4, {"1078"}, {0}, 0x00},
      {"EXECBLD on SCAN", with([](Process& p) {
         p.option = SCAN;
         p.options = "Y   ";
       }),
       4, {"1077"}, {0}, 0x00},
      {"UPDFUNC outside REPLACE", with([](Process& p) { p.updateFunction = "UPD1"; }), 4, {"1079"}, {0}, 0x00},
      {"NONSHARED SQLITEM BIN 8", with([](Process& p) { p.parms = {{"P1", 4, 0x05, BIN, 8, 12}}; }), 8, {"1168"},
       {12}, -1},
      {"NONSHARED ITEM BIN 8", with([](Process& p) { p.parms = {{"P1", 2, 0x01, BIN, 8, 12}}; }), 0, {}, {}, -1},
      {"bad parameter name", with([](Process& p) { p.parms = {{"1P", 2, 0x01, CHA, 4, 14}}; }), 8,
       {"114 NAME|1P|letters, digits, #@$, - and _, a letter or one of #@$ first, at most 32 characters, 30 bytes "
        "for a double-byte name"},
       {14}, -1},
      {"return value refused", with([](Process& p) {
         p.returnValue = true;
         p.refused = 1;
       }),
       8, {"1182"}, {30}, -1},
      {"return value required and missing", with([](Process& p) { p.required = 1; }), 8, {"1182"}, {0}, -1},
      {"return value given, refused flag clear", with([](Process& p) { p.returnValue = true; }), 0, {}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    EXPECT_EQ(check(c.process), c.result);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(storing(), c.result < 8);
    if (c.ioFlags < 0) {
      EXPECT_EQ(io(), nullptr);
    } else {
      ASSERT_NE(io(), nullptr);
      EXPECT_EQ(io()->flags, c.ioFlags);
      EXPECT_EQ(io()->model, c.model);
    }
  }
}

TEST_F(ProcessCheck, DerivedLengthsGoBackIntoTheEntries) {
  Process p;
  p.parms = {{"P1", 2, 0x01, 7 /* PACK */, 10, 12}, {"P2", 2, 0x01, 2 /* DBCS */, 8, 13}};
  EXPECT_EQ(check(p), 0u);
  const FunParm* first = fun->stored.parms.get();
  EXPECT_EQ(first->definition->length, 18u);
  EXPECT_EQ(first->next->definition->length, 4u);
}

TEST_F(ProcessCheck, ClausesOfTheWrongTypeStillGoAfter1082) {
  Process p;
  p.options = "YY  ";
  p.clauseType = 2;  // SET on INQUIRY
  EXPECT_EQ(check(p), 8u);
  const Messages got = messages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "1082");
  EXPECT_EQ(got[1].substr(0, 4), "912 ");
  EXPECT_EQ(lines(), (std::vector<unsigned>{0, 9}));
  ASSERT_NE(io(), nullptr);
  EXPECT_EQ(io()->flags, 0x07);
  EXPECT_EQ(fun->stored.sqlClauses.get(), nullptr);
}

TEST_F(ProcessCheck, SegmentSearchArgumentsTakeTheDatabaseCheck) {
  Process p;
  p.options = " Y  ";
  p.ssa = true;
  // The database check finds the object "REC1" missing from the call.
  EXPECT_EQ(check(p), 8u);
  EXPECT_EQ(messages(), Messages{"1074"});
  EXPECT_EQ(io(), nullptr);
  EXPECT_EQ(fun->stored.dbCall->flags & 0x01, 0x01);
  fresh();
  p.object = "SEG1";
  EXPECT_EQ(check(p), 0u);
  EXPECT_EQ(messages(), Messages{});
  EXPECT_EQ(io(), nullptr);
}

// The check marks MODIFIED on every option that moves its search values
// before each call anyway; a SCAN keeps what its call was given, which
// decides whether its values are moved and whether a set-scan can
// position it.
TEST_F(ProcessCheck, ModifiedOfTheDatabaseCall) {
  struct Case {
    uint8_t option;
    uint8_t given;
    uint8_t stored;
  } const cases[] = {
      {INQUIRY, 0x00, 0x01}, {INQUIRY, 0x01, 0x01}, {REPLACE, 0x00, 0x01},
      {SCAN, 0x00, 0x00},    {SCAN, 0x01, 0x01},    {SCAN, 0x06, 0x06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << int(c.option) << " flags " << int(c.given));
    fresh();
    Process p;
    p.option = c.option;
    p.object = "SEG1";
    p.ssa = true;
    p.callFlags = c.given;
    EXPECT_EQ(check(p), 0u);
    EXPECT_EQ(fun->stored.dbCall->flags, c.stored);
  }
}

TEST_F(ProcessCheck, FailedMessageStoreEndsWith20) {
  for (const char* options : {"YY  ", "    "}) {
    SCOPED_TRACE(options);
    fresh();
    Process p;
    p.options = options;
    p.option = EXECUTE;
    build(p);
    failNextMessage();
    EXPECT_EQ(QYWUTY46(env(), options[0], options[1], options[2], options[3], 0, 0), 20u);
    EXPECT_FALSE(storing());
  }
  // No run memory for the options record.
  fresh();
  Process p;
  p.options = " Y  ";
  build(p);
  failNextMessage();
  EXPECT_EQ(QYWUTY46(env(), ' ', 'Y', ' ', ' ', 0, 0), 20u);
  EXPECT_EQ(io(), nullptr);
  EXPECT_EQ(env()->status->lastMessage->number, 102);
}

}  // namespace
