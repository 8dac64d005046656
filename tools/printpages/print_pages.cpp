#include "print_pages.h"

#include <cstddef>
#include <cstdint>

#include "bytes.h"

namespace printpages {

namespace {

constexpr std::size_t kDescriptor = 4;

// Where the printer stands and what it has printed.
class Printer {
 public:
  // Moves to the top of the next page; the first page is the one the paper
  // starts on, so a file that opens with a new page has no empty page before.
  void newPage() {
    if (!pages_.empty() && (line_ > 0 || !pages_.back().empty())) pages_.emplace_back();
    if (pages_.empty()) pages_.emplace_back();
    line_ = 1;
  }
  void advance(int lines) {
    if (pages_.empty()) pages_.emplace_back();
    line_ += lines;
  }
  // Prints `text` on the line the printer stands on.
  void print(const std::string& text) {
    if (pages_.empty()) pages_.emplace_back();
    Page& page = pages_.back();
    if (page.size() < static_cast<std::size_t>(line_)) page.resize(line_);
    std::string& at = page[line_ - 1];
    if (at.size() < text.size()) at.resize(text.size(), ' ');
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] != ' ') at[i] = text[i];
  }
  // Blanks at the ends of lines and empty lines at the end of a page leave
  // nothing on the paper, and neither does the page a program ejects as it
  // closes the file: they are dropped.
  std::vector<Page> finish() {
    for (Page& page : pages_) {
      for (std::string& line : page) line.erase(line.find_last_not_of(' ') + 1);
      while (!page.empty() && page.back().empty()) page.pop_back();
    }
    if (!pages_.empty() && pages_.back().empty()) pages_.pop_back();
    return std::move(pages_);
  }

 private:
  std::vector<Page> pages_;
  // The line the printer stands on. The paper starts at the top of its
  // first page, standing on line 1 as after a form feed: a first line
  // advanced by two prints on line 3, as the programs count it.
  int line_ = 1;
};

std::string at(std::size_t offset) { return "at byte " + std::to_string(offset); }

}  // namespace

Decoded decode(const std::string& file, Layout layout) {
  Decoded out;
  Printer printer;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  std::size_t offset = 0, record = 0;
  // Target 7's advance before the next record: lines to move, whether a form
  // feed came, whether anything was given at all.
  int lines = 0;
  bool page = false, given = false, anyAdvance = false;
  while (offset < file.size()) {
    if (layout == Layout::AdvanceCharacters) {
      const char c = file[offset];
      if (c == '\n' || c == '\r' || c == '\f') {
        if (c == '\f') page = true, lines = 0;
        if (c == '\n') ++lines;
        given = anyAdvance = true;
        ++offset;
        continue;
      }
    }
    ++record;
    const std::string which = "record " + std::to_string(record) + " " + at(offset);
    if (!bytes::fits(offset, kDescriptor, file.size())) {
      out.fault = which + ": the file ends inside its 4-byte descriptor";
      break;
    }
    if (bytes[offset + 2] != 0 || bytes[offset + 3] != 0) {
      out.fault = which + ": no record descriptor (its third and fourth bytes are not zero)";
      if (layout == Layout::CarriageControl && (file[offset] == '\n' || file[offset] == '\f'))
        out.fault += "; a file that begins with line or form feeds is target 7's (--target 7)";
      break;
    }
    const std::size_t length = bytes::rd16be(bytes + offset);
    if (!bytes::fits(offset + kDescriptor, length, file.size())) {
      out.fault = which + ": its " + std::to_string(length) + " bytes run past the file's end";
      break;
    }
    std::string data = file.substr(offset + kDescriptor, length);
    offset += kDescriptor + length;
    if (layout == Layout::CarriageControl) {
      if (data.empty()) {
        out.fault = which + ": the record is empty, without its carriage control";
        break;
      }
      const char control = data[0];
      data.erase(0, 1);
      switch (control) {
        case '1': printer.newPage(); break;
        case ' ': printer.advance(1); break;
        case '0': printer.advance(2); break;
        case '-': printer.advance(3); break;
        case '+': break;
        default:
          out.fault = which + ": its carriage control '" + std::string(1, control) +
                      "' is none of '1' (new page), ' ', '0', '-' (1, 2, 3 lines) and '+' (the same line)";
          break;
      }
      if (!out.fault.empty()) break;
    } else {
      if (page) printer.newPage();
      if (lines > 0) printer.advance(lines);
      // A record without any advance before it follows the line before;
      // the first one prints on the line the paper starts on.
      if (!given && record > 1) printer.advance(1);
      lines = 0, page = false, given = false;
    }
    printer.print(data);
  }
  // Target 7's program ends its last line with a line feed as it closes the
  // file: a file without it was cut short, or is not target 7's. One with
  // no advance at all is target 4's, whose carriage controls would print as
  // text, every line on one page.
  if (out.fault.empty() && layout == Layout::AdvanceCharacters && !file.empty() && file.back() != '\n') {
    out.fault = "the file ends at byte " + std::to_string(file.size()) +
                " without the line feed that ends a target 7 print file";
    if (!anyAdvance) out.fault += "; a file without any advance before its records is target 4's (--target 4)";
  }
  out.pages = printer.finish();
  return out;
}

std::string render(const std::vector<Page>& pages) {
  std::string text;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    text += "--- page " + std::to_string(n + 1) + " ---\n";
    for (const std::string& line : pages[n]) text += line + "\n";
  }
  return text;
}

}  // namespace printpages
