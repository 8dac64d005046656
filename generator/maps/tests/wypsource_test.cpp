// The message-format source of a map group: map list, device groups, layout of
// the maps (pieces and hidden fields), both message descriptors and the device
// format, read back from the 80-byte records in the target code page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "appl.h"
#include "codegen.h"
#include "flatparts.h"
#include "formatmodule.h"
#include "parts.h"
#include "sink.h"
#include "support.h"
#include "wypcutter.h"
#include "wypsource.h"

namespace {

using Strings = std::vector<std::string>;
// Builds map groups from short field lists, has the generator write their message-format source
// and compares the statements read back with the expected ones. In a fixture test, device() and
// addMap() collect the input; run() then links the devices, builds the control tables, writes the
// member and returns its statements with continuation lines joined. The outcome of the last run
// stays in raw_, records_ and stopped_, and the conditions are read from the message file. Tests
// with several cases call TearDown and SetUp between them. The WypCutter tests at the end call the
// constant cutter directly, without a fixture or a run.
constexpr uint8_t kVar = 0x01, kOutlineAll = 0x08 | 0x10 | 0x20 | 0x40;
constexpr uint8_t kProtectedAttr = 0x01;

class WypSource : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    control_.targSys = 1;
    control_.targetNLS = 3;
    control_.WypEattr = 2;
    taskSet.commentLvl = 1;
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
    targetConversionOn();
    taskSet.convTableName = "";
    // Date and time are fixed so that the output is the same on each run; MessageFieldsOfAVariable
    // expects this date as a literal.
    taskSet.genDate = "20261217";
    taskSet.genTime = "10:11:12";
    // The message file of the run, found on the search path.
    std::ofstream(dir_ + "/YRB2WYPE.DSC") << "UQK00142 MAP %01 OF %02 IS NOT HERE\n"
                                          << "UQK00145 GROUP %01 FAILED %02\n";
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The run's directory goes in front of the old path, so its message file is found before any
    // other of that name. TearDown puts the old value back.
    setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    group_ = new Tvl_MapGroup(AString("GRP1"));
    group_->setGenName("GALIAS");
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    RunFixture::TearDown();
    for (ExpandedMap* p : parts_) CmnFreeExpandedMap(p);
    parts_.clear();
    nodes_.clear();
    // The list points into nodes_, which has just been cleared. run() sets the pointer only when
    // there are devices, so without the reset a case that has none would follow a stale one.
    control_.wypDevices = nullptr;
  }

  // A map of the group, added in group order.
  Tvl_Map* addMap(const std::string& name, MapSpec spec, bool print = false) {
    // Fills in what a test leaves out: device 20 for a print map, device 0 for a terminal map, and
    // a start at row 1, column 1.
    if (spec.devices.empty()) spec.devices = {print ? uint8_t{20} : uint8_t{0}};
    if (spec.startRow == 0) spec.startRow = 1;
    if (spec.startColumn == 0) spec.startColumn = 1;
    ExpandedMap* p = buildMap(spec);
    parts_.push_back(p);
    names_.push_back(name);
    // The member keeps pointers to the expanded map and to the name's characters, and the map
    // below is built on the member's address, so all three have to stay where they are until the
    // run is over.
    members_.push_back(YrbMapMemberDefinition{{p, names_.back().c_str(), "2026-12-17", "04:40"}, "GRP1", 1, {}});
    auto* m = new Tvl_Map(&members_.back());
    m->isPrintMap = print;
    seqAppend<Tvl_Map*>(group_->maps, m);
    // The group has one flag for print maps and one for terminal maps; a group with both kinds
    // gets both.
    group_->flags[print ? 2 : 3] = 1;
    return m;
  }
  // A device entry of the control data.
  void device(int32_t code, const char* options, int32_t eattr = 2) {
    // The node takes the setting before the code, the reverse of the parameters. The link stays
    // null until run() chains the nodes in the order they were added.
    nodes_.push_back(YrbWypDeviceNode{eattr, code, options, nullptr});
  }

  // Writes the member; answers its records read back as text, trailing blanks
  // removed. A severe condition leaves stopped_ set.
  Strings run() {
    // The nodes are chained only now that all of them exist, and the list is in the control data
    // before the tables are built from it. With no devices the loop does nothing.
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].next = &nodes_[i + 1];
    if (!nodes_.empty()) control_.wypDevices = &nodes_.front();
    buildControlTables(control_);
    testkit::GenSink sink;
    Task_GenMapGroup task("GRP1");
    task.mapGroup = group_;
    gen.openGen("GRP1", part_MessageFormat);
    stopped_ = false;
    // A severe condition arrives as an exception. It is caught here so that the member is still
    // closed, and a test can look at the records written before the stop.
    try {
      task.genWypSource();
    } catch (const CndSevereError&) {
      stopped_ = true;
    }
    gen.closeGen();
    raw_ = sink.text();
    Strings r = testkit::sourceRecords(raw_);
    // Setting WYP_DUMP in the environment prints the records to stderr, a help when a comparison
    // fails.
    if (std::getenv("WYP_DUMP"))
      for (const auto& l : r) std::fprintf(stderr, "|%s\n", l.c_str());
    records_ = r;
    // A record with X in column 72 goes on in column 16 of the next.
    Strings joined;
    bool more = false;
    for (const auto& l : r) {
      // A first record gives its columns 1 to 71, a continuation its columns 16 to 71, which are
      // 56 characters. One of 15 characters or fewer gives nothing, as substr past the end would
      // throw.
      const std::string part = more ? (l.size() > 15 ? l.substr(15, 56) : std::string()) : l.substr(0, 71);
      if (more) joined.back() += part;
      else joined.push_back(part);
      more = l.size() >= 72 && l[71] == 'X';
    }
    // Blanks are trimmed only after joining: those at the end of a continued record belong inside
    // the statement.
    for (auto& l : joined)
      while (!l.empty() && l.back() == ' ') l.pop_back();
    return joined;
  }
  // The records from the first one that starts with `from`, up to but not
  // including the next one that starts with `to`.
  static Strings between(const Strings& r, const std::string& from, const std::string& to) {
    Strings out;
    bool in = false;
    for (const auto& l : r) {
      // The starting record is not tested against the end prefix, so the two may be alike. With an
      // empty end prefix the rest of the records is taken.
      if (!in && l.rfind(from, 0) == 0) in = true;
      else if (in && !to.empty() && l.rfind(to, 0) == 0) break;
      if (in) out.push_back(l);
    }
    return out;
  }
  static bool has(const Strings& r, const std::string& line) {
    return std::find(r.begin(), r.end(), line) != r.end();
  }
  // Nine blanks put the text in column 10, where an unlabelled statement starts. A label fills the
  // same space: "GALIAS" and three blanks also come to nine.
  static std::string st(const std::string& text) { return std::string(9, ' ') + text; }
  // "number inserts" of every condition written.
  Strings conditions() {
    Strings out;
    for (auto line : readLines(messages_)) {
      // The text after the first blank is kept: "0ZVQ.CG.000.e 75, /dev/zero" becomes "75,
      // /dev/zero".
      const size_t blank = line.find(' ');
      if (line.rfind("0ZVQ.CG.", 0) == 0 && blank != std::string::npos) out.push_back(line.substr(blank + 1));
    }
    return out;
  }
  size_t countCondition(int number) {
    size_t n = 0;
    // The comma belongs to the search text, so that counting condition 2 does not also count 20 or
    // 21.
    for (const auto& c : conditions()) n += c.rfind(std::to_string(number) + ",", 0) == 0;
    return n;
  }

  Tvl_MapGroup* group_ = nullptr;
  // Expanded maps made by addMap(); TearDown frees them.
  std::vector<ExpandedMap*> parts_;
  // Names, members and nodes are in deques because others hold pointers to them. Adding at the end
  // of a deque leaves the earlier elements in place, while a vector would move them as it grows.
  std::deque<std::string> names_;
  std::deque<YrbMapMemberDefinition> members_;
  std::deque<YrbWypDeviceNode> nodes_;
  std::string oldPath_, raw_;
  Strings records_;  // as written, continuation lines apart
  // Reset by each run(); true when the last one ended in a severe condition.
  bool stopped_ = false;
};

// A terminal map with a hidden-field constant and a variable field.
MapSpec terminalMap(uint16_t varBytes = 5) {
  // TITLE in 20 bytes leaves 15 blanks, room for the two hidden fields without which a terminal
  // map stops the run. The variable at column 5 is written at column 6, since the field's
  // attribute byte takes the place before its data; hence names such as AA003006.
  MapSpec s;
  s.fields = {{.row = 1, .column = 1, .bytes = 20, .text = "TITLE"},
              {.row = 3, .column = 5, .bytes = varBytes, .flags = kVar, .variable = "V1"}};
  return s;
}

TEST_F(WypSource, RecordsAreEightyBytesOfTheTargetCodePage) {
  device(0, "TYPE=(3270,2),FEAT=IGNORE");
  addMap("MAPA", terminalMap());
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  // The member is fixed-length records with no line ends between them, so its size has to be a
  // multiple of 80 and no newline may occur.
  ASSERT_EQ(raw_.size() % 80, 0u);
  EXPECT_EQ(raw_.find('\n'), std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(raw_[79]), 0x40);  // blank fill in code page 037
  EXPECT_TRUE(has(r, st("COPY UQKALPHA")));
  EXPECT_TRUE(has(r, st("PRINT ON,NOGEN")));
  EXPECT_TRUE(has(r, "GALIAS   FMT"));
  EXPECT_EQ(r[r.size() - 2], st("FMTEND"));
  EXPECT_EQ(r.back(), st("END"));
}

TEST_F(WypSource, MapListOrderAndPrefixes) {
  struct Case {
    // A map whose name begins with another map's name goes before that one: ABC before AB, BC
    // before B. Otherwise the group's order stays, so A remains last in the third case and nothing
    // is sorted.
    Strings maps, pages;
  } cases[] = {{{"AB", "ABC"}, {"ABC", "AB"}}, {{"AB", "XY"}, {"AB", "XY"}}, {{"B", "BC", "A"}, {"BC", "B", "A"}}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    device(0, "TYPE=(3270,2)");
    for (const auto& m : c.maps) addMap(m, terminalMap());
    Strings r = run();
    Strings pages;
    // Only pages with a condition count. The nine blanks and "LPAGE SOR=" make 19 characters, so
    // the map name runs from index 19 to the first comma.
    for (const auto& l : r)
      if (l.rfind(st("LPAGE SOR="), 0) == 0 && l.find("COND") != std::string::npos)
        pages.push_back(l.substr(19, l.find(',') - 19));
    EXPECT_EQ(pages, c.pages);
  }
  // Creation order names the prefixes: AB's fields start AA whatever the list.
  EXPECT_EQ(wypPrefix(0), "AA");
  EXPECT_EQ(wypPrefix(1), "AB");
  EXPECT_EQ(wypPrefix(2), "AC");
  // The second letter runs fastest: 26 is one full round, so BA, and 675 = 25 * 26 + 25 gives ZZ,
  // the last of the 676 prefixes.
  EXPECT_EQ(wypPrefix(26), "BA");
  EXPECT_EQ(wypPrefix(675), "ZZ");
}

TEST_F(WypSource, GroupWithoutMapsGetsTheOpeningOnly) {
  Strings r = run();
  ASSERT_FALSE(stopped_);
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[r.size() - 2], st("COPY UQKALPHA"));
  EXPECT_EQ(r.back(), st("PRINT ON,NOGEN"));
  // Ahead of the two opening statements there may be comment records only, which have an asterisk
  // in column 1.
  for (const auto& l : Strings(r.begin(), r.end() - 2)) EXPECT_EQ(l[0], '*') << l;
}

TEST_F(WypSource, ConditionsOfTheMapsAndDevices) {
  struct Case {
    const char* what;
    bool ignoreOption;
    const char* options;
    const char* mapName;
    // The condition number looked for, how often it must occur, and whether the run must stop. A
    // count of 0 checks that the condition stays away.
    int expected;
    size_t count;
    bool stops;
  } cases[] = {
      {"no device matches", false, nullptr, "MAPA", 16, 1, true},
      {"a map named LTERM", false, "TYPE=(3270,2)", "LTERM", 57, 1, false},
      {"3270 without IGNORE", true, "TYPE=(3270,2)", "MAPA", 21, 1, true},
      {"3270 with IGNORE", true, "TYPE=(3270,2),FEAT=IGNORE", "MAPA", 21, 0, false},
      {"3270 without the option", false, "TYPE=(3270,2)", "MAPA", 21, 0, false},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    control_.useWypIgnore = c.ignoreOption;
    if (c.options) {
      device(0, c.options);
      device(0, c.options);  // the same code twice: reported once per pair
    } else {
      // The map is for device 0 and the control data has only device 5, so no device matches.
      device(5, "TYPE=(3270,2)");
    }
    MapSpec s = terminalMap();
    s.devices = {0};
    addMap(c.mapName, s);
    run();
    EXPECT_EQ(countCondition(c.expected), c.count) << c.what << "\n" << messages();
    EXPECT_EQ(stopped_, c.stops) << c.what;
  }
}

TEST_F(WypSource, TwoLetterPrefixesRunOut) {
  device(0, "TYPE=(3270,2)");
  MapSpec s;
  s.fields = {{.row = 1, .column = 1, .bytes = 5, .text = "ABCDE"}};
  // Two letters give 26 * 26 = 676 prefixes, so the 677th map is the first without one. These maps
  // have no room for hidden fields either, which would stop the run with condition 15; the message
  // expected below shows that the prefixes run out before that.
  for (int i = 0; i < 677; ++i) addMap("M" + std::to_string(i), s);
  run();
  EXPECT_TRUE(stopped_);
  EXPECT_NE(messages().find("Too many maps for message format names"), std::string::npos) << messages();
}

TEST_F(WypSource, TwentySeventhMapIsPrefixedBA) {
  device(0, "TYPE=(3270,2)");
  for (int i = 0; i < 27; ++i) addMap("M" + std::to_string(i), terminalMap());
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  // All 27 maps have the same fields, so the names differ in the prefix alone: the third map has
  // AC, and the 27th begins the second round with BA.
  EXPECT_TRUE(has(r, "AC003006 DFLD LTH=5,POS=(3,6)"));
  EXPECT_TRUE(has(r, "BA003006 DFLD LTH=5,POS=(3,6)"));
}

TEST_F(WypSource, OriginOfTheFieldNames) {
  struct Case {
    const char* what;
    bool floating, print;
    uint32_t row, col;
  } cases[] = {{"placed terminal map", false, false, 5, 12}, {"floating map", true, false, 1, 1},
               {"print map", false, true, 1, 12}};
  for (const auto& c : cases) {
    MapSpec s;
    s.startRow = 5;
    s.startColumn = 12;
    Tvl_Map* m = addMap(std::string("O") + (c.floating ? "F" : c.print ? "P" : "T"), s, c.print);
    m->isFloatMap = c.floating;
    // Builds the map's description directly, without a run, so no device is needed. The maps are
    // given the same start, row 5 and column 12: a floating map drops both values, a print map
    // just the row.
    WypMap w = buildWypMap(m, "KM", "GRP1");
    EXPECT_EQ(w.originRow, c.row) << c.what;
    EXPECT_EQ(w.originCol, c.col) << c.what;
  }
}

TEST_F(WypSource, DeviceGroupsByStatementText) {
  device(0, "TYPE=(3270,2)", 2);
  // Code 9 is entered twice and has the same statement text as code 0, so the three entries make
  // one group. Code 14 has another text and makes the second.
  device(9, "TYPE=(3270,2)", 2);
  device(9, "TYPE=(3270,2)", 2);
  device(14, "TYPE=(3270,3)", 2);
  MapSpec a = terminalMap(), b = terminalMap();
  a.devices = {0, 9};
  b.devices = {14};
  addMap("MAPA", a);
  addMap("MAPB", b);
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  // Two groups; the first names its two devices once each.
  size_t devs = 0;
  // One DEV statement is written per group, not per device, so the four entries above come down to
  // two.
  for (const auto& l : r) devs += l.rfind(st("DEV "), 0) == 0;
  EXPECT_EQ(devs, 2u);
  // MAPB is not served by the first group: its page holds the message line.
  Strings page = between(r, "MAPB     DPAGE FILL=PT,CURSOR=((1,1,CURSOR))", st("EJECT"));
  ASSERT_GE(page.size(), 2u);
  EXPECT_EQ(page[1], st("DFLD 'UQK00142 MAP MAPB OF GRP1 IS NOT HERE',POS=(1,2)"));
  // Both groups end with the error page.
  size_t errors = 0;
  for (const auto& l : r) errors += l == "QYWMERR  DPAGE FILL=PT,CURSOR=((1,1))";
  EXPECT_EQ(errors, 2u);
  // The message has two inserts but only the group name is filled in, so %02 leaves nothing and
  // the blank before it stays in the literal.
  EXPECT_TRUE(has(r, st("DFLD 'UQK00145 GROUP GRP1 FAILED ',POS=(1,2)")));
}

TEST_F(WypSource, MessageLineApostrophesAreDoubled) {
  // Replaces the file written by SetUp. The run gets as far as the page for MAPB, whose message is
  // there, and stops at the error page, whose message UQK00145 is not; the records before the stop
  // can still be checked.
  std::ofstream(dir_ + "/YRB2WYPE.DSC") << "UQK00142 MAP %01 ISN'T IN %02\n";
  device(0, "TYPE=(3270,2)");
  device(14, "TYPE=(3270,3)");
  MapSpec a = terminalMap(), b = terminalMap();
  a.devices = {0};
  b.devices = {14};
  addMap("MAPA", a);
  addMap("MAPB", b);
  Strings r = run();
  EXPECT_TRUE(has(r, st("DFLD 'UQK00142 MAP MAPB ISN''T IN GRP1',POS=(1,2)")));
  EXPECT_TRUE(stopped_);  // the message file has no line for the error page
  EXPECT_NE(messages().find("Cannot find message in WYP message file"), std::string::npos);
}

TEST_F(WypSource, MissingMessageFileEndsTheRun) {
  std::filesystem::remove(dir_ + "/YRB2WYPE.DSC");
  device(0, "TYPE=(3270,2)");
  device(14, "TYPE=(3270,3)");
  // The maps are on different devices, so each device group lacks one of them. That is what makes
  // the run look for a message text, and so for the file.
  MapSpec a = terminalMap(), b = terminalMap();
  a.devices = {0};
  b.devices = {14};
  addMap("MAPA", a);
  addMap("MAPB", b);
  run();
  EXPECT_TRUE(stopped_);
  EXPECT_NE(messages().find("Cannot find WYP message file: YRB2WYPE.DSC"), std::string::npos);
}

TEST_F(WypSource, AMessageFileThatIsNoRegularFileEndsTheRun) {
  // A link to a device in its place would be read without end.
  std::filesystem::remove(dir_ + "/YRB2WYPE.DSC");
  std::filesystem::create_symlink("/dev/zero", dir_ + "/YRB2WYPE.DSC");
  device(0, "TYPE=(3270,2)");
  device(14, "TYPE=(3270,3)");
  MapSpec a = terminalMap(), b = terminalMap();
  a.devices = {0};
  b.devices = {14};
  addMap("MAPA", a);
  addMap("MAPB", b);
  run();
  EXPECT_TRUE(stopped_);
  // The file is found through the search path, which names it as resolved.
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 75, /dev/zero\r\n");
}

TEST_F(WypSource, HiddenFields) {
  struct Case {
    const char* what;
    // The constants are the places where the hidden fields may go. A variable field is added to
    // each case below, so it is the constants that decide the outcome.
    std::vector<MapFieldSpec> constants;
    std::string hidden8, hidden1;  // "field name DFLD POS=(..)" heads
    bool stops;
  } cases[] = {
      {"a protected dark 8-byte constant",
       {{.row = 1, .column = 1, .bytes = 8, .attributes = kProtectedAttr, .intensity = 1, .text = "SECRETXY"},
        {.row = 2, .column = 1, .bytes = 5, .text = "A   B"}},
       "AA001002 DFLD POS=(1,2)", "AA002004 DFLD POS=(2,4)", false},
      {"five letters and twelve blanks",
       {{.row = 1, .column = 1, .bytes = 17, .text = "ABCDE"}, {.row = 2, .column = 1, .bytes = 5, .text = "A   B"}},
       "AA001008 DFLD POS=(1,8)", "AA002004 DFLD POS=(2,4)", false},
      {"no place at all", {{.row = 1, .column = 1, .bytes = 5, .text = "ABCDE"}}, "", "", true},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    device(0, "TYPE=(3270,2)");
    MapSpec s;
    s.fields = c.constants;
    // A hidden field needs its data plus an attribute place on either side. In "A   B" at column
    // 1, A is at column 2, the blanks at 3 to 5 and B at 6, so the one-byte field gets column 4,
    // with the attributes at 3 and 5.
    s.fields.push_back({.row = 5, .column = 1, .bytes = 4, .flags = kVar, .variable = "V"});
    addMap("MAPA", s);
    Strings r = run();
    EXPECT_EQ(stopped_, c.stops) << c.what;
    if (c.stops) {
      EXPECT_EQ(countCondition(15), 1u) << c.what;
      continue;
    }
    EXPECT_TRUE(has(r, c.hidden8 + ",ATTR=(NODISP,PROT,NUM,MOD),LTH=8")) << c.what;
    EXPECT_TRUE(has(r, c.hidden1 + ",ATTR=(NODISP,PROT,NUM,MOD),LTH=1")) << c.what;
  }
  // The pieces of the five letters: the letters, hidden8, the last two blanks.
  TearDown();
  SetUp();
  MapSpec s;
  s.fields = {{.row = 1, .column = 1, .bytes = 17, .text = "ABCDE"}};
  Tvl_Map* m = addMap("MAPA", s);
  WypMap w = buildWypMap(m, "KM", "GRP1");
  // 17 bytes from column 2 reach column 18. The letters take 2 to 6, column 7 is an attribute, the
  // hidden field takes 8 to 15, column 16 is an attribute, and two blanks remain at 17 and 18.
  ASSERT_EQ(w.pieces.size(), 3u);
  EXPECT_EQ(w.pieces[0].text, "ABCDE");
  EXPECT_EQ(w.pieces[1].col, 8u);
  EXPECT_EQ(w.pieces[1].text, std::string(8, ' '));
  EXPECT_EQ(w.pieces[2].col, 17u);
  EXPECT_EQ(w.pieces[2].text, "  ");
  // The index of the piece that became the eight-byte hidden field, here the middle one.
  EXPECT_EQ(w.hidden8, 1);
  EXPECT_EQ(w.fieldName(5, 12), "KM005012");
}

TEST_F(WypSource, MessageHeaders) {
  struct Case {
    bool terminal, ignore;
    // The input header is empty for a group with print maps only: no input message may be written
    // then, and the output message has no NXT.
    std::string output, input;
  } cases[] = {
      {true, true, "MSG TYPE=OUTPUT,SOR=(GALIAS,IGNORE),NXT=GALIASI,PAGE=NO,FILL=PT",
       "MSG TYPE=INPUT,SOR=(GALIAS,IGNORE),OPT=2,NXT=GALIASO"},
      {true, false, "MSG TYPE=OUTPUT,SOR=GALIAS,NXT=GALIASI,PAGE=NO,FILL=PT", "MSG TYPE=INPUT,SOR=GALIAS,OPT=2,NXT=GALIASO"},
      {false, true, "MSG TYPE=OUTPUT,SOR=(GALIAS,IGNORE),PAGE=NO,FILL=PT", ""},
      {false, false, "MSG TYPE=OUTPUT,SOR=GALIAS,PAGE=NO,FILL=PT", ""},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    // Both devices have FEAT=IGNORE in every case, so the IGNORE in the headers depends on this
    // option alone.
    control_.useWypIgnore = c.ignore;
    device(0, "TYPE=(3270,2),FEAT=IGNORE");
    device(20, "TYPE=SCS1,FEAT=IGNORE");
    if (c.terminal) addMap("MAPA", terminalMap());
    addMap("MAPP", terminalMap(), true);
    Strings r = run();
    ASSERT_FALSE(stopped_) << messages();
    EXPECT_TRUE(has(r, "GALIASO  " + c.output)) << c.output << "\n" << ::testing::PrintToString(r);
    bool anyInput = false;
    for (const auto& l : r) anyInput |= l.rfind("GALIASI ", 0) == 0;
    EXPECT_EQ(anyInput, !c.input.empty());
    if (!c.input.empty()) { EXPECT_TRUE(has(r, "GALIASI  " + c.input)); }
  }
}

TEST_F(WypSource, EightCharacterGroupLabel) {
  group_->setGenName("GROUPABC");
  device(0, "TYPE=(3270,2)");
  addMap("MAPA", terminalMap());
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  EXPECT_TRUE(has(r, "GROUPABCI MSG TYPE=INPUT,SOR=GROUPABC,OPT=2,NXT=GROUPABCO"));
  EXPECT_TRUE(has(r, "GROUPABCO MSG TYPE=OUTPUT,SOR=GROUPABC,NXT=GROUPABCI,PAGE=NO,FILL=PT"));
  EXPECT_TRUE(has(r, "GROUPABC FMT"));
}

TEST_F(WypSource, MessageFileLinesAreCutAt119) {
  std::ofstream(dir_ + "/YRB2WYPE.DSC") << "UQK00142 " << std::string(200, 'Q') << "\n"
                                        << "UQK00145 GROUP %01\n";
  device(0, "TYPE=(3270,2)");
  device(14, "TYPE=(3270,3)");
  MapSpec a = terminalMap(), b = terminalMap();
  a.devices = {0};
  b.devices = {14};
  addMap("MAPA", a);
  addMap("MAPB", b);
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  // The nine characters up to the blank and 110 of the 200 letters make 119. The literal is longer
  // than one record, so this also needs the joining done by run().
  EXPECT_TRUE(has(r, st("DFLD 'UQK00142 " + std::string(110, 'Q') + "',POS=(1,2)")));
}

TEST_F(WypSource, MessageFieldsOfAVariable) {
  device(0, "TYPE=(3270,2)");
  MapSpec s = terminalMap(10);
  // The bypass keys are written as two digits each, 3 and 12 as 0312, in a literal filled with
  // blanks to ten places.
  s.bypass = {3, 12};
  Tvl_Map* m = addMap("MAPA", s);
  auto* v = m->findMapVariable("V1");
  ASSERT_NE(v, nullptr);
  v->justify = 2;
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  // In both messages the ten-byte variable is 18 long, eight more than its data, along with
  // ATTR=(YES,3); the print field in the next test has no ATTR and keeps its own length. The
  // output message writes the length with five digits, the input message without leading zeros.
  EXPECT_TRUE(has(r, st("MFLD AA003006,LTH=00018,ATTR=(YES,3),JUST=R")));
  EXPECT_TRUE(has(r, st("MFLD AA003006,LTH=18,ATTR=(YES,3),FILL=X'FF'")));
  EXPECT_TRUE(has(r, st("MFLD '  ',LTH=2")));
  EXPECT_TRUE(has(r, st("MFLD '0312      ',LTH=10")));
  EXPECT_TRUE(has(r, st("MFLD '20261217',LTH=8")));
  EXPECT_TRUE(has(r, "MAPA     MFLD 'MAPA',LTH=8"));
  EXPECT_TRUE(has(r, "MAP      MFLD LTH=8"));
  // One map: no error page in either message.
  for (const auto& l : r) EXPECT_EQ(l.find("QYWMERR"), std::string::npos) << l;
}

TEST_F(WypSource, PrintMapMessagesAndPage) {
  device(20, "TYPE=SCS1");
  MapSpec s;
  s.rows = 20;
  s.fields = {{.row = 2, .column = 1, .bytes = 6, .text = "REPORT"},
              {.row = 12, .column = 1, .bytes = 4, .flags = kVar, .variable = "V"}};
  addMap("MAPP", s, true);
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  EXPECT_TRUE(has(r, st("DIV TYPE=OUTPUT")));
  EXPECT_TRUE(has(r, st("MFLD AA012002,LTH=00004,JUST=L")));
  EXPECT_TRUE(has(r, st("DFLD 'REPORT',POS=(2,2),ATTR=(NO)")));
  EXPECT_TRUE(has(r, "AA012002 DFLD LTH=4,POS=(12,2),ATTR=(NO)"));
  // The fields end on row 12 of 20: a blank field marks the last row.
  EXPECT_TRUE(has(r, st("DFLD ' ',POS=(20,1),ATTR=(NO)")));
  // A print map gets neither hidden fields nor a function key list.
  for (const auto& l : r) EXPECT_EQ(l.find("NODISP"), std::string::npos) << l;
  for (const auto& l : r) EXPECT_EQ(l.find("PFK"), std::string::npos) << l;
}

TEST_F(WypSource, PrintMapReachingItsLastRowGetsNoCornerField) {
  device(20, "TYPE=SCS1");
  MapSpec s;
  s.rows = 20;
  // V is on row 20 of 20, so the page already reaches its full depth and no blank field is needed
  // to mark it.
  s.fields = {{.row = 2, .column = 1, .bytes = 6, .text = "REPORT"},
              {.row = 20, .column = 1, .bytes = 4, .flags = kVar, .variable = "V"}};
  addMap("MAPP", s, true);
  Strings r = run();
  for (const auto& l : r) EXPECT_EQ(l.find("POS=(20,1)"), std::string::npos) << l;
}

TEST_F(WypSource, DeviceStatement) {
  const std::string k =
      "DSCA=X'00C0',PFK=(QYWAID,'01','02','03','04','05','06','07','08','09','10','11','12','13','14','15','16','17',"
      "'18','19','20','21','22','23','24')";
  const std::string text44 = "TYPE=(3270,2),FEAT=IGNORE,SYSMSG=QYWSYS,XX1";
  const std::string text60 = "TYPE=(3270,2),FEAT=IGNORE,SYSMSG=QYWSYS,XYZ=ABCD,LONGER=VALUE1";
  // With the 4 added below the options are 44 characters, the longest text that is not split. The
  // check keeps the case on that limit if the text is ever edited.
  ASSERT_EQ(text44.size(), 43u);
  struct Case {
    std::string options, statement;
  } cases[] = {{text44 + "4", "DEV " + text44 + "4," + k}, {text60, "DEV " + text60 + "," + k}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    device(0, c.options.c_str());
    addMap("MAPA", terminalMap());
    run();
    // Works on the records as written, not on the joined ones from run(), because the place where
    // the statement is divided is part of what is checked.
    const Strings& r = records_;
    // Continuation lines carry X in column 72 and go on in column 16.
    std::string joined;
    bool in = false;
    for (const auto& l : r) {
      if (l.rfind(st("DEV "), 0) == 0) in = true;
      if (!in) continue;
      std::string padded = l;
      padded.resize(72, ' ');
      const bool more = padded[71] == 'X';
      // The first record gives columns 10 to 71, which are 62 characters, and the following ones
      // columns 16 to 71. Padding to 72 above makes sure that the continuation column can be read.
      joined += in && !joined.empty() ? padded.substr(15, 56) : padded.substr(9, 62);
      if (!more) break;
    }
    while (!joined.empty() && joined.back() == ' ') joined.pop_back();
    std::string expected = c.statement;
    if (c.options.size() >= 45) {
      // Split after the last comma within 46 characters, the rest on the next line.
      const size_t comma = c.options.substr(0, 46).rfind(',');
      expected = "DEV " + c.options.substr(0, comma + 1);
      expected.resize(62, ' ');
      expected += c.options.substr(comma + 1) + "," + k;
    }
    EXPECT_EQ(joined, expected);
  }
}

TEST_F(WypSource, ExtendedAttributes) {
  struct Case {
    const char* what;
    // The device's setting: 1 writes the extended attributes, 3 writes them without the default
    // colour CD, and 2 leaves them out.
    int32_t eattr;
    MapFieldSpec field;
    Strings lines;
  } cases[] = {
      {"boxed constant cut at the end of its row", 1,
       {.row = 1, .column = 75, .bytes = 10, .flags = kOutlineAll, .text = "ABCDEFGHIJ"},
       {st("DFLD 'ABCDE',POS=(1,76),ATTR=(PROT),EATTR=(HD,LEFT,OVER,UNDER,CD)"),
        st("DFLD 'FGHIJ',POS=(2,1),ATTR=(PROT),EATTR=(HD,OVER,RIGHT,UNDER,CD)")}},
      {"unboxed, default colour", 1, {.row = 2, .column = 1, .bytes = 4, .text = "ABCD"},
       {st("DFLD 'ABCD',POS=(2,2),ATTR=(PROT),EATTR=(HD,CD)")}},
      {"no colour with the setting NCD", 3, {.row = 2, .column = 1, .bytes = 4, .text = "ABCD"},
       {st("DFLD 'ABCD',POS=(2,2),ATTR=(PROT),EATTR=(HD)")}},
      {"red and reversed", 1, {.row = 2, .column = 1, .bytes = 4, .color = 2, .hilite = 2, .text = "ABCD"},
       {st("DFLD 'ABCD',POS=(2,2),ATTR=(PROT),EATTR=(HREV,RED)")}},
      {"setting NO writes none", 2, {.row = 2, .column = 1, .bytes = 4, .text = "ABCD"},
       {st("DFLD 'ABCD',POS=(2,2),ATTR=(PROT)")}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    device(1, "TYPE=(3270,2)", c.eattr);
    MapSpec s;
    s.devices = {1};  // narrower than the map: pieces end with their row
    // The first constant starts at column 75, so its data has columns 76 to 80: five letters there
    // and five on row 2. LEFT stays with the first piece and RIGHT with the last. The 30 blanks on
    // row 4 are there to give the hidden fields room.
    s.fields = {c.field, {.row = 4, .column = 1, .bytes = 30, .text = " "}};
    addMap("MAPA", s);
    Strings r = run();
    ASSERT_FALSE(stopped_) << c.what << messages();
    for (const auto& l : c.lines) EXPECT_TRUE(has(r, l)) << c.what << ": " << l;
  }
}

TEST_F(WypSource, ConstantTexts) {
  device(0, "TYPE=(3270,2)");
  MapSpec s;
  // The data would start at column 2; the two leading blanks are left out of the literal and move
  // it to column 4. The apostrophe is doubled in the literal.
  s.fields = {{.row = 2, .column = 1, .bytes = 8, .text = "  IT'S"},
              {.row = 3, .column = 1, .bytes = 6, .attributes = kProtectedAttr, .text = "  AB"},
              {.row = 4, .column = 1, .bytes = 30, .text = " "}};
  addMap("MAPA", s);
  Strings r = run();
  ASSERT_FALSE(stopped_) << messages();
  // Leading blanks move the field right on a plain constant; a protected one keeps them.
  EXPECT_TRUE(has(r, st("DFLD 'IT''S',POS=(2,4),ATTR=(PROT)")));
  EXPECT_TRUE(has(r, st("DFLD '  AB',POS=(3,2),ATTR=(ALPHA,PROT)")));
}

TEST_F(WypSource, WarningsOfTheExtendedAttributeSetting) {
  // The option says yes (1), device 0 says no (2) and device 22 agrees with the option, so device
  // 0 is the one to be named.
  control_.WypEattr = 1;
  device(0, "TYPE=(3270,2)", 2);
  device(22, "TYPE=(3270,2)", 1);
  MapSpec s;
  s.devices = {0, 22};
  s.fields = {{.row = 1, .column = 1, .bytes = 4, .color = 1, .text = "ABCD"}, {.row = 4, .column = 1, .bytes = 30, .text = " "}};
  addMap("MAPA", s);
  run();
  ASSERT_FALSE(stopped_) << messages();
  // The devices disagree: the option decides, the device that differs is named.
  EXPECT_EQ(countCondition(20), 1u) << messages();
  EXPECT_NE(messages().find("20, NO YES DSP-M2 MAPA GRP1"), std::string::npos) << messages();

  TearDown();
  // SetUp puts the option back to 2, so from here on option and device both say no, and the
  // condition is about the map's attributes being dropped.
  SetUp();
  device(22, "TYPE=(3270,2)", 2);
  s.devices = {22};
  addMap("MAPA", s);
  addMap("MAPB", s);
  run();
  EXPECT_EQ(countCondition(18), 2u) << messages();  // once per device code and map

  TearDown();
  SetUp();
  device(0, "TYPE=(3270,2)", 2);
  s.devices = {0};
  addMap("MAPA", s);
  run();
  // The same map on device 0 instead of 22 is reported under another number, 19 instead of 18.
  EXPECT_EQ(countCondition(19), 1u) << messages();
}

TEST_F(WypSource, MemberDecodesWithAnotherCodePage037Reader) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  device(0, "TYPE=(3270,2)");
  MapSpec s = terminalMap();
  // Square brackets have different codes in the various EBCDIC pages, so a wrong conversion table
  // would show here.
  s.fields[0].text = "IT'S A [TITLE]!";
  s.fields[0].bytes = 30;
  addMap("MAPA", s);
  // There is one device, so the loop simply points the list at it. This test does not use run(),
  // because the member has to be written to disk for python3 to read.
  for (YrbWypDeviceNode& n : nodes_) control_.wypDevices = &n;
  buildControlTables(control_);
  Task_GenMapGroup task("GRP1");
  task.mapGroup = group_;
  gen.openGen("GRP1", part_MessageFormat);
  task.genWypSource();
  gen.closeGen();
  const std::string member = dir_ + "/GRP1.WYP";
  const std::string bytes = readFile(member);
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(bytes.size() % 80, 0u);
  const std::string decoded = runCommand(
      "python3 -c \"import sys; d=open(sys.argv[1],'rb').read(); "
      "print('\\n'.join(d[i:i+80].decode('cp037').rstrip() for i in range(0, len(d), 80)))\" " + member);
  Strings peer = testkit::splitLines(decoded);
  // Two independent readers of the same bytes must agree, which also checks the testkit reader
  // that run() relies on.
  EXPECT_EQ(peer, testkit::sourceRecords(bytes));
  EXPECT_TRUE(has(peer, "GALIAS   FMT"));
  EXPECT_TRUE(has(peer, st("DFLD 'IT''S A [TITLE]!',POS=(1,2),ATTR=(PROT)")));
  // The text is 15 characters, columns 2 to 16; the doubled apostrophe does not count. Column 17
  // is an attribute, the hidden field takes 18 to 25, column 26 is an attribute, and the one-byte
  // field follows at 27.
  EXPECT_TRUE(has(peer, "AA001018 DFLD POS=(1,18),ATTR=(NODISP,PROT,NUM,MOD),LTH=8"));
  EXPECT_TRUE(has(peer, "AA001027 DFLD POS=(1,27),ATTR=(NODISP,PROT,NUM,MOD),LTH=1"));
}

TEST_F(WypSource, DoubleByteAndMixedConstants) {
  // Lead bytes 0x81 to 0x9F; target 5 without a table writes the workstation's bytes.
  unsigned char codePage[120] = {};
  codePage[10] = 0x81;
  codePage[11] = 0x9F;
  control_.nlsSettings = codePage;
  control_.targSys = 5;
  device(22, "TYPE=(3270,2)", 1);
  MapSpec s;
  s.devices = {22};
  s.fields = {{.row = 2, .column = 1, .bytes = 4, .flags = 0x02, .text = "\x82\xA0\x82\xA2"},
              {.row = 3, .column = 1, .bytes = 8, .flags = 0x04, .text = "AB\x82\xA0" "C"},
              {.row = 4, .column = 1, .bytes = 30, .text = " "}};
  addMap("MAPA", s);
  run();
  ASSERT_FALSE(stopped_) << messages();
  Strings r;
  // The records are cut up here, not taken from run(), as their text is not in the EBCDIC page
  // this time. The fill is still 0x40, so that is the byte to trim, not an ASCII blank.
  for (size_t at = 0; at < raw_.size(); at += 80) {
    std::string record = raw_.substr(at, 80);
    while (!record.empty() && record.back() == '\x40') record.pop_back();
    r.push_back(record);
  }
  // The code writer brackets the double-byte run of a G literal too.
  EXPECT_TRUE(has(r, st("DFLD G'\x0E\x82\xA0\x82\xA2\x0F',POS=(2,2),ATTR=(PROT),EATTR=(EGCS,HD,CD)"))) << raw_;
  // Mixed text gets shift-out 0x0E and shift-in 0x0F around the double-byte part only, and MIX in
  // place of EGCS. The C literal is split before the letter C, which would otherwise be read as
  // another hex digit of the escape.
  EXPECT_TRUE(has(r, st("DFLD 'AB\x0E\x82\xA0\x0F" "C',POS=(3,2),ATTR=(PROT),EATTR=(MIX,HD,CD)"))) << raw_;
}

// ---- the constant cutter -------------------------------------------------------------------

struct CutCase {
  const char* what;
  std::string text;
  uint32_t length, row, col;
  bool runOn;
  // Where the leading pieces must start, as row and column, with their sizes in lengths.
  std::vector<std::pair<uint32_t, uint32_t>> positions;
  std::vector<size_t> lengths;
};

TEST(WypCutter, Pieces) {
  const std::string hundred(100, 'A');
  std::string withBlank(300, 'B');
  withBlank[199] = ' ';
  const CutCase cases[] = {
      {"100 bytes at row 1 column 71", hundred, 100, 1, 71, false, {{1, 72}, {2, 1}}, {9, 80}},
      {"the same running on", hundred, 100, 1, 71, true, {{1, 72}}, {100}},
      {"300 bytes without blanks", std::string(300, 'C'), 300, 1, 1, true, {{1, 2}, {4, 12}}, {249, 50}},
      {"300 bytes with a blank at 200", withBlank, 300, 1, 1, true, {{1, 2}, {3, 42}}, {199, 100}},
      {"the last place of the map", "XYZ", 3, 24, 80, false, {{1, 2}}, {2}},
      {"a map without columns", "XYZ", 3, 1, 1, false, {}, {}},
  };
  for (const auto& c : cases) {
    wyp::CutInput in;
    in.text = c.text;
    in.length = c.length;
    in.row = c.row;
    in.col = c.col;
    in.sizeRows = 24;
    // The zero width hangs on the case's description, so that text has to be changed in both
    // places.
    in.sizeCols = std::string(c.what) == "a map without columns" ? 0 : 80;
    in.runOn = c.runOn;
    std::vector<std::pair<uint32_t, uint32_t>> positions;
    std::vector<size_t> lengths;
    for (const auto& p : wyp::cutConstant(in)) {
      // Just as many pieces are compared as the case lists; further ones are passed over.
      if (positions.size() < c.positions.size()) {
        positions.emplace_back(p.row, p.col);
        lengths.push_back(p.text.size());
      }
    }
    EXPECT_EQ(positions, c.positions) << c.what;
    EXPECT_EQ(lengths, c.lengths) << c.what;
  }
}

TEST(WypCutter, OutlinesOfACutConstant) {
  wyp::CutInput in;
  in.text = std::string(200, 'A');
  in.length = 200;
  in.col = 1;
  in.sizeRows = 24;
  in.sizeCols = 80;
  in.outline = 0x0F;
  std::vector<uint8_t> outlines;
  for (const auto& p : wyp::cutConstant(in)) outlines.push_back(p.outline);
  // The constant makes three pieces. Bit 0x08 stays on the first and 0x02 on the last, so the box
  // is closed at its two ends, while the bits of 0x05 are on all three.
  EXPECT_EQ(outlines, (std::vector<uint8_t>{0x0D, 0x05, 0x07}));
}

TEST(WypCutter, MixedTextIsNeverSplitInsideACharacter) {
  bool lead[256] = {};
  for (int b = 0x81; b <= 0x9F; ++b) lead[b] = true;
  // Two letters, then double-byte characters across the end of the line.
  wyp::CutInput in;
  // Row 1 has seven places after the attribute. AB, the shift codes and one character take six; a
  // second character would need eight, so a place is left free. The other three characters with
  // their own shift codes fill the eight columns of row 2 exactly.
  in.text = std::string("AB\x0E") + "\x81\x81\x82\x82\x83\x83\x84\x84" + "\x0F";
  in.length = static_cast<uint32_t>(in.text.size());
  in.dataType = wyp::kTypeMixed;
  in.row = 1;
  in.col = 1;
  in.sizeRows = 2;
  in.sizeCols = 8;
  in.lead = lead;
  std::vector<std::string> texts;
  for (const auto& p : wyp::cutConstant(in)) {
    EXPECT_LE(p.text.size(), p.room);
    texts.push_back(p.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{std::string("AB\x0E\x81\x81\x0F"), std::string("\x0E\x82\x82\x83\x83\x84\x84\x0F")}));
}

}  // namespace
