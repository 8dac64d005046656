// The parse driver and the syntax error recovery of the exchange import, run
// through esfdrive's parse over texts made by code, and the driver over small
// test grammars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "deeptab.h"
#include "esf_drive.h"
#include "exchange_fixture.h"
#include "resumetab.h"
#include "stoptab.h"
#include "zvqcmn40.h"
#include "esf_actions.h"

namespace {

struct Outcome {
  std::vector<unsigned> actions;
  std::vector<std::string> messages;  // "number insert1|insert2"
  std::vector<std::string> members;   // "type stored"
  std::string result;                 // "result stop number tag"
};

// The texts are of level 440, the newest level the import reads without
// message 1283 at every member's end.
Outcome parse(const std::string& lines) {
  Outcome o;
  std::string bytes = ":QYWE 440\n" + lines;
  std::FILE* in = esf_test::stream(bytes);
  std::string out;
  esfDrive(in, &out);
  std::fclose(in);
  size_t at = 0;
  while (at < out.size()) {
    size_t nl = out.find('\n', at);
    std::string line = out.substr(at, nl - at);
    at = nl + 1;
    if (line.rfind("A ", 0) == 0) o.actions.push_back(static_cast<unsigned>(std::stoul(line.substr(2))));
    if (line.rfind("M ", 0) == 0) {
      // "M number line inserts": drop the line.
      size_t sp1 = line.find(' ', 2), sp2 = line.find(' ', sp1 + 1);
      o.messages.push_back(line.substr(2, sp1 - 2) + " " + line.substr(sp2 + 1));
    }
    if (line.rfind("V ", 0) == 0) o.members.push_back(line.substr(2));
    if (line.rfind("R ", 0) == 0) o.result = line.substr(2);
  }
  return o;
}

bool has(const std::vector<unsigned>& v, unsigned x) { return std::find(v.begin(), v.end(), x) != v.end(); }
size_t countPrefix(const std::vector<std::string>& v, const std::string& p) {
  return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(p, 0) == 0; }));
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    EsfSetScanners(nullptr);
  }
  void TearDown() override {
    for (uint16_t code = 0; code <= kEsfLastActionCode; ++code) EsfSetActionBody(code, nullptr);
    EsfSetDriverMarkers(nullptr, 0);
    EsfSetScanners(nullptr);
    CmnTerminate();
  }
};

std::string compts(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "COMPT='X'\n";
  return s;
}

TEST_F(Driver, OutcomesOfWholeTexts) {
  struct Case {
    const char* name;
    std::string text;
    std::string result;
    std::vector<std::string> members;
  } const cases[] = {
      {"nothing", "", "4 0 0 --", {}},
      {"one PSB", ":PSB NAME=P1.\n:EPSB.\n", "0 0 0 --", {"04000000 1"}},
      {"cut off", ":LNKEDIT NAME='A'\n", "1297 20 1297 CM", {"00020000 0"}},
      {"too many keywords", ":PSB NAME=P1\n" + compts(33), "102 20 102 CM", {"04000000 0"}},
      // A member that the next entity tag interrupts ends unstored and is
      // listed so; the member after it is read from its tag on.
      {"map interrupted by an item", ":MAP NAME=M1.\n:ITEM NAME=I1 TYPE=CHA BYTES=4.\n:EITEM.\n", "0 0 1287 CM",
       {"10000000 0", "40000000 1"}},
      {"record interrupted by a map group and a PSB",
       ":RECORD NAME=R1 ORG=WORKSTOR.\n:MAPG NAME=G1.\n:PSB NAME=P1.\n:EPSB.\n", "0 0 1287 CM",
       {"02000000 0", "20000000 0", "04000000 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = parse(c.text);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.members, c.members);
  }
}

TEST_F(Driver, StrayWordAfterTheLastMemberIsReportedAndForgiven) {
  Outcome o = parse(":PSB NAME=P1.\n:EPSB.\nFOO\n");
  EXPECT_EQ(o.result, "0 0 0 __");
  EXPECT_EQ(countPrefix(o.messages, "1286 FOO|"), 1u);
  // The stray word belongs to no member: it gets an entry of its own, and the
  // PSB finished before it stays stored.
  EXPECT_EQ(o.members, (std::vector<std::string>{"04000000 1", "00000000 0"}));
}

// A misspelt entity tag between two members is text in error of its own: the
// member before it stays stored, the text and its end tag share one entry
// not stored, and the member after it is read from its tag.
TEST_F(Driver, MisspeltTagAfterAMemberLeavesThatMemberStored) {
  Outcome o = parse(":PSB NAME=P1.\n:EPSB.\n:PBS NAME=P2.\n:EPSB.\n:PSB NAME=P3.\n:EPSB.\n");
  EXPECT_EQ(countPrefix(o.messages, "1286 :PBS|"), 1u) << ::testing::PrintToString(o.messages);
  EXPECT_EQ(countPrefix(o.messages, "1286 :EPSB|"), 1u) << ::testing::PrintToString(o.messages);
  EXPECT_EQ(o.members, (std::vector<std::string>{"04000000 1", "00000000 0", "04000000 1"}));
}

TEST_F(Driver, ThirtyTwoIgnoredKeywordsStillFit) {
  Outcome o = parse(":PSB NAME=P1\n" + compts(32) + ":EPSB.\n");
  EXPECT_EQ(o.result.substr(0, 4), "0 0 ");
  // COMPT given again in the tag: reported by the keyword step, 31 times.
  EXPECT_EQ(countPrefix(o.messages, "1293 COMPT|:PSB"), 31u);
  EXPECT_EQ(o.members.size(), 1u);
}

// What the PSB keyword actions see of the nesting stack: every entry below the
// top is a whole token, blank from its length to the end of its text, whatever
// the entry held before (a longer token, or a tag the recovery stored there).
std::vector<std::string> paddingFaults;
std::vector<std::string> valuesSeen;
void checkEntries(EsfActionFrame& f) {
  const EsfNestEntry* stack = esfNestingStack(f.env);
  const uint32_t depth = std::min<uint32_t>(f.work->nestingDepth, kEsfNestCapacity);
  for (uint32_t i = 0; i < depth; ++i) {
    const EsfNestEntry& e = stack[i];
    for (uint32_t j = e.length; j < sizeof e.text; ++j)
      if (e.text[j] != ' ') {
        paddingFaults.push_back("code " + std::to_string(f.code) + " entry " + std::to_string(i) + " column " +
                                std::to_string(j));
        break;
      }
  }
  if (depth > 0) valuesSeen.push_back(std::string(stack[depth - 1].text, 12));
  f.work->flags |= kEsfParseUnwind;
}

TEST_F(Driver, EntriesAreWholeBlankPaddedTokens) {
  const uint16_t keywordCodes[] = {740, 746, 747, 748, 749, 750};
  const std::string longName(40, 'N');
  const std::string longTag = ":" + std::string(60, 'T');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> values;  // the top entry's first 12 columns at each action checked
  } const cases[] = {
      {"long value, then short ones in its entry",
       ":PSB NAME=" + longName + ".\n:EPSB.\n:PSB NAME=P2.\n:PCB TYPE=DB DBNAME=D.\n:EPSB.\n",
       {"NNNNNNNNNNNN", "P2          ", ":PCB        ", "DB          ", "TYPE        ", "D           "}},
      {"long tag stored by the recovery, then short tokens",
       ":PSB NAME=P1\n" + longTag + " NAME=Q.\n:PCB TYPE=TP.\n:EPSB.\n:PSB NAME=P3 DATE=1/2/3.\n:EPSB.\n",
       {"P1          ", ":PCB        ", "TP          ", "TYPE        ", "P3          "}},
      {"value running on through column 72",
       ":PSB NAME=" + std::string(61, 'M') + "Q\nMMMMM.\n:EPSB.\n:PSB NAME=A.\n:EPSB.\n",
       {"MMMMMMMMMMMM", "A           "}},
  };
  // The check stands in for these keywords' built-in actions (put back by TearDown).
  for (uint16_t code : keywordCodes) EsfSetActionBody(code, checkEntries);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paddingFaults.clear();
    valuesSeen.clear();
    parse(c.text);
    EXPECT_EQ(paddingFaults, std::vector<std::string>{});
    EXPECT_EQ(valuesSeen, c.values);
  }
}

// The clean-up frees the member's records; the next member's field actions must
// not reach the previous member's map field through the actions' record slots
// (AddressSanitizer stops the test when they do).
TEST_F(Driver, NextMemberNeverSeesThePreviousMembersRecords) {
  struct Case {
    const char* name;
    std::string text;
    std::string result;
  } const cases[] = {
      {"first map cut short", ":MAP NAME=M1.\n:VFIELD NAME=F1.\n:MAP NAME=M2.\n:VFIELD NAME=F2.\n", "1297 20 1297 CM"},
      {"both maps ended",
       ":MAP NAME=M1.\n:VFIELD NAME=F1 POS=1 1.\n:EMAP.\n:MAP NAME=M2.\n:VFIELD NAME=F2 POS=1 1.\n:EMAP.\n",
       "0 20 1297 CM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = parse(c.text);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(std::count(o.actions.begin(), o.actions.end(), 115u), 2);  // a variable field's NAME, per member
  }
}

TEST_F(Driver, ActionsRunInOrderAndOnlyForMarkedProductions) {
  Outcome o = parse(":PSB NAME=P1.\n:EPSB.\n");
  // Tag, name "=", the NAME keyword, the period, the member end.
  const std::vector<unsigned> want = {739, 794, 740, 795, 795, 10, 854};
  std::vector<unsigned> got;
  for (unsigned a : o.actions)
    if (has(want, a)) got.push_back(a);
  EXPECT_EQ(got, want);
  for (unsigned a : {1u, 853u, 796u, 800u}) EXPECT_FALSE(has(o.actions, a)) << a;
}

TEST_F(Driver, Recovery) {
  struct Case {
    const char* text;
    std::string message;  // expected, as "number inserts"
    const char* absent;   // a message prefix that must not come
  } const cases[] = {
      {":MAP\n:RECORD\n", "1287 :EMAP|", "1286 "},
      {":PSB FOO\n", "1288 FOO|:PSB", nullptr},
      {":PSB DATE = :PCB\n", "1295 DATE|", nullptr},
      {":PSB NAME=P1\n:FUNC\n", "1286 :FUNC|:PSB", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Outcome o = parse(c.text);
    EXPECT_EQ(countPrefix(o.messages, c.message), 1u) << ::testing::PrintToString(o.messages);
    if (c.absent != nullptr) {
      EXPECT_EQ(countPrefix(o.messages, c.absent), 0u);
    }
  }
}

TEST_F(Driver, NewEntityTagAbandonsTheOpenOneAndItsOpenerRunsNext) {
  Outcome o = parse(":MAP\n:RECORD\n");
  auto map = std::find(o.actions.begin(), o.actions.end(), 38u);
  ASSERT_NE(map, o.actions.end());
  ASSERT_NE(map + 1, o.actions.end());
  EXPECT_EQ(*(map + 1), 241u);
}

TEST_F(Driver, UnknownEntityOpenerInsideAMemberListsItNotStored) {
  Outcome o = parse(":PSB NAME=P1\n:FUNC\n");
  EXPECT_FALSE(has(o.actions, 549));
  ASSERT_FALSE(o.members.empty());
  EXPECT_EQ(o.members.front(), "04000000 0");
}

TEST_F(Driver, GeneralSyntaxMessageOncePerRecord) {
  for (bool alreadyReported : {false, true}) {
    SCOPED_TRACE(alreadyReported);
    esf_test::Run run(":QYWE 441\n:PSB\n% %\n");
    EsfToken token{};
    run.lex(token);
    run.lex(token);
    ASSERT_EQ(token.number, 0u);
    ASSERT_EQ(run.work()->syntaxMessage, 1296u);
    if (alreadyReported) run.work()->readFlags |= kEsfInputReported;
    uint16_t state = 0, depth = 0;
    EXPECT_EQ(QYWPEFER(run.env, run.file, &token, &state, &depth), 1297u);
    std::vector<esf_test::Run::Filed> filed = run.filed();
    EXPECT_EQ(filed.size(), alreadyReported ? 0u : 1u);
    if (!alreadyReported) {
      EXPECT_EQ(filed[0].number, 1296u);
      EXPECT_TRUE(filed[0].inserts.empty());
    }
  }
}

void stopAt12(EsfActionFrame& f) { f.work->highestSeverity = 12; }

TEST_F(Driver, ActionLeavingTwelveStopsAtOnce) {
  EsfSetActionBody(739, stopAt12);
  Outcome o = parse(":PSB NAME=P1.\n:EPSB.\n");
  EXPECT_EQ(o.result.substr(0, 5), "12 12");
  EXPECT_EQ(o.actions, (std::vector<unsigned>{739}));
}

// --- Small grammars ----------------------------------------------------------

std::vector<unsigned> g_calls;
void recordCall(EsfActionFrame& f) { g_calls.push_back(f.code); }

// A run over a test grammar: the lexer's tokens, the grammar's tables and markers.
uint32_t driveWith(const void* tables, const unsigned char* markers, uint32_t count, const std::string& lines) {
  esf_test::Run run(":QYWE 441\n" + lines);
  EXPECT_EQ(run.openCode, 0u);
  run.work()->tables = tables;
  EsfSetDriverMarkers(markers, count);
  return QYWPEFDR(run.env, run.file);
}

TEST_F(Driver, RightRecursionOverflowsTheStateStackAt201) {
  EsfSetActionBody(3, recordCall);
  struct Case {
    int tags;
    uint32_t result;
  } const cases[] = {{5, 0}, {150, 0}, {200, 102}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    g_calls.clear();
    std::string text;
    for (int i = 0; i < c.tags; ++i) text += ":MAP\n";
    esf_test::Run run(":QYWE 441\n" + text);
    run.work()->tables = &DEEPTAB;
    EsfSetDriverMarkers(DEEPTAB_REDUCTION_FLAGS, sizeof DEEPTAB_REDUCTION_FLAGS);
    EXPECT_EQ(QYWPEFDR(run.env, run.file), c.result);
    if (c.result == 0) {
      EXPECT_EQ(g_calls.size(), static_cast<size_t>(c.tags));
      EXPECT_LE(run.work()->nestingDepth, 2u) << "each tag pops the one before";
    } else {
      EXPECT_EQ(run.work()->highestSeverity, 20u);
      EXPECT_EQ(run.env->status->lastMessage->number, 102u);
      EXPECT_EQ(std::string(run.env->status->lastMessage->tag, 2), "CM");
      EXPECT_TRUE(g_calls.empty()) << "no list was ever reduced";
    }
  }
}

uint32_t stopWithReadError(ProcedureContext* env, ValStream*) {
  esfParseState(env)->highestSeverity = 20;
  env->status->lastMessage->number = 110;
  std::memcpy(env->status->lastMessage->tag, "CM", 2);
  return 20;
}

TEST_F(Driver, SyntaxErrorWhileAnotherFatalMessageStopsReturnsTwenty) {
  EsfScanners scanners;
  scanners.fieldValue = stopWithReadError;
  EsfSetScanners(&scanners);
  EsfSetActionBody(1, recordCall);
  g_calls.clear();
  esf_test::Run run(":QYWE 441\n:CFIELD. ABC\n");
  run.work()->tables = &STOPTAB;
  EsfSetDriverMarkers(STOPTAB_REDUCTION_FLAGS, sizeof STOPTAB_REDUCTION_FLAGS);
  EXPECT_EQ(QYWPEFDR(run.env, run.file), 20u);
  EXPECT_EQ(run.env->status->lastMessage->number, 110u) << "the message area keeps the first message";
  EXPECT_TRUE(g_calls.empty());
  // Without the stop the same text is accepted (read as tokens: no field scanner).
  EsfScanners tokensOnly;
  EsfSetScanners(&tokensOnly);
  esf_test::Run clean(":QYWE 441\n:CFIELD. ABC\n");
  clean.work()->tables = &STOPTAB;
  EXPECT_EQ(QYWPEFDR(clean.env, clean.file), 0u);
  EXPECT_EQ(g_calls, (std::vector<unsigned>{1}));
}

TEST_F(Driver, NoActionBetweenARecoveryAndTheNextShift) {
  EsfSetActionBody(4, recordCall);
  EsfSetActionBody(5, recordCall);
  struct Case {
    const char* text;
    std::vector<unsigned> calls;
  } const cases[] = {
      {":MAP\n:CFIELD\n", {5, 4}},
      // FOO is the option, BAR the error; the recovery resumes after :MAP, where
      // :CFIELD reduces the empty option before it is shifted.
      {":MAP\nFOO BAR\n:CFIELD\n", {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g_calls.clear();
    esf_test::Run run(std::string(":QYWE 441\n") + c.text);
    run.work()->tables = &RESUMETAB;
    EsfSetDriverMarkers(RESUMETAB_REDUCTION_FLAGS, sizeof RESUMETAB_REDUCTION_FLAGS);
    EXPECT_EQ(QYWPEFDR(run.env, run.file), 0u);
    EXPECT_EQ(g_calls, c.calls);
  }
}

TEST_F(Driver, DamagedTablesEndTheRunWith102) {
  static unsigned char broken[sizeof DEEPTAB];
  std::memcpy(broken, &DEEPTAB, sizeof broken);
  broken[4] ^= 0x02;  // the offset of array 1 no longer follows the header
  EXPECT_EQ(driveWith(broken, DEEPTAB_REDUCTION_FLAGS, 3, ":MAP\n"), 102u);
  EXPECT_EQ(driveWith(nullptr, DEEPTAB_REDUCTION_FLAGS, 3, ":MAP\n"), 102u);

  // A row base that leads outside the action arrays.
  std::memcpy(broken, &DEEPTAB, sizeof broken);
  const unsigned start = DEEPTAB.words[9];
  const size_t base = DEEPTAB.parts[2] + 2 * (start - 1);
  broken[base] = 0xF0;
  broken[base + 1] = 0xFF;
  EXPECT_EQ(driveWith(broken, DEEPTAB_REDUCTION_FLAGS, 3, ":MAP\n"), 102u);
}

}  // namespace
