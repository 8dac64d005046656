// Output of the table generator: generated C++ source and header holding the packed
// tables, a readable report, and the grammar in the input form of a classic parser
// generator (used to cross-check the automaton).
#pragma once

#include "tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lalr {

enum class Layout {
    Statement,   // descriptor of seven pointers, name, mark; arrays P0 to P6 with a symbol name table
    Exchange,    // one object: six 32-bit part offsets, name, mark, header and five arrays back to back
};

struct GeneratedFiles {
    std::string header;
    std::string source;
    std::string report;
};

// `headerInclude` is how the source includes the header; `origin` names the grammar in
// the banner of the generated files.
GeneratedFiles emitTables(const TableBuilder& tables, Layout layout, const std::string& headerInclude,
                          const std::string& origin);

// Words of the one-object layout after its 34-byte prefix (header words, then arrays 1
// to 5), and the prefix's six offsets of the parts from the object's start.
struct ExchangeImage {
    std::vector<std::uint16_t> words;
    std::uint32_t offsets[6] = {};
};
constexpr unsigned kExchangeWordsOffset = 6 * 4 + 8 + 2;
ExchangeImage exchangeImage(const PackedTables& tables);
// The whole object as bytes, little-endian, as the generated source lays it out.
std::vector<std::uint8_t> exchangeObjectBytes(const PackedTables& tables, const std::string& tableName);

std::string emitReport(const TableBuilder& tables, const std::string& origin);

// With `trace`, every rule gets the action `lalr_trace(P);` (P its production number), so
// that a test harness can record the reductions of the bison parser.
// With `classic`, empty rules are written with nothing on their right side, as
// classic yacc generators read them (they do not know %empty).
std::string emitBisonGrammar(const Grammar& grammar, bool trace = false, bool glr = false, bool classic = false);
// With `glr`, the export asks for a generalized parser and states how many
// shift/reduce and reduce/reduce conflicts the grammar's %conflict lines expect.

}  // namespace lalr
