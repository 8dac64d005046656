// User-interface record groups, their extension and marshalling sections, and
// the error service request block, as the code writer renders them.
#include <regex>

#include "datadivfixture.h"
#include "sections.h"
#include "uisegments.h"

using namespace datadivtest;

namespace {

using testkit::sectionLines;

// Checks the COBOL text written for user-interface records: their data groups, the extension, the
// marshalling sections, the error request block and the refusal of bad records. uiRecord builds
// and analyses a record; groups() and marshalling() then set the target, create a fresh task and
// capture its lines. The record is not handed to them, so uiRecord has to run first. Small readers
// pull numbers back out of the captured lines for comparison. One test passes a whole generated
// program to a COBOL compiler, and the last one exercises the segment cutter without any record.
struct UIFlags {
  bool conversed = false, first = false, xfer = false;
};

class UIRecords : public RecordWriters {
 protected:
  // A user-interface record laid out by the record analysis, with the flags
  // the application analysis sets before it.
  Tvl_Record* uiRecord(const std::string& name, std::vector<FieldSpec> fields, UIFlags flags,
                       const std::string& hash = "0A1B2C3D") {
    RecordSpec s;
    s.org = 7;
    s.fields = std::move(fields);
    ExpandedRcd* part = buildRecord(s);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this method
    // has to return a pointer.
    EXPECT_NE(part, nullptr);
    // The lambda copies the pointer, so the part can still be released after this method has
    // returned.
    frees_.push_back([part] { CmnFreeExpandedRcd(part); });
    names_.push_back(name);
    hashes_.push_back(hash);
    auto& m = members_.emplace_back();
    // The member definition keeps raw character pointers into the last name and the last hash, so
    // both strings have to stay in place for as long as the record is used.
    m = YrbRecordMemberDefinition{{part, names_.back().c_str(), "2026-12-17", "03:00"}, 1, hashes_.back().c_str()};
    auto* r = new Tvl_Record(&m);
    r->setGenName(AString(name));
    r->isConversed = flags.conversed;
    r->isFirstUIRecord = flags.first;
    r->usedInXferWithUIRecord = flags.xfer;
    analyzeRecordLayout(r, nullptr);
    return r;
  }
  // The task is local to each call, so calling this twice, or calling marshalling() afterwards,
  // starts from a new task while the analysed records stay as they were.
  Lines groups(int system = 2) {
    control_.targSys = system;
    taskSet.strComp = "COMP";
    Task_GenAppl task("APP1");
    return lines([&] { task.genUIRecords(); });
  }
  // Unlike groups(), this needs an application object, because its type decides whether the
  // clearing section is written: the default 4 gets one, 0 does not. The service program name set
  // here is the one that turns up in the generated CALL.
  Lines marshalling(int system = 2, uint8_t appType = 4) {
    control_.targSys = system;
    taskSet.uqkSVC = "UQKRSVCS";
    Task_GenAppl task("APP1");
    task.appl = new Tvl_Appl(AString("APP1"));
    task.appl->appType = appType;
    return lines([&] { task.genUIRecordMarshalling(); });
  }
  // A deque, because appending to it leaves existing elements where they are. A vector could move
  // its strings while growing, and the c_str() pointers held by earlier members would then dangle;
  // one test does build two records.
  std::deque<std::string> hashes_;
};

// Takes the field by value and returns the changed copy, so it can wrap field(...) inside a
// record's field list. An item marked this way gets a modification tag and an input offset entry.
FieldSpec input(FieldSpec f) {
  f.ui = true;
  f.uiType = 1;
  f.editRoutine = "EDR";
  return f;
}
// The maximum count comes from the wrapped field, while countItem names the field that holds the
// current count. That field may stand before or after the array, and two arrays may share it.
FieldSpec array(FieldSpec f, const std::string& countItem) {
  f.ui = true;
  f.uiType = 2;
  f.occursFrom = countItem;
  return f;
}

// The values of the output segment descriptors, four per descriptor, and the
// names of the current-count fields among them.
struct Descriptors {
  std::vector<unsigned long> values;
  std::vector<std::string> named;
};
// Finds the descriptor group's header line and collects from the line after it. With no header the
// index ends past the last line, the second loop does not run and both lists come back empty.
Descriptors descriptors(const Lines& lines, const std::string& record) {
  Descriptors d;
  size_t at = 0;
  while (at < lines.size() && lines[at].find(record + "-OUTPUT-SEGMENT-DESC.") == std::string::npos) ++at;
  // The first pattern takes the digits of a VALUE clause that ends its line. The second accepts a
  // level-04 line that ends right after a numbered OCCURS name, which is how a count field that is
  // filled at run time is told from an unnamed one.
  static const std::regex value(" VALUE \\+([0-9]+)\\.$"), named("04  (\\S+-SEGMENT-[0-9]+-OCCURS)$");
  for (++at; at < lines.size(); ++at) {
    const std::string text = testkit::programText(lines[at]);
    // A blank line or the next level-03 item ends the descriptor group; without this stop, the
    // values of later extension fields would be collected too.
    if (text.empty() || text.find("03  ") != std::string::npos) break;
    std::smatch m;
    if (std::regex_search(text, m, value)) d.values.push_back(std::stoul(m[1]));
    if (std::regex_search(text, m, named)) d.named.push_back(m[1]);
  }
  return d;
}

// Expects an item spread over three lines, with its name on the first and its VALUE clause on the
// third, and returns that clause from character 32 on. The first line that contains the name
// decides, so a field whose name merely begins with the one asked for would match as well.
std::string valueAfter(const Lines& lines, const std::string& field) {
  // Adding 2 to i, instead of subtracting it from the size, keeps the bound right for fewer than
  // two lines, where an unsigned subtraction would wrap.
  for (size_t i = 0; i + 2 < lines.size(); ++i)
    if (testkit::programText(lines[i]).find("03  " + field) != std::string::npos)
      return testkit::programText(lines[i + 2]).substr(32);
  return "";
}

struct SegmentCase {
  const char* what;
  std::vector<FieldSpec> fields;
  // Four numbers per descriptor: two occurrence counts, the length of one occurrence and the
  // offset. An array of 10 elements of 5 bytes at offset 20 reads 10, 10, 5, 20; a stretch without
  // arrays has counts of 1.
  std::vector<unsigned long> values;
  std::vector<std::string> named;
  // In these rows the length is the record's bytes plus 8 per descriptor plus 26. The first record
  // has 20 + 50 + 4 + 26 = 100 bytes and three descriptors, so 100 + 24 + 26 = 150; the one
  // without arrays gives 20 + 8 + 26 = 54.
  std::string gatewayLength;
  // Two lines per array, the source and the receiving count field, in the order of the
  // descriptors.
  Lines outMoves;
};

// Compares the data group and the marshalling section of the same record, so that the count fields
// declared in the one are the fields filled in the other. Segment numbers count the fixed
// stretches too, which is why an array behind a leading field is number 2.
TEST_F(UIRecords, OutputSegmentsAndCountMoves) {
  const SegmentCase cases[] = {
      {"array inside the record",
       {field("LEAD", 3, kCha, 20), array(field("ARR", 3, kCha, 5, 10), "CNT"), field("CNT", 3, kBin, 4),
        field("TAIL", 3, kCha, 26)},
       {1, 1, 20, 0, 10, 10, 5, 20, 1, 1, 30, 70},
       {"R-SEGMENT-2-OCCURS"},
       "VALUE +150.",
       {atColumn(12, "MOVE CNT TO"), atColumn(16, "R-SEGMENT-2-OCCURS")}},
      {"no arrays", {field("A", 3, kCha, 12), field("B", 3, kCha, 8)}, {1, 1, 20, 0}, {}, "VALUE +54.", {}},
      {"array at offset 0 and at the end",
       {array(field("ARR", 3, kCha, 4, 3), "CNT"), field("CNT", 3, kBin, 4), array(field("ARR2", 3, kCha, 2, 5), "CNT")},
       {3, 3, 4, 0, 1, 1, 4, 12, 5, 5, 2, 16},
       {"R-SEGMENT-1-OCCURS", "R-SEGMENT-3-OCCURS"},
       "VALUE +76.",
       {atColumn(12, "MOVE CNT TO"), atColumn(16, "R-SEGMENT-1-OCCURS"), atColumn(12, "MOVE CNT TO"),
        atColumn(16, "R-SEGMENT-3-OCCURS")}},
      {"two adjacent arrays",
       {field("CNT", 3, kBin, 4), array(field("ARR", 3, kCha, 4, 2), "CNT"), array(field("ARR2", 3, kCha, 2, 2), "CNT")},
       {1, 1, 4, 0, 2, 2, 4, 4, 2, 2, 2, 12},
       {"R-SEGMENT-2-OCCURS", "R-SEGMENT-3-OCCURS"},
       "VALUE +66.",
       {atColumn(12, "MOVE CNT TO"), atColumn(16, "R-SEGMENT-2-OCCURS"), atColumn(12, "MOVE CNT TO"),
        atColumn(16, "R-SEGMENT-3-OCCURS")}},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row builds a record named R, so the run is started anew to keep the rows apart.
    newRun();
    Tvl_Record* r = uiRecord("R", c.fields, {true, false, false});
    const Lines g = groups();
    const Descriptors d = descriptors(g, "R");
    EXPECT_EQ(d.values, c.values);
    EXPECT_EQ(d.named, c.named);
    EXPECT_EQ(valueAfter(g, "R-MAX-RECORD-GATEWAY-LEN"), c.gatewayLength);
    // The analysis counts the descriptors the same way.
    EXPECT_EQ(valueAfter(g, "R-OUT-SEGMENT-CNT"), "VALUE +" + std::to_string(r->segmentCount) + ".");
    const Lines out = sectionLines(marshalling(), "QYW-MARSHALL-OUT-R");
    // Fatal, because the lines below index into the section; an empty result would be read out of
    // bounds.
    ASSERT_GE(out.size(), 2u);
    // Element 0 is the section's header line, so the moves start at element 1.
    const Lines moves(out.begin() + 1, out.begin() + 1 + c.outMoves.size());
    EXPECT_EQ(moves, c.outMoves);
    // The service number has to follow directly after the last count move. This shows both that no
    // further move was written and that the counts are set before the service is requested.
    EXPECT_EQ(out[1 + c.outMoves.size()], atColumn(12, "MOVE QYWRTS-MARSHALL-OUT-UIR TO QYWRTS-SVCS-NUM"));
  }
}

// NAME takes bytes 0 to 9, GRP 5 times 6 bytes from offset 10, and CNT the last 4, which makes the
// 44 bytes in the group length. QTY lies inside GRP and has no count of its own.
TEST_F(UIRecords, GroupHeaderTagsAndExtension) {
  newRun();
  // An input item inside a group that occurs 5 times takes the group's count.
  uiRecord("R",
           {input(field("NAME", 3, kCha, 10)), field("GRP", 3, kCha, 6, 5), input(field("QTY", 4, kCha, 6)),
            field("CNT", 3, kBin, 4)},
           {true, false, false});
  const Lines g = groups();
  const Lines want = {
      atColumn(8, "01  QYWUI-R-GP."),
      atColumn(12, "02  R-ID                PIC X(8)"),
      atColumn(40, "VALUE \"UQKASUIR\"."),
      data(12, "02  R-LL ", "PIC S9(8) COMP"),
      // 6 tags (1 single, 5 elements) + 44 bytes + 28
      atColumn(40, "VALUE +78."),
      atColumn(12, "02  FILLER                  PIC X(2) VALUE SPACES."),
      atColumn(12, "02  R-BEAN-NAME PIC X(18)"),
      atColumn(40, "VALUE \"R\"."),
  };
  // findLine answers the number of lines when nothing matches, so the assertion below also guards
  // the range built from top.
  const size_t top = testkit::findLine(g, want[0]);
  ASSERT_LT(top, g.size());
  EXPECT_EQ(Lines(g.begin() + top, g.begin() + top + want.size()), want);
  // These lines are looked up one by one, without regard to their order. The eight hexadecimal
  // digits of the default hash make four bytes, which agrees with PIC X(4).
  for (const std::string& l :
       {atColumn(12, "02  R-SINGLE-ITEM-MOD-TAGS."), atColumn(13, "03 NAME-MODIFIED-SW PIC X(1) VALUE \"N\"."),
        atColumn(15, "88 NAME-MODIFIED VALUE \"Y\"."), atColumn(12, "02  R-ARRAY-ITEM-MOD-TAGS."),
        atColumn(13, "03 QTY-MODIFIED-SW PIC X(1) OCCURS 5 TIMES VALUE \"N\"."),
        atColumn(15, "88 QTY-MODIFIED VALUE \"Y\"."), atColumn(14, "03  R-HASH-CD"), atColumn(40, "PIC X(4)"),
        atColumn(40, "VALUE X\"0A1B2C3D\"."), atColumn(13, "03  R-SINGLE-INPUT-OFFSETS."),
        atColumn(13, "03  R-ARRAY-INPUT-OFFSETS."), atColumn(12, "02  FILLER                  PIC X(4)"),
        atColumn(40, "VALUE \"*END\".")})
    EXPECT_TRUE(testkit::hasLine(g, l)) << l;
  // The two field counts count items, while the tag count counts occurrences: NAME gives 1 and QTY
  // 5, so the total is 6 although there are only two input items.
  EXPECT_EQ(valueAfter(g, "R-SINGLE-IN-FIELD-CNT"), "VALUE +1.");
  EXPECT_EQ(valueAfter(g, "R-ARRAY-IN-FIELD-CNT"), "VALUE +1.");
  EXPECT_EQ(valueAfter(g, "R-TOTAL-MDT-TAG-CNT"), "VALUE +6.");
  // The array input offsets: the item's own offset, the group's count and length.
  const size_t offsets = testkit::findLine(g, atColumn(13, "03  R-ARRAY-INPUT-OFFSETS."));
  ASSERT_LT(offsets + 6, g.size());
  // QTY starts where GRP starts, at 10. The count 5 and the step of 6 bytes come from the group,
  // so occurrence n lies at 10 + (n - 1) * 6.
  EXPECT_EQ(testkit::programText(g[offsets + 2]).substr(32), "VALUE +10.");
  EXPECT_EQ(testkit::programText(g[offsets + 4]).substr(32), "VALUE +5.");
  EXPECT_EQ(testkit::programText(g[offsets + 6]).substr(32), "VALUE +6.");
  EXPECT_TRUE(g.back().empty());
}

struct FlagCase {
  const char* what;
  UIFlags flags;
  // tags covers the modification tags and the input offsets together, as both follow the same
  // flags; in and out stand for the two marshalling sections.
  bool extension, tags, in, out;
};

// A conversed record and a first record get everything. One that is merely used in a transfer can
// be marshalled out but not in, and without any of the flags neither an extension nor a section is
// written.
TEST_F(UIRecords, WhatEachUseGets) {
  const FlagCase cases[] = {
      {"conversed", {true, false, false}, true, true, true, true},
      {"first record", {false, true, false}, true, true, true, true},
      {"only in a transfer", {false, false, true}, true, false, false, true},
      {"none", {false, false, false}, false, false, false, false},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    uiRecord("R", {input(field("NAME", 3, kCha, 10))}, c.flags);
    const Lines g = groups();
    EXPECT_EQ(testkit::hasLine(g, atColumn(12, "02  R-EXTENSION.")), c.extension);
    EXPECT_EQ(testkit::hasLine(g, atColumn(12, "02  R-SINGLE-ITEM-MOD-TAGS.")), c.tags);
    EXPECT_EQ(testkit::hasLine(g, atColumn(13, "03  R-SINGLE-INPUT-OFFSETS.")), c.tags);
    // For the transfer row the extension still declares its input counts, and they have to be zero
    // to agree with the absent tags and offsets.
    if (c.extension && !c.tags) {
      EXPECT_EQ(valueAfter(g, "R-SINGLE-IN-FIELD-CNT"), "VALUE +0.");
      EXPECT_EQ(valueAfter(g, "R-TOTAL-MDT-TAG-CNT"), "VALUE +0.");
    }
    const Lines m = marshalling();
    EXPECT_EQ(!sectionLines(m, "QYW-MARSHALL-IN-R").empty(), c.in);
    EXPECT_EQ(!sectionLines(m, "QYW-MARSHALL-OUT-R").empty(), c.out);
  }
}

// Two records in one run: E has no fields, and P is marked as a call parameter. Both are
// conversed, so the flags alone would give each a full group.
TEST_F(UIRecords, EmptyRecordAndCallParameter) {
  newRun();
  uiRecord("E", {}, {true, false, false});
  Tvl_Record* p = uiRecord("P", {input(field("NAME", 3, kCha, 10))}, {true, false, false});
  // Set after the layout analysis and before any lines are generated, so it is the writers that
  // react to the mark.
  p->parameterMark = 1;
  const Lines g = groups();
  const size_t record = testkit::findLine(g, atColumn(12, "02  E."));
  ASSERT_LT(record + 1, g.size());
  // A blank line right after the record's own line shows that a record without fields gets no
  // extension.
  EXPECT_TRUE(g[record + 1].empty());
  // This looks through the output of both records, and it holds because P contributes no group at
  // all.
  EXPECT_FALSE(testkit::hasLine(g, atColumn(40, "VALUE \"*END\".")));
  EXPECT_TRUE(testkit::dataGroupLines(g, "QYWUI-P-GP").empty());
  // A call parameter's sections are still written: its callers perform them.
  const Lines m = marshalling();
  const Lines in = sectionLines(m, "QYW-MARSHALL-IN-P");
  ASSERT_FALSE(in.empty());
  EXPECT_TRUE(testkit::hasLine(in, atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")));
  EXPECT_TRUE(testkit::hasLine(in, atColumn(34, "QYWWNQ-GWS-IN-BLOCK")));
  EXPECT_TRUE(testkit::hasLine(in, atColumn(34, "QYWUI-P-GP")));
  EXPECT_TRUE(testkit::hasLine(in, atColumn(16, "GO TO  QYWTERMINATE")));
}

// Needs no record. The argument 3 appears as the OCCURS count of the text array, and comparing the
// complete output also rules out extra lines before or after the block.
TEST_F(UIRecords, RequestBlock) {
  newRun();
  taskSet.strComp = "COMP";
  Task_GenAppl task("APP1");
  const Lines l = lines([&] { task.genQYWUIERRServiceRequestBlock(3); });
  const Lines want = {atColumn(8, "01  QYWRTS-UIERR-REQUEST-BLOCK."),
                      atColumn(12, "05 QYWRTS-UIERR-SVCS-NUM     PIC S9(9) COMP."),
                      atColumn(12, "05 QYWRTS-UIERR-RET-CODE     PIC S9(9) COMP."),
                      atColumn(12, "05 QYWRTS-UIERR-UI-ITEM-PTR  USAGE IS POINTER."),
                      atColumn(12, "05 QYWRTS-UIERR-TEXT-COUNT   PIC S9(9) COMP."),
                      atColumn(12, "05 QYWRTS-UIERR-TEXT-ARRAY OCCURS 3."),
                      atColumn(15, "10 QYWRTS-UIERR-TEXT-PTR USAGE IS POINTER.")};
  EXPECT_EQ(l, want);
}

struct ClearCase {
  const char* what;
  int system;
  uint8_t appType;
  bool section, commareaLine;
};

// No record is built here, so the clearing section depends on the application type and not on
// user-interface records. The commarea length move is further limited to target 2.
TEST_F(UIRecords, ClearingSection) {
  const ClearCase cases[] = {
      {"web transaction on target 2", 2, 4, true, true},
      {"web transaction elsewhere", 3, 4, true, false},
      {"main program", 2, 0, false, false},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    const Lines s = sectionLines(marshalling(c.system, c.appType), "QYW-CLEAR-WEB-OUTPUT-BUFFER");
    EXPECT_EQ(!s.empty(), c.section);
    // For the main program the section is empty, and searching it gives false, as that row
    // expects.
    EXPECT_EQ(testkit::hasLine(s, atColumn(12, "MOVE 32763 TO QYWWNQ-GWS-OUT-COMMAREA-LN")), c.commareaLine);
    // The guard matters: on an empty section, size() - 3 would wrap around to a huge index.
    if (c.section) {
      EXPECT_EQ(s[s.size() - 3], atColumn(12, "MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-BYPASS-EDIT."));
    }
  }
}

// A hash has to be non-empty, of even length and made of hexadecimal digits. ABC fails on its
// length and 0A1G on its last character.
struct RefusalCase {
  const char* what;
  std::string hash;
  bool overlap;
  const char* message;
};

// Building and analysing the record succeeds even with a bad hash; it is genUIRecords that refuses
// it.
TEST_F(UIRecords, RefusedRecordsEndTheRunBeforeAnyLine) {
  const RefusalCase cases[] = {
      {"odd hash", "ABC", false, "Invalid UI hash code for record R"},
      {"not hexadecimal", "0A1G", false, "Invalid UI hash code for record R"},
      {"empty hash", "", false, "Invalid UI hash code for record R"},
      {"array before the end of the previous one", "00FF", true, "Overlapping UI record segments in R"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // Messages are directed to the test's descriptor and emptied for each row, so the search below
    // cannot find a text left by the row before.
    Condition::setup(msgFd_);
    clearMessages();
    Tvl_Record* r = uiRecord("R",
                             {field("CNT", 3, kBin, 4), array(field("A1", 3, kCha, 4, 2), "CNT"),
                              array(field("A2", 3, kCha, 4, 2), "CNT")},
                             {true, false, false}, c.hash);
    if (c.overlap) {
      // A second array that the model places inside the first one.
      auto* second = seqFirst<Tvl_RecordItem*>(*r->items)->nextNode()->nextNode()->element;
      second->offset = 8;
    }
    GenSink sink;
    Task_GenAppl task("APP1");
    EXPECT_THROW(task.genUIRecords(), CndSevereError);
    // An empty sink shows that the check comes before the first line is written, so no
    // half-finished group is left behind.
    EXPECT_EQ(sink.text(), "");
    EXPECT_NE(messages().find(c.message), std::string::npos) << messages();
    // An overlap stops the marshalling sections as well, since they depend on the same segments.
    if (c.overlap) {
      EXPECT_THROW(marshalling(), CndSevereError);
    }
  }
}

// A record group with tags, descriptors and offsets, the request block and
// the marshalling and clearing sections compile together.
TEST_F(UIRecords, GroupAndSectionsCompile) {
  // A missing compiler fails the test instead of skipping it.
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  newRun();
  Tvl_Record* r = uiRecord("R",
                           {input(field("NAME", 3, kCha, 10)), array(field("ARR", 3, kCha, 5, 10), "CNT"),
                            field("GRP", 3, kCha, 6, 5), input(field("QTY", 4, kCha, 6)), field("CNT", 3, kBin, 4),
                            field("TAIL", 3, kCha, 7)},
                           {true, false, false});
  r->usedInSetEmpty = 1;
  Task_GenAppl task("APP1");
  std::string program = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                        atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
  // What the program skeleton around these pieces defines.
  program += atColumn(8, "COPY UQKRHRTS.") + "\n" + atColumn(8, "01  QYWRTS-MARSHALL-IN-UIR PIC S9(4) COMP.") + "\n" +
             atColumn(8, "01  QYWRTS-MARSHALL-OUT-UIR PIC S9(4) COMP.") + "\n" +
             atColumn(8, "01  QYWWNQ-GWS-IN-BLOCK PIC X(100).") + "\n" + atColumn(8, "01  QYWWNQ-GWS-OUT-BLOCK.") + "\n";
  for (const char* item : {"COMMAREA-LN PIC S9(9) COMP", "DATA-AREA-LN PIC S9(9) COMP", "SSM-BYTE PIC X",
                           "TRANS-NAME PIC X(8)", "BEAN-NAME PIC X(18)", "BEAN-HASH-CD PIC X(4)", "QYWAID-CODE PIC X",
                           "BYPASS-EDIT PIC X"})
    program += atColumn(12, std::string("05  QYWWNQ-GWS-OUT-") + item + ".") + "\n";
  // The request block and the groups are data, so they go in before the PROCEDURE DIVISION line,
  // and the marshalling sections after it.
  for (const std::string& l : lines([&] { task.genQYWUIERRServiceRequestBlock(2); })) program += l + "\n";
  for (const std::string& l : groups()) program += l + "\n";
  program += atColumn(8, "PROCEDURE DIVISION.") + "\n";
  for (const std::string& l : marshalling()) program += l + "\n";
  // The marshalling sections jump to QYWTERMINATE, so the program has to define it to compile.
  program += atColumn(8, "QYWTERMINATE SECTION.") + "\n" + atColumn(12, "STOP RUN.") + "\n";
  testkit::CobcResult c = testkit::cobcCheck(program, 2, dir_, "P");
  EXPECT_TRUE(c.passed) << c.output << c.source;
}

// The descriptors cut a record as a plain walk over its bytes does.
TEST(UISegments, CutsTheRecordInOrder) {
  using uisegments::ArrayItem;
  using uisegments::Descriptor;
  std::vector<Descriptor> out;
  // The array covers 10 * 5 = 50 bytes from offset 20. That leaves 20 bytes before it and, from 70
  // to 100, 30 bytes after it.
  EXPECT_TRUE(uisegments::cut({{20, 10, 5}}, 100, out));
  EXPECT_EQ(out, (std::vector<Descriptor>{{1, 1, 20, 0, -1}, {10, 10, 5, 20, 0}, {1, 1, 30, 70, -1}}));
  // out still holds three descriptors here, so the check below shows that cut empties it first. A
  // record of no bytes is valid and has no descriptors; a refusal leaves the list empty too, so
  // the return value has to tell them apart.
  EXPECT_TRUE(uisegments::cut({}, 0, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(uisegments::cut({{20, 10, 5}}, 60, out));  // past the end
  EXPECT_TRUE(out.empty());
  // The first array ends at 2 * 4 = 8, and the second starts at 4.
  EXPECT_FALSE(uisegments::cut({{0, 2, 4}, {4, 1, 1}}, 60, out));  // overlap
  EXPECT_FALSE(uisegments::cut({{0, UINT64_MAX, 2}}, 60, out));    // length beyond any record
}

}  // namespace
