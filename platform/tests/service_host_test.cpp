/*
 * Checks the service host together with password files, the single-instance guard and the window
 * recorder. The ServiceHost fixture points SERVICE_HOST_DIR at a fresh folder, where the tests
 * look for secrets, the event log and status records and place an accounts file. One test runs a
 * whole service life inside the test process: the dispatcher calls serviceMain, which registers a
 * handler, signals its own process, waits for the control and reports that it stopped. g_control
 * carries the control code from the handler to serviceMain and to the test.
 */
#include "service_host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "instance_guard.h"
#include "password_file.h"
#include "window_standin.h"

namespace fs = std::filesystem;
namespace svc = platform::service;

class ServiceHost : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("svchost_test_" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would make the first install fail as a
    // duplicate.
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("SERVICE_HOST_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SERVICE_HOST_DIR");
    // Set by the dispatcher test; left in place, it would make a later test look like a started
    // service.
    unsetenv("SERVICE_HOST_SERVICE");
    fs::remove_all(dir);
  }
  std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
};

TEST_F(ServiceHost, InstallRemoveAndSecrets) {
  EXPECT_EQ(svc::installService("TALMN", "/opt/talmn -P5000"), 0);
  EXPECT_EQ(svc::installService("TALMN", "/opt/other"), EEXIST);
  // The refused second install must leave the first command line untouched.
  EXPECT_EQ(svc::installedCommandLine("TALMN").value_or(""), "/opt/talmn -P5000");
  ASSERT_TRUE(svc::storeSecret("TALMN", "s3cret"));
  struct stat st{};
  ASSERT_EQ(stat((dir / "secrets" / "TALMN").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(svc::loadSecret("TALMN").value_or(""), "s3cret");
  EXPECT_EQ(svc::removeService("TALMN"), 0);
  // Removing a service takes its stored secret with it.
  EXPECT_FALSE(svc::loadSecret("TALMN").has_value());
  EXPECT_EQ(svc::removeService("TALMN"), ENOENT);
  // Used as a file name, ../x would lead out of the service folder, so the name itself is refused.
  EXPECT_EQ(svc::installService("../x", "y"), EINVAL);
}

TEST_F(ServiceHost, EventsCarryTheirSeverity) {
  // The top two bits of the id choose the severity: 0xC0001002 starts with 11 for ERROR,
  // 0x80001001 with 10 for WARNING and 0x4000101A with 01 for INFORMATION. Several texts are
  // joined by a bar; with none, the line ends after the id.
  svc::writeEvent("TALMN", 0xC0001002, {"5"});
  svc::writeEvent("TALMN", 0x4000101A, {});
  svc::writeEvent("TALMN", 0x80001001, {"900", "x"});
  std::string log = readFile(dir / "events.log");
  EXPECT_NE(log.find("TALMN ERROR 0xC0001002 5\n"), std::string::npos) << log;
  EXPECT_NE(log.find("TALMN INFORMATION 0x4000101A\n"), std::string::npos) << log;
  EXPECT_NE(log.find("TALMN WARNING 0x80001001 900 | x\n"), std::string::npos) << log;
}

namespace {
// Atomic because the handler may run on a different thread from the loop that polls this.
std::atomic<uint32_t> g_control{0};
void handler(uint32_t control) { g_control = control; }
void serviceMain(int argc, char** argv) {
  ASSERT_EQ(argc, 1);
  ASSERT_TRUE(svc::registerControlHandler(argv[0], handler));
  svc::Status s;
  s.currentState = svc::kStartPending;
  s.checkPoint = 1;
  s.waitHint = 3000;
  ASSERT_TRUE(svc::reportStatus(s));
  // The host must already be catching SIGTERM here and turn it into a stop control; the default
  // action would end the whole test process.
  kill(getpid(), SIGTERM);
  // Waits at most 500 times 10 ms, about 5 seconds. If no control arrives, the service still stops
  // and the test fails on g_control instead of hanging.
  for (int i = 0; i < 500 && g_control == 0; ++i) usleep(10000);
  s.currentState = svc::kStopped;
  s.checkPoint = 0;
  s.serviceSpecificExitCode = 10201;
  svc::reportStatus(s);
}
}  // namespace

TEST_F(ServiceHost, DispatcherDeliversStopAndRecordsStates) {
  EXPECT_EQ(svc::runDispatcher("VEXSVC", serviceMain), ESRCH);  // not started by the host
  setenv("SERVICE_HOST_SERVICE", "VEXSVC", 1);
  EXPECT_EQ(svc::startedServiceName(), "VEXSVC");
  EXPECT_EQ(svc::runDispatcher("VEXSVC", serviceMain), 0);
  EXPECT_EQ(g_control.load(), svc::kControlStop);
  auto last = svc::lastStatus("VEXSVC");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->currentState, svc::kStopped);
  EXPECT_EQ(last->serviceSpecificExitCode, 10201u);
  // The status file keeps earlier reports: the line sought is the start-pending one, with
  // checkpoint 1 and wait hint 3000, although the stopped report came later.
  std::string all = readFile(dir / "VEXSVC.status");
  EXPECT_NE(all.find("type=16 state=2 controls=0 exit=0 specific=0 checkpoint=1 waithint=3000\n"),
            std::string::npos) << all;
  EXPECT_FALSE(svc::reportStatus(svc::Status{}));  // no service runs any more
}

TEST_F(ServiceHost, LogonNeedsOwnAccountAndAPrivateAccountsFile) {
  std::string me = svc::currentAccountName();
  // No accounts file exists yet, hence ENOENT.
  EXPECT_EQ(svc::logonUser(me, "pw"), ENOENT);
  fs::path accounts = dir / "accounts";
  std::ofstream(accounts) << "someone other\n" << me << "   " << platform::hashPassword("pw") << "  \n";
  chmod(accounts.c_str(), 0644);
  EXPECT_EQ(svc::logonUser(me, "pw"), EACCES);  // readable by others
  chmod(accounts.c_str(), 0600);
  EXPECT_EQ(svc::logonUser(me, "pw"), 0);
  EXPECT_EQ(svc::logonUser(me, "wrong"), EACCES);
  // The pair matches the first line of the file, yet it is refused with EPERM because it is not
  // the account running the process.
  EXPECT_EQ(svc::logonUser("someone", "other"), EPERM);
}

TEST(PasswordFile, LinesAndFields) {
  struct Case {
    const char* line;
    bool ok;
    const char* user;
    const char* field;
  } cases[] = {
      {"alice secret", true, "alice", "secret"},
      {"alice    secret   \r", true, "alice", "secret"},
      {"bob \t", false, "", ""},
      {"nofield", false, "", ""},
      {"carol  pass word", true, "carol", "pass word"},
  };
  // The user name ends at the first blank, the blanks after it are skipped, and trailing blanks
  // and a carriage return are cut. Blanks inside the field stay, so carol gets "pass word". A line
  // with nothing left for the field is refused.
  for (const auto& c : cases) {
    auto r = platform::parsePasswordLine(c.line);
    ASSERT_EQ(r.has_value(), c.ok) << c.line;
    if (r) {
      EXPECT_EQ(r->user, c.user);
      EXPECT_EQ(r->field, c.field);
    }
  }
  std::string h = platform::hashPassword("pw");
  EXPECT_TRUE(platform::isHashedPasswordField(h));
  EXPECT_TRUE(platform::passwordMatchesField("pw", h));
  EXPECT_FALSE(platform::passwordMatchesField("pW", h));
  EXPECT_NE(platform::hashPassword("pw"), h);  // fresh salt each time
  // A field that is not in hashed form is compared as plain text, and in full.
  EXPECT_TRUE(platform::passwordMatchesField("plain", "plain"));
  EXPECT_FALSE(platform::passwordMatchesField("plain", "plainx"));
}

TEST(PasswordFile, FileLookUp) {
  fs::path p = fs::temp_directory_path() / ("pwfile_" + std::to_string(getpid()));
  // Line order matters: "broken" has no field and ends the search, so zed below it is not found.
  // Names are case-sensitive, which makes alice and Alice two users.
  std::ofstream(p) << "alice secret  \nAlice other\nbroken\nzed late\n";
  using platform::PasswordCheck;
  EXPECT_EQ(platform::checkPasswordFile(p, "alice", "secret"), PasswordCheck::Match);
  EXPECT_EQ(platform::checkPasswordFile(p, "alice", "other"), PasswordCheck::Mismatch);
  EXPECT_EQ(platform::checkPasswordFile(p, "Alice", "other"), PasswordCheck::Match);
  EXPECT_EQ(platform::checkPasswordFile(p, "ALICE", "secret"), PasswordCheck::UnknownUser);
  EXPECT_EQ(platform::checkPasswordFile(p, "zed", "late"), PasswordCheck::UnknownUser);  // after a line without a blank
  int err = 0;
  EXPECT_EQ(platform::checkPasswordFile("/nonexistent/passwd.dat", "a", "b", &err), PasswordCheck::FileMissing);
  EXPECT_EQ(err, ENOENT);
  fs::remove(p);
}

TEST(InstanceGuard, SecondHolderInTheSameProcessIsRefused) {
  std::string name = "guard_test_" + std::to_string(getpid());
  // Both guards live in one process, so the name must be held by the guard object and not by the
  // process as a whole.
  platform::InstanceGuard a, b;
  EXPECT_EQ(a.acquire(name), platform::InstanceGuard::Result::Acquired);
  EXPECT_EQ(b.acquire(name), platform::InstanceGuard::Result::AlreadyHeld);
  a.release();
  EXPECT_EQ(b.acquire(name), platform::InstanceGuard::Result::Acquired);
  b.release();
  std::remove(platform::InstanceGuard::lockFilePath(name).c_str());
}

TEST(WindowStandIn, RecordsLines) {
  // The recorded lines are shared by the whole process, so earlier ones must go for the count of 1
  // to hold.
  platform::ui::clearRecorded();
  platform::ui::record("dialog 330x205 at 10,20");
  ASSERT_EQ(platform::ui::recorded().size(), 1u);
  EXPECT_EQ(platform::ui::recorded()[0], "dialog 330x205 at 10,20");
}
