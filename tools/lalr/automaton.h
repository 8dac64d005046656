// LALR(1) automaton of a grammar: LR(0) item sets with lookahead sets, the actions
// they give, and the conflicts among them.
#pragma once

#include "grammar.h"

#include <cstdint>
#include <map>
#include <vector>

namespace lalr {

// A set of terminals (bit t for terminal t).
class TerminalSet {
public:
    explicit TerminalSet(int terminalCount = 0) : bits_((terminalCount + 64) / 64, 0) {}
    bool contains(int t) const { return (bits_[t / 64] >> (t % 64)) & 1; }
    void insert(int t) { bits_[t / 64] |= std::uint64_t{1} << (t % 64); }
    // Adds every member of other; true when something was new.
    bool merge(const TerminalSet& other);
    bool empty() const;

private:
    std::vector<std::uint64_t> bits_;
};

struct Action {
    enum Kind : std::uint8_t { Shift, Reduce, Accept };
    Kind kind = Shift;
    int target = 0;   // Shift: state index; Reduce: production number
    bool operator<(const Action& o) const { return kind != o.kind ? kind < o.kind : target < o.target; }
    bool operator==(const Action& o) const { return kind == o.kind && target == o.target; }
};

struct State {
    std::vector<int> items;              // item ids, kernel items first
    int kernelSize = 0;
    int accessSymbol = 0;                // symbol shifted to enter the state (0 for the start state)
    std::map<int, int> transitions;      // symbol -> state index
    std::vector<int> predecessors;       // states with a transition into this one
    std::vector<TerminalSet> lookaheads; // per entry of items
    std::map<int, std::vector<Action>> actions;   // terminal -> actions (sorted, two or more = conflict)
};

struct Conflict {
    int state = 0;
    int terminal = 0;
    std::vector<Action> actions;
};

class Automaton {
public:
    explicit Automaton(const Grammar& grammar);

    const Grammar& grammar() const { return g_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Conflict>& conflicts() const { return conflicts_; }
    int startState() const { return 0; }

    // Items: production index 0 is the added production  accept -> start eof.
    int itemProduction(int item) const { return itemProduction_[item]; }
    int itemDot(int item) const { return itemDot_[item]; }
    int rhsLength(int production) const;
    int lhs(int production) const;
    int rhsSymbol(int production, int index) const;
    bool itemComplete(int item) const { return itemDot(item) == rhsLength(itemProduction(item)); }

    // Number of states a generator that also enters a state after shifting the end of
    // input reports (the usual way LALR state counts are given).
    int lalrStateCountWithFinal() const { return static_cast<int>(states_.size()) + 1; }

    // State that holds only one item, a complete one: its transitions can be folded into
    // shift-then-reduce and goto-reduce values. Returns the production, or 0.
    int foldedProduction(int state) const;

    std::string describeItem(int item) const;

private:
    void buildLr0();
    void computeFirstSets();
    void computeLookaheads();
    void buildActions();
    std::vector<int> closure(const std::vector<int>& kernel) const;

    const Grammar& g_;
    std::vector<int> itemBase_;        // per production: id of its item with dot 0
    std::vector<int> itemProduction_;
    std::vector<int> itemDot_;
    std::vector<std::vector<int>> productionsOf_;   // nonterminal symbol -> productions
    std::vector<bool> nullable_;                     // by symbol
    std::vector<TerminalSet> first_;                 // by symbol
    std::vector<State> states_;
    std::vector<Conflict> conflicts_;
};

}  // namespace lalr
