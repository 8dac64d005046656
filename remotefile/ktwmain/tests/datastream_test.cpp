// The reply data stream as the router reads it: DSS headers and segment
// words are taken out, chains end at the DSS without the chained bit.
#include "conversation_fixture.h"

namespace {

using namespace conv_test;

const unsigned char kRequest[10] = {0x00, 0x0A, 0xD0, 0x01, 0x00, 0x01, 0x00, 0x04, 0x10, 0x4F};

std::string repeat(const char* hexByte, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += hexByte;
  return out;
}

class DataStream : public Conversations {
 protected:
  // A conversation whose second batch is answered with `reply`, and the
  // request and flush that ask for it.
  void exchange(const std::string& reply, uint32_t sendLimit = 4096) {
    startServer({}, {"excsat", "reply " + reply});
    target()->maxSendLimit = sendLimit;
    ASSERT_EQ(AllocConv(comm()), 0u);
    unsigned char request[sizeof kRequest];
    std::memcpy(request, kRequest, sizeof request);
    ASSERT_EQ(Xmit(comm()->entry, comm(), request, sizeof request), 0u);
    ASSERT_EQ(Xmit(comm()->entry, comm(), nullptr, 0), 0u);
  }
  TCLE* entry() { return comm()->entry; }
};

TEST_F(DataStream, ChainedDssAcrossReceiveBuffers) {
  // Three DSSs of 100 bytes (two chained) through a 128-byte receive buffer.
  exchange("0064D0420001" + repeat("11", 94) + "0064D0430001" + repeat("22", 94) +
               "0064D0030001" + repeat("33", 94),
           128);
  ASSERT_EQ(entry()->receiveSize, 128u);
  std::vector<unsigned char> first(100), rest(182);
  ASSERT_EQ(GetData(entry(), first.data(), 100), 0u);
  EXPECT_EQ(first, [] {
    std::vector<unsigned char> v(94, 0x11);
    v.insert(v.end(), 6, 0x22);
    return v;
  }());
  EXPECT_EQ(entry()->dataAvailable, 1u) << "the chain goes on";
  ASSERT_EQ(GetData(entry(), rest.data(), 181), 0u) << cpicLog();
  EXPECT_EQ(entry()->dataAvailable, 1u) << "one byte of the last DSS is left";
  ASSERT_EQ(GetData(entry(), rest.data() + 181, 1), 0u);
  EXPECT_EQ(entry()->dataAvailable, 0u) << "the last DSS is used up";
  std::vector<unsigned char> expected(88, 0x22);
  expected.insert(expected.end(), 94, 0x33);
  EXPECT_EQ(rest, expected);
  EXPECT_NE(cpicLog().find("cmrcv requested=128 received=128"), std::string::npos);
}

TEST_F(DataStream, ContinuedDssInSegments) {
  // Length word with the top bit: the DSS goes on in segments, each with its
  // own two-byte length word (again with the top bit while more follow).
  exchange("800CD0030001 414243444546 8005 474849 0004 4A4B");
  std::vector<unsigned char> out(11);
  ASSERT_EQ(GetData(entry(), out.data(), 11), 0u);
  EXPECT_EQ(std::string(out.begin(), out.end()), "ABCDEFGHIJK");
  EXPECT_EQ(entry()->dataAvailable, 0u);
}

TEST_F(DataStream, TossSkipsWithoutCopying) {
  exchange("000AD0430001 41424344 0008D0030001 4546");
  ASSERT_EQ(TossData(entry(), 3), 0u);
  unsigned char out[3] = {};
  ASSERT_EQ(GetData(entry(), out, 3), 0u);
  EXPECT_EQ(std::string(out, out + 3), "DEF");
}

TEST_F(DataStream, NoDataAvailableCopiesNothing) {
  exchange("000AD0030001 41424344");
  unsigned char out[4] = {1, 2, 3, 4};
  entry()->dataAvailable = 0;
  EXPECT_EQ(GetData(entry(), out, 4), 0u);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[3], 4);
}

TEST_F(DataStream, EmptyAnswerLeavesNoData) {
  exchange("");
  EXPECT_EQ(entry()->dataAvailable, 0u);
  unsigned char out[4] = {};
  EXPECT_EQ(GetData(entry(), out, 4), 0u);
}

TEST_F(DataStream, PartnerHoldingTheSendRightSendsNothing) {
  startServer();
  ASSERT_EQ(AllocConv(comm()), 0u);
  entry()->partnerSending = 1;
  unsigned char request[sizeof kRequest];
  std::memcpy(request, kRequest, sizeof request);
  EXPECT_EQ(Xmit(entry(), comm(), request, sizeof request), 0u);
  EXPECT_EQ(cpicLog().find("cmsend length=10"), std::string::npos);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
}

// Lengths that cannot be trusted end the conversation with reason 11; ASan
// watches that nothing is read outside the buffers.
TEST_F(DataStream, UntrustedFramingEndsTheConversation) {
  const char* cases[] = {
      "0003D0020001",                    // DSS length below its header
      "0000D0020001",                    // DSS length 0
      "800AD0030001 41414141 0001 41",   // continuation word below its own size
      "800AD0030001 41414141 8000",      // continuation word 0 with the top bit
  };
  for (const char* reply : cases) {
    SCOPED_TRACE(reply);
    exchange(reply);
    std::vector<unsigned char> out(64);
    EXPECT_EQ(GetData(entry(), out.data(), 64), 16u);
    Reply r = nextReply();
    EXPECT_EQ(r.codePoint, 0xF207);
    EXPECT_EQ(reasonOf(r), 11u);
    EXPECT_EQ(nextReply().codePoint, 0xFFFF);
    ACLE* c = comm()->conversation;
    EXPECT_EQ(c->failed, 1u);
    // Every later request gets 0xF207.
    unsigned char request[sizeof kRequest];
    std::memcpy(request, kRequest, sizeof request);
    EXPECT_EQ(Xmit(entry(), comm(), request, sizeof request), 16u);
    EXPECT_EQ(nextReply().codePoint, 0xF207);
    EXPECT_EQ(GetData(entry(), out.data(), 4), 0u) << "no data on a failed conversation";
    // A failed conversation goes with its last user.
    EXPECT_EQ(DeallocConv(entry(), comm()), 0u);
    EXPECT_EQ(*comm()->conversations, nullptr);
    stopServer();
  }
}

// A DSS that claims more than arrives before the turn: the read ends with
// the stream, never past the received bytes.
TEST_F(DataStream, ShortStreamEndsTheRead) {
  exchange("0020D0030001 41424344");
  std::vector<unsigned char> out(26, 0);
  EXPECT_EQ(GetData(entry(), out.data(), 26), 4u);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 4), "ABCD");
}

}  // namespace
