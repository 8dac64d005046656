// Pieces of a written COBOL program, found by their rendered lines: a section
// from its header to its exit paragraph, a data group from its 01 line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cobccheck.h"

namespace testkit {

// The text of a line from column 8 up to column 72, trailing blanks dropped:
// what a reader compares, whatever the sequence and identification fields.
using cobccheck::programText;

// The lines of section `name`: from "NAME SECTION." at column 8 to the first
// exit paragraph ("...-X." at column 8) and its "EXIT." line. Empty when the
// section is missing; the section's remaining lines when it has no exit.
std::vector<std::string> sectionLines(const std::vector<std::string>& lines, const std::string& name);

// The lines of the data group `name`: its "01  NAME" line at column 8 and
// every line up to the next code line that starts in area A (comment lines
// inside the group are kept). Empty when the group is missing.
std::vector<std::string> dataGroupLines(const std::vector<std::string>& lines, const std::string& name);

// The sentence that starts on line `index`: the program texts of that line
// and the next ones up to the first that ends with a period, without their
// leading blanks, joined by one blank. A logical line the formatter split
// reads as it was written.
std::string sentenceFrom(const std::vector<std::string>& lines, size_t index);

// The index of the first line from `from` that equals `line`; lines.size()
// when there is none.
size_t findLine(const std::vector<std::string>& lines, const std::string& line, size_t from = 0);
// Whether some line equals `line`.
bool hasLine(const std::vector<std::string>& lines, const std::string& line);

// The bytes the data entries of `lines` (a data group, as dataGroupLines
// gives it) declare: every elementary item's picture (binary usages by
// their digits, G and N two bytes a place), groups the sum of their items,
// OCCURS a multiple. An item that redefines another counts nothing, nor do
// its subordinates; 88-levels count nothing.
uint64_t declaredBytes(const std::vector<std::string>& lines);

}  // namespace testkit
