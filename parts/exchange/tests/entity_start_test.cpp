// The start-of-entity step: initial images, placement and links per kind, the
// counted application entries, the first-field message, table rows and the
// failure of any allocation, on run records opened over a small text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "entity_start.h"
#include "exchange_fixture.h"
#include "record_allocations.h"
#include "zvqcmn40.h"
#include "esf_actions.h"

namespace {

// Nonzero in its lowest byte alone, so a stored line is easy to find in an image as 2A 00 00 00.
constexpr uint32_t kLine = 0x2A;

// Passes requests on, failing the n-th one (0: none); counts them.
using FailingArena = FailingRecords;

// Fixture for the start step. Results are checked as raw bytes and offsets and not through the
// structures, so a changed layout fails here even when the code agrees with itself.
class EntityStart : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    run = std::make_unique<esf_test::Run>(":QYWE 441\n:MAP NAME=A.\n");
    ASSERT_EQ(run->openCode, 0u);
    work()->inputLine = kLine;
  }
  void TearDown() override {
    // Must come before anything else: a test may leave an allocator installed whose state was a
    // local variable of the test body and is gone by now.
    EsfSetRecordAllocator(nullptr, nullptr);
    EsfSetTableContentsService(nullptr);
    QYWPEFCL(run->env);
    run.reset();
    CmnTerminate();
  }
  ImportWork* work() const { return run->work(); }
  ImportState* state() const { return run->state(); }
  // Sets the entity tag and the current tag to the same text, at most 9 characters. Several kinds
  // choose their place or initial values by tag.
  void tag(const char* t) {
    std::memset(work()->partTag, ' ', 9);
    std::memcpy(work()->partTag, t, std::strlen(t));
    std::memset(work()->currentTag, ' ', 9);
    std::memcpy(work()->currentTag, t, std::strlen(t));
  }
  // Returns the code unchecked, so that failing starts can be tested, and stores it as the run's
  // last result.
  uint32_t gi(uint8_t kind) {
    uint32_t rc = QYWPEFGI(run->env, kind);
    run->env->lastResult = rc;
    return rc;
  }
  void* current() const { return work()->recordPointers[0]; }
  // First slot of the member's records. It stays null for a map, which is kept in currentMap
  // instead.
  void* root() const { return state()->memberRecords[0]; }
  static const unsigned char* at(const void* p) { return static_cast<const unsigned char*>(p); }
  // Links are stored as 32-bit values. The offset is that of the link field inside the record, and
  // the result is an ordinary pointer that can be compared.
  static void* link(const void* p, size_t offset) { return partmem::fromLink(bytes::rd32(at(p) + offset)); }
  // Lists the messages of the whole run. Tests with several phases have to compare against an
  // earlier size.
  std::vector<unsigned> numbers() const {
    std::vector<unsigned> out;
    for (const auto& f : run->filed()) out.push_back(f.number);
    return out;
  }

  std::unique_ptr<esf_test::Run> run;
};

// Every byte of the record: the listed ones as given, all others 0.
void expectImage(const void* record, size_t size, const std::vector<std::pair<size_t, std::string>>& set,
                 const char* what) {
  ASSERT_NE(record, nullptr) << what;
  // Starts from all zeros, so a byte that is set but not listed fails as surely as a wrong one. An
  // entry running past the end makes the text longer than the record and fails too.
  std::string want(size, '\0');
  for (const auto& [offset, bytes] : set) want.replace(offset, bytes.size(), bytes);
  EXPECT_EQ(std::string(static_cast<const char*>(record), size), want) << what;
}

// The length is given explicitly because the text contains zero bytes, which would otherwise end
// it. The same holds for the other constants with embedded zeros.
const std::string kSig("\x93\xA7\xC3\xD0\x01\x00\x00\x00", 8);
const std::string kLineBytes("\x2A\x00\x00\x00", 4);
std::string blanks(size_t n) { return std::string(n, ' '); }
// Initial image of one edit range, 20 bytes: the character 0, a zero byte and 18 blanks.
std::string range() { return "0" + std::string(1, '\0') + blanks(18); }

TEST_F(EntityStart, PartHeadImages) {
  struct Case {
    uint8_t kind;
    size_t size;
    std::vector<std::pair<size_t, std::string>> image;
    bool counted;      // member counter 1 "1" and action byte 5 = 1
    bool actionByte5;  // action byte 5 = 1 without the counter
  };
  const Case cases[] = {
      {6, 206, {{0, kSig}}, true, true},
      {9, 160, {{0, kSig}, {44, "\x06\x01"}}, true, true},
      {12, 129, {{0, kSig}, {108, "\x02"}}, false, false},  // EXECMODE not given
      {21, 34, {{0, kSig}}, true, true},
      {24, 16, {{0, kSig}}, true, true},
      {31, 8, {}, false, true},
      {32, 20, {{0, kSig}}, false, true},
      {36, 20, {{0, kSig}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Without this, the second head would meet the records of the first, and slot 0 would not be
    // filled afresh.
    QYWPEFCL(run->env);
    work()->inputLine = kLine;
    ASSERT_EQ(gi(c.kind), 0u);
    expectImage(root(), c.size, c.image, "head");
    EXPECT_EQ(current(), root());
    // The counter holds the character '1', not the number 1.
    EXPECT_EQ(state()->memberCounters[0][0], c.counted ? '1' : 0);
    EXPECT_EQ(work()->memberRecordCount, c.actionByte5 ? 1 : 0);  // action byte 5
    EXPECT_EQ(work()->entityLine, kLine);
  }
}

TEST_F(EntityStart, MapAndFields) {
  // Action byte 1 is the first of the four keyword-given bytes.
  work()->actionBytes[0] = 0x7F;
  // Lies outside the four keyword-given bytes, so it has to survive the start of the map, while
  // action byte 1 is cleared.
  work()->actionByte = 0x7F;
  ASSERT_EQ(gi(kEsfEntityMap), 0u);
  void* map = state()->currentMap;
  expectImage(map, 134, {{0, kSig}, {20, std::string("\x01\x00\x01\x00", 4)}, {48, "/^#@+|%"}, {126, "\x03"}}, "map");
  EXPECT_EQ(root(), nullptr);
  EXPECT_EQ(work()->actionBytes[0], 0);
  EXPECT_EQ(work()->actionByte, 0x7F);

  tag(":CFIELD");
  work()->actionBytes[0] = 0xFF;
  work()->actionBytes[1] = 0xFF;
  ASSERT_EQ(gi(kEsfEntityConstantField), 0u);
  void* first = current();
  expectImage(first, 40, {{36, kLineBytes}}, "constant field");
  // The map's field chain begins at byte 12, and the first field started becomes its head.
  EXPECT_EQ(link(map, 12), first);
  // Starting a field clears its own keyword bits and keeps the rest: FF becomes 80 in byte 1 and
  // BF in byte 2, where bit 0x40 alone goes.
  EXPECT_EQ(work()->actionBytes[0], 0x80);
  EXPECT_EQ(work()->actionBytes[1], 0xBF);  // SOSI given is the field's own

  tag(":VFIELD");
  ASSERT_EQ(gi(kEsfEntityVariableField), 0u);
  void* second = current();
  // The comparison stops at byte 16 because a link to the variable part follows, and its value
  // differs from run to run. That part is checked through the link.
  expectImage(second, 16, {}, "variable field head");
  EXPECT_EQ(at(second)[31], 1);
  EXPECT_EQ(link(first, 0), second);
  expectImage(link(second, 16), 93, {{82, "  "}}, "variable-field record");
  // The first field lies at 0/0: the next field is reported with the tag.
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1244}));
  ASSERT_EQ(run->filed().size(), 1u);
  EXPECT_EQ(run->filed()[0].inserts, (std::vector<std::string>{":VFIELD  "}));
  EXPECT_TRUE(work()->flags & kEsfParseMemberError);
}

// Writes a nonzero position into the first field before the second one starts. That is all it
// takes to suppress the 1244 seen in the test above.
TEST_F(EntityStart, FirstFieldWithAPositionGivesNoMessage) {
  ASSERT_EQ(gi(kEsfEntityMap), 0u);
  ASSERT_EQ(gi(kEsfEntityVariableField), 0u);
  bytes::wr16(static_cast<unsigned char*>(current()) + 22, 5);
  ASSERT_EQ(gi(kEsfEntityVariableField), 0u);
  EXPECT_TRUE(numbers().empty());
}

TEST_F(EntityStart, SmallRecordImages) {
  struct Case {
    uint8_t kind;
    size_t pointer;  // record pointer (1-based)
    size_t size;
    std::vector<std::pair<size_t, std::string>> image;
  };
  const Case cases[] = {
      {2, 1, 36, {{4, "\x02"}, {10, "\x01"}, {12, "\x01"}, {16, "\x01"}, {18, "\x01"}}},
      {29, 3, 46, {{14, "L"}}},
      {30, 4, 52, {{9, range()}, {30, range()}}},
      {40, 2, 10, {}},
      {41, 5, 54, {}},
      {42, 6, 79, {{12, "\x02"}}},
      {43, 7, 28, {}},
      {44, 8, 27, {{6, " "}}},
      {45, 9, 56, {{7, range()}, {28, range()}}},
      {46, 10, 12, {}},
      {47, 11, 52, {}},
      {49, 12, 36, {}},
      {50, 14, 49, {}},
      {52, 15, 12, {}},
  };
  // No cleanup between cases: every record has its own pointer, so the earlier ones don't get in
  // the way.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ASSERT_EQ(gi(c.kind), 0u);
    expectImage(work()->recordPointers[c.pointer - 1], c.size, c.image, "record");
  }
}

TEST_F(EntityStart, DataItemHasItsEditRecords) {
  ASSERT_EQ(gi(kEsfEntityItem), 0u);
  void* head = root();
  // Covers just the 12 bytes before the two links to the edit records, which vary between runs.
  expectImage(head, 12, {{0, kSig}}, "prefix");
  // The item core at byte 20 as an item of a record.
  EXPECT_EQ(at(head)[24], 3);
  EXPECT_EQ(bytes::rd16(at(head) + 28), 3);
  EXPECT_EQ(at(head)[30], 1);
  EXPECT_EQ(link(head, 12), work()->recordPointers[2]);
  EXPECT_EQ(link(head, 16), work()->recordPointers[3]);
  expectImage(work()->recordPointers[2], 46, {{14, "L"}}, "edits");
  EXPECT_EQ(work()->memberRecordCount, 1);
}

// Two settings of the owner steer a new item: organisation 6 adds an SQL column record, and bit
// 0x02 in the owner's flags makes the item non-shared from the start.
TEST_F(EntityStart, RecordItems) {
  struct Case {
    const char* tag;
    uint8_t org;
    uint8_t headFlags;
    bool sqlColumn;
    uint8_t itemFlags;
  };
  const Case cases[] = {
      {":RECORD", 6, 0x02, true, 1},
      {":RECORD", 1, 0x00, false, 0},
      {":TBLE", 0, 0x02, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    QYWPEFCL(run->env);
    work()->inputLine = kLine;
    tag(c.tag);
    const bool record = std::strcmp(c.tag, ":RECORD") == 0;
    ASSERT_EQ(gi(record ? kEsfEntityRecord : kEsfEntityTable), 0u);
    auto* head = static_cast<unsigned char*>(root());
    // Patched into the finished head, since the item's start reads them from there. The flags lie
    // at byte 197 of a record and at byte 33 of a table.
    if (record) {
      head[36] = c.org;
      head[197] = c.headFlags;
    } else {
      head[33] = c.headFlags;
    }
    ASSERT_EQ(gi(kEsfEntityRecordItem), 0u);
    void* item = current();
    expectImage(item, 8, {}, "links");  // the core and SQL column links are checked below
    EXPECT_EQ(bytes::rd16(at(item) + 16), 1);
    EXPECT_EQ(at(item)[18], 10);
    EXPECT_EQ(at(item)[52], c.itemFlags);
    EXPECT_EQ(link(head, record ? 20 : 24), item);
    EXPECT_EQ(link(item, 8), work()->newestItemCore);
    expectImage(work()->newestItemCore, 45, {{4, "\x03"}, {8, "\x03"}, {10, "\x01"}}, "core");
    EXPECT_EQ(link(item, 12) != nullptr, c.sqlColumn);
    expectImage(work()->lineList, 8, {{4, kLineBytes}}, "line node");
    // A second item is appended to the chain and to the line list.
    ASSERT_EQ(gi(kEsfEntityRecordItem), 0u);
    // The new item is linked behind the first one, and the line list grows in step, one node per
    // item.
    EXPECT_EQ(link(item, 0), current());
    EXPECT_EQ(link(work()->lineList, 0), work()->newestLineNode);
  }
}

TEST_F(EntityStart, SqlTables) {
  tag(":RECORD");
  ASSERT_EQ(gi(kEsfEntityRecord), 0u);
  ASSERT_EQ(gi(kEsfEntitySqlTable), 0u);
  void* first = current();
  expectImage(first, 80, {{8, blanks(66)}, {76, kLineBytes}}, "sql table");
  EXPECT_EQ(link(root(), 24), first);
  // The third slot remembers the table and its counter becomes '2'. The count of 3 reaches that
  // slot, although the second one was not filled by this test.
  EXPECT_EQ(state()->memberRecords[2], first);
  EXPECT_EQ(state()->memberCounters[2][0], '2');
  EXPECT_EQ(work()->memberRecordCount, 3);
  ASSERT_EQ(gi(kEsfEntitySqlTable), 0u);
  EXPECT_EQ(link(first, 0), current());
}

TEST_F(EntityStart, ApplicationRecords) {
  ASSERT_EQ(gi(kEsfEntityApplication), 0u);
  void* app = root();
  struct Case {
    uint8_t kind;
    size_t rootOffset;
    size_t size;
    std::vector<std::pair<size_t, std::string>> image;
  };
  // The records hang directly below the application, each from its own offset in it, so the head
  // must not be released between cases.
  const Case cases[] = {
      {13, 36, 44, {{40, kLineBytes}}},
      {14, 40, 32, {{8, "\x09"}, {28, kLineBytes}}},
      {15, 32, 48, {{44, kLineBytes}}},
      {17, 24, 18, {{17, "\x03"}}},
      {18, 28, 90, {{8, "\xFF\xFF"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ASSERT_EQ(gi(c.kind), 0u);
    EXPECT_EQ(link(app, c.rootOffset), current());
    expectImage(current(), c.size, c.image, "record");
  }
  // GENTABLE made the generation options first.
  expectImage(link(app, 20), 71, {{4, "7"}, {6, "\x18"}}, "generation options");
}

TEST_F(EntityStart, CountedEntries) {
  ASSERT_EQ(gi(kEsfEntityApplication), 0u);
  // 254 entries pass, the 255th gives 1006, and three more stay quiet: the message appears once.
  // After 258 calls the counter stands at 256, so it stops instead of running on.
  for (int i = 0; i < 254; ++i) ASSERT_EQ(gi(kEsfEntityMainProcess), 0u);
  EXPECT_TRUE(numbers().empty());
  ASSERT_EQ(gi(kEsfEntityMainProcess), 0u);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1006}));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(gi(kEsfEntityMainProcess), 0u);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1006}));
  EXPECT_EQ(work()->entryCounter, 256);

  QYWPEFCL(run->env);
  ASSERT_EQ(gi(kEsfEntityApplication), 0u);
  // Set by hand, so that the second part starts from zero whatever the cleanup does with the
  // counter.
  work()->entryCounter = 0;
  for (int i = 0; i < 240; ++i) ASSERT_EQ(gi(kEsfEntityMainProcess), 0u);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(gi(kEsfEntityCallParm), 0u);
  // Messages of the first part are still in the list, so the 31st parameter is judged by what it
  // adds, a single 1008.
  const size_t before = numbers().size();
  ASSERT_EQ(gi(kEsfEntityCallParm), 0u);
  ASSERT_EQ(numbers().size(), before + 1);
  EXPECT_EQ(numbers().back(), 1008u);
}

TEST_F(EntityStart, ProcessRecords) {
  ASSERT_EQ(gi(kEsfEntityProcess), 0u);
  void* fun = root();
  struct Case {
    uint8_t kind;
    size_t rootOffset;
    size_t size;
    std::vector<std::pair<size_t, std::string>> image;
  };
  const Case cases[] = {
      {19, 36, 27, {{25, "\x80"}}},
      {20, 40, 153, {{24, "\xFF\xFF"}}},
      {37, 120, 84, {{12, "\x02\x01"}, {80, kLineBytes}}},
      {38, 124, 84, {{12, "\x01\x01"}, {80, kLineBytes}}},
      {39, 128, 80, {{8, "\x01\x01"}, {76, kLineBytes}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ASSERT_EQ(gi(c.kind), 0u);
    EXPECT_EQ(link(fun, c.rootOffset), current());
    std::vector<std::pair<size_t, std::string>> image = c.image;
    // Kinds 37 to 39 hold a link to an item core, at byte 4 for kind 39 and at byte 8 for the
    // others. The link is checked by itself first; its actual bytes are then copied into the
    // expected image, because they can't be known beforehand.
    if (c.kind >= 37) {
      const size_t coreAt = c.kind == 39 ? 4 : 8;
      EXPECT_EQ(link(current(), coreAt), work()->newestItemCore);
      image.emplace_back(coreAt, std::string(reinterpret_cast<const char*>(at(current()) + coreAt), 4));
    }
    expectImage(current(), c.size, image, "record");
  }
  ASSERT_EQ(gi(kEsfEntitySqlClause), 0u);
  EXPECT_EQ(link(fun, 32), current());
  EXPECT_EQ(at(current())[17], '@');
}

// The tag decides the segment's type byte: 2 for :PCB, 0 for :SENSEG.
TEST_F(EntityStart, PsbSegmentsAndSecondPsb) {
  ASSERT_EQ(gi(kEsfEntityPsb), 0u);
  void* psb = root();
  tag(":PCB");
  ASSERT_EQ(gi(kEsfEntityPsbSegment), 0u);
  expectImage(current(), 52, {{8, "\x02"}, {48, kLineBytes}}, "pcb");
  tag(":SENSEG");
  ASSERT_EQ(gi(kEsfEntityPsbSegment), 0u);
  expectImage(current(), 52, {{48, kLineBytes}}, "segment");
  void* segment = current();
  // A second start while a PSB is open must change neither the root nor the current segment;
  // otherwise the segments already collected would be lost.
  ASSERT_EQ(gi(kEsfEntityPsb), 0u);
  EXPECT_EQ(root(), psb);
  EXPECT_EQ(current(), segment);
}

TEST_F(EntityStart, KindsWithoutRecordsSetOnlyTheEntityLine) {
  ASSERT_EQ(gi(kEsfEntityRecord), 0u);
  void* head = root();
  for (uint8_t kind : {0, 10, 26, 28, 53, 200}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A different line for each kind, so that a line left over from the previous pass can't
    // satisfy the check.
    work()->inputLine = kLine + kind;
    ASSERT_EQ(gi(kind), 0u);
    EXPECT_EQ(work()->entityLine, kLine + kind);
    EXPECT_EQ(current(), head);
  }
}

// The same record is hung in different places: below the current map for :MAP, below the member's
// root for :RECORD, at byte 8 in both. A second one is chained behind the first.
TEST_F(EntityStart, ModelInformationPlacedByTag) {
  tag(":MAP");
  ASSERT_EQ(gi(kEsfEntityMap), 0u);
  ASSERT_EQ(gi(kEsfEntityModelInfo), 0u);
  auto* node = static_cast<ModelInfoNode*>(work()->recordPointers[1]);
  EXPECT_EQ(node->kind, 6);
  EXPECT_EQ(link(state()->currentMap, 8), node);
  expectImage(node->data.get(), 94, {{12, " "}}, "model information");
  QYWPEFCL(run->env);
  tag(":RECORD");
  ASSERT_EQ(gi(kEsfEntityRecord), 0u);
  ASSERT_EQ(gi(kEsfEntityModelInfo), 0u);
  void* a = work()->recordPointers[1];
  ASSERT_EQ(gi(kEsfEntityModelInfo), 0u);
  EXPECT_EQ(link(root(), 8), a);
  EXPECT_EQ(link(a, 0), work()->recordPointers[1]);
}

// Stands in for the layout service: puts one row into the contents block that byte 28 of the table
// links to. The running call number is written into the row, so a test can tell a second call from
// the first.
uint32_t defaultRowService(ProcedureContext* env, void* table) {
  static int calls;
  (void)env;
  auto* block = static_cast<TableContents*>(partmem::fromLink(bytes::rd32(static_cast<unsigned char*>(table) + 28)));
  void* row = EsfAllocateRecord(env, 20, false);
  block->rows.set(static_cast<ContentsRow*>(row));
  ++calls;
  bytes::wr32(static_cast<unsigned char*>(row) + 8, static_cast<uint32_t>(calls));
  return 0;
}

TEST_F(EntityStart, RowsFollowTheDefaultRow) {
  EsfSetTableContentsService(defaultRowService);
  tag(":TBLE");
  ASSERT_EQ(gi(kEsfEntityTable), 0u);
  ASSERT_EQ(gi(kEsfEntityRow), 0u);
  void* block = link(root(), 28);
  ASSERT_NE(block, nullptr);
  void* defaultRow = link(block, 8);
  // The number is not necessarily 1, since the counter is static and outlives a test. It is
  // therefore saved here and compared later.
  const uint32_t calls = bytes::rd32(at(defaultRow) + 8);
  void* first = current();
  expectImage(first, 20, {{16, kLineBytes}}, "row");
  // The default row stays at the head and given rows are appended after it.
  EXPECT_EQ(link(defaultRow, 0), first);
  ASSERT_EQ(gi(kEsfEntityRow), 0u);
  EXPECT_EQ(link(first, 0), current());
  EXPECT_EQ(bytes::rd32(at(link(block, 8)) + 8), calls);  // called once
}

// No service is installed here. The contents block is still created, and the given row becomes its
// head.
TEST_F(EntityStart, RowWithoutDefaultRowBecomesTheFirstRow) {
  tag(":TBLE");
  ASSERT_EQ(gi(kEsfEntityTable), 0u);
  ASSERT_EQ(gi(kEsfEntityRow), 0u);
  EXPECT_EQ(link(link(root(), 28), 8), current());
}

TEST_F(EntityStart, ContentsColumns) {
  tag(":TBLE");
  ASSERT_EQ(gi(kEsfEntityTable), 0u);
  // The first column clears this bit when it creates the block; the second finds the block in
  // place and leaves the bit alone.
  work()->flags |= 0x20;
  ASSERT_EQ(gi(kEsfEntityContentsColumn), 0u);
  void* block = link(root(), 28);
  void* first = current();
  expectImage(first, 51, {{14, std::string("\x03\x00\x01", 3)}}, "column");
  EXPECT_EQ(link(block, 4), first);
  EXPECT_EQ(work()->flags & 0x20, 0);
  work()->flags |= 0x20;
  ASSERT_EQ(gi(kEsfEntityContentsColumn), 0u);
  EXPECT_EQ(link(first, 0), current());
  // Byte 12 of the block counts the columns.
  EXPECT_EQ(bytes::rd16(at(block) + 12), 2);
  EXPECT_EQ(work()->flags & 0x20, 0x20);
}

TEST_F(EntityStart, VariableLengthValue) {
  // The length goes in through one action word and the address comes back through another, as a
  // link and not as a pointer.
  run->env->actionWords[kEsfAllocationRequestWord] = 300;
  ASSERT_EQ(gi(kEsfEntityVariable), 0u);
  void* value = partmem::fromLink(run->env->actionWords[kEsfAllocationResultWord]);
  expectImage(value, 300, {}, "value");
}

TEST_F(EntityStart, FailingAnyAllocationStopsTheRun) {
  // A record item of an SQL row record makes four requests after the head.
  for (unsigned n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    QYWPEFCL(run->env);
    work()->highestSeverity = 0;
    work()->flags = 0;
    tag(":RECORD");
    ASSERT_EQ(gi(kEsfEntityRecord), 0u);
    // Organisation 6 is what brings the SQL column and with it the fourth request.
    static_cast<unsigned char*>(root())[36] = 6;
    FailingArena arena{n};
    // Installed after the head exists, so that request 1 is the first one made for the item.
    EsfSetRecordAllocator(FailingArena::allocate, &arena);
    EXPECT_EQ(gi(kEsfEntityRecordItem), 20u);
    EsfSetRecordAllocator(nullptr, nullptr);
    // Nothing more may be requested once one request has failed.
    EXPECT_EQ(arena.seen, n);
    EXPECT_EQ(work()->highestSeverity, 20u);
    EXPECT_TRUE(work()->flags & kEsfParseMemberError);
    EXPECT_EQ(run->env->status->lastMessage->number, 102);
    EXPECT_EQ(work()->entityLine, kLine);
    // What was made before the failure stays where it was placed.
    EXPECT_EQ(work()->lineList != nullptr, n > 1);
    EXPECT_EQ(link(root(), 20) != nullptr, n > 2);
  }
  // The SQL clause record comes from the general heap.
  QYWPEFCL(run->env);
  ASSERT_EQ(gi(kEsfEntityProcess), 0u);
  FailingArena arena{1};
  EsfSetRecordAllocator(FailingArena::allocate, &arena);
  // Moved on by one, to show that the entity line is set even when the start fails.
  work()->inputLine = kLine + 1;
  EXPECT_EQ(gi(kEsfEntitySqlClause), 20u);
  EXPECT_EQ(work()->entityLine, kLine + 1);
}

// Reaches the start step by way of an action and not by a direct call. If the service were not
// bound, no map would exist after action 38.
TEST_F(EntityStart, TheRecordServiceIsBound) {
  // The map actions reach the step through the action services.
  const EsfActionServices services = EsfLibraryActionServices();
  EsfSetActionServices(&services);
  MemberHeader header{};
  EsfMemberBody body{};
  QYWPEFA1(run->env, &header, &body, 38);
  ASSERT_NE(state()->currentMap, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(state()->currentMap) + 48, 7), "/^#@+|%");
  // The first map is both the current one and the head of the chain.
  EXPECT_EQ(state()->mapHead, state()->currentMap);
}

}  // namespace
