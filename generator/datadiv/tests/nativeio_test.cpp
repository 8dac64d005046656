// The open and close sections of native files.
#include "fileiofixture.h"

using namespace datadivtest;

namespace {

// Generates the open and close sections for one native file at a time and checks which sections
// appear, which statements they hold and in what order. A case describes the file and its use;
// fileOf builds it, openAndClose runs both writers into one list, and check compares section
// names, required lines and forbidden pieces. Two tests compare a complete section line by line,
// and another cuts out just the statements that set the key. The target is shared state that
// newRun puts back to 4, so a case must set its own target after newRun and before generating.
struct FileCase {
  const char* what;
  int target;
  uint8_t kind, org;
  bool update, input;
  std::vector<std::string> sections;  // the sections written, in order
  std::vector<std::string> present;   // lines (program texts, leading blanks dropped) that must appear
  std::vector<std::string> absent;    // pieces that must not appear anywhere
};

class NativeSections : public FileIo {
 protected:
  Lines openAndClose() {
    Task_GenAppl task("APP1");
    // Both writers go into the same list, open first, which is why the expected section names
    // start with the open sections and end with the close ones.
    return lines([&] {
      task.genNative_Open();
      task.genNative_Close();
    });
  }
  static std::vector<std::string> sectionNames(const Lines& out) {
    std::vector<std::string> names;
    for (const auto& l : out) {
      const std::string t = testkit::programText(l);
      // " SECTION." is 9 characters long, so "QYWOPEN-F SECTION." yields "QYWOPEN-F". The length
      // test keeps the subtraction from going below zero and drops a header without a name.
      if (t.size() > 9 && t.compare(t.size() - 9, 9, " SECTION.") == 0) names.push_back(t.substr(0, t.size() - 9));
    }
    return names;
  }
  static Lines trimmed(const Lines& out) {
    Lines t;
    // A blank line has no first non-blank character, so the position is limited to the line's
    // length and the result is an empty string instead of an exception.
    for (const auto& l : texts(out)) t.push_back(l.substr(std::min(l.find_first_not_of(' '), l.size())));
    return t;
  }
  // Only the kind, organisation and two use flags of the case are read; the target is left to the
  // caller. The organisation is also passed as the record type, so an indexed file gets a key from
  // R-K, a relative one uses R-K as its relative key, and a serial one has neither.
  Tvl_File* fileOf(const FileCase& c, uint8_t keyType = kCha) {
    Tvl_File* f = ioFile("F", c.kind, c.org);
    f->usage[4] = c.update;
    f->usage[3] = c.input;
    ioRecord("R", f, c.org, {field("R-K", 3, keyType, 6), field("R-D", 3, kCha, 10)});
    return f;
  }
  void check(const FileCase& c, const Lines& out) {
    // The list of sections must match exactly, including its order, so an extra section fails as
    // well. Required lines are compared whole, whereas forbidden pieces are searched for anywhere
    // in the raw lines.
    EXPECT_EQ(sectionNames(out), c.sections);
    const Lines t = trimmed(out);
    for (const auto& p : c.present) EXPECT_TRUE(hasLine(t, p)) << p;
    for (const auto& a : c.absent) EXPECT_FALSE(has(out, a)) << a;
  }
};

TEST_F(NativeSections, SectionsByKindOrganisationAndUse) {
  // The use flags choose the open mode: an indexed file is opened for input, or for I-O once it is
  // updated, and a serial file for output when updated. If a serial file is both updated and read,
  // both sections are written and the process option "SCAN" decides between them at run time.
  // Kinds 12, 13 and 17 add the QYWOPENXCB section. Target 11 has no soft close, and the monitor
  // file has a section ending its browse in place of a hard close.
  const FileCase cases[] = {
      {"indexed, read only", 4, 3, 0, false, false,
       {"QYWOPEN-F", "QYWOPENI-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {"PERFORM QYWOPENI-F", "IF QYWFILEX-F-NAME NOT =", "OPEN INPUT QYWFILE-F", "SET QYWFILEX-F-REQ-OPENI TO TRUE",
        "SET QYWFILEX-F-INPUT TO TRUE", "CLOSE QYWFILE-F", "PERFORM QYWCLOSE-F-HARD"},
       {"QYWOPENXCB", "IF QYWFILEX-F-INPUT", "QYWRTS-PRC-OPT", "QYWENDBR"}},
      {"indexed, updated", 4, 3, 0, true, false,
       {"QYWOPEN-F", "QYWOPENIO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {"IF QYWFILEX-F-INPUT", "COMPUTE QYWFILEX-F-OPEN-ID", "= QYWFILEX-F-OPEN-ID - 1", "PERFORM QYWOPENIO-F",
        "OPEN I-O QYWFILE-F", "SET QYWFILEX-F-REQ-OPENIO TO TRUE", "SET QYWFILEX-F-I-O TO TRUE"},
       {"QYWOPENI-F", "QYWOPENO-F"}},
      {"serial, updated and read", 4, 10, 2, true, true,
       {"QYWOPEN-F", "QYWOPENI-F", "QYWOPENO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {"IF (QYWRTS-PRC-OPT = \"SCAN\"", "IF QYWRTS-PRC-OPT = \"SCAN\"", "PERFORM QYWOPENI-F", "ELSE",
        "PERFORM QYWOPENO-F", "OPEN OUTPUT QYWFILE-F", "SET QYWFILEX-F-REQ-OPENO TO TRUE",
        "SET QYWFILEX-F-OUTPUT TO TRUE"},
       {"QYWOPENIO", "EXTEND TO TRUE", "OPENX"}},
      {"serial kind 12, updated", 4, 12, 2, true, false,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {"IF QYWFILE-F-FIB-PTR = NULL", "OR QYWFILEX-F-NOT-VALID", "PERFORM QYWOPENXCB-F",
        "MOVE QYWFILE-F-QYWDEST-FLD", "TO QYWFILEX-F-QYWDEST", "PERFORM QYWCLOSE-F-HARD", "OPEN EXTEND QYWFILE-F",
        "SET QYWFILEX-F-REQ-OPENX TO TRUE", "SET QYWFILEX-F-EXTEND TO TRUE", "MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM"},
       {"IF QYWFILEX-F-NAME NOT =", "QYWOPENI-F", "OPEN OUTPUT"}},
      {"serial kind 17, updated", 4, 17, 2, true, false,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {"SET QYWFILEX-F-REQ-OPENX TO TRUE", "MOVE QYWRTS-TOLK-OPEN TO QYWRTS-SVCS-NUM", "R", "OF QYWRCD-R-GP",
        "MOVE QYWRTS-TOLK-CLOSE TO QYWRTS-SVCS-NUM", "QYWDUMMY-ARGUMENT"},
       {"OPEN EXTEND", "OPEN OUTPUT", "CLOSE QYWFILE-F", "QYWRTS-FILE-OPEN"}},
      {"serial kind 13, read", 4, 13, 2, false, true,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENI-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {"MOVE QYWRTS-FILE-OPEN TO QYWRTS-SVCS-NUM", "MOVE QYWRTS-FILE-CLOSE TO QYWRTS-SVCS-NUM", "QYWDUMMY-ARGUMENT"},
       {"OPEN INPUT", "QYWRTS-TOLK"}},
      {"KS700 serial", 11, 3, 2, true, false,
       {"QYWOPEN-F", "QYWOPENO-F", "QYWCLOSE-F-HARD"},
       {"IF (QYWRTS-PRC-OPT = \"SCAN\"", "AND (QYWFILE-F-OUTPUT", "IF QYWFILE-F-CLOSE-DEST IS EQUAL TO \"Y\"",
        "CALL \"KSRUNCL\" USING CL-CMD-DATA CL-CMD-LENGTH", "IF QYWFILE-F-CLOSED", "SET QYWFILE-F-REQ-OPENX TO TRUE",
        "OPEN EXTEND QYWFILE-F", "SET QYWFILE-F-CLOSED TO TRUE."},
       {"QYWFILEX-", "QYWCLOSE-F-SOFT SECTION", "USE-COUNT", "OPEN-ID"}},
      {"monitor file on KROTOVA", 3, 3, 0, true, false,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENIO-F", "QYWENDBR-UNLOCK-F", "QYWCLOSE-F-SOFT"},
       {"MOVE QYWFILEX-F-OPEN-STATUS TO", "PERFORM QYWCLOSE-F-SOFT", "SET QYWFILEX-F-I-O TO TRUE",
        "SET QYWFILE-F-SCAN-SW-OFF TO TRUE", "PERFORM QYWENDBR-UNLOCK-F", "= QYWFILEX-F-OPEN-ID + 1",
        "SET QYWFILEX-F-CLOSED TO TRUE"},
       {"QYWCLOSE-F-HARD", "OPEN I-O", "IF QYWFILEX-F-INPUT"}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // This has to follow newRun, which would otherwise put the target back to 4.
    target(c.target);
    fileOf(c);
    check(c, openAndClose());
  }
}

TEST_F(NativeSections, OpenSectionLineOrderAndIndents) {
  // With neither update nor input set, the relative file is opened through QYWOPENI.
  fileOf({"", 4, 12, 1, false, false, {}, {}, {}});
  // The section works in three steps. It prepares the control block if there is none or it is not
  // valid; it closes the file and prepares it again if the destination changed or a close was
  // asked for; and it opens the file if it is closed or the two open numbers differ. Only after
  // the open does it raise the use count and copy the open number, so that the next call finds
  // them equal and skips the open.
  const Lines open = texts(testkit::sectionLines(openAndClose(), "QYWOPEN-F"));
  EXPECT_EQ(open, (Lines{at(7, "QYWOPEN-F SECTION."), at(11, "IF QYWFILE-F-FIB-PTR = NULL"),
                         at(14, "OR QYWFILEX-F-NOT-VALID"), at(13, "PERFORM QYWOPENXCB-F"), at(13, "IF QYWSTA-F-ERR"),
                         at(15, "GO TO QYWOPEN-F-X"), at(13, "END-IF"), at(11, "END-IF"),
                         at(11, "IF QYWFILE-F-QYWDEST-FLD NOT ="), at(13, "QYWFILEX-F-QYWDEST"),
                         at(13, "OR QYWFILE-F-CLOSE-DEST = \"Y\""), at(13, "MOVE \"N\" TO QYWFILE-F-CLOSE-DEST"),
                         at(13, "IF QYWFILEX-F-OPEN"), at(15, "PERFORM QYWCLOSE-F-HARD"), at(15, "IF QYWRTS-TERMINATE"),
                         at(17, "GO TO QYWTERMINATE"), at(15, "END-IF"), at(13, "END-IF"),
                         at(13, "PERFORM QYWOPENXCB-F"), at(13, "IF QYWSTA-F-ERR"), at(15, "GO TO QYWOPEN-F-X"),
                         at(13, "END-IF"), at(11, "END-IF"), at(11, "IF QYWFILEX-F-CLOSED"),
                         at(13, "OR QYWFILEX-F-OPEN-ID NOT ="), at(13, "QYWFILE-F-OPEN-ID"),
                         at(13, "MOVE QYWFILE-F-QYWDEST-FLD"), at(15, "TO QYWFILEX-F-QYWDEST"),
                         at(13, "PERFORM QYWOPENI-F"), at(13, "COMPUTE QYWFILEX-F-USE-COUNT"),
                         at(19, "= QYWFILEX-F-USE-COUNT + 1"), at(13, "MOVE QYWFILEX-F-OPEN-ID"),
                         at(15, "TO QYWFILE-F-OPEN-ID"), at(11, "END-IF."), at(7, "QYWOPEN-F-X."), at(11, "EXIT.")}));
}

TEST_F(NativeSections, KeyInitialisation) {
  // The starting key depends on its type. A packed key is computed to zero, a zoned one gets
  // zeroes and a character one low values, both through the group item. A relative key starts at
  // zero for kind 12 but at +1 for kind 3 on target 4. COBOL type 1 also clears the external copy
  // of the relative key.
  struct Case {
    const char* what;
    uint8_t kind, org, keyType;
    int cobolType, target;
    Lines want;  // after the request line of QYWOPENI-F
  } cases[] = {
      {"packed key", 17, 0, kPack, 2, 4,
       {at(13, "COMPUTE QYWFILEX-F-KEY-VALUE ="), at(15, "ZEROES"), at(13, "END-COMPUTE")}},
      {"zoned key", 17, 0, kNum, 2, 4, {at(13, "MOVE ZEROES"), at(15, "TO QYWFILEX-F-KEY-VALUE-G")}},
      {"character key", 12, 0, kCha, 2, 4, {at(13, "MOVE LOW-VALUES"), at(15, "TO QYWFILEX-F-KEY-VALUE-G")}},
      {"relative kind 12, option 1", 12, 1, kCha, 1, 4,
       {at(13, "MOVE ZEROES"), at(15, "TO QYWFILEX-F-REL-KEY"), at(13, "MOVE ZEROES"),
        at(15, "TO QYWFILEX-F-REL-KEY-EXT")}},
      {"relative kind 12, option 2", 12, 1, kCha, 2, 4, {at(13, "MOVE ZEROES"), at(15, "TO QYWFILEX-F-REL-KEY")}},
      {"relative kind 3", 3, 1, kCha, 2, 4, {at(13, "MOVE +1 TO QYWFILEX-F-REL-KEY")}},
      {"serial monitor file", 3, 2, kCha, 2, 3, {at(13, "MOVE ZEROES"), at(15, "TO QYWFILEX-F-REL-KEY")}},
      {"indexed kind 3, not dynamic", 3, 0, kCha, 2, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(c.target, c.cobolType);
    // The target inside this case is not used by fileOf; the one in effect was set on the line
    // before.
    fileOf({"", 4, c.kind, c.org, false, false, {}, {}, {}}, c.keyType);
    const Lines mode = texts(testkit::sectionLines(openAndClose(), "QYWOPENI-F"));
    ASSERT_GT(mode.size(), 3u);
    Lines got;
    // The key statements lie between the first three lines of the section and the open itself. The
    // loop stops at the first line with an OPEN, a service name or a SET, so a file without key
    // statements gives an empty list.
    for (size_t i = 3; i < mode.size() && mode[i].find("OPEN ") == std::string::npos &&
                       mode[i].find("QYWRTS-") == std::string::npos && mode[i].find("SET ") == std::string::npos;
         ++i)
      got.push_back(mode[i]);
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(NativeSections, OnlyUsedNativeFilesGetSections) {
  // Without files there is no output at all, which gives the check further down its meaning.
  EXPECT_TRUE(openAndClose().empty());
  // Kinds 8, 16 and 11 are used but get no sections from these writers. The file of kind 10 would
  // get them, but its use flag is turned off.
  ioRecord("Q1", ioFile("Q", 8, 2), 2);
  ioRecord("T1", ioFile("T", 16, 2), 2);
  ioRecord("D1", ioFile("D", 11, 2), 2);
  Tvl_File* unused = ioFile("U", 10, 2);
  ioRecord("U1", unused, 2);
  unused->usage[8] = 0;
  EXPECT_TRUE(openAndClose().empty());
  // A monitor file gets sections; the same kind on a batch target is a COBOL file.
  ioRecord("M1", ioFile("M", 3, 0), 0);
  // The target is changed without newRun, so the same file M is generated twice and only the
  // target can explain why the browse section disappears.
  target(5);
  EXPECT_TRUE(has(openAndClose(), "QYWENDBR-UNLOCK-M SECTION."));
  target(4);
  EXPECT_FALSE(has(openAndClose(), "QYWENDBR-UNLOCK-M"));
}

TEST_F(NativeSections, HardCloseOfCobolFile) {
  // Raising the open number is what links this section to the open one: a program that still holds
  // the old number finds a difference there and opens the file again. CLOSE is issued only for an
  // open file, and one already closed counts as success with a zero return code. The service
  // program is called only if the code is not zero, and both control blocks are marked closed in
  // either case.
  fileOf({"", 4, 10, 2, false, true, {}, {}, {}});
  EXPECT_EQ(texts(testkit::sectionLines(openAndClose(), "QYWCLOSE-F-HARD")),
            (Lines{at(7, "QYWCLOSE-F-HARD SECTION."), at(11, "COMPUTE QYWFILEX-F-OPEN-ID"),
                   at(17, "= QYWFILEX-F-OPEN-ID + 1"), at(11, "MOVE ZEROES TO QYWFILEX-F-USE-COUNT"),
                   at(11, "SET QYWFILEX-F-REQ-CLOSE TO TRUE"), at(11, "IF QYWFILEX-F-OPEN"),
                   at(13, "CLOSE QYWFILE-F"), at(11, "ELSE"), at(13, "MOVE ZEROES TO QYWFILEX-F-RC"), at(11, "END-IF"),
                   at(11, "IF QYWFILEX-F-RC = ZEROES"), at(13, "MOVE ZEROES TO QYWSTA-F-RC"),
                   at(13, "MOVE ZEROES TO QYWRT8"), at(11, "ELSE"), at(13, "MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM"),
                   at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-REQUEST-BLOCK"),
                   at(35, "QYWFILEX-F-CONTROL"), at(35, "QYWFILE-F-CONTROL"), at(11, "END-IF"),
                   at(11, "SET QYWFILE-F-CLOSED TO TRUE"), at(11, "SET QYWFILEX-F-CLOSED TO TRUE."),
                   at(7, "QYWCLOSE-F-HARD-X."), at(11, "EXIT.")}));
}

}  // namespace
