// The date and time sections, written by their unit directly.
#include <gtest/gtest.h>

#include <algorithm>

#include "unitoutput.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the unit yrbaptdt directly for a chosen target and set of flags. The unit takes its input
// from control_ and appl_, which the calls within one test share, so the tests go through
// sections() unless they need the raw lines.
class DateTimeSections : public UnitWriterRun {
 protected:
  // Clears all seven flags before setting the wanted ones, so that a test can call this in a loop
  // without a flag from the last call adding a section. The lines pass through code() before they
  // are compared; tests that look at comment lines call written() themselves.
  Lines sections(int target, std::initializer_list<ABoolean Tvl_Appl::*> flags) {
    control_.targSys = target;
    for (ABoolean Tvl_Appl::*f : {&Tvl_Appl::callsQYWDAY, &Tvl_Appl::callsQYWDAYL, &Tvl_Appl::callsQYWDAYLC,
                                  &Tvl_Appl::callsQYWDTE, &Tvl_Appl::callsQYWDTEL, &Tvl_Appl::callsQYWDTELC,
                                  &Tvl_Appl::callsQYWTIM})
      appl_->*f = 0;
    for (ABoolean Tvl_Appl::*f : flags) appl_->*f = 1;
    return code(written([&] { task_.yrbaptdt(); }));
  }
  // Compares whole lines, leading blanks included, so a false result rules out just that text at
  // that column.
  static bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Years below 80 fall in this century and the rest in the last one: 79 becomes 2079 and 80 becomes
// 1980. These lines name the Julian item; the Gregorian test spells out the same window for
// QYWDTE.
const Lines kCenturyWindow = {
    at(12, "IF QYWDAY-YY < 80"), at(14, "MOVE 20 TO QYWDAY-CC"), at(12, "ELSE"),
    at(14, "MOVE 19 TO QYWDAY-CC"), at(12, "END-IF"),
};
// Eleven blanks put the text in column 12, where COBOL statements start.
Lines at12(std::initializer_list<const char*> texts) {
  Lines out;
  for (const char* t : texts) out.push_back(std::string(11, ' ') + t);
  return out;
}
// Takes the left side by value and appends to that copy, so shared pieces such as head and tail
// stay unchanged when a chain is built from them. A braced list cannot be an operand, which is why
// single lines are wrapped in Lines{...} below.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(DateTimeSections, NothingWithoutTheSpecialWords) {
  taskSet.commentLvl = 4;
  for (int target : {3, 4}) EXPECT_TRUE(written([&] { task_.yrbaptdt(); }).empty()) << target;
  control_.targSys = 3;
  EXPECT_TRUE(sections(3, {}).empty());
}

TEST_F(DateTimeSections, JulianSectionByTheFormsUsed) {
  // Target 4 reads the date with ACCEPT. The optional blocks go between head and tail in a fixed
  // order: century window first, then the character form.
  const Lines head = {at(8, "QYWGET-QYWDAY SECTION."), at(12, "MOVE ZERO TO QYWDAY-VALUE"),
                      at(12, "ACCEPT QYWDAY FROM DAY")};
  // The period after CONTINUE ends the sentence whichever optional block came before it, so those
  // blocks carry no period of their own. The empty string is the blank line that closes the
  // section.
  const Lines tail = {at(12, "CONTINUE."), at(8, "QYWGET-QYWDAY-X."), at(12, "EXIT."), ""};
  const Lines characterForm = at12({"MOVE QYWIOE-SYSJULIAN-LONG TO QYWDAYLC",
                                    "MOVE QYWDAY-YYYY TO QYWDAYLC(QYWIOE-SYSJULL-YYYY-OFF:4)",
                                    "MOVE QYWDAY-DDD TO QYWDAYLC(QYWIOE-SYSJULL-DDD-OFF:3)"});
  // An initializer_list does not own its elements. They stay valid here because the lists are
  // initialised in place inside this array; a Case copied to something that outlives it would
  // point at dead elements.
  struct Case {
    std::initializer_list<ABoolean Tvl_Appl::*> flags;
    Lines expected;
  } cases[] = {
      {{&Tvl_Appl::callsQYWDAY}, head + tail},
      {{&Tvl_Appl::callsQYWDAYL}, head + kCenturyWindow + tail},
      // The long character form needs the four-digit year.
      {{&Tvl_Appl::callsQYWDAYLC}, head + kCenturyWindow + characterForm + tail},
      {{&Tvl_Appl::callsQYWDAY, &Tvl_Appl::callsQYWDAYL, &Tvl_Appl::callsQYWDAYLC},
       head + kCenturyWindow + characterForm + tail},
  };
  for (const Case& c : cases) EXPECT_EQ(sections(4, c.flags), c.expected) << c.flags.size();
}

TEST_F(DateTimeSections, GregorianSectionOnAMonitorTarget) {
  // The long character flag alone brings in the window and the three moves into QYWDTELC, although
  // the other two Gregorian flags are 0. The year move takes two lines, the month and day moves
  // one each.
  const Lines expected = Lines{at(8, "QYWGET-QYWDTE SECTION.")} +
                         at12({"MOVE ZERO TO QYWDTE-VALUE", "EXEC TOVA ASKTIME"}) +
                         Lines{at(14, "ABSTIME(QYWDTW-TIME)")} + at12({"END-EXEC", "EXEC TOVA FORMATTIME"}) +
                         Lines{at(14, "ABSTIME (QYWDTW-TIME)"), at(14, "YYMMDD (QYWDTE)")} +
                         at12({"END-EXEC", "IF QYWDTE-YY < 80"}) + Lines{at(14, "MOVE 20 TO QYWDTE-CC")} +
                         at12({"ELSE"}) + Lines{at(14, "MOVE 19 TO QYWDTE-CC")} +
                         at12({"END-IF", "MOVE QYWIOE-SYSGREGRN-LONG TO QYWDTELC", "MOVE QYWDTE-YYYY"}) +
                         Lines{at(14, "TO QYWDTELC(QYWIOE-SYSGREGRL-YYYY-OFF:4)")} +
                         at12({"MOVE QYWDTE-MM TO QYWDTELC(QYWIOE-SYSGREGRL-MM-OFF:2)",
                               "MOVE QYWDTE-DD TO QYWDTELC(QYWIOE-SYSGREGRL-DD-OFF:2)", "CONTINUE."}) +
                         Lines{at(8, "QYWGET-QYWDTE-X."), at(12, "EXIT."), ""};
  EXPECT_EQ(sections(3, {&Tvl_Appl::callsQYWDTELC}), expected);
  // Only the ASKTIME line has no blank before its parenthesis.
  for (int target : {5, 8}) {
    // With the short form alone the date still comes from ASKTIME and FORMATTIME, but the century
    // window is left out.
    Lines l = sections(target, {&Tvl_Appl::callsQYWDTE});
    EXPECT_TRUE(has(l, at(14, "ABSTIME(QYWDTW-TIME)"))) << target;
    EXPECT_FALSE(has(l, at(12, "ACCEPT QYWDTE FROM DATE"))) << target;
    EXPECT_FALSE(has(l, at(12, "IF QYWDTE-YY < 80"))) << target;
  }
  // Target 4 takes the ACCEPT instead, and the long form adds the window without the moves into
  // QYWDTELC.
  Lines batch = sections(4, {&Tvl_Appl::callsQYWDTEL});
  EXPECT_TRUE(has(batch, at(12, "ACCEPT QYWDTE FROM DATE")));
  EXPECT_TRUE(has(batch, at(12, "IF QYWDTE-YY < 80")));
  EXPECT_FALSE(has(batch, at(12, "MOVE QYWIOE-SYSGREGRN-LONG TO QYWDTELC")));
}

TEST_F(DateTimeSections, TimeSectionEndsItsSentenceByTarget) {
  // No CONTINUE closes this section, so the last real statement carries the period: END-EXEC here,
  // the INSPECT in the other form. Unlike in the date section, the ASKTIME operand has a blank
  // before its parenthesis.
  const Lines monitor = Lines{at(8, "QYWGET-QYWTIM SECTION.")} + at12({"EXEC TOVA ASKTIME"}) +
                        Lines{at(14, "ABSTIME (QYWDTW-TIME)")} + at12({"END-EXEC", "EXEC TOVA FORMATTIME"}) +
                        Lines{at(14, "ABSTIME (QYWDTW-TIME)"), at(14, "TIMESEP (\":\")"), at(14, "TIME (QYWTIM)")} +
                        at12({"END-EXEC."}) + Lines{at(8, "QYWGET-QYWTIM-X."), at(12, "EXIT."), ""};
  // INSPECT puts colons where QYWTIM has blanks, the separator that TIMESEP gives on the monitor
  // targets.
  const Lines other = Lines{at(8, "QYWGET-QYWTIM SECTION.")} +
                      at12({"ACCEPT QYWTIMWK FROM TIME", "MOVE QYWTIMWK-HHMMSS TO QYWTIM",
                            "INSPECT QYWTIM REPLACING ALL SPACE BY \":\"."}) +
                      Lines{at(8, "QYWGET-QYWTIM-X."), at(12, "EXIT."), ""};
  for (int target : {3, 5, 8}) EXPECT_EQ(sections(target, {&Tvl_Appl::callsQYWTIM}), monitor) << target;
  for (int target : {1, 2, 4, 7, 11, 17}) EXPECT_EQ(sections(target, {&Tvl_Appl::callsQYWTIM}), other) << target;
}

TEST_F(DateTimeSections, SectionsInOrderEachUnderItsComment) {
  taskSet.commentLvl = 1;
  control_.targSys = 4;
  // The flags are set by hand because the raw output, comments included, is needed here.
  appl_->callsQYWTIM = appl_->callsQYWDAY = appl_->callsQYWDTE = 1;
  Lines all = written([&] { task_.yrbaptdt(); });
  struct Expect {
    const char* section;
    const char* comment;
  } order[] = {{"QYWGET-QYWDAY SECTION.", "Julian date routine"},
               {"QYWGET-QYWDTE SECTION.", "Gregorian date routine"},
               {"QYWGET-QYWTIM SECTION.", "Time of day routine"}};
  size_t from = 0;
  for (const Expect& e : order) {
    // Each search starts after the previous header, so a section written out of order is not
    // found.
    auto it = std::find(all.begin() + static_cast<long>(from), all.end(), at(8, e.section));
    ASSERT_NE(it, all.end()) << e.section;
    size_t i = static_cast<size_t>(it - all.begin());
    // Guards the unsigned index: i - 3 below would wrap round for a header in the first three
    // lines.
    ASSERT_GE(i, 3u);
    EXPECT_NE(all[i - 2].find(e.comment), std::string::npos) << all[i - 2];
    EXPECT_EQ(all[i - 1], all[i - 3]) << "separators around the comment";
    from = i + 1;
  }
  // The lines carry the unit's tag and the sites of their calls.
  gen.initialize();
  // The target and the three flags from above still hold, so this pass writes all three sections
  // again, now with line tracing, to a member that is read back after closeGen.
  control_.useLineTrace = 1;
  removeMember();
  gen.openGen("OUT", part_Program);
  task_.yrbaptdt();
  gen.closeGen();
  std::string text = readFile(dir_ + "/OUT.CBL");
  for (unsigned long site : {78ul, 83ul, 100ul, 136ul, 153ul, 192ul, 211ul, 218ul})
    EXPECT_NE(text.find(CodeGenerator::identification("YRBAPTDT", site).str()), std::string::npos) << site;
}

}  // namespace
