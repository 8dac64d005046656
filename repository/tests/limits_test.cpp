// Time limits and start-up refusals: idle clients free their slots, a client
// never waits for ever for a greeting, and a start that fails says what is wrong.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <future>

#include "server_fixture.h"

using namespace talmn;
using namespace std::chrono_literals;

namespace {

// A loopback listener that never greets; with `closeAtOnce` it accepts and
// closes each connection, as a server with every connection in use does.
struct SilentListener {
  explicit SilentListener(bool closeAtOnce) {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    listen(fd, 16);
    if (closeAtOnce)
      closer = std::thread([this] {
        while (true) {
          int s = accept(fd, nullptr, nullptr);
          if (s < 0) return;
          close(s);
        }
      });
  }
  ~SilentListener() {
    shutdown(fd, SHUT_RDWR);
    close(fd);
    if (closer.joinable()) closer.join();
  }
  int fd = -1;
  uint16_t port = 0;
  std::thread closer;
};

// Connects with a bounded greeting wait, in a thread of its own so that a
// client that waits for ever fails the test instead of hanging it.
int connectBounded(Client& c, uint16_t port, int waitMs, std::chrono::seconds limit, bool* hung) {
  c.setGreetingWait(waitMs);
  auto result = std::async(std::launch::async, [&] { return c.connect("127.0.0.1", port); });
  *hung = result.wait_for(limit) != std::future_status::ready;
  if (*hung) shutdown(c.socket(), SHUT_RDWR);
  return result.get();
}

}  // namespace

TEST(Limits, ClientGreetingWaitEndsWithAnErrorNamingTheServer) {
  {
    SilentListener silent(false);
    Client c;
    bool hung = false;
    auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(connectBounded(c, silent.port, 400, 5s, &hung), kNoConnection);
    EXPECT_FALSE(hung);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);
    EXPECT_EQ(c.errorText(), "the repository server at 127.0.0.1 port " + std::to_string(silent.port) +
                                 " sent no greeting within 0.4 seconds");
    EXPECT_FALSE(c.connected());
  }
  {
    SilentListener closing(true);
    Client c;
    bool hung = false;
    EXPECT_EQ(connectBounded(c, closing.port, 5000, 5s, &hung), kNoConnection);
    EXPECT_FALSE(hung);
    EXPECT_NE(c.errorText().find("127.0.0.1 port " + std::to_string(closing.port) +
                                 " closed the connection without a greeting"),
              std::string::npos)
        << c.errorText();
    // The admin tool passes the reason on.
    fs::path out = fs::temp_directory_path() / ("talmnctl_greeting_" + std::to_string(getpid()));
    pid_t pid = spawn("talmnctl", {"stat", "127.0.0.1"}, {{"TALMN_CTRL_PORT", std::to_string(closing.port)}},
                      fs::temp_directory_path(), out);
    EXPECT_EQ(waitFor(pid, 20), 0);
    std::string text = slurp(out);
    fs::remove(out);
    EXPECT_NE(text.find("Unable to connecto to TALMN at [127.0.0.1]"), std::string::npos) << text;
    EXPECT_NE(text.find("closed the connection without a greeting"), std::string::npos) << text;
  }
}

TEST(Limits, IdleAndStalledConnectionsFreeTheirSlots) {
  TalmnServer server("idle", {"-M2", "-s1"});
  server.setEnv("TALMN_ACTIVITY_TIMEOUT", "1");
  ASSERT_TRUE(server.start()) << server.output();
  Client idle, stalled, third;
  int rc = -1;
  for (int i = 0; i < 100 && rc != 0; ++i) {  // the start-up probe's slot frees a moment after it quits
    rc = server.connect(idle);
    if (rc != 0) std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(server.connect(stalled), 0);
  std::string options;
  ASSERT_EQ(stalled.text(opGetOptions, &options), 0);
  EXPECT_NE(options.find("Process activity timeout value = [1] sec."), std::string::npos) << options;
  // A request header that promises parameters never sent.
  std::vector<unsigned char> header(12);
  encodeHeader(header.data(), {opLock, 0, 8});
  ASSERT_TRUE(stalled.sendRaw(header.data(), header.size()));
  bool hung = false;
  EXPECT_EQ(connectBounded(third, server.port(), 2000, 5s, &hung), kNoConnection);  // every slot is taken
  EXPECT_FALSE(hung);
  std::this_thread::sleep_for(2500ms);
  EXPECT_EQ(connectBounded(third, server.port(), 2000, 5s, &hung), 0) << third.errorText();
  uint32_t max = 0;
  EXPECT_EQ(third.maxData(&max), 0);
  EXPECT_NE(idle.maxData(&max), 0);  // the server ended it
  third.quit();
  EXPECT_NE(server.log().find("for 1 seconds: connection ended."), std::string::npos) << server.log();
}

// The time limit is one for a whole request: a byte now and then, each well
// within the limit, never makes the request whole in time.
TEST(Limits, AClientThatTricklesBytesLosesItsSlotAsAnIdleOneDoes) {
  TalmnServer server("trickle", {"-M1", "-s1"});
  server.setEnv("TALMN_ACTIVITY_TIMEOUT", "1");
  ASSERT_TRUE(server.start()) << server.output();
  Client trickler;
  int rc = -1;
  for (int i = 0; i < 100 && rc != 0; ++i) {  // the start-up probe's slot frees a moment after it quits
    rc = server.connect(trickler);
    if (rc != 0) std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(rc, 0);
  timeval limit{5, 0};
  setsockopt(trickler.socket(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // A whole opMaxData request, one byte every 0.4 seconds: 4.4 seconds in all.
  std::vector<unsigned char> header(12);
  encodeHeader(header.data(), {opMaxData, 0, 0});
  for (unsigned char& byte : header) {
    std::this_thread::sleep_for(400ms);
    if (!trickler.sendRaw(&byte, 1)) break;
  }
  int32_t result = 0;
  std::vector<unsigned char> data;
  EXPECT_NE(trickler.readReply(&result, &data), 0) << "answered " << result;
  EXPECT_NE(server.log().find("for 1 seconds: connection ended."), std::string::npos) << server.log();
  // The only slot is free again (a moment after the server closed the connection).
  Client next;
  bool hung = false;
  rc = -1;
  for (int i = 0; i < 20 && rc != 0 && !hung; ++i) {
    rc = connectBounded(next, server.port(), 2000, 5s, &hung);
    if (rc != 0) std::this_thread::sleep_for(100ms);
  }
  EXPECT_FALSE(hung);
  EXPECT_EQ(rc, 0) << next.errorText();
  uint32_t max = 0;
  EXPECT_EQ(next.maxData(&max), 0);
  next.quit();
}

TEST(Limits, ABurstOfClientsIsGreetedAtOnce) {
  TalmnServer server("burst");
  ASSERT_TRUE(server.start()) << server.output();
  constexpr int kClients = 96;
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<Client>());
  std::atomic<int> greeted{0};
  std::vector<std::thread> threads;
  for (auto& c : clients)
    threads.emplace_back([&, client = c.get()] {
      client->setGreetingWait(5000);
      if (server.connect(*client) == 0) ++greeted;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(greeted.load(), kClients);
  for (auto& c : clients) c->quit();
}

TEST(Limits, StartUpRefusalsSayWhatIsWrongAndWhere) {
  TalmnServer server("refusals");
  fs::path work = server.work();
  fs::path aFile = server.root() / "plain.txt";
  std::ofstream(aFile) << "x";
  fs::path missing = server.root() / "no-such-folder";
  fs::path logIsFolder = server.root() / "w1", logIsFifo = server.root() / "w2";
  fs::create_directories(logIsFolder / "talmn.log");
  fs::create_directories(logIsFifo);
  ASSERT_EQ(mkfifo((logIsFifo / "talmn.log").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string text;
  } cases[] = {
      {{"-P70000"}, {}, "TALMN: Port number 70000 is too large: a port is a number from 1025 to 65535."},
      {{"-P99999999999"}, {}, "TALMN: Port number 99999999999 is too large: a port is a number from 1025 to 65535."},
      {{"-P1024"}, {}, "TALMN: Port number must be greater than 1024."},
      {{"-W", aFile.string()}, {}, "TALMN: The working directory " + aFile.string() + " is not a folder.\r\n"
                                   "TALMN: Failed to initialize logging."},
      {{"-W", missing.string()}, {}, "TALMN: The working directory " + missing.string() + " does not exist."},
      {{"-W", logIsFolder.string()}, {},
       "TALMN: Cannot open the log file " + (logIsFolder / "talmn.log").string() + ": Is a directory."},
      {{"-W", logIsFifo.string()}, {},
       "TALMN: The log file " + (logIsFifo / "talmn.log").string() + " is not a regular file."},
      {{}, {{"TALMN_ACTIVITY_TIMEOUT", "0"}},
       "TALMN: TALMN_ACTIVITY_TIMEOUT is '0': it must be a number of seconds from 1 to 86400."},
      {{}, {{"TALMN_ACTIVITY_TIMEOUT", "5m"}}, "TALMN_ACTIVITY_TIMEOUT is '5m'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = server.args();
    args.insert(args.end(), c.args.begin(), c.args.end());  // a later option wins
    auto env = server.env();
    for (const auto& [k, v] : c.env) env[k] = v;
    SCOPED_TRACE(c.text);
    pid_t pid = spawn("talmn", args, env, server.root(), server.root() / "server.out");
    EXPECT_EQ(waitFor(pid, 20), 1);
    std::string out = server.output();
    EXPECT_NE(out.find(c.text), std::string::npos) << out;
  }
  EXPECT_EQ(fs::status(logIsFifo / "talmn.log").type(), fs::file_type::fifo);
}

TEST(Limits, StartUpTextsStandOnLinesOfTheirOwn) {
  TalmnServer server("startlines");
  ASSERT_TRUE(server.start()) << server.output();
  std::string out = server.output();
  EXPECT_NE(out.find("\r\nMaximum repository size for NTFS: 16 GB (local file systems only).\r\n"
                     "Maximum repository size for FAT:  2 GB (local file systems only).\r\n"),
            std::string::npos)
      << out;
  size_t host = out.find("\r\nHost operating system: ");
  ASSERT_NE(host, std::string::npos) << out;
  EXPECT_LT(out.find("\r\n", host + 2), out.find("Maximum repository size for NTFS")) << out;
}

TEST(Limits, AFifoInTheFolderIsRefusedWithoutHoldingTheConnection) {
  TalmnServer server("fifo");
  ASSERT_EQ(mkfifo((server.work() / "pipe.dat").c_str(), 0600), 0);
  ASSERT_TRUE(server.start()) << server.output();
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  for (uint32_t mode : {0u, kOpenReadWrite}) {
    auto result = std::async(std::launch::async, [&] { return c.open(mode, "pipe.dat"); });
    bool hung = result.wait_for(5s) != std::future_status::ready;
    if (hung) shutdown(c.socket(), SHUT_RDWR);
    EXPECT_FALSE(hung) << mode;
    EXPECT_EQ(result.get(), kAccessDenied) << mode;
  }
  uint32_t max = 0;
  EXPECT_EQ(c.maxData(&max), 0);
  c.quit();
}
