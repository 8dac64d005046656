// The node listing of the trees, printed after the spaces were written so that
// every line carries the node's reference in the space.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "adl_tree.h"

namespace {

// The steps share global state: initParse must come before yyparse, and createSpace before
// buildAsm, because it is the writing of the spaces that gives the nodes the references the
// listing prints. The source is small enough that each piece of expected text can be tied to one
// of its lines.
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
  // buildAsm leaves the file position at the end of its output, so without the rewind the read
  // loop would get nothing.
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
    // Each fragment is searched from the start of the text, so this proves presence only, not
    // order.
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // The assignment's target and source are parameters: printed once, with the plan.
  size_t first = text.find(":\tADLOUTPUT");
  // Searching from first + 1 skips the hit already found, so any further match is a second
  // printing.
  EXPECT_EQ(text.find(":\tADLOUTPUT", first + 1), std::string::npos);
}

}  // namespace

namespace {

TEST(AdlKeywords, TableIsInByteOrderWithEveryToken) {
  // Tokens 273 to 369 are 97 values for 97 entries, so when no value repeats, none is missing
  // either. The ASSERTs on the range also keep the index into this vector valid.
  std::vector<bool> seen(97, false);
  for (int i = 0; i < 97; ++i) {
    if (i > 0) {
      // Strictly less also rules out the same keyword appearing twice.
      EXPECT_LT(std::strcmp(ADL_Keywords[i - 1].text, ADL_Keywords[i].text), 0) << ADL_Keywords[i].text;
    }
    ASSERT_GE(ADL_Keywords[i].token, 273u);
    ASSERT_LE(ADL_Keywords[i].token, 369u);
    EXPECT_FALSE(seen[ADL_Keywords[i].token - 273]) << ADL_Keywords[i].text;
    seen[ADL_Keywords[i].token - 273] = true;
    uint32_t token = 0;
    EXPECT_EQ(searchKeyW(ADL_Keywords[i].text, &token), 1);
    EXPECT_EQ(token, ADL_Keywords[i].token);
  }
  // Starts at 7 so that the 0 expected below can only come from the failed lookup itself.
  uint32_t token = 7;
  EXPECT_EQ(searchKeyW("declare", &token), 0);  // keywords are upper case only
  EXPECT_EQ(token, 0u);
  EXPECT_EQ(searchKeyW("FH32", &token), 1);
  EXPECT_EQ(token, 310u);
}

}  // namespace
