// Writers of applications and processes.
#include <cstring>
#include <string>

#include "export_internal.h"

namespace esfx {
namespace {

// Turns an expanded application or process tree into exchange-file records, block after block,
// through one EsfWriter. writeApp and writeFun each open the part's block with the name, date and
// time held in the writer, then walk the linked lists of the tree in list order, and finish with
// model information, an end tag and a record of one blank. Many fields are left out when empty or
// zero, so a missing record stands for an unset value. Statement texts go through statementBlock,
// and the SSA entries of a process go through qualification.
constexpr uint8_t kExecModeWeb = 4;
constexpr uint8_t kAppTypeWeb = 4;
constexpr size_t kShortValue = 48;
// Stands for an absent operator in both relOp and boolOp. Zero cannot serve for that, because it
// is passed on as a table index like other values.
constexpr uint8_t kNoOperator = 0xFF;

enum : uint8_t {
  kOptInquiry = 7, kOptReplace = 8, kOptScan = 9, kOptSetInq = 11, kOptSetUpd = 12, kOptSqlExec = 13,
  kOptUpdate = 14,
};

// The literal must take exactly three strings, in the order date, time, third. Date and time come
// from the writer, so they must be filled in before a part writer runs.
void dateTime(EsfWriter& w, const char* literal, const char* third) {
  recordf(w, literal, w.memberDate, w.memberTime, third);
}

// The caller passes the opening tag complete with its closing period. A block without text still
// gets its opening and end tags, as a :MAINFUN with no statements does.
void statementBlock(EsfWriter& w, const std::string& tagRecord, const Link32<char>& text, uint32_t length,
                    uint32_t flags, const char* endTagLiteral) {
  record(w, tagRecord);
  // Puts out whatever record is still held, so that the opening tag stands ahead of the text
  // lines.
  flushPending(w);
  if (length != 0 && text) textLines(w, linkedText(text, length), flags);
  endTag(w, endTagLiteral);
}

void itemDefinition(EsfWriter& w, const ItemDefinition& d, const char* typeLiteral, const char* typeText) {
  recordf(w, typeLiteral, typeText);
  (void)d;
}

// One qualification of an SSA, followed by the operator that joins it to the
// next one.
void qualification(EsfWriter& w, const FunSsa& s, uint8_t boolOp) {
  bool first = true;
  // The first call gives entry 1 of the tag table and later calls give entry 0, so the tag lands
  // on whichever record happens to be written first. With an empty segmentField and a relOp of 2,
  // RELOP takes entry 1 and a following COMPVAL takes entry 0. Call it exactly once for each
  // record written.
  auto tag = [&]() {
    const char* t = esfUpper != 0 ? text(aszQualTagU, first ? 1 : 0) : text(aszQualTag, first ? 1 : 0);
    first = false;
    return t;
  };
  if (!empty(s.segmentField))
    recordf(w, "%-5s      SEGFIELD  = %-8s", tag(), copyName(field(s.segmentField)).c_str());
  if (s.relOp != kNoOperator) {
    // A copy, since characters may be replaced below while the table text has to stay as it is.
    std::string op = text(aszFunRelOp, s.relOp);
    if ((s.relOp == 7 || s.relOp == 13) && doubleByteOn() && pNlsVars != nullptr) {
      // The cast matters where char is signed: byte 0xAA would then read as -86 and could not
      // equal 170.
      for (char& c : op)
        if (static_cast<unsigned char>(c) == 0xAA) c = pNlsVars->achNationalChars[4];
    }
    recordf(w, "%-5s      RELOP     = %-3s", tag(), op.c_str());
  }
  if (!empty(s.compareValue)) {
    std::string e = encode(field(s.compareValue), kEsfQuote | kEsfDoubleApostrophes);
    std::string t = tag();
    record(w, format("%-5s      COMPVAL   = %s", t.c_str(), e.c_str()));
  }
  // The operator belongs to the link with the next SSA, so it closes the group; the caller passes
  // kNoOperator when nothing is joined.
  if (boolOp != kNoOperator) recordf(w, "%-5s      BOOLOP    = %-3s", tag(), text(aszFunBoolOp, boolOp));
}

}  // namespace

// The attributes of :PROGRAM come first, because records without a tag of their own belong to the
// last tag written. Moving one of them below a list loop would attach it to another block. A list
// with a null head yields no block.
void writeApp(EsfWriter& w, const ExpandedApp& app) {
  recordf(w, ":PROGRAM   NAME      = %-18s", copyName(w.memberName).c_str());
  // Execution mode 4 overrides the stored type: an application with execMode 4 and type 1 is
  // written with entry 4 of aszAppType. EXECMODE is then left out further down, so the type alone
  // carries that mode.
  uint32_t type = app.execMode == kExecModeWeb ? kAppTypeWeb : app.type;
  dateTime(w, "           DATE      = '%-10s' TIME = '%-8s' TYPE = %-9s", text(aszAppType, type));
  if (!empty(app.workStor)) recordf(w, "           WORKSTOR  = %-s", copyName(field(app.workStor)).c_str());
  if (!empty(app.mapGroup)) recordf(w, "           MAPGROUP  = %-s", copyName(field(app.mapGroup)).c_str());
  if (!empty(app.helpGroup)) recordf(w, "           HELPGRP   = %-s", copyName(field(app.helpGroup)).c_str());
  if (app.helpKey != 0) recordf(w, "           HELPKEY   = %02u", app.helpKey);
  if (!empty(app.msgTable)) recordf(w, "           MSGTABLE  = %-s", copyName(field(app.msgTable)).c_str());
  if (!empty(app.psb)) recordf(w, "           PSB       = %-s", copyName(field(app.psb)).c_str());
  // PFEQUATE has no source in the tree and gets a fixed value; IMPLICIT follows bit 0x02.
  recordf(w, "           PFEQUATE  = %-3s   IMPLICIT = %-3s", yesNo(false), yesNo(app.flags & 0x02));
  if (app.bypassKeys[0] != 0) {
    std::string keys;
    // At most five keys are joined without a separator, and the first zero ends the list: {3, 7,
    // 0, 9, 0} gives the texts of 3 and 7 only.
    for (int i = 0; i < 5 && app.bypassKeys[i] != 0; ++i) keys += text(aszPFKeys, app.bypassKeys[i]);
    recordf(w, "           BYPKEY    = %-s", keys.c_str());
  }
  if (!empty(app.firstMap)) recordf(w, "           FIRSTMAP  = %-s", copyName(field(app.firstMap)).c_str());
  if (!empty(app.firstUi)) recordf(w, "           FIRSTUI   = %-s", copyName(field(app.firstUi)).c_str());
  if (app.execMode != kExecModeWeb) recordf(w, "           EXECMODE  = %-s", text(aszAppExecMode, app.execMode));
  for (const AppMainFun* m = app.mainFuns.get(); m != nullptr; m = m->next.get()) {
    // A main process without a name has nothing to open its block with.
    if (empty(m->name)) continue;
    statementBlock(w, format(":MAINFUN   NAME      = %-s", copyName(field(m->name)).c_str()) + ".", m->statements,
                   m->statementsLength, 0, ":EMAINFUN.");
  }
  for (const AppTabRec* t = app.tabRecs.get(); t != nullptr; t = t->next.get()) {
    recordf(w, ":TABREC    NAME      = %-s", copyName(field(t->name)).c_str());
    recordf(w, "           TYPE      = %-s", text(aszAppTblType, t->type));
  }
  for (const AppCallParm* p = app.callParms.get(); p != nullptr; p = p->next.get()) {
    recordf(w, ":CALLPARM  NAME      = %-s", copyName(field(p->name)).c_str());
    if (p->type != 0) recordf(w, "           TYPE      = %-s", text(aszAppParmType, p->type));
  }
  if (app.prologLength != 0 && app.prolog) prolog(w, linkedText(app.prolog, app.prologLength));
  if (const AppGenOpts* g = app.genOpts.get()) {
    // The flag bits are not in the order of the output: VALIDLOC is 0x20, while GENGRP1 and
    // GENGRP2 below use 0x08 and 0x10. Flags of 0x21 set PRINT and VALIDLOC. LINES is padded to
    // three digits, so 60 becomes 060.
    recordf(w, ":GENOPTS   PRINT     = %-3s   FOLD     = %-3s   LINES   = %03u", yesNo(g->flags & 0x01),
            yesNo(g->flags & 0x02), g->lines);
    recordf(w, "           VALIDSQL  = %-3s   VALIDLOC = %-3s", yesNo(g->flags & 0x04), yesNo(g->flags & 0x20));
    if (!empty(g->mapGroup1)) recordf(w, "           MAPGRP1   = %-s", copyName(field(g->mapGroup1)).c_str());
    if (!empty(g->mapGroup2)) recordf(w, "           MAPGRP2   = %-s", copyName(field(g->mapGroup2)).c_str());
    recordf(w, "           GENGRP1   = %-3s   GENGRP2  = %-3s", yesNo(g->flags & 0x08), yesNo(g->flags & 0x10));
    // The literal supplies the apostrophes here, so encode is called without kEsfQuote.
    if (!empty(g->segTran)) recordf(w, "           SEGTRAN   = '%-s'", encode(field(g->segTran), 0).c_str());
    if (!empty(g->jobName)) recordf(w, "           JOBNAME   = %-s", copyName(field(g->jobName)).c_str());
    if (!empty(g->options)) recordf(w, "           OPTIONS   = '%-s'", field(g->options).c_str());
    if (!empty(g->linkage)) recordf(w, "           LINKAGE   = '%-s'", field(g->linkage).c_str());
  }
  for (const AppGenTable* t = app.genTables.get(); t != nullptr; t = t->next.get())
    recordf(w, ":GENTABLE  NAME      = %-8s    TABLEGEN = %-3s   KEEP = %-3s", copyName(field(t->name)).c_str(),
            yesNo(t->flags & 0x01), yesNo(t->flags & 0x02));
  if (app.targetSystem != 0) recordf(w, ":TARGSYS   SYSTEM    = %-s", text(aszAppTgtSys, app.targetSystem));
  for (const AppGenFile* f = app.files.get(); f != nullptr; f = f->next.get()) {
    recordf(w, ":GENFILE   FILENAME  = %-s", copyName(field(f->fileName)).c_str());
    if (f->system != 0) recordf(w, "           SYSTEM    = %-s", text(aszAppTgtSys, f->system));
    if (!empty(f->systemName)) {
      std::string e = encode(field(f->systemName), kEsfQuote | kEsfDoubleApostrophes);
      // The limit applies to the encoded value, with its quoting, as NLS_StrLenSOSI counts it. A
      // length of 47 stays beside the keyword; 48 or more leaves the keyword alone and puts the
      // value in a record of its own.
      if (NLS_StrLenSOSI(e.c_str()) < kShortValue) {
        recordf(w, "           SYSNAME   = %-s", e.c_str());
      } else {
        recordf(w, "           SYSNAME   = ");
        record(w, "  " + e);
      }
    }
    if (f->fileType != 0) recordf(w, "           FILETYPE  = %-s", text(aszAppRscType, f->fileType));
    // 0xFFFF means that no number is set, so 0 is a real value and is written. File types other
    // than 8, 9 and 11 get no PCBNO even when the number is set.
    if (f->pcbNumber != 0xFFFF && (f->fileType == 8 || f->fileType == 9 || f->fileType == 11))
      recordf(w, "           PCBNO     = %-u", f->pcbNumber);
  }
  modelInfo(w, app.nodes);
  recordf(w, ":EPROGRAM.");
  record(w, " ");
}

// Writes the attributes of :FUNC first, then parameters, storage, return value, statements, SQL
// clauses, the database call and the SSA entries. The option decides which I/O attributes appear.
void writeFun(EsfWriter& w, const ExpandedFun& fun) {
  recordf(w, ":FUNC      NAME      = %-18s", copyName(w.memberName).c_str());
  dateTime(w, "           DATE      = '%-10s' TIME = '%-8s' OPTION = %-9s", text(aszFunOption, fun.option));
  if (!empty(fun.object)) recordf(w, "           OBJECT    = %-18s", copyName(field(fun.object)).c_str());
  if (!empty(fun.errorRoutine))
    recordf(w, "           ERRRTN    = %-18s", copyName(field(fun.errorRoutine)).c_str());
  if (!empty(fun.desc)) description(w, field(fun.desc));
  recordf(w, "           REFINE    = %-3s", yesNo(fun.flags & 0x01));
  if (const FunIoOptions* o = fun.ioOptions.get()) {
    uint8_t op = fun.option;
    // EXECBLD is written as yes or no for these five options. Option 7 adds SINGROW, 11 and 12 may
    // add WITHHOLD, 13 adds MODEL, and 14 adds nothing. Option 8 gets only UPDFUNC, if one is
    // named.
    if (op == kOptInquiry || op == kOptSetInq || op == kOptSetUpd || op == kOptSqlExec || op == kOptUpdate)
      recordf(w, "           EXECBLD   = %-3s", yesNo(o->flags & 0x04));
    if (op == kOptInquiry) recordf(w, "           SINGROW   = %-3s", yesNo(o->flags & 0x02));
    // Unlike EXECBLD, WITHHOLD appears only when its bit is set; its absence means no.
    if ((op == kOptSetInq || op == kOptSetUpd) && (o->flags & 0x08))
      recordf(w, "           WITHHOLD  = %-3s", yesNo(true));
    if (op == kOptSqlExec) recordf(w, "           MODEL     = %s", text(aszSQLModel, o->model));
    if (op == kOptReplace && !empty(o->updateFunction))
      recordf(w, "           UPDFUNC   = %-18s", copyName(field(o->updateFunction)).c_str());
  }
  for (const FunParm* p = fun.parms.get(); p != nullptr; p = p->next.get()) {
    recordf(w, ":PARM      NAME      = %-32s", copyName(field(p->name)).c_str());
    // The flags win over the kind, and 0x02 wins over 0x04: flags of 0x06 give MAPITEM. The test
    // on kind below is independent, so a kind 2 parameter with either flag still gets its USAGE.
    const char* parmType = (p->flags & 0x02) ? "MAPITEM" : (p->flags & 0x04) ? "SQLITEM" : text(aszParmTypes, p->kind);
    recordf(w, "           PARMTYPE  = %-8s", parmType);
    const ItemDefinition* d = p->definition.get();
    if (p->kind == 2) {
      // Bit 0 is the table index, 0 or 1. Only with 1 and a definition present do the type and
      // size follow.
      recordf(w, "           USAGE     = %-9s", text(aszDefined, p->flags & 1));
      if ((p->flags & 1) && d != nullptr) {
        itemDefinition(w, *d, "           TYPE      = %-10s", text(aszParmItemTypes, d->type));
        // Types from 20 upwards are written without a size.
        if (d->type < 20) recordf(w, "           BYTES     = %05u      DECIMALS = %02u", d->bytes, d->decimals);
      }
    }
    if (!empty(p->desc)) description(w, field(p->desc));
  }
  for (const FunStorage* s = fun.storage.get(); s != nullptr; s = s->next.get()) {
    recordf(w, ":STORAGE   NAME      = %-32s", copyName(field(s->name)).c_str());
    recordf(w, "           STORTYPE  = %-8s", text(aszStorTypes, s->kind));
    const ItemDefinition* d = s->definition.get();
    // Storage looks its type up in aszDataTypes, not in aszParmItemTypes, and writes the size for
    // each type.
    if (s->kind == 1) {
      recordf(w, "           USAGE     = %-9s", text(aszDefined, s->flags & 1));
      if ((s->flags & 1) && d != nullptr) {
        recordf(w, "           TYPE      = %-7s", text(aszDataTypes, d->type));
        recordf(w, "           BYTES     = %05u      DECIMALS = %02u", d->bytes, d->decimals);
      }
    }
    if (!empty(s->desc)) description(w, field(s->desc));
  }
  if (const FunReturn* r = fun.returnValue.get()) {
    const ItemDefinition* d = r->definition.get();
    // A return value without a definition still gets its block, with an empty TYPE, 00000 bytes
    // and 00 decimals.
    recordf(w, ":RETURN    TYPE      = %-10s", d != nullptr ? text(aszDataTypes, d->type) : "");
    recordf(w, "           BYTES     = %05u      DECIMALS = %02u", d != nullptr ? d->bytes : 0u,
            d != nullptr ? d->decimals : 0u);
    if (!empty(r->desc)) description(w, field(r->desc));
  }
  if (fun.beforeLength != 0 && fun.before)
    statementBlock(w, fold(":BEFORE."), fun.before, fun.beforeLength, 0, ":EBEFORE.");
  if (fun.afterLength != 0 && fun.after)
    statementBlock(w, fold(":AFTER."), fun.after, fun.afterLength, 0, ":EAFTER.");
  // A clause with no text is still written as an empty block, unlike :BEFORE and :AFTER. The text
  // lines go out in statement mode.
  for (const FunSqlClause* c = fun.sqlClauses.get(); c != nullptr; c = c->next.get())
    statementBlock(w, format(":SQL       CLAUSE    = %s      HOSTVAR = '?'", text(aszClauseType, c->clause)) + ".",
                   c->clauseText, c->clauseLength, kEsfStatementMode, ":ESQL.");
  if (const FunDbCall* db = fun.dbCall.get()) {
    recordf(w, ":HQUCALL   DBDNAME   = %-8s", copyName(field(db->dbdName)).c_str());
    recordf(w, "           PSB       = %-8s", copyName(field(db->psb)).c_str());
    recordf(w, "           MODIFIED  = %-3s", yesNo(db->flags & 0x01));
    // The two scan attributes depend on the option of the process as well as on the flags of the
    // call.
    if (fun.option == kOptScan)
      recordf(w, "           SCANUPD   = %-3s             SCANPAR = %-3s", yesNo(db->flags & 0x02),
              yesNo(db->flags & 0x04));
  }
  for (const FunSsa* s = fun.ssas.get(); s != nullptr; s = s->next.get()) {
    // Only an entry with continuation 0 opens a new :SSA; the others add a qualification to the
    // segment already open.
    if (s->continuation == 0) {
      recordf(w, ":SSA       SEGNAME   = %-8s", copyName(field(s->segmentName)).c_str());
      if (!empty(s->commandCodes)) recordf(w, "           CMDCODES  = '%s'", field(s->commandCodes).c_str());
    }
    const FunSsa* next = s->next.get();
    // The joining operator is stored in the later entry but written with the earlier one. For
    // entries A (continuation 0) and B (continuation 1, boolOp 2), A is written with operator 2
    // and B with none, unless another continuation follows B.
    uint8_t boolOp = next != nullptr && next->continuation != 0 ? next->boolOp : kNoOperator;
    qualification(w, *s, boolOp);
  }
  modelInfo(w, fun.nodes);
  recordf(w, ":EFUNC.");
  record(w, " ");
}

}  // namespace esfx
