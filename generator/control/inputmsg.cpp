// The input-message sections of a message-driven program: a message without a
// map starts the application (restoring the record it carries), a map message
// is checked against the saved state, then the attention identifier decides
// between help, return from help and the application.
#include <cstdint>
#include <string>

#include "appl.h"
#include "parts.h"
#include "records.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the COBOL sections that receive one input message and decide what runs next.
// QYWPROCESS-INPUT-MESSAGE resets the runtime fields and branches on the kind of message; the map
// branch first settles lost state and saved error messages, then sorts the key into help, return
// from help or normal work. The sections share the runtime control block, whose QYWRTS-IN flags
// tell what was saved with the last output. Storage is initialised before saved data is restored
// over it. The generator writes a section under the same conditions as the PERFORM that names it,
// so the two must change together.
ModuleSlot modYRBAPICL("YRBAPICL", "J2");

namespace {

constexpr uint8_t kWebTrans = 4;

// What the section writers need to know about one application, gathered once by yrbapicl. It holds
// a reference to the application, which must outlive it.
struct Input {
  const Tvl_Appl& a;
  std::string record, map;  // generated names; empty when the application has none
  std::string svc, adr;
  // True when the record travels in the scratch-pad area and is to be copied from there; otherwise
  // it is taken from the message text.
  bool spaCopy;
  // Zero means that there is no status byte. Another value turns on the lost-state check and takes
  // one byte off the scratch-pad data when the record is restored.
  int32_t spaPosition;
  bool hasRecord() const { return a.workStorRecord != nullptr; }
  bool hasMap() const { return a.firstMap != nullptr; }
  // "NAME OF QYWWS-NAME-GP": the working-storage record in its group.
  std::string recordInGroup() const { return record + " OF QYWWS-" + record + "-GP"; }
  std::string groupOf() const { return "OF QYWWS-" + record + "-GP"; }
  // Opens the service call with its first argument and no period. The caller writes the request
  // block and other arguments on the lines that follow.
  std::string callSvc() const { return "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK"; }
  // The application itself, or the transfer loop when a DXFR without
  // parameters may end it.
  const char* application() const {
    return a.hasDXFRWithNoParms ? "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS" : "PERFORM QYWPERFORM-APPLICATION";
  }
};

void terminateExit(SkeletonLines& w, size_t column, const std::string& section) {
  // Placed after runtime calls and performed sections that can fail, so that the steps behind them
  // do not work on data that was never delivered. `section` must be the one being written, as the
  // jump goes to its own exit.
  w(column, "IF QYWRTS-TERMINATE-ON-ERROR");
  w(column + 2, "GO TO " + section + "-X");
  w(column, "END-IF");
}

void initialiseMaps(SkeletonLines& w, size_t column, const std::string& section) {
  w(column, "PERFORM QYWINITIALIZE-MAPS");
  terminateExit(w, column, section);
}

// Each saved part stays saved for the next output.
void keepSaved(SkeletonLines& w, size_t column, bool closeWithPeriod) {
  // The IN flags describe the message just read and the others the output to come, so a path that
  // shows a map again without running the application has to carry them over. Without this the
  // next input would find its context marked as not saved. The period is written when this block
  // ends the section.
  w(column, "IF QYWRTS-IN-CONTEXT-SAVED");
  w(column + 2, "SET QYWRTS-CONTEXT-SAVED TO TRUE");
  w(column, "END-IF");
  w(column, "IF QYWRTS-IN-WSR-SAVED");
  w(column + 2, "SET QYWRTS-WSR-SAVED TO TRUE");
  w(column, "END-IF");
  w(column, "IF QYWRTS-IN-XFER-MAP-SAVED");
  w(column + 2, "SET QYWRTS-XFER-MAP-SAVED TO TRUE");
  w(column, closeWithPeriod ? "END-IF." : "END-IF");
}

void processInputMessage(SkeletonLines& w, const Input& in) {
  const char* const section = "QYWPROCESS-INPUT-MESSAGE";
  w.commentBlock(6);
  w.open(section);
  // Clears what an earlier message may have left in the control block, such as transfer pointers
  // and message text. The current transaction becomes the target, so it stands unless a later step
  // names another.
  w.all({{12, "SET QYWRTS-EXECUTE TO TRUE"},
         {12, "MOVE ALL \"N\" TO QYWRTS-SSM-STATUS"},
         {12, "MOVE SPACES TO QYWRTS-QYWMSG"},
         {12, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL"},
         {12, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN"},
         {12, "SET QYWRTS-XFER-MAP-PTR TO NULL"},
         {12, "MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION"},
         {12, "MOVE SPACES TO QYWRTS-DXFR-APPLID"},
         {12, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP"}});
  // This application type has no split by message kind: it prepares storage and maps and enters
  // the transfer loop, and no other section is written for it.
  if (in.a.appType == kWebTrans) {
    w.all({{12, "PERFORM QYWINITIALIZE-STORAGE"}, {12, "PERFORM QYWREFRESH-STORAGE"}});
    if (in.a.hasAnyMapIO()) initialiseMaps(w, 12, section);
    w.all({{12, "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS"}, {12, "CONTINUE."}});
    w.exit(section);
    return;
  }
  w(12, "IF QYWRTS-IN-MSG");
  // With neither a record to receive nor a first map to show, a non-map message needs no section
  // of its own, and the application is started in line.
  if (in.hasRecord() || in.hasMap()) {
    w(14, "PERFORM QYWHANDLE-NON-MAP-MSG");
  } else {
    w.all({{14, "PERFORM QYWINITIALIZE-STORAGE"}, {14, "PERFORM QYWREFRESH-STORAGE"}});
    if (in.a.hasAnyMapIO()) initialiseMaps(w, 14, section);
    w(14, in.application());
  }
  w.all({{12, "ELSE"}, {14, "PERFORM QYWHANDLE-MAP-MSG"}, {12, "END-IF."}});
  w.exit(section);
}

// The record the message carries: from the scratch-pad area or from the
// message text, at most the record's length.
void takeRecord(SkeletonLines& w, const Input& in) {
  // The two sources differ in how they treat an absent record. The scratch-pad form moves the
  // length when there is data and this is not the first time, and otherwise leaves it as it was.
  // The text form computes it: with a QYWNOMAP-LL of 112 and a header of 12 bytes the record is
  // 100 bytes long, and a length at or below the header, or a text of blanks, gives zero.
  if (in.spaCopy) {
    w.all({{12, "IF QYWCTL-SPA-IO-LEN NOT = ZERO AND"},
           {15, "QYWCTL-SPA-IO-DATA NOT = SPACES AND"},
           {15, "QYWCTL-SPA-NOT-1ST-TIME"},
           {14, "MOVE QYWCTL-SPA-IO-LEN TO QYWRTS-IN-WSR-REC-LEN"},
           {12, "END-IF"}});
  } else {
    w.all({{12, "COMPUTE QYWRTS-IN-WSR-REC-LEN ="},
           {14, "QYWNOMAP-LL - LENGTH OF QYWNOMAP-HEADER"},
           {12, "IF QYWRTS-IN-WSR-REC-LEN > 0"},
           {14, "IF QYWNOMAP-DATA(1:QYWRTS-IN-WSR-REC-LEN) = SPACES"},
           {16, "MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN"},
           {14, "END-IF"},
           {12, "ELSE"},
           {14, "MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN"},
           {12, "END-IF"}});
  }
  // The length is cut to that of the record so that a long message cannot overwrite what lies
  // behind it: 100 bytes for a record of 80 become 80. A shorter message fills the front, and the
  // rest keeps its initial values.
  w(12, "IF QYWRTS-IN-WSR-REC-LEN > 0");
  w(14, "IF QYWRTS-IN-WSR-REC-LEN > LENGTH OF");
  w(18, in.recordInGroup());
  w(16, "MOVE LENGTH OF " + in.recordInGroup());
  w(18, "TO QYWRTS-IN-WSR-REC-LEN");
  w(14, "END-IF");
  w(14, in.spaCopy ? "MOVE QYWCTL-SPA-IO-DATA(1:QYWRTS-IN-WSR-REC-LEN)" : "MOVE QYWNOMAP-DATA(1:QYWRTS-IN-WSR-REC-LEN)");
  w(16, "TO " + in.recordInGroup());
  w(18, "(1:QYWRTS-IN-WSR-REC-LEN)");
  // With a first map the application does not run yet, so the record is also registered as the
  // transfer record by address and length. The length is that of the whole record, not of the part
  // received.
  if (in.hasMap()) {
    w(14, "CALL \"" + in.adr + "\" USING");
    w(36, in.recordInGroup());
    w(36, "QYWRTS-DXFR-XFER-REC-PTR");
    w(14, "MOVE LENGTH OF " + in.recordInGroup());
    w(16, "TO QYWRTS-DXFR-XFER-REC-LEN");
  }
  w(12, "END-IF");
}

void handleNonMapMessage(SkeletonLines& w, const Input& in) {
  const char* const section = "QYWHANDLE-NON-MAP-MSG";
  w.commentBlock(29);
  w.open(section);
  // The initial profile is made current before storage is set up. The message's record is moved in
  // afterwards, as initialisation would wipe it out.
  w.all({{12, "SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE"},
         {12, "PERFORM QYWINITIALIZE-STORAGE"},
         {12, "PERFORM QYWREFRESH-STORAGE"}});
  if (in.hasRecord()) takeRecord(w, in);
  // When there is a first map it is shown and the application waits for its input. The map is
  // cleared before it is formatted for output, and a failed clear leaves the section so that
  // nothing is formatted from it.
  if (in.hasMap()) {
    w(12, "SET QYWRTS-INIT-FIRST-MAP TO TRUE");
    w(12, "CALL \"" + in.adr + "\" USING");
    w.all({{34, "QYWAPP-PROFILE"},
           {34, "QYWRTS-CURR-PROFILE"},
           {12, "MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP"},
           {12, "SET QYWRTS-FIRST-MAP TO TRUE"},
           {12, "SET QYWMSR-SET-CLEAR TO TRUE"},
           {12, "MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID"}});
    w(12, in.callSvc());
    w(42, "QYWMSR-REQUEST-BLOCK");
    w(42, "QYWMP-" + in.map);
    terminateExit(w, 12, section);
    w(12, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
    w(12, in.callSvc());
    w(42, "QYWMSR-REQUEST-BLOCK");
    w(42, "QYWMP-" + in.map + ".");
  } else {
    if (in.a.hasAnyMapIO()) initialiseMaps(w, 12, section);
    w(12, std::string(in.application()) + ".");
  }
  w.exit(section);
}

// The scratch-pad status byte says the map lost its saved state: a saved
// message is shown again with message 147, anything else is error 146.
void lostStateBlock(SkeletonLines& w) {
  // The block applies when the status byte reports the loss, help is inactive and no output
  // message is saved. Redisplay and error both leave QYWHANDLE-MAP-MSG at once, which is why the
  // saved flags are carried over here. The value 78 goes into both the message width and the
  // buffer length. In the other case the status byte is set back to say that the map has its
  // state.
  w.all({{12, "IF QYWCTL-SPABYTE-MAP-LOST-SSM AND"},
         {15, "QYWRTS-IN-HELP-INACTIVE AND"},
         {15, "QYWRTS-IN-OUTPUT-MSG-NOT-SAVED"},
         {14, "IF QYWCTL-SPABYTE-MSG-SAVED"},
         {16, "MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM"},
         {16, "MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID"},
         {16, "MOVE +147 TO QYWRTS-MSG-NUM"},
         {16, "MOVE +78 TO QYWRTS-MSG-WIDTH"},
         {28, "QYWRTS-MSG-BUF-LENGTH"},
         {16, "SET QYWRTS-MSG-INCLUDE-ID TO TRUE"},
         {16, "SET QYWRTS-MSG-RETURN-ON-ERROR TO TRUE"},
         {16, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"},
         {38, "QYWRTS-MSG-REQUEST-BLOCK"},
         {38, "QYWRTS-QYWMSG"},
         {16, "IF QYWRTS-IN-CONTEXT-SAVED"},
         {18, "SET QYWRTS-CONTEXT-SAVED TO TRUE"},
         {16, "END-IF"},
         {16, "IF QYWRTS-IN-WSR-SAVED"},
         {18, "SET QYWRTS-WSR-SAVED TO TRUE"},
         {16, "END-IF"},
         {16, "IF QYWRTS-IN-XFER-MAP-SAVED"},
         {18, "SET QYWRTS-XFER-MAP-SAVED TO TRUE"},
         {16, "END-IF"},
         {14, "ELSE"},
         {16, "MOVE 146 TO QYWRTS-ERROR-NUM"},
         {16, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"},
         {38, "QYWRTS-ERROR-REQUEST-BLOCK"},
         {14, "END-IF"},
         {14, "GO TO QYWHANDLE-MAP-MSG-X"},
         {12, "ELSE"},
         {14, "SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE"},
         {12, "END-IF"}});
}

// Returns whether the application takes map messages at all.
bool handleMapMessage(SkeletonLines& w, const Input& in) {
  w.commentBlock(30);
  w.open("QYWHANDLE-MAP-MSG");
  // An application that neither reads maps nor transfers without parameters cannot take a map
  // message. The section then holds error 9135 alone, and the false result keeps the caller from
  // writing the sections it would have performed.
  if (!in.a.readsMaps() && !in.a.hasDXFRWithNoParms) {
    w.all({{12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"}, {12, "MOVE 9135 TO QYWRTS-ERROR-NUM"}});
    w(12, in.callSvc());
    w.all({{34, "QYWRTS-ERROR-REQUEST-BLOCK"}, {34, "QYWMAP-MID-MAP."}});
    w.exit("QYWHANDLE-MAP-MSG");
    return false;
  }
  // With no saved context the runtime does not know the application, its map groups or its help
  // key, so they are copied from the profile before the steps below use them.
  w.all({{12, "IF QYWRTS-IN-CONTEXT-NOT-SAVED"},
         {14, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"},
         {14, "MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP"},
         {14, "MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP"},
         {14, "MOVE QYWAPP-HELP-PF-KEY TO QYWRTS-HELP-PF-KEY"},
         {14, "MOVE QYWAPP-PF1-12-IS-PF13-24 TO QYWRTS-PF-KEYS-EQUATED-SW"},
         {12, "END-IF"}});
  // Without a status byte position there is no byte to test, so the block is left out.
  if (in.spaPosition != 0) lostStateBlock(w);
  // A saved output message means that the user is answering an error map. It is shown again before
  // the key is looked at, so a key pressed there does not count as a help request.
  w.all({{12, "IF QYWRTS-IN-OUTPUT-MSG-SAVED"},
         {14, "PERFORM QYWHANDLE-RTN-FROM-ERROR-MAP"},
         {14, "GO TO QYWHANDLE-MAP-MSG-X"},
         {12, "END-IF"}});
  // Without a first map there is nothing to start from, so a message with no saved context is
  // error 9135, except while help is active, when the return from help can still restore it.
  if (!in.hasMap()) {
    w.all({{12, "IF QYWRTS-IN-HELP-INACTIVE AND"},
           {15, "QYWRTS-IN-CONTEXT-NOT-SAVED"},
           {14, "MOVE 9135 TO QYWRTS-ERROR-NUM"}});
    w(14, in.callSvc());
    w.all({{36, "QYWRTS-ERROR-REQUEST-BLOCK"},
           {36, "QYWMAP-MID-MAP"},
           {14, "GO TO QYWHANDLE-MAP-MSG-X"},
           {12, "END-IF"}});
  }
  // The key section runs first because it sets QYWAID-HELP. The help test comes before the test
  // for active help, so the help key pressed on a help map asks for help again, and another key
  // returns from it.
  w.all({{12, "PERFORM QYWHANDLE-QYWAID"},
         {12, "IF QYWAID-HELP"},
         {14, "PERFORM QYWHANDLE-HELP-REQUEST"},
         {12, "ELSE"},
         {14, "IF QYWRTS-IN-HELP-ACTIVE"},
         {16, "PERFORM QYWHANDLE-RETURN-FROM-HELP"},
         {14, "ELSE"}});
  // A saved context lets the application go on where it stopped. Without one the message must come
  // from the first map, which QYWHANDLE-FIRST-MAP checks before the application starts.
  if (in.hasMap()) {
    w(16, "IF QYWRTS-IN-CONTEXT-SAVED");
    w(18, in.application());
    w.all({{16, "ELSE"}, {18, "PERFORM QYWHANDLE-FIRST-MAP"}, {16, "END-IF"}});
  } else {
    w(16, in.application());
  }
  w.all({{14, "END-IF"}, {12, "END-IF."}});
  w.exit("QYWHANDLE-MAP-MSG");
  return true;
}

// PF keys 13 to 24 count as 1 to 12 when the profile equates them.
void foldKey(SkeletonLines& w, const char* key) {
  // A blank key is skipped, as it has no number to compare. Key 15 becomes 3 and is written back
  // to its field, while key 12 stays as it is.
  w(14, std::string("IF ") + key + " NOT = SPACES");
  w(16, std::string("MOVE ") + key + " TO QYWCTL-QYWAID");
  w.all({{16, "IF QYWCTL-QYWAID > 12"}, {18, "SUBTRACT 12 FROM QYWCTL-QYWAID"}});
  w(18, std::string("MOVE QYWCTL-QYWAID TO ") + key);
  w.all({{16, "END-IF"}, {14, "END-IF"}});
}

void handleAid(SkeletonLines& w) {
  w.commentBlock(31);
  w.open("QYWHANDLE-QYWAID");
  // QYWAID takes the key before folding, so the folded number goes to the QYWMAP field and not to
  // this copy.
  w.all({{12, "MOVE QYWMAP-QYWAID TO QYWAID"}, {12, "IF QYWRTS-PF-KEYS-EQUATED"}});
  foldKey(w, "QYWMAP-QYWAID");
  foldKey(w, "QYWMAP-HELP-PF-KEY");
  // The five bypass keys are folded in the same way, so that they can be compared with a folded
  // key. Help is then decided on the folded values: a map without a help map name never gives
  // help, and a help key of the map's own takes precedence over the one in the runtime block. With
  // keys equated and a map help key of 1, pressing 13 asks for help.
  w.all({{14, "PERFORM"},
         {16, "VARYING QYWCTL-INDEX"},
         {19, "FROM 1 BY 1"},
         {19, "UNTIL QYWCTL-INDEX > 5"},
         {16, "IF QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX) NOT = SPACES"},
         {18, "MOVE QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX)"},
         {20, "TO QYWCTL-QYWAID"},
         {18, "IF QYWCTL-QYWAID > 12"},
         {20, "SUBTRACT 12 FROM QYWCTL-QYWAID"},
         {20, "MOVE QYWCTL-QYWAID"},
         {22, "TO QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX)"},
         {18, "END-IF"},
         {16, "END-IF"},
         {14, "END-PERFORM"},
         {12, "END-IF"},
         {12, "SET QYWAID-NO-HELP TO TRUE"},
         {12, "IF QYWMAP-HELP-MAP-NAME = SPACES"},
         {14, "GO TO QYWHANDLE-QYWAID-X"},
         {12, "END-IF"},
         {12, "IF (QYWMAP-HELP-PF-KEY NOT = SPACES AND"},
         {16, "QYWMAP-HELP-PF-KEY = QYWMAP-QYWAID) OR"},
         {15, "(QYWMAP-HELP-PF-KEY = SPACES AND"},
         {16, "QYWRTS-HELP-PF-KEY = QYWMAP-QYWAID)"},
         {14, "SET QYWAID-HELP TO TRUE"},
         {12, "END-IF."}});
  w.exit("QYWHANDLE-QYWAID");
}

// The runtime restores the saved message into the map area.
void restoreMessage(SkeletonLines& w, const Input& in, const std::string& section) {
  // The service reads its function from the request block, so the number is moved before the call.
  w(12, "MOVE QYWRTS-SSM-RESTORE-MSG TO QYWRTS-SSM-SVCS-NUM");
  w(12, in.callSvc());
  w.all({{34, "QYWRTS-SSM-REQUEST-BLOCK"}, {34, "QYWMAP-IO-AREA"}});
  terminateExit(w, 12, section);
}

void returnFromErrorMap(SkeletonLines& w, const Input& in) {
  const char* const section = "QYWHANDLE-RTN-FROM-ERROR-MAP";
  w.commentBlock(32);
  w.open(section);
  // The application does not run on this path: the message is restored, marked for redisplay, and
  // the saved parts are carried over to the next output.
  restoreMessage(w, in, section);
  w(12, "SET QYWRTS-ERR-REDISPLAY TO TRUE");
  keepSaved(w, 12, true);
  w.exit(section);
}

void helpRequest(SkeletonLines& w, const Input& in) {
  const char* const section = "QYWHANDLE-HELP-REQUEST";
  w.commentBlock(33);
  w.open(section);
  // The message is saved when help begins and not while it is active, so asking for more help from
  // a help map leaves the application's own message in place for the return.
  w.all({{12, "IF QYWRTS-IN-HELP-INACTIVE"}, {14, "MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM"}});
  w(14, in.callSvc());
  w.all({{36, "QYWRTS-SSM-REQUEST-BLOCK"}, {36, "QYWMAP-IO-AREA"}});
  terminateExit(w, 14, section);
  // The help output has no data of its own: the message length is that of the header, the map name
  // is the one the current map gave for help, and the position is row 1, column 1.
  w.all({{12, "END-IF"},
         {12, "SET QYWRTS-HELP-ACTIVE TO TRUE"},
         {12, "MOVE ZEROES TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN"},
         {12, "MOVE LENGTH OF QYWMAP-HEADER TO QYWMAP-LL"},
         {12, "MOVE QYWMAP-HELP-MAP-NAME TO QYWMAP-MOD-MAP"},
         {12, "MOVE 1 TO QYWMAP-ROW"},
         {12, "MOVE 1 TO QYWMAP-COL"},
         {12, "SET QYWRTS-HELP-MAP TO TRUE"}});
  keepSaved(w, 12, true);
  w.exit(section);
}

// A map services call on the first map with the function already moved.
void mapServiceCall(SkeletonLines& w, const Input& in, size_t column) {
  // The arguments stand 30 columns to the right of the call, so a call at column 14 has them at
  // 44.
  w(column, in.callSvc());
  w(column + 30, "QYWMSR-REQUEST-BLOCK");
  w(column + 30, "QYWMP-" + in.map);
}

void returnFromHelp(SkeletonLines& w, const Input& in) {
  const char* const section = "QYWHANDLE-RETURN-FROM-HELP";
  w.commentBlock(34);
  w.open(section);
  // The message of the map that was left is needed in both cases below, and a failed restore ends
  // the section before either begins.
  restoreMessage(w, in, section);
  if (in.hasMap()) {
    // With a saved context the application rebuilds its own map, told to do so by the flag set
    // before it is performed. Without one the first map was on the screen, and it is rebuilt here
    // without running the application. The map is cleared before storage is restored, because the
    // restore can fill the map's area and a later clear would lose that data.
    w.all({{12, "IF QYWRTS-IN-CONTEXT-SAVED"},
           {14, "SET QYWRTS-RESTORE-AFTER-HELP TO TRUE"},
           {14, "PERFORM QYWPERFORM-APPLICATION"},
           {12, "ELSE"},
           {14, "PERFORM QYWINITIALIZE-STORAGE"},
           {14, "PERFORM QYWREFRESH-STORAGE"},
           {14, "SET QYWRTS-FIRST-MAP TO TRUE"},
           {14, "MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID"}});
    mapServiceCall(w, in, 14);
    terminateExit(w, 14, section);
    w(14, "PERFORM QYWRESTORE-STORAGE");
    terminateExit(w, 14, section);
    w(14, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
    mapServiceCall(w, in, 14);
    w(12, "END-IF");
  } else {
    // Without a first map there is no map to rebuild here, so the application is performed for it.
    w.all({{12, "SET QYWRTS-RESTORE-AFTER-HELP TO TRUE"}, {12, "PERFORM QYWPERFORM-APPLICATION"}});
  }
  terminateExit(w, 12, section);
  w(12, "SET QYWRTS-HELP-REDISPLAY TO TRUE");
  keepSaved(w, 12, true);
  w.exit(section);
}

void handleFirstMap(SkeletonLines& w, const Input& in) {
  const char* const section = "QYWHANDLE-FIRST-MAP";
  w.commentBlock(35);
  w.open(section);
  // A message without context can be understood just as input from the first map. Another map name
  // is error 109, reported with the expected and the received name, and the jump keeps its data
  // out of storage.
  w(12, "IF QYWMAP-NAME OF QYWMP-" + in.map + " NOT = QYWMAP-MID-MAP");
  w(14, "MOVE 109 TO QYWRTS-ERROR-NUM");
  w(14, in.callSvc());
  w(36, "QYWRTS-ERROR-REQUEST-BLOCK");
  w(36, "QYWMAP-NAME OF QYWMP-" + in.map);
  w(36, "QYWMAP-MID-MAP");
  w.all({{14, "GO TO QYWHANDLE-FIRST-MAP-X"},
         {12, "END-IF"},
         {12, "PERFORM QYWINITIALIZE-STORAGE"},
         {12, "PERFORM QYWREFRESH-STORAGE"}});
  // Initial values come first and saved ones are laid over them, so the application starts with
  // what was kept and with defaults for the rest. A failure in either step leaves the section
  // before the application runs.
  initialiseMaps(w, 12, section);
  w(12, "PERFORM QYWRESTORE-STORAGE");
  terminateExit(w, 12, section);
  w(12, std::string(in.application()) + ".");
  w.exit(section);
}

// The restore call of the saved record and transfer map; `withMap` adds the
// first map's area as the second pair.
void restoreCall(SkeletonLines& w, const Input& in, bool withRecord, bool withMap) {
  w(16, in.callSvc());
  w(29, "QYWRTS-SSM-REQUEST-BLOCK");
  // Each area goes as a pair, its length by content and its storage by reference so that the
  // service can fill it. The record's pair comes first, so when there is no record a dummy pair
  // holds its place and the map stays second. The caller must have set the dummy length to zero.
  if (withRecord) {
    w(29, "BY CONTENT LENGTH OF " + in.record);
    w(31, in.groupOf());
    w(29, "BY REFERENCE " + in.record);
    w(31, in.groupOf());
  } else {
    w(29, "BY CONTENT QYWCTL-DUMMY-LEN");
    w(29, "BY REFERENCE QYWCTL-DUMMY-AREA");
  }
  if (withMap) {
    w(29, "BY CONTENT LENGTH OF QYWMP-" + in.map);
    w(29, "BY REFERENCE QYWMP-" + in.map);
  }
}

// With the scratch-pad copy the record comes from the scratch-pad input area;
// a status byte position leaves one byte of the data out of the record.
void recordFromScratchPad(SkeletonLines& w, const Input& in) {
  // The status byte is the first data byte at position 15; at another position it is taken to be
  // the last. With 101 bytes received the record is bytes 2 to 101 in the first case and 1 to 100
  // in the second.
  constexpr int32_t kFirstDataByte = 15;
  const bool second = in.spaPosition == kFirstDataByte;
  if (in.spaPosition != 0) {
    // A length of 1 would be the status byte alone, so more than that is required before one is
    // subtracted.
    w.all({{12, "IF QYWCTL-SPA-IO-LEN > 1 AND"},
           {15, second ? "QYWCTL-SPA-IO-DATA (2:QYWCTL-SPA-IO-LEN - 1)" : "QYWCTL-SPA-IO-DATA (1:QYWCTL-SPA-IO-LEN - 1)"},
           {17, "NOT = SPACES AND"},
           {15, "QYWCTL-SPA-NOT-1ST-TIME"},
           {14, "COMPUTE QYWRTS-IN-WSR-REC-LEN = QYWCTL-SPA-IO-LEN - 1"}});
  } else {
    w.all({{12, "IF QYWCTL-SPA-IO-LEN NOT = ZERO AND"},
           {15, "QYWCTL-SPA-IO-DATA NOT = SPACES AND"},
           {15, "QYWCTL-SPA-NOT-1ST-TIME"},
           {14, "MOVE QYWCTL-SPA-IO-LEN TO QYWRTS-IN-WSR-REC-LEN"}});
  }
  w(12, "END-IF");
  w(12, "IF QYWRTS-IN-WSR-REC-LEN > 0");
  // Cut to the record's length as for a non-map message. The length has already lost the status
  // byte here, so it serves unchanged as the length of the move.
  w(14, "IF QYWRTS-IN-WSR-REC-LEN > LENGTH OF " + in.record);
  w(29, in.groupOf());
  w(16, "MOVE LENGTH OF " + in.recordInGroup());
  w(18, "TO QYWRTS-IN-WSR-REC-LEN");
  w(14, "END-IF");
  w(14, second ? "MOVE QYWCTL-SPA-IO-DATA(2:QYWRTS-IN-WSR-REC-LEN)" : "MOVE QYWCTL-SPA-IO-DATA(1:QYWRTS-IN-WSR-REC-LEN)");
  w(16, "TO " + in.recordInGroup());
  w(26, "(1:QYWRTS-IN-WSR-REC-LEN)");
  w(12, "END-IF.");
}

void restoreStorage(SkeletonLines& w, const Input& in) {
  w.commentBlock(36);
  w.open("QYWRESTORE-STORAGE");
  // The generated tests cover the four combinations of saved record and saved transfer map. When
  // neither was saved no call is made and storage keeps its initial values.
  w.all({{12, "MOVE QYWRTS-SSM-RESTORE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM"},
         {12, "SET QYWRTS-SSM-TRUNCATE-NO-FILL TO TRUE"},
         {12, "IF QYWRTS-IN-WSR-SAVED"},
         {14, "IF QYWRTS-IN-XFER-MAP-SAVED"}});
  // An application without a record still gets the branch for a saved one, but restores the map
  // alone and has nothing to do when the map was not saved.
  if (in.hasRecord()) {
    restoreCall(w, in, true, true);
    w(14, "ELSE");
    restoreCall(w, in, true, false);
  } else {
    w(16, "MOVE ZERO TO QYWCTL-DUMMY-LEN");
    restoreCall(w, in, false, true);
  }
  w.all({{14, "END-IF"}, {12, "ELSE"}, {14, "IF QYWRTS-IN-XFER-MAP-SAVED"}});
  w(16, in.callSvc());
  w(29, "QYWRTS-SSM-REQUEST-BLOCK");
  w(29, "BY CONTENT LENGTH OF QYWMP-" + in.map);
  w(29, "BY REFERENCE QYWMP-" + in.map);
  w(14, "END-IF");
  // The scratch-pad record is moved after the service call, so its bytes replace what the service
  // restored. The END-IF has no period here because the added block continues the sentence and
  // ends it.
  if (in.hasRecord() && in.spaCopy) {
    w(12, "END-IF");
    recordFromScratchPad(w, in);
  } else {
    w(12, "END-IF.");
  }
  w.exit("QYWRESTORE-STORAGE");
}

}  // namespace

void Task_GenAppl::yrbapicl() {
  const Tvl_Appl& a = *appl;
  SkeletonLines w{modYRBAPICL.get()};
  // The scratch-pad copy is for programs that use the area without its ADF form. The two names
  // start empty and are filled below when the application has a record or a first map.
  Input in{a, {}, {}, taskSet.uqkSVC.str(), taskSet.uqkADR.str(), taskSet.usesSPA() && !taskSet.useSpaAdf(),
           taskSet.spaPosition()};
  if (a.workStorRecord != nullptr) in.record = a.workStorRecord->genName().str();
  if (a.firstMap != nullptr) in.map = a.firstMap->genName().str();
  processInputMessage(w, in);
  if (a.appType == kWebTrans) return;
  // The same condition decides the PERFORM in the first section; otherwise that section has the
  // steps in line.
  if (in.hasRecord() || in.hasMap()) handleNonMapMessage(w, in);
  if (!handleMapMessage(w, in)) return;
  handleAid(w);
  returnFromErrorMap(w, in);
  helpRequest(w, in);
  returnFromHelp(w, in);
  // The last two sections put the first map's name into their lines and are performed just by
  // programs that have one, so writing ends here without it.
  if (!in.hasMap()) return;
  handleFirstMap(w, in);
  restoreStorage(w, in);
}
