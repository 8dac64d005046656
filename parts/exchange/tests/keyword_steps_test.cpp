// The keyword steps (QYWPEFCK, QYWPEFNO), the action frame's common exit and
// the "=", "." and yes/no actions, on nesting stacks built by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "zvqcmn40.h"
#include "esf_actions.h"

namespace {

// Tokens mostly go straight onto the nesting stack through push, without the lexer, so a test can
// state the exact stack an action meets. The stack, flags and filed messages belong to the current
// run, and open starts a new one for the next table row.
class Steps : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    open(":PSB NAME = DATE\n");
  }
  // Action bodies are set without reference to a run, so one left behind would still be in place
  // for the next test. The run is destroyed before CmnTerminate because it was opened after
  // CmnInitialize.
  void TearDown() override {
    for (uint16_t code = 0; code <= kEsfLastActionCode; ++code) EsfSetActionBody(code, nullptr);
    run.reset();
    CmnTerminate();
  }
  void open(const std::string& lines) {
    // Destroys the old run first. With the assignment alone, make_unique would build the new run
    // while the old one still existed.
    run.reset();
    run = std::make_unique<esf_test::Run>(":QYWE 441\n" + lines);
    ASSERT_EQ(run->openCode, 0u);
  }
  ImportWork* work() const { return run->work(); }
  EsfToken& push(const std::string& text, uint32_t value = 0, uint32_t line = 0) {
    EsfToken& t = esfNestingStack(run->env)[work()->nestingDepth++];
    t = EsfToken{};
    // The blanks must follow the EsfToken{} assignment, which would otherwise turn the padding
    // back into zeros.
    std::memset(t.text, ' ', sizeof t.text);
    t.length = static_cast<uint16_t>(text.size());
    std::memcpy(t.text, text.data(), text.size());
    t.value = value;
    t.line = line != 0 ? line : work()->inputLine;
    return t;
  }
  // The field is eight characters, blank padded and without a terminating null, so a name may have
  // at most eight.
  void keyword(const char* name) {
    std::memset(work()->keyword, ' ', 8);
    std::memcpy(work()->keyword, name, std::strlen(name));
  }
  uint32_t a2(uint32_t code) { return QYWPEFA2(run->env, &header, &body, code); }

  std::unique_ptr<esf_test::Run> run;
  MemberHeader header{};
  EsfMemberBody body{};
};

// The values are read from the tokens above the "=". In {3, 30, 5} with the range 1 to 24, 3 is
// stored, 30 gives 1304 and 5 is no longer stored. Too many values or a repeated one leave the
// destination untouched, even for the first value. A range of 0 to 0 means no range check, so
// 65535 and 70000 pass.
TEST_F(Steps, NumericValues) {
  struct Case {
    uint16_t width;
    uint32_t minimum, maximum, most;
    std::vector<uint32_t> values;
    uint32_t result;
    std::vector<uint32_t> stored;  // of the destination's first elements
    // Whether kEsfParseUnwind must be set on return. An accepted single value sets it too, so it
    // is no sign of an error.
    bool pop;
  } const cases[] = {
      {8, 1, 24, 5, {3, 30, 5}, 1304, {3, 0, 0}, true},
      {8, 1, 24, 5, {1, 2, 3, 4, 5, 6}, 1247, {0, 0, 0, 0, 0, 0}, true},
      {8, 1, 24, 5, {3, 3}, 1294, {0, 0}, true},
      {1, 1, 17, 1, {18}, 1304, {0}, false},
      {16, 0, 0, 1, {65535}, 0, {65535}, true},
      {32, 0, 0, 2, {70000, 9}, 0, {70000, 9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    open(":PSB\n");
    push(":PSB");
    push("BYPKEY");
    push("=");
    for (uint32_t v : c.values) push(std::to_string(v), v);
    keyword("BYPKEY");
    // Cleared beforehand, so that a set flag afterwards can come from QYWPEFNO alone.
    work()->flags &= static_cast<uint8_t>(~kEsfParseUnwind);
    unsigned char destination[64] = {};
    EXPECT_EQ(QYWPEFNO(run->env, destination, c.width, c.minimum, c.maximum, c.most), c.result);
    for (size_t i = 0; i < c.stored.size(); ++i) {
      uint32_t got = c.width == 8 ? destination[i] : 0;
      // Copying two bytes into a zeroed four-byte integer gives the stored number on a
      // little-endian machine.
      if (c.width == 16) std::memcpy(&got, destination + 2 * i, 2);
      if (c.width == 32) std::memcpy(&got, destination + 4 * i, 4);
      EXPECT_EQ(got, c.stored[i]) << i;
    }
    EXPECT_EQ((work()->flags & kEsfParseUnwind) != 0, c.pop);
    std::vector<esf_test::Run::Filed> filed = run->filed();
    if (c.result == 0) {
      EXPECT_TRUE(filed.empty());
    } else {
      ASSERT_FALSE(filed.empty());
      EXPECT_EQ(filed.back().number, c.result);
      EXPECT_EQ(filed.back().tag, "CM");
      EXPECT_NE(work()->flags & kEsfParseMemberError, 0);
    }
    if (c.result == 1294) {
      ASSERT_EQ(filed.back().inserts.size(), 2u);
      // The inserts keep their padding: the repeated value fills three columns and the keyword its
      // full eight.
      EXPECT_EQ(filed.back().inserts[0], "3  ");
      EXPECT_EQ(filed.back().inserts[1], "BYPKEY  ");
    }
  }
}

// The keyword is the token below the "=". QYWPEFCK copies it to the work area and looks further
// down the stack for the same name. A repeat files message 1293, yet the return value stays 0.
TEST_F(Steps, KeywordGivenTwiceInOneTag) {
  open(":PSB\n");
  work()->inputLine = 4;
  push(":PSB");
  push("NAME");                    // a NAME taken before: its values are gone
  push("NAME", 0, 4);
  push("=");
  std::memcpy(work()->currentTag, ":PSB     ", 9);
  EXPECT_EQ(QYWPEFCK(run->env), 0u);
  EXPECT_EQ(std::string(work()->keyword, 8), "NAME    ");
  std::vector<esf_test::Run::Filed> filed = run->filed();
  ASSERT_EQ(filed.size(), 1u);
  EXPECT_EQ(filed[0].number, 1293u);
  EXPECT_EQ(filed[0].line, 4u);
  // The keyword insert loses its trailing blanks, while the tag insert keeps all nine characters.
  EXPECT_EQ(filed[0].inserts, (std::vector<std::string>{"NAME", ":PSB     "}));

  // After the next tag the search stops at that tag.
  work()->nestingDepth = 1;
  push(":PCB");
  push("NAME");
  push("=");
  QYWPEFCK(run->env);
  // Messages add up within a run, so a count of 1 is still the message from the first call.
  EXPECT_EQ(run->filed().size(), 1u);

  // Below depth 2 there is no keyword to look at.
  work()->nestingDepth = 1;
  keyword("OLD");
  QYWPEFCK(run->env);
  EXPECT_EQ(std::string(work()->keyword, 8), "OLD     ");
}

TEST_F(Steps, EmptyAndUnknownCodesChangeNothing) {
  push(":PSB");
  push("COMPT");
  push("=");
  push("'X'");
  for (uint32_t code : {743u, 790u, 818u, 900u, 912u, 913u, 600u}) {
    SCOPED_TRACE(code);
    // A nonzero start value shows that the call itself resets lastResult. Code 600 does nothing
    // here because no body is set for it; later tests install one.
    run->env->lastResult = 7;
    EXPECT_EQ(a2(code), 0u);
    EXPECT_EQ(run->env->lastResult, 0u);
    EXPECT_EQ(work()->nestingDepth, 4u);
  }
  EXPECT_TRUE(run->filed().empty());
}

// An action body receives just the frame, so a test passes its wishes through this global and must
// fill it before calling a2.
struct Pending {
  uint16_t number;
  uint8_t count;
  bool keep;
  bool unwind;
} g_pending;

void pendingBody(EsfActionFrame& f) {
  f.message(g_pending.number, "ABCDEFGHIJKLMNOPQ", 17, "123456789012", 12);
  // Set after the message call, so the count under test is the one the common exit sees.
  f.insertCount = g_pending.count;
  if (g_pending.keep) f.keepErrorState();
  if (g_pending.unwind) f.work->flags |= kEsfParseUnwind;
}

// The exit cuts the first insert from 17 to 14 characters and the second from 12 to 9. A count of
// 3 yields no inserts, just as 0 does.
TEST_F(Steps, CommonExitIssuesThePendingMessage) {
  EsfSetActionBody(600, pendingBody);
  struct Case {
    uint8_t count;
    std::vector<std::string> inserts;
  } const cases[] = {
      {2, {"ABCDEFGHIJKLMN", "123456789"}}, {1, {"ABCDEFGHIJKLMN"}}, {3, {}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.count});
    open(":PSB\n");
    push(":PSB");
    g_pending = {1300, c.count, false, false};
    EXPECT_EQ(a2(600), 1300u);
    std::vector<esf_test::Run::Filed> filed = run->filed();
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(filed[0].tag, "  ");
    EXPECT_EQ(filed[0].inserts, c.inserts);
    // Comparing with the full mask demands both flags; a test for nonzero would accept either one.
    EXPECT_EQ(work()->flags & (kEsfParseMemberError | kEsfParseIssued), kEsfParseMemberError | kEsfParseIssued);
  }
}

// With keepErrorState the member-error flag returns to its value before the call, even though a
// message was filed. At severity 20 no message is filed, and the flag is still restored.
TEST_F(Steps, ErrorStateRestore) {
  EsfSetActionBody(600, pendingBody);
  for (bool before : {false, true}) {
    for (uint32_t stop : {0u, 20u}) {
      SCOPED_TRACE(std::to_string(before) + " " + std::to_string(stop));
      open(":PSB\n");
      push(":PSB");
      work()->flags = static_cast<uint8_t>(kEsfParseKeywords | (before ? kEsfParseMemberError : 0));
      work()->highestSeverity = stop;
      g_pending = {1301, 0, true, false};
      a2(600);
      EXPECT_EQ((work()->flags & kEsfParseMemberError) != 0, before);
      EXPECT_EQ(run->filed().size(), stop == 20 ? 0u : 1u);
    }
  }
}

// Unwinding drops the "=" and everything above it but keeps the keyword: five tokens with "=" at
// index 2 leave two. Without an "=" it goes down to the tag. The syntax message becomes 1288 even
// when there was nothing to drop.
TEST_F(Steps, KeywordUnwind) {
  EsfSetActionBody(600, pendingBody);
  struct Case {
    std::vector<std::string> stack;
    uint32_t left;
  } const cases[] = {
      {{":PSB", "=", "V"}, 1},
      {{":PSB", "KEY", "=", "V", "W"}, 2},
      {{":PSB", "A", "B"}, 1},
      {{":PSB"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stack));
    open(":PSB\n");
    for (const std::string& s : c.stack) push(s);
    work()->syntaxMessage = 1295;
    g_pending = {0, 0, false, true};
    a2(600);
    EXPECT_EQ(work()->nestingDepth, c.left);
    EXPECT_EQ(work()->syntaxMessage, 1288u);
  }
}

TEST_F(Steps, MessageAboutAnEarlierLineShowsThePreviousRecord) {
  EsfSetActionBody(600, pendingBody);
  open(":PSB\n");
  work()->inputLine = 5;
  work()->previousLine = 3;
  push(":PSB", 0, 3);
  g_pending = {1302, 0, false, false};
  a2(600);
  ASSERT_EQ(run->filed().size(), 1u);
  EXPECT_EQ(run->filed()[0].line, 3u);
  EXPECT_EQ(work()->messageRecord, work()->previousRecord);
  push("X", 0, 5);
  a2(600);
  EXPECT_EQ(run->filed().back().line, 5u);
  EXPECT_EQ(work()->messageRecord, run->state()->currentRecord);
  // With an empty nesting stack the message stands at the current record.
  work()->nestingDepth = 0;
  // The call before left the current record here, so without this reset the last check could pass
  // on the old pointer.
  work()->messageRecord = nullptr;
  a2(600);
  EXPECT_EQ(run->filed().back().line, 5u);
  EXPECT_EQ(work()->messageRecord, run->state()->currentRecord);
}

// Codes 793 and 794 both take the keyword from below the "=", but 794 leaves keyword recognition
// off.
TEST_F(Steps, EqualsPeriodAndYesNo) {
  struct Case {
    uint32_t code;
    uint16_t syntax;
    bool keywords;
  } const cases[] = {{793, 1295, true}, {794, 1309, false}, {795, 1286, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    open(":PSB\n");
    push(":PSB");
    push("DATE");
    push(c.code == 795 ? "." : "=");
    EXPECT_EQ(a2(c.code), 0u);
    EXPECT_EQ(work()->syntaxMessage, c.syntax);
    EXPECT_EQ((work()->flags & kEsfParseKeywords) != 0, c.keywords);
    if (c.code != 795) {
      EXPECT_EQ(std::string(work()->keyword, 8), "DATE    ");
    }
    EXPECT_EQ(work()->nestingDepth, 3u);
  }
  open(":PSB\n");
  push(":PSB");
  // Two equal tokens make a change to the wrong stack entry visible. Code 791 sets the lowest bit
  // of the top value and 792 clears it.
  EsfToken& below = push("Y", 0xF0);
  EsfToken& top = push("Y", 0xF0);
  auto value = [](const EsfToken& t) { return uint32_t{t.value}; };
  EXPECT_EQ(a2(791), 0u);
  EXPECT_EQ(value(top), 0xF1u);
  EXPECT_EQ(value(below), 0xF0u);
  EXPECT_EQ(a2(792), 0u);
  EXPECT_EQ(value(top), 0xF0u);
  // 0xFF becoming 0xFE shows that the other bits are kept, not replaced by a fixed 0xF0.
  top.value = 0xFF;
  a2(792);
  EXPECT_EQ(value(top), 0xFEu);
}

TEST_F(Steps, AfterNameEqualsTheValueIsReadAsAName) {
  for (bool nameEquals : {false, true}) {
    SCOPED_TRACE(nameEquals);
    open(":PSB NAME = DATE\n");
    EsfToken token{};
    // Lexes ":PSB", "NAME" and "=" and stacks them by hand, because the action reads the stack.
    // DATE must be lexed after the action, whose flag change decides how it is classified.
    for (int i = 0; i < 3; ++i) {
      run->lex(token);
      esfNestingStack(run->env)[work()->nestingDepth++] = token;
    }
    ASSERT_EQ(std::string(token.text, 1), "=");
    a2(nameEquals ? 794 : 793);
    run->lex(token);
    ASSERT_EQ(std::string(token.text, 4), "DATE");
    if (nameEquals) {
      EXPECT_EQ(token.number, 40u);
    } else {
      EXPECT_NE(token.number, 40u);
    }
  }
}

}  // namespace
