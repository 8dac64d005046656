// The input record reader of the exchange import: the line reader, the record
// check and the character step that every scanner walks the records with.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "esf_internal.h"

namespace {

constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr uint32_t kFirstReadRoom = 83;  // 82 bytes: 80 columns and a line end
constexpr uint32_t kLongestLine = kEsfWorkBufferBytes;
constexpr uint32_t kSeverityStop = 20;
constexpr uint32_t kInsertBlockBytes = 12;

struct TextBlockTag {
  const char* text;
  size_t compared;
};

// Tags whose lines may run past column 80 (from member level "431" on).
constexpr TextBlockTag kAcceptedLongTags[] = {
    {":JOINCON", 8}, {":STMTS", 6}, {":SQL", 4},     {":BEFORE", 7},   {":AFTER", 6},    {":MAINPRC", 8},
    {":MAINFUN", 8}, {":TEXT   ", 8}, {":RCDHELP", 8}, {":TITLE  ", 8}, {":FLDHELP", 8}, {":INITIAL", 8},
    {":LABEL  ", 8},
};
// Tags whose long lines the record check tests as long lines. It differs from the
// list above on purpose: stored files were written against both.
constexpr TextBlockTag kCheckedLongTags[] = {
    {":JOINCON", 8}, {":STMTS", 6}, {":SQL", 4},     {":BEFORE", 7},   {":AFTER", 6},  {":MAINPRC", 8},
    {":TEXT", 5},    {":RCDHELP", 8}, {":FLDHELP", 8}, {":TITLE", 6}, {":INITIAL", 8}, {":LABEL", 6},
    {":TRACBAG", 8},
};

template <size_t N>
bool beginsWithTag(const ProcedureContext* env, const char* line, const TextBlockTag (&tags)[N]) {
  // Every tag of the lists begins with ":".
  if (line[0] != ':') return false;
  char upper[8];
  for (int i = 0; i < 8; ++i) upper[i] = static_cast<char>(env->upperCase[static_cast<unsigned char>(line[i])]);
  for (const TextBlockTag& t : tags)
    if (esf::sameBytes(upper, t.text, t.compared)) return true;
  return false;
}

bool levelAtLeast431(const ImportState* state) { return std::memcmp(state->level, "431", 3) >= 0; }

bool textBlank(const char* record) {
  for (uint32_t i = 0; i < kEsfTextColumns; ++i)
    if (record[i] != ' ') return false;
  return true;
}

// Message 110 with the error code, or 102 when its insert finds no room.
void reportReadError(ProcedureContext* env, uint32_t errorCode) {
  char digits[11];
  int n = std::snprintf(digits, sizeof digits, "%u", errorCode);
  void* block = nullptr;
  uint32_t code = 0;
  uint16_t size = kInsertBlockBytes;
  QYWPLMAL(&env->importArena, &size, &block, &code);
  env->importArenaCode = code;
  uint16_t number = block != nullptr ? static_cast<uint16_t>(kEsfReadError) : static_cast<uint16_t>(kEsfNoMemory);
  esf::setMessageArea(env, number);
  ParseResult* area = env->completion;
  if (area != nullptr) {
    area->number = number;
    std::memcpy(area->tag, "CM", 2);
    if (block != nullptr) {
      std::memcpy(block, digits, static_cast<size_t>(n));
      area->insertCount = 1;
      area->insert1.data.set(static_cast<unsigned char*>(block));
      area->insert1.length = static_cast<uint16_t>(n);
      area->insert1.type = 'C';
    }
  }
}

// Message 112 at the fault column (1-based) of the checked text.
void reportShiftFault(ProcedureContext* env, ImportWork* work, const char* record, uint16_t column) {
  uint16_t value = column;
  MessageInsert insert{nullptr, &value, 2, 'X', 0};
  esf::issue(env, record, work->inputLine + 1, kEsfShiftFault, column, &insert, 1);
  work->readFlags |= kEsfInputReported;
}

// `filled`: the work buffer is blank from there on.
void checkLine(ProcedureContext* env, ImportState* state, ImportWork* work, const char* record, uint32_t filled) {
  char* text = env->textBuffer;
  bool inRun = false;
  // Only zero bytes change, and most lines have none.
  const bool zeros = std::memchr(text, 0, filled) != nullptr;
  for (uint32_t i = 0; zeros && i < kEsfWorkBufferBytes; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == kShiftOut) inRun = true;
    else if (c == kShiftIn) inRun = false;
    else if (c == 0 && !inRun) text[i] = ' ';
  }
  char* fault = nullptr;
  if (levelAtLeast431(state) && beginsWithTag(env, text, kCheckedLongTags)) {
    text[kEsfWorkBufferBytes - 1] = 0;  // column 2000 stays a string end
    if (esf::mayHoldShiftFault(text, kEsfWorkBufferBytes) && NLS_QueryStrSOSI(text, &fault) == 4 && fault != nullptr)
      reportShiftFault(env, work, record, static_cast<uint16_t>(fault - text + 1));
    return;
  }
  // Without double-byte support and without shift bytes in the text columns
  // the checks below find nothing: most records end here.
  if (!esf::mayHoldShiftFault(text, kEsfTextColumns)) return;
  if (NLS_QueryStrChar(text, text + kEsfLastTextIndex) != 1) {
    esf::issue(env, record, work->inputLine + 1, kEsfHalfDoubleByte, 0, nullptr, 0);
    work->readFlags |= kEsfInputReported;
  }
  char saved = text[kEsfTextColumns];
  text[kEsfTextColumns] = 0;
  uint32_t kind = NLS_QueryStrSOSI(text, &fault);
  text[kEsfTextColumns] = saved;
  if (kind == 4 && fault != nullptr) reportShiftFault(env, work, record, static_cast<uint16_t>(fault - text + 1));
}

// The record reader; returns how much of the work buffer the line filled (the
// rest is blank).
uint32_t readRecord(ProcedureContext* env, ValStream* file, char* record, uint8_t* readFlags, uint32_t* returnCode,
                    uint32_t* errorCode) {
  *returnCode = kEsfReadOk;
  *errorCode = 0;
  std::memset(record, ' ', kEsfRecordBytes);
  char* work = env->textBuffer;
  std::memset(work, ' ', kEsfWorkBufferBytes);

  // The line is read in pieces; only its first 2000 characters are kept. A line
  // feed ends it (not when it is the second byte of a double-byte character),
  // and a carriage return just before it goes with it.
  char chunk[kFirstReadRoom + 1];
  uint32_t total = 0;  // bytes of the line read so far, its line feed excluded
  bool ended = false;
  char lastByte = 0;
  uint32_t carriageReturns = 0;
  for (;;) {
    uint32_t n = 0, status = 0;
    uint32_t rc = valfgets(file, chunk, kFirstReadRoom, &n, &status);
    if (rc != 0) {
      *returnCode = kEsfReadFailed;
      *errorCode = rc;
      return 0;
    }
    if (n == 0) break;
    bool lineEnd = chunk[n - 1] == '\n' && status != 3;
    uint32_t content = lineEnd ? n - 1 : n;
    if (total < kEsfRecordBytes) std::memcpy(record + total, chunk, std::min(content, kEsfRecordBytes - total));
    if (total < kLongestLine) std::memcpy(work + total, chunk, std::min(content, kLongestLine - total));
    if (content > 0) lastByte = chunk[content - 1];
    for (const char* p = chunk; (p = static_cast<const char*>(std::memchr(p, '\r', chunk + content - p))) != nullptr; ++p)
      ++carriageReturns;
    total += content;
    if (lineEnd) {
      ended = true;
      break;
    }
    if (total > kEsfLongestInputLine) {
      std::memset(work + kEsfRecordBytes, ' ', kEsfWorkBufferBytes - kEsfRecordBytes);
      *returnCode = kEsfReadEndless;
      return kEsfRecordBytes;
    }
  }
  if (total == 0 && !ended) {
    *readFlags |= kEsfInputEndOfFile;
    return 0;
  }
  uint32_t length = total;
  // A carriage return that ends the line (or the file) is the line end's.
  if (carriageReturns > (length > 0 && lastByte == '\r' ? 1u : 0u))
    *readFlags |= kEsfInputLoneCarriageReturn;
  else
    *readFlags &= static_cast<uint8_t>(~kEsfInputLoneCarriageReturn);
  if (ended && length > 0 && lastByte == '\r') {
    --length;
    if (length < kEsfRecordBytes) record[length] = ' ';
    if (length < kLongestLine) work[length] = ' ';
  }
  if (length <= kEsfRecordBytes) return length;
  if (length <= kLongestLine && levelAtLeast431(contextState(env)) && beginsWithTag(env, record, kAcceptedLongTags))
    return length;
  // Any other over-long line keeps its first 80 columns.
  std::memset(work + kEsfRecordBytes, ' ', kEsfWorkBufferBytes - kEsfRecordBytes);
  *returnCode = kEsfReadTooLong;
  return kEsfRecordBytes;
}

}  // namespace

extern "C" {

void VALPEREA(ProcedureContext* env, ValStream* file, char* record, uint8_t* readFlags, uint32_t* returnCode,
              uint32_t* errorCode) {
  readRecord(env, file, record, readFlags, returnCode, errorCode);
}


uint32_t QYWPEFIO(ProcedureContext* env, ValStream* file, char* record) {
  ImportWork* work = esfParseState(env);
  work->readFlags &= static_cast<uint8_t>(~kEsfInputReported);
  uint32_t rc = 0, errorCode = 0;
  const uint32_t filled = readRecord(env, file, record, &work->readFlags, &rc, &errorCode);
  if (rc == kEsfReadOk) {
    if (work->readFlags & kEsfInputEndOfFile) return kEsfEndOfInput;
    checkLine(env, contextState(env), work, record, filled);
    return 0;
  }
  if (rc == kEsfReadTooLong) {
    esf::issue(env, record, work->inputLine + 1, kEsfLineTooLong, 0, nullptr, 0);
    return 0;
  }
  if (rc == kEsfReadEndless) {
    // Reading on would not end: the line is reported and the import stops.
    esf::issue(env, record, work->inputLine + 1, kEsfLineTooLong, 0, nullptr, 0);
    work->flags |= kEsfParseMemberError;
    esf::setMessageArea(env, kEsfLineTooLong);
    work->highestSeverity = kSeverityStop;
    return kEsfStop;
  }
  work->flags |= kEsfParseMemberError;
  reportReadError(env, errorCode);
  work->highestSeverity = kSeverityStop;
  return kEsfStop;
}

void EsfNextChar(ProcedureContext* env, ValStream* file, EsfScanState* scan) {
  ImportWork* work = esfParseState(env);
  if (work->readFlags & kEsfInputEnd) return;
  char* record = contextState(env)->currentRecord;
  if (esf::stepWithinRecord(work, record, scan)) return;
  const unsigned char* classes = work->classes;
  scan->consumed = static_cast<unsigned char>(work->currentChar);
  scan->consumedClass = work->currentClass;
  auto setCurrent = [&](uint32_t index) {
    unsigned char c = static_cast<unsigned char>(record[index]);
    work->currentChar = static_cast<char>(c);
    work->currentClass = classes[c];
  };
  ++work->columnIndex;
  if (work->columnIndex == kEsfTextColumns + 1) {  // back from a shift-in handed out at index 72
    work->columnIndex = 0;
    ++work->inputLine;
  }
  const uint16_t last = work->lastTextIndex < kEsfLastTextIndex ? work->lastTextIndex : kEsfLastTextIndex;
  if (work->columnIndex < last) {
    setCurrent(work->columnIndex);
  } else if (work->columnIndex == last && record[kEsfLastTextIndex] == ' ') {
    work->currentChar = ' ';
    work->currentClass = 3;
    scan->endOfRecord = true;
  } else {
    if (work->columnIndex == last) {
      work->currentChar = ' ';
      work->currentClass = 3;
    }
    scan->endOfRecord = false;
    if (work->columnIndex == last) esf::noteContinuation(work->inputLine);
    if (!textBlank(record)) {
      std::memcpy(work->previousRecord, record, kEsfRecordBytes);
      work->previousLine = work->inputLine;
    }
    bool shiftInAt72 = static_cast<unsigned char>(record[kEsfLastTextIndex]) == kShiftIn;
    uint32_t rc = QYWPEFIO(env, file, record);
    env->lastResult = rc;
    if (rc == 0) {
      ++work->inputLine;
      work->columnIndex = 0;
      bool opensRun = static_cast<unsigned char>(record[0]) == kShiftOut;
      if (shiftInAt72 && opensRun) {
        work->columnIndex = 1;
        setCurrent(1);
      } else if (scan->consumed == kShiftIn && opensRun) {
        work->columnIndex = 2;
        scan->consumed = static_cast<unsigned char>(record[1]);
        scan->consumedClass = classes[scan->consumed];
        setCurrent(2);
      } else if (shiftInAt72) {
        work->currentChar = static_cast<char>(kShiftIn);
        work->currentClass = classes[kShiftIn];
        --work->inputLine;
        work->columnIndex = kEsfTextColumns;
      } else {
        setCurrent(0);
      }
    } else if (rc == kEsfEndOfInput) {
      work->currentChar = ' ';
      work->currentClass = 9;
      work->readFlags |= kEsfInputEnd;
      scan->result = 0;
      scan->endOfRecord = true;
    } else {
      scan->result = kEsfStop;
      scan->endOfRecord = true;
    }
  }
  if (scan->consumed == kShiftOut) scan->inDoubleByte = true;
  else if (scan->consumed == kShiftIn) scan->inDoubleByte = false;
}

}  // extern "C"
