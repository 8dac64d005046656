// The harness that the print logic's sections are compiled in: the print
// file, the working data whose type the sections' statements need (the other
// names stand in by their uses) and the line buffer and line counter that
// the sections base.
#pragma once

#include <string>
#include <vector>

#include "cobcrun.h"
#include "sink.h"

inline std::vector<std::string> printWorkingStorage() {
  using testkit::atColumn;
  static const char* const kNumbers[] = {
      "QYWPRINT-INDEX", "QYWPRINT-SKIP-INDEX", "QYWPRINT-SKIP-COUNT", "QYWLINE-COUNT", "QYWHELD-OUTLINE-LL",
      "QYWLINE-OUTLINE-LL", "QYWHELD-BUFFER-LL", "QYWPRINT-OR-LENGTH", "QYWPRINT-ADVANCE-COUNT",
      "QYWMGC-FLT-AREA-ST-ROW", "QYWMGC-FLT-AREA-DEPTH", "QYWMPC-ST-ROW", "QYWMPC-DEV-ROWS", "QYWMPC-ROWS",
      "QYWFLOAT-AREA-REMAINING", "QYWFILEX-QYWPRINT-LL", "QYWFILE-QYWPRINT-LL", "QYWFILEX-QYWPRINT-USE-COUNT",
      "QYWFILEX-QYWPRINT-OPEN-ID", "QYWFILE-QYWPRINT-OPEN-ID", "QYWFILEI-QYWPRINT-OPEN-ID",
      "QYWFILE-QYWPRINT-SOFT-OPEN", "QYWFILEX-QYWPRINT-RC", "QYWFILE-QYWPRINT-RC", "QYWSTA-QYWPRINT-RC",
      "QYWFILEX-LAST-LINE-PRINTED", "QYWFILE-LAST-LINE-PRINTED", "QYWLINE-PTR-NUM"};
  static const char* const kAreas[] = {"QYWHELD-OUTLINE-DATA", "QYWHELD-BUFFER-MASK", "QYWWRIT-BUFFER-MASK",
                                       "QYWWRIT-BUFFER-DATA", "QYWLINE-OUTLINE-DATA"};
  // Pointers the sections only name on a SET's continuation line.
  static const char* const kPointers[] = {"QYWPRINT-WORK-PTR",          "QYWLINE-PTR",
                                          "QYWFILE-QYWPRINT-FIB-PTR",   "QYWFILEI-QYWPRINT-XCB-PTR",
                                          "QYWSEQRSI-QYWPRINT-XCB-PTR", "QYWTSQI-QYWPRINT-XCB-PTR",
                                          "QYWSPOOLI-QYWPRINT-XCB-PTR"};
  std::vector<std::string> ws;
  for (const char* n : kNumbers) ws.push_back(atColumn(8, std::string("01  ") + n + " PIC S9(9) COMP."));
  for (const char* n : kAreas) ws.push_back(atColumn(8, std::string("01  ") + n + " PIC X(650)."));
  for (const char* n : kPointers) ws.push_back(atColumn(8, std::string("01  ") + n + " USAGE IS POINTER."));
  ws.push_back(atColumn(8, "01  QYWRTS-CBL-EXT."));
  ws.push_back(atColumn(12, "05  QYWRTS-PRC-NAME PIC X(8)."));
  // The PLUD destination: the request's PCB and its line-count table entry.
  ws.push_back(atColumn(8, "01  QYWCURRENT-DEST USAGE IS POINTER."));
  ws.push_back(atColumn(8, "01  QYWLINECNT-CURRENT-INDEX PIC S9(9) COMP."));
  ws.push_back(atColumn(8, "01  QYWLINECNT-TABLE."));
  ws.push_back(atColumn(12, "05  QYWLINECNT-ENTRY OCCURS 9."));
  ws.push_back(atColumn(14, "10  QYWLINECNT-STATE PIC X."));
  ws.push_back(atColumn(16, "88  QYWLINECNT-CLOSED VALUE \"C\"."));
  return ws;
}

// A harness with the print file, the typed working data and the based items.
inline testkit::RunHarness printHarness() {
  using testkit::atColumn;
  testkit::RunHarness h;
  h.fileControl = {atColumn(12, "SELECT QYWFILE-QYWPRINT ASSIGN TO \"PRINTOUT\""),
                   atColumn(12, "ORGANIZATION IS SEQUENTIAL.")};
  h.fileSection = {atColumn(8, "FD  QYWFILE-QYWPRINT."), atColumn(8, "01  QYWBUF-QYWPRINT."),
                   atColumn(12, "05  QYWBUF-QYWPRINT-ASA-CODE PIC X."),
                   atColumn(12, "05  QYWBUF-QYWPRINT-LINE PIC X(132).")};
  h.workingStorage = printWorkingStorage();
  h.linkage = {atColumn(8, "01  QYWLINE-BUFFER."), atColumn(12, "05  QYWLINE-BUFFER-INCR PIC S9(4) COMP."),
               atColumn(12, "05  QYWLINE-BUFFER-MASK."), atColumn(14, "10  QYWLINE-BUFFER-LL PIC S9(4) COMP."),
               atColumn(14, "10  QYWLINE-BUFFER-WITH-ASA."), atColumn(16, "15  QYWLINE-BUFFER-ASA PIC X."),
               atColumn(16, "15  QYWLINE-BUFFER-DATA PIC X(132)."),
               atColumn(8, "01  QYWPRINT-LAST-LINE-PRINTED PIC S9(4) COMP."),
               atColumn(12, "88  QYWPRINT-TOP-OF-PAGE VALUE 0."), atColumn(12, "88  QYWPRINT-DEV-FULL VALUE 4095.")};
  return h;
}

// Empty sections for those the print logic performs that other writers own.
inline void addPerformedSections(testkit::RunHarness& h) {
  for (const char* name : {"QYWTERMINATE", "QYWSCHEDULE-MSP-FOR-CLEANUP", "QYWSET-LINECNT-DEST"}) {
    h.sections.push_back(testkit::atColumn(8, std::string(name) + " SECTION."));
    h.sections.push_back(testkit::atColumn(12, "CONTINUE."));
  }
}
