/*
 * Turns grammar text into a checked Grammar, or throws GrammarError at the first contradiction.
 * One pass over the lines splits them into words, stores the directives and sets rules and
 * conflicts aside, because these may name symbols declared further down. Symbols are then numbered
 * and named, rules resolved and checked, unreachable or unproductive nonterminals refused, and
 * conflicts read last, as they refer to production numbers. Reading from a file adds a size limit
 * and puts the path into the messages.
 */
#include "grammar.h"

#include <cerrno>
#include <cstring>

#include "bounded_input.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace lalr {

GrammarError::GrammarError(int line, const std::string& what)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), line_(line) {}

// The search starts at 1 because slot 0 is unused, which frees 0 to mean "not found". Names are
// compared as written, quotes included.
int Grammar::findSymbol(const std::string& name) const {
    for (size_t i = 1; i < symbolNames.size(); ++i)
        if (symbolNames[i] == name) return static_cast<int>(i);
    return 0;
}

namespace {

// Splits a line into words; a word that starts with a double quote runs to the next
// double quote, so operator names like "," and table names stay whole.
std::vector<std::string> splitWords(const std::string& line, int lineNo) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters for bytes above 127: isspace is undefined for a negative char.
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (std::isspace(c)) { ++i; continue; }
        // This is tested only where a word begins, so a#b stays one word and a "#" inside quotes
        // is part of the name.
        if (c == '#') break;   // comment to the end of the line
        size_t start = i;
        if (c == '"') {
            size_t close = line.find('"', i + 1);
            // A quoted operator may itself be a quote character: """ is not used by any
            // grammar, so an unterminated quote is an error.
            if (close == std::string::npos) throw GrammarError(lineNo, "unterminated quoted name");
            // The word keeps both of its quotes. Rules and declarations therefore spell an
            // operator alike, and later code can tell a quoted word by its first character.
            i = close + 1;
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                throw GrammarError(lineNo, "text directly after a quoted name");
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Six digits at most keep std::stoi within int (999999 is the largest result), and a sign is
// refused as a non-digit. Zero passes, so callers that need at least 1 must check it themselves.
int parseNumber(const std::string& word, int lineNo, const char* what) {
    if (word.empty() || word.size() > 6 ||
        !std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        throw GrammarError(lineNo, std::string("expected ") + what + ", found '" + word + "'");
    return std::stoi(word);
}

// The bytes of a quoted table name; \xHH stands for one byte, \\ for a backslash.
std::string unquoteTableName(const std::string& word, int lineNo) {
    // Drops the first and last character unseen. The caller has checked the length and the opening
    // quote, and splitWords ends such a word at its closing quote.
    std::string inner = word.substr(1, word.size() - 2);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != '\\') { out += inner[i]; continue; }
        // The double backslash is tried before \x, so \\x41 yields a backslash followed by the
        // plain text x41.
        if (i + 1 < inner.size() && inner[i + 1] == '\\') { out += '\\'; ++i; continue; }
        if (i + 3 < inner.size() && inner[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(inner[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(inner[i + 3]))) {
            // For \x2C this appends byte 44, a comma. Adding 3 here and 1 in the loop header steps
            // over all four characters. \x22 is the way to put a double quote in a name, since a
            // bare one would end the word.
            out += static_cast<char>(std::stoi(inner.substr(i + 2, 2), nullptr, 16));
            i += 3;
            continue;
        }
        throw GrammarError(lineNo, "bad escape in table name " + word);
    }
    return out;
}

// The name used when a declaration gives none of its own: "," loses its quotes, <expr> stays as it
// is, and SELECT becomes select.
std::string defaultTableName(const std::string& name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return name.substr(1, name.size() - 2);
    if (!name.empty() && name.front() == '<') return name;
    std::string lower = name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

// A nonterminal that the start symbol never reaches, or that derives no string of
// terminals, is a mistake in the grammar: its rules could never be reduced.
void checkUsefulSymbols(const Grammar& g) {
    // First pass: a work list spreads from the start symbol through the right sides of its rules.
    // The vectors are indexed by symbol number, hence the extra slot for the unused 0.
    std::vector<bool> reached(g.symbolCount() + 1, false);
    std::vector<int> work{g.startSymbol};
    reached[g.startSymbol] = true;
    std::vector<std::vector<int>> byLhs(g.symbolCount() + 1);
    for (int i = 1; i <= g.productionCount(); ++i) byLhs[g.productions[i].lhs].push_back(i);
    while (!work.empty()) {
        int s = work.back();
        work.pop_back();
        for (int p : byLhs[s])
            for (int r : g.productions[p].rhs)
                if (!reached[r]) {
                    // Marking on entry to the list, not on removal, lets a symbol enter once at
                    // most, so recursive rules cannot keep the loop running.
                    reached[r] = true;
                    work.push_back(r);
                }
    }
    std::vector<bool> productive(g.symbolCount() + 1, false);
    for (int t = 1; t <= g.terminalCount; ++t) productive[t] = true;
    // Second pass, repeated until nothing changes. With rule 1 "a : b" and rule 2 "b : X", the
    // first round marks b, the second marks a, and the third finds nothing new and ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 1; i <= g.productionCount(); ++i) {
            const Production& p = g.productions[i];
            if (productive[p.lhs]) continue;
            // An empty right side leaves this true, so an empty rule makes its left side
            // productive at once.
            bool all = true;
            for (int r : p.rhs) all = all && productive[r];
            if (all) productive[p.lhs] = changed = true;
        }
    }
    for (int s = g.terminalCount + 1; s <= g.symbolCount(); ++s) {
        // The accept symbol is exempt because parseGrammar keeps it out of both sides of the
        // rules, so neither pass can mark it. Terminals that no rule uses are not reported, as the
        // loop starts after them.
        if (s == g.acceptSymbol) continue;
        if (!reached[s])
            throw GrammarError(g.symbolLines[s], "nonterminal " + g.symbolNames[s] + " is not reachable from " +
                                                      g.symbolNames[g.startSymbol]);
        if (!productive[s])
            throw GrammarError(g.symbolLines[s], "nonterminal " + g.symbolNames[s] +
                                                      " derives no string of terminals");
    }
}

// A declaration waits here, keyed by its number in a map, until the symbol count is known and the
// vectors of Grammar can be sized.
struct PendingSymbol {
    std::string name;
    std::string tableName;
    int line;
};

}  // namespace

Grammar parseGrammar(const std::string& text) {
    Grammar g;
    // Ordered maps matter here: the loops that look for gaps rely on meeting the numbers in
    // ascending order.
    std::map<int, PendingSymbol> terminals, nonterminals;
    std::map<int, Production> productions;
    struct PendingConflict { std::vector<std::string> words; int line; };
    std::vector<PendingConflict> conflicts;
    std::string startName, acceptName, eofName;
    int acceptLine = 0;
    bool haveTable = false, haveDepth = false, haveMarkers = false;
    int markersLine = 0;

    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<std::pair<std::vector<std::string>, int>> productionLines;
    while (std::getline(in, line)) {
        ++lineNo;
        // std::getline removes only the LF, so the CR of a CR LF ending is dropped by hand.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = splitWords(line, lineNo);
        if (w.empty()) continue;
        const std::string& d = w[0];
        // Whatever does not start with % is taken for a rule and judged later. d refers into w, so
        // it must not be read after the move; the continue sees to that.
        if (d[0] != '%') { productionLines.emplace_back(std::move(w), lineNo); continue; }
        // n counts the directive word too: need(2) asks for one value, and the message says so by
        // subtracting 1.
        auto need = [&](size_t n) {
            if (w.size() != n) throw GrammarError(lineNo, d + " takes " + std::to_string(n - 1) + " value(s)");
        };
        if (d == "%table") {
            need(3);
            if (haveTable) throw GrammarError(lineNo, "second %table");
            // The length is that of the word as written. No unquoting happens here, so quotes
            // would count towards the eight.
            if (w[2].size() != 8) throw GrammarError(lineNo, "the table name must have 8 characters");
            g.tableSymbol = w[1];
            g.tableName = w[2];
            haveTable = true;
        } else if (d == "%depth") {
            need(2);
            if (haveDepth) throw GrammarError(lineNo, "second %depth");
            g.maxDepth = parseNumber(w[1], lineNo, "a depth");
            if (g.maxDepth < 1 || g.maxDepth > 3) throw GrammarError(lineNo, "the lookahead depth must be 1 to 3");
            haveDepth = true;
        } else if (d == "%markers") {
            need(2);
            if (haveMarkers) throw GrammarError(lineNo, "second %markers");
            g.markerCount = parseNumber(w[1], lineNo, "a marker count");
            // Zero is refused because a markerCount of 0 already means that no %markers line was
            // given, and flagCount() then uses the production count.
            if (g.markerCount < 1) throw GrammarError(lineNo, "%markers must be at least 1");
            haveMarkers = true;
            markersLine = lineNo;
        } else if (d == "%start" || d == "%accept" || d == "%eof") {
            need(2);
            // The three directives share this code. An empty target means not seen yet, which also
            // serves as the test for a missing directive further down.
            std::string& target = d == "%start" ? startName : d == "%accept" ? acceptName : eofName;
            if (!target.empty()) throw GrammarError(lineNo, "second " + d);
            target = w[1];
            if (d == "%accept") acceptLine = lineNo;
        } else if (d == "%terminal" || d == "%nonterminal") {
            bool terminal = d == "%terminal";
            if (w.size() != 3 && !(terminal && w.size() == 4)) throw GrammarError(lineNo, "bad " + d + " line");
            int number = parseNumber(w[1], lineNo, "a symbol number");
            auto& map = terminal ? terminals : nonterminals;
            // Both maps are searched because terminals and nonterminals share one range of
            // numbers.
            if (terminals.count(number) || nonterminals.count(number))
                throw GrammarError(lineNo, "symbol number " + w[1] + " declared twice");
            PendingSymbol sym{w[2], defaultTableName(w[2]), lineNo};
            if (w.size() == 4) {
                if (w[3].size() < 2 || w[3].front() != '"') throw GrammarError(lineNo, "the table name must be quoted");
                sym.tableName = unquoteTableName(w[3], lineNo);
            }
            map[number] = sym;
        } else if (d == "%conflict") {
            conflicts.push_back({w, lineNo});
        } else {
            throw GrammarError(lineNo, "unknown directive " + d);
        }
    }
    if (!haveTable) throw GrammarError(0, "missing %table");
    if (terminals.empty()) throw GrammarError(0, "no terminals");
    if (nonterminals.empty()) throw GrammarError(0, "no nonterminals");

    // These counts equal the highest numbers only if there are no gaps, which the loops below
    // verify before each store. Terminals 1, 2, 4 stop at 4, where 3 was expected.
    g.terminalCount = static_cast<int>(terminals.size());
    g.nonterminalCount = static_cast<int>(nonterminals.size());
    g.implicitAccept = !acceptName.empty() && std::none_of(terminals.begin(), terminals.end(), [&](const auto& t) {
        return t.second.name == acceptName;
    }) && std::none_of(nonterminals.begin(), nonterminals.end(), [&](const auto& n) {
        return n.second.name == acceptName;
    });
    // Must come before the vectors are sized. With 10 terminals and 5 declared nonterminals, the
    // undeclared accept symbol becomes number 16, the last one.
    if (g.implicitAccept) ++g.nonterminalCount;
    g.symbolNames.assign(g.symbolCount() + 1, "");
    g.tableNames.assign(g.symbolCount() + 1, "");
    g.symbolLines.assign(g.symbolCount() + 1, 0);
    if (g.implicitAccept) {
        g.symbolNames[g.symbolCount()] = acceptName;
        g.tableNames[g.symbolCount()] = acceptName;
        g.symbolLines[g.symbolCount()] = acceptLine;
    }
    int expected = 1;
    for (auto& [number, sym] : terminals) {
        if (number != expected) throw GrammarError(sym.line, "terminals must be numbered 1 to n without gaps");
        g.symbolNames[number] = sym.name;
        g.tableNames[number] = sym.tableName;
        g.symbolLines[number] = sym.line;
        ++expected;
    }
    // expected carries on from the terminals: after 10 of them the first nonterminal must be 11.
    for (auto& [number, sym] : nonterminals) {
        if (number != expected)
            throw GrammarError(sym.line, "nonterminals must follow the terminals without gaps");
        g.symbolNames[number] = sym.name;
        g.tableNames[number] = sym.tableName;
        g.symbolLines[number] = sym.line;
        ++expected;
    }
    {
        // Names must be unique because findSymbol returns the first match, so a second symbol of
        // the same name could not be reached from a rule.
        std::map<std::string, int> seen;
        for (int s = 1; s <= g.symbolCount(); ++s) {
            if (!seen.emplace(g.symbolNames[s], s).second)
                throw GrammarError(0, "symbol name " + g.symbolNames[s] + " declared twice");
        }
    }
    // Turns the 0 of findSymbol into an error, so the callers below hold a valid symbol number.
    auto symbolOf = [&](const std::string& name, int lineNo) {
        int s = g.findSymbol(name);
        if (s == 0) throw GrammarError(lineNo, "unknown symbol " + name);
        return s;
    };

    for (auto& [w, ln] : productionLines) {
        // Four words are enough: "7 - <opt> :" is an empty rule, and the loop from index 4 then
        // adds nothing.
        if (w.size() < 4 || w[3] != ":") throw GrammarError(ln, "expected: number flag left-side : right-side");
        Production p;
        p.number = parseNumber(w[0], ln, "a production number");
        if (w[1] != "+" && w[1] != "-") throw GrammarError(ln, "the action flag must be + or -");
        p.hasAction = w[1] == "+";
        p.lhs = symbolOf(w[2], ln);
        if (g.isTerminal(p.lhs)) throw GrammarError(ln, "left side " + w[2] + " is a terminal");
        for (size_t i = 4; i < w.size(); ++i) p.rhs.push_back(symbolOf(w[i], ln));
        p.line = ln;
        if (p.number < 1) throw GrammarError(ln, "production numbers start at 1");
        if (!productions.emplace(p.number, p).second)
            throw GrammarError(ln, "production " + w[0] + " appears twice");
    }
    if (productions.empty()) throw GrammarError(0, "no productions");
    // One slot more than there are rules, since index 0 is unused and productionCount() subtracts
    // it again. Numbers 1, 2, 4 are refused with "missing 3" before 4 could index past the end.
    g.productions.resize(productions.size() + 1);
    expected = 1;
    for (auto& [number, p] : productions) {
        if (number != expected)
            throw GrammarError(p.line, "production numbers must run from 1 without gaps (missing " +
                                           std::to_string(expected) + ")");
        g.productions[number] = p;
        ++expected;
    }

    if (startName.empty() || acceptName.empty() || eofName.empty())
        throw GrammarError(0, "%start, %accept and %eof are required");
    g.startSymbol = symbolOf(startName, 0);
    g.acceptSymbol = symbolOf(acceptName, 0);
    g.eofTerminal = symbolOf(eofName, 0);
    if (g.isTerminal(g.startSymbol) || g.isTerminal(g.acceptSymbol))
        throw GrammarError(0, "%start and %accept must name nonterminals");
    if (!g.isTerminal(g.eofTerminal)) throw GrammarError(0, "%eof must name a terminal");
    // A nonterminal without rules is caught here, ahead of checkUsefulSymbols, so that the message
    // names the direct cause.
    std::vector<bool> hasProduction(g.symbolCount() + 1, false);
    for (int i = 1; i <= g.productionCount(); ++i) {
        const Production& p = g.productions[i];
        hasProduction[p.lhs] = true;
        if (p.lhs == g.acceptSymbol) throw GrammarError(p.line, "the accept symbol may not have productions");
        for (int s : p.rhs) {
            if (s == g.acceptSymbol) throw GrammarError(p.line, "the accept symbol may not be used in a rule");
            if (s == g.eofTerminal) throw GrammarError(p.line, "the end-of-input terminal may not be used in a rule");
        }
    }
    for (int s = g.terminalCount + 1; s <= g.symbolCount(); ++s)
        if (!hasProduction[s] && s != g.acceptSymbol)
            throw GrammarError(g.symbolLines[s], "nonterminal " + g.symbolNames[s] + " has no production");
    if (g.markerCount > g.productionCount())
        throw GrammarError(markersLine, "%markers exceeds the number of productions");
    for (int i = 1; i <= g.productionCount(); ++i) {
        const Production& p = g.productions[i];
        // A flagged rule must have its place in the flag array: with %markers 40, a "+" on
        // production 41 is refused. Without %markers the array covers every production and this
        // cannot fire.
        if (p.hasAction && p.number > g.flagCount())
            throw GrammarError(p.line, "production " + std::to_string(p.number) + " is marked \"+\" above %markers " +
                                           std::to_string(g.flagCount()));
    }
    checkUsefulSymbols(g);

    // Example: "%conflict ELSE : shift reduce 7 otherwise shift" gives the actions shift and
    // reduce 7, with shift as the fallback.
    for (auto& c : conflicts) {
        const auto& w = c.words;
        if (w.size() < 5 || w[2] != ":") throw GrammarError(c.line, "expected: %conflict terminal : actions [otherwise action]");
        ExpectedConflict e;
        e.line = c.line;
        e.terminal = symbolOf(w[1], c.line);
        if (!g.isTerminal(e.terminal)) throw GrammarError(c.line, w[1] + " is not a terminal");
        for (size_t i = 3; i < w.size(); ++i) {
            ExpectedAction a;
            bool otherwise = w[i] == "otherwise";
            if (otherwise) {
                // Refuses a second otherwise and one that ends the line; the second test also
                // makes the step to the next word valid.
                if (e.hasOtherwise || i + 1 >= w.size()) throw GrammarError(c.line, "otherwise needs one action");
                ++i;
            }
            if (w[i] == "shift") {
                a.shift = true;
            } else if (w[i] == "reduce" && i + 1 < w.size()) {
                // The increment consumes the number as well, so the loop goes on behind it. A
                // "reduce" that ends the line has no number and falls through to the error below.
                a.production = parseNumber(w[++i], c.line, "a production number");
                if (a.production < 1 || a.production > g.productionCount())
                    throw GrammarError(c.line, "no production " + w[i]);
            } else {
                throw GrammarError(c.line, "expected shift or reduce N, found " + w[i]);
            }
            // The fallback is kept apart and not added to the list, so the line must also name it
            // as an ordinary action, which is checked after the loop.
            if (otherwise) {
                e.hasOtherwise = true;
                e.otherwise = a;
            } else {
                e.actions.push_back(a);
            }
        }
        // Shift sorts first, then reductions by number, so "reduce 9 shift reduce 7" becomes
        // shift, reduce 7, reduce 9. Sorting also puts equal actions side by side, which
        // adjacent_find needs to see duplicates.
        std::sort(e.actions.begin(), e.actions.end());
        if (e.hasOtherwise && std::find(e.actions.begin(), e.actions.end(), e.otherwise) == e.actions.end())
            throw GrammarError(c.line, "the otherwise action must be one of the conflict's actions");
        if (std::adjacent_find(e.actions.begin(), e.actions.end()) != e.actions.end() || e.actions.size() < 2)
            throw GrammarError(c.line, "a conflict needs two or more different actions");
        g.expectedConflicts.push_back(e);
    }
    return g;
}

Grammar readGrammarFile(const std::string& path) {
    // Only a regular file of a bounded size is a grammar: a device would be
    // read without end and a pipe waited on.
    constexpr std::size_t kMostGrammarBytes = 16u << 20;
    std::string text;
    // Each outcome but Ok throws, so text is complete when parsing starts.
    switch (platform::readRegularFile(path, kMostGrammarBytes, text)) {
    case platform::FileRead::Ok: break;
    case platform::FileRead::NotRegular: throw GrammarError(0, path + " is not a regular file");
    case platform::FileRead::TooLarge:
        throw GrammarError(0, path + " is larger than " + std::to_string(kMostGrammarBytes >> 20) + " MiB");
    case platform::FileRead::CannotOpen: throw GrammarError(0, "cannot open " + path + ": " + std::strerror(errno));
    case platform::FileRead::Failed: throw GrammarError(0, "cannot read " + path);
    }
    try {
        return parseGrammar(text);
    } catch (const GrammarError& e) {
        throw GrammarError(0, path + ": " + e.what());
    }
}

}  // namespace lalr
