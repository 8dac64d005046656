// Host relays, display texts, library specifications and MdiIssueMsg.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"

namespace {

// The callbacks are plain function pointers with no argument for user data, so the recorded
// arguments have to be kept at namespace scope.
uintptr_t seen[6];
// Returning a ^ f makes the answer depend on the first and last arguments, so a relay that drops
// or swaps arguments on the way shows in the result or in seen.
uintptr_t recordSix(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, uintptr_t e, uintptr_t f) {
  uintptr_t v[6] = {a, b, c, d, e, f};
  std::memcpy(seen, v, sizeof v);
  return a ^ f;
}
uintptr_t sumThree(uintptr_t a, uintptr_t b, uintptr_t c) { return a + b + c; }

TEST(HostRelays, CallbacksRelayAtPointerWidth) {
  // The callback table outlives a test. It is cleared here so that the relays start with no
  // callback and answer 0, and cleared again at the end for the tests that follow.
  cmn::hostCallbacks().reset();
  EXPECT_EQ(CmnGetMessage(1, 2, 3, 4, 5, 6), 0u);
  EXPECT_EQ(CmnGetOSDefinitionNamed(1, 2, 3), 0u);
  EXPECT_EQ(CmnSetMessageCallback(recordSix), 0u);
  // The value needs 45 bits. A relay that passed arguments through 32 bits would deliver
  // 0x56789ABC and fail the comparisons. The braces also refuse to compile where uintptr_t is too
  // narrow for the constant.
  const uintptr_t wide = uintptr_t{0x123456789ABCull};
  EXPECT_EQ(CmnGetMessage(wide, 2, 3, 4, 5, 6), wide ^ 6);
  EXPECT_EQ(seen[0], wide);
  EXPECT_EQ(seen[5], 6u);
  EXPECT_EQ(CmnSetOSDefinitionNamedCallback(sumThree), 0u);
  EXPECT_EQ(CmnGetOSDefinitionNamed(wide, 1, 2), wide + 3);
  // Registering null removes the callback, after which the relay answers 0 again and does not call
  // through the null pointer.
  CmnSetMessageCallback(nullptr);
  EXPECT_EQ(CmnGetMessage(1, 2, 3, 4, 5, 6), 0u);
  cmn::hostCallbacks().reset();
}

// The two code ranges start differently: 0 is no function option and gives an empty text, but it
// is a real clause type, SELECT. Codes past the end, 15 and 9, give an empty text and not null.
TEST(HostRelays, DisplayTexts) {
  EXPECT_STREQ(CmnCvtFunOption(0), "");
  EXPECT_STREQ(CmnCvtFunOption(14), "UPDATE");
  EXPECT_STREQ(CmnCvtFunOption(0x307), "INQUIRY");  // low byte only
  EXPECT_STREQ(CmnCvtFunOption(15), "");
  EXPECT_STREQ(CmnCvtSQLClauseType(4), "ORDER BY");
  EXPECT_STREQ(CmnCvtSQLClauseType(0), "SELECT");
  EXPECT_STREQ(CmnCvtSQLClauseType(8), "INSERT INTO");
  EXPECT_STREQ(CmnCvtSQLClauseType(9), "");
}

// A keyword before the separator, in either case, selects one kind bit, gives the name "*" and
// puts what follows into rest unchanged. A text without a separator is taken as a name of at most
// 8 characters. The keyword must match as a whole, so LIBRARYXY is refused although it begins with
// LIBRARY.
TEST(HostRelays, LibrarySpecifications) {
  struct Case {
    const char* spec;
    uint32_t result;
    uint32_t kind;
    const char* name;
    const char* rest;
  } cases[] = {
      {"LIBRARY=C:\\lib\\a", 1, 0x20000000u, "*", "C:\\lib\\a"},
      {"library:C", 1, 0x20000000u, "*", "C"},
      {"basic=x:y", 1, 0x80000000u, "*", "x:y"},  // "=" wins over ":"
      {"Concat=", 1, 0x40000000u, "*", ""},
      {"ABCDEFGH", 1, 0xE0000000u, "ABCDEFGH", ""},
      {"ABCDEFGHI", 0, 0, nullptr, nullptr},
      {"OTHER=x", 0, 0, nullptr, nullptr},
      {"LIBRARYXY=x", 0, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // The sizes are the limits plus a terminator: 8 characters of name and 200 of rest.
    char name[9] = {}, rest[201] = {};
    uint32_t kind = 0;
    ASSERT_EQ(CmnParseMslSpec(c.spec, name, &kind, rest), c.result) << c.spec;
    // After a refusal the outputs are not looked at, which is why those rows may hold null texts.
    if (c.result == 0) continue;
    EXPECT_EQ(kind, c.kind) << c.spec;
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(rest, c.rest);
  }
  // 200 characters fill rest exactly with its terminator. One more must be refused, since it could
  // be stored only by cutting it or by writing past the array.
  std::string longRest = "LIBRARY=" + std::string(200, 'r');
  char name[9], rest[201];
  uint32_t kind = 0;
  EXPECT_EQ(CmnParseMslSpec(longRest.c_str(), name, &kind, rest), 1u);
  longRest += 'r';
  EXPECT_EQ(CmnParseMslSpec(longRest.c_str(), name, &kind, rest), 0u);
}

struct Filed {
  uint16_t number;
  uint32_t key;
  std::vector<std::string> inserts;
};

// Opens an operation for each test and closes it afterwards. Closing hands the message list and
// its arena to the test, which then has to free the arena.
class IssueMessage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(QYWPLBES(1, &operation_, 0, nullptr, nullptr), 0u); }
  void TearDown() override {
    // The allocation limit is shared state that a test may have set to 0. It is lifted before the
    // closing call so that neither that call nor the next test runs under it.
    cmn::allocationLimit().reset();
    MessageRecord* list = nullptr;
    ArenaBlock* arena = nullptr;
    QYWPLBES(2, &operation_, 0, &list, &arena);
    KmxFreeMem(&arena);
  }
  // Has the messages put in order through QYWUTY4M, then walks the list and copies number, key and
  // inserts out. The copies stay valid after the operation is closed.
  std::vector<Filed> filed() {
    QYWUTY4M(operation_, nullptr, nullptr, nullptr, "3");
    std::vector<Filed> out;
    for (MessageRecord* r = contextState(operation_)->messageListHead; r != nullptr; r = r->next.get()) {
      if (r->type != '4' && r->type != '5') continue;
      // The message block begins 20 bytes into its record. Only records of type '4' and '5' are
      // read this way, so the type test above must come first.
      auto* b = reinterpret_cast<StoredMessageBlock*>(reinterpret_cast<char*>(r) + 20);
      Filed f{b->number, b->line, {}};
      // Inserts are copied by their stored length, so no terminator is relied on.
      for (StoredInsert* i = b->firstInsert.get(); i != nullptr; i = i->next.get())
        f.inserts.emplace_back(reinterpret_cast<const char*>(i->data.get()), i->length);
      out.push_back(f);
    }
    return out;
  }
  ProcedureContext* operation_ = nullptr;
};

TEST_F(IssueMessage, FilesNumberKeyAndInserts) {
  MessageContext context{42, operation_};
  const char* two[] = {"FIRST", "SECOND"};
  EXPECT_EQ(MdiIssueMsg(two, 2, 2301, &context), 0u);
  context.key = 7;
  // A null insert array goes with a count of 0. This message is filed second under key 7, the
  // first under 42, so the order read back shows sorting by key and not by time of filing.
  EXPECT_EQ(MdiIssueMsg(nullptr, 0, 2302, &context), 0u);
  auto messages = filed();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].number, 2302);  // the lower key first
  EXPECT_EQ(messages[0].key, 7u);
  EXPECT_TRUE(messages[0].inserts.empty());
  EXPECT_EQ(messages[1].number, 2301);
  EXPECT_EQ(messages[1].key, 42u);
  EXPECT_EQ(messages[1].inserts, (std::vector<std::string>{"FIRST", "SECOND"}));
}

TEST_F(IssueMessage, NoMemoryGives20And102) {
  MessageContext context{1, operation_};
  const char* one[] = {"X"};
  // With nothing left to allocate the message cannot be filed. The call answers 20, and the
  // operation's status reports 102 in place of 2301.
  cmn::allocationLimit().remaining = 0;
  EXPECT_EQ(MdiIssueMsg(one, 1, 2301, &context), 20u);
  cmn::allocationLimit().reset();
  EXPECT_EQ(operation_->status->lastMessage->number, 102);
  // The tag is compared as exactly two characters, so it need not be terminated.
  EXPECT_EQ(std::string(operation_->status->lastMessage->tag, 2), "CM");
  EXPECT_EQ(operation_->status->returnCode, 20);
}

}  // namespace
