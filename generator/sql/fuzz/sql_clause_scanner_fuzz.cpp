// Arbitrary clause text through the SQL clause scanner over a small model: an
// SQL row record with a few columns, a working-storage record and a process
// on the row.
//
// Input: byte 0 the clause code, byte 1 the options (bit 0 decimal comma,
// bit 1 thousands comma, bit 2 a restricted target), bytes 2 and 3 the lowest
// and highest lead byte, then the clause text.
#include <cstdint>
#include <cstring>
#include <string>

#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "parts.h"
#include "records.h"
#include "sqlmodel.h"
#include "taskset.h"

#include "leakcheck.h"

namespace {
YrbControlData control;
unsigned char codePage[128];
Tvl_Appl* appl = nullptr;
Tvl_Process* process = nullptr;

Tvl_Record* makeRecord(const char* name, uint8_t org, const std::vector<FieldSpec>& fields) {
  RecordSpec rs;
  rs.org = org;
  rs.fields = fields;
  auto* member = new YrbRecordMemberDefinition{{buildRecord(rs), name, "", ""}, 1, "H"};
  auto* r = new Tvl_Record(member);
  r->setGenName(name);
  return r;
}

FieldSpec field(const char* name, uint8_t type, uint16_t bytes, uint16_t code, uint16_t occurs = 1) {
  FieldSpec f;
  f.name = name;
  f.def = definition(type, bytes);
  f.occurs = occurs;
  f.sqlCode = code;
  f.sqlColumn = std::string(name) + "_COL";
  return f;
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  // The model lives for the whole run, partly in part memory, which the leak
  // checker does not scan: what is made here is no leak of an input.
  testkit::leakCheckOff();
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 4;
  control.charSqlHostVar = ':';
  control.nlsSettings = codePage;
  codePage[10] = 0x81;
  codePage[11] = 0x9F;
  codePage[73] = '^';   // caret
  codePage[74] = 0xAA;  // not-sign
  taskSet.control = &control;
  Task_Control controlTask(&control);
  Condition::setup(0);  // no message output
  appl = new Tvl_Appl(AString("APP1"));
  taskSet.appl = appl;
  Tvl_Record* row = makeRecord("ROW", 6, {field("ID", dt_BIN, 4, 496), field("NAME", dt_CHA, 20, 448),
                                          field("AMT", dt_PACK, 5, 484)});
  Tvl_Record* ws = makeRecord("WS", 3, {field("A", dt_CHA, 10, 0), field("T", dt_NUM, 3, 0, 4)});
  analyzeRecordLayout(row, appl);
  analyzeRecordLayout(ws, appl);
  process = new Tvl_Process(AString("PROC"));
  process->setGenName("PROC");
  process->objectRecord = row;
  Tvl_Symbol::assignCobolNames();
  testkit::leakCheckOn();
}
}  // namespace

// The model is made once, before the inputs: it lives for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 4) return 0;
  const uint8_t code = data[0], options = data[1];
  codePage[10] = data[2];
  codePage[11] = data[3];
  control.decimalPoint = (options & 1) ? ',' : '.';
  control.thousandMark = (options & 2) ? ',' : '.';
  control.targSys = (options & 4) ? 7 : 4;
  const AString text(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
  SqlSearchStack stack;
  try {
    SqlClauseScanner scanner;
    scanner.start(code, text, appl, process, stack);
    GenSqlClause* clause = scanner.parseClause(stack);
    for (const SqlClausePiece& piece : clause->pieces)
      if (piece.kind == SqlClausePiece::HostVar) {
        (void)piece.hostVar->sqlName();
        (void)piece.hostVar->indicatorSqlName(clause->type);
      }
    delete clause;
  } catch (const CndSevereError&) {
    // Bad clause text ends the run with message 62.
  }
  // The host variables went with their clause.
  seqFreeAll<SqlHostVar*>(process->sqlHostVars);
  Condition::returnCode = 0;
  return 0;
}
