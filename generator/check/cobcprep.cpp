// cobcprep [--sql-calls] TARGET IN OUT: writes to OUT the text the cobc check
// gives cobc for the program IN written for TARGET (the edits and the stand-in
// members it makes the program need), and names each edit on standard error.
// The runner of generated programs (tools/cobrun.sh) compiles what it writes.
// With --sql-calls the program's embedded SQL statements become calls of the
// SQL stand-in first (sqlcalls.h), so that the program runs against a
// database instead of passing over them.
//
// IN is read only when it is a regular file of at most kMostProgramBytes, so a
// device, a pipe or a huge file named IN ends the call at once instead of
// filling the memory or waiting for ever; OUT is never IN, so the program is
// never overwritten by its edited text.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

}  // namespace

const char kCommandLine[] =
    "usage: cobcprep [--sql-calls] TARGET IN OUT\n"
    "Writes to OUT the text of the COBOL program IN that the cobc check compiles on target TARGET.\n"
    "  --sql-calls  the embedded SQL statements call the SQL stand-in UQKSQL, which serves them on a database\n";

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  const bool sqlCalls = argc > 1 && std::strcmp(argv[1], "--sql-calls") == 0;
  if (sqlCalls) --argc, ++argv;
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
  const cobccheck::Prepared prepared = cobccheck::prepare(text, static_cast<int>(target));
  const bool written = std::fwrite(prepared.text.data(), 1, prepared.text.size(), output.stream()) == prepared.text.size();
  if (!written || !output.commit()) {
    std::fprintf(stderr, "cobcprep: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
    return kFailed;
  }
  if (calls)
    std::fprintf(stderr, "cobcprep: %s: edit: %zu EXEC SQL %s turned into calls of the SQL stand-in %s\n", in.c_str(),
                 calls, calls == 1 ? "block" : "blocks", cobccheck::kSqlStandIn);
  for (const std::string& edit : prepared.edits) std::fprintf(stderr, "cobcprep: %s: edit: %s\n", in.c_str(), edit.c_str());
  return 0;
}
