#include "lstkeep.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Items are plain numbers; the key of an item is the item itself.
struct Calls {
  std::vector<LstKeepItem> freed;
  std::set<LstKeepItem> failFree;  // items whose release fails
  uint16_t failCode = 9;
  std::vector<std::pair<LstKeepItem, int>> printed;
};

uint16_t freeItem(void* ud, LstKeepItem item, LstKeepList*) {
  auto* c = static_cast<Calls*>(ud);
  if (c->failFree.count(item)) return c->failCode;
  c->freed.push_back(item);
  return 0;
}
int16_t compare(void*, LstKeepKey a, LstKeepKey b) { return a < b ? -1 : (a > b ? 1 : 0); }
LstKeepKey keyOf(void*, LstKeepItem item, LstKeepList*) { return item; }
uint16_t print(void* ud, LstKeepItem item, uint8_t atCursor, uint32_t index) {
  static_cast<Calls*>(ud)->printed.push_back({item, atCursor ? -static_cast<int>(index) - 1
                                                             : static_cast<int>(index)});
  return 0;
}

class LstKeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LstKeep_Create(&list, &calls, freeItem, compare, keyOf, print), 0);
  }
  void TearDown() override {
    calls.failFree.clear();
    if (list) {
      EXPECT_EQ(LstKeep_Destroy(&list), 0);
    }
  }
  std::vector<LstKeepItem> walk() {
    std::vector<LstKeepItem> out;
    LstKeep_Reset(list);
    LstKeepItem it;
    while (LstKeep_Next(list, &it) == 0) out.push_back(it);
    return out;
  }
  LstKeepItem cursorItem() {
    // Next then Previous comes back to the cursor's item when both exist.
    LstKeepItem a = 0;
    LstKeep_Previous(list, &a);
    LstKeepItem b = 0;
    LstKeep_Next(list, &b);
    return b;
  }
  Calls calls;
  LstKeepList* list = nullptr;
};

TEST_F(LstKeepTest, CreateRefusesMissingCallbacks) {
  LstKeepList* other = reinterpret_cast<LstKeepList*>(0x1234);
  EXPECT_EQ(LstKeep_Create(&other, nullptr, nullptr, compare, keyOf, print), 4);
  EXPECT_EQ(LstKeep_Create(&other, nullptr, freeItem, compare, keyOf, nullptr), 4);
  EXPECT_EQ(other, reinterpret_cast<LstKeepList*>(0x1234));  // untouched
  LstKeepItem it;
  EXPECT_EQ(LstKeep_Next(nullptr, &it), 3);
  EXPECT_EQ(LstKeep_Insert(nullptr, 1), 3);
  LstKeepList* none = nullptr;
  EXPECT_EQ(LstKeep_Destroy(&none), 3);
  EXPECT_EQ(LstKeep_SetSize(list, 0x1000001), 4);
  EXPECT_EQ(LstKeep_SetSize(list, 1), 4);
  EXPECT_EQ(LstKeep_SetSize(list, 70000), 4);
  EXPECT_EQ(LstKeep_SetSize(list, 16), 0);
}

TEST_F(LstKeepTest, WalkWrapsAtBothEnds) {
  LstKeepItem it = 99;
  EXPECT_EQ(LstKeep_Next(list, &it), 2);
  EXPECT_EQ(it, 0u);
  EXPECT_EQ(LstKeep_Previous(list, &it), 2);
  for (LstKeepItem i : {1, 2, 3}) ASSERT_EQ(LstKeep_InsertBefore(list, i), 0);
  EXPECT_EQ(LstKeep_Previous(list, &it), 0);  // no cursor: the last item
  EXPECT_EQ(it, 3u);
  LstKeep_Reset(list);
  for (LstKeepItem want : {1, 2, 3}) {
    ASSERT_EQ(LstKeep_Next(list, &it), 0);
    EXPECT_EQ(it, want);
  }
  EXPECT_EQ(LstKeep_Next(list, &it), 2);
  EXPECT_EQ(it, 0u);
  EXPECT_EQ(LstKeep_Next(list, &it), 0);  // starts again
  EXPECT_EQ(it, 1u);
  EXPECT_EQ(LstKeep_Previous(list, &it), 2);
  EXPECT_EQ(LstKeep_Previous(list, &it), 0);
  EXPECT_EQ(it, 3u);
}

TEST_F(LstKeepTest, InsertWithoutCursor) {
  for (LstKeepItem i : {10, 11, 12}) ASSERT_EQ(LstKeep_InsertAfter(list, i), 0);
  EXPECT_EQ(walk(), (std::vector<LstKeepItem>{12, 11, 10}));
  LstKeep_Destroy(&list);
  ASSERT_EQ(LstKeep_Create(&list, &calls, freeItem, compare, keyOf, print), 0);
  for (LstKeepItem i : {10, 11, 12}) ASSERT_EQ(LstKeep_InsertBefore(list, i), 0);
  EXPECT_EQ(walk(), (std::vector<LstKeepItem>{10, 11, 12}));
  // The cursor stays none: Next starts at the first item.
  LstKeep_Reset(list);
  LstKeep_InsertBefore(list, 13);
  LstKeepItem it;
  LstKeep_Next(list, &it);
  EXPECT_EQ(it, 10u);
}

TEST_F(LstKeepTest, ItemAtAndInsertNextToCursor) {
  for (LstKeepItem i : {1, 2, 3}) LstKeep_InsertBefore(list, i);
  LstKeepItem it;
  ASSERT_EQ(LstKeep_ItemAt(list, 1, &it), 0);
  EXPECT_EQ(it, 2u);
  EXPECT_EQ(LstKeep_ItemAt(list, 3, &it), 2);  // equal to the count
  EXPECT_EQ(it, 0u);
  EXPECT_EQ(cursorItem(), 2u);  // cursor unchanged
  ASSERT_EQ(LstKeep_InsertAfter(list, 20), 0);
  EXPECT_EQ(cursorItem(), 2u);
  ASSERT_EQ(LstKeep_InsertBefore(list, 15), 0);
  EXPECT_EQ(cursorItem(), 2u);
  EXPECT_EQ(walk(), (std::vector<LstKeepItem>{1, 15, 2, 20, 3}));
}

TEST_F(LstKeepTest, SearchAboveAndBelowEveryKey) {
  for (LstKeepItem i : {20, 30, 40}) ASSERT_EQ(LstKeep_Insert(list, i), 0);
  struct Case {
    LstKeepKey key;
    uint16_t rc;
    LstKeepItem cursorOn;  // 0: no cursor
  } cases[] = {{20, 0, 20}, {30, 0, 30}, {40, 0, 40}, {10, 2, 20},
               {25, 2, 30}, {35, 2, 40}, {50, 2, 0}};
  for (const auto& c : cases) {
    LstKeepItem it = 77;
    EXPECT_EQ(LstKeep_Search(list, c.key, &it), c.rc) << c.key;
    EXPECT_EQ(it, c.rc == 0 ? c.key : 0) << c.key;
    LstKeepItem next = 0;
    // With no cursor Next would give the first item; a cursor on X gives X's successor.
    if (c.cursorOn == 0) {
      LstKeepItem prev;
      EXPECT_EQ(LstKeep_Previous(list, &prev), 0);
      EXPECT_EQ(prev, 40u) << c.key;
    } else {
      EXPECT_EQ(cursorItem(), c.cursorOn) << c.key;
    }
    (void)next;
  }
  // After a search above every key InsertBefore appends; below every key it goes first.
  EXPECT_EQ(LstKeep_Search(list, 50, nullptr), 2);
  LstKeep_InsertBefore(list, 50);
  EXPECT_EQ(LstKeep_Search(list, 5, nullptr), 2);
  LstKeep_InsertBefore(list, 5);
  EXPECT_EQ(walk(), (std::vector<LstKeepItem>{5, 20, 30, 40, 50}));
}

TEST_F(LstKeepTest, SortedInsertRefusesDuplicateAndLeavesCursorOnIt) {
  for (LstKeepItem i : {5, 3, 9, 1, 7}) ASSERT_EQ(LstKeep_Insert(list, i), 0);
  EXPECT_EQ(cursorItem(), 7u);  // the new item
  EXPECT_EQ(LstKeep_Insert(list, 3), 5);
  EXPECT_EQ(cursorItem(), 3u);
  EXPECT_EQ(walk(), (std::vector<LstKeepItem>{1, 3, 5, 7, 9}));
  uint32_t n = 0;
  LstKeep_QueryNumber(list, &n);
  EXPECT_EQ(n, 5u);
}

TEST_F(LstKeepTest, FullBlockSplitsInto511And512WithNewItemSecond) {
  for (LstKeepItem i = 1; i <= 1023; ++i) ASSERT_EQ(LstKeep_InsertBefore(list, i * 10), 0);
  LstKeepItem it;
  ASSERT_EQ(LstKeep_ItemAt(list, 0, &it), 0);
  ASSERT_EQ(LstKeep_InsertAfter(list, 5), 0);
  // The cursor stays on the first item, the new one is second.
  LstKeepItem cur = 0;
  EXPECT_EQ(LstKeep_Next(list, &cur), 0);
  EXPECT_EQ(cur, 5u);
  EXPECT_EQ(LstKeep_Previous(list, &cur), 0);
  EXPECT_EQ(cur, 10u);
  // The print walk shows the block sizes through the running index: item 511*10
  // is at index 511 (the first block holds 511 + the new item = 512).
  calls.printed.clear();
  LstKeep_Print(list);
  ASSERT_EQ(calls.printed.size(), 1024u);
  EXPECT_EQ(calls.printed[0].second, -1);  // at cursor, index 0
  EXPECT_EQ(calls.printed[1].first, 5u);
  EXPECT_EQ(calls.printed[512].first, 5120u);
  // Splitting twice more keeps the order intact.
  ASSERT_EQ(LstKeep_ItemAt(list, 1023, &it), 0);
  EXPECT_EQ(it, 10230u);
  std::vector<LstKeepItem> all = walk();
  ASSERT_EQ(all.size(), 1024u);
  EXPECT_EQ(all[2], 20u);
}

TEST_F(LstKeepTest, DeleteMovesCursorAndSkipsEmptiedBlocks) {
  LstKeep_SetSize(list, 4);
  for (LstKeepItem i = 1; i <= 8; ++i) LstKeep_InsertBefore(list, i);  // blocks {1..4} {5..8}
  LstKeepItem it;
  ASSERT_EQ(LstKeep_ItemAt(list, 3, &it), 0);  // 4, the last of block one
  ASSERT_EQ(LstKeep_Delete(list, 1), 0);
  EXPECT_EQ(cursorItem(), 5u);
  // Empty block one entirely: the emptied block stays and every walk skips it.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(LstKeep_ItemAt(list, 0, &it), 0);
    ASSERT_EQ(LstKeep_Delete(list, 0), 0);
  }
  EXPECT_EQ(walk(), (std::vector<LstKeepItem>{5, 6, 7, 8}));
  LstKeep_Reset(list);
  EXPECT_EQ(LstKeep_Previous(list, &it), 0);
  EXPECT_EQ(it, 8u);
  LstKeep_ItemAt(list, 0, &it);
  EXPECT_EQ(LstKeep_Previous(list, &it), 2);  // nothing before 5: block one is empty
  EXPECT_EQ(LstKeep_ItemAt(list, 0, &it), 0);
  EXPECT_EQ(it, 5u);
  calls.printed.clear();
  LstKeep_Print(list);
  EXPECT_EQ(calls.printed.size(), 4u);
  // Deleting the very last item leaves no cursor; Delete then gives 2.
  LstKeep_ItemAt(list, 3, &it);
  ASSERT_EQ(LstKeep_Delete(list, 1), 0);
  EXPECT_EQ(LstKeep_Delete(list, 1), 2);
  EXPECT_EQ(calls.freed, (std::vector<LstKeepItem>{4, 8}));
  EXPECT_EQ(LstKeep_Search(list, 6, &it), 0);  // search skips the empty block
}

TEST_F(LstKeepTest, FailingFreeCallback) {
  for (LstKeepItem i : {1, 2, 3, 4}) LstKeep_InsertBefore(list, i);
  calls.failFree = {2};
  LstKeepItem it;
  LstKeep_ItemAt(list, 1, &it);
  EXPECT_EQ(LstKeep_Delete(list, 1), 0x8009);
  EXPECT_EQ(walk(), (std::vector<LstKeepItem>{1, 2, 3, 4}));  // kept
  calls.failFree = {2, 3};
  calls.failCode = 6;
  EXPECT_EQ(LstKeep_Destroy(&list), 0x8006);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(calls.freed, (std::vector<LstKeepItem>{1, 4}));  // every item visited
}

TEST_F(LstKeepTest, AgreesWithASetUnderRandomSortedInserts) {
  std::set<LstKeepItem> model;
  uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    LstKeepItem v = (x >> 8) % 5000 + 1;
    uint16_t rc = LstKeep_Insert(list, v);
    EXPECT_EQ(rc, model.insert(v).second ? 0 : 5);
  }
  EXPECT_EQ(walk(), std::vector<LstKeepItem>(model.begin(), model.end()));
  for (LstKeepItem v = 0; v <= 5001; v += 7)
    EXPECT_EQ(LstKeep_Search(list, v, nullptr), model.count(v) ? 0 : 2) << v;
}

}  // namespace
