// The analyses one by one, on small models built from flat parts: records,
// tables, files, processes, the hierarchical database, maps, the application
// and the common analysis.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "flatparts.h"
#include "funcfixup.h"
#include "links.h"
#include "parts.h"
#include "support.h"
#include "taskset.h"

namespace {

// Organisation numbers given to RecordSpec::org and compared with a record's recordType or a
// file's organisation. Two more, 1 and 7, appear as local constants in the tests that need them.
constexpr uint8_t kIndexed = 0, kSerial = 2, kWorkStor = 3, kHquSeg = 5, kSqlRow = 6;

// No parent is passed: nesting comes from the order of the fields in the spec and their level
// numbers, so a level 10 field placed after a level 5 field becomes its child.
FieldSpec field(const std::string& name, uint8_t level, ItemDefinition def, uint16_t occurs = 1) {
  FieldSpec f;
  f.name = name;
  f.level = level;
  f.def = def;
  f.occurs = occurs;
  return f;
}

// Fixture that builds small models by hand. Each builder makes a flat part, wraps it in a member
// definition and constructs the Tvl_ object on top, so the object points into the containers
// below. The Tvl_ objects enter the model's class lists, which is how the analyses find them
// without being handed them.
class Analysis : public RunFixture {
 protected:
  // The base class is torn down first, while the flat parts that model objects point to still
  // exist; only then are the parts freed. The deques are not emptied here, so names and
  // definitions last as long as the fixture.
  void TearDown() override {
    RunFixture::TearDown();
    for (auto& f : frees_) f();
    frees_.clear();  // a test that starts a fresh run frees each part once
  }
  // Takes charge of a flat part: its free function is queued and runs in TearDown, so callers must
  // not free the part themselves. The lambda holds both pointers by value and so stays valid after
  // the return.
  template <class Head>
  Head* keep(Head* part, uint32_t (*freeFn)(Head*)) {
    // EXPECT rather than ASSERT because a fatal assertion can stand only in a function returning
    // void; a null part is reported and the test goes on.
    EXPECT_NE(part, nullptr);
    frees_.push_back([part, freeFn] { freeFn(part); });
    return part;
  }
  // Each call adds one more record to the class list, and later analyses that walk the list see
  // it, even when the caller drops the returned pointer.
  Tvl_Record* record(const std::string& name, const RecordSpec& spec) {
    auto* part = keep(buildRecord(spec), &CmnFreeExpandedRcd);
    // The name is stored before the member is filled, because the member takes the character
    // pointer of the stored copy, not that of the caller's string, which may be a temporary.
    names_.push_back(name);
    auto& m = recordMembers_.emplace_back();
    m = YrbRecordMemberDefinition{{part, names_.back().c_str(), "", ""}, 1, "H"};
    return new Tvl_Record(&m);
  }
  // Builds an indexed record. With flags 1 and altOf set it becomes an alternate specification,
  // which may have no fields of its own until applyAltSpec takes them from the record named in
  // altOf.
  Tvl_Record* indexed(const std::string& name, const std::string& file, const std::vector<FieldSpec>& fields,
                      const std::string& key, uint8_t flags = 0, const std::string& altOf = "") {
    RecordSpec rs;
    rs.org = kIndexed;
    rs.fileName = file;
    rs.key = key;
    rs.fields = fields;
    rs.flags = flags;
    // The base of an alternate specification travels in the same spec field that names the
    // redefined record of a working-storage record.
    rs.redefines = altOf;
    return record(name, rs);
  }
  Tvl_Table* table(const std::string& name, const TableSpec& spec) {
    auto* part = keep(buildTable(spec), &CmnFreeExpandedTbl);
    names_.push_back(name);
    auto& m = tableMembers_.emplace_back();
    m = YrbTableMemberDefinition{{part, names_.back().c_str(), "", ""}, 1};
    return new Tvl_Table(&m);
  }
  // In the rows given to this helper a leading 2 opens a database PCB and a leading 0 adds a
  // segment with its name and its parent, the root having "0" as parent. Segments follow the PCB
  // they belong to, so the row order matters.
  Tvl_Psb* psb(const std::string& name, const std::vector<PsbRecordSpec>& records) {
    auto* part = keep(buildPsb(records), &CmnFreeExpandedPsb);
    names_.push_back(name);
    auto& m = members_.emplace_back();
    m = YrbMemberDefinition{part, names_.back().c_str(), "", ""};
    return new Tvl_Psb(&m);
  }
  Tvl_File* file(const std::string& name, int32_t kind, int32_t pcbNumber = 0) {
    auto& node = fileNodes_.emplace_back();
    // The clearing has to come before the assignments below, as it wipes the whole node; the
    // fields not set here stay zero.
    std::memset(&node, 0, sizeof node);
    names_.push_back(name);
    node.fileName = names_.back().c_str();
    node.systemName = node.fileName;
    node.kind = kind;
    node.pcbNumber = pcbNumber;
    return new Tvl_File(&node);
  }
  // Sets the object by name only. objectRecord, objectMap and processPcb stay unbound until
  // analyzeProcess runs or the test sets them itself, which the tests calling analyzeFile or
  // analyzeHQU directly have to do.
  Tvl_Process* process(const std::string& name, const std::string& object, uint8_t option) {
    auto* p = new Tvl_Process(AString(name));
    p->procObjectName = object;
    p->procOption = option;
    return p;
  }
  // A process with one local-storage item of `bytes` characters, L-<name>.
  Tvl_Process* withLocalStorage(const char* name, uint32_t bytes) {
    Tvl_Process* p = process(name, "", 0);
    p->fixUps = new FuncFixUpProcessor();
    auto* ref = new Tvl_NameRef(AString("L-") + name, 3);
    // The reference is bound to its item here by hand, so the stack analysis can read the length
    // without a name lookup having run before it.
    ref->symbol = new Tvl_SpecialItem(AString("L-") + name, dt_CHA, bytes, 0);
    seqAppend<Tvl_NameRef*>(p->fixUps->localRefs, ref);
    return p;
  }
  // A database process with its SSAs.
  Tvl_Process* dbProcess(const std::string& name, const std::string& object, uint8_t option,
                         const std::vector<SsaSpec>& ssas) {
    Tvl_Process* p = process(name, object, option);
    p->hasHQUCall = 1;
    // With an empty list hasSSA and the SSA count are left alone, which is what the set scan and
    // the plain replace need: their calls name no SSAs.
    if (!ssas.empty()) {
      auto* part = keep(buildProcessWithSsas(ssas), &CmnFreeExpandedFun);
      buildSsaList(p->ssas, part->ssas.get());
      p->hasSSA = 1;
      // Taken from the finished list rather than from the spec, so the count and the list cannot
      // disagree.
      p->numberOfSSAs = static_cast<uint32_t>(p->ssas.count);
    }
    return p;
  }
  // Analyses the whole class list, not just the records made since the last call. A test that
  // calls it twice sends its earlier records through the layout again.
  void layout(Tvl_Appl* appl = nullptr) {
    for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
      analyzeRecordLayout(n->element, appl);
  }

  // One entry per flat part, run in the order the parts were built.
  std::vector<std::function<void()>> frees_;
  // A deque, since adding at its end leaves existing elements where they are. In a vector, growth
  // would move the strings, and the character pointers held by member definitions could dangle.
  std::deque<std::string> names_;
  // The model objects keep the address of their definition, so these too need a container whose
  // elements do not move.
  std::deque<YrbRecordMemberDefinition> recordMembers_;
  std::deque<YrbTableMemberDefinition> tableMembers_;
  std::deque<YrbMemberDefinition> members_;
  std::deque<YrbFileDescNode> fileNodes_;
};

}  // namespace

// ---- records and tables ----------------------------------------------------------

TEST_F(Analysis, RecordTreeLevelsOccursGroupsAndOffsets) {
  RecordSpec rs;
  rs.org = kWorkStor;
  // G1 starts at 0 with C1 at 0 and C2 at 2, E1 follows at 4 and TAB at 7. A and B get the offsets
  // of their first occurrence, 7 and 7 + 2 = 9. TAB's COBOL level is one deeper than that of G1, 6
  // against 5, and its members move down with it to 7.
  rs.fields = {field("G1", 5, definition(dt_CHA, 4)),        field("C1", 10, definition(dt_CHA, 2)),
               field("C2", 10, definition(dt_CHA, 2)),       field("E1", 5, definition(dt_CHA, 3)),
               field("TAB", 5, definition(dt_CHA, 4), 3),    field("A", 10, definition(dt_CHA, 2)),
               field("B", 10, definition(dt_CHA, 2)),        field("I77", 77, definition(dt_CHA, 5)),
               field("J77", 77, definition(dt_CHA, 1))};
  Tvl_Record* r = record("R1", rs);
  layout();
  struct Expect {
    const char* name;
    uint32_t cobolLevel, totalOccurs, offset;
    bool inGroup;
  } expected[] = {{"G1", 5, 1, 0, false}, {"C1", 6, 1, 0, true},  {"C2", 6, 1, 2, true},  {"E1", 5, 1, 4, false},
                  {"TAB", 6, 3, 7, false}, {"A", 7, 3, 7, true},  {"B", 7, 3, 9, true},   {"I77", 5, 1, 12, false},
                  {"J77", 5, 1, 17, false}};
  for (const Expect& e : expected) {
    Tvl_RecordItem* item = r->findItem(e.name);
    ASSERT_NE(item, nullptr) << e.name;
    // The level 77 rows carry a COBOL level of 5 in the table, but it is not compared.
    if (item->level != 77) {
      EXPECT_EQ(item->cobolLevel, e.cobolLevel) << e.name;
    }
    // Members inherit the repetition of their group: A and B have no occurs of their own, yet
    // count 3 through TAB.
    EXPECT_EQ(item->totalOccursCount, e.totalOccurs) << e.name;
    EXPECT_EQ(item->offset, e.offset) << e.name;
    EXPECT_EQ(item->inGroup, e.inGroup) << e.name;
  }
  EXPECT_TRUE(r->findItem("TAB")->isOccursGroup);
  // One index for the group and its members; the group adds 3 x 4 bytes.
  EXPECT_EQ(r->findItem("TAB")->indexNo, 1u);
  EXPECT_EQ(r->findItem("A")->indexNo, 1u);
  EXPECT_EQ(r->findItem("B")->indexNo, 1u);
  // The index number also names an item: index 1 brings the special item QYWIDX1 into being.
  EXPECT_NE(Tvl_SpecialItem::find("QYWIDX1"), nullptr);
  // 19 bytes: C1 and C2 with 2 each, E1 with 3, and TAB with 3 x 4. G1 counts through its members
  // and not once more for itself, and the level 77 items, 5 and 1 bytes, are left out.
  EXPECT_EQ(r->recordMaxSize, 2u + 2u + 3u + 12u);
  EXPECT_EQ(r->findItem("I77")->kind, 0x800u);
  EXPECT_EQ(r->findItem("C1")->parent, r->findItem("G1"));
  EXPECT_EQ(r->itemTreeRoot, r->findItem("G1"));
  EXPECT_TRUE(r->isAnalysisDone);
  // The index counter goes on across records of the run.
  RecordSpec second;
  second.fields = {field("X", 5, definition(dt_CHA, 1), 2)};
  Tvl_Record* r2 = record("R2", second);
  analyzeRecordLayout(r2, nullptr);
  // Index 1 went to TAB in the first record, so X gets 2. Restarting at 1 for each record would
  // give two tables the same index item.
  EXPECT_EQ(r2->findItem("X")->indexNo, 2u);
}

TEST_F(Analysis, RecordKindsSizesAndStorage) {
  RecordSpec row;
  row.org = kSqlRow;
  row.fields = {field("C1", 3, definition(dt_CHA, 10)), field("C2", 3, definition(dt_CHA, 10))};
  Tvl_Record* sqlRow = record("SQLR", row);
  RecordSpec serial;
  serial.org = kSerial;
  serial.fields = {field("S1", 3, definition(dt_CHA, 1))};
  // No process works on this serial record, so the layout turns it into working storage, as the
  // check of recordType shows.
  Tvl_Record* unused = record("SERIALR", serial);
  RecordSpec implicit;
  implicit.fields = {field("Q", 3, definition(dt_CHA, 1))};
  // This record gets storage although no process or logic refers to it, unlike SERIALR, which ends
  // up as working storage without needing any.
  Tvl_Record* implicitItems = record("QYWIMPLICIT-ITEMS", implicit);
  auto* appl = new Tvl_Appl("APP");
  layout(appl);
  // The two columns hold 20 bytes together, so an SQL row takes 8 bytes more than the plain sum of
  // its columns.
  EXPECT_EQ(sqlRow->recordMaxSize, 28u);
  EXPECT_EQ(sqlRow->findItem("C1")->kind, 0x8000u);
  EXPECT_TRUE(appl->hasSQLRows);
  EXPECT_EQ(unused->recordType, kWorkStor);
  EXPECT_TRUE(implicitItems->needsStorage);
  EXPECT_FALSE(unused->needsStorage);
  // Neither record carries a mark of use, so needsStorage decides: the first joins the program and
  // the second stays out. The layout must have run before, since that is where the flag is
  // settled.
  markInProgram(implicitItems, appl);
  EXPECT_TRUE(implicitItems->isInProgram);
  markInProgram(unused, appl);
  EXPECT_FALSE(unused->isInProgram);
}

// What the logic names is declared: a working-storage record handed over as
// used by the application joins the program's storage with its set-empty image;
// what the program holds already, the linkage declares, the generator made or
// another writer owns stays as it was; a redefinition brings the record it
// redefines.
TEST_F(Analysis, RecordsTheLogicNamesAreDeclared) {
  RecordSpec ws;
  ws.fields = {field("W", 3, definition(dt_CHA, 4))};
  // Same fields as the plain record; only the link to BASE differs, so a different outcome for
  // REDEF comes from the redefinition.
  RecordSpec redefining = ws;
  redefining.redefines = "BASE";
  RecordSpec serial = ws;
  serial.org = kSerial;
  serial.fileName = "F";
  RecordSpec row = ws;
  row.org = kSqlRow;
  // The first three flags describe the record before declareNamedRecord runs, and declared tells
  // whether that call should add it to the program. PARM is declared false because its parameter
  // mark has already put it there.
  struct Case {
    const char* name;
    const RecordSpec* spec;
    bool named, parameter, made;
    bool declared;
  } cases[] = {
      {"NAMED", &ws, true, false, false, true},
      {"UNNAMED", &ws, false, false, false, false},
      {"PARM", &ws, true, true, false, false},
      {"MADE", &ws, true, false, true, false},
      {"SERIALR", &serial, true, false, false, true},  // no process reads it: working storage
      {"ROW", &row, true, false, false, false},
  };
  auto* appl = new Tvl_Appl("CALLED");
  appl->appType = 3;
  std::vector<Tvl_Record*> records;
  for (const Case& c : cases) {
    Tvl_Record* r = record(c.name, *c.spec);
    // A record the generator made is told from the user's own by its member not being marked as
    // used by the application.
    if (c.made) recordMembers_.back().usedByAppl = 0;
    r->parameterMark = c.parameter;
    records.push_back(r);
  }
  Tvl_Record* base = record("BASE", ws);
  Tvl_Record* redefiner = record("REDEF", redefining);
  // This pass takes in the parameter record before declareNamedRecord sees it, which sets up the
  // case of a record the program already holds.
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
    markInProgram(n->element, appl);
  layout(appl);
  // The marks are set after the layout, so the changes checked below belong to declareNamedRecord
  // and not to the earlier steps.
  for (size_t i = 0; i < records.size(); ++i) records[i]->namedByLogic = cases[i].named;
  redefiner->namedByLogic = 1;
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
    declareNamedRecord(n->element);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Tvl_Record& r = *records[i];
    // A record is in the program for one of two reasons: PARM through its parameter mark, NAMED
    // and SERIALR through the declaration. UNNAMED, MADE and ROW have neither and must stay out.
    EXPECT_EQ(bool(r.isInProgram), cases[i].parameter || cases[i].declared);
    EXPECT_EQ(bool(r.needsStorage), cases[i].parameter || cases[i].declared);
    // The set-empty image is checked only for newly declared records; nothing is claimed here
    // about the one of PARM.
    if (cases[i].declared) {
      EXPECT_TRUE(r.usedInSetEmpty);
    }
  }
  // BASE is never marked as named. It is declared because REDEF, which redefines it, is named,
  // while REDEF itself does not join the program on its own.
  EXPECT_TRUE(base->isInProgram);
  EXPECT_TRUE(base->usedInSetEmpty);
  EXPECT_FALSE(redefiner->isInProgram);
}

TEST_F(Analysis, AltSpecTakesTheOtherRecordsItemsAndAMissingOneStops) {
  Tvl_Record* base = indexed("BASE", "F", {field("K", 3, definition(dt_CHA, 6))}, "K");
  Tvl_Record* alt = indexed("ALT", "F", {}, "K", 1, "BASE");
  // The alternate starts with no items and receives its own K from BASE. The items must be
  // separate objects, because each record's item is laid out and bound on its own.
  applyAltSpec(alt);
  EXPECT_EQ(alt->altSpecRecord, base);
  EXPECT_TRUE(base->isAltSpecTarget);
  ASSERT_NE(alt->findItem("K"), nullptr);
  EXPECT_NE(alt->findItem("K"), base->findItem("K"));
  // NOWHERE is no record in the model, so the items cannot be taken over. The analysis throws a
  // severe error and the message carries the missing name, not that of LOST.
  Tvl_Record* lost = indexed("LOST", "F", {}, "K", 1, "NOWHERE");
  EXPECT_THROW(applyAltSpec(lost), CndSevereError);
  EXPECT_NE(messages().find("Couldn't find altspec record : NOWHERE"), std::string::npos) << messages();
}

TEST_F(Analysis, TableIndexItemLevelsAndRowLength) {
  TableSpec ts;
  ts.columns = {field("G", 5, definition(dt_CHA, 6)), field("X", 10, definition(dt_CHA, 2)),
                field("Y", 10, definition(dt_CHA, 4))};
  Tvl_Table* t = table("T1", ts);
  Tvl_Table* empty = table("T2", TableSpec{});
  analyzeTable(t);
  analyzeTable(empty);
  // The index item is named after the table, so each table gets its own without sharing the
  // numbered index items of records; the last check of this test confirms that no QYWIDX1 appears.
  EXPECT_EQ(t->indexName, "QYWTBL-T1-INDEX");
  ASSERT_NE(Tvl_SpecialItem::find("QYWTBL-T1-INDEX"), nullptr);
  EXPECT_EQ(Tvl_SpecialItem::find("QYWTBL-T1-INDEX")->bytes(), 2);
  // G covers X and Y, so the row is 2 + 4 = 6 bytes; counting the group besides its members would
  // give 12.
  EXPECT_EQ(t->rowLength, 6u);
  ASSERT_NE(t->columnTreeRoot, nullptr);
  EXPECT_EQ(t->columnTreeRoot->tvlName(), "G");
  EXPECT_EQ(t->columnTreeRoot->firstChild->cobolLevel, 6u);
  // A table without columns is accepted: its row length is 0 and it has no column tree, so code
  // walking the tree has to expect a null root.
  EXPECT_EQ(empty->rowLength, 0u);
  EXPECT_EQ(empty->columnTreeRoot, nullptr);
  EXPECT_EQ(Tvl_SpecialItem::find("QYWIDX1"), nullptr);
}

// ---- files --------------------------------------------------------------------------

TEST_F(Analysis, SpoolFilesByTarget) {
  // All three files start as kind 14 and the target decides what becomes of them: 13 on target 7,
  // 10 with usage flag 1 on target 11, unchanged on target 3.
  struct Case {
    int target;
    uint8_t kind;
    bool flag1;
  } cases[] = {{7, 13, false}, {11, 10, true}, {3, 14, false}};
  auto* appl = new Tvl_Appl("APP");
  for (const Case& c : cases) {
    // Set before the file is analysed, because the analysis reads the target while it runs.
    control_.targSys = c.target;
    Tvl_File* f = file(std::string("SPOOL") + std::to_string(c.target), 14);
    analyzeFile(f, appl);
    EXPECT_EQ(f->fileKind, c.kind) << c.target;
    EXPECT_EQ(f->usage[1], c.flag1) << c.target;
  }
}

// A used relative file of kind 12 keeps its relative key where the COBOL
// option says; without option 1 or 2 the analysis stops and names the file.
// Other organisations and kinds, and an unused file, need no option.
TEST_F(Analysis, DynamicRelativeFileNeedsTheCobolOption) {
  constexpr uint8_t kRelative = 1;
  // Only the first two rows stop: a used relative file of kind 12 with option 0 or 3. Each later
  // row changes one condition, namely the option, the use, the organisation or the kind, and
  // passes.
  struct Case {
    uint8_t org;
    int32_t kind;
    bool used;
    int32_t cobolType;
    bool stops;
  } cases[] = {
      {kRelative, 12, true, 0, true},   {kRelative, 12, true, 3, true},  {kRelative, 12, true, 1, false},
      {kRelative, 12, true, 2, false},  {kRelative, 12, false, 0, false}, {kIndexed, 12, true, 0, false},
      {kRelative, 3, true, 0, false},   {kRelative, 17, true, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    // Each case needs a fresh run, as analyzeFiles goes through every file in the model and would
    // meet the RELF of the case before. Calling both by hand is possible because TearDown empties
    // its list of parts after freeing them.
    TearDown();
    SetUp();
    control_.targSys = 4;
    control_.cobolType = c.cobolType;
    auto* appl = new Tvl_Appl("APP");
    file("RELF", c.kind);
    RecordSpec rs;
    rs.org = c.org;
    rs.fileName = "RELF";
    rs.key = "K";
    rs.fields = {field("K", 3, definition(dt_BIN, 4))};
    record("RREC", rs)->setUsed(c.used);
    layout();  // resolves the record's key
    // Clears what building and layout may have said, so that the text searched below comes from
    // analyzeFiles.
    clearMessages();
    if (!c.stops) {
      EXPECT_NO_THROW(analyzeFiles(appl)) << messages();
      continue;
    }
    EXPECT_THROW(analyzeFiles(appl), CndSevereError);
    // The leading blank keeps a longer number that ends in 89 from matching.
    EXPECT_NE(messages().find(" 89, RELF"), std::string::npos) << messages();
  }
}

TEST_F(Analysis, FileRecordsKeysAndAltSpec) {
  Tvl_File* f = file("CUSTF", 3);
  Tvl_Record* a = indexed("RECA", "CUSTF", {field("K", 3, definition(dt_CHA, 6))}, "K");
  // This record is never marked as used. It shows that a record can receive the file's key without
  // being attached to the file.
  Tvl_Record* spare = indexed("SPARE", "CUSTF", {field("K2", 3, definition(dt_CHA, 6))}, "K2");
  // Unattached, of another organisation and with its key elsewhere: it
  // changes neither the organisation nor the keys.
  RecordSpec oddSpec;
  oddSpec.org = kSerial;
  oddSpec.fileName = "CUSTF";
  oddSpec.key = "K4";
  oddSpec.fields = {field("P", 3, definition(dt_CHA, 2)), field("K4", 3, definition(dt_CHA, 6))};
  Tvl_Record* odd = record("ODD", oddSpec);
  Tvl_Record* same = indexed("ALTSAME", "CUSTF", {}, "K", 1, "RECA");
  // Has to come before layout, since ALTSAME has no K of its own and its key name can be resolved
  // only once the items of RECA have been taken over.
  applyAltSpec(same);
  a->setUsed(1);
  same->setUsed(1);
  layout();
  analyzeFile(f, nullptr);
  EXPECT_EQ(f->organisation, kIndexed);
  // RECA and its alternate. SPARE and ODD name the same file but are not used, so they are not in
  // its list.
  EXPECT_EQ(f->records.count, 2);
  EXPECT_EQ(f->keys.count, 1);  // the agreeing alternate key is dropped
  EXPECT_EQ(a->key, f->pPrimaryKey());
  EXPECT_EQ(spare->key, f->pPrimaryKey());  // unattached, yet its key agrees
  EXPECT_EQ(spare->file, nullptr);
  EXPECT_EQ(odd->file, nullptr);
  EXPECT_EQ(odd->key, nullptr);
  // The extent is where the furthest key ends: K lies at offset 0 with length 6.
  EXPECT_EQ(f->keyExtent, 6u);
  EXPECT_TRUE(f->usage[8]);

  Tvl_File* g = file("ORDF", 3);
  Tvl_Record* b = indexed("RECB", "ORDF", {field("K", 3, definition(dt_CHA, 6)), field("K3", 3, definition(dt_CHA, 4))},
                          "K");
  Tvl_Record* other = indexed("ALTOTHER", "ORDF", {}, "K3", 1, "RECB");
  applyAltSpec(other);
  b->setUsed(1);
  other->setUsed(1);
  // Needed again for the new records, whose keys are not resolved yet; the records of the first
  // file pass through it a second time.
  layout();
  analyzeFile(g, nullptr);
  ASSERT_EQ(g->keys.count, 2);
  // The list's last link does not carry the element type, so it is cast to the node type before
  // the element can be read.
  auto* second = static_cast<seqnode<FileKey*>*>(g->keys.last)->element;
  // Keys are numbered from 0 with the primary key first, so the alternate key K3 is number 1.
  EXPECT_EQ(second->number, 1);
  EXPECT_EQ(other->key, second);
  // K3 lies after the 6 bytes of K and is 4 long, so the furthest key now ends at 6 + 4 = 10.
  EXPECT_EQ(g->keyExtent, 10u);
}

TEST_F(Analysis, MismatchedKeysStopTheRun) {
  Tvl_File* f = file("CUSTF", 3);
  const std::vector<FieldSpec> at0 = {field("K", 3, definition(dt_CHA, 6))};
  // The key has the same name and length as in at0, but the 2 bytes of P push it to offset 2. The
  // mismatch is therefore one of position alone.
  const std::vector<FieldSpec> at2 = {field("P", 3, definition(dt_CHA, 2)), field("K", 3, definition(dt_CHA, 6))};
  // A braced list is evaluated from left to right, so R1 is created first. The message depends on
  // it: R1 is the record the others are compared with, R2 agrees and R3 is named as the one that
  // differs.
  for (auto* r : {indexed("R1", "CUSTF", at0, "K"), indexed("R2", "CUSTF", at0, "K"), indexed("R3", "CUSTF", at2, "K")})
    r->setUsed(1);
  layout();
  EXPECT_THROW(analyzeFile(f, nullptr), CndSevereError);
  // The user's fault, named by the first record's key and the one that differs.
  // (This test's catalogue shows a message by its number and inserts.)
  EXPECT_NE(messages().find("92, R1 K R3 K CUSTF primary"), std::string::npos) << messages();
  EXPECT_EQ(messages().find("Internal"), std::string::npos) << messages();
}

TEST_F(Analysis, UsageFlagsFromTheProcesses) {
  // Options 1, 2 and 9 are add, close and scan. Add alone sets flags 9 and 10, scan alone sets 11,
  // and a close next to the add keeps flag 9 but takes away flag 10. Without a process none of the
  // three is set.
  struct Case {
    std::vector<uint8_t> options;
    bool f9, f10, f11;
  } cases[] = {{{1}, true, true, false}, {{9}, false, false, true}, {{1, 2}, true, false, false}, {{}, false, false, false}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "F" + std::to_string(++n);
    Tvl_File* f = file(name, 3);
    RecordSpec rs;
    rs.org = kSerial;
    rs.fileName = name;
    rs.fields = {field("X", 3, definition(dt_CHA, 1))};
    Tvl_Record* r = record("REC" + name, rs);
    r->setUsed(1);
    // The object is bound by hand because analyzeProcess does not run here, and the file looks at
    // the processes through the record they work on.
    for (uint8_t o : c.options) process("P" + name + std::to_string(o), "REC" + name, o)->objectRecord = r;
    r->file = f;
    analyzeFile(f, nullptr);
    EXPECT_EQ(f->usage[9], c.f9) << n;
    EXPECT_EQ(f->usage[10], c.f10) << n;
    EXPECT_EQ(f->usage[11], c.f11) << n;
  }
}

TEST_F(Analysis, MessageQueuesPrintFileAndFoldService) {
  // An option of 0 means the file gets no record and no process. Pairs of rows differ in one
  // point: QYWPRINT counts as a message queue with kind 8 but not 14, and the fold service is
  // called for the kind 3 file on target 3 but not on target 4.
  struct Case {
    const char* name;
    int kind, target;
    uint8_t option;
    bool scanAdd, scansIOPCB, printMsgQ, fold, spool;
  } cases[] = {
      {"MQ", 8, 3, 9, true, true, false, false, false},      {"MQ", 9, 3, 1, true, false, false, false, false},
      {"QYWPRINT", 8, 3, 0, false, false, true, false, false}, {"QYWPRINT", 14, 3, 0, false, false, false, false, false},
      {"TOLK", 3, 3, 0, false, false, false, true, false},   {"TOLK", 3, 4, 0, false, false, false, false, false},
      {"SPL", 14, 3, 0, false, false, false, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    control_.targSys = c.target;
    // A new application for each case, since the analysis reports by setting flags on it and those
    // of an earlier file would show through.
    auto* appl = new Tvl_Appl("APP" + std::to_string(++n));
    // QYWPRINT is recognised by its exact name and must stay as it is; the other files get the
    // case number appended to keep their names apart in the model.
    const std::string fname = std::string(c.name) == "QYWPRINT" ? c.name : c.name + std::to_string(n);
    Tvl_File* f = file(fname, c.kind);
    if (c.option) {
      RecordSpec rs;
      rs.org = kSerial;
      rs.fileName = fname;
      rs.fields = {field("X", 3, definition(dt_CHA, 1))};
      Tvl_Record* r = record("REC" + std::to_string(n), rs);
      r->setUsed(1);
      process("P" + std::to_string(n), "", c.option)->objectRecord = r;
    }
    analyzeFile(f, appl);
    EXPECT_EQ(appl->hasScanAddMsgQ, c.scanAdd) << n;
    EXPECT_EQ(appl->scansIOPCB, c.scansIOPCB) << n;
    EXPECT_EQ(appl->qywprintIsMSGQ, c.printMsgQ) << n;
    EXPECT_EQ(appl->callsFoldService, c.fold) << n;
    EXPECT_EQ(appl->hasSpoolFile, c.spool) << n;
    EXPECT_EQ(f->pcb, nullptr) << n;  // no PSB: no PCB
  }
}

// ---- hierarchical database ---------------------------------------------------------

TEST_F(Analysis, CommandCodesPathCallsAndFirstQualification) {
  auto* appl = new Tvl_Appl("APP");
  RecordSpec seg;
  seg.org = kHquSeg;
  seg.fields = {field("SK", 3, definition(dt_CHA, 6))};
  seg.key = "SK";
  Tvl_Record* a = record("SEGA", seg);
  Tvl_Record* b = record("SEGB", seg);
  layout();
  // A D in a call with a single SSA makes no path, so it is removed and the codes end up empty.
  // From "CDD" one D goes as well and "CD" is left, where the C still marks the SSA as qualified
  // by its first qualification only.
  Tvl_Process* single = dbProcess("P1", "", 7, {{false, "D", "SEGA"}});
  Tvl_Process* cdd = dbProcess("P2", "", 7, {{false, "CDD", "SEGA"}});
  // Here the D stands in a call with two SSAs and makes it a path call. The flag goes to the SSA
  // that carries the code, and so only SEGB counts as used in a path call.
  Tvl_Process* two = dbProcess("P3", "", 7, {{false, "", "SEGA"}, {false, "D", "SEGB"}});
  control_.targSys = 4;
  analyzeHQU(appl);
  auto firstSsa = [](Tvl_Process* p) { return seqFirst<Tvl_Ssa*>(p->ssas)->element; };
  EXPECT_EQ(firstSsa(single)->commandCodes, "");
  EXPECT_FALSE(single->isPathCall);
  EXPECT_FALSE(firstSsa(single)->firstQualOnly);
  EXPECT_EQ(firstSsa(cdd)->commandCodes, "CD");
  EXPECT_TRUE(firstSsa(cdd)->firstQualOnly);
  EXPECT_TRUE(two->isPathCall);
  EXPECT_TRUE(static_cast<seqnode<Tvl_Ssa*>*>(two->ssas.last)->element->pathFlag);
  EXPECT_FALSE(firstSsa(two)->pathFlag);
  EXPECT_TRUE(b->usedInPathCall);
  EXPECT_FALSE(a->usedInPathCall);
  EXPECT_EQ(appl->maxPathAreaLength, 32767u);  // target 4 adds no path area
  EXPECT_TRUE(appl->hasHQUSegments);
  // Records are counted once however many calls name them: SEGA occurs in all three processes and
  // SEGB in one, which gives 2 records for 3 processes.
  EXPECT_EQ(appl->hquSegmentRecords.count, 2);
  EXPECT_EQ(appl->hquProcesses.count, 3);
  EXPECT_GT(appl->maxSSALength, 0u);
}

TEST_F(Analysis, PathAreaOnTarget3ForDeleteAndAdd) {
  control_.targSys = 3;
  RecordSpec seg;
  seg.org = kHquSeg;
  // 40000 is larger than the 32767 that the length shows when no path area is added, so a computed
  // length can be told apart from that value.
  seg.fields = {field("SK", 3, definition(dt_CHA, 40000))};
  for (const char* n : {"S1", "S2", "S3"}) record(n, seg);
  layout();
  // The delete process of the first round is still in the model in the second. The maximum is then
  // 80000 for the add, with the delete's 40000 below it; in the opposite order the delete round
  // would see the add's length.
  for (auto [option, expected] : {std::pair<uint8_t, uint32_t>{4, 40000}, {1, 80000}}) {
    auto* appl = new Tvl_Appl("APP" + std::to_string(option));
    dbProcess("P" + std::to_string(option), "", option, {{false, "", "S1"}, {false, "D", "S2"}, {false, "", "S3"}});
    analyzeHQU(appl);
    // With the D on S2, the delete counts one segment of 40000 and the add two, 2 x 40000 = 80000.
    EXPECT_EQ(appl->maxPathAreaLength, expected) << int(option);
  }
}

TEST_F(Analysis, SetScanFromTheRootDownAndReplaceAfterPathCall) {
  auto* appl = new Tvl_Appl("APP");
  RecordSpec seg;
  seg.org = kHquSeg;
  // The one spec is reused: key and fields are replaced in each round, and record builds the flat
  // part at once, so later changes to the spec do not reach earlier records.
  for (const char* n : {"ROOT", "MID", "LEAF"}) {
    seg.key = std::string(n) + "-KEY";
    seg.fields = {field(seg.key, 3, definition(dt_CHA, 6))};
    record(n, seg);
  }
  layout();
  // One database with a single chain of segments, LEAF below MID below ROOT. The set scan reads
  // the parents from here.
  Tvl_Psb* p = psb("PSB1", {{2, "DB1", "", "", ""}, {0, "", "ROOT", "0", ""}, {0, "", "MID", "ROOT", ""},
                            {0, "", "LEAF", "MID", ""}});
  Tvl_Pcb* pcb = seqFirst<Tvl_Pcb*>(p->pcbs)->element;
  Tvl_Process* scan = dbProcess("SCAN", "LEAF", 9, {});
  // Record, set scan mark and PCB are put in by hand, as neither analyzeProcess nor the numbering
  // of PCBs runs in this test. Without the PCB there would be no hierarchy to climb.
  scan->objectRecord = Tvl_Record::find("LEAF");
  scan->objectRecord->usedInSetScan = 1;
  scan->processPcb = pcb;
  // An update with two SSAs and a D on the second is a path call. The replace made after it has
  // the same object record and no SSAs, and so is tied to this update.
  Tvl_Process* update = dbProcess("UPD", "MID", 14, {{false, "", "ROOT"}, {false, "D", "MID"}});
  update->objectRecord = Tvl_Record::find("MID");
  Tvl_Process* replace = dbProcess("REPL", "MID", 8, {});
  replace->objectRecord = update->objectRecord;
  analyzeHQU(appl);
  EXPECT_EQ(scan->numberOfSetScanSSAs, 3u);
  std::vector<std::pair<std::string, int>> quals;
  for (auto* n = seqFirst<Tvl_SsaQual*>(scan->setScanSSAs); n; n = n->nextNode())
    quals.emplace_back(n->element->fieldName.str(), static_cast<int>(n->element->relOp));
  // The list runs from the root down to the scanned segment. The two ancestors get operator 0 and
  // only LEAF, the object of the scan, gets 4.
  EXPECT_EQ(quals, (std::vector<std::pair<std::string, int>>{{"ROOT", 0}, {"MID", 0}, {"LEAF", 4}}));
  // Each of the three SSAs takes the 6 bytes of its key and 21 more, and the set scan list counts
  // towards the maximum although the process has no SSAs of its own.
  EXPECT_EQ(appl->maxSSALength, 81u);  // 3 x (6 + 21)
  EXPECT_TRUE(replace->followsPathCall);
  EXPECT_EQ(replace->updateProcess, update);
}

TEST_F(Analysis, NeedForAPsb) {
  // No PSB and no database process exist in these cases, so the answer rests on the target system
  // and the application type together. Type 1 needs a PSB on target 1 but not on 4 or 5, and
  // target 1 does not ask for one with type 2.
  struct Case {
    int target;
    uint8_t type;
    bool psb;
  } cases[] = {{1, 1, true}, {4, 1, false}, {2, 4, true}, {1, 2, false}, {5, 1, false}};
  for (const Case& c : cases) {
    control_.targSys = c.target;
    auto* appl = new Tvl_Appl("APP");
    appl->appType = c.type;
    analyzeHQU(appl);
    EXPECT_EQ(appl->requiresPSB, c.psb) << c.target << " " << int(c.type);
  }
}

// ---- maps ---------------------------------------------------------------------------

namespace {
constexpr uint8_t kDisplay = 0, kPrinter = 19, kDbcsDisplay = 22;
}

TEST_F(Analysis, MapsFloatPrintEditsAndSizes) {
  std::deque<YrbMapMemberDefinition> defs;
  // Does for maps what the fixture's builders do for records. The group name is fixed, so every
  // map made here belongs to GRP and is picked up when a group of that name is analysed.
  auto map = [&](const std::string& name, const MapSpec& spec) {
    auto* part = keep(buildMap(spec), &CmnFreeExpandedMap);
    names_.push_back(name);
    defs.push_back(YrbMapMemberDefinition{{part, names_.back().c_str(), "", ""}, "GRP", 1, {}});
    return new Tvl_Map(&defs.back());
  };
  MapSpec print;
  print.devices = {kPrinter};
  // Both fields name QYWMSG without an index, so this is one variable in two places. No start row
  // is given, which leaves the map floating.
  print.fields = {{.row = 1, .column = 1, .bytes = 4, .flags = 0x01, .variable = "QYWMSG"},
                  {.row = 2, .column = 1, .bytes = 4, .flags = 0x01, .variable = "QYWMSG"}};
  Tvl_Map* p = map("PMAP", print);
  MapSpec display;
  display.devices = {kDisplay};
  // The two fields of B carry their indexes in reverse order of position, 2 on row 2 and 1 on row
  // 3, so that the edit order is tested on an array that is not in sequence.
  display.fields = {{.row = 1, .column = 1, .bytes = 3, .flags = 0x01, .variable = "A"},
                    {.row = 2, .column = 1, .bytes = 3, .flags = 0x01, .variable = "B", .index = 2},
                    {.row = 3, .column = 1, .bytes = 3, .flags = 0x01, .variable = "B", .index = 1},
                    {.row = 4, .column = 1, .bytes = 3, .flags = 0x01, .variable = "C"}};
  Tvl_Map* d = map("DMAP", display);
  for (int target : {2, 3}) {
    control_.targSys = target;
    clearMessages();
    // analyzeMap adds to the sizes and lists it finds in the map. Start row, size and edit list
    // are therefore put back to their first state, or the second pass would double the sizes and
    // would not see a floating map.
    p->startPosRow = d->startPosRow = 0;
    p->sizeOfVars = d->sizeOfVars = 0;
    seqFreeAll<Tvl_MapVariable*>(d->editOrderVariables);
    seqFreeAll<Tvl_MapVariable*>(p->editOrderVariables);
    analyzeMap(p);
    analyzeMap(d);
    EXPECT_TRUE(p->isPrintMap);
    EXPECT_TRUE(p->isFloatMap);
    EXPECT_EQ(p->startPosRow, 1u);
    EXPECT_EQ(p->startPosCol, 1u);
    // Message 63 comes on target 2 only. It does not raise the return code, which is still 0 after
    // both passes.
    EXPECT_EQ(messages().find("63") != std::string::npos, target == 2) << messages();
  }
  EXPECT_TRUE(p->hasQYWMSG);
  EXPECT_EQ(p->sizeOfVars, 2u * 12u);  // each occurrence adds its length and 8
  // Four fields of 3 bytes, each with 8 more: 4 x 11 = 44. Both occurrences of B count.
  EXPECT_EQ(d->sizeOfVars, 4u * 11u);
  EXPECT_EQ(d->findMapVariable("A")->editOrder, 1u);
  EXPECT_EQ(d->findMapVariable("B")->editOrder, 2u);
  // C is the fourth field but third in the edit order, because B takes one number for both of its
  // occurrences.
  EXPECT_EQ(d->findMapVariable("C")->editOrder, 3u);
  EXPECT_EQ(Condition::returnCode, 0);

  auto* group = new Tvl_MapGroup("GRP");
  auto* empty = new Tvl_MapGroup("NONE");
  analyzeMapGroup(group);
  analyzeMapGroup(empty);
  // The maps are gathered by group name, so the group has to be analysed after the maps exist. For
  // NONE no map matches, and its list and flags stay empty.
  EXPECT_EQ(group->maps.count, 2);
  EXPECT_TRUE(group->flags[2]);
  EXPECT_TRUE(group->flags[3]);
  EXPECT_TRUE(group->flags[5]);  // the display map has no QYWMSG
  EXPECT_FALSE(group->flags[1]);
  EXPECT_EQ(empty->maps.count, 0);
  for (ABoolean f : empty->flags) EXPECT_FALSE(f);

  MapSpec dbcs;
  dbcs.devices = {kDbcsDisplay};
  // With a start row given, the map is not floating, unlike the two above.
  dbcs.startRow = 1;
  Tvl_Map* k = map("KMAP", dbcs);
  analyzeMap(k);
  // A second group object of the same name starts with clear flags, so flag 1 can only come from
  // KMAP having joined the group.
  auto* second = new Tvl_MapGroup("GRP");
  analyzeMapGroup(second);
  EXPECT_TRUE(second->flags[1]);
  EXPECT_FALSE(k->isFloatMap);
}

TEST_F(Analysis, OnlyTheFirstMessageVariableDecidesTheMixedFlag) {
  // A map variable takes its type from its first field in the part, whatever
  // its position; the analysis reads the type of the first QYWMSG variable.
  constexpr uint8_t kMixed = 0x04, kDbcs = 0x02;
  // The second and fourth rows decide the matter: a mixed second field changes nothing if the
  // first is plain or DBCS. A rule that asked for any mixed field would give true in both.
  struct Case {
    uint8_t firstFlags, secondFlags;
    bool mixed;
  } cases[] = {{kMixed, 0, true}, {0, kMixed, false}, {0, 0, false}, {kDbcs, kMixed, false}, {kMixed, kMixed, true}};
  std::deque<YrbMapMemberDefinition> defs;
  int number = 0;
  for (const Case& c : cases) {
    MapSpec spec;
    spec.devices = {kDisplay};
    spec.startRow = 1;
    // The part's first field lies below the second one.
    spec.fields = {{.row = 3, .column = 1, .bytes = 4, .flags = uint8_t(0x01 | c.firstFlags), .variable = "QYWMSG"},
                   {.row = 1, .column = 1, .bytes = 4, .flags = uint8_t(0x01 | c.secondFlags), .variable = "QYWMSG"},
                   {.row = 2, .column = 1, .bytes = 4, .flags = 0x01, .variable = "QYWMSG"}};
    auto* part = keep(buildMap(spec), &CmnFreeExpandedMap);
    names_.push_back("M" + std::to_string(number));
    // The number rises only in this second push, so map and group share it. The order of the two
    // pushes matters: below, the group is read as the last name and the map as the one before it.
    names_.push_back("G" + std::to_string(number++));
    defs.push_back(YrbMapMemberDefinition{{part, names_[names_.size() - 2].c_str(), "", ""},
                                          names_.back().c_str(), 1, {}});
    auto* map = new Tvl_Map(&defs.back());
    analyzeMap(map);
    EXPECT_TRUE(map->hasQYWMSG);
    EXPECT_EQ(bool(map->qywmsgIsMixed), c.mixed) << int(c.firstFlags) << "/" << int(c.secondFlags);
    EXPECT_EQ(map->sizeOfVars, 3u * (4u + 8u));  // three occurrences of one variable
    // Each map has a group to itself, so flag 4 of the group repeats the state of this one map and
    // not that of an earlier case.
    auto* group = new Tvl_MapGroup(names_.back());
    analyzeMapGroup(group);
    ASSERT_EQ(group->maps.count, 1);
    EXPECT_EQ(bool(group->flags[4]), c.mixed);
    EXPECT_FALSE(group->flags[5]);
  }
}

// ---- the application ----------------------------------------------------------------

TEST_F(Analysis, CallParametersBindPcbAndPsbItems) {
  // Without a subscript QYWDLPCB binds to the first PCB item, and QYWDLPCB(3) to QYWPCB-3. The
  // word for the PCB asks for a PSB on targets 1 and 3 but not on 5; the word for the PSB binds on
  // each target listed and asks for one on target 1 only.
  struct Case {
    const char* parm;
    int target;
    const char* bound;
    bool psb;
  } cases[] = {{"QYWDLPCB", 1, "QYWPCB-1", true}, {"QYWDLPCB(3)", 3, "QYWPCB-3", true},
               {"QYWDLPCB", 5, "QYWPCB-1", false}, {"QYWDLPSB", 3, "QYWDLPSB", false},
               {"QYWDLPSB", 5, "QYWDLPSB", false}, {"QYWDLPSB", 8, "QYWDLPSB", false},
               {"QYWDLPSB", 1, "QYWDLPSB", true}};
  createSpecialWords();
  // doCommonAnalysis makes the PCB items in a full run. It is not called here, so the test
  // supplies them, or the PCB words would have nothing to bind to.
  for (int i = 0; i <= 3; ++i) new Tvl_SpecialItem(AString("QYWPCB-") + AString(i), dt_CHA, 4, 0);
  for (const Case& c : cases) {
    control_.targSys = c.target;
    auto* appl = new Tvl_Appl("APP");
    auto* ref = new Tvl_NameRef(c.parm, 3);
    analyzeApplCallParm(ref, appl);
    ASSERT_NE(ref->symbol, nullptr) << c.parm;
    EXPECT_EQ(ref->symbol->tvlName(), c.bound) << c.parm;
    EXPECT_TRUE(ref->symbol->parameterMark);
    EXPECT_EQ(appl->requiresPSB, c.psb) << c.parm << " " << c.target;
  }
  // A record that does not exist is an error of severe kind, and the message names both the
  // application and the record.
  EXPECT_THROW(analyzeApplCallParm(new Tvl_NameRef("NOREC", 1), new Tvl_Appl("APP")), CndSevereError);
  EXPECT_NE(messages().find("79, Application APP record NOREC"), std::string::npos) << messages();
}

TEST_F(Analysis, TableNumbersMessageTableAndReturnTransaction) {
  control_.targetNLS = 3;  // ENU
  // The message table's name is the application's prefix followed by the language code, here MSG
  // and ENU. It stays without a number as long as no application asks for it.
  Tvl_Table* msgs = new Tvl_Table("MSGENU", tableType_MESSAGE);
  Tvl_Table* t1 = new Tvl_Table("T1", 1);
  Tvl_Table* t2 = new Tvl_Table("T2", 1);
  t1->usedByAppl = t2->usedByAppl = 1;
  t2->usedAsEditRoutine = 1;
  auto* plain = new Tvl_Appl("PLAIN");
  analyzeApplReferences(plain);
  EXPECT_EQ(t1->tableNumber, 1u);
  EXPECT_EQ(t2->tableNumber, 2u);
  // Edit routines have a count of their own: T2 is the second table but the first edit routine.
  EXPECT_EQ(t2->editRoutineNumber, 1u);
  EXPECT_TRUE(plain->hasTableRefs);
  auto* withMessages = new Tvl_Appl("WITHMSG");
  withMessages->msgTablePrefix = "MSG";
  analyzeApplReferences(withMessages);
  EXPECT_EQ(withMessages->msgTable, msgs);
  // The message table is numbered first and moves the others up by one, so T1 changes from 1 to 2.
  // Table numbers therefore belong to the application analysed last and must not be kept across
  // applications.
  EXPECT_EQ(msgs->tableNumber, 1u);
  EXPECT_EQ(t1->tableNumber, 2u);
  auto* missing = new Tvl_Appl("NOMSG");
  missing->msgTablePrefix = "XX";
  EXPECT_THROW(analyzeApplReferences(missing), CndSevereError);
  EXPECT_NE(messages().find("XXENU"), std::string::npos) << messages();
  EXPECT_NE(messages().find("NOMSG"), std::string::npos) << messages();

  for (const char* rt : {"QYWAPP", "TRAN1"}) {
    taskSet.returnTransID = rt;
    auto* appl = new Tvl_Appl("RT");
    analyzeApplReferences(appl);
    // The second call shows that repeating the analysis adds no duplicate: TRAN1 is still listed
    // once. QYWAPP is a special word and not a transaction, so it sets a flag and leaves the list
    // empty.
    analyzeApplReferences(appl);
    EXPECT_EQ(appl->usesQYWAPP, std::string(rt) == "QYWAPP");
    EXPECT_EQ(appl->transactions.count, std::string(rt) == "QYWAPP" ? 0 : 1);
  }
  // taskSet is shared by all applications of the run, so the transaction of the loop is taken back
  // before the next application is analysed.
  taskSet.returnTransID = AString();
  auto* firstMap = new Tvl_Appl("FIRST");
  firstMap->firstMapName = "NOMAP";
  EXPECT_THROW(analyzeApplReferences(firstMap), CndSevereError);
  EXPECT_NE(messages().find("79, Application FIRST first map NOMAP"), std::string::npos) << messages();
}

TEST_F(Analysis, StackSizesFromTheStructureList) {
  auto* appl = new Tvl_Appl("APP");
  // With no structure list and no processes in the model, the sizes come out as 0 and nothing is
  // reported.
  analyzeStackSizes(appl);
  EXPECT_EQ(appl->maxStackItems, 0u);
  EXPECT_EQ(appl->maxStackLength, 0u);
  EXPECT_EQ(appl->maxArgAreaLength, 0u);

  // Two sibling functions at level 2 with 10 bytes of local storage each.
  for (const char* name : {"F1", "F2"}) withLocalStorage(name, 10);
  // The nodes are declared from last to first, because each needs the address of the one that
  // follows it. Read from n0 the list is MAIN, F1, F2, MAIN. No process named MAIN exists here,
  // yet its entries of type Process raise no error.
  YrbStructureNode n3{"MAIN", "Process", 1, nullptr};
  YrbStructureNode n2{"F2", "Function", 2, &n3};
  YrbStructureNode n1{"F1", "Function", 2, &n2};
  YrbStructureNode n0{"MAIN", "Process", 1, &n1};
  appl->structureList = &n0;
  analyzeStackSizes(appl);
  // F1 and F2 are siblings and neither runs inside the other, yet both count: 10 + 10 = 20 bytes
  // and one item each.
  EXPECT_EQ(appl->maxStackLength, 20u);
  EXPECT_EQ(appl->maxStackItems, 2u);
  // The program's stack blocks take those sizes.
  EXPECT_EQ(appl->lsStackSize, 20u);
  EXPECT_EQ(appl->parmStackSize, 2u);
  EXPECT_EQ(appl->litStackSize, appl->maxArgAreaLength);
  EXPECT_EQ(appl->mainLSRecordSize, 0u);

  // A level number far beyond the list's depth reaches no table.
  YrbStructureNode deep{"F1", "Function", 0xFFFFFFF0u, nullptr};
  appl->structureList = &deep;
  analyzeStackSizes(appl);
  // The same application showed 20 before. The result of 10 proves that the maximums are worked
  // out anew in each call and not carried over.
  EXPECT_EQ(appl->maxStackLength, 10u);
  // A list that comes back to a node stops the run.
  YrbStructureNode loopB{"X", "Process", 1, nullptr};
  YrbStructureNode loopA{"X", "Process", 1, &loopB};
  // The loop is closed only now, as the first node could not point to the second before that was
  // declared.
  loopB.next = &loopA;
  appl->structureList = &loopA;
  EXPECT_THROW(analyzeStackSizes(appl), CndSevereError);
  EXPECT_NE(messages().find("Looping list in member APP"), std::string::npos) << messages();
  // A name no part carries is the user's mistake: message 83 names the
  // application and the function, and no internal error is told.
  YrbStructureNode nothing{"NOFUNC", "Function", 1, nullptr};
  appl->structureList = &nothing;
  clearMessages();
  EXPECT_THROW(analyzeStackSizes(appl), CndSevereError);
  EXPECT_NE(messages().find(" 83, APP NOFUNC"), std::string::npos) << messages();
  EXPECT_EQ(messages().find(" 62,"), std::string::npos) << messages();
}

// A statement group runs inside the process that performs it and takes
// nothing on the stacks: its entry adds nothing, and the functions listed
// below it count at their own levels.
TEST_F(Analysis, AStatementGroupInTheStructureListTakesNoStackSpace) {
  auto* appl = new Tvl_Appl("APP");
  // As the main process, MAIN has its 4 bytes counted twice over: in the stack length and, by
  // themselves, in maxMainLocalLength.
  withLocalStorage("MAIN", 4)->isMainProcess = 1;
  withLocalStorage("F1", 10);
  withLocalStorage("F2", 7);
  // The group is never referred to again in the test; it only has to exist in the model, so that
  // the name CALC-LINE in the list is known. Otherwise the entry would stop the run like NOFUNC in
  // the test before.
  new Tvl_StmtGrp(AString("CALC-LINE"));
  // MAIN (4 bytes) > CALC-LINE (a group) > F1 (10) and F2 (7), siblings.
  YrbStructureNode f2{"F2", "Function", 3, nullptr};
  YrbStructureNode f1{"F1", "Function", 3, &f2};
  YrbStructureNode group{"CALC-LINE", "Function", 2, &f1};
  YrbStructureNode main{"MAIN", "Function", 1, &group};
  appl->structureList = &main;
  analyzeStackSizes(appl);
  // 4 for MAIN, 10 for F1 and 7 for F2, with one item from each of the three; the group adds
  // neither bytes nor an item.
  EXPECT_EQ(appl->maxStackLength, 21u);
  EXPECT_EQ(appl->maxStackItems, 3u);
  EXPECT_EQ(appl->maxMainLocalLength, 4u);
  // The same list without the group's entry gives the same sizes.
  f1.level = f2.level = 2;
  main.next = &f1;
  analyzeStackSizes(appl);
  EXPECT_EQ(appl->maxStackLength, 21u);
  EXPECT_EQ(appl->maxStackItems, 3u);
  EXPECT_EQ(messages().find(" 83,"), std::string::npos) << messages();
}

// A program without a structure list (a called program has no main function)
// still holds functions that take arguments and local storage from the stacks:
// a block holds every one of them at once, and each function with parameters
// may carry a literal argument area.
TEST_F(Analysis, StackSizesOfAProgramWithoutAStructureList) {
  struct Function {
    const char* name;
    size_t parameters;    // items of one address each
    uint32_t localBytes;  // one local item of that length, none when 0
  };
  const Function functions[] = {{"WITHPARMS", 2, 0}, {"WITHLOCALS", 0, 9}, {"BOTH", 1, 5}, {"NEITHER", 0, 0}};
  for (const Function& f : functions) {
    Tvl_Process* p = process(f.name, "", 0);
    p->fixUps = new FuncFixUpProcessor();
    for (size_t i = 0; i < f.parameters; ++i) {
      auto* ref = new Tvl_NameRef(AString(f.name) + "-P" + AString(static_cast<long>(i)), 3);
      ref->symbol = new Tvl_SpecialItem(ref->name, dt_CHA, 4, 0);
      seqAppend<Tvl_NameRef*>(p->fixUps->parmRefs, ref);
    }
    if (f.localBytes != 0) {
      auto* ref = new Tvl_NameRef(AString("L-") + f.name, 3);
      ref->symbol = new Tvl_SpecialItem(ref->name, dt_CHA, f.localBytes, 0);
      seqAppend<Tvl_NameRef*>(p->fixUps->localRefs, ref);
    }
  }
  auto* appl = new Tvl_Appl("CALLED");
  // Marks a called program, and no structure list is given to it. The sizes must then come from
  // the processes in the model instead of from list entries.
  appl->appType = 3;
  analyzeStackSizes(appl);
  // Entries: 2 parameters + 1 local item + (1 parameter + 1 local item).
  EXPECT_EQ(appl->parmStackSize, 5u);
  // Only WITHLOCALS and BOTH have local storage: 9 + 5 = 14. The sum is taken rather than the
  // larger of the two, since the block has to hold all functions at once.
  EXPECT_EQ(appl->lsStackSize, 14u);
  // No function invocation passes a literal here.
  EXPECT_EQ(appl->litStackSize, 0u);
  // None of them is a main process.
  EXPECT_EQ(appl->mainLSRecordSize, 0u);
}

TEST_F(Analysis, ProcessObjectsPcbsAndSegmentChains) {
  RecordSpec seg;
  seg.org = kHquSeg;
  seg.fields = {field("X", 3, definition(dt_CHA, 1))};
  Tvl_Record* a = record("A", seg);
  Tvl_Record* b = record("B", seg);
  Tvl_Record* c = record("C", seg);
  // The three segments follow the second database row and so belong to DB2, as a chain: C below B
  // below A.
  Tvl_Psb* p = psb("PSB1", {{2, "DB1", "", "", ""}, {2, "DB2", "", "", ""}, {0, "", "A", "0", ""},
                            {0, "", "B", "A", ""}, {0, "", "C", "B", ""}});
  auto* appl = new Tvl_Appl("APP");
  appl->psb = p;
  analyzeApplReferences(appl);  // numbers the PCBs
  Tvl_Process* proc = process("P1", "C", 14);
  proc->hasHQUCall = 1;
  // The database is given by its position, and the analysis replaces the number with the name of
  // the second PCB. This works only after the PCBs have been numbered by the call above.
  proc->dbName = "2";
  analyzeProcess(proc, appl);
  EXPECT_EQ(proc->objectRecord, c);
  EXPECT_EQ(proc->dbName, "DB2");
  ASSERT_NE(proc->processPcb, nullptr);
  // The object is C alone, but the segments above it are marked too, because the call passes
  // through them. Option 14 is an update, which reads the record before changing it, so C counts
  // for both input and update.
  EXPECT_TRUE(b->isProcessObject);
  EXPECT_TRUE(a->isProcessObject);
  EXPECT_TRUE(c->usedForInput);
  EXPECT_TRUE(c->usedForUpdate);
  EXPECT_TRUE(appl->hasHQUProcesses);

  Tvl_Process* flow = process("P2", "", 7);
  // The flow word as error routine sets a flag on the application, and the process needs no object
  // for it.
  flow->errorRoutineName = "QYWFLO";
  analyzeProcess(flow, appl);
  EXPECT_TRUE(appl->hasFlowErrorRoutine);
  Tvl_Process* nopcb = process("P3", "A", 7);
  nopcb->hasHQUCall = 1;
  // The object A exists, so the error that follows comes from the database name, which no PCB
  // carries.
  nopcb->dbName = "NODB";
  // No PCB is bound, and a call through none is refused (message 113).
  EXPECT_THROW(analyzeProcess(nopcb, appl), CndSevereError);
  EXPECT_EQ(nopcb->processPcb, nullptr);
}

// ---- the common analysis ---------------------------------------------------------

TEST_F(Analysis, SpecialWordsTheirTypesAndLengths) {
  createSpecialWords();
  EXPECT_EQ(std::size(kPredefinedItems), 61u);
  // A few words checked by hand, one or more for most of the types; the groups further down repeat
  // the check for the whole set.
  struct Case {
    const char* name;
    uint8_t type;
    int32_t length;
  } cases[] = {{"QYWAID", dt_CHA, 2}, {"QYWCLOS", 9, 0},    {"QYWDESTP", dt_CHA, 65}, {"QYWSQLCA", dt_HEX, 136},
               {"QYWDLKYL", dt_BIN, 4}, {"QYWDTEL", dt_NUM, 8}, {"QYWREPLY", dt_NUM, 1}, {"QYWTST2", dt_BIN, 2}};
  for (const Case& c : cases) {
    Tvl_SpecialItem* item = Tvl_SpecialItem::find(c.name);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->dataType(), c.type) << c.name;
    EXPECT_EQ(item->bytes(), c.length) << c.name;
  }
  EXPECT_STREQ(kPredefinedItems[0].name, "QYWAID");
  EXPECT_STREQ(kPredefinedItems[60].name, "QYWREPLY");

  // Every word, in creation order, with its type and length.
  const std::vector<std::string> order = {
      "QYWAID",   "QYWAPP",   "QYWCLOS",  "QYWCNVCM", "QYWCOMIT", "QYWCONCT", "QYWCONVT", "QYWC10",   "QYWC11",
      "QYWDAY",   "QYWDAYL",  "QYWDAYLC", "QYWDESTP", "QYWDLCER", "QYWDLCON", "QYWDLDBD", "QYWDLERR", "QYWDLKEY",
      "QYWDLKYL", "QYWDLLEV", "QYWDLPRO", "QYWDLPSB", "QYWDLRST", "QYWDLSEG", "QYWDLSSG", "QYWDLSTC", "QYWDLTRM",
      "QYWDTE",   "QYWDTEL",  "QYWDTELC", "QYWFEC",   "QYWFLO",   "QYWFRO",   "QYWG10",   "QYWG11",   "QYWLOC",
      "QYWLTERM", "QYWMNO",   "QYWOVER",  "QYWOVERS", "QYWRCODE", "QYWROLLB", "QYWRTN",   "QYWRT2",   "QYWRT8",
      "QYWSEGM",  "QYWSEGTR", "QYWSQCOD", "QYWSQISL", "QYWSQLCA", "QYWSQRD3", "QYWSQRRM", "QYWSQWN1", "QYWSQWN6",
      "QYWSYS",   "QYWTIM",   "QYWTST",   "QYWTST2",  "QYWUSR",   "QYWUSRID", "QYWREPLY"};
  struct Group {
    uint8_t type;
    int32_t length;
    std::vector<std::string> names;
  } groups[] = {
      {9, 0, {"QYWCLOS", "QYWCOMIT", "QYWCONCT", "QYWC10", "QYWC11", "QYWFLO", "QYWG10", "QYWG11", "QYWROLLB", "QYWRTN"}},
      {dt_BIN, 2, {"QYWMNO", "QYWTST", "QYWTST2"}},
      {dt_BIN, 4, {"QYWDLKYL", "QYWDLSSG", "QYWRCODE", "QYWSQCOD", "QYWSQRD3"}},
      {dt_NUM, 1, {"QYWCNVCM", "QYWDLERR", "QYWDLRST", "QYWDLTRM", "QYWFEC", "QYWOVER", "QYWOVERS", "QYWSEGM",
                   "QYWSQISL", "QYWREPLY"}},
      {dt_NUM, 2, {"QYWDLLEV", "QYWFRO"}},
      {dt_NUM, 5, {"QYWDAY"}},
      {dt_NUM, 6, {"QYWDTE"}},
      {dt_NUM, 7, {"QYWDAYL"}},
      {dt_NUM, 8, {"QYWDTEL"}},
      {dt_CHA, 1, {"QYWDLKEY", "QYWSQWN1", "QYWSQWN6"}},
      {dt_CHA, 2, {"QYWAID", "QYWDLCER", "QYWDLCON", "QYWDLSTC", "QYWRT2"}},
      {dt_CHA, 4, {"QYWDLPRO"}},
      {dt_CHA, 8, {"QYWAPP", "QYWCONVT", "QYWDAYLC", "QYWDLDBD", "QYWDLSEG", "QYWLOC", "QYWLTERM", "QYWRT8", "QYWSEGTR",
                   "QYWSYS", "QYWTIM", "QYWUSR", "QYWUSRID"}},
      {dt_CHA, 10, {"QYWDTELC"}},
      {dt_CHA, 12, {"QYWDLPSB"}},
      {dt_CHA, 65, {"QYWDESTP"}},
      {dt_CHA, 70, {"QYWSQRRM"}},
      {dt_HEX, 136, {"QYWSQLCA"}},
  };
  ASSERT_EQ(order.size(), std::size(kPredefinedItems));
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(kPredefinedItems[i].name, order[i]) << i;
  // Counts the words checked through the groups. If a word were added to the order list but to no
  // group, the two totals would differ and the last check would fail.
  size_t typed = 0;
  for (const Group& g : groups)
    for (const std::string& name : g.names) {
      ++typed;
      Tvl_SpecialItem* item = Tvl_SpecialItem::find(AString(name));
      ASSERT_NE(item, nullptr) << name;
      EXPECT_EQ(item->dataType(), g.type) << name;
      EXPECT_EQ(item->bytes(), g.length) << name;
      EXPECT_EQ(item->decimals(), 0) << name;
    }
  EXPECT_EQ(typed, order.size());
}

TEST_F(Analysis, TargetWordsAndRuntimeNames) {
  // Target 5 appears twice to show the COBOL type at work: type 2 puts an underscore before three
  // of the runtime names, while the fourth, UQKASC31, stays as it is. Target 11 swaps some names
  // for others and has a separate error routine.
  struct Case {
    int target, cobolType;
    const char *comp, *repl, *prefix, *external, *adr, *intr, *svc, *c31, *err;
  } cases[] = {
      {3, 0, "COMP", "", "QYWFILEX", "EXTERNAL", "UQKASADR", "UQKRSINT", "UQKRSVCS", "UQKASC31", ""},
      {5, 1, "COMP-5", " REPLACING ==COMP== BY ==COMP-5==", "QYWFILEX", "EXTERNAL", "UQKASADR", "UQKRSINT",
       "UQKRSVCS", "UQKASC31", ""},
      {5, 2, "COMP-5", " REPLACING ==COMP== BY ==COMP-5==", "QYWFILEX", "EXTERNAL", "_UQKASADR", "_UQKRSINT",
       "_UQKRSVCS", "UQKASC31", ""},
      {11, 0, "COMP-4", "", "QYWFILE", "", "UQKASADR", "WPXRSVCS", "WPXRSVCS", "UQKASC31", "WPXRSERR"},
  };
  for (const Case& c : cases) {
    control_.targSys = c.target;
    control_.cobolType = c.cobolType;
    setTargetWords();
    EXPECT_EQ(taskSet.strComp, c.comp) << c.target;
    EXPECT_EQ(taskSet.strRepl, c.repl) << c.target;
    EXPECT_EQ(taskSet.fileFlagPrefix, c.prefix) << c.target;
    EXPECT_EQ(taskSet.strExternal, c.external) << c.target;
    // The two words go together: a target without EXTERNAL has no SYNCHRONIZED either, so the
    // expected value is derived instead of listed.
    EXPECT_EQ(taskSet.strSynchronized, std::string(c.external).empty() ? "" : "SYNCHRONIZED") << c.target;
    EXPECT_EQ(taskSet.uqkADR, c.adr) << c.target;
    EXPECT_EQ(taskSet.uqkINT, c.intr) << c.target;
    EXPECT_EQ(taskSet.uqkSVC, c.svc) << c.target;
    EXPECT_EQ(taskSet.uqkC31, c.c31) << c.target;
    EXPECT_EQ(taskSet.uqkERR, c.err) << c.target;
  }
  control_.targSys = 11;
  SymParm::add("COBOL700", "OPM");
  // The loop has already worked out the target words without this parameter. The mark is cleared
  // so that the next call looks at the parameter again.
  taskSet.opmComputed = 0;
  setTargetWords();
  EXPECT_EQ(taskSet.uqkADR, "QWPXSADR");
  EXPECT_EQ(taskSet.uqkTWA, "QWPXHEAP");
  EXPECT_EQ(taskSet.uqkFXN, "UQKFXNUM");
}

TEST_F(Analysis, CommonAnalysisItemsPerApplicationAndLiteralRecords) {
  // Three PCBs should give four items, QYWPCB-0 to QYWPCB-3, and no QYWPCB-4. The application
  // refers to the PSB by name, so the pointer is not needed.
  Tvl_Psb* p = psb("PSB1", {{2, "DB1", "", "", ""}, {2, "DB2", "", "", ""}, {1, "IO", "", "", ""}});
  (void)p;
  auto* withPsb = new Tvl_Appl("APP1");
  withPsb->psbName = "PSB1";
  // One record of each organisation from 0 to 7, to show which of them receive a QYWDEST item: 0,
  // 1, 2 and 7.
  for (uint8_t org : {0, 1, 2, 3, 4, 5, 6, 7}) {
    RecordSpec rs;
    rs.org = org;
    rs.fields = {field("X", 3, definition(dt_CHA, 1))};
    record("REC" + std::to_string(org), rs);
  }
  Tvl_LitNumeric* one = Tvl_LitNumeric::create("12.5");
  Tvl_LitStringSBCS* text = Tvl_LitStringSBCS::create("ABC");
  Tvl_LitNumeric* unmarked = Tvl_LitNumeric::create("7");
  Tvl_LitNumeric* two = Tvl_LitNumeric::create("3");
  // Only marked literals get an item, numbered without gaps in creation order: 12.5 takes 0, ABC
  // takes 1, and 3 takes 2, because the unmarked 7 between them uses up no number.
  one->marked = text->marked = two->marked = 1;
  taskSet.doCommonAnalysis();
  for (int i = 0; i <= 3; ++i)
    EXPECT_NE(Tvl_SpecialItem::find(AString("QYWPCB-") + AString(i)), nullptr) << i;
  EXPECT_EQ(Tvl_SpecialItem::find("QYWPCB-4"), nullptr);
  int destinations = 0;
  // Several items share the name QYWDEST, one for each owning record, so a lookup by name could
  // not tell them apart or count them. The list is walked and each item's owner is checked.
  for (auto* n = seqFirst<Tvl_SpecialItem*>(modelState().specialItems); n; n = n->nextNode())
    if (n->element->tvlName() == "QYWDEST") {
      ++destinations;
      const uint8_t org = static_cast<Tvl_Record*>(Tvl_Symbol::partOf(n->element->owner()))->recordType;
      EXPECT_TRUE(org == 0 || org == 1 || org == 2 || org == 7) << int(org);
    }
  EXPECT_EQ(destinations, 4);
  EXPECT_NE(Tvl_SpecialItem::find("QYWMAP-INDEX"), nullptr);
  Tvl_Record* temps = Tvl_Record::find("QYWTEMPORARY-ITEMS");
  ASSERT_NE(temps, nullptr);
  ASSERT_EQ(temps->items->count, 3);
  EXPECT_EQ(one->tempItem, temps->findItem("QYW-LITERAL-0"));
  EXPECT_EQ(text->tempItem, temps->findItem("QYW-LITERAL-1"));
  EXPECT_EQ(two->tempItem, temps->findItem("QYW-LITERAL-2"));
  EXPECT_EQ(unmarked->tempItem, nullptr);
  EXPECT_EQ(temps->findItem("QYW-LITERAL-1")->bytes(), 3);
  EXPECT_EQ(Tvl_Record::find("QYWRETURN-ITEMS"), nullptr);
  EXPECT_FALSE(taskSet.hasDbcsData);
}

// A literal passed to an item parameter is moved onto the literal stack
// through an item of the parameter's form, so that the called process reads
// the literal aligned and padded in all its parameter's bytes; a literal with
// no parameter, or one of another kind of text, keeps its own form.
TEST_F(Analysis, ALiteralsStackItemTakesTheFormOfItsItemParameter) {
  new Tvl_Appl("APP");
  // The fields after the parameter's give the form expected of the stack item. It equals the
  // parameter's form except in the DBCS row and the two rows without a parameter: "AB" stays CHA
  // 2, and 12.50 gives four digits with two decimals.
  struct Case {
    const char* what;
    Tvl_Literal* literal;
    uint8_t parmType;  // 0: no parameter
    int32_t parmBytes, parmDecimals;
    uint8_t type;
    int32_t bytes, decimals;
  } cases[] = {
      {"a digit to NUM 5", Tvl_LitNumeric::create("7", 0), dt_NUM, 5, 0, dt_NUM, 5, 0},
      {"a number with decimals to NUM 5.2", Tvl_LitNumeric::create("12.5", 0), dt_NUM, 5, 2, dt_NUM, 5, 2},
      {"a number longer than its PACK 3", Tvl_LitNumeric::create("1234567", 0), dt_PACK, 3, 0, dt_PACK, 3, 0},
      {"a string to CHA 5", Tvl_LitStringSBCS::create("AB"), dt_CHA, 5, 0, dt_CHA, 5, 0},
      {"a string to MIX 6", Tvl_LitStringSBCS::create("AB"), dt_MIX, 6, 0, dt_MIX, 6, 0},
      {"a string to DBCS 4", Tvl_LitStringSBCS::create("AB"), dt_DBCS, 4, 0, dt_CHA, 2, 0},
      {"a number without a parameter", Tvl_LitNumeric::create("12.50", 0), 0, 0, 0, dt_NUM, 4, 2},
      {"a string without a parameter", Tvl_LitStringSBCS::create("ABC"), 0, 0, 0, dt_CHA, 3, 0},
  };
  // Both the marks and the parameters must be in place before doCommonAnalysis, as the form of the
  // item is settled when the item is made.
  for (Case& c : cases) {
    c.literal->marked = 1;
    if (c.parmType == 0) continue;
    auto* ref = new Tvl_NameRef(AString("P"), 3);
    // The item is bound to the reference directly, so the analysis can see the parameter's type
    // without resolving the name P.
    ref->symbol = new Tvl_SpecialItem(AString("P-") + AString(c.what), c.parmType, c.parmBytes, c.parmDecimals);
    c.literal->parameter = ref;
  }
  taskSet.doCommonAnalysis();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Tvl_RecordItem* item = c.literal->tempItem;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->dataType(), c.type);
    EXPECT_EQ(item->bytes(), c.bytes);
    EXPECT_EQ(item->decimals(), c.decimals);
  }
}

TEST_F(Analysis, CommonAnalysisWithoutPsbOrLiterals) {
  // The application names no PSB and no literal is marked. PCB items and the record for temporary
  // items are then left out, while the special words are still created.
  new Tvl_Appl("APP");
  taskSet.doCommonAnalysis();
  EXPECT_EQ(Tvl_SpecialItem::find("QYWPCB-0"), nullptr);
  EXPECT_EQ(Tvl_Record::find("QYWTEMPORARY-ITEMS"), nullptr);
  EXPECT_NE(Tvl_SpecialItem::find("QYWAID"), nullptr);
}

TEST_F(Analysis, MessageQueueUseOfABatchProgram) {
  control_.targSys = 1;
  // The two runs differ only in the recovery option, so the use of the message queue depends on
  // it: a batch program that scans the I/O PCB is not enough. The PSB is required in both.
  for (int recovery : {0, 1}) {
    control_.useZorRecovery = recovery;
    auto* appl = new Tvl_Appl("BATCH" + std::to_string(recovery));
    appl->appType = 1;
    appl->scansIOPCB = 1;
    Task_GenAppl task("BATCH");
    // The application is handed to the task directly, and doAnalysis works on it without looking
    // it up.
    task.appl = appl;
    task.doAnalysis();
    EXPECT_EQ(appl->usesMSGQ, recovery == 1);
    EXPECT_TRUE(appl->requiresPSB);
  }
}

// The object of a process must be what its option works on: a record for the
// record options, a map for DISPLAY and CONVERSE (a CONVERSE also a
// user-interface record), either for CLOSE. A misspelled object stops the run
// with message 84 or 85, naming the process and the object.
TEST_F(Analysis, AnObjectTheOptionCannotWorkOnStopsTheRun) {
  constexpr uint8_t kAdd = 1, kClose = 2, kConverse = 3, kDelete = 4, kDisplay = 5, kExecute = 6, kInquiry = 7,
                    kReplace = 8, kScan = 9, kScanBack = 10, kSetInq = 11, kSetUpd = 12, kSqlExec = 13,
                    kUpdate = 14, kUserInterface = 7;
  RecordSpec serial;
  serial.org = kSerial;
  serial.fileName = "ORDERS";
  serial.fields = {field("ORD-NO", 3, definition(dt_CHA, 8))};
  record("ORDREC", serial);
  RecordSpec ui;
  ui.org = kUserInterface;
  ui.fields = {field("UI-NO", 3, definition(dt_CHA, 8))};
  record("UIREC", ui);
  auto* group = new Tvl_MapGroup("GRP");
  // The map is put into the group's list by hand, since analyzeMapGroup, which would gather it by
  // name, does not run here.
  seqAppend<Tvl_Map*>(group->maps, new Tvl_Map(AString("TOTALS"), AString("GRP")));
  auto* appl = new Tvl_Appl("APP");
  appl->mapGroup = group;
  // ORDRECX and TOTALX exist nowhere, while ORDREC, UIREC and TOTALS exist but may be of the wrong
  // kind for the option. UIREC is refused for DISPLAY and taken for CONVERSE, and EXECUTE takes a
  // name that matches nothing.
  const struct Case {
    uint8_t option;
    const char* object;
    int message;  // 0: taken
  } cases[] = {
      {kAdd, "ORDRECX", 84},      {kDelete, "ORDRECX", 84},  {kInquiry, "ORDRECX", 84}, {kReplace, "ORDRECX", 84},
      {kScan, "ORDRECX", 84},     {kScanBack, "ORDRECX", 84}, {kSetInq, "ORDRECX", 84},  {kSetUpd, "ORDRECX", 84},
      {kSqlExec, "ORDRECX", 84},  {kUpdate, "ORDRECX", 84},  {kInquiry, "TOTALS", 84},  {kClose, "ORDRECX", 84},
      {kDisplay, "TOTALX", 85},   {kConverse, "TOTALX", 85}, {kDisplay, "ORDREC", 85},  {kDisplay, "UIREC", 85},
      {kConverse, "ORDREC", 85},  {kInquiry, "ORDREC", 0},   {kSqlExec, "ORDREC", 0},   {kClose, "ORDREC", 0},
      {kClose, "TOTALS", 0},      {kDisplay, "TOTALS", 0},   {kConverse, "TOTALS", 0},  {kConverse, "UIREC", 0},
      {kExecute, "ANYTHING", 0},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + " " + c.object);
    const std::string name = "P" + std::to_string(++number);
    Tvl_Process* p = process(name, c.object, c.option);
    // The messages pile up over the cases, so the text of an earlier failure would otherwise
    // satisfy or spoil the checks below.
    clearMessages();
    if (c.message == 0) {
      EXPECT_NO_THROW(analyzeProcess(p, appl));
      // An accepted object must also be silent: a mere warning would fail here.
      EXPECT_EQ(messages(), "");
      continue;
    }
    EXPECT_THROW(analyzeProcess(p, appl), CndSevereError);
    EXPECT_NE(messages().find(" " + std::to_string(c.message) + ", " + name + " " + c.object), std::string::npos)
        << messages();
  }
}

TEST_F(Analysis, ObjectBindsToTheMapBeforeTheRecord) {
  RecordSpec rs;
  rs.fields = {field("X", 3, definition(dt_CHA, 1))};
  Tvl_Record* r = record("OBJ", rs);
  // Map and record share the name OBJ, which is what makes the order of binding visible.
  auto* map = new Tvl_Map(AString("OBJ"), AString("GRP"));
  auto* group = new Tvl_MapGroup("GRP");
  seqAppend<Tvl_Map*>(group->maps, map);
  auto* appl = new Tvl_Appl("APP");
  appl->mapGroup = group;
  Tvl_Process* converse = process("P1", "OBJ", 3);
  analyzeProcess(converse, appl);
  EXPECT_EQ(converse->objectMap, map);
  EXPECT_EQ(converse->objectSymbol, map);
  // Only one of the two is bound. The record of the same name stays untouched, and isProcessObject
  // is not set on it either.
  EXPECT_EQ(converse->objectRecord, nullptr);
  EXPECT_TRUE(map->isConversed);
  EXPECT_TRUE(appl->hasConverse);
  EXPECT_TRUE(appl->hasTerminalMapIO);
  EXPECT_FALSE(r->isProcessObject);
  // This application has no map group, so the map of that name is out of reach and the inquiry
  // binds to the record. Maps are looked up through the application's group and not through the
  // whole model.
  auto* noGroup = new Tvl_Appl("APP2");
  Tvl_Process* inquiry = process("P2", "OBJ", 7);
  analyzeProcess(inquiry, noGroup);
  EXPECT_EQ(inquiry->objectRecord, r);
  EXPECT_TRUE(r->isProcessObject);
  EXPECT_TRUE(r->usedForInput);
}
