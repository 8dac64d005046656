// The transaction monitor's file control commands: one EXEC TOVA command with
// its options for a record's file or queue, the response test after it, the
// guards that release a held record or end an open browse, the moves of
// command arguments through the work fields of QL5TOVA and the runtime call
// that raises a browse key. Every monitor command of a generated program is
// written here.
#include <iterator>

#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"
#include "tova.h"

// Writes the monitor commands of a generated program as COBOL lines. genTovaCommand looks a
// command up in a table and lets CommandWriter write, in order, the preparing statements, the EXEC
// block and the statements that take the results back. The response is not tested there: callers
// follow with genTovaResponseCheck, as the unlock and end-browse guards do. On QL5TOVA the
// arguments pass through shared work fields, copied in before the command and back after it; on
// other targets the file's own fields are named directly. The public writers return without output
// for a record that has no file, except the argument moves and the two table lookups.
extern ModuleSlot modYRBRCCCS;

using namespace fileio;
using namespace tova;
using std::string;

namespace {

// One row per command: what the builder writes before and around it.
struct CommandRow {
  TovaCommand command;
  const char* request;  // the request 88-level set first; null for none
  uint8_t moves;        // the argument move set on QL5TOVA
  bool movesWithLoc;    // the moves only for a record used with QYWLOC
};

// Holds both key fields on purpose: genQl5ArgumentMoves drops the one that does not fit the record
// type. For the value 7, an indexed record moves LL and KEYL, a relative one LL and REL-KEY, and a
// serial one LL alone.
constexpr uint8_t kKeyedMoves = kMoveLl | kMoveRelKey | kMoveKeyl;
constexpr uint8_t kTsReadMoves = kMoveLl | kMoveItem | kMoveNumItems;
constexpr uint8_t kTsWriteMoves = kMoveLl | kMoveItem;

// Rows are found by their command and not by position, because the codes have gaps: EndBrowse is
// code 2 but the second row. A new command needs a row here as well as a case in commandLines;
// without the row genTovaCommand writes nothing.
constexpr CommandRow kCommands[] = {
    {TovaCommand::Delete, "REQ-DELETE", kMoveKeyl, true},
    {TovaCommand::EndBrowse, "REQ-ENDBR", 0, false},
    {TovaCommand::Read, "REQ-READ", kKeyedMoves, false},
    {TovaCommand::ReadUpdate, "REQ-READU", kKeyedMoves, false},
    {TovaCommand::ReadNext, "REQ-READNEXT", kKeyedMoves, false},
    {TovaCommand::ReadPrev, "REQ-READPREV", kKeyedMoves, false},
    {TovaCommand::ReadTdQueue, nullptr, kMoveTdqLength, false},
    {TovaCommand::ReadTsQueue, nullptr, kTsReadMoves, false},
    {TovaCommand::ReadTsDelByte, nullptr, kTsReadMoves, false},
    {TovaCommand::Rewrite, "REQ-REWRITE", kMoveLl, false},
    {TovaCommand::RewriteTsQueue, "REQ-REWRITE", kTsWriteMoves, false},
    {TovaCommand::SpoolRead, "REQ-READ", 0, false},
    {TovaCommand::SpoolWrite, "REQ-WRITE", 0, false},
    {TovaCommand::StartGteq, "REQ-START", kMoveRelKey | kMoveKeyl, false},
    {TovaCommand::StartEqual, "REQ-START", kMoveRelKey | kMoveKeyl, false},
    {TovaCommand::Unlock, "REQ-UNLOCK", 0, false},
    {TovaCommand::Write, "REQ-WRITE", kKeyedMoves, false},
    {TovaCommand::WriteTsQueue, "REQ-WRITE", kTsWriteMoves, false},
    {TovaCommand::WriteTsDelByte, "REQ-WRITE", kTsWriteMoves, false},
    {TovaCommand::WriteTdQueue, nullptr, kMoveTdqLength, false},
};

// Null for a code the table does not name.
const CommandRow* rowOf(TovaCommand c) {
  for (const CommandRow& row : kCommands)
    if (row.command == c) return &row;
  return nullptr;
}

bool onQl5() { return target() == kQL5TOVA; }
bool monitorTarget() {
  const int t = target();
  return t == kKROTOVA || t == kQL5TOVA || t == kYULTOVA;
}
// Dereferences the file, so whoever calls this or field() has to have checked r.file first.
string F(const Tvl_Record& r) { return genName(*r.file); }
// For a file named F1 and the suffix LL this gives QYWFILEX-F1-LL. Names that start with QYWFILE-,
// without the X, such as the control block and QYWDEST-FLD, belong to another group and are
// spelled out where they are used.
string field(const Tvl_Record& r, const char* suffix) { return "QYWFILEX-" + F(r) + "-" + suffix; }

// The six argument operands: the work fields on QL5TOVA, the file's own fields elsewhere.
struct Operands {
  // operandsOf fills these by position, so a change of order here has to be made in both of its
  // lists.
  string ll, relKey, keyl, item, numItems, tdqLength;
};

// The transient data length is the one operand that does not belong to a file: outside QL5TOVA it
// is a common work field.
Operands operandsOf(const Tvl_Record& r) {
  if (onQl5())
    return {"QYWQL5-LL", "QYWQL5-REL-KEY", "QYWQL5-KEYL", "QYWQL5-ITEM", "QYWQL5-NUMITEMS", "QYWQL5-TDQ-LENGTH"};
  return {field(r, "LL"), field(r, "REL-KEY"), field(r, "KEYL"), field(r, "ITEM"), field(r, "NUMITEMS"),
          "QYWWORK-TDQ-LENGTH"};
}

// The lines of one command, from its first option line to its last.
class CommandWriter {
 public:
  // Operands and move set are worked out once, for the target in force at construction. The record
  // is held by reference, so it has to outlive the writer.
  CommandWriter(const Tvl_Record& r, TovaCommand c, bool increment)
      : r_(r), c_(c), increment_(increment), x_(operandsOf(r)), moves_(tovaCommandMoves(r, c)), w_{modYRBRCCCS, 100} {}

  void write();

 private:
  bool indexed() const { return r_.recordType == kIndexed; }
  bool relative() const { return r_.recordType == kRelative; }
  bool loc() const { return r_.usedWithQYWLOC; }
  // Options go to column 13 and statements to column 11, so the options stand indented below their
  // EXEC line.
  void op(const string& text) { w_(13, text); }
  // Writes nothing for a command without a request, so cases may call it without looking at the
  // table.
  void request() {
    const string q = tovaCommandRequest(r_, c_);
    if (!q.empty()) w_(11, "SET " + field(r_, q.c_str()) + " TO TRUE");
  }
  void movesIn() { genQl5ArgumentMoves(r_, moves_, 1); }
  void exec(const char* verb) { w_(11, string("EXEC TOVA ") + verb); }
  // On QL5TOVA the request identifier is left out unless the record is used with QYWLOC; other
  // targets get it every time.
  void requestId() {
    if (!onQl5() || loc()) op("REQID(" + field(r_, "REQID") + ")");
  }
  void keyConversion() {
    if (r_.needsQYWCONV) genConversionCall(r_, Conversion::Key, false);
  }
  void intoAndLength() {
    op("INTO(" + genName(r_) + ")");
    op("LENGTH(" + x_.ll + ")");
  }
  void keyValueLines() {
    op("KEYLENGTH(" + x_.keyl + ")");
    op("RIDFLD(" + field(r_, "KEY-VALUE") + ")");
  }
  // The key lines of a keyed command; a serial record is addressed by its
  // relative byte address where `rbaForSerial`, else by its record number.
  void keyLines(bool rbaForSerial) {
    // Indexed records leave here with key length and key value; the lines below serve the other
    // record types.
    if (indexed()) return keyValueLines();
    op("RIDFLD(" + x_.relKey + ")");
    // A serial record gets RBA on ReadNext, StartEqual and Write, and RRN on Read, ReadUpdate,
    // ReadPrev and StartGteq. A relative record gets RRN in either case.
    op(rbaForSerial && !relative() ? "RBA" : "RRN");
  }
  // With output conversion the data is taken from the conversion buffer instead of the record.
  // Rewrite and Write therefore write the conversion call before their EXEC line, as the buffer
  // would otherwise hold older data.
  void from() {
    op(r_.needsOutputQYWCONV() ? string("FROM(QYWCNV-COMMON-BUFFER)") : "FROM(" + genName(r_) + ")");
  }
  // Has to come before the EXEC line, because the queue write that follows sends QYWTSQ-BUFFER and
  // not the record itself.
  void recordToBuffer() {
    w_(11, "MOVE " + genName(r_) + " OF QYWRCD-" + genName(r_) + "-GP");
    w_(13, "TO QYWTSQ-RECORD");
  }
  // The item number is written for relative records, or for any record when itemAlways is set.
  // WriteTsDelByte sets it; the two commands that send a full record do not.
  void tsQueueTail(const string& fromArea, bool itemAlways) {
    op("QUEUE(" + field(r_, "QYWDEST") + ")");
    op("FROM(" + fromArea + ")");
    op(r_.file->fileKind == kMainTsQueue ? "MAIN" : "AUXILIARY");
    if (itemAlways || relative()) op("ITEM(" + x_.item + ")");
    op("LENGTH(" + x_.ll + ")");
    op("NOSUSPEND");
  }
  // Reads either the whole buffer or just the delete byte, depending on the area passed in. Item,
  // length and item count go through the operands, so on QL5TOVA the closing moves in write()
  // carry them back to the file's fields.
  void tsQueueRead(const string& into) {
    movesIn();
    exec("READQ TS");
    op("QUEUE(" + field(r_, "QYWDEST") + ")");
    op("INTO(" + into + ")");
    op("ITEM(" + x_.item + ")");
    op("LENGTH(" + x_.ll + ")");
    op("NUMITEMS(" + x_.numItems + ")");
  }
  // Answers false when the command is a runtime request, with no EXEC block to end.
  bool commandLines();
  void spoolWriteRequest();

  const Tvl_Record& r_;
  TovaCommand c_;
  bool increment_;
  Operands x_;
  // Used twice, for the moves before the command and for those after it, so the same fields travel
  // both ways.
  uint8_t moves_;
  Lines w_;
};

// Inside an EXEC block there may be nothing but options, so each case writes its moves, request,
// conversion and key increment before the EXEC line. END-EXEC and the options shared by several
// commands are left to write().
bool CommandWriter::commandLines() {
  switch (c_) {
    case TovaCommand::Delete:
      movesIn();
      request();
      exec("DELETE");
      // The key is named when the record is used with QYWLOC and is indexed. The table ties the
      // KEYL move of this command to QYWLOC as well.
      if (loc() && indexed()) {
        op("KEYLENGTH(" + field(r_, "KEYL") + ")");
        op("RIDFLD(" + field(r_, "KEY-VALUE") + ")");
      }
      break;
    case TovaCommand::EndBrowse:
      request();
      exec("ENDBR");
      requestId();
      break;
    case TovaCommand::Read:
      keyConversion();
      movesIn();
      request();
      exec("READ");
      intoAndLength();
      keyLines(false);
      op("EQUAL");
      break;
    case TovaCommand::ReadUpdate:
      request();
      keyConversion();
      movesIn();
      exec("READ");
      intoAndLength();
      keyLines(false);
      op("EQUAL");
      op("UPDATE");
      break;
    case TovaCommand::ReadNext:
      movesIn();
      request();
      exec("READNEXT");
      requestId();
      intoAndLength();
      // The argument asks for byte addressing of serial records; ReadPrev below passes false and
      // gets the record number form.
      keyLines(true);
      break;
    case TovaCommand::ReadPrev:
      movesIn();
      request();
      exec("READPREV");
      requestId();
      intoAndLength();
      keyLines(false);
      break;
    case TovaCommand::ReadTdQueue:
      movesIn();
      exec("READQ TD");
      op("QUEUE(QYWFILE-" + F(r_) + "-QYWDEST-FLD)");
      op("INTO(" + genName(r_) + ")");
      // Queues take the location straight from QYWLOC; monitor files get theirs from the file's
      // own field in write().
      if (loc()) op("SYSID(QYWLOC)");
      op("LENGTH(" + x_.tdqLength + ")");
      break;
    case TovaCommand::ReadTsQueue: tsQueueRead("QYWTSQ-BUFFER"); break;
    case TovaCommand::ReadTsDelByte: tsQueueRead(field(r_, "DELBYTE")); break;
    case TovaCommand::Rewrite:
      movesIn();
      request();
      if (r_.needsOutputQYWCONV()) genConversionCall(r_, Conversion::BeforeOutput, false);
      exec("REWRITE");
      op("LENGTH(" + x_.ll + ")");
      from();
      break;
    case TovaCommand::RewriteTsQueue:
      movesIn();
      request();
      recordToBuffer();
      exec("WRITEQ TS REWRITE");
      tsQueueTail("QYWTSQ-BUFFER", false);
      break;
    case TovaCommand::SpoolRead:
      request();
      op("EXEC TOVA SPOOLREAD");
      op("TOKEN(" + field(r_, "TOKEN") + ")");
      op("MAXFLENGTH(" + field(r_, "LRECL") + ")");
      op("TOFLENGTH(" + field(r_, "LL") + ")");
      op("INTO(" + genName(r_) + ")");
      break;
    case TovaCommand::SpoolWrite:
      if (target() == kYULTOVA) {
        spoolWriteRequest();
        // False keeps write() from adding response options and an END-EXEC to a plain CALL.
        return false;
      }
      request();
      exec("SPOOLWRITE");
      op("TOKEN(" + field(r_, "TOKEN") + ")");
      op("FLENGTH(" + field(r_, "LL") + ")");
      op("FROM(" + genName(r_) + ")");
      break;
    case TovaCommand::StartGteq:
    case TovaCommand::StartEqual:
      keyConversion();
      movesIn();
      // The place between the moves and the request matters. On QL5TOVA the increment raises the
      // work field that movesIn has just filled, and its test on the open requests has to run
      // before REQ-START is set. StartEqual ignores the increment flag.
      if (c_ == TovaCommand::StartGteq && increment_) genTovaIncrementScanKey(r_);
      request();
      exec("STARTBR");
      requestId();
      keyLines(c_ == TovaCommand::StartEqual);
      op(c_ == TovaCommand::StartGteq ? "GTEQ" : "EQUAL");
      break;
    case TovaCommand::Unlock:
      request();
      exec("UNLOCK");
      break;
    case TovaCommand::Write:
      movesIn();
      request();
      // Record and key are converted separately, both before the EXEC line, which then names the
      // converted buffer and the key field.
      if (r_.needsOutputQYWCONV()) {
        genConversionCall(r_, Conversion::BeforeOutput, false);
        genConversionCall(r_, Conversion::Key, false);
      }
      exec("WRITE");
      op("LENGTH(" + x_.ll + ")");
      from();
      if (indexed()) {
        op("RIDFLD(" + field(r_, "KEY-VALUE") + ")");
        op("KEYLENGTH(" + x_.keyl + ")");
      } else if (relative() || r_.recordType == kSerial) {
        keyLines(true);
      }
      break;
    case TovaCommand::WriteTsQueue:
      movesIn();
      recordToBuffer();
      request();
      exec("WRITEQ TS");
      tsQueueTail("QYWTSQ-BUFFER", false);
      break;
    case TovaCommand::WriteTsDelByte:
      movesIn();
      request();
      exec("WRITEQ TS");
      tsQueueTail(field(r_, "DELBYTE"), true);
      break;
    case TovaCommand::WriteTdQueue:
      movesIn();
      exec("WRITEQ TD");
      op("QUEUE(QYWFILE-" + F(r_) + "-QYWDEST-FLD)");
      from();
      if (loc()) op("SYSID(QYWLOC)");
      op("LENGTH(" + x_.tdqLength + ")");
      break;
  }
  return true;
}

// On YULTOVA the spool write is a request to the runtime services program.
void CommandWriter::spoolWriteRequest() {
  // The service number goes in before the CALL, since the request block passed along is how the
  // runtime learns what to do.
  w_(11, "MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM");
  w_.call(11, 43, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F(r_) + "-CONTROL", genName(r_)});
}

void CommandWriter::write() {
  if (commandLines()) {
    // These options are added here because they come last, whatever the command, and so the cases
    // need not repeat them.
    if (r_.file->isTypeTOVAIO()) {
      op("DATASET(" + field(r_, "QYWDEST") + ")");
      if (loc()) op("SYSID(" + field(r_, "QYWLOC") + ")");
    }
    // A transient data queue answers through the exec interface block only.
    if (r_.file->fileKind != kTransientQueue) {
      op("RESP(" + field(r_, "TOVA-RC1") + ")");
      op("RESP2(" + field(r_, "TOVA-RC2") + ")");
    }
    w_(11, "END-EXEC");
  }
  if (c_ == TovaCommand::ReadTsQueue) {
    // Only an active item is the record; a deleted one stays in the buffer.
    w_.all({{11, "IF QYWTSQ-QYWDELBYTE-ACTIVE"},
            {13, "AND " + field(r_, "TOVA-RC1") + " = KZBRESP(NORMAL)"},
            {13, "MOVE QYWTSQ-RECORD"},
            {15, "TO " + genName(r_) + " OF QYWRCD-" + genName(r_) + "-GP"},
            {11, "END-IF"}});
  }
  // Runs after END-EXEC so that lengths, keys and item numbers set by the command reach the file's
  // fields. For the runtime spool request nothing is written, because its target is not QL5TOVA
  // and its move set is empty.
  genQl5ArgumentMoves(r_, moves_, 0);
}

}  // namespace

// An empty result covers three cases: an unknown code, a row without a request, and the spool
// write on YULTOVA. Elsewhere the spool write answers REQ-WRITE.
std::string tovaCommandRequest(const Tvl_Record&, TovaCommand command) {
  const CommandRow* row = rowOf(command);
  if (!row || !row->request) return string();
  // On YULTOVA the spool write is no monitor command and sets no request.
  if (command == TovaCommand::SpoolWrite && target() == kYULTOVA) return string();
  return row->request;
}

// Delete gives 0 without QYWLOC and kMoveKeyl, 4, with it. The record type is not looked at here;
// genQl5ArgumentMoves does that.
uint8_t tovaCommandMoves(const Tvl_Record& r, TovaCommand command) {
  const CommandRow* row = rowOf(command);
  if (!row || (row->movesWithLoc && !r.usedWithQYWLOC)) return 0;
  return row->moves;
}

// Direction 1 copies the file's field into the work field; any other value copies it back. For the
// suffix LL and direction 1 the line reads MOVE QYWFILEX-...-LL TO QYWQL5-LL.
void genQl5ArgumentMove(const Tvl_Record& r, const std::string& suffix, int direction) {
  Lines w{modYRBRCCCS, 300};
  const string own = field(r, suffix.c_str()), work = "QYWQL5-" + suffix;
  w(13, direction == 1 ? "MOVE " + own + " TO " + work : "MOVE " + work + " TO " + own);
}

void genQl5ArgumentMoves(const Tvl_Record& r, uint8_t moves, int direction) {
  // Other targets name the file's fields in the command itself, so there is nothing to copy, and
  // callers need not ask for the target.
  if (!onQl5()) return;
  if (moves & kMoveLl) genQl5ArgumentMove(r, "LL", direction);
  if ((moves & kMoveRelKey) && r.recordType == kRelative) genQl5ArgumentMove(r, "REL-KEY", direction);
  if ((moves & kMoveKeyl) && r.recordType == kIndexed) genQl5ArgumentMove(r, "KEYL", direction);
  if (moves & kMoveItem) genQl5ArgumentMove(r, "ITEM", direction);
  if (moves & kMoveNumItems) genQl5ArgumentMove(r, "NUMITEMS", direction);
  // Written out here because genQl5ArgumentMove would build a file field name, and this length is
  // kept in a common work field.
  if (moves & kMoveTdqLength) {
    Lines w{modYRBRCCCS, 310};
    w(13, direction == 1 ? "MOVE QYWWORK-TDQ-LENGTH TO QYWQL5-TDQ-LENGTH" : "MOVE QYWQL5-TDQ-LENGTH TO QYWWORK-TDQ-LENGTH");
  }
}

void genTovaCommand(const Tvl_Record& r, TovaCommand command, ABoolean increment) {
  // A record without a file has nothing to address; an unknown code no lines.
  if (!r.file || !rowOf(command)) return;
  CommandWriter(r, command, increment != 0).write();
}

// Writes one IF over the last response. Success clears the two return codes and does the work the
// flags ask for; failure calls the runtime and may leave the routine. The flags are bits:
// kReadUpdateFlags, 7, marks the lock, converts the record and takes its length from LL.
void genTovaResponseCheck(const Tvl_Record& r, uint8_t flags, const AString& label) {
  if (!r.file) return;
  Lines w{modYRBRCCCS, 400};
  const string& resp = kResponse;
  // While the program is terminating, an invalid request counts as success for these commands on
  // the monitor targets. Other targets and flags accept a normal response alone.
  if (monitorTarget() && (flags & (kLockFlag | kTerminatingFlag)))
    w.all({{11, "IF " + resp + " = KZBRESP(NORMAL) OR"},
           {13, "(" + resp + " = KZBRESP(INVREQ) AND"},
           {14, "QYWCTL-IN-QYWTERMINATE)"}});
  else
    w(11, "IF " + resp + " = KZBRESP(NORMAL)");
  w.all({{13, "MOVE ZEROES TO QYWRT8"}, {13, "MOVE ZEROES TO QYWSTA-" + F(r) + "-RC"}});
  // Set in the success branch, this is the switch that genTovaUnlockIfLocked tests later.
  if (flags & kLockFlag) w(13, "SET " + field(r, "LOCK-ON") + " TO TRUE");
  // The last argument is true when the length is not in LL. So kTdReadFlags, 10, passes true and
  // kReadUpdateFlags passes false. A record that needs no conversion gets no call, whatever the
  // flags say.
  if ((flags & kConvertFlag) && r.needsQYWCONV)
    shifted([&] { genConversionCall(r, Conversion::AfterInput, !(flags & kLengthInLl)); });
  w.all({{11, "ELSE"}, {13, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"}});
  w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F(r) + "-CONTROL"});
  // The jump is taken when the runtime asks for termination and the program is not yet
  // terminating; without the second condition, an error during termination would start it over
  // again.
  w.all({{13, "IF QYWRTS-TERMINATE"},
         {13, "AND QYWCTL-NOT-IN-QYWTERMINATE"},
         {15, "GO TO QYWTERMINATE"},
         {13, "END-IF"}});
  // Stands in the ELSE branch, so a successful command does not jump. With an empty label, control
  // runs on after the END-IF.
  if (!label.empty()) w.all({{13, "IF QYWSTA-" + F(r) + "-ERR"}, {15, "GO TO " + label.str()}, {13, "END-IF"}});
  w(11, "END-IF");
}

// The lock is tested by the generated program at run time, so the guard can be written wherever a
// record might be held. Flags of 0 give the plain test for a normal response.
void genTovaUnlockIfLocked(const Tvl_Record& r, const AString& label) {
  if (!r.file) return;
  Lines w{modYRBRCCCS, 500};
  w(11, "IF " + field(r, "LOCK-ON"));
  shifted([&] {
    genTovaCommand(r, TovaCommand::Unlock, false);
    genTovaResponseCheck(r, 0, label);
  });
  // Comes after the response test, so a failed unlock that jumps to the label leaves before the
  // switch is turned off.
  w.all({{13, "SET " + field(r, "LOCK-OFF") + " TO TRUE"}, {11, "END-IF"}});
}

void genTovaEndBrowseIfActive(const Tvl_Record& r, const AString& label) {
  if (!r.file) return;
  Lines w{modYRBRCCCS, 520};
  w(11, "IF " + field(r, "ENDBR-ON"));
  shifted([&] {
    genTovaCommand(r, TovaCommand::EndBrowse, false);
    // kEndBrowseFlags includes the terminating bit, so on the monitor targets a browse that is
    // already gone does not count as an error while the program ends.
    genTovaResponseCheck(r, kEndBrowseFlags, label);
  });
  w.all({{13, "SET " + field(r, "ENDBR-OFF") + " TO TRUE"}, {11, "END-IF"}});
}

// Asks the runtime to raise the key before a browse starts at greater or equal, so that the browse
// begins behind the current key. The whole call sits in an IF that leaves the key alone for a file
// just being opened.
void genTovaIncrementScanKey(const Tvl_Record& r) {
  if (!r.file) return;
  Lines w{modYRBRCCCS, 600};
  w.all({{11, "IF NOT " + field(r, "REQ-OPENI")}, {13, "AND NOT " + field(r, "REQ-OPENIO")}});
  // Records used in a set scan add two conditions to the same IF: the scan switch has to be off,
  // and the last response must not be end of file.
  if (r.usedInSetScan)
    w.all({{13, "AND NOT QYWFILE-" + F(r) + "-SCAN-SW-ON"},
           {13, "AND " + field(r, "TOVA-RC1") + " NOT ="},
           {15, "KZBRESP(ENDFILE)"}});
  w(13, "MOVE QYWRTS-INCREMENT-SCAN-KEY TO QYWRTS-SVCS-NUM");
  // The key and its length follow the request block as further arguments.
  if (r.recordType == kIndexed) {
    const string key = field(r, "KEY-VALUE");
    w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "REFERENCE", key, "BY CONTENT LENGTH OF", key});
  } else {
    // On QL5TOVA the work field is raised, because the STARTBR written next takes its key from
    // there; raising the file's own field would come too late, after the move.
    const string key = onQl5() ? string("QYWQL5-REL-KEY") : field(r, "REL-KEY");
    w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "BY REFERENCE", key, "BY CONTENT LENGTH OF", key});
  }
  // This test lies inside the outer IF, so the return code is looked at just when the call was
  // made.
  w.all({{13, "IF QYWRTS-RC = 4"},
         {15, "SET QYWFILE-" + F(r) + "-HI-KEY-ON TO TRUE"},
         {13, "END-IF"},
         {11, "END-IF"}});
}
