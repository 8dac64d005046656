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
