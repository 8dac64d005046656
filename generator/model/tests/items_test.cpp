// Data items, record items, literals, temporaries, records, files, PSBs, SSAs,
// tables, devices and part comments, built from parts the codec expanded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "codegen.h"
#include "filedesc.h"
#include "flatparts.h"
#include "parts.h"
#include "support.h"

namespace {

// Builds expanded parts from specs and wraps them in model objects for the tests below. The model
// objects are handed pointers into the fixture (part, name text, member definition), so what they
// point at has to outlive them. The deques and the free list keep it alive until teardown.
class ModelParts : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    std::memset(codePage_, 0, sizeof codePage_);
    codePage_[10] = 0x81;  // lead bytes 0x81..0x9F
    codePage_[11] = 0x9F;
    // The control data points at the fixture's own array, so the lead-byte range holds for the
    // whole test. The DBCS literal, table cell and prolog tests depend on it.
    control_.nlsSettings = codePage_;
  }
  void TearDown() override {
    // The base fixture tears down first, while the expanded parts are still allocated. The frees
    // come after it, because model objects still hold pointers into those parts.
    RunFixture::TearDown();
    for (auto& f : frees_) f();
  }
  // Pairs a part with the free function of its own kind and passes the part through, so building
  // and registering fit in one expression. The check is EXPECT and not ASSERT because a gtest
  // ASSERT can only stand in a function that returns void.
  template <class Head>
  Head* keep(Head* part, uint32_t (*freeFn)(Head*)) {
    EXPECT_NE(part, nullptr);
    frees_.push_back([part, freeFn] { freeFn(part); });
    return part;
  }
  // The definition is filled in place in the deque and its address goes to the record, so it must
  // not be a local. The flag `usedByAppl` matters to callers: with false, level 77 fields stay out
  // of the record's items, as RecordConstruction shows.
  Tvl_Record* record(const std::string& name, const RecordSpec& spec, bool usedByAppl = true) {
    auto* part = keep(buildRecord(spec), &CmnFreeExpandedRcd);
    // `emplace_back` on a deque leaves references to earlier elements valid, so definitions given
    // to earlier records stay good as more are added.
    auto& m = recordMembers_.emplace_back();
    names_.push_back(name);
    m = YrbRecordMemberDefinition{{part, names_.back().c_str(), "2026-12-17", "03:00"}, usedByAppl ? 1 : 0, "H1"};
    return new Tvl_Record(&m);
  }
  Tvl_Table* table(const std::string& name, const TableSpec& spec) {
    auto* part = keep(buildTable(spec), &CmnFreeExpandedTbl);
    auto& m = tableMembers_.emplace_back();
    names_.push_back(name);
    m = YrbTableMemberDefinition{{part, names_.back().c_str(), "D", "T"}, 1};
    return new Tvl_Table(&m);
  }
  Tvl_Psb* psb(const std::string& name, const std::vector<PsbRecordSpec>& records) {
    auto* part = keep(buildPsb(records), &CmnFreeExpandedPsb);
    auto& m = members_.emplace_back();
    names_.push_back(name);
    m = YrbMemberDefinition{part, names_.back().c_str(), "D", "T"};
    return new Tvl_Psb(&m);
  }
  // Returns the holder without keeping it: the run's own lists own it. Only the expanded item and
  // the name text are held by the fixture.
  Tvl_ItemHolder* globalItem(const std::string& name, const ItemDefinition& d) {
    auto* part = keep(buildItem(d), &CmnFreeExpandedDte);
    names_.push_back(name);
    return new Tvl_ItemHolder(AString(names_.back()), part);
  }
  // Runs `f`, which must stop the run with a severe condition.
  void expectSevere(const std::function<void()>& f) {
    // The return code is checked after the throw but not cleared before or afterwards. A test that
    // needs proof that a second stop set the code itself puts it back to 0 first.
    EXPECT_THROW(f(), CndSevereError);
    EXPECT_EQ(Condition::returnCode, 12);
  }

  unsigned char codePage_[128];
  // A deque and not a vector, because definitions keep `c_str()` pointers. A short string holds
  // its text inside the string object, so a vector that grew would move the text away from under
  // them.
  std::deque<std::string> names_;
  std::deque<YrbRecordMemberDefinition> recordMembers_;
  std::deque<YrbTableMemberDefinition> tableMembers_;
  std::deque<YrbMemberDefinition> members_;
  std::vector<std::function<void()>> frees_;
};

// A field with workable defaults, so a test states only what it is about. The default definition
// is type 1 with 10 bytes at level 3; tests pass level 77 or clear `local` to get the special
// cases.
FieldSpec field(const std::string& name, ItemDefinition d = definition(1, 10), uint8_t level = 3) {
  FieldSpec f;
  f.name = name;
  f.def = d;
  f.level = level;
  return f;
}

}  // namespace

// ---- data items --------------------------------------------------------------------

TEST_F(ModelParts, ItemLengthsAndIntegerDigits) {
  // `digits` is the answer for argument 0 and `sqlDigits` for argument 1. Five packed bytes hold
  // 2*5-1 = 9 digits, less 2 decimals gives 7, and `evenSql` takes one more off for SQL, giving 6.
  // Ten packed bytes would hold 19 but stop at 18. With 5 digits and 5 decimals the answer stays 0
  // and does not go to -1. The unknown type 99 falls back to its byte count.
  struct Case {
    uint8_t type;
    uint16_t bytes;
    uint8_t decimals;
    bool evenSql;
    uint32_t length;
    int32_t digits, sqlDigits;
  } cases[] = {
      {dt_BIN, 2, 0, false, 4, 4, 4},   {dt_BIN, 4, 0, false, 9, 9, 9},    {dt_BIN, 8, 0, false, 18, 18, 18},
      {dt_PACK, 10, 0, false, 18, 18, 18}, {dt_PACK, 5, 2, true, 9, 7, 6}, {dt_PACK, 5, 2, false, 9, 7, 7},
      {dt_PACF, 3, 5, true, 5, 0, 0},   {dt_DBCS, 8, 0, false, 4, 4, 4},  {dt_HEX, 3, 0, false, 6, 6, 6},
      {dt_CHA, 7, 0, false, 7, 7, 7},   {99, 7, 0, false, 7, 7, 7},
  };
  for (const Case& c : cases) {
    RecordSpec spec;
    spec.fields = {field("F", definition(c.type, c.bytes, c.decimals, c.evenSql))};
    // The name list grows by one with each record, so its size gives each case a record name of
    // its own.
    Tvl_Record* rec = record("R" + std::to_string(names_.size()), spec);
    Tvl_RecordItem* item = rec->findItem("F");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->length(), c.length) << int(c.type) << "/" << c.bytes;
    EXPECT_EQ(item->integerDigits(0), c.digits) << int(c.type) << "/" << c.bytes;
    EXPECT_EQ(item->integerDigits(1), c.sqlDigits) << int(c.type) << "/" << c.bytes;
  }
}

TEST_F(ModelParts, GlobalItemsQualifyAndResolve) {
  Tvl_ItemHolder* first = globalItem("CUSTNO", definition(dt_NUM, 6, 0, false, "Customer number"));
  Tvl_ItemHolder* second = globalItem("CUSTNO", definition(dt_NUM, 8));
  // Two holders may share a name. Lookup answers the one created first, and the second neither
  // replaces it nor is merged into it.
  EXPECT_EQ(Tvl_ItemHolder::find("CUSTNO"), first);
  EXPECT_NE(first, second);
  EXPECT_EQ(Tvl_ItemHolder::find("NONE"), nullptr);
  EXPECT_TRUE(first->ref.core->hasDescription);
  EXPECT_EQ(first->ref.core->description.str(), "Customer number");

  RecordSpec spec;
  FieldSpec global = field("CUSTNO");
  // A field that is not local takes its definition from the global item of the same name. The 10
  // bytes that `field` put in the spec do not count: after resolving, the item answers the 6 bytes
  // of the first CUSTNO.
  global.local = false;
  spec.fields = {global, field("NAME")};
  Tvl_Record* rec = record("CUST", spec);
  rec->setGenName("QYWR-1");
  Tvl_RecordItem* custno = rec->findItem("CUSTNO");
  ASSERT_NE(custno, nullptr);
  // Construction leaves the reference open, and only `resolveAll` fills it. Code that asks for
  // bytes or type of such an item has to run after that step.
  EXPECT_EQ(custno->ref.core, nullptr);
  Tvl_ItemInstance::resolveAll();
  EXPECT_EQ(custno->ref.core, first->ref.core);
  // The core belongs to the global item. The record item only shares it and must not delete it.
  EXPECT_FALSE(custno->ref.owned);
  EXPECT_EQ(custno->bytes(), 6);
  // The two full names differ in form and source: the generated one is COBOL qualification with
  // the record's generated name, the other joins the model names with a dot.
  EXPECT_EQ(custno->buildGenFullName().str(), "CUSTNO OF QYWR-1");
  EXPECT_EQ(custno->buildTvlFullName().str(), "CUST.CUSTNO");

  // An item instance without owner is its plain COBOL name.
  auto* alone = new Tvl_SpecialItem("QYWALONE", dt_CHA, 4, 0);  // owned by the special-item list
  EXPECT_EQ(alone->buildGenFullName().str(), "QYWALONE");
}

// Enough global items that the run's list storage and the global item index
// outgrow their first blocks: every list keeps creation order, every name is
// found (the first of two), and the next run starts empty and finds nothing of
// the last (AddressSanitizer checks the clean-up in between).
TEST_F(ModelParts, ManyGlobalItemsKeepOrderAndLookupsRunAfterRun) {
  // One definition serves all items of both runs, so it is declared outside the loop and outlives
  // each reset.
  const ItemDefinition d = definition(dt_NUM, 6);
  const int kItems = 5000;
  ModelState& m = modelState();
  for (int run = 0; run < 2; ++run) {
    std::vector<Tvl_ItemHolder*> made;
    for (int i = 0; i < kItems; ++i) made.push_back(new Tvl_ItemHolder(AString("I" + std::to_string(i)), &d));
    new Tvl_ItemHolder(AString("I7"), &d);  // a second of a name
    ASSERT_EQ(m.itemHolders.count, kItems + 1);
    ASSERT_EQ(m.parts.count, kItems + 1);
    // Three lists are walked in step. They must agree element by element, so an item that was
    // missing, doubled or out of order in one of them shows at its own index.
    auto* holder = seqFirst<Tvl_ItemHolder*>(m.itemHolders);
    auto* part = seqFirst<Tvl_Part*>(m.parts);
    auto* global = seqFirst<Tvl_Part*>(m.globalItems);
    for (int i = 0; i < kItems; ++i) {
      ASSERT_EQ(holder->element, made[i]) << i;
      // The part lists hold base pointers, so the item is converted to `Tvl_Part*` before the
      // addresses are compared.
      ASSERT_EQ(part->element, static_cast<Tvl_Part*>(made[i]->item())) << i;
      ASSERT_EQ(global->element, part->element) << i;
      holder = holder->nextNode();
      part = part->nextNode();
      global = global->nextNode();
    }
    for (int i = 0; i < kItems; i += 7) ASSERT_EQ(Tvl_ItemHolder::find("I" + std::to_string(i)), made[i]) << i;
    EXPECT_EQ(Tvl_ItemHolder::find("I7"), made[7]);
    EXPECT_EQ(Tvl_Part::find("I4999"), static_cast<Tvl_Part*>(made[4999]->item()));
    // Names run from I0 to I4999, so I5000 is the first one that was not created.
    EXPECT_EQ(Tvl_ItemHolder::find("I5000"), nullptr);
    // Shows that the items really came from the arena. Without this the zero counts after the
    // reset would prove nothing.
    EXPECT_GT(runArena().blockCount(), 0u);
    // Ends the run by hand inside the test, so that the second pass of the loop starts from the
    // state the first one left.
    m.reset();
    // Every object of the arena went with the run, and its memory with them.
    EXPECT_EQ(runArena().live(), 0u);
    EXPECT_EQ(runArena().blockCount(), 0u);
    EXPECT_EQ(m.itemHolders.count, 0);
    EXPECT_EQ(m.parts.count, 0);
    EXPECT_EQ(Tvl_ItemHolder::find("I1"), nullptr);
    EXPECT_EQ(Tvl_Part::find("I1"), nullptr);
  }
}

// The arena gives its blocks back when the run asks and nothing lives in it;
// an object still alive then holds them until its delete.
TEST(RunArena, ReleasesWhenTheLastObjectGoes) {
  RunArena arena;
  void* a = arena.allocate(40);
  void* b = arena.allocate(1);
  // At 9 MiB this request does not fit an ordinary block and gets one of its own. `a` and `b`
  // share the other, hence the block count of 2 below.
  void* large = arena.allocate(size_t(9) << 20);  // larger than a block
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
  // Both addresses are multiples of 16 and the first piece is 40 bytes long, so the second starts
  // at least 48 bytes further on.
  EXPECT_GE(static_cast<char*>(b) - static_cast<char*>(a), 40);
  std::memset(large, 1, size_t(9) << 20);
  EXPECT_EQ(arena.live(), 3u);
  EXPECT_EQ(arena.blockCount(), 2u);
  arena.deallocate(large, size_t(9) << 20);
  arena.deallocate(a, 40);
  // The request is remembered when something still lives. Here `b` does, so nothing is released
  // yet, and the deallocation of `b` then gives the blocks back without a second call.
  arena.releaseWhenEmpty();
  EXPECT_EQ(arena.blockCount(), 2u);  // b still lives
  arena.deallocate(b, 1);
  EXPECT_EQ(arena.blockCount(), 0u);
  // The ordinary block is kept for the next run, the large one is not.
  EXPECT_EQ(arena.spareCount(), 1u);
  // A new run takes the kept block, cleared, and releases at once when empty.
  auto* c = static_cast<unsigned char*>(arena.allocate(64));
  EXPECT_EQ(arena.spareCount(), 0u);
  EXPECT_EQ(arena.blockCount(), 1u);
  EXPECT_EQ(std::count(c, c + 64, 0), 64);
  // Dirties the block before it is returned. When the next allocation reads 64 zero bytes again,
  // the arena must have cleared it.
  std::memset(c, 0xAB, 64);
  arena.deallocate(c, 64);
  arena.releaseWhenEmpty();
  EXPECT_EQ(arena.blockCount(), 0u);
  c = static_cast<unsigned char*>(arena.allocate(64));
  EXPECT_EQ(std::count(c, c + 64, 0), 64);
  arena.deallocate(c, 64);
  arena.releaseWhenEmpty();
}

// Runs that need more blocks than are kept map the rest anew; every block
// they get starts cleared.
TEST(RunArena, KeepsAFewClearedBlocksForTheNextRun) {
  RunArena arena;
  // Thirty pieces of 1 MiB need more than four blocks, while only four are kept between runs. The
  // second and third run therefore mix kept blocks with newly mapped ones.
  constexpr size_t kPiece = size_t(1) << 20;
  for (int run = 0; run < 3; ++run) {
    std::vector<unsigned char*> pieces;
    for (int i = 0; i < 30; ++i) {
      auto* p = static_cast<unsigned char*>(arena.allocate(kPiece));
      // `std::count` returns a signed number, so the size is cast to keep the comparison from
      // mixing signed and unsigned. The check precedes the fill, which leaves each kept block
      // dirty for the next run.
      ASSERT_EQ(std::count(p, p + kPiece, 0), static_cast<long>(kPiece)) << run << " " << i;
      std::memset(p, 0x5A, kPiece);
      pieces.push_back(p);
    }
    EXPECT_GT(arena.blockCount(), 4u);
    for (auto* p : pieces) arena.deallocate(p, kPiece);
    arena.releaseWhenEmpty();
    EXPECT_EQ(arena.blockCount(), 0u);
    EXPECT_EQ(arena.spareCount(), 4u);
  }
}

TEST_F(ModelParts, AnUnresolvedItemStopsTheRun) {
  RecordSpec spec;
  FieldSpec missing = field("X");
  // The field refers to a global item X, and the test creates none. Building the record still
  // succeeds; only `resolveAll` stops the run, with message 115 and the name of the record
  // concerned.
  missing.local = false;
  spec.fields = {missing};
  record("R", spec);
  expectSevere([] { Tvl_ItemInstance::resolveAll(); });
  std::string m = messages();
  EXPECT_NE(m.find("115"), std::string::npos) << m;
  EXPECT_NE(m.find("Record R"), std::string::npos) << m;
}

TEST_F(ModelParts, AnUnresolvedCallParameterStopsTheRunUnlisted) {
  const int before = modelState().parmItems.count;
  // The constructor resolves the name itself and throws. For an object whose constructor throws,
  // C++ frees the memory, so an entry already put in the list would be left dangling.
  expectSevere([] { new Tvl_ParmItem("NOSUCH"); });
  EXPECT_NE(messages().find("NOSUCH"), std::string::npos) << messages();
  // The run's end deletes what the list holds: the failed item is not there.
  EXPECT_EQ(modelState().parmItems.count, before);
}

// ---- record items --------------------------------------------------------------------

TEST_F(ModelParts, RecordItemsFromTheirNodes) {
  RecordSpec spec;
  FieldSpec values = field("VALS");
  values.ui = true;
  // Three values separated by CR LF. `valueAt` counts from 1, so 1 to 3 answer A, B and C, while 0
  // and 4 answer null.
  values.initial = "A\r\nB\r\nC";
  FieldSpec kept = field("KEPT");
  kept.ui = true;
  // This node ends as edit type 2 with no routine name, although the spec names QYWC10. The one
  // below, with `uiType` 3, ends as edit type 4 and keeps MYEDIT.
  kept.uiType = 1;
  kept.editRoutine = "QYWC10";
  FieldSpec routine = field("ROUT");
  routine.ui = true;
  routine.uiType = 3;
  routine.editRoutine = "MYEDIT";
  routine.editOrder = 4;
  routine.occursFrom = "VALS";
  // A copy of ROUT that differs in name and `editFlags` only, so the change of its edit type from
  // 4 to 2 comes from the flags.
  FieldSpec flagged = routine;
  flagged.name = "FLAG";
  flagged.editFlags = 2;
  spec.fields = {values, kept, routine, flagged, field("L77", definition(1, 2), 77)};
  Tvl_Record* rec = record("R", spec);
  rec->setGenName("QYWR-1");

  Tvl_RecordItem* v = rec->findItem("VALS");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->initialValuesCount, 3u);
  EXPECT_STREQ(v->valueAt(1), "A");
  EXPECT_STREQ(v->valueAt(2), "B");
  EXPECT_STREQ(v->valueAt(3), "C");
  EXPECT_EQ(v->valueAt(4), nullptr);
  EXPECT_EQ(v->valueAt(0), nullptr);

  Tvl_RecordItem* k = rec->findItem("KEPT");
  EXPECT_EQ(k->editType, 2);
  EXPECT_TRUE(k->editRtnName.empty());
  Tvl_RecordItem* r = rec->findItem("ROUT");
  EXPECT_EQ(r->editType, 4);
  EXPECT_EQ(r->editRtnName.str(), "MYEDIT");
  EXPECT_EQ(r->editOrder, 4u);
  EXPECT_EQ(r->UINumOccursItemName.str(), "VALS");
  EXPECT_EQ(rec->findItem("FLAG")->editType, 2);

  // A level 77 item is qualified by the fixed name QYW77-ITEMS and not by the generated name of
  // the record it was defined in.
  EXPECT_EQ(rec->findItem("L77")->buildGenFullName().str(), "L77 OF QYW77-ITEMS");
  EXPECT_EQ(v->buildGenFullName().str(), "VALS OF QYWR-1");

  // A call parameter is resolved at once and answers its plain COBOL name.
  globalItem("PARM", definition(dt_CHA, 3));
  auto* parm = new Tvl_ParmItem("PARM");
  EXPECT_EQ(parm->buildGenFullName().str(), "PARM");
  EXPECT_EQ(parm->symbolType(), sym_CallParm);
  EXPECT_EQ((new Tvl_ParmItem5("PARM"))->symbolType(), sym_CallParm5);

  // A copy under another owner shares the core and keeps the values.
  Tvl_RecordItem copy(*v, rec);
  EXPECT_EQ(copy.ref.core, v->ref.core);
  EXPECT_FALSE(copy.ref.owned);
  EXPECT_STREQ(copy.valueAt(2), "B");
  RunNodes::forget(modelState().resolveItems);  // the copy goes before the run ends
}

TEST_F(ModelParts, SqlKindsOfColumnCodes) {
  // Both even and odd codes occur, and the item keeps the code exactly as given beside the kind
  // derived from it. Code 1 gets kind 0 just as 452 does, so kind 0 alone does not tell which code
  // was there.
  struct Case {
    uint16_t code;
    uint8_t kind;
  } cases[] = {{452, 0}, {496, 4}, {485, 7}, {448, 1}, {473, 2}, {481, 3}, {501, 5}, {468, 6}, {1, 0}};
  for (const Case& c : cases) {
    RecordSpec spec;
    FieldSpec f = field("C");
    f.sqlCode = c.code;
    f.sqlColumn = "COL_C";
    spec.fields = {f};
    Tvl_RecordItem* item = record("S" + std::to_string(c.code), spec)->findItem("C");
    EXPECT_EQ(item->sqlKind, c.kind) << c.code;
    EXPECT_EQ(static_cast<uint16_t>(item->sqlCode), c.code);
    EXPECT_EQ(item->sqlColName.str(), "COL_C");
  }
}

// ---- literals ------------------------------------------------------------------------

TEST_F(ModelParts, Literals) {
  // Without a second argument, equal texts share one literal, so `a` comes back. With 0 a new
  // literal is made on each call, and that one is not handed out to later plain calls: the last
  // `create` still answers `a`.
  Tvl_LitNumeric* a = Tvl_LitNumeric::create("12.50");
  EXPECT_EQ(Tvl_LitNumeric::create("12.50"), a);
  EXPECT_EQ(a->genName().str(), "QYWNUM-1");
  Tvl_LitNumeric* b = Tvl_LitNumeric::create("12.50", 0);
  Tvl_LitNumeric* c = Tvl_LitNumeric::create("12.50", 0);
  EXPECT_NE(b, a);
  EXPECT_NE(b, c);
  EXPECT_EQ(Tvl_LitNumeric::create("12.50"), a);

  // For a literal `integerDigits` counts the digits on both sides of the point, unlike a packed
  // item, which takes its decimals off. "12.50" therefore answers 4 with 2 decimals, and "+.5"
  // answers 1 with 1. Sign and point do not count, but `qualName` returns them as written.
  struct Case {
    const char* text;
    int32_t decimals, digits;
  } cases[] = {{"12.50", 2, 4}, {"-7", 0, 1}, {"+.5", 1, 1}, {"100", 0, 3}};
  for (const Case& k : cases) {
    Tvl_LitNumeric* n = Tvl_LitNumeric::create(k.text);
    EXPECT_EQ(n->decimals(), k.decimals) << k.text;
    EXPECT_EQ(n->integerDigits(0), k.digits) << k.text;
    EXPECT_EQ(n->qualName().str(), k.text);
  }

  // A doubled quote stands for one character: the text has five characters but counts as 4 bytes.
  // `qualName` keeps the pair doubled, since it is written between quotes. Equal string texts are
  // not shared, so the second literal gets the next number.
  Tvl_LitStringSBCS* s1 = Tvl_LitStringSBCS::create("AB\"\"C");
  Tvl_LitStringSBCS* s2 = Tvl_LitStringSBCS::create("AB\"\"C");
  EXPECT_EQ(s1->bytes(), 4);
  EXPECT_EQ(s1->qualName().str(), "\"AB\"\"C\"");
  EXPECT_EQ(s1->genLengthOf(nullptr).str(), "4");
  EXPECT_EQ(s1->genName().str(), "QYWLIT-1");
  EXPECT_EQ(s2->genName().str(), "QYWLIT-2");

  // The stored text gains a shift-out (0x0E) in front and a shift-in (0x0F) behind, but `bytes`
  // leaves both out and answers 4.
  Tvl_LitStringDBCS* d = Tvl_LitStringDBCS::create("\x81\x41\x82\x42");
  EXPECT_EQ(d->text.str(), "\x0E\x81\x41\x82\x42\x0F");
  EXPECT_EQ(d->bytes(), 4);
  EXPECT_EQ(d->qualName().str(), "QYWDBC-1");

  // The second argument decides whether shift codes are inserted and counted. "A" plus one
  // double-byte character is 3 bytes without them and 5 with them. This first literal uses up the
  // number 1, so the next one is QYWMIX-2.
  EXPECT_EQ(Tvl_LitStringMixed::create("A\x81\x41", 0)->bytes(), 3);
  Tvl_LitStringMixed* m = Tvl_LitStringMixed::create("A\x81\x41", 1);
  EXPECT_EQ(m->bytes(), 5);
  EXPECT_EQ(m->text.str(), "A\x0E\x81\x41\x0F");
  EXPECT_EQ(m->genName().str(), "QYWMIX-2");

  EXPECT_FALSE(Tvl_Literal::anyMarked());
  // One marked literal is enough for `anyMarked`, and a numeric one that is not shared counts too.
  c->marked = 1;
  EXPECT_TRUE(Tvl_Literal::anyMarked());
}

// ---- temporaries and special items ---------------------------------------------------------

TEST_F(ModelParts, NumericTemporariesAreReusedPerStatement) {
  // Two statements need 3 and then 2 temporaries of the same shape. Since the count restarts with
  // each statement, what gets declared is the larger need, 3, and not the sum of 5.
  for (int need : {3, 2}) {
    Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
    for (int i = 0; i < need; ++i) Tvl_TempNumVarsHelper::create(5, 2);
  }
  Tvl_TempNumVarsHelper::declareItems();
  Tvl_TempNumVarsHelper::declareItems();  // a second application declares nothing twice
  EXPECT_EQ(modelState().tempNumVars.count, 3);
  // The second pass must ask in the same pattern as the first. Each `find` hands out the next
  // temporary of the shape, and the restart at a statement makes number 1 available again.
  for (int need : {3, 2}) {
    Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
    for (int i = 1; i <= need; ++i) {
      Tvl_TempNumVars* t = Tvl_TempNumVars::find(5, 2);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->tvlName().str(), "QYWTNUM-" + std::to_string(i) + "-S5-D2");
      // One byte for each digit: 5 before the point and 2 after it make 7.
      EXPECT_EQ(t->bytes(), 7);
      EXPECT_EQ(t->dataType(), dt_NUM);
    }
  }
  Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
  for (int i = 0; i < 3; ++i) EXPECT_NE(Tvl_TempNumVars::find(5, 2), nullptr);
  EXPECT_EQ(Tvl_TempNumVars::find(5, 2), nullptr);  // more than any statement needed
  EXPECT_EQ(Tvl_TempNumVars::find(6, 2), nullptr);  // a shape nobody reported
}

TEST_F(ModelParts, BinaryAndResultTemporaries) {
  // A request beyond 18 digits is cut down: 20 digits with 4 decimals are declared as S18-D0 in 8
  // bytes. `find` is still asked with the original 20 and 4.
  Tvl_TempVarsHelper::create(20, 4, 1);
  Tvl_TempVarsHelper::declareItems();
  // The caller keeps the counter, and a successful `find` moves it on from 1 to 2. Only one such
  // temporary was declared, so the next call finds nothing.
  uint32_t counter = 1;
  Tvl_TempVars* t = Tvl_TempVars::find(20, 4, counter);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->tvlName().str(), "QYWTMP-1-S18-D0");
  EXPECT_EQ(t->bytes(), 8);
  EXPECT_EQ(counter, 2u);
  EXPECT_EQ(Tvl_TempVars::find(20, 4, counter), nullptr);

  // Result fields are kept once per shape, so the second call adds nothing. Seven digits and two
  // decimals make 9 digits in all, which take 4 bytes.
  Tvl_TempResultVars::create(7, 2);
  Tvl_TempResultVars::create(7, 2);
  EXPECT_EQ(modelState().tempResultVars.count, 1);
  Tvl_TempResultVars* r = Tvl_TempResultVars::find(7, 2);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->tvlName().str(), "QYWRES-S7-D2");
  EXPECT_EQ(r->dataType(), dt_BIN);
  EXPECT_EQ(r->bytes(), 4);
  EXPECT_EQ(r->decimals(), 2);

  struct Size {
    // The result stays within 1 and 8 bytes: 0 digits still take 1, and 40 digits take no more
    // than 8. Sizes between need not be powers of two, as 10 digits take 5.
    uint32_t digits, bytes;
  } sizes[] = {{2, 1}, {9, 4}, {10, 5}, {18, 8}, {0, 1}, {3, 2}, {16, 8}, {40, 8}};
  for (const Size& s : sizes) EXPECT_EQ(binarySize(s.digits), s.bytes) << s.digits;
}

TEST_F(ModelParts, DestinationItemNamesTheRecordsFile) {
  RecordSpec spec;
  spec.fileName = "NOFILE";
  Tvl_Record* rec = record("R", spec);
  Tvl_DestItem* dest = new Tvl_DestItem(rec);
  // The file is looked up when the name is built and not when the item is made. The same object
  // first answers NONE and then, once the file exists, the file's generated name.
  EXPECT_EQ(dest->buildGenFullName().str(), "QYWFILE-NONE-QYWDEST");
  EXPECT_EQ(dest->bytes(), 65);
  auto* file = new Tvl_File("NOFILE");
  file->setGenName("QYWF-1");
  EXPECT_EQ(dest->buildGenFullName().str(), "QYWFILE-QYWF-1-QYWDEST");
}

// ---- records -------------------------------------------------------------------------

// A table named by a host variable carries the record's own host-variable
// mark ahead of its item's name, whatever mark the control data sets; the
// model keeps the item's name. A table that is no host variable keeps its
// name as given.
TEST_F(ModelParts, HostVariableTableNamesLoseTheirMark) {
  RecordSpec row;
  row.org = 6;
  row.sqlTables = {{"@WS-TABLE", true}, {"?WS-OTHER", true}, {":WS-THIRD", true}, {"PLAIN", false}};
  row.fields = {field("A")};
  control_.charSqlHostVar = ':';
  Tvl_Record* r = record("ROWT", row, false);
  std::vector<std::string> names;
  for (auto* n = seqFirst<SqlTableName>(r->sqlTables); n; n = n->nextNode()) names.push_back(n->element.name.str());
  EXPECT_EQ(names, (std::vector<std::string>{"WS-TABLE", "WS-OTHER", "WS-THIRD", "PLAIN"}));
}

TEST_F(ModelParts, RecordConstruction) {
  RecordSpec alt;
  // With `flags` 1 the name in `redefines` goes to `altSpecRecordName`, and the field in the spec
  // is not taken over. The record then has no item list at all, and `findItem` has to answer null
  // without one.
  alt.flags = 1;
  alt.redefines = "PRIMARY";
  alt.fields = {field("A")};
  Tvl_Record* a = record("ALT", alt);
  EXPECT_EQ(a->altSpecRecordName.str(), "PRIMARY");
  EXPECT_TRUE(a->redefineRecordName.empty());
  EXPECT_EQ(a->items, nullptr);
  EXPECT_EQ(a->findItem("A"), nullptr);

  RecordSpec redef;
  redef.redefines = "OTHER";
  redef.flags = 2;
  redef.org = 6;
  // The host variable name loses the colon at its end as well as the one in front.
  redef.sqlTables = {{"TAB1", false}, {":HOSTV:", true}};
  redef.fields = {field("A"), field("X77", definition(1, 1), 77), field("B")};
  control_.charSqlHostVar = ':';
  Tvl_Record* r = record("RDF", redef, false);
  EXPECT_EQ(r->redefineRecordName.str(), "OTHER");
  EXPECT_EQ(r->defaultScope, 1);
  EXPECT_EQ(r->recordType, 6);
  // X77 is left out because the record was made with `usedByAppl` false. Positions count only the
  // items taken, so B is number 2 here and number 3 in W77, built from the same spec.
  EXPECT_EQ(r->items->count, 2);
  EXPECT_EQ(r->findItem("X77"), nullptr);
  EXPECT_EQ(r->findItem("B")->itemPosition, 2u);
  ASSERT_EQ(r->sqlTables.count, 2);
  auto* t2 = static_cast<seqnode<SqlTableName>*>(r->sqlTables.last);
  EXPECT_EQ(t2->element.name.str(), "HOSTV");
  EXPECT_TRUE(t2->element.isHostVariable);

  Tvl_Record* with77 = record("W77", redef, true);
  EXPECT_EQ(with77->items->count, 3);
  EXPECT_EQ(with77->findItem("B")->itemPosition, 3u);

  // The copy is working storage without SQL tables.
  auto* copy = new Tvl_Record("COPY", *r);
  // The copy takes the items but not the record type: 6 becomes 3.
  EXPECT_EQ(copy->recordType, 3);
  EXPECT_EQ(copy->sqlTables.count, 0);
  EXPECT_EQ(copy->items->count, 2);
}

TEST_F(ModelParts, RecordClassListAndPartAnswers) {
  RecordSpec spec;
  Tvl_Record* b = record("B", spec);
  Tvl_Record* a1 = record("A", spec);
  Tvl_Record* a2 = record("A", spec);
  std::vector<Tvl_Record*> order;
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) order.push_back(n->element);
  // The class list is sorted by name, not by creation, and records of the same name stay in the
  // order they were made. That is why `find` answers the first A.
  EXPECT_EQ(order, (std::vector<Tvl_Record*>{a1, a2, b}));
  EXPECT_EQ(Tvl_Record::find("A"), a1);
  Tvl_Record* a3 = record("A", spec);
  Tvl_Record* c = record("C", spec);
  record("AA", spec);
  for (int i = 0; i < 20; ++i) record("A", spec);  // equal names, many of them
  EXPECT_EQ(Tvl_Record::find("A"), a1);
  EXPECT_EQ(Tvl_Record::find("B"), b);
  EXPECT_EQ(Tvl_Record::find("AB"), nullptr);
  EXPECT_EQ(static_cast<seqnode<Tvl_Record*>*>(Tvl_Record::class_list().last)->element, c);
  // Three steps from the first node pass a1, a2 and a3, so this is the first of the twenty later A
  // records. Stepping back from it has to reach a3 again, which checks the backward links of an
  // insertion in the middle.
  auto* afterA3 = static_cast<seqnode<Tvl_Record*>*>(Tvl_Record::class_list().first->next->next->next);
  EXPECT_NE(afterA3->element, a3);  // later A records follow a3
  EXPECT_EQ(afterA3->prevNode()->element, a3);

  EXPECT_FALSE(b->hasNameConflict());
  // Another part of the same name, here a file, is what makes the conflict. The record is asked
  // again and sees it at once.
  new Tvl_File("B");
  EXPECT_TRUE(b->hasNameConflict());
  EXPECT_FALSE(record("QYW77-ITEMS", spec)->isUserPart());
  EXPECT_TRUE(b->isUserPart());

  RecordSpec items;
  items.fields = {field("LEN")};
  Tvl_Record* other = record("OTHER", items);
  // The length item belongs to OTHER and not to B, so B answers false. The same item set on its
  // own record answers true.
  b->varLengthSymbol = other->findItem("LEN");
  EXPECT_FALSE(b->isVarLengthInRecord());
  other->varLengthSymbol = other->findItem("LEN");
  EXPECT_TRUE(other->isVarLengthInRecord());
}

// ---- files ---------------------------------------------------------------------------

TEST_F(ModelParts, FileAccessMethodsAndKinds) {
  auto* tolk = new Tvl_File("TOLK");
  tolk->fileKind = 3;
  EXPECT_EQ(tolk->accessMethod(), Tvl_File::ESDS);
  EXPECT_EQ(Tvl_File::enumToCode(tolk->accessMethod()).str(), "E");
  // The access method is worked out on each call from the current fields, so a change of the
  // organisation alone turns ESDS into RRDS.
  tolk->organisation = 1;
  EXPECT_EQ(Tvl_File::enumToString(tolk->accessMethod()).str(), "RRDS");
  EXPECT_EQ(Tvl_File::enumToCode(tolk->accessMethod()).str(), "R");
  EXPECT_EQ(Tvl_File::enumToCode(11).str(), "UNKNOWN");
  EXPECT_EQ(Tvl_File::enumToString(200).str(), "UNKNOWN");

  auto* seqrs = new Tvl_File("SEQRS");
  seqrs->fileKind = 13;
  auto* spool = new Tvl_File("SPOOL");
  spool->fileKind = 14;
  EXPECT_EQ(spool->accessMethod(), Tvl_File::SPOOL_OUT);
  // `usedForInput` returns a reference, so the flag is set through the call. It turns the same
  // file from spool output to spool input.
  spool->usedForInput() = 1;
  EXPECT_EQ(Tvl_File::enumToString(spool->accessMethod()).str(), "SPOOL-IN");

  struct Target {
    int32_t sys;
    Tvl_File::Enum_AccessMethod seqrs;
    // The target system decides, not the file alone: SEQRS is SPOOL_OUT under 7 and TRUV under 5
    // and 4. TOLK uses exactly one of the two kinds of I/O in each row, and dynamic allocation
    // goes with TOVA I/O.
    bool tovaIO, dynAlloc, cobolIO;
  } targets[] = {{7, Tvl_File::SPOOL_OUT, false, false, true},
                 {5, Tvl_File::TRUV, true, true, false},
                 {4, Tvl_File::TRUV, false, false, true}};
  for (const Target& t : targets) {
    control_.targSys = t.sys;
    EXPECT_EQ(seqrs->accessMethod(), t.seqrs) << t.sys;
    EXPECT_EQ(tolk->isTypeTOVAIO(), t.tovaIO) << t.sys;
    EXPECT_EQ(tolk->isTypeDynAlloc(), t.dynAlloc) << t.sys;
    EXPECT_EQ(tolk->isTypeCOBOLIO(), t.cobolIO) << t.sys;
  }

  // The third member selects the suffix: 0 gives KEY, and another number is appended to ALT, so 2
  // gives ALT2.
  FileKey k0{nullptr, nullptr, 0}, k2{nullptr, nullptr, 2};
  EXPECT_EQ(k0.cobolSuffix().str(), "KEY");
  EXPECT_EQ(k2.cobolSuffix().str(), "ALT2");
}

TEST_F(ModelParts, FileAliasesAndMissingKeys) {
  control_.targSys = 4;
  auto* transient = new Tvl_File("TRANS");
  transient->fileKind = 1;
  transient->reportAlias();
  EXPECT_NE(messages().find("56"), std::string::npos);
  // For this file the alias report is message 56 only and leaves the return code at 0. TOLK below
  // gets 56 followed by 66, and the latter ends the run.
  EXPECT_EQ(Condition::returnCode, 0);

  auto* tolk = new Tvl_File("TOLK");
  tolk->fileKind = 3;
  // Clears the 56 of the first file. Otherwise the search below could find that one and the order
  // check would prove nothing.
  clearMessages();
  expectSevere([&] { tolk->reportAlias(); });
  std::string m = messages();
  size_t at56 = m.find("56"), at66 = m.find("66");
  EXPECT_NE(at56, std::string::npos) << m;
  EXPECT_NE(at66, std::string::npos) << m;
  EXPECT_LT(at56, at66) << m;

  // The severe stop just before left the code at 12, so it goes back to 0 to show that the missing
  // key sets it anew.
  Condition::returnCode = 0;
  clearMessages();
  expectSevere([&] { tolk->pPrimaryKey(); });
  EXPECT_NE(messages().find("Cannot file primary key for file : TOLK"), std::string::npos) << messages();
}

TEST_F(ModelParts, FilesFromTheControlDataChain) {
  // The second node is declared first because the first one needs its address. Its kind 0x10E
  // comes out as 14, the value of the low byte 0x0E.
  YrbFileDescNode second{"F2", 0x10E, 2, "SYS2", "T1", nullptr, 1, 5, "T3", "T4", "T2", 6};
  YrbFileDescNode first{"F1", 3, 1, "SYS1", nullptr, &second, 0, 0, nullptr, nullptr, nullptr, 0};
  buildFileDescriptions(&first);
  Tvl_File* f2 = Tvl_File::find("F2");
  ASSERT_NE(f2, nullptr);
  EXPECT_EQ(f2->fileKind, 14);
  EXPECT_EQ(f2->organisation, 99);
  EXPECT_EQ(f2->systemName.str(), "SYS2");
  EXPECT_EQ(f2->text2.str(), "T2");
  EXPECT_EQ(f2->number2, 6);
  EXPECT_EQ(f2->keyExtent, 1u);
  // The files stand in the order of the chain, so F1 comes first although its node was declared
  // last.
  EXPECT_EQ(seqFirst<Tvl_File*>(modelState().files)->element->tvlName().str(), "F1");

  // Makes the chain F1, F2, F1 and so on. The walk has to notice that it returns to a node it
  // passed and stop with a message, since it would never reach an end.
  second.next = &first;  // a chain that comes back
  expectSevere([&] { buildFileDescriptions(&first); });
  EXPECT_NE(messages().find("Looping list in member"), std::string::npos);
}

// ---- PSBs ----------------------------------------------------------------------------

TEST_F(ModelParts, PsbPcbsAndSegments) {
  // Five entries give four PCBs. The third has no database name and adds CHILD to the PCB opened
  // by the second, although its type 0 is also that of the first entry, which opened a PCB of its
  // own.
  Tvl_Psb* p = psb("PSB1", {{0, "DB0", "SEG0", "", ""},
                            {2, "DBA", "ROOT", "", "IK"},
                            {0, "", "CHILD", "ROOT", ""},
                            {1, "", "", "", ""},
                            {2, "DBA", "", "", ""}});
  ASSERT_EQ(p->pcbs.count, 4);
  Tvl_Pcb* first = p->pcbAt(1);
  EXPECT_EQ(first->pcbType, 0);
  EXPECT_EQ(first->dbName.str(), "DB0");
  ASSERT_EQ(first->segments.count, 1);
  EXPECT_EQ(seqFirst<Tvl_Segment*>(first->segments)->element->segment.str(), "SEG0");
  Tvl_Pcb* db = p->pcbAt(2);
  ASSERT_EQ(db->segments.count, 2);
  auto* child = static_cast<seqnode<Tvl_Segment*>*>(db->segments.last)->element;
  EXPECT_EQ(child->parent.str(), "ROOT");
  // Positions count from 1, so 0 and 5 are both outside the four PCBs and answer null.
  EXPECT_EQ(p->pcbAt(0), nullptr);
  EXPECT_EQ(p->pcbAt(5), nullptr);
  // Two PCBs name DBA, the second and the fourth. The search answers the earlier.
  EXPECT_EQ(p->findPcb("DBA"), db);
  EXPECT_EQ(Tvl_Psb::find("PSB1"), p);
}

// ---- segment search arguments ----------------------------------------------------------

TEST_F(ModelParts, SegmentSearchArguments) {
  // The first member marks an entry that continues the SSA before it. LOST has none before it and
  // is dropped, and the sixth entry becomes the second qualification of SEG4. That leaves five
  // SSAs, SEG1 to SEG5.
  ExpandedFun* fun = keep(buildProcessWithSsas({{true, "", "LOST", 0, 0, "F", "V"},
                                                {false, "Q", "SEG1", 0, 0, "", ""},
                                                {false, "D", "SEG2", 0, 0, "", ""},
                                                {false, "", "SEG3", 0, 255, "CUSTNO", "CUSTNO"},
                                                {false, "", "SEG4", 0, 0, "CUSTNO", "CUSTNO"},
                                                {true, "", "", 3, 255, "CUSTNO", "CUSTNO(3)"},
                                                {false, "", "SEG5", 0, 3, "F", "V"}}),
                         &CmnFreeExpandedFun);
  sequence list;
  buildSsaList(list, fun->ssas.get());
  ASSERT_EQ(list.count, 5);
  std::vector<Tvl_Ssa*> ssas;
  for (auto* n = seqFirst<Tvl_Ssa*>(list); n; n = n->nextNode()) ssas.push_back(n->element);
  EXPECT_EQ(ssas[0]->commandCodes.str(), "QA");
  EXPECT_EQ(ssas[1]->commandCodes.str(), "D");
  // With the codes cleared, the bare segment costs 9 bytes. SEG2 with its single code D costs 11,
  // so the first code adds 2.
  ssas[0]->commandCodes = "";
  EXPECT_EQ(ssas[0]->computeLength(), 9u);
  EXPECT_EQ(ssas[1]->computeLength(), 11u);

  RecordSpec spec;
  spec.fields = {field("CUSTNO", definition(dt_CHA, 6))};
  Tvl_Record* rec = record("SEG", spec);
  // Qualifications are resolved before `computeLength`, which needs the length of the item they
  // compare with. CUSTNO has 6 bytes, giving 27 for one qualification and 44 for two, so a further
  // one adds 17.
  for (Tvl_Ssa* s : {ssas[2], ssas[3]})
    for (auto* q = seqFirst<Tvl_SsaQual*>(s->qualifications); q; q = q->nextNode()) q->element->resolve(nullptr, rec);
  EXPECT_EQ(ssas[2]->computeLength(), 27u);
  ASSERT_EQ(ssas[3]->qualifications.count, 2);
  EXPECT_EQ(ssas[3]->computeLength(), 44u);
  auto* second = static_cast<seqnode<Tvl_SsaQual*>*>(ssas[3]->qualifications.last)->element;
  auto* orQual = seqFirst<Tvl_SsaQual*>(ssas[4]->qualifications)->element;
  EXPECT_EQ(orQual->boolOp, ssaBool_OR);
  EXPECT_EQ(enumToChar(orQual->boolOp), '|');
  // The value CUSTNO(3) is taken apart: the name resolves to the record's item, and the number in
  // parentheses becomes a numeric literal of its own.
  ASSERT_NE(second->subscriptSymbol, nullptr);
  EXPECT_EQ(second->subscriptSymbol->symbolType(), sym_LitNumeric);
  EXPECT_EQ(second->subscriptSymbol->qualName().str(), "3");
  EXPECT_EQ(second->fieldSymbol, rec->findItem("CUSTNO"));

  RecordSpec ixSpec;
  ixSpec.fields = {field("IX", definition(dt_BIN, 2))};
  Tvl_Record* ixRec = record("IXREC", ixSpec);
  // IX is not an item of the record passed to `resolve`, so the subscript is looked for in other
  // records too and found in IXREC.
  Tvl_SsaQual byName(0, 0, "CUSTNO", "CUSTNO(IX)");
  byName.resolve(nullptr, rec);
  EXPECT_EQ(byName.subscriptSymbol, ixRec->findItem("IX"));
  EXPECT_EQ(byName.fieldSymbol, rec->findItem("CUSTNO"));
  Tvl_SsaQual unknown(0, 0, "F", "NOSUCH(NOIX)");
  unknown.resolve(nullptr, rec);
  EXPECT_EQ(unknown.fieldSymbol, nullptr);  // the caller reports it
  EXPECT_EQ(unknown.subscriptSymbol, nullptr);

  struct Rel {
    uint8_t code;
    const char* text;
  } rels[] = {{16, "GE"}, {13, "NE"}, {12, "XX"}, {0, "EQ"}, {9, "LT"}, {17, "LE"}, {8, "GT"}, {200, "XX"}};
  // Codes with no relation of their own, here 12 and 200, give XX and not an empty text.
  for (const Rel& r : rels) EXPECT_EQ(enumToString(static_cast<Enum_SSARelOp>(r.code)).str(), r.text) << int(r.code);
  EXPECT_EQ(enumToChar(static_cast<Enum_SSABoolOp>(2)), '&');
  EXPECT_EQ(enumToChar(static_cast<Enum_SSABoolOp>(4)), 'X');
  // The list is a local of this test, and the caller has to delete the SSAs that `buildSsaList`
  // put in it.
  deleteSsaList(list);
}

// ---- tables ----------------------------------------------------------------------------

TEST_F(ModelParts, TablesOptionsRowsAndTypes) {
  TableSpec plain;
  plain.columns = {field("C1"), field("C2")};
  // Tabs separate cells. The one at the end of the first row opens a third, empty cell, and the
  // second row has just one: rows are neither cut nor filled up to the two columns. The
  // double-byte row grows from 4 to 6 bytes through its shift codes.
  plain.rows = {"A\tB\t", "ONE", "\x81\x41\x82\x42", "\x81\x41Z"};
  Tvl_Table* t = table("TAB", plain);
  EXPECT_TRUE(t->shared);
  EXPECT_FALSE(t->resident);
  EXPECT_EQ(t->columns.count, 2);
  ASSERT_EQ(t->numberOfRows(), 4u);
  EXPECT_EQ(t->rows[0], (std::vector<AString>{"A", "B", ""}));
  EXPECT_EQ(t->rows[1], (std::vector<AString>{"ONE"}));
  EXPECT_EQ(t->rows[2][0].str(), "\x0E\x81\x41\x82\x42\x0F");
  EXPECT_EQ(t->rows[3][0].str(), "\x0E\x81\x41");  // cut back to its length
  auto* column = seqFirst<Tvl_TableItem*>(t->columns)->element;
  // A column occurs once for each row, so its count follows from the contents: 4 here and 0 for
  // the table without rows.
  EXPECT_EQ(column->totalOccurs(), 4);
  EXPECT_EQ(column->symbolType(), sym_TableItem);

  // Contents with only the default row: a table without rows.
  TableSpec onlyDefault;
  onlyDefault.columns = plain.columns;
  onlyDefault.contents = true;
  Tvl_Table* empty = table("EMPTY", onlyDefault);
  EXPECT_EQ(empty->numberOfRows(), 0u);
  EXPECT_EQ(seqFirst<Tvl_TableItem*>(empty->columns)->element->totalOccurs(), 0);

  TableSpec single = plain;
  // With `genOpts` set the table takes its options from the spec. The result is the reverse of the
  // plain table above: not shared, but resident.
  single.genOpts = true;
  single.typeUse = 1;
  single.optFlags = 4;
  single.tabType = 4;
  Tvl_Table* s = table("SINGLE", single);
  EXPECT_FALSE(s->shared);
  EXPECT_TRUE(s->resident);
  EXPECT_EQ(s->type, tableType_MESSAGE);
  EXPECT_EQ(Tvl_Table::find("SINGLE"), s);

  EXPECT_EQ(enumToString(static_cast<Enum_TableType>(5)).str(), "<UNKNOWN>");
  EXPECT_EQ(enumToString(static_cast<Enum_TableType>(2)).str(), "MATCHINVALID");
}

// ---- devices ---------------------------------------------------------------------------

TEST_F(ModelParts, DeviceRegistryAndFlags) {
  // Each device is gone at the end of its turn, yet its value stays registered, so the registry
  // cannot rely on the object that announced it. It comes out sorted, and the second 5 adds
  // nothing.
  for (uint8_t v : {5, 2, 5, 9, 0}) Tvl_Device d(v);
  std::vector<int> values;
  for (auto* n = seqFirst<Tvl_Device*>(Tvl_Device::class_list()); n; n = n->nextNode())
    values.push_back(n->element->value);
  EXPECT_EQ(values, (std::vector<int>{0, 2, 5, 9}));
  // The values 0 to 23 are the devices there are. Device 23 is both a print and a double-byte
  // device, and 22 is double-byte only.
  for (int v = 0; v < 24; ++v) {
    Tvl_Device d(static_cast<Enum_Device>(v));
    EXPECT_EQ(d.isPrintDevice(), v == 19 || v == 20 || v == 21 || v == 23) << v;
    EXPECT_EQ(d.isDbcsDevice(), v == 22 || v == 23) << v;
    EXPECT_EQ(d.deviceCode().length(), 2u) << v;
    EXPECT_GT(d.deviceRows(), 0u);
  }
  Tvl_Device outside(24);
  EXPECT_TRUE(outside.deviceName().empty());
  EXPECT_EQ(outside.deviceCols(), 0u);
  EXPECT_FALSE(outside.isPrintDevice());
  EXPECT_EQ(Tvl_Device::find(24), nullptr);  // only devices are registered
}

// ---- part comments ------------------------------------------------------------------------

TEST_F(ModelParts, PrologLines) {
  // A CR ends a line, with or without an LF after it, while an LF alone does not. A final CR LF
  // adds no empty line, but an empty text still gives one. In the last case 0x81 is a lead byte,
  // so the CR after it is the second half of a character and only the later CR breaks the line.
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"A\nB", {"A\nB"}},
      {"", {""}},
      {"A\r\n", {"A"}},
      {"\x81\rX\rY", {"\x81\rX", "Y"}},
  };
  for (const Case& c : cases) {
    Prolog p(c.text.data(), static_cast<uint32_t>(c.text.size()), 7);
    std::vector<std::string> got;
    for (auto* n = seqFirst<AString>(p.lines); n; n = n->nextNode()) got.push_back(n->element.str());
    EXPECT_EQ(got, c.lines) << AString(c.text).c2x().str();
  }
}

TEST_F(ModelParts, CommentLinesGoThroughTheCodeWriter) {
  for (int level : {1, 0}) {
    // The level is set in both the task settings and the control data, before `initialize` and the
    // first comment. Level 1 writes comments and level 0 none.
    taskSet.commentLvl = static_cast<uint8_t>(level);
    control_.commentLvl = level;
    std::string name = "CMT" + std::to_string(level);
    gen.initialize();  // loads the comment texts
    gen.openGen(AString(name), part_Program);
    // The length passed is that of the text without its NUL: 5 for FIRST, 2 for CR LF and 6 for
    // SECOND make 13.
    Prolog p("FIRST\r\nSECOND", 13, 7);
    p.genComment();
    ModDateTime("2026-12-17", "03:30").genComment();
    genAliasCommentOf("SRC_NAME", "SRC-NAME", 1);
    // A name written just as it was given needs no alias comment, so SAME must not appear in the
    // file.
    genAliasCommentOf("SAME", "SAME", 0);
    gen.closeGen();
    std::string text = readFile(dir_ + "/" + name + ".CBL");
    if (level == 0) {
      EXPECT_EQ(text.find("FIRST"), std::string::npos) << text;
      continue;
    }
    size_t heading = text.find("Record prolog:"), first = text.find(" FIRST"), second = text.find(" SECOND");
    EXPECT_NE(heading, std::string::npos) << text;
    EXPECT_LT(heading, first);
    EXPECT_LT(first, second);
    EXPECT_NE(text.find("2026-12-17"), std::string::npos) << text;
    EXPECT_NE(text.find("03:30"), std::string::npos) << text;
    EXPECT_NE(text.find("Source name SRC_NAME is written as SRC-NAME"), std::string::npos) << text;
    EXPECT_EQ(text.find("SAME"), std::string::npos) << text;
  }
}

// ---- bad input -----------------------------------------------------------------------------

TEST_F(ModelParts, LoopingChainsStopWithMessage62) {
  // Chains the codec cannot build: the caller's own expanded records.
  auto* part = static_cast<ExpandedRcd*>(CmnMalloc(sizeof(ExpandedRcd)));
  // Cleared memory makes the links empty, so the chains end until the test ties one into a loop.
  std::memset(part, 0, sizeof *part);
  auto* item = static_cast<RecordItem*>(CmnMalloc(sizeof(RecordItem)));
  std::memset(item, 0, sizeof *item);
  setName(item->name, "LOOP");
  // The shortest loop there is: an item that names itself as the next.
  item->next = item;
  part->items = item;
  YrbRecordMemberDefinition m{{part, "LOOPREC", "", ""}, 1, nullptr};
  expectSevere([&] { new Tvl_Record(&m); });
  EXPECT_NE(messages().find("Looping list in member LOOPREC"), std::string::npos) << messages();
  EXPECT_NE(messages().find("YRBMBRCD"), std::string::npos) << messages();

  auto* psbPart = static_cast<ExpandedPsb*>(CmnMalloc(sizeof(ExpandedPsb)));
  std::memset(psbPart, 0, sizeof *psbPart);
  auto* e1 = static_cast<PsbEntry*>(CmnMalloc(sizeof(PsbEntry)));
  auto* e2 = static_cast<PsbEntry*>(CmnMalloc(sizeof(PsbEntry)));
  std::memset(e1, 0, sizeof *e1);
  std::memset(e2, 0, sizeof *e2);
  e1->pcbType = 2;
  std::memset(e1->dbName, 'D', sizeof e1->dbName);  // no NUL: read to its width
  e1->next = e2;
  e2->next = e1;
  psbPart->entries = e1;
  YrbMemberDefinition pm{psbPart, "LOOPPSB", "", ""};
  Condition::returnCode = 0;
  expectSevere([&] { new Tvl_Psb(&pm); });
  EXPECT_EQ(Tvl_Psb::find("LOOPPSB"), nullptr);  // nothing half-built is left behind

  // The same entries without the loop: a name field without NUL is read to its width.
  e2->next.setOffset(0);
  Condition::returnCode = 0;
  Tvl_Psb* built = new Tvl_Psb(&pm);
  ASSERT_EQ(built->pcbs.count, 1);
  EXPECT_EQ(built->pcbAt(1)->segments.count, 1);
  // The field is 9 bytes wide and filled to its end, so the name is 9 letters D and nothing from
  // the bytes after it.
  EXPECT_EQ(built->pcbAt(1)->dbName.str(), std::string(9, 'D'));

  // The frees are left to the teardown because the PSB just built is still part of the run. The
  // pointers are captured by value, since the locals are gone by then.
  frees_.push_back([=] {
    CmnFree(item);
    CmnFree(part);
    CmnFree(e1);
    CmnFree(e2);
    CmnFree(psbPart);
  });
}

TEST_F(ModelParts, EveryChainKindStopsWhenItLoops) {
  std::vector<void*> blocks;
  // Gives cleared memory and notes it, so the blocks of all the chains can be freed together at
  // teardown.
  auto block = [&](size_t size) {
    void* b = CmnMalloc(static_cast<uint32_t>(size));
    std::memset(b, 0, size);
    blocks.push_back(b);
    return b;
  };
  // Table rows and columns.
  auto* tbl = static_cast<ExpandedTbl*>(block(sizeof(ExpandedTbl)));
  auto* contents = static_cast<TableContents*>(block(sizeof(TableContents)));
  auto* row = static_cast<ContentsRow*>(block(sizeof(ContentsRow)));
  row->next = row;
  contents->rows = row;
  tbl->contents = contents;
  YrbTableMemberDefinition tm{{tbl, "LOOPTBL", "", ""}, 1};
  expectSevere([&] { new Tvl_Table(&tm); });
  EXPECT_EQ(Tvl_Table::find("LOOPTBL"), nullptr);
  // Ends the row chain again, so the next stop can only come from the columns. The record below
  // does the same with its SQL tables before its items are tied in a loop.
  contents->rows.setOffset(0);
  auto* column = static_cast<TableColumn*>(block(sizeof(TableColumn)));
  column->next = column;
  tbl->columns = column;
  expectSevere([&] { new Tvl_Table(&tm); });

  // SQL tables and a field's model-information nodes of a record.
  auto* rcd = static_cast<ExpandedRcd*>(block(sizeof(ExpandedRcd)));
  auto* sql = static_cast<SqlTable*>(block(sizeof(SqlTable)));
  sql->next = sql;
  rcd->sqlTables = sql;
  YrbRecordMemberDefinition rm{{rcd, "LOOPSQL", "", ""}, 1, nullptr};
  expectSevere([&] { new Tvl_Record(&rm); });
  rcd->sqlTables.setOffset(0);
  auto* item = static_cast<RecordItem*>(block(sizeof(RecordItem)));
  auto* node = static_cast<ModelInfoNode*>(block(sizeof(ModelInfoNode)));
  node->kind = 3;
  node->next = node;
  item->uiNode = node;
  rcd->items = item;
  expectSevere([&] { new Tvl_Record(&rm); });
  EXPECT_EQ(Tvl_Record::find("LOOPSQL"), nullptr);

  // SSAs.
  auto* s1 = static_cast<FunSsa*>(block(sizeof(FunSsa)));
  auto* s2 = static_cast<FunSsa*>(block(sizeof(FunSsa)));
  // Here the loop takes two records, so a check that only compares a node with its own successor
  // would miss it.
  s1->next = s2;
  s2->next = s1;
  sequence list;
  expectSevere([&] { buildSsaList(list, s1, "LOOPFUN"); });
  // A stopped build leaves nothing in the caller's list, so the caller has nothing to delete.
  EXPECT_EQ(list.count, 0);
  std::string m = messages();
  // Each stop names the module that found the loop and the member it was in, so the messages of
  // all three kinds can be told apart in one output.
  for (const char* text : {"YRBMBTBL", "Looping list in member LOOPTBL", "YRBMBRCD", "Looping list in member LOOPSQL",
                           "YRBMBSSA", "Looping list in member LOOPFUN"})
    EXPECT_NE(m.find(text), std::string::npos) << text << "\n" << m;
  for (void* b : blocks) frees_.push_back([b] { CmnFree(b); });
}

namespace {
// A bare link and no other data: `chainExtent` is asked to work from `next` alone.
struct ChainRecord {
  ChainRecord* next = nullptr;
};
}  // namespace

// The extent of a chain is the number of records a walk visits before it
// ends or reaches one it passed: no loop, a record that names itself, a loop
// back to the first, to the middle and to the last record.
TEST(ChainExtent, CountsTheRecordsBeforeTheChainEndsOrComesBack) {
  // `backTo` counts from 0. With 3 records and 1 the walk goes 0, 1, 2 and then back to 1, so it
  // has visited 3 records. The expected extent is the number of records, whether the chain ends or
  // comes back.
  const struct {
    size_t records;
    int backTo;  // the record the last one names; -1: none
  } cases[] = {{0, -1}, {1, -1}, {2, -1}, {17, -1}, {1000, -1}, {1, 0},   {2, 0},
               {2, 1},  {3, 1},  {5, 2},  {17, 16}, {64, 0},    {65, 31}, {1000, 999}, {1000, 1}};
  for (const auto& c : cases) {
    // The vector gets its full size at once, because the links are addresses of its elements and
    // growing it would break them. The condition `i + 1 < c.records` also holds for an empty
    // chain, where `records - 1` would wrap around.
    std::vector<ChainRecord> chain(c.records);
    for (size_t i = 0; i + 1 < c.records; ++i) chain[i].next = &chain[i + 1];
    if (c.backTo >= 0) chain.back().next = &chain[static_cast<size_t>(c.backTo)];
    // Starts as true, so a straight or empty chain passes only if the function itself sets the
    // answer to false.
    bool loops = true;
    EXPECT_EQ(chainExtent(chain.empty() ? nullptr : &chain[0], loops), c.records) << c.records << " " << c.backTo;
    EXPECT_EQ(loops, c.backTo >= 0) << c.records << " " << c.backTo;
  }
}
