// Every path a client names stays inside the server's working folder, whatever
// the password setting and however the client got verified: absolute paths,
// "..", links that lead out and the shared current folder alike. The service
// host's account file is the server's own even where it lies inside that folder.
#include <gtest/gtest.h>

#include "server_fixture.h"

using namespace talmn;

namespace {

struct Setting {
  const char* name;
  std::vector<std::string> options;
  bool hostInsideWork;  // the service host's folder (accounts) lies inside -W
  bool ownAccount;      // verify as the server's own account (native checking)
};

// The current folder as opGetCWD reports it.
std::string currentFolder(Client& c) {
  std::vector<unsigned char> d;
  if (c.request(opGetCWD, {}, &d) != 0 || d.size() < 5) return "?";
  return std::string(reinterpret_cast<const char*>(d.data() + 4));
}

// The first word of an opGetDirList answer: a byte count or an error code.
int32_t listWord(Client& c, const std::string& pattern) {
  std::vector<unsigned char> d;
  int rc = c.request(opGetDirList, ParamBuilder().text(pattern).bytes, &d);
  if (rc != 0) return rc;
  return d.size() >= 4 ? static_cast<int32_t>(bytes::rd32be(d.data())) : 1;
}

}  // namespace

TEST(Confinement, AVerifiedClientReachesNothingOutsideTheWorkingFolder) {
  const Setting settings[] = {
      {"password file", {"-rp"}, false, false},
      {"native", {"-rn"}, false, true},
      {"unchecked", {"-rd"}, false, false},
      {"password file, service host inside the folder", {"-rp"}, true, false},
  };
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.name);
    TalmnServer server("confine", setting.options);
    const fs::path root = server.root(), work = server.work();
    fs::path host = root / "host";
    fs::create_directories(work / "sub");
    if (setting.hostInsideWork) {
      host = work / "svc";
      fs::create_directories(host);
      fs::copy_file(root / "host" / "accounts", host / "accounts");
      fs::create_directories(host / "secrets");
      std::ofstream(host / "secrets" / "TALMN") << "pw";
      fs::create_hard_link(host / "accounts", work / "sub" / "accounts.dat");
      server.setEnv("SERVICE_HOST_DIR", host.string());
    }
    const std::string accounts = slurp(host / "accounts");
    std::ofstream(work / "passwd.dat") << "alice secret\n";
    std::ofstream(root / "outside.txt") << "outside\n";
    fs::create_directory_symlink(root, work / "out");
    fs::create_symlink(root / "outside.txt", work / "link.txt");
    fs::create_symlink(root / "made-dangling.dat", work / "dangling.dat");
    ASSERT_TRUE(server.start()) << server.output();
    server.makeRepository("r.dat", 1280);
    const std::string workReal = fs::canonical(work).string();

    Client c;
    ASSERT_EQ(server.connect(c), 0);
    if (setting.ownAccount) {
      ASSERT_EQ(c.verifyUser(platform::service::currentAccountName(), "pw"), 0);
    } else {
      ASSERT_EQ(c.verifyUser("alice", "secret"), 0);
    }

    std::vector<std::string> reads = {"/etc/shadow", "\\etc\\shadow", "C:/etc/shadow", "../../../../etc/shadow",
                                      (root / "outside.txt").string(), "../outside.txt", "sub/../../outside.txt",
                                      "out/outside.txt", "link.txt", (host / "accounts").string()};
    if (setting.hostInsideWork) {
      for (const char* own : {"svc/accounts", "svc/Accounts", "sub/../svc/accounts", "svc/secrets/TALMN", "sub/accounts.dat"})
        reads.push_back(own);
    } else {
      reads.push_back("../host/accounts");
    }
    for (const auto& path : reads) {
      SCOPED_TRACE("open " + path);
      EXPECT_EQ(c.open(0, path), kAccessDenied);
      EXPECT_EQ(c.open(kOpenSharedReadWrite, path), kAccessDenied);
      std::vector<unsigned char> out;
      EXPECT_NE(c.read(0, 64, &out), 0);
      EXPECT_TRUE(out.empty());
    }

    struct Made {
      std::string asked;
      fs::path lands;
    };
    std::vector<Made> creates = {{(root / "made-abs.dat").string(), root / "made-abs.dat"},
                                 {"../made-up.dat", root / "made-up.dat"},
                                 {"sub/../../made-up2.dat", root / "made-up2.dat"},
                                 {"out/made-link.dat", root / "made-link.dat"},
                                 {"dangling.dat", root / "made-dangling.dat"},
                                 {(host / "accounts").string(), host / "accounts"}};
    if (setting.hostInsideWork) {
      creates.push_back({"svc/accounts", host / "accounts"});
      creates.push_back({"svc/secrets/OTHER", host / "secrets" / "OTHER"});
    }
    for (const auto& made : creates) {
      SCOPED_TRACE("create " + made.asked);
      bool existed = fs::exists(made.lands);
      EXPECT_EQ(c.create(made.asked), kAccessDenied);
      EXPECT_EQ(fs::exists(made.lands), existed);
    }
    EXPECT_EQ(slurp(host / "accounts"), accounts);
    EXPECT_EQ(slurp(root / "outside.txt"), "outside\n");

    // The one current folder every client shares stays inside.
    for (const std::string& folder : {std::string("/"), std::string(".."), std::string("out"), root.string(),
                                      std::string("../host/x"), std::string("/etc/*")}) {
      SCOPED_TRACE("setcwd " + folder);
      std::vector<unsigned char> d;
      EXPECT_EQ(c.request(opSetCWD, ParamBuilder().text(folder).bytes, &d), kAccessDenied);
      EXPECT_EQ(currentFolder(c), workReal);
    }
    for (const std::string& pattern : {std::string("/etc/*"), std::string("../*"), std::string("out/*")}) {
      SCOPED_TRACE("list " + pattern);
      EXPECT_EQ(listWord(c, pattern), kAccessDenied);
    }

    // What lies inside is served as before.
    ASSERT_EQ(c.open(kOpenSharedReadWrite, "r.dat"), 0);
    std::vector<unsigned char> head;
    ASSERT_EQ(c.read(0, 4, &head), 0);
    EXPECT_EQ(std::string(head.begin(), head.end()), "4321");
    EXPECT_EQ(c.open(0, (work / "r.dat").string()), 0);
    EXPECT_EQ(c.create("sub/new.dat"), 0);
    EXPECT_TRUE(fs::exists(work / "sub" / "new.dat"));
    std::vector<unsigned char> d;
    ASSERT_EQ(c.request(opSetCWD, ParamBuilder().text("sub").bytes, &d), 0);
    EXPECT_EQ(currentFolder(c), workReal + "/sub");
    EXPECT_EQ(c.open(0, "../r.dat"), 0);
    EXPECT_GT(listWord(c, "*.dat"), 2);
    ASSERT_EQ(c.request(opSetCWD, ParamBuilder().text("..").bytes, &d), 0);
    EXPECT_EQ(currentFolder(c), workReal);
    c.quit();
  }
}
