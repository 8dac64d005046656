// The help tools' byte string: 1-based positions, blank-separated words and a
// few text utilities. Plain 8-bit text, no encoding awareness.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

class StdioFile;

// Each object owns its buffer alone. Between calls, buffer_ is non-null, length_ + 1 fits within
// capacity_, and the byte at length_ is 0; methods that change the text must restore all three.
class TextString {
public:
  TextString();
  TextString(const char* text);  // NOLINT: converting on purpose
  TextString(const TextString& other);
  TextString(TextString&& other) noexcept;
  explicit TextString(char ch);
  explicit TextString(int value);
  // Useful when the final size is known, as it avoids regrowing while appending.
  TextString(const char* text, unsigned capacity);
  ~TextString();

  // Copying reuses the existing buffer when it is large enough, whereas the move form below
  // exchanges buffers.
  TextString& operator=(const TextString& other) { assign(other); return *this; }
  TextString& operator=(TextString&& other) noexcept;
  TextString& operator=(const char* text) { assign(text); return *this; }

  void assign(const char* text);
  void assign(const TextString& other);
  char* heapCopy() const;  // malloc'd, caller frees; nullptr when empty
  int toInteger() const;
  void fromHex();
  TextString dump() const;

  // The pointer stays valid only until a call that reallocates or swaps the buffer, such as
  // append, assign or replace.
  const char* c_str() const { return buffer_ ? buffer_ : ""; }
  unsigned length() const { return length_; }
  unsigned capacity() const { return capacity_; }
  bool empty() const { return length_ == 0; }

  bool equals(const char* text) const;
  bool equals(const TextString& other) const;
  bool differs(const char* text) const { return !equals(text); }
  // Returns 1 when the texts differ and 0 when they match, the reverse sense of equals.
  int differs(const TextString& other) const { return equals(other) ? 0 : 1; }
  bool contains(const char* text) const;
  bool contains(const TextString& other) const { return contains(other.c_str()); }

  void append(const char* text);
  // Length is measured again with strlen, so copying stops at the first zero byte; use the counted
  // overload for binary data.
  void append(const TextString& other) { append(other.c_str()); }
  void append(const char* bytes, size_t count);
  static TextString concat(const char* a, const TextString& b);
  static TextString concat(const TextString& a, const char* b);
  static TextString concat(const TextString& a, const TextString& b);

  TextString substring(long start, long count, char padCharacter) const;
  TextString substring(long start) const;
  TextString resize(long width, char padCharacter) const;
  TextString padLeft(long width, char padCharacter) const;
  TextString center(long width, char padCharacter) const;
  // Positions are 1-based, and the default count of -1 replaces every match from start on.
  void replace(const TextString& oldText, const TextString& newText, long start = 1,
               long count = -1);
  TextString normalizeBlanks() const;

  long find(const char* needle, long start = 1) const;
  long find(const TextString& needle, long start = 1) const { return find(needle.c_str(), start); }
  long findLast(const char* needle, long limit = -1) const;
  long findLast(const TextString& needle, long limit = -1) const {
    return findLast(needle.c_str(), limit);
  }

  // Writing a zero through the reference does not shorten the string, because length_ is kept
  // separately.
  char& operator[](long position);
  char at(long position) const;

  void toLower();
  void toUpper();
  TextString upperCopy() const;
  bool isBlank() const;
  bool isAlphabetic() const;
  bool isAlphanumeric() const;
  bool isNumeric() const;
  bool isHex() const;

  void trimLeading();
  void trimTrailing();
  // Cutting the tail first leaves fewer bytes for trimLeading to move.
  void trim() { trimTrailing(); trimLeading(); }
  void stripLeading(char ch);
  void stripTrailing(char ch);
  void strip(char ch) { stripTrailing(ch); stripLeading(ch); }

  long wordCount() const;
  long wordPosition(long n) const;
  TextString word(long n) const;

  void readLine(std::istream& in, char delimiter);
  void readFrom(StdioFile& file, int delimiter, int keepDelimiter);
  void writeTo(std::ostream& out) const;

private:
  // Unlike append, it applies no rounding: the buffer becomes exactly this size, which may also be
  // smaller than before.
  void reserveExact(unsigned capacity);  // keeps the text
  // Allocated with calloc, so it must be released with free, never delete.
  char* buffer_ = nullptr;
  // Bytes allocated, including the one for the terminator.
  unsigned capacity_ = 0;
  // Bytes of text, without the terminator.
  unsigned length_ = 0;
};

bool operator==(const char* text, const TextString& s);
inline bool operator==(const TextString& s, const char* text) { return s.equals(text); }
inline bool operator==(const TextString& a, const TextString& b) { return a.equals(b); }

// Null arguments or an empty needle give 0.
long countOccurrences(const char* text, const char* needle);
TextString lowerCopy(const char* text);
// Works directly on the caller's zero-terminated array, so a string literal must not be passed;
// null is ignored.
void toUpperInPlace(char* text);
void toLowerInPlace(char* text);
// The caller releases the result with free.
char* intToString(int value);  // malloc'd decimal text
// Text for an HTML page or attribute value: & < > " ' become entities.
std::string htmlEscape(const char* text);

// Case mapping of the "C" locale (A-Z and a-z only), which every reader of the
// navigation databases uses so that keys hash alike everywhere.
inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
// Upper and lower case letters lie 32 apart in ASCII; digits, punctuation and bytes above 127 pass
// through unchanged.
inline char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
