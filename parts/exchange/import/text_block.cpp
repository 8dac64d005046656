// The text-block scanner of the exchange import: gathers the free text between a
// start tag and its end tag (statements, SQL clauses, titles, help texts, ...),
// applying the column, continuation and double-byte rules of the exchange format,
// and keeps the record spans of logical lines that came from several records.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "esf_internal.h"
#include "text_block.h"

namespace {

constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr uint32_t kShortReadRoom = 83;    // 80 columns and a line end
constexpr uint32_t kLongReadRoom = 2003;   // 2000 characters and a line end
constexpr uint32_t kShortTextColumns = 72;
constexpr uint32_t kContinuationIndex = 71;  // column 72
constexpr uint32_t kShortLineLimit = 73;
constexpr uint32_t kLongLineLimit = kEsfWorkBufferBytes;
constexpr uint32_t kLevel322LongestLine = 73;  // gets its ";" on a line of its own
constexpr const char* kReplacedLine = "/*";

// End tags of blocks that are not process statements.
constexpr const char* kNonStatementTags[] = {":EJOINCON", ":ESQL",   ":ETRACBAG", ":EFLDHELP", ":ELABEL",
                                             ":EINITIAL", ":ERCDHELP", ":ETITLE",  ":ETEXT"};
// End tags whose empty block still gives one blank line.
constexpr const char* kNeverNullTags[] = {":ERCDHELP", ":ETEXT", ":EFLDHELP", ":ELABEL", ":EINITIAL", ":ETITLE"};

template <size_t N>
bool listed(const std::string& tag, const char* const (&list)[N]) {
  for (const char* t : list)
    if (tag == t) return true;
  return false;
}

// Outcome flags, reported by precedence at the end.
struct Outcome {
  bool noMemory = false, readError = false, inputEnded = false;
  bool warned = false;

  uint32_t result() const {
    if (noMemory || readError) return kTextBlockSevere;
    if (inputEnded) return kTextBlockInputEnded;
    return warned ? kTextBlockWarned : kTextBlockClean;
  }
};

class Scanner {
 public:
  Scanner(ProcedureContext* env, ValStream* file, uint32_t* recordNumber, const std::string& endTag,
          const char* level)
      : env_(env), file_(file), recordNumber_(recordNumber), endTag_(endTag) {
    statements_ = !listed(endTag, kNonStatementTags);
    level322_ = statements_ && level != nullptr && std::memcmp(level, "322", 3) == 0;
    shortForm_ = endTag != ":ETEXT" && (level == nullptr || std::memcmp(level, "430", 3) <= 0);
  }

  bool shortForm() const { return shortForm_; }
  bool neverNull() const { return listed(endTag_, kNeverNullTags); }
  Outcome& outcome() { return outcome_; }
  std::string& text() { return text_; }

  // Reads the next record into `line` (line end removed, NUL bytes blanked).
  // Returns false at the end of input or on a read error.
  bool readRecord(std::string& line, bool& overLong) {
    const uint32_t room = shortForm_ ? kShortReadRoom : kLongReadRoom;
    char buffer[kLongReadRoom + 1];
    uint32_t n = 0, kind = 0;
    uint32_t rc = valfgets(file_, buffer, room, &n, &kind);
    if (rc != 0) return readFailed(rc);
    if (n == 0) {
      outcome_.inputEnded = true;
      return false;
    }
    ++*recordNumber_;
    overLong = false;
    if (buffer[n - 1] == '\n') {
      --n;
      if (n > 0 && buffer[n - 1] == '\r') --n;
    } else {
      // The record did not fit: the rest of the physical line is skipped; only
      // characters other than its line end count as lost.
      uint32_t lost = 0;
      char rest[kShortReadRoom + 1];
      bool sawCr = false;
      for (;;) {
        uint32_t m = 0;
        rc = valfgets(file_, rest, sizeof rest, &m, &kind);
        if (rc != 0) return readFailed(rc);
        if (m == 0) break;
        bool ends = rest[m - 1] == '\n';
        uint32_t content = ends ? m - 1 : m;
        if (content > 0) {
          lost += content;
          sawCr = rest[content - 1] == '\r';
        }
        if (ends) break;
        if (lost > kEsfLongestInputLine) return endlessLine(std::string(buffer, n));
      }
      if (sawCr) --lost;  // the carriage return of a CR LF line end
      else if (lost == 0 && n > 0 && buffer[n - 1] == '\r') --n;
      if (lost > 0) overLong = true;
    }
    line.assign(buffer, n);
    if (std::memchr(buffer, 0, n) != nullptr) std::replace(line.begin(), line.end(), '\0', ' ');
    return true;
  }

  bool isEndTag(const std::string& line) const {
    if (line.size() < endTag_.size()) return false;
    for (size_t i = 0; i < endTag_.size(); ++i)
      if (env_->upperCase[static_cast<unsigned char>(line[i])] != static_cast<unsigned char>(endTag_[i]))
        return false;
    if (line.size() == endTag_.size()) return true;
    char next = line[endTag_.size()];
    return next == '.' || next == ' ';
  }

  void issue(const std::string& line, uint16_t number, uint16_t column = 0) {
    outcome_.warned = true;
    char shown[kEsfRecordBytes + 1];
    std::memset(shown, ' ', kEsfRecordBytes);
    std::memcpy(shown, line.data(), std::min<size_t>(line.size(), kEsfRecordBytes));
    shown[kEsfRecordBytes] = 0;
    if (number == kEsfShiftFault) {
      uint32_t value = column;
      MessageInsert insert{nullptr, &value, 4, 'X', 0};
      esf::issue(env_, shown, *recordNumber_, number, column, &insert, 1);
    } else {
      esf::issue(env_, shown, *recordNumber_, number, 0, nullptr, 0);
    }
  }

  // A shift fault found in a record's text. The start-tag record was checked by
  // the record reader over its whole line, which need not find the same fault:
  // the text here is only what follows the tag, with its trailing blanks gone,
  // so a double-byte character the blanks completed may now be cut off. That
  // record is reported here unless it already has a message, so a line that is
  // replaced never costs its part without a word.
  void shiftFaultOn(const std::string& line, uint16_t column, bool startTagRecord) {
    if (startTagRecord && (esfParseState(env_)->readFlags & kEsfInputReported) != 0) outcome_.warned = true;
    else issue(line, kEsfShiftFault, column);
  }

  // The column (1-based) of a shift-out/shift-in fault in a record's text, or 0.
  static uint16_t shiftFault(const std::string& piece, size_t firstColumn) {
    if (!esf::mayHoldShiftFault(piece.data(), piece.size())) return 0;
    std::string copy = piece;
    char* fault = nullptr;
    if (NLS_QueryStrSOSI(copy.data(), &fault) == 4 && fault != nullptr)
      return static_cast<uint16_t>(fault - copy.data() + firstColumn);
    return 0;
  }

  // Stores one finished logical line; `spanCount` is the number of records it
  // came from and may shrink for a level-322 line that gets its ";" apart.
  void store(const std::string& line, uint32_t& spanCount) {
    bool apart = false, joined = false;
    if (level322_ && !line.empty() && !hasSemicolon(line)) {
      if (line.size() == kLevel322LongestLine) {
        apart = true;
        if (spanCount > 0) --spanCount;
      } else {
        joined = true;
      }
    }
    append(line.data(), line.size(), joined ? ";" : "");
    if (apart) append(";", 1, "");
  }

 private:
  // A line without an end within the bound: it is reported, and the import
  // cannot go on.
  bool endlessLine(const std::string& start) {
    issue(start, kEsfLineTooLong);
    outcome_.readError = true;
    esf::setMessageArea(env_, kEsfLineTooLong);
    return false;
  }

  bool readFailed(uint32_t rc) {
    outcome_.readError = true;
    char digits[11];
    int n = std::snprintf(digits, sizeof digits, "%u", rc);
    void* block = nullptr;
    uint32_t code = 0;
    uint16_t size = 12;
    QYWPLMAL(&env_->importArena, &size, &block, &code);
    uint16_t number = block != nullptr ? static_cast<uint16_t>(kEsfReadError) : static_cast<uint16_t>(kEsfNoMemory);
    esf::setMessageArea(env_, number);
    if (block != nullptr && env_->completion != nullptr) {
      std::memcpy(block, digits, static_cast<size_t>(n));
      env_->completion->insertCount = 1;
      env_->completion->insert1.data.set(static_cast<unsigned char*>(block));
      env_->completion->insert1.length = static_cast<uint16_t>(n);
      env_->completion->insert1.type = 'C';
    }
    return false;
  }

  // A ";" outside quoted literals; bytes between shift-out and shift-in are skipped.
  static bool hasSemicolon(const std::string& line) {
    char quote = 0;
    bool dbcs = false;
    for (size_t i = 0; i < line.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (dbcs) {
        if (c == kShiftIn) dbcs = false;
        continue;
      }
      if (c == kShiftOut) {
        dbcs = true;
      } else if (quote != 0) {
        if (c == static_cast<unsigned char>(quote)) {
          if (i + 1 < line.size() && line[i + 1] == quote) ++i;
          else quote = 0;
        }
      } else if (c == '\'' || c == '"') {
        quote = static_cast<char>(c);
      } else if (c == ';') {
        return true;
      }
    }
    return false;
  }

  // Upper-cases the text of a statement line outside literals and comments.
  static void upperStatement(std::string& line) {
    char* s = line.data();
    auto upperRange = [](char* from, char* to, uint32_t flags) {
      char saved = *to;
      *to = 0;
      NLS_StrUpper(from, flags);
      *to = saved;
    };
    char* p = s;
    char* segment = s;
    for (;;) {
      while (*p != 0 && *p != '\'' && *p != '"' && *p != ';' && *p != '/') ++p;
      if (*p == 0) {
        NLS_StrUpper(segment, 1);
        return;
      }
      if (*p == '/' && p[1] != '*') {  // an ordinary slash
        ++p;
        continue;
      }
      upperRange(segment, p, 1);
      if (*p == ';' || *p == '/') return;  // nothing after a ";" or a comment start changes
      char quote = *p;
      char* inside = ++p;
      for (;;) {
        while (*p != 0 && *p != quote) ++p;
        if (*p == 0) return;  // an unclosed literal stays as it is
        if (p[1] == quote) {
          p += 2;
          continue;
        }
        break;
      }
      if (quote == '\'') upperRange(inside, p, 0);
      segment = ++p;
    }
  }

  // The line is built in a buffer kept from line to line: most lines need no
  // allocation of their own.
  void append(const char* line, size_t length, const char* suffix) {
    std::string& out = appended_;
    out.assign(line, length);
    out += suffix;
    out += "\r\n";
    NLS_StrRemoveSOSI(out.data());
    out.resize(std::strlen(out.c_str()));
    if (statements_) upperStatement(out);
    text_ += out;
  }

  ProcedureContext* env_;
  ValStream* file_;
  uint32_t* recordNumber_;
  std::string endTag_;
  bool statements_ = false, level322_ = false, shortForm_ = true;
  Outcome outcome_;
  std::string text_;
  std::string appended_;
};

// Whether the work buffer holds text past column 80 (an accepted long line).
// The loop has no early exit, so it compiles to wide compares.
bool textBeyondRecord(const char* record) {
  unsigned char seen = 0;
  for (uint32_t i = kEsfRecordBytes; i < kEsfWorkBufferBytes; ++i)
    seen |= static_cast<unsigned char>(record[i] != ' ' && record[i] != 0);
  return seen != 0;
}

void trimTrailingBlanks(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Adds or updates the span of the logical line that starts at `record`.
bool recordSpan(ProcedureContext* env, uint32_t* head, uint32_t record, uint32_t count) {
  Link32<TextLineSpan> link;
  link.setOffset(*head);
  TextLineSpan* previous = nullptr;
  TextLineSpan* node = link.get();
  while (node != nullptr && node->record < record) {
    previous = node;
    node = node->next.get();
  }
  if (node != nullptr && node->record == record) {
    node->count = count;
    return true;
  }
  void* block = nullptr;
  uint32_t code = 0;
  uint16_t size = sizeof(TextLineSpan);
  QYWPLMAL(&env->partArena, &size, &block, &code);
  if (block == nullptr || code != 0) return false;
  auto* fresh = static_cast<TextLineSpan*>(block);
  fresh->record = record;
  fresh->count = count;
  fresh->next.set(node);
  if (previous != nullptr) previous->next.set(fresh);
  else *head = partmem::toLink(fresh);
  return true;
}

}  // namespace

extern "C" uint32_t qywpefss(ProcedureContext* env, ValStream* file, char* record, uint16_t* position,
                             uint32_t* recordNumber, const char* endTag, const char* level, Link32<char>* text,
                             uint32_t* textLength, uint32_t* firstRecord, uint32_t* spans, uint32_t* lastLine) {
  uint32_t scratchFirst = 0, scratchSpans = 0, scratchLast = 0;
  if (firstRecord == nullptr) firstRecord = &scratchFirst;
  if (spans == nullptr) spans = &scratchSpans;
  if (lastLine == nullptr) lastLine = &scratchLast;
  std::string tag;
  for (const char* t = endTag; t != nullptr && *t != 0 && *t != ' '; ++t)
    tag += static_cast<char>(env->upperCase[static_cast<unsigned char>(*t)]);

  try {
    Scanner sc(env, file, recordNumber, tag, level);
    const uint32_t startRecord = *recordNumber;
    const uint32_t earlierLast = *lastLine;

    // The opening record's text: up to column 72, or the whole line of an
    // accepted long line (one the reader kept beyond column 80).
    uint32_t from = std::min<uint32_t>(*position, kEsfWorkBufferBytes);
    uint32_t upTo = kShortTextColumns;
    if (!sc.shortForm() && textBeyondRecord(record)) upTo = kEsfWorkBufferBytes;
    std::string opening = from < upTo ? std::string(record + from, upTo - from) : std::string();
    std::replace(opening.begin(), opening.end(), '\0', ' ');

    std::string current;  // the logical line being gathered
    std::string piece;    // one record's part of it
    const std::string replaced(kReplacedLine);
    uint32_t lineStart = 0, lineRecords = 0;
    bool lineFaulty = false, haveText = false;
    std::string endRecord;
    bool ended = false;

    auto finishLine = [&]() -> bool {
      const uint32_t limit = sc.shortForm() ? kShortLineLimit : kLongLineLimit;
      if (current.size() > limit) {
        sc.issue(current, kEsfTextLineTooLong);
        lineFaulty = true;
      }
      uint32_t count = lineRecords;
      sc.store(lineFaulty ? replaced : current, count);
      if (lineRecords >= 2 && !recordSpan(env, spans, lineStart, count)) return false;
      *lastLine = *recordNumber;
      current.clear();
      lineRecords = 0;
      lineFaulty = false;
      return true;
    };
    auto startLine = [&](uint32_t number) {
      if (!haveText) {
        haveText = true;
        *firstRecord = number;
      }
      lineStart = number;
    };
    // Adds one record's contribution; returns whether the line continues.
    auto addShortRecord = [&](const std::string& rec, size_t begin, bool opening, bool continuing) -> bool {
      // Only the columns up to the continuation column are looked at, so the
      // record is taken blank-padded to 80 columns.
      char padded[kEsfRecordBytes + 1];
      const size_t kept = std::min<size_t>(rec.size(), kEsfRecordBytes);
      std::memcpy(padded, rec.data(), kept);
      std::memset(padded + kept, ' ', kEsfRecordBytes - kept);
      padded[kEsfRecordBytes] = 0;
      if (!opening && NLS_QueryStrChar(padded, padded + kContinuationIndex) != 1) sc.issue(rec, kEsfHalfDoubleByte);
      const bool continues = padded[kContinuationIndex] != ' ';
      if (continues) esf::noteContinuation(opening ? startRecord : *recordNumber);
      piece.assign(padded + std::min<size_t>(begin, kContinuationIndex),
                   kContinuationIndex > begin ? kContinuationIndex - begin : 0);
      if (continues && static_cast<unsigned char>(padded[kContinuationIndex]) == kShiftIn) piece += padded[kContinuationIndex];
      if (uint16_t column = Scanner::shiftFault(piece, begin + 1)) {
        sc.shiftFaultOn(rec, column, opening);
        lineFaulty = true;
      }
      if (continuing && !current.empty() && static_cast<unsigned char>(current.back()) == kShiftIn && !piece.empty() &&
          static_cast<unsigned char>(piece[0]) == kShiftOut) {
        current.pop_back();  // the double-byte string runs on
        piece.erase(0, 1);
      }
      current += piece;
      ++lineRecords;
      if (!continues) trimTrailingBlanks(current);
      return continues;
    };

    bool continuing = false;
    if (sc.shortForm()) {
      std::string rec(record, kEsfRecordBytes);
      std::replace(rec.begin(), rec.end(), '\0', ' ');
      if (from < kShortTextColumns) {
        std::string rest = opening;
        trimTrailingBlanks(rest);
        if (!rest.empty() || rec[kContinuationIndex] != ' ') {
          startLine(startRecord);
          continuing = addShortRecord(rec, from, true, false);
          if (!continuing && !finishLine()) sc.outcome().noMemory = true;
        }
      }
    } else {
      trimTrailingBlanks(opening);
      if (!opening.empty()) {
        startLine(startRecord);
        current = opening;
        lineRecords = 1;
        if (uint16_t column = Scanner::shiftFault(current, from + 1)) {
          sc.shiftFaultOn(std::string(record, kEsfRecordBytes), column, true);
          lineFaulty = true;
        }
        if (!finishLine()) sc.outcome().noMemory = true;
      }
    }

    std::string line;
    while (!sc.outcome().noMemory) {
      bool overLong = false;
      if (!sc.readRecord(line, overLong)) break;
      if (!continuing && sc.isEndTag(line)) {
        endRecord = line;
        ended = true;
        break;
      }
      if (overLong) sc.issue(line, kEsfLineTooLong);
      if (sc.shortForm()) {
        if (!continuing) startLine(*recordNumber);
        continuing = addShortRecord(line, 0, false, continuing);
        if (!continuing && !finishLine()) sc.outcome().noMemory = true;
      } else {
        startLine(*recordNumber);
        if (line.size() > kLongLineLimit) {
          sc.issue(line, kEsfTextLineTooLong);
          lineFaulty = true;
          line.resize(kLongLineLimit);
        }
        trimTrailingBlanks(line);
        current = line;
        lineRecords = 1;
        if (uint16_t column = Scanner::shiftFault(current, 1)) {
          sc.issue(line, kEsfShiftFault, column);
          lineFaulty = true;
        }
        if (!finishLine()) sc.outcome().noMemory = true;
      }
    }
    // A line still continued when the input ended keeps what it gathered.
    if (continuing && !sc.outcome().noMemory && !finishLine()) sc.outcome().noMemory = true;

    std::string& gathered = sc.text();
    if (ended && gathered.empty() && sc.neverNull()) gathered = " \r\n";

    // The text continues an earlier one of the same block kind.
    char* earlier = text != nullptr ? text->get() : nullptr;
    std::string whole;
    if (earlier != nullptr) {
      uint32_t size = textLength != nullptr ? *textLength : 0;
      size_t len = size > 0 ? strnlen(earlier, size) : std::strlen(earlier);
      whole.assign(earlier, len);
      whole += "\r\n";
      if (haveText && *firstRecord > earlierLast && !recordSpan(env, spans, earlierLast, *firstRecord - earlierLast))
        sc.outcome().noMemory = true;
    }
    whole += gathered;
    if (whole.size() >= 2 && whole.compare(whole.size() - 2, 2, "\r\n") == 0) whole.resize(whole.size() - 2);

    if (sc.outcome().noMemory) esf::setMessageArea(env, kEsfNoMemory);
    if (text != nullptr && !sc.outcome().noMemory) {
      if (!whole.empty() || earlier != nullptr) {
        auto* out = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(whole.size() + 1)));
        if (out == nullptr) {
          sc.outcome().noMemory = true;
          esf::setMessageArea(env, kEsfNoMemory);
        } else {
          std::memcpy(out, whole.data(), whole.size());
          out[whole.size()] = 0;
          if (earlier != nullptr) CmnFree(earlier);
          text->set(out);
          if (textLength != nullptr) *textLength = static_cast<uint32_t>(whole.size() + 1);
        }
      }
    }

    // The end-tag record goes back to the lexer, blank beyond the text columns.
    std::memset(record, ' ', kEsfWorkBufferBytes);
    if (ended) {
      size_t keep = std::min<size_t>(endRecord.size(), sc.shortForm() ? kShortTextColumns : kEsfWorkBufferBytes);
      std::memcpy(record, endRecord.data(), keep);
    }
    *position = 0;
    return sc.outcome().result();
  } catch (const std::bad_alloc&) {
    esf::setMessageArea(env, kEsfNoMemory);
    return kTextBlockSevere;
  }
}
