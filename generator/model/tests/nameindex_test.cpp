// The name indexes behind the global item and the part look-ups.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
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

// ---- chains by name ----------------------------------------------------------------

namespace {

struct Filed {
  std::string name;
  uint64_t order = 0;
  ChainLinks<Filed> links;
};
struct FiledTraits {
  static const std::string& of(const Filed* f) { return f->name; }
  static ChainLinks<Filed>& links(Filed* f) { return f->links; }
  static uint64_t order(const Filed* f) { return f->order; }
};
using Chains = ChainsByName<Filed, FiledTraits>;

std::vector<uint64_t> chainOf(const Chains& chains, const std::string& name) {
  std::vector<uint64_t> out;
  for (Filed* f = chains.first(name); f; f = Chains::next(f)) out.push_back(f->order);
  return out;
}

}  // namespace

// Objects move between names in any order; every chain answers its objects in
// ascending order, as a plain model of name to ordered set says, and names
// whose chains emptied are found empty and can be taken again.
TEST(ChainsByName, AgreesWithAPlainModelUnderRenames) {
  const int kObjects = 3000, kNames = 400, kSteps = 20000;
  std::vector<Filed> objects(kObjects);
  std::map<std::string, std::set<uint64_t>> model;
  Chains chains;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  // Added in a shuffled order, so chains are built from the middle as well as the ends.
  std::vector<int> order(kObjects);
  for (int i = 0; i < kObjects; ++i) order[i] = i;
  for (int i = kObjects - 1; i > 0; --i) std::swap(order[i], order[next(static_cast<uint32_t>(i + 1))]);
  for (int i : order) {
    objects[i].order = static_cast<uint64_t>(i);
    objects[i].name = "N" + std::to_string(next(kNames));
    chains.add(&objects[i]);
    model[objects[i].name].insert(objects[i].order);
  }
  for (int step = 0; step < kSteps; ++step) {
    Filed& f = objects[next(kObjects)];
    chains.remove(&f);
    model[f.name].erase(f.order);
    // New names now and then, so the table also grows while names empty.
    f.name = step % 7 == 0 ? "M" + std::to_string(step) : "N" + std::to_string(next(kNames));
    chains.add(&f);
    model[f.name].insert(f.order);
  }
  for (const auto& [name, orders] : model)
    ASSERT_EQ(chainOf(chains, name), std::vector<uint64_t>(orders.begin(), orders.end())) << name;
  EXPECT_EQ(chains.first("absent"), nullptr);
}

TEST(ChainsByName, AnEmptiedNameIsGoneAndCanBeFiledAgain) {
  Chains chains;
  EXPECT_EQ(chains.first("A"), nullptr);  // empty: nothing to read
  Filed a{"A", 2, {}}, b{"A", 1, {}}, c{"B", 3, {}};
  chains.add(&a);
  chains.add(&b);  // an earlier object becomes the first
  chains.add(&c);
  EXPECT_EQ(chainOf(chains, "A"), (std::vector<uint64_t>{1, 2}));
  chains.remove(&b);
  chains.remove(&a);
  EXPECT_EQ(chains.first("A"), nullptr);
  EXPECT_EQ(chains.first("B"), &c);
  a.name = "A";
  chains.add(&a);
  EXPECT_EQ(chainOf(chains, "A"), (std::vector<uint64_t>{2}));
  chains.clear();
  EXPECT_EQ(chains.first("A"), nullptr);
}

// A small table kept nearly full while names come and go: runs of taken slots
// wrap the table's end, and every name emptied from the middle of a run leaves
// the names after it reachable.
TEST(ChainsByName, NamesStayReachableAsOthersEmptyInAFullTable) {
  const size_t kLive = 47;  // the most a table of 64 slots holds without growing
  std::vector<std::unique_ptr<Filed>> live;
  Chains chains;
  uint32_t seed = 777;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  uint64_t made = 0;
  auto make = [&] {
    auto f = std::make_unique<Filed>(Filed{"K" + std::to_string(made), made, {}});
    ++made;
    chains.add(f.get());
    live.push_back(std::move(f));
  };
  for (size_t i = 0; i < kLive; ++i) make();
  for (int step = 0; step < 5000; ++step) {
    const size_t at = next(static_cast<uint32_t>(live.size()));
    const std::string gone = live[at]->name;
    chains.remove(live[at].get());
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
    ASSERT_EQ(chains.first(gone), nullptr) << gone;
    for (const auto& f : live) ASSERT_EQ(chains.first(f->name), f.get()) << f->name << " at step " << step;
    make();
  }
}
