// The procedure code of processes on segment records and their set-scan
// sections, as the code writer renders them, and a program holding them
// checked by cobc.
#include "cobc.h"
#include "hqufixture.h"

using namespace datadivtest;

namespace {

// Renders the procedure code that genHquOption writes for one process, and the set-scan section
// that genHquSetScan writes beside it, and compares the lines with expected COBOL. Each test
// builds its segments and processes through the fixture, sets the flags the analysis would have
// set, and then renders; a flag changed afterwards takes a new call to show. Most expectations
// give an order of lines with gaps between them, because the order of the runtime requests around
// the database call is what matters. Where adjacent lines count, a test compares them one by one.
constexpr uint8_t kOptDelete = 4, kOptReplace = 8, kOptUpdate = 14, kOptScanBack = 10;

class HquOptions : public HquFixture {
 protected:
  Lines option(Tvl_Process* p) {
    return texts(lines([&] { p->genHquOption(appl()); }));
  }
  Lines setScanSection(Tvl_Process* p) {
    return texts(lines([&] { p->genHquSetScan(); }));
  }
};

TEST_F(HquOptions, CallByTarget) {
  Tvl_Record* a = segment("SEGA");
  Tvl_Process* p = hquProcess("INQ", kOptInquiry, a, {{false, "", "SEGA", kRelEQ, 255, "FA", "K6"}});
  // The fixture's own target gets a direct CALL, followed by a runtime request that takes the
  // function code and the search argument again.
  Lines out = option(p);
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE K6 OF KEYS TO K6-1 OF QYWSSA-INQ-1"), at(11, "CALL \"CBLTHQU\"  USING QYWHQU-GU"),
                            at(19, "QYWPCB-0"), at(19, "SEGA OF QYWSEG-SEGA-GP"), at(19, "QYWSSA-INQ-1"),
                            at(11, "MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM"), at(19, "QYWHQU-GU"), at(19, "QYWSSA-INQ-1"),
                            at(13, "GO TO QYWTERMINATE")}));
  EXPECT_FALSE(hasText(out, "QYWRTS-UQKTHQU"));
  // Without a schedule step nothing branches to an error label, so none is written.
  EXPECT_FALSE(hasText(out, "-ERR."));
  for (int system : {3, 8}) {
    SCOPED_TRACE(system);
    target(system);
    out = option(p);
    // Here the PSB is scheduled when its pointer is still null. A failure sets the segment's
    // hard-error status and jumps over the database call to the label at the end, so the label and
    // the jump have to appear together. The database call itself goes through a runtime service
    // number.
    EXPECT_TRUE(inOrder(out, {at(11, "IF QYWRTS-PSB-PTR = NULLS"), at(13, "PERFORM QYWSCHEDULE-PSB"),
                              at(15, "SET QYWSTA-SEGA-HRD TO TRUE"), at(15, "GO TO QYWINQU-INQ-ERR"),
                              at(11, "MOVE QYWRTS-UQKTHQU TO QYWRTS-SVCS-NUM"), at(19, "QYWHQU-GU"),
                              at(19, "QYWRTS-HQU-IOAREA"), at(11, "CONTINUE."), at(7, "QYWINQU-INQ-ERR.")}));
    EXPECT_FALSE(hasText(out, "CBLTHQU"));
  }
  // Parameters for the PCBs: the caller schedules the PSB.
  appl().hasQYWDLPCBAsInputParm = 1;
  // The target is still 8, the last of the loop, so the missing schedule step comes from the
  // parameter flag and not from the target.
  out = option(p);
  EXPECT_FALSE(hasText(out, "QYWSCHEDULE-PSB"));
  EXPECT_FALSE(hasText(out, "-ERR."));
}

TEST_F(HquOptions, FunctionCodes) {
  struct Case {
    uint8_t option;
    bool update, parent;
    const char* code;  // null: no call
  } cases[] = {{kOptAdd, false, false, "ISRT"}, {kOptUpdate, false, false, "GHU"}, {kOptInquiry, false, false, "GU"},
               {kOptReplace, false, false, "REPL"}, {kOptDelete, false, false, "DLET"},
               {kOptScan, false, false, "GN"}, {kOptScan, false, true, "GNP"}, {kOptScan, true, false, "GHN"},
               {kOptScan, true, true, "GHNP"}, {kOptScanBack, false, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + (c.code ? c.code : "-"));
    newRun();
    Tvl_Process* p = hquProcess("P", c.option, segment("SEGA"), {});
    p->isScanUpdate = c.update;
    p->isScanParent = c.parent;
    Lines out = option(p);
    // A backward scan yields no lines at all, not even a comment or a label.
    if (!c.code) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    EXPECT_TRUE(hasText(out, std::string("CALL \"CBLTHQU\"  USING QYWHQU-") + c.code));
    EXPECT_FALSE(hasText(out, "QYWSSA-"));
  }
}

TEST_F(HquOptions, PathCalls) {
  Tvl_Record* a = segment("SEGA");
  Tvl_Record* b = segment("SEGB");
  Tvl_Process* add = hquProcess("ADDP", kOptAdd, b, {{false, "D", "SEGA"}, {false, "", "SEGB"}});
  Lines out = option(add);
  // The block request comes before the ISRT, and the call then takes the common I/O area instead
  // of the segment's own area. The request after the call still names SEGB and the path pointer.
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWRTS-HQU-BLOCK TO QYWRTS-SVCS-NUM"), at(19, "QYWPATH-ADDP-PTR"),
                            at(11, "SET ADDRESS OF QYWRTS-HQU-IOAREA TO QYWRTS-DB-IO-PTR"),
                            at(11, "CALL \"CBLTHQU\"  USING QYWHQU-ISRT"), at(19, "QYWRTS-HQU-IOAREA"),
                            at(19, "QYWSSA-ADDP-2"), at(19, "SEGB OF QYWSEG-SEGB-GP"), at(19, "QYWPATH-ADDP-PTR")}));
  Tvl_Process* upd = hquProcess("UPDP", kOptUpdate, b, {{false, "D", "SEGA"}, {false, "", "SEGB"}});
  Tvl_Process* repl = hquProcess("REPL", kOptReplace, b, {});
  // The REPLACE has no search arguments and so no path of its own; through updateProcess it uses
  // the path table of the update before it, hence UPDP and not REPL in the pointer's name.
  repl->followsPathCall = 1;
  repl->updateProcess = upd;
  out = option(repl);
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWRTS-HQU-REBLOCK TO QYWRTS-SVCS-NUM"), at(19, "QYWRTS-HQU-IOAREA-ADDR"),
                            at(19, "SEGB OF QYWSEG-SEGB-GP"), at(19, "QYWPATH-UPDP-PTR"),
                            at(11, "SET ADDRESS OF QYWRTS-HQU-IOAREA TO QYWRTS-HQU-IOAREA-ADDR"),
                            at(11, "CALL \"CBLTHQU\"  USING QYWHQU-REPL")}));
  Tvl_Process* del = hquProcess("DEL", kOptDelete, b, {});
  out = option(del);
  // Five lines come before the test of the result, so one more argument in the request would push
  // it down from index 5.
  EXPECT_EQ(out[5], at(11, "IF QYWRTS-TERMINATE"));  // no segment or path argument to the reblock
  EXPECT_FALSE(hasText(out, "SET ADDRESS"));
  (void)a;
}

// Without a path the runtime's post-call request takes the segment area as the
// record area, in the place of the path pointer and again as the call's I/O
// area, and the reblock request of a REPLACE that follows no path update takes
// it twice: the same area stands more than once in those argument lists.
TEST_F(HquOptions, SegmentAreaStandsForThePathWithoutOne) {
  const std::string area = at(19, "SEGA OF QYWSEG-SEGA-GP");
  // Looks for the first line equal to head and compares the lines right after it one by one. A
  // search that allows gaps could not tell one segment area from two in a row.
  auto followedBy = [](const Lines& out, const std::string& head, const Lines& next) {
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i] == head) {
        // The last line compared has index i + next.size(), which must lie inside the output: with
        // 10 lines and the head at 6, three more fit and four do not.
        if (i + next.size() >= out.size()) return false;
        const auto from = out.begin() + static_cast<long>(i) + 1;
        return Lines(from, from + static_cast<long>(next.size())) == next;
      }
    return false;
  };
  Tvl_Record* sega = segment("SEGA");
  Lines out = option(hquProcess("INQ", kOptInquiry, sega, {}));
  // Ending with the IF proves that the argument list stops after the third area.
  EXPECT_TRUE(followedBy(out, at(19, "QYWRTS-REQUEST-BLOCK"),
                         {area, area, at(19, "QYWHQU-GU"), at(19, "QYWPCB-0"), area, at(11, "IF QYWRTS-TERMINATE")}));
  out = option(hquProcess("REP", kOptReplace, sega, {}));
  EXPECT_TRUE(followedBy(out, at(19, "QYWRTS-HQU-IOAREA-ADDR"), {area, area, at(11, "IF QYWRTS-TERMINATE")}));
}

TEST_F(HquOptions, ScanAndSetScan) {
  segment("SEGA");
  Tvl_Record* b = segment("SEGB");
  Tvl_Process* p = hquProcess("SC", kOptScan, b, {{false, "", "SEGB", kRelEQ, 255, "FB", "K2"}});
  setScan(p, {{"SEGA", "K6"}, {"SEGB", "K10"}});
  Lines out = option(p);
  // The switch asks for positioning before the next read. It is turned off ahead of the GN, so
  // that later passes go on from the current place instead of starting over, and a failed
  // positioning leaves the scan through its exit label.
  EXPECT_TRUE(inOrder(out, {at(11, "IF QYWSCAN-SEGB-SW-ON"), at(13, "PERFORM QYWSETS-SC"), at(15, "GO TO QYWSCAN-SC-X"),
                            at(13, "MOVE \"SETSCAN\" TO QYWRTS-PRC-OPT"), at(11, "SET QYWSCAN-SEGB-SW-OFF TO TRUE"),
                            at(11, "CALL \"CBLTHQU\"  USING QYWHQU-GN")}));
  EXPECT_FALSE(hasText(out, "MOVE K2"));  // SSA values only when modified
  Lines sets = setScanSection(p);
  // The section fills the key of every level before its one GU, which then takes both search
  // arguments. Their QYWSSAS prefix keeps them apart from the scan's own argument.
  EXPECT_TRUE(inOrder(sets, {at(7, "QYWSETS-SC SECTION."), at(11, "MOVE K6 OF KEYS TO K6 OF QYWSSAS-SC-1"),
                             at(11, "MOVE K10 OF KEYS TO K10 OF QYWSSAS-SC-2"), at(11, "CALL \"CBLTHQU\"  USING QYWHQU-GU"),
                             at(19, "SEGB OF QYWSEG-SEGB-GP"), at(19, "QYWSSAS-SC-1"), at(19, "QYWSSAS-SC-2"),
                             at(11, "IF QYWSTA-SEGB-OK"), at(11, "CONTINUE."), at(7, "QYWSETS-SC-X."), at(11, "EXIT.")}));
  // A scan within a parent cannot be positioned this way: the section now reports error 0072 and
  // goes to termination without a database call.
  p->isScanParent = 1;
  sets = setScanSection(p);
  EXPECT_TRUE(inOrder(sets, {at(11, "MOVE 0072 TO QYWRTS-ERROR-NUM"), at(44, "QYWRTS-ERROR-REQUEST-BLOCK"),
                             at(11, "GO TO QYWTERMINATE"), at(7, "QYWSETS-SC-X.")}));
  EXPECT_FALSE(hasText(sets, "CBLTHQU"));
}

}  // namespace
