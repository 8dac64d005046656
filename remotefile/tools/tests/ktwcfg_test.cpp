// ktwcfg as a program: its command line, the base tree it compiles on, the
// file it writes, and its dump of what a process would load.
#include <gtest/gtest.h>

#include "hostile_files.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ktwdump.h"
#include "ktwext.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

std::string msg(int number) { return "ktw: 7391-4408-" + std::to_string(number) + "  "; }

struct CfgRun {
  int exitCode;
  std::string out;
  bool has(int number) const { return out.find(msg(number)) != std::string::npos; }
};

const char* kAdminSource =
    "DEFAULT_SECURITY(SAME);\nKTW_TARGET(TARGET_SYSTEM(ADM1) MAX_SEND_LIMIT(1024));\n"
    "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(ADM1) TARGET_FILENAME(LIB/F) BASE_CCSID(37) VIEW_CCSID(500));\n";
const char* kUserSource = "KTW_TARGET(TARGET_SYSTEM(NET.USR1) CONVERSATION(RELEASE) MODE_NAME(#BATCH));\n";

class KtwcfgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ktwcfgXXXXXX";
    dir_ = mkdtemp(tmpl);
    for (const char* d : {"user", "admin", "run", "src"}) fs::create_directories(dir_ / d);
    env_["KTWUSER"] = (dir_ / "user").string();
    env_["KTWADMN"] = (dir_ / "admin").string();
    env_["KTWTEST"] = "1";
    env_["XDG_RUNTIME_DIR"] = (dir_ / "run").string();
    env_["CDRASRV"] = CDRA_DATA_DIR;
    env_["PATH"] = std::string(OUTPUT_DIR) + ":/usr/bin:/bin";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  CfgRun run(const std::vector<std::string>& args) {
    fs::path out = dir_ / "out.txt";
    std::string program = std::string(OUTPUT_DIR) + "/ktwcfg";
    pid_t pid = fork();
    if (pid == 0) {
      alarm(120);  // a run that reads or waits for ever ends here, not in a hang
      clearenv();
      for (auto& [k, v] : env_) setenv(k.c_str(), v.c_str(), 1);
      if (chdir((dir_ / "src").c_str()) != 0) _exit(98);
      if (!freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(98);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(97);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::string text = readFile(out);
    // The message table stand-in is not installed beside the program: message 2
    // and the line after it that says where it was looked for.
    const std::string warning = msg(2);
    if (text.rfind(warning, 0) == 0) text.erase(0, text.find('\n', text.find('\n') + 1) + 1);
    return CfgRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
  }
  std::string source(const char* name, const std::string& text) {
    writeFile(dir_ / "src" / name, text);
    return (dir_ / "src" / name).string();
  }
  fs::path userFile() const { return dir_ / "user" / "ktwcfg.ktw"; }
  fs::path adminFile() const { return dir_ / "admin" / "ktwcfg.ktw"; }
  fs::path dir_;
  std::map<std::string, std::string> env_;
};

// Without the conversion service's data, message 106 gives only a status and
// a reason: the line after it names the variable and what it must name.
TEST_F(KtwcfgTest, MissingConversionDataNameTheVariable) {
  const std::string input = source("admin.cfg", kAdminSource);
  const std::string empty = (dir_ / "src").string();
  const std::string what = "; it must name the folder of the service's configuration and data (the build's is " +
                           std::string(CDRA_DATA_DIR) + ").\n";
  struct Case {
    const char* name;
    const char* variable;  // CDRASRV, or null: not set
    std::string line;
  } const cases[] = {
      {"not set", nullptr, "\tThe character conversion service found no CCSID resource: CDRASRV is not set" + what},
      {"a folder without the data", empty.c_str(),
       "\tThe character conversion service found no CCSID resource in CDRASRV=" + empty + what},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.variable) env_["CDRASRV"] = c.variable;
    else env_.erase("CDRASRV");
    const CfgRun r = run({"-q", input});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_TRUE(r.has(106)) << r.out;
    const size_t at = r.out.find(c.line);
    ASSERT_NE(at, std::string::npos) << r.out;
    // Once, however many conversions meet the missing data.
    EXPECT_EQ(r.out.find(c.line, at + 1), std::string::npos) << r.out;
    for (const fs::path& image : {userFile(), adminFile(), dir_ / "src" / "ktwcfg.ktw"})
      EXPECT_FALSE(fs::exists(image)) << image;
  }
}

TEST_F(KtwcfgTest, CommandLines) {
  std::string input = source("a.cfg", kUserSource);
  struct Case {
    std::vector<std::string> args;
    std::vector<int> messages;
  } cases[] = {
      {{}, {89}},
      {{"-c", "-i"}, {6, 89}},
      {{"-q", "-q"}, {6, 89}},
      {{"-Q", "-q", input}, {6, 89}},
      {{"-x", input}, {6, 89}},
      {{"-c", input}, {5}},
      {{input, "out.ktw", "third"}, {5}},
      {{std::string(251, 'f')}, {7}},
      {{"-q"}, {89}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    CfgRun r = run(c.args);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    for (int m : c.messages) EXPECT_TRUE(r.has(m)) << m << "\n" << r.out;
    EXPECT_FALSE(r.has(1)) << "no banner before the command line is read";
  }
  EXPECT_FALSE(fs::exists(userFile()));
  EXPECT_FALSE(fs::exists(dir_ / "src" / "out.ktw"));
  // A file argument of 250 characters is taken (and cannot be opened).
  CfgRun longName = run({"-q", std::string(250, 'f')});
  EXPECT_EQ(longName.exitCode, 3) << longName.out;
  EXPECT_TRUE(longName.has(13)) << longName.out;
}

TEST_F(KtwcfgTest, ASyntaxErrorWritesNoFile) {
  CfgRun r = run({"-q", source("bad.cfg", "KTW_TARGET(TARGET_SYSTEM(LU1) BOGUS);\n" + std::string(kUserSource))});
  EXPECT_EQ(r.exitCode, 3) << r.out;
  EXPECT_TRUE(r.has(95)) << r.out;
  EXPECT_FALSE(fs::exists(userFile()));
  CfgRun empty = run({"-q", source("empty.cfg", "")});
  EXPECT_EQ(empty.exitCode, 3);
  EXPECT_TRUE(empty.has(94)) << empty.out;
  EXPECT_FALSE(fs::exists(userFile()));
  CfgRun missing = run({"-q", "missing.cfg"});
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_TRUE(missing.has(13)) << missing.out;
}

// A source that is no regular file is refused before it is opened: a device
// (also through a link) would be read without end, a pipe would wait for its
// writer. A compiled configuration in place of a device is not read either.
TEST_F(KtwcfgTest, ASourceMustBeARegularFile) {
  fs::create_symlink("/dev/zero", dir_ / "src" / "zero.cfg");
  ASSERT_EQ(mkfifo((dir_ / "src" / "pipe.cfg").c_str(), 0600), 0);
  fs::create_directory(dir_ / "src" / "folder.cfg");
  for (const std::string input : {"/dev/zero", "zero.cfg", "pipe.cfg", "folder.cfg"}) {
    SCOPED_TRACE(input);
    CfgRun r = run({"-q", input});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find(msg(15) + "Error reading file " + input + ": it is not a regular file."), std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(userFile()));
  }
  // A device in place of the compiled configuration is a file that cannot be
  // read, not a missing one: the run does not go on with the defaults.
  fs::create_symlink("/dev/zero", userFile());
  CfgRun shown = run({"-q", "-c"});
  EXPECT_EQ(shown.exitCode, 3) << shown.out;
  EXPECT_NE(shown.out.find(msg(15) + "Error reading file " + userFile().string() + "."), std::string::npos)
      << shown.out;
}

TEST_F(KtwcfgTest, TheSourceIsNeverItsOwnOutput) {
  const std::string input = source("a.cfg", kUserSource);
  fs::create_symlink(input, dir_ / "src" / "link.cfg");
  for (const std::string& output : {input, std::string("a.cfg"), std::string("link.cfg")}) {
    SCOPED_TRACE(output);
    CfgRun r = run({"-q", "a.cfg", output});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_TRUE(r.out.find(msg(13) + "Error opening file " + output + ".") != std::string::npos) << r.out;
    EXPECT_EQ(readFile(input), kUserSource);
  }
}

TEST_F(KtwcfgTest, BuildsOnTheAdministratorsConfiguration) {
  // Output to the administrator's file starts from the defaults, not from that file.
  ASSERT_EQ(run({"-q", source("old.cfg", "KTW_TARGET(TARGET_SYSTEM(OLD));"), adminFile().string()}).exitCode, 0);
  CfgRun admin = run({source("admin.cfg", kAdminSource), adminFile().string()});
  ASSERT_EQ(admin.exitCode, 0) << admin.out;
  EXPECT_TRUE(admin.has(1)) << admin.out;
  EXPECT_NE(admin.out.find(msg(90) + "Successfully created configuration file: " + adminFile().string() + ".\n"),
            std::string::npos)
      << admin.out;

  ASSERT_EQ(run({"-q", source("user.cfg", kUserSource)}).exitCode, 0);
  CfgRun merged = run({"-q", "-c"});
  EXPECT_EQ(merged.exitCode, 0) << merged.out;
  EXPECT_NE(merged.out.find("TARGET_SYSTEM ( ADM1 )"), std::string::npos) << merged.out;
  EXPECT_NE(merged.out.find("TARGET_SYSTEM ( NET.USR1 )"), std::string::npos) << merged.out;
  EXPECT_EQ(merged.out.find("TARGET_SYSTEM ( OLD )"), std::string::npos) << merged.out;
  // The administrator's default security reaches the user's new target.
  EXPECT_NE(merged.out.find("DEFAULT_SECURITY ( SAME )"), std::string::npos) << merged.out;

  ASSERT_EQ(run({"-q", "-i", source("user.cfg", kUserSource)}).exitCode, 0);
  CfgRun alone = run({"-q", "-C"});
  EXPECT_EQ(alone.exitCode, 0) << alone.out;
  EXPECT_EQ(alone.out.find("ADM1"), std::string::npos) << alone.out;
  EXPECT_NE(alone.out.find("TARGET_SYSTEM ( NET.USR1 )"), std::string::npos) << alone.out;
  EXPECT_NE(alone.out.find("DEFAULT_SECURITY ( PROGRAM )"), std::string::npos) << alone.out;
}

TEST_F(KtwcfgTest, DumpFormats) {
  ASSERT_EQ(run({"-q", "-i", source("a.cfg", kAdminSource)}).exitCode, 0);
  CfgRun r = run({"-q", "-c"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out,
            "\n\nDEFAULT_MAX_SEND_LIMIT ( 4096 ) ;\nDEFAULT_MODE_NAME ( #INTER ) ;\n"
            "DEFAULT_SECURITY ( SAME ) ;\n\n\n"
            "KTW_TARGET  (\n\tTARGET_SYSTEM ( ADM1 )\n\tCONVERSATION ( HOLD ) \n\tMAX_SEND_LIMIT ( 1024 )\n"
            "\tSYSTEM_CCSID ( 500 )\n\tMODE_NAME ( #INTER )\n\tSECURITY ( SAME )\n) ;\n\n\n\n"
            "FILE_DESCRIPTOR_MAP (\n\tTARGET_SYSTEM ( ADM1 )\n\tTARGET_FILENAME ( LIB/F )\n"
            "\tBASE_CCSID ( 37 )\n\tVIEW_CCSID ( 500 ) [ 1.0 ]\n) ;\n\n\n\n");
}

// The dump of `ktwcfg -c` after compiling equals the dump of the tree that was
// packed, layout-form maps with keys included.
TEST_F(KtwcfgTest, DumpAfterCompilingEqualsThePackedTree) {
  const char* kView = "R: DECLARE BEGIN;\n REC: SEQUENCE BEGIN;\n  K: CHAR LENGTH(4);\n  D: CHAR LENGTH(6);\n END;\nEND;\n";
  const char* kBase =
      "R: DECLARE BEGIN;\n REC: SEQUENCE BEGIN;\n  X: CHAR LENGTH(2);\n  K: CHAR LENGTH(4);\n"
      "  D: CHAR LENGTH(10);\n END;\nEND;\n";
  std::string view = source("v.adl", kView), base = source("b.adl", kBase);
  std::string text = std::string(kAdminSource) + kUserSource +
                     "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(NET.USR1) TARGET_FILENAME(KEYED) KEYLIST(R.REC.K, R.REC.D) "
                     "BASE_ADL_FILE(" + base + ") VIEW_ADL_FILE(" + view + "));\n";
  std::string input = source("all.cfg", text);
  CfgRun compiled = run({"-q", "-i", input});
  ASSERT_EQ(compiled.exitCode, 0) << compiled.out;
  CfgRun shown = run({"-q", "-c"});
  ASSERT_EQ(shown.exitCode, 0) << shown.out;
  EXPECT_NE(shown.out.find("\tKEYLIST ( R.REC.K [0/4 : 2/4], R.REC.D [4/6 : 6/10] )\n"), std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find("\tBASE_ADL_FILE ( " + base + " [16] )\n"), std::string::npos) << shown.out;

  // The same source parsed here, on the defaults, and dumped before packing.
  for (auto& [k, v] : env_) setenv(k.c_str(), v.c_str(), 1);
  pSACB = CreateSACB();
  FILE* in = std::fopen(input.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  ktwyyin = in;
  ktwInitParse(input.c_str());
  testing::internal::CaptureStdout();
  int parsed = ktwyyparse();
  testing::internal::GetCapturedStdout();
  std::fclose(in);
  ktwyyin = nullptr;
  ASSERT_EQ(parsed, 0);
  ASSERT_EQ(ktwyynerrs, 0);
  FILE* dump = std::tmpfile();
  ASSERT_TRUE(ktwtools::DumpKTW(pSACB, dump));
  std::rewind(dump);
  std::string expected;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, dump)) > 0;) expected.append(chunk, n);
  std::fclose(dump);
  KTWDestroy();
  EXPECT_EQ(shown.out, expected);
}

TEST_F(KtwcfgTest, UnprintableSecurityIsALogicError) {
  pSACB = CreateSACB();
  pSACB->defaultSecurity = 7;
  InitKTWMsgGlobals();
  FILE* sink = std::tmpfile();
  EXPECT_FALSE(ktwtools::DumpKTW(pSACB, sink));
  std::fclose(sink);
  EXPECT_EQ(sProblemErrorMessage, 9);
  EXPECT_EQ(sProblemDescriptionMessage, 125);
  KTWDestroy();
  InitKTWMsgGlobals();
}

}  // namespace

namespace {

// A hostile file of `kind` at `place` (a link to it where it is a device or
// made elsewhere); false when none can be had here.
bool placeHostile(hostile::Kind kind, const fs::path& place, const fs::path& scratch) {
  fs::remove_all(place);
  fs::create_directories(scratch);
  const std::string made = hostile::make(kind, scratch, "hostile");
  if (made.empty()) return false;
  fs::create_symlink(made, place);
  return true;
}

}  // namespace

// The configuration files the tool reads without being told (the user's and
// the administrator's ktwcfg.ktw) and the image it writes: a pipe, a device, a
// folder, a huge file or an unreadable file there is an error (exit 3) naming
// it, at once, and nothing is written in its place.
TEST_F(KtwcfgTest, HostileImplicitFilesAndOutputs) {
  const std::string input = source("a.cfg", kUserSource);
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    // -c loads the user's file first.
    if (!placeHostile(kind, userFile(), dir_ / "scratch")) {
      std::printf("skipped: %s: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    // A huge file is no image the reader takes, and says so.
    auto why = [&](const fs::path& file) {
      return "Error reading file " + file.string() +
             (kind == hostile::Kind::Sparse2G ? ": it is longer than 67108864 bytes.\n" : ".\n");
    };
    CfgRun shown = run({"-q", "-c"});
    EXPECT_EQ(shown.exitCode, 3) << shown.out;
    EXPECT_NE(shown.out.find(why(userFile())), std::string::npos) << shown.out;
    fs::remove(userFile());
    // The compilation stands on the administrator's file.
    placeHostile(kind, adminFile(), dir_ / "scratch");
    CfgRun compiled = run({"-q", input, (dir_ / "user" / "out.ktw").string()});
    EXPECT_EQ(compiled.exitCode, 3) << compiled.out;
    EXPECT_NE(compiled.out.find(why(adminFile())), std::string::npos) << compiled.out;
    EXPECT_FALSE(fs::exists(dir_ / "user" / "out.ktw"));
    fs::remove(dir_ / "user" / "out.ktw");
    fs::remove(adminFile());
    // The image in place of a device, a pipe or a folder is never written.
    if (kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable) continue;
    const fs::path out = dir_ / "user" / "img.ktw";
    placeHostile(kind, out, dir_ / "scratch");
    const std::string before = hostile::state(fs::canonical(out).string());
    CfgRun written = run({"-q", input, out.string()});
    EXPECT_EQ(written.exitCode, 3) << written.out;
    EXPECT_NE(written.out.find("Error opening file " + out.string() + "."), std::string::npos) << written.out;
    EXPECT_EQ(hostile::state(fs::canonical(out).string()), before);
    fs::remove(out);
  }
}

// ktwnet's shortcut lists: a pipe, a device, a folder or an unreadable file in
// place of the user's ktwnet.ktw is a list that cannot be opened (exit 4), at
// once; the list is left as it is.
TEST_F(KtwcfgTest, KtwnetRefusesAHostileShortcutList) {
  const fs::path list = dir_ / "user" / "ktwnet.ktw";
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    if (kind == hostile::Kind::Sparse2G) continue;  // a regular file: read a line, which is no shortcut line
    if (!placeHostile(kind, list, dir_ / "scratch")) {
      std::printf("skipped: %s: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/ktwnet", "-q"};
    r.env = env_;
    r.cwd = dir_ / "src";
    const hostile::Result got = hostile::run(r);
    EXPECT_FALSE(got.timedOut);
    EXPECT_EQ(got.status, 4) << got.out << got.err;
    EXPECT_TRUE(fs::is_symlink(list));
    fs::remove(list);
  }
}

// An implicit configuration longer than the reader takes is the error the same
// file given by name is (exit 3, message 15), wherever the run finds it, and
// never a silent run on the defaults. Sparse files: nothing of that size is written.
TEST_F(KtwcfgTest, AnImplicitFileLongerThanTheReaderTakesIsAnError) {
  const std::string input = source("a.cfg", kUserSource);
  const fs::path here = dir_ / "src" / "ktwcfg.ktw";
  const fs::path out = dir_ / "user" / "out.ktw";
  constexpr std::uintmax_t kBound = KTW_LARGEST_CONFIG_IMAGE;
  struct Case {
    const char* name;
    fs::path file;
    std::string shownAs;  // as the message names it
    std::uintmax_t size;
    bool show;  // -c, else a compilation (which reads only the administrator's file)
  } const cases[] = {
      {"user's, one byte over", userFile(), userFile().string(), kBound + 1, true},
      {"user's, 2 GB", userFile(), userFile().string(), std::uintmax_t{2} << 30, true},
      {"administrator's, one byte over", adminFile(), adminFile().string(), kBound + 1, true},
      {"current folder's, 2 GB", here, "ktwcfg.ktw", std::uintmax_t{2} << 30, true},
      {"administrator's under a compilation, one byte over", adminFile(), adminFile().string(), kBound + 1, false},
      {"administrator's under a compilation, 2 GB", adminFile(), adminFile().string(), std::uintmax_t{2} << 30,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(c.file, std::ios::binary); }
    fs::resize_file(c.file, c.size);
    const CfgRun r = c.show ? run({"-q", "-c"}) : run({"-q", input, out.string()});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_TRUE(r.has(15)) << r.out;
    EXPECT_NE(r.out.find("Error reading file " + c.shownAs + ": it is longer than 67108864 bytes.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("DEFAULT_SECURITY"), std::string::npos) << r.out;  // no defaults shown
    EXPECT_EQ(r.out.find("Successfully created"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(out));
    fs::remove(c.file);
  }
  // The same file given by name as a source.
  const fs::path big = dir_ / "src" / "big.cfg";
  { std::ofstream(big, std::ios::binary); }
  fs::resize_file(big, std::uintmax_t{2} << 30);
  const CfgRun named = run({"-q", big.string(), out.string()});
  EXPECT_EQ(named.exitCode, 3) << named.out;
  EXPECT_TRUE(named.has(15)) << named.out;
  EXPECT_NE(named.out.find("Error reading file " + big.string() + ": it is longer than"), std::string::npos)
      << named.out;
  fs::remove(big);
  // A file at the bound is read and judged as an image, which zeros are not.
  { std::ofstream(userFile(), std::ios::binary); }
  fs::resize_file(userFile(), kBound);
  const CfgRun atBound = run({"-q", "-c"});
  EXPECT_EQ(atBound.exitCode, 3) << atBound.out;
  EXPECT_TRUE(atBound.has(114)) << atBound.out;
  EXPECT_EQ(atBound.out.find("it is longer than"), std::string::npos) << atBound.out;
}
