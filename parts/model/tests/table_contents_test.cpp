// Table contents: layout, default row and conversion of stored rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"

namespace {

// The tests give a table a list of columns, let ConvertOrCreateContents lay out its contents,
// append rows in that layout, then change the columns and convert again. The contents keep the old
// layout until that second call, and this difference is what drives the conversion. The order
// matters: rows can be added only after contents exist, because addRow takes the row length and
// the head row from them. Records come from CmnMalloc, since CmnFreeExpandedTbl releases the whole
// tree at the end.
struct Col {
  const char* name;
  uint8_t type;
  uint32_t length;
  uint16_t bytes;
  uint8_t decimals;
  uint8_t level = 3;
  bool omit = false;
};

// No constructor runs; the record relies on CmnMalloc's zeroed memory for null links and
// terminated names.
template <class T>
T* rec() {
  return static_cast<T*>(CmnMalloc(sizeof(T)));
}

// Only the definition is freed with each column, because columns built here carry no other linked
// record.
void define(ExpandedTbl* t, const std::vector<Col>& cols) {
  // The old definition items go; their contents stay.
  for (TableColumn* c = t->columns.get(); c != nullptr;) {
    // The link must be read before the column that holds it is freed.
    TableColumn* next = c->next.get();
    CmnFree(c->definition.get());
    CmnFree(c);
    c = next;
  }
  t->columns = nullptr;
  TableColumn* last = nullptr;
  for (const Col& c : cols) {
    auto* column = rec<TableColumn>();
    std::strncpy(column->name, c.name, sizeof column->name - 1);
    column->level = c.level;
    column->flags = 1;
    // The omit flag has no field of its own; it is a byte inside workingSpace, reached by its
    // record offset.
    if (c.omit) reinterpret_cast<uint8_t*>(column)[kRecordItemOmitAt] = 1;
    auto* d = rec<ItemDefinition>();
    d->type = c.type;
    d->length = c.length;
    d->bytes = c.bytes;
    d->decimals = c.decimals;
    column->definition = d;
    if (last != nullptr) last->next = column; else t->columns = column;
    last = column;
  }
}

// Row texts need not end in a NUL, so the read is bounded by rowLength. A row without text yields
// a marker instead.
std::vector<std::string> rows(const ExpandedTbl* t) {
  std::vector<std::string> out;
  for (const ContentsRow* r = t->contents->rows.get(); r != nullptr; r = r->next.get())
    out.push_back(r->row ? std::string(r->row.get(), strnlen(r->row.get(), r->rowLength)) : "<none>");
  return out;
}

// Appends a data row with the given text (the layout's row length).
void addRow(ExpandedTbl* t, const std::string& text, uint8_t omit = 0) {
  auto* r = rec<ContentsRow>();
  uint32_t length = t->contents->rowLength;
  char* buffer = static_cast<char*>(CmnMalloc(length));
  // Longer text is cut to the row length; after shorter text the rest of the buffer stays zero.
  std::memcpy(buffer, text.data(), std::min<size_t>(text.size(), length));
  r->row = buffer;
  r->rowLength = length;
  r->omit = omit;
  // The walk starts at the default row, so the chain must not be empty.
  ContentsRow* last = t->contents->rows.get();
  while (last->next) last = last->next.get();
  last->next = r;
}

// The destructor also runs when a failed ASSERT leaves the test early, so the part is still
// released.
struct Table {
  Table() { t = rec<ExpandedTbl>(); }
  ~Table() { CmnFreeExpandedTbl(t); }
  ExpandedTbl* t;
};

TEST(TableContents, CreateThenUnchanged) {
  Table tb;
  define(tb.t, {{"C1", 1, 5, 5, 0}, {"N1", 5, 5, 3, 2}, {"SUB", 1, 2, 2, 0, 4}, {"OUT", 1, 3, 3, 0, 3, true}});
  ASSERT_EQ(ConvertOrCreateContents(tb.t), 0u);
  TableContents* block = tb.t->contents.get();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->itemCount, 2);   // the subordinate and the omitted items are left out
  EXPECT_EQ(block->rowLength, 14);  // 5 + 1 and 7 + 1
  EXPECT_EQ(rows(tb.t), (std::vector<std::string>{"     \t 000.00"}));
  // Positions count from 0 and `end` is inclusive. C1 takes 0 to 4 and its tab 5; N1 needs a sign,
  // five digits and a separator, 7 positions, so it runs from 6 to 12.
  ContentsItem* second = block->items->next.get();
  EXPECT_EQ(second->start, 6);
  EXPECT_EQ(second->end, 12);
  addRow(tb.t, "ABCDE\t-123.45");
  ContentsRow* head = block->rows.get();
  // The definition has not changed, so the call must keep the same block and row chain, not build
  // equal copies.
  ASSERT_EQ(ConvertOrCreateContents(tb.t), 0u);
  EXPECT_EQ(tb.t->contents.get(), block);
  EXPECT_EQ(block->rows.get(), head);
}

// Result 3 is expected only where a value is dropped by type. Narrowing answers 0 although
// characters are lost: "-12345" cut to three digits keeps its sign and becomes "-345".
TEST(TableContents, ConversionTable) {
  struct Case {
    const char* what;
    std::vector<Col> before, after;
    std::string row;         // a data row in the old layout
    uint32_t result;
    std::string converted;   // the row in the new layout
  } cases[] = {
      {"CHA widened", {{"C", 1, 5, 5, 0}}, {{"C", 1, 8, 8, 0}}, "ABCDE", 0, "ABCDE   "},
      {"CHA narrowed", {{"C", 1, 8, 8, 0}}, {{"C", 1, 5, 5, 0}}, "ABCDEFGH", 0, "ABCDE"},
      {"NUM widened", {{"N", 5, 3, 3, 0}}, {{"N", 5, 5, 5, 0}}, "-042", 0, "-00042"},
      {"NUM narrowed keeps the last digits", {{"N", 5, 5, 5, 0}}, {{"N", 5, 3, 3, 0}}, "-12345", 0, "-345"},
      {"renamed, same shape", {{"OLD", 1, 4, 4, 0}}, {{"NEW", 1, 4, 4, 0}}, "WXYZ", 0, "WXYZ"},
      {"new column without partner",
       {{"A", 1, 2, 2, 0}},
       {{"A", 1, 2, 2, 0}, {"B", 5, 2, 2, 1}},
       "AB",
       0,
       "AB\t 0.0"},
      {"DBCS to CHA drops the value", {{"D", 2, 2, 4, 0}}, {{"D", 1, 4, 4, 0}}, "\x82\xA0\x82\xA1", 3, "    "},
      {"MIX to CHA keeps single bytes", {{"M", 4, 4, 4, 0}}, {{"M", 1, 4, 4, 0}}, "WXYZ", 0, "WXYZ"},
      {"NUM with decimals moves its separator",
       {{"N", 5, 4, 4, 2}},
       {{"N", 5, 6, 6, 2}},
       " 12.34",
       0,
       " 0012.34"},
  };
  for (const Case& c : cases) {
    Table tb;
    define(tb.t, c.before);
    ASSERT_EQ(ConvertOrCreateContents(tb.t), 0u) << c.what;
    addRow(tb.t, c.row);
    define(tb.t, c.after);
    EXPECT_EQ(ConvertOrCreateContents(tb.t), c.result) << c.what;
    std::vector<std::string> r = rows(tb.t);
    // Row 0 is the new default row and row 1 the converted one; the ASSERT guards the index below.
    ASSERT_EQ(r.size(), 2u) << c.what;
    EXPECT_EQ(r[1], c.converted) << c.what;
  }
}

TEST(TableContents, OmittedRowsAreConvertedAndKeepTheirFlag) {
  Table tb;
  define(tb.t, {{"C", 1, 2, 2, 0}});
  ConvertOrCreateContents(tb.t);
  addRow(tb.t, "AB", 1);
  addRow(tb.t, "CD");
  define(tb.t, {{"C", 1, 3, 3, 0}});
  ASSERT_EQ(ConvertOrCreateContents(tb.t), 0u);
  EXPECT_EQ(rows(tb.t), (std::vector<std::string>{"   ", "AB ", "CD "}));
  EXPECT_EQ(tb.t->contents->rows->next->omit, 1);
  EXPECT_EQ(tb.t->contents->rows->next->next->omit, 0);
}

TEST(TableContents, FailureOnTheThirdRowKeepsTheOldContents) {
  Table tb;
  define(tb.t, {{"C", 1, 2, 2, 0}});
  ConvertOrCreateContents(tb.t);
  for (const char* r : {"AA", "BB", "CC", "DD"}) addRow(tb.t, r);
  TableContents* before = tb.t->contents.get();
  // Redefining allocates too, so it has to come before the allocation limit is set.
  define(tb.t, {{"C", 1, 3, 3, 0}});
  // Block, one column, the default row and its text, then two rows of two
  // blocks each: the third row fails.
  cmn::allocationLimit().remaining = 4 + 2 * 2;
  // The eight permitted allocations are used up after "BB"; the ninth, for "CC", fails.
  EXPECT_EQ(ConvertOrCreateContents(tb.t), 2u);
  // The limit must be lifted before the next conversion, which shows that the kept contents can
  // still be converted.
  cmn::allocationLimit().reset();
  EXPECT_EQ(tb.t->contents.get(), before);
  EXPECT_EQ(rows(tb.t), (std::vector<std::string>{"  ", "AA", "BB", "CC", "DD"}));
  ASSERT_EQ(ConvertOrCreateContents(tb.t), 0u);
  EXPECT_EQ(rows(tb.t), (std::vector<std::string>{"   ", "AA ", "BB ", "CC ", "DD "}));
}

TEST(TableContents, LayoutLimits) {
  Table tb;
  define(tb.t, {{"OUT", 1, 3, 3, 0, 3, true}});
  // With no column left to lay out, the contents still get a block and one row, but that row has
  // no text.
  ASSERT_EQ(ConvertOrCreateContents(tb.t), 0u);
  EXPECT_EQ(tb.t->contents->itemCount, 0);
  EXPECT_EQ(rows(tb.t), (std::vector<std::string>{"<none>"}));
  define(tb.t, {{"A", 1, 40000, 40000, 0}, {"B", 1, 25522, 25522, 0}});
  EXPECT_EQ(ConvertOrCreateContents(tb.t), 2u);  // 65524 + 12 reaches the limit
  // The refused layout leaves the earlier empty block in place.
  EXPECT_EQ(tb.t->contents->itemCount, 0);
  define(tb.t, {{"A", 1, 40000, 40000, 0}, {"B", 1, 25521, 25521, 0}});
  // One byte less fits: 40001 + 25522 = 65523, and with 12 added 65535, the largest 16-bit value.
  EXPECT_EQ(ConvertOrCreateContents(tb.t), 0u);
  EXPECT_EQ(tb.t->contents->rowLength, 65523);
}

}  // namespace
