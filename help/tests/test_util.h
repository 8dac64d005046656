// Small helpers of the help tests: scratch folders, files and child processes.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/helptest_XXXXXX";
    // mkdtemp fills in the six X characters inside the local array and returns a pointer to that
    // array, so the name has to be copied into path_ before the constructor ends.
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    // The error_code overload reports a failure through ec instead of throwing, which a destructor
    // must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  // An ofstream does not create folders, so a name such as "src/idx/a.idx" needs its parents made
  // first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunResult {
  std::string output;
  int status = -1;
};

// Runs a shell command and collects its standard output.
inline RunResult runCommand(const std::string& command) {
  RunResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char block[4096];
  size_t n;
  while ((n = fread(block, 1, sizeof block, p)) > 0) r.output.append(block, n);
  // pclose gives a wait status, not an exit code. A child ended by a signal, or a failing pclose,
  // leaves -1, the same value as when popen fails.
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
