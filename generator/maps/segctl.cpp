// Segmentation control: before a program that talks to a terminal or a
// browser ends one step it hands its state to the runtime's segmentation
// services, and when the next step starts it takes the state back. These
// sections save and restore the working storage and handle map messages
// around a segment boundary.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "mapdefs.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Writes COBOL sections into one module, each opened by a banner and a header and closed by an
// exit. The entry point at the end sorts the target into a group, keeps the result in a Seg with
// ready-made CALL text, and hands that to one function per section. The generated sections perform
// one another by name: a resend can save working storage or a map, and a help request can save the
// message area. Save and restore share one area list, so both calls name the same areas in the
// same order.
ModuleSlot modYRBMPSEG("YRBMPSEG", "J2");

namespace {

enum : uint8_t { kMain = 0, kCalled = 2 };
enum : uint8_t { kNonSegmented = 0, kSegmented = 1, kSingleSeg = 3 };
enum : uint8_t { kWorkStor = 3, kHquSegment = 5, kSqlRow = 6, kUserInterface = 7 };

// The texts start with a tab, then a character that rises with nesting: \v for a plain statement,
// \r inside an IF, \x0f one level deeper. The dot after it also ends a hex escape; without it the
// C of COMPUTE would be read as one more digit of \x0f. A period at the end of a text closes the
// COBOL sentence and every IF still open, so statements inside an IF go without one.
void put(Module& m, unsigned long site, const AString& text) { maps::line(m, site, text); }

// What every section reads, taken once.
struct Seg {
  // Filled by position in genSegmentationControl, so the order of the fields matters. The two
  // bools stand side by side and would swap without a compile error.
  const Tvl_Appl& a;
  Module& m;
  int target;
  bool monitor, dialog;
  // Has no operands and no period yet: each user puts the indentation in front and appends the
  // rest of the USING list on lines of its own.
  AString call;  // the CALL of the services program with the control block
  AString address;  // the address service program, quoted

  bool firstMap() const { return a.hasFirstMap(); }
  // The step that starts may resume a converse: tested at run time, or known.
  bool testForm() const { return a.usesQYWSEGM || (a.execMode == kNonSegmented && firstMap()); }
  // Testing and fixed form exclude each other, and both can be false. Without QYWSEGM, a
  // non-segmented program with a first map is tested and a single-segment one with a first map is
  // fixed; either of them without a first map is neither, so the sections need a third branch for
  // it.
  bool fixedForm() const {
    return !testForm() && (a.execMode == kSegmented || (a.execMode == kSingleSeg && firstMap()));
  }
  bool readsMaps() const { return (a.appType == kMain || a.appType == kCalled) && (a.hasConverse || firstMap()); }
};

void banner(const Seg& s, unsigned long site, unsigned long text) { maps::banner(s.m, site, text); }
void sectionEnd(const Seg& s, unsigned long site, const char* exit) { maps::sectionEnd(s.m, site, exit); }

// Skips files whose use flag is off. A return inside the body ends the turn of that one file only,
// and the walk goes on with the next.
template <class F>
void eachProcessFile(F body) {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (n->element->useFlag()) body(*n->element);
}
bool anyProcessFile() {
  bool any = false;
  eachProcessFile([&](const Tvl_File&) { any = true; });
  return any;
}

// A redefined record is refused here even if it is a process object, since the redefinition comes
// before both other tests.
bool processOrAdditional(const Seg& s, const Tvl_Record& r) {
  return !r.redefinedRecord && (r.isProcessObject || s.a.isRecordInAddlRecords(r.tvlName()));
}
// The SQL rows whose status the save keeps beside the working storage.
template <class F>
void eachSavedSqlRow(const Seg& s, F body) {
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record& r = *n->element;
    // Rows with a parameter mark are left out of the status moves only. The area list does not
    // look at the mark, so such a row's status group can still be saved.
    if (r.recordType == kSqlRow && processOrAdditional(s, r) && !r.parameterMark) body(r);
  }
}

bool has77Items(const Tvl_Appl& a) {
  const Tvl_Record* w = a.workStorRecord;
  // A program without a working-storage record, or with a record that has no item list, has no
  // level 77 items and passes no area for them.
  if (!w || !w->items) return false;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*w->items); n; n = n->nextNode())
    if (n->element->inLevel77Group()) return true;
  return false;
}

// The runtime call whose USING list names every area a working-storage save
// or restore covers; it ends without a period.
void areaList(const Seg& s) {
  Module& m = s.m;
  const Tvl_Appl& a = s.a;
  put(m, 103, "\t\v." + s.call);
  put(m, 104, "\t!.QYWRTS-SSM-REQUEST-BLOCK");
  put(m, 105, "\t!.QYWWORDS");
  // The condition covers both users of this area: the return codes and destinations of the process
  // files, and QYWDESTP, which can be in use without any process file.
  if (anyProcessFile() || a.usesQYWDESTP) put(m, 119, "\t!.QYWSEG-DEST-VALS");
  if (a.requiresTraceBack) put(m, 126, "\t!.QYWTRACEBACK-TABLE");
  if (has77Items(a)) put(m, 136, "\t!.QYW77-ITEMS");
  for (auto* n = seqFirst<Tvl_Map*>(a.usedMaps); n; n = n->nextNode())
    put(m, 146, "\t!.QYWMP-" + n->element->genName());
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record& r = *n->element;
    // Only the first alternative rejects redefined records. A redefined record that is used in a
    // path call, is the working-storage record or is a user-interface record is still saved.
    const bool saved = processOrAdditional(s, r) || r.usedInPathCall || r.tvlName() == "QYWIMPLICIT-ITEMS" ||
                       r.tvlName() == a.workStorName || r.recordType == kUserInterface;
    if (!saved) continue;
    const AString& name = r.genName();
    switch (r.recordType) {
      case kWorkStor: put(m, 165, "\t!.QYWWS-" + name + "-GP"); break;
      case kSqlRow: put(m, 170, "\t!.QYWSTA-" + name + "-GP"); break;
      case kHquSegment: put(m, 175, "\t!.QYWSEG-" + name + "-GP"); break;
      case kUserInterface: put(m, 180, "\t!.QYWUI-" + name + "-GP"); break;
      default:
        // A record of these file kinds takes two operands, its own group and the control area of
        // its file. A record without a file, or with a file of another kind, takes one.
        if (r.file && (r.file->fileKind == 8 || r.file->fileKind == 9)) {
          put(m, 187, "\t!.QYWMSQ-" + name + "-GP");
          put(m, 188, "\t!.QYWFILE-" + r.file->genName() + "-CONTROL");
        } else {
          put(m, 192, "\t!.QYWRCD-" + name + "-GP");
        }
    }
  }
}

// Only the used part of the traceback table and a reserve is saved.
void trimTraceback(const Seg& s) {
  static const struct {
    unsigned long site;
    const char* text;
  } kLines[] = {
      {265, "\t\v.IF QYWTBK-MIN-ENTRIES <  QYWTRACEBACK-MAX-ENTRIES"},
      {266, "\t\r.COMPUTE QYWTBK-UNUSED-ENTRIES"},
      {267, "\t\x13.= QYWTRACEBACK-MAX-ENTRIES"},
      {268, "\t\x13.- QYWTRACEBACK-PTR"},
      {269, "\t\r.IF QYWTBK-UNUSED-ENTRIES > QYWTBK-MIN-ENTRIES"},
      {270, "\t\x0f.COMPUTE QYWTRACEBACK-MAX-ENTRIES"},
      {271, "\t\x15.= QYWTRACEBACK-PTR"},
      {272, "\t\x15.+ QYWTBK-MIN-ENTRIES"},
      {273, "\t\x0f.COMPUTE QYWTRACEBACK-TABLE-LL"},
      {274, "\t\x15.= (QYWTRACEBACK-MAX-ENTRIES *"},
      {275, "\t\x18.LENGTH OF QYWTRACEBACK-ENTRY(1))"},
      {276, "\t\x15.+ LENGTH OF QYWTRACEBACK-HEADER"},
      {277, "\t\r.END-IF"},
      {278, "\t\v.END-IF"},
      {279, "\t\v.MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE"},
  };
  for (const auto& l : kLines) put(s.m, l.site, l.text);
}

// The order is fixed by the call: return codes, destinations and row status must sit in their save
// fields, and the traceback table must be trimmed, before the area list hands them over. The
// section is one long COBOL sentence whose only period after the header comes with the final SET.
void saveSection(const Seg& s) {
  Module& m = s.m;
  const Tvl_Appl& a = s.a;
  banner(s, 223, 319);
  put(m, 228, "\t\a.QYWSAVE-WS SECTION.");
  eachProcessFile([&](const Tvl_File& f) {
    const AString& name = f.genName();
    put(m, 238, "\t\v.MOVE QYWSTA-" + name + "-RC TO");
    put(m, 239, "\t\x10.QYWSEG-" + name + "-RC");
    // Destinations are copied only if the program uses them, and the FLD form only on monitor
    // targets. The restore applies the same two tests, and a field added here needs its
    // counterpart there.
    if (!a.usesQYWDEST) return;
    put(m, 243, "\t\v.MOVE QYWFILE-" + name + "-QYWDEST TO");
    put(m, 244, "\t\x10.QYWSEG-" + name + "-QYWDEST");
    if (!s.monitor) return;
    put(m, 248, "\t\v.MOVE QYWFILE-" + name + "-QYWDEST-FLD TO");
    put(m, 249, "\t\x10.QYWSEG-" + name + "-QYWDEST-FLD");
  });
  if (a.usesQYWDESTP) put(m, 258, "\t\v.MOVE QYWDESTP TO QYWSEG-QYWDESTP");
  if (a.requiresTraceBack) trimTraceback(s);
  // Only this target keeps the row status in separate SEG fields. The moves must precede the area
  // list, which passes the STA group of the same rows.
  if (s.target == sys_YULTOVA)
    eachSavedSqlRow(s, [&](const Tvl_Record& r) {
      put(m, 302, "\t\v.MOVE QYWSQL-" + r.genName() + "-H TO");
      put(m, 303, "\t\x10.QYWSTA-" + r.genName() + "-SEG");
    });
  put(m, 310, "\t\v.MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP");
  put(m, 311, "\t\v.MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP");
  put(m, 312, "\t\v.MOVE QYWAPP-HELP-PF-KEY TO QYWRTS-HELP-PF-KEY");
  put(m, 313, "\t\v.MOVE QYWAPP-PF1-12-IS-PF13-24 TO QYWRTS-PF-KEYS-EQUATED-SW");
  put(m, 314, "\t\v.MOVE QYWSEGTR TO QYWRTS-TGT-TRANSACTION");
  put(m, 315, "\t\v.MOVE QYWRTS-SSM-SAVE-WS TO QYWRTS-SSM-SVCS-NUM");
  areaList(s);
  // Comes after the call, so the flag is not yet set while the areas are being saved.
  put(m, 321, "\t\v.SET QYWRTS-CONTEXT-SAVED TO TRUE.");
  sectionEnd(s, 322, "QYWSAVE-WS-X");
}

void restoreSection(const Seg& s) {
  Module& m = s.m;
  const Tvl_Appl& a = s.a;
  banner(s, 326, 320);
  put(m, 331, "\t\a.QYWRESTORE-WS SECTION.");
  // The table needs storage before the call can name it as an operand, so it is allocated first, 8
  // bytes larger than the size the save worked out: for a saved size of 1000 the request is 1008.
  if (a.requiresTraceBack) {
    put(m, 337, "\t\v.COMPUTE QYWRTS-MEM-BYTES");
    put(m, 338, "\t\x11.= QYWRTS-SS-TRACEBACK-SIZE + 8");
    put(m, 339, "\t\v.MOVE \"TRACEBK1\" TO QYWRTS-MEM-HANDLE");
    put(m, 340, "\t\v.PERFORM QYWALLOC-TRACEBACK");
  }
  put(m, 346, "\t\v.MOVE QYWRTS-SSM-RESTORE-WS TO QYWRTS-SSM-SVCS-NUM");
  put(m, 347, "\t\v.SET QYWRTS-SSM-NO-TRUNCATE TO TRUE");
  areaList(s);
  // Written once more after the call, so that nothing the call brings back can replace the handle
  // of the storage just allocated.
  if (a.requiresTraceBack) put(m, 354, "\t\v.MOVE \"TRACEBK1\" TO QYWTRACEBACK-HANDLE");
  // Mirrors the moves of the save section in the other direction. They must follow the call,
  // because until then the save fields do not hold the values of the earlier step.
  eachProcessFile([&](const Tvl_File& f) {
    const AString& name = f.genName();
    put(m, 363, "\t\v.MOVE QYWSEG-" + name + "-RC TO");
    put(m, 364, "\t\x10.QYWSTA-" + name + "-RC");
    if (!a.usesQYWDEST) return;
    put(m, 368, "\t\v.MOVE QYWSEG-" + name + "-QYWDEST TO");
    put(m, 369, "\t\x10.QYWFILE-" + name + "-QYWDEST");
    if (!s.monitor) return;
    put(m, 373, "\t\v.MOVE QYWSEG-" + name + "-QYWDEST-FLD TO");
    put(m, 374, "\t\x10.QYWFILE-" + name + "-QYWDEST-FLD");
  });
  if (a.usesQYWDESTP) put(m, 383, "\t\v.MOVE QYWSEG-QYWDESTP TO QYWDESTP");
  if (s.target == sys_YULTOVA)
    eachSavedSqlRow(s, [&](const Tvl_Record& r) {
      put(m, 406, "\t\v.MOVE QYWSTA-" + r.genName() + "-SEG TO");
      put(m, 407, "\t\x10.QYWSQL-" + r.genName() + "-H");
    });
  // Stands last, when the areas, return codes and row status are all back in place.
  put(m, 413, "\t\v.PERFORM QYWREFRESH-STORAGE.");
  sectionEnd(s, 414, "QYWRESTORE-WS-X");
}

// Only chooses the function and leaves the call to whoever performs the section. EVALUATE takes
// the first WHEN that holds, so a saved output message wins over active help, and plain input
// formatting is left for when neither applies.
void msrReadSection(const Seg& s) {
  Module& m = s.m;
  banner(s, 425, 321);
  put(m, 430, "\t\a.QYWHANDLE-MSRREAD-REQUEST SECTION.");
  put(m, 431, "\t\v.EVALUATE TRUE");
  put(m, 432, "\t\r.WHEN QYWRTS-IN-OUTPUT-MSG-SAVED");
  put(m, 433, "\t\x0f.MOVE QYWRTS-READ-UQKM01 TO QYWMSR-FUNCTION-ID");
  put(m, 434, "\t\r.WHEN QYWRTS-IN-HELP-ACTIVE");
  put(m, 435, "\t\x0f.MOVE QYWRTS-READ-HELP TO QYWMSR-FUNCTION-ID");
  put(m, 436, "\t\r.WHEN OTHER");
  put(m, 437, "\t\x0f.MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID");
  put(m, 438, "\t\v.END-EVALUATE.");
  sectionEnd(s, 439, "QYWHANDLE-MSRREAD-REQUEST-X");
}

void storageSections(const Seg& s) {
  Module& m = s.m;
  const Tvl_Appl& a = s.a;
  // Saving is wanted for a first map and also for a transfer that carries a map. Restoring needs a
  // first map, because the map is named in the call, so a program that only transfers gets the
  // first section and not the second.
  if (s.firstMap() || a.hasXFERWithMapOnly || a.hasXFERWithMapAndRecord) {
    banner(s, 449, 322);
    put(m, 454, "\t\a.QYWSAVE-STORAGE SECTION.");
    put(m, 455, "\t\v.MOVE QYWRTS-SSM-SAVE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM");
    // With no map to pass on the section does nothing, and the saved flag stays as it was. The
    // area must be addressed before the call uses it, and its length is the map length plus 8, so
    // a map of 500 is saved as 508.
    put(m, 456, "\t\v.IF QYWRTS-XFER-MAP-PTR NOT = NULL");
    put(m, 457, "\t\r.SET ADDRESS OF QYWCTL-MAP-AREA TO QYWRTS-XFER-MAP-PTR");
    put(m, 458, "\t\r.COMPUTE QYWCTL-MAP-AREA-LEN");
    put(m, 459, "\t\x13.= QYWCTL-MAP-LEN + 8");
    put(m, 460, "\t\r.SET QYWRTS-XFER-MAP-SAVED TO TRUE");
    put(m, 461, "\t\r." + s.call);
    put(m, 462, "\t#.QYWRTS-SSM-REQUEST-BLOCK");
    put(m, 463, "\t#.QYWCTL-MAP-AREA-LEN");
    put(m, 464, "\t#.QYWCTL-MAP-AREA");
    put(m, 465, "\t\v.END-IF.");
    sectionEnd(s, 466, "QYWSAVE-STORAGE-X");
  }
  if (!s.firstMap()) return;
  const AString fm = a.firstMap->genName();
  banner(s, 473, 323);
  put(m, 478, "\t\a.QYWRESTORE-STORAGE SECTION.");
  // The length is taken from the map's own declaration here, since the data goes straight into the
  // map and not through the pointer.
  put(m, 479, "\t\v.MOVE LENGTH OF QYWMP-" + fm);
  put(m, 480, "\t\r.TO QYWCTL-MAP-AREA-LEN");
  put(m, 481, "\t\v.MOVE QYWRTS-SSM-RESTORE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM");
  put(m, 482, "\t\v.SET QYWRTS-SSM-NO-TRUNCATE TO TRUE");
  put(m, 483, "\t\v." + s.call);
  put(m, 484, "\t!.QYWRTS-SSM-REQUEST-BLOCK");
  put(m, 485, "\t!.QYWCTL-MAP-AREA-LEN");
  put(m, 486, "\t!.QYWMP-" + fm + ".");
  sectionEnd(s, 487, "QYWRESTORE-STORAGE-X");
}

void resendSection(const Seg& s) {
  Module& m = s.m;
  const Tvl_Appl& a = s.a;
  // The two forms do the same work. The tested one wraps it in IF QYWSEGM-SEGMENTED, the fixed one
  // emits it bare because the answer is known at generation time.
  const bool test = s.testForm(), fixed = s.fixedForm();
  const bool monitorFirstMap = s.monitor && s.firstMap();
  banner(s, 496, 324);
  put(m, 501, "\t\a.QYWHANDLE-RESEND-DATA-MAP SECTION.");
  // A monitor target fetches the saved message back into the I/O area before the resend request,
  // which must find it there. Dialog targets skip this step.
  if (s.monitor && test) {
    put(m, 511, "\t\v.IF QYWSEGM-SEGMENTED");
    put(m, 512, "\t\r.MOVE QYWSEGTR TO QYWRTS-TGT-TRANSACTION");
    put(m, 513, "\t\r.MOVE QYWRTS-SSM-RESTORE-MSG TO QYWRTS-SSM-SVCS-NUM");
    put(m, 514, "\t\r." + s.call);
    put(m, 515, "\t#.QYWRTS-SSM-REQUEST-BLOCK");
    put(m, 516, "\t#.QYWMAP-IO-AREA");
    put(m, 517, "\t\r.IF QYWRTS-TERMINATE");
    put(m, 518, "\t\x0f.GO TO  QYWTERMINATE");
    put(m, 519, "\t\r.END-IF");
    put(m, 520, "\t\v.END-IF");
  } else if (s.monitor && fixed) {
    put(m, 529, "\t\v.MOVE QYWSEGTR TO QYWRTS-TGT-TRANSACTION");
    put(m, 530, "\t\v.MOVE QYWRTS-SSM-RESTORE-MSG TO QYWRTS-SSM-SVCS-NUM");
    put(m, 531, "\t\v." + s.call);
    put(m, 532, "\t!.QYWRTS-SSM-REQUEST-BLOCK");
    put(m, 533, "\t!.QYWMAP-IO-AREA");
    put(m, 534, "\t\v.IF QYWRTS-TERMINATE");
    put(m, 535, "\t\r.GO TO QYWTERMINATE");
    put(m, 536, "\t\v.END-IF");
  }
  put(m, 542, "\t\v.MOVE QYWRTS-RESEND-MAP TO QYWMSR-FUNCTION-ID");
  put(m, 543, "\t\v." + s.call);
  put(m, 544, "\t!.QYWMSR-REQUEST-BLOCK");
  put(m, 545, "\t\v.IF QYWRTS-TERMINATE");
  put(m, 546, "\t\r.GO TO  QYWTERMINATE");
  put(m, 547, "\t\v.END-IF");
  // While the first map is still running and no context was saved, only the map itself is kept:
  // the address program sets the map pointer, and QYWSAVE-STORAGE tests that pointer, so the call
  // has to come first. In the other case the whole working storage is saved, provided the program
  // runs segmented.
  if (monitorFirstMap) {
    put(m, 553, "\t\v.IF QYWRTS-FIRST-MAP-EXECUTE AND");
    put(m, 554, "\t\x0e.NOT QYWRTS-IN-CONTEXT-SAVED");
    put(m, 565, "\t\r.CALL " + s.address + " USING QYWMP-" + a.firstMap->genName());
    put(m, 566, "\t#.QYWRTS-XFER-MAP-PTR");
    put(m, 570, "\t\r.MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION");
    put(m, 571, "\t\r.SET QYWRTS-XFER-WITH-MAP TO TRUE");
    put(m, 572, "\t\r.IF QYWRTS-IN-OUTPUT-MSG-SAVED");
    put(m, 573, "\t\x0f.PERFORM QYWSAVE-STORAGE");
    put(m, 574, "\t\r.END-IF");
    put(m, 575, "\t\v.ELSE");
    put(m, 576, "\t\r.IF QYWSEGM-SEGMENTED AND QYWRTS-IN-OUTPUT-MSG-SAVED");
    put(m, 577, "\t\x0f.PERFORM QYWSAVE-WS");
    put(m, 578, "\t\r.END-IF");
    put(m, 579, "\t\v.END-IF");
  } else if (s.monitor && (a.execMode == kSegmented || a.usesQYWSEGM)) {
    if (a.usesQYWSEGM) {
      put(m, 586, "\t\v.IF QYWSEGM-SEGMENTED AND QYWRTS-IN-OUTPUT-MSG-SAVED");
      put(m, 587, "\t\r.PERFORM QYWSAVE-WS");
      put(m, 588, "\t\v.END-IF");
    } else {
      put(m, 592, "\t\v.IF QYWRTS-IN-OUTPUT-MSG-SAVED");
      put(m, 593, "\t\r.PERFORM QYWSAVE-WS");
      put(m, 594, "\t\v.END-IF");
    }
  }
  // A saved output message means the map comes back after an error, and no saved message means it
  // comes back after help. This block must follow the saves above, because it clears the very flag
  // they test.
  put(m, 601, "\t\v.IF QYWRTS-IN-OUTPUT-MSG-SAVED");
  if (monitorFirstMap) {
    put(m, 605, "\t\r.IF QYWRTS-IN-CONTEXT-SAVED");
    put(m, 606, "\t\x0f.SET QYWRTS-ERR-REDISPLAY TO TRUE");
    put(m, 607, "\t\r.END-IF");
  } else {
    put(m, 611, "\t\r.SET QYWRTS-ERR-REDISPLAY TO TRUE");
  }
  put(m, 615, "\t\r.SET QYWRTS-IN-OUTPUT-MSG-NOT-SAVED TO TRUE");
  put(m, 616, "\t\r.SET QYWRTS-OUTPUT-MSG-NOT-SAVED TO TRUE");
  put(m, 617, "\t\v.ELSE");
  if (monitorFirstMap) {
    put(m, 621, "\t\r.IF QYWRTS-IN-CONTEXT-SAVED");
    put(m, 622, "\t\x0f.SET QYWRTS-RESTORE-AFTER-HELP TO TRUE");
    put(m, 623, "\t\x0f.SET QYWRTS-HELP-REDISPLAY TO TRUE");
    put(m, 624, "\t\r.END-IF");
  } else {
    put(m, 628, "\t\r.SET QYWRTS-RESTORE-AFTER-HELP TO TRUE");
    put(m, 629, "\t\r.SET QYWRTS-HELP-REDISPLAY TO TRUE");
  }
  put(m, 633, "\t\r.SET QYWRTS-IN-HELP-INACTIVE TO TRUE");
  put(m, 634, "\t\r.SET QYWRTS-HELP-INACTIVE TO TRUE");
  put(m, 635, "\t\v.END-IF");
  // On a monitor target a segmented program ends here and goes on in a new step, so the outbound
  // flags must be set before the GO TO. A dialog target stays in the program and only refreshes
  // its storage.
  if (test) {
    if (s.monitor) put(m, 643, "\t\v.PERFORM QYWSET-OUTBOUND-SSM");
    put(m, 648, "\t\v.IF QYWSEGM-SEGMENTED");
    if (s.monitor) put(m, 653, "\t\r.GO TO QYWTERMINATE");
    else put(m, 657, "\t\r.PERFORM QYWREFRESH-STORAGE");
    put(m, 662, "\t\v.END-IF.");
  } else if (fixed) {
    if (s.monitor) {
      put(m, 671, "\t\v.PERFORM QYWSET-OUTBOUND-SSM");
      put(m, 672, "\t\v.GO TO QYWTERMINATE.");
    } else {
      put(m, 676, "\t\v.PERFORM QYWREFRESH-STORAGE.");
    }
  } else if (a.execMode == kNonSegmented) {
    if (s.monitor) put(m, 684, "\t\v.PERFORM QYWSET-OUTBOUND-SSM.");
    else put(m, 688, "\t\v.CONTINUE.");
  } else {
    // A single-segment program without a first map: the sentence still ends.
    put(m, 688, "\t\v.CONTINUE.");
  }
  sectionEnd(s, 695, "QYWHANDLE-RESEND-DATA-MAP-X");
}

void helpSection(const Seg& s) {
  Module& m = s.m;
  const bool test = s.testForm(), fixed = s.fixedForm();
  banner(s, 699, 325);
  put(m, 704, "\t\a.QYWHANDLE-HELP-REQUEST SECTION.");
  if (s.monitor && (test || fixed)) {
    // The message area is saved only when help is first asked for. A further request while help is
    // active would otherwise overwrite the saved message with the help map.
    if (test) put(m, 716, "\t\v.IF QYWRTS-IN-HELP-INACTIVE AND QYWSEGM-SEGMENTED");
    else put(m, 722, "\t\v.IF QYWRTS-IN-HELP-INACTIVE");
    put(m, 728, "\t\r.PERFORM QYWSAVE-MSG-AREA");
    put(m, 729, "\t\v.END-IF");
    put(m, 730, "\t\v.MOVE QYWAPP-CURRENT-HELP-MAP TO QYWCTL-OUTBOUND-MAP");
  }
  put(m, 736, "\t\v.SET QYWRTS-HELP-ACTIVE TO TRUE");
  put(m, 737, "\t\v.SET QYWRTS-HELP-MAP TO TRUE");
  put(m, 738, "\t\v.MOVE QYWRTS-SEND-HELP TO QYWMSR-FUNCTION-ID");
  put(m, 739, "\t\v." + s.call);
  put(m, 740, "\t!.QYWMSR-REQUEST-BLOCK");
  put(m, 741, "\t\v.IF QYWRTS-TERMINATE");
  put(m, 742, "\t\r.GO TO QYWTERMINATE");
  put(m, 743, "\t\v.END-IF");
  // Performed before the branches below, since on a segmented monitor target they leave through
  // QYWTERMINATE and do not come back.
  put(m, 744, "\t\v.PERFORM QYWSET-OUTBOUND-SSM");
  if (test) {
    put(m, 752, "\t\v.IF QYWSEGM-SEGMENTED");
    if (s.monitor) {
      if (s.firstMap()) {
        put(m, 758, "\t\r.IF QYWRTS-FIRST-MAP-EXECUTE AND");
        put(m, 759, "\t\x10.NOT QYWRTS-IN-CONTEXT-SAVED");
        put(m, 760, "\t\x0f.SET QYWRTS-XFER-WITH-MAP TO TRUE");
        put(m, 761, "\t\r.END-IF");
      }
      put(m, 766, "\t\r.GO TO QYWTERMINATE");
    } else {
      put(m, 771, "\t\r.PERFORM QYWREFRESH-STORAGE");
    }
    put(m, 776, "\t\v.END-IF");
    // Reached only by programs that stay in storage; a segmented monitor program has left through
    // the GO TO above.
    put(m, 777, "\t\v.SET QYWRTS-IN-HELP-ACTIVE TO TRUE.");
  } else if (fixed) {
    if (s.monitor) {
      if (s.firstMap()) {
        put(m, 788, "\t\v.IF QYWRTS-FIRST-MAP-EXECUTE AND");
        put(m, 789, "\t\x0e.NOT QYWRTS-IN-CONTEXT-SAVED");
        put(m, 790, "\t\r.SET QYWRTS-XFER-WITH-MAP TO TRUE");
        put(m, 791, "\t\v.END-IF");
      }
      put(m, 797, "\t\v.GO TO QYWTERMINATE.");
    } else {
      put(m, 803, "\t\v.PERFORM QYWREFRESH-STORAGE");
      put(m, 804, "\t\v.SET QYWRTS-IN-HELP-ACTIVE TO TRUE.");
    }
  } else {
    // Without segmentation the help map is simply active (a single-segment
    // program without a first map included, so the sentence ends).
    put(m, 813, "\t\v.SET QYWRTS-IN-HELP-ACTIVE TO TRUE.");
  }
  sectionEnd(s, 819, "QYWHANDLE-HELP-REQUEST-X");
}

// Carries inbound state over to the outbound flags, so that a context, record or map saved by an
// earlier step is still known to the next one. A flag is only ever switched on here: if the
// inbound one is off, the outbound one keeps its value.
void outboundSection(const Seg& s) {
  Module& m = s.m;
  const Tvl_Appl& a = s.a;
  banner(s, 823, 326);
  put(m, 828, "\t\a.QYWSET-OUTBOUND-SSM SECTION.");
  put(m, 829, "\t\v.IF QYWRTS-IN-CONTEXT-SAVED");
  put(m, 830, "\t\r.SET QYWRTS-CONTEXT-SAVED TO TRUE");
  put(m, 831, "\t\v.END-IF");
  // The pointer and the length are set together, to the record's address and length if it was
  // saved, otherwise to null and zero. A program without a working-storage record gets none of
  // these lines.
  if (a.workStorRecord) {
    const AString w = a.workStorRecord->genName();
    put(m, 837, "\t\v.IF QYWRTS-IN-WSR-SAVED");
    put(m, 838, "\t\r.SET QYWRTS-WSR-SAVED TO TRUE");
    // Here the address can be taken by a plain SET. In the other cases the address program is
    // called to fill the pointer.
    if (s.target == sys_KS700 && !taskSet.hasCobol700OPM()) {
      put(m, 843, "\t\v.SET QYWRTS-DXFR-XFER-REC-PTR TO ADDRESS OF " + w);
    } else {
      put(m, 849, "\t\r.CALL " + s.address + " USING " + w);
      put(m, 850, "\t#.QYWRTS-DXFR-XFER-REC-PTR");
    }
    put(m, 854, "\t\r.MOVE LENGTH OF " + w);
    put(m, 855, "\t\x0f.TO QYWRTS-DXFR-XFER-REC-LEN");
    put(m, 856, "\t\v.ELSE");
    put(m, 857, "\t\r.SET QYWRTS-DXFR-XFER-REC-PTR TO NULL");
    put(m, 858, "\t\r.MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN");
    put(m, 859, "\t\v.END-IF");
  }
  put(m, 864, "\t\v.IF QYWRTS-IN-XFER-MAP-SAVED");
  put(m, 865, "\t\r.SET QYWRTS-XFER-MAP-SAVED TO TRUE");
  put(m, 866, "\t\v.END-IF.");
  sectionEnd(s, 867, "QYWSET-OUTBOUND-SSM-X");
}

// The counterpart of the message restore in the resend section: both pass the same I/O area and
// the same transaction name and differ in the service number.
void saveMsgSection(const Seg& s) {
  Module& m = s.m;
  banner(s, 875, 327);
  put(m, 880, "\t\a.QYWSAVE-MSG-AREA SECTION.");
  put(m, 881, "\t\v.MOVE QYWSEGTR TO QYWRTS-TGT-TRANSACTION");
  put(m, 882, "\t\v.MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM");
  put(m, 883, "\t\v." + s.call);
  put(m, 884, "\t!.QYWRTS-SSM-REQUEST-BLOCK");
  put(m, 885, "\t!.QYWMAP-IO-AREA");
  put(m, 886, "\t\v.IF QYWRTS-TERMINATE");
  put(m, 887, "\t\r.GO TO QYWTERMINATE");
  put(m, 888, "\t\v.END-IF.");
  sectionEnd(s, 889, "QYWSAVE-MSG-AREA-X");
}

}  // namespace

void Task_GenAppl::genSegmentationControl() {
  Module& m = modYRBMPSEG;
  if (Module::tracing(3)) m.traceLine("Entering Task_GenAppl::genSegmentationControl()");
  const Tvl_Appl& a = *appl;
  const int target = taskSet.targSys();
  Seg s{a,
        m,
        target,
        target == sys_KROTOVA || target == sys_QL5TOVA || target == sys_YULTOVA,
        target == sys_BAW || target == sys_KS700 || target == sys_JWJIX,
        "CALL " + AString(cobol::quoted(taskSet.uqkSVC.str())) + " USING QYWRTS-CONTROL-BLOCK",
        AString(cobol::quoted(taskSet.uqkADR.str()))};

  const bool firstMapOrUir = a.hasFirstMap() || a.hasFirstUIR();
  bool workingStorage = false;
  // This target is in neither group below, so it can get the save and restore sections and nothing
  // more. Dialog targets match neither branch and never get these two.
  if (target == sys_ZORVS) workingStorage = a.hasConverse || firstMapOrUir;
  else if (s.monitor) workingStorage = firstMapOrUir || a.usesConverseSeg();
  if (workingStorage) {
    saveSection(s);
    restoreSection(s);
  }
  if (!s.monitor && !s.dialog) return;
  if (s.readsMaps()) msrReadSection(s);
  // Does not depend on readsMaps: a program that only transfers with a map still needs its save
  // section.
  if (s.monitor) storageSections(s);
  if (s.readsMaps()) {
    resendSection(s);
    helpSection(s);
    outboundSection(s);
  }
  if (s.monitor && a.appType == kMain && (a.hasFirstMap() || a.usesConverseSeg())) saveMsgSection(s);
}
