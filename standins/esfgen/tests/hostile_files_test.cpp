// esfgen given a pipe, a device, a folder, a huge file or an unreadable file
// as each of its inputs, as --out and --keep-checked, and in place of a file
// it writes: each is refused with a line naming it, at once, and nothing it
// was not asked to write changes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "hostile_files.h"

namespace fs = std::filesystem;

namespace {

const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=HOSTAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=HWS\n"
    ":MAINFUN NAME=H-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=HWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-X LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1\n"
    ":ERECORD.\n"
    ":FUNC NAME=H-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-X = 'A';\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] = "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n";
const char kStructure[] = "HOSTAPP 1 Function H-MAIN\n";

class EsfgenHostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/esfgen_hostile_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "parts.esf", std::ios::binary) << kParts;
    std::ofstream(dir_ / "control.txt", std::ios::binary) << kControl;
    std::ofstream(dir_ / "structure.txt", std::ios::binary) << kStructure;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // esfgen with the three good inputs, each replaceable by `swap` (option to
  // path; "parts" for the exchange file), and `extra` options.
  hostile::Result run(const std::map<std::string, std::string>& swap, const std::vector<std::string>& extra = {}) {
    auto pick = [&](const std::string& key, const std::string& fallback) {
      const auto it = swap.find(key);
      return it == swap.end() ? fallback : it->second;
    };
    hostile::Run r;
    r.argv = {ESFGEN_PROGRAM, "--target", "4", "--out", pick("--out", "gen"), "--control",
              pick("--control", "control.txt"), "--structure", pick("--structure", "structure.txt")};
    for (const std::string& e : extra) r.argv.push_back(e);
    r.argv.push_back(pick("parts", "parts.esf"));
    r.cwd = dir_;
    r.seconds = 120;
    return hostile::run(r);
  }
  fs::path dir_;
};

TEST_F(EsfgenHostileFiles, HostileInputsAreRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* option;
    const char* what;
    const char* bound;
  } inputs[] = {{"--control", "the control data", "1048576"},
                {"--structure", "the structure list", "1048576"},
                {"parts", "the exchange file", "268435456"}};
  for (const auto& input : inputs) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      SCOPED_TRACE(std::string(input.option) + " " + hostile::nameOf(kind));
      const std::string path = hostile::make(kind, dir_, "in.txt");
      if (path.empty()) {
        std::printf("skipped: %s as an input: no unreadable file can be made here\n", hostile::nameOf(kind));
        continue;
      }
      const hostile::Result r = run({{input.option, path}});
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.status, 1) << r.out << r.err;
      std::string expected;
      switch (kind) {
        case hostile::Kind::Sparse2G:
          expected = "esfgen: " + std::string(input.what) + " " + path + " is larger than " + input.bound + " bytes";
          break;
        case hostile::Kind::Unreadable:
          expected = "esfgen: cannot read " + std::string(input.what) + " " + path + ": ";
          break;
        default: expected = "esfgen: " + std::string(input.what) + " " + path + " is not a regular file";
      }
      EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
      EXPECT_FALSE(fs::exists(dir_ / "gen" / "HOSTAPP.CBL")) << r.out;
      std::error_code ignored;
      fs::remove_all(dir_ / "gen", ignored);
    }
  }
}

// --out and --keep-checked name folders: anything else there is refused, and
// kept as it was.
TEST_F(EsfgenHostileFiles, OutputFoldersThatAreNoFolders) {
  for (const char* option : {"--out", "--keep-checked"}) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      if (kind == hostile::Kind::Folder) continue;  // the folder it asks for
      SCOPED_TRACE(std::string(option) + " " + hostile::nameOf(kind));
      std::string path = hostile::make(kind, dir_, "where", true);
      if (kind == hostile::Kind::Unreadable) {
        path = (dir_ / "where").string();
        std::ofstream(path) << "old";
        chmod(path.c_str(), 0);
      }
      const std::string before = hostile::state(path);
      const hostile::Result r = option == std::string("--out") ? run({{"--out", path}})
                                                              : run({}, {"--check", "--keep-checked", path});
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.status, 1) << r.out << r.err;
      EXPECT_EQ(r.err, "esfgen: " + path + " is a file, not a folder: " + option + " names the folder the files go to\n");
      EXPECT_EQ(hostile::state(path), before);
      std::error_code ignored;
      if (path.rfind(dir_.string(), 0) == 0) fs::remove_all(path, ignored);
      fs::remove_all(dir_ / "gen", ignored);
    }
  }
}

// A node that is no regular file under the name of a file the run writes is
// refused, --force or not, and nothing is written; a huge or unreadable
// regular file there is an old output that --force replaces.
TEST_F(EsfgenHostileFiles, NodesUnderAnOutputsName) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    fs::create_directory(dir_ / "gen");
    std::string path = hostile::make(kind, dir_ / "gen", "HOSTAPP.CBL", true);
    if (kind == hostile::Kind::Unreadable) {
      path = (dir_ / "gen" / "HOSTAPP.CBL").string();
      std::ofstream(path) << "old";
      chmod(path.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(path);
    const hostile::Result r = run({}, {"--force"});
    EXPECT_FALSE(r.timedOut);
    if (regular) {
      EXPECT_EQ(r.status, 0) << r.out << r.err;
      EXPECT_NE(hostile::slurp(path).find("HOSTAPP"), std::string::npos);
    } else {
      EXPECT_EQ(r.status, 1) << r.out << r.err;
      const std::string why = kind == hostile::Kind::Folder ? " is a folder" : " is not a regular file";
      EXPECT_NE(r.err.find("esfgen: gen/HOSTAPP.CBL" + why + "\nesfgen: nothing written"), std::string::npos)
          << r.err;
      EXPECT_EQ(hostile::state(path), before);
    }
    std::error_code ignored;
    fs::remove_all(dir_ / "gen", ignored);
  }
}

}  // namespace
