// The exchange parse tables as the library exports them: the object's layout and
// header, the production arrays and markers against the grammar file, every packed
// look-up against the automaton, and the rows the import driver relies on.
#include "emit.h"
#include "lalr_test_support.h"
#include "ywpefpt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lalr {
namespace {

using testing::Built;

constexpr unsigned kTerminals = 512, kNonterminals = 374, kProductions = 1012;
constexpr unsigned kEquals = 35, kEndOfInput = 512;
constexpr unsigned kValueEquals = 793, kNameEquals = 794;

const unsigned char* object() { return reinterpret_cast<const unsigned char*>(&YWPEFPT); }

TableDecoder decoder() { return TableDecoder(viewOfExchangeObject(object())); }

unsigned nonterminalSymbol(unsigned n) { return kTerminals + n; }

// Header word n as numbered from 1.
unsigned word(unsigned n) { return YWPEFPT.words[n - 1]; }

TEST(YwpefptObject, NameMarkAndHeaderWords) {
    EXPECT_EQ(std::string(YWPEFPT.name, 8), "QYWPEFPT");
    EXPECT_EQ(std::string(YWPEFPT.mark, 2), "G0");
    EXPECT_EQ(word(1), 41299u);
    EXPECT_EQ(word(1) & 0xFF, static_cast<unsigned>('S'));
    EXPECT_EQ(word(2), kTerminals);
    EXPECT_EQ(word(3), kNonterminals);
    EXPECT_EQ(word(4), kProductions);
    EXPECT_EQ(word(11), kEndOfInput);
    EXPECT_EQ(word(15), 1u);
    for (unsigned n = 16; n <= 19; ++n) EXPECT_EQ(word(n), 0u) << n;
    EXPECT_EQ(word(6), word(7) + word(3));
    EXPECT_EQ(word(12), word(4) + word(7) + 1);
    EXPECT_EQ(word(13), word(12) + 1);
    EXPECT_EQ(word(14), word(13) + word(4));
    EXPECT_LE(word(5), word(7));   // states in use among the state numbers
}

// The six offsets lead to the header and the five arrays, back to back and without
// gaps, and the object ends with array 5.
TEST(YwpefptObject, OffsetsAndArrayLengths) {
    const std::uint32_t lengths[6] = {19, word(4) + word(6), word(4) + word(7), word(8), word(9), word(3)};
    std::uint32_t at = 34;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(YWPEFPT.parts[i], at);
        at += 2 * lengths[i];
    }
    EXPECT_EQ(YWPEFPT.parts[1], 72u);
    EXPECT_EQ(sizeof(YWPEFPT), at);
    EXPECT_GE(word(8), word(9));   // array 3 is at least as long as array 4
}

// The linked object is the one the grammar file gives, byte for byte.
TEST(YwpefptObject, IsTheGrammarFileBuilt) {
    const Built& b = testing::exchangeGrammar();
    std::vector<std::uint8_t> bytes = exchangeObjectBytes(b.tables->tables(), "QYWPEFPT");
    ASSERT_EQ(bytes.size(), sizeof(YWPEFPT));
    EXPECT_EQ(std::memcmp(bytes.data(), object(), bytes.size()), 0);
    EXPECT_EQ(b.automaton->conflicts().size(), 0u);
}

// Array 1 holds the right-side length minus one (65535 when empty) and array 2 the left
// side of every production, as the grammar file writes them.
TEST(YwpefptProductions, LengthsAndLeftSides) {
    const Grammar& g = testing::exchangeGrammar().grammar;
    ASSERT_EQ(static_cast<unsigned>(g.productionCount()), kProductions);
    const std::uint16_t* p1 = YWPEFPT.words + 19;
    const std::uint16_t* p2 = p1 + word(4) + word(6);
    for (unsigned p = 1; p <= kProductions; ++p) {
        SCOPED_TRACE(p);
        const Production& prod = g.productions[p];
        std::uint16_t length = prod.rhs.empty() ? 65535 : static_cast<std::uint16_t>(prod.rhs.size() - 1);
        EXPECT_EQ(p1[p - 1], length);
        EXPECT_EQ(p2[p - 1] + kTerminals, static_cast<unsigned>(prod.lhs));
    }
    struct Fixed {
        unsigned production, length, lhs;
    };
    for (const Fixed& f : {Fixed{600, 5, 274}, Fixed{853, 65535, 60}, Fixed{976, 0, 287}, Fixed{1, 0, 59},
                           Fixed{854, 1, 60}, Fixed{793, 0, 1}, Fixed{794, 0, 3}, Fixed{796, 65535, 2}}) {
        SCOPED_TRACE(f.production);
        EXPECT_EQ(p1[f.production - 1], f.length);
        EXPECT_EQ(p2[f.production - 1], f.lhs);
    }
}

TEST(YwpefptProductions, ReductionFlags) {
    const Grammar& g = testing::exchangeGrammar().grammar;
    ASSERT_EQ(sizeof(YWPEFPT_REDUCTION_FLAGS), 912u);
    int below358 = 0, from358 = 0;
    for (unsigned p = 1; p <= 912; ++p) {
        SCOPED_TRACE(p);
        unsigned char flag = YWPEFPT_REDUCTION_FLAGS[p - 1];
        ASSERT_LE(flag, 1);
        EXPECT_EQ(flag == 1, g.productions[p].hasAction);
        (p < 358 ? below358 : from358) += flag;
    }
    EXPECT_EQ(below358, 278);
    EXPECT_EQ(from358, 372);
    for (unsigned p : {743, 790, 818, 820, 824, 830, 836, 900, 908, 910, 912})
        EXPECT_EQ(YWPEFPT_REDUCTION_FLAGS[p - 1], 1) << p;
    for (unsigned p : {1, 357}) EXPECT_EQ(YWPEFPT_REDUCTION_FLAGS[p - 1], 0) << p;
    for (unsigned p = 913; p <= kProductions; ++p) EXPECT_FALSE(g.productions[p].hasAction) << p;
}

TEST(YwpefptLookups, EqualTheAutomaton) {
    testing::checkAgainstAutomaton(testing::exchangeGrammar(), viewOfExchangeObject(object()));
}

// The states in use: the start state and every state a look-up of another one names.
std::set<unsigned> statesInUse(const TableDecoder& d) {
    unsigned first = word(4) + 1, last = word(4) + word(7);
    std::set<unsigned> seen{word(10)};
    std::vector<unsigned> work{word(10)};
    while (!work.empty()) {
        unsigned s = work.back();
        work.pop_back();
        auto visit = [&](unsigned v) {
            if (v >= first && v <= last && seen.insert(v).second) work.push_back(v);
        };
        for (std::uint16_t v : d.actionRow(s)) visit(v);
        for (std::uint16_t v : d.gotoRow(s)) visit(v);
    }
    return seen;
}

TEST(YwpefptLookups, ExactlyOneAcceptOnTheEndOfInput) {
    TableDecoder d = decoder();
    std::set<unsigned> states = statesInUse(d);
    EXPECT_EQ(states.size(), word(5));
    int accepts = 0;
    for (unsigned s : states) {
        std::vector<std::uint16_t> row = d.actionRow(s);
        for (unsigned t = 1; t <= kTerminals; ++t) {
            if (row[t] != word(12)) continue;
            ++accepts;
            EXPECT_EQ(t, kEndOfInput);
        }
    }
    EXPECT_EQ(accepts, 1);
    EXPECT_FALSE(d.outOfRange());
}

// The start state, the state between members and the accepting state.
TEST(YwpefptLookups, RowsBetweenMembers) {
    TableDecoder d = decoder();
    const unsigned start = word(10), error = word(13);
    std::vector<std::uint16_t> startRow = d.actionRow(start);
    for (unsigned t = 1; t <= kTerminals; ++t) ASSERT_EQ(startRow[t], 853u) << t;

    const unsigned between = d.gotoValue(start, 60);
    ASSERT_GT(between, kProductions);
    ASSERT_LT(between, word(12));
    // Tag terminal -> the production that opens its entity.
    const std::map<unsigned, unsigned> openers = {
        {223, 38},  {225, 180}, {215, 219}, {237, 241}, {248, 366}, {162, 409}, {233, 542}, {208, 549}, {232, 550},
        {212, 551}, {213, 734}, {234, 739}, {228, 761}, {217, 766}, {240, 771}, {165, 776}, {220, 781}};
    std::vector<std::uint16_t> row = d.actionRow(between);
    for (unsigned t = 1; t <= kTerminals; ++t) {
        SCOPED_TRACE(t);
        auto it = openers.find(t);
        EXPECT_EQ(row[t], it == openers.end() ? 1u : error + it->second);
    }
    EXPECT_EQ(d.gotoValue(between, 61), 854u);

    const unsigned accepting = d.gotoValue(start, 59);
    std::vector<std::uint16_t> last = d.actionRow(accepting);
    for (unsigned t = 1; t <= kTerminals; ++t) EXPECT_EQ(last[t], t == kEndOfInput ? word(12) : error) << t;
}

// The keywords whose value is a name or a quoted text.
const std::set<std::string>& nameKeywords() {
    static const std::set<std::string> words = {
        "ALTSPEC",  "ANSIMOD",  "ASSOCTO",  "COMPT",    "RQ5MOD",   "DBDNAME",  "DBNAME",   "EDITFUNC", "EDITRTN",
        "EDITTBLE", "ERRRTN",   "FILELOC",  "FILENAME", "FIRSTMAP", "FIRSTUI",  "GRPNAME",  "HELPGRP",  "HELPMAP",
        "HOSTTRAN", "HTFERITM", "HTFWKITM", "IKEY",     "JOBNAME",  "KEY",      "LINKAGE",  "LOADLIB",  "MAPGROUP",
        "MAPGRP1",  "MAPGRP2",  "MAPNAME",  "MSGFILE",  "MSGTABLE", "NAME",     "NUMOCCUR", "OBJECT",   "OCCURSFR",
        "OPTIONS",  "PARENT",   "PROGRAM",  "PSB",      "REDEFREC", "SBMITVAL", "SEGFIELD", "SEGMENT",  "SEGNAME",
        "SELINDEX", "SQLMOD",   "UPDFUNC",  "UPDPROC",  "VARLENTH", "WORKSTOR"};
    return words;
}

// "=" is shifted and reduced at once: by the name "=" after the keywords whose value is
// a name or a quoted text, by the value "=" after any other. Y, N and "." are always
// shift-then-reduce.
TEST(YwpefptLookups, EqualSignsAndOneTokenValues) {
    const Built& b = testing::exchangeGrammar();
    const Automaton& a = *b.automaton;
    TableDecoder d = decoder();
    const unsigned error = word(13);
    int nameStates = 0, valueStates = 0;
    for (size_t s = 0; s < a.states().size(); ++s) {
        unsigned number = static_cast<unsigned>(b.tables->stateNumber(static_cast<int>(s)));
        if (number == 0) continue;
        const State& st = a.states()[s];
        bool name = false, value = false;
        for (int item : st.items) {
            int p = a.itemProduction(item), dot = a.itemDot(item);
            if (p == 0 || dot == 0 || dot >= a.rhsLength(p)) continue;
            int next = a.rhsSymbol(p, dot);
            bool isName = next == static_cast<int>(nonterminalSymbol(3));
            bool isValue = next == static_cast<int>(nonterminalSymbol(1));
            if (!isName && !isValue) continue;
            // The keyword before the "=" decides; KEY names a field in :RECORD and
            // takes Y or N in :RECDITEM.
            std::string keyword = b.grammar.symbolNames[a.rhsSymbol(p, dot - 1)];
            if (keyword == "KEY") {
                EXPECT_EQ(isName, b.grammar.symbolNames[a.lhs(p)] == "<record-keyword>");
            } else {
                EXPECT_EQ(isName, nameKeywords().count(keyword) == 1) << keyword;
            }
            name = name || isName;
            value = value || isValue;
        }
        ASSERT_FALSE(name && value) << "state " << s;
        std::uint16_t onEquals = d.actionRow(number)[kEquals];
        if (name) {
            ++nameStates;
            EXPECT_EQ(onEquals, error + kNameEquals) << "state " << s;
        } else if (value) {
            ++valueStates;
            EXPECT_EQ(onEquals, error + kValueEquals) << "state " << s;
        } else {
            EXPECT_NE(onEquals, error + kNameEquals);
            EXPECT_NE(onEquals, error + kValueEquals);
        }
        for (std::uint16_t v : d.actionRow(number)) {
            for (unsigned p : {791u, 792u, 793u, 794u, 795u}) EXPECT_NE(v, p) << "state " << s;
        }
        for (std::uint16_t v : d.gotoRow(number)) {
            for (unsigned p : {791u, 792u, 793u, 794u, 795u}) EXPECT_NE(v, p) << "state " << s;
        }
    }
    EXPECT_GT(nameStates, 0);
    EXPECT_GT(valueStates, 0);
}

}  // namespace
}  // namespace lalr
