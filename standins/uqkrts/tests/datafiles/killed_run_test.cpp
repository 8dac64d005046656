// A run killed (SIGKILL) right after a request to a record file of the
// run-time services returns leaves the file with exactly the requests done
// up to it. Each case is a file's starting bytes and a list of requests,
// each with the bytes the file must hold once it is done; a child process
// makes the requests up to one of them and kills itself, and the file it
// leaves is compared with that request's bytes, for every request.
#define DATAFILES_DRIVER_SERVICES
#include "datafiles_driver.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using datafiles::Form;
using datafiles::ServiceFile;

struct Step {
  UqkrtsFileRequest request;  // UQKRTS_OPEN to remove the file from under the program
  std::string record;
  std::string key;
  uint32_t number;
  int status;
  std::string after;  // the file's bytes once the request is done
};

struct Case {
  const char* name;
  Form form;
  uint32_t length, keyLength;  // the key at offset 0
  const char* open;
  std::string before;  // the file's bytes before the run ("-" for no file)
  std::vector<Step> steps;
};

const std::string kBlank4(4, ' ');

const Case kCases[] = {
    {"SERIALO", Form::Serial, 3, 0, "OPENO", "OLD",
     {{UQKRTS_ADD, "abc", "", 0, 0, "abc"},
      {UQKRTS_ADD, "de", "", 0, 0, "abcde "},
      {UQKRTS_ADD, "fgh", "", 0, 0, "abcde fgh"}}},
    // A short last record is made whole (blanks after it) by the first ADD.
    {"SERIALX", Form::Serial, 3, 0, "OPENX", "abcde",
     {{UQKRTS_ADD, "fgh", "", 0, 0, "abcde fgh"}, {UQKRTS_ADD, "ijk", "", 0, 0, "abcde fghijk"}}},
    {"INDEXED", Form::Indexed, 6, 3, "OPENIO", "-",
     {{UQKRTS_ADD, "B02bbb", "", 0, 0, "B02bbb"},
      {UQKRTS_ADD, "A01aaa", "", 0, 0, "A01aaaB02bbb"},
      {UQKRTS_ADD, "C03ccc", "", 0, 0, "A01aaaB02bbbC03ccc"},
      {UQKRTS_ADD, "B02xxx", "", 0, 5, "A01aaaB02bbbC03ccc"},
      {UQKRTS_REPLACE, "B02BBB", "B02", 0, 0, "A01aaaB02BBBC03ccc"},
      {UQKRTS_DELETE, "", "A01", 0, 0, "B02BBBC03ccc"},
      {UQKRTS_DELETE, "", "C03", 0, 0, "B02BBB"},
      {UQKRTS_ADD, "A00zzz", "", 0, 0, "A00zzzB02BBB"},
      {UQKRTS_DELETE, "", "A00", 0, 0, "B02BBB"},
      {UQKRTS_DELETE, "", "B02", 0, 0, ""}}},
    // Records out of key order on disk are put in order by the first change.
    {"INDEXEDX", Form::Indexed, 6, 3, "OPENIO", "B02bbbA01aaa",
     {{UQKRTS_REPLACE, "A01AAA", "A01", 0, 0, "A01AAAB02bbb"},
      {UQKRTS_REPLACE, "B02BBB", "B02", 0, 0, "A01AAAB02BBB"}}},
    {"RELATIVE", Form::Relative, 3, 0, "OPENIO", "-",
     {{UQKRTS_ADD, "ccc", "", 3, 0, kBlank4 + kBlank4 + "Yccc"},
      {UQKRTS_ADD, "aaa", "", 1, 0, "Yaaa" + kBlank4 + "Yccc"},
      {UQKRTS_ADD, "xxx", "", 1, 2, "Yaaa" + kBlank4 + "Yccc"},
      {UQKRTS_REPLACE, "CCC", "", 3, 0, "Yaaa" + kBlank4 + "YCCC"},
      {UQKRTS_DELETE, "", "", 1, 0, kBlank4 + kBlank4 + "YCCC"},
      {UQKRTS_ADD, "eee", "", 5, 0, kBlank4 + kBlank4 + "YCCC" + kBlank4 + "Yeee"},
      {UQKRTS_DELETE, "", "", 5, 0, kBlank4 + kBlank4 + "YCCC"},
      {UQKRTS_DELETE, "", "", 3, 0, ""},
      {UQKRTS_ADD, "bbb", "", 2, 0, kBlank4 + "Ybbb"}}},
    // A file taken away while the program has it open is made again, whole.
    {"GONE", Form::Indexed, 6, 3, "OPENIO", "A01aaa",
     {{UQKRTS_ADD, "B02bbb", "", 0, 0, "A01aaaB02bbb"},
      {UQKRTS_OPEN, "", "", 0, 0, "-"},
      {UQKRTS_ADD, "C03ccc", "", 0, 0, "A01aaaB02bbbC03ccc"}}},
};

std::string contents(const std::string& path) {
  if (!fs::exists(path)) return "-";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class KilledRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/killedrunXXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Makes the requests of `c` up to `last` in a child, which kills itself
  // after it; what the child said when a request went wrong, else "".
  std::string runUpTo(const Case& c, size_t last, const std::string& path) {
    fs::remove(path);
    if (c.before != "-") std::ofstream(path, std::ios::binary) << c.before;
    const std::string said = dir + "/said";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      std::FILE* out = std::fopen(said.c_str(), "w");
      setenv((std::string("DD_") + c.name).c_str(), path.c_str(), 1);
      ServiceFile f(c.name, c.form, c.length, 0, c.keyLength);
      if (f.open(c.open) != 0) std::fprintf(out, "the open failed\n"), _exit(1);
      for (size_t i = 0; i <= last; ++i) {
        const Step& s = c.steps[i];
        if (s.request == UQKRTS_OPEN) {
          std::remove(path.c_str());
          continue;
        }
        std::string record = s.record;
        const int status = f.request(s.request, record, s.key, s.number);
        if (status != s.status) std::fprintf(out, "request %zu: status %d\n", i + 1, status), _exit(1);
      }
      std::fclose(out);
      raise(SIGKILL);
      _exit(2);
    }
    int how = 0;
    waitpid(child, &how, 0);
    if (!WIFSIGNALED(how) || WTERMSIG(how) != SIGKILL) return "not killed: " + contents(said);
    return "";
  }
  std::string dir;
};

TEST_F(KilledRun, LeavesTheFileWithEachRequestDoneAndNoneAfter) {
  for (const Case& c : kCases) {
    for (size_t last = 0; last < c.steps.size(); ++last) {
      SCOPED_TRACE(std::string(c.name) + " request " + std::to_string(last + 1));
      const std::string path = dir + "/" + c.name;
      EXPECT_EQ(runUpTo(c, last, path), "");
      EXPECT_EQ(contents(path), c.steps[last].after);
      // Nothing is left beside the file.
      EXPECT_FALSE(fs::exists(path + ".uqkrts-new"));
    }
  }
}

// A change the file has no room for (its size limited to what it holds, as
// a full disk would) ends the run and leaves the file as it was, never a
// part of the change: the records an indexed ADD moves are not written over
// before the file has grown.
struct NoRoom {
  const char* name;
  Form form;
  uint32_t length, keyLength;
  const char* open;
  std::string before, record, key;
  uint32_t number;
};

const NoRoom kNoRoom[] = {
    {"SERIALX", Form::Serial, 3, 0, "OPENX", "abcdef", "ghi", "", 0},
    {"INDEXED", Form::Indexed, 6, 3, "OPENIO", "A01aaaC03cccD04ddd", "B02bbb", "", 0},
    {"INDEXED", Form::Indexed, 6, 3, "OPENIO", "A01aaaC03ccc", "E05eee", "", 0},
    {"RELATIVE", Form::Relative, 3, 0, "OPENIO", "Yaaa", "eee", "", 5},
    {"RELATIVE", Form::Relative, 3, 0, "OPENIO", "Yaaa", "bbb", "", 2},
};

TEST_F(KilledRun, AChangeWithoutRoomEndsTheRunAndLeavesTheFileAsItWas) {
  for (const NoRoom& c : kNoRoom) {
    SCOPED_TRACE(std::string(c.name) + " " + c.record);
    const std::string path = dir + "/" + c.name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      setenv((std::string("DD_") + c.name).c_str(), path.c_str(), 1);
      ServiceFile f(c.name, c.form, c.length, 0, c.keyLength);
      if (f.open(c.open) != 0) _exit(1);
      signal(SIGXFSZ, SIG_IGN);
      const struct rlimit limit = {c.before.size() + 1, c.before.size() + 1};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(1);
      std::string record = c.record;
      f.request(UQKRTS_ADD, record, c.key, c.number);
      _exit(0);
    }
    int how = 0;
    waitpid(child, &how, 0);
    EXPECT_TRUE(WIFEXITED(how) && WEXITSTATUS(how) == datafiles::kRunEnded) << how;
    EXPECT_EQ(contents(path), c.before);
  }
}

}  // namespace
