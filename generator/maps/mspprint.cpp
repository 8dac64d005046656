// The print logic of the mapping services program: the print and close
// dispatchers, the sections every destination family writes in one shape,
// and the plan that picks the families for the target and options.
#include <string>
#include <utility>
#include <vector>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "printfamily.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBMPCTP;

namespace print {

namespace {
using maps::kPrintMapFlag;
constexpr uint8_t kPlainSequentialFile = 10;
using maps::kRuntimeArgumentShift;
constexpr size_t kDefaultSkipLoop[4] = {11, 19, 19, 22};
constexpr size_t kPludSkipLoop[4] = {13, 15, 18, 18};
}  // namespace

Out::Out(Module& m, const Tvl_File* file)
    : module(m),
      target(taskSet.targSys()),
      seq(taskSet.genMspSeq()),
      plud(taskSet.genMspPlud()),
      printFile(file),
      svc(taskSet.uqkSVC),
      adr(taskSet.uqkADR),
      err(taskSet.uqkERR),
      xcb(maps::xcbPrefix()),
      opm(target == 11 && taskSet.hasCobol700OPM()),
      cobolType(taskSet.cobolType()) {}

void Out::operator()(size_t indent, const std::string& text) { cobol::line(module, ++site_, indent, AString(text)); }

void Out::blank() { cobol::blankLine(module, ++site_); }

void Out::commentBlock(unsigned long number, const char* insert) {
  gen.CommentSeparator(module, ++site_);
  gen.Comment(module, ++site_, number);
  if (insert) gen.addInsert(insert);
  gen.endLine();
  gen.CommentSeparator(module, ++site_);
}

void Out::call(size_t indent, size_t argIndent, const std::string& head, std::initializer_list<std::string> args) {
  (*this)(indent, head);
  for (const std::string& a : args) (*this)(argIndent, a);
}

void Out::service(size_t indent, std::initializer_list<std::string> args) {
  maps::runtimeServiceCall(*this, indent, svc.str(), args);
}

void Out::address(size_t indent, const std::string& item, const std::string& pointer) {
  call(indent, indent + kRuntimeArgumentShift, "CALL " + cobol::quoted(adr.str()) + " USING " + item, {pointer});
}

void Out::terminateTest(size_t indent, size_t jumpIndent, bool notInTerminate, bool endSentence) {
  maps::terminateTest(*this, indent, jumpIndent, notInTerminate, nullptr, endSentence);
}

bool Out::advancing() const { return target == 7 && printFile && printFile->fileKind == kPlainSequentialFile; }

// ---- the family rows ---------------------------------------------------------

const Family kSequential = {
    "QYWMSR-USE-SEQ-FILE", "QYWPRINT-BATCH-SEQ", "QYWPOSITION-SEQ-FIXED-MAP", "QYWPOSITION-SEQ-FLOAT-MAP",
    "QYWPRINT-SEQ-FORM-FEED", "QYWPRINT-SEQ-SKIP-LINES", "QYWOPENO-SEQ-QYWPRINT", "QYWOPEN-XCB-SEQ",
    "QYWCLOSE-SEQ-QYWPRINT-SOFT", "QYWCLOSE-SEQ-QYWPRINT-HARD",
    174, 175, 176, 178, 180, 378, 181, 182, "QYWPRINT", "SEQUENTIAL",
    "QYWFILE-QYWPRINT-", "QYWFILEI-QYWPRINT-", "QYWFILEX-QYWPRINT-",
    13, 13, 0, kDefaultSkipLoop, nullptr, 13, true, nullptr, nullptr, writeSequential};

const Family kDynamicSequential = {
    "QYWMSR-USE-DYNAMIC-SEQ", "QYWPRINT-DYNAMIC-SEQ", "QYWPOSITION-DYN-SEQ-FXED-MAP", "QYWPOSITION-DYN-SEQ-FLT-MAP",
    "QYWPRINT-DYN-SEQ-FORM-FEED", "QYWPRINT-DYN-SEQ-SKIP-LINES", "QYWOPENO-SEQRS-QYWPRINT", "QYWOPEN-XCB-SEQRS",
    "QYWCLOSE-DYN-SEQ-QYWPRINT-SF", "QYWCLOSE-DYN-SEQ-QYWPRINT-HD",
    184, 185, 186, 188, 189, 190, 191, 192, nullptr, "SEQRS",
    "QYWSEQRS-QYWPRINT-", "QYWSEQRSI-QYWPRINT-", "QYWSEQRSX-QYWPRINT-",
    13, 11, 15, kDefaultSkipLoop, nullptr, 13, false, serviceFeedRecord, serviceSkipRecord,
    writeDynamicSequential};

const Family kPlud = {
    "QYWMSR-USE-PLUD-FILE", "QYWPRINT-BATCH-PLUD", "QYWPOSITION-PLUD-FIXED-MAP", "QYWPOSITION-PLUD-FLOAT-MAP",
    "QYWPRINT-PLUD-FORM-FEED", "QYWPRINT-PLUD-SKIP-LINES", "QYWOPENO-PLUD-QYWPRINT", nullptr,
    "QYWCLOSE-PLUD-QYWPRINT-SOFT", "QYWCLOSE-PLUD-QYWPRINT-HARD",
    193, 195, 194, 197, 198, 0, 199, 200, nullptr, "PLUD",
    "QYWPLUD-QYWPRINT-", nullptr, "QYWPLUDX-QYWPRINT-",
    13, 11, 17, kPludSkipLoop, "MOVE \"WRITE\" TO QYWPLUDX-QYWPRINT-REQUEST", 13, false, pludFeedRecord, pludSkipRecord, writePlud};

const Family kQueue = {
    "QYWMSR-USE-TD-QUEUE", "QYWPRINT-TS-QUEUE", "QYWPOSITION-TSQ-FIXED-MAP", "QYWPOSITION-TSQ-FLOAT-MAP",
    "QYWPRINT-TSQ-FORM-FEED", "QYWPRINT-TSQ-SKIP-LINES", "QYWOPENO-TSQ-QYWPRINT", "QYWOPEN-XCB-TSQ",
    "QYWCLOSE-TSQ-QYWPRINT-SOFT", "QYWCLOSE-TSQ-QYWPRINT-HARD",
    201, 202, 203, 205, 206, 392, 208, 209, "QYWPRINT", "QUEUE",
    "QYWTSQ-QYWPRINT-", "QYWTSQI-QYWPRINT-", "QYWTSQX-QYWPRINT-",
    11, 11, 15, kDefaultSkipLoop, nullptr, 14, false, serviceFeedRecord, serviceSkipRecord, writeQueue};

const Family kSpool = {
    "QYWMSR-USE-HZB-SPOOL", "QYWPRINT-HZB-SPOOL", "QYWPOSITION-SPOOL-FIXED-MAP", "QYWPOSITION-SPOOL-FLOAT-MAP",
    "QYWPRINT-SPOOL-FORM-FEED", "QYWPRINT-SPOOL-SKIP-LINES", "QYWOPENO-SPOOL-QYWPRINT", "QYWOPEN-XCB-SPOOL",
    "QYWCLOSE-SPOOL-QYWPRINT-SOFT", "QYWCLOSE-SPOOL-QYWPRINT-HARD",
    210, 211, 212, 214, 215, 216, 217, 218, nullptr, "SPOOL",
    "QYWSPOOL-QYWPRINT-", "QYWSPOOLI-QYWPRINT-", "QYWSPOOLX-QYWPRINT-",
    11, 13, 15, kDefaultSkipLoop, nullptr, 14, false, serviceFeedRecord, serviceSkipRecord, writeSpool};

// ---- the shapes ----------------------------------------------------------------

void positionMap(Out& out, const Family& f) {
  out(11, "IF QYWMSR-SET-PAGE");
  out(13, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
  out(11, "END-IF");
  out(11, "IF QYWMPC-FLOATING");
  out(13, std::string("PERFORM ") + f.floatMap);
  out(11, "ELSE");
  out(13, std::string("PERFORM ") + f.fixedMap);
  out(11, "END-IF");
}

namespace {
// A new page, then the skip count computed again, at `indent`.
void newPage(Out& out, size_t indent, const char* recompute) {
  out(indent, "SET QYWMSR-SET-PAGE TO TRUE");
  out(indent, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
  out(indent, std::string("PERFORM ") + recompute);
}
}  // namespace

void positionFixedMap(Out& out, const Family& f) {
  section(out, f.fixedMap, f.fixedComment, nullptr, 11, [&] {
    out(11, "PERFORM QYWCALC-SKIP-TO-MAP-START");
    out(11, "IF QYWPRINT-SKIP-COUNT < ZERO");
    newPage(out, 13, "QYWCALC-SKIP-TO-MAP-START");
    out(11, "END-IF");
    out(11, std::string("PERFORM ") + f.skipLines);
    out(11, "SET QYWLAST-MAP-WAS-FIXED TO TRUE.");
  });
}

void positionFloatMap(Out& out, const Family& f) {
  section(out, f.floatMap, f.floatComment, nullptr, 11, [&] {
    out(11, "PERFORM QYWCALC-SKIP-TO-FLOAT-START");
    out(11, "IF QYWPRINT-SKIP-COUNT < ZERO");
    out(13, "EVALUATE TRUE");
    out(15, "WHEN QYWLAST-MAP-WAS-FIXED");
    newPage(out, 17, "QYWCALC-SKIP-TO-FLOAT-START");
    out(15, "WHEN OTHER");
    out(17, "PERFORM QYWCOMPUTE-REMAINING-FLOAT");
    out(17, "IF QYWMPC-ROWS > QYWFLOAT-AREA-REMAINING");
    newPage(out, 19, "QYWCALC-SKIP-TO-FLOAT-START");
    out(17, "ELSE");
    out(19, "MOVE ZERO TO QYWPRINT-SKIP-COUNT");
    out(17, "END-IF");
    out(13, "END-EVALUATE");
    out(11, "END-IF");
    out(11, std::string("PERFORM ") + f.skipLines);
    out(11, "SET QYWLAST-MAP-WAS-NOT-FIXED TO TRUE.");
  });
}

void computeStep(Out& out, size_t indent, size_t operandIndent, const std::string& field, const std::string& change) {
  out(indent, "COMPUTE " + field);
  out(operandIndent, "= " + field);
  out(operandIndent, change);
}

void feedTail(Out& out) {
  out(13, "IF QYWPRINT-SKIP-COUNT > 0");
  out(15, "SUBTRACT +1 FROM QYWPRINT-SKIP-COUNT");
  out(13, "ELSE");
  out(15, "PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED");
  out(13, "END-IF");
}

void formFeed(Out& out, const Family& f) {
  section(out, f.formFeed, kFormFeedComment, f.feedWord, 11, [&] {
    out(11, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
    out(11, "IF QYWLINE-BUFFER-ASA = SPACE AND");
    out(14, "QYWPRINT-SKIP-COUNT = 0");
    out(13, "MOVE \"1\" TO QYWLINE-BUFFER-ASA");
    out(13, "ADD +1 TO QYWPRINT-LAST-LINE-PRINTED");
    out(11, "ELSE");
    if (f.feedRecord) f.feedRecord(out, f, 13, true);
    // A file family's record write ends with the file's own status check.
    if (!f.fileStatus) out.terminateTest(13, f.feedJump, true);
    feedTail(out);
    out(13, "ADD +1 TO QYWPRINT-LAST-LINE-PRINTED");
    out(11, "END-IF.");
  });
}

void firstLineOfPage(Out& out, size_t indent) {
  out(indent, "IF QYWPRINT-TOP-OF-PAGE");
  out(indent + 2, "ADD +1 TO QYWPRINT-LAST-LINE-PRINTED");
  out(indent, "END-IF");
}

void newPageRequest(Out& out, const Family& f) {
  out(11, "IF QYWMSR-SET-PAGE");
  out(13, "SET QYWMSR-NO-SET-PAGE TO TRUE");
  out(13, std::string("PERFORM ") + f.formFeed);
  out(11, "END-IF");
}

void skipLoopHeader(Out& out, const size_t* indents, bool endsOnTerminate) {
  out(indents[0], "PERFORM WITH TEST BEFORE");
  out(indents[1], "VARYING QYWPRINT-SKIP-INDEX FROM 1 BY 1");
  out(indents[2], "UNTIL QYWPRINT-SKIP-INDEX");
  out(indents[3], ">= QYWPRINT-SKIP-COUNT");
  if (endsOnTerminate) out(indents[3], "OR QYWRTS-TERMINATE");
}

void foldSkippedLine(Out& out, const char* asa) {
  const std::string field(asa);
  out(13, "EVALUATE TRUE");
  out(15, "WHEN " + field + " = \" \"");
  out(17, "MOVE \"0\" TO " + field);
  out(15, "WHEN " + field + " = \"0\"");
  out(17, "MOVE \"-\" TO " + field);
  out(15, "WHEN " + field + " = \"-\"");
}

void skipLines(Out& out, const Family& f) {
  const bool file = f.fileStatus;
  section(out, f.skipLines, f.skipComment, nullptr, 11, [&] {
    newPageRequest(out, f);
    out(11, "MOVE SPACE TO QYWPRINT-SKIP-LINE-ASA");
    if (f.skipRequest) out(11, f.skipRequest);
    skipLoopHeader(out, f.skipLoop, true);
    foldSkippedLine(out, "QYWPRINT-SKIP-LINE-ASA");
    if (f.skipRecord) f.skipRecord(out, f, 17, false);
    out(17, "MOVE SPACE TO QYWPRINT-SKIP-LINE-ASA");
    if (!file) out.terminateTest(17, 19, false);
    out(13, "END-EVALUATE");
    out(11, "END-PERFORM");
    if (file) out.terminateTest(11, 13, true);
    out(11, "IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT");
    out(13, "PERFORM QYWADJ-CC-FOR-SKIPPED-LINES");
    out(13, "IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT");
    if (f.skipRecord) f.skipRecord(out, f, 15, true);
    if (!file) out.terminateTest(15, 17, false);
    out(13, "END-IF");
    firstLineOfPage(out, 13);
    out(13, "ADD QYWPRINT-SKIP-COUNT TO QYWPRINT-LAST-LINE-PRINTED");
    out(11, "END-IF");
    if (file) out.terminateTest(11, 13, true);
    out(11, "MOVE 0 TO QYWPRINT-SKIP-COUNT");
    out(11, "PERFORM QYWADJUST-CURRENT-ROW-COUNT.");
  });
}

void softClose(Out& out, const Family& f) {
  const std::string p(f.program), x(f.extended);
  section(out, f.softClose, f.softComment, nullptr, 11, [&] {
    out(11, std::string("PERFORM ") + f.openXcb);
    out(11, "IF NOT " + p + "CLOSED");
    out(f.softCloseSet, "SET " + p + "CLOSED TO TRUE");
    out(13, "IF " + p + "SOFT-OPEN > ZERO");
    computeStep(out, 15, 21, p + "SOFT-OPEN", "- 1");
    out(13, "END-IF");
    out(13, "IF " + p + "FIB-PTR NOT = NULL");
    out(14, "AND " + x + "OPEN-ID = " + p + "OPEN-ID");
    out(15, "IF " + x + "USE-COUNT > +1");
    computeStep(out, 17, 23, x + "USE-COUNT", "- 1");
    out(15, "ELSE");
    out(17, std::string("PERFORM ") + f.hardClose);
    out(15, "END-IF");
    out(13, "END-IF");
    out(11, "END-IF.");
  });
}

// ---- the dispatchers ---------------------------------------------------------

namespace {

// The families the print dispatcher reaches, in the order of its WHEN phrases.
std::vector<const Family*> dispatched(const Out& out) {
  if (out.target == 3 || out.target == 8) return {&kQueue, &kSpool};
  if (out.pc()) return {&kSequential};
  std::vector<const Family*> list;
  if (out.plud) list.push_back(&kPlud);
  if (out.seq) {
    if (!out.midrange()) list.push_back(&kDynamicSequential);
    list.push_back(&kSequential);
  }
  return list;
}

// Error 239: a print request for a destination kind the program was not
// generated for. `n` is the blank count of its statements.
void unknownDestination(Out& out, size_t n) {
  out(n, "MOVE 239 TO QYWRTS-ERROR-NUM");
  if (out.midrange()) {
    out(n, "CALL " + cobol::quoted(out.err.str()) + " USING");
    out(n + 22, "QYWRTS-CONTROL-BLOCK");
    out(n + 11, "BY CONTENT " + cobol::quoted("C0x04, M0093:2, M0127:2, M0192:3;"));
    static const char* const kReported[] = {"QYWAPP-APPL-NAME", "QYWRTS-PRC-NAME OF QYWRTS-CBL-EXT",
                                            "QYWHEB-NAME",      "QYWHEB-GROUP",
                                            "QYWMGC-PGMNAME",   "QYWMGC-GEN-DATE",
                                            "QYWMGC-GEN-TIME"};
    for (const char* item : kReported) {
      const std::string name(item);
      out(n + 22, name);
      out(n + 22, "LENGTH OF " + name.substr(0, name.find(' ')));
    }
  } else {
    out.service(n, {"QYWRTS-ERROR-REQUEST-BLOCK"});
  }
  out(n, "GO TO QYWTERMINATE");
}

void printDispatcher(Out& out) {
  section(out, "QYWPRINT-BATCH", kPrintBatchComment, nullptr, 11, [&] {
    out(11, "IF QYWCLEANUP-NOT-SCHEDULED");
    out(13, "PERFORM QYWSCHEDULE-MSP-FOR-CLEANUP");
    out(11, "END-IF");
    const std::vector<const Family*> families = dispatched(out);
    if (families.empty()) {
      // No destination is reachable, and an EVALUATE whose only phrase is
      // WHEN OTHER does not compile: every request is reported at once.
      unknownDestination(out, 11);
    } else {
      out(11, "EVALUATE TRUE");
      for (const Family* f : families) {
        out(13, std::string("WHEN ") + f->useCondition);
        out(15, std::string("PERFORM ") + f->print);
      }
      out(13, "WHEN OTHER");
      unknownDestination(out, 15);
      out(11, "END-EVALUATE");
    }
    out(11, "SET QYWHEB-ALARM-RESET TO TRUE.");
  });
}

void closeDispatcher(Out& out) {
  section(out, "QYWCLOSE-MAP", kCloseMapComment, nullptr, 11, [&] {
    if (out.pc()) {
      out(11, std::string("PERFORM ") + kSequential.softClose + ".");
      return;
    }
    // (condition, family): the sequential file closes as the last resort on
    // the targets that also know the dynamic one.
    std::vector<std::pair<const char*, const Family*>> whens;
    if (out.target == 3 || out.target == 8) {
      whens = {{kQueue.useCondition, &kQueue}, {kSpool.useCondition, &kSpool}};
    } else {
      if (out.plud) whens.push_back({kPlud.useCondition, &kPlud});
      if (out.seq && out.midrange()) whens.push_back({kSequential.useCondition, &kSequential});
      if (out.seq && !out.midrange()) {
        whens.push_back({kDynamicSequential.useCondition, &kDynamicSequential});
        whens.push_back({"OTHER", &kSequential});
      }
    }
    // An EVALUATE without a WHEN phrase would not compile.
    if (whens.empty()) {
      out(11, "CONTINUE.");
      return;
    }
    out(11, "EVALUATE TRUE");
    for (const auto& [condition, f] : whens) {
      out(13, std::string("WHEN ") + condition);
      out(15, std::string("PERFORM ") + f->softClose);
    }
    out(11, "END-EVALUATE.");
  });
}

}  // namespace

}  // namespace print

void Task_GenMapGroup::genMspPrintLogic() {
  using namespace print;
  Module& m = modYRBMPCTP;
  Out out(m, Tvl_File::find("QYWPRINT"));
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspPrintLogic()");
  if ((mspVariant != 2 && mspVariant != 3) || !mapGroup || !mapGroup->flags[kPrintMapFlag]) return;
  printDispatcher(out);
  closeDispatcher(out);
  if (out.seq || out.pc()) kSequential.write(out, kSequential);
  // The PC target declares no blocks of the dynamic file (the file control
  // block is its only file block) and its dispatchers never reach them.
  if (out.seq && !out.midrange() && !out.pc()) kDynamicSequential.write(out, kDynamicSequential);
  if (out.plud) kPlud.write(out, kPlud);
  if (out.target == 3 || out.target == 8) {
    kQueue.write(out, kQueue);
    kSpool.write(out, kSpool);
  }
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspPrintLogic()");
}
