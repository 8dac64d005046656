// The exchange parse tables walked with the driver's look-ups (no actions) over the
// member corpus repeated to ten million tokens, against the bison parser of the same
// grammar on the same tokens.
#include "exchange_walk.h"
#include "grammar.h"
#include "ywpefpt.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int ywpefpt_bison_parse(const unsigned* tokens, std::size_t count);
// Compares the first terminal and number 511 with the codes that xblex hands out: 257 + 1 = 258
// and 257 + 511 = 768.
extern "C" int ywpefpt_bison_codes_agree(void);

namespace {

// The accepted members of the test corpus, one after another, repeated.
const std::vector<unsigned>& tokens() {
    // Built once, on the first call, and shared by both benchmarks. They call it ahead of their
    // timed loops, so reading the files is not measured.
    static const std::vector<unsigned> all = [] {
        std::ifstream gf(std::string(GRAMMAR_DIR) + "/exchange.grammar", std::ios::binary);
        std::ostringstream gs;
        gs << gf.rdbuf();
        lalr::Grammar g = lalr::parseGrammar(gs.str());
        // Tries the word as a symbol, then in double quotes, then falls back on its first
        // character: 12 becomes number, 12.5 decimal, a word starting with a single quote string,
        // anything else name.
        auto terminal = [&](const std::string& w) {
            int s = g.findSymbol(w);
            if (s == 0 || !g.isTerminal(s)) s = g.findSymbol("\"" + w + "\"");
            if (s == 0 || !g.isTerminal(s)) {
                if (std::isdigit(static_cast<unsigned char>(w[0])))
                    s = g.findSymbol(w.find('.') == std::string::npos ? "number" : "decimal");
                else
                    s = g.findSymbol(w[0] == '\'' ? "string" : "name");
            }
            return static_cast<unsigned>(s);
        };
        std::vector<unsigned> members;
        std::ifstream f(std::string(EXCHANGE_DATA_DIR) + "/members.txt");
        bool take = false;
        for (std::string line; std::getline(f, line);) {
            if (line.empty() || line[0] == '#') continue;
            // Text from the bar on is dropped; without a bar, find gives npos and the whole line
            // is kept.
            std::istringstream in(line.substr(0, line.find('|')));
            std::string w;
            in >> w;
            // A heading applies to the lines after it, and lines ahead of the first heading are
            // not taken.
            if (w == "accept" || w == "reject") {
                take = w == "accept";
                continue;
            }
            // The clear ends the loop: a failed read at the end of the line leaves w as it was.
            for (; take && !w.empty(); w.clear(), in >> w) members.push_back(terminal(w));
        }
        std::vector<unsigned> out;
        // Only whole copies are appended, so the overshoot is less than one copy and the reserved
        // space is enough.
        out.reserve(10'000'000 + members.size());
        while (out.size() < 10'000'000) out.insert(out.end(), members.begin(), members.end());
        return out;
    }();
    return all;
}

void BM_YwpefptWalk(benchmark::State& state) {
    const std::vector<unsigned>& t = tokens();
    lalr::ExchangeArrays tables(reinterpret_cast<const unsigned char*>(&YWPEFPT));
    unsigned stack[200];
    for (auto _ : state) {
        std::size_t reductions = 0;
        lalr::ExchangeWalk w =
            lalr::walkExchange(tables, t.data(), t.size(), stack, 200, [&](unsigned, long) { ++reductions; });
        // A run that did not accept the tokens must not count as a timing.
        if (!w.accepted) state.SkipWithError("the corpus was refused");
        // Keeps the compiler from dropping the count, and with it the callback's work.
        benchmark::DoNotOptimize(reductions);
    }
    // Counts tokens, so the reported rate is tokens per second and can be compared between the two
    // benchmarks.
    state.SetItemsProcessed(static_cast<long>(state.iterations() * t.size()));
}
BENCHMARK(BM_YwpefptWalk)->Unit(benchmark::kMillisecond);

void BM_BisonParser(benchmark::State& state) {
    const std::vector<unsigned>& t = tokens();
    // The token numbers come from parseGrammar, so bison would see other terminals if its own
    // numbering differed.
    if (!ywpefpt_bison_codes_agree()) state.SkipWithError("bison numbered the terminals otherwise");
    for (auto _ : state) {
        if (ywpefpt_bison_parse(t.data(), t.size()) != 0) state.SkipWithError("bison refused the corpus");
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * t.size()));
}
BENCHMARK(BM_BisonParser)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
