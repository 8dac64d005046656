// Reads packed parse tables back: the two look-ups of the driver with every array read
// checked against the array lengths that the header words give, a full unpacking into
// action and goto rows, and a plain LR run over a token sequence.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lalr {

struct TableView {
    const std::uint16_t* header = nullptr;   // 19 words
    const std::uint16_t* p1 = nullptr;
    const std::uint16_t* p2 = nullptr;
    const std::uint16_t* p3 = nullptr;
    const std::uint16_t* p4 = nullptr;
    const std::uint16_t* p5 = nullptr;
};

// View of a table in the one-object layout: `object` starts with six 32-bit offsets.
TableView viewOfExchangeObject(const unsigned char* object);

struct ParseRun {
    bool accepted = false;
    long errorAt = -1;                   // index of the token the tables rejected
    bool malformed = false;              // the tables gave a value that means nothing
    std::vector<int> reductions;         // productions in the order they were reduced
};

class TableDecoder {
public:
    // Throws std::invalid_argument when the header words contradict each other.
    explicit TableDecoder(const TableView& view);

    unsigned word(int index) const { return h_[index]; }
    unsigned terminals() const { return h_[1]; }
    unsigned nonterminals() const { return h_[2]; }
    unsigned productions() const { return h_[3]; }
    unsigned acceptValue() const { return h_[11]; }
    unsigned errorValue() const { return h_[12]; }
    unsigned lookaheadOffset() const { return h_[13]; }

    // Step 1 of the terminal look-up: the entry for the terminal or the state's default.
    std::uint16_t firstAction(unsigned state, unsigned terminal) const;
    // One step in a lookahead state; `matched` tells whether the terminal had an entry.
    std::uint16_t lookaheadStep(unsigned base, unsigned terminal, bool& matched) const;
    // The terminal look-up with its lookahead states; tokens past the end are the end of input.
    std::uint16_t action(unsigned state, const std::vector<unsigned>& tokens, size_t current) const;
    std::uint16_t gotoValue(unsigned state, unsigned nonterminal) const;

    // True once any look-up has read outside its array.
    bool outOfRange() const { return outOfRange_; }

    std::vector<std::uint16_t> actionRow(unsigned state) const;   // index = terminal
    std::vector<std::uint16_t> gotoRow(unsigned state) const;     // index = nonterminal

    // Runs the tables over tokens (the end of input is added) like a plain LR driver.
    ParseRun parse(const std::vector<unsigned>& tokens) const;

private:
    std::uint16_t read(const std::uint16_t* array, std::size_t length, long index) const;

    TableView v_;
    std::vector<unsigned> h_;
    std::size_t len1_ = 0, len2_ = 0, len3_ = 0, len4_ = 0, len5_ = 0;
    mutable bool outOfRange_ = false;
};

}  // namespace lalr
