// The segment search arguments, the start-up calls that fill the path tables
// and the scan switches, as the code writer renders them and checked by cobc.
#include "cobc.h"
#include "hqufixture.h"

using namespace datadivtest;

namespace {

// Renders the search argument areas (yrbdlssa), the scan switches (yrbdlsts) and the start-up
// calls that fill the path tables (yrbdlssi), and compares them with expected COBOL. The stated
// length of an argument is the sum of its parts, so ssaLength serves as a check on its whole form.
// Operands come from the fixture's KEYS record, whose item names end in their byte counts: K6, K2
// and K10. The last test puts switches and arguments into one program for cobc.
class Ssas : public HquFixture {
 protected:
  static std::string ssaLength(const Lines& out, const std::string& id) {
    size_t at = indexOf(out, "01  QYWSSAH-" + id + ".");
    // The length is the first signed VALUE after the 01 line; an empty result means none was
    // found.
    for (size_t i = at + 1; i < out.size(); ++i)
      if (out[i].find("VALUE +") != std::string::npos) return out[i].substr(out[i].find("VALUE +") + 7);
    return "";
  }
};

TEST_F(Ssas, Forms) {
  Tvl_Record* a = segment("SEGA");
  Tvl_Record* b = segment("SEGB");
  // Codes "D", operands of 6 and 2 bytes, the second with a connector.
  hquProcess("GU1", kOptInquiry, b,
             {{false, "D", "SEGA", kRelEQ, 255, "FA", "K6"}, {true, "", "", kRelGE, kAnd, "FB", "K2"},
              {false, "", "SEGB", 0, 0, "", ""}});
  hquProcess("SC1", kOptScan, b, {{false, "", "SEGA", kRelEQ, 255, "FA", "K6"}});
  Tvl_Process* modified = hquProcess("SC2", kOptScan, b, {{false, "", "SEGA", kRelEQ, 255, "FA", "K6"}});
  // Without this flag a SCAN gets the short form, as its qualification is not used; SC1 and SC2
  // differ in nothing else but their names.
  modified->ssaModified = 1;
  hquProcess("GUC", kOptInquiry, a, {{false, "C", "SEGA", kRelEQ, 255, "FA", "K10"}});
  Lines out = run(&Task_GenAppl::yrbdlssa);
  // Name 8, "*D" 2, opening parenthesis 1, first qualification 8 + 2 + 6, "&" 1, second 8 + 2 + 2,
  // closing parenthesis 1 and final blank 1 make 42.
  EXPECT_EQ(ssaLength(out, "GU1-1"), "42.");
  EXPECT_TRUE(inOrder(out, {at(7, "01  QYWSSAH-GU1-1."), at(11, "02  QYWSSA-GU1-1."),
                            at(13, "05  FILLER      PIC X(8) VALUE \"SEGA\"."), at(13, "05  FILLER      PIC X(1) VALUE \"*\"."),
                            at(13, "05  FILLER      PIC X(1) VALUE \"D\"."), at(13, "05  FILLER      PIC X(1) VALUE \"(\"."),
                            at(13, "05  FILLER      PIC X(8) VALUE \"FA\"."), at(13, "05  FILLER      PIC X(2) VALUE \"EQ\"."),
                            at(13, "05  FILLER      PIC X(1) VALUE \"&\"."), at(13, "05  FILLER      PIC X(8) VALUE \"FB\"."),
                            at(13, "05  FILLER      PIC X(2) VALUE \"GE\"."), at(13, "05  FILLER      PIC X(1) VALUE \")\"."),
                            at(13, "05  FILLER      PIC X(1) VALUE \" \".")}));
  // The suffix counts the qualifications within one argument, which keeps two operands of the same
  // name apart.
  EXPECT_TRUE(hasText(out, "05  K6-1 "));
  EXPECT_TRUE(hasText(out, "05  K2-2 "));
  // An argument without a qualification is the name, padded to 8, and a blank.
  EXPECT_EQ(ssaLength(out, "GU1-2"), "9.");
  // An unmodified SCAN: name and blank only.
  EXPECT_TRUE(inOrder(out, {at(7, "01  QYWSSAH-SC1-1."), at(11, "02  FILLER        PIC S9(8) COMP VALUE +9."),
                            at(11, "02  QYWSSA-SC1-1."), at(13, "05  FILLER      PIC X(8) VALUE \"SEGA\"."),
                            at(13, "05  FILLER      PIC X(1) VALUE \" \"."), at(7, "01  QYWSSAH-SC2-1.")}));
  // There are no command codes, so the "*" is missing too: 8 + 1 + (8 + 2 + 6) + 1 + 1 = 27.
  EXPECT_EQ(ssaLength(out, "SC2-1"), "27.");
  // The concatenated key: only the first operand.
  EXPECT_EQ(ssaLength(out, "GUC-1"), std::to_string(8 + 2 + 2 + 10 + 1) + ".");
  EXPECT_TRUE(hasText(out, "05  K10-1 "));
}

TEST_F(Ssas, SetScanAndSwitches) {
  Tvl_Record* a = segment("SEGA");
  Tvl_Record* b = segment("SEGB");
  segment("SEGC");
  // No segment is marked for a set scan yet, so not even the group of switches is written.
  EXPECT_TRUE(run(&Task_GenAppl::yrbdlsts).empty());
  Tvl_Process* p = hquProcess("SC", kOptScan, b, {});
  setScan(p, {{"SEGA", "K6"}, {"SEGB", "K10"}});
  // setScan marked only SEGB, the object of the scan; SEGA needs this mark to get a switch as
  // well.
  a->usedInSetScan = 1;
  Lines out = run(&Task_GenAppl::yrbdlssa);
  // The process has no arguments of its own, so only the set-scan ones appear.
  EXPECT_FALSE(hasText(out, "QYWSSAH-"));
  // The lengths follow the unmodified field sizes: 8 + 1 + (8 + 2 + 6) + 1 + 1 = 27 for K6, and
  // four more for K10.
  EXPECT_TRUE(inOrder(out, {at(7, "01  QYWSSASH-SC-1."), at(11, "02  FILLER        PIC S9(8) COMP VALUE +27."),
                            at(29, "PIC X(2) VALUE \"EQ\"."), at(7, "01  QYWSSASH-SC-2."),
                            at(11, "02  FILLER        PIC S9(8) COMP VALUE +31."),
                            at(13, "05  FILLER      PIC X(8) VALUE \"K10\"."), at(29, "PIC X(2) VALUE \"GE\".")}));
  Lines sw = run(&Task_GenAppl::yrbdlsts);
  // Two marked segments go with the count of 2. Each switch starts as "N", so a scan does no
  // positioning until something turns its switch on.
  EXPECT_TRUE(inOrder(sw, {at(7, "01  QYWSCAN-HQU-SWITCHES."), at(39, "VALUE 2."), at(13, "05  QYWSCAN-SEGA-SW PIC X(1) VALUE \"N\"."),
                           at(15, "88  QYWSCAN-SEGA-SW-ON  VALUE \"Y\"."), at(13, "05  QYWSCAN-SEGB-SW PIC X(1) VALUE \"N\".")}));
  EXPECT_FALSE(hasText(sw, "SEGC"));
}

TEST_F(Ssas, PathTableStartUp) {
  Tvl_Record* c = segment("SEGC");
  segment("SEGA");
  segment("SEGB");
  hquProcess("ADDP", kOptAdd, c, {{false, "", "SEGA"}, {false, "D", "SEGB"}, {false, "", "SEGC"}});
  hquProcess("GUN", kOptInquiry, c, {{false, "", "SEGA"}, {false, "", "SEGC"}});
  Lines out = run(&Task_GenAppl::yrbdlssi);
  // The calls are numbered by table entry and not by search argument: SEGB is the second argument
  // of ADDP but entry 1. The full comparison also shows that GUN, which has no path, adds no call.
  EXPECT_EQ(out, (Lines{at(11, "CALL \"UQKRADR\" USING"), at(16, "SEGB OF QYWSEG-SEGB-GP"), at(16, "QYWPATH-ADDP-1."),
                        at(11, "CALL \"UQKRADR\" USING"), at(16, "SEGC OF QYWSEG-SEGC-GP"), at(16, "QYWPATH-ADDP-2.")}));
}

TEST_F(Ssas, AreasCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  Tvl_Record* a = segment("SEGA");
  Tvl_Record* b = segment("SEGB");
  hquProcess("GU1", kOptInquiry, b,
             {{false, "D", "SEGA", kRelEQ, 255, "FA", "K6"}, {true, "", "", kRelGE, kAnd, "FB", "K2"},
              {false, "", "SEGB", 0, 0, "", ""}});
  hquProcess("GUC", kOptInquiry, a, {{false, "C", "SEGA", kRelEQ, 255, "FA", "K10"}});
  Tvl_Process* p = hquProcess("SC", kOptScan, b, {{false, "", "SEGB", kRelEQ, 255, "FA", "K6"}});
  setScan(p, {{"SEGA", "K6"}, {"SEGB", "K10"}});
  // Both writers run on one task, the switches first, and their lines reach cobc in the columns in
  // which they were written.
  Lines data = lines([&] {
    Task_GenAppl task("APP1");
    task.appl = &appl();
    task.yrbdlsts();
    task.yrbdlssa();
  });
  std::string text = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                     atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
  for (const auto& l : data) text += l + "\n";
  // The MOVE makes cobc resolve an operand through the name of its argument, the same way the
  // generated procedure code refers to it.
  text += atColumn(8, "PROCEDURE DIVISION.") + "\n" + atColumn(12, "MOVE \"A\" TO K6-1 OF QYWSSA-GU1-1.") + "\n";
  testkit::CobcResult r = testkit::cobcCheck(text, 1, dir_, "P");
  EXPECT_TRUE(r.passed) << r.output << r.source;
}

}  // namespace
