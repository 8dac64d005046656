/*
 * Exercises the life of a conversation against a scripted server: how AllocConv opens or shares
 * it, how Xmit sends and flushes on it, and how DeallocConv gives it back. The usual order is
 * startServer, then options on target(), then AllocConv, which makes the attribute exchange.
 * Outcomes are read as return values, queued replies, the call log from cpicLog() and the lines
 * the server recorded. The use count and conversationHold together settle whether the last user
 * leaves the conversation in place. The closing tests put open-file entries on top of it through
 * ConnectTarget and end a running load or unload with another request.
 */
#include "conversation_fixture.h"

namespace {

using namespace conv_test;

// The exchange request every conversation starts with, written out byte by byte.
const char kExcsatHex[] =
    "007ED0010001"
    "00781041"
    "00081147" "E9E4D9C1"
    "0018115A" "D8C2E76DD992C540F0F1F0F1F0F0F5F0F0F0F0F0"
    "00541404"
    "14030004" "14110004" "14230004" "14050004" "14060005" "14070004" "14440001" "14760000"
    "14580001" "14570001" "140C0004" "141E0005" "14220001" "14320005" "14330004" "14340005"
    "14350004" "14400001" "143B0004" "143C0001";

TEST_F(Conversations, TwoUsersShareOneConversationAndOneExchange) {
  startServer();
  ASSERT_EQ(AllocConv(comm()), 0u);
  ACLE* first = comm()->conversation;
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(AllocConv(comm()), 0u);
  EXPECT_EQ(comm()->conversation, first);
  EXPECT_EQ(first->useCount, 2u);
  EXPECT_EQ(*comm()->conversations, first);
  EXPECT_EQ(first->next, nullptr) << "one conversation per target";
  // A list of exactly one line shows that the second AllocConv sent nothing. The lengths add up:
  // 0x7E is 126 bytes, the 6-byte header plus the 120 (0x78) bytes of the object.
  EXPECT_EQ(serverLines("DSS "), std::vector<std::string>{kExcsatHex});
  EXPECT_EQ(hexOf(KtwExcsatTemplate, sizeof KtwExcsatTemplate), kExcsatHex);
  ASSERT_NE(first->serverName, nullptr);
  EXPECT_STREQ(first->serverName, "DDMTESTSRV") << "external name converted from the host";
  EXPECT_EQ(nextReply().codePoint, 0xFFFF) << "nothing queued";
}

TEST_F(Conversations, GrantedLevels) {
  // The option lists code point and level pairs for the server to grant. 0x1405 is left out on
  // purpose, so that its lookup below must give 0.
  startServer({"--grant", "1406:3,1403:4,1476:4"});
  ASSERT_EQ(AllocConv(comm()), 0u);
  EXPECT_EQ(FindAccMgrLvl(0x1406, comm()), 3u);
  EXPECT_EQ(FindAccMgrLvl(0x1403, comm()), 0u) << "not a code point it answers for";
  EXPECT_EQ(FindAccMgrLvl(0x1405, comm()), 0u) << "not granted";
  EXPECT_EQ(comm()->conversation->levels[0], 4u) << "0x1403 is kept for the router";
  // The grant says 4 but the field holds 1, so level1476 is not a plain copy of the granted level
  // as levels[0] is.
  EXPECT_EQ(comm()->conversation->level1476, 1u);
}

TEST_F(Conversations, ProgramSecurityWithoutLoginFailsEveryTime) {
  startServer();
  target()->security = KTW_SECURITY_PROGRAM;
  // The second round shows that a refused attempt leaves nothing behind that would change the next
  // one: both give result 16 and exactly one reply, with reason 15.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(AllocConv(comm()), 16u);
    Reply r = nextReply();
    EXPECT_EQ(r.codePoint, 0xF207);
    EXPECT_EQ(reasonOf(r), 15u);
    EXPECT_EQ(nextReply().codePoint, 0xFFFF);
  }
  // The refusal comes before the set-up reaches the partner, so neither the call log nor the
  // server shows a trace of it.
  EXPECT_EQ(cpicLog().find("cmallc"), std::string::npos) << "nothing was allocated";
  EXPECT_TRUE(serverLines("HELLO").empty());
}

// One provider description and the way the transaction program name must then be passed: through
// side information (xcmssi) or directly (cmstpn). In the table below exactly one of the two flags
// is set in each row.
struct ProviderCase {
  const char* description;
  bool sideInformation;
  bool tpName;
};

// The test library finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProviderCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ProviderCase& c, std::ostream* out) { *out << c.description; }

class Providers : public Conversations, public ::testing::WithParamInterface<ProviderCase> {};

TEST_P(Providers, SetUpCallsFollowTheProvider) {
  const ProviderCase& c = GetParam();
  // Set before AllocConv, because that call makes the set-up calls whose log is compared below.
  setenv("WCPIC32_PROVIDER", c.description, 1);
  startServer();
  ASSERT_EQ(AllocConv(comm()), 0u);
  std::string log = cpicLog();
  // The doubled backslash matches the log's own text, which prints the byte as \x07. Here the name
  // is logged as 001, while cmstpn below logs the same characters as the EBCDIC bytes F0 F0 F1.
  EXPECT_EQ(log.find("xcmssi sym=07F0F0F1 tptype=1 tp=\\x07001 rc=0") != std::string::npos,
            c.sideInformation)
      << log;
  // With side information, cminit names the symbolic destination that xcmssi defined. Without it
  // the name is eight blanks, and the ninth blank in the text is only the separator before rc.
  EXPECT_EQ(log.find(c.sideInformation ? "cminit sym=07F0F0F1 rc=0" : "cminit sym=         rc=0") !=
                std::string::npos,
            true)
      << log;
  EXPECT_EQ(log.find("cmstpn tpName=\\x07\\xF0\\xF0\\xF1 rc=0") != std::string::npos, c.tpName)
      << log;
  // These four settings are expected for both kinds of provider, so they are not tied to a flag.
  EXPECT_NE(log.find("cmspln partnerLu=LU1 rc=0"), std::string::npos) << log;
  EXPECT_NE(log.find("cmscst value=0 rc=0"), std::string::npos) << log;
  EXPECT_NE(log.find("cmsct value=0 rc=0"), std::string::npos) << log;
  EXPECT_NE(log.find("cmsf value=1 rc=0"), std::string::npos) << log;
}

// The first and the last row begin with the same word but expect opposite results, so matching
// that word alone would not be enough to choose the cmstpn way.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, Providers,
    ::testing::Values(ProviderCase{"Linkdesk Desktop Bridge 2.1", false, true},
                      ProviderCase{"QBX_SNA", false, true},
                      ProviderCase{"Another CPI-C", true, false},
                      ProviderCase{"Linkdesk", true, false}),
    [](const ::testing::TestParamInfo<ProviderCase>& info) {
      // Test names may hold only letters, digits and underscores. The descriptions contain blanks,
      // dots and hyphens, so the row index is used instead.
      return std::string("Case") + std::to_string(info.index);
    });

TEST_F(Conversations, HoldKeepsTheConversationAfterTheLastUser) {
  startServer();
  target()->conversationHold = 1;
  ASSERT_EQ(AllocConv(comm()), 0u);
  ACLE* held = comm()->conversation;
  // The use count falls from 1 to 0 here, yet with the hold set the conversation stays on the list
  // and stays allocated, ready for the AllocConv below to take up.
  EXPECT_EQ(DeallocConv(comm()->entry, comm()), 0u);
  EXPECT_EQ(held->useCount, 0u);
  EXPECT_EQ(*comm()->conversations, held);
  EXPECT_EQ(held->allocated, 1u);
  ASSERT_EQ(AllocConv(comm()), 0u);
  EXPECT_EQ(comm()->conversation, held);
  EXPECT_EQ(serverLines("DSS ").size(), 1u) << "no second exchange";
}

TEST_F(Conversations, ReleaseDeallocatesAfterTheLastUser) {
  startServer();
  target()->conversationHold = 0;
  ASSERT_EQ(AllocConv(comm()), 0u);
  ASSERT_EQ(AllocConv(comm()), 0u);
  // Two allocations need two releases: the first only lowers the count from 2 to 1, the second
  // brings it to 0 and, without a hold, takes the conversation off the list.
  EXPECT_EQ(DeallocConv(comm()->entry, comm()), 0u);
  EXPECT_NE(*comm()->conversations, nullptr) << "still used once";
  EXPECT_EQ(DeallocConv(comm()->entry, comm()), 0u);
  EXPECT_EQ(*comm()->conversations, nullptr);
  // The caller's own pointers are cleared too, so that comm() does not keep addresses of what has
  // just been released.
  EXPECT_EQ(comm()->conversation, nullptr);
  EXPECT_EQ(comm()->entry, nullptr);
  EXPECT_TRUE(waitForServerLine("DEALLOC_NORMAL"));
  EXPECT_NE(cpicLog().find("cmdeal type=0 rc=0"), std::string::npos);
}

// A reset before the next send: cmsend reports 27.
TEST_F(Conversations, SendResetFailsTheConversation) {
  // All three steps belong to one script entry: answer the exchange, hand the turn back, then
  // reset. The allocation therefore still succeeds and the reset is met only by the next call.
  startServer({}, {"excsat; turn; reset"});
  ASSERT_EQ(AllocConv(comm()), 0u) << cpicLog();
  // Gives the reset time to arrive. If the send ran first it could still succeed, and the failure
  // would show up in a later call instead.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // A complete request DSS: length 10, then an object of 4 bytes that is only its header.
  unsigned char request[10] = {0x00, 0x0A, 0xD0, 0x01, 0x00, 0x01, 0x00, 0x04, 0x10, 0x4F};
  EXPECT_EQ(Xmit(comm()->entry, comm(), request, sizeof request), 16u);
  EXPECT_NE(cpicLog().find("cmsend length=10 rc=27"), std::string::npos) << cpicLog();
  Reply r = nextReply();
  EXPECT_EQ(r.codePoint, 0xF207);
  EXPECT_EQ(reasonOf(r), 3u);
  EXPECT_EQ(comm()->conversation->failed, 1u);
  // Every later request gets the same answer.
  EXPECT_EQ(Xmit(comm()->entry, comm(), request, sizeof request), 16u);
  r = nextReply();
  EXPECT_EQ(r.codePoint, 0xF207);
  EXPECT_EQ(reasonOf(r), 3u);
}

TEST_F(Conversations, ServerDropFailsTheTarget) {
  startServer({}, {"excsat", "drop"});
  ASSERT_EQ(AllocConv(comm()), 0u);
  unsigned char request[10] = {0x00, 0x0A, 0xD0, 0x01, 0x00, 0x01, 0x00, 0x04, 0x10, 0x4F};
  EXPECT_EQ(Xmit(comm()->entry, comm(), request, sizeof request), 0u);
  // A null buffer with length 0 is the flush, which also receives the answer. The send before it
  // returned 0, so the dropped connection shows only here, as rc 17 from cmrcv, with reason 9
  // where the reset test has 3.
  EXPECT_EQ(Xmit(comm()->entry, comm(), nullptr, 0), 16u);
  EXPECT_NE(cpicLog().find("cmrcv requested=4096 received=0 data=0 status=0 rc=17"),
            std::string::npos)
      << cpicLog();
  Reply r = nextReply();
  EXPECT_EQ(r.codePoint, 0xF207);
  EXPECT_EQ(reasonOf(r), 9u);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
  // The target stays failed for the next user.
  EXPECT_EQ(AllocConv(comm()), 16u);
  r = nextReply();
  EXPECT_EQ(r.codePoint, 0xF207);
  EXPECT_EQ(reasonOf(r), 9u);
}

TEST_F(Conversations, RefusedAllocationsGiveTheirReasons) {
  struct Case {
    std::vector<std::string> options;
    uint32_t reason;
  } cases[] = {
      {{"--refuse", "6"}, 11},   // security not valid: no reason of its own
      {{"--refuse", "19"}, 21},  // parameter error
      {{"--refuse", "1"}, 6},    // allocation failure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[1]);
    // Each row gets a server of its own, started with that row's refusal code and stopped at the
    // end of the round.
    startServer(c.options);
    EXPECT_EQ(AllocConv(comm()), 16u);
    Reply r = nextReply();
    EXPECT_EQ(r.codePoint, 0xF207);
    EXPECT_EQ(reasonOf(r), c.reason);
    EXPECT_EQ(*comm()->conversations, nullptr) << "a failed allocation is released";
    stopServer();
  }
}

TEST_F(Conversations, NoPartnerGivesAllocationFailure) {
  // The partners file now lists only LU9, and no server is started, so LU1 cannot be reached. The
  // temporary stream closes at the end of this statement, which puts the line in the file before
  // AllocConv runs.
  std::ofstream(dir_ / "partners") << "LU9=1\n";
  EXPECT_EQ(AllocConv(comm()), 16u);
  Reply r = nextReply();
  EXPECT_EQ(r.codePoint, 0xF207);
  EXPECT_EQ(reasonOf(r), 6u);
}

TEST_F(Conversations, DamagedExchangeReplyFailsTheAllocation) {
  struct Case {
    const char* line;
    uint32_t reason;
  } cases[] = {
      {"reply 0003D0030001", 5},              // DSS shorter than its header
      {"reply 0010D0030001000A1443", 5},      // DSS past the received bytes
      {"reply 0006D0010001", 5},              // a request DSS in a reply
      {"turn", 11},                           // the send right without data
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The line takes the place of the usual excsat step, so the damage is in the answer to the
    // exchange itself. In the second row, for example, the DSS claims 16 bytes and only 10 are
    // sent.
    startServer({}, {c.line});
    EXPECT_EQ(AllocConv(comm()), 16u);
    Reply r = nextReply();
    EXPECT_EQ(r.codePoint, 0xF207);
    EXPECT_EQ(reasonOf(r), c.reason);
    EXPECT_EQ(*comm()->conversations, nullptr);
    stopServer();
  }
}

// Objects that run past their parameter or DSS are not read beyond it.
TEST_F(Conversations, ExchangeReplyWalkStaysInsideEachObject) {
  struct Case {
    const char* line;
    // The levels FindAccMgrLvl must give afterwards, where 0 means that nothing was recorded. In
    // the first row the lengths nest exactly: 22 is 6 + 16, 16 is 4 + 12, and 12 is 4 plus two
    // pairs of 4.
    uint16_t level1406, level1407;
  } cases[] = {
      // Well formed: both pairs.
      {"reply 0016D0030001 00101443 000C1404 14060003 14070004; turn", 3, 4},
      // 0x1443 claims more than its DSS holds: nothing is taken from it.
      {"reply 0016D0030001 00121443 000C1404 14060003 14070004; turn", 0, 0},
      // 0x1404 claims more than its object holds: it is not walked.
      {"reply 0016D0030001 00101443 00101404 14060003 14070004; turn", 0, 0},
      // 0x1404 of one and a half pairs: the whole pair only.
      {"reply 0014D0030001 000E1443 000A1404 14060003 1407; turn", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    startServer({}, {c.line});
    // Unlike a bad DSS length, a bad object length does not fail the allocation. It only costs the
    // levels inside that object.
    ASSERT_EQ(AllocConv(comm()), 0u);
    EXPECT_EQ(FindAccMgrLvl(0x1406, comm()), c.level1406);
    EXPECT_EQ(FindAccMgrLvl(0x1407, comm()), c.level1407);
    // Without a hold the release below really ends the conversation, so the next row makes a fresh
    // exchange instead of finding the levels of this one.
    target()->conversationHold = 0;
    EXPECT_EQ(DeallocConv(comm()->entry, comm()), 0u);
    stopServer();
  }
}

}  // namespace

namespace {

using namespace conv_test;

TEST_F(Conversations, PathCommandsShareTheTargetsStandAloneEntry) {
  startServer();
  task()->functionCode = 5;
  // The argument 1 asks for the shared stand-alone entry, 0 for a new entry. Every call adds a use
  // to the conversation, even when the entry is reused: the count goes 1, 2, 3 and then back to 1
  // through the two FreeOpenFile calls.
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  ktwmain::OFLE* first = task()->currentOpenFile;
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->eyeCatcher, "STAOFLE");
  EXPECT_EQ(first->conversation, comm()->conversation);
  EXPECT_EQ(comm()->entry->standAloneOpenFile, first);
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  EXPECT_EQ(task()->currentOpenFile, first) << "reused";
  EXPECT_EQ(comm()->conversation->useCount, 2u);
  // An open gets an entry of its own on the same conversation.
  ASSERT_EQ(ktwmain::ConnectTarget(0, task()), 0u);
  ktwmain::OFLE* opened = task()->currentOpenFile;
  EXPECT_STREQ(opened->eyeCatcher, "OFLE");
  EXPECT_EQ(opened->conversation, first->conversation);
  EXPECT_EQ(ktwmain::FreeOpenFile(task()), 0u);
  // FreeOpenFile takes only the task and frees its current entry, so the stand-alone entry has to
  // be made current again first.
  task()->currentOpenFile = first;
  EXPECT_EQ(ktwmain::FreeOpenFile(task()), 0u);
  EXPECT_EQ(comm()->entry->standAloneOpenFile, nullptr);
  EXPECT_EQ(comm()->conversation->useCount, 1u);
  EXPECT_EQ(serverLines("DSS ").size(), 1u) << "one exchange for all three";
}

TEST_F(Conversations, PathCommandDuringALoadSendsTheRecordCountFirst) {
  startServer();
  task()->functionCode = 13;
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  TCLE* entry = comm()->entry;
  ktwmain::OFLE* carrying = task()->currentOpenFile;
  // The marker and the count are set by hand, standing for a load that has sent 7 records, so no
  // records need to travel.
  entry->loadMarker = carrying;
  entry->loadRecordCount = 7;
  // The load's own continuation leaves it alone.
  task()->functionCode = 14;
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  EXPECT_EQ(serverLines("DSS ").size(), 1u);
  EXPECT_EQ(entry->loadMarker, carrying);
  // Any other request ends it: the RECCNT object DSS, then the flush.
  task()->functionCode = 5;
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  // 14 bytes: the 6-byte header and an 8-byte object whose value is the 7 set above.
  EXPECT_EQ(sent[1], "000ED00300020008111A00000007");
  EXPECT_EQ(serverLines("TURN").size(), 2u) << "flushed";
  EXPECT_EQ(entry->loadMarker, nullptr);
  EXPECT_EQ(entry->loadRecordCount, 0u);
  EXPECT_NE(task()->currentOpenFile, carrying) << "the load's entry was released";
  EXPECT_STREQ(task()->currentOpenFile->eyeCatcher, "STAOFLE");
}

TEST_F(Conversations, PathCommandDuringAnUnloadEndsItQuietly) {
  startServer();
  task()->functionCode = 38;
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  TCLE* entry = comm()->entry;
  ktwmain::OFLE* carrying = task()->currentOpenFile;
  entry->unloadMarker = carrying;
  // Function 39 continues the unload that 38 began, so the marker must survive it. Function 5
  // below is foreign to the unload and clears it.
  task()->functionCode = 39;
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  EXPECT_EQ(entry->unloadMarker, carrying);
  task()->functionCode = 5;
  ASSERT_EQ(ktwmain::ConnectTarget(1, task()), 0u);
  EXPECT_EQ(entry->unloadMarker, nullptr);
  EXPECT_EQ(serverLines("DSS ").size(), 1u) << "nothing sent for an unload";
  EXPECT_NE(task()->currentOpenFile, carrying);
}

}  // namespace
