// The entry logic of a program that another program calls (and of every
// program on the midrange target): QYWCONTROL attaches to the runtime or keeps
// the caller's state, receives the parameters, runs the processes and returns;
// QYWRECEIVE-COMMAREA-PARMS checks a communication area's length and addresses
// each parameter in it.
#include <cstdint>
#include <string>

#include "appl.h"
#include "codegen.h"
#include "environment.h"
#include "items.h"
#include "links.h"
#include "parts.h"
#include "records.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the COBOL of the QYWCONTROL section and, for a called program with parameters in a
// communication area, of the section that addresses them. yrbapcld derives one Context from the
// application and hands it to each writer in turn. They append to the same module, so the order of
// the calls is the order of the generated statements. Some generated IFs span writers: the
// first-entry test opens one, firstAndNestedEntry adds its ELSE and saveCallerState its END-IF, so
// these calls can't be reordered or skipped singly. State saved on entry is restored by
// runAndReturn under matching conditions.
ModuleSlot modYRBAPCLD("YRBAPCLD", "G2");

namespace {

constexpr uint8_t kCalled = 2, kCalledBatch = 3;
// The kind of a parameter sits in the low three bits, so it is compared only after masking with
// kParmKindBits.
constexpr uint8_t kRecordParm = 1, kMapParm = 2, kItemParm = 3, kParmKindBits = 7;
constexpr uint8_t kCommAreaData = 2, kCommAreaPointer = 3;
constexpr uint8_t kLinkageLocal = 1, kLinkageRemote = 4;
constexpr uint8_t kSegment = 5;
// The remote-return area at the end of a remote call's communication area.
constexpr uint32_t kRemoteReturnBytes = 12;
constexpr uint32_t kPointerBytes = 4;


// Both tests are needed: a record or map whose name happens to start with the prefix is addressed
// like any other record or map.
bool isPcbParm(const Tvl_NameRef& p) {
  return (p.kind & kParmKindBits) == kItemParm && p.name.str().starts_with("QYWPCB-");
}

// The PCB number a "QYWPCB-n" item stands for.
uint32_t pcbNumber(const Tvl_NameRef& p) {
  // The name must have at least the seven characters of the prefix, or substr throws. QYWPCB-12
  // gives 12; reading stops at the first character that is no digit, so a name with no digit after
  // the prefix gives 0.
  uint32_t n = 0;
  for (char ch : p.name.str().substr(7)) {
    if (ch < '0' || ch > '9') break;
    n = n * 10 + static_cast<uint32_t>(ch - '0');
  }
  return n;
}

// A parameter without a symbol counts as 0 bytes, both in the expected length and in the offsets
// of receiveSection.
uint32_t parmBytes(const Tvl_NameRef& p) { return p.symbol ? static_cast<uint32_t>(p.symbol->bytes()) : 0; }
std::string parmGenName(const Tvl_NameRef& p) { return p.symbol ? p.symbol->genName().str() : p.name.str(); }

// The facts the writers branch on, derived once by contextOf so that they agree with one another.
// It holds a reference to the application, which must outlive it.
struct Context {
  const Tvl_Appl& a;
  int target;
  bool opm;
  bool called;
  // The program's own call-link entry; a program the table does not name has
  // neither communication-area form nor special linkage.
  uint8_t parmForm = 0, linkage = 0;
  bool parameters = false, mapParm = false, recordParm = false;
  // The length the communication area must have. It stays 0 unless the program is called, has
  // parameters and takes them in one of the two communication-area forms.
  uint32_t len = 0;

  bool monitor() const { return monitorTarget(target); }
  bool commArea() const { return parmForm == kCommAreaData || parmForm == kCommAreaPointer; }
  // The data form asks only for a maximum above 0, while the pointer form compares it with the
  // area received. With two pointers len is 8, so a maximum of 8 needs no larger area and a
  // maximum of 100 does.
  bool largerCommArea() const {
    return a.hasCallAppl && ((parmForm == kCommAreaData && a.maxCommArea > 0) ||
                             (parmForm == kCommAreaPointer && a.maxCommArea > len));
  }
};

Context contextOf(const Tvl_Appl& a) {
  const int t = static_cast<int>(taskSet.targSys());
  Context c{a, t, static_cast<bool>(taskSet.hasCobol700OPM()), a.appType == kCalled || a.appType == kCalledBatch};
  // The link entry counts only for a called program that the table lists. Otherwise both values
  // stay 0, commArea() is false and no receiving code is written.
  if (c.called && a.callLink && a.callLink->listed) {
    c.parmForm = a.callLink->parmForm;
    c.linkage = static_cast<uint8_t>(a.callLink->linkage());
  }
  uint32_t count = 0, bytes = 0;
  for (auto* n = seqFirst<Tvl_NameRef*>(a.callParms); n; n = n->nextNode()) {
    const Tvl_NameRef& p = *n->element;
    ++count;
    bytes += parmBytes(p);
    if ((p.kind & kParmKindBits) == kMapParm) c.mapParm = true;
    if ((p.kind & kParmKindBits) == kRecordParm) c.recordParm = true;
  }
  c.parameters = count != 0;
  // Three parameters of 10, 20 and 30 bytes give 12 in the pointer form, 60 in the data form and
  // 72 in the data form of a remote call. The remote-return area is added to the data form alone.
  if (c.called && c.parameters) {
    if (c.parmForm == kCommAreaPointer) c.len = kPointerBytes * count;
    else if (c.parmForm == kCommAreaData) c.len = bytes + (c.linkage == kLinkageRemote ? kRemoteReturnBytes : 0);
  }
  return c;
}

// Written for monitor targets before anything else in the section, because it sets the address of
// QYWRTS-CONTROL-BLOCK, which the statements after it use.
void monitorAttach(SkeletonLines& w, const Context& c) {
  w.all({{12, "MOVE ZUVFN TO QYWAPP-ENTRY-FUNCTION"}, {12, "EXEC TOVA IGNORE CONDITION ERROR"}, {12, "END-EXEC"}});
  w(12, named("CALL \"", taskSet.uqkTWA, "\" USING KZBZUVLK"));
  w.all({{34, "KZBCOMMAREA"},
         {34, "QYWAPP-PROFILE"},
         {12, "SET ADDRESS OF QYWRTS-CONTROL-BLOCK"},
         {13, "TO QYWAPP-RTS-PTR"}});
  if (c.target == 3 || c.target == 8)
    w.all({{12, "EXEC TOVA HANDLE ABEND"}, {14, "PROGRAM(\"UQKESABD\")"}, {12, "END-EXEC"}});
}

// Takes the place of the QYWRTS-SET test on target 11. The IF on QYWRTS-INIT-PROFILE stays open:
// what follows, here and at the start of firstAndNestedEntry, belongs to its first-entry branch.
void midrangeFirstEntryTest(SkeletonLines& w, const Context& c) {
  if (!c.opm) w(12, "CALL \"WPXSETCE\"");
  // A program that is not called finds the runtime pointer in its own main parameter; a called one
  // passes the pointer to a runtime call. Either way it must be set before the SET ADDRESS lines
  // read it.
  if (!c.called) w(12, "SET QYWAPP-RTS-PTR TO QYWMAIN-RTS-PARM");
  else w(12, named("CALL \"", taskSet.uqkTWA, "\" USING QYWAPP-RTS-PTR"));
  w.all({{12, "SET ADDRESS OF QYWRTS-CONTROL-BLOCK"},
         {13, "TO QYWAPP-RTS-PTR"},
         {12, "SET ADDRESS OF QYWRTS-CBL-EXT"},
         {13, "TO QYWRTS-CBL-EXT-PTR"},
         {12, "SET QYWPARM-MAPS-INVALID TO TRUE"},
         {12, "IF QYWRTS-INIT-PROFILE = NULL"}});
  // The OPM form names an error-handling program. The other form registers a termination
  // procedure, except for remote links. runAndReturn withdraws that registration under the same
  // two conditions, so both places must change together.
  if (c.opm) {
    w.all({{12, "CALL \"QKVSETCE\" USING QYWABD-ERR-HNDL-PGM-NAME"},
           {34, "QYWABD-ERR-HNDL-SCOPE"},
           {34, "QYWABD-ERR-HNDL-FND-LIB"},
           {34, "QYWABD-PRIOR-ERR-HNDL-PGM-NAME"},
           {34, "QYWABD-ERROR-CODE"},
           {12, "END-CALL"}});
  } else {
    w.all({{14, "IF NOT (QYWAPP-LINK-TYPE-REMOTE)"},
           {16, "SET QYWTRM-CALL-STK-ENTRY-TRM-PROC  TO"},
           {18, "ENTRY \"WPXRCLAG\""},
           {16, "CALL \"HBTRTX\" USING QYWTRM-CALL-STK-ENTRY-TRM-PROC"},
           {36, "OMITTED"},
           {36, "OMITTED"},
           {16, "END-CALL"},
           {14, "END-IF"}});
  }
}

// Continues the first-entry branch that the caller has opened, writes its ELSE and then the
// nested-entry branch. The END-IF is left to saveCallerState.
void firstAndNestedEntry(SkeletonLines& w, Task_GenAppl& task, const Context& c) {
  const bool eleven = c.target == 11;
  const std::string adr = taskSet.uqkADR.str();
  // On first entry the control block is cleared before its address is taken. The nested branch
  // below repeats the address call without the clearing, which would wipe out the state the
  // calling program relies on.
  if (!c.monitor() && !eleven) {
    w(14, "MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK");
    w(14, "CALL \"" + adr + "\" USING QYWRTS-CONTROL-BLOCK");
    w(36, "QYWAPP-RTS-PTR");
  }
  if (taskSet.isNLSEnabled) {
    // These lines stand inside the open IF, hence two columns deeper. The indent must be popped at
    // once, or it would carry over to what is written later.
    gen.pushRelativeIndent(2);
    task.yrbapnls();
    gen.popIndent();
  }
  // The NULL caller profile marks the outermost program. The later tests of QYWAPP-CALLER-PROFILE
  // = NULL depend on it, among them the one in runAndReturn that decides between ending the
  // runtime and returning to a caller.
  w.all({{14, "MOVE \"QYWINITIALIZE\" TO QYWRTS-PRC-NAME"},
         {14, "MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME"},
         {14, "SET QYWAPP-CALLER-PROFILE TO NULL"}});
  if (eleven && !c.opm) {
    w(14, "SET QYWRTS-INIT-PROFILE TO ADDRESS OF QYWAPP-PROFILE");
  } else {
    w(14, "CALL \"" + adr + "\" USING QYWAPP-PROFILE");
    w(36, "QYWRTS-INIT-PROFILE");
  }
  w(12, "ELSE");
  if (!c.monitor() && !eleven) {
    w(14, "CALL \"" + adr + "\" USING QYWRTS-CONTROL-BLOCK");
    w(36, "QYWAPP-RTS-PTR");
  }
  // The caller's program name must reach QYWCALLER before this program's name replaces it in
  // QYWRTS-PGM-NAME. The caller's profile is kept as well, and runAndReturn puts both back.
  w.all({{14, "MOVE \"QYWINITIALIZE\" TO QYWRTS-PRC-NAME"},
         {14, "MOVE QYWRTS-PGM-NAME TO QYWCALLER"},
         {14, "MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME"},
         {14, "SET QYWAPP-CALLER-PROFILE TO QYWRTS-CURR-PROFILE"}});
  // Paired with the move back near the end of runAndReturn, which has the same condition.
  if (!c.a.hasQYWDLPSBAsInputParm && !eleven) w(14, "MOVE QYWDLPSB TO QYWCTL-HOLD-QYWDLPSB");
  // A program entered while the runtime is already terminating only identifies itself, initializes
  // its externals and cleans up its resources. It then restores the caller's profile and name
  // itself, because the GO TO passes over the rest of the section, including the restoring code at
  // its end.
  if (!eleven) {
    w(14, "IF QYWRTS-TERMINATE");
    w(16, "CALL \"" + adr + "\" USING QYWAPP-PROFILE");
    w.all({{38, "QYWRTS-CURR-PROFILE"},
           {16, "SET QYWCTL-IN-QYWTERMINATE TO TRUE"},
           {16, "PERFORM QYWAPPL-IDENTIFY"},
           {16, "PERFORM QYWEXTERNAL-INITIALIZATION"},
           {16, "PERFORM QYWRESRC-CLEANUP"},
           {16, "SET QYWRTS-CURR-PROFILE TO QYWAPP-CALLER-PROFILE"},
           {16, "MOVE QYWCALLER TO QYWRTS-PGM-NAME"},
           {16, "GO TO QYWCONTROL-X"},
           {14, "END-IF"}});
  }
}

// Closes the first-entry test, so these lines run for first and nested entries alike. What they
// put into the QYWCTL-HOLD fields is moved back by runAndReturn when there is a caller.
void saveCallerState(SkeletonLines& w, const Context& c) {
  w.all({{12, "END-IF"},
         {12, "MOVE QYWRTS-CTL-MODE TO QYWCTL-HOLD-CTL-MODE"},
         {12, "MOVE QYWRTS-CTL-REQUEST TO QYWCTL-HOLD-CTL-REQUEST"}});
  // Target 11 keeps neither link type nor parameter form; the restoring lines leave it out too.
  if (c.target != 11)
    w.all({{12, "MOVE QYWRTS-CALL-LINK-TYPE"},
           {14, "TO QYWCTL-HOLD-CALL-LINK-TYPE"},
           {12, "MOVE QYWRTS-CALL-PARM-FORM"},
           {14, "TO QYWCTL-HOLD-CALL-PARM-FORM"}});
  // The save must come before the field is blanked, or the caller's value would be lost.
  w.all({{12, "MOVE QYWSEGTR TO QYWSEGTR-SAVE"}, {12, "MOVE SPACES TO QYWSEGTR"}});
  // Raised once per entry and lowered again in runAndReturn under the same condition, so the count
  // is balanced on the normal path.
  if (c.a.hasQYWDLPCBAsInputParm) w(12, "COMPUTE QYWRTS-PCB-PASS-LVL-CNT = QYWRTS-PCB-PASS-LVL-CNT + 1");
  w.all({{12, "PERFORM QYWAPPL-IDENTIFY"}, {12, "PERFORM QYWINITIALIZE-STORAGE"}, {12, "PERFORM QYWREFRESH-STORAGE"}});
}

// The error of a communication area of the wrong length: number 9032 for a
// remote call from outside the generated programs, else 32. `contentColumn`
// is where the midrange error program's message text stands.
void lengthError(SkeletonLines& w, const Context& c, size_t contentColumn, const char* content) {
  // These lines stand inside an IF that the caller of this function has opened and must close. The
  // runtime is initialized first if it is not yet set, and no error is raised when it is then
  // terminating.
  w(14, "IF NOT QYWRTS-SET");
  w(16, named("CALL \"", taskSet.uqkINT, "\" USING QYWRTS-CONTROL-BLOCK"));
  w.all({{14, "END-IF"}, {14, "IF NOT QYWRTS-TERMINATE"}});
  if (c.linkage == kLinkageRemote)
    w.all({{16, "IF QYWAPP-CALLER-PROFILE = NULL"},
           {18, "MOVE 9032 TO QYWRTS-ERROR-NUM"},
           {16, "ELSE"},
           {18, "MOVE 32 TO QYWRTS-ERROR-NUM"},
           {16, "END-IF"}});
  else
    w(16, "MOVE 32 TO QYWRTS-ERROR-NUM");
  // Target 11 passes the message content directly to the error program. Other targets send the
  // request block through the service program, and there contentColumn and content are not used.
  if (c.target == 11) {
    w(16, named("CALL \"", taskSet.uqkERR, "\" USING"));
    w(38, "QYWRTS-CONTROL-BLOCK");
    w(contentColumn, content);
    w.all({{38, "QYWAPP-APPL-NAME"}, {38, "LENGTH OF QYWAPP-APPL-NAME"}});
  } else {
    w(16, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
    w(38, "QYWRTS-ERROR-REQUEST-BLOCK");
  }
  w(14, "END-IF");
}

// With parameters, only the PERFORM is written here. Its conditions (called, a communication-area
// form, parameters present) must match those under which yrbapcld writes the section, or the
// PERFORM would name a section that does not exist.
void receiveParameters(SkeletonLines& w, const Context& c) {
  if (!c.called || !c.commArea()) return;
  if (c.parameters) {
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"},
           {14, "AND QYWAPP-ENTRY-FUNCTION NOT = X\"0E04\""},
           {14, "AND NOT QYWRTS-ENTRY-FROM-TSMODULE"},
           {14, "PERFORM QYWRECEIVE-COMMAREA-PARMS"},
           {12, "END-IF"}});
    return;
  }
  // Without parameters the area should carry no data, which is checked for local and remote
  // linkage. A local call fails with any length above 0. A remote call may bring the 12 bytes of
  // its return area, here at position 1, so 12 passes and 13 is an error.
  if (c.linkage != kLinkageLocal && c.linkage != kLinkageRemote) return;
  if (c.linkage == kLinkageRemote)
    w.all({{12, "SET ADDRESS OF QYWCOMMAREA-REMOTE-RETURN"},
           {13, "TO ADDRESS OF KZBCOMMAREA(1:1)"},
           {12, "IF ZUVCALEN > 12"}});
  else
    w(12, "IF ZUVCALEN > ZERO");
  // These conditions continue the IF that either branch above has left open.
  w.all({{14, "AND QYWAPP-ENTRY-FUNCTION NOT = X\"0E04\""},
         {14, "AND NOT QYWRTS-ENTRY-FROM-TSMODULE"},
         {14, "AND NOT QYWRTS-TERMINATE-ON-ERROR"}});
  lengthError(w, c, 25, "BY CONTENT   \"C0x00, M0032:1;\"");
  w(12, "END-IF");
}

// Each step is guarded anew by QYWRTS-TERMINATE-ON-ERROR, because a step before it may have raised
// an error. A new step needs its own guard.
void mapsAndPsb(SkeletonLines& w, const Context& c) {
  const Tvl_Appl& a = c.a;
  w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}, {14, "PERFORM QYWEXTERNAL-INITIALIZATION"}, {12, "END-IF"}});
  if (a.hasAnyMapIO())
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}, {14, "PERFORM QYWINITIALIZE-MAPS"}, {12, "END-IF"}});
  // The maps are marked valid only after all parameter maps have been filled from the call.
  // runAndReturn copies them back only if that mark is set, so an error before this point leaves
  // the caller's map data untouched by the copy.
  if (c.mapParm) {
    w(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR");
    for (auto* n = seqFirst<Tvl_Map*>(a.usedMaps); n; n = n->nextNode())
      if (n->element->parameterMark) n->element->moveDataFromCall();
    w.all({{14, "SET QYWPARM-MAPS-VALID TO TRUE"}, {12, "END-IF"}});
  }
  if (c.target == 11 && !c.called && a.workStorRecord)
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND"},
           {19, "QYWRTS-IN-WSR-REC-PTR NOT = NULL"},
           {14, "PERFORM QYWMOVE-TO-PWSR"},
           {12, "END-IF"}});
  if (!a.requiresPSB) return;
  if (a.hasQYWDLPSBAsInputParm) {
    w(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR");
    // On a monitor target the outermost program first supplies its own PSB name, and scheduling
    // takes place only if there is a PSB pointer. The other targets schedule without that test.
    if (c.monitor()) {
      w.all({{14, "IF QYWAPP-CALLER-PROFILE = NULL"},
             {16, "MOVE QYWPSB-NAME TO QYWRTS-PSBNAME"},
             {14, "END-IF"},
             {14, "IF QYWRTS-PSB-PTR NOT = NULL"},
             {16, "PERFORM QYWSCHEDULE-PSB"},
             {14, "END-IF"}});
    } else {
      w(14, "PERFORM QYWSCHEDULE-PSB");
      if (c.target == 2)
        w.all({{14, "IF QYWAPP-CALLER-PROFILE = NULL"},
               {16, "MOVE QYWPCB-LTERM-0 TO QYWLTERM"},
               {16, "MOVE QYWPCB-USER-0  TO QYWUSR"},
               {37, "QYWUSRID"},
               {14, "END-IF"}});
    }
    w(12, "END-IF");
  } else if (a.hasQYWDLPCBAsInputParm) {
    if (c.monitor()) {
      w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}, {14, "MOVE QYWRTS-CHANGE-PSB TO QYWRTS-SVCS-NUM"}});
      w(14, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
      w.all({{36, "QYWRTS-REQUEST-BLOCK"},
             {12, "END-IF"},
             {12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"},
             {14, "SET ADDRESS OF QYWRTS-HQU-AREAS TO QYWRTS-HQU-IO-ADDRESS"},
             {14, "IF QYWAPP-CALLER-PROFILE = NULL"},
             {16, "SET ADDRESS OF QYWPSB-LIST-PTR TO QYWRTS-PSB-PTR"},
             {16, "SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR"},
             {14, "END-IF"},
             {12, "END-IF"}});
    } else {
      w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND"},
             {15, "QYWAPP-CALLER-PROFILE = NULL"},
             {14, "SET ADDRESS OF QYWPSB-LIST-PTR TO QYWRTS-PSB-PTR"},
             {14, "SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR"}});
      for (auto* n = seqFirst<Tvl_NameRef*>(a.callParms); n; n = n->nextNode()) {
        const Tvl_NameRef& p = *n->element;
        // This test comes before pcbNumber, which relies on the prefix being there.
        if (!p.name.isLike("QYWPCB-*")) continue;
        // The midrange batch target numbers the list as stored, from 0.
        const uint32_t stored = pcbNumber(p);
        // For QYWPCB-2 this sets entry 3 of the list, or entry 2 on target 7.
        w(14, "SET QYWPSB-ADDRESS(" + std::to_string(c.target == 7 ? stored : stored + 1) + ")");
        w(16, "TO ADDRESS OF " + parmGenName(p));
        if (c.target == 2 && stored == 0)
          w.all({{14, "MOVE QYWPCB-LTERM-0 TO QYWLTERM"}, {14, "MOVE QYWPCB-USER-0  TO QYWUSR"}, {37, "QYWUSRID"}});
      }
      w(12, "END-IF");
    }
  } else if (c.monitor()) {
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND"},
           {15, "QYWRTS-PSB-PTR NOT = NULL"},
           {14, "PERFORM QYWSCHEDULE-PSB"},
           {12, "END-IF"}});
  }
}

// Replaces the received area by a larger one for the program's own calls. The entry address is
// saved before KZBCOMMAREA is moved, so that runAndReturn can go back to it. This follows
// receiveParameters, so the parameters have been addressed in the received area by then.
void largerCommArea(SkeletonLines& w, const Context& c) {
  w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"},
         {14, "SET QYWAPP-ENTRY-COMMAREA-PTR TO ADDRESS OF KZBCOMMAREA"},
         {14, "EXEC TOVA GETMAIN"},
         {16, "SET(QYWPOINTER-PTR)"}});
  w(16, "FLENGTH(" + std::to_string(c.a.maxCommArea) + ")");
  w.all({{16, "INITIMG(QYWWRK-INIT-STORAGE)"},
         {14, "END-EXEC"},
         {14, "SET ADDRESS OF KZBCOMMAREA TO QYWPOINTER-PTR"},
         {14, "IF ZUVRESP NOT = KZBRESP(NORMAL)"},
         {16, "EXEC TOVA ABEND"}});
  w(18, "ABCODE(\"" + uqkAbendTOVA->str() + "\")");
  w.all({{16, "END-EXEC"}, {14, "END-IF"}, {12, "END-IF"}});
}

// A remote caller receives each variable record up to its current length;
// the rest of the record is cleared.
void clearRecordTails(SkeletonLines& w) {
  // Goes through all records of the program and picks the parameters that have either an
  // occurrence count or a length item.
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record& r = *n->element;
    if (!r.parameterMark || (!r.numOccursItem && !r.varLengthSymbol)) continue;
    if (r.numOccursItem && r.occurringItem) {
      // QYWBINWK becomes the 1-based position just behind the data in use. With the occurring item
      // at offset 20, 10 bytes per occurrence and a count of 3, it is 21 + 30 = 51.
      w(12, "COMPUTE QYWBINWK = " + std::to_string(r.occurringItem->offset + 1) + " +");
      w(14, "(" + r.numOccursItem->qualName().str() + " * " + std::to_string(r.occurringItem->bytes()) + ")");
    } else if (r.varLengthSymbol) {
      const auto* item = dynamic_cast<const Tvl_RecordItem*>(r.varLengthSymbol);
      // A segment's length counts from its length item, so that item's offset is added: offset 4
      // and length 30 give position 35. For other records the length counts from the start of the
      // record, which gives 31.
      if (r.recordType == kSegment) {
        w(12, "COMPUTE QYWBINWK = " + r.varLengthSymbol->qualName().str());
        w(29, "+ " + std::to_string((item ? item->offset : 0) + 1));
      } else {
        w(12, "COMPUTE QYWBINWK = " + r.varLengthSymbol->qualName().str() + " + 1");
      }
    } else {
      // An occurrence count without an occurring item, and no length item either, gives no
      // position to clear from.
      continue;
    }
    // The number of bytes left: a maximum size of 120 and position 51 give 70. A full record gives
    // 0, and the generated IF then skips the MOVE, since a reference of length 0 is not valid.
    w(12, "COMPUTE QYWBINWK2 = " + std::to_string(r.recordMaxSize) + " - (QYWBINWK - 1)");
    w.all({{12, "IF QYWBINWK2 > 0"}, {14, "MOVE LOW-VALUES"}});
    w(16, "TO " + r.genName().str() + "(QYWBINWK:QYWBINWK2)");
    w(12, "END-IF");
  }
}

// Runs the processes and then undoes the entry steps. Data goes back to the caller first, then the
// area and the return code are settled, and only after that is the runtime ended or the caller's
// state restored.
void runAndReturn(SkeletonLines& w, const Context& c) {
  const Tvl_Appl& a = c.a;
  const bool eleven = c.target == 11;
  w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}, {14, "PERFORM QYWRUN-PROCESSES"}, {12, "END-IF"}});
  if (a.hasQYWDLPSBAsInputParm || c.mapParm) {
    w(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR");
    if (a.hasQYWDLPSBAsInputParm)
      w.all({{14, "MOVE QYWRTS-PSBNAME TO QYWPSB-NAME"}, {14, "SET QYWPSB-LIST-PTR-PTR TO QYWRTS-PSB-PTR"}});
    if (c.mapParm) {
      // The mark is reset together with the copy, so map parameters count as invalid again once
      // the program has returned.
      w.all({{14, "IF QYWPARM-MAPS-VALID"}, {16, "SET QYWPARM-MAPS-INVALID TO TRUE"}});
      for (auto* n = seqFirst<Tvl_Map*>(a.usedMaps); n; n = n->nextNode())
        if (n->element->parameterMark) n->element->moveDataToCall();
      w(14, "END-IF");
    }
    w(12, "END-IF");
  }
  if (a.hasQYWDLPCBAsInputParm) w(12, "COMPUTE QYWRTS-PCB-PASS-LVL-CNT = QYWRTS-PCB-PASS-LVL-CNT - 1");
  // The same test decides whether the larger area was obtained. FREEMAIN must come before the
  // address is set back, or it would name the caller's area instead of the obtained one.
  if (c.largerCommArea())
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"},
           {14, "EXEC TOVA FREEMAIN"},
           {16, "DATA(KZBCOMMAREA)"},
           {14, "END-EXEC"},
           {14, "SET ADDRESS OF KZBCOMMAREA TO QYWAPP-ENTRY-COMMAREA-PTR"},
           {12, "END-IF"}});
  const bool remote = c.parmForm == kCommAreaData && c.linkage == kLinkageRemote;
  if (c.called && c.monitor() && remote) {
    if (c.recordParm) clearRecordTails(w);
    // Only the outermost program reports an error in the remote-return area. Date and time are
    // packed into numbers: year 24, month 7 and day 3 give 240703, and 14:05:09 gives 140509.
    w.all({{12, "IF QYWRTS-TERMINATE-ON-ERROR AND"}, {15, "QYWAPP-CALLER-PROFILE = NULL"}});
    w(14, "MOVE " + uqkAbendStandard->str() + " TO QYWCOMMAREA-REMOTE-RETURN-CODE");
    w.all({{14, "COMPUTE QYWCOMMAREA-REMOTE-RETURN-DATE ="},
           {22, "QYWRTS-LAST-ERR-DATE-YY * 10000 +"},
           {22, "QYWRTS-LAST-ERR-DATE-MM * 100 +"},
           {22, "QYWRTS-LAST-ERR-DATE-DD"},
           {14, "COMPUTE QYWCOMMAREA-REMOTE-RETURN-TIME ="},
           {22, "QYWRTS-LAST-ERR-TIME-HH * 10000 +"},
           {22, "QYWRTS-LAST-ERR-TIME-MM * 100 +"},
           {22, "QYWRTS-LAST-ERR-TIME-SS"},
           {12, "END-IF"}});
  }
  // A monitor program with a communication area does not set RETURN-CODE. The others put the value
  // into QYWCTL-RETURN-CODE now, before the runtime is ended, and move it to RETURN-CODE as the
  // last statement of the section.
  const bool monitorCommArea = c.monitor() && c.commArea();
  if (!monitorCommArea) {
    w(12, "IF QYWRTS-TERMINATE-ON-ERROR");
    w(14, "MOVE " + uqkAbendStandard->str() + " TO QYWCTL-RETURN-CODE");
    w.all({{12, "ELSE"}, {14, "MOVE QYWRCODE TO QYWCTL-RETURN-CODE"}, {12, "END-IF"}});
  }
  // Opens the choice between ending the runtime and going back to a caller. On monitor targets two
  // special kinds of entry also count as outermost, whatever profile was found on entry.
  w(12, "IF QYWAPP-CALLER-PROFILE = NULL");
  if (c.monitor())
    w.all({{14, "OR QYWAPP-ENTRY-FUNCTION = X\"0E04\""},
           {14, "OR QYWRTS-ENTRY-FROM-TSMODULE"},
           {14, "SET QYWAPP-CALLER-PROFILE TO NULL"}});
  // Error reporting is left out for target 11 and for remote calls in the data form. The closing
  // message is narrower still: it needs a monitor target or target 6 or 16, and a program that is
  // not called batch.
  if (c.called && !eleven && !remote) {
    w.all({{14, "IF QYWRTS-TERMINATE-ON-ERROR"}, {16, "PERFORM QYWREPORT-ERRS-ON-TERMINATN"}, {14, "END-IF"}});
    if ((c.monitor() || c.target == 6 || c.target == 16) && a.appType != kCalledBatch)
      w.all({{14, "IF QYWRTS-TERMINAL-ATTACHED"}, {16, "PERFORM QYWSEND-QYWCLOSE-MESSAGE"}, {14, "END-IF"}});
  }
  if (c.monitor()) {
    w(14, "PERFORM QYWTOVA-RTS-TERMINATE");
  } else {
    w(14, named("CALL \"", taskSet.uqkTRM, "\" USING QYWRTS-CONTROL-BLOCK"));
    w(36, "QYWRTS-REQUEST-BLOCK");
  }
  // Withdraws the procedure that midrangeFirstEntryTest registered. Like the registration, it
  // belongs to the outermost entry and is skipped for remote links.
  if (eleven && !c.opm)
    w.all({{14, "IF NOT (QYWAPP-LINK-TYPE-REMOTE)"},
           {16, "SET QYWTRM-CALL-STK-ENTRY-TRM-PROC TO"},
           {18, "ENTRY \"WPXRCLAG\""},
           {16, "CALL \"HBTUTX\" USING QYWTRM-CALL-STK-ENTRY-TRM-PROC"},
           {36, "OMITTED"},
           {14, "END-IF"}});
  // The nested case restores what was saved on entry. Control mode and request are restored only
  // when the runtime is not terminating, so that a termination under way is not overwritten on its
  // way up to the caller.
  w.all({{12, "ELSE"},
         {14, "SET QYWRTS-CURR-PROFILE TO QYWAPP-CALLER-PROFILE"},
         {14, "MOVE QYWCALLER TO QYWRTS-PGM-NAME"},
         {14, "MOVE QYWSEGTR-SAVE TO QYWSEGTR"},
         {14, "IF NOT QYWRTS-TERMINATE"},
         {16, "MOVE QYWCTL-HOLD-CTL-MODE TO QYWRTS-CTL-MODE"},
         {16, "MOVE QYWCTL-HOLD-CTL-REQUEST TO QYWRTS-CTL-REQUEST"},
         {14, "END-IF"}});
  if (!eleven)
    w.all({{14, "MOVE QYWCTL-HOLD-CALL-LINK-TYPE"},
           {16, "TO QYWRTS-CALL-LINK-TYPE"},
           {14, "MOVE QYWCTL-HOLD-CALL-PARM-FORM"},
           {16, "TO QYWRTS-CALL-PARM-FORM"}});
  if (!a.hasQYWDLPSBAsInputParm && !eleven) w(14, "MOVE QYWCTL-HOLD-QYWDLPSB TO QYWDLPSB");
  // Just one of the two forms is written, and each ends with the period that closes the section's
  // last sentence before the exit paragraph.
  if (eleven || monitorCommArea) {
    w(12, "END-IF.");
  } else {
    w.all({{12, "END-IF"}, {12, "MOVE QYWCTL-RETURN-CODE TO RETURN-CODE."}});
  }
  w.exit("QYWCONTROL");
}

// The length is checked first and the parameters are addressed afterwards, because an address into
// an area that is too short would point past its end.
void receiveSection(SkeletonLines& w, const Context& c) {
  w.commentBlock(15);
  w.open("QYWRECEIVE-COMMAREA-PARMS");
  const std::string len = std::to_string(c.len);
  if (c.linkage == kLinkageLocal || c.linkage == kLinkageRemote) {
    if (c.parmForm == kCommAreaData) {
      // The return area is the last 12 bytes: with a length of 72 it starts at 61. The length here
      // already includes those 12 bytes, so the position is at least 1.
      if (c.linkage == kLinkageRemote) {
        w(12, "SET ADDRESS OF QYWCOMMAREA-REMOTE-RETURN");
        w(13, "TO ADDRESS OF KZBCOMMAREA(" + std::to_string(c.len - 11) + ":1)");
      }
      w(12, "IF ZUVCALEN NOT = " + len);
    } else {
      // The pointer list may end with an extra word of HIGH-VALUES, so two lengths are valid. Two
      // parameters need 8 bytes without that word and 12 with it. An area below 4 bytes has no
      // last word to examine and is an error in itself.
      w.all({{12, "IF ZUVCALEN < 4 OR"}, {15, "(KZBCOMMAREA(ZUVCALEN - 3:4) = HIGH-VALUES AND"}});
      w(16, "ZUVCALEN NOT = " + std::to_string(c.len + kPointerBytes) + ") OR");
      w(15, "(KZBCOMMAREA(ZUVCALEN - 3:4) NOT = HIGH-VALUES AND");
      w(16, "ZUVCALEN NOT = " + len + ")");
    }
    lengthError(w, c, 27, "BY CONTENT \"C0x00, M0032:1;\"");
    // After a length error the section is left without addressing any parameter.
    w.all({{14, "GO TO QYWRECEIVE-COMMAREA-PARMS-X"}, {12, "END-IF"}});
  }
  // COBOL positions and subscripts start at 1. In the data form, parameters of 10, 20 and 30 bytes
  // start at 1, 11 and 31; in the pointer form each one takes the next entry.
  uint32_t offset = 1, pointer = 1;
  for (auto* n = seqFirst<Tvl_NameRef*>(c.a.callParms); n; n = n->nextNode()) {
    const Tvl_NameRef& p = *n->element;
    const std::string g = parmGenName(p);
    const uint8_t kind = p.kind & kParmKindBits;
    const bool pcb = isPcbParm(p);
    std::string first;
    // In the data form the area holds a PCB's address, not the PCB. The redirect pointer is laid
    // over those bytes, and the PCB is then addressed through it. In the pointer form the list
    // entry is used directly.
    if (pcb) first = c.parmForm == kCommAreaData ? "QYWWRK-REDIRECT-PTR" : g;
    else if (kind == kItemParm && p.name == "QYWDLPSB") first = "QYWPSB-CONTROL";
    else if (kind == kMapParm) first = "QYWAE-" + g;
    else if (kind == kRecordParm) first = "QYWRCD-" + g + "-GP";
    else first = g;
    w(12, "SET ADDRESS OF " + first);
    if (c.parmForm == kCommAreaData) {
      w(13, "TO ADDRESS OF QYWCOMMAREA(" + std::to_string(offset) + ":1)");
      if (pcb) {
        w(13, "SET ADDRESS OF " + g);
        w(14, "TO QYWWRK-REDIRECT-PTR");
      }
      // The same byte counts were summed in contextOf for the expected length, so offsets and
      // length agree only while both use parmBytes.
      offset += parmBytes(p);
    } else {
      w(13, "TO QYWCOMMAREA-PTR(" + std::to_string(pointer++) + ")");
    }
  }
  // The SET statements carry no period of their own; this line ends the sentence, even if the loop
  // wrote nothing.
  w(12, "CONTINUE.");
  w.exit("QYWRECEIVE-COMMAREA-PARMS");
}

}  // namespace

void Task_GenAppl::yrbapcld() {
  const Context c = contextOf(*appl);
  SkeletonLines w{modYRBAPCLD.get()};
  if (!(c.target == 11 && !c.called)) w.commentBlock(14);
  w.open("QYWCONTROL");
  if (c.monitor()) monitorAttach(w, c);
  if (c.target == 11) {
    midrangeFirstEntryTest(w, c);
  } else {
    // The counterpart of the midrange test: this IF too is left open for firstAndNestedEntry to
    // continue.
    w.all({{12, "SET QYWPARM-MAPS-INVALID TO TRUE"}, {12, "IF NOT QYWRTS-SET"}});
  }
  firstAndNestedEntry(w, *this, c);
  saveCallerState(w, c);
  receiveParameters(w, c);
  mapsAndPsb(w, c);
  if (c.largerCommArea()) largerCommArea(w, c);
  runAndReturn(w, c);
  yrbapidn();
  yrbapint();
  yrbapctl();
  yrbaperr();
  if (c.called && c.parameters && c.commArea()) receiveSection(w, c);
}
