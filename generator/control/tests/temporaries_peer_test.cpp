// The working-storage items of temporaries and literals, compiled and run
// with GnuCOBOL: each literal's value items give the literal back.
#include <gtest/gtest.h>

#include "cobolwriter.h"
#include "items.h"
#include "links.h"
#include "unitwriter.h"

extern ModuleSlot modYRBPSTMP;

namespace {

class TemporariesPeer : public UnitWriter {};

TEST_F(TemporariesPeer, ValueItemsCompileAndGiveTheLiteralsBack) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed to compile the generated program";
  target(4);
  const std::string longText = std::string(55, 'A') + "\"\"" + std::string(70, 'B');
  const std::string shortText = "IT''S \"\"QUOTED\"\"";
  Tvl_LitStringSBCS::create(AString(longText))->needsDataItem = 1;
  Tvl_LitStringSBCS::create(AString(shortText))->needsDataItem = 1;
  Tvl_LitNumeric::create("-42")->needsDataItem = 1;
  new Tvl_TempVars(1, 5, 2);
  new Tvl_TempResultVars(3, 0);
  new Tvl_TempNumVars(1, 4, 1);
  new Operand_Description(nullptr, new Tvl_SpecialItem(AString("OPERAND"), 1, 10, 0), nullptr);

  Module& m = modYRBPSTMP.get();
  gen.openGen("TMPTEST", part_Program);
  cobol::line(m, 1, 7, "IDENTIFICATION DIVISION.");
  cobol::line(m, 2, 7, "PROGRAM-ID. TMPTEST.");
  cobol::line(m, 3, 7, "DATA DIVISION.");
  cobol::line(m, 4, 7, "WORKING-STORAGE SECTION.");
  task_.yrbpstmp();
  cobol::line(m, 5, 7, "PROCEDURE DIVISION.");
  for (const char* item : {"QYWLIT-1", "QYWLIT-2", "QYWNUM-1", "LENGTH OF QYWTMP-ITEMS",
                           "LENGTH OF QYWTMP-NUM-ITEMS", "LENGTH OF QYWPARAM-DESCRIPTOR-1"})
    cobol::line(m, 6, 11, std::string("DISPLAY ") + item);
  cobol::line(m, 7, 11, "STOP RUN.");
  gen.closeGen();

  const std::string source = dir_ + "/TMPTEST.CBL", exe = dir_ + "/tmptest";
  const std::string text = readFile(source);
  ASSERT_EQ(runCommand("cobc -x -std=default -fword-length=30 -o " + exe + " " + source + " 2>&1"), "") << text;
  auto collapse = [](std::string s) {
    for (size_t p = s.find("\"\""); p != std::string::npos; p = s.find("\"\"", p + 1)) s.erase(p, 1);
    return s;
  };
  // Eye-catchers of 8 bytes; binary items of 4 and 2 bytes; a numeric item of 5.
  EXPECT_EQ(runCommand(exe), collapse(longText) + "\n" + collapse(shortText) + "\n-000000042\n" + "14\n13\n10\n")
      << text;
}

}  // namespace
