// The launchers as programs, against the virtual machine stand-in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hostile_files.h"
#include "service_host.h"

namespace fs = std::filesystem;

namespace {

struct Launch {
  std::string program;                       // vex, ytvio, vexntsrv
  std::string argv0;                         // what the program sees as its path
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  fs::path cwd;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

pid_t start(const Launch& l, const fs::path& out) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!l.cwd.empty() && chdir(l.cwd.c_str()) != 0) _exit(120);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    const fs::path err = out.string() + ".err";
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(errFd, 2);
    for (const auto& [k, v] : l.env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<std::string> words{l.argv0.empty() ? l.program : l.argv0};
    words.insert(words.end(), l.args.begin(), l.args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string path = std::string(OUTPUT_DIR) + "/" + l.program;
    execv(path.c_str(), argv.data());
    _exit(121);
  }
  return pid;
}

int finish(pid_t pid) {
  for (int i = 0; i < 3000; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

class Launchers : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("launchers_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "D");
    fs::create_directories(root / "cwd");
    fs::create_directories(root / "host");
    log = root / "vm.log";
    ui = root / "ui.log";
  }
  void TearDown() override { fs::remove_all(root); }

  Launch launch(const std::string& program, std::vector<std::string> args) {
    Launch l;
    l.program = program;
    l.args = std::move(args);
    l.cwd = root / "cwd";
    l.env = {{"YTVM40_LOG", log.string()}, {"UI_RECORD_FILE", ui.string()},
             {"SERVICE_HOST_DIR", (root / "host").string()}, {"XDG_RUNTIME_DIR", root.string()}};
    return l;
  }
  int run(const Launch& l) { return finish(start(l, root / "stdout.txt")); }
  void image(const fs::path& p, const std::string& script) { std::ofstream(p) << script; }
  std::string vmLog() { return slurp(log); }

  fs::path root, log, ui;
};

}  // namespace

TEST_F(Launchers, ImageProbesAndMissingImage) {
  Launch l = launch("vex", {"-nosplash"});
  l.argv0 = (root / "D" / "app").string();
  EXPECT_EQ(run(l), 33);
  EXPECT_NE(vmLog().find("YtReportError 33 record"), std::string::npos);
  image(root / "cwd" / "image", "exit 3\n");
  EXPECT_EQ(run(l), 3);
  image(root / "cwd" / "app.icx", "exit 4\n");
  EXPECT_EQ(run(l), 4);
  image(root / "D" / "app.icx", "exit 5\n");
  EXPECT_EQ(run(l), 5);
  std::string vm = vmLog();
  EXPECT_NE(vm.find("YtFileOpen " + (root / "D" / "app.icx").string() + " 1 0 -> missing\nYtFileOpen app.icx 1 0 -> missing\nYtFileOpen image 1 0 -> missing"), std::string::npos) << vm;
}

// A run that finds no image says so on standard error, with the files it
// tried, and exits 33.
TEST_F(Launchers, NoImageIsExplained) {
  for (const char* program : {"vex", "ytvio"}) {
    SCOPED_TRACE(program);
    Launch l = launch(program, {"-nosplash"});
    l.argv0 = (root / "D" / "app").string();
    EXPECT_EQ(run(l), 33);
    EXPECT_EQ(slurp(root / "stdout.txt.err"),
              std::string(program) + ": Exit due to error: 33 - Could not open image file: no image named " +
                  "(IMAGE.icx or -iIMAGE), and none of " + (root / "D" / "app.icx").string() +
                  ", app.icx and image in the current folder\n");
  }
}

TEST_F(Launchers, StartUpSequenceAndFailures) {
  image(root / "cwd" / "x.icx", "print hello\nexit 0\n");
  Launch l = launch("ytvio", {"x.icx"});
  EXPECT_EQ(run(l), 0);
  std::string vm = vmLog();
  const char* order[] = {"YtInitializeImage", "YtSetGlobalHInstance 0 messageLevel=0", "YtInitializeTargetInterface",
                         "YtPrivateParseCommandLineOptions", "YtParseIniFileOptions", "YtLoadFileImage x.icx",
                         "YtExecuteImage", "YtShutDownTargetInterface", "YtShutdownImage"};
  size_t at = 0;
  for (const char* step : order) {
    size_t found = vm.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << "\n" << vm;
    at = found;
  }
  EXPECT_NE(slurp(root / "stdout.txt").find("hello\n"), std::string::npos);

  struct Case {
    const char* program;
    const char* fail;
    int code;
    const char* logged;
  } cases[] = {
      {"vex", "YtInitializeImage", 12, "YtReportError 12 none"},
      {"ytvio", "YtInitializeImage", 12, "YtReportError 12 none"},
      {"vex", "YtInitializeTargetInterface=17", 17, "YtReportError 17 record"},
      {"ytvio", "YtLoadFileImage=34", 34, "YtReportError 34 record"},
  };
  for (const auto& c : cases) {
    fs::remove(log);
    Launch f = launch(c.program, {"-nosplash", "x.icx"});
    f.env["YTVM40_FAIL"] = c.fail;
    EXPECT_EQ(run(f), c.code) << c.program << " " << c.fail;
    EXPECT_NE(vmLog().find(c.logged), std::string::npos) << c.program << " " << c.fail << "\n" << vmLog();
  }
}

TEST_F(Launchers, ExitCodesInTheQuietBandAreReportedOnlyByTheConsoleLauncher) {
  image(root / "cwd" / "x.icx", "exit 9050\n");
  EXPECT_EQ(run(launch("vex", {"-nosplash", "x.icx"})), 9050 & 0xFF);
  EXPECT_EQ(vmLog().find("YtReportError"), std::string::npos);
  EXPECT_EQ(run(launch("ytvio", {"x.icx"})), 9050 & 0xFF);
  EXPECT_NE(vmLog().find("YtReportError 9050 record"), std::string::npos);
  fs::remove(log);
  image(root / "cwd" / "x.icx", "exit 8999\n");
  run(launch("vex", {"-nosplash", "x.icx"}));
  EXPECT_NE(vmLog().find("YtReportError 8999 record"), std::string::npos);
}

TEST_F(Launchers, ConsoleDropsLconInAnyCase) {
  image(root / "cwd" / "x.icx", "exit 0\n");
  EXPECT_EQ(run(launch("ytvio", {"-LCON", "x.icx", "/lcon", "-lconx"})), 0);
  EXPECT_NE(vmLog().find("YtInitializeTargetInterface argc=3 [ytvio] [x.icx] [-lconx]"), std::string::npos) << vmLog();
}

TEST_F(Launchers, SingleInstanceSecondStartExitsZero) {
  image(root / "cwd" / "slow.icx", "sleep 1500\nexit 5\n");
  Launch first = launch("vex", {"-nosplash", "-singleinstance", "slow.icx"});
  pid_t a = start(first, root / "a.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(run(first), 0);
  // Written in capitals the option is another word: this start runs normally.
  image(root / "cwd" / "fast.icx", "exit 6\n");
  EXPECT_EQ(run(launch("vex", {"-nosplash", "-SINGLEINSTANCE", "fast.icx"})), 6);
  // The console launcher's guard is named after its own file.
  EXPECT_EQ(run(launch("ytvio", {"-singleinstance", "fast.icx"})), 6);
  EXPECT_EQ(finish(a), 5);
}

TEST_F(Launchers, SplashWindowIsDrawnUnlessSuppressed) {
  image(root / "cwd" / "x.icx", "sleep 300\nexit 0\n");
  EXPECT_EQ(run(launch("vex", {"x.icx"})), 0);
  std::string drawn = slurp(ui);
  EXPECT_NE(drawn.find("palette of 256 entries, version 0x300"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("created: IDD_SPLASHDIALOG 330x205 at 347,281 control 120"), std::string::npos) << drawn;
  fs::remove(ui);
  EXPECT_EQ(run(launch("vex", {"-nosplash", "x.icx"})), 0);
  EXPECT_FALSE(fs::exists(ui));
}

// The splash window's thread is done before the launcher ends, whenever the
// launcher ends: at once for want of an image (before the thread made its
// window, often) or after an image that ends at once. A thread left running
// used the window records as the program ended and crashed it now and then.
TEST_F(Launchers, SplashThreadEndsBeforeTheLauncher) {
  image(root / "cwd" / "quick.icx", "exit 0\n");
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    fs::remove(ui);
    ASSERT_EQ(run(launch("vex", {})), 33) << slurp(root / "stdout.txt.err");
    EXPECT_EQ(slurp(root / "stdout.txt.err").find("Sanitizer"), std::string::npos);
    std::string drawn = slurp(ui);
    // A window the thread made is closed before the bitmap goes.
    if (drawn.find("IDD_SPLASHDIALOG") != std::string::npos) {
      EXPECT_NE(drawn.find(" closed\n"), std::string::npos) << drawn;
      EXPECT_NE(drawn.find("splash bitmap and palette deleted"), std::string::npos) << drawn;
    }
    ASSERT_EQ(run(launch("vex", {"quick.icx"})), 0) << slurp(root / "stdout.txt.err");
    EXPECT_NE(slurp(ui).find("splash bitmap and palette deleted"), std::string::npos) << slurp(ui);
  }
}

// The machine shows its break button from the module the launcher hands it:
// the windowed launcher carries the dialog and its icon, the console launcher,
// which hands over no module, does not.
TEST_F(Launchers, BreakButtonDialogComesFromTheWindowedLaunchersModule) {
  image(root / "cwd" / "x.icx", "breakbutton\nexit 0\n");
  EXPECT_EQ(run(launch("vex", {"-nosplash", "x.icx"})), 0);
  EXPECT_NE(vmLog().find("breakbutton -> dialog, icon"), std::string::npos) << vmLog();
  std::string drawn = slurp(ui);
  EXPECT_NE(drawn.find("icon BREAKDIALOG_ICON\n"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find(" created: dialog IDD_BREAKDIALOG class \"BreakButtonDialogClass\" caption \"Morvane "
                       "Smalltalk\" font \"MS Sans Serif\" 8 115x15 visible titlebar modalframe\n"),
            std::string::npos)
      << drawn;
  EXPECT_NE(drawn.find(" control 1000 BUTTON default \"Click Here to Interrupt Execution\" at 0,0 115x15\n"),
            std::string::npos)
      << drawn;
  fs::remove(log);
  fs::remove(ui);
  EXPECT_EQ(run(launch("ytvio", {"x.icx"})), 0);
  EXPECT_NE(vmLog().find("breakbutton -> no dialog, no icon"), std::string::npos) << vmLog();
  EXPECT_NE(slurp(ui).find("no dialog IDD_BREAKDIALOG"), std::string::npos) << slurp(ui);
}

TEST_F(Launchers, WindowPrimitivesForwardMessagesIntoTheImage) {
  image(root / "cwd" / "x.icx",
        "call getInstanceHandle\n"
        "call installWindowProc @11,22,33\n"
        "reply i:-5\n"
        "window 15 1 2\n"
        "reply u:4000000000\n"
        "window 16 0 0\n"
        "reply x\n"
        "window 17 0 0\n"
        "fail YtSendMessage\n"
        "window 18 0 0\n"
        "call notifySleepInOS 4242\n"
        "post\n"
        "call notifySleepInOS 0\n"
        "post\n"
        "call notifySleepInOS obj:8\n"
        "exit 0\n");
  EXPECT_EQ(run(launch("vex", {"-nosplash", "x.icx"})), 0);
  std::string vm = vmLog();
  EXPECT_NE(vm.find("call getInstanceHandle -> 1 result="), std::string::npos) << vm;
  EXPECT_EQ(vm.find("call getInstanceHandle -> 1 result=0 "), std::string::npos) << vm;
  EXPECT_NE(vm.find("call installWindowProc -> 1"), std::string::npos) << vm;
  EXPECT_NE(vm.find("YtSendMessage receiver=33 selector=11 depth=0 args=7,15,1,2"), std::string::npos) << vm;
  EXPECT_NE(vm.find("window 15 -> -5"), std::string::npos) << vm;
  EXPECT_NE(vm.find("window 16 -> 4000000000"), std::string::npos) << vm;
  EXPECT_NE(vm.find("window 17 -> 0"), std::string::npos) << vm;
  EXPECT_NE(vm.find("window 18 -> 0"), std::string::npos) << vm;
  EXPECT_NE(vm.find("YtNotifyOnPost hook\ncall notifySleepInOS -> 1 result=obj:0 error=0/0\npost -> hook\n"),
            std::string::npos) << vm;
  EXPECT_NE(vm.find("YtNotifyOnPost none\n"), std::string::npos) << vm;
  EXPECT_NE(vm.find("post -> marked"), std::string::npos) << vm;
  EXPECT_NE(vm.find("call notifySleepInOS -> 0 result=obj:0 error=1/1"), std::string::npos) << vm;
  std::string drawn = slurp(ui);
  EXPECT_NE(drawn.find("post thread 4242 message 0"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("default window procedure window 7 message 17"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("default window procedure window 7 message 18"), std::string::npos) << drawn;
}

class ServiceLauncher : public Launchers {
 protected:
  Launch service(std::vector<std::string> args) {
    Launch l = launch("vexntsrv", std::move(args));
    l.env["SERVICE_HOST_SERVICE"] = "VexSvc";
    return l;
  }
  std::string statusLog() { return slurp(root / "host" / "VexSvc.status"); }
  bool waitForState(uint32_t state) {
    for (int i = 0; i < 1000; ++i) {
      setenv("SERVICE_HOST_DIR", (root / "host").c_str(), 1);
      auto s = platform::service::lastStatus("VexSvc");
      if (s && s->currentState == state) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(ServiceLauncher, RunsConfiguresAndStopsOnRequest) {
  image(root / "work.icx", "call ytServiceConfigure 5 6\nwaitstop\nexit 0\n");
  Launch l = service({"-srvName", "VexSvc", "/SRVWORKINGDIR", root.string(), "-srvDebug", "work.icx"});
  pid_t pid = start(l, root / "stdout.txt");
  ASSERT_TRUE(waitForState(platform::service::kRunning)) << statusLog();
  kill(pid, SIGTERM);
  EXPECT_EQ(finish(pid), 0);
  std::string vm = vmLog();
  EXPECT_NE(vm.find("call ytServiceConfigure -> 1 result=obj:30"), std::string::npos) << vm;
  EXPECT_NE(vm.find("YtPostAsyncMessage receiver=5 selector=6 0\n"), std::string::npos) << vm;
  EXPECT_NE(vm.find("stop message received"), std::string::npos) << vm;
  std::string status = statusLog();
  EXPECT_NE(status.find("state=2 controls=1 exit=0 specific=0 checkpoint=1 waithint=3000\n"), std::string::npos) << status;
  EXPECT_NE(status.find("state=4 controls=1 exit=0 specific=0 checkpoint=0 waithint=0\n"), std::string::npos) << status;
  EXPECT_NE(status.find("state=3 controls=1 exit=0 specific=0 checkpoint=1 waithint=0\n"), std::string::npos) << status;
  auto last = status.substr(status.rfind("type="));
  EXPECT_EQ(last, "type=16 state=1 controls=1 exit=0 specific=0 checkpoint=0 waithint=0\n");
  std::string debug = slurp(l.cwd / "vexntsrv.log");
  EXPECT_EQ(debug.rfind("Main args, argc: 7\n", 0), 0u) << debug;
  const char* lines[] = {"Service starting\n", "[VexNtSrv] YtInitializeImage successful\n",
                         "[VexNtSrv] YtInitializeTargetInterface successful\n", "[VexNtSrv] Command line parms: 7\n",
                         "[VexNtSrv] YtParseCommandLineOptions successful\n", "[VexNtSrv] YtLoadFileImage successful\n",
                         "[VexNtSrv] Smalltalk completed successfully\n"};
  for (const char* line : lines) EXPECT_NE(debug.find(line), std::string::npos) << line << debug;
}

TEST_F(ServiceLauncher, FailuresGiveServiceSpecificCodes) {
  // No working directory.
  EXPECT_EQ(run(service({"-srvName", "VexSvc", "work.icx"})), 0);
  EXPECT_NE(statusLog().find("state=1 controls=1 exit=1066 specific=10203"), std::string::npos) << statusLog();
  EXPECT_NE(slurp(root / "stdout.txt").find("ChangeDirectory error: (0x2) "), std::string::npos);

  // A stop before the image has configured itself.
  fs::remove(root / "host" / "VexSvc.status");
  image(root / "slow.icx", "sleep 1500\nexit 0\n");
  Launch l = service({"/srvname", "VexSvc", "-srvWorkingDir", root.string(), "slow.icx"});
  pid_t pid = start(l, root / "stdout.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  kill(pid, SIGTERM);
  EXPECT_EQ(finish(pid), 0);
  EXPECT_NE(statusLog().find("state=1 controls=1 exit=1066 specific=10201"), std::string::npos) << statusLog();

  // The configure primitive with one argument.
  image(root / "one.icx", "call ytServiceConfigure 5\nexit 7\n");
  EXPECT_EQ(run(service({"-srvName", "VexSvc", "-srvWorkingDir", root.string(), "one.icx"})), 0);
  EXPECT_NE(vmLog().find("call ytServiceConfigure -> 0 result=obj:0 error=17/-1"), std::string::npos) << vmLog();
  std::string status = statusLog();
  EXPECT_EQ(status.substr(status.rfind("type=")), "type=16 state=1 controls=1 exit=1066 specific=7 checkpoint=0 waithint=0\n");

  // Not started by the service host: the dispatcher cannot start.
  Launch plain = launch("vexntsrv", {"-srvName", "VexSvc"});
  EXPECT_EQ(run(plain), 0);
  EXPECT_NE(slurp(root / "stdout.txt").find("StartServiceCtrlDispatcher error: (0x3) "), std::string::npos);
}

// An image that is a pipe, a device, a folder, a huge file or one that cannot
// be read is one that cannot be opened: the run stops at once with status 33
// and a line naming the file, and nothing else is read.
TEST_F(Launchers, AnImageThatIsNoRegularFileWithinTheBoundIsRefused) {
  for (const char* program : {"vex", "ytvio"}) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      SCOPED_TRACE(std::string(program) + " image " + hostile::nameOf(kind));
      const std::string image = hostile::make(kind, root / "cwd", "hostile.icx");
      if (image.empty()) {
        std::printf("skipped: %s as the image: no unreadable file can be made here\n", hostile::nameOf(kind));
        continue;
      }
      Launch l = launch(program, {"-nosplash", "-i" + image});
      EXPECT_EQ(run(l), 33);
      EXPECT_EQ(slurp(root / "stdout.txt.err"),
                std::string(program) + ": Exit due to error: 33 - Could not open image file: " + image + "\n");
      std::error_code ignored;
      if (image.rfind(root.string(), 0) == 0) fs::remove_all(image, ignored);
    }
  }
}

// The ini file holds the machine's optional settings: a pipe, a device, a
// folder, a huge file or an unreadable one in its place is not read (no wait,
// no memory filled), the image runs with the settings it has, and the file
// keeps what it was.
TEST_F(Launchers, AHostileIniFileIsNotRead) {
  image(root / "cwd" / "x.icx", "print ran\nexit 0\n");
  for (const char* program : {"vex", "ytvio"}) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      SCOPED_TRACE(std::string(program) + " ini " + hostile::nameOf(kind));
      const std::string ini = hostile::make(kind, root / "cwd", "hostile.ini");
      if (ini.empty()) {
        std::printf("skipped: %s as the ini file: no unreadable file can be made here\n", hostile::nameOf(kind));
        continue;
      }
      const std::string before = hostile::state(ini);
      Launch l = launch(program, {"-nosplash", "-ini:" + ini, "x.icx"});
      EXPECT_EQ(run(l), 0) << slurp(root / "stdout.txt.err");
      EXPECT_NE(slurp(root / "stdout.txt").find("ran"), std::string::npos);
      EXPECT_EQ(hostile::state(ini), before);
      std::error_code ignored;
      if (ini.rfind(root.string(), 0) == 0) fs::remove_all(ini, ignored);
    }
  }
}

// The service launcher's debug log (/srvDebug) is written in the folder it was
// started in: a pipe, a device or a folder under its name is left as it was,
// the service runs without the log (never waiting on it) and says so on
// standard error; a huge or unreadable regular file is the log's to replace.
TEST_F(ServiceLauncher, ADebugLogThatIsNoRegularFile) {
  image(root / "work.icx", "exit 0\n");
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string log = hostile::make(kind, root / "cwd", "vexntsrv.log", true);
    if (kind == hostile::Kind::Unreadable) {
      log = (root / "cwd" / "vexntsrv.log").string();
      std::ofstream(log) << "old";
      chmod(log.c_str(), 0);
    }
    const std::string before = hostile::state(log);
    fs::remove(root / "host" / "VexSvc.status");
    EXPECT_EQ(run(service({"-srvName", "VexSvc", "-srvWorkingDir", root.string(), "-srvDebug", "work.icx"})), 0);
    const std::string status = statusLog();
    EXPECT_NE(status.find("type=16 state=1 controls=1 exit=0 specific=0"), std::string::npos) << status;
    const std::string err = slurp(root / "stdout.txt.err");
    if (kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable) {
      EXPECT_EQ(slurp(log).rfind("Main args, argc: 7\n", 0), 0u);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_EQ(err, "vexntsrv: vexntsrv.log is not a regular file: no debug log is written\n");
      EXPECT_EQ(hostile::state(log), before);
    }
    std::error_code ignored;
    fs::remove_all(log, ignored);
  }
}
