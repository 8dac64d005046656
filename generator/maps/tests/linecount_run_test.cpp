// The line-count table's sections as cobc compiles and runs them, with a
// stand-in of the runtime's memory service that allocates and frees real
// storage: a destination's first use starts a page, the table doubles when
// it is full and keeps its entries, and the old storage is freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "appl.h"
#include "cobcrun.h"
#include "codegen.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "taskset.h"

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;

// The runtime's control block as far as the memory service and the print
// sections use it: the same layout in the harness and the service.
Strings controlBlock() {
  return {atColumn(8, "01  QYWRTS-CONTROL-BLOCK."),
          atColumn(12, "05  QYWRTS-MEM-LOCATION USAGE IS POINTER."),
          atColumn(12, "05  QYWRTS-MEM-HANDLE PIC X(8)."),
          atColumn(12, "05  QYWRTS-MEM-BYTES PIC S9(9) COMP."),
          atColumn(12, "05  QYWRTS-MEM-SVCS-NUM PIC S9(9) COMP."),
          atColumn(12, "05  QYWRTS-PRT-DEST-PTR USAGE IS POINTER."),
          atColumn(12, "05  QYWRTS-TERMINATE-SW PIC X."),
          atColumn(16, "88  QYWRTS-TERMINATE VALUE \"Y\".")};
}

// The memory service: GETMEM allocates the bytes asked for, FREEMEM frees
// the storage at the location given; each request is shown.
Strings memoryService() {
  Strings p = {atColumn(8, "IDENTIFICATION DIVISION."), atColumn(8, "PROGRAM-ID. UQKRSVCS."),
               atColumn(8, "DATA DIVISION."), atColumn(8, "WORKING-STORAGE SECTION."),
               atColumn(8, "01  QYWSHOWN-BYTES PIC Z(8)9."), atColumn(8, "LINKAGE SECTION.")};
  const Strings block = controlBlock();
  p.insert(p.end(), block.begin(), block.end());
  for (const char* l : {"01  QYWRTS-MEM-REQUEST-BLOCK PIC X.", "PROCEDURE DIVISION USING QYWRTS-CONTROL-BLOCK",
                        "    QYWRTS-MEM-REQUEST-BLOCK."})
    p.push_back(atColumn(8, l));
  for (const char* l : {"EVALUATE QYWRTS-MEM-SVCS-NUM", "WHEN 1",
                        "  ALLOCATE QYWRTS-MEM-BYTES CHARACTERS", "    RETURNING QYWRTS-MEM-LOCATION",
                        "  MOVE QYWRTS-MEM-BYTES TO QYWSHOWN-BYTES",
                        "  DISPLAY \"GETMEM \" QYWRTS-MEM-HANDLE QYWSHOWN-BYTES", "WHEN 2",
                        "  DISPLAY \"FREEMEM \" QYWRTS-MEM-HANDLE", "  FREE QYWRTS-MEM-LOCATION",
                        "WHEN OTHER", "  DISPLAY \"UNKNOWN SERVICE\"", "END-EVALUATE", "GOBACK."})
    p.push_back(atColumn(12, l));
  p.push_back(atColumn(8, "END PROGRAM UQKRSVCS."));
  return p;
}

class LineCountRun : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    taskSet.strComp = "COMP";
    taskSet.uqkSVC = "UQKRSVCS";
    control_.targSys = 4;
    gen.initialize();
  }
  // What the writers put out for a print group of `variant_` (the print
  // variant with the PLUD family on): its line-count data and the
  // destination sections.
  Strings written(bool data) {
    control_.genMspPlud = variant_ == 2;
    auto* group = new Tvl_MapGroup(AString("GRP"));
    group->flags[2] = 1;
    Task_GenMapGroup task("GRP");
    task.mapGroup = group;
    task.programName = "GRP";
    task.mspVariant = variant_;
    testkit::GenSink sink;
    if (data) task.genMspLineCountTables();
    else task.genMspPrintDestination();
    return sink.lines();
  }
  // A driver step: use destination `dest` (a name in the message-format
  // variant, the address of an area of that name in the print variant),
  // then show the table's state.
  void use(const std::string& dest) {
    if (variant_ == 1) driver_.push_back(atColumn(12, "MOVE \"" + dest + "\" TO QYWCURRENT-DEST"));
    else driver_.push_back(atColumn(12, "SET QYWCURRENT-DEST TO ADDRESS OF QYWAREA-" + dest));
    driver_.push_back(atColumn(12, "PERFORM QYWSET-LINECNT-DEST"));
    show(dest);
  }
  void show(const std::string& label) {
    for (const char* l : {"MOVE QYWLINECNT-CURRENT-INDEX TO QYWSHOWN-INDEX",
                          "MOVE QYWLINECNT-CURRENT-SIZE TO QYWSHOWN-SIZE",
                          "MOVE QYWLINECNT-MAX-ENTRIES TO QYWSHOWN-MAX",
                          "MOVE QYWPRINT-LAST-LINE-PRINTED TO QYWSHOWN-LINE"})
      driver_.push_back(atColumn(12, l));
    driver_.push_back(atColumn(12, "DISPLAY \"" + label + " \" QYWLINECNT-HANDLE QYWSHOWN-INDEX"));
    driver_.push_back(atColumn(14, "QYWSHOWN-SIZE QYWSHOWN-MAX QYWSHOWN-LINE"));
  }
  // The line shown for a state: handle, current index, size, maximum, line.
  static std::string state(const std::string& label, const std::string& handle, int index, int size, int max,
                           int line) {
    auto n = [](int v) {
      const std::string s = std::to_string(v);
      return std::string(5 - s.size(), ' ') + s;
    };
    return label + " " + handle + n(index) + n(size) + n(max) + n(line);
  }
  Strings driver_;
  uint8_t variant_ = 1;
};

TEST_F(LineCountRun, DestinationsStartAPageAndTheTableGrows) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    variant_ = static_cast<uint8_t>(variant);
    driver_.clear();
    testkit::RunHarness harness;
    harness.workingStorage = controlBlock();
    const Strings own = {
        "01  QYWRTS-MEM-REQUEST-BLOCK PIC X.", "01  QYWRTS-GETMEM PIC S9(9) COMP VALUE 1.",
        "01  QYWRTS-FREEMEM PIC S9(9) COMP VALUE 2.", "01  QYWLINECNT-INITIAL-SIZE PIC S9(9) COMP.",
        variant == 1 ? "01  QYWCURRENT-DEST PIC X(8)." : "01  QYWCURRENT-DEST USAGE IS POINTER.", "01  QYWMSP-SWITCH PIC X VALUE \"N\".",
        "    88  QYWMSP-NOT-IN-TERMINATE VALUE \"N\".", "01  QYWSHOWN-INDEX PIC Z(4)9.",
        "01  QYWSHOWN-SIZE PIC Z(4)9.", "01  QYWSHOWN-MAX PIC Z(4)9.", "01  QYWSHOWN-LINE PIC Z(4)9."};
    for (const std::string& l : own) harness.workingStorage.push_back(atColumn(8, l));
    for (int d = 1; d <= 5; ++d)
      harness.workingStorage.push_back(atColumn(8, "01  QYWAREA-PRT" + std::to_string(d) + " PIC X."));
    harness.linkage = written(true);
    const auto dest = std::find_if(harness.linkage.begin(), harness.linkage.end(), [](const std::string& l) {
      return l.find("15  QYWLINECNT-DEST") != std::string::npos;
    });
    ASSERT_NE(dest, harness.linkage.end());
    EXPECT_NE(dest->find(variant == 1 ? "PIC X(8)" : "USAGE IS POINTER"), std::string::npos) << *dest;

    // The runtime hands the program no table at first; the table starts with
    // room for one entry.
    driver_.push_back(atColumn(12, "SET QYWRTS-PRT-DEST-PTR TO NULL"));
    driver_.push_back(atColumn(12, "MOVE \"N\" TO QYWRTS-TERMINATE-SW"));
    driver_.push_back(atColumn(12, "COMPUTE QYWLINECNT-INITIAL-SIZE = LENGTH OF QYWLINECNT-HEADER"));
    driver_.push_back(atColumn(16, "+ LENGTH OF QYWLINECNT-ENTRY"));
    Strings expected;
    // Binary words of 4 bytes; a destination of 8, a name or an address.
    const int header = 24, entry = 11;
    use("PRT1");
    expected.push_back("GETMEM LINECNT1" + std::string(7, ' ') + std::to_string(header + entry));
    expected.push_back(state("PRT1", "LINECNT1", 1, 1, 1, 0));
    driver_.push_back(atColumn(12, "MOVE 7 TO QYWPRINT-LAST-LINE-PRINTED"));
    // The second destination doubles the storage under the other handle and
    // frees the first.
    use("PRT2");
    const int twice = 2 * (header + entry), four = 4 * (header + entry);
    expected.push_back("GETMEM LINECNT2" + std::string(9 - std::to_string(twice).size(), ' ') + std::to_string(twice));
    expected.push_back("FREEMEM LINECNT1");
    expected.push_back(state("PRT2", "LINECNT2", 2, 2, (twice - header) / entry, 0));
    driver_.push_back(atColumn(12, "MOVE 12 TO QYWPRINT-LAST-LINE-PRINTED"));
    // The entries moved along: the first destination kept its line.
    use("PRT1");
    expected.push_back(state("PRT1", "LINECNT2", 1, 2, (twice - header) / entry, 7));
    for (int d = 3; d <= (twice - header) / entry; ++d) {
      use("PRT" + std::to_string(d));
      expected.push_back(state("PRT" + std::to_string(d), "LINECNT2", d, d, (twice - header) / entry, 0));
    }
    // Full again: the next destination doubles back under the first handle.
    const int next = (twice - header) / entry + 1;
    use("PRT" + std::to_string(next));
    expected.push_back("GETMEM LINECNT1" + std::string(9 - std::to_string(four).size(), ' ') + std::to_string(four));
    expected.push_back("FREEMEM LINECNT2");
    expected.push_back(state("PRT" + std::to_string(next), "LINECNT1", next, next, (four - header) / entry, 0));
    use("PRT2");
    expected.push_back(state("PRT2", "LINECNT1", 2, next, (four - header) / entry, 12));
    // A closed destination used again starts a new page; an open one goes on.
    driver_.push_back(atColumn(12, "SET QYWLINECNT-CLOSED(2) TO TRUE"));
    use("PRT2");
    expected.push_back(state("PRT2", "LINECNT1", 2, next, (four - header) / entry, 0));
    driver_.push_back(atColumn(12, "MOVE 12 TO QYWPRINT-LAST-LINE-PRINTED"));
    use("PRT2");
    expected.push_back(state("PRT2", "LINECNT1", 2, next, (four - header) / entry, 12));
    // The runtime keeps the table between calls: a program that finds it
    // allocates nothing.
    driver_.push_back(atColumn(12, "SET ADDRESS OF QYWLINECNT-TABLE TO NULL"));
    use("PRT1");
    expected.push_back(state("PRT1", "LINECNT1", 1, next, (four - header) / entry, 7));
    harness.driver = driver_;
    harness.driver.push_back(atColumn(12, "GO TO QYWHARNESS-END."));

    const Strings all = written(false);
    for (const char* name : {"QYWINIT-QYWLINECNT", "QYWSET-LINECNT-DEST", "QYWADD-LINECNT-DEST", "QYWALLOC-LINECNT",
                             "QYWFREE-LINECNT"}) {
      const Strings s = testkit::sectionLines(all, name);
      ASSERT_FALSE(s.empty()) << name;
      harness.sections.insert(harness.sections.end(), s.begin(), s.end());
    }
    // The runtime's error exit, never taken here.
    for (const char* l : {"QYWTERMINATE SECTION.", "    DISPLAY \"TERMINATED\"", "    STOP RUN.",
                          "QYWHARNESS-END SECTION.", "    STOP RUN."})
      harness.sections.push_back(atColumn(8, l));
    harness.calledPrograms = memoryService();
    const testkit::CobcRunResult r = testkit::cobcRun(harness, dir_, "LINECNT" + std::to_string(variant));
    ASSERT_TRUE(r.compiled) << r.output << "\n" << r.source;
    ASSERT_TRUE(r.ran) << r.source;
    EXPECT_EQ(r.displayed, expected) << r.source;
  }
}

}  // namespace
