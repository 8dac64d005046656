// Whole runs through the entry: Control, Define and GenAppl tasks on the
// midrange target with data descriptions, checked in the DDS members written.
#include <gtest/gtest.h>

#include "goldens.h"
#include "modelbuilder.h"

namespace {

// Runs the generator from start to end on models built in memory and checks the return code, the
// messages and the DDS members that come out. A test first collects files, records and processes
// in the fixture, then calls run(), which builds the member set, generates APP1 and stores the
// result. The reading helpers look at that stored result, so they say nothing useful before run().
// The cases cover naming and layout, files shared by several records, and runs that must stop with
// code 12.
class MidrangeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    control_.setTarget(11);  // selects the midrange target's template manager
    control_.data().midrangeDds = 1;
    control_.data().commentLvl = 1;
  }

  void addFile(const char* name, int32_t kind, int32_t duplicates) {
    // With duplicates 0 the member is expected to carry UNIQUE, with 1 it must not.
    control_.addFile(name, kind).duplicates = duplicates;
  }
  // The specifications are only stored here and are built in run(), in the order they were added.
  // A test may therefore still change applSpec_ or control_ up to that call.
  void addRecord(const char* name, const RecordSpec& spec) { records_.push_back({name, spec}); }
  void addProcess(const char* name, const char* object, uint8_t option) {
    ProcessSpec ps;
    ps.object = object;
    ps.option = option;
    processes_.push_back({name, ps});
  }

  // Runs Control, Define (application, records, processes) and GenAppl APP1.
  int run() {
    testkit::MemberSet members;
    // These checks are EXPECT and not ASSERT because a fatal assertion returns without a value,
    // which a method returning int cannot do.
    EXPECT_TRUE(members.addAppl("APP1", buildAppl(applSpec_)));
    for (auto& [name, spec] : records_) EXPECT_TRUE(members.addRecord(name, buildRecord(spec))) << name;
    for (auto& [name, spec] : processes_) EXPECT_TRUE(members.addProcess(name, buildProcess(spec))) << name;
    // Replaces the result of an earlier run, so one test can run several times and each check sees
    // the latest members and messages.
    result_ = testkit::generate(members, control_, YRB_TASK_GENAPPL, "APP1");
    messages_ = result_.messages;
    return result_.rc;
  }

  bool written(const std::string& member) const { return result_.files.count(member) != 0; }
  std::string file(const std::string& member) const {
    auto it = result_.files.find(member);
    // A member that was not written reads as empty text. A search that must find nothing would
    // then succeed as well, so absence of text needs a second check that the member has its
    // expected content, and absence of a member is asked through written().
    return it == result_.files.end() ? std::string() : it->second;
  }
  std::vector<std::string> lines(const std::string& member) const {
    std::vector<std::string> out;
    std::string text = file(member);
    size_t at = 0;
    while (at < text.size()) {
      // A newline at the end adds no empty last line, and a last line without one is still kept:
      // "a\nb\n" and "a\nb" both give two lines.
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return out;
  }

  static FieldSpec field(const std::string& name, uint8_t level, ItemDefinition def, uint16_t occurs = 1) {
    FieldSpec f;
    f.name = name;
    f.level = level;
    f.def = def;
    f.occurs = occurs;
    return f;
  }

  testkit::ControlData control_;
  testkit::GenerationRun result_;
  std::string messages_;
  std::vector<std::pair<std::string, RecordSpec>> records_;
  std::vector<std::pair<std::string, ProcessSpec>> processes_;
  ApplSpec applSpec_;
};

constexpr uint8_t kIndexed = 0, kInquiry = 7;

// The text from column `from` to column `to` (1-based) of a line.
std::string columns(const std::string& line, size_t from, size_t to) {
  // Columns 19 to 24 become substr(18, 6). A line that ends before the first column gives an empty
  // string instead of an exception from substr.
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
  // Must be fatal, since the checks below index the lines up to dds[8].
  ASSERT_GE(dds.size(), 9u) << file("CUSTF.DDS");
  EXPECT_EQ(dds[0], "     A*");
  EXPECT_EQ(dds[1], "     A* Created from Pellgrave application APP1");
  EXPECT_EQ(dds[2], "     A*");
  // find counts from 0, so the keyword starts in column 45.
  EXPECT_EQ(dds[3].find("UNIQUE"), 44u);
  EXPECT_EQ(dds[4], "     A* CUSTOMER-RECORD was renamed to RECRD00001");
  EXPECT_EQ(dds[5], "     A          R RECRD00001");
  EXPECT_EQ(dds[6], "     A* ACCOUNT-NO was renamed to FIELD00001");
  EXPECT_EQ(dds[7], "     A            FIELD00001     6A");
  EXPECT_EQ(columns(dds[8], 19, 24), "AMOUNT");
  // A packed field of 5 bytes holds 5 * 2 - 1 = 9 digits, the last half byte being the sign. Two
  // of the digits are decimals.
  EXPECT_EQ(columns(dds[8], 30, 34), "    9");
  EXPECT_EQ(columns(dds[8], 35, 35), "P");
  EXPECT_EQ(columns(dds[8], 36, 37), " 2");
  ASSERT_EQ(dds.size(), 10u);
  // The key line has to use the new name, because ACCOUNT-NO no longer exists in the member once
  // it is renamed.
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
  // Both fillers have the same name, so each needs its own number to stay distinct: FILLR00001 and
  // FILLR00002.
  cust.fields = {field("ACCOUNT-NO", 3, definition(dt_CHA, 6)), field("*", 3, definition(dt_CHA, 3)),
                 field("*", 3, definition(dt_CHA, 1))};
  addRecord("CUSTOMER-RECORD", cust);
  RecordSpec order;
  order.org = kIndexed;
  order.fileName = "ORDERF";
  order.key = "ORDNO";
  // LINES is a group that occurs 3 times; PART and QTY are its parts by their higher level number.
  // TOTAL returns to level 3 and so ends the group.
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

  // No process uses SPARE-RECORD, so its file gets no member although it is described and its
  // record is defined.
  EXPECT_FALSE(written("UNUSEDF.DDS"));
  const std::string customers = file("CUSTF.DDS");
  for (const char* want : {"     A* * was renamed to FILLR00001\n", "     A            FILLR00001     3A\n",
                           "     A* * was renamed to FILLR00002\n"})
    EXPECT_NE(customers.find(want), std::string::npos) << want << customers;
  std::vector<std::string> dds = lines("ORDERF.DDS");
  std::string all = file("ORDERF.DDS");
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
    // Each search starts where the last match ended, so the lines must come in this order, though
    // others may stand between them. The added newline keeps the bare PART line from matching the
    // line that tells of its renaming.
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
  // The same specification under a second name gives both records the same key position, so the
  // run succeeds and the conflict shows up as a comment in the member.
  addRecord("RECB", a);
  addProcess("INQA", "RECA", kInquiry);
  addProcess("INQB", "RECB", kInquiry);
  ASSERT_EQ(run(), 0) << messages_;
  std::string all = file("CUSTF.DDS");
  const std::string first = "A* This DDS is in error. It contains more than one record format entry.";
  size_t at = all.find(first);
  ASSERT_NE(at, std::string::npos) << all;
  // Searching from one past the first hit finds a second copy if there is one.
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
  // Both keys are 6 bytes long, but PAD moves K2 to offset 2 while K1 is at offset 0. The position
  // alone makes the run fail.
  b.fields = {field("PAD", 3, definition(dt_CHA, 2)), field("K2", 3, definition(dt_CHA, 6))};
  addRecord("RECB", b);
  addProcess("INQA", "RECA", kInquiry);
  addProcess("INQB", "RECB", kInquiry);
  EXPECT_EQ(run(), 12);
  EXPECT_NE(messages_.find("Records RECA (key K1) and RECB (key K2) of indexed file CUSTF place their primary keys "
                           "differently"),
            std::string::npos)
      << messages_;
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
  control_.data().targetNLS = 3;  // ENU: the table looked for is XXENU
  EXPECT_EQ(run(), 12);
  EXPECT_NE(messages_.find("067.e Table XXENU, which application APP1 names"), std::string::npos) << messages_;
  // The file and its record are complete, so the missing table is what keeps this member from
  // being written.
  EXPECT_FALSE(written("CUSTF.DDS"));
}

// A record a process reads or writes must be in a file the control data
// describes: the program would otherwise name a record, a buffer and a
// status it never declares. The run ends with message 78 and writes nothing;
// a record of such a file that no process uses is no concern.
TEST_F(MidrangeRun, ARecordInAFileWithoutDescriptionEndsTheRun) {
  constexpr uint8_t kRelative = 1, kSerial = 2, kAdd = 1;
  const struct {
    const char* what;
    uint8_t org;
    bool used;
    int rc;
  } cases[] = {
      {"an indexed record read", kIndexed, true, 12},
      {"a relative record read", kRelative, true, 12},
      {"a serial record added to", kSerial, true, 12},
      {"a serial record no process uses", kSerial, false, 0},
  };
  // Added once before the loop, because control_ is kept from case to case while the records and
  // processes are cleared.
  addFile("CUSTF", 3, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    records_.clear();
    processes_.clear();
    RecordSpec described;
    described.org = kIndexed;
    described.fileName = "CUSTF";
    described.key = "ACCOUNT-NO";
    described.fields = {field("ACCOUNT-NO", 3, definition(dt_CHA, 6))};
    addRecord("CUSTOMER-RECORD", described);
    addProcess("INQ1", "CUSTOMER-RECORD", kInquiry);
    RecordSpec lost;
    lost.org = c.org;
    lost.fileName = "NOFILE";
    if (c.org == kIndexed) lost.key = "LOST-KEY";
    lost.fields = {field("LOST-KEY", 3, definition(dt_CHA, 4))};
    addRecord("LOST-RECORD", lost);
    // The last case defines the record without a process, which is the one difference from the
    // serial case before it and turns code 12 into 0.
    if (c.used) addProcess("USE-LOST", "LOST-RECORD", c.org == kSerial ? kAdd : kInquiry);
    EXPECT_EQ(run(), c.rc) << messages_;
    const bool told =
        messages_.find("Record LOST-RECORD is in file NOFILE, which the control data does not describe.") !=
        std::string::npos;
    EXPECT_EQ(told, c.rc != 0) << messages_;
    // The member belongs to the other, correctly described record. Its absence shows that the
    // error stops the whole run and not just the output for the lost record.
    EXPECT_EQ(written("CUSTF.DDS"), c.rc == 0);
  }
}
