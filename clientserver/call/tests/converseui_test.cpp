// CMConverseUI against the stand-in gateway on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

#include "test_support.h"

namespace {

constexpr size_t kFixed = 96;

uint32_t rd32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t rd16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

class ConverseUi : public wnqtest::Scratch {
 protected:
  void TearDown() override {
    if (gateway_ != nullptr) pclose(gateway_);
    wnqtest::Scratch::TearDown();
  }
  // Starts the gateway and opens the session connection to it.
  int start(const std::string& arguments) {
    std::string command = std::string(OUTPUT_DIR) + "/uigateway --log " + path("gateway.log") +
                          " " + arguments;
    gateway_ = popen(command.c_str(), "r");
    unsigned port = 0;
    if (gateway_ == nullptr || std::fscanf(gateway_, "%u", &port) != 1) return -1;
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return -1;
    return s;
  }
  // A record of exactly its own length, so ASan sees a byte written past it.
  std::unique_ptr<unsigned char[]> record(int socket, bool reply, uint32_t variable = 4,
                                          size_t room = 0) {
    size_t n = room != 0 ? room : kFixed + variable;
    std::unique_ptr<unsigned char[]> r(new unsigned char[n]);
    for (size_t i = 0; i < n; ++i) r[i] = static_cast<unsigned char>(i);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) r[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(0, kFixed);
    put32(12, variable);
    r[20] = reply ? 1 : 0;
    put32(92, static_cast<uint32_t>(socket));
    return r;
  }
  std::vector<std::string> gatewayLog() {
    std::vector<std::string> lines;
    std::istringstream in(read("gateway.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Waits for the gateway to end (it writes its log first).
  void finish() {
    if (gateway_ != nullptr) pclose(gateway_);
    gateway_ = nullptr;
  }
  FILE* gateway_ = nullptr;
};

std::string hexOf(const unsigned char* p, size_t n) {
  std::string out;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", p[i]);
    out += b;
  }
  return out;
}

TEST_F(ConverseUi, WithoutReplyTheRecordIsSentUnchanged) {
  int s = start("");
  ASSERT_GE(s, 0);
  auto r = record(s, false);
  std::vector<unsigned char> before(r.get(), r.get() + kFixed + 4);
  EXPECT_EQ(CMConverseUI(r.get()), 0);
  EXPECT_EQ(std::memcmp(before.data(), r.get(), before.size()), 0);
  finish();
  auto log = gatewayLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(log[0].rfind(' ') + 1), hexOf(before.data(), before.size()));
}

// What the gateway received: the bytes of one logged record.
std::vector<unsigned char> sentBytes(const std::string& line) {
  std::string hex = line.substr(line.rfind(' ') + 1);
  std::vector<unsigned char> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST_F(ConverseUi, AnswerArrivesAndTwoExchangesDrawTwoKeys) {
  setEnv("WNQTROPT", "2");
  wnq::resetTraceSettings();
  int s = start("--answer 96,6 --exchanges 2");
  ASSERT_GE(s, 0);
  auto r = record(s, true, 6);
  ASSERT_EQ(CMConverseUI(r.get()), 0);
  // The answer replaced the record; its socket field names the connection back.
  EXPECT_EQ(rd32(r.get()), 96u);
  EXPECT_EQ(rd32(r.get() + 12), 6u);
  EXPECT_EQ(r[96 + 5], static_cast<unsigned char>('A' + (96 + 5) % 26));
  int back = static_cast<int>(rd32(r.get() + 92));
  int type = 0;
  socklen_t length = sizeof type;
  EXPECT_EQ(getsockopt(back, SOL_SOCKET, SO_TYPE, &type, &length), 0);

  auto second = record(back, true, 6);
  ASSERT_EQ(CMConverseUI(second.get()), 0);
  close(static_cast<int>(rd32(second.get() + 92)));
  finish();
  auto log = gatewayLog();
  ASSERT_EQ(log.size(), 2u);
  std::vector<unsigned char> first = sentBytes(log[0]), next = sentBytes(log[1]);
  ASSERT_EQ(first.size(), 102u);
  // Address, port as a number and as right-aligned text ("    1027" for 1027), key.
  const uint16_t loopback[4] = {127, 0, 0, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rd16(&first[68 + 2 * i]), loopback[i]);
  std::string digits = std::to_string(rd16(&first[76]));
  EXPECT_EQ(std::string(first.begin() + 30, first.begin() + 38),
            std::string(8 - digits.size(), ' ') + digits);
  EXPECT_NE(rd32(&first[78]), rd32(&next[78]));
  // Bytes the exchange does not own are sent as they were.
  EXPECT_EQ(first[29], 29);
  EXPECT_EQ(first[38], 38);
  EXPECT_EQ(first[82], 82);
  std::string trace = traceText();
  EXPECT_NE(trace.find("start verify security key"), std::string::npos);
  EXPECT_NE(trace.find("CMCONVERSEUI: UIRecord[0]: 60"), std::string::npos);
}

TEST_F(ConverseUi, GatewaysThatMisbehaveAreRefused) {
  struct Case {
    const char* arguments;
    const char* traceLine;
  };
  const Case cases[] = {
      {"--mode badheader", "WNQTCPUI: Invalid header2 data received from gateway"},
      {"--mode badkey", "WNQTCPUI: Invalid security key received from gateway"},
      {"--mode early-close", "WNQ7839"},
      {"--answer 8,0", "does not fit the record"},  // a fixed part without its words
  };
  setEnv("WNQTROPT", "2");
  wnq::resetTraceSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove(path("wnqtrace.out"));
    int s = start(c.arguments);
    ASSERT_GE(s, 0);
    auto r = record(s, true);
    EXPECT_EQ(CMConverseUI(r.get()), 4);
    finish();
    EXPECT_NE(traceText().find(c.traceLine), std::string::npos);
  }
}

TEST_F(ConverseUi, OversizedAnswerWritesNothingPastTheRecord) {
  int s = start("--answer 96,100");
  ASSERT_GE(s, 0);
  auto r = record(s, true, 4);
  EXPECT_EQ(CMConverseUI(r.get()), 4);  // ASan stops any byte past the 100
  finish();

  s = start("--answer 96,100");
  ASSERT_GE(s, 0);
  auto roomy = record(s, true, 4, 196);
  EXPECT_EQ(CMConverseUICapacity(roomy.get(), 196), 0);
  EXPECT_EQ(rd32(roomy.get() + 12), 100u);
  close(static_cast<int>(rd32(roomy.get() + 92)));
  finish();
  // A record whose own lengths run past its room is not sent at all.
  auto tooShort = record(-1, false, 4, 100);
  EXPECT_EQ(CMConverseUICapacity(tooShort.get(), 50), 4);
  EXPECT_EQ(CMConverseUICapacity(tooShort.get(), 99), 4);
}

}  // namespace
