/*
 * Derives the other input forms of a corpus text from its LF form, and holds the small file
 * helpers the corpus tests use. The numbered form is built in three steps: the text is split into
 * lines, classify labels each one, and only lines labelled Record get padding and a number.
 * Whether a line is a record depends on the lines before it, so classify must see the whole text
 * in order, from its first line.
 */
#include "corpus_forms.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace corpus {

namespace {

// Tags whose body, after the period that ends the tag's record, is text lines.
constexpr const char* kTextBlockTags[] = {":JOINCON", ":STMTS",  ":BEFORE",  ":AFTER",   ":SQL",
                                          ":MAINPRC", ":MAINFUN", ":TEXT",   ":RCDHELP", ":TITLE",
                                          ":FLDHELP", ":LABEL",  ":INITIAL", ":TRACBAG"};

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The tag word of a record (":TEXT" of ":TEXT." or ":SQL  CLAUSE ..."), upper case.
std::string tagOf(const std::string& line) {
  // An empty result matches no entry of the tag list, so a continuation line can end a record but
  // never start one.
  if (line.empty() || line[0] != ':') return "";
  size_t end = line.find_first_of(" .", 1);
  return upper(line.substr(0, end));
}

bool endsWithPeriod(const std::string& line) {
  size_t last = line.find_last_not_of(' ');
  return last != std::string::npos && line[last] == '.';
}

// Only the line is folded to upper case, so the prefix must already be upper case. A line shorter
// than the prefix never matches.
bool beginsWith(const std::string& line, const std::string& prefix) {
  return upper(line.substr(0, prefix.size())) == prefix;
}

}  // namespace

// A final LF adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

std::string crlfForm(const std::string& lf) {
  std::string out;
  out.reserve(lf.size() + lf.size() / 16);
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Gives exactly one kind per line, so the result can be indexed like the lines. An open script is
// tested first, then an open text block, and only then an empty line; a blank line inside a block
// is therefore Text and does not move the numbering.
std::vector<LineKind> classify(const std::vector<std::string>& lines) {
  std::vector<LineKind> kinds;
  std::string openTag;  // a text-block tag whose record has not ended yet
  std::string endTag;   // of the text block being read
  bool inScript = false;
  bool firstScriptLine = false;
  for (const std::string& line : lines) {
    LineKind kind = LineKind::Text;
    if (inScript) {
      // The first line after the script tag's line never ends the block.
      const bool ends = !firstScriptLine && beginsWith(line, ":ESCRIPT");
      if (ends) kind = line.size() > 72 ? LineKind::Long : LineKind::Record;
      inScript = !ends;
      firstScriptLine = false;
    } else if (!endTag.empty()) {
      if (beginsWith(line, endTag)) {
        kind = LineKind::PlainTag;
        endTag.clear();
      }
    } else if (line.empty()) {
      kind = LineKind::Empty;
    } else {
      // A long line (a text-block tag's line at level 431) may open a block too.
      const std::string tag = tagOf(line);
      kind = line.size() > 72 ? LineKind::Long : tag == ":TRACBAG" ? LineKind::PlainTag : LineKind::Record;
      if (openTag.empty() &&
          std::find(std::begin(kTextBlockTags), std::end(kTextBlockTags), tag) != std::end(kTextBlockTags))
        openTag = tag;
      // The period may come on a later line than the tag. With ":SQL CLAUSE = WHERE" followed by
      // "HOSTVAR = '?'.", openTag survives the first line and the second sets endTag to ":ESQL".
      // For ":TEXT." both happen on one line.
      if (!openTag.empty() && endsWithPeriod(line)) {
        endTag = ":E" + openTag.substr(1);
        openTag.clear();
      }
      if (tag == ":SCRIPT" && endsWithPeriod(line)) inScript = firstScriptLine = true;
    }
    kinds.push_back(kind);
  }
  return kinds;
}

std::string numberedForm(const std::string& lf) {
  const std::vector<std::string> lines = splitLines(lf);
  const std::vector<LineKind> kinds = classify(lines);
  std::string out;
  unsigned counter = 100;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    // If ":EOPTIONS." got 400, the counter stands at 500; the empty line moves it to 600, which
    // the next record receives.
    if (kinds[i] == LineKind::Empty) counter += 100;  // the blank record the exporter numbers but never writes
    if (kinds[i] != LineKind::Record) {
      out += lines[i];
      continue;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08u", counter);
    out += lines[i] + std::string(72 - std::min<size_t>(72, lines[i].size()), ' ') + digits;
    counter += 100;
  }
  // Line ends are written before every line but the first, so a final one has to be added here.
  if (!lf.empty() && lf.back() == '\n') out += "\r\n";
  return out;
}

std::vector<std::string> corpusFiles(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".esf") files.push_back(entry.path().string());
  // directory_iterator gives no defined order; sorting keeps the order of the tests the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string testName(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

void writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the line ends exactly as the form made them.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace corpus
