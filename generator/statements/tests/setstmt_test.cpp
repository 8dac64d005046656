// SET: the keywords and the target kind they ask for, the marks of the
// analysis, and the lines written for each kind of target.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "exprtest.h"
#include "parts.h"
#include "records.h"
#include "shapesymbol.h"
#include "sink.h"
#include "stmtfixture.h"

namespace {

using Lines = std::vector<std::string>;
using testkit::ShapeSymbol;

// Turns a target name and a few keywords into generated lines. set() builds the node and the
// statement, analyse() runs the passes, and lines() chains both and adds generation. Maps, records
// and symbols must exist before analysis, which looks the target up by name.
class SetTest : public StatementRun {
 protected:
  void SetUp() override {
    StatementRun::SetUp();
    // Both values come after the base set-up. The service name reappears as the literal in the
    // CALL lines that MapStates expects, and GROUP1 is the group that map() gives its maps.
    taskSet.uqkSVC = "UQKRSVCS";
    appl_->mapGroupName = "GROUP1";
  }
  // A SET node over the target name and the keywords, made by hand so that
  // words the parser refuses reach the statement too.
  std::unique_ptr<Tvl_SetStatement> set(const char* target, std::initializer_list<const char*> words) {
    auto* n = exprtest::make<SetNode>(kNodeSet);
    n->target.set(exprtest::token(target));
    // One word is stored as a bare token and several as a linked list, so the tests reach the
    // statement with both shapes of operand.
    if (words.size() == 1) {
      n->value.set(exprtest::token(*words.begin()));
    } else {
      std::vector<Node*> items;
      for (const char* w : words) items.push_back(exprtest::token(w));
      n->value.set(list(items));
    }
    return std::make_unique<Tvl_SetStatement>(reinterpret_cast<Node*>(n), 0);
  }
  // Chains one cell per item in the given order and returns the header as a plain node. With no
  // items the header has no first cell and a null last.
  Node* list(const std::vector<Node*>& items) {
    auto* h = exprtest::make<LinkedListHeader>(kNodeLinkedList);
    LinkedListCell* last = nullptr;
    for (Node* i : items) {
      auto* c = static_cast<LinkedListCell*>(partmem::allocate(sizeof(LinkedListCell)));
      // The last cell's next link is not written anywhere below, so this clearing is what ends the
      // chain.
      std::memset(c, 0, sizeof *c);
      c->item.set(i);
      if (last)
        last->next.set(c);
      else
        h->first.set(c);
      last = c;
    }
    h->last.set(last);
    return reinterpret_cast<Node*>(h);
  }
  // The usage pass and the second phase build on what the first phase resolved, so the order
  // matters. A target that the keywords do not admit throws CndSevereError from here.
  void analyse(Tvl_SetStatement& s) {
    s.analyzePhase1(*appl_, none_, nullptr);
    s.analyzePhase1Usage(*appl_, nullptr);
    s.analyzePhase2(*appl_, nullptr);
  }
  // The sink is created after analysis and before generate(), so it holds the lines of generation
  // alone. The result is empty when the statement writes nothing, as for SCAN on a serial record.
  Lines lines(const char* target, std::initializer_list<const char*> words) {
    auto s = set(target, words);
    analyse(*s);
    testkit::GenSink sink;
    s->generate(*appl_, nullptr, nullptr);
    Lines out;
    // Each line is copied because its trailing blanks are cut off, which keeps padding out of the
    // comparisons.
    for (std::string l : sink.lines()) {
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  // Returns a reference into shapes_, which stays valid while further symbols are added. Tests
  // rely on that when they keep one symbol and create the next.
  ShapeSymbol& sym(const char* name, Enum_Symbol kind, uint8_t type = dt_CHA, int32_t bytes = 4) {
    return shapes_.emplace_back(kind, type, bytes, 0, name);
  }
  // No call here registers the map, yet a SET of its name resolves to this very object.
  Tvl_Map* map(const char* name, bool print = false) {
    auto* m = new Tvl_Map(AString(name), AString("GROUP1"));
    m->setGenName(name);
    m->isPrintMap = print;
    return m;
  }
  // Size and type steer what is generated: a size of 0 turns the PERFORM for EMPTY into an
  // INITIALIZE, and the default type 3 is a serial record, for which SCAN writes nothing.
  Tvl_Record* record(const char* name, uint32_t size, uint8_t type = 3) {
    auto* r = new Tvl_Record(AString(name));
    r->setGenName(name);
    r->recordMaxSize = size;
    r->recordType = type;
    return r;
  }
  // Gives two lines per condition, so four conditions make eight lines. The USE-ATTR condition is
  // spelled out by hand in the tests because its second line starts at 16 and not at 14.
  static Lines of(const std::string& area, std::initializer_list<const char*> conditions) {
    Lines out;
    for (const char* c : conditions) {
      out.push_back(at(12, std::string("SET ") + c));
      out.push_back(at(14, "OF " + area + " TO TRUE"));
    }
    return out;
  }
  static Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }

  FuncFixUpProcessor none_;
  // A deque and not a vector: appending to it does not move the symbols that tests already refer
  // to.
  std::deque<ShapeSymbol> shapes_;
};

// ---- keywords and analysis ------------------------------------------------------------

TEST_F(SetTest, KeywordsChooseTheTargetKind) {
  Tvl_Map* m = map("MAP1");
  auto clear = set("MAP1", {"CLEAR"});
  analyse(*clear);
  EXPECT_EQ(clear->target.symbol, static_cast<Tvl_Symbol*>(m));
  EXPECT_TRUE(appl_->hasTerminalMapIO);
  EXPECT_FALSE(appl_->hasPrintMapIO);
  map("PMAP1", true);
  // The temporary statement lives until the end of this expression, long enough for all its
  // passes. The print flag was still off after MAP1, so it is this print map that raises it.
  analyse(*set("PMAP1", {"PAGE"}));
  EXPECT_TRUE(appl_->hasPrintMapIO);
  // EMPTY admits a map too: it marks the map I/O kind.
  appl_->hasTerminalMapIO = 0;
  map("MAP2");
  auto emptyMap = set("MAP2", {"EMPTY"});
  // The terminal flag was cleared above, so it can come back on only through this SET.
  analyse(*emptyMap);
  EXPECT_EQ(emptyMap->target.symbol->symbolType(), sym_Map);
  EXPECT_TRUE(appl_->hasTerminalMapIO);

  Tvl_Record* r = record("REC1", 10);
  auto empty = set("REC1", {"EMPTY"});
  analyse(*empty);
  EXPECT_TRUE(r->usedInSetEmpty);
  analyse(*set("REC1", {"SCAN"}));
  EXPECT_TRUE(r->usedInSetScan);

  ShapeSymbol& field = sym("FLD1", sym_MapVar).ownedBy(*m);
  // The two words act side by side: CURSOR sets its own flag while BRIGHT gives intensity 3.
  auto cursor = set("FLD1", {"CURSOR", "BRIGHT"});
  analyse(*cursor);
  EXPECT_EQ(cursor->target.symbol, &field);
  EXPECT_TRUE(cursor->setCursor);
  EXPECT_EQ(cursor->intensity, 3);
  EXPECT_TRUE(cursor->attributeChange);

  ShapeSymbol& item = sym("ITEM1", sym_RecordItem8000);
  auto null = set("ITEM1", {"NULL"});
  analyse(*null);
  EXPECT_EQ(null->target.symbol, &item);
  // A record item is no map variable: a field keyword does not find it.
  auto wrong = set("ITEM1", {"BRIGHT"});
  EXPECT_THROW(analyse(*wrong), CndSevereError);
}

TEST_F(SetTest, LaterKeywordsOfAGroupWin) {
  // Three groups of two words each, where the second replaces the first: RED leaves colour 3,
  // USCORE highlight 4 and AUTOSKIP protection 3. No analysis runs, so the constructor alone
  // decodes the words and F need not exist.
  auto s = set("F", {"BLUE", "RED", "NOHILITE", "USCORE", "PROTECT", "AUTOSKIP"});
  EXPECT_EQ(s->colour, 3);
  EXPECT_EQ(s->highlight, 4);
  EXPECT_EQ(s->protection, 3);
  // A colour does not count as an attribute change, but MODIFIED does. The generated lines keep
  // the same split, with QYWHAST-USE-XATTR for colours and QYWHAST-USE-ATTR for words such as
  // BRIGHT.
  EXPECT_FALSE(set("F", {"BLUE"})->attributeChange);
  EXPECT_TRUE(set("F", {"MODIFIED"})->attributeChange);
}

TEST_F(SetTest, UnknownKeywords) {
  // Words of three to eight characters that are no keyword (three: any but RED).
  for (const char* word : {"BLUX", "BLUEX", "CURSOX", "DEFINEX", "MODIFIEX", "ABC"}) {
    SCOPED_TRACE(word);
    // The lambda only builds the statement, so the refusal comes from the constructor, before the
    // target is looked up.
    expectSevere([&] { set("F", {word}); }, "YRBPSSET", "Invalid Set operand");
  }
  // Shorter and longer words are no keywords and are ignored.
  auto ignored = set("F", {"AB", "BLUEYELLOW", "RED"});
  // An ignored word does not end the scan: RED stands after two of them and still sets the colour.
  EXPECT_EQ(ignored->colour, 3);
}

// ---- generation --------------------------------------------------------------------------

TEST_F(SetTest, NullItemsByType) {
  struct Case {
    uint8_t type;
    const char* value;
  } cases[] = {{dt_HEX, "LOW-VALUES"}, {dt_CHA, "SPACES"}, {dt_DBCS, "SPACES"}, {dt_NUM, "ZERO"}, {dt_PACK, "ZERO"}};
  int n = 0;
  Tvl_Record* row = record("ROW1", 10, 6);
  for (const Case& c : cases) {
    // The counter gives every case a name of its own, SQLI0 to SQLI4, so a lookup cannot hit the
    // symbol of an earlier case.
    const std::string name = "SQLI" + std::to_string(n++);
    sym(name.c_str(), sym_RecordItem8000, c.type).ownedBy(*row).setQualName(AString(name + " OF ROW1"));
    const Lines l = lines(name.c_str(), {"NULL"});
    ASSERT_EQ(l.size(), 2u);
    // The indicator in QYWSQL-ROW1-I gets -1 first, then the item itself gets the neutral value of
    // its type. SQLI0 is dt_HEX, so LOW-VALUES goes to SQLI0 OF ROW1.
    EXPECT_EQ(l[0], at(12, "MOVE -1 TO " + name + " OF QYWSQL-ROW1-I"));
    EXPECT_EQ(l[1], at(12, std::string("MOVE ") + c.value + " TO " + name + " OF ROW1"));
  }
  sym("PARM5", sym_CallParm5, dt_HEX);
  // A parameter keeps its null mark in a -STATE field of its own instead of an indicator record.
  EXPECT_EQ(lines("PARM5", {"NULL"}),
            (Lines{at(12, "MOVE -1 TO PARM5-STATE"), at(12, "MOVE LOW-VALUES TO PARM5")}));
}

TEST_F(SetTest, MapStates) {
  map("MAP1");
  // The check that follows every service call, shared by the expectations below.
  const Lines test = {at(12, "IF QYWRTS-TERMINATE"), at(14, "GO TO QYWTERMINATE"), at(12, "END-IF")};
  control_.targSys = 3;
  EXPECT_EQ(lines("MAP1", {"CLEAR"}),
            join({{at(12, "MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID"),
                   at(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(42, "QYWMSR-REQUEST-BLOCK"),
                   at(42, "QYWMP-MAP1")},
                  test}));
  map("PMAP", true);
  control_.targSys = 11;
  // The print map goes through QYWAPP-MSP-PROGRAM, and the call is closed by END-CALL, unlike the
  // literal CALL for MAP1.
  EXPECT_EQ(lines("PMAP", {"CLEAR"}),
            join({{at(12, "SET QYWMSR-SET-CLEAR TO TRUE"), at(12, "CALL QYWAPP-MSP-PROGRAM USING QYWRTS-CONTROL-BLOCK"),
                   at(42, "QYWMSR-REQUEST-BLOCK"), at(42, "QYWMP-PMAP"), at(12, "END-CALL")},
                  test}));
  control_.targSys = 3;
  // Here the request block is the first parameter; the control block is not passed.
  EXPECT_EQ(lines("PMAP", {"EMPTY"}),
            join({{at(12, "SET QYWMSR-SET-EMPTY TO TRUE"), at(12, "CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK"),
                   at(42, "QYWMP-PMAP"), at(12, "END-CALL")},
                  test}));
  // Written in a fixed order whatever the order of the words.
  const Lines all = lines("MAP1", {"EMPTY", "CLEAR", "ALARM", "PAGE"});
  // PAGE and ALARM take one line each. CLEAR and EMPTY take seven each, four for the call and
  // three for the check. CLEAR therefore fills 2 to 8 and EMPTY 9 to 15, sixteen lines in all.
  ASSERT_EQ(all.size(), 2u + 2 * 7);
  EXPECT_EQ(all[0], at(12, "SET QYWMSR-SET-PAGE TO TRUE"));
  EXPECT_EQ(all[1], at(12, "SET QYWMAP-ALARM-SET OF MAP1 TO TRUE"));
  EXPECT_EQ(all[2], at(12, "MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID"));
  EXPECT_EQ(all[9], at(12, "MOVE QYWRTS-SET-MAP-EMPTY TO QYWMSR-FUNCTION-ID"));
  EXPECT_EQ(all[15], at(12, "END-IF"));
}

TEST_F(SetTest, RecordStates) {
  record("REC1", 10);
  record("REC0", 0);
  EXPECT_EQ(lines("REC1", {"EMPTY"}), (Lines{at(12, "PERFORM QYWSETEMP-REC1")}));
  EXPECT_EQ(lines("REC0", {"EMPTY"}), (Lines{at(12, "INITIALIZE REC0")}));
  EXPECT_TRUE(lines("REC1", {"SCAN"}).empty());  // a serial record
  record("SEG1", 10, 5);
  EXPECT_EQ(lines("SEG1", {"SCAN"}), (Lines{at(12, "SET QYWSCAN-SEG1-SW-ON TO TRUE")}));
  Tvl_Record* indexed = record("KSDS1", 10, 0);
  // For this record type the switch is named after the file and not the record, so a file with a
  // generated name must be attached before generation.
  indexed->file = new Tvl_File(AString("FILE1"));
  indexed->file->setGenName("QYWF1");
  EXPECT_EQ(lines("KSDS1", {"SCAN"}), (Lines{at(12, "SET QYWFILE-QYWF1-SCAN-SW-ON TO TRUE")}));
}

TEST_F(SetTest, FieldAttributes) {
  Tvl_Map* m = map("MAP1");
  sym("FLD1", sym_MapVar).ownedBy(*m).setQualName("FLD1 OF MAP1");
  const std::string x = "FLD1 OF QYWIMAP-MAP1";
  // Without a subscript the cursor goes to occurrence 1.
  EXPECT_EQ(lines("FLD1", {"CURSOR"}),
            join({{at(12, "MOVE \"FLD1\""), at(14, "TO QYWMAP-CURSOR-OUT-NAME OF MAP1"),
                   at(12, "MOVE 1 TO QYWMAP-CURSOR-OUT-OCC OF MAP1")},
                  of(x, {"QYWHAST-NO-ASTERISK-FILL"})}));
  // BRIGHT alone still writes a complete set of base attributes: unmodified, alphameric and
  // unprotected are filled in for the words not given.
  EXPECT_EQ(lines("FLD1", {"BRIGHT"}),
            join({of(x, {"QYWHAST-NO-ASTERISK-FILL"}),
                  {at(12, "SET QYWHAST-USE-ATTR"), at(16, "OF " + x + " TO TRUE")},
                  of(x, {"QYWHAST-SET-UNMODIFIED", "QYWHAST-SET-ALPHAMERIC", "QYWHAST-SET-UNPROTECT",
                         "QYWHAST-BRIGHT-DETECT"})}));
  EXPECT_EQ(lines("FLD1", {"BLUE", "USCORE"}),
            join({of(x, {"QYWHAST-NO-ASTERISK-FILL", "QYWHAST-USE-XATTR", "QYWHAST-BLUE", "QYWHAST-USCORE"})}));
  EXPECT_EQ(lines("FLD1", {"NOHILITE"}),
            join({of(x, {"QYWHAST-NO-ASTERISK-FILL", "QYWHAST-USE-XATTR", "QYWHAST-NO-HILITE"})}));
  // FULL replaces the no-fill condition that the other cases start with, and DEFINED writes its
  // resets without any USE-ATTR or USE-XATTR line.
  EXPECT_EQ(lines("FLD1", {"FULL", "DEFINED"}),
            of(x, {"QYWHAST-ASTERISK-FILL", "QYWHAST-OUTPUT-SELECTED", "QYWHAST-SET-DEFINED",
                   "QYWHAST-SET-DEFINED-XATTR", "QYWHAST-ATTR-ALL-RESET", "QYWHAST-XATTR-ALL-RESET",
                   "QYWHAST-MDT-DEFAULT"}));
  // A subscript names the occurrence the cursor goes to.
  sym("FLDS", sym_MapVar).ownedBy(*m).occurring(3);
  // Built by hand because set() takes a plain name as target and cannot express FLDS(2).
  auto* n = exprtest::make<SetNode>(kNodeSet);
  n->target.set(exprtest::subscript(exprtest::token("FLDS"), exprtest::integer("2")));
  n->value.set(exprtest::token("CURSOR"));
  Tvl_SetStatement indexed(reinterpret_cast<Node*>(n), 0);
  analyse(indexed);
  ASSERT_NE(indexed.target.indexSymbol, nullptr);
  testkit::GenSink sink;
  indexed.generate(*appl_, nullptr, nullptr);
  const Lines cursor = sink.lines();
  ASSERT_GE(cursor.size(), 4u);
  EXPECT_EQ(cursor[2], at(12, "MOVE " + indexed.target.indexSymbol->qualName().str()));
  EXPECT_EQ(cursor[3], at(14, "TO QYWMAP-CURSOR-OUT-OCC OF MAP1"));
  // A parameter item of type 4 names its own attribute area and cursor.
  sym("P4", sym_CallParm4, dt_NUM);
  // MODIFIED and PROTECT replace the defaults seen with BRIGHT, and with no intensity given the
  // last condition is QYWHAST-DISP-NOT-DETECT.
  EXPECT_EQ(lines("P4", {"CURSOR", "MODIFIED", "PROTECT"}),
            join({{at(12, "MOVE P4-NAME"), at(14, "TO QYWMAP-CURSOR-OUT-NAME OF P4-CURSOR"), at(12, "MOVE P4-OCC"),
                   at(14, "TO QYWMAP-CURSOR-OUT-OCC OF P4-CURSOR")},
                  of("P4-ATTR", {"QYWHAST-NO-ASTERISK-FILL"}),
                  {at(12, "SET QYWHAST-USE-ATTR"), at(16, "OF P4-ATTR TO TRUE")},
                  of("P4-ATTR", {"QYWHAST-SET-MODIFIED", "QYWHAST-SET-ALPHAMERIC", "QYWHAST-SET-PROTECT",
                                 "QYWHAST-DISP-NOT-DETECT"})}));
}

TEST_F(SetTest, OtherTargetsStopGeneration) {
  sym("TBL1", sym_Table);
  // A two-letter word is ignored, so the statement carries no keyword. Analysis is skipped and the
  // table is put in as target directly, which lets generate() meet a kind it has no lines for.
  auto s = set("TBL1", {"AB"});
  s->target.symbol = &shapes_.back();
  // Emptied first, so that the text found below can come only from generate().
  clearMessages();
  testkit::GenSink sink;
  EXPECT_THROW(s->generate(*appl_, nullptr, nullptr), CndSevereError);
  EXPECT_NE(messages().find("Invalid target type for SET"), std::string::npos);
  EXPECT_NE(messages().find("YRBPGSET"), std::string::npos);
}

}  // namespace
