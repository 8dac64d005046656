// cobcprep [--sql-calls] [--kept DIR] TARGET IN OUT: writes to OUT the text the
// cobc check gives cobc for the program IN written for TARGET (the edits and
// the stand-in members it makes the program need), and names each edit on
// standard error. The runner of generated programs (tools/cobrun.sh) compiles
// what it writes. With --sql-calls the program's embedded SQL statements
// become calls of the SQL stand-in first (sqlcalls.h), so that the program
// runs against a database instead of passing over them.
//
// With --kept DIR what a call wrote and said is kept in DIR, and a later call
// for the same IN (its name and every byte), the same options and the same
// cobcprep takes it from there instead of reading the program again: the
// runners prepare each program of a generation once, not once per run.
//
// IN is read only when it is a regular file of at most kMostProgramBytes, so a
// device, a pipe or a huge file named IN ends the call at once instead of
// filling the memory or waiting for ever; OUT is never IN, so the program is
// never overwritten by its edited text.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "bounded_input.h"
#include "cobccheck.h"
#include "gentypes.h"
#include "output_file.h"
#include "sqlcalls.h"
#include "usage.h"

namespace {

// The largest program read: far above what the generator writes for one
// member, far below what would strain the memory.
constexpr std::size_t kMostProgramBytes = 64u << 20;

constexpr int kUsage = 2, kFailed = 1;

// Whether the generator writes for `target`: the switch names every target
// system, so a target added there without being added here is a warning.
bool isTarget(long target) {
  if (target < 0 || target > 255) return false;
  switch (static_cast<Enum_System>(target)) {
    case sys_ZORBMP:
    case sys_ZORVS:
    case sys_KROTOVA:
    case sys_KROBATCH:
    case sys_QL5TOVA:
    case sys_BAW:
    case sys_YULBATCH:
    case sys_YULTOVA:
    case sys_KS700:
    case sys_JWJIX:
    case sys_JWBATCH:
      return true;
  }
  return false;
}

// The target systems, for a message: "1, 2, ... or 17".
std::string targetList() {
  std::string list, last;
  for (long t = 0; t <= 255; ++t) {
    if (!isTarget(t)) continue;
    if (!last.empty()) list += (list.empty() ? "" : ", ") + last;
    last = std::to_string(t);
  }
  return list + " or " + last;
}

// What a call for IN with these options wrote and said, kept in a folder:
// DIR/K.in holds the options and the program it was made from (compared
// whole, so two programs never share a kept text), K.out the text written,
// K.err what was said; K.err is written last, so a kept entry without it is
// none.
class Kept {
 public:
  Kept(std::string dir, const std::string& options, const std::string& in, const std::string& text) {
    if (dir.empty()) return;
    mkdir(dir.c_str(), 0777);  // a folder that cannot be made keeps nothing
    // A cobcprep built again makes new entries: its size and time are part
    // of the key.
    struct stat self {};
    const std::string tool = stat("/proc/self/exe", &self) == 0
                                 ? std::to_string(self.st_size) + " " + std::to_string(self.st_mtime)
                                 : std::string("?");
    key_ = options + "\n" + tool + "\n" + in + "\n" + text;
    char name[32];
    std::snprintf(name, sizeof name, "/%016zx", std::hash<std::string>{}(key_));
    base_ = dir + name;
  }
  // The kept text and lines for this call, when there are.
  bool find(std::string& out, std::string& err) const {
    if (base_.empty()) return false;
    std::string key;
    return read(base_ + ".err", err) && read(base_ + ".in", key) && key == key_ && read(base_ + ".out", out);
  }
  // Keeps what this call wrote and said; a folder that cannot take it only
  // costs the next call the work again.
  void keep(const std::string& out, const std::string& err) const {
    if (base_.empty()) return;
    if (write(base_ + ".in", key_) && write(base_ + ".out", out)) write(base_ + ".err", err);
  }

 private:
  static bool read(const std::string& path, std::string& text) {
    return platform::readRegularFile(path, kMostProgramBytes * 2, text) == platform::FileRead::Ok;
  }
  static bool write(const std::string& path, const std::string& text) {
    platform::ReplacingOutput output;
    if (output.begin(path) != platform::ReplacingOutput::Begin::Ok) return false;
    return std::fwrite(text.data(), 1, text.size(), output.stream()) == text.size() && output.commit();
  }
  std::string key_, base_;
};

}  // namespace

const char kCommandLine[] =
    "usage: cobcprep [--sql-calls] [--kept DIR] TARGET IN OUT\n"
    "Writes to OUT the text of the COBOL program IN that the cobc check compiles on target TARGET.\n"
    "  --sql-calls  the embedded SQL statements call the SQL stand-in UQKSQL, which serves them on a database\n"
    "  --kept DIR   keep what is written in DIR, and take it from there for the same program and options\n";

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  bool sqlCalls = false;
  std::string keptDir;
  while (argc > 1) {
    if (std::strcmp(argv[1], "--sql-calls") == 0 && !sqlCalls) {
      sqlCalls = true;
      --argc, ++argv;
    } else if (std::strcmp(argv[1], "--kept") == 0 && argc > 2 && keptDir.empty() && *argv[2]) {
      keptDir = argv[2];
      argc -= 2, argv += 2;
    } else {
      break;
    }
  }
  if (help || argc != 4) return platform::showUsage(kCommandLine, help);
  char* end = nullptr;
  errno = 0;
  const long target = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || errno != 0 || !isTarget(target)) {
    std::fprintf(stderr, "cobcprep: not a target system: %s (the targets are %s)\n", argv[1], targetList().c_str());
    return kUsage;
  }
  const std::string in = argv[2], out = argv[3];
  std::string text;
  switch (platform::readRegularFile(in, kMostProgramBytes, text)) {
    case platform::FileRead::Ok: break;
    case platform::FileRead::CannotOpen:
      std::fprintf(stderr, "cobcprep: cannot read %s: %s\n", in.c_str(), std::strerror(errno));
      return kFailed;
    case platform::FileRead::NotRegular:
      std::fprintf(stderr, "cobcprep: %s is not a regular file\n", in.c_str());
      return kFailed;
    case platform::FileRead::TooLarge:
      std::fprintf(stderr, "cobcprep: %s is larger than %zu MiB\n", in.c_str(), kMostProgramBytes >> 20);
      return kFailed;
    case platform::FileRead::Failed:
      std::fprintf(stderr, "cobcprep: cannot read %s\n", in.c_str());
      return kFailed;
  }
  if (platform::sameFile(in, out)) {
    std::fprintf(stderr, "cobcprep: %s is the program %s; the program is never replaced\n", out.c_str(), in.c_str());
    return kFailed;
  }
  if (!cobccheck::holdsProgram(text)) {
    std::fprintf(stderr, "cobcprep: %s holds no COBOL program\n", in.c_str());
    return kFailed;
  }
  // A block that cannot become a call refuses the program: compiled as it
  // stands, the statement would pass over its work unseen.
  size_t calls = 0;
  if (sqlCalls) {
    cobccheck::SqlCalls turned = cobccheck::sqlCalls(text);
    for (const std::string& refused : turned.refused)
      std::fprintf(stderr, "cobcprep: %s: %s cannot be turned into a call of the SQL stand-in %s\n", in.c_str(),
                   refused.c_str(), cobccheck::kSqlStandIn);
    if (!turned.refused.empty()) {
      std::fprintf(stderr, "cobcprep: %s is not written\n", out.c_str());
      return kFailed;
    }
    text = std::move(turned.text);
    calls = turned.calls;
  }
  // Kept by the text prepared: a program without SQL shares its entry with
  // the call that did not ask for SQL calls.
  const Kept kept(keptDir, std::string(argv[1]) + " " + std::to_string(calls), in, text);
  std::string keptText, said;
  const bool found = kept.find(keptText, said);
  // OUT takes the whole text or stays as it was: the text is written beside it
  // and renamed into place once complete, and a device, pipe or folder named
  // OUT is refused before anything is written.
  platform::ReplacingOutput output;
  switch (output.begin(out)) {
    case platform::ReplacingOutput::Begin::Ok: break;
    case platform::ReplacingOutput::Begin::NotRegular:
      std::fprintf(stderr, "cobcprep: %s is not a regular file\n", out.c_str());
      return kFailed;
    case platform::ReplacingOutput::Begin::CannotOpen:
      std::fprintf(stderr, "cobcprep: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
      return kFailed;
  }
  if (!found) {
    const cobccheck::Prepared prepared = cobccheck::prepare(text, static_cast<int>(target));
    // A program cobc would compile to do other than it says is not run.
    if (!prepared.limit.empty()) {
      std::fprintf(stderr, "cobcprep: %s: %s; %s is not written\n", in.c_str(), prepared.limit.c_str(), out.c_str());
      return kFailed;
    }
    keptText = prepared.text;
    const std::string prefix = "cobcprep: " + in + ": edit: ";
    if (calls)
      said += prefix + std::to_string(calls) + " EXEC SQL " + (calls == 1 ? "block" : "blocks") +
              " turned into calls of the SQL stand-in " + cobccheck::kSqlStandIn + "\n";
    for (const std::string& edit : prepared.edits) said += prefix + edit + "\n";
  }
  const bool written = std::fwrite(keptText.data(), 1, keptText.size(), output.stream()) == keptText.size();
  if (!written || !output.commit()) {
    std::fprintf(stderr, "cobcprep: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
    return kFailed;
  }
  std::fputs(said.c_str(), stderr);
  if (!found) kept.keep(keptText, said);
  return 0;
}
