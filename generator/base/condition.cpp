/*
 * Turns numbered conditions into lines on the message handle and into a return code. trap collects
 * the queued inserts, lookupMessageText fetches or builds the text and writeToHandle sends it; a
 * severe condition throws once its message is out. The handle and the return code are static, so
 * all conditions share them.
 */
#include "condition.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <cstdarg>
#include <vector>

#include "YRBMSG40.h"
#include "module.h"
#include "taskset.h"

int Condition::MsgFileHandle = 0;
int32_t Condition::returnCode = 0;

extern ModuleSlot modYRBSVFIL;

Condition::Condition(Module& m, int s, int n, EnumSev sev)
    : module(m), site(s), number(static_cast<uint32_t>(n)), severity(sev) {}

Condition::~Condition() { seqFreeAll<AString>(inserts); }

void writeToHandle(int handle, const void* data, size_t length) {
  if (handle <= 0 || length == 0) return;
  // A pipe whose reader went away must not end the caller's process: hold
  // SIGPIPE back for the one write and swallow it if it was raised.
  sigset_t pipeSet, oldSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);
  // A SIGPIPE that was pending before the write is not ours and must stay pending.
  bool wasPending = sigismember(&pendingBefore, SIGPIPE);
  int saved = errno;
  ssize_t n;
  do {
    n = ::write(handle, data, length);
  } while (n < 0 && errno == EINTR);
  // The signal is taken while still blocked; restoring the mask first would deliver it.
  if (n < 0 && errno == EPIPE && !wasPending) {
    struct timespec zero = {0, 0};
    sigtimedwait(&pipeSet, nullptr, &zero);
  }
  errno = saved;  // the error of a failed write is fetched and dropped
  pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
}

AString lookupMessageText(unsigned long n, const char* const* inserts, unsigned long count) {
  static char buffer[256];
  unsigned long len = CmnMessageGet(n, const_cast<char*>(taskSet.msgFileName.c_str()),
                                    const_cast<char**>(inserts), count, buffer, sizeof buffer);
  if (len > 0) {
    if (len > sizeof buffer - 1) len = sizeof buffer - 1;
    buffer[len] = '\0';
    for (long i = static_cast<long>(len) - 1; i >= 0 && (buffer[i] == '\r' || buffer[i] == '\n'); --i)
      buffer[i] = '\0';
    return AString(buffer);
  }
  // Without a text from the service, number and inserts are strung together: 64 with "2" and "No
  // such file" gives "ZVQ.CG.000.e 64, 2 No such file".
  AString text = AString("ZVQ.CG.000.e ") + AString(n) + ",";
  for (unsigned long i = 0; i < count; ++i) text += AString(" ") + inserts[i];
  return text;
}

int Condition::trap() {
  std::vector<const char*> texts;
  for (auto* n = seqFirst<AString>(inserts); n && texts.size() < kMaxInserts; n = n->nextNode())
    texts.push_back(n->element.c_str());
  AString line = AString("0") + lookupMessageText(number, texts.data(), texts.size()) + "\r\n";
  std::string& s = line.str();
  std::string out;
  // Two passes drop the shift-out and shift-in bytes, so the message carries none of them.
  out.reserve(s.size());
  for (char c : s)
    if (c != '\x0E') out += c;
  s.clear();
  for (char c : out)
    if (c != '\x0F') s += c;
  writeToHandle(MsgFileHandle, s.data(), s.size());
  // Each trap overwrites the code, so the condition trapped last decides it.
  returnCode = severity;
  return severity;
}

int Cnd_Severe::trap() {
  Condition::trap();
  throw CndSevereError{};
}

// Reading stops at a null pointer or after ten inserts, so a shorter list must end with a null
// pointer.
AString GetMessageText(unsigned long number, ...) {
  const char* texts[kMaxInserts];
  unsigned long count = 0;
  va_list ap;
  va_start(ap, number);
  while (count < kMaxInserts) {
    const char* p = va_arg(ap, const char*);
    if (!p) break;
    texts[count++] = p;
  }
  va_end(ap);
  return lookupMessageText(number, texts, count);
}

// The plain message has to go first: trapped last, it would replace the severe return code 12 by
// 0.
void raiseFileError(int message, const AString& fileName, int errorNumber) {
  {
    Condition c(modYRBSVFIL, 1, 64, sevPlain);
    c.addInsert(AString(errorNumber));
    c.addInsert(AString(strerror(errorNumber)));
    c.trap();
  }
  Cnd_Severe s(modYRBSVFIL, 2, message);
  s.addInsert(fileName);
  s.trap();
}
