// The process check (QYWUTY46): the process option against OBJECT, ERRRTN,
// UPDFUNC and the SQL options, the names and item definitions of parameters,
// storage entries and the return value, then either the hierarchical-database
// call check or the SQL checks, for which it builds the stored SQL options
// record.
#include <cstring>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgObjectWithExecute = 1051, kMsgObjectMissing = 1052, kMsgErrorRoutine = 1053, kMsgExecBld = 1077,
  kMsgWithHold = 1078, kMsgUpdateFunction = 1079, kMsgSingRow = 1081, kMsgExecBldAndSingRow = 1082,
  kMsgModelDropped = 1085, kMsgModel = 1100, kMsgReturnValue = 1182,
};
// These must equal the codes that kOptionWords in the import actions stores as the process option.
// SCAN, for instance, is 9 on both sides.
enum : uint8_t {
  kOptConverse = 3, kOptDisplay = 5, kOptExecute = 6, kOptInquiry = 7, kOptReplace = 8, kOptScan = 9, kOptSetInq = 11,
  kOptSetUpd = 12, kOptSqlExec = 13, kOptUpdate = 14,
};
// The record code differs by list: 1 marks a record among parameters but 2 among storage entries,
// where 1 is an item. That is why entries() takes the code as an argument.
constexpr uint8_t kParmRecord = 1, kStorRecord = 2;
constexpr uint8_t kNonShared = 0x01, kSqlItem = 0x04;
constexpr uint8_t kNameKindMap = 1, kNameKindItem = 3, kNameKindRecord = 4;
constexpr uint8_t kIoClauses = 0x01, kIoSingRow = 0x02, kIoExecBld = 0x04, kIoWithHold = 0x08;
constexpr uint8_t kCallModified = 0x01;
constexpr size_t kOptionName = 18, kEntryName = 32, kDescription = 30;

// OBJECT, ERRRTN and UPDFUNC are absent when all blanks or all zero bytes.
bool given(const char* field) {
  // All 18 bytes are read, so the field needs no terminator. It counts as absent only when one
  // filler covers it completely; "ABC" padded with either filler is given.
  bool blanks = true, zeros = true;
  for (size_t i = 0; i < kOptionName; ++i) {
    blanks = blanks && field[i] == ' ';
    zeros = zeros && field[i] == '\0';
  }
  return !blanks && !zeros;
}
// An explicit N counts as given too, so options() reports the keyword even where its value changes
// nothing.
bool yesOrNo(char c) { return c == 'Y' || c == 'N'; }
bool model(char c) { return c == 'N' || c == 'U' || c == 'D'; }

// The report that SQLValidatePrcOptandClauseType's messages go to while the
// check runs (the service's message exit carries no context of its own).
thread_local CheckReport* clauseReport = nullptr;

// Files one clause message at level 4, whatever its number. At most two texts become inserts and
// further ones are dropped. A refused filing is answered with kCheckStop, which sqlOptions() turns
// into a stop if the validator passes it on.
uint32_t clauseMessage(uint32_t number, const char* const* texts, uint32_t count, uint32_t line) {
  if (clauseReport == nullptr) return 0;
  MessageInsert inserts[2] = {};
  const uint16_t n = static_cast<uint16_t>(count < 2 ? count : 2);
  for (uint16_t i = 0; i < n; ++i) {
    inserts[i] = {nullptr, texts[i], static_cast<uint16_t>(std::strlen(texts[i])), 'C', 0};
    if (i > 0) inserts[i - 1].next = &inserts[i];
  }
  constexpr uint32_t kClauseLevel = 4;
  if (!clauseReport->fileInserts(static_cast<uint16_t>(number), kClauseLevel, line, n > 0 ? inserts : nullptr, n))
    return kCheckStop;
  return kClauseLevel;
}

// Runs once per process. options() may reset the keyword values that sqlOptions() later stores, so
// their order matters. A run ends early either through stop_, set when a called service or an
// allocation fails, or through the report itself; stopped() covers both and is tested between
// steps.
class ProcessCheck {
 public:
  ProcessCheck(ProcedureContext* env, ProcessImport* fun, char execBld, char singRow, char model, char withHold)
      : env_(env), fun_(fun), head_(fun->stored), report_(env), execBld_(execBld), singRow_(singRow),
        model_(model), withHold_(withHold) {}

  uint32_t run(uint8_t returnRequired, uint8_t returnRefused) {
    // Taken before options() resets refused keywords to N. A REPLACE process with SINGROW=Y
    // therefore still reaches sqlOptions() and gets an options record, but with the single-row bit
    // off.
    const bool sql = head_.sqlClauses || execBld_ == 'Y' || singRow_ == 'Y' || withHold_ == 'Y' || model_ == 'U' ||
                     model_ == 'D' || fun_->updateFunction[0] != '\0';
    options();
    if (!stopped()) entries(head_.parms.get(), kParmRecord, true);
    if (!stopped()) entries(head_.storage.get(), kStorRecord, false);
    if (!stopped()) returnValue(returnRequired, returnRefused);
    if (!stopped()) {
      // Segment search arguments take precedence: with them present no SQL options record is
      // built, even if SQL keywords were given.
      if (head_.ssas) hierarchicalCall();
      else if (sql) sqlOptions();
    }
    // Level 4 messages leave the member storable; from 8 upwards the store marks are cleared.
    if (result() >= 8) clearStoreMembers(env_);
    return result();
  }

 private:
  uint32_t result() const { return stop_ ? kCheckStop : report_.result(); }
  bool stopped() const { return stop_ || report_.stopped(); }
  // A false answer means the run must end, so callers return at once. After a true answer they go
  // on, and one process can collect several messages.
  bool file(uint16_t number, uint32_t level, uint32_t line = 0, const char* text = nullptr, uint16_t length = 0) {
    return report_.file(number, level, line, text, length);
  }
  // Returns the message number of a refused name, or 0 for an accepted one. A stopping answer also
  // sets stop_, so callers test stopped() before they look at the number.
  uint16_t nameFault(const char* name, uint16_t length, uint8_t kind) {
    const uint8_t options = 0;
    char out[kEntryName];
    uint8_t flags = 0, kindOut = 0;
    uint16_t lengthOut = 0, number = 0;
    const uint32_t rc = VALVNAME(env_, name, length, kind, &options, out, &flags, &lengthOut, &kindOut, &number);
    if (rc >= kCheckStop) stop_ = true;
    return rc != 0 ? number : 0;
  }

  void options() {
    const uint8_t option = head_.option;
    const bool object = given(head_.object);
    const bool execute = option == kOptExecute;
    if (execute && object && !file(kMsgObjectWithExecute, 8)) return;
    if (!execute && option != kOptSqlExec && !object && !file(kMsgObjectMissing, 8)) return;
    if ((execute || option == kOptDisplay || option == kOptConverse) && given(head_.errorRoutine) &&
        !file(kMsgErrorRoutine, 8))
      return;
    if (option == kOptDisplay && object) {
      const uint16_t number = nameFault(head_.object, kOptionName, kNameKindMap);
      if (stopped() || (number != 0 && !esf::fileNameFault(report_, number, 0, "OBJECT", head_.object, kOptionName,
                                                            kNameKindMap)))
        return;
    }
    if (option != kOptReplace && given(fun_->updateFunction) && !file(kMsgUpdateFunction, 4)) return;
    // Only U and D are reported here; a given N passes silently. Resetting the value makes
    // sqlOptions() store model code 0.
    if (option == kOptSqlExec && !object && !head_.sqlClauses && (model_ == 'U' || model_ == 'D')) {
      model_ = 'N';
      if (!file(kMsgModelDropped, 4)) return;
    }
    if (option != kOptSetInq && option != kOptSetUpd && yesOrNo(withHold_)) {
      withHold_ = 'N';
      if (!file(kMsgWithHold, 4)) return;
    }
    if (option != kOptInquiry && option != kOptUpdate && option != kOptSetInq && option != kOptSetUpd &&
        option != kOptSqlExec && yesOrNo(execBld_)) {
      execBld_ = 'N';
      if (!file(kMsgExecBld, 4)) return;
    }
    if (option != kOptInquiry && yesOrNo(singRow_)) {
      singRow_ = 'N';
      if (!file(kMsgSingRow, 4)) return;
    }
    // As the last step this needs no test of the answer; run() checks stopped() next.
    if (option != kOptSqlExec && model(model_)) {
      model_ = 'N';
      file(kMsgModel, 4);
    }
  }

  // The item definition check of an entry that defines its own item: the
  // derived length goes back into the entry's definition.
  void definition(ItemDefinition* def, bool sqlItem, uint32_t line) {
    if (def == nullptr) return;
    ItemCheckBlock block;
    block.type = def->type;
    block.flags = static_cast<uint8_t>(kItemCheckProcess | ((def->flags & 0x01) ? kItemCheckEvenSql : 0) |
                                       (sqlItem ? kItemCheckSql : 0));
    block.bytes = def->bytes;
    block.decimals = def->decimals;
    block.line = line;
    const uint32_t rc = QYWUTY4D(env_, &block);
    // The length is copied back whatever the answer, before its severity is looked at.
    def->length = block.length;
    if (rc >= kCheckStop) stop_ = true;
    else report_.raise(rc);
  }

  // Walks the chain by casting each FunParm to the ParmImport around it. This needs every node to
  // have been created as a ParmImport, with the stored part at its very start.
  void entries(FunParm* first, uint8_t recordKind, bool parameters) {
    for (auto* e = reinterpret_cast<ParmImport*>(first); e != nullptr && !stopped();
         e = reinterpret_cast<ParmImport*>(e->stored.next.get())) {
      FunParm& p = e->stored;
      VALPESTR(p.desc, kDescription, p.desc);
      const bool record = p.kind == recordKind;
      const uint8_t kind = record ? kNameKindRecord : kNameKindItem;
      const uint16_t number = nameFault(p.name, kEntryName, kind);
      if (stopped() || (number != 0 && !esf::fileNameFault(report_, number, e->line, "NAME", p.name, kEntryName, kind)))
        return;
      // Records and entries without the non-shared flag carry no definition of their own to check.
      if (record || !(p.flags & kNonShared)) continue;
      // The SQL item flag counts for parameters only; a storage entry with the same bit set is
      // checked as an ordinary item.
      definition(p.definition.get(), parameters && (p.flags & kSqlItem), e->line);
    }
  }

  void returnValue(uint8_t returnRequired, uint8_t returnRefused) {
    auto* r = reinterpret_cast<ReturnImport*>(head_.returnValue.get());
    if (r == nullptr) {
      if (returnRequired == 1) file(kMsgReturnValue, 8);
      return;
    }
    VALPESTR(r->stored.desc, kDescription, r->stored.desc);
    definition(r->stored.definition.get(), false, r->line);
    if (!stopped() && returnRefused == 1) file(kMsgReturnValue, 8, r->line);
  }

  void hierarchicalCall() {
    // Every option but SCAN moves its search values before each call, so the
    // mark only records that. A SCAN keeps the MODIFIED its call was given:
    // without it the scan goes on with bare segment names and can be
    // positioned by a set-scan; forced on, the set-scan could only fail.
    if (FunDbCall* call = head_.dbCall.get(); call && head_.option != kOptScan) call->flags |= kCallModified;
    const uint32_t rc = HQ1ValidateForImport(env_, &head_);
    if (rc >= kCheckStop) stop_ = true;
    else report_.raise(rc);
  }

  void sqlOptions() {
    if (head_.option == kOptInquiry && execBld_ == 'Y' && singRow_ == 'Y')
      file(kMsgExecBldAndSingRow, 8);  // a failed store still lets the record be built
    // Without memory for the record the whole check stops and the clauses are not examined.
    auto* io = runRecord<FunIoOptions>(env_);
    if (io == nullptr) {
      stop_ = true;
      return;
    }
    // The values tested here are those options() left behind, so a Y survives only where the
    // process option allows it.
    if (execBld_ == 'Y') io->flags |= kIoExecBld;
    if (singRow_ == 'Y') io->flags |= kIoSingRow;
    if (withHold_ == 'Y') io->flags |= kIoWithHold;
    if (head_.sqlClauses) io->flags |= kIoClauses;
    io->model = model_ == 'U' ? 1 : model_ == 'D' ? 2 : 0;
    std::memcpy(io->updateFunction, fun_->updateFunction, kOptionName);
    head_.ioOptions.set(io);
    if (!head_.sqlClauses) return;

    // The validator's exit reaches this report through the thread's pointer. The previous value
    // must be put back before this object ends, or later messages would go to a dead report.
    CheckReport* outer = clauseReport;
    clauseReport = &report_;
    const uint32_t typed = SQLValidatePrcOptandClauseType(&head_, clauseMessage);
    clauseReport = outer;
    if (typed >= kCheckStop) stop_ = true;
    else report_.raise(typed);
    // The clauses are tested again because the validator was handed the process record itself and
    // could have changed it.
    if (stopped() || !head_.sqlClauses) return;

    const ImportState* state = contextState(env_);
    // Three characters are copied into four bytes, so the level stays zero-terminated.
    char level[4] = {};
    if (state != nullptr) std::memcpy(level, state->level, 3);
    // The list head is passed by address, so the validator can replace it; whatever it leaves is
    // stored back even when the answer is a failure.
    auto* holder = reinterpret_cast<SqlClause*>(head_.sqlClauses.get());
    const uint32_t rc =
        SQLValidateStatement(kSqlCheckImport, &holder, nullptr, level, env_, singRow_ == 'Y' ? 1 : 0, 0);
    head_.sqlClauses.set(reinterpret_cast<FunSqlClause*>(holder));
    if (rc >= kCheckStop) stop_ = true;
    else report_.raise(rc);
  }

  ProcedureContext* env_;
  ProcessImport* fun_;
  ExpandedFun& head_;
  CheckReport report_;
  // Working copies of the keyword values: options() overwrites refused ones and sqlOptions() reads
  // the outcome.
  char execBld_, singRow_, model_, withHold_;
  bool stop_ = false;
};

}  // namespace

// No import state is a stop, while a member that is not a process, or has no head record, simply
// passes with 0.
extern "C" uint32_t QYWUTY46(ProcedureContext* env, uint8_t execBld, uint8_t singRow, uint8_t model,
                             uint8_t withHold, uint8_t returnRequired, uint8_t returnRefused) {
  ImportState* state = contextState(env);
  if (state == nullptr) return kCheckStop;
  auto* fun = static_cast<ProcessImport*>(state->memberRecords[0]);
  if (fun == nullptr || state->partKind != kEsfMemberKindProcess) return 0;
  return ProcessCheck(env, fun, static_cast<char>(execBld), static_cast<char>(singRow), static_cast<char>(model),
                      static_cast<char>(withHold))
      .run(returnRequired, returnRefused);
}
