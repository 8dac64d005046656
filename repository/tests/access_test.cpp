#include <gtest/gtest.h>

#include <chrono>

#include "server_fixture.h"

using namespace talmn;

TEST(Access, PasswordFileChecking) {
  TalmnServer server("pwfile", {"-rp", "-s1"});
  std::ofstream(server.work() / "passwd.dat") << "alice secret   \n"
                                              << "bob " << platform::hashPassword("hashed") << "\n"
                                              << "broken\n"
                                              << "carol late\n";
  ASSERT_TRUE(server.start()) << server.output();
  server.makeRepository("r.dat", 1280);
  struct Case {
    const char* user;
    const char* password;
    int result;
  } cases[] = {
      {"alice", "secret", 0}, {"alice", "Secret", kFailed}, {"ALICE", "secret", kPasswordFile},
      {"bob", "hashed", 0},   {"bob", "other", kFailed},    {"carol", "late", kPasswordFile},
  };
  for (const auto& c : cases) {
    Client client;
    ASSERT_EQ(server.connect(client), 0);
    EXPECT_EQ(client.open(66, "r.dat"), kAccessDenied) << c.user;  // not verified yet
    EXPECT_EQ(client.verifyUser(c.user, c.password), c.result) << c.user << " " << c.password;
    EXPECT_EQ(client.open(66, "r.dat"), c.result == 0 ? 0 : kAccessDenied) << c.user;
  }
  EXPECT_NE(server.log().find("Password verification failed"), std::string::npos);
  EXPECT_NE(server.log().find("holds passwords in plain text."), std::string::npos);
}

TEST(Access, EachRequestAsksForItsOwnPermission) {
  TalmnServer server("permissions", {"-rp", "-s1"});
  std::ofstream(server.work() / "passwd.dat") << "alice " << platform::hashPassword("secret") << "\n";
  ASSERT_TRUE(server.start()) << server.output();
  server.makeRepository("r.dat", 1280);
  // Who may make the request: anyone, a verified client, or only the starter.
  enum class Needs { kNothing, kVerification, kStarter };
  struct Case {
    uint32_t opcode;
    std::vector<unsigned char> params;
    Needs needs;
  } cases[] = {
      {opOpen, ParamBuilder().word(66).text("r.dat").bytes, Needs::kVerification},
      {opCreate, ParamBuilder().word(0).text("new.dat").bytes, Needs::kVerification},
      {opGetCWD, {}, Needs::kVerification},
      {opSetCWD, ParamBuilder().text(".").bytes, Needs::kVerification},
      {opFileCompare, ParamBuilder().word(6).word(0).text("r.dat").text("r.dat", false).bytes,
       Needs::kVerification},
      {opGetDirList, ParamBuilder().text("*.dat").bytes, Needs::kVerification},
      {opLogLevel, ParamBuilder().word(2).bytes, Needs::kStarter},
      {opKillConnection, ParamBuilder().word(999).bytes, Needs::kStarter},
      {opMaxData, {}, Needs::kNothing},
      {opGetVersion, {}, Needs::kNothing},
      {opQueryPasswdChecking, {}, Needs::kNothing},
      {opGetStatistics, {}, Needs::kNothing},
      {opStopTALMN, {}, Needs::kStarter},
  };
  Client stranger, alice;
  ASSERT_EQ(server.connect(stranger), 0);
  ASSERT_EQ(server.connect(alice), 0);
  ASSERT_EQ(alice.verifyUser("alice", "secret"), 0);
  for (const auto& c : cases) {
    std::vector<unsigned char> d;
    int asStranger = stranger.request(c.opcode, c.params, &d);
    int asAlice = alice.request(c.opcode, c.params, &d);
    const char* name = opcodeInfo(c.opcode).name;
    if (c.needs == Needs::kNothing) EXPECT_NE(asStranger, kAccessDenied) << name;
    else EXPECT_EQ(asStranger, kAccessDenied) << name;
    if (c.needs == Needs::kStarter) EXPECT_EQ(asAlice, kAccessDenied) << name;
    else EXPECT_NE(asAlice, kAccessDenied) << name;
  }
  uint32_t max = 0;
  EXPECT_EQ(stranger.maxData(&max), 0);  // the server still runs
}

TEST(Access, FailedVerificationsAreSlowAndLimited) {
  TalmnServer server("throttle");
  ASSERT_TRUE(server.start()) << server.output();
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c.verifyUser("", "guess"), -kNativeFailed);
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3500));
  EXPECT_EQ(c.verifyUser("", "guess"), -kNativeFailed);
  uint32_t max = 0;
  EXPECT_NE(c.maxData(&max), 0);  // the fifth failure closed the connection
}

TEST(StartUp, PortsInstancesAndOptions) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* text;
  } cases[] = {
      {{"-P1024"}, 1, "TALMN: Port number must be greater than 1024.\n"},
      {{"-s4"}, 1, "TALMN: Logging level must be within the range 0-2.\n"},
      {{"-A2"}, 1, "TALMN: Valid -A options are -A0(default) or -A1.\n"},
      {{"x"}, 1, "\r\nTALMN: Invalid option x, options must be preceeded by a '-'\r\n"},
      {{"-Z5"}, 1, "TALMN: TALMN started with an invalid option\n"},
      {{"-P-5"}, 1, "Option arguments must be positive numbers.\r\n"},
      {{"-Pxx"}, 1, "A numeric value is required.\r\n"},
      {{"-lfx"}, 1, "TALMN: -lf syntax is '-lf <string>', where string is the log file name.\n"},
      {{"-h"}, 1, "       -w turn on lock tracking.\nNOTE: All numerical values are specified in decimal.\n"},
  };
  for (const auto& c : cases) {
    TalmnServer server("opts");
    fs::path out = server.root() / "out.txt";
    pid_t pid = spawn("talmn", c.args, server.env(), server.root(), out);
    EXPECT_EQ(waitFor(pid, 20), c.exitCode) << c.args[0];
    EXPECT_NE(slurp(out).find(c.text), std::string::npos) << c.args[0] << "\n" << slurp(out);
  }
  // -P1025 and -s3 are accepted; a second instance exits 1.
  TalmnServer first("first", {"-s3"}, "127.0.0.1", 1025);
  TalmnServer again("again");
  ASSERT_TRUE(first.start()) << first.output();
  auto env = first.env();
  pid_t pid = spawn("talmn", {"-P" + std::to_string(again.port()), "-u", "x"}, env, again.root(), again.root() / "o.txt");
  EXPECT_EQ(waitFor(pid, 20), 1);
  EXPECT_NE(slurp(again.root() / "o.txt").find("TALMN: TALMN is already running, only one instance is supported.\r\n"),
            std::string::npos);
  // A clean stop is a clean end.
  EXPECT_EQ(first.stop(), 0);
  EXPECT_NE(first.output().find("\r\nTALMN: Unloading...\r\n"), std::string::npos);
  std::string log = first.log();
  EXPECT_NE(log.find(" Initial Logging level: [Debug]\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" Seconds to wait for a lock: [1]\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("TALMN stopped using talmnctl stop."), std::string::npos) << log;
}

// A start that is refused says why and never that the server started; the
// logon takes the account's password from -p and checks it in the accounts file.
TEST(StartUp, ARefusedStartSaysWhyAndNeverThatItStarted) {
  TalmnServer server("logon");
  const std::string user = server.args()[4], accounts = (server.root() / "host" / "accounts").string();
  auto without = [&](size_t first, size_t count) {
    auto args = server.args();
    args.erase(args.begin() + static_cast<long>(first), args.begin() + static_cast<long>(first + count));
    return args;
  };
  auto with = [&](size_t at, const std::string& value) {
    auto args = server.args();
    args[at] = value;
    return args;
  };
  const struct {
    const char* what;
    std::vector<std::string> args;
    bool accountsFile;
    std::string why;
  } cases[] = {
      {"no -u", without(3, 2), true, "TALMN: No user specified for login using option -u.\r\n"},
      {"no -p", without(5, 2), true, "TALMN: no password given: give the password of " + user + " with -p.\r\n"},
      {"-p without a value", without(6, 1), true, "TALMN: no password given"},
      {"a wrong password", with(6, "wrong"), true,
       "TALMN: the password given with -p is not the one of " + user + " in " + accounts + ", or others may read"},
      {"another account", with(4, "someoneelse"), true,
       "TALMN: the server logs on only as the account it runs under, " + user + ".\r\n"},
      {"no accounts file", server.args(), false, "TALMN: there is no accounts file " + accounts + ".\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.accountsFile) fs::rename(accounts, accounts + ".away");
    const fs::path out = server.root() / "o.txt";
    pid_t pid = spawn("talmn", c.args, server.env(), server.root(), out);
    EXPECT_EQ(waitFor(pid, 20), 1);
    if (!c.accountsFile) fs::rename(accounts + ".away", accounts);
    const std::string text = slurp(out);
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
    EXPECT_EQ(text.find("TALMN started"), std::string::npos) << text;
    EXPECT_EQ(server.log().find("TALMN started"), std::string::npos) << server.log();
  }
  // The logon error keeps its own words around the reason.
  const fs::path out = server.root() / "o.txt";
  pid_t pid = spawn("talmn", with(4, "someoneelse"), server.env(), server.root(), out);
  EXPECT_EQ(waitFor(pid, 20), 1);
  EXPECT_NE(slurp(out).find("TALMN: Logon error for user someoneelse, check password"), std::string::npos);
}

TEST(StartUp, RunsAsAServiceAndWritesEvents) {
  TalmnServer server("service");
  auto env = server.env();
  // Installed with its options; the password goes to the secret store.
  std::vector<std::string> install{"-install"};
  for (auto& a : server.args()) install.push_back(a);
  pid_t pid = spawn("talmn", install, env, server.root(), server.root() / "install.txt");
  EXPECT_EQ(waitFor(pid, 20), 0);
  EXPECT_NE(slurp(server.root() / "install.txt").find("TALMN installed.\n"), std::string::npos);
  std::string stored = slurp(server.root() / "host" / "services" / "TALMN");
  EXPECT_EQ(stored.find(" pw"), std::string::npos) << stored;
  EXPECT_EQ(slurp(server.root() / "host" / "secrets" / "TALMN"), "pw");

  env["SERVICE_HOST_SERVICE"] = "TALMN";
  pid = spawn("talmn", {}, env, server.root(), server.root() / "svc.txt");
  bool up = false;
  for (int i = 0; i < 500 && !up; ++i) {
    Client probe;
    up = server.connect(probe) == 0;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(up) << slurp(server.root() / "svc.txt");
  kill(pid, SIGTERM);
  EXPECT_EQ(waitFor(pid, 20), 0);
  std::string events = slurp(server.root() / "host" / "events.log");
  EXPECT_NE(events.find("TALMN INFORMATION 0x4000101A"), std::string::npos) << events;
  EXPECT_NE(events.find("TALMN INFORMATION 0x40001018"), std::string::npos) << events;
  setenv("SERVICE_HOST_DIR", (server.root() / "host").c_str(), 1);
  auto last = platform::service::lastStatus("TALMN");
  unsetenv("SERVICE_HOST_DIR");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->currentState, platform::service::kStopped);

  pid = spawn("talmn", {"-remove"}, server.env(), server.root(), server.root() / "remove.txt");
  EXPECT_EQ(waitFor(pid, 20), 0);
  EXPECT_NE(slurp(server.root() / "remove.txt").find("TALMN removed.\n"), std::string::npos);
}
