// Plain LR tables for a hand-written driver: a dense action row per state over the
// terminals, a dense goto row per state over the nonterminals, and per state the
// yacc-style default reduction (the one reduction of a state that has no other
// action, taken before a token is read). The driver treats the grammar's
// "error" terminal, when it declares one, as the error token of the classic
// one-token recovery.
#pragma once

#include "automaton.h"

#include <string>

namespace lalr {

struct PlainFiles {
    std::string header;
    std::string source;
};

// `prefix` names the generated objects (prefix_action, prefix_goto, ...); throws
// GenerationError when the automaton has conflicts, since the plain layout cannot
// settle them.
PlainFiles emitPlainTables(const Automaton& automaton, const std::string& prefix,
                           const std::string& headerInclude, const std::string& origin);

}  // namespace lalr
