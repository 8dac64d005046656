// Random sentences of a grammar for the tests that compare a parser with a
// peer built from the same grammar file: a leftmost derivation that prefers the
// shortest production once it runs deep. Productions with the error token are
// not used. A sentence is a list of terminal numbers plus 256.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "grammar.h"

namespace lalr {

class SentenceMaker {
 public:
  explicit SentenceMaker(const std::string& grammarPath)
      : g_(readGrammarFile(grammarPath)), errorToken_(g_.findSymbol("error")) {
    height_.assign(g_.symbolCount() + 1, 1 << 20);
    for (int t = 1; t <= g_.terminalCount; ++t) height_[t] = 0;
    for (bool changed = true; changed;) {
      changed = false;
      for (int p = 1; p <= g_.productionCount(); ++p) {
        const auto& prod = g_.productions[p];
        if (usesError(p)) continue;
        int h = 0;
        for (int s : prod.rhs) h = std::max(h, height_[s]);
        if (h + 1 < height_[prod.lhs]) height_[prod.lhs] = h + 1, changed = true;
      }
    }
  }
  const Grammar& grammar() const { return g_; }
  std::vector<int> make(std::mt19937& rng) {
    std::vector<int> out;
    expand(g_.startSymbol, 0, rng, out);
    return out;
  }

 private:
  bool usesError(int p) const {
    for (int s : g_.productions[p].rhs)
      if (s == errorToken_) return true;
    return false;
  }
  void expand(int symbol, int depth, std::mt19937& rng, std::vector<int>& out) {
    if (g_.isTerminal(symbol)) {
      out.push_back(symbol + 256);
      return;
    }
    std::vector<int> choices;
    for (int p = 1; p <= g_.productionCount(); ++p) {
      if (g_.productions[p].lhs != symbol || usesError(p)) continue;
      int h = 0;
      for (int s : g_.productions[p].rhs) h = std::max(h, height_[s]);
      if (depth < 6 || h + 1 == height_[symbol]) choices.push_back(p);
    }
    if (choices.empty()) return;
    int p = choices[rng() % choices.size()];
    for (int s : g_.productions[p].rhs) expand(s, depth + 1, rng, out);
  }
  Grammar g_;
  int errorToken_;
  std::vector<int> height_;
};

}  // namespace lalr
