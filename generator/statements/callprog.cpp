// The call of another program: its form (static or dynamic CALL, LINK,
// remote LINK) from the call-link entry and the target, the arguments by
// reference or gathered into the communication area and copied back, the
// conversion of a remote call's data, and the map argument areas.
#include <memory>
#include <vector>

#include "appl.h"
#include "callarea.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "links.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

using callarea::isLiteral;
using callarea::isPcb;
using callarea::isPsbWord;
using callarea::isStorageItem;
using callarea::isStringLiteral;
using callarea::kindOf;
using callarea::lengthOf;
using callarea::number;
using callarea::quoted;

void w(size_t indent, const AString& text, unsigned long site = __builtin_LINE()) {
  callarea::line(3000 + site, indent, text);
}

// These values are compared with the call link's linkage_. write() rejects anything else,
// including the gap at 3.
enum : uint8_t { kLink = 1, kDynamic = 2, kRemote = 4, kStatic = 5 };
// Forms 1 and 4 name the arguments in the USING phrase, form 2 copies their bytes into
// QYWCOMMAREA, and form 3 stores their addresses there. The values also index kFormLines, so they
// must stay consecutive from 1.
enum : uint8_t { kFormMonitorOs = 1, kFormData = 2, kFormPointers = 3, kFormOs = 4 };

// Where this holds, a registered condition handler and a test of QYWRT8 take the place of the ON
// OVERFLOW phrase.
bool midrangeNew() { return taskSet.targSys() == sys_KS700 && !taskSet.hasCobol700OPM(); }

bool typeNeedsPointerCopy(const Tvl_Symbol* s) {
  // A null symbol counts as character data and so takes the plain move.
  const uint8_t t = s ? s->dataType() : static_cast<uint8_t>(dt_CHA);
  return t == dt_BIN || t == dt_DBCS || t == dt_PACK || t == dt_PACF;
}

uint32_t offsetOf(const Tvl_Symbol* s) {
  const auto* item = dynamic_cast<const Tvl_RecordItem*>(s);
  // The offset counts from 0, so callers add 1 when they use it as a COBOL start position.
  // Anything but a record item gives 0.
  return item ? item->offset : 0;
}

// QYWWRK-LINKAGE-ITEM laid over `item`, for types a character move would spoil.
void pointerCopy(const AString& item) {
  if (taskSet.targSys() == sys_KS700) {
    w(11, "SET QYWPOINTER-PTR TO ADDRESS OF " + item);
  } else {
    w(11, AString("CALL ") + quoted(taskSet.uqkADR) + " USING " + item);
    w(33, "QYWPOINTER-PTR");
  }
  // From here on QYWWRK-LINKAGE-ITEM names the bytes of `item`, until the next pointerCopy points
  // it elsewhere. The caller must write its MOVE directly after this, reading the item through it
  // in argumentPass and storing into it in copyBack.
  w(11, "SET ADDRESS OF QYWWRK-LINKAGE-ITEM TO QYWPOINTER-PTR");
}

// Reference modification with a start position counted from 1: position 11 and length 4 give
// QYWCOMMAREA(11:4). The text overload allows a length known only at run time, such as QYWBINWK.
AString area(uint64_t p, const AString& length) { return "QYWCOMMAREA(" + number(p) + ":" + length + ")"; }
AString area(uint64_t p, uint64_t length) { return area(p, number(length)); }

void terminationTest() { cobol::terminateTest(modYRBPGCAL.get(), 3900, 11, 13); }

void errorCall(size_t indent, std::initializer_list<const char*> parameters) {
  w(indent, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  for (const char* p : parameters) w(indent + 22, p);
}

void gatewayLines(const Tvl_Appl& appl) {
  // Other application types get no lines here. Callers place these moves right after the program
  // call, ahead of the response test or the POP HANDLE.
  if (appl.appType != 4) return;
  w(11, "MOVE QYWWNQ-GWS-OUT-SESSION-ID TO QYWLTERM");
  w(11, "MOVE QYWWNQ-GWS-OUT-USER-KEY   TO QYWUSR");
}

// The moves of one map's variables; `toArgument` picks the direction.
void mapMoves(const Tvl_Map& map, bool toArgument, bool mark) {
  const AString mapName = map.genName();
  for (auto* n = seqFirst<Tvl_Symbol*>(map.variables); n; n = n->nextNode()) {
    const Tvl_Symbol* v = n->element;
    if (!v) continue;
    // Each variable exists twice under the same name, in the map's own QYWMP- group and in the
    // QYWAE- argument area, so both names need their qualifier.
    const AString own = v->genName() + " OF QYWMP-" + mapName;
    const AString arg = v->genName() + " OF QYWAE-" + mapName;
    const bool loop = v->occurs() > 1;
    const AString s = loop ? AString("(QYWMAP-INDEX)") : AString();
    if (loop) {
      // TEST AFTER runs the body before comparing, so the last occurrence is included: with 3
      // occurrences the body runs for 1, 2 and 3. A test before the body would leave out the
      // third.
      w(11, "PERFORM WITH TEST AFTER");
      w(13, "VARYING QYWMAP-INDEX FROM 1 BY 1");
      w(13, "UNTIL QYWMAP-INDEX = " + number(static_cast<uint64_t>(v->occurs())));
    }
    {
      // The guard ends with this block, so END-PERFORM is written outside it.
      std::unique_ptr<NestedIndent> nested(loop ? new NestedIndent : nullptr);
      const AString& from = toArgument ? own : arg;
      const AString& to = toArgument ? arg : own;
      const bool num = v->dataType() == dt_NUM;
      const size_t first = mark ? 13 : 11, second = mark ? 15 : 13;
      if (mark) {
        // The comparison has to come before the MOVE, because afterwards both sides would be
        // equal. Only a variable whose value differs gets its output flag set.
        w(11, "IF " + own + s + " NOT =");
        w(14, arg + s);
        w(13, "SET QYWHAST-OUTPUT-SELECTED");
        w(15, "OF " + v->genName() + " OF QYWIMAP-" + mapName + s);
        w(15, "TO TRUE");
      }
      if (num) {
        // Reference modification over the full length makes both sides alphanumeric, so the digits
        // are copied as they stand, with no numeric conversion or decimal alignment.
        w(first, "MOVE " + from + s + "(1:LENGTH OF " + from + s + ")");
        w(second, "TO " + to + s + "(1:LENGTH OF " + to + s + ")");
      } else {
        w(first, "MOVE " + from + s);
        w(second, "TO " + to + s);
      }
      if (mark) w(11, "END-IF");
    }
    if (loop) w(11, "END-PERFORM");
  }
}

}  // namespace

void genMapToArgumentArea(const Tvl_Map& map) { mapMoves(map, true, false); }
// With `mark` set, variables changed by the called program are also flagged for output. write()
// passes 1.
void genMapFromArgumentArea(const Tvl_Map& map, ABoolean mark) { mapMoves(map, false, mark != 0); }

namespace {

// One program call in the making: the entry, the statement and the working
// values of the communication area.
class ProgramCall {
 public:
  // e_ refers to the entry that find delivers, not to a copy, so an entry for calledName must
  // exist and outlive this object.
  ProgramCall(Tvl_CallStatement& s, Tvl_Appl& appl, const Tvl_StmtBlock* block)
      : s_(s), appl_(appl), block_(block), e_(*CallLink::find(s.calledName)) {
    // args_ holds the statement's own operands in order. Their index gives the matching entry in
    // s_.descriptions, so the order must not change.
    for (auto* n = seqFirst<Stmt_SimpleOperand*>(s.arguments); n; n = n->nextNode()) args_.push_back(n->element);
  }
  void write();

 private:
  uint8_t form() const { return e_.parmForm; }
  uint8_t linkage() const { return e_.linkage_; }
  // 0 means that no function is called. Otherwise 1 takes the result from RETURN-CODE, 2 from a
  // RETURNING phrase, and 3 from an extra first parameter.
  uint8_t resultForm() const { return s_.functionNode ? s_.functionNode->code : 0; }
  bool tova() const { return taskSet.isAnyTOVA(); }
  void checkArea(uint64_t length) const;

  void argumentPass();
  void recordRule(const Stmt_SimpleOperand& op, const AString& ref, uint64_t max);
  void pointerListEnd();
  void conversionCall(bool toRemote);
  void remoteReturnArea();
  void staticOrDynamicCall();
  void conditionHandling(bool dynamic);
  void usingAndEnd();
  void link();
  void remoteLink();
  void responseClassification();
  void functionResult();
  void copyBack();

  Tvl_CallStatement& s_;
  Tvl_Appl& appl_;
  const Tvl_StmtBlock* block_;
  const CallLink& e_;
  std::vector<Stmt_SimpleOperand*> args_;
  // n_ counts the arguments, p_ is the next free position in the area counted from 1, and r_ is
  // where the remote return area starts. The bytes in use are therefore p_ - 1.
  uint64_t n_ = 0, p_ = 1, r_ = 0;
  bool returnArea_ = false;
};

// A LENGTH the monitor cannot hold: the area the analysis sized is smaller.
void ProgramCall::checkArea(uint64_t length) const {
  if (tova() && length > appl_.maxCommArea) statementError(modYRBPGCAL, 7, "Communication area overflow");
}

// The generated steps depend on each other: the arguments are laid out first, which sets n_ and
// p_, then come the conversion, the call and its error tests, and last the way back for results,
// data and maps.
void ProgramCall::write() {
  const uint8_t l = linkage();
  // The linkage and the parameter form come from the control data's call
  // links, which the user writes.
  if (l != kLink && l != kDynamic && l != kRemote && l != kStatic)
    logicFault(modYRBPGCAL, 6, msgStatementFault,
               {"the control data's call link for " + s_.calledName + " gives linkage " + number(l) +
                ", which is none of 1, 2, 4 and 5"});
  // Only these two linkages use the form as an index into kFormLines, so they need it within 1 to
  // 4. A LINK merely distinguishes pointers from the rest.
  if ((l == kDynamic || l == kStatic) && (form() < kFormMonitorOs || form() > kFormOs))
    logicFault(modYRBPGCAL, 8, msgStatementFault,
               {"the control data's call link for " + s_.calledName + " gives parameter form " +
                number(static_cast<uint64_t>(form())) + ", which is none of 1 to 4"});
  s_.writeProcessIdentification(block_);
  // This must precede argumentPass, which fills the same bytes.
  if (l == kRemote) w(11, "MOVE LOW-VALUES TO QYWCOMMAREA(1:" + number(appl_.maxCommArea) + ")");
  argumentPass();
  if (form() == kFormPointers && n_ > 0) pointerListEnd();
  // conversionCall restarts p_ and leaves it behind the last argument. remoteReturnArea must
  // follow, since it claims the 12 bytes at p_, which are not among the converted arguments.
  if (l == kRemote) {
    if (!e_.convTableName.empty()) conversionCall(true);
    if (!s_.nonTvl && e_.remAppType != 2) remoteReturnArea();
  }
  s_.writeProgramName();
  // This pairs with the XEEHDLU call behind the program call. Both depend on midrangeNew() and
  // name the same pointer, so they must be changed together.
  if (midrangeNew()) {
    w(11, "CALL \"XEEHDLR\" USING QYW-CALL-STMT-COND-HDLR-PTR");
    w(32, "QYW-CALL-STMT-COND-HDLR-PARM-P");
    w(32, "OMITTED");
    w(11, "END-CALL");
  }
  // A value left by an earlier statement would otherwise look like a failure of this call in the
  // tests below.
  if (s_.reply || midrangeNew()) w(11, "MOVE ZEROS TO QYWRT8");
  switch (l) {
    case kStatic:
    case kDynamic: staticOrDynamicCall(); break;
    case kLink: link(); break;
    default: remoteLink(); break;
  }
  if (midrangeNew()) {
    w(11, "CALL \"XEEHDLU\" USING QYW-CALL-STMT-COND-HDLR-PTR");
    w(32, "OMITTED");
    w(11, "END-CALL");
  }
  // CANCEL makes the next CALL find the program in its initial state, instead of with the working
  // storage it had on return.
  if (taskSet.targSys() == sys_KS700 && l == kDynamic) w(11, "CANCEL QYWPROGM");
  if (midrangeNew()) {
    // For a function, a nonzero QYWRT8 is an error only under QYWREPLY-TERMINATE. Without a
    // function it is an error unless REPLY was given, in which case the value is simply left in
    // QYWRT8.
    if (s_.functionNode) {
      w(11, "IF QYWREPLY-TERMINATE");
      w(13, "IF QYWRT8 NOT EQUAL \"00000000\"");
      w(15, "PERFORM QYWCALL-ERROR");
      w(13, "END-IF");
      w(11, "END-IF");
    } else if (!s_.reply) {
      w(11, "IF QYWRT8 NOT EQUAL \"00000000\"");
      w(13, "PERFORM QYWCALL-ERROR");
      w(11, "END-IF");
    }
  }
  terminationTest();
  // functionResult stores the function's own code in QYWRT8, so it has to come after the tests of
  // QYWRT8 above.
  if (s_.functionNode) functionResult();
  // In the other forms the called program receives addresses and changes the caller's storage
  // directly, so there is nothing to copy.
  if (form() == kFormData) copyBack();
  if (!s_.noMaps) w(11, "SET QYWRTS-REFRESH-MAPS TO TRUE");
  // copyBack stores a map argument in its QYWAE- area only. This loop then brings it into the map
  // itself and must therefore come last.
  for (Stmt_SimpleOperand* op : args_)
    if (const auto* map = dynamic_cast<const Tvl_Map*>(op->symbol)) genMapFromArgumentArea(*map, 1);
  // The test is the reverse of the one in argumentPass: there the PSB is scheduled when the
  // pointer is null, here when it is set.
  if (taskSet.isHostTOVA() && appl_.requiresPSB && !appl_.hasQYWDLPCBAsInputParm) {
    w(11, "IF QYWRTS-PSB-PTR NOT = NULLS");
    w(13, "PERFORM QYWSCHEDULE-PSB");
    w(11, "END-IF");
  }
}

// ---- the communication area ------------------------------------------------------------------------

void ProgramCall::argumentPass() {
  bool firstPcb = true;
  n_ = 0;
  p_ = 1;
  for (Stmt_SimpleOperand* op : args_) {
    ++n_;
    Tvl_Symbol* sym = op->symbol;
    // An occurring argument without a subscript passes its first element.
    if (isStorageItem(sym) && (sym->totalOccurs() > 1 || kindOf(sym) == sym_TableItem) && !op->indexSymbol)
      op->indexSymbol = Tvl_LitNumeric::create("1");
    const uint64_t length = callarea::areaLength(*op, form());
    if (isPcb(sym)) {
      // One test is enough for the whole call, so it is written for the first PCB argument only.
      if (firstPcb && !appl_.hasQYWDLPCBAsInputParm && taskSet.isHostTOVA()) {
        w(11, "IF QYWRTS-PSB-PTR = NULLS");
        w(13, "PERFORM QYWSCHEDULE-PSB");
        w(11, "END-IF");
      }
      firstPcb = false;
      // A PCB travels as its four-byte address even in the data form. That is why copyBack has
      // nothing to store for it.
      if (form() == kFormData || form() == kFormPointers) {
        w(11, "SET QYWPOINTER-PTR TO ADDRESS OF " + sym->tvlName());
        w(11, "MOVE QYWPOINTER-CHA TO " + area(p_, 4));
      }
    } else {
      // The argument area must hold the map's current values before the argument is passed,
      // whichever form is used.
      if (const auto* map = dynamic_cast<const Tvl_Map*>(sym)) genMapToArgumentArea(*map);
      const AString ref = op->cobolReference(0);
      if (form() == kFormPointers) {
        const AString entry = "QYWCOMMAREA-PTR(" + number(n_) + ")";
        if (taskSet.targSys() == sys_KS700) {
          w(11, "SET " + entry + " TO ADDRESS OF " + ref);
        } else {
          w(11, AString("CALL ") + quoted(taskSet.uqkADR) + " USING " + ref);
          w(33, entry);
        }
      } else if (form() == kFormData) {
        if (kindOf(sym) == sym_Record) {
          recordRule(*op, ref, length);
        } else if (isPsbWord(sym)) {
          w(11, "MOVE " + ref + " TO " + area(p_, 12));
        } else if (kindOf(sym) & sym_RecordItem800) {
          // These items are addressed by position within QYW77-ITEMS: offset 8 with length 4
          // becomes QYW77-ITEMS(9:4). The kind is tested as a bit, not for equality.
          w(11, "MOVE QYW77-ITEMS(" + number(offsetOf(sym) + 1ull) + ":" + number(length) + ") TO " + area(p_, length));
        } else if (typeNeedsPointerCopy(sym)) {
          pointerCopy(ref);
          w(11, "MOVE QYWWRK-LINKAGE-ITEM(1:" + number(length) + ")");
          w(13, "TO " + area(p_, length));
        } else {
          w(11, "MOVE " + ref + "(1:" + number(length) + ") TO " + area(p_, length));
        }
      }
    }
    // Arguments of 10 and 4 bytes start at 1 and 11 and leave p_ at 15, so 14 bytes are in use.
    // copyBack repeats this walk and must arrive at the same positions.
    p_ += length;
  }
}

// A record sends no more than its maximum length `max`: up to its last used
// occurrence, or its variable length, when it has them.
void ProgramCall::recordRule(const Stmt_SimpleOperand& op, const AString& ref, uint64_t max) {
  const auto* record = dynamic_cast<const Tvl_Record*>(op.symbol);
  const AString m = number(max);
  auto capped = [&] {
    // The length is known only at run time. Without the cap, a count or length above the maximum
    // would carry the move into the next argument's bytes.
    w(11, "IF QYWBINWK > " + m);
    w(13, "MOVE " + m + " TO QYWBINWK");
    w(11, "END-IF");
    w(11, "MOVE " + ref + " TO " + area(p_, "QYWBINWK"));
  };
  // The length is the offset of the occurring item plus the used occurrences: offset 20, count 3
  // and item length 8 give 20 + 3 * 8 = 44 bytes.
  if (record && record->numOccursItem) {
    const Tvl_RecordItem* occurring = record->occurringItem;
    w(11, "COMPUTE QYWBINWK = " + number(occurring ? occurring->offset : 0) + " +");
    w(13, "(" + record->numOccursItem->qualName());
    w(14, "* " + number(lengthOf(occurring)) + ")");
    capped();
    return;
  }
  // Without a variable length the full maximum is sent. Past the next test `record` cannot be
  // null, because varLength came from it.
  const Tvl_Symbol* varLength = record ? record->varLengthSymbol : nullptr;
  if (!varLength) {
    w(11, "MOVE " + ref + " TO " + area(p_, max));
    return;
  }
  constexpr uint8_t kSegment = 5;
  // In such a segment the length counts from the length field, so the bytes in front are added: a
  // field at offset 10 holding 30 gives 40 bytes.
  if (record->recordType == kSegment && offsetOf(varLength) > 0) {
    w(11, "COMPUTE QYWBINWK = " + number(offsetOf(varLength)));
    w(15, "+ " + varLength->qualName());
    capped();
    return;
  }
  // Here the field holds the length of the whole record, so it serves directly as the length of
  // the move and QYWBINWK is not needed.
  w(11, "IF " + varLength->qualName() + " > " + m);
  w(13, "MOVE " + ref);
  w(15, "TO " + area(p_, max));
  w(11, "ELSE");
  w(13, "MOVE " + ref);
  w(15, "TO " + area(p_, varLength->qualName()));
  w(11, "END-IF");
}

void ProgramCall::pointerListEnd() {
  // n_ is still the index of the last real entry here, so this has to run before the end mark is
  // counted below. The entry goes by reference, which lets the routine change it.
  if (taskSet.isHostTOVA()) {
    const AString entry = "QYWCOMMAREA-PTR(" + number(n_) + ")";
    w(11, AString("CALL ") + quoted(taskSet.uqkSGN) + " USING CONTENT \"A\"");
    w(16, "CONTENT LENGTH OF " + entry);
    w(16, "REFERENCE " + entry);
  }
  w(11, "MOVE HIGH-VALUES TO " + area(p_, 4));
  // The end mark is written either way, but only here is it counted in the length that link()
  // passes: 3 arguments then give 4 * 4 = 16 bytes instead of 12.
  if (taskSet.useFFFF()) {
    ++n_;
    p_ += 4;
  }
}

void ProgramCall::conversionCall(bool toRemote) {
  w(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM");
  // This name stands for a data item that supplies the table name at run time, so it is moved
  // without quotes. Other names are written as literals.
  if (e_.convTableName == "QYWCONVT")
    w(11, "MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME");
  else
    w(11, "MOVE " + quoted(e_.convTableName) + " TO QYWRTS-CVT-TABLE-NAME");
  w(11, toRemote ? "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE" : "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE");
  w(11, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  w(33, "QYWRTS-CVT-REQUEST-BLOCK");
  // The arguments are walked again from the start of the area. Each contributes a pair, its
  // descriptor and a one-byte reference that passes the address where its data begins.
  p_ = 1;
  for (Stmt_SimpleOperand* op : args_) {
    const Tvl_Symbol* sym = op->symbol;
    const auto* item = dynamic_cast<const Tvl_ItemInstance*>(sym);
    if (isStorageItem(sym)) {
      w(33, "QYWBDESC-" + AString(static_cast<long>(item ? item->qywconvItemNum : 0)));
      w(33, area(p_, 1));
    } else if (!(isStringLiteral(sym) && !toRemote)) {
      w(33, "QYWBDESC-" + (sym ? sym->genName() : AString()));
      w(33, area(p_, 1));
    }
    // A string literal left out on the way back still takes up its bytes, so the position advances
    // for it too.
    p_ += isPsbWord(sym) ? 12 : lengthOf(sym);
  }
  terminationTest();
}

void ProgramCall::remoteReturnArea() {
  w(11, "SET ADDRESS OF QYWCOMMAREA-REMOTE-RETURN");
  w(13, "TO ADDRESS OF KZBCOMMAREA(" + number(p_) + ":1)");
  // copyBack restarts p_, so the start is kept in r_ for it. With 40 bytes of arguments r_ is 41
  // and p_ becomes 53, which makes the LENGTH of the remote LINK 52 and covers this area.
  r_ = p_;
  p_ += 12;
  returnArea_ = true;
}

void ProgramCall::copyBack() {
  const bool remote = linkage() == kRemote;
  // remoteLink sets this flag on both outcomes. After a failed LINK the area holds no results, so
  // the return test, the conversion and the moves are all bypassed.
  if (remote) w(11, "IF QYWAPP-BAD-RESP = \"N\"");
  {
    std::unique_ptr<NestedIndent> nested(remote ? new NestedIndent : nullptr);
    // A failure reported by the remote side ends the program before its data is converted or
    // reaches the caller's variables.
    if (remote && returnArea_) {
      w(11, "SET ADDRESS OF QYWCOMMAREA-REMOTE-RETURN");
      w(13, "TO ADDRESS OF KZBCOMMAREA(" + number(r_) + ":1)");
      w(11, "IF QYWCOMMAREA-REMOTE-RETURN-DEC > ZERO");
      w(13, e_.location() == 2 ? "MOVE 9173 TO QYWRTS-ERROR-NUM" : "MOVE 173 TO QYWRTS-ERROR-NUM");
      errorCall(13, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWPROGM", "QYWCOMMAREA-REMOTE-RETURN-DATE",
                     "QYWCOMMAREA-REMOTE-RETURN-TIME"});
      w(13, "GO TO QYWTERMINATE");
      w(11, "END-IF");
    }
    if (remote && !e_.convTableName.empty()) conversionCall(false);
    // conversionCall has moved p_ as well, so the walk must start afresh to meet the positions
    // given by argumentPass.
    n_ = 0;
    p_ = 1;
    for (Stmt_SimpleOperand* op : args_) {
      ++n_;
      const Tvl_Symbol* sym = op->symbol;
      const uint64_t length = callarea::areaLength(*op, kFormData);
      const AString l = number(length);
      // The empty branch keeps a PCB away from the moves below while its length still counts.
      // Literals likewise advance the position without receiving data.
      if (isPcb(sym)) {
      } else if (isPsbWord(sym)) {
        w(11, "MOVE " + area(p_, 12) + " TO QYWRTS-PSB-CONTROL");
      } else if (kindOf(sym) & sym_RecordItem800) {
        w(11, "MOVE " + area(p_, length) + " TO QYW77-ITEMS(" + number(offsetOf(sym) + 1ull) + ":" + l + ")");
      } else if (!isLiteral(sym)) {
        // Map data goes to the argument area first, where write() can still compare it with the
        // map's old values.
        const AString target = kindOf(sym) == sym_Map ? "QYWAE-" + sym->genName() : op->cobolName();
        if (typeNeedsPointerCopy(sym)) {
          pointerCopy(target);
          w(11, "MOVE " + area(p_, length));
          w(13, "TO QYWWRK-LINKAGE-ITEM(1:" + l + ")");
        } else {
          w(11, "MOVE " + area(p_, length) + " TO " + target + "(1:" + l + ")");
        }
      }
      p_ += length;
    }
  }
  if (remote) w(11, "END-IF");
}

// ---- the call forms ------------------------------------------------------------------------------------

void ProgramCall::conditionHandling(bool dynamic) {
  // The PUSH is undone by the POP HANDLE in usingAndEnd. Both are written under tova(), so the
  // caller's own handlers are back in force after the call.
  w(11, "EXEC TOVA PUSH HANDLE");
  w(11, "END-EXEC");
  w(11, "EXEC TOVA HANDLE CONDITION");
  w(13, "NOTAUTH(QYWCALL-ERROR)");
  w(13, "PGMIDERR(QYWCALL-ERROR)");
  w(11, "END-EXEC");
  // On the host the abend exit covers static and dynamic calls alike. Elsewhere only a dynamic
  // call gets one, as a label.
  if (taskSet.isHostTOVA()) {
    w(11, "EXEC TOVA HANDLE ABEND");
    w(13, "PROGRAM(\"UQKESABD\")");
    w(11, "END-EXEC");
  } else if (dynamic) {
    w(11, "EXEC TOVA HANDLE ABEND");
    w(13, "LABEL(QYWCALL-ERROR)");
    w(11, "END-EXEC");
  }
}

void ProgramCall::staticOrDynamicCall() {
  const bool dynamic = linkage() == kDynamic;
  if (tova()) conditionHandling(dynamic);
  w(11, dynamic ? "SET QYWRTS-DYNAMIC-CALL TO TRUE" : "SET QYWRTS-STATIC-CALL TO TRUE");
  // The lines stand in the order of the form values and are picked by form - 1. write() has
  // already checked the range.
  static const char* const kFormLines[] = {"SET QYWRTS-CALL-TOVAOSLINK TO TRUE", "SET QYWRTS-LINK-COMMDATA TO TRUE",
                                           "SET QYWRTS-LINK-COMMPTR TO TRUE", "SET QYWRTS-CALL-OSLINKAGE TO TRUE"};
  w(11, kFormLines[form() - 1]);
  // A dynamic call names the data item QYWPROGM, so its target is found at run time. A static call
  // has the name as a literal.
  w(11, dynamic ? AString("CALL QYWPROGM") : AString("CALL ") + quoted(s_.calledName));
  usingAndEnd();
}

void ProgramCall::usingAndEnd() {
  const bool byReference = form() == kFormMonitorOs || form() == kFormOs;
  // Forms 1 to 3 begin with the two control parameters, and form 1 adds its arguments after them.
  // Form 4 passes the arguments alone, so USING is left out when nothing would follow it.
  if (form() != kFormOs) {
    w(16, "USING KZBZUVLK");
    w(22, "KZBCOMMAREA");
  } else if (!args_.empty() || resultForm() == 3) {
    // A function's result argument needs the USING phrase of its own.
    w(16, "USING");
  }
  if (byReference) {
    // The result field comes ahead of the arguments, so the called function must expect it as its
    // first parameter.
    if (resultForm() == 3) w(21, "REFERENCE QYWCTL-FUNCTION-RC-BIN-4");
    for (size_t i = 0; i < args_.size(); ++i) {
      Stmt_SimpleOperand* op = args_[i];
      if (isPsbWord(op->symbol))
        w(31, "QYWRTS-PSB-CONTROL");
      else if (isStringLiteral(op->symbol))
        w(21, "CONTENT   " + op->cobolReference(0));
      else
        w(21, "REFERENCE " + op->cobolReference(1));
      // There may be fewer descriptions than arguments. For a function, a description that exists
      // is passed right behind its argument.
      const Operand_Description* d = i < s_.descriptions.size() ? s_.descriptions[i] : nullptr;
      if (s_.functionNode && d) w(21, "REFERENCE " + d->name);
    }
  }
  if (resultForm() == 2) w(16, "RETURNING QYWCTL-FUNCTION-RC-BIN-4");
  if (midrangeNew()) {
    w(11, "END-CALL");
  } else if (taskSet.targSys() != sys_QL5TOVA) {
    w(13, "ON OVERFLOW");
    w(15, "PERFORM QYWCALL-ERROR");
    w(11, "END-CALL");
  }
  // The register is saved first, because a later CALL sets RETURN-CODE anew.
  if (resultForm() == 1) w(11, "MOVE RETURN-CODE TO QYWCTL-FUNCTION-RC-BIN-4");
  if (tova()) {
    gatewayLines(appl_);
    w(11, "EXEC TOVA POP HANDLE");
    w(11, "END-EXEC");
  }
}

void ProgramCall::link() {
  w(11, "SET QYWRTS-DYNAMIC-LINK TO TRUE");
  w(11, form() == kFormPointers ? "SET QYWRTS-LINK-COMMPTR TO TRUE" : "SET QYWRTS-LINK-COMMDATA TO TRUE");
  w(11, "EXEC TOVA LINK");
  w(13, "PROGRAM(QYWPROGM)");
  if (n_ > 0) {
    // A pointer list takes four bytes an entry, including a counted end mark. With data, the
    // length is what argumentPass has laid out. Without arguments, neither COMMAREA nor LENGTH is
    // written.
    const uint64_t length = form() == kFormPointers ? 4 * n_ : p_ - 1;
    checkArea(length);
    w(13, "COMMAREA(QYWCOMMAREA)");
    w(13, "LENGTH(" + number(length) + ")");
  }
  w(11, "END-EXEC");
  gatewayLines(appl_);
  w(11, "IF ZUVRESP NOT = KZBRESP(NORMAL)");
  w(13, "MOVE 9031 TO QYWRTS-ERROR-NUM");
  errorCall(13, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWPROGM"});
  w(11, "END-IF");
}

void ProgramCall::remoteLink() {
  w(11, "SET QYWRTS-REMOTE TO TRUE");
  w(11, "SET QYWRTS-LINK-COMMDATA TO TRUE");
  checkArea(p_ - 1);
  w(11, "EXEC TOVA LINK");
  w(13, "PROGRAM(QYWPROGM)");
  w(13, "COMMAREA(QYWCOMMAREA)");
  w(13, "LENGTH(" + number(p_ - 1) + ")");
  // Location 2 takes the system from QYWLOC at run time and 3 from the fixed name in the call
  // link. Other values write no SYSID.
  if (e_.location() == 2) w(13, "SYSID(QYWLOC)");
  else if (e_.location() == 3) w(13, "SYSID(" + quoted(e_.locationName) + ")");
  if (e_.luwControl == 2) w(13, "SYNCONRETURN");
  if (!e_.serverId.empty()) w(13, "TRANSID(" + quoted(e_.serverId) + ")");
  w(11, "END-EXEC");
  gatewayLines(appl_);
  w(11, "IF ZUVRESP NOT = KZBRESP(NORMAL)");
  // Both branches must set the flag, since copyBack relies on it and a value from an earlier call
  // could otherwise remain.
  w(13, "MOVE \"Y\" TO QYWAPP-BAD-RESP");
  if (s_.reply) {
    responseClassification();
  } else {
    w(13, e_.location() == 2 ? "MOVE 8031 TO QYWRTS-ERROR-NUM" : "MOVE 9031 TO QYWRTS-ERROR-NUM");
    errorCall(13, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWPROGM"});
  }
  w(11, "ELSE");
  w(13, "MOVE \"N\" TO QYWAPP-BAD-RESP");
  w(11, "END-IF");
}

// With REPLY a failed remote LINK leaves its reason in QYWRT8.
void ProgramCall::responseClassification() {
  w(13, "IF ZUVRESP = KZBRESP(PGMIDERR)");
  w(15, "MOVE \"00000204\" TO QYWRT8");
  w(13, "ELSE");
  // The two END-IF lines at 17 and 15 below close statements opened in this helper, so its nesting
  // and these lines must be kept in step.
  callarea::systemIdReasons();
  callarea::hexReasonCall(19);
  w(17, "END-IF");
  w(15, "END-IF");
  w(13, "END-IF");
}

void ProgramCall::functionResult() {
  const AString& name = s_.functionNode->name;
  // For these four the returned number goes to QYWRT8 whatever its value. For other functions a
  // nonzero number counts as an error unless QYWREPLY-CONTINUE holds.
  if (name == "QYWSBLKT" || name == "QYWSCCWS" || name == "QYWSCNCT" || name == "QYWSTLEN") {
    w(11, "MOVE QYWCTL-FUNCTION-RC-BIN-4 TO QYWCTL-FUNCTION-RC-NUM-8");
    w(11, "MOVE QYWCTL-FUNCTION-RC-NUM-8 TO QYWRT8");
    return;
  }
  w(11, "IF QYWREPLY-CONTINUE");
  w(13, "MOVE QYWCTL-FUNCTION-RC-BIN-4 TO QYWCTL-FUNCTION-RC-NUM-8");
  w(13, "MOVE QYWCTL-FUNCTION-RC-NUM-8 TO QYWRT8");
  w(11, "ELSE");
  w(12, "IF QYWCTL-FUNCTION-RC-BIN-4 NOT = ZEROS");
  w(15, "MOVE QYWCTL-FUNCTION-RC-BIN-4 TO QYWCTL-FUNCTION-RC-NUM-8");
  w(15, "MOVE 33 TO QYWRTS-ERROR-NUM");
  // KS700 passes each message value together with its length to uqkERR. Other systems hand the
  // error request block and the values to uqkSVC.
  if (taskSet.targSys() == sys_KS700) {
    w(15, AString("CALL ") + quoted(taskSet.uqkERR) + " USING  QYWRTS-CONTROL-BLOCK");
    w(34, "BY CONTENT \"C0x03, M0033:2;\"");
    w(45, "QYWPROGM");
    w(34, "LENGTH OF  QYWPROGM");
    w(45, "QYWCTL-FUNCTION-RC-NUM-8");
    w(34, "LENGTH OF  QYWCTL-FUNCTION-RC-NUM-8");
  } else {
    w(15, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING  QYWRTS-CONTROL-BLOCK");
    w(34, "QYWRTS-ERROR-REQUEST-BLOCK");
    w(34, "QYWPROGM");
    w(34, "QYWCTL-FUNCTION-RC-BIN-4");
  }
  // The jump leaves the statement, so the copying back and the map moves written after this are
  // not reached.
  w(15, "GO TO QYWTERMINATE");
  w(13, "END-IF");
  w(11, "END-IF");
}

}  // namespace

void Tvl_CallStatement::genProgramCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  // The object lives for this one statement, so the positions and the return area flag start
  // afresh with each call.
  ProgramCall(*this, appl, block).write();
}
