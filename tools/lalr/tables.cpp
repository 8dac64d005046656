/*
 * Turns an LALR automaton into packed 16-bit tables, doing all the work while the TableBuilder is
 * constructed. Expected conflicts are settled first, by simulating parse stacks token by token
 * until one action is left, which yields shared lookahead nodes. The goto packing then gives the
 * kept states their numbers, and the action packing uses those numbers and the nodes to lay out
 * the terminal rows. The steps hand results on through fields such as nodes_, w6_ and
 * stateNumber_, so their order is fixed. A GenerationError ends the build when a conflict cannot
 * be settled or a value outgrows its word.
 */
#include "tables.h"

#include <algorithm>
#include <sstream>

namespace lalr {

namespace {

// Marks the stack of a simulated parse that has accepted: only the end of input may follow.
const std::vector<int> kAccepted = {-1};

// Work limit of one conflict's simulation; a grammar that needs more is not one this
// generator is meant for.
constexpr long kSimulationBudget = 5'000'000;

// Reduces an action to what a grammar file can state: a shift loses its target state, a reduction
// keeps its production, and accept becomes production -1.
ExpectedAction toExpected(const Action& a) {
    ExpectedAction e;
    if (a.kind == Action::Shift) e.shift = true;
    else e.production = a.kind == Action::Reduce ? a.target : -1;
    return e;
}

// Low byte first: 300 becomes 44, then 1. Bits above the sixteenth are dropped, so callers must
// pass values that fit a word.
void putWord(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Guards the narrowing to a table word; `what` names the quantity in the message.
std::uint16_t checked(long value, const char* what) {
    if (value < 0 || value > 0xFFFF)
        throw GenerationError(std::string("the tables outgrow 16-bit words (") + what + " = " +
                              std::to_string(value) + ")");
    return static_cast<std::uint16_t>(value);
}

}  // namespace

// A folded state does nothing but reduce one production. It gets no number and no row, because the
// entries that lead to it name the production directly. resolveConflicts() must run before
// packActions(), which reads its nodes, and packGotos() before packActions(), which needs state
// numbers and writes into p2.
TableBuilder::TableBuilder(const Automaton& automaton) : a_(automaton), g_(automaton.grammar()) {
    size_t n = a_.states().size();
    w3_ = g_.productionCount();
    stats_.lalrStates = a_.lalrStateCountWithFinal();
    for (size_t s = 0; s < n; ++s)
        if (a_.foldedProduction(static_cast<int>(s))) ++stats_.foldedStates;
    stats_.states = static_cast<int>(n) - stats_.foldedStates;
    conflictAt_.assign(n, {});
    resolveConflicts();
    packGotos();
    packActions();
    buildNameTable();
    tables_.reductionFlags.resize(g_.flagCount());
    for (int p = 1; p <= g_.flagCount(); ++p) tables_.reductionFlags[p - 1] = g_.productions[p].hasAction ? 1 : 0;
}

std::string TableBuilder::describeAction(const Action& action) const {
    switch (action.kind) {
    case Action::Shift: return "shift";
    case Action::Reduce: return "reduce " + std::to_string(action.target);
    case Action::Accept: return "accept";
    }
    return "?";
}

// Pairs the conflicts with the grammar's expectations, then builds a lookahead tree for each.
// Unexpected conflicts are collected and reported in one error. One expectation may cover
// conflicts in several states, but one that matches none is an error too.
void TableBuilder::resolveConflicts() {
    std::vector<int> matches(g_.expectedConflicts.size(), 0);
    std::ostringstream unexpected;
    for (const Conflict& c : a_.conflicts()) {
        std::vector<ExpectedAction> key;
        for (const Action& act : c.actions) key.push_back(toExpected(act));
        // The order of the actions in a conflict carries no meaning, so the key is sorted; it
        // equals e.actions only if that list has the same order.
        std::sort(key.begin(), key.end());
        int found = -1;
        for (size_t i = 0; i < g_.expectedConflicts.size(); ++i) {
            const ExpectedConflict& e = g_.expectedConflicts[i];
            if (e.terminal == c.terminal && e.actions == key) found = static_cast<int>(i);
        }
        if (found < 0) {
            unexpected << "\n  state " << c.state << " on " << g_.symbolNames[c.terminal] << ":";
            for (const Action& act : c.actions) unexpected << " " << describeAction(act);
            const State& st = a_.states()[c.state];
            for (int i = 0; i < st.kernelSize; ++i) unexpected << "\n      " << a_.describeItem(st.items[i]);
            continue;
        }
        ++matches[found];
        ResolvedConflict r{c, 0, found};
        resolved_.push_back(r);
    }
    if (!unexpected.str().empty()) throw GenerationError("conflicts the grammar does not expect:" + unexpected.str());
    for (size_t i = 0; i < matches.size(); ++i)
        if (matches[i] == 0)
            throw GenerationError("line " + std::to_string(g_.expectedConflicts[i].line) +
                                  ": the expected conflict does not occur");
    // Token 1 is the terminal the conflict is on; the first token that can tell the actions apart
    // is number 2, the depth at which buildNode() starts.
    if (!resolved_.empty() && g_.maxDepth < 2)
        throw GenerationError("conflicts need lookahead, but the grammar allows a depth of 1");

    for (ResolvedConflict& r : resolved_) {
        const Conflict& c = r.conflict;
        budget_ = kSimulationBudget;
        std::vector<StackSet> alternatives;
        // alternatives[i] holds the stacks possible after c.actions[i] has consumed the conflict's
        // terminal. buildNode() relies on this shared index to get from a surviving alternative
        // back to its action.
        for (const Action& act : c.actions) {
            StackSet out, seen;
            apply({c.state}, act, c.terminal, out, seen);
            alternatives.push_back(out);
        }
        try {
            r.rootNode = buildNode(2, r, alternatives);
        } catch (const GenerationError& e) {
            throw GenerationError("conflict in state " + std::to_string(c.state) + " on " +
                                  g_.symbolNames[c.terminal] + ": " + e.what());
        }
        // The index is the offset of r within resolved_, which holds because resolved_ does not
        // grow during this loop.
        conflictAt_[c.state][c.terminal] = static_cast<int>(&r - resolved_.data());
    }
    stats_.lookaheadNodes = static_cast<int>(nodes_.size());
    for (const LookaheadNode& node : nodes_) stats_.greatestDepth = std::max(stats_.greatestDepth, node.depth);
}

// Carries out one action and follows it until the terminal is consumed. A shift or an accept ends
// in `out`; a reduction leaves the terminal unread, so step() looks it up again in the new top
// state. `seen` holds the stacks already reached by reductions on this terminal.
void TableBuilder::apply(const Stack& stack, const Action& action, int terminal, StackSet& out, StackSet& seen) {
    if (--budget_ < 0) throw GenerationError("the lookahead simulation does not end");
    switch (action.kind) {
    case Action::Shift: {
        Stack next = stack;
        next.push_back(action.target);
        out.insert(next);
        return;
    }
    case Action::Accept:
        out.insert(kAccepted);
        return;
    case Action::Reduce:
        break;
    }
    int length = a_.rhsLength(action.target);
    // The bottom of a simulated stack is unknown: every state that can lie below it is tried.
    std::vector<Stack> candidates = {stack};
    // Extends the stack downwards until one state remains below the popped part. With stack {5}
    // and length 2, {5} grows to {p,5} and {q,p,5}; popping two leaves {q}, which supplies the
    // goto. The loop goes by index because push_back may move the elements.
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (static_cast<int>(candidates[i].size()) > length) continue;
        for (int pred : a_.states()[candidates[i][0]].predecessors) {
            Stack longer;
            longer.reserve(candidates[i].size() + 1);
            longer.push_back(pred);
            longer.insert(longer.end(), candidates[i].begin(), candidates[i].end());
            candidates.push_back(std::move(longer));
        }
        if (--budget_ < 0) throw GenerationError("the lookahead simulation does not end");
    }
    for (const Stack& base : candidates) {
        if (static_cast<int>(base.size()) <= length) continue;
        Stack next(base.begin(), base.end() - length);
        const auto& transitions = a_.states()[next.back()].transitions;
        auto go = transitions.find(a_.lhs(action.target));
        // A state below without a goto on the left side cannot be the context of this reduction,
        // so that candidate is dropped.
        if (go == transitions.end()) continue;
        next.push_back(go->second);
        // A stack met before is not followed again, which ends cycles of reductions that return to
        // the same stack. Cycles that keep growing the stack are stopped by the budget.
        if (seen.insert(next).second) step(next, terminal, out, seen);
    }
}

void TableBuilder::step(const Stack& stack, int terminal, StackSet& out, StackSet& seen) {
    // This test must come before the look-up below, since -1 is no state index.
    if (stack == kAccepted) {
        if (terminal == g_.eofTerminal) out.insert(stack);
        return;
    }
    const auto& actions = a_.states()[stack.back()].actions;
    auto it = actions.find(terminal);
    // The stack dies here: adding nothing to `out` is how an alternative is ruled out.
    if (it == actions.end()) return;
    // A further conflict met during the simulation is not decided here; each of its actions is
    // followed.
    for (const Action& act : it->second) apply(stack, act, terminal, out, seen);
}

// Gives the stacks that remain once the terminal has been read; an empty result means none of them
// accepts it.
TableBuilder::StackSet TableBuilder::advance(const StackSet& from, int terminal) {
    StackSet out, seen;
    for (const Stack& stack : from) step(stack, terminal, out, seen);
    return out;
}

// Decides the conflict on token number `depth` and returns the node's index in nodes_. For each
// terminal it advances the live alternatives: one survivor settles the action, several need a
// child node for the next token. Children are finished before their parent, so their indices are
// known when the parent's key is made.
int TableBuilder::buildNode(int depth, const ResolvedConflict& r, const std::vector<StackSet>& alternatives) {
    const Conflict& c = r.conflict;
    const ExpectedConflict& expected = g_.expectedConflicts[r.expectedIndex];
    LookaheadNode node;
    node.depth = depth;
    std::map<Action, int> finals;
    for (int u = 1; u <= g_.terminalCount; ++u) {
        std::vector<StackSet> next(alternatives.size());
        std::vector<int> viable;
        for (size_t i = 0; i < alternatives.size(); ++i) {
            if (alternatives[i].empty()) continue;
            next[i] = advance(alternatives[i], u);
            if (!next[i].empty()) viable.push_back(static_cast<int>(i));
        }
        if (viable.empty()) continue;
        LookaheadNode::Entry e;
        e.terminal = u;
        if (viable.size() == 1) {
            e.action = c.actions[viable[0]];
            ++finals[e.action];
        } else {
            if (depth >= g_.maxDepth) {
                std::string which;
                for (int i : viable) which += " " + describeAction(c.actions[i]);
                throw GenerationError("token " + std::to_string(depth) + " (" + g_.symbolNames[u] +
                                      ") still allows" + which);
            }
            // Sized by the actions, not by the survivors, so that position i still means
            // c.actions[i]. Ruled-out alternatives stay empty and are skipped one level down.
            std::vector<StackSet> deeper(c.actions.size());
            for (int i : viable) deeper[i] = std::move(next[i]);
            e.child = buildNode(depth + 1, r, deeper);
        }
        node.entries.push_back(e);
    }
    // Tokens without an entry take the grammar's "otherwise" action, else the most
    // frequent settled one; tokens that no alternative accepts need no entry either, since
    // the driver reports them once they become current.
    node.defaultAction = c.actions[0];
    int best = -1;
    for (auto& [act, count] : finals)
        if (count > best) {
            best = count;
            node.defaultAction = act;
        }
    if (expected.hasOtherwise)
        for (const Action& act : c.actions)
            if (toExpected(act) == expected.otherwise) node.defaultAction = act;
    std::vector<LookaheadNode::Entry> kept;
    // Entries that repeat the default are left out. If three tokens settle on a shift and one on a
    // reduction, the shift becomes the default and one entry remains, unless "otherwise" chose
    // differently. Entries with a child must stay.
    for (const auto& e : node.entries)
        if (e.child >= 0 || !(e.action == node.defaultAction)) kept.push_back(e);
    node.entries = kept;

    // Equal nodes are stored once, even across conflicts. The key covers depth, default and all
    // entries, so sharing changes neither a decision nor the depth statistics.
    std::vector<int> key = {depth, node.defaultAction.kind, node.defaultAction.target};
    for (const auto& e : node.entries) {
        key.insert(key.end(), {e.terminal, e.child, e.action.kind, e.action.target});
    }
    auto [it, fresh] = nodeIndex_.emplace(key, static_cast<int>(nodes_.size()));
    if (fresh) nodes_.push_back(node);
    return it->second;
}

// Action values lie in consecutive ranges, so the number alone tells the kind. With w3_ = 10 and
// w6_ = 20, reductions are 1 to 10, states 11 to 30, accept 31, error 32 and shifts into folded
// states 33 to 42; lookahead values begin at 43. State numbers must have been assigned before.
std::uint16_t TableBuilder::encode(const Action& action) const {
    int w11 = w3_ + w6_ + 1, w12 = w11 + 1;
    switch (action.kind) {
    case Action::Shift: {
        int p = a_.foldedProduction(action.target);
        return p ? checked(w12 + p, "shift-reduce value") : static_cast<std::uint16_t>(stateNumber_[action.target]);
    }
    case Action::Reduce: return static_cast<std::uint16_t>(action.target);
    case Action::Accept: return static_cast<std::uint16_t>(w11);
    }
    return 0;
}

// Returns a production for a folded target and a state number otherwise. State numbers start above
// w3_, so the two cannot be confused; 0 means there is no transition.
std::uint16_t TableBuilder::gotoValue(int state, int nonterminal) const {
    const auto& tr = a_.states()[state].transitions;
    auto it = tr.find(nonterminal);
    if (it == tr.end()) return 0;
    int p = a_.foldedProduction(it->second);
    return static_cast<std::uint16_t>(p ? p : stateNumber_[it->second]);
}

std::uint16_t TableBuilder::terminalValue(int state, int terminal) const {
    auto c = conflictAt_[state].find(terminal);
    int w13 = 2 * w3_ + w6_ + 2;
    // The conflict is looked up first because the state's action list still holds all the
    // competing actions.
    if (c != conflictAt_[state].end()) return checked(w13 + nodeBase_[resolved_[c->second].rootNode], "lookahead value");
    const auto& acts = a_.states()[state].actions;
    auto it = acts.find(terminal);
    if (it == acts.end()) return defaultAction_[state];
    return encode(it->second.front());
}

// Stores the most frequent target of each nonterminal once, in p5, and only the exceptions per
// state, with the rows laid over one another in p1 and p2. The position found for a row becomes
// the state's number.
void TableBuilder::packGotos() {
    const auto& states = a_.states();
    int nT = g_.terminalCount, nN = g_.tableNonterminalCount();
    // Goto targets by identity: a state index, or minus the production of a folded state.
    auto keyOf = [&](int target) { int p = a_.foldedProduction(target); return p ? -p : target; };
    std::vector<std::map<int, int>> counts(nN + 1);
    for (size_t s = 0; s < states.size(); ++s) {
        if (a_.foldedProduction(static_cast<int>(s))) continue;
        for (auto& [sym, target] : states[s].transitions)
            if (!g_.isTerminal(sym)) ++counts[sym - nT][keyOf(target)];
    }
    std::vector<int> defaultKey(nN + 1, 0);
    std::vector<bool> hasDefault(nN + 1, false);
    for (int x = 1; x <= nN; ++x) {
        int best = 0;
        for (auto& [key, count] : counts[x])
            if (count > best) {
                best = count;
                defaultKey[x] = key;
                hasDefault[x] = true;
            }
    }
    struct Row { int state; std::vector<int> columns; };
    std::vector<Row> rows;
    for (size_t s = 0; s < states.size(); ++s) {
        if (a_.foldedProduction(static_cast<int>(s))) continue;
        Row row{static_cast<int>(s), {}};
        // Only existing gotos that differ from the default need a slot. A missing goto is not
        // recorded, as a correct LR parse does not ask for it.
        for (auto& [sym, target] : states[s].transitions)
            if (!g_.isTerminal(sym) && keyOf(target) != defaultKey[sym - nT]) row.columns.push_back(sym - nT);
        rows.push_back(row);
    }
    // Long rows are the hardest to fit, so they go first while there are few used slots. The
    // stable sort keeps the result the same from run to run.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.columns.size() > b.columns.size(); });
    std::vector<bool> used;
    auto isUsed = [&](size_t i) { return i < used.size() && used[i]; };
    auto use = [&](size_t i) {
        if (i >= used.size()) used.resize(i + 256, false);
        used[i] = true;
    };
    stateNumber_.assign(states.size(), 0);
    int highest = w3_;
    for (const Row& row : rows) {
        // Slot n is reserved along with n + x for each exception. With w3_ = 10, a row with
        // columns 2 and 5 takes n = 11 and slots 11, 13 and 16; a following row with column 2 fits
        // at n = 12 with slot 14. Slots 1 to w3_ belong to the productions.
        int n = w3_ + 1;
        for (;; ++n) {
            if (isUsed(n)) continue;
            bool fits = true;
            for (int x : row.columns)
                if (isUsed(n + x)) {
                    fits = false;
                    break;
                }
            if (fits) break;
        }
        stateNumber_[row.state] = n;
        use(n);
        highest = std::max(highest, n);
        for (int x : row.columns) {
            use(n + x);
            highest = std::max(highest, n + x);
        }
    }
    w6_ = highest - w3_;
    int w11 = w3_ + w6_ + 1, w12 = w11 + 1;
    // This is the largest of the fixed offsets, so the check also covers the plain casts of state
    // numbers and of the accept and error values.
    checked(2L * w3_ + w6_ + 2, "lookahead offset");

    // p1 has nN words more than p2, so the check at n + x stays inside the array for the highest
    // state number and any nonterminal.
    tables_.p1.assign(w3_ + w6_ + nN, 0);
    tables_.p2.assign(w3_ + w6_, 0);
    tables_.p5.assign(nN, static_cast<std::uint16_t>(w12));
    for (int p = 1; p <= w3_; ++p) {
        tables_.p1[p - 1] = static_cast<std::uint16_t>(a_.rhsLength(p) - 1);   // 65535 when empty
        tables_.p2[p - 1] = static_cast<std::uint16_t>(a_.lhs(p) - nT);
    }
    for (int x = 1; x <= nN; ++x) {
        if (!hasDefault[x]) continue;
        int key = defaultKey[x];
        tables_.p5[x - 1] = static_cast<std::uint16_t>(key < 0 ? -key : stateNumber_[key]);
    }
    for (const Row& row : rows) {
        int n = stateNumber_[row.state];
        for (int x : row.columns) {
            // The column alone identifies the owner: two states with different numbers cannot
            // reach the same slot with the same x. On a mismatch the look-up falls back to p5.
            tables_.p1[n + x - 1] = static_cast<std::uint16_t>(x);
            tables_.p2[n + x - 1] = gotoValue(row.state, x + nT);
        }
    }
}

// Lays out the terminal rows like the goto rows: the base slot in p4 holds the row's default, slot
// b + t holds an exception, and p3 holds t as its check. States and lookahead nodes share the
// arrays.
void TableBuilder::packActions() {
    const auto& states = a_.states();
    int w11 = w3_ + w6_ + 1, w12 = w11 + 1, w13 = w12 + w3_;
    // Rows: the kept states, then the lookahead nodes. An entry's value is filled in after
    // the bases are known, since lookahead values name the bases of nodes.
    struct Row {
        bool node;
        int index;
        std::vector<int> columns;
    };
    std::vector<Row> rows;
    std::map<std::vector<int>, int> sameRow;
    std::vector<int> sharesRowOf(states.size(), -1);
    defaultAction_.assign(states.size(), static_cast<std::uint16_t>(w12));
    for (size_t s = 0; s < states.size(); ++s) {
        if (a_.foldedProduction(static_cast<int>(s))) continue;
        // The most frequent reduction becomes the default. Terminals without an action then take
        // it as well, so an error may show only after some reductions, though still before the
        // token is shifted.
        std::map<int, int> reduceCounts;
        for (auto& [t, acts] : states[s].actions)
            if (acts.size() == 1 && acts[0].kind == Action::Reduce) ++reduceCounts[acts[0].target];
        int best = 0;
        for (auto& [p, count] : reduceCounts)
            if (count > best) {
                best = count;
                defaultAction_[s] = static_cast<std::uint16_t>(p);
            }
        Row row{false, static_cast<int>(s), {}};
        // States with the same row share one base: the look-ups cannot tell them apart.
        std::vector<int> key = {defaultAction_[s]};
        for (auto& [t, acts] : states[s].actions) {
            bool conflict = acts.size() > 1;
            if (conflict || encode(acts[0]) != defaultAction_[s]) {
                row.columns.push_back(t);
                key.push_back(t);
                // Node bases are not known yet, so a conflict is keyed by its node: node 0 gives
                // -1, node 3 gives -4. Being negative, these cannot equal an encoded action.
                key.push_back(conflict ? -1 - resolved_[conflictAt_[s].at(t)].rootNode : encode(acts[0]));
            }
        }
        auto [it, fresh] = sameRow.emplace(key, static_cast<int>(s));
        if (fresh) rows.push_back(row);
        else sharesRowOf[s] = it->second;
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Row row{true, static_cast<int>(i), {}};
        for (const auto& e : nodes_[i].entries) row.columns.push_back(e.terminal);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.columns.size() > b.columns.size(); });
    std::vector<bool> used;
    auto isUsed = [&](size_t i) { return i < used.size() && used[i]; };
    auto use = [&](size_t i) {
        if (i >= used.size()) used.resize(i + 1024, false);
        used[i] = true;
    };
    std::vector<int> stateBase(states.size(), 0);
    nodeBase_.assign(nodes_.size(), 0);
    int highestBase = 0, highestSlot = 0;
    for (const Row& row : rows) {
        int b = 1;
        for (;; ++b) {
            // The base slot is reserved too, which gives each row its own base and its own place
            // for the default.
            if (isUsed(b)) continue;
            bool fits = true;
            for (int t : row.columns)
                if (isUsed(b + t)) {
                    fits = false;
                    break;
                }
            if (fits) break;
        }
        (row.node ? nodeBase_[row.index] : stateBase[row.index]) = b;
        use(b);
        highestBase = std::max(highestBase, b);
        highestSlot = std::max(highestSlot, b);
        for (int t : row.columns) {
            use(b + t);
            highestSlot = std::max(highestSlot, b + t);
        }
    }
    // Child entries below are cast without a check of their own; this bound on the greatest base
    // covers them.
    checked(w13 + highestBase, "lookahead value");
    // p3 is probed at b + t for any terminal, so it must reach past the last base by the terminal
    // count; p4 is read only at a base or after a matching check. With highest base 40, 30
    // terminals and highest slot 52, p3 has 70 words and p4 has 52.
    int w7 = highestBase + g_.terminalCount, w8 = highestSlot;
    checked(w7, "length of the check array");
    tables_.p3.assign(w7, 0);
    tables_.p4.assign(w8, 0);
    for (const Row& row : rows) {
        if (row.node) {
            const LookaheadNode& node = nodes_[row.index];
            int b = nodeBase_[row.index];
            tables_.p4[b - 1] = encode(node.defaultAction);
            for (const auto& e : node.entries) {
                tables_.p3[b + e.terminal - 1] = static_cast<std::uint16_t>(e.terminal);
                tables_.p4[b + e.terminal - 1] =
                    e.child >= 0 ? static_cast<std::uint16_t>(w13 + nodeBase_[e.child]) : encode(e.action);
            }
        } else {
            int b = stateBase[row.index];
            tables_.p4[b - 1] = defaultAction_[row.index];
            for (int t : row.columns) {
                tables_.p3[b + t - 1] = static_cast<std::uint16_t>(t);
                tables_.p4[b + t - 1] = terminalValue(row.index, t);
            }
        }
    }
    // Links each numbered state to its row through the slot packGotos() reserved at its number. A
    // state without a row of its own takes the base of the state that has the same row.
    for (size_t s = 0; s < states.size(); ++s) {
        if (!stateNumber_[s]) continue;
        int base = sharesRowOf[s] >= 0 ? stateBase[sharesRowOf[s]] : stateBase[s];
        tables_.p2[stateNumber_[s] - 1] = static_cast<std::uint16_t>(base);
    }

    std::vector<std::uint16_t>& h = tables_.header;
    h.assign(kHeaderWords, 0);
    h[kMark] = kTableMark;
    h[kTerminals] = checked(g_.terminalCount, "terminals");
    h[kNonterminals] = checked(g_.tableNonterminalCount(), "nonterminals");
    h[kProductions] = checked(w3_, "productions");
    h[kStates] = checked(stats_.states, "states");
    h[kGotoCheckLength] = checked(w6_ + g_.tableNonterminalCount(), "goto check length");
    h[kIndexRange] = checked(w6_, "index range");
    h[kCheckLength] = static_cast<std::uint16_t>(w7);
    h[kActionLength] = static_cast<std::uint16_t>(w8);
    h[kStartState] = static_cast<std::uint16_t>(stateNumber_[a_.startState()]);
    h[kEndTerminal] = static_cast<std::uint16_t>(g_.eofTerminal);
    h[kAccept] = static_cast<std::uint16_t>(w11);
    h[kError] = static_cast<std::uint16_t>(w12);
    h[kLookaheadOffset] = static_cast<std::uint16_t>(w13);
    h[kDepth] = static_cast<std::uint16_t>(stats_.greatestDepth);
}

// Writes the symbol count, then one record of equal size per symbol: the length word and
// kNameWidth bytes. Symbol s therefore starts at 2 + (s - 1) * (2 + kNameWidth).
void TableBuilder::buildNameTable() {
    std::vector<std::uint8_t>& out = tables_.names;
    putWord(out, static_cast<unsigned>(g_.symbolCount()));
    for (int s = 1; s <= g_.symbolCount(); ++s) {
        std::string name = g_.tableNames[s].substr(0, kNameWidth);
        // The length is written before the padding, so a reader can tell the name from the spaces
        // after it.
        putWord(out, static_cast<unsigned>(name.size()));
        name.resize(kNameWidth, ' ');
        out.insert(out.end(), name.begin(), name.end());
    }
}

}  // namespace lalr
