/*
 * Cuts named pieces out of COBOL source held as a list of fixed-format lines and adds up the
 * storage that data declarations take. The section and data group extractors find their ends by
 * what starts in area A, skipping comment lines, and return copies of the lines. The byte count
 * joins lines into sentences, turns each sentence with a level number into an entry, then folds
 * the entries by level into one total. Nothing is kept between calls.
 */
#include "sections.h"

#include <cctype>

#include <algorithm>

namespace testkit {

namespace {
// Column 7, index 6 here, is the indicator column; a line too short to reach it is no comment.
bool isComment(const std::string& line) { return line.size() > 6 && (line[6] == '*' || line[6] == '/'); }

// A code line with something in area A (columns 8 to 11).
bool startsInAreaA(const std::string& line) {
  return !isComment(line) && line.size() > 7 && line[7] != ' ';
}
}  // namespace

// Returns the section from its header through its exit paragraph, both included, or nothing when
// no line outside the comments is exactly the header. Statements in area B cannot end it, since
// only area A lines are tested.
std::vector<std::string> sectionLines(const std::vector<std::string>& lines, const std::string& name) {
  const std::string header = name + " SECTION.";
  size_t first = 0;
  while (first < lines.size() && (isComment(lines[first]) || programText(lines[first]) != header)) ++first;
  if (first == lines.size()) return {};
  size_t last = first + 1;
  for (; last < lines.size(); ++last) {
    if (!startsInAreaA(lines[last])) continue;
    std::string text = programText(lines[last]);
    if (text.size() > 3 && text.compare(text.size() - 3, 3, "-X.") == 0) {
      // The exit paragraph ends with its EXIT statement.
      if (last + 1 < lines.size() && programText(lines[last + 1]).find("EXIT.") != std::string::npos) ++last;
      break;
    }
    if (text.size() > 9 && text.compare(text.size() - 9, 9, " SECTION.") == 0) {
      --last;  // the next section starts: this one has no exit
      break;
    }
  }
  // With neither an exit nor a next section, last stands one past the final line; the range below
  // includes last, so it must step back.
  if (last >= lines.size()) last = lines.size() - 1;
  return {lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(last) + 1};
}

std::vector<std::string> dataGroupLines(const std::vector<std::string>& lines, const std::string& name) {
  const std::string head = "01  " + name;
  auto opens = [&](const std::string& line) {
    if (isComment(line)) return false;
    std::string text = programText(line);
    // The character after the name must end it, so "01  ABC" does not open on "01  ABCD".
    return text.compare(0, head.size(), head) == 0 &&
           (text.size() == head.size() || text[head.size()] == ' ' || text[head.size()] == '.');
  };
  size_t first = 0;
  while (first < lines.size() && !opens(lines[first])) ++first;
  if (first == lines.size()) return {};
  // Here end is exclusive, and comment lines do not stop the scan, so those before the next area A
  // entry come along.
  size_t end = first + 1;
  while (end < lines.size() && !startsInAreaA(lines[end])) ++end;
  return {lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(end)};
}

std::string sentenceFrom(const std::vector<std::string>& lines, size_t index) {
  std::string sentence;
  for (size_t i = index; i < lines.size(); ++i) {
    if (isComment(lines[i])) continue;
    std::string text = programText(lines[i]);
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (!sentence.empty()) sentence += ' ';
    sentence += text.substr(start);
    if (sentence.back() == '.') break;
  }
  return sentence;
}

// Compares whole lines, columns and trailing blanks included, and gives lines.size() when none is
// equal, which hasLine relies on.
size_t findLine(const std::vector<std::string>& lines, const std::string& line, size_t from) {
  auto it = std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), line);
  return static_cast<size_t>(it - lines.begin());
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return findLine(lines, line) < lines.size();
}

namespace {

struct DataEntry {
  int level = 0;
  bool redefines = false;
  uint64_t occurs = 1, size = 0;  // size of an elementary item
};

// S9(7)V99 counts 9 digits: 9 bytes as display, 4 as binary. S, V and P take no byte of their own,
// and G and N take two for each position.
uint64_t pictureBytes(const std::string& picture, bool binary) {
  uint64_t bytes = 0, digits = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(picture[i])));
    uint64_t repeat = 1;
    if (i + 1 < picture.size() && picture[i + 1] == '(') {
      const size_t close = picture.find(')', i);
      if (close == std::string::npos) break;
      repeat = std::stoull(picture.substr(i + 2, close - i - 2));
      // Moves to the closing parenthesis so that the repeat count is not read as picture symbols.
      i = close;
    }
    if (c == 'S' || c == 'V' || c == 'P') continue;
    if (c == '9') digits += repeat;
    bytes += (c == 'G' || c == 'N') ? 2 * repeat : repeat;
  }
  if (!binary) return bytes;
  return digits <= 4 ? 2 : digits <= 9 ? 4 : 8;
}

// The bytes of entry `i` and its subordinates; `i` ends after them.
uint64_t entryBytes(const std::vector<DataEntry>& e, size_t& i) {
  const DataEntry& head = e[i++];
  uint64_t bytes = head.size;
  while (i < e.size() && e[i].level > head.level) bytes += entryBytes(e, i);
  // A redefining entry adds nothing because it overlays storage already counted, yet i has still
  // moved past its subordinates. A group with OCCURS 3 over items of 4 and 2 bytes gives 18.
  return head.redefines ? 0 : bytes * head.occurs;
}

}  // namespace

uint64_t declaredBytes(const std::vector<std::string>& lines) {
  std::vector<DataEntry> entries;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string text = programText(lines[i]);
    if (isComment(lines[i]) || text.find_first_not_of(' ') == std::string::npos) continue;
    std::string sentence = sentenceFrom(lines, i);
    // Skip the lines the sentence took.
    while (i < lines.size()) {
      const std::string t = programText(lines[i]);
      if (!isComment(lines[i]) && !t.empty() && t.back() == '.') break;
      ++i;
    }
    if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
    std::vector<std::string> words;
    for (size_t p = 0; p < sentence.size();) {
      const size_t start = sentence.find_first_not_of(' ', p);
      if (start == std::string::npos) break;
      size_t end = start;
      // A quoted literal stays one word, so a PIC or OCCURS inside it is not taken for a clause.
      if (sentence[start] == '"') {
        end = sentence.find('"', start + 1);
        end = end == std::string::npos ? sentence.size() : end + 1;
      } else {
        end = sentence.find(' ', start);
        if (end == std::string::npos) end = sentence.size();
      }
      words.push_back(sentence.substr(start, end - start));
      p = end;
    }
    // Sentences that do not begin with a level number, such as a section header, declare no
    // storage here.
    if (words.empty() || words[0].find_first_not_of("0123456789") != std::string::npos) continue;
    DataEntry d;
    d.level = std::stoi(words[0]);
    if (d.level == 88) continue;
    std::string picture;
    bool binary = false;
    for (size_t w = 1; w < words.size(); ++w) {
      const std::string& word = words[w];
      if (word == "REDEFINES") d.redefines = true;
      else if (word == "OCCURS" && w + 1 < words.size()) d.occurs = std::stoull(words[w + 1]);
      else if ((word == "PIC" || word == "PICTURE") && w + 1 < words.size()) picture = words[w + 1];
      else if (word.rfind("COMP", 0) == 0 || word == "BINARY") binary = true;
    }
    // A group has no picture and keeps size 0; its bytes come from its subordinates in entryBytes.
    if (!picture.empty()) d.size = pictureBytes(picture, binary);
    entries.push_back(d);
  }
  uint64_t bytes = 0;
  // entryBytes advances i past a whole group, so the loop has no step of its own.
  for (size_t i = 0; i < entries.size();) bytes += entryBytes(entries, i);
  return bytes;
}

}  // namespace testkit
