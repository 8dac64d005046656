// The internal map definition and its adjunct view, the map call area with
// its two copying passes, and the application's calls of both, over maps
// defined through the Define task from built map parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "appl.h"
#include "cobc.h"
#include "codegen.h"
#include "flatparts.h"
#include "modelbuilder.h"
#include "parts.h"
#include "sections.h"
#include "sink.h"
#include "support.h"

namespace {

using Strings = std::vector<std::string>;
// Two separate bytes hold these bits. This line's values go into a field's flags and the next
// line's into its attributes. kVar and kProtected are both 0x01, and kAutoskip and kNumericType
// are both 0x80, so a value passed in the wrong argument of var() still compiles but sets a
// different property.
constexpr uint8_t kVar = 0x01, kAutoskip = 0x80, kOutlineUnder = 0x40;
constexpr uint8_t kProtected = 0x01, kMdt = 0x02, kNumericData = 0x04, kDetect = 0x08, kNumericType = 0x80;
constexpr uint8_t kDisplay = 0, kPrinter = 19;

// A map field with a variable of that name.
MapFieldSpec var(const std::string& name, uint16_t row, uint16_t bytes, uint8_t attributes = 0, uint8_t flags = 0) {
  // The attributes argument comes before flags, so a flag needs an explicit attribute in front of
  // it, as in var("FLDF", 6, 4, 0, kOutlineUnder). kVar is always added. The column is fixed at 2,
  // so the fields of one map are told apart by their row.
  MapFieldSpec f;
  f.row = row;
  f.column = 2;
  f.bytes = bytes;
  f.flags = static_cast<uint8_t>(kVar | flags);
  f.attributes = attributes;
  f.variable = name;
  return f;
}
MapSpec mapOf(std::vector<MapFieldSpec> fields, bool print = false) {
  MapSpec s;
  s.startRow = 1;
  s.startColumn = 1;
  // The device is what separates a display map from a print map here; the generated header, the
  // attribute byte and the map group program's choice of maps all depend on it in the tests below.
  s.devices = {print ? kPrinter : kDisplay};
  s.fields = std::move(fields);
  return s;
}

// Each test builds map parts, runs them through define(), and then captures what a generator
// method writes with write(). The captured lines are normalised by sentences() and compared with
// expected COBOL text, in which named() has put the generated names. define() has to run first,
// because map(), cobolName() and the genName() calls read the model and the names it leaves
// behind.
class MapDefinitions : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
  }

  // Defines APP1 (of `appl`) with the maps of group GRP on `target`; every
  // map of the group is in the application's map list.
  Tvl_Appl* define(int target, std::vector<std::pair<std::string, MapSpec>> maps, ApplSpec appl = {}) {
    // Runs the whole path from specifications to named parts. The maps go in as members of group
    // GRP, the Define task turns them into model objects, and the application analysis then
    // assigns the names. The result is null when the Define task leaves no application.
    control_.targSys = target;
    testkit::ModelSpec spec;
    spec.appl = appl;
    spec.appl.mapGroup = "GRP";
    // EXPECT is used because gtest's ASSERT macros return without a value and so can't stand in a
    // function that returns a pointer. A failed build is reported, but the function carries on.
    EXPECT_TRUE(testkit::buildModel(spec, members_));
    members_.addMapGroup("GRP", buildMapGroup({}));
    for (auto& [name, s] : maps) members_.addMap("GRP", name, buildMap(s));
    Task_Define(members_.first("APP1")).execute();
    // Comments are switched off so that generated lines can be compared as plain code. A test that
    // wants them must set the level after calling define(), or it is reset here.
    taskSet.commentLvl = 0;
    Tvl_Appl* a = taskSet.appl;
    if (!a) return nullptr;
    // The list is filled from the group only when the Define task left it empty, so no map is
    // appended twice.
    if (a->mapGroup && !a->usedMaps.count)
      for (auto* n = seqFirst<Tvl_Map*>(a->mapGroup->maps); n; n = n->nextNode()) seqAppend<Tvl_Map*>(a->usedMaps, n->element);
    // The application analysis gives every part its COBOL name.
    Task_GenAppl task("APP1");
    task.appl = a;
    task.doAnalysis();
    return a;
  }
  // Finds a map by its original name, not its COBOL name. The result refers to the object in the
  // model, so a change made through it, such as setting usedAsOutputParm, shows in later
  // generation. An unknown name throws, which fails the test.
  static Tvl_Map& map(const std::string& name) {
    for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode())
      if (n->element->tvlName() == name) return *n->element;
    throw std::runtime_error("no map " + name);
  }
  // The COBOL name of the map variable `name`.
  static std::string cobolName(const std::string& name) {
    // The first map holding a variable of this name decides, so tests with several maps give their
    // variables different names. A name found nowhere comes back unchanged.
    for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode())
      if (const Tvl_Symbol* v = n->element->findMapVariable(name)) return v->genName().str();
    return name;
  }
  // `text` with every "%" + name replaced by the variable's COBOL name.
  static std::string named(std::string text) {
    // A name runs from the percent sign to the next blank, period or opening parenthesis, or to
    // the end of the text. In "15 %FLDA PIC X(10)." the sign is at 3 and the blank at 8, so FLDA
    // is looked up. The search restarts from the beginning after each replacement and ends when no
    // percent sign is left.
    for (size_t at; (at = text.find('%')) != std::string::npos;) {
      size_t end = text.find_first_of(" .(", at);
      if (end == std::string::npos) end = text.size();
      text.replace(at, end - at, cobolName(text.substr(at + 1, end - at - 1)));
    }
    return text;
  }
  static Strings named(const Strings& lines) {
    Strings out;
    for (const auto& l : lines) out.push_back(named(l));
    return out;
  }
  template <class F>
  static Strings write(F f) {
    // The sink has to exist before f runs, since it collects what f generates. Several generator
    // calls in one f end up in one list, in call order.
    testkit::GenSink sink;
    f();
    return sink.lines();
  }
  // Every data entry or statement as one line: continuation lines joined,
  // leading blanks dropped.
  static Strings sentences(const Strings& lines) {
    // Joining matters because the generator may put a VALUE or a further clause on its own line.
    // Index 39 of the raw line is column 40: a following line whose first nonblank stands exactly
    // there is taken as a continuation, unless the current text already ends in a period.
    Strings out;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string t = testkit::programText(lines[i]);
      if (t.find_first_not_of(' ') == std::string::npos) continue;
      std::string s = t.substr(t.find_first_not_of(' '));
      // A line without a period goes on when the next one is indented deeper.
      while (s.back() != '.' && i + 1 < lines.size() && lines[i + 1].size() > 39 &&
             lines[i + 1].find_first_not_of(' ') == 39) {
        // Advancing i here consumes the continuation line, so the outer loop doesn't return it
        // again as a sentence of its own.
        const std::string next = testkit::programText(lines[++i]);
        s += " " + next.substr(next.find_first_not_of(' '));
      }
      // Runs of blanks shrink to one, so expected texts don't depend on how the generator aligns
      // its clauses. Blanks inside a literal shrink as well.
      std::string single;
      for (char ch : s)
        if (ch != ' ' || single.empty() || single.back() != ' ') single += ch;
      out.push_back(single);
    }
    return out;
  }
  // Here and in count() a whole sentence must match, period included: "COPY UQKAHAS2." doesn't
  // match "COPY UQKAHAS2 SUPPRESS.". Use countContaining() for a part of a sentence.
  static bool has(const Strings& s, const std::string& text) { return std::find(s.begin(), s.end(), text) != s.end(); }
  static size_t count(const Strings& s, const std::string& text) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), text));
  }
  static size_t countContaining(const Strings& s, const std::string& text) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  // The data area's bytes as declared, and the extended length written.
  static uint64_t declared(const Strings& lines, const Tvl_Map& m) {
    // Adds up the storage from the declarations themselves, which gives a figure independent of
    // the length the generator writes into the header.
    return testkit::declaredBytes(testkit::dataGroupLines(lines, "QYWMP-" + m.genName().str()));
  }

  // Outlives a single define() call, so a test that defines several times must drop the old
  // members before it reuses the names APP1, GRP and MAP1.
  testkit::MemberSet members_;
};

// The expected lengths are 112 bytes of header plus, for each field with a named variable, 31
// adjunct bytes, the data, and one pad byte when the data length is even. Three fields of 10 give
// 112 + 3 * (31 + 10 + 1) = 238. The numeric field of 20 counts as 18: 112 + 31 + 18 + 1 = 162.
// The odd length 7 takes no pad: 112 + 31 + 7 = 150. The unnamed field adds nothing.
TEST_F(MapDefinitions, HeaderCountsAndExtendedLength) {
  struct Case {
    const char* what;
    std::vector<MapFieldSpec> fields;
    std::string extended, count;
    bool data;
  } cases[] = {
      {"no variables", {}, "VALUE 112.", "VALUE +0.", false},
      {"CHA 10 three times", {var("FLDA", 1, 10), var("FLDA", 2, 10), var("FLDA", 3, 10)}, "VALUE 238.", "VALUE +3.", true},
      {"NUM 20 holds 18 digits", {var("FLDN", 1, 20, kNumericType)}, "VALUE 162.", "VALUE +1.", true},
      {"odd CHA and unnamed field", {var("FLDB", 1, 7), var(std::string(1, '\0'), 2, 5)}, "VALUE 150.", "VALUE +1.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh run, so the base fixture is torn down and set up by hand. These
    // calls bypass this class's own SetUp, which is why the comment file name and gen.initialize()
    // are repeated below. The last SetUp is balanced by the TearDown that gtest calls itself.
    RunFixture::TearDown();
    RunFixture::SetUp();
    members_.drop(testkit::kMap);
    members_.drop(testkit::kMapGroup);
    members_.drop(testkit::kAppl);
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
    define(3, {{"MAP1", mapOf(c.fields)}});
    const Tvl_Map& m = map("MAP1");
    const Strings lines = write([&] { m.genInternalMapDefinition(0); });
    const Strings s = sentences(lines);
    EXPECT_TRUE(has(s, "05 QYWMAP-ID PIC X(8) VALUE \"UQKSSMIP\".")) << testing::PrintToString(s);
    EXPECT_TRUE(has(s, "10 QYWMAP-EXT-LENGTH PIC S9(9) COMP " + c.extended));
    EXPECT_TRUE(has(s, "05 QYWMAP-FIELD-COUNT PIC S9(9) COMP " + c.count));
    EXPECT_EQ(has(s, "05 QYWMAP-DATA."), c.data);
    EXPECT_EQ(has(s, "05 QYWIMAP-ADJUNCTS."), c.data);
    // Cuts the digits out of the expected clause: "VALUE 238." has 10 characters, and 3 of them
    // from index 6 are "238". The declared storage must agree with the length written in the
    // header.
    EXPECT_EQ(std::to_string(declared(lines, m)), c.extended.substr(6, c.extended.size() - 7));
  }
}

// A variable used by several fields is declared twice over the same storage: as separate fillers,
// one for each field, and as a redefinition with OCCURS that gives the program a subscripted item.
// In the redefinition a 31-byte filler skips the adjunct part of each entry, so both views must
// keep the same entry length.
TEST_F(MapDefinitions, RepeatedFieldIsFillersAndATable) {
  define(3, {{"MAP1", mapOf({var("FLDA", 1, 10), var("FLDA", 2, 10), var("FLDA", 3, 10)})}});
  const Tvl_Map& m = map("MAP1");
  const std::string M = m.genName().str();
  const Strings s = sentences(write([&] { m.genInternalMapDefinition(0); }));
  EXPECT_EQ(count(s, "15 FILLER PIC X(10)."), 3u + 1);  // the data area's and the adjunct view's
  EXPECT_EQ(count(s, "15 FILLER PIC X(1)."), 3u + 1 + 1);  // three pads, the table's and the adjunct's
  EXPECT_TRUE(has(s, "10 QYWMAP-DATA-" + M + "-R REDEFINES QYWMAP-DATA-" + M + "-1."));
  EXPECT_TRUE(has(s, "12 FILLER OCCURS 3 TIMES."));
  EXPECT_TRUE(has(s, "15 FILLER PIC X(31)."));
  EXPECT_TRUE(has(s, named("15 %FLDA PIC X(10).")));
  EXPECT_TRUE(has(s, named("10 %FLDA OCCURS 3 TIMES.")));
  EXPECT_EQ(count(s, "VALUE LOW-VALUES."), 0u);  // VALUE clauses sit on their own lines
  EXPECT_EQ(countContaining(s, "VALUE LOW-VALUES."), 3u);
}

TEST_F(MapDefinitions, AttributeAndOutlineBytes) {
  define(3, {{"MAP1", mapOf({var("FLDA", 1, 4),
                             [] { auto f = var("FLDB", 2, 4); f.intensity = 1; return f; }(),
                             [] { auto f = var("FLDC", 3, 4, kProtected); f.intensity = 2; return f; }(),
                             var("FLDD", 4, 4, kMdt, kAutoskip), var("FLDE", 5, 4, kNumericData | kDetect),
                             var("FLDF", 6, 4, 0, kOutlineUnder)})},
             {"PMAP", mapOf({var("FLDP", 1, 4, kProtected, kOutlineUnder)}, true)}});
  const Strings s = sentences(write([&] { map("MAP1").genInternalMapDefinition(0); }));
  // A plain field gives C0, and the other values add bits to it: intensity 1 adds 04, protected
  // with intensity 2 adds 28, autoskip with MDT adds 31, and numeric with detect adds 12. The
  // underline of the last field leaves C0 alone because it goes into the outline byte.
  const char* expected[] = {"C0", "C4", "E8", "F1", "D2", "C0"};
  Strings attributes;
  // The prefix searched for is 27 characters long, so the two hex digits start at index 27.
  // Attribute and outline bytes alternate in the result: field i has its attribute at 2 * i and
  // its outline at 2 * i + 1.
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i].rfind("15 FILLER PIC X(1) VALUE X\"", 0) == 0) attributes.push_back(s[i].substr(27, 2));
  // This must be an ASSERT, because the lines below index the list up to 11.
  ASSERT_EQ(attributes.size(), 12u);  // attribute and outline byte of six fields
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(attributes[2 * i], expected[i]) << i;
  EXPECT_EQ(attributes[11], "01");  // underline

  const Strings p = sentences(write([&] { map("PMAP").genInternalMapDefinition(0); }));
  // A print map has a four-byte reserved item and no extended length. Its field is protected, yet
  // an attribute byte of 00 is expected, while the underline still gives 01.
  EXPECT_TRUE(has(p, "10 QYWMAP-RSVD PIC X(4)."));
  EXPECT_FALSE(countContaining(p, "QYWMAP-EXT-LENGTH"));
  EXPECT_TRUE(has(p, "15 FILLER PIC X(1) VALUE X\"00\"."));
  EXPECT_TRUE(has(p, "15 FILLER PIC X(1) VALUE X\"01\"."));
}

// The target decides the binary usage, the copybook name and the SYNCHRONIZED clause. Where the
// usage is COMP-5, the copybook's COMP must be replaced on every COPY, or its items would differ
// from the generated ones. Only the first COPY is listed in full; SUPPRESS keeps the later one out
// of the compiler listing.
TEST_F(MapDefinitions, TargetWords) {
  struct Case {
    int target;
    std::string head, comp, firstCopy, laterCopy;
  } cases[] = {
      {3, "01 QYWMP-%M SYNCHRONIZED.", "COMP.", "COPY UQKAHAS2.", "COPY UQKAHAS2 SUPPRESS."},
      {5, "01 QYWMP-%M SYNCHRONIZED.", "COMP-5.", "COPY UQKAHAS2 REPLACING ==COMP== BY ==COMP-5==.",
       "COPY UQKAHAS2 SUPPRESS REPLACING ==COMP== BY ==COMP-5==."},
      {11, "01 QYWMP-%M .", "COMP-4.", "COPY WPXAHAS2.", "COPY WPXAHAS2 SUPPRESS."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    RunFixture::TearDown();
    RunFixture::SetUp();
    members_.drop(testkit::kMap);
    members_.drop(testkit::kMapGroup);
    members_.drop(testkit::kAppl);
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
    define(c.target, {{"MAP1", mapOf({var("FLDA", 1, 4), var("FLDB", 2, 4)})}});
    const Tvl_Map& m = map("MAP1");
    const Strings s = sentences(write([&] { m.genInternalMapDefinition(0); }));
    std::string head = c.head;
    // Done by hand because named() looks up map variables only, and this placeholder stands for
    // the map's own name.
    head.replace(head.find("%M"), 2, m.genName().str());
    EXPECT_TRUE(has(s, head)) << testing::PrintToString(s);
    EXPECT_TRUE(has(s, "10 QYWMAP-LENGTH PIC S9(9) " + c.comp));
    EXPECT_TRUE(has(s, "05 QYWIMAP-FIELD-COUNT PIC S9(9) " + c.comp));
    EXPECT_EQ(count(s, c.firstCopy), 1u);
    EXPECT_EQ(count(s, c.laterCopy), 1u);
    // Target 11 must write no SYNCHRONIZED at all, not merely leave it off the 01 level.
    EXPECT_EQ(countContaining(s, "SYNCHRONIZED"), c.target == 11 ? 0u : 2u);
  }
}

TEST_F(MapDefinitions, ItemPicturesByTypeAndForm) {
  define(5, {{"MAP1", mapOf({var("FLDD", 1, 8), var("FLDN", 2, 7, kNumericType), var("FLDK", 3, 6, 0, 0x02),
                             var("FLDC", 4, 3)})}});
  Tvl_Map& m = map("MAP1");
  auto* d = static_cast<Tvl_MapVariable*>(m.findMapVariable("FLDD"));
  auto* n = static_cast<Tvl_MapVariable*>(m.findMapVariable("FLDN"));
  ASSERT_TRUE(d && n);
  // The date format and the decimals are set on the defined variables, after define() and before
  // any generation. With 2 decimals the 7 digits split into S9(5)V9(2).
  d->dateFormat = "SYSJULIAN";
  n->setDecimals(2);
  struct Case {
    const char* what;
    const Tvl_MapVariable* v;
    // withoutValues selects the group form, in which dates, character and double-byte items are
    // broken into level 17 items, while a number keeps its single picture. The parts must fill the
    // field exactly: the Julian date has 1 + 4 + 3 = 8 bytes, and 6 bytes of double-byte data make
    // 3 characters.
    bool asFiller, withoutValues;
    Strings lines;
  } cases[] = {
      {"julian date, group form", d, false, true,
       {"15 %FLDD.", "17 QYWDATE-FORMAT-OO PIC 9(1).", "17 QYWDATE-FORMAT-YYYY PIC 9(4).",
        "17 QYWDATE-FORMAT-DDD PIC 9(3)."}},
      {"julian date, plain form", d, true, false, {"15 FILLER PIC X(8)."}},
      {"number with values", n, false, false, {"15 %FLDN PIC S9(5)V9(2)."}},
      // Without values too: the mapping services program reads the bytes the
      // application wrote, a negative number's sign among them.
      {"number without sign, group form", n, false, true, {"15 %FLDN PIC S9(5)V9(2)."}},
      {"double-byte filler with values", m.findMapVariable("FLDK") ? static_cast<Tvl_MapVariable*>(m.findMapVariable("FLDK")) : nullptr,
       true, false, {"15 QYWINP-DATA PIC X(6)."}},
      {"double-byte item", static_cast<Tvl_MapVariable*>(m.findMapVariable("FLDK")), false, false,
       {"15 %FLDK PIC G(3) DISPLAY-1."}},
      {"double-byte group form on target 5", static_cast<Tvl_MapVariable*>(m.findMapVariable("FLDK")), false, true,
       {"15 %FLDK.", "17 QYWINP-DATA PIC G(3) USAGE DISPLAY-1.",
        "17 QYWINP-BYTE REDEFINES QYWINP-DATA PIC G(1) OCCURS 3 TIMES USAGE DISPLAY-1."}},
      {"character group form", static_cast<Tvl_MapVariable*>(m.findMapVariable("FLDC")), false, true,
       {"15 %FLDC.", "17 QYWINP-DATA PIC X(3).", "17 QYWINP-BYTE REDEFINES QYWINP-DATA PIC X(1) OCCURS 3 TIMES."}},
  };
  for (const Case& c : cases) {
    // A variable that wasn't found stays null through the static_cast, so this check catches it
    // before the call below uses it.
    ASSERT_NE(c.v, nullptr) << c.what;
    EXPECT_EQ(sentences(write([&] { c.v->genInternalItem(c.asFiller, c.withoutValues); })), named(c.lines)) << c.what;
  }
}

TEST_F(MapDefinitions, UnnamedFieldInNoView) {
  define(3, {{"MAP1", mapOf({var("FLDA", 1, 4), var(std::string(1, '\0'), 2, 6)})}, {"MAP2", mapOf({var(std::string(1, '\0'), 1, 6)})}});
  const Tvl_Map& m = map("MAP1");
  const Strings lines = write([&] { m.genInternalMapDefinition(0); });
  const Strings s = sentences(lines);
  EXPECT_EQ(countContaining(s, "PIC X(6)"), 1u) << testing::PrintToString(s);  // only the group's name
  // One match means that FLDA has its data group and no redefinition, and that the unnamed field
  // has no group at all.
  EXPECT_EQ(countContaining(s, "QYWMAP-DATA-"), 1u);
  EXPECT_EQ(count(s, "COPY UQKAHAS2."), 1u);
  EXPECT_EQ(countContaining(s, "COPY UQKAHAS2 SUPPRESS"), 0u);
  // The header's 112, then 31 adjunct bytes, 4 of data and 1 pad for FLDA, 148 in all. The unnamed
  // field's 6 bytes are absent.
  EXPECT_EQ(declared(lines, m), 112u + 31 + 4 + 1);

  const Tvl_Map& only = map("MAP2");
  const Strings c = sentences(write([&] { only.genCallStructure(0); }));
  // With no named variable the call area still gets a one-byte filler, since a COBOL group needs
  // at least one elementary item.
  EXPECT_EQ(c, (Strings{"01 QYWAE-" + only.genName().str() + ".", "05 QYWMAP-DATA.", "15 FILLER PIC X(1) VALUE SPACES."}));
  // Nothing may be written in either direction, as there is no variable to copy.
  EXPECT_TRUE(write([&] { only.moveDataFromCall(); only.moveDataToCall(); }).empty());
  const Strings d = sentences(write([&] { only.genInternalMapDefinition(0); }));
  EXPECT_FALSE(has(d, "05 QYWMAP-DATA."));
  EXPECT_FALSE(has(d, "05 QYWIMAP-ADJUNCTS."));
}

TEST_F(MapDefinitions, MapGroupProgramTakesPrintMapsWithoutValues) {
  // One display map and one print map in the same group show the selection: only PMAP may produce
  // a definition.
  define(3, {{"DMAP", mapOf({var("FLDA", 1, 4)})}, {"PMAP", mapOf({var("FLDB", 1, 4)}, true)}});
  Task_GenMapGroup task("GRP");
  task.mapGroup = taskSet.appl->mapGroup;
  const Strings s = sentences(write([&] { task.genMspInternalMapDefinitions(); }));
  EXPECT_EQ(countContaining(s, "01 QYWMP-"), 1u);
  EXPECT_TRUE(has(s, "01 QYWMP-" + map("PMAP").genName().str() + " SYNCHRONIZED."));
  // Level 88 entries are exempt because a condition name consists of its VALUE clause and takes no
  // storage.
  for (const std::string& l : s)
    if (l.rfind("88 ", 0) != 0) { EXPECT_EQ(l.find("VALUE"), std::string::npos) << l; }
  EXPECT_TRUE(has(s, "05 QYWMAP-ID PIC X(8)."));
  EXPECT_TRUE(has(s, "10 QYWMAP-RSVD PIC X(4)."));
  EXPECT_TRUE(has(s, named("15 %FLDB.")));  // the group form of a named item
}

TEST_F(MapDefinitions, AdjunctCommentAtCommentLevelOne) {
  define(3, {{"MAP1", mapOf({var("FLDA", 1, 4), var("FLDB", 2, 4)})}});
  // Must follow define(), which sets the level to 0.
  taskSet.commentLvl = 1;
  const Strings lines = write([&] { map("MAP1").genInternalMapDefinition(0); });
  size_t comment = 0;
  while (comment < lines.size() && lines[comment].find("Adjunct fields of the variable fields") == std::string::npos)
    ++comment;
  ASSERT_LT(comment, lines.size()) << testing::PrintToString(lines);
  // The comment has to stand directly above the first COPY. The four leading blanks put the
  // statement in column 12, as the program text starts in column 8.
  EXPECT_EQ(testkit::programText(lines[comment + 1]), "    COPY UQKAHAS2.");
}

// ---- the call area ------------------------------------------------------------------

TEST_F(MapDefinitions, CallAreaAndMoves) {
  // Covers the three shapes of an entry: a character item, a number cut from 20 to 18 digits, and
  // a variable with three fields that becomes one table of three entries.
  define(3, {{"MAP1", mapOf({var("FLDC", 1, 10), var("FLDN", 2, 20, kNumericType), var("FLDR", 3, 4), var("FLDR", 4, 4),
                             var("FLDR", 5, 4)})}});
  const Tvl_Map& m = map("MAP1");
  const std::string M = m.genName().str();
  // Each entry has six blanks and a two-byte length in front of its data, eight bytes in all. The
  // length is that of the data alone, so the numeric field shows +18 and one FLDR occurrence +4.
  const Strings ws = sentences(write([&] { m.genCallStructure(0); }));
  EXPECT_EQ(ws, (Strings{"01 QYWAE-" + M + ".", "05 QYWMAP-DATA.", "10 FILLER.",
                         "15 FILLER PIC X(6) VALUE SPACES.", "15 QYWHAST-ALNG PIC S9(4) COMP VALUE +10.",
                         named("15 %FLDC PIC X(10)."), "10 FILLER.", "15 FILLER PIC X(6) VALUE SPACES.",
                         "15 QYWHAST-ALNG PIC S9(4) COMP VALUE +18.", named("15 %FLDN PIC S9(18)."),
                         "10 FILLER OCCURS 3 TIMES.", "15 FILLER PIC X(6) VALUE SPACES.",
                         "15 QYWHAST-ALNG PIC S9(4) COMP VALUE +4.", named("15 %FLDR PIC X(4).")}));
  // Argument 1 asks for the linkage form, which has the same layout without VALUE clauses, because
  // the storage belongs to the caller.
  const Strings linkage = sentences(write([&] { m.genCallStructure(1); }));
  EXPECT_EQ(countContaining(linkage, "VALUE"), 0u);
  EXPECT_TRUE(has(linkage, named("15 %FLDN PIC S9(18).")));  // never the group form

  // The statements as written (a long one may go on in the next line), and
  // the column each starts in.
  auto statements = [](const Strings& lines) {
    Strings out;
    for (const std::string& l : lines) {
      const std::string t = testkit::programText(l);
      const size_t at = t.find_first_not_of(' ');
      const std::string word = t.substr(at, t.find(' ', at) - at);
      if (word == "MOVE" || word == "TO" || word == "PERFORM" || word == "VARYING" || word == "UNTIL" ||
          word == "END-PERFORM" || out.empty())
        out.push_back(std::to_string(at + 8) + " " + t.substr(at));
      else
        out.back() += " " + t.substr(at);
    }
    return out;
  };
  const Strings in = statements(write([&] { m.moveDataFromCall(); }));
  const Strings out = statements(write([&] { m.moveDataToCall(); }));
  // The number is moved with reference modification, which makes it a character move: the bytes
  // are copied as they are, with no numeric conversion. In the loop TEST AFTER checks the index
  // once the body has run, so UNTIL QYWMAP-INDEX = 3 handles entries 1, 2 and 3; a test before the
  // body would leave out the third.
  const Strings expectIn = named(Strings{
      "12 MOVE %FLDC OF QYWAE-" + M,
      "14 TO %FLDC OF QYWMP-" + M,
      "12 MOVE %FLDN OF QYWAE-" + M + "(1:LENGTH OF %FLDN OF QYWAE-" + M + ")",
      // Too long for column 14: the formatter moves it back to area B.
      "12 TO %FLDN OF QYWMP-" + M + "(1:LENGTH OF %FLDN OF QYWMP-" + M + ")",
      "12 PERFORM WITH TEST AFTER",
      "14 VARYING QYWMAP-INDEX FROM 1 BY 1",
      "14 UNTIL QYWMAP-INDEX = 3",
      "14 MOVE %FLDR OF QYWAE-" + M + "(QYWMAP-INDEX)",
      "16 TO %FLDR OF QYWMP-" + M + "(QYWMAP-INDEX)",
      "12 END-PERFORM",
  });
  EXPECT_EQ(in, expectIn);
  // The way back has the same shape with the two areas swapped.
  Strings swapped;
  // The swap goes through a temporary prefix. Replacing QYWAE- by QYWMP- directly would make the
  // two areas indistinguishable. All three prefixes have six characters, so the expected columns
  // stay valid.
  for (std::string l : expectIn) {
    for (size_t at; (at = l.find("QYWAE-")) != std::string::npos;) l.replace(at, 6, "QYWXX-");
    for (size_t at; (at = l.find("QYWMP-")) != std::string::npos;) l.replace(at, 6, "QYWAE-");
    for (size_t at; (at = l.find("QYWXX-")) != std::string::npos;) l.replace(at, 6, "QYWMP-");
    swapped.push_back(l);
  }
  EXPECT_EQ(out, swapped);
}

// The internal definition is expected once in working storage in every case. The call area appears
// there when the program passes a map of its own, and in linkage when it receives the map. A
// program that receives a map and passes it on gets the linkage area only, as a second declaration
// would duplicate the names.
TEST_F(MapDefinitions, CallAreasOfTheApplication) {
  struct Case {
    const char* what;
    uint8_t type;
    bool output, parameter;
    size_t workingStorage, linkage;
  } cases[] = {
      {"main program, output argument", 0, true, false, 1, 0},
      {"main program, not passed", 0, false, false, 0, 0},
      {"called program receiving the map it passes on", 2, true, true, 0, 1},
      {"called program passing its own map", 2, true, false, 1, 0},
      {"called batch program receiving the map", 3, false, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture::TearDown();
    RunFixture::SetUp();
    members_.drop(testkit::kMap);
    members_.drop(testkit::kMapGroup);
    members_.drop(testkit::kAppl);
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
    ApplSpec appl;
    appl.type = c.type;
    if (c.parameter) appl.callParms = {{2, "MAP1"}};
    Tvl_Appl* a = define(3, {{"MAP1", mapOf({var("FLDA", 1, 4)})}}, appl);
    ASSERT_NE(a, nullptr);
    Tvl_Map& m = map("MAP1");
    // Set directly on the map in the model, after define() and before the structures are
    // generated, because the generators called below depend on it.
    m.usedAsOutputParm = c.output;
    Task_GenAppl task("APP1");
    task.appl = a;
    const Strings ws = sentences(write([&] { task.genMapStructures(); }));
    EXPECT_EQ(countContaining(ws, "01 QYWMP-"), 1u);
    EXPECT_EQ(countContaining(ws, "01 QYWAE-"), c.workingStorage);
    const Strings ls = sentences(write([&] { task.genLinkageMapStructures(); }));
    EXPECT_EQ(countContaining(ls, "01 QYWAE-"), c.linkage) << messages();
    EXPECT_EQ(countContaining(ls, "VALUE"), 0u);
  }
}

// Text comparison can't show that the pieces fit together, so here a compiler checks the
// definitions, call area and moves in one program. The fields cover a table, a number, an odd
// length and a date. A missing cobc fails the test instead of skipping it.
TEST_F(MapDefinitions, DefinitionsAreasAndMovesCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  for (int target : {3, 5}) {
    SCOPED_TRACE(target);
    RunFixture::TearDown();
    RunFixture::SetUp();
    members_.drop(testkit::kMap);
    members_.drop(testkit::kMapGroup);
    members_.drop(testkit::kAppl);
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
    define(target, {{"MAP1", mapOf({var("FLDA", 1, 10), var("FLDA", 2, 10), var("FLDA", 3, 10),
                                    var("FLDN", 4, 20, kNumericType), var("FLDO", 5, 7), var("FLDD", 6, 8)})},
                    {"PMAP", mapOf({var("FLDP", 1, 4)}, true)}});
    static_cast<Tvl_MapVariable*>(map("MAP1").findMapVariable("FLDD"))->dateFormat = "SYSJULIAN";
    // The frame declares QYWMAP-INDEX itself, because the generated PERFORM loops for the repeated
    // FLDA use it as their counter.
    std::string text = "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. MAPS.\n       DATA DIVISION.\n"
                       "       WORKING-STORAGE SECTION.\n       01  QYWMAP-INDEX PIC S9(4) COMP.\n";
    auto add = [&text](const Strings& lines) {
      for (const auto& l : lines) text += l + "\n";
    };
    const Tvl_Map& m = map("MAP1");
    // Both areas of MAP1 must be declared, as the moves copy between them. PMAP has no moves and
    // only adds its print map definition to the compilation.
    add(write([&] { m.genInternalMapDefinition(0); m.genCallStructure(0); map("PMAP").genInternalMapDefinition(0); }));
    text += "       PROCEDURE DIVISION.\n";
    add(write([&] { m.moveDataFromCall(); m.moveDataToCall(); }));
    text += "           GOBACK.\n";
    const testkit::CobcResult r = testkit::cobcCheck(text, target, dir_, "MAPS");
    EXPECT_TRUE(r.passed) << r.output << r.source;
  }
}

}  // namespace
