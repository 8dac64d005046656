// Compiler messages: severity and error counting by number, the list file, and
// message texts fetched from the message module by number with their inserts
// substituted as plain text.
#include <cstdarg>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "adl_internal.h"
#include "module_loader.h"

extern "C" {

// printMess raises this for severities 2 and 3 and for unknown numbers; FMTPRS zeroes it on entry
// and gives up at its checkpoints once it is not zero.
int32_t yynerrs = 0;
int32_t lLstMsgOpt = 0;
FILE* fpListFile = nullptr;
void* hMsgFile = nullptr;
// Indexed by severity 0 to 3. FMTPRS has initNLS fill it while the first entry is null, so the
// words outlive a single compile and cannot come from the compiler arena.
const char* rgpszSev[4] = {nullptr, nullptr, nullptr, nullptr};
const char SevLevel[6] = "IWESC";
FmtSrcLoc DefaultSrcLoc = {"", 0, 0};
FmtSrcLoc* pCurrSrcLoc = nullptr;

}  // extern "C"

namespace {

uint16_t g_language = 0x0409;
locale_t g_savedLocale = nullptr;   // the thread's locale before the switch
locale_t g_messageLocale = nullptr;  // the user's default locale while switched

using TextFn = const char* (*)(uint32_t number, uint16_t language);

// Numbers outside the four ranges give -1, which printMess turns into message 1415.
int severityOf(uint32_t number) {
  if (number >= 1000 && number <= 1199) return 0;
  if (number >= 1200 && number <= 1399) return 1;
  if (number >= 1400 && number <= 1799) return 2;
  if (number >= 1800 && number <= 1999) return 3;
  return -1;
}

// Writes formatted text to the list file; a write of nothing drops the file.
void listWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));
void listWrite(const char* format, ...) {
  if (!fpListFile) return;
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(fpListFile, format, args);
  va_end(args);
  // Later writes then return at once, and FMTPRS recognises a requested list whose pointer has
  // gone null as a failed list write.
  if (n <= 0) fpListFile = nullptr;
}

}  // namespace

extern "C" {

// Returns 0 with the text ended by a NUL and its length without that NUL. On 1 the buffer may hold
// a partial text with no NUL, so callers may use it only after a 0.
uint32_t WinGetMessage(const char* const* inserts, uint32_t insertCount, char* buffer,
                       uint32_t bufferSize, uint32_t number, void* module, uint32_t* length) {
  if (insertCount > 4 || (insertCount && !inserts) || !buffer || !module || !length ||
      bufferSize == 0)
    return 1;
  *length = 0;
  auto text = reinterpret_cast<TextFn>(platform::findEntry(module, "QhvbmsgText"));
  const char* t = text ? text(number, g_language) : nullptr;
  if (!t) return 1;
  // Inserts are placed as they are: neither the text nor an insert is ever
  // used as a format.
  uint32_t out = 0;
  // Room for the closing NUL is kept back: with bufferSize 255 the longest text is 254 characters,
  // and one more makes the whole call fail instead of being cut short.
  auto put = [&](const char* s, size_t n) {
    if (out + n >= bufferSize) return false;
    std::memcpy(buffer + out, s, n);
    out += static_cast<uint32_t>(n);
    return true;
  };
  for (const char* p = t; *p; ++p) {
    bool ok;
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      uint32_t k = static_cast<uint32_t>(p[1] - '1');
      // "%1" takes inserts[0]. A number beyond the count, or a null insert, places nothing, so
      // "%3" with two inserts vanishes from the text.
      const char* s = k < insertCount && inserts[k] ? inserts[k] : "";
      ok = put(s, std::strlen(s));
      ++p;
      // A type given with the insert ("%1!s!") is skipped: every insert is text.
      if (p[1] == '!') {
        // For "%1!s! left" p stands on the digit here; the search starts after the first '!' and
        // moves p to the second, which the loop then steps over. With no closing '!' the rest is
        // copied as text.
        const char* close = std::strchr(p + 2, '!');
        if (close) p = close;
      }
    } else if (p[0] == '%' && p[1] == '%') {
      ok = put("%", 1);
      ++p;
    } else {
      ok = put(p, 1);
    }
    if (!ok) return 1;
  }
  buffer[out] = 0;
  // An empty text counts as not found, so the caller takes its fallback.
  if (out == 0) return 1;
  *length = out;
  return 0;
}

// Switches the locale, chooses the language, then loads the module. FreeMessageHandle undoes the
// switch; until then further calls leave the locale as it is.
void* GetMessageHandle(const char* moduleName) {
  if (!moduleName || !*moduleName) return nullptr;
  // Only this thread switches to the user's default locale; others keep theirs.
  if (!g_messageLocale) {
    g_messageLocale = newlocale(LC_ALL_MASK, "", nullptr);
    if (!g_messageLocale) g_messageLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // uselocale returns the locale that was in force, which is kept for the restore. If neither
    // locale could be created, the thread is left unchanged.
    if (g_messageLocale) g_savedLocale = uselocale(g_messageLocale);
  }
  const char* lang = std::getenv("LANG");
  g_language = (lang && lang[0] == 'j' && lang[1] == 'a') ? 0x0011 : 0x0409;
  platform::LoadError err;
  return platform::loadModule(moduleName, &err, reinterpret_cast<const void*>(&GetMessageHandle));
}

int32_t FreeMessageHandle(void** handle) {
  if (g_messageLocale) {
    // The thread must leave the message locale before it is freed, since freeing a locale still in
    // use is undefined.
    uselocale(g_savedLocale ? g_savedLocale : LC_GLOBAL_LOCALE);
    freelocale(g_messageLocale);
    g_messageLocale = nullptr;
    g_savedLocale = nullptr;
  }
  if (!handle || !*handle) return -1;
  platform::unloadModule(*handle);
  *handle = nullptr;
  return 0;
}

const char* getMsg(uint32_t number, const char* fallback) {
  char work[256];
  uint32_t length = 0;
  if (WinGetMessage(nullptr, 0, work, 255, number, hMsgFile, &length) != 0) return fallback;
  // The text is copied out of the stack buffer, with its NUL, because the caller keeps the
  // pointer.
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return fallback;
  std::memcpy(copy, work, length + 1);
  return copy;
}

void initNLS(const char** words) {
  static const char* const fallback[4] = {"informational", "warning", "error", "severe error"};
  for (uint32_t i = 0; i < 4; ++i) words[i] = getMsg(2000 + i, fallback[i]);
}

void yyerror(const char* text) { listWrite("%s\n", text); }

// Counts first, filters second, writes last: an error reaches yynerrs even when there is no list
// file or FLAG hides the message.
int32_t printMess(const FmtSrcLoc* location, uint32_t number, const char* insert1,
                  const char* insert2) {
  const FmtSrcLoc* loc = location ? location : &DefaultSrcLoc;
  const char* file = loc->file ? loc->file : "";
  const char* inserts[2] = {insert1, insert2};
  // Inserts count from the left, so insert2 without insert1 is ignored.
  uint32_t count = insert1 ? (insert2 ? 2 : 1) : 0;
  int severity = severityOf(number);
  char head[32];
  if (severity >= 2) ++yynerrs;
  // An unknown number is reported as error 1415 with the original as its insert: 2500 becomes
  // "FMT2500E ". The caller's own inserts are dropped.
  if (severity < 0) {
    ++yynerrs;
    severity = 2;
    std::snprintf(head, sizeof head, "%s%4.4u%c ", "FMT", number, 'E');
    inserts[0] = head;
    count = 1;
    number = 1415;
  }
  // With FLAG(E) the option is 2, so severities 0 and 1 stop here.
  if (severity < lLstMsgOpt || !fpListFile) return 0;
  char text[256];
  uint32_t length = 0;
  if (WinGetMessage(inserts, count, text, 255, number, hMsgFile, &length) == 0) {
    listWrite("%s%4.4u%c %s(%u:%u) %s", "FMT", number, SevLevel[severity], file, loc->line,
              loc->column, text);
    // Severe messages are pushed out of the stdio buffer at once. The pointer is tested again
    // because the write above may have dropped the file.
    if (severity == 3 && fpListFile) std::fflush(fpListFile);
    return 0;
  }
  // The text was not found, so the line is headed as message 1414 and the wanted number follows as
  // an insert. If 1414 has no text either, a built-in English sentence is used.
  listWrite("%s%4.4u%c %s(%u:%u) ", "FMT", 1414u, 'E', file, loc->line, loc->column);
  if (!fpListFile) return 0;
  char own[32];
  std::snprintf(own, sizeof own, "%s%4.4u%c ", "FMT", number, SevLevel[severity]);
  const char* word = rgpszSev[severity] ? rgpszSev[severity] : "";
  const char* missing[2] = {word, own};
  if (WinGetMessage(missing, 2, text, 255, 1414, hMsgFile, &length) == 0)
    listWrite("%s", text);
  else
    listWrite("Message for %s message %s not found.\n", word, own);
  return 0;
}

}  // extern "C"
