// Shared fixtures of the table generator tests: the two statement grammars built once,
// and token sequences written as words.
#pragma once

#include "automaton.h"
#include "decoder.h"
#include "grammar.h"
#include "tables.h"

#include <memory>
#include <string>
#include <vector>

namespace lalr::testing {

struct Built {
    Grammar grammar;
    std::unique_ptr<Automaton> automaton;
    std::unique_ptr<TableBuilder> tables;
};

// Reads and builds a grammar text; the result keeps the grammar the automaton refers to.
std::unique_ptr<Built> build(const std::string& grammarText);
const Built& currentGrammar();
const Built& olderGrammar();
const Built& exchangeGrammar();

TableView viewOf(const PackedTables& tables);

// Expects the packed tables seen through `view` to give the automaton's actions and
// gotos for every state and symbol, and no look-up to leave its array.
void checkAgainstAutomaton(const Built& built, const TableView& view);

// Words to token numbers: a terminal's name (operators without their quotes), a number
// (integer or decimal literal), a quoted string literal, and any other word a name.
std::vector<unsigned> tokens(const Grammar& grammar, const std::string& text);

// The bison parser of a grammar (its --bison-trace export), compiled into a small program
// that reads token streams and reports accept or reject and the reductions it made.
class BisonParser {
public:
    // Builds the program in `dir`; `ok()` tells whether bison and the C compiler succeeded.
    BisonParser(const Grammar& grammar, const std::string& dir);
    bool ok() const { return ok_; }
    const std::string& failure() const { return failure_; }
    // Runs the parser over each stream (terminal numbers of the grammar, without the end
    // of input); one result per stream.
    std::vector<ParseRun> run(const std::vector<std::vector<unsigned>>& streams) const;

private:
    std::string dir_;
    bool ok_ = false;
    std::string failure_;
};

// Whether `sequence` occurs in `reductions` in this order, without gaps.
bool containsRun(const std::vector<int>& reductions, const std::vector<int>& sequence);
bool contains(const std::vector<int>& reductions, int production);

}  // namespace lalr::testing
