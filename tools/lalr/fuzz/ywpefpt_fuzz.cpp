// Fuzz target: the exchange parse tables as the library exports them, walked with the
// driver's look-ups over any sequence of terminals 1 to 512 (two input bytes each,
// little-endian, taken modulo 512). No look-up may leave its array, every value must
// mean something, and the state stack stays within 200 entries.
#include "exchange_walk.h"
#include "ywpefpt.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const unsigned char* object = reinterpret_cast<const unsigned char*>(&YWPEFPT);
    static const lalr::TableDecoder decoder(lalr::viewOfExchangeObject(object));
    static const lalr::ExchangeArrays raw(object);
    if (size > 8192) return 0;
    std::vector<unsigned> tokens;
    for (std::size_t i = 0; i + 1 < size; i += 2) tokens.push_back(((data[i] | data[i + 1] << 8) % 512) + 1);

    const lalr::TableDecoder d = decoder;   // a fresh out-of-range note per input
    lalr::CheckedExchangeTables checked{d, raw};
    unsigned stack[200];
    std::size_t reductions = 0;
    lalr::ExchangeWalk w = lalr::walkExchange(checked, tokens.data(), tokens.size(), stack, 200,
                                              [&](unsigned, long) { ++reductions; });
    if (d.outOfRange() || w.malformed || w.tooDeep) std::abort();
    // Every input ends: accepted at the end of input or refused at some token.
    if (!w.accepted && w.errorAt > tokens.size()) std::abort();

    std::size_t rawReductions = 0;
    lalr::ExchangeWalk r = lalr::walkExchange(raw, tokens.data(), tokens.size(), stack, 200,
                                              [&](unsigned, long) { ++rawReductions; });
    if (r.accepted != w.accepted || r.errorAt != w.errorAt || rawReductions != reductions) std::abort();
    return 0;
}
