// The segment areas and path tables of working storage, as the code writer
// renders them, and checked by cobc.
#include "cobc.h"
#include "fileiofixture.h"

using namespace datadivtest;

namespace {

// Renders the working storage that genHquSegments writes, which is one area per segment record and
// a path table for the processes that need one, and reads sizes back out of the lines. The
// segments of a test are given different lengths, so that a size found in a table tells which
// segment the entry stands for. Processes are added to the application in the order in which they
// are created, and all of them are rendered in one run. The last test gives the same output to
// cobc.
constexpr uint8_t kOptAdd = 1, kOptInquiry = 7, kOptReplace = 8, kOptUpdate = 14, kHquSeg = 5;

class Segments : public FileIo {
 protected:
  Tvl_Record* segment(const std::string& name, uint16_t bytes) {
    // The key takes 6 bytes on top of the given ones, so segment("SEGA", 4) is 10 bytes long.
    Tvl_Record* r = record(name, {field(name + "-K", 3, kCha, 6), field(name + "-D", 3, kCha, bytes)});
    r->recordType = kHquSeg;
    seqAppend<Tvl_Record*>(appl().hquSegmentRecords, r);
    return r;
  }
  // A process on `object` with one SSA per segment; `paths` marks the SSAs
  // that carry command code D.
  Tvl_Process* hquProcess(const std::string& name, uint8_t option, Tvl_Record* object,
                          const std::vector<Tvl_Record*>& ssas, const std::vector<bool>& paths) {
    Tvl_Process* p = process(name, option, object);
    std::vector<SsaSpec> specs;
    // paths is read at the same index as ssas, so it needs at least as many entries.
    for (size_t i = 0; i < ssas.size(); ++i) specs.push_back({false, paths[i] ? "D" : "", ssas[i]->tvlName().str()});
    if (!specs.empty()) {
      ExpandedFun* fun = buildProcessWithSsas(specs);
      frees_.push_back([fun] { CmnFreeExpandedFun(fun); });
      buildSsaList(p->ssas, fun->ssas.get());
    }
    size_t i = 0;
    bool anyPath = false;
    for (auto* n = seqFirst<Tvl_Ssa*>(p->ssas); n; n = n->nextNode(), ++i) {
      // Record and path flag are set straight from the arguments, in step with the list; no lookup
      // by name takes place, and a D on a lone SSA would count as a path here.
      n->element->segmentRecord = ssas[i];
      n->element->pathFlag = paths[i];
      anyPath = anyPath || paths[i];
    }
    p->isPathCall = anyPath;
    p->hasSSA = !ssas.empty();
    seqAppend<Tvl_Process*>(appl().hquProcesses, p);
    return p;
  }
  Lines run() {
    Task_GenAppl task("APP1");
    task.appl = &appl();
    return texts(lines([&] { task.genHquSegments(); }));
  }
  // The segment sizes of the entries of P's path table, in order.
  static std::vector<std::string> entries(const Lines& out, const std::string& p) {
    std::vector<std::string> sizes;
    size_t at = indexOf(out, "01  QYWPATH-" + p + "-GP.");
    // The scan starts at the table's 01 line and stops at the first end marker, which keeps the
    // entries of the next table out.
    for (size_t i = at; i < out.size() && out[i].find("*END") == std::string::npos; ++i)
      if (out[i].find("03 FILLER") != std::string::npos && out[i].find("PIC S9(8)") != std::string::npos)
        sizes.push_back(out[i + 1].substr(out[i + 1].find("VALUE ") + 6));
    return sizes;
  }
  static std::string lengthValue(const Lines& out, const std::string& p) {
    size_t at = indexOf(out, "QYWPATH-" + p + "-LL");
    return out[at + 1].substr(out[at + 1].find("VALUE ") + 6);
  }
};

TEST_F(Segments, PathEntries) {
  // The sizes tell the segments apart: A 10, B 20, C 30 data bytes.
  Tvl_Record* a = segment("SEGA", 4);
  Tvl_Record* b = segment("SEGB", 14);
  Tvl_Record* c = segment("SEGC", 24);
  hquProcess("ADDBD", kOptAdd, c, {a, b, c}, {false, true, false});
  hquProcess("GUBD", kOptInquiry, c, {a, b, c}, {false, true, false});
  hquProcess("GUAD", kOptInquiry, c, {a, b, c}, {true, false, false});
  hquProcess("ADDAD", kOptAdd, c, {a, b, c}, {true, false, false});
  hquProcess("PLAIN", kOptInquiry, c, {a, b, c}, {false, false, false});
  Lines out = run();
  using V = std::vector<std::string>;
  // A table holds the segments that take part in the path, always with the last one. Code D on
  // SEGB leaves SEGA out for the ADD as well as for the inquiry.
  EXPECT_EQ(entries(out, "ADDBD"), (V{"20.", "30."}));
  EXPECT_EQ(entries(out, "GUBD"), (V{"20.", "30."}));
  EXPECT_EQ(entries(out, "GUAD"), (V{"10.", "30."}));
  // An ADD takes every segment from the first D downwards, so SEGB is in although it has no D
  // itself; the inquiry GUAD, with the same flags, skips it.
  EXPECT_EQ(entries(out, "ADDAD"), (V{"10.", "20.", "30."}));
  // The length is 24 bytes plus 12 for each entry: three entries give 60, and the two of GUBD give
  // 48.
  EXPECT_EQ(lengthValue(out, "ADDAD"), "60.");
  EXPECT_FALSE(hasText(out, "QYWPATH-PLAIN-"));
  EXPECT_EQ(lengthValue(out, "GUBD"), "48.");
  EXPECT_TRUE(hasText(out, at(11, "02  FILLER                  PIC X(4) VALUE \"*END\".")));
}

TEST_F(Segments, UpdateAfterAPathUpdateCountsOneEntry) {
  Tvl_Record* a = segment("SEGA", 4);
  Tvl_Record* b = segment("SEGB", 14);
  // PUPD is a path update of SEGB. With it in the application, the plain updates of that segment
  // get a table too, while the REPLACE gets none.
  hquProcess("PUPD", kOptUpdate, b, {a, b}, {true, false});
  hquProcess("UPD2", kOptUpdate, b, {a, b}, {false, false});
  hquProcess("UPD3", kOptUpdate, b, {}, {});
  hquProcess("REPL", kOptReplace, b, {a, b}, {false, false});
  Lines out = run();
  // The one entry is the updated segment itself, SEGB with 20 bytes, and the length is 24 + 12 =
  // 36.
  EXPECT_EQ(entries(out, "UPD2"), std::vector<std::string>{"20."});
  EXPECT_EQ(lengthValue(out, "UPD2"), "36.");
  // Without an SSA its one counted entry is still written.
  EXPECT_EQ(entries(out, "UPD3"), std::vector<std::string>{"0."});
  EXPECT_EQ(lengthValue(out, "UPD3"), "36.");
  EXPECT_FALSE(hasText(out, "QYWPATH-REPL-"));
}

TEST_F(Segments, SegmentAreas) {
  Tvl_Record* a = segment("SEGA", 4);
  // A variable-length item turns the area's type mark into V. The +6 expected below equals the six
  // key bytes that stand before SEGA-D.
  a->varLengthSymbol = a->findItem(AString("SEGA-D"));
  // This flag brings in the QYW-INIT redefinition of the segment.
  a->usedInSetEmpty = 1;
  Tvl_Record* parm = segment("SEGP", 4);
  // A segment passed as a parameter gets no area in working storage.
  parm->parameterMark = 1;
  Tvl_Record* empty = record("SEGZ", std::vector<FieldSpec>{});
  empty->recordType = kHquSeg;
  seqAppend<Tvl_Record*>(appl().hquSegmentRecords, empty);
  Lines out = run();
  EXPECT_TRUE(inOrder(out, {at(7, "01  QYWSEG-SEGA-GP."), at(39, "VALUE 34."), at(11, "02  QYWSTA-SEGA-RC          PIC S9(2)"),
                            at(39, "VALUE \"SEGA\"."), at(11, "02  FILLER                  PIC X(1) VALUE \"V\"."),
                            at(39, "VALUE +6."), at(11, "02  SEGA."), at(11, "02  QYW-INIT-SEGA REDEFINES SEGA."),
                            at(11, "02  FILLER                  PIC X(4) VALUE \"*END\".")}));
  EXPECT_FALSE(hasText(out, "QYWSEG-SEGP"));
  // With no items the end marker is written at level 03, inside SEGZ, and not at 02 as for SEGA. A
  // COBOL group with neither items nor a picture would not compile.
  EXPECT_TRUE(inOrder(out, {at(7, "01  QYWSEG-SEGZ-GP."), at(11, "02  SEGZ."), at(11, "03  FILLER                  PIC X(4)"),
                            at(39, "VALUE \"*END\".")}));
}

TEST_F(Segments, AreasCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  Tvl_Record* a = segment("SEGA", 4);
  Tvl_Record* b = segment("SEGB", 14);
  b->varLengthSymbol = b->findItem(AString("SEGB-D"));
  // REDB redefines the variable-length SEGB, and both ask for an initial redefinition, so that
  // cobc sees these forms side by side in one area.
  Tvl_Record* red = record("REDB", {field("REDB-X", 3, kCha, 3)});
  red->redefinedRecord = b;
  red->usedInSetEmpty = 1;
  b->usedInSetEmpty = 1;
  hquProcess("ADDAB", kOptAdd, b, {a, b}, {true, false});
  hquProcess("UPD", kOptUpdate, b, {}, {});
  // The lines go to cobc as the writer placed them, without the texts step that the comparisons
  // use, so their columns are tested as well.
  Lines out = lines([&] {
    Task_GenAppl task("APP1");
    task.appl = &appl();
    task.genHquSegments();
  });
  std::string text = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                     atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
  for (const auto& l : out) text += l + "\n";
  text += atColumn(8, "PROCEDURE DIVISION.") + "\n" + atColumn(12, "CONTINUE.") + "\n";
  testkit::CobcResult r = testkit::cobcCheck(text, 1, dir_, "P");
  EXPECT_TRUE(r.passed) << r.output << r.source;
}

}  // namespace
