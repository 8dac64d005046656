#include "sections.h"

#include <algorithm>

namespace testkit {

namespace {
bool isComment(const std::string& line) { return line.size() > 6 && (line[6] == '*' || line[6] == '/'); }

// A code line with something in area A (columns 8 to 11).
bool startsInAreaA(const std::string& line) {
  return !isComment(line) && line.size() > 7 && line[7] != ' ';
}
}  // namespace

std::string programText(const std::string& line) {
  if (line.size() <= 7) return std::string();
  std::string text = line.substr(7, 65);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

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
  if (last >= lines.size()) last = lines.size() - 1;
  return {lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(last) + 1};
}

std::vector<std::string> dataGroupLines(const std::vector<std::string>& lines, const std::string& name) {
  const std::string head = "01  " + name;
  auto opens = [&](const std::string& line) {
    if (isComment(line)) return false;
    std::string text = programText(line);
    return text.compare(0, head.size(), head) == 0 &&
           (text.size() == head.size() || text[head.size()] == ' ' || text[head.size()] == '.');
  };
  size_t first = 0;
  while (first < lines.size() && !opens(lines[first])) ++first;
  if (first == lines.size()) return {};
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

size_t findLine(const std::vector<std::string>& lines, const std::string& line, size_t from) {
  auto it = std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), line);
  return static_cast<size_t>(it - lines.begin());
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return findLine(lines, line) < lines.size();
}

}  // namespace testkit
