#include "astring.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "environment.h"

AString::AString(const char* buffer, size_t length, char pad) {
  size_t n = 0;
  if (buffer) {
    while (n < length && buffer[n] != '\0') ++n;
    s_.assign(buffer, n);
  }
  s_.append(length - n, pad);
}

AString& AString::operator=(const char* text) {
  if (text) s_.assign(text, std::strlen(text));
  else s_.clear();
  return *this;
}

int AString::compare(const AString& other) const {
  int c = s_.compare(other.s_);
  return c == 0 ? 0 : (c > 0 ? 1 : 2);
}

int AString::compare(const char* text, size_t length) const {
  std::string_view o(text ? text : "", text ? length : 0);
  int c = std::string_view(s_).compare(o);
  return c == 0 ? 0 : (c > 0 ? 1 : 2);
}

bool AString::isLeadByte(unsigned char c) { return env.isDBCSChar(c); }

bool AString::isDBCSAt(size_t pos) const {
  if (pos < 1 || pos > s_.size()) return false;
  size_t i = 1;
  while (i <= s_.size()) {
    bool lead = env.isDBCSChar(static_cast<unsigned char>(s_[i - 1]));
    if (i == pos) return lead;
    if (i > pos) return false;  // pos is the second byte of a character
    i += lead ? 2 : 1;
  }
  return false;
}

bool AString::includesDBCS() const {
  if (!env.isDBCSEnvironment()) return false;
  for (unsigned char c : s_)
    if (env.isDBCSChar(c)) return true;
  return false;
}

bool AString::isDBCS() const {
  if (s_.empty() || !env.isDBCSEnvironment()) return false;
  for (size_t i = 0; i < s_.size(); i += 2)
    if (!env.isDBCSChar(static_cast<unsigned char>(s_[i])) || i + 1 >= s_.size()) return false;
  return true;
}

size_t AString::indexOf(char c, size_t start) const {
  if (start < 1) start = 1;
  if (start > s_.size()) return 0;
  size_t p = s_.find(c, start - 1);
  return p == std::string::npos ? 0 : p + 1;
}

size_t AString::indexOf(std::string_view text, size_t start) const {
  if (start < 1) start = 1;
  if (start > s_.size() + 1) return 0;
  size_t p = s_.find(text, start - 1);
  return p == std::string::npos ? 0 : p + 1;
}

size_t AString::indexOfAnyBut(std::string_view set, size_t start) const {
  if (start < 1) start = 1;
  for (size_t i = start; i <= s_.size(); ++i)
    if (set.find(s_[i - 1]) == std::string_view::npos) return i;
  return 0;
}

size_t AString::indexOfAnyOf(std::string_view set, size_t start) const {
  if (start < 1) start = 1;
  for (size_t i = start; i <= s_.size(); ++i)
    if (set.find(s_[i - 1]) != std::string_view::npos) return i;
  return 0;
}

size_t AString::lastIndexOf(char c, long start) const {
  if (s_.empty()) return 0;
  size_t from = (start < 0 || static_cast<size_t>(start) > s_.size()) ? s_.size() : static_cast<size_t>(start);
  for (size_t i = from; i >= 1; --i)
    if (s_[i - 1] == c) return i;
  return 0;
}

AString AString::subString(size_t start) const {
  if (start < 1) start = 1;
  if (start > s_.size()) return AString();
  return AString(s_.substr(start - 1));
}

AString AString::plainSubString(size_t start, size_t length, char pad) const {
  if (start < 1) start = 1;
  std::string r;
  if (start <= s_.size()) r = s_.substr(start - 1, length);
  r.append(length - r.size(), pad);
  return AString(std::move(r));
}

AString AString::subString(size_t start, size_t length, char pad) const {
  if (start < 1) start = 1;
  // A double-byte text padded with blanks gets double-byte blanks, so that the
  // result stays double-byte data.
  if (!s_.empty() && includesDBCS() && pad == ' ' &&
      (start > s_.size() || s_.size() - start + 1 < length)) {
    std::string tail = start <= s_.size() ? s_.substr(start - 1) : std::string();
    uint16_t blank = env.DbcsBlank();
    char b[2];
    std::memcpy(b, &blank, 2);
    while (length - tail.size() >= 2) tail.append(b, 2);
    if (tail.size() < length) tail += b[0];
    return AString(std::move(tail));
  }
  return plainSubString(start, length, pad);
}

AString& AString::remove(size_t pos, size_t count) {
  if (pos >= 1 && pos <= s_.size()) s_.erase(pos - 1, count);
  return *this;
}

AString& AString::remove(size_t pos) {
  if (pos < 1) pos = 1;
  if (pos <= s_.size()) s_.erase(pos - 1);
  return *this;
}

AString& AString::insert(std::string_view text, size_t afterPos, char pad) {
  if (afterPos > s_.size()) s_.append(afterPos - s_.size(), pad);
  s_.insert(afterPos, text);
  return *this;
}

AString& AString::overlay(std::string_view text, size_t pos, char pad) {
  if (pos < 1) pos = 1;
  if (pos - 1 > s_.size()) s_.append(pos - 1 - s_.size(), pad);
  if (s_.size() < pos - 1 + text.size()) s_.resize(pos - 1 + text.size());
  s_.replace(pos - 1, text.size(), text);
  return *this;
}

AString& AString::change(std::string_view from, std::string_view to) {
  if (from.empty()) return *this;
  std::string r;
  size_t p = 0;
  for (;;) {
    size_t q = s_.find(from, p);
    if (q == std::string::npos) break;
    r.append(s_, p, q - p);
    r.append(to);
    p = q + from.size();
  }
  r.append(s_, p, std::string::npos);
  s_ = std::move(r);
  return *this;
}

AString& AString::stripTrailingWhite() {
  while (!s_.empty() && std::isspace(static_cast<unsigned char>(s_.back()))) s_.pop_back();
  return *this;
}

AString& AString::stripLeading(std::string_view chars) {
  size_t p = 0;
  while (p < s_.size() && chars.find(s_[p]) != std::string_view::npos) ++p;
  s_.erase(0, p);
  return *this;
}

AString& AString::stripTrailing(std::string_view chars) {
  while (!s_.empty() && chars.find(s_.back()) != std::string_view::npos) s_.pop_back();
  return *this;
}

AString& AString::strip(std::string_view chars) {
  stripTrailing(chars);
  return stripLeading(chars);
}

AString& AString::upperCase() {
  upperCase(s_, 0);
  return *this;
}


AString& AString::leftJustify(size_t length, char pad) {
  if (s_.size() > length) s_.resize(length);
  else s_.append(length - s_.size(), pad);
  return *this;
}

AString& AString::rightJustify(size_t length, char pad) {
  if (s_.size() > length) s_.erase(0, s_.size() - length);
  else s_.insert(0, length - s_.size(), pad);
  return *this;
}

AString AString::d2c() const {
  if (s_.empty()) return AString();
  // Decimal digits of any length, converted by repeated division.
  std::string digits = s_;
  for (char c : digits)
    if (!isDigitChar(c)) return AString();
  std::string bytes;
  while (!(digits.size() == 1 && digits[0] == '0') && !digits.empty()) {
    std::string q;
    unsigned rem = 0;
    for (char c : digits) {
      unsigned cur = rem * 10 + static_cast<unsigned>(c - '0');
      unsigned d = cur / 256;
      rem = cur % 256;
      if (!q.empty() || d != 0) q += static_cast<char>('0' + d);
    }
    bytes.insert(bytes.begin(), static_cast<char>(rem));
    digits = q.empty() ? "0" : q;
  }
  if (bytes.empty()) bytes.assign(1, '\0');
  return AString(std::move(bytes));
}

AString AString::c2x() const {
  static const char hex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(s_.size() * 2);
  for (unsigned char c : s_) {
    r += hex[c >> 4];
    r += hex[c & 15];
  }
  return AString(std::move(r));
}

bool AString::isLike(std::string_view pattern, char many, char one) const {
  // Iterative wildcard match with one back-tracking point.
  size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < s_.size()) {
    if (p < pattern.size() && pattern[p] == many) {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == one || pattern[p] == s_[t])) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == many) ++p;
  return p == pattern.size();
}
