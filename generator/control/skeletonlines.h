// The line writer the skeleton units share: each line by the column its text
// starts in, with the unit's site numbers counted up in call order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "appl.h"
#include "astring.h"
#include "cobolwriter.h"
#include "module.h"
#include "taskset.h"

struct SkeletonLines {
  Module& m;
  unsigned long site = 1;
  void operator()(size_t column, const std::string& text) { cobol::line(m, site++, column - 1, AString(text)); }
  void all(std::initializer_list<std::pair<size_t, const char*>> list) {
    for (const auto& [column, text] : list) (*this)(column, text);
  }
  void blank() { cobol::blankLine(m, site++); }
  void commentBlock(unsigned long number) {
    cobol::commentBlock(m, site, number);
    site += 3;
  }
  // "NAME SECTION." at column 8.
  void open(const std::string& name) { (*this)(8, name + " SECTION."); }
  // "NAME-X.", "EXIT." and an empty line.
  void exit(const std::string& name) {
    cobol::closeSection(m, site, AString(name));
    site += 3;
  }
};

// `before` + name + `after`: a line that names a runtime program.
inline std::string named(const char* before, const AString& name, const char* after) {
  return before + name.str() + after;
}

// `text` as one COBOL literal: between double quotes, each double quote of it
// doubled, so the runtime reads the same bytes and the literal stays whole.
inline std::string quotedLiteral(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The transaction-monitor targets, which the skeleton treats as one group.
inline bool monitorTarget(int target) { return target == 3 || target == 5 || target == 8; }
// The batch targets, whose main programs of every type run the batch main
// line: no terminal, no segments, the application run directly.
inline bool batchTarget(int target) { return target == 1 || target == 4 || target == 7 || target == 17; }

// What most skeleton units test: the application, the target and whether the
// midrange target takes pointer SETs in place of the address program.
struct SkeletonContext {
  const Tvl_Appl& a;
  int target;
  bool setForm;
  bool anyMain() const { return a.isAnyMain(); }
  bool anyCalled() const { return a.isAnyCalled(); }
};
inline SkeletonContext skeletonContext(const Tvl_Appl& a) {
  const int target = static_cast<int>(taskSet.targSys());
  return SkeletonContext{a, target, target == 11 && !taskSet.hasCobol700OPM()};
}
