// What the map and user-interface I/O writers share: the target groups that
// decide their branches and a line writer that takes explicit site numbers.
#pragma once

#include <initializer_list>
#include <string>

#include "astring.h"
#include "cobolwriter.h"

class Module;

namespace mapio {

// The targets whose programs end the task while the user answers.
bool monitorTarget();
// The targets that converse in one task.
bool dialogTarget();
constexpr int kKS700 = 11;

// Code lines of one writer at the site numbers its callers give.
struct Writer {
  Module& m;
  void operator()(unsigned long site, size_t indent, const std::string& text) const {
    cobol::line(m, site, indent, AString(text));
  }
  void blank(unsigned long site) const { cobol::blankLine(m, site); }
  // Separator, comment text `number` (with `insert` when given), separator.
  void commentBlock(unsigned long separatorSite, unsigned long textSite, unsigned long closingSite,
                    unsigned long number, const AString* insert = nullptr) const;
  // The CALL of the runtime services program at `indent`, its arguments at
  // `argIndent`, from `site` on.
  void call(unsigned long site, size_t indent, size_t argIndent, std::initializer_list<std::string> args) const {
    cobol::runtimeCall(m, site, indent, argIndent, args);
  }
  // IF QYWRTS-TERMINATE / GO TO QYWTERMINATE / END-IF from `site` on.
  void terminateTest(unsigned long site, size_t indent, size_t jumpIndent) const {
    cobol::terminateTest(m, site, indent, jumpIndent);
  }
};

}  // namespace mapio
