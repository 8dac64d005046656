/*
 * Formats the service's call trace and appends it to the file in settings(). The builders only
 * return text, while the writers test traceOn first and so format nothing when tracing is off.
 * traceBegin takes the service lock and traceEnd releases it; the writers used between them take
 * no lock, so a block stays in one piece only when its caller brackets it with both. The lock is
 * taken even with tracing off, hence a successful traceBegin needs its traceEnd in either case.
 */
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdarg>
#include <ctime>

#include "cdrasrv_service.h"
#include "sysfile.h"

namespace cdra {

namespace {

// The attribute lets the compiler check the arguments against the format string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return {};
  // vsnprintf returns the length the full text would have had, so a longer text is cut to the 511
  // characters that buf really holds.
  return std::string(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n)
                                                               : sizeof buf - 1);
}

void write(const std::string& text) {
  Settings& s = settings();
  if (!s.traceOn || s.trace == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), s.trace);
}

uint32_t serviceLock = 0;

}  // namespace

std::string traceBlockStart(bool entry, const char* procedure, unsigned long pid,
                            unsigned long tid, unsigned year, unsigned month, unsigned day,
                            unsigned hour, unsigned minute, unsigned second,
                            unsigned millisecond) {
  std::string out =
      entry ? format("Entry of =================== %s ====================\n", procedure)
            : format("Exit of -------------------- %s --------------------\n", procedure);
  // The widths are minimums: process 7 prints as 007, 5 milliseconds as 05 and 123 milliseconds as
  // 123.
  std::string stamp = format("p(t):%3.3lu(%3.3lu) %04u/%02u/%02u %02u:%02u:%02u.%02u\n", pid,
                             tid, year, month, day, hour, minute, second, millisecond);
  return out + format(" %s\n", stamp.c_str());
}

std::string tracePicture(int32_t value) {
  // The value is a 32-bit number: its hexadecimal form never shows a widened sign.
  auto bits = static_cast<uint32_t>(value);
  std::string hex = format("  H'%lX'", static_cast<unsigned long>(bits));
  // Pads short values so that the binary part starts in the same column: 37 gives "  H'25'" of 7
  // characters and gets 3 blanks. Values of six or more hexadecimal digits push it to the right.
  if (hex.size() < 10) hex.append(10 - hex.size(), ' ');
  std::string out = hex + "  B'";
  for (int byte = 0; byte < 4; ++byte) {
    if (byte > 0) out += ' ';
    // The lowest byte comes first, but within a byte the highest bit does: 37 prints as 00100101
    // 00000000 00000000 00000000.
    unsigned v = (bits >> (8 * byte)) & 0xFF;
    for (int bit = 7; bit >= 0; --bit) out += (v >> bit) & 1 ? '1' : '0';
  }
  return out + "'";
}

// The label is both padded and cut to 11 characters, which keeps the numbers aligned.
std::string traceNumberLine(const char* label, int32_t value) {
  return format("%-11.11s  ", label) + format("%9ld", static_cast<long>(value)) +
         tracePicture(value) + "\n";
}

// Null values or a count of zero or less give an empty text.
std::string traceNumberLines(const char* label, const int32_t* values, int32_t count) {
  std::string out;
  for (int32_t i = 0; values != nullptr && i < count; ++i)
    out += format("%-11.11s  [%4ld]", label, static_cast<long>(i)) +
           format("%9ld ", static_cast<long>(values[i])) + tracePicture(values[i]) + "\n";
  return out;
}

// The step through uint32_t keeps a negative code at eight digits where long has 64 bits: -1
// prints as FFFFFFFF.
std::string traceFeedBackLine(const char* label, int32_t status, int32_t reason) {
  return format("%-11.11s  %lX:%lX\n", label,
                static_cast<unsigned long>(static_cast<uint32_t>(status)),
                static_cast<unsigned long>(static_cast<uint32_t>(reason)));
}

// Null data or a length of zero or less gives the label line and a blank line only.
std::string traceStringDump(const char* label, const void* data, int32_t length) {
  std::string out = format("%-11.11s\n", label);
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (int32_t row = 0; bytes != nullptr && row < length; row += 16) {
    std::string hex, chars;
    for (int32_t i = 0; i < 16; ++i) {
      // A '~' marks the middle of the row, between the eighth and ninth bytes; the text column has
      // a blank there.
      if (i > 0) hex += i == 8 ? '~' : ' ';
      if (i == 8) chars += ' ';
      if (row + i < length) {
        unsigned char c = bytes[row + i];
        hex += format("%02X", c);
        // Printable in the C locale: the ASCII graphic characters and the blank.
        chars += (c >= 0x20 && c <= 0x7E) ? static_cast<char>(c) : '.';
      } else {
        // Places past the end are filled so that a short last row keeps its columns. A real '?'
        // byte shows 3F in the hexadecimal part, which tells the two apart.
        hex += "??";
        chars += '?';
      }
    }
    // The row's offset is given in decimal and in hexadecimal: the second row starts with 00016
    // 0010.
    out += format(" %5.5ld %4.4lX %s %s\n", static_cast<long>(row),
                  static_cast<unsigned long>(row), hex.c_str(), chars.c_str());
  }
  return out + "\n";
}

std::string traceBlockEnd() {
  return "- - - - - - - - - - - - - - - - - - - - - - - - - - - - -\n\n";
}

// False means that the lock is not held, so no traceEnd may follow.
bool traceBegin(bool entry, const char* procedure) {
  if (SysLockRequest(serviceLock) != 0) return false;
  if (!settings().traceOn) return true;  // nothing to stamp: keep untraced calls cheap
  struct timeval tv {};
  gettimeofday(&tv, nullptr);
  struct tm utc {};
  gmtime_r(&tv.tv_sec, &utc);
  // The stamp is in UTC. tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  write(traceBlockStart(entry, procedure, static_cast<unsigned long>(getpid()),
                        static_cast<unsigned long>(syscall(SYS_gettid)),
                        static_cast<unsigned>(utc.tm_year + 1900),
                        static_cast<unsigned>(utc.tm_mon + 1), static_cast<unsigned>(utc.tm_mday),
                        static_cast<unsigned>(utc.tm_hour), static_cast<unsigned>(utc.tm_min),
                        static_cast<unsigned>(utc.tm_sec),
                        static_cast<unsigned>(tv.tv_usec / 1000)));
  return true;
}

void traceNumber(const char* label, int32_t value) {
  if (!settings().traceOn) return;
  write(traceNumberLine(label, value));
}
void traceNumbers(const char* label, const int32_t* values, int32_t count) {
  if (!settings().traceOn) return;
  write(traceNumberLines(label, values, count));
}
void traceFeedBack(const char* label, int32_t status, int32_t reason) {
  if (!settings().traceOn) return;
  write(traceFeedBackLine(label, status, reason));
}
void traceString(const char* label, const void* data, int32_t length) {
  if (!settings().traceOn) return;
  write(traceStringDump(label, data, length));
}

bool traceEnd() {
  Settings& s = settings();
  if (s.traceOn) write(traceBlockEnd());
  // Flushing after a block, still under the lock, hands its lines to the system even if the
  // process ends abruptly later.
  if (s.traceOn && s.trace != nullptr) std::fflush(s.trace);
  return SysLockRelease(serviceLock) == 0;
}

}  // namespace cdra
