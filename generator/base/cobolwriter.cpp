#include "cobolwriter.h"

#include <string>

#include "codegen.h"
#include "module.h"
#include "taskset.h"

namespace cobol {

namespace {
constexpr char kQuote = '"';
constexpr int kMidrange = 11;

AString indented(size_t indent, const AString& text) { return AString(std::string(indent, ' ') + text.str()); }
}  // namespace

void line(Module& m, unsigned long site, size_t indent, const AString& text) {
  gen.Code(m, site) << indented(indent, text);
  gen.endLine();
}

void blankLine(Module& m, unsigned long site) {
  gen.Code(m, site);
  gen.endLine();
}

void commentBlock(Module& m, unsigned long site, unsigned long number) {
  gen.CommentSeparator(m, site);
  gen.Comment(m, site + 1, number).endLine();
  gen.CommentSeparator(m, site + 2);
}

void openSection(Module& m, unsigned long site, const AString& name) {
  line(m, site, 7, AString(name.str() + " SECTION."));
}

void closeSection(Module& m, unsigned long site, const AString& name, const AString& exitName) {
  line(m, site, 7, AString((exitName.empty() ? name.str() + "-X" : exitName.str()) + "."));
  line(m, site + 1, 11, "EXIT.");
  blankLine(m, site + 2);
}

void serviceCall(Module& m, unsigned long site, const AString& requestBlock, bool endSentence) {
  site = runtimeCall(m, site, 11, 33, {requestBlock.str()});
  terminateTest(m, site, 11, 14, endSentence);
}

unsigned long runtimeCall(Module& m, unsigned long site, size_t callIndent, size_t argIndent,
                          std::initializer_list<std::string> args) {
  line(m, site++, callIndent, AString("CALL \"" + taskSet.uqkSVC.str() + "\" USING QYWRTS-CONTROL-BLOCK"));
  for (const std::string& a : args) line(m, site++, argIndent, AString(a));
  return site;
}

unsigned long terminateTest(Module& m, unsigned long site, size_t indent, size_t jumpIndent, bool endSentence) {
  line(m, site, indent, "IF QYWRTS-TERMINATE");
  line(m, site + 1, jumpIndent, "GO TO QYWTERMINATE");
  line(m, site + 2, indent, endSentence ? "END-IF." : "END-IF");
  return site + 3;
}

AString copyText(const char* member, CopyForm form) {
  bool midrange = taskSet.targSys() == kMidrange;
  bool wpx = midrange && (form == CopyForm::Paired || form == CopyForm::PairedNoSuffix);
  std::string text = std::string("COPY ") + (wpx ? "WPX" : "UQK") + member;
  if (!wpx && (form == CopyForm::Paired || form == CopyForm::UqkReplaced)) text += taskSet.strRepl.str();
  return AString(text + ".");
}

void copy(Module& m, unsigned long site, const char* member, CopyForm form) {
  line(m, site, 11, copyText(member, form));
}

void copyWithSuffix(Module& m, unsigned long site, const char* member, const AString& suffix) {
  const char* prefix = taskSet.targSys() == kMidrange ? "WPX" : "UQK";
  line(m, site, 11, AString(std::string("COPY ") + prefix + member + suffix.str() + "."));
}

void dataLine(Module& m, unsigned long site, size_t indent, const AString& text, const AString& clause) {
  gen.Code(m, site) << indented(indent, text) << tabPIC << clause;
  gen.endLine();
}

AString binaryPic(unsigned digits) {
  return AString("PIC S9(" + std::to_string(digits) + ") " + taskSet.strComp.str());
}

std::vector<LiteralChunk> chunkLiteral(std::string_view text, size_t maxBytes, bool quotesDoubled,
                                       LeadBytePredicate isLead) {
  if (maxBytes < 2) maxBytes = 2;  // room for any unit that may not be cut
  std::vector<LiteralChunk> chunks;
  size_t start = 0, pos = 0, characters = 0;
  while (pos < text.size()) {
    // The next unit that must stay whole: a double-byte character, a doubled
    // quote, or one byte. A lead byte at the very end stands alone.
    size_t unit = 1;
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (isLead && isLead(c) && pos + 1 < text.size()) unit = 2;
    else if (quotesDoubled && c == kQuote && pos + 1 < text.size() && text[pos + 1] == kQuote) unit = 2;
    if (pos + unit - start > maxBytes) {
      chunks.push_back({text.substr(start, pos - start), characters});
      start = pos;
      characters = 0;
    }
    pos += unit;
    characters += (unit == 2 && c == kQuote && quotesDoubled && !(isLead && isLead(c))) ? 1 : unit;
  }
  if (pos > start) chunks.push_back({text.substr(start, pos - start), characters});
  return chunks;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace cobol
