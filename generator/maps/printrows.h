// Data entries of the print blocks kept as rows: the level and name, the
// picture, the VALUE clause and where each stands. The blocks that differ by
// target hold placeholders ({U} the binary usage word, {PGM} the program name,
// and whatever the writer passes in) that are replaced when a row is written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class Module;

namespace printrows {

struct Row {
  const char* entry;        // level number and name as written ("05  QYWFCB-ID")
  const char* picture = "";  // PIC, USAGE or OCCURS clause; empty for a group or a condition name
  // The VALUE clause; "|" starts a continuation line (a second range, the
  // literal after a VALUE keyword of its own, further OCCURS phrases).
  const char* value = "";
  uint8_t valueAt = 0;    // 0: on the entry line; else the blanks before a line of its own
  uint8_t at = 0;         // blanks before the entry; 0: by level (88: two more than its item)
  uint8_t moreAt = 46;    // blanks before each continuation line of the value
  uint8_t pictureAt = 0;  // 0: on the entry line; else the blanks before a line of its own
};

using Substitutions = std::vector<std::pair<std::string, std::string>>;

// `text` with every placeholder of `subs` replaced (in one pass, left to right,
// so a replacement is never scanned again).
std::string substitute(const std::string& text, const Substitutions& subs);

// Where the next row goes: its site and the blanks of the last item, which
// place a condition name that follows in a later call.
struct Cursor {
  unsigned long site = 10;
  size_t itemBlanks = 7;
};

// Writes the rows, one site per physical line; the picture stands at column
// 40, or one blank after a name that reaches it. Every entry ends with a
// period on its last line.
void write(Module& m, Cursor& at, const std::vector<Row>& rows, const Substitutions& subs);

// The writer of a run of lines: sites counted from 10, data rows, comment
// blocks, section frames and the runtime requests the print sections share.
class Writer {
 public:
  explicit Writer(Module& m) : m_(m) {}
  // One code line: `blanks` blanks, then `text`.
  void operator()(size_t blanks, const std::string& text);
  void blank();
  void comment(unsigned long number);
  void rows(const std::vector<Row>& rows, const Substitutions& subs = {});
  // A section: its comment block, header, the body `write` puts out, and
  // its exit paragraph.
  template <class F>
  void section(unsigned long comment, const std::string& name, F&& write) {
    this->comment(comment);
    openSection(name);
    write();
    closeSection(name);
  }
  // MOVE `service`, the CALL of the runtime services program with `block` on
  // a line of its own after `argBlanks`, then the terminate test.
  void runtimeRequest(size_t blanks, const std::string& service, const std::string& block, size_t argBlanks);
  // The CALL of the runtime services program with each argument on a line
  // of its own, 22 blanks further than the CALL.
  void runtimeCall(size_t blanks, std::initializer_list<std::string> args);
  // "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE", then `before` (when
  // given) and "GO TO QYWTERMINATE" two blanks deeper, then the END-IF.
  void terminateTest(size_t blanks, const char* before = nullptr, bool endSentence = false);
  Module& module() { return m_; }

 private:
  void openSection(const std::string& name);
  void closeSection(const std::string& name);
  Module& m_;
  Cursor at_;
};

}  // namespace printrows
