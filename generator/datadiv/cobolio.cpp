// Routine bodies of files that the program reads and writes with COBOL I/O
// statements: READ, START, WRITE, REWRITE and DELETE with the request codes
// and switches the runtime and the other routines read, each statement
// followed by the status check.
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBRCVPC;

using namespace fileio;
using std::string;

namespace {

// The names one routine writes.
struct Names {
  string file, record, process, stem, group;  // stem: prefix + "-" + file
  bool ks700;
  explicit Names(const Tvl_Record& r, const Tvl_Process& p)
      : file(genName(*r.file)), record(genName(r)), process(genName(p)), stem(filePrefix() + "-" + file),
        group("OF QYWRCD-" + genName(r) + "-GP"), ks700(target() == kKS700) {}
  string bufferKey(const Tvl_Record& r) const { return "QYWBUF-" + file + "-" + keySuffix(r) + "G"; }
};

Lines writer(unsigned long site) { return Lines{modYRBRCVPC, site}; }

// "NO LOCK" on KS700 for an indexed or relative record of a file used for update.
string lockPhrase(const Tvl_Record& r) {
  const bool keyed = r.recordType == kIndexed || r.recordType == kRelative;
  return target() == kKS700 && keyed && r.file->updateFlag() ? "NO LOCK" : "";
}

bool relativeExt(const Tvl_Record& r) { return taskSet.cobolType() == 1 && r.file->fileKind == kDynamicCobol; }

void openTest(Lines& w, const Names& n) {
  w.all({{11, "IF NOT " + n.stem + "-OPEN"}, {13, "GO TO QYWIOPR-" + n.process + "-END"}, {11, "END-IF"}});
}

// The key of a keyed read: the relative key of a relative record, else the key item.
void keyMove(const Tvl_Record& r) {
  if (r.recordType == kRelative) genKeyToRelativeKey(r);
  else genKeyToKeyValue(r);
}

// The keyed read of UPDATE and INQUIRY, with the request and the closing phrase of the record group line.
void keyedRead(const Tvl_Record& r, const Names& n, const char* request, const string& groupLine) {
  Lines w = writer(300);
  genScanSwitchOff(r);
  keyMove(r);
  w.all({{11, "SET " + n.stem + "-REQ-" + request + " TO TRUE"},
         {11, "READ QYWFILE-" + n.file},
         {13, "INTO " + n.record},
         {13, groupLine}});
  if (r.recordType != kRelative) w(13, "KEY IS " + n.bufferKey(r));
}

}  // namespace

void genCobolStatusCheck(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  Lines w = writer(100);
  w.all({{11, "IF " + n.stem + "-RC = ZEROES"},
         {13, "MOVE ZEROES TO QYWRT8"},
         {13, "MOVE ZEROES TO QYWSTA-" + n.file + "-RC"},
         {11, "ELSE"},
         {13, "MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM"}});
  if (n.ks700) w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + n.file + "-CONTROL"});
  else w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "QYWFILEX-" + n.file + "-CONTROL", "QYWFILE-" + n.file + "-CONTROL"});
  w.terminateTest(13);
  const uint8_t o = p.procOption;
  if (o == kInquiry || o == kScan || o == kScanBack || o == kUpdate)
    w.all({{13, "IF QYWSTA-" + n.file + "-ERR"}, {15, "GO TO QYWIOPR-" + n.process + "-END"}, {13, "END-IF"}});
  w(11, "END-IF");
}

void genCobolAddOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  genScanSwitchOff(r);
  if (r.recordType == kRelative) genKeyToRelativeKey(r);
  else if (r.recordType == kIndexed) genKeyToKeyValue(r);
  genRecordLengthMove(r, false);
  Lines w = writer(200);
  w.all({{11, "SET " + n.stem + "-REQ-WRITE TO TRUE"},
         {11, "WRITE QYWBUF-" + n.file},
         {13, "FROM " + n.record},
         {13, n.group}});
  genCobolStatusCheck(r, p);
}

void genCobolUpdateOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  keyedRead(r, n, "READU", n.group);
  Lines w = writer(320);
  w(11, "MOVE " + quoted(n.record) + " TO " + n.stem + "-CURRENT");
  genCobolStatusCheck(r, p);
  genLengthToLengthItem(r);
}

void genCobolInquiryOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  // The blank after "-GP" stays also when there is no lock phrase.
  keyedRead(r, n, "READ", n.group + " " + lockPhrase(r));
  genCobolStatusCheck(r, p);
  genLengthToLengthItem(r);
}

void genCobolReplaceOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  genScanSwitchOff(r);
  Lines w = writer(400);
  // No key move: an indexed REWRITE takes its key from the record it
  // writes, a relative one the number the file's last statement left in the
  // relative key.
  if (target() == kKROBATCH) openTest(w, n);
  else genReadForUpdateCheck(r, p, true);
  genRecordLengthMove(r, false);
  w.all({{11, "SET " + n.stem + "-REQ-REWRITE TO TRUE"},
         {11, "REWRITE QYWBUF-" + n.file},
         {13, "FROM " + n.record},
         {13, n.group}});
  genCobolStatusCheck(r, p);
}

void genCobolDeleteOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  genScanSwitchOff(r);
  Lines w = writer(500);
  // No key move: DELETE removes the record whose key the file's last statement
  // left in the record area (or whose number it left in the relative key),
  // so the record read last goes, whatever the key item holds by now.
  if (target() == kKROBATCH) {
    openTest(w, n);
    // No statement since the open left a record in the record area (or a
    // number in the relative key): the DELETE would remove whatever the
    // area holds, not a record the file read. The run ends there, as the
    // read-for-update check of the other targets ends it.
    w.all({{11, "IF " + n.stem + "-REQ-OPENI OR " + n.stem + "-REQ-OPENIO"},
           {13, "OR " + n.stem + "-REQ-OPENO OR " + n.stem + "-REQ-OPENX"},
           {13, "MOVE " + std::to_string(kDeleteError) + " TO QYWRTS-ERROR-NUM"}});
    w.call(13, 35, {"QYWRTS-ERROR-REQUEST-BLOCK"});
    w.all({{13, "GO TO QYWTERMINATE"}, {11, "END-IF"}});
  } else {
    genReadForUpdateCheck(r, p, false);
  }
  w.all({{11, "SET " + n.stem + "-REQ-DELETE TO TRUE"}, {11, "DELETE QYWFILE-" + n.file}});
  genCobolStatusCheck(r, p);
}

void genCobolCloseOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  Lines w = writer(600);
  // Only a file allocated at run time has an extended block to fetch before
  // its close: the block of any other file stands in working storage, and
  // the program has no QYWOPENXCB section for it.
  if (target() == kQL5TOVA && r.file && r.file->isTypeDynAlloc())
    w.all({{11, "IF QYWFILE-" + n.file + "-FIB-PTR = NULL"}, {13, "PERFORM QYWOPENXCB-" + n.file}, {11, "END-IF"}});
  w(11, "PERFORM QYWCLOSE-" + n.file + "-HARD");
}

void genCobolScanOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  const string lock = lockPhrase(r), F = n.file, R = n.record, start = "START QYWFILE-" + F + " " + lock;
  Lines w = writer(700);
  if (r.recordType == kIndexed) {
    const string key = n.bufferKey(r);
    if (r.usedInSetScan) {
      // The first SCAN after a SET ... SCAN starts at the record's key.
      w.all({{11, "IF QYWFILE-" + F + "-SCAN-SW-ON"}, {13, "SET QYWFILE-" + F + "-SCAN-SW-OFF TO TRUE"}});
      shifted([&] { genKeyToKeyValue(r); });
      w.all({{13, "SET " + n.stem + "-REQ-START TO TRUE"}, {13, start}, {15, "KEY >= " + key}});
      shifted([&] { genCobolStatusCheck(r, p); });
      w(11, "END-IF");
    }
    w.all({{11, "IF " + n.stem + "-REQ-WRITE"},
           {13, "SET " + n.stem + "-REQ-START TO TRUE"},
           {13, start},
           {15, "KEY > " + key}});
    shifted([&] { genCobolStatusCheck(r, p); });
    w(11, "END-IF");
    if (r.file->fileKind == kDynamicCobol)
      w.all({{11, "IF QYWFILEX-" + F + "-REQ-READPREV"},
             {13, "SET QYWFILEX-" + F + "-REQ-READNEXT TO TRUE"},
             {13, "READ QYWFILE-" + F + " NEXT RECORD"},
             {15, "INTO " + R},
             {15, n.group},
             {11, "END-IF"}});
  } else if (r.recordType == kRelative) {
    // The start's status is checked inside its block, as an indexed scan's
    // is: checked after the block, the file status the statement before
    // left would be reported again whenever no start ran, so that a scan
    // after the end of the file answered the end once more instead of
    // reading, and one after a read that found nothing answered that.
    w.all({{11, "IF " + n.stem + "-REQ-WRITE"},
           {13, "SET " + n.stem + "-REQ-START TO TRUE"},
           {13, start},
           {15, "KEY > " + n.stem + (relativeExt(r) ? "-REL-KEY-EXT" : "-REL-KEY")}});
    shifted([&] { genCobolStatusCheck(r, p); });
    w(11, "END-IF");
  }
  Lines read = writer(750);
  if (n.ks700) {
    read.all({{11, "IF (QYWFILE-" + F + "-SCAN-SW-OFF"},
              {13, "AND QYWFILE-" + F + "-REQ-READNEXT"},
              {13, "AND (QYWFILE-" + F + "-RC = 10))"},
              {13, "CONTINUE"}});
    const bool indexed = r.recordType == kIndexed;
    if (indexed) {
      read.all({{11, "ELSE IF (QYWFILE-" + F + "-REQ-READPREV)"},
                {13, "AND (QYWFILE-" + F + "-RC = 10)"},
                {13, "READ QYWFILE-" + F + " FIRST"},
                {15, "INTO " + R},
                {15, n.group + " " + lock}});
      gen.pushRelativeIndent(2);
    }
    read.all({{11, "ELSE"},
              {13, "SET " + n.stem + "-REQ-READNEXT"},
              {15, "TO TRUE"},
              {13, "READ QYWFILE-" + F + " NEXT RECORD"},
              {15, "INTO " + R},
              {15, n.group + " " + lock},
              {11, "END-IF"}});
    if (indexed) {
      gen.popIndent();
      read(11, "END-IF");
    }
  } else {
    // A read of a serial file that finds fewer bytes than the record's length
    // (a short record, status 04) fills the start of the file's record area
    // and leaves the rest as it was; the area is cleared first, so that the
    // record handed on holds the short record padded with blanks, as a host's
    // move of a short record gives, and no byte of the record read before.
    if (r.recordType == kSerial) read(11, "MOVE SPACES TO QYWBUF-" + F);
    read.all({{11, "SET " + n.stem + "-REQ-READNEXT TO TRUE"},
              {11, "READ QYWFILE-" + F + " NEXT RECORD"},
              {13, "INTO " + R},
              {13, n.group + " " + lock}});
  }
  if (r.recordType == kRelative && relativeExt(r))
    read.all({{11, "MOVE " + n.stem + "-REL-KEY-EXT"}, {13, "TO " + n.stem + "-REL-KEY"}});
  genCobolStatusCheck(r, p);
  genRelativeKeyToKey(r);
  genLengthToLengthItem(r);
}

void genCobolScanBackOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  // Every branch positions by the record's key: a record without one ends
  // the run through its file's primary-key condition.
  const string key = n.bufferKey(r);
  const string lock = lockPhrase(r), F = n.file, R = n.record, stem = n.stem;
  const string lockedGroup = n.group + " " + lock;
  Lines w = writer(800);
  // Positioning at the end of the file after an open.
  if (r.usedInSetScan) {
    w.all({{11, "IF ((" + stem + "-REQ-OPENIO"}, {13, "OR " + stem + "-REQ-OPENI)"},
           {13, "AND QYWFILE-" + F + "-SCAN-SW-OFF)"}});
    if (n.ks700) w.all({{13, "OR ((QYWFILE-" + F + "-RC = 10)"}, {13, "AND QYWFILE-" + F + "-SCAN-SW-OFF)"}});
  } else {
    w.all({{11, "IF (" + stem + "-REQ-OPENIO"}, {13, "OR " + stem + "-REQ-OPENI)"}});
  }
  if (n.ks700)
    w.all({{13, "SET QYWFILE-" + F + "-SCAN-SW-OFF TO TRUE"},
           {13, "IF (QYWFILE-" + F + "-REQ-READPREV)"},
           {15, "AND (QYWFILE-" + F + "-RC = 10)"},
           {15, "CONTINUE"},
           {13, "ELSE"},
           {15, "READ QYWFILE-" + F + " LAST"},
           {17, "INTO " + R},
           {17, lockedGroup},
           {13, "END-IF"},
           {13, "SET QYWFILE-" + F + "-REQ-READPREV TO TRUE"}});
  else
    w.all({{13, "MOVE HIGH-VALUES"},
           {15, "TO " + key},
           {13, "SET " + stem + "-REQ-START TO TRUE"},
           {13, "START QYWFILE-" + F},
           {15, "KEY <= " + key}});
  shifted([&] { genCobolStatusCheck(r, p); });
  // On KS700 the record READ LAST read is the routine's result.
  if (n.ks700)
    w.all({{13, "IF " + stem + "-RC = ZEROES"}, {15, "GO TO QYWIOPR-" + n.process + "-END"}, {13, "END-IF"}});
  w(11, "END-IF");
  // Start of a set scan.
  if (r.usedInSetScan) {
    w(11, "IF QYWFILE-" + F + "-SCAN-SW-ON");
    shifted([&] { genKeyToKeyValue(r); });
    if (n.ks700)
      w.all({{13, "SET QYWFILE-" + F + "-REQ-READPREV TO TRUE"},
             {13, "IF (" + key + " = HIGH-VALUES)"},
             {15, "READ QYWFILE-" + F + " LAST"},
             {17, "INTO " + R},
             {17, lockedGroup},
             {13, "ELSE"},
             {15, "SET " + stem + "-REQ-START"},
             {17, "TO TRUE"},
             {15, "START QYWFILE-" + F + " " + lock},
             {17, "KEY = " + key},
             {15, "IF NOT (" + stem + "-RC = ZEROES)"},
             {17, "START QYWFILE-" + F + " " + lock},
             {19, "KEY > " + key},
             {17, "IF NOT (" + stem + "-RC = ZEROES)"},
             {19, "READ QYWFILE-" + F + " LAST"},
             {21, "INTO " + R},
             {21, lockedGroup},
             {17, "ELSE"},
             {19, "SET QYWFILE-" + F + "-SCAN-SW-OFF TO TRUE"},
             {17, "END-IF"},
             {15, "END-IF"},
             {13, "END-IF"}});
    else
      w.all({{13, "SET " + stem + "-REQ-START TO TRUE"},
             {13, "SET QYWFILE-" + F + "-SCAN-SW-OFF TO TRUE"},
             {13, "START QYWFILE-" + F},
             {15, "KEY <= " + key}});
    shifted([&] { genCobolStatusCheck(r, p); });
    w(11, "END-IF");
  }
  // Start after a write, else the turn after a forward read.
  w.all({{11, "IF " + stem + "-REQ-WRITE"}, {13, "SET " + stem + "-REQ-START TO TRUE"}});
  if (n.ks700) w.all({{13, "START QYWFILE-" + F + " " + lock}, {15, "KEY = " + key}});
  else w.all({{13, "START QYWFILE-" + F}, {15, "KEY < " + key}});
  w.all({{11, "ELSE"}, {13, "IF " + stem + "-REQ-READNEXT"}});
  if (n.ks700)
    w.all({{15, "IF QYWSTA-" + F + "-OK"},
           {17, "SET " + stem + "-REQ-READPREV TO TRUE"},
           {15, "END-IF"},
           {13, "END-IF"},
           {11, "END-IF"}});
  else
    // The turn reads the record just read once more, so that the read below
    // gives the one before it. Where a read backwards after a read forwards
    // would give the record before at once, the START puts the file at the
    // record just read first, so that both file systems read the same.
    // The routine has set the status code back already, so whether the
    // forward read met the end is the file status it left: then the scan
    // back starts from the end and reads the last record first.
    w.all({{15, "IF " + stem + "-RC NOT = 10"},
           {17, "SET " + stem + "-REQ-READPREV TO TRUE"},
           {17, "START QYWFILE-" + F},
           {19, "KEY = " + key},
           {17, "READ QYWFILE-" + F + " PREVIOUS"},
           {19, "INTO " + R},
           {19, n.group},
           {15, "ELSE"},
           {17, "MOVE HIGH-VALUES"},
           {19, "TO " + key},
           {17, "SET " + stem + "-REQ-START TO TRUE"},
           {17, "START QYWFILE-" + F},
           {19, "KEY <= " + key},
           {15, "END-IF"},
           {13, "END-IF"},
           {11, "END-IF"}});
  genCobolStatusCheck(r, p);
  // The read.
  Lines read = writer(900);
  read(11, "SET " + stem + "-REQ-READPREV TO TRUE");
  if (n.ks700)
    read.all({{11, "IF QYWFILE-" + F + "-SCAN-SW-ON"},
              {13, "READ QYWFILE-" + F},
              {15, "INTO " + R},
              {15, lockedGroup},
              {13, "SET QYWFILE-" + F + "-SCAN-SW-OFF TO TRUE"},
              {11, "ELSE"},
              {13, "READ QYWFILE-" + F + " PRIOR"},
              {15, "INTO " + R},
              {15, lockedGroup},
              {11, "END-IF"}});
  else
    read.all({{11, "READ QYWFILE-" + F + " PREVIOUS"}, {13, "INTO " + R}, {13, n.group}});
  genCobolStatusCheck(r, p);
  genLengthToLengthItem(r);
}

void genCobolFileOption(const Tvl_Record& r, const Tvl_Process& p) {
  const Names n(r, p);
  Lines w = writer(10);
  const uint8_t option = p.procOption;
  if (option != kClose) w(11, "PERFORM QYWOPEN-" + n.file);
  if (option != kClose && option != kDelete && option != kReplace) openTest(w, n);
  switch (option) {
    case kAdd: genCobolAddOption(r, p); break;
    case kClose: genCobolCloseOption(r, p); break;
    case kDelete: genCobolDeleteOption(r, p); break;
    case kInquiry: genCobolInquiryOption(r, p); break;
    case kReplace: genCobolReplaceOption(r, p); break;
    case kScan: genCobolScanOption(r, p); break;
    case kScanBack: genCobolScanBackOption(r, p); break;
    case kUpdate: genCobolUpdateOption(r, p); break;
    default: break;
  }
  Lines end = writer(990);
  end.all({{11, "CONTINUE."}, {7, "QYWIOPR-" + n.process + "-END."}});
}
