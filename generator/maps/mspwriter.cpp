/*
 * Turns statements into numbered lines of COBOL source in one module. Each method of MspLines
 * takes a fresh number from next() and passes it to the cobol or gen writers, so the order of
 * calls is the order of the source lines. The larger helpers are built from line, blank, comment
 * and separator and keep no state of their own.
 */
#include "mspwriter.h"

#include <limits>

#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "taskset.h"

namespace maps {

std::string gap(size_t n) { return std::string(n, ' '); }

AString xcbPrefix() { return taskSet.targSys() == sys_KS700 ? "QYWFILE" : "QYWFILEX"; }

uint64_t decimalValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint64_t value = 0;
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // Tested before multiplying, so a number too large stays at the maximum instead of wrapping
    // round. " 42x" gives 42, and text without leading digits gives 0.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return value;
}

void MspLines::line(size_t indent, const std::string& text) { cobol::line(m_, next(), indent, AString(text)); }

void MspLines::blank() { cobol::blankLine(m_, next()); }

void MspLines::separator() { gen.CommentSeparator(m_, next()); }

void MspLines::comment(unsigned long number) { gen.Comment(m_, next(), number).endLine(); }

void MspLines::comment(unsigned long number, const AString& insert) {
  gen.Comment(m_, next(), number) << insert, gen.endLine();
}

void MspLines::banner(unsigned long number) {
  separator();
  comment(number);
  separator();
}

void MspLines::copy(const std::string& member) { line(11, "COPY " + member + taskSet.strRepl.str() + "."); }

void MspLines::call(size_t indent, const AString& program, const std::string& rest, std::initializer_list<Arg> more) {
  line(indent, "CALL \"" + program.str() + "\" " + rest);
  for (const Arg& a : more) line(a.indent, a.text);
}

void MspLines::exitParagraph(const std::string& name) {
  line(7, name + "-X.");
  line(11, "EXIT.");
  blank();
}

}  // namespace maps
