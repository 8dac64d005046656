// Line primitives, the pending-record writer, the encoders and the splitters.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "export_internal.h"

extern "C" {
// Forms the lowest layer of the export, through which its output reaches the stream. recordf
// formats a literal, record cuts it to the line width, and pendingLine stores the result while
// writing the record stored before it, so the stream lags one record behind. Text lines skip that
// store, which is why flushPending has to come before them and endTag after them. A failed write
// ends the export by throwing Abort, while a lost line end is only noted in the writer. The
// encoders and splitters work on buffers owned by the caller, and the splitters may change the
// text they cut.
int esfUpper = 0;
}

namespace esfx {
namespace {

constexpr char kShiftOut = 0x0E;
constexpr char kShiftIn = 0x0F;
constexpr uint32_t kQueryFirstByte = 2;
constexpr uint32_t kQuerySecondByte = 3;

// Without NLS variables a zeroed set stands in: double-byte handling is off and both host marks
// are 0, which matches no character.
const NlsVars* nls() {
  static const NlsVars kSingleByte{};
  return pNlsVars != nullptr ? pNlsVars : &kSingleByte;
}


// Appends the encoded form of text to out (room: twice the input plus 3).
size_t encodeInto(char* out, const char* text, size_t length, uint32_t flags) {
  const NlsVars* v = nls();
  bool dbcs = v->fDbcs != 0;
  char* o = out;
  if (flags & kEsfQuote) *o++ = '\'';
  if (!dbcs && !(flags & kEsfStatementMode)) {
    // Single-byte text outside statements: a copy, apostrophes doubled when asked.
    const char* p = text;
    const char* end = text + length;
    if (flags & kEsfDoubleApostrophes) {
      // Copies up to each apostrophe and writes two in its place: for a'b it copies a, adds two
      // apostrophes, and leaves b to the copy after the loop.
      while (const void* hit = std::memchr(p, '\'', static_cast<size_t>(end - p))) {
        const char* a = static_cast<const char*>(hit);
        std::memcpy(o, p, static_cast<size_t>(a - p));
        o += a - p;
        *o++ = '\'';
        *o++ = '\'';
        p = a + 1;
      }
    }
    std::memcpy(o, p, static_cast<size_t>(end - p));
    o += end - p;
    if (flags & kEsfQuote) *o++ = '\'';
    *o = '\0';
    return static_cast<size_t>(o - out);
  }
  // run means a shift-out is open, quoted that a literal is open, verbatim that marks are no
  // longer replaced. They start afresh with each call, and textLines makes one call per line.
  bool run = false, quoted = false, verbatim = false;
  for (size_t i = 0; i < length;) {
    const char* p = text + i;
    // Neighbouring double-byte characters share one shift-out, and the shift-in comes only before
    // the next single byte or at the end. The second byte is copied only if the text still has it.
    if (dbcs && NLS_IsChrDBCS12(v, p) != 0) {
      if (!run) *o++ = kShiftOut;
      run = true;
      *o++ = p[0];
      if (i + 1 < length) *o++ = p[1];
      i += 2;
      continue;
    }
    if (run) *o++ = kShiftIn;
    run = false;
    char c = *p;
    // Both quote characters switch the same flag. A doubled apostrophe inside a literal switches
    // it twice and so leaves it as it was.
    if ((flags & kEsfStatementMode) && (c == '\'' || c == '"')) quoted = !quoted;
    if ((flags & kEsfDoubleApostrophes) && c == '\'') {
      *o++ = '\'';
      *o++ = '\'';
    } else if (flags & kEsfStatementMode) {
      // From a semicolon or the start of a comment on, the rest of this text is copied unchanged;
      // nothing resets the flag.
      if (!verbatim && (c == ';' || (c == '/' && i + 1 < length && p[1] == '*'))) verbatim = true;
      // With ":" as the first mark, A=:B becomes A=?B, but ':B' in quotes stays. The test for 0
      // keeps an unset mark from matching.
      if (!verbatim && !quoted && c != 0 && c == v->chSqlHostMark1)
        *o++ = '?';
      else if (!verbatim && !quoted && c != 0 && c == v->chSqlHostMark2)
        *o++ = '!';
      else
        *o++ = c;
    } else {
      *o++ = c;
    }
    ++i;
  }
  // A run still open at the end must be closed before the closing quote, or the quote would be
  // read as double-byte data.
  if (run) *o++ = kShiftIn;
  if (flags & kEsfQuote) *o++ = '\'';
  *o = '\0';
  return static_cast<size_t>(o - out);
}

// Writing nothing counts as success, but only on an existing stream.
uint32_t putBytes(FILE* stream, const char* bytes, size_t n) {
  if (stream == nullptr) return kEsfLineEndFailed;
  return n == 0 || std::fwrite(bytes, 1, n, stream) == n ? kEsfOk : kEsfLineEndFailed;
}

// Letters of a literal are tags and keywords; conversion specifications keep
// their letters.
void foldInPlace(std::string& folded) {
  for (size_t i = 0; i < folded.size(); ++i) {
    if (folded[i] == '%') {
      // Steps over flags, width, precision and size; the loop's own increment then passes the
      // conversion letter, so it is never folded.
      ++i;
      while (i < folded.size() && std::strchr("-0123456789.l", folded[i]) != nullptr) ++i;
      continue;
    }
    if (folded[i] >= 'A' && folded[i] <= 'Z') folded[i] = static_cast<char>(folded[i] - 'A' + 'a');
  }
}

// The lower-case form of a literal, made once per literal and thread (the
// writers pass only string literals, so the address names the text).
const char* lowerLiteral(const char* literal) {
  thread_local std::unordered_map<const char*, std::string> cache;
  auto it = cache.find(literal);
  if (it == cache.end()) {
    std::string folded(literal);
    foldInPlace(folded);
    // Map nodes stay where they are when the table grows, so a pointer returned earlier remains
    // valid for the life of the thread.
    it = cache.emplace(literal, std::move(folded)).first;
  }
  return it->second.c_str();
}

}  // namespace

bool doubleByteOn() { return nls()->fDbcs != 0; }

std::string encode(std::string_view text, uint32_t flags) {
  std::string out;
  appendEncoded(out, text, flags);
  return out;
}

void appendEncoded(std::string& out, std::string_view text, uint32_t flags) {
  size_t at = out.size();
  // Grows to the worst case of two bytes for each input byte, two quotes and a NUL, encodes in
  // place, then shrinks to the real length.
  out.resize(at + text.size() * 2 + 3);
  out.resize(at + encodeInto(out.data() + at, text.data(), text.size(), flags));
}

std::string copyName(const std::string& name) {
  if (!doubleByteOn()) return name;
  std::string out(name.size() * 2 + 2, '\0');
  NLS_StrCpySOSI(out.data(), name.c_str(), static_cast<unsigned char>(kShiftOut),
                 static_cast<unsigned char>(kShiftIn));
  // The copy ends at its NUL, so the unused room behind it is cut off.
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::string linkedText(const Link32<char>& link, uint32_t length) {
  const char* p = link.get();
  if (p == nullptr) return {};
  return std::string(p, strnlen(p, length));
}

std::string fold(const char* literal) {
  std::string folded(literal);
  if (esfUpper == 0) foldInPlace(folded);
  return folded;
}

// The directives of the writers' literals: flags "-" and "0", a width, a
// precision for texts, an "l" size, and the conversions s, u, d and i. Any
// other directive goes to the C library.
namespace {

// The pad character is used only on the left. Left-aligned values are filled with blanks, since
// zeros behind a number would change it. A text longer than the width is kept whole.
void appendPadded(std::string& out, const char* text, size_t n, size_t width, bool left, char pad) {
  if (!left && n < width) out.append(width - n, pad);
  out.append(text, n);
  if (left && n < width) out.append(width - n, ' ');
}

}  // namespace

std::string vformat(const char* literal, va_list args) {
  std::string out;
  appendFormat(out, literal, args);
  return out;
}

void appendFormat(std::string& out, const char* literal, va_list args) {
  const char* f = esfUpper != 0 ? literal : lowerLiteral(literal);
  // Remembers where this call's output begins, so that the fallback below can drop a half-built
  // result and keep what the caller already had.
  const size_t start = out.size();
  va_list ap;
  // Working on a copy leaves args untouched for the fallback, which has to read the arguments
  // again from the first one.
  va_copy(ap, args);
  for (const char* p = f; *p != '\0'; ++p) {
    if (*p != '%') {
      const char* q = strchrnul(p, '%');
      out.append(p, static_cast<size_t>(q - p));
      // Steps back by one because the loop increments: the next pass then stands on the percent
      // sign or on the final NUL.
      p = q - 1;
      continue;
    }
    const char* spec = p++;
    if (*p == '%') {
      out += '%';
      continue;
    }
    bool left = false, zero = false;
    for (; *p == '-' || *p == '0'; ++p) (*p == '-' ? left : zero) = true;
    size_t width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + static_cast<size_t>(*p - '0');
    // The largest value stands for no precision, so a text is read up to its NUL. With a
    // precision, no more than that many bytes are looked at.
    size_t precision = SIZE_MAX;
    if (*p == '.') {
      precision = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + static_cast<size_t>(*p - '0');
    }
    bool isLong = false;
    if (*p == 'l') {
      isLong = true;
      ++p;
    }
    if (*p == 's') {
      const char* text = va_arg(ap, const char*);
      if (text == nullptr) text = "(null)";
      appendPadded(out, text, strnlen(text, precision), width, left, ' ');
    } else if (*p == 'u' || *p == 'd' || *p == 'i') {
      char digits[24];
      char* d = digits + sizeof digits;
      bool negative = false;
      unsigned long long v;
      if (*p == 'u') {
        v = isLong ? va_arg(ap, unsigned long) : va_arg(ap, unsigned);
      } else {
        long long sv = isLong ? va_arg(ap, long) : va_arg(ap, int);
        negative = sv < 0;
        // The sign is removed in unsigned arithmetic, so even the smallest long value does not
        // overflow.
        v = negative ? 0ull - static_cast<unsigned long long>(sv) : static_cast<unsigned long long>(sv);
      }
      // Digits are built from the right, and the loop runs at least once so that 0 gives "0". With
      // %05u, the value 80 becomes 00080.
      do {
        *--d = static_cast<char>('0' + v % 10);
        v /= 10;
      } while (v != 0);
      size_t n = static_cast<size_t>(digits + sizeof digits - d);
      if (negative) {
        // The sign has to stand before the zeros: %05d with -42 writes "-" and then 42 filled to
        // four digits, giving -0042.
        if (zero && !left && width > n + 1) {
          out += '-';
          appendPadded(out, d, n, width - 1, false, '0');
          continue;
        }
        *--d = '-';
        ++n;
      }
      appendPadded(out, d, n, width, left, zero && !left ? '0' : ' ');
    } else {
      // Not a directive of the writers: the C library formats the rest.
      va_end(ap);
      std::string tail;
      va_list rest;
      va_copy(rest, args);
      int n = std::vsnprintf(nullptr, 0, f, rest);
      va_end(rest);
      // Removes what the loop has appended, because the C library formats the whole literal again
      // from its start.
      out.resize(start);
      if (n < 0) return;
      // vsnprintf also writes a NUL; the room for it is taken away again before the text is
      // appended.
      tail.resize(static_cast<size_t>(n) + 1);
      va_copy(rest, args);
      std::vsnprintf(tail.data(), tail.size(), f, rest);
      va_end(rest);
      tail.resize(static_cast<size_t>(n));
      (void)spec;
      out += tail;
      return;
    }
  }
  va_end(ap);
}

std::string format(const char* literal, ...) {
  va_list args;
  va_start(args, literal);
  std::string s = vformat(literal, args);
  va_end(args);
  return s;
}

void record(EsfWriter& w, std::string_view text) {
  auto put = [&](const char* piece, size_t n) {
    uint32_t r = pendingLine(w.stream, piece, n, w.pending, &w.counter, (w.flags & kEsfWriterNumbered) != 0,
                             &w.failure);
    // A lost record ends the export call here, while a lost line end is only remembered and
    // writing goes on.
    if (r == kEsfWriteFailed) throw Abort{kEsfWriteFailed};
    if (r == kEsfLineEndFailed) w.lineEndFailed = 1;
  };
  // Blanks beyond column 71 are padding of a fixed layout: the reader takes a
  // blank column 72 as no continuation, so such a record stays whole.
  size_t significant = text.find_last_not_of(' ');
  // The found position counts from 0, so a value below 71 means the last non-blank stands in
  // column 71 or before. A record of 80 characters whose text ends in column 60 is stored whole.
  if (text.size() <= kEsfContinueWidth || significant == std::string::npos || significant < kEsfContinueWidth) {
    put(text.data(), text.size());
    return;
  }
  // The splitter writes shift characters into the text it cuts, so it gets a copy of its own.
  std::string rest(text);
  std::string piece(kEsfContinueWidth + 3, '\0');
  char* next = rest.data();
  while (next != nullptr) {
    // A single-byte record of 100 characters gives 71 characters with an X in column 72, then a
    // piece with the other 29.
    next = UtlSplitEsfLine(next, piece.data(), kEsfContinueWidth);
    put(piece.c_str(), std::strlen(piece.c_str()));
  }
}

void recordf(EsfWriter& w, const char* literal, ...) {
  // One buffer per thread: records are formatted and written one at a time.
  thread_local std::string scratch;
  scratch.clear();
  va_list args;
  va_start(args, literal);
  appendFormat(scratch, literal, args);
  va_end(args);
  record(w, scratch);
}

// Writes at once, ahead of whatever is still waiting in the pending record.
void line(EsfWriter& w, const std::string& text) {
  uint32_t r = UtlPrintLine(w.stream, text.c_str(), &w.failure);
  if (r == kEsfWriteFailed) throw Abort{kEsfWriteFailed};
  if (r == kEsfLineEndFailed) w.lineEndFailed = 1;
}

// The pending record is neither cleared nor counted here. Unless endTag replaces it, the next
// record call writes it a second time.
void flushPending(EsfWriter& w) { line(w, w.pending); }

void endTag(EsfWriter& w, const char* upperTag) {
  std::string tag = fold(upperTag);
  // Overwrites the pending record without writing anything and without moving the counter, so the
  // tag carries no sequence number. It reaches the stream with the next record or flush.
  std::snprintf(w.pending, sizeof w.pending, "%s", tag.c_str());
}

void textLines(EsfWriter& w, const std::string& text, uint32_t flags, bool allLines) {
  if (text.empty()) return;
  // A single line is never longer than the whole text, so one buffer of that size serves them all.
  std::string buffer(text.size() + 1, '\0');
  const char* next = text.c_str();
  uint32_t lastBreak = 0;
  while (next != nullptr) {
    next = NLS_StrGetNextLine(next, buffer.data(), &lastBreak);
    line(w, encode(buffer.c_str(), flags));
    // Leaves before the check for a final line break, so no empty line can follow the first line.
    if (!allLines) return;
  }
  if (lastBreak != 0) line(w, "");
}

}  // namespace esfx

extern "C" {

uint32_t UtlPrintChar(FILE* stream, const char* text) {
  if (text == nullptr) return kEsfLineEndFailed;
  return esfx::putBytes(stream, text, 1);
}

uint32_t UtlCarriageRet(FILE* stream) { return esfx::putBytes(stream, "\r", 1); }
uint32_t UtlLineFeed(FILE* stream) { return esfx::putBytes(stream, "\n", 1); }

uint32_t UtlNextLine(FILE* stream) {
  uint32_t r = UtlCarriageRet(stream);
  // The line feed is tried only after the carriage return went out, so a lone line feed is never
  // written.
  return r == kEsfOk ? UtlLineFeed(stream) : r;
}

uint32_t UtlPrintLine(FILE* stream, const char* text, EsfFailureBlock* failure) {
  size_t n = text != nullptr ? std::strlen(text) : 0;
  if (stream == nullptr) {
    // Without a failure block the caller gets the line-end code even for a lost line;
    // kEsfWriteFailed is returned only together with a filled block.
    if (failure == nullptr) return kEsfLineEndFailed;
    failure->code = kEsfWriteFailed;
    failure->stdioCode = kEsfLineEndFailed;
    return kEsfWriteFailed;
  }
  // The line and its CR LF go out in one write; a short write that keeps the
  // whole text lost only (part of) the line end, the LF never before the CR.
  bool whole;
  size_t ends;
  if (n <= kEsfPendingBytes) {
    char buffer[kEsfPendingBytes + 2];
    std::memcpy(buffer, text, n);
    buffer[n] = '\r';
    buffer[n + 1] = '\n';
    size_t written = std::fwrite(buffer, 1, n + 2, stream);
    // For a text of 10 bytes, 12 written is success, 10 or 11 means a damaged line end, and 9 or
    // fewer means the text itself was lost.
    whole = written >= n;
    ends = whole ? written - n : 0;
  } else {
    // A text too long for the buffer needs two writes; the lock keeps other threads from putting
    // output between the text and its line end.
    flockfile(stream);
    whole = fwrite_unlocked(text, 1, n, stream) == n;
    ends = whole ? fwrite_unlocked("\r\n", 1, 2, stream) : 0;
    funlockfile(stream);
  }
  if (!whole) {
    if (failure == nullptr) return kEsfLineEndFailed;
    failure->code = kEsfWriteFailed;
    failure->stdioCode = kEsfLineEndFailed;
    return kEsfWriteFailed;
  }
  return ends == 2 ? kEsfOk : kEsfLineEndFailed;
}

uint32_t UtlPrintEsfLine(FILE* stream, const char* text, char* pending, uint32_t* counter, uint32_t numbering,
                         EsfFailureBlock* failure) {
  const char* t = text != nullptr ? text : "";
  // The text is measured only up to the size of the pending record less one, so anything beyond
  // that is cut off.
  return esfx::pendingLine(stream, t, strnlen(t, kEsfPendingBytes - 1), pending, counter, numbering, failure);
}

}  // extern "C"

namespace esfx {

// Stores the given record and writes the one stored before it. The returned code therefore speaks
// of the earlier record, not of the one passed in.
uint32_t pendingLine(FILE* stream, const char* t, size_t length, char* pending, uint32_t* counter,
                     uint32_t numbering, EsfFailureBlock* failure) {
  if (pending == nullptr || counter == nullptr) return kEsfOk;
  uint32_t result = kEsfOk;
  // At its first value the counter says that nothing has been stored yet, so the first call writes
  // nothing.
  if (*counter > kEsfFirstSequence) result = UtlPrintLine(stream, pending, failure);
  // After a failed write, pending record and counter stay as they were. A lost line end does not
  // stop the new record from being stored.
  if (result == kEsfWriteFailed) return result;
  // The text ends at its first NUL, within the pending record.
  size_t n = strnlen(t, std::min<size_t>(length, kEsfPendingBytes - 1));
  std::memcpy(pending, t, n);
  if (numbering & 1) {
    // "%-72s%08lu", kept within the pending record.
    constexpr size_t kTextColumns = 72;
    static constexpr char kBlanks[kTextColumns + 1] =
        "                                                                        ";
    if (n < kTextColumns) {
      // A fixed-size copy (the record has room for it); the digits follow at 72.
      static_assert(2 * kTextColumns < kEsfPendingBytes);
      std::memcpy(pending + n, kBlanks, kTextColumns);
      n = kTextColumns;
    }
    // At least eight digits, zero-filled; a 32-bit count has at most ten.
    char digits[10];
    uint32_t v = *counter;
    size_t length = 0;
    // Digits are laid down from the right until the value is used up and at least eight stand
    // there: a counter of 100 gives 00000100.
    for (char* d = digits + sizeof digits; v != 0 || length < 8; v /= 10, ++length) *--d = static_cast<char>('0' + v % 10);
    std::memmove(digits, digits + sizeof digits - length, length);
    // A text longer than 72 columns pushes the number to the right; digits that no longer fit in
    // the pending record are dropped.
    size_t take = std::min<size_t>(length, kEsfPendingBytes - 1 - n);
    std::memcpy(pending + n, digits, take);
    n += take;
  }
  pending[n] = '\0';
  *counter += kEsfSequenceStep;
  return result;
}

}  // namespace esfx

extern "C" {

// The output needs twice the text length plus 3 bytes. The encoded length is not reported: the
// result is 0 in every case.
uint32_t UtlExpand2EsfLine(char* out, const char* text, uint32_t flags) {
  if (out == nullptr) return 0;
  if (text == nullptr) text = "";
  esfx::encodeInto(out, text, std::strlen(text), flags);
  return 0;
}

// Cuts one piece for a record and returns where the rest begins, or null after the last piece. The
// rest may start with a shift-out written over bytes already copied, so the text must be writable
// and not be used again as a whole.
char* UtlSplitEsfLine(char* text, char* piece, uint32_t width) {
  using namespace esfx;
  size_t length = text != nullptr ? std::strlen(text) : 0;
  if (piece == nullptr || text == nullptr) return nullptr;
  // The rest can begin as early as two bytes before the width, so a width below 3 could fail to
  // move forward; such a text is copied whole.
  if (width < 3 || length <= width) {
    std::memcpy(piece, text, length + 1);
    return nullptr;
  }
  size_t n = width;
  auto cut = [&](size_t keep, const char* tail) {
    std::memcpy(piece, text, keep);
    std::strcpy(piece + keep, tail);
  };
  // Where the rest starts after a piece that closed a double-byte run.
  auto afterClose = [&](bool reopenAtN1) -> char* {
    // The piece has already closed the run, so the text's own shift-in is skipped when single-byte
    // text follows it. Otherwise the rest starts one byte earlier, on a shift-out.
    if (text[n] == kShiftIn && text[n + 1] != kShiftOut && text[n + 1] != '\0') return text + n + 1;
    if (reopenAtN1) text[n - 1] = kShiftOut;
    return text + n - 1;
  };
  if (!doubleByteOn()) {
    cut(n, "X");
    return text + n;
  }
  char last = text[n - 1];
  uint32_t kind = NLS_QueryStrChar(text, text + n - 1);
  // The width falls between the two halves of a character. With width 71 the piece keeps 70 bytes,
  // then shift-in and X; the shift-out goes over byte 70, already copied, and the whole character
  // follows it in the rest.
  if (kind == kQueryFirstByte) {
    cut(n - 1, "\x0FX");
    text[n - 2] = kShiftOut;
    return text + n - 2;
  }
  // The character is complete, so the piece keeps the full width and the closing shift-in takes
  // the column where the X would stand.
  if (kind == kQuerySecondByte) {
    cut(n, "\x0F");
    return afterClose(true);
  }
  // The run opens on the last byte of the piece and is closed at once. The rest starts at that
  // same shift-out, so nothing needs to be rewritten.
  if (last == kShiftOut) {
    cut(n, "\x0F");
    return afterClose(false);
  }
  if (last == kShiftIn) {
    cut(n, "X");
    if (text[n] == kShiftOut) {
      text[n - 2] = kShiftOut;
      return text + n - 2;
    }
    return text + n;
  }
  cut(n, "X");
  return text + n;
}

// Cuts prolog text at a blank where it can and adds no continuation mark. The blank stays at the
// front of the rest. As in the other splitter, the text may be changed and null means that nothing
// is left.
char* UtlSplitEsfProl(char* text, char* piece, uint32_t width) {
  using namespace esfx;
  size_t length = text != nullptr ? std::strlen(text) : 0;
  if (piece == nullptr || text == nullptr) return nullptr;
  if (width < 3 || length <= width) {
    std::memcpy(piece, text, length + 1);
    return nullptr;
  }
  size_t n = width;
  // Returns 0 both for no hit and for a hit at the very start; a cut there would give an empty
  // piece, so the callers treat the two alike.
  auto lastOf = [&](char c) -> size_t {
    for (size_t i = n; i-- > 0;)
      if (text[i] == c) return i;
    return 0;
  };
  size_t at = 0;
  if (!doubleByteOn()) {
    // With width 10, "ABCD EFGHIJKL" is cut at position 4 into "ABCD" and " EFGHIJKL". Without a
    // usable blank the cut falls at the width.
    at = lastOf(' ');
    if (at == 0) at = n;
    std::memcpy(piece, text, at);
    piece[at] = '\0';
    return text + at;
  }
  uint32_t kind = NLS_QueryStrChar(text, text + n - 1);
  if (kind == kQueryFirstByte) {
    std::memcpy(piece, text, n - 1);
    std::strcpy(piece + n - 1, "\x0F");
    text[n - 2] = kShiftOut;
    return text + n - 2;
  }
  // The character that ends at the width moves to the rest as a whole: the piece stops two bytes
  // earlier and is closed, and the byte before the character becomes the shift-out.
  if (kind == kQuerySecondByte) {
    std::memcpy(piece, text, n - 2);
    std::strcpy(piece + n - 2, "\x0F");
    text[n - 3] = kShiftOut;
    return text + n - 3;
  }
  // The later of the last single-byte and the last double-byte blank.
  size_t blank = 0;
  bool found = false;
  const NlsVars* v = nls();
  // The scan goes forward and steps over whole characters, so that half of a double-byte character
  // is not mistaken for a blank.
  for (size_t i = 0; i < n;) {
    uint32_t k = NLS_QueryStrChar(text, text + i);
    if (k == kQueryFirstByte && i + 1 < n) {
      uint16_t unit;
      std::memcpy(&unit, text + i, 2);
      if (unit == v->usDbcsBlank) {
        blank = i;
        found = true;
      }
      i += 2;
      continue;
    }
    if (text[i] == ' ') {
      blank = i;
      found = true;
    }
    ++i;
  }
  at = found ? blank : n;
  // With no blank beyond the start, the last period and then the last comma are tried; the cut
  // falls before the character found.
  if (at == 0) at = lastOf('.');
  if (at == 0) at = lastOf(',');
  // A blank only at position 0 and no "." or ",": cut at the width so that the
  // rest always gets shorter.
  if (at == 0) at = n;
  size_t take = at > 0 && text[at - 1] == kShiftOut ? at - 1 : at;
  std::memcpy(piece, text, take);
  piece[take] = '\0';
  return text + take;
}

// Writes each byte as two upper-case hex digits, so 00 41 becomes 0041. The length comes from the
// column, not from a NUL, and a missing column or missing data gives an empty text, in quotes if
// they are asked for.
uint32_t UtlExpandUnicode(char* out, const char* bytes, uint32_t flags, const ContentsItem* column) {
  if (out == nullptr) return 0;
  static const char kHex[] = "0123456789ABCDEF";
  char* o = out;
  if (flags & kEsfQuote) *o++ = '\'';
  uint32_t n = column != nullptr && bytes != nullptr ? column->bytes : 0;
  for (uint32_t i = 0; i < n; ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if ((flags & kEsfDoubleApostrophes) && b == '\'') {
      *o++ = '\'';
      *o++ = '\'';
    } else {
      *o++ = kHex[b >> 4];
      *o++ = kHex[b & 15];
    }
  }
  if (flags & kEsfQuote) *o++ = '\'';
  *o = '\0';
  return 0;
}

char* UtlExpandTimeStamp(char* out, uint32_t seconds) {
  if (out == nullptr) return out;
  // Counted from 1901-01-01 00:00:00, so stamps before 1999 keep their true date.
  uint32_t days = seconds / 86400, rest = seconds % 86400;
  unsigned year = 1901;
  auto leap = [](unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  // Whole years are taken off while they fit. Day 365 uses up 1901, which has 365 days, and leaves
  // day 0 of 1902, the first of January.
  while (days >= (leap(year) ? 366u : 365u)) {
    days -= leap(year) ? 366u : 365u;
    ++year;
  }
  static const unsigned kMonths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  unsigned month = 0;
  // The loop stops at index 11, so December takes whatever days remain without a check.
  for (; month < 11; ++month) {
    unsigned m = kMonths[month] + (month == 1 && leap(year) ? 1 : 0);
    if (days < m) break;
    days -= m;
  }
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u-%02u.%02u.%02u", year, month + 1, days + 1, rest / 3600,
                rest / 60 % 60, rest % 60);
  // The stamp has 19 characters and a NUL, so out must have room for 20 bytes. 90061 seconds give
  // 1901-01-02-01.01.01.
  std::memcpy(out, stamp, 20);
  return out;
}

}  // extern "C"
