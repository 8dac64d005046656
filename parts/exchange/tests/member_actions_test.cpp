// Member tags, names and the completion of a member: whole texts through the
// parse driver (esfdrive's parse), and the actions called directly on run
// records opened over a small text.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "entity_start.h"
#include "esf_drive.h"
#include "exchange_fixture.h"
#include "zvqcmn40.h"

namespace {

struct Drive {
  std::vector<std::string> messages;  // "number insert1|insert2"
  std::vector<std::string> members;   // "type stored"
  std::string result;
};

// Runs whole texts through the parse driver and sorts its output by the first letter of each line:
// M for a message, V for a member, R for the result. The :QYWE line is put in front here, so
// callers pass the members alone.
Drive drive(const std::string& lines) {
  Drive d;
  std::FILE* in = esf_test::stream(":QYWE 440\n" + lines);
  std::string out;
  esfDrive(in, &out);
  std::fclose(in);
  size_t at = 0;
  while (at < out.size()) {
    const size_t nl = out.find('\n', at);
    const std::string line = out.substr(at, nl - at);
    at = nl + 1;
    if (line.rfind("M ", 0) == 0) {
      // The word between the two blanks is dropped, so "M 1300 2 NAME" is kept as "1300 NAME".
      const size_t sp1 = line.find(' ', 2), sp2 = line.find(' ', sp1 + 1);
      d.messages.push_back(line.substr(2, sp1 - 2) + " " + line.substr(sp2 + 1));
    }
    if (line.rfind("V ", 0) == 0) d.members.push_back(line.substr(2));
    if (line.rfind("R ", 0) == 0) d.result = line.substr(2);
  }
  return d;
}

class MemberActions : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

TEST_F(MemberActions, NamesTakeTheirKeywordsLength) {
  // The name is asked from the device table, so the map texts name a device that exists.
  const std::string device = CmnDeviceQueryName(0, nullptr, nullptr);
  auto map = [&](const std::string& group) {
    return ":MAP GRPNAME=" + group + " MAPNAME=M1 DEVICES=" + device +
           ".\n:CFIELD ROW=1 COLUMN=2 BYTES=1918.\n:ECFIELD.\n:EMAP.\n";
  };
  auto text = [](const std::string& name) { return ":OPTIONS NAME='" + name + "'\n:TEXT.\nX\n:ETEXT.\n:EOPTIONS.\n"; };
  struct Case {
    const char* what;
    std::string text;
    // The member's type in hexadecimal, then 1 if it was stored. The cases come in pairs, the
    // longest name that fits and one character more: 8 and 9, 32 and 33, 6 and 7, 18 and 19.
    std::string member;
    bool tooLong;
  } const cases[] = {
      {"PSB name of 8", ":PSB NAME=ABCDEFGH.\n:EPSB.\n", "04000000 1", false},
      {"PSB name of 9", ":PSB NAME=ABCDEFGHI.\n:EPSB.\n", "04000000 0", true},
      {"text member name of 32", text(std::string(32, 'N')), "00200000 1", false},
      {"text member name of 33", text(std::string(33, 'N')), "00200000 0", true},
      {"group name of 6", map("GROUPS"), "10000000 1", false},
      {"group name of 7", map("GROUPSX"), "10000000 0", true},
      {"raw member name of 18", ":GUIAPP NAME=" + std::string(18, 'R') + "\n:SCRIPT.\nA\n:ESCRIPT.\n:EGUIAPP.\n",
       "00400000 1", false},
      {"raw member name of 19", ":GUIAPP NAME=" + std::string(19, 'R') + "\n:SCRIPT.\nA\n:ESCRIPT.\n:EGUIAPP.\n",
       "00400000 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drive d = drive(c.text);
    EXPECT_EQ(d.members, std::vector<std::string>{c.member});
    bool reported = false;
    // Other messages may stand beside 1300 for a name that is too long, while a name that fits
    // must draw none at all.
    for (const std::string& m : d.messages) reported = reported || m.rfind("1300 ", 0) == 0;
    EXPECT_EQ(reported, c.tooLong);
    if (!c.tooLong) {
      // The streamed part is evaluated only on failure, so front() is not called on an empty list.
      EXPECT_TRUE(d.messages.empty()) << d.messages.front();
    }
  }
}

TEST_F(MemberActions, PeriodAfterTextMemberKeywordsIsASyntaxError) {
  Drive d = drive(":OPTIONS NAME='X'.\n:TEXT.\nX\n:ETEXT.\n:EOPTIONS.\n");
  // The period is a token the recovery reports on its line and skips.
  EXPECT_EQ(d.messages, std::vector<std::string>{"1296 |"});
  // The parse goes on after the skipped period and the member is still listed, but with 0 for not
  // stored.
  EXPECT_EQ(d.members, std::vector<std::string>{"00200000 0"});
  // Without the period the same member is stored.
  EXPECT_EQ(drive(":OPTIONS NAME='X'\n:TEXT.\nX\n:ETEXT.\n:EOPTIONS.\n").members,
            std::vector<std::string>{"00200000 1"});
}

// The actions called directly.
class MemberCompletion : public MemberActions {
 protected:
  void SetUp() override {
    // The base opens the common services first, and the run is opened on top of them; TearDown
    // goes the other way and drops the run before they end.
    MemberActions::SetUp();
    run = std::make_unique<esf_test::Run>(":QYWE 440\n:OPTIONS NAME='X'\n");
    ASSERT_EQ(run->openCode, 0u);
    run->env->saveExit = capture;
    // The exit is a static function, so it gets the fixture through this pointer.
    run->env->saveExitData = this;
  }
  void TearDown() override {
    run.reset();
    MemberActions::TearDown();
  }
  // Receives a member in place of a real store. The exit is variadic: the header is the first
  // argument after the data pointer, and the rest is left unread. Returning 0 reports success.
  static uint32_t capture(void* data, ...) {
    va_list args;
    va_start(args, data);
    auto* header = va_arg(args, MemberHeader*);
    va_end(args);
    // Keeps a copy, because the completion clears the caller's header afterwards.
    static_cast<MemberCompletion*>(data)->saved.push_back(*header);
    return 0;
  }
  // Puts a token on the nesting stack as an action expects to find it: text padded with blanks,
  // length without them, and the depth raised by one.
  void push(const std::string& text) {
    EsfToken& t = esfNestingStack(run->env)[run->work()->nestingDepth++];
    t = EsfToken{};
    std::memset(t.text, ' ', sizeof t.text);
    std::memcpy(t.text, text.data(), text.size());
    t.length = static_cast<uint16_t>(text.size());
  }
  // The same header and body go into every call, so what the tag action sets is there when the
  // completion action runs.
  uint32_t act(uint32_t code) { return QYWPEFA2(run->env, &header, &body, code); }
  // An OPTIONS member opened by its tag action, named.
  void openOptions(const std::string& name) {
    run->work()->nestingDepth = 0;
    push(":OPTIONS");
    // 761 is the action of the :OPTIONS tag. The name is written after it, padded with blanks to
    // 32 characters.
    act(761);
    std::memset(run->env->status->partName, ' ', 32);
    std::memcpy(run->env->status->partName, name.data(), name.size());
  }
  // Walks n links from the start of the member list and gives null if the list is shorter.
  const EsfMemberListEntry* entry(size_t n) const {
    auto* e = static_cast<const EsfMemberListEntry*>(run->env->partIndex);
    for (; e != nullptr && n > 0; --n) e = e->next.get();
    return e;
  }

  std::unique_ptr<esf_test::Run> run;
  MemberHeader header{};
  EsfMemberBody body{};
  std::vector<MemberHeader> saved;
};

TEST_F(MemberCompletion, TagOpensTheMember) {
  openOptions("OPT");
  // The same type that the driver prints as 00200000 for a text member.
  EXPECT_EQ(header.type, 0x200000u);
  EXPECT_EQ(std::string(run->work()->partTag, 9), ":OPTIONS ");
  EXPECT_EQ(run->state()->partKind, 14);
  EXPECT_NE(run->state()->memberRecords[0], nullptr);
}

TEST_F(MemberCompletion, ComptAndAssoctoLeaveTheirTokens) {
  for (uint32_t code : {790u, 743u}) {
    run->work()->nestingDepth = 0;
    push(":PSB");
    push(code == 790 ? "COMPT" : "ASSOCTO");
    push("=");
    push("'TEXT'");
    act(code);
    // All four tokens are still on the stack, so the action has taken none of them off.
    EXPECT_EQ(run->work()->nestingDepth, 4u) << code;
    EXPECT_EQ(run->work()->flags & kEsfParseUnwind, 0) << code;
  }
}

TEST_F(MemberCompletion, StoredMemberGetsItsNamesAndAClearHeader) {
  openOptions("OPT1");
  std::memcpy(run->env->status->mapName, "ABCDEFGHIJKLMNOPQR", 18);
  // The month and the clock are marks: the stored copy must carry 12, while afterwards the
  // fixture's header and the clock must both read 0.
  header.month = 12;
  run->env->clock[0] = 9;
  act(854);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_STREQ(saved[0].name, "OPT1");
  // The header holds 8 characters of the map name; the descriptor kept 18.
  EXPECT_STREQ(saved[0].secondaryName, "ABCDEFGH");
  EXPECT_EQ(saved[0].month, 12);
  EXPECT_EQ(entry(0)->stored, '1');
  EXPECT_EQ(header.month, 0);
  EXPECT_EQ(header.type, 0u);
  EXPECT_EQ(run->env->clock[0], 0);
  // This bit says that every member so far was stored, and a successful completion leaves it on.
  EXPECT_EQ(run->state()->flags & 0x01, 0x01);
  EXPECT_EQ(run->state()->memberRecords[0], nullptr);  // the member state is back at its start
}

TEST_F(MemberCompletion, MembersThatFailAreNotStored) {
  struct Case {
    const char* what;
    uint8_t parseFlags;
    uint32_t resultWord;
    uint8_t memberFlags;
    uint32_t stop;
  } const cases[] = {
      {"marked in error", kEsfParseMemberError, 0, 0x41, 0},
      {"a stop code on entry", 0, 20, 0x41, 20},
      {"storing withdrawn", 0, 0, 0x01, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saved.clear();
    // The cases share one run, so the severity left by the stop code case has to be reset before
    // the next one.
    run->work()->highestSeverity = 0;
    openOptions("OPT1");
    // The flags are set after openOptions(), so that the case decides what the completion finds.
    // 0x41 allows storing; 0x01 lacks the 0x40 bit, which withdraws it.
    run->state()->flags = c.memberFlags;
    run->work()->flags |= c.parseFlags;
    run->env->lastResult = c.resultWord;
    act(854);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(run->work()->highestSeverity, c.stop);
    // Not every member was stored: cleared at the first such member.
    EXPECT_EQ(run->state()->flags & 0x01, c.stop >= 12 ? 0x01 : 0);
  }
}

}  // namespace
