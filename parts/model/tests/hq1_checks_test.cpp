// Hierarchical-database calls: command codes, combinations, the import's repairs
// and the checks against the segment tree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zvqcmn40.h"

namespace {

// A message as the tables expect it. Equality leaves the line out, so the tables can write 0
// there; the one test that cares about the line compares it by itself.
struct Filed {
  unsigned number;
  uint32_t line;
  std::vector<std::string> inserts;
  bool operator==(const Filed& o) const { return number == o.number && inserts == o.inserts; }
};
// GoogleTest prints a failed comparison with this operator, for example 1065 'U' 'V', instead of
// dumping bytes.
std::ostream& operator<<(std::ostream& os, const Filed& f) {
  os << f.number;
  for (const auto& i : f.inserts) os << " '" << i << "'";
  return os;
}

// Marks an operator that is absent. 0 cannot serve for that, since it is itself an operator value
// in these chains.
constexpr uint8_t kNone = 0xFF;
constexpr uint8_t kAdd = 1, kDelete = 4, kScan = 9;

// Describes one element of a chain. An additional entry is a further qualification of the segment
// argument before it and leaves its own segment name empty.
struct Entry {
  bool additional;
  const char* codes;
  const char* segment;
  const char* field;
  const char* value;
  uint8_t boolOp;
};

// Gives each test an initialised library, an open operation and at most one argument chain.
// Teardown goes in reverse: the operation is closed, the chain freed and the library terminated
// last.
class Hq1 : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    open();
  }
  void TearDown() override {
    close();
    freeChain();
    CmnTerminate();
  }
  // ASSERT can be used only in functions returning void, so opening stands apart from filed(),
  // which returns a vector.
  void open() { ASSERT_EQ(QYWPLBES(1, &operation_, 0, nullptr, nullptr), 0u); }
  void close() {
    // close() sets operation_ to null when done, so a second close, or one after a failed open,
    // has nothing to do.
    if (operation_ == nullptr) return;
    MessageRecord* list = nullptr;
    ArenaBlock* arena = nullptr;
    QYWPLBES(2, &operation_, 0, &list, &arena);
    KmxFreeMem(&arena);
    operation_ = nullptr;
  }
  // The messages filed so far; the operation is renewed for the next case.
  std::vector<Filed> filed() {
    // Sorts the messages and copies them into strings before close() frees the arena. Because
    // operation_ is replaced afterwards, a MessageContext made earlier must not be used again, and
    // a second call returns just what was filed since the first.
    QYWUTY4M(operation_, nullptr, nullptr, nullptr, "3");
    std::vector<Filed> out;
    for (MessageRecord* r = contextState(operation_)->messageListHead; r != nullptr; r = r->next.get()) {
      if (r->type != '4' && r->type != '5') continue;
      // The message block lies 20 bytes behind the start of its record, in records of type '4' and
      // '5'.
      auto* b = reinterpret_cast<StoredMessageBlock*>(reinterpret_cast<char*>(r) + 20);
      Filed f{b->number, b->line, {}};
      for (StoredInsert* i = b->firstInsert.get(); i != nullptr; i = i->next.get())
        f.inserts.emplace_back(reinterpret_cast<const char*>(i->data.get()), i->length);
      out.push_back(f);
    }
    close();
    open();
    return out;
  }
  // Builds a linked chain and keeps it in head_. The previous chain is freed first, so pointers
  // from an earlier call are no longer valid. An empty list returns null.
  FunSsa* chain(std::initializer_list<Entry> entries) {
    freeChain();
    FunSsa* last = nullptr;
    uint32_t line = 100;
    for (const Entry& e : entries) {
      auto* s = static_cast<FunSsa*>(CmnMalloc(sizeof(FunSsa)));
      s->continuation = e.additional ? 1 : 0;
      std::strcpy(s->commandCodes, e.codes);
      std::strcpy(s->segmentName, e.segment);
      std::strcpy(s->segmentField, e.field);
      std::strcpy(s->compareValue, e.value);
      // The relational operator follows the field name: an entry with a field gets 0, one without
      // gets kNone. An entry may therefore carry a value and yet be unqualified, as the C code
      // rows need.
      s->relOp = e.field[0] != 0 ? 0 : kNone;
      s->boolOp = e.boolOp;
      // Lines rise by 100 for each entry, with the qualification one behind its argument: 100 and
      // 101, then 200 and 201. A message's line thus tells which element it came from.
      s->ssaLine = line;
      s->qualificationLine = line + 1;
      line += 100;
      if (last != nullptr) last->next = s;
      else head_ = s;
      last = s;
    }
    return head_;
  }
  void freeChain() {
    while (head_ != nullptr) {
      // The link is read before its block is freed. The walk follows the links as the tested call
      // left them, so arguments that the call took out of the chain are not visited.
      FunSsa* next = head_->next.get();
      CmnFree(head_);
      head_ = next;
    }
  }
  // Made anew for each use, because filed() replaces operation_ and an older context would still
  // point to the closed one.
  MessageContext context() { return MessageContext{7, operation_}; }

  ProcedureContext* operation_ = nullptr;
  FunSsa* head_ = nullptr;
};

// The answers are 0 for sound codes, 4 for codes that were repaired and 8 for refused ones. The
// context decides how strictly the same text is taken: "D L" is cut to "D" with 1062 in context 5,
// left alone in context 0 and refused with 1061 in context 14. It also decides whether a message
// is filed: D with DELETE answers 8 in contexts 0 and 1, but just context 0 files 1064. One call
// may file several messages, as R9 does for R and for 9.
TEST_F(Hq1, CommandCodes) {
  struct Case {
    uint32_t context, option, environment;
    const char* in;
    uint32_t result;
    const char* out;
    std::vector<Filed> messages;
  } const cases[] = {
      {5, kScan, 0, "  DL ", 0, "DL", {}},
      {5, kScan, 0, "D L", 4, "D", {{1062, 0, {"L"}}}},
      {5, kScan, 0, "R3", 0, "R3", {}},
      {5, kScan, 0, "R9", 8, "R9", {{1063, 0, {"R"}}, {1063, 0, {"9"}}}},
      {5, kScan, 0, "R", 8, "R", {{1063, 0, {"R"}}}},
      {5, kScan, 0, "UV", 8, "UV", {{1065, 0, {"U", "V"}}}},
      {5, kAdd, 0, "CD", 8, "CD", {{1060, 0, {"SEG1"}}}},
      {5, kAdd, 0, "DC", 8, "DC", {{1060, 0, {"SEG1"}}, {1060, 0, {"SEG1"}}}},
      {5, kScan, 0, "CC", 8, "CC", {{1056, 0, {}}}},
      {5, kScan, 0, "N", 8, "N", {{1064, 0, {"N", "SCAN"}}}},
      {0, kScan, 0, "UV", 0, "UV", {}},
      {1, kScan, 0, "UV", 0, "UV", {}},
      {0, kScan, 0, "X", 8, "X", {}},
      {0, kDelete, 0, "D", 8, "D", {{1064, 0, {"D", "DELETE"}}}},
      {1, kDelete, 0, "D", 8, "D", {}},
      {0, kScan, 0, "D L", 0, "D L", {}},
      {14, kScan, 0, "D L", 8, "D L", {{1061, 0, {}}}},
      {14, kScan, 0, "UV", 8, "UV", {{1065, 0, {"U", "V"}}}},
      {21, kScan, 7, "C", 8, "C", {{1063, 0, {"C"}}}},
      {21, kScan, 7, "DL", 0, "DL", {}},
      {21, kScan, 99, "D", 8, "D", {{1063, 0, {"D"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.in + "' context " + std::to_string(c.context));
    // The codes are edited in place, so each case works on its own copy, which is compared with
    // the expected text afterwards.
    char codes[8] = {};
    std::strcpy(codes, c.in);
    Hq1CallFacts facts{};
    MessageContext mc = context();
    EXPECT_EQ(HQ1ValidateCmdCodes(c.option, codes, c.context, "SEG1", &facts, &mc, c.environment), c.result);
    EXPECT_STREQ(codes, c.out);
    EXPECT_EQ(filed(), c.messages);
  }
}

// These two answer 1 for an allowed code and 0 for any other. A blank is allowed even with option
// 0, but the zero character is not a blank and is refused.
TEST_F(Hq1, CodeLists) {
  EXPECT_EQ(HQ1CmdCodeValidWithPrcOption(kDelete, 'Z'), 1u);
  EXPECT_EQ(HQ1CmdCodeValidWithPrcOption(kDelete, 'D'), 0u);
  EXPECT_EQ(HQ1CmdCodeValidWithPrcOption(0, ' '), 1u);
  EXPECT_EQ(HQ1CmdCodeValidWithPrcOption(2, 'D'), 0u);   // CLOSE allows none
  EXPECT_EQ(HQ1CmdCodeValidWithPrcOption(kScan, 0), 0u);
  EXPECT_EQ(HQ1CmdCodeValidForExecutionEnv(4, 'P'), 1u);
  EXPECT_EQ(HQ1CmdCodeValidForExecutionEnv(4, 'R'), 0u);
  EXPECT_EQ(HQ1CmdCodeValidForExecutionEnv(9, 'L'), 0u);
}

// Wraps a chain in a process record. The chain still belongs to the fixture, which frees it, so
// the record must not be used after the next chain() call.
ExpandedFun process(uint8_t option, const char* object, FunSsa* ssas) {
  ExpandedFun f{};
  f.option = option;
  std::strcpy(f.object, object);
  f.ssas = ssas;
  return f;
}

TEST_F(Hq1, ImportRepairsWhatMayNotStand) {
  // DELETE: a qualified argument loses its qualification and the additional one.
  FunSsa* first = chain({{false, "", "SEG1", "KEY", "REC.ITEM(3)", 0}, {true, "", "", "KEY2", "B", kNone}});
  // Two qualifications on the DELETE argument. The import answers 4 and files a single 1072 for
  // both: field and value are emptied, both operators become kNone and the second argument leaves
  // the chain, while the segment SEG1 stays.
  ExpandedFun f = process(kDelete, "SEG1", first);
  EXPECT_EQ(HQ1ValidateForImport(operation_, &f), 4u);
  EXPECT_EQ(filed(), (std::vector<Filed>{{1072, 0, {"SEG1"}}}));
  EXPECT_STREQ(first->segmentField, "");
  EXPECT_STREQ(first->compareValue, "");
  EXPECT_EQ(first->relOp, kNone);
  EXPECT_EQ(first->boolOp, kNone);
  EXPECT_EQ(HQ1GetNextSSA(first), nullptr);

  // SCAN: a reference written with parentheses is taken with brackets.
  first = chain({{false, "", "SEG1", "KEY", "rec.item(3)", kNone}});
  f = process(kScan, "SEG1", first);
  EXPECT_EQ(HQ1ValidateForImport(operation_, &f), 0u);
  // The normal form is stored back into the argument: letters are raised to upper case and (3)
  // becomes [3]. This repair files no message and the answer stays 0.
  EXPECT_STREQ(first->compareValue, "REC.ITEM[3]");
  EXPECT_TRUE(filed().empty());

  // The empty chain passes.
  f = process(kScan, "SEG1", nullptr);
  EXPECT_EQ(HQ1ValidateForImport(operation_, &f), 0u);
}

// Separates what the import mends from what it refuses. Needless qualifications or values give 4
// with 1072, while missing or surplus operators, a wrong last segment and bad references give 8.
// One row collects two messages, 1060 and 1072, so the import goes on after a fault, and the
// higher answer, 8, is returned.
TEST_F(Hq1, ImportFindings) {
  struct Case {
    const char* name;
    uint8_t option;
    std::vector<Entry> entries;
    uint32_t result;
    std::vector<unsigned> messages;
  };
  const Case cases[] = {
      {"operators moved", kScan, {{false, "", "SEG1", "K", "A", 1}, {true, "", "", "K", "B", kNone}}, 0, {}},
      {"no operator before a qualification", kScan,
       {{false, "", "SEG1", "K", "A", kNone}, {true, "", "", "K", "B", kNone}}, 8, {1070}},
      {"operator on the last qualification", kScan, {{false, "", "SEG1", "K", "A", 0}}, 8, {1071}},
      {"last segment is not the object", kScan, {{false, "", "SEG2", "", "", kNone}}, 8, {1074}},
      {"C without a value", kScan, {{false, "C", "SEG1", "", "", kNone}}, 8, {119}},
      {"C before a further qualification", kScan,
       {{false, "C", "SEG1", "K", "A", 0}, {true, "", "", "K", "B", kNone}}, 8, {1059}},
      {"ADD: qualified last argument", kAdd, {{false, "", "SEG1", "K", "A", kNone}}, 4, {1072}},
      {"ADD: C on the last argument", kAdd, {{false, "C", "SEG1", "", "A", kNone}}, 8, {1060, 1072}},
      {"ADD: a value after D", kAdd, {{false, "D", "SEG0", "", "A", kNone}, {false, "", "SEG1", "", "", kNone}},
       4, {1072}},
      {"bad reference", kScan, {{false, "", "SEG1", "K", "a.b.c", kNone}}, 8, {1069}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FunSsa* first = nullptr;
    // chain() takes an initializer_list, which cannot be made from a vector at run time, so each
    // size has its own braced list. A row with another number of entries would need another case,
    // or it would be run with a null chain.
    switch (c.entries.size()) {
      case 1: first = chain({c.entries[0]}); break;
      case 2: first = chain({c.entries[0], c.entries[1]}); break;
    }
    ExpandedFun f = process(c.option, "SEG1", first);
    EXPECT_EQ(HQ1ValidateForImport(operation_, &f), c.result);
    std::vector<unsigned> numbers;
    for (const Filed& m : filed()) numbers.push_back(m.number);
    EXPECT_EQ(numbers, c.messages);
  }
  // The operator now joins a qualification to the one before it.
  FunSsa* first = chain({{false, "", "SEG1", "K", "A", 1}, {true, "", "", "K", "B", kNone}});
  ExpandedFun f = process(kScan, "SEG1", first);
  // The first argument came with operator 1 and the second with none. Afterwards the 1 stands on
  // the second, so a later check must look for it on the qualification that is being joined.
  HQ1ValidateForImport(operation_, &f);
  EXPECT_EQ(first->boolOp, kNone);
  EXPECT_EQ(first->next->boolOp, 1);
  // Messages of the import are ordered by their record's line.
  first = chain({{false, "D L", "SEG1", "", "", kNone}});
  f = process(kScan, "SEG1", first);
  EXPECT_EQ(HQ1ValidateForImport(operation_, &f), 4u);
  auto messages = filed();
  ASSERT_EQ(messages.size(), 1u);
  // 100 is the ssaLine that chain() gives to the first entry. Equality of Filed ignores the line,
  // so it is compared here directly.
  EXPECT_EQ(messages[0].line, 100u);
}

// Here nothing is repaired. An ADD with a qualified last argument, which the import mended with 4
// and 1072, is refused with 8 and 1057, and a refused chain files exactly one message.
TEST_F(Hq1, OutsideTheImportTheFirstFaultEnds) {
  // Each segment points to its parent, which makes the path ROOT, CHILD, GRAND. The checks have to
  // climb from the target segment to find what may stand above it.
  Hq1Segment root{"ROOT", nullptr}, child{"CHILD", &root}, grand{"GRAND", &child};
  Hq1Pcb pcb{"PCB1", &root};
  struct Case {
    const char* name;
    uint8_t option;
    std::vector<Entry> entries;
    uint32_t result;
    std::vector<Filed> messages;
  };
  const Case cases[] = {
      {"the path down", kScan,
       {{false, "", "ROOT", "", "", kNone}, {false, "", "CHILD", "", "", kNone}, {false, "", "GRAND", "", "", kNone}},
       0, {}},
      {"a segment not on the path", kScan, {{false, "", "OTHER", "", "", kNone}}, 8, {{1075, 0, {"OTHER", "PCB1"}}}},
      {"wrong order", kScan,
       {{false, "", "CHILD", "", "", kNone}, {false, "", "ROOT", "", "", kNone}, {false, "", "GRAND", "", "", kNone}},
       8, {{1067, 0, {"ROOT"}}}},
      {"ADD: qualified last argument", kAdd, {{false, "", "GRAND", "K", "A", kNone}}, 8,
       {{1057, 0, {"GRAND"}}}},
      {"a further qualification on an unqualified one", kScan,
       {{false, "", "GRAND", "", "", kNone}, {true, "", "", "K", "B", kNone}}, 8, {{1066, 0, {"GRAND"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FunSsa* first = nullptr;
    switch (c.entries.size()) {
      case 1: first = chain({c.entries[0]}); break;
      case 2: first = chain({c.entries[0], c.entries[1]}); break;
      case 3: first = chain({c.entries[0], c.entries[1], c.entries[2]}); break;
    }
    MessageContext mc = context();
    // GRAND is the object in every row, so a chain has to end there to pass, and the other
    // segments must lie on the way from ROOT to it.
    EXPECT_EQ(HQ1ValidateSSAs(first, c.option, "GRAND", 0, &grand, &pcb, operation_, &mc, 0), c.result);
    EXPECT_EQ(filed(), c.messages);
  }
  // The search climbs from GRAND: CHILD is met on the way and returned as the very same node,
  // while a name that is not on the path gives null.
  EXPECT_EQ(HQ1FindParentSegmentInPCB(&pcb, "CHILD", &grand), &child);
  EXPECT_EQ(HQ1FindParentSegmentInPCB(&pcb, "OTHER", &grand), nullptr);
  // A null first argument means that no segment came before. Then ROOT is in order, and so is
  // GRAND further down, but without a PCB the answer is 0.
  EXPECT_EQ(HQ1ValidateSegmentOrder(nullptr, &root, &pcb), 1u);
  EXPECT_EQ(HQ1ValidateSegmentOrder(nullptr, &root, nullptr), 0u);
  EXPECT_EQ(HQ1ValidateSegmentOrder(nullptr, &grand, &pcb), 1u);
}

}  // namespace
