// Routine bodies of files that the program reads and writes through the
// runtime services program: sequential files of kind 13 and keyed files of
// kind 17. Every option is one request with the record.
#include "codegen.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "records.h"

extern ModuleSlot modYRBRCVPR;

using namespace fileio;
using std::string;

namespace {

string F(const Tvl_Record& r) { return genName(*r.file); }
bool keyedRts(const Tvl_Record& r) { return r.file->fileKind == kKeyedRts; }

// While the scan switch is on, the record's key starts the scan.
void scanKeyBlock(const Tvl_Record& r) {
  Lines w{modYRBRCVPR, 300};
  w(11, "IF QYWFILE-" + F(r) + "-SCAN-SW-ON");
  shifted([&] { genKeyToKeyValue(r); });
  w(11, "END-IF");
}

// After a read that found a record, its key is where the scan goes on.
void foundKeyBlock(const Tvl_Record& r) {
  Lines w{modYRBRCVPR, 310};
  w.all({{11, "IF QYWSTA-" + F(r) + "-OK"}, {13, "OR QYWSTA-" + F(r) + "-DUP"}});
  shifted([&] { genKeyToKeyValue(r); });
  w(11, "END-IF");
}

void keyMove(const Tvl_Record& r) {
  if (r.recordType == kRelative) genKeyToRelativeKey(r);
  else if (r.recordType == kIndexed) genKeyToKeyValue(r);
}

}  // namespace

void genRtsServiceCall(const Tvl_Record& r, const AString& service) {
  Lines w{modYRBRCVPR, 200};
  const string R = genName(r);
  w(11, "MOVE " + service.str() + " TO QYWRTS-SVCS-NUM");
  w.call(11, 33, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F(r) + "-CONTROL", R, "OF QYWRCD-" + R + "-GP"});
  w.terminateTest(11);
}

void genRtsAddOption(const Tvl_Record& r) {
  genScanSwitchOff(r);
  keyMove(r);
  genRecordLengthMove(r, false);
  genRtsServiceCall(r, keyedRts(r) ? "QYWRTS-TOLK-ADD" : "QYWRTS-FILE-WRITE");
}

void genRtsCloseOption(const Tvl_Record& r) {
  Lines w{modYRBRCVPR, 400};
  w.all({{11, "IF QYWFILE-" + F(r) + "-FIB-PTR = NULL"},
         {13, "PERFORM QYWOPENXCB-" + F(r)},
         {11, "END-IF"},
         {11, "PERFORM QYWCLOSE-" + F(r) + "-HARD"}});
}

void genRtsDeleteOption(const Tvl_Record& r, const Tvl_Process& p) {
  genScanSwitchOff(r);
  genReadForUpdateCheck(r, p, false);
  genRtsServiceCall(r, "QYWRTS-TOLK-DELETE");
}

void genRtsInquiryOption(const Tvl_Record& r) {
  genScanSwitchOff(r);
  // Every record but a relative one is read by its key; a record without one
  // ends the run through its file's primary-key condition.
  if (r.recordType == kRelative) genKeyToRelativeKey(r);
  else genKeyToKeyValue(r);
  genRtsServiceCall(r, "QYWRTS-TOLK-INQUIRY");
  genLengthToLengthItem(r);
}

void genRtsReplaceOption(const Tvl_Record& r, const Tvl_Process& p) {
  genScanSwitchOff(r);
  genReadForUpdateCheck(r, p, true);
  genRecordLengthMove(r, false);
  genRtsServiceCall(r, "QYWRTS-TOLK-REPLACE");
}

void genRtsScanOption(const Tvl_Record& r) {
  if (r.recordType == kIndexed && r.usedInSetScan) scanKeyBlock(r);
  genRtsServiceCall(r, keyedRts(r) ? "QYWRTS-TOLK-SCAN" : "QYWRTS-FILE-READ");
  genRelativeKeyToKey(r);
  if (r.recordType == kIndexed) foundKeyBlock(r);
  genLengthToLengthItem(r);
}

void genRtsScanBackOption(const Tvl_Record& r) {
  if (r.usedInSetScan) scanKeyBlock(r);
  genRtsServiceCall(r, "QYWRTS-TOLK-SCANBACK");
  if (r.recordType == kIndexed) foundKeyBlock(r);
  genLengthToLengthItem(r);
}

void genRtsUpdateOption(const Tvl_Record& r) {
  genScanSwitchOff(r);
  keyMove(r);
  Lines w{modYRBRCVPR, 500};
  // A later REPLACE or DELETE checks that this record was read for update.
  w.all({{11, "MOVE " + quoted(genName(r))}, {13, "TO QYWFILEX-" + F(r) + "-CURRENT"}});
  genRtsServiceCall(r, "QYWRTS-TOLK-UPDATE");
  genLengthToLengthItem(r);
}

void genRtsFileOption(const Tvl_Record& r, const Tvl_Process& p) {
  Lines w{modYRBRCVPR, 100};
  const uint8_t option = p.procOption;
  const string N = genName(p);
  if (option != kClose) w(11, "PERFORM QYWOPEN-" + F(r));
  // DELETE and REPLACE rely on the read-for-update check for a closed file.
  if (option != kClose && option != kDelete && option != kReplace)
    w.all({{11, "IF NOT QYWFILEX-" + F(r) + "-OPEN"}, {13, "GO TO QYWIOPR-" + N + "-END"}, {11, "END-IF"}});
  switch (option) {
    case kAdd: genRtsAddOption(r); break;
    case kClose: genRtsCloseOption(r); break;
    case kDelete: genRtsDeleteOption(r, p); break;
    case kInquiry: genRtsInquiryOption(r); break;
    case kReplace: genRtsReplaceOption(r, p); break;
    case kScan: genRtsScanOption(r); break;
    case kScanBack: genRtsScanBackOption(r); break;
    case kUpdate: genRtsUpdateOption(r); break;
    default: break;
  }
  Lines end{modYRBRCVPR, 150};
  end.all({{11, "CONTINUE."}, {7, "QYWIOPR-" + N + "-END."}});
}
