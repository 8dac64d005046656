// From the LALR(1) automaton to the packed parse tables: conflicts settled by further
// tokens of lookahead, single-item states folded away, default actions and gotos
// chosen, and the arrays packed with their check words.
#pragma once

#include "automaton.h"

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lalr {

class GenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A decision made on the tokens after the current one. Entries lead to one of the
// competing actions of the conflict or to a deeper decision.
struct LookaheadNode {
    int depth = 2;                         // which token it reads: 2 = the one after the current
    struct Entry {
        int terminal = 0;
        int child = -1;                    // deeper node, or -1 when the action settles it
        Action action;                     // one of the conflict's actions
    };
    std::vector<Entry> entries;            // by terminal; entries equal to the default omitted
    Action defaultAction;
};

struct ResolvedConflict {
    Conflict conflict;
    int rootNode = 0;                      // node that reads the second token
    int expectedIndex = -1;                // matching %conflict declaration
};

// Header words w0 to w14 (w15 to w18 are zero).
enum HeaderWord {
    kMark, kTerminals, kNonterminals, kProductions, kStates, kGotoCheckLength, kIndexRange,
    kCheckLength, kActionLength, kStartState, kEndTerminal, kAccept, kError, kLookaheadOffset, kDepth
};
constexpr std::uint16_t kTableMark = 41299;
constexpr int kHeaderWords = 19;
constexpr int kNameWidth = 24;

struct PackedTables {
    std::vector<std::uint16_t> header;     // 19 words
    std::vector<std::uint16_t> p1, p2, p3, p4, p5;   // element 1 of each at index 0
    std::vector<std::uint8_t> names;       // symbol name table
    std::vector<std::uint8_t> reductionFlags;        // byte p-1 for production p
};

struct TableStats {
    int lalrStates = 0;                    // including the state after the end of input
    int foldedStates = 0;
    int states = 0;                        // states kept in the tables
    int lookaheadNodes = 0;
    int greatestDepth = 1;
};

class TableBuilder {
public:
    // Throws GenerationError on an unexpected conflict or one that the lookahead depth
    // of the grammar cannot settle.
    explicit TableBuilder(const Automaton& automaton);

    const PackedTables& tables() const { return tables_; }
    const TableStats& stats() const { return stats_; }
    const std::vector<ResolvedConflict>& conflicts() const { return resolved_; }
    const std::vector<LookaheadNode>& nodes() const { return nodes_; }
    const Automaton& automaton() const { return a_; }

    // Number of a kept state in the tables, 0 for a folded state.
    int stateNumber(int state) const { return stateNumber_[state]; }
    // Base of a lookahead node in the action arrays.
    int nodeBase(int node) const { return nodeBase_[node]; }
    // Encoded value of an action of the automaton (shift into a folded state gives the
    // shift-then-reduce value).
    std::uint16_t encode(const Action& action) const;
    // Value the tables give for state and terminal before any lookahead is read: the
    // action, a lookahead node value, or the state's default.
    std::uint16_t terminalValue(int state, int terminal) const;
    // Encoded goto of a state on a nonterminal symbol (0 when the automaton has none).
    std::uint16_t gotoValue(int state, int nonterminal) const;
    std::uint16_t defaultAction(int state) const { return defaultAction_[state]; }

    std::string describeAction(const Action& action) const;

private:
    void resolveConflicts();
    using Stack = std::vector<int>;
    using StackSet = std::set<Stack>;
    int buildNode(int depth, const ResolvedConflict& r, const std::vector<StackSet>& alternatives);
    StackSet advance(const StackSet& from, int terminal);
    void step(const Stack& stack, int terminal, StackSet& out, StackSet& seen);
    void apply(const Stack& stack, const Action& action, int terminal, StackSet& out, StackSet& seen);
    void packGotos();
    void packActions();
    void buildNameTable();

    const Automaton& a_;
    const Grammar& g_;
    std::vector<ResolvedConflict> resolved_;
    std::vector<LookaheadNode> nodes_;
    std::vector<int> stateNumber_;
    std::vector<int> nodeBase_;
    std::vector<std::uint16_t> defaultAction_;
    std::vector<std::map<int, int>> conflictAt_;   // per state: terminal -> resolved index
    PackedTables tables_;
    TableStats stats_;
    std::map<std::vector<int>, int> nodeIndex_;
    long budget_ = 0;
    int w3_ = 0, w6_ = 0;
};

}  // namespace lalr
