// Grammar files of the LR table generator: symbols and productions with the numbers
// the reduction procedures and token codes rely on.
//
// Format (one item a line; "#" starts a comment; LF or CR LF line ends):
//   %table SYMBOL NAME8          exported object name and the 8-character table name
//   %depth N                     greatest lookahead depth, 1 to 3 (default 1)
//   %start <s>  %accept !acc  %eof !eof
//                                an accept symbol that no %nonterminal line declares
//                                is added after the last nonterminal and is not
//                                counted in the tables (their header and gotos hold
//                                only the declared nonterminals)
//   %terminal N NAME ["TABLE"]   terminals 1..n; NAME is how rules write it (operators
//                                in double quotes); TABLE the bytes for the symbol name
//                                table (\xHH escapes), default the lower-case NAME
//   %nonterminal N NAME          nonterminals n+1.. without gaps
//   %conflict T : ACTIONS [otherwise ACTION]
//                                an expected LALR(1) conflict on terminal T between the
//                                actions ("shift", "reduce P"), settled by the following
//                                tokens; "otherwise" is the action for tokens after T
//                                that have no entry of their own
//   %markers N                   the reduction-flag array holds N bytes (productions
//                                1..N); a "+" above N is an error. Default: one byte
//                                per production
//   P F LHS : RHS...             production P (1..m, each once), F "+" when the
//                                reduction procedure runs for it, "-" when not
//
// Every nonterminal but the accept symbol must have a production, be reachable from
// the start symbol and derive some string of terminals.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lalr {

// A grammar file that cannot be read or that contradicts itself.
class GrammarError : public std::runtime_error {
public:
    GrammarError(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

struct Production {
    int number = 0;               // 1-based, fixed by the grammar file
    int lhs = 0;                  // symbol number of the left side (a nonterminal)
    std::vector<int> rhs;         // symbol numbers of the right side
    bool hasAction = false;       // the reduction procedure runs for it
    int line = 0;                 // line in the grammar file
};

// One action competing in an expected conflict: shift (production 0) or reduce.
struct ExpectedAction {
    bool shift = false;
    int production = 0;
    bool operator<(const ExpectedAction& o) const {
        return shift != o.shift ? shift > o.shift : production < o.production;
    }
    bool operator==(const ExpectedAction& o) const {
        return shift == o.shift && production == o.production;
    }
};

// A conflict that the grammar expects and wants settled by further lookahead.
struct ExpectedConflict {
    int terminal = 0;
    std::vector<ExpectedAction> actions;   // sorted
    bool hasOtherwise = false;             // the action taken for tokens without an entry
    ExpectedAction otherwise;
    int line = 0;
};

struct Grammar {
    std::string tableSymbol;      // exported object name, e.g. YWTABL1
    std::string tableName;        // 8-character name stored in the descriptor
    int maxDepth = 1;             // greatest lookahead depth allowed (1 = LALR(1) only)
    int startSymbol = 0;
    int acceptSymbol = 0;
    int eofTerminal = 0;
    int markerCount = 0;          // bytes of the reduction-flag array; 0 = one per production
    bool implicitAccept = false;  // the accept symbol was not declared: it is the last
                                  // nonterminal and the tables leave it out

    int terminalCount = 0;        // terminals are 1 .. terminalCount
    int nonterminalCount = 0;     // nonterminals are terminalCount+1 .. terminalCount+nonterminalCount
    std::vector<std::string> symbolNames;   // by symbol number (index 0 unused): name used in rules
    std::vector<std::string> tableNames;    // by symbol number: bytes stored in the symbol name table
    std::vector<int> symbolLines;           // by symbol number: line of its declaration
    std::vector<Production> productions;    // index = production number; index 0 unused
    std::vector<ExpectedConflict> expectedConflicts;

    int symbolCount() const { return terminalCount + nonterminalCount; }
    // Nonterminals that the tables count and hold gotos for.
    int tableNonterminalCount() const { return nonterminalCount - (implicitAccept ? 1 : 0); }
    bool isTerminal(int symbol) const { return symbol >= 1 && symbol <= terminalCount; }
    int productionCount() const { return static_cast<int>(productions.size()) - 1; }
    // Length of the reduction-flag array.
    int flagCount() const { return markerCount ? markerCount : productionCount(); }
    // Symbol number for a name used in the rules, or 0.
    int findSymbol(const std::string& name) const;
};

// Reads a grammar from its text; `source` names it in error messages.
Grammar parseGrammar(const std::string& text);
Grammar readGrammarFile(const std::string& path);

}  // namespace lalr
