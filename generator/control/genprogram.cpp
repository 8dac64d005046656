// The program assembly driver: the whole COBOL member of one application
// program, in the fixed order of its divisions. Every step is a row of a
// table: the condition under which it runs and what it writes or calls.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "driverblocks.h"
#include "environment.h"
#include "links.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Assembles the COBOL member of one application program. genProgram opens the output, writes the
// opening, identification and environment parts directly, then runs three tables of steps for
// working storage, linkage and procedure division, and closes the output before it raises the end
// message. Each step pairs a condition with a writer, and both work on a Run, which holds the
// target, the application and the running line number. Conditions also read the shared taskSet
// while the steps run, so settings must be final before the first step. The terminate and abend
// sections are called from the procedure table and number their lines from a Run of their own.
ModuleSlot modYRBAPPGM("YRBAPPGM", "J9");

namespace {

// The values are compared with Tvl_Appl::appType and also index the table of type comments in
// writeOpening, so their order matters.
enum ProgramType : uint8_t { MAIN = 0, MAINBATCH = 1, CALLED = 2, CALLEDBATCH = 3, WEBTRANS = 4 };
constexpr int kMidrange = 11;
// A mask of two bits, either of which turns the SQL trace on. genProgram clears both for a program
// without SQL: a qywTrace of 7 becomes 4, which keeps the statement trace.
constexpr uint32_t kSqlTraceBits = 3;       // qywTrace bits 0 and 1
constexpr uint32_t kStatementTraceBit = 4;  // qywTrace bit 2
constexpr int kEndMessage = 5;

// What every step reads, taken once when the driver starts.
struct Run {
  // The members are filled by position in startRun, so a new one must be added in the same place
  // there. Task, application and module are references and have to outlive the Run.
  Task_GenAppl& task;
  Tvl_Appl& a;
  int target;
  bool tova, zor, midrange, opm;
  Module& m;
  // The terminate and abend sections overwrite this start value in their own Run, which leaves the
  // count of the calling driver untouched.
  unsigned long site = 163;  // grows along the steps (the identification field)

  bool sqlTrace() const { return taskSet.qywTrace & kSqlTraceBits; }
  // A batch main program counts as online under tova or on targets 6 and 16. Called programs are
  // not online on any target.
  bool online() const {
    return a.appType == MAIN || a.appType == WEBTRANS ||
           (a.appType == MAINBATCH && (tova || target == 6 || target == 16));
  }
  // Returns the number before the step and reserves n numbers for a writer that produces several
  // lines: at 163, next(3) returns 163 and leaves 166.
  unsigned long next(unsigned long n = 1) {
    unsigned long s = site;
    site += n;
    return s;
  }
  void line(size_t indent, const AString& text) { cobol::line(m, next(), indent, text); }
  void blank() { cobol::blankLine(m, next()); }
  void comment(unsigned long number) { gen.Comment(m, next(), number).endLine(); }
  void separator() { gen.CommentSeparator(m, next()); }
  void commentBlock(unsigned long number) { cobol::commentBlock(m, next(3), number); }
  void copy(const char* member, cobol::CopyForm form) { cobol::copy(m, next(), member, form); }
  // Reserves as many line numbers as the block has entries, so a block can grow without a change
  // at its callers. The number is passed on for blocks with a variable size, such as the
  // scratch-pad fields.
  void block(const DriverBlock& b, uint32_t number = 0) { writeBlock(m, next(b.count), b, number); }
};

// The suffix of the SQL-trace copies: `base` as it is, or made to replace the
// SYNCHRONIZED clause when an SQL trace is asked for.
AString sqlTraceSuffix(const Run& r, const AString& base) {
  // Without a trace the base comes back unchanged. With one, an empty base gives " REPLACING
  // ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==", while a base with text just gets the pair
  // appended, so it must already contain the REPLACING keyword.
  if (!r.sqlTrace()) return base;
  std::string s = base.empty() ? std::string(" REPLACING") : base.str();
  return AString(s + " ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==");
}

bool segmentStatusCopy(const Run& r) {
  const Tvl_Appl& a = r.a;
  // Online main programs qualify through a segmented converse or one of the transfer forms, on
  // target 2 or under tova. The return below adds one batch case: tova with a DXFR without
  // parameters.
  if ((a.appType == MAIN || a.appType == WEBTRANS) && (r.target == 2 || r.tova) &&
      (a.usesConverseSeg() || a.hasDXFRWithNoParms || a.hasXFERWithMapOnly || a.hasXFERWithMapAndRecord ||
       a.hasXFERWithUIROnly || a.hasXFERWithUIRAndRecord))
    return true;
  return a.appType == MAINBATCH && r.tova && a.hasDXFRWithNoParms;
}

// The largest map I/O area of the group's display maps; 1 when there is none,
// since a zero-length item is not COBOL.
uint32_t mapIoAreaSize(const Tvl_Appl& a) {
  // Sums the variables of each display map in the application's map group and keeps the largest
  // total, because all maps share one area. Print maps and maps of other groups do not count.
  uint32_t largest = 0;
  if (a.mapGroup) {
    for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode()) {
      const Tvl_Map* map = n->element;
      if (map->isPrintMap || map->grpName != a.mapGroup->tvlName()) continue;
      // The sum is kept in 64 bits so that large occurs counts do not wrap before the limit below
      // is applied.
      uint64_t size = 112;
      for (auto* v = seqFirst<Tvl_Symbol*>(map->variables); v; v = v->nextNode()) {
        const Tvl_Symbol* s = v->element;
        if (s->tvlName().empty()) continue;
        // An occurs count of zero or less still takes one place, and a variable with no length
        // adds just its overhead.
        uint64_t occurs = s->occurs() > 0 ? static_cast<uint64_t>(s->occurs()) : 1;
        uint64_t bytes = s->bytes() > 0 ? static_cast<uint64_t>(s->bytes()) : 0;
        // The last term pads even lengths so that each occurrence takes an even number of bytes:
        // lengths 10 and 11 both give 42. With three occurrences, length 10 adds 41 * 3 + 3 = 126.
        size += (bytes + 31) * occurs + (bytes % 2 == 0 ? occurs : 0);
      }
      // Cut to the 32-bit maximum first, since the cast in the next step would otherwise keep just
      // the low bits and make a huge map look small.
      if (size > UINT32_MAX) size = UINT32_MAX;
      if (size > largest) largest = static_cast<uint32_t>(size);
    }
  }
  return largest == 0 ? 1 : largest;
}

// Decides two copies, RHRSC with scheduleBlock false and RHSCB with it true. The second is never
// written without the first, as it passes the same test and then one more.
bool resourceCopy(const Run& r, bool scheduleBlock) {
  const Tvl_Appl& a = r.a;
  bool onlineTarget = r.target == 2 || r.tova;
  bool anyResource = a.hasCallAppl || a.hasSpoolFile || a.hasQL5COBOLFile;
  // On target 2 a main program without a parameterless DXFR goes without the copies whatever
  // resources it uses; under tova it must also have no call, spool file or QL5 COBOL file.
  bool skipped = onlineTarget && !a.isAnyCalled() && !a.hasDXFRWithNoParms && (r.target == 2 || !anyResource);
  if (skipped) return false;
  // A main program under tova that has a spool file, no static call and no parameterless DXFR gets
  // RHRSC but not RHSCB.
  if (scheduleBlock && r.tova && anyResource && !a.isAnyCalled() && !a.hasDXFRWithNoParms && !a.hasStaticCall)
    return false;
  return true;
}

// Both members are plain function pointers, so the lambdas in the tables cannot capture anything:
// what a step needs has to come from the Run or from global state such as taskSet.
struct Step {
  bool (*when)(const Run&);
  void (*write)(Run&);
};
bool always(const Run&) { return true; }

using cobol::CopyForm;

// The working-storage section.
const Step kWorkingStorage[] = {
    {always, [](Run& r) { r.task.yrbapapp(); }},
    {[](const Run& r) { return !r.tova && !r.midrange; },
     [](Run& r) { r.comment(72); r.copy("RHRTS", CopyForm::UqkPlain); }},
    {always, [](Run& r) { r.task.yrbdlsts(); }},
    {always, [](Run& r) { r.comment(73); r.copy("EHERR", CopyForm::Paired); }},
    {[](const Run& r) { return r.a.maxQYWUIERRInsertCount > 0; },
     [](Run& r) { r.comment(459); r.task.genQYWUIERRServiceRequestBlock(r.a.maxQYWUIERRInsertCount); }},
    {[](const Run& r) {
       // The transfer forms count here only outside tova; a traceback table or a parameter or
       // local-storage stack asks for the memory block on each target.
       const Tvl_Appl& a = r.a;
       return a.requiresTraceBack || (!r.tova && (a.hasXFERWithUIR() || a.hasDXFRWithNoParms)) ||
              a.parmStackSize > 0 || a.lsStackSize > 0;
     },
     [](Run& r) { r.comment(74); r.copy("RHMEM", CopyForm::Paired); }},
    {[](const Run& r) { return r.tova || r.target == 4; },
     [](Run& r) {
       // Under tova both sets of definitions belong to working storage. When zor is set, the
       // linkage table calls the same two writers instead.
       r.task.yrbapaud();
       if (r.tova) r.task.yrbapcrx();
     }},
    {[](const Run& r) { return bool(r.a.callsHexService); },
     [](Run& r) { r.comment(75); r.copy("SHHEX", CopyForm::Paired); }},
    {[](const Run& r) { return bool(r.a.callsFoldService); },
     [](Run& r) { r.comment(76); r.copy("SHFLD", CopyForm::Paired); }},
    {[](const Run& r) { return bool(r.a.callsAnyModulusFunction()); },
     [](Run& r) { r.comment(77); r.copy("GHMOD", CopyForm::Paired); }},
    {[](const Run& r) { return bool(r.a.usesSQL()); },
     [](Run& r) {
       r.comment(78);
       // The suffix starts from the general replacement text except on midrange, where it starts
       // empty; an SQL trace then extends either one.
       cobol::copyWithSuffix(r.m, r.next(), "2HERR", sqlTraceSuffix(r, r.midrange ? AString() : taskSet.strRepl));
     }},
    {[](const Run& r) { return r.tova; },
     [](Run& r) { r.line(7, "01  QYWTOVA-TMP-2BYTE-COMP   PIC S9(4) COMP   VALUE ZERO."); }},
    {[](const Run& r) { return r.target == 5; }, [](Run& r) { r.block(driver_blocks::ql5WorkFields); }},
    {[](const Run& r) {
       return r.a.hasScanAddMsgQ || ((r.a.appType == MAIN || r.a.appType == WEBTRANS) && r.target == 2);
     },
     [](Run& r) { r.comment(79); r.copy("1HMRB", CopyForm::UqkReplaced); }},
    {always, [](Run& r) { r.comment(80); r.copy("RHMNE", CopyForm::Paired); }},
    {always,
     [](Run& r) {
       r.comment(81);
       // Unlike the SQL error copy, this one takes the general replacement text on target 5 alone.
       cobol::copyWithSuffix(r.m, r.next(), "RHRRB", sqlTraceSuffix(r, r.target == 5 ? taskSet.strRepl : AString()));
     }},
    {[](const Run& r) { return r.tova || r.target == 6 || r.target == 16; },
     [](Run& r) { r.comment(82); r.copy("RHFMR", CopyForm::UqkReplaced); }},
    {[](const Run&) { return bool(taskSet.qywTrace & kStatementTraceBit); },
     [](Run& r) { r.comment(451); r.copy("ZHTRB", CopyForm::UqkReplaced); }},
    {always, [](Run& r) { r.task.yrbapezw(); }},
    {always, [](Run& r) { r.comment(83); r.copy("RHWRK", CopyForm::Paired); }},
    {[](const Run& r) { return bool(r.a.callsNumService); },
     [](Run& r) { r.comment(84); r.copy("SHNUM", CopyForm::Paired); }},
    {[](const Run& r) { return r.a.callsMixService || (r.a.mapGroup && r.a.mapGroup->flags[5]); },
     [](Run& r) { r.comment(85); r.copy("SHMIX", CopyForm::Paired); }},
    {[](const Run& r) { return bool(r.a.requiresTraceBack); },
     [](Run& r) {
       // This line has no period because the VALUE line after it completes the entry; the items
       // that follow close themselves.
       r.line(7, AString("01  QYWTBK-MIN-ENTRIES          PIC S9(9) " + taskSet.strComp.str()));
       // The analysis's minimum (4 per process and statement group, plus 28);
       // the return-point count is still 0 here, as no statement is written yet.
       r.line(39, AString("VALUE +" + std::to_string(r.a.tracebackAreaLength) + "."));
       r.line(7, AString("01  QYWTBK-UNUSED-ENTRIES       PIC S9(9) " + taskSet.strComp.str() + "."));
       // The work fields of the two-level traceback dispatch: the final label
       // count is unknown here, so they come with every traceback table.
       r.line(7, AString("01  QYWGOTO-SET                 PIC S9(9) " + taskSet.strComp.str() + "."));
       r.line(7, AString("01  QYWGOTO-NUM                 PIC S9(9) " + taskSet.strComp.str() + "."));
     }},
    {segmentStatusCopy, [](Run& r) { r.comment(86); r.copy("THSSM", CopyForm::UqkReplaced); }},
    {[](const Run& r) { return bool(r.a.callsQYWCONV); },
     [](Run& r) { r.comment(87); r.copy("AHCVT", CopyForm::Paired); }},
    {[](const Run& r) {
       return taskSet.spaSize() != 0 && (r.a.appType == MAIN || r.a.appType == WEBTRANS) && r.target == 2;
     },
     [](Run& r) {
       // The data part is the configured size less 14, with a minimum of 1 because COBOL has no
       // zero-length item: a size of 100 gives 86, and a size of 14 or less gives 1.
       int32_t occurs = taskSet.spaSize() - 14;
       r.block(driver_blocks::spaFields, occurs > 0 ? static_cast<uint32_t>(occurs) : 1);
       if (taskSet.spaPosition() != 0) r.block(driver_blocks::spaByteFields);
     }},
    {[](const Run& r) { return r.a.usesMSGQ || r.a.hasTerminalMapIO; },
     [](Run& r) {
       // A program gets one of the two areas. When it uses message queues and also has terminal
       // maps, the message queue area wins and no map size is computed.
       if (r.a.usesMSGQ) {
         r.block(driver_blocks::msgIoArea);
       } else {
         gen.Code(r.m, r.next()) << "       01  QYWMAP-IO-AREA              " << tabPIC
                                 << AString("PIC X(" + std::to_string(mapIoAreaSize(r.a)) + ").");
         gen.endLine();
       }
     }},
    {[](const Run& r) { return r.target == 5; },
     [](Run& r) { r.comment(88); r.copy("MHMSG", CopyForm::UqkReplaced); }},
    {always,
     [](Run& r) {
       const Tvl_Appl& a = r.a;
       // One of four groups of fields is chosen, and the order of the tests matters: midrange
       // comes before the program type. The batch test is the exact opposite of online() for a
       // batch main program, so the last branch is left to called programs.
       if (r.midrange) {
         r.block(driver_blocks::ks700Fields);
       } else if (a.appType == MAINBATCH && !r.tova && r.target != 6 && r.target != 16) {
         r.block(driver_blocks::batchFields);
       } else if (r.online()) {
         if (r.target == 2) {
           r.comment(89);
           if (a.appType == WEBTRANS) r.block(driver_blocks::onlineFields);
           else r.copy("RHCOF", CopyForm::UqkReplaced);
           r.comment(90);
           r.copy("MHMSG", CopyForm::UqkReplaced);
         } else {
           // Head and tail are common to the online programs off target 2; the status block
           // between them depends on whether the program is a web transaction.
           r.block(driver_blocks::fmcFieldsHead);
           r.block(a.appType == WEBTRANS ? driver_blocks::fmcStatusWebtrans : driver_blocks::fmcStatusOther);
           r.block(driver_blocks::fmcFieldsTail);
         }
       } else {
         r.block(driver_blocks::callFields);
       }
       // These control fields follow whichever group was chosen. Web transactions add their own
       // blocks before the function return code closes the list.
       r.block(driver_blocks::controlFields);
       if (a.appType == WEBTRANS && a.hasXFERWithUIR()) r.block(driver_blocks::controlUirLengths);
       if (a.appType == WEBTRANS) r.block(driver_blocks::controlUirError);
       r.block(driver_blocks::functionReturnCode);
     }},
    {[](const Run& r) { return !r.tova && (r.a.hasDXFRWithNoParms || r.a.appType == WEBTRANS); },
     [](Run& r) { r.block(driver_blocks::dxfrFields); }},
    {[](const Run& r) { return bool(r.a.callsAnyDateTimeService()); },
     [](Run& r) { r.comment(91); r.copy("RDTWK", CopyForm::PairedNoSuffix); }},
    {[](const Run& r) { return r.midrange; },
     [](Run& r) { r.block(r.opm ? driver_blocks::opmApiBlock : driver_blocks::xeertxApiBlock); }},
    {always,
     [](Run& r) {
       r.task.yrbapprm();
       r.task.yrbpstmp();
       r.task.genWorkingStorage();
       r.task.genNative_FCB();
       r.task.genNative_Definition();
     }},
    {[](const Run& r) { return !r.midrange; }, [](Run& r) { r.task.genXCBs_ForWorkStor(); }},
    {always, [](Run& r) { r.task.yrbapcnv(); }},
    {[](const Run& r) { return bool(r.a.hasTableRefs); }, [](Run& r) { r.task.genTableControlBlock(); }},
    {always,
     [](Run& r) {
       Task_GenAppl& t = r.task;
       t.yrbdldef();
       t.genHquSegments();
       t.genPLUD_FCB();
       t.genPLUD_Definition();
       t.genMSGQ_FCB();
       t.genMSGQ_Definition();
       t.yrbdlssa();
       t.genUIRecords();
     }},
    {[](const Run& r) { return r.a.hasAnyMapIO() || r.a.hasCallAppl; },
     [](Run& r) { r.comment(92); r.copy("AHMSR", CopyForm::Paired); }},
    {always, [](Run& r) { r.task.genMapStructures(); }},
    {always,
     [](Run& r) {
       Task_GenAppl& t = r.task;
       t.genSqlRequestBlocks();
       t.genSqlRecordDefs();
       t.genSqlStatusBlock();
       t.genSqlStandins();
       t.genSqlControlBlocks();
     }},
    {[](const Run&) { return bool(taskSet.isNLSEnabled); }, [](Run& r) { r.block(driver_blocks::nlsSwitch); }},
    {[](const Run& r) { return r.target == 5 && r.a.hasSQLProcess; },
     [](Run& r) {
       // The three level-88 lines name values of this one-byte item, so they have to follow it
       // directly.
       r.line(7, "01  SQLTRY PIC X.");
       r.line(11, "88  SQLTRY-FIRST            VALUE 'F'.");
       r.line(11, "88  SQLTRY-SECOND           VALUE 'S'.");
       r.line(11, "88  SQLTRY-DONE             VALUE 'D'.");
     }},
    {[](const Run& r) { return r.sqlTrace() && r.target == 5; }, [](Run& r) { r.task.yrbaptrcWorkStor(); }},
    {always, [](Run& r) { r.task.yrbapstkWorkStor(); }},
};

// The linkage section.
const Step kLinkage[] = {
    {always, [](Run& r) { r.line(7, "LINKAGE SECTION."); r.blank(); }},
    {[](const Run& r) { return r.midrange; }, [](Run& r) { r.blank(); r.line(10, "COPY WPXRHRTS."); }},
    {[](const Run& r) { return r.tova; },
     [](Run& r) {
       r.block(driver_blocks::kzbCommArea);
       if (r.a.hasRemoteCall) r.block(driver_blocks::remoteReturn);
       r.blank();
       r.comment(93);
       // Three lines form one COPY statement, and the period comes on the last. EXTERNAL is
       // replaced away because COBOL does not allow that clause in the linkage section. Outside
       // tova the same control block comes from working storage, or on midrange from WPXRHRTS.
       r.line(11, "COPY UQKRHRTS");
       r.line(16, r.target == 5 ? taskSet.strRepl : AString(" REPLACING"));
       r.line(16, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.");
     }},
    {always, [](Run& r) { r.comment(94); r.copy("RHIOE", CopyForm::Paired); }},
    {always, [](Run& r) { r.comment(95); r.copy("RHIOP", CopyForm::Paired); r.blank(); }},
    {[](const Run& r) {
       return r.a.isAnyMain() || (r.target == 1 && r.a.scansIOPCB && taskSet.useZorRecovery());
     },
     [](Run& r) {
       const Tvl_Appl& a = r.a;
       r.block(driver_blocks::ctlIoArea);
       // Reached without a main program only in the target 1 case of the condition above, where a
       // called program scans the I/O PCB under recovery.
       if (!a.isAnyMain()) r.block(driver_blocks::ctlIoRedefinition);
       if ((a.appType == MAIN || a.appType == WEBTRANS) && r.target == 2) r.block(driver_blocks::ctlPcb);
       if (a.appType == MAIN && (r.target == 2 || (r.tova && a.hasXFERWithMap())))
         r.block(driver_blocks::ctlMapArea);
       // The error structure and the three message copies serve plain online programs on target 2;
       // web transactions get their gateway areas from the next step.
       if (a.appType == MAIN && r.target == 2) {
         r.block(driver_blocks::errDataStruct);
         r.comment(96);
         r.copy("AHNOM", CopyForm::UqkReplaced);
         r.comment(97);
         r.copy("AHMMI", CopyForm::UqkReplaced);
         r.comment(98);
         r.copy("AHEEM", CopyForm::UqkReplaced);
       }
     }},
    {[](const Run& r) { return r.a.appType == WEBTRANS && r.target == 2; },
     [](Run& r) { r.block(driver_blocks::gwsIoAreas); }},
    {[](const Run& r) {
       // The link table is searched only for called programs that receive the PCB as a parameter.
       // A program may have no link entry, so the pointer is tested before its form is read.
       if (!r.a.isAnyCalled() || !r.a.hasQYWDLPCBAsInputParm) return false;
       const CallLink* link = CallLink::find(r.a.tvlName());
       return link && link->parmForm == 2;
     },
     [](Run& r) { r.line(7, "01  QYWWRK-REDIRECT-PTR         USAGE IS POINTER."); }},
    {[](const Run& r) { return r.a.appType == WEBTRANS; }, [](Run& r) { r.copy("AHGWS", CopyForm::Paired); }},
    {[](const Run& r) { return resourceCopy(r, false); },
     [](Run& r) { r.comment(99); r.copy("RHRSC", CopyForm::Paired); }},
    {[](const Run& r) { return r.midrange; },
     [](Run& r) { r.line(7, "01  QYWMAIN-RTS-PARM        USAGE IS POINTER."); }},
    {[](const Run& r) { return !r.tova && (r.a.hasDXFRWithNoParms || r.a.appType == WEBTRANS); },
     [](Run& r) {
       // Uses the same condition as the step for dxfrFields in working storage; the two must
       // change together.
       r.line(7, "01  QYWCTL-DXFR-SAVE-AREA.");
       cobol::dataLine(r.m, r.next(), 11, "05  QYWCTL-DXFR-SAVE-DATA   ", "PIC X(32767).");
     }},
    {[](const Run& r) { return bool(r.a.hasAnyMapIO()); },
     [](Run& r) { r.comment(100); r.copy("AHMGC", CopyForm::Paired); }},
    {[](const Run& r) { return resourceCopy(r, true); },
     [](Run& r) { r.comment(101); r.copy("RHSCB", CopyForm::Paired); }},
    {always, [](Run& r) { r.task.yrbaplnk(); }},
    {[](const Run& r) { return !r.midrange; },
     [](Run& r) { r.task.genXCBs_ForLinkage(); r.task.genAllFIBs(); }},
    {[](const Run& r) { return r.zor; }, [](Run& r) { r.task.yrbapaud(); r.task.yrbapcrx(); }},
    {[](const Run& r) { return bool(r.a.requiresTraceBack); },
     [](Run& r) { r.block(driver_blocks::tracebackTables); }},
    {[](const Run& r) { return bool(r.a.isAnyCalled()); }, [](Run& r) { r.task.genLinkageMapStructures(); }},
    {[](const Run& r) { return r.tova && r.a.hasCallAppl; },
     [](Run& r) { r.line(7, "01  QYWWRK-LINKAGE-ITEM         PIC X(32767)."); }},
    {always, [](Run& r) { r.task.yrbapstkLinkage(); r.task.yrbapprc(); }},
};

// Runs the rows strictly in table order, which is the order of the generated text. Each condition
// is evaluated just before its own row, so it sees what earlier writers changed.
void runSteps(Run& r, const Step* steps, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (steps[i].when(r)) steps[i].write(r);
}
// Takes the table by reference so that its length is deduced; a row can be added without keeping a
// count.
template <size_t N>
void runSteps(Run& r, const Step (&steps)[N]) {
  runSteps(r, steps, N);
}

void writeOpening(Run& r) {
  static const unsigned long kTypeComment[] = {68, 69, 70, 71, 0};
  r.separator();
  // The range test protects the table lookup. The entry for a web transaction is 0, so such a
  // program gets the two separators with no type comment between them.
  if (r.a.appType < 5 && kTypeComment[r.a.appType]) r.comment(kTypeComment[r.a.appType]);
  r.separator();
  if (!r.midrange) return;
  // PROCESS statements must stand before the identification division, which is why they are
  // written here. The other targets have already returned.
  r.line(7, r.opm ? "PROCESS COPY WPXOPMOP." : "PROCESS COPY WPXCBLOP.");
  r.line(15, r.opm ? "NOTRUNC NOTRUNCMOVE" : "NOSTDTRUNC");
  // One file with duplicate keys anywhere in the model switches the check on for the whole
  // program, as the option cannot be set per file.
  bool dupKeyCheck = false;
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (n->element->duplicates != 0) dupKeyCheck = true;
  r.line(15, dupKeyCheck ? "DUPKEYCHK" : "NODUPKEYCHK");
  // Without a control block the option falls back to NOCHGPOSSGN.
  bool chgPosSign = taskSet.control && taskSet.control->changePosSign != 0;
  r.line(15, chgPosSign ? "CHGPOSSGN" : "NOCHGPOSSGN");
}

void writeIdentification(Run& r) {
  const std::string name = r.a.genName().str();
  r.line(7, "IDENTIFICATION DIVISION.");
  // INITIAL makes COBOL reset the program's working storage on each call, so on target 5 no value
  // survives from one call to the next.
  r.line(7, AString("PROGRAM-ID.    " + name + (r.target == 5 ? " IS INITIAL PROGRAM." : ".")));
  r.line(7, AString("AUTHOR.                 " + SymParm::getValue("QYUAUTH,NONE").str()));
  r.line(11, AString("INSTALLATION.       " + SymParm::getValue("QYUINST,NONE").str()));
  r.line(11, AString("DATE WRITTEN.       " + taskSet.genDate.str() + "."));
  r.line(11, "DATE COMPILED.");
}

void writeEnvironment(Run& r) {
  r.line(7, "ENVIRONMENT DIVISION.");
  r.line(7, "CONFIGURATION SECTION.");
  r.line(7, "SPECIAL-NAMES.");
  bool linkageTypes = r.midrange && !r.opm;
  // SPECIAL-NAMES is one sentence and may have a single period at its end. If linkage types
  // follow, the decimal-point line must leave it to them; otherwise it closes the sentence itself.
  const char* close = linkageTypes ? " " : ".";
  if (taskSet.decimalPoint() == ',') r.line(11, AString(std::string("DECIMAL-POINT IS COMMA") + close));
  if (linkageTypes) {
    // The model's own functions come before the fixed list because they carry no period.
    for (auto* n = seqFirst<Function_Node*>(controlTables().functionNodes); n; n = n->nextNode())
      r.line(11, AString("LINKAGE TYPE IS PROCEDURE FOR \"" + n->element->name.str() + "\""));
    static const char* const kRuntimeLinkages[] = {
        "PROCEDURE FOR \"WPXRSVCS\"", "PROCEDURE FOR \"WPXRSERR\"", "PROCEDURE FOR \"WPXRSTRM\"",
        "PROCEDURE FOR \"WPXRSHEP\"", "PROCEDURE FOR \"WPXRSSGN\"", "PROCEDURE FOR \"WPXSETCE\"",
        "SYS       FOR \"XEERTX\"",   "SYS       FOR \"XEEUTX\"",   "SYS       FOR \"XEEHDLR\"",
        "SYS       FOR \"XEEHDLU\"",  "PROCEDURE FOR \"WPXRCACH\"", "PROCEDURE FOR \"WPXRCLAG\".",
    };
    // The last entry of the list ends in the period that closes the paragraph, so new entries
    // belong before it.
    for (const char* l : kRuntimeLinkages) r.line(11, AString(std::string("LINKAGE TYPE IS ") + l));
  }
  r.task.yrbappro();
  r.line(7, "INPUT-OUTPUT SECTION.");
  r.task.genFileControl();
  r.blank();
  r.line(7, "DATA DIVISION.");
  r.task.genFileSection();
  r.blank();
  // The section header is written here, so the working-storage table starts with its items. The
  // linkage table writes its own header.
  r.line(7, "WORKING-STORAGE SECTION.");
}

void writeTraceBackSetup(Run& r) {
  cobol::openSection(r.m, r.next(), "QYWTRACEBK-SETUP");
  // After a segmented converse the program resumes in the middle: it jumps to QYWTRACEBACK to find
  // its place, and builds a fresh table only if no context was saved. Programs without one
  // initialise each time.
  if (r.a.usesConverseSeg()) {
    r.line(11, "IF QYWRTS-CONVERSE");
    r.line(15, "GO TO QYWTRACEBACK");
    r.line(11, "END-IF");
    r.line(11, "IF QYWRTS-IN-CONTEXT-NOT-SAVED");
    r.line(14, "PERFORM QYWINIT-TRACEBACK");
    r.line(11, "END-IF.");
  } else {
    r.line(11, "PERFORM QYWINIT-TRACEBACK.");
  }
  cobol::closeSection(r.m, r.next(3), "QYWTRACEBK-SETUP");
}

void writeSqlBypass(Run& r) {
  auto* first = seqFirst<Tvl_MainProc*>(modelState().mainProcs);
  if (!first) return;  // nothing to bypass to
  cobol::openSection(r.m, r.next(), "QYWSQL-PROCESS-BYPASS");
  // Sends control to the first main process and so past the SQL service sections that the same
  // step writes right after this one.
  r.line(11, AString("GO TO " + first->element->blockGenName().str() + "."));
  cobol::closeSection(r.m, r.next(3), "QYWSQL-PROCESS-BYPASS");
}

void writeCallError(Run& r) {
  cobol::openSection(r.m, r.next(), "QYWCALL-ERROR");
  // The error number is set before the branch, as both forms of the call depend on it.
  r.line(11, "MOVE 0031 TO QYWRTS-ERROR-NUM");
  if (r.midrange) {
    r.line(11, AString("CALL \"" + taskSet.uqkERR.str() + "\" USING  QYWRTS-CONTROL-BLOCK"));
    // Midrange passes the message as literal arguments together with the length of the program
    // name, where the other targets pass the request block and the name alone.
    r.line(37, "BY CONTENT \"C0x01, M0031:1;\"");
    r.line(49, "QYWPROGM");
    r.line(39, "LENGTH OF QYWPROGM.");
  } else {
    r.line(11, AString("CALL \"" + taskSet.uqkSVC.str() + "\" USING  QYWRTS-CONTROL-BLOCK"));
    cobol::dataLine(r.m, r.next(), 31, "", "QYWRTS-ERROR-REQUEST-BLOCK");
    cobol::dataLine(r.m, r.next(), 31, "", "QYWPROGM.");
  }
  // This section has an exit label of its own, given as the extra argument.
  cobol::closeSection(r.m, r.next(3), "QYWCALL-ERROR", "QYWCALL-ERROR-EXIT");
}

void writeSqlConnect(Run& r) {
  cobol::openSection(r.m, r.next(), "QYWSQL-CONNECT");
  r.blank();
  r.line(11, "MOVE QYWRTS-CONNECT TO QYWRTS-SVCS-NUM");
  // The terminate test ends the sentence before the exit paragraph.
  cobol::serviceCall(r.m, r.next(5), "QYWRTS-REQUEST-BLOCK", true);
  // The exit paragraph is written by hand here, in place of the closeSection call used by the
  // neighbouring sections.
  r.line(7, "QYWSQL-CONNECT-X.");
  r.line(11, "EXIT.");
}

void writeMainLine(Run& r) {
  const Tvl_Appl& a = r.a;
  // The tests go from special to general. Tova wins for main programs of each type; target 2 then
  // takes the online ones, so a batch main program on target 2 ends up in yrbapbcl. Called
  // programs reach the last branch.
  if (a.isAnyMain() && r.tova) r.task.yrbapcix();
  else if (r.target == 2 && (a.appType == MAIN || a.appType == WEBTRANS)) r.task.yrbapzor();
  else if (a.isAnyMain()) r.task.yrbapbcl();
  else r.task.yrbapcld();
}

// The procedure division after its header.
const Step kProcedure[] = {
    {always, [](Run& r) { r.commentBlock(102); }},
    {always,
     [](Run& r) {
       cobol::openSection(r.m, r.next(), "QYWMAIN-PROCESS");
       r.line(11, "PERFORM QYWCONTROL");
       if (taskSet.isNLSEnabled && r.target == 8) r.line(11, "EXEC TOVA RETURN END-EXEC");
       r.line(11, "GOBACK.");
       r.blank();
     }},
    {always,
     [](Run& r) {
       r.commentBlock(103);
       cobol::openSection(r.m, r.next(), "QYWBEGIN-PROCESSES");
       r.line(11, "CONTINUE.");
       r.blank();
     }},
    {[](const Run& r) { return bool(r.a.requiresTraceBack); },
     [](Run& r) { r.commentBlock(104); writeTraceBackSetup(r); }},
    {[](const Run& r) { return r.a.appType == MAIN && r.a.hasFirstMap(); },
     [](Run& r) {
       // Target 2 has its own routine for a first map; the other targets share the general one.
       if (r.target == 2) r.task.genZORFirstMapProcessing();
       else r.task.genFirstMapProcessing();
     }},
    {[](const Run& r) { return r.a.appType == WEBTRANS && r.a.hasFirstUIR(); },
     [](Run& r) { r.task.genFirstUIRProcessing(); }},
    {[](const Run& r) { return bool(r.a.hasSQLProcess); },
     [](Run& r) {
       r.commentBlock(105);
       // The bypass has to come before the cursor and prepare sections below, because its purpose
       // is to jump over them.
       writeSqlBypass(r);
       r.separator();
       r.comment(106);
       // An empty comment line; an empty template would be reported as a fault.
       gen.Comment(r.m, r.next(), "%1") << AString();
       gen.endLine();
       r.comment(108);
       r.comment(110);
       r.separator();
       r.task.genSqlCloseCursors();
       r.task.genSqlResetPrepSwitch();
       if (r.target == 5) r.task.genSqlBindSection();
     }},
    {[](const Run& r) { return r.sqlTrace() && r.target == 5; }, [](Run& r) { r.task.yrbaptrcProcedure(); }},
    {always, [](Run& r) { r.task.yrbpsctl(); }},
    {always,
     [](Run& r) {
       Task_GenAppl& t = r.task;
       t.genNative_Open();
       t.genNative_Close();
       t.genSqlErrorRoutine();
       t.genPLUD_Open();
       t.genPLUD_Close();
       t.genMSGQ_Close();
       t.genTOVAQ_Open();
       t.genTOVAQ_Close();
       t.genAllSetEmpty();
       t.genUIRecordMarshalling();
     }},
    {always, [](Run& r) { r.task.yrbapstkProcedure(); }},
    {[](const Run& r) { return r.a.hasConverse || r.a.hasFirstMap() || r.a.hasFirstUIR(); },
     [](Run& r) { r.task.genStatementGroupEdits(); }},
    {always, [](Run& r) { r.commentBlock(112); r.task.genTerminateSection(); }},
    {always, [](Run& r) { r.task.yrbaptdt(); r.task.yrbapovf(); }},
    {[](const Run& r) { return bool(r.a.hasCallAppl); }, [](Run& r) { r.commentBlock(113); writeCallError(r); }},
    {always, [](Run& r) { r.task.genTracebackLogic(); }},
    {[](const Run& r) { return bool(r.a.hasTableRefs); }, [](Run& r) { r.task.yrbtbctl(); }},
    {always, [](Run& r) { r.task.yrbdlint(); }},
    {[](const Run& r) {
       // The connect section is limited to programs with an SQL process on these three targets.
       return r.a.hasSQLProcess && (r.target == 7 || r.target == 16 || r.target == 17);
     },
     [](Run& r) { r.commentBlock(114); writeSqlConnect(r); }},
    {[](const Run& r) { return r.a.hasTerminalMapIO || r.a.usesConverseSeg() || r.a.hasFirstUIR(); },
     [](Run& r) { r.task.genSegmentationControl(); }},
    {always, writeMainLine},
    {always, [](Run& r) { r.task.yrbaptrm(); }},
    {[](const Run& r) { return r.target == 5; }, [](Run& r) { r.task.genAbendSections(); }},
    {always,
     [](Run& r) {
       r.separator();
       // This template takes the application name as an insert, so it is written through the
       // stream and needs its own endLine, unlike the comments without inserts.
       gen.Comment(r.m, r.next(), 117) << r.a.tvlName();
       gen.endLine();
       r.separator();
     }},
    {[](const Run& r) { return r.sqlTrace() && r.target != 5; }, [](Run& r) { r.task.yrbaptrcProgram(); }},
};

Run startRun(Task_GenAppl& task) {
  int target = taskSet.targSys();
  // The values are listed in the order of the members of Run. The line number is left out and
  // keeps its default of 163.
  return Run{task,
             *task.appl,
             target,
             bool(taskSet.isAnyTOVA()),
             bool(taskSet.isAnyZOR()),
             target == kMidrange,
             target == kMidrange && taskSet.hasCobol700OPM(),
             modYRBAPPGM.get()};
}

}  // namespace

// Writes the section that ends a run: it frees the stacks and the traceback table, then cleans up
// resources according to program type and target. After the first sentence no line ends in a
// period until the final GO TO, so optional parts can be added or left out as long as their IF
// blocks are closed.
void Task_GenAppl::genTerminateSection() {
  Run r = startRun(*this);
  r.site = 1500;
  const Tvl_Appl& a = *appl;
  cobol::openSection(r.m, r.next(), "QYWTERMINATE");
  r.line(11, "SET QYWCTL-IN-QYWTERMINATE TO TRUE.");
  r.line(11, "MOVE \"QYWTERMINATE\" TO QYWRTS-PRC-NAME");
  // A row ties the size field that decides whether a stack exists to the lines that release it, so
  // another stack needs just another row.
  struct StackRelease {
    uint32_t Tvl_Appl::*size;
    const char *setAddress, *test, *perform;
  };
  static const StackRelease kStacks[] = {
      {&Tvl_Appl::parmStackSize, "SET ADDRESS OF QYWPARMSTACK TO QYWPARM-ROOT", "IF QYWPARM-NEXT NOT = NULL",
       "PERFORM QYWFREE-PARMSTACK"},
      {&Tvl_Appl::lsStackSize, "SET ADDRESS OF QYWLSSTACK TO QYWLSSTACK-ROOT", "IF QYWLSSTACK-NEXT NOT = NULL",
       "PERFORM QYWFREE-LSSTACK"},
      {&Tvl_Appl::litStackSize, "SET ADDRESS OF QYWLITSTACK TO QYWLIT-ROOT", "IF QYWLIT-NEXT NOT = NULL",
       "PERFORM QYWFREE-LITSTACK"},
  };
  for (const StackRelease& s : kStacks) {
    // A size of zero means that the program has no such stack, and naming it would refer to
    // undefined items. For the others the generated test looks past the root block and frees only
    // when a further block is chained to it.
    if (a.*s.size == 0) continue;
    r.line(11, s.setAddress);
    r.line(11, s.test);
    r.line(15, s.perform);
    r.line(11, "END-IF");
  }
  if (a.requiresTraceBack) {
    // The address and handle are handed over before the release, and the address is set to NULL
    // afterwards so that a second pass through this section does not free the table again.
    r.line(11, "IF ADDRESS OF QYWTRACEBACK-TABLE NOT = NULL");
    r.line(13, "SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTRACEBACK-TABLE");
    r.line(13, "MOVE QYWTRACEBACK-HANDLE TO QYWRTS-MEM-HANDLE");
    r.line(13, "PERFORM QYWFREE-TRACEBACK");
    r.line(13, "SET ADDRESS OF QYWTRACEBACK-TABLE TO NULL");
    r.line(11, "END-IF");
  }
  if (((a.isAnyCalled() && r.target == 2) || r.target == 1) && (a.hasPrintMapIO || a.hasCallAppl)) {
    // Whether the program was started directly is known only at run time, so the test on the
    // caller profile is generated. A program with a caller skips this cleanup.
    r.line(11, "IF QYWAPP-CALLER-PROFILE = NULLS");
    r.line(13, "PERFORM QYWPRINT-MAP-CLEANUP");
    r.line(11, "END-IF");
  }
  bool printCleanup = a.hasCallAppl || a.hasPrintMapIO;
  if (a.isAnyMain()) {
    r.line(11, "IF NOT QYWRTS-TERMINATE");
    r.line(13, "SET QYWRTS-TERMINATE TO TRUE");
    r.line(11, "END-IF");
    if (a.hasTableRefs) r.line(11, "PERFORM QYWRESRC-TABLE-CLEANUP");
    // At most one of the three branches is written. Outside tova and target 2 the full cleanup is
    // unconditional; under tova it needs a call, a spool file or a QL5 COBOL file.
    if ((r.target != 2 && !r.tova) || (r.tova && (a.hasCallAppl || a.hasSpoolFile || a.hasQL5COBOLFile))) {
      r.line(11, "PERFORM QYWRESRC-CLEANUP");
    } else if (a.hasDXFRWithNoParms) {
      // Here the choice moves to run time: a program that leaves by DXFR cleans up fully, and one
      // that ends otherwise at most cleans up its print maps.
      r.line(11, "IF QYWRTS-DXFR");
      r.line(13, "PERFORM QYWRESRC-CLEANUP");
      if (printCleanup) {
        r.line(11, "ELSE");
        r.line(13, "PERFORM QYWPRINT-MAP-CLEANUP");
      }
      r.line(11, "END-IF");
    } else if (printCleanup) {
      r.line(11, "PERFORM QYWPRINT-MAP-CLEANUP");
    }
  } else {
    if (a.hasTableRefs) {
      r.line(11, "IF QYWAPP-CALLER-PROFILE = NULLS");
      // Continues the condition of the line before, which is why that line has no statement of its
      // own.
      r.line(13, "AND NOT QYWRTS-TERMINATE");
      r.line(13, "SET QYWRTS-TERMINATE TO TRUE");
      r.line(11, "END-IF");
      r.line(11, "PERFORM QYWRESRC-TABLE-CLEANUP");
    }
    // A called program schedules its resources here instead of performing the cleanup that main
    // programs use.
    r.line(11, "PERFORM QYWRESRC-SCHEDULE");
  }
  r.line(11, "GO TO QYWRUN-PROCESSES-X.");
  r.blank();
}

// Writes two nested abend handlers for target 5. The first records the failure, rolls back,
// releases resources, sends a message and abends again with the first code; the second takes over
// when that work itself fails and ends the task at once.
void Task_GenAppl::genAbendSections() {
  Run r = startRun(*this);
  r.site = 1900;
  const Tvl_Appl& a = *appl;
  const std::string svc = taskSet.uqkSVC.str();
  auto lines = [&r](std::initializer_list<std::pair<int, const char*>> list) {
    for (const auto& [indent, text] : list) r.line(static_cast<size_t>(indent), text);
  };
  // Cancelling the active handler first keeps a new abend from entering the same handler again.
  auto handleCancel = [&] { lines({{11, "EXEC TOVA HANDLE ABEND"}, {13, "CANCEL"}, {11, "END-EXEC"}}); };
  r.commentBlock(115);
  cobol::openSection(r.m, r.next(), "QYWHANDLE-APPL-ABEND");
  handleCancel();
  // The abend code is saved before other work starts, since the report and the final ABEND both
  // need it. The second handler is then armed to cover the cleanup that follows.
  lines({{11, "EXEC TOVA ASSIGN"}, {13, "ABCODE(QYWQL5-ABEND-CODE)"}, {11, "END-EXEC"}});
  lines({{11, "EXEC TOVA HANDLE ABEND"}, {13, "LABEL(QYWHANDLE-CLEANUP-ABEND)"}, {11, "END-EXEC"}});
  r.line(11, AString("CALL \"" + taskSet.uqkADR.str() + "\" USING QYWAPP-PROFILE"));
  r.line(43, "QYWRTS-CURR-PROFILE");
  lines({{11, "MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME"}, {11, "MOVE 222 TO QYWRTS-ERROR-NUM"}});
  r.line(11, AString("CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK"));
  lines({{43, "QYWRTS-ERROR-REQUEST-BLOCK"}, {43, "QYWQL5-ABEND-CODE"}});
  // The rollback comes after the error report and before tables and resources are released.
  r.line(11, "MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM");
  r.line(11, AString("CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK"));
  r.line(43, "QYWRTS-REQUEST-BLOCK");
  if (a.hasTableRefs) r.line(11, "PERFORM QYWRESRC-TABLE-CLEANUP");
  if (a.hasCallAppl || a.hasQL5COBOLFile) r.line(11, "PERFORM QYWRESRC-CLEANUP");
  if (a.usesSQL()) {
    // COBOL type 2 calls the SQL runtime directly where the others embed a CONNECT RESET; both act
    // at run time only if SQL was really used.
    if (taskSet.cobolType() == 2)
      lines({{11, "IF QYWRTS-SQL-USED"}, {13, "CALL \"__SQLGSTPD\" USING SQLCA"}, {11, "END-IF"}});
    else
      lines({{11, "IF QYWRTS-SQL-USED"}, {13, "EXEC SQL"}, {15, "CONNECT RESET"}, {13, "END-EXEC"}, {11, "END-IF"}});
  }
  if (a.execMode == 1) {
    r.line(11, "MOVE QYWRTS-SSM-DELETE TO QYWRTS-SVCS-NUM");
    r.line(11, AString("CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK"));
    r.line(11, "QYWRTS-REQUEST-BLOCK");
  }
  // The length of the transaction code is put in a two-byte field first, because the service call
  // below passes it next to the code itself.
  lines({{11, "MOVE QYWRTS-WRITE-INFO-MSG TO QYWRTS-MSG-SVCS-NUM"},
         {11, "MOVE 209 TO QYWRTS-MSG-NUM"},
         {11, "MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID"},
         {11, "MOVE \"Y\" TO QYWRTS-MSG-INCL-ID"},
         {11, "MOVE LENGTH OF QYWRTS-TRANSACTION"},
         {13, "TO QYWQL5-TMP-2BYTE-COMP5"}});
  r.line(11, AString("CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK"));
  lines({{34, "QYWRTS-MSG-REQUEST-BLOCK"},
         {23, "BY CONTENT \"C\""},
         {34, "QYWQL5-TMP-2BYTE-COMP5"},
         {34, "QYWRTS-TRANSACTION"}});
  // The cleanup handler must be cancelled before this ABEND; otherwise the abend would land in it
  // and the task would end with the code of the cleanup section.
  handleCancel();
  lines({{11, "EXEC TOVA ABEND"}, {13, "ABCODE(QYWQL5-ABEND-CODE)"}, {11, "END-EXEC."}});
  cobol::closeSection(r.m, r.next(3), "QYWHANDLE-APPL-ABEND");
  r.commentBlock(116);
  cobol::openSection(r.m, r.next(), "QYWHANDLE-CLEANUP-ABEND");
  handleCancel();
  r.line(11, "EXEC TOVA ABEND");
  // Uses the configured code if there is one, and "UQKZ" if the pointer is null.
  r.line(13, AString("ABCODE(\"" + (uqkAbendQL5 ? uqkAbendQL5->str() : std::string("UQKZ")) + "\")"));
  r.line(11, "END-EXEC.");
  cobol::closeSection(r.m, r.next(3), "QYWHANDLE-CLEANUP-ABEND");
  r.blank();
}

void Task_GenAppl::genProgram() {
  Module& m = modYRBAPPGM.get();
  if (Module::tracing(1)) m.traceLine("Task_GenAppl::genProgram()");
  // Must come before the steps, because sqlTrace() reads taskSet each time and would otherwise add
  // trace code to a program without SQL.
  if (!appl->usesSQL()) taskSet.qywTrace &= ~kSqlTraceBits;
  if (taskSet.targSys() == 2 && appl->appType == MAIN) checkSpaStatusPosition();
  // The output has to be open before the first line is written and is closed after the last table.
  gen.openGen(appl->genName(), part_Program);
  // The analysis has settled the records: the writers find what redefines
  // each one they write in one index.
  const RedefinitionIndex redefinitions;
  // Taken after the redefinition index is built; the index is a local that stays in place until
  // all the writers below are done.
  Run r = startRun(*this);
  writeOpening(r);
  writeIdentification(r);
  writeEnvironment(r);
  runSteps(r, kWorkingStorage);
  runSteps(r, kLinkage);
  runSteps(r, kProcedure);
  gen.closeGen();
  // Raised after the output is closed, so it reports a finished member. The name has to be
  // inserted before trap issues the message.
  Condition end(m, 2067, kEndMessage, sevPlain);
  end.addInsert(appl->tvlName());
  end.trap();
}
