// Random relations, state tests and IN tests through the condition generator:
// operand pairs of every kind, data type, length and literal text with
// operator codes 0-255 through the runtime comparison; state tests of random
// words against operands of every kind; IN tests over single items and
// arrays. Each run must end normally or with the internal-error message,
// never crash, and leave the code writer's indentation as it found it.
//
// Input: byte 0 the mode (bits 0-1: 0 comparison, 1 state test, 2 IN test;
// bit 2 SPZERO; bit 3 PF equates; bits 4-7 the operator for state tests),
// byte 1 the operator code, then two operand descriptions of six bytes each
// (kind, type, bytes, decimals, occurrences, subscript) and the rest as the
// texts: the left operand's name or literal text up to a NUL, then the
// right operand's (or the tested word).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzrun.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "expr.h"
#include "items.h"
#include "records.h"
#include "sink.h"
#include "statement.h"
#include "taskset.h"

namespace {

// A symbol whose shape each run sets anew: symbols register with the run, so
// a fixed few are made once and reshaped.
class FuzzSymbol final : public Tvl_Symbol {
 public:
  explicit FuzzSymbol(const char* name) : name_(name) { setQualName(name_); }
  Enum_Symbol symbolType() const override { return kind; }
  const AString& tvlName() const override { return name_; }
  const AString& genName() const override { return name_; }
  ABoolean wasAliased() const override { return 0; }
  uint8_t dataType() const override { return type; }
  int32_t bytes() const override { return byteCount; }
  int32_t decimals() const override { return decimalCount; }
  int32_t integerDigits(ABoolean) const override { return byteCount - decimalCount; }
  int32_t indexNumber() const override { return index; }
  int32_t totalOccurs() const override { return occurs; }
  Tvl_Symbol* owner() const override { return ownerSymbol; }
  void rename(const std::string& text) {
    name_ = AString(text);
    setQualName(name_);
  }

  Enum_Symbol kind = sym_Item;
  uint8_t type = dt_CHA;
  int32_t byteCount = 1, decimalCount = 0, index = 1, occurs = 1;
  Tvl_Symbol* ownerSymbol = nullptr;

 private:
  AString name_;
};

// The kinds an operand may take; records are real ones, whose parts the
// state test reads.
constexpr uint32_t kKinds[] = {sym_Item,          sym_LitNumeric,    sym_LitDBCS,       sym_LitMixed,
                               sym_LitSBCS,       sym_Map,           sym_MapVar,        sym_CallParm,
                               sym_Record,        sym_RecordItem800, sym_RecordItem1000, sym_RecordItem2000,
                               sym_RecordItem4000, sym_RecordItem8000, sym_TableItem,     sym_CallParm4,
                               sym_CallParm5,     sym_Process,       sym_Table,         sym_File};

class TestCondition final : public Tvl_ConditionStatement {
 public:
  TestCondition() : Tvl_ConditionStatement(nullptr, nullptr, 7, 7, 1) {}
  ABoolean isComplex() override { return 1; }
  void analyzePhase1(Tvl_Appl&, const FuncFixUpProcessor&, const Tvl_Symbol*) override {}
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override {}
  void analyzePhase2(Tvl_Appl&, const Tvl_Symbol*) override {}
  void generate(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock*) override {}
  void resolveFunctionInvocations(const FuncFixUpProcessor&, const Tvl_Symbol*, ABoolean) override {}
};

YrbControlData control;
FuzzSymbol* operands[2];
FuzzSymbol* subscripts[2];
FuzzSymbol* owners[2];  // a map and a table
Tvl_Record* record = nullptr;
TestCondition* statement = nullptr;

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  startStatementFuzzRun(control, 4);
  operands[0] = new FuzzSymbol("L");
  operands[1] = new FuzzSymbol("R");
  subscripts[0] = new FuzzSymbol("I");
  subscripts[1] = new FuzzSymbol("J");
  owners[0] = new FuzzSymbol("MAP1");
  owners[0]->kind = sym_Map;
  owners[1] = new FuzzSymbol("T1");
  owners[1]->kind = sym_Table;
  record = new Tvl_Record(AString("REC1"));
  for (const char* name : {"QYWIDX1", "QYWIDX2", "QYWMAP-INDEX", "QYWTBL-T1-INDEX"})
    (new Tvl_SpecialItem(AString(name), dt_NUM, 2, 0))->setQualName(AString(name));
  Tvl_TempNumVarsHelper::create(5, 0);
  Tvl_TempNumVarsHelper::declareItems();
  statement = new TestCondition;
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  // Text up to a NUL or the end, at most 40 bytes.
  std::string text() {
    std::string out;
    while (p_ < end_ && *p_ != 0 && out.size() < 40) out += static_cast<char>(*p_++);
    if (p_ < end_) ++p_;
    return out;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Shapes operand `side` from six bytes; answers the symbol and its subscript.
Tvl_Symbol* shape(Reader& in, int side, Tvl_Symbol*& subscript) {
  const uint32_t kind = kKinds[in.byte() % std::size(kKinds)];
  FuzzSymbol& s = *operands[side];
  s.type = in.byte() % 10;
  s.byteCount = in.byte() % 40;
  s.decimalCount = in.byte() % 20;
  const uint8_t occurs = in.byte();
  s.occurs = occurs % 12 == 0 ? 1 : occurs % 12;
  s.index = (occurs >> 4) % 3;
  const uint8_t sub = in.byte();
  subscript = sub & 1 ? subscripts[side] : nullptr;
  s.ownerSymbol = (sub & 2) ? nullptr : owners[kind == sym_TableItem ? 1 : 0];
  if (kind == sym_Record) {
    record->recordType = sub >> 4;
    return record;
  }
  s.kind = static_cast<Enum_Symbol>(kind);
  return &s;
}

AnalysedOperandNode operandNode(Tvl_Symbol* symbol, Tvl_Symbol* subscript, const std::string& text, uint8_t form) {
  AnalysedOperandNode n;
  n.operand.symbol = symbol;
  n.operand.indexSymbol = subscript;
  n.operand.form = form;
  if (Stmt_SimpleOperand::isNumericLiteralForm(form) || form == Stmt_SimpleOperand::formString)
    n.operand.literal = AString(text);
  else
    n.operand.name = AString(text);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 2) return 0;
  Reader in(data, size);
  const uint8_t mode = in.byte();
  const uint8_t code = in.byte();
  control.zeroOption = (mode >> 2) & 1;
  taskSet.appl->usePFEquate = (mode >> 3) & 1;
  Tvl_Symbol *leftIndex = nullptr, *rightIndex = nullptr;
  Tvl_Symbol* left = shape(in, 0, leftIndex);
  Tvl_Symbol* right = shape(in, 1, rightIndex);
  const std::string leftText = in.text();
  const std::string rightText = in.text();
  if (left == operands[0]) operands[0]->rename(leftText.empty() ? "L" : leftText);
  if (right == operands[1]) operands[1]->rename(rightText.empty() ? "R" : rightText);
  const uint32_t indent = gen.indentWidth();
  {
    testkit::GenSink sink;
    try {
      switch (mode & 3) {
        case 0:
          statement->generateRuntimeCompare(left, leftIndex, code, right, rightIndex, AString("PROC1"));
          break;
        case 1: {
          AnalysedOperandNode l = operandNode(left, leftIndex, leftText, Stmt_SimpleOperand::formName);
          AnalysedOperandNode r = operandNode(nullptr, nullptr, rightText, code % 6);
          const AString prefix = code & 0x80 ? AString("           IF") : AString();
          if (prefix.empty()) gen.Code(conditionGeneratorModule(), 1);
          try {
            statement->generateIsOrNot((mode >> 4) & 1, reinterpret_cast<Node*>(&l), reinterpret_cast<Node*>(&r),
                                       prefix);
          } catch (const CndSevereError&) {
            if (prefix.empty()) gen.endLine();
            throw;
          }
          gen.endLine();
          break;
        }
        default: {
          AnalysedOperandNode l = operandNode(left, leftIndex, leftText, Stmt_SimpleOperand::formName);
          AnalysedOperandNode r = operandNode(right, rightIndex, rightText, Stmt_SimpleOperand::formName);
          Tvl_Label yes, no;
          statement->expandIN(reinterpret_cast<Node*>(&l), reinterpret_cast<Node*>(&r), yes, no, nullptr);
          break;
        }
      }
    } catch (const CndSevereError&) {
      // the internal-error message of a comparison or test that is refused
    }
    if (gen.indentWidth() != indent) std::abort();
  }
  Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
  Condition::returnCode = 0;
  return 0;
}
