// The closing sections of an application program: what the program releases
// when it ends or returns to its caller. Up to seven sections, always in the
// same order; the main line and the termination section perform them.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "links.h"
#include "modelstate.h"
#include "module.h"
#include "records.h"
#include "taskset.h"

// Writes the COBOL text of an application's closing sections into one generated module. The entry
// method at the end collects the application and the target settings in a Writer, finds out once
// whether a record has cursors, and then decides section by section what to write. The sections
// depend on each other by name: the schedule section performs the cleanup section, which performs
// the cursor section, so the conditions that write a PERFORM and its target must agree. The
// indentation is shared state in gen, so a section that pushes an indent has to pop it before it
// ends.
ModuleSlot modYRBAPTRM("YRBAPTRM", "C6");

namespace {

// Types 2 and 3 set Writer::called; 0, 1 and 4 are the main types that yrbaptrm tests before it
// writes the print-map section.
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;
constexpr uint8_t kSqlRow = 6;
constexpr uint8_t kKindTransient = 1, kKindSmsgq = 8, kKindMmsgq = 9, kKindPlud = 11;
constexpr uint8_t kLinkageStatic = 5;
constexpr int kMidrange = 11;
constexpr uint32_t kStatementTraceBit = 4;
constexpr size_t kFileInUse = 8;  // usage flag: a record of the file is the object of a process

// One Writer serves a whole yrbaptrm call. It holds references to the module and the application,
// so it must not outlive them, and it keeps the target questions as plain flags so that the
// sections all decide from the same answers.
struct Writer {
  Module& m;
  const Tvl_Appl& a;
  int target;
  bool tova, zor, midrange, called;
  std::string svc;

  void line(unsigned long site, size_t indent, const std::string& text) { cobol::line(m, site, indent, AString(text)); }
  // Consecutive lines from `site` on.
  void lines(unsigned long site, std::initializer_list<std::pair<size_t, const char*>> list) {
    // Each entry takes the next site number, so a list must fit in the gap before the next site
    // used. The seven entries written from 448, for example, take 448 to 454, and the following
    // list starts at 455; an eighth entry would share that number.
    for (const auto& [indent, text] : list) line(site++, indent, text);
  }
  void serviceRequest(unsigned long site, const char* request, size_t indent = 11) {
    // Takes three consecutive sites. The second operand is indented by 22 more columns because
    // CALL, a quoted eight-character name and USING with their blanks fill 5 + 11 + 6 columns,
    // which puts it right under the first operand.
    line(site, indent, std::string("MOVE ") + request + " TO QYWRTS-SVCS-NUM");
    line(site + 1, indent, "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK");
    line(site + 2, indent + 22, "QYWRTS-REQUEST-BLOCK");
  }
  // Separator, comment, separator; the comment line's site leaves a gap.
  void commentBlock(unsigned long site, unsigned long number) {
    gen.CommentSeparator(m, site);
    gen.Comment(m, site + 2, number).endLine();
    gen.CommentSeparator(m, site + 3);
  }
  void exitParagraph(unsigned long site, const std::string& name) {
    // The CONTINUE with its period ends the sentence left open by the statements before it, and
    // gives the section a statement even when no conditional part was written. Sections whose last
    // line already carries a period call closeSection directly.
    line(site, 11, "CONTINUE.");
    cobol::closeSection(m, site + 1, AString(name));
  }
};

// Transient data and message queues stay open for the monitor; files no
// process uses were never opened.
bool closesHere(const Tvl_File* f) {
  return f->usage[kFileInUse] && f->fileKind != kKindTransient && f->fileKind != kKindSmsgq &&
         f->fileKind != kKindMmsgq;
}

// The stem of a file's use-count and open-id items: PLUD files share theirs
// per PCB.
std::string useCountStem(const Tvl_File* f) {
  // A PLUD file on PCB 3 gets the stem 3PLUD, so two such files on that PCB count their uses in
  // the same item. The open flags still go by the file's own name.
  if (f->fileKind == kKindPlud) return std::to_string(f->pcbNumber) + "PLUD";
  return f->genName().str();
}

// A name as a COBOL literal; a quote inside it is doubled.
using cobol::quoted;

bool hasCursors(const Tvl_Record* r) { return r->recordType == kSqlRow && !r->cursors.isEmpty(); }

template <class F>
void forEachClosable(F f) {
  // Follows the model's file sequence, and f is not called at all when the sequence is empty. The
  // callers therefore need no test of their own for an application without closable files.
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (closesHere(n->element)) f(n->element);
}
template <class F>
void forEachCursorRecord(F f) {
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
    if (hasCursors(n->element)) f(n->element);
}

// Gives back this program's share of each open file. A use count of 1 means this is the last user,
// so the file is closed softly; a count of 3 is merely lowered to 2 and the file stays open for
// the others.
void useCountRelease(Writer& w) {
  forEachClosable([&w](const Tvl_File* f) {
    const std::string file = f->genName().str(), stem = useCountStem(f);
    // The two kinds write the same eight lines under different sites: 186 to 193 for PLUD files
    // and 199 to 206 for the rest.
    const unsigned long s = f->fileKind == kKindPlud ? 186 : 199;
    w.line(s, 11, "IF QYWFILE-" + file + "-OPEN");
    w.line(s + 1, 13, "IF QYWFILEX-" + stem + "-USE-COUNT = +1");
    w.line(s + 2, 16, "PERFORM QYWCLOSE-" + file + "-SOFT");
    w.line(s + 3, 13, "ELSE");
    w.line(s + 4, 16, "COMPUTE QYWFILEX-" + stem + "-USE-COUNT =");
    w.line(s + 5, 18, "QYWFILEX-" + stem + "-USE-COUNT - 1");
    w.line(s + 6, 13, "END-IF");
    w.line(s + 7, 11, "END-IF");
  });
}

// Written for called programs. Without a caller profile the program is at the top and performs the
// full cleanup; otherwise it lowers its use counts and asks to be unscheduled.
void scheduleSection(Writer& w, bool cursorRecords) {
  const Tvl_Appl& a = w.a;
  w.commentBlock(132, 135);
  w.line(137, 7, "QYWRESRC-SCHEDULE SECTION.");
  w.line(138, 11, "MOVE \"QYWRESRC-SCHED\" TO QYWRTS-PRC-NAME");
  // The midrange section has no caller test here, because cleanupSection writes that test at the
  // start of the cleanup itself.
  if (w.midrange) {
    w.line(160, 11, "PERFORM QYWRESRC-CLEANUP");
  } else {
    w.lines(143, {{11, "IF QYWAPP-CALLER-PROFILE IS EQUAL TO NULL"},
                  {13, "PERFORM QYWRESRC-CLEANUP"},
                  {13, "GO TO QYWRESRC-SCHEDULE-X"},
                  {11, "END-IF"}});
    // The branch above leaves through GO TO after the cleanup, which frees the map storage itself.
    // This request therefore serves the remaining path, and the storage is released once on either
    // way.
    if (a.hasTerminalMapIO) w.serviceRequest(151, "QYWRTS-FREE-MAP-STORAGE");
    useCountRelease(w);
    if (cursorRecords) {
      // Joins the records into one condition. For records A and B it reads IF QYWCRS-A-CLOS AND
      // QYWCRS-B-CLOS, so a single cursor still open holds back the unschedule request below.
      bool first = true;
      forEachCursorRecord([&](const Tvl_Record* r) {
        if (first) w.line(230, 11, "IF QYWCRS-" + r->genName().str() + "-CLOS");
        else w.line(236, 14, "AND QYWCRS-" + r->genName().str() + "-CLOS");
        first = false;
      });
      gen.pushRelativeIndent(2);
    }
    if (a.hasStaticCall) {
      w.lines(251, {{11, "IF QYWAPP-CURRENT-RSCT-IDX > ZERO"},
                    {13, "SET ADDRESS OF QYWRSC-CONTROL-TABLE TO QYWRTS-RSCT-PTR"},
                    {13, "IF QYWRSC-FIRST-SCB-PTR(QYWAPP-CURRENT-RSCT-IDX) = NULLS"}});
      gen.pushRelativeIndent(4);
    }
    // One request serves both conditions. When both apply, it stands inside the cursor test and
    // the static-call tests, and the pushed indents of 2 and 4 show that nesting.
    if (cursorRecords || a.hasStaticCall) w.serviceRequest(261, "QYWRTS-UNSCHEDULE");
    if (a.hasStaticCall) {
      // The indents come off in the reverse order of the pushes, and each before its END-IF lines,
      // so that these line up with the IF they close.
      gen.popIndent();
      w.lines(271, {{13, "END-IF"}, {11, "END-IF"}});
    }
    if (cursorRecords) {
      gen.popIndent();
      w.line(280, 11, "END-IF");
    }
  }
  w.exitParagraph(286, "QYWRESRC-SCHEDULE");
}

void fileClose(Writer& w) {
  forEachClosable([&w](const Tvl_File* f) {
    const std::string file = f->genName().str();
    // Dynamic allocation is tested first, so it decides the form even for a file of another
    // special kind. The close stands inside a comparison of open ids: the program closes the file
    // if its own id still equals the shared one.
    if (f->isTypeDynAlloc()) {
      w.line(366, 11, "IF QYWFILE-" + file + "-OPEN");
      w.line(367, 13, "PERFORM QYWOPENXCB-" + file);
      w.line(368, 13, "IF QYWFILE-" + file + "-OPEN-ID =");
      w.line(369, 15, "QYWFILEX-" + file + "-OPEN-ID");
      if (f->isTypeTOVAIO()) w.line(375, 15, "PERFORM QYWCLOSE-" + file + "-SOFT");
      else w.line(381, 15, "PERFORM QYWCLOSE-" + file + "-HARD");
      w.line(386, 13, "END-IF");
      w.line(387, 11, "END-IF");
    } else if (f->fileKind == kKindPlud) {
      w.line(397, 11, "IF QYWFILE-" + file + "-OPEN");
      w.line(398, 13, "AND QYWFILE-" + file + "-OPEN-ID");
      // The shared open id is found under the PCB stem, while the program's own id goes by the
      // file name. Using the file name on both sides would name a different item from the one the
      // use count belongs to.
      w.line(399, 13, "= QYWFILEX-" + useCountStem(f) + "-OPEN-ID");
      w.line(400, 13, "PERFORM QYWCLOSE-" + file + "-HARD");
      w.line(401, 11, "END-IF");
    } else {
      w.line(408, 11, "IF QYWFILE-" + file + "-OPEN");
      // On the midrange the open flag alone decides. The AND lines continue the IF above, so they
      // have to come before the PERFORM.
      if (!w.midrange) {
        w.line(413, 13, "AND QYWFILE-" + file + "-OPEN-ID =");
        w.line(414, 13, "QYWFILEX-" + file + "-OPEN-ID");
      }
      w.line(418, 13, "PERFORM QYWCLOSE-" + file + "-HARD");
      w.line(419, 11, "END-IF");
    }
  });
}

void staticCallClose(Writer& w) {
  // The period is needed before the paragraph label that follows, since the statements written so
  // far may have left their sentence open.
  w.line(446, 11, "CONTINUE.");
  w.line(447, 7, "QYWLABEL-CLOSE-STATIC-START.");
  // Index 0 stands for the main chain of static control blocks; another index selects the chain
  // that starts in that entry of the control table.
  w.lines(448, {{11, "IF QYWAPP-CURRENT-RSCT-IDX = 0"},
                {13, "SET QYWWRK-NEXT-SCB-PTR TO QYWRTS-MAIN-STATIC-PTR"},
                {11, "ELSE"},
                {13, "SET ADDRESS OF QYWRSC-CONTROL-TABLE TO QYWRTS-RSCT-PTR"},
                {13, "SET QYWWRK-NEXT-SCB-PTR"},
                {14, "TO QYWRSC-FIRST-SCB-PTR(QYWAPP-CURRENT-RSCT-IDX)"},
                {11, "END-IF"}});
  w.lines(455, {{11, "PERFORM UNTIL QYWWRK-NEXT-SCB-PTR = NULL"},
                {13, "SET ADDRESS OF QYWSCB-CONTROL-BLOCK TO QYWWRK-NEXT-SCB-PTR"},
                {13, "IF QYWSCB-OPEN"},
                {15, "EVALUATE QYWSCB-APPL-ID"}});
  for (auto* n = seqFirst<CallLink*>(controlTables().callLinks); n; n = n->nextNode()) {
    const CallLink* link = n->element;
    // Only static links become WHEN branches. With none of them the EVALUATE still has its WHEN
    // OTHER, so the generated statement stays complete.
    if (link->linkage_ != kLinkageStatic) continue;
    const std::string program = quoted(link->callName.str());
    w.line(470, 17, "WHEN " + program);
    w.line(471, 19, "SET QYWSCB-CLOSE-PROCESS TO TRUE");
    if (w.tova) {
      w.line(477, 19, "CALL " + program + " USING KZBZUVLK");
      w.line(478, 54, "KZBCOMMAREA");
    } else {
      w.line(484, 19, "CALL " + program);
    }
    w.line(489, 19, "SET QYWSCB-CLOSED TO TRUE");
  }
  // The step to the next block comes after the END-IF of the open test. Inside it, a block that is
  // already closed would never be passed and the generated loop would not end.
  w.lines(498, {{17, "WHEN OTHER"},
                {19, "CONTINUE"},
                {15, "END-EVALUATE"},
                {13, "END-IF"},
                {13, "SET QYWWRK-NEXT-SCB-PTR TO QYWSCB-NEXT-SCB-PTR"},
                {11, "END-PERFORM."},
                {7, "QYWLABEL-CLOSE-STATIC-END."}});
}

void calledProgramClose(Writer& w) {
  const Tvl_Appl& a = w.a;
  if (w.midrange) {
    // The midrange runtime chains its control tables and cancels each program.
    w.lines(597, {{13, "SET ADDRESS OF QYWRSC-CONTROL-TABLE TO QYWRTS-RSCT-PTR"},
                  {13, "PERFORM UNTIL ADDRESS OF QYWRSC-CONTROL-TABLE = NULL"},
                  {15, "IF QYWRSC-OPEN"},
                  {17, "IF QYWRSC-CALL-MSP"},
                  {19, "CALL QYWRSC-APPL-NAME USING QYWRTS-CONTROL-BLOCK"},
                  {17, "END-IF"},
                  {17, "CANCEL QYWRSC-APPL-NAME"},
                  {17, "SET QYWRSC-CLOSED TO TRUE"},
                  {15, "END-IF"},
                  {13, "SET ADDRESS OF QYWRSC-CONTROL-TABLE"},
                  {15, "TO QYWRSC-NEXT-PTR"},
                  {13, "END-PERFORM"}});
    // The return leaves before the indent is pushed, so the midrange path has nothing to pop.
    return;
  }
  // A called program closes the programs it called only when it has no caller itself. The same
  // flag guards the END-IF and the pop at the end, which keeps both pairs balanced.
  if (w.called) {
    w.line(513, 11, "IF QYWAPP-CALLER-PROFILE = NULL");
    gen.pushRelativeIndent(2);
  }
  w.lines(521, {{11, "IF QYWRTS-RSCT-PTR NOT = NULL"},
                {13, "SET ADDRESS OF QYWRSC-CONTROL-TABLE TO QYWRTS-RSCT-PTR"},
                {13, "PERFORM VARYING QYWCTL-INDEX FROM 1 BY 1"},
                {21, "UNTIL QYWCTL-INDEX > QYWRSC-CNT"},
                {15, "IF QYWRSC-OPEN(QYWCTL-INDEX)"},
                {17, "MOVE QYWRSC-CALL-PARM-FORM(QYWCTL-INDEX)"},
                {19, "TO QYWRTS-CALL-PARM-FORM"},
                {17, "MOVE QYWRSC-CALL-LINK-TYPE(QYWCTL-INDEX)"},
                {19, "TO QYWRTS-CALL-LINK-TYPE"}});
  // The monitor form separates dynamic calls, made with CALL, from the others, which go through
  // EXEC TOVA LINK. The form for other targets has CALL alone, with the request block for an MSP.
  if (w.tova) {
    w.lines(535, {{17, "IF QYWRTS-DYNAMIC-CALL"},
                  {19, "IF QYWRTS-CALL-MSP"},
                  {21, "SET QYWMSR-TERMINATE TO TRUE"},
                  {21, "SET QYWMSR-RTS-CB-PTR"},
                  {23, "TO ADDRESS OF QYWRTS-CONTROL-BLOCK"},
                  {21, "CALL QYWRSC-APPL-ID(QYWCTL-INDEX)"},
                  {23, "USING QYWMSR-REQUEST-BLOCK"},
                  {19, "ELSE"},
                  {21, "CALL QYWRSC-APPL-ID(QYWCTL-INDEX)"},
                  {23, "USING KZBZUVLK KZBCOMMAREA"},
                  {19, "END-IF"},
                  {17, "ELSE"},
                  {19, "EXEC TOVA LINK"},
                  {21, "PROGRAM(QYWRSC-APPL-ID(QYWCTL-INDEX))"},
                  {19, "END-EXEC"},
                  {17, "END-IF"}});
  } else {
    w.line(557, 17, "IF QYWRTS-CALL-MSP");
    // The pointer test has to come before the PCB number is read. A number of 0 leaves the
    // destination lines out.
    if (w.zor && a.requiresPSB && a.printFile && a.printFile->pcbNumber != 0) {
      const std::string n = std::to_string(a.printFile->pcbNumber);
      w.line(576, 19, "SET QYWMSR-DEST-PCB TO ADDRESS OF QYWPCB-" + n);
      w.line(577, 19, "MOVE " + n + " TO QYWMSR-DEST-PCB-NUM");
    }
    w.lines(583, {{19, "SET QYWMSR-TERMINATE TO TRUE"},
                  {19, "SET QYWMSR-RTS-CB-PTR TO QYWAPP-RTS-PTR"},
                  {19, "CALL QYWRSC-APPL-ID(QYWCTL-INDEX)"},
                  {21, "USING QYWMSR-REQUEST-BLOCK"},
                  {17, "ELSE"},
                  {19, "CALL QYWRSC-APPL-ID(QYWCTL-INDEX)"},
                  {17, "END-IF"}});
  }
  // Setting the count to zero empties the table, so a second pass through this code finds no
  // program to close.
  w.lines(614, {{15, "END-IF"}, {13, "END-PERFORM"}, {13, "MOVE ZERO TO QYWRSC-CNT"}, {11, "END-IF"}});
  if (w.called) {
    gen.popIndent();
    w.line(624, 11, "END-IF");
  }
}

bool writesCleanup(const Writer& w) {
  const Tvl_Appl& a = w.a;
  // A called program must always qualify here, since its schedule section performs
  // QYWRESRC-CLEANUP. Under the monitor a program that is not called needs one of the listed
  // features; elsewhere target 2 is the one that does not qualify by itself.
  return (w.target != 2 && !w.tova) || w.called || a.hasDXFRWithNoParms ||
         (w.tova && (a.hasCallAppl || a.hasSpoolFile || a.hasQL5COBOLFile));
}

void cleanupSection(Writer& w, bool cursorRecords) {
  const Tvl_Appl& a = w.a;
  w.commentBlock(302, 136);
  w.line(307, 7, "QYWRESRC-CLEANUP SECTION.");
  w.line(308, 11, "SET QYWCTL-IN-QYWTERMINATE TO TRUE");
  w.line(309, 11, "MOVE \"QYWRESRC-CLEAN\" TO QYWRTS-PRC-NAME");
  if (a.hasTerminalMapIO) {
    const bool transferWithMap = w.target == 6 || w.target == 16;
    if (transferWithMap) {
      w.line(318, 11, "IF NOT QYWRTS-XFER-WITH-MAP");
      gen.pushRelativeIndent(2);
    }
    w.serviceRequest(323, "QYWRTS-FREE-MAP-STORAGE");
    if (transferWithMap) {
      gen.popIndent();
      w.line(332, 11, "END-IF");
    }
  }
  // Comes after the map storage has been freed, so a midrange program with a caller still gives
  // that storage back before it skips the closing of files and programs.
  if (w.called && w.midrange)
    w.lines(339, {{11, "IF NOT QYWAPP-CALLER-PROFILE = NULL"}, {13, "GO TO QYWRESRC-CLEANUP-X"}, {11, "END-IF"}});
  fileClose(w);
  if (cursorRecords) w.line(429, 11, "PERFORM QYWRESRC-CLOSE-CURSORS");
  const bool calledPrograms = a.hasCallAppl || a.hasPrintMapIO;
  // The terminate flag has to be set before the calls below, because the called programs receive
  // the runtime's request from this cleanup.
  if (calledPrograms)
    w.lines(436, {{11, "IF NOT QYWRTS-TERMINATE"}, {13, "SET QYWRTS-TERMINATE TO TRUE"}, {11, "END-IF"}});
  if (a.hasStaticCall && !w.midrange) staticCallClose(w);
  if (calledPrograms) calledProgramClose(w);
  w.exitParagraph(631, "QYWRESRC-CLEANUP");
}

void cursorCloseSection(Writer& w) {
  w.commentBlock(639, 137);
  w.line(644, 7, "QYWRESRC-CLOSE-CURSORS SECTION.");
  forEachCursorRecord([&w](const Tvl_Record* r) {
    const std::string record = r->genName().str();
    w.line(655, 11, "IF NOT QYWCRS-" + record + "-CLOS");
    w.line(656, 13, "PERFORM QYWCLOSCU-" + record);
    w.line(657, 11, "END-IF");
  });
  w.exitParagraph(663, "QYWRESRC-CLOSE-CURSORS");
}

void tableCleanupSection(Writer& w) {
  w.commentBlock(673, 138);
  w.line(678, 7, "QYWRESRC-TABLE-CLEANUP SECTION.");
  w.line(679, 11, "MOVE \"QYWRESRC-TBL-CLEAN\" TO QYWRTS-PRC-NAME");
  // The count is lowered before it is tested. A referenced table with count 2 drops to 1 and is
  // kept; one with count 1 drops to 0 and is released. An unreferenced table is not counted down,
  // and marking each table unreferenced at the end keeps a second pass from lowering it again.
  w.lines(690, {{11, "PERFORM WITH TEST BEFORE"},
                {13, "VARYING QYWTBL-INDEX FROM 1 BY 1"},
                {13, "UNTIL QYWTBL-INDEX > QYWTBL-NO-OF-TABLES"},
                {13, "SET ADDRESS OF QYWRTB-CONTROL"},
                {15, "TO QYWLTB-RTBPTR(QYWTBL-INDEX)"},
                {13, "IF NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))"},
                {15, "COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT - 1"},
                {13, "END-IF"}});
  if (w.tova) {
    w.lines(703, {{13, "IF (QYWRTB-USE-COUNT = ZERO AND"}, {17, "NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX)))"}});
  } else {
    // Outside the monitor a program without a caller also releases tables that are still counted
    // or unreferenced, as long as their TCB pointer is set.
    w.lines(710, {{13, "IF (QYWRTB-USE-COUNT = ZERO AND"},
                  {17, "NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))) OR"},
                  {16, "(QYWAPP-CALLER-PROFILE = NULL AND"},
                  {17, "QYWRTB-TCBPTR NOT = NULL)"}});
  }
  w.line(718, 15, "MOVE QYWRTS-RELS-TABLE TO QYWRTS-SVCS-NUM");
  w.line(719, 15, "CALL \"" + w.svc + "\" USING QYWRTS-CONTROL-BLOCK");
  w.lines(720, {{37, "QYWRTS-REQUEST-BLOCK"},
                {37, "QYWLTB-CONTROL(QYWTBL-INDEX)"},
                {15, "IF QYWRTS-TERMINATE-ON-ERROR"},
                {18, "AND QYWCTL-NOT-IN-QYWTERMINATE"},
                {17, "GO TO QYWRESRC-TABLE-CLEANUP-X"},
                {15, "END-IF"},
                {13, "END-IF"},
                {13, "SET QYWLTB-NOT-REFERENCED(QYWTBL-INDEX) TO TRUE"},
                {11, "END-PERFORM."}});
  cobol::closeSection(w.m, 729, "QYWRESRC-TABLE-CLEANUP");
}

void printMapCleanupSection(Writer& w) {
  const Tvl_Appl& a = w.a;
  w.commentBlock(739, 139);
  w.line(744, 7, "QYWPRINT-MAP-CLEANUP SECTION.");
  w.lines(745, {{11, "IF QYWRTS-FIRST-PRINT-MSP NOT = SPACES AND"},
                {14, "QYWRTS-FIRST-PRINT-MSP NOT = LOW-VALUES"},
                {13, "MOVE SPACES TO QYWMSR-DEST-NAME"},
                {28, "QYWMSR-QYWDESTP-NAME"},
                {13, "SET QYWMSR-CLOSE-ALL-PRT-MAPS TO TRUE"},
                {13, "SET QYWMSR-RTS-CB-PTR TO QYWAPP-RTS-PTR"}});
  if (w.zor && a.printFile) {
    // The print file's own PCB comes first, then PCB 1 if the PSB has any. With neither, no
    // destination is written.
    if (a.printFile->pcb) {
      const std::string n = std::to_string(a.printFile->pcbNumber);
      w.line(770, 13, "SET QYWMSR-DEST-PCB TO ADDRESS OF QYWPCB-" + n);
      w.line(771, 13, "MOVE " + n + " TO QYWMSR-DEST-PCB-NUM");
    } else if (a.psb && !a.psb->pcbs.isEmpty()) {
      w.line(790, 13, "SET QYWMSR-DEST-PCB TO ADDRESS OF QYWPCB-1");
      w.line(791, 13, "MOVE 1 TO QYWMSR-DEST-PCB-NUM");
    }
  }
  // The handlers for a program that cannot be loaded apply to the one CALL below. The POP HANDLE
  // after it brings the earlier handlers back, so the two must be written under the same
  // condition.
  if (w.tova)
    w.lines(800, {{13, "EXEC TOVA PUSH HANDLE"},
                  {13, "END-EXEC"},
                  {13, "EXEC TOVA HANDLE CONDITION"},
                  {15, "NOTAUTH(QYWMSP-PGM-LOAD-ERROR)"},
                  {15, "PGMIDERR(QYWMSP-PGM-LOAD-ERROR)"},
                  {13, "END-EXEC"},
                  {13, "EXEC TOVA HANDLE ABEND"},
                  {15, "LABEL(QYWMSP-PGM-LOAD-ERROR)"},
                  {13, "END-EXEC"}});
  w.lines(813, {{13, "CALL QYWRTS-FIRST-PRINT-MSP USING QYWMSR-REQUEST-BLOCK"}, {47, "QYWDUMMY-ARGUMENT"}});
  if (w.tova) {
    // The three lines belong together: END-CALL is there to end the ON OVERFLOW phrase, so target
    // 5 goes without both.
    if (w.target != 5)
      w.lines(826, {{15, "ON OVERFLOW"}, {18, "PERFORM QYWMSP-PGM-LOAD-ERROR"}, {13, "END-CALL"}});
    w.lines(835, {{13, "EXEC TOVA POP HANDLE"}, {13, "END-EXEC"}});
  } else {
    w.lines(843, {{15, "ON OVERFLOW"}, {17, "MOVE 9046 TO QYWRTS-ERROR-NUM"}});
    w.line(845, 17, "CALL \"" + w.svc + "\" USING QYWRTS-CONTROL-BLOCK");
    w.lines(846, {{39, "QYWRTS-ERROR-REQUEST-BLOCK"}, {39, "QYWRTS-FIRST-PRINT-MSP"}, {17, "END-CALL"},
                  {13, "END-CALL"}});
  }
  // Blanking the name makes the section's opening test fail next time, so performing it twice
  // calls the print program once.
  w.lines(854, {{13, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP"}, {11, "END-IF."}});
  cobol::closeSection(w.m, 856, "QYWPRINT-MAP-CLEANUP");
}

void monitorTerminateSection(Writer& w) {
  w.line(865, 7, "QYWTOVA-RTS-TERMINATE SECTION.");
  w.line(866, 11, "CALL \"" + taskSet.uqkTRM.str() + "\" USING QYWRTS-CONTROL-BLOCK");
  w.lines(867, {{33, "QYWRTS-REQUEST-BLOCK"}, {11, "EXEC TOVA HANDLE ABEND CANCEL"}, {11, "END-EXEC."}});
  cobol::closeSection(w.m, 870, "QYWTOVA-RTS-TERMINATE");
}

// The last section the unit writes; nothing follows it, not even a blank line.
void statementTraceSection(Writer& w) {
  w.lines(879, {{7, "QYWAPP-STATEMENT-TRACE SECTION."},
                {11, "IF QYWRTS-STMTTRACE-ON"},
                {12, "MOVE QYWRTS-PRC-NAME TO TRACE-EYECATCHER"},
                {12, "MOVE 134 TO TRACE-REQUEST OF QYWRTS-STMTTR-REQUEST-BLOCK"},
                {12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"},
                {34, "QYWRTS-STMTTR-REQUEST-BLOCK"},
                {11, "END-IF"},
                {11, "CONTINUE."},
                // The exit keeps the spelling the runtime's programs were built with.
                {7, "QYWAPP-STATMENT-TRACE-X."},
                {11, "EXIT."}});
}

}  // namespace

void Task_GenAppl::yrbaptrm() {
  const Tvl_Appl& a = *appl;
  const int target = taskSet.targSys();
  // The values are matched to the members by position. Exchanging two of the flags would compile
  // without a message and change which sections are written.
  Writer w{modYRBAPTRM.get(),
           a,
           target,
           bool(taskSet.isAnyTOVA()),
           bool(taskSet.isAnyZOR()),
           target == kMidrange,
           a.appType == kCalled || a.appType == kCalledBatch,
           taskSet.uqkSVC.str()};
  bool cursorRecords = false;
  // One scan answers for all sections. Asking again with a different test could write a PERFORM of
  // the cursor section without the section.
  forEachCursorRecord([&cursorRecords](const Tvl_Record*) { cursorRecords = true; });

  if (w.called) scheduleSection(w, cursorRecords);
  if (writesCleanup(w)) {
    cleanupSection(w, cursorRecords);
    if (cursorRecords) cursorCloseSection(w);
  }
  if (a.hasTableRefs) tableCleanupSection(w);
  const bool mainType = a.appType == kMain || a.appType == kMainBatch || a.appType == kWebTrans;
  // A called program gets this section on a ZOR target but not for the monitor alone, where the
  // main types 0, 1 and 4 have it.
  if ((a.hasPrintMapIO || a.hasCallAppl) && (w.zor || (mainType && w.tova))) printMapCleanupSection(w);
  if (w.tova) monitorTerminateSection(w);
  // Tests one bit, so a trace value of 6 writes the section and a value of 3 does not.
  if (taskSet.qywTrace & kStatementTraceBit) statementTraceSection(w);
}
