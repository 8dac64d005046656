// The model's names, literals and comment lines, written through the code
// writer into a program that GnuCOBOL compiles and runs.
#include <gtest/gtest.h>

#include <cstdio>

#include <deque>
#include <fstream>

#include "appl.h"
#include "codegen.h"
#include "flatparts.h"
#include "funcfixup.h"
#include "links.h"
#include "parts.h"
#include "support.h"

// The slot supplies the module that is passed to each gen.Code call below.
extern ModuleSlot modYRBGCCMN;

namespace {
// The hex escape ends at the dot, which is not a hex digit. Text starting with a digit or a letter
// from A to F right after the escape would be read as part of it.
const std::string A = "\t\x07.";  // area A
const std::string B = "\t\x0B.";  // area B
}  // namespace

// The expected results come from outside the model: cobc must accept the generated source, and in
// the first test the running program must print the right values. Both tests write into the run
// directory and read the compiler's messages back as a string.
class ModelCobolPeer : public RunFixture {};

TEST_F(ModelCobolPeer, NamesLiteralsAndCommentsCompileAndRun) {
  // Without the compiler the test fails and is not skipped, so a missing installation cannot pass
  // unnoticed.
  ASSERT_TRUE(haveCobc())
      << "cobc (gnucobol3) must be installed to compile the generated program";
  Tvl_TempNumVarsHelper::create(5, 2);
  Tvl_TempNumVarsHelper::declareItems();
  Tvl_TempVarsHelper::create(20, 4, 1);
  Tvl_TempVarsHelper::declareItems();
  Tvl_TempResultVars::create(7, 2);
  // The literal holds a doubled quote, the COBOL way to write one quote inside a quoted string.
  // The program must therefore print AB"C.
  Tvl_LitStringSBCS* text = Tvl_LitStringSBCS::create("AB\"\"C");
  Tvl_LitNumeric* number = Tvl_LitNumeric::create("12.50");

  Module& m = modYRBGCCMN.get();
  taskSet.commentLvl = 1;  // as the Control task sets it
  gen.initialize();
  // The output is opened before any line is written, and each gen.Code call is completed by
  // endLine.
  gen.openGen("MODELPGM", part_Program);
  gen.Code(m, 1) << AString(A + "IDENTIFICATION DIVISION.");
  gen.endLine();
  gen.Code(m, 2) << AString(A + "PROGRAM-ID. MODELPGM.");
  gen.endLine();
  // The prolog has line breaks and an empty line in it. Each piece must come out as a COBOL
  // comment, or the compile below would fail on it.
  std::string prolog = "Customer record\r\n\r\nkept on disk";
  Prolog(prolog.data(), static_cast<uint32_t>(prolog.size()), 7).genComment();
  ModDateTime("2026-12-17", "03:30").genComment();
  genAliasCommentOf("CUST_NO", "CUST-NO", 1);
  gen.Code(m, 3) << AString(A + "DATA DIVISION.");
  gen.endLine();
  gen.Code(m, 4) << AString(A + "WORKING-STORAGE SECTION.");
  gen.endLine();
  // Writes one level 01 item and adds the closing period, so the pictures are passed without one.
  auto declare = [&](unsigned long line, const AString& name, const std::string& picture) {
    gen.Code(m, line) << AString(A + "01  ") << name << tabPIC << AString(picture + ".");
    gen.endLine();
  };
  uint32_t counter = 1;
  Tvl_TempNumVarsHelper::zeroOutPerStmtCount();  // generation restarts the count per statement
  // After the restart, asking for 5 and 2 again gives the first such item, whose name the MOVE
  // below spells out by hand.
  declare(5, Tvl_TempNumVars::find(5, 2)->genName(), "PIC S9(5)V9(2)");
  declare(6, Tvl_TempVars::find(20, 4, counter)->genName(), "PIC S9(18) COMP");
  declare(7, Tvl_TempResultVars::find(7, 2)->genName(), "PIC S9(7)V9(2) COMP");
  // The picture fits the literal 12.50, with two digits on each side of the decimal point, and the
  // literal's own text is its VALUE.
  declare(8, number->genName(), "PIC S9(2)V9(2) VALUE " + number->qualName().str());
  gen.Code(m, 9) << AString(A + "PROCEDURE DIVISION.");
  gen.endLine();
  gen.Code(m, 10) << AString(B + "DISPLAY ") << text->qualName();
  gen.endLine();
  // The names are fixed text here, so the compile fails if genName() produced anything else for
  // the items declared above. Moving 12.50 into S9(5)V9(2) widens it to +00012.50.
  gen.Code(m, 11) << AString(B + "MOVE QYWNUM-1 TO QYWTNUM-1-S5-D2");
  gen.endLine();
  gen.Code(m, 12) << AString(B + "DISPLAY QYWTNUM-1-S5-D2");
  gen.endLine();
  gen.Code(m, 13) << AString(B + "STOP RUN.");
  gen.endLine();
  // The file is closed before it is read back and compiled.
  gen.closeGen();

  std::string source = dir_ + "/MODELPGM.CBL";
  std::string program = readFile(source);
  EXPECT_NE(program.find("Record prolog:"), std::string::npos) << program;
  EXPECT_NE(program.find("Source name CUST_NO is written as CUST-NO"), std::string::npos) << program;
  std::string exe = dir_ + "/modelpgm";
  // Error output is joined to the result, so the empty string expected below rules out warnings as
  // well as errors.
  std::string compile = runCommand("cobc -x -o " + exe + " " + source + " 2>&1");
  ASSERT_EQ(compile, "") << program;
  EXPECT_EQ(runCommand(exe), "AB\"C\n+00012.50\n") << program;
}

// The names the function fix-ups and the process model make are COBOL data
// names: a program that declares them all passes the compiler's syntax check.
TEST_F(ModelCobolPeer, FunctionNamesAreCobolDataNames) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed to check the generated names";
  ProcessSpec fn;
  fn.parms = {{1, 0, 1, "CUST"}, {2, 0, 5, "QTY"}};
  fn.storage = {{1, 1, 1, "WORK1", 4}, {2, 0, 1, "REC"}};
  ExpandedFun* part = buildProcess(fn);
  ASSERT_NE(part, nullptr);
  YrbStmtBlockMemberDefinition member{{part, "FN", "", ""}, nullptr};
  FuncFixUpProcessor definition(&member);
  // The function is defined before an instance of it is requested by name.
  Tvl_Process::defineFunction(&member);
  Stmt_SimpleOperand argument;
  Tvl_SpecialItem* item = new Tvl_SpecialItem("ARG", dt_CHA, 10, 0);
  argument.symbol = item;
  sequence operands;
  // The list holds the address of a local object, so it must not be used beyond this test.
  seqAppend<Stmt_SimpleOperand*>(operands, &argument);
  Tvl_Process* instance = Tvl_Process::getFunctionInstance("FN", operands);
  ASSERT_NE(instance, nullptr);
  Function_Node::Parameter_Descriptor descriptor{1, 0};
  auto* description = new Operand_Description(&descriptor, item, nullptr);
  Tvl_Appl* app = new Tvl_Appl(AString("APP1"));

  const std::vector<std::string> names = {
      definition.getString("CUST")->str(), definition.getString("QTY")->str(), definition.localItemsRecordName.str(),
      definition.localStorageAreaName.str(), description->name.str(), instance->tvlName().str(),
      instance->SqlStatementName(*app).str()};
  // The exact names are checked first, and a mismatch does not stop the test, so the compiler
  // still judges whatever names were made.
  EXPECT_EQ(names, (std::vector<std::string>{"QYW-FN-CUST", "QYW-FN-QTY", "QYW-FN-LSITEMS", "QYW-0-LS",
                                             "QYWPARAM-DESCRIPTOR-1", "QYW-FN-1", "QYWSTAPP11"}));
  // Declares each name and then uses it as a MOVE target, and returns the compiler's messages,
  // empty when all names are accepted. Every call overwrites the same source file.
  auto syntaxCheck = [&](const std::vector<std::string>& dataNames) {
    std::string source = dir_ + "/FNNAMES.CBL";
    std::ofstream out(source);
    out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. FNNAMES.\n       DATA DIVISION.\n"
           "       WORKING-STORAGE SECTION.\n";
    for (const std::string& name : dataNames) out << "       01  " << name << " PIC X(10).\n";
    out << "       PROCEDURE DIVISION.\n";
    for (const std::string& name : dataNames) out << "           MOVE SPACES TO " << name << ".\n";
    out << "           STOP RUN.\n";
    // The stream is closed here so that the whole source is on disk before cobc opens it.
    out.close();
    return runCommand("cobc -fsyntax-only " + source + " 2>&1");
  };
  EXPECT_EQ(syntaxCheck(names), "");
  // The peer does reject a name that ends in a hyphen.
  EXPECT_NE(syntaxCheck({"QYW-FN-"}), "");
  seqFreeAll<Stmt_SimpleOperand*>(operands);
  // The model is reset before the part is freed, because the member that the function was defined
  // from points to that part.
  modelState().reset();
  CmnFreeExpandedFun(part);
}
