/*
 * Splits the productions into numbered items, grows the states from the start item, spreads
 * lookahead sets over them until nothing changes, and reads the actions off the result. The stages
 * share the member tables and each uses what earlier ones filled in, so the constructor's order of
 * calls matters. A lookahead set belongs to an item by its position in the state's item list, so
 * that list must keep its order once the states are built. Conflicts are recorded with all their
 * actions and are not resolved here.
 */
#include "automaton.h"

#include <algorithm>
#include <deque>
#include <set>

namespace lalr {

// Both sets must be built for the same terminal count, because other is indexed by this set's word
// count. The result drives the loops that run until nothing changes, so it may be true only when a
// bit was really new.
bool TerminalSet::merge(const TerminalSet& other) {
    bool changed = false;
    for (size_t i = 0; i < bits_.size(); ++i) {
        std::uint64_t next = bits_[i] | other.bits_[i];
        if (next != bits_[i]) {
            bits_[i] = next;
            changed = true;
        }
    }
    return changed;
}

bool TerminalSet::empty() const {
    return std::all_of(bits_.begin(), bits_.end(), [](std::uint64_t w) { return w == 0; });
}

// Each production gets consecutive ids, one per dot position, so item + 1 is the same item with
// the dot moved on by one symbol. Production 0 has two symbols and takes ids 0 to 2, so production
// 1 starts at id 3.
Automaton::Automaton(const Grammar& grammar) : g_(grammar) {
    int productions = g_.productionCount();
    productionsOf_.assign(g_.symbolCount() + 1, {});
    for (int p = 0; p <= productions; ++p) {
        itemBase_.push_back(static_cast<int>(itemProduction_.size()));
        for (int d = 0; d <= rhsLength(p); ++d) {
            itemProduction_.push_back(p);
            itemDot_.push_back(d);
        }
        // Production 0 is left out, so closure never adds its item.
        if (p > 0) productionsOf_[lhs(p)].push_back(p);
    }
    computeFirstSets();
    buildLr0();
    computeLookaheads();
    buildActions();
}

// Production 0 is not read from the grammar's list: this method, lhs and rhsSymbol answer for it
// and must agree on its two symbols.
int Automaton::rhsLength(int production) const {
    return production == 0 ? 2 : static_cast<int>(g_.productions[production].rhs.size());
}

int Automaton::lhs(int production) const {
    return production == 0 ? g_.acceptSymbol : g_.productions[production].lhs;
}

int Automaton::rhsSymbol(int production, int index) const {
    if (production == 0) return index == 0 ? g_.startSymbol : g_.eofTerminal;
    return g_.productions[production].rhs[index];
}

void Automaton::computeFirstSets() {
    int n = g_.symbolCount();
    nullable_.assign(n + 1, false);
    first_.assign(n + 1, TerminalSet(g_.terminalCount));
    for (int t = 1; t <= g_.terminalCount; ++t) first_[t].insert(t);
    bool changed = true;
    // A left side collects the first sets of its symbols up to and including the first one that is
    // not nullable. For A -> B c with B nullable and b in its first set, A gets b and c. A newly
    // nullable symbol uncovers the symbols behind it, so it also forces another pass.
    while (changed) {
        changed = false;
        for (int p = 1; p <= g_.productionCount(); ++p) {
            int a = lhs(p);
            bool allNullable = true;
            for (int s : g_.productions[p].rhs) {
                if (first_[a].merge(first_[s])) changed = true;
                if (!nullable_[s]) {
                    allNullable = false;
                    break;
                }
            }
            // An empty right side skips the loop above and makes its left side nullable at once.
            if (allNullable && !nullable_[a]) {
                nullable_[a] = true;
                changed = true;
            }
        }
    }
}

std::vector<int> Automaton::closure(const std::vector<int>& kernel) const {
    std::vector<int> items = kernel;
    std::vector<bool> added(g_.symbolCount() + 1, false);
    // The list grows while it is walked, so an index is used, not an iterator. Kernel items stay
    // in front, as kernelSize requires.
    for (size_t i = 0; i < items.size(); ++i) {
        int p = itemProduction(items[i]), d = itemDot(items[i]);
        if (d == rhsLength(p)) continue;
        int next = rhsSymbol(p, d);
        // One mark per nonterminal is enough to avoid duplicates, since its productions are added
        // together.
        if (g_.isTerminal(next) || added[next]) continue;
        added[next] = true;
        for (int q : productionsOf_[next]) items.push_back(itemBase_[q]);
    }
    return items;
}

void Automaton::buildLr0() {
    std::map<std::vector<int>, int> byKernel;
    State start;
    start.items = {itemBase_[0]};
    start.kernelSize = 1;
    byKernel[start.items] = 0;
    states_.push_back(start);
    // states_ is also the work list: states appended below are expanded by later rounds.
    for (size_t s = 0; s < states_.size(); ++s) {
        // push_back below may move the states, so the loop works on its own copy of the items and
        // indexes states_ afresh each time.
        std::vector<int> items = closure(states_[s].items);
        states_[s].items = items;
        std::map<int, std::vector<int>> advanced;
        for (int item : items) {
            int p = itemProduction(item), d = itemDot(item);
            if (d == rhsLength(p)) continue;
            int next = rhsSymbol(p, d);
            if (p == 0 && next == g_.eofTerminal) continue;   // accepting: no state after the end of input
            advanced[next].push_back(item + 1);
        }
        for (auto& [symbol, kernel] : advanced) {
            // Kernels are compared as vectors, so without one fixed order the same set of items
            // could become two states.
            std::sort(kernel.begin(), kernel.end());
            // The size is the index a new state is about to get; for a known kernel, emplace
            // leaves the older index in place.
            auto [it, fresh] = byKernel.emplace(kernel, static_cast<int>(states_.size()));
            if (fresh) {
                State next;
                next.items = kernel;
                next.kernelSize = static_cast<int>(kernel.size());
                next.accessSymbol = symbol;
                states_.push_back(std::move(next));
            }
            states_[s].transitions[symbol] = it->second;
        }
    }
    for (size_t s = 0; s < states_.size(); ++s)
        for (auto& [symbol, target] : states_[s].transitions) states_[target].predecessors.push_back(static_cast<int>(s));
}

void Automaton::computeLookaheads() {
    struct Edge {
        int from, to;
        TerminalSet first;
        bool passThrough;
    };
    size_t n = states_.size();
    std::vector<std::vector<Edge>> inner(n);
    // Inner edges run from an item to the closure items it brings in, outer edges from an item to
    // its advanced form in the next state.
    std::vector<std::vector<std::pair<int, std::pair<int, int>>>> outer(n);   // pos -> (state, pos)
    for (size_t s = 0; s < n; ++s) {
        State& st = states_[s];
        st.lookaheads.assign(st.items.size(), TerminalSet(g_.terminalCount));
        std::map<int, int> posOf;
        for (size_t i = 0; i < st.items.size(); ++i) posOf[st.items[i]] = static_cast<int>(i);
        for (size_t i = 0; i < st.items.size(); ++i) {
            int item = st.items[i], p = itemProduction(item), d = itemDot(item);
            if (d == rhsLength(p)) continue;
            int next = rhsSymbol(p, d);
            if (!(p == 0 && next == g_.eofTerminal)) {
                const State& target = states_[st.transitions.at(next)];
                // An advanced item has its dot past 0, so it is found among the target's kernel
                // items.
                auto found = std::find(target.items.begin(), target.items.begin() + target.kernelSize, item + 1);
                outer[s].push_back({static_cast<int>(i),
                                    {st.transitions.at(next), static_cast<int>(found - target.items.begin())}});
            }
            if (g_.isTerminal(next)) continue;
            // Collects what can follow the nonterminal inside this item. For A -> x . B C d with C
            // nullable and c in its first set, that is c and d; d is not nullable, so the item's
            // own lookaheads do not pass through. For production 0 it yields the end of input,
            // from which the other lookaheads start.
            TerminalSet first(g_.terminalCount);
            bool nullableRest = true;
            for (int k = d + 1; k < rhsLength(p) && nullableRest; ++k) {
                int sym = rhsSymbol(p, k);
                first.merge(first_[sym]);
                nullableRest = nullable_[sym];
            }
            for (int q : productionsOf_[next])
                inner[s].push_back({static_cast<int>(i), posOf.at(itemBase_[q]), first, nullableRest});
        }
    }
    std::deque<int> work;
    std::vector<bool> queued(n, true);
    for (size_t s = 0; s < n; ++s) work.push_back(static_cast<int>(s));
    while (!work.empty()) {
        int s = work.front();
        work.pop_front();
        // Cleared before the state is processed, so that a transition from the state to itself can
        // queue it again.
        queued[s] = false;
        State& st = states_[s];
        bool changed = true;
        // Closure items can feed each other in a cycle, so the edges are repeated until stable
        // before anything is sent to other states.
        while (changed) {
            changed = false;
            for (const Edge& e : inner[s]) {
                if (st.lookaheads[e.to].merge(e.first)) changed = true;
                if (e.passThrough && e.from != e.to && st.lookaheads[e.to].merge(st.lookaheads[e.from])) changed = true;
            }
        }
        for (auto& [pos, target] : outer[s]) {
            // The merge has to come first in this condition: a target that is already queued must
            // still receive the new lookaheads.
            if (states_[target.first].lookaheads[target.second].merge(st.lookaheads[pos]) && !queued[target.first]) {
                queued[target.first] = true;
                work.push_back(target.first);
            }
        }
    }
}

void Automaton::buildActions() {
    for (size_t s = 0; s < states_.size(); ++s) {
        State& st = states_[s];
        // The set drops repeated shifts of one terminal and sorts by kind, then target: a shift to
        // state 7 comes before a reduction by 2, and that before one by 5.
        std::map<int, std::set<Action>> acts;
        for (size_t i = 0; i < st.items.size(); ++i) {
            int item = st.items[i], p = itemProduction(item), d = itemDot(item);
            if (d == rhsLength(p)) {
                for (int t = 1; t <= g_.terminalCount; ++t)
                    if (st.lookaheads[i].contains(t)) acts[t].insert({Action::Reduce, p});
                continue;
            }
            int next = rhsSymbol(p, d);
            if (!g_.isTerminal(next)) continue;
            // Tested before the shift because buildLr0 makes no transition on the end of input, so
            // at() would throw here.
            if (p == 0) acts[next].insert({Action::Accept, 0});
            else acts[next].insert({Action::Shift, st.transitions.at(next)});
        }
        for (auto& [t, set] : acts) {
            st.actions[t].assign(set.begin(), set.end());
            if (set.size() > 1) conflicts_.push_back({static_cast<int>(s), t, st.actions[t]});
        }
    }
}

// Lookaheads play no part: the one complete item is the only thing the state can do. 0 can mean
// "none" because production 0 is never complete in a state.
int Automaton::foldedProduction(int state) const {
    const State& st = states_[state];
    if (state == 0 || st.items.size() != 1 || !itemComplete(st.items[0])) return 0;
    return itemProduction(st.items[0]);
}

// For A -> B c this gives "A -> B . c" with the dot at 1 and "A -> B c ." at 2; an empty
// production gives "A -> .".
std::string Automaton::describeItem(int item) const {
    int p = itemProduction(item), d = itemDot(item);
    std::string s = g_.symbolNames[lhs(p)] + " ->";
    for (int k = 0; k < rhsLength(p); ++k) {
        if (k == d) s += " .";
        s += " " + g_.symbolNames[rhsSymbol(p, k)];
    }
    if (d == rhsLength(p)) s += " .";
    return s;
}

}  // namespace lalr
