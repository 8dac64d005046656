// SQL clause lists: keyword lines, buffers, re-split and reorderings, the option check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cmn_internal.h"
#include "zvqcmn40.h"

namespace {

using Clauses = std::vector<std::pair<uint8_t, std::string>>;

// A list built from (type, text) pairs; an empty text gives a clause without text.
SqlClause* build(const Clauses& spec) {
  // A clause built from an empty text keeps no text block. Otherwise text and textSize are set
  // together, with the NUL counted in the size.
  SqlClause* head = nullptr;
  for (const auto& [type, text] : spec) {
    SqlClause* c = SQLGetStubClause(type);
    if (!text.empty()) {
      auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(text.size() + 1)));
      std::memcpy(block, text.c_str(), text.size() + 1);
      c->text = block;
      c->textSize = static_cast<uint32_t>(text.size() + 1);
    }
    if (head == nullptr)
      head = c;
    else
      SQLAddClause(c, head);
  }
  return head;
}

// Turns a chain back into pairs for comparison. A clause without text is written as an empty
// string, so the expected lists use "" for it.
Clauses contents(const SqlClause* head) {
  Clauses out;
  for (; head != nullptr; head = head->next.get())
    out.emplace_back(head->type, head->textSize != 0 ? head->text.get() : "");
  return out;
}

// SQLRemClause advances head through the pointer it is given, which is what ends the loop.
void release(SqlClause* head) {
  while (head != nullptr) SQLRemClause(head, &head);
}

TEST(SqlLines, ProtectedLinesAndCompare) {
  // Keywords are compared by their beginning, so "* SETX" still counts as SET. Lines that match no
  // clause keyword give 9, and so do cursor lines such as "* WHERE CURRENT OF", although they
  // start like a WHERE line. "* SQLEXEC" gives 9 as well.
  struct {
    const char* line;
    uint32_t type;
  } cases[] = {
      {"* SELECT", 0}, {"* SETX", 2}, {"* FROM", 10}, {"* SQLEXEC", 9}, {"* WHERE", 3}, {"* ORDERBY", 4},
      {"* FORUPDATEOF", 6}, {"* INSERTCOLNAME", 8}, {"SELECT", 9}, {"", 9},
      {"* WHERE CURRENT OF QYW_CURSOR_001", 9}, {"* CLOSE QYW_CURSOR_001", 9},
      {"* FETCH QYW_CURSOR_001 USING DESCRIPTOR SQLDA", 9},
  };
  for (const auto& c : cases) EXPECT_EQ(SQLCheckProtectedLine(c.line), c.type) << c.line;
  // The "* " in front is stepped over. The result is 1 for a match, 0 for a difference and 2 when
  // the line ends before the word does.
  EXPECT_EQ(SQLCompareStringWithConst("* INTO", 6, "INTO"), 1u);
  EXPECT_EQ(SQLCompareStringWithConst("* INTX", 6, "INTO"), 0u);
  EXPECT_EQ(SQLCompareStringWithConst("* IN", 4, "INTO"), 2u);

  // One byte more than the longest line, for the NUL. The returned length counts neither the NUL
  // nor the CR LF that ended the line.
  char buffer[kSqlLineBytes + 1];
  EXPECT_EQ(SQLGetLine(buffer, "AB\r\nCD"), 2u);
  EXPECT_STREQ(buffer, "AB");
  std::string longLine(2500, 'x');
  EXPECT_EQ(SQLGetLine(buffer, longLine.c_str()), kSqlLineBytes);  // bounded to the buffer
}

TEST(SqlLines, Buffers) {
  // A buffer may start out empty, with size 0 and no text, and the first call allocates it.
  SqlTextBuffer b{0, nullptr};
  EXPECT_EQ(SQLCatStringConst(&b, "SELECT", 0x20), 1u);
  EXPECT_EQ(SQLCatStringConst(&b, "A", 0x40), 1u);
  EXPECT_STREQ(b.text, "* SELECT\r\nA");
  // The size includes the NUL: 8 characters for "* SELECT", 2 for the line end, 1 for "A" and 1
  // for the NUL make 12.
  EXPECT_EQ(b.size, 12u);
  CmnFree(b.text);
}

struct SplitCase {
  const char* name;
  Clauses in;
  Clauses out;
};

TEST(SqlClauses, ConvertWhereOrderby) {
  // ORDER BY counts only as two whole words outside comments and semicolon text, but line ends and
  // comment lines may stand between them. A blank before ORDER stays with the new clause, while a
  // CR LF there is dropped. An ORDER BY clause already in the list is first joined to WHERE and
  // then split off again. That is why a text of "Y" without the words ends up in WHERE as
  // "X\r\nY".
  const SplitCase cases[] = {
      {"split", {{3, "X ORDER BY Y"}}, {{3, "X"}, {4, " ORDER BY Y"}}},
      {"one character", {{3, "X\r\nORDER BY Y"}}, {{3, "X"}, {4, "ORDER BY Y"}}},
      {"comment", {{3, "X /* ORDER BY Y"}}, {{3, "X /* ORDER BY Y"}}},
      {"semicolon", {{3, "X; ORDER BY Y"}}, {{3, "X; ORDER BY Y"}}},
      {"comment line between", {{3, "X ORDER\r\n/* c\r\nBY Y"}}, {{3, "X"}, {4, " ORDER\r\n/* c\r\nBY Y"}}},
      {"lower case", {{3, "x order by y"}}, {{3, "x"}, {4, " order by y"}}},
      {"words only inside", {{3, "BORDER BY Y"}}, {{3, "BORDER BY Y"}}},
      {"starts with it", {{3, "ORDER BY Y"}}, {{3, ""}, {4, "ORDER BY Y"}}},
      {"both empty reorder", {{4, ""}, {0, "A"}, {3, ""}}, {{0, "A"}, {3, ""}, {4, ""}}},
      {"orderby joins", {{0, "A"}, {3, "X"}, {4, "ORDER BY Y"}}, {{0, "A"}, {3, "X"}, {4, "ORDER BY Y"}}},
      {"no order by words", {{3, "X"}, {4, "Y"}}, {{3, "X\r\nY"}, {4, ""}}},
      {"for update goes last", {{6, "A"}, {3, "X ORDER BY Y"}}, {{3, "X"}, {4, " ORDER BY Y"}, {6, "A"}}},
  };
  for (const auto& c : cases) {
    SqlClause* head = build(c.in);
    EXPECT_EQ(SQLConvertWhereOrderby(&head, 10), 1u) << c.name;
    EXPECT_EQ(contents(head), c.out) << c.name;
    release(head);
  }
  // The text comparison above does not see the split mark, so it is checked here on the WHERE
  // clause.
  SqlClause* head = build({{3, "X ORDER BY Y"}});
  SQLConvertWhereOrderby(&head, 10);
  EXPECT_EQ(head->split, 1);
  release(head);
}

TEST(SqlClauses, Reorderings) {
  SqlClause* head = build({{4, "1"}, {4, "2"}, {0, "S"}, {3, "W"}, {1, "I"}});
  // Only the second ORDER BY moves, to the place right behind WHERE. The first one stays at the
  // front.
  SQLReverseWhereOrderby(&head);
  EXPECT_EQ(contents(head), (Clauses{{4, "1"}, {0, "S"}, {3, "W"}, {4, "2"}, {1, "I"}}));
  release(head);
  head = build({{6, "F"}, {0, "S"}, {3, "W"}});
  // FOR UPDATE OF goes to the end, and the other clauses keep their order among themselves.
  SQLOrderClauses(&head);
  EXPECT_EQ(contents(head), (Clauses{{0, "S"}, {3, "W"}, {6, "F"}}));
  // The search returns the clause in the list itself and not a copy, or null when the type does
  // not occur.
  EXPECT_EQ(SQLSearchForClause(head, 3), head->next.get());
  EXPECT_EQ(SQLSearchForClause(head, 7), nullptr);
  release(head);
}

struct Filed {
  uint32_t number, line;
  std::vector<std::string> inserts;
};
// The checker calls back through a plain function, which cannot carry an object along. The
// messages therefore go into this shared list, and the test clears it before each check.
std::vector<Filed> filed;
// The inserts are copied into strings, so they can be compared after the checker has returned. The
// 2 returned here is not what the checker passes on: OptionCheck expects 4.
uint32_t recordMessage(uint32_t number, const char* const* inserts, uint32_t count, uint32_t line) {
  Filed f{number, line, {}};
  for (uint32_t i = 0; i < count; ++i) f.inserts.push_back(inserts[i]);
  filed.push_back(f);
  return 2;
}

// Finds the code by trying 0 to 14 against CmnCvtFunOption, so that the tests name options by
// their text. A text that matches none gives 0.
uint8_t optionCode(const char* text) {
  for (uint8_t i = 0; i < 15; ++i)
    if (std::string(CmnCvtFunOption(i)) == text) return i;
  return 0;
}

TEST(SqlClauses, OptionCheck) {
  ExpandedFun fun{};
  fun.option = optionCode("INQUIRY");
  // INQUIRY does not allow a SET clause. The clause is taken out of the list, and 912 is filed
  // with the line of that clause, not of the first one, and with the clause word and the option as
  // inserts.
  SqlClause* head = build({{0, "A"}, {2, "B"}, {3, "C"}});
  head->next->firstLine = 17;
  fun.sqlClauses = reinterpret_cast<FunSqlClause*>(head);
  filed.clear();
  EXPECT_EQ(SQLValidatePrcOptandClauseType(&fun, recordMessage), 4u);
  ASSERT_EQ(filed.size(), 1u);
  EXPECT_EQ(filed[0].number, 912u);
  EXPECT_EQ(filed[0].line, 17u);
  EXPECT_EQ(filed[0].inserts, (std::vector<std::string>{"SET", "INQUIRY"}));
  EXPECT_EQ(contents(reinterpret_cast<SqlClause*>(fun.sqlClauses.get())), (Clauses{{0, "A"}, {3, "C"}}));

  // The same list with INTO and FOR UPDATE OF added suits UPDATE, so nothing is filed and the
  // result is 0.
  fun.option = optionCode("UPDATE");
  SqlClause* more = build({{1, "I"}, {6, "F"}});
  SQLAddClause(more, reinterpret_cast<SqlClause*>(fun.sqlClauses.get()));
  filed.clear();
  EXPECT_EQ(SQLValidatePrcOptandClauseType(&fun, recordMessage), 0u);
  EXPECT_TRUE(filed.empty());
  // The process itself lives on the stack, so only its clause list has to be released.
  release(reinterpret_cast<SqlClause*>(fun.sqlClauses.get()));
}

}  // namespace

namespace {

// A record with SQL columns; flags bit 0 read-only, bit 1 key.
struct Record {
  ExpandedRcd* rcd;
  explicit Record(std::vector<std::pair<const char*, uint8_t>> columns) {
    rcd = static_cast<ExpandedRcd*>(CmnMalloc(sizeof(ExpandedRcd)));
    std::memset(rcd, 0, sizeof *rcd);
    // Items are added at the end, so the record keeps the order in which the columns were named.
    // The column lists built from it are compared in that order.
    RecordItem* last = nullptr;
    for (auto& [name, flags] : columns) {
      auto* item = static_cast<RecordItem*>(CmnMalloc(sizeof(RecordItem)));
      std::memset(item, 0, sizeof *item);
      auto* column = static_cast<ItemSqlColumn*>(CmnMalloc(sizeof(ItemSqlColumn)));
      std::memset(column, 0, sizeof *column);
      std::strcpy(column->columnName, name);
      column->flags = flags;
      item->sqlColumn = column;
      if (last == nullptr)
        rcd->items = item;
      else
        last->next = item;
      last = item;
    }
  }
  ~Record() {
    for (RecordItem* i = rcd->items.get(); i != nullptr;) {
      // The next pointer is read before the item that holds it is freed, and the column goes
      // before its item.
      RecordItem* next = i->next.get();
      CmnFree(i->sqlColumn.get());
      CmnFree(i);
      i = next;
    }
    CmnFree(rcd);
  }
};

struct ListCase {
  const char* name;
  std::string text;
  // Numbers of the keyword lines in the text, counted from 0 and including blank lines.
  std::vector<uint32_t> protectedLines;
  uint8_t option;
  uint32_t mode;
  Clauses expected;
};

TEST(SqlClauseList, Build) {
  // Key column K and read-only column R are left out of the default FOR UPDATE OF, which is
  // therefore "    A, B". A clause with exactly that text is dropped, one with only A stays, and
  // mode 16 keeps the default as well.
  Record record({{"A", 0}, {"K", 2}, {"R", 1}, {"B", 0}});
  const uint8_t inquiry = optionCode("INQUIRY");
  const ListCase cases[] = {
      {"lines before the keyword dropped, cursor lines never in a clause",
       "junk\r\n* SELECT\r\n  A\r\n  B\r\n* WHERE CURRENT OF QYW_CURSOR_1\r\n* WHERE\r\n  X = 1", {1, 4, 5}, inquiry,
       0, {{0, "  A\r\n  B"}, {3, "  X = 1"}}},
      {"blank lines removed and renumbered", "\r\n  \r\n* SELECT\r\n\r\n  A\r\n   \r\n* INTO\r\n  B\r\n  \r\n",
       {2, 6}, inquiry, 0, {{0, "  A"}, {1, "  B"}}},
      {"mode 7 FROM starts a WHERE", "* SELECT\r\n A\r\n* FROM\r\n T", {0, 2}, inquiry, 7, {{0, " A"}, {3, " T"}}},
      {"FROM stays without mode 7", "* SELECT\r\n A\r\n* FROM\r\n T", {0, 2}, inquiry, 0, {{0, " A"}, {10, " T"}}},
      {"default FOR UPDATE OF goes", "* SELECT\r\n A\r\n* FORUPDATEOF\r\n    A, B", {0, 2}, optionCode("UPDATE"), 0,
       {{0, " A"}}},
      {"other FOR UPDATE OF stays", "* SELECT\r\n A\r\n* FORUPDATEOF\r\n    A", {0, 2}, optionCode("UPDATE"), 0,
       {{0, " A"}, {6, "    A"}}},
      {"default kept in mode 16", "* FORUPDATEOF\r\n    A, B", {0}, optionCode("UPDATE"), 16, {{6, "    A, B"}}},
      {"CLOSE", "* SELECT\r\n A", {0}, optionCode("CLOSE"), 0, {}},
      {"DELETE", "* SELECT\r\n A", {0}, optionCode("DELETE"), 0, {}},
      {"SCAN", "* SELECT\r\n A", {0}, optionCode("SCAN"), 0, {}},
      {"SQLEXEC", "\r\n* SELECT\r\n A\r\n\r\n", {}, optionCode("SQLEXEC"), 0, {{5, "* SELECT\r\n A"}}},
      {"no keyword line", "A\r\nB", {}, inquiry, 0, {}},
  };
  for (const auto& c : cases) {
    // The text and the line numbers are changed in place when blank lines are removed, so each
    // case works on its own copies.
    std::string text = c.text;
    std::vector<uint32_t> lines = c.protectedLines;
    SqlStatementText statement{1, text.data()};
    // A non-null start value shows that the call stores the head itself. For CLOSE, DELETE and
    // SCAN it must be set to null, or contents would follow the value 1.
    SqlClause* head = reinterpret_cast<SqlClause*>(1);
    EXPECT_EQ(SQLGetClauseList(&head, 0, &statement, static_cast<uint32_t>(lines.size()), lines.data(), record.rcd,
                               nullptr, c.option, 0, c.mode, nullptr),
              1u)
        << c.name;
    EXPECT_EQ(contents(head), c.expected) << c.name;
    release(head);
  }
  SqlTextBuffer columns{0, nullptr};
  // In this form the key and read-only columns are listed too, in the order of the record.
  EXPECT_EQ(SQLCatCols(&columns, record.rcd, 0x100 | 0x8000), 1u);
  EXPECT_STREQ(columns.text, "    [, A, K, R, B]\r\n");
  CmnFree(columns.text);
}

TEST(SqlClauseList, BlankLinesAndNoMemory) {
  std::string text = "  \r\nA\r\n \r\nB\r\n\r\nC\r\n  ";
  std::vector<uint32_t> lines = {1, 3, 5};
  uint32_t count = 3;
  SQLRemoveBlankLines(text.data(), &count, lines.data());
  EXPECT_STREQ(text.c_str(), "A\r\nB\r\nC");
  EXPECT_EQ(lines, (std::vector<uint32_t>{0, 1, 2}));

  // Two clauses with a text each need four blocks, so a limit of 0 to 3 fails at a different point
  // each time. The result is 0 and a null head in each case, never a list that is half built.
  for (int allowed = 0; allowed < 4; ++allowed) {
    std::string t = "* SELECT\r\n A\r\n* WHERE\r\n B";
    std::vector<uint32_t> p = {0, 2};
    SqlStatementText statement{1, t.data()};
    SqlClause* head = nullptr;
    cmn::allocationLimit().remaining = allowed;
    uint32_t rc = SQLGetClauseList(&head, 0, &statement, 2, p.data(), nullptr, nullptr, 7, 0, 0, nullptr);
    cmn::allocationLimit().reset();
    EXPECT_EQ(rc, 0u) << allowed;
    EXPECT_EQ(head, nullptr);
  }
}

}  // namespace

namespace {

// Double-byte settings (lead bytes 0x81-0x9F and 0xE0-0xFC, blank 0x81 0x40) for
// one test; the single-byte settings of the other tests come back after it.
class SqlDoubleByte : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lead bytes are given as pairs of first and last value, closed by a 0.
    NlsSettings s{};
    s.dbcs = 1;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof lead);
    s.dbcsBlank[0] = 0x81;
    s.dbcsBlank[1] = 0x40;
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override {
    // A zeroed structure has dbcs off, so this call brings back single-byte reading. The national
    // characters must be given again because the call sets them as well.
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
  }
};

TEST_F(SqlDoubleByte, LinesStayInTheBuffer) {
  // A lead byte takes the next byte with it, whatever its value. In "A\x81\r\nB" the CR belongs to
  // the pair, so no CR LF is seen and the line has 5 bytes. A pair is copied whole or not at all:
  // with one byte left before the bound it stays out, and the length is kSqlLineBytes - 1. A lead
  // byte right before the NUL is copied alone.
  struct {
    const char* name;
    std::string text;
    uint32_t length;
  } cases[] = {
      {"pair over a CR value copied whole", "A\x81\r\nB", 5},
      {"lead byte as the last byte", "AB\x81", 3},
      {"pair that would cross the bound stays out", std::string(kSqlLineBytes - 1, 'x') + "\x81\x82", kSqlLineBytes - 1},
      {"pair ending in a CR value at the bound", std::string(kSqlLineBytes - 1, 'x') + "\x81\r\n", kSqlLineBytes - 1},
      {"pairs only, bounded", [] {
         std::string s;
         for (int i = 0; i < 1100; ++i) s += "\x81\x82";
         return s;
       }(), kSqlLineBytes},
  };
  for (const auto& c : cases) {
    // An exact-size buffer on the heap, so a write past it is caught.
    std::vector<char> buffer(kSqlLineBytes + 1, '?');
    EXPECT_EQ(SQLGetLine(buffer.data(), c.text.c_str()), c.length) << c.name;
    // The returned length must also be the place of the NUL, so the line has to be closed at the
    // bound too.
    EXPECT_EQ(std::strlen(buffer.data()), c.length) << c.name;
  }
}

TEST_F(SqlDoubleByte, ClauseListsOfDoubleByteText) {
  struct {
    const char* name;
    std::string text;
    std::vector<uint32_t> protectedLines;
    Clauses expected;
  } cases[] = {
      {"double-byte blank lines removed", "* SELECT\r\n\x81\x40\r\n A\r\n \x81\x40 \r\n* WHERE\r\n B", {0, 4},
       {{0, " A"}, {3, " B"}}},
      {"lead byte as the last byte kept", "* SELECT\r\n A\x81", {0}, {{0, " A\x81"}}},
      {"a pair over a CR value does not end the line", "* SELECT\r\n A\x81\r\n* WHERE\r\n B", {0, 2},
       {{0, " A\x81\r\n* WHERE"}}},
      {"line over the buffer size", "* SELECT\r\n" + std::string(2500, 'x') + "\x81\r\n* WHERE\r\n B", {0, 2},
       {{0, std::string(2500, 'x') + "\x81\r\n* WHERE"}}},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    std::vector<uint32_t> lines = c.protectedLines;
    SqlStatementText statement{1, text.data()};
    SqlClause* head = nullptr;
    EXPECT_EQ(SQLGetClauseList(&head, 0, &statement, static_cast<uint32_t>(lines.size()), lines.data(), nullptr,
                               nullptr, 0, 0, 0, nullptr),
              1u)
        << c.name;
    EXPECT_EQ(contents(head), c.expected) << c.name;
    release(head);
  }
}

// No memory files 102 in the caller's message context and leaves no list.
class SqlNoMemory : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(QYWPLBES(1, &operation_, 0, nullptr, nullptr), 0u); }
  void TearDown() override {
    // The limit is lifted first, because a failed assertion can leave it set and closing the
    // context must not run short of memory. Closing hands over the arena, which is then released
    // here.
    cmn::allocationLimit().reset();
    MessageRecord* list = nullptr;
    ArenaBlock* arena = nullptr;
    QYWPLBES(2, &operation_, 0, &list, &arena);
    KmxFreeMem(&arena);
  }
  ProcedureContext* operation_ = nullptr;
};

TEST_F(SqlNoMemory, Message102) {
  const uint8_t sqlExec = optionCode("SQLEXEC");
  for (uint8_t option : {uint8_t{0}, sqlExec}) {
    for (int allowed = 0; allowed < 3; ++allowed) {
      std::string t = "* SELECT\r\n A\r\n* WHERE\r\n B";
      std::vector<uint32_t> p = {0, 2};
      SqlStatementText statement{1, t.data()};
      SqlClause* head = reinterpret_cast<SqlClause*>(1);
      // The number is cleared in each round. Otherwise the 102 of the round before would satisfy
      // the check.
      operation_->status->lastMessage->number = 0;
      MessageContext context{1, operation_};
      // The limit is set after the test has made its own objects, so that only allocations made by
      // the call under test are counted.
      cmn::allocationLimit().remaining = allowed;
      uint32_t rc = SQLGetClauseList(&head, 0, &statement, 2, p.data(), nullptr, nullptr, option, 0, 0, &context);
      cmn::allocationLimit().reset();
      // SQLEXEC makes one clause, which takes two blocks, so a limit of 2 is enough. The other
      // option needs four blocks for its two clauses and fails in all three rounds.
      if (option == sqlExec && allowed > 1) {  // the clause and its text are all it needs
        EXPECT_EQ(rc, 1u);
        release(head);
        continue;
      }
      EXPECT_EQ(rc, 0u) << int(option) << " " << allowed;
      EXPECT_EQ(head, nullptr);
      EXPECT_EQ(operation_->status->lastMessage->number, 102) << int(option) << " " << allowed;
    }
  }
}

}  // namespace
