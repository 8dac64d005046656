// Table members through the whole import: texts made by code, imported with
// CmnEsfParseString; the table as its part's end finds it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "import_forms.h"
#include "esf_actions.h"

using namespace export_test;

namespace {

// Plain values copied out of the linked records, so a test can look at them after the import has
// returned. Type and sizes stay 0 for a column without a definition.
struct Column {
  uint8_t level = 0, flags = 0, type = 0, decimals = 0;
  uint16_t bytes = 0;
  uint32_t length = 0;
};
struct Item {
  std::string name;
  uint8_t type = 0, decimals = 0;
  uint16_t bytes = 0;
};
struct Snapshot {
  bool taken = false;
  std::vector<Column> columns;
  std::vector<Item> items;
  uint32_t itemCount = 0;
  std::vector<std::string> rows;
  // Tests read just tabType and flags from this copy; whatever hangs on the table's pointers is
  // copied into the lists above.
  ExpandedTbl head{};
  bool hasOpts = false;
  TableGenOpts opts{};
  std::string partName;
};
// Global because the action body is a plain function that gets nothing but the frame.
Snapshot snapshot;
// The regular action for the end of a table, fetched before it is replaced. takeSnapshot ends by
// calling it, so the import goes on as usual.
EsfActionBody builtinPartEnd = nullptr;
constexpr uint16_t kTableEnd = 6;

// Runs in place of the part-end action and copies the table before that action can store or
// release it. The lists are appended to, so after a text with two tables they hold the entries of
// both, while head is the last one.
void takeSnapshot(EsfActionFrame& f) {
  if (auto* head = static_cast<ExpandedTbl*>(contextState(f.env)->memberRecords[0])) {
    snapshot.taken = true;
    snapshot.head = *head;
    // Takes exactly eight characters, so the name keeps its fixed width.
    snapshot.partName.assign(f.env->status->partName, 8);
    for (const TableColumn* c = head->columns.get(); c != nullptr; c = c->next.get()) {
      Column col;
      col.level = c->level;
      col.flags = c->flags;
      if (const ItemDefinition* d = c->definition.get()) {
        col.type = d->type;
        col.decimals = d->decimals;
        col.bytes = d->bytes;
        col.length = d->length;
      }
      snapshot.columns.push_back(col);
    }
    if (const TableContents* contents = head->contents.get()) {
      snapshot.itemCount = contents->itemCount;
      for (const ContentsItem* i = contents->items.get(); i != nullptr; i = i->next.get())
        snapshot.items.push_back({i->name, i->type, i->decimals, i->bytes});
      // A row without data becomes an empty string, so the number of rows stays right.
      for (const ContentsRow* r = contents->rows.get(); r != nullptr; r = r->next.get())
        snapshot.rows.emplace_back(r->row.get() != nullptr ? std::string(r->row.get(), r->rowLength) : "");
    }
    if (const TableGenOpts* o = head->genOpts.get()) {
      snapshot.hasOpts = true;
      snapshot.opts = *o;
    }
  }
  builtinPartEnd(f);
}

class TableImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    // The order matters: fetched after the replacement, the saved body would be takeSnapshot
    // itself, which would then call itself without end.
    builtinPartEnd = EsfActionBodyOf(kTableEnd);
    EsfSetActionBody(kTableEnd, takeSnapshot);
  }
  void TearDown() override {
    // The setting is not tied to the fixture object, so it has to be taken out before the next
    // test.
    EsfSetActionBody(kTableEnd, nullptr);
    CmnTerminate();
  }
  Imported run(const std::string& text) {
    // Starting from an empty snapshot keeps a run that never reaches the table end from passing on
    // the values of the run before.
    snapshot = Snapshot{};
    return import(text);
  }
  // What the actions build, before any part check.
  ActionsOnly actionsOnly;
};

std::string tble(const std::string& keywords, const std::string& body = "") {
  return ":TBLE " + keywords + ".\n" + body + ":ETBLE.\n";
}

TEST_F(TableImportTest, TableStatement) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
    std::vector<char> stored;
    // In stored, '1' is a part that was kept and '0' one that was refused: 1156 is just a warning,
    // 1309 refuses the part. In flags, FOLD=Y sets 1, and SCOPE=LOCAL and DEFINED=NONSHARED both
    // set 2. The keywords act in the order written, so a USAGE=SHARED after SCOPE=LOCAL clears the
    // 2 again.
    uint8_t tabType, flags;
  } const cases[] = {
      {"plain", tble("NAME=T1"), {}, {'1'}, 0, 0},
      {"message table without a suffix", tble("NAME=ABC123 TABTYPE=MESSAGE"), {"1156"}, {'1'}, 4, 0},
      {"message table ending ENU", tble("NAME=ABCENU TABTYPE=MESSAGE"), {}, {'1'}, 4, 0},
      {"7-character message table", tble("NAME=ABCDENU TABTYPE=MESSAGE"), {}, {'1'}, 4, 0},
      {"name ending in 0", tble("NAME=ABC0"), {"1309 NAME"}, {'0'}, 0, 0},
      {"national characters", tble("NAME=A#B@"), {"1309 NAME"}, {'0'}, 0, 0},
      {"every type word", tble("NAME=T1 TABTYPE=RANGEMATCH FOLD=Y"), {}, {'1'}, 3, 1},
      {"MATCHINVALID", tble("NAME=T1 TABTYPE=MATCHINVALID"), {}, {'1'}, 2, 0},
      {"SCOPE LOCAL", tble("NAME=T1 SCOPE=LOCAL"), {}, {'1'}, 0, 2},
      {"DEFINED NONSHARED", tble("NAME=T1 DEFINED=NONSHARED"), {}, {'1'}, 0, 2},
      {"SCOPE LOCAL then USAGE SHARED", tble("NAME=T1 SCOPE=LOCAL USAGE=SHARED"), {}, {'1'}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.text);
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    EXPECT_EQ(in.stored, c.stored);
    // A refused table reaches its end action as well, so the snapshot must exist for the '0' cases
    // too.
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.head.tabType, c.tabType);
    EXPECT_EQ(snapshot.head.flags, c.flags);
  }
  // 1156 carries no line.
  Imported in = run(tble("NAME=ABC123 TABTYPE=MESSAGE"));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 0u);
  ASSERT_EQ(in.headers.size(), 1u);
  EXPECT_EQ(in.headers[0].type, kMemberTbl);
  EXPECT_STREQ(in.headers[0].name, "ABC123");
}

TEST_F(TableImportTest, GenerationOptions) {
  struct Case {
    const char* what;
    std::string keywords;
    std::vector<std::string> messages;
    uint16_t lines;
    // A LINES value from 20 to 999 is taken; 19 and 1000 bring 1304 and leave the template's 55.
    // PRINT, FOLD and RESIDENT each set one bit, which together give 7.
    uint8_t typeUse, flags;
    std::string jobName, options;
  } const cases[] = {
      {"template", "", {}, 55, 0, 0, "", ""},
      {"LINES 20", "LINES=20", {}, 20, 0, 0, "", ""},
      {"LINES 999", "LINES=999", {}, 999, 0, 0, "", ""},
      {"LINES 19", "LINES=19", {"1304 LINES"}, 55, 0, 0, "", ""},
      {"LINES 1000", "LINES=1000", {"1304 LINES"}, 55, 0, 0, "", ""},
      {"LOADLIB does nothing", "LOADLIB=L1", {}, 55, 0, 0, "", ""},
      {"TYPEUSE SINGLE", "TYPEUSE=SINGLE", {}, 55, 1, 0, "", ""},
      {"bits and names", "PRINT=Y FOLD=Y RESIDENT=Y JOBNAME=JOB1 OPTIONS='Q.OPT'", {}, 55, 0, 7, "JOB1", "Q.OPT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(tble("NAME=T1", ":GENOPTS " + c.keywords + ".\n"));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_TRUE(snapshot.hasOpts);
    // The unary plus hands EXPECT_EQ a promoted int instead of a reference to the member inside
    // the record.
    EXPECT_EQ(+snapshot.opts.lines, c.lines);
    EXPECT_EQ(snapshot.opts.typeUse, c.typeUse);
    EXPECT_EQ(snapshot.opts.flags, c.flags);
    EXPECT_EQ(std::string(snapshot.opts.jobName), c.jobName);
    EXPECT_EQ(std::string(snapshot.opts.options), c.options);
  }
}

// The item check as a test sees it: its blocks and a chosen answer and length.
std::vector<EsfItemCheckBlock> checks;
uint32_t checkAnswer = 0;
uint16_t checkLength = 0;
// The block is recorded before its length is changed, so checks shows what the import passed in
// and not what the test answered. A checkLength of 0 leaves the import's own length alone.
uint32_t recordCheck(ProcedureContext*, EsfItemCheckBlock* b) {
  checks.push_back(*b);
  if (checkLength != 0) b->length = checkLength;
  return checkAnswer;
}

// The answer steers the import: 0 goes on, 8 refuses the part but reads the next one, 20 ends the
// run.
TEST_F(TableImportTest, ColumnsAndContentsItems) {
  EsfSetItemCheck(recordCheck);
  struct Case {
    const char* what;
    std::string keywords, body;
    uint32_t answer;
    uint16_t length;
    std::vector<std::string> messages;
    bool stored;
  } const cases[] = {
      {"only NAME", "NAME=T1", ":DEFITEM NAME=C1.\n", 0, 0, {}, true},
      {"PACK 5 keeps the computed length", "NAME=T1 USAGE=NONSHARED", ":DEFITEM NAME=C1 TYPE=PACK BYTES=5.\n", 0, 9,
       {}, true},
      {"an answer of 8 marks the part", "NAME=T1", ":DEFITEM NAME=C1.\n", 8, 0, {}, false},
      {"contents item line", "NAME=T1", "\n:CONTITEM NAME=I1.\n", 0, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    checks.clear();
    checkAnswer = c.answer;
    checkLength = c.length;
    Imported in = run(tble(c.keywords, c.body));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    // A refused part leaves no header at all, so the count of headers tells whether it was stored.
    EXPECT_EQ(in.headers.size(), c.stored ? 1u : 0u);
    // Each item is checked once, whether it comes from a column or a contents item, and both pass
    // the table limits flag.
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].flags, kEsfItemTableLimits);
  }
  // Only NAME: level 10, CHA, 3 bytes and the table's local bit.
  checkAnswer = 0;
  checkLength = 0;
  run(tble("NAME=T1 SCOPE=LOCAL", ":DEFITEM NAME=C1.\n"));
  ASSERT_EQ(snapshot.columns.size(), 1u);
  EXPECT_EQ(snapshot.columns[0].level, 10);
  EXPECT_EQ(snapshot.columns[0].type, 1);
  EXPECT_EQ(snapshot.columns[0].bytes, 3);
  // The local setting of the table, bit 2 in its own flags, shows up as bit 1 in the flags of each
  // column.
  EXPECT_EQ(snapshot.columns[0].flags & 1, 1);
  EXPECT_EQ(snapshot.columns[0].length, 3u);
  checkLength = 9;
  run(tble("NAME=T1", ":DEFITEM NAME=C1 TYPE=PACK BYTES=5.\n"));
  ASSERT_EQ(snapshot.columns.size(), 1u);
  EXPECT_EQ(snapshot.columns[0].type, 7);
  // The 9 written into the block by the check ends up in the column definition, next to the five
  // bytes of the statement.
  EXPECT_EQ(snapshot.columns[0].length, 9u);
  // An answer of 20 stops the run.
  checkAnswer = 20;
  Imported in = run(tble("NAME=T1", ":DEFITEM NAME=C1.\n") + tble("NAME=T2"));
  // Not even the second table is stored, although it has no item that could be refused.
  EXPECT_TRUE(in.headers.empty());
  // The contents item's check carries the line of its statement; a filler's flag.
  checkAnswer = 0;
  checkLength = 0;
  checks.clear();
  run(tble("NAME=T1", "\n:CONTITEM NAME=*.\n"));
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].line, 4u);
  EXPECT_EQ(checks[0].flags, kEsfItemTableLimits | kEsfItemFiller);
  // Each column's check carries the line of its own :DEFITEM tag, whatever
  // the statement's later lines (the text's first line is the file header).
  checks.clear();
  run(tble("NAME=T1", ":DEFITEM NAME=C1\n  TYPE=HEX.\n\n:DEFITEM NAME=*\n  BYTES=4.\n:CONTITEM NAME=I1.\n"));
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0].line, 3u);
  EXPECT_EQ(checks[0].type, 3);
  EXPECT_EQ(checks[1].line, 6u);
  EXPECT_EQ(checks[1].flags, kEsfItemTableLimits | kEsfItemFiller);
  EXPECT_EQ(checks[1].bytes, 4);
  EXPECT_EQ(checks[2].line, 8u);
  // An answer of 8 marks the part: no store, and the next part is read as usual.
  checkAnswer = 8;
  Imported marked = run(tble("NAME=T1", ":DEFITEM NAME=C1.\n") + tble("NAME=T2"));
  // T2 is stored although the answer is still 8: it has no items, so the check is never asked
  // about it.
  EXPECT_EQ(marked.stored, (std::vector<char>{'0', '1'}));
  checkAnswer = 0;
  marked = run(tble("NAME=T1", ":DEFITEM NAME=C1.\n") + tble("NAME=T2"));
  EXPECT_EQ(marked.stored, (std::vector<char>{'1', '1'}));
  EsfSetItemCheck(nullptr);
}

TEST_F(TableImportTest, ContentsItems) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> messages;
    uint8_t type, decimals;
    // Without BYTES an item gets 3, or 2 when its type is PACK. A refused value brings 1304 and
    // leaves the template's value in place, so the item itself is still built. DECIMALS goes up to
    // 18, here even on an item of the default type. The HEX column before the third item must not
    // colour the item's type.
    uint16_t bytes;
  } const cases[] = {
      {"template", ":CONTITEM NAME=I1.\n", {}, 1, 0, 3},
      {"TYPE PACK", ":CONTITEM NAME=I1 TYPE=PACK BYTES=5 DECIMALS=2.\n", {}, 7, 2, 5},
      {"after a column, default PACK bytes", ":DEFITEM NAME=C1 TYPE=HEX.\n:CONTITEM NAME=I1 TYPE=PACK.\n", {}, 7, 0, 2},
      {"BYTES 0", ":CONTITEM NAME=I1 BYTES=0.\n", {"1304 BYTES"}, 1, 0, 3},
      {"DECIMALS 18", ":CONTITEM NAME=I1 DECIMALS=18.\n", {}, 1, 18, 3},
      {"DECIMALS 19", ":CONTITEM NAME=I1 DECIMALS=19.\n", {"1304 DECIMALS"}, 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(tble("NAME=T1", c.body));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_EQ(snapshot.items.size(), 1u);
    EXPECT_EQ(snapshot.items[0].name, "I1");
    EXPECT_EQ(snapshot.items[0].type, c.type);
    EXPECT_EQ(snapshot.items[0].decimals, c.decimals);
    EXPECT_EQ(snapshot.items[0].bytes, c.bytes);
  }
  // The column keeps its own type when a contents item follows.
  run(tble("NAME=T1", ":DEFITEM NAME=C1 TYPE=HEX.\n:CONTITEM NAME=I1 TYPE=PACK.\n"));
  ASSERT_EQ(snapshot.columns.size(), 1u);
  EXPECT_EQ(snapshot.columns[0].type, 3);
  // Three items, in order.
  run(tble("NAME=T1", ":CONTITEM NAME=A.\n:CONTITEM NAME=B.\n:CONTITEM NAME=C.\n"));
  // The stored count and the length of the linked list are kept separately, so both are checked.
  EXPECT_EQ(snapshot.itemCount, 3u);
  ASSERT_EQ(snapshot.items.size(), 3u);
  EXPECT_EQ(snapshot.items[0].name + snapshot.items[1].name + snapshot.items[2].name, "ABC");
}

uint32_t contentsCalls = 0;
// Counts the calls and adds no row, so Rows can expect exactly the two rows of its text.
uint32_t countContents(ProcedureContext*, void*) {
  ++contentsCalls;
  return 0;
}

TEST_F(TableImportTest, Rows) {
  EsfSetTableContentsService(countContents);
  contentsCalls = 0;
  run(tble("NAME=T1", ":CONTITEM NAME=I1.\n:ROW.\nABC\n:ROW.\nDEF\n"));
  // Two rows but one call: the service prepares the table once and not for each row.
  EXPECT_EQ(contentsCalls, 1u);
  EXPECT_EQ(snapshot.rows.size(), 2u);
  EsfSetTableContentsService(nullptr);
}

// A stand-in for the contents service: it lays the first contents item out over
// the row's three characters and makes a default row of "***" the first row.
uint32_t defaultRow(ProcedureContext* env, void* table) {
  ++contentsCalls;
  auto* contents = static_cast<ExpandedTbl*>(table)->contents.get();
  // Allocated as the import's own kind of row and hung in below as a ContentsRow, which relies on
  // both types starting with the same layout. The memory comes from the import's allocator, so the
  // test frees nothing.
  auto* row = static_cast<esf::RowImport*>(EsfAllocateRecord(env, sizeof(esf::RowImport), false));
  auto* bytes = static_cast<char*>(EsfAllocateRecord(env, 3, false));
  // All three pointers are tested together before the first write; 20 is the answer that ends the
  // run.
  if (contents == nullptr || row == nullptr || bytes == nullptr) return 20;
  std::memcpy(bytes, "***", 3);
  // One column of three characters.
  contents->rowLength = 3;
  if (ContentsItem* item = contents->items.get()) {
    // Positions count from 1 with the end included, so the width is 3 - 1 + 1 = 3, the same as the
    // row length.
    item->start = 1;
    item->end = 3;
    item->width = 3;
  }
  row->row.set(bytes);
  row->rowLength = 3;
  // Replaces the head of the list, which works because the service is called before the first row
  // is joined; rows already there would be lost.
  contents->rows.set(reinterpret_cast<ContentsRow*>(row));
  return 0;
}
// Refuses at once and leaves the table untouched.
uint32_t refuseRow(ProcedureContext*, void*) { return 20; }

TEST_F(TableImportTest, RowOrder) {
  EsfSetTableContentsService(defaultRow);
  contentsCalls = 0;
  Imported in = run(tble("NAME=T1", ":CONTITEM NAME=I1.\n:ROW. ABC\n:ROW. DEF\n:ROW. GHI\n"));
  EXPECT_TRUE(sameMessages(in.messages, {}));
  EXPECT_EQ(contentsCalls, 1u);
  // The default row and the three from the text.
  ASSERT_EQ(snapshot.rows.size(), 4u);
  EXPECT_EQ(snapshot.rows[0], "***");
  // The default row is number 0, so row i holds the characters from 3 * (i - 1): row 2 starts at 3
  // and must be "DEF".
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(snapshot.rows[i].substr(0, 3), std::string("ABCDEFGHI").substr(3 * (i - 1), 3));
  // One call per table.
  contentsCalls = 0;
  run(tble("NAME=T1", ":CONTITEM NAME=I1.\n:ROW.\nABC\n") + tble("NAME=T2", ":CONTITEM NAME=I2.\n:ROW.\nDEF\n"));
  EXPECT_EQ(contentsCalls, 2u);
  // An answer of 20 stops the run before the row is joined.
  EsfSetTableContentsService(refuseRow);
  in = run(tble("NAME=T1", ":CONTITEM NAME=I1.\n:ROW.\nABC\n") + tble("NAME=T2"));
  // The second table has no rows and no fault of its own; it is missing because the run ended in
  // the first.
  EXPECT_TRUE(in.headers.empty());
  EsfSetTableContentsService(nullptr);
}

}  // namespace
