// Fuzz target: grammar text through the reader, the generator and the decoder. Every
// table it generates must read back without leaving its arrays.
#include "automaton.h"
#include "decoder.h"
#include "emit.h"
#include "grammar.h"
#include "tables.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Sizes are capped twice, on the text and again on the parsed grammar before the automaton is
// built, so that one input stays affordable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The two caught exceptions are normal answers to a bad grammar. Another exception type would
    // escape and end the run as a finding.
    try {
        lalr::Grammar grammar = lalr::parseGrammar(text);
        if (grammar.productionCount() > 300 || grammar.symbolCount() > 300) return 0;
        lalr::Automaton automaton(grammar);
        lalr::TableBuilder builder(automaton);
        const lalr::PackedTables& t = builder.tables();
        lalr::TableView view{t.header.data(), t.p1.data(), t.p2.data(), t.p3.data(), t.p4.data(), t.p5.data()};
        lalr::TableDecoder decoder(view);
        for (std::size_t s = 0; s < automaton.states().size(); ++s) {
            int number = builder.stateNumber(static_cast<int>(s));
            // Rows are read by the builder's number, not by the index s. Number 0 is skipped
            // because the decoder's rows count from 1.
            if (number == 0) continue;
            decoder.actionRow(number);
            decoder.gotoRow(number);
        }
        for (std::size_t n = 0; n < builder.nodes().size(); ++n) {
            bool matched = false;
            for (int term = 1; term <= grammar.terminalCount; ++term)
                decoder.lookaheadStep(builder.nodeBase(static_cast<int>(n)), term, matched);
        }
        // One test after both loops is enough, since the decoder keeps its note of a stray read.
        if (decoder.outOfRange()) std::abort();
        lalr::emitTables(builder, lalr::Layout::Statement, "t.h", "fuzz");
        lalr::exchangeObjectBytes(t, grammar.tableName);
    } catch (const lalr::GrammarError&) {
    } catch (const lalr::GenerationError&) {
    }
    return 0;
}
