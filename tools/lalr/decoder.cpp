/*
 * Reads parse tables in which one number range holds productions, states, accept, error and
 * combined actions, told apart by limits from the header. The constructor checks those limits and
 * derives the array lengths, and every later array access goes through read, which records a miss
 * in a flag that is never cleared. The look-ups build on read, and parse drives them with a stack
 * of states.
 */
#include "decoder.h"

#include <cstring>

namespace lalr {

// Offsets count bytes from the start of the object: 24 would place an array right behind the six
// offsets. They are copied out, so reading them needs no alignment of the object.
TableView viewOfExchangeObject(const unsigned char* object) {
    std::uint32_t offsets[6];
    std::memcpy(offsets, object, sizeof offsets);
    auto at = [&](int i) { return reinterpret_cast<const std::uint16_t*>(object + offsets[i]); };
    TableView v;
    v.header = at(0);
    v.p1 = at(1);
    v.p2 = at(2);
    v.p3 = at(3);
    v.p4 = at(4);
    v.p5 = at(5);
    return v;
}

TableDecoder::TableDecoder(const TableView& view) : v_(view) {
    if (!v_.header || !v_.p1 || !v_.p2 || !v_.p3 || !v_.p4 || !v_.p5) throw std::invalid_argument("missing array");
    h_.assign(v_.header, v_.header + 19);
    unsigned w2 = h_[2], w3 = h_[3], w5 = h_[5], w6 = h_[6];
    if (h_[0] != 41299) throw std::invalid_argument("no table mark");
    // These sums fix the value ranges. With w3 = 10 and w6 = 20, productions are 1 to 10, states
    // 11 to 30, accept 31, error 32, shift-and-reduce 33 to 42, and anything above 42 leads to a
    // lookahead state.
    if (h_[11] != w3 + w6 + 1 || h_[12] != h_[11] + 1 || h_[13] != h_[12] + w3)
        throw std::invalid_argument("action values do not follow from the counts");
    // The first test makes p1 long enough for the highest state plus the highest nonterminal, the
    // largest index gotoValue forms.
    if (w5 < w6 + w2 || h_[7] < h_[8]) throw std::invalid_argument("array lengths contradict each other");
    len1_ = w3 + w5;
    len2_ = w3 + w6;
    len3_ = h_[7];
    len4_ = h_[8];
    len5_ = w2;
}

// Indexes start at 1. A miss yields 0, which is no production, state or other action, so callers
// can carry on without a separate error path.
std::uint16_t TableDecoder::read(const std::uint16_t* array, std::size_t length, long index) const {
    if (index < 1 || static_cast<std::size_t>(index) > length) {
        outOfRange_ = true;
        return 0;
    }
    return array[index - 1];
}

std::uint16_t TableDecoder::firstAction(unsigned state, unsigned terminal) const {
    long base = read(v_.p2, len2_, state);
    // With base 100 and terminal 7, entry 107 counts only if p3 holds 7 there; otherwise entry 100
    // is the state's default.
    if (read(v_.p3, len3_, base + terminal) == terminal) return read(v_.p4, len4_, base + terminal);
    return read(v_.p4, len4_, base);
}

std::uint16_t TableDecoder::lookaheadStep(unsigned base, unsigned terminal, bool& matched) const {
    matched = read(v_.p3, len3_, static_cast<long>(base) + terminal) == terminal;
    return matched ? read(v_.p4, len4_, static_cast<long>(base) + terminal) : read(v_.p4, len4_, base);
}

std::uint16_t TableDecoder::action(unsigned state, const std::vector<unsigned>& tokens, size_t current) const {
    auto token = [&](size_t k) { return k < tokens.size() ? tokens[k] : h_[10]; };
    std::uint16_t a = firstAction(state, token(current));
    size_t k = current + 1;
    // Only looks ahead and consumes nothing. With an offset of 42, the value 50 means base 8,
    // probed with the token after the current one.
    for (int depth = 1; a > lookaheadOffset(); ++depth) {
        if (depth >= 8) return 0;   // a chain of lookahead states that never ends
        bool matched = false;
        a = lookaheadStep(a - lookaheadOffset(), token(k), matched);
        if (!matched) {
            // A default never names another lookahead state; if it does, the table is bad.
            return a > lookaheadOffset() ? 0 : a;
        }
        ++k;
    }
    return a;
}

std::uint16_t TableDecoder::gotoValue(unsigned state, unsigned nonterminal) const {
    long n = static_cast<long>(state) + nonterminal;
    if (read(v_.p1, len1_, n) == nonterminal) return read(v_.p2, len2_, n);
    // The default depends on the nonterminal alone, so the result does not show whether the state
    // had an entry of its own.
    return read(v_.p5, len5_, nonterminal);
}

// Values are those of the first step, so references to lookahead states stay unresolved.
std::vector<std::uint16_t> TableDecoder::actionRow(unsigned state) const {
    std::vector<std::uint16_t> row(terminals() + 1, 0);
    for (unsigned t = 1; t <= terminals(); ++t) row[t] = firstAction(state, t);
    return row;
}

std::vector<std::uint16_t> TableDecoder::gotoRow(unsigned state) const {
    std::vector<std::uint16_t> row(nonterminals() + 1, 0);
    for (unsigned x = 1; x <= nonterminals(); ++x) row[x] = gotoValue(state, x);
    return row;
}

ParseRun TableDecoder::parse(const std::vector<unsigned>& tokens) const {
    ParseRun run;
    unsigned w3 = productions(), w11 = acceptValue(), w12 = errorValue(), w13 = lookaheadOffset();
    std::vector<unsigned> stack = {h_[9]};
    size_t pos = 0;
    auto isState = [&](unsigned v) { return v > w3 && v < w11; };
    // Lengths are stored less one in 16 bits: 2 means three symbols, and 0xFFFF wraps round to an
    // empty right side.
    auto length = [&](unsigned p) { return (read(v_.p1, len1_, p) + 1u) & 0xFFFFu; };
    // Reduces p whose right side has `pushed` states on the stack, then follows gotos,
    // reducing again at once while a goto names a production.
    auto reduce = [&](unsigned p, unsigned pushed) -> bool {
        for (;;) {
            run.reductions.push_back(static_cast<int>(p));
            // At least one state must remain, since the goto is looked up from it. The production
            // is already recorded by then, so a malformed run can end with the one that failed.
            if (pushed >= stack.size()) return false;
            stack.resize(stack.size() - pushed);
            unsigned g = gotoValue(stack.back(), read(v_.p2, len2_, p));
            if (isState(g)) {
                stack.push_back(g);
                return true;
            }
            if (g < 1 || g > w3 || length(g) == 0) return false;
            p = g;
            // The nonterminal just reduced is the last symbol of this production and was never
            // pushed, so one state fewer is popped.
            pushed = length(g) - 1;
        }
    };
    // Bounds the run on tables that would loop; a run that needs more terminal actions than this
    // also ends as malformed.
    for (long steps = 0; steps < 1000000; ++steps) {
        if (!isState(stack.back())) break;
        unsigned a = action(stack.back(), tokens, pos);
        if (a >= 1 && a <= w3) {
            if (!reduce(a, length(a))) break;
        } else if (isState(a)) {
            stack.push_back(a);
            ++pos;
        } else if (a == w11) {
            run.accepted = true;
            return run;
        } else if (a == w12) {
            // An error at the end of input gives an index equal to the number of tokens.
            run.errorAt = static_cast<long>(pos);
            return run;
        } else if (a > w12 && a <= w13) {
            unsigned p = a - w12;
            ++pos;
            // The token is consumed but gets no state, so a right side of three symbols pops two.
            // Length 0 is ruled out first because 0 - 1 would wrap.
            if (length(p) == 0 || !reduce(p, length(p) - 1)) break;
        } else {
            break;
        }
    }
    run.malformed = true;
    return run;
}

}  // namespace lalr
