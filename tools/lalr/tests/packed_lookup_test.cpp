// The packed arrays read back with the driver's look-ups give the automaton's actions
// and gotos for every state and symbol, and no look-up leaves its array.
#include "lalr_test_support.h"
#include "ywtabl1.h"
#include "ywtabsm.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lalr {
namespace {

using testing::Built;

// The value the automaton itself gives, independent of the packing: shift to a state
// (or shift-then-reduce into a folded one), reduce, accept, a lookahead state for a
// conflict, and the state's default where it has no action.
void checkAgainstAutomaton(const Built& b, const TableView& view) {
    TableDecoder d(view);
    const TableBuilder& t = *b.tables;
    const Automaton& a = *b.automaton;
    const Grammar& g = b.grammar;
    unsigned w3 = d.productions(), w11 = d.acceptValue(), w12 = d.errorValue(), w13 = d.lookaheadOffset();
    for (size_t s = 0; s < a.states().size(); ++s) {
        int number = t.stateNumber(static_cast<int>(s));
        if (number == 0) continue;   // folded
        const State& st = a.states()[s];
        std::vector<std::uint16_t> row = d.actionRow(number);
        for (int term = 1; term <= g.terminalCount; ++term) {
            auto it = st.actions.find(term);
            unsigned got = row[term];
            if (it == st.actions.end()) {
                // No action: the error value, or the state's default reduction.
                EXPECT_TRUE(got == w12 || (got >= 1 && got <= w3)) << "state " << s << " terminal " << term;
                EXPECT_EQ(got, t.defaultAction(static_cast<int>(s)));
                continue;
            }
            if (it->second.size() > 1) {
                EXPECT_GT(got, w13) << "conflict without lookahead state: state " << s << " terminal " << term;
                continue;
            }
            const Action& act = it->second[0];
            unsigned want = 0;
            if (act.kind == Action::Reduce) want = act.target;
            else if (act.kind == Action::Accept) want = w11;
            else if (int p = a.foldedProduction(act.target)) want = w12 + p;
            else want = t.stateNumber(act.target);
            EXPECT_EQ(got, want) << "state " << s << " terminal " << g.symbolNames[term];
        }
        std::vector<std::uint16_t> gotos = d.gotoRow(number);
        for (auto& [sym, target] : st.transitions) {
            if (g.isTerminal(sym)) continue;
            int p = a.foldedProduction(target);
            unsigned want = p ? p : t.stateNumber(target);
            EXPECT_EQ(gotos[sym - g.terminalCount], want) << "state " << s << " goto " << g.symbolNames[sym];
        }
    }
    // Every lookahead state: its entries and its default.
    for (size_t n = 0; n < t.nodes().size(); ++n) {
        const LookaheadNode& node = t.nodes()[n];
        unsigned base = t.nodeBase(static_cast<int>(n));
        std::vector<bool> hasEntry(g.terminalCount + 1, false);
        for (const auto& e : node.entries) {
            hasEntry[e.terminal] = true;
            bool matched = false;
            unsigned got = d.lookaheadStep(base, e.terminal, matched);
            EXPECT_TRUE(matched);
            unsigned want = e.child >= 0 ? w13 + t.nodeBase(e.child) : t.encode(e.action);
            EXPECT_EQ(got, want);
        }
        for (int term = 1; term <= g.terminalCount; ++term) {
            if (hasEntry[term]) continue;
            bool matched = true;
            unsigned got = d.lookaheadStep(base, term, matched);
            EXPECT_FALSE(matched) << "lookahead state " << n << " terminal " << term;
            EXPECT_EQ(got, t.encode(node.defaultAction));
            EXPECT_LE(got, w13);   // a default never names another lookahead state
        }
    }
    // Look-ups for every state number and every symbol, used or not, stay inside.
    for (size_t s = 0; s < a.states().size(); ++s) {
        int number = t.stateNumber(static_cast<int>(s));
        if (number == 0) continue;
        d.actionRow(number);
        d.gotoRow(number);
    }
    EXPECT_FALSE(d.outOfRange());
}

TEST(LalrPackedLookup, CurrentGrammarEqualsTheAutomaton) {
    const Built& b = testing::currentGrammar();
    checkAgainstAutomaton(b, testing::viewOf(b.tables->tables()));
}

TEST(LalrPackedLookup, OlderGrammarEqualsTheAutomaton) {
    const Built& b = testing::olderGrammar();
    checkAgainstAutomaton(b, testing::viewOf(b.tables->tables()));
}

TableView viewOf(const LrStatementTable& t) {
    TableView v;
    v.header = t.p0;
    v.p1 = t.p1;
    v.p2 = t.p2;
    v.p3 = t.p3;
    v.p4 = t.p4;
    v.p5 = t.p5;
    return v;
}

// The tables generated at build time and linked in are the ones the automaton gives.
TEST(LalrPackedLookup, BuildTimeTablesEqualTheAutomaton) {
    struct Linked {
        const LrStatementTable& table;
        const unsigned char* flags;
        const Built& built;
        const char* name;
    };
    const Linked linked[] = {
        {YWTABL1, YWTABL1_REDUCTION_FLAGS, testing::currentGrammar(), "QYWTABL1"},
        {YWTABSM, YWTABSM_REDUCTION_FLAGS, testing::olderGrammar(), "QYWTABSM"},
    };
    for (const Linked& l : linked) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(std::string(l.table.name, 8), l.name);
        EXPECT_EQ(std::string(l.table.mark, 2), "G0");
        const PackedTables& t = l.built.tables->tables();
        auto same = [](const std::uint16_t* a, const std::vector<std::uint16_t>& b) {
            return std::memcmp(a, b.data(), b.size() * 2) == 0;
        };
        EXPECT_TRUE(same(l.table.p0, t.header));
        EXPECT_TRUE(same(l.table.p1, t.p1));
        EXPECT_TRUE(same(l.table.p2, t.p2));
        EXPECT_TRUE(same(l.table.p3, t.p3));
        EXPECT_TRUE(same(l.table.p4, t.p4));
        EXPECT_TRUE(same(l.table.p5, t.p5));
        EXPECT_EQ(std::memcmp(l.table.p6, t.names.data(), t.names.size()), 0);
        EXPECT_EQ(std::memcmp(l.flags, t.reductionFlags.data(), t.reductionFlags.size()), 0);
        checkAgainstAutomaton(l.built, viewOf(l.table));
    }
}

TEST(LalrDecoder, RejectsHeadersThatContradictThemselves) {
    const PackedTables& t = testing::currentGrammar().tables->tables();
    for (int word : {kMark, kAccept, kError, kLookaheadOffset, kGotoCheckLength}) {
        std::vector<std::uint16_t> header = t.header;
        header[word] -= 1;
        TableView v = testing::viewOf(t);
        v.header = header.data();
        EXPECT_THROW(TableDecoder{v}, std::invalid_argument) << "word " << word;
    }
}

TEST(LalrDecoder, ReportsReadsOutsideTheArrays) {
    const Built& b = testing::currentGrammar();
    TableDecoder d(testing::viewOf(b.tables->tables()));
    d.firstAction(d.word(kProductions) + d.word(kIndexRange) + 1, 1);   // no such state
    EXPECT_TRUE(d.outOfRange());
}

}  // namespace
}  // namespace lalr
