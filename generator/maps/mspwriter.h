// What the frame of the mapping services program and its procedure sections
// share: a line writer that numbers its calling sites, and the few values of
// the group and the target they all test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "astring.h"
#include "cobolwriter.h"

class Module;

namespace maps {

// The group's flag bytes as the map-group analysis sets them.
enum : int {
  kDateEditFlag = 0,
  kLongPrintLineFlag = 1,
  kPrintMapFlag = 2,
  kTerminalMapFlag = 3,
  kMixedQywmsgFlag = 4
};

// `n` blanks: the gap a line puts between two of its words.
std::string gap(size_t n);
// The prefix of the print file's status fields.
AString xcbPrefix();
// The value of a number written as text: leading blanks skipped, digits up
// to the first other character, capped instead of overflowing.
uint64_t decimalValue(std::string_view text);

// The runtime services requests that the print and destination sections
// write through their own line writers (any `out(indent, text)` callable).
constexpr size_t kRuntimeArgumentShift = 22;  // USING continuation lines: the CALL's blanks + 22

// CALL of the runtime services program `program` with QYWRTS-CONTROL-BLOCK,
// each further argument on its own line 22 blanks further in.
template <class Lines>
void runtimeServiceCall(Lines& out, size_t indent, const std::string& program, std::initializer_list<std::string> args) {
  out(indent, "CALL " + cobol::quoted(program) + " USING QYWRTS-CONTROL-BLOCK");
  for (const std::string& a : args) out(indent + kRuntimeArgumentShift, a);
}

// "IF QYWRTS-TERMINATE" (with `notInTerminate` "AND QYWMSP-NOT-IN-TERMINATE")
// at `indent`; `before` (when given) and "GO TO QYWTERMINATE" at `jumpIndent`;
// "END-IF", or "END-IF." to end the sentence.
template <class Lines>
void terminateTest(Lines& out, size_t indent, size_t jumpIndent, bool notInTerminate, const char* before = nullptr,
                   bool endSentence = false) {
  out(indent, notInTerminate ? "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE" : "IF QYWRTS-TERMINATE");
  if (before) out(jumpIndent, before);
  out(jumpIndent, "GO TO QYWTERMINATE");
  out(indent, endSentence ? "END-IF." : "END-IF");
}

// Lines of one writer, each under the next calling site from `first` on.
class MspLines {
 public:
  MspLines(Module& m, unsigned long first) : m_(m), site_(first) {}
  unsigned long next() { return site_++; }
  Module& module() { return m_; }

  // `indent` blanks, then `text`.
  void line(size_t indent, const std::string& text);
  void blank();
  void separator();
  // Comment `number`, with one insert when given.
  void comment(unsigned long number);
  void comment(unsigned long number, const AString& insert);
  // Separator, comment `number`, separator.
  void banner(unsigned long number);
  // "COPY " + member + the task set's replacing text + ".".
  void copy(const std::string& member);
  // `CALL "program" ` + `rest` at `indent`, then each of `more` at its own indent.
  struct Arg {
    size_t indent;
    std::string text;
  };
  void call(size_t indent, const AString& program, const std::string& rest, std::initializer_list<Arg> more = {});
  // "<name>-X." at column 8, "EXIT." and an empty line.
  void exitParagraph(const std::string& name);

 private:
  Module& m_;
  unsigned long site_;
};

}  // namespace maps
