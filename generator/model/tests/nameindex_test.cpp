// The name indexes behind the global item and the part look-ups.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "modelstate.h"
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

// The symbol index stands between the statements and every symbol of a run;
// it only files and answers pointers, so distinct addresses stand in for the
// symbols here.
TEST(SymbolNameIndex, AnswersEverySymbolOfANameInFilingOrderThroughGrowth) {
  const int kNames = 3000;
  std::vector<char> places(2 * kNames);
  auto symbol = [&](int i) { return reinterpret_cast<Tvl_Symbol*>(&places[i]); };
  SymbolNameIndex index;
  std::map<std::string, std::vector<Tvl_Symbol*>> model;
  int next = 0;
  auto add = [&](int n) {
    const std::string name = n == 0 ? std::string() : "S-" + std::to_string(n);
    index.add(name, symbol(next));
    model[name].push_back(symbol(next++));
  };
  // Every name once, every third once more and every ninth a third time,
  // the later ones filed after the table has grown several times.
  for (int n = 0; n < kNames; ++n) {
    add(n);
    if (n % 9 == 0 && n > 0) add(n - 9);
  }
  for (int n = 0; n < kNames; n += 3) add(n);
  for (const auto& [name, symbols] : model) {
    const SymbolsOfName* found = index.find(name);
    ASSERT_NE(found, nullptr) << name;
    std::vector<Tvl_Symbol*> answered(found->begin(), found->end());
    ASSERT_EQ(answered, symbols) << name;
  }
  for (const char* absent : {"S-", "s-1", "S-1 ", "S-3000", "S-01"}) EXPECT_EQ(index.find(absent), nullptr) << absent;
  index.clear();
  EXPECT_EQ(index.find("S-1"), nullptr);
  index.add("S-1", symbol(7));
  ASSERT_NE(index.find("S-1"), nullptr);
  EXPECT_EQ(*index.find("S-1")->begin(), symbol(7));
}

// The index keeps a name as it was filed: a later change of the caller's text
// neither moves the symbol nor hides it.
TEST(SymbolNameIndex, KeepsTheNameAsFiled) {
  char place = 0;
  auto* s = reinterpret_cast<Tvl_Symbol*>(&place);
  std::string name = "A-LONGER-NAME-THAN-A-SHORT-STRING-HOLDS";
  SymbolNameIndex index;
  index.add(name, s);
  const std::string filed = name;
  name[0] = 'B';
  EXPECT_EQ(index.find(name), nullptr);
  ASSERT_NE(index.find(filed), nullptr);
  EXPECT_EQ(*index.find(filed)->begin(), s);
}
