// Open and close sections of native files: monitor files, files with COBOL
// I/O statements and files through the runtime services. Each section is a
// table of rows, each row written when its condition holds for the file;
// one walker writes every table.
#include <string>

#include "codegen.h"
#include "fileio.h"
#include "gentypes.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Writes the COBOL sections that open a native file, close it and end its browse. For a file,
// factsOf gathers the conditions and namesOf the words; writeRows then walks a table, drops the
// rows whose condition fails and expands the rest. The mode sections also need setMode first,
// because their rows depend on the mode and its words. The generated sections PERFORM one another,
// so the row conditions must agree with the choice of sections in genNativeOpenFile and
// genNativeCloseFile. Off KS700 the sections share the extended block QYWFILEX-, whose open number
// and use count decide whether a file is really opened or closed.
extern ModuleSlot modYRBRCNOP, modYRBRCNCL;

using namespace fileio;
using std::string;

namespace {

constexpr unsigned long kOpenComment = 377, kOpenXcbComment = 378, kEndBrowseComment = 373, kSoftCloseComment = 374,
                        kHardCloseComment = 375;
// Indexed by Mode: 379 heads the input section, 380 the input-output section and 381 the output
// section.
constexpr unsigned long kModeComments[] = {379, 380, 381};
// The values are used as indexes into kModeComments, kSuffix and kMonitorState and as the factor
// of the site offset, so a new or reordered mode has to be carried through all of them.
enum Mode : uint8_t { Input = 0, InOut = 1, Output = 2 };

// What the rows of one file are chosen by.
struct FileFacts {
  bool ks700, dynamic, monitor, cobol, runtime, location, update, input, serial, keyed, indexedFile;
  // A serial file read and written over (REPLACE) is opened for both by the
  // processes that read it or write over its record.
  bool rewrite;
  // Holds a real choice only after setMode; the open, extended block and close tables are written
  // without it and must not test the mode.
  Mode mode = Input;
  bool extending;  // a serial file of kind 12, 17 or 3 is opened for output by extending it
  uint8_t kind;
};

// Conditions are combined here rather than in the tables, so a row carries exactly one. Rows that
// together form one COBOL statement need conditions that hold together, or an IF would be written
// without its END-IF.
enum class When : uint8_t {
  Always, NotKs, Ks, Refresh, Dyn, DynLoc, DynMonitor, DynNotMonitor, SerialReopen, KeyedReopen, KsSerial,
  LocMonitor, Dynamic, UpdSerialInput, UpdSerialOnly, SerialRewrite, UpdKeyed, NoUpdate,
  NotOutput, OutputMode, Cobol, Runtime, MonitorMode, NotKsInput, NotKsInOut, NotKsOutput, NotKsNotOutput,
  DynamicMonitor, Monitor, NotMonitor, Kind17, Kind13, IndexedFile
};

bool applies(When w, const FileFacts& x) {
  const bool nk = !x.ks700;
  switch (w) {
    case When::Always: return true;
    case When::NotKs: return nk;
    case When::Ks: return x.ks700;
    // A file that is not dynamically allocated copies its common part into the extended block when
    // the two names differ. The open number there restarts at 0 with the copy.
    case When::Refresh: return nk && !x.dynamic;
    case When::Dyn: return nk && x.dynamic;
    case When::DynLoc: return nk && x.dynamic && x.location;
    // Before the soft close, these rows copy the shared state and open number into the program's
    // own block and set the use count to zero. That makes the soft close pass its own tests: not
    // closed, equal numbers, count not above 1. Without them it could leave the old destination
    // open.
    case When::DynMonitor: return nk && x.dynamic && x.monitor;
    case When::DynNotMonitor: return nk && x.dynamic && !x.monitor;
    // A serial file cannot change between reading and adding while it stays open, so a process of
    // the other sort closes it first and the later rows open it again.
    case When::SerialReopen: return nk && (x.cobol || x.runtime) && x.serial;
    // A file open for input only is closed and opened again for update. The hard close raises the
    // open number and the rows lower it again, for example 7 to 8 and back to 7, so blocks that
    // hold 7 still match. The use count, cleared by the reopening, then becomes 1.
    case When::KeyedReopen: return nk && (x.cobol || x.runtime) && x.keyed && x.update;
    // The KS700 form of the serial test reads the states in QYWFILE- itself, since the extended
    // block is not used for them there.
    case When::KsSerial: return x.ks700 && x.serial;
    case When::LocMonitor: return x.location && x.monitor;
    case When::Dynamic: return x.dynamic;
    case When::UpdSerialInput: return x.update && x.serial && x.input && !x.rewrite;
    // rewrite implies a serial COBOL file off KS700, so SerialReopen holds too. The extra OR rows
    // for ADD after I-O therefore stand inside an IF that has been written.
    case When::SerialRewrite: return x.rewrite;
    case When::UpdSerialOnly: return x.update && x.serial && !x.input;
    // Together with UpdSerialInput, SerialRewrite, UpdSerialOnly and NoUpdate this covers each
    // combination once, so the open section gets one way to choose its mode section. For example,
    // update and serial without input gives only PERFORM QYWOPENO-.
    case When::UpdKeyed: return x.update && !x.serial;
    case When::NoUpdate: return !x.update;
    case When::NotOutput: return x.mode != Output;
    case When::OutputMode: return x.mode == Output;
    // Cobol, Runtime and MonitorMode exclude each other. COBOL rows issue OPEN and take status
    // zero or 05 as success, passing other statuses to the runtime; runtime rows call the open
    // service; monitor rows issue no open and only set the state in the extended block.
    case When::Cobol: return x.cobol;
    case When::Runtime: return !x.cobol && x.runtime;
    case When::MonitorMode: return !x.cobol && !x.runtime;
    case When::NotKsInput: return nk && x.mode == Input;
    case When::NotKsInOut: return nk && x.mode == InOut;
    case When::NotKsOutput: return nk && x.mode == Output;
    case When::NotKsNotOutput: return nk && x.mode != Output;
    case When::DynamicMonitor: return x.dynamic && x.monitor;
    case When::Monitor: return x.monitor;
    case When::NotMonitor: return !x.monitor;
    case When::Kind17: return x.kind == kKeyedRts;
    case When::Kind13: return x.kind == kSerialRts;
    case When::IndexedFile: return x.indexedFile;
  }
  return false;
}

// How a row is written. Line: `indent` blanks and the text. Special: the
// table's own writer (the key initialisation, the end-of-browse tests). Call: the runtime services call at `indent`, its arguments
// at `argIndent`, with the extended block off KS700 when `extended`, with
// the record when `record`, with QYWDUMMY-ARGUMENT last when `dummy`.
enum class Form : uint8_t { Line, Special, Call, Blank };
// Only Line rows are expanded, so the other forms may leave text null. The fields from argIndent
// on are read for Call rows alone.
struct Row {
  Form form;
  uint8_t indent;
  const char* text;
  When when;
  uint8_t argIndent = 0;
  bool extended = false, record = false, dummy = false;
};

#define L(indent, text, when) {Form::Line, indent, text, When::when}
#define CALL(indent, args, when, ext, rec, dummy) {Form::Call, indent, nullptr, When::when, args, ext, rec, dummy}
#define BLANK {Form::Blank, 0, nullptr, When::Always}

// In texts "%F" stands for the file's name, "%P" for the file prefix, "%S"
// for the mode section's suffix (I, IO, O), "%Q" for its open request, "%V"
// for its OPEN phrase and state, "%X" for a monitor file's state, "%O" for
// the runtime open service.
const Row kOpenRows[] = {
    L(7, "QYWOPEN-%F SECTION.", Always),
    L(11, "IF QYWFILEX-%F-NAME NOT =", Refresh),
    L(13, "QYWFILE-%F-NAME", Refresh),
    L(13, "MOVE QYWFILE-%F-COMMON", Refresh),
    L(15, "TO QYWFILEX-%F-COMMON", Refresh),
    L(13, "SET QYWXCB-ID-EYECATCHER", Refresh),
    L(15, "OF QYWFILEX-%F-COMMON TO TRUE", Refresh),
    L(13, "MOVE 0 TO QYWFILEX-%F-OPEN-ID", Refresh),
    L(11, "END-IF", Refresh),
    L(11, "IF QYWFILE-%F-FIB-PTR = NULL", Dyn),
    L(14, "OR QYWFILEX-%F-NOT-VALID", Dyn),
    L(13, "PERFORM QYWOPENXCB-%F", Dyn),
    L(13, "IF QYWSTA-%F-ERR", Dyn),
    L(15, "GO TO QYWOPEN-%F-X", Dyn),
    L(13, "END-IF", Dyn),
    L(11, "END-IF", Dyn),
    L(11, "IF QYWFILE-%F-QYWDEST-FLD NOT =", Dyn),
    L(13, "QYWFILEX-%F-QYWDEST", Dyn),
    L(13, "OR QYWFILE-%F-CLOSE-DEST = \"Y\"", Dyn),
    L(13, "OR QYWFILE-%F-QYWLOC-FLD NOT =", DynLoc),
    L(13, "QYWFILEX-%F-QYWLOC", DynLoc),
    L(13, "MOVE \"N\" TO QYWFILE-%F-CLOSE-DEST", Dyn),
    L(13, "IF QYWFILEX-%F-OPEN", Dyn),
    L(15, "MOVE QYWFILEX-%F-OPEN-STATUS TO", DynMonitor),
    L(20, "QYWFILE-%F-OPEN-STATUS", DynMonitor),
    L(15, "MOVE ZEROS TO QYWFILEX-%F-USE-COUNT", DynMonitor),
    L(15, "MOVE QYWFILEX-%F-OPEN-ID TO", DynMonitor),
    L(20, "QYWFILE-%F-OPEN-ID", DynMonitor),
    L(15, "PERFORM QYWCLOSE-%F-SOFT", DynMonitor),
    L(15, "PERFORM QYWCLOSE-%F-HARD", DynNotMonitor),
    L(15, "IF QYWRTS-TERMINATE", DynNotMonitor),
    L(17, "GO TO QYWTERMINATE", DynNotMonitor),
    L(15, "END-IF", DynNotMonitor),
    L(13, "END-IF", Dyn),
    L(13, "PERFORM QYWOPENXCB-%F", Dyn),
    L(13, "IF QYWSTA-%F-ERR", Dyn),
    L(15, "GO TO QYWOPEN-%F-X", Dyn),
    L(13, "END-IF", Dyn),
    L(11, "END-IF", Dyn),
    L(11, "IF (QYWRTS-PRC-OPT = \"SCAN\"", SerialReopen),
    L(13, "AND (QYWFILEX-%F-OUTPUT", SerialReopen),
    L(13, "OR QYWFILEX-%F-EXTEND))", SerialReopen),
    L(13, "OR (QYWRTS-PRC-OPT = \"ADD\"", SerialReopen),
    L(13, "AND QYWFILEX-%F-INPUT)", SerialReopen),
    L(13, "OR (QYWRTS-PRC-OPT = \"ADD\"", SerialRewrite),
    L(13, "AND QYWFILEX-%F-I-O)", SerialRewrite),
    L(13, "PERFORM QYWCLOSE-%F-HARD", SerialReopen),
    L(13, "IF QYWRTS-TERMINATE", SerialReopen),
    L(15, "GO TO QYWTERMINATE", SerialReopen),
    L(13, "END-IF", SerialReopen),
    L(11, "END-IF", SerialReopen),
    L(11, "IF QYWFILEX-%F-INPUT", KeyedReopen),
    L(13, "PERFORM QYWCLOSE-%F-HARD", KeyedReopen),
    L(13, "IF QYWRTS-TERMINATE", KeyedReopen),
    L(15, "GO TO QYWTERMINATE", KeyedReopen),
    L(13, "END-IF", KeyedReopen),
    L(13, "COMPUTE QYWFILEX-%F-OPEN-ID", KeyedReopen),
    L(19, "= QYWFILEX-%F-OPEN-ID - 1", KeyedReopen),
    L(13, "PERFORM QYWOPENIO-%F", KeyedReopen),
    L(13, "COMPUTE QYWFILEX-%F-USE-COUNT", KeyedReopen),
    L(19, "= QYWFILEX-%F-USE-COUNT + 1", KeyedReopen),
    L(11, "END-IF", KeyedReopen),
    L(11, "IF (QYWRTS-PRC-OPT = \"SCAN\"", KsSerial),
    L(13, "AND (QYWFILE-%F-OUTPUT", KsSerial),
    L(13, "OR QYWFILE-%F-EXTEND))", KsSerial),
    L(13, "OR (QYWRTS-PRC-OPT = \"ADD\"", KsSerial),
    L(13, "AND QYWFILE-%F-INPUT)", KsSerial),
    L(13, "PERFORM QYWCLOSE-%F-HARD", KsSerial),
    L(13, "IF QYWRTS-TERMINATE", KsSerial),
    L(15, "GO TO QYWTERMINATE", KsSerial),
    L(13, "END-IF", KsSerial),
    L(11, "END-IF", KsSerial),
    L(11, "IF QYWFILE-%F-CLOSE-DEST IS EQUAL TO \"Y\"", Ks),
    L(13, "IF QYWFILE-%F-OPEN", Ks),
    L(15, "PERFORM QYWCLOSE-%F-HARD", Ks),
    L(13, "END-IF", Ks),
    L(13, "MOVE \"N\" TO QYWFILE-%F-CLOSE-DEST", Ks),
    L(13, "MOVE \"N\" TO QYWFILE-%F-DEST-DIFF", Ks),
    L(13, "MOVE QYWFILE-%F-QYWDEST", Ks),
    L(18, "TO QYWFILE-%F-QYWDEST-FLD", Ks),
    L(13, "MOVE QYWFILE-%F-NAME TO CL-CMD-OLDFILE", Ks),
    L(13, "MOVE QYWFILE-%F-QYWDEST TO CL-CMD-NEWFILE", Ks),
    L(13, "CALL \"KSRUNCL\" USING CL-CMD-DATA CL-CMD-LENGTH", Ks),
    L(13, "END-IF", Ks),
    L(11, "IF QYWFILE-%F-CLOSED", Ks),
    L(11, "IF QYWFILEX-%F-CLOSED", NotKs),
    L(13, "OR QYWFILEX-%F-OPEN-ID NOT =", NotKs),
    L(13, "QYWFILE-%F-OPEN-ID", NotKs),
    L(13, "MOVE QYWFILE-%F-QYWLOC-FLD", LocMonitor),
    L(15, "TO QYWFILEX-%F-QYWLOC", LocMonitor),
    L(13, "MOVE QYWFILE-%F-QYWDEST-FLD", Dynamic),
    L(15, "TO QYWFILEX-%F-QYWDEST", Dynamic),
    L(13, "IF QYWRTS-PRC-OPT = \"SCAN\"", UpdSerialInput),
    L(15, "PERFORM QYWOPENI-%F", UpdSerialInput),
    L(13, "ELSE", UpdSerialInput),
    L(15, "PERFORM QYWOPENO-%F", UpdSerialInput),
    L(13, "END-IF", UpdSerialInput),
    L(13, "IF QYWRTS-PRC-OPT = \"SCAN\" OR \"REPLACE\"", SerialRewrite),
    L(15, "PERFORM QYWOPENIO-%F", SerialRewrite),
    L(13, "ELSE", SerialRewrite),
    L(15, "PERFORM QYWOPENO-%F", SerialRewrite),
    L(13, "END-IF", SerialRewrite),
    L(13, "PERFORM QYWOPENO-%F", UpdSerialOnly),
    L(13, "PERFORM QYWOPENIO-%F", UpdKeyed),
    L(13, "PERFORM QYWOPENI-%F", NoUpdate),
    L(13, "COMPUTE QYWFILEX-%F-USE-COUNT", NotKs),
    L(19, "= QYWFILEX-%F-USE-COUNT + 1", NotKs),
    L(13, "MOVE QYWFILEX-%F-OPEN-ID", NotKs),
    L(15, "TO QYWFILE-%F-OPEN-ID", NotKs),
    L(11, "END-IF.", Always),
    L(7, "QYWOPEN-%F-X.", Always),
    L(11, "EXIT.", Always),
    BLANK,
};

// Success is set first because QYWOPEN- tests QYWSTA- after this PERFORM, and an older error left
// there could make it skip the open. After the service call the order of the two SET ADDRESS
// statements matters: the extended block's pointer is read from QYWFILEI-, which has no address
// until the first SET has run.
const Row kOpenXcbRows[] = {
    L(7, "QYWOPENXCB-%F SECTION.", Always),
    L(11, "SET QYWSTA-%F-OK TO TRUE", Always),
    L(11, "MOVE QYWLOC", LocMonitor),
    L(13, "TO QYWFILE-%F-QYWLOC", LocMonitor),
    L(11, "MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM", Always),
    CALL(11, 33, Always, false, false, false),
    L(11, "IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE", Always),
    L(13, "GO TO QYWTERMINATE", Always),
    L(11, "ELSE", Always),
    L(13, "SET ADDRESS OF QYWFILEI-%F-CONTROL", Always),
    L(15, "TO QYWFILE-%F-FIB-PTR", Always),
    L(13, "SET ADDRESS OF QYWFILEX-%F-CONTROL", Always),
    L(15, "TO QYWFILEI-%F-XCB-PTR", Always),
    L(11, "END-IF.", Always),
    L(7, "QYWOPENXCB-%F-X.", Always),
    L(11, "EXIT.", Always),
    BLANK,
};

// QYWOPENI-, QYWOPENIO- and QYWOPENO-: one shape, the mode's pieces in "%S",
// "%Q", "%V", "%X"; in QYWOPENO- the key initialisation comes first.
const Row kModeRows[] = {
    L(7, "QYWOPEN%S-%F SECTION.", Always),
    L(11, "IF %P-%F-CLOSED", Always),
    L(13, "SET %P-%F-REQ-%Q TO TRUE", NotOutput),
    {Form::Special, 13, nullptr, When::Always},  // the key initialisation
    L(13, "SET %P-%F-REQ-%Q TO TRUE", OutputMode),
    L(13, "OPEN %V QYWFILE-%F", Cobol),
    L(13, "IF %P-%F-RC = ZEROES", Cobol),
    L(15, "OR %P-%F-RC = 05", Cobol),
    L(15, "MOVE ZEROES TO QYWRT8", Cobol),
    L(15, "MOVE ZEROES TO QYWSTA-%F-RC", Cobol),
    L(15, "SET %P-%F-%V TO TRUE", Cobol),
    L(13, "ELSE", Cobol),
    L(15, "MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM", Cobol),
    CALL(15, 37, Cobol, true, false, false),
    L(15, "IF QYWRTS-TERMINATE", Cobol),
    L(17, "GO TO QYWTERMINATE", Cobol),
    L(15, "END-IF", Cobol),
    L(13, "END-IF", Cobol),
    L(13, "MOVE %O TO QYWRTS-SVCS-NUM", Runtime),
    CALL(13, 35, Runtime, false, true, false),
    L(13, "IF QYWRTS-TERMINATE", Runtime),
    L(15, "GO TO QYWTERMINATE", Runtime),
    L(13, "END-IF", Runtime),
    L(13, "SET QYWFILEX-%F-%X TO TRUE", MonitorMode),
    L(11, "END-IF.", Ks),
    L(13, "MOVE ZEROES TO QYWFILEX-%F-USE-COUNT", NotKs),
    L(11, "END-IF", NotKs),
    L(11, "MOVE QYWFILEX-%F-OPEN-STATUS TO", NotKsNotOutput),
    L(11, "MOVE QYWFILEX-%F-OPEN-STATUS", NotKsOutput),
    L(14, "QYWFILE-%F-OPEN-STATUS.", NotKsInput),
    L(13, "QYWFILE-%F-OPEN-STATUS.", NotKsInOut),
    L(13, "TO QYWFILE-%F-OPEN-STATUS.", NotKsOutput),
    L(7, "QYWOPEN%S-%F-X.", Always),
    L(11, "EXIT.", Always),
    BLANK,
};

// CONTINUE carries the period that ends the sentence, so the section stays valid COBOL when the
// file is not indexed or the special writer adds nothing.
const Row kEndBrowseRows[] = {
    L(7, "QYWENDBR-UNLOCK-%F SECTION.", Always),
    {Form::Special, 0, nullptr, When::Always},  // the end-of-browse and unlock tests
    L(11, "SET QYWFILE-%F-SCAN-SW-OFF TO TRUE", IndexedFile),
    L(11, "CONTINUE.", Always),
    L(7, "QYWENDBR-UNLOCK-%F-X.", Always),
    L(11, "EXIT.", Always),
    BLANK,
};

// Closes the file only for its last user. With open number 4 and use count 2, the first soft close
// lowers the count to 1; the second finds it not above 1 and really closes, raising the number to
// 5. A block that still holds 4 then no longer matches, so its next open goes through the open
// path. Monitor files clear the shared state in place, while the others leave that to the hard
// close, which raises the number itself.
const Row kSoftCloseRows[] = {
    L(7, "QYWCLOSE-%F-SOFT SECTION.", Always),
    L(11, "PERFORM QYWENDBR-UNLOCK-%F", DynamicMonitor),
    L(11, "IF NOT QYWFILE-%F-CLOSED", Always),
    L(13, "SET QYWFILE-%F-CLOSED TO TRUE", Always),
    L(13, "IF QYWFILEX-%F-OPEN-ID =", Always),
    L(15, "QYWFILE-%F-OPEN-ID", Always),
    L(15, "IF QYWFILEX-%F-USE-COUNT > +1", Always),
    L(17, "COMPUTE QYWFILEX-%F-USE-COUNT", Always),
    L(23, "= QYWFILEX-%F-USE-COUNT - 1", Always),
    L(15, "ELSE", Always),
    L(17, "COMPUTE QYWFILEX-%F-OPEN-ID", Monitor),
    L(23, "= QYWFILEX-%F-OPEN-ID + 1", Monitor),
    L(17, "SET QYWFILEX-%F-CLOSED TO TRUE", Monitor),
    L(17, "MOVE ZEROES TO QYWFILEX-%F-USE-COUNT", Monitor),
    L(17, "PERFORM QYWCLOSE-%F-HARD", NotMonitor),
    L(17, "IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE", NotMonitor),
    L(19, "GO TO QYWTERMINATE", NotMonitor),
    L(17, "END-IF", NotMonitor),
    L(15, "END-IF", Always),
    L(13, "END-IF", Always),
    L(11, "END-IF.", Always),
    L(7, "QYWCLOSE-%F-SOFT-X.", Always),
    L(11, "EXIT.", Always),
    BLANK,
};

// Raising the open number makes the number held in other blocks stale. For COBOL files CLOSE is
// issued only when the file is open; otherwise the status is zeroed, so that the test below does
// not report a status left by an earlier statement. A nonzero status goes to the runtime with the
// extended block. The closed states are set at the end whatever the status was, and the last of
// these statements carries the period, on KS700 the first SET and elsewhere the second.
const Row kHardCloseRows[] = {
    L(7, "QYWCLOSE-%F-HARD SECTION.", Always),
    L(11, "COMPUTE QYWFILEX-%F-OPEN-ID", NotKs),
    L(17, "= QYWFILEX-%F-OPEN-ID + 1", NotKs),
    L(11, "MOVE ZEROES TO QYWFILEX-%F-USE-COUNT", NotKs),
    L(11, "SET %P-%F-REQ-CLOSE TO TRUE", Always),
    L(11, "IF %P-%F-OPEN", Cobol),
    L(13, "CLOSE QYWFILE-%F", Cobol),
    L(11, "ELSE", Cobol),
    L(13, "MOVE ZEROES TO %P-%F-RC", Cobol),
    L(11, "END-IF", Cobol),
    L(11, "IF %P-%F-RC = ZEROES", Cobol),
    L(13, "MOVE ZEROES TO QYWSTA-%F-RC", Cobol),
    L(13, "MOVE ZEROES TO QYWRT8", Cobol),
    L(11, "ELSE", Cobol),
    L(13, "MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM", Cobol),
    CALL(13, 35, Cobol, true, false, false),
    L(11, "END-IF", Cobol),
    L(11, "MOVE QYWRTS-TOLK-CLOSE TO QYWRTS-SVCS-NUM", Kind17),
    L(11, "MOVE QYWRTS-FILE-CLOSE TO QYWRTS-SVCS-NUM", Kind13),
    // The runtime close passes a dummy fourth argument and is not tested.
    CALL(11, 33, Runtime, false, false, true),
    L(11, "SET QYWFILE-%F-CLOSED TO TRUE.", Ks),
    L(11, "SET QYWFILE-%F-CLOSED TO TRUE", NotKs),
    L(11, "SET QYWFILEX-%F-CLOSED TO TRUE.", NotKs),
    L(7, "QYWCLOSE-%F-HARD-X.", Always),
    L(11, "EXIT.", Always),
    BLANK,
};
#undef L
#undef CALL
#undef BLANK

// namesOf fills file and prefix, and record if the file has a process record; setMode fills the
// rest. A table written before setMode must not use %S, %Q, %V, %X or %O, which would expand to
// nothing.
struct Names {
  string file, prefix, record, suffix, request, verb, monitorState, openService;
};

// Makes one pass and does not scan inserted text again. With suffix IO and file ORDERS,
// "QYWOPEN%S-%F SECTION." becomes "QYWOPENIO-ORDERS SECTION.". A percent sign at the end, or one
// before an unknown letter, is copied as it stands.
string expand(const char* templ, const Names& n) {
  string out;
  for (const char* p = templ; *p; ++p) {
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'F': out += n.file; break;
      case 'P': out += n.prefix; break;
      case 'S': out += n.suffix; break;
      case 'Q': out += n.request; break;
      case 'V': out += n.verb; break;
      case 'X': out += n.monitorState; break;
      case 'O': out += n.openService; break;
      default: out += '%', out += *p;
    }
  }
  return out;
}

// Looks through the processes of the whole model and compares the record's file by address, so a
// REPLACE of any record of this file counts, not only of its process record.
bool replacesRecordOf(const Tvl_File& f) {
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (n->element->procOption == kReplace && n->element->objectRecord && n->element->objectRecord->file == &f)
      return true;
  return false;
}

FileFacts factsOf(const Tvl_File& f) {
  FileFacts x{};
  const Tvl_Record* r = processRecord(f);
  // The process record's type decides between serial and keyed handling; the file's organisation
  // stands in when there is no such record. indexedFile and extending look at the organisation
  // itself, so the two views need not agree.
  const uint8_t type = r ? r->recordType : f.organisation;
  x.ks700 = target() == kKS700;
  x.dynamic = f.isTypeDynAlloc();
  x.monitor = f.isTypeTOVAIO();
  x.cobol = f.isTypeCOBOLIO();
  x.kind = f.fileKind;
  x.runtime = x.kind == kSerialRts || x.kind == kKeyedRts;
  x.location = f.usage[6];
  x.update = f.updateFlag();
  x.input = f.usage[3];
  x.serial = type == kSerial;
  x.keyed = type == kIndexed || type == kRelative;
  x.indexedFile = f.organisation == kIndexed;
  // Limited to COBOL files off KS700 that are both read and updated. It replaces the separate
  // input section by an input-output one, and genNativeOpenFile relies on it for that choice.
  x.rewrite = x.serial && x.cobol && !x.ks700 && x.update && x.input && replacesRecordOf(f);
  x.extending = f.organisation == kSerial && (x.kind == kDynamicCobol || x.kind == kKeyedRts || x.kind == 3);
  return x;
}

Names namesOf(const Tvl_File& f) {
  Names n;
  n.file = genName(f);
  n.prefix = filePrefix();
  if (const Tvl_Record* r = processRecord(f)) n.record = genName(*r);
  return n;
}

// Overwrites the mode and the words that depend on it, so the same facts and names can serve one
// mode section after another. It has to run before each use of kModeRows.
void setMode(FileFacts& x, Names& n, Mode mode) {
  static const char* const kSuffix[] = {"I", "IO", "O"};
  // Monitor files take the state EXTEND for output, whether or not extending is set.
  static const char* const kMonitorState[] = {"INPUT", "I-O", "EXTEND"};
  x.mode = mode;
  n.suffix = kSuffix[mode];
  n.monitorState = kMonitorState[mode];
  switch (mode) {
    case Input: n.request = "OPENI", n.verb = "INPUT"; break;
    case InOut: n.request = "OPENIO", n.verb = "I-O"; break;
    // The request and the OPEN phrase change together. A serial file of kind 12 gives OPENX and
    // EXTEND, one of kind 13 gives OPENO and OUTPUT.
    case Output: n.request = x.extending ? "OPENX" : "OPENO", n.verb = x.extending ? "EXTEND" : "OUTPUT"; break;
  }
  // The condition before the question mark is the whole OR: kind 17 uses the TOLK service in every
  // mode, kind 13 only for input-output.
  n.openService = x.kind == kKeyedRts || mode == InOut ? "QYWRTS-TOLK-OPEN" : "QYWRTS-FILE-OPEN";
}

template <size_t N>
void writeRows(Module& m, unsigned long site, const Row (&rows)[N], const FileFacts& x, const Names& n,
               void (*special)(const Tvl_File&), const Tvl_File& f) {
  for (const Row& row : rows) {
    // Counted before the condition is tested, so a row keeps its site number for every file. The
    // eighth row of a table started at 100 has 116 even if the seven before it were dropped.
    site += 2;
    if (!applies(row.when, x)) continue;
    switch (row.form) {
      case Form::Line: cobol::line(m, site, row.indent, AString(expand(row.text, n))); break;
      case Form::Blank: cobol::blankLine(m, site); break;
      // The function pointer is not tested here. The close tables are written with a null pointer,
      // so a Special row added to them needs a writer passed along with it.
      case Form::Special: special(f); break;
      case Form::Call: {
        Lines w{m, site};
        const string block = "QYWFILE-" + n.file + "-CONTROL", extended = "QYWFILEX-" + n.file + "-CONTROL";
        // The last two entries form one COBOL argument, the record qualified by its group. The
        // branches are tried in turn: an extended row on KS700 falls through to the plain call
        // with the request block and the file's block.
        if (row.record)
          w.call(row.indent, row.argIndent,
                 {"QYWRTS-REQUEST-BLOCK", block, n.record, "OF QYWRCD-" + n.record + "-GP"});
        else if (row.extended && !x.ks700)
          w.call(row.indent, row.argIndent, {"QYWRTS-REQUEST-BLOCK", extended, block});
        else if (row.dummy)
          w.call(row.indent, row.argIndent, {"QYWRTS-REQUEST-BLOCK", block, "QYWDUMMY-ARGUMENT"});
        else
          w.call(row.indent, row.argIndent, {"QYWRTS-REQUEST-BLOCK", block});
        break;
      }
    }
  }
}

void commentBlock(Module& m, unsigned long site, unsigned long number, const Tvl_File& f) {
  Lines w{m, site};
  w.commentBlock(number, f.genName());
}

void endBrowseAndUnlock(const Tvl_File& f) {
  const Tvl_Record* r = processRecord(f);
  // Without a process record there is nothing to test; the section's other rows are still written,
  // so a PERFORM of it finds its target.
  if (!r) return;
  // Names the exit paragraph that kEndBrowseRows writes after the tests; the two spellings have to
  // stay the same.
  const AString label("QYWENDBR-UNLOCK-" + genName(f) + "-X");
  genTovaEndBrowseIfActive(*r, label);
  genTovaUnlockIfLocked(*r, label);
}

}  // namespace

// Returns the first record marked as a process object, in the order of the file's list, or null if
// there is none.
const Tvl_Record* processRecord(const Tvl_File& f) {
  for (auto* n = seqFirst<Tvl_Record*>(f.records); n; n = n->nextNode())
    if (n->element->isProcessObject) return n->element;
  return nullptr;
}

// Decides for both opening and closing, so a file that gets an open section also gets its close
// sections, which the open rows PERFORM. Files that are not in use get neither.
bool hasNativeSections(const Tvl_File& f) {
  return f.useFlag() && (f.isTypeTOVAIO() || f.isTypeCOBOLIO() || f.fileKind == kSerialRts || f.fileKind == kKeyedRts);
}

// Called from the Special row of each mode section, inside the test for a closed file, so the key
// is reset only when the file is about to be opened. Files that match no branch get no statement.
// The branches for relative keys come first, and the last one serves dynamically allocated indexed
// files.
void genNativeOpenKeyInit(const Tvl_File& f) {
  Lines w{modYRBRCNOP, 900};
  const string stem = filePrefix() + "-" + genName(f);
  if (f.organisation == kRelative && f.fileKind == 3) {
    w(13, "MOVE +1 TO " + stem + "-REL-KEY");
  } else if ((f.organisation == kRelative && (f.fileKind == kKeyedRts || f.fileKind == kDynamicCobol)) ||
             (f.organisation == kSerial && f.isTypeTOVAIO())) {
    w.all({{13, "MOVE ZEROES"}, {15, "TO " + stem + "-REL-KEY"}});
    // Kind 12 has a second key item under this COBOL type; it is reset with the first, so both
    // start from zero.
    if (taskSet.cobolType() == 1 && f.organisation == kRelative && f.fileKind == kDynamicCobol)
      w.all({{13, "MOVE ZEROES"}, {15, "TO " + stem + "-REL-KEY-EXT"}});
  } else if (f.isTypeDynAlloc() && f.organisation == kIndexed) {
    const FileKey* key = f.pPrimaryKey();  // a keyless file ends the run here
    // A key without its item is handled as character data and starts at LOW-VALUES.
    const uint8_t type = key->keyItem ? key->keyItem->dataType() : static_cast<uint8_t>(dt_CHA);
    const string value = "QYWFILEX-" + genName(f) + "-KEY-VALUE";
    // The start value has to suit the key's data type. COMPUTE on the item itself stores a valid
    // packed zero, whereas low values would leave a packed field without a valid sign.
    if (type == dt_PACK || type == dt_PACF) w.all({{13, "COMPUTE " + value + " ="}, {15, "ZEROES"}, {13, "END-COMPUTE"}});
    else if (type == dt_NUM || type == dt_NUMC) w.all({{13, "MOVE ZEROES"}, {15, "TO " + value + "-G"}});
    else w.all({{13, "MOVE LOW-VALUES"}, {15, "TO " + value + "-G"}});
  }
}

void genNativeOpenFile(const Tvl_File& f) {
  Module& m = modYRBRCNOP;
  FileFacts x = factsOf(f);
  Names n = namesOf(f);
  commentBlock(m, 10, kOpenComment, f);
  writeRows(m, 100, kOpenRows, x, n, genNativeOpenKeyInit, f);
  // QYWOPENXCB- is performed only by rows that need a dynamically allocated file, so the section
  // is written under the same condition.
  if (x.dynamic) {
    commentBlock(m, 400, kOpenXcbComment, f);
    writeRows(m, 400, kOpenXcbRows, x, n, genNativeOpenKeyInit, f);
  }
  const bool input = ((x.serial && x.input) || !x.update) && !x.rewrite, inOut = (x.keyed && x.update) || x.rewrite,
             output = x.serial && x.update;
  const std::pair<bool, Mode> modes[] = {{input, Input}, {inOut, InOut}, {output, Output}};
  for (const auto& [wanted, mode] : modes) {
    if (!wanted) continue;
    setMode(x, n, mode);
    // Gives each mode its own range of site numbers: 500 for input, 600 for input-output and 700
    // for output.
    commentBlock(m, 500 + 100 * mode, kModeComments[mode], f);
    writeRows(m, 500 + 100 * mode, kModeRows, x, n, genNativeOpenKeyInit, f);
  }
}

void genNativeCloseFile(const Tvl_File& f) {
  Module& m = modYRBRCNCL;
  FileFacts x = factsOf(f);
  Names n = namesOf(f);
  // The soft close of a dynamically allocated monitor file performs this section first, so it has
  // to exist for monitor files.
  if (x.monitor) {
    commentBlock(m, 10, kEndBrowseComment, f);
    writeRows(m, 20, kEndBrowseRows, x, n, endBrowseAndUnlock, f);
  }
  // KS700 keeps no shared use count, so it has no soft close.
  if (!x.ks700) {
    commentBlock(m, 100, kSoftCloseComment, f);
    writeRows(m, 100, kSoftCloseRows, x, n, nullptr, f);
  }
  // A monitor file is closed by state alone, within the soft close; for other files the soft close
  // performs this section when the last user leaves.
  if (!x.monitor) {
    commentBlock(m, 200, kHardCloseComment, f);
    writeRows(m, 200, kHardCloseRows, x, n, nullptr, f);
  }
}

void Task_GenAppl::genNative_Open() {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (hasNativeSections(*n->element)) genNativeOpenFile(*n->element);
}

void Task_GenAppl::genNative_Close() {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (hasNativeSections(*n->element)) genNativeCloseFile(*n->element);
}
