// Data-description clauses of items and the generation options listing, with
// the data entries and sign repairs checked by GnuCOBOL.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "appl.h"
#include "codegen.h"
#include "flatparts.h"
#include "options.h"
#include "parts.h"
#include "support.h"

// Checks the COBOL text made for items, namely picture, usage, occurs, sign repair and
// description, and the listing of generation options. Clauses are either asked for as strings or
// written to a member, which is closed, read back from the run's directory and compared line by
// line. The answers depend on taskSet and control_, so each case sets these before it calls the
// writer. One test goes further and lets cobc check a whole program, for which it writes its own
// lines through the module declared here.
extern ModuleSlot modYRBGCCMN;

namespace {

class Clauses : public RunFixture {
 protected:
  void TearDown() override {
    RunFixture::TearDown();
    if (rcd_) CmnFreeExpandedRcd(rcd_);
  }
  // A record of fields, each with its own definition.
  Tvl_Record* record(const std::vector<FieldSpec>& fields) {
    // Keeps one record per test: part and definition are fixture members, so they last until
    // TearDown, and a second call would replace them.
    RecordSpec rs;
    rs.fields = fields;
    rcd_ = buildRecord(rs);
    member_ = YrbRecordMemberDefinition{{rcd_, "REC", "", ""}, 1, "H"};
    return new Tvl_Record(&member_);
  }
  // The lines a writer wrote into a member of its own.
  std::vector<std::string> written(const std::function<void()>& write) {
    // The order is fixed: initialize, open, write, close. The file is read only after closeGen(),
    // when all lines are out.
    gen.initialize();
    gen.openGen("OUT", part_Cobol11);
    write();
    gen.closeGen();
    std::vector<std::string> out;
    std::stringstream s(readFile(dir_ + "/OUT.CBL"));
    // Keeps columns 1 to 72, the program text of a fixed-format COBOL line, so the comparison does
    // not depend on what follows.
    for (std::string line; std::getline(s, line);) out.push_back(line.substr(0, 72));
    // Cuts trailing blanks. For a line of blanks only, find_last_not_of gives npos, npos + 1 wraps
    // to 0, and the whole line is erased.
    for (auto& l : out) l.erase(l.find_last_not_of(' ') + 1);
    return out;
  }
  ExpandedRcd* rcd_ = nullptr;
  YrbRecordMemberDefinition member_{};
};

FieldSpec field(const std::string& name, ItemDefinition def, uint16_t occurs = 1, uint8_t level = 3) {
  FieldSpec f;
  f.name = name;
  f.def = def;
  f.occurs = occurs;
  f.level = level;
  return f;
}

}  // namespace

// Digits follow from the bytes: 5 packed bytes hold 5 * 2 - 1 = 9 digits, which with 2 decimals
// gives S9(7)V9(2), and 20 double-byte bytes give G(10). A part with no digits is left out, as in
// SV9(2), and a single digit has no count. The empty form drops the sign for dt_NUM, dt_PACF and
// type 9, and turns X into A for dt_CHA and dt_MIX but not for dt_HEX.
TEST_F(Clauses, PictureEmptyFormAndUsageByType) {
  // The usage of binary items is not fixed; it is this setting, so it has to be set before the
  // clauses are asked for.
  taskSet.strComp = "COMP-4";
  struct Case {
    uint8_t type;
    uint32_t bytes, decimals;
    bool isSigned;
    const char *pic, *empty, *usage;
  } cases[] = {
      {dt_PACK, 5, 2, true, "PIC S9(7)V9(2)", "PIC S9(7)V9(2)", "COMP-3"},
      {dt_NUM, 2, 2, true, "PIC SV9(2)", "PIC V9(2)", ""},
      {dt_NUM, 1, 0, false, "PIC 9", "PIC 9", ""},
      {dt_NUMC, 3, 1, true, "PIC S9(2)V9", "PIC S9(2)V9", ""},
      {dt_BIN, 4, 0, true, "PIC S9(9)", "PIC S9(9)", "COMP-4"},
      {dt_CHA, 10, 0, false, "PIC X(10)", "PIC A(10)", ""},
      {dt_MIX, 6, 0, false, "PIC X(6)", "PIC A(6)", ""},
      {dt_HEX, 4, 0, false, "PIC X(4)", "PIC X(4)", ""},
      {dt_DBCS, 20, 0, false, "PIC G(10)", "PIC G(10)", "DISPLAY-1"},
      {dt_PACF, 3, 0, true, "PIC S9(5)", "PIC 9(5)", "COMP-3"},
      {9, 2, 0, true, "PIC S9(2)", "PIC 9(2)", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    Tvl_SpecialItem& item = *new Tvl_SpecialItem(AString("ITEM") + AString(++n), c.type, c.bytes, c.decimals);
    EXPECT_EQ(item.genPicClause(c.isSigned), c.pic) << int(c.type);
    EXPECT_EQ(item.genPicEmpty(c.isSigned), c.empty) << int(c.type);
    EXPECT_EQ(item.genUsageClause(), c.usage) << int(c.type);
  }
  EXPECT_EQ(enumToString(delimiter_Period), ".");
  EXPECT_EQ(enumToString(delimiter_None), "");
}

TEST_F(Clauses, PackedWithEvenSqlKeepsItsDigits) {
  Tvl_Record* r = record({field("AMT", definition(dt_PACK, 4, 0, true))});
  // Four packed bytes hold 4 * 2 - 1 = 7 digits, and the even-SQL setting does not lower this to
  // 6.
  EXPECT_EQ(r->findItem("AMT")->genPicClause(1), "PIC S9(7)");
}

TEST_F(Clauses, OccursClauseNamesAndMakesItsIndex) {
  Tvl_Record* r = record({field("ONE", definition(dt_CHA, 1)), field("TEN", definition(dt_CHA, 1), 10)});
  Tvl_RecordItem* ten = r->findItem("TEN");
  // The index name is built from this number, so it must be set before the clause with an index is
  // generated.
  ten->indexNo = 3;
  EXPECT_EQ(ten->genOccursClause(0), "OCCURS 10");
  // Shows that the call with 0 made no index item; only the call with 1 both names the index and
  // creates it as a special item of type 9.
  EXPECT_EQ(Tvl_SpecialItem::find("QYWIDX3"), nullptr);
  EXPECT_EQ(ten->genOccursClause(1), "OCCURS 10 INDEXED QYWIDX3");
  ASSERT_NE(Tvl_SpecialItem::find("QYWIDX3"), nullptr);
  EXPECT_EQ(Tvl_SpecialItem::find("QYWIDX3")->dataType(), 9);
  // An item that occurs once gives an empty clause and must not create an index either, even when
  // one is asked for.
  const int32_t specials = modelState().specialItems.count;
  EXPECT_EQ(r->findItem("ONE")->genOccursClause(1), "");
  EXPECT_EQ(modelState().specialItems.count, specials);
}

// The choice depends on type, target and the positive-sign option. On target 11 dt_NUM and dt_PACF
// are repaired when the option is 1, dt_PACK and dt_NUMC when it is 0. Target 3 repairs dt_NUM
// with the other routine, and target 5 repairs dt_PACF although the option is 0. Text is never
// repaired.
TEST_F(Clauses, SignRepairByTargetAndPositiveSignOption) {
  taskSet.uqkSGN = "UQKASSGN";
  taskSet.uqkFXN = "UQKFXNUM";
  // The expected call: the letter tells the routine the item's type, followed by the field's
  // length and the field itself.
  auto call = [](const char* routine, char letter) {
    return std::vector<std::string>{std::string("           CALL \"") + routine + "\" USING CONTENT \"" + letter + "\"",
                                    "                LENGTH OF F", "                REFERENCE F",
                                    "           END-CALL"};
  };
  const std::vector<std::string> none;
  // F(LENGTH OF F:1) is a reference modification that starts at the last byte and is one byte
  // long, so for a 3-byte field it passes byte 3 only.
  const std::vector<std::string> fix = {"           CALL \"UQKFXNUM\" USING F(LENGTH OF F:1)"};
  struct Case {
    int target, positive;
    uint8_t type;
    std::vector<std::string> expected;
  } cases[] = {
      {11, 1, dt_NUM, call("UQKASSGN", 'N')}, {11, 0, dt_NUM, none},
      {3, 0, dt_NUM, fix},                         {5, 0, dt_NUM, none},
      {11, 1, dt_PACF, call("UQKASSGN", 'P')}, {11, 0, dt_PACF, none},
      {5, 0, dt_PACF, call("UQKASSGN", 'P')}, {11, 1, dt_PACK, none},
      {11, 0, dt_PACK, call("UQKASSGN", 'K')}, {4, 0, dt_PACK, none},
      {11, 0, dt_NUMC, call("UQKASSGN", 'C')}, {11, 1, dt_NUMC, none},
      {11, 0, dt_CHA, none},
  };
  int n = 0;
  for (const Case& c : cases) {
    control_.targSys = c.target;
    control_.changePosSign = c.positive;
    Tvl_SpecialItem& item = *new Tvl_SpecialItem(AString("S") + AString(++n), c.type, 3, 0);
    EXPECT_EQ(written([&] { item.genSignFixup("F"); }), c.expected) << c.target << " " << int(c.type);
  }
  // Without a name the item's qualified COBOL name is used.
  control_.targSys = 3;
  Tvl_SpecialItem& own = *new Tvl_SpecialItem("OWN", dt_NUM, 3, 0);
  // Must be set for the empty-name case, since the writer then takes the operand from here.
  own.setQualName("OWN");
  auto lines = written([&] { own.genSignFixup(AString()); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("USING OWN(LENGTH OF OWN:1)"), std::string::npos) << lines[0];
  // The lines carry the unit's tag and the calling site.
  control_.targSys = 11;
  control_.changePosSign = 1;
  control_.useLineTrace = 1;
  Tvl_SpecialItem& tagged = *new Tvl_SpecialItem("T", dt_NUM, 3, 0);
  // Does not use written(), because that cuts each line after column 72 and this check needs the
  // full text of the file.
  gen.initialize();
  gen.openGen("TAG", part_Cobol11);
  tagged.genSignFixup("F");
  gen.closeGen();
  std::string text = readFile(dir_ + "/TAG.CBL");
  EXPECT_NE(text.find(CodeGenerator::identification("YRBGCITM", 360).str()), std::string::npos) << text;
  EXPECT_NE(text.find(CodeGenerator::identification("YRBGCITM", 363).str()), std::string::npos) << text;
}

TEST_F(Clauses, DescriptionCommentOnlyFromLevelThree) {
  Tvl_Record* r = record({field("DESCR", definition(dt_CHA, 2, 0, false, "Customer name")),
                          field("PLAIN", definition(dt_CHA, 2))});
  // Levels 1 and 2 write nothing; 3 and 4 write exactly one line, with the asterisk in column 7.
  // PLAIN has no description and adds no line at any level.
  for (uint8_t level : {1, 2, 3, 4}) {
    taskSet.commentLvl = level;
    auto lines = written([&] {
      r->findItem("DESCR")->genDescription();
      r->findItem("PLAIN")->genDescription();
    });
    if (level < 3) EXPECT_TRUE(lines.empty()) << int(level);
    else EXPECT_EQ(lines, std::vector<std::string>{"      * Customer name"});
  }
}

// Data entries of every single-byte type, with OCCURS and its index, and the
// sign repairs of targets 4 and 11, compiled by GnuCOBOL.
TEST_F(Clauses, DataEntriesAndSignRepairsCompile) {
  // Stops the test when the compiler is missing, as the command below would fail for a reason
  // unrelated to the generated text.
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  taskSet.strComp = "COMP";
  taskSet.uqkSGN = "WPXRSSGN";
  taskSet.uqkFXN = "UQKFXNUM";
  const std::vector<FieldSpec> fields = {
      field("F-BIN", definition(dt_BIN, 4)),        field("F-CHA", definition(dt_CHA, 10)),
      field("F-HEX", definition(dt_HEX, 4)),        field("F-MIX", definition(dt_MIX, 6)),
      field("F-NUM", definition(dt_NUM, 5, 2)),     field("F-NUMC", definition(dt_NUMC, 4, 1)),
      field("F-PACK", definition(dt_PACK, 5, 2)),   field("F-PACF", definition(dt_PACF, 3)),
      field("F-TAB", definition(dt_PACK, 3), 10),
  };
  Tvl_Record* r = record(fields);
  Module& m = modYRBGCCMN.get();
  gen.initialize();
  gen.openGen("CLAUSES", part_Cobol11);
  // Writes one complete line; without endLine() the next text would continue on the same line.
  auto line = [&](const std::string& text) {
    gen.Code(m, 1) << AString(text);
    gen.endLine();
  };
  line("       IDENTIFICATION DIVISION.");
  line("       PROGRAM-ID. CLAUSES.");
  line("       DATA DIVISION.");
  line("       WORKING-STORAGE SECTION.");
  line("       01  REC.");
  uint32_t index = 0;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*r->items); n; n = n->nextNode()) {
    Tvl_RecordItem* item = n->element;
    // Only tables take a number. F-TAB is the only one, so it gets 1, and the last check looks for
    // QYWIDX1.
    if (item->occurs() > 1) item->indexNo = ++index;
    // Asks for a sign on numeric pictures only; the three text types have none.
    const bool numeric = item->dataType() != dt_CHA && item->dataType() != dt_HEX && item->dataType() != dt_MIX;
    AString entry = AString("           05  ") + item->tvlName() + " " + item->genPicClause(numeric);
    const AString usage = item->genUsageClause();
    if (!usage.empty()) entry += AString(" ") + usage;
    const AString occurs = item->genOccursClause(1);
    if (!occurs.empty()) entry += AString(" ") + occurs;
    line((entry + enumToString(delimiter_Period)).str());
  }
  line("       PROCEDURE DIVISION.");
  // Two targets with both settings of the option, so that the repairs chosen for either setting
  // pass through the compiler.
  for (int target : {4, 11}) {
    control_.targSys = target;
    for (int positive : {0, 1}) {
      control_.changePosSign = positive;
      // Tables are passed over, since a reference to an item with OCCURS would need a subscript.
      for (auto* n = seqFirst<Tvl_RecordItem*>(*r->items); n; n = n->nextNode())
        if (n->element->occurs() == 1) n->element->genSignFixup(n->element->tvlName());
    }
  }
  line("           GOBACK.");
  gen.closeGen();
  const std::string source = dir_ + "/CLAUSES.CBL";
  const std::string log = dir_ + "/cobc.log";
  // Only the syntax is checked and nothing is run, so the called routines need not exist. Both
  // output streams go to the log, which is shown on failure.
  const std::string command = "cobc -fsyntax-only -free " + source + " >" + log + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << readFile(log) << "\n" << readFile(source);
  EXPECT_NE(readFile(source).find("OCCURS 10 INDEXED QYWIDX1"), std::string::npos);
}

TEST_F(Clauses, OptionsListingBySubjectAndTarget) {
  // Reduces each listed line to its keyword: skips the 7 columns with the comment asterisk, stops
  // at the opening parenthesis and drops leading blanks. A line such as "      * COMMLVL(1)" gives
  // COMMLVL. A line shorter than 7 characters would make substr throw.
  auto listing = [&](uint8_t genFor) {
    std::vector<std::string> keywords;
    for (const std::string& l : written([&] { taskSet.genOptions(genFor, 7); })) {
      size_t open = l.find('(');
      keywords.push_back(l.substr(7, open == std::string::npos ? std::string::npos : open - 7));
      while (!keywords.back().empty() && keywords.back().front() == ' ') keywords.back().erase(0, 1);
    }
    return keywords;
  };
  control_.targSys = 3;
  taskSet.commentLvl = 1;
  // The full list is compared, so a keyword that is added, dropped or moved shows up here.
  EXPECT_EQ(listing(1), (std::vector<std::string>{"TOVADBCS", "COMMLVL", "CONTABLE", "DATA", "DEBUGTRACE", "FOLD",
                                                  "LINEINFO", "PREPFILE", "TARGNLS", "USERID", "VALIDMIX"}));
  control_.targSys = 5;
  auto group = listing(2);
  EXPECT_NE(std::find(group.begin(), group.end(), "COBOL"), group.end());
  for (const char* absent : {"CONTABLE", "DATA", "PREPFILE"})
    EXPECT_EQ(std::find(group.begin(), group.end(), absent), group.end()) << absent;
}

TEST_F(Clauses, OptionsListedEvenAtCommentLevelZero) {
  control_.targSys = 3;
  // Level 0 silences item descriptions but not this listing. The listing prints the 0 that was set
  // and must leave the level at 0 afterwards.
  taskSet.commentLvl = 0;
  control_.useLineTrace = 1;
  gen.initialize();
  gen.openGen("OPTS", part_Cobol11);
  taskSet.genOptions(1, 7);
  gen.closeGen();
  EXPECT_EQ(taskSet.commentLvl, 0);
  const std::string text = readFile(dir_ + "/OPTS.CBL");
  EXPECT_NE(text.find("COMMLVL(0)"), std::string::npos) << text;
  EXPECT_NE(text.find(CodeGenerator::identification("YRBGCOPT", 96).str()), std::string::npos) << text;
}

TEST_F(Clauses, OptionValuesOfScratchPadMappingProgramsAndTrace) {
  control_.targSys = 2;
  struct SpaCase {
    int32_t size, adf, position;
    // Operands are positional: without ADF its place stays empty, so position 8 gives (100,,8) and
    // not (100,8). With neither, only the size is shown.
    const char* text;
  } spas[] = {{100, 0, 0, "SPA(100)"}, {100, 1, 8, "SPA(100,ADF,8)"}, {100, 0, 8, "SPA(100,,8)"}};
  for (const SpaCase& c : spas) {
    control_.spaSize = c.size;
    control_.useSpaAdf = c.adf;
    control_.spaPosition = c.position;
    auto lines = written([&] { taskSet.genOptions(0, 1); });
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.text) != std::string::npos && l.find(std::string(c.text) + "0") == std::string::npos; }), lines.end()) << c.text;
  }
  auto* web = new Tvl_Appl("WEB");
  // For an application of type 4 the listing shows 0, although the size is still 100 from the last
  // case.
  web->appType = 4;
  taskSet.appl = web;
  auto webLines = written([&] { taskSet.genOptions(0, 1); });
  EXPECT_NE(std::find_if(webLines.begin(), webLines.end(), [](const std::string& l) { return l.find("SPA(0)") != std::string::npos; }), webLines.end());
  // Detached again, so that the listings below are made without an application.
  taskSet.appl = nullptr;

  control_.targSys = 1;
  auto text = [&](uint8_t genFor) {
    std::string all;
    for (const std::string& l : written([&] { taskSet.genOptions(genFor, 1); })) all += l + "\n";
    return all;
  };
  EXPECT_NE(text(2).find("MSP()"), std::string::npos);
  control_.genMspSeq = control_.genMspPlud = 1;
  EXPECT_NE(text(2).find("MSP(SEQ,PLUD)"), std::string::npos);
  // With all three switches on, the single word ALL replaces the separate names; with none on, the
  // parentheses stay empty.
  control_.genMspWyp = 1;
  EXPECT_NE(text(2).find("MSP(ALL)"), std::string::npos);
  EXPECT_NE(text(0).find("TRACE()"), std::string::npos);
  // 5 is binary 101: two bits set, two names listed.
  taskSet.qywTrace = 5;
  EXPECT_NE(text(0).find("TRACE(SQLERR,STMT)"), std::string::npos);
  EXPECT_EQ(text(0).find("RT("), std::string::npos);

  // The character is the value plus 1, so mode 0 gives 1 and type 4 gives 5. Mode 2 and type 7
  // have no character of their own and give 0.
  EXPECT_EQ(enumToChar(static_cast<Enum_ExecMode>(2)), '0');
  EXPECT_EQ(enumToChar(static_cast<Enum_ExecMode>(0)), '1');
  EXPECT_EQ(enumToChar(static_cast<Enum_ExecMode>(3)), '4');
  EXPECT_EQ(enumToChar(static_cast<Enum_ProgramType>(4)), '5');
  EXPECT_EQ(enumToChar(static_cast<Enum_ProgramType>(7)), '0');
  EXPECT_EQ(enumToString(static_cast<Enum_ProgramType>(3)), "CALLEDBATCH");
  EXPECT_EQ(enumToString(static_cast<Enum_ProgramType>(9)), "UNKNOWN");
}
