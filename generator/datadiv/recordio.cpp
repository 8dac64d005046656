// The record-I/O pieces the file routine families share: moves of keys,
// item numbers and record lengths between the record and the file's control
// fields, the data-conversion call of remote files and the read-for-update
// test in front of REPLACE and DELETE.
#include "fileio.h"
#include "items.h"
#include "links.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Writes COBOL statements into the generated program rather than moving data itself: each function
// takes a record, builds names from its file and items, and emits lines through Lines. The option
// generators in rtsio.cpp chain these pieces, with key and length moves or the read-for-update
// test ahead of the service call and the moves back into the record after it. Names are fixed
// prefixes joined to a file or record name, so a field must be spelled alike wherever it is set
// and read. The functions keep no state of their own; taskSet and target() decide which variant is
// written.
extern ModuleSlot modYRBRCGEN;

using namespace fileio;
using std::string;

namespace {

constexpr int kRemoteLinkage = 4;
// Five digits is the first width that can exceed 32767; a four-digit item stops at 9999 and needs
// no test.
constexpr int32_t kLargeItemNumberDigits = 5;

Lines writer(unsigned long site) { return Lines{modYRBRCGEN, site}; }
string F(const Tvl_Record& r) { return genName(*r.file); }
string group(const Tvl_Record& r) { return "QYWRCD-" + genName(r) + "-GP"; }
string varLengthName(const Tvl_Record& r) { return r.varLengthSymbol->qualSymIndex(nullptr).str(); }
// Guards each mention of -REL-KEY-EXT: genKeyToRelativeKey then fills it beside -REL-KEY, and
// genRelativeKeyToKey reads it in place of -REL-KEY.
bool dynamicRelativeExt(const Tvl_Record& r) {
  return taskSet.cobolType() == 1 && r.file->fileKind == kDynamicCobol;
}

}  // namespace

void genConversionCall(const Tvl_Record& r, Conversion direction, bool workQueue) {
  const FileLink* link = r.fileLink;
  if (!link || link->linkage() != kRemoteLinkage || link->convTableName.empty() || !r.file) return;
  Lines w = writer(100);
  const string table = link->convTableName.str(), R = genName(r), S = taskSet.uqkSVC.str();
  // Separates three cases: no length item, one inside the record and one outside it. A length
  // inside is part of the data being converted, while one outside is handed over separately in
  // QYWCNV-<record>-LL.
  const bool hasVar = r.varLengthSymbol != nullptr, varInRecord = hasVar && r.isVarLengthInRecord();
  w(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM");
  // QYWCONVT is written bare, as a data name whose content supplies the table name at run time;
  // any other name becomes a quoted literal.
  w(11, "MOVE " + (table == "QYWCONVT" ? table : quoted(table)) + " TO QYWRTS-CVT-TABLE-NAME");
  switch (direction) {
    case Conversion::Key:
      if (r.recordType != kIndexed) break;
      w(11, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE");
      w.call(11, 33, {"QYWRTS-CVT-REQUEST-BLOCK", "QYWADESC-" + R, "QYWFILEX-" + F(r) + "-KEY-VALUE"});
      break;
    case Conversion::AfterInput:
      w(11, "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE");
      if (hasVar && !varInRecord)
        w(11, "MOVE " + string(workQueue ? "QYWWORK-TDQ-LENGTH" : "QYWFILEX-" + F(r) + "-LL") + " TO QYWCNV-" + R +
                  "-LL");
      w.call(11, 33, {"QYWRTS-CVT-REQUEST-BLOCK", "QYWBDESC-" + R, R});
      if (varInRecord) w(11, "MOVE QYWCNV-" + R + "-LL TO QYWFILEX-" + F(r) + "-LL");
      else if (hasVar && !workQueue) w(11, "MOVE " + varLengthName(r) + " TO QYWFILEX-" + F(r) + "-LL");
      else if (hasVar) w(11, "MOVE QYWCNV-" + R + "-LL TO QYWWORK-TDQ-LENGTH");
      break;
    // The call works on a copy in QYWCNV-COMMON-BUFFER, so the program's own record keeps its
    // local form after the output. A length outside the record has to be in place before the call.
    case Conversion::BeforeOutput:
      if (hasVar && !varInRecord) w(11, "MOVE " + varLengthName(r) + " TO QYWCNV-" + R + "-LL");
      w(11, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE");
      w(11, "MOVE " + R + " TO QYWCNV-COMMON-BUFFER");
      w.call(11, 33, {"QYWRTS-CVT-REQUEST-BLOCK", "QYWBDESC-" + R, "QYWCNV-COMMON-BUFFER"});
      if (hasVar) {
        // One MOVE statement split over two lines: this line gives the source and the next one
        // gives the target, so neither may be emitted alone.
        w(11, varInRecord ? "MOVE QYWDESC-RETURN-LENGTH OF QYWBDESC-" + R : "MOVE QYWCNV-" + R + "-LL");
        w(13, workQueue ? string("TO QYWWORK-TDQ-LENGTH") : "TO QYWFILEX-" + F(r) + "-LL");
      }
      break;
  }
  w(11, "IF QYWRTS-TERMINATE");
  // A failing conversion while the program is already ending goes on ending.
  if (!workQueue) w(13, "AND QYWCTL-NOT-IN-QYWTERMINATE");
  w.all({{13, "GO TO QYWTERMINATE"}, {11, "END-IF"}});
}

// The generated test sets the two response codes first, then issues the request that works from
// them, and leaves the routine only if the file's -ERR condition holds. The jump goes to the same
// QYWIOPR-<process>-END label that genRtsFileOption writes at the end of the routine.
void genItemNumberRangeCheck(const Tvl_Record& r, const Tvl_Process& p) {
  const Tvl_Symbol* X = r.relativeKeySymbol;
  if (!X || X->integerDigits(0) < kLargeItemNumberDigits || !r.file) return;
  // An item number above 32767 reaches the program as end of file, 9999 the second code.
  Lines w = writer(200);
  const string f = F(r);
  w.all({{11, "IF " + X->qualName().str() + " > 32767"},
         {13, "MOVE KZBRESP(EOF) TO QYWFILEX-" + f + "-TOVA-RC1"},
         {13, "MOVE 9999 TO QYWFILEX-" + f + "-TOVA-RC2"},
         {13, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"}});
  w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + f + "-CONTROL"});
  w.terminateTest(13);
  w.all({{13, "IF QYWSTA-" + f + "-ERR"},
         {15, "GO TO QYWIOPR-" + genName(p) + "-END"},
         {13, "END-IF"},
         {11, "END-IF"}});
}

void genItemNumberToKey(const Tvl_Record& r) {
  if (r.recordType != kRelative) return;
  const Tvl_Symbol& X = relativeKeyOf(r);
  Lines w = writer(300);
  w.all({{11, "MOVE QYWFILEX-" + F(r) + "-ITEM"}, {13, "TO " + X.qualName().str()}});
  // The fixup follows the move because it works on the item just filled; the opposite direction,
  // genKeyToItemNumber, has none.
  signFixup(X);
}

void genKeyToItemNumber(const Tvl_Record& r) {
  if (r.recordType != kRelative) return;
  Lines w = writer(310);
  w.all({{11, "MOVE " + relativeKeyOf(r).qualName().str()}, {13, "TO QYWFILEX-" + F(r) + "-ITEM"}});
}

// There is no test of the record type here, so the caller must pass a record with a key item. The
// source is qualified by the record's group because the same item name may occur in other records.
void genKeyToKeyValue(const Tvl_Record& r) {
  const Tvl_Symbol& K = keyItemOf(r);
  Lines w = writer(320);
  w(11, "MOVE " + K.qualName().str() + " OF " + group(r));
  const string target = r.file->isTypeCOBOLIO() ? "QYWBUF-" + F(r) + "-" + keySuffix(r)
                                                 : "QYWFILEX-" + F(r) + "-KEY-VALUE";
  w(13, "TO " + target);
  signFixup(K, target);
}

void genKeyToRelativeKey(const Tvl_Record& r) {
  const string X = relativeKeyOf(r).qualName().str(), stem = filePrefix() + "-" + F(r);
  Lines w = writer(330);
  w.all({{11, "MOVE " + X}, {13, "TO " + stem + "-REL-KEY"}});
  if (dynamicRelativeExt(r)) w.all({{11, "MOVE " + X}, {13, "TO " + stem + "-REL-KEY-EXT"}});
}

void genRelativeKeyToKey(const Tvl_Record& r) {
  if (r.recordType != kRelative) return;
  const Tvl_Symbol& X = relativeKeyOf(r);
  Lines w = writer(340);
  w.all({{11, "MOVE " + filePrefix() + "-" + F(r) + (dynamicRelativeExt(r) ? "-REL-KEY-EXT" : "-REL-KEY")},
         {13, "TO " + X.qualName().str()}});
  signFixup(X);
}

// The length comes from one of three sources: the occurs count, the length item, or the file's
// LRECL when the record has neither. In the last case some file kinds need no length, and nothing
// is written.
void genRecordLengthMove(const Tvl_Record& r, bool workQueue) {
  Lines w = writer(400);
  const string f = F(r);
  const string L = workQueue ? string("QYWWORK-TDQ-LENGTH") : (target() == kKS700 ? "QYWFILE-" : "QYWFILEX-") + f + "-LL";
  const bool occursPair = r.numOccursItem && r.occurringItem;
  if (!occursPair && !r.varLengthSymbol) {
    if (workQueue) w(11, "MOVE QYWFILE-" + f + "-LRECL TO QYWWORK-TDQ-LENGTH");
    else if (r.file->isTypeTOVAIO() || r.file->isTypeTOVAQueue())
      w.all({{11, "MOVE QYWFILEX-" + f + "-LRECL"}, {13, "TO QYWFILEX-" + f + "-LL"}});
    return;
  }
  if (occursPair) {
    // COBOL multiplies before it adds, so no parentheses are needed: a fixed part of 20, a count
    // of 5 and an element of 8 bytes give 60.
    w.all({{11, "COMPUTE " + L},
           {17, "= " + std::to_string(r.recordFixedSize)},
           {17, "+ " + r.numOccursItem->qualName().str()},
           {17, "* LENGTH OF " + r.occurringItem->qualName().str()}});
    // With both an occurs count and a length item, the count decides and the length item is
    // overwritten to agree with it.
    if (r.varLengthSymbol) {
      w.all({{11, "MOVE " + L}, {13, "TO " + varLengthName(r)}});
      signFixup(*r.varLengthSymbol);
    }
    return;
  }
  w.all({{11, "MOVE " + varLengthName(r)}, {13, "TO " + L}});
}

void genLengthToLengthItem(const Tvl_Record& r) {
  if (!r.varLengthSymbol) return;
  Lines w = writer(500);
  w.all({{11, "MOVE " + filePrefix() + "-" + F(r) + "-LL"}, {13, "TO " + varLengthName(r)}});
  signFixup(*r.varLengthSymbol);
}

// The test passes only if the last request was a read for update of this same record, with the
// same key, and it succeeded. Reading another record of the file, or changing the key in between,
// therefore ends the program with an error.
void genReadForUpdateCheck(const Tvl_Record& r, const Tvl_Process& p, bool replace) {
  Lines w = writer(600);
  const string f = F(r), R = genName(r), stem = filePrefix() + "-" + f;
  const uint8_t kind = r.file->fileKind;
  // This opens a parenthesis that exactly one of the branches on target and file kind closes; a
  // new branch must close it too.
  w.all({{11, "IF NOT (" + stem + "-REQ-READU"}, {13, "AND " + stem + "-CURRENT = " + quoted(R)}});
  if (r.recordType != kIndexed) {
    w(13, "AND " + relativeKeyOf(r).qualName().str());
    w(13, "= " + stem + (kind == kMainTsQueue || kind == kAuxTsQueue ? "-ITEM" : "-REL-KEY"));
  } else {
    w.all({{13, "AND " + keyItemOf(r).qualName().str()}, {14, "OF " + group(r)}});
    w(13, r.file->isTypeCOBOLIO() ? "= QYWBUF-" + f + "-KEY" : "= QYWFILEX-" + f + "-KEY-VALUE");
  }
  if (target() == kKS700) w(13, ")");
  else if (r.file->isTypeTOVAIO() || kind == kMainTsQueue || kind == kAuxTsQueue)
    w(13, "AND QYWFILEX-" + f + "-TOVA-RC1 = KZBRESP(NORMAL))");
  else if (target() == kQL5TOVA) w(13, "AND QYWFILEX-" + f + "-RC < 5)");
  else w(13, "AND QYWFILEX-" + f + "-TOLK-RC < 5)");
  w(13, "MOVE " + std::to_string(replace ? kReplaceError : kDeleteError) + " TO QYWRTS-ERROR-NUM");
  if (target() == kKS700) {
    w.all({{13, "CALL " + quoted(taskSet.uqkERR.str()) + " USING"},
           {36, "QYWRTS-CONTROL-BLOCK"},
           {24, "BY CONTENT  " + quoted(replace ? "C0x02, M0014:1;" : "C0x02, M0057:1;")},
           {36, "QYWRTS-PRC-OBJ"},
           {36, "LENGTH OF QYWRTS-PRC-OBJ"}});
  } else {
    w.call(13, 35, {"QYWRTS-ERROR-REQUEST-BLOCK"});
  }
  // The closed-file test comes second and belongs here because genRtsFileOption leaves it out for
  // DELETE and REPLACE.
  w.all({{13, "GO TO QYWTERMINATE"},
         {11, "END-IF"},
         {11, "IF NOT " + stem + "-OPEN"},
         {13, "GO TO QYWIOPR-" + genName(p) + "-END"},
         {11, "END-IF"}});
}

// Options other than a scan switch it off so that the next scan does not start again from the
// record's key. The usedInSetScan condition matches the one under which the scan options test the
// switch.
void genScanSwitchOff(const Tvl_Record& r) {
  if (r.recordType != kIndexed || !r.usedInSetScan || !r.file) return;
  Lines w = writer(700);
  w(11, "SET QYWFILE-" + F(r) + "-SCAN-SW-OFF TO TRUE");
}
