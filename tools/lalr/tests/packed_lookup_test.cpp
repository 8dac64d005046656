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
using testing::checkAgainstAutomaton;

// Checks packed parser tables against the automaton they come from, both as generated in memory
// and as linked into the test. Each grammar's fixture supplies the automaton and its tables, and a
// view over the arrays goes to the shared check. The linked arrays are first compared with the
// generated ones, so a difference is reported by array before the look-ups run. The decoder tests
// then spoil one header word at a time, or ask for a state beyond the last.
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
        // The linked arrays come as bare pointers, so the generated vector sets how much is
        // compared: two bytes for each 16-bit entry.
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
        // One less breaks a fixed relation: accept, for example, must be productions + index range
        // + 1, here 487 + 444 + 1 = 932, and 931 contradicts that.
        header[word] -= 1;
        TableView v = testing::viewOf(t);
        v.header = header.data();
        // The braces matter: TableDecoder(v) as a statement would declare a new variable v instead
        // of decoding this one.
        EXPECT_THROW(TableDecoder{v}, std::invalid_argument) << "word " << word;
    }
}

TEST(LalrDecoder, ReportsReadsOutsideTheArrays) {
    const Built& b = testing::currentGrammar();
    TableDecoder d(testing::viewOf(b.tables->tables()));
    // State numbers end at productions + index range, 931 here, so 932 is the first value past
    // them.
    d.firstAction(d.word(kProductions) + d.word(kIndexRange) + 1, 1);   // no such state
    EXPECT_TRUE(d.outOfRange());
}

}  // namespace
}  // namespace lalr
