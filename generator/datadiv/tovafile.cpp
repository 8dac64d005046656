// Routine bodies of monitor files (kind 3 on the monitor targets): the open
// test, the option's monitor commands with their response tests, the end
// paragraph and the reset of the scan switch. A held record is released and an
// open browse ended before another request moves the file's position.
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "tova.h"

extern ModuleSlot modYRBRCVPX;

using namespace fileio;
using namespace tova;
using std::string;

namespace {

string F(const Tvl_Record& r) { return genName(*r.file); }
string X(const Tvl_Record& r, const char* suffix) { return "QYWFILEX-" + F(r) + "-" + suffix; }
string C(const Tvl_Record& r, const char* suffix) { return "QYWFILE-" + F(r) + "-" + suffix; }

void command(const Tvl_Record& r, TovaCommand c, bool increment = false) { genTovaCommand(r, c, increment); }
void response(const Tvl_Record& r, uint8_t flags, const Tvl_Process& p) {
  genTovaResponseCheck(r, flags, AString(endLabel(p)));
}

// Moves the record's key where the command takes it; a serial record has none.
void keyMove(const Tvl_Record& r) {
  if (r.recordType == kRelative) genKeyToRelativeKey(r);
  else if (r.recordType == kIndexed) genKeyToKeyValue(r);
}

// The length a read may fill: the file's record length.
void lengthFromLrecl(Lines& w, const Tvl_Record& r, size_t indent) {
  w.all({{indent, "MOVE " + C(r, "LRECL")}, {indent + 2, "TO " + X(r, "LL")}});
}

// ADD, INQUIRY and UPDATE end a browse and release a held record first.
void prologue(const Tvl_Record& r, const Tvl_Process& p) {
  Lines w{modYRBRCVPX, 200};
  w.all({{11, "PERFORM QYWENDBR-UNLOCK-" + F(r)},
         {11, "IF QYWSTA-" + F(r) + "-ERR"},
         {13, "GO TO " + endLabel(p)},
         {11, "END-IF"}});
  genScanSwitchOff(r);
}

// The request number of the runtime error request after a failed command
// whose response the routine tests itself.
void errorRequest(Lines& w, size_t indent) {
  w(indent, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM");
}

// A browse start of the forward scan; the browse counts as open once its status is OK.
void startBrowse(const Tvl_Record& r, const Tvl_Process& p, TovaCommand start, bool increment, unsigned long site) {
  Lines w{modYRBRCVPX, site};
  raised(2, [&] {
    command(r, start, increment);
    response(r, 0, p);
  });
  w.all({{13, "IF QYWSTA-" + F(r) + "-OK"}, {15, "SET " + X(r, "ENDBR-ON") + " TO TRUE"}, {13, "END-IF"},
         {11, "END-IF"}});
}

// Reading backward: READPREV with its own response test, which lets a
// duplicate key pass.
void backwardRead(const Tvl_Record& r, const Tvl_Process& p, unsigned long site) {
  Lines w{modYRBRCVPX, site};
  lengthFromLrecl(w, r, 13);
  raised(2, [&] { command(r, TovaCommand::ReadPrev); });
  w.all({{13, "IF " + kResponse + " = KZBRESP(NORMAL)"},
         {15, "MOVE ZEROES TO QYWRT8"},
         {15, "MOVE ZEROES TO QYWSTA-" + F(r) + "-RC"}});
  if (r.needsQYWCONV) raised(2, [&] { genConversionCall(r, Conversion::AfterInput, false); });
  w(13, "ELSE");
  errorRequest(w, 15);
  w.call(15, 37, {"QYWRTS-REQUEST-BLOCK", C(r, "CONTROL")});
  w.all({{15, "IF QYWRTS-TERMINATE"},
         {17, "GO TO QYWTERMINATE"},
         {15, "END-IF"},
         {15, "IF QYWSTA-" + F(r) + "-ERR"},
         {17, "AND NOT QYWSTA-" + F(r) + "-DUP"},
         {17, "GO TO " + endLabel(p)},
         {15, "END-IF"},
         {13, "END-IF"}});
}

}  // namespace

void genTovaAddOption(const Tvl_Record& r, const Tvl_Process& p) {
  prologue(r, p);
  keyMove(r);
  genRecordLengthMove(r, false);
  command(r, TovaCommand::Write);
  // The converted key went out with the record: the record's own key stands
  // in the key value again before the response is tested.
  if (r.needsOutputQYWCONV() && r.recordType == kIndexed) genKeyToKeyValue(r);
  response(r, 0, p);
}

void genTovaCloseOption(const Tvl_Record& r, const Tvl_Process&) {
  Lines w{modYRBRCVPX, 300};
  w.all({{11, "IF " + C(r, "FIB-PTR") + " = NULL"},
         {13, "PERFORM QYWOPENXCB-" + F(r)},
         {13, "MOVE " + X(r, "OPEN-STATUS") + " TO"},
         {15, C(r, "OPEN-STATUS")},
         {13, "MOVE " + X(r, "OPEN-ID") + " TO"},
         {15, C(r, "OPEN-ID")},
         {11, "END-IF"},
         {11, "MOVE +1 TO " + X(r, "USE-COUNT")},
         {11, "PERFORM QYWCLOSE-" + F(r) + "-SOFT"}});
}

void genTovaDeleteOption(const Tvl_Record& r, const Tvl_Process& p) {
  genTovaEndBrowseIfActive(r, AString(endLabel(p)));
  genScanSwitchOff(r);
  genReadForUpdateCheck(r, p, false);
  command(r, TovaCommand::Delete);
  response(r, 0, p);
  Lines w{modYRBRCVPX, 400};
  w(11, "SET " + X(r, "LOCK-OFF") + " TO TRUE");
}

void genTovaInquiryOption(const Tvl_Record& r, const Tvl_Process& p) {
  prologue(r, p);
  Lines w{modYRBRCVPX, 500};
  lengthFromLrecl(w, r, 11);
  keyMove(r);
  command(r, TovaCommand::Read);
  response(r, kReadFlags, p);
  genLengthToLengthItem(r);
}

void genTovaReplaceOption(const Tvl_Record& r, const Tvl_Process& p) {
  genTovaEndBrowseIfActive(r, AString(endLabel(p)));
  genScanSwitchOff(r);
  genReadForUpdateCheck(r, p, true);
  genRecordLengthMove(r, false);
  command(r, TovaCommand::Rewrite);
  response(r, 0, p);
  Lines w{modYRBRCVPX, 600};
  w(11, "SET " + X(r, "LOCK-OFF") + " TO TRUE");
}

void genTovaUpdateOption(const Tvl_Record& r, const Tvl_Process& p) {
  prologue(r, p);
  Lines w{modYRBRCVPX, 700};
  lengthFromLrecl(w, r, 11);
  if (r.recordType == kRelative) genKeyToRelativeKey(r);
  else genKeyToKeyValue(r);
  command(r, TovaCommand::ReadUpdate);
  // A later REPLACE or DELETE checks that this record was read for update.
  w.all({{11, "MOVE " + quoted(genName(r))}, {13, "TO " + X(r, "CURRENT")}});
  response(r, kReadUpdateFlags, p);
  if (r.needsOutputQYWCONV() && r.recordType == kIndexed) genKeyToKeyValue(r);
  genLengthToLengthItem(r);
}

void genTovaScanOption(const Tvl_Record& r, const Tvl_Process& p) {
  genTovaUnlockIfLocked(r, AString(endLabel(p)));
  Lines w{modYRBRCVPX, 800};
  w(11, "SET " + C(r, "HI-KEY-OFF") + " TO TRUE");
  if (r.recordType == kIndexed) {
    // A set-scan or a scan after a backward read restarts the browse at the record's key.
    w.all({{11, "IF " + C(r, "SCAN-SW-ON")},
           {13, "OR (" + X(r, "REQ-READPREV")},
           {13, "AND " + X(r, "ENDBR-ON")},
           {13, "AND " + X(r, "TOVA-RC1") + " NOT ="},
           {15, "KZBRESP(ENDFILE))"},
           {13, "IF " + C(r, "SCAN-SW-ON")},
           {15, "IF (" + keyItemOf(r).qualName().str()},
           {16, "OF QYWRCD-" + genName(r) + "-GP ="},
           {16, X(r, "KEY-VALUE") + ")"},
           {16, "AND " + X(r, "ENDBR-ON")},
           {17, "MOVE \"Y\" TO QYWAPP-NEED-ENDB"},
           {15, "END-IF"}});
    raised(4, [&] { genKeyToKeyValue(r); });
    w.all({{13, "END-IF"},
           {13, "IF (" + X(r, "ENDBR-ON")},
           {17, "AND " + C(r, "SCAN-SW-OFF") + ")"},
           {16, "OR (QYWAPP-NEED-ENDB = \"Y\")"},
           {16, "MOVE \"N\" TO QYWAPP-NEED-ENDB"}});
    raised(4, [&] {
      command(r, TovaCommand::EndBrowse);
      response(r, kEndBrowseFlags, p);
    });
    w.all({{15, "SET " + X(r, "ENDBR-OFF") + " TO TRUE"}, {13, "END-IF"}, {11, "END-IF"},
           {11, "IF " + X(r, "ENDBR-OFF")}});
    startBrowse(r, p, TovaCommand::StartGteq, true, 820);
    // The key increment found no higher key: the record at the key is read once more.
    w(11, "IF " + C(r, "HI-KEY-ON"));
    lengthFromLrecl(w, r, 13);
    raised(2, [&] {
      command(r, TovaCommand::ReadNext);
      response(r, kReadFlags, p);
    });
    w(11, "END-IF");
    lengthFromLrecl(w, r, 11);
    w(11, "SET " + C(r, "SCAN-SW-OFF") + " TO TRUE");
  } else if (r.recordType == kRelative) {
    w(11, "IF " + X(r, "ENDBR-OFF"));
    startBrowse(r, p, TovaCommand::StartGteq, true, 840);
    lengthFromLrecl(w, r, 11);
  } else if (r.file->organisation == kSerial) {
    // An entry-sequenced file is browsed from its first record.
    w.all({{11, "IF NOT " + X(r, "REQ-READNEXT")}, {13, "MOVE ZEROES TO " + X(r, "REL-KEY")}});
    startBrowse(r, p, TovaCommand::StartEqual, false, 860);
    w(11, "SET " + X(r, "REQ-READNEXT") + " TO TRUE");
    lengthFromLrecl(w, r, 11);
  }
  command(r, TovaCommand::ReadNext);
  response(r, kReadFlags, p);
  genRelativeKeyToKey(r);
  genLengthToLengthItem(r);
}

void genTovaScanBackOption(const Tvl_Record& r, const Tvl_Process& p) {
  const string P = genName(p), start = "QYWSCNB-" + P + "-ST", loop = "QYWSCNB-" + P + "-L2";
  Lines w{modYRBRCVPX, 900};
  // A scan back right after a successful forward read goes on from that key.
  w.all({{11, "IF " + C(r, "SCAN-SW-OFF")},
         {13, "AND NOT " + X(r, "REQ-READPREV")},
         {13, "AND NOT " + X(r, "REQ-OPENIO")},
         {13, "AND NOT " + X(r, "REQ-OPENI")},
         {13, "AND (" + X(r, "TOVA-RC1")},
         {13, "= KZBRESP(NORMAL)"},
         {13, "OR  " + X(r, "TOVA-RC1")},
         {13, "= KZBRESP(DUPKEY))"},
         {13, "SET " + X(r, "LOOP-ON") + " TO TRUE"},
         {13, "MOVE " + X(r, "KEY-VALUE")},
         {15, "TO " + C(r, "SCAN-KEY")},
         {11, "ELSE"},
         {13, "SET " + X(r, "LOOP-OFF") + " TO TRUE"},
         {11, "END-IF"}});
  genTovaUnlockIfLocked(r, AString(endLabel(p)));
  // Right after the open the scan back starts from the file's end.
  w.all({{11, "IF (" + X(r, "REQ-OPENIO")}, {13, "OR " + X(r, "REQ-OPENI") + ")"}});
  if (r.usedInSetScan) w(13, "AND " + C(r, "SCAN-SW-OFF"));
  w.all({{13, "MOVE HIGH-VALUES TO " + X(r, "KEY-VALUE-G")}, {11, "END-IF"}});
  if (r.usedInSetScan) {
    w(11, "IF " + C(r, "SCAN-SW-ON"));
    raised(2, [&] { genKeyToKeyValue(r); });
    w.all({{13, "MOVE " + X(r, "KEY-VALUE")}, {15, "TO " + C(r, "SCAN-KEY")}, {13, "IF " + X(r, "ENDBR-ON")}});
    raised(4, [&] {
      command(r, TovaCommand::EndBrowse);
      response(r, kEndBrowseFlags, p);
    });
    w.all({{15, "SET " + X(r, "ENDBR-OFF") + " TO TRUE"}, {13, "END-IF"}, {11, "END-IF"}});
  }
  w.all({{11, "CONTINUE."}, {7, start + "."}, {11, "IF " + X(r, "ENDBR-OFF")}});
  raised(2, [&] { command(r, TovaCommand::StartGteq); });
  // A start past every key starts again from the end of the file.
  w.all({{13, "IF " + kResponse + " = KZBRESP(NORMAL)"},
         {15, "MOVE ZEROES TO QYWRT8"},
         {15, "MOVE ZEROES TO QYWSTA-" + F(r) + "-RC"},
         {13, "ELSE"},
         {15, "IF " + X(r, "KEY-VALUE-G") + " NOT ="},
         {17, "HIGH-VALUES"},
         {17, "MOVE HIGH-VALUES"},
         {19, "TO " + X(r, "KEY-VALUE-G")},
         {17, "GO TO " + start},
         {15, "ELSE"}});
  errorRequest(w, 17);
  w.call(17, 39, {"QYWRTS-REQUEST-BLOCK", C(r, "CONTROL")});
  w.all({{17, "IF QYWRTS-TERMINATE"},
         {19, "GO TO QYWTERMINATE"},
         {17, "END-IF"},
         {15, "END-IF"},
         {13, "END-IF"},
         {13, "IF QYWSTA-" + F(r) + "-ERR"},
         {15, "GO TO " + endLabel(p)},
         {13, "ELSE"},
         {15, "SET " + X(r, "ENDBR-ON") + " TO TRUE"},
         {13, "END-IF"},
         {13, "IF " + X(r, "KEY-VALUE-G") + " NOT ="},
         {15, "HIGH-VALUES"}});
  // Past the start key: the forward read puts the browse behind it.
  lengthFromLrecl(w, r, 15);
  raised(4, [&] { command(r, TovaCommand::ReadNext); });
  w.all({{15, "IF " + kResponse + " = KZBRESP(NORMAL)"},
         {17, "OR " + kResponse + " = KZBRESP(DUPKEY)"},
         {17, "MOVE ZEROES TO QYWRT8"},
         {17, "MOVE ZEROES TO QYWSTA-" + F(r) + "-RC"}});
  if (r.needsQYWCONV) raised(2, [&] { genConversionCall(r, Conversion::AfterInput, false); });
  w(15, "ELSE");
  errorRequest(w, 17);
  w.call(17, 39, {"QYWRTS-REQUEST-BLOCK", C(r, "CONTROL")});
  w.all({{17, "IF QYWRTS-TERMINATE"},
         {19, "GO TO QYWTERMINATE"},
         {17, "END-IF"},
         {17, "IF QYWSTA-" + F(r) + "-ERR"},
         {19, "GO TO " + endLabel(p)},
         {17, "END-IF"},
         {15, "END-IF"},
         {13, "END-IF"},
         {11, "END-IF"},
         // One step back after a forward read.
         {11, "IF " + X(r, "TOVA-RC1") + " NOT ="},
         {13, "KZBRESP(ENDFILE)"},
         {13, "AND " + X(r, "REQ-READNEXT")}});
  backwardRead(r, p, 950);
  w.all({{11, "END-IF"},
         {11, "CONTINUE."},
         {7, loop + "."},
         {11, "IF " + X(r, "KEY-VALUE-G") + " ="},
         {16, "HIGH-VALUES OR"},
         {14, "(" + C(r, "SCAN-SW-ON")},
         {13, "AND " + X(r, "KEY-VALUE") + " >"},
         {13, C(r, "SCAN-KEY") + ")"},
         {13, "OR " + C(r, "SCAN-SW-OFF")}});
  backwardRead(r, p, 970);
  w.all({{11, "END-IF"},
         {11, "IF (" + C(r, "SCAN-SW-ON")},
         {13, "AND " + X(r, "KEY-VALUE") + " >"},
         {13, C(r, "SCAN-KEY")},
         {13, "AND (" + X(r, "TOVA-RC1") + " = KZBRESP(NORMAL)"},
         {13, "OR " + X(r, "TOVA-RC1") + " = KZBRESP(DUPKEY)))"},
         {13, "OR (" + X(r, "LOOP-ON")},
         {13, "AND " + X(r, "KEY-VALUE") + " NOT <"},
         {13, C(r, "SCAN-KEY") + ")"},
         {13, "GO TO " + loop},
         {11, "END-IF"}});
  if (r.usedInSetScan) w(11, "SET " + C(r, "SCAN-SW-OFF") + " TO TRUE");
  genLengthToLengthItem(r);
}

void genTovaFileOption(const Tvl_Record& r, const Tvl_Process& p) {
  if (!r.file) return;
  Lines w{modYRBRCVPX, 100};
  const uint8_t option = p.procOption;
  const string end = endLabel(p);
  if (option != kClose) w(11, "PERFORM QYWOPEN-" + F(r));
  // DELETE and REPLACE leave the open test to the read-for-update check.
  if (option != kClose && option != kDelete && option != kReplace)
    w.all({{11, "IF NOT " + X(r, "OPEN")}, {13, "GO TO " + end}, {11, "END-IF"}});
  switch (option) {
    case kAdd: genTovaAddOption(r, p); break;
    case kClose: genTovaCloseOption(r, p); break;
    case kDelete: genTovaDeleteOption(r, p); break;
    case kInquiry: genTovaInquiryOption(r, p); break;
    case kReplace: genTovaReplaceOption(r, p); break;
    case kScan: genTovaScanOption(r, p); break;
    case kScanBack: genTovaScanBackOption(r, p); break;
    case kUpdate: genTovaUpdateOption(r, p); break;
    default: break;
  }
  Lines tail{modYRBRCVPX, 150};
  tail.all({{11, "CONTINUE."}, {7, end + "."}});
  if (r.usedInSetScan) tail(11, "SET " + C(r, "SCAN-SW-OFF") + " TO TRUE");
}
