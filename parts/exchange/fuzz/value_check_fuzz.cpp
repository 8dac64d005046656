// The keyword-value check on arbitrary values: the first bytes choose the
// field length, the keyword, the tag and the termination flag; the rest is the
// value, as long as the lexer would count it. The field sits between guard
// bytes that must stay untouched.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "value_check.h"
#include "zvqcmn40.h"

namespace {

// The 0 entry is a case of its own: the field is then sized as if the length were 8.
constexpr uint16_t kLengths[] = {0, 1, 3, 4, 6, 7, 8, 10, 17, 18, 19, 20, 30, 32, 36, 60, 65, 104, 2000};
constexpr const char* kKeywords[] = {"NAME    ", "FILLCHAR", "HOSTVAR ", "MSGFILE ", "MSGTABLE", "SEGTRAN ",
                                     "EDITRTN ", "ERRRTN  ", "FILENAME", "JOBNAME ", "GRPNAME ", "TABLEID ",
                                     "DESC    ", "VISITNAM", "SQLIDX  ", "OBJECT  "};
constexpr const char* kTags[] = {":VFIELD  ", ":CALLPARM", ":GENFILE ", ":GENEDITS", ":SQLTABLE", ":OPTIONS ",
                                 ":RECDITEM", ":APPL    "};
constexpr const char kFlags[] = {'n', 'y', 'Y'};
constexpr size_t kGuard = 16;

// N is deduced from the array, so the remainder is a valid index for whatever byte comes in. For
// kLengths with its 19 entries, byte 255 gives 255 % 19 = 8, which picks 17.
template <size_t N, typename T>
const T& pick(const T (&table)[N], uint8_t b) { return table[b % N]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool initialized = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  if (!initialized) return 0;
  if (size < 5) return 0;
  const uint16_t length = pick(kLengths, data[0]);
  const char* keyword = pick(kKeywords, data[1]);
  const char* tag = pick(kTags, data[2]);
  const char flag = pick(kFlags, data[3]);
  // Of the parse flags only bit 0x40 is left to the input; the assignment to work->flags below
  // clears the others.
  const uint8_t parseFlags = data[4] & 0x40;
  const uint8_t* value = data + 5;
  const size_t valueSize = size - 5;

  // A run of its own per value, so that its messages go with it.
  char header[] = ":QYWE 441\n";
  // The size leaves out the string's closing zero, which would otherwise be read as part of the
  // record.
  std::FILE* in = fmemopen(header, sizeof header - 1, "rb");
  if (in == nullptr) return 0;
  ValStream* file = valfdopen(in, 0);
  ParseResult area{};
  EsfRunSetup setup;
  setup.file = file;
  setup.returnArea = &area;
  ProcedureContext* env = nullptr;
  if (EsfRunOpen(setup, &env) != 0) {
    if (env != nullptr) EsfRunClose(env, nullptr, nullptr);
    valfdclose(file);
    std::fclose(in);
    return 0;
  }
  ImportWork* work = esfParseState(env);
  work->highestSeverity = 0;
  work->flags = parseFlags;
  std::memcpy(work->keyword, keyword, 8);
  std::memcpy(work->currentTag, tag, 9);
  EsfNestEntry* stack = esfNestingStack(env);
  // Builds a stack entry the way a long token looks: the text is cut to the entry's capacity while
  // the length keeps the full count, up to 65535. The length can therefore be larger than the text
  // held.
  auto put = [&](uint32_t at, const void* text, size_t n, size_t counted) {
    EsfToken& t = stack[at];
    t = EsfToken{};
    std::memset(t.text, ' ', sizeof t.text);
    std::memcpy(t.text, text, n < sizeof t.text ? n : sizeof t.text);
    t.length = static_cast<uint16_t>(counted > 0xFFFF ? 0xFFFF : counted);
    t.line = work->inputLine;
  };
  // Keyword, "=" and value lie from the bottom up, and a depth of 3 makes the value the top entry.
  put(0, keyword, 8, 8);
  put(1, "=", 1, 1);
  put(2, value, valueSize, valueSize);
  work->nestingDepth = 3;

  // One byte beyond the length may be written. Length 0 gives 8 + 1 = 9 bytes and length 2000
  // gives 2001; the guard bytes start right behind that.
  const size_t fieldBytes = (length == 0 ? 8 : length) + 1;
  std::vector<char> buffer(kGuard + fieldBytes + kGuard, 'G');
  char* field = buffer.data() + kGuard;
  std::memset(field, ' ', fieldBytes);
  QYWPEFCF(env, field, length, flag);
  for (size_t i = 0; i < kGuard; ++i)
    if (buffer[i] != 'G' || buffer[kGuard + fieldBytes + i] != 'G') __builtin_trap();
  // The limit is the largest entry of kLengths plus one.
  if (env->longValueLength > 2001) __builtin_trap();
  QYWPEFCL(env);
  EsfRunClose(env, nullptr, nullptr);
  valfdclose(file);
  std::fclose(in);
  return 0;
}
