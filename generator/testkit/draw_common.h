// What every draw of the random applications shares: the fixed generator and
// the handling of an exchange text as lines.
//
// Each pass seeds a generator of its own (the seed mixed with a salt of the
// pass), so a pass added to the draw leaves every other pass's bytes as they
// were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testkit::randomapps {

// 10 to the power `n` (0 to 18).
inline int64_t power10(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// splitmix64: small, fixed, and the same on every host.
class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1 (n above 0).
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // 0 to n - 1, and 0 for an empty range.
  size_t index(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
  // lo to hi, both included.
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
  bool yes() { return below(2) == 0; }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(below(static_cast<int>(v.size())))];
  }
  template <size_t N>
  const char* pick(const char* const (&words)[N]) {
    return words[below(static_cast<int>(N))];
  }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(below(static_cast<int>(i)))]);
  }

 private:
  uint64_t state_;
};

// `units` at `scale` decimals as a literal: "-12.05".
inline std::string decimalText(long long units, int scale) {
  const bool negative = units < 0;
  std::string digits = std::to_string(negative ? -units : units);
  if (scale > 0) {
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale + 1) - digits.size(), '0');
    digits.insert(digits.end() - scale, '.');
  }
  return (negative ? "-" : "") + digits;
}

// The :RECDITEM lines of an item of a drawn block's record: level 03, of its
// own storage, with its type, bytes and (when it has any) decimals.
inline std::string recordItemLines(const std::string& name, const std::string& type, int bytes, int decimals) {
  return ":RECDITEM NAME=" + name + " LEVEL=03 USAGE=NONSHARED TYPE=" + type + "\n" + std::string(11, ' ') +
         "BYTES=" + std::to_string(bytes) + (decimals ? " DECIMALS=" + std::to_string(decimals) : "") + "\n";
}

// `n` capital letters.
inline std::string upperLetters(SplitMix& rng, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + rng.below(26));
  return s;
}

using Lines = std::vector<std::string>;

// The lines as getline reads them: a last line without its newline is a
// line, the empty text after a last newline is none. Every pass of a draw
// splits and joins the whole text, so neither goes through a stream.
inline Lines splitLines(const std::string& text) {
  Lines out;
  for (size_t at = 0; at < text.size();) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos) {
      out.emplace_back(text, at);
      break;
    }
    out.emplace_back(text, at, nl - at);
    at = nl + 1;
  }
  return out;
}

inline std::string joinLines(const Lines& lines) {
  size_t size = 0;
  for (const std::string& l : lines) size += l.size() + 1;
  std::string out;
  out.reserve(size);
  for (const std::string& l : lines) {
    out += l;
    out += '\n';
  }
  return out;
}

inline bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// `l` opens with the tag `tag` (":EMAP" is no ":EMAPG").
inline bool isTag(const std::string& l, const std::string& tag) {
  return startsWith(l, tag) && (l.size() == tag.size() || l[tag.size()] == ' ' || l[tag.size()] == '.');
}

// The first line after the head that starts at `i`: the head goes on in
// lines that begin with a blank and hold no tag.
inline size_t headEnd(const Lines& lines, size_t i) {
  size_t k = i + 1;
  while (k < lines.size() && startsWith(lines[k], " ")) {
    const size_t first = lines[k].find_first_not_of(' ');
    if (first == std::string::npos || lines[k][first] == ':') break;
    ++k;
  }
  return k;
}

// The value of KEY=value among a tag's words ("" when absent).
inline std::string keywordValue(const std::string& tag, const std::string& key) {
  for (size_t at = tag.find(key + "="); at != std::string::npos; at = tag.find(key + "=", at + 1)) {
    if (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\n') continue;
    size_t from = at + key.size() + 1, to = from;
    while (to < tag.size() && tag[to] != ' ' && tag[to] != '.' && tag[to] != '\n') ++to;
    return tag.substr(from, to - from);
  }
  return "";
}

// Writes a tag and its keywords, continuing on lines of 11 blanks so that no
// record goes past column 71.
inline void tagLine(std::string& out, const std::string& tag, const std::vector<std::string>& words,
                    bool period = false) {
  std::string line = tag;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string w = words[i] + (period && i + 1 == words.size() ? "." : "");
    if (line.size() + 1 + w.size() > 71) {
      out += line + "\n";
      line = std::string(10, ' ');
    }
    line += " " + w;
  }
  if (words.empty() && period) line += ".";
  out += line + "\n";
}

// `value` in `width` digits, zeros in front.
inline std::string pad(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

}  // namespace testkit::randomapps
