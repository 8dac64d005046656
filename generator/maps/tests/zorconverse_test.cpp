// The converse and the first-map section of the hierarchical online target:
// the task ends after each send and resumes at the converse's label.
#include <cstdio>

#include "mapiofixture.h"

namespace {

// Passed as the fourth argument of variable(), this value gives the map a group edit; the resend
// test asserts hasGroupEdit before relying on it.
constexpr uint8_t kGroupEdit = 4;

// Every test builds a map, runs a generator and compares the lines it wrote. Traceback numbers are
// counted in appl_, so the expected numbers depend on how many converses the current application
// has already generated.
class ZorConverse : public MapIoFixture {
 protected:
  void SetUp() override {
    // The base class must run first because target() works on what it sets up. Tests that call
    // SetUp() again get the same target selection.
    MapIoFixture::SetUp();
    target(2);
  }
  Lines zorConverse(Tvl_Map* m) {
    Tvl_Process& p = *routine("P1");
    return texts([&] { genZORMapConverseOption(*m, p, *appl_); });
  }
  // The raw lines with the sequence option on: the identification field
  // names the module and the site of each line.
  Lines traced(const std::function<void()>& write) {
    // The option is on only while write() runs, so later output of the same test is untraced
    // again. The sink is created before write() so that it receives the lines.
    control_.useLineTrace = 1;
    testkit::GenSink sink;
    write();
    control_.useLineTrace = 0;
    return sink.lines();
  }
  static std::vector<std::string> blankSites(const Lines& raw) {
    std::vector<std::string> sites;
    // A blank site is a full 80-character line with no program text that is not a comment, meaning
    // no asterisk in column 7 (index 6). Offset 72 is column 73, so the result is the
    // eight-character identification field.
    for (const std::string& l : raw)
      if (l.size() == 80 && testkit::programText(l).empty() && l[6] != '*') sites.push_back(l.substr(72));
    return sites;
  }
  // The lines from `from` up to the matching END-IF at the same indentation.
  static Lines block(const Lines& l, const std::string& from) {
    // A missing start line yields an empty block, which callers must assert against, since a
    // negative check on an empty block would pass.
    const size_t at = indexOf(l, from);
    if (at == std::string::npos) return {};
    const size_t indent = l[at].find_first_not_of(' ');
    size_t end = at + 1;
    // Deeper END-IF lines are skipped by comparing indentation. The prefix test also accepts
    // "END-IF." with its closing period. Blank lines have no indentation position and never match.
    while (end < l.size() && !(l[end].find_first_not_of(' ') == indent && trimmed(l[end]).rfind("END-IF", 0) == 0))
      ++end;
    // The END-IF itself is included. If none matched, end equals the size and min() keeps the
    // range within the vector.
    return Lines(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(std::min(end + 1, l.size())));
  }
};

TEST_F(ZorConverse, WholeConverseWithoutGroupEdits) {
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
  // This is the first converse of a fresh application, so the entry number and the label are both
  // 1. The resend uses the same 1, which brings the task back to the same label.
  const Lines want = {
      "    MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID",
      "    CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
      "                          QYWMSR-REQUEST-BLOCK",
      "                          QYWMP-MENU",
      "    SET QYWRTS-CONVERSE TO TRUE",
      "    PERFORM QYWINCR-TRACEBACK-PTR",
      "    MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)",
      "    PERFORM QYWSAVE-WS",
      "    GO TO QYWTERMINATE.",
      "QYWLABEL-1.",
      "    IF QYWRTS-RESTORE-AFTER-HELP",
      "      MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID",
      "      CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
      "                            QYWMSR-REQUEST-BLOCK",
      "                            QYWMP-MENU",
      "      GO TO QYWTERMINATE",
      "    ELSE",
      "      SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE",
      "      MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID",
      "      CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
      "                            QYWMSR-REQUEST-BLOCK",
      "                            QYWMP-MENU",
      "      IF QYWRTS-TERMINATE",
      "        GO TO QYWTERMINATE",
      "      END-IF",
      "",
      "      IF QYWAID-NO-BYPASS",
      "        IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE",
      "          MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID",
      "          CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
      "                                QYWMSR-REQUEST-BLOCK",
      "                                QYWMP-MENU",
      "          SET QYWRTS-CONVERSE TO TRUE",
      "          PERFORM QYWINCR-TRACEBACK-PTR",
      "          MOVE 1",
      "            TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)",
      "          PERFORM QYWSAVE-WS",
      "          GO TO QYWTERMINATE",
      "        ELSE",
      "          SET QYWMAP-NOT-SET-CLEARED OF MENU TO TRUE",
      "        END-IF",
      "      END-IF",
      "    END-IF.",
  };
  EXPECT_EQ(zorConverse(m), want) << listing(zorConverse(m));
}

TEST_F(ZorConverse, TwoConversesEachResendRepeatsItsOwnNumber) {
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
  // Both runs use the same map, so the differing numbers come from the application's counter and
  // not from the map.
  const Lines first = zorConverse(m), second = zorConverse(m);
  EXPECT_EQ(appl_->tracebackEntryCount, 2);
  for (const auto& [lines, n] : {std::pair{first, "1"}, std::pair{second, "2"}}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(has(lines, std::string("MOVE ") + n + " TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"));
    // The send writes its MOVE on one line, while the more deeply indented resend breaks it before
    // TO. Searching for the short "MOVE 1" or "MOVE 2" is meant to land on the broken form, hence
    // the check of the following line.
    const size_t resend = indexOf(lines, std::string("MOVE ") + n);
    ASSERT_NE(resend, std::string::npos) << listing(lines);
    EXPECT_EQ(trimmed(lines[resend + 1]), "TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)");
    // The label stands at column 8.
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), std::string("QYWLABEL-") + n + ".") == 1) << listing(lines);
    // Together with the exact match above, a total of one shows that no label of the other
    // converse appears.
    EXPECT_EQ(countOf(lines, "QYWLABEL-"), 1);
  }
}

// One row of the resend test: the fields to build the map from and whether that map must count as
// having group edits.
struct EditCase {
  const char* what;
  std::vector<MapFieldSpec> fields;
  bool groupEdit;
};

TEST_F(ZorConverse, ResendBranchByGroupEdits) {
  const EditCase cases[] = {
      {"group edits", {variable("CUSTNO", 3, 10, kGroupEdit, "EDR1")}, true},
      {"no group edits", {variable("CUSTNO", 3)}, false},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilding the fixture by hand gives each case a fresh application. The calls stay paired
    // because the framework's own SetUp() precedes the loop and its TearDown() follows the last
    // case.
    TearDown();
    SetUp();
    // The group edit field names EDR1, so the routine is created before the map.
    routine("EDR1");
    Tvl_Map* m = addMap("MENU", c.fields);
    ASSERT_EQ(bool(m->hasGroupEdit), c.groupEdit);
    // The converse and the first-map section must make the same choice, so both outputs go through
    // the same checks.
    for (const Lines& l : {zorConverse(m), texts([&] {
                             appl_->firstMap = m;
                             task_.genZORFirstMapProcessing();
                           })}) {
      const Lines resend = block(l, "IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE");
      ASSERT_FALSE(resend.empty()) << listing(l);
      // Without group edits the error branch rebuilds the map and the ELSE marks it as not
      // cleared. With them, neither statement may stand in this block, and the edit paragraph is
      // performed elsewhere in the output.
      EXPECT_EQ(has(resend, "ELSE"), !c.groupEdit) << listing(resend);
      EXPECT_EQ(has(resend, "SET QYWMAP-NOT-SET-CLEARED OF MENU TO TRUE"), !c.groupEdit);
      EXPECT_EQ(has(resend, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID"), !c.groupEdit);
      EXPECT_EQ(has(l, "PERFORM QYWEDIT-MENU"), c.groupEdit);
      EXPECT_EQ(has(l, "IF QYWMNO-NO-ERROR"), c.groupEdit);
    }
  }
}

TEST_F(ZorConverse, FirstMapByWorkingStorage) {
  for (const bool workStorage : {true, false}) {
    SCOPED_TRACE(workStorage);
    TearDown();
    SetUp();
    Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
    appl_->firstMap = m;
    if (workStorage) {
      appl_->workStorRecord = new Tvl_Record(AString("WS1"));
      appl_->workStorRecord->setGenName("WS1");
    }
    const Lines l = texts([&] { task_.genZORFirstMapProcessing(); });
    // Guards the access to the first line and to the last three below.
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], "QYWPROCESS-FIRST-MAP SECTION.");
    EXPECT_EQ(Lines(l.end() - 3, l.end()), (Lines{"QYWPROCESS-FIRST-MAP-X.", "    EXIT.", ""}));
    EXPECT_EQ(has(l, "SET QYWRTS-WSR-NOT-SAVED TO TRUE"), workStorage);
    // It reads first, never sends, and takes no traceback entry.
    EXPECT_LT(indexOf(l, "MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID"), l.size());
    EXPECT_FALSE(has(l, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID"));
    EXPECT_TRUE(has(l, "SET QYWRTS-1ST-MAP-EDIT-ERROR TO TRUE"));
    EXPECT_EQ(countOf(l, "QYWTRACEBACK"), 0);
    EXPECT_EQ(appl_->tracebackEntryCount, 0);
  }
}

TEST_F(ZorConverse, EmptyLinesStandAtTheirSites) {
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
  appl_->firstMap = m;
  appl_->workStorRecord = new Tvl_Record(AString("WS1"));
  Tvl_Process& p = *routine("P1");
  // The identification field holds the site in three hexadecimal digits.
  const auto ident = [](const char* unit, unsigned site) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%03X", unit, site);
    return std::string(text);
  };
  // Site 125 is 07D in hexadecimal, so the expected field is MPICV07D: five characters of unit and
  // three digits fill the eight columns. The lists are compared in order, so an added, lost or
  // moved blank line fails.
  EXPECT_EQ(blankSites(traced([&] { genZORMapConverseOption(*m, p, *appl_); })),
            (std::vector<std::string>{ident("MPICV", 125)}));
  EXPECT_EQ(blankSites(traced([&] { task_.genZORFirstMapProcessing(); })),
            (std::vector<std::string>{ident("MPIFM", 101), ident("MPIFM", 106), ident("MPIFM", 110),
                                      ident("MPIFM", 158)}));
}

}  // namespace
