// AString: the string class of the generator libraries. Positions are counted
// from 1; a search that finds nothing answers 0. The text may hold any bytes,
// double-byte characters included; which bytes lead a double-byte character is
// asked of the run's double-byte environment.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class AString {
 public:
  AString() = default;
  AString(const AString&) = default;
  AString(AString&&) noexcept = default;
  AString(const char* text) : s_(text ? text : "") {}
  AString(std::string_view text) : s_(text) {}
  AString(const std::string& text) : s_(text) {}
  AString(std::string&& text) : s_(std::move(text)) {}
  explicit AString(char c) : s_(1, c) {}
  explicit AString(int v) : s_(std::to_string(v)) {}
  explicit AString(unsigned v) : s_(std::to_string(v)) {}
  explicit AString(long v) : s_(std::to_string(v)) {}
  explicit AString(unsigned long v) : s_(std::to_string(v)) {}
  explicit AString(long long v) : s_(std::to_string(v)) {}
  explicit AString(unsigned long long v) : s_(std::to_string(v)) {}
  // `length` bytes of `buffer` (up to a NUL byte), filled up with `pad`.
  AString(const char* buffer, size_t length, char pad);

  AString& operator=(const AString&) = default;
  AString& operator=(AString&&) noexcept = default;
  AString& operator=(const char* text);

  AString& operator+=(const AString& o) {
    s_ += o.s_;
    return *this;
  }
  AString& operator+=(const char* text) {
    if (text) s_ += text;
    return *this;
  }
  AString& operator+=(char c) {
    s_ += c;
    return *this;
  }

  size_t length() const { return s_.size(); }
  bool empty() const { return s_.empty(); }
  const char* c_str() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  std::string& str() { return s_; }
  operator std::string_view() const { return s_; }

  // The character at a 1-based position; a position outside the text reads 0.
  char charAt(size_t pos) const { return pos >= 1 && pos <= s_.size() ? s_[pos - 1] : '\0'; }
  // Writable character; the position must lie inside the text.
  char& at(size_t pos) { return s_.at(pos - 1); }

  // Three-way comparison: 0 equal, 1 this is greater, 2 this is less.
  int compare(const AString& other) const;
  int compare(const char* text, size_t length) const;

  // Double-byte tests.
  bool isDBCSAt(size_t pos) const;  // a double-byte character starts at pos
  bool includesDBCS() const;        // some double-byte character is present
  bool isDBCS() const;              // the whole text is double-byte characters
  static bool isLeadByte(unsigned char c);  // c starts a double-byte character
  static bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

  // Searches (0 when nothing is found).
  size_t indexOf(char c, size_t start = 1) const;
  size_t indexOf(std::string_view text, size_t start = 1) const;
  size_t indexOfAnyBut(std::string_view set, size_t start = 1) const;
  size_t indexOfAnyOf(std::string_view set, size_t start = 1) const;
  // Searching backwards from `start` (-1: from the end).
  size_t lastIndexOf(char c, long start = -1) const;

  // Substrings.
  AString subString(size_t start) const;
  // `length` characters from `start`, padded with `pad` past the end. With a blank
  // pad, a double-byte text is padded with double-byte blanks.
  AString subString(size_t start, size_t length, char pad = ' ') const;
  // The plain form: never double-byte padding.
  AString plainSubString(size_t start, size_t length, char pad = ' ') const;

  // In-place edits; each returns the string.
  AString& remove(size_t pos, size_t count);
  AString& remove(size_t pos);  // from pos to the end
  AString& insert(std::string_view text, size_t afterPos = 0, char pad = ' ');
  AString& overlay(std::string_view text, size_t pos, char pad = ' ');
  AString& change(std::string_view from, std::string_view to);  // every occurrence
  AString& stripTrailingWhite();
  AString& strip(std::string_view chars);         // from both ends
  AString& stripLeading(std::string_view chars);  // from the start
  AString& stripTrailing(std::string_view chars); // from the end
  AString& upperCase();
  // The same for the bytes of `text` from `from` on. Names and keys are
  // upper-cased on every look-up and definition, and are mostly upper case
  // already: a single-byte character other than "a" to "z" is its own upper
  // case in every locale, so only the others ask toupper.
  static void upperCase(std::string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
      const auto u = static_cast<unsigned char>(text[i]);
      if (u < 0x80 && (u < 'a' || u > 'z')) continue;
      text[i] = static_cast<char>(std::toupper(u));
    }
  }
  AString& leftJustify(size_t length, char pad = ' ');
  AString& rightJustify(size_t length, char pad = ' ');

  // "10" -> the byte 0x0A (as many bytes as the value needs, at least one);
  // an empty or non-decimal text gives an empty result.
  AString d2c() const;
  // Each byte as two upper-case hexadecimal digits.
  AString c2x() const;

  // Pattern match; `many` matches zero or more characters, `one` exactly one.
  bool isLike(std::string_view pattern, char many = '*', char one = '?') const;

  friend AString operator+(const AString& a, const AString& b) { return AString(a.s_ + b.s_); }
  friend AString operator+(const AString& a, const char* b) { return AString(a.s_ + (b ? b : "")); }
  friend AString operator+(const char* a, const AString& b) { return AString((a ? a : "") + b.s_); }
  friend AString operator+(const AString& a, char c) { return AString(a.s_ + c); }
  // A temporary on the left is extended in place, so chains of + copy each piece once.
  friend AString operator+(AString&& a, const AString& b) { return std::move(a += b); }
  friend AString operator+(AString&& a, const char* b) { return std::move(a += b); }
  friend AString operator+(AString&& a, char c) { return std::move(a += c); }
  friend bool operator==(const AString& a, const AString& b) { return a.s_ == b.s_; }
  // Lengths first: most comparisons are of a name with a literal of another length.
  friend bool operator==(const AString& a, const char* b) {
    return std::string_view(a.s_) == std::string_view(b ? b : "");
  }

 private:
  std::string s_;
};
