// Random sentences of a statement grammar and their spelling, shared by the
// peer tests of both statement languages.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "grammar.h"

namespace parser_peer {

// The terminals with a spelling of their own, and those a text cannot hold.
struct Vocabulary {
  // Terminal numbers as the grammar counts them, so they must be changed together with the
  // grammar.
  int identifier, integer, real, string;
  std::vector<int> unusable;
};

// Random sentences of the grammar, as words.
class Sentences {
 public:
  Sentences(const lalr::Grammar& g, Vocabulary v) : g_(g), v_(std::move(v)), height_(g.symbolCount() + 1, 1 << 20) {
    for (int t = 1; t <= g.terminalCount; ++t) height_[t] = usable(t) ? 1 : 1 << 20;
    // Finds the least derivation height of every symbol by repeating until nothing drops. Usable
    // terminals have height 1, and 1 << 20 stands for "cannot be finished". A symbol that derives
    // one terminal gets 2, and one that needs that symbol gets 3. Heights only fall, so the loop
    // ends.
    for (bool changed = true; changed;) {
      changed = false;
      for (int p = 1; p <= g.productionCount(); ++p) {
        int h = productionHeight(p);
        if (h < height_[g.productions[p].lhs]) {
          height_[g.productions[p].lhs] = h;
          changed = true;
        }
      }
    }
  }

  std::vector<std::string> make(std::mt19937& random, int statements) {
    std::vector<std::string> words;
    int list = g_.findSymbol("<processing_statement>");
    for (int i = 0; i < statements; ++i) expand(list, 0, random, words);
    return words;
  }

  std::string spelling(int t, std::mt19937& random) const {
    static const char* const kNames[] = {"A", "B1", "REC", "X-Y", "F_2"};
    if (t == v_.identifier) return kNames[random() % 5];
    if (t == v_.integer) return random() % 2 ? "12" : "3";
    if (t == v_.real) return "1.5";
    if (t == v_.string) return random() % 2 ? "'X'" : "' '";
    std::string name = g_.symbolNames[t];
    // Strips the quotes from a quoted grammar name, so "=" in quotes is written as a bare equals
    // sign.
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
    return name;
  }

  bool usable(int t) const { return std::find(v_.unusable.begin(), v_.unusable.end(), t) == v_.unusable.end(); }

 private:
  // An empty right side gives 1; one unfinishable symbol lifts the production past the limit.
  int productionHeight(int p) const {
    int h = 1;
    for (int s : g_.productions[p].rhs) h = std::max(h, height_[s] + 1);
    return h;
  }

  void expand(int symbol, int depth, std::mt19937& random, std::vector<std::string>& words) {
    if (g_.isTerminal(symbol)) {
      words.push_back(spelling(symbol, random));
      return;
    }
    std::vector<int> choices;
    // Productions that could never end in words are left out. The symbol needs at least one that
    // can, which holds for all symbols of a chosen production.
    for (int p = 1; p <= g_.productionCount(); ++p)
      if (g_.productions[p].lhs == symbol && productionHeight(p) < (1 << 20)) choices.push_back(p);
    int chosen = choices[random() % choices.size()];
    // Past depth 6 the lowest production wins, so the height shrinks at each further level and the
    // recursion must end.
    if (depth > 6) {
      // Deep enough: the shortest way down.
      for (int p : choices)
        if (productionHeight(p) < productionHeight(chosen)) chosen = p;
    }
    for (int s : g_.productions[chosen].rhs) expand(s, depth + 1, random, words);
  }

  // Held by reference, so the grammar must outlive this object.
  const lalr::Grammar& g_;
  Vocabulary v_;
  std::vector<int> height_;
};

// The blank keeps neighbouring words apart: A and 12 become A 12, not the single name A12.
inline std::string join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) {
    if (!text.empty()) text += ' ';
    text += w;
  }
  return text;
}

}  // namespace parser_peer
