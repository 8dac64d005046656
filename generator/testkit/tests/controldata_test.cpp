// The control-data format of the fixtures: fields by their interface names,
// chains as indented blocks, and the target's QYWENV.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controldata.h"

using testkit::ControlData;

// Small control texts go through ControlData::parse or load, and the tests read the result back
// through data(), symParm and checkTarget. Success is an empty string from parse, checkTarget and
// copyFiles, so the same comparison covers good and bad input. A target number and its QYWENV
// symbol have to agree, which setTarget arranges and checkTarget verifies. The last test
// multiplies the file descriptions with copyFiles, whose new names follow the rule of copyName.
TEST(ControlDataText, FieldsAndChains) {
  ControlData c;
  // The text mixes the accepted spellings: a hexadecimal and a negative number, a value with a
  // blank in it, and a value holding a second equals sign, where only the first one splits the
  // line. A chain entry may begin on the dash line or on the line below it. The check is an ASSERT
  // because the pointers read below exist only after a full parse.
  ASSERT_EQ(c.parse("# comment\n"
                    "targSys = 4\n"
                    "commentLvl = 0x4\n"
                    "spaSize = -1\n"
                    "genOut = /tmp/x y\n"
                    "decimalPoint = ,\n"
                    "\n"
                    "symParms\n"
                    "  QYWENV = KROBATCH\n"
                    "  OTHER = A = B\n"
                    "fileDescriptions\n"
                    "  - fileName = CUSTF\n"
                    "    kind = 3\n"
                    "  -\n"
                    "    fileName = SERF\n"
                    "    systemName = SERIAL.FILE\n"
                    "    pcbNumber = 2\n"
                    "    kind = 10\n"
                    "callLinks\n"
                    "  - callName = PROG*\n"
                    "    linkage = 2\n"
                    "wypDevices\n"
                    "  - device = 21\n"
                    "    eattr = 3\n"
                    "    options = TYPE=SCS1,FEAT=IGNORE\n"
                    "useLineTrace = 1\n"),
            "");
  const YrbControlData& d = c.data();
  EXPECT_EQ(d.targSys, 4);
  EXPECT_EQ(d.commentLvl, 4);
  EXPECT_EQ(d.spaSize, -1);
  EXPECT_STREQ(d.genOut, "/tmp/x y");
  EXPECT_EQ(d.decimalPoint, ',');
  EXPECT_EQ(d.useLineTrace, 1);  // a top-level field after the chains
  ASSERT_NE(d.symParms, nullptr);
  EXPECT_STREQ(d.symParms->name, "QYWENV");
  EXPECT_STREQ(d.symParms->value, "KROBATCH");
  ASSERT_NE(d.symParms->next, nullptr);
  EXPECT_STREQ(d.symParms->next->value, "A = B");
  EXPECT_EQ(d.symParms->next->next, nullptr);
  // The file chain has to be cast to its node type before its fields can be read, unlike symParms,
  // callLinks and wypDevices.
  auto* f = static_cast<YrbFileDescNode*>(d.fileDescriptions);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->fileName, "CUSTF");
  EXPECT_STREQ(f->systemName, "CUSTF");  // none given: the file name
  EXPECT_EQ(f->kind, 3);
  ASSERT_NE(f->next, nullptr);
  EXPECT_STREQ(f->next->systemName, "SERIAL.FILE");
  EXPECT_EQ(f->next->pcbNumber, 2);
  EXPECT_EQ(f->next->kind, 10);
  EXPECT_EQ(f->next->next, nullptr);
  ASSERT_NE(d.callLinks, nullptr);
  EXPECT_STREQ(d.callLinks->callName, "PROG*");
  EXPECT_EQ(d.callLinks->linkage, 2);
  EXPECT_EQ(d.callLinks->next, nullptr);
  ASSERT_NE(d.wypDevices, nullptr);
  EXPECT_EQ(d.wypDevices->device, 21);
  EXPECT_EQ(d.wypDevices->eattr, 3);
  EXPECT_STREQ(d.wypDevices->options, "TYPE=SCS1,FEAT=IGNORE");
  EXPECT_EQ(d.wypDevices->next, nullptr);
  // Target 4 and the KROBATCH given in symParms agree, so there is nothing to report.
  EXPECT_EQ(c.checkTarget(), "");
}

TEST(ControlDataText, Errors) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"noSuchField = 1\n", "line 1: no field noSuchField"},
      {"targSys = four\n", "line 1: \"four\" is not a word for targSys"},
      {"targSys = 4294967296\n", "line 1: \"4294967296\" is not a word for targSys"},
      {"targSys = 12abc\n", "line 1: \"12abc\" is not a word for targSys"},
      {"decimalPoint = ,,\n", "line 1: decimalPoint takes one character"},
      {"\n  targSys = 4\n", "line 2: an indented line outside a chain"},
      {"fileDescriptions\n  kind = 3\n", "line 2: a chain entry begins with \"-\""},
      {"fileDescriptions\n  - fileName = A\n    nothing\n", "line 3: \"nothing\" is not \"field = value\""},
      {"callLinks\n  - noField = 1\n", "line 2: no field noField"},
      {"= 4\n", "line 1: a value without a field"},
  };
  for (const auto& c : cases) {
    ControlData d;
    EXPECT_EQ(d.parse(c.text), c.error) << c.text;
  }
  // A file that cannot be opened gives the path and the system's own reason, not a line number.
  ControlData missing;
  EXPECT_EQ(missing.load("/nonexistent/control.txt"),
            "cannot read the control data /nonexistent/control.txt: No such file or directory");
}

TEST(ControlDataText, TargetEnvironments) {
  const struct {
    int target;
    const char* env;
  } table[] = {{1, "ZORBMP"}, {2, "ZORVS"},    {3, "KROTOVA"}, {4, "KROBATCH"}, {5, "QL5TOVA"}, {6, "BAW"},
               {7, "YULBATCH"}, {8, "YULTOVA"}, {11, "KS700"}, {16, "JWJIX"},   {17, "JWBATCH"}};
  // The control data starts empty here, so setTarget has to create the QYWENV entry as well as set
  // the number.
  for (const auto& t : table) {
    EXPECT_EQ(testkit::targetEnvironment(t.target), t.env);
    ControlData c;
    c.setTarget(t.target);
    EXPECT_STREQ(c.symParm("QYWENV"), t.env);
    EXPECT_EQ(c.checkTarget(), "");
  }
  EXPECT_EQ(testkit::targetEnvironment(9), "");
  EXPECT_EQ(testkit::targetEnvironment(-1), "");

  // Three different refusals follow: a QYWENV of another class, none at all, and a target number
  // outside the table.
  ControlData wrong;
  ASSERT_EQ(wrong.parse("targSys = 2\nsymParms\n  QYWENV = ZOR/VS\n"), "");
  EXPECT_EQ(wrong.checkTarget(), "QYWENV ZOR/VS is not ZORVS, the class of target 2");
  ControlData none;
  ASSERT_EQ(none.parse("targSys = 5\n"), "");
  EXPECT_EQ(none.checkTarget(), "no QYWENV for target 5 (QL5TOVA)");
  ControlData unknown;
  ASSERT_EQ(unknown.parse("targSys = 9\n"), "");
  EXPECT_EQ(unknown.checkTarget(), "targSys 9 names no target");
  // Setting the target replaces the one QYWENV node.
  ControlData moved;
  ASSERT_EQ(moved.parse("targSys = 4\nsymParms\n  QYWENV = KROBATCH\n"), "");
  moved.setTarget(7);
  EXPECT_STREQ(moved.data().symParms->value, "YULBATCH");
  EXPECT_EQ(moved.data().symParms->next, nullptr);
}

// A copy's name keeps the suffix whole and cuts the name where both would not
// fit; the file copies are named so, and two that would meet are refused.
TEST(ControlDataCopies, NamesAndFiles) {
  // With a limit of 8, CUSTF and X10 fit exactly, while CUSTF and X100 would take 9, so the name
  // loses its last letter and becomes CUSTX100. An empty name leaves the suffix alone.
  struct Case {
    const char* name;
    int copy;
    size_t maxLength;
    const char* want;
  } const cases[] = {
      {"CUSTF", 2, 8, "CUSTFX2"},   {"CUSTF", 10, 8, "CUSTFX10"}, {"CUSTF", 100, 8, "CUSTX100"},
      {"TMPF", 100, 8, "TMPFX100"}, {"CUSTREC", 100, 18, "CUSTRECX100"}, {"", 3, 8, "X3"},
  };
  for (const Case& c : cases) EXPECT_EQ(testkit::copyName(c.name, c.copy, c.maxLength), c.want) << c.name << c.copy;

  ControlData ok;
  ASSERT_EQ(ok.parse("fileDescriptions\n  - fileName = CUSTF\n    kind = 3\n  - fileName = SERF\n    kind = 10\n"), "");
  // The number of copies includes the original: two files at 100 give 200 nodes, with suffixes
  // from X2 to X100.
  EXPECT_EQ(ok.copyFiles(100), "");
  std::vector<std::string> names;
  for (auto* f = static_cast<const YrbFileDescNode*>(ok.data().fileDescriptions); f; f = f->next) {
    names.push_back(f->fileName);
    // No system name was given, so it follows the file name, and a copy must keep the two equal
    // under its new name.
    EXPECT_STREQ(f->systemName, f->fileName);
  }
  ASSERT_EQ(names.size(), 200u);
  EXPECT_EQ(names[2], "CUSTFX2");
  EXPECT_EQ(names[199], "SERFX100");
  EXPECT_NE(std::find(names.begin(), names.end(), "CUSTX100"), names.end());

  // ORDERS1 and ORDERS2 have seven characters, so the suffix X2 leaves room for six and both
  // become ORDERSX2. The error names the second file, because the first has already taken the
  // name.
  ControlData clash;
  ASSERT_EQ(clash.parse("fileDescriptions\n  - fileName = ORDERS1\n    kind = 10\n  - fileName = ORDERS2\n    kind = 10\n"), "");
  EXPECT_EQ(clash.copyFiles(2), "copy 2 of file ORDERS2 would be named ORDERSX2 as another file");
}
