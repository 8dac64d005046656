// Whole runs through the entry: Control, Define and GenAppl tasks on the
// midrange target with data descriptions, checked in the DDS members written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "applicationrun.h"
#include "flatparts.h"

namespace {

// One definition member kept with its expanded part until the run is over.
struct RecordMember {
  ExpandedRcd* part;
  YrbRecordMemberDefinition def;
};

class MidrangeRun : public ApplicationRun {
 protected:
  void SetUp() override {
    ApplicationRun::SetUp();
    control_.targSys = 11;
    control_.midrangeDds = 1;
    control_.commentLvl = 1;
    control_.symParms = &targetEnv_;  // selects the midrange target's template manager
  }
  void TearDown() override {
    for (auto& r : records_) CmnFreeExpandedRcd(r->part);
    for (ExpandedFun* f : processes_) CmnFreeExpandedFun(f);
    if (appl_) CmnFreeExpandedApp(appl_);
    ApplicationRun::TearDown();
  }

  void addFile(const char* name, int32_t kind, int32_t duplicates) {
    files_.push_back(std::make_unique<YrbFileDescNode>());
    YrbFileDescNode& f = *files_.back();
    std::memset(&f, 0, sizeof f);
    f.fileName = name;
    f.systemName = name;
    f.kind = kind;
    f.duplicates = duplicates;
    if (files_.size() > 1) files_[files_.size() - 2]->next = &f;
    control_.fileDescriptions = files_.front().get();
  }
  void addRecord(const char* name, const RecordSpec& spec) {
    auto r = std::make_unique<RecordMember>();
    r->part = buildRecord(spec);
    ASSERT_NE(r->part, nullptr);
    r->def = {{r->part, name, "", ""}, 1, "H"};
    records_.push_back(std::move(r));
  }
  void addProcess(const char* name, const char* object, uint8_t option) {
    ProcessSpec ps;
    ps.object = object;
    ps.option = option;
    ExpandedFun* f = buildProcess(ps);
    ASSERT_NE(f, nullptr);
    processes_.push_back(f);
    processDefs_.push_back(std::make_unique<YrbStmtBlockMemberDefinition>(
        YrbStmtBlockMemberDefinition{{f, name, "", ""}, nullptr}));
  }

  // Runs Control, Define (application, records, processes) and GenAppl APP1.
  int run() {
    appl_ = buildAppl(applSpec_);
    YrbApplMemberDefinition applDef{{appl_, "APP1", "", ""}, 0, nullptr};
    std::vector<YrbMemberNode> members;
    members.push_back({nullptr, 1, {}, &applDef});
    for (auto& r : records_) members.push_back({nullptr, 7, {}, &r->def});
    for (auto& p : processDefs_) members.push_back({nullptr, 5, {}, p.get()});
    for (size_t i = 0; i + 1 < members.size(); ++i) members[i].next = &members[i + 1];
    return runApplication(members.data());
  }

  static FieldSpec field(const std::string& name, uint8_t level, ItemDefinition def, uint16_t occurs = 1) {
    FieldSpec f;
    f.name = name;
    f.level = level;
    f.def = def;
    f.occurs = occurs;
    return f;
  }

  YrbSymParmNode targetEnv_{"QYWENV", "KS700", nullptr};
  std::vector<std::unique_ptr<YrbFileDescNode>> files_;
  std::vector<std::unique_ptr<RecordMember>> records_;
  std::vector<ExpandedFun*> processes_;
  std::vector<std::unique_ptr<YrbStmtBlockMemberDefinition>> processDefs_;
  ExpandedApp* appl_ = nullptr;
  ApplSpec applSpec_;
};

constexpr uint8_t kIndexed = 0, kInquiry = 7;

// The text from column `from` to column `to` (1-based) of a line.
std::string columns(const std::string& line, size_t from, size_t to) {
  return line.size() < from ? std::string() : line.substr(from - 1, to - from + 1);
}

}  // namespace

TEST_F(MidrangeRun, IndexedCustomerFileBecomesOneDdsMember) {
  addFile("CUSTF", 3, 0);
  RecordSpec rs;
  rs.org = kIndexed;
  rs.fileName = "CUSTF";
  rs.key = "ACCOUNT-NO";
  rs.fields = {field("ACCOUNT-NO", 3, definition(dt_CHA, 6)), field("AMOUNT", 3, definition(dt_PACK, 5, 2))};
  addRecord("CUSTOMER-RECORD", rs);
  addProcess("INQ1", "CUSTOMER-RECORD", kInquiry);
  ASSERT_EQ(run(), 0) << messages_;

  std::vector<std::string> dds = lines("CUSTF.DDS");
  ASSERT_GE(dds.size(), 9u) << readFile(dir_ + "/CUSTF.DDS");
  EXPECT_EQ(dds[0], "     A*");
  EXPECT_EQ(dds[1], "     A* Created from Pellgrave application APP1");
  EXPECT_EQ(dds[2], "     A*");
  EXPECT_EQ(dds[3].find("UNIQUE"), 44u);
  EXPECT_EQ(dds[4], "     A* CUSTOMER-RECORD was renamed to RECRD00001");
  EXPECT_EQ(dds[5], "     A          R RECRD00001");
  EXPECT_EQ(dds[6], "     A* ACCOUNT-NO was renamed to FIELD00001");
  EXPECT_EQ(dds[7], "     A            FIELD00001     6A");
  EXPECT_EQ(columns(dds[8], 19, 24), "AMOUNT");
  EXPECT_EQ(columns(dds[8], 30, 34), "    9");
  EXPECT_EQ(columns(dds[8], 35, 35), "P");
  EXPECT_EQ(columns(dds[8], 36, 37), " 2");
  ASSERT_EQ(dds.size(), 10u);
  EXPECT_EQ(dds[9], "     A          K FIELD00001");
}

TEST_F(MidrangeRun, RenamingCountersAcrossFilesFillersGroupsAndDuplicates) {
  addFile("CUSTF", 3, 0);
  addFile("ORDERF", 3, 1);
  addFile("UNUSEDF", 3, 0);
  RecordSpec cust;
  cust.org = kIndexed;
  cust.fileName = "CUSTF";
  cust.key = "ACCOUNT-NO";
  cust.fields = {field("ACCOUNT-NO", 3, definition(dt_CHA, 6)), field("*", 3, definition(dt_CHA, 3)),
                 field("*", 3, definition(dt_CHA, 1))};
  addRecord("CUSTOMER-RECORD", cust);
  RecordSpec order;
  order.org = kIndexed;
  order.fileName = "ORDERF";
  order.key = "ORDNO";
  order.fields = {field("ORDNO", 3, definition(dt_NUM, 5)), field("LINES", 3, definition(dt_CHA, 4), 3),
                  field("PART", 5, definition(dt_CHA, 2)), field("QTY", 5, definition(dt_BIN, 2)),
                  field("TOTAL", 3, definition(dt_BIN, 8))};
  addRecord("ORDER-RECORD", order);
  RecordSpec spare;
  spare.org = kIndexed;
  spare.fileName = "UNUSEDF";
  spare.fields = {field("X", 3, definition(dt_CHA, 1))};
  addRecord("SPARE-RECORD", spare);
  addProcess("INQ1", "CUSTOMER-RECORD", kInquiry);
  addProcess("INQ2", "ORDER-RECORD", kInquiry);
  ASSERT_EQ(run(), 0) << messages_;

  EXPECT_FALSE(std::filesystem::exists(dir_ + "/UNUSEDF.DDS"));
  const std::string customers = readFile(dir_ + "/CUSTF.DDS");
  for (const char* want : {"     A* * was renamed to FILLR00001\n", "     A            FILLR00001     3A\n",
                           "     A* * was renamed to FILLR00002\n"})
    EXPECT_NE(customers.find(want), std::string::npos) << want << customers;
  std::vector<std::string> dds = lines("ORDERF.DDS");
  std::string all = readFile(dir_ + "/ORDERF.DDS");
  // Duplicates allowed: no UNIQUE; the second renamed record of the run.
  EXPECT_EQ(all.find("UNIQUE"), std::string::npos) << all;
  EXPECT_NE(all.find("     A* ORDER-RECORD was renamed to RECRD00002\n"), std::string::npos) << all;
  // The field counter restarts per file; the group of two is written three times.
  const std::vector<std::string> expected = {
      "     A            ORDNO          5S 0",
      "     A* PART was renamed to FIELD00001",
      "     A            FIELD00001     2A",
      "     A* QTY was renamed to FIELD00002",
      "     A            FIELD00002     4B 0",
      "     A* The following items will be renamed and repeated 2    ",
      "     A* times inorder to handle an occurs value of 3    ",
      "     A* PART",
      "     A* QTY",
      "     A* PART was renamed to FIELD00003",
      "     A            FIELD00003     2A",
      "     A* QTY was renamed to FIELD00004",
      "     A            FIELD00004     4B 0",
      "     A* PART was renamed to FIELD00005",
      "     A            FIELD00005     2A",
      "     A* QTY was renamed to FIELD00006",
      "     A            FIELD00006     4B 0",
      "     A* TOTAL was renamed to FIELD00007 and FIELD00008",
      "     A            FIELD00007     9B 0",
      "     A            FIELD00008     9B 0",
      "     A          K ORDNO",
  };
  size_t at = 0;
  for (const std::string& want : expected) {
    size_t next = all.find(want + "\n", at);
    ASSERT_NE(next, std::string::npos) << want << "\n" << all;
    at = next + want.size();
  }
}

TEST_F(MidrangeRun, TwoRecordsOfOneFileGetTheErrorCommentOnce) {
  addFile("CUSTF", 3, 0);
  RecordSpec a;
  a.org = kIndexed;
  a.fileName = "CUSTF";
  a.key = "K1";
  a.fields = {field("K1", 3, definition(dt_CHA, 4))};
  addRecord("RECA", a);
  addRecord("RECB", a);
  addProcess("INQA", "RECA", kInquiry);
  addProcess("INQB", "RECB", kInquiry);
  ASSERT_EQ(run(), 0) << messages_;
  std::string all = readFile(dir_ + "/CUSTF.DDS");
  const std::string first = "A* This DDS is in error. It contains more than one record format entry.";
  size_t at = all.find(first);
  ASSERT_NE(at, std::string::npos) << all;
  EXPECT_EQ(all.find(first, at + 1), std::string::npos);
  EXPECT_LT(at, all.find("R RECA"));
  EXPECT_NE(all.find("     A          R RECB"), std::string::npos);
}

TEST_F(MidrangeRun, KeysOfOneIndexedFileMustAgree) {
  addFile("CUSTF", 3, 0);
  RecordSpec a;
  a.org = kIndexed;
  a.fileName = "CUSTF";
  a.key = "K1";
  a.fields = {field("K1", 3, definition(dt_CHA, 6))};
  addRecord("RECA", a);
  RecordSpec b = a;
  b.key = "K2";
  b.fields = {field("PAD", 3, definition(dt_CHA, 2)), field("K2", 3, definition(dt_CHA, 6))};
  addRecord("RECB", b);
  addProcess("INQA", "RECA", kInquiry);
  addProcess("INQB", "RECB", kInquiry);
  EXPECT_EQ(run(), 12);
  EXPECT_NE(messages_.find("Mismatched primary record keys"), std::string::npos) << messages_;
}

TEST_F(MidrangeRun, MissingMessageTableEndsTheRunWithCode12) {
  // The application names a message-table prefix; the table of the target's
  // language is not defined, so the run stops before writing anything.
  addFile("CUSTF", 3, 0);
  RecordSpec rs;
  rs.org = kIndexed;
  rs.fileName = "CUSTF";
  rs.key = "ACCOUNT-NO";
  rs.fields = {field("ACCOUNT-NO", 3, definition(dt_CHA, 6))};
  addRecord("CUSTOMER-RECORD", rs);
  addProcess("INQ1", "CUSTOMER-RECORD", kInquiry);
  applSpec_.msgTable = "XX";
  control_.targetNLS = 3;  // ENU: the table looked for is XXENU
  EXPECT_EQ(run(), 12);
  EXPECT_NE(messages_.find(" 67, XXENU APP1"), std::string::npos) << messages_;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/CUSTF.DDS"));
}
