// The line-count table of the mapping services program: the based items of
// printing in the linkage section, and the sections that find, add, allocate
// and free the table's entries. The table lives in storage the runtime hands
// out, so it outlasts each call of the program; it doubles when it is full.
#include <string>
#include <vector>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "printrows.h"
#include "taskset.h"

// Writes COBOL source text in two passes that must agree: genMspLineCountTables lays out the data
// from the Row tables, and genMspPrintDestination writes the sections that work on it. Both read
// mspVariant, which makes a destination either eight characters or a pointer. In the generated
// program QYWSET-LINECNT-DEST performs the init section, searches, and performs the add section
// when nothing matches; adding to a full table allocates a new block and frees the old one.
// QYWRTS-PRT-DEST-PTR carries the table's address from one use to the next.
extern ModuleSlot modYRBMPLCD, modYRBMPLCL;

using printrows::Row;
using Lines = printrows::Writer;

namespace {

using maps::kPrintMapFlag;
constexpr unsigned long kInitComment = 244, kSetComment = 245, kAddComment = 246, kAllocComment = 247,
                        kFreeComment = 248;

// The sections point this item at QYWLINECNT-LAST-PRINTED of the current entry, so setting
// QYWPRINT-TOP-OF-PAGE stores zero in the table itself. Its picture must therefore match that
// field's.
const std::vector<Row> kLineCounter = {
    {"01  QYWPRINT-LAST-LINE-PRINTED   PIC S9(4) {U}"},
    {"88  QYWPRINT-TOP-OF-PAGE     VALUE ZERO", "", "", 0, 11},
    {"88  QYWPRINT-DEV-FULL        VALUE +4095", "", "", 0, 11},
};

// The table and its save copy under the prefix {T}; the save copy has its
// continuation lines and entries elsewhere ({C}, {E}) and no condition names.
const std::vector<Row> kTableHead = {
    {"01  {T}-TABLE", "", "", 0, 7},
    {"05  {T}-HEADER", "", "", 0, 11},
    {"10  {T}-LL", "PIC S9(9) {U}", "", 0, 13},
    {"10  {T}-HANDLE", "PIC X(8)", "", 0, 13},
    {"10  {T}-CURRENT-INDEX", "PIC S9(9) {U}", "", 0, 13},
    {"10  {T}-CURRENT-SIZE", "PIC S9(9) {U}", "", 0, 13},
    {"10  {T}-MAX-ENTRIES", "PIC S9(9) {U}", "", 0, 13},
    {"05  {T}-ENTRIES", "", "", 0, 11},
};

const std::vector<Row> kPludPcbMask = {
    {"01  QYWPCB-PLUD", "", "", 0, 7},
    {"05  QYWPCB-DBD-PLUD", "PIC X(8)", "", 0, 11},
    {"05  QYWPCB-LEV-PLUD", "PIC 9(2)", "", 0, 11},
    {"05  QYWPCB-STC-PLUD", "PIC X(2)", "", 0, 11},
    {"05  QYWPCB-PRO-PLUD", "PIC X(4)", "", 0, 11},
    {"05  QYWPCB-RESERVED-PLUD", "PIC S9(5) {U}", "", 0, 11},
    {"05  QYWPCB-SEG-PLUD", "PIC X(8)", "", 0, 11},
    {"05  QYWPCB-KYL-PLUD", "PIC S9(5) {U}", "", 0, 11},
    {"05  QYWPCB-SSG-PLUD", "PIC S9(5) {U}", "", 0, 11},
    {"05  QYWPCB-RSA-PLUD", "PIC X(8)", "", 0, 11},
    {"05  QYWPCB-URL-PLUD", "PIC S9(9) {U}", "", 0, 11},
};

// Same shape as the line records of the print layouts: for 80 bytes of text INCR is 87, the whole
// record with its 2-byte INCR, 4-byte LL and control character, and LL is 83.
const std::vector<Row> kLineBufferHead = {
    {"01  QYWLINE-BUFFER", "", "", 0, 7},
    {"05  QYWLINE-BUFFER-INCR", "PIC S9(4) {U}", "", 0, 11},
    {"05  QYWLINE-BUFFER-MASK", "", "", 0, 11},
    {"10  QYWLINE-BUFFER-LL", "PIC S9(9) {U}", "", 0, 13},
    {"10  QYWLINE-BUFFER-WITH-ASA", "", "", 0, 13},
    {"15  QYWLINE-BUFFER-ASA", "PIC X(1)", "", 0, 15},
    {"15  QYWLINE-BUFFER-DATA", "PIC X(600)", "", 0, 15},
};

// The held outline line of the PC target, seen through the line's data.
const std::vector<Row> kOutlineView = {
    {"15  FILLER REDEFINES QYWLINE-BUFFER-DATA", "", "", 0, 15},
    {"20  FILLER", "PIC X(3)", "", 0, 17},
    {"88  QYWLINE-OUTLINE-YES", "", "VALUE X\"1B7E16\"", 0, 19},
    {"20  QYWLINE-OUTLINE-LL", "PIC S9(4) COMP", "", 0, 17, 46, 39},
    {"20  QYWLINE-OUTLINE-DATA", "PIC X(595)", "", 0, 17, 46, 39},
};

// The second view starts two bytes into LL: the remaining 2 bytes, 1 control character and 600 of
// data make 603, which is why LL counts the text plus 3.
const std::vector<Row> kLineBufferTail = {
    {"05  QYWLINE-BUFFER-FOR-PLUD REDEFINES QYWLINE-BUFFER-MASK", "", "", 0, 11},
    {"10  FILLER", "PIC X(2)", "", 0, 13},
    {"10  QYWLINE-BUFFER-WITH-LL", "", "", 0, 13},
    {"15  FILLER", "PIC X(603)", "", 0, 15},
};

}  // namespace

void Task_GenMapGroup::genMspLineCountTables() {
  Lines l(modYRBMPLCD);
  const bool print = mapGroup && mapGroup->flags[kPrintMapFlag];
  // Variant 1 needs the table for its print maps in any case, the others only with the PLUD
  // option.
  const bool table = print && (mspVariant == 1 || taskSet.genMspPlud());
  if (print) l.rows(kLineCounter);
  if (table) {
    // Has to match the choice between MOVE and SET in QYWADD-LINECNT-DEST.
    const std::string dest = mspVariant == 1 ? "PIC X(8)" : "USAGE IS POINTER";
    l.blank();
    l.rows(kTableHead, {{"{T}", "QYWLINECNT"}});
    l.rows({{"10  QYWLINECNT-ENTRY", "OCCURS 1 TO 99999 TIMES",
             "DEPENDING ON|QYWLINECNT-MAX-ENTRIES|INDEXED BY QYWLINECNT-INDEX", 43, 13, 43},
            {"15  QYWLINECNT-DEST", "{DEST}", "", 0, 15},
            {"15  QYWLINECNT-LAST-PRINTED", "PIC S9(4) {U}", "", 0, 15},
            {"15  QYWLINECNT-STATUS", "PIC X(1)", "", 0, 15},
            {"88  QYWLINECNT-CLOSED", "", "VALUE \"C\"", 0, 17},
            {"88  QYWLINECNT-OPEN", "", "VALUE \"O\"", 0, 17}},
           {{"{DEST}", dest}});
    l.blank();
    // A second description of the same layout lets the old block stay addressable while
    // QYWLINECNT-TABLE already points at the new one. Field order and sizes must stay equal,
    // because the entries are copied as one group.
    l.rows(kTableHead, {{"{T}", "QYWLCTSAVE"}});
    l.rows({{"10  QYWLCTSAVE-ENTRY", "OCCURS 1 TO 99999 TIMES",
             "DEPENDING ON|QYWLCTSAVE-MAX-ENTRIES|INDEXED BY QYWLCTSAVE-INDEX", 39, 13, 39},
            {"15  QYWLCTSAVE-DEST", "{DEST}", "", 0, 13},
            {"15  QYWLCTSAVE-LAST-PRINTED", "PIC S9(4) {U}", "", 0, 13},
            {"15  QYWLCTSAVE-STATUS", "PIC X(1)", "", 0, 13}},
           {{"{DEST}", dest}});
  }
  if (print && taskSet.genMspPlud() && mspVariant != 1) {
    gen.CommentSeparator(l.module(), 100);
    gen.Comment(l.module(), 101, "QYWPCB-PLUD").endLine();
    gen.CommentSeparator(l.module(), 102);
    l.rows(kPludPcbMask);
  }
  if (print && mspVariant != 1) {
    l.rows(kLineBufferHead);
    // REDEFINES must directly follow the data item it overlays, so this goes between head and
    // tail. Its parts fill the 600 bytes exactly: 3 + 2 + 595.
    if (taskSet.targSys() == sys_QL5TOVA) l.rows(kOutlineView);
    l.rows(kLineBufferTail);
  }
  // Does not depend on print maps or the variant, so this target gets the table even when mapGroup
  // is null.
  if (taskSet.targSys() == sys_QL5TOVA) {
    l(7, "01  QYWDBCS-RANGE-TABLE.");
    l(11, "05  QYWDBCS-RANGE-ENTRY     PIC X OCCURS 256 TIMES.");
  }
}

// Tests no options itself: the sections name table items that genMspLineCountTables writes only
// under its table condition, so the same condition must hold here.
void Task_GenMapGroup::genMspPrintDestination() {
  Lines l(modYRBMPLCL);
  if (Module::tracing(1)) l.module().traceLine("Entering Task_GenMapGroup::genMspPrintDestination()");
  const std::string entry = "(QYWLINECNT-CURRENT-INDEX)";

  // A null pointer means first use. Size and handle go into the request block before the
  // allocation is performed; later uses only make the existing block addressable again.
  l.section(kInitComment, "QYWINIT-QYWLINECNT", [&] {
    l(11, "IF QYWRTS-PRT-DEST-PTR = NULL");
    l(13, "MOVE QYWLINECNT-INITIAL-SIZE TO QYWRTS-MEM-BYTES");
    l(13, "MOVE \"LINECNT1\" TO QYWRTS-MEM-HANDLE");
    l(13, "PERFORM QYWALLOC-LINECNT");
    l(13, "SET QYWRTS-PRT-DEST-PTR TO ADDRESS OF QYWLINECNT-TABLE");
    l(11, "ELSE");
    l(13, "SET ADDRESS OF QYWLINECNT-TABLE TO QYWRTS-PRT-DEST-PTR");
    l(11, "END-IF.");
  });

  l.section(kSetComment, "QYWSET-LINECNT-DEST", [&] {
    l(11, "PERFORM QYWINIT-QYWLINECNT");
    l(11, "SET QYWLINECNT-INDEX TO 1");
    l(11, "SEARCH QYWLINECNT-ENTRY OF QYWLINECNT-TABLE");
    l(13, "AT END");
    l(15, "MOVE ZERO TO QYWLINECNT-CURRENT-INDEX");
    // Tested before the comparison, so unused entries are not matched: with 3 of 10 entries in use
    // the search stops at index 4. When all are in use, AT END gives the same zero, which leads to
    // the add section.
    l(13, "WHEN  QYWLINECNT-INDEX > QYWLINECNT-CURRENT-SIZE");
    l(15, "MOVE ZERO TO QYWLINECNT-CURRENT-INDEX");
    l(13, "WHEN QYWLINECNT-DEST(QYWLINECNT-INDEX)");
    l(16, "= QYWCURRENT-DEST");
    l(15, "SET QYWLINECNT-CURRENT-INDEX TO QYWLINECNT-INDEX");
    l(15, "SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED");
    l(17, "TO ADDRESS");
    l(19, "OF QYWLINECNT-LAST-PRINTED" + entry);
    // A closed destination is reused and starts a new page. The line counter must already be
    // addressed, since TOP-OF-PAGE writes through it.
    l(15, "IF QYWLINECNT-CLOSED" + entry);
    l(17, "SET QYWLINECNT-OPEN" + entry + " TO TRUE");
    l(17, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
    l(15, "END-IF");
    l(11, "END-SEARCH");
    l(11, "IF QYWLINECNT-CURRENT-INDEX = ZERO");
    l(13, "PERFORM QYWADD-LINECNT-DEST");
    l(11, "END-IF.");
  });

  l.section(kAddComment, "QYWADD-LINECNT-DEST", [&] {
    l(11, "IF QYWLINECNT-CURRENT-SIZE >= QYWLINECNT-MAX-ENTRIES");
    // Keeps hold of the old block before QYWALLOC-LINECNT moves QYWLINECNT-TABLE to the new one.
    l(13, "SET ADDRESS OF QYWLCTSAVE-TABLE");
    l(14, "TO ADDRESS OF QYWLINECNT-TABLE");
    // Both blocks exist during the copy, so the two handles alternate to keep their names
    // distinct.
    l(13, "IF QYWLINECNT-HANDLE = \"LINECNT1\"");
    l(15, "MOVE \"LINECNT2\" TO QYWRTS-MEM-HANDLE");
    l(13, "ELSE");
    l(15, "MOVE \"LINECNT1\" TO QYWRTS-MEM-HANDLE");
    l(13, "END-IF");
    l(13, "COMPUTE QYWRTS-MEM-BYTES = QYWLINECNT-LL * 2");
    l(13, "PERFORM QYWALLOC-LINECNT");
    l(13, "SET QYWRTS-PRT-DEST-PTR TO ADDRESS OF QYWLINECNT-TABLE");
    // Restored after the allocation, which sets the size to zero. LL, handle and MAX-ENTRIES are
    // left alone because they describe the new block.
    l(13, "MOVE QYWLCTSAVE-CURRENT-SIZE TO QYWLINECNT-CURRENT-SIZE");
    l(13, "MOVE QYWLCTSAVE-CURRENT-INDEX TO QYWLINECNT-CURRENT-INDEX");
    l(13, "MOVE QYWLCTSAVE-ENTRIES TO QYWLINECNT-ENTRIES");
    // The request block still describes the new storage; without these two moves the free would
    // hit the table just filled.
    l(13, "SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWLCTSAVE-TABLE");
    l(13, "MOVE QYWLCTSAVE-HANDLE TO QYWRTS-MEM-HANDLE");
    l(13, "PERFORM QYWFREE-LINECNT");
    l(13, "SET ADDRESS OF QYWLCTSAVE-TABLE TO NULL");
    l(11, "END-IF");
    l.blank();
    l(11, "ADD +1 TO QYWLINECNT-CURRENT-SIZE");
    l(11, "MOVE QYWLINECNT-CURRENT-SIZE TO QYWLINECNT-CURRENT-INDEX");
    // COBOL assigns pointers with SET, not MOVE.
    if (mspVariant == 1) {
      l(11, "MOVE QYWCURRENT-DEST");
      l(13, "TO QYWLINECNT-DEST" + entry);
    } else {
      l(11, "SET QYWLINECNT-DEST" + entry);
      l(13, "TO QYWCURRENT-DEST");
    }
    l(11, "SET QYWLINECNT-OPEN" + entry + " TO TRUE");
    l(11, "SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED");
    l(13, "TO ADDRESS");
    l(16, "OF QYWLINECNT-LAST-PRINTED" + entry);
    l(11, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
    l(11, "CONTINUE.");
  });

  // Expects QYWRTS-MEM-BYTES and QYWRTS-MEM-HANDLE from the performer, and leaves an empty table.
  l.section(kAllocComment, "QYWALLOC-LINECNT", [&] {
    l.runtimeRequest(11, "QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM", "QYWRTS-MEM-REQUEST-BLOCK", 43);
    l(11, "SET ADDRESS OF QYWLINECNT-TABLE");
    l(12, "TO QYWRTS-MEM-LOCATION");
    l(11, "MOVE QYWRTS-MEM-BYTES TO QYWLINECNT-LL");
    l(11, "MOVE QYWRTS-MEM-HANDLE TO QYWLINECNT-HANDLE");
    // The fraction is dropped, so no entry crosses the end. With a 24-byte header and 11-byte
    // entries, 1124 bytes hold 100 entries and the doubled 2248 hold 202.
    l(11, "COMPUTE QYWLINECNT-MAX-ENTRIES =");
    l(18, "(QYWRTS-MEM-BYTES - LENGTH OF QYWLINECNT-HEADER) /");
    l(19, "LENGTH OF QYWLINECNT-ENTRY");
    l(11, "MOVE ZERO TO QYWLINECNT-CURRENT-SIZE.");
  });

  // The performer sets location and handle first; the location is cleared afterwards so it no
  // longer names released storage.
  l.section(kFreeComment, "QYWFREE-LINECNT", [&] {
    l.runtimeRequest(11, "QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM", "QYWRTS-MEM-REQUEST-BLOCK", 43);
    l(11, "SET QYWRTS-MEM-LOCATION TO NULL.");
  });
}
