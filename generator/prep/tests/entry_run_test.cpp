// The manager through the generator's entry: the Control task creates it from
// the control data and the entry closes it at the end of the run.
#include <fcntl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "support.h"

namespace {

class EntryPrep : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/genprepXXXXXX";
    dir_ = mkdtemp(pattern);
    templates_ = dir_ + "/tpl";
    std::filesystem::create_directories(templates_);
    std::ofstream(templates_ + "/YRB2OPPO.TPL") << "PO %QYWMBR% %QYWPREPDESTHOST%\n";
    std::ofstream(templates_ + "/YRB2OPXP.TPL") << "XP %QYWMBR%\n";
    std::ofstream(templates_ + "/YRB2OPXF.TPL") << "XF %QYWMBR%\n";
    std::ofstream(templates_ + "/YRB2OPCA.TPL") << "CA %QYWPTYPE% %QYWMBR%\n";
    std::memset(&control_, 0, sizeof control_);
    control_.targSys = 5;
    control_.genPrepJcl = 1;
    control_.genOut = dir_.c_str();
    control_.templateDir = templates_.c_str();
    control_.mbrName = "RUN";
    control_.language = "E";
    control_.symParms = &env_;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  int run() {
    std::string m = dir_ + "/messages";
    int fd = ::open(m.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    YrbTaskNode control{nullptr, YRB_TASK_CONTROL, {}, &control_};
    YrbParameterBlock block{&control, fd, -1, 0};
    int rc = YRBCLMCP(&block);
    ::close(fd);
    messages_ = readFile(m);
    return rc;
  }
  std::string dir_, templates_, messages_;
  YrbControlData control_;
  YrbSymParmNode member_{"QYWGMBR", "RUN", nullptr};
  YrbSymParmNode env_{"QYWENV", "QL5TOVA", &member_};
};

TEST_F(EntryPrep, AnOrdinaryRunOpensAtCreationAndClosesAtTheEnd) {
  YrbPrepSettings prep{};
  prep.destHost = "Host.Example";
  control_.prepSettings = &prep;
  EXPECT_EQ(run(), 0) << messages_;
  EXPECT_EQ(readFile(dir_ + "/RUN.PRP"), "PO RUN Host.Example\nCA QYWRXP RUN\n");
  EXPECT_EQ(readFile(dir_ + "/RUN.RXP"), "XP RUN\nXF RUN\n");
  EXPECT_EQ(TemplateMgr::tm, nullptr);
}

TEST_F(EntryPrep, NullSettingsAndTextsAreEmpty) {
  control_.prepSettings = nullptr;
  control_.secondTransID = nullptr;
  EXPECT_EQ(run(), 0) << messages_;
  EXPECT_EQ(readFile(dir_ + "/RUN.PRP"), "PO RUN \nCA QYWRXP RUN\n");
}

TEST_F(EntryPrep, AGeneratedPartsTableMakesTheRunConfigurationManaged) {
  unsigned char table[1200] = {};
  control_.generatedParts = table;
  EXPECT_EQ(run(), 0) << messages_;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/RUN.PRP"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/RUN.RXP"));
  for (unsigned char b : table) ASSERT_EQ(b, 0);
}

TEST_F(EntryPrep, AnUnknownEnvironmentEndsTheRun) {
  YrbSymParmNode env{"QYWENV", "KROX", nullptr};
  control_.symParms = &env;
  EXPECT_EQ(run(), 12);
  EXPECT_NE(messages_.find("YRBSPTPL: Invalid value for QYWENV"), std::string::npos) << messages_;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/RUN.PRP"));
}

// The run files are named after the member: a member name no file can carry
// ends the run at its start with message 87 naming it, and nothing is written;
// a run without a member name ends at the open of its first file. Neither
// ends in an internal check of the files the run never opened.
TEST_F(EntryPrep, AMemberNameNoFileCanCarryEndsTheRunAtItsStart) {
  struct Case {
    const char* name;
    const char* message;
  } const cases[] = {
      {".", "ZVQ.CG.087.e Member name . of the control data cannot name a file"},
      {"..", "ZVQ.CG.087.e Member name .. of"},
      {"..X", "ZVQ.CG.087.e Member name ..X of"},
      {"X..", "ZVQ.CG.087.e Member name X.. of"},
      {".X", "ZVQ.CG.087.e Member name .X of"},
      {"A/B", "ZVQ.CG.087.e Member name A/B of"},
      {"", "ZVQ.CG.058.e File or directory"},
  };
  // The batch target's manager names its files after the member name alone.
  YrbSymParmNode env{"QYWENV", "KROBATCH", &member_};
  control_.symParms = &env;
  control_.targSys = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control_.mbrName = c.name;
    EXPECT_EQ(run(), 12);
    EXPECT_NE(messages_.find(c.message), std::string::npos) << messages_;
    EXPECT_EQ(messages_.find("Internal"), std::string::npos) << messages_;
    std::vector<std::string> written;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path() != templates_ && e.path().filename() != "messages") written.push_back(e.path().filename());
    EXPECT_TRUE(written.empty()) << ::testing::PrintToString(written);
    EXPECT_EQ(TemplateMgr::tm, nullptr);
  }
}

}  // namespace
