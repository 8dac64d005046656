// The password file and the log belong to the server: no client may open,
// create, read or overwrite them, under any password setting and by any name
// that leads to them.
#include <gtest/gtest.h>
#include <strings.h>

#include "server_fixture.h"

using namespace talmn;

namespace {

struct Setting {
  const char* name;
  std::vector<std::string> options;
  bool passwordFileExists;
  bool verify;             // the client logs on as alice first
  const char* logName;     // the server's log
};

}  // namespace

TEST(ServerFiles, NoClientReachesThePasswordFileOrTheLog) {
  const Setting settings[] = {
      {"unchecked, no password file yet", {}, false, false, "talmn.log"},
      {"unchecked, password file present", {}, true, false, "talmn.log"},
      {"password file checking", {"-rp"}, true, true, "talmn.log"},
      {"password file checking, own log name", {"-rp", "-lf", "Audit.txt"}, true, true, "Audit.txt"},
  };
  const std::string accounts = "alice secret\n";
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.name);
    TalmnServer server("srvfiles", setting.options);
    fs::create_directories(server.work() / "sub");
    if (setting.passwordFileExists) {
      std::ofstream(server.work() / "passwd.dat") << accounts;
      fs::create_hard_link(server.work() / "passwd.dat", server.work() / "sub" / "hard.dat");
    }
    // A link to where the password file is (or would be) read from.
    fs::create_symlink("../passwd.dat", server.work() / "sub" / "link.dat");
    ASSERT_TRUE(server.start()) << server.output();
    server.makeRepository("r.dat", 1280);
    Client c;
    ASSERT_EQ(server.connect(c), 0);
    if (setting.verify) {
      ASSERT_EQ(c.verifyUser("alice", "secret"), 0);
    }

    std::vector<std::string> names = {"passwd.dat", "PASSWD.DAT", "Passwd.Dat", "sub/../passwd.dat",
                                      "./passwd.dat", "sub/link.dat", setting.logName};
    std::string upperLog = setting.logName;
    for (char& ch : upperLog) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    names.push_back(upperLog);
    names.push_back((server.work() / "passwd.dat").string());  // absolute: refused inside, or reached outside
    names.push_back((server.work() / setting.logName).string());
    if (setting.passwordFileExists) names.push_back("sub/hard.dat");
    for (const auto& name : names) {
      SCOPED_TRACE(name);
      EXPECT_EQ(c.create(name), kAccessDenied);
      EXPECT_EQ(c.open(0, name), kAccessDenied);
      EXPECT_EQ(c.open(kOpenReadWrite, name), kAccessDenied);
      EXPECT_EQ(c.open(kOpenExclusiveReadWrite, name), kAccessDenied);
      // No file is left open for a write or a read to land in.
      const unsigned char bytes[] = "mallory evil\n";
      EXPECT_NE(c.write(0, bytes, sizeof bytes - 1), 0);
      std::vector<unsigned char> out;
      EXPECT_NE(c.read(0, 16, &out), 0);
    }
    if (setting.passwordFileExists) {
      EXPECT_EQ(slurp(server.work() / "passwd.dat"), accounts);
    } else {
      for (const auto& entry : fs::directory_iterator(server.work()))
        EXPECT_NE(strcasecmp(entry.path().filename().c_str(), "passwd.dat"), 0) << entry.path();
    }
    // Other files of the folder are repositories as ever, the other log name too.
    EXPECT_EQ(c.open(kOpenReadWrite, "r.dat"), 0);
    EXPECT_EQ(c.close(), 0);
    EXPECT_EQ(c.create("new.dat"), 0);
    if (std::string(setting.logName) != "talmn.log") {
      EXPECT_EQ(c.create("talmn.log"), 0);
    }
    c.quit();
    EXPECT_NE(slurp(server.work() / setting.logName).find("Failed to open repository 'passwd.dat'. rc is -33"),
              std::string::npos);
  }
}
