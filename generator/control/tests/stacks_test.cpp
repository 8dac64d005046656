// The run-time stacks (working storage, linkage, procedure sections), the
// address sections of functions, and the linkage layouts that only statement
// analysis can bring about: instances of one function, temporary overlays.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "flatparts.h"
#include "funcfixup.h"
#include "items.h"
#include "parts.h"
#include "records.h"
#include "sections.h"
#include "statement.h"
#include "unitwriter.h"

namespace {

using Lines = std::vector<std::string>;
using testkit::atColumn;

// The target that gets the additional fillers in the stack layouts and COMP-4 instead of COMP.
constexpr int kMidrange = 11;

// Builds an expected data line whose clause starts in column 40. A text that already reaches past
// column 39 is not cut and the clause follows it directly, which is why callers with generated
// names end the text with a blank.
std::string item(size_t column, const std::string& text, const std::string& clause) {
  std::string l = atColumn(column, text);
  if (l.size() < 39) l.resize(39, ' ');
  return l + clause;
}

// The lines without their identification field and trailing blanks.
Lines trimmed(const Lines& lines) {
  // Shorter lines pass through substr unchanged. In a blank line npos + 1 wraps to 0, so it comes
  // out empty and can be compared with "".
  Lines out;
  for (std::string l : lines) {
    l = l.substr(0, 72);
    l.erase(l.find_last_not_of(' ') + 1);
    out.push_back(l);
  }
  return out;
}

// There are two ways to set up a function. function() fills in the results of statement analysis
// by hand, for the address sections; member() and operands() go through defineFunction and
// getFunctionInstance, for the instances. sizes() sets the stack capacities, and lines() generates
// one unit for a target.
class Stacks : public UnitWriter {
 protected:
  // The order counts. The list nodes go first, while the operands they point to are still held by
  // operands_. The expanded parts go last, after the base class has torn down the model whose
  // functions were defined from them.
  void TearDown() override {
    for (auto& list : operandLists_) seqFreeAll<Stmt_SimpleOperand*>(list);
    UnitWriter::TearDown();
    for (ExpandedFun* p : parts_) CmnFreeExpandedFun(p);
  }
  // Selects the target before generating, so a call without a system is for target 4 even after a
  // call for another one.
  Lines lines(void (Task_GenAppl::*unit)(), int system = 4) {
    target(system);
    return trimmed(sunk(unit));
  }
  // Sets the four sizes together, so nothing is left over from an earlier case. A size of 0 means
  // that the stack does not exist. The order is parameter, local storage, literal, which differs
  // from the order in which the records are written.
  void sizes(uint32_t parm, uint32_t ls, uint32_t lit, uint32_t mainLocal = 0) {
    appl_->parmStackSize = parm;
    appl_->lsStackSize = ls;
    appl_->litStackSize = lit;
    appl_->mainLSRecordSize = mainLocal;
  }
  // A process named `name` whose parameters are (kind, name) pairs, with local
  // storage when `local`.
  Tvl_Process* function(const std::string& name, const std::vector<std::pair<uint8_t, std::string>>& parms,
                        bool local) {
    auto* p = new Tvl_Process(AString(name));
    p->setGenName(AString(name));
    // The address sections are written from these two lists, so the tests need no statements that
    // would fill them.
    p->fixUps = new FuncFixUpProcessor();
    // The kind decides how many stack elements a parameter takes: in the tests below kinds 1 and 3
    // take one, kind 5 two and kind 4 five.
    for (const auto& [kind, parm] : parms) {
      auto* ref = new Tvl_NameRef(AString(parm), kind);
      ref->symbol = new Tvl_SpecialItem(AString(parm), dt_CHA, 4, 0);
      seqAppend<Tvl_NameRef*>(p->fixUps->parmRefs, ref);
    }
    if (local) {
      auto* ref = new Tvl_NameRef(AString("LOCALS"), 1);
      ref->symbol = new Tvl_SpecialItem(AString("LOCALS"), dt_CHA, 8, 0);
      seqAppend<Tvl_NameRef*>(p->fixUps->localRefs, ref);
      // Functions made here share this area name; the address section refers to it as QYW-0-LS-GP.
      p->fixUps->localStorageAreaName = "QYW-0-LS";
    }
    return p;
  }
  // Builds an expanded process from the specification and wraps it in a member definition for
  // defineFunction. The part, the name and the definition are kept in the fixture, because the
  // definition points to the first two and the caller receives a pointer to the third.
  const YrbStmtBlockMemberDefinition* member(const std::string& name, const ProcessSpec& spec) {
    ExpandedFun* part = buildProcess(spec);
    EXPECT_NE(part, nullptr);
    parts_.push_back(part);
    names_.push_back(name);
    return &members_.emplace_back(YrbStmtBlockMemberDefinition{{part, names_.back().c_str(), "D", "T"}, nullptr});
  }
  // Makes an argument list from (type, length) pairs. The returned list and its operands belong to
  // the fixture and stay valid until the test ends.
  sequence& operands(std::vector<std::pair<uint8_t, int32_t>> shapes) {
    sequence& s = operandLists_.emplace_back();
    for (const auto& [type, bytes] : shapes) {
      Stmt_SimpleOperand& op = operands_.emplace_back();
      // The number comes from the operands made so far in the whole test, counting this one, so a
      // second list goes on with ARG2 and does not reuse ARG1.
      op.symbol = new Tvl_SpecialItem(AString("ARG") + AString(static_cast<int>(operands_.size())), type,
                                      static_cast<uint32_t>(bytes), 0);
      op.form = Stmt_SimpleOperand::formName;
      op.name = op.symbol->tvlName();
      seqAppend<Stmt_SimpleOperand*>(s, &op);
    }
    return s;
  }

  // The parts are stored as pointers, so a vector will do. The containers below hold objects whose
  // addresses are handed out, and a deque keeps those addresses when it grows.
  std::vector<ExpandedFun*> parts_;
  std::deque<std::string> names_;
  std::deque<YrbStmtBlockMemberDefinition> members_;
  std::deque<Stmt_SimpleOperand> operands_;
  std::deque<sequence> operandLists_;
};

}  // namespace

TEST_F(Stacks, NothingWithoutStacksButTheMainLocalStorage) {
  function("FUNA", {{1, "REC"}}, true);  // no parameter stack: no address section either
  // The main program's local storage does not depend on the stacks: 16 bytes give one record in
  // working storage, while the linkage and procedure units stay empty.
  const std::pair<uint32_t, Lines> cases[] = {
      {0, {}},
      {16, {item(8, "01  QYWMAIN-LSRECORD" + std::string(11, ' '), "PIC X(16).")}},
  };
  for (const auto& [mainLocal, storage] : cases) {
    sizes(0, 0, 0, mainLocal);
    EXPECT_EQ(lines(&Task_GenAppl::yrbapstkWorkStor), storage) << mainLocal;
    EXPECT_EQ(lines(&Task_GenAppl::yrbapstkLinkage), Lines{});
    EXPECT_EQ(lines(&Task_GenAppl::yrbapstkProcedure), Lines{});
  }
}

// The first block and the based layout of the parameter stack carry the
// midrange target's fillers: X(8) after the eye-catcher, X(12) after the count.
TEST_F(Stacks, ParameterStackLayoutsByTarget) {
  sizes(10, 0, 0);
  const std::string filler = "05 FILLER" + std::string(19, ' ');
  // The expected first block, written with COMP for both targets; withComp() adapts it later.
  // Clauses that do not fit on the item's line continue in column 40.
  auto initial = [&](bool midrange) {
    Lines l{atColumn(8, "01  QYWPARM-INITIAL-STACK."), item(12, filler, "PIC X(8) VALUE \"QYWADSTK\".")};
    if (midrange) l.push_back(item(12, filler, "PIC X(8)."));
    l.push_back(item(12, filler, "USAGE POINTER VALUE NULL."));
    l.push_back(item(12, filler, "USAGE POINTER VALUE NULL."));
    l.push_back(item(12, filler, "PIC S9(9) COMP"));
    l.push_back(atColumn(40, "VALUE ZERO."));
    if (midrange) l.push_back(item(12, filler, "PIC X(12)."));
    l.push_back(item(12, filler, "USAGE POINTER"));
    l.push_back(atColumn(40, "OCCURS 10."));
    l.push_back("");
    return l;
  };
  // The expected layout for later access through a pointer. It has to mirror the initial block
  // field by field, fillers included, because it is laid over the same storage; a filler in one of
  // them alone would shift the fields behind it.
  auto based = [&](bool midrange) {
    Lines l{atColumn(8, "01  QYWPARMSTACK."), atColumn(12, "05  QYWPARM-HEADER."), item(16, "10  QYWPARM-HDR", "PIC X(8).")};
    if (midrange) l.push_back(item(16, "10  FILLER", "PIC X(8)."));
    l.push_back(item(16, "10  QYWPARM-NEXT", "USAGE POINTER."));
    l.push_back(item(16, "10  QYWPARM-PREVIOUS", "USAGE POINTER."));
    l.push_back(item(16, "10  QYWPARM-CURRENT", "PIC S9(9) COMP."));
    l.push_back(item(20, "88  QYWPARM-EMPTY", "VALUE 0."));
    if (midrange) l.push_back(item(16, "10  FILLER", "PIC X(12)."));
    l.push_back(atColumn(12, "05  QYWPARM-DATA."));
    l.push_back(item(16, "10  QYWPARM-ELEMENT", "USAGE POINTER"));
    l.push_back(atColumn(40, "OCCURS 10 TIMES."));
    if (midrange) l.push_back("");  // only the midrange layout ends with an empty line
    return l;
  };
  for (int system : {4, kMidrange}) {
    const bool midrange = system == kMidrange;
    const std::string comp = midrange ? "COMP-4" : "COMP";
    // Has to be set before lines(), since the writer takes the usage text for the numeric fields
    // from it.
    taskSet.strComp = AString(comp);
    // Turns the usage in the expected lines into the target's. comp.substr(4) is "-4" for COMP-4
    // and empty for COMP, so nothing changes for target 4. A line ending in " COMP" gets the
    // suffix at its end; one ending in " COMP." gets it before the period and becomes "COMP-4.".
    auto withComp = [&](Lines l) {
      for (std::string& s : l)
        if (s.size() > 5 && s.compare(s.size() - 5, 5, " COMP") == 0) s += comp.substr(4);
        else if (s.size() > 6 && s.compare(s.size() - 6, 6, " COMP.") == 0) s.insert(s.size() - 1, comp.substr(4));
      return l;
    };
    const Lines storage = lines(&Task_GenAppl::yrbapstkWorkStor, system);
    const size_t at = testkit::findLine(storage, atColumn(8, "01  QYWPARM-INITIAL-STACK."));
    ASSERT_LT(at, storage.size()) << system;
    // Compares from the group's header to the end of the unit. This works because the parameter
    // stack is the only one here, so no other stack's records follow.
    EXPECT_EQ(Lines(storage.begin() + static_cast<long>(at), storage.end()), withComp(initial(midrange))) << system;
    EXPECT_EQ(lines(&Task_GenAppl::yrbapstkLinkage, system), withComp(based(midrange))) << system;
  }
}

// The control records: the capacity's VALUE line (indent 34 for the parameter
// and literal stacks, 35 for the local-storage stack) lands on the picture
// column; the order is parameter, literal, local storage.
TEST_F(Stacks, ControlRecordsInOrder) {
  // Three different capacities, so that a value written to the wrong stack shows: 7 elements, 300
  // bytes of local storage, 40 bytes of literals.
  sizes(7, 300, 40);
  const Lines l = lines(&Task_GenAppl::yrbapstkWorkStor);
  const std::string groups[] = {"QYWPARMSTACK-CONTROL", "QYWPARM-INITIAL-STACK", "QYWLITSTACK-CONTROL",
                                "QYWLIT-INITIAL-STACK", "QYWLSSTACK-CONTROL", "QYWLSSTACK-INITIAL-STACK"};
  // Each group has to be found no earlier than the one before it, which checks the order without
  // fixing the lines in between.
  size_t previous = 0;
  for (const std::string& g : groups) {
    const size_t at = testkit::findLine(l, atColumn(8, "01  " + g + "."));
    ASSERT_LT(at, l.size()) << g;
    EXPECT_GE(at, previous) << g;
    previous = at;
  }
  EXPECT_EQ(testkit::dataGroupLines(l, "QYWLSSTACK-CONTROL"),
            (Lines{atColumn(8, "01  QYWLSSTACK-CONTROL."), item(12, "05  QYWLSSTACK-CURPTR", "USAGE POINTER"),
                   atColumn(40, "VALUE NULL."), item(12, "05  QYWLSSTACK-ROOT", "USAGE POINTER."),
                   item(12, "05  QYWLSSTACK-BYTECOUNT", "PIC S9(9) COMP"), atColumn(40, "VALUE ZERO."),
                   item(12, "05  QYWLSSTACK-MAX-BYTES", "PIC S9(9) COMP"), atColumn(40, "VALUE 300."), ""}));
  for (const auto& [group, value] : {std::pair{"QYWPARMSTACK-CONTROL", "VALUE 7."},
                                     std::pair{"QYWLITSTACK-CONTROL", "VALUE 40."}})
    EXPECT_TRUE(testkit::hasLine(testkit::dataGroupLines(l, group), atColumn(40, value))) << group;
  // The literal block's data is bytes, and it has no X(12) filler.
  const Lines literal = testkit::dataGroupLines(l, "QYWLIT-INITIAL-STACK");
  ASSERT_GE(literal.size(), 2u);
  // The last line of a group is the empty one, so the data area is the last but one. Its length is
  // the literal capacity, 40.
  EXPECT_EQ(literal[literal.size() - 2], item(12, "05 FILLER" + std::string(19, ' '), "PIC X(40)."));
}

// One stack alone: its own sections and only its lines in the clear and
// update sections; each check section's exit paragraph by its stack.
TEST_F(Stacks, SectionsOfTheStacksThatExist) {
  // The names are not uniform, so each row spells them out: the parameter stack's exit is
  // QYWSTACK-CHECK-X without PARM, and its counter is CURRENT where the other two use CUR.
  struct Case {
    uint32_t parm, ls, lit;
    const char* check;
    const char* exit;
    Lines clear;
  } cases[] = {
      {5, 0, 0, "QYWPARMSTACK-CHECK", "QYWSTACK-CHECK-X.",
       {"SET QYWPARM-CURPTR TO QYWPARM-ROOT", "SET ADDRESS OF QYWPARMSTACK TO QYWPARM-CURPTR",
        "MOVE ZERO TO QYWPARM-CURRENT"}},
      {0, 64, 0, "QYWLSSTACK-CHECK", "QYWLSSTACK-CHECK-X.",
       {"SET QYWLSSTACK-CURPTR TO QYWLSSTACK-ROOT", "SET ADDRESS OF QYWLSSTACK TO QYWLSSTACK-CURPTR",
        "MOVE ZERO TO QYWLSSTACK-CUR"}},
      {0, 0, 32, "QYWLITSTACK-CHECK", "QYWLITSTACK-CHECK-X.",
       {"SET QYWLIT-CURPTR TO QYWLIT-ROOT", "SET ADDRESS OF QYWLITSTACK TO QYWLIT-CURPTR",
        "MOVE ZERO TO QYWLIT-CUR"}},
  };
  const char* checks[] = {"QYWPARMSTACK-CHECK", "QYWLSSTACK-CHECK", "QYWLITSTACK-CHECK"};
  for (const Case& c : cases) {
    sizes(c.parm, c.ls, c.lit);
    const Lines l = lines(&Task_GenAppl::yrbapstkProcedure);
    // Tests the three section names against each case, so a check section for a stack of size 0
    // fails.
    for (const char* name : checks)
      EXPECT_EQ(testkit::hasLine(l, atColumn(8, std::string(name) + " SECTION.")), std::string(name) == c.check)
          << c.check << " " << name;
    EXPECT_TRUE(testkit::hasLine(l, atColumn(8, c.exit))) << c.check;
    // The expected section is the header, the three lines of the one stack, and a common tail.
    // CONTINUE carries the period that ends the sentence, so the stack's own lines are written
    // without one.
    Lines clear{atColumn(8, "QYWSTACK-CLEAR SECTION.")};
    for (const std::string& s : c.clear) clear.push_back(atColumn(12, s));
    for (const std::string& s : {atColumn(12, "CONTINUE."), std::string(), atColumn(8, "QYWSTACK-CLEAR-X."),
                                 atColumn(12, "EXIT.")})
      clear.push_back(s);
    EXPECT_EQ(testkit::sectionLines(l, "QYWSTACK-CLEAR"), clear) << c.check;
    // The update section has the same length whichever stack exists; only its size is checked
    // here.
    EXPECT_EQ(testkit::sectionLines(l, "QYWSTACK-UPDATE").size(), 9u) << c.check;
  }
}

// The literal stack's check only moves on to another block; the invoking code
// adds to the count itself.
TEST_F(Stacks, LiteralCheckOnlyMovesOn) {
  // The whole section is compared, so an added count update would fail. With a capacity of 32 and
  // 30 bytes in use, an entry of 2 gives 32, which is not greater, and stays in the block. An
  // entry of 3 gives 33: the code goes to the next block, allocating it if there is none, and the
  // count starts again at zero.
  sizes(0, 0, 32);
  const Lines check = testkit::sectionLines(lines(&Task_GenAppl::yrbapstkProcedure), "QYWLITSTACK-CHECK");
  EXPECT_EQ(check, (Lines{atColumn(8, "QYWLITSTACK-CHECK SECTION."),
                          atColumn(12, "IF QYWLIT-BYTECOUNT + QYWLIT-CUR > QYWLIT-MAX-BYTES"),
                          atColumn(16, "IF QYWLIT-NEXT = NULL"), atColumn(20, "PERFORM QYWALLOC-LITSTACK"),
                          atColumn(16, "ELSE"), atColumn(20, "SET QYWLIT-CURPTR TO QYWLIT-NEXT"),
                          atColumn(20, "SET ADDRESS OF QYWLITSTACK TO QYWLIT-CURPTR"), atColumn(16, "END-IF"),
                          atColumn(16, "MOVE ZERO TO QYWLIT-CUR"), atColumn(12, "END-IF."), "",
                          atColumn(8, "QYWLITSTACK-CHECK-X."), atColumn(12, "EXIT.")}));
}

// The address sections: the first parameter lies deepest and the local
// storage on top; a map variable takes five elements, a state-bearing item two.
TEST_F(Stacks, AddressSections) {
  // The parameter stack has to exist, since without it no address sections are written.
  sizes(10, 0, 0);
  // One parameter and the local storage take two elements: the local storage lies at CURRENT and
  // REC one below it.
  function("FREC", {{1, "REC"}}, true);
  // The map variable takes five elements and the item one, six in all, so MV starts at CURRENT - 5
  // and IT ends at CURRENT - 0.
  function("FMAP", {{4, "MV"}, {3, "IT"}}, false);
  function("FSTATE", {{5, "ST"}}, false);
  function("PLAIN", {}, false);  // neither parameters nor local storage: no section
  const Lines l = lines(&Task_GenAppl::yrbapstkProcedure);
  // One address assignment, split over two lines. Parameters are written with an offset even when
  // it is 0, while the local storage has the plain (QYWPARM-CURRENT).
  auto pair = [](const std::string& target, const std::string& element) {
    return Lines{atColumn(12, "SET ADDRESS OF " + target + " TO"), atColumn(19, "QYWPARM-ELEMENT " + element)};
  };
  // Unlike the clear section, an address section has no empty line before its exit paragraph.
  auto section = [&](const std::string& name, const std::vector<Lines>& pairs) {
    Lines out{atColumn(8, "QYWSET-ADDRESS-" + name + " SECTION.")};
    for (const Lines& p : pairs) out.insert(out.end(), p.begin(), p.end());
    for (const std::string& s :
         {atColumn(12, "CONTINUE."), atColumn(8, "QYWSET-ADDRESS-" + name + "-X."), atColumn(12, "EXIT.")})
      out.push_back(s);
    return out;
  };
  EXPECT_EQ(testkit::sectionLines(l, "QYWSET-ADDRESS-FREC"),
            section("FREC", {pair("QYWRCD-REC-GP", "(QYWPARM-CURRENT - 1)"), pair("QYW-0-LS-GP", "(QYWPARM-CURRENT)")}));
  EXPECT_EQ(testkit::sectionLines(l, "QYWSET-ADDRESS-FMAP"),
            section("FMAP", {pair("MV", "(QYWPARM-CURRENT - 5)"), pair("MV-ATTR", "(QYWPARM-CURRENT - 4)"),
                             pair("MV-CURSOR", "(QYWPARM-CURRENT - 3)"), pair("MV-NAME", "(QYWPARM-CURRENT - 2)"),
                             pair("MV-OCC", "(QYWPARM-CURRENT - 1)"), pair("IT", "(QYWPARM-CURRENT - 0)")}));
  EXPECT_EQ(testkit::sectionLines(l, "QYWSET-ADDRESS-FSTATE"),
            section("FSTATE", {pair("ST", "(QYWPARM-CURRENT - 1)"), pair("ST-STATE", "(QYWPARM-CURRENT - 0)")}));
  EXPECT_TRUE(testkit::sectionLines(l, "QYWSET-ADDRESS-PLAIN").empty());
  // In list order (sorted by name): FMAP, FREC, FSTATE.
  EXPECT_LT(testkit::findLine(l, atColumn(8, "QYWSET-ADDRESS-FMAP SECTION.")),
            testkit::findLine(l, atColumn(8, "QYWSET-ADDRESS-FREC SECTION.")));
}

// Instances of one function share one local-storage group.
TEST_F(Stacks, InstancesShareOneLocalStorageGroup) {
  // The function has one parameter and one storage item, enough for a local-storage group with one
  // record in it.
  ProcessSpec fn;
  fn.parms = {{2, 1, dt_CHA, "P", 4}};
  fn.storage = {{1, 1, dt_CHA, "W1", 6}};
  Tvl_Process::defineFunction(member("FN", fn));
  Tvl_Process* first = Tvl_Process::getFunctionInstance("FN", operands({{dt_CHA, 4}}));
  // An argument of another type and length makes a second instance, so there are two functions
  // that could each bring a group.
  Tvl_Process* second = Tvl_Process::getFunctionInstance("FN", operands({{dt_NUM, 5}}));
  ASSERT_TRUE(first && second && first != second);
  const Lines l = lines(&Task_GenAppl::yrbaprcd);
  // The header is counted because a search for it would stop at the first and miss a duplicate.
  size_t groups = 0;
  for (const std::string& line : l)
    if (line == atColumn(8, "01  QYW-0-LS-GP.")) ++groups;
  EXPECT_EQ(groups, 1u);
  const Lines group = testkit::dataGroupLines(l, "QYW-0-LS-GP");
  // The group is the header, the area, and three nested levels for the storage record. The names
  // on the inner levels are generated, so only level number, column and ending are checked. The
  // prefix with "05  " is 15 characters long, so a size above 15 means that a name follows.
  ASSERT_EQ(group.size(), 5u);
  EXPECT_EQ(group[1], atColumn(12, "02 QYW-0-LS."));
  EXPECT_TRUE(group[2].rfind(atColumn(12, "05  "), 0) == 0 && group[2].size() > 15 &&
              group[2].compare(group[2].size() - 4, 4, "-GP.") == 0)
      << group[2];
  EXPECT_TRUE(group[3].rfind(atColumn(16, "06  "), 0) == 0) << group[3];
  EXPECT_TRUE(group[4].rfind(atColumn(19, "10  "), 0) == 0) << group[4];
}

// The temporary items overlay one area of the longest item's length; a
// shorter item is padded with a FILLER, the longest is not.
TEST_F(Stacks, TemporaryItemOverlays) {
  EXPECT_EQ(lines(&Task_GenAppl::yrbaprcd), Lines{});  // no temporary items: nothing
  Tvl_LitNumeric* number = Tvl_LitNumeric::create("12.5");
  Tvl_LitStringSBCS* text = Tvl_LitStringSBCS::create("ABCDEFGH");
  // The marks have to be set before doCommonAnalysis(), which gives the marked literals their
  // temporary items; tempItem is read after it.
  number->marked = text->marked = 1;
  taskSet.doCommonAnalysis();
  ASSERT_NE(Tvl_Record::find("QYWTEMPORARY-ITEMS"), nullptr);
  const Lines l = lines(&Task_GenAppl::yrbaprcd);
  // One line for the shared area, three for the padded number and two for the text.
  ASSERT_EQ(l.size(), 6u) << testing::PrintToString(l);
  EXPECT_EQ(l[0], item(8, "01  QYWTEMPORARY-ITEM ", "PIC X(8)."));
  // The item names are taken from the model, so the test does not depend on how they are numbered.
  const std::string first = number->tempItem->genName().str(), second = text->tempItem->genName().str();
  EXPECT_EQ(l[1], atColumn(8, "01  " + first + "-GP REDEFINES QYWTEMPORARY-ITEM."));
  EXPECT_EQ(l[2], item(10, "02  " + first + " ", "PIC S9(2)V9."));
  // S9(2)V9 takes three bytes, as neither the sign nor the assumed decimal point needs one of its
  // own. The area has eight, so 8 - 3 = 5 are filled.
  EXPECT_EQ(l[3], item(10, "02  FILLER ", "PIC X(5)."));
  EXPECT_EQ(l[4], atColumn(8, "01  " + second + "-GP REDEFINES QYWTEMPORARY-ITEM."));
  EXPECT_EQ(l[5], item(10, "02  " + second + " ", "PIC X(8)."));
}
