// The node listing of the trees, printed after the spaces were written so that
// every line carries the node's reference in the space.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "adl_tree.h"

namespace {

TEST(AdlListing, PrintsBothTreesWithTheirReferences) {
  std::string path = (std::filesystem::temp_directory_path() / "adl_listing_test.adl").string();
  std::ofstream(path) << "D: DECLARE BEGIN;\n  A: BIT;\nEND;\nP: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n  O <- I;\nEND;\n";
  FmtInitMemHandler();
  yynerrs = 0;
  yyin = std::fopen(path.c_str(), "r");
  ASSERT_NE(yyin, nullptr);
  initParse(path.c_str());
  EXPECT_EQ(yyparse(), 0);
  std::fclose(yyin);
  yyin = nullptr;
  adl::closeScanner();
  ASSERT_EQ(yynerrs, 0);
  std::vector<uint8_t> dcl(4096), pln(4096);
  EXPECT_EQ(adl::createSpace(4096, dcl.data(), 4096, pln.data()), 0);
  fpAssemblerFile = std::tmpfile();
  adl::buildAsm();
  std::rewind(fpAssemblerFile);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fpAssemblerFile)) > 0) text.append(buf, n);
  std::fclose(fpAssemblerFile);
  fpAssemblerFile = nullptr;
  FmtFreeMem();
  std::filesystem::remove(path);
  for (const char* expected :
       {"\n\tADLDCLSPC\n\tSPCANC next ", "\n\n; ---------------\n\nC,\t", ":\tADLDECLARE next 0, name ",
        "\n2C,\t", ":\tADLID D.", "\n\n; CONSTANTS ...\n\n; DEFAULTS ...\n\n31,\t", ":\tADLDEFAULT next 0, name 0, attributes ",
        ":\tADLLENGTH next 0, value ", ":\tADLLITINT 1", ":\tCODPNT value ADLBIT.", "\n\n; SUBTYPES ...\n\n; Data Declarations ...",
        ":\tADLBIT next 0, name ", ":\tADLFLDSIZ value 1.", "\n\n\n; PLANs ...\n\n\tADLPLNSPC", ":\tADLPLAN next 0, name ",
        ":\tADLINPUT next ", ":\tADLOUTPUT next 0, name ", ":\tADLASSIGN next 0, name 0, attributes 0, target "}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // The assignment's target and source are parameters: printed once, with the plan.
  size_t first = text.find(":\tADLOUTPUT");
  EXPECT_EQ(text.find(":\tADLOUTPUT", first + 1), std::string::npos);
}

}  // namespace
