// The prologue, parameter validation and overflow units in whole runs:
// Control, Define and GenAppl of one application through the entry, checked
// in the program member written and the messages.
#include <gtest/gtest.h>

#include <functional>

#include "applicationrun.h"
#include "flatparts.h"

namespace {

// Runs the generator from its entry on one application and checks the return code, the messages
// and the lines of APP1.CBL. run() builds the application part, puts the global items before it in
// a chain of members and hands the chain to runApplication. Options in control_ have to be set
// before run(), which adds the target and the class-table name. A test that needs a second run
// calls TearDown and SetUp in between, so that the options and parts of the first do not carry
// over.
constexpr uint8_t kMainBatch = 1, kCalled = 2, kCalledBatch = 3;

class UnitsInARun : public ApplicationRun {
 protected:
  // Some tests call this halfway and the framework calls it again at the end, so the pointer is
  // reset and the list emptied to keep a part from being freed twice. The parts go before the base
  // class takes down its own state.
  void TearDown() override {
    if (appl_) CmnFreeExpandedApp(appl_);
    appl_ = nullptr;
    for (ExpandedDte* item : items_) CmnFreeExpandedDte(item);
    items_.clear();
    ApplicationRun::TearDown();
  }

  // Control, Define of the global items and the application, and GenAppl
  // APP1 on `target`, whose class-table name is `env`; `damage` may change
  // the built part first.
  int run(int target, const char* env, const ApplSpec& spec,
          const std::function<void(ExpandedApp*)>& damage = nullptr) {
    control_.targSys = target;
    env_ = {"QYWENV", env, nullptr};
    // control_ keeps the address, so the node is a member of the fixture and not a local of this
    // function.
    control_.symParms = &env_;
    appl_ = buildAppl(spec);
    // The change is made before the definition is chained, so the run sees the altered part.
    if (damage) damage(appl_);
    YrbApplMemberDefinition applDef{{appl_, "APP1", "", ""}, 0, nullptr};
    YrbMemberNode member{nullptr, 1, {}, &applDef};
    std::vector<YrbMemberDefinition> itemDefs;
    std::vector<YrbMemberNode> itemNodes;
    // The nodes hold addresses of elements in both vectors. Without the reserved room a push_back
    // could move the elements and leave those addresses dangling.
    itemDefs.reserve(globalItems_.size());
    itemNodes.reserve(globalItems_.size());
    YrbMemberNode* first = &member;
    // Each item is put in front of the chain, so walking the names backwards keeps their order:
    // ITEM1 and ITEM2 give ITEM1, ITEM2, APP1. The items are thus defined before the application
    // that refers to them.
    for (auto it = globalItems_.rbegin(); it != globalItems_.rend(); ++it) {
      items_.push_back(buildItem(definition(dt_CHA, 8)));
      itemDefs.push_back({items_.back(), it->c_str(), "", ""});
      itemNodes.push_back({first, 2, {}, &itemDefs.back()});
      first = &itemNodes.back();
    }
    // The definitions and nodes are locals, so the chain is valid only until this call returns.
    return runApplication(first);
  }
  // A parameter is given as its kind and then its name, as in {3, "ITEM1"}.
  static ApplSpec spec(uint8_t type, std::vector<std::pair<uint8_t, std::string>> parms = {}) {
    ApplSpec s;
    s.type = type;
    s.callParms = std::move(parms);
    return s;
  }

  // The program's lines, columns 1 to 72 without trailing blanks.
  std::vector<std::string> lines() const {
    std::vector<std::string> out = ApplicationRun::lines("APP1.CBL");
    for (std::string& l : out) {
      // Columns 73 to 80 are outside the COBOL program text and are cut off before the comparison.
      l = l.substr(0, 72);
      // For a line of blanks find_last_not_of gives npos, which plus one is 0, so the whole line
      // is erased.
      l.erase(l.find_last_not_of(' ') + 1);
    }
    return out;
  }
  // The expected line for one parameter code. "10  FILLER" fills columns 16 to 25, so the 14
  // blanks put PIC in column 40.
  static std::string filler(char code) {
    return at(16, "10  FILLER" + std::string(14, ' ') + "PIC X(1) VALUE \"" + std::string(1, code) + "\".");
  }

  YrbSymParmNode env_{};
  ExpandedApp* appl_ = nullptr;
  std::vector<std::string> globalItems_;  // names of the global items of the next run
  // Owns the item parts built by run() until TearDown frees them.
  std::vector<ExpandedDte*> items_;
};

TEST_F(UnitsInARun, CalledBatchValidationBlockInWorkingStorage) {
  ASSERT_EQ(run(7, "YULBATCH", spec(kCalledBatch)), 0) << messages_;
  auto l = lines();
  size_t ws = find(l, at(8, "WORKING-STORAGE SECTION."));
  size_t block = find(l, at(8, "01  QYWPARM-VALIDATION."), ws);
  // find gives the number of lines when nothing matches, so this stops the test for a missing
  // block as well as for one cut short.
  ASSERT_LT(block + 5, l.size()) << messages_;
  EXPECT_LT(block, find(l, at(8, "LINKAGE SECTION.")));
  EXPECT_EQ(l[block + 1], at(12, "05  QYWPARM-ID") + std::string(14, ' ') + "PIC X(8)");
  EXPECT_EQ(l[block + 2], at(40, "VALUE \"UQKRHPRM\"."));
  EXPECT_EQ(l[block + 3], at(12, "05  QYWPARM-COUNT") + std::string(11, ' ') + "PIC S9(4) COMP");
  EXPECT_EQ(l[block + 4], at(40, "VALUE +0."));
  // Without parameters the block ends after the count, and no group of types follows.
  EXPECT_NE(l[block + 5], at(12, "05  QYWPARM-TYPES."));
}

TEST_F(UnitsInARun, ParametersOfACalledProgram) {
  globalItems_ = {"ITEM1", "ITEM2"};
  // QYWDLPSB is not among the global items, yet the run succeeds and gives it code 5, while the
  // two ordinary items get code 1.
  ASSERT_EQ(run(4, "KROBATCH", spec(kCalled, {{3, "ITEM1"}, {3, "QYWDLPSB"}, {3, "ITEM2"}})), 0) << messages_;
  auto l = lines();
  size_t block = find(l, at(8, "01  QYWPARM-VALIDATION."));
  ASSERT_LT(block + 8, l.size()) << messages_;
  EXPECT_EQ(l[block + 4], at(40, "VALUE +3."));
  EXPECT_EQ(l[block + 5], at(12, "05  QYWPARM-TYPES."));
  EXPECT_EQ(l[block + 6], filler('1'));
  EXPECT_EQ(l[block + 7], filler('5'));
  EXPECT_EQ(l[block + 8], filler('1'));
  // A main program has no validation block.
  TearDown();
  SetUp();
  ASSERT_EQ(run(4, "KROBATCH", spec(kMainBatch)), 0) << messages_;
  EXPECT_EQ(find(lines(), at(8, "01  QYWPARM-VALIDATION.")), lines().size());
}

// An unknown item name has to end with return code 12 and a message naming it, not with an
// internal error.
TEST_F(UnitsInARun, ParameterNamingNoItemEndsTheRunCleanly) {
  globalItems_ = {"ITEM1"};
  EXPECT_EQ(run(4, "KROBATCH", spec(kCalled, {{3, "ITEM1"}, {3, "NOSUCH"}})), 12);
  EXPECT_NE(messages_.find("names item NOSUCH, which no data item part defines"), std::string::npos) << messages_;
  EXPECT_EQ(messages_.find("Internal"), std::string::npos) << messages_;
}

// The run fails inside the unit, after part of the block is written. The member must hold the
// lines up to the last good parameter: the five head lines, the types line and the code of ITEM1.
TEST_F(UnitsInARun, InvalidParameterKindEndsTheRunKeepingTheLines) {
  globalItems_ = {"ITEM1", "ODD"};
  EXPECT_EQ(run(4, "KROBATCH", spec(kCalled, {{3, "ITEM1"}, {7, "ODD"}})), 12);
  EXPECT_NE(messages_.find("YRBAPPRM"), std::string::npos) << messages_;
  EXPECT_NE(messages_.find("Invalid parameter type"), std::string::npos) << messages_;
  auto l = lines();
  size_t block = find(l, at(8, "01  QYWPARM-VALIDATION."));
  ASSERT_LT(block + 6, l.size()) << messages_;
  EXPECT_EQ(l[block + 5], at(12, "05  QYWPARM-TYPES."));
  EXPECT_EQ(l[block + 6], filler('1'));
  // The code of ITEM1 is at block + 6, so a member of block + 7 lines ends right there.
  EXPECT_EQ(block + 7, l.size()) << "nothing after the last line written";
  EXPECT_EQ(messages_.find("was generated"), std::string::npos) << messages_;
}

TEST_F(UnitsInARun, LoopingChainsEndTheRun) {
  // A parameter chain that comes back to its first entry.
  AppCallParm* second = nullptr;
  EXPECT_EQ(run(4, "KROBATCH", spec(kCalled, {{3, "A"}, {3, "B"}}),
                [&](ExpandedApp* part) {
                  second = part->callParms.get()->next.get();
                  // The chain now runs A, B, A and so on without an end. The entry is remembered
                  // outside the lambda because the link has to be cut again after the run.
                  second->next.set(part->callParms.get());
                }),
            12);
  second->next.setOffset(0);  // so the part can be freed
  EXPECT_NE(messages_.find("Looping list in member APP1"), std::string::npos) << messages_;
  // No member exists, so the loop is caught before the program is opened for writing.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/APP1.CBL"));

  // A file description chain of the control data that does the same.
  TearDown();
  SetUp();
  // Each entry names the other as its next one, so the chain goes F1, F2, F1.
  YrbFileDescNode files[2] = {{"F1", 3, 1, "SYS1", nullptr, &files[1], 0, 0, nullptr, nullptr, nullptr, 0},
                              {"F2", 3, 2, "SYS2", nullptr, &files[0], 0, 0, nullptr, nullptr, nullptr, 0}};
  control_.fileDescriptions = files;
  EXPECT_EQ(run(4, "KROBATCH", spec(kCalled)), 12);
  EXPECT_NE(messages_.find("Looping list in member"), std::string::npos) << messages_;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/APP1.CBL"));
}

TEST_F(UnitsInARun, PrologueBetweenSpecialNamesAndInputOutput) {
  control_.commentLvl = 1;
  ASSERT_EQ(run(7, "YULBATCH", spec(kCalledBatch)), 0) << messages_;
  auto l = lines();
  size_t special = find(l, at(8, "SPECIAL-NAMES."));
  size_t io = find(l, at(8, "INPUT-OUTPUT SECTION."), special);
  ASSERT_LT(io, l.size()) << messages_;
  std::string between;
  for (size_t i = special + 1; i < io; ++i) {
    // Index 6 is column 7, where an asterisk makes a COBOL line a comment.
    EXPECT_EQ(l[i][6], '*') << l[i];
    between += l[i] + "\n";
  }
  for (const char* text : {"Application APP1", "Program type CALLEDBATCH", "Target system YULBATCH", "NUMOVFL"})
    EXPECT_NE(between.find(text), std::string::npos) << text << "\n" << between;
  // Without comments only the options listing, which is always written, stays.
  TearDown();
  SetUp();
  ASSERT_EQ(run(7, "YULBATCH", spec(kCalledBatch)), 0) << messages_;
  l = lines();
  special = find(l, at(8, "SPECIAL-NAMES."));
  io = find(l, at(8, "INPUT-OUTPUT SECTION."), special);
  // At least one line has to lie between the two headings, or the loop below would pass without
  // checking anything.
  ASSERT_LT(special + 1, io) << messages_;
  for (size_t i = special + 1; i < io; ++i) {
    EXPECT_EQ(l[i][6], '*') << l[i];
    // The lines of the options listing carry a parenthesis, so a heading line of the prologue left
    // in by mistake would show here.
    EXPECT_NE(l[i].find('('), std::string::npos) << l[i];
    EXPECT_EQ(l[i].find("APP1"), std::string::npos) << l[i];
  }
}

TEST_F(UnitsInARun, OverflowRoutinesAfterTermination) {
  control_.useNumOverflow = 1;
  ASSERT_EQ(run(4, "KROBATCH", spec(kMainBatch)), 0) << messages_;
  auto l = lines();
  size_t term = find(l, at(8, "QYWTERMINATE SECTION."));
  size_t over = find(l, at(8, "QYWOVER-ROUTINE SECTION."));
  size_t max = find(l, at(8, "QYWOVER-MAX-VALUE-ROUTINE SECTION."));
  // A heading that is missing gives the line count, so this check and the two below together prove
  // that all three sections are present and in order.
  ASSERT_LT(max, l.size()) << messages_;
  EXPECT_LT(term, over);
  EXPECT_LT(over, max);
  EXPECT_NE(messages_.find("APP1"), std::string::npos) << messages_;
  TearDown();
  SetUp();
  // The new fixture leaves useNumOverflow unset, and the routines must then be absent.
  ASSERT_EQ(run(4, "KROBATCH", spec(kMainBatch)), 0) << messages_;
  l = lines();
  EXPECT_EQ(find(l, at(8, "QYWOVER-ROUTINE SECTION.")), l.size());
}

}  // namespace
