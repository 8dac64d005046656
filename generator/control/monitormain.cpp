// The main line of a main program that runs under the transaction monitor:
// QYWCONTROL identifies and initialises the application, runs one step of the
// conversation and passes control on; the sections it performs follow it.
// The first half gathers the input (communication area, start data, saved
// context), the second dispatches the output and ends the step by a return,
// an XFER or a DXFR.
#include <cstdint>
#include <string>

#include "analysis.h"
#include "appl.h"
#include "codegen.h"
#include "environment.h"
#include "module.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the main line of a monitor program as fixed-column text rows, choosing rows by
// application type, target and options. yrbapcix builds one MainLine and calls its writers in the
// order the sections appear in the output, while at run time QYWCONTROL's PERFORMs decide what
// runs. Some writers leave an IF open for a later one to close, and some shift the shared
// generator indent, so their call order and their pushes and pops must stay paired. The generated
// sections hand data on through QYWRTS fields, the communication area and the two-byte length
// field QYWTOVA-TMP-2BYTE-COMP.
ModuleSlot modYRBAPCIX("YRBAPCIX", "J8");

namespace {

constexpr uint8_t kMain = 0, kMainBatch = 1, kWebTrans = 4;
constexpr int kQL5Tova = 5;

using Lines = SkeletonLines;

// What both halves decide from the application, the target and the options.
struct MainLine {
  // The writer and the task are held by reference and the application too, so a MainLine must not
  // outlive the yrbapcix call that builds it.
  Lines& w;
  Task_GenAppl& task;
  const Tvl_Appl& a;
  int target;
  bool webTrans() const { return a.appType == kWebTrans; }
  // These two targets get the abend handler, the RTERMID handling of start data and the commit
  // before a DXFR.
  bool host() const { return target == 3 || target == 8; }
  // The segment-status area at the start of the communication area.
  std::string ssmLength() const { return std::to_string(ssmAreaLength); }
  std::string commArea() const { return std::to_string(a.maxCommArea); }
  // The return option works on the target 3 only.
  bool returnForm() const { return taskSet.returnOption() && target == 3; }
  // A target transaction is checked before control passes to it.
  bool inquireForm() const { return !(target == 3 && !taskSet.useSPOption()); }
  // True when an earlier step may have left something to restore; gatherInput then tests for saved
  // context, and otherwise refreshes storage unconditionally.
  bool hasContext() const { return a.hasFirstMap() || a.usesConverseSeg() || a.hasFirstUIR(); }

  // Ends after the first operand. Further operands go on rows of their own, 22 columns to the
  // right: CALL, the quotes, USING and the blanks take 14 columns, so with an eight-character
  // program name they line up under QYWRTS-CONTROL-BLOCK.
  std::string svcCall() const { return named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"); }
  std::string abendCode(const AString* code) const { return "ABCODE(\"" + code->str() + "\")"; }

  // EXEC TOVA ABEND with the code of an unexpected return, at `column`.
  void returnAbend(size_t column) {
    // Written directly behind an EXEC TOVA RETURN, so it is reached only if that command gives
    // control back.
    w(column, "EXEC TOVA ABEND");
    w(column + 2, abendCode(uqkAbendTOVAReturn));
    w(column, "END-EXEC");
  }
  // An error report through the services program with the transaction or
  // program as third argument.
  void errorCall(size_t column, const char* third) {
    w(column, svcCall());
    w(column + 22, "QYWRTS-ERROR-REQUEST-BLOCK");
    w(column + 22, third);
  }
  // 9179 for a check of the first process, 8179 for a later one.
  void processError(size_t column) {
    w.all({{column, "IF QYWRTS-PRC-NUM = 0"}, {column + 2, "MOVE 9179 TO QYWRTS-ERROR-NUM"}, {column, "ELSE"},
           {column + 2, "MOVE 8179 TO QYWRTS-ERROR-NUM"}, {column, "END-IF"}});
  }
  // The status of an INQUIRE TRANSACTION: QL5TOVA keeps it in its own area.
  std::string status() const { return target == kQL5Tova ? "QYWQL5-STATUS" : "QYWBINWK"; }

  // The INQUIRE TRANSACTION check of `transaction` after its command line:
  // a failed or disabled transaction is reported and the section left.
  void inquireCheck(const char* transaction, bool byProcess) {
    // The caller must have written the EXEC TOVA INQUIRE TRANSACTION row just before, since this
    // row continues that command and the next one closes it. The GO TO further down names the exit
    // of QYWTRANSFER-OF-CONTROL, so the check fits into that section alone.
    w(16, "STATUS(" + status() + ")");
    w(14, "END-EXEC");
    w(14, "IF (ZUVRESP NOT = KZBRESP(NORMAL))");
    w(16, "OR (" + status() + " NOT = KZBVALUE(ENABLED))");
    // byProcess chooses between 9179 and 8179 at run time from QYWRTS-PRC-NUM; without it the
    // number is fixed at 9179.
    if (byProcess) processError(16);
    else w(16, "MOVE 9179 TO QYWRTS-ERROR-NUM");
    errorCall(16, transaction);
    w(16, "GO TO QYWTRANSFER-OF-CONTROL-X");
    w(14, "END-IF");
  }

  void control();
  void gatherInput();
  void terminalCommArea();
  void webCommArea();
  void retrieveStartData();
  void processInput();
  void dispatchOutput();
  void dispatchMain();
  void transferOfControl();
  void webConversation();
  void segmentReturn();
  void transferWithMap();
  void transfer();
  void dxfrCommit();
  void webDxfr();
  void mainDxfr();
};

void MainLine::control() {
  w.commentBlock(8);
  w.all({{8, "QYWCONTROL SECTION."},
         {12, "MOVE ZUVFN TO QYWAPP-ENTRY-FUNCTION"},
         {12, "EXEC TOVA IGNORE CONDITION ERROR"},
         {12, "END-EXEC"}});
  // The length of the caller's area is kept here for the web form: dispatchOutput clears that many
  // bytes of KZBCOMMAREA and webDxfr passes the same length on. A row put in between that reuses
  // the field would change both.
  if (webTrans()) w(12, "MOVE ZUVCALEN TO QYWTOVA-TMP-2BYTE-COMP");
  if (host()) w.all({{12, "EXEC TOVA HANDLE ABEND"}, {14, "PROGRAM(\"UQKESABD\")"}, {12, "END-EXEC"}});
  w(12, named("CALL \"", taskSet.uqkTWA, "\" USING KZBZUVLK"));
  w.all({{34, "KZBCOMMAREA"},
         {34, "QYWAPP-PROFILE"},
         {12, "SET ADDRESS OF QYWRTS-CONTROL-BLOCK"},
         {14, "TO QYWAPP-RTS-PTR"},
         {12, "IF NOT QYWRTS-SET"}});
  // The language rows belong inside the IF NOT QYWRTS-SET just opened, hence the shift by two
  // columns, which has to be popped before the rows that follow.
  if (taskSet.isNLSEnabled) {
    gen.pushRelativeIndent(2);
    task.yrbapnls();
    gen.popIndent();
  }
  w.all({{14, "SET QYWRTS-IN-NO-INPUT-YET TO TRUE"},
         {14, "PERFORM QYWAPPL-IDENTIFY"},
         {14, "SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE"},
         {12, "ELSE"},
         {14, "SET QYWAPP-CALLER-PROFILE TO NULL"},
         {14, "PERFORM QYWAPPL-IDENTIFY"},
         {12, "END-IF"}});
  // The test is repeated before every PERFORM because any of the sections can raise the error
  // condition. A failure in the first skips the other two, and control still reaches the report,
  // the termination and the return below.
  for (const char* section :
       {"QYWEXTERNAL-INITIALIZATION", "QYWAPPLC-SEGMENT-PROCESSING", "QYWTRANSFER-OF-CONTROL"})
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}, {14, (std::string("PERFORM ") + section).c_str()}, {12, "END-IF"}});
  w.all({{12, "IF QYWRTS-TERMINATE-ON-ERROR"},
         {14, "PERFORM QYWREPORT-ERRS-ON-TERMINATN"},
         {12, "END-IF"},
         {12, "PERFORM QYWTOVA-RTS-TERMINATE"},
         {12, "EXEC TOVA RETURN"},
         {12, "END-EXEC"},
         {12, "EXEC TOVA ABEND"}});
  w(14, abendCode(uqkAbendTOVAReturn));
  w(12, "END-EXEC.");
  w.exit("QYWCONTROL");
}

void MainLine::gatherInput() {
  // A batch main program looks for the control record only when it can be entered through, or
  // make, a DXFR without parameters; for the others the incoming status stays as the rows above
  // the PERFORM set it.
  const bool locate = a.appType == kMain || webTrans() || (a.appType == kMainBatch && a.hasDXFRWithNoParms);
  const bool helpMap = a.usesQYWSEGM || a.execMode == 1 || a.hasFirstMap();
  w.commentBlock(9);
  // The incoming status is filled with "N" ahead of the PERFORM of QYWLOCATE-SSM-CONTROL-RECORD;
  // moved behind it, this row would wipe out whatever that section records there.
  w.all({{8, "QYWGATHER-INPUT SECTION."},
         {12, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE"},
         {12, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP"},
         {12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"},
         {12, "MOVE ALL \"N\" TO QYWRTS-SSM-IN-STATUS"}});
  if (locate) {
    w.all({{12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD"},
           {12, "IF QYWRTS-TERMINATE-ON-ERROR"},
           {14, "GO TO QYWGATHER-INPUT-X"},
           {12, "END-IF"}});
    if (!webTrans()) {
      // The map name is taken from the communication area only when at least 10 bytes were passed:
      // with ZUVCALEN = 9 the inbound map is left alone.
      w.all({{12, "IF QYWRTS-IN-TERMINAL-DISPLAY AND ZUVCALEN >= 10"},
             {14, "MOVE QYWCOMMAREA-MAP-NAME TO QYWCTL-INBOUND-MAP"},
             {12, "END-IF"}});
      if (helpMap)
        w.all({{12, "IF QYWRTS-IN-HELP-ACTIVE"},
               {14, "MOVE QYWCOMMAREA-MAP-NAME TO QYWAPP-CURRENT-HELP-MAP"},
               {12, "END-IF"}});
    }
  }
  w.all({{12, "MOVE ALL \"N\" TO QYWRTS-SSM-STATUS"},
         {12, "MOVE SPACES TO QYWRTS-QYWMSG"},
         {12, "MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION"},
         {12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"},
         {15, "AND QYWRTS-IN-CONTEXT-NOT-SAVED"},
         {16, "PERFORM QYWINITIALIZE-STORAGE"}});
  // Column 16 keeps this row in the first branch, so maps are initialised together with storage
  // and only when no context was saved. It must stay ahead of the ELSE written next.
  if (a.hasAnyMapIO()) w(16, "PERFORM QYWINITIALIZE-MAPS");
  w.all({{12, "ELSE"}, {14, "MOVE ZUVTRNID TO QYWSEGTR"}, {12, "END-IF"}});
  if (webTrans()) webCommArea();
  else terminalCommArea();
  if (hasContext()) {
    // Saved context is restored and nothing refreshed. Without it, storage kept for an XFER with a
    // map is restored first and the refresh then follows, whether or not there was such storage.
    w.all({{12, "IF QYWRTS-IN-CONTEXT-SAVED"}, {14, "PERFORM QYWRESTORE-WS"}, {12, "ELSE"}});
    if (a.hasFirstMap())
      w.all({{14, "IF QYWRTS-IN-XFER-MAP-SAVED"}, {16, "PERFORM QYWRESTORE-STORAGE"}, {14, "END-IF"}});
    w.all({{14, "PERFORM QYWREFRESH-STORAGE"}, {12, "END-IF"}});
  } else {
    w(12, "PERFORM QYWREFRESH-STORAGE");
  }
  // The statements before it carry no period, so this row supplies the one that ends the section's
  // last sentence whichever rows were chosen above.
  w(12, "CONTINUE.");
  w.exit("QYWGATHER-INPUT");
}

// The communication area of a terminal program: the working-storage record
// behind the segment-status area, start data when the area is empty, and an
// area of the full size when the one passed in is shorter.
void MainLine::terminalCommArea() {
  const bool wsr = a.workStorRecord != nullptr;
  const std::string n = ssmLength();
  // Opens two IFs that both branches on wsr below must close. Start data is fetched only when no
  // communication area came in.
  w.all({{12, "IF ZUVCALEN = 0"}, {14, "IF QYWRTS-IN-START-WITH-DATA"}});
  if (host()) w(16, "OR QYWRTS-IN-START-NO-DATA");
  w.all({{16, "PERFORM QYWRETRIEVE-SD-DATA"},
         {16, "IF QYWRTS-TERMINATE-ON-ERROR"},
         {18, "GO TO QYWGATHER-INPUT-X"},
         {16, "END-IF"}});
  // With no working-storage record to fill, both IFs are closed first, so that the pointer and
  // length are reset on every path, even after start data was retrieved.
  if (!wsr) {
    w.all({{14, "END-IF"},
           {12, "END-IF"},
           {12, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"},
           {12, "MOVE 0 TO QYWRTS-IN-WSR-REC-LEN"}});
  } else {
    w.all({{14, "ELSE"},
           {16, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"},
           {16, "MOVE 0 TO QYWRTS-IN-WSR-REC-LEN"},
           {14, "END-IF"},
           {12, "ELSE"},
           {14, "IF QYWRTS-IN-TERMINAL-DISPLAY"}});
    // Behind a terminal display the record starts after the segment-status area. If that area were
    // 10 bytes long, a ZUVCALEN of 50 would give a record at byte 11 with length 40, and a
    // ZUVCALEN of 10 would give a null pointer and length 0.
    w(16, "IF ZUVCALEN > " + n);
    w(18, "SET QYWRTS-IN-WSR-REC-PTR");
    w(19, "TO ADDRESS OF KZBCOMMAREA(" + std::to_string(ssmAreaLength + 1) + ":1)");
    w(18, "COMPUTE QYWRTS-IN-WSR-REC-LEN");
    w(26, "= ZUVCALEN - " + n);
    // Under the return option an XFER without a map also places its record behind the
    // segment-status area. dispatchMain has cleared that area to LOW-VALUES beforehand, so a map
    // name of LOW-VALUES tells such a record from one that came with a map.
    if (taskSet.returnOption())
      w.all({{18, "IF QYWCOMMAREA-MAP-NAME = LOW-VALUES"}, {20, "SET QYWRTS-IN-WSR-SAVED TO TRUE"}, {18, "END-IF"}});
    w.all({{16, "ELSE"},
           {18, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"},
           {18, "MOVE 0 TO QYWRTS-IN-WSR-REC-LEN"},
           {16, "END-IF"},
           {14, "ELSE"},
           {16, "SET QYWRTS-IN-WSR-REC-PTR"},
           {17, "TO ADDRESS OF KZBCOMMAREA"},
           {16, "COMPUTE QYWRTS-IN-WSR-REC-LEN = ZUVCALEN"},
           {14, "END-IF"},
           {12, "END-IF"},
           {12, "IF QYWRTS-IN-WSR-REC-PTR NOT = NULL"},
           {14, "PERFORM QYWMOVE-TO-PWSR"},
           {12, "END-IF"}});
  }
  if (a.maxCommArea == 0) return;
  // This has to follow the record handling above, which takes addresses inside the caller's area:
  // from here on KZBCOMMAREA may mean the new storage. With a maximum of 200, a caller's 50 bytes
  // are replaced by a fresh area of 200, and their content is not copied; 200 or more bytes are
  // kept as they are.
  w(12, "IF ZUVCALEN < " + commArea());
  w.all({{14, "EXEC TOVA GETMAIN"}, {16, "SET(QYWPOINTER-PTR)"}});
  w(16, "FLENGTH(" + commArea() + ")");
  w.all({{16, "INITIMG(QYWWRK-INIT-STORAGE)"},
         {14, "END-EXEC"},
         {14, "SET ADDRESS OF KZBCOMMAREA TO QYWPOINTER-PTR"},
         {14, "IF ZUVRESP NOT = KZBRESP(NORMAL)"},
         {16, "EXEC TOVA ABEND"}});
  w(18, abendCode(uqkAbendTOVA));
  w.all({{16, "END-EXEC"}, {14, "END-IF"}, {12, "END-IF"}});
}

// A web transaction takes the working-storage record from the whole area
// after a DXFR only.
void MainLine::webCommArea() {
  // The IF opened here is closed after the choice below, so that outside a DXFR the record pointer
  // and length are left untouched.
  w.all({{12, "PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER"}, {12, "IF QYWRTS-IN-DXFR"}});
  if (a.workStorRecord)
    w.all({{14, "SET QYWRTS-IN-WSR-REC-PTR"},
           {16, "TO ADDRESS OF KZBCOMMAREA"},
           {14, "COMPUTE QYWRTS-IN-WSR-REC-LEN = ZUVCALEN"},
           {14, "IF QYWRTS-IN-WSR-REC-LEN NOT = 0"},
           {16, "PERFORM QYWMOVE-TO-PWSR"},
           {14, "END-IF"}});
  else
    w.all({{14, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"}, {14, "MOVE 0 TO QYWRTS-IN-WSR-REC-LEN"}});
  w(12, "END-IF");
}

void MainLine::retrieveStartData() {
  w.commentBlock(10);
  w.all({{8, "QYWRETRIEVE-SD-DATA SECTION."},
         {12, "EXEC TOVA RETRIEVE"},
         {14, "SET(QYWRTS-IN-WSR-REC-PTR)"},
         {14, "LENGTH(QYWTOVA-TMP-2BYTE-COMP)"}});
  if (host()) w(14, "RTERMID(QYWCHRWK8)");
  w.all({{12, "END-EXEC"},
         {12, "MOVE QYWTOVA-TMP-2BYTE-COMP TO QYWRTS-IN-WSR-REC-LEN"},
         {12, "IF ZUVRESP NOT = KZBRESP(NORMAL)"},
         {14, "AND ZUVRESP NOT = KZBRESP(ENDDATA)"}});
  if (host()) w(14, "AND ZUVRESP NOT = KZBRESP(ENVDEFERR)");
  w(14, "MOVE 231 TO QYWRTS-ERROR-NUM");
  // Unlike errorCall this report has no third operand, as no transaction or program is concerned.
  // Column 36 is the 22 columns to the right of the CALL.
  w(14, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  w(36, "QYWRTS-ERROR-REQUEST-BLOCK");
  // The host rows close the error test themselves and open a second IF for the terminal name. The
  // END-IF written after them therefore closes that second IF on a host target and the error test
  // on any other, so neither part can be changed alone.
  if (host())
    w.all({{14, "GO TO QYWRETRIEVE-SD-DATA-X"},
           {12, "END-IF"},
           {12, "IF ZUVRESP = KZBRESP(NORMAL)"},
           {14, "AND QYWCHRWK8(1:4) NOT = LOW-VALUES"},
           {14, "MOVE QYWCHRWK8 TO QYWDESTP"},
           {14, "MOVE QYWCHRWK8 TO QYWRTS-INIT-QYWDESTP"}});
  w.all({{12, "END-IF"},
         {12, "IF QYWRTS-IN-WSR-REC-LEN > 0"},
         {14, "SET QYWRTS-IN-WSR-SAVED TO TRUE"},
         {12, "END-IF."}});
  w.exit("QYWRETRIEVE-SD-DATA");
}

void MainLine::processInput() {
  w.commentBlock(11);
  // The exit stands as a section of its own: the PERFORM of the section ends
  // at the next header either way.
  w.all({{8, "QYWPROCESS-INPUT-MESSAGE SECTION."},
         {12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"},
         {12, "PERFORM QYWPERFORM-APPLICATION."},
         {8, "QYWPROCESS-INPUT-MESSAGE-X SECTION."},
         {12, "EXIT."}});
  w.blank();
}

void MainLine::dispatchOutput() {
  w.commentBlock(7);
  w(8, "QYWDISPATCH-OUTPUT SECTION.");
  // Both forms leave two IFs open, an outer one in its ELSE branch and the QYWCLOS test inside it.
  // The rows after this choice add an optional ELSE to the inner one and then close both.
  if (webTrans())
    w.all({{12, "IF QYWRTS-DXFR"},
           {14, "IF QYWRTS-DXFR-XFER-REC-LEN > 0"},
           {16, "MOVE LOW-VALUES TO KZBCOMMAREA(1:QYWTOVA-TMP-2BYTE-COMP)"},
           {16, "SET ADDRESS OF QYWCTL-IO-AREA"},
           {18, "TO QYWRTS-DXFR-XFER-REC-PTR"},
           {16, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {18, "TO QYWCOMMAREA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {14, "END-IF"},
           {12, "ELSE"},
           {14, "IF QYWRTS-QYWCLOS"},
           {16, "PERFORM QYWSEND-QYWCLOSE-MESSAGE"}});
  else
    dispatchMain();
  const bool ssmStatus = (a.appType == kMain || webTrans()) &&
                         (a.hasFirstMap() || a.usesConverseSeg() || a.hasFirstUIR() || a.hasXFERWithUIR());
  // This ELSE pairs with the QYWCLOS test: the status is established for the next step when no
  // close message is sent. A batch main program gets no such branch.
  if (ssmStatus) w.all({{14, "ELSE"}, {16, "PERFORM QYWESTABLISH-SSM-STATUS"}});
  w(14, "END-IF");
  if (webTrans())
    w.all({{14, "SET ADDRESS OF QYWCTL-IO-AREA"},
           {15, "TO ADDRESS OF QYWWNQ-GWS-OUT-BLOCK"},
           {14, "MOVE QYWCTL-IO-DATA(1:QYWWNQ-GWS-OUT-COMMAREA-LN)"},
           {16, "TO QYWCOMMAREA(1:QYWWNQ-GWS-OUT-COMMAREA-LN)"}});
  w(12, "END-IF.");
  w.exit("QYWDISPATCH-OUTPUT");
}

// The transfer record of an XFER or DXFR goes into the communication area;
// behind the segment-status area when a map goes with it.
void MainLine::dispatchMain() {
  const bool withMap = a.hasXFERWithMap();
  const std::string n = ssmLength();
  const std::string clear = "MOVE LOW-VALUES TO KZBCOMMAREA(1:" + commArea() + ")";
  // The parentheses matter when AND QYWRTS-DXFR-XFER-REC-LEN > 0 is appended below: AND binds more
  // tightly than OR, so without them the length test would apply to the DXFR alone.
  w(12, a.hasDXFRWithNoParms ? "IF (QYWRTS-XFER OR QYWRTS-DXFR)" : "IF QYWRTS-XFER");
  if (withMap) {
    w(14, "OR QYWRTS-XFER-WITH-MAP");
    if (a.maxCommArea != 0) w(14, clear);
    w.all({{14, "IF QYWRTS-XFER-WITH-MAP"},
           {16, "IF QYWRTS-DXFR-XFER-REC-LEN > 0"},
           {18, "SET ADDRESS OF QYWCTL-IO-AREA"},
           {19, "TO QYWRTS-DXFR-XFER-REC-PTR"},
           {18, "SET QYWRTS-WSR-SAVED TO TRUE"},
           {18, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {20, "TO QYWCOMMAREA-USER-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {16, "END-IF"},
           {16, "COMPUTE QYWRTS-DXFR-XFER-REC-LEN"}});
    // Outside the length test, so the segment-status area is counted even when there is no record:
    // if it were 10 bytes, a record of 40 gives 50 and an empty one gives 10. transferWithMap
    // passes this sum as the length.
    w(23, "= QYWRTS-DXFR-XFER-REC-LEN + " + n);
    w.all({{16, "PERFORM QYWESTABLISH-SSM-STATUS"}, {14, "ELSE"}, {16, "IF QYWRTS-DXFR-XFER-REC-LEN > 0"}});
    // The rows below are shared with the form without a map, which writes them at column 14; here
    // they sit two IFs deeper and land at column 18. The pop below is under the same condition,
    // and without it all later sections would be shifted.
    gen.pushRelativeIndent(4);
  } else {
    w(14, "AND QYWRTS-DXFR-XFER-REC-LEN > 0");
    if (a.maxCommArea != 0) w(14, clear);
  }
  if (!returnForm()) {
    w.all({{14, "SET ADDRESS OF QYWCTL-IO-AREA"},
           {15, "TO QYWRTS-DXFR-XFER-REC-PTR"},
           {14, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {16, "TO QYWCOMMAREA(1:QYWRTS-DXFR-XFER-REC-LEN)"}});
  } else {
    // Under the return option an XFER keeps the segment-status area too.
    w.all({{14, "SET ADDRESS OF QYWCTL-IO-AREA"},
           {15, "TO QYWRTS-DXFR-XFER-REC-PTR"},
           {14, "IF QYWRTS-DXFR"},
           {16, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {18, "TO QYWCOMMAREA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {14, "ELSE"},
           {16, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {18, "TO QYWCOMMAREA-USER-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
           {16, "COMPUTE QYWRTS-DXFR-XFER-REC-LEN"}});
    // Part of the ELSE, so only an XFER has its length raised by the segment-status area; a DXFR
    // record starts at byte 1 and keeps its length.
    w(21, "= QYWRTS-DXFR-XFER-REC-LEN + " + n);
    w(14, "END-IF");
  }
  if (withMap) {
    gen.popIndent();
    w.all({{16, "END-IF"}, {14, "END-IF"}});
  }
  // The two IFs stay open here for dispatchOutput to finish.
  w.all({{12, "ELSE"}, {14, "IF QYWRTS-QYWCLOS AND QYWRTS-TERMINAL-ATTACHED"}, {16, "PERFORM QYWSEND-QYWCLOSE-MESSAGE"}});
}

void MainLine::transferOfControl() {
  w.commentBlock(13);
  w(8, "QYWTRANSFER-OF-CONTROL SECTION.");
  // The blocks test their own request flags at run time and are left out when the application
  // cannot make that request. If none applies, control falls through to the exit and QYWCONTROL
  // ends the task.
  if (webTrans()) {
    if (a.hasFirstUIR() || a.usesConverseSeg() || a.hasXFERWithUIR()) webConversation();
    if (a.hasDXFRWithNoParms) webDxfr();
  } else {
    if (a.hasFirstMap() || a.usesConverseSeg()) segmentReturn();
    if (a.hasXFERWithMap()) transferWithMap();
    transfer();
    if (a.hasDXFRWithNoParms) mainDxfr();
  }
  w(12, "CONTINUE.");
  w.exit("QYWTRANSFER-OF-CONTROL");
}

// The next step of a web conversation: the task returns to the monitor.
void MainLine::webConversation() {
  w.all({{12, "IF QYWRTS-CONVERSE OR"}, {15, "QYWRTS-1ST-MAP-EDIT-ERROR OR"}, {15, "QYWRTS-XFER-WITH-MAP"}});
  // The check precedes the termination because its failure branch still calls the services program
  // and then leaves the section; QYWCONTROL performs the termination in that case.
  if (inquireForm()) {
    w(14, "EXEC TOVA INQUIRE TRANSACTION(QYWSEGTR)");
    inquireCheck("QYWSEGTR", true);
  }
  w.all({{14, "PERFORM QYWTOVA-RTS-TERMINATE"}, {14, "EXEC TOVA RETURN"}, {14, "END-EXEC"}});
  returnAbend(14);
  w(12, "END-IF");
}

// The next step of a terminal conversation comes back to the segment
// transaction with the segment-status area only.
void MainLine::segmentReturn() {
  w.all({{12, "IF QYWRTS-CONVERSE OR"},
         {15, "QYWRTS-HELP-MAP OR"},
         {15, "QYWRTS-HELP-REDISPLAY OR"},
         {15, "QYWRTS-1ST-MAP-EDIT-ERROR OR"},
         {15, "QYWRTS-ERR-REDISPLAY"}});
  if (inquireForm()) {
    w(14, "EXEC TOVA INQUIRE TRANSACTION(QYWSEGTR)");
    inquireCheck("QYWSEGTR", false);
  }
  w.all({{14, "PERFORM QYWTOVA-RTS-TERMINATE"}, {14, "EXEC TOVA RETURN TRANSID(QYWSEGTR)"}, {16, "COMMAREA(KZBCOMMAREA)"}});
  w(16, "LENGTH(" + ssmLength() + ")");
  w(14, "END-EXEC");
  returnAbend(14);
  w(12, "END-IF");
}

void MainLine::transferWithMap() {
  w(12, "IF QYWRTS-XFER-WITH-MAP");
  if (inquireForm()) {
    w(14, "EXEC TOVA INQUIRE TRANSACTION(QYWRTS-TGT-TRANSACTION)");
    inquireCheck("QYWRTS-TGT-TRANSACTION", true);
  }
  // The length comes from dispatchMain, which has already added the segment-status area to it.
  w.all({{14, "MOVE QYWRTS-DXFR-XFER-REC-LEN"},
         {19, "TO QYWTOVA-TMP-2BYTE-COMP"},
         {14, "PERFORM QYWTOVA-RTS-TERMINATE"},
         {14, "EXEC TOVA RETURN TRANSID(QYWRTS-TGT-TRANSACTION)"},
         {16, "COMMAREA(KZBCOMMAREA)"},
         {16, "LENGTH(QYWTOVA-TMP-2BYTE-COMP)"},
         {14, "END-EXEC"}});
  returnAbend(14);
  w(12, "END-IF");
}

// An XFER: under the return option the task returns to the target
// transaction, otherwise it starts it on the same terminal.
void MainLine::transfer() {
  const bool ret = returnForm();
  const bool recordOnly = a.hasXFERWithRecordOnly;
  w(12, "IF QYWRTS-XFER");
  // Written out rather than taken from inquireCheck, though to the same effect: the return form
  // exists on target 3 only, where the status field is QYWBINWK. The form that starts the
  // transaction makes no inquiry and tests the response of the START.
  if (ret && taskSet.useSPOption()) {
    w.all({{14, "EXEC TOVA INQUIRE TRANSACTION(QYWRTS-TGT-TRANSACTION)"}, {16, "STATUS(QYWBINWK)"}, {14, "END-EXEC"},
           {14, "IF (ZUVRESP NOT = KZBRESP(NORMAL))"}, {16, "OR (QYWBINWK NOT = KZBVALUE(ENABLED))"}});
    processError(16);
    errorCall(16, "QYWRTS-TGT-TRANSACTION");
    w.all({{16, "GO TO QYWTRANSFER-OF-CONTROL-X"}, {14, "END-IF"}});
  }
  // Only a return ends the task here. After a START the program runs on to the end of the section,
  // and QYWCONTROL performs the termination.
  if (ret) w(14, "PERFORM QYWTOVA-RTS-TERMINATE");
  if (recordOnly) {
    w(14, "IF QYWRTS-DXFR-XFER-REC-LEN > 0");
    if (ret) {
      w.all({{16, "MOVE QYWRTS-DXFR-XFER-REC-LEN"},
             {21, "TO QYWTOVA-TMP-2BYTE-COMP"},
             {16, "EXEC TOVA RETURN TRANSID(QYWRTS-TGT-TRANSACTION)"},
             {18, "COMMAREA(KZBCOMMAREA)"},
             {18, "LENGTH(QYWTOVA-TMP-2BYTE-COMP)"},
             {18, "IMMEDIATE"},
             {16, "END-EXEC"}});
      returnAbend(16);
    } else {
      w.all({{16, "MOVE QYWRTS-DXFR-XFER-REC-LEN"},
             {18, "TO QYWTOVA-TMP-2BYTE-COMP"},
             {16, "EXEC TOVA START TRANSID(QYWRTS-TGT-TRANSACTION)"},
             {18, "FROM(KZBCOMMAREA)"},
             {18, "LENGTH(QYWTOVA-TMP-2BYTE-COMP)"},
             {18, "TERMID(ZUVTRMID)"},
             {16, "END-EXEC"},
             {16, "IF ZUVRESP NOT = KZBRESP(NORMAL)"},
             {18, "MOVE 8179 TO QYWRTS-ERROR-NUM"}});
      errorCall(18, "QYWRTS-TGT-TRANSACTION");
      w(16, "END-IF");
    }
    w(14, "ELSE");
    // The transfer without a record, written at column 14 below, becomes the ELSE branch and moves
    // to column 16. The matching pop and END-IF depend on the same recordOnly flag.
    gen.pushRelativeIndent(2);
  }
  if (ret) {
    w.all({{14, "EXEC TOVA RETURN TRANSID(QYWRTS-TGT-TRANSACTION)"}, {16, "IMMEDIATE"}, {14, "END-EXEC"}});
    returnAbend(14);
  } else {
    w.all({{14, "EXEC TOVA START TRANSID(QYWRTS-TGT-TRANSACTION)"},
           {16, "TERMID(ZUVTRMID)"},
           {14, "END-EXEC"},
           {14, "IF ZUVRESP NOT = KZBRESP(NORMAL)"}});
    processError(16);
    errorCall(16, "QYWRTS-TGT-TRANSACTION");
    w(14, "END-IF");
  }
  if (recordOnly) {
    gen.popIndent();
    w(14, "END-IF");
  }
  w(12, "END-IF");
}

// The first rows of every DXFR block: the program is marked as entered by a
// DXFR and, on the host targets, a scheduled PSB is committed first.
void MainLine::dxfrCommit() {
  // Leaves the IF QYWRTS-DXFR open; xctlError writes its END-IF, so a DXFR block must start here
  // and finish there.
  w.all({{12, "IF QYWRTS-DXFR"},
         {14, "SET QYWRTS-IN-DXFR TO TRUE"},
         {14, "MOVE QYWAPP-SYNC-DXFRS-SW TO QYWRTS-INI-SYNC-DXFRS-SW"},
         {14, "MOVE QYWAPP-PSBNAME TO QYWRTS-GEN-PSB-NAME"}});
  if (!host()) return;
  w(14, "IF QYWRTS-PSB-PTR NOT = NULLS");
  // Without the sync option this narrows the commit to transfers to a program that is not a
  // generated one; with it, any DXFR that has a PSB pointer commits.
  if (!taskSet.useSyncOnDXFR()) w(16, "AND QYWRTS-XFER-DXFR-TO-NON-TVL");
  w(16, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
  w(16, svcCall());
  w.all({{38, "QYWRTS-REQUEST-BLOCK"}, {14, "END-IF"}});
}

// The transfer to a program that is no generated program ends the runtime
// first; a generated one runs on in the same runtime.
void nonTvlOrExecute(Lines& w, size_t column) {
  w(column, "IF QYWRTS-XFER-DXFR-TO-NON-TVL");
  w(column + 2, "PERFORM QYWTOVA-RTS-TERMINATE");
  w(column, "ELSE");
  w(column + 2, "SET QYWRTS-EXECUTE TO TRUE");
  w(column + 2, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE");
  w(column, "END-IF");
}

void xctlError(MainLine& l) {
  // The last two END-IFs close different things: the response test opened here and the IF
  // QYWRTS-DXFR from dxfrCommit.
  l.w.all({{14, "IF ZUVRESP NOT = KZBRESP(NORMAL)"}, {16, "MOVE 9029 TO QYWRTS-ERROR-NUM"}});
  l.errorCall(16, "QYWRTS-DXFR-APPLID");
  l.w.all({{14, "END-IF"}, {12, "END-IF"}});
}

void MainLine::webDxfr() {
  dxfrCommit();
  nonTvlOrExecute(w, 14);
  // The length is still the ZUVCALEN saved in QYWCONTROL, not that of the transfer record, so the
  // target program receives an area as long as the one this program was given.
  w.all({{14, "EXEC TOVA XCTL PROGRAM(QYWRTS-DXFR-APPLID)"},
         {16, "COMMAREA(KZBCOMMAREA)"},
         {16, "LENGTH(QYWTOVA-TMP-2BYTE-COMP)"},
         {14, "END-EXEC"}});
  xctlError(*this);
}

void MainLine::mainDxfr() {
  dxfrCommit();
  // A record travels in the communication area with its own length; with length 0 the ELSE branch
  // passes control without any area. Both branches need the runtime rows of nonTvlOrExecute ahead
  // of their XCTL.
  w.all({{14, "IF QYWRTS-DXFR-XFER-REC-LEN > 0"}, {16, "MOVE QYWRTS-DXFR-XFER-REC-LEN"}, {18, "TO QYWTOVA-TMP-2BYTE-COMP"}});
  nonTvlOrExecute(w, 16);
  w.all({{16, "EXEC TOVA XCTL PROGRAM(QYWRTS-DXFR-APPLID)"},
         {18, "COMMAREA(KZBCOMMAREA)"},
         {18, "LENGTH(QYWTOVA-TMP-2BYTE-COMP)"},
         {16, "END-EXEC"},
         {14, "ELSE"}});
  nonTvlOrExecute(w, 16);
  w.all({{16, "EXEC TOVA XCTL PROGRAM(QYWRTS-DXFR-APPLID)"}, {16, "END-EXEC"}, {14, "END-IF"}});
  xctlError(*this);
}

}  // namespace

void Task_GenAppl::yrbapcix() {
  // The writer is declared first because the MainLine refers to it; the braces then fill w, task,
  // a and target in the order they are declared.
  Lines w{modYRBAPCIX.get()};
  MainLine l{w, *this, *appl, static_cast<int>(taskSet.targSys())};
  l.control();
  yrbapidn();
  yrbapint();
  yrbapseg();
  l.gatherInput();
  // The section is performed from the rows of terminalCommArea alone, which a web transaction does
  // not get, so the two conditions must agree.
  if (!l.webTrans()) l.retrieveStartData();
  l.processInput();
  yrbapctl();
  l.dispatchOutput();
  yrbaperr();
  l.transferOfControl();
}
