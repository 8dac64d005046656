// Conflicts, their settlement by further lookahead, folding and the header words.
#include "lalr_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lalr {
namespace {

using testing::Built;
using testing::currentGrammar;
using testing::olderGrammar;

// A conflict as "terminal: action action" with the left sides of the kernel items, so
// that a test names a place the way the grammar frame does.
std::multiset<std::string> conflictPlaces(const Built& b) {
    // A multiset keeps equal texts apart, so the same conflict turning up in a second state would
    // make the comparison fail instead of vanishing.
    std::multiset<std::string> out;
    for (const ResolvedConflict& r : b.tables->conflicts()) {
        std::string s = b.grammar.symbolNames[r.conflict.terminal] + ":";
        // The actions are written in the order the conflict holds them, and the expected texts
        // depend on it: "shift reduce 172" and "reduce 172 shift" would not match.
        for (const Action& a : r.conflict.actions) s += " " + b.tables->describeAction(a);
        out.insert(s);
    }
    return out;
}

TEST(LalrConflicts, CurrentGrammarHasNineAtFivePlaces) {
    const Built& b = currentGrammar();
    // The count comes from the automaton, the texts below from the conflicts the tables settled,
    // so the two together show that none was lost between them. Three IS/NOT pairs and three
    // single entries make the nine.
    EXPECT_EQ(b.automaton->conflicts().size(), 9u);
    std::multiset<std::string> expected = {
        "IS: shift reduce 172", "NOT: shift reduce 172",             // name before IS/NOT
        "IS: reduce 333 reduce 448", "NOT: reduce 333 reduce 448",   // QYWAID before IS/NOT
        "IS: reduce 334 reduce 452", "NOT: reduce 334 reduce 452",   // QYWSYS before IS/NOT
        "\",\": shift reduce 121",                                   // EMPTY before ","
        "FOR: shift reduce 420",                                     // MOVEA ... TO before FOR
        "\"(\": shift reduce 172",                                   // name before "("
    };
    EXPECT_EQ(conflictPlaces(b), expected);
}

TEST(LalrConflicts, OlderGrammarHasElevenAtSixPlaces) {
    const Built& b = olderGrammar();
    // Three IS/NOT pairs and five single entries, three of them on "(", make the eleven.
    EXPECT_EQ(b.automaton->conflicts().size(), 11u);
    std::multiset<std::string> expected = {
        "\"(\": shift reduce 389", "\"(\": shift reduce 471",         // IF / WHILE before "("
        "IS: shift reduce 168", "NOT: shift reduce 168",             // name before IS/NOT
        "IS: reduce 375 reduce 490", "NOT: reduce 375 reduce 490",   // QYWAID before IS/NOT
        "IS: reduce 376 reduce 491", "NOT: reduce 376 reduce 491",   // QYWSYS before IS/NOT
        "\",\": shift reduce 120",                                   // EMPTY before ","
        "FOR: shift reduce 461",                                     // MOVEA ... TO before FOR
        "\"(\": shift reduce 166",                                   // qualified name before "("
    };
    EXPECT_EQ(conflictPlaces(b), expected);
}

TEST(LalrConflicts, EveryConflictIsSettledWithinThreeTokens) {
    for (const Built* b : {&currentGrammar(), &olderGrammar()}) {
        // Equality, not an upper bound: both grammars really need the third token, so a lower
        // value would mean that the conflicts or their settlement had changed.
        EXPECT_EQ(b->tables->stats().greatestDepth, 3);
        for (const LookaheadNode& node : b->tables->nodes()) {
            // The first token is the one the conflict arises on, so the nodes begin with the
            // second.
            EXPECT_GE(node.depth, 2);
            EXPECT_LE(node.depth, 3);
            // A child of zero or more is the index of the node that looks one token further; a
            // negative one means the entry ends here with its action. As a child lies one deeper,
            // a child below a node of depth 3 would have depth 4 and fail the bound above.
            for (const auto& e : node.entries)
                if (e.child >= 0) EXPECT_EQ(b->tables->nodes()[e.child].depth, node.depth + 1);
                else EXPECT_TRUE(node.depth <= 3);
        }
    }
}

// The counts that are independent of the packing; the test works out the other header words from
// these and the index range. The states are those left after folding, and built points to the
// shared fixture.
struct HeaderExpectation {
    const Built* built;
    unsigned terminals, nonterminals, productions, states;
};

TEST(LalrHeader, WordsOfBothTables) {
    const HeaderExpectation cases[] = {
        {&currentGrammar(), 163, 110, 487, 237},
        {&olderGrammar(), 209, 104, 524, 227},
    };
    for (const HeaderExpectation& c : cases) {
        const auto& h = c.built->tables->tables().header;
        const PackedTables& t = c.built->tables->tables();
        SCOPED_TRACE(c.built->grammar.tableSymbol);
        ASSERT_EQ(h.size(), 19u);
        EXPECT_EQ(h[kMark], 41299);
        // Symbols are numbered with the terminals first, so for the current grammar the
        // nonterminals run from 164 to 163 + 110 = 273.
        EXPECT_EQ(h[kTerminals], c.terminals);
        EXPECT_EQ(h[kNonterminals], c.nonterminals);
        EXPECT_EQ(h[kProductions], c.productions);
        EXPECT_EQ(h[kStates], c.states);   // states left after folding
        EXPECT_EQ(c.built->tables->stats().states, static_cast<int>(c.states));
        // End of file is the last terminal, so its number equals the terminal count: 163 is "!eof"
        // in the current grammar's name table.
        EXPECT_EQ(h[kEndTerminal], c.terminals);
        // Derived words.
        EXPECT_EQ(h[kAccept], h[kProductions] + h[kIndexRange] + 1);
        EXPECT_EQ(h[kError], h[kAccept] + 1);
        // With 487 productions and an index range of 444, accept is 932, error 933 and this offset
        // 933 + 487 = 1420. That leaves one value for each production between the error value and
        // the end of that span.
        EXPECT_EQ(h[kLookaheadOffset], h[kError] + h[kProductions]);
        EXPECT_EQ(h[kGotoCheckLength], h[kIndexRange] + h[kNonterminals]);
        EXPECT_EQ(h[kDepth], 3);
        // State numbers start just above the production numbers and end just below accept, 488 to
        // 931 for the current grammar, so one word can hold either kind without confusion.
        EXPECT_GT(h[kStartState], h[kProductions]);
        EXPECT_LE(h[kStartState], h[kProductions] + h[kIndexRange]);
        for (int w = 15; w < 19; ++w) EXPECT_EQ(h[w], 0);
        // Array lengths follow from the header.
        EXPECT_EQ(t.p1.size(), size_t{h[kProductions]} + h[kGotoCheckLength]);
        // P1 and P2 both begin with one entry per production. Behind these, P1 has a check word
        // for the index range plus the nonterminals, P2 only for the index range: 487 + 554 = 1041
        // entries against 487 + 444 = 931.
        EXPECT_EQ(t.p2.size(), size_t{h[kProductions]} + h[kIndexRange]);
        EXPECT_EQ(t.p3.size(), h[kCheckLength]);
        EXPECT_EQ(t.p4.size(), h[kActionLength]);
        EXPECT_EQ(t.p5.size(), h[kNonterminals]);
        EXPECT_GE(h[kCheckLength], h[kActionLength]);
    }
    // Goto check words never lie beyond the end of P2, and exactly one action accepts.
    for (const HeaderExpectation& c : cases) {
        const PackedTables& t = c.built->tables->tables();
        // These are the entries by which P1 is longer than P2, as many as there are nonterminals.
        // A check word set here would stand for a goto that P2 has no entry for. The message adds
        // 1 because entries are counted from 1.
        for (size_t i = t.p2.size(); i < t.p1.size(); ++i) EXPECT_EQ(t.p1[i], 0) << "P1 entry " << i + 1;
        EXPECT_EQ(std::count(t.p4.begin(), t.p4.end(), t.header[kAccept]), 1);
    }
    // Both statement grammars pack their states and goto entries without holes, as
    // tightly as the counts allow: the index ranges are 444 and 418.
    EXPECT_EQ(currentGrammar().tables->tables().header[kIndexRange], 444);
    EXPECT_EQ(olderGrammar().tables->tables().header[kIndexRange], 418);
}

TEST(LalrHeader, StateCountsBeforeAndAfterFolding) {
    for (const Built* b : {&currentGrammar(), &olderGrammar()}) {
        const TableStats& s = b->tables->stats();
        // The statistics count one state more than the automaton lists. It is neither numbered nor
        // folded, which is why the next line adds 1 as well; numbered and folded states together
        // equal the automaton's list.
        EXPECT_EQ(s.lalrStates, static_cast<int>(b->automaton->states().size()) + 1);
        EXPECT_EQ(s.states + s.foldedStates + 1, s.lalrStates);
        int numbered = 0;
        for (size_t st = 0; st < b->automaton->states().size(); ++st) {
            bool folded = b->automaton->foldedProduction(static_cast<int>(st)) != 0;
            // State number 0 means that the state was folded away, and a nonzero folded production
            // names what it was folded into. The two must agree for each state, or a folded state
            // would keep a number.
            EXPECT_EQ(b->tables->stateNumber(static_cast<int>(st)) == 0, folded);
            numbered += !folded;
        }
        EXPECT_EQ(numbered, s.states);
    }
}

TEST(LalrHeader, ProductionLengthsAndLeftSides) {
    const Built& b = currentGrammar();
    const PackedTables& t = b.tables->tables();
    // P1 holds the length less one, in 16 bits: six symbols give 5, and none gives -1, which wraps
    // to 65535. Code that reads a length has to add 1 in 16 bits to get 0 back.
    EXPECT_EQ(t.p1[486 - 1], 65535);   // empty statement list
    EXPECT_EQ(t.p1[23 - 1], 5);        // six symbols
    // P2 holds the left side as a nonterminal index, the symbol number less the 163 terminals: 215
    // becomes 52 and 216 becomes 53.
    EXPECT_EQ(t.p2[1 - 1], 215 - 163); // <start>
    EXPECT_EQ(t.p2[487 - 1], 216 - 163);
    // The accept symbol has no goto at all: its default is the error value.
    EXPECT_EQ(t.p5[214 - 163 - 1], t.header[kError]);
}

TEST(LalrNameTable, LayoutAndNames) {
    const PackedTables& t = currentGrammar().tables->tables();
    // Words are stored low byte first. 273 is the byte 17 followed by the byte 1, as 17 + 256 =
    // 273.
    auto word = [&](size_t offset) { return unsigned(t.names[offset]) | unsigned(t.names[offset + 1]) << 8; };
    // A count word comes first, then 26 bytes for each symbol: a length word and 24 characters of
    // name, 7100 bytes in all.
    ASSERT_EQ(t.names.size(), 2u + 273u * 26u);
    EXPECT_EQ(word(0), 273u);
    auto entry = [&](int symbol) {
        size_t at = 2 + size_t(symbol - 1) * 26;
        return std::make_pair(word(at), std::string(t.names.begin() + at + 2, t.names.begin() + at + 26));
    };
    EXPECT_EQ(entry(1), std::make_pair(1u, std::string(";") + std::string(23, ' ')));
    EXPECT_EQ(entry(2).second.substr(0, 5), "alarm");
    EXPECT_EQ(entry(131), std::make_pair(11u, std::string("identifier\xAE") + std::string(13, ' ')));
    // A name that is too long is cut to 24 characters, and its length word gives the cut length,
    // not the full one.
    EXPECT_EQ(entry(141), std::make_pair(24u, std::string("dbcs_character_string_li")));
    EXPECT_EQ(entry(163).second.substr(0, 5), "!eof ");
    EXPECT_EQ(entry(164).second.substr(0, 13), "<identifier> ");
    EXPECT_EQ(entry(214).second.substr(0, 5), "!acc ");
    EXPECT_EQ(entry(218), std::make_pair(24u, std::string("<assignment_processing_s")));
    EXPECT_EQ(entry(273).second.substr(0, 9), "<qywflo> ");
}

TEST(LalrReductionFlags, MarkTheProductionsWithAnAction) {
    const PackedTables& c = currentGrammar().tables->tables();
    ASSERT_EQ(c.reductionFlags.size(), 487u);
    // The count alone would not notice a flag moved to another production, so the lines below also
    // check single productions by number. Production p has its flag at p - 1.
    EXPECT_EQ(std::count(c.reductionFlags.begin(), c.reductionFlags.end(), 1), 401);
    for (int p : {1, 3, 16, 29, 58, 124, 144, 303, 478, 486}) EXPECT_EQ(c.reductionFlags[p - 1], 0) << p;
    for (int p : {2, 10, 17, 20, 302, 304, 477, 487}) EXPECT_EQ(c.reductionFlags[p - 1], 1) << p;
    const PackedTables& o = olderGrammar().tables->tables();
    ASSERT_EQ(o.reductionFlags.size(), 524u);
    EXPECT_EQ(std::count(o.reductionFlags.begin(), o.reductionFlags.end(), 1), 454);
    for (int p : {1, 166, 291, 295, 517, 523}) EXPECT_EQ(o.reductionFlags[p - 1], 0) << p;
    for (int p : {2, 17, 28, 524}) EXPECT_EQ(o.reductionFlags[p - 1], 1) << p;
}

// Small grammars around the conflict rules.
const char* kHead =
    "%table T QTABLE01\n%start <s>\n%accept !acc\n%eof !eof\n"
    "%terminal 1 a\n%terminal 2 b\n%terminal 3 c\n%terminal 4 d\n%terminal 5 !eof\n"
    "%nonterminal 6 <s>\n%nonterminal 7 <x>\n%nonterminal 8 <y>\n%nonterminal 9 !acc\n";

// <s> -> <x> b b c | <y> b b d ; <x> -> a ; <y> -> a : a conflict on the first b that
// only the token after the second b settles.
const char* kNeedsThree =
    "1 + <s> : <x> b b c\n2 + <s> : <y> b b d\n3 + <x> : a\n4 + <y> : a\n";

TEST(LalrConflictRules, ExpectedConflictIsSettled) {
    auto b = testing::build(std::string(kHead) + "%depth 3\n%conflict b : reduce 3 reduce 4\n" + kNeedsThree);
    ASSERT_EQ(b->tables->conflicts().size(), 1u);
    TableDecoder d(testing::viewOf(b->tables->tables()));
    // The input is a b b c. After a, the first b allows both reductions, the second b still does,
    // and only c decides for production 3; after b b c has been shifted, production 1 follows.
    // With d at the end, 4 and 2 are chosen.
    EXPECT_EQ(d.parse({1, 2, 2, 3}).reductions, (std::vector<int>{3, 1}));
    EXPECT_EQ(d.parse({1, 2, 2, 4}).reductions, (std::vector<int>{4, 2}));
    EXPECT_TRUE(d.parse({1, 2, 2, 4}).accepted);
    // Positions count from 0. The fourth token, b, is neither c nor d, so the error is at 3; in a
    // b c the c stands where the second b is due, so it is at 2.
    EXPECT_EQ(d.parse({1, 2, 2, 2}).errorAt, 3);
    EXPECT_EQ(d.parse({1, 2, 3}).errorAt, 2);
    EXPECT_FALSE(d.outOfRange());
}

TEST(LalrConflictRules, FailuresStopTheBuild) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Each case differs from the grammar that builds in one respect, and gives a part of the
    // message, so that a failure for another reason does not pass. Text without a %depth line has
    // a depth of 1. At depth 2 both rules still show b, so the conflict remains.
    const Case cases[] = {
        {"conflict not declared", std::string(kHead) + "%depth 3\n" + kNeedsThree, "does not expect"},
        {"declared conflict absent",
         std::string(kHead) + "%depth 3\n%conflict b : reduce 3 reduce 4\n%conflict c : shift reduce 1\n" + kNeedsThree,
         "does not occur"},
        {"depth too small", std::string(kHead) + "%depth 2\n%conflict b : reduce 3 reduce 4\n" + kNeedsThree,
         "still allows"},
        {"depth 1 allows no conflict", std::string(kHead) + "%conflict b : reduce 3 reduce 4\n" + kNeedsThree,
         "depth of 1"},
        // Ambiguous: a b c parses two ways, so no depth settles it.
        {"overlap at depth three",
         std::string(kHead) + "%depth 3\n%conflict b : reduce 3 reduce 4\n"
                              "1 + <s> : <x> b b c\n2 + <s> : <y> b b c\n3 + <x> : a\n4 + <y> : a\n",
         "still allows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            testing::build(c.text);
            // Reached only when the build returned without throwing; it records the failure and
            // lets the remaining cases run.
            ADD_FAILURE() << "generation succeeded";
        } catch (const GenerationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(LalrConflictRules, OtherwiseChoosesTheDefaultOfLookaheadStates) {
    std::string base = std::string(kHead) + "%depth 3\n";
    auto withDefault = testing::build(base + "%conflict b : reduce 3 reduce 4 otherwise reduce 4\n" + kNeedsThree);
    ASSERT_EQ(withDefault->tables->nodes().size(), 2u);
    for (const LookaheadNode& node : withDefault->tables->nodes()) {
        EXPECT_EQ(node.defaultAction.target, 4);
        // Entries that would repeat the default are left out. On the third token d would give
        // reduce 4, which is the default already, so only c with reduce 3 remains; on the second
        // token only b leads further.
        ASSERT_EQ(node.entries.size(), 1u);
        if (node.depth == 3) {
            EXPECT_EQ(node.entries[0].terminal, 3);   // c
            EXPECT_EQ(node.entries[0].action.target, 3);
        } else {
            EXPECT_EQ(node.entries[0].terminal, 2);   // b: look one token further
            EXPECT_GE(node.entries[0].child, 0);
        }
    }
}

}  // namespace
}  // namespace lalr
