/*
 * Turns data entry rows and single statements into COBOL source lines for a module. A row has its
 * placeholders replaced, its indentation chosen and its clauses laid out in memory, and only then
 * are its finished lines written. The writer class sends rows and statements through one cursor,
 * so sites keep counting up across calls and sections, and the order of calls is the order of the
 * source.
 */
#include "printrows.h"

#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "taskset.h"

namespace printrows {

namespace {

constexpr size_t kPictureColumn = 40;

// The entry must begin with its level number, since std::stoi throws when it finds no digits
// there.
size_t levelBlanks(const std::string& entry) {
  const int level = std::stoi(entry.substr(0, 2));
  switch (level) {
    case 1: return 7;
    case 2: return 11;
    case 5: return 13;
    default: return 15;
  }
}

// An empty value still yields one empty piece, so the first element exists for every input.
std::vector<std::string> pieces(const std::string& value) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t bar = value.find('|'); bar != std::string::npos; bar = value.find('|', start)) {
    out.push_back(value.substr(start, bar - start));
    start = bar + 1;
  }
  out.push_back(value.substr(start));
  return out;
}

}  // namespace

std::string substitute(const std::string& text, const Substitutions& subs) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    bool replaced = false;
    // Keys are tried only at a "{", so one that starts otherwise is never found. Where several
    // match, the first in the list wins.
    if (text[at] == '{')
      for (const auto& [key, by] : subs)
        if (text.compare(at, key.size(), key) == 0) {
          out += by;
          at += key.size();
          replaced = true;
          break;
        }
    if (!replaced) out += text[at++];
  }
  return out;
}

void write(Module& m, Cursor& at, const std::vector<Row>& rows, const Substitutions& given) {
  Substitutions subs = given;
  // Appended last, so a {U} passed in by the caller takes precedence.
  subs.emplace_back("{U}", taskSet.strComp.str());
  size_t& itemBlanks = at.itemBlanks;
  for (const Row& r : rows) {
    const std::string entry = substitute(r.entry, subs);
    const bool condition = entry.compare(0, 2, "88") == 0;
    const size_t blanks = r.at ? r.at : condition ? itemBlanks + 2 : levelBlanks(entry);
    // Condition names leave the stored indentation alone, so consecutive 88s line up: after an
    // item at 13 blanks each stands at 15.
    if (!condition) itemBlanks = blanks;

    std::vector<std::pair<size_t, std::string>> lines;  // blanks, text
    std::string current = std::string(blanks, ' ') + entry;
    auto clause = [&current](const std::string& text) {
      // With 13 blanks, "05  QYWFCB-ID" ends at column 26 and is padded to 39, so the clause
      // starts at 40. Text already 39 long gets one blank and the clause starts at 41.
      if (current.size() + 1 < kPictureColumn) current.resize(kPictureColumn - 1, ' ');
      else current += ' ';
      current += text;
    };
    auto ownLine = [&](size_t at, const std::string& text) {
      lines.emplace_back(0, current);
      current = std::string(at, ' ') + text;
    };
    const std::string picture = substitute(r.picture, subs);
    if (!picture.empty()) {
      if (r.pictureAt) ownLine(r.pictureAt, picture);
      else clause(picture);
    }
    // The template is cut into its lines before the choices go in, so that a
    // "|" in a name stays in its literal.
    if (*r.value) {
      std::vector<std::string> parts = pieces(r.value);
      for (std::string& p : parts) p = substitute(p, subs);
      if (r.valueAt) ownLine(r.valueAt, parts[0]);
      else if (picture.empty() || r.pictureAt) clause(parts[0]);
      else current += " " + parts[0];
      for (size_t i = 1; i < parts.size(); ++i) ownLine(r.moreAt, parts[i]);
    }
    lines.emplace_back(0, current + ".");
    // The indentation is already part of each text, hence the zero blanks.
    for (const auto& l : lines) cobol::line(m, at.site++, 0, AString(l.second));
  }
}

void Writer::operator()(size_t blanks, const std::string& text) { cobol::line(m_, at_.site++, blanks, AString(text)); }

void Writer::blank() { cobol::blankLine(m_, at_.site++); }

void Writer::comment(unsigned long number) {
  cobol::commentBlock(m_, at_.site, number);
  // The block is given one starting site; moving on by three keeps the next line's site distinct.
  at_.site += 3;
}

void Writer::rows(const std::vector<Row>& rows, const Substitutions& subs) {
  write(m_, at_, rows, subs);
}

void Writer::openSection(const std::string& name) { cobol::openSection(m_, at_.site++, AString(name)); }

void Writer::closeSection(const std::string& name) {
  cobol::closeSection(m_, at_.site, AString(name));
  at_.site += 3;
}

// The service text must carry its own TO phrase, as only MOVE is put before it. The block line has
// to follow the CALL directly to become its last argument.
void Writer::runtimeRequest(size_t blanks, const std::string& service, const std::string& block, size_t argBlanks) {
  (*this)(blanks, "MOVE " + service);
  maps::runtimeServiceCall(*this, blanks, taskSet.uqkSVC.str(), {});
  (*this)(argBlanks, block);
  terminateTest(blanks);
}

void Writer::runtimeCall(size_t blanks, std::initializer_list<std::string> args) {
  maps::runtimeServiceCall(*this, blanks, taskSet.uqkSVC.str(), args);
}

void Writer::terminateTest(size_t blanks, const char* before, bool endSentence) {
  maps::terminateTest(*this, blanks, blanks + 2, true, before, endSentence);
}

}  // namespace printrows
