// The print control blocks on arbitrary control data: target, options, the
// variant, the group's flags and a print file whose system name holds any
// bytes. No line may run past column 72 and every literal must be closed.
//
// Input: target, flags (bit 0 SEQ, 1 PLUD, 2 print maps, 3 long lines, 4 a
// print file), variant, then the system name (at most 70 bytes).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "records.h"
#include "sink.h"
#include "taskset.h"

namespace {

// Whether the quotation marks of every logical line balance: a continuation
// line (hyphen in column 7) goes on after the quote that reopens its literal.
bool quotesBalance(const std::vector<std::string>& lines) {
  std::string logical;
  auto balanced = [&] {
    size_t quotes = 0;
    for (char c : logical) quotes += c == '"';
    return quotes % 2 == 0;
  };
  for (const std::string& s : lines) {
    if (s.size() > 6 && s[6] == '*') continue;
    if (s.size() > 6 && s[6] == '-') {
      const size_t q = s.find('"', 7);
      if (q != std::string::npos) logical += s.substr(q + 1);
      continue;
    }
    if (!balanced()) return false;
    logical = s.size() > 7 ? s.substr(7) : std::string();
  }
  return balanced();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const int sink = std::getenv("PRINTBLOCKS_DUMP") ? 2 : ::open("/dev/null", O_WRONLY);
  static YrbControlData control;
  rebuildRunStatics();
  Condition::setup(sink);
  std::memset(&control, 0, sizeof control);
  control.targSys = data[0];
  control.genMspSeq = data[1] & 1;
  control.genMspPlud = data[1] >> 1 & 1;
  taskSet.control = &control;
  taskSet.commentLvl = 0;
  taskSet.strComp = data[0] == 5 ? "COMP-5" : data[0] == 11 ? "COMP-4" : "COMP";
  gen.initialize();
  {
    auto* group = new Tvl_MapGroup(AString("GRP"));
    group->flags[2] = data[1] >> 2 & 1;
    group->flags[1] = data[1] >> 3 & 1;
    if (data[1] & 0x10) {
      auto* f = new Tvl_File(AString("QYWPRINT"));
      f->systemName = AString(std::string(reinterpret_cast<const char*>(data + 3), size - 3 > 70 ? 70 : size - 3));
    }
    Task_GenMapGroup task("GRP");
    task.mapGroup = group;
    task.programName = "GRPP1";
    task.mspVariant = static_cast<uint8_t>(1 + data[2] % 3);
    std::vector<std::string> lines;
    {
      testkit::GenSink out;
      try {
        task.genMspFileControlBlocks();
        task.genMspFileControlBlocks700();
      } catch (const CndSevereError&) {
        // the code writer refused a line it cannot continue: reported, not written
      }
      lines = out.lines();
    }
    if (std::getenv("PRINTBLOCKS_DUMP"))
      for (const std::string& l : lines) std::fprintf(stderr, "|%s\n", l.c_str());
    for (const std::string& l : lines)
      if (l.size() > 72) std::abort();
    if (!quotesBalance(lines)) std::abort();
  }
  destroyRunStatics();
  return 0;
}
