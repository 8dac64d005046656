// Row positioning of the print sections: where a fixed or floating map starts
// on the page, how many lines the destination's page holds already, and the
// carriage-control bookkeeping that folds skipped lines into the next line.
#include <string>

#include "appl.h"
#include "module.h"
#include "mspwriter.h"
#include "printfamily.h"
#include "taskset.h"

extern ModuleSlot modYRBMPROW;

namespace {

using maps::kPrintMapFlag;
enum : unsigned long {
  kAdjustRowCount = 313,
  kRemainingFloat = 314,
  kSkipToFloat = 315,
  kSkipToMap = 316,
  kIncrementCount = 317,
  kNextAfterFeed = 318,
};

void adjustCurrentRowCount(print::Out& out) {
  print::section(out, "QYWADJUST-CURRENT-ROW-COUNT", kAdjustRowCount, nullptr, 11, [&] {
    out(11, "EVALUATE TRUE");
    // A page filled exactly reads as full, so the next map starts a new page.
    out(13, "WHEN QYWPRINT-LAST-LINE-PRINTED = QYWMPC-DEV-ROWS");
    out(15, "SET QYWPRINT-DEV-FULL TO TRUE");
    out(13, "WHEN QYWPRINT-LAST-LINE-PRINTED > QYWMPC-DEV-ROWS");
    out(15, "SUBTRACT QYWMPC-DEV-ROWS FROM QYWPRINT-LAST-LINE-PRINTED");
    out(11, "END-EVALUATE.");
  });
}

void computeRemainingFloat(print::Out& out) {
  print::section(out, "QYWCOMPUTE-REMAINING-FLOAT", kRemainingFloat, nullptr, 11, [&] {
    out(11, "COMPUTE QYWFLOAT-AREA-REMAINING =");
    out(18, "(QYWMGC-FLT-AREA-ST-ROW +");
    out(19, "QYWMGC-FLT-AREA-DEPTH - 1) -");
    out(19, "QYWPRINT-LAST-LINE-PRINTED.");
  });
}

void skipTo(print::Out& out, const char* name, unsigned long comment, const char* startRow) {
  print::section(out, name, comment, nullptr, 11, [&] {
    out(11, "COMPUTE QYWPRINT-SKIP-COUNT =");
    out(19, startRow);
    out(19, "QYWPRINT-LAST-LINE-PRINTED -");
    out(19, "1.");
  });
}

void incrementLineCount(print::Out& out) {
  print::section(out, "QYWINCREMENT-LINE-COUNT", kIncrementCount, nullptr, 11, [&] {
    // The first line of a page just opened overprints the line the printer
    // stands on ("+"), and that line is the page's line 1.
    print::firstLineOfPage(out, 13);
    out(13, "EVALUATE TRUE");
    static const struct {
      const char* asa;
      const char* lines;
    } kAdvance[] = {{"SPACES", "+1"}, {"\"0\"", "+2"}, {"\"-\"", "+3"}};
    for (const auto& a : kAdvance) {
      out(15, std::string("WHEN QYWLINE-BUFFER-ASA = ") + a.asa);
      out(17, std::string("ADD ") + a.lines + " TO QYWPRINT-LAST-LINE-PRINTED");
    }
    out(13, "END-EVALUATE.");
  });
}

// After a form feed the printer stands on the new page's first line: the
// next line advances one line less.
void nextAfterFormFeed(print::Out& out) {
  print::section(out, "QYWADJ-NEXT-CC-FOR-FORM-FEED", kNextAfterFeed, nullptr, 11, [&] {
    static const struct {
      const char* when;
      const char* becomes;
    } kNext[] = {{"QYWLINE-BUFFER-ASA = SPACES", "\"+\""},
                 {"QYWLINE-BUFFER-ASA = \"0\"", "SPACE"},
                 {"QYWLINE-BUFFER-ASA = \"-\"", "\"0\""},
                 {"OTHER", "\"+\""}};
    out(11, "EVALUATE TRUE");
    for (const auto& n : kNext) {
      out(13, std::string("WHEN ") + n.when);
      out(15, std::string("MOVE ") + n.becomes + " TO QYWLINE-BUFFER-ASA");
    }
    out(11, "END-EVALUATE.");
  });
}

// A pending skip record folds into the next line when both advances together
// are three lines or fewer; the last section of the program, so written
// without its banner and the empty line after it.
void foldSkippedLines(print::Out& out) {
  static const struct {
    const char* line;
    const char* pending;
    const char* becomes;
    const char* lines;
  } kFold[] = {{"\"0\"", "SPACE", "\"-\"", "1"}, {"SPACE", "SPACE", "\"0\"", "1"}, {"SPACE", "\"0\"", "\"-\"", "2"},
               {"\"+\"", "SPACE", "SPACE", "1"}, {"\"+\"", "\"0\"", "\"0\"", "2"}, {"\"+\"", "\"-\"", "\"-\"", "3"}};
  out(7, "QYWADJ-CC-FOR-SKIPPED-LINES SECTION.");
  out(11, "EVALUATE TRUE");
  for (const auto& f : kFold) {
    out(13, std::string("WHEN QYWLINE-BUFFER-ASA = ") + f.line + " AND");
    out(18, std::string("QYWPRINT-SKIP-LINE-ASA = ") + f.pending);
    out(15, std::string("MOVE ") + f.becomes + " TO QYWLINE-BUFFER-ASA");
    out(15, std::string("SUBTRACT +") + f.lines + " FROM QYWPRINT-SKIP-COUNT");
  }
  out(11, "END-EVALUATE.");
  out(7, "QYWADJ-CC-FOR-SKIPPED-LINES-X.");
  out(11, "EXIT.");
}

}  // namespace

void Task_GenMapGroup::genMspRowPositioning() {
  if (!mapGroup || !mapGroup->flags[kPrintMapFlag]) return;
  print::Out out(modYRBMPROW, nullptr);
  adjustCurrentRowCount(out);
  computeRemainingFloat(out);
  skipTo(out, "QYWCALC-SKIP-TO-FLOAT-START", kSkipToFloat, "QYWMGC-FLT-AREA-ST-ROW  -");
  skipTo(out, "QYWCALC-SKIP-TO-MAP-START", kSkipToMap, "QYWMPC-ST-ROW -");
  if (mspVariant != 2 && mspVariant != 3) return;
  incrementLineCount(out);
  nextAfterFormFeed(out);
  foldSkippedLines(out);
}
