// The sections a main program uses when it receives control through a DXFR
// with the transfer record: take the record over as the working-storage
// record, and keep a copy of it in a save area that is reused while it is
// long enough.
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBAPDXF("YRBAPDXF", "A0");

namespace {

struct Row {
  size_t column;
  // Holds at most one "%S" that counts, since the writer replaces just the first one it finds in a
  // row.
  const char* text;  // "%S" stands for the runtime services program
};
// The name serves twice, once to open the section and once to close it, so a rename here also
// needs the PERFORM and GO TO rows that spell it out.
struct Section {
  unsigned long comment;
  const char* name;
  std::initializer_list<Row> body;
};

// Order inside the rows matters. QYWHANDLE-DXFR compares the two application names before it
// overwrites one with the other, and performs QYWMOVE-DXFR-REC before it copies the record
// pointer, so that pointer already leads to the saved copy. With a 500-byte save area, a 300-byte
// record is copied straight in and the area stays 500 bytes; a 600-byte record has the area freed
// and a new one requested first. The free section resets pointer, handle and length together, so
// the next test sees that there is no area.
const Section kSections[] = {
    {20,
     "QYWHANDLE-DXFR",
     {{12, "MOVE ALL \"N\" TO QYWRTS-SSM-IN-STATUS"},
      {12, "SET QYWRTS-IN-DXFR TO TRUE"},
      {12, "IF QYWRTS-DXFR-APPLID = QYWRTS-SSM-APPL-NAME"},
      {15, "AND QYWRTS-DXFR-XFER-REC-PTR NOT = NULL"},
      {14, "PERFORM QYWMOVE-DXFR-REC"},
      {12, "END-IF"},
      {12, "MOVE QYWRTS-DXFR-APPLID TO QYWRTS-SSM-APPL-NAME"},
      {12, "SET QYWRTS-IN-WSR-REC-PTR TO QYWRTS-DXFR-XFER-REC-PTR"},
      {12, "MOVE QYWRTS-DXFR-XFER-REC-LEN TO QYWRTS-IN-WSR-REC-LEN"},
      {12, "SET QYWRTS-EXECUTE TO TRUE"},
      {12, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE"},
      {12, "MOVE SPACES TO QYWRTS-QYWMSG"},
      {12, "SET QYWRTS-XFER-MAP-PTR TO NULL"},
      {12, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP."}}},
    {21,
     "QYWMOVE-DXFR-REC",
     {{12, "IF QYWCTL-DXFR-SAVE-PTR = NULL OR"},
      {15, "QYWCTL-DXFR-SAVE-BYTES < QYWRTS-DXFR-XFER-REC-LEN"},
      {14, "IF QYWCTL-DXFR-SAVE-PTR NOT = NULL"},
      {16, "PERFORM QYWFREE-DXFR-SAVE-AREA"},
      {16, "IF QYWRTS-TERMINATE-ON-ERROR"},
      {18, "GO TO QYWMOVE-DXFR-REC-X"},
      {16, "END-IF"},
      {14, "END-IF"},
      {14, "MOVE QYWRTS-DXFR-XFER-REC-LEN TO QYWCTL-GET-DXFR-BYTES"},
      {14, "PERFORM QYWALLOC-DXFR-SAVE-AREA"},
      {14, "IF QYWRTS-TERMINATE-ON-ERROR"},
      {16, "GO TO QYWMOVE-DXFR-REC-X"},
      {14, "END-IF"},
      {12, "END-IF"},
      {12, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR"},
      {12, "SET ADDRESS OF QYWCTL-DXFR-SAVE-AREA TO QYWCTL-DXFR-SAVE-PTR"},
      {12, "MOVE QYWCTL-IO-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
      {14, "TO QYWCTL-DXFR-SAVE-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
      {12, "SET QYWRTS-DXFR-XFER-REC-PTR TO QYWCTL-DXFR-SAVE-PTR."}}},
    {22,
     "QYWALLOC-DXFR-SAVE-AREA",
     {{12, "MOVE QYWCTL-GET-DXFR-BYTES TO QYWRTS-MEM-BYTES"},
      {12, "MOVE \"QYWCTLDS\" TO QYWRTS-MEM-HANDLE"},
      {12, "MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM"},
      {12, "CALL \"%S\" USING QYWRTS-CONTROL-BLOCK"},
      {34, "QYWRTS-MEM-REQUEST-BLOCK"},
      {12, "IF QYWRTS-TERMINATE-ON-ERROR"},
      {14, "GO TO QYWALLOC-DXFR-SAVE-AREA-X"},
      {12, "END-IF"},
      {12, "MOVE QYWRTS-MEM-HANDLE TO QYWCTL-DXFR-SAVE-HANDLE"},
      {12, "SET QYWCTL-DXFR-SAVE-PTR TO QYWRTS-MEM-LOCATION"},
      {12, "MOVE QYWRTS-MEM-BYTES TO QYWCTL-DXFR-SAVE-BYTES."}}},
    {23,
     "QYWFREE-DXFR-SAVE-AREA",
     {{12, "SET QYWRTS-MEM-LOCATION TO QYWCTL-DXFR-SAVE-PTR"},
      {12, "MOVE QYWCTL-DXFR-SAVE-HANDLE TO QYWRTS-MEM-HANDLE"},
      {12, "MOVE QYWCTL-DXFR-SAVE-BYTES TO QYWRTS-MEM-BYTES"},
      {12, "MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM"},
      {12, "CALL \"%S\" USING QYWRTS-CONTROL-BLOCK"},
      {34, "QYWRTS-MEM-REQUEST-BLOCK"},
      {12, "IF QYWRTS-TERMINATE-ON-ERROR"},
      {14, "GO TO QYWFREE-DXFR-SAVE-AREA-X"},
      {12, "END-IF"},
      {12, "MOVE SPACES TO QYWCTL-DXFR-SAVE-HANDLE"},
      {12, "SET QYWCTL-DXFR-SAVE-PTR TO NULL"},
      {12, "MOVE ZERO TO QYWCTL-DXFR-SAVE-BYTES."}}},
};

}  // namespace

// Writes the sections in table order with one running site number.
void Task_GenAppl::yrbapdxf() {
  Module& m = modYRBAPDXF.get();
  unsigned long site = 1;
  for (const Section& s : kSections) {
    cobol::commentBlock(m, site, s.comment);
    // The comment block takes three site numbers and every other call takes one. The first section
    // therefore uses 1 for its comment, 4 for its opening, 5 to 18 for its fourteen rows and 19
    // for its close, and the next comment starts at 20. Adding a row shifts the numbers of all
    // that follows.
    site += 3;
    cobol::openSection(m, site++, AString(s.name));
    for (const Row& row : s.body) {
      std::string text = row.text;
      // The program name is known only at run time, so it is filled into a copy and the table
      // stays constant.
      if (const size_t at = text.find("%S"); at != std::string::npos) text.replace(at, 2, taskSet.uqkSVC.str());
      // Columns in the table count from 1 while the writer is handed the blanks before the text,
      // so column 12 becomes 11.
      cobol::line(m, site++, row.column - 1, AString(text));
    }
    cobol::closeSection(m, site++, AString(s.name));
  }
}
