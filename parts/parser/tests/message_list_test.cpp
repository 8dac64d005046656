// The message list: filing by part and line, the finish call's chain, names,
// inserts and storage failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "parser_fixture.h"
#include "statement_parser.h"
#include "zvqcmn40.h"

namespace {

class MessageIssue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(QYWPLBES(1, &context_, 0, nullptr, nullptr), 0u); }
  void TearDown() override {
    MessageRecord* list = nullptr;
    ArenaBlock* arena = nullptr;
    QYWPLBES(2, &context_, 0, &list, &arena);
    KmxFreeMem(&arena);
  }
  uint32_t file(uint16_t number, uint32_t line, const char* part = nullptr, const char* source = nullptr,
                const MessageInsert* inserts = nullptr, uint16_t count = 0) {
    MessageBlock block{{'C', 'M'}, number, line, 0, count, inserts};
    return QYWUTY4M(context_, source, part, &block, "1");
  }
  ImportState* state() { return contextState(context_); }
  std::string chain() {
    std::string out;
    for (MessageRecord* r = state()->messageListHead; r != nullptr; r = r->next.get()) {
      out += r->type;
      if (r->type == '4' || r->type == '5') {
        auto* b = reinterpret_cast<StoredMessageBlock*>(reinterpret_cast<char*>(r) + 20);
        out += ":" + std::to_string(b->number);
      } else if (r->type == '2' || r->type == '3') {
        out += ":" + std::string(reinterpret_cast<char*>(r) + 20, 10);
      }
      out += " ";
    }
    return out;
  }
  static std::string name(MessageRecord* part) {
    uint16_t length = part->length;
    return std::string(reinterpret_cast<char*>(part) + 20, length);
  }
  ProcedureContext* context_ = nullptr;
};

TEST_F(MessageIssue, LinesInAscendingOrder) {
  file(1, 30);
  file(2, 10);
  file(3, 20);
  file(4, 0);
  ASSERT_EQ(QYWUTY4M(context_, nullptr, nullptr, nullptr, "3"), 0u);
  EXPECT_EQ(chain(), "1 5:4 3:0000000010 4:2 3:0000000020 4:3 3:0000000030 4:1 ");
  EXPECT_EQ(state()->recordCount, 8u);
}

TEST_F(MessageIssue, SameLineSharesItsRecord) {
  char source[81];
  std::memset(source, 'S', 80);
  source[80] = 0;
  file(1, 5, nullptr, source);
  file(2, 5, nullptr, "not kept");
  QYWUTY4M(context_, nullptr, nullptr, nullptr, "3");
  EXPECT_EQ(chain(), "1 2:0000000005 4:1 4:2 ");
  MessageRecord* line = state()->messageListHead->next.get();
  uint16_t length = line->length;
  EXPECT_EQ(length, 91);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(line) + 20 + 11, 80), std::string(80, 'S'));
}

TEST_F(MessageIssue, PartNames) {
  struct Case {
    const char* given;
    const char* listed;
  } cases[] = {
      {":GROUP NAME=X", ":FUNC  NAME=X"},
      {":PROCESSX", ":FUNC   X"},
      {":RECORD NAME=R   ", ":RECORD NAME=R"},
      {"                                                                   ", ""},
      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    state()->currentPart = nullptr;
    file(0, 0, c.given);
    std::string expected = c.listed != nullptr ? c.listed : std::string(67, '?');
    EXPECT_EQ(name(state()->currentPart), expected) << (c.given ? c.given : "(none)");
  }
  // A message without a number only opens or renames the part.
  EXPECT_EQ(state()->recordCount, 0u);
  file(0, 0, ":MAP NAME=M");
  EXPECT_EQ(name(state()->currentPart), ":MAP NAME=M");
  QYWUTY4M(context_, nullptr, nullptr, nullptr, "3");
  EXPECT_EQ(chain(), "1 1 1 1 1 ");
}

TEST_F(MessageIssue, InsertsAreCopiedAndCut) {
  std::string longText(300, 'x');
  uint16_t number = 77;
  MessageInsert second{nullptr, &number, 2, 'X', 0};
  MessageInsert first{&second, longText.data(), 300, 'C', 0};
  ASSERT_EQ(file(9, 3, nullptr, nullptr, &first, 2), 0u);
  QYWUTY4M(context_, nullptr, nullptr, nullptr, "3");
  auto messages = parser_test::collectMessages(state()->messageListHead);
  ASSERT_EQ(messages.size(), 1u);
  ASSERT_EQ(messages[0].texts.size(), 1u);
  EXPECT_EQ(messages[0].texts[0], std::string(255, 'x'));
  EXPECT_EQ(messages[0].numbers, (std::vector<uint32_t>{77}));
  MessageRecord* record = state()->messageListHead->next.get()->next.get();
  uint16_t length = record->length;
  EXPECT_EQ(length, 36 + 12 + 256 + 12 + 4);
  EXPECT_EQ(context_->status->lastMessage->number, 9);
}

TEST_F(MessageIssue, FinishOnEmptyAndOnePartList) {
  EXPECT_EQ(QYWUTY4M(context_, nullptr, nullptr, nullptr, "3"), 0u);
  EXPECT_EQ(state()->messageListHead, nullptr);
  EXPECT_EQ(QYWUTY4M(context_, nullptr, nullptr, nullptr, "9"), 0u);
  file(0, 0, "P");
  QYWUTY4M(context_, nullptr, nullptr, nullptr, "3");
  EXPECT_EQ(state()->recordCount, 1u);
}

TEST_F(MessageIssue, ManyMessagesSpanBlocks) {
  for (uint32_t i = 0; i < 500; ++i) ASSERT_EQ(file(static_cast<uint16_t>(1000 + i), 500 - i), 0u);
  QYWUTY4M(context_, nullptr, nullptr, nullptr, "3");
  EXPECT_EQ(state()->recordCount, 1001u);
  auto messages = parser_test::collectMessages(state()->messageListHead);
  ASSERT_EQ(messages.size(), 500u);
  for (size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i].line, i + 1);
}

TEST_F(MessageIssue, FilingOrderHoldsWhateverOrderTheLinesComeIn) {
  // Most messages come at or after the last line of their part and are filed
  // at its end; an earlier line still finds its place, a later part starts its
  // own lists, and the last message is the one the message area names.
  const uint32_t lines[] = {10, 20, 20, 0, 15, 20, 30, 15, 0, 5, 30};
  for (uint16_t i = 0; i < 11; ++i) ASSERT_EQ(file(static_cast<uint16_t>(i + 1), lines[i]), 0u);
  state()->currentPart = nullptr;
  const uint32_t later[] = {3, 1, 3, 0, 4};
  for (uint16_t i = 0; i < 5; ++i) ASSERT_EQ(file(static_cast<uint16_t>(i + 12), later[i], "Q"), 0u);
  EXPECT_EQ(context_->status->lastMessage->number, 16);
  ASSERT_EQ(QYWUTY4M(context_, nullptr, nullptr, nullptr, "3"), 0u);
  EXPECT_EQ(chain(),
            "1 5:4 5:9 3:0000000005 4:10 3:0000000010 4:1 3:0000000015 4:5 4:8 "
            "3:0000000020 4:2 4:3 4:6 3:0000000030 4:7 4:11 "
            "1 5:15 3:0000000001 4:13 3:0000000003 4:12 4:14 3:0000000004 4:16 ");
}

TEST_F(MessageIssue, RecordLargerThanABlock) {
  std::string text(255, 'y');
  std::vector<MessageInsert> inserts(12);
  for (size_t i = 0; i < inserts.size(); ++i)
    inserts[i] = MessageInsert{i + 1 < inserts.size() ? &inserts[i + 1] : nullptr, text.data(), 255, 'C', 0};
  EXPECT_EQ(file(5, 1, nullptr, nullptr, inserts.data(), 12), 0u);
  QYWUTY4M(context_, nullptr, nullptr, nullptr, "3");
  auto messages = parser_test::collectMessages(state()->messageListHead);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].texts.size(), 12u);
}

TEST(MessageIssueContext, NoStateRecordIsAFailure) {
  ContextStatus status{};
  LastMessageRecord last{};
  status.lastMessage = &last;
  ProcedureContext context{};
  context.status = &status;
  MessageBlock block{{'C', 'M'}, 5, 1, 0, 0, nullptr};
  EXPECT_EQ(QYWUTY4M(&context, nullptr, nullptr, &block, "1"), 20u);
  EXPECT_EQ(status.returnCode, 20);
  EXPECT_EQ(last.number, 102);
  EXPECT_EQ(std::string(last.tag, 2), "CM");
}

}  // namespace
