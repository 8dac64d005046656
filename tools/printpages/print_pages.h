// The print file of a generated batch program read back as pages of text.
//
// Both batch targets write variable records, each after a 4-byte descriptor
// (the length of the data, big-endian, then two zero bytes). Target 4 puts
// the record's carriage control first in its data ('1' a new page, ' ' the
// next line, '0' one line skipped, '-' two, '+' the same line); target 7
// moves the paper itself, with the characters of the advance before the
// descriptor (a carriage return for the same line, a line feed per line, a
// form feed for a new page) and the line alone in the record, and a line
// feed ends the file.
#pragma once

#include <string>
#include <vector>

namespace printpages {

enum class Layout { CarriageControl = 4, AdvanceCharacters = 7 };

// One page: its lines from line 1, blanks at their ends dropped; a line
// skipped is an empty line. Empty lines at a page's end and an empty last
// page (the eject as the file closes) print nothing and are left out.
using Page = std::vector<std::string>;

struct Decoded {
  std::vector<Page> pages;
  std::string fault;  // empty when the whole file was read; else what stopped it
};

// The pages `file` prints. A line printed on the same line as the one before
// (overprinting) shows the later line's characters where they are not blank.
// On a fault the pages decoded before it are kept; a target 7 file that
// does not end with its line feed is a fault after its pages.
Decoded decode(const std::string& file, Layout layout);

// The pages as text: "--- page N ---" before each page's lines.
std::string render(const std::vector<Page>& pages);

}  // namespace printpages
