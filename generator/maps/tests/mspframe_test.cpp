// The mapping services program's frame, its procedure shapes and control
// sections: whole programs of fixture F6 (and of small groups of their own)
// generated through the entry, read through the kit's section extractor;
// the message and terminate sections also alone, through the string sink.
#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "appl.h"
#include "cobc.h"
#include "codegen.h"
#include "fileio.h"
#include "fixtures.h"
#include "goldens.h"
#include "module.h"
#include "mspgroup.h"
#include "mspwriter.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "taskset.h"

// Generates mapping services programs for one target and option set at a time and checks the COBOL
// text that comes out. The table tests call generateGroup, pick a member from the run with
// programLines and look for lines by column and text; the print-file variant is the member ending
// in P1, the other variants carry the group's name. MspSectionWriters calls single writers and
// reads them from a sink, and MspTrace starts the trace of this module slot to see which procedure
// shape was chosen. The last tests cover message texts, number parsing and compilation by cobc.
extern ModuleSlot modYRBMPPGM;

using namespace testkit;
using Lines = std::vector<std::string>;
using namespace mspgroup;

// The print-file variant of the batch target, in the order of its divisions.
TEST(MspFrame, BatchTargetWithSequentialPrint) {
  // Target 4 with sequential print yields the print-file member GRPP1.CBL. The expected lines are
  // a selection in program order, so other lines may stand between them.
  const GenerationRun run = generateGroup(4, seq);
  const Lines lines = programLines(run, "GRPP1.CBL");
  ASSERT_FALSE(lines.empty());
  const At expected[] = {
      {8, "IDENTIFICATION DIVISION."},
      {8, "PROGRAM-ID.             GRPP1."},
      {8, "AUTHOR.                 NONE"},
      {12, "INSTALLATION.       NONE"},
      {12, "DATE COMPILED."},
      {8, "ENVIRONMENT DIVISION."},
      {8, "SPECIAL-NAMES."},
      {8, "INPUT-OUTPUT SECTION."},
      {8, "FILE-CONTROL."},
      {12, "SELECT QYWFILE-QYWPRINT"},
      {12, "ASSIGN TO S-QYWPRINT"},
      {12, "ORGANIZATION IS SEQUENTIAL"},
      {12, "FILE STATUS IS QYWFILEX-QYWPRINT-RC."},
      {8, "DATA DIVISION."},
      {8, "FILE SECTION."},
      {8, "FD  QYWFILE-QYWPRINT EXTERNAL"},
      {12, "BLOCK CONTAINS 0 RECORDS"},
      {12, "RECORD IS VARYING IN SIZE"},
      {14, "FROM 1 TO 133"},
      {16, "DEPENDING ON QYWFILEX-QYWPRINT-LL"},
      {12, "RECORDING MODE V"},
      {12, "LABEL RECORDS ARE STANDARD"},
      {12, "DATA RECORD IS QYWBUF-QYWPRINT."},
      {8, "01  QYWBUF-QYWPRINT."},
      {10, "05  QYWBUF-QYWPRINT-ASA-CODE  PIC X(1)."},
      {10, "05  QYWBUF-QYWPRINT-LINE      PIC X(132)."},
      {8, "WORKING-STORAGE SECTION."},
      {12, "COPY UQKAHMPC."},
      {8, "LINKAGE SECTION."},
      {12, "COPY UQKRHAPP."},
      {12, "COPY UQKRLQYW."},
      {12, "COPY UQKALMSR."},
      {12, "COPY UQKALHEB."},
      {8, "01  QYWTBL-REQUEST REDEFINES QYWHEB-MAP."},
      {10, "05  QYWTBL-REQUEST-NAME       PIC X(8)."},
      {10, "05  FILLER                    PIC X(88)."},
      {8, "PROCEDURE DIVISION USING QYWMSR-REQUEST-BLOCK"},
      {33, "QYWHEB-MAP."},
      {8, "QYWINITIALIZE SECTION."},
      {8, "QYWSTART SECTION."},
      {8, "QYWGOBACK SECTION."},
      {8, "QYWTERMINATE SECTION."},
      {8, "QYWSCHEDULE-MSP-FOR-CLEANUP SECTION."},
  };
  // The search for each line begins at the last one found, which makes this a check of order as
  // well as of presence. A missing line leaves the position alone, so one failure does not make
  // the rest fail with it.
  size_t at = 0;
  for (const At& a : expected) {
    const size_t found = findLine(lines, atColumn(a.column, a.text), at);
    EXPECT_LT(found, lines.size()) << a.text << " missing after line " << at;
    if (found < lines.size()) at = found;
  }
  // No record length for a long line, no entry in SPECIAL-NAMES.
  EXPECT_FALSE(hasText(lines, "FROM 1 TO 650"));
  // The next code line after SPECIAL-NAMES belongs to the following section, which shows that the
  // paragraph is empty and has no closing period line of its own.
  EXPECT_EQ(programText(lines[nextCode(lines, findLine(lines, atColumn(8, "SPECIAL-NAMES.")))]),
            "INPUT-OUTPUT SECTION.");
  EXPECT_NE(run.messages.find("GRPP1"), std::string::npos) << run.messages;
}

// The prolog's comment block: the group, the target, the options and the
// print maps (the terminal map is none of them), and the closing comment.
TEST(MspFrame, PrologAndClosingComments) {
  // Asking for the message-format and the sequential print variant together gives both GRP.CBL and
  // GRPP1.CBL in one run, so the two prologs can be compared. Comment level 1 is set for this
  // test, as the lines it looks at are comments.
  const GenerationRun run =
      generateGroup(1, [](ControlData& c) { wyp(c), seq(c), c.data().commentLvl = 1; });
  // Six blanks, the asterisk in column 7 and 65 dashes make 72 characters, the full width of a
  // program line.
  const std::string separator = "      *" + std::string(65, '-');
  const Lines v1 = programLines(run, "GRP.CBL");
  // Guards the fixed indexes below, both those at the start of the program and those counted back
  // from its end.
  ASSERT_GT(v1.size(), 3u);
  EXPECT_EQ(v1[0], "      * Mapping services program of the map group");
  EXPECT_EQ(v1[1], separator);
  // Runs from the separator up to the first code line after the comments, so that the block is
  // shown to end before INPUT-OUTPUT SECTION.
  const std::vector<std::string> prolog = {
      separator, "      * Message format source of map group GRP", "      * Target system ZORBMP",
      "      * Generation options:", "      * MSP(WYP,SEQ)", "      * Maps of the group:", "      * Map P1",
      "      * Map P2", separator, "      * Message format variant of the mapping services program", separator,
      atColumn(8, "INPUT-OUTPUT SECTION.")};
  size_t at = findLine(v1, atColumn(8, "SPECIAL-NAMES."));
  for (const std::string& l : prolog) {
    const size_t found = findLine(v1, l, at);
    EXPECT_LT(found, v1.size()) << l;
    if (found < v1.size()) at = found;
  }
  EXPECT_FALSE(hasLine(v1, "      * Map T1"));
  EXPECT_EQ(v1[v1.size() - 2], "      * End of program GRP");
  EXPECT_EQ(v1.back(), separator);

  const Lines v2 = programLines(run, "GRPP1.CBL");
  ASSERT_FALSE(v2.empty());
  EXPECT_EQ(v2[0], "      * Mapping services program of the map group, print file variant");
  EXPECT_EQ(v2[v2.size() - 2], "      * End of program GRPP1");
  // A group generated for the batch target alone has no message-format variant, so that heading
  // must be missing while the target name is still given.
  const Lines batch =
      programLines(generateGroup(4, [](ControlData& c) { seq(c), c.data().commentLvl = 1; }), "GRPP1.CBL");
  EXPECT_FALSE(hasLine(batch, "      * Message format variant of the mapping services program"));
  EXPECT_TRUE(hasLine(batch, "      * Target system KROBATCH"));
}

// Which targets and variants get the print file's SELECT and FD, and their forms.
TEST(MspFrame, PrintFileByTarget) {
  // One row is one generated program. The present lines are compared with their column, the absent
  // ones by text alone, and a row without present lines is also checked for empty file paragraphs.
  struct Row {
    const char* name;
    int target;
    Options options;
    const char* file;
    std::vector<At> present;
    std::vector<std::string> absent;  // program texts
  };
  // The texts that would betray a print file in a program that has none. Both FD forms are listed,
  // since the midrange target writes its FD without EXTERNAL.
  const std::vector<std::string> noFile = {"SELECT QYWFILE-QYWPRINT", "FD  QYWFILE-QYWPRINT EXTERNAL",
                                           "FD  QYWFILE-QYWPRINT", "01  QYWBUF-QYWPRINT."};
  // Without the sequential option just the PC target still declares the print file. On the second
  // batch target the unit is SYS005 until a file QYWPRINT names another, and the block clause
  // follows its sizes: 10 and 20 give a range, 0400 and 400 are equal in value and give one number
  // in its first spelling, a minimum alone stands by itself, and none gives 0 RECORDS.
  const Row rows[] = {
      {"message-format variant, deck target", 1, [](ControlData& c) { wyp(c), seq(c); }, "GRP.CBL",
       {{8, "01  QYWPCB-TP-ALT."}}, noFile},
      {"message-format variant, hierarchical target", 2, seq, "GRP.CBL", {{8, "01  QYWPCB-TP-ALT."}}, noFile},
      {"batch without SEQ", 4, plud, "GRPP1.CBL", {}, noFile},
      {"second batch without SEQ", 7, nullptr, "GRPP1.CBL", {}, noFile},
      {"monitor without SEQ", 3, nullptr, "GRP.CBL", {}, noFile},
      {"midrange without SEQ", 11, nullptr, "GRP.CBL", {}, noFile},
      {"PC, compiler option 2, without SEQ", 5, [](ControlData& c) { c.data().cobolType = 2; }, "GRP.CBL",
       {{12, "SELECT QYWFILE-QYWPRINT"},
        {12, "ASSIGN TO DYNAMIC QYWFILE-QYWPRINT-QYWDEST"},
        {12, "LOCK MODE IS EXCLUSIVE"},
        {12, "ORGANIZATION IS LINE SEQUENTIAL"},
        {8, "FD  QYWFILE-QYWPRINT EXTERNAL"}},
       {}},
      {"PC, compiler option 1", 5, [](ControlData& c) { c.data().cobolType = 1; }, "GRP.CBL",
       {{12, "ASSIGN USING QYWFILE-QYWPRINT-QYWDEST"}, {12, "ORGANIZATION IS LINE SEQUENTIAL"}},
       {"LOCK MODE IS EXCLUSIVE"}},
      {"second batch, no file QYWPRINT", 7, seq, "GRPP1.CBL",
       {{12, "ASSIGN TO SYS005-S-QYWPRINT"},
        {12, "ORGANIZATION IS SEQUENTIAL"},
        {12, "BLOCK CONTAINS 0 RECORDS"},
        {12, "LABEL RECORDS ARE STANDARD"}},
       {}},
      {"second batch, file QYWPRINT", 7,
       [](ControlData& c) { printFileOfTheBatch(c, "010", "RECORDS", "10", "20", 0); },
       "GRPP1.CBL",
       {{12, "ASSIGN TO SYS010-S-QYWPRINT"},
        {12, "BLOCK CONTAINS 10 TO 20 RECORDS"},
        {12, "LABEL RECORDS ARE OMITTED"}},
       {"BLOCK CONTAINS 0 RECORDS"}},
      {"second batch, equal block sizes in characters, labelled", 7,
       [](ControlData& c) { printFileOfTheBatch(c, "006", "CHARACTERS", "0400", "400", 1); },
       "GRPP1.CBL", {{12, "BLOCK CONTAINS 0400 CHARACTERS"}, {12, "LABEL RECORDS ARE STANDARD"}}, {}},
      {"second batch, file QYWPRINT without unit and block sizes", 7,
       [](ControlData& c) { printFileOfTheBatch(c, "", "", "", "", 0); }, "GRPP1.CBL",
       {{12, "ASSIGN TO SYS005-S-QYWPRINT"}, {12, "BLOCK CONTAINS 0 RECORDS"}, {12, "LABEL RECORDS ARE OMITTED"}},
       {}},
      {"second batch, minimum block size alone", 7,
       [](ControlData& c) { printFileOfTheBatch(c, "007", "RECORDS", "5", "", 0); }, "GRPP1.CBL",
       {{12, "ASSIGN TO SYS007-S-QYWPRINT"}, {12, "BLOCK CONTAINS 5 RECORDS"}}, {}},
      {"midrange, no file QYWPRINT", 11, seq, "GRP.CBL",
       {{12, "ASSIGN TO PRINTER-QWPXPRNT"},
        {12, "FILE STATUS IS QYWFILE-QYWPRINT-RC."},
        {8, "FD  QYWFILE-QYWPRINT"},
        {12, "RECORD CONTAINS 133 CHARACTERS"},
        {12, "DATA RECORD IS QYWBUF-QYWPRINT."},
        {10, "05  QYWBUF-QYWPRINT-LINE."},
        {13, "10  QYWBUF-QYWPRINT-LINE-D OCCURS 0 TO 132 TIMES"},
        {40, "DEPENDING ON QYWFILE-QYWPRINT-LL"},
        {40, "PIC X(1)."}},
       {"FD  QYWFILE-QYWPRINT EXTERNAL", "RECORDING MODE V"}},
      {"midrange, printer file of its own", 11,
       [](ControlData& c) {
         // Shows a printer file with a system name of its own; that name goes into the ASSIGN
         // clause in place of the default QWPXPRNT.
         seq(c);
         printFile(c).systemName = c.keep("MYPRTF");
       },
       "GRP.CBL", {{12, "ASSIGN TO PRINTER-MYPRTF"}}, {}},
      {"midrange, printer file without a name", 11,
       [](ControlData& c) {
         // The printer file exists but has no system name, and the default must be used just as if
         // there were no such file.
         seq(c);
         printFile(c);
       },
       "GRP.CBL", {{12, "ASSIGN TO PRINTER-QWPXPRNT"}}, {}},
      {"midrange, printer file named QYWPRINT", 11,
       [](ControlData& c) {
         // A system name equal to QYWPRINT counts as no name of its own, so the default printer
         // file is assigned here too.
         seq(c);
         printFile(c).systemName = c.keep("QYWPRINT");
       },
       "GRP.CBL", {{12, "ASSIGN TO PRINTER-QWPXPRNT"}}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const GenerationRun run = generateGroup(r.target, r.options);
    const Lines lines = programLines(run, r.file);
    ASSERT_FALSE(lines.empty());
    for (const At& a : r.present) EXPECT_TRUE(has(lines, a)) << a.text;
    for (const std::string& t : r.absent) EXPECT_FALSE(hasText(lines, t)) << t;
    // Rows that expect no line are used for a stronger check: the paragraph headers must still be
    // there, each followed directly by the next division or section, with nothing in between.
    if (r.present.empty()) {
      // FILE-CONTROL and FILE SECTION stay empty.
      const size_t control = findLine(lines, atColumn(8, "FILE-CONTROL."));
      // A header that is not found gives lines.size(), which must be ruled out before nextCode
      // starts from that index.
      ASSERT_LT(control, lines.size());
      EXPECT_EQ(programText(lines[nextCode(lines, control)]), "DATA DIVISION.");
      const size_t files = findLine(lines, atColumn(8, "FILE SECTION."));
      ASSERT_LT(files, lines.size());
      EXPECT_EQ(programText(lines[nextCode(lines, files)]), "WORKING-STORAGE SECTION.");
    }
  }
}

// A group with a double-byte printer prints records of 650 bytes; the
// midrange FD keeps its 133-character record.
TEST(MspFrame, DoubleBytePrinterRecords) {
  // The 650 bytes are the carriage control byte and a line of 649, in the same way as 133 is 1 and
  // 132 for an ordinary printer.
  const GenerationRun batch = generateGroup(4, seq, "DBG", kDoubleBytePrinter);
  const Lines b = programLines(batch, "DBGP1.CBL");
  EXPECT_TRUE(has(b, {14, "FROM 1 TO 650"}));
  EXPECT_TRUE(has(b, {10, "05  QYWBUF-QYWPRINT-LINE      PIC X(649)."}));
  // On the midrange target the longer line shows in the table of characters alone: it can occur
  // 649 times although the record clause stays at 133.
  const GenerationRun midrange = generateGroup(11, seq, "DBG", kDoubleBytePrinter);
  const Lines m = programLines(midrange, "DBG.CBL");
  EXPECT_TRUE(has(m, {12, "RECORD CONTAINS 133 CHARACTERS"}));
  // The line is the group of its occurring characters.
  EXPECT_TRUE(has(m, {10, "05  QYWBUF-QYWPRINT-LINE."}));
  EXPECT_TRUE(has(m, {13, "10  QYWBUF-QYWPRINT-LINE-D OCCURS 0 TO 649 TIMES"}));
}

// The compiler options and SPECIAL-NAMES entries, with the period line only
// after an entry.
TEST(MspFrame, CompilerOptionsAndSpecialNames) {
  // The two lists are compared in different ways: afterSpecialNames must match the code lines that
  // directly follow the paragraph, while process must be the complete set of code lines before
  // IDENTIFICATION DIVISION.
  struct Row {
    const char* name;
    int target;
    Options options;
    const char* file;
    std::vector<At> afterSpecialNames;  // the code lines that follow, in order
    std::vector<At> process;            // the lines before IDENTIFICATION DIVISION
  };
  // The midrange entries declare the linkage of the three service programs and end with a period
  // on a line of its own. The period may be written only when an entry comes before it.
  const std::vector<At> linkageTypes = {{12, "LINKAGE TYPE IS PROCEDURE FOR \"WPXRSVCS\""},
                                        {12, "LINKAGE TYPE IS PROCEDURE FOR \"WPXRSERR\""},
                                        {12, "LINKAGE TYPE IS PROCEDURE FOR \"WPXRSSGN\""},
                                        {12, "."}};
  // The default currency sign and decimal point need no entry, so the next section follows at
  // once. A decimal comma or another currency sign brings in its entry and the closing period.
  const Row rows[] = {
      {"dollar and point", 4, seq, "GRPP1.CBL", {{8, "INPUT-OUTPUT SECTION."}}, {}},
      {"decimal comma", 4, [](ControlData& c) { seq(c), c.data().decimalPoint = ','; }, "GRPP1.CBL",
       {{14, "DECIMAL-POINT IS COMMA"}, {12, "."}, {8, "INPUT-OUTPUT SECTION."}}, {}},
      {"own currency sign", 4, [](ControlData& c) { seq(c), c.data().currencySign = c.keep("M"); }, "GRPP1.CBL",
       {{12, "CURRENCY SIGN IS \"M\""}, {12, "."}}, {}},
      {"midrange", 11, nullptr, "GRP.CBL", linkageTypes,
       {{8, "PROCESS COPY WPXCBLOP."}, {16, "NOSTDTRUNC"}, {16, "NOCHGPOSSGN"}}},
      {"midrange, older program model, positive sign, duplicate keys", 11,
       [](ControlData& c) {
         // The older program model changes the copied option member and the truncation options,
         // and it drops the LINKAGE TYPE entries, so SPECIAL-NAMES is empty in this row.
         c.setSymParm("COBOL700", "OPM");
         // Each of these two settings shows as one option line: the positive sign turns
         // NOCHGPOSSGN into CHGPOSSGN, and a file with duplicate keys adds DUPKEYCHK.
         c.data().changePosSign = 1;
         c.addFile("KEYED", 3).duplicates = 1;
       },
       "GRP.CBL", {{8, "INPUT-OUTPUT SECTION."}},
       {{8, "PROCESS COPY WPXOPMOP."}, {16, "NOTRUNC NOTRUNCMOVE"}, {16, "DUPKEYCHK"}, {16, "CHGPOSSGN"}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Lines lines = programLines(generateGroup(r.target, r.options), r.file);
    size_t at = findLine(lines, atColumn(8, "SPECIAL-NAMES."));
    ASSERT_LT(at, lines.size());
    for (const At& a : r.afterSpecialNames) {
      // Steps from one code line to the next, so an unexpected entry between two expected ones
      // makes the comparison fail. The bound is checked before the line is read.
      at = nextCode(lines, at);
      ASSERT_LT(at, lines.size());
      EXPECT_EQ(lines[at], atColumn(a.column, a.text));
    }
    const size_t identification = findLine(lines, atColumn(8, "IDENTIFICATION DIVISION."));
    const Lines head(lines.begin(), lines.begin() + static_cast<long>(identification));
    // Keeps the code lines of the head. Lines with an asterisk in column 7 are comments, and lines
    // of six characters or fewer hold no program text.
    std::vector<std::string> process;
    for (const std::string& l : head)
      if (l.size() > 6 && l[6] != '*') process.push_back(l);
    // The number of lines has to agree before they are compared by index; the found lines are
    // printed when it does not.
    ASSERT_EQ(process.size(), r.process.size()) << testing::PrintToString(process);
    for (size_t i = 0; i < process.size(); ++i) EXPECT_EQ(process[i], atColumn(r.process[i].column, r.process[i].text));
  }
}

// The runtime copy members of the linkage section: the midrange target's
// own names, the replacing text of the PC target.
TEST(MspFrame, RuntimeCopyMembers) {
  // The copies of a row are listed in program order. The first belongs to working storage and the
  // others to the linkage section, which the checks after the search depend on.
  struct Row {
    int target;
    const char* file;
    std::vector<std::string> copies;
  };
  // The midrange target uses members of its own and copies two more than the batch target. The PC
  // target copies the same members as batch, but with COMP replaced by COMP-5 in each.
  const Row rows[] = {
      {4, "GRPP1.CBL",
       {"COPY UQKAHMPC.", "COPY UQKRHAPP.", "COPY UQKRLQYW.", "COPY UQKALMSR.", "COPY UQKALHEB."}},
      {11, "GRP.CBL",
       {"COPY WPXAHMPC.", "COPY WPXRHRTS.", "COPY WPXRHMEM.", "COPY WPXRHAPP.", "COPY WPXRLQYW.", "COPY WPXAHMSR.",
        "COPY WPXALHEB."}},
      {5, "GRP.CBL",
       {"COPY UQKAHMPC REPLACING ==COMP== BY ==COMP-5==.", "COPY UQKRHAPP REPLACING ==COMP== BY ==COMP-5==.",
        "COPY UQKRLQYW REPLACING ==COMP== BY ==COMP-5==.", "COPY UQKALMSR REPLACING ==COMP== BY ==COMP-5==.",
        "COPY UQKALHEB REPLACING ==COMP== BY ==COMP-5==."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.target);
    const Lines lines = programLines(generateGroup(r.target, seq), r.file);
    size_t at = 0;
    // Searches onward from the last copy found, so the members must appear in the listed order.
    for (const std::string& copy : r.copies) {
      const size_t found = findLine(lines, atColumn(12, copy), at);
      EXPECT_LT(found, lines.size()) << copy;
      if (found < lines.size()) at = found;
    }
    const size_t linkage = findLine(lines, atColumn(8, "LINKAGE SECTION."));
    // Together with the ordered search this places the members: the first lies before the LINKAGE
    // SECTION header, the second after it, and the later ones follow the second.
    EXPECT_LT(findLine(lines, atColumn(12, r.copies[0])), linkage);
    EXPECT_GT(findLine(lines, atColumn(12, r.copies[1])), linkage);
    EXPECT_FALSE(hasText(lines, "COPY UQKRHIOE."));  // no date-edited field in the group
  }
}

// The procedure shape by target and variant, seen in what each writes of its own.
TEST(MspShapes, ShapeByTarget) {
  // Tells the shapes apart by what each leaves in the linkage section: the copied runtime block
  // for the monitor and PC targets, the PCB mask for the message-format shape, and neither of them
  // for the batch shape and the midrange target.
  struct Row {
    const char* name;
    int target;
    Options options;
    const char* file;
    bool runtimeBlockCopy;  // the monitor's runtime block in the linkage section
    bool pcbMask;           // the message-format shape's PCB mask
  };
  const Row rows[] = {
      {"batch", 4, seq, "GRPP1.CBL", false, false},
      {"second batch", 7, nullptr, "GRPP1.CBL", false, false},
      {"deck target, print-file variant", 1, seq, "GRPP1.CBL", false, false},
      {"deck target, message-format variant", 1, wyp, "GRP.CBL", false, true},
      {"hierarchical target", 2, nullptr, "GRP.CBL", false, true},
      {"monitor", 3, nullptr, "GRP.CBL", true, false},
      {"PC", 5, nullptr, "GRP.CBL", true, false},
      {"second monitor", 8, nullptr, "GRP.CBL", true, false},
      {"midrange with terminal maps", 11, nullptr, "GRP.CBL", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Lines lines = programLines(generateGroup(r.target, r.options), r.file);
    ASSERT_FALSE(lines.empty());
    // The header has two forms, because the midrange program takes the runtime control block as
    // its first parameter and the others start with the request block.
    const size_t header = findLine(lines, atColumn(8, "PROCEDURE DIVISION USING QYWMSR-REQUEST-BLOCK")) <
                                  lines.size()
                              ? findLine(lines, atColumn(8, "PROCEDURE DIVISION USING QYWMSR-REQUEST-BLOCK"))
                              : findLine(lines, atColumn(8, "PROCEDURE DIVISION USING QYWRTS-CONTROL-BLOCK"));
    ASSERT_LT(header, lines.size());
    const size_t copy = findLine(lines, atColumn(12, "COPY UQKRHRTS"));
    const size_t copyReplaced = findLine(lines, atColumn(12, "COPY UQKRHRTS REPLACING ==COMP== BY ==COMP-5=="));
    // A line that is not found gives lines.size(), which is above the header's index. The
    // comparison therefore means both that the copy exists and that it stands before the procedure
    // division. Two spellings are tried because the PC target adds its replacing text to the COPY
    // line.
    EXPECT_EQ(copy < header || copyReplaced < header, r.runtimeBlockCopy);
    const size_t mask = findLine(lines, atColumn(8, "01  QYWPCB-TP-ALT."));
    EXPECT_EQ(mask < header, r.pcbMask);
    if (r.pcbMask) {
      // The mask's fields must follow the level 01 line directly and in this order, as their
      // lengths fix the offsets 0, 8 and 10 within the block.
      EXPECT_EQ(lines[mask + 1], atColumn(12, "05  QYWPCB-DST-1             PIC X(8)."));
      EXPECT_EQ(lines[mask + 2], atColumn(12, "05  FILLER                   PIC X(2)."));
      EXPECT_EQ(lines[mask + 3], atColumn(12, "05  QYWPCB-STC-1             PIC X(2)."));
    }
  }
}

// The monitor's runtime block: made non-external by a REPLACING of its own,
// or as the last operand of the user's replacing text.
TEST(MspShapes, RuntimeBlockOfTheMonitorTargets) {
  // The monitor target has no replacing text from the user, so the COPY line stands alone and a
  // REPLACING line of its own follows. The procedure division comes right after the sentence,
  // which makes this copy the last entry of the linkage section.
  const Lines monitor = programLines(generateGroup(3, nullptr), "GRP.CBL");
  const size_t copy = findLine(monitor, atColumn(12, "COPY UQKRHRTS"));
  ASSERT_LT(copy + 3, monitor.size());
  EXPECT_EQ(monitor[copy + 1], atColumn(14, "REPLACING"));
  EXPECT_EQ(monitor[copy + 2], atColumn(14, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==."));
  EXPECT_EQ(monitor[copy + 3], atColumn(8, "PROCEDURE DIVISION USING QYWMSR-REQUEST-BLOCK"));
  // Reads the same lines as one sentence up to its period, to show that the split over three lines
  // still gives a single COPY statement.
  EXPECT_EQ(sentenceFrom(monitor, copy),
            "COPY UQKRHRTS REPLACING ==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.");

  // The PC target already has a REPLACING with COMP and COMP-5. The second pair must be added to
  // it, with the period after the last pair, since a COPY takes one REPLACING phrase.
  const Lines pc = programLines(generateGroup(5, nullptr), "GRP.CBL");
  const size_t replaced = findLine(pc, atColumn(12, "COPY UQKRHRTS REPLACING ==COMP== BY ==COMP-5=="));
  ASSERT_LT(replaced + 1, pc.size());
  EXPECT_EQ(pc[replaced + 1], atColumn(14, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==."));
  EXPECT_FALSE(hasLine(pc, atColumn(14, "REPLACING")));
}

// The initialize section: the attachment to the runtime by target.
TEST(MspSections, InitializeByTarget) {
  // The texts are looked for inside the initialize section alone, so a statement that occurs
  // elsewhere in the program neither satisfies nor breaks a row.
  struct Row {
    const char* name;
    int target;
    Options options;
    const char* file;
    std::vector<std::string> present;  // texts in the section
    std::vector<std::string> absent;
  };
  // Batch checks the request before attaching and registers its name as the first print program;
  // the monitor takes the control block's address from the request and sets the abend handler
  // through the service program. PC option 2 puts an underscore before the called names, option 1
  // does not. The older midrange model sets the identification pointer with a SET statement; the
  // bare pointer name that this row forbids is the operand line of the UQKASADR call seen in the
  // batch row.
  const Row rows[] = {
      {"batch", 4, seq, "GRPP1.CBL",
       {"IF NOT QYWRTS-TERMINATE AND", "QYWMSR-IDENTIFY-MSP AND", "(QYWMSR-SET AND NOT QYWMSR-RTS-TYPE-EXT)",
        "CALL \"UQKASADR\" USING QYWMGC-PROFILE", "QYWAPP-MSP-IDENT-PTR", "SET QYWCLEANUP-NOT-SCHEDULED TO TRUE",
        "MOVE \"GRPP1\" TO QYWRTS-FIRST-PRINT-MSP"},
       {"SET ADDRESS OF QYWRTS-CONTROL-BLOCK TO QYWMSR-RTS-CB-PTR", "CALL \"QCMDEXC\" USING CL-CMD-PRTF-DATA"}},
      {"monitor", 3, nullptr, "GRP.CBL",
       {"(NOT QYWMSR-SET OR NOT QYWMSR-RTS-TYPE-TOVA)", "SET ADDRESS OF QYWRTS-CONTROL-BLOCK TO QYWMSR-RTS-CB-PTR",
        "MOVE QYWRTS-SET-ABEND-HANDLER TO QYWRTS-SVCS-NUM", "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"},
       {"IF NOT QYWRTS-TERMINATE AND", "CALL \"UQKRSTOV\" USING QYWRTS-CONTROL-BLOCK"}},
      {"PC, option 2", 5, [](ControlData& c) { c.data().cobolType = 2; }, "GRP.CBL",
       {"CALL \"_UQKRSTOV\" USING QYWRTS-CONTROL-BLOCK",
        "SET ADDRESS OF QYWDBCS-RANGE-TABLE TO QYWRTS-DBCS-TABLE-PTR", "CALL \"_UQKASADR\" USING QYWMGC-PROFILE"},
       {"MOVE QYWRTS-SET-ABEND-HANDLER TO QYWRTS-SVCS-NUM"}},
      {"PC, option 1", 5, nullptr, "GRP.CBL", {"CALL \"UQKRSTOV\" USING QYWRTS-CONTROL-BLOCK"},
       {"CALL \"_UQKRSTOV\" USING QYWRTS-CONTROL-BLOCK"}},
      {"midrange, sequential print file", 11, seq, "GRP.CBL",
       {"SET ADDRESS OF QYWRTS-CBL-EXT", "TO QYWRTS-CBL-EXT-PTR", "CALL \"UQKASADR\" USING QYWMGC-PROFILE",
        "IF QYWAPP-QYWDESTP-DIFF IS EQUAL TO \"Y\"", "PERFORM QYWCLOSE-SEQ-QYWPRINT-HARD",
        "MOVE \"N\" TO QYWAPP-QYWDESTP-DIFF", "CALL \"QCMDEXC\" USING CL-CMD-PRTF-DATA", "CL-CMD-PRTF-LEN"},
       {"SET QYWAPP-MSP-IDENT-PTR TO ADDRESS OF QYWMGC-PROFILE"}},
      // Without the sequential print file the program has neither the
      // printer file's blocks nor its close section, so no override names them.
      {"midrange", 11, nullptr, "GRP.CBL",
       {"SET ADDRESS OF QYWRTS-CBL-EXT", "CALL \"UQKASADR\" USING QYWMGC-PROFILE"},
       {"QYWAPP-QYWDESTP-DIFF", "QYWCLOSE-SEQ-QYWPRINT-HARD", "CL-CMD-PRTF-DATA", "QYWFILE-QYWPRINT"}},
      {"midrange, older program model", 11, [](ControlData& c) { c.setSymParm("COBOL700", "OPM"); }, "GRP.CBL",
       {"SET QYWAPP-MSP-IDENT-PTR TO ADDRESS OF QYWMGC-PROFILE"}, {"QYWAPP-MSP-IDENT-PTR"}},
      {"message-format variant", 2, nullptr, "GRP.CBL", {"GO TO QYWGOBACK"},
       {"SET QYWCLEANUP-NOT-SCHEDULED TO TRUE"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Lines lines = programLines(generateGroup(r.target, r.options), r.file);
    // The section is cut out by name; an empty result means that the header was not found.
    // Whatever the target, it must end with the EXIT of its closing paragraph and set the flag
    // that the program is not terminating.
    const Lines section = sectionLines(lines, "QYWINITIALIZE");
    ASSERT_FALSE(section.empty());
    EXPECT_EQ(section.back(), atColumn(12, "EXIT."));
    EXPECT_TRUE(has(section, {12, "SET QYWMSP-NOT-IN-TERMINATE TO TRUE"}));
    for (const std::string& t : r.present) EXPECT_TRUE(hasText(section, t)) << t;
    for (const std::string& t : r.absent) EXPECT_FALSE(hasText(section, t)) << t;
  }
  // The midrange header names the runtime block first.
  const Lines midrange = programLines(generateGroup(11, nullptr), "GRP.CBL");
  // The parameters stand on lines of their own at column 33, and their order is what a caller has
  // to match, so the next two lines are compared by position.
  const size_t header = findLine(midrange, atColumn(8, "PROCEDURE DIVISION USING QYWRTS-CONTROL-BLOCK"));
  ASSERT_LT(header + 2, midrange.size());
  EXPECT_EQ(midrange[header + 1], atColumn(33, "QYWMSR-REQUEST-BLOCK"));
  EXPECT_EQ(midrange[header + 2], atColumn(33, "QYWHEB-MAP."));
}

// The start section routes every print map of the group, and only those, to
// its handler; the others get error 51.
TEST(MspSections, StartRoutesThePrintMaps) {
  // The group of this run has the print maps P1 and P2 and the terminal map T1. T1 must have no
  // WHEN and so falls under WHEN OTHER, where the error is raised only if the runtime is attached.
  const Lines f6 = programLines(generateGroup(4, seq), "GRPP1.CBL");
  const Lines start = sectionLines(f6, "QYWSTART");
  ASSERT_FALSE(start.empty());
  // The handler sections are numbered by the position of the print map, 1 and 2, and not named
  // after the map. The closing GO TO keeps control from running on into the sections that follow.
  const Lines expected = {
      atColumn(8, "QYWSTART SECTION."),
      atColumn(12, "EVALUATE QYWHEB-NAME"),
      atColumn(17, "OF  QYWHEB-MAP"),
      atColumn(14, "WHEN \"P1\""),
      atColumn(16, "PERFORM QYWHANDLE-QYWM-1"),
      atColumn(14, "WHEN \"P2\""),
      atColumn(16, "PERFORM QYWHANDLE-QYWM-2"),
      atColumn(14, "WHEN OTHER"),
      atColumn(16, "IF QYWRTS-SET"),
      atColumn(18, "MOVE 51 TO QYWRTS-ERROR-NUM"),
      atColumn(18, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
      atColumn(40, "QYWRTS-ERROR-REQUEST-BLOCK"),
      atColumn(40, "QYWHEB-MAP"),
      atColumn(16, "END-IF"),
      atColumn(12, "END-EVALUATE"),
      atColumn(12, "GO TO QYWGOBACK."),
      atColumn(8, "QYWSTART-X."),
      atColumn(12, "EXIT."),
  };
  // Comment lines are dropped so that the code can be compared as a whole. Lines shorter than
  // seven characters have no column 7 and are kept, so a stray empty line would still be noticed.
  Lines code;
  for (const std::string& l : start)
    if (l.size() < 7 || l[6] != '*') code.push_back(l);
  EXPECT_EQ(code, expected);

  const Lines one = programLines(generateGroup(4, seq, "ONE", kOnePrintMap), "ONEP1.CBL");
  const Lines oneStart = sectionLines(one, "QYWSTART");
  // Counts the branches with a quoted map name. WHEN OTHER has no quote and is left out, so a
  // group with one print map must give exactly 1.
  int whens = 0;
  for (const std::string& l : oneStart)
    if (programText(l).find("WHEN \"") != std::string::npos) ++whens;
  EXPECT_EQ(whens, 1);
  EXPECT_TRUE(hasText(oneStart, "WHEN \"R1\""));

  // The message-format variant addresses its print map I/O area first.
  const Lines wypStart = sectionLines(programLines(generateGroup(2, nullptr), "GRP.CBL"), "QYWSTART");
  ASSERT_GT(wypStart.size(), 2u);
  EXPECT_TRUE(has(wypStart, {12, "SET ADDRESS OF QYWPRTMAP-IO-AREA TO QYWRTS-MS-IO-PTR"}));

  // The midrange target reports the error through its error program.
  const Lines midStart = sectionLines(programLines(generateGroup(11, nullptr), "GRP.CBL"), "QYWSTART");
  // The error program takes its message data as a control text and then a list of operands, each
  // value followed by its length. The first pair is the map name and LENGTH OF QYWHEB-NAME, and
  // the last line, 12 below the CALL, is the length of the generation time.
  const size_t call = findLine(midStart, atColumn(18, "CALL \"WPXRSERR\" USING"));
  ASSERT_LT(call + 12, midStart.size());
  EXPECT_EQ(midStart[call + 1], atColumn(38, "QYWRTS-CONTROL-BLOCK"));
  EXPECT_EQ(midStart[call + 2], atColumn(27, "BY CONTENT \"C0x04, M0051:2, M0192:3;\""));
  EXPECT_EQ(midStart[call + 3], atColumn(38, "QYWHEB-NAME"));
  EXPECT_EQ(midStart[call + 4], atColumn(38, "LENGTH OF QYWHEB-NAME"));
  EXPECT_EQ(midStart[call + 12], atColumn(38, "LENGTH OF QYWMGC-GEN-TIME"));
}

// The end sections by variant: the clean-up scheduling only for the
// print-file and online variants, the line-count release for the
// message-format variant and with PLUD.
TEST(MspSections, TerminateByVariant) {
  // Release stands for the statement that tests QYWLINECNT-TABLE, schedule for the whole clean-up
  // section. The rows show that the two vary independently, and the PLUD row has both.
  struct Row {
    const char* name;
    int target;
    Options options;
    const char* file;
    bool release, schedule;
  };
  const Row rows[] = {
      {"print-file variant", 4, seq, "GRPP1.CBL", false, true},
      {"print-file variant with PLUD", 4, [](ControlData& c) { seq(c), plud(c); }, "GRPP1.CBL", true, true},
      {"online variant", 3, nullptr, "GRP.CBL", false, true},
      {"message-format variant", 2, nullptr, "GRP.CBL", true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Lines lines = programLines(generateGroup(r.target, r.options), r.file);
    const size_t terminate = findLine(lines, atColumn(8, "QYWTERMINATE SECTION."));
    ASSERT_LT(terminate, lines.size());
    // The search starts at the terminate header, so a use of the line-count table earlier in the
    // program does not count as its release.
    EXPECT_EQ(findLine(lines, atColumn(12, "IF ADDRESS OF QYWLINECNT-TABLE NOT = NULL"), terminate) < lines.size(),
              r.release);
    // sectionLines gives an empty list for a section that is not in the program, so this checks
    // its presence in the three rows that want it and its absence in the message-format variant.
    const Lines schedule = sectionLines(lines, "QYWSCHEDULE-MSP-FOR-CLEANUP");
    EXPECT_EQ(!schedule.empty(), r.schedule);
    EXPECT_TRUE(has(lines, {8, "QYWGOBACK SECTION."}));
  }
}

namespace {

// The message and terminate sections alone, caught by the string sink.
class MspSectionWriters : public RunFixture {
 protected:
  // Comment level 0 is set in the control data and in the task settings, so that the sink holds
  // code lines alone and they can be compared by position. The service program's name is set as
  // well, because it appears in the generated CALL statements; initialize comes after these
  // settings.
  void SetUp() override {
    RunFixture::SetUp();
    control_.commentLvl = 0;
    taskSet.commentLvl = 0;
    taskSet.uqkSVC = "UQKRSVCS";
    gen.initialize();
  }
  // Runs one writer, given as a member pointer, for a target and a variant: 1 is the
  // message-format, 2 the print-file and 3 the online variant. The sink must exist before the
  // writer starts, and its lines are returned before it goes out of scope.
  Lines write(int target, uint8_t variant, void (Task_GenMapGroup::*writer)()) {
    control_.targSys = target;
    GenSink sink;
    Task_GenMapGroup task("GRP");
    task.mspVariant = variant;
    (task.*writer)();
    return sink.lines();
  }
};

}  // namespace

// The whole section is compared for the batch target, down to the empty line after EXIT. For the
// midrange target just the differences are checked: a message length of 132 in place of 80, no
// MOVE of the line count, and call operands one column further right.
TEST_F(MspSectionWriters, SetMessageByTarget) {
  const Lines batch = write(4, 2, &Task_GenMapGroup::genMspSetMessage);
  const Lines expectedBatch = {
      atColumn(8, "QYWSET-QYWMSG SECTION."),
      atColumn(12, "MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM"),
      atColumn(12, "MOVE QYWMNO            TO QYWRTS-MSG-NUM"),
      atColumn(12, "IF QYWMNO-APP-MSG-FILE"),
      atColumn(14, "MOVE QYWAPP-MSG-FILE-ID TO QYWRTS-MSG-FILE-ID"),
      atColumn(12, "ELSE"),
      atColumn(14, "MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID"),
      atColumn(12, "END-IF"),
      atColumn(12, "MOVE +80               TO QYWRTS-MSG-BUF-LENGTH"),
      atColumn(38, "QYWRTS-MSG-WIDTH"),
      atColumn(12, "MOVE 1 TO QYWRTS-MSG-LINES"),
      atColumn(12, "MOVE \"Y\" TO QYWRTS-MSG-INCL-ID"),
      atColumn(12, "SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE"),
      atColumn(12, "CALL \"UQKRSVCS\" USING  QYWRTS-CONTROL-BLOCK"),
      atColumn(35, "QYWRTS-MSG-REQUEST-BLOCK"),
      atColumn(35, "QYWMSG OF QYWWORDS"),
      atColumn(12, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"),
      atColumn(14, "GO TO QYWTERMINATE"),
      atColumn(12, "END-IF."),
      atColumn(8, "QYWSET-QYWMSG-X."),
      atColumn(12, "EXIT."),
      "",
  };
  EXPECT_EQ(batch, expectedBatch);
  const Lines midrange = write(11, 3, &Task_GenMapGroup::genMspSetMessage);
  EXPECT_TRUE(hasLine(midrange, atColumn(12, "MOVE +132              TO QYWRTS-MSG-BUF-LENGTH")));
  // This CALL has one more blank after USING than the batch form, so its operands are lined up at
  // column 36 where batch has 35.
  const size_t call = findLine(midrange, atColumn(12, "CALL \"UQKRSVCS\" USING   QYWRTS-CONTROL-BLOCK"));
  ASSERT_LT(call + 2, midrange.size());
  EXPECT_EQ(midrange[call + 1], atColumn(36, "QYWRTS-MSG-REQUEST-BLOCK"));
  EXPECT_EQ(midrange[call + 2], atColumn(36, "QYWMSG OF QYWWORDS"));
  EXPECT_FALSE(hasLine(midrange, atColumn(12, "MOVE 1 TO QYWRTS-MSG-LINES")));
}

// Only the midrange call that schedules the clean-up passes two literals by content after the
// request block; the batch call must not have them.
TEST_F(MspSectionWriters, ScheduleCallOfTheMidrangeTarget) {
  const Lines midrange = write(11, 3, &Task_GenMapGroup::genMspTerminate);
  const size_t call = findLine(midrange, atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"));
  ASSERT_LT(call + 2, midrange.size());
  EXPECT_EQ(midrange[call + 1], atColumn(44, "QYWRTS-REQUEST-BLOCK"));
  EXPECT_EQ(midrange[call + 2], atColumn(38, "BY CONTENT \"4\" \"5\""));
  const Lines batch = write(4, 2, &Task_GenMapGroup::genMspTerminate);
  EXPECT_FALSE(hasText(batch, "BY CONTENT \"4\" \"5\""));
  // The batch section closes with the paragraph's EXIT and an empty line, which separates it from
  // whatever is written next.
  EXPECT_EQ(batch.back(), "");
  EXPECT_EQ(batch[batch.size() - 2], atColumn(12, "EXIT."));
  // Without clean-up scheduling the terminate section is the last, ending
  // with its GOBACK and an empty line.
  const Lines wyp = write(2, 1, &Task_GenMapGroup::genMspTerminate);
  ASSERT_GE(wyp.size(), 2u);
  // The variant that schedules no clean-up must not leave an empty section behind, so its last
  // code line is the GOBACK.
  EXPECT_EQ(wyp[wyp.size() - 2], atColumn(12, "GOBACK."));
}

// The print-file programs of the batch targets pass cobc, with the names
// that writers still to come declare standing in.
TEST(MspPeer, BatchPrintProgramsPassCobc) {
  // A missing compiler makes the test fail and not pass quietly, since otherwise nothing would
  // have been compiled at all.
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/mspcobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (int target : {4, 7}) {
    SCOPED_TRACE(target);
    const GenerationRun run = generateGroup(target, seq);
    auto f = run.files.find("GRPP1.CBL");
    ASSERT_NE(f, run.files.end());
    EXPECT_TRUE(isMappingProgram(f->second));
    // The target number is part of the name given to the check, because both rounds compile a
    // member with the same name, GRPP1.CBL, in the same directory.
    const CobcResult r = cobcCheck(f->second, target, dir, "GRPP1T" + std::to_string(target));
    EXPECT_TRUE(r.passed) << r.output;
  }
  std::filesystem::remove_all(dir);
}

namespace {

// The frame and its shapes traced at level 1, for a group of no maps.
class MspTrace : public MspSectionWriters {
 protected:
  // Generates a program for a group without maps and returns the trace lines of Task_GenMapGroup
  // that this call added. The group and task are set up by hand, so the choice of shape depends on
  // the three arguments alone.
  std::vector<std::string> traced(int target, uint8_t variant, bool terminalMaps) {
    control_.targSys = target;
    const std::string path = dir_ + "/run.trc";
    modYRBMPPGM.get().start(AString(path), 1);
    Tvl_MapGroup* group = new Tvl_MapGroup(AString("GRP"));
    // This flag tells the frame that the group has terminal maps, although no map is in it. The
    // midrange target needs it to choose between the online and the batch shape.
    group->flags[3] = terminalMaps;
    Task_GenMapGroup task("GRP");
    task.mapGroup = group;
    task.programName = "GRP";
    task.mspVariant = variant;
    task.genMappingProgram();
    // The trace is read back from its file while it is still open, so buffered lines have to be
    // flushed first or the newest ones would be missing.
    Module::Stream() << yflush;
    // The trace file stays open for the run: only what this call added.
    const std::vector<std::string> all = splitLines(readFile(path));
    std::vector<std::string> out;
    // Starts behind the lines read by earlier calls. If the file had 30 lines before and has 42
    // now, the 12 new ones are looked at and seen_ becomes 42.
    for (size_t i = seen_; i < all.size(); ++i)
      if (all[i].find("Task_GenMapGroup::") != std::string::npos) out.push_back(all[i]);
    seen_ = all.size();
    return out;
  }
  // The number of trace lines already read. It counts lines of the whole file, not just those
  // returned, as it is used as an index into the full list.
  size_t seen_ = 0;
};

}  // namespace

// The frame picks the procedure shape by target, variant and the group's
// terminal maps, and every writer traces under its own tag and level. Only
// the frame's and the shapes' own lines are compared: the data and print
// writers they call trace too, and their order is theirs to test.
TEST_F(MspTrace, ShapeChosenByTargetAndTraced) {
  // Recognises a line by the tag at its start, with rfind at position 0 as a prefix test. The tags
  // of the data and print writers are not in the list, so their lines are dropped.
  auto frameTag = [](const std::string& line) {
    for (const char* t : {"<MPPGM-", "<MPIDN-", "<MPCIX-", "<MPBAT-", "<MPZOR-", "<MPINT-", "<MPEVL-"})
      if (line.rfind(t, 0) == 0) return true;
    return false;
  };
  // Both shapes and sections trace their entry and exit, so the nesting can be read from the
  // order: initialize is finished before start begins, and both lie inside the shape.
  const std::vector<std::string> sections = {
      "<MPINT-E1>Entering Task_GenMapGroup::genMspInitializeSection()",
      "<MPINT-E1>Leaving Task_GenMapGroup::genMspInitializeSection()",
      "<MPEVL-C0>Entering Task_GenMapGroup::genMspQYWSTART()",
      "<MPEVL-C0>Leaving Task_GenMapGroup::genMspQYWSTART()"};
  // Builds nine lines: one for the frame, two for the identification, the entry of the shape at
  // index 3, the four section lines and the exit of the shape. The two shape lines have no tag
  // yet, since the tag differs from row to row.
  auto expected = [&](const std::string& shape) {
    std::vector<std::string> l = {"<MPPGM-I0>Task_GenMapGroup::genMappingProgram()",
                                  "<MPIDN-G0>Entering Task_GenMapGroup::genMspIdentification()",
                                  "<MPIDN-G0>Leaving Task_GenMapGroup::genMspIdentification()",
                                  "Entering Task_GenMapGroup::" + shape + "()"};
    l.insert(l.end(), sections.begin(), sections.end());
    l.push_back("Leaving Task_GenMapGroup::" + shape + "()");
    return l;
  };
  struct Row {
    int target;
    uint8_t variant;
    bool terminalMaps;
    const char* shape;
    const char* tag;
  };
  // Target 11 goes by the terminal maps, and target 1 by the variant, where the flag makes no
  // difference. An unknown target such as 99 falls back to the online shape.
  const Row rows[] = {
      {11, 3, true, "genMspFMLogic", "<MPCIX-A1>"},   {11, 3, false, "genMspBatchLogic", "<MPBAT-A1>"},
      {6, 3, true, "genMspFMLogic", "<MPCIX-A1>"},    {16, 3, false, "genMspBatchLogic", "<MPBAT-A1>"},
      {1, 1, true, "genMspWypLogic", "<MPZOR-A1>"},   {1, 2, true, "genMspBatchLogic", "<MPBAT-A1>"},
      {2, 1, false, "genMspWypLogic", "<MPZOR-A1>"},  {4, 2, true, "genMspBatchLogic", "<MPBAT-A1>"},
      {17, 2, false, "genMspBatchLogic", "<MPBAT-A1>"}, {8, 3, false, "genMspFMLogic", "<MPCIX-A1>"},
      {99, 3, false, "genMspFMLogic", "<MPCIX-A1>"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.target);
    std::vector<std::string> want = expected(r.shape);
    // Puts the row's tag before the entry and exit lines of the shape. These are index 3 and the
    // last line, which ties this step to the order in which expected() builds the list.
    want[3] = r.tag + want[3];
    want.back() = r.tag + want.back();
    std::vector<std::string> got;
    for (const std::string& l : traced(r.target, r.variant, r.terminalMaps))
      if (frameTag(l)) got.push_back(l);
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got, want);
  }
}

// Block sizes are numbers written as text: compared by value, never overflowing.
// The message-format source of the deck target quotes the message-format
// service's messages from the file of the target's national language: one
// is shipped for every language, and for a language of no letter.
TEST(MspWyp, EveryNationalLanguageHasItsMessages) {
  // Values 1 and 2 give the German text, 4 the Spanish and 7 the Portuguese one. The other values
  // from 0 to 10 fall back to English, so no value leaves the member without its messages.
  const std::string english = "DFLD 'UQK00145 MESSAGE FORMAT OF MAP GROUP GRP";
  const std::string german = "DFLD 'UQK00145 NACHRICHTENFORMAT DER MAPGRUPPE GRP";
  const struct {
    int32_t nls;
    std::string text;
  } rows[] = {{0, english},
              {1, german},
              {2, german},
              {3, english},
              {4, "DFLD 'UQK00145 EL FORMATO DE MENSAJE DEL GRUPO DE MAPAS GRP"},
              {5, english},
              {6, english},
              {7, "DFLD 'UQK00145 O FORMATO DE MENSAGEM DO GRUPO DE MAPAS GRP"},
              {8, english},
              {9, english},
              {10, english}};
  for (const auto& r : rows) {
    SCOPED_TRACE("targetNLS " + std::to_string(r.nls));
    const int32_t nls = r.nls;
    // The lambda takes its own copy of the language number. Target 2 writes the message-format
    // member GRP.WYP without further options.
    const GenerationRun run = generateGroup(2, [nls](ControlData& c) { c.data().targetNLS = nls; });
    auto f = run.files.find("GRP.WYP");
    ASSERT_NE(f, run.files.end()) << run.messages;
    // The member is written in the target's code set, CP037.
    std::string text = f->second, ascii(text.size() * 2, '\0');
    iconv_t cd = iconv_open("ASCII//TRANSLIT", "CP037");
    // iconv_open reports failure with the value -1 cast to its handle type, not with a null
    // pointer.
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // iconv moves both pointers and lowers both counters as it works, so it is given these copies
    // and not the strings themselves.
    char* in = text.data();
    char* out = ascii.data();
    size_t inLeft = text.size(), outLeft = ascii.size();
    iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    // outLeft is now the unused part of the buffer. Cutting it off leaves exactly the converted
    // text, without the trailing null characters that the string was filled with.
    ascii.resize(ascii.size() - outLeft);
    EXPECT_NE(ascii.find(r.text), std::string::npos) << ascii;
  }
}

// A map group without a message-format device for its maps is told of on
// the target it is generated for.
TEST(MspWyp, NoDeviceIsToldOfOnItsTarget) {
  // Both targets are run because the message contains the target number; a text with a fixed
  // number would pass for one of them and fail for the other.
  for (const int target : {1, 2}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const GenerationRun run = generateGroup(
        target,
        [](ControlData& c) {
          // The message-format variant is asked for while the device list is null, which is the
          // combination that must lead to the message.
          c.data().genMspWyp = 1;
          c.data().wypDevices = nullptr;
        },
        "GRP", "", 12);
    EXPECT_NE(run.messages.find("No message-format device serves the maps of map group GRP: on target " +
                                std::to_string(target) + " the control data's wypDevices must name a device"),
              std::string::npos)
        << run.messages;
  }
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so "12AB"
// gives 12 and "AB12" gives 0. The largest 64-bit value is still read exactly, and a longer number
// stays at that maximum instead of wrapping round. This is why block sizes 0400 and 400 count as
// equal.
TEST(MspWriter, DecimalValueOfAText) {
  const struct {
    const char* text;
    uint64_t value;
  } cases[] = {{"0400", 400},  {"  20", 20}, {"", 0}, {"12AB", 12}, {"AB12", 0},
               {"18446744073709551615", UINT64_MAX}, {"99999999999999999999999", UINT64_MAX}};
  for (const auto& c : cases) EXPECT_EQ(maps::decimalValue(c.text), c.value) << c.text;
}

// Every mapping program of the group passes cobc on the deck, hierarchical,
// host and PC targets too: the message-format and print programs alike.
TEST(MspPeer, MappingProgramsOfOtherTargetsPassCobc) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/mspcobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  // These targets differ in how many mapping programs a run produces, so the files are gone
  // through one by one instead of being fetched by name.
  for (int target : {1, 2, 3, 5}) {
    SCOPED_TRACE(target);
    const GenerationRun run = generateGroup(target, seq);
    int programs = 0;
    for (const auto& [name, text] : run.files) {
      // A run also holds members that are no COBOL programs, such as the message-format source,
      // and these must not be given to the compiler.
      if (!isMappingProgram(text)) continue;
      ++programs;
      // The name is made of the target and the member up to its point, so GRP.CBL of target 1 is
      // checked as T1GRP. That keeps the programs of the four targets apart in the shared
      // directory.
      const CobcResult r = cobcCheck(text, target, dir, "T" + std::to_string(target) + name.substr(0, name.find('.')));
      EXPECT_TRUE(r.passed) << name << "\n" << r.output;
    }
    // Without this count a run that produced no mapping program would pass, as the loop would have
    // had nothing to check.
    EXPECT_GE(programs, 1);
  }
  std::filesystem::remove_all(dir);
}
