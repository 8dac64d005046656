// Data-item references: splitting, name checks, subscripts, normal form and the
// messages chosen by the call context.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zvqcmn40.h"

namespace {

// Keeps an initialised library and an open operation. The tests also call TearDown and SetUp
// themselves between cases, so the pair has to leave the fixture ready for another round.
class ItemReference : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    ASSERT_EQ(QYWPLBES(1, &operation_, 0, nullptr, nullptr), 0u);
  }
  void TearDown() override {
    MessageRecord* list = nullptr;
    ArenaBlock* arena = nullptr;
    QYWPLBES(2, &operation_, 0, &list, &arena);
    KmxFreeMem(&arena);
    CmnTerminate();
  }
  // Returns just the message numbers and leaves the operation open. Messages therefore pile up
  // until TearDown closes it, and a loop that skipped this would see those of earlier cases again.
  std::vector<unsigned> filed() {
    QYWUTY4M(operation_, nullptr, nullptr, nullptr, "3");
    std::vector<unsigned> out;
    for (MessageRecord* r = contextState(operation_)->messageListHead; r != nullptr; r = r->next.get()) {
      if (r->type != '4' && r->type != '5') continue;
      out.push_back(reinterpret_cast<StoredMessageBlock*>(reinterpret_cast<char*>(r) + 20)->number);
    }
    return out;
  }
  ProcedureContext* operation_ = nullptr;
};

// The context changes both the verdict and the message. "item[0]" is refused with 118 in context 0
// but accepted in 15, and "item]" fails in both 0 and 12 yet files 106 only in the first. Numeric
// subscripts end at 65535. In "a.item[rec.sub]" the name after the inner period keeps its lower
// case, although "item[idx]" is raised as a whole.
TEST_F(ItemReference, ChecksAndNormalisesReferences) {
  struct Case {
    const char* reference;
    uint32_t context;
    uint32_t result;
    const char* normal;  // the text afterwards (when valid)
    std::vector<unsigned> messages;
  } const cases[] = {
      {"rec.item[3]", 0, 0, "REC.ITEM[3]", {}},
      {"  rec.item[3]  ", 7, 0, "REC.ITEM[3]", {}},
      {"item", 0, 0, "ITEM", {}},
      {"a.item[rec.sub]", 0, 0, "A.ITEM[REC.sub]", {}},
      {"item[idx]", 0, 0, "ITEM[IDX]", {}},
      {"item[65535]", 0, 0, "ITEM[65535]", {}},
      {"item[0]", 0, 8, nullptr, {118}},
      {"item[0]", 15, 0, "ITEM[0]", {}},
      {"item[65536]", 0, 8, nullptr, {118}},
      {"item[123456]", 0, 8, nullptr, {118}},
      {"item[]", 0, 8, nullptr, {118}},
      {"item[1]x", 0, 8, nullptr, {118}},
      {"item]", 0, 8, nullptr, {106}},
      {"item]", 12, 8, nullptr, {}},
      {"a.b.c", 0, 8, nullptr, {}},
      {"a.b.c.d", 0, 8, nullptr, {1068}},
      {".item", 5, 8, nullptr, {1069}},
      {"rec.", 11, 8, nullptr, {}},
      {"re c.item", 0, 8, nullptr, {1068}},
      {"rec.1tem", 7, 8, nullptr, {1310}},
      {"rec.qywitem", 10, 8, nullptr, {113}},
      {"rec.qywitem", 5, 8, nullptr, {113}},
      {"rec.item[a b]", 0, 8, nullptr, {118}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reference) + " in context " + std::to_string(c.context));
    // A new operation for each case, so that filed() reports this reference alone.
    TearDown();
    SetUp();
    char text[64];
    std::strcpy(text, c.reference);
    MessageContext mc{1, operation_};
    EXPECT_EQ(CmnValidateQualSubItem(text, nullptr, c.context, &mc), c.result);
    // For a refused reference the text left in the buffer is not checked.
    if (c.normal != nullptr) {
      EXPECT_STREQ(text, c.normal);
    }
    EXPECT_EQ(filed(), c.messages);
  }
}

TEST_F(ItemReference, FillsTheCallersParts) {
  char text[] = "a.item[rec.sub]";
  QualSubItemParts parts;
  // Filling the parts with 'x' shows that the call writes each checked field with its terminator,
  // the unused subscript included. With zeroed memory an untouched field would pass as empty.
  std::memset(&parts, 'x', sizeof parts);
  MessageContext mc{1, operation_};
  ASSERT_EQ(CmnValidateQualSubItem(text, &parts, 0, &mc), 0u);
  EXPECT_STREQ(parts.qualifier, "A");
  EXPECT_STREQ(parts.item, "ITEM");
  // A subscript written as a name is split into its own qualifier and item, while the plain
  // subscript field stays empty. The item keeps the lower case of the input here too.
  EXPECT_STREQ(parts.subscriptQualifier, "REC");
  EXPECT_STREQ(parts.subscriptItem, "sub");
  EXPECT_STREQ(parts.subscript, "");
}

TEST_F(ItemReference, PartsLongerThanTheirFieldsAreRefused) {
  // The name is 200 characters long and no parts are passed, so the call has to refuse the length
  // by itself. The text sits in a vector because the call needs a writable buffer, and the
  // terminator must be added by hand.
  std::string reference = std::string(200, 'A') + "[1]";
  std::vector<char> text(reference.begin(), reference.end());
  text.push_back(0);
  MessageContext mc{1, operation_};
  EXPECT_EQ(CmnValidateQualSubItem(text.data(), nullptr, 0, &mc), 8u);
}

// A caller that asks for the parts always gets the full check; one that asks for
// none may be answered early for references already in normal form. Both must
// agree on the result, the text afterwards and the messages.
TEST_F(ItemReference, ReferencesInNormalFormAgreeWithTheFullCheck) {
  // Names of 32 and 33 characters and qualifiers of 18 and 19 put neighbouring lengths on both the
  // early and the full way. No result is written down for them; the two ways merely have to agree.
  const std::string item32(32, 'I'), item33(33, 'I'), rec18(18, 'R'), rec19(19, 'R');
  const std::vector<std::string> references = {
      "ITEM", "REC.ITEM", "REC.ITEM[3]", "ITEM[IDX]", "A.ITEM[REC.SUB]", "ITEM[REC.SUB]", "ITEM[65535]",
      "ITEM[65536]", "ITEM[0]", "ITEM[00007]", "ITEM[000007]", "ITEM[]", "ITEM[1]X", "ITEM[1", "ITEM]",
      "QYWX", "REC.QYWITEM", "QYWREC.ITEM", "ITEM[QYWIDX]", "ITEM[QYWREC.SUB]", "1TEM", "A.1B", "A[B]C",
      "A.B.C", "A.B[C.D.E]", "A..B", ".A", "A.", "A[B.]", "A[.B]", "I2[J3]", "A.B[C.D]",
      item32, item33, rec18 + ".ITEM", rec19 + ".ITEM", "ITEM[" + rec18 + ".SUB]", "ITEM[" + rec19 + ".SUB]",
      "ITEM[" + item32 + "]", "ITEM[" + item33 + "]", "REC.ITEM[" + item32 + "]", "ITEM[SUB." + item33 + "]",
      "A-B", "A_B", "A#B", "A B", "Ab", "A.B[1 ]",
  };
  for (uint32_t context : {0u, 10u, 15u}) {
    for (const std::string& reference : references) {
      SCOPED_TRACE(reference + " in context " + std::to_string(context));
      // Each call rewrites its text, so both start from their own copy of the reference.
      char early[160], full[160];
      std::strcpy(early, reference.c_str());
      std::strcpy(full, reference.c_str());
      MessageContext mc{1, operation_};
      const uint32_t earlyResult = CmnValidateQualSubItem(early, nullptr, context, &mc);
      // The messages are copied before TearDown, because the operation that holds them is closed
      // there.
      const std::vector<unsigned> earlyMessages = filed();
      TearDown();
      SetUp();
      QualSubItemParts parts;
      // A second context is needed, since SetUp has replaced operation_ and mc still points to the
      // closed one.
      MessageContext fullMc{1, operation_};
      EXPECT_EQ(earlyResult, CmnValidateQualSubItem(full, &parts, context, &fullMc));
      EXPECT_STREQ(early, full);
      EXPECT_EQ(earlyMessages, filed());
      TearDown();
      SetUp();
    }
  }
}

// Returns the code of the lower case letter as a number. 0 means that there is none, which holds
// for a digit and also for a letter that is already lower case.
TEST_F(ItemReference, LowerCaseEquivalent) {
  EXPECT_EQ(CmnFindLowerCaseEquivalent("A"), static_cast<uint32_t>('a'));
  EXPECT_EQ(CmnFindLowerCaseEquivalent("7"), 0u);
  EXPECT_EQ(CmnFindLowerCaseEquivalent("a"), 0u);
}

}  // namespace
