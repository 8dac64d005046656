// The message file of a message table on the midrange target: identifiers,
// doubled apostrophes, cut and split texts, expanded through a small template.
#include <gtest/gtest.h>

#include <fstream>

#include "condition.h"
#include "flatparts.h"
#include "links.h"
#include "records.h"
#include "support.h"
#include "taskset.h"

namespace {

class MessageFile : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    control_.targSys = 11;
    taskSet.templateDir = dir_.c_str();
    taskSet.mbrName = "MSGTAB1";  // the run's member names the message templates' member
    std::ofstream(dir_ + "/YRB24TAM.TPL") << "%QYWMBR%:%QYWMSG%|%QYWMSGTEXT1%|%QYWMSGTEXT2%|\n";
    std::ofstream(dir_ + "/YRB24TCM.TPL") << "HEAD %QYWTBLNAME%\n";
    std::ofstream(dir_ + "/YRB24TEM.TPL") << "TAIL\n";
  }
  void TearDown() override {
    RunFixture::TearDown();
    if (part_) CmnFreeExpandedTbl(part_);
  }
  // Writes the message file of a table MSGTAB1 with these rows; answers its lines.
  std::vector<std::string> generate(const std::vector<std::string>& rows) {
    TableSpec ts;
    ts.tabType = tableType_MESSAGE;
    FieldSpec number, text;
    number.name = "NUM";
    text.name = "TEXT";
    ts.columns = {number, text};
    ts.rows = rows;
    part_ = buildTable(ts);
    member_ = YrbTableMemberDefinition{{part_, "MSGTAB1", "", ""}, 1};
    auto* table = new Tvl_Table(&member_);
    table->setGenName("MSGFILE");
    task_ = std::make_unique<Task_GenTable>("MSGTAB1");
    task_->table = table;
    task_->genFile();
    std::vector<std::string> out;
    std::stringstream s(readFile(dir_ + "/MSGFILE.MSG"));
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
  }
  ExpandedTbl* part_ = nullptr;
  YrbTableMemberDefinition member_{};
  std::unique_ptr<Task_GenTable> task_;
};

}  // namespace

TEST_F(MessageFile, RowsBecomeTemplateExpansions) {
  const std::string t66(66, 'a'), t67 = std::string(65, 'b') + "cd", t200(200, 'e');
  auto lines = generate({"0001\tO'Brien", " 0002 \t" + t66, "0003\t" + t67, "0004\t" + t200, "0005\t", "0006"});
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "HEAD MSGFILE");
  EXPECT_EQ(lines[1], "MSGTAB1:MSG0001|O''Brien| |");
  // The template line is cut at 78 characters; the parameter had the whole part.
  EXPECT_EQ(lines[2].substr(0, 20), "MSGTAB1:MSG0002|aaaa");
  EXPECT_EQ(lines[7], "TAIL");
  EXPECT_EQ(lines[5], "MSGTAB1:MSG0005| | |");
  EXPECT_EQ(lines[6], "MSGTAB1:MSG0006| | |");
  EXPECT_FALSE(SymParm::isDefined("QYWMSG"));
  EXPECT_FALSE(SymParm::isDefined("QYWMSGTEXT1"));
  EXPECT_FALSE(SymParm::isDefined("QYWMSGTEXT2"));
  EXPECT_FALSE(SymParm::isDefined("QYWMBR"));
  EXPECT_FALSE(SymParm::isDefined("QYWTBLNAME"));
  // The last row's texts stay with the task.
  EXPECT_EQ(task_->msgText, " ");
}

TEST_F(MessageFile, LongTextsAreCutAndSplit) {
  struct Case {
    size_t length;
    size_t part1, part2;
  } cases[] = {{66, 66, 0}, {67, 65, 2}, {132, 65, 67}, {200, 65, 67}};
  for (const Case& c : cases) {
    AString text(std::string(c.length, 'x'));
    if (text.length() > 132) text.remove(133);
    if (text.length() <= 66) {
      EXPECT_EQ(c.part2, 0u);
      continue;
    }
    Task_GenTable task("T");
    AString part1 = task.parsedMsgText(text);
    EXPECT_EQ(part1.length(), c.part1) << c.length;
    EXPECT_EQ(task.msgText2.length(), c.part2) << c.length;
  }
}

TEST_F(MessageFile, SplitNeverCutsADoubleByteCharacter) {
  unsigned char page[128] = {};
  page[10] = 0x81;
  page[11] = 0x9F;
  control_.nlsSettings = page;
  // A double-byte character at positions 65 and 66.
  AString text(std::string(64, 'a') + "\x82\x60" + std::string(10, 'b'));
  Task_GenTable task("T");
  AString part1 = task.parsedMsgText(text);
  EXPECT_EQ(part1.length(), 64u);
  EXPECT_EQ(task.msgText2.str().substr(0, 2), "\x82\x60");
  control_.nlsSettings = nullptr;
}

TEST_F(MessageFile, NegativeMessageNumberClosesTheFileAndStops) {
  EXPECT_THROW(generate({"0001\tFirst", "-002\tBad"}), CndSevereError);
  EXPECT_NE(messages().find("80"), std::string::npos) << messages();
  EXPECT_NE(messages().find("MSGFILE"), std::string::npos) << messages();
  EXPECT_FALSE(SymParm::isDefined("QYWTBLNAME"));
  std::string text = readFile(dir_ + "/MSGFILE.MSG");
  EXPECT_NE(text.find("TAIL"), std::string::npos) << text;
}

TEST_F(MessageFile, TextPartsAfterDoublingCutAndSplit) {
  // Each part on a line of its own, so that neither reaches the line's cut.
  std::ofstream(dir_ + "/YRB24TAM.TPL") << "1:%QYWMSGTEXT1%\n2:%QYWMSGTEXT2%\n";
  const std::string a(1, '\'');
  struct Case {
    std::string text, part1, part2;
  } cases[] = {
      {std::string(66, 'a'), std::string(66, 'a'), " "},
      {std::string(65, 'b') + "cd", std::string(65, 'b'), "cd"},
      {std::string(65, 'e') + std::string(67, 'f') + std::string(68, 'g'), std::string(65, 'e'), std::string(67, 'f')},
      // Doubling makes 67 characters: split.
      {std::string(65, 'h') + a, std::string(65, 'h'), a + a},
      // 132 after doubling: kept whole; 133: the last character is cut.
      {a + std::string(130, 'i'), a + a + std::string(63, 'i'), std::string(67, 'i')},
      {a + std::string(131, 'j'), a + a + std::string(63, 'j'), std::string(67, 'j')},
  };
  std::vector<std::string> rows;
  int n = 0;
  for (const Case& c : cases) rows.push_back("000" + std::to_string(++n) + "\t" + c.text);
  auto lines = generate(rows);
  ASSERT_EQ(lines.size(), 2 * std::size(cases) + 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[1 + 2 * i], "1:" + cases[i].part1) << i;
    EXPECT_EQ(lines[2 + 2 * i], "2:" + cases[i].part2) << i;
  }
}
