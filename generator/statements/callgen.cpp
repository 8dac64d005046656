// CALL generation: the dispatch by the called name, the lines every service
// call shares, the output selection of map fields passed as arguments, and
// the smaller built-in services of the runtime.
#include <vector>

#include "appl.h"
#include "callarea.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "links.h"
#include "parts.h"
#include "pcbmasks.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace callarea {

// A missing symbol has kind 0, so the kind and mask tests built on this are false for it and need
// no null check.
uint32_t kindOf(const Tvl_Symbol* s) { return s ? static_cast<uint32_t>(s->symbolType()) : 0; }

// A name shorter than six characters compares unequal and does not throw, since the comparison
// starts at position 0.
bool isPcb(const Tvl_Symbol* s) { return s && s->tvlName().str().compare(0, 6, "QYWPCB") == 0; }
bool isPsbWord(const Tvl_Symbol* s) { return s && s->tvlName() == "QYWDLPSB"; }
bool isStringLiteral(const Tvl_Symbol* s) {
  const uint32_t k = kindOf(s);
  return k == sym_LitDBCS || k == sym_LitMixed || k == sym_LitSBCS;
}
bool isLiteral(const Tvl_Symbol* s) { return isStringLiteral(s) || kindOf(s) == sym_LitNumeric; }
bool isStorageItem(const Tvl_Symbol* s) { return (kindOf(s) & 0x1CE980u) != 0; }

// Accepts zeros and at most one point: "0." is zero, while ".", "-0", "0.0.0" and an empty text
// are not. The PCB tests below depend on it to recognise the I/O PCB.
bool readsAsZero(const AString& text) {
  const std::string& t = text.str();
  bool digit = false, point = false;
  for (char c : t) {
    if (c == '0') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

uint64_t lengthOf(const Tvl_Symbol* s) {
  const int32_t b = s ? s->bytes() : 0;
  return b > 0 ? static_cast<uint64_t>(b) : 0;
}

// The form is decided before the symbol is looked at, so form 3 gives 4 even without a symbol,
// while form 2 gives 0 then. The PCB and PSB tests must precede lengthOf, which would return the
// symbol's own length.
uint64_t areaLength(const Stmt_SimpleOperand& op, int parmForm) {
  if (parmForm == 3) return 4;
  if (parmForm != 2) return 0;
  if (isPcb(op.symbol)) return 4;
  if (isPsbWord(op.symbol)) return 12;
  return lengthOf(op.symbol);
}

void line(unsigned long site, size_t indent, const AString& text) { cobol::line(modYRBPGCAL.get(), site, indent, text); }
AString quoted(const AString& text) { return AString(cobol::quoted(text.str())); }
AString number(uint64_t n) { return AString(static_cast<unsigned long long>(n)); }

}  // namespace callarea

namespace {

using callarea::kindOf;
using callarea::number;
using callarea::quoted;

// Sites of this file's lines: their source line, above those of the program call.
void w(size_t indent, const AString& text, unsigned long site = __builtin_LINE()) {
  // The default argument is evaluated where w is called, so the site is the line of that call.
  // Lines written by one w in a loop or helper share a site.
  callarea::line(1000 + site, indent, text);
}

bool onTargets(std::initializer_list<int> targets) {
  const int t = taskSet.targSys();
  for (int x : targets)
    if (x == t) return true;
  return false;
}

// The vector holds the operands of the sequence itself, not copies; it gives the generators access
// by position and a count.
std::vector<Stmt_SimpleOperand*> argumentList(const sequence& arguments) {
  std::vector<Stmt_SimpleOperand*> out;
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) out.push_back(n->element);
  return out;
}

// The CALL of the services program with its request block and parameters.
void servicesCall(std::initializer_list<AString> parameters) {
  // The CALL is left open, without END-CALL or period. A caller may therefore add parameters with
  // further lines directly after it, as genChartCall and genHquCall do; the next statement ends
  // the list.
  w(11, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  for (const AString& p : parameters) w(33, p);
}
void terminationTest() { cobol::terminateTest(modYRBPGCAL.get(), 1900, 11, 13); }

[[noreturn]] void missingArgument(const AString& name) {
  logicFault(modYRBPGCAL, 4, msgStatementFault, {"CALL " + name + " names none of its arguments"});
}

}  // namespace

namespace callarea {

// Leaves two IF statements open in their ELSE branches. The caller goes on at indent 19 and has to
// write the END-IF lines at 17 and 15. The test with the response code bytes must stay first, or
// the plain SYSIDERR test would take its case.
void systemIdReasons() {
  w(15, "IF ZUVRESP = KZBRESP(SYSIDERR)");
  w(17, "AND ZUVRCODE(2:1) = X\"08\"");
  w(17, "MOVE \"00000208\" TO QYWRT8");
  w(15, "ELSE");
  w(17, "IF ZUVRESP = KZBRESP(SYSIDERR)");
  w(19, "MOVE \"00000207\" TO QYWRT8");
  w(17, "ELSE");
}

// One function byte and three response bytes make 4 bytes, which expand to the 8 characters of
// QYWRT8: X"10" and X"080000" become "10080000". The two lengths have to keep that ratio of one to
// two. END-CALL closes the call, so the caller can write its own test next.
void hexReasonCall(size_t b) {
  w(b, "MOVE ZUVFN(1:1) TO QYWCHRWK8(1:1)");
  w(b, "MOVE ZUVRCODE TO QYWCHRWK8(2:3)");
  w(b, "MOVE 4 TO QYWRTS-HEX-SRC-STR-LEN");
  w(b, "MOVE 8 TO QYWRTS-HEX-TGT-STR-LEN");
  w(b, "MOVE QYWRTS-HEX-EXPAND-STR TO");
  w(b + 2, "QYWRTS-HEX-SVCS-NUM");
  w(b, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  w(b + 22, "QYWRTS-HEX-REQUEST-BLOCK");
  w(b + 22, "QYWCHRWK8");
  w(b + 22, "QYWRT8");
  w(b, "END-CALL");
}

}  // namespace callarea

// ---- the service call frame ------------------------------------------------------------------

void Tvl_CallStatement::writeProcessIdentification(const Tvl_StmtBlock* block) {
  // Tells the runtime which process and source line make the request, so it belongs before the
  // CALL. Without a block the name is empty.
  w(11, AString("MOVE ") + quoted(block ? block->blockTvlName() : AString()) + " TO QYWRTS-PRC-NAME");
  w(11, AString("MOVE ") + AString(static_cast<long>(firstLineNumber)) + " TO QYWRTS-PRC-NUM");
}

void Tvl_CallStatement::writeProgramName() { w(11, AString("MOVE ") + quoted(calledName) + " TO QYWPROGM"); }

// QYWRT8 is touched just for a statement with a reply. Zeros are the starting value, which the
// lines of a failed service replace by a reason code.
void Tvl_CallStatement::writeReplyReset() {
  if (reply) w(11, "MOVE ZEROS TO QYWRT8");
}

// ---- dispatch -----------------------------------------------------------------------------------

void Tvl_CallStatement::generate(Tvl_Appl& appl, const Tvl_Symbol*, const Tvl_StmtBlock* block) {
  // The called name picks the generator, and a name not listed is a program call. Several
  // generators check the target or the application as well and fall back to genProgramCall, so a
  // listed name can still end as an ordinary CALL.
  pCAP = &appl;
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  generateTableAddressing();
  const AString& c = calledName;
  if (c == "AUDIT") genAuditCall(appl, block);
  else if (c == "CREATX") genCreatxCall(appl, block);
  else if (c == "UQKRSNLS") genNlsCodeCall(appl, block);
  else if (c == "UQKRSVCS") genServicesCall(appl, block);
  else if (c == "UQKRSMVE") genMessageMoveCall(appl, block);
  else if (c == "QYWCOMIT" || c == "COMMIT") genCommitCall(appl, block);
  else if (c == "QYWROLLB" || c == "RESET") genRollbackCall(appl, block);
  else if (c == "QYWCONV") genConversionCall(appl, block);
  else if (c == "QYWCONCT") {
    // The connect generator receives neither the block nor the reply flag. The identification is
    // thus written here, and the reset of QYWRT8 is handed over as a function, empty when no reply
    // is wanted, for it to place among its own lines.
    writeProcessIdentification(block);
    std::vector<AString> names;
    for (Stmt_SimpleOperand* op : argumentList(arguments)) names.push_back(op->cobolName());
    genSqlConnectCall(names, reply ? std::function<void()>([this] { writeReplyReset(); }) : std::function<void()>());
  } else if (c == "QYWPURGE") genPurgeCall(appl, block);
  else if (c == "QYWWAIT") genWaitCall(appl, block);
  else if (c == "QYCHART") genChartCall(appl, block);
  else if (c == "QYWC10") genCheckDigitCall(appl, block, "VALIDATE-10");
  else if (c == "QYWC11") genCheckDigitCall(appl, block, "VALIDATE-11");
  else if (c == "QYWG10") genCheckDigitCall(appl, block, "GENERATE-10");
  else if (c == "QYWG11") genCheckDigitCall(appl, block, "GENERATE-11");
  else if (c == "QYWUIERR") genUiErrorCall(appl, block);
  else if (c == "QYWUILOC") genUiLocationCall(appl, block);
  else if (c == "TVLTHQU") genHquCall(appl, block);
  else genProgramCall(appl, block);

  // Map fields passed as arguments are shown again.
  for (Stmt_SimpleOperand* op : argumentList(arguments)) {
    // Runs after whichever generator was chosen, including one that returned early without writing
    // a line. A map variable has its flag set inside the map, a parameter of kind sym_CallParm4 in
    // its own "-ATTR" group.
    const uint32_t kind = kindOf(op->symbol);
    if (kind == sym_MapVar) {
      w(11, "SET QYWHAST-OUTPUT-SELECTED");
      // A variable outside any map (a damaged model) is named alone.
      const AString field = op->symbol->owner() ? op->symbol->qualMapInternal(op->indexSymbol) : op->symbol->genName();
      w(13, "OF " + field + " TO TRUE");
    } else if (kind == sym_CallParm4) {
      w(11, "SET QYWHAST-OUTPUT-SELECTED");
      w(13, "OF " + op->symbol->genName() + "-ATTR" + " TO TRUE");
    }
  }
}

// ---- the smaller services ------------------------------------------------------------------------

void Tvl_CallStatement::genCommitCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  // Two names share this generator. COMMIT is the service on the listed targets and elsewhere a
  // program of that name; QYWCOMIT is the service on whatever target.
  if (calledName == "COMMIT" && !onTargets({3, 4, 5, 7, 8})) return genProgramCall(appl, block);
  // On these targets the statement writes no commit lines, nor does it fall back to a program
  // call.
  if (taskSet.targSys() == sys_ZORVS || (taskSet.targSys() == sys_ZORBMP && appl.scansIOPCB)) return;
  writeProcessIdentification(block);
  writeProgramName();
  writeReplyReset();
  w(11, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
  servicesCall({"QYWRTS-REQUEST-BLOCK"});
  terminationTest();
}

// Mirrors the commit, with RESET as the name that can also be a program, but has no target on
// which it writes nothing.
void Tvl_CallStatement::genRollbackCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  if (calledName == "RESET" && !onTargets({3, 4, 5, 7, 8})) return genProgramCall(appl, block);
  writeProcessIdentification(block);
  writeProgramName();
  w(11, "MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM");
  writeReplyReset();
  servicesCall({"QYWRTS-REQUEST-BLOCK"});
  terminationTest();
}

void Tvl_CallStatement::genWaitCall(Tvl_Appl&, const Tvl_StmtBlock* block) {
  // Comes before the argument check, so a wait without arguments is accepted on this target, where
  // it generates nothing.
  if (taskSet.targSys() == sys_ZORVS) return;
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty()) missingArgument(calledName);
  writeProcessIdentification(block);
  writeReplyReset();
  // The service is passed this work field and not the argument, so the MOVE converts the value
  // from whatever picture the argument has.
  w(11, "MOVE " + args[0]->cobolName() + " TO QYWWORK-TIMER-SECONDS");
  w(11, "MOVE QYWRTS-SET-TIMER TO QYWRTS-SVCS-NUM");
  servicesCall({"QYWRTS-REQUEST-BLOCK", "QYWWORK-TIMER-SECONDS"});
  terminationTest();
}

void Tvl_CallStatement::genPurgeCall(Tvl_Appl&, const Tvl_StmtBlock* block) {
  // On other targets the statement is dropped before its arguments are looked at.
  if (!taskSet.isAnyTOVA()) return;
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty()) missingArgument(calledName);
  writeProcessIdentification(block);
  w(11, "MOVE " + args[0]->cobolName() + " TO QYWCHRWK8");
  w(11, "MOVE QYWRTS-DELETEQ TO QYWRTS-SVCS-NUM");
  servicesCall({"QYWRTS-REQUEST-BLOCK", "QYWCHRWK8"});
  terminationTest();
}

void Tvl_CallStatement::genChartCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  if (!onTargets({3, 6, 8, 16})) return genProgramCall(appl, block);
  writeProcessIdentification(block);
  writeReplyReset();
  w(11, "MOVE QYWRTS-INVOKE-PLOV TO QYWRTS-SVCS-NUM");
  servicesCall({"QYWRTS-REQUEST-BLOCK"});
  // Continues the parameter list of the CALL just written, so no other line may come between.
  for (Stmt_SimpleOperand* op : argumentList(arguments)) w(33, op->cobolName());
  terminationTest();
}

void Tvl_CallStatement::genCheckDigitCall(Tvl_Appl&, const Tvl_StmtBlock* block, const char* serviceWord) {
  writeReplyReset();
  w(11, AString("MOVE QYWRTS-") + serviceWord + " TO QYWRTS-MOD-SVCS-NUM");
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  // Reports the first missing argument: with two given, i is 2 and the message names parameter 3.
  // The arguments are the digit string, its length and the result field, and the lines below index
  // them without further tests.
  for (size_t i = args.size(); i < 3; ++i)
    if (i == args.size())
      statementError(modYRBPGCAL, static_cast<int>(i + 1),
                     "Missing CALL QYWCnn parameter " + AString(static_cast<unsigned long>(i + 1)));
  w(11, "MOVE " + args[1]->cobolName() + " TO QYWRTS-MOD-DIG-STR-LEN");
  writeProcessIdentification(block);
  w(11, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  w(33, "QYWRTS-MOD-REQUEST-BLOCK");
  w(33, args[0]->cobolName());
  terminationTest();
  // The service answers in its own request block, and the result reaches the program's field after
  // the termination test.
  w(11, "MOVE QYWRTS-MOD-RC TO " + args[2]->cobolName());
}

void Tvl_CallStatement::genUiErrorCall(Tvl_Appl&, const Tvl_StmtBlock*) {
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty()) missingArgument(calledName);
  // The first argument must be an item of a record, since the record's name forms the last
  // parameter of the service call.
  const Tvl_Symbol* record = args[0]->symbol ? args[0]->symbol->owner() : nullptr;
  if (!record) statementError(modYRBPGCAL, 5, "QYWUIERR item belongs to no record");
  const AString adr = AString("CALL ") + quoted(taskSet.uqkADR) + " USING ";
  // The arguments after the first are message inserts. For insert k the address program stores a
  // pointer in entry k, and the length goes beside it. Entries count from 1 because the item
  // itself is argument 0: three arguments fill entries 1 and 2 and give a count of 2.
  for (size_t i = 1; i < args.size(); ++i) {
    const AString insert = args[i]->cobolReference(0);
    const AString k = number(i);
    w(11, adr + insert);
    w(33, "QYWRTS-UIERR-TEXT-PTR(" + k + ")");
    w(11, "MOVE LENGTH OF " + insert);
    w(13, "TO QYWRTS-UIERR-TEXT-LEN(" + k + ")");
  }
  w(11, "MOVE QYWRTS-QYWUIERR TO QYWRTS-UIERR-SVCS-NUM");
  w(11, adr + args[0]->cobolReference(0));
  w(33, "QYWRTS-UIERR-UI-ITEM-PTR");
  w(11, "MOVE " + number(args.size() - 1) + " TO QYWRTS-UIERR-TEXT-COUNT");
  w(11, "SET QYWUIR-ERROR TO TRUE");
  servicesCall({"QYWRTS-UIERR-REQUEST-BLOCK", "QYWWNQ-GWS-OUT-BLOCK", "QYWUI-" + record->genName() + "-GP"});
  w(11, "IF QYWRTS-TERMINATE");
  w(15, "GO TO  QYWTERMINATE");
  w(11, "END-IF.");
}

void Tvl_CallStatement::genUiLocationCall(Tvl_Appl&, const Tvl_StmtBlock*) {
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  static const char* const kTargets[] = {"TO QYWWNQ-GWS-COUNTRY-CODE", "TO QYWWNQ-GWS-REGION-CODE"};
  // The first argument goes to the country code and the second to the region code. Further ones
  // are ignored, and with one argument the region stays as it was.
  for (size_t i = 0; i < args.size() && i < 2; ++i) {
    w(11, "MOVE " + (args[i]->symbol ? args[i]->symbol->genName() : AString()));
    w(13, kTargets[i]);
  }
}

// The runtime services are open to applications whose names start with UQK or UJF, with NLS
// enabled. For others the same called names mean ordinary programs.
bool Tvl_CallStatement::runtimeServicesAllowed(const Tvl_Appl& appl) const {
  const std::string& name = appl.tvlName().str();
  return taskSet.isNLSEnabled && (name.compare(0, 3, "UQK") == 0 || name.compare(0, 3, "UJF") == 0);
}

void Tvl_CallStatement::genServicesCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  if (!runtimeServicesAllowed(appl)) return genProgramCall(appl, block);
  w(11, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  // The program's arguments follow the control block directly. No request block is added here, so
  // the statement has to pass its own.
  for (Stmt_SimpleOperand* op : argumentList(arguments)) w(33, op->cobolName());
  terminationTest();
}

void Tvl_CallStatement::genNlsCodeCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  if (!runtimeServicesAllowed(appl)) return genProgramCall(appl, block);
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty()) missingArgument(calledName);
  w(11, "MOVE QYWIOP-NLS-CODE TO " + args[0]->cobolName());
}

void Tvl_CallStatement::genMessageMoveCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  if (!runtimeServicesAllowed(appl)) return genProgramCall(appl, block);
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty()) missingArgument(calledName);
  // The text has to be taken before the field is blanked; in the reverse order the program would
  // receive spaces.
  w(11, "MOVE QYWMSG OF QYWWORDS TO " + args[0]->cobolName());
  w(11, "MOVE SPACES TO QYWMSG OF QYWWORDS");
}

// ---- services whose own lines come with the create-transaction, audit,
// database and conversion areas ---------------------------------------------------------------------

namespace {

// Goes to QYWTERMINATE just when the runtime has set its terminate flag; otherwise control
// continues behind the END-IF. The inserts must suit the error number and come in the order the
// service expects.
void errorServiceCall(size_t indent, const char* number, std::initializer_list<const char*> inserts,
                      size_t insertIndent) {
  w(indent, AString("MOVE ") + number + " TO QYWRTS-ERROR-NUM");
  w(indent, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  for (const char* p : inserts) w(insertIndent, p);
  w(indent, "IF QYWRTS-TERMINATE");
  w(indent + 2, "GO TO QYWTERMINATE");
  w(indent, "END-IF");
}

}  // namespace

// The audit record to the system log: through the I/O PCB's LOG call on the
// database targets, as a monitor JOURNAL record on the host monitor targets.
void Tvl_CallStatement::genAuditCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  // Three outcomes: the LOG call, the JOURNAL record, or an ordinary program call when the target
  // offers neither. The batch target counts as a log target just when the application needs a PSB.
  const bool logPath = onTargets({1, 2}) || (taskSet.targSys() == sys_KROBATCH && appl.requiresPSB);
  if (!logPath && !taskSet.isHostTOVA()) return genProgramCall(appl, block);
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty()) missingArgument(calledName);
  const AString rec = args[0]->cobolName();
  writeProcessIdentification(block);
  if (logPath) {
    writeReplyReset();
    // The message layout has to be given its storage before the next line moves the record into
    // it.
    if (onTargets({1, 2})) w(11, "SET ADDRESS OF QYWAUDIT-MESSAGE TO QYWRTS-MS-IO-PTR");
    w(11, "MOVE " + rec + " TO QYWAUDIT-TVL-MESSAGE");
    w(11, "IF QYWAUDIT-TVL-LENGTH < 28");
    // The upper limit leaves room for the 2 added below: 32765 + 2 = 32767, the largest value of a
    // signed halfword.
    w(13, "OR QYWAUDIT-TVL-LENGTH > 32765");
    w(13, "OR QYWAUDIT-TVL-SOURCE < X\"A0\"");
    errorServiceCall(13, "255", {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWAUDIT-TVL-SOURCE", "QYWAUDIT-TVL-LENGTH"}, 35);
    w(11, "ELSE");
    // Reads the program's length before the next line sets that field to zero. Swapped, the
    // message length would come out as 2.
    w(13, "COMPUTE QYWAUDIT-ZOR-LENGTH = QYWAUDIT-TVL-LENGTH + 2");
    w(13, "MOVE ZERO TO QYWAUDIT-TVL-LENGTH");
    w(13, "MOVE QYWLTERM TO QYWAUDIT-TVL-TERMID");
    w(13, "CALL \"CBLTHQU\" USING QYWHQU-LOG");
    w(34, "QYWPCB-IO-0");
    w(34, "QYWAUDIT-MESSAGE");
    w(13, "IF QYWPCB-STC-0 NOT = SPACES");
    errorServiceCall(15, "121", {"QYWRTS-ERROR-REQUEST-BLOCK", "CONTENT QYWPCB-IO-0"}, 31);
    w(13, "END-IF");
    w(11, "END-IF");
    return;
  }
  w(11, "MOVE " + rec + " TO QYWAUDIT-TVL-MESSAGE");
  writeReplyReset();
  // Without a second argument the journal number is 1, which passes the range test from 1 to 99
  // below.
  w(11, args.size() > 1 ? "MOVE " + args[1]->cobolName() + " TO QYWAUDIT-JID" : AString("MOVE 1 TO QYWAUDIT-JID"));
  // Both branches end with one IF open at indent 11, and the JOURNAL lines fill it; the single
  // END-IF at the end closes either. With a reply the first failed check sets the code, in the
  // order length, journal number, source. Without one the checks are joined and lead to the error
  // service.
  if (reply) {
    w(11, "IF QYWAUDIT-TVL-LENGTH < 28");
    w(13, "OR QYWAUDIT-TVL-LENGTH > LENGTH OF QYWAUDIT-DATA + 28");
    w(13, "MOVE \"00000201\" TO QYWRT8");
    w(11, "ELSE");
    w(13, "IF QYWAUDIT-JID < 1 OR QYWAUDIT-JID > 99");
    w(15, "MOVE \"00000204\" TO QYWRT8");
    w(13, "ELSE");
    w(15, "IF QYWAUDIT-TVL-SOURCE < X\"A0\"");
    w(17, "MOVE \"00000202\" TO QYWRT8");
    w(15, "END-IF");
    w(13, "END-IF");
    w(11, "END-IF");
    // Depends on the zeros moved by writeReplyReset. A code left from an earlier call would
    // otherwise keep the record from being journaled.
    w(11, "IF QYWRT8 = ZEROS");
  } else {
    w(11, "IF QYWAUDIT-TVL-LENGTH < 28");
    w(13, "OR QYWAUDIT-TVL-LENGTH > LENGTH OF QYWAUDIT-DATA + 28");
    w(13, "OR QYWAUDIT-JID < 1 OR QYWAUDIT-JID > 99");
    w(13, "OR QYWAUDIT-TVL-SOURCE < X\"A0\"");
    errorServiceCall(13, "254", {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWAUDIT-JID", "QYWAUDIT-TVL-SOURCE",
                                 "QYWAUDIT-TVL-LENGTH"}, 35);
    w(11, "ELSE");
  }
  // Source and first reserved byte are saved before LOW-VALUES overwrites the reserved part;
  // JTYPEID takes the saved pair.
  w(13, "MOVE QYWAUDIT-TVL-SOURCE TO QYWAUDIT-SOURCE-PADDED-1");
  w(13, "MOVE QYWAUDIT-TVL-RSRVD1-1 TO QYWAUDIT-SOURCE-PADDED-2");
  w(13, "MOVE LOW-VALUES TO QYWAUDIT-TVL-RSRVD1-1");
  w(32, "QYWAUDIT-TVL-RSRVD1-2-5");
  w(32, "QYWAUDIT-TVL-RSRVD2");
  w(13, "MOVE ZUVTRMID TO QYWAUDIT-TVL-TERMID");
  w(13, "EXEC TOVA JOURNAL");
  for (const char* l : {"FROM(QYWAUDIT-TVL-MESSAGE)", "LENGTH(QYWAUDIT-TVL-LENGTH)", "JFILEID(QYWAUDIT-JID)",
                        "JTYPEID(QYWAUDIT-SOURCE-PADDED)", "STARTIO", "WAIT"})
    w(15, l);
  w(13, "END-EXEC");
  w(13, "IF ZUVRESP NOT = KZBRESP(NORMAL)");
  if (reply) {
    // I/O errors have their own code, a journal that is closed or unknown gives the code of a bad
    // journal number, and the remaining responses share 00000201.
    w(15, "IF ZUVRESP = KZBRESP(IOERR)");
    w(17, "MOVE \"00000803\" TO QYWRT8");
    w(15, "ELSE");
    w(17, "IF ZUVRESP = KZBRESP(NOTOPEN)");
    w(19, "OR ZUVRESP = KZBRESP(JIDERR)");
    w(19, "MOVE \"00000204\" TO QYWRT8");
    w(17, "ELSE");
    w(19, "MOVE \"00000201\" TO QYWRT8");
    w(17, "END-IF");
    w(15, "END-IF");
  } else {
    errorServiceCall(15, "218", {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWAUDIT-JID", "QYWAUDIT-SOURCE-PADDED"}, 37);
  }
  w(13, "END-IF");
  w(11, "END-IF");
}

namespace {

// The monitor's function and response codes in hexadecimal, at base indent b.
void hexReason(size_t b) {
  callarea::hexReasonCall(b);
  w(b, "IF QYWRTS-TERMINATE");
  w(b + 2, "GO TO QYWTERMINATE");
  w(b, "END-IF");
}

// One START of the transaction at `indent` (its options two further, the
// data options `dataIndent` when data is passed; the FROM text names it).
struct StartLines {
  size_t indent;
  const char* terminal;  // TERMID or RTERMID option, or null
  AString from;          // empty: no data
  size_t dataIndent;
  bool sysid = false;
  size_t endIndent = 0;  // 0: the START's own indent
  // A null terminal leaves out the terminal option, and an empty FROM text leaves out FROM
  // together with LENGTH, so the two options cannot appear apart. LENGTH is a field read at run
  // time and must already hold the data length.
  void write() const {
    w(indent, "EXEC TOVA START");
    w(indent + 2, "TRANSID(QYWCREATX-TRANSID)");
    if (terminal) w(indent + 2, terminal);
    if (!from.empty()) {
      w(dataIndent, from);
      w(dataIndent, "LENGTH(QYWCREATX-REQUEST-LEN)");
    }
    if (sysid) w(indent + 2, "SYSID(QYWLOC)");
    w(endIndent ? endIndent : indent, "END-EXEC");
  }
};

// A START with data when the request holds more than its header, else without.
void startByLength(size_t indent, const char* terminal, const AString& from, size_t dataIndent,
                   const AString& fromSecond = AString(), size_t dataEndIndent = 0) {
  // The first 10 bytes of a request are header, and FROM starts at byte 11. A request of 50
  // therefore sends 40 bytes, and one of exactly 10 starts without data. The subtraction changes
  // the field itself, so it must run once per request.
  w(indent, "IF QYWCREATX-REQUEST-LEN > 10");
  w(indent + 2, "SUBTRACT 10 FROM QYWCREATX-REQUEST-LEN");
  // Substitutes a second FROM text when one is given; the condition and the START without data
  // stay the same.
  StartLines{indent + 2, terminal, fromSecond.empty() ? from : fromSecond, dataIndent, false, dataEndIndent}.write();
  w(indent, "ELSE");
  StartLines{indent + 2, terminal, AString(), 0}.write();
  w(indent, "END-IF");
}

}  // namespace

// The start of another transaction with a request record: a message through
// the alternate PCB on the database targets, a monitor START elsewhere.
void Tvl_CallStatement::genCreatxCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  if (!onTargets({1, 2, 3, 5, 8})) return genProgramCall(appl, block);
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty() || !args[0]->symbol) missingArgument(calledName);
  const AString req = args[0]->cobolName();
  const CrtxLink& c = *CrtxLink::find(args[0]->symbol->tvlName());
  writeProcessIdentification(block);
  if (onTargets({1, 2})) {
    // The reset belongs to this path alone. The monitor path below sets QYWRT8 in both branches of
    // its response test.
    writeReplyReset();
    w(11, "SET ADDRESS OF QYWCREATX-MESSAGE TO QYWRTS-MS-IO-PTR");
    w(11, "MOVE " + req + " TO QYWCREATX-TVL-MESSAGE");
    // The length must be read before the next line clears it, as in the audit record.
    w(11, "COMPUTE QYWCREATX-ZOR-LENGTH = QYWCREATX-TVL-LENGTH + 2");
    w(11, "MOVE 0 TO QYWCREATX-TVL-LENGTH");
    w(11, "CALL \"CBLTHQU\" USING QYWHQU-PURG");
    w(32, "QYWPCB-MOD-ALT-1");
    // From here a step runs just if the status of the one before is blank. A failed CHNG skips
    // ISRT and the second PURG, a failed ISRT skips that PURG, and the status stays in
    // QYWPCB-STC-1 for the last test to report.
    w(11, "CALL \"CBLTHQU\" USING QYWHQU-CHNG");
    w(32, "QYWPCB-MOD-ALT-1");
    w(32, "QYWCREATX-TVL-DESTINATION");
    w(11, "IF QYWPCB-STC-1 = SPACES");
    w(13, "CALL \"CBLTHQU\" USING QYWHQU-ISRT");
    w(34, "QYWPCB-MOD-ALT-1");
    w(34, "QYWCREATX-MESSAGE");
    w(11, "END-IF");
    w(11, "IF QYWPCB-STC-1 = SPACES");
    w(13, "CALL \"CBLTHQU\" USING QYWHQU-PURG");
    w(34, "QYWPCB-MOD-ALT-1");
    w(11, "END-IF");
    w(11, "IF QYWPCB-STC-1 NOT = SPACES");
    if (reply)
      w(13, "MOVE \"00000203\" TO QYWRT8");
    else
      errorServiceCall(13, "9120", {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWPCB-MOD-ALT-1", "QYWCREATX-TVL-DESTINATION"},
                       35);
    w(11, "END-IF");
    return;
  }
  // Blanks the options first, so that without a second argument QYWCREATX-PRID does not keep the
  // value of an earlier start.
  w(11, "MOVE SPACES TO QYWCREATX-PARMS");
  w(11, "MOVE " + req + "(1:6) TO QYWCREATX-REQUEST");
  if (args.size() > 1) w(11, "MOVE " + args[1]->cobolName() + " TO QYWCREATX-PRID");
  Stmt_SimpleOperand* recipient = args.size() > 2 ? args[2] : nullptr;
  const uint8_t recipientType = recipient && recipient->symbol ? recipient->symbol->dataType() : 0;
  // A DBCS recipient needs a receiving field of its own type. Without a recipient the current
  // terminal is used.
  if (recipient)
    w(11, "MOVE " + args[2]->cobolName() + (recipientType == dt_DBCS ? " TO QYWCREATX-RECIPDBS" : " TO QYWCREATX-RECIP"));
  else
    w(11, "MOVE ZUVTRMID TO QYWCREATX-RECIP");
  const bool remote = c.linkage_ == 4;
  // Judged by the declared length of the record: a request that cannot exceed its 10 byte header
  // needs no data form. For a longer one the generated program still tests the actual length.
  const bool withData = callarea::lengthOf(args[0]->symbol) > 10;
  const bool target5 = taskSet.targSys() == sys_QL5TOVA;
  const uint32_t recipientKind = recipient ? kindOf(recipient->symbol) : 0;
  // "fixed" means that no test for an empty recipient is generated. That holds for a missing
  // recipient and an SBCS literal; the other string literals qualify just for a local start
  // without data on targets other than sys_QL5TOVA.
  const bool fixed = !recipient || recipientKind == sym_LitSBCS ||
                     (!remote && !target5 && !withData && callarea::isStringLiteral(recipient->symbol));
  // Writes an open IF that is true for an empty recipient; the caller adds ELSE and END-IF.
  // Numeric types are compared with ZERO, the others with LOW-VALUES, the figurative constant for
  // character data.
  auto recipientTest = [&](const AString& name) {
    if (recipientType == dt_BIN || recipientType == dt_PACK || recipientType == dt_PACF)
      w(11, "IF " + name + " = ZERO");
    else if (recipientType == dt_DBCS)
      w(11, "IF QYWCREATX-RECIP = LOW-VALUES");
    else
      w(11, "IF " + name + " = LOW-VALUES");
  };
  const AString from = "FROM(" + req + "(11:QYWCREATX-REQUEST-LEN))";
  // A remote start passes no terminal, so the recipient plays no part in its options. SYSID is
  // added when the location is 2.
  if (remote && !withData) {
    StartLines{11, nullptr, AString(), 0, c.location() == 2}.write();
  } else if (remote) {
    const bool converts = !c.convTableName.empty();
    const AString lengthField = "QYWCRX-" + req + "-LL";
    if (converts) {
      // The conversion works on a copy in the common buffer, so the program's own record stays as
      // it was. Its length travels in the "-LL" field and is taken back after the call, before the
      // comparison with 10 and the START use it.
      w(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM");
      // QYWCONVT is moved as a field, so its content at run time names the table; another name is
      // moved as a quoted literal fixed at generation.
      w(11, c.convTableName == "QYWCONVT" ? AString("MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME")
                                         : "MOVE " + quoted(c.convTableName) + " TO QYWRTS-CVT-TABLE-NAME");
      w(11, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE");
      w(11, "MOVE QYWCREATX-REQUEST-LEN");
      w(13, "TO " + lengthField);
      w(11, "MOVE " + req + " TO QYWCNV-COMMON-BUFFER");
      servicesCall({"QYWRTS-CVT-REQUEST-BLOCK", "QYWXDESC-" + req, "QYWCNV-COMMON-BUFFER"});
      terminationTest();
      w(11, "MOVE " + lengthField);
      w(13, "TO QYWCREATX-REQUEST-LEN");
    }
    const bool sysid = c.location() == 2;
    // The same length rule as in startByLength, written out because the data may come from the
    // buffer and SYSID may be needed.
    w(11, "IF QYWCREATX-REQUEST-LEN > 10");
    w(13, "SUBTRACT 10 FROM QYWCREATX-REQUEST-LEN");
    w(13, "EXEC TOVA START");
    w(15, "TRANSID(QYWCREATX-TRANSID)");
    w(15, converts ? AString("FROM(QYWCNV-COMMON-BUFFER") : "FROM(" + req);
    w(19, "(11:QYWCREATX-REQUEST-LEN))");
    w(15, "LENGTH(QYWCREATX-REQUEST-LEN)");
    if (sysid) w(15, "SYSID(QYWLOC)");
    w(13, "END-EXEC");
    w(11, "ELSE");
    StartLines{13, nullptr, AString(), 0, sysid}.write();
    w(11, "END-IF");
  } else if (target5 && withData) {
    if (fixed) {
      // The data START closes two columns right of its opening.
      startByLength(11, "TERMID(QYWCREATX-RECIP)", from, 17, AString(), 15);
    } else {
      // With an empty recipient the transaction starts without a terminal, otherwise at the one
      // named.
      recipientTest(recipient->cobolName());
      startByLength(13, nullptr, from, 19);
      w(11, "ELSE");
      startByLength(13, "TERMID(QYWCREATX-RECIP)", from, 19);
      w(11, "END-IF");
    }
  } else if (target5) {
    if (fixed) {
      StartLines{11, "TERMID(QYWCREATX-RECIP)", AString(), 0}.write();
    } else {
      recipientTest(recipient->cobolName());
      StartLines{15, nullptr, AString(), 0}.write();
      w(11, "ELSE");
      StartLines{15, "TERMID(QYWCREATX-RECIP)", AString(), 0}.write();
      w(11, "END-IF");
    }
  } else if (!withData) {
    if (fixed) {
      // QYWCREATX-PRID has a use just when the recipient is empty, where RTERMID names it. Where
      // TERMID is given it is set to LOW-VALUES first.
      w(11, "MOVE LOW-VALUES TO QYWCREATX-PRID");
      StartLines{11, "TERMID(QYWCREATX-RECIP)", AString(), 0}.write();
    } else {
      recipientTest(recipient->cobolReference(0));
      StartLines{13, "RTERMID(QYWCREATX-PRID)", AString(), 0}.write();
      w(11, "ELSE");
      w(13, "MOVE LOW-VALUES TO QYWCREATX-PRID");
      StartLines{13, "TERMID(QYWCREATX-RECIP)", AString(), 0}.write();
      w(11, "END-IF");
    }
  } else {
    if (fixed) {
      w(11, "MOVE LOW-VALUES TO QYWCREATX-PRID");
      startByLength(11, "TERMID(QYWCREATX-RECIP)", from, 15);
    } else {
      recipientTest(recipient->cobolName());
      // Both branches are written with their own length test and subtraction; at run time one of
      // them is taken, so the 10 comes off once.
      startByLength(13, "RTERMID(QYWCREATX-PRID)", from, 17);
      w(11, "ELSE");
      w(13, "MOVE LOW-VALUES TO QYWCREATX-PRID");
      startByLength(13, "TERMID(QYWCREATX-RECIP)", from, 17, "FROM(" + req + " (11:QYWCREATX-REQUEST-LEN))");
      w(11, "END-IF");
    }
  }
  // The response of the START.
  w(11, "IF ZUVRESP NOT = KZBRESP(NORMAL)");
  // Without a reply a failed start goes to the error service, under a separate number for a remote
  // start with SYSID, and a good one writes nothing.
  if (!reply) {
    errorServiceCall(13, remote && c.location() == 2 ? "9229" : "229",
                     {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWCREATX-TRANSID", "QYWCREATX-RECIP"}, 35);
    w(11, "END-IF");
    return;
  }
  w(13, "IF ZUVRESP = KZBRESP(TRANSIDERR)");
  w(15, "MOVE \"00000203\" TO QYWRT8");
  w(13, "ELSE");
  if (remote) {
    // systemIdReasons leaves its IF statements at 15 and 17 open. The END-IF at 17 in this branch
    // closes one, and the END-IF at 15 after both branches closes the other. A response without a
    // code of its own is returned in hexadecimal.
    callarea::systemIdReasons();
    w(19, "IF ZUVRESP = KZBRESP(NOTAUTH)");
    w(21, "MOVE \"00000209\" TO QYWRT8");
    w(19, "ELSE");
    hexReason(21);
    w(19, "END-IF");
    w(17, "END-IF");
  } else {
    w(15, "IF ZUVRESP = KZBRESP(TERMIDERR)");
    w(17, "MOVE \"00000205\" TO QYWRT8");
    w(15, "ELSE");
    w(17, "IF ZUVRESP = KZBRESP(NOTAUTH)");
    w(19, "MOVE \"00000209\" TO QYWRT8");
    w(17, "ELSE");
    hexReason(19);
    w(17, "END-IF");
  }
  w(15, "END-IF");
  w(13, "END-IF");
  w(11, "ELSE");
  // This path wrote no reset before the START, so success has to set the zeros here; an old code
  // would otherwise look like a failure.
  w(13, "MOVE ZEROS TO QYWRT8");
  w(11, "END-IF");
}

namespace {
// Whether the PCB a literal names ("0" the I/O PCB, else a PCB's number in
// the PSB) has a mask in a program of `target`.
bool hasPcbMask(const Tvl_Appl& appl, int target, const AString& literal) {
  if (callarea::readsAsZero(literal)) return hasIoPcbMask(target);
  if (!appl.psb) return false;
  const std::string digits = literal.str();
  // Nine digits at most keep std::stol within a 32 bit long, and digits alone are accepted: "1.5"
  // or "-1" names no PCB and does not reach the conversion.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const long number = std::stol(digits);
  for (auto* n = seqFirst<Tvl_Pcb*>(appl.psb->pcbs); n; n = n->nextNode())
    if (n->element->number == number) return pcbMaskOf(target, *n->element) != PcbMask::none;
  return false;
}
}  // namespace

// The database call: the PCB the second argument names made addressable as
// QYWDLPCB, then the call through the services program (monitor targets,
// which block and deblock the I/O area) or of the database interface itself.
void Tvl_CallStatement::genHquCall(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  const bool monitor = taskSet.isAnyTOVA();
  if (args.empty()) missingArgument(calledName);
  // The monitor lines below use the third argument without a test, for its address and its length.
  if (monitor && args.size() < 3)
    logicFault(modYRBPGCAL, 7, msgStatementFault, {"CALL TVLTHQU names no I/O area, which this target needs"});
  writeProcessIdentification(block);
  writeReplyReset();
  // The PSB is scheduled at run time just if no pointer to it exists yet. An application that
  // receives QYWDLPCB as a parameter skips this.
  if (monitor && !appl.hasQYWDLPCBAsInputParm) {
    w(11, "IF QYWRTS-PSB-PTR = NULLS");
    w(13, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
    w(13, "PERFORM QYWSCHEDULE-PSB");
    w(11, "END-IF");
  }
  const AString function = args.empty() ? AString() : args[0]->cobolName();
  Stmt_SimpleOperand* pcb = args.size() > 1 ? args[1] : nullptr;
  const int target = taskSet.targSys();
  if (pcb) {
    // A literal PCB is resolved now, and one without a mask on the target stops generation, since
    // the SET would name an area the program does not have.
    if (callarea::isLiteral(pcb->symbol)) {
      const AString named = pcb->symbol->qualName();
      if (!hasPcbMask(appl, target, named))
        logicFault(modYRBPGCAL, 20, msgStatementFault,
                   {"CALL TVLTHQU names PCB " + named + ", which a program of target " +
                    AString(static_cast<long>(target)) + " " + enumToString(static_cast<Enum_System>(target)) +
                    " has no mask of"});
      w(11, "SET ADDRESS OF QYWDLPCB");
      w(13, "TO ADDRESS OF QYWPCB-" + named);
    } else {
      if (!appl.psb)
        logicFault(modYRBPGCAL, 8, msgStatementFault,
                   {"CALL TVLTHQU names its PCB by an item, but the application names no PSB"});
      // A PCB named by an item is known at run time alone, so the EVALUATE lists the PCBs that
      // have a mask. A number outside the list sets the address to NULLS, which the test below
      // turns into error 122.
      w(11, "EVALUATE " + pcb->cobolName());
      if (hasIoPcbMask(target)) {
        w(13, "WHEN 0");
        w(15, "SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-0");
      }
      // A PCB without a mask on this target selects none: the program
      // reports it at run time as any number that names no PCB.
      for (auto* n = seqFirst<Tvl_Pcb*>(appl.psb->pcbs); n; n = n->nextNode()) {
        if (pcbMaskOf(target, *n->element) == PcbMask::none) continue;
        const AString number(static_cast<long>(n->element->number));
        w(13, "WHEN " + number);
        w(15, "SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-" + number);
      }
      w(13, "WHEN OTHER");
      w(15, "SET ADDRESS OF QYWDLPCB TO NULLS");
      w(11, "END-EVALUATE");
    }
    w(11, "IF ADDRESS OF QYWDLPCB = NULL");
    w(13, "MOVE 122 TO QYWRTS-ERROR-NUM");
    w(13, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
    w(35, "QYWRTS-ERROR-REQUEST-BLOCK");
    w(13, "IF QYWRTS-TERMINATE");
    w(15, "GO TO QYWTERMINATE");
    w(13, "END-IF");
    w(11, "END-IF");
    // The clear service runs on the chosen PCB before the database call, so it must follow the
    // lines that set the address of QYWDLPCB.
    w(11, "MOVE QYWRTS-HQU-CLEAR TO QYWRTS-SVCS-NUM");
    servicesCall({"QYWRTS-REQUEST-BLOCK", "QYWDLPCB"});
    // The runtime's clear service reads the I/O area once per search argument.
    if (monitor)
      for (size_t i = 3; i < args.size(); ++i) {
        // Extends the CALL opened above, once per argument from the fourth on: five arguments add
        // two length parameters. The termination test has to wait until the list is complete.
        w(33, "BY CONTENT LENGTH OF");
        w(33, args[2]->cobolReference(0));
      }
    terminationTest();
  }
  // Maps travel in an argument area. They are moved there before the call, and the loop at the end
  // brings them back, on the monitor path as well as on the direct one.
  for (size_t i = 2; i < args.size(); ++i)
    if (const auto* map = dynamic_cast<const Tvl_Map*>(args[i]->symbol)) genMapToArgumentArea(*map);
  if (monitor) {
    const AString ioArea = args[2]->cobolReference(0);
    w(11, "MOVE " + function + " TO QYWHQU-FUNC-DECODE");
    // One service runs on both sides of the call, under different conditions. The database call is
    // given QYWRTS-HQU-IOAREA and not the program's area, so the request before it and the one
    // after it must stay around it in this order.
    auto blocking = [&](const char* test) {
      w(11, test);
      w(13, "MOVE QYWRTS-TVLTHQU-SET TO QYWRTS-SVCS-NUM");
      w(13, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
      for (const AString& p : {AString("QYWRTS-REQUEST-BLOCK"), AString("QYWHQU-FUNC-DECODE"), ioArea,
                               AString("BY CONTENT LENGTH OF"), ioArea, AString("BY REFERENCE"),
                               AString("QYWRTS-HQU-IOAREA")})
        w(35, p);
      w(13, "IF QYWRTS-TERMINATE");
      w(15, "GO TO QYWTERMINATE");
      w(13, "END-IF");
      w(11, "END-IF");
    };
    blocking("IF QYWHQU-FUNC-BLOCK");
    w(11, "MOVE QYWRTS-UQKTHQU TO QYWRTS-SVCS-NUM");
    servicesCall({"QYWRTS-REQUEST-BLOCK", "QYWHQU-FUNC-DECODE", "QYWDLPCB", "QYWRTS-HQU-IOAREA"});
    for (size_t i = 3; i < args.size(); ++i) w(33, args[i]->cobolReference(0));
    blocking("IF QYWHQU-FUNC-DEBLOCK");
  } else {
    // The call is given a copy of the function code; the tests after it read the program's own
    // argument.
    w(11, "MOVE " + function + " TO QYWHQU-WORK");
    w(11, "CALL \"CBLTHQU\" USING QYWHQU-WORK");
    if (pcb) w(33, "QYWDLPCB");
    for (size_t i = 2; i < args.size(); ++i) w(33, args[i]->cobolReference(0));
    if (pcb) {
      // A CHKP or ROLB that succeeded, and a GU on the I/O PCB, are reported to the runtime: CHKP
      // asks to reset the commit state, the others the position. For CHKP and GU the status "QC"
      // counts like blanks.
      w(11, "IF (" + function + " = QYWHQU-CHKP");
      w(13, "AND QYWDLPCB-STC = SPACES OR \"QC\")");
      w(13, "OR (" + function + " = QYWHQU-ROLB");
      w(13, "AND QYWDLPCB-STC = SPACES)");
      // With a numeric literal it is known now whether the I/O PCB is meant: 0 adds the GU
      // condition, another number leaves it out. For an item the generated program compares with
      // 0.
      if (callarea::kindOf(pcb->symbol) == sym_LitNumeric) {
        if (callarea::readsAsZero(pcb->symbol->qualName())) {
          w(13, "OR (" + function + " = QYWHQU-GU");
          w(13, "AND ( QYWDLPCB-STC = SPACES OR \"QC\" ))");
        }
      } else {
        w(13, "OR (" + function + " = QYWHQU-GU");
        w(13, "AND " + pcb->cobolName() + " = 0");
        w(13, "AND (QYWDLPCB-STC = SPACES OR \"QC\"))");
      }
      w(13, "IF " + function + " = QYWHQU-CHKP");
      w(16, "MOVE QYWRTS-RESET-COMMIT TO QYWRTS-SVCS-NUM");
      w(13, "ELSE");
      w(16, "MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM");
      w(13, "END-IF");
      w(13, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
      w(35, "QYWRTS-REQUEST-BLOCK");
      w(13, "IF QYWRTS-TERMINATE");
      w(15, "GO TO QYWTERMINATE");
      w(13, "END-IF");
      w(11, "END-IF");
    }
  }
  for (size_t i = 2; i < args.size(); ++i)
    if (const auto* map = dynamic_cast<const Tvl_Map*>(args[i]->symbol)) genMapFromArgumentArea(*map, 1);
}

// The data conversion service: the data described by its descriptor,
// converted in the direction and by the table the arguments name.
void Tvl_CallStatement::genConversionCall(Tvl_Appl&, const Tvl_StmtBlock* block) {
  const std::vector<Stmt_SimpleOperand*> args = argumentList(arguments);
  if (args.empty()) missingArgument(calledName);
  Stmt_SimpleOperand& data = *args[0];
  const Tvl_Symbol* s = data.symbol;
  const auto* map = dynamic_cast<const Tvl_Map*>(s);
  const auto* record = dynamic_cast<const Tvl_Record*>(s);
  // Set just for a variable length record whose length item lies outside it. Such a length is not
  // part of the converted data and has to be carried over separately, before and after the call.
  const Tvl_Symbol* outsideLength =
      record && record->varLengthSymbol && !record->isVarLengthInRecord() ? record->varLengthSymbol : nullptr;
  writeProcessIdentification(block);
  writeReplyReset();
  if (map) genMapToArgumentArea(*map);
  w(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM");
  // The literal's name includes its quotes, hence the comparison with "\"R\"". A missing second
  // argument also means remote to local; other values mean local to remote.
  const bool toLocal = args.size() < 2 || (args[1]->symbol && args[1]->symbol->qualName() == "\"R\"");
  w(11, toLocal ? "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE" : "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE");
  // Without a table argument the name is "*"; otherwise the argument's content names the table at
  // run time.
  if (args.size() < 3 || !args[2]->symbol)
    w(11, "MOVE \"*\" TO QYWRTS-CVT-TABLE-NAME");
  else if (args[2]->symbol->tvlName() == "QYWCONVT")
    w(11, "MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME");
  else
    w(11, "MOVE " + args[2]->symbol->genName() + " TO QYWRTS-CVT-TABLE-NAME");
  const AString lengthField = record ? "QYWCNV-" + record->genName() + "-LL" : AString();
  if (outsideLength) w(11, "MOVE " + outsideLength->qualName() + " TO " + lengthField);
  servicesCall({"QYWRTS-CVT-REQUEST-BLOCK"});
  const auto* item = dynamic_cast<const Tvl_ItemInstance*>(s);
  // The descriptor name has to match the one declared for the data: storage items go by their
  // number, with 0 for one that is not an item instance, and the rest by generated name.
  if (callarea::isStorageItem(s))
    w(33, "QYWBDESC-" + AString(static_cast<long>(item ? item->qywconvItemNum : 0)));
  else  // named as the descriptor writer names it
    w(33, "QYWBDESC-" + (s ? s->genName() : AString()));
  // A map is converted in its argument area, where the moves around the call put it.
  w(33, map ? data.cobolReference(0) : data.cobolName());
  terminationTest();
  // After the conversion the length returns to the program's own item, and an item instance also
  // gets its sign fixed up. This must precede later use of the record by that length.
  if (outsideLength) {
    w(11, "MOVE " + lengthField + " TO " + outsideLength->qualName());
    if (const auto* lengthItem = dynamic_cast<const Tvl_ItemInstance*>(outsideLength))
      lengthItem->genSignFixup(AString());
  }
  if (map) genMapFromArgumentArea(*map, 0);
}
