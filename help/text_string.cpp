/*
 * Implements an owned, growable byte string on one zero-terminated heap buffer, plus free helpers
 * for counting, case mapping, decimal text and HTML escaping. Methods that return changed text
 * build it in a fresh string, mostly through append, which handles growth and input that overlaps
 * the buffer. Searches give 1-based positions with 0 for not found, and replace feeds those
 * positions back into find to walk the text. Word counting, word lookup and trimming share one
 * blank test, so they agree on where text begins and ends. A failed calloc or malloc aborts the
 * process instead of being reported to the caller.
 */
#include "text_string.h"

#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

#include "stdio_file.h"

namespace {

// Rounds up to a multiple of 16 that is strictly greater than length, which leaves room for the
// terminator: 15 gives 16, but 16 gives 32.
unsigned capacityFor(size_t length) { return unsigned((length / 16 + 1) * 16); }

// Tab is not a separator here, so "a\tb" counts as one word and trimming leaves tabs alone. Only
// isBlank uses the wider test below.
bool isWordBlank(char c) { return c == ' ' || c == '\n' || c == '\r'; }
bool isAnyBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Memory comes back zeroed, and the constructors rely on that: they copy just the text bytes and
// never write a terminator. A request for 0 still yields one byte, so the result is never null.
char* allocate(unsigned capacity) {
  char* p = static_cast<char*>(std::calloc(capacity ? capacity : 1, 1));
  if (!p) std::abort();
  return p;
}

// Decimal text of a value: digits from the right, "0" for zero.
void integerText(int value, char* out) {
  char digits[16];
  int n = 0;
  // Widening before negation keeps the most negative int representable once its sign is flipped.
  long long v = value;
  bool negative = v < 0;
  if (negative) v = -v;
  // The body runs before the test so that zero still produces one digit.
  do {
    digits[n++] = char('0' + v % 10);
    v /= 10;
  } while (v != 0 && n < 12);
  // Digits were collected from the right, so they are copied out backwards: -42 is stored as '2',
  // '4' and written as "-42".
  int k = 0;
  if (negative) out[k++] = '-';
  while (n > 0) out[k++] = digits[--n];
  out[k] = 0;
}

}  // namespace

TextString::TextString() : buffer_(allocate(16)), capacity_(16), length_(0) {}

// Null and "" both give an empty string with a 16-byte buffer.
TextString::TextString(const char* text) {
  size_t len = text ? std::strlen(text) : 0;
  capacity_ = len ? capacityFor(len) : 16;
  buffer_ = allocate(capacity_);
  if (len) std::memcpy(buffer_, text, len);
  length_ = unsigned(len);
}

// An empty source gets the small default buffer however large its own is; otherwise the capacity
// is copied too, so the new string has the same spare room.
TextString::TextString(const TextString& other) {
  if (other.length_ == 0) {
    capacity_ = 16;
  } else {
    capacity_ = other.capacity_;
  }
  buffer_ = allocate(capacity_);
  if (other.length_) std::memcpy(buffer_, other.buffer_, other.length_);
  length_ = other.length_;
}

TextString::TextString(TextString&& other) noexcept
    : buffer_(other.buffer_), capacity_(other.capacity_), length_(other.length_) {
  // The moved-from string gets a new buffer because the other methods write to buffer_ without
  // checking it. It stays a usable empty string.
  other.buffer_ = allocate(16);
  other.capacity_ = 16;
  other.length_ = 0;
}

TextString& TextString::operator=(TextString&& other) noexcept {
  if (this != &other) {
    // Swapping hands the old buffer to other, whose destructor frees it, so nothing is allocated
    // or released here.
    std::swap(buffer_, other.buffer_);
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
  }
  return *this;
}

// A zero character makes an empty string, not a string of length 1.
TextString::TextString(char ch) : buffer_(allocate(2)), capacity_(2), length_(ch ? 1 : 0) {
  buffer_[0] = ch;
}

TextString::TextString(int value) : buffer_(allocate(64)), capacity_(64) {
  integerText(value, buffer_);
  length_ = unsigned(std::strlen(buffer_));
}

TextString::TextString(const char* text, unsigned capacity) {
  size_t len = text ? std::strlen(text) : 0;
  // The requested capacity is only a minimum; it is raised when the text and its terminator need
  // more.
  capacity_ = capacity < len + 1 ? unsigned(len + 1) : capacity;
  buffer_ = allocate(capacity_);
  if (len) std::memcpy(buffer_, text, len);
  length_ = unsigned(len);
}

TextString::~TextString() { std::free(buffer_); }

void TextString::reserveExact(unsigned capacity) {
  // The new buffer must hold length_ + 1 bytes, and this is not checked, so callers have to pass a
  // large enough capacity. The zeroed block supplies the terminator.
  char* p = allocate(capacity);
  if (length_) std::memcpy(p, buffer_, length_);
  std::free(buffer_);
  buffer_ = p;
  capacity_ = capacity;
}

void TextString::assign(const char* text) {
  size_t len = text ? std::strlen(text) : 0;
  // Text pointing into this buffer is copied first, since the code below may free the buffer or
  // overwrite it while reading.
  if (text && text >= buffer_ && text < buffer_ + capacity_) {
    TextString copy(text);
    assign(copy);
    return;
  }
  if (len + 1 > capacity_) {
    std::free(buffer_);
    capacity_ = capacityFor(len);
    buffer_ = allocate(capacity_);
  }
  if (len) std::memcpy(buffer_, text, len);
  buffer_[len] = 0;
  length_ = unsigned(len);
}

void TextString::assign(const TextString& other) {
  if (this == &other) return;
  // The buffer is replaced only when text plus terminator does not fit, so a string that once grew
  // keeps its capacity. The old content is about to be overwritten and is not carried over.
  if (other.length_ + 1 > capacity_) {
    std::free(buffer_);
    capacity_ = capacityFor(other.length_);
    buffer_ = allocate(capacity_);
  }
  if (other.length_) std::memcpy(buffer_, other.buffer_, other.length_);
  buffer_[other.length_] = 0;
  length_ = other.length_;
}

char* TextString::heapCopy() const {
  if (length_ == 0) return nullptr;
  char* p = static_cast<char*>(std::malloc(length_ + 1));
  if (!p) std::abort();
  std::memcpy(p, buffer_, length_ + 1);
  return p;
}

// Follows atoi: leading white space is skipped, reading stops at the first non-digit, and text
// without a leading number gives 0.
int TextString::toInteger() const { return std::atoi(c_str()); }

// Decodes digit pairs in place, so "0x4142" becomes "AB". A character that is not a hex digit
// counts as 0, and an unpaired last digit is dropped.
void TextString::fromHex() {
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  unsigned start = 0;
  if (length_ > 2 && buffer_[0] == '0' && (buffer_[1] == 'x' || buffer_[1] == 'X')) start = 2;
  unsigned out = 0;
  // Each pair read yields one byte written, so out never overtakes i and no unread digit is
  // overwritten.
  for (unsigned i = start; i + 1 < length_; i += 2)
    buffer_[out++] = char(hexValue(buffer_[i]) * 16 + hexValue(buffer_[i + 1]));
  length_ = out;
  buffer_[out] = 0;
}

TextString TextString::dump() const {
  TextString s("len=");
  s.append(TextString(int(length_)));
  s.append("\nsize=");
  s.append(TextString(int(capacity_)));
  s.append(buffer_ ? "\nbuffer is nonnull" : "\nbuffer is null");
  return s;
}

// Null is treated as equal to an empty string.
bool TextString::equals(const char* text) const {
  if (!text) return length_ == 0;
  return std::strlen(text) == length_ && std::memcmp(c_str(), text, length_) == 0;
}

bool TextString::equals(const TextString& other) const {
  return length_ == other.length_ && std::memcmp(c_str(), other.c_str(), length_) == 0;
}

bool operator==(const char* text, const TextString& s) { return s.equals(text); }

bool TextString::contains(const char* text) const {
  // An empty needle is reported as not contained, unlike strstr, which would match it at the
  // start.
  if (!text || !*text || length_ == 0) return false;
  return std::strstr(c_str(), text) != nullptr;
}

void TextString::append(const char* bytes, size_t count) {
  if (!bytes || count == 0) return;
  size_t newLength = length_ + count;
  if (capacity_ < newLength + 1) {
    // The source may live in our own buffer.
    char* p = allocate(capacityFor(newLength));
    // Both copies finish before the old buffer is freed, because bytes may point into it, as when
    // a string is appended to itself.
    std::memcpy(p, buffer_, length_);
    std::memcpy(p + length_, bytes, count);
    std::free(buffer_);
    buffer_ = p;
    capacity_ = capacityFor(newLength);
  } else {
    // memmove rather than memcpy, since the source may overlap the destination within this buffer.
    std::memmove(buffer_ + length_, bytes, count);
  }
  length_ = unsigned(newLength);
  buffer_[length_] = 0;
}

void TextString::append(const char* text) {
  if (text) append(text, std::strlen(text));
}

TextString TextString::concat(const char* a, const TextString& b) {
  size_t la = a ? std::strlen(a) : 0;
  TextString r;
  // Reserving the final size up front means neither append has to reallocate.
  r.reserveExact(capacityFor(la + b.length_));
  r.append(a);
  r.append(b);
  return r;
}

TextString TextString::concat(const TextString& a, const char* b) {
  size_t lb = b ? std::strlen(b) : 0;
  TextString r;
  r.reserveExact(capacityFor(a.length_ + lb));
  r.append(a);
  r.append(b);
  return r;
}

TextString TextString::concat(const TextString& a, const TextString& b) {
  return concat(a, b.c_str());
}

// Pads on the right up to count: "hello" with start 4, count 4 and '.' gives "lo..". A start
// beyond the end gives an empty string, with no padding.
TextString TextString::substring(long start, long count, char padCharacter) const {
  if (start < 1) start = 1;
  if (start > long(length_) || count <= 0) return TextString();
  TextString r;
  long available = long(length_) - (start - 1);
  long take = count < available ? count : available;
  r.append(buffer_ + start - 1, size_t(take));
  for (long i = take; i < count; ++i) r.append(&padCharacter, 1);
  return r;
}

TextString TextString::substring(long start) const {
  if (start < 1) start = 1;
  return substring(start, long(length_) - start + 1, ' ');
}

TextString TextString::resize(long width, char padCharacter) const {
  TextString r;
  if (width <= 0) return r;
  long take = width < long(length_) ? width : long(length_);
  r.append(c_str(), size_t(take));
  for (long i = take; i < width; ++i) r.append(&padCharacter, 1);
  return r;
}

TextString TextString::padLeft(long width, char padCharacter) const {
  TextString r;
  if (width <= 0) return r;
  // Text that is too long is cut from the right, keeping its first width characters.
  if (width <= long(length_)) {
    r.append(c_str(), size_t(width));
    return r;
  }
  for (long i = long(length_); i < width; ++i) r.append(&padCharacter, 1);
  r.append(*this);
  return r;
}

TextString TextString::center(long width, char padCharacter) const {
  TextString r;
  if (width <= 0) return r;
  if (width <= long(length_)) {
    r.append(c_str(), size_t(width));
    return r;
  }
  long pad = width - long(length_);
  // Integer division puts the odd pad character on the right: "abc" at width 6 gets one before and
  // two after.
  long left = pad / 2;
  for (long i = 0; i < left; ++i) r.append(&padCharacter, 1);
  r.append(*this);
  for (long i = 0; i < pad - left; ++i) r.append(&padCharacter, 1);
  return r;
}

void TextString::replace(const TextString& oldText, const TextString& newText, long start,
                         long count) {
  if (!buffer_ || oldText.length_ == 0) return;
  if (start < 1) start = 1;
  if (start > long(length_)) return;
  const unsigned oldLen = oldText.length_, newLen = newText.length_;
  // With equal lengths nothing shifts, so matches are overwritten in place and no new buffer is
  // needed.
  if (oldLen == newLen) {
    long done = 0;
    long pos = start;
    while (count < 0 || done < count) {
      long found = find(oldText, pos);
      if (found == 0) break;
      std::memcpy(buffer_ + found - 1, newText.c_str(), newLen);
      pos = found + long(oldLen);
      ++done;
    }
    return;
  }
  // This counts matches in the whole text, including those before start, so it may exceed what the
  // loop finds; the loop then ends when find returns 0.
  if (count == -1) count = countOccurrences(c_str(), oldText.c_str());
  if (count <= 0) return;
  TextString out;
  out.append(buffer_, size_t(start - 1));
  long pos = start;
  long done = 0;
  while (done < count) {
    long found = find(oldText, pos);
    if (found == 0) break;
    out.append(buffer_ + pos - 1, size_t(found - pos));
    out.append(newText);
    // Searching resumes after the match, and inserted text is never rescanned. Replacing "a" by
    // "bb" in "banana" from position 3 gives "banbbnbb".
    pos = found + long(oldLen);
    ++done;
  }
  if (pos <= long(length_)) out.append(buffer_ + pos - 1, size_t(long(length_) - pos + 1));
  *this = std::move(out);
}

TextString TextString::normalizeBlanks() const {
  TextString r;
  long n = wordCount();
  for (long i = 1; i <= n; ++i) {
    TextString w = word(i);
    // wordCount reports 1 for text made only of blanks, and word(1) is then empty; skipping it
    // leaves the result empty.
    if (w.empty()) continue;
    if (!r.empty()) r.append(" ");
    r.append(w);
  }
  return r;
}

// Returns the 1-based position of the first match at or after start, or 0. An empty needle never
// matches.
long TextString::find(const char* needle, long start) const {
  if (!needle || !*needle) return 0;
  long nlen = long(std::strlen(needle));
  if (start < 1) start = 1;
  if (nlen > long(length_) || start - 1 + nlen > long(length_)) return 0;
  for (long p = start; p + nlen - 1 <= long(length_); ++p)
    if (std::memcmp(buffer_ + p - 1, needle, size_t(nlen)) == 0) return p;
  return 0;
}

long TextString::findLast(const char* needle, long limit) const {
  if (!needle || !*needle) return 0;
  long nlen = long(std::strlen(needle));
  if (limit == -1) limit = long(length_) - nlen;
  if (nlen > long(length_) || nlen > limit) return 0;
  long p = limit < long(length_) - nlen + 1 ? limit : long(length_) - nlen + 1;
  for (; p >= 1; --p)
    if (std::memcmp(buffer_ + p - 1, needle, size_t(nlen)) == 0) return p;
  return 0;
}

// A position outside 1..length yields a shared dummy character, reset to 0 on each such call, so
// writing through it leaves the text unchanged.
char& TextString::operator[](long position) {
  static char outside;
  if (position >= 1 && position <= long(length_)) return buffer_[position - 1];
  outside = 0;
  return outside;
}

char TextString::at(long position) const {
  if (position >= 1 && position <= long(length_)) return buffer_[position - 1];
  return 0;
}

void TextString::toLower() {
  for (unsigned i = 0; i < length_; ++i) buffer_[i] = asciiLower(buffer_[i]);
}

void TextString::toUpper() {
  for (unsigned i = 0; i < length_; ++i) buffer_[i] = asciiUpper(buffer_[i]);
}

TextString TextString::upperCopy() const {
  TextString r(*this);
  r.toUpper();
  return r;
}

bool TextString::isBlank() const {
  for (unsigned i = 0; i < length_; ++i)
    if (!isAnyBlank(buffer_[i])) return false;
  return true;
}

namespace {
// True for zero characters, so the isNumeric family accepts an empty string.
template <typename Pred>
bool allOf(const char* p, unsigned n, Pred pred) {
  for (unsigned i = 0; i < n; ++i)
    if (!pred(p[i])) return false;
  return true;
}
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool TextString::isAlphabetic() const { return allOf(c_str(), length_, isLetter); }
bool TextString::isAlphanumeric() const {
  return allOf(c_str(), length_, [](char c) { return isLetter(c) || isDigit(c); });
}
bool TextString::isNumeric() const { return allOf(c_str(), length_, isDigit); }
bool TextString::isHex() const {
  return allOf(c_str(), length_, [](char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

void TextString::trimLeading() {
  unsigned i = 0;
  while (i < length_ && isWordBlank(buffer_[i])) ++i;
  if (i) {
    // The extra byte moves the terminator along with the text.
    std::memmove(buffer_, buffer_ + i, length_ - i + 1);
    length_ -= i;
  }
}

void TextString::trimTrailing() {
  while (length_ > 0 && isWordBlank(buffer_[length_ - 1])) buffer_[--length_] = 0;
}

void TextString::stripLeading(char ch) {
  unsigned i = 0;
  while (i < length_ && buffer_[i] == ch) ++i;
  if (i) {
    std::memmove(buffer_, buffer_ + i, length_ - i + 1);
    length_ -= i;
  }
}

void TextString::stripTrailing(char ch) {
  while (length_ > 0 && buffer_[length_ - 1] == ch) buffer_[--length_] = 0;
}

// Counts changes from blank to non-blank. Non-empty text without any word still returns 1.
long TextString::wordCount() const {
  if (length_ == 0) return 0;
  long count = 0;
  bool inWord = false;
  for (unsigned i = 0; i < length_; ++i) {
    bool blank = isWordBlank(buffer_[i]);
    if (!blank && !inWord) ++count;
    inWord = !blank;
  }
  return count == 0 ? 1 : count;
}

long TextString::wordPosition(long n) const {
  if (n < 1) return 0;
  long count = 0;
  bool inWord = false;
  for (unsigned i = 0; i < length_; ++i) {
    bool blank = isWordBlank(buffer_[i]);
    // The count advances only at a word's first character, thanks to short-circuiting: in "ab cd",
    // word 2 gives position 4.
    if (!blank && !inWord && ++count == n) return long(i) + 1;
    inWord = !blank;
  }
  return 0;
}

TextString TextString::word(long n) const {
  long p = wordPosition(n);
  TextString r;
  if (p == 0) return r;
  long e = p;
  while (e <= long(length_) && !isWordBlank(buffer_[e - 1])) ++e;
  r.append(buffer_ + p - 1, size_t(e - p));
  return r;
}

// Replaces the content with bytes up to the delimiter, which is consumed but not stored. An empty
// line and end of input both leave an empty string, so callers must check the stream.
void TextString::readLine(std::istream& in, char delimiter) {
  length_ = 0;
  buffer_[0] = 0;
  int c;
  while ((c = in.get()) != EOF) {
    if (char(c) == delimiter) break;
    // Makes room for the new byte and its terminator before either is written.
    if (length_ + 1 >= capacity_) reserveExact(capacity_ + 128);
    buffer_[length_++] = char(c);
    buffer_[length_] = 0;
  }
}

void TextString::readFrom(StdioFile& file, int delimiter, int keepDelimiter) {
  assign("");
  if (!file.isOpen()) return;
  char block[4096];
  // -1 means no delimiter: everything left in the file is read in blocks.
  if (delimiter == -1) {
    size_t n;
    while ((n = file.read(block, 1, sizeof block)) > 0) append(block, n);
    return;
  }
  char c;
  while (file.read(&c, 1, 1) == 1) {
    if ((unsigned char)c == (unsigned)(delimiter & 0xFF)) {
      // A newline is never stored, even with keepDelimiter set.
      if (keepDelimiter && delimiter != '\n') append(&c, 1);
      break;
    }
    append(&c, 1);
  }
  // Removes every trailing space and carriage return, not just the one before the newline.
  if (delimiter == '\n' && !keepDelimiter) trimTrailing();
}

void TextString::writeTo(std::ostream& out) const {
  if (length_) out.write(buffer_, length_);
}

long countOccurrences(const char* text, const char* needle) {
  if (!text || !needle || !*needle) return 0;
  long count = 0;
  size_t nlen = std::strlen(needle);
  // Steps past each match, so overlaps are not counted: "aa" occurs once in "aaa".
  for (const char* p = std::strstr(text, needle); p; p = std::strstr(p + nlen, needle)) ++count;
  return count;
}

TextString lowerCopy(const char* text) {
  TextString r(text);
  r.toLower();
  return r;
}

void toUpperInPlace(char* text) {
  for (; text && *text; ++text) *text = asciiUpper(*text);
}

void toLowerInPlace(char* text) {
  for (; text && *text; ++text) *text = asciiLower(*text);
}

char* intToString(int value) {
  // Sixteen bytes cover a 32-bit int at its longest: a sign, ten digits and the terminator.
  char* p = static_cast<char*>(std::malloc(16));
  if (!p) std::abort();
  integerText(value, p);
  return p;
}

// Each source character is handled once, so the ampersand of an inserted entity is not escaped
// again. Null gives an empty string.
std::string htmlEscape(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += *p;
    }
  }
  return out;
}
