/*
 * Builds grammars into automata and packed tables for the tests, and checks those tables two ways.
 * One way reads every entry back through a TableDecoder and compares it with the Automaton the
 * tables came from. The other turns the grammar into a C program with bison and cc, feeds it token
 * streams through files in a scratch directory and reads back the reductions it printed. The
 * BisonParser constructor must have succeeded before run() can give results, since run() starts
 * the program the constructor compiled.
 */
#include "lalr_test_support.h"

#include "emit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <fstream>
#include <sstream>

namespace lalr::testing {

// The Built is allocated first so that the grammar already has its final address when the
// automaton is made from it. Returning the unique_ptr moves only the pointer, so references into
// the Built stay valid. The steps can't be reordered: each takes the result of the one before.
std::unique_ptr<Built> build(const std::string& grammarText) {
    auto b = std::make_unique<Built>();
    b->grammar = parseGrammar(grammarText);
    b->automaton = std::make_unique<Automaton>(b->grammar);
    b->tables = std::make_unique<TableBuilder>(*b->automaton);
    return b;
}

namespace {
// A file that can't be opened isn't reported here; it reaches build() as an empty text.
std::unique_ptr<Built> buildFile(const std::string& name) {
    std::ifstream f(std::string(GRAMMAR_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return build(s.str());
}
}  // namespace

// The static is built on the first call and shared by every later one, so the reference stays good
// until the program ends. If the build throws, the next call tries again.
const Built& currentGrammar() {
    static std::unique_ptr<Built> built = buildFile("current.grammar");
    return *built;
}

const Built& olderGrammar() {
    static std::unique_ptr<Built> built = buildFile("older.grammar");
    return *built;
}

const Built& exchangeGrammar() {
    static std::unique_ptr<Built> built = buildFile("exchange.grammar");
    return *built;
}

// The view only borrows pointers into the vectors of `t`, so `t` must outlive it and must not be
// resized meanwhile.
TableView viewOf(const PackedTables& t) {
    TableView v;
    v.header = t.header.data();
    v.p1 = t.p1.data();
    v.p2 = t.p2.data();
    v.p3 = t.p3.data();
    v.p4 = t.p4.data();
    v.p5 = t.p5.data();
    return v;
}

// Words are split at white space alone, so a string literal in the text must not contain a blank.
// A symbol number of 0 means that the name wasn't found.
std::vector<unsigned> tokens(const Grammar& g, const std::string& text) {
    std::vector<unsigned> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        int s = g.findSymbol(word);
        if (s == 0) s = g.findSymbol("\"" + word + "\"");
        // A word that happens to name a nonterminal is treated like an unknown one. By its first
        // character 12 becomes integer_literal, 1.5 real_number_literal and 'x'
        // character_string_literal.
        if (s == 0 || !g.isTerminal(s)) {
            if (std::isdigit(static_cast<unsigned char>(word[0])))
                s = g.findSymbol(word.find('.') == std::string::npos ? "integer_literal" : "real_number_literal");
            else if (word[0] == '\'')
                s = g.findSymbol("character_string_literal");
            else
                s = g.findSymbol("identifier");
        }
        out.push_back(static_cast<unsigned>(s));
    }
    return out;
}

// {2, 6, 8} contains the run {6, 8} but not {2, 8}. An empty sequence counts as found unless
// `reductions` is empty too.
bool containsRun(const std::vector<int>& reductions, const std::vector<int>& sequence) {
    return std::search(reductions.begin(), reductions.end(), sequence.begin(), sequence.end()) != reductions.end();
}

bool contains(const std::vector<int>& reductions, int production) {
    return std::find(reductions.begin(), reductions.end(), production) != reductions.end();
}

namespace {
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
}  // namespace

BisonParser::BisonParser(const Grammar& g, const std::string& dir) : dir_(dir) {
    {
        // The inner block closes trace.y, so its text is on disk before bison reads it.
        std::ofstream y(dir + "/trace.y", std::ios::binary);
        y << emitBisonGrammar(g, true);
    }
    // The driver maps each terminal number to the code bison gave its tN (bison keeps
    // 256 and 257 for itself); the end of input is the stream's end.
    std::ofstream c(dir + "/driver.c", std::ios::binary);
    // Terminal numbers start at 1, so the array needs one element more than there are terminals.
    // yylex returns 0 once the stream is used up, which is bison's code for the end of input.
    c << "#include <stdio.h>\n#include \"trace.h\"\n"
      << "static int codes[" << g.terminalCount + 1 << "];\n"
      << "static int stream[1 << 20];\nstatic int length, next;\n"
      << "int yylex(void) { return next < length ? codes[stream[next++]] : 0; }\n"
      << "void yyerror(const char* m) { (void)m; }\n"
      << "void lalr_trace(int p) { printf(\" %d\", p); }\n"
      << "int main(void) {\n";
    for (int t = 1; t <= g.terminalCount; ++t)
        if (t != g.eofTerminal) c << "  codes[" << t << "] = t" << t << ";\n";
    // Each stream gives two lines: R with the production numbers, then the verdict with the index
    // of the last token read. For 1 3 6 failing at the 6, next is 3 and the index printed is 2.
    c << "  while (scanf(\"%d\", &length) == 1) {\n"
      << "    for (int i = 0; i < length; ++i) if (scanf(\"%d\", &stream[i]) != 1) return 2;\n"
      << "    next = 0;\n    printf(\"R\");\n    int r = yyparse();\n"
      << "    printf(\"\\n%s %d\\n\", r == 0 ? \"accept\" : \"reject\", next - 1);\n  }\n  return 0;\n}\n";
    // `c` is still in scope when the compiler runs, so it has to be closed by hand to flush the
    // driver.
    c.close();
    // The -d option makes bison write trace.h, which the driver includes for the tN codes. With &&
    // a bison failure stops before cc, and cc.log then adds nothing to failure_.
    std::string cmd = "cd '" + dir + "' && bison -Wnone -d -o trace.c trace.y >bison.log 2>&1 && cc -O1 -o parser trace.c "
                      "driver.c >cc.log 2>&1";
    ok_ = std::system(cmd.c_str()) == 0;
    if (!ok_) failure_ = slurp(dir + "/bison.log") + slurp(dir + "/cc.log");
}

std::vector<ParseRun> BisonParser::run(const std::vector<std::vector<unsigned>>& streams) const {
    {
        // One line per stream, its length first: {1, 6} is written as 2 1 6 and an empty stream as
        // 0. The block closes the file before the program reads it.
        std::ofstream in(dir_ + "/streams.txt", std::ios::binary);
        for (const auto& s : streams) {
            in << s.size();
            for (unsigned t : s) in << ' ' << t;
            in << '\n';
        }
    }
    std::vector<ParseRun> out;
    std::string cmd = "cd '" + dir_ + "' && ./parser <streams.txt >results.txt";
    // A program that is missing or fails gives an empty result, so callers should compare the
    // number of results with the number of streams.
    if (std::system(cmd.c_str()) != 0) return out;
    std::istringstream results(slurp(dir_ + "/results.txt"));
    std::string reductions, verdict;
    while (std::getline(results, reductions) && std::getline(results, verdict)) {
        ParseRun r;
        // The leading R keeps this line from being empty when nothing was reduced, so substr(1) is
        // valid. "R 2 6 8" becomes {2, 6, 8}.
        std::istringstream words(reductions.substr(1));
        for (int p; words >> p;) r.reductions.push_back(p);
        std::istringstream v(verdict);
        std::string word;
        long at = -1;
        v >> word >> at;
        r.accepted = word == "accept";
        if (!r.accepted) r.errorAt = at;
        out.push_back(r);
    }
    return out;
}

// The value the automaton itself gives, independent of the packing: shift to a state
// (or shift-then-reduce into a folded one), reduce, accept, a lookahead state for a
// conflict, and the state's default where it has no action.
void checkAgainstAutomaton(const Built& b, const TableView& view) {
    TableDecoder d(view);
    const TableBuilder& t = *b.tables;
    const Automaton& a = *b.automaton;
    const Grammar& g = b.grammar;
    // How an action value reads: 1 to w3 is a reduction, w11 accepts, w12 is the error, w12 + p
    // shifts and then reduces by p, and anything above w13 names a lookahead state.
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
            // Only the kind of value is checked here; what the lookahead states contain is checked
            // in the second loop.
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
            // A goto into a folded state holds the bare production number, without the w12 that a
            // shift adds. Goto columns count from 1: with 7 terminals, symbol 8 is in column 1.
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
            // `matched` starts with the opposite of the expected answer, here and below, so a
            // decoder that never sets it fails the test.
            bool matched = false;
            unsigned got = d.lookaheadStep(base, e.terminal, matched);
            EXPECT_TRUE(matched);
            // An entry with a child leads on to another lookahead state, written as w13 plus its
            // base; a negative child means the entry ends in an action.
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
        // The rows are thrown away: these calls matter only for the outOfRange() check after the
        // loop.
        d.actionRow(number);
        d.gotoRow(number);
    }
    EXPECT_FALSE(d.outOfRange());
}

}  // namespace lalr::testing
