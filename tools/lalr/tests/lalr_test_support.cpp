#include "lalr_test_support.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace lalr::testing {

std::unique_ptr<Built> build(const std::string& grammarText) {
    auto b = std::make_unique<Built>();
    b->grammar = parseGrammar(grammarText);
    b->automaton = std::make_unique<Automaton>(b->grammar);
    b->tables = std::make_unique<TableBuilder>(*b->automaton);
    return b;
}

namespace {
std::unique_ptr<Built> buildFile(const std::string& name) {
    std::ifstream f(std::string(GRAMMAR_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return build(s.str());
}
}  // namespace

const Built& currentGrammar() {
    static std::unique_ptr<Built> built = buildFile("current.grammar");
    return *built;
}

const Built& olderGrammar() {
    static std::unique_ptr<Built> built = buildFile("older.grammar");
    return *built;
}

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

std::vector<unsigned> tokens(const Grammar& g, const std::string& text) {
    std::vector<unsigned> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        int s = g.findSymbol(word);
        if (s == 0) s = g.findSymbol("\"" + word + "\"");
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

bool containsRun(const std::vector<int>& reductions, const std::vector<int>& sequence) {
    return std::search(reductions.begin(), reductions.end(), sequence.begin(), sequence.end()) != reductions.end();
}

bool contains(const std::vector<int>& reductions, int production) {
    return std::find(reductions.begin(), reductions.end(), production) != reductions.end();
}

}  // namespace lalr::testing
