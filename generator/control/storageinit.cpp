// The initialisation sections every main line performs before the processes
// run: storage (special words, destinations, status codes, level-77 items and
// initial record values), the per-transaction refresh, the external set-up
// (map lengths, runtime initialisation, stacks, PSB, work areas) and, when
// needed, the maps and the passed working-storage record.
#include <algorithm>
#include <cstdint>
#include <string>

#include "analysis.h"
#include "appl.h"
#include "environment.h"
#include "items.h"
#include "modelstate.h"
#include "parts.h"
#include "records.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the COBOL sections that bring a generated program to its starting state. yrbapint builds
// one context from the application and target, then passes one line writer through the section
// functions; the writer numbers sites as it goes, so adding a line shifts the numbers after it.
// The external set-up calls the runtime, checks for termination and takes addresses out of its
// control block. Errors leave a section by GO TO its exit paragraph, which the writer's exit call
// supplies. Statements inside an IF carry no period, because one would cut the IF short.
ModuleSlot modYRBAPINT("YRBAPINT", "JD");

namespace {

constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;
constexpr uint8_t kIndexed = 0, kRelative = 1, kWorkStor = 3, kSegment = 5, kSqlRow = 6, kUserInterface = 7;
constexpr uint32_t kTraceSqlIo = 2;
// Which file usage flags stand for: used by a process, used in SET ... SCAN.
constexpr size_t kUsedByProcess = 2, kUsedInSetScan = 5;

// Compares at most the first n characters: with n = 8, QYWPRINT2 matches QYWPRINT, while the
// shorter QYWPRIN does not.
bool sameOver(const AString& a, const char* b, size_t n) {
  return a.str().substr(0, n) == std::string(b).substr(0, n);
}

using Context = SkeletonContext;

void fileDestinations(SkeletonLines& w) {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode()) {
    const Tvl_File& f = *n->element;
    const std::string g = f.genName().str();
    const bool printFile = sameOver(f.tvlName(), "QYWPRINT", 8);
    if (!printFile && f.usage[kUsedByProcess]) {
      switch (f.fileKind) {
        case 8:
        case 9:
          w(12, "MOVE QYWFILE-" + g + "-GENDEST");
          w(14, "TO QYWFILE-" + g + "-QYWDEST");
          w(12, "MOVE 0 TO QYWSTA-" + g + "-RC");
          break;
        case 11:
          w(12, "MOVE 0 TO QYWSTA-" + g + "-RC");
          break;
        case 1: case 3: case 10: case 12: case 13: case 14: case 15: case 16: case 17: {
          const std::string sys = f.systemName.str();
          w(12, "MOVE 0 TO QYWSTA-" + g + "-RC");
          w(12, "MOVE SPACES TO QYWFILE-" + g + "-QYWLOC");
          w(12, "MOVE " + quotedLiteral(sys) + " TO");
          w(17, "QYWFILE-" + g + "-QYWDEST");
          w(12, "MOVE " + quotedLiteral(sys) + " TO");
          w(17, "QYWFILE-" + g + "-QYWDEST-FLD");
          w(12, "MOVE \"N\" TO QYWFILE-" + g + "-DESTC");
          w(12, "MOVE \"N\" TO QYWFILE-" + g + "-DEST-DIFF");
          w(12, "SET QYWFILE-" + g + "-GENDEST TO TRUE");
          break;
        }
        default:
          break;
      }
    }
    // Stands outside the process test: an indexed file named in SET ... SCAN gets its switch
    // turned off even when no process uses it.
    if (f.organisation == kIndexed && f.usage[kUsedInSetScan]) w(12, "SET QYWFILE-" + g + "-SCAN-SW-OFF TO TRUE");
  }
}

// Chooses among three sources: spaces without a print file, a destination shared through
// QYWRTS-INIT-QYWDESTP on monitor targets when printDest is 2 and the file kind is not 14, and
// otherwise a literal system name.
void printDestination(SkeletonLines& w, const Context& c) {
  const Tvl_File* p = c.a.printFile;
  if (!p) {
    w(12, "MOVE SPACES TO QYWDESTP");
  } else if (monitorTarget(c.target) && p->fileKind != 14 && taskSet.printDest() == 2) {
    const bool called = c.anyCalled();
    // A called program takes over the destination left in QYWRTS-INIT-QYWDESTP. Low-values mean
    // none has been stored yet, so the ELSE branch works one out and stores it for later programs.
    // Without the IF, the program's own choice is stored unconditionally.
    if (called)
      w.all({{12, "IF QYWRTS-INIT-QYWDESTP NOT = LOW-VALUES"},
             {14, "MOVE QYWRTS-INIT-QYWDESTP TO QYWDESTP"},
             {12, "ELSE"}});
    if (c.a.appType == kMainBatch || c.a.appType == kCalledBatch) w(14, "MOVE ZUVTRMID TO QYWDESTP");
    else w(14, "MOVE " + quotedLiteral(p->systemName.str()) + " TO QYWDESTP");
    w(14, "MOVE QYWDESTP TO QYWRTS-INIT-QYWDESTP");
    if (called) w(12, "END-IF");
  } else {
    std::string d = p->systemName.str();
    if (c.target == 11 && sameOver(p->systemName, "QYWPRINT", 8)) d = "QWPXPRNT";
    w(12, "MOVE " + quotedLiteral(d) + " TO QYWDESTP");
  }
  w.all({{12, "MOVE \"N\" TO QYWAPP-QYWDESTP-DIFF"}, {12, "MOVE \"N\" TO QYWAPP-QYWDESTP-CHANGED"}});
  if (c.setForm)
    w.all({{12, "SET QYW-CALL-STMT-QYWRT8-PTR TO ADDRESS OF QYWRT8"},
           {12, "SET QYW-CALL-STMT-QYWPROGM-PTR TO ADDRESS OF QYWPROGM"},
           {12, "SET QYW-CALL-STMT-COND-HDLR-PARM-P TO"},
           {14, "ADDRESS OF QYW-CALL-STMT-COND-HDLR-PARMS"},
           {12, "SET QYW-CALL-STMT-COND-HDLR-PTR TO ENTRY \"WPXRCACH\""}});
}

template <class Visit>
void forEachItem(const Tvl_Record& r, Visit visit) {
  if (!r.items) return;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*r.items); n; n = n->nextNode()) visit(*n->element);
}

// Walks the record's items and writes the group INITIALIZE once, ahead of the first level-77 item;
// a record without one yields no line. The INITIALIZE has to lead because it would overwrite the
// single moves.
void level77Items(SkeletonLines& w, const Tvl_Record& record) {
  bool first = true;
  forEachItem(record, [&](const Tvl_RecordItem& i) {
    // A call parameter keeps the value its caller passed.
    if (!i.inLevel77Group()) return;
    if (first) w(12, "INITIALIZE QYW77-ITEMS-GROUP");
    first = false;
    const std::string g = i.genName().str();
    // INITIALIZE puts spaces into alphanumeric fields, so hexadecimal items need low-values moved
    // in afterwards.
    if (i.dataType() == dt_HEX) {
      w(12, "MOVE LOW-VALUES TO " + g + " OF QYW77-ITEMS");
    } else if (i.dataType() == dt_NUM || i.dataType() == dt_PACF) {
      w(12, "MOVE ZERO TO " + g + " OF QYW77-ITEMS");
      i.genSignFixup(AString());
    }
  });
}

// The initial values of a user-interface record's items; one value for every
// occurrence of an occurring item is moved in a loop.
void initialValues(SkeletonLines& w, const Tvl_Record& r) {
  forEachItem(r, [&](const Tvl_RecordItem& i) {
    const uint32_t m = i.initialValuesCount;
    if (m == 0) return;
    // Zero or negative occurrence counts are taken as one before the cast, which would turn a
    // negative number into a huge unsigned one.
    const auto elements = static_cast<uint32_t>(std::max<int32_t>(i.totalOccurs(), 1));
    // Surplus values are dropped, and occurrences without a value are not touched here: three
    // values for five occurrences write subscripts 1 to 3.
    const uint32_t n = std::min(m, elements);
    const std::string g = i.genName().str();
    for (uint32_t k = 1; k <= n; ++k) {
      const char* v = i.valueAt(k);
      if (!v || !*v) continue;
      const std::string value = v;
      if (n == 1 && elements == 1) {
        w(13, "MOVE " + quotedLiteral(value) + " TO " + g);
      } else if (n == 1) {
        // The test follows the body, so UNTIL QYWMAP-INDEX = 5 still fills occurrence 5; tested
        // before the body, the loop would stop after 4.
        w.all({{13, "PERFORM WITH TEST AFTER"}, {15, "VARYING QYWMAP-INDEX FROM 1 BY 1"}});
        w(17, "UNTIL QYWMAP-INDEX = " + std::to_string(elements));
        w(15, "MOVE " + quotedLiteral(value) + " TO " + g + "(QYWMAP-INDEX)");
        w(13, "END-PERFORM");
      } else {
        w(13, "MOVE " + quotedLiteral(value) + " TO " + g + "(" + std::to_string(k) + ")");
      }
    }
  });
}

// Clears the key of a relative or indexed record with a value that suits its type; a record
// without a key gets no line. The sign fixup applies to item instances alone, hence the casts,
// which also yield null for a null symbol.
void keyReset(SkeletonLines& w, const Tvl_Record& r) {
  if (r.recordType == kRelative) {
    const auto* rrn = dynamic_cast<const Tvl_ItemInstance*>(r.relativeKeySymbol);
    if (!r.relativeKeySymbol) return;
    w(12, "MOVE ZERO TO " + r.relativeKeySymbol->qualName().str());
    if (rrn) rrn->genSignFixup(AString());
  } else if (r.recordType == kIndexed && r.keyItem) {
    const std::string q = r.keyItem->qualName().str();
    const uint8_t k = r.keyItem->dataType();
    if (k == dt_CHA || k == dt_HEX || k == dt_MIX) {
      w(12, "MOVE LOW-VALUES TO " + q);
    } else if (k == dt_DBCS) {
      // A G literal needs shift-out and shift-in around its double-byte content; these are the
      // bytes 0E and 0F.
      w(12, std::string("MOVE G\"") + '\x0E' + "00" + '\x0F' + "\" TO " + q);
    } else {
      w(12, "MOVE ZERO TO " + q);
      if (const auto* key = dynamic_cast<const Tvl_ItemInstance*>(r.keyItem)) key->genSignFixup(AString());
    }
  }
}

void records(SkeletonLines& w, const Tvl_Appl& a) {
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record& r = *n->element;
    if (r.parameterMark) continue;
    const std::string g = r.genName().str();
    // Placed before the redefinition test, so a redefining record still has its own status code
    // cleared.
    if ((r.recordType == kSegment || r.recordType == kSqlRow) && r.isProcessObject)
      w(12, "MOVE 0 TO QYWSTA-" + g + "-RC");
    // A redefining record shares the storage of another, so values moved here would overwrite what
    // that record was given.
    if (r.redefinedRecord) continue;
    if (r.recordType == kUserInterface) {
      // Emptying comes first, since it would wipe the initial values moved after it.
      w(12, "PERFORM QYWSETEMP-" + g);
      initialValues(w, r);
    } else if (r.recordType == kWorkStor) {
      if (setEmptyAtStart(r, &a)) w(12, "PERFORM QYWSETEMP-" + g);
    } else if (taskSet.initRecd()) {
      // With this option on, a record not used in SET EMPTY gets neither emptying nor a key reset;
      // keyReset is reached with the option off, and then for process objects.
      if (r.usedInSetEmpty) w(12, "PERFORM QYWSETEMP-" + g);
    } else if (r.isProcessObject) {
      keyReset(w, r);
    }
  }
}

void initializeStorage(SkeletonLines& w, const Context& c) {
  const Tvl_Appl& a = c.a;
  const int t = c.target;
  w.commentBlock(52);
  w.open("QYWINITIALIZE-STORAGE");
  w(12, "MOVE SPACES TO QYWWORDS-I");
  w(12, t == 2 ? "MOVE 1 TO QYWCNVCM" : "MOVE ZERO TO QYWCNVCM");
  w.all({{12, "MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY"}, {12, "MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS"}});
  // A PSB name that arrives as a parameter must survive, so it is not overwritten here.
  if (!a.hasQYWDLPSBAsInputParm && t != 11)
    w(12, a.psb ? "MOVE " + quotedLiteral(a.psbName.str()) + " TO QYWDLPSB" : std::string("MOVE SPACES TO QYWDLPSB"));
  if (!taskSet.segTranID.empty() || monitorTarget(t)) {
    w(12, "IF QYWSEGTR = LOW-VALUES");
    w(14, !taskSet.segTranID.empty() ? "MOVE " + quotedLiteral(taskSet.segTranID.str()) + " TO QYWSEGTR"
                                     : std::string("MOVE ZUVTRNID TO QYWSEGTR"));
    w(12, "END-IF");
  }
  // Web transactions are left out because webWorkAreas fills QYWLTERM and QYWUSR from the input
  // block.
  if (monitorTarget(t) && a.appType != kWebTrans)
    w.all({{12, "IF QYWAPP-CALLER-PROFILE = NULL"}, {14, "MOVE ZUVTRMID TO QYWLTERM QYWUSR"}, {12, "END-IF"}});
  w(12, "SET QYWSEGM-DEFINED TO TRUE");
  fileDestinations(w);
  printDestination(w, c);
  if (a.workStorRecord) level77Items(w, *a.workStorRecord);
  records(w, a);
  w(12, "CONTINUE.");
  w.exit("QYWINITIALIZE-STORAGE");
}

void refreshStorage(SkeletonLines& w, const Context& c) {
  const int t = c.target;
  w.commentBlock(53);
  w.open("QYWREFRESH-STORAGE");
  if (t == 3 || t == 8) w(12, "MOVE ZERO TO QYWDLCER QYWDLCON");
  else if (t != 11) w(12, "MOVE ZERO TO QYWDLCER QYWDLCON QYWDLRST");
  w.all({{12, "MOVE ZERO TO QYWREPLY"},
         {12, "MOVE ZERO TO QYWTST QYWDLLEV QYWDLSSG"},
         {12, "MOVE ZERO TO QYWMNO QYWDLKYL"},
         {12, "MOVE SPACES TO QYWDLSTC QYWDLDBD QYWDLKEY QYWDLPRO QYWDLSEG"},
         {12, "MOVE SPACES TO QYWMSG OF QYWWORDS"},
         {12, "MOVE \"N\" TO QYWMNO-MSG-FILE-SW"},
         {12, "MOVE LOW-VALUES TO QYWSQLCA"},
         {12, "MOVE \"SQLCA\" TO QYWSQNAM"},
         {12, "MOVE +136 TO QYWSQABC"},
         {12, "MOVE ZERO TO QYWSQCOD QYWSQRRL"},
         {12, "MOVE ZERO TO QYWSQRD1 QYWSQRD2 QYWSQRD3"},
         {12, "MOVE ZERO TO QYWSQRD4 QYWSQRD5 QYWSQRD6"}});
  if (c.a.setScanSegmentCount != 0) w(12, "MOVE ALL \"N\" TO QYWSCAN-HQU-SWITCHES-GRP");
  if (c.a.appType == kWebTrans) w(12, "SET QYWUIR-NO-ERROR TO TRUE");
  // The transfer fields are kept when both QYWRTS-SET and QYWRTS-TERMINATE hold, and cleared in
  // the other cases.
  w.all({{12, "IF NOT QYWRTS-SET OR NOT QYWRTS-TERMINATE"},
         {14, "MOVE SPACES TO QYWRTS-DXFR-APPLID"},
         {14, "SET QYWRTS-XFER-MAP-PTR TO NULL"},
         {14, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL"},
         {14, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN"},
         {12, "END-IF."}});
  w.exit("QYWREFRESH-STORAGE");
}

// Names must match the stack tables in stacks.cpp, whose working storage and linkage text declares
// these fields.
struct Stack {
  const char *stack, *initial, *cur, *root;
};
constexpr Stack kParmStack{"QYWPARMSTACK", "QYWPARM-INITIAL-STACK", "QYWPARM-CURPTR", "QYWPARM-ROOT"};
constexpr Stack kLsStack{"QYWLSSTACK", "QYWLSSTACK-INITIAL-STACK", "QYWLSSTACK-CURPTR", "QYWLSSTACK-ROOT"};
constexpr Stack kLitStack{"QYWLITSTACK", "QYWLIT-INITIAL-STACK", "QYWLIT-CURPTR", "QYWLIT-ROOT"};

// Makes the first block, which lies in working storage, the current one and records it as the
// root. The based block layout has no storage until this runs, and QYWSTACK-CLEAR later returns to
// the root set here.
void stack(SkeletonLines& w, const Context& c, const Stack& s) {
  const std::string stackName = s.stack, initial = s.initial, cur = s.cur;
  if (c.setForm) {
    w(12, "SET ADDRESS OF " + stackName + " TO");
    w(16, "ADDRESS OF " + initial);
    w(12, "SET " + cur + " TO ADDRESS OF " + stackName);
  } else {
    w(12, named("CALL \"", taskSet.uqkADR, "\" USING ") + initial);
    w(34, cur);
    w(12, "SET ADDRESS OF " + stackName + " TO " + cur);
  }
  w(12, std::string("SET ") + s.root + " TO " + cur);
}

// Sets up the input and output blocks of a web transaction. The output storage is obtained while
// QYWRTS-GWS-OUT-PTR is null, and addressed again from that pointer afterwards. The error jump on
// non-monitor targets names the exit of QYWEXTERNAL-INITIALIZATION, so these lines belong inside
// that section.
void webWorkAreas(SkeletonLines& w, const Context& c) {
  if (monitorTarget(c.target)) {
    w.all({{12, "IF QYWRTS-GWS-OUT-PTR = NULL"},
           {14, "SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK"},
           {15, "TO ADDRESS OF KZBCOMMAREA"},
           {14, "EXEC TOVA GETMAIN"},
           {19, "SET(QYWRTS-GWS-OUT-PTR)"},
           {19, "FLENGTH(32767)"},
           {19, "INITIMG(QYWWRK-INIT-STORAGE)"},
           {14, "END-EXEC"},
           {14, "IF ZUVRESP NOT = KZBRESP(NORMAL)"},
           {16, "EXEC TOVA ABEND"}});
    w(18, "ABCODE(\"" + uqkAbendTOVA->str() + "\")");
    // The first pass copies the input block into the new storage; later passes lay both blocks
    // over that storage, so the session fields moved below are then read from the saved copy.
    w.all({{16, "END-EXEC"},
           {14, "END-IF"},
           {14, "SET ADDRESS OF QYWWNQ-GWS-OUT-BLOCK TO QYWRTS-GWS-OUT-PTR"},
           {14, "MOVE QYWWNQ-GWS-IN-BLOCK TO QYWWNQ-GWS-OUT-BLOCK"},
           {12, "ELSE"},
           {14, "SET ADDRESS OF QYWWNQ-GWS-OUT-BLOCK TO QYWRTS-GWS-OUT-PTR"},
           {14, "SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK TO QYWRTS-GWS-OUT-PTR"},
           {12, "END-IF"},
           {12, "MOVE QYWWNQ-GWS-IN-SESSION-ID TO QYWLTERM"},
           {12, "MOVE QYWWNQ-GWS-IN-USER-KEY   TO QYWUSR"}});
    return;
  }
  w.all({{12, "SET ADDRESS OF QYWWNQ-GWS-INPUT-IO-AREA"},
         {14, "TO QYWRTS-MS-IO-PTR"},
         {12, "SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK"},
         {14, "TO ADDRESS OF QYWWNQ-GWS-INPUT-IO-MSG"},
         {12, "IF QYWRTS-GWS-OUT-PTR = NULL"},
         {14, "MOVE 32767 to QYWRTS-MEM-BYTES"},
         {14, "MOVE \"QYWGWSOT\" TO QYWRTS-MEM-HANDLE"},
         {14, "MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM"}});
  w(14, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  w.all({{36, "QYWRTS-MEM-REQUEST-BLOCK"},
         {14, "IF QYWRTS-TERMINATE"},
         {16, "GO TO QYWEXTERNAL-INITIALIZATION-X"},
         {14, "END-IF"},
         {14, "SET QYWRTS-GWS-OUT-PTR TO QYWRTS-MEM-LOCATION"},
         {12, "END-IF"}});
  if (c.target == 2)
    w.all({{12, "SET ADDRESS OF QYWWNQ-GWS-OUTPUT-IO-AREA TO QYWRTS-GWS-OUT-PTR"},
           {12, "SET ADDRESS OF QYWWNQ-GWS-OUT-BLOCK TO"},
           {14, "ADDRESS OF QYWWNQ-GWS-OUTPUT-IO-MSG"}});
  else
    w(12, "SET ADDRESS OF QYWWNQ-GWS-OUT-BLOCK TO QYWRTS-GWS-OUT-PTR");
}

// Order matters here: the runtime initialisation call precedes the error test, and the stacks, web
// areas and tables come after the error exit, so a failed start does not reach them.
void externalInitialization(SkeletonLines& w, Task_GenAppl& task, const Context& c) {
  const Tvl_Appl& a = c.a;
  const int t = c.target;
  w.commentBlock(54);
  w.open("QYWEXTERNAL-INITIALIZATION");
  for (auto* n = seqFirst<Tvl_Map*>(a.usedMaps); n; n = n->nextNode()) {
    const std::string m = n->element->genName().str();
    // Eight bytes of the map group are not counted: a group of 108 bytes gets a map length of 100.
    w(12, "COMPUTE QYWMAP-LENGTH OF QYWMP-" + m);
    w(18, "= LENGTH OF QYWMP-" + m + " - 8");
  }
  if (a.hasTerminalMapIO) {
    if (t == 2) {
      w(12, "SET QYWMSR-EXT-DATA-PTR TO QYWRTS-MS-IO-PTR");
    } else if (c.setForm) {
      w(12, "SET QYWMSR-EXT-DATA-PTR TO ADDRESS OF QYWMAP-IO-AREA");
    } else {
      w(12, named("CALL \"", taskSet.uqkADR, "\" USING QYWMAP-IO-AREA"));
      w(40, "QYWMSR-EXT-DATA-PTR");
    }
  }
  if (a.needsSSAInit) task.yrbdlssi();
  if (a.appType == kMainBatch || (a.appType == kMain && (t == 6 || t == 16 || batchTarget(t))))
    w(12, "MOVE ZERO TO QYWCTL-RETURN-CODE");
  if (a.hasDXFRWithNoParms && !monitorTarget(t)) w(12, "MOVE LOW-VALUES TO QYWCTL-DXFR-FIELDS");
  const std::string initCall = named("CALL \"", taskSet.uqkINT, "\" USING QYWRTS-CONTROL-BLOCK");
  // Three forms: monitor targets initialise unconditionally, target 11 sends a request number and
  // block, and the rest skip the call when QYWRTS-SET holds and the initial and current profiles
  // are equal.
  if (monitorTarget(t)) {
    w(12, initCall);
  } else if (t == 11) {
    w(12, "MOVE QYWRTS-INITIALIZE-APPL TO QYWRTS-SVCS-NUM");
    w(12, initCall);
    w(34, "QYWRTS-REQUEST-BLOCK");
  } else {
    w.all({{12, "IF NOT QYWRTS-SET OR"}, {15, "QYWRTS-INIT-PROFILE NOT = QYWRTS-CURR-PROFILE"}});
    w(14, initCall);
    w(12, "END-IF");
  }
  if (taskSet.qywTrace & kTraceSqlIo) {
    w(12, "IF QYWRTS-SQLIOTRACE-ON");
    // Target 5 performs the trace section within the program itself; the others call the nested
    // program, whose EVALUATE in sqltrace.cpp expects exactly this INIT.
    if (t == 5) {
      w(14, "PERFORM SQLTRACE-INITIALIZE");
    } else {
      w(14, "CALL \"QYWSQLTR\" USING QYWRTS-CONTROL-BLOCK");
      w(36, "BY CONTENT \"INIT\"");
    }
    w(12, "END-IF.");
  }
  if (t != 3 && t != 8 && c.anyMain() && a.requiresPSB) w(12, "PERFORM QYWSCHEDULE-PSB");
  // One test covers both the initialisation call and the PSB scheduling just above.
  w(12, "IF QYWRTS-TERMINATE-ON-ERROR");
  if (c.anyCalled()) w(15, "AND QYWCTL-NOT-IN-QYWTERMINATE");
  w.all({{14, "GO TO QYWEXTERNAL-INITIALIZATION-X"}, {12, "END-IF"}});
  // A size of zero means stacks.cpp declared no such stack, and these names would not compile.
  if (a.parmStackSize != 0) stack(w, c, kParmStack);
  if (a.lsStackSize != 0) stack(w, c, kLsStack);
  if (a.litStackSize != 0) stack(w, c, kLitStack);
  // Two conditions guard the default: the option is still low-values, and QYWRTS-INI-APPL-NAME is
  // this program's own name, so a program called by another application does not set it.
  if (!taskSet.returnTransID.empty()) {
    w.all({{12, "IF QYWRTS-OPTION-RT = LOW-VALUES"}, {15, "AND QYWRTS-INI-APPL-NAME = QYWAPP-APPL-NAME"}});
    w(14, "MOVE " + quotedLiteral(taskSet.returnTransID.str()) + " TO QYWRTS-OPTION-RT");
    w(12, "END-IF");
  }
  if (t == 5)
    w.all({{12, "IF QYWAPP-CALLER-PROFILE = NULL"},
           {14, "EXEC TOVA HANDLE ABEND"},
           {16, "LABEL(QYWHANDLE-APPL-ABEND)"},
           {14, "END-EXEC"},
           {12, "END-IF"}});
  // Commit and scheduling are alternatives. A non-null PSB pointer with another PSB name and
  // QYWRTS-INI-NOSYNC-DXFRS leads to a commit; otherwise a non-null pointer leads to scheduling;
  // with a null pointer neither happens.
  if ((t == 3 || t == 8) && c.anyMain() && a.requiresPSB) {
    w.all({{12, "IF QYWRTS-PSB-PTR NOT = NULLS"},
           {15, "AND QYWRTS-GEN-PSB-NAME NOT = QYWAPP-PSBNAME"},
           {15, "AND QYWRTS-INI-NOSYNC-DXFRS"},
           {14, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM"}});
    w(14, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
    w.all({{40, "QYWRTS-REQUEST-BLOCK"},
           {14, "IF QYWRTS-TERMINATE-ON-ERROR"},
           {16, "GO TO QYWEXTERNAL-INITIALIZATION-X"},
           {14, "END-IF"},
           {12, "ELSE"},
           {14, "IF QYWRTS-PSB-PTR NOT = NULLS"},
           {16, "PERFORM QYWSCHEDULE-PSB"},
           {14, "END-IF"},
           {12, "END-IF"}});
  }
  w.all({{12, "SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO QYWRTS-IOP-TABLE-PTR"},
         {12, "SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO QYWRTS-DOP-TABLE-PTR"}});
  if (a.hasSQLCursors || a.requiresSQLPREPARE) w(12, "SET ADDRESS OF QYWCRS-CURSOR-BLOCKS TO QYWAPP-CURS-BLK-PTR");
  if (a.appType == kWebTrans) webWorkAreas(w, c);
  if (a.hasTableRefs) {
    w(12, "MOVE QYWRTS-ALLOC-RTB TO QYWRTS-SVCS-NUM");
    w(12, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
    w.all({{40, "QYWRTS-REQUEST-BLOCK"}, {40, "QYWTBL-ARRAY"}});
  }
  // The error exits above jump past this test, so QYWRTS-EXECUTE is not set here after a failed
  // start.
  w.all({{12, "IF NOT QYWRTS-TERMINATE"}, {14, "SET QYWRTS-EXECUTE TO TRUE"}, {12, "END-IF."}});
  w.exit("QYWEXTERNAL-INITIALIZATION");
}

// Clears the used maps in two passes, since terminal maps go through the services program and
// print maps through QYWAPP-MSP-PROGRAM; each pass skips the other kind. The function is set once
// per pass, and the error test follows each call.
void initializeMaps(SkeletonLines& w, const Context& c) {
  const Tvl_Appl& a = c.a;
  w.commentBlock(55);
  w.open("QYWINITIALIZE-MAPS");
  auto errorCheck = [&w] {
    w.all({{12, "IF QYWRTS-TERMINATE-ON-ERROR"}, {14, "GO TO QYWINITIALIZE-MAPS-X"}, {12, "END-IF"}});
  };
  if (a.hasTerminalMapIO) {
    w(12, "MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID");
    for (auto* n = seqFirst<Tvl_Map*>(a.usedMaps); n; n = n->nextNode()) {
      if (n->element->isPrintMap) continue;
      w(12, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
      w(44, "QYWMSR-REQUEST-BLOCK");
      w(44, "QYWMP-" + n->element->genName().str());
      errorCheck();
    }
  }
  if (a.hasPrintMapIO) {
    w(12, "SET QYWMSR-SET-CLEAR TO TRUE");
    for (auto* n = seqFirst<Tvl_Map*>(a.usedMaps); n; n = n->nextNode()) {
      if (!n->element->isPrintMap) continue;
      if (c.target == 11) {
        w(12, "CALL QYWAPP-MSP-PROGRAM USING QYWRTS-CONTROL-BLOCK");
        w(42, "QYWMSR-REQUEST-BLOCK");
      } else {
        w(12, "CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK");
      }
      w(42, "QYWMP-" + n->element->genName().str());
      errorCheck();
    }
  }
  w(12, "CONTINUE.");
  w.exit("QYWINITIALIZE-MAPS");
}

// Copies the passed record into this program's own working-storage record. The length is capped
// first because it bounds both sides of the move: with a 200-byte record, 250 passed bytes are cut
// to 200, while 80 replace the first 80 and leave the rest. The record must exist; yrbapint checks
// that before the call.
void moveToPwsr(SkeletonLines& w, const Context& c) {
  const std::string r = c.a.workStorRecord->genName().str();
  w.commentBlock(56);
  w.open("QYWMOVE-TO-PWSR");
  w(12, "IF QYWRTS-IN-WSR-REC-LEN >");
  w(15, "LENGTH OF " + r + " OF QYWWS-" + r + "-GP");
  w(14, "MOVE LENGTH OF " + r + " OF QYWWS-" + r + "-GP");
  w.all({{16, "TO QYWRTS-IN-WSR-REC-LEN"},
         {12, "END-IF"},
         {12, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-IN-WSR-REC-PTR"}});
  // The midrange runtime passes the record behind a two-byte length.
  w(12, std::string("MOVE QYWCTL-IO-AREA(") + (c.target == 11 ? "3" : "1") + ":QYWRTS-IN-WSR-REC-LEN) TO " + r);
  w(14, "OF QYWWS-" + r + "-GP(1:QYWRTS-IN-WSR-REC-LEN).");
  w.exit("QYWMOVE-TO-PWSR");
}

}  // namespace

void Task_GenAppl::yrbapint() {
  const Context c = skeletonContext(*appl);
  SkeletonLines w{modYRBAPINT.get()};
  initializeStorage(w, c);
  refreshStorage(w, c);
  externalInitialization(w, *this, c);
  // The main line may perform the last two sections only under these same conditions, since
  // otherwise they are not written.
  if (appl->hasAnyMapIO()) initializeMaps(w, c);
  if (appl->workStorRecord && c.anyMain()) moveToPwsr(w, c);
}
