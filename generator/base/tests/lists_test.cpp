/*
 * Checks the linked list, its cursor and the indent stack by building small lists of letters and
 * comparing what a walk over them spells. Later tests compare number-to-text lookups with literal
 * strings, then the constant strings a run sets up. The list tests allocate their nodes and must
 * free them, because the list itself frees nothing. Only the last test uses the run fixture.
 */
#include <gtest/gtest.h>

#include "environment.h"
#include "gentypes.h"
#include "support.h"
#include "ylist.h"

namespace {
// Spells the list in both directions, so a broken prev link shows up even when the forward walk
// still reads right. The string is returned even after a mismatch, as EXPECT does not stop the
// test.
std::string contents(const sequence& list) {
  std::string s;
  for (auto* n = seqFirst<char>(list); n; n = n->nextNode()) s += n->element;
  std::string back;
  for (auto* n = static_cast<seqnode<char>*>(list.last); n; n = n->prevNode()) back.insert(back.begin(), n->element);
  EXPECT_EQ(s, back) << "forward and backward links disagree";
  EXPECT_EQ(static_cast<size_t>(list.count), s.size());
  return s;
}
}  // namespace

TEST(Sequence, LinkingOperations) {
  sequence list;
  auto* b = new seqnode<char>('B');
  list.addAsLast(b);
  list.addAsFirst(new seqnode<char>('A'));
  list.addAsNext(new seqnode<char>('C'), b);
  // list.first is still A here, so 0 goes before it and becomes the new first: ABC turns into
  // 0ABC.
  list.addAsPrevious(new seqnode<char>('0'), list.first);
  list.addAsNext(new seqnode<char>('Z'), nullptr);      // appends
  list.addAsPrevious(new seqnode<char>('<'), nullptr);  // prepends
  EXPECT_EQ(contents(list), "<0ABCZ");
  // Unlinking B from the middle joins A to C but does not free B, hence the delete.
  list.unlinkNode(b);
  delete b;
  list.unlinkNode(nullptr);
  EXPECT_EQ(contents(list), "<0ACZ");
  seqFreeAll<char>(list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.first, nullptr);
}

TEST(Sequence, UnlinkingTheOnlyNodeEmptiesTheList) {
  sequence list;
  auto* n = new seqnode<char>('X');
  list.addAsLast(n);
  // The node has no neighbours, so first and last both take over its null links.
  list.unlinkNode(n);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  delete n;
}

TEST(Sequence, PositionsAndCursor) {
  sequence list;
  for (char c : std::string("ABC")) seqAppend<char>(list, c);
  EXPECT_EQ(list.elementAtPosition(0), nullptr);
  EXPECT_EQ(list.elementAtPosition(4), nullptr);
  EXPECT_EQ(static_cast<seqnode<char>*>(list.elementAtPosition(2))->element, 'B');
  cursor c(list);
  EXPECT_TRUE(c.setToPosition(3));
  EXPECT_EQ(static_cast<seqnode<char>*>(c.node())->element, 'C');
  // A failed move drops the cursor's old position on C instead of keeping it.
  EXPECT_FALSE(c.setToPosition(0));
  EXPECT_FALSE(c.isValid());
  EXPECT_FALSE(c.setToPosition(4));
  seqFreeAll<char>(list);
}

TEST(Sequence, IndentStackIsLastInFirstOut) {
  IndentStack s;
  EXPECT_EQ(s.pop(), nullptr);
  s.push(4);
  s.push(8);
  EXPECT_EQ(s.top()->width, 8u);
  IndentNode* n = s.pop();
  EXPECT_EQ(n->width, 8u);
  // pop hands the node over, so it is freed here; the 4 left behind goes with the stack's
  // destructor.
  delete n;
  EXPECT_EQ(s.top()->width, 4u);
}

TEST(EnumTexts, SystemsAndOptions) {
  struct Case {
    int value;
    const char* text;
    const char* text2;
    char ch;
  } systems[] = {{1, "ZORBMP", "ZORBMP", 'B'},      {2, "ZOR/VS", "ZORVS", 'I'},
                 {3, "KROTOVA", "KROTOVA", 'C'},    {4, "KROBATCH", "KROBATCH", 'M'},
                 {5, "QL5TOVA", "QL5TOVA", 'C'},    {6, "BAW", "BAW", 'T'},
                 {7, "YULBATCH", "YULBATCH", 'E'},  {8, "YULTOVA", "YULTOVA", 'S'},
                 {11, "KS700", "KS700", '?'},       {16, "JWJIX", "JWJIX", 'V'},
                 {17, "JWBATCH", "JWBATCH", 'B'},   {9, "UNKNOWN", "UNKNOWN", '?'},
                 {0, "UNKNOWN", "UNKNOWN", '?'}};
  // Value 2 is the one row whose two texts differ. A '?' does not prove an unknown value: 11 has
  // the text KS700 and still gives '?'.
  for (auto& c : systems) {
    auto v = static_cast<Enum_System>(c.value);
    EXPECT_STREQ(enumToString(v), c.text);
    EXPECT_STREQ(enumToString2(v), c.text2);
    EXPECT_EQ(enumToChar(v), c.ch) << c.value;
  }
  EXPECT_STREQ(enumToString(static_cast<Enum_ProcOption>(10)), "SCANBACK");
  EXPECT_STREQ(enumToAbbrev(static_cast<Enum_ProcOption>(10)), "SCNB");
  EXPECT_STREQ(enumToString(static_cast<Enum_ProcOption>(0)), "UNKNOWN");
  EXPECT_STREQ(enumToAbbrev(static_cast<Enum_ProcOption>(15)), "UNKNOWN");
  // Record types count from 0, unlike the options above, where 0 is UNKNOWN.
  EXPECT_STREQ(enumToString(static_cast<Enum_RecordType>(0)), "INDEXED");
  EXPECT_STREQ(enumToString(static_cast<Enum_RecordType>(7)), "USERINTERFACE");
  EXPECT_STREQ(enumToString(static_cast<Enum_RecordType>(8)), "UNKNOWN");
  EXPECT_STREQ(enumToString(static_cast<Enum_NLS>(9)), "ENP");
  EXPECT_STREQ(enumToQYWAPP(static_cast<Enum_NLS>(3)), "ENU");
  EXPECT_EQ(enumToChar(static_cast<Enum_NLS>(1)), 'W');
  EXPECT_EQ(enumToChar(static_cast<Enum_NLS>(0)), 'X');
  EXPECT_STREQ(enumToString(static_cast<Enum_DataType>(8)), "PACF");
  EXPECT_EQ(enumToChar(static_cast<Enum_DataType>(6)), 'N');
  EXPECT_EQ(enumToChar(static_cast<Enum_DataType>(9)), 'U');
  EXPECT_STREQ(enumToString(static_cast<Enum_WypEattr>(3)), "NCD");
  EXPECT_STREQ(enumToString(static_cast<Enum_WypEattr>(0)), "UNKNOWN");
  EXPECT_STREQ(BooleanTo01(1), "1");
  EXPECT_STREQ(BooleanToYesNo(0), "NO");
  EXPECT_STREQ(BooleanToYN(1), "Y");
}

TEST_F(RunFixture, ConstantStringsExistDuringARun) {
  // ASSERT ends the test here on null, before the next line dereferences the pointer.
  ASSERT_NE(uqkAbendQuickway, nullptr);
  EXPECT_EQ(*uqkAbendQuickway, "5502");
  EXPECT_EQ(*uqkAbendStandard, "693");
  EXPECT_EQ(*uqkAbendTOVA, "UQK7");
  EXPECT_EQ(*uqkAbendQL5, "UQKZ");
  EXPECT_EQ(*uqkAbendTOVAReturn, "UQKA");
  EXPECT_EQ(*qywdlpcbName, "QYWPCB-");
}
