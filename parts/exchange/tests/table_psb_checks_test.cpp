// The level-structure, table and PSB checks and the numeric normaliser, called
// directly on parts built by code inside an open run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "import_forms.h"
#include "part_checks.h"
#include "zvqcmn40.h"

namespace {

using esf_test::Messages;
// The order fixes the numbers stored in the type fields, from BIN 0 through UNICODE 9, so a name
// inserted in the middle would silently change the type of the test rows after it.
enum : uint8_t { BIN = 0, CHA, DBCS, HEX, MIX, NUM, NUMC, PACK, PACF, UNICODE };
// Lies outside the enum's 0 to 9, so items() can tell it from a real type and leave the definition
// link unset.
constexpr uint8_t kNoDefinition = 0xFF;

// Messages with their inserts as filed (messages()) or with the NULs that end
// name inserts dropped (trimmed()).
class PartCheck : public esf_test::CheckFixture {
 protected:
  Messages messages() { return untrimmed(); }
  // The base class must be named here, because the messages() above hides the fixture's own.
  Messages trimmed() { return CheckFixture::messages(); }
};

// ----- level structure --------------------------------------------------------------

struct Item {
  // Kept as int so the case tables can use plain literals; items() narrows level to 8 bits and
  // bytes and occurs to 16.
  int level;
  uint8_t type;  // kNoDefinition: not own-defined
  int bytes;
  int occurs;
};

// Items and their source lines are two separate chains matched by position: the third item belongs
// to the third line node. TableCheck derives from this class to reuse items() for the columns of a
// table.
class LevelChecks : public PartCheck {
 protected:
  // The items in a chain with lines 10, 20, 30, ...
  RecordItem* items(const std::vector<Item>& list, const char* firstName = "G") {
    RecordItem* first = nullptr;
    RecordItem* last = nullptr;
    esf::LineNode* lastLine = nullptr;
    // A second call in the same test must not hand out the previous list's lines. After the loop
    // this member holds the head of the new chain.
    lineChain = nullptr;
    int n = 0;
    for (const Item& k : list) {
      auto* item = make<RecordItem>();
      item->level = static_cast<uint8_t>(k.level);
      item->occurs = static_cast<uint16_t>(k.occurs);
      // Here n still counts the items before this one; it goes up where the line number is set.
      // The first item is the one whose name appears in the 1167 insert, hence the parameter.
      // snprintf keeps one byte for the NUL, so a 32-character name arrives whole only in a field
      // of 33 bytes or more.
      if (n == 0) std::snprintf(item->name, sizeof item->name, "%s", firstName);
      else std::snprintf(item->name, sizeof item->name, "I%d", n);
      if (k.type != kNoDefinition) {
        auto* def = make<ItemDefinition>();
        def->type = k.type;
        def->bytes = static_cast<uint16_t>(k.bytes);
        item->definition.set(def);
      }
      auto* line = make<esf::LineNode>();
      line->line = static_cast<uint32_t>(10 * (++n));
      if (last == nullptr) first = item;
      else last->next.set(item);
      if (lastLine == nullptr) lineChain = line;
      else lastLine->next.set(line);
      last = item;
      lastLine = line;
    }
    return first;
  }
  uint32_t check(const std::vector<Item>& list, bool table = false) {
    // The kind decides the size limits: the same 255 bytes of CHA children give 1303 in a table
    // and pass in a record.
    run->state()->partKind = table ? kEsfMemberKindTable : kEsfMemberKindRecord;
    // A statement of its own, because items() also sets lineChain and C++ leaves the order in
    // which call arguments are evaluated open.
    RecordItem* first = items(list);
    return QYWUTY4L(env(), first, lineChain);
  }
  esf::LineNode* lineChain = nullptr;
};

TEST_F(LevelChecks, StructureFaults) {
  struct Case {
    const char* what;
    std::vector<Item> items;
    bool table;
    Messages messages;
    std::vector<unsigned> lines;
  } const cases[] = {
      {"occurs under occurs", {{1, CHA, 6, 1}, {5, CHA, 6, 3}, {10, CHA, 2, 2}}, false, {"1119"}, {30}},
      {"occurs under two occurring groups",
       {{1, CHA, 12, 2}, {5, CHA, 6, 3}, {10, CHA, 2, 2}}, false, {"1119", "1119", "1119"}, {20, 30, 30}},
      {"shallower occurring item under an occurring group",
       {{1, CHA, 30, 2}, {5, CHA, 10, 1}, {10, CHA, 5, 2}, {5, CHA, 10, 2}}, false, {"1119", "1119"}, {30, 40}},
      {"occurring siblings at the top", {{1, CHA, 4, 2}, {1, CHA, 4, 3}}, false, {}, {}},
      {"77 then 01", {{77, CHA, 4, 1}, {1, CHA, 4, 1}}, false, {"1171"}, {20}},
      {"two 77s", {{77, CHA, 4, 1}, {77, CHA, 4, 1}}, false, {}, {}},
      {"a level no open level matches", {{1, CHA, 8, 1}, {5, CHA, 4, 1}, {3, CHA, 4, 1}}, false, {"1171"}, {30}},
      {"DBCS group, CHA child", {{5, DBCS, 4, 1}, {10, CHA, 4, 1}}, false, {"1172"}, {20}},
      {"DBCS group, UNICODE child", {{5, DBCS, 4, 1}, {10, UNICODE, 4, 1}}, false, {}, {}},
      {"MIX group, CHA child", {{5, MIX, 4, 1}, {10, CHA, 4, 1}}, false, {}, {}},
      {"MIX group, NUM child", {{5, MIX, 4, 1}, {10, NUM, 4, 1}}, false, {"1172"}, {20}},
      {"MIX inside a NUM group", {{1, NUM, 4, 1}, {5, MIX, 4, 1}}, false, {"1172"}, {20}},
      {"group G 12 over 4 + 6", {{1, CHA, 12, 1}, {5, CHA, 4, 1}, {5, CHA, 6, 1}}, false, {"1167 G|10"}, {10}},
      {"group G 10 over 4 + 6", {{1, CHA, 10, 1}, {5, CHA, 4, 1}, {5, CHA, 6, 1}}, false, {}, {}},
      {"grandchildren do not count", {{1, CHA, 10, 1}, {5, CHA, 10, 1}, {10, CHA, 3, 1}, {10, CHA, 7, 1}}, false,
       {}, {}},
      {"OCCURS multiplies", {{1, CHA, 12, 1}, {5, CHA, 4, 3}}, false, {}, {}},
      {"a child without a definition stops the sum", {{1, CHA, 99, 1}, {5, CHA, 4, 1}, {5, kNoDefinition, 0, 1}},
       false, {}, {}},
      {"table: CHA children of 255 bytes", {{1, CHA, 255, 1}, {5, CHA, 200, 1}, {5, CHA, 55, 1}}, true, {"1303"},
       {10}},
      {"record: the same 255 bytes pass", {{1, CHA, 255, 1}, {5, CHA, 200, 1}, {5, CHA, 55, 1}}, false, {}, {}},
      {"table HEX group over 127", {{1, HEX, 128, 1}, {5, HEX, 128, 1}}, true, {"1303"}, {10}},
      {"no sums after a structure fault", {{77, CHA, 4, 1}, {1, CHA, 99, 1}, {5, CHA, 4, 1}}, false,
       {"1171", "1171"}, {20, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages and lines are compared whole, so a row must not see what an earlier row filed.
    fresh();
    EXPECT_EQ(check(c.items, c.table), c.messages.empty() ? 0u : 8u);
    Messages got = messages();
    // The sum insert is a 4-byte number: show it as its value.
    for (std::string& m : got)
      if (m.rfind("1167 ", 0) == 0) {
        // The first bar ends the name. Searching from the left matters, since a byte of the binary
        // sum behind it could itself have the value of a bar.
        const size_t bar = m.find('|');
        uint32_t sum = 0;
        // Copied bytewise because the number sits at an arbitrary offset in the string, where a
        // direct 32-bit read could be misaligned.
        std::memcpy(&sum, m.data() + bar + 1, 4);
        std::string name = m.substr(5, bar - 5);
        // The explicit length 2 keeps the NUL in the set; built from the bare literal, the set
        // would hold just the blank. If the name were all padding, npos + 1 wraps to 0 and the
        // name becomes empty.
        name.erase(name.find_last_not_of(std::string(" \0", 2)) + 1);
        m = "1167 " + name + "|" + std::to_string(sum);
      }
    EXPECT_EQ(got, c.messages);
    EXPECT_EQ(lines(), c.lines);
  }
}

TEST_F(LevelChecks, GroupNameInsertIs32Characters) {
  run->state()->partKind = kEsfMemberKindRecord;
  // The same 12 over 4 + 6 as in the table of cases, to provoke 1167 with a name of full length.
  RecordItem* first = items({{1, CHA, 12, 1}, {5, CHA, 4, 1}, {5, CHA, 6, 1}}, "GROUP-WITH-A-NAME-OF-32-CHARS-AB");
  EXPECT_EQ(QYWUTY4L(env(), first, lineChain), 8u);
  // The raw inserts are read here instead of the joined message text, so their exact lengths can
  // be compared.
  const auto filed = run->filed();
  // Fatal on purpose: the lines below index into the vectors and would read past their end if
  // nothing had been filed.
  ASSERT_EQ(filed.size(), 1u);
  ASSERT_EQ(filed[0].inserts.size(), 2u);
  EXPECT_EQ(filed[0].inserts[0], "GROUP-WITH-A-NAME-OF-32-CHARS-AB");
  EXPECT_EQ(filed[0].inserts[1].size(), 4u);
}

TEST_F(LevelChecks, NestingDeeperThanTheStackIsReported) {
  std::vector<Item> deep;
  for (int i = 1; i <= 49; ++i) deep.push_back({i, CHA, 1, 1});
  EXPECT_EQ(check(deep), 8u);
  EXPECT_EQ(messages(), Messages{"1171"});
  EXPECT_EQ(lines(), std::vector<unsigned>{490});
  deep.pop_back();
  EXPECT_EQ(check(deep), 0u);  // 48 levels fit; each group holds its one child
  // There is no fresh() between the two checks, so this expectation also relies on messages() not
  // returning the earlier 1171 again.
  EXPECT_EQ(messages(), Messages{});
}

TEST_F(LevelChecks, ShortLineChainGivesLineZero) {
  run->state()->partKind = kEsfMemberKindRecord;
  RecordItem* first = items({{1, CHA, 4, 1}, {5, DBCS, 4, 1}, {10, CHA, 4, 1}});
  EXPECT_EQ(QYWUTY4L(env(), first, nullptr), 8u);
  EXPECT_EQ(messages(), Messages{"1172"});
  EXPECT_EQ(lines(), std::vector<unsigned>{0});
}

TEST_F(LevelChecks, FailedMessageStoreEndsWith20) {
  run->state()->partKind = kEsfMemberKindRecord;
  RecordItem* first = items({{77, CHA, 4, 1}, {1, CHA, 4, 1}});
  // The list has to contain a fault, here a 01 after a 77, or no message would be stored and the
  // failure would go unnoticed. The 20 then takes the place of the usual 8.
  failNextMessage();
  EXPECT_EQ(QYWUTY4L(env(), first, lineChain), 20u);
}

TEST_F(LevelChecks, RecordCheckRunsTheLevelsExceptForAnSqlRow) {
  for (const uint8_t org : {3, 6}) {
    SCOPED_TRACE(org);
    fresh();
    auto* record = make<ExpandedRcd>();
    record->org = org;
    // Level 3 after level 5 matches no open level, so these items give 1171 whenever the level
    // check runs. That makes the clean result for org 6 proof that it was left out.
    record->items.set(items({{5, CHA, 4, 1}, {3, CHA, 4, 1}}));
    // QYWUTY44 takes no record argument; the record reaches it through the run state.
    run->state()->memberRecords[0] = record;
    run->state()->partKind = kEsfMemberKindRecord;
    const bool sqlRow = org == 6;
    EXPECT_EQ(QYWUTY44(env(), lineChain, nullptr), sqlRow ? 0u : 8u);
    EXPECT_EQ(messages(), sqlRow ? Messages{} : Messages{"1171"});
    // Bit 0x40 is expected to stand after the clean check and to be off after the fault. The PSB
    // tests read the same bit through storeMembers().
    EXPECT_EQ((run->state()->flags & 0x40) != 0, sqlRow);
  }
}

// ----- numeric normaliser ----------------------------------------------------------

class Normaliser : public PartCheck {
 protected:
  uint32_t normalise(std::string& text, uint8_t decimals) {
    ImportWork* w = run->work();
    // The pointer goes straight into the caller's string, so the digits are rewritten in place and
    // the string must outlive the call. An empty string is passed as null with length 0, which is
    // expected to give 2.
    w->numberText = text.empty() ? nullptr : &text[0];
    w->numberLength = static_cast<uint16_t>(text.size());
    w->numberDecimals = decimals;
    return QYWSUB97(env());
  }
};

TEST_F(Normaliser, Cases) {
  // The result is 0 for an exact value, 1 when decimals were cut, 2 for text that is no number and
  // 3 when the digits do not fit. The output keeps the input's length, without sign or point: "3
  // " with 2 decimals becomes 300, filled to "000300". Decimals are cut and not rounded: "1.99999"
  // with 2 gives 199, not 200. Blanks may follow the sign but may not stand between digits, and a
  // field of blanks counts as zero.
  struct Case {
    std::string text;
    uint8_t decimals;
    uint32_t result;
    std::string out;  // the rewritten text when the result is 0 or 1
  } const cases[] = {
      {"-12.5 ", 2, 0, "001250"},  {"3     ", 2, 0, "000300"},  {"123.4 ", 2, 0, "012340"},
      {"1.234 ", 2, 1, "000123"},  {"1234.5", 2, 3, ""},        {"      ", 2, 0, "000000"},
      {"  42", 0, 0, "0042"},      {"+7", 0, 0, "07"},          {"- 7", 0, 0, "007"},
      {"7-", 0, 2, ""},            {"1.2.3", 1, 2, ""},         {"1 2", 0, 2, ""},
      {"1. 5", 2, 2, ""},          {"12 ", 0, 0, "012"},        {"1a", 0, 2, ""},
      {"--1", 0, 2, ""},           {".5", 1, 0, "05"},          {"0.000", 2, 0, "00000"},
      {"00012", 0, 0, "00012"},    {"12345", 0, 0, "12345"},    {"123456", 2, 3, ""},
      {std::string("5\0\0", 3), 0, 0, "005"},
      {"1.99999", 2, 1, "0000199"},  {"99999999999999999999", 0, 0, "99999999999999999999"},
      {"12", 5, 3, ""},            {".123", 5, 3, ""},          {".0123", 5, 0, "01230"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "' D " + std::to_string(c.decimals));
    // A copy, because the call overwrites its text and the original is needed to show that results
    // 2 and 3 leave it untouched.
    std::string text = c.text;
    EXPECT_EQ(normalise(text, c.decimals), c.result);
    EXPECT_EQ(text, c.result <= 1 ? c.out : c.text);
  }
  std::string none;
  EXPECT_EQ(normalise(none, 0), 2u);
  // One digit over the limit: the 20 nines in the table pass, although that value no longer fits
  // an unsigned 64-bit integer.
  std::string tooLong(21, '1');
  EXPECT_EQ(normalise(tooLong, 0), 2u);
  EXPECT_EQ(tooLong, std::string(21, '1'));
}

TEST_F(Normaliser, NationalSeparator) {
  const char* saved = env()->nationalChars;
  // The sixth character is the decimal separator. The array has no terminating NUL, so it may be
  // read for six characters and no further.
  const char comma[6] = {'#', '@', '$', '^', '~', ','};
  env()->nationalChars = comma;
  std::string text = "1,5 ";
  EXPECT_EQ(normalise(text, 1), 0u);
  EXPECT_EQ(text, "0015");
  // With the comma in force the point is an ordinary wrong character, so the text is no number.
  text = "1.5 ";
  EXPECT_EQ(normalise(text, 1), 2u);
  // The array lives on this function's stack, so the pointer must be put back before returning.
  // The checks above are EXPECTs for that reason too: an ASSERT would leave early and skip this
  // line.
  env()->nationalChars = saved;
}

// Generated texts against the decimal module of a Python run as a subprocess.
TEST_F(Normaliser, AgreesWithDecimalModule) {
  const std::string command = "python3 " TEST_DATA_DIR "/number_peer.py 10000";
  std::FILE* peer = popen(command.c_str(), "r");
  ASSERT_NE(peer, nullptr);
  char line[256];
  size_t compared = 0, mismatches = 0;
  while (std::fgets(line, sizeof line, peer) != nullptr) {
    unsigned length = 0, decimals = 0, code = 0;
    int used = 0;
    // %n stores the offset behind the opening bracket but does not count as a conversion, hence 3
    // and not 4. A peer line reads: length, decimals, result code, [text], [digits].
    ASSERT_EQ(std::sscanf(line, "%u %u %u [%n", &length, &decimals, &code, &used), 3) << line;
    const std::string rest(line + used);
    // Cut by the stated length and not at a bracket, so blanks and brackets inside the text
    // survive.
    const std::string text = rest.substr(0, length);
    // The search starts behind the text, so a bracket within it is not taken for the start of the
    // digits.
    const size_t open = rest.find('[', length);
    ASSERT_NE(open, std::string::npos) << line;
    const std::string digits = rest.substr(open + 1, rest.find(']', open) - open - 1);
    std::string got = text;
    const uint32_t rc = normalise(got, static_cast<uint8_t>(decimals));
    ++compared;
    const bool same = rc == code && (code >= 2 ? got == text : got == digits);
    // The counter moves just for a mismatch, because && stops at the first false operand. All
    // mismatches are counted but no more than ten are printed.
    if (!same && ++mismatches <= 10)
      ADD_FAILURE() << "'" << text << "' D " << decimals << ": " << rc << " '" << got << "', decimal module: " << code
                    << " '" << digits << "'";
  }
  EXPECT_EQ(pclose(peer), 0);
  // Without this count a peer that printed nothing would pass, as the loop would not run and the
  // mismatches would stay 0.
  EXPECT_EQ(compared, 10000u);
  EXPECT_EQ(mismatches, 0u);
}

// ----- tables ----------------------------------------------------------------------

class TableCheck : public LevelChecks {
 protected:
  struct Column {
    uint8_t type;
    uint16_t width;
    uint8_t decimals;
    uint16_t bytes;
  };
  // Builds a table part and makes it the current member, replacing the one before, so a test can
  // call this repeatedly within one run. Setting the part kind here also puts later level checks
  // under the table limits.
  ExpandedTbl* table(const std::vector<Column>& columns, const std::vector<std::string>& rows) {
    auto* t = make<ExpandedTbl>();
    auto* c = make<TableContents>();
    t->contents.set(c);
    run->state()->memberRecords[0] = t;
    run->state()->partKind = kEsfMemberKindTable;
    uint16_t start = 1;
    ContentsItem* last = nullptr;
    for (const Column& k : columns) {
      auto* e = make<ContentsItem>();
      e->start = start;
      // Positions are 1-based with an inclusive end: widths 2 and 6 give columns 1 to 2 and 4 to
      // 9.
      e->end = static_cast<uint16_t>(start + k.width - 1);
      e->width = k.width;
      e->bytes = k.bytes;
      e->type = k.type;
      e->decimals = k.decimals;
      std::snprintf(e->name, sizeof e->name, "COL%u", static_cast<unsigned>(c->itemCount + 1));
      if (last == nullptr) c->items.set(e);
      else last->next.set(e);
      last = e;
      ++c->itemCount;
      // The extra 1 skips the tab that separates two columns in the row text.
      start = static_cast<uint16_t>(start + k.width + 1);
    }
    // The row chain begins with an empty head node and the data starts at its next link, which is
    // why rowText() counts the first data row as 1.
    auto* anchor = make<esf::RowImport>();
    c->rows.set(reinterpret_cast<ContentsRow*>(anchor));
    esf::RowImport* prev = anchor;
    uint32_t line = 100;
    for (const std::string& text : rows) {
      auto* r = make<esf::RowImport>();
      char* bytes = make<char>(text.size() + 1);
      std::memcpy(bytes, text.data(), text.size());
      r->row.set(bytes);
      r->rowLength = static_cast<uint32_t>(text.size());
      r->line = ++line;
      prev->next.set(r);
      prev = r;
    }
    return t;
  }
  static std::string rowText(const ExpandedTbl* t, int n) {
    const ContentsRow* r = t->contents.get()->rows.get();
    // The list must have at least n data rows, since the links are followed without a test for the
    // end.
    for (int i = 0; i < n; ++i) r = r->next.get();
    return std::string(r->row.get(), r->rowLength);
  }
};

TEST_F(TableCheck, ContentsValues) {
  // The result is 0 when clean, 4 when decimals were cut (1152) and 8 when the value is refused
  // (1150) and left as it was. Numeric types keep the first position for the sign: "3" in 6
  // positions with 2 decimals is stored as " 03.00", and "1234" does not fit a BIN column of width
  // 4. HEX values move to the left and are filled with zeros, "  1A" becoming "1A00".
  struct Case {
    const char* what;
    Column column;
    std::string value;
    Messages messages;
    std::string stored;
    uint32_t result;
  } const cases[] = {
      {"-12.5", {NUM, 6, 2, 6}, "-12.5 ", {}, "-12.50", 0},
      {"3", {NUM, 6, 2, 6}, "3     ", {}, " 03.00", 0},
      {"right-aligned negative", {NUM, 6, 2, 6}, " -12.5", {}, "-12.50", 0},
      {"123.4", {NUM, 6, 2, 6}, "123.4 ", {"1150 COL1"}, "123.4 ", 8},
      {"1.234", {NUM, 6, 2, 6}, "1.234 ", {"1152 COL1"}, " 01.23", 4},
      {"not a number", {PACK, 6, 0, 3}, "12X   ", {"1150 COL1"}, "12X   ", 8},
      {"too many digits", {NUM, 4, 0, 4}, "12345"  , {"1150 COL1"}, "12345", 8},
      {"no room for the sign", {BIN, 4, 0, 2}, "1234", {"1150 COL1"}, "1234", 8},
      {"BIN", {BIN, 5, 0, 2}, "  -42", {}, "-0042", 0},
      {"wider than 20", {NUM, 21, 0, 18}, std::string(21, '1'), {"1150 COL1"}, std::string(21, '1'), 8},
      {"HEX shifted and zero-filled", {HEX, 4, 0, 2}, "  1A", {}, "1A00", 0},
      {"HEX lower case", {HEX, 4, 0, 2}, "ab  ", {}, "ab00", 0},
      {"HEX 1G", {HEX, 4, 0, 2}, "1G  ", {"1150 COL1"}, "1G  ", 8},
      {"CHA untouched", {CHA, 4, 0, 4}, " a b", {}, " a b", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    ExpandedTbl* t = table({c.column}, {c.value});
    EXPECT_EQ(QYWUTY4T(env(), nullptr), c.result);
    EXPECT_EQ(trimmed(), c.messages);
    EXPECT_EQ(rowText(t, 1), c.stored);
  }
}

TEST_F(TableCheck, MessagesCarryTheRowLineAndPositionsTurnZeroBased) {
  // 9999.9 needs four digits before the point where the column has room for two. The rows on both
  // sides are still converted, so one bad row does not end the pass.
  ExpandedTbl* t = table({{CHA, 2, 0, 2}, {NUM, 6, 2, 6}}, {"AB\t1     ", "CD\t9999.9", "EF\t2.5   "});
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 8u);
  EXPECT_EQ(trimmed(), Messages{"1150 COL2"});
  EXPECT_EQ(lines(), std::vector<unsigned>{102});
  EXPECT_EQ(rowText(t, 1), "AB\t 01.00");
  EXPECT_EQ(rowText(t, 3), "EF\t 02.50");
  const ContentsItem* first = t->contents.get()->items.get();
  // The check writes the positions back lowered by one: columns 1 to 2 and 4 to 9 now start at 0
  // and 3.
  EXPECT_EQ(first->start, 0);
  EXPECT_EQ(first->end, 1);
  EXPECT_EQ(first->next.get()->start, 3);
}

TEST_F(TableCheck, ShortRowReadsBlanksAndIsNotWrittenPast) {
  // The columns sit at 1 to 2, 4 to 9 and 11 to 14. The first row ends at position 4 and the
  // second at 2; the missing characters read as blanks, which are a valid zero and a valid HEX
  // value, so no message is due.
  ExpandedTbl* t = table({{CHA, 2, 0, 2}, {NUM, 6, 2, 6}, {HEX, 4, 0, 2}}, {"AB\t7", "AB"});
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 0u);
  EXPECT_EQ(trimmed(), Messages{});
  // The value stored is " 07.00"; only the row's own last character takes its first position.
  EXPECT_EQ(rowText(t, 1), "AB\t ");
  EXPECT_EQ(rowText(t, 2), "AB");
}

TEST_F(TableCheck, OptionsAndSizes) {
  ExpandedTbl* t = table({{CHA, 2, 0, 2}}, {});
  auto* opts = make<TableGenOpts>();
  opts->flags = 0x04;
  opts->typeUse = 1;
  t->genOpts.set(opts);
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 8u);
  EXPECT_EQ(trimmed(), Messages{"1155"});
  // The table still links to this same object, so changing the field is enough for the next check
  // to see it.
  opts->typeUse = 0;
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 0u);
  EXPECT_EQ(trimmed(), Messages{});

  // 32,766 rows are too many; so are 1,000 rows of 16,778 bytes (computed wide).
  std::vector<std::string> many(32766, "A");
  table({{CHA, 1, 0, 1}}, many);
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 8u);
  EXPECT_EQ(trimmed(), Messages{"1153"});
  EXPECT_EQ(lines().back(), 0u);
  many.resize(32765);
  table({{CHA, 1, 0, 1}}, many);
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 0u);
  EXPECT_EQ(trimmed(), Messages{});
  std::vector<std::string> wide(1000, "A");
  // The byte size is set apart from the display width, so one-character rows can stand for large
  // ones: 1,000 times 16,778 is refused, 1,000 times 16,777 passes.
  table({{CHA, 1, 0, 16778}}, wide);
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 8u);
  EXPECT_EQ(trimmed(), Messages{"1153"});
  table({{CHA, 1, 0, 16777}}, wide);
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 0u);
  EXPECT_EQ(trimmed(), Messages{});
}

TEST_F(TableCheck, ColumnsGetTheLevelCheck) {
  ExpandedTbl* t = table({{CHA, 2, 0, 2}}, {});
  // 200 + 55 matches the group's 255, so the one fault left is the table's size limit. items()
  // leaves the part kind alone, so the one set by table() still holds.
  RecordItem* first = items({{1, CHA, 255, 1}, {5, CHA, 200, 1}, {5, CHA, 55, 1}});
  t->columns.set(first);
  EXPECT_EQ(QYWUTY4T(env(), lineChain), 8u);
  EXPECT_EQ(trimmed(), Messages{"1303"});
  EXPECT_EQ(lines(), std::vector<unsigned>{10});
}

TEST_F(TableCheck, FailedMessageStoreEndsWith20) {
  // Both rows are bad. The 20 must come from the first failed store, not from the 8 the values
  // alone would give.
  table({{NUM, 4, 0, 4}}, {"X", "Y"});
  failNextMessage();
  EXPECT_EQ(QYWUTY4T(env(), nullptr), 20u);
}

// ----- PSB -------------------------------------------------------------------------

class PsbChecks : public PartCheck {
 protected:
  // Type 1 is TP, 2 DB and 3 PLUD; 0 marks a dependent segment of the PCB before it. The strings
  // are kept as pointers, so they must live until build() has copied them.
  struct Pcb {
    uint8_t type;
    const char* dbName;
    const char* segment;
    const char* parent;
    const char* ikey;
  };
  uint32_t check(const std::vector<Pcb>& list) {
    build(list);
    return QYWUTY4P(env());
  }
  // Separate from check(), so that a test can arrange a failing message store between building the
  // part and checking it.
  void build(const std::vector<Pcb>& list) {
    auto* psb = make<ExpandedPsb>();
    run->state()->memberRecords[0] = psb;
    run->state()->partKind = 33;
    // Set beforehand, so that a fault shows as the check clearing the bit.
    run->state()->flags |= 0x40;
    esf::PsbSegmentImport* last = nullptr;
    uint32_t line = 0;
    for (const Pcb& p : list) {
      auto* r = make<esf::PsbSegmentImport>();
      r->stored.pcbType = p.type;
      // Size 9 leaves eight characters and the NUL; a longer name would be cut.
      std::snprintf(r->stored.dbName, 9, "%s", p.dbName);
      std::snprintf(r->stored.segment, 9, "%s", p.segment);
      std::snprintf(r->stored.parent, 9, "%s", p.parent);
      std::snprintf(r->stored.ikey, 9, "%s", p.ikey);
      // Entries are numbered from 1, so an expected line is simply the entry's place in the list.
      r->line = ++line;
      // The chain links the stored halves of the entries, while the line number stays outside them
      // in the surrounding import node.
      if (last == nullptr) psb->entries.set(&r->stored);
      else last->stored.next.set(&r->stored);
      last = r;
    }
  }
  bool storeMembers() const { return (run->state()->flags & 0x40) != 0; }
};

TEST_F(PsbChecks, Cases) {
  struct Case {
    const char* what;
    std::vector<Pcb> pcbs;
    Messages messages;
    std::vector<unsigned> lines;
  };
  // A single path: S1 is the root and each further segment hangs below the one before, so S16 is
  // on level 16, the first level refused.
  std::vector<Pcb> sixteen{{2, "D1", "S1", "", ""}};
  for (int i = 2; i <= 16; ++i) {
    // Static, because the Pcb rows keep pointers to these names until the cases run, and one slot
    // per index keeps them distinct. Slot 1 is not filled, which is why the second segment takes
    // the literal "S1" as its parent.
    static char names[17][9];
    std::snprintf(names[i], 9, "S%d", i);
    sixteen.push_back({0, "", names[i], i == 2 ? "S1" : names[i - 1], ""});
  }
  std::vector<Pcb> fifteen(sixteen.begin(), sixteen.end() - 1);
  // Parents are looked up within one PCB, and a later segment can serve as parent. Two segments
  // that name each other reach no root and are reported once, with the same 1192 as too many
  // levels, on the last segment.
  const std::vector<Case> cases = {
      {"TP, DB, PLUD", {{1, "", "", "", ""}, {2, "D1", "R", "", ""}, {3, "F1", "", "", ""}}, {}, {}},
      {"TP, DB, TP", {{1, "", "", "", ""}, {2, "D1", "R", "", ""}, {1, "", "", "", ""}}, {"1190"}, {3}},
      {"DB without DBNAME and SEGMENT", {{2, "", "", "", ""}}, {"1191 SEGMENT|DB  ", "1016 DBNAME|DB  "}, {1, 1}},
      {"TP with DBNAME and SEGMENT", {{1, "D1", "S", "", ""}}, {"1191 DBNAME|TP  ", "1191 SEGMENT|TP  "}, {1, 1}},
      {"PLUD without DBNAME, with IKEY", {{3, "", "", "", "K"}}, {"1016 DBNAME|PLUD", "1191 IKEY|PLUD"}, {1, 1}},
      {"UQKMSG with a SEGMENT", {{2, "UQKMSG", "S", "", ""}, {0, "", "T", "S", ""}},
       {"1191 SEGMENT|DB  ", "1191 SEGMENT|DB  ", "1191 PARENT|DB  "}, {1, 2, 2}},
      {"UQKWORK alone", {{2, "UQKWORK", "", "", ""}}, {}, {}},
      {"root with a parent", {{2, "D1", "R", "X", ""}}, {"1186"}, {1}},
      {"root with parent 0", {{2, "D1", "R", "0", ""}}, {}, {}},
      {"own parent", {{2, "D1", "R", "", ""}, {0, "", "A", "A", ""}}, {"1189 A"}, {2}},
      {"dependent IKEY and no parent", {{2, "D1", "R", "", ""}, {0, "", "A", "", "K"}}, {"1193", "1187"}, {2, 2}},
      {"dependent parent 0", {{2, "D1", "R", "", ""}, {0, "", "A", "0", ""}}, {"1187"}, {2}},
      {"duplicate names switch the parent checks off",
       {{2, "D1", "R", "", ""}, {0, "", "A", "R", ""}, {0, "", "A", "NONE", ""}}, {}, {}},
      {"parent defined later", {{2, "D1", "R", "", ""}, {0, "", "B", "A", ""}, {0, "", "A", "R", ""}}, {}, {}},
      {"unknown parent", {{2, "D1", "R", "", ""}, {0, "", "A", "NONE", ""}}, {"1188 A"}, {2}},
      {"parent in another PCB",
       {{2, "D1", "R", "", ""}, {0, "", "A", "R", ""}, {2, "D2", "Q", "", ""}, {0, "", "B", "A", ""}},
       {"1188 B"}, {4}},
      {"segment before any PCB", {{0, "", "S", "R", ""}, {1, "", "", "", ""}, {2, "D1", "R", "", ""}},
       {"1190"}, {1}},
      {"16 levels", sixteen, {"1192 S16"}, {16}},
      {"15 levels", fifteen, {}, {}},
      {"a cycle ends at the last segment",
       {{2, "D1", "R", "", ""}, {0, "", "A", "B", ""}, {0, "", "B", "A", ""}}, {"1192 B"}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    EXPECT_EQ(check(c.pcbs), c.messages.empty() ? 0u : 8u);
    EXPECT_EQ(trimmed(), c.messages);
    EXPECT_EQ(lines(), c.lines);
    // Any message must clear the bit, and a clean PSB must leave it as build() set it.
    EXPECT_EQ(storeMembers(), c.messages.empty());
  }
}

TEST_F(PsbChecks, FailedMessageStoreEndsWith20) {
  build({{1, "", "", "", ""}, {2, "D1", "R", "", ""}, {1, "", "", "", ""}});
  // Placed after build() and before the check; the second TP behind a DB then supplies the 1190
  // whose storing fails.
  failNextMessage();
  EXPECT_EQ(QYWUTY4P(env()), 20u);
}

}  // namespace
