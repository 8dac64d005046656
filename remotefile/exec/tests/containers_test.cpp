// The keyed containers: creation, options, duplicates, growth, ordering modes,
// and random operations checked against a plain reference.
#include <algorithm>
#include <random>
#include <vector>

#include "qhvddc.h"

#include <gtest/gtest.h>

namespace {

// Exercises the list (linsrch) and the hash table through their C interface with entries of a key
// and a value. The tests fill a container, read it back by iterating with a collecting callback,
// and check return values together with the global error variables linsrch_errno and hash_errno.
// The random test applies the same steps to a list, a table and a plain vector model and compares
// them after each step. Options that choose a mode have to be set while the container is empty, so
// they come right after creation.
struct Item {
  int32_t key;
  // Takes no part in comparing or hashing, so it tells entries with equal keys apart.
  int32_t value;
};

// Both arguments are whole items, so a search key is an Item whose value is ignored. Comparing
// instead of subtracting avoids overflow for keys far apart.
int compareKey(const void* stored, const void* key) {
  int32_t a = static_cast<const Item*>(stored)->key, b = static_cast<const Item*>(key)->key;
  return a < b ? -1 : (a > b ? 1 : 0);
}
// Ignores its first argument, so the result is not held to a bucket range here. The multiplier is
// odd, so different keys give different 32-bit values.
unsigned hashKey(unsigned, const void* key) {
  return static_cast<unsigned>(static_cast<const Item*>(key)->key) * 2654435761u;
}

// Returning 0 lets the walk go on; a nonzero result would stop it at this entry.
int collect(void* entry, void* user) {
  static_cast<std::vector<Item>*>(user)->push_back(*static_cast<Item*>(entry));
  return 0;
}

std::vector<Item> listItems(linsrch_list* l) {
  std::vector<Item> v;
  linsrch_iterate(l, collect, &v);
  return v;
}
std::vector<Item> hashItems(hash_table* t) {
  std::vector<Item> v;
  hash_iterate(t, collect, &v);
  return v;
}

}  // namespace

TEST(Containers, CreationArguments) {
  struct Case {
    uint32_t size, buckets;
    bool hash, compare;
  } cases[] = {{0, 10, true, true}, {8, 0, true, true}, {8, 10, false, true}, {8, 10, true, false}};
  for (const auto& c : cases) {
    // Cleared first, so the 104 checked below must come from this call.
    hash_errno = 0;
    EXPECT_EQ(hash_create(c.size, c.buckets, c.hash ? hashKey : nullptr,
                          c.compare ? compareKey : nullptr),
              nullptr);
    EXPECT_EQ(hash_errno, 104);
  }
  EXPECT_EQ(hash_default_option_flags, 0x40000001u);
  EXPECT_EQ(linsrch_default_option_flags, 1u);
}

TEST(Containers, DuplicatesRefusedThenAllowedFollowTheirEqualInSortedMode) {
  linsrch_list* l = linsrch_create(sizeof(Item), compareKey);
  // Option 4 selects sorted order and must precede the first add.
  ASSERT_TRUE(linsrch_set_option(l, 4));
  Item a{5, 1}, b{5, 2}, c{7, 3}, lo{1, 4};
  ASSERT_TRUE(linsrch_add(l, &a));
  ASSERT_TRUE(linsrch_add(l, &c));
  EXPECT_FALSE(linsrch_add(l, &b));
  EXPECT_EQ(linsrch_errno, 102);
  EXPECT_EQ(linsrch_length(l), 2u);
  // Unlike the mode, allowing duplicates may be switched on while the list holds entries.
  ASSERT_TRUE(linsrch_set_option(l, 0));
  ASSERT_TRUE(linsrch_add(l, &b));
  ASSERT_TRUE(linsrch_add(l, &lo));
  auto items = listItems(l);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].value, 4);
  EXPECT_EQ(items[1].value, 1);
  EXPECT_EQ(items[2].value, 2);  // after its equal
  EXPECT_EQ(items[3].value, 3);
  linsrch_destroy(l);

  hash_table* t = hash_create(sizeof(Item), 3, hashKey, compareKey);
  // A new table refuses duplicates without an option being set. Equal keys have equal hashes, so
  // both items meet in one bucket whatever the bucket count.
  ASSERT_TRUE(hash_add(t, &a));
  EXPECT_FALSE(hash_add(t, &b));
  EXPECT_EQ(hash_errno, 102);
  hash_destroy(t);
}

TEST(Containers, OptionsThatNeedAnEmptyContainer) {
  linsrch_list* l = linsrch_create(sizeof(Item), compareKey);
  Item a{1, 1};
  linsrch_add(l, &a);
  struct Case {
    // Expected return value and error number: 105 where the list would have to be empty, 106 for
    // an option it does not know.
    unsigned char option;
    unsigned char ok, err;
  } cases[] = {{4, 0, 105}, {1, 0, 105}, {2, 0, 105}, {5, 0, 105}, {6, 0, 105},
               {3, 1, 0},   {0, 1, 0},   {7, 0, 106}, {8, 0, 106}, {9, 0, 106}};
  for (const auto& c : cases) {
    linsrch_errno = 0;
    EXPECT_EQ(linsrch_set_option(l, c.option), c.ok) << int(c.option);
    EXPECT_EQ(linsrch_errno, c.err) << int(c.option);
  }
  // Options 3 and 0 were accepted in the loop above and are still set; the refused ones did not
  // disturb them.
  EXPECT_EQ(linsrch_test_option(l, 3), 1);
  EXPECT_EQ(linsrch_test_option(l, 0), 1);
  EXPECT_EQ(linsrch_test_option(l, 7), 0);
  EXPECT_EQ(linsrch_errno, 106);
  linsrch_destroy(l);

  hash_table* t = hash_create(sizeof(Item), 4, hashKey, compareKey);
  // Option 2 exists for the list but not for the table.
  EXPECT_EQ(hash_set_option(t, 2), 0);
  EXPECT_EQ(hash_errno, 106);
  EXPECT_EQ(hash_test_option(t, 6), 0);
  EXPECT_EQ(hash_errno, 106);
  EXPECT_EQ(hash_test_option(t, 5), 0);
  // The error variable held 106 from the call before, so a successful test of an option that is
  // off has to clear it.
  EXPECT_EQ(hash_errno, 0);
  EXPECT_EQ(hash_test_option(t, 7), 1);
  hash_destroy(t);
}

TEST(Containers, HashTableGrowsBeforeTheAddThatFindsItOverfull) {
  hash_table* t = hash_create(sizeof(Item), 10, hashKey, compareKey);
  for (int i = 0; i < 21; ++i) {
    Item it{i, i};
    ASSERT_TRUE(hash_add(t, &it));
  }
  // The limit is two entries per bucket. The 21st add found 20 entries in 10 buckets, which is not
  // above 20, so the table kept its size; the 22nd add finds 21 and doubles the buckets to 20
  // first.
  EXPECT_EQ(t->bucket_count, 10u);
  Item it{21, 21};
  ASSERT_TRUE(hash_add(t, &it));
  EXPECT_EQ(t->bucket_count, 20u);
  EXPECT_EQ(hash_length(t), 22u);
  // Searching for all keys shows that growth moved the old entries to buckets where they are found
  // again.
  for (int i = 0; i < 22; ++i) {
    Item k{i, 0};
    Item* found = static_cast<Item*>(hash_search(t, &k));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, i);
  }
  hash_destroy(t);
}

TEST(Containers, MoveToFrontAndMinimum) {
  linsrch_list* l = linsrch_create(sizeof(Item), compareKey);
  Item items[] = {{3, 0}, {1, 1}, {1, 2}, {2, 3}};
  linsrch_set_option(l, 0);
  for (auto& it : items) linsrch_add(l, &it);  // front insertion: 2,1(2),1(1),3
  Item key{3, 0};
  // No mode was set, so this is the behaviour of a new list: finding 3 turns 2,1(2),1(1),3 into
  // 3,2,1(2),1(1).
  ASSERT_NE(linsrch_search(l, &key), nullptr);
  EXPECT_EQ(listItems(l).front().key, 3);
  Item* min = static_cast<Item*>(linsrch_peek_min(l));
  ASSERT_NE(min, nullptr);
  EXPECT_EQ(min->value, 2);  // the one nearer the front
  Item taken{};
  EXPECT_TRUE(linsrch_delete_min(l, &taken));
  EXPECT_EQ(taken.value, 2);
  linsrch_reset(l);
  EXPECT_EQ(linsrch_peek_min(l), nullptr);
  EXPECT_EQ(linsrch_errno, 103);
  // The user pointer is not the vector that collect expects; this works because an empty list
  // makes no callback.
  EXPECT_EQ(linsrch_iterate(l, collect, &taken), nullptr);
  linsrch_destroy(l);
}

TEST(Containers, EqualAcrossBucketCounts) {
  hash_table* a = hash_create(sizeof(Item), 3, hashKey, compareKey);
  hash_table* b = hash_create(sizeof(Item), 7, hashKey, compareKey);
  for (int i = 0; i < 12; ++i) {
    // The second table gets the same keys in reverse order, so neither insertion order nor bucket
    // layout may affect equality.
    Item x{i, 0}, y{11 - i, 0};
    hash_add(a, &x);
    hash_add(b, &y);
  }
  EXPECT_EQ(hash_equal(a, b), 1);
  Item k{4, 0};
  hash_delete(b, &k);
  // Replacing key 4 by 40 keeps both lengths at 12, so the tables differ in their entries and not
  // in their counts.
  Item other{40, 0};
  hash_add(b, &other);
  EXPECT_EQ(hash_equal(a, b), 0);
  hash_destroy(a);
  hash_destroy(b);
}

namespace {

// A plain reference of one container: entries in iteration order.
struct Reference {
  int mode;  // 0 plain, 1 move to front, 2 sorted, 3 queue
  bool duplicates;
  std::vector<Item> items;

  bool add(const Item& it) {
    bool present = std::any_of(items.begin(), items.end(), [&](const Item& x) { return x.key == it.key; });
    if (present && !duplicates) return false;
    if (mode == 2) {
      // The first greater key is the insertion point, which puts a duplicate after its equals: a
      // second 5 in 1,5,7 goes before the 7.
      auto pos = std::find_if(items.begin(), items.end(), [&](const Item& x) { return x.key > it.key; });
      items.insert(pos, it);
    } else if (mode == 3) {
      items.push_back(it);
    } else {
      items.insert(items.begin(), it);
    }
    return true;
  }
  // The returned pointer leads into the vector and holds until the next change of it.
  const Item* search(int32_t key) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& x) { return x.key == key; });
    if (it == items.end()) return nullptr;
    if (mode == 1) {
      // Copied before the erase, which invalidates the iterator.
      Item found = *it;
      items.erase(it);
      items.insert(items.begin(), found);
      return &items.front();
    }
    return &*it;
  }
  // Among duplicates the one nearest the front goes.
  bool remove(int32_t key) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& x) { return x.key == key; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
  }
  bool removeMin(Item* out) {
    if (items.empty()) return false;
    // min_element gives the first of equal minima, so the duplicate nearer the front is taken, as
    // in the list.
    auto it = std::min_element(items.begin(), items.end(),
                               [](const Item& x, const Item& y) { return x.key < y.key; });
    *out = *it;
    items.erase(it);
    return true;
  }
};

}  // namespace

TEST(Containers, RandomOperationsAgreeWithAReference) {
  // Option number for each Reference mode: plain 5, move to front 3, sorted 4, queue 2.
  const unsigned char modeOption[] = {5, 3, 4, 2};
  for (int mode = 0; mode < 4; ++mode) {
    for (int dup = 0; dup < 2; ++dup) {
      // Seeds 1000 to 1007, one for each combination, so a failing step number can be reproduced.
      std::mt19937 rng(1000 + mode * 2 + dup);
      linsrch_list* l = linsrch_create(sizeof(Item), compareKey);
      ASSERT_TRUE(linsrch_set_option(l, modeOption[mode]));
      if (dup) linsrch_set_option(l, 0);
      hash_table* t = nullptr;
      Reference ref{mode, dup != 0, {}};
      std::vector<Item> hashRef;  // hash table: compared as a multiset
      // The table has no queue option, so mode 3 runs on the list alone.
      if (mode != 3) {
        t = hash_create(sizeof(Item), 4, hashKey, compareKey);
        ASSERT_TRUE(hash_set_option(t, modeOption[mode]));
        if (dup) hash_set_option(t, 0);
      }
      for (int step = 0; step < 3000; ++step) {
        // Just 40 keys over 3000 steps make hits, duplicates and refused adds frequent.
        int32_t key = static_cast<int32_t>(rng() % 40);
        // The step number as value makes entries unique, so the comparisons show which of several
        // duplicates was touched.
        Item it{key, step};
        switch (rng() % 5) {
          case 0:
          case 1: {
            bool ok = ref.add(it);
            ASSERT_EQ(linsrch_add(l, &it), ok ? 1 : 0) << step;
            if (t) {
              ASSERT_EQ(hash_add(t, &it), ok ? 1 : 0) << step;
              if (ok) hashRef.push_back(it);
            }
            break;
          }
          case 2: {
            const Item* r = ref.search(key);
            auto* got = static_cast<Item*>(linsrch_search(l, &it));
            ASSERT_EQ(got != nullptr, r != nullptr) << step;
            if (r) { ASSERT_EQ(got->value, r->value) << step; }
            // Only presence is compared, since the table may find a different duplicate than the
            // list.
            if (t) { ASSERT_EQ(hash_search(t, &it) != nullptr, r != nullptr) << step; }
            break;
          }
          case 3: {
            bool ok = ref.remove(key);
            ASSERT_EQ(linsrch_delete(l, &it), ok ? 1 : 0) << step;
            if (t) {
              ASSERT_EQ(hash_delete(t, &it), ok ? 1 : 0) << step;
              if (ok) {
                // Which duplicate the table removed is not known here, so the first with that key
                // is dropped; the later checks on this vector use keys and its size.
                auto pos = std::find_if(hashRef.begin(), hashRef.end(),
                                        [&](const Item& x) { return x.key == key; });
                hashRef.erase(pos);
              }
            }
            break;
          }
          case 4: {
            Item r{}, got{};
            bool ok = ref.removeMin(&r);
            ASSERT_EQ(linsrch_delete_min(l, &got), ok ? 1 : 0) << step;
            if (ok) { ASSERT_EQ(got.key, r.key) << step; }
            if (t) {
              Item h{};
              ASSERT_EQ(hash_delete_min(t, &h), ok ? 1 : 0);
              if (ok) {
                ASSERT_EQ(h.key, r.key);
                // Among duplicates the table may give any of the equal entries.
                auto pos = std::find_if(hashRef.begin(), hashRef.end(),
                                        [&](const Item& x) { return x.key == h.key; });
                ASSERT_NE(pos, hashRef.end());
                hashRef.erase(pos);
              }
            }
            break;
          }
        }
        // Comparing the whole list after every step also catches a search that failed to move its
        // entry or a delete that took the wrong duplicate.
        auto items = listItems(l);
        ASSERT_EQ(items.size(), ref.items.size()) << step;
        for (size_t i = 0; i < items.size(); ++i) {
          ASSERT_EQ(items[i].key, ref.items[i].key) << "mode " << mode << " step " << step;
          ASSERT_EQ(items[i].value, ref.items[i].value) << "mode " << mode << " step " << step;
        }
        if (t) { ASSERT_EQ(hash_length(t), hashRef.size()); }
      }
      // Copies compare equal to their originals and iterate alike.
      linsrch_list* d = linsrch_dup(l);
      EXPECT_EQ(linsrch_equal(l, d), 1);
      EXPECT_EQ(listItems(d).size(), ref.items.size());
      linsrch_destroy(d);
      if (t) {
        hash_table* hd = hash_dup(t);
        EXPECT_EQ(hash_equal(t, hd), 1);
        auto a = hashItems(t), b = hashItems(hd);
        ASSERT_EQ(a.size(), b.size());
        // The copy has to keep the order of iteration, not just the same set of entries.
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].value, b[i].value);
        hash_destroy(hd);
        hash_destroy(t);
      }
      linsrch_destroy(l);
    }
  }
}

TEST(Containers, KeyRangeAndSelectiveIteration) {
  linsrch_list* l = linsrch_create(sizeof(Item), compareKey);
  linsrch_set_option(l, 4);
  linsrch_set_option(l, 0);
  for (Item it : {Item{1, 10}, Item{3, 30}, Item{3, 31}, Item{5, 50}, Item{7, 70}}) linsrch_add(l, &it);
  hash_table* t = hash_create(sizeof(Item), 4, hashKey, compareKey);
  hash_set_option(t, 0);
  for (Item it : {Item{1, 10}, Item{3, 30}, Item{3, 31}, Item{5, 50}, Item{7, 70}}) hash_add(t, &it);

  std::vector<Item> seen;
  Item three{3, 0}, low{2, 0}, high{5, 0};
  linsrch_iterate_key(l, &three, collect, &seen);
  EXPECT_EQ(seen.size(), 2u);
  seen.clear();
  hash_iterate_key(t, &three, collect, &seen);
  EXPECT_EQ(seen.size(), 2u);
  seen.clear();
  // Both bounds are included and need not be present: 2 to 5 visits 3, 3 and 5.
  linsrch_iterate_range(l, &low, &high, collect, &seen);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back().key, 5);
  seen.clear();
  // A null upper bound leaves the range open, so 3, 3, 5 and 7 are visited.
  hash_iterate_range(t, &low, nullptr, collect, &seen);
  EXPECT_EQ(seen.size(), 4u);

  // Deletes the entry of key 3 that the selector picks.
  auto pick31 = [](void* e, void*) { return static_cast<Item*>(e)->value == 31 ? 1 : 0; };
  EXPECT_EQ(linsrch_iterate_delete(l, &three, pick31, nullptr), 1);
  EXPECT_EQ(hash_iterate_delete(t, &three, pick31, nullptr), 1);
  // Key 3 is still there with value 30, but the selector declines it, which counts as not found.
  EXPECT_EQ(linsrch_iterate_delete(l, &three, pick31, nullptr), 0);
  EXPECT_EQ(linsrch_errno, 103);
  EXPECT_EQ(hash_length(t), 4u);
  auto items = listItems(l);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].value, 30);

  // A visit function that stops the walk gets its entry back.
  auto stopAt5 = [](void* e, void*) { return static_cast<Item*>(e)->key == 5 ? 1 : 0; };
  auto* stopped = static_cast<Item*>(linsrch_iterate(l, stopAt5, nullptr));
  ASSERT_NE(stopped, nullptr);
  EXPECT_EQ(stopped->value, 50);

  testing::internal::CaptureStdout();
  // The callback prints just the key; the line breaks expected below come from the dump itself.
  linsrch_dump(l, [](void* e, void*) { std::printf("%d", static_cast<Item*>(e)->key); }, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1\n3\n5\n7\n");
  // A constant hash of 1 puts the entry in the second of two buckets, which makes the printed
  // bucket numbers predictable.
  hash_table* one = hash_create(sizeof(Item), 2, [](unsigned, const void*) { return 1u; }, compareKey);
  Item it{9, 0};
  hash_add(one, &it);
  testing::internal::CaptureStdout();
  // Statistics print a line for the empty bucket too, 0: 0 and 1: 1, while the dump prints just
  // the bucket that holds an entry.
  hash_statistics(one);
  hash_dump(one, [](void* e, void*) { std::printf("<%d>", static_cast<Item*>(e)->key); }, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0: 0\n1: 1\n1: <9>\n");
  hash_destroy(one);
  hash_destroy(t);
  linsrch_destroy(l);
}
