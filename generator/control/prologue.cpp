// The program prologue (what application, program type and target, when and
// with which options it was generated) and the parameter validation block of
// called programs, which the runtime compares with what the caller passes.
#include <cstring>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "environment.h"
#include "module.h"
#include "options.h"
#include "records.h"
#include "taskset.h"

// Writes two independent parts of a generated program: comment lines that identify it, and, for
// called programs, a working-storage record describing the parameters they expect. The record
// holds a count followed by a one-character type code for each parameter, in the order of the
// application's parameter list. A parameter kind without a code ends generation through a severe
// condition.
ModuleSlot modYRBAPPRO("YRBAPPRO", "A0");
ModuleSlot modYRBAPPRM("YRBAPPRM", "A1");

namespace {

constexpr uint8_t kCalled = 2, kCalledBatch = 3;
// Parameter kinds as stored in the name reference; they differ from the character codes written to
// the generated record.
constexpr uint8_t kParmRecord = 1, kParmMap = 2, kParmItem = 3;
constexpr uint8_t kWorkingStorageRecord = 3;
constexpr int kInternalError = 62;

void comment(Module& m, unsigned long site, unsigned long number, const AString& insert) {
  gen.Comment(m, site, number) << insert;
  gen.endLine();
}

// The record a record parameter names: the analysed symbol, else the record
// of that name.
const Tvl_Record* parameterRecord(const Tvl_NameRef& p) {
  // The cast gives null both for an unset symbol and for one that is not a record, and either
  // leads to the lookup by name. That may find nothing, so callers must test the result.
  if (auto* r = dynamic_cast<const Tvl_Record*>(p.symbol)) return r;
  return Tvl_Record::find(p.name);
}

// The noreturn promise lets the default case of parameterCode end without a value, so trap must
// not come back.
[[noreturn]] void invalidParameter(Module& m) {
  Cnd_Severe c(m, 1, kInternalError);
  c.addInsert(modYRBAPPRM.tagText());
  c.addInsert("Invalid parameter type");
  c.trap();
}

// The type code the runtime checks for one parameter.
char parameterCode(Module& m, const Tvl_NameRef& p) {
  switch (p.kind) {
    case kParmRecord: {
      const Tvl_Record* r = parameterRecord(p);
      // A record that cannot be found gets the same code as one outside working storage.
      return r && r->recordType == kWorkingStorageRecord ? '4' : '2';
    }
    case kParmMap: return '3';
    case kParmItem: {
      const std::string& name = p.name.str();
      // Names are matched by prefix, so QYWDLPSB with any suffix gets '5'. Other items fall
      // through to the plain code '1'.
      if (name.compare(0, 8, "QYWDLPSB") == 0) return '5';
      if (qywdlpcbName && name.compare(0, qywdlpcbName->length(), qywdlpcbName->str()) == 0) return '6';
      return '1';
    }
    default: invalidParameter(m);
  }
}

}  // namespace

void Task_GenAppl::yrbappro() {
  Module& m = modYRBAPPRO.get();
  const Tvl_Appl& a = *appl;
  gen.CommentSeparator(m, 10);
  comment(m, 11, 119, a.tvlName());
  comment(m, 12, 120, enumToString(static_cast<Enum_ProgramType>(a.appType)));
  comment(m, 13, 262, a.myMod.date);
  comment(m, 14, 263, a.myMod.time);
  comment(m, 15, 123, enumToString(taskSet.targSys()));
  comment(m, 16, 124, taskSet.genDate);
  comment(m, 17, 125, taskSet.genTime);
  gen.Comment(m, 18, 126).endLine();
  taskSet.genOptions(0, 7);
  // The model's own prolog text appears from comment level 2 upward, if there is one.
  if (taskSet.commentLvl >= 2 && a.prolog) a.prolog->genComment();
  gen.CommentSeparator(m, 19);
}

void Task_GenAppl::yrbapprm() {
  const Tvl_Appl& a = *appl;
  if (a.appType != kCalled && a.appType != kCalledBatch) return;
  Module& m = modYRBAPPRM.get();
  unsigned long count = 0;
  // Counted in a pass of its own because the count stands ahead of the codes in the record.
  for (auto* n = seqFirst<Tvl_NameRef*>(a.callParms); n; n = n->nextNode()) ++count;
  cobol::commentBlock(m, 10, 118);
  cobol::line(m, 13, 7, "01  QYWPARM-VALIDATION.");
  cobol::line(m, 14, 11, AString("05  QYWPARM-ID" + std::string(14, ' ') + "PIC X(8)"));
  cobol::line(m, 15, 39, "VALUE \"UQKRHPRM\".");
  cobol::line(m, 16, 11, AString("05  QYWPARM-COUNT" + std::string(11, ' ') + "PIC S9(4) " + taskSet.strComp.str()));
  cobol::line(m, 17, 39, AString("VALUE +" + std::to_string(count) + "."));
  // A group item needs at least one subordinate item, so without parameters the record ends after
  // a count of +0.
  if (count == 0) return;
  cobol::line(m, 18, 11, "05  QYWPARM-TYPES.");
  for (auto* n = seqFirst<Tvl_NameRef*>(a.callParms); n; n = n->nextNode()) {
    // Each parameter adds one byte, so a record, a map and a plain item could give 4, 3 and 1 in
    // that order.
    char code = parameterCode(m, *n->element);
    cobol::line(m, 19, 15,
                AString("10  FILLER" + std::string(14, ' ') + "PIC X(1) VALUE \"" + std::string(1, code) + "\"."));
  }
}
