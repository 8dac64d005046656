// The audit record and the create-transaction request area by target.
#include <gtest/gtest.h>

#include "unitwriter.h"

namespace {

using Lines = std::vector<std::string>;

// Whole outputs are compared in these tests, so an added, lost or reordered line fails them just
// as a changed one does.
class AuditAreas : public UnitWriter {
 protected:
  // Strips trailing blanks so the expectations need no padding. Leading blanks stay, because the
  // starting column is part of what is checked.
  Lines trimmed(void (Task_GenAppl::*unit)(), int system) {
    Lines out;
    for (std::string l : sunkFor(unit, system, 0)) {
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  Lines audit(int system) { return trimmed(&Task_GenAppl::yrbapaud, system); }
  Lines createx(int system) { return trimmed(&Task_GenAppl::yrbapcrx, system); }
  // A data entry whose clause stands at column 40, on its own line when the
  // name reaches that column.
  static Lines entry(size_t column, const std::string& name, const std::string& clause) {
    // The sum is the last column the name fills, and its trailing blanks count. "15
    // QYWAUDIT-TVL-LENGTH  " at column 16 is 25 long, so 15 + 25 = 40 and the entry splits,
    // although its visible text ends at column 38.
    if (column - 1 + name.size() >= 40) {
      // The blanks go because trimmed() removes them from the real output too. The loop needs a
      // name with at least one nonblank character.
      std::string bare = name;
      while (bare.back() == ' ') bare.pop_back();
      return {at(column, bare), at(40, clause)};
    }
    // The sum is at most 39 here, so the unsigned subtraction cannot wrap. QYWAUDIT-ZOR-LENGTH at
    // column 12 gives 11 + 28 = 39: no fill, and the clause starts at 40.
    return {at(column, name) + std::string(39 - (column - 1 + name.size()), ' ') + clause};
  }
  static Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  // Common to both audit layouts. Each level 15 name here reaches column 40, so the six entries
  // take twelve lines.
  static Lines header() {
    return join({{at(12, "05  QYWAUDIT-TVL-MESSAGE."), at(14, "10  QYWAUDIT-HEADER.")},
                 entry(16, "15  QYWAUDIT-TVL-LENGTH  ", "PIC S9(4) COMP."),
                 entry(16, "15  QYWAUDIT-TVL-SOURCE     ", "PIC X."),
                 entry(16, "15  QYWAUDIT-TVL-RSRVD1-1   ", "PIC X."),
                 entry(16, "15  QYWAUDIT-TVL-RSRVD1-2-5 ", "PIC X(4)."),
                 entry(16, "15  QYWAUDIT-TVL-TERMID     ", "PIC X(8)."),
                 entry(16, "15  QYWAUDIT-TVL-RSRVD2     ", "PIC X(12).")});
  }
};

TEST_F(AuditAreas, NothingWithoutTheService) {
  for (int system : {1, 2, 3, 4, 5, 8}) {
    EXPECT_TRUE(audit(system).empty()) << system;
    EXPECT_TRUE(createx(system).empty()) << system;
  }
  appl_->callsAUDIT = 1;
  EXPECT_TRUE(audit(4).empty());  // target 4 only with a PSB
}

TEST_F(AuditAreas, AuditRecordByTarget) {
  appl_->callsAUDIT = 1;
  appl_->maxAuditRecdSize = 300;
  const Lines zorLength = entry(12, "05  QYWAUDIT-ZOR-LENGTH     ", "PIC S9(4) COMP.");
  const Lines first = {at(8, "01  QYWAUDIT-MESSAGE.")};
  // The 300 set above has no effect on these two targets; their data field stays at 32737.
  for (int system : {1, 2})
    EXPECT_EQ(audit(system), join({first, zorLength, header(), entry(14, "10  QYWAUDIT-DATA  ", "PIC X(32737).")}))
        << system;
  // Set only after targets 1 and 2 have passed without it, and still on for the targets checked
  // below.
  appl_->requiresPSB = 1;
  EXPECT_EQ(audit(4), join({first, zorLength, header(), entry(14, "10  QYWAUDIT-DATA  ", "PIC X(300).")}));
  // This layout has no ZOR length before the header, and adds the padded source and the JID after
  // the data.
  const Lines monitor = join({first, header(), entry(14, "10  QYWAUDIT-DATA  ", "PIC X(300)."),
                              {at(12, "05  QYWAUDIT-SOURCE-PADDED.")},
                              entry(14, "10  QYWAUDIT-SOURCE-PADDED-1 ", "PIC X."),
                              entry(14, "10  QYWAUDIT-SOURCE-PADDED-2 ", "PIC X."),
                              entry(12, "05  QYWAUDIT-JID     ", "PIC S9(4) COMP.")});
  for (int system : {3, 5, 8}) EXPECT_EQ(audit(system), monitor) << system;
}

TEST_F(AuditAreas, CreateTransactionAreaByTarget) {
  appl_->callsCREATX = 1;
  // The clauses stand at column 45, so entry(), which is fixed at 40, cannot build these lines.
  const Lines message = {at(8, "01  QYWCREATX-MESSAGE."),
                         at(12, "05  QYWCREATX-ZOR-LENGTH         PIC S9(4) COMP."),
                         at(12, "05  QYWCREATX-TVL-MESSAGE."),
                         at(14, "10  QYWCREATX-TVL-LENGTH       PIC S9(4) COMP."),
                         at(14, "10  QYWCREATX-TVL-DESTINATION  PIC X(8)."),
                         at(14, "10  FILLER                     PIC X(32755).")};
  const Lines parms = {at(8, "01  QYWCREATX-PARMS."),
                       at(12, "05  QYWCREATX-REQUEST."),
                       at(14, "10  QYWCREATX-REQUEST-LEN PIC S9(4) COMP."),
                       at(14, "10  QYWCREATX-TRANSID     PIC X(4)."),
                       at(12, "05  QYWCREATX-PRID          PIC X(4)."),
                       at(12, "05  QYWCREATX-RECIP         PIC X(4).")};
  EXPECT_EQ(createx(1), message);
  EXPECT_EQ(createx(2), message);
  EXPECT_EQ(createx(8), parms);
  EXPECT_TRUE(createx(4).empty());
  // A double-byte recipient adds its redefinition.
  appl_->callsCREATXWithDbcsRecipient = 1;
  // COBOL wants a redefinition right after the item it redefines, which works here because
  // QYWCREATX-RECIP ends the area. G(2) covers the same four bytes as X(4).
  EXPECT_EQ(createx(3), join({parms, {at(12, "05  QYWCREATX-RECIPDBS REDEFINES QYWCREATX-RECIP"),
                                      at(40, "PIC G(2) USAGE DISPLAY-1.")}}));
  // The double-byte switch is still on, but this layout has no recipient field to redefine.
  EXPECT_EQ(createx(2), message);
}

}  // namespace
