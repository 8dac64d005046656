// The script block of a raw member: free lines of any length and any bytes, read
// straight from the file up to a line that begins with ":ESCRIPT".
#include <cstdint>
#include <cstring>

#include "scanner_support.h"
// after zvqcmn40.h
#include "exchange_front.h"

namespace {

constexpr uint8_t kRunScriptBody = 0x08;  // ProcedureContext::flags
constexpr uint32_t kGrowStep = 64u * 1024;
constexpr uint32_t kGrowByHalfFrom = 1024u * 1024;
constexpr char kEndTag[] = ":ESCRIPT";
constexpr size_t kEndTagBytes = 8;

struct Script {
  ProcedureContext* env;
  ValStream* file;
  ImportWork* work;
  char* text = nullptr;
  uint32_t length = 0;
  uint32_t capacity = 0;

  // One byte of the file, or -1 at its end (a read failure ends it too).
  int next() {
    char b[2];
    uint32_t n = 0, kind = 0;
    if (valfgets(file, b, sizeof b, &n, &kind) != 0 || n == 0) return -1;
    return static_cast<unsigned char>(b[0]);
  }
  // The end of the file inside the block stops the run.
  uint32_t endOfFile() {
    work->highestSeverity = kEsfStop;
    work->readFlags |= kEsfInputEnd;
    esf::setMessageArea(env, kEsfEndOfInput);
    return env->lastResult;
  }
  bool add(unsigned char byte) {
    if (length == capacity) {
      // 64 KiB steps; large scripts grow by half their size so copying stays linear.
      uint64_t grown = static_cast<uint64_t>(capacity) + kGrowStep;
      if (capacity >= kGrowByHalfFrom) grown = static_cast<uint64_t>(capacity) + capacity / 2;
      if (grown > UINT32_MAX) return false;
      char* bigger = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(grown)));
      if (bigger == nullptr) return false;
      if (length > 0) std::memcpy(bigger, text, length);
      CmnFree(text);
      text = bigger;
      capacity = static_cast<uint32_t>(grown);
    }
    text[length++] = static_cast<char>(byte);
    return true;
  }
};

}  // namespace

extern "C" uint32_t QYWPEFSU(ProcedureContext* env, ValStream* file) {
  Script s{env, file, esfParseState(env)};
  ImportState* state = contextState(env);
  env->flags |= kRunScriptBody;
  env->lastResult = 0;
  char window[kEndTagBytes];
  size_t windowLength = 0;
  bool windowOpen = false, lineStart = false;
  for (;;) {
    int byte = s.next();
    if (byte < 0) {
      CmnFree(s.text);
      return s.endOfFile();
    }
    if (windowOpen && windowLength == kEndTagBytes) {
      if (std::memcmp(window, kEndTag, kEndTagBytes) == 0) break;
      windowOpen = false;
    }
    if (byte == '\n') {
      windowOpen = false;
      lineStart = true;
      ++s.work->inputLine;
    } else {
      if (windowOpen) {
        window[windowLength++] = static_cast<char>(env->upperCase[byte]);
      } else if (byte == ':' && lineStart) {
        windowOpen = true;
        window[0] = ':';
        windowLength = 1;
      }
      lineStart = false;
    }
    if (!s.add(static_cast<unsigned char>(byte))) {
      CmnFree(s.text);
      env->lastResult = esf::noMemory(env);
      return env->lastResult;
    }
  }
  // The end tag leaves the text; the line end before it stays.
  s.length -= kEndTagBytes;
  s.text[s.length] = 0;
  char* record = state->currentRecord;
  std::memset(record, ' ', kEsfRecordBytes);
  std::memcpy(record, ":ESCRIPT.", 9);
  s.work->columnIndex = 0;
  s.work->currentChar = ':';
  s.work->currentClass = 0;
  auto* root = static_cast<EsfGatheredText*>(state->memberRecords[0]);
  if (root != nullptr) {
    if (root->text != nullptr) CmnFree(root->text);
    root->text = s.text;
    root->length = s.length;
  } else {
    CmnFree(s.text);  // no member to hold the body
  }
  // The rest of the end tag's line: blanks and a sequence field are consumed.
  int byte = s.next();
  if (byte < 0) return s.endOfFile();
  if (byte == '.') byte = ' ';
  while (byte == ' ') {
    byte = s.next();
    if (byte < 0) return s.endOfFile();
  }
  if (byte >= '0' && byte <= '9') {
    for (int more = 0; more < 7 && byte >= '0' && byte <= '9'; ++more) {
      byte = s.next();
      if (byte < 0) return s.endOfFile();
    }
  } else {
    valfputs(file, static_cast<uint32_t>(byte));
  }
  return env->lastResult;
}
