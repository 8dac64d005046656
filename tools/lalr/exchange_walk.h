// The parse driver's loop over tables in the one-object layout, without actions: the
// two look-ups on the raw arrays, shift, reduce, shift-then-reduce and goto values that
// are productions. Shared by the exchange table tests, fuzz target and benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decoder.h"

namespace lalr {

// The header words and arrays of a table object, each indexed from 1 as the driver does.
struct ExchangeArrays {
    const std::uint16_t* h;
    const std::uint16_t* p1;
    const std::uint16_t* p2;
    const std::uint16_t* p3;
    const std::uint16_t* p4;
    const std::uint16_t* p5;

    explicit ExchangeArrays(const unsigned char* object) {
        const std::uint16_t** parts[6] = {&h, &p1, &p2, &p3, &p4, &p5};
        for (int i = 0; i < 6; ++i) {
            std::uint32_t offset;
            std::memcpy(&offset, object + 4 * i, 4);
            *parts[i] = reinterpret_cast<const std::uint16_t*>(object + offset);
        }
    }
    unsigned word(int n) const { return h[n - 1]; }   // header word n, from 1
    std::uint16_t action(unsigned state, unsigned terminal) const {
        unsigned b = p2[state - 1], n = b + terminal;
        return p3[n - 1] == terminal ? p4[n - 1] : p4[b - 1];
    }
    std::uint16_t gotoValue(unsigned state, unsigned nonterminal) const {
        unsigned n = state + nonterminal;
        return p1[n - 1] == nonterminal ? p2[n - 1] : p5[nonterminal - 1];
    }
    unsigned length(unsigned production) const {
        return p1[production - 1] == 65535 ? 0u : p1[production - 1] + 1u;
    }
    unsigned lhs(unsigned production) const { return p2[production - 1]; }
};

// The same look-ups through a TableDecoder, which notes every read outside an array.
struct CheckedExchangeTables {
    const TableDecoder& decoder;
    ExchangeArrays raw;

    unsigned word(int n) const { return decoder.word(n - 1); }
    std::uint16_t action(unsigned state, unsigned terminal) const { return decoder.firstAction(state, terminal); }
    std::uint16_t gotoValue(unsigned state, unsigned nonterminal) const {
        return decoder.gotoValue(state, nonterminal);
    }
    unsigned length(unsigned production) const { return raw.length(production); }
    unsigned lhs(unsigned production) const { return raw.lhs(production); }
};

struct ExchangeWalk {
    bool accepted = false;
    bool malformed = false;  // a look-up gave a value that means nothing
    bool tooDeep = false;    // the state stack would have grown past its capacity
    std::size_t errorAt = 0; // token index of the syntax error (tokens.size() = end of input)
    std::size_t deepest = 0;
};

// Walks `tokens` (terminal numbers, without the end of input) with a state stack of
// `capacity` entries; `onReduce(production, lastShiftedIndex)` sees every reduction.
// `Tables` is ExchangeArrays or anything with the same look-ups (word, action,
// gotoValue, length, lhs), such as a wrapper that checks every read.
template <class Tables, class OnReduce>
ExchangeWalk walkExchange(const Tables& t, const unsigned* tokens, std::size_t count,
                          unsigned* stack, std::size_t capacity, OnReduce&& onReduce) {
    const unsigned productions = t.word(4), accept = t.word(12), error = t.word(13), eof = t.word(11);
    const unsigned largest = t.word(14);
    ExchangeWalk w;
    std::size_t depth = 0;
    stack[depth++] = t.word(10);
    long top = -1;
    auto push = [&](unsigned state) {
        if (depth == capacity) {
            w.tooDeep = true;
            return false;
        }
        stack[depth++] = state;
        if (depth > w.deepest) w.deepest = depth;
        return true;
    };
    // Reduces p with `owned` of its symbols holding a state, then follows the goto.
    auto reduce = [&](unsigned p, unsigned owned) {
        for (;;) {
            onReduce(p, top);
            if (owned >= depth) {
                w.malformed = true;
                return false;
            }
            depth -= owned;
            unsigned g = t.gotoValue(stack[depth - 1], t.lhs(p));
            if (g == 0 || g >= accept) {
                w.malformed = true;
                return false;
            }
            if (g > productions) return push(g);
            p = g;
            owned = t.length(p) - 1;   // the nonterminal just made has no state
        }
    };
    w.deepest = depth;
    for (std::size_t i = 0;;) {
        unsigned terminal = i < count ? tokens[i] : eof;
        unsigned a = t.action(stack[depth - 1], terminal);
        if (a == 0 || a > largest) {
            w.malformed = true;
            return w;
        }
        if (a == accept) {
            w.accepted = true;
            return w;
        }
        if (a == error) {
            w.errorAt = i;
            return w;
        }
        if (a > error) {
            top = static_cast<long>(i++);
            unsigned p = a - error;
            if (!reduce(p, t.length(p) - 1)) return w;
        } else if (a > productions) {
            top = static_cast<long>(i++);
            if (!push(a)) return w;
        } else if (!reduce(a, t.length(a))) {
            return w;
        }
    }
}

}  // namespace lalr
