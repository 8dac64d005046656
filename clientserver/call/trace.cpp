// The runtime's line trace and its data dumps. Each line is appended with the
// file opened and closed around it, so the trace survives a crash.
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "runtime.h"

namespace wnq {

// Appends trace lines to the trace file and, when a dump switch is on, call parameters to
// wnqdump.out. tracef formats a text and passes it to trace, which filters it by kind and level,
// adds the prefix and writes it; traceLinkDesc and traceError end in the same place. Level and
// file name are taken from the environment at the first trace call and cached until
// resetTraceSettings, while the two dump switches are set by readDumpSwitches and tested by dump
// alone.
bool dumpData = false;
bool dumpConv = false;

namespace {

struct TraceSettings {
  bool read = false;
  long level = 1;
  std::string file = "wnqtrace.out";
};
TraceSettings settings;

void readSettings() {
  if (settings.read) return;
  settings.read = true;
  const char* level = std::getenv("WNQTROPT");
  if (level != nullptr && level[0] != '\0') {
    // Text that does not start with a number gives 0, which silences every kind. An unset or empty
    // variable keeps the default level 1.
    settings.level = std::strtol(level, nullptr, 10);
    if (settings.level == -1) settings.level = 0;
  }
  const char* file = std::getenv("WNQTROUT");
  if (file != nullptr && file[0] != '\0') settings.file = file;
}

bool wanted(int kind) {
  // Kind 9 needs exactly level 3: level 4 still passes the other kinds but not this one.
  if (kind == 9) return settings.level == 3;
  if (settings.level >= 2) return true;
  // At the default level only kind 4 gets through, the kind traceError writes.
  if (settings.level == 1) return kind == 4;
  return false;
}

std::string prefix() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  tm local{};
  localtime_r(&secs, &local);
  char when[32];
  std::strftime(when, sizeof when, "%b %d %H:%M:%S", &local);
  char out[96];
  // Microseconds are cut to milliseconds, not rounded: 45678 prints as .045.
  std::snprintf(out, sizeof out, "<%.19s.%03hu>[%04d:%04d] ", when,
                static_cast<unsigned short>(tv.tv_usec / 1000), static_cast<int>(getpid()),
                static_cast<int>(syscall(SYS_gettid)));
  return out;
}

}  // namespace

void tracef(int kind, const char* format, ...) {
  readSettings();
  // Tested before formatting so that a filtered line costs no vsnprintf. trace tests again because
  // it is also called directly.
  if (!wanted(kind)) return;
  // Longer text is cut at 1099 characters. If the cut drops the closing newline, trace puts one
  // back.
  char text[1100];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  trace(kind, text);
}

void resetTraceSettings() { settings = TraceSettings{}; }

void readDumpSwitches() {
  // Only the presence of the variable counts, so a value of 0 or an empty one also turns the dump
  // on.
  dumpData = std::getenv("WNQ_DUMP_DATA") != nullptr;
  dumpConv = std::getenv("WNQ_DUMP_CONV") != nullptr;
}

// Written as kind 5, so nothing appears below level 2. The number in each fieldText call is the
// size of that array in CmLinkDesc and has to change with it.
void traceLinkDesc(const CmLinkDesc* link) {
  uint32_t protocol = link->Protocol, luw = link->LuwType, app = link->AppType,
           form = link->Parmform;
  tracef(5, "Protocol='%lu'\n", static_cast<unsigned long>(protocol));
  tracef(5, "LuwType='%lu'\n", static_cast<unsigned long>(luw));
  tracef(5, "AppType='%lu'\n", static_cast<unsigned long>(app));
  tracef(5, "Parmform='%lu'\n", static_cast<unsigned long>(form));
  tracef(5, "ConversionTable='%s'\n", fieldText(link->ConversionTable, 9).c_str());
  tracef(5, "Location='%s'\n", fieldText(link->Location, 20).c_str());
  tracef(5, "ServerId='%s'\n", fieldText(link->ServerId, 20).c_str());
  tracef(5, "LinkageTableName='%s'\n", fieldText(link->LinkageTableName, 80).c_str());
  tracef(5, "Library='%s'\n", fieldText(link->Library, 20).c_str());
  tracef(5, "ExtName='%s'\n", fieldText(link->ExtName, 40).c_str());
}

namespace {

// Writes the same lines as traceLinkDesc, but straight to the dump file, with no prefix and no
// level check. A field added to one belongs in the other.
void writeLinkDesc(std::FILE* f, const CmLinkDesc* link) {
  uint32_t protocol = link->Protocol, luw = link->LuwType, app = link->AppType,
           form = link->Parmform;
  std::fprintf(f, "Protocol='%lu'\n", static_cast<unsigned long>(protocol));
  std::fprintf(f, "LuwType='%lu'\n", static_cast<unsigned long>(luw));
  std::fprintf(f, "AppType='%lu'\n", static_cast<unsigned long>(app));
  std::fprintf(f, "Parmform='%lu'\n", static_cast<unsigned long>(form));
  std::fprintf(f, "ConversionTable='%s'\n", fieldText(link->ConversionTable, 9).c_str());
  std::fprintf(f, "Location='%s'\n", fieldText(link->Location, 20).c_str());
  std::fprintf(f, "ServerId='%s'\n", fieldText(link->ServerId, 20).c_str());
  std::fprintf(f, "LinkageTableName='%s'\n", fieldText(link->LinkageTableName, 80).c_str());
  std::fprintf(f, "Library='%s'\n", fieldText(link->Library, 20).c_str());
  std::fprintf(f, "ExtName='%s'\n", fieldText(link->ExtName, 40).c_str());
}

}  // namespace

// Either switch makes the dump happen; which one is set decides just the heading lines. Kind 0
// names the application and link fields, kind 1 the conversion table, and kind 2 leaves the
// descriptions out. Null arrays are accepted: a missing description or data pointer prints an
// empty line.
void dump(const char* name, int count, void* const* data, unsigned char* const* descriptions,
          const CmLinkDesc* link, const char* title, int kind, uint32_t dataLength) {
  if (!dumpData && !dumpConv) return;
  std::FILE* f = std::fopen("wnqdump.out", "a");
  if (f == nullptr) return;
  static const char kRule[] = "=====================================\n";
  std::fputs(kRule, f);
  std::fprintf(f, "%s\n", title);
  if (kind == 1 && dumpConv) std::fprintf(f, "ConversionTable='%s'\n", name ? name : "");
  if (kind == 0 && dumpData) {
    std::fprintf(f, "Applname='%s'\n", name ? name : "");
    if (link != nullptr) writeLinkDesc(f, link);
  }
  for (int i = 0; i < count; ++i) {
    const unsigned char* desc = descriptions != nullptr ? descriptions[i] : nullptr;
    if (kind != 2) {
      std::fprintf(f, "Description #%i\n", i);
      if (desc != nullptr) {
        // Stays -1 when no 255 turns up in 1000 bytes, and the print loop then writes nothing.
        int end = -1;
        for (int k = 0; k < 1000; ++k) {
          if (desc[k] == 255) {
            end = k;
            break;
          }
        }
        for (int k = 0; k <= end; ++k) std::fprintf(f, "%x,", desc[k]);
      }
      std::fputc('\n', f);
    }
    std::fprintf(f, "Parameter #%i\n", i);
    uint32_t length = 0;
    // The length in a 243 header wins over dataLength; with neither, no data bytes are printed.
    if (desc != nullptr && desc[0] == 243) length = getSize(desc);
    else if (dataLength != 0) length = dataLength;
    const auto* bytes = static_cast<const unsigned char*>(data != nullptr ? data[i] : nullptr);
    if (bytes != nullptr)
      for (uint32_t k = 0; k < length; ++k) std::fprintf(f, "%x,", bytes[k]);
    std::fputc('\n', f);
  }
  std::fputs(kRule, f);
  std::fclose(f);
}

}  // namespace wnq

using namespace wnq;

extern "C" {

int32_t trace(int32_t kind, const char* text) {
  readSettings();
  if (!wanted(kind)) return 0;
  if (text == nullptr) text = "";
  std::string line;
  switch (kind) {
    case 0: line = prefix() + "->" + text; break;
    case 1: line = prefix() + "<-" + text; break;
    case 4:
    case 5:
    case 6: line = prefix() + text; break;
    case 9: line = text; break;
    default: line = prefix() + "*** UNKNOWN TRACE FLAG: " + text; break;
  }
  // The whole text is searched, so a newline in the middle also keeps one from being added.
  if (std::strchr(text, '\n') == nullptr) line += '\n';
  std::FILE* f = std::fopen(settings.file.c_str(), "a");
  // An unwritable file still answers 0, so tracing cannot make a call fail.
  if (f == nullptr) return 0;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
  return 0;
}

int32_t traceCmComp(Cmcomp* comp, char* text) {
  if (comp == nullptr || text == nullptr) return 0;
  std::string out;
  char head[128];
  // Clamped to the size of the inserts array, since the count may have been filled by another
  // side.
  uint32_t count = comp->insertCount > 10 ? 10 : comp->insertCount;
  uint32_t reason = comp->reasonCode;
  // The runtime's own reasons double as message numbers: 7830 with one insert abc gives "WNQ7830,
  // INSERT 1: abc". For other reasons the message number is the first insert, so numbering goes on
  // from 2: reason 12 with inserts 1234 and x gives "REASON CODE: 12, MESSAGE ID: WNQ1234, INSERT
  // 2: x".
  if (reason >= 7000 && reason <= 9999) {
    std::snprintf(head, sizeof head, "WNQ%04ld", static_cast<long>(reason));
    out = head;
    for (uint32_t n = 1; n <= count; ++n) {
      std::snprintf(head, sizeof head, ", INSERT %d: ", static_cast<int>(n));
      out += head;
      out += fieldText(comp->inserts[n - 1], 72);
    }
  } else {
    std::snprintf(head, sizeof head, "REASON CODE: %ld, MESSAGE ID: WNQ", static_cast<long>(reason));
    out = head;
    out += fieldText(comp->inserts[0], 72);
    for (uint32_t n = 2; n <= count; ++n) {
      std::snprintf(head, sizeof head, ", INSERT %d: ", static_cast<int>(n));
      out += head;
      out += fieldText(comp->inserts[n - 1], 72);
    }
  }
  // No size is passed, so the caller's buffer must hold the whole text and its terminator; ten
  // full inserts take more than 800 bytes.
  std::memcpy(text, out.c_str(), out.size() + 1);
  return 0;
}

int32_t traceError(Cmcomp* comp) {
  if (comp == nullptr) return 0;
  readSettings();
  // Leaves early so that a filtered error does not fetch its message text.
  if (!wanted(4)) return 0;
  char message[1024];
  uint32_t length = sizeof message;
  message[0] = '\0';
  CMGETERROR(comp, &length, message);
  char head[64];
  std::snprintf(head, sizeof head, "ERROR REASON CODE: %d, Message: ",
                static_cast<int>(comp->reasonCode));
  std::string line = std::string(head) + message;
  if (line.size() > 1023) line.resize(1023);
  trace(4, line.c_str());
  return 0;
}

}  // extern "C"
