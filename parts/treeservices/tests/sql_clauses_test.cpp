// SQL clause lists: keyword lines, buffers, re-split and reorderings, the option check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zvqcmn40.h"

namespace {

using Clauses = std::vector<std::pair<uint8_t, std::string>>;

// A list built from (type, text) pairs; an empty text gives a clause without text.
SqlClause* build(const Clauses& spec) {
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

Clauses contents(const SqlClause* head) {
  Clauses out;
  for (; head != nullptr; head = head->next.get())
    out.emplace_back(head->type, head->textSize != 0 ? head->text.get() : "");
  return out;
}

void release(SqlClause* head) {
  while (head != nullptr) SQLRemClause(head, &head);
}

TEST(SqlLines, ProtectedLinesAndCompare) {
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
  EXPECT_EQ(SQLCompareStringWithConst("* INTO", 6, "INTO"), 1u);
  EXPECT_EQ(SQLCompareStringWithConst("* INTX", 6, "INTO"), 0u);
  EXPECT_EQ(SQLCompareStringWithConst("* IN", 4, "INTO"), 2u);

  char buffer[kSqlLineBytes + 1];
  EXPECT_EQ(SQLGetLine(buffer, "AB\r\nCD"), 2u);
  EXPECT_STREQ(buffer, "AB");
  std::string longLine(2500, 'x');
  EXPECT_EQ(SQLGetLine(buffer, longLine.c_str()), kSqlLineBytes);  // bounded to the buffer
}

TEST(SqlLines, Buffers) {
  SqlTextBuffer b{0, nullptr};
  EXPECT_EQ(SQLCatStringConst(&b, "SELECT", 0x20), 1u);
  EXPECT_EQ(SQLCatStringConst(&b, "A", 0x40), 1u);
  EXPECT_STREQ(b.text, "* SELECT\r\nA");
  EXPECT_EQ(b.size, 12u);
  CmnFree(b.text);
}

struct SplitCase {
  const char* name;
  Clauses in;
  Clauses out;
};

TEST(SqlClauses, ConvertWhereOrderby) {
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
  SqlClause* head = build({{3, "X ORDER BY Y"}});
  SQLConvertWhereOrderby(&head, 10);
  EXPECT_EQ(head->split, 1);
  release(head);
}

TEST(SqlClauses, Reorderings) {
  SqlClause* head = build({{4, "1"}, {4, "2"}, {0, "S"}, {3, "W"}, {1, "I"}});
  SQLReverseWhereOrderby(&head);
  EXPECT_EQ(contents(head), (Clauses{{4, "1"}, {0, "S"}, {3, "W"}, {4, "2"}, {1, "I"}}));
  release(head);
  head = build({{6, "F"}, {0, "S"}, {3, "W"}});
  SQLOrderClauses(&head);
  EXPECT_EQ(contents(head), (Clauses{{0, "S"}, {3, "W"}, {6, "F"}}));
  EXPECT_EQ(SQLSearchForClause(head, 3), head->next.get());
  EXPECT_EQ(SQLSearchForClause(head, 7), nullptr);
  release(head);
}

struct Filed {
  uint32_t number, line;
  std::vector<std::string> inserts;
};
std::vector<Filed> filed;
uint32_t recordMessage(uint32_t number, const char* const* inserts, uint32_t count, uint32_t line) {
  Filed f{number, line, {}};
  for (uint32_t i = 0; i < count; ++i) f.inserts.push_back(inserts[i]);
  filed.push_back(f);
  return 2;
}

uint8_t optionCode(const char* text) {
  for (uint8_t i = 0; i < 15; ++i)
    if (std::string(CmnCvtFunOption(i)) == text) return i;
  return 0;
}

TEST(SqlClauses, OptionCheck) {
  ExpandedFun fun{};
  fun.option = optionCode("INQUIRY");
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

  fun.option = optionCode("UPDATE");
  SqlClause* more = build({{1, "I"}, {6, "F"}});
  SQLAddClause(more, reinterpret_cast<SqlClause*>(fun.sqlClauses.get()));
  filed.clear();
  EXPECT_EQ(SQLValidatePrcOptandClauseType(&fun, recordMessage), 0u);
  EXPECT_TRUE(filed.empty());
  release(reinterpret_cast<SqlClause*>(fun.sqlClauses.get()));
}

}  // namespace
