// The exchange grammar file read as text: its terminals against the lexer's keyword
// table, and the shape of the productions it holds so far.
#include "zvqcmn40.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the grammar file with a small parser of its own and checks the result against the lexer's
// keyword table and fixed counts. exchangeGrammar parses once into maps that the tests share, and
// problems go into a fault list, so parsing can carry on past an unknown or repeated symbol. The
// tests then cover faults, terminals, production shapes and whether every nonterminal is reachable
// and productive. Symbol numbers form one range, with nonterminals placed after the 512 terminals.
struct GrammarText {
    std::map<int, std::string> terminalBytes;   // number -> the word the lexer reads
    std::map<std::string, int> symbolNumber;    // name used in rules -> symbol number
    struct Rule {
        bool marked = false;
        int lhs = 0;
        std::vector<int> rhs;
    };
    std::map<int, Rule> rules;
    std::vector<std::string> faults;
};

// Splits at spaces but keeps a quoted word whole, quotes included. A # starts a comment only where
// a word would begin, so one inside a word is kept.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') { ++i; continue; }
        if (line[i] == '#') break;
        // A missing closing quote makes find return npos, and adding 1 wraps that to 0. The next
        // line therefore tests for 0 as well as npos and takes the rest of the line.
        size_t end = line[i] == '"' ? line.find('"', i + 1) + 1 : line.find(' ', i);
        if (end == std::string::npos || end == 0) end = line.size();
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// "\xHH" escapes of a quoted table name.
std::string unescape(const std::string& quoted) {
    std::string in = quoted.substr(1, quoted.size() - 2), out;
    for (size_t i = 0; i < in.size(); ++i) {
        // The bound makes sure that both hex digits are there. Four characters such as \xAA become
        // one byte: three are skipped here and the fourth by the loop.
        if (in.compare(i, 2, "\\x") == 0 && i + 3 < in.size()) {
            out += static_cast<char>(std::stoi(in.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += in[i];
        }
    }
    return out;
}

const GrammarText& exchangeGrammar() {
    static const GrammarText g = [] {
        GrammarText t;
        std::ifstream f(std::string(GRAMMAR_DIR) + "/exchange.grammar", std::ios::binary);
        std::string line;
        // Productions are held back until the whole file is read, because a rule may use a symbol
        // that is declared further down.
        std::vector<std::vector<std::string>> productions;
        while (std::getline(f, line)) {
            std::vector<std::string> w = words(line);
            if (w.empty()) continue;
            if (w[0] == "%terminal" || w[0] == "%nonterminal") {
                int n = std::stoi(w[1]);
                if (!t.symbolNumber.emplace(w[2], n).second) t.faults.push_back("name twice: " + w[2]);
                if (w[0] == "%terminal") {
                    // An explicit fourth word gives the bytes; otherwise they come from the name
                    // without its quotes. The symbol map keeps the quotes, since rules refer to
                    // the name in that form.
                    std::string bytes = w.size() > 3 ? unescape(w[3])
                                        : w[2].front() == '"' ? w[2].substr(1, w[2].size() - 2)
                                                              : w[2];
                    if (!t.terminalBytes.emplace(n, bytes).second) t.faults.push_back("terminal twice: " + w[1]);
                }
            } else if (w[0][0] != '%') {
                productions.push_back(w);
            }
        }
        for (const auto& w : productions) {
            GrammarText::Rule r;
            r.marked = w[1] == "+";
            // An unknown name is recorded as a fault and becomes 0, which is no symbol's number,
            // so the remaining rules are still read.
            auto number = [&](const std::string& name) {
                auto it = t.symbolNumber.find(name);
                if (it == t.symbolNumber.end()) t.faults.push_back("unknown symbol " + name);
                return it == t.symbolNumber.end() ? 0 : it->second;
            };
            r.lhs = number(w[2]);
            // Words 0 to 3 are the number, the marker, the left side and a separator, so a
            // production of just four words has an empty right side.
            for (size_t i = 4; i < w.size(); ++i) r.rhs.push_back(number(w[i]));
            if (!t.rules.emplace(std::stoi(w[0]), r).second) t.faults.push_back("production twice: " + w[0]);
        }
        return t;
    }();
    return g;
}

constexpr int kTerminals = 512;
// Maps a nonterminal's own number to its symbol number: 59 becomes 571.
int nonterminal(int n) { return kTerminals + n; }

TEST(ExchangeGrammarText, ReadsWithoutFaults) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(exchangeGrammar().faults.empty()) << exchangeGrammar().faults.front();
}

// Every word of the keyword table is the terminal of its number, and the numbers the
// lexer gives itself are the only terminals that no word stands for.
TEST(ExchangeGrammarText, TerminalsAreTheKeywordTable) {
    const GrammarText& g = exchangeGrammar();
    // With distinct keys, a count of 512 and the ends 1 and 512 leave no room for a gap in the
    // numbering.
    ASSERT_EQ(g.terminalBytes.size(), 512u);
    EXPECT_EQ(g.terminalBytes.begin()->first, 1);
    EXPECT_EQ(g.terminalBytes.rbegin()->first, 512);
    std::set<int> fromTable;
    const EsfKeywordGroup* const* table = EsfKeywordTable();
    for (int length = 1; length <= 15; ++length) {
        const EsfKeywordGroup* group = table[length - 1];
        for (int i = 0; i < group->count; ++i) {
            // An entry is a two-byte token number, low byte first, followed by the word in a field
            // of the group's width. Bytes 0x2C and 0x01 give 44 + 256 = 300.
            const unsigned char* e = group->entries + static_cast<size_t>(2 + group->width) * i;
            int token = e[0] | e[1] << 8;
            std::string word(reinterpret_cast<const char*>(e + 2), static_cast<size_t>(length));
            SCOPED_TRACE(token);
            EXPECT_TRUE(fromTable.insert(token).second);
            auto it = g.terminalBytes.find(token);
            ASSERT_NE(it, g.terminalBytes.end());
            EXPECT_EQ(it->second, word);
        }
    }
    // The 507 words and the five numbers listed next make up the 512 terminals.
    EXPECT_EQ(fromTable.size(), 507u);
    for (int own : {1, 2, 40, 427, 512}) EXPECT_EQ(fromTable.count(own), 0u) << own;
}

// Every production number once, the right-side lengths and the markers that the
// tables and the action dispatch rely on.
TEST(ExchangeGrammarText, ProductionCountsAndMarkers) {
    const GrammarText& g = exchangeGrammar();
    ASSERT_EQ(g.rules.size(), 1012u);
    EXPECT_EQ(g.rules.begin()->first, 1);
    EXPECT_EQ(g.rules.rbegin()->first, 1012);
    std::map<int, int> byLength;
    int markedBelow358 = 0, markedFrom358 = 0, markedCore = 0;
    for (const auto& [p, r] : g.rules) {
        // Right sides of four or more symbols share the last bucket. The five buckets add up to
        // 110 + 424 + 97 + 325 + 56 = 1012.
        ++byLength[std::min<int>(static_cast<int>(r.rhs.size()), 4)];
        if (p < 358) markedBelow358 += r.marked;
        else markedFrom358 += r.marked;
        // This range lies inside the group from 358 on, so its 172 markers are also part of the
        // 372.
        if (p >= 598 && p <= 912) markedCore += r.marked;
        if (p > 912) {
            EXPECT_FALSE(r.marked) << p;
        }
    }
    EXPECT_EQ(byLength, (std::map<int, int>{{0, 110}, {1, 424}, {2, 97}, {3, 325}, {4, 56}}));
    EXPECT_EQ(markedBelow358, 278);
    EXPECT_EQ(markedFrom358, 372);
    EXPECT_EQ(markedCore, 172);
    for (int p : {743, 790, 818, 820, 824, 830, 836, 900, 908, 910, 912}) EXPECT_TRUE(g.rules.at(p).marked) << p;
    for (int p : {1, 357}) EXPECT_FALSE(g.rules.at(p).marked) << p;

    struct Shape {
        int production, lhs;
        size_t length;
    };
    for (const Shape& s : {Shape{600, 274, 6}, Shape{853, 60, 0}, Shape{976, 287, 1}, Shape{854, 60, 2},
                           Shape{1, 59, 1}, Shape{793, 1, 1}, Shape{794, 3, 1}}) {
        SCOPED_TRACE(s.production);
        EXPECT_EQ(g.rules.at(s.production).lhs, nonterminal(s.lhs));
        EXPECT_EQ(g.rules.at(s.production).rhs.size(), s.length);
    }
    // The list recurses on the left: 853 makes it empty and each use of 854 adds one member.
    EXPECT_EQ(g.rules.at(854).rhs, (std::vector<int>{nonterminal(60), nonterminal(61)}));
    EXPECT_EQ(g.rules.at(976).rhs, (std::vector<int>{nonterminal(327)}));
}

// Nonterminals 1-374, each with a production, reachable from the whole file and
// deriving some string of terminals; the members 2-15 hang from <member> one each.
TEST(ExchangeGrammarText, NonterminalsAreDefinedReachableAndProductive) {
    const GrammarText& g = exchangeGrammar();
    std::set<int> declared;
    for (const auto& [name, n] : g.symbolNumber)
        if (n > kTerminals) declared.insert(n);
    ASSERT_EQ(declared.size(), 374u);
    EXPECT_EQ(*declared.begin(), nonterminal(1));
    EXPECT_EQ(*declared.rbegin(), nonterminal(374));

    // Starts from the left side of production 1 and repeats until a pass adds nothing, so the
    // order of the rules does not matter. The set can only grow, which guarantees an end.
    std::set<int> reached{nonterminal(59)};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [p, r] : g.rules)
            if (reached.count(r.lhs))
                for (int s : r.rhs)
                    if (s > kTerminals && reached.insert(s).second) grew = true;
    }
    std::set<int> productive;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [p, r] : g.rules) {
            // Starts true, so an empty right side makes its nonterminal productive at once. A
            // nonterminal whose rules all lead back to itself never gets in.
            bool all = true;
            for (int s : r.rhs) all = all && (s <= kTerminals || productive.count(s));
            if (all && productive.insert(r.lhs).second) grew = true;
        }
    }
    for (int n : declared) {
        SCOPED_TRACE(n - kTerminals);
        EXPECT_TRUE(reached.count(n));
        EXPECT_TRUE(productive.count(n));
    }
    for (int p = 2; p <= 15; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(g.rules.at(p).lhs, nonterminal(61));
        EXPECT_EQ(g.rules.at(p).rhs.size(), 1u);
        EXPECT_TRUE(g.rules.at(p).marked);
    }
}

}  // namespace
