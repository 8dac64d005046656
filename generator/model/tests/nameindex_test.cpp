// The first-of-a-name index behind the global item look-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nameindex.h"

namespace {

struct Named {
  std::string name;
};
struct NameOfNamed {
  static const std::string& of(const Named* n) { return n->name; }
};
using Index = FirstByName<Named, NameOfNamed>;

}  // namespace

// Enough names to grow the table many times and to share slot runs; each name
// is added twice, and the first object stays the answer through every growth.
TEST(FirstByName, KeepsTheFirstOfEachNameThroughGrowth) {
  const int kNames = 5000;
  std::vector<Named> first(kNames), second(kNames);
  Index index;
  for (int i = 0; i < kNames; ++i) {
    first[i].name = second[i].name = "N" + std::to_string(i);
    index.add(&first[i]);
    if (i % 3 == 0) index.add(&second[i]);  // before later names
  }
  for (int i = 0; i < kNames; ++i) index.add(&second[i]);  // after every growth
  EXPECT_EQ(index.size(), static_cast<size_t>(kNames));
  for (int i = 0; i < kNames; ++i) ASSERT_EQ(index.find(first[i].name), &first[i]) << first[i].name;
}

TEST(FirstByName, FindsOnlyTheExactName) {
  Index index;
  EXPECT_EQ(index.find("A"), nullptr);  // empty: nothing to read
  Named a{"AB"}, empty{""}, lower{"ab"};
  index.add(&a);
  index.add(&empty);
  index.add(&lower);
  struct Case {
    const char* name;
    Named* found;
  } cases[] = {{"AB", &a}, {"ab", &lower}, {"", &empty}, {"A", nullptr}, {"ABC", nullptr}, {"AB ", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(index.find(c.name), c.found) << "'" << c.name << "'";

  index.clear();
  EXPECT_EQ(index.find("AB"), nullptr);
  EXPECT_EQ(index.size(), 0u);
  Named again{"AB"};
  index.add(&again);  // usable again after clear
  EXPECT_EQ(index.find("AB"), &again);
}
